// Income-certificate field catalogue: the benefit-specific blocks DBFR,
// DBUN, DBMU, DBLT and DBTK.
// Columns: versions, {melde type, block, form types, form fields, page, field id, id name,
// description, ninth value, value type, kind (0 mandatory, 1 optional), further form fields}.

#include "entgeltform/entgeltkatalog_intern.h"

namespace entgeltkatalog {

using enum Gueltig;

// DBFR (block 12): release for a sick child, 1223 first, then 1202; from 900
// with the end of the employment 2822.
std::span<const Eintrag> DBFR() {
  // One identifier row, 2820, serves both form types; after it come 13 rows for 1223 and then the
  // same 13 ids again for 1202, which makes 27. The two groups are alike except for the form
  // fields of the lost pay: gross 2829 reads 1316 on form 1223 but 4016 on form 1202, and net 2831
  // reads 1317 against 4017. That difference is why these two rows cannot simply be merged under
  // kFt1202_1223. Any other change, such as a new description or kind, has to be made in both
  // groups to keep them in step.
  static const Eintrag kZeilen[] = {
      {Alle,  {2, 12, kFt1202_1223, "0",    0, 2820, "ID_ENTG_DBFR_KENNUNG",        "Kennung",                                                                                                                                  0, 12, 0, {}}},
      {Ab900, {2, 12, kFt1223,      "1312", 1, 2822, "ID_ENTG_DBFR_ENDE_BV_ZUM",    "Beendigung des Beschäftigungsverhältnisses zum (Abschnitt 1.4)",                                                                           0, 5,  1, {}}},
      {Alle,  {2, 12, kFt1223,      "1384", 1, 2823, "ID_ENTG_DBFR_FREIST_VOM",     "Wegen Erkrankung/Verletzung des Kindes freigestellt vom (Abschnitt 1.1)",                                                                  0, 5,  0, {}}},
      {Alle,  {2, 12, kFt1223,      "1385", 1, 2824, "ID_ENTG_DBFR_FREIST_BIS",     "Wegen Erkrankung/Verletzung des Kindes freigestellt bis (Abschnitt 1.1)",                                                                  0, 5,  0, {}}},
      {Alle,  {2, 12, kFt1223,      "0",    1, 2825, "ID_ENTG_DBFR_VAE_ERSTTAG",    "Am ersten Tag der Erkrankung des Kindes wurde noch teilweise gearbeitet und für den gesamten Tag Arbeitsentgelt gezahlt? (Abschnitt 1.2)", 0, 0,  0, {}}},
      {Alle,  {2, 12, kFt1223,      "1396", 1, 3051, "ID_ENTG_DBFR_TAGE",           "Bereits gewährte Freistellung Anzahl Tage (Abschnitt 1.3)",                                                                                0, 2,  0, {}}},
      {Alle,  {2, 12, kFt1223,      "0",    1, 3090, "ID_ENTG_DBFR_KEINEFREIST",    "Anspruch auf bezahlte Freistellung ausgeschlossen durch (Abschnitt 1.4)",                                                                  0, 2,  0, {}}},
      {Alle,  {2, 12, kFt1223,      "0",    1, 4000, "ID_ENTG_DBFR_BEGRZFREIST",    "Freistellung begrenzt auf Anzahl Tage (Abschnitt 1.4)",                                                                                    0, 2,  1, {}}},
      {Alle,  {2, 12, kFt1223,      "1651", 1, 2826, "ID_ENTG_DBFR_BEZFREIST_VOM",  "Der unter 6.4 angegebene Anspruch auf bezahlte Freistellung bestand vom (Abschnitt 1.5)",                                                  0, 5,  1, {}}},
      {Alle,  {2, 12, kFt1223,      "1652", 1, 2827, "ID_ENTG_DBFR_BEZFREIST_BIS",  "Der unter 6.4 angegebene Anspruch auf bezahlte Freistellung bestand bis (Abschnitt 1.5)",                                                  0, 5,  1, {}}},
      {Alle,  {2, 12, kFt1223,      "1404", 1, 2828, "ID_ENTG_DBFR_BEZFREIST_JAHR", "Anzahl der bezahlten Freistellungstage im Kalenderjahr der Freistellung (Abschnitt 1.6)",                                                  0, 2,  1, {}}},
      {Alle,  {2, 12, kFt1223,      "1316", 1, 2829, "ID_ENTG_DBFR_FREISTBRUTTO",   "Während der Freistellung ausgefallenes Bruttoarbeitsentgelt Abschnitt(1.7)",                                                               0, 1,  0, {}}},
      {Alle,  {2, 12, kFt1223,      "1317", 1, 2831, "ID_ENTG_DBFR_FREISTNETTO",    "Während der Freistellung ausgefallenes Nettoarbeitsentgelt Abschnitt(1.7)",                                                                0, 1,  0, {}}},
      {Alle,  {2, 12, kFt1223,      "0",    1, 2832, "ID_ENTG_DBFR_FREISTEZ",       "Wurden beitragspflichtige Einmalzahlungen in den letzten 12 Kalendermonaten vor Beginn der Freistellung gezahlt? (Abschnitt 1.8)",         0, 0,  1, {}}},
      {Ab900, {2, 12, kFt1202,      "1312", 1, 2822, "ID_ENTG_DBFR_ENDE_BV_ZUM",    "Beendigung des Beschäftigungsverhältnisses zum (Abschnitt 1.4)",                                                                           0, 5,  1, {}}},
      {Alle,  {2, 12, kFt1202,      "1384", 1, 2823, "ID_ENTG_DBFR_FREIST_VOM",     "Wegen Erkrankung/Verletzung des Kindes freigestellt vom (Abschnitt 1.1)",                                                                  0, 5,  0, {}}},
      {Alle,  {2, 12, kFt1202,      "1385", 1, 2824, "ID_ENTG_DBFR_FREIST_BIS",     "Wegen Erkrankung/Verletzung des Kindes freigestellt bis (Abschnitt 1.1)",                                                                  0, 5,  0, {}}},
      {Alle,  {2, 12, kFt1202,      "0",    1, 2825, "ID_ENTG_DBFR_VAE_ERSTTAG",    "Am ersten Tag der Erkrankung des Kindes wurde noch teilweise gearbeitet und für den gesamten Tag Arbeitsentgelt gezahlt? (Abschnitt 1.2)", 0, 0,  0, {}}},
      {Alle,  {2, 12, kFt1202,      "1396", 1, 3051, "ID_ENTG_DBFR_TAGE",           "Bereits gewährte Freistellung Anzahl Tage (Abschnitt 1.3)",                                                                                0, 2,  0, {}}},
      {Alle,  {2, 12, kFt1202,      "0",    1, 3090, "ID_ENTG_DBFR_KEINEFREIST",    "Anspruch auf bezahlte Freistellung ausgeschlossen durch (Abschnitt 1.4)",                                                                  0, 2,  0, {}}},
      {Alle,  {2, 12, kFt1202,      "0",    1, 4000, "ID_ENTG_DBFR_BEGRZFREIST",    "Freistellung begrenzt auf Anzahl Tage (Abschnitt 1.4)",                                                                                    0, 2,  1, {}}},
      {Alle,  {2, 12, kFt1202,      "1651", 1, 2826, "ID_ENTG_DBFR_BEZFREIST_VOM",  "Der unter 6.4 angegebene Anspruch auf bezahlte Freistellung bestand vom (Abschnitt 1.5)",                                                  0, 5,  1, {}}},
      {Alle,  {2, 12, kFt1202,      "1652", 1, 2827, "ID_ENTG_DBFR_BEZFREIST_BIS",  "Der unter 6.4 angegebene Anspruch auf bezahlte Freistellung bestand bis (Abschnitt 1.5)",                                                  0, 5,  1, {}}},
      {Alle,  {2, 12, kFt1202,      "1404", 1, 2828, "ID_ENTG_DBFR_BEZFREIST_JAHR", "Anzahl der bezahlten Freistellungstage im Kalenderjahr der Freistellung (Abschnitt 1.6)",                                                  0, 2,  1, {}}},
      {Alle,  {2, 12, kFt1202,      "4016", 1, 2829, "ID_ENTG_DBFR_FREISTBRUTTO",   "Während der Freistellung ausgefallenes Bruttoarbeitsentgelt Abschnitt(1.7)",                                                               0, 1,  0, {}}},
      {Alle,  {2, 12, kFt1202,      "4017", 1, 2831, "ID_ENTG_DBFR_FREISTNETTO",    "Während der Freistellung ausgefallenes Nettoarbeitsentgelt Abschnitt(1.7)",                                                                0, 1,  0, {}}},
      {Alle,  {2, 12, kFt1202,      "0",    1, 2832, "ID_ENTG_DBFR_FREISTEZ",       "Wurden beitragspflichtige Einmalzahlungen in den letzten 12 Kalendermonaten vor Beginn der Freistellung gezahlt? (Abschnitt 1.8)",         0, 0,  1, {}}},
  };
  // The 2822 rows are the only ones bound to a version, so a 1223 or 1202 certificate has 14 rows
  // from 900 and 13 before it. Ids are not ascending: 3051, 3090 and 4000 stand between 2825 and
  // 2826, which follows form sections 1.2, 1.3, 1.4 and 1.5 rather than the numbers. Rows 2825,
  // 3090, 4000 and 2832 have "0" as form field and no further form fields, so the table names no
  // form item for them; 2825 and 3090 are mandatory all the same, so their values have to be
  // supplied in another way.
  return kZeilen;
}

// DBUN (block 13): accident insurance, the rows of 1223, then 1121, then 1122;
// 1121 and 1122 register 4142 before 4141.
std::span<const Eintrag> DBUN() {
  // The 23 rows are five for 1223 and nine each for 1121 and 1122. The forms are kept apart
  // because page and form field differ even where the id is the same. The day of the insured
  // event, 4031, is form field 1451 on page 2 for 1223, but 1410 for the other two, on page 3 for
  // 1121 and page 2 for 1122. Form 1223 has no rows for the tax-free supplements 4080, 4110 and
  // 4140 or for the one-off payments 4141. Its only amount is 4142, the supplements lost during
  // the release.
  static const Eintrag kZeilen[] = {
      {Alle, {2, 13, kFt1223, "",     0, 4010, "ID_ENTG_DBUN_KENNUNG",      "Kennung",                                                                                           0, 12, 0, {}}},
      {Alle, {2, 13, kFt1223, "1421", 2, 4021, "ID_ENTG_DBUN_UNFALLAZ",     "Unfallaktenzeichen des jeweiligen Unfallversicherungsträgers (Abschnitt 2.1)",                      0, 0,  0, {}}},
      {Alle, {2, 13, kFt1223, "1451", 2, 4031, "ID_ENTG_DBUN_V_TAG",        "Tag des Versicherungsfalles (Abschnitt 2.1)",                                                       0, 5,  1, {}}},
      {Alle, {2, 13, kFt1223, "1420", 2, 4040, "ID_ENTG_DBUN_IKUV",         "Institutionskennzeichen (Abschnitt 2.1)",                                                           0, 0,  1, {}}},
      {Alle, {2, 13, kFt1223, "4001", 2, 4142, "ID_ENTG_DBUN_FREISTZUSCHL", "Ausgefallene Zuschläge während der Freistellung (Abschnitt 2.2)",                                   0, 1,  1, {}}},
      {Alle, {2, 13, kFt1121, "",     0, 4010, "ID_ENTG_DBUN_KENNUNG",      "Kennung",                                                                                           0, 12, 0, {}}},
      {Alle, {2, 13, kFt1121, "1421", 3, 4021, "ID_ENTG_DBUN_UNFALLAZ",     "Mitgliedsnummer (Abschnitt 6.1)",                                                                   0, 0,  0, {}}},
      {Alle, {2, 13, kFt1121, "1410", 3, 4031, "ID_ENTG_DBUN_V_TAG",        "Tag des Versicherungsfalles (Abschnitt 6.1)",                                                       0, 5,  1, {}}},
      {Alle, {2, 13, kFt1121, "1420", 3, 4040, "ID_ENTG_DBUN_IKUV",         "Institutionskennzeichen (Abschnitt 6.1)",                                                           0, 0,  1, {}}},
      {Alle, {2, 13, kFt1121, "1412", 3, 4080, "ID_ENTG_DBUN_ZUSCHL_1",     "Lohnsteuerfreier Zuschlag 1 (Abschnitt 6.3)",                                                       0, 1,  1, {}}},
      {Alle, {2, 13, kFt1121, "1414", 3, 4110, "ID_ENTG_DBUN_ZUSCHL_2",     "Lohnsteuerfreier Zuschlag 2 (Abschnitt 6.3)",                                                       0, 1,  1, {}}},
      {Alle, {2, 13, kFt1121, "1416", 3, 4140, "ID_ENTG_DBUN_ZUSCHL_3",     "Lohnsteuerfreier Zuschlag 3 (Abschnitt 6.3)",                                                       0, 1,  1, {}}},
      {Alle, {2, 13, kFt1121, "4001", 4, 4142, "ID_ENTG_DBUN_FREISTZUSCHL", "Ausgefallene Zuschläge während der Freistellung (Abschnitt 7.2)",                                   0, 1,  1, {}}},
      {Alle, {2, 13, kFt1121, "1003", 3, 4141, "ID_ENTG_DBUN_EZUV",         "Einmalzahl. der letzten 12 Kalendermonate vor Beginn AU/med. Leist./LT/Freistell. (Abschnitt 7.3)", 0, 1,  1, {}}},
      {Alle, {2, 13, kFt1122, "",     0, 4010, "ID_ENTG_DBUN_KENNUNG",      "Kennung",                                                                                           0, 12, 0, {}}},
      {Alle, {2, 13, kFt1122, "1421", 2, 4021, "ID_ENTG_DBUN_UNFALLAZ",     "Mitgliedsnummer (Abschnitt 6.1)",                                                                   0, 0,  0, {}}},
      {Alle, {2, 13, kFt1122, "1410", 2, 4031, "ID_ENTG_DBUN_V_TAG",        "Tag des Versicherungsfalles (Abschnitt 6.1)",                                                       0, 5,  1, {}}},
      {Alle, {2, 13, kFt1122, "1420", 2, 4040, "ID_ENTG_DBUN_IKUV",         "Institutionskennzeichen (Abschnitt 6.1)",                                                           0, 0,  1, {}}},
      {Alle, {2, 13, kFt1122, "1412", 2, 4080, "ID_ENTG_DBUN_ZUSCHL_1",     "Lohnsteuerfreie Zuschlag 1 (Abschnitt 6.3)",                                                        0, 1,  1, {}}},
      {Alle, {2, 13, kFt1122, "1414", 2, 4110, "ID_ENTG_DBUN_ZUSCHL_2",     "Lohnsteuerfreie Zuschlag 2 (Abschnitt 6.3)",                                                        0, 1,  1, {}}},
      {Alle, {2, 13, kFt1122, "1416", 2, 4140, "ID_ENTG_DBUN_ZUSCHL_3",     "Lohnsteuerfreier Zuschlag 3 (Abschnitt 6.3)",                                                       0, 1,  1, {}}},
      {Alle, {2, 13, kFt1122, "4001", 3, 4142, "ID_ENTG_DBUN_FREISTZUSCHL", "Ausgefallene Zuschläge während der Freistellung (Abschnitt 7.2)",                                   0, 1,  1, {}}},
      {Alle, {2, 13, kFt1122, "1003", 2, 4141, "ID_ENTG_DBUN_EZUV",         "Einmalzahl. der letzten 12 Kalendermonate vor Beginn AU/med. Leist./LT/Freistell. (Abschnitt 6.3)", 0, 1,  1, {}}},
  };
  // Forms 1121 and 1122 use the same form field for each id, for example 1412 for 4080 and 4001
  // for 4142; what separates them is the page, with 1122 one page earlier throughout, apart from
  // the identifier row on page 0. So 4142 is on page 4 for 1121 and page 3 for 1122, in both cases
  // one page after the other fields of its group. Only 4010 and 4021 are mandatory in each group.
  // The date, the institution number and all amounts may stay empty, so an accident without
  // supplements is still complete.
  return kZeilen;
}

// DBMU (block 14): maternity benefit 1303. The old table's 4220 is 4225 in the
// current one, and 4240 stands in the old table only.
std::span<const Eintrag> DBMU() {
  // Of these 42 rows 40 apply from 900 and 41 before it, as 4225 is marked Ab900 while 4220 and
  // 4240 are marked Vor900. 4225 and 4220 share description, value type and kind and differ in id
  // and id name; their version marks keep both from appearing in one certificate. Code that looks
  // for this date by id therefore has to know the version. Mandatory are only 4150, 4160, 4170,
  // 4260 and 4270. The monthly figures are all optional, so the table itself does not demand three
  // filled months.
  static const Eintrag kZeilen[] = {
      {Alle,   {2, 14, kFt1303, "",     0, 4150, "ID_ENTG_DBMU_KENNUNG",         "Kennung",                                                                      0, 12, 0, {}}},
      {Alle,   {2, 14, kFt1303, "1179", 1, 4160, "ID_ENTG_DBMU_SCHUTZFR_BEGINN", "Beginn der Schutzfrist",                                                       0, 5,  0, {}}},
      {Alle,   {2, 14, kFt1303, "1183", 1, 4170, "ID_ENTG_DBMU_BV_BEGINN",       "Beginn des Beschäftigungsverhältnisses (Abschnitt 1.1)",                       0, 5,  0, {}}},
      {Alle,   {2, 14, kFt1303, "1194", 1, 4180, "ID_ENTG_DBMU_LETZTTAG",        "Letzter Arbeitstag vor der Entbindung (Abschnitt 1.2)",                        0, 5,  1, {}}},
      {Alle,   {2, 14, kFt1303, "1191", 1, 4190, "ID_ENTG_DBMU_ENDE_BVAM",       "Beschver. vor Beginn d. Schutzf. beendet am (Abschnitt 1.3)",                  0, 5,  1, {}}},
      {Alle,   {2, 14, kFt1303, "1192", 1, 4200, "ID_ENTG_DBMU_ENDE_BVZUM",      "Beschver. vor Beginn d. Schutzf. beendet zum (Abschnitt 1.3)",                 0, 5,  1, {}}},
      {Alle,   {2, 14, kFt1303, "",     1, 4210, "ID_ENTG_DBMU_BV_GEKUEND",      "Grund der Beendigung des Beschäftigungsverhältnisses (Abschnitt 1.3)",         0, 2,  1, {1189, 1190, 1186, 1187, 1184, 1185}}},
      {Ab900,  {2, 14, kFt1303, "",     1, 4225, "ID_ENTG_DBMU_DATUM_AE_BIS",    "Teilweise parallele Weiterzahlung von Arbeitsentgelt bis zum (Abschnitt 1.4)", 0, 5,  1, {}}},
      {Vor900, {2, 14, kFt1303, "",     1, 4220, "ID_ENTG_DBMU_TEILW_AE",        "Teilweise parallele Weiterzahlung von Arbeitsentgelt bis zum (Abschnitt 1.4)", 0, 5,  1, {}}},
      {Alle,   {2, 14, kFt1303, "1202", 1, 4231, "ID_ENTG_DBMU_WAEHREEL_NETTO",  "netto (Abschnitt 1.4)",                                                        0, 1,  1, {}}},
      {Vor900, {2, 14, kFt1303, "",     1, 4240, "ID_ENTG_DBMU_ZAHL_ART",        "Zahlungsart (Abschnitt 1.4)",                                                  0, 2,  1, {1318, 1653, 1661}}},
      {Alle,   {2, 14, kFt1303, "",     1, 4250, "ID_ENTG_DBMU_FEHLZEIT",        "Warum nicht gearbeitet (Abschnitt 1.5)",                                       0, 2,  1, {}}},
      {Alle,   {2, 14, kFt1303, "1213", 1, 4260, "ID_ENTG_DBMU_AE_UEBER",        "Nettoarbeitsentgelt über 390 bzw. 403 EUR (Abschnitt 2.1)",                    0, 8,  0, {}}},
      {Alle,   {2, 14, kFt1303, "1500", 1, 4270, "ID_ENTG_DBMU_AE_FEST",         "Arbeitsentgelt wurde als festes Monatsgehalt gezahlt (Abschnitt 2.2)",         0, 8,  0, {}}},
      {Alle,   {2, 14, kFt1303, "1214", 1, 4280, "ID_ENTG_DBMU_BEGINN1",         "Nettoarbeitsentgelt Datum Beginn1 (Abschnitt 2.3.1)",                          0, 5,  1, {}}},
      {Alle,   {2, 14, kFt1303, "2014", 1, 4290, "ID_ENTG_DBMU_ENDE1",           "Nettoarbeitsentgelt Datum Ende1 (Abschnitt 2.3.1)",                            0, 5,  1, {}}},
      {Alle,   {2, 14, kFt1303, "1215", 1, 4300, "ID_ENTG_DBMU_BEZAZ1",          "Bezahlte Arbeitstunden Monat1 (Abschnitt 2.3.1)",                              0, 1,  1, {}}},
      {Alle,   {2, 14, kFt1303, "1216", 1, 4310, "ID_ENTG_DBMU_MASTD1",          "Bezahle Mehrarbeitstunden Monat1 (Abschnitt 2.3.1)",                           0, 1,  1, {}}},
      {Alle,   {2, 14, kFt1303, "1217", 1, 4320, "ID_ENTG_DBMU_AZUNENTSCH1",     "Unbezahlte Arbeitsstunden unentschuldigt Monat1 (Abschnitt 2.3.1)",            0, 1,  1, {}}},
      {Alle,   {2, 14, kFt1303, "1218", 1, 4330, "ID_ENTG_DBMU_AZENTSCH1",       "Unbezahlte Arbeitsstunden entschuldigt Monat1 (Abschnitt 2.3.1)",              0, 1,  1, {}}},
      {Alle,   {2, 14, kFt1303, "1006", 1, 4321, "ID_ENTG_DBMU_AZUNENTTAGE1",    "Unbezahlte Arbeitstage unentschuldigt Monat1 (Abschnitt 2.3.1)",               0, 2,  1, {}}},
      {Alle,   {2, 14, kFt1303, "1007", 1, 4331, "ID_ENTG_DBMU_AZENTSCHTAGE1",   "Unbezahlte Arbeitstage entschuldigt Monat1 (Abschnitt 2.3.1)",                 0, 2,  1, {}}},
      {Alle,   {2, 14, kFt1303, "1219", 1, 4340, "ID_ENTG_DBMU_NETTO1",          "Nettoarbeitsentgelt Monat1 (Abschnitt 2.3.1)",                                 0, 1,  1, {}}},
      {Alle,   {2, 14, kFt1303, "1220", 1, 4350, "ID_ENTG_DBMU_BEGINN2",         "Nettoarbeitsentgelt Datum Beginn2 (Abschnitt 2.3.1)",                          0, 5,  1, {}}},
      {Alle,   {2, 14, kFt1303, "2015", 1, 4360, "ID_ENTG_DBMU_ENDE2",           "Nettoarbeitsentgelt Datum Ende2 (Abschnitt 2.3.1)",                            0, 5,  1, {}}},
      {Alle,   {2, 14, kFt1303, "1221", 1, 4370, "ID_ENTG_DBMU_BEZAZ2",          "Bezahlte Arbeitstunden Monat2 (Abschnitt 2.3.1)",                              0, 1,  1, {}}},
      {Alle,   {2, 14, kFt1303, "1222", 1, 4390, "ID_ENTG_DBMU_MASTD2",          "Bezahle Mehrarbeitstunden Monat2 (Abschnitt 2.3.1)",                           0, 1,  1, {}}},
      {Alle,   {2, 14, kFt1303, "1223", 1, 4400, "ID_ENTG_DBMU_AZUNENTSCH2",     "Unbezahlte Arbeitsstunden unentschuldigt Monat2 (Abschnitt 2.3.1)",            0, 1,  1, {}}},
      {Alle,   {2, 14, kFt1303, "1224", 1, 4410, "ID_ENTG_DBMU_AZENTSCH2",       "Unbezahlte Arbeitsstunden entschuldigt Monat2 (Abschnitt 2.3.1)",              0, 1,  1, {}}},
      {Alle,   {2, 14, kFt1303, "1008", 1, 4401, "ID_ENTG_DBMU_AZUNENTTAGE2",    "Unbezahlte Arbeitstage unentschuldigt Monat2 (Abschnitt 2.3.1)",               0, 2,  1, {}}},
      {Alle,   {2, 14, kFt1303, "1009", 1, 4411, "ID_ENTG_DBMU_AZENTSCHTAGE2",   "Unbezahlte Arbeitstage entschuldigt Monat2 (Abschnitt 2.3.1)",                 0, 2,  1, {}}},
      {Alle,   {2, 14, kFt1303, "1225", 1, 4420, "ID_ENTG_DBMU_NETTO2",          "Nettoarbeitsentgelt Monat2 (Abschnitt 2.3.1)",                                 0, 1,  1, {}}},
      {Alle,   {2, 14, kFt1303, "1226", 1, 4430, "ID_ENTG_DBMU_BEGINN3",         "Nettoarbeitsentgelt Datum Beginn3 (Abschnitt 2.3.1)",                          0, 5,  1, {}}},
      {Alle,   {2, 14, kFt1303, "2016", 1, 4440, "ID_ENTG_DBMU_ENDE3",           "Nettoarbeitsentgelt Datum Ende1 (Abschnitt 2.3.1)",                            0, 5,  1, {}}},
      {Alle,   {2, 14, kFt1303, "1227", 1, 4450, "ID_ENTG_DBMU_BEZAZ3",          "Bezahlte Arbeitstunden Monat3 2.3.1)",                                         0, 1,  1, {}}},
      {Alle,   {2, 14, kFt1303, "1228", 1, 4460, "ID_ENTG_DBMU_MASTD3",          "Bezahle Mehrarbeitstunden Monat3 (Abschnitt 2.3.1)",                           0, 1,  1, {}}},
      {Alle,   {2, 14, kFt1303, "1229", 1, 4470, "ID_ENTG_DBMU_AZUNENTSCH3",     "Unbezahlte Arbeitsstunden unentschuldigt Monat3 (Abschnitt 2.3.1)",            0, 1,  1, {}}},
      {Alle,   {2, 14, kFt1303, "1230", 1, 4480, "ID_ENTG_DBMU_AZENTSCH3",       "Unbezahlte Arbeitsstunden entschuldigt Monat3 (Abschnitt 2.3.1)",              0, 1,  1, {}}},
      {Alle,   {2, 14, kFt1303, "1010", 1, 4471, "ID_ENTG_DBMU_AZUNENTTAGE3",    "Unbezahlte Arbeitstage unentschuldigt Monat3 (Abschnitt 2.3.1)",               0, 2,  1, {}}},
      {Alle,   {2, 14, kFt1303, "1011", 1, 4481, "ID_ENTG_DBMU_AZENTSCHTAGE3",   "Unbezahlte Arbeitstage entschuldigt Monat3 (Abschnitt 2.3.1)",                 0, 2,  1, {}}},
      {Alle,   {2, 14, kFt1303, "1231", 1, 4490, "ID_ENTG_DBMU_NETTO3",          "Nettoarbeitsentgelt Monat3 (Abschnitt 2.3.1)",                                 0, 1,  1, {}}},
      {Alle,   {2, 14, kFt1303, "1237", 1, 4500, "ID_ENTG_DBMU_AZ_WOECH",        "Regelmäßige wöchentliche Arbeitszeit (Abschnitt 2.3.2)",                       0, 1,  1, {}}},
  };
  // The three months repeat nine rows each, but their form fields do not move by one common step.
  // Begin, hours and net pay move by 6 (begin 1214, 1220, 1226), the end date by 1 (2014, 2015,
  // 2016) and the unpaid days by 2 (1006, 1008, 1010). The ids are uneven as well: begin goes
  // 4280, 4350, 4430. Take the numbers from the rows instead of computing them from the month.
  // 4210 draws on six further form fields and its list is not ascending, so leave the order alone
  // unless the reader of the list is known to ignore it.
  return kZeilen;
}

// DBLT (block 19): participation benefits, mostly one group for 1611, 1612 and
// 1431 on page 3 and one for 1122 on page 4.
std::span<const Eintrag> DBLT() {
  // The 57 rows cover 27 ids, 6480 to 6740 in steps of ten. Each of the four form types meets each
  // id exactly once per version, and in ascending order, although the table as a whole jumps back
  // and forth between the groups. For 1122, for instance, 6510 is followed by its own 6520 further
  // down, past the rows of the other forms. When splitting or merging rows keep that property:
  // widening a form type constant without removing the narrower row would give one form the same
  // field twice, and dropping a row could leave a form without it.
  static const Eintrag kZeilen[] = {
      {Alle,   {2, 19, kFt1611_1612_1122_1431, "",          0, 6480, "ID_ENTG_DBLT_KENNUNG",                    "Kennung",                                                                              0, 12, 0, {}}},
      {Alle,   {2, 19, kFt1611_1612_1431,      "1799",      3, 6490, "ID_ENTG_DBLT_BV_SEIT",                    "Beginn Beschäftigungsverhältnis (Abschnitt 7 oder 6)",                                 0, 5,  1, {}}},
      {Alle,   {2, 19, kFt1122,                "1799",      3, 6490, "ID_ENTG_DBLT_BV_SEIT",                    "Beginn Beschäftigungsverhältnis (Abschnitt 8)",                                        0, 5,  1, {}}},
      {Alle,   {2, 19, kFt1611_1612_1122_1431, "1801",      3, 6500, "ID_ENTG_DBLT_BV_BIS",                     "Beschäftigt bis (Abschnitt 7 oder 6)",                                                 0, 5,  1, {}}},
      {Alle,   {2, 19, kFt1611_1612_1431,      "1803",      3, 6510, "ID_ENTG_DBLT_BV_ALS",                     "Beschäftigt als (Abschnitt 7 oder 6)",                                                 0, 0,  0, {}}},
      {Alle,   {2, 19, kFt1122,                "1803",      3, 6510, "ID_ENTG_DBLT_BV_ALS",                     "Beschäftigt als (Abschnitt 8)",                                                        0, 0,  1, {}}},
      {Alle,   {2, 19, kFt1611_1612_1431,      "1804;1805", 3, 6520, "ID_ENTG_DBLT_AUSBVERH",                   "Handelt es sich um ein Ausbildungsverhältnis (Abschnitt 7 oder 6)",                    0, 8,  0, {}}},
      {Alle,   {2, 19, kFt1611,                "0",         3, 6530, "ID_ENTG_DBLT_VORER",                      "Aufgrund Vorerkrankungen weniger als 6 Wochen EFZ (Abschnitt 7 oder 6)",               0, 0,  1, {}}},
      {Alle,   {2, 19, kFt1612_1431,           "0",         3, 6530, "ID_ENTG_DBLT_VORER",                      "Aufgrund Vorerkrankungen weniger als 6 Wochen EFZ (Abschnitt 7 oder 6)",               0, 0,  1, {}}},
      {Alle,   {2, 19, kFt1611_1612_1431,      "1808",      3, 6540, "ID_ENTG_DBLT_VORER_BEGINN1",              "Anrechenbare Vorerkrankungszeiten Beginn 1 (Abschnitt 7 oder 6)",                      0, 5,  1, {}}},
      {Alle,   {2, 19, kFt1611_1612_1431,      "1809",      3, 6550, "ID_ENTG_DBLT_VORER_ENDE1",                "Anrechenbare Vorerkrankungszeiten Ende 1 (Abschnitt 7 oder 6)",                        0, 5,  1, {}}},
      {Alle,   {2, 19, kFt1611_1612_1431,      "1810",      3, 6560, "ID_ENTG_DBLT_VORER_BEGINN2",              "Anrechenbare Vorerkrankungszeiten Beginn 2 (Abschnitt 7 oder 6)",                      0, 5,  1, {}}},
      {Alle,   {2, 19, kFt1611_1612_1431,      "1811",      3, 6570, "ID_ENTG_DBLT_VORER_ENDE2",                "Anrechenbare Vorerkrankungszeiten Ende 2 (Abschnitt 7 oder 6)",                        0, 5,  1, {}}},
      {Alle,   {2, 19, kFt1611_1612_1431,      "1812",      3, 6580, "ID_ENTG_DBLT_AE_BMZR_MONAT",              "Monatl. Arbeitsentgelt Vollzeit (Abschnitt 7 oder 6)",                                 0, 1,  1, {}}},
      {Alle,   {2, 19, kFt1611_1612_1431,      "1813",      3, 6590, "ID_ENTG_DBLT_AE_BMZR_STUEND",             "Stündl. Arbeitsentgelt Vollzeit (Abschnitt 7 oder 6)",                                 0, 1,  1, {}}},
      {Alle,   {2, 19, kFt1611_1612_1431,      "1814",      3, 6600, "ID_ENTG_DBLT_WOECH_AZ_TARIF",             "Tarifvertragl. wöchentl. Arbeitszeit (Abschnitt 7 oder 6)",                            0, 1,  1, {}}},
      {Alle,   {2, 19, kFt1611_1612_1431,      "1815",      3, 6610, "ID_ENTG_DBLT_TARIFVERTRAG_VOM",           "Derzeit gültiger Tarifvertrag vom (Abschnitt 7 oder 6)",                               0, 5,  1, {}}},
      {Alle,   {2, 19, kFt1611_1612_1431,      "1816",      3, 6620, "ID_ENTG_DBLT_ANGABE_TARIFGEMEINSCHAFT",   "Maßgebende(r) Tarifgemeinschaft/-vertrag (Abschnitt 7 oder 6)",                        0, 0,  1, {}}},
      {Alle,   {2, 19, kFt1122,                "1804;1805", 4, 6520, "ID_ENTG_DBLT_AUSBVERH",                   "Handelt es sich um ein Ausbildungsverhältnis (Abschnitt 7 oder 6)",                    0, 8,  0, {}}},
      {Alle,   {2, 19, kFt1122,                "0",         4, 6530, "ID_ENTG_DBLT_VORER",                      "Aufgrund Vorerkrankungen weniger als 6 Wochen EFZ (Abschnitt 7 oder 6)",               0, 0,  1, {}}},
      {Alle,   {2, 19, kFt1122,                "1808",      4, 6540, "ID_ENTG_DBLT_VORER_BEGINN1",              "Anrechenbare Vorerkrankungszeiten Beginn 1 (Abschnitt 7 oder 6)",                      0, 5,  1, {}}},
      {Alle,   {2, 19, kFt1122,                "1809",      4, 6550, "ID_ENTG_DBLT_VORER_ENDE1",                "Anrechenbare Vorerkrankungszeiten Ende 1 (Abschnitt 7 oder 6)",                        0, 5,  1, {}}},
      {Alle,   {2, 19, kFt1122,                "1810",      4, 6560, "ID_ENTG_DBLT_VORER_BEGINN2",              "Anrechenbare Vorerkrankungszeiten Beginn 2 (Abschnitt 7 oder 6)",                      0, 5,  1, {}}},
      {Alle,   {2, 19, kFt1122,                "1811",      4, 6570, "ID_ENTG_DBLT_VORER_ENDE2",                "Anrechenbare Vorerkrankungszeiten Ende 2 (Abschnitt 7 oder 6)",                        0, 5,  1, {}}},
      {Alle,   {2, 19, kFt1122,                "1812",      4, 6580, "ID_ENTG_DBLT_AE_BMZR_MONAT",              "Monatl. Arbeitsentgelt Vollzeit (Abschnitt 7 oder 6)",                                 0, 1,  1, {}}},
      {Alle,   {2, 19, kFt1122,                "1813",      4, 6590, "ID_ENTG_DBLT_AE_BMZR_STUEND",             "Stündl. Arbeitsentgelt Vollzeit (Abschnitt 7 oder 6)",                                 0, 1,  1, {}}},
      {Alle,   {2, 19, kFt1122,                "1814",      4, 6600, "ID_ENTG_DBLT_WOECH_AZ_TARIF",             "Tarifvertragl. wöchentl. Arbeitszeit (Abschnitt 7 oder 6)",                            0, 1,  1, {}}},
      {Alle,   {2, 19, kFt1122,                "1815",      4, 6610, "ID_ENTG_DBLT_TARIFVERTRAG_VOM",           "Derzeit gültiger Tarifvertrag vom (Abschnitt 7 oder 6)",                               0, 5,  1, {}}},
      {Alle,   {2, 19, kFt1122,                "1816",      4, 6620, "ID_ENTG_DBLT_ANGABE_TARIFGEMEINSCHAFT",   "Maßgebende(r) Tarifgemeinschaft/-vertrag (Abschnitt 7 oder 6)",                        0, 0,  1, {}}},
      {Alle,   {2, 19, kFt1431_1612,           "0",         3, 6630, "ID_ENTG_DBLT_MM_TARIFVERTRAG",            "Tarif West/Ost/ortsüblich/keine Angabe möglich (Abschnitt 6)",                         0, 2,  0, {}}},
      {Alle,   {2, 19, kFt1611,                "0",         3, 6630, "ID_ENTG_DBLT_MM_TARIFVERTRAG",            "Tarif West/Ost/ortsüblich/keine Angabe möglich (Abschnitt 6)",                         0, 2,  1, {}}},
      {Alle,   {2, 19, kFt1122,                "0",         4, 6630, "ID_ENTG_DBLT_MM_TARIFVERTRAG",            "Tarif West/Ost/ortsüblich/keine Angabe möglich (Abschnitt 7)",                         0, 2,  0, {}}},
      {Alle,   {2, 19, kFt1611_1612_1431,      "1821",      3, 6640, "ID_ENTG_DBLT_VERGUETGRUPPE",              "Angabe der Vergütungs-/Lohngruppe (Abschnitt 7 oder 6)",                               0, 0,  1, {}}},
      {Alle,   {2, 19, kFt1611_1612_1431,      "1822",      3, 6650, "ID_ENTG_DBLT_VWL_MONATLICH",              "Tarifvertr. monatl. vermögenswirksame Leist. AG (Abschnitt 7 oder 6)",                 0, 1,  1, {}}},
      {Alle,   {2, 19, kFt1611_1612_1431,      "1823",      3, 6660, "ID_ENTG_DBLT_EZ_TARIF",                   "Tarifvertr. jährl. Einmalzahlung (Abschnitt 7 oder 6)",                                0, 1,  1, {}}},
      {Alle,   {2, 19, kFt1611_1612_1431,      "1824",      3, 6670, "ID_ENTG_DBLT_VWL",                        "Während LT weitergezahlte vermögenswirksame Leistungen (Abschnitt 7 oder 6)",          0, 1,  1, {}}},
      {Alle,   {2, 19, kFt1611_1612_1431,      "1825",      3, 6680, "ID_ENTG_DBLT_BRUTTO_SB",                  "Während LT weitergezahlte Sachbezüge/Teilarbeitsentgelte Brutto (Abschnitt 7 oder 6)", 0, 1,  1, {}}},
      {Alle,   {2, 19, kFt1611_1612_1431,      "1826",      3, 6690, "ID_ENTG_DBLT_NETTO_SB",                   "Während LT weitergezahlte Sachbezüge/Teilarbeitsentgelte Netto (Abschnitt 7 oder 6)",  0, 1,  1, {}}},
      {Alle,   {2, 19, kFt1611_1612,           "0",         3, 6700, "ID_ENTG_DBLT_MM_VERZICHT_BEITRAGSFREI",   "Verzicht auf Beitragsfreiheit bei geringfügiger Beschäftigung (Abschnitt 7 oder 6)",   0, 0,  0, {}}},
      {Alle,   {2, 19, kFt1431,                "0",         3, 6700, "ID_ENTG_DBLT_MM_VERZICHT_BEITRAGSFREI",   "Verzicht auf Beitragsfreiheit bei geringfügiger Beschäftigung (Abschnitt 7 oder 6)",   0, 0,  1, {}}},
      {Ab900,  {2, 19, kFt1611_1612_1431,      "0",         3, 6710, "ID_ENTG_DBLT_AE_GLEITZONE",               "Arbeitsentgelt in der Gleitzone (Abschnitt 7 oder 6)",                                 0, 0,  1, {}}},
      {Vor900, {2, 19, kFt1611_1612_1431,      "0",         3, 6710, "ID_ENTG_DBLT_AE_GLEITZONE",               "Arbeitsentgelt in der Gleitzone (Abschnitt 7 oder 6)",                                 0, 0,  0, {}}},
      {Alle,   {2, 19, kFt1611_1612_1431,      "0",         3, 6720, "ID_ENTG_DBLT_MM_VERZICHT_BEITRGLEITZONE", "Verzicht auf Beitragsminderung RV bei Gleitzone (Abschnitt 7 oder 6)",                 0, 0,  1, {}}},
      {Alle,   {2, 19, kFt1122,                "1821",      4, 6640, "ID_ENTG_DBLT_VERGUETGRUPPE",              "Angabe der Vergütungs-/Lohngruppe (Abschnitt 7 oder 6)",                               0, 0,  1, {}}},
      {Alle,   {2, 19, kFt1122,                "1822",      4, 6650, "ID_ENTG_DBLT_VWL_MONATLICH",              "Tarifvertr. monatl. vermögenswirksame Leist. AG (Abschnitt 7 oder 6)",                 0, 1,  1, {}}},
      {Alle,   {2, 19, kFt1122,                "1823",      4, 6660, "ID_ENTG_DBLT_EZ_TARIF",                   "Tarifvertr. jährl. Einmalzahlung (Abschnitt 7 oder 6)",                                0, 1,  1, {}}},
      {Alle,   {2, 19, kFt1122,                "1824",      4, 6670, "ID_ENTG_DBLT_VWL",                        "Während LT weitergezahlte vermögenswirksame Leistungen (Abschnitt 7 oder 6)",          0, 1,  1, {}}},
      {Alle,   {2, 19, kFt1122,                "1825",      4, 6680, "ID_ENTG_DBLT_BRUTTO_SB",                  "Während LT weitergezahlte Sachbezüge/Teilarbeitsentgelte Brutto (Abschnitt 7 oder 6)", 0, 1,  1, {}}},
      {Alle,   {2, 19, kFt1122,                "1826",      4, 6690, "ID_ENTG_DBLT_NETTO_SB",                   "Während LT weitergezahlte Sachbezüge/Teilarbeitsentgelte Netto (Abschnitt 7 oder 6)",  0, 1,  1, {}}},
      {Alle,   {2, 19, kFt1122,                "0",         4, 6700, "ID_ENTG_DBLT_MM_VERZICHT_BEITRAGSFREI",   "Verzicht auf Beitragsfreiheit bei geringfügiger Beschäftigung (Abschnitt 7 oder 6)",   0, 0,  1, {}}},
      {Alle,   {2, 19, kFt1122,                "0",         4, 6710, "ID_ENTG_DBLT_AE_GLEITZONE",               "Arbeitsentgelt in der Gleitzone (Abschnitt 7 oder 6)",                                 0, 0,  1, {}}},
      {Alle,   {2, 19, kFt1122,                "0",         4, 6720, "ID_ENTG_DBLT_MM_VERZICHT_BEITRGLEITZONE", "Verzicht auf Beitragsminderung RV bei Gleitzone (Abschnitt 7 oder 6)",                 0, 0,  1, {}}},
      {Alle,   {2, 19, kFt1611_1612_1431,      "0",         3, 6730, "ID_ENTG_DBLT_RECHTSKREIS",                "Rechtskreis der Betriebsstätte (Abschnitt 6)",                                         0, 0,  0, {1833, 1834}}},
      {Alle,   {2, 19, kFt1122,                "0",         3, 6730, "ID_ENTG_DBLT_RECHTSKREIS",                "Rechtskreis der Betriebsstätte (Abschnitt 7)",                                         0, 0,  1, {1833, 1834}}},
      {Ab900,  {2, 19, kFt1431,                "0",         3, 6740, "ID_ENTG_DBLT_AE_TARIFBEST",               "Entspricht das Arbeitsentgelt mind. den tarifl. Bestimmungen (Abschnitt 8)",           0, 0,  1, {}}},
      {Vor900, {2, 19, kFt1431,                "0",         3, 6740, "ID_ENTG_DBLT_AE_TARIFBEST",               "Entspricht das Arbeitsentgelt mind. den tarifl. Bestimmungen (Abschnitt 8)",           0, 0,  0, {}}},
      {Alle,   {2, 19, kFt1611_1612_1122,      "0",         3, 6740, "ID_ENTG_DBLT_AE_TARIFBEST",               "Entspricht das Arbeitsentgelt mind. den tarifl. Bestimmungen (Abschnitt 8)",           0, 0,  1, {}}},
  };
  // Many splits exist only because the kind differs. 6630 is mandatory for 1431, 1612 and 1122 but
  // optional for 1611; 6700 is mandatory for 1611 and 1612 but optional for 1431 and 1122. 6710
  // for 1611, 1612 and 1431, and 6740 for 1431, were mandatory before 900 and are optional from
  // 900 on. Not all 1122 rows are on page 4: 6490 to 6510, 6730 and 6740 stay on page 3. A row can
  // name several form items in two ways, joined by a semicolon as in 6520, or in the closing list
  // as in 6730.
  return kZeilen;
}

// DBTK (block 33): transfer short-time allowance. The old table registers it
// for 1101, 1104 and 1121, the current one for 1101, 1303 and 1121 and from 901
// for 1611 and 1612. "????" reads as no form item, so the old 6921 is computed.
std::span<const Eintrag> DBTK() {
  // The same seven ids, 6870 to 6921, appear three times, 21 rows in all. Between the groups only
  // the version mark, the form types and the form field of 6921 change, so an edit to a
  // description, value type or kind belongs in all three. 6880, 6890 and 6900 have "0" as form
  // field and name their item in the closing list instead (1664, 1665, 1666), while 6910 and 6920
  // name 1667 and 1668 directly. The identifier and the first three amounts are mandatory; the pay
  // actually earned and the top-up are optional.
  static const Eintrag kZeilen[] = {
      {Ab900,  {2, 33, kFt1101_1303_1121, "0",    0, 6870, "ID_ENTG_DBTK_KENNUNG",            "Kennung",                                            0, 12, 0, {}}},
      {Ab900,  {2, 33, kFt1101_1303_1121, "0",    3, 6880, "ID_ENTG_DBTK_BRUTTO_SOLL",        "Brutto für Berechnung Transfer-Kug",                 0, 1,  0, {1664}}},
      {Ab900,  {2, 33, kFt1101_1303_1121, "0",    3, 6890, "ID_ENTG_DBTK_NETTO_SOLL",         "Um fiktive gesetzl. Abzüge reduziertes Brutto-Soll", 0, 1,  0, {1665}}},
      {Ab900,  {2, 33, kFt1101_1303_1121, "0",    3, 6900, "ID_ENTG_DBTK_TRANSFER_KUG",       "Tatsächl. zugeflossenes Transfer-Kug",               0, 1,  0, {1666}}},
      {Ab900,  {2, 33, kFt1101_1303_1121, "1667", 3, 6910, "ID_ENTG_DBTK_BRUTTO_IST",         "Tatsächl. erzieltes Brutto-Arbeitsentgelt",          0, 1,  1, {}}},
      {Ab900,  {2, 33, kFt1101_1303_1121, "1668", 3, 6920, "ID_ENTG_DBTK_NETTO_IST",          "Tatsächl. erzieltes Netto-Arbeitsentgelt",           0, 1,  1, {}}},
      {Ab900,  {2, 33, kFt1101_1303_1121, "1669", 3, 6921, "ID_ENTG_DBTK_AUFSTOCKUNGSBETRAG", "Aufstockungsbetrag",                                 0, 1,  1, {}}},
      {Ab901,  {2, 33, kFt1611_1612,      "0",    0, 6870, "ID_ENTG_DBTK_KENNUNG",            "Kennung",                                            0, 12, 0, {}}},
      {Ab901,  {2, 33, kFt1611_1612,      "0",    3, 6880, "ID_ENTG_DBTK_BRUTTO_SOLL",        "Brutto für Berechnung Transfer-Kug",                 0, 1,  0, {1664}}},
      {Ab901,  {2, 33, kFt1611_1612,      "0",    3, 6890, "ID_ENTG_DBTK_NETTO_SOLL",         "Um fiktive gesetzl. Abzüge reduziertes Brutto-Soll", 0, 1,  0, {1665}}},
      {Ab901,  {2, 33, kFt1611_1612,      "0",    3, 6900, "ID_ENTG_DBTK_TRANSFER_KUG",       "Tatsächl. zugeflossenes Transfer-Kug",               0, 1,  0, {1666}}},
      {Ab901,  {2, 33, kFt1611_1612,      "1667", 3, 6910, "ID_ENTG_DBTK_BRUTTO_IST",         "Tatsächl. erzieltes Brutto-Arbeitsentgelt",          0, 1,  1, {}}},
      {Ab901,  {2, 33, kFt1611_1612,      "1668", 3, 6920, "ID_ENTG_DBTK_NETTO_IST",          "Tatsächl. erzieltes Netto-Arbeitsentgelt",           0, 1,  1, {}}},
      {Ab901,  {2, 33, kFt1611_1612,      "1669", 3, 6921, "ID_ENTG_DBTK_AUFSTOCKUNGSBETRAG", "Aufstockungsbetrag",                                 0, 1,  1, {}}},
      {Vor900, {2, 33, kFt1101_1104_1121, "0",    0, 6870, "ID_ENTG_DBTK_KENNUNG",            "Kennung",                                            0, 12, 0, {}}},
      {Vor900, {2, 33, kFt1101_1104_1121, "0",    3, 6880, "ID_ENTG_DBTK_BRUTTO_SOLL",        "Brutto für Berechnung Transfer-Kug",                 0, 1,  0, {1664}}},
      {Vor900, {2, 33, kFt1101_1104_1121, "0",    3, 6890, "ID_ENTG_DBTK_NETTO_SOLL",         "Um fiktive gesetzl. Abzüge reduziertes Brutto-Soll", 0, 1,  0, {1665}}},
      {Vor900, {2, 33, kFt1101_1104_1121, "0",    3, 6900, "ID_ENTG_DBTK_TRANSFER_KUG",       "Tatsächl. zugeflossenes Transfer-Kug",               0, 1,  0, {1666}}},
      {Vor900, {2, 33, kFt1101_1104_1121, "1667", 3, 6910, "ID_ENTG_DBTK_BRUTTO_IST",         "Tatsächl. erzieltes Brutto-Arbeitsentgelt",          0, 1,  1, {}}},
      {Vor900, {2, 33, kFt1101_1104_1121, "1668", 3, 6920, "ID_ENTG_DBTK_NETTO_IST",          "Tatsächl. erzieltes Netto-Arbeitsentgelt",           0, 1,  1, {}}},
      {Vor900, {2, 33, kFt1101_1104_1121, "????", 3, 6921, "ID_ENTG_DBTK_AUFSTOCKUNGSBETRAG", "Aufstockungsbetrag",                                 0, 1,  1, {}}},
  };
  // No form type gets an id twice. From 901 on, the Ab900 and Ab901 groups both apply, but their
  // form types do not overlap, and the Vor900 group has ended by then. A 1611 certificate of
  // version 900 finds no row here and so has no DBTK fields; from 901 it has seven. Form 1104 has
  // rows only before 900 and 1303 only from 900, while 1101 and 1121 have seven rows in either
  // range. Adding 1611 to the Ab900 group without taking it out of the Ab901 group would double
  // its fields from 901.
  return kZeilen;
}

}  // namespace entgeltkatalog
