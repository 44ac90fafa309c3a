/*
 * Runs single field checks of the pay form against working time, days without pay, release for a
 * sick child and accident insurance, and compares the errors they record. A table row names a
 * certificate number, a form version, the field values to store, the field to check and the
 * expected heading and message. Where the recorded error itself matters, one row is run again
 * alone and its marked items are read from the error list. The stored-form test takes the steps
 * singly instead: choose certificate and version, set fields and items, check, then read the
 * errors. In that test fields and items carry over from stage to stage, so its order matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/pruefungtest.h"

namespace {

using pruefungtest::Fehler;
using pruefungtest::kV1000;
using pruefungtest::kV50;
using pruefungtest::kV900;

// Adds nothing to PruefTest; it only gives these tests a suite name of their own, so they can be
// filtered apart from the other suites.
class BausteineTest : public pruefungtest::PruefTest {};

// Expected when period 1 has hours and a later period has dates but no hours: with 2511 "5" and
// 2520 to 2530 filled but 2541 missing, the dates have to go.
const std::string kMB =
    "Wenn nicht in allen drei Zeiträumen unter 4.2 Stunden vorliegen, dürfen nur für den ersten Zeitraum Stunden "
    "übermittelt werden. In diesem Fall sind die weiteren Datumsangaben zu entfernen (Abschnitt 4.2)";
// Ends open on purpose: each row appends the number of the line that lacks its hours and the
// closing bracket, as in kZeile + "2)" for field 2541.
const std::string kZeile = " Bitte geben Sie mindestens 0,01 bezahlte Mehrarbeitsstunden ein. (Abschnitt 4.2, Zeile ";

// Period 1 has its hours in 2511, period 2 has dates in 2520 and 2530 with hours in 2541, and
// period 3 has dates in 2550 and 2560 with hours in 2571. The rows pair versions to show where a
// rule starts or stops: negative hours in 2480 pass in 900 and fail in 1000, while an empty 2541
// after a filled 2511 fails in 50 and passes in 1000.
TEST_F(BausteineTest, WorkingTimeDBZA) {
  const std::string k480U =
      "DBZA Fehler: Vereinbarte regelmäßige wöchentliche Arbeitszeit vor Beginn der AU / med.Leist. / LT:";
  const std::string kZeitraum = " Der Zeitraum der bezahlten Mehrarbeitsstunden muss angegeben werden (Abschnitt 4.2)";
  // The field checked is not always the one that was filled. Hours in 2541 or 2571 alone are
  // reported through 2511, because the missing first period is the error there. For DBZA113 the
  // dates are compared across sections: with 2340 at 01.03.2021, an end of 15.03.2021 in 2560
  // fails and 15.02.2021 passes.
  Laeufe({
      {1101, kV900, {{1720, "01"}, {2480, "-1"}}, 2480, "", ""},
      {1101, kV1000, {{1720, "01"}, {2480, "-1"}}, 2480, k480U, "Negative Werte sind unzulässig."},
      {1101, kV1000, {{1720, "01"}, {2480, "38,5"}}, 2480, "", ""},
      // Period 2 or 3 partly filled.
      {1101, kV1000, {{1720, "01"}, {2511, "5"}, {2520, "01.02.2021"}, {2530, "28.02.2021"}}, 2511, "DBZAFehler", kMB},
      {1101, kV1000, {{1720, "01"}, {2511, "5"}, {2560, "28.01.2021"}}, 2511, "DBZAFehler", kMB},
      {1101, kV900,
       {{1720, "01"},
        {2511, "5"},
        {2520, "01.02.2021"},
        {2530, "28.02.2021"},
        {2541, "4"},
        {2550, "01.01.2021"},
        {2560, "31.01.2021"},
        {2571, "3"}},
       2511, "", ""},
      {1101, kV50, {{1720, "01"}, {2511, "5"}, {2520, "01.02.2021"}}, 2511, "", ""},
      // Hours of later periods without hours of the first, in every version.
      {1101, kV1000, {{1720, "01"}, {2541, "4"}}, 2511, "Fehler:", kZeile + "1)"},
      {1101, kV50, {{1720, "01"}, {2571, "4"}}, 2511, "Fehler:", kZeile + "1)"},
      {1101, kV1000, {{1720, "01"}, {2520, ""}, {2530, "28.02.2021"}, {2541, "4"}}, 2541, "DBZA091", kZeitraum},
      {1101, kV1000, {{1720, "01"}, {2520, "01.02.2021"}, {2530, "28.02.2021"}, {2541, "4"}}, 2541, "", ""},
      {1101, kV50, {{1720, "01"}, {2511, "5"}, {2541, ""}}, 2541, "Fehler:", kZeile + "2)"},
      {1101, kV1000, {{1720, "01"}, {2511, "5"}, {2541, ""}}, 2541, "", ""},
      {1101, kV1000, {{1720, "01"}, {2550, "01.01.2021"}, {2560, ""}, {2571, "3"}}, 2571, "DBZA121", kZeitraum},
      {1101, kV50, {{1720, "01"}, {2541, "5"}, {2571, ""}}, 2571, "Fehler:", kZeile + "3)"},
      // End of working-time period 3 before pay period 2.
      {1101, kV1000, {{1720, "01"}, {2340, "01.03.2021"}, {2560, "15.03.2021"}}, 2560,
       "DBZA113 Arbeitszeit-Ende3  (Abschnitt 4.2) muss kleiner sein als ArbeitsentgeltEnde2 (Abschnitt 2.5)", ""},
      {1101, kV1000, {{1720, "01"}, {2340, "01.03.2021"}, {2560, "15.02.2021"}}, 2560, "", ""},
  });
  // The items each error marks.
  Lauf({1101, kV1000, {{1720, "01"}, {2480, "-1"}}, 2480, k480U, "Negative Werte sind unzulässig."});
  // Reading index 0 needs the run just above to have recorded an error. The table cannot supply
  // it, since its last row expects none.
  EXPECT_EQ(Fehlerliste()[0].nFormFeld, 1394);
  EXPECT_EQ(Fehlerliste()[0].nSeite, 2);
  Lauf({1101, kV1000, {{1720, "01"}, {2511, "5"}, {2520, "01.02.2021"}, {2530, "28.02.2021"}}, 2511, "DBZAFehler", kMB});
  // The further item marked depends on which period is incomplete: 1398 when the dates of period 2
  // lack hours, 1400 below when only the end date of period 3 is there.
  EXPECT_EQ(Fehlerliste()[0].vWeitere, std::vector<int>{1398});
  Lauf({1101, kV1000, {{1720, "01"}, {2511, "5"}, {2560, "28.01.2021"}}, 2511, "DBZAFehler", kMB});
  EXPECT_EQ(Fehlerliste()[0].vWeitere, std::vector<int>{1400});
  Lauf({1101, kV1000, {{1720, "01"}, {2520, ""}, {2530, "28.02.2021"}, {2541, "4"}}, 2541, "DBZA091",
        " Der Zeitraum der bezahlten Mehrarbeitsstunden muss angegeben werden (Abschnitt 4.2)"});
  // A missing period marks two further items, and the vector comparison also fixes their order.
  EXPECT_EQ(Fehlerliste()[0].vWeitere, (std::vector<int>{1397, 2003}));
}

// Covers rules that depend on form items as well as fields, which the six-part table rows have no
// place for. Each stage builds on the values left by the one before.
TEST_F(BausteineTest, WorkingTimeBoxesOfTheStoredForm) {
  Zertifikat(1101, kV1000);
  Setze({{1720, "01"}, {2480, "0"}});
  SetzeItems({{1797, "0"}});
  // With 2480 at "0" and item 1797 unticked, the form has neither regular hours nor the tick that
  // would explain their absence, so the check returns -1.
  EXPECT_EQ(Pruefe(2480), -1);
  // Texte() joins heading and message with "|", so one comparison covers both parts.
  EXPECT_EQ(Texte().back(),
            "DBZA Fehler: Vereinbarte regelmäßige wöchentliche Arbeitszeit vor Beginn der AU / med.Leist. / LT:|Es liegt "
            "keine regelmäßige wöchentliche Arbeitszeit vor. Unter 4.2 ist der Check zu setzen und sind die tatsächlich "
            "geleisteten Arbeitsstunden einzutragen.");
  // A box ticked needs hours of period 1.
  LeereFehler();
  // Only the item changes here. No hours have been set in 2511, so the tick now leads to the
  // demand for period 1.
  SetzeItems({{1797, "1"}});
  EXPECT_EQ(Pruefe(2511), -1);
  // Comparing the whole list also proves that this is the only error. The item and page are taken
  // from field 2511 itself, so the expectation follows the field definition, while 1396 is the
  // further item marked.
  EXPECT_EQ(Fehlerliste(),
            (std::vector<Fehler>{{"DBZAFehler",
                                  "Wenn einer der beiden Checks unter 4.2 gesetzt ist, muß mindestens Zeitraum 1 "
                                  "gefüllt sein. (Abschnitt 4.2)",
                                  Feld(2511).m_nFormFeld, Feld(2511).m_nSeite, 0, {1396}}}));
  // Hours of periods 1 and 3 but not 2.
  LeereFehler();
  // Item 1797 is still ticked from the stage before. Filling 2511 satisfies that rule, so the gap
  // at period 2 is what remains to be reported.
  Setze({{2511, "5"}, {2550, "01.01.2021"}, {2560, "31.01.2021"}, {2571, "3"}});
  EXPECT_EQ(Pruefe(2511), -1);
  // The gap is marked at period 2, the same item 1398 as for dates without hours.
  EXPECT_EQ(Fehlerliste().back().vWeitere, std::vector<int>{1398});
  // rfind with start position 0 can match only at the beginning, so this is a prefix test; the
  // rest of the message is left open.
  EXPECT_EQ(Fehlerliste().back().sMeldung.rfind("Es ist nicht zulässig, dass nur für den ersten und letzten", 0), 0u);
}

// Two kinds of rule meet in the day counts 2751, 2781 and 2811. The count must lie within 0 to 31,
// so 31 passes while 32 and -1 fail. For 2781 and 2811 the kind of pay in 2310 also decides
// whether days may be given at all: kind 2 needs a date in 2340 before 2781 may hold 5, and kind 1
// needs hours in 2541.
TEST_F(BausteineTest, DaysWithoutPayDBAW) {
  const std::string kTage = " Anzahl Tage darf nicht größer 31 sein.";
  const std::string kGrund = " Anzahl Tage: Es ist nur Grundstellung zulässig.";
  const std::string kU = " Abwesenheitszeit ohne Arbeitsentgelt:";
  // With 2310 at "1", a 2781 of "32" breaks both the limit and the kind-of-pay rule, and DBAW072
  // is expected rather than DBAW070. Swapping the two checks would change that result. A count of
  // "0" in 2811 passes under kind 1, so zero is treated like no entry.
  Laeufe({
      {1101, kV1000, {{1720, "01"}, {2751, "31"}}, 2751, "", ""},
      {1101, kV1000, {{1720, "01"}, {2751, "32"}}, 2751, "DBAW040" + kU, kTage},
      {1101, kV1000, {{1720, "01"}, {2751, "-1"}}, 2751, "DBAW040" + kU, kTage},
      {1101, kV1000, {{1720, "01"}, {2781, "32"}}, 2781, "DBAW070" + kU, kTage},
      {1101, kV1000, {{1720, "01"}, {2310, "2"}, {2781, "5"}}, 2781, "DBAW071" + kU, kGrund},
      {1101, kV1000, {{1720, "01"}, {2310, "2"}, {2340, "01.02.2021"}, {2781, "5"}}, 2781, "", ""},
      {1101, kV1000, {{1720, "01"}, {2310, "1"}, {2781, "5"}}, 2781, "DBAW072" + kU, kGrund},
      {1101, kV1000, {{1720, "01"}, {2310, "1"}, {2541, "4"}, {2781, "5"}}, 2781, "", ""},
      {1101, kV1000, {{1720, "01"}, {2310, "1"}, {2781, "32"}}, 2781, "DBAW072" + kU, kGrund},  // the last one wins
      {1101, kV1000, {{1720, "01"}, {2310, "3"}, {2811, "5"}}, 2811, "DBAW101" + kU, kGrund},
      {1101, kV1000, {{1720, "01"}, {2310, "3"}, {2380, "01.01.2021"}, {2811, "5"}}, 2811, "", ""},
      {1101, kV1000, {{1720, "01"}, {2310, "1"}, {2811, "5"}}, 2811, "DBAW102" + kU, kGrund},
      {1101, kV1000, {{1720, "01"}, {2811, "40"}}, 2811, "DBAW100" + kU, kTage},
      {1101, kV1000, {{1720, "01"}, {2310, "1"}, {2811, "0"}}, 2811, "", ""},
  });
}

// Field 3090 steers the others. Values 1 to 3 forbid the date in 2826 and days in 4000, while "0"
// demands both; for 2826 an empty 3090 has the same effect as "0". A "J" in 1730 lifts the demand
// for days.
TEST_F(BausteineTest, ReleaseForASickChildDBFR) {
  const std::string k094U = "DBFR094 Wegen Erkrankung/Verletzung des Kindes freigestellt vom (Abschnitt 1.1):";
  const std::string k096U = "DBFR096 Wegen Erkrankung/Verletzung des Kindes freigestellt vom (Abschnitt 1.1):";
  const std::string k070 = "Zulässig ist \"1\", \"2\", \"3\" oder Grundstellung.";
  const std::string k080U = "DBFR080 Der Anspruch auf Freistellung ist begrenzt auf (Abschnitt 6.3):";
  // The limit of 20 days holds in version 50 as well, where 21 fails even with 3090 at "2"; the
  // rule tying 4000 to 3090 does not, so 3 days pass there. Amounts use a decimal comma, and
  // "0,00" is refused like a missing amount.
  Laeufe({
      {1202, kV1000, {{1720, "02"}, {3090, "1"}, {2826, "01.03.2021"}}, 2826, k094U,
       "Wenn im Feld \"Keine Freistellung\" die Werte \"1\", \"2\", oder \"3\" enthalten sind, ist hier nur "
       "Grundstellung zulässig."},
      {1202, kV1000, {{1720, "02"}, {3090, ""}, {2826, ""}}, 2826, k096U,
       "Wenn im Feld \"Keine Freistellung\" der Wert \"0\" angegeben ist, ist die Grundstellung hier unzulässig."},
      {1202, kV1000, {{1720, "02"}, {3090, "0"}, {2826, "01.03.2021"}}, 2826, "", ""},
      {1202, kV50, {{1720, "02"}, {3090, "1"}, {2826, "01.03.2017"}}, 2826, "", ""},
      {1202, kV1000, {{1720, "02"}, {2829, ""}}, 2829,
       "DBFR120 Während der Freistellung ausgefallenes Bruttoarbeitsentgelt im Datenbaustein DBFR (Abschnitt 6.3):",
       "Zulässig ist nur ein numerischer Wert > 0."},
      {1202, kV1000, {{1720, "02"}, {2829, "100,00"}}, 2829, "", ""},
      {1202, kV1000, {{1720, "02"}, {2831, "0,00"}}, 2831,
       "DBFR130 Während der Freistellung ausgefallenes Nettoarbeitsentgelt im Datenbaustein DBFR (Abschnitt 6.3):",
       "Zulässig ist nur ein numerischer Wert > 0."},
      {1202, kV1000, {{1720, "02"}, {3090, "4"}}, 3090,
       "DBFR070 Anspruch auf bezahlte Freistellung (Abschnitt 1.4):", k070},
      {1202, kV1000, {{1720, "02"}, {3090, "-1"}}, 3090,
       "DBFR070 Anspruch auf bezahlte Freistellung (Abschnitt 1.4):", k070},
      {1202, kV1000, {{1720, "02"}, {3090, ""}}, 3090, "", ""},
      {1202, kV50, {{1720, "02"}, {3090, "4"}}, 3090, "", ""},
      {1202, kV1000, {{1720, "02"}, {3090, "2"}, {4000, "3"}}, 4000,
       "DBFR082 Anspruch auf bezahlte Freistellung (Abschnitt 1.4):",
       "Ein Wert größer 0 ist nicht zulässig, wenn im Feld \"Keine Freistellung\" die Werte \"1\", \"2\" oder \"3\" "
       "enthalten sind."},
      {1202, kV1000, {{1720, "02"}, {1730, "N"}, {3090, "0"}, {4000, ""}}, 4000,
       "DBFR084 Anspruch auf bezahlte Freistellung (Abschnitt 1.4):",
       "Wenn im Feld \"Keine Freistellung\" der Wert \"0\" angegeben ist, ist die Grundstellung hier unzulässig."},
      {1202, kV1000, {{1720, "02"}, {1730, "J"}, {3090, "0"}, {4000, ""}}, 4000, "", ""},
      {1202, kV1000, {{1720, "02"}, {3090, "0"}, {4000, "10"}}, 4000, "", ""},
      {1202, kV1000, {{1720, "02"}, {3090, "0"}, {4000, "21"}}, 4000, k080U,
       " Es sind nicht mehr als 20 Tage zulässig."},
      {1202, kV50, {{1720, "02"}, {3090, "2"}, {4000, "21"}}, 4000, k080U, " Es sind nicht mehr als 20 Tage zulässig."},
      {1202, kV50, {{1720, "02"}, {3090, "2"}, {4000, "3"}}, 4000, "", ""},
  });
}

// Whether an empty 4021 or 4040 is an error depends on other fields: the number in 1530, the
// reason in 1720 and the mark in 1730. A filled 4040 is then judged by its structure.
TEST_F(BausteineTest, AccidentInsuranceDBUN) {
  const std::string kIK = "IK-Nr. (Abschnitt 6.1):";
  // In 123491000 places 1 and 2 are 12 and places 5 to 8 are 9100, inside 9000 to 9299. The
  // refused numbers mostly break one part at a time: a last digit of 5, a serial of 8000, a start
  // of 11, or ten digits. Under reason 11 even "xx" passes, so the structure is not checked there.
  Laeufe({
      {1121, kV1000, {{1720, "21"}, {1530, "22672327"}, {4021, ""}}, 4021, "@DBUN011", ""},
      {1121, kV1000, {{1720, "21"}, {1530, "12345678"}, {4021, ""}}, 4021, "", ""},
      {1121, kV1000, {{1720, "23"}, {1530, "47056789"}, {4040, ""}}, 4040, "@DBUN030", ""},
      {1121, kV1000, {{1720, "21"}, {1730, "N"}, {4040, ""}}, 4040, "DBUN031 IK-Nr. (Abschnitt 6.1):",
       "Darf bei den Abgabegründen \"21\" und \"22\" nicht leer sein."},
      {1121, kV1000, {{1720, "21"}, {1730, "J"}, {4040, ""}}, 4040, "", ""},
      // The institution code: class 12, serial 9000 to 9299, check digit.
      {1121, kV1000, {{1720, "21"}, {4040, "123491000"}}, 4040, "", ""},
      {1121, kV1000, {{1720, "21"}, {4040, "123491005"}}, 4040, kIK, "Prüfziffer (Stelle 9) ist falsch."},
      {1121, kV1000, {{1720, "22"}, {4040, "123480000"}}, 4040, kIK,
       "Seriennummer (Stellen 5-8) muß aus dem Bereich 9000 bis 9299 stammen."},
      {1121, kV1000, {{1720, "23"}, {4040, "113491000"}}, 4040, kIK, "Klassifikation (Stellen 1-2) muß 12 sein."},
      {1121, kV1000, {{1720, "21"}, {4040, "1234910000"}}, 4040, kIK, "Muß 9 Stellen lang sein."},
      {1121, kV1000, {{1720, "11"}, {4040, "xx"}}, 4040, "", ""},
  });
}

}  // namespace
