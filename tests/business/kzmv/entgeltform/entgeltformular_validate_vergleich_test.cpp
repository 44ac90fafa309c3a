#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/pruefungtest.h"

namespace {

using pruefungtest::Fehler;
using DUEVSatz = EntgeltFormular::DUEVSatz;

class VergleichTest : public pruefungtest::PruefTest {
 protected:
  void SetUp() override { Zertifikat(1101); }

  // This field with one rule against the other field; the values set; the
  // first pass run. Answers the message recorded, "" for none, and checks
  // the result and the error's items.
  std::string Regel(int nId, const char* sOp, int nAnderes, const char* sW, const char* sT, const char* sO) {
    LeereFehler();
    DUEVSatz& f = Feld(nId);
    f.RemoveAllVergleiche();
    f.m_bHatVergleiche = false;
    m_pZert->AddFeldVergleich(nId, sOp, nAnderes, sW);
    f.Set(sT);
    Feld(nAnderes).Set(sO);
    int nRes = m_pZert->ValidateBedingteFelder(&f, false);
    std::vector<Fehler> v = Fehlerliste();
    EXPECT_EQ(nRes, v.empty() ? 0 : -1);
    if (v.empty()) return "";
    EXPECT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].sUeberschrift, Beschreibung(nId) + ": ");
    EXPECT_EQ(v[0].nFormFeld, f.m_nFormFeld);
    EXPECT_EQ(v[0].nSeite, f.m_nSeite);
    EXPECT_EQ(v[0].nTyp, 1);
    EXPECT_EQ(v[0].vWeitere, f.m_vWeitereFormFelder);
    return v[0].sMeldung;
  }
};

TEST_F(VergleichTest, AmountOperators) {
  // 2280 and 2290 are amounts, compared in record form (cents); a fixed
  // value is taken as it stands, in record form.
  const std::string sAnderes = Beschreibung(2290);
  const struct {
    const char *sOp, *sW, *sT, *sO;
    std::string sMeldung;
  } kFaelle[] = {
      {"<", "", "1000", "1500", ""},
      {"<", "", "1500", "1500", "Wert muß kleiner sein als " + sAnderes},
      {"<", "", "", "1500", ""},  // an empty field breaks no order
      {"<=", "", "1500", "1500", ""},
      {"<=", "", "1600", "1500", "Wert muß kleiner gleich sein als " + sAnderes},
      {">", "", "1500", "1500", "Wert muß größer sein als " + sAnderes},
      {">", "", "1600", "1500", ""},
      {">=", "", "1400", "1500", "Wert muß größer oder gleich sein als " + sAnderes},
      {">=", "100000", "1400", "1500", ""},  // the fixed value replaces the other field
      {">=", "200000", "1400", "1000", "Wert muß größer oder gleich sein als " + sAnderes},
      {"=", "", "1400", "1500", "Wert muß übereinstimmen mit " + sAnderes},
      {"=", "", "1500", "1500", ""},
      {"!0", "500", "", "5", "Pflichtfeld nicht gefüllt."},
      {"!0", "500", "", "6", ""},
      {"!0", "500", "3", "5", ""},
      {"=0", "500", "3", "5", "Feld ist unvereinbar mit Feld " + sAnderes},
      {"=0", "500", "", "5", ""},
      {"0=0", "", "", "5", "Feld darf nur Grundstellung enthalten."},
      {"0=0", "", "", "", ""},
      {"0=0", "", "1", "5", ""},
      {">0", "700", "3", "1", "Feld muß leer sein."},
      {">0", "700", "3", "7", ""},
      {">0", "700", "", "1", ""},
      {"DEL", "", "", "5", ""},
      {"??", "", "1", "5", ""},
  };
  for (const auto& f : kFaelle)
    EXPECT_EQ(Regel(2280, f.sOp, 2290, f.sW, f.sT, f.sO), f.sMeldung) << f.sOp << " " << f.sT << " " << f.sO;
}

TEST_F(VergleichTest, DateOperators) {
  // 2270 and 2260 are dates.
  const std::string sAnderes = Beschreibung(2260);
  const struct {
    const char *sOp, *sW, *sT, *sO;
    std::string sMeldung;
  } kFaelle[] = {
      {"<=", "", "15.03.2020", "01.03.2020", "Wert muß kleiner gleich sein als " + sAnderes},
      {"<=", "", "01.03.2020", "15.03.2020", ""},
      {"<=", "", "", "01.03.2020", ""},   // this field empty
      {"<=", "", "15.03.2020", "", ""},   // the other date empty
      {"<=", "", "15.03.2020", "xx", ""}, // not a date
      {"<", "", "15.03.2020", "15.03.2020", "Wert muß kleiner sein als " + sAnderes},
      {">", "", "15.03.2020", "15.03.2020", "Wert muß größer sein als " + sAnderes},
      {">=", "", "14.03.2020", "15.03.2020", "Wert muß größer oder gleich sein als " + sAnderes},
      {">=", "01.03.2020", "14.03.2020", "15.03.2020", ""},
      {"=", "", "14.03.2020", "15.03.2020", "Wert muß übereinstimmen mit " + sAnderes},
      {"JAHRMONGLEICH", "", "15.03.2020", "01.03.2020", ""},
      {"JAHRMONGLEICH", "", "15.03.2020", "15.04.2020",
       ": Jahr und Monat müsser übereinstimmen mit " + sAnderes},
      {"JAHRGLEICH", "", "15.03.2020", "15.04.2020", ""},
      {"JAHRGLEICH", "", "15.03.2020", "15.04.2021", ": Jahr muss übereinstimmen mit " + sAnderes},
      {"0=0", "", "", "01.03.2020", "Feld darf nur Grundstellung enthalten."},
      {"0=0", "", "", "", ""},
      {">0", "", "15.03.2020", "01.03.2020", "Feld muß leer sein."},
      {">0", "", "", "01.03.2020", ""},
      {"DEL", "", "", "01.03.2020", ""},
  };
  for (const auto& f : kFaelle)
    EXPECT_EQ(Regel(2270, f.sOp, 2260, f.sW, f.sT, f.sO), f.sMeldung) << f.sOp << " " << f.sT << " " << f.sO;
}

TEST_F(VergleichTest, TextFieldsAreNeverComparable) {
  // 2061 is a text field: every rule on it is broken, also when empty.
  const std::string sAnderes = Beschreibung(2050);
  EXPECT_EQ(Regel(2061, "<=", 2050, "", "", ""), "ist nicht vergleichbar mit " + sAnderes);
  EXPECT_EQ(Regel(2061, "DEL", 2050, "", "J", ""), "");
}

TEST_F(VergleichTest, RecordFormDecidesYesNoAndZeroAmounts) {
  // ">0" with "N" against a yes/no field: broken only when it says yes.
  Zertifikat(1303);
  EXPECT_EQ(Regel(4300, ">0", 4270, "N", "12", "1"), "Feld muß leer sein.");
  EXPECT_EQ(Regel(4300, ">0", 4270, "N", "12", "0"), "");
  EXPECT_EQ(Regel(4300, ">0", 4270, "N", "12", ""), "");
  // Amounts compare in cents.
  EXPECT_EQ(Regel(4300, "<=", 4320, "", "1.500,00", "1.499,99"),
            "Wert muß kleiner gleich sein als " + Beschreibung(4320));
}

TEST_F(VergleichTest, SecondPassClearsWhatAnEmptyAmountDeletesAndRecordsNothing) {
  // Registered: 2541 (hours of period 2) "DEL" 2520 and 2530 (its dates).
  DUEVSatz& stunden = Feld(2541);
  ASSERT_TRUE(stunden.m_bHatVergleiche);
  const struct {
    const char* sStunden;
    bool bGeleert;
  } kFaelle[] = {{"", true}, {"0", true}, {"0,00", true}, {"5", false}, {"0,5", false}};
  for (const auto& f : kFaelle) {
    stunden.Set(f.sStunden);
    Feld(2520).Set("01.02.2021").Set(7L).SetNeinFeld("n");
    Feld(2530).Set("28.02.2021");
    EXPECT_EQ(m_pZert->ValidateBedingteFelder(&stunden, false), 0);
    EXPECT_EQ(Feld(2520).GetPtString(), "01.02.2021");  // the first pass changes nothing
    EXPECT_EQ(m_pZert->ValidateBedingteFelder(&stunden, true), 0);
    EXPECT_EQ(Feld(2520).HasValue(), !f.bGeleert) << f.sStunden;
    EXPECT_EQ(Feld(2530).HasValue(), !f.bGeleert) << f.sStunden;
    EXPECT_EQ(Feld(2520).GetNeinPtString(), "n");  // the second text stays
  }
  // A broken rule in the second pass answers -1 but records nothing.
  LeereFehler();
  Feld(2270).Set("15.03.2020");
  Feld(2260).Set("01.03.2020");
  Feld(2270).RemoveAllVergleiche();
  m_pZert->AddFeldVergleich(2270, "<=", 2260);
  EXPECT_EQ(m_pZert->ValidateBedingteFelder(&Feld(2270), true), -1);
  EXPECT_TRUE(Fehlerliste().empty());
}

TEST_F(VergleichTest, FieldWithoutRulesIsNotEvaluated) {
  DUEVSatz& f = Feld(2280);
  f.RemoveAllVergleiche();
  m_pZert->AddFeldVergleich(2280, "<", 2290);
  f.m_bHatVergleiche = false;  // rules without the flag are not read
  f.Set("9");
  Feld(2290).Set("1");
  EXPECT_EQ(m_pZert->ValidateBedingteFelder(&f, false), 0);
  EXPECT_EQ(m_pZert->ValidateBedingteFelder(nullptr, false), 0);
  EXPECT_TRUE(Fehlerliste().empty());
}

}  // namespace
