// The calculation class family: the factory of the catalogue's keys, the
// debug class, the exclusive check boxes of every class and the steps
// several classes share.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>

#include "bbase/zmvdata.h"
#include "berechnungsfenster.h"
#include "form/src/zmvberechnungshilfe.h"
#include "form/klassen/zmvberechnungsschritte.h"
#include "trq/tlohnproject.h"
#include "form/klassen/zmvberklasse110510.h"
#include "form/klassen/zmvberklassen.h"
#include "form/src/zmvexklusivpaare.h"
#include "form/src/zmvformularberechnung.h"
#include "vakit/ergebnis.h"

namespace {

constexpr unsigned long kTestForm = 119921;  // pages TFENSTER_1 to 3, no calculation key

// The keys whose classes are built.
const std::set<std::string> kGebaut = {
    "testklasse", "110510", "1103",  "1105",  "1203",  "1503",  "1806",  "1906",  "2303",  "2304",  "2403",
    "2805",       "3303",   "3403",  "3603",  "3703",  "3803",  "4104",  "4303",  "4404",  "6105",  "6205",
    "31004",      "31104",  "31204", "31508", "40009", "21309", "31409", "2509",  "2609",
    "120310",     "1303",   "130310", "212114", "174110", "174210", "141610",
    "2103",       "2105",   "21051",  "2305",   "2905",   "3904",   "222214", "232314", "4406",
    "ST01",       "ST02",   "ST03",   "ST04",   "ST502",  "ST526",  "ST528"};

// Page 1 carries the plain edit item 1100, which the debug class does not handle. Tests that need
// other items write TFENSTER_1.RRC again, and must do so before the page is shown.
class Berechnungsklassen : public Berechnungsfenster {
 protected:
  Berechnungsklassen() {
    SchreibeLayout("TFENSTER_1.RRC", "maske|Erste Seite|600,200\n1100|edit|10,40,200,20|0|||\n");
    SchreibeLayout("TFENSTER_2.RRC", "maske|Zweite Seite|600,200\n");
    SchreibeLayout("TFENSTER_3.RRC", "maske|Anhang|600,200\n");
  }
};

// Walks the factory's own key table and compares each result with kGebaut. The two counts of 54
// keep set and table in step: a key added to only one of them fails here.
TEST_F(Berechnungsklassen, FactoryMakesTheBuiltClassesInAnyCaseAndNothingForTheOthers) {
  ZMVFormular* view = Oeffne(kTestForm);
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->GetBerechnung(), nullptr);  // the test form names no key
  EXPECT_EQ(kGebaut.size(), 54u);
  int n = 0;
  const BerechnungsSchluessel* tabelle = BerechnungsSchluesselTabelle(n);
  ASSERT_EQ(n, 54);
  int gebaut = 0;
  for (int i = 0; i < n; ++i) {
    // Each key is asked for once in lower and once in upper case, so "ST01" must also be found as
    // "st01" and "testklasse" as "TESTKLASSE".
    for (bool gross : {false, true}) {
      PtString key(tabelle[i].key);
      if (gross) key.ToUpper(); else key.ToLower();
      view->SetBerechnung(nullptr);
      CreateBerechnung(view, key);
      // The lookup in kGebaut uses the table's spelling, not the changed key, because the set
      // itself compares case exactly.
      EXPECT_EQ(view->GetBerechnung() != nullptr, kGebaut.count(tabelle[i].key) == 1) << key.Utf8();
    }
    // Stands behind the case loop, so a key counts once, by its upper-case request: the total is
    // 54 and not 108.
    gebaut += view->GetBerechnung() ? 1 : 0;
  }
  EXPECT_EQ(gebaut, 54);
  // An empty key, and a second request, make nothing.
  view->SetBerechnung(nullptr);
  CreateBerechnung(view, PtString());
  EXPECT_EQ(view->GetBerechnung(), nullptr);
  CreateBerechnung(view, PtString("1105"));
  ZMVFormularBerechnung* erste = view->GetBerechnung();
  ASSERT_NE(dynamic_cast<ZMVBerKlasse1105*>(erste), nullptr);
  // The view keeps the class it has, although this key alone would make one. That is why the loops
  // here call SetBerechnung(nullptr) before each request; without it they would go on testing the
  // first class.
  CreateBerechnung(view, PtString("TestKlasse"));
  EXPECT_EQ(view->GetBerechnung(), erste);
  // The classes that handle events answer an unknown one with "Evt ??".
  for (const char* key : {"testklasse", "110510", "120310", "1303", "130310"}) {
    view->SetBerechnung(nullptr);
    CreateBerechnung(view, PtString(key));
    // Empties the recorded boxes, so that the comparison below sees only what this one event
    // shows. The record is shared by the whole environment and not tied to the view.
    Boxen();
    EXPECT_EQ(view->GetBerechnung()->OnEvent(8, 0), 0) << key;
    EXPECT_EQ(Boxen(), std::vector<std::string>{"Evt ??"}) << key;
  }
}

// Checks the factory from the side of the data: a key that a form names but the factory does not
// know would leave that form without its calculation.
TEST_F(Berechnungsklassen, EveryCalculationKeyOfTheCatalogueMakesItsClass) {
  // The keys as the catalogue of the data folder names them (attribute
  // "klasse" of its forms).
  std::ifstream in(u.Demo().Ordner() + "/zmv/zmv.xml");
  ASSERT_TRUE(in);
  // The extra parentheses around the first iterator are needed: without them the line would
  // declare a function instead of a string.
  const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::set<std::string> katalog;
  // The pattern needs at least one character between the quotes, so a form with an empty attribute
  // adds no key. The set holds a key used by several forms once.
  const std::regex klasse("klasse=\"([^\"]+)\"");
  for (auto it = std::sregex_iterator(xml.begin(), xml.end(), klasse); it != std::sregex_iterator(); ++it)
    katalog.insert((*it)[1].str());
  // Without this check a catalogue in which the pattern finds nothing would pass, as the loop
  // below would then test nothing.
  ASSERT_FALSE(katalog.empty());
  ZMVFormular* view = Oeffne(kTestForm);
  ASSERT_NE(view, nullptr);
  for (const std::string& key : katalog) {
    view->SetBerechnung(nullptr);
    CreateBerechnung(view, PtString(key));
    EXPECT_NE(view->GetBerechnung(), nullptr) << key;
  }
}

TEST_F(Berechnungsklassen, TestklasseShowsTheEventProtocol) {
  ZMVFormular* view = Oeffne(kTestForm);
  ASSERT_NE(view, nullptr);
  CreateBerechnung(view, PtString("testklasse"));
  ZMVFormularBerechnung* b = view->GetBerechnung();
  ASSERT_NE(b, nullptr);
  Boxen();
  // The events come in pairs with one text each: 0 and 1 refresh, 2 and 3 load, 4 and 5 save, 6
  // and 7 print. The second argument, here page 2, shows only in the refresh text.
  for (int e = 0; e <= 7; ++e) EXPECT_EQ(b->OnEvent(e, 2), 0);
  EXPECT_EQ(Boxen(), (std::vector<std::string>{"Evt Refresh Seite 2", "Evt Refresh Seite 2", "Evt Load", "Evt Load",
                                                "Evt Save", "Evt Save", "Evt Print", "Evt Print"}));
  // A first argument of 1 is a click, 0 a focus change. The result 1 means the event is consumed,
  // 0 that the class leaves it alone; the list of boxes below therefore has three lines for five
  // calls.
  EXPECT_EQ(b->OnItemEvent(1, 1299), 1);
  EXPECT_EQ(b->OnItemEvent(1, 1300), 1);
  EXPECT_EQ(b->OnItemEvent(0, 1295), 1);
  // The focus event of 1295 does more than report: it leaves the view's focus on 1301.
  EXPECT_EQ(view->GetFokus(), 1301u);
  EXPECT_EQ(b->OnItemEvent(1, 1100), 0);  // the base's
  EXPECT_EQ(b->OnItemEvent(0, 1299), 0);
  EXPECT_EQ(Boxen(), (std::vector<std::string>{"Cmd Evt 1299", "Cmd Evt 1300", "Focus Evt 1295"}));
  // Through the window: the click command is consumed.
  view->SendMessage(WM_COMMAND, 1299);
  EXPECT_EQ(Boxen(), std::vector<std::string>{"Cmd Evt 1299"});
}

// A class of a key whose own class is not built yet: its table alone.
class NurTabelle : public ZMVFormularBerechnung {
 public:
  // Keeps the pointer and copies nothing, so the table must live longer than the object. The
  // tables of exklusiv::kTabellen do.
  NurTabelle(ZMVFormular* view, const ExklusivPaar* paare) : ZMVFormularBerechnung(view), m_paare(paare) {}
  const ExklusivPaar* GetExklusivPaare() override { return m_paare; }

 private:
  const ExklusivPaar* m_paare;
};

// Turns each pair table into a map from a box to its partners, builds a page with exactly these
// boxes and clicks every one of them. The expected states come from the table, so the class has to
// apply its pairs in both directions and touch no other box.
TEST_F(Berechnungsklassen, EveryPairTableHasItsCountAndTickingABoxUnticksExactlyItsPartners) {
  // The number of pairs of every key.
  const std::map<std::string, int> kAnzahl = {
      {"2103", 43},  {"2105", 68},  {"21051", 73}, {"2305", 9},   {"2905", 6},   {"3904", 3},   {"110510", 36},
      {"120310", 51}, {"1303", 28},  {"130310", 34}, {"141610", 9}, {"174110", 1}, {"212114", 72}, {"222214", 60},
      {"232314", 0}, {"1103", 24},  {"1105", 12},  {"1203", 39},  {"1503", 5},   {"1806", 36},  {"1906", 36},
      {"2303", 14},  {"2304", 10},  {"2403", 22},  {"2805", 16},  {"3303", 13},  {"3403", 4},   {"3603", 4},
      {"3703", 8},   {"3803", 8},   {"4104", 0},   {"4303", 1},   {"4404", 0},   {"6105", 3},   {"6205", 9},
      {"31004", 0},  {"31104", 0},  {"31204", 0},  {"31508", 7},  {"40009", 13}, {"21309", 7},  {"31409", 2},
      {"2509", 23},  {"2609", 4},   {"4406", 4}};
  // A new table has to be entered in kAnzahl with its number of pairs as well; otherwise this
  // count or the lookup of its key fails.
  ASSERT_EQ(std::size(exklusiv::kTabellen), 45u);
  ZMVFormular* view = Oeffne(kTestForm);
  ASSERT_NE(view, nullptr);
  for (const exklusiv::Tabelle& t : exklusiv::kTabellen) {
    SCOPED_TRACE(t.key);
    ASSERT_EQ(kAnzahl.count(t.key), 1u);
    EXPECT_EQ(t.anzahl, kAnzahl.at(t.key));
    // Behind the counted pairs stands a closing pair of zeros, so the array is one longer than
    // anzahl. For the same reason no counted pair may hold a 0: a walk that looks for the end
    // would stop there.
    EXPECT_EQ(t.paare[t.anzahl].a, 0);
    EXPECT_EQ(t.paare[t.anzahl].b, 0);
    std::map<int, std::set<int>> partner;
    for (int i = 0; i < t.anzahl; ++i) {
      EXPECT_NE(t.paare[i].a, 0);
      EXPECT_NE(t.paare[i].b, 0);
      // A pair works both ways. From the pair 1, 2 box 1 gets the partner 2 and box 2 the partner
      // 1; a pair listed twice changes nothing in the sets.
      partner[t.paare[i].a].insert(t.paare[i].b);
      partner[t.paare[i].b].insert(t.paare[i].a);
    }
    // A mask with a box for every item of the table (the three boxes a
    // side-income form keeps apart when it has no pairs; its class does
    // that in its own item event).
    if (partner.empty()) partner = {{1299, {}}, {1300, {}}, {1350, {}}};
    // The table of this key is empty, so the expected partners are entered by hand. The common
    // loop then checks the class's own rule: a click on 1300 must leave 1299 and 1350 unticked.
    if (std::string(t.key) == "232314") partner = {{1299, {1300, 1350}}, {1300, {1299, 1350}}, {1350, {1299, 1300}}};
    std::string layout = "maske|Paare|600,2000\n";
    int y = 10;
    for (const auto& [id, p] : partner) {
      layout += std::to_string(id) + "|check|10," + std::to_string(y) + ",200,20|0|" + std::to_string(id) + "||\n";
      y += 22;
    }
    // The form stays open for all tables and only its first page changes. The layout has to be
    // written before ShowPage, and the class of the previous table has to go before the next is
    // made.
    SchreibeLayout("TFENSTER_1.RRC", layout);
    view->ShowPage(1);
    view->SetBerechnung(nullptr);
    if (kGebaut.count(t.key))
      CreateBerechnung(view, PtString(t.key));
    else
      view->SetBerechnung(std::make_unique<NurTabelle>(view, t.paare));
    ASSERT_NE(view->GetBerechnung(), nullptr);
    // Compares addresses, not contents: the class must hand out this very table and not a copy.
    EXPECT_EQ(view->GetBerechnung()->GetExklusivPaare(), t.paare);
    // Sets the boxes without sending their commands. Sent as clicks, the exclusion would untick
    // partners at once, and the state with all boxes ticked could not be reached.
    auto alle = [&](int haken) {
      for (const auto& [id, p] : partner) vakit::Verwirf(view->SetCheck(static_cast<UINT>(id), haken), "the boxes are checked after the click");
    };
    // The sick-pay class's own rule: without hourly pay there is no table of
    // hours, so a click on a pay-type box unticks its two boxes as well.
    auto eigeneRegel = [&](int id, int andere) {
      // These two boxes are left out of the comparison for the three pay-type boxes, after ticking
      // and after unticking, since their state then follows from that rule and not from the pairs.
      return std::string(t.key) == "110510" && (id == 1712 || id == 1354 || id == 1713) &&
             (andere == 1797 || andere == 1798);
    };
    for (const auto& [id, p] : partner) {
      SCOPED_TRACE(id);
      alle(1);
      // The view handles a few commands itself: the calculation gets the
      // click then only from its own command handling.
      if (id == 9222) {
        vakit::Verwirf(view->GetBerechnung()->OnItemEvent(1, id), "the click's effect is checked on the boxes");
      } else {
        Klicke(view, static_cast<UINT>(id), 1);
      }
      for (const auto& [andere, q] : partner) {
        if (eigeneRegel(id, andere)) continue;
        // The condition covers both parts before the question mark: the clicked box and every box
        // that is no partner stay at 1, the partners go to 0.
        EXPECT_EQ(view->GetCheck(static_cast<UINT>(andere)), andere == id || p.count(andere) == 0 ? 1 : 0) << andere;
      }
      // Unticking a box changes no other.
      alle(1);
      Klicke(view, static_cast<UINT>(id), 0);
      for (const auto& [andere, q] : partner) {
        if (eigeneRegel(id, andere)) continue;
        // After all boxes were ticked again only the clicked one may be 0. A class that ran its
        // pairs on every click, whatever the new state, would fail here.
        EXPECT_EQ(view->GetCheck(static_cast<UINT>(andere)), andere == id ? 0 : 1) << andere;
      }
    }
    // The loop above takes its expectation from the table and would follow a wrong pair. Here five
    // partners of box 1300 are named outright.
    if (std::string(t.key) == "2509") {
      alle(1);
      Klicke(view, 1300, 1);
      for (UINT id : {1200u, 1201u, 1096u, 1202u, 1203u}) EXPECT_EQ(view->GetCheck(id), 0) << id;
    }
  }
}

// --- Shared steps -------------------------------------------------------------------------

TEST_F(Berechnungsklassen, CurrencyLabelAndTheSumOfTheMonthlyPay) {
  // The currency label sits one id below its amount: 4000 belongs to 4001, and 3306 to the sum in
  // 3307.
  std::string layout = "maske|Entgelte|600,2000\n4000|edit|10,10,100,20|0|||\n4001|amount|120,10,100,20|0|||\n";
  int y = 40;
  auto betrag = [&](int id) {
    layout += std::to_string(id) + "|amount|10," + std::to_string(y) + ",100,20|0|||\n";
    y += 22;
  };
  // The monthly amounts lie in two runs with a step of 4: 14 items from 3252 to 3304 and 10 from
  // 3615 to 3651.
  for (int id = 3252; id <= 3304; id += 4) betrag(id);
  for (int id = 3615; id <= 3651; id += 4) betrag(id);
  layout += "3306|edit|200,10,100,20|0|||\n3307|amount|300,10,100,20|0|||\n";
  SchreibeLayout("TFENSTER_1.RRC", layout);
  ZMVFormular* view = Oeffne(kTestForm);
  ASSERT_NE(view, nullptr);
  // The base class is used directly and not set into the view, so the steps run without any rule
  // of a single form.
  ZMVFormularBerechnung b(view);
  struct Fall {
    const char* betrag;
    const char* labelVorher;
    const char* labelNachher;
    double gelesen;
  } const kFaelle[] = {
      {"0,004", "", "EUR", 0.004},     // the test is for exactly 0
      {"1625,00", "", "EUR", 1625},
      {"1625,00", "DM", "DM", 1625},   // a label with a text stays
      {"0,00", "EUR", "", 0},
      {"", "EUR", "", 0},
  };
  for (const Fall& f : kFaelle) {
    SCOPED_TRACE(f.betrag);
    vakit::Verwirf(view->SetItemText(4001, PtString(f.betrag)), "the text is read back by the step after");
    vakit::Verwirf(view->SetItemText(4000, PtString(f.labelVorher)), "the text is read back by the step after");
    // Starts at -1, so that a call that writes nothing is told apart from one that reads 0.
    double gelesen = -1;
    b.SetzeWaehrung(4001, &gelesen);
    EXPECT_EQ(Text(view, 4000), f.labelNachher);
    EXPECT_NEAR(gelesen, f.gelesen, 1e-9);
  }
  vakit::Verwirf(view->SetItemText(3252, PtString("1000,00")), "the text is read back by the step after");
  vakit::Verwirf(view->SetItemText(3304, PtString("625,50")), "the text is read back by the step after");
  vakit::Verwirf(view->SetItemText(3615, PtString("1.000,25")), "the text is read back by the step after");
  vakit::Verwirf(view->SetItemText(3651, PtString("0,25")), "the text is read back by the step after");
  // The sum is 1000,00 + 625,50 + 1000,25 + 0,25 - 1,00 = 2625,00. The first and last item of both
  // runs are filled, so a run that ends one step early changes the result; the point for thousands
  // and the minus sign have to be read too.
  vakit::Verwirf(view->SetItemText(3256, PtString("-1,00")), "the text is read back by the step after");
  b.SummiereEntgelte();
  EXPECT_EQ(Text(view, 3307), "2625,00");
  EXPECT_EQ(Text(view, 3306), "EUR");
  for (int id = 3252; id <= 3304; id += 4) vakit::Verwirf(view->SetItemText(static_cast<UINT>(id), PtString()), "the text is read back by the step after");
  for (int id = 3615; id <= 3651; id += 4) vakit::Verwirf(view->SetItemText(static_cast<UINT>(id), PtString()), "the text is read back by the step after");
  // With all amounts empty the sum is still written, as "0,00", and only its label is cleared. The
  // old 2625,00 must not stay.
  b.SummiereEntgelte();
  EXPECT_EQ(Text(view, 3307), "0,00");
  EXPECT_EQ(Text(view, 3306), "");
}

// The day comes from the end of the period, and on success both dates become the month found. A
// number from 1 to 12 names a calendar month and takes its latest occurrence up to the end: for a
// period ending 15.03.2024, 4 gives April 2023 but 3 gives March 2024.
TEST(Berechnungsschritte, MonthOfAPeriod) {
  struct Fall {
    PtDate von, bis;
    // Negative: so many months back from the end, across years if need be, as -15 from 15.03.2024
    // gives 15.12.2022. 0 is the month of the end itself; 13 leaves the period as it is.
    int n;
    int rc;
    PtDate vonNachher, bisNachher;
  } const kFaelle[] = {
      {PtDate(1, 1, 2023), PtDate(15, 3, 2024), -3, 0, PtDate(15, 12, 2023), PtDate(15, 12, 2023)},
      {PtDate(1, 1, 2023), PtDate(15, 3, 2024), 0, 0, PtDate(15, 3, 2024), PtDate(15, 3, 2024)},
      {PtDate(1, 1, 2023), PtDate(15, 3, 2024), 4, 0, PtDate(15, 4, 2023), PtDate(15, 4, 2023)},
      {PtDate(1, 1, 2023), PtDate(15, 3, 2024), 3, 0, PtDate(15, 3, 2024), PtDate(15, 3, 2024)},
      {PtDate(1, 1, 2022), PtDate(15, 3, 2024), -15, 0, PtDate(15, 12, 2022), PtDate(15, 12, 2022)},
      {PtDate(1, 1, 2023), PtDate(15, 3, 2024), 13, 0, PtDate(1, 1, 2023), PtDate(15, 3, 2024)},
      // The month lies before the period: from stays.
      {PtDate(1, 6, 2024), PtDate(30, 6, 2024), -1, -1, PtDate(1, 6, 2024), PtDate(30, 5, 2024)},
      // A day the month lacks becomes its last.
      {PtDate(1, 1, 2024), PtDate(31, 3, 2024), -1, 0, PtDate(29, 2, 2024), PtDate(29, 2, 2024)},
      {PtDate(1, 1, 2023), PtDate(31, 5, 2023), 4, 0, PtDate(30, 4, 2023), PtDate(30, 4, 2023)},
      // A day of 0 becomes the first.
      {PtDate(0, 1, 2024), PtDate(0, 3, 2024), -1, 0, PtDate(1, 2, 2024), PtDate(1, 2, 2024)},
      {PtDate(10, 1, 2021), PtDate(10, 1, 2021), 13, 0, PtDate(10, 1, 2021), PtDate(10, 1, 2021)},
  };
  // No view is needed: the step works on its two dates alone.
  ZMVFormularBerechnung b(nullptr);
  for (const Fall& f : kFaelle) {
    SCOPED_TRACE(f.bis.ToString().Utf8() + " " + std::to_string(f.n));
    PtDate von = f.von, bis = f.bis;
    EXPECT_EQ(b.ErmittleMonat(von, bis, f.n), f.rc);
    EXPECT_EQ(von, f.vonNachher);
    EXPECT_EQ(bis, f.bisNachher);
    // Fresh copies, because both calls change their dates in place. The free function has to agree
    // with the method in the result code as well as in the dates.
    PtDate von2 = f.von, bis2 = f.bis;
    EXPECT_EQ(MonatZurueck(von2, bis2, f.n), f.rc);  // the one computation
    EXPECT_EQ(von2, von);
    EXPECT_EQ(bis2, bis);
  }
}

TEST(Berechnungsschritte, AmountAndDateTexts) {
  EXPECT_EQ(BetragAlsText(1625).Utf8(), "1625,00");
  EXPECT_EQ(BetragAlsText(1234567.891).Utf8(), "1234567,89");
  EXPECT_EQ(BetragAlsText(0).Utf8(), "0,00");
  // Rounds to zero and must then lose its sign: "-0,00" would be wrong.
  EXPECT_EQ(BetragAlsText(-0.001).Utf8(), "0,00");
  EXPECT_EQ(BetragAlsText(-12.5).Utf8(), "-12,50");
  EXPECT_EQ(DatumAlsText(PtDate(1, 3, 2021)).Utf8(), "01.03.2021");
  EXPECT_EQ(DatumAlsText(PtDate::Null()).Utf8(), "");
  // A day that does not exist gives an empty text like the null date; it is not moved to the end
  // of the month.
  EXPECT_EQ(DatumAlsText(PtDate(31, 2, 2021)).Utf8(), "");
  // Amounts are compared with a tolerance: a difference of 0.0009 still counts as equal, 0.002
  // does not. IstGroesser follows the same line, so a tiny remainder is not greater than 0.
  EXPECT_TRUE(IstGleich(2000, 2000.0009));
  EXPECT_FALSE(IstGleich(2000, 2000.002));
  EXPECT_TRUE(IstGroesser(0.002, 0));
  EXPECT_FALSE(IstGroesser(0.0009, 0));
}

TEST(Berechnungsschritte, DatedRowsOrderByTheirFirstField) {
  EXPECT_EQ(VergleicheDatumsZeilen(PtString("01.02.2023;b"), PtString("15.01.2024;a")), -1);
  EXPECT_EQ(VergleicheDatumsZeilen(PtString("15.01.2024;a"), PtString("01.02.2023;b")), 1);
  EXPECT_EQ(VergleicheDatumsZeilen(PtString("01.02.2023;a;x"), PtString("01.02.2023;b")), 0);
  // A first field that is no date sorts before every real date here. Compared as plain text the
  // "k" would come after the "0".
  EXPECT_EQ(VergleicheDatumsZeilen(PtString("kein Datum;a"), PtString("01.01.2000;b")), -1);
  EXPECT_EQ(VergleicheDatumsZeilen(PtString(""), PtString("")), 0);
}

class Vorbeschaeftigung : public Berechnungsfenster {
 protected:
  // Stands in SetUp and not in the constructor because ASSERT_NE returns from its function, which
  // a constructor does not allow. Oeffne also fills m_form, which the tests pass on.
  void SetUp() override {
    m_data.Reset(new ZMVData(u.Mandant(), ZMVData::ZMVAccess(1, 1)));
    ASSERT_NE(Oeffne(kTestForm), nullptr);
  }
  // Gives the scripted payroll an entry date for one employee key. The validity starts at ab and
  // has no end; the date itself is the text and need not equal ab.
  void Eintritt(unsigned long key, const PtDate& ab, const char* datum) {
    m_lohn->SetzeZeitraum(2, key, "Eintritt", 1, ab, PtDate::Null(), TVariant(datum));
  }
  TRef<ZMVData> m_data;
};

// One step of the walk into earlier months. While the month is not before the entry nothing
// changes; before it, a seamless re-entry leads to the earlier key and its entry date. The result
// is true only where the walk has to end.
TEST_F(Vorbeschaeftigung, StaysFollowsASeamlessReEntryOrStopsAtTheEnd) {
  const unsigned long lfd1 = TZMVFormularSet::GetKey(1, 1);
  Eintritt(1, PtDate::Null(), "01.01.2015");
  Eintritt(lfd1, PtDate(1, 2, 2021), "01.02.2021");
  Eintritt(5, PtDate(1, 2, 2021), "01.02.2021");
  Eintritt(3, PtDate::Null(), "01.04.2010");
  Eintritt(7, PtDate(1, 2, 2021), "01.02.2021");
  // Key lfd1 is seamless without an old personnel number, so the walk goes to the running number
  // before, from 1 to 0. Key 5 names the old number 3 and goes there. Key 7 is marked as not
  // seamless and stops.
  m_lohn->SetzeZeitraum(2, lfd1, "WiedereintrittNahtlos", 1, PtDate(1, 2, 2021), PtDate::Null(), TVariant(1L));
  m_lohn->SetzeZeitraum(2, 5, "WiedereintrittNahtlos", 1, PtDate(1, 2, 2021), PtDate::Null(), TVariant(1L));
  m_lohn->SetzeZeitraum(2, 5, "PersNrAlt", 1, PtDate(1, 2, 2021), PtDate::Null(), TVariant(3L));
  m_lohn->SetzeZeitraum(2, 7, "WiedereintrittNahtlos", 1, PtDate(1, 2, 2021), PtDate::Null(), TVariant(0L));

  struct Fall {
    const char* name;
    unsigned long key;
    unsigned short lfd;
    PtDate monat, eintritt;
    bool ergebnis;
    unsigned long keyNachher;
    unsigned short lfdNachher;
    PtDate monatNachher, eintrittNachher;
  } const kFaelle[] = {
      {"gleicher Eintritt", lfd1, 1, PtDate(1, 3, 2021), PtDate(1, 2, 2021), false, lfd1, 1, PtDate(1, 3, 2021),
       PtDate(1, 2, 2021)},
      {"nahtlos, frühere laufende Nummer", lfd1, 1, PtDate(1, 1, 2021), PtDate(1, 2, 2021), false, 1, 0,
       PtDate(1, 1, 2021), PtDate(1, 1, 2015)},
      {"nahtlos, alte Personalnummer", 5, 0, PtDate(1, 1, 2021), PtDate(1, 2, 2021), false, 3, 0, PtDate(1, 1, 2021),
       PtDate(1, 4, 2010)},
      {"nicht nahtlos", 7, 0, PtDate(1, 1, 2021), PtDate(1, 2, 2021), true, 7, 0, PtDate(1, 1, 2021),
       PtDate(1, 2, 2021)},
  };
  for (const Fall& f : kFaelle) {
    SCOPED_TRACE(f.name);
    unsigned long key = f.key;
    unsigned short lfd = f.lfd;
    PtDate monat = f.monat, eintritt = f.eintritt;
    TMonatJahr zaehler(monat);
    // Key, running number, month and entry are changed in place, hence the copies above. The month
    // counter has to agree with the month afterwards.
    EXPECT_EQ(WechsleVorbeschaeftigung(m_data.Get(), key, lfd, monat, eintritt, zaehler, m_form.Get()), f.ergebnis);
    EXPECT_EQ(key, f.keyNachher);
    EXPECT_EQ(lfd, f.lfdNachher);
    EXPECT_EQ(monat, f.monatNachher);
    EXPECT_EQ(zaehler, TMonatJahr(f.monatNachher));
    EXPECT_EQ(eintritt, f.eintrittNachher);
  }
  // Without data, key or date nothing changes.
  unsigned long key = lfd1;
  unsigned short lfd = 1;
  PtDate monat(1, 1, 2021), eintritt = PtDate::Null();
  TMonatJahr zaehler(monat);
  EXPECT_FALSE(WechsleVorbeschaeftigung(m_data.Get(), key, lfd, monat, eintritt, zaehler, m_form.Get()));
  // The entry date is set again, so that in each of the next two calls just one thing is missing.
  eintritt = PtDate(1, 2, 2021);
  EXPECT_FALSE(WechsleVorbeschaeftigung(nullptr, key, lfd, monat, eintritt, zaehler, m_form.Get()));
  EXPECT_FALSE(WechsleVorbeschaeftigung(m_data.Get(), key, lfd, monat, eintritt, zaehler, nullptr));
  EXPECT_EQ(key, lfd1);
  EXPECT_EQ(monat, PtDate(1, 1, 2021));

  // An entry the payroll cannot read is no other entry: the walk ends where
  // it stands, and one line says what was not read.
  u.Meldungen();
  // The read error is scripted for key 9 alone; the values of the other keys stay readable.
  m_lohn->Setze(2, 9, "Eintritt", 1, TVariant(), TLohnProject::Lesefehler);
  key = 9;
  lfd = 0;
  monat = PtDate(1, 1, 2021);
  eintritt = PtDate(1, 2, 2021);
  zaehler = TMonatJahr(monat);
  // The result is true, as for an entry that is not seamless: false would tell the caller to go on
  // with earlier months although the entry is unknown.
  EXPECT_TRUE(WechsleVorbeschaeftigung(m_data.Get(), key, lfd, monat, eintritt, zaehler, m_form.Get()));
  EXPECT_EQ(key, 9u);
  EXPECT_EQ(monat, PtDate(1, 1, 2021));
  EXPECT_EQ(zaehler, TMonatJahr(monat));
  EXPECT_EQ(eintritt, PtDate(1, 2, 2021));
  EXPECT_EQ(u.Meldungen(), (std::vector<std::string>{
                               "F: Die Lohnabrechnung konnte nicht gelesen werden: der Wert „Eintritt“ des "
                               "Arbeitnehmers ist nicht bekannt. Die früheren Monate wurden nicht weiter ermittelt."}));
}

TEST_F(Vorbeschaeftigung, TheEmployeeChainCountsOnlyForTheFormsOwnEmployee) {
  const unsigned long eigener = TZMVFormularSet::GetKey(1, 0);
  EXPECT_EQ(KetteANKey(m_data.Get(), eigener), eigener);  // empty chain
  // The chain starts with the form's own employee, so it counts, and its last key is the answer:
  // running number 2 instead of 0.
  m_data->m_ANVector = {TZMVFormularSet::GetKey(1, 0), TZMVFormularSet::GetKey(1, 2)};
  EXPECT_EQ(KetteANKey(m_data.Get(), eigener), TZMVFormularSet::GetKey(1, 2));
  // Left by another employee's certificate.
  m_data->m_ANVector = {TZMVFormularSet::GetKey(2, 1)};
  EXPECT_EQ(KetteANKey(m_data.Get(), eigener), eigener);
  EXPECT_EQ(KetteANKey(nullptr, eigener), eigener);
}

}  // namespace
