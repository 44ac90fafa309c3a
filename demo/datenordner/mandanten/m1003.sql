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
