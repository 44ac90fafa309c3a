// A person works the module in a browser: the host's main window with the
// module's menu, command bar and work items, the demo's payroll links and
// the message centre's writing step, served by the operator station.
#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <iostream>
#include <thread>

#include "druckkern/druckkern.h"
#include "hostdienst/bedienplatz.h"
#include "modulsitzung.h"
#include "schritte/formularfenster.h"
#include "trq/tmandant.h"
#include "trq/tworkitem.h"
#include "vakit/ergebnis.h"
#include "xtp/xtp.h"

namespace {

// The host's own command in the command bar: the message centre writes the
// provided messages into their transmission files.
constexpr UINT kBefehlSchreiben = 0xE101;
// The demo's payroll links: the stored sick-pay certificate, and the
// sick-child absence over two months whose certificates the link makes.
constexpr int kDemoLink = 1;
constexpr int kKinderkrankLink = 2;

// The group a work item of the module's dictionary is shown in on the
// main page: the survey's order lists beside the survey, the income
// certificates' beside theirs (their names alone read alike).
PtString Gruppe(unsigned long arbeitsschritt) {
  if (arbeitsschritt >= 2000 && arbeitsschritt <= 2002) return PtString("Bescheinigungen und Formulare");
  if (arbeitsschritt >= 2003 && arbeitsschritt <= 2006) return PtString("Verdiensterhebung (eSTATISTIK.core)");
  if (arbeitsschritt >= 2010 && arbeitsschritt <= 2014) return PtString("Entgeltbescheinigungen (EEL)");
  return PtString();
}

class ModulHauptfenster : public host::Hauptfenster {
 public:
  ModulHauptfenster(RQManager& arbeitsplatz, TMandant* mandant, TModulDll& modul, CNMDIFrameWnd& haupt,
                    const Bedienhilfen& hilfen)
      : m_arbeitsplatz(arbeitsplatz), m_mandant(mandant), m_satz(mandant->GetMandantNr()), m_modul(modul),
        m_haupt(haupt), m_hilfen(hilfen), m_nDemoMandant(mandant->GetMandantNr()) {}


  PtString Titel() override {
    return PtString(m_haupt.GetWindowText().Utf8() + " – Bescheinigungen und Formulare – Mandant " +
                    std::to_string(m_mandant->GetMandantNr()) + " " + m_mandant->GetName().Utf8());
  }

  std::vector<host::Befehlsknopf> Befehle(CFrameWnd* aktiv) override {
    Aktiviere(aktiv);
    std::vector<host::Befehlsknopf> out = Angebote();
    for (host::Befehlsknopf& b : out) b.aktiv = BefehlAktiv(m_modul, &m_satz, &m_haupt, b.id);
    out.push_back({kBefehlSchreiben, PtString("Meldedateien schreiben"), true, true});
    return out;
  }

  bool BefehlMoeglich(UINT id, CFrameWnd* aktiv) override {
    if (id == kBefehlSchreiben) return true;
    Aktiviere(aktiv);
    const std::vector<host::Befehlsknopf> angebote = Angebote();
    return std::any_of(angebote.begin(), angebote.end(), [&](const host::Befehlsknopf& b) { return b.id == id; }) &&
           BefehlAktiv(m_modul, &m_satz, &m_haupt, id);
  }

  std::vector<host::Arbeitsschritt> Arbeitsschritte() override {
    std::vector<host::Arbeitsschritt> out;
    TObject* objekt = nullptr;
    if (m_arbeitsplatz.GetInterface(TInterface(20, 0, TWorkItemDictionaryItem::kInterfaceId), objekt) != 0 || !objekt)
      return out;
    if (auto* dict = dynamic_cast<TWorkItemDictionaryItem*>(objekt))
      for (int i = 0; i < dict->GetCount(); ++i)
        if (TWorkItem item; dict->GetItemAt(i, item) == 0)
          out.push_back({static_cast<int>(item.m_nId), item.m_sName, Gruppe(item.m_nId)});
    objekt->Forget();
    return out;
  }

  std::vector<host::Arbeitsschritt> Verknuepfungen() override {
    // The demo's links belong to the first client.
    if (m_mandant->GetMandantNr() != m_nDemoMandant) return {};
    std::vector<host::Arbeitsschritt> out;
    const PtString gruppe("Aus der Lohnabrechnung");
    if (m_hilfen.nDemoFormular != 0)
      out.push_back({kDemoLink,
                     PtString("Demo-Entgeltbescheinigung (Krankengeld), Formular " + std::to_string(m_hilfen.nDemoFormular)),
                     gruppe});
    out.push_back({kKinderkrankLink,
                   PtString("Kinderpflege-Krankengeld Öztürk, Elif: Fehlzeit 28.01.–03.02.2021 "
                            "(Verknüpfung der Lohnabrechnung)"),
                   gruppe});
    return out;
  }

  std::pair<size_t, PtString> Statuszeile() override {
    const CStatusBar* leiste = m_haupt.GetStatusBar();
    if (!leiste) return {0, PtString()};
    return {leiste->History().size(), leiste->GetPaneText(0)};
  }

  std::pair<size_t, PtString> Hostlinks() override {
    const std::vector<PtString>& links = m_arbeitsplatz.GetLinks();
    return {links.size(), links.empty() ? PtString() : links.back()};
  }

  std::vector<CFrameWnd*> Fenster() override {
    return std::vector<CFrameWnd*>(m_modul.GetFensterListe().begin(), m_modul.GetFensterListe().end());
  }

  void NachBefehl() override {
    // An ELSTER order the module stored goes to the host's service, which
    // writes its document; the status line names both.
    CStatusBar* leiste = m_haupt.GetStatusBar();
    if (!leiste || leiste->History().size() == m_nStatusGesehen) return;
    m_nStatusGesehen = leiste->History().size();
    const PtString zeile = leiste->GetPaneText(0);
    if (!m_hilfen.elster || !zeile.Utf8().starts_with("ELSTER-Auftrag ")) return;
    const std::string dokument = m_hilfen.elster(m_mandant);
    if (dokument.empty()) return;
    std::string text = zeile.Utf8();
    if (!text.empty() && text.back() == '.') text.pop_back();
    vakit::Unfehlbar(leiste->SetPaneText(0, PtString(text + ", " + dokument + ".")));  // read above
    m_nStatusGesehen = leiste->History().size();
  }

  void Befehl(UINT id, CFrameWnd* aktiv) override {
    Aktiviere(aktiv);
    if (id == kBefehlSchreiben) {
      const std::string zeile = m_hilfen.schreibe ? m_hilfen.schreibe(m_mandant) : std::string();
      std::cout << "Meldedateien: " << zeile << "\n";
      AfxMessageBox(PtString(zeile), MB_OK);
      return;
    }
    CView* ansicht = aktiv ? aktiv->GetActiveView() : nullptr;
    CCmdUI ui(id);
    if (ansicht && ansicht->AktualisiereBefehl(ui))
      ansicht->SendMessage(WM_COMMAND, id);
    else
      vakit::Verwirf(m_modul.OnCommand(&m_satz, &m_haupt, id), "the module shows what the command did");
  }

  void Starte(int arbeitsschritt) override {
    PtStringCSet keine;
    vakit::Verwirf(m_modul.OnTreeCommand(&m_satz, &m_haupt, arbeitsschritt, keine),
                   "the module shows what the step did");
  }

  void Oeffne(int verknuepfung) override {
    const std::vector<host::Arbeitsschritt> links = Verknuepfungen();
    if (std::none_of(links.begin(), links.end(), [&](const host::Arbeitsschritt& l) { return l.id == verknuepfung; }))
      return;
    // Sent as the payroll sends it; the sick-child link as the walkthrough's
    // step sends it.
    PtStringCSet link;
    if (verknuepfung == kDemoLink)
      link.Add(PtString("TopfId=" + std::to_string(m_hilfen.nDemoFormular)));
    else
      link = Linkparameter(KinderkrankAnfrage());
    vakit::Verwirf(m_modul.HandleLink(&m_satz, &m_haupt, link), "the module shows what the link did");
  }

  bool Beenden() override {
    // As the module's end: its windows close (each asks to save); the
    // project closes and the client's locks are given up afterwards.
    const std::vector<CMDIChildWnd*> fenster = m_modul.GetFensterListe();
    for (auto it = fenster.rbegin(); it != fenster.rend(); ++it) (*it)->SendMessage(WM_CLOSE);
    return m_modul.GetFensterListe().empty();
  }

  bool BeendeMitFrage() override {
    // The windows whose document holds changes not yet stored, each once.
    std::vector<CDocument*> geaendert;
    std::string namen;
    for (CMDIChildWnd* f : m_modul.GetFensterListe()) {
      CView* ansicht = f->GetActiveView();
      CDocument* doc = ansicht ? ansicht->GetDocument() : nullptr;
      if (!doc || !doc->IsModified() || std::find(geaendert.begin(), geaendert.end(), doc) != geaendert.end())
        continue;
      geaendert.push_back(doc);
      namen += (namen.empty() ? "„" : ", „") + f->GetWindowText().Utf8() + "“";
    }
    if (!geaendert.empty()) {
      const int antwort = AfxMessageBox(
          PtString((geaendert.size() == 1 ? "Das Formular " + namen + " hat Änderungen, die noch nicht gespeichert sind. "
                                         : "Die Formulare " + namen + " haben Änderungen, die noch nicht gespeichert sind. ") +
                   "Sollen die Änderungen gespeichert werden?"),
          MB_YESNOCANCEL | MB_ICONQUESTION);
      if (antwort == IDCANCEL) return false;
      // A document no longer marked has nothing to store: the window
      // closes without its changes.
      if (antwort == IDNO)
        for (CDocument* doc : geaendert) doc->SetModifiedFlag(false);
    }
    return Beenden();
  }

  std::vector<host::Arbeitsschritt> Mandanten() override {
    std::vector<host::Arbeitsschritt> out;
    for (TMandant* m : m_arbeitsplatz.GetMandanten())
      out.push_back({static_cast<int>(m->GetMandantNr()),
                     PtString(std::to_string(m->GetMandantNr()) + " " + m->GetName().Utf8())});
    return out;
  }

  int AktuellerMandant() override { return static_cast<int>(m_mandant->GetMandantNr()); }

  bool WechsleMandant(int nummer) override {
    TMandant* neu = nullptr;
    for (TMandant* m : m_arbeitsplatz.GetMandanten())
      if (static_cast<int>(m->GetMandantNr()) == nummer) neu = m;
    if (!neu || neu == m_mandant) return false;
    if (!Beenden()) return false;
    // As the module's end for the one client, its start for the other: the
    // project closes and gives its locks up before the next one loads.
    TMandant* vorher = m_mandant;
    Schliesse();
    if (Lade(neu)) return true;
    AfxMessageBox(PtString("Das Projekt des Mandanten " + std::to_string(nummer) +
                           " konnte nicht geladen werden; es bleibt beim Mandanten " +
                           std::to_string(vorher->GetMandantNr()) + "."),
                  MB_OK);
    if (!Lade(vorher)) std::cerr << "Oberfläche: das Projekt des Mandanten ist nicht geladen\n";
    return true;
  }

  // Loads the client's project into the module; false when it cannot be.
  [[nodiscard]] bool Lade(TMandant* mandant) {
    m_mandant = mandant;
    m_satz = Mandant(mandant->GetMandantNr());
    m_arbeitsplatz.SetCurrentMandant(mandant);
    return m_modul.LoadProjekt(&m_satz, &m_haupt) == 0;
  }

  void Schliesse() {
    // A form that could not be stored said so itself; its window still ends.
    if (m_modul.CloseProjekt(0, 0, 1) != 0) std::cerr << "Oberfläche: nicht jedes Formular wurde gespeichert\n";
    m_modul.DestroyMenu();
    m_modul.SetMandant(nullptr);
  }

 private:
  // The commands the menu offers, then the command bar's that the menu
  // does not hold; their states are not asked.
  std::vector<host::Befehlsknopf> Angebote() {
    std::vector<host::Befehlsknopf> out;
    TMenuTree baum;
    m_modul.GetMenu(baum);
    if (baum.m_pRoot)
      for (const auto& item : baum.m_pRoot->m_children)
        out.push_back({item->m_nID, item->m_sKurz, false, item->m_bGruppe});
    for (const CXTPToolBar& bar : m_haupt.GetCommandBars().ToolBars())
      for (const CXTPControl& c : bar.Controls()) {
        if (c.fenster || std::any_of(out.begin(), out.end(), [&](const host::Befehlsknopf& b) { return b.id == c.id; }))
          continue;
        out.push_back({c.id, c.caption, false, c.gruppe});
      }
    return out;
  }

  void Aktiviere(CFrameWnd* aktiv) {
    if (auto* kind = dynamic_cast<CMDIChildWnd*>(aktiv)) m_haupt.MDIActivate(kind);
  }

  RQManager& m_arbeitsplatz;
  TMandant* m_mandant;
  Mandant m_satz;
  TModulDll& m_modul;
  CNMDIFrameWnd& m_haupt;
  const Bedienhilfen& m_hilfen;
  const unsigned long m_nDemoMandant;
  size_t m_nStatusGesehen = 0;  // the status line's texts looked at after a command
};

}  // namespace

int Modulsitzung::Bediene(RQManager& arbeitsplatz, int port, const Bedienhilfen& hilfen) {
  if (!m_modul || arbeitsplatz.GetMandanten().empty()) {
    std::cerr << "Oberfläche: kein Modul oder kein Mandant\n";
    return 1;
  }
  TMandant* mandant = arbeitsplatz.GetMandanten().front();
  arbeitsplatz.SetCurrentMandant(mandant);
  ModulHauptfenster haupt(arbeitsplatz, mandant, *m_modul, Haupt(), hilfen);
  if (!haupt.Lade(mandant)) {
    std::cerr << "Oberfläche: das Projekt des Mandanten ist nicht geladen\n";
    return 1;
  }
  TResourceList resourcen;
  ToolBarCreateMode mode = ToolBarNone;
  m_modul->GetToolbarResourcen(resourcen, mode);
  Haupt().GetCommandBars().AddToolBar(PtString("ZMV"), resourcen);

  // Ctrl-C and the end signal are taken by a thread of their own, so the
  // module's thread ends the work in order; the server's threads inherit
  // the blocked signals.
  sigset_t signale;
  sigemptyset(&signale);
  sigaddset(&signale, SIGINT);
  sigaddset(&signale, SIGTERM);
  sigset_t vorher;
  pthread_sigmask(SIG_BLOCK, &signale, &vorher);

  int ergebnis = 0;
  // The prints go to the list manager; the main page links the newest.
  host::Bedienplatz platz(haupt, host::NeuesToken(), druckkern::ListenOrdner());
  {
    host::Bedienserver server(platz);
    std::string fehler;
    if (!server.Starte(port, fehler)) {
      std::cerr << "Oberfläche: " << fehler << "\n";
      ergebnis = 1;
    } else {
      std::atomic<bool> fertig = false;
      std::thread wache([&] {
        int signal = 0;
        sigwait(&signale, &signal);
        if (!fertig) platz.Beende();
      });
      std::cout << "Oberfläche: " << server.Adresse() << "\n"
                << "  (nur auf diesem Rechner; die Adresse trägt den Schlüssel der Sitzung. Beenden mit dem Befehl "
                   "\"Beenden\" oder Strg+C.)\n";
      std::cout.flush();
      // The module's thread is this one.
      platz.Laufe();
      // The browser that ended the work fetches its closing page before
      // the server stops (a few seconds at most).
      if (!platz.WarteAufAbschied(std::chrono::seconds(5))) std::cout << "Oberfläche: die Schlussseite wurde nicht abgeholt\n";
      fertig = true;
      pthread_kill(wache.native_handle(), SIGTERM);
      wache.join();
      server.Stoppe();
    }
  }
  pthread_sigmask(SIG_SETMASK, &vorher, nullptr);
  haupt.Schliesse();
  std::cout << "Oberfläche beendet\n";
  return ergebnis;
}
