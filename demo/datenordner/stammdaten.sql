-- Master data of the installation (global database): banks, finance offices
-- and the tax adviser's office stamp. A finance office names the district
-- number that leads the tax numbers it gives and the format it writes them
-- in ("9" a digit).

INSERT INTO stamm_kreditinstitut(blz, name, kurzname, bic) VALUES
  (10020030, 'Spreebank Berlin', 'Spreebank', 'SPRBDEBBXXX'),
  (10030040, 'Havelländische Genossenschaftsbank', 'Havelbank', 'HAVGDEB1XXX'),
  (44050060, 'Ruhrbank Dortmund', 'Ruhrbank', 'RUHRDEDDXXX');

INSERT INTO stamm_finanzamt(nr, name, bezirk, land, format, strasse, plz, ort) VALUES
  (1127, 'Finanzamt Berlin-Mitte', 27, 11, '99/999/99999', 'Neue Jakobstr. 6', '10179', 'Berlin'),
  (1130, 'Finanzamt Berlin-Kreuzberg', 30, 11, '99/999/99999', 'Mehringdamm 20', '10961', 'Berlin'),
  (5315, 'Finanzamt Dortmund-Ost', 315, 5, '999/9999/9999', 'Nußbaumweg 210', '44143', 'Dortmund'),
  (5317, 'Finanzamt Dortmund-West', 317, 5, '999/9999/9999', 'Märkische Str. 124', '44141', 'Dortmund');

-- The office's stamp for the module's project (20, every client).
INSERT INTO kanzlei_stempel(projekt_typ, schluessel, name1, name2, strasse, plz, ort, telefon, fax, email, kanzlei_nr)
VALUES (20, 0, 'Steuerberatung Krüger & Partner', 'Steuerberatungsgesellschaft', 'Wallstr. 5', '10179', 'Berlin',
        '030/2223344', '030/2223345', 'kanzlei@krueger-stb.example', 4711);
