// The maternity-pay certificate: the three months before the protection
// period (both keys), the protection-period start, the return message, the
// health insurer, the month markers and hours, and for an employment that
// ended before the protection period the pay block, the hours table, the
// one-off payments and the absences without pay.
#include <set>
#include <utility>

#include "berechnungsfenster.h"
#include "form/felddefinition/fielddefinition.h"
#include "form/klassen/zmvberklasse1303.h"
#include "objdb/clock.h"
#include "vakit/messagequeue.h"

namespace {

// Hidden forms of the test catalogue: "130310" and "1303".
constexpr unsigned long kBescheinigung = 130399;
constexpr unsigned long kMonate = 1398;

// Four ids for each of the three months, six apart from month to month: 1215 to 1218, then 1221 to
// 1224, then 1227 to 1230.
const std::initializer_list<int> kStunden = {1215, 1216, 1217, 1218, 1221, 1222, 1223, 1224, 1227, 1228, 1229, 1230};
const std::initializer_list<int> kTage = {1006, 1007, 1008, 1009, 1010, 1011};
// Three rows of the hours table, each with start, end and hours. The expected texts in the tests
// follow this order.
const std::initializer_list<int> kTabelle130310 = {1395, 2002, 1396, 1397, 2003, 1398, 1399, 2004, 1400};

// A month item with its definition.
std::string Monatsfeld(int id, const char* art, int monat) {
  // The vertical position comes from the id, so 1214 lies at 214 and 1219 at 219, and each month
  // item gets a place of its own. The number after MONAT= is what the calculation reads back.
  return std::to_string(id) + "|" + art + "|400," + std::to_string(id - 1000) + ",100,20|0||CALC!MONAT=" +
         std::to_string(monat) + "|\n";
}

// Pages, absence and period are set up before a form is opened. The helpers that read or write the
// mask work on m_view, which Oeffne fills, so they must not be called before it.
class BerKlasse1303 : public Berechnungsfenster {
 protected:
  BerKlasse1303() {
    std::string seite1 = "maske|Allgemeine Angaben|600,1800\n" + Zeilen({8555, 1213, 1500}, "check") +
                         Zeilen({1179, 2014, 2015, 2016, 2017, 2019, 2020, 2021, 2022}, "date") +
                         Zeilen({1202}, "amount") +
                         Zeilen({1215, 1216, 1217, 1218, 1221, 1222, 1223, 1224, 1227, 1228, 1229, 1230, 1006, 1007,
                                 1008, 1009, 1010, 1011, 1237, 1291, 1292, 1293, 1294, 1704, 1298, 1513, 1425, 1429,
                                 8010},
                                "edit");
    // Step i gives the date item 1214 + 6i and the amount item 1219 + 6i: 1214 and 1219 for month
    // 0, 1220 and 1225 for -1, 1226 and 1231 for -2.
    const int monat[] = {0, -1, -2};
    for (int i = 0; i < 3; ++i) {
      seite1 += Monatsfeld(1214 + 6 * i, "date", monat[i]);
      seite1 += Monatsfeld(1219 + 6 * i, "amount", monat[i]);
    }
    SchreibeLayout("TMUTTER_1.RRC", seite1);
    // 1361 and 1364 are written out because they carry a payroll definition, and 10335 because it
    // is a button with a caption.
    SchreibeLayout("TMUTTER_2.RRC", "maske|Arbeitsentgelt|600,1000\n" + Zeilen({1712, 1354, 1713}, "check") +
                                        Zeilen({1349, 1350, 1360, 2000, 1363, 2001}, "date") +
                                        Zeilen({1331, 1351, 1352, 1355, 1356, 1362, 1365}, "amount") +
                                        "1361|amount|400,10,100,20|0||AN(EEL_FiktivBruttoAbr)|\n"
                                        "1364|amount|400,40,100,20|0||AN(EEL_FiktivBruttoAbr)|\n"
                                        "10335|button|400,70,100,24|0|Netto||\n");
    SchreibeLayout("TMUTTER_3.RRC", "maske|Arbeitszeit|600,1000\n" + Zeilen({1797, 1798, 1661, 1800}, "check") +
                                        Zeilen({1395, 2002, 1397, 2003, 1399, 2004, 1401, 2005, 1404, 2006, 1407,
                                                2007},
                                               "date") +
                                        Zeilen({1393, 1394, 1396, 1398, 1400, 1387, 1656, 1660, 1403, 1406, 1409,
                                                1664, 1669},
                                               "edit"));
    // The absence covers 6 April to 13 July 2021, while the period below ends in June. Tests of
    // months 2 and 3 count back from that period's end.
    m_Fehlzeit = {PtDate(6, 4, 2021), PtDate(6, 4, 2021), PtDate(5, 4, 2021), PtDate(13, 7, 2021)};
    m_Periode[0] = PtDate(1, 4, 2021);
    m_Periode[1] = PtDate(30, 6, 2021);
  }

  void Wert(const char* name, const PtDate& von, const PtDate& bis, TVariant wert, int index = 1) {
    m_lohn->SetzeZeitraum(2, 1, name, index, von, bis, std::move(wert));
  }
  void Wert(const char* name, TVariant wert) { m_lohn->Setze(2, 1, name, 1, std::move(wert)); }
  // The value is valid for the whole calendar month and for no other, so a month that is read
  // wrongly shows up as an empty or different amount.
  void Monatswert(const char* name, int monat, int jahr, TVariant wert) {
    const PtDate erster(1, monat, jahr);
    Wert(name, erster, erster.LastOfMonth(), std::move(wert));
  }
  // The protection period in the absence list of its month.
  void Schutzfrist(const PtDate& von, const char* vonText) {
    // The entry is stored at index 2 and not 1, so the start is found only if the list is searched
    // for reason 32.
    Wert("FehlzeitGrund", von.FirstOfMonth(), von.LastOfMonth(), TVariant(32L), 2);
    Wert("FehlzeitVon", von.FirstOfMonth(), von.LastOfMonth(), TVariant(vonText), 2);
  }
  void Speichere(unsigned id, const char* wert) { EXPECT_EQ(m_form->SetID(id, PtString(wert)), 0); }
  template <class Klasse = ZMVBerKlasse130310>
  Klasse* Oeffne(unsigned long id, int seite = 1) {
    // This template hides the function of the same name in the base class, so the call has to name
    // the base. The result is null if the form has another calculation class than the one asked
    // for.
    m_view = Berechnungsfenster::Oeffne(id);
    auto* b = m_view ? dynamic_cast<Klasse*>(m_view->GetBerechnung()) : nullptr;
    // Loading a page runs its own steps, so another page is shown only when a test asks for it and
    // the calculation was found.
    if (b && seite != 1) m_view->ShowPage(seite);
    return b;
  }
  std::string T(UINT id) { return Text(m_view, id); }
  bool An(UINT id) { return Aktiv(m_view, id); }
  void Setze(UINT id, const char* text) { (void)m_view->SetItemText(id, PtString(text)); }
  std::vector<std::string> Texte(std::initializer_list<int> ids) {
    std::vector<std::string> t;
    for (int id : ids) t.push_back(T(static_cast<UINT>(id)));
    return t;
  }

  ZMVFormular* m_view = nullptr;
};

// --- The three months -----------------------------------------------------------------

class DreiMonate : public BerKlasse1303 {
 protected:
  // The one-off payment is taken out of March's net, and the deductions that fell on it are added
  // back: 2000 - 500 + 100 + 20 = 1620. February and January have no one-off payment and keep
  // their net.
  void SetUp() override {
    Schutzfrist(PtDate(6, 4, 2021), "06.04.2021");
    // March: 2000 net, 500 of it one-off, 100 tax and 20 contribution on it.
    Monatswert("Nettobetrag", 3, 2021, TVariant(2000.0));
    Monatswert("Einmalbezug", 3, 2021, TVariant(500.0));
    Monatswert("EBZLohnsteuer", 3, 2021, TVariant(100.0));
    Monatswert("KVANLJ", 3, 2021, TVariant(20.0));
    Monatswert("Nettobetrag", 2, 2021, TVariant(1900.0));
    Monatswert("Nettobetrag", 1, 2021, TVariant(1234.5));
  }
  // The dates step back one month at a time from the start on 06.04.2021, keeping its day: 06.03.,
  // 06.02., 06.01.
  const std::vector<std::string> kErwartet = {"06.03.2021", "1620,00", "06.02.2021", "1900,00", "06.01.2021", "1234,50"};
  std::vector<std::string> Monate() { return Texte({1214, 1219, 1220, 1225, 1226, 1231}); }
};

TEST_F(DreiMonate, KeyOf1303ComputesOnlyTheSixMonthItems) {
  ZMVBerKlasse1303* b = Oeffne<ZMVBerKlasse1303>(kMonate);
  ASSERT_NE(b, nullptr);
  // The form with the key 1303 must get the smaller class. Otherwise the checks below, which
  // expect certificate rules not to run, would test nothing.
  ASSERT_EQ(dynamic_cast<ZMVBerKlasse130310*>(b), nullptr);
  (void)m_view->SetCheck(8555, 1);
  (void)b->OnEvent(1, 1);
  EXPECT_EQ(Monate(), kErwartet);
  // No insurer, return message or item rules.
  EXPECT_EQ(T(1291), "");
  EXPECT_EQ(m_view->GetCheck(8555), 1);
  Klicke(m_view, 1500, 1);
  // On the whole certificate the same click on 1500 locks the hours; here it must have no effect.
  EXPECT_TRUE(An(1215));
  (void)b->OnEvent(3, 1);
  EXPECT_TRUE(An(1425));
  Boxen();
  EXPECT_EQ(b->OnEvent(9, 0), 0);
  EXPECT_EQ(Boxen(), std::vector<std::string>{"Evt ??"});
}

TEST_F(DreiMonate, WholeCertificateComputesTheSameMonths) {
  ZMVBerKlasse130310* b = Oeffne(kBescheinigung);
  ASSERT_NE(b, nullptr);
  (void)b->OnEvent(1, 1);
  EXPECT_EQ(Monate(), kErwartet);
  // A full refresh does the same through the view.
  Setze(1219, "");
  // The item was emptied just before, so the expected 1620,00 can only come from this refresh and
  // not from the first event.
  m_view->RefreshAllPages(false, false);
  EXPECT_EQ(Monate(), kErwartet);
}

TEST_F(DreiMonate, MonthNumbersSelectTheMonthBeforeTheStart) {
  // A missing number counts as month 0, whether the text stops after "MONAT=" or after "CALC".
  // Positive numbers are read as well, although the layouts use 0 and below.
  struct Fall {
    const char* definition;
    int monat;
  } const kFaelle[] = {{"CALC!MONAT=0", 0}, {"CALC!MONAT=", 0}, {"CALC!MONAT=-2", -2}, {"CALC!MONAT=3", 3},
                       {"CALC", 0}};
  for (const Fall& f : kFaelle) {
    // Starts at 99 so that a call that returns true without setting the number fails.
    int n = 99;
    EXPECT_TRUE(ZMVBerKlasse1303::MonatsNummer(PtString(f.definition), n)) << f.definition;
    EXPECT_EQ(n, f.monat) << f.definition;
  }
  int n = 0;
  // The month part alone is not enough: a definition that begins with something other than CALC is
  // refused.
  EXPECT_FALSE(ZMVBerKlasse1303::MonatsNummer(PtString("AN(Nettobetrag)!MONAT=0"), n));
  // A protection period from 14.05.2024: month 0 is April, its net read for
  // 01.04.2024.
  m_Periode[0] = PtDate(1, 5, 2024);
  m_Periode[1] = PtDate(31, 7, 2024);
  Schutzfrist(PtDate(14, 5, 2024), "14.05.2024");
  Monatswert("Nettobetrag", 4, 2024, TVariant(1500.0));
  Monatswert("KVFrwZuschuss", 4, 2024, TVariant(99.5));
  // A trap: May is the month in which the protection period begins. Month 0 must be April, with
  // 1500 + 99.50 = 1599,50.
  Monatswert("Nettobetrag", 5, 2024, TVariant(9999.0));
  ZMVBerKlasse130310* b = Oeffne(kBescheinigung);
  ASSERT_NE(b, nullptr);
  (void)b->OnEvent(1, 1);
  EXPECT_EQ(T(1214), "14.04.2024");
  EXPECT_EQ(T(1219), "1599,50");
  const auto fragen = m_lohn->FragenNach("KVFrwZuschuss");
  ASSERT_FALSE(fragen.empty());
  // The payroll is asked for a single day, the first of the month, and not for the whole month.
  EXPECT_EQ(fragen.front().from, PtDate(1, 4, 2024));
  EXPECT_EQ(fragen.front().to, PtDate(1, 4, 2024));
}

// The page is replaced before the form opens. Its item 1219 has no definition, so the refresh must
// pass over it and keep 777,00 while it fills the two items that have one.
TEST_F(DreiMonate, AnItemWithoutCalcKeepsWhatItHolds) {
  std::string seite = "maske|Monate|600,400\n1219|amount|10,10,100,20|0|||\n";
  seite += Monatsfeld(1225, "amount", -1) + Monatsfeld(1231, "amount", -2);
  SchreibeLayout("TMUTTER_1.RRC", seite);
  ZMVBerKlasse1303* b = Oeffne<ZMVBerKlasse1303>(kMonate);
  ASSERT_NE(b, nullptr);
  Setze(1219, "777,00");
  (void)b->OnEvent(1, 1);
  EXPECT_EQ(T(1219), "777,00");
  EXPECT_EQ(T(1225), "1900,00");
  EXPECT_EQ(T(1231), "1234,50");
}

TEST_F(BerKlasse1303, WithoutAProtectionPeriodTheSearchCoversItsWindowAndFindsNothing) {
  ZMVBerKlasse130310* b = Oeffne(kBescheinigung);
  ASSERT_NE(b, nullptr);
  // The old text must vanish: without a protection period the month items are emptied, not left as
  // they were.
  for (int id : {1214, 1219}) Setze(static_cast<UINT>(id), "alt");
  (void)b->OnEvent(1, 1);
  EXPECT_EQ(Texte({1214, 1219, 1220, 1225, 1226, 1231}), std::vector<std::string>(6, ""));
  // From the period's end back to twelve months before its start: June
  // 2021 to April 2020, 30 entries each, for each of the six items.
  const auto fragen = m_lohn->FragenNach("FehlzeitGrund");
  // Six items times 15 months times 30 list entries make 2700 questions. One item takes 450 of
  // them, so index 449 is the last question of the first item and must have reached April 2020.
  ASSERT_EQ(fragen.size(), 6u * 15u * 30u);
  EXPECT_EQ(fragen.front().from, PtDate(1, 4, 2020));
  EXPECT_EQ(fragen.front().to, PtDate(30, 6, 2021));
  EXPECT_EQ(fragen[449].to, PtDate(30, 4, 2020));
}

// --- First page ---------------------------------------------------------------------------

TEST_F(BerKlasse1303, NetDuringTheBenefitDecidesTheReturnMessage) {
  // The amount is compared by its value: an empty item counts like 0,00, and 0,01 already ticks
  // the box. A ticked box is locked, an unticked one is open.
  ZMVBerKlasse130310* b = Oeffne(kBescheinigung);
  ASSERT_NE(b, nullptr);
  struct Fall {
    const char* netto;
    int haken;
  } const kFaelle[] = {{"0,00", 0}, {"1.200,00", 1}, {"", 0}, {"0,01", 1}};
  for (const Fall& f : kFaelle) {
    SCOPED_TRACE(f.netto);
    Setze(1202, f.netto);
    (void)b->OnEvent(1, 1);
    EXPECT_EQ(m_view->GetCheck(8555), f.haken);
    EXPECT_EQ(An(8555), f.haken == 0);
  }
  // Leaving 1202 decides again.
  Setze(1202, "0,00");
  (void)b->OnItemEvent(0, 1202);
  EXPECT_EQ(m_view->GetCheck(8555), 0);
  EXPECT_TRUE(An(8555));
}

TEST_F(BerKlasse1303, ProtectionPeriodStartFromTheCreationDialogElseTheAbsence) {
  // One day later than the date used for the dialog, so the text in 1179 tells which of the two
  // sources was used.
  m_Fehlzeit.beginn = PtDate(7, 4, 2021);
  ZMVBerKlasse130310* b = Oeffne(kBescheinigung);
  ASSERT_NE(b, nullptr);
  // Without the employee-data form 1179 stays as it is.
  Setze(1179, "01.01.2000");
  (void)b->OnEvent(1, 1);
  EXPECT_EQ(T(1179), "01.01.2000");
  // The creation dialog's employee-data form of the open certificate.
  auto datenformular = [&](const char* beginn) {
    TZMVFormularSet* set = nullptr;
    PtString alle;
    ASSERT_EQ(u.Projekt()->GetManager()->GetFormularSet(set, 0, alle), 0);
    // Keeps hold of the set while the data form is fetched from it; the manager hands out only a
    // raw pointer.
    TRef<TZMVFormularSet> halter(set);
    TRef<TZMVFormular> daten;
    ASSERT_EQ(set->GetANDatenFormular(m_form.Get(), 1, TZMVFormularSet::eANDatenDialog4, daten.Out(), true), 0);
    ASSERT_TRUE(daten);
    daten->SetTZMVFormDialogDaten(10642, beginn);
    ASSERT_EQ(daten->WriteTZMVFormDialogDaten(), 0);
  };
  datenformular("06.04.2021");
  (void)b->OnEvent(1, 1);
  EXPECT_EQ(T(1179), "06.04.2021");
  // A data form without the dialog's start: the stored absence's.
  b = Oeffne(kBescheinigung);
  ASSERT_NE(b, nullptr);
  // The data form exists now but holds no start, which is not the same as having no data form: the
  // absence's 07.04.2021 is written instead of leaving 1179 alone.
  datenformular("");
  (void)b->OnEvent(1, 1);
  EXPECT_EQ(T(1179), "07.04.2021");
}

// Three insurers follow one another, so the name shown tells the day that was asked. The absence
// is listed only in December 2020 and gives 101. An exit on 30.11.2020 moves the answer back to
// 100, and with November as the last settled month the result is 102, the insurer of 2021.
TEST_F(BerKlasse1303, InsurerAtTheEntryOfTheAbsenceEndAcrossAYearEnd) {
  m_Fehlzeit = {PtDate(20, 12, 2020), PtDate(20, 12, 2020), PtDate(19, 12, 2020), PtDate(15, 1, 2021)};
  // Only December's list holds the absence that ends on 15 January.
  Wert("FehlzeitBis", PtDate(1, 12, 2020), PtDate(31, 12, 2020), TVariant("15.01.2021"), 3);
  Wert("FehlzeitVon", PtDate(1, 12, 2020), PtDate(31, 12, 2020), TVariant("18.12.2020"), 3);
  Wert("ANKasse", PtDate(1, 1, 2020), PtDate(30, 11, 2020), TVariant(100L));
  Wert("ANKasse", PtDate(1, 12, 2020), PtDate(31, 12, 2020), TVariant(101L));
  Wert("ANKasse", PtDate(1, 1, 2021), PtDate::Null(), TVariant(102L));
  for (long nr : {100L, 101L, 102L}) {
    m_lohn->Setze(3, static_cast<unsigned long>(nr), "Name1", 1, TVariant("Kasse " + std::to_string(nr)));
    m_lohn->Setze(3, static_cast<unsigned long>(nr), "Betriebsnummer", 1, TVariant(std::to_string(nr * 1000)));
  }
  Wert("PersNummer", TVariant("4711"));
  struct Fall {
    const char* austritt;
    const char* abgerechnet;
    const char* kasse;
  } const kFaelle[] = {{"", "01.03.2021", "Kasse 101"},
                       {"30.11.2020", "01.03.2021", "Kasse 100"},
                       {"", "01.11.2020", "Kasse 102"}};
  for (const Fall& f : kFaelle) {
    SCOPED_TRACE(std::string(f.austritt) + " " + f.abgerechnet);
    Wert("Austritt", TVariant(f.austritt));
    Wert("AbrMonatLast", TVariant(f.abgerechnet));
    ZMVBerKlasse130310* b = Oeffne(kBescheinigung);
    ASSERT_NE(b, nullptr);
    (void)b->OnEvent(1, 1);
    EXPECT_EQ(T(1291), f.kasse);
    EXPECT_EQ(T(1513), "4711");
    (void)b->OnEvent(3, 1);
    EXPECT_FALSE(An(1291));
    EXPECT_FALSE(An(1513));
    // 1429 is the exception on the page: it stays open after a load that locks the insurer and the
    // personnel number.
    EXPECT_TRUE(An(1429));
  }
}

// A month counts only when its date and its net are both there. In the second case month 2 has no
// net, so its date is emptied, its hours are locked, and month 3 is closed with it. The date
// 99.99.9999 marks month 2 as left out on purpose, and month 3 stays open.
TEST_F(BerKlasse1303, MonthMarkersFromVersion1000) {
  objdb::ScopedClock uhr(2021, 6, 1);
  ZMVBerKlasse130310* b = Oeffne(kBescheinigung);
  ASSERT_NE(b, nullptr);
  struct Fall {
    const char* b2;
    const char* n2;
    const char* e2;
    bool monat2, monat3;
    // Expected texts after loading. In the third case the marker in 1220 puts 99999999 into the
    // empty 2015; in the fourth a marker in 2015 without one in 1220 is removed.
    const char* neu1220;
    const char* neu2015;
  } const kFaelle[] = {
      {"06.02.2021", "1900,00", "05.03.2021", true, true, "06.02.2021", "05.03.2021"},
      {"06.02.2021", "", "05.03.2021", false, false, "", "05.03.2021"},
      {"99.99.9999", "", "", false, true, "99.99.9999", "99999999"},
      {"06.02.2021", "1900,00", "99.99.9999", true, true, "06.02.2021", ""},
  };
  for (const Fall& f : kFaelle) {
    SCOPED_TRACE(std::string(f.b2) + "/" + f.n2 + "/" + f.e2);
    Setze(1214, "06.03.2021");
    Setze(1220, f.b2);
    Setze(1225, f.n2);
    Setze(2015, f.e2);
    Setze(1226, "06.01.2021");
    Setze(1231, "1234,50");
    Setze(1221, "160");
    Setze(1227, "150");
    (void)b->OnEvent(3, 1);
    EXPECT_EQ(T(1220), f.neu1220);
    EXPECT_EQ(T(2015), f.neu2015);
    // 2017 is filled with the start of the first month, 1214, in each of the cases.
    EXPECT_EQ(T(2017), "06.03.2021");
    EXPECT_EQ(An(1221), f.monat2);
    EXPECT_EQ(An(1008), f.monat2);
    EXPECT_EQ(T(1221), f.monat2 ? "160" : "");
    EXPECT_EQ(An(1227), f.monat3);
    // Month 3 keeps its date where it is open. In the one case where it is closed, 1220 is empty
    // too, and so the expected text is empty.
    EXPECT_EQ(T(1226), f.monat3 ? "06.01.2021" : f.neu1220[0] ? "06.01.2021" : "");
  }
}

// The same kind of gap as above, a date without a net, but with the clock in 2019 the date stays
// and 2017 is not filled.
TEST_F(BerKlasse1303, MonthMarkersBelowVersion1000ChangeNothing) {
  objdb::ScopedClock uhr(2019, 6, 1);
  ZMVBerKlasse130310* b = Oeffne(kBescheinigung);
  ASSERT_NE(b, nullptr);
  Setze(1220, "06.02.2021");
  Setze(1225, "");
  Setze(1214, "");
  (void)b->OnEvent(3, 1);
  EXPECT_EQ(T(1220), "06.02.2021");
  EXPECT_EQ(T(2017), "");
}

// The flags say which group stays open. Ticking 1500 locks the hours, ticking 1213 in March 2018
// locks the days, and the same tick in September 2018 locks neither.
TEST_F(BerKlasse1303, FixedSalaryAndNetOverTheLimitLockHoursOrDays) {
  struct Fall {
    int jahr, monat;
    UINT box;
    bool stunden, tage;
  } const kFaelle[] = {{2021, 6, 1500, false, true}, {2018, 3, 1213, true, false}, {2018, 9, 1213, true, true}};
  for (const Fall& f : kFaelle) {
    SCOPED_TRACE(std::to_string(f.box) + " " + std::to_string(f.jahr) + "-" + std::to_string(f.monat));
    objdb::ScopedClock uhr(f.jahr, f.monat, 1);
    ZMVBerKlasse130310* b = Oeffne(kBescheinigung);
    ASSERT_NE(b, nullptr);
    Klicke(m_view, f.box, 1);
    for (int id : kStunden) EXPECT_EQ(An(static_cast<UINT>(id)), f.stunden) << id;
    for (int id : kTage) EXPECT_EQ(An(static_cast<UINT>(id)), f.tage) << id;
  }
}

// One filled hours item out of the twelve is enough to bring the weekly hours. Once it is emptied,
// 1237 is emptied and locked as well.
TEST_F(BerKlasse1303, WeeklyHoursOnlyWithHoursOfTheMonths) {
  Wert("EchteWoechAz", TVariant(38.0));
  ZMVBerKlasse130310* b = Oeffne(kBescheinigung);
  ASSERT_NE(b, nullptr);
  Setze(1222, "4");
  (void)b->OnItemEvent(3, 1222);
  EXPECT_EQ(T(1237), "38");
  EXPECT_TRUE(An(1237));
  Setze(1222, "");
  (void)b->OnItemEvent(3, 1222);
  EXPECT_EQ(T(1237), "");
  EXPECT_FALSE(An(1237));
}

// --- Employment that ended before the protection period -----------------------------------

class VorherBeendet : public BerKlasse1303 {
 protected:
  // January's settlement runs from 28.12.2020 to 27.01.2021 but is stored under January, so rows
  // must be found by month and not by their dates. January gets no paid hours, which leaves that
  // cell empty later.
  void SetUp() override {
    Monatswert("AbrMonatVon", 3, 2021, TVariant("01.03.2021"));
    Monatswert("AbrMonatBis", 3, 2021, TVariant("31.03.2021"));
    Monatswert("AbrMonatVon", 2, 2021, TVariant("01.02.2021"));
    Monatswert("AbrMonatBis", 2, 2021, TVariant("28.02.2021"));
    Monatswert("AbrMonatVon", 1, 2021, TVariant("28.12.2020"));
    Monatswert("AbrMonatBis", 1, 2021, TVariant("27.01.2021"));
    Monatswert("BezUebStd", 3, 2021, TVariant(5.0));
    Monatswert("BezUebStd", 2, 2021, TVariant(3.0));
    Monatswert("EEL_FiktivBruttoAbr", 5, 2021, TVariant(2100.0));
    Monatswert("EEL_FiktivBruttoAbr", 4, 2021, TVariant(2050.0));
    m_b = Oeffne(kBescheinigung);
    ASSERT_NE(m_b, nullptr);
  }
  // 1191 and 1192 are on none of the pages written here, so they go straight into the stored form.
  // Empty texts stand for an employment that did not end before the protection period.
  void Beendet(bool beendet) {
    Speichere(1191, beendet ? "31.03.2021" : "");
    Speichere(1192, beendet ? "31.03.2021" : "");
  }
  // Page 2 loaded with the pay period's start in 1349.
  void LadeSeite2() {
    m_view->ShowPage(2);
    Setze(1349, "01.03.2021");
    (void)m_b->OnEvent(3, 2);
  }
  ZMVBerKlasse130310* m_b = nullptr;
};

TEST_F(VorherBeendet, WithoutAnEndBeforeTheProtectionPeriodThePayBlockIsLocked) {
  for (bool beendet : {false, true}) {
    SCOPED_TRACE(beendet);
    Beendet(beendet);
    Speichere(1661, "0");
    m_view->ShowPage(2);
    // The items are opened by hand first, so that in the first round the lock must come from the
    // load and not from an earlier state.
    for (UINT id : {1331u, 1349u, 1351u, 1355u, 1356u, 1360u, 1365u, 10335u, 1712u})
      (void)m_view->EnableItem(id, true);
    (void)m_view->SetCheck(1712, 1);
    (void)m_b->OnEvent(3, 2);
    for (UINT id : {1331u, 1349u, 1350u, 1351u, 1352u, 1355u, 1356u, 10335u, 1712u, 1354u, 1713u})
      EXPECT_EQ(An(id), beendet) << id;
    // Locking the pay block also takes the pay type away; a tick left behind in a closed box could
    // not be removed by the user.
    EXPECT_EQ(m_view->GetCheck(1712), beendet ? 1 : 0);
  }
}

// Only the pay of section 2 is closed by the stored "1". The agreed pay in 1355 stays open, which
// shows that the block as a whole is not locked.
TEST_F(VorherBeendet, StoredTransferAllowanceLocksThePayOfSection2) {
  Beendet(true);
  Speichere(1661, "1");
  LadeSeite2();
  for (UINT id : {1351u, 1352u, 1360u, 2000u, 1361u, 1362u, 1363u, 2001u, 1364u, 1365u}) EXPECT_FALSE(An(id)) << id;
  EXPECT_TRUE(An(1355));
}

// Ticking 1713 computes months 2 and 3 and opens them, ticking 1712 empties and locks them. April
// has no stored end, so 2001 stays empty while its start and gross are written.
TEST_F(VorherBeendet, PayTypeThreeComputesMonthsTwoAndThreeUnlessChangedByHand) {
  Beendet(true);
  Speichere(1661, "0");
  LadeSeite2();
  // June is the period's end: the months are May and April.
  Monatswert("AbrMonatVon", 5, 2021, TVariant("01.05.2021"));
  Monatswert("AbrMonatBis", 5, 2021, TVariant("31.05.2021"));
  Monatswert("AbrMonatVon", 4, 2021, TVariant("01.04.2021"));
  Klicke(m_view, 1713, 1);
  EXPECT_EQ(Texte({1360, 2000, 1361, 1363, 2001, 1364}),
            (std::vector<std::string>{"01.05.2021", "31.05.2021", "2100,00", "01.04.2021", "", "2050,00"}));
  EXPECT_TRUE(An(1361));
  Klicke(m_view, 1712, 1);
  EXPECT_EQ(T(1360), "");
  EXPECT_FALSE(An(1361));
  // A hand-changed amount keeps months 2 and 3 as they are.
  FieldDefinition* def = m_view->GetZMVDocument()->FindFieldDefinition(1364);
  ASSERT_NE(def, nullptr);
  Setze(1364, "1999,00");
  // The mark is set on month 3 only, yet month 2 is held back with it: 1360 stays empty after the
  // computation.
  def->SetManuellGeaendert(true);
  m_b->BerechneFiktivesBruttoMonate();
  EXPECT_EQ(T(1364), "1999,00");
  EXPECT_EQ(T(1360), "");
}

// Box 1798 stands for paid hours and fills the third column, box 1797 for worked hours and leaves
// it empty. Both fill the dates, but they take the start of the first row from different places.
TEST_F(VorherBeendet, HoursTableFirstRowFromThePayPeriodStart) {
  Beendet(true);
  // Saved with pay type 1, the box since unticked.
  Speichere(1712, "1");
  LadeSeite2();
  m_view->ShowPage(3);
  (void)m_b->OnEvent(3, 3);
  EXPECT_TRUE(An(1393));
  EXPECT_TRUE(An(1798));
  Klicke(m_view, 1798, 1);
  // Row 1 begins with the 01.03.2021 from item 1349. January has a settlement period but no stored
  // hours, so its last cell is empty.
  EXPECT_EQ(Texte(kTabelle130310), (std::vector<std::string>{"01.03.2021", "31.03.2021", "5,00", "01.02.2021", "28.02.2021",
                                                         "3,00", "28.12.2020", "27.01.2021", ""}));
  EXPECT_FALSE(An(1395));
  EXPECT_TRUE(An(1396));
  // Hours worked: row 1 begins with the settlement period of the month.
  Monatswert("AbrMonatVon", 3, 2021, TVariant("26.02.2021"));
  Klicke(m_view, 1797, 1);
  // Ticking one of the two boxes unticks the other.
  EXPECT_EQ(m_view->GetCheck(1798), 0);
  // The first row now starts on 26.02.2021, the stored settlement start, although 1349 still says
  // 01.03.2021.
  EXPECT_EQ(Texte(kTabelle130310), (std::vector<std::string>{"26.02.2021", "31.03.2021", "", "01.02.2021", "28.02.2021", "",
                                                         "28.12.2020", "27.01.2021", ""}));
  // The transfer allowance leaves the table alone and opens its items.
  Setze(1396, "7,00");
  Klicke(m_view, 1661, 1);
  EXPECT_EQ(T(1396), "7,00");
  EXPECT_TRUE(An(1664));
  Klicke(m_view, 1661, 0);
  EXPECT_FALSE(An(1669));
  // Without an end before the protection period the table stays locked.
  Beendet(false);
  Klicke(m_view, 1797, 1);
  for (int id : kTabelle130310) EXPECT_FALSE(An(static_cast<UINT>(id))) << id;
}

// The window runs from March 2023 to February 2024, the twelve full months before the protection
// period. The 1000 of February 2023 lies one month too early; 100 from March and 20.50 from
// February 2024 make 120,50.
TEST_F(VorherBeendet, OneOffPaymentsOfTheTwelveMonthsAndTheirBox) {
  // The protection period begins on 10.03.2024: March 2023 to February 2024.
  m_Fehlzeit = {PtDate(10, 3, 2024), PtDate(10, 3, 2024), PtDate(9, 3, 2024), PtDate(16, 6, 2024)};
  m_Periode[0] = PtDate(1, 3, 2024);
  m_Periode[1] = PtDate(31, 5, 2024);
  Monatswert("KVEBZverbeitr", 2, 2023, TVariant(1000.0));
  Monatswert("KVEBZverbeitr", 3, 2023, TVariant(100.0));
  Monatswert("KVVerbVJ", 2, 2024, TVariant(20.5));
  Monatswert("RVEBZverbeitr", 12, 2023, TVariant(300.0));
  Wert("Eintritt", TVariant("01.01.2010"));
  // A second record (running number 1) that began in September.
  const unsigned long zweiter = TZMVFormularSet::GetKey(1, 1);
  struct Fall {
    const char* eintritt;
    // An entry on 15.09. splits September between two records, so the month is read twice. An
    // entry on the 1st leaves the month wholly to the second record, and one reading is enough.
    int septemberLesungen;
  } const kFaelle[] = {{"15.09.2023", 2}, {"01.09.2023", 1}};
  for (const Fall& f : kFaelle) {
    SCOPED_TRACE(f.eintritt);
    m_lohn->Setze(2, zweiter, "Eintritt", 1, TVariant(f.eintritt));
    m_lohn->Setze(2, 1, "", -5, TVariant(1L));
    m_b = Oeffne(kBescheinigung, 3);
    ASSERT_NE(m_b, nullptr);
    // Repeated after the form is opened again and before the refresh, which computes the sums only
    // for an ended employment.
    Beendet(true);
    // Forgets the questions asked while the form was opened, so that the positions checked below
    // belong to this refresh.
    m_lohn->m_Fragen.clear();
    (void)m_b->OnEvent(1, 3);
    const auto fragen = m_lohn->FragenNach("KVEBZverbeitr");
    ASSERT_FALSE(fragen.empty());
    std::vector<unsigned long> september;
    for (const auto& q : fragen)
      if (q.from == PtDate(1, 9, 2023)) september.push_back(q.key);
    EXPECT_EQ(september.size(), static_cast<size_t>(f.septemberLesungen));
    // The later record is asked first, in line with the months, which are read backwards from
    // February 2024 to March 2023.
    EXPECT_EQ(september.front(), zweiter);
    EXPECT_EQ(fragen.front().from, PtDate(1, 2, 2024));
    EXPECT_EQ(fragen.back().from, PtDate(1, 3, 2023));
  }
  // One record for the whole window.
  m_lohn->Setze(2, 1, "", -5, TVariant(0L));
  m_b = Oeffne(kBescheinigung, 3);
  ASSERT_NE(m_b, nullptr);
  Beendet(true);
  (void)m_b->OnEvent(1, 3);
  EXPECT_EQ(T(1387), "120,50");
  EXPECT_EQ(T(1656), "300,00");
  EXPECT_EQ(T(1660), "0,00");
  // The box governs the sums; a full refresh unticks it and computes anew.
  (void)m_b->OnEvent(3, 3);
  EXPECT_FALSE(An(1387));
  Klicke(m_view, 1800, 1);
  EXPECT_TRUE(An(1387));
  Klicke(m_view, 1800, 0);
  EXPECT_EQ(T(1387), "");
  Klicke(m_view, 1800, 1);
  // The box is ticked and the sums are empty at this point, so both the untick and the 120,50
  // below come from the full refresh.
  m_view->RefreshAllPages(false, false);
  m_view->ShowPage(3);
  EXPECT_EQ(m_view->GetCheck(1800), 0);
  EXPECT_EQ(T(1387), "120,50");
  // Without an end before the protection period the sums and the absences
  // without pay stay locked.
  Speichere(1192, "");
  Klicke(m_view, 1800, 1);
  // Clearing 1192 alone is enough to count as not ended. From then on ticking 1800 no longer opens
  // the sums.
  EXPECT_FALSE(An(1387));
  (void)m_b->OnEvent(3, 3);
  for (UINT id : {1401u, 2005u, 1403u, 1406u, 1409u}) EXPECT_FALSE(An(id)) << id;
}

// Days entered in 1403 survive and stay open while the employment has an end; the start date 1401
// remains locked. Clearing 1191 alone empties and locks the days.
TEST_F(VorherBeendet, AbsencesWithoutPayOpenTheirDaysWithAnEnd) {
  m_view->ShowPage(3);
  Beendet(true);
  Setze(1403, "3");
  (void)m_b->OnEvent(3, 3);
  EXPECT_TRUE(An(1403));
  EXPECT_FALSE(An(1401));
  EXPECT_EQ(T(1403), "3");
  Speichere(1191, "");
  (void)m_b->OnEvent(3, 3);
  EXPECT_EQ(T(1403), "");
  EXPECT_FALSE(An(1403));
  // The loads must leave no message behind that a later test or the user would meet.
  EXPECT_TRUE(GetMessageQueue().IsEmpty());
}

}  // namespace
