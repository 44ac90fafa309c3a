// The header rows of an employment certificate rebuilt from a stored
// message order: what the file order needs of the message.
// Columns as in the catalogue: {melde type, block, form types, form fields, page, field id,
// id name, description, extra integer, value type, kind (0 mandatory, 1 optional), further form fields}.

#include "arbeitsbescheinigung/arbeitsbescheinigung_katalog_intern.h"

std::span<const EntgeltKatalogZeile> GetBEAAuftragsKopf() {
  using beakatalog::kFtAlle;
  static const EntgeltKatalogZeile kZeilen[] = {
      {0, 0, kFtAlle, "0", 0, 1000, "ID_ENTG_HEAD_FORMKEY", "Formularschlüssel", 0, 0, 0, {}},
      {0, 0, kFtAlle, "0", 0, 1010, "ID_ENTG_HEAD_MANDANT", "MandantNr.", 0, 3, 0, {}},
      {0, 0, kFtAlle, "0", 0, 1020, "ID_ENTG_HEAD_AKT_AUFTRAGSDATUM", "Erstellungsatum des Auftrags", 0, 5, 0, {}},
      {0, 0, kFtAlle, "0", 0, 1030, "ID_ENTG_HEAD_MANDANTNAME", "Mandantname", 0, 0, 0, {}},
      {0, 0, kFtAlle, "0", 0, 1040, "ID_ENTG_HEAD_ABGSTELLE", "AbgabestelleNr.", 0, 0, 0, {}},
      {0, 0, kFtAlle, "0", 0, 1050, "ID_ENTG_HEAD_ABGSTNAME", "Name der Abgabestelle", 0, 0, 0, {}},
      {0, 0, kFtAlle, "0", 0, 1060, "ID_ENTG_HEAD_ABGSTBETRNR", "BetriebsNr. der Abgabestelle", 0, 7, 0, {}},
      {0, 0, kFtAlle, "0", 0, 1067, "ID_ENTG_HEAD_ANNASTNAME", "Name der Annahmest.", 0, 0, 0, {}},
      {0, 0, kFtAlle, "0", 0, 1063, "ID_ENTG_HEAD_ANNASTNR", "Nummer der Annahmest.", 0, 2, 0, {}},
      {0, 0, kFtAlle, "0", 0, 1065, "ID_ENTG_HEAD_ANNASTBETRNR", "BetriebsNr. der Annahmestelle", 0, 7, 0, {}},
      {0, 0, kFtAlle, "0", 0, 1090, "ID_ENTG_HEAD_MELDEGRUND", "Meldegrund", 0, 0, 0, {}},
      {0, 0, kFtAlle, "0", 0, 1092, "ID_ENTG_HEAD_MELDETYP", "Meldetyp", 0, 0, 0, {}},
      {0, 0, kFtAlle, "0", 0, 1095, "ID_ENTG_HEAD_MELDESCHL", "Meldeschlüssel", 0, 0, 0, {}},
      {0, 0, kFtAlle, "0", 0, 1070, "ID_ENTG_HEAD_PERSNR", "Personal Nr.", 0, 3, 0, {}},
      {0, 0, kFtAlle, "0", 0, 1080, "ID_ENTG_HEAD_PERSNAME", "Personalname", 0, 0, 0, {}},
      {0, 0, kFtAlle, "0", 0, 1069, "ID_ENTG_HEAD_PERSKEY", "Personal Key", 0, 3, 0, {}},
      {0, 0, kFtAlle, "0", 0, 1085, "ID_ENTG_HEAD_PERSPORTALID", "Personal Portal ID", 0, 0, 1, {}},
      {0, 0, kFtAlle, "0", 0, 1150, "ID_ENTG_HEAD_KKNR", "Krankenkasse Nr.", 0, 2, 0, {}},
      {0, 0, kFtAlle, "0", 0, 1100, "ID_ENTG_HEAD_KVERSNR", "Sozialversnr.", 0, 0, 0, {}},
      {0, 0, kFtAlle, "0", 0, 1110, "ID_ENTG_HEAD_AUSTRITT", "Austrittsdatum", 0, 0, 1, {}},
      {0, 0, kFtAlle, "0", 0, 1120, "ID_ENTG_HEAD_SCHL", "Meldeschlüssel", 0, 2, 0, {}},
      {0, 0, kFtAlle, "0", 0, 1130, "ID_ENTG_HEAD_ZRVON", "Zeitraum von", 0, 5, 0, {}},
      {0, 0, kFtAlle, "0", 0, 1140, "ID_ENTG_HEAD_ZRBIS", "Zeitraum bis", 0, 5, 0, {}},
  };
  return kZeilen;
}
