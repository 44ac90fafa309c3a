// Income-certificate field catalogue: the name and address blocks DBNA
// and DBAN and the message record DSLW. No value comes from a form item.
// Columns: versions, {melde type, block, form types, form fields, page, field id, id name,
// description, ninth value, value type, kind (0 mandatory, 1 optional), further form fields}.

#include "entgeltform/entgeltkatalog_intern.h"

namespace entgeltkatalog {

using enum Gueltig;

// DBNA (block 4): the employee's name, for every certificate.
std::span<const Eintrag> DBNA() {
  // The table is a function-local static, so it is set up once, at the latest on the first call,
  // and outlives that call; a plain local array would leave the returned span pointing at dead
  // storage. Rows are filled by position. The first one reads: valid for Alle, melde type 0, block
  // 4, kFtNone, form field "0", page 0, field id 1900, id name, description, ninth value 0, value
  // type 12, kind 0, no further form fields. The three numbers before the closing list can be
  // swapped without a compile error, so check edits there against the header columns.
  static const Eintrag kZeilen[] = {
      {Alle, {0, 4, kFtNone, "0", 0, 1900, "ID_ENTG_DBNA_KE",      "Kennung des Namensatzes", 0, 12, 0, {}}},
      {Alle, {0, 4, kFtNone, "0", 0, 1910, "ID_ENTG_DBNA_FMNA",    "Familienname",            0, 0,  0, {}}},
      {Alle, {0, 4, kFtNone, "0", 0, 1920, "ID_ENTG_DBNA_VONA",    "Vorname",                 0, 0,  0, {}}},
      {Alle, {0, 4, kFtNone, "0", 0, 1930, "ID_ENTG_DBNA_VOSA",    "Vorsatzwort",             0, 0,  1, {}}},
      {Alle, {0, 4, kFtNone, "0", 0, 1940, "ID_ENTG_DBNA_NAZU",    "Namenszusatz",            0, 0,  1, {}}},
      {Alle, {0, 4, kFtNone, "0", 0, 1950, "ID_ENTG_DBNA_TITEL",   "Titel",                   0, 0,  1, {}}},
      {Alle, {0, 4, kFtNone, "0", 0, 1960, "ID_ENTG_DBNA_KENNZAB", "Kennzeichen Änderung",    0, 0,  0, {}}},
  };
  // The array converts to a span holding a pointer and the length the compiler took from the
  // initializer, here 7, so adding or removing a row needs no count to be changed in this
  // function. The span does not own the rows, and because the elements are const a caller can read
  // them but not patch them. By kind, 1900, 1910, 1920 and 1960 are mandatory, while 1930, 1940
  // and 1950 are optional: a person without prefix word, name suffix or title is complete, one
  // without family name or first name is not.
  return kZeilen;
}

// DBAN (block 5): the employee's address, for every certificate.
std::span<const Eintrag> DBAN() {
  // The ids carry on where DBNA stops: its last row is 1960, this table runs from 1970 to 2030 in
  // steps of ten. Melde type is 0 as in DBNA, unlike the 4 and 2 in the two DSLW tables, which
  // fits a block that is not tied to one kind of message; both DSLW tables also hold the indicator
  // 1750 for it. Block number 5 must be the same in each row, since it is the row itself, not the
  // function name, that says which block a field belongs to.
  static const Eintrag kZeilen[] = {
      {Alle, {0, 5, kFtNone, "0", 0, 1970, "ID_ENTG_DBAN_KE",    "Kennung",           0, 12, 0, {}}},
      {Alle, {0, 5, kFtNone, "0", 0, 1980, "ID_ENTG_DBAN_LDKZ",  "Länderkennzeichen", 0, 0,  1, {}}},
      {Alle, {0, 5, kFtNone, "0", 0, 1990, "ID_ENTG_DBAN_PLZ",   "Postleitzahl",      0, 0,  1, {}}},
      {Alle, {0, 5, kFtNone, "0", 0, 2000, "ID_ENTG_DBAN_ORT",   "Wohnort",           0, 0,  1, {}}},
      {Alle, {0, 5, kFtNone, "0", 0, 2010, "ID_ENTG_DBAN_STR",   "Strasse",           0, 0,  1, {}}},
      {Alle, {0, 5, kFtNone, "0", 0, 2020, "ID_ENTG_DBAN_NR",    "Hausnummer",        0, 0,  1, {}}},
      {Alle, {0, 5, kFtNone, "0", 0, 2030, "ID_ENTG_DBAN_ADRZU", "Anschriftenzusatz", 0, 0,  1, {}}},
  };
  // Only 1970 is kind 0, so an address with no country code, postcode or town still satisfies the
  // kinds in this table. Turning one of the other six rows to kind 0 would make that field
  // required in all versions at once, because each row is marked Alle. If a field has to differ by
  // version, give it two rows with the same id, one Ab900 and one Vor900, as DBLT does for 6710.
  return kZeilen;
}

// DSLW (block 3) of requests (melde type 4). The block indicators ask which
// blocks the fields before them found, so both DSLW runs come last.
std::span<const Eintrag> DSLWAnforderung() {
  // The 48 rows are not sorted by id, and their position carries meaning. The indicators 1892 and
  // 1893, for DBAP and DBID, come straight after 1634 and before 1635, whereas the other
  // indicators stand together at the end, from 1740 to 1891. Sorting the table would push those
  // two behind 1891 and change the field order seen by whoever walks the span. Their early place
  // does not loosen the rule above: they too ask about other blocks, so they depend on the runs of
  // those blocks having come first, not on their neighbours within DSLW.
  static const Eintrag kZeilen[] = {
      {Alle, {4, 3, kFtNone, "0", 0, 1500, "ID_ENTG_DSLW_KENNUNG",                              "Kennung des Leistungsatzes",                           0, 12, 0, {}}},
      {Alle, {4, 3, kFtNone, "0", 0, 1510, "ID_ENTG_DSLW_VERFAHREN",                            "Art des Datenaustausches",                             0, 0,  0, {}}},
      {Alle, {4, 3, kFtNone, "0", 0, 1520, "ID_ENTG_DSLW_BBNR_ABSENDER",                        "Betriebsnr. des Erstellers des Datensatzes",           0, 7,  0, {}}},
      {Alle, {4, 3, kFtNone, "0", 0, 1530, "ID_ENTG_DSLW_BBNR_EMPFAENGER",                      "Betriebsnr. des Empfängers des Datensatzes",           0, 7,  0, {}}},
      {Alle, {4, 3, kFtNone, "0", 0, 1540, "ID_ENTG_DSLW_VERSIONS_NR",                          "Versionsummer des Leistungsatzes",                     0, 0,  0, {}}},
      {Alle, {4, 3, kFtNone, "0", 0, 1550, "ID_ENTG_DSLW_DATUM_ERSTELLUNG",                     "Zeitpunkt der Erstellung des Datensatzes",             0, 4,  1, {}}},
      {Alle, {4, 3, kFtNone, "0", 0, 1560, "ID_ENTG_DSLW_FEHLER_KENNZ",                         "Kennzeichnung für fehlerhafte Datensätze",             0, 0,  0, {}}},
      {Alle, {4, 3, kFtNone, "0", 0, 1570, "ID_ENTG_DSLW_FEHLER_ANZAHL",                        "Anzahl der Fehler",                                    0, 0,  0, {}}},
      {Alle, {4, 3, kFtNone, "0", 0, 1580, "ID_ENTG_DSLW_VSNR",                                 "Versicherungsnummer",                                  0, 11, 1, {}}},
      {Alle, {4, 3, kFtNone, "0", 0, 1590, "ID_ENTG_DSLW_GEBURTSDAT",                           "Geburtsdatum des Versicherten",                        0, 5,  0, {}}},
      {Alle, {4, 3, kFtNone, "0", 0, 1600, "ID_ENTG_DSLW_BBNR_VU",                              "Betriebsnummer des Verursachers",                      0, 7,  0, {}}},
      {Alle, {4, 3, kFtNone, "0", 0, 1610, "ID_ENTG_DSLW_AKTENZEICHEN_VERURSACHER",             "Aktenzeichen",                                         0, 0,  1, {}}},
      {Alle, {4, 3, kFtNone, "0", 0, 1620, "ID_ENTG_DSLW_BBNR_KK",                              "Betriebsnummer der zuständigen Krankenkasse",          0, 7,  0, {}}},
      {Alle, {4, 3, kFtNone, "0", 0, 1630, "ID_ENTG_DSLW_DATENSATZ_ID",                         "Datensatz-ID",                                         0, 0,  1, {}}},
      {Alle, {4, 3, kFtNone, "0", 0, 1631, "ID_ENTG_DSLW_PRODUKT_IDENTIFIER",                   "ProduktIdentifier der ITSG",                           0, 0,  1, {}}},
      {Alle, {4, 3, kFtNone, "0", 0, 1632, "ID_ENTG_DSLW_MODIFIKATIONS_IDENTIFIER",             "ModifikationsIdentifier",                              0, 0,  1, {}}},
      {Alle, {4, 3, kFtNone, "0", 0, 1633, "ID_ENTG_DSLW_DATUM_VERARBEITUNG",                   "Datum der Weiterleitung durch die Datenannahmestelle", 0, 0,  1, {}}},
      {Alle, {4, 3, kFtNone, "0", 0, 1634, "ID_ENTG_DSLW_NEBENVERSIONS_NR",                     "ModifikationsIdentifier",                              0, 0,  1, {}}},
      {Alle, {4, 3, kFtNone, "0", 0, 1892, "ID_ENTG_DSLW_MM_ANSPRECH",                          "Datenbaustein DBAP vorhanden",                         0, 0,  0, {}}},
      {Alle, {4, 3, kFtNone, "0", 0, 1893, "ID_ENTG_DSLW_MM_ID",                                "Datenbaustein DBID vorhanden",                         0, 0,  0, {}}},
      {Alle, {4, 3, kFtNone, "0", 0, 1635, "ID_ENTG_DSLW_AKTENZEICHEN_KK",                      "Feld steht der Einzugsstelle zur freien Verfügung",    0, 0,  1, {}}},
      {Alle, {4, 3, kFtNone, "0", 0, 1640, "ID_ENTG_DSLW_BBNR_ABRECHNUNGS_STELLE",              "Betriebsnummer der Abrechnungstelle",                  0, 7,  1, {}}},
      {Alle, {4, 3, kFtNone, "0", 0, 1645, "ID_ENTG_DSLW_RESERVE2",                             "Reservefeld 2",                                        0, 0,  0, {}}},
      {Alle, {4, 3, kFtNone, "0", 0, 1650, "ID_ENTG_DSLW_ANREDE_ANSPRECHPARTNER",               "Anrede des Ansprechpartners",                          0, 0,  0, {}}},
      {Alle, {4, 3, kFtNone, "0", 0, 1660, "ID_ENTG_DSLW_NAME_ANSPRECHPARTNER",                 "Name des Ansprechpartners",                            0, 0,  0, {}}},
      {Alle, {4, 3, kFtNone, "0", 0, 1670, "ID_ENTG_DSLW_TELEFON_ANSPRECHPARTNER",              "Rufnummer des Ansprechpartners",                       0, 0,  0, {}}},
      {Alle, {4, 3, kFtNone, "0", 0, 1680, "ID_ENTG_DSLW_FAX_ANSPRECHPARTNER",                  "Faxrufnummer des Ansprechparnters",                    0, 0,  1, {}}},
      {Alle, {4, 3, kFtNone, "0", 0, 1700, "ID_ENTG_DSLW_RUECKMELDUNG_ENTGELTERSATZLEISTUNGEN", "Kennzeichen Rueckmeldung",                             0, 0,  0, {}}},
      {Alle, {4, 3, kFtNone, "0", 0, 1710, "ID_ENTG_DSLW_RESERVE",                              "Reservefeld",                                          0, 0,  0, {}}},
      {Alle, {4, 3, kFtNone, "0", 0, 1720, "ID_ENTG_DSLW_ABGABEGRUND",                          "Abgabegrund",                                          0, 0,  0, {}}},
      {Alle, {4, 3, kFtNone, "0", 0, 1730, "ID_ENTG_DSLW_KENNZ_STORNO",                         "Kennzeichen Stornierung",                              0, 0,  0, {}}},
      {Alle, {4, 3, kFtNone, "0", 0, 1740, "ID_ENTG_DSLW_MM_NAME",                              "Datenbausten DNBA vorhanden",                          0, 0,  0, {}}},
      {Alle, {4, 3, kFtNone, "0", 0, 1750, "ID_ENTG_DSLW_MM_ANSCHRIFT",                         "Datenbaustein DBAN vorhanden",                         0, 0,  0, {}}},
      {Alle, {4, 3, kFtNone, "0", 0, 1760, "ID_ENTG_DSLW_MM_ALLGEMEIN",                         "Datenbausten DBAL vorhanden",                          0, 0,  0, {}}},
      {Alle, {4, 3, kFtNone, "0", 0, 1770, "ID_ENTG_DSLW_MM_ENTGELT",                           "Datenbaustein DBAE vorhanden",                         0, 0,  0, {}}},
      {Alle, {4, 3, kFtNone, "0", 0, 1780, "ID_ENTG_DSLW_MM_ZEITKG",                            "Datenbaustein DBZA vorhanden",                         0, 0,  0, {}}},
      {Alle, {4, 3, kFtNone, "0", 0, 1795, "ID_ENTG_DSLW_MM_EELENDE",                           "Datenbaustein DBEE vorhanden",                         0, 0,  0, {}}},
      {Alle, {4, 3, kFtNone, "0", 0, 1800, "ID_ENTG_DSLW_MM_FEHLZEIT",                          "Datenbaustein DBAW vorhanden",                         0, 0,  0, {}}},
      {Alle, {4, 3, kFtNone, "0", 0, 1810, "ID_ENTG_DSLW_MM_FREISTELL",                         "Datenbaustein DBFR vorhanden",                         0, 0,  0, {}}},
      {Alle, {4, 3, kFtNone, "0", 0, 1820, "ID_ENTG_DSLW_MM_UNFALL",                            "Datenbaustein DBUN vorhanden",                         0, 0,  0, {}}},
      {Alle, {4, 3, kFtNone, "0", 0, 1830, "ID_ENTG_DSLW_MM_ENTMU",                             "Datenbaustein DBMU vorhanden",                         0, 0,  0, {}}},
      {Alle, {4, 3, kFtNone, "0", 0, 1840, "ID_ENTG_DSLW_MM_ANFVOER",                           "Datenbaustein DBAV vorhanden",                         0, 0,  0, {}}},
      {Alle, {4, 3, kFtNone, "0", 0, 1850, "ID_ENTG_DSLW_MM_VOER",                              "Datenbaustein DBVO vorrhanden",                        0, 0,  0, {}}},
      {Alle, {4, 3, kFtNone, "0", 0, 1860, "ID_ENTG_DSLW_MM_HOEENT",                            "Datenbaustein DBHE vorhanden",                         0, 0,  0, {}}},
      {Alle, {4, 3, kFtNone, "0", 0, 1870, "ID_ENTG_DSLW_MM_BEIEIN",                            "Datenbaustein DBBE vorhanden",                         0, 0,  0, {}}},
      {Alle, {4, 3, kFtNone, "0", 0, 1880, "ID_ENTG_DSLW_MM_UEGLTA",                            "Datenbaustein DBLT vorhanden",                         0, 0,  0, {}}},
      {Alle, {4, 3, kFtNone, "0", 0, 1890, "ID_ENTG_DSLW_MM_ENTSEE",                            "Datenbaustein DBSF vorhanden",                         0, 0,  0, {}}},
      {Alle, {4, 3, kFtNone, "0", 0, 1891, "ID_ENTG_DSLW_MM_TRAKUG",                            "Datenbaustein DBTK vorhanden",                         0, 0,  0, {}}},
  };
  // Nine of these fields have no counterpart in DSLWEntgelt: 1610, 1635, 1645, the contact rows
  // 1650 to 1680, 1710 and 1840. The remaining 39 occur in both tables with the same id name,
  // description, value type and kind, so a change to such a field normally has to be made twice. A
  // field id alone therefore does not identify a row across the catalogue: 1500 exists once with
  // melde type 4 and once with melde type 2, and the first number of the row is what tells them
  // apart.
  return kZeilen;
}

// DSLW (block 3) of income certificates (melde type 2): the last run, so 1893
// is the last field of every income certificate.
std::span<const Eintrag> DSLWEntgelt() {
  // These 39 rows carry melde type 2 and keep an order of their own, which is not just the request
  // table with rows taken out. Here 1620 follows 1634, while the request table has it before 1630,
  // and 1892 and 1893 close the run instead of standing in the middle. A new row has to go
  // somewhere before 1893: appended behind it, the new field would become the last one of the
  // certificate and break the rule stated above the function.
  static const Eintrag kZeilen[] = {
      {Alle, {2, 3, kFtNone, "0", 0, 1500, "ID_ENTG_DSLW_KENNUNG",                              "Kennung des Leistungsatzes",                           0, 12, 0, {}}},
      {Alle, {2, 3, kFtNone, "0", 0, 1510, "ID_ENTG_DSLW_VERFAHREN",                            "Art des Datenaustausches",                             0, 0,  0, {}}},
      {Alle, {2, 3, kFtNone, "0", 0, 1520, "ID_ENTG_DSLW_BBNR_ABSENDER",                        "Betriebsnr. des Erstellers des Datensatzes",           0, 7,  0, {}}},
      {Alle, {2, 3, kFtNone, "0", 0, 1530, "ID_ENTG_DSLW_BBNR_EMPFAENGER",                      "Betriebsnr. des Empfängers des Datensatzes",           0, 7,  0, {}}},
      {Alle, {2, 3, kFtNone, "0", 0, 1540, "ID_ENTG_DSLW_VERSIONS_NR",                          "Versionsummer des Leistungsatzes",                     0, 0,  0, {}}},
      {Alle, {2, 3, kFtNone, "0", 0, 1550, "ID_ENTG_DSLW_DATUM_ERSTELLUNG",                     "Zeitpunkt der Erstellung des Datensatzes",             0, 4,  1, {}}},
      {Alle, {2, 3, kFtNone, "0", 0, 1560, "ID_ENTG_DSLW_FEHLER_KENNZ",                         "Kennzeichnung für fehlerhafte Datensätze",             0, 0,  0, {}}},
      {Alle, {2, 3, kFtNone, "0", 0, 1570, "ID_ENTG_DSLW_FEHLER_ANZAHL",                        "Anzahl der Fehler",                                    0, 0,  0, {}}},
      {Alle, {2, 3, kFtNone, "0", 0, 1580, "ID_ENTG_DSLW_VSNR",                                 "Versicherungsnummer",                                  0, 11, 1, {}}},
      {Alle, {2, 3, kFtNone, "0", 0, 1590, "ID_ENTG_DSLW_GEBURTSDAT",                           "Geburtsdatum des Versicherten",                        0, 5,  0, {}}},
      {Alle, {2, 3, kFtNone, "0", 0, 1600, "ID_ENTG_DSLW_BBNR_VU",                              "Betriebsnummer des Verursachers",                      0, 7,  0, {}}},
      {Alle, {2, 3, kFtNone, "0", 0, 1630, "ID_ENTG_DSLW_DATENSATZ_ID",                         "Datensatz-ID",                                         0, 0,  1, {}}},
      {Alle, {2, 3, kFtNone, "0", 0, 1631, "ID_ENTG_DSLW_PRODUKT_IDENTIFIER",                   "ProduktIdentifier der ITSG",                           0, 0,  1, {}}},
      {Alle, {2, 3, kFtNone, "0", 0, 1632, "ID_ENTG_DSLW_MODIFIKATIONS_IDENTIFIER",             "ModifikationsIdentifier",                              0, 0,  1, {}}},
      {Alle, {2, 3, kFtNone, "0", 0, 1633, "ID_ENTG_DSLW_DATUM_VERARBEITUNG",                   "Datum der Weiterleitung durch die Datenannahmestelle", 0, 0,  1, {}}},
      {Alle, {2, 3, kFtNone, "0", 0, 1634, "ID_ENTG_DSLW_NEBENVERSIONS_NR",                     "ModifikationsIdentifier",                              0, 0,  1, {}}},
      {Alle, {2, 3, kFtNone, "0", 0, 1620, "ID_ENTG_DSLW_BBNR_KK",                              "Betriebsnummer der zuständigen Krankenkasse",          0, 7,  0, {}}},
      {Alle, {2, 3, kFtNone, "0", 0, 1640, "ID_ENTG_DSLW_BBNR_ABRECHNUNGS_STELLE",              "Betriebsnummer der Abrechnungstelle",                  0, 7,  1, {}}},
      {Alle, {2, 3, kFtNone, "0", 0, 1700, "ID_ENTG_DSLW_RUECKMELDUNG_ENTGELTERSATZLEISTUNGEN", "Kennzeichen Rueckmeldung",                             0, 0,  0, {}}},
      {Alle, {2, 3, kFtNone, "0", 0, 1720, "ID_ENTG_DSLW_ABGABEGRUND",                          "Abgabegrund",                                          0, 0,  0, {}}},
      {Alle, {2, 3, kFtNone, "0", 0, 1730, "ID_ENTG_DSLW_KENNZ_STORNO",                         "Kennzeichen Stornierung",                              0, 0,  0, {}}},
      {Alle, {2, 3, kFtNone, "0", 0, 1740, "ID_ENTG_DSLW_MM_NAME",                              "Datenbausten DNBA vorhanden",                          0, 0,  0, {}}},
      {Alle, {2, 3, kFtNone, "0", 0, 1750, "ID_ENTG_DSLW_MM_ANSCHRIFT",                         "Datenbaustein DBAN vorhanden",                         0, 0,  0, {}}},
      {Alle, {2, 3, kFtNone, "0", 0, 1760, "ID_ENTG_DSLW_MM_ALLGEMEIN",                         "Datenbausten DBAL vorhanden",                          0, 0,  0, {}}},
      {Alle, {2, 3, kFtNone, "0", 0, 1770, "ID_ENTG_DSLW_MM_ENTGELT",                           "Datenbaustein DBAE vorhanden",                         0, 0,  0, {}}},
      {Alle, {2, 3, kFtNone, "0", 0, 1780, "ID_ENTG_DSLW_MM_ZEITKG",                            "Datenbaustein DBZA vorhanden",                         0, 0,  0, {}}},
      {Alle, {2, 3, kFtNone, "0", 0, 1795, "ID_ENTG_DSLW_MM_EELENDE",                           "Datenbaustein DBEE vorhanden",                         0, 0,  0, {}}},
      {Alle, {2, 3, kFtNone, "0", 0, 1800, "ID_ENTG_DSLW_MM_FEHLZEIT",                          "Datenbaustein DBAW vorhanden",                         0, 0,  0, {}}},
      {Alle, {2, 3, kFtNone, "0", 0, 1810, "ID_ENTG_DSLW_MM_FREISTELL",                         "Datenbaustein DBFR vorhanden",                         0, 0,  0, {}}},
      {Alle, {2, 3, kFtNone, "0", 0, 1820, "ID_ENTG_DSLW_MM_UNFALL",                            "Datenbaustein DBUN vorhanden",                         0, 0,  0, {}}},
      {Alle, {2, 3, kFtNone, "0", 0, 1830, "ID_ENTG_DSLW_MM_ENTMU",                             "Datenbaustein DBMU vorhanden",                         0, 0,  0, {}}},
      {Alle, {2, 3, kFtNone, "0", 0, 1850, "ID_ENTG_DSLW_MM_VOER",                              "Datenbaustein DBVO vorrhanden",                        0, 0,  0, {}}},
      {Alle, {2, 3, kFtNone, "0", 0, 1860, "ID_ENTG_DSLW_MM_HOEENT",                            "Datenbaustein DBHE vorhanden",                         0, 0,  0, {}}},
      {Alle, {2, 3, kFtNone, "0", 0, 1870, "ID_ENTG_DSLW_MM_BEIEIN",                            "Datenbaustein DBBE vorhanden",                         0, 0,  0, {}}},
      {Alle, {2, 3, kFtNone, "0", 0, 1880, "ID_ENTG_DSLW_MM_UEGLTA",                            "Datenbaustein DBLT vorhanden",                         0, 0,  0, {}}},
      {Alle, {2, 3, kFtNone, "0", 0, 1890, "ID_ENTG_DSLW_MM_ENTSEE",                            "Datenbaustein DBSF vorhanden",                         0, 0,  0, {}}},
      {Alle, {2, 3, kFtNone, "0", 0, 1891, "ID_ENTG_DSLW_MM_TRAKUG",                            "Datenbaustein DBTK vorhanden",                         0, 0,  0, {}}},
      {Alle, {2, 3, kFtNone, "0", 0, 1892, "ID_ENTG_DSLW_MM_ANSPRECH",                          "Datenbaustein DBAP vorhanden",                         0, 0,  0, {}}},
      {Alle, {2, 3, kFtNone, "0", 0, 1893, "ID_ENTG_DSLW_MM_ID",                                "Datenbaustein DBID vorhanden",                         0, 0,  0, {}}},
  };
  // Several indicators belong to blocks whose tables stand in this catalogue: 1740 to DBNA, 1750
  // to DBAN, 1810 to DBFR, 1820 to DBUN, 1830 to DBMU, 1880 to DBLT and 1891 to DBTK. All
  // indicators are kind 0 and carry kFtNone, so the table does not tie them to a form type. For a
  // 1303 certificate, for example, both 1830 and 1810 are listed, although DBMU has rows for 1303
  // and DBFR has none. A new block thus needs its own table and also an indicator row here, placed
  // before 1893.
  return kZeilen;
}

}  // namespace entgeltkatalog
