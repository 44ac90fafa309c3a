// The side-income certificate's calculation through the form window: the
// exclusive boxes, the locks and home-work dates, 4213, the contribution
// groups by version and the monthly income rows before and from 2015 with
// the fictitious one-time net.
#include "berklassebea.h"
#include "form/klassen/zmvberklasse232314.h"
#include "trq/rqxml.h"

namespace {

using namespace bea;

constexpr unsigned long kDSNE = 232399;

// Page 1 holds the boxes, locks, working time and contribution groups, page 2 the monthly income.
// Tests store values, open a page through Seite and read it back, and the clock alone decides
// which version's rules and row layout apply.
class BerKlasse232314 : public Fenster {
 protected:
  BerKlasse232314() {
    SchreibeLayout("TDSNE_1.RRC", "maske|Beschaeftigung|600,900\n" + Bereich(1105, 1111, "edit") +
                                      Bereich(1150, 1156, "edit") + Zeilen({2176, 2999}, "edit") +
                                      Zeilen({1299, 1300, 1350}, "check") + Bereich(4201, 4215, "edit") +
                                      Zeilen({4644}, "edit") + Bereich(6050, 6289, "edit") +
                                      Bereich(6300, 6308, "edit"));
    SchreibeLayout("TDSNE_2.RRC", "maske|Nebeneinkommen|600,900\n" + Zeilen({3350}, "check") +
                                      Bereich(3351, 3614, "edit"));
    Wert("Eintritt", TVariant("01.05.2016"));
  }
  // Event 1 does the filling. With fuellen false the page keeps its loaded state, which the lock
  // tests need and which lets a test plant texts that the event must keep or clear.
  ZMVBerKlasse232314* Seite(int seite, bool fuellen = true) {
    auto* b = OeffneSeite<ZMVBerKlasse232314>(kDSNE, seite);
    if (b && fuellen) (void)b->OnEvent(1, seite);
    return b;
  }
};

TEST_F(BerKlasse232314, ThreeExclusiveBoxes) {
  ASSERT_NE(Seite(1, false), nullptr);
  // Sets all three at once through SetCheck, which does not trigger the exclusion. A click then
  // has two other boxes to clear, not just the one checked before.
  auto alle = [&] {
    for (UINT id : {1299u, 1300u, 1350u}) (void)m_view->SetCheck(id, 1);
  };
  alle();
  Klicke(m_view, 1300, 1);
  EXPECT_EQ(Angehakt({1299, 1300, 1350}), std::vector<UINT>{1300});
  alle();
  Klicke(m_view, 1350, 1);
  EXPECT_EQ(Angehakt({1299, 1300, 1350}), std::vector<UINT>{1350});
  // Unchecking leaves the others.
  alle();
  Klicke(m_view, 1300, 0);
  EXPECT_EQ(Angehakt({1299, 1300, 1350}), (std::vector<UINT>{1299, 1350}));
}

TEST_F(BerKlasse232314, LocksAndHomeWorkDates) {
  struct Fall {
    const char* kennzeichen;
    bool heimarbeit;
  } const kFaelle[] = {{"0", false}, {"1", true}};
  for (const Fall& f : kFaelle) {
    // The value has to be stored before the page is opened, since the locks are set on loading.
    Wert("ElenaUrlaubEntgelt", TVariant(f.kennzeichen));
    ASSERT_NE(Seite(1, false), nullptr);
    for (UINT id : {1105u, 1111u, 1150u, 1156u, 2176u, 2999u, 4201u, 4213u, 4215u, 4644u, 6050u, 6289u})
      EXPECT_FALSE(Aktiv(m_view, id)) << id;
    for (UINT id : {4202u, 6300u, 6306u, 1299u}) EXPECT_TRUE(Aktiv(m_view, id)) << id;
    // The two date items are open only when the flag is "1".
    EXPECT_EQ(Aktiv(m_view, 6307), f.heimarbeit) << f.kennzeichen;
    EXPECT_EQ(Aktiv(m_view, 6308), f.heimarbeit) << f.kennzeichen;
  }
  // Before 2015 the rows of eleven keep their 4th and 10th item open.
  objdb::ScopedClock uhr(2014, 12, 1);
  ASSERT_NE(Seite(2, false), nullptr);
  for (UINT id : {3351u, 3353u, 3355u, 3361u, 3595u, 3614u}) EXPECT_FALSE(Aktiv(m_view, id)) << id;
  // Offsets 3 and 9 within a row. 3354 and 3360 belong to row 0, 3596 and 3602 to row 22, which
  // starts at 3351 + 11 * 22 = 3593.
  for (UINT id : {3354u, 3360u, 3596u, 3602u}) EXPECT_TRUE(Aktiv(m_view, id)) << id;
}

TEST_F(BerKlasse232314, CountryOfTheClientIn4213) {
  // Stored under the client's number and not the employee's, because the country belongs to the
  // client.
  m_lohn->Setze(1, u.Mandant()->GetMandantNr(), "Laenderkennz", 1, TVariant("D"));
  auto* b = Seite(1, false);
  ASSERT_NE(b, nullptr);
  // Calculates the single item without event 1, so the page stays otherwise unfilled.
  EXPECT_EQ(b->BerechneFeld(0, 4213), 0);
  EXPECT_EQ(T(4213), "D");
}

TEST_F(BerKlasse232314, ContributionGroupsByVersion) {
  for (const char* name : {"KVSchl", "RVSchl"}) Wert(name, TVariant(1L));
  Wert("AVSchl", TVariant(0L));
  // The fourth digit changes in January 2021. The keys are joined in the order KV, RV, AV, PV, so
  // 1101 becomes 1100.
  Wert("PVSchl", PtDate(1, 5, 2016), PtDate(31, 12, 2020), TVariant(1L));
  Wert("PVSchl", PtDate(1, 1, 2021), PtDate::Null(), TVariant(0L));
  Wert("Personengruppe", TVariant(109L));
  Wert("TaetigkSchlNeu", TVariant("512020000"));
  // From 2016: the last month only; person group and change rows as loaded.
  ASSERT_NE(Seite(1, false), nullptr);
  (void)m_view->SetItemText(6251, PtString("101"));
  (void)m_view->SetItemText(6050, PtString("01.01.2019"));
  (void)m_view->GetBerechnung()->OnEvent(1, 1);
  // 1100 is the state of the last month. The person group 101 typed above survives although the
  // payroll has 109.
  EXPECT_EQ(Zeile(6250, 4), (std::vector<std::string>{"1100", "101", "", "512020000"}));
  EXPECT_EQ(T(6050), "01.01.2019");
  // Before: the walk with the change of January.
  objdb::ScopedClock uhr(2015, 6, 1);
  ASSERT_NE(Seite(1), nullptr);
  // The walk puts the state before the change here and the change itself into the row from 6050,
  // so the older version shows 1101 where the newer one shows 1100.
  EXPECT_EQ(Zeile(6250, 4), (std::vector<std::string>{"1101", "109", "", "512020000"}));
  EXPECT_EQ(Zeile(6050, 4), (std::vector<std::string>{"01.01.2021", "1100", "109", ""}));
}

// --- Income rows before 2015 -------------------------------------------------------------------

class Einkommen : public BerKlasse232314 {
 protected:
  // 450 a month since the entry with no deductions, so a month without extra values has the same
  // amount as gross and net.
  void SetUp() override {
    AbgerechneteMonate(5, 2016);
    Wert("AVBruttoGek", PtDate(1, 5, 2016), PtDate::Null(), TVariant(450.0));
    Wert("Gesamtbrutto", TVariant(450.0));
    Wert("EchteWoechAz", TVariant(10.0));
    Wert("TaetigkSchlNeu", TVariant("512020000"));
  }
  // A whole row of the layout before 2015, eleven items.
  std::vector<std::string> Alt(int r) { return Zeile(3351 + 11 * r, 11); }
  using Z = std::vector<std::string>;
};

TEST_F(Einkommen, TwelveMonthsBefore2015And24AfterTheClick) {
  objdb::ScopedClock uhr(2014, 12, 1);
  // Includes the one-time pay: 750 - 300 = 450 running. Only this row gets a one-time period, its
  // fifth and sixth items.
  Monatswert("AVBruttoGek", 12, 2020, TVariant(750.0));
  Monatswert("AVEBZverbeitr", 12, 2020, TVariant(300.0));
  Monatswert("KVLFDAN", 1, 2021, TVariant(500.0));
  ASSERT_NE(Seite(2), nullptr);
  // Amounts without one-time pay show "0,00", while the two dates of its period stay empty.
  EXPECT_EQ(Alt(0), (Z{"01.02.2021", "28.02.2021", "512020000", "", "", "", "450,00", "0,00", "450,00", "", "10,00"}));
  // Net below zero is 0.
  EXPECT_EQ(Alt(1)[8], "0,00");
  EXPECT_EQ(Alt(2), (Z{"01.12.2020", "31.12.2020", "512020000", "", "01.12.2020", "31.12.2020", "450,00", "300,00",
                       "450,00", "", "10,00"}));
  // Eleven months before February 2021. Row 12 must stay empty until the box is checked.
  EXPECT_EQ(Alt(11)[0], "01.03.2020");
  EXPECT_EQ(Alt(12)[0], "");
  // The click alone rebuilds the rows, without another event 1. Unchecking has to clear rows 12 to
  // 23 again.
  Klicke(m_view, 3350, 1);
  EXPECT_EQ(Alt(23)[0], "01.03.2019");
  Klicke(m_view, 3350, 0);
  EXPECT_EQ(Alt(12)[0], "");
}

// --- The income row from 2015 --------------------------------------------------------------------

class EinkommenAb2015 : public Einkommen {
 protected:
  void SetUp() override {
    // The test framework calls only the most derived SetUp, so the base values have to be
    // requested here.
    Einkommen::SetUp();
    Wert("Personengruppe", TVariant(109L));
    Wert("SVBruttoLfd", TVariant(450.0));
    Wert("RVBruttoLfd", TVariant(400.0));
    // Only the run's net is answered specially, always with 700. For other names the false leaves
    // the stub's stored values in force.
    m_lohn->m_Sonder = [](const testsupport::LohnAttrappe::Frage& f, TVariant& v, int& rc) {
      if (f.name != "BEA_FiktivNetto") return false;
      v.Set(700.0);
      rc = 0;
      return true;
    };
  }
  // With a holiday compensation, one-time pay 300 of which 200 the
  // compensation.
  void Urlaubsabgeltung() {
    Wert("ElenaUrlaubsabgeltungen", TVariant(200.0));
    Wert("RVEBZverbeitr", TVariant(300.0));
    Wert("SVEinmalbezug", TVariant(300.0));
  }
  // From 2015 there is one row with nine items instead of a list of rows with eleven.
  Z Neu() { return Zeile(3351, 9); }
  // m_Schreib holds the names and m_SchreibWerte the values at the same index. -1 stands for a
  // name that was not written, which none of the expected amounts equals.
  double Geschrieben(const char* name) {
    for (size_t i = 0; i < m_lohn->m_Schreib.size(); ++i)
      if (m_lohn->m_Schreib[i].name == name) return m_lohn->m_SchreibWerte[i].AsDouble();
    return -1;
  }
};

TEST_F(EinkommenAb2015, RunningGrossIsTheSmallerOfBothForGroup109) {
  ASSERT_NE(Seite(2), nullptr);
  // The smaller of 450 and 400 is taken, and the net starts from it too.
  EXPECT_EQ(Neu(), (Z{"01.02.2021", "28.02.2021", "400,00", "0,00", "", "", "400,00", "", "10,00"}));
  // The tenth item, used in the rows before 2015, stays empty in this layout.
  EXPECT_EQ(T(3360), "");
}

TEST_F(EinkommenAb2015, HolidayCompensationTakesTheFictitiousRunsNet) {
  Urlaubsabgeltung();
  Wert("Lohnsteuer", TVariant(500.0));
  ASSERT_NE(Seite(2), nullptr);
  // Net 400 - 500 is written 0; the run's 700 less the running net -100.
  EXPECT_EQ(Neu(), (Z{"01.02.2021", "28.02.2021", "400,00", "100,00", "01.02.2021", "28.02.2021", "0,00", "800,00",
                      "10,00"}));
  // 450 + 100: the run gets the full running gross and not the smaller 400 shown in the row.
  EXPECT_DOUBLE_EQ(Geschrieben("BEA_FiktivBrutto"), 550);
  EXPECT_DOUBLE_EQ(Geschrieben("BEA_FiktivBruttoEBZ"), 100);
}

TEST_F(EinkommenAb2015, WithoutHolidayCompensationTheStoredOneTimeDeductions) {
  Wert("RVEBZverbeitr", TVariant(300.0));
  Wert("EBZLohnsteuer", TVariant(20.0));
  Wert("KVANLJ", TVariant(30.0));
  ASSERT_NE(Seite(2), nullptr);
  // 300 - 20 - 30.
  EXPECT_EQ(T(3358), "250,00");
  EXPECT_TRUE(m_lohn->m_Abrechnungen.empty());
  // Deductions above the payment: 0.
  Wert("KVANVJ", TVariant(400.0));
  ASSERT_NE(Seite(2), nullptr);
  // The deductions are now 450 against a payment of 300.
  EXPECT_EQ(T(3358), "0,00");
}

TEST_F(EinkommenAb2015, AFailedRunLeavesTheOneTimeNetEmpty) {
  Urlaubsabgeltung();
  // Return code and error line are set together, so the failure looks like one reported by the run
  // itself.
  m_lohn->m_nAbrechnungRc = -1;
  m_lohn->m_BeiAbrechnung = [](const RQXMLItem&) { GetMessageQueue() << error << "Abrechnung abgebrochen" << endl; };
  ASSERT_NE(Seite(2), nullptr);
  // The running net does not depend on the run and is still written. A failed run must not pass
  // for a one-time net of 0, so that item is empty.
  EXPECT_EQ(T(3357), "400,00");
  EXPECT_EQ(T(3358), "");
  ASSERT_FALSE(u.m_display.m_captions.empty());
  EXPECT_EQ(u.m_display.m_captions.back().Utf8(), "Fehler bei der fiktiven Abrechnung");
}

TEST_F(EinkommenAb2015, OtherGroupsAndAMonthNotSettled) {
  // For this group the running gross comes from the AV amount 450 less its one-time part 150. The
  // smaller RV amount of 400, which group 109 would use, plays no part.
  Wert("Personengruppe", TVariant(101L));
  Wert("AVEBZverbeitr", TVariant(150.0));
  Wert("SVEinmalbezug", TVariant(150.0));
  ASSERT_NE(Seite(2), nullptr);
  // Running 450 - 150; one-time 150 with its period and no deductions.
  EXPECT_EQ(Neu(), (Z{"01.02.2021", "28.02.2021", "300,00", "150,00", "01.02.2021", "28.02.2021", "300,00", "150,00",
                      "10,00"}));
  // February not settled: the row is cleared.
  m_lohn->SetzeZeitraum(2, kKey, "AbrMonatVon", 1, PtDate(1, 2, 2021), PtDate(28, 2, 2021), TVariant(""));
  // Opened unfilled so that the old text is in place when event 1 runs. The event must clear the
  // nine items and not merely skip them.
  ASSERT_NE(Seite(2, false), nullptr);
  (void)m_view->SetItemText(3351, PtString("alt"));
  (void)m_view->GetBerechnung()->OnEvent(1, 2);
  EXPECT_EQ(Neu(), Z(9, ""));
}

}  // namespace
