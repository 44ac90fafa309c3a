// The sick-pay certificate's calculation in its form window: what runs
// after a page is refreshed or loaded and after an item event, the rules of
// the first page, the pay type and the settlement months 2 and 3.
#include "berechnungsfenster.h"
#include "form/felddefinition/fielddefinition.h"
#include "form/klassen/zmvberklasse110510.h"
#include "objdb/clock.h"

namespace {

// Hidden forms of the test catalogue with the key "110510" and the pages
// TEEL_1 to TEEL_5, one for each group the tests need.
constexpr unsigned long kKrankengeld110510 = 110199;
constexpr unsigned long kVersorgung = 110499;
constexpr unsigned long kReha110510 = 161199;


// The constructor writes the page layouts, so they exist before a test opens a form. Payroll
// values belong before Oeffne as well when the opening or a page load is meant to read them.
class BerKlasse110510 : public Berechnungsfenster {
 protected:
  BerKlasse110510() {
    // The item list of the sender block and the absence periods goes into pages 1, 3, 4 and 5
    // alike. Page 2 does without it, so tests of these items must run on one of the other pages.
    const std::string absender =
        Zeilen({1425, 1426, 1427, 1428, 1429, 1430, 8010, 8011, 8012, 8013, 8014}, "edit") +
        Zeilen({1401, 1404, 1407, 2005, 2006, 2007}, "date");
    SchreibeLayout("TEEL_1.RRC", "maske|Allgemeine Angaben|600,900\n" +
                                     Zeilen({1000, 1001, 1327, 1501, 1600, 1651, 1601, 1652, 8555, 1318, 1653},
                                            "check") +
                                     Zeilen({1295, 1309, 1662, 1663}, "date") + Zeilen({1329}, "edit") +
                                     Zeilen({1330}, "amount") + absender);
    // Item 1361 is spelled out because it carries the definition AN(EEL_FiktivBruttoAbr). Zeilen
    // gets just a list of ids and a kind, so an item with a definition of its own cannot come from
    // it.
    SchreibeLayout("TEEL_2.RRC", "maske|Arbeitsentgelt|600,900\n" + Zeilen({1712, 1354, 1713, 1661}, "check") +
                                     Zeilen({1349, 1350, 1360, 2000, 1363, 2001}, "date") +
                                     Zeilen({1351, 1352, 1355, 1356, 1362, 1364, 1365, 1664, 1665, 1666, 1667,
                                             1668, 1669},
                                            "amount") +
                                     "1361|amount|300,10,100,20|0||AN(EEL_FiktivBruttoAbr)|\n" +
                                     Zeilen({1705}, "edit"));
    for (int seite = 3; seite <= 5; ++seite)
      SchreibeLayout("TEEL_" + std::to_string(seite) + ".RRC",
                     "maske|Seite " + std::to_string(seite) + "|600,900\n" + absender);
  }

  // The result is null both when the form did not open and when its calculation is of another
  // class. Tests therefore assert it before the first use.
  ZMVBerKlasse110510* Klasse(ZMVFormular* view) {
    return view ? dynamic_cast<ZMVBerKlasse110510*>(view->GetBerechnung()) : nullptr;
  }
  void Wert(const char* name, TVariant wert, unsigned long key = 1) { m_lohn->Setze(2, key, name, 1, wert); }
  // Stores a settlement month of 2021 under its calendar month, whatever the texts say. An exit on
  // 15 February passes "15.02.2021" as the end, yet the three values stay valid from 1 to 28
  // February.
  void Monat(unsigned long key, int monat, const char* von, const char* bis, double brutto) {
    const PtDate erster(1, monat, 2021), letzter = erster.LastOfMonth();
    m_lohn->SetzeZeitraum(2, key, "AbrMonatVon", 1, erster, letzter, TVariant(von));
    m_lohn->SetzeZeitraum(2, key, "AbrMonatBis", 1, erster, letzter, TVariant(bis));
    m_lohn->SetzeZeitraum(2, key, "EEL_FiktivBruttoAbr", 1, erster, letzter, TVariant(brutto));
  }
  // Writes into the stored form and not into the mask. Rules that look at the saved value see this
  // one, while the window's own item keeps what it shows.
  void Speichere(unsigned id, const char* wert) { EXPECT_EQ(m_form->SetID(id, PtString(wert)), 0); }
};

// Pins the order of the steps through the trace the calculation writes. A step moved, added or
// dropped fails here even when the resulting item values happen to stay the same.
TEST_F(BerKlasse110510, DispatchRunsItsStepsInOrderPerRefreshedAndPerLoadedPage) {
  ZMVFormular* view = Oeffne(kKrankengeld110510);
  ZMVBerKlasse110510* b = Klasse(view);
  ASSERT_NE(b, nullptr);
  std::vector<std::string> spur;
  b->SetSpur(&spur);
  // Clears the trace before the event, so that each comparison sees the steps of one call. The
  // result 0 is checked along the way for each event and page tried.
  auto lauf = [&](int ereignis, int seite) {
    spur.clear();
    EXPECT_EQ(b->OnEvent(ereignis, seite), 0);
    return spur;
  };
  using V = std::vector<std::string>;
  // These three steps end the trace after a load (event 3) whatever the page. A refresh (event 1)
  // does not run them.
  const V schluss = {"PruefeTarifangaben", "SperreFehlzeitraeume", "EnableUnfalldaten"};
  auto mit = [&](V v) {
    v.insert(v.end(), schluss.begin(), schluss.end());
    return v;
  };
  EXPECT_EQ(lauf(1, 1), (V{"FuelleKrankenkasse", "SetzeFehlzeitDaten", "PruefeRueckmeldung"}));
  EXPECT_EQ(lauf(1, 2), (V{"FuelleKrankenkasse", "FuelleEntgeltzeitraum", "SetzeEntgeltart", "PruefeVereinbartesEntgelt",
                           "LeereEntgeltBeiTransferKug", "BerechneEinmalzahlungen"}));
  EXPECT_EQ(lauf(1, 3), (V{"FuelleKrankenkasse", "FuelleUnfalldaten", "FuelleSVMerkmale", "FuelleAnsprechpartner"}));
  EXPECT_EQ(lauf(1, 4), (V{"FuelleKrankenkasse", "FuelleSVMerkmale", "FuelleAnsprechpartner"}));
  // A refresh of page 5 runs no step at all, not even the insurer step that pages 1 to 4 begin
  // with. The other events tried next leave the trace empty too.
  EXPECT_EQ(lauf(1, 5), V{});
  for (int e : {0, 2, 4, 5, 6, 7}) EXPECT_EQ(lauf(e, 1), V{}) << e;

  EXPECT_EQ(lauf(3, 1), mit({"PruefeArbeitszeitkonto", "PruefeTeilweiseWeiterzahlung", "SperrePflegezuschlag",
                             "EnableFolgefelderEEL"}));
  EXPECT_EQ(lauf(3, 3), mit({"EnableVerguetungsgruppe", "SperreAbsenderangaben", "PruefeGleitzoneVerzicht",
                             "EnableTransferKug"}));
  EXPECT_EQ(lauf(3, 4), mit({"SperreAbsenderangaben"}));
  // Page 7 has no layout here and no steps of its own, so just the closing steps remain.
  EXPECT_EQ(lauf(3, 7), mit({}));
  // Loading page 2 through the window: the view passes the page.
  spur.clear();
  view->ShowPage(2);
  // EnableStundenangaben is expected twice, near the start and again after the transfer allowance
  // step. The (0) in the trace shows months 2 and 3 being locked, right after they were emptied.
  EXPECT_EQ(spur, mit({"EnableStundenangaben", "PruefeZeitraumFelderEEL", "PruefeMonate2und3", "LeereMonate2und3",
                       "EnableMonate2und3(0)", "PruefeEinmalzahlungen", "EnableStundenzeitraeume",
                       "SperreEntgeltBeiTransferKug", "EnableStundenangaben"}));
  // Pay type 2 on page 2: the paid hours after the months.
  Wert("VergModell", TVariant(2L));
  EXPECT_EQ(lauf(1, 2), (V{"FuelleKrankenkasse", "FuelleEntgeltzeitraum", "SetzeEntgeltart", "PruefeVereinbartesEntgelt",
                           "LeereEntgeltBeiTransferKug", "FuelleBezahlteStunden", "BerechneEinmalzahlungen"}));
  // The trace vector is local to the test. Detaching it keeps the calculation from writing through
  // a dangling pointer if a later event runs while the window is closed.
  b->SetSpur(nullptr);
}

// Both boxes are first set the wrong way round, so the test sees the refresh correct a tick as
// well as set one.
TEST_F(BerKlasse110510, RefreshOfPageOneSetsTheAbsenceDatesAndTheFirstDayBoxes) {
  ZMVFormular* view = Oeffne(kKrankengeld110510);
  ASSERT_NE(Klasse(view), nullptr);
  (void)view->SetCheck(1000, 1);
  (void)view->SetCheck(1001, 0);
  view->RefreshAllPages(false, false);
  ASSERT_EQ(view->GetSeite(), 1);
  EXPECT_EQ(view->GetCheck(1000), 0);
  EXPECT_EQ(view->GetCheck(1001), 1);
  EXPECT_EQ(Text(view, 1295), "01.03.2021");
  EXPECT_EQ(Text(view, 1309), "26.02.2021");
  PtString gespeichert;
  (void)m_form->GetID(1001, gespeichert);
  // The box must reach the stored form too, not just the mask, or a later save would lose the
  // computed tick.
  EXPECT_EQ(gespeichert.Utf8(), "1");
}

// An amount above zero ticks 8555 and locks it; zero or an empty item unticks it and gives it back
// to the user. With 1625,00 the box is ticked and closed, with 0,00 it is open again.
TEST_F(BerKlasse110510, FeedbackBoxFollowsTheMonthlyGrossAlsoWhenTheUserLeavesIt) {
  ZMVFormular* view = Oeffne(kKrankengeld110510);
  ZMVBerKlasse110510* b = Klasse(view);
  ASSERT_NE(b, nullptr);
  (void)view->SetItemText(1330, PtString("0,00"));
  (void)view->SetCheck(8555, 1);
  (void)b->OnEvent(1, 1);
  EXPECT_EQ(view->GetCheck(8555), 0);
  EXPECT_TRUE(Aktiv(view, 8555));
  (void)view->SetItemText(1330, PtString("1625,00"));
  (void)b->OnEvent(1, 1);
  EXPECT_EQ(view->GetCheck(8555), 1);
  EXPECT_FALSE(Aktiv(view, 8555));
  // Leaving 1330.
  (void)view->SetItemText(1330, PtString(""));
  // Leaving the item must give the same result as a refresh, here without a call of OnEvent. The
  // 0,01 below is the smallest amount that still counts as pay.
  view->SendMessage(WM_ZMV_FELDVERLASSEN, 1330);
  EXPECT_EQ(view->GetCheck(8555), 0);
  EXPECT_TRUE(Aktiv(view, 8555));
  (void)view->SetItemText(1330, PtString("0,01"));
  view->SendMessage(WM_ZMV_FELDVERLASSEN, 1330);
  EXPECT_EQ(view->GetCheck(8555), 1);
}

// The credit period starts on 01.03.2021. An absence from 15.02. lies before it and leaves 1601
// unticked, one from 15.03. lies within it and ticks 1601 and unticks 1652.
TEST_F(BerKlasse110510, WorkingTimeAccountFromTheValueCreditPeriodOnlyForItsGroups) {
  Wert("SVLuft", TVariant(1L));
  Wert("SVLuftStammWGBBeg", TVariant("01.03.2021"));
  struct Fall {
    unsigned long form;
    const char* ab;
    int haken1601;
  } const kFaelle[] = {
      {kKrankengeld110510, "15.02.2021", 0},
      {kKrankengeld110510, "15.03.2021", 1},
      {kVersorgung, "15.03.2021", 0},  // group 1104 has no rule of its own
  };
  for (const Fall& f : kFaelle) {
    SCOPED_TRACE(std::to_string(f.form) + " " + f.ab);
    ZMVFormular* view = Oeffne(f.form);
    ZMVBerKlasse110510* b = Klasse(view);
    ASSERT_NE(b, nullptr);
    (void)view->SetItemText(1295, PtString(f.ab));
    (void)view->SetCheck(1601, 0);
    (void)view->SetCheck(1652, 1);
    (void)b->OnEvent(3, 1);
    EXPECT_EQ(view->GetCheck(1601), f.haken1601);
    EXPECT_EQ(view->GetCheck(1652), f.haken1601 ? 0 : 1);  // yes and no never both
    // The care supplement boxes are locked after loading.
    EXPECT_FALSE(Aktiv(view, 1600));
    EXPECT_FALSE(Aktiv(view, 1651));
  }
  // An end of the credit period before the absence.
  Wert("SVLuftStammWGBEnde", TVariant("28.02.2021"));
  ZMVFormular* view = Oeffne(kKrankengeld110510);
  ASSERT_NE(Klasse(view), nullptr);
  (void)view->SetItemText(1295, PtString("15.03.2021"));
  (void)Klasse(view)->OnEvent(3, 1);
  // The credit period now ends on 28.02.2021, before the absence from 15.03.2021, so the start
  // date alone no longer ticks the box.
  EXPECT_EQ(view->GetCheck(1601), 0);
}

// For the 1611 form the locked page changes with the year of the clock: page 4 in 2019, page 5 in
// 2021. The 1101 form locks the block on pages 3 and 4, and page 7 has no such step.
TEST_F(BerKlasse110510, SenderBlockOfPagesFourAndFiveByVersionAndTheLastStepsOnEveryPage) {
  struct Fall {
    unsigned long form;
    int jahr;
    int seite;
    bool gesperrt;
  } const kFaelle[] = {
      {kReha110510, 2019, 4, true},         {kReha110510, 2021, 4, false},        {kReha110510, 2019, 5, false},
      {kReha110510, 2021, 5, true},         {kKrankengeld110510, 2021, 4, true},  {kKrankengeld110510, 2021, 3, true},
      {kKrankengeld110510, 2021, 7, false},
  };
  for (const Fall& f : kFaelle) {
    SCOPED_TRACE(std::to_string(f.form) + " " + std::to_string(f.jahr) + " Seite " + std::to_string(f.seite));
    ZMVFormular* view = Oeffne(f.form);
    ZMVBerKlasse110510* b = Klasse(view);
    ASSERT_NE(b, nullptr);
    // The clock is set for one case and goes back at the end of the loop body. It has to stand
    // before OnEvent, since the year decides which page is locked.
    objdb::ScopedClock uhr(f.jahr, 6, 1);
    // All items start open except 1429, which is closed right after. A locking step closes the
    // others but opens 1429, so both directions show; without the step each item keeps this
    // starting state.
    for (UINT id : {1425u, 1428u, 1429u, 1430u, 8010u, 8014u, 1401u, 2007u}) (void)view->EnableItem(id, true);
    (void)view->EnableItem(1429, false);
    (void)b->OnEvent(3, f.seite);
    EXPECT_EQ(Aktiv(view, 1425), !f.gesperrt);
    EXPECT_EQ(Aktiv(view, 1430), !f.gesperrt);
    EXPECT_EQ(Aktiv(view, 8014), !f.gesperrt);
    EXPECT_EQ(Aktiv(view, 1429), f.gesperrt);
    // The absence periods are locked after every load.
    EXPECT_FALSE(Aktiv(view, 1401));
    EXPECT_FALSE(Aktiv(view, 2007));
  }
}

// Pay models 1, 2 and 3 each tick one box, in the order 1354, 1712, 1713, and model 4 ticks none.
// All three boxes are ticked before the call, so a box that is merely left alone would fail.
TEST_F(BerKlasse110510, PayTypeFromThePayModel) {
  ZMVFormular* view = Oeffne(kKrankengeld110510);
  ZMVBerKlasse110510* b = Klasse(view);
  ASSERT_NE(b, nullptr);
  view->ShowPage(2);
  struct Fall {
    long modell;
    int h1354, h1712, h1713;
  } const kFaelle[] = {{1, 1, 0, 0}, {2, 0, 1, 0}, {3, 0, 0, 1}, {4, 0, 0, 0}};
  for (const Fall& f : kFaelle) {
    SCOPED_TRACE(f.modell);
    Wert("VergModell", TVariant(f.modell));
    for (UINT id : {1354u, 1712u, 1713u}) (void)view->SetCheck(id, 1);
    b->SetzeEntgeltart();
    EXPECT_EQ(view->GetCheck(1354), f.h1354);
    EXPECT_EQ(view->GetCheck(1712), f.h1712);
    EXPECT_EQ(view->GetCheck(1713), f.h1713);
  }
}

// The absence starts on 1 March 2021, so February is month 2 and January month 3. Both are stored
// before the form opens. A fatal failure in SetUp keeps the test body from running on null
// pointers.
class Monate2und3 : public BerKlasse110510 {
 protected:
  void SetUp() override {
    Monat(1, 2, "01.02.2021", "28.02.2021", 1625);
    Monat(1, 1, "01.01.2021", "31.01.2021", 1600);
    m_view = Oeffne(kKrankengeld110510);
    m_b = Klasse(m_view);
    ASSERT_NE(m_b, nullptr);
    m_view->ShowPage(2);
  }
  // The items of months 2 and 3 as the mask shows them.
  std::vector<std::string> Monate() {
    std::vector<std::string> t;
    for (UINT id : {1360u, 2000u, 1361u, 1363u, 2001u, 1364u}) t.push_back(Text(m_view, id));
    return t;
  }
  // The order follows the ids read in Monate: start, end and gross of month 2, then the same for
  // month 3.
  const std::vector<std::string> kBerechnet = {"01.02.2021", "28.02.2021", "1625,00",
                                               "01.01.2021", "31.01.2021", "1600,00"};
  const std::vector<std::string> kLeer = std::vector<std::string>(6);
  ZMVFormular* m_view = nullptr;
  ZMVBerKlasse110510* m_b = nullptr;
};

// Pay model 3 computes the months without looking at amounts. Model 1 does so only when an agreed
// pay is entered and differs from the gross: 2100,00 against 2000,00 computes, while "2.000,00"
// against "2000,00" is equal by value and empties. Models 2 and 4 empty even with differing
// amounts.
TEST_F(Monate2und3, ComputedOrEmptiedByPayType) {
  // The transfer box has to be stored as "0" first. A box that was never saved would leave the
  // months untouched, neither computed nor emptied.
  Speichere(1661, "0");
  struct Fall {
    long modell;
    const char* vereinbart;
    const char* brutto;
    bool berechnet;
  } const kFaelle[] = {
      {3, "", "", true},
      {2, "2100,00", "2000,00", false},
      {1, "2.000,00", "2000,00", false},  // equal amounts, written differently
      {1, "2100,00", "2000,00", true},
      {1, "", "2000,00", false},
      {4, "2100,00", "2000,00", false},
  };
  for (const Fall& f : kFaelle) {
    SCOPED_TRACE(std::to_string(f.modell) + " " + f.vereinbart);
    Wert("VergModell", TVariant(f.modell));
    // The "x" stands in all six items so that emptying is a visible change and not the state the
    // page began with.
    for (UINT id : {1360u, 2000u, 1361u, 1363u, 2001u, 1364u}) (void)m_view->SetItemText(id, PtString("x"));
    (void)m_view->SetItemText(1355, PtString(f.vereinbart));
    (void)m_view->SetItemText(1351, PtString(f.brutto));
    (void)m_b->OnEvent(1, 2);
    EXPECT_EQ(Monate(), f.berechnet ? kBerechnet : kLeer);
    EXPECT_EQ(Aktiv(m_view, 1361), f.berechnet);
    EXPECT_EQ(Aktiv(m_view, 2001), f.berechnet);
  }
}

// The mark of a hand change sits on the field definition. While it is set, the computation keeps
// 1700,00 although the payroll now says 1650; emptying the months clears the mark, and the next
// computation writes 1650,00.
TEST_F(Monate2und3, AHandChangedAmountStaysUntilTheMonthsWereEmptied) {
  Speichere(1661, "0");
  Wert("VergModell", TVariant(3L));
  (void)m_b->OnEvent(1, 2);
  ASSERT_EQ(Monate(), kBerechnet);
  FieldDefinition* def = m_view->GetZMVDocument()->FindFieldDefinition(1361);
  ASSERT_NE(def, nullptr);
  def->SetManuellGeaendert(true);
  (void)m_view->SetItemText(1361, PtString("1700,00"));
  Monat(1, 2, "01.02.2021", "28.02.2021", 1650);
  m_b->BerechneFiktivesBruttoMonate();
  EXPECT_EQ(Text(m_view, 1361), "1700,00");
  m_b->LeereMonate2und3();
  EXPECT_FALSE(def->IsManuellGeaendert());
  EXPECT_EQ(Monate(), kLeer);
  m_b->BerechneFiktivesBruttoMonate();
  EXPECT_EQ(Text(m_view, 1361), "1650,00");
}

// After an exit the months are read under the key built from employee 1 and running number 2.
// January shows 1500,00 from that key and not the 1600 that SetUp stored under key 1.
TEST_F(Monate2und3, AnExitInMonthTwoTakesTheKeyOfItsRunningNumber) {
  Speichere(1661, "0");
  const unsigned long lfd2 = TZMVFormularSet::GetKey(1, 2);
  Wert("Austritt", TVariant("15.02.2021"));
  // The entry with the empty name and index -5 supplies the running number, here 2 for February.
  m_lohn->SetzeZeitraum(2, 1, "", -5, PtDate(1, 2, 2021), PtDate(28, 2, 2021), TVariant(2L));
  Monat(lfd2, 2, "01.02.2021", "15.02.2021", 812.5);
  Monat(lfd2, 1, "01.01.2021", "31.01.2021", 1500);
  EXPECT_EQ(m_b->GetANKeyFuerMonat(1, TMonatJahr(2, 2021)), static_cast<long>(lfd2));
  EXPECT_EQ(m_b->GetANKeyFuerMonat(1, TMonatJahr(3, 2021)), -1);  // after the exit
  // An empty month yields -1, the same answer as a month after the exit, so callers must check for
  // it before using the result as a key.
  EXPECT_EQ(m_b->GetANKeyFuerMonat(1, TMonatJahr()), -1);
  Wert("VergModell", TVariant(3L));
  (void)m_b->OnEvent(1, 2);
  EXPECT_EQ(Monate(), (std::vector<std::string>{"01.02.2021", "15.02.2021", "812,50", "01.01.2021", "31.01.2021",
                                                "1500,00"}));
}

// 1661 is not stored here, which differs from a stored "0". The 999,00 survives and 1360 stays
// empty although pay model 3 would otherwise compute both.
TEST_F(Monate2und3, ANeverSavedTransferBoxNeitherComputesNorEmpties) {
  Wert("VergModell", TVariant(3L));
  (void)m_view->SetItemText(1361, PtString("999,00"));
  (void)m_b->OnEvent(1, 2);
  EXPECT_EQ(Text(m_view, 1361), "999,00");
  EXPECT_EQ(Text(m_view, 1360), "");
}

TEST_F(Monate2und3, TransferShortTimeAllowanceBoxOfGroup1101) {
  // The pay is put into the stored form and into the mask, because ticking 1661 has to empty both
  // places.
  Speichere(1351, "3250,00");
  for (UINT id = 1664; id <= 1669; ++id) (void)m_view->SetItemText(id, PtString("5,00"));
  (void)m_view->SetItemText(1351, PtString("3250,00"));
  Klicke(m_view, 1661, 1);
  for (UINT id = 1664; id <= 1669; ++id) {
    EXPECT_EQ(Text(m_view, id), "5,00") << id;
    EXPECT_TRUE(Aktiv(m_view, id)) << id;
  }
  // The stored pay is emptied with the mask, and locked.
  PtString gespeichert;
  (void)m_form->GetID(1351, gespeichert);
  EXPECT_EQ(gespeichert.Utf8(), "");
  EXPECT_EQ(Text(m_view, 1351), "");
  EXPECT_FALSE(Aktiv(m_view, 1351));
  EXPECT_FALSE(Aktiv(m_view, 1365));
  // Unticking turns the rule round: now the six transfer items are emptied and locked, where
  // ticking had kept their amounts.
  Klicke(m_view, 1661, 0);
  for (UINT id = 1664; id <= 1669; ++id) {
    EXPECT_EQ(Text(m_view, id), "") << id;
    EXPECT_FALSE(Aktiv(m_view, id)) << id;
  }
}

// The same click that empties 1664 on the 1101 form must leave it alone here. This guards against
// the transfer rules being applied to all groups.
TEST_F(BerKlasse110510, Group1104HasNoTransferRules) {
  ZMVFormular* view = Oeffne(kVersorgung);
  ASSERT_NE(Klasse(view), nullptr);
  view->ShowPage(2);
  (void)view->SetItemText(1664, PtString("5,00"));
  Klicke(view, 1661, 0);
  EXPECT_EQ(Text(view, 1664), "5,00");
}

TEST_F(BerKlasse110510, EventNineShowsItsTextAndChangesNothing) {
  ZMVFormular* view = Oeffne(kKrankengeld110510);
  ZMVBerKlasse110510* b = Klasse(view);
  ASSERT_NE(b, nullptr);
  (void)view->SetCheck(1000, 1);
  // Called before the event so that the comparison below is about the event's own text and not
  // about boxes from opening the form.
  Boxen();
  EXPECT_EQ(b->OnEvent(9, 1), 0);
  EXPECT_EQ(Boxen(), std::vector<std::string>{"Evt ??"});
  EXPECT_EQ(view->GetCheck(1000), 1);
}

}  // namespace
