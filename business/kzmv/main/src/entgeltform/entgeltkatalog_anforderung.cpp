// Income-certificate field catalogue: the request blocks DBEE and DBVO and
// the contact and reference blocks DBAP and DBID, which have one run for
// requests and one for income certificates.
// Columns: versions, {melde type, block, form types, form fields, page, field id, id name,
// description, ninth value, value type, kind (0 mandatory, 1 optional), further form fields}.

#include "entgeltform/entgeltkatalog_intern.h"

namespace entgeltkatalog {

using enum Gueltig;

// DBEE (block 55) of the request 1742, registered between DBZA and DBAW.
std::span<const Eintrag> DBEE() {
  // The array must stay static: GetEntgeltKatalog hands out the addresses of the zeile members,
  // and with an automatic array those pointers would dangle as soon as this function returns. The
  // rows are built on the first call, which the language guards against concurrent callers, and
  // later calls see the same objects. Both rows name kFt1742, including the Kennung, so a 1741
  // request gets no field of this block. The ids step from 9000 to 9002. The first row is tied to
  // no form item, while the second reads item 1309 on page 1.
  static const Eintrag kZeilen[] = {
      {Alle, {4, 55, kFt1742, "0",    0, 9000, "ID_ENTG_DBEE_KENNUNG",  "Kennung",                                                      0, 12, 0, {}}},
      {Alle, {4, 55, kFt1742, "1309", 1, 9002, "ID_ENTG_DBEE_EEL_ABAG", "Beginn der Entgeltersatzleistung Arbeitgeber (Abschnitt 2.5)", 0, 5,  0, {}}},
  };
  // The array converts to a span whose length comes from the array itself, here 2, so a new row
  // needs no count to be kept in step. The span does not own the rows. This run yields the same
  // two rows for every procedure version, because both are marked Alle.
  return kZeilen;
}

// DBVO (block 16) of the request 1741: four leading rows, then start and end
// of the prior periods of incapacity n = 1 to 96, with the ids 11008 + 2n and
// 11009 + 2n and the form items 8398 + 2n and 8399 + 2n. Every period is
// registered whether or not the form fills it.
std::span<const Eintrag> DBVO() {
  // Four mandatory rows and 96 optional pairs make 196 rows. For period 3 the start has id 11008 +
  // 6 = 11014 and item 8398 + 6 = 8404, and the end has 11015 and 8405; the last pair, period 96,
  // ends at id 11201 and item 8591. Start stands directly before end in each pair, and fields are
  // processed in row order, so a pair should be added or moved as a whole. Ids 11004 to 11009 are
  // not used in this run. The row for the reason names no single form item and lists 1501 and 1502
  // as further items instead.
  static const Eintrag kZeilen[] = {
      {Alle, {4, 16, kFt1741, "",     0, 11000, "ID_ENTG_DBVO_KENNUNG",     "Kennung",                                                0, 12, 0, {}}},
      {Alle, {4, 16, kFt1741, "0",    1, 11001, "ID_ENTG_DBVO_GRUNDAV",     "Grund der Anforderung (Abschnitt 1.1)",                  0, 0,  0, {1501, 1502}}},
      {Alle, {4, 16, kFt1741, "1309", 1, 11002, "ID_ENTG_DBVO_AU_AB_AG",    "Beginn der Arbeitsunfähigkeit/Maßnahme (Abschnitt 1.2)", 0, 5,  0, {}}},
      {Alle, {4, 16, kFt1741, "0",    1, 11003, "ID_ENTG_DBVO_ANZAHL_AU",   "Anzahl der zu prüfenden Arbeitsunfähigkeiten",           0, 5,  0, {}}},
      {Alle, {4, 16, kFt1741, "8400", 1, 11010, "ID_ENTG_DBVO_BEGINN_AU1",  "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8401", 1, 11011, "ID_ENTG_DBVO_ENDE_AU1",    "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8402", 1, 11012, "ID_ENTG_DBVO_BEGINN_AU2",  "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8403", 1, 11013, "ID_ENTG_DBVO_ENDE_AU2",    "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8404", 1, 11014, "ID_ENTG_DBVO_BEGINN_AU3",  "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8405", 1, 11015, "ID_ENTG_DBVO_ENDE_AU3",    "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8406", 1, 11016, "ID_ENTG_DBVO_BEGINN_AU4",  "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8407", 1, 11017, "ID_ENTG_DBVO_ENDE_AU4",    "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8408", 1, 11018, "ID_ENTG_DBVO_BEGINN_AU5",  "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8409", 1, 11019, "ID_ENTG_DBVO_ENDE_AU5",    "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8410", 1, 11020, "ID_ENTG_DBVO_BEGINN_AU6",  "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8411", 1, 11021, "ID_ENTG_DBVO_ENDE_AU6",    "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8412", 1, 11022, "ID_ENTG_DBVO_BEGINN_AU7",  "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8413", 1, 11023, "ID_ENTG_DBVO_ENDE_AU7",    "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8414", 1, 11024, "ID_ENTG_DBVO_BEGINN_AU8",  "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8415", 1, 11025, "ID_ENTG_DBVO_ENDE_AU8",    "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8416", 1, 11026, "ID_ENTG_DBVO_BEGINN_AU9",  "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8417", 1, 11027, "ID_ENTG_DBVO_ENDE_AU9",    "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8418", 1, 11028, "ID_ENTG_DBVO_BEGINN_AU10", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8419", 1, 11029, "ID_ENTG_DBVO_ENDE_AU10",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8420", 1, 11030, "ID_ENTG_DBVO_BEGINN_AU11", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8421", 1, 11031, "ID_ENTG_DBVO_ENDE_AU11",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8422", 1, 11032, "ID_ENTG_DBVO_BEGINN_AU12", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8423", 1, 11033, "ID_ENTG_DBVO_ENDE_AU12",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8424", 1, 11034, "ID_ENTG_DBVO_BEGINN_AU13", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8425", 1, 11035, "ID_ENTG_DBVO_ENDE_AU13",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8426", 1, 11036, "ID_ENTG_DBVO_BEGINN_AU14", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8427", 1, 11037, "ID_ENTG_DBVO_ENDE_AU14",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8428", 1, 11038, "ID_ENTG_DBVO_BEGINN_AU15", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8429", 1, 11039, "ID_ENTG_DBVO_ENDE_AU15",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8430", 1, 11040, "ID_ENTG_DBVO_BEGINN_AU16", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8431", 1, 11041, "ID_ENTG_DBVO_ENDE_AU16",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8432", 1, 11042, "ID_ENTG_DBVO_BEGINN_AU17", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8433", 1, 11043, "ID_ENTG_DBVO_ENDE_AU17",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8434", 1, 11044, "ID_ENTG_DBVO_BEGINN_AU18", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8435", 1, 11045, "ID_ENTG_DBVO_ENDE_AU18",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8436", 1, 11046, "ID_ENTG_DBVO_BEGINN_AU19", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8437", 1, 11047, "ID_ENTG_DBVO_ENDE_AU19",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8438", 1, 11048, "ID_ENTG_DBVO_BEGINN_AU20", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8439", 1, 11049, "ID_ENTG_DBVO_ENDE_AU20",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8440", 1, 11050, "ID_ENTG_DBVO_BEGINN_AU21", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8441", 1, 11051, "ID_ENTG_DBVO_ENDE_AU21",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8442", 1, 11052, "ID_ENTG_DBVO_BEGINN_AU22", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8443", 1, 11053, "ID_ENTG_DBVO_ENDE_AU22",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8444", 1, 11054, "ID_ENTG_DBVO_BEGINN_AU23", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8445", 1, 11055, "ID_ENTG_DBVO_ENDE_AU23",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8446", 1, 11056, "ID_ENTG_DBVO_BEGINN_AU24", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8447", 1, 11057, "ID_ENTG_DBVO_ENDE_AU24",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8448", 1, 11058, "ID_ENTG_DBVO_BEGINN_AU25", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8449", 1, 11059, "ID_ENTG_DBVO_ENDE_AU25",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8450", 1, 11060, "ID_ENTG_DBVO_BEGINN_AU26", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8451", 1, 11061, "ID_ENTG_DBVO_ENDE_AU26",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8452", 1, 11062, "ID_ENTG_DBVO_BEGINN_AU27", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8453", 1, 11063, "ID_ENTG_DBVO_ENDE_AU27",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8454", 1, 11064, "ID_ENTG_DBVO_BEGINN_AU28", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8455", 1, 11065, "ID_ENTG_DBVO_ENDE_AU28",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8456", 1, 11066, "ID_ENTG_DBVO_BEGINN_AU29", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8457", 1, 11067, "ID_ENTG_DBVO_ENDE_AU29",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8458", 1, 11068, "ID_ENTG_DBVO_BEGINN_AU30", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8459", 1, 11069, "ID_ENTG_DBVO_ENDE_AU30",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8460", 1, 11070, "ID_ENTG_DBVO_BEGINN_AU31", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8461", 1, 11071, "ID_ENTG_DBVO_ENDE_AU31",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8462", 1, 11072, "ID_ENTG_DBVO_BEGINN_AU32", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8463", 1, 11073, "ID_ENTG_DBVO_ENDE_AU32",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8464", 1, 11074, "ID_ENTG_DBVO_BEGINN_AU33", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8465", 1, 11075, "ID_ENTG_DBVO_ENDE_AU33",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8466", 1, 11076, "ID_ENTG_DBVO_BEGINN_AU34", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8467", 1, 11077, "ID_ENTG_DBVO_ENDE_AU34",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8468", 1, 11078, "ID_ENTG_DBVO_BEGINN_AU35", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8469", 1, 11079, "ID_ENTG_DBVO_ENDE_AU35",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8470", 1, 11080, "ID_ENTG_DBVO_BEGINN_AU36", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8471", 1, 11081, "ID_ENTG_DBVO_ENDE_AU36",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8472", 1, 11082, "ID_ENTG_DBVO_BEGINN_AU37", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8473", 1, 11083, "ID_ENTG_DBVO_ENDE_AU37",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8474", 1, 11084, "ID_ENTG_DBVO_BEGINN_AU38", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8475", 1, 11085, "ID_ENTG_DBVO_ENDE_AU38",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8476", 1, 11086, "ID_ENTG_DBVO_BEGINN_AU39", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8477", 1, 11087, "ID_ENTG_DBVO_ENDE_AU39",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8478", 1, 11088, "ID_ENTG_DBVO_BEGINN_AU40", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8479", 1, 11089, "ID_ENTG_DBVO_ENDE_AU40",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8480", 1, 11090, "ID_ENTG_DBVO_BEGINN_AU41", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8481", 1, 11091, "ID_ENTG_DBVO_ENDE_AU41",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8482", 1, 11092, "ID_ENTG_DBVO_BEGINN_AU42", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8483", 1, 11093, "ID_ENTG_DBVO_ENDE_AU42",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8484", 1, 11094, "ID_ENTG_DBVO_BEGINN_AU43", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8485", 1, 11095, "ID_ENTG_DBVO_ENDE_AU43",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8486", 1, 11096, "ID_ENTG_DBVO_BEGINN_AU44", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8487", 1, 11097, "ID_ENTG_DBVO_ENDE_AU44",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8488", 1, 11098, "ID_ENTG_DBVO_BEGINN_AU45", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8489", 1, 11099, "ID_ENTG_DBVO_ENDE_AU45",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8490", 1, 11100, "ID_ENTG_DBVO_BEGINN_AU46", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8491", 1, 11101, "ID_ENTG_DBVO_ENDE_AU46",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8492", 1, 11102, "ID_ENTG_DBVO_BEGINN_AU47", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8493", 1, 11103, "ID_ENTG_DBVO_ENDE_AU47",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8494", 1, 11104, "ID_ENTG_DBVO_BEGINN_AU48", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8495", 1, 11105, "ID_ENTG_DBVO_ENDE_AU48",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8496", 1, 11106, "ID_ENTG_DBVO_BEGINN_AU49", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8497", 1, 11107, "ID_ENTG_DBVO_ENDE_AU49",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8498", 1, 11108, "ID_ENTG_DBVO_BEGINN_AU50", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8499", 1, 11109, "ID_ENTG_DBVO_ENDE_AU50",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8500", 1, 11110, "ID_ENTG_DBVO_BEGINN_AU51", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8501", 1, 11111, "ID_ENTG_DBVO_ENDE_AU51",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8502", 1, 11112, "ID_ENTG_DBVO_BEGINN_AU52", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8503", 1, 11113, "ID_ENTG_DBVO_ENDE_AU52",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8504", 1, 11114, "ID_ENTG_DBVO_BEGINN_AU53", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8505", 1, 11115, "ID_ENTG_DBVO_ENDE_AU53",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8506", 1, 11116, "ID_ENTG_DBVO_BEGINN_AU54", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8507", 1, 11117, "ID_ENTG_DBVO_ENDE_AU54",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8508", 1, 11118, "ID_ENTG_DBVO_BEGINN_AU55", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8509", 1, 11119, "ID_ENTG_DBVO_ENDE_AU55",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8510", 1, 11120, "ID_ENTG_DBVO_BEGINN_AU56", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8511", 1, 11121, "ID_ENTG_DBVO_ENDE_AU56",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8512", 1, 11122, "ID_ENTG_DBVO_BEGINN_AU57", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8513", 1, 11123, "ID_ENTG_DBVO_ENDE_AU57",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8514", 1, 11124, "ID_ENTG_DBVO_BEGINN_AU58", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8515", 1, 11125, "ID_ENTG_DBVO_ENDE_AU58",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8516", 1, 11126, "ID_ENTG_DBVO_BEGINN_AU59", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8517", 1, 11127, "ID_ENTG_DBVO_ENDE_AU59",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8518", 1, 11128, "ID_ENTG_DBVO_BEGINN_AU60", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8519", 1, 11129, "ID_ENTG_DBVO_ENDE_AU60",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8520", 1, 11130, "ID_ENTG_DBVO_BEGINN_AU61", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8521", 1, 11131, "ID_ENTG_DBVO_ENDE_AU61",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8522", 1, 11132, "ID_ENTG_DBVO_BEGINN_AU62", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8523", 1, 11133, "ID_ENTG_DBVO_ENDE_AU62",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8524", 1, 11134, "ID_ENTG_DBVO_BEGINN_AU63", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8525", 1, 11135, "ID_ENTG_DBVO_ENDE_AU63",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8526", 1, 11136, "ID_ENTG_DBVO_BEGINN_AU64", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8527", 1, 11137, "ID_ENTG_DBVO_ENDE_AU64",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8528", 1, 11138, "ID_ENTG_DBVO_BEGINN_AU65", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8529", 1, 11139, "ID_ENTG_DBVO_ENDE_AU65",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8530", 1, 11140, "ID_ENTG_DBVO_BEGINN_AU66", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8531", 1, 11141, "ID_ENTG_DBVO_ENDE_AU66",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8532", 1, 11142, "ID_ENTG_DBVO_BEGINN_AU67", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8533", 1, 11143, "ID_ENTG_DBVO_ENDE_AU67",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8534", 1, 11144, "ID_ENTG_DBVO_BEGINN_AU68", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8535", 1, 11145, "ID_ENTG_DBVO_ENDE_AU68",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8536", 1, 11146, "ID_ENTG_DBVO_BEGINN_AU69", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8537", 1, 11147, "ID_ENTG_DBVO_ENDE_AU69",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8538", 1, 11148, "ID_ENTG_DBVO_BEGINN_AU70", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8539", 1, 11149, "ID_ENTG_DBVO_ENDE_AU70",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8540", 1, 11150, "ID_ENTG_DBVO_BEGINN_AU71", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8541", 1, 11151, "ID_ENTG_DBVO_ENDE_AU71",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8542", 1, 11152, "ID_ENTG_DBVO_BEGINN_AU72", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8543", 1, 11153, "ID_ENTG_DBVO_ENDE_AU72",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8544", 1, 11154, "ID_ENTG_DBVO_BEGINN_AU73", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8545", 1, 11155, "ID_ENTG_DBVO_ENDE_AU73",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8546", 1, 11156, "ID_ENTG_DBVO_BEGINN_AU74", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8547", 1, 11157, "ID_ENTG_DBVO_ENDE_AU74",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8548", 1, 11158, "ID_ENTG_DBVO_BEGINN_AU75", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8549", 1, 11159, "ID_ENTG_DBVO_ENDE_AU75",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8550", 1, 11160, "ID_ENTG_DBVO_BEGINN_AU76", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8551", 1, 11161, "ID_ENTG_DBVO_ENDE_AU76",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8552", 1, 11162, "ID_ENTG_DBVO_BEGINN_AU77", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8553", 1, 11163, "ID_ENTG_DBVO_ENDE_AU77",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8554", 1, 11164, "ID_ENTG_DBVO_BEGINN_AU78", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8555", 1, 11165, "ID_ENTG_DBVO_ENDE_AU78",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8556", 1, 11166, "ID_ENTG_DBVO_BEGINN_AU79", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8557", 1, 11167, "ID_ENTG_DBVO_ENDE_AU79",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8558", 1, 11168, "ID_ENTG_DBVO_BEGINN_AU80", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8559", 1, 11169, "ID_ENTG_DBVO_ENDE_AU80",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8560", 1, 11170, "ID_ENTG_DBVO_BEGINN_AU81", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8561", 1, 11171, "ID_ENTG_DBVO_ENDE_AU81",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8562", 1, 11172, "ID_ENTG_DBVO_BEGINN_AU82", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8563", 1, 11173, "ID_ENTG_DBVO_ENDE_AU82",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8564", 1, 11174, "ID_ENTG_DBVO_BEGINN_AU83", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8565", 1, 11175, "ID_ENTG_DBVO_ENDE_AU83",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8566", 1, 11176, "ID_ENTG_DBVO_BEGINN_AU84", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8567", 1, 11177, "ID_ENTG_DBVO_ENDE_AU84",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8568", 1, 11178, "ID_ENTG_DBVO_BEGINN_AU85", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8569", 1, 11179, "ID_ENTG_DBVO_ENDE_AU85",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8570", 1, 11180, "ID_ENTG_DBVO_BEGINN_AU86", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8571", 1, 11181, "ID_ENTG_DBVO_ENDE_AU86",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8572", 1, 11182, "ID_ENTG_DBVO_BEGINN_AU87", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8573", 1, 11183, "ID_ENTG_DBVO_ENDE_AU87",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8574", 1, 11184, "ID_ENTG_DBVO_BEGINN_AU88", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8575", 1, 11185, "ID_ENTG_DBVO_ENDE_AU88",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8576", 1, 11186, "ID_ENTG_DBVO_BEGINN_AU89", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8577", 1, 11187, "ID_ENTG_DBVO_ENDE_AU89",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8578", 1, 11188, "ID_ENTG_DBVO_BEGINN_AU90", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8579", 1, 11189, "ID_ENTG_DBVO_ENDE_AU90",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8580", 1, 11190, "ID_ENTG_DBVO_BEGINN_AU91", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8581", 1, 11191, "ID_ENTG_DBVO_ENDE_AU91",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8582", 1, 11192, "ID_ENTG_DBVO_BEGINN_AU92", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8583", 1, 11193, "ID_ENTG_DBVO_ENDE_AU92",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8584", 1, 11194, "ID_ENTG_DBVO_BEGINN_AU93", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8585", 1, 11195, "ID_ENTG_DBVO_ENDE_AU93",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8586", 1, 11196, "ID_ENTG_DBVO_BEGINN_AU94", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8587", 1, 11197, "ID_ENTG_DBVO_ENDE_AU94",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8588", 1, 11198, "ID_ENTG_DBVO_BEGINN_AU95", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8589", 1, 11199, "ID_ENTG_DBVO_ENDE_AU95",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8590", 1, 11200, "ID_ENTG_DBVO_BEGINN_AU96", "Vorherige Arbeitsunfähigkeit Beginn",                    0, 5,  1, {}}},
      {Alle, {4, 16, kFt1741, "8591", 1, 11201, "ID_ENTG_DBVO_ENDE_AU96",   "Vorherige Arbeitsunfähigkeit Ende",                      0, 5,  1, {}}},
  };
  // All 196 rows are marked Alle, so they enter the list for every version and take up a good part
  // of the 700 places GetEntgeltKatalog reserves. That reservation only saves reallocations; more
  // periods would still fit, as the vector grows when needed. The number of pairs is fixed by the
  // table alone, so a further period needs two more rows here, with ids and form items that
  // continue both number series.
  return kZeilen;
}

// DBAP (block 51) of requests: the employer's contact person; 8955 comes
// before 8945, and 8935 is registered from 901.
std::span<const Eintrag> DBAPAnforderung() {
  // The Kennung row carries kFtNone and so applies to a request of any form type, while the rows
  // after it apply to 1741 and 1742 only. The salutation, 8905, is mandatory although it has no
  // form item, so its value cannot be found through an item number in this row. Optional are fax,
  // e-mail, second name part and street; the other rows are mandatory. The order from the name on
  // is 8930, 8935, 8955, 8945, 8950, which puts the street before postcode and town. Sorting the
  // rows by id would change the order in which the fields are filled, checked and written.
  static const Eintrag kZeilen[] = {
      {Alle,  {4, 51, kFtNone,      "0",    0, 8900, "ID_ENTG_DBAP_KENNUNG",                 "Kennung",                                                 0, 12, 0, {}}},
      {Alle,  {4, 51, kFt1741_1742, "0",    0, 8905, "ID_ENTG_DBAP_ANREDE_ANSPRECHPARTNER",  "Anrede des Ansprechpartners (Betrieb/SV-Träger)",         0, 0,  0, {}}},
      {Alle,  {4, 51, kFt1741_1742, "8011", 0, 8910, "ID_ENTG_DBAP_NAME_ANSPRECHPARTNER",    "Name des Ansprechpartners (Betrieb/SV-Träger)",           0, 0,  0, {}}},
      {Alle,  {4, 51, kFt1741_1742, "8012", 0, 8915, "ID_ENTG_DBAP_TELEFON_ANSPRECHPARTNER", "Rufnummer des Ansprechpartners (Betrieb/SV-Träger)",      0, 0,  0, {}}},
      {Alle,  {4, 51, kFt1741_1742, "8013", 0, 8920, "ID_ENTG_DBAP_FAX_ANSPRECHPARTNER",     "Faxrufnummer des Ansprechpartners (Betrieb/SV-Träger)",   0, 0,  1, {}}},
      {Alle,  {4, 51, kFt1741_1742, "8014", 0, 8925, "ID_ENTG_DBAP_EMAIL_ANSPRECHPARTNER",   "E-Mail-Adresse des Ansprechpartners (Betrieb/SV-Träger)", 0, 0,  1, {}}},
      {Alle,  {4, 51, kFt1741_1742, "1425", 0, 8930, "ID_ENTG_DBAP_NAME1",                   "Name (Betrieb/SV-Träger)",                                0, 0,  0, {}}},
      {Ab901, {4, 51, kFt1741_1742, "1430", 0, 8935, "ID_ENTG_DBAP_NAME2",                   "Zweiter Namesbestandteil (Betrieb/SV-Träger)",            0, 0,  1, {}}},
      {Alle,  {4, 51, kFt1741_1742, "1426", 0, 8955, "ID_ENTG_DBAP_STRASSE",                 "Strasse des Betriebssitzes (Betrieb/SV-Träger)",          0, 0,  1, {}}},
      {Alle,  {4, 51, kFt1741_1742, "1427", 0, 8945, "ID_ENTG_DBAP_PLZ",                     "Postleitzahl des Betriebes (Betrieb/SV-Träger)",          0, 0,  0, {}}},
      {Alle,  {4, 51, kFt1741_1742, "1428", 0, 8950, "ID_ENTG_DBAP_ORT",                     "Betriebssitz (Betrieb/SV-Träger)",                        0, 0,  0, {}}},
  };
  // The span holds all 11 rows whatever the version, because the version test is made by
  // GetEntgeltKatalog and not here. For version 900 IstRegistriert rejects the Ab901 row, as 900
  // >= 901 is false, and 10 rows remain; for 901 all 11 pass. Code that walks this run directly
  // has to apply the same test, or it would also make a field of 8935 for versions below 901.
  return kZeilen;
}

// DBID (block 52) of requests: the free reference fields.
std::span<const Eintrag> DBIDAnforderung() {
  // Every row has form type kFtNone and melde type 4, so these fields belong to requests of every
  // form type. None of them is tied to a form item, as "0" stands in that column and the list of
  // further items is empty. Only the Kennung is mandatory; the two reference fields may stay empty
  // without breaking the mandatory rule.
  static const Eintrag kZeilen[] = {
      {Alle, {4, 52, kFtNone, "0", 0, 8980, "ID_ENTG_DBID_KENNUNG",                  "Kennung",                   0, 12, 0, {}}},
      {Alle, {4, 52, kFtNone, "0", 0, 8985, "ID_ENTG_DBID_AKTENZEICHEN_SV",          "Freies Feld Einzugsstelle", 0, 12, 1, {}}},
      {Alle, {4, 52, kFtNone, "0", 0, 8990, "ID_ENTG_DBID_AKTENZEICHEN_VERURSACHER", "Freies Feld Verursacher",   0, 12, 1, {}}},
  };
  // The ids 8980, 8985 and 8990 return in DBIDEntgelt with melde type 2, and GetEntgeltKatalog
  // puts both runs into one list. A field id alone therefore does not identify a row of that list:
  // a search for 8980 meets this run's row first, and only the melde type tells the two apart. The
  // same holds for the ids of the two DBAP runs.
  return kZeilen;
}

// DBAP (block 51) of income certificates: the rows of the request run with the
// ten income certificates.
std::span<const Eintrag> DBAPEntgelt() {
  // Ids, form items, captions, value types and kinds match DBAPAnforderung row by row; only the
  // melde type, 2 instead of 4, and the form types differ. Nothing in the code ties the two tables
  // together, so a change to a shared field, such as a new form item for the postcode, has to be
  // made in both or requests and income certificates will drift apart. The Kennung is again open
  // to every form type, whereas the contact and address rows apply only to the form types listed
  // in the constant. A further certificate that needs them must be covered by that constant in
  // each of the ten rows.
  static const Eintrag kZeilen[] = {
      {Alle,  {2, 51, kFtNone,                                              "0",    0, 8900, "ID_ENTG_DBAP_KENNUNG",                 "Kennung",                                                 0, 12, 0, {}}},
      {Alle,  {2, 51, kFt1101_1104_1121_1202_1223_1303_1611_1612_1122_1431, "0",    0, 8905, "ID_ENTG_DBAP_ANREDE_ANSPRECHPARTNER",  "Anrede des Ansprechpartners (Betrieb/SV-Träger)",         0, 0,  0, {}}},
      {Alle,  {2, 51, kFt1101_1104_1121_1202_1223_1303_1611_1612_1122_1431, "8011", 0, 8910, "ID_ENTG_DBAP_NAME_ANSPRECHPARTNER",    "Name des Ansprechpartners (Betrieb/SV-Träger)",           0, 0,  0, {}}},
      {Alle,  {2, 51, kFt1101_1104_1121_1202_1223_1303_1611_1612_1122_1431, "8012", 0, 8915, "ID_ENTG_DBAP_TELEFON_ANSPRECHPARTNER", "Rufnummer des Ansprechpartners (Betrieb/SV-Träger)",      0, 0,  0, {}}},
      {Alle,  {2, 51, kFt1101_1104_1121_1202_1223_1303_1611_1612_1122_1431, "8013", 0, 8920, "ID_ENTG_DBAP_FAX_ANSPRECHPARTNER",     "Faxrufnummer des Ansprechpartners (Betrieb/SV-Träger)",   0, 0,  1, {}}},
      {Alle,  {2, 51, kFt1101_1104_1121_1202_1223_1303_1611_1612_1122_1431, "8014", 0, 8925, "ID_ENTG_DBAP_EMAIL_ANSPRECHPARTNER",   "E-Mail-Adresse des Ansprechpartners (Betrieb/SV-Träger)", 0, 0,  1, {}}},
      {Alle,  {2, 51, kFt1101_1104_1121_1202_1223_1303_1611_1612_1122_1431, "1425", 0, 8930, "ID_ENTG_DBAP_NAME1",                   "Name (Betrieb/SV-Träger)",                                0, 0,  0, {}}},
      {Ab901, {2, 51, kFt1101_1104_1121_1202_1223_1303_1611_1612_1122_1431, "1430", 0, 8935, "ID_ENTG_DBAP_NAME2",                   "Zweiter Namesbestandteil (Betrieb/SV-Träger)",            0, 0,  1, {}}},
      {Alle,  {2, 51, kFt1101_1104_1121_1202_1223_1303_1611_1612_1122_1431, "1426", 0, 8955, "ID_ENTG_DBAP_STRASSE",                 "Strasse des Betriebssitzes (Betrieb/SV-Träger)",          0, 0,  1, {}}},
      {Alle,  {2, 51, kFt1101_1104_1121_1202_1223_1303_1611_1612_1122_1431, "1427", 0, 8945, "ID_ENTG_DBAP_PLZ",                     "Postleitzahl des Betriebes (Betrieb/SV-Träger)",          0, 0,  0, {}}},
      {Alle,  {2, 51, kFt1101_1104_1121_1202_1223_1303_1611_1612_1122_1431, "1428", 0, 8950, "ID_ENTG_DBAP_ORT",                     "Betriebssitz (Betrieb/SV-Träger)",                        0, 0,  0, {}}},
  };
  // With this run a list for version 901 holds 22 DBAP rows, 11 for each melde type, and a list
  // for version 900 holds 20, since the row 8935 is left out of both runs. A certificate keeps the
  // rows of its own melde type, so it still sees each DBAP field once. In kLaeufe this run stands
  // after DBTK, well behind the request run, and that position fixes where the contact fields come
  // among those of an income certificate.
  return kZeilen;
}

// DBID (block 52) of income certificates.
std::span<const Eintrag> DBIDEntgelt() {
  // Differs from DBIDAnforderung only in the melde type, 2 instead of 4, so the two tables have to
  // be changed together. The rows cannot simply be merged under melde type 0: that would offer
  // them to every certificate, and one shared position would move the block for one of the two
  // kinds, because the request run stands before DBLT and this one after DBAPEntgelt.
  static const Eintrag kZeilen[] = {
      {Alle, {2, 52, kFtNone, "0", 0, 8980, "ID_ENTG_DBID_KENNUNG",                  "Kennung",                   0, 12, 0, {}}},
      {Alle, {2, 52, kFtNone, "0", 0, 8985, "ID_ENTG_DBID_AKTENZEICHEN_SV",          "Freies Feld Einzugsstelle", 0, 12, 1, {}}},
      {Alle, {2, 52, kFtNone, "0", 0, 8990, "ID_ENTG_DBID_AKTENZEICHEN_VERURSACHER", "Freies Feld Verursacher",   0, 12, 1, {}}},
  };
  // These three rows are followed in kLaeufe by NCSZ and the two DSLW runs. This block must stay
  // ahead of DSLW, whose block indicators depend on what the earlier fields found; placed after
  // it, the reference fields would come too late to be taken into account.
  return kZeilen;
}

}  // namespace entgeltkatalog
