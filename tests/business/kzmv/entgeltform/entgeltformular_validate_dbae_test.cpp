/*
 * Checks the rules for pay during the benefit, pay periods, kind of pay and one-off payments,
 * field by field. Each row stores a few values under one form version, checks one field and states
 * the heading and message expected. Most rules link two fields, so rows often come in pairs that
 * differ in one value or in the version, which shows the exact point where the result changes. One
 * case is run again alone, because the type of its error can only be read from the recorded list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/pruefungtest.h"

namespace {

using pruefungtest::kV1000;
using pruefungtest::kV50;
using pruefungtest::kV900;
using pruefungtest::kV901;

// Only names the suite; the table runner and the error list used below are inherited from
// PruefTest.
class DBAETest : public pruefungtest::PruefTest {};

// Field 2250 holds the amount and 2255 the date up to which it is paid. In version 50 the amount
// follows the answer in 2080: "0" forbids it and "1" demands it. In version 1000 the amount is
// free, and the date is judged by whether an amount is there.
TEST_F(DBAETest, GrossPayDuringTheBenefitAndItsEnd) {
  const std::string kU = "Feld \"Bruttoarbeitsentgelt mtl. während Entgeltersatzleistung bis zum\" (Abschnitt 1.2):";
  // The distance is counted in whole months. From April 2021, 60 months back is April 2016, so
  // 01.04.2016 passes although it lies more than 60 months before the 20th, and 31.03.2016 fails.
  const std::string k046 = "Ein logisch richtiges Datum darf nicht mehr als +/- 60 Monate vom Verarbeitungsdatum abweichen.";
  // An amount of "0,00" counts as no amount, so a date beside it brings this message just as with
  // an empty 2250.
  const std::string k047 = "Ist kein Betrag (EUR) angegeben, ist hier nur Grundstellung zulässig.";
  // The same "00000000" is refused beside an amount of 100,00 and accepted without one, because
  // there it stands for the default.
  const std::string k048 =
      "Ist ein Betrag (EUR) angegeben, ist hier nur ein logisch richtiges Datum oder \"99999999\" zulässig.";
  // The rows on both edges of the window must stay in step with the fixed processing date. If that
  // date moved by a month, all four edge dates would need to move too.
  Laeufe({
      {1101, kV50, {{1720, "01"}, {2080, "0"}, {2250, "100,00"}}, 2250, "DBAE041 Feld WaehreelBrutto:",
       " Nur Grundstellung zulässig, da DBAL_AE_VERGLEICHNETTO nein ist."},
      {1101, kV50, {{1720, "01"}, {2080, "1"}, {2250, ""}}, 2250, "DBAE042 Feld WaehreelBrutto:",
       " Keine Grundstellung zulässig, da DBAL_AE_VERGLEICHNETTO ja ist."},
      {1101, kV50, {{1720, "01"}, {2080, "1"}, {2250, "100,00"}}, 2250, "", ""},
      {1101, kV1000, {{1720, "01"}, {2250, ""}}, 2250, "", ""},  // no field 2080 from 900
      // Today is 20.04.2021: the window runs from 04.2016 to 04.2026.
      {1101, kV1000, {{1720, "01"}, {2250, "100,00"}, {2255, "99999999"}}, 2255, "", ""},
      {1101, kV1000, {{1720, "01"}, {2250, "100,00"}, {2255, ""}}, 2255, "", ""},
      {1101, kV1000, {{1720, "01"}, {2250, "100,00"}, {2255, "xx"}}, 2255, "", ""},
      {1101, kV1000, {{1720, "01"}, {2250, "100,00"}, {2255, "00000000"}}, 2255, "DBAE048 " + kU, k048},
      {1101, kV1000, {{1720, "01"}, {2250, ""}, {2255, "99999999"}}, 2255, "DBAE047 " + kU, k047},
      {1101, kV1000, {{1720, "01"}, {2250, "0,00"}, {2255, "15.03.2021"}}, 2255, "DBAE047 " + kU, k047},
      {1101, kV1000, {{1720, "01"}, {2250, ""}, {2255, "00000000"}}, 2255, "", ""},
      {1101, kV1000, {{1720, "01"}, {2250, "100,00"}, {2255, "15.03.2021"}}, 2255, "", ""},
      {1101, kV1000, {{1720, "01"}, {2250, "100,00"}, {2255, "31.03.2016"}}, 2255, "DBAE046 " + kU, k046},
      {1101, kV1000, {{1720, "01"}, {2250, "100,00"}, {2255, "01.04.2016"}}, 2255, "", ""},
      {1101, kV1000, {{1720, "01"}, {2250, "100,00"}, {2255, "30.04.2026"}}, 2255, "", ""},
      {1101, kV1000, {{1720, "01"}, {2250, "100,00"}, {2255, "01.05.2026"}}, 2255, "DBAE046 " + kU, k046},
  });
}

// Field 2150 decides about the amounts in 2280 and 2290: marks 1 and 2 need an amount in 2280,
// mark 3 forbids one, and mark 0 leaves 2290 free. For 2280 an empty value, "0" and "0,00" all
// count as no amount.
TEST_F(DBAETest, PayPeriodsAndTheShortTimeMark) {
  // Only year and month count, not the number of days. From 31.01.2020 to 01.02.2020 is one month
  // on and passes; to 01.03.2020 is two and fails.
  const std::string k270U = "Jahr und Monat müssen übereinstimmen bzw. darf der Monat Ende auch Monat Beginn +1 sein";
  // December 2019 to January 2020 must pass, so comparing bare month numbers would not do, as 1 is
  // less than 12. February back to January fails. For reason 11 with mark 3, the amount in 2280 is
  // accepted in version 900 and refused from 901, which is why both versions appear side by side.
  Laeufe({
      {1101, kV1000, {{1720, "01"}, {2260, "01.01.2020"}, {2270, "31.01.2020"}}, 2270, "", ""},
      {1101, kV1000, {{1720, "01"}, {2260, "31.01.2020"}, {2270, "01.02.2020"}}, 2270, "", ""},
      {1101, kV1000, {{1720, "01"}, {2260, "31.01.2020"}, {2270, "01.03.2020"}}, 2270, k270U, "(Abschnitt 2.1)."},
      {1101, kV1000, {{1720, "01"}, {2260, "15.12.2019"}, {2270, "15.01.2020"}}, 2270, "", ""},
      {1101, kV1000, {{1720, "01"}, {2260, "15.02.2020"}, {2270, "15.01.2020"}}, 2270, k270U, "(Abschnitt 2.1)."},
      {1101, kV1000, {{1720, "01"}, {2150, "1"}, {2280, ""}}, 2280, "@DBAE071", ""},
      {1101, kV1000, {{1720, "01"}, {2150, "2"}, {2280, "0"}}, 2280, "@DBAE071", ""},
      {1101, kV1000, {{1720, "01"}, {2150, "2"}, {2280, "0,00"}}, 2280, "@DBAE071", ""},
      {1101, kV1000, {{1720, "01"}, {2150, "1"}, {2280, "1500,00"}}, 2280, "", ""},
      {1101, kV900, {{1720, "11"}, {2150, "3"}, {2280, "1500,00"}}, 2280, "", ""},
      {1101, kV901, {{1720, "11"}, {2150, "3"}, {2280, "1500,00"}}, 2280, "@DBAE072", ""},
      {1101, kV1000, {{1720, "01"}, {2150, "3"}, {2280, "1500,00"}}, 2280, "@DBAE072", ""},
      {1101, kV1000, {{1720, "01"}, {2150, "3"}, {2280, "0"}}, 2280, "", ""},
      {1101, kV1000, {{1720, "01"}, {2150, "1"}, {2290, ""}}, 2290, "@DBAE082", ""},
      {1101, kV1000, {{1720, "01"}, {2150, "3"}, {2290, "900,00"}}, 2290, "@DBAE083", ""},
      {1101, kV900, {{1720, "12"}, {2150, "3"}, {2290, "900,00"}}, 2290, "", ""},
      {1101, kV1000, {{1720, "01"}, {2150, "0"}, {2290, ""}}, 2290, "", ""},
      {1101, kV50, {{1720, "11"}, {2300, "5"}}, 2300, "Betrag des umgewandelten laufen Arbeitsentgelts",
       "darf bei diesem Meldegrund nicht angegeben werden (Abschnitt 2.2)."},
      {1101, kV50, {{1720, "01"}, {2300, "5"}}, 2300, "", ""},
      {1101, kV1000, {{1720, "11"}, {2300, "5"}}, 2300, "", ""},
  });
}

// The kind of pay in 2310 is set against the working-time block, whose presence 1780 tells. Kind 1
// needs the block unless the reason is 02, kind 2 excludes it, and kind 3 passes without it.
TEST_F(DBAETest, KindOfPayAndAgreedGrossPay) {
  // The agreed gross pay in 2320 is refused for kind 1. For kind 2 it is needed only once 2360
  // holds an amount: 100,00 there with an empty 2320 gives DBAE112, while both empty pass. The
  // value "2.000,00" shows that a thousands dot is accepted.
  Laeufe({
      {1101, kV1000, {{1720, "01"}, {1780, "N"}, {2310, "1"}}, 2310, "DBAE101 Bei Stundenlohn (Abschnitt 2.3)",
       "und einem Abgabegrund ungleich Kinderpflege-Krankengeld oder Kinderpflege-Verletztengeld muß der Datenbaustein "
       "Arbeitszeit vorhanden sein."},
      {1101, kV1000, {{1720, "02"}, {1780, "N"}, {2310, "1"}}, 2310, "", ""},
      {1101, kV1000, {{1720, "01"}, {1780, "J"}, {2310, "1"}}, 2310, "", ""},
      {1101, kV1000, {{1720, "01"}, {1780, "J"}, {2310, "2"}}, 2310, "Entgeltart 'Sonstiges' (Abschnitt 2.3):",
       "Bei Entgeltart 'Sonstiges' dürfen keine Stunden (Abschnitt 4.1) gemeldet werden."},
      {1101, kV1000, {{1720, "01"}, {1780, "N"}, {2310, "3"}}, 2310, "", ""},
      {1101, kV1000, {{1720, "01"}, {2310, "1"}, {2320, "100,00"}}, 2320, "DBAE111 Bei Stundenlohn (Abschnitt 2.3)",
       " darf kein vereinbartes Bruttoarbeitsentgelt (Abschnitt 2.4) erfasst werden."},
      {1101, kV1000, {{1720, "01"}, {2310, "3"}, {2320, "0"}}, 2320, "", ""},
      {1101, kV1000, {{1720, "01"}, {2310, "2"}, {2360, "100,00"}, {2320, ""}}, 2320,
       "DBAE112 Vereinbartes Bruttoarbeitsentgelt: (Abschnitt 2.2*)", "Grundstellung ist nicht zulässig."},
      {1101, kV1000, {{1720, "01"}, {2310, "2"}, {2360, ""}, {2320, ""}}, 2320, "", ""},
      {1101, kV1000, {{1720, "01"}, {2310, "2"}, {2360, "100,00"}, {2320, "2.000,00"}}, 2320, "", ""},
  });
  // The code gives the kind of DBAE102; the texts are the form's.
  Lauf({1101, kV1000, {{1720, "01"}, {1780, "J"}, {2310, "2"}}, 2310, "Entgeltart 'Sonstiges' (Abschnitt 2.3):",
        "Bei Entgeltart 'Sonstiges' dürfen keine Stunden (Abschnitt 4.1) gemeldet werden."});
  // The table compares texts, so the type needs a look at the error itself. The run above has to
  // record an error first, or there is no element 0 to read.
  EXPECT_EQ(Fehlerliste()[0].nTyp, 2);
}

// Most checks here compare one pay period with its neighbour, so the related field has to be set
// in the same row. For kind 1 a date in 2340 is refused with 1730 at "N" and accepted with "J".
TEST_F(DBAETest, FurtherPayPeriodsAndOneOffPayments) {
  const std::string kGrund =
      "Grundstellung ist nicht zulässig, wenn ein beitragspflichtiger Teil der Einmalzahlungen in der KV angegeben ist.";
  // The end in 2390 must lie strictly before the start in 2340: 02.2020 against 03.2020 passes,
  // but equal months give DBAE184. Months may be written with or without the dot, since "022020"
  // in 2350 satisfies the rule for 2380. The demand for 2430 beside an amount in 2420 holds in
  // version 50 and is gone in 1000.
  Laeufe({
      {1101, kV1000, {{1720, "01"}, {1730, "N"}, {2310, "1"}, {2340, "01.02.2021"}}, 2340,
       "DBAE131 Zeitraum 2 Beginn (Abschnitt 2.5):",
       " Wird das Arbeitsentgelt als festes Monatsgehalt gezahlt, ist nur Grundstellung zulässig."},
      {1101, kV1000, {{1720, "01"}, {1730, "J"}, {2310, "1"}, {2340, "01.02.2021"}}, 2340, "", ""},
      {1101, kV1000, {{1720, "01"}, {1730, "N"}, {2310, "2"}, {2340, "01.02.2021"}}, 2340, "", ""},
      {1101, kV1000, {{1720, "01"}, {2350, ""}, {2380, "03.2020"}}, 2380,
       "DBAE171 Datum bis (Zeile 1) enthält kein Datum (Abschnitt 2.5):",
       " Datum von (Zeile 2) muss Grundstellung enthalten."},
      {1101, kV1000, {{1720, "01"}, {2350, "022020"}, {2380, "03.2020"}}, 2380, "", ""},
      {1101, kV1000, {{1720, "01"}, {2350, ""}, {2380, ""}}, 2380, "", ""},
      {1101, kV1000, {{1720, "01"}, {2340, "03.2020"}, {2390, "02.2020"}}, 2390, "", ""},
      {1101, kV1000, {{1720, "01"}, {2340, "03.2020"}, {2390, "03.2020"}}, 2390,
       "DBAE184 Datum bis (Zeile 2) (Abschnitt 2.5):", " muss kleiner sein als Datum von (Zeile 1)."},
      {1101, kV50, {{1720, "01"}, {2420, "100,00"}, {2430, ""}}, 2430, "DBAE222 Einmalzahlungen: (Abschnitt 3)", kGrund},
      {1101, kV50, {{1720, "01"}, {2420, "100,00"}, {2440, ""}}, 2440, "DBAE232 Einmalzahlungen: (Abschnitt 3)", kGrund},
      {1101, kV50, {{1720, "01"}, {2420, ""}, {2440, ""}}, 2440, "", ""},
      {1101, kV1000, {{1720, "01"}, {2420, "100,00"}, {2430, ""}}, 2430, "", ""},
  });
}

}  // namespace
