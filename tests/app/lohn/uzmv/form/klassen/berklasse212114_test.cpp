// The electronic employment certificate's calculation through the form
// window: the locks after loading, the items it answers itself, the old pay
// table, and the pages it fills from the payroll history (entry and last pay
// run, benefits after the end, pay months, absences, change histories),
// walking back over a seamless re-entry.
#include <string>
#include <utility>
#include <vector>

#include "berklassebea.h"
#include "bbase/zmvdata.h"
#include "form/src/zmvberechnungshilfe.h"
#include "form/klassen/zmvberklasse212114.h"
#include "objdb/clock.h"
#include "trq/tlohnproject.h"
#include "vakit/messagequeue.h"

namespace {

// The hidden form of the test catalogue with the key "212114".
constexpr unsigned long kBEA = 212199;
using bea::kKey;
using bea::kKeyLfd1;
using bea::kUnvollstaendig;

using bea::Bereich;

// The 98 items of the end of employment that only the payroll fills.
std::vector<int> Kuendigungsfelder() {
  std::vector<int> ids;
  // Each pair is an inclusive range of item ids, and a single item has the same id twice: {4156,
  // 4158} gives 4156, 4157 and 4158. The ranges do not overlap, so no id appears twice.
  // LocksAfterLoadingLeaveOnlyTypedItemsEditable checks the total of 98, which has to change
  // together with this table.
  const std::pair<int, int> kBereiche[] = {
      {1105, 1106}, {2115, 2115}, {2152, 2152}, {2175, 2186}, {2189, 2193}, {2195, 2198}, {2202, 2202},
      {2250, 2253}, {2255, 2256}, {2258, 2261}, {2302, 2302}, {2350, 2350}, {2910, 2910}, {2912, 2921},
      {2950, 2957}, {2999, 2999}, {4156, 4158}, {4160, 4167}, {4170, 4186}, {4189, 4190}, {4192, 4193},
      {4195, 4198}, {4248, 4251}};
  for (auto [von, bis] : kBereiche)
    for (int id = von; id <= bis; ++id) ids.push_back(id);
  return ids;
}

// Base fixture for the form's five pages. A test first stores payroll values, then opens a page
// with Oeffne and, where the page has to be filled from the payroll, sends OnEvent(1, page
// number). Later changes to the payroll values are checked after another such event or after
// opening the page again.
class BerKlasse212114 : public bea::Fenster {
 protected:
  // The layouts are written in the constructor, which googletest runs before SetUp and the test
  // body, so they exist by the time a page is opened. An item that a test reads or sets on a page
  // has to be in that page's layout.
  BerKlasse212114() {
    std::string seite1 = "maske|Person und Beschaeftigung|600,900\n" + Bereich(1165, 1166, "check") +
                         Zeilen({2918, 2919}, "check") + Zeilen({1112, 1170, 3990, 2911, 1150, 1156}, "edit");
    // 2918 and 2919 are left out here because they are already on the page as check boxes; without
    // the test they would be there a second time as edit items. The loop also supplies 2256 and
    // 2910, which EntryLastPayRunAndExtendedContract uses.
    for (int id : Kuendigungsfelder())
      if (id != 2918 && id != 2919) seite1 += std::to_string(id) + "|edit|10,10,200,20|0|||\n";
    SchreibeLayout("TBEA_1.RRC", seite1);
    SchreibeLayout("TBEA_2.RRC", "maske|Leistungen|600,900\n" + Bereich(2950, 2957, "check") +
                                     Zeilen({4158, 4160, 4161, 4163, 4164, 4166, 4167, 4172, 4173, 4248, 4249, 4250,
                                             4251},
                                            "check") +
                                     Zeilen({4170, 4171}, "amount"));
    // 3351 to 3494 are 144 items: 24 pay months of six items, enough for the widened period.
    SchreibeLayout("TBEA_3.RRC", "maske|Entgelt|600,900\n" + Zeilen({3350, 3308, 3309, 3325, 3326}, "check") +
                                     Bereich(3351, 3494, "edit") + Bereich(3710, 3786, "edit") +
                                     Zeilen({3902}, "edit") + Bereich(3251, 3307, "amount") +
                                     Bereich(3614, 3651, "amount"));
    // 4300 to 4479 hold 60 absences of three items. 4480 is the first item behind them and lets a
    // test see whether the writer goes too far.
    SchreibeLayout("TBEA_4.RRC", "maske|Fehlzeiten|600,900\n" + Bereich(4300, 4480, "edit") +
                                     Bereich(4201, 4215, "edit") + Zeilen({4644}, "edit"));
    // 6001 to 6048 hold twelve tax rows of four items, and 6049 is the first item behind them. The
    // other two ranges take the contribution groups with the activity, and the working times.
    SchreibeLayout("TBEA_5.RRC", "maske|Steuer|600,900\n" + Bereich(6001, 6049, "edit") +
                                     Bereich(6050, 6289, "edit") + Bereich(6300, 6467, "edit"));
  }

  ZMVBerKlasse212114* Oeffne(int seite) { return OeffneSeite<ZMVBerKlasse212114>(kBEA, seite); }
  // Settled months from (monat, jahr) to February 2021 with their pay.
  void Abgerechnet(int monat, int jahr, double brutto, unsigned long key = kKey) {
    AbgerechneteMonate(monat, jahr, key);
    // The same pay goes into the AV and the SV value. A test that wants a month without pay has to
    // set both to 0, because a month with AV 0 still gets its pay from SV, as April does in
    // MonthsWithoutPayWidenTheWindow.
    Wert("AVBruttoGek", TMonatJahr(monat, jahr).FirstDay(), PtDate(28, 2, 2021), TVariant(brutto), key);
    Wert("SVBruttoGek", TMonatJahr(monat, jahr).FirstDay(), PtDate(28, 2, 2021), TVariant(brutto), key);
    // This value comes back as the third item of a pay month row.
    Wert("RechtskreisAN", TVariant("W"), key);
  }
};

// --- Factory, locks, the old pay table -----------------------------------------------------

TEST_F(BerKlasse212114, LocksAfterLoadingLeaveOnlyTypedItemsEditable) {
  Wert("Eintritt", TVariant("01.01.2018"));
  // Shown again as 3902 on page 3.
  Wert("UrlAnsprJahr", TVariant("30"));
  ASSERT_NE(Oeffne(1), nullptr);
  for (int id : Kuendigungsfelder()) EXPECT_FALSE(Aktiv(m_view, static_cast<UINT>(id))) << id;
  EXPECT_EQ(Kuendigungsfelder().size(), 98u);
  // 3990 has to be hidden altogether, not merely locked.
  EXPECT_FALSE(m_view->FindItem(3990)->IsWindowVisible());
  for (UINT id : {1112u, 1150u, 1156u}) EXPECT_FALSE(Aktiv(m_view, id)) << id;
  EXPECT_TRUE(Aktiv(m_view, 2911));
  EXPECT_TRUE(Aktiv(m_view, 1170));

  m_view->ShowPage(3);
  EXPECT_EQ(T(3902), "30");
  // 3712 to 3714 are locked here because ElenaUrlaubEntgelt is not set; the next test sets it to 1
  // and finds them open.
  for (UINT id : {3902u, 3351u, 3614u, 3710u, 3711u, 3712u, 3713u, 3714u}) EXPECT_FALSE(Aktiv(m_view, id)) << id;
  EXPECT_TRUE(Aktiv(m_view, 3715));

  m_view->ShowPage(4);
  for (UINT id : {4300u, 4479u, 4201u, 4203u, 4215u, 4644u}) EXPECT_FALSE(Aktiv(m_view, id)) << id;
  // 4202 lies between two locked items, so 4201 to 4215 cannot be locked as one range.
  EXPECT_TRUE(Aktiv(m_view, 4202));
  EXPECT_TRUE(Aktiv(m_view, 4480));

  m_view->ShowPage(5);
  // 6301 and 6302 are locked while 6303 is empty. Once 6303 holds a date they open, as the next
  // test shows.
  for (UINT id : {6001u, 6048u, 6050u, 6289u, 6300u, 6301u, 6302u, 6303u, 6304u, 6307u, 6464u, 6467u})
    EXPECT_FALSE(Aktiv(m_view, id)) << id;
  for (UINT id : {6305u, 6306u, 6465u, 6466u}) EXPECT_TRUE(Aktiv(m_view, id)) << id;
  // The lock on the tax rows has to end at 6048.
  EXPECT_TRUE(Aktiv(m_view, 6049));
}

TEST_F(BerKlasse212114, HomeWorkerHolidayAndFirstWorkingTimeRowFollowTheirValues) {
  // Stored before the window opens, because the locks are set after loading.
  Wert("ElenaUrlaubEntgelt", TVariant(1L));
  ASSERT_NE(Oeffne(1), nullptr);
  // 6303 is on page 5, which is not open yet, so the date goes into the form instead of the view.
  // Page 5 finds it there when it is shown.
  EXPECT_EQ(m_form->SetID(6303, PtString("01.07.2020")), 0);
  m_view->ShowPage(3);
  for (UINT id : {3712u, 3713u, 3714u}) EXPECT_TRUE(Aktiv(m_view, id)) << id;
  m_view->ShowPage(5);
  EXPECT_TRUE(Aktiv(m_view, 6301));
  EXPECT_TRUE(Aktiv(m_view, 6302));
  EXPECT_FALSE(Aktiv(m_view, 6303));
}

TEST_F(BerKlasse212114, OldPayTableSumsOnlyBefore2015) {
  auto* b = Oeffne(3);
  ASSERT_NE(b, nullptr);
  (void)m_view->SetItemText(3256, PtString("1000,00"));
  (void)m_view->SetItemText(3615, PtString("250,00"));
  {
    // The clock is held by the inner block, so it is released before the second one is set. The
    // two dates lie on either side of the turn of the year at which the summing stops.
    objdb::ScopedClock uhr(2014, 12, 1);
    EXPECT_EQ(b->OnItemEvent(0, 3256), 1);
    // 1000,00 from 3256 plus 250,00 from 3615.
    EXPECT_EQ(T(3307), "1250,00");
    EXPECT_EQ(T(3255), "EUR");
  }
  (void)m_view->SetItemText(3307, PtString());
  objdb::ScopedClock uhr(2015, 1, 1);
  // 3307 was emptied just before, so finding it still empty proves that no sum was written. The
  // old 1250,00 would otherwise hide the difference.
  EXPECT_EQ(b->OnItemEvent(0, 3256), 0);
  EXPECT_EQ(T(3307), "");
}

TEST_F(BerKlasse212114, UnknownEventShowsItsBox) {
  auto* b = Oeffne(1);
  ASSERT_NE(b, nullptr);
  // Reading the boxes also empties the list, so the check below sees just the box of this event.
  Boxen();
  EXPECT_EQ(b->OnEvent(8, 0), 0);
  EXPECT_EQ(Boxen(), std::vector<std::string>{"Evt ??"});
}

// --- Items the class answers ---------------------------------------------------------------

TEST_F(BerKlasse212114, TaxChangeOfThisYearOnly) {
  // The period is the whole of 2021, so a change in March 2021 counts and one in March 2020 does
  // not.
  m_Periode[0] = PtDate(1, 1, 2021);
  m_Periode[1] = PtDate(31, 12, 2021);
  struct Fall {
    PtDate wechsel;
    bool geaendert;
    const char* datum;
  } const kFaelle[] = {{PtDate(1, 3, 2021), true, "01.03.2021"}, {PtDate(1, 3, 2020), false, ""}};
  for (const Fall& f : kFaelle) {
    SCOPED_TRACE(f.datum);
    // One employee per case.
    ++m_nAN;
    // The new number keeps the cases apart: under a shared one, the change of March 2021 would
    // still be stored when the second case runs.
    Wert("Eintritt", TVariant("01.01.2018"), m_nAN);
    Wert("Steuerklasse", PtDate(1, 1, 2018), PtDate::Null(), TVariant(1L), m_nAN);
    Wert("Steuerklasse", f.wechsel, PtDate::Null(), TVariant(3L), m_nAN);
    Wert("AnzKiFreibetr", PtDate(1, 1, 2018), PtDate::Null(), TVariant("0.5"), m_nAN);
    auto* b = Oeffne(1);
    ASSERT_NE(b, nullptr);
    // One call for 1170 settles three items: the date itself and the yes and no boxes 1165 and
    // 1166. The return value 1 means that the class has answered the item.
    EXPECT_EQ(b->BerechneFeld(0, 1170), 1);
    EXPECT_EQ(Haken(1165), f.geaendert);
    EXPECT_EQ(Haken(1166), !f.geaendert);
    EXPECT_EQ(T(1170), f.datum);
    // The same item with 1 as the first argument is not answered by the class.
    EXPECT_EQ(b->BerechneFeld(1, 1170), 0);
  }
}

TEST_F(BerKlasse212114, OneTimePayPersonGroupAndPartialRetirementBoxes) {
  // The period has to reach back far enough to include April and November 2020, where the values
  // below are stored.
  m_Periode[0] = PtDate(1, 3, 2020);
  auto* b = Oeffne(3);
  ASSERT_NE(b, nullptr);
  // Nothing in the period: the no boxes.
  EXPECT_EQ(b->BerechneFeld(0, 3308), 1);
  EXPECT_EQ(b->BerechneFeld(0, 3325), 1);
  EXPECT_TRUE(Haken(3309) && !Haken(3308));
  EXPECT_TRUE(Haken(3326) && !Haken(3325));
  // A one-time payment above the holiday compensation; person group 102.
  Monatswert("RVEBZverbeitr", 11, 2020, TVariant(1500.0));
  // 1500 less 499.50 leaves 1000.50, so there is a one-time payment.
  Monatswert("ElenaUrlaubsabgeltungen", 11, 2020, TVariant(499.5));
  Monatswert("Personengruppe", 4, 2020, TVariant(102L));
  (void)b->BerechneFeld(0, 3309);
  (void)b->BerechneFeld(0, 3326);
  // This round asks for 3309 and 3326, the first one asked for 3308 and 3325: either item of a
  // pair sets both of its boxes.
  EXPECT_TRUE(Haken(3308) && !Haken(3309));
  EXPECT_TRUE(Haken(3325) && !Haken(3326));
  // Less than a whole euro above it counts as none.
  Monatswert("ElenaUrlaubsabgeltungen", 11, 2020, TVariant(1499.5));
  (void)b->BerechneFeld(0, 3308);
  // 1500 less 1499.50 leaves 0.50, which is below one euro, so the no box is ticked again.
  EXPECT_TRUE(Haken(3309));

  // Partial retirement begun: 3359 only; otherwise 3361 follows SVLuft.
  for (UINT id : {3359u, 3360u, 3361u}) (void)m_view->SetCheck(id, 1);
  // The three boxes were ticked beforehand, so the check also proves that 3360 and 3361 are
  // cleared.
  Wert("AtzBeginn", TVariant("01.01.2021"));
  EXPECT_EQ(b->BerechneFeld(0, 3360), 1);
  EXPECT_TRUE(Haken(3359) && !Haken(3360) && !Haken(3361));
  // A start on 01.03.2021 does not yet count as begun, so 3359 is cleared and SVLuft decides. 3360
  // is ticked by hand below, so with SVLuft 0 its tick need not come from the class; with SVLuft 1
  // the tick moves to 3361.
  Wert("AtzBeginn", TVariant("01.03.2021"));
  (void)m_view->SetCheck(3360, 1);
  Wert("SVLuft", TVariant(0L));
  (void)b->BerechneFeld(0, 3361);
  EXPECT_TRUE(!Haken(3359) && Haken(3360) && !Haken(3361));
  Wert("SVLuft", TVariant(1L));
  (void)b->BerechneFeld(0, 3361);
  EXPECT_TRUE(!Haken(3359) && !Haken(3360) && Haken(3361));
}

TEST_F(BerKlasse212114, CountryOfTheClientGoesIn4213AndItsDefinitionStillRuns) {
  m_lohn->Setze(1, u.Mandant()->GetMandantNr(), "Laenderkennz", 1, TVariant("D"));
  auto* b = Oeffne(4);
  ASSERT_NE(b, nullptr);
  // The item is filled although the return value is 0. That value sends the caller on to the
  // item's own definition, so it must not be turned into 1.
  EXPECT_EQ(b->BerechneFeld(0, 4213), 0);
  EXPECT_EQ(T(4213), "D");
}

// --- The month walk -------------------------------------------------------------------------

TEST(Monatsgang, MonthsBackAndEmployedMonths) {
  // A negative n goes back that many months: -12 from 15.03.2021 gives 15.03.2020. With n = 3,
  // January 2021 lands in month 3 of the year before, and 13 leaves the date unchanged. A day that
  // the target month lacks is cut to its last one, so 31.03.2021 less one month is 28.02.2021.
  struct Fall {
    PtDate datum;
    int n;
    PtDate ergebnis;
  } const kFaelle[] = {{PtDate(15, 3, 2021), -12, PtDate(15, 3, 2020)},
                       {PtDate(10, 1, 2021), -1, PtDate(10, 12, 2020)},
                       {PtDate(10, 1, 2021), 3, PtDate(10, 3, 2020)},
                       {PtDate(10, 1, 2021), 13, PtDate(10, 1, 2021)},
                       {PtDate(31, 3, 2021), -1, PtDate(28, 2, 2021)},
                       {PtDate(31, 3, 2021), -60, PtDate(31, 3, 2016)}};
  // The walks pass one date as both: it simply moves.
  for (const Fall& f : kFaelle) {
    PtDate d = f.datum;
    (void)MonatZurueck(d, d, f.n);
    EXPECT_EQ(d, f.ergebnis) << f.n;
  }
}

TEST_F(BerKlasse212114, PersonGroups993To999AreNoEmployedMonths) {
  // The data below is reached through the view's document, so a page has to be open first.
  ASSERT_NE(Oeffne(1), nullptr);
  TRef<ZMVData> daten;
  ZMVData* d = nullptr;
  ASSERT_EQ(m_view->GetZMVDocument()->GetZMVData(d), 0);
  daten.Reset(d);
  // 993 and 999 are the two ends of the excluded range. 109 lies outside it, and an empty person
  // group counts as employed.
  const std::pair<const char*, bool> kFaelle[] = {{"999", false}, {"993", false}, {"109", true}, {"", true}};
  for (auto [gruppe, beschaeftigt] : kFaelle) {
    // Each case overwrites the same month, and the date passed below lies in the middle of it.
    Monatswert("Personengruppe", 1, 2021, TVariant(gruppe));
    EXPECT_EQ(ZMVBerKlasse212114::IstBeschaeftigungsmonat(d, kKey, PtDate(15, 1, 2021)), beschaeftigt) << gruppe;
  }
}

// --- Page 1 and 2 ---------------------------------------------------------------------------

TEST_F(BerKlasse212114, EntryLastPayRunAndExtendedContract) {
  Wert("Eintritt", TVariant("01.01.2018"));
  Wert("ElenaKuendigungLetzteAbr", TVariant("28.02.2021"));
  auto* b = Oeffne(1);
  ASSERT_NE(b, nullptr);
  (void)b->OnEvent(1, 1);
  EXPECT_EQ(T(1112), "01.01.2018");
  // The last pay run is stored as a full date but shown as month and year.
  EXPECT_EQ(T(2910), "02.2021");
  EXPECT_TRUE(Haken(2919) && !Haken(2918));
  (void)m_view->SetItemText(2256, PtString("31.12.2020"));
  (void)b->OnEvent(1, 1);
  // The date in 2256 alone turns the pair round at the next refresh: 2918 is now ticked and 2919
  // cleared.
  EXPECT_TRUE(Haken(2918) && !Haken(2919));
}

TEST_F(BerKlasse212114, BenefitsAfterTheEnd) {
  auto* b = Oeffne(2);
  ASSERT_NE(b, nullptr);
  const std::vector<UINT> kBoxen = {2950, 2951, 2952, 2953, 2954, 2955, 2956, 2957, 4158, 4160, 4161,
                                    4163, 4164, 4166, 4167, 4172, 4173, 4248, 4249, 4250, 4251};
  // Returns the ticked ids in the order of kBoxen, so the expected lists have to follow that order
  // too.
  auto angehakt = [&] {
    std::vector<UINT> ids;
    for (UINT id : kBoxen)
      if (Haken(id)) ids.push_back(id);
    return ids;
  };
  // Every question answered no: exactly the six no boxes; amounts stay.
  for (UINT id : kBoxen) (void)m_view->SetCheck(id, 1);
  (void)m_view->SetItemText(4170, PtString("100,00"));
  // All boxes were ticked before, so this round proves that the others are cleared. For 4158 the
  // tick says nothing about who set it; it is therefore cleared before the next round, where it
  // has to come from the class.
  Wert("ElenaKuendigungLeistung", TVariant(2L));
  (void)b->OnEvent(1, 2);
  EXPECT_EQ(angehakt(), (std::vector<UINT>{4158, 4161, 4164, 4167, 4173, 4249, 4251}));
  EXPECT_EQ(T(4170), "100,00");

  // Uncertain with reason 4, then the single answers; a severance paid.
  (void)m_view->SetCheck(4158, 0);
  Wert("ElenaKuendigungLeistung", TVariant(3L));
  Wert("ElenaKuendigungGrundUngewiss", TVariant(4L));
  Wert("ElenaKuendigungEntgelt", TVariant(1L));
  Wert("ElenaKuendigungUrlaub", TVariant(3L));
  Wert("ElenaKuendigungAbfindungGezahlt", TVariant(1L));
  Wert("ElenaKuendigungAbfindungHoehe", TVariant(12500.5));
  Wert("ElenaKuendigungZugehoerigkeit", TVariant(9.0));
  Wert("ElenaKuendigungAbfindungWaer", TVariant(2L));
  Wert("ElenaKuendigungMonat", TVariant(1L));
  (void)b->OnEvent(1, 2);
  EXPECT_EQ(angehakt(), (std::vector<UINT>{2953, 2955, 4158, 4160, 4166, 4173, 4248, 4251}));
  // A severance paid replaces the 100,00 of the first round. Amounts are written with a decimal
  // comma and two places, so 9.0 becomes 9,00.
  EXPECT_EQ(T(4170), "12500,50");
  EXPECT_EQ(T(4171), "9,00");

  // Severance uncertain: the amounts are not touched.
  Wert("ElenaKuendigungLeistung", TVariant(1L));
  // 12500.5 is still stored as the amount, so a refresh that wrote it would replace the 7,00 set
  // below.
  Wert("ElenaKuendigungAbfindungGezahlt", TVariant(3L));
  (void)m_view->SetItemText(4170, PtString("7,00"));
  (void)b->OnEvent(1, 2);
  EXPECT_TRUE(Haken(2956));
  EXPECT_EQ(T(4170), "7,00");
}

// --- Page 3: pay months ---------------------------------------------------------------------

class Entgeltmonate : public BerKlasse212114 {
 protected:
  void SetUp() override {
    // Entry and pay both start in January 2018. That makes 38 settled months up to February 2021,
    // more than the 24 that the widened period needs. Tests with another entry date put it over
    // this one.
    Wert("Eintritt", PtDate(1, 1, 2018), PtDate::Null(), TVariant("01.01.2018"));
    Abgerechnet(1, 2018, 3250.0);
  }
  ZMVBerKlasse212114* Seite3() {
    auto* b = Oeffne(3);
    if (b) (void)b->OnEvent(1, 3);
    return b;
  }
  // Counts the rows up to the first one without a start date. Row n starts at 3351 + 6 * n, so the
  // last possible one, n = 23, starts at 3489 and ends at 3494. A gap between the rows would make
  // the count too small.
  int Zeilen() {
    int n = 0;
    while (n < 24 && !T(static_cast<UINT>(3351 + 6 * n)).empty()) ++n;
    return n;
  }
};

TEST_F(Entgeltmonate, TwelveMonthsNewestFirst) {
  Monatswert("AVEBZverbeitr", 11, 2020, TVariant(1500.0));
  // The gross amount contains the one-time pay: 4750 less 1500 leaves the 3250,00 expected as
  // current pay for November.
  Monatswert("AVBruttoGek", 11, 2020, TVariant(4750.0));
  Monatswert("ElenaUrlaubsEntgelt", 1, 2021, TVariant(120.0));
  auto* b = Seite3();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(Zeilen(), 12);
  EXPECT_EQ(Zeile(3351, 6), (std::vector<std::string>{"01.02.2021", "28.02.2021", "W", "3250,00", "0,00", "0,00"}));
  // The fourth row, after February, January and December.
  EXPECT_EQ(Zeile(3351 + 18, 6),
            (std::vector<std::string>{"01.11.2020", "30.11.2020", "W", "3250,00", "1500,00", "0,00"}));
  EXPECT_EQ(T(3710), "01.03.2020");
  EXPECT_EQ(T(3711), "28.02.2021");
  EXPECT_EQ(T(3713), "120,00");
  EXPECT_FALSE(Haken(3350));
}

TEST_F(Entgeltmonate, MonthsWithoutPayWidenTheWindow) {
  // AV and SV are both 0, so these two months give no row and the period reaches further back for
  // each of them.
  for (int monat : {6, 7}) {
    Monatswert("AVBruttoGek", monat, 2020, TVariant(0.0));
    Monatswert("SVBruttoGek", monat, 2020, TVariant(0.0));
  }
  // No AV amounts in April: current and one-time from SV and RV.
  Monatswert("AVBruttoGek", 4, 2020, TVariant(0.0));
  // With no AV pay, April takes 3000 from SV and 400 from RV, which gives 2600,00 current and
  // 400,00 one-time pay.
  Monatswert("SVBruttoGek", 4, 2020, TVariant(3000.0));
  Monatswert("RVEBZverbeitr", 4, 2020, TVariant(400.0));
  // A one-time base below the holiday compensation: none.
  Monatswert("AVEBZverbeitr", 3, 2020, TVariant(100.0));
  Monatswert("ElenaUrlaubsabgeltungen", 3, 2020, TVariant(300.0));
  ASSERT_NE(Seite3(), nullptr);
  EXPECT_EQ(Zeilen(), 12);
  // January 2020 to February 2021 are 14 months; without June and July twelve remain.
  EXPECT_EQ(T(3710), "01.01.2020");
  EXPECT_EQ(Zeile(3351 + 6 * 8, 6),
            (std::vector<std::string>{"01.04.2020", "30.04.2020", "W", "2600,00", "400,00", "0,00"}));
  // March 2020 is row 9 because June and July have none. Current pay is 3250 less 100, so 3150,00,
  // while the 100 less a compensation of 300 gives 0,00 and not a negative amount.
  EXPECT_EQ(Zeile(3351 + 6 * 9 + 3, 2), (std::vector<std::string>{"3150,00", "0,00"}));
}

TEST_F(Entgeltmonate, FewMonthsWithPayWidenTo24UnlessAnEarlierEmploymentExists) {
  m_lohn->Setze(2, kKey, "Eintritt", 1, TVariant("01.03.2018"));
  // Pay is left in November, December, January and February only. The months before it back to the
  // entry count as without pay.
  Wert("AVBruttoGek", PtDate(1, 3, 2018), PtDate(31, 10, 2020), TVariant(0.0));
  Wert("SVBruttoGek", PtDate(1, 3, 2018), PtDate(31, 10, 2020), TVariant(0.0));
  // Four months with pay, no earlier employment: 24 months, 3350 locked.
  auto* b = Seite3();
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->Ist24Monate());
  EXPECT_TRUE(Haken(3350));
  EXPECT_FALSE(Aktiv(m_view, 3350));
  EXPECT_EQ(Zeilen(), 4);
  // A click leaves it so.
  Klicke(m_view, 3350, 0);
  EXPECT_TRUE(Haken(3350));
  // Drops whatever the click may have shown, so the next check sees the boxes of the refresh
  // alone.
  Boxen();

  // With an earlier employment: the message once, the rows found stay.
  m_lohn->m_nPrevNr = 7;
  m_lohn->m_nPrevLfd = 0;
  (void)b->OnEvent(1, 3);
  EXPECT_EQ(Boxen(), std::vector<std::string>{"Für den Arbeitnehmer besteht ein vorheriges Arbeitsverhältnis.\nFür "
                                              "dieses muss ebenfalls eine Arbeitsbescheinigung erstellt werden."});
  // The row count cannot show this, because the same four months with pay are found in either
  // period. The flag and the box have to be checked as well.
  EXPECT_FALSE(b->Ist24Monate());
  EXPECT_FALSE(Haken(3350));
  EXPECT_EQ(Zeilen(), 4);

  // Whether there is one cannot be read: said so, the window stays.
  m_lohn->m_nPrevRc = TLohnProject::Lesefehler;
  Meldungen();
  (void)b->OnEvent(1, 3);
  EXPECT_TRUE(Boxen().empty());
  EXPECT_FALSE(b->Ist24Monate());
  EXPECT_EQ(Zeilen(), 4);
  EXPECT_EQ(Meldungen(),
            std::vector<std::string>{"Die Lohnabrechnung konnte nicht gelesen werden: ob für den Arbeitnehmer ein "
                                     "vorheriges Arbeitsverhältnis besteht, ist nicht bekannt. Der "
                                     "Beurteilungszeitraum wurde nicht auf 24 Monate erweitert."});
}

TEST_F(Entgeltmonate, UserAsksFor24MonthsUntilTheNextRefresh) {
  auto* b = Seite3();
  ASSERT_NE(b, nullptr);
  Klicke(m_view, 3350, 1);
  EXPECT_EQ(Zeilen(), 24);
  EXPECT_TRUE(Haken(3350));
  // 24 months back, counting February 2021 itself.
  EXPECT_EQ(T(3710), "01.03.2019");
  (void)b->OnEvent(1, 3);
  // The user's wish is not kept: the refresh decides anew, and with twelve months of pay available
  // it goes back to twelve.
  EXPECT_EQ(Zeilen(), 12);
  EXPECT_FALSE(Haken(3350));
}

TEST_F(Entgeltmonate, EntryOnThe15thAndUnemployedPersonGroup) {
  m_lohn->Setze(2, kKey, "Eintritt", 1, TVariant("15.06.2020"));
  Monatswert("Personengruppe", 12, 2020, TVariant("999"));
  ASSERT_NE(Seite3(), nullptr);
  // June 2020 to February 2021 less December.
  EXPECT_EQ(Zeilen(), 8);
  // The period starts on the day of entry, not on the first of its month.
  EXPECT_EQ(T(3710), "15.06.2020");
  // The third row is November: the month with person group 999 is skipped and leaves no empty row.
  EXPECT_EQ(T(3351 + 6 * 2), "01.11.2020");
}

TEST_F(Entgeltmonate, EntryAndExitInOneMonth) {
  m_Periode[0] = PtDate(15, 2, 2021);
  m_lohn->Setze(2, kKey, "Eintritt", 1, TVariant("15.02.2021"));
  Wert("Austritt", TVariant("20.02.2021"));
  ASSERT_NE(Seite3(), nullptr);
  // The row starts on the day of entry but runs to the end of the month, although the exit is on
  // the 20th.
  EXPECT_EQ(Zeile(3351, 2), (std::vector<std::string>{"15.02.2021", "28.02.2021"}));
  EXPECT_EQ(T(3357), "");
}

// --- Page 4: absences -----------------------------------------------------------------------

class Fehlzeiten : public BerKlasse212114 {
 protected:
  void SetUp() override {
    // The window has to open for running number 1, the later employment; the walk reaches number 0
    // from there.
    m_nLfd = 1;
    // Running number 1 from 01.01.2018, seamless after running number 0.
    Wert("Eintritt", PtDate(1, 1, 2018), PtDate::Null(), TVariant("01.01.2018"), kKeyLfd1);
    // The old employment ends on the day before the new one begins. The mark that joins them is
    // stored with the later running number.
    Wert("Eintritt", PtDate(1, 3, 2012), PtDate(31, 12, 2017), TVariant("01.03.2012"), kKey);
    Wert("WiedereintrittNahtlos", TVariant(1L), kKeyLfd1);
    Wert("ElenaKuendigungBVEnde", TVariant("28.02.2021"), kKeyLfd1);
    Wert("Austritt", TVariant("28.02.2021"), kKeyLfd1);
  }
  ZMVBerKlasse212114* Seite4() {
    auto* b = Oeffne(4);
    if (b) (void)b->OnEvent(1, 4);
    return b;
  }
};

TEST_F(Fehlzeiten, WalkFollowsTheSeamlessReEntry) {
  Fehlzeit(11, 2020, 1, "02.11.2020", "13.11.2020", "31", kKeyLfd1);
  // Stored under the old key, so it can be found only by walking on past the re-entry of 2018.
  Fehlzeit(7, 2017, 1, "10.07.2017", "21.07.2017", "31", kKey);
  ASSERT_NE(Seite4(), nullptr);
  // The absence of the later employment comes first. The stored reason 31 is shown as kind 01.
  EXPECT_EQ(Zeile(4300, 6),
            (std::vector<std::string>{"02.11.2020", "13.11.2020", "01", "10.07.2017", "21.07.2017", "01"}));
  EXPECT_EQ(T(4306), "");
  // Without the seamless mark the walk ends at the re-entry.
  Wert("WiedereintrittNahtlos", TVariant(0L), kKeyLfd1);
  ASSERT_NE(Seite4(), nullptr);
  EXPECT_EQ(T(4300), "02.11.2020");
  // 4303 starts the second row, so just the absence after the re-entry is left.
  EXPECT_EQ(T(4303), "");
}

TEST_F(Fehlzeiten, EachAbsenceOnceWithItsEndsClipped) {
  // Two end dates now differ: the exit is 15.02.2021, while ElenaKuendigungBVEnde keeps 28.02.2021
  // from SetUp. The expected rows need both, as the open absence of kind 01 ends on the 28th and
  // the one of kind 11 is cut to the 15th.
  Wert("Austritt", TVariant("15.02.2021"), kKeyLfd1);
  // From November into January: listed once, from January.
  for (int monat : {11, 12}) Fehlzeit(monat, 2020, 2, "20.11.2020", "10.01.2021", "31", kKeyLfd1);
  // The same absence is stored in November, December and January. The walk goes backwards and
  // meets it in January first, which is the one time it is listed.
  Fehlzeit(1, 2021, 2, "20.11.2020", "10.01.2021", "31", kKeyLfd1);
  // Open, of kind 01: ends with the employment; of kind 11 stays open.
  Fehlzeit(2, 2021, 5, "01.02.2021", "", "31", kKeyLfd1);
  Fehlzeit(2, 2021, 4, "03.02.2021", "", "42", kKeyLfd1);
  // Kind 11 past the exit ends on it; kinds 12, 15 and 16 never show.
  Fehlzeit(2, 2021, 3, "05.02.2021", "27.02.2021", "59", kKeyLfd1);
  Fehlzeit(2, 2021, 2, "06.02.2021", "07.02.2021", "43", kKeyLfd1);
  Fehlzeit(2, 2021, 1, "08.02.2021", "09.02.2021", "64", kKeyLfd1);
  Fehlzeit(1, 2021, 1, "08.01.2021", "09.01.2021", "50", kKeyLfd1);
  // Begun before the entry: from the entry.
  Fehlzeit(1, 2018, 1, "20.12.2017", "05.01.2018", "31", kKeyLfd1);
  ASSERT_NE(Seite4(), nullptr);
  // Within a month the highest number comes first, whatever the dates: 5, 4 and 3 give 01.02.,
  // 03.02. and 05.02. Absences that never show leave no empty row.
  EXPECT_EQ(Zeile(4300, 15), (std::vector<std::string>{"01.02.2021", "28.02.2021", "01", "03.02.2021", "", "11",
                                                        "05.02.2021", "15.02.2021", "11", "20.11.2020", "10.01.2021",
                                                        "01", "01.01.2018", "05.01.2018", "01"}));
  EXPECT_EQ(T(4315), "");
}

TEST_F(Fehlzeiten, SixtyRowsAtMostAndALineForTheRest) {
  // Thirty absences in each of January and December fill the table.
  for (int i = 1; i <= 30; ++i) {
    // The day needs two digits to make a valid date such as 01.01.2021.
    const std::string tag = (i < 10 ? "0" : "") + std::to_string(i);
    Fehlzeit(1, 2021, i, (tag + ".01.2021").c_str(), (tag + ".01.2021").c_str(), "31", kKeyLfd1);
    Fehlzeit(12, 2020, i, (tag + ".12.2020").c_str(), (tag + ".12.2020").c_str(), "31", kKeyLfd1);
  }
  Meldungen();
  auto* b = Seite4();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(T(4300), "30.01.2021");
  // The sixtieth row starts at 4300 + 59 * 3 = 4477 and holds December's lowest number.
  EXPECT_EQ(T(4477), "01.12.2020");
  EXPECT_EQ(T(4480), "");
  // Exactly sixty absences still fit, so nothing may be reported yet.
  EXPECT_TRUE(Meldungen().empty());
  // One more, in November: it cannot be listed, and the user is told.
  Fehlzeit(11, 2020, 1, "02.11.2020", "03.11.2020", "31", kKeyLfd1);
  (void)m_view->SetItemText(4480, PtString("x"));
  (void)b->OnEvent(1, 4);
  EXPECT_EQ(T(4477), "01.12.2020");
  // The x is a marker: a writer that went on to a row 61 would overwrite it.
  EXPECT_EQ(T(4480), "x");
  EXPECT_EQ(Meldungen(), std::vector<std::string>{kUnvollstaendig});
}

// --- Page 5: change histories ---------------------------------------------------------------

class Historie : public BerKlasse212114 {
 protected:
  void SetUp() override {
    m_Periode[0] = PtDate(1, 12, 2021);
    m_Periode[1] = PtDate(31, 12, 2021);
    Wert("Eintritt", TVariant("01.01.2018"));
    // Values that tests change from a month on are valid from 2010 on.
    const PtDate ab(1, 1, 2010);
    // These four keys form the contribution group, one digit each in this order, so the starting
    // group is 1111. A later change of KVSchl to 0 makes it 0111.
    for (const char* name : {"KVSchl", "RVSchl", "AVSchl", "PVSchl"}) Wert(name, ab, PtDate::Null(), TVariant(1L));
    Wert("Personengruppe", ab, PtDate::Null(), TVariant(101L));
    Wert("TaetigkSchlNeu", TVariant("293020000"));
    Wert("TaetigkSchlNeuBezeichnung", TVariant("Schlosser"));
    Wert("EchteWoechAz", ab, PtDate::Null(), TVariant(40.0));
    Wert("ElenaWAZDurchschnittVZ", TVariant(40.0));
  }
  ZMVBerKlasse212114* Seite5() {
    auto* b = Oeffne(5);
    if (b) (void)b->OnEvent(1, 5);
    return b;
  }
  // The tax rows are laid out in blocks of 16 items with four rows each, and the items of one row
  // lie four apart. Rows count from 1: row 1 is 6001, 6005, 6009 and 6013, row 5 starts at 6017,
  // and row 12 is 6036, 6040, 6044 and 6048.
  std::vector<std::string> Steuerzeile(int r) {
    const int k = (r - 1) / 4, p = (r - 1) % 4;
    return {T(6001 + 16 * k + p), T(6005 + 16 * k + p), T(6009 + 16 * k + p), T(6013 + 16 * k + p)};
  }
};

TEST_F(Historie, TaxDataChangesOfTheYear) {
  Wert("Steuerklasse", PtDate(1, 1, 2018), PtDate::Null(), TVariant(3L));
  Wert("Steuerklasse", PtDate(1, 7, 2021), PtDate::Null(), TVariant(7L));
  Wert("Faktor", TVariant("0.9"));
  Wert("AnzKiFreibetr", TVariant("1.5"));
  ASSERT_NE(Seite5(), nullptr);
  // The first row is the state at the start and has no date; the change in July gets one.
  EXPECT_EQ(Steuerzeile(1), (std::vector<std::string>{"", "3", "0.9", "1.5"}));
  // A class above 6 is written 0.
  EXPECT_EQ(Steuerzeile(2), (std::vector<std::string>{"01.07.2021", "0", "0.9", "1.5"}));
  EXPECT_EQ(Steuerzeile(3)[1], "");
}

TEST_F(Historie, EntryInTheYearDatesTheFirstMonthWithItsDay) {
  m_lohn->Setze(2, kKey, "Eintritt", 1, TVariant("05.03.2021"));
  Wert("Steuerklasse", PtDate(1, 1, 2021), PtDate::Null(), TVariant(1L));
  ASSERT_NE(Seite5(), nullptr);
  EXPECT_EQ(Steuerzeile(1), (std::vector<std::string>{"", "1", "", ""}));
  EXPECT_EQ(Steuerzeile(2)[1], "");
  // The contribution group changed in the entry month's successor.
  Wert("Personengruppe", PtDate(1, 4, 2021), PtDate::Null(), TVariant(109L));
  ASSERT_NE(Seite5(), nullptr);
  // The entry month gives the starting state, so the change from April is the first change row.
  EXPECT_EQ(Zeile(6050, 3), (std::vector<std::string>{"01.04.2021", "1111", "109"}));
}

TEST_F(Historie, ContributionGroupsAndActivity) {
  ASSERT_NE(Seite5(), nullptr);
  // The starting state has its own items from 6250 on. The rows from 6050 on are for changes, so
  // they stay empty as long as nothing differs.
  EXPECT_EQ(Zeile(6250, 2), (std::vector<std::string>{"1111", "101"}));
  EXPECT_EQ(Zeile(6253, 2), (std::vector<std::string>{"293020000", "Schlosser"}));
  EXPECT_EQ(T(6050), "");
  // The person group alone changes: a change row; the tax items stay free.
  Wert("Personengruppe", PtDate(1, 5, 2020), PtDate::Null(), TVariant(109L));
  Wert("KVSchl", PtDate(1, 9, 2020), PtDate::Null(), TVariant(0L));
  ASSERT_NE(Seite5(), nullptr);
  // Changes are listed oldest first, and each row repeats the full state: September changes KVSchl
  // alone but still shows person group 109.
  EXPECT_EQ(Zeile(6050, 6),
            (std::vector<std::string>{"01.05.2020", "1111", "109", "01.09.2020", "0111", "109"}));
  EXPECT_EQ(T(6056), "");
}

TEST_F(Historie, WorkingTimeRowsFollowTheHoursOnly) {
  Wert("EchteWoechAz", PtDate(1, 7, 2020), PtDate::Null(), TVariant(38.5));
  Wert("ElenaWAZGrund", PtDate(1, 7, 2020), PtDate::Null(), TVariant("2"));
  // A new reason without new hours: no row.
  Wert("ElenaWAZGrund", PtDate(1, 9, 2020), PtDate::Null(), TVariant("3"));
  ASSERT_NE(Seite5(), nullptr);
  // Four items a row: hours, full-time hours, reason and date. The starting row has neither reason
  // nor date, and the second keeps reason 2, because September's reason 3 comes without new hours.
  EXPECT_EQ(Zeile(6300, 8),
            (std::vector<std::string>{"40,00", "40,00", "", "", "38,50", "40,00", "2", "01.07.2020"}));
  EXPECT_EQ(T(6308), "");
}

TEST_F(Historie, WriterStopsAtTwelveTaxRows) {
  ASSERT_NE(Oeffne(5), nullptr);
  std::vector<PtString> eintraege;
  // Thirteen entries, one more than fits, with the newest first: i = 13 is 2021 and i = 1 is 2009.
  // The class alternates between 2 for an odd and 1 for an even i, so a shifted row would be
  // noticed.
  for (int i = 13; i >= 1; --i)
    eintraege.push_back(PtString("01.01.") + PtString(2008 + i) + PtString(";") + PtString(i % 2 + 1) +
                        PtString(";;"));
  Meldungen();
  (void)m_view->SetItemText(6049, PtString("frei"));
  ZMVBerKlasse212114::SchreibeSteuermerkmale(eintraege, m_view);
  // The writer starts at the back of the list, with 2009, and leaves out the date of the first
  // row.
  EXPECT_EQ(Steuerzeile(1), (std::vector<std::string>{"", "2", "", ""}));
  // Row 12 is i = 12, so 2020 with class 1. The entry for 2021 no longer fits and leads to the
  // message below, while 6049 keeps its text.
  EXPECT_EQ(Steuerzeile(12), (std::vector<std::string>{"01.01.2020", "1", "", ""}));
  EXPECT_EQ(T(6049), "frei");
  EXPECT_EQ(Meldungen(), std::vector<std::string>{kUnvollstaendig});
}

}  // namespace
