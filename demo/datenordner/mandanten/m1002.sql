-- Demo client 1002 "Sabine Berger": a person with a company (an architect's
-- office of her own). Payroll and module projects, no employees.
INSERT INTO lohn_wert(lohn_typ, schluessel, name, art, wert) VALUES
  (1, 0, 'AbrMonat', 2, '01.03.2021'),
  (1, 0, 'MandantKurzName', 2, 'Architekturbüro Berger'),
  (1, 0, 'Name1', 2, 'Architekturbüro Berger'),
  (1, 0, 'Name2', 2, 'Sabine Berger'),
  (1, 0, 'Strasse', 2, 'Friedrichstr. 100'),
  (1, 0, 'PLZ', 2, '10117'),
  (1, 0, 'Ort', 2, 'Berlin');

-- Master data: Sabine Berger (salutation "Frau", married since 12.06.2005)
-- and her husband Thomas Berger (born Lehmann), both at Hauptstr. 12 a;
-- her private accounts (the second with Thomas Berger as its own holder)
-- and the office's business account; the office's location; denominations;
-- the finance office Berlin-Mitte and her tax number.
INSERT INTO stamm_adressname(oid, name, vorname) VALUES
  (1, 'Berger', 'Sabine'),
  (2, 'Berger', 'Thomas'),
  (3, 'Architekturbüro Berger', ''),
  (4, 'Berger', 'Thomas');
INSERT INTO stamm_anschrift(adressname, art, strasse, plz, ort) VALUES
  (1, 1, 'Hauptstr. 12 a', '10115', 'Berlin'),
  (2, 1, 'Hauptstr. 12 a', '10115', 'Berlin'),
  (3, 3, 'Friedrichstr. 100', '10117', 'Berlin'),
  (3, 1, 'Friedrichstr. 100', '10117', 'Berlin'),
  (4, 1, 'Hauptstr. 12 a', '10115', 'Berlin');
INSERT INTO stamm_kommunikation(adressname, medium, verwendung, ort, text) VALUES
  (1, 1, 1, 0, '030/1234567'),
  (1, 2, 0, 0, 'sabine.berger@example.org'),
  (3, 1, 1, 0, '030/7654321');
INSERT INTO stamm_person(oid, adressname, briefadresse, beruf, geburtsdatum, idnr, konfession) VALUES
  (1, 1, 'Frau
Sabine Berger
Hauptstr. 12 a
10115 Berlin', 'Architektin', '19780714', '86095742719', 'evangelisch'),
  (2, 2, 'Herr
Thomas Berger
Hauptstr. 12 a
10115 Berlin', 'Lehrer', '19750302', '47036892816', 'römisch-katholisch');
INSERT INTO stamm_personen_mandant(oid, person, ehepartner, ehe_geburtsname) VALUES (1, 1, 2, 'Lehmann');
INSERT INTO stamm_firmen_mandant(oid, name1, adressname, text, datum2) VALUES
  (1, 'Architekturbüro Berger', 3, 'Architekturleistungen', '20100401');
INSERT INTO stamm_standort(firma, pos, adressname) VALUES (1, 0, 3);
INSERT INTO stamm_bankkonto(eigner, eigner_oid, pos, kontonummer, iban, bic, blz, inhaber, inhaber_text) VALUES
  (1, 1, 0, '9988001', 'DE72100300400009988001', 'HAVGDEB1XXX', 10030040, 0, ''),
  (1, 1, 1, '4711001', 'DE54100200300004711001', 'SPRBDEBBXXX', 10020030, 4, 'Thomas Berger'),
  (2, 1, 0, '4711002', 'DE27100200300004711002', 'SPRBDEBBXXX', 10020030, 0, '');
INSERT INTO stamm_mandant(nr, art, name1, name2, personen_mandant, firmen_mandant, steuernummer, hauptfinanzamt,
                          familienstand, familienstand_ab) VALUES
  (1002, 2, 'Berger', 'Sabine', 1, 1, '27/815/08150', 1127, 'verheiratet', '20050612');

-- The client's record of the module's project (type 20) with its first year
-- record, as the module's first use makes them: the survey's company lists
-- hold only clients that have it.
INSERT INTO pt_oid(owner) VALUES('demo');
INSERT INTO mandanten_projekt(oid, mandant_nr, projekt) VALUES(last_insert_rowid(), 1002, 20);
INSERT INTO pt_oid(owner) VALUES('demo');
INSERT INTO mandanten_projekt_vj(oid, projekt_oid, mandant_nr, text1, text2)
  SELECT last_insert_rowid(), oid, 1002, 'ZMV-2017', 'Bescheinigungen und Formulare 2017' FROM mandanten_projekt WHERE projekt = 20;
