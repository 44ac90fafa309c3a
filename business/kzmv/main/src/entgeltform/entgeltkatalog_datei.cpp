// Income-certificate field catalogue: the file-level blocks HEAD, VOSZ,
// DSKO and NCSZ. Every certificate and request carries them, and no value
// comes from a form item.
// Columns: versions, {melde type, block, form types, form fields, page, field id, id name,
// description, ninth value, value type, kind (0 mandatory, 1 optional), further form fields}.

#include "entgeltform/entgeltkatalog_intern.h"

namespace entgeltkatalog {

using enum Gueltig;

// HEAD (block 0): the module's own header of the order, for every certificate.
// Not sorted by field id: the order is that of the header as it is filled.
std::span<const Eintrag> HEAD() {
  // The columns are positional, so exchanging two neighbouring integers still compiles and
  // silently changes a row's meaning. Read the MANDANT row as an example: melde type 0, block 0,
  // form types "None", form fields "0", page 0, field id 1010, then id name and description, ninth
  // value 0, value type 3, kind 0 (mandatory) and an empty list of further form fields. Ids jump
  // back and forth here (1060, 1067, 1063, 1065, 1090), so a binary search by field id over this
  // run would miss rows. The description is no key either: "Meldeschlüssel" stands at 1095 with
  // value type 0 and at 1120 with value type 2.
  static const Eintrag kZeilen[] = {
      {Alle, {0, 0, kFtNone, "0", 0, 1000, "ID_ENTG_HEAD_FORMKEY",           "Formularschlüssel",             0, 0, 0, {}}},
      {Alle, {0, 0, kFtNone, "0", 0, 1010, "ID_ENTG_HEAD_MANDANT",           "MandantNr.",                    0, 3, 0, {}}},
      {Alle, {0, 0, kFtNone, "0", 0, 1020, "ID_ENTG_HEAD_AKT_AUFTRAGSDATUM", "Erstellungsatum des Auftrags",  0, 5, 0, {}}},
      {Alle, {0, 0, kFtNone, "0", 0, 1030, "ID_ENTG_HEAD_MANDANTNAME",       "Mandantname",                   0, 0, 0, {}}},
      {Alle, {0, 0, kFtNone, "0", 0, 1040, "ID_ENTG_HEAD_ABGSTELLE",         "AbgabestelleNr.",               0, 0, 1, {}}},
      {Alle, {0, 0, kFtNone, "0", 0, 1050, "ID_ENTG_HEAD_ABGSTNAME",         "Name der Abgabestelle",         0, 0, 0, {}}},
      {Alle, {0, 0, kFtNone, "0", 0, 1060, "ID_ENTG_HEAD_ABGSTBETRNR",       "BetriebsNr. der Abgabestelle",  0, 7, 0, {}}},
      {Alle, {0, 0, kFtNone, "0", 0, 1067, "ID_ENTG_HEAD_ANNASTNAME",        "Name der Annahmest.",           0, 0, 0, {}}},
      {Alle, {0, 0, kFtNone, "0", 0, 1063, "ID_ENTG_HEAD_ANNASTNR",          "Nummer der Annahmest.",         0, 2, 0, {}}},
      {Alle, {0, 0, kFtNone, "0", 0, 1065, "ID_ENTG_HEAD_ANNASTBETRNR",      "BetriebsNr. der Annahmestelle", 0, 7, 0, {}}},
      {Alle, {0, 0, kFtNone, "0", 0, 1090, "ID_ENTG_HEAD_MELDEGRUND",        "Meldegrund",                    0, 0, 0, {}}},
      {Alle, {0, 0, kFtNone, "0", 0, 1092, "ID_ENTG_HEAD_MELDETYP",          "Meldetyp",                      0, 0, 0, {}}},
      {Alle, {0, 0, kFtNone, "0", 0, 1095, "ID_ENTG_HEAD_MELDESCHL",         "Meldeschlüssel",                0, 0, 0, {}}},
      {Alle, {0, 0, kFtNone, "0", 0, 1070, "ID_ENTG_HEAD_PERSNR",            "Personal Nr.",                  0, 3, 0, {}}},
      {Alle, {0, 0, kFtNone, "0", 0, 1080, "ID_ENTG_HEAD_PERSNAME",          "Personalname",                  0, 0, 0, {}}},
      {Alle, {0, 0, kFtNone, "0", 0, 1069, "ID_ENTG_HEAD_PERSKEY",           "Personal Key",                  0, 3, 0, {}}},
      {Alle, {0, 0, kFtNone, "0", 0, 1085, "ID_ENTG_HEAD_PERSPORTALID",      "Personal Portal ID",            0, 0, 1, {}}},
      {Alle, {0, 0, kFtNone, "0", 0, 1150, "ID_ENTG_HEAD_KKNR",              "Krankenkasse Nr.",              0, 2, 0, {}}},
      {Alle, {0, 0, kFtNone, "0", 0, 1100, "ID_ENTG_HEAD_KVERSNR",           "Sozialversnr.",                 0, 0, 0, {}}},
      {Alle, {0, 0, kFtNone, "0", 0, 1110, "ID_ENTG_HEAD_AUSTRITT",          "Austrittsdatum",                0, 0, 1, {}}},
      {Alle, {0, 0, kFtNone, "0", 0, 1120, "ID_ENTG_HEAD_SCHL",              "Meldeschlüssel",                0, 2, 0, {}}},
      {Alle, {0, 0, kFtNone, "0", 0, 1130, "ID_ENTG_HEAD_ZRVON",             "Zeitraum von",                  0, 5, 0, {}}},
      {Alle, {0, 0, kFtNone, "0", 0, 1140, "ID_ENTG_HEAD_ZRBIS",             "Zeitraum bis",                  0, 5, 0, {}}},
  };
  // The span only points at the rows and owns nothing. It stays valid after the return because the
  // array is static: it is initialised once, on the first call, and lives until the program ends.
  // Without static the caller would get a view of a destroyed array. The length comes from the
  // array type, so a row added above is included without a count to maintain.
  return kZeilen;
}

// VOSZ (block 1): the lead record of the transmission file.
std::span<const Eintrag> VOSZ() {
  // Ids run in steps of 10 from 1160 to 1230, directly above the highest HEAD id, 1150. The first
  // six rows have counterparts in NCSZ, in the same order and with the same value types and kinds:
  // 1180 and 4530, for instance, both describe the creator's employer number with value type 7 and
  // kind 0. A change to one of these rows should therefore be checked against its counterpart
  // there. Creation date, file number and the sender's short name are the optional rows.
  static const Eintrag kZeilen[] = {
      {Alle, {0, 1, kFtNone, "0", 0, 1160, "ID_ENTG_VOSZ_KENNUNG", "Kennung des Vorlaufsatzes",            0, 12, 0, {}}},
      {Alle, {0, 1, kFtNone, "0", 0, 1170, "ID_ENTG_VOSZ_VFMM",    "Art des Datenaustausches",             0, 0,  0, {}}},
      {Alle, {0, 1, kFtNone, "0", 0, 1180, "ID_ENTG_VOSZ_BBNRAB",  "Betriebsnr. des Erstellers der Datei", 0, 7,  0, {}}},
      {Alle, {0, 1, kFtNone, "0", 0, 1190, "ID_ENTG_VOSZ_BBNREP",  "Betriebsnr. des Empfängers der Datei", 0, 7,  0, {}}},
      {Alle, {0, 1, kFtNone, "0", 0, 1200, "ID_ENTG_VOSZ_ED",      "Datum Dateierstellung",                0, 5,  1, {}}},
      {Alle, {0, 1, kFtNone, "0", 0, 1210, "ID_ENTG_VOSZ_DTNR",    "Dateinummer",                          0, 0,  1, {}}},
      {Alle, {0, 1, kFtNone, "0", 0, 1220, "ID_ENTG_VOSZ_NAAB",    "Kurzbezeichnung des Absenders",        0, 0,  1, {}}},
      {Alle, {0, 1, kFtNone, "0", 0, 1230, "ID_ENTG_VOSZ_VERSNR",  "Versionsummer des Vorlaufsatzes",      0, 0,  0, {}}},
  };
  // Each row above is marked Alle, so the run is the same for every procedure version. If a value
  // has to differ between the tables, the row must be split into a Vor900 and an Ab900 row
  // standing next to each other; adding a second row while the first stays Alle would register the
  // field twice for the versions both cover.
  return kZeilen;
}

// DSKO (block 2): the communication record. It names the employer numbers
// with value type 0, unlike VOSZ and NCSZ.
std::span<const Eintrag> DSKO() {
  // Only the first row has a value type other than 0: it carries 12, like the identifier rows that
  // open VOSZ and NCSZ. The creation time (1290) and the error count (1310) are also type 0,
  // whereas the creation date in VOSZ has type 5 and the record count in NCSZ has type 2, so value
  // types can't be copied between blocks by description. Optional are the second and third name
  // parts, street, house number and fax number; the remaining rows are mandatory.
  static const Eintrag kZeilen[] = {
      {Alle, {0, 2, kFtNone, "0", 0, 1240, "ID_ENTG_DSKO_KE",       "Kennung des Kommunikationssatzes",                 0, 12, 0, {}}},
      {Alle, {0, 2, kFtNone, "0", 0, 1250, "ID_ENTG_DSKO_VF",       "Verfahren",                                        0, 0,  0, {}}},
      {Alle, {0, 2, kFtNone, "0", 0, 1260, "ID_ENTG_DSKO_BBNRAB",   "Betriebsnr. des Erstellers der Datei",             0, 0,  0, {}}},
      {Alle, {0, 2, kFtNone, "0", 0, 1270, "ID_ENTG_DSKO_BBNREP",   "Betriebsnr. des Empfängers der Datei",             0, 0,  0, {}}},
      {Alle, {0, 2, kFtNone, "0", 0, 1280, "ID_ENTG_DSKO_VERNR",    "Versionsummer des Kommunikationsatzes",            0, 0,  0, {}}},
      {Alle, {0, 2, kFtNone, "0", 0, 1290, "ID_ENTG_DSKO_ED",       "Erstellungszeitpunkt des Datensatzes",             0, 0,  0, {}}},
      {Alle, {0, 2, kFtNone, "0", 0, 1300, "ID_ENTG_DSKO_FEKZ",     "Kennzeichen Fehlerhafter Datensatz",               0, 0,  0, {}}},
      {Alle, {0, 2, kFtNone, "0", 0, 1310, "ID_ENTG_DSKO_FEAN",     "Anzahl der Fehler",                                0, 0,  0, {}}},
      {Alle, {0, 2, kFtNone, "0", 0, 1320, "ID_ENTG_DSKO_BBNRER",   "Betriebsnr. des Dateierstellers",                  0, 0,  0, {}}},
      {Alle, {0, 2, kFtNone, "0", 0, 1330, "ID_ENTG_DSKO_PROD_ID",  "Produkt-Id des Softwareprodukts",                  0, 0,  0, {}}},
      {Alle, {0, 2, kFtNone, "0", 0, 1340, "ID_ENTG_DSKO_MOD_ID",   "Modifikations-Id des Softwareprodukts",            0, 0,  0, {}}},
      {Alle, {0, 2, kFtNone, "0", 0, 1350, "ID_ENTG_DSKO_NAME1",    "Name des Erstellers",                              0, 0,  0, {}}},
      {Alle, {0, 2, kFtNone, "0", 0, 1360, "ID_ENTG_DSKO_NAME2",    "2. Namesteil des Erstellers",                      0, 0,  1, {}}},
      {Alle, {0, 2, kFtNone, "0", 0, 1370, "ID_ENTG_DSKO_NAME3",    "3. Namesteil des Erstellers",                      0, 0,  1, {}}},
      {Alle, {0, 2, kFtNone, "0", 0, 1380, "ID_ENTG_DSKO_PLZ",      "Postleitzahl des Erstellers",                      0, 0,  0, {}}},
      {Alle, {0, 2, kFtNone, "0", 0, 1390, "ID_ENTG_DSKO_ORT",      "Ort des Erstellers",                               0, 0,  0, {}}},
      {Alle, {0, 2, kFtNone, "0", 0, 1400, "ID_ENTG_DSKO_STR",      "Strasse des Erstellers",                           0, 0,  1, {}}},
      {Alle, {0, 2, kFtNone, "0", 0, 1410, "ID_ENTG_DSKO_NR",       "Hausnummer des Erstellers",                        0, 0,  1, {}}},
      {Alle, {0, 2, kFtNone, "0", 0, 1420, "ID_ENTG_DSKO_ANR_AP",   "Andrede des Ansprechpartner des Erstellers",       0, 0,  0, {}}},
      {Alle, {0, 2, kFtNone, "0", 0, 1430, "ID_ENTG_DSKO_NAME_AP",  "Name des Ansprechpartner des Erstellers",          0, 0,  0, {}}},
      {Alle, {0, 2, kFtNone, "0", 0, 1440, "ID_ENTG_DSKO_TEL_AP",   "Rufnummer des Ansprechpartner des Erstellers",     0, 0,  0, {}}},
      {Alle, {0, 2, kFtNone, "0", 0, 1450, "ID_ENTG_DSKO_FAX_AP",   "Faxrufnummer des Ansprechpartner des Erstellers",  0, 0,  1, {}}},
      {Alle, {0, 2, kFtNone, "0", 0, 1460, "ID_ENTG_DSKO_EMAIL_AP", "EMAIL Adresse des Ansprechpartner des Erstellers", 0, 0,  0, {}}},
      {Alle, {0, 2, kFtNone, "0", 0, 1470, "ID_ENTG_DSKO_VERBEST",  "Bestätigung Verarb. gewünscht",                    0, 0,  0, {}}},
      {Alle, {0, 2, kFtNone, "0", 0, 1480, "ID_ENTG_DSKO_FERUECK",  "Fehlerprotokoll per EMAIL",                        0, 0,  0, {}}},
      {Alle, {0, 2, kFtNone, "0", 0, 1490, "ID_ENTG_DSKO_RESERVE",  "Reserve Feld",                                     0, 0,  0, {}}},
  };
  // Some descriptions above recur word for word in other blocks: "Betriebsnr. des Erstellers der
  // Datei" belongs to 1180 in VOSZ, 1260 here and 4530 in NCSZ. Code that needs one particular
  // field has to go by field id or id name.
  return kZeilen;
}

// NCSZ (block 32): the trailer record of the transmission file; registered
// after the reference blocks and before the message records.
std::span<const Eintrag> NCSZ() {
  // The ids start at 4510, far above the last DSKO id, 1490, and the second value of each row is
  // 32. Where VOSZ has the optional sender name in seventh place, this run has the number of
  // records created, which is mandatory and has value type 2.
  static const Eintrag kZeilen[] = {
      {Alle, {0, 32, kFtNone, "0", 0, 4510, "ID_ENTG_NCSZ_KENNUNG",            "Kennung des Nachlaufsatzes",           0, 12, 0, {}}},
      {Alle, {0, 32, kFtNone, "0", 0, 4520, "ID_ENTG_NCSZ_VERFAHRENS_MERKMAL", "Art des Datenaustausches",             0, 0,  0, {}}},
      {Alle, {0, 32, kFtNone, "0", 0, 4530, "ID_ENTG_NCSZ_BBNR_ABSENDER",      "Betriebsnr. des Erstellers der Datei", 0, 7,  0, {}}},
      {Alle, {0, 32, kFtNone, "0", 0, 4540, "ID_ENTG_NCSZ_BBNR_EMPFAENGER",    "Betriebsnr. des Empfängers der Datei", 0, 7,  0, {}}},
      {Alle, {0, 32, kFtNone, "0", 0, 4550, "ID_ENTG_NCSZ_DATUM_ERSTELLUNG",   "Datum Dateierstellung",                0, 5,  1, {}}},
      {Alle, {0, 32, kFtNone, "0", 0, 4560, "ID_ENTG_NCSZ_LFD_DATEI_NR",       "Dateinummer",                          0, 0,  1, {}}},
      {Alle, {0, 32, kFtNone, "0", 0, 4570, "ID_ENTG_NCSZ_ANZAHL_SAETZE",      "Anzahl der erstellten Datensätze",     0, 2,  0, {}}},
      {Alle, {0, 32, kFtNone, "0", 0, 4580, "ID_ENTG_NCSZ_VERSIONS_NR",        "Versionsummer des Nachlaufsatzes",     0, 0,  0, {}}},
  };
  // Callers get read-only access, since the span's element type is const. Each call returns a view
  // of the same array, so repeated calls copy no rows.
  return kZeilen;
}

}  // namespace entgeltkatalog
