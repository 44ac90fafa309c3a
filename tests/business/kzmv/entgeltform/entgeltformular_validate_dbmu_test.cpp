/*
 * Runs the field rules of form 1303 under reason 03: the end of employment, pay continued in part,
 * and the net pay periods with their unpaid hours and days. Most cases are table rows for Laeufe,
 * in which two empty strings expect no error and a heading starting with @ names an error by its
 * code. Several rules exist in some versions and not in others, so the version constant matters as
 * much as the values. Tests that read the error list themselves run a single case right before it,
 * and those that go on with the same certificate call LeereFehler between the steps.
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
using pruefungtest::kV901;

class DBMUTest : public pruefungtest::PruefTest {};

// Differs from kM3 just by the missing "(Punkt 2.2)". Field 4401 is the one that expects kM3; the
// other day fields expect this text.
const std::string kM2 = "Ist das Feld Monatsgehalt/festes Monatsentgelt nicht angegeben, ist nur Grundstellung zulässig.";
const std::string kM3 =
    "Ist das Feld Monatsgehalt/festes Monatsentgelt (Punkt 2.2) nicht angegeben, ist nur Grundstellung zulässig.";

TEST_F(DBMUTest, EmploymentBeginAndEnd) {
  // The blank at the start belongs to the expected text, here and in k052U. Other headings of the
  // same block begin without one, and the comparison is exact.
  const std::string k051U = " DBMU051 Das Beschäftigungsverhältnisses wurde beendet am (Abschnitt 1.1):";
  const std::string k052U = " DBMU052 Das Beschäftigungsverhältnisses wurde beendet am (Abschnitt 1.1):";
  Laeufe({
      {1303, kV1000, {{1720, "03"}, {1730, "N"}, {4170, "01.03.2021"}, {4160, "15.02.2021"}, {4180, "10.03.2021"}},
       4180,
       " DBMU041 Ist der Beginn des Beschäftigungsverhältnisses größer als der Beginn der Schutzfrist (Abschnitt 1.1):",
       " Letzter bezahlter Tag vor der Entbindung darf nur Grundstellung enthalten (Abschnitt 1.2)."},
      {1303, kV1000, {{1720, "03"}, {1730, "N"}, {4170, "01.02.2021"}, {4160, "15.02.2021"}, {4180, "10.03.2021"}},
       4180, "", ""},
      {1303, kV1000, {{1720, "03"}, {1730, "N"}, {4170, "01.03.2021"}, {4160, "15.02.2021"}, {4180, ""}}, 4180, "", ""},
      {1303, kV1000, {{1720, "03"}, {4210, "02"}, {4190, ""}}, 4190, k051U,
       " Ist der Grund der Beendigung des Beschäftigungsverhältnisses 01, 02, 04 oder 05, ist Grundstellung nicht "
       "zulässig (Abschnitt 1.2)."},
      {1303, kV1000, {{1720, "03"}, {4210, "03"}, {4190, ""}}, 4190, "", ""},
      {1303, kV1000, {{1720, "03"}, {4210, "01"}, {4190, "31.03.2021"}, {4200, "30.03.2021"}}, 4190, k052U,
       " Das Datum darf nicht größer sein als Beendigung des Beschäftigungsverhältnisses zum (Abschnitt 1.2)."},
      {1303, kV1000, {{1720, "03"}, {4210, "01"}, {4190, "31.03.2021"}, {4200, "31.03.2021"}}, 4190, "", ""},
      {1303, kV1000, {{1720, "03"}, {4210, "01"}, {4200, ""}}, 4200, "DBMU063 Feld ENDE_BV_ZUM:",
       " Ist der Grund der Beendigun, so ist Grundstellung nicht zulässig."},
      {1303, kV1000, {{1720, "03"}, {4210, "00"}, {4200, ""}}, 4200, "", ""},
      {1303, kV1000, {{1720, "03"}, {4190, "31.03.2021"}, {4210, "00"}}, 4210,
       "DBMU071 Grund der Beendigung des Beschäftigungsverhältnises (Abschnitt 1.3):",
       " Bitte einen Grund für die Beendigung angeben."},
      {1303, kV1000, {{1720, "03"}, {4190, ""}, {4210, "00"}}, 4210, "", ""},
  });
  // The table ends with a row that passes, so the failing row runs once more on its own to leave
  // its error in the list for the check that follows.
  Lauf({1303, kV1000, {{1720, "03"}, {4190, "31.03.2021"}, {4210, "00"}}, 4210,
        "DBMU071 Grund der Beendigung des Beschäftigungsverhältnises (Abschnitt 1.3):",
        " Bitte einen Grund für die Beendigung angeben."});
  // Comparing vectors fixes the order as well as the content; the items are not in ascending
  // order.
  EXPECT_EQ(Fehlerliste()[0].vWeitere, (std::vector<int>{1189, 1190, 1186, 1187}));
}

// An unfilled date is not written the same way everywhere. In 4225 eight zeros pass as not filled,
// while an empty string is reported like the unreadable "xx". In 4220 the eight zeros also count
// as no value, which is why a kind of payment in 4240 is then refused.
TEST_F(DBMUTest, PartlyContinuedPay) {
  // Used when the value is not a date at all; a proper date that lies too far away is reported
  // under k103U instead.
  const std::string k100U =
      "DBMU100 Feld \"Bruttoarbeitsentgelt mtl. während Entgeltersatzleistung bis zum\" (Abschnitt 1.4):";
  const std::string k103U = "DBMU103 Feld \"Arbeitsentgelt wird weitergezahlt bis zum\" (Abschnitt 1.4):";
  // The date 01.05.2026 is more than 60 months ahead just for a processing day before 01.05.2021,
  // so that row depends on the day the check runs with. In 4231 a number alone is not enough:
  // -1,00 gets the message about numeric values, 100,00 passes. Weekly hours in 4500 are refused
  // while 4300 is empty and accepted once it holds 160.
  Laeufe({
      {1303, kV50, {{1720, "03"}, {4220, "31.03.2017"}, {4231, ""}}, 4220, "@DBMU092", ""},
      {1303, kV50, {{1720, "03"}, {4220, "31.03.2017"}, {4231, "100,00"}}, 4220, "", ""},
      {1303, kV50, {{1720, "03"}, {4220, "00000000"}, {4240, "1"}}, 4220,
       "Das Arbeitsentgelt wird teilweise weitergezahlt (Abschnitt 1.4):",
       " Feld enthält keinen Wert, dann darf auch keine Zahlungsart angegeben werden (Abschnitt 1.4)."},
      {1303, kV1000, {{1720, "03"}, {4225, "xx"}}, 4225, k100U,
       "Zulässig ist nur Grundstellung, 99999999 oder ein logisch richtiges Datum."},
      {1303, kV1000, {{1720, "03"}, {4225, ""}}, 4225, k100U,
       "Zulässig ist nur Grundstellung, 99999999 oder ein logisch richtiges Datum."},
      {1303, kV1000, {{1720, "03"}, {4225, "99999999"}}, 4225, "", ""},
      {1303, kV1000, {{1720, "03"}, {4225, "00000000"}}, 4225, "", ""},
      {1303, kV1000, {{1720, "03"}, {4225, "15.05.2021"}}, 4225, "", ""},
      {1303, kV1000, {{1720, "03"}, {4225, "01.05.2026"}}, 4225, k103U,
       "Ein logisch richtiges Datum darf nicht mehr als +/- 60 Monate vom Verarbeitungsdatum abweichen."},
      {1303, kV1000, {{1720, "03"}, {4231, "-1,00"}}, 4231,
       "DBMU090 Nettoarbeitsentgelt während des Bezuges von Mutterschaftsgeld (Abschnitt 1.4):",
       "Zulässig ist Grundstellung oder ein numerischer Wert."},
      {1303, kV1000, {{1720, "03"}, {4231, "100,00"}}, 4231, "", ""},
      {1303, kV1000, {{1720, "03"}, {4300, ""}, {4500, "38,5"}}, 4500, "Bezahlte Arbeitsstunden hat Grundstellung:",
       " Regelmäßige wöchentl. Arbeitszeit muss ebenfalls Grundstellung haben."},
      {1303, kV1000, {{1720, "03"}, {4300, "160"}, {4500, "38,5"}}, 4500, "", ""},
  });
  // Run again by itself, since the last row of the table records nothing and the form item and
  // page of this error are still to be checked.
  Lauf({1303, kV1000, {{1720, "03"}, {4300, ""}, {4500, "38,5"}}, 4500, "Bezahlte Arbeitsstunden hat Grundstellung:",
        " Regelmäßige wöchentl. Arbeitszeit muss ebenfalls Grundstellung haben."});
  EXPECT_EQ(Fehlerliste()[0].nFormFeld, 1237);
  EXPECT_EQ(Fehlerliste()[0].nSeite, 1);
}

// The field holds 99999999, and the actual date comes from form item 1199. It must lie strictly
// after the date in 4180, so the same day fails and the next day passes.
TEST_F(DBMUTest, PartlyContinuedPayMustEndAfterTheLastWorkingDay) {
  Zertifikat(1303, kV50);
  // The amount in 4231 is needed: without it, a filled 4220 would bring up DBMU092 and hide what
  // is tested here.
  Setze({{1720, "03"}, {4180, "10.03.2017"}, {4220, "99999999"}, {4231, "100,00"}});
  // Sets form items, not fields. The date equals the one in 4180, which is the last value that
  // still fails.
  SetzeItems({{1199, "10.03.2017"}});
  EXPECT_EQ(Pruefe(4220), -1);
  EXPECT_EQ(Texte(), (std::vector<std::string>{" DBMU081 Das Arbeitsentgelt wird teilweise weitergezahlt (Abschnitt 1.4):| "
                                               "Datum muss nach dem letzten Arbeitstag liegen (Abschnitt 1.2)."}));
  // Certificate and field values stay in place for the next step; what has to go is the error just
  // recorded.
  LeereFehler();
  SetzeItems({{1199, "11.03.2017"}});
  EXPECT_EQ(Pruefe(4220), 0);
  // With the box of pay continued throughout the date is not read.
  SetzeItems({{1199, "01.03.2017"}, {1197, "1"}});
  EXPECT_EQ(Pruefe(4220), 0);
}

// Checking 4231 alone also judges the kind of payment in 4240, and the first error does not stop
// the second. Both values must be filled when 4220 is filled and both empty when it is empty. The
// return value stays -1 however many errors were recorded.
TEST_F(DBMUTest, NetPayBelowVersion900AddsEveryErrorAtOnce) {
  Zertifikat(1303, kV50);
  Setze({{1720, "03"}, {4220, "99999999"}, {4240, ""}, {4231, ""}});
  EXPECT_EQ(Pruefe(4231), -1);
  // DBMU092 has to come before DBMU102. Form item, page and kind are 0 and there are no further
  // items, so these errors do not point to a place on the form.
  EXPECT_EQ(Fehlerliste(),
            (std::vector<Fehler>{
                {" DBMU092 Ist im Feld Teilw-Ae einlogisch richtiges Datum oder 99999999 vorhanden (Abschnitt 1.4):",
                 " so ist im Feld Waehreel_netto keine Grundstellung erlaubt (Abschnitt 1.4).", 0, 0, 0, {}},
                {" DBMU102 Im Feld Zahlungsart ist keine Grundstellung zulässig, (Abschnitt 1.4):",
                 " wenn im Feld Teilw_Ae ein logisch richtiges Datum oder 99999999 enthalten ist (Abschnitt 1.4).", 0, 0,
                 0, {}}}));
  // Recording the errors must also put the data object into its error status, beyond the -1 that
  // Pruefe returns.
  EXPECT_EQ(m_pDaten->GetFehlerStatus(), EntgeltFormularDaten::eStatusFehler);

  LeereFehler();
  // The mirror image: 4220 is empty and the other two are filled, which gives DBMU091 and DBMU101.
  // The reason 03 from the first Setze is still in force, as just the changed fields are set.
  Setze({{4220, ""}, {4240, "1"}, {4231, "100,00"}});
  EXPECT_EQ(Pruefe(4231), -1);
  EXPECT_EQ(Texte(), (std::vector<std::string>{
                         " DBMU091 Ist im Feld Teilw-Ae Grundstellung vorhanden (Abschnitt 1.4):| so ist im Feld "
                         "Waehreel_netto nur Grundstellung erlaubt (Abschnitt 1.4).",
                         " DBMU101 Ist im Feld Teilw-Ae Grundstellung vorhanden (Abschnitt 1.4):| so ist im Feld Zahl_Art "
                         "nur Grundstellung erlaubt (Abschnitt 1.4)."}));

  LeereFehler();
  // With all three filled neither rule applies. The list is checked as well as the return value,
  // so the errors of the step before must have been cleared.
  Setze({{4220, "31.03.2017"}, {4240, "1"}, {4231, "100,00"}});
  EXPECT_EQ(Pruefe(4231), 0);
  EXPECT_TRUE(Fehlerliste().empty());
}

// An empty 4280 is judged by several rules. With 4260 at "1" it is mandatory while 4270 is "0" and
// optional when 4270 is "1". Reason 06 in 4210 also makes it mandatory; a cancellation lifts that
// with kV1000 but not with kV50. The periods run backwards in time: the end in 4440 must lie
// before the beginning in 4350, so 31.03.2021 fails against 01.02.2021 and 31.01.2021 passes.
TEST_F(DBMUTest, NetPayPeriodDates) {
  const std::string kNicht = " nicht korrekt gefuellt.";
  Laeufe({
      {1303, kV1000, {{1720, "03"}, {4260, "1"}, {4270, "0"}, {4280, ""}}, 4280,
       "DBMU141 Nettoarbeitsentgelt Datum Beginn1 (Abschnitt 2.3.1):", " Pflichtfeld nicht gefuellt."},
      {1303, kV1000, {{1720, "03"}, {4260, "1"}, {4270, "1"}, {4280, ""}}, 4280, "", ""},
      {1303, kV1000, {{1720, "03"}, {1730, "N"}, {4210, "06"}, {4280, ""}}, 4280,
       "DBMU143 Datum Beginn 1 (Abschnitt 2.3.1):",
       "Grundstellung ist nicht zulässig, wenn unter Punkt 1.3 \"zulässige Auflösung\" angegeben ist."},
      {1303, kV1000, {{1720, "03"}, {1730, "J"}, {4210, "06"}, {4280, ""}}, 4280, "", ""},
      {1303, kV50, {{1720, "03"}, {1730, "J"}, {4210, "06"}, {4280, ""}}, 4280,
       "DBMU143 Datum Beginn 1 (Abschnitt 2.3.1):",
       "Grundstellung ist nicht zulässig, wenn unter Punkt 1.3 \"zulässige Auflösung\" angegeben ist."},
      {1303, kV1000, {{1720, "03"}, {4280, "xx"}}, 4280, "DBMU140 Datum Beginn 1 (Abschnitt 2.3.1):", kNicht},
      {1303, kV1000, {{1720, "03"}, {4280, "01.01.2021"}}, 4280, "", ""},
      {1303, kV1000, {{1720, "03"}, {4290, ""}}, 4290, "DBMU150 Datum Ende 1 (Abschnitt 2.3.1):", kNicht},
      {1303, kV1000, {{1720, "03"}, {4290, "31.01.2021"}}, 4290, "", ""},
      {1303, kV1000, {{1720, "03"}, {4440, ""}}, 4440, "DBMU290 Datum Ende 3 (Abschnitt 2.3.1):", kNicht},
      {1303, kV1000, {{1720, "03"}, {4350, "01.02.2021"}, {4440, "31.03.2021"}}, 4440,
       "DBMU293 Datum Ende 3 (Abschnitt 2.3.1):", " muß kleiner sein als Datum Beginn 2."},
      {1303, kV1000, {{1720, "03"}, {4350, "01.02.2021"}, {4440, "31.01.2021"}}, 4440, "", ""},
  });
}

// The limit is exclusive and fractions count: 360,5 hours pass and 361 fail, and for days 31
// fails. The mark in 4270 excludes one of the two units: "1" forbids hours, "0" forbids days. The
// ban on days ends with a version that depends on the field: 4321 is free from kV900 on, 4401
// still fails there and is free with kV901.
TEST_F(DBMUTest, UnpaidHoursAndDays) {
  const std::string kStunden = "Zulässig ist Grundstellung oder ein Wert < 361.";
  const std::string kFest = "Ist das Feld Monatsgehalt/festes Monatsentgelt angegeben, ist nur Grundstellung zulässig.";
  const std::string k180U = "DBMU180 Unbezahlte Arbeitsstunden unentschuldigt Monat 1 (Abschnitt 2.3.1):";
  Laeufe({
      {1303, kV1000, {{1720, "03"}, {4320, "361"}}, 4320, k180U, kStunden},
      {1303, kV1000, {{1720, "03"}, {4320, "360,5"}}, 4320, "", ""},
      {1303, kV1000, {{1720, "03"}, {4270, "1"}, {4320, ""}}, 4320, "", ""},
      {1303, kV1000, {{1720, "03"}, {4270, "1"}, {4320, "5"}}, 4320,
       "DBMU181 Unbezahlte Arbeitsstunden unentschuldigt Monat 1 (Abschnitt 2.3.1):", kFest},
      {1303, kV1000, {{1720, "03"}, {4321, "31"}}, 4321,
       "DBMU182 Unbezahlte Arbeitstage unentschuldigt Monat 1 (Abschnitt 2.3.1):",
       "Zulässig ist Grundstellung oder ein Wert < 31."},
      {1303, kV50, {{1720, "03"}, {4270, "0"}, {4321, "5"}}, 4321,
       "DBMU183 Unbezahlte Arbeitsstunden unentschuldigt Monat 3 (Abschnitt 2.3.1):", kM2},
      {1303, kV900, {{1720, "03"}, {4270, "0"}, {4321, "5"}}, 4321, "", ""},
      {1303, kV900, {{1720, "03"}, {4270, "0"}, {4401, "5"}}, 4401,
       "DBMU253 Unbezahlte Arbeitsstunden unentschuldigt Monat 3 (Abschnitt 2.3.1):", kM3},
      {1303, kV901, {{1720, "03"}, {4270, "0"}, {4401, "5"}}, 4401, "", ""},
      {1303, kV900, {{1720, "03"}, {4270, "1"}, {4401, "5"}}, 4401, "", ""},
  });
}

// Every month of the unpaid hours and days: the first rule at its limit, the
// second rule against the fixed monthly salary (days: only below the row's
// version), each with the heading the row carries.
TEST_F(DBMUTest, EveryMonthOfUnpaidHoursAndDays) {
  const std::string kEnde = " (Abschnitt 2.3.1):";
  const std::string kFest = "Ist das Feld Monatsgehalt/festes Monatsentgelt angegeben, ist nur Grundstellung zulässig.";
  // One entry for each hour or day field. For days, vorGrenze is a version with the second rule
  // and abGrenze one without it. For hours both hold the same version, and abGrenze is not used.
  const struct {
    int nFeld;
    bool bTage;
    std::string sErste, sZweite;
    pruefungtest::Stichtag vorGrenze, abGrenze;  // days: the second rule applies on the first day only
    std::string sZweiteMeldung;
  } kZeilen[] = {
      {4320, false, "DBMU180 Unbezahlte Arbeitsstunden unentschuldigt Monat 1",
       "DBMU181 Unbezahlte Arbeitsstunden unentschuldigt Monat 1", kV1000, kV1000, kFest},
      {4321, true, "DBMU182 Unbezahlte Arbeitstage unentschuldigt Monat 1",
       "DBMU183 Unbezahlte Arbeitsstunden unentschuldigt Monat 3", kV50, kV900, kM2},
      {4330, false, "DBMU190 Unbezahlte Arbeitsstunden entschuldigt Monat 1",
       "DBMU191 Unbezahlte Arbeitsstunden entschuldigt Monat 1", kV1000, kV1000, kFest},
      {4331, true, "DBMU192 Unbezahlte Arbeitstage entschuldigt Monat 1",
       "DBMU193 Unbezahlte Arbeitsstunden entschuldigt Monat 1", kV50, kV900, kM2},
      {4400, false, "DBMU250 Unbezahlte Arbeitsstunden unentschuldigt Monat 2",
       "DBMU251 Unbezahlte Arbeitsstunden unentschuldigt Monat 2", kV1000, kV1000, kFest},
      {4401, true, "DBMU252 Unbezahlte Arbeitstage unentschuldigt Monat 1",
       "DBMU253 Unbezahlte Arbeitsstunden unentschuldigt Monat 3", kV900, kV901, kM3},
      {4410, false, "DBMU260 Unbezahlte Arbeitsstunden entschuldigt Monat 2",
       "DBMU261 Unbezahlte Arbeitsstunden entschuldigt Monat 2", kV1000, kV1000, kFest},
      {4411, true, "DBMU262 Unbezahlte Arbeitstage entschuldigt Monat 2",
       "DBMU263 Unbezahlte Arbeitsstunden entschuldigt Monat 2", kV900, kV901, kM2},
      {4470, false, "DBMU320 Unbezahlte Arbeitsstunden unentschuldigt Monat 3",
       "DBMU321 Unbezahlte Arbeitsstunden unentschuldigt Monat 3", kV1000, kV1000, kFest},
      {4471, true, "DBMU322 Unbezahlte Arbeitstage unentschuldigt Monat 1",
       "DBMU323 Unbezahlte Arbeitsstunden unentschuldigt Monat 3", kV900, kV901, kM2},
      {4480, false, "DBMU330 Unbezahlte Arbeitsstunden entschuldigt Monat 3",
       "DBMU331 Unbezahlte Arbeitsstunden entschuldigt Monat 3", kV1000, kV1000, kFest},
      {4481, true, "DBMU332 Unbezahlte Arbeitstage entschuldigt Monat 3",
       "DBMU333 Unbezahlte Arbeitsstunden entschuldigt Monat 3", kV900, kV901, kM2},
  };
  for (const auto& z : kZeilen) {
    // The smallest value that is refused, next to the largest whole number that still passes, so a
    // shift of the limit by one in either direction shows up.
    const char* sZuViel = z.bTage ? "31" : "361";
    const char* sGerade = z.bTage ? "30" : "360";
    const std::string sGrenze = z.bTage ? "Zulässig ist Grundstellung oder ein Wert < 31."
                                        : "Zulässig ist Grundstellung oder ein Wert < 361.";
    // The salary box that fires the second rule: "1" for hours, "0" for days.
    const char* sFest = z.bTage ? "0" : "1";
    // The opposite mark keeps the second rule out of the first two rows. Otherwise 30 days or 360
    // hours would be reported for the salary and not for the limit.
    const char* sAnders = z.bTage ? "1" : "0";
    // The third and fourth rows use the mark that fires the second rule. The value 5 is well below
    // both limits, so the error can come from the salary alone, and the empty field shows that the
    // mark by itself is no error.
    Laeufe({
        {1303, z.vorGrenze, {{1720, "03"}, {4270, sAnders}, {z.nFeld, sZuViel}}, z.nFeld, z.sErste + kEnde, sGrenze},
        {1303, z.vorGrenze, {{1720, "03"}, {4270, sAnders}, {z.nFeld, sGerade}}, z.nFeld, "", ""},
        {1303, z.vorGrenze, {{1720, "03"}, {4270, sFest}, {z.nFeld, "5"}}, z.nFeld, z.sZweite + kEnde,
         z.sZweiteMeldung},
        {1303, z.vorGrenze, {{1720, "03"}, {4270, sFest}, {z.nFeld, ""}}, z.nFeld, "", ""},
    });
    // Repeats the third row in the later version and expects nothing: 4401 with the value 5 fails
    // with kV900 and passes with kV901. Hours are left out because their second rule is not tied
    // to a version here.
    if (z.bTage) Lauf({1303, z.abGrenze, {{1720, "03"}, {4270, sFest}, {z.nFeld, "5"}}, z.nFeld, "", ""});
  }
}

// An empty field and an impossible date get the same message. February 2021 has 28 days, so
// 31.02.2021 is refused although its format is right, and 28.02.2021 passes.
TEST_F(DBMUTest, DatesOfTheSecondAndThirdNetPayPeriod) {
  const std::string kNicht = " nicht korrekt gefuellt.";
  // std::pair deduces const char* for the headings, not arrays of different lengths. The three
  // pairs thus share one type, which the loop over a braced list requires.
  for (const auto& [nFeld, sUeberschrift] :
       {std::pair{4350, "DBMU210 Datum Beginn 2 (Abschnitt 2.3.1):"}, std::pair{4360, "DBMU220 Datum Ende 2 (Abschnitt 2.3.1):"},
        std::pair{4430, "DBMU280 Datum Beginn 3 (Abschnitt 2.3.1):"}}) {
    Laeufe({
        {1303, kV1000, {{1720, "03"}, {nFeld, ""}}, nFeld, sUeberschrift, kNicht},
        {1303, kV1000, {{1720, "03"}, {nFeld, "31.02.2021"}}, nFeld, sUeberschrift, kNicht},
        {1303, kV1000, {{1720, "03"}, {nFeld, "28.02.2021"}}, nFeld, "", ""},
    });
  }
}

}  // namespace
