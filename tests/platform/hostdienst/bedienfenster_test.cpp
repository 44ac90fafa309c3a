// The operator station with a window of pages: the tabs, the active page
// worked in place of the view, the window's own command bar (its commands
// with their states and its month field), and the choice of the client.
#include <gtest/gtest.h>

#include <regex>
#include <thread>

#include "ansichtkit/ansichtkit.h"
#include "hostdienst/bedienplatz.h"
#include "modulkit/modulkit.h"
#include "rahmen32/propertysheet.h"
#include "rahmen32/rahmen32.h"
#include "support/testsupport.h"
#include "instkonf/instkonf.h"

namespace {

using Felder = std::map<std::string, std::string>;

// Drucken is in both bar and menu, Optionen in the bar alone and Löschen in the menu alone, so the
// tests can tell where an offered command came from.
constexpr UINT kDrucken = 17912, kOptionen = 12112, kLoeschen = 11933, kMonatsfeld = 9001;

// A page that records what reaches it.
class Protokollseite : public CNScrollPropertyPage {
 public:
  Protokollseite(const PtString& layout, std::vector<std::string>& log, const char* name)
      : CNScrollPropertyPage(layout, nullptr), m_log(log), m_name(name) {}
  LRESULT WindowProc(UINT message, WPARAM w, LPARAM l) override {
    // The low word of w is the item's id, the high word the notification code: an edit gives
    // 201/768 (EN_CHANGE) and 201/512 (EN_KILLFOCUS), a button click 202/0 (BN_CLICKED).
    if (message == WM_COMMAND)
      m_log.push_back(m_name + " Befehl " + std::to_string(w & 0xFFFF) + "/" + std::to_string((w >> 16) & 0xFFFF));
    else if (message == 7286)
      m_log.push_back(m_name + " Verlassen " + std::to_string(w) + " " + GetItemText(static_cast<UINT>(w)).Utf8());
    return CNScrollPropertyPage::WindowProc(message, w, l);
  }
  // Refers to the view's own log, so entries of both pages and of the view stand in one sequence
  // and their order can be compared. The view has to outlive its pages' use of it.
  std::vector<std::string>& m_log;
  std::string m_name;
};

// The view: a sheet of two pages, a command bar with a month field, a menu
// with a command of its own; "Optionen" is disabled by its state handler.
class Blattansicht : public CView, public CNFormBase, public CNToolbarView {
 public:
  std::vector<std::string> log;
  CNPropertySheet* blatt = nullptr;
  CTDate3Edit monat;

  void Baue() {
    auto sheet = CNPropertySheet::CreateItem(CRect(0, 0, 400, 300), this, 10331, 0, 1);
    ASSERT_TRUE(sheet);
    // The plain pointer must be taken before the move, which leaves sheet empty; the sheet itself
    // stays where it is and now belongs to the form.
    blatt = sheet.get();
    ReplaceItem(std::move(sheet));
    blatt->AddPage(std::make_unique<Protokollseite>(PtString("*SEITEA.RRC"), log, "A"));
    blatt->AddPage(std::make_unique<Protokollseite>(PtString("*SEITEB.RRC"), log, "B"));
    blatt->GetPage(0)->SetCaption(PtString("&Bereitgestellt"));
    // A single & marks the access key and is dropped, a double one stands for a real &: the tab
    // reads "Aufgegeben & Co", which the page escapes as &amp;.
    blatt->GetPage(1)->SetCaption(PtString("Auf&gegeben && Co"));
    ErstelleLeisten();
  }

  int OnGetToolbarIds(TResourceList& liste, int& modus) override {
    modus = 10;
    liste.push_back(std::make_unique<TResource>(1, nullptr, kDrucken, PtString("Drucken"), PtString(), true, 0));
    liste.push_back(std::make_unique<TResource>(2, nullptr, kOptionen, PtString("Optionen"), PtString(), true, 0));
    return 0;
  }
  int OnGetMenuTree(std::unique_ptr<TMenuItem>& menu, bool) override {
    menu = std::make_unique<TMenuItem>(1, PtString("Menü"), 0, false, PtString());
    menu->AddItem(new TMenuItem(kDrucken, PtString("Drucken"), 0, false, PtString()));
    menu->AddItem(new TMenuItem(kLoeschen, PtString("Löschen"), 0, false, PtString()));
    return 0;
  }
  void OnAfterToolbarCreated(CXTPCommandBars* bars) override {
    monat.SetMonatsAnzeige(true);
    ASSERT_TRUE(monat.Create(nullptr, 0, 0, CRect(0, 0, 60, 18)));
    // In month display the field shows 11.2020; a month typed later comes back as the first of
    // that month.
    monat.SetPtDate(PtDate(1, 11, 2020));
    CXTPControl c;
    c.id = kMonatsfeld;
    c.caption = PtString("Auswertungsdatum");
    // The bar's control points at the view's own member, so the field must exist as long as the
    // bar shows it.
    c.fenster = &monat;
    bars->ToolBars().front().InsertControl(1, c);
  }
  bool AktualisiereBefehl(CCmdUI& ui) override {
    // True means the state is settled here; other commands take the base class's way. Optionen has
    // a handler in the message map, so this is what greys it.
    if (ui.m_nID == kOptionen) {
      ui.Enable(0);
      return true;
    }
    return CView::AktualisiereBefehl(ui);
  }
  // Logs before the base class handles the message, so a command shows up whatever its handler
  // does. Commands worked on a page are logged by the page, and an "Ansicht" entry beside them
  // would mean that the view was reached too.
  LRESULT WindowProc(UINT message, WPARAM w, LPARAM l) override {
    if (message == WM_COMMAND) log.push_back("Ansicht Befehl " + std::to_string(w & 0xFFFF));
    if (message == 7286) log.push_back("Ansicht Verlassen " + std::to_string(w) + " " + monat.GetWindowText().Utf8());
    return CView::WindowProc(message, w, l);
  }
  const MessageMap* GetMessageMap() const override {
    // Static, because the caller gets a pointer that must stay valid after the return. The
    // handlers do nothing; the tests look at the log.
    static const MessageMap map{CView::GetMessageMap(),
                                {{WM_COMMAND, kDrucken, [](CWnd&, WPARAM, LPARAM) -> LRESULT { return 0; }},
                                 {WM_COMMAND, kOptionen, [](CWnd&, WPARAM, LPARAM) -> LRESULT { return 0; }},
                                 {WM_COMMAND, kLoeschen, [](CWnd&, WPARAM, LPARAM) -> LRESULT { return 0; }}}};
    return &map;
  }
};

// A main window with two clients and no commands or work items of its own. It records which client
// switches the station asks for and lets a test decide whether they succeed.
class Mandantenfenster : public host::Hauptfenster {
 public:
  explicit Mandantenfenster(CFrameWnd& rahmen) : m_rahmen(rahmen) {}
  PtString Titel() override { return PtString("Test"); }
  std::vector<host::Befehlsknopf> Befehle(CFrameWnd*) override { return {}; }
  std::vector<host::Arbeitsschritt> Arbeitsschritte() override { return {}; }
  std::vector<CFrameWnd*> Fenster() override { return {&m_rahmen}; }
  void Befehl(UINT, CFrameWnd*) override {}
  void Starte(int) override {}
  bool Beenden() override { return true; }
  std::vector<host::Arbeitsschritt> Mandanten() override {
    return {{1001, PtString("1001 Muster & Söhne")}, {1002, PtString("1002 Beispiel")}};
  }
  int AktuellerMandant() override { return aktuell; }
  bool WechsleMandant(int nummer) override {
    // Recorded before the outcome is decided, so refused switches count as well; aktuell changes
    // only on success.
    wechsel.push_back(nummer);
    if (!gelingt) return false;
    aktuell = nummer;
    return true;
  }
  int aktuell = 1001;
  bool gelingt = false;
  std::vector<int> wechsel;

 private:
  CFrameWnd& m_rahmen;
};

class Bedienfenster : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir.Path() / "res");
    // An item's line gives id, kind, left, top, width and height, a number and the text: button
    // 202 begins at 10,40 and is 100 wide and 20 high.
    testsupport::WriteFile(dir.Path() / "res" / "SEITEA.RRC",
                           "maske|Seite A|300,200\n201|edit|10,10,100,20|0|alt\n202|button|10,40,100,20|0|Senden\n");
    testsupport::WriteFile(dir.Path() / "res" / "SEITEB.RRC", "maske|Seite B|300,200\n301|static|10,10,100,20|0|B\n");
    // The data folder is a setting of the whole process, so the old one is kept and TearDown puts
    // it back for the tests that follow.
    vorher = InstKonfGetDataFolder();
    InstKonfSetDataFolder(dir.Path().string() + "/");
    ASSERT_TRUE(rahmen.Create(nullptr, 0, 0, CRect(0, 0, 800, 600), PtString("Meldungen")));
    ansicht = new Blattansicht;
    ASSERT_TRUE(ansicht->Create(&rahmen, 1, WS_VISIBLE, CRect(0, 0, 800, 600)));
    rahmen.SetActiveView(ansicht);
    ansicht->Baue();
    // Started last, when the windows are complete; from here on Laufe works the station on this
    // second thread.
    modul = std::thread([this] { platz.Laufe(); });
    // The first request carries no session and is given one, which later requests must send along.
    sitzung = platz.Bearbeite({false, {{"t", platz.Token()}}, ""}).sitzung;
    ASSERT_FALSE(sitzung.empty());
  }
  void TearDown() override {
    // If an ASSERT ended SetUp early, no thread was started and there is nothing to join.
    // Otherwise Beende must come first, as join waits for Laufe to return.
    if (modul.joinable()) {
      platz.Beende();
      modul.join();
    }
    InstKonfSetDataFolder(vorher);
  }
  std::string Seite() {
    host::Antwort a = platz.Bearbeite({false, {{"t", platz.Token()}}, sitzung});
    EXPECT_EQ(a.status, 200);
    std::smatch m;
    // Keeps the page's stand number for the next post; a page without one leaves the previous
    // number in place.
    if (std::regex_search(a.html, m, std::regex("name=\"stand\" value=\"(\\d+)\""))) stand = m[1];
    return a.html;
  }
  void Sende(Felder felder) {
    // Fetches the page anew so that the post carries the current number; values posted from an
    // outdated page are not taken.
    Seite();
    felder.emplace("t", platz.Token());
    felder.emplace("stand", stand);
    felder.emplace("ziel", "haupt");
    // The station answers 303 to refused commands too, so this status does not tell whether
    // anything was done.
    EXPECT_EQ(platz.Bearbeite({true, felder, sitzung}).status, 303);
  }

  testsupport::TempDir dir;
  std::string vorher;
  CFrameWnd rahmen;
  Blattansicht* ansicht = nullptr;
  Mandantenfenster haupt{rahmen};
  // Members are built in this order: the station needs haupt, and haupt needs rahmen, so both
  // stand above it.
  host::Bedienplatz platz{haupt, host::NeuesToken()};
  std::thread modul;
  std::string sitzung, stand;
};

TEST_F(Bedienfenster, TheActivePageIsWorkedInPlaceOfTheViewAndTheTabsSwitchIt) {
  const std::string html = Seite();
  for (const char* teil : {"name=\"reiter\" value=\"0\" role=\"tab\" aria-selected=\"true\">Bereitgestellt",
                           "name=\"reiter\" value=\"1\" role=\"tab\" aria-selected=\"false\">Aufgegeben &amp; Co",
                           "name=\"f201\" value=\"alt\"", "name=\"befehl\" value=\"202\">Senden"})
    EXPECT_NE(html.find(teil), std::string::npos) << teil;
  ansicht->log.clear();
  // "aenderung" lists the changed inputs by name, here f and the item's id. The change, the
  // leaving of the field and its new text reach page A before the click on 202.
  Sende({{"aenderung", " f201"}, {"f201", "neu"}, {"befehl", "202"}});
  EXPECT_EQ(ansicht->log, (std::vector<std::string>{"A Befehl 201/768", "A Befehl 201/512", "A Verlassen 201 neu",
                                                    "A Befehl 202/0"}));
  Sende({{"reiter", "1"}});
  EXPECT_EQ(ansicht->blatt->GetActiveIndex(), 1);
  const std::string b = Seite();
  EXPECT_NE(b.find("aria-selected=\"true\">Aufgegeben"), std::string::npos);
  // Only the active page is drawn, so page A's field is gone.
  EXPECT_EQ(b.find("name=\"f201\""), std::string::npos);
  // A tab that does not exist changes nothing.
  Sende({{"reiter", "7"}});
  EXPECT_EQ(ansicht->blatt->GetActiveIndex(), 1);
}

TEST_F(Bedienfenster, TheWindowsBarOffersItsCommandsWithTheirStatesAndItsMonthField) {
  const std::string html = Seite();
  for (const std::string teil :
       {"name=\"leiste\" value=\"17912\">Drucken", "name=\"leiste\" value=\"12112\" disabled>Optionen",
        "name=\"leiste\" value=\"11933\">Löschen", "Auswertungsdatum <input name=\"l9001\" value=\"11.2020\""})
    EXPECT_NE(html.find(teil), std::string::npos) << teil;
  // Drucken is in bar and menu: offered once.
  EXPECT_EQ(html.find("value=\"17912\"", html.find("value=\"17912\"") + 1), std::string::npos);
  ansicht->log.clear();
  Sende({{"leiste", std::to_string(kOptionen)}});  // disabled
  Sende({{"leiste", "4711"}});                     // none of the window's
  EXPECT_NE(Seite().find("nicht verfügbar"), std::string::npos);
  Sende({{"leiste", std::to_string(kLoeschen)}});
  Sende({{"aenderung", " l9001"}, {"l9001", "12.2020"}});
  // Four posts, two entries: the disabled command and the unknown 4711 never reached the view.
  // Löschen did, though it comes from the menu, and the month field reports its leaving without a
  // command.
  EXPECT_EQ(ansicht->log, (std::vector<std::string>{"Ansicht Befehl 11933", "Ansicht Verlassen 9001 12.2020"}));
  EXPECT_EQ(ansicht->monat.GetPtDate(), PtDate(1, 12, 2020));
  // A control character typed into the field goes; the line says so by
  // the field's caption.
  Sende({{"aenderung", " l9001"}, {"l9001", "01.\x1B" "2021"}});
  // Without the escape character the text is 01.2021, hence the first of January. The literal is
  // split because the hex escape would otherwise swallow the digits of the year.
  EXPECT_EQ(ansicht->monat.GetPtDate(), PtDate(1, 1, 2021));
  EXPECT_NE(Seite().find("„Auswertungsdatum“: Ein Steuerzeichen wurde entfernt."), std::string::npos);
}

TEST_F(Bedienfenster, TheClientIsChosenAndAFailedSwitchIsSaid) {
  const std::string html = Seite();
  EXPECT_NE(html.find("name=\"mandant\" value=\"1001\" aria-current=\"true\" disabled>1001 Muster &amp; Söhne"),
            std::string::npos);
  EXPECT_NE(html.find("name=\"mandant\" value=\"1002\">1002 Beispiel"), std::string::npos);
  // gelingt is still false, so the attempt is recorded but client 1001 stays the current one.
  Sende({{"mandant", "1002"}});
  EXPECT_NE(Seite().find("nicht gewechselt"), std::string::npos);
  haupt.gelingt = true;
  Sende({{"mandant", "1001"}});  // the current one: nothing to do
  Sende({{"mandant", "9999"}});  // none of the data folder
  Sende({{"mandant", "1002"}});
  // The first 1002 is the failed attempt, the second the successful one; 1001 and 9999 were never
  // passed on to the main window.
  EXPECT_EQ(haupt.wechsel, (std::vector<int>{1002, 1002}));
  EXPECT_NE(Seite().find("value=\"1002\" aria-current=\"true\" disabled>"), std::string::npos);
}

}  // namespace
