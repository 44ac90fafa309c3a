/*
 * Runs the user-interface module inside a set of host windows and answers its dialogs without a
 * person at the screen. The constructor loads the module, makes the windows and installs one
 * callback that prints and draws a dialog, then replies from answer queues kept by dialog class,
 * with cancel as the default. StelleBereit and FuehreAus follow a common course for a client: make
 * it current, load the project, open a form through a link, send commands, close the project. The
 * callback reads the queues and prepared entries when a dialog opens, so both must be filled
 * before the command that opens it.
 */
#include "modulsitzung.h"

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>

#include "ansichtkit/ansichtkit.h"
#include "formspeicher/zmvformular.h"
#include "host/modul.h"
#include "host/uimodul.h"
#include "instkonf/instkonf.h"
#include "objdb/ptdate.h"
#include "rahmen32/rahmen32.h"
#include "trq/rqxml.h"
#include "trq/tmandant.h"
#include "trq/tworkitem.h"

namespace {

// Two words lead to IDOK, so an answer read as "Fortsetzen" is later printed as "OK" by
// AntwortText, which sees only the number.
const std::map<std::string, int> kAntwortWoerter = {{"OK", IDOK},   {"Abbrechen", IDCANCEL}, {"Ja", IDYES},
                                                    {"Nein", IDNO}, {"Fortsetzen", IDOK}};

std::string AntwortText(int antwort) {
  switch (antwort) {
    case IDOK: return "OK";
    case IDCANCEL: return "Abbrechen";
    case IDYES: return "Ja";
    case IDNO: return "Nein";
    default: return std::to_string(antwort);
  }
}

}  // namespace

// Appends to the queues in antworten and does not empty them first. On a bad line the answers of
// the lines before it stay in, so a caller that gets false may hold a partly filled map.
bool LeseAntworten(const std::string& datei, DialogAntworten& antworten) {
  std::ifstream in(datei);
  if (!in) {
    std::cerr << "Antwortdatei kann nicht gelesen werden: " << datei << "\n";
    return false;
  }
  std::string zeile;
  int nr = 0;
  while (std::getline(in, zeile)) {
    ++nr;
    if (zeile.empty() || zeile[0] == '#') continue;
    std::istringstream teile(zeile);
    std::string klasse, wort;
    // Only the first two words count; further words on the line are ignored. A line of blanks
    // gives an empty class and is refused, unlike an empty line, which is skipped.
    teile >> klasse >> wort;
    auto it = kAntwortWoerter.find(wort);
    char* ende = nullptr;
    long zahl = std::strtol(wort.c_str(), &ende, 10);
    // strtol leaves ende at the first character it cannot use: "12" ends at the terminator and
    // passes, "12x" stops at the x and is refused. An empty word would end at the terminator too,
    // hence its own test.
    if (klasse.empty() || (it == kAntwortWoerter.end() && (wort.empty() || *ende != '\0'))) {
      std::cerr << "Antwortdatei " << datei << ", Zeile " << nr << ": keine Antwort \"" << zeile << "\"\n";
      return false;
    }
    antworten[klasse].push_back(it != kAntwortWoerter.end() ? it->second : static_cast<int>(zahl));
  }
  return true;
}

namespace {

// Prints what the dialog shows and draws it into the HTML folder.
void ZeigeDialog(const std::string& klasse, CDialog& dialog, int nummer) {
  std::cout << "Dialog " << klasse << ": \"" << dialog.GetWindowText() << "\"\n";
  // A dialog that is no CNFormBase has no items to list here, so it gets the title line and no
  // page.
  auto* maske = dynamic_cast<CNFormBase*>(&dialog);
  if (!maske) return;
  for (const auto& item : maske->Items()) {
    if (!item->IsWindowVisible()) continue;
    if (auto* grid = DynamicDowncast<CGXBrowserWnd>(item.get())) {
      for (const auto& zeile : grid->Rows()) {
        std::cout << "  |";
        for (const PtString& zelle : zeile) std::cout << " " << zelle << " |";
        std::cout << "\n";
      }
    } else if (!item->GetWindowText().IsEmpty()) {
      std::cout << "  [" << item->GetDlgCtrlID() << "] " << item->GetWindowText()
                << (item->IsWindowEnabled() ? "" : " (gesperrt)") << "\n";
    }
  }
  namespace fs = std::filesystem;
  const fs::path ordner = fs::path(InstKonfGetDataFolder()) / "html";
  std::error_code ec;
  fs::create_directories(ordner, ec);
  char name[64];
  // The running number keeps pages of the same class apart and in order: a third dialog of class
  // AskMonatDlg goes to 03-AskMonatDlg.html.
  std::snprintf(name, sizeof name, "%02d-", nummer);
  const fs::path datei = ordner / (name + klasse + ".html");
  std::ofstream out(datei);
  SchreibeHtml(*maske, dialog.GetWindowText().IsEmpty() ? PtString(klasse) : dialog.GetWindowText(), out);
  // Closing first flushes the buffer, so the test below also catches a write that fails at the
  // end. A folder that could not be created shows up there as well, since ec is not looked at.
  out.close();
  if (out)
    std::cout << "  Seite: " << datei.string() << "\n";
  else
    std::cerr << "  Die Seite " << datei.string() << " konnte nicht geschrieben werden.\n";
}

// The layout files of a form's pages, as the form catalogue ("zmv.xml" in
// setup destination 33) lists them.
std::vector<std::string> Seitenlayouts(uint32_t formularId) {
  std::vector<std::string> seiten;
  RQXMLTree katalog;
  const std::string pfad = GetDestinationManager()->Get(33).Utf8() + "zmv.xml";
  // An unreadable catalogue gives an empty list, just as an unknown form does; ZeichneFormular
  // then draws no page.
  if (katalog.ReadFile(pfad) != 0 || !katalog.GetRoot()) return seiten;
  const PtString id(std::to_string(formularId));
  // Searches depth first and stops as soon as pages were found. A matching entry without pages
  // leaves the list empty, so the search goes on with the entries after it.
  std::function<void(RQXMLItem*)> suche = [&](RQXMLItem* item) {
    if (item->GetName() == "formular" && item->GetParam("id") == id) {
      for (int i = 0; i < item->GetCount(); ++i)
        if (item->GetItem(i)->GetName() == "seite") seiten.push_back(item->GetItem(i)->GetParam("filename").Utf8());
      return;
    }
    for (int i = 0; i < item->GetCount() && seiten.empty(); ++i) suche(item->GetItem(i));
  };
  suche(katalog.GetRoot());
  return seiten;
}

// The module's page commands of a form window: page 1 to 10.
constexpr UINT kSeitenBefehle[] = {61002, 61003, 61004, 61005, 61006, 61007, 61009, 61010, 61027, 61028};

// Draws the pages of an open form window (the first ones) into the HTML folder: the window
// shows each page through its page command, with the values and state
// colours the module gives its items.
void ZeichneFormular(TMandant* mandant, uint32_t nummer, CFrameWnd* fenster, int seiten = 10) {
  ZmvFormularQuery query;
  query.Setm_TopfID(static_cast<uint32_t>(mandant->GetMandantID()));
  query.Setm_Type(0);
  query.Setm_ID(nummer);
  ZmvFormularIndirectLSet liste;
  CView* ansicht = fenster ? fenster->GetActiveView() : nullptr;
  auto* maske = dynamic_cast<CNFormBase*>(ansicht);
  // Tested in this order so that a missing window, or a view without form items, ends the function
  // before the database is asked. Exactly one record must match.
  if (!maske || ZmvFormularAllSet(mandant->GetBase()).Query(query, liste) != 0 || liste.GetNum() != 1) return;
  // A reference into liste, which must stay unchanged while satz is in use. nummer picks the
  // stored record; the form's id in the catalogue is taken from its m_ArbeitnehmerID.
  const ZmvFormular& satz = *liste.GetAt(0);
  namespace fs = std::filesystem;
  const fs::path ordner = fs::path(InstKonfGetDataFolder()) / "html";
  std::error_code ec;
  fs::create_directories(ordner, ec);
  int seite = 0;
  for (const std::string& layout : Seitenlayouts(satz.m_ArbeitnehmerID)) {
    if (seite >= std::min(seiten, static_cast<int>(std::size(kSeitenBefehle)))) break;
    // The command numbers have gaps (61007 is followed by 61009), so they are looked up by index
    // and not computed. The counter moves on before the layout is checked: a page that is not
    // shown still uses up its number, and the next layout gets the next command.
    ansicht->SendMessage(WM_COMMAND, kSeitenBefehle[seite++]);
    // The window must report "*" plus the catalogue's file name. Otherwise the command did not
    // lead to this page, and drawing would put other content under its file name.
    if (maske->GetLayoutName().Utf8() != "*" + layout) {
      std::cout << "Formularseite " << seite << ": nicht angezeigt\n";
      continue;
    }
    const fs::path datei = ordner / (fs::path(layout).stem().string() + ".html");
    std::ofstream out(datei);
    SchreibeHtml(*maske, fenster->GetWindowText(), out);
    out.close();
    std::cout << "Formularseite " << seite << " \"" << maske->GetFormTitle() << "\": " << datei.string() << "\n";
  }
  ansicht->SendMessage(WM_COMMAND, kSeitenBefehle[0]);
}

// The state of the module's command bar in the main frame.
void ZeigeLeiste(TModulDll& modul, CNMDIFrameWnd& haupt, Mandant& satz, const char* titel) {
  // The enabled flags are read after this update. back() takes the bar added last, so a bar must
  // have been added before.
  haupt.GetCommandBars().UpdateState(modul, &satz, &haupt);
  const auto& controls = haupt.GetCommandBars().ToolBars().back().Controls();
  std::cout << titel << " (" << controls.size() << " Schaltflächen, gesperrte in Klammern):";
  for (const auto& c : controls) std::cout << (c.enabled ? " " : " (") << c.id << (c.enabled ? "" : ")");
  std::cout << "\n";
}

void ZeigeMenue(TModulDll& modul, CNMDIFrameWnd& haupt, Mandant& satz) {
  TMenuTree baum;
  modul.GetMenu(baum);
  if (!baum.m_pRoot) return;
  std::cout << "Menü \"" << baum.m_pRoot->m_sKurz << "\" (" << baum.m_pRoot->m_children.size() << " Einträge):\n";
  for (const auto& item : baum.m_pRoot->m_children)
    std::cout << (item->m_bGruppe ? "  --\n" : "") << "  " << item->m_nID << "  " << item->m_sKurz << " – "
              << item->m_sLang << "\n";
  TResourceList resourcen;
  ToolBarCreateMode mode = ToolBarNone;
  modul.GetToolbarResourcen(resourcen, mode);
  haupt.GetCommandBars().AddToolBar(PtString("ZMV"), resourcen);
  ZeigeLeiste(modul, haupt, satz, "Befehlsleiste");
}

void ZeigeArbeitsschritte(RQManager& arbeitsplatz, TMandant* mandant, int projekt) {
  TObject* out = nullptr;
  if (arbeitsplatz.GetInterface(TInterface(projekt, 0, TWorkItemDictionaryItem::kInterfaceId), out) != 0 || !out)
    return;
  auto* dict = dynamic_cast<TWorkItemDictionaryItem*>(out);
  if (dict) {
    std::cout << "Arbeitsschritte (" << dict->GetCount() << "):\n";
    for (int i = 0; i < dict->GetCount(); ++i) {
      TWorkItem item;
      if (dict->GetItemAt(i, item) != 0) continue;
      dict->ExpandWorkItem(item, mandant);
      std::cout << "  " << item.m_nId << "  " << item.m_sName << "  " << item.m_sAdresse << "\n";
    }
  }
  // Reached also when the cast fails, so an object received from GetInterface is let go either
  // way.
  out->Forget();
}

}  // namespace

// If loading fails, m_fenster and m_modul stay null: IsGeladen gives false, StelleBereit returns
// false and FuehreAus returns 1 without touching the windows.
Modulsitzung::Modulsitzung(DialogAntworten antworten) : m_antworten(std::move(antworten)) {
  std::string fehler;
  const std::string pfad = host::ModulPfad("libuzmv.so");
  if (!m_uzmv.Load(pfad, fehler)) {
    std::cerr << "Oberflächenmodul nicht geladen: " << fehler << "\n";
    return;
  }
  std::cout << "Oberflächenmodul geladen: " << pfad << " (Projekt " << m_uzmv.GetProjektName() << ", "
            << m_uzmv.GetNumAttributes() << " Attribute)\n";
  // The host's windows: the application, its main frame and the default
  // template; the module is the current one.
  m_fenster = std::make_unique<Fenster>();
  m_fenster->haupt.Create(nullptr, 0, WS_VISIBLE, CRect(0, 0, 1024, 768), PtString("Korvane"));
  m_fenster->anwendung.m_pMainWnd = &m_fenster->haupt;
  SetDefaultTemplate(&m_fenster->vorlage);
  // Installed before Start, so that a dialog opened during the start already finds its answer. The
  // lambda holds this, so the destructor has to take it out again.
  mfc::Umgebung::Get().SetzeQuelle([this](const std::string& klasse, CDialog& dialog) {
    ZeigeDialog(klasse, dialog, ++m_nDialoge);
    mfc::DialogAntwort a;
    // operator[] makes an empty queue for a class not seen before, so an entry in m_antworten does
    // not mean that an answer is left.
    auto& liste = m_antworten[klasse];
    if (auto it = m_eingaben.find(klasse); it != m_eingaben.end()) a.eingaben = it->second;
    if (!liste.empty()) {
      a.result = liste.front();
      liste.pop_front();
      std::cout << "  Antwort: " << AntwortText(a.result) << "\n";
    } else {
      a.result = IDCANCEL;
      std::cout << "  Antwort (Vorgabe): Abbrechen\n";
    }
    return std::optional<mfc::DialogAntwort>(a);
  });
  m_modul = m_uzmv.Start();
  SetCurrentModul(m_modul);
}

// Undoes the constructor in reverse: the module ends while the windows still exist, the callback
// goes before the object it points to, and the library is unloaded last. m_fenster is null when
// loading failed, and then only Unload is left to do.
Modulsitzung::~Modulsitzung() {
  if (m_fenster) {
    SetCurrentModul(nullptr);
    m_uzmv.Ende();
    SetDefaultTemplate(nullptr);
    mfc::Umgebung::Get().SetzeQuelle(nullptr);
    m_fenster->anwendung.m_pMainWnd = nullptr;
    m_fenster.reset();
  }
  m_uzmv.Unload();
}

// Returns whether the form was opened, not whether providing it succeeded: the results of the
// commands sent are not looked at.
bool Modulsitzung::StelleBereit(RQManager& arbeitsplatz, TMandant* mandant, uint32_t nummer) {
  if (!m_modul) return false;
  arbeitsplatz.SetCurrentMandant(mandant);
  Mandant satz(mandant->GetMandantNr());
  if (m_modul->LoadProjekt(&satz, &m_fenster->haupt) != 0) {
    std::cout << "  Formularfenster: Projekt nicht geladen\n";
    return false;
  }
  PtStringCSet link;
  link.Add(PtString("TopfId=" + std::to_string(nummer)));
  // The list may already hold windows, so only its growth shows that the link opened one; back()
  // alone could be an older form's window.
  const size_t vorher = m_modul->GetFensterListe().size();
  m_modul->HandleLink(&satz, &m_fenster->haupt, link);
  // A form that another workstation holds opens in no window of its own.
  CFrameWnd* fenster = m_modul->GetFensterListe().size() > vorher ? m_modul->GetFensterListe().back() : nullptr;
  CView* ansicht = fenster ? fenster->GetActiveView() : nullptr;
  CDocument* dokument = ansicht ? ansicht->GetDocument() : nullptr;
  const bool offen = dokument != nullptr;
  if (offen) {
    std::cout << "  Formularfenster: " << fenster->GetWindowText() << "\n";
    // The pages filled from the field definitions, the form saved in one
    // unit, page 1 drawn, then provided; the operator continues and
    // provides in the current month, as the run's message centre writes it.
    // The refresh asks the certificate's absence: the operator confirms
    // the payroll's absence, unless the answer file says otherwise.
    DialogAntworten fehlzeit = {{"ZMVENTGELT1ZeitrDlg", {IDOK}}};
    // Only a queue that still holds an answer displaces the prepared one. With
    // "ZMVENTGELT1ZeitrDlg Nein" in the answer file fehlzeit ends up empty and IDNO stays first in
    // line; without it the next loop puts in IDOK.
    for (auto& [klasse, antworten] : m_antworten)
      if (!antworten.empty() && klasse.rfind("ZMVENTGELT", 0) == 0) fehlzeit.erase(klasse);
    for (auto& [klasse, antworten] : fehlzeit) m_antworten[klasse] = antworten;
    ansicht->SendMessage(WM_COMMAND, 61019);
    (void)dokument->SaveModified();
    ZeichneFormular(mandant, nummer, fenster, 1);
    DialogAntworten bediener = {{"ZMVMessDialog", {IDOK, IDOK}}, {"AskMonatDlg", {IDOK}}};
    const PtDate heute;
    char monat[16];
    std::snprintf(monat, sizeof monat, "%02d.%04d", heute.Month(), heute.Year());
    m_eingaben["AskMonatDlg"] = {{10612, PtString(monat)}};
    // For this one command the prepared answers replace the whole map: the answer file's queues
    // are neither used nor consumed, and a class not listed here gets cancel. The second swap
    // brings them back and leaves unused prepared answers in bediener. This relies on SendMessage
    // returning only after the dialogs are done.
    std::swap(bediener, m_antworten);
    ansicht->SendMessage(WM_COMMAND, 61026);
    std::swap(bediener, m_antworten);
    m_eingaben.clear();
  } else {
    std::cout << "  Formularfenster: Formular " << nummer << " nicht geöffnet\n";
  }
  // Also needed when no form was opened, because the project is loaded by then. The client is
  // taken from the module while the local satz still exists.
  m_modul->CloseProjekt(0, 0, 1);
  m_modul->DestroyMenu();
  m_modul->SetMandant(nullptr);
  return offen;
}

// A client whose project does not load makes the result 1, but the clients after it still get
// their turn.
int Modulsitzung::FuehreAus(RQManager& arbeitsplatz, const EigeneFormulare& eigeneFormulare) {
  if (!m_modul) return 1;
  int ergebnis = 0;
  CNMDIFrameWnd& haupt = m_fenster->haupt;
  TModulDll* modul = m_modul;
  for (TMandant* mandant : arbeitsplatz.GetMandanten()) {
    arbeitsplatz.SetCurrentMandant(mandant);
    Mandant satz(mandant->GetMandantNr());
    std::cout << "\nMandant " << mandant->GetMandantNr() << " " << mandant->GetName() << "\n";
    const int geladen = modul->LoadProjekt(&satz, &haupt);
    std::cout << "Projekt geladen: " << geladen << "\n";
    if (geladen != 0) {
      ergebnis = 1;
      continue;
    }
    ZeigeMenue(*modul, haupt, satz);
    ZeigeArbeitsschritte(arbeitsplatz, mandant, 20);

    // Only the certificate this run made: the newest of the client may be
    // another run's, which that run is about to provide and must find
    // unlocked.
    const auto eigenes = eigeneFormulare.find(mandant->GetMandantNr());
    // 0 stands for no form, so a client that is missing from the map skips the form part, as does
    // one entered with 0. The providing step below still runs for both.
    if (uint32_t nummer = eigenes == eigeneFormulare.end() ? 0 : eigenes->second) {
      PtStringCSet link;
      link.Add(PtString("TopfId=" + std::to_string(nummer)));
      modul->HandleLink(&satz, &haupt, link);
      std::cout << "Formular " << nummer << " geöffnet: " << modul->GetFensterListe().size() << " Fenster\n";
      if (!modul->GetFensterListe().empty())
        std::cout << "Formularfenster: " << modul->GetFensterListe().back()->GetWindowText() << "\n";
      ZeichneFormular(mandant, nummer, modul->GetFensterListe().empty() ? nullptr : modul->GetFensterListe().back());
      ZeigeLeiste(*modul, haupt, satz, "Befehlsleiste mit offenem Formular");
    }
    PtStringCSet keine;
    std::cout << "Bereitstellung der Entgeltbescheinigungen (Arbeitsschritt 2010):\n";
    modul->OnTreeCommand(&satz, &haupt, 2010, keine);
    std::cout << "Offene Fenster des Moduls: " << modul->GetFensterListe().size() << "\n";
    modul->CloseProjekt(0, 0, 1);
    modul->DestroyMenu();
    modul->SetMandant(nullptr);
  }
  return ergebnis;
}
