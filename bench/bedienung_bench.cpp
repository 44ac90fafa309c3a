// Stage (u), the browser front: the operator station over the module on a
// client with n stored forms, driven as the browser drives it (a post, then
// the page); each action's time is what the server's thread waits for, the
// network left out. The floor draws the mask of the same page from a copy in
// memory: its items' texts and states and its tables' cells, read untimed; a
// page changed or shown again has its mask made anew from its layout and
// filled from those values. The stock manager's page 2 and its last page are
// read by the key of the form before the page (the last one by the reversed
// order).
// An action's cost must follow the page, not the stock.
#include "bedienung_bench.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <unordered_map>

#include "bestand_bench.h"
#include "boden.h"
#include "formularfenster_bench.h"
#include "datenkern/datenkern.h"
#include "hostdienst/bedienplatz.h"
#include "prjzmvip/tzmvproject.h"
#include "protokern/protokern.h"
#include "pruefe.h"
#include "rahmen32/htmlseite.h"
#include "src/zmvapp.h"
#include "basis/zmvbefehle.h"
#include "support/uzmvumgebung.h"
#include "xtp/xtp.h"
#include "vakit/ergebnis.h"

namespace {

using bench::Zeit;

constexpr UINT kBestandsliste = 10217;  // the stock manager's grid
constexpr UINT kBetrag = 1351;          // an amount on page 2 of the sick-pay certificate

const bench::Pruefer PruefeBedienung("Bedienung");

// The host's main window as far as the actions need it: the module's menu
// and command bar with their states, its windows, commands routed through
// the active window.
class Haupt : public host::Hauptfenster {
 public:
  explicit Haupt(testsupport::UzmvUmgebung& u) : m_u(u) {}
  PtString Titel() override { return PtString("Bescheinigungen und Formulare"); }
  std::vector<host::Befehlsknopf> Befehle(CFrameWnd* aktiv) override {
    Aktiviere(aktiv);
    std::vector<host::Befehlsknopf> out;
    TMenuTree baum;
    m_u.App()->GetMenu(baum);
    auto neu = [&](UINT id) {
      for (const host::Befehlsknopf& b : out)
        if (b.id == id) return false;
      return true;
    };
    if (baum.m_pRoot)
      for (const auto& item : baum.m_pRoot->m_children)
        if (neu(item->m_nID))
          out.push_back({item->m_nID, item->m_sKurz, BefehlAktiv(*m_u.App(), &m_u.Satz(), &m_u.Hauptfenster(), item->m_nID),
                         item->m_bGruppe});
    for (const CXTPToolBar& bar : m_u.Hauptfenster().GetCommandBars().ToolBars())
      for (const CXTPControl& c : bar.Controls())
        if (!c.fenster && neu(c.id))
          out.push_back({c.id, c.caption, BefehlAktiv(*m_u.App(), &m_u.Satz(), &m_u.Hauptfenster(), c.id), c.gruppe});
    return out;
  }
  // As the host asks it of a post: the state of the command pressed alone.
  bool BefehlMoeglich(UINT id, CFrameWnd* aktiv) override {
    Aktiviere(aktiv);
    bool angeboten = false;
    TMenuTree baum;
    m_u.App()->GetMenu(baum);
    if (baum.m_pRoot)
      for (const auto& item : baum.m_pRoot->m_children) angeboten = angeboten || item->m_nID == id;
    for (const CXTPToolBar& bar : m_u.Hauptfenster().GetCommandBars().ToolBars())
      for (const CXTPControl& c : bar.Controls()) angeboten = angeboten || (!c.fenster && c.id == id);
    return angeboten && BefehlAktiv(*m_u.App(), &m_u.Satz(), &m_u.Hauptfenster(), id);
  }
  std::vector<host::Arbeitsschritt> Arbeitsschritte() override { return {}; }
  std::vector<CFrameWnd*> Fenster() override {
    const auto& liste = m_u.App()->GetFensterListe();
    return std::vector<CFrameWnd*>(liste.begin(), liste.end());
  }
  void Befehl(UINT id, CFrameWnd* aktiv) override {
    Aktiviere(aktiv);
    CView* ansicht = aktiv ? aktiv->GetActiveView() : nullptr;
    CCmdUI ui(id);
    if (ansicht && ansicht->AktualisiereBefehl(ui))
      ansicht->SendMessage(WM_COMMAND, id);
    else
      vakit::Verwirf(m_u.App()->OnCommand(&m_u.Satz(), &m_u.Hauptfenster(), id),
                     "a command the module does not take leaves the page as it was, which the stage checks");
  }
  void Starte(int) override {}
  bool Beenden() override {
    const std::vector<CFrameWnd*> fenster = Fenster();
    for (auto it = fenster.rbegin(); it != fenster.rend(); ++it) (*it)->SendMessage(WM_CLOSE);
    return m_u.App()->GetFensterListe().empty();
  }

 private:
  void Aktiviere(CFrameWnd* aktiv) {
    if (auto* kind = dynamic_cast<CMDIChildWnd*>(aktiv)) m_u.Hauptfenster().MDIActivate(kind);
  }
  testsupport::UzmvUmgebung& m_u;
};

// A table item of the copy: the cells as they were read.
class Speichertabelle : public CNItemBase {
 public:
  Speichertabelle(CNTabelle t, bool mehrfach) : m_t(std::move(t)), m_bMehrfach(mehrfach) {}
  bool GetTabelle(CNTabelle& t) const override {
    t = m_t;
    return true;
  }
  bool IsMehrfachwahl() const override { return m_bMehrfach; }

 private:
  CNTabelle m_t;
  bool m_bMehrfach;
};

// The mask of a page copied into memory: every shown item with its place,
// text and state; tables with their cells.
class Speichermaske : public CNFormBase {
 public:
  explicit Speichermaske(const CNFormBase& vorlage)
      : m_legende(vorlage.GetFarblegende()), m_bNurLesen(vorlage.IsNurLesen()) {
    m_nBreite = vorlage.GetFormWidth();
    m_nHoehe = vorlage.GetFormHeight();
    for (const auto& item : vorlage.Items()) {
      if (!item->IsWindowVisible()) continue;
      CNTabelle t;
      std::unique_ptr<CNItemBase> kopie;
      if (item->GetTabelle(t))
        kopie = std::make_unique<Speichertabelle>(std::move(t), item->IsMehrfachwahl());
      else
        kopie = std::make_unique<CNItemBase>();
      LayoutEintrag e;
      e.id = item->GetDlgCtrlID();
      e.art = item->m_art;
      e.rect = item->GetWindowRect();
      e.text = item->GetWindowText();
      PruefeBedienung(kopie->CreateItem(&m_wnd, e), "copy of an item");
      kopie->UebernehmeEinstellungen(*item);
      kopie->EnableWindow(item->IsWindowEnabled());
      m_items.push_back(std::move(kopie));
    }
  }
  std::vector<Farblegende> GetFarblegende() const override { return m_legende; }
  bool IsNurLesen() const override { return m_bNurLesen; }

 private:
  CWnd m_wnd;
  std::vector<Farblegende> m_legende;
  bool m_bNurLesen;
};

// A page's mask made anew, as a window shows a page: its items from the
// page's layout as the application keeps it, then each filled from the
// page's values in memory (FuelleSeite), the tables' cells from their items.
class NeueMaske : public CWnd, public CNFormBase {
 public:
  NeueMaske(const PtString& layout, const std::vector<Farblegende>& legende, bool nurLesen)
      : m_legende(legende), m_bNurLesen(nurLesen) {
    PruefeBedienung(LoadLayout(layout, this), "the page's layout: " + GetLayoutFehler());
  }
  std::vector<Farblegende> GetFarblegende() const override { return m_legende; }
  bool IsNurLesen() const override { return m_bNurLesen; }

 private:
  const std::vector<Farblegende>& m_legende;
  bool m_bNurLesen;
};

// The values of a shown page as its window holds them, read untimed: each
// item's text, state and settings by id, the page's layout, layer and
// legend.
class Seitenwerte {
 public:
  explicit Seitenwerte(const CNFormBase& maske)
      : m_layout(maske.GetLayoutName()), m_legende(maske.GetFarblegende()), m_bNurLesen(maske.IsNurLesen()),
        m_nEbene(maske.GetItemLayer()) {
    PruefeBedienung(!m_layout.IsEmpty(), "the page has no layout");
    for (const auto& item : maske.Items()) {
      Wert w{item->GetWindowText(), item->IsWindowVisible(), item->IsWindowEnabled(),
             std::unique_ptr<CNItemBase>(item->DuplicateItem())};
      m_werte.emplace(item->GetDlgCtrlID(), std::move(w));
    }
  }
  // The page drawn anew: its mask made from the layout and filled.
  void Zeichne(std::ostream& out) const {
    NeueMaske maske(m_layout, m_legende, m_bNurLesen);
    maske.SetItemLayer(m_nEbene);
    for (const auto& item : maske.Items()) {
      const auto it = m_werte.find(item->GetDlgCtrlID());
      if (it == m_werte.end()) {
        item->ShowWindow(false);
        continue;
      }
      const Wert& w = it->second;
      item->UebernehmeEinstellungen(*w.einstellungen);
      item->SetWindowText(w.text);
      item->EnableWindow(w.aktiv);
      item->ShowWindow(w.sichtbar);
    }
    SchreibeMaskeninhalt(maske, out, true);
  }

 private:
  struct Wert {
    PtString text;
    bool sichtbar, aktiv;
    std::unique_ptr<CNItemBase> einstellungen;
  };
  PtString m_layout;
  std::vector<Farblegende> m_legende;
  bool m_bNurLesen;
  int m_nEbene;
  std::unordered_map<UINT, Wert> m_werte;
};

// The browser's side: the session, the page's state number, a post and the
// page after it.
class Browser {
 public:
  explicit Browser(host::Bedienplatz& platz) : m_platz(platz) {
    const host::Antwort a = m_platz.Bearbeite({false, {{"t", m_platz.Token()}}, ""});
    m_sitzung = a.sitzung;
    PruefeBedienung(!m_sitzung.empty(), "no session");
    Merke(a.html);
  }
  // A post of the page as the browser sends it, then the page it is sent
  // on to.
  const std::string& Klicke(std::map<std::string, std::string> felder, const std::string& ziel = "haupt") {
    felder.emplace("t", m_platz.Token());
    felder.emplace("stand", m_stand);
    felder.emplace("ziel", ziel);
    PruefeBedienung(m_platz.Bearbeite({true, std::move(felder), m_sitzung}).status == 303, "post refused");
    const host::Antwort a = m_platz.Bearbeite({false, {{"t", m_platz.Token()}}, m_sitzung});
    PruefeBedienung(a.status == 200, "page refused");
    Merke(a.html);
    return m_seite;
  }
  const std::string& Seite() const { return m_seite; }
  bool Enthaelt(const std::string& teil) const { return m_seite.find(teil) != std::string::npos; }

 private:
  void Merke(const std::string& html) {
    m_seite = html;
    const std::string marke = "name=\"stand\" value=\"";
    const size_t p = html.find(marke);
    PruefeBedienung(p != std::string::npos, "page without its state");
    m_stand = html.substr(p + marke.size(), html.find('"', p + marke.size()) - p - marke.size());
  }
  host::Bedienplatz& m_platz;
  std::string m_sitzung, m_stand, m_seite;
};

// The rows of one stored form as the form window needs them, by one
// prepared query: its record, its map rows, its note's values and its
// messages' status and key (the window's title and whether it may be
// edited follow them), each message by the index of its name.
class FormBoden {
 public:
  FormBoden(sqlite3* db, long long mandantNr) {
    m_st = bench::Sql(db).Prepare(
        "SELECT -1, 0, name || vorname || bezeichnung || datum_von || datum_bis FROM zmv_formular WHERE oid = ?1 "
        "UNION ALL SELECT m.art, m.schluessel, m.wert FROM zmv_formular_map m WHERE m.formular = ?1 "
        "UNION ALL SELECT 0, p.nr, p.text FROM notiz_param p WHERE p.notiz = "
        "(SELECT notiz FROM zmv_formular WHERE oid = ?1) "
        "UNION ALL SELECT -2, v.status, coalesce(CASE WHEN v.marke_id = 1025 THEN v.marke_wert ELSE (SELECT wert "
        "FROM verarb_auftrag_attr WHERE auftrag = v.oid AND id = 1025) END, '') FROM verarb_auftrag v WHERE "
        "v.projekt = 20 AND v.formular = 2060 AND v.mandant_nr = ?2 AND v.name = "
        "(SELECT CAST(bezeichnung || '|' || id AS TEXT) FROM zmv_formular WHERE oid = ?1)");
    sqlite3_bind_int64(m_st, 2, mandantNr);
  }
  FormBoden(const FormBoden&) = delete;
  FormBoden& operator=(const FormBoden&) = delete;
  void Lies(long long oid) {
    sqlite3_bind_int64(m_st, 1, oid);
    size_t bytes = 0;
    while (sqlite3_step(m_st) == SQLITE_ROW) bytes += static_cast<size_t>(sqlite3_column_bytes(m_st, 2));
    sqlite3_reset(m_st);
    PruefeBedienung(bytes > 0, "the floor read no form");
  }

 private:
  bench::Anweisung m_st;
};

// The rights the page's commands ask for: the clerk's listing and his
// rights for the client, by one prepared query, read again only when the
// global database's stand changed (its data version, this connection's
// changes and the schema's version), as a right must be seen at once.
class RechteBoden {
 public:
  RechteBoden(sqlite3* global, const std::string& benutzer, long long mandantNr) : m_db(global) {
    bench::Sql sql(global);
    m_st = sql.Prepare(
        "SELECT '', name, admin FROM vuro_benutzer WHERE name = ?1 "
        "UNION ALL SELECT anwendung, name, maske FROM vuro_recht WHERE benutzer = ?1 AND mandant_nr IN (?2, 0)");
    m_version = sql.Prepare("PRAGMA data_version");
    m_schema = sql.Prepare("PRAGMA schema_version");
    sqlite3_bind_text(m_st, 1, benutzer.c_str(), static_cast<int>(benutzer.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(m_st, 2, mandantNr);
  }
  RechteBoden(const RechteBoden&) = delete;
  RechteBoden& operator=(const RechteBoden&) = delete;
  void Lies() {
    const Stand stand{Pragma(m_version), sqlite3_total_changes64(m_db), Pragma(m_schema)};
    if (m_gelesen && stand == m_stand) return;
    int zeilen = 0;
    while (sqlite3_step(m_st) == SQLITE_ROW) {
      benchmark::DoNotOptimize(sqlite3_column_int64(m_st, 2));
      ++zeilen;
    }
    sqlite3_reset(m_st);
    PruefeBedienung(zeilen > 1, "the floor read no rights");
    m_stand = stand;
    m_gelesen = true;
  }

 private:
  struct Stand {
    long long version = 0, aenderungen = 0, schema = 0;
    bool operator==(const Stand&) const = default;
  };
  static long long Pragma(sqlite3_stmt* st) {
    PruefeBedienung(sqlite3_step(st) == SQLITE_ROW, "the floor's stand");
    const long long wert = sqlite3_column_int64(st, 0);
    sqlite3_reset(st);
    return wert;
  }
  sqlite3* m_db = nullptr;
  bench::Anweisung m_st, m_version, m_schema;
  Stand m_stand;
  bool m_gelesen = false;
};

// The page, its mask copied untimed; timed, what the page's rows need read
// (lies: the rows the action reads, by the least queries), the rights its
// commands ask for, and the whole page written: the mask drawn from memory,
// the text around it (title, commands, window list: values in memory)
// copied. Its bytes are the page's.
// With `anew` the mask is not copied but made anew from its page's layout
// and the page's values in memory, as a page changed or shown again is.
double MaskenBoden(host::Bedienplatz& platz, const Browser& browser, RechteBoden& rechte, long long& bytes,
                   const std::function<void()>& lies = {}, bool anew = false) {
  std::unique_ptr<Speichermaske> kopie;
  std::unique_ptr<Seitenwerte> werte;
  platz.Fuehre([&] {
    if (CNFormBase* maske = platz.GezeigteMaske()) {
      kopie = std::make_unique<Speichermaske>(*maske);
      if (anew) werte = std::make_unique<Seitenwerte>(*maske);
    }
  });
  PruefeBedienung(kopie != nullptr, "the page shows no mask");
  std::string vorne, hinten;
  {
    std::ostringstream out;
    SchreibeMaskeninhalt(*kopie, out, true);
    const std::string maske = out.str();
    const size_t p = browser.Seite().find(maske);
    PruefeBedienung(p != std::string::npos, "the floor's drawing differs from the page's mask");
    vorne = browser.Seite().substr(0, p);
    hinten = browser.Seite().substr(p + maske.size());
  }
  std::string html;
  const double t = Zeit([&] {
    if (lies) lies();
    rechte.Lies();
    std::ostringstream out;
    out << vorne;
    if (werte)
      werte->Zeichne(out);
    else
      SchreibeMaskeninhalt(*kopie, out, true);
    out << hinten;
    html = out.str();
  });
  PruefeBedienung(html == browser.Seite(), "the floor's page differs from the page");
  bytes = static_cast<long long>(browser.Seite().size());
  return t;
}

// The window closed, and what it asks answered (yes, save).
void Schliesse(Browser& browser) {
  browser.Klicke({{"schliessen", "1"}});
  for (int i = 0; i < 5 && browser.Enthaelt("id=\"modal\""); ++i)
    browser.Klicke({{"antwort", browser.Enthaelt("name=\"antwort\" value=\"6\"") ? "6" : "1"}}, "modal");
  PruefeBedienung(browser.Enthaelt("Offene Fenster: keine"), "the form window stays open");
}

}  // namespace

BedienMessung MesseBedienung(long n, int runden) {
  // A clerk with the rights of payroll and of the certificates.
  testsupport::UzmvUmgebung u{{"Lohn", "GST"}};
  PtBase* global = u.Demo().Arbeitsplatz().GetGlobalBase();
  const PtString benutzer(testsupport::kZmvBenutzer);
  PruefeBedienung(protokern::SetzeRecht(global, benutzer, 1001, "Lohn", "4003") == 0 &&
                      protokern::SetzeRecht(global, benutzer, 1001, "Lohn", "4004", 16 | 2) == 0,
                  "rights");
  u.App()->SetMandant(&u.Satz());
  u.Anwendung().GetAppResource()->SetCurrentResPath(PtString("ZMV"));
  TResourceList resourcen;
  ToolBarCreateMode modus = ToolBarNone;
  u.App()->GetToolbarResourcen(resourcen, modus);
  u.Hauptfenster().GetCommandBars().AddToolBar(PtString("ZMV"), resourcen);
  // The sick-pay certificate with its page layouts (in the test catalogue
  // its hidden form of the same class).
  const long formularId = BenchFormularId(u, 110121, "110510", 110199, "EEL110121_", "TEEL_", 5, 4);
  LegeBestandAn(u, n, formularId, false);
  sqlite3* db = u.Mandant()->GetBase()->Handle();
  // The floors' reads: the stock manager's window, and the form the first
  // row opens.
  FensterBoden fenster(db, static_cast<long long>(u.Mandant()->GetMandantID()),
                       static_cast<long long>(u.Mandant()->GetMandantNr()), formularId,
                       u.Projekt()->GetXMLDefinition());
  FormBoden form(db, static_cast<long long>(u.Mandant()->GetMandantNr()));
  RechteBoden rechte(global->Handle(), testsupport::kZmvBenutzer, static_cast<long long>(u.Mandant()->GetMandantNr()));
  long long erstes = 0, letztesDerErstenSeite = 0;
  {
    long long anzahl = 0;
    const std::vector<long long> oids = fenster.Lies(0, anzahl);
    PruefeBedienung(!oids.empty() && anzahl == n, "the floor's window");
    erstes = oids.front();
    letztesDerErstenSeite = oids.back();
  }
  // The stock manager's list in pages of its grid's window.
  const long seite = BGridCtrl::kSichtbareZeilen;
  const long letzteAb = (n - 1) / seite * seite;
  // A list of one page has no page 2: those rows are not measured.
  const bool seiten = letzteAb >= seite;
  const std::string liste = std::to_string(kBestandsliste) + ":";
  // Where the window stands, as the page says it.
  const auto zeilen = [&](long von, long bis) {
    return "Zeilen " + std::to_string(von) + "\xE2\x80\x93" + std::to_string(bis) + " von " + std::to_string(n) + " ";
  };

  Haupt haupt(u);
  host::Bedienplatz platz(haupt, host::NeuesToken());
  std::thread modul([&] { platz.Laufe(); });
  BedienMessung m;
  try {
    Browser browser(platz);
    std::map<std::string, std::string> bestand{{"menue", std::to_string(zmv::kBefehlBestand)}};
    std::map<std::string, std::string> seite2{{"menue", std::to_string(zmv::kBefehlSeite2)}};
    // One round untimed first: layouts read, statements prepared.
    for (int runde = -1; runde < runden; ++runde) {
      long long bytes = 0;
      auto miss = [&](Bedienaktion aktion, double weg, const std::function<void()>& lies = {}, bool anew = false) {
        const double boden = MaskenBoden(platz, browser, rechte, bytes, lies, anew);
        if (runde < 0) return;
        m.runden[static_cast<size_t>(aktion)].Neu(weg, boden);
        m.bytes[static_cast<size_t>(aktion)] = bytes;
      };
      long long anzahl = 0;
      miss(Bedienaktion::Bestandsmanager, Zeit([&] { browser.Klicke(bestand); }),
           [&] { benchmark::DoNotOptimize(fenster.Lies(0, anzahl)); });
      PruefeBedienung(browser.Enthaelt("id=\"modal\"") && browser.Enthaelt("name=\"zeile\" value=\"10217:1\""),
                      "the stock manager shows no list");
      // Its page 2, as the person pages on, and its last page; the floors
      // read the same window by the key of the form before it, and the last
      // by the reversed order.
      std::vector<long long> oids;
      if (seiten) {
        miss(Bedienaktion::BestandSeite2,
             Zeit([&] { browser.Klicke({{"blaettern", liste + std::to_string(seite)}}, "modal"); }),
             [&] { oids = fenster.LiesSeite(letztesDerErstenSeite, seite, anzahl); });
        PruefeBedienung(browser.Enthaelt(zeilen(seite + 1, 2 * seite)) && oids.size() == static_cast<size_t>(seite),
                        "page 2 of the stock manager's list");
        miss(Bedienaktion::BestandLetzteSeite,
             Zeit([&] { browser.Klicke({{"blaettern", liste + std::to_string(n - 1)}}, "modal"); }),
             [&] { oids = fenster.LiesSeite(0, n - letzteAb, anzahl); });
        PruefeBedienung(browser.Enthaelt(zeilen(letzteAb + 1, n)) && oids.size() == static_cast<size_t>(n - letzteAb),
                        "the last page of the stock manager's list");
        browser.Klicke({{"blaettern", liste + "0"}}, "modal");
      }
      browser.Klicke({{"zeile", std::to_string(kBestandsliste) + ":1"}}, "modal");
      // A window just opened draws its page anew, and so does its floor.
      miss(Bedienaktion::Formular, Zeit([&] { browser.Klicke({{"befehl", std::to_string(IDOK)}}, "modal"); }),
           [&] { form.Lies(erstes); }, true);
      PruefeBedienung(!browser.Enthaelt("id=\"modal\"") && browser.Enthaelt("id=\"fenstertitel\""), "no form window");
      miss(Bedienaktion::Seite, Zeit([&] { browser.Klicke(seite2); }), {}, true);
      const std::string feld = "f" + std::to_string(kBetrag);
      PruefeBedienung(browser.Enthaelt("name=\"" + feld + "\""), "page 2 without its amount");
      const std::string betrag = std::to_string(1000 + runde + 1) + ",50";
      miss(Bedienaktion::Feld, Zeit([&] { browser.Klicke({{"aenderung", " " + feld}, {feld, betrag}}); }), {},
           true);
      PruefeBedienung(browser.Enthaelt("name=\"" + feld + "\" value=\"" + betrag + "\""),
                      "the amount typed is not shown");
      Schliesse(browser);
    }
  } catch (...) {
    platz.Beende();
    modul.join();
    throw;
  }
  platz.Beende();
  modul.join();
  return m;
}
