#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "instkonf/instkonf.h"
#include "modulkit/modulkit.h"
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
