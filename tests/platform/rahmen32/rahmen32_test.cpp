#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "instkonf/instkonf.h"
#include "modulkit/modulkit.h"
#include "rahmen32/rahmen32.h"
#include "support/testsupport.h"

namespace {

using testsupport::FixturesDir;

// A host application on the window fixtures with the resource path "TEST".
class Maske : public ::testing::Test {
 protected:
  void SetUp() override {
    m_vorher = InstKonfGetDataFolder();
    InstKonfSetDataFolder((FixturesDir() / "fenster").string() + "/");
    m_app.GetAppResource()->SetCurrentResPath(PtString("TEST"));
    m_wnd.Create(nullptr, 1, WS_VISIBLE, CRect());
  }
  void TearDown() override { InstKonfSetDataFolder(m_vorher); }
  std::string m_vorher;
  CNWinApp m_app;
  CWnd m_wnd;
  CNFormBase m_maske;
};

TEST(Betrag, GermanTextsReadAndWrite) {
  struct Fall {
    const char* text;
    bool ok;
    double wert;
  } faelle[] = {{"1.234,50", true, 1234.5}, {"1234,50", true, 1234.5}, {"-12,3", true, -12.3},
                {"0,00", true, 0.0},        {"7", true, 7.0},            {" 1.000 ", true, 1000.0},
                {"1.23,00", false, 0},      {"12.3456", false, 0},       {"1,2,3", false, 0},
                {"", false, 0},             {"1234,", false, 0},         {"12a", false, 0},
                {"1234.50", false, 0}};
  for (const Fall& f : faelle) {
    double wert = -99;
    EXPECT_EQ(TextZuBetrag(PtString(f.text), wert), f.ok) << f.text;
    if (f.ok) {
      EXPECT_DOUBLE_EQ(wert, f.wert) << f.text;
    }
  }
  EXPECT_EQ(BetragZuText(1234.5).Utf8(), "1.234,50");
  EXPECT_EQ(BetragZuText(-1234567.891).Utf8(), "-1.234.567,89");
  EXPECT_EQ(BetragZuText(0).Utf8(), "0,00");
}

TEST_F(Maske, LayoutFromTheCurrentResourcePathGivesItemsWithTheirState) {
  ASSERT_TRUE(m_maske.LoadLayout(PtString("*PROBE.RRC"), &m_wnd)) << m_maske.GetLayoutFehler();
  EXPECT_EQ(m_maske.GetFormTitle().Utf8(), "Probe & Co");
  ASSERT_EQ(m_maske.Items().size(), 8u);
  CNItemBase* name = m_maske.FindItem(1000);
  ASSERT_NE(name, nullptr);
  EXPECT_TRUE(name->IsKindOf(RUNTIME_CLASS(CNEdit)));
  EXPECT_EQ(name->m_strDefinition.Utf8(), "AN.Name");
  EXPECT_EQ(name->m_strBreite.Utf8(), "30");
  EXPECT_EQ(name->GetWindowRect(), CRect(10, 10, 130, 30));
  EXPECT_EQ(name->GetParent(), &m_wnd);
  EXPECT_EQ(m_wnd.GetDlgItem(1005), m_maske.FindItem(1005));
  EXPECT_FALSE(m_maske.FindItem(1006)->IsWindowEnabled());  // style WS_DISABLED
  EXPECT_EQ(m_maske.GetItemText(1004).Utf8(), "Überschrift");

  double betrag = 0;
  ASSERT_TRUE(m_maske.GetBetrag(1001, betrag));
  EXPECT_DOUBLE_EQ(betrag, 1234.5);
  ASSERT_TRUE(m_maske.SetBetrag(1001, 99.5));
  EXPECT_EQ(m_maske.GetItemText(1001).Utf8(), "99,50");
  EXPECT_FALSE(m_maske.GetBetrag(1000, betrag));  // a name is no amount
  EXPECT_FALSE(m_maske.SetItemText(4711, PtString("x")));
}

// Items are found by id after a replacement and an addition, and a layout
// loaded again knows only its own items.
TEST_F(Maske, ItemsAreFoundByTheirIdAfterReplacementsAndLateIdsUntilTheLayoutIsLoadedAgain) {
  ASSERT_TRUE(m_maske.LoadLayout(PtString("*PROBE.RRC"), &m_wnd)) << m_maske.GetLayoutFehler();
  const auto neu = [](UINT id) {
    auto item = std::make_unique<CNItemBase>();
    item->SetDlgCtrlID(id);
    return item;
  };
  auto ersatz = neu(1000);
  CNItemBase* const ersatzZeiger = ersatz.get();
  m_maske.ReplaceItem(std::move(ersatz));
  auto dazu = neu(4711);
  CNItemBase* const dazuZeiger = dazu.get();
  m_maske.ReplaceItem(std::move(dazu));
  EXPECT_EQ(m_maske.FindItem(1000), ersatzZeiger);
  EXPECT_EQ(m_maske.FindItem(4711), dazuZeiger);
  EXPECT_EQ(m_maske.Items().size(), 9u);
  // An item added first and given its id afterwards, as a made window is.
  auto spaet = neu(0);
  CNItemBase* const spaetZeiger = spaet.get();
  m_maske.ReplaceItem(std::move(spaet));
  EXPECT_EQ(m_maske.FindItem(4712), nullptr);  // looked up in vain before it has the id
  spaetZeiger->SetDlgCtrlID(4712);
  EXPECT_EQ(m_maske.FindItem(4712), spaetZeiger);
  EXPECT_EQ(m_maske.FindItem(0), nullptr);
  auto nachfolger = neu(4712);
  CNItemBase* const nachfolgerZeiger = nachfolger.get();
  m_maske.ReplaceItem(std::move(nachfolger));
  EXPECT_EQ(m_maske.FindItem(4712), nachfolgerZeiger);
  EXPECT_EQ(m_maske.FindItem(0), nullptr);
  ASSERT_TRUE(m_maske.LoadLayout(PtString("*PROBE.RRC"), &m_wnd));
  EXPECT_EQ(m_maske.FindItem(4711), nullptr);
  ASSERT_NE(m_maske.FindItem(1000), nullptr);
  EXPECT_EQ(m_maske.FindItem(1000)->m_strDefinition.Utf8(), "AN.Name");
}

TEST_F(Maske, MissingOrBrokenLayoutsAreReported) {
  EXPECT_FALSE(m_maske.LoadLayout(PtString("*FEHLT.RRC"), &m_wnd));
  // The line names the layout, not the data folder's path.
  EXPECT_EQ(m_maske.GetLayoutFehler(), "Die Maske \"FEHLT.RRC\" wurde nicht gefunden.");

  testsupport::TempDir dir;
  std::filesystem::create_directories(dir.Path() / "res" / "TEST");
  testsupport::WriteFile(dir.Path() / "res" / "TEST" / "KAPUTT.RRC", "1000|edit|10,10,120,20|0\n1001|knopf|1,1,1,1|0\n");
  InstKonfSetDataFolder(dir.Path().string() + "/");
  EXPECT_FALSE(m_maske.LoadLayout(PtString("*KAPUTT.RRC"), &m_wnd));
  EXPECT_NE(m_maske.GetLayoutFehler().find("in Zeile 2 keinen gültigen Eintrag"), std::string::npos)
      << m_maske.GetLayoutFehler();

  // An item named twice: file, line and item are named; the mask keeps
  // what it had.
  const std::string datei = (dir.Path() / "res" / "TEST" / "DOPPELT.RRC").string();
  testsupport::WriteFile(datei, "# Kopf\n1000|edit|10,10,120,20|0\n1001|amountnull|1,1,1,1|0\n\n1000|check|1,1,1,1|0\n");
  EXPECT_FALSE(m_maske.LoadLayout(PtString("*DOPPELT.RRC"), &m_wnd));
  EXPECT_EQ(m_maske.GetLayoutFehler(), "Die Maske \"" + datei + "\" nennt in Zeile 5 das Feld 1000 ein zweites Mal.");

  // A number outside its field is no entry: nothing wraps into another id,
  // rectangle, style or size.
  const std::string falsch = (dir.Path() / "res" / "TEST" / "FALSCH.RRC").string();
  const char* zeilen[] = {
      "4294968591|edit|10,10,120,20|0",  // an id that would wrap to 1295
      "65536|edit|10,10,120,20|0",
      "0|edit|10,10,120,20|0",
      "-5|edit|10,10,120,20|0",
      "1000|edit|10,10,120,20|0x",
      "1000|edit|10,10,-120,20|0",  // a negative size
      "1000|edit|-10,10,120,20|0",
      "1000|edit|10,10,120,4294967316|0",
      "1000|edit|30000,10,5000,20|0",  // ends outside the mask's units
      "1000|edit|10,10,120,20|4294967296",
      "1000|edit|10,10,120,20|-1",
      "1000|edit|10,10,120,20|0x1FFFFFFFF",
      "1000|edit| 10,10,120,20|0",
      "maske|Titel|-400,300",
      "maske|Titel|400,99999999999",
  };
  for (const char* zeile : zeilen) {
    SCOPED_TRACE(zeile);
    testsupport::WriteFile(falsch, std::string("# Kopf\n") + zeile + "\n");
    EXPECT_FALSE(m_maske.LoadLayout(PtString("*FALSCH.RRC"), &m_wnd));
    EXPECT_EQ(m_maske.GetLayoutFehler(), "Die Maske \"" + falsch + "\" hat in Zeile 2 keinen gültigen Eintrag.");
  }
  // The largest numbers of each field are taken as they are.
  testsupport::WriteFile(falsch, "maske|Groß|32767,32767\n65535|edit|0,0,32767,32767|0xFFFFFFFF\n");
  ASSERT_TRUE(m_maske.LoadLayout(PtString("*FALSCH.RRC"), &m_wnd)) << m_maske.GetLayoutFehler();
  EXPECT_EQ(m_maske.GetFormWidth(), 32767);
  EXPECT_EQ(m_maske.FindItem(65535)->GetWindowRect(), CRect(0, 0, 32767, 32767));

  // A file without any entry is no layout.
  for (const char* leer : {"", "# nur ein Kommentar\n\n"}) {
    testsupport::WriteFile(falsch, leer);
    EXPECT_FALSE(m_maske.LoadLayout(PtString("*FALSCH.RRC"), &m_wnd));
    EXPECT_EQ(m_maske.GetLayoutFehler(), "Die Maske \"" + falsch + "\" enthält keinen Eintrag.");
  }
}

// A table line makes its cells items of the mask, found by id; the table
// shows one head and the filled rows, the empty rows at its end counted
// (one kept to be filled in), and draws each cell as its item.
TEST_F(Maske, ATableLineMakesItsCellItemsAndShowsItsFilledRowsUnderOneHead) {
  testsupport::TempDir dir;
  std::filesystem::create_directories(dir.Path() / "res" / "TEST");
  InstKonfSetDataFolder(dir.Path().string() + "/");
  const std::string datei = (dir.Path() / "res" / "TEST" / "TABELLE.RRC").string();
  testsupport::WriteFile(datei, "maske|Monate|400,300\n10|static|10,10,200,20|0|Monate||\n"
                                "9900|table|10,40,380,200|0|Beginn;Betrag;Einmal|"
                                "2000:CALC!MONAT=0,2001,2002;2003,2004,;2005,2006,2007;2008,2009,2010|date;amount;check\n");
  // A view is the mask and the window of its items, as a form window's.
  CNFormView ansicht;
  ansicht.Create(nullptr, 2, WS_VISIBLE, CRect());
  CNFormBase& m_maske = ansicht;
  ASSERT_TRUE(ansicht.LoadPage(PtString("*TABELLE.RRC"))) << m_maske.GetLayoutFehler();
  ASSERT_NE(m_maske.FindItem(2000), nullptr);
  EXPECT_EQ(m_maske.FindItem(2000)->m_art, ItemArt::Date);
  EXPECT_EQ(m_maske.FindItem(2000)->m_strDefinition.Utf8(), "CALC!MONAT=0");
  EXPECT_EQ(m_maske.FindItem(2010)->m_art, ItemArt::Check);
  EXPECT_EQ(m_maske.FindItem(2010)->m_nTabelle, 9900u);
  EXPECT_TRUE(m_maske.FindItem(2004)->IsKindOf(RUNTIME_CLASS(CNEdit)));
  (void)m_maske.SetItemText(2000, PtString("01.03.2021"));
  (void)m_maske.SetItemText(2004, PtString("1.250,00"));
  CNTabelle t;
  ASSERT_TRUE(m_maske.FindItem(9900)->GetTabelle(t));
  // The head, the two filled rows and one empty row; the last counted.
  ASSERT_EQ(t.zeilen.size(), 4u);
  EXPECT_EQ(t.zeilen[0], (std::vector<PtString>{PtString("Beginn"), PtString("Betrag"), PtString("Einmal")}));
  EXPECT_EQ(t.zeilen[1][0].Utf8(), "01.03.2021");
  EXPECT_EQ(t.zeilen[2][1].Utf8(), "1.250,00");
  EXPECT_EQ(t.felder[2][2], nullptr);  // a cell without an item
  EXPECT_EQ(t.leer, 1);
  std::ostringstream out;
  SchreibeHtml(m_maske, PtString("Monate"), out);
  const std::string html = out.str();
  EXPECT_NE(html.find("<thead><tr><th>Beginn</th><th>Betrag</th><th>Einmal</th></tr></thead>"), std::string::npos)
      << html;
  EXPECT_NE(html.find("<td><div id=\"i2000\" class=\"date\" style=\"width:100%"), std::string::npos) << html;
  EXPECT_NE(html.find("… 1 leere Zeile</td>"), std::string::npos) << html;
  EXPECT_EQ(html.find("id=\"i2008\""), std::string::npos);
  // A cell named twice, a row without a cell per column, a column kind a
  // cell cannot hold: no layout.
  for (const char* zeile : {"9900|table|10,40,380,200|0|A;B|2000,2001;2000,2002|edit;edit",
                            "9900|table|10,40,380,200|0|A;B|2000,2001;2002|edit;edit",
                            "9900|table|10,40,380,200|0|A;B|2000,2001|edit;grid",
                            "9900|table|10,40,380,200|0|A|2000,2001|edit;edit"}) {
    SCOPED_TRACE(zeile);
    testsupport::WriteFile(datei, std::string(zeile) + "\n");
    EXPECT_FALSE(ansicht.LoadPage(PtString("*TABELLE.RRC")));
  }
}

// A page's layout is read each time the page is shown, but parsed again
// only when its text changed, even to one of the same length.
TEST_F(Maske, ALayoutIsParsedAgainOnlyWhenItsTextChanged) {
  testsupport::TempDir dir;
  std::filesystem::create_directories(dir.Path() / "res" / "TEST");
  const std::string datei = (dir.Path() / "res" / "TEST" / "SEITE.RRC").string();
  testsupport::WriteFile(datei, "maske|Eins|100,100\n1000|edit|10,10,20,20|0\n");
  InstKonfSetDataFolder(dir.Path().string() + "/");
  std::string fehler;
  const std::shared_ptr<const Layout> erstes = m_app.GelesenesLayout(datei, fehler);
  ASSERT_TRUE(erstes) << fehler;
  EXPECT_EQ(m_app.GelesenesLayout(datei, fehler), erstes);
  testsupport::WriteFile(datei, "maske|Zwei|100,100\n1000|edit|10,10,20,20|0\n");
  ASSERT_TRUE(m_maske.LoadLayout(PtString("*SEITE.RRC"), &m_wnd)) << m_maske.GetLayoutFehler();
  EXPECT_EQ(m_maske.GetFormTitle().Utf8(), "Zwei");
  EXPECT_NE(m_app.GelesenesLayout(datei, fehler), erstes);
  // A layout broken since is reported, not answered from before.
  testsupport::WriteFile(datei, "maske|Zwei|100,100\n1000|edit|10,10,20,20|x\n");
  EXPECT_FALSE(m_maske.LoadLayout(PtString("*SEITE.RRC"), &m_wnd));
  EXPECT_NE(m_maske.GetLayoutFehler().find("in Zeile 2 keinen gültigen Eintrag"), std::string::npos);
  EXPECT_FALSE(m_app.GelesenesLayout(datei, fehler));
  std::filesystem::remove(datei);
  EXPECT_FALSE(m_app.GelesenesLayout(datei, fehler));
  EXPECT_NE(fehler.find("wurde nicht gefunden"), std::string::npos);
}

// The "maske" line's fourth column is the page's definition, to the end of
// the line; without it the page has none.
TEST_F(Maske, ThePagesDefinitionIsTheRestOfItsMaskLine) {
  testsupport::TempDir dir;
  std::filesystem::create_directories(dir.Path() / "res" / "TEST");
  InstKonfSetDataFolder(dir.Path().string() + "/");
  const std::string datei = (dir.Path() / "res" / "TEST" / "SEITE.RRC").string();
  const struct {
    const char* zeile;
    const char* titel;
    const char* definition;
  } faelle[] = {
      {"maske|Seite|100,100|Report(verrep)GlobalFilter(|Art:1;|Art:2)", "Seite", "Report(verrep)GlobalFilter(|Art:1;|Art:2)"},
      {"maske|Seite|100,100|", "Seite", ""},
      {"maske|Übersicht|100,100", "Übersicht", ""},
  };
  for (const auto& f : faelle) {
    testsupport::WriteFile(datei, std::string(f.zeile) + "\n1000|edit|10,10,20,20|0\n");
    ASSERT_TRUE(m_maske.LoadLayout(PtString("*SEITE.RRC"), &m_wnd)) << m_maske.GetLayoutFehler();
    EXPECT_EQ(m_maske.GetFormTitle().Utf8(), f.titel);
    EXPECT_EQ(m_maske.GetFormDefinition().Utf8(), f.definition);
  }
}

TEST_F(Maske, TheApplicationKeepsEachLayoutFailureOnce) {
  EXPECT_FALSE(m_maske.LoadLayout(PtString("*FEHLT.RRC"), &m_wnd));
  EXPECT_TRUE(m_maske.IsLayoutFehlerNeu());
  EXPECT_FALSE(m_maske.LoadLayout(PtString("*FEHLT.RRC"), &m_wnd));
  EXPECT_FALSE(m_maske.IsLayoutFehlerNeu());
  EXPECT_FALSE(m_maske.LoadLayout(PtString("*AUCH_FEHLT.RRC"), &m_wnd));
  EXPECT_TRUE(m_maske.IsLayoutFehlerNeu());
  ASSERT_EQ(m_app.GetMaskenfehler().size(), 2u);
  EXPECT_NE(m_app.GetMaskenfehler()[0].find("FEHLT.RRC\" wurde nicht gefunden"), std::string::npos);
}

TEST_F(Maske, HtmlPageShowsVisibleItemsWithTextsChecksAndColours) {
  ASSERT_TRUE(m_maske.LoadLayout(PtString("*PROBE.RRC"), &m_wnd));
  m_maske.SetCheck(1002, 1);
  m_maske.SetFarbe(1000, RGB(0xFF, 0xFF, 0xE0));
  m_maske.SetRahmen(1001, RGB(0xFF, 0, 0));
  m_maske.ShowItem(1007, false);
  std::ostringstream out;
  SchreibeHtml(m_maske, PtString("Probe <1>"), out);
  EXPECT_EQ(out.str(), testsupport::ReadFile(FixturesDir() / "fenster" / "PROBE.html"));
}

}  // namespace
