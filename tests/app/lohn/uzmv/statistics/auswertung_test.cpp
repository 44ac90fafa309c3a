// The evaluation of the earnings-survey forms through a complete refresh of
// the form window: definitions, formulas, groups, counting per period and per
// month, the computed paid hours, the values in no group.
#include <map>
#include <string>
#include <vector>

#include "erhebung.h"
#include "statistics/zmvauswertung.h"

namespace {

// The terms of a formula as "<operator><name>".
std::vector<std::string> Terme(const AuswertungsFeld& feld) {
  std::vector<std::string> terme;
  // The operator is a single character, so the string is built with a length of 1. "[A]-[B]" reads
  // as "+A" and "-B", which lets one vector comparison check operators, names and order together.
  for (const FormelTerm& t : feld.GetTerme()) terme.push_back(std::string(1, t.m_cOperator) + t.m_sName.Utf8());
  return terme;
}

// Each definition is parsed by the constructor alone, with no form window behind it. The
// conditions, terms and two texts are then read back through the getters, and a section the
// definition lacks must read as empty.
TEST(AuswertungsFeldDefinition, SectionsGroupsAndFormulaTerms) {
  struct Fall {
    const char* definition;
    std::vector<std::pair<std::string, std::string>> gruppen;
    std::vector<std::string> terme;
    const char* ueberschrift;
    const char* beschriftung;
  } faelle[] = {
      // The first value of a name holds.
      {"Gruppen(Geschlecht=1;BeschArt=1;Geschlecht=2)Formel([Anzahl])Ueberschrift(Männer)Beschriftung(Zahl)",
       {{"Geschlecht", "1"}, {"BeschArt", "1"}},
       {"+Anzahl"},
       "Männer",
       "Zahl"},
      {"Gruppen(VerDQuartLeist=1,2,3)Formel([A]-[B])", {{"VerDQuartLeist", "1,2,3"}}, {"+A", "-B"}, "", ""},
      // A formula beginning with "[" adds its first term; any character
      // before a "[" is the term's operator.
      {"Formel([A]x[B]*[C]/[D])", {}, {"+A", "xB", "*C", "/D"}, "", ""},
      // A last "[" without "]" ends the formula.
      {"Formel([A]+[B)", {}, {"+A"}, "", ""},
      // A section without its ")" is none; sections do not nest.
      {"Gruppen(A=1", {}, {}, "", ""},
      {"Ueberschrift(a(b)c)Beschriftung(x)", {}, {}, "a(b", "x"},
      {"Gruppen(A=1;;B;C=)Formel([CALC_4607_1])", {{"A", "1"}, {"C", ""}}, {"+CALC_4607_1"}, "", ""},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.definition);
    AuswertungsFeld feld(1000, nullptr, PtString(f.definition));
    std::vector<std::pair<std::string, std::string>> gruppen;
    // The pairs go into a vector rather than a map, so the order of the conditions is checked too.
    // From "A=1;;B;C=" only A and C arrive: a part without "=" is no condition, while "C=" is one
    // with an empty value.
    for (const auto& [name, wert] : feld.GetBedingungen()) gruppen.emplace_back(name.Utf8(), wert.AsString().Utf8());
    EXPECT_EQ(gruppen, f.gruppen);
    EXPECT_EQ(Terme(feld), f.terme);
    PtString text;
    feld.GetUeberschrift(text);
    EXPECT_EQ(text.Utf8(), f.ueberschrift);
    feld.GetBeschriftung(text);
    EXPECT_EQ(text.Utf8(), f.beschriftung);
  }
}

using Auswertung = Erhebung;

// Both employees carry the same values, so each total is twice what one of them gives. That makes
// it easy to tell a wrong formula from a wrong sum over the employees.
TEST_F(Auswertung, FormulasOverTwoEmployees) {
  // With A = 10 and B = 4 one employee gives 6 for "-" and 40 for "*", so the totals are 12 and
  // 80. The "x" is kept as an operator by the parser, but the result expected for it is 0.
  Seiten("", Feld(5001, "number", "Formel([Anzahl])", 10) + Feld(5002, "number", "Formel([A]-[B])", 40) +
                 Feld(5003, "number", "Formel([A]x[B])", 70) + Feld(5004, "number", "Formel([A]*[B])", 100) +
                 Feld(5005, "number", "Gruppen(Art=9)Formel([A])", 130) +
                 Feld(5006, "number", "Formel([A]/[Fehlt])", 160) + Feld(5007, "amount", "Formel([A]-[B])", 190) +
                 Feld(5008, "number", "Formel([A]+[Text])", 220) + Feld(5009, "number", "Formel([H])", 250));
  for (unsigned long key : {7ul, 12ul}) {
    Arbeitnehmer(key, "Muster, Max");
    Wert(key, "A", TVariant(10L));
    Wert(key, "B", TVariant(4.0));
    Wert(key, "Text", TVariant(PtString("zehn")));
    Wert(key, "H", TVariant(PtString("1,25")));
  }
  ASSERT_NE(Oeffne(4399), nullptr);
  ASSERT_NE(Klasse(), nullptr);
  Auffrischen();
  // An item whose group matches nobody stays empty (5005), while a division by a missing value
  // shows 0 (5006). Text that is no number adds nothing, so 5008 is 10 + 0 for each employee, and
  // "1,25" is read with its decimal comma, giving 2,5 for two. The amount item shows the same 12
  // with two decimals.
  const std::map<UINT, std::string> erwartet = {
      {5001, "2"},   {5002, "12"},    {5003, "0"},  {5004, "80"}, {5005, ""},
      {5006, "0"},   {5007, "12,00"}, {5008, "20"}, {5009, "2,5"},
  };
  for (const auto& [id, text] : erwartet) EXPECT_EQ(T(id), text) << id;
  // What each employee added, in employee order.
  const std::vector<ProtokollEintrag>& zeilen = Klasse()->GetAuswertungsFeld(5002)->GetProtokollListe();
  // m_sWert is the employee's own contribution and m_sSumme the running total after it: 6 and 6
  // for employee 7, then 12 after employee 12.
  ASSERT_EQ(zeilen.size(), 2u);
  EXPECT_EQ(zeilen[0].m_nANNr, 7u);
  EXPECT_EQ(zeilen[0].m_sWert, "6");
  EXPECT_EQ(zeilen[0].m_sSumme, "6");
  EXPECT_EQ(zeilen[1].m_sSumme, "12");
  EXPECT_EQ(zeilen[1].m_nArt, ProtokollEintrag::kWert);
  EXPECT_EQ(zeilen[1].m_sName, "Muster, Max");
}

// The same two employees, each with A = 5, under three survey forms. Quarterly they count once and
// A is added once: 2 and 10. The annual form still counts each once but adds A for twelve months:
// 2 * 5 * 12 = 120. The monthly form does both per month: 2 * 3 = 6 and 6 * 5 = 30.
TEST_F(Auswertung, CountedOncePerPeriodOrOncePerMonth) {
  Seiten("", Feld(5001, "number", "Formel([Anzahl])", 10) + Feld(5002, "number", "Formel([A])", 40));
  Arbeitnehmer(7, "Muster, Max");
  Arbeitnehmer(12, "Muster, Erika");
  for (unsigned long key : {7ul, 12ul}) Wert(key, "A", TVariant(5L));
  // Quarterly, annual and the monthly survey of eSTATISTIK.core.
  const struct {
    unsigned long formular;
    PtDate von, bis;
    const char* anzahl;
    const char* summe;
  } faelle[] = {
      {4399, PtDate(1, 4, 2021), PtDate(30, 6, 2021), "2", "10"},
      {4599, PtDate(1, 1, 2021), PtDate(31, 12, 2021), "2", "120"},
      {4699, PtDate(1, 4, 2021), PtDate(30, 6, 2021), "6", "30"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.formular);
    ASSERT_NE(Oeffne(f.formular, f.von, f.bis), nullptr);
    Auffrischen();
    EXPECT_EQ(T(5001), f.anzahl);
    EXPECT_EQ(T(5002), f.summe);
  }
  // The monthly survey's summary: one line per employee, its months
  // counted and summed.
  const AuswertungsFeld* anzahl = Klasse()->GetAuswertungsFeld(5001);
  // The loop's last case is still open here, so 4699 must stay last in the table. Its protocol has
  // one line per employee and month (6), the summary one per employee (2). The first employee's
  // value is 3 months, the second's running total 6, and for A the second's value is 3 * 5 = 15.
  ASSERT_EQ(anzahl->GetSummenListe().size(), 2u);
  EXPECT_EQ(anzahl->GetProtokollListe().size(), 6u);
  EXPECT_EQ(anzahl->GetSummenListe()[0].m_sWert, "3");
  EXPECT_EQ(anzahl->GetSummenListe()[1].m_sSumme, "6");
  EXPECT_EQ(Klasse()->GetAuswertungsFeld(5002)->GetSummenListe()[1].m_sWert, "15");
}

// Worked through: 160 - 8 - 20 + 5 = 137, where paid hours of 0 count as none given. 100 - 60 - 30
// - 20 would be -10 and becomes 0. With 150 paid hours the target is ignored and 2.5 overtime is
// added. In the last case WAGKKStd takes nothing off: 160 - 10 = 150.
TEST_F(Auswertung, PaidHoursOfAMonth) {
  Seiten("", Feld(5001, "number", "Formel([CALC_4607_1])", 10) + Feld(5002, "number", "Formel([CALC_9999_1])", 40));
  // Paid hours; without them the target less the hours lost to short-time
  // work, never below 0; overtime on top.
  const struct {
    std::map<std::string, double> werte;
    const char* stunden;
  } faelle[] = {
      {{{"BezahlteStd", 0}, {"SollStdVerD", 160}, {"WAGStunden", 8}, {"KugStd", 20}, {"BezUebStd", 5}}, "137"},
      {{{"SollStdVerD", 100}, {"WAGStunden", 60}, {"KugAAStd", 30}, {"KugKKStd", 20}}, "0"},
      {{{"BezahlteStd", 150}, {"SollStdVerD", 10}, {"BezUebStd", 2.5}}, "152,5"},
      {{{"SollStdVerD", 160}, {"KugStd", 10}, {"WAGKKStd", 7}}, "150"},
  };
  unsigned long key = 20;
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.stunden);
    // Employees of earlier cases would add their hours to this total, so the list is emptied. The
    // new key keeps the case independent of values set for an earlier one.
    m_lohn->m_Walk.clear();
    Arbeitnehmer(++key, "Muster, Max");
    for (const auto& [name, wert] : f.werte) Wert(key, name.c_str(), TVariant(wert));
    ASSERT_NE(Oeffne(4399), nullptr);
    Auffrischen();
    EXPECT_EQ(T(5001), f.stunden);
    // An unknown computed term leaves the running value as it is.
    EXPECT_EQ(T(5002), "0");
  }
}

// Employees 1 and 2 match the list "1,2,3" and count in each of three months.
TEST_F(Auswertung, GroupListsAndTheValuesInNoGroup) {
  Seiten("Bezeichung(VerDQuartLeist=Leistungsgruppe)",
         Feld(5001, "number", "Gruppen(VerDQuartLeist=1,2,3)Formel([Anzahl])", 10));
  const struct {
    unsigned long key;
    long leistung;
    long art;
  } leute[] = {{1, 1, 1}, {2, 3, 1}, {3, 4, 1}, {4, 2, 3}};
  for (const auto& a : leute) {
    Arbeitnehmer(a.key, "Muster, Max");
    Wert(a.key, "VerDQuartLeist", TVariant(a.leistung));
    Wert(a.key, "BeschArt", TVariant(a.art));
  }
  ASSERT_NE(Oeffne(4699), nullptr);
  Auffrischen();
  // Two employees in three months; a marginal employee (kind 3) is in no
  // performance group.
  EXPECT_EQ(T(5001), "6");
  // Each employee gets one line that starts in month 4 and has two repeats, under the label the
  // page's description gives the field. Employee 4 has the listed group 2 stored, but BeschArt 3
  // makes it read as 99, so the condition fails.
  EXPECT_EQ(Ausschluesse(), (std::vector<std::string>{"3 Leistungsgruppe=4 M4 +2", "4 Leistungsgruppe=99 M4 +2"}));
}

// The form has no formula of its own; it only supplies the window and document for employees and
// items built by hand. The wording can depend on the condition as well as the value: group 4 reads
// "Gruppe 4" against "1", but plain "4" against "1,2".
TEST_F(Auswertung, AValueInNoGroupReadsAsTheSurveyNamesIt) {
  Seiten("", Feld(9000, "edit", "", 10));
  ASSERT_NE(Oeffne(4699), nullptr);
  const struct {
    const char* gruppe;
    const char* name;
    TVariant wert;
    const char* lesbar;
  } faelle[] = {
      {"VerDQuartLeist=1", "VerDQuartLeist", TVariant(0L), "Ausschluss"},
      {"VerDQuartLeist=1", "VerDQuartLeist", TVariant(4L), "Gruppe 4"},
      {"VerDQuartLeist=1,2", "VerDQuartLeist", TVariant(4L), "4"},
      {"VerDQuartLeist=1", "VerDQuartLeist", TVariant(7L), "7"},
      {"VerDLeistungsgruppe=2", "VerDLeistungsgruppe", TVariant(1L), "Facharbeiter"},
      {"VerDLeistungsgruppe=2,3", "VerDLeistungsgruppe", TVariant(7L), "Angestellter V"},
      {"BeschArt=1", "BeschArt", TVariant(0L), "Nicht gesetzt"},
      {"BeschArt=1", "BeschArt", TVariant(), "Nicht gesetzt"},
      {"BeschArt=1", "BeschArt", TVariant(2L), "2"},
      {"Geschlecht=1", "Geschlecht", TVariant(PtString("")), "Nicht gesetzt"},
  };
  unsigned long key = 100;
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.gruppe + std::string(" ") + f.lesbar);
    ++key;
    // An empty variant is not stored, so this case covers an employee who has no value at all.
    if (f.wert.GetKind() != TVariant::Empty) Wert(key, f.name, f.wert);
    AuswertungsArbeitnehmer an(key, m_view->GetZMVDocument());
    AuswertungsFeld feld(5001, m_view, PtString("Gruppen(") + f.gruppe + ")Formel([Anzahl])");
    feld.SetArbeitnehmer(&an);
    // The failed check has a side effect the next lines rely on: it notes the field and its value
    // with the employee set just before. The 0 is the month's index, and both calls must use the
    // same one.
    EXPECT_FALSE(feld.IstInGruppe(0));
    PtString name;
    TVariant wert;
    ASSERT_EQ(an.GetAbweichung(name, wert, 0), 1);
    EXPECT_EQ(name.Utf8(), f.name);
    EXPECT_EQ(WertAlsText(wert).Utf8(), f.lesbar);
    // A matching group blanks it; counted in the month, no new one is kept.
    Wert(key, f.name, TVariant(PtString("1")));
    // A second object for the same key starts without the deviation noted in the first. One is
    // then noted by hand, so that the matching group has something to blank.
    AuswertungsArbeitnehmer zwei(key, m_view->GetZMVDocument());
    zwei.MerkeAbweichung(PtString(f.name), TVariant(PtString("x")), 0);
    AuswertungsFeld passt(5002, m_view, PtString("Gruppen(") + f.name + "=1)Formel([Anzahl])");
    passt.SetArbeitnehmer(&zwei);
    EXPECT_TRUE(passt.IstInGruppe(0));
    EXPECT_EQ(zwei.GetAbweichung(name, wert, 0), 0);
    // Once a group has matched in the month, a later mismatch must not bring the employee back as
    // excluded. Otherwise someone counted in one item would be listed because of the next.
    zwei.MerkeAbweichung(PtString(f.name), TVariant(PtString("x")), 0);
    EXPECT_EQ(zwei.GetAbweichung(name, wert, 0), 0);
  }
}

TEST_F(Auswertung, ProtocolLinesInEmployeeOrderOncePerKeyAndMonth) {
  AuswertungsFeld feld(5001, nullptr, PtString("Formel([A])"));
  // The bits from 27 up hold the running number, so this key is employee 12 with running number 1,
  // distinct from plain 12.
  const unsigned long lfd1 = 12ul | (1ul << 27);
  for (unsigned long key : {12ul, 7ul, lfd1, 7ul}) {
    ProtokollEintrag zeile(key);
    zeile.m_sWert = PtString(static_cast<long>(key & 0xFF));
    // Key 7 comes twice. The first time the list has one line and the month is 4; the second time
    // it has three and the month is 5, so both lines are accepted.
    zeile.m_nMonat = key == 7 && feld.GetProtokollListe().size() == 3 ? 5 : 4;
    EXPECT_EQ(feld.FuegeProtokollHinzu(zeile), 0);
  }
  ProtokollEintrag doppelt(12);
  doppelt.m_nMonat = 4;
  // Same key and same month as a line already there: refused with -1, and the list checked below
  // still has four lines.
  EXPECT_EQ(feld.FuegeProtokollHinzu(doppelt), -1);
  std::vector<std::string> folge;
  for (const ProtokollEintrag& z : feld.GetProtokollListe())
    folge.push_back(std::to_string(z.GetANNr()) + "/" + std::to_string(z.m_nLfdNr) + " M" + std::to_string(z.m_nMonat));
  EXPECT_EQ(folge, (std::vector<std::string>{"7/0 M4", "7/0 M5", "12/0 M4", "12/1 M4"}));
}

}  // namespace
