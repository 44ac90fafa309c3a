-- Demo client 1003 "Kaiser & Partner GbR": a partnership. Payroll and module
-- projects, no employees.
INSERT INTO lohn_wert(lohn_typ, schluessel, name, art, wert) VALUES
  (1, 0, 'AbrMonat', 2, '01.03.2021'),
  (1, 0, 'MandantKurzName', 2, 'Kaiser & Partner'),
  (1, 0, 'Name1', 2, 'Kaiser & Partner GbR'),
  (1, 0, 'Name2', 2, 'Ingenieurbüro'),
  (1, 0, 'Strasse', 2, 'Oranienstr. 45'),
  (1, 0, 'PLZ', 2, '10969'),
  (1, 0, 'Ort', 2, 'Berlin');

-- Master data: the partnership with its location, its account, the finance
-- office Berlin-Kreuzberg and its tax number.
INSERT INTO stamm_adressname(oid, name, vorname) VALUES (1, 'Kaiser & Partner GbR', '');
INSERT INTO stamm_anschrift(adressname, art, strasse, plz, ort) VALUES
  (1, 3, 'Oranienstr. 45', '10969', 'Berlin'),
  (1, 1, 'Oranienstr. 45', '10969', 'Berlin');
INSERT INTO stamm_kommunikation(adressname, medium, verwendung, ort, text) VALUES (1, 1, 1, 0, '030 6150 880');
INSERT INTO stamm_firmen_mandant(oid, name1, name2, adressname, text, datum2) VALUES
  (1, 'Kaiser & Partner GbR', 'Ingenieurbüro', 1, 'Ingenieurleistungen', '20150101');
INSERT INTO stamm_standort(firma, pos, adressname) VALUES (1, 0, 1);
INSERT INTO stamm_bankkonto(eigner, eigner_oid, pos, kontonummer, iban, bic, blz) VALUES
  (2, 1, 0, '1234567', 'DE73100200300001234567', 'SPRBDEBBXXX', 10020030);
INSERT INTO stamm_mandant(nr, art, name1, name2, firmen_mandant, steuernummer, hauptfinanzamt) VALUES
  (1003, 1, 'Kaiser & Partner GbR', 'Ingenieurbüro', 1, '30/471/10815', 1130);

-- The shareholder register: shares entered as fractions (mode 0). Seven
-- partners: natural persons (kind 1) and one company (kind 3). Partner 2
-- raised her share from 1/8 to 1/4 on 1 March 2017 and became managing
-- partner (second code 1) then; partner 4 lives in Austria; partner 7 has
-- the partner number 7.
INSERT INTO gs_verzeichnis(oid, anteilserfassung) VALUES (1, 0);
INSERT INTO gs_gesellschafter(oid, pos, nr, anrede, titel, akad_grad, name1, name2, namenszusatz, strasse, plz, ort,
  land, adresse_a, adresse_b, adresse_c, adresse_d, geburtsdatum, datum1, datum2, steuernummer, idnr, finanzamt,
  finanzamt_nr) VALUES
  (1, 0, 1, 'Herr', 'Prof.', 'Dr.', 'Kaiser', 'Johannes', '', 'Bergmannstr. 12', '10961', 'Berlin', 'D',
   'Prof. Dr. Johannes Kaiser', '', '', '', '19620314', '20150101', NULL, '30/225/11111', '12345678903',
   'Finanzamt Berlin-Kreuzberg', '1130'),
  (2, 1, 2, 'Frau', '', 'Dipl.-Ing.', 'Lorenz', 'Martina', '', 'Zossener Str. 3', '10961', 'Berlin', 'D',
   'Martina Lorenz', '', '', '', '19751102', '20150101', NULL, '30/226/22222', '23456789014',
   'Finanzamt Berlin-Kreuzberg', '1130'),
  (3, 2, 3, '', '', '', 'Kaiser Beteiligungs', 'GmbH', '', 'Friedrichstr. 100', '10117', 'Berlin', 'D',
   'Kaiser Beteiligungs GmbH', 'z. Hd. der Geschäftsführung', '', 'Postfach 12 34', NULL, '20150101', NULL,
   '27/111/33333', '', 'Finanzamt Berlin-Mitte', '1127'),
  (4, 3, 4, 'Herr', 'Dr.', '', 'Hofer', 'Alois', 'von', 'Praterstr. 8', '1020', 'Wien', 'A',
   'Dr. Alois von Hofer', '', 'Österreich', '', '19580607', '20150101', NULL, '30/227/44444', '',
   'Finanzamt Berlin-Kreuzberg', '1130'),
  (5, 4, 5, 'Frau', '', '', 'Yilmaz', 'Derya', '', 'Wrangelstr. 40', '10997', 'Berlin', 'D',
   'Derya Yilmaz', '', '', '', '19880921', '20160701', NULL, '30/228/55555', '45678901236',
   'Finanzamt Berlin-Kreuzberg', '1130'),
  (6, 5, 6, 'Herr', '', '', 'Brandt', 'Felix', '', 'Körtestr. 9', '10967', 'Berlin', 'D',
   'Felix Brandt', '', '', '', '19910115', '20160701', '20171231', '30/229/66666', '56789012347',
   'Finanzamt Berlin-Kreuzberg', '1130'),
  (7, 6, 7, 'Frau', '', '', 'Scholz', 'Hanna', '', 'Graefestr. 77', '10967', 'Berlin', 'D',
   'Hanna Scholz', '', '', '', '19930430', '20160701', NULL, '30/230/77777', '67890123458',
   'Finanzamt Berlin-Kreuzberg', '1130');
INSERT INTO gs_merkmal(gesellschafter, ab, art, zweit, dritt, janein) VALUES
  (1, '20150101', 1, 1, 1, 1),
  (2, '20150101', 1, 0, 2, 0),
  (2, '20170301', 1, 1, 3, 1),
  (3, '20150101', 3, 0, 4, 0),
  (4, '20150101', 1, 0, 5, 0),
  (5, '20160701', 1, 0, 2, 0),
  (6, '20160701', 1, 0, 2, 0),
  (7, '20160701', 1, 0, 2, 0);
INSERT INTO gs_beteiligung(gesellschafter, pos, gueltig_ab, einlage, kapital, zaehler, nenner) VALUES
  (1, 0, '20150101', 40000, 40000, '1', '3'),
  (2, 0, '20150101', 15000, 15000, '1', '8'),
  (2, 1, '20170301', 30000, 30000, '1', '4'),
  (3, 0, '20150101', 15000, 15000, '1', '8'),
  (4, 0, '20150101', 15000, 15000, '1', '8'),
  (5, 0, '20160701', 10000, 10000, '1', '12'),
  (6, 0, '20160701', 5000, 5000, '1', '24'),
  (7, 0, '20160701', 5000, 5000, '1', '24');
INSERT INTO gs_version(gesellschafter, pos, ab, kapges_prozent) VALUES
  (2, 0, '20150101', 0),
  (2, 1, '20170301', 0),
  (3, 0, '20150101', 100);

-- The client's record of the module's project (type 20) with its first year
-- record, as the module's first use makes them: the survey's company lists
-- hold only clients that have it.
INSERT INTO pt_oid(owner) VALUES('demo');
INSERT INTO mandanten_projekt(oid, mandant_nr, projekt) VALUES(last_insert_rowid(), 1003, 20);
INSERT INTO pt_oid(owner) VALUES('demo');
INSERT INTO mandanten_projekt_vj(oid, projekt_oid, mandant_nr, text1, text2)
  SELECT last_insert_rowid(), oid, 1003, '20', '' FROM mandanten_projekt WHERE projekt = 20;
