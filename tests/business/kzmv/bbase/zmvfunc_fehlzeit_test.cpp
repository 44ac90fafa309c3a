/*
 * Pins the fixed tables of ZMVFunc that translate between kinds of absence, payroll absence keys,
 * form numbers and reason texts. It needs no payroll; where a method takes one, it gets a null
 * pointer. Most lookups answer an unknown value with 0, an empty text or a fixed text. The
 * mappings between absence key and form number also record an assertion, in a list shared by the
 * whole process, so the tests check that list as well as the result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

#include "bbase/zmvfunc.h"
#include "trq/fvassert.h"

namespace {

class FehlzeitTest : public ::testing::Test {
 protected:
  // The recorded assertions outlive a test, so they are cleared on both sides. Leftovers would
  // break the tests that expect an empty list or an exact count.
  void SetUp() override { FV_ClearAssertions(); }
  void TearDown() override { FV_ClearAssertions(); }
  ZMVFunc m_func;
};

}  // namespace

// The text is compared whole, including case and trailing blanks: "Verletztengeld" gives 1,
// "Verletztengeld " gives 0. Anything unknown gives 0 as well.
TEST_F(FehlzeitTest, KindOfAbsenceToFEHLART) {
  const std::pair<const char*, unsigned short> faelle[] = {
      {"Krankengeld", 1},
      {"Krankentagegeld", 1},
      {"KurzarbeitergeldKrankengeld", 1},
      {"Übergangsgeld", 1},
      {"Verletztengeld", 1},
      {"Pflege eines kranken Kindes ohne Anspruch auf Arbeitsentgelt, Zahlung von Krankengeld", 2},
      {"Verletztengeld Kinderpflege", 2},
      {"Mutterschutzfrist", 3},
      {"Versorgungskrankengeld", 4},
      {"Verletztengeld ", 0},  // whole texts only
      {"verletztengeld", 0},
      {"", 0},
  };
  for (const auto& [art, code] : faelle) EXPECT_EQ(ZMVFunc::ArtDerFehlzeitToFEHLART(art), code) << art;
}

// Several keys share one kind, such as 31, 54, 55 and 57 for "01". The kind is a two-digit text
// with its leading zero, and an unknown key gives an empty text.
TEST_F(FehlzeitTest, AbsenceKeyToKindOfAbsence) {
  const std::pair<const char*, const char*> faelle[] = {
      {"31", "01"}, {"54", "01"}, {"55", "01"}, {"57", "01"}, {"21", "02"}, {"58", "02"}, {"32", "03"},
      {"35", "04"}, {"46", "05"}, {"36", "06"}, {"44", "07"}, {"37", "08"}, {"48", "08"}, {"38", "08"},
      {"39", "08"}, {"23", "09"}, {"22", "10"}, {"42", "11"}, {"59", "11"}, {"43", "12"}, {"62", "13"},
      {"63", "14"}, {"66", "14"}, {"64", "15"}, {"50", "16"},
      {"30", ""},   {"", ""},     {"031", ""},  // the key as text, compared whole
  };
  for (const auto& [schluessel, art] : faelle)
    EXPECT_EQ(m_func.FehlzeitenschluesselZuArtDerFehlzeit(schluessel), art) << schluessel;
}

// The trailing blanks belong to the expected values: 1121 has none, 1122 has one. Trimming the
// texts would change what callers compare or print.
TEST_F(FehlzeitTest, ReasonTextsKeepTheirTrailingBlanks) {
  const std::pair<int, const char*> lohngrund[] = {
      {50, "Entgeltfortzahlung, AU liegt vor "},
      {64, "Bezahlte Freistellung für die Pflege eines schwerstkranken Kindes"},
      {1101, "Krankheit, Zahlung von Krankengeld"},
      {1104, "Versorgungskrankengeld"},
      {1121, "Verletztengeld"},
      {1122, "Übergangsgeld UV "},
      {1202, "Pflege eines kranken Kindes ohne Anspruch auf Arbeitsentgelt, Zahlung von Krankengeld "},
      {1223, "Verletztengeld Kinderpflege "},
      {1303, "Mutterschutzfrist "},
      {1431, "Übergangsgeld BA "},
      {1611, "Übergangsgeld RV medizinische Reha "},
      {1612, "Übergangsgeld RV zur Teilhabe "},
      {1741, "Anforderung Vorerkrankung "},
      {1742, "Anforderung Ende Entgeltersatzleistung "},
      {2121, ""},
      {0, ""},
  };
  for (const auto& [nr, text] : lohngrund) EXPECT_EQ(ZMVFunc::FormIDToLohngrund(nr), text) << nr;

  // This table goes by absence key, not by form number. Keys 21 and 31 have forms of their own but
  // no extended text, so they give an empty one.
  const std::pair<int, const char*> erweitert[] = {
      {25, "Pflege eines kranken Kindes ohne Anspruch auf Arbeitsentgelt, keine Zahlung von Krankengeld"},
      {27, "Arbeitsunfähigkeitszeiten bei beschäftigten EU-/Altersvollrentnern über das Ende der Entgeltfortzahlung "
           "hinaus"},
      {33, "Übergangsgeld (DEÜV)"},
      {36, "Elternzeit"},
      {41, "KUG / S-KUG krank"},
      {65, "Zahlung von Entgeltersatzleistung wegen Arbeitsunfähigkeit anlässlich einer Blutstammzellen, Organ- oder "
           "Gewebsspende"},
      {66, "Pflegezeit mit vollständiger Freistellung für die Betreuung oder Begleitung des Pflegebedürftigen"},
      {21, ""},
      {31, ""},
  };
  for (const auto& [schluessel, text] : erweitert)
    EXPECT_EQ(ZMVFunc::FormIDToLohngrundErweitert(schluessel), text) << schluessel;
  // Every key with an extended text is one that the end-of-benefit request
  // accepts.
  for (int schluessel = 0; schluessel < 100; ++schluessel)
    if (!ZMVFunc::FormIDToLohngrundErweitert(schluessel).IsEmpty()) {
      // An accepted key comes back unchanged, a rejected one would be 0. A new extended text
      // therefore also needs its key in the list for 1742.
      EXPECT_EQ(m_func.GetLohnFehlzeitIDFromFormID_DBVO("1742", schluessel, nullptr, 0, 1), schluessel);
    }
}

// The code is replaced by its text in the same variable. Converting twice would lose the reason,
// since a text is no known code and ends as "unbekannter Grund".
TEST_F(FehlzeitTest, ReasonOfAChangeOfWorkingTime) {
  const std::pair<const char*, const char*> faelle[] = {
      {"1", "Altersteilzeitvereinbarung"},
      {"6", "Änderung in Teilzeit"},
      {"9", "Familienpflegezeit u. Nachpflegephase"},
      {"10", "Änderung innerhalb der Vollzeit"},
      {"11", "Sonstiges (z.B. Pflegeunterstützungsgeld)"},
      {"0", "unbekannter Grund"},
      {"12", "unbekannter Grund"},
      {"Teilzeit", "unbekannter Grund"},
      {"", "unbekannter Grund"},
  };
  for (const auto& [code, text] : faelle) {
    PtString wert(code);
    m_func.GetGRUNDARBEITSZEITAENDERUNG(wert);
    EXPECT_EQ(wert, text) << code;
  }
}

// Each row is followed from key to form and, where marked, back again: 31 gives 1101 and 1101
// gives 31. The keys 50 and 64 serve as their own form number and have no way back.
TEST_F(FehlzeitTest, AbsenceKeyAndFormBothWays) {
  struct Zeile {
    int fehlzeit, formular;
    bool rueckwaerts;
  };
  const Zeile tabelle[] = {
      {21, 1202, true}, {31, 1101, true}, {32, 1303, true}, {35, 1104, true}, {50, 50, false}, {52, 1611, true},
      {53, 1612, true}, {54, 1122, true}, {55, 1431, true}, {57, 1121, true}, {58, 1223, true}, {64, 64, false},
  };
  for (const auto& z : tabelle) {
    SCOPED_TRACE(z.fehlzeit);
    EXPECT_EQ(m_func.GetFormIDFromLohnFehlzeitID(PtString(z.fehlzeit)), z.formular);
    if (z.rueckwaerts) {
      EXPECT_EQ(m_func.GetLohnFehlzeitIDFromFormID(PtString(z.formular)), z.fehlzeit);
    }
  }
  // Values inside the tables must not leave an assertion behind.
  EXPECT_TRUE(FV_Assertions().empty());

  // A request has no absence key of its own: no assertion.
  EXPECT_EQ(m_func.GetLohnFehlzeitIDFromFormID("1741"), 0);
  EXPECT_EQ(m_func.GetLohnFehlzeitIDFromFormID("1742"), 0);
  EXPECT_TRUE(FV_Assertions().empty());
}

// A value without a mapping gives 0 and one assertion that names the value. A full form number
// such as 110121 is outside the table too; only the group 1101 is known.
TEST_F(FehlzeitTest, ValuesOutsideTheTablesAreAsserted) {
  struct Fall {
    int ergebnis;
    const char* text;
  };
  // The calls run while this array is being filled. A braced list is evaluated from left to right,
  // so assertion i belongs to row i.
  const Fall faelle[] = {
      {m_func.GetFormIDFromLohnFehlzeitID("22"), "Fehler beim Ermitteln der FormularID aus der FehlzeitID. Fehlzeit: 22"},
      {m_func.GetFormIDFromLohnFehlzeitID(""), "Fehler beim Ermitteln der FormularID aus der FehlzeitID. Fehlzeit: "},
      {m_func.GetLohnFehlzeitIDFromFormID("46"),
       "Fehler beim Ermitteln der FehlzeitID aus der FormularID. FormularID: 46"},
      // 50 and 64 lead to a form number but not back.
      {m_func.GetLohnFehlzeitIDFromFormID("50"),
       "Fehler beim Ermitteln der FehlzeitID aus der FormularID. FormularID: 50"},
      {m_func.GetLohnFehlzeitIDFromFormID("110121"),
       "Fehler beim Ermitteln der FehlzeitID aus der FormularID. FormularID: 110121"},
  };
  // Fatal on purpose: the loop reads the assertions by index and needs as many of them as there
  // are rows.
  ASSERT_EQ(FV_Assertions().size(), std::size(faelle));
  for (size_t i = 0; i < std::size(faelle); ++i) {
    SCOPED_TRACE(faelle[i].text);
    EXPECT_EQ(faelle[i].ergebnis, 0);
    EXPECT_EQ(FV_Assertions()[i].expression, "FALSE");
    EXPECT_EQ(FV_Assertions()[i].text, faelle[i].text);
  }
}

TEST_F(FehlzeitTest, KeysThatTheRequestFormsAccept) {
  // Without payroll access: 1741 accepts key 50 only with an incapacity
  // certificate, which cannot be asked for.
  const int vorerkrankung[] = {31, 35, 52, 53, 54, 55, 57};
  const int ende[] = {21, 25, 26, 27, 28, 31, 32, 33, 34, 35, 36, 41, 42, 44, 46, 47, 52, 53, 54, 55, 57, 58, 59, 64,
                      65, 66};
  // Going through all numbers from 0 to 100 also catches a key that is accepted by mistake, not
  // just one that is missing.
  for (int schluessel = 0; schluessel <= 100; ++schluessel) {
    SCOPED_TRACE(schluessel);
    bool bei1741 = std::find(std::begin(vorerkrankung), std::end(vorerkrankung), schluessel) != std::end(vorerkrankung);
    bool bei1742 = std::find(std::begin(ende), std::end(ende), schluessel) != std::end(ende);
    EXPECT_EQ(m_func.GetLohnFehlzeitIDFromFormID_DBVO("1741", schluessel, nullptr, 0, 1), bei1741 ? schluessel : 0);
    EXPECT_EQ(m_func.GetLohnFehlzeitIDFromFormID_DBVO("1742", schluessel, nullptr, 0, 1), bei1742 ? schluessel : 0);
    // 1101 is not one of the request forms and accepts no key here, not even 31, which the plain
    // mapping assigns to it. This is a normal 0 without an assertion.
    EXPECT_EQ(m_func.GetLohnFehlzeitIDFromFormID_DBVO("1101", schluessel, nullptr, 0, 1), 0);
  }
  EXPECT_TRUE(FV_Assertions().empty());
}
