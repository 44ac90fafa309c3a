// The operator station in one process: a mask drawn as a working form, the
// person's changes and clicks as the window system sends them, a modal
// dialog answered from a post, the token, the session and a double click,
// sorting by a table's head, the prints of the list manager and long posts.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <regex>
#include <thread>
#include <vector>

#include "hostdienst/bedienplatz.h"
#include "modulkit/modulkit.h"
#include "instkonf/instkonf.h"
#include "rahmen32/htmlseite.h"
#include "rahmen32/propertysheet.h"
#include "rahmen32/rahmen32.h"
#include "support/testsupport.h"
#include "vakit/ergebnis.h"

namespace {

using Felder = std::map<std::string, std::string>;

// An item of the test masks from its layout line (its left edge and height
// given where it stands beside its label or holds lines).
void Item(CNFormBase& maske, CWnd* fenster, UINT id, ItemArt art, const char* text, int zeile, int links = 10,
          int hoehe = 24) {
  LayoutEintrag e;
  e.id = id;
  e.art = art;
  e.rect = CRect(links, 10 + 30 * zeile, links + 200, 10 + 30 * zeile + hoehe);
  e.text = PtString(text);
  std::unique_ptr<CNItemBase> item;
  if (art == ItemArt::Edit || art == ItemArt::Amount || art == ItemArt::Date)
    item = std::make_unique<CNEdit>();
  else
    item = std::make_unique<CNItemBase>();
  item->m_art = art;
  ASSERT_TRUE(item->CreateItem(fenster, e));
  maske.ReplaceItem(std::move(item));
}

// The month dialog: an edit and OK/Cancel.
class Monatsdialog : public CDialog, public CNFormBase {
 public:
  Monatsdialog() {
    SetWindowText(PtString("Monat <wählen>"));
  }
  BOOL OnInitDialog() override {
    Item(*this, this, 1000, ItemArt::Edit, "", 0);
    Item(*this, this, IDOK, ItemArt::Button, "OK", 1);
    Item(*this, this, IDCANCEL, ItemArt::Button, "Abbrechen", 2);
    return 1;
  }
};

// A dialog without a mask, as the print dialog: OK prints.
class Druckdialog : public CDialog {
 public:
  Druckdialog() { SetWindowText(PtString("ZMV")); }
  void OnOK() override {
    gedruckt = true;
    EndDialog(IDOK);
  }
  bool gedruckt = false;
};

// A form window's view that records what reaches it.
class Protokollansicht : public CView, public CNFormBase {
 public:
  std::vector<std::string> ereignisse;
  int dialogErgebnis = 0;
  int boxAntwort = 0;
  UINT boxArt = MB_YESNO;  // of the box of command 107
  bool gedruckt = false;
  PtString monat;
  BGridLinkData daten{3, 2};
  BGridCtrl* grid = nullptr;
  // What the form does when an item is left (as the form window cuts a
  // text to its field's length and says so).
  std::function<void(UINT)> beimVerlassen;

  void Baue() {
    Item(*this, this, 101, ItemArt::Amount, "1,00", 0);
    Item(*this, this, 102, ItemArt::Check, "Haken", 1);
    Item(*this, this, 103, ItemArt::Button, "Bescheinigung erstellen", 2);
    Item(*this, this, 104, ItemArt::Button, "Monat fragen", 3);
    Item(*this, this, 105, ItemArt::Edit, "gesperrt", 4);
    vakit::Verwirf(EnableItem(105, false), "the view's own item, which was enabled");
    Item(*this, this, 107, ItemArt::Button, "Frage", 5);
    Item(*this, this, 108, ItemArt::Button, "Drucken", 6);
    auto tabelle = std::make_unique<BGridCtrl>();
    LayoutEintrag e;
    e.id = 106;
    e.art = ItemArt::Grid;
    e.rect = CRect(10, 200, 300, 300);
    ASSERT_TRUE(tabelle->CreateItem(this, e));
    tabelle->m_art = ItemArt::Grid;
    const char* const namen[] = {"Name", "Becker", "<Keller>"};
    for (int zeile = 0; zeile < 3; ++zeile)
      vakit::Verwirf(daten.SetValue(zeile, 1, PtString(namen[zeile])), "the page shows the cells the table holds");
    tabelle->SetDataLink(&daten);
    tabelle->SetEreignis([this](int code, int wert, int spalte) {
      ereignisse.push_back("Tabelle " + std::to_string(code) + " " + std::to_string(code >= 9 ? spalte : wert));
      // The owner sorts as the module's lists do and shows the mark.
      if (code == 9 || code == 10) grid->SetSortMark(spalte, code == 9 ? 1 : -1);
      return 0;
    });
    grid = tabelle.get();
    ReplaceItem(std::move(tabelle));
    Item(*this, this, 201, ItemArt::Combo, "", 10);
    Item(*this, this, 202, ItemArt::Combo, "", 11);
    FindItem(201)->m_eintraege = {PtString("2021"), PtString("2011")};
    FindItem(202)->m_eintraege = {PtString("Krankenkasse"), PtString("Finanzamt"), PtString("Alle Formulare")};
    vakit::Verwirf(SetCurSel(201, 0), "an entry of the list just filled");
    vakit::Verwirf(SetCurSel(202, 2), "an entry of the list just filled");
    // Labelled texts: a name, a town, and a remark of several lines.
    Item(*this, this, 301, ItemArt::Static, "Ansprechpartner", 12);
    Item(*this, this, 302, ItemArt::Edit, "", 12, 220);
    Item(*this, this, 303, ItemArt::Static, "Ort", 13);
    Item(*this, this, 304, ItemArt::Edit, "", 13, 220);
    Item(*this, this, 305, ItemArt::Static, "Bemerkung", 14);
    Item(*this, this, 306, ItemArt::Edit, "", 14, 220, 40);
  }

  LRESULT WindowProc(UINT message, WPARAM w, LPARAM l) override {
    if (message == WM_COMMAND) {
      const UINT id = w & 0xFFFF, code = (w >> 16) & 0xFFFF;
      ereignisse.push_back("Befehl " + std::to_string(id) + "/" + std::to_string(code));
      if (id == 104 && code == BN_CLICKED) {
        Monatsdialog dlg;
        dialogErgebnis = dlg.DoModal();
        monat = dlg.GetItemText(1000);
      }
      if (id == 107 && code == BN_CLICKED) boxAntwort = AfxMessageBox(PtString("Speichern <jetzt>?"), boxArt);
      if (id == 108 && code == BN_CLICKED) {
        Druckdialog dlg;
        dialogErgebnis = dlg.DoModal();
        gedruckt = dlg.gedruckt;
      }
      // Another year has other categories: the list is rebuilt, its last
      // entry chosen.
      if (id == 201 && code == CBN_SELCHANGE) {
        auto& liste = FindItem(202)->m_eintraege;
        liste = {PtString("Finanzamt"), PtString("Alle Formulare")};
        if (FindItem(201)->m_nAuswahl == 0) liste.insert(liste.begin(), PtString("Krankenkasse"));
        vakit::Verwirf(SetCurSel(202, static_cast<int>(liste.size()) - 1), "the last entry of the list just filled");
      }
      return 0;
    }
    if (message == 7286) {
      ereignisse.push_back("Verlassen " + std::to_string(w) + " " + GetItemText(static_cast<UINT>(w)).Utf8());
      if (beimVerlassen) beimVerlassen(static_cast<UINT>(w));
      return 0;
    }
    return CView::WindowProc(message, w, l);
  }
};

// A page of a dialog's sheet: a layout with a button whose command it
// records.
class Blattseite : public CNScrollPropertyPage {
 public:
  Blattseite(const char* layout, CWnd* parent, std::vector<std::string>& ereignisse)
      : CNScrollPropertyPage(PtString(layout), parent), m_ereignisse(ereignisse) {
    SetCaption(PtString(std::string("&") + layout));
  }
  LRESULT WindowProc(UINT message, WPARAM w, LPARAM l) override {
    if (message == WM_COMMAND) m_ereignisse.push_back(GetLayout().Utf8() + " " + std::to_string(w & 0xFFFF));
    return CNScrollPropertyPage::WindowProc(message, w, l);
  }

 private:
  std::vector<std::string>& m_ereignisse;
};

// A dialog whose sheet holds two pages, with a year field that asks for
// its keys.
class Blattdialog : public CDialog, public CNFormBase {
 public:
  Blattdialog() { SetWindowText(PtString("Aufträge")); }
  BOOL OnInitDialog() override {
    Item(*this, this, 1000, ItemArt::Edit, "", 0);
    SetNotification(1000);
    auto blatt = std::make_unique<CNPropertySheet>();
    LayoutEintrag e;
    e.id = 500;
    e.art = ItemArt::Static;
    e.rect = CRect(10, 100, 410, 300);
    EXPECT_TRUE(blatt->CreateItem(this, e));
    blatt->SetParentWnd(this);
    m_pBlatt = blatt.get();
    ReplaceItem(std::move(blatt));
    m_pBlatt->AddPage(std::make_unique<Blattseite>("SEITE1.RRC", this, ereignisse));
    m_pBlatt->AddPage(std::make_unique<Blattseite>("SEITE2.RRC", this, ereignisse));
    Item(*this, this, IDCANCEL, ItemArt::Button, "Schließen", 1);
    return 1;
  }
  ~Blattdialog() override {
    if (m_pBlatt) m_pBlatt->EntfernePages();
  }
  int OnItemNotification(UINT id, int code) override {
    ereignisse.push_back("Taste " + std::to_string(id) + " " + std::to_string(code));
    return 1;
  }
  CNPropertySheet* m_pBlatt = nullptr;
  std::vector<std::string> ereignisse;
};

class Testfenster : public host::Hauptfenster {
 public:
  explicit Testfenster(CFrameWnd& rahmen) : m_rahmen(rahmen) {}
  PtString Titel() override { return PtString("Test & Co"); }
  std::vector<host::Befehlsknopf> Befehle(CFrameWnd*) override {
    return {{7001, PtString("Neu"), true, false},
            {7002, PtString("Gesperrt"), false, false},
            {7003, PtString("&Speichern"), true, false},
            {7004, PtString("Aufträge"), true, false}};
  }
  std::vector<host::Arbeitsschritt> Arbeitsschritte() override {
    return {{2010, PtString("Bereitstellen")},
            {2004, PtString("Erhebung"), PtString("Erhebung <Quartal>")},
            {2011, PtString("Bereitgestellte EEL"), PtString("EEL")},
            {2005, PtString("Bereitgestellte"), PtString("Erhebung <Quartal>")}};
  }
  std::vector<CFrameWnd*> Fenster() override { return {&m_rahmen}; }
  void Befehl(UINT id, CFrameWnd*) override {
    befehle.push_back(id);
    // "Neu" and "Speichern" say in the status line what they did.
    if (id == 7001) status.push_back(PtString("Formular <neu> angelegt."));
    if (id == 7003) status.push_back(PtString("Formular gespeichert."));
    if (id == 7004 && beiAuftraegen) beiAuftraegen();
  }
  std::function<void()> beiAuftraegen;
  void Starte(int id) override { schritte.push_back(id); }
  std::pair<size_t, PtString> Statuszeile() override {
    return {status.size(), status.empty() ? PtString() : status.back()};
  }
  bool Beenden() override {
    beendet = true;
    return true;
  }
  bool BeendeMitFrage() override {
    // The host's question: Abbrechen goes on working.
    if (AfxMessageBox(PtString("Änderungen speichern?"), MB_YESNOCANCEL) == IDCANCEL) return false;
    return Beenden();
  }
  void NachBefehl() override { ++nachBefehl; }
  std::vector<UINT> befehle;
  int nachBefehl = 0;
  std::vector<int> schritte;
  std::vector<PtString> status;
  bool beendet = false;

 private:
  CFrameWnd& m_rahmen;
};

class Bedienplatz : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(rahmen.Create(nullptr, 0, 0, CRect(0, 0, 800, 600), PtString("Formular <1>")));
    ansicht = new Protokollansicht;
    ASSERT_TRUE(ansicht->Create(&rahmen, 1, 0, CRect(0, 0, 800, 600)));
    rahmen.SetActiveView(ansicht);
    ansicht->Baue();
    modul = std::thread([this] { platz.Laufe(); });
  }
  void TearDown() override {
    if (modul.joinable()) {
      platz.Beende();
      modul.join();
    }
  }

  host::Antwort Hole() { return platz.Bearbeite({false, {{"t", platz.Token()}}, sitzung}); }
  std::string Seite() {
    host::Antwort a = Hole();
    EXPECT_EQ(a.status, 200);
    std::smatch m;
    if (std::regex_search(a.html, m, std::regex("name=\"stand\" value=\"(\\d+)\""))) stand = m[1];
    return a.html;
  }
  // A post whose answer (the way on to the next page) the test does not
  // read: it reads the page that follows.
  void Poste(Felder felder, const std::string& ziel = "haupt") {
    vakit::Verwirf(Sende(std::move(felder), ziel), "the page that follows is read instead");
  }
  host::Antwort Sende(Felder felder, const std::string& ziel = "haupt") {
    felder.emplace("t", platz.Token());
    felder.emplace("stand", stand);
    felder.emplace("ziel", ziel);
    return platz.Bearbeite({true, felder, sitzung});
  }
  void Beginne() {
    host::Antwort a = Hole();
    sitzung = a.sitzung;
    ASSERT_FALSE(sitzung.empty());
  }

  CFrameWnd rahmen;
  Protokollansicht* ansicht = nullptr;
  Testfenster haupt{rahmen};
  testsupport::TempDir listen;  // the list manager's folder
  host::Bedienplatz platz{haupt, host::NeuesToken(), listen.Path().string()};
  std::thread modul;
  std::string sitzung, stand;
};

TEST_F(Bedienplatz, DrawsTheMaskAsAWorkingFormEscaped) {
  Beginne();
  const std::string html = Seite();
  for (const std::string& teil : std::vector<std::string>{"<title>Test &amp; Co</title>", "Formular &lt;1&gt;",
                           "name=\"f101\" value=\"1,00\"" + std::string(kHtmlWechsel),
                           "type=\"checkbox\" name=\"c102\" value=\"1\" onchange",
                           "<input type=\"hidden\" name=\"aenderung\" value=\"\">",
                           // Ctrl+S presses the save command.
                           "<body onkeydown=", "name=\"menue\" value=\"7003\" aria-keyshortcuts=\"Control+S\"",
                           "name=\"befehl\" value=\"103\">Bescheinigung erstellen</button>",
                           "name=\"f105\" value=\"gesperrt\" disabled>", "name=\"zeile\" value=\"106:2\">&lt;Keller&gt;",
                           "name=\"zusatz\" value=\"106:1\"", "name=\"menue\" value=\"7002\" disabled>",
                           "name=\"schritt\" value=\"2010\">Bereitstellen"})
    EXPECT_NE(html.find(teil), std::string::npos) << teil;
  // No command but the save command has the shortcut.
  EXPECT_EQ(html.find("aria-keyshortcuts=\""), html.rfind("aria-keyshortcuts=\""));
}

// The page after a post is drawn when the post is done and given to the
// browser's next request; anything the module's thread did in between
// (here a task of the host) makes that request draw it anew.
TEST_F(Bedienplatz, ThePageAfterAPostIsThePageAsItStandsWhenAsked) {
  Beginne();
  Seite();
  ASSERT_EQ(Sende({{"aenderung", " f101"}, {"f101", "2.500,00"}}).status, 303);
  const std::string nachPost = Seite();
  EXPECT_NE(nachPost.find("name=\"f101\" value=\"2.500,00\""), std::string::npos);
  platz.Fuehre([] {});
  EXPECT_EQ(Seite(), nachPost);  // drawn anew, the same bytes

  ASSERT_EQ(Sende({{"aenderung", " f101"}, {"f101", "3,00"}}).status, 303);
  platz.Fuehre([&] { rahmen.SetWindowText(PtString("Formular <2>")); });
  const std::string html = Seite();
  EXPECT_NE(html.find("name=\"f101\" value=\"3,00\""), std::string::npos);
  EXPECT_NE(html.find("Formular &lt;2&gt;"), std::string::npos);
  EXPECT_EQ(html.find("Formular &lt;1&gt;"), std::string::npos);
}

TEST_F(Bedienplatz, SendsTheChangesInTheWindowSystemsOrderThenTheCommand) {
  Beginne();
  Seite();
  // In the order the person changed them; the disabled item's value is not
  // taken, even when posted.
  EXPECT_EQ(Sende({{"aenderung", " c102 f101 f105"},
                   {"f101", "2.500,00"},
                   {"c102", "1"},
                   {"f105", "geändert"},
                   {"befehl", "103"}})
                .status,
            303);
  EXPECT_EQ(ansicht->ereignisse,
            (std::vector<std::string>{"Befehl 102/0", "Befehl 101/768", "Befehl 101/512", "Verlassen 101 2.500,00",
                                      "Befehl 103/0"}));
  EXPECT_EQ(ansicht->GetItemText(105), "gesperrt");
  EXPECT_EQ(ansicht->GetCheck(102), 1);
  // Unticked: the box is missing from the post. An input the person did
  // not change is not taken, whatever the post says of it.
  Seite();
  ansicht->ereignisse.clear();
  Poste({{"aenderung", " c102"}, {"f101", "9,99"}});
  EXPECT_EQ(ansicht->ereignisse, std::vector<std::string>{"Befehl 102/0"});
  EXPECT_EQ(ansicht->GetCheck(102), 0);
  EXPECT_EQ(ansicht->GetItemText(101), "2.500,00");
}

// The year's list rebuilds the category list: the category's index the
// page still shows is never applied to the new list.
TEST_F(Bedienplatz, AChangedListIsNeverGivenTheIndexOfTheListBefore) {
  Beginne();
  Seite();
  // One change: the other select goes with the post as the page showed it.
  Poste({{"aenderung", " s201"}, {"s201", "1"}, {"s202", "0"}});
  EXPECT_EQ(ansicht->FindItem(201)->m_nAuswahl, 1);
  EXPECT_EQ(ansicht->FindItem(202)->m_nAuswahl, 1);
  EXPECT_EQ(ansicht->GetItemText(202), "Alle Formulare");
  // Both changed on the old page before it came back: the second is
  // refused with a line, not applied to the rebuilt list.
  Poste({{"aenderung", " s201 s202"}, {"s201", "0"}, {"s202", "0"}});
  EXPECT_EQ(ansicht->FindItem(201)->m_nAuswahl, 1);  // the page was not current
  Seite();
  Poste({{"aenderung", " s201 s202"}, {"s201", "0"}, {"s202", "0"}});
  EXPECT_EQ(ansicht->FindItem(201)->m_nAuswahl, 0);
  EXPECT_EQ(ansicht->GetItemText(202), "Alle Formulare");
  EXPECT_NE(Seite().find("neu aufgebaut"), std::string::npos);
  // The list as it is now takes its index.
  Poste({{"aenderung", " s202"}, {"s202", "0"}});
  EXPECT_EQ(ansicht->GetItemText(202), "Krankenkasse");
}

TEST_F(Bedienplatz, AClickOnAHeadSortsByItsColumnAndASecondOneDescending) {
  Beginne();
  // Without a sort mark the grid does not sort: its heads are text.
  std::string html = Seite();
  EXPECT_NE(html.find("<thead><tr><th>Name</th></tr></thead>"), std::string::npos) << html;
  Poste({{"kopf", "106:1"}});
  EXPECT_TRUE(ansicht->ereignisse.empty());
  // The module's windows change on its thread.
  platz.Fuehre([&] { ansicht->grid->SetSortMark(0, 1); });
  html = Seite();
  EXPECT_NE(html.find("<th aria-sort=\"none\"><button class=\"kopf\" name=\"kopf\" value=\"106:1\" "
                      "title=\"aufsteigend sortieren\">Name</button></th>"),
            std::string::npos)
      << html;
  Poste({{"kopf", "106:1"}});
  html = Seite();
  EXPECT_NE(html.find("<th aria-sort=\"ascending\"><button class=\"kopf\" name=\"kopf\" value=\"106:1\" "
                      "title=\"absteigend sortieren\">Name &#9650;</button></th>"),
            std::string::npos)
      << html;
  Poste({{"kopf", "106:1"}});
  EXPECT_NE(Seite().find("<th aria-sort=\"descending\">"), std::string::npos);
  // A column the table does not show is no head to click.
  Poste({{"kopf", "106:7"}});
  EXPECT_EQ(ansicht->ereignisse, (std::vector<std::string>{"Tabelle 9 1", "Tabelle 10 1"}));
}

// A long list shows a page of its rows; the person pages through it and
// reaches every row, and a row of a later page is the list's row.
TEST_F(Bedienplatz, ALongListIsPagedAndEveryRowCanBeReachedAndChosen) {
  ansicht->daten.SetZellenWert([](int row, int col, PtString& text) {
    if (col != 1) return 0;
    text = row == 0 ? PtString("Name") : PtString("Zeile " + std::to_string(row));
    return 1;
  });
  ansicht->grid->SetRowCount(250);
  Beginne();
  std::string html = Seite();
  EXPECT_NE(html.find("Zeilen 1–100 von 250 <button class=\"blaettern\" name=\"blaettern\" value=\"106:100\" "
                      "title=\"nächste Seite\">weiter &rsaquo;</button> <button class=\"blaettern\" "
                      "name=\"blaettern\" value=\"106:249\" title=\"letzte Seite\">&raquo;</button></td>"),
            std::string::npos)
      << html;
  EXPECT_EQ(html.find("Zeile 101<"), std::string::npos);
  Poste({{"blaettern", "106:100"}});
  html = Seite();
  EXPECT_NE(html.find("Zeilen 101–200 von 250 <button class=\"blaettern\" name=\"blaettern\" value=\"106:0\" "
                      "title=\"erste Seite\">&laquo;</button> <button class=\"blaettern\" name=\"blaettern\" "
                      "value=\"106:99\" title=\"vorige Seite\">&lsaquo; zurück</button>"),
            std::string::npos)
      << html;
  EXPECT_NE(html.find(">Zeile 101</button>"), std::string::npos);
  EXPECT_EQ(html.find(">Zeile 100</button>"), std::string::npos);
  // The fifth row shown is the list's row 105.
  Poste({{"zeile", "106:5"}});
  html = Seite();
  EXPECT_NE(html.find("aria-selected=\"true\"><td>&#9654; <button class=\"zeile\" name=\"zeile\" "
                      "value=\"106:5\">Zeile 105</button>"),
            std::string::npos)
      << html;
  Poste({{"blaettern", "106:249"}});
  html = Seite();
  EXPECT_NE(html.find("Zeilen 201–250 von 250"), std::string::npos);
  EXPECT_EQ(html.find("nächste Seite"), std::string::npos);
  EXPECT_NE(html.find(">Zeile 250</button>"), std::string::npos);
  platz.Beende();
  modul.join();
  EXPECT_EQ(ansicht->ereignisse, (std::vector<std::string>{"Tabelle 0 105"}));
}

TEST_F(Bedienplatz, ChoosesRowsAndRoutesMenuWorkItemsAndRefusesDisabledOnes) {
  Beginne();
  Seite();
  Poste({{"zeile", "106:1"}});
  Seite();
  Poste({{"zusatz", "106:2"}});
  std::vector<int> zeilen;
  vakit::Verwirf(ansicht->grid->GetSelectedRows(zeilen), "the rows are compared below");
  EXPECT_EQ(zeilen, (std::vector<int>{1, 2}));
  EXPECT_EQ(ansicht->ereignisse, (std::vector<std::string>{"Tabelle 0 1", "Tabelle 0 2"}));
  Seite();
  Poste({{"menue", "7002"}});  // disabled
  Seite();
  Poste({{"menue", "7001"}});
  Seite();
  Poste({{"schritt", "2010"}});
  Seite();
  Poste({{"zeile", "106:9"}});  // no such row
  Seite();
  Poste({{"befehl", "105"}});  // no button
  platz.Beende();
  modul.join();
  EXPECT_EQ(haupt.befehle, std::vector<UINT>{7001});
  EXPECT_EQ(haupt.schritte, std::vector<int>{2010});
  EXPECT_EQ(ansicht->ereignisse.size(), 2u);
}

TEST_F(Bedienplatz, ADoubleClickRunsTheCommandOnceAndAStalePageChangesNoValue) {
  Beginne();
  Seite();
  Poste({{"befehl", "103"}});
  Poste({{"befehl", "103"}, {"aenderung", " f101"}, {"f101", "9,99"}});
  EXPECT_EQ(ansicht->ereignisse, std::vector<std::string>{"Befehl 103/0"});
  EXPECT_EQ(ansicht->GetItemText(101), "1,00");
  EXPECT_NE(Seite().find("nicht mehr aktuell"), std::string::npos);
  // A value sent when the item was left, then a click from the same page:
  // both count.
  ansicht->ereignisse.clear();
  Poste({{"aenderung", " f101"}, {"f101", "3,00"}});
  Poste({{"aenderung", " f101"}, {"f101", "3,00"}, {"befehl", "103"}});
  EXPECT_EQ(ansicht->ereignisse,
            (std::vector<std::string>{"Befehl 101/768", "Befehl 101/512", "Verlassen 101 3,00", "Befehl 103/0"}));
}

TEST_F(Bedienplatz, AModalDialogWaitsForThePersonAndBlocksTheWindowBelow) {
  Beginne();
  Seite();
  // The post comes back while the dialog waits on the module's thread.
  EXPECT_EQ(Sende({{"befehl", "104"}}).status, 303);
  std::string html = Seite();
  EXPECT_NE(html.find("id=\"modal\""), std::string::npos);
  EXPECT_NE(html.find("Monat &lt;wählen&gt;"), std::string::npos);
  EXPECT_NE(html.find("<form method=\"post\" action=\"/\" inert>"), std::string::npos);
  // The window below takes nothing while the dialog is open.
  Poste({{"befehl", "103"}, {"aenderung", " f101"}, {"f101", "7,00"}});
  EXPECT_NE(Seite().find("Zuerst den Dialog"), std::string::npos);
  EXPECT_EQ(ansicht->GetItemText(101), "1,00");
  Poste({{"aenderung", " f1000"}, {"f1000", "04.2021"}, {"befehl", "1"}}, "modal");
  html = Seite();
  EXPECT_EQ(html.find("id=\"modal\""), std::string::npos);
  EXPECT_EQ(ansicht->dialogErgebnis, IDOK);
  EXPECT_EQ(ansicht->monat, "04.2021");
  EXPECT_EQ(ansicht->ereignisse, std::vector<std::string>{"Befehl 104/0"});
  // Cancelled through its close box.
  Poste({{"befehl", "104"}});
  Seite();
  Poste({{"schliessen", "1"}}, "modal");
  Seite();
  EXPECT_EQ(ansicht->dialogErgebnis, IDCANCEL);
}

// A dialog without a mask (the print dialog) shows OK: OK does what it does
// on the desktop, the dialog ends with IDOK.
// A dialog's sheet is worked in the browser: its pages as tabs, the active
// page's rows and buttons beside the dialog's own items, a field left with
// Tab told to the dialog.
TEST_F(Bedienplatz, ASheetInsideAModalDialogShowsItsPagesAsTabs) {
  const std::string vorher = InstKonfGetDataFolder();
  std::filesystem::create_directories(listen.Path() / "res");
  for (const char* seite : {"SEITE1", "SEITE2"})
    std::ofstream(listen.Path() / "res" / (std::string(seite) + ".RRC"))
        << "maske|" << seite << "|400,200\n" << (seite[5] == '1' ? "601" : "602") << "|button|0,0,100,24|0|Knopf "
        << seite << "||\n";
  InstKonfSetDataFolder(listen.Path().string() + "/");
  std::vector<std::string> ereignisse;
  haupt.beiAuftraegen = [&] {
    // What the command did before its dialog opened, said in the status line.
    haupt.status.push_back(PtString("Auftrag 3 erstellt."));
    Blattdialog dlg;
    vakit::Verwirf(dlg.DoModal(), "the dialog's events are read below");
    ereignisse = dlg.ereignisse;
  };
  Beginne();
  Seite();
  Poste({{"menue", "7004"}});
  std::string html = Seite();
  // The line stands in the dialog, which covers the window's status line.
  const size_t dialog = html.find("<form class=\"modal\"");
  ASSERT_NE(dialog, std::string::npos);
  EXPECT_GT(html.find("<p class=\"statuszeile\" role=\"status\">Auftrag 3 erstellt.</p>"), dialog) << html;
  for (const char* teil :
       {"role=\"tablist\"", "name=\"reiter\" value=\"0\" role=\"tab\" aria-selected=\"true\">SEITE1.RRC",
        "name=\"reiter\" value=\"1\" role=\"tab\" aria-selected=\"false\">SEITE2.RRC",
        "name=\"befehl\" value=\"601\">Knopf SEITE1", "name=\"f1000\""})
    EXPECT_NE(html.find(teil), std::string::npos) << teil;
  Poste({{"reiter", "1"}}, "modal");
  html = Seite();
  EXPECT_NE(html.find("name=\"befehl\" value=\"602\">Knopf SEITE2"), std::string::npos);
  // It stands while the dialog of its command is open.
  EXPECT_NE(html.find("<p class=\"statuszeile\" role=\"status\">Auftrag 3 erstellt.</p>"), std::string::npos);
  EXPECT_EQ(html.find("Knopf SEITE1"), std::string::npos);
  Poste({{"befehl", "602"}}, "modal");
  Seite();
  Poste({{"aenderung", " f1000"}, {"f1000", "2021"}}, "modal");
  Seite();
  Poste({{"befehl", "2"}}, "modal");
  Seite();
  InstKonfSetDataFolder(vorher);
  EXPECT_EQ(ereignisse, (std::vector<std::string>{"SEITE2.RRC 602", "Taste 1000 9"}));
}

TEST_F(Bedienplatz, TheOKOfADialogWithoutMaskEndsItWithOK) {
  Beginne();
  Seite();
  Poste({{"befehl", "108"}});
  const std::string html = Seite();
  EXPECT_NE(html.find("<h2>ZMV</h2>"), std::string::npos) << html;
  EXPECT_NE(html.find("<button name=\"befehl\" value=\"1\">OK</button>"), std::string::npos) << html;
  Poste({{"befehl", "1"}}, "modal");
  EXPECT_EQ(Seite().find("id=\"modal\""), std::string::npos);
  EXPECT_EQ(ansicht->dialogErgebnis, IDOK);
  EXPECT_TRUE(ansicht->gedruckt);
  // Closed: cancelled, nothing printed.
  Poste({{"befehl", "108"}});
  Seite();
  Poste({{"schliessen", "1"}}, "modal");
  Seite();
  EXPECT_EQ(ansicht->dialogErgebnis, IDCANCEL);
  EXPECT_FALSE(ansicht->gedruckt);
}

TEST_F(Bedienplatz, AMessageBoxIsAnsweredInTheBrowser) {
  Beginne();
  Seite();
  Poste({{"befehl", "107"}});
  const std::string html = Seite();
  EXPECT_NE(html.find("Speichern &lt;jetzt&gt;?"), std::string::npos);
  EXPECT_NE(html.find("name=\"antwort\" value=\"6\" class=\"vorgabe\" autofocus>Ja</button>"), std::string::npos);
  Poste({{"antwort", "5"}}, "modal");  // no button of this box
  EXPECT_NE(Seite().find("id=\"modal\""), std::string::npos);
  Poste({{"antwort", "7"}}, "modal");
  EXPECT_EQ(Seite().find("id=\"modal\""), std::string::npos);
  EXPECT_EQ(ansicht->boxAntwort, IDNO);
}

// A box's default button (the first unless its style names another) is
// drawn as the default and has the focus when the page comes, and the
// page's Enter presses it: its answer is the box's.
TEST_F(Bedienplatz, AMessageBoxsDefaultButtonIsMarkedAndAnswersEnter) {
  struct Fall {
    UINT art;
    const char* vorgabe;
    int antwort;
  };
  const Fall faelle[] = {
      {MB_YESNO, "Ja", IDYES},
      {MB_YESNO | MB_DEFBUTTON2, "Nein", IDNO},
      {MB_YESNOCANCEL | MB_DEFBUTTON3 | MB_ICONQUESTION, "Abbrechen", IDCANCEL},
      {MB_OKCANCEL | MB_DEFBUTTON2, "Abbrechen", IDCANCEL},
      {MB_OK | MB_DEFBUTTON2, "OK", IDOK},  // no second button: the first
  };
  Beginne();
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.vorgabe);
    Seite();
    ansicht->boxArt = f.art;
    Poste({{"befehl", "107"}});
    const std::string html = Seite();
    const std::string::size_type marke = html.find("class=\"vorgabe\"");
    EXPECT_EQ(html.find("class=\"vorgabe\"", marke + 1), std::string::npos);  // one default
    EXPECT_NE(html.find("value=\"" + std::to_string(f.antwort) + "\" class=\"vorgabe\" autofocus>" + f.vorgabe +
                        "</button>"),
              std::string::npos)
        << html;
    // Enter presses the marked button of the box.
    EXPECT_NE(html.find("document.querySelector('#modal button.vorgabe')"), std::string::npos);
    Poste({{"antwort", std::to_string(f.antwort)}}, "modal");
    EXPECT_EQ(Seite().find("id=\"modal\""), std::string::npos);
    EXPECT_EQ(ansicht->boxAntwort, f.antwort);
  }
}

TEST_F(Bedienplatz, WithoutTheTokenNothingChangesAndASecondBrowserIsTurnedAway) {
  host::Antwort a = platz.Bearbeite({true, {{"befehl", "103"}, {"ziel", "haupt"}, {"stand", "1"}}, ""});
  EXPECT_EQ(a.status, 403);
  a = platz.Bearbeite({true, {{"t", "falsch"}, {"befehl", "103"}, {"ziel", "haupt"}, {"stand", "1"}}, ""});
  EXPECT_EQ(a.status, 403);
  Beginne();
  Seite();
  a = platz.Bearbeite({true, {{"t", platz.Token()}, {"befehl", "103"}, {"ziel", "haupt"}, {"stand", stand}}, "andere"});
  EXPECT_EQ(a.status, 409);
  EXPECT_NE(a.html.find("anderen Browser"), std::string::npos);
  Seite();
  platz.Beende();
  modul.join();
  EXPECT_TRUE(ansicht->ereignisse.empty());
  EXPECT_TRUE(haupt.beendet);
}

TEST_F(Bedienplatz, ThePrintsAreLinkedNewestFirstAndReadOnlyByTheSessionsBrowser) {
  namespace fs = std::filesystem;
  testsupport::WriteFile(listen.Path() / "0001.txt", "ZMV Alt\n--- Seite 1 ---\n");
  fs::last_write_time(listen.Path() / "0001.txt", fs::file_time_type::clock::now() - std::chrono::hours(1));
  testsupport::WriteFile(listen.Path() / "0002.txt", "ZMV Krankengeld <Schmidt>\n--- Seite 1 ---\nAnna\n");
  testsupport::WriteFile(listen.Path() / "notiz.txt", "keine Liste\n");
  fs::create_symlink("/etc/hostname", listen.Path() / "0003.txt");
  Beginne();
  std::string html = Seite();
  // Each print as text and as PDF.
  const size_t neu = html.find("ZMV Krankengeld &lt;Schmidt&gt; (Liste 0002): <a href=\"/liste/0002.txt?t=" +
                               platz.Token() + "\" target=\"_blank\" rel=\"noopener\">Text</a> <a href=\"/liste/0002.pdf?t=" +
                               platz.Token() + "\" target=\"_blank\" rel=\"noopener\">PDF</a>");
  EXPECT_NE(neu, std::string::npos) << html;
  EXPECT_GT(html.find("/liste/0001.txt"), neu);
  EXPECT_EQ(html.find("0003.txt"), std::string::npos);
  EXPECT_EQ(html.find("notiz"), std::string::npos);
  // Read as text and PDF by the session's browser; nothing else is served.
  host::Antwort a = platz.Liste({false, {{"t", platz.Token()}}, sitzung}, "0002.txt");
  EXPECT_EQ(a.status, 200);
  EXPECT_EQ(a.art, "text/plain; charset=utf-8");
  EXPECT_EQ(a.html, "ZMV Krankengeld <Schmidt>\n--- Seite 1 ---\nAnna\n");
  testsupport::WriteFile(listen.Path() / "0002.pdf", "%PDF-1.5\n");
  a = platz.Liste({false, {{"t", platz.Token()}}, sitzung}, "0002.pdf");
  EXPECT_EQ(a.status, 200);
  EXPECT_EQ(a.art, "application/pdf");
  EXPECT_EQ(a.html, "%PDF-1.5\n");
  EXPECT_EQ(platz.Liste({false, {}, sitzung}, "0002.pdf").status, 403);
  EXPECT_EQ(platz.Liste({false, {}, sitzung}, "0002.txt").status, 403);
  EXPECT_EQ(platz.Liste({false, {{"t", platz.Token()}}, "andere"}, "0002.txt").status, 403);
  for (const char* datei : {"0003.txt", "0009.txt", "0001.pdf", "notiz.txt", "../0002.txt", "0002.html"})
    EXPECT_EQ(platz.Liste({false, {{"t", platz.Token()}}, sitzung}, datei).status, 404) << datei;
  // A print filed meanwhile is the newest on the next page.
  testsupport::WriteFile(listen.Path() / "0004.txt", "ZMV Neu\n");
  html = Seite();
  EXPECT_LT(html.find("/liste/0004.txt"), html.find("/liste/0002.txt")) << html;
}

// "Beenden" asks the host's question; cancelled, the work goes on. Ended,
// the browser gets the closing page, and the station waits (bounded) for it
// to be fetched before the server stops.
TEST_F(Bedienplatz, BeendenAsksAndTheEndingPostGetsTheClosingPage) {
  Beginne();
  Seite();
  EXPECT_EQ(Sende({{"beenden", "1"}}).status, 303);
  EXPECT_NE(Seite().find("Änderungen speichern?"), std::string::npos);
  EXPECT_EQ(Sende({{"antwort", "2"}}, "modal").status, 303);
  EXPECT_FALSE(haupt.beendet);
  EXPECT_NE(Seite().find("name=\"beenden\""), std::string::npos);
  // A command the person started is followed by the host's part.
  EXPECT_EQ(haupt.nachBefehl, 1);
  Poste({{"beenden", "1"}});
  Seite();
  Poste({{"antwort", "6"}}, "modal");
  modul.join();
  EXPECT_TRUE(haupt.beendet);
  const host::Antwort a = Hole();
  EXPECT_EQ(a.status, 200);
  EXPECT_NE(a.html.find("Die Arbeit mit dem Modul ist beendet."), std::string::npos) << a.html;
  // The closing page was fetched: no wait.
  EXPECT_TRUE(platz.WarteAufAbschied(std::chrono::milliseconds(0)));
}

TEST_F(Bedienplatz, ServesOnTheLoopbackAddressWithTheToken) {
  host::Bedienserver server(platz);
  std::string fehler;
  ASSERT_TRUE(server.Starte(0, fehler)) << fehler;
  EXPECT_EQ(server.Adresse(), "http://127.0.0.1:" + std::to_string(server.Port()) + "/?t=" + platz.Token());
  httplib::Client client("127.0.0.1", server.Port());
  auto ohne = client.Post("/", "befehl=103&ziel=haupt&stand=1", "application/x-www-form-urlencoded");
  ASSERT_TRUE(ohne);
  EXPECT_EQ(ohne->status, 403);
  auto seite = client.Get(("/?t=" + platz.Token()).c_str());
  ASSERT_TRUE(seite);
  EXPECT_EQ(seite->status, 200);
  const std::string cookie = seite->get_header_value("Set-Cookie");
  EXPECT_NE(cookie.find("HttpOnly"), std::string::npos);
  std::smatch m;
  ASSERT_TRUE(std::regex_search(seite->body, m, std::regex("name=\"stand\" value=\"(\\d+)\"")));
  httplib::Headers kopf = {{"Cookie", cookie.substr(0, cookie.find(';'))}};
  auto post = client.Post("/", kopf, "t=" + platz.Token() + "&ziel=haupt&stand=" + m[1].str() + "&befehl=103",
                          "application/x-www-form-urlencoded");
  ASSERT_TRUE(post);
  EXPECT_EQ(post->status, 303);
  EXPECT_EQ(post->get_header_value("Location"), "/?t=" + platz.Token());
  EXPECT_EQ(ansicht->ereignisse, std::vector<std::string>{"Befehl 103/0"});
  // A long text typed into a field goes through whole (10,000 umlauts are
  // 60,000 characters of a form).
  seite = client.Get(("/?t=" + platz.Token()).c_str(), kopf);
  ASSERT_TRUE(seite);
  ASSERT_TRUE(std::regex_search(seite->body, m, std::regex("name=\"stand\" value=\"(\\d+)\"")));
  const std::string lang = [] {
    std::string t;
    for (int i = 0; i < 10000; ++i) t += "ä";
    return t;
  }();
  auto langePost = client.Post("/", kopf,
                               "t=" + platz.Token() + "&ziel=haupt&stand=" + m[1].str() + "&aenderung=+f101&f101=" +
                                   httplib::detail::encode_query_param(lang),
                               "application/x-www-form-urlencoded");
  ASSERT_TRUE(langePost);
  EXPECT_EQ(langePost->status, 303);
  EXPECT_EQ(ansicht->GetItemText(101).Utf8(), lang);
  // A print, read through the server with the session's cookie.
  testsupport::WriteFile(listen.Path() / "0001.txt", "ZMV Druck\n");
  auto liste = client.Get(("/liste/0001.txt?t=" + platz.Token()).c_str(), kopf);
  ASSERT_TRUE(liste);
  EXPECT_EQ(liste->status, 200);
  EXPECT_EQ(liste->body, "ZMV Druck\n");
  EXPECT_EQ(liste->get_header_value("Content-Type"), "text/plain; charset=utf-8");
  EXPECT_EQ(liste->get_header_value("X-Content-Type-Options"), "nosniff");
  platz.Beende();
  modul.join();
  server.Stoppe();
}

// A client of the tests that speaks plain bytes to the station.
class Rohclient {
 public:
  explicit Rohclient(int port) : m_fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    m_verbunden = m_fd >= 0 && ::connect(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  }
  ~Rohclient() {
    if (m_fd >= 0) ::close(m_fd);
  }
  Rohclient(const Rohclient&) = delete;
  Rohclient& operator=(const Rohclient&) = delete;
  bool Verbunden() const { return m_verbunden; }
  int Fd() const { return m_fd; }
  void Sende(const std::string& text) {
    vakit::Verwirf(::send(m_fd, text.data(), text.size(), MSG_NOSIGNAL), "a server that closed is what the test reads next");
  }
  // What the station answered until it closed the connection or the time
  // ran out; geschlossen tells which.
  std::string Lies(std::chrono::milliseconds zeit, bool& geschlossen) {
    std::string text;
    const auto ende = std::chrono::steady_clock::now() + zeit;
    geschlossen = false;
    while (!geschlossen) {
      const auto rest =
          std::chrono::duration_cast<std::chrono::milliseconds>(ende - std::chrono::steady_clock::now()).count();
      pollfd p{m_fd, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(std::max<long long>(rest, 0))) <= 0) break;
      char block[4096];
      const ssize_t n = ::recv(m_fd, block, sizeof block, 0);
      if (n <= 0) geschlossen = true;
      if (n > 0) text.append(block, static_cast<size_t>(n));
    }
    return text;
  }
  bool Geschlossen(std::chrono::milliseconds zeit) {
    bool zu = false;
    vakit::Verwirf(Lies(zeit, zu), "only whether the connection closed is asked");
    return zu;
  }

 private:
  int m_fd;
  bool m_verbunden = false;
};

// How many of the clients the station has closed, once at least `mindestens`
// are: each end is counted as it comes, and the deadline only guards
// against a hang.
int WarteAufSchliessen(const std::vector<std::unique_ptr<Rohclient>>& clients, int mindestens,
                       std::chrono::milliseconds frist) {
  std::vector<bool> zu(clients.size(), false);
  int n = 0;
  const auto ende = std::chrono::steady_clock::now() + frist;
  while (n < mindestens) {
    std::vector<pollfd> offen;
    std::vector<size_t> welche;
    for (size_t i = 0; i < clients.size(); ++i) {
      if (zu[i]) continue;
      offen.push_back({clients[i]->Fd(), POLLIN, 0});
      welche.push_back(i);
    }
    const auto rest =
        std::chrono::duration_cast<std::chrono::milliseconds>(ende - std::chrono::steady_clock::now()).count();
    if (offen.empty() || rest <= 0) break;
    const int bereit = ::poll(offen.data(), offen.size(), static_cast<int>(rest));
    if (bereit < 0 && errno == EINTR) continue;
    if (bereit <= 0) break;
    for (size_t k = 0; k < offen.size(); ++k) {
      if (offen[k].revents == 0) continue;
      // What the station says before it closes is read and left.
      char block[4096];
      if (::recv(offen[k].fd, block, sizeof block, 0) <= 0) {
        zu[welche[k]] = true;
        ++n;
      }
    }
  }
  return n;
}

// Clients that send slowly, not at all, or only without the token hold the
// station's reception no longer than its bounds; the person's click is
// answered at once all the same.
TEST_F(Bedienplatz, SlowIdleAndTokenlessClientsDoNotKeepThePersonWaiting) {
  using namespace std::chrono_literals;
  Beginne();
  struct Fall {
    const char* name;
    int anzahl;
    std::string anfang;                   // what each sends at once
    bool tropfen;                         // then a header line every 100 ms
    std::chrono::milliseconds anfragezeit;
  };
  const Fall faelle[] = {
      {"20 clients sending a header line at a time", 20, "GET / HTTP/1.1\r\n", true, 400ms},
      {"300 idle clients", 300, "", false, 60s},
      {"300 requests without the token", 300, "GET /?t=falsch HTTP/1.1\r\nHost: x\r\n\r\n", false, 60s},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    host::Empfangsgrenzen grenzen;
    grenzen.anfragezeit = f.anfragezeit;
    grenzen.verbindungen = 32;
    host::Bedienserver server(platz, grenzen);
    std::string fehler;
    ASSERT_TRUE(server.Starte(0, fehler)) << fehler;
    std::vector<std::unique_ptr<Rohclient>> fremde;
    for (int i = 0; i < f.anzahl; ++i) {
      fremde.push_back(std::make_unique<Rohclient>(server.Port()));
      ASSERT_TRUE(fremde.back()->Verbunden());
      fremde.back()->Sende(f.anfang);
    }
    std::mutex mutex;
    std::condition_variable cv;
    bool aufhoeren = false;
    std::thread tropfen([&] {
      std::unique_lock l(mutex);
      while (f.tropfen && !cv.wait_for(l, 100ms, [&] { return aufhoeren; }))
        for (auto& c : fremde) c->Sende("X-Langsam: 1\r\n");
    });

    // The person's page comes beside them: the client's own read bound
    // (seconds) is far below the idle ones' bound (a minute), and when the
    // page is there the station still holds idle clients it has not cut
    // off, so it did not wait for them.
    httplib::Client person("127.0.0.1", server.Port());
    auto seite = person.Get(("/?t=" + platz.Token()).c_str(), {{"Cookie", "zmvsitzung=" + sitzung}});
    ASSERT_TRUE(seite);
    EXPECT_EQ(seite->status, 200);
    if (f.anfang.empty()) {
      int offen = 0;
      for (auto& c : fremde) offen += c->Geschlossen(0ms) ? 0 : 1;
      EXPECT_GT(offen, 0);
    }

    // The slow ones are cut off at the bound though they go on sending; of
    // the idle ones the station holds no more than its bound.
    const int erwartet = f.tropfen          ? f.anzahl
                         : f.anfang.empty() ? f.anzahl - static_cast<int>(grenzen.verbindungen)
                                            : 0;
    const int zu = WarteAufSchliessen(fremde, erwartet, 60s);
    {
      std::lock_guard l(mutex);
      aufhoeren = true;
    }
    cv.notify_all();
    tropfen.join();
    EXPECT_GE(zu, erwartet);
    server.Stoppe();
  }
}

TEST_F(Bedienplatz, TheReceptionRefusesWhatItWillNotReceive) {
  using namespace std::chrono_literals;
  host::Bedienserver server(platz);
  std::string fehler;
  ASSERT_TRUE(server.Starte(0, fehler)) << fehler;
  struct Fall {
    const char* name;
    std::string anfrage;
    std::string antwort;
  };
  const Fall faelle[] = {
      {"body beyond the bound", "POST / HTTP/1.1\r\nContent-Length: 99000000\r\n\r\nt=", "HTTP/1.1 413 "},
      {"body in chunks", "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", "HTTP/1.1 411 "},
      {"two lengths", "POST / HTTP/1.1\r\nContent-Length: 2\r\nContent-Length: 3\r\n\r\nt=", "HTTP/1.1 400 "},
      {"head beyond the bound", "GET / HTTP/1.1\r\nX: " + std::string(20000, 'x') + "\r\n\r\n", "HTTP/1.1 431 "},
      {"no token", "GET /?t=falsch HTTP/1.1\r\nConnection: close\r\n\r\n", "HTTP/1.1 403 "},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Rohclient c(server.Port());
    ASSERT_TRUE(c.Verbunden());
    c.Sende(f.anfrage);
    bool geschlossen = false;
    const std::string antwort = c.Lies(5000ms, geschlossen);
    EXPECT_EQ(antwort.substr(0, f.antwort.size()), f.antwort) << antwort.substr(0, 200);
    EXPECT_TRUE(geschlossen);
  }
  server.Stoppe();
}

// The line a command set into the status line is shown after its post,
// escaped, until the next post.
TEST_F(Bedienplatz, ShowsWhatTheLastPostSetIntoTheStatusLine) {
  Beginne();
  EXPECT_EQ(Seite().find("class=\"statuszeile\""), std::string::npos);
  Poste({{"menue", "7001"}});
  const std::string zeile = "<p class=\"statuszeile\" role=\"status\">Formular &lt;neu&gt; angelegt.</p>";
  EXPECT_NE(Seite().find(zeile), std::string::npos);
  EXPECT_NE(Seite().find(zeile), std::string::npos);  // a reload shows it again
  Poste({{"schritt", "2010"}});
  EXPECT_EQ(Seite().find("class=\"statuszeile\""), std::string::npos);
}

}  // namespace

namespace {

// A typed text as an item takes it: without control characters (tabs and
// line ends kept where the item holds lines), refused whole where a
// character has no Windows-1252 form or the bytes are no UTF-8, and the
// note says which.
TEST(Getippt, ControlCharactersGoAndACharacterWithoutAFormIsNamed) {
  const std::string keineForm = " gibt es im Zeichensatz der Formulare (Windows-1252) nicht; die Eingabe wurde nicht "
                                "übernommen.";
  struct Fall {
    const char* name;
    std::string getippt;
    bool mehrzeilig, geheim;
    std::optional<std::string> wert;  // the Windows-1252 bytes
    std::string notiz;
  };
  const Fall faelle[] = {
      {"as typed", "Müller & Söhne €", false, false, "M\xFCller & S\xF6hne \x80", ""},
      {"C0 and DEL on one line", std::string("A\0B\x01" "C\x1B[31mD\x7F\tE\r\nF", 17), false, false, "ABC[31mDEF",
       "7 Steuerzeichen wurden entfernt."},
      {"one", "a\x1B" "b", false, false, "ab", "Ein Steuerzeichen wurde entfernt."},
      {"lines keep their tabs and ends", "Zeile 1\r\nZeile 2\rZeile\t3\n\x1B", true, false, "Zeile 1\nZeile 2\nZeile\t3\n",
       "Ein Steuerzeichen wurde entfernt."},
      {"a character without a form", "Start 🚀 ok", false, false, std::nullopt, "Das Zeichen „🚀“ (U+1F680)" + keineForm},
      {"several, each once; one that shows as nothing by its number", "🚀✓🚀\u202E\u0081αβ", false, false, std::nullopt,
       "Die Zeichen „🚀“ (U+1F680), „✓“ (U+2713), U+202E und 3 weitere" + keineForm},
      {"control characters go before the characters are looked at", "\x1A\x1B", false, false, "",
       "2 Steuerzeichen wurden entfernt."},
      {"a secret's character is not shown", "geh🚀im", false, true, std::nullopt,
       "Die Eingabe enthält ein Zeichen, das es im Zeichensatz der Formulare (Windows-1252) nicht gibt (es wird nicht "
       "gezeigt, da die Eingabe geheim ist); sie wurde nicht übernommen."},
      {"no UTF-8", "ab\xFF" "c", false, false, std::nullopt,
       "Die Eingabe ist kein gültiger UTF-8-Text (Byte 0xFF an Stelle 3) und wurde nicht übernommen."},
      {"an overlong form", "\xC0\xAF", false, false, std::nullopt,
       "Die Eingabe ist kein gültiger UTF-8-Text (Byte 0xC0 an Stelle 1) und wurde nicht übernommen."},
      {"a surrogate", "ä\xED\xA0\x80", false, false, std::nullopt,
       "Die Eingabe ist kein gültiger UTF-8-Text (Byte 0xED an Stelle 2) und wurde nicht übernommen."},
      {"a sequence cut short", "ab\xE2\x82", false, false, std::nullopt,
       "Die Eingabe ist kein gültiger UTF-8-Text (Byte 0xE2 an Stelle 3) und wurde nicht übernommen."},
      {"a secret's bytes are not shown", "ge\xFFheim", false, true, std::nullopt,
       "Die Eingabe ist kein gültiger UTF-8-Text und wurde nicht übernommen."},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const host::Getippt g = host::NimmGetippt(f.getippt, f.mehrzeilig, f.geheim);
    EXPECT_EQ(g.wert ? std::optional<std::string>(g.wert->Bytes()) : std::nullopt, f.wert);
    EXPECT_EQ(g.notiz, f.notiz);
  }
}

// What taking a post's changes said stays, one line per item led by its
// label, and shows with the line of the post's command: a text the form
// cut to its length, another that lost its control characters, one refused
// for a character without a form, all in the post that saves.
TEST_F(Bedienplatz, EveryChangesLineIsSaidWithItsLabelBesideTheCommandsLine) {
  // The form cuts a name and a town to five characters when they are left,
  // and says so.
  ansicht->beimVerlassen = [this](UINT id) {
    const PtString text = ansicht->GetItemText(id);
    if ((id != 302 && id != 304) || text.Len() <= 5) return;
    vakit::Verwirf(ansicht->SetItemText(id, text.Left(5)), "the view's own item, which takes any text");
    haupt.status.push_back(PtString("Das Feld nimmt höchstens 5 Zeichen auf; die übrigen " +
                                    std::to_string(text.Len() - 5) + " Zeichen wurden abgeschnitten."));
  };
  Beginne();
  Seite();
  Poste({{"aenderung", " f302 f304 f306 f101"},
               {"f302", "Schulz-Meyer, Lena"},
               {"f304", "Ha\x1B[2Jm\x07"},
               {"f306", "Zeile 1\r\n\tZeile 2"},
               {"f101", "5,00 🚀"},
               {"menue", "7003"}});
  EXPECT_EQ(haupt.befehle, std::vector<UINT>{7003});
  EXPECT_EQ(ansicht->GetItemText(302), "Schul");
  EXPECT_EQ(ansicht->GetItemText(304), "Ha[2J");
  EXPECT_EQ(ansicht->GetItemText(306).Bytes(), "Zeile 1\n\tZeile 2");
  EXPECT_EQ(ansicht->GetItemText(101), "1,00");
  const std::string zeilen =
      "<p class=\"statuszeile\" role=\"status\">„Ansprechpartner“: Das Feld nimmt höchstens 5 Zeichen auf; die übrigen "
      "13 Zeichen wurden abgeschnitten.<br>„Ort“: 2 Steuerzeichen wurden entfernt. Das Feld nimmt höchstens 5 Zeichen "
      "auf; die übrigen 1 Zeichen wurden abgeschnitten.<br>Das Zeichen „🚀“ (U+1F680) gibt es im Zeichensatz der "
      "Formulare (Windows-1252) nicht; die Eingabe wurde nicht übernommen.<br>Formular gespeichert.</p>";
  std::string html = Seite();
  EXPECT_NE(html.find(zeilen), std::string::npos) << html.substr(html.find("statuszeile"), 900);
  // A change alone keeps its line; the next post without one shows none.
  Poste({{"aenderung", " f302"}, {"f302", "Becker, Tim"}});
  html = Seite();
  EXPECT_NE(html.find("<p class=\"statuszeile\" role=\"status\">„Ansprechpartner“: Das Feld nimmt höchstens 5 Zeichen "
                      "auf; die übrigen 6 Zeichen wurden abgeschnitten.</p>"),
            std::string::npos);
  Poste({{"schritt", "2010"}});
  EXPECT_EQ(Seite().find("class=\"statuszeile\""), std::string::npos);
  // The browser may send the text when the item is left and then the
  // click from the same page: the click's post takes no change, and the
  // first post's line stays with its command's.
  Poste({{"aenderung", " f302"}, {"f302", "Fischer, Paul"}});
  Poste({{"aenderung", " f302"}, {"f302", "Fischer, Paul"}, {"menue", "7003"}});
  EXPECT_EQ(haupt.befehle, (std::vector<UINT>{7003, 7003}));
  EXPECT_NE(Seite().find("<p class=\"statuszeile\" role=\"status\">„Ansprechpartner“: Das Feld nimmt höchstens 5 "
                         "Zeichen auf; die übrigen 8 Zeichen wurden abgeschnitten.<br>Formular gespeichert.</p>"),
            std::string::npos);
}

// A change made in a dialog, whose command then closes it, is said on the
// window's page after the command of the window that opened the dialog.
TEST_F(Bedienplatz, ADialogsTypedTextIsTakenAsTheWindowsIs) {
  Beginne();
  Seite();
  Poste({{"befehl", "104"}});
  Seite();
  Poste({{"aenderung", " f1000"}, {"f1000", "04.\x1B" "2021"}, {"befehl", "1"}}, "modal");
  EXPECT_EQ(ansicht->dialogErgebnis, IDOK);
  EXPECT_EQ(ansicht->monat, "04.2021");
  EXPECT_NE(Seite().find("<p class=\"statuszeile\" role=\"status\">Ein Steuerzeichen wurde entfernt.</p>"),
            std::string::npos);
}

// The work items of one group stand together in a box under its name, in
// the order of the group's first item; those of no group stand alone.
TEST_F(Bedienplatz, TheWorkItemsOfAGroupStandTogether) {
  Beginne();
  const std::string html = Seite();
  EXPECT_NE(html.find("<div class=\"schritte\">Arbeitsschritte und Formulare: <button name=\"schritt\" "
                      "value=\"2010\">Bereitstellen</button> <fieldset class=\"gruppe\"><legend>Erhebung "
                      "&lt;Quartal&gt;</legend> <button name=\"schritt\" value=\"2004\">Erhebung</button> <button "
                      "name=\"schritt\" value=\"2005\">Bereitgestellte</button></fieldset> <fieldset "
                      "class=\"gruppe\"><legend>EEL</legend> <button name=\"schritt\" value=\"2011\">Bereitgestellte "
                      "EEL</button></fieldset></div>"),
            std::string::npos)
      << html.substr(html.find("class=\"schritte\""), 700);
}

// A body that is not a page's form (a multipart form, plain text) is not
// taken (415): nothing of it changes the session, whose page goes on
// working.
TEST_F(Bedienplatz, ABodyThatIsNoFormIsRefusedAndThePageGoesOn) {
  host::Bedienserver server(platz);
  std::string fehler;
  ASSERT_TRUE(server.Starte(0, fehler)) << fehler;
  httplib::Client client("127.0.0.1", server.Port());
  auto seite = client.Get(("/?t=" + platz.Token()).c_str());
  ASSERT_TRUE(seite);
  const std::string cookie = seite->get_header_value("Set-Cookie");
  const httplib::Headers kopf = {{"Cookie", cookie.substr(0, cookie.find(';'))}};
  std::smatch m;
  ASSERT_TRUE(std::regex_search(seite->body, m, std::regex("name=\"stand\" value=\"(\\d+)\"")));
  const std::string stand = m[1].str();
  const httplib::MultipartFormDataItems teile = {
      {"t", platz.Token(), "", ""}, {"ziel", "haupt", "", ""}, {"stand", stand, "", ""}, {"befehl", "103", "", ""}};
  auto mehrteilig = client.Post(("/?t=" + platz.Token()).c_str(), kopf, teile);
  ASSERT_TRUE(mehrteilig);
  EXPECT_EQ(mehrteilig->status, 415);
  EXPECT_NE(mehrteilig->body.find("nicht übernommen"), std::string::npos) << mehrteilig->body;
  auto text = client.Post(("/?t=" + platz.Token()).c_str(), kopf,
                          "t=" + platz.Token() + "&ziel=haupt&stand=" + stand + "&befehl=103", "text/plain");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->status, 415);
  // The page as it was; its post is taken.
  seite = client.Get(("/?t=" + platz.Token()).c_str(), kopf);
  ASSERT_TRUE(seite);
  EXPECT_EQ(seite->status, 200);
  EXPECT_NE(seite->body.find("name=\"stand\" value=\"" + stand + "\""), std::string::npos);
  EXPECT_TRUE(ansicht->ereignisse.empty());
  auto post = client.Post("/", kopf, "t=" + platz.Token() + "&ziel=haupt&stand=" + stand + "&befehl=103",
                          "Application/X-WWW-Form-Urlencoded; charset=UTF-8");
  ASSERT_TRUE(post);
  EXPECT_EQ(post->status, 303);
  EXPECT_EQ(ansicht->ereignisse, std::vector<std::string>{"Befehl 103/0"});
  platz.Beende();
  modul.join();
  server.Stoppe();
}

}  // namespace
