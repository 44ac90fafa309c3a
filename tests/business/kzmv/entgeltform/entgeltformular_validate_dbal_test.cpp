/*
 * Checks the rules on incapacity dates, continued pay, comparison net pay, short-time work and the
 * miners' shift mark. Most cases are table rows that store a few fields, check one and state the
 * expected texts. Two tests also set form items, because there the result depends on ticked boxes,
 * and one of these checks writes a value back into its field. Where an error marks a form item,
 * the case is run once more alone and the item and page are read from the error list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/pruefungtest.h"

namespace {

using pruefungtest::Fehler;
using pruefungtest::kV1000;
using pruefungtest::kV50;
using pruefungtest::Stichtag;

// Version 900 in force, but before 01.04.2018.
constexpr Stichtag kV900Maerz{2018, 3, 1};

// Carries the suite name only; certificate, fields, items and errors are all handled by the
// inherited PruefTest.
class DBALTest : public pruefungtest::PruefTest {};

TEST_F(DBALTest, BeginLastWorkingDayFirstDayAndContinuedPay) {
  // The message names a cut-off, so the same empty 2071 is run twice: refused under version 1000
  // and accepted on 01.03.2018, which lies before 31.03.2018.
  const std::string k040M =
      "Es ist nur ein logisch richtiges Datum zulässig. Bis 31.03.2018 ist auch die Grundstellung zulässig. Bei "
      "Stornierungen ist auch die Grundstellung zulässig.";
  const std::string k040U = "DBAL040 Weitergezahltes Arbeitsentgelt bei AU/med. Leist./LT bis:";
  // An end date in 2092 makes the cause in 2120 compulsory, and "00" counts as no cause. Without
  // the date, "00" passes.
  Laeufe({
      {1101, kV1000, {{1720, "01"}, {2050, ""}}, 2050, "DBAL021 Arbeitsunfähigkeit ab:",
       " Muss ein logisch richtiges Datum enthalten."},
      {1101, kV1000, {{1720, "41"}, {2050, ""}}, 2050, "", ""},
      {1101, kV1000, {{1720, "31"}, {2050, "15.03.2021"}}, 2050, "", ""},
      {1101, kV50, {{1720, "01"}, {1200, "01.03.2017"}, {2060, "02.03.2017"}}, 2060,
       "Letzter Arbeitstag der Freistellung (Abschnitt 1.1):", " darf nicht nach der Dateierstellung liegen"},
      {1101, kV50, {{1720, "01"}, {1200, "01.03.2017"}, {2060, "01.03.2017"}}, 2060, "", ""},
      {1101, kV50, {{1720, "11"}, {1200, "01.03.2017"}, {2060, "02.03.2017"}}, 2060, "", ""},
      {1101, kV1000, {{1720, "01"}, {1730, "N"}, {2061, ""}}, 2061,
       "DBAL031 Am ersten Tag der AU/Freistellung/me. Leist/LT wurde noch gearbeitet:", "Grundstellung ist unzulässig."},
      {1101, kV1000, {{1720, "01"}, {1730, "J"}, {2061, ""}}, 2061, "", ""},
      {1101, kV1000, {{1720, "01"}, {1730, "N"}, {2061, "N"}}, 2061, "", ""},
      {1101, kV50, {{1720, "02"}, {2071, "15.03.2017"}}, 2071,
       "DBAL041 Weitergezahltes Arbeitsentgelt bei AU/med. Leist./LT bis:", "Es ist nur Grundstellung zulässig."},
      {1101, kV50, {{1720, "01"}, {2071, "15.03.2017"}}, 2071, "", ""},
      {1101, kV1000, {{1720, "01"}, {1730, "N"}, {2071, ""}}, 2071, k040U, k040M},
      {1101, kV1000, {{1720, "01"}, {1730, "J"}, {2071, "xx"}}, 2071, "", ""},
      {1101, kV1000, {{1720, "01"}, {1730, "N"}, {2071, "15.03.2021"}}, 2071, "", ""},
      {1101, kV900Maerz, {{1720, "01"}, {1730, "N"}, {2071, ""}}, 2071, "", ""},
      {1101, kV1000, {{1720, "01"}, {2092, "15.03.2021"}, {2120, "00"}}, 2120,
       "DBAL092 Das Beschäftigungsverhältnis wurde beendet durch (Abschnitt 1.3):",
       " Die Angabe ist zwingend erforderlich."},
      {1101, kV1000, {{1720, "01"}, {2092, "15.03.2021"}, {2120, "01"}}, 2120, "", ""},
      {1101, kV1000, {{1720, "01"}, {2092, ""}, {2120, "00"}}, 2120, "", ""},
  });
  // DBAL040 marks its own form item.
  Lauf({1101, kV1000, {{1720, "01"}, {1730, "N"}, {2071, ""}}, 2071, k040U, k040M});
  // The run above supplies the error; the last table row expects none and would leave nothing at
  // index 0.
  EXPECT_EQ(Fehlerliste()[0].nFormFeld, 1320);
  EXPECT_EQ(Fehlerliste()[0].nSeite, 1);
}

// Field 2080 can hold its answer directly, as "1" or "J", or receive it from boxes 1501 and 1502
// during the check. A yes is allowed only if a return message is planned, which 1700 tells.
TEST_F(DBALTest, ComparisonNetPayTakesItsValueFromTheBoxes) {
  Laeufe({
      {1101, kV50, {{1720, "01"}, {2080, "0"}}, 2080, "DBAL050 Anzahl der Arbeitstage:",
       "Vergleichsnetto: Es muss \"ja\" oder \"nein\" ausgewählt werden."},
      {1101, kV50, {{1720, "01"}, {1700, "N"}, {1730, "N"}, {2080, "1"}}, 2080,
       "DBAL051 Teilweise weitergezahltes Arbeitsentgeltübersteigt zusammen mit dem Krankengeld das Vergleichsnetto um "
       "mehr als 50 EUR (Abschnitt 1.2):",
       "Wenn keine Rückmeldung Entgeltersatzleistung vorgesehen ist, ist nur \"Nein\" zulässig."},
      {1101, kV50, {{1720, "01"}, {1700, "J"}, {1730, "N"}, {2080, "J"}}, 2080, "", ""},
  });
  // The earlier rows did record errors, so an empty list here shows that they do not carry over
  // into the last row.
  EXPECT_EQ(Fehlerliste().size(), 0u);
  Lauf({1101, kV50, {{1720, "01"}, {1700, "N"}, {1730, "N"}, {2080, "J"}}, 2080,
        "DBAL051 Teilweise weitergezahltes Arbeitsentgeltübersteigt zusammen mit dem Krankengeld das Vergleichsnetto um "
        "mehr als 50 EUR (Abschnitt 1.2):",
        "Wenn keine Rückmeldung Entgeltersatzleistung vorgesehen ist, ist nur \"Nein\" zulässig."});
  // The error marks item 1502, the "no" box, which is the only answer allowed in this case.
  EXPECT_EQ(Fehlerliste()[0].nFormFeld, 1502);
  EXPECT_EQ(Fehlerliste()[0].nSeite, 1);

  // The boxes of the stored form: "no" ticked alone gives "N", both give "J".
  Zertifikat(1101, kV50);
  // Only the "no" box is ticked, while the field itself is set to "0". In the table that value
  // gives DBAL050; here the box supplies the answer and the check passes.
  SetzeItems({{1502, "1"}});
  Setze({{1720, "01"}, {1700, "N"}, {1730, "N"}, {2080, "0"}});
  EXPECT_EQ(Pruefe(2080), 0);
  // Checking has a side effect: the "0" stored before is now "N". Code that reads 2080 therefore
  // gets a different value before and after the check.
  EXPECT_EQ(Feld(2080).GetPtString(), "N");
  // Box 1502 stays ticked, so this is the case with both boxes. The "N" written by the previous
  // check must not stop the boxes from being read again.
  SetzeItems({{1501, "1"}});
  EXPECT_EQ(Pruefe(2080), -1);  // "J" without return message: DBAL051
  EXPECT_EQ(Feld(2080).GetPtString(), "J");
}

// Ticking 1501 is not enough: the form must also say how the pay goes on, through an end date in
// item 1329 or the tick in 1327. The stages try neither, then each one alone.
TEST_F(DBALTest, PayContinuedBeyondTheDayNeedsHowItIsPaid) {
  Zertifikat(1101, kV50);
  Setze({{1720, "01"}});
  SetzeItems({{1501, "1"}});
  EXPECT_EQ(Pruefe(2090), -1);
  // The whole list is compared, so a second message would fail the test too.
  EXPECT_EQ(Texte(), (std::vector<std::string>{
                         "Über den genannten Tag hinaus wird Arbeitsentgelt weitergezahlt (Abschnitt 1.2):|Wenn "
                         "\"voraussichlich ja\" angekreuzt wird, muss angegeben werden, wie das Arbeitsentgelt gezahlt "
                         "wird (Abschnitt 1.2): Entweder laufend oder mit einem gültigen bis-zum-Datum."}));
  LeereFehler();
  SetzeItems({{1329, "31.03.2017"}});
  EXPECT_EQ(Pruefe(2090), 0);
  // The date is emptied in the same step that ticks 1327. Otherwise the date from the stage before
  // would satisfy the rule and the tick would prove nothing.
  SetzeItems({{1329, ""}, {1327, "1"}});
  EXPECT_EQ(Pruefe(2090), 0);
}

// One check on 2150 covers two relations. The start date in 7000 must suit the mark: optional for
// 0, required for 1 and forbidden for 3. The "J" or "N" in 1891 must suit it as well: mark 3 needs
// "J" unless the reason is 11, and mark 1 does not allow it.
TEST_F(DBALTest, ShortTimeWorkBeginAndMark) {
  const std::string kU = " Kug-Beginn (Abschnitt 1.4):";
  // In rows about one relation the other is kept valid where it matters. For DBAL121 the date is
  // empty, as mark 3 wants, so only the "N" in 1891 can cause the error.
  Laeufe({
      {1101, kV1000, {{1720, "01"}, {2150, "0"}, {7000, "xx"}, {1891, "N"}}, 2150, kU,
       " Zulässig ist nur Grundstellung oder ein gültiges Datum."},
      {1101, kV1000, {{1720, "01"}, {2150, "1"}, {7000, ""}, {1891, "N"}}, 2150, kU,
       " Zulässig ist nur ein gültiges Datum."},
      {1101, kV1000, {{1720, "01"}, {2150, "3"}, {7000, "01.03.2021"}, {1891, "J"}}, 2150, kU,
       " Zulässig ist nur Grundstellung."},
      {1101, kV1000, {{1720, "01"}, {2150, "3"}, {7000, ""}, {1891, "N"}}, 2150, "@DBAL121", ""},
      {1101, kV1000, {{1720, "11"}, {2150, "3"}, {7000, ""}, {1891, "N"}}, 2150, "", ""},
      {1101, kV1000, {{1720, "01"}, {2150, "3"}, {7000, ""}, {1891, "J"}}, 2150, "", ""},
      {1101, kV1000, {{1720, "01"}, {2150, "1"}, {7000, "01.03.2021"}, {1891, "J"}}, 2150, "@DBAL122", ""},
      {1101, kV1000, {{1720, "01"}, {2150, "2"}, {7000, "01.03.2021"}, {1891, "N"}}, 2150, "", ""},
      {1101, kV1000, {{1720, "01"}, {2150, "0"}, {7000, ""}, {1891, "N"}}, 2150, "", ""},
  });
  Lauf({1101, kV1000, {{1720, "01"}, {2150, "3"}, {7000, "01.03.2021"}, {1891, "J"}}, 2150, kU,
        " Zulässig ist nur Grundstellung."});
  // Although 2150 is the field checked, the message is about the start date, and the error marks
  // item 1662.
  EXPECT_EQ(Fehlerliste()[0].nFormFeld, 1662);
  EXPECT_EQ(Fehlerliste()[0].nSeite, 1);
}

// The mark in 2210 must agree with the form of the employer number in 1600. Numbers beginning with
// 98 and with 098 both count as a miners' employer, so "98012345" and "09812345" go with mark 2,
// while "12345678" goes with mark 1.
TEST_F(DBALTest, MinersShiftMarkAgainstTheEmployerNumber) {
  const std::string kNicht = "AG-Betriebsnummer entspricht nicht dem Aufbau eines Knappschaftl. Betriebes";
  const std::string kDem = "AG-Betriebsnummer entspricht dem Aufbau eines Knappschaftl. Betriebes";
  Laeufe({
      {1101, kV1000, {{1720, "01"}, {1600, "98012345"}, {2210, "2"}}, 2210, "", ""},
      {1101, kV1000, {{1720, "01"}, {1600, "09812345"}, {2210, "2"}}, 2210, "", ""},
      {1101, kV1000, {{1720, "01"}, {1600, "12345678"}, {2210, "2"}}, 2210, kNicht, "(Abschnitt 1.6)."},
      {1101, kV1000, {{1720, "01"}, {1600, "09812345"}, {2210, "1"}}, 2210, kDem, "(Abschnitt 1.6)."},
      {1101, kV1000, {{1720, "01"}, {1600, "12345678"}, {2210, "1"}}, 2210, "", ""},
      {1101, kV1000, {{1720, "01"}, {1600, ""}, {2210, "1"}}, 2210, kDem, "(Abschnitt 1.6)."},
      {1101, kV1000, {{1720, "01"}, {1600, ""}, {2210, "2"}}, 2210, kDem, "(Abschnitt 1.6)."},
  });
}

// What 7010 may hold depends on the state of the start in 7000. A valid start demands a valid end
// that is not earlier, so 31.03.2020 follows 20.03.2020 but 15.03.2020 does not. An empty start
// demands an empty end, and an unreadable start beside an unreadable end gets the more general
// message.
TEST_F(DBALTest, ShortTimeWorkEnd) {
  const std::string kU = " Kug-Ende (Abschnitt 1.4):";
  Laeufe({
      {1101, kV1000, {{1720, "01"}, {7000, "20.03.2020"}, {7010, "15.03.2020"}}, 7010, kU,
       " Darf nicht kleiner als Kug-Beginn sein."},
      {1101, kV1000, {{1720, "01"}, {7000, "20.03.2020"}, {7010, "xx"}}, 7010, kU, " Grundstellung ist nicht zulässig."},
      {1101, kV1000, {{1720, "01"}, {7000, "20.03.2020"}, {7010, ""}}, 7010, kU, " Grundstellung ist nicht zulässig."},
      {1101, kV1000, {{1720, "01"}, {7000, ""}, {7010, "15.03.2020"}}, 7010, kU, " Zulässig ist nur Grundstellung."},
      {1101, kV1000, {{1720, "01"}, {7000, ""}, {7010, "xx"}}, 7010, kU, " Zulässig ist nur Grundstellung."},
      {1101, kV1000, {{1720, "01"}, {7000, "xx"}, {7010, "xx"}}, 7010, kU,
       " Zulässig ist nur Grundstellung oder ein gültiges Datum."},
      {1101, kV1000, {{1720, "01"}, {7000, "20.03.2020"}, {7010, "31.03.2020"}}, 7010, "", ""},
      {1101, kV1000, {{1720, "01"}, {7000, ""}, {7010, ""}}, 7010, "", ""},
  });
  // The last row expects no error, so this confirms that the list holds only what the latest run
  // recorded.
  EXPECT_TRUE(Fehlerliste().empty());
  Lauf({1101, kV1000, {{1720, "01"}, {7000, ""}, {7010, "15.03.2020"}}, 7010, kU, " Zulässig ist nur Grundstellung."});
  // The end date has its own item, 1663, next to 1662 used for the start, so a mix-up of the two
  // would show here.
  EXPECT_EQ(Fehlerliste()[0].nFormFeld, 1663);
  EXPECT_EQ(Fehlerliste()[0].nSeite, 1);
}

}  // namespace
