// Income-certificate field catalogue: the benefit blocks DBAL, DBAE, DBZA
// and DBAW, with the maternity certificate's own DBAE, DBZA and DBAW.
// Columns: versions, {melde type, block, form types, form fields, page, field id, id name,
// description, ninth value, value type, kind (0 mandatory, 1 optional), further form fields}.

#include "entgeltform/entgeltkatalog_intern.h"

namespace entgeltkatalog {

using enum Gueltig;

// DBAL (block 6), income certificates: one group for 1101, 1104 and 1121, one
// for 1611, 1612, 1122 and 1431. The old table also carries 2060, 2080 and
// 2090 and reads 2071 from a form item.
std::span<const Eintrag> DBAL() {
  // Rows are filled by position, and several neighbouring columns are plain integers, so two
  // swapped values may still compile and silently change the meaning. The first 2050 row reads:
  // Alle, melde type 2, block 6, the 1101 group, form field 1295, page 1, field id 2050, then
  // after the two texts ninth value 0, value type 5 and kind 0, thus mandatory. The braces at the
  // end stay empty there, while 2120 lists six form fields in them, 1337 to 1339 before 1333 to
  // 1335. An entry such as "1501;1502" packs two form fields into one string, so it is not a
  // single number.
  static const Eintrag kZeilen[] = {
      {Alle,   {2, 6, kFt1101_1104_1121,      "0",         0, 2040, "ID_ENTG_DBAL_KENNUNG",           "Kennung",                                                                                                0, 12, 0, {}}},
      {Alle,   {2, 6, kFt1101_1104_1121,      "1295",      1, 2050, "ID_ENTG_DBAL_DATUM_AB",          "Arbeitsunfähigkeit ab",                                                                                  0, 5,  0, {}}},
      {Vor900, {2, 6, kFt1101_1104_1121,      "1309",      1, 2060, "ID_ENTG_DBAL_DATUM_LETZTAG",     "Letzter Arb. Tag vor AU (Abschnitt 1.1)",                                                                0, 5,  0, {}}},
      {Alle,   {2, 6, kFt1101_1104_1121,      "0",         1, 2061, "ID_ENTG_DBAL_AE_ERSTTAG",        "Am ersten Tag der Arbeitsunfähigkeit/Freistellung/med. Leist./LT wurde noch gearbeitet (Abschnitt 1.1)", 0, 0,  0, {}}},
      {Ab900,  {2, 6, kFt1101_1104_1121,      "0",         1, 2071, "ID_ENTG_DBAL_DATUM_EGZBIS",      "Weiterzahlung Arbeitsentgelt bis (Abschnitt 1.1)",                                                       0, 5,  0, {}}},
      {Vor900, {2, 6, kFt1101_1104_1121,      "1320",      1, 2071, "ID_ENTG_DBAL_DATUM_EGZBIS",      "Weiterzahlung Arbeitsentgelt bis (Abschnitt 1.1)",                                                       0, 5,  0, {}}},
      {Vor900, {2, 6, kFt1101_1104_1121,      "1501;1502", 1, 2080, "ID_ENTG_DBAL_AE_VERGLEICHNETTO", "Teilweise weiterzahlung Arbeitsentgelt (Abschnitt 1.2)",                                                 0, 0,  0, {}}},
      {Vor900, {2, 6, kFt1101_1104_1121,      "0",         1, 2090, "ID_ENTG_DBAL_DATUM_AEBIS",       "Arbeitsentgelt wird gezahlt bis zum (Abschnitt 1.2)",                                                    0, 0,  1, {}}},
      {Alle,   {2, 6, kFt1101_1104_1121,      "1346",      1, 2092, "ID_ENTG_DBAL_ENDE_BV_AM",        "Beendigung des Beschäftigungsverhältnis am (Abschnitt 1.3)",                                             0, 5,  1, {}}},
      {Alle,   {2, 6, kFt1101_1104_1121,      "1347",      1, 2094, "ID_ENTG_DBAL_ENDE_BV_ZUM",       "Beendigung des Beschäftigungsverhältnis zum (Abschnitt 1.3)",                                            0, 5,  1, {}}},
      {Alle,   {2, 6, kFt1101_1104_1121,      "0",         1, 2120, "ID_ENTG_DBAL_GRUNDBEEND",        "Grund der Aufhebung (Abschnitt 1.3): ",                                                                  0, 0,  1, {1337, 1338, 1339, 1333, 1334, 1335}}},
      {Alle,   {2, 6, kFt1101_1104_1121,      "1600;1651", 1, 2130, "ID_ENTG_DBAL_PFLZUSCHLAG",       "Pflegeversicherung für Kinderlose (Abschnitt 1.4)",                                                      0, 8,  1, {}}},
      {Alle,   {2, 6, kFt1101_1104_1121,      "1601;1652", 1, 2140, "ID_ENTG_DBAL_ARBZEITMOD",        "Teilnahme am Arbeitszeitmodell (Abschnitt 1.4)",                                                         0, 8,  0, {}}},
      {Alle,   {2, 6, kFt1101_1104_1121,      "0",         1, 2150, "ID_ENTG_DBAL_MM_KUG",            "Transfer-Kurzarbeitergeld (Abschnitt 1.4)",                                                              0, 2,  0, {}}},
      {Alle,   {2, 6, kFt1101_1104_1121,      "1662",      1, 7000, "ID_ENTG_DBAL_KUG_BEGINN",        "Beginn der Arbeitsunfähigkeit (Abschnitt 1.4)",                                                          0, 5,  1, {}}},
      {Alle,   {2, 6, kFt1101_1104_1121,      "1663",      1, 7010, "ID_ENTG_DBAL_KUG_ENDE",          "Ende der Kurzarbeitszeit (Abschnitt 1.4)",                                                               0, 5,  1, {}}},
      {Alle,   {2, 6, kFt1101_1104_1121,      "1341",      1, 2170, "ID_ENTG_DBAL_LAG_BEGINN1",       "Lohnausgleich im Baugewerbe vom 1 (Abschnitt 1.5)",                                                      0, 5,  1, {}}},
      {Alle,   {2, 6, kFt1101_1104_1121,      "1342",      1, 2180, "ID_ENTG_DBAL_LAG_ENDE1",         "Lohnausgleich im Baugewerbe bis 1 (Abschnitt 1.5)",                                                      0, 5,  1, {}}},
      {Alle,   {2, 6, kFt1101_1104_1121,      "1706",      1, 2190, "ID_ENTG_DBAL_LAG_BEGINN2",       "Lohnausgleich im Baugewerbe vom 2 (Abschnitt 1.5)",                                                      0, 5,  1, {}}},
      {Alle,   {2, 6, kFt1101_1104_1121,      "1707",      1, 2200, "ID_ENTG_DBAL_LAG_ENDE2",         "Lohnausgleich im Baugewerbe bis 2 (Abschnitt 1.5)",                                                      0, 5,  1, {}}},
      {Alle,   {2, 6, kFt1101_1104_1121,      "0",         1, 2210, "ID_ENTG_DBAL_MM_KNAPPSCHAFT",    "Schicht im knappschaftlichen Betrieb",                                                                   0, 2,  0, {}}},
      {Alle,   {2, 6, kFt1611_1612_1122_1431, "0",         0, 2040, "ID_ENTG_DBAL_KENNUNG",           "Kennung",                                                                                                0, 12, 0, {}}},
      {Alle,   {2, 6, kFt1611_1612_1122_1431, "1295",      1, 2050, "ID_ENTG_DBAL_DATUM_AB",          "Leistung ab",                                                                                            0, 5,  1, {}}},
      {Vor900, {2, 6, kFt1611_1612_1122_1431, "1309",      1, 2060, "ID_ENTG_DBAL_DATUM_LETZTAG",     "Letzter Arb. Tag vor der Freistell. (Abschnitt 1.1)",                                                    0, 5,  0, {}}},
      {Alle,   {2, 6, kFt1611_1612_1122_1431, "0",         1, 2061, "ID_ENTG_DBAL_AE_ERSTTAG",        "Am ersten Tag der Arbeitsunfähigkeit/Freistellung/med. Leist./LT wurde noch gearbeitet (Abschnitt 1.1)", 0, 0,  0, {}}},
      {Ab900,  {2, 6, kFt1611_1612_1122_1431, "0",         1, 2071, "ID_ENTG_DBAL_DATUM_EGZBIS",      "Während der Freistellung wird das Arbeitsentgelt weitergezahlt (Abschnitt 1.1)",                         0, 5,  0, {}}},
      {Vor900, {2, 6, kFt1611_1612_1122_1431, "1320",      1, 2071, "ID_ENTG_DBAL_DATUM_EGZBIS",      "Während der Freistellung wird das Arbeitsentgelt weitergezahlt (Abschnitt 1.1)",                         0, 5,  1, {}}},
      {Vor900, {2, 6, kFt1611_1612_1122_1431, "1501;1502", 1, 2080, "ID_ENTG_DBAL_AE_VERGLEICHNETTO", "Teilweise weiterzahlung Arbeitsentgelt (Abschnitt 1.3)",                                                 0, 0,  0, {}}},
      {Vor900, {2, 6, kFt1611_1612_1122_1431, "0",         1, 2090, "ID_ENTG_DBAL_DATUM_AEBIS",       "Arbeitsentgelt wird gezahlt bis zum (Abschnitt 1.3)",                                                    0, 0,  1, {}}},
      {Alle,   {2, 6, kFt1611_1612_1122_1431, "1346",      1, 2092, "ID_ENTG_DBAL_ENDE_BV_AM",        "Beendigung des Beschäftigungsverhältnis am (Abschnitt 1.3)",                                             0, 5,  1, {}}},
      {Alle,   {2, 6, kFt1611_1612_1122_1431, "1347",      1, 2094, "ID_ENTG_DBAL_ENDE_BV_ZUM",       "Beendigung des Beschäftigungsverhältnis zum (Abschnitt 1.3)",                                            0, 5,  1, {}}},
      {Alle,   {2, 6, kFt1611_1612_1122_1431, "0",         1, 2120, "ID_ENTG_DBAL_GRUNDBEEND",        "Grund der Aufhebung (Abschnitt 1.3)",                                                                    0, 0,  1, {1337, 1338, 1339, 1333, 1334, 1335}}},
      {Alle,   {2, 6, kFt1611_1612_1122_1431, "1600;1651", 1, 2130, "ID_ENTG_DBAL_PFLZUSCHLAG",       "Pflegeversicherung für Kinderlose (Abschnitt 1.4)",                                                      0, 8,  1, {}}},
      {Alle,   {2, 6, kFt1611_1612_1122_1431, "1601;1652", 1, 2140, "ID_ENTG_DBAL_ARBZEITMOD",        "Teilnahme am Arbeitszeitmodell (Abschnitt 1.4)",                                                         0, 8,  0, {}}},
      {Alle,   {2, 6, kFt1611_1612_1122_1431, "0",         1, 2150, "ID_ENTG_DBAL_MM_KUG",            "Transfer-Kurzarbeitergeld (Abschnitt 1.4)",                                                              0, 2,  0, {}}},
      {Alle,   {2, 6, kFt1611_1612_1122_1431, "1662",      1, 7000, "ID_ENTG_DBAL_KUG_BEGINN",        "Beginn der Arbeitsunfähigkeit (Abschnitt 1.4)",                                                          0, 5,  1, {}}},
      {Alle,   {2, 6, kFt1611_1612_1122_1431, "1663",      1, 7010, "ID_ENTG_DBAL_KUG_ENDE",          "Ende der Kurzarbeitszeit (Abschnitt 1.4)",                                                               0, 5,  1, {}}},
      {Alle,   {2, 6, kFt1611_1612_1122_1431, "1341",      1, 2170, "ID_ENTG_DBAL_LAG_BEGINN1",       "Lohnausgleich im Baugewerbe vom 1 (Abschnitt 1.5)",                                                      0, 5,  1, {}}},
      {Alle,   {2, 6, kFt1611_1612_1122_1431, "1342",      1, 2180, "ID_ENTG_DBAL_LAG_ENDE1",         "Lohnausgleich im Baugewerbe bis 1 (Abschnitt 1.5)",                                                      0, 5,  1, {}}},
      {Alle,   {2, 6, kFt1611_1612_1122_1431, "1706",      1, 2190, "ID_ENTG_DBAL_LAG_BEGINN2",       "Lohnausgleich im Baugewerbe vom 2 (Abschnitt 1.5)",                                                      0, 5,  1, {}}},
      {Alle,   {2, 6, kFt1611_1612_1122_1431, "1707",      1, 2200, "ID_ENTG_DBAL_LAG_ENDE2",         "Lohnausgleich im Baugewerbe bis 2 (Abschnitt 1.5)",                                                      0, 5,  1, {}}},
      {Alle,   {2, 6, kFt1611_1612_1122_1431, "0",         1, 2210, "ID_ENTG_DBAL_MM_KNAPPSCHAFT",    "Schicht im knappschaftlichen Betrieb",                                                                   0, 2,  0, {}}},
  };
  // The span owns nothing and only points at the table, so the array has to be static: with an
  // ordinary local array the caller would hold a dangling pointer. It covers 42 rows, 21 for each
  // form group. In a group 16 rows are Alle, four are Vor900 and one is Ab900, so a version before
  // 900 gets 20 rows and one from 900 on gets 17. Field id 2071 stands twice in each group, once
  // under each mark, with "0" or "1320" as its form field. A search that ignores the version mark
  // therefore meets two rows for it.
  return kZeilen;
}

// DBAE (block 7), income certificates: 2220 serves both groups; from 900 2300
// does too and 2255 is added to each group.
std::span<const Eintrag> DBAE() {
  // Field id 2300 is split unevenly. Its Ab900 row covers both form groups at once, while its
  // Vor900 row names only the 1101 group, so before 900 the 1611 group has no 2300 at all. The two
  // marks exclude each other, which keeps the field single for form 1101. If the shared row were
  // set to Alle, 1101 would match twice before 900 and 1611 would gain a field it does not have
  // there. The shared rows also mean that a form type must be looked up within a row's list,
  // because comparing with one group's constant would miss 2220 and 2300.
  static const Eintrag kZeilen[] = {
      {Alle,   {2, 7, kFt1101_1104_1121_1611_1612_1122_1431, "0",    0, 2220, "ID_ENTG_DBAE_KENNUNG",         "Kennung",                                                            0, 12, 1, {}}},
      {Alle,   {2, 7, kFt1101_1104_1121,                     "1330", 1, 2250, "ID_ENTG_DBAE_WAEHREEL_BRUTTO", "Brutto Monatlich (Abschnitt 1.2)",                                   0, 1,  1, {}}},
      {Ab900,  {2, 7, kFt1101_1104_1121,                     "0",    1, 2255, "ID_ENTG_DBAE_DATUM_AE_BIS",    "Arbeitsentgelt wird gezahlt bis zum (Abschnitt 1.2)",                0, 5,  1, {}}},
      {Alle,   {2, 7, kFt1101_1104_1121,                     "1349", 2, 2260, "ID_ENTG_DBAE_EAZ_BEGINN1",     "Entgeltabrechnungszeitraum Beginn (Abschnitt 2.1)",                  0, 5,  0, {}}},
      {Alle,   {2, 7, kFt1101_1104_1121,                     "1350", 2, 2270, "ID_ENTG_DBAE_EAZ_ENDE1",       "Entgeltabrechnungszeitraum Ende (Abschnitt 2.1)",                    0, 5,  0, {}}},
      {Alle,   {2, 7, kFt1101_1104_1121,                     "1351", 2, 2280, "ID_ENTG_DBAE_BRUTTO_1",        "Bruttoarbeitsentgelt im Entgeltabrechnungszeitraum (Abschnitt 2.2)", 0, 1,  1, {}}},
      {Alle,   {2, 7, kFt1101_1104_1121,                     "1352", 2, 2290, "ID_ENTG_DBAE_NETTO_1",         "Nettoarbeitsentgelt im Entgeltabrechnungszeitraum (Abschnitt 2.2)",  0, 1,  1, {}}},
      {Ab900,  {2, 7, kFt1101_1104_1121_1611_1612_1122_1431, "1331", 2, 2300, "ID_ENTG_DBAE_UMGEWAE",         "Beitragsfreies Arbeitsentgelt letzt. 12 Mo. (Abschnitt 2.2)",        0, 1,  1, {}}},
      {Vor900, {2, 7, kFt1101_1104_1121,                     "1331", 2, 2300, "ID_ENTG_DBAE_UMGEWAE",         "Beitragsfreies Arbeitsentgelt letzt. 12 Mo. (Abschnitt 2.2)",        0, 1,  1, {}}},
      {Alle,   {2, 7, kFt1101_1104_1121,                     "",     2, 2310, "ID_ENTG_DBAE_ENTGART",         "Angabe der Entgeltart (Abschnitt 2.3)",                              0, 2,  0, {1712, 1354, 1713}}},
      {Alle,   {2, 7, kFt1101_1104_1121,                     "1355", 2, 2320, "ID_ENTG_DBAE_BRUTTOAE1",       "Vereinbartes Bruttoarbeitsentgelt Abschnitt(2.4)",                   0, 1,  1, {}}},
      {Alle,   {2, 7, kFt1101_1104_1121,                     "1356", 2, 2330, "ID_ENTG_DBAE_NETTOAE1",        "Nettoarbeitsentgelt Abschnitt(2.4)",                                 0, 1,  1, {}}},
      {Alle,   {2, 7, kFt1101_1104_1121,                     "1360", 2, 2340, "ID_ENTG_DBAE_EAZ_BEGINN2",     "Monat 2 Zeitraum-Beginn (Abschnitt 2.5)",                            0, 5,  1, {}}},
      {Alle,   {2, 7, kFt1101_1104_1121,                     "2000", 2, 2350, "ID_ENTG_DBAE_EAZ_ENDE2",       "Monat 2 Zeitraum-Ende (Abschnitt 2.5)",                              0, 5,  1, {}}},
      {Alle,   {2, 7, kFt1101_1104_1121,                     "1361", 2, 2360, "ID_ENTG_DBAE_BRUTTOAE2",       "Monat 2 Bruttoarbeitsentgelt (Abschnitt 2.5)",                       0, 1,  1, {}}},
      {Alle,   {2, 7, kFt1101_1104_1121,                     "1362", 2, 2370, "ID_ENTG_DBAE_NETTOAE2",        "Monat 2 Nettoarbeitsentgelt (Abschnitt 2.5)",                        0, 1,  1, {}}},
      {Alle,   {2, 7, kFt1101_1104_1121,                     "1363", 2, 2380, "ID_ENTG_DBAE_EAZ_BEGINN3",     "Monat 3 Zeitraum-Beginn (Abschnitt 2.5)",                            0, 5,  1, {}}},
      {Alle,   {2, 7, kFt1101_1104_1121,                     "2001", 2, 2390, "ID_ENTG_DBAE_EAZ_ENDE3",       "Monat 3 Zeitraum-Ende (Abschnitt 2.5)",                              0, 5,  1, {}}},
      {Alle,   {2, 7, kFt1101_1104_1121,                     "1364", 2, 2400, "ID_ENTG_DBAE_BRUTTOAE3",       "Monat 3 Bruttoarbeitsentgelt (Abschnitt 2.5)",                       0, 1,  1, {}}},
      {Alle,   {2, 7, kFt1101_1104_1121,                     "1365", 2, 2410, "ID_ENTG_DBAE_NETTOAE3",        "Monat 3 Nettoarbeitsentgelt (Abschnitt 2.5)",                        0, 1,  1, {}}},
      {Alle,   {2, 7, kFt1101_1104_1121,                     "1387", 2, 2420, "ID_ENTG_DBAE_EZKV",            "B.p. Teil Einmalzahlungen der KV der l. 12 Mon. (Abschnitt 3.0)",    0, 1,  1, {}}},
      {Alle,   {2, 7, kFt1101_1104_1121,                     "1656", 2, 2430, "ID_ENTG_DBAE_EZRV",            "B.p. Teil Einmalzahlungen der RV der l. 12 Mon. (Abschnitt 3.0)",    0, 1,  1, {}}},
      {Alle,   {2, 7, kFt1101_1104_1121,                     "1660", 2, 2440, "ID_ENTG_DBAE_EZALV",           "B.p. Teil Einmalzahlungen der AIV der lzt. 12 Mon. (Abschnitt 3.0)", 0, 1,  1, {}}},
      {Alle,   {2, 7, kFt1611_1612_1122_1431,                "1330", 1, 2250, "ID_ENTG_DBAE_WAEHREEL_BRUTTO", "Brutto Monatlich (Abschnitt 1.2)",                                   0, 1,  1, {}}},
      {Ab900,  {2, 7, kFt1611_1612_1122_1431,                "0",    1, 2255, "ID_ENTG_DBAE_DATUM_AE_BIS",    "Arbeitsentgelt wird gezahlt bis zum (Abschnitt 1.2)",                0, 5,  1, {}}},
      {Alle,   {2, 7, kFt1611_1612_1122_1431,                "1349", 1, 2260, "ID_ENTG_DBAE_EAZ_BEGINN1",     "Entgeltabrechnungszeitraum Beginn (Abschnitt 2.1)",                  0, 5,  0, {}}},
      {Alle,   {2, 7, kFt1611_1612_1122_1431,                "1350", 1, 2270, "ID_ENTG_DBAE_EAZ_ENDE1",       "Entgeltabrechnungszeitraum Ende (Abschnitt 2.1)",                    0, 5,  0, {}}},
      {Alle,   {2, 7, kFt1611_1612_1122_1431,                "1351", 1, 2280, "ID_ENTG_DBAE_BRUTTO_1",        "Bruttoarbeitsentgelt im Entgeltabrechnungszeitraum (Abschnitt 2.2)", 0, 1,  1, {}}},
      {Alle,   {2, 7, kFt1611_1612_1122_1431,                "1352", 1, 2290, "ID_ENTG_DBAE_NETTO_1",         "Nettoarbeitsentgelt im Entgeltabrechnungszeitraum (Abschnitt 2.2)",  0, 1,  1, {}}},
      {Alle,   {2, 7, kFt1611_1612_1122_1431,                "",     1, 2310, "ID_ENTG_DBAE_ENTGART",         "Angabe der Entgeltart (Abschnitt 2.3)",                              0, 2,  0, {1712, 1354, 1713}}},
      {Alle,   {2, 7, kFt1611_1612_1122_1431,                "1355", 1, 2320, "ID_ENTG_DBAE_BRUTTOAE1",       "Vereinbartes Bruttoarbeitsentgelt Abschnitt(2.4)",                   0, 1,  1, {}}},
      {Alle,   {2, 7, kFt1611_1612_1122_1431,                "1356", 1, 2330, "ID_ENTG_DBAE_NETTOAE1",        "Vereinbartes Nettoarbeitsentgelt Abschnitt(2.4)",                    0, 1,  1, {}}},
      {Alle,   {2, 7, kFt1611_1612_1122_1431,                "1360", 1, 2340, "ID_ENTG_DBAE_EAZ_BEGINN2",     "Monat 2 Zeitraum-Beginn (Abschnitt 2.5)",                            0, 5,  1, {}}},
      {Alle,   {2, 7, kFt1611_1612_1122_1431,                "2000", 1, 2350, "ID_ENTG_DBAE_EAZ_ENDE2",       "Monat 2 Zeitraum-Ende (Abschnitt 2.5)",                              0, 5,  1, {}}},
      {Alle,   {2, 7, kFt1611_1612_1122_1431,                "1361", 1, 2360, "ID_ENTG_DBAE_BRUTTOAE2",       "Monat 2 Bruttoarbeitsentgelt (Abschnitt 2.5)",                       0, 1,  1, {}}},
      {Alle,   {2, 7, kFt1611_1612_1122_1431,                "1362", 1, 2370, "ID_ENTG_DBAE_NETTOAE2",        "Monat 2 Nettoarbeitsentgelt (Abschnitt 2.5)",                        0, 1,  1, {}}},
      {Alle,   {2, 7, kFt1611_1612_1122_1431,                "1363", 1, 2380, "ID_ENTG_DBAE_EAZ_BEGINN3",     "Monat 3 Zeitraum-Beginn (Abschnitt 2.5)",                            0, 5,  1, {}}},
      {Alle,   {2, 7, kFt1611_1612_1122_1431,                "2001", 1, 2390, "ID_ENTG_DBAE_EAZ_ENDE3",       "Monat 3 Zeitraum-Ende (Abschnitt 2.5)",                              0, 5,  1, {}}},
      {Alle,   {2, 7, kFt1611_1612_1122_1431,                "1364", 1, 2400, "ID_ENTG_DBAE_BRUTTOAE3",       "Monat 3 Bruttoarbeitsentgelt (Abschnitt 2.5)",                       0, 1,  1, {}}},
      {Alle,   {2, 7, kFt1611_1612_1122_1431,                "1365", 1, 2410, "ID_ENTG_DBAE_NETTOAE3",        "Monat 3 Nettoarbeitsentgelt (Abschnitt 2.5)",                        0, 1,  1, {}}},
      {Alle,   {2, 7, kFt1611_1612_1122_1431,                "1387", 2, 2420, "ID_ENTG_DBAE_EZKV",            "B.p. Teil Einmalzahlungen der KV der l. 12 Mon. (Abschnitt 3.0)",    0, 1,  1, {}}},
      {Alle,   {2, 7, kFt1611_1612_1122_1431,                "1656", 2, 2430, "ID_ENTG_DBAE_EZRV",            "B.p. Teil Einmalzahlungen der RV der l. 12 Mon. (Abschnitt 3.0)",    0, 1,  1, {}}},
      {Alle,   {2, 7, kFt1611_1612_1122_1431,                "1660", 2, 2440, "ID_ENTG_DBAE_EZALV",           "B.p. Teil Einmalzahlungen der AIV der lzt. 12 Mon. (Abschnitt 3.0)", 0, 1,  1, {}}},
  };
  // The 43 rows are two shared ones, 21 for the 1101 group and 20 for the 1611 group. From 900 on
  // each group sees 22 fields; before 900 the 1101 group sees 21 and the 1611 group 20, since 2255
  // drops out of both and 2300 out of the second. The groups cannot be merged into one set of
  // rows, because the page differs: 2260 to 2290 and 2310 to 2410 are on page 2 for the 1101 group
  // but on page 1 for the 1611 group. Some descriptions differ too, as in 2330, so the text is no
  // key.
  return kZeilen;
}

// DBZA (block 8), income certificates: the same in both tables.
std::span<const Eintrag> DBZA() {
  // Form fields cannot be computed from field ids. Month 2 has 2520, 2530 and 2541 with form
  // fields 1397, 2003 and 1398; month 3 has 2550, 2560 and 2571 with 1399, 2004 and 1400. The ids
  // move on by 30 each time, but the form fields move by 2, 1 and 2, because the end dates come
  // from a separate number range. Month 1 has only its hours row, 2511 with form field 1396, and
  // no begin or end row, so code that expects three rows for each month would fail on the first
  // one.
  static const Eintrag kZeilen[] = {
      {Alle, {2, 8, kFt1101_1104_1121,      "0",    0, 2460, "ID_ENTG_DBZA_KENNUNG",   "Kennung",                                                                                    0, 12, 1, {}}},
      {Alle, {2, 8, kFt1101_1104_1121,      "1393", 2, 2470, "ID_ENTG_DBZA_ANZAHLSTD", "DBZA020 Anzahl der Stunden in denen das Bruttoarbeitsentgelt erzielt wurde (Abschnitt 4.1)", 0, 1,  0, {}}},
      {Alle, {2, 8, kFt1101_1104_1121,      "1394", 2, 2480, "ID_ENTG_DBZA_REGAZ",     "Vereinbarte wöchentliche Arbeitszeit (Abschnitt 4.2)",                                       0, 1,  1, {}}},
      {Alle, {2, 8, kFt1101_1104_1121,      "1396", 2, 2511, "ID_ENTG_DBZA_MAZR1",     "Bezahlte Mehrarbeitstunden oder geleistete Arbeitstunden im Monat1 (Abschnitt 4.2)",         0, 1,  1, {}}},
      {Alle, {2, 8, kFt1101_1104_1121,      "1397", 2, 2520, "ID_ENTG_DBZA_AZBEGINN2", "Noch auszugleichende Mehrarbeitsstunden Zeitraum Beginn 2 (Abschnitt 4.2)",                  0, 5,  1, {}}},
      {Alle, {2, 8, kFt1101_1104_1121,      "2003", 2, 2530, "ID_ENTG_DBZA_AZENDE2",   "Noch auszugleichende Mehrarbeitsstunden Zeitraum Ende 2 (Abschnitt 4.2)",                    0, 5,  1, {}}},
      {Alle, {2, 8, kFt1101_1104_1121,      "1398", 2, 2541, "ID_ENTG_DBZA_MAZR2",     "Bezahlte Mehrarbeitstunden oder geleistete Arbeitstunden im Monat1 (Abschnitt 4.2)",         0, 1,  1, {}}},
      {Alle, {2, 8, kFt1101_1104_1121,      "1399", 2, 2550, "ID_ENTG_DBZA_AZBEGINN3", "Noch auszugleichende Mehrarbeitsstunden Zeitraum Beginn 3 (Abschnitt 4.2)",                  0, 5,  1, {}}},
      {Alle, {2, 8, kFt1101_1104_1121,      "2004", 2, 2560, "ID_ENTG_DBZA_AZENDE3",   "Noch auszugleichende Mehrarbeitsstunden Zeitraum Ende 3 (Abschnitt 4.2)",                    0, 5,  1, {}}},
      {Alle, {2, 8, kFt1101_1104_1121,      "1400", 2, 2571, "ID_ENTG_DBZA_MAZR3",     "Bezahlte Mehrarbeitstunden oder geleistete Arbeitstunden im Monat3 (Abschnitt 4.2)",         0, 1,  1, {}}},
      {Alle, {2, 8, kFt1611_1612_1122_1431, "0",    0, 2460, "ID_ENTG_DBZA_KENNUNG",   "Kennung",                                                                                    0, 12, 1, {}}},
      {Alle, {2, 8, kFt1611_1612_1122_1431, "1393", 2, 2470, "ID_ENTG_DBZA_ANZAHLSTD", "DBZA020 Anzahl der Stunden in denen das Bruttoarbeitsentgelt erzielt wurde (Abschnitt 4.1)", 0, 1,  0, {}}},
      {Alle, {2, 8, kFt1611_1612_1122_1431, "1394", 2, 2480, "ID_ENTG_DBZA_REGAZ",     "Vereinbarte wöchentliche Arbeitszeit (Abschnitt 4.2)",                                       0, 1,  1, {}}},
      {Alle, {2, 8, kFt1611_1612_1122_1431, "1396", 2, 2511, "ID_ENTG_DBZA_MAZR1",     "Bezahlte Mehrarbeitstunden oder geleistete Arbeitstunden im Monat1 (Abschnitt 4.2)",         0, 1,  1, {}}},
      {Alle, {2, 8, kFt1611_1612_1122_1431, "1397", 2, 2520, "ID_ENTG_DBZA_AZBEGINN2", "Noch auszugleichende Mehrarbeitsstunden Zeitraum Beginn 2 (Abschnitt 4.2)",                  0, 5,  1, {}}},
      {Alle, {2, 8, kFt1611_1612_1122_1431, "2003", 2, 2530, "ID_ENTG_DBZA_AZENDE2",   "Noch auszugleichende Mehrarbeitsstunden Zeitraum Ende 2 (Abschnitt 4.2)",                    0, 5,  1, {}}},
      {Alle, {2, 8, kFt1611_1612_1122_1431, "1398", 2, 2541, "ID_ENTG_DBZA_MAZR2",     "Bezahlte Mehrarbeitstunden oder geleistete Arbeitstunden im Monat2 (Abschnitt 4.2)",         0, 1,  1, {}}},
      {Alle, {2, 8, kFt1611_1612_1122_1431, "1399", 2, 2550, "ID_ENTG_DBZA_AZBEGINN3", "Noch auszugleichende Mehrarbeitsstunden Zeitraum Beginn 3 (Abschnitt 4.2)",                  0, 5,  1, {}}},
      {Alle, {2, 8, kFt1611_1612_1122_1431, "2004", 2, 2560, "ID_ENTG_DBZA_AZENDE3",   "Noch auszugleichende Mehrarbeitsstunden Zeitraum Ende 3 (Abschnitt 4.2)",                    0, 5,  1, {}}},
      {Alle, {2, 8, kFt1611_1612_1122_1431, "1400", 2, 2571, "ID_ENTG_DBZA_MAZR3",     "Bezahlte Mehrarbeitstunden oder geleistete Arbeitstunden im Monat3 (Abschnitt 4.2)",         0, 1,  1, {}}},
  };
  // Ten rows for each form group, 20 in all, and since each is Alle the version filters nothing
  // out. The groups agree in ids, form fields, pages, value types and kinds, so a change to one of
  // these in the first half has to be repeated in the second if the groups are to stay alike. Only
  // 2470 is mandatory; even the Kennung row 2460 has kind 1 here, whereas in DBAL and DBAW it has
  // kind 0. Field ids rise within a group and start again at 2460 for the second, so the whole
  // span is not sorted by id.
  return kZeilen;
}

// DBAW (block 10), income certificates: registered after the DBEE run of requests.
std::span<const Eintrag> DBAW() {
  // The three day rows follow a fixed step: field ids 2751, 2781 and 2811 lie 30 apart, and their
  // form fields 1403, 1406 and 1409 lie 3 apart. The step counts only for these rows, as the
  // Kennung row 2721 has "0" in the form field column and page 0, while the days are on page 3.
  // Being static, the table is built no later than the first call and only once, and C++ makes
  // threads that arrive during that first build wait, so callers need no lock of their own.
  static const Eintrag kZeilen[] = {
      {Alle, {2, 10, kFt1101_1104_1121,      "0",    0, 2721, "ID_ENTG_DBAW_KENNUNG", "Kennung",                                             0, 12, 0, {}}},
      {Alle, {2, 10, kFt1101_1104_1121,      "1403", 3, 2751, "ID_ENTG_DBAW_TAGE_1",  "Fehlzeiten ohne Arbeitsentgelt Tage 1 (Abschnitt 5)", 0, 2,  1, {}}},
      {Alle, {2, 10, kFt1101_1104_1121,      "1406", 3, 2781, "ID_ENTG_DBAW_TAGE_2",  "Fehlzeiten ohne Arbeitsentgelt Tage 2 (Abschnitt 5)", 0, 2,  1, {}}},
      {Alle, {2, 10, kFt1101_1104_1121,      "1409", 3, 2811, "ID_ENTG_DBAW_TAGE_3",  "Fehlzeiten ohne Arbeitsentgelt Tage 3 (Abschnitt 5)", 0, 2,  1, {}}},
      {Alle, {2, 10, kFt1611_1612_1122_1431, "0",    0, 2721, "ID_ENTG_DBAW_KENNUNG", "Kennung",                                             0, 12, 0, {}}},
      {Alle, {2, 10, kFt1611_1612_1122_1431, "1403", 3, 2751, "ID_ENTG_DBAW_TAGE_1",  "Fehlzeiten ohne Arbeitsentgelt Tage 1 (Abschnitt 5)", 0, 2,  1, {}}},
      {Alle, {2, 10, kFt1611_1612_1122_1431, "1406", 3, 2781, "ID_ENTG_DBAW_TAGE_2",  "Fehlzeiten ohne Arbeitsentgelt Tage 2 (Abschnitt 5)", 0, 2,  1, {}}},
      {Alle, {2, 10, kFt1611_1612_1122_1431, "1409", 3, 2811, "ID_ENTG_DBAW_TAGE_3",  "Fehlzeiten ohne Arbeitsentgelt Tage 3 (Abschnitt 5)", 0, 2,  1, {}}},
  };
  // The result has eight rows, four for each form group, and no version mark other than Alle. Each
  // field id therefore appears exactly twice, and the form type alone decides which row applies:
  // for 1104 the 2751 row comes from the first half, for 1431 from the second. The Kennung is the
  // mandatory row and the three day rows are optional, so a certificate without absences can leave
  // the days out and still meet the kinds given here.
  return kZeilen;
}

// DBAE (block 7) of the maternity certificate 1303, registered after DBMU.
std::span<const Eintrag> DBAEMutterschaft() {
  // Field id 2310 has two rows whose form types, page, value type, kind and further form fields
  // 1712, 1354 and 1713 are the same. Only the section number in the description differs, 2.6
  // under Ab900 and 2.5 under Vor900. Both are needed to show the right section, and their marks
  // must stay exclusive, or the field would turn up twice for one version. A change to the form
  // fields has to be made in both rows. In contrast, 2300 is Alle here and needs no such pair.
  static const Eintrag kZeilen[] = {
      {Alle,   {2, 7, kFt1303, "0",    0, 2220, "ID_ENTG_DBAE_KENNUNG",     "Kennung",                                                            0, 12, 1, {}}},
      {Alle,   {2, 7, kFt1303, "1349", 2, 2260, "ID_ENTG_DBAE_EAZ_BEGINN1", "Entgeltabrechnungszeitraum Beginn (Abschnitt 2.3)",                  0, 5,  0, {}}},
      {Alle,   {2, 7, kFt1303, "1350", 2, 2270, "ID_ENTG_DBAE_EAZ_ENDE1",   "Entgeltabrechnungszeitraum Ende (Abschnitt 2.4)",                    0, 5,  0, {}}},
      {Alle,   {2, 7, kFt1303, "1351", 2, 2280, "ID_ENTG_DBAE_BRUTTO_1",    "Bruttoarbeitsentgelt im Entgeltabrechnungszeitraum (Abschnitt 2.2)", 0, 1,  1, {}}},
      {Alle,   {2, 7, kFt1303, "1352", 2, 2290, "ID_ENTG_DBAE_NETTO_1",     "Nettoarbeitsentgelt im Entgeltabrechnungszeitraum (Abschnitt 2.2)",  0, 1,  1, {}}},
      {Alle,   {2, 7, kFt1303, "1331", 2, 2300, "ID_ENTG_DBAE_UMGEWAE",     "Beitragsfreies Arbeitsentgelt letzt. 12 Mo. (Abschnitt 2.2)",        0, 1,  1, {}}},
      {Ab900,  {2, 7, kFt1303, "",     2, 2310, "ID_ENTG_DBAE_ENTGART",     "Angabe der Entgeltart (Abschnitt 2.6)",                              0, 2,  0, {1712, 1354, 1713}}},
      {Vor900, {2, 7, kFt1303, "",     2, 2310, "ID_ENTG_DBAE_ENTGART",     "Angabe der Entgeltart (Abschnitt 2.5)",                              0, 2,  0, {1712, 1354, 1713}}},
      {Alle,   {2, 7, kFt1303, "1355", 2, 2320, "ID_ENTG_DBAE_BRUTTOAE1",   "Vereinbartes Bruttoarbeitsentgelt Abschnitt(2.6)",                   0, 1,  1, {}}},
      {Alle,   {2, 7, kFt1303, "1356", 2, 2330, "ID_ENTG_DBAE_NETTOAE1",    "Vereinbartes Nettoarbeitsentgelt Abschnitt(2.6)",                    0, 1,  1, {}}},
      {Alle,   {2, 7, kFt1303, "1360", 2, 2340, "ID_ENTG_DBAE_EAZ_BEGINN2", "Monat 2 Zeitraum-Beginn (Abschnitt 2.7)",                            0, 5,  1, {}}},
      {Alle,   {2, 7, kFt1303, "2000", 2, 2350, "ID_ENTG_DBAE_EAZ_ENDE2",   "Monat 2 Zeitraum-Ende (Abschnitt 2.7)",                              0, 5,  1, {}}},
      {Alle,   {2, 7, kFt1303, "1361", 2, 2360, "ID_ENTG_DBAE_BRUTTOAE2",   "Monat 2 Bruttoarbeitsentgelt (Abschnitt 2.7)",                       0, 1,  1, {}}},
      {Alle,   {2, 7, kFt1303, "1362", 2, 2370, "ID_ENTG_DBAE_NETTOAE2",    "Monat 2 Nettoarbeitsentgelt (Abschnitt 2.7)",                        0, 1,  1, {}}},
      {Alle,   {2, 7, kFt1303, "1363", 2, 2380, "ID_ENTG_DBAE_EAZ_BEGINN3", "Monat 3 Zeitraum-Beginn (Abschnitt 2.7)",                            0, 5,  1, {}}},
      {Alle,   {2, 7, kFt1303, "2001", 2, 2390, "ID_ENTG_DBAE_EAZ_ENDE3",   "Monat 3 Zeitraum-Ende (Abschnitt 2.7)",                              0, 5,  1, {}}},
      {Alle,   {2, 7, kFt1303, "1364", 2, 2400, "ID_ENTG_DBAE_BRUTTOAE3",   "Monat 3 Bruttoarbeitsentgelt (Abschnitt 2.7)",                       0, 1,  1, {}}},
      {Alle,   {2, 7, kFt1303, "1365", 2, 2410, "ID_ENTG_DBAE_NETTOAE3",    "Monat 3 Nettoarbeitsentgelt (Abschnitt 2.7)",                        0, 1,  1, {}}},
      {Alle,   {2, 7, kFt1303, "1387", 2, 2420, "ID_ENTG_DBAE_EZKV",        "B.p. Teil Einmalzahlungen der KV der l. 12 Mon. (Abschnitt 3.0)",    0, 1,  1, {}}},
      {Alle,   {2, 7, kFt1303, "1656", 2, 2430, "ID_ENTG_DBAE_EZRV",        "B.p. Teil Einmalzahlungen der RV der l. 12 Mon. (Abschnitt 3.0)",    0, 1,  1, {}}},
      {Alle,   {2, 7, kFt1303, "1660", 2, 2440, "ID_ENTG_DBAE_EZALV",       "B.p. Teil Einmalzahlungen der AIV der lzt. 12 Mon. (Abschnitt 3.0)", 0, 1,  1, {}}},
  };
  // There are 21 rows, but any one version sees 20 fields because of the 2310 pair. Compared with
  // the 1101 group in DBAE, which has 22 fields from 900 on, the two missing ones are 2250 and
  // 2255. The ids that remain are the same numbers as there, and so are their id names, so a field
  // id or a name does not tell which certificate is meant; the form type has to be part of the
  // lookup. Month 3 ids are the month 2 ids plus 40, for example 2340 and 2380, but the form
  // fields 1360, 2000, 1361 and 1362 become 1363, 2001, 1364 and 1365.
  return kZeilen;
}

// DBZA (block 8) of the maternity certificate 1303.
std::span<const Eintrag> DBZAMutterschaft() {
  // These rows carry the same field ids, form fields, pages, value types and kinds as either group
  // in DBZA, with 1303 as the form type. They are a table of their own and share no data with it,
  // so an edit in DBZA does not reach the maternity certificate. For example, a new form field for
  // 2480 in place of 1394 would have to be entered in three rows, two there and one here, to hold
  // for all the certificates in these tables.
  static const Eintrag kZeilen[] = {
      {Alle, {2, 8, kFt1303, "0",    0, 2460, "ID_ENTG_DBZA_KENNUNG",   "Kennung",                                                                                    0, 12, 1, {}}},
      {Alle, {2, 8, kFt1303, "1393", 2, 2470, "ID_ENTG_DBZA_ANZAHLSTD", "DBZA020 Anzahl der Stunden in denen das Bruttoarbeitsentgelt erzielt wurde (Abschnitt 4.1)", 0, 1,  0, {}}},
      {Alle, {2, 8, kFt1303, "1394", 2, 2480, "ID_ENTG_DBZA_REGAZ",     "Vereinbarte wöchentliche Arbeitszeit (Abschnitt 4.2)",                                       0, 1,  1, {}}},
      {Alle, {2, 8, kFt1303, "1396", 2, 2511, "ID_ENTG_DBZA_MAZR1",     "Bezahlte Mehrarbeitstunden oder geleistete Arbeitstunden im Monat1 (Abschnitt 4.2)",         0, 1,  1, {}}},
      {Alle, {2, 8, kFt1303, "1397", 2, 2520, "ID_ENTG_DBZA_AZBEGINN2", "Noch auszugleichende Mehrarbeitsstunden Zeitraum Beginn 2 (Abschnitt 4.2)",                  0, 5,  1, {}}},
      {Alle, {2, 8, kFt1303, "2003", 2, 2530, "ID_ENTG_DBZA_AZENDE2",   "Noch auszugleichende Mehrarbeitsstunden Zeitraum Ende 2 (Abschnitt 4.2)",                    0, 5,  1, {}}},
      {Alle, {2, 8, kFt1303, "1398", 2, 2541, "ID_ENTG_DBZA_MAZR2",     "Bezahlte Mehrarbeitstunden oder geleistete Arbeitstunden im Monat1 (Abschnitt 4.2)",         0, 1,  1, {}}},
      {Alle, {2, 8, kFt1303, "1399", 2, 2550, "ID_ENTG_DBZA_AZBEGINN3", "Noch auszugleichende Mehrarbeitsstunden Zeitraum Beginn 3 (Abschnitt 4.2)",                  0, 5,  1, {}}},
      {Alle, {2, 8, kFt1303, "2004", 2, 2560, "ID_ENTG_DBZA_AZENDE3",   "Noch auszugleichende Mehrarbeitsstunden Zeitraum Ende 3 (Abschnitt 4.2)",                    0, 5,  1, {}}},
      {Alle, {2, 8, kFt1303, "1400", 2, 2571, "ID_ENTG_DBZA_MAZR3",     "Bezahlte Mehrarbeitstunden oder geleistete Arbeitstunden im Monat3 (Abschnitt 4.2)",         0, 1,  1, {}}},
  };
  // With ten rows and one form type, each field id occurs once, so here the id alone is enough to
  // find a row. That stops being true as soon as this span is joined with the one from DBZA, where
  // 2460 to 2571 occur twice more; the form type then has to be compared as well. The caller can
  // read the rows but not change them through the span, because its elements are const, so an
  // adjustment at run time needs a copy.
  return kZeilen;
}

// DBAW (block 10) of the maternity certificate 1303; its days stand on page 2.
std::span<const Eintrag> DBAWMutterschaft() {
  // The page is what sets these day rows apart from DBAW: 2751, 2781 and 2811 have page 2 here and
  // page 3 there, while form fields 1403, 1406 and 1409, the value type and the kind are equal.
  // For that reason 1303 cannot simply be added to the form types of a DBAW row, since it would
  // take over page 3 along with the rest. The Kennung row keeps page 0 in both tables.
  static const Eintrag kZeilen[] = {
      {Alle, {2, 10, kFt1303, "0",    0, 2721, "ID_ENTG_DBAW_KENNUNG", "Kennung",                                             0, 12, 0, {}}},
      {Alle, {2, 10, kFt1303, "1403", 2, 2751, "ID_ENTG_DBAW_TAGE_1",  "Fehlzeiten ohne Arbeitsentgelt Tage 1 (Abschnitt 5)", 0, 2,  1, {}}},
      {Alle, {2, 10, kFt1303, "1406", 2, 2781, "ID_ENTG_DBAW_TAGE_2",  "Fehlzeiten ohne Arbeitsentgelt Tage 2 (Abschnitt 5)", 0, 2,  1, {}}},
      {Alle, {2, 10, kFt1303, "1409", 2, 2811, "ID_ENTG_DBAW_TAGE_3",  "Fehlzeiten ohne Arbeitsentgelt Tage 3 (Abschnitt 5)", 0, 2,  1, {}}},
  };
  // The span takes its length from the array, four rows here, so a row can be added or removed
  // without a count to adjust; the same holds for the other tables. The seven tables come to 148
  // rows, 113 for the income certificates and 35 for the maternity certificate, all with melde
  // type 2. Blocks 7, 8 and 10 are each spread over two functions, and the block number alone does
  // not show which one a row came from. Code that gathers a whole block has to call both, for
  // block 10 giving 8 plus 4, thus 12 rows.
  return kZeilen;
}

}  // namespace entgeltkatalog
