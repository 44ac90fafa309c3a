/*
 * Covers field rules that depend on other parts of a certificate: the marks of the message record
 * DSLW, the block DBEE, and the request block DBVO with its earlier periods. Tables for Laeufe
 * state the form, version, values, checked field and expected error; two empty strings expect
 * none, and an @ marks an error named by its code. The last two tests go further: one validates a
 * whole certificate at once, the other compares what an error carries besides its text.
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

class IndividuellTest : public pruefungtest::PruefTest {};

// Nonsense in a field without a rule must not be reported, and a rule that reads a field the form
// does not have must end quietly.
TEST_F(IndividuellTest, FieldWithoutRuleAndMissingFieldsRecordNothing) {
  Laeufe({
      {1101, kV1000, {{1720, "01"}, {1000, "Unsinn"}}, 1000, "", ""},
      {1101, kV1000, {{1720, "01"}, {1200, "Unsinn"}}, 1200, "", ""},
      // Rule 1891 needs field 2150, which a request has not.
      {1741, kV1000, {{1720, "41"}, {1891, "X"}}, 1891, "", ""},
  });
}

// Field 1770 is judged by the reason: N fails under 01 and 31 but passes under 02 and 71, while J
// passes under 11 and fails under 41. Under reason 03 the date in 4200 decides: a real date
// requires J, eight zeros count as no date and require N.
TEST_F(IndividuellTest, MessageRecordDSLW) {
  const std::string k245U = "DSLW245 Fehlzeiten ohne Arbeitsentgelt (Abschnitt 5)";
  const std::string k245M =
      "Fehltage dürfen nur gemeldet werden, wenn unter 1.3. \"Beschäftigungsverhältnis wurde beendet\" ausgefüllt ist.";
  // Heading and message are one sentence cut in two, so the trailing blank here and the two
  // leading blanks of the message are part of the comparison.
  const std::string k375U = "DSLW375 Im Feld \"MM-TRAKUG\" ist nur \"N\" zulässig, ";
  const std::string k375M =
      "  wenn im Feld \"MM-KUG\" (Stelle 058 im DBAL) der Wert \"0\", \"1\" oder \"2\" enthalten ist.";
  // For 1891 the value in 2150 comes first: with "1" a J is refused in both versions tried. With
  // "3", reason 11 refuses J with kV900 and accepts it with kV901, reason 31 still refuses it with
  // kV901, and reason 01 demands it. A cancellation relaxes 1892 from J alone to J or N, and any
  // other value then gets a different code.
  Laeufe({
      {1101, kV1000, {{1720, "01"}, {1770, "N"}}, 1770, "@DSLW242", ""},
      {1101, kV1000, {{1720, "31"}, {1770, "N"}}, 1770, "@DSLW242", ""},
      {1101, kV1000, {{1720, "02"}, {1770, "N"}}, 1770, "", ""},
      {1101, kV1000, {{1720, "11"}, {1770, "J"}}, 1770, "", ""},
      {1101, kV1000, {{1720, "41"}, {1770, "J"}}, 1770, "@DSLW243", ""},
      {1101, kV1000, {{1720, "71"}, {1770, "N"}}, 1770, "", ""},
      // Reason 03 looks at the end of employment of DBMU.
      {1303, kV1000, {{1720, "03"}, {1770, "J"}}, 1770, k245U, k245M},
      {1303, kV1000, {{1720, "03"}, {4200, "00000000"}, {1770, ""}}, 1770, k245U, k245M},
      {1303, kV1000, {{1720, "03"}, {4200, "00000000"}, {1770, "N"}}, 1770, "", ""},
      {1303, kV1000, {{1720, "03"}, {4200, "15.03.2021"}, {1770, "N"}}, 1770, "@DSLW244", ""},
      {1303, kV1000, {{1720, "03"}, {4200, "15.03.2021"}, {1770, "J"}}, 1770, "", ""},
      {1101, kV1000, {{1720, "03"}, {1770, "X"}}, 1770, "", ""},  // no field 4200
      // MM-TRAKUG against the reason, and against MM-KUG.
      {1101, kV900, {{1720, "11"}, {2150, "3"}, {1730, "N"}, {1891, "J"}}, 1891, "@DSLW372", ""},
      {1101, kV901, {{1720, "11"}, {2150, "3"}, {1730, "N"}, {1891, "J"}}, 1891, "", ""},
      {1101, kV901, {{1720, "31"}, {2150, "3"}, {1730, "N"}, {1891, "J"}}, 1891, "@DSLW372", ""},
      {1101, kV900, {{1720, "11"}, {2150, "1"}, {1730, "N"}, {1891, "J"}}, 1891, k375U, k375M},
      {1101, kV901, {{1720, "11"}, {2150, "1"}, {1730, "N"}, {1891, "J"}}, 1891, k375U, k375M},
      {1101, kV901, {{1720, "01"}, {2150, "0"}, {1730, "J"}, {1891, "J"}}, 1891, "", ""},
      {1101, kV1000, {{1720, "01"}, {2150, "3"}, {1730, "N"}, {1891, "N"}}, 1891, "@DSLW373", ""},
      {1101, kV1000, {{1720, "01"}, {2150, "3"}, {1730, "N"}, {1891, "J"}}, 1891, "", ""},
      {1101, kV1000, {{1720, "01"}, {2150, "3"}, {1730, "J"}, {1891, "N"}}, 1891, "", ""},
      // The contact-person and reference marks.
      {1101, kV1000, {{1720, "01"}, {1730, "N"}, {1892, "X"}}, 1892, "DSLW382 Datenbaustein DBAP Ansprechpartner",
       "Zulässig ist bei Meldungen ungleich Stornierung nur \"J\"."},
      {1101, kV1000, {{1720, "01"}, {1730, "N"}, {1892, "N"}}, 1892, "DSLW382 Datenbaustein DBAP Ansprechpartner",
       "Zulässig ist bei Meldungen ungleich Stornierung nur \"J\"."},
      {1101, kV1000, {{1720, "01"}, {1730, "J"}, {1892, "X"}}, 1892, "DSLW380 Datenbaustein DBAP Ansprechpartner",
       "Zulässig ist \"N\" oder \"J\"."},
      {1101, kV1000, {{1720, "01"}, {1730, "J"}, {1892, "N"}}, 1892, "", ""},
      {1101, kV1000, {{1720, "01"}, {1730, "N"}, {1892, "J"}}, 1892, "", ""},
      {1101, kV1000, {{1720, "01"}, {1893, ""}}, 1893, "DSLW390 Datenbaustein DBID Ansprechpartner",
       "Zulässig ist \"N\" oder \"J\"."},
      {1101, kV1000, {{1720, "01"}, {1893, "N"}}, 1893, "", ""},
  });
}

// An empty field and a date that does not exist share one message, although its wording speaks of
// the empty case.
TEST_F(IndividuellTest, BlockDBEE) {
  const std::string kU = "DBEE Beginn der Entgeltersatzleistung Arbeitgeber (Abschnitt 1.1):";
  Laeufe({
      {1742, kV1000, {{1720, "42"}, {9002, ""}}, 9002, kU, "Grundstellung ist unzulässig."},
      {1742, kV1000, {{1720, "42"}, {9002, "31.02.2021"}}, 9002, kU, "Grundstellung ist unzulässig."},
      {1742, kV1000, {{1720, "42"}, {9002, "15.03.2021"}}, 9002, "", ""},
  });
}

// The comparisons with 11002 are strict: a period that begins or ends on 20.03.2020 itself is
// refused. An end is also held against its own beginning, so 05.03.2020 in 11013 fails against
// 10.03.2020 in 11012. The cancellation mark switches off the checks of 11002 and 11003.
TEST_F(IndividuellTest, RequestBlockDBVO) {
  const std::string kDatum = "Zulässig ist nur ein logisch richtiges Datum.";
  Laeufe({
      {1741, kV1000, {{1720, "41"}, {11001, "3"}}, 11001, "@DBAV020", ""},
      {1741, kV1000, {{1720, "41"}, {11001, ""}}, 11001, "@DBAV020", ""},
      {1741, kV1000, {{1720, "41"}, {11001, "2"}}, 11001, "", ""},
      {1741, kV1000, {{1720, "41"}, {1730, "N"}, {11002, "xx"}}, 11002, "DBVO030 Datenbaustein DBVO:", kDatum},
      {1741, kV1000, {{1720, "41"}, {1730, "J"}, {11002, "xx"}}, 11002, "", ""},
      {1741, kV1000, {{1720, "41"}, {1730, "N"}, {11003, "0"}}, 11003, "DBVO061 Datenbaustein DBVO:",
       "Es ist mindestens eine vorherige Arbeitsunfähigkeit unter 2. zu erfassen."},
      {1741, kV1000, {{1720, "41"}, {1730, "J"}, {11003, "0"}}, 11003, "", ""},
      // Begins: only the first period has the date rule.
      {1741, kV1000, {{1720, "41"}, {11002, "20.03.2020"}, {11010, "xx"}}, 11010, "Datenbaustein DBVO:", kDatum},
      {1741, kV1000, {{1720, "41"}, {11002, "20.03.2020"}, {11012, "xx"}}, 11012, "", ""},
      {1741, kV1000, {{1720, "41"}, {11002, "20.03.2020"}, {11010, "20.03.2020"}}, 11010,
       "DBVO072 Datenbaustein DBVO:",
       "Das Beginndatum muss kleiner sein als der Beginn der Arbeitsunfähigkeit/Maßnahme."},
      {1741, kV1000, {{1720, "41"}, {11002, "20.03.2020"}, {11012, "21.03.2020"}}, 11012,
       "DBVO072 Datenbaustein DBVO:",
       "Das Beginndatum muss kleiner sein als der Beginn der Arbeitsunfähigkeit/Maßnahme."},
      {1741, kV1000, {{1720, "41"}, {11002, "20.03.2020"}, {11010, "01.03.2020"}}, 11010, "", ""},
      // Ends.
      {1741, kV1000, {{1720, "41"}, {11002, "20.03.2020"}, {11010, "01.03.2020"}, {11011, "20.03.2020"}}, 11011,
       "DBVO082 Datenbaustein DBVO:",
       "Das Endedatum muss kleiner sein als der Beginn der Arbeitsunfähigkeit/Maßnahme."},
      {1741, kV1000, {{1720, "41"}, {11002, "20.03.2020"}, {11012, "10.03.2020"}, {11013, "05.03.2020"}}, 11013,
       "DBVO083 Datenbaustein DBVO:",
       "Das Endedatum darf nicht kleiner sein als der Beginn der Arbeitsunfähigkeit/Maßnahme."},
      {1741, kV1000, {{1720, "41"}, {11002, "20.03.2020"}, {11010, "01.03.2020"}, {11011, "10.03.2020"}}, 11011, "",
       ""},
  });
}

TEST_F(IndividuellTest, PeriodsOfARequestAddUpForTheThirtyDayRule) {
  // The count in 11003 matches the two periods given. First and last day both count: 01.03. to
  // 10.03. makes 10 days and 01.02. to 05.02. makes 5, so the sum of 15 stays below the required
  // 30.
  Zertifikat(1741);
  Setze({{1720, "41"},
         {1730, "N"},
         {11001, "1"},
         {11002, "20.03.2020"},
         {11003, "2"},
         {11010, "01.03.2020"},
         {11011, "10.03.2020"},
         {11012, "01.02.2020"},
         {11013, "05.02.2020"}});
  // Has to succeed before ValidateAll, which works on the whole certificate and is not told a
  // field as Pruefe is.
  ASSERT_TRUE(MarkiereBausteine({11002}));
  EXPECT_EQ(m_pZert->ValidateAll(), -1);
  std::vector<std::string> v = Texte();
  // Calling back() on an empty vector is undefined, so the test stops here if nothing was
  // recorded.
  ASSERT_FALSE(v.empty());
  // 10 + 5 days of the periods, none for the current incapacity (no absence
  // of the payroll and no begin on the form).
  EXPECT_EQ(v.back(),
            "Fehler:|Die kumulierten Zeiten der anzufragenden Arbeitsunfähigkeiten müssen zum Zeitpunkt der Meldung "
            "mindestens 30 Tage umfassen.\nIm Moment werden 15 Tage bescheinigt.");
}

// An error given as text gets form item, page and further items from the checked field and has
// kind 0. An error named by its code brings its own kind.
TEST_F(IndividuellTest, RecordedErrorTakesTheFieldsItemsUnlessTheRuleSetsItsOwn) {
  Zertifikat(1742);
  Setze({{1720, "42"}, {9002, ""}});
  EXPECT_EQ(Pruefe(9002), -1);
  // Read from the field, not written as literals, so the test states where the values come from
  // and does not depend on the form's numbering.
  auto& f = Feld(9002);
  EXPECT_EQ(Fehlerliste(), (std::vector<Fehler>{{"DBEE Beginn der Entgeltersatzleistung Arbeitgeber (Abschnitt 1.1):",
                                                 "Grundstellung ist unzulässig.", f.m_nFormFeld, f.m_nSeite, 0,
                                                 f.m_vWeitereFormFelder}}));
  EXPECT_EQ(m_pDaten->GetFehlerStatus(), EntgeltFormularDaten::eStatusFehler);
  // A code error keeps the catalogue's kind.
  Zertifikat(1101);
  // Reason 01 with N is the case the table above expects as @DSLW242, which makes it an error
  // named by its code.
  Setze({{1720, "01"}, {1770, "N"}});
  EXPECT_EQ(Pruefe(1770), -1);
  ASSERT_EQ(Fehlerliste().size(), 1u);
  EXPECT_EQ(Fehlerliste()[0].nTyp, 2);
}

}  // namespace
