#include "modulsitzung.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <limits>
#include <map>
#include <sstream>

#include "ansichtkit/ansichtkit.h"
#include "druckkern/druckkern.h"
#include "fiskalkit/fiskalkit.h"
#include "formspeicher/zmvformular.h"
#include "eingebettet.h"
#include "formularliste.h"
#include "steuerformulare.h"
#include "hostdienst/modul.h"
#include "hostdienst/uimodul.h"
#include "instkonf/instkonf.h"
#include "modulbefehle.h"
#include "modulkit/modulkit.h"
#include "objdb/ptdate.h"
#include "rahmen32/htmlseite.h"
#include "rahmen32/propertysheet.h"
#include "rahmen32/rahmen32.h"
#include "trq/rqxml.h"
#include "trq/tmandant.h"
#include "trq/tworkitem.h"

namespace {

// The print button of the module's dialogs that list stored forms: the
// answer "Drucken" presses it on the chosen row and closes the dialog.
constexpr int kDruckKnopf = 10335;
const std::map<std::string, int> kAntwortWoerter = {{"OK", IDOK},   {"Abbrechen", IDCANCEL}, {"Ja", IDYES},
                                                    {"Nein", IDNO}, {"Fortsetzen", IDOK},    {"Drucken", kDruckKnopf}};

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

namespace {

// An answer file is a few lines written by hand: what is longer is no
// answer file (a device such as /dev/zero never ends).
constexpr size_t kLaengsteZeile = 1000;
constexpr size_t kGroessteDatei = 1 << 20;

// A line as the operator reads it in a message: control characters as "?".
std::string Lesbar(std::string zeile) {
  for (char& c : zeile)
    if (static_cast<unsigned char>(c) < 0x20) c = '?';
  return zeile;
}

// The answer of a word: a word of kAntwortWoerter or a whole number in the
// range of a dialog's result; false with the reason.
bool Antwort(const std::string& wort, int& antwort, std::string& grund) {
  if (auto it = kAntwortWoerter.find(wort); it != kAntwortWoerter.end()) {
    antwort = it->second;
    return true;
  }
  const char* anfang = wort.data();
  const char* ende = wort.data() + wort.size();
  const bool ziffern = !wort.empty() && wort.find_first_not_of("0123456789", wort[0] == '-' ? 1 : 0) == std::string::npos &&
                       wort != "-";
  if (!ziffern) {
    grund = "keine Antwort \"" + Lesbar(wort) + "\" (OK, Abbrechen, Ja, Nein, Fortsetzen, Drucken oder eine Zahl)";
    return false;
  }
  const auto [stelle, fehler] = std::from_chars(anfang, ende, antwort);
  if (fehler != std::errc() || stelle != ende) {
    grund = "die Zahl " + wort + " liegt außerhalb von " + std::to_string(std::numeric_limits<int>::min()) + " bis " +
            std::to_string(std::numeric_limits<int>::max());
    return false;
  }
  return true;
}

// Where an item text "<id>=" starts in the line at or after pos: the
// position of its digits (after a blank or the start), npos when none.
size_t NaechsteEingabe(const std::string& text, size_t pos) {
  for (size_t i = pos; i < text.size(); ++i) {
    if (i > 0 && text[i - 1] != ' ' && text[i - 1] != '\t') continue;
    size_t j = i;
    while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
    if (j > i && j - i <= 5 && j < text.size() && text[j] == '=') return i;
  }
  return std::string::npos;
}

// The item texts after an answer: "<id>=<text>" each, the text up to the
// next item or the end (blanks at its ends dropped); false for anything
// else.
bool Eingaben(const std::string& rest, std::map<UINT, PtString>& eingaben) {
  const size_t anfang = rest.find_first_not_of(" \t");
  if (anfang == std::string::npos) return true;
  if (NaechsteEingabe(rest, anfang) != anfang) return false;
  for (size_t pos = anfang; pos != std::string::npos;) {
    const size_t gleich = rest.find('=', pos);
    const unsigned long id = std::stoul(rest.substr(pos, gleich - pos));
    if (id == 0 || id > 65535) return false;
    const size_t naechste = NaechsteEingabe(rest, gleich + 1);
    std::string wert = rest.substr(gleich + 1, naechste == std::string::npos ? std::string::npos : naechste - gleich - 1);
    while (!wert.empty() && (wert.back() == ' ' || wert.back() == '\t')) wert.pop_back();
    eingaben[static_cast<UINT>(id)] = PtString(wert);
    pos = naechste;
  }
  return true;
}

}  // namespace

bool LeseAntworten(const std::string& datei, DialogAntworten& antworten) {
  const int fd = ::open(datei.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    std::cerr << "Antwortdatei kann nicht gelesen werden: " << datei << " (" << std::strerror(errno) << ")\n";
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    std::cerr << "Antwortdatei " << datei << " ist ein Ordner, keine Datei.\n";
    return false;
  }
  // Read whole lines up to the bounds; a line is taken once it ends.
  auto zeilenFehler = [&](int nr, const std::string& grund) {
    std::cerr << "Antwortdatei " << datei << ", Zeile " << nr << ": " << grund << "\n";
    return false;
  };
  std::string zeile;
  size_t gelesen = 0;
  int nr = 1;
  auto nimm = [&](std::string z) {
    if (!z.empty() && z.back() == '\r') z.pop_back();
    if (z.find_first_not_of(" \t") == std::string::npos || z[0] == '#') return true;
    std::istringstream teile(z);
    std::string klasse, wort, rest;
    teile >> klasse >> wort;
    if (wort.empty()) return zeilenFehler(nr, "keine Antwort \"" + Lesbar(z) + "\"");
    mfc::DialogAntwort antwort;
    std::string grund;
    if (!Antwort(wort, antwort.result, grund)) return zeilenFehler(nr, grund);
    std::getline(teile, rest);
    if (!Eingaben(rest, antwort.eingaben)) {
      std::istringstream wortweise(rest);
      std::string erstes;
      wortweise >> erstes;
      return zeilenFehler(nr, "nach der Antwort \"" + wort + "\" steht noch \"" + Lesbar(erstes) + "\"");
    }
    antworten[klasse].push_back(std::move(antwort));
    return true;
  };
  char puffer[4096];
  bool ok = true;
  while (ok) {
    const ssize_t n = ::read(fd, puffer, sizeof puffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      std::cerr << "Antwortdatei kann nicht gelesen werden: " << datei << " (" << std::strerror(errno) << ")\n";
      ok = false;
      break;
    }
    if (n == 0) {
      ok = zeile.empty() || nimm(std::move(zeile));
      break;
    }
    gelesen += static_cast<size_t>(n);
    for (ssize_t i = 0; ok && i < n; ++i) {
      if (puffer[i] != '\n') {
        zeile.push_back(puffer[i]);
        if (zeile.size() > kLaengsteZeile)
          ok = zeilenFehler(nr, "länger als " + std::to_string(kLaengsteZeile) + " Zeichen; keine Antwortdatei");
        continue;
      }
      ok = nimm(std::move(zeile));
      zeile.clear();
      ++nr;
    }
    if (ok && gelesen > kGroessteDatei) {
      std::cerr << "Antwortdatei " << datei << " ist größer als " << kGroessteDatei / 1024 << " KiB; keine Antwortdatei.\n";
      ok = false;
    }
  }
  ::close(fd);
  if (!ok) antworten.clear();
  return ok;
}

namespace {

// Prints what the dialog shows and draws it into the HTML folder.
void ZeigeDialog(const std::string& klasse, CDialog& dialog, int nummer, Seitenbuch& seiten, bool zeichnen = true) {
  std::cout << "Dialog " << klasse << ": \"" << dialog.GetWindowText() << "\"\n";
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
      std::cout << "  [" << item->GetDlgCtrlID() << "] " << AnzeigeText(*item)
                << (item->IsWindowEnabled() ? "" : " (gesperrt)") << "\n";
    }
  }
  if (!zeichnen) return;
  char name[64];
  std::snprintf(name, sizeof name, "%02d-", nummer);
  const std::string titel = dialog.GetWindowText().IsEmpty() ? klasse : dialog.GetWindowText().Utf8();
  const std::string datei =
      seiten.Zeichne(*maske, PtString(titel), name + klasse,
                     "Dialog " + klasse + " „" + titel + "“" + (seiten.Schritt().empty() ? "" : " – " + seiten.Schritt()));
  if (!datei.empty()) std::cout << "  Seite: " << datei << "\n";
}

// The reports of the list manager ("listen" in the data folder), by the
// paths of their text files.
std::set<std::string> Listenberichte() {
  std::set<std::string> berichte;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(InstKonfGetDataFolder()) / "listen", ec))
    if (e.path().extension() == ".txt") berichte.insert(e.path().string());
  return berichte;
}

// The PDF filed beside a report's text.
std::string PdfNeben(const std::string& text) { return std::filesystem::path(text).replace_extension(".pdf").string(); }

// The layout files of a form's pages, as the form catalogue ("zmv.xml" in
// setup destination 33) lists them.
std::vector<std::string> Seitenlayouts(uint32_t formularId, std::string* klasse = nullptr) {
  std::vector<std::string> seiten;
  RQXMLTree katalog;
  const std::string pfad = GetDestinationManager()->Get(33).Utf8() + "zmv.xml";
  if (katalog.ReadFile(pfad) != 0 || !katalog.GetRoot()) return seiten;
  const PtString id(std::to_string(formularId));
  std::function<void(RQXMLItem*)> suche = [&](RQXMLItem* item) {
    if (item->GetName() == "formular" && item->GetParam("id") == id) {
      if (klasse) *klasse = item->GetParam("klasse").Utf8();
      for (int i = 0; i < item->GetCount(); ++i)
        if (item->GetItem(i)->GetName() == "seite") seiten.push_back(item->GetItem(i)->GetParam("filename").Utf8());
      return;
    }
    for (int i = 0; i < item->GetCount() && seiten.empty(); ++i) suche(item->GetItem(i));
  };
  suche(katalog.GetRoot());
  return seiten;
}

// A survey form's choice's button of the company's survey master data.
constexpr UINT kErhebungsStammdaten = 10111, kErhebungsJahr = 10011, kErhebungsQuartal = 10171;
// A tax form's account list of the account dialogs.
constexpr UINT kKontenliste = 10625;
// The new-form dialog's button of the payroll's proposal list, and the
// proposal list's month.
constexpr UINT kVorschlagKnopf = 10701;
constexpr UINT kVorschlagMonat = 10655;
// The window's message when another workstation holds the client.
constexpr std::string_view kMandantGesperrt = "Der Mandant ist gesperrt.";
// The box of a request's period dialog that confirms its data.
constexpr UINT kBestaetigt = 16501;
// The calculation class of the earnings survey's forms.
constexpr std::string_view kErhebungsklasse = "4406";
// The providing question's continue button.
constexpr UINT kFortsetzen = 10207;

// What a stored form is to a person: its name and number, the employee
// and the period ("MM.JJJJ" or "MM.JJJJ–MM.JJJJ").
std::string FormularText(const ZmvFormular& satz) {
  std::string text = "Formular „" + satz.m_Bezeichnung.Utf8() + "“ Nr. " + std::to_string(satz.m_ID);
  if (!satz.m_Name.IsEmpty())
    text += ", " + satz.m_Name.Utf8() + (satz.m_Vorname.IsEmpty() ? "" : ", " + satz.m_Vorname.Utf8());
  auto monat = [](const PtDate& d) {
    char t[16];
    std::snprintf(t, sizeof t, "%02d.%04d", d.Month(), d.Year());
    return std::string(t);
  };
  const bool von = satz.m_DatumVon.Year() != 0, bis = satz.m_DatumBis.Year() != 0;
  if (von && bis && monat(satz.m_DatumVon) != monat(satz.m_DatumBis))
    text += ", " + monat(satz.m_DatumVon) + "–" + monat(satz.m_DatumBis);
  else if (bis || von)
    text += ", " + monat(bis ? satz.m_DatumBis : satz.m_DatumVon);
  return text;
}

// The text of the client's stored form of the number; empty when it is
// not found.
std::string FormularTextVon(TMandant* mandant, uint32_t nummer) {
  ZmvFormularQuery query;
  query.Setm_TopfID(static_cast<uint32_t>(mandant->GetMandantID()));
  query.Setm_Type(0);
  query.Setm_ID(nummer);
  ZmvFormularIndirectLSet liste;
  if (ZmvFormularAllSet(mandant->GetBase()).Query(query, liste) != 0 || liste.GetNum() != 1) return std::string();
  return FormularText(*liste.GetAt(0));
}

// The run's answer to a survey form's company and period choice: the
// form's own quarter and year (its client is the one proposed), as item
// texts of the dialog; none when the form is not found.
std::map<UINT, PtString> ErhebungsVorgabe(TMandant* mandant, uint32_t nummer) {
  ZmvFormularQuery query;
  query.Setm_TopfID(static_cast<uint32_t>(mandant->GetMandantID()));
  query.Setm_Type(0);
  query.Setm_ID(nummer);
  ZmvFormularIndirectLSet liste;
  if (ZmvFormularAllSet(mandant->GetBase()).Query(query, liste) != 0 || liste.GetNum() != 1) return {};
  const PtDate& von = liste.GetAt(0)->m_DatumVon;
  if (!von.IsDate()) return {};
  return {{kErhebungsJahr, PtString(std::to_string(von.Year()))},
          {kErhebungsQuartal, PtString(std::to_string((von.Month() - 1) / 3 + 1) + ". Quartal")}};
}

// Draws the pages of an open form window (the first ones) into the HTML folder: the window
// shows each page through its page command, with the values and state
// colours the module gives its items. A read-only window's pages are named
// with "-lesen", so they do not take the place of an editable one's.
void ZeichneFormular(TMandant* mandant, uint32_t nummer, CFrameWnd* fenster, Seitenbuch& seiten, int anzahl = 10,
                     const std::string& zusatz = "") {
  ZmvFormularQuery query;
  query.Setm_TopfID(static_cast<uint32_t>(mandant->GetMandantID()));
  query.Setm_Type(0);
  query.Setm_ID(nummer);
  ZmvFormularIndirectLSet liste;
  CView* ansicht = fenster ? fenster->GetActiveView() : nullptr;
  auto* maske = dynamic_cast<CNFormBase*>(ansicht);
  if (!maske || ZmvFormularAllSet(mandant->GetBase()).Query(query, liste) != 0 || liste.GetNum() != 1) return;
  const ZmvFormular& satz = *liste.GetAt(0);
  int seite = 0;
  for (const std::string& layout : Seitenlayouts(satz.m_ArbeitnehmerID)) {
    if (seite >= std::min(anzahl, static_cast<int>(std::size(kSeitenBefehle)))) break;
    ansicht->SendMessage(WM_COMMAND, kSeitenBefehle[seite++]);
    if (maske->GetLayoutName().Utf8() != "*" + layout) {
      std::cout << "Formularseite " << seite << ": nicht angeboten\n";
      continue;
    }
    // A page with nothing to fill or read (texts only) is not offered.
    if (std::none_of(maske->Items().begin(), maske->Items().end(),
                     [](const auto& item) { return item->m_art != ItemArt::Static; })) {
      std::cout << "Formularseite " << seite << ": ohne Einträge, nicht angeboten\n";
      continue;
    }
    const bool lesen = maske->IsNurLesen();
    // "ZMV1105_1" of form 7 is "ZMV1105-7_1": two forms of one type never
    // share a page's file.
    std::string stamm = std::filesystem::path(layout).stem().string();
    const size_t strich = stamm.rfind('_');
    stamm.insert(strich == std::string::npos ? stamm.size() : strich, "-" + std::to_string(nummer));
    const std::string datei = seiten.Zeichne(
        *maske, fenster->GetWindowText(), stamm + (lesen ? "-lesen" : ""),
        FormularText(satz) + ", Seite " + std::to_string(seite) + " „" + maske->GetFormTitle().Utf8() + "“" +
            (lesen ? " (nur lesen)" : " (bearbeitbar)") + zusatz);
    if (!datei.empty())
      std::cout << "Formularseite " << seite << " \"" << maske->GetFormTitle() << "\": " << datei << "\n";
  }
  ansicht->SendMessage(WM_COMMAND, kSeitenBefehle[0]);
}

// The message centre of the module: its window (opened by the providing
// run, else by work item 2011) is set to the month of the run's messages
// through its month edit, and its page of provided messages is drawn.
void ZeichneMeldecenter(TModulDll& modul, CNMDIFrameWnd& haupt, Mandant& satz, Seitenbuch& seiten) {
  auto finde = [&]() -> CView* {
    for (CFrameWnd* f : modul.GetFensterListe())
      if (CView* v = f->GetActiveView(); dynamic_cast<CNToolbarView*>(v)) return v;
    return nullptr;
  };
  CView* ansicht = finde();
  if (!ansicht) {
    PtStringCSet keine;
    modul.OnTreeCommand(&satz, &haupt, 2011, keine);
    ansicht = finde();
  }
  auto* maske = dynamic_cast<CNFormBase*>(ansicht);
  auto* leisten = dynamic_cast<CNToolbarView*>(ansicht);
  if (!maske || !leisten) {
    std::cout << "Meldecenter: nicht geöffnet\n";
    return;
  }
  // The run's messages have the current month.
  const UINT monatsfeld = TCommandItem::MakeUniqueCommandId(7, 10241);
  for (CXTPToolBar& bar : leisten->GetFrameCommandBars().ToolBars())
    for (CXTPControl& c : bar.Controls())
      if (auto* edit = dynamic_cast<CTDate3Edit*>(c.fenster); edit && c.id == monatsfeld) {
        edit->SetPtDate(PtDate::Today().FirstOfMonth());
        ansicht->SendMessage(7286, monatsfeld, 0);
      }
  CNPropertySheet* sheet = nullptr;
  for (const auto& item : maske->Items())
    if (auto* s = dynamic_cast<CNPropertySheet*>(item.get())) sheet = s;
  CNScrollPropertyPage* seite = sheet ? sheet->GetActivePage() : nullptr;
  if (!seite) {
    std::cout << "Meldecenter: keine Seite\n";
    return;
  }
  const std::string datei = seiten.Zeichne(*seite, ansicht->GetWindowText() + PtString(" – ") + OhneKuerzel(seite->GetCaption()),
                                           "Meldecenter-Bereitgestellt",
                                           "Meldecenter, Seite „" + OhneKuerzel(seite->GetCaption()).Utf8() + "“");
  auto zeilenVon = [](CNScrollPropertyPage& s, UINT id) {
    int n = 0;
    for (const auto& item : s.Items())
      if (CNTabelle t; item->GetTabelle(t) && item->GetDlgCtrlID() == id)
        n = static_cast<int>(t.zeilen.size()) - 1 + static_cast<int>(t.weitere);
    return n;
  };
  std::cout << "Meldecenter \"" << OhneKuerzel(seite->GetCaption()) << "\": " << zeilenVon(*seite, 10411) << " Personen, " << datei
            << "\n";
  // The submitted page as it opens: the month's files of the client's
  // sender office, below them the first file's messages.
  for (int i = 0; i < sheet->GetPageCount(); ++i) {
    CNScrollPropertyPage* aufgegeben = sheet->GetPage(i);
    if (!aufgegeben || aufgegeben->GetLayout().Utf8() != "*ENTGAUFG.RRC" || !sheet->SetActivePage(i)) continue;
    const std::string aufgDatei = seiten.Zeichne(
        *aufgegeben, ansicht->GetWindowText() + PtString(" – ") + OhneKuerzel(aufgegeben->GetCaption()), "Meldecenter-Aufgegeben",
        "Meldecenter, Seite „" + OhneKuerzel(aufgegeben->GetCaption()).Utf8() + "“");
    std::cout << "Meldecenter \"" << OhneKuerzel(aufgegeben->GetCaption()) << "\": " << zeilenVon(*aufgegeben, 10381)
              << " Meldedateien, " << zeilenVon(*aufgegeben, 10382) << " Meldungen der ersten, " << aufgDatei << "\n";
    (void)sheet->SetActivePage(0);
  }
  // The options of the electronic messages (answered from the answer file).
  ansicht->SendMessage(WM_COMMAND, 12112, 0);
}

// Opens a stored form through its link; its window (its view is a mask),
// or null (said on the output).
CFrameWnd* OeffneFormular(TModulDll& modul, CNMDIFrameWnd& haupt, Mandant& satz, uint32_t nummer) {
  PtStringCSet link;
  link.Add(PtString("TopfId=" + std::to_string(nummer)));
  const size_t vorher = modul.GetFensterListe().size();
  modul.HandleLink(&satz, &haupt, link);
  CFrameWnd* fenster = modul.GetFensterListe().size() > vorher ? modul.GetFensterListe().back() : nullptr;
  if (!dynamic_cast<CNFormBase*>(fenster ? fenster->GetActiveView() : nullptr)) {
    std::cout << "Formular " << nummer << ": nicht geöffnet\n";
    return nullptr;
  }
  std::cout << "Formularfenster: " << fenster->GetWindowText() << "\n";
  return fenster;
}

// A form whose calculation keeps check boxes apart, opened through its
// link: refreshed in its period, the first box of page 1 ticked and then the second (its
// partner: the layout lists the first pair first), page 1 drawn, closed.
void ZeigePaarFormular(TModulDll& modul, CNMDIFrameWnd& haupt, Mandant& satz, TMandant* mandant, uint32_t nummer,
                       Seitenbuch& seiten) {
  seiten.SetzeSchritt("zu " + FormularTextVon(mandant, nummer));
  CFrameWnd* fenster = OeffneFormular(modul, haupt, satz, nummer);
  if (!fenster) return;
  CView* ansicht = fenster->GetActiveView();
  auto* maske = dynamic_cast<CNFormBase*>(ansicht);
  ansicht->SendMessage(WM_COMMAND, kBefehlAuffrischen);
  std::vector<UINT> boxen;
  for (const auto& item : maske->Items())
    if (item->m_art == ItemArt::Check && boxen.size() < 2) boxen.push_back(item->GetDlgCtrlID());
  if (boxen.size() == 2) {
    auto haken = [&](UINT id) { return std::to_string(id) + (maske->GetCheck(id) ? " angehakt" : " nicht angehakt"); };
    for (UINT id : boxen) {
      (void)maske->SetCheck(id, 1);
      ansicht->SendMessage(WM_COMMAND, id);
      std::cout << "  Klick auf " << id << ": " << haken(boxen[0]) << ", " << haken(boxen[1]) << "\n";
    }
  } else {
    std::cout << "  keine ausschließenden Kontrollkästchen\n";
  }
  ZeichneFormular(mandant, nummer, fenster, seiten, 1);
  fenster->SendMessage(WM_CLOSE);
}

// The certificate of the accident insurance, opened through its link:
// refreshed from the payroll, the paid overtime hours chosen on page 2 (the
// table of three months fills), every page drawn, closed.
void ZeigeUVFormular(TModulDll& modul, CNMDIFrameWnd& haupt, Mandant& satz, TMandant* mandant, uint32_t nummer,
                     Seitenbuch& seiten) {
  seiten.SetzeSchritt("zu " + FormularTextVon(mandant, nummer));
  CFrameWnd* fenster = OeffneFormular(modul, haupt, satz, nummer);
  if (!fenster) return;
  CView* ansicht = fenster->GetActiveView();
  auto* maske = dynamic_cast<CNFormBase*>(ansicht);
  ansicht->SendMessage(WM_COMMAND, kBefehlAuffrischen);
  ansicht->SendMessage(WM_COMMAND, kSeitenBefehle[1]);
  constexpr UINT kMehrarbeit = 1798;
  if (maske->FindItem(kMehrarbeit)) {
    (void)maske->SetCheck(kMehrarbeit, 1);
    ansicht->SendMessage(WM_COMMAND, kMehrarbeit);
    std::cout << "  Klick auf " << kMehrarbeit << ": Stunden " << maske->GetItemText(1393) << ", Mehrarbeit "
              << maske->GetItemText(1396) << " / " << maske->GetItemText(1398) << " / " << maske->GetItemText(1400)
              << "\n";
  } else {
    std::cout << "  Seite 2 ohne Feld " << kMehrarbeit << "\n";
  }
  ZeichneFormular(mandant, nummer, fenster, seiten);
  fenster->SendMessage(WM_CLOSE);
}

// A form that fills itself from the payroll, opened through its link:
// refreshed, every page drawn, closed.
void ZeigeAufgefrischtesFormular(TModulDll& modul, CNMDIFrameWnd& haupt, Mandant& satz, TMandant* mandant,
                                 uint32_t nummer, Seitenbuch& seiten) {
  seiten.SetzeSchritt("zu " + FormularTextVon(mandant, nummer));
  CFrameWnd* fenster = OeffneFormular(modul, haupt, satz, nummer);
  if (!fenster) return;
  fenster->GetActiveView()->SendMessage(WM_COMMAND, kBefehlAuffrischen);
  ZeichneFormular(mandant, nummer, fenster, seiten);
  fenster->SendMessage(WM_CLOSE);
}

// What the run's own pages add to the masks' style: a window's command bar
// (a popup open under its caption, disabled commands greyed) and the facts
// of what a command made.
constexpr const char* kSeitenStil =
    ".leiste{margin:0 0 8px 0}\n"
    ".knopf{display:inline-block;margin:2px;padding:1px 4px;border:1px solid #606060;background:#f0f0f0;"
    "color:#000000}\n"
    ".knopf.aus{background:#f0f0f0;color:#595959}\n"
    ".popup{display:inline-block;vertical-align:top;margin:2px;border:1px solid #606060;background:#ffffff;"
    "color:#000000}\n"
    ".popup>summary{padding:1px 4px;font-weight:bold}\n"
    ".popup .knopf{display:block}\n"
    ".angaben{max-width:60em;margin-bottom:12px}\n"
    ".link{background:#ffffff;color:#000000;font-family:monospace;word-break:break-all}\n";

// The "Elster" popup of a form window's own bar (the first bar of its
// frame); null when the window has none.
const CXTPControl* ElsterPopup(CFrameWnd* fenster) {
  auto* rahmen = dynamic_cast<CTMDIChildWnd*>(fenster);
  const CXTPCommandBars* leisten = rahmen ? rahmen->GetCommandBars() : nullptr;
  if (!leisten || leisten->ToolBars().empty()) return nullptr;
  for (const CXTPControl& c : leisten->ToolBars().front().Controls())
    if (c.id == kBefehlElster && c.popup) return &c;
  return nullptr;
}

// A form window's own command bar as the window offers it: each control
// by its caption and state as the command is routed, a popup open with its
// commands; printed and drawn (into out, when given).
void ZeigeFensterleiste(TModulDll& modul, CNMDIFrameWnd& haupt, Mandant& satz, CFrameWnd& fenster,
                        std::ostream* out) {
  auto* rahmen = dynamic_cast<CTMDIChildWnd*>(&fenster);
  const CXTPCommandBars* leisten = rahmen ? rahmen->GetCommandBars() : nullptr;
  if (!leisten || leisten->ToolBars().empty()) return;
  const auto& controls = leisten->ToolBars().front().Controls();
  auto knopf = [&](const CXTPControl& c) {
    const bool an = BefehlAktiv(modul, &satz, &haupt, c.id);
    std::cout << (an ? " " : " (") << c.id << (an ? "" : ")");
    if (!out) return;
    *out << "<span class=\"knopf" << (an ? "" : " aus") << "\">";
    HtmlEscape(*out, OhneKuerzel(c.caption.IsEmpty() ? c.tooltip : c.caption).Utf8());
    *out << "</span>";
  };
  std::cout << "  Befehlsleiste des Formularfensters (" << controls.size() << " Schaltflächen, gesperrte in Klammern):";
  if (out) *out << "<div class=\"leiste\" role=\"toolbar\" aria-label=\"Befehlsleiste des Formularfensters\">";
  for (const CXTPControl& c : controls) {
    if (!c.popup) {
      knopf(c);
      continue;
    }
    std::cout << " " << c.id << " „" << c.caption << "“ [";
    if (out) {
      *out << "<details class=\"popup\" open><summary>";
      HtmlEscape(*out, c.caption.Utf8());
      *out << "</summary>";
    }
    for (const CXTPControl& k : c.popup->Controls()) knopf(k);
    std::cout << " ]";
    if (out) *out << "</details>";
  }
  std::cout << "\n";
  if (out) *out << "</div>\n";
}

// The questionnaire's ELSTER order, made as a clerk makes it: the window's
// bar with its "Elster" popup drawn over page 1, the popup's command
// "Elsterauftrag generieren" sent to the window; then the order stored for
// the host's ELSTER service (its attributes, its document filed and
// checked against the schema) and the link the host received are printed
// and drawn as a page of their own.
void ErstelleElsterAuftrag(TModulDll& modul, CNMDIFrameWnd& haupt, Mandant& satz, TMandant* mandant,
                           uint32_t nummer, CFrameWnd& fenster, Seitenbuch& seiten) {
  CView* ansicht = fenster.GetActiveView();
  auto* maske = dynamic_cast<CNFormBase*>(ansicht);
  if (!maske) return;
  ansicht->SendMessage(WM_COMMAND, kSeitenBefehle[0]);
  std::string stamm = "ST" + std::to_string(nummer);
  {
    ZmvFormularQuery query;
    query.Setm_TopfID(static_cast<uint32_t>(mandant->GetMandantID()));
    query.Setm_Type(0);
    query.Setm_ID(nummer);
    ZmvFormularIndirectLSet liste;
    if (ZmvFormularAllSet(mandant->GetBase()).Query(query, liste) == 0 && liste.GetNum() == 1) {
      const std::vector<std::string> layouts = Seitenlayouts(liste.GetAt(0)->m_ArbeitnehmerID);
      if (!layouts.empty()) {
        // "ST528_1" of form 7 is "ST528-7_1", as the form's pages.
        stamm = std::filesystem::path(layouts.front()).stem().string();
        const size_t strich = stamm.rfind('_');
        stamm.insert(strich == std::string::npos ? stamm.size() : strich, "-" + std::to_string(nummer));
      }
    }
  }
  const std::string formular = FormularTextVon(mandant, nummer);
  std::cout << "  ELSTER-Auftrag über das Menü „Elster“ des Formularfensters:\n";
  const std::string leiste = seiten.Zeichne(
      *maske, fenster.GetWindowText(), stamm + "-Elster",
      formular + ", Seite 1 mit der Befehlsleiste des Formularfensters und ihrem Menü „Elster“",
      [&](std::ostream& out) { ZeigeFensterleiste(modul, haupt, satz, fenster, &out); });
  if (!leiste.empty()) std::cout << "  Formularfenster mit dem Menü „Elster“: " << leiste << "\n";
  RQManager* arbeitsplatz = GetCurrentRQManager();
  const size_t links = arbeitsplatz ? arbeitsplatz->GetLinks().size() : 0;
  std::cout << "  Elsterauftrag generieren (Befehl " << kBefehlElsterAuftrag << "):\n";
  ansicht->SendMessage(WM_COMMAND, kBefehlElsterAuftrag);
  std::vector<host::DatenordnerDatei> eingebaut;
  for (const auto& f : host::EingebetteteDateien()) eingebaut.push_back({f.pfad, std::string(f.daten, f.laenge)});
  ElsterAuftragsbild bild;
  if (!ZeigeElsterAuftrag(mandant, eingebaut, bild)) return;
  std::string link;
  if (arbeitsplatz && arbeitsplatz->GetLinks().size() > links) link = arbeitsplatz->GetLinks().back().Utf8();
  std::cout << "  Link an den Host: " << (link.empty() ? "keiner" : link) << "\n";
  const std::string seite = seiten.ZeichneSeite(
      PtString("ELSTER-Auftrag „" + bild.verfahren + "“ – Mandant " + std::to_string(mandant->GetMandantNr())),
      "ELSTER-Auftrag-" + std::to_string(mandant->GetMandantNr()),
      "ELSTER-Auftrag aus " + formular + " (Befehl „Elsterauftrag generieren“): Angaben, Dokument und der Link an "
      "den Host",
      [&](std::ostream& out) {
        auto zeile = [&out](const std::string& name, const std::string& wert) {
          out << "<tr><th>";
          HtmlEscape(out, name);
          out << "</th><td>";
          HtmlEscape(out, wert);
          out << "</td></tr>\n";
        };
        out << "<p>Gespeichert für den ELSTER-Dienst des Hosts, der den Auftrag versendet; dieses Modul übermittelt "
               "nichts.</p>\n<h2>Auftrag</h2>\n<table class=\"tabelle angaben\">\n<tbody>\n";
        zeile("Verfahren", bild.verfahren);
        zeile("Status", bild.status == 1 ? "offen, zum Versand bereit" : std::to_string(bild.status));
        zeile("Auftraggeber", bild.auftraggeber);
        zeile("Auftragsdatum", bild.datum);
        zeile("Jahr", std::to_string(bild.jahr));
        out << "</tbody>\n</table>\n<h2>Angaben des Auftrags</h2>\n<table class=\"tabelle angaben\">\n<tbody>\n";
        for (const auto& [name, wert] : bild.angaben) zeile(name, wert);
        out << "</tbody>\n</table>\n<h2>Dokument</h2>\n<p>";
        if (bild.datei.empty()) {
          out << "Der Auftrag enthält kein Dokument.";
        } else {
          const std::string name = std::filesystem::path(bild.datei).filename().string();
          out << "<a href=\"../elster/";
          HtmlEscape(out, name);
          out << "\">";
          HtmlEscape(out, name);
          out << "</a> (" << bild.bytes << " Bytes), Schemaprüfung: " << (bild.gueltig ? "gültig" : "ungültig");
        }
        out << "</p>\n<h2>Link an den Host</h2>\n<p class=\"link\">";
        HtmlEscape(out, link.empty() ? "keiner" : link);
        out << "</p>\n";
      });
  if (!seite.empty()) std::cout << "  Seite des Auftrags: " << seite << "\n";
}

// The state of the module's command bar in the main frame.
void ZeigeLeiste(TModulDll& modul, CNMDIFrameWnd& haupt, Mandant& satz, const char* titel) {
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
  out->Forget();
}

}  // namespace

Seitenbuch::Seitenbuch(const std::string& unterordner)
    : m_ordner((std::filesystem::path(InstKonfGetDataFolder()) / unterordner).string()) {}

std::string Seitenbuch::Zeichne(const CNFormBase& maske, const PtString& titel, const std::string& name,
                                const std::string& beschreibung) {
  return Schreibe(name, beschreibung, [&](std::ostream& out) { SchreibeHtml(maske, titel, out); });
}

std::string Seitenbuch::Zeichne(const CNFormBase& maske, const PtString& titel, const std::string& name,
                                const std::string& beschreibung, const std::function<void(std::ostream&)>& vorspann) {
  return ZeichneSeite(titel, name, beschreibung, [&](std::ostream& out) {
    vorspann(out);
    SchreibeMaskeninhalt(maske, out, false);
  });
}

std::string Seitenbuch::ZeichneSeite(const PtString& titel, const std::string& name, const std::string& beschreibung,
                                     const std::function<void(std::ostream&)>& inhalt) {
  return Schreibe(name, beschreibung, [&](std::ostream& out) {
    out << "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n<title>";
    HtmlEscape(out, titel.Utf8());
    out << "</title>\n<style>\n" << HtmlMaskenStil() << kSeitenStil << "</style>\n</head>\n<body>\n<h1>";
    HtmlEscape(out, titel.Utf8());
    out << "</h1>\n";
    inhalt(out);
    out << "</body>\n</html>\n";
  });
}

std::string Seitenbuch::Schreibe(const std::string& name, const std::string& beschreibung,
                                 const std::function<void(std::ostream&)>& seite) {
  namespace fs = std::filesystem;
  if (!m_geleert) {
    m_geleert = true;
    std::error_code ec;
    fs::create_directories(m_ordner, ec);
    // Only pages: whatever else a person put there stays.
    std::vector<fs::path> alt;
    for (const auto& e : fs::directory_iterator(m_ordner, ec))
      if (e.is_regular_file() && e.path().extension() == ".html") alt.push_back(e.path());
    for (const fs::path& p : alt) fs::remove(p, ec);
  }
  std::string datei = name + ".html";
  for (int n = 2; std::any_of(m_seiten.begin(), m_seiten.end(), [&](const Seite& s) { return s.datei == datei; });
       ++n)
    datei = name + "-" + std::to_string(n) + ".html";
  const fs::path pfad = fs::path(m_ordner) / datei;
  std::ofstream out(pfad);
  seite(out);
  out.close();
  if (!out) {
    std::cerr << "  Die Seite " << pfad.string() << " konnte nicht geschrieben werden.\n";
    return std::string();
  }
  m_seiten.push_back({datei, beschreibung});
  return pfad.string();
}

void Seitenbuch::NimmBericht(const std::string& textPfad, const std::string& titel) {
  m_berichte.push_back({textPfad, PdfNeben(textPfad), titel});
}

std::string Seitenbuch::SchreibeIndex() const {
  const std::filesystem::path pfad = std::filesystem::path(m_ordner) / "index.html";
  std::ofstream out(pfad);
  auto escape = [&out](const std::string& text) {
    for (char c : text) out << (c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '&' ? "&amp;" : c == '"' ? "&quot;" : std::string(1, c));
  };
  out << "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n<title>Seiten dieses Laufs</title>\n"
         "<style>body{background:#ffffff;color:#000000;font:14px sans-serif}a{color:#0645ad}</style>\n"
         "</head>\n<body>\n<h1>Seiten dieses Laufs</h1>\n<p>"
      << m_seiten.size() << " Seiten in der Reihenfolge, in der der Lauf sie gezeichnet hat.</p>\n<ol>\n";
  for (const Seite& s : m_seiten) {
    out << "<li><a href=\"";
    escape(s.datei);
    out << "\">";
    escape(s.datei);
    out << "</a> – ";
    escape(s.beschreibung);
    out << "</li>\n";
  }
  out << "</ol>\n";
  if (!m_berichte.empty()) {
    // Linked where they lie, in the list manager's folder.
    out << "<h2>Berichte dieses Laufs im Listenmanager</h2>\n<ul>\n";
    for (const Bericht& b : m_berichte) {
      out << "<li class=\"bericht\">";
      escape(b.titel);
      for (const std::string& datei : {b.text, b.pdf}) {
        const std::string relativ = std::filesystem::path(datei).lexically_relative(m_ordner).string();
        out << (datei == b.text ? ": " : ", ") << "<a href=\"";
        escape(relativ);
        out << "\">";
        escape(std::filesystem::path(datei).filename().string());
        out << "</a>";
      }
      out << "</li>\n";
    }
    out << "</ul>\n";
  }
  out << "</body>\n</html>\n";
  out.close();
  if (!out) {
    std::cerr << "Die Übersicht " << pfad.string() << " konnte nicht geschrieben werden.\n";
    return std::string();
  }
  return pfad.string();
}

mfc::DialogAntwort Modulsitzung::Antwort(const std::string& klasse, CDialog& dialog) {
  mfc::DialogAntwort a;
  auto& liste = m_antworten[klasse];
  const bool storno = m_stornoMonat.IsDate();
  const bool wegDialog = (m_bWeg || storno) && (klasse == "ZMVMessDialog" || klasse == "AskMonatDlg");
  // A refresh the run starts confirms the form's period or absence.
  const bool zeitraumDialog =
      m_bAuffrischen && (klasse == "ZMVFormZeitraumDialog" || klasse.starts_with("ZMVENTGELT"));
  const bool kontenDialog = m_bKontenwahl && klasse.ends_with("BankAuswahlDlg");
  if (m_bPruefen && klasse == "ZMVMessDialog") {
    // Only the check: the providing's question tells whether it could go
    // on (its continue button) and what it found; it is cancelled,
    // whatever the answer file holds for later steps.
    a.result = IDCANCEL;
    std::cout << "  Antwort (Vorgabe der Prüfung): Abbrechen\n";
    const CWnd* weiter = dialog.GetDlgItem(kFortsetzen);
    m_sPruefung.clear();
    if (!weiter || !weiter->IsWindowVisible() || !weiter->IsWindowEnabled()) {
      std::string befund;
      if (auto* maske = dynamic_cast<CNFormBase*>(&dialog))
        for (const auto& item : maske->Items())
          if (auto* grid = DynamicDowncast<CGXBrowserWnd>(item.get()); grid && item->IsWindowVisible())
            for (const auto& zeile : grid->Rows())
              for (const PtString& zelle : zeile)
                if (!zelle.IsEmpty()) befund += (befund.empty() ? "" : "; ") + zelle.Utf8();
      m_sPruefung = befund.empty() ? "nicht fortzusetzen" : befund;
    }
    return a;
  }
  const bool auswahlDialog = m_erhebung.has_value() && klasse == "ZMVFAAuswahlDlg";
  // The answer file is for the steps that work a form, not for the checks.
  if (!liste.empty() && !m_bPruefen) {
    a = liste.front();
    liste.pop_front();
    std::cout << "  Antwort: " << AntwortText(a.result);
    for (const auto& [id, text] : a.eingaben) std::cout << " " << id << "=" << text;
    std::cout << "\n";
  } else if (wegDialog) {
    a.result = IDOK;
    std::cout << "  Antwort (Vorgabe " << (storno ? "der Stornierung" : "des Wegs")
              << "): " << (klasse == "AskMonatDlg" ? "OK" : "Fortsetzen") << "\n";
  } else if (m_bVerknuepfung && klasse.starts_with("ZMVENTGELT")) {
    // The payroll's link asks a certificate of its absence: the operator
    // confirms the absence given, as the providing run's questions.
    a.result = IDOK;
    std::cout << "  Antwort (Vorgabe der Verknüpfung): OK\n";
  } else if (zeitraumDialog) {
    // The refresh button where the dialog has one, else OK; a locked
    // button cannot be pressed.
    const auto frei = [&dialog](UINT id) {
      const CWnd* knopf = dialog.GetDlgItem(id);
      return knopf && knopf->IsWindowVisible() && knopf->IsWindowEnabled();
    };
    if (frei(10062)) {
      a.result = IDOK;
      a.aktion = [](CDialog& d) { d.SendMessage(WM_COMMAND, (static_cast<WPARAM>(BN_CLICKED) << 16) | 10062, 0); };
      std::cout << "  Antwort (Vorgabe der Aktualisierung): Aktualisieren\n";
    } else if (frei(kBestaetigt) && dynamic_cast<CNFormBase*>(&dialog)) {
      // A request's dialog: the data are confirmed as checked, which opens
      // its OK.
      a.result = IDOK;
      a.aktion = [](CDialog& d) {
        (void)dynamic_cast<CNFormBase&>(d).SetCheck(kBestaetigt, 1);
        d.SendMessage(WM_COMMAND, (static_cast<WPARAM>(BN_CLICKED) << 16) | kBestaetigt, 0);
      };
      std::cout << "  Antwort (Vorgabe der Aktualisierung): Die Angaben sind geprüft, OK\n";
    } else {
      a.result = frei(IDOK) ? IDOK : IDCANCEL;
      std::cout << "  Antwort (Vorgabe der Aktualisierung): " << (a.result == IDOK ? "OK" : "Abbrechen, OK gesperrt")
                << "\n";
    }
  } else if (m_bDrucken && klasse == "DlgFrmDruck") {
    a.result = IDOK;
    std::cout << "  Antwort (Vorgabe des Drucks): Drucken\n";
    // The pages of the documents the job makes (the partners'
    // attachments) are drawn as they are printed; the form's own pages
    // are drawn from its window.
    if (CTFormularHandler* job = dynamic_cast<DlgFrmDruck&>(dialog).GetJob())
      job->SetSeitenBeobachter([this, job](const FormularPrintInfo& info, const CNFormBase& maske, const PtString& kopf) {
        if (info.m_pDocument) return;
        int nr = 0;
        for (const FormularPrintInfo& i : job->Infos()) {
          if (i.m_pDocClass == info.m_pDocClass) ++nr;
          if (&i == &info) break;
        }
        // "AnlageFB2017_1" of the third Anlage FB is "AnlageFB2017-3_1".
        std::string stamm = std::filesystem::path(maske.GetLayoutName().Utf8()).stem().string();
        if (!stamm.empty() && stamm.front() == '*') stamm.erase(0, 1);
        const size_t strich = stamm.rfind('_');
        stamm.insert(strich == std::string::npos ? stamm.size() : strich, "-" + std::to_string(nr));
        const std::string datei = m_seiten.Zeichne(maske, kopf, stamm, m_sDruckFormular + ", gedruckt: " + kopf.Utf8());
        if (!datei.empty()) std::cout << "  gedruckte Seite \"" << kopf << "\": " << datei << "\n";
      });
  } else if (kontenDialog) {
    a.result = IDOK;
    std::cout << "  Antwort (Vorgabe der Kontenauswahl): das letzte Konto der Liste, OK\n";
  } else if (auswahlDialog && !m_erhebung->empty()) {
    a.result = IDOK;
    a.eingaben = *m_erhebung;
    std::cout << "  Antwort (Vorgabe der Erhebung): OK";
    for (const auto& [id, text] : a.eingaben) std::cout << " " << id << "=" << text;
    std::cout << "\n";
  } else {
    a.result = IDCANCEL;
    std::cout << "  Antwort (Vorgabe): Abbrechen\n";
  }
  // The run's account choice takes the last account of the list with its
  // OK (also an OK of the answer file).
  if (kontenDialog && a.result == IDOK && !a.aktion)
    a.aktion = [](CDialog& d) {
      auto* maske = dynamic_cast<CNFormBase*>(&d);
      if (auto* liste = maske ? dynamic_cast<BGridCtrl*>(maske->FindItem(kKontenliste)) : nullptr;
          liste && liste->GetRowCount() > 0)
        (void)liste->KlickeZeile(liste->GetRowCount());
    };
  // The survey's choice shows the chosen company's survey master data
  // first (also before an OK of the answer file).
  if (auswahlDialog && a.result == IDOK && !a.aktion)
    a.aktion = [](CDialog& d) {
      d.SendMessage(WM_COMMAND, (static_cast<WPARAM>(BN_CLICKED) << 16) | kErhebungsStammdaten, 0);
    };
  if (a.result == kDruckKnopf) {
    a.result = IDCANCEL;
    const CWnd* knopf = dialog.GetDlgItem(kDruckKnopf);
    if (knopf && knopf->IsWindowVisible() && knopf->IsWindowEnabled())
      a.aktion = [](CDialog& d) {
        d.SendMessage(WM_COMMAND, (static_cast<WPARAM>(BN_CLICKED) << 16) | kDruckKnopf, 0);
      };
  }
  if (m_bWeg && (a.result == IDCANCEL || a.result == IDNO) && m_sAbbruch.empty()) m_sAbbruch = klasse;
  if ((m_bWeg || storno) && klasse == "AskMonatDlg" && a.result == IDOK) {
    // The month of the message is the current one, as the run's message
    // centre writes it; a cancellation takes the month of its message.
    // Typed into the dialog's first input field.
    const PtDate heute = storno ? m_stornoMonat : PtDate();
    char monat[16];
    std::snprintf(monat, sizeof monat, "%02d.%04d", heute.Month(), heute.Year());
    a.aktion = [text = PtString(monat)](CDialog& dialog) {
      auto* maske = dynamic_cast<CNFormBase*>(&dialog);
      if (!maske) return;
      for (const auto& item : maske->Items())
        if (item->IsWindowVisible() && item->IsWindowEnabled() &&
            (item->m_art == ItemArt::Edit || item->m_art == ItemArt::Date)) {
          item->SetWindowText(text);
          return;
        }
    };
  }
  return a;
}

Modulsitzung::Modulsitzung(DialogAntworten antworten, const std::string& seitenordner)
    : m_antworten(std::move(antworten)), m_seiten(seitenordner) {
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
  mfc::Umgebung::Get().SetzeQuelle([this](const std::string& klasse, CDialog& dialog) {
    // The stock of stored forms is shown sorted: the run clicks the header
    // of its second column (the name).
    if (klasse == "ZMVBestandsManagerDlg")
      if (auto* maske = dynamic_cast<CNFormBase*>(&dialog))
        if (auto* liste = dynamic_cast<BGridCtrl*>(maske->FindItem(10217))) (void)liste->KlickeKopf(2, false);
    // The proposal list shows the month of the demo's proposals.
    if (klasse == "ZMVVorschlagslisteDlg" && m_bVorschlaege)
      if (auto* maske = dynamic_cast<CNFormBase*>(&dialog)) {
        maske->SetItemText(kVorschlagMonat, PtString("03.2021"));
        dialog.SendMessage(WM_COMMAND, (static_cast<WPARAM>(EN_KILLFOCUS) << 16) | kVorschlagMonat, 0);
      }
    // The checks of every stored form draw no pages: each form's pages and
    // dialogs are drawn by the steps that work it.
    if (m_bPruefen)
      ZeigeDialog(klasse, dialog, 0, m_seiten, false);
    else
      ZeigeDialog(klasse, dialog, ++m_nDialoge, m_seiten);
    if (klasse == "EStatDlg" && m_pErhebungsauftrag) ArbeiteAuftragsdialog(dialog);
    // The account typed is saved with OK; one kept stays as it is.
    if (klasse == "EStatOptionDlg" && m_bOptionen && ArbeiteOptionen(dialog)) {
      mfc::DialogAntwort ok;
      ok.result = IDOK;
      return std::optional<mfc::DialogAntwort>(std::move(ok));
    }
    // From the new-form dialog the run opens the payroll's proposal list.
    if (klasse == "ZMVNeuDlg" && m_bVorschlaege) {
      m_bVorschlaege = false;
      ZeigeVorschlaege(dialog);
    }
    return std::optional<mfc::DialogAntwort>(Antwort(klasse, dialog));
  });
  m_modul = m_uzmv.Start();
  SetCurrentModul(m_modul);
}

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

bool Modulsitzung::LadeProjekt(RQManager& arbeitsplatz, TMandant* mandant, Mandant& satz) {
  if (!m_modul) return false;
  arbeitsplatz.SetCurrentMandant(mandant);
  if (m_modul->LoadProjekt(&satz, &m_fenster->haupt) == 0) return true;
  std::cout << "  Formularfenster: Projekt nicht geladen\n";
  return false;
}

void Modulsitzung::SchliesseProjekt() {
  m_modul->CloseProjekt(0, 0, 1);
  m_modul->DestroyMenu();
  m_modul->SetMandant(nullptr);
}

Fensterergebnis Modulsitzung::StelleBereit(RQManager& arbeitsplatz, TMandant* mandant, uint32_t nummer,
                                           int seiten, bool zuordnen) {
  Mandant satz(mandant->GetMandantNr());
  if (!LadeProjekt(arbeitsplatz, mandant, satz)) return Fensterergebnis::NichtGeoeffnet;
  PtStringCSet link;
  link.Add(PtString("TopfId=" + std::to_string(nummer)));
  const size_t vorher = m_modul->GetFensterListe().size();
  m_seiten.SetzeSchritt("zu " + FormularTextVon(mandant, nummer));
  m_modul->HandleLink(&satz, &m_fenster->haupt, link);
  // A form that another workstation holds opens in no window of its own.
  CFrameWnd* fenster = m_modul->GetFensterListe().size() > vorher ? m_modul->GetFensterListe().back() : nullptr;
  CView* ansicht = fenster ? fenster->GetActiveView() : nullptr;
  CDocument* dokument = ansicht ? ansicht->GetDocument() : nullptr;
  const bool offen = dokument != nullptr;
  bool gesperrt = false;
  const auto* maske = dynamic_cast<const CNFormBase*>(ansicht);
  const bool nurLesen = offen && maske && maske->IsNurLesen();
  if (nurLesen) {
    std::cout << "  Formularfenster: " << fenster->GetWindowText() << " (nur lesen)\n";
    ZeichneFormular(mandant, nummer, fenster, m_seiten, seiten);
  } else if (offen) {
    std::cout << "  Formularfenster: " << fenster->GetWindowText() << "\n";
    // The pages filled from the field definitions, the form saved in one
    // unit, page 1 drawn, then provided; the operator continues and
    // provides in the current month, as the run's message centre writes it.
    // The refresh asks the certificate's absence: the operator confirms
    // the payroll's absence, unless the answer file says otherwise.
    m_bAuffrischen = true;
    ansicht->SendMessage(WM_COMMAND, kBefehlAuffrischen);
    m_bAuffrischen = false;
    (void)dokument->SaveModified();
    ZeichneFormular(mandant, nummer, fenster, m_seiten, seiten);
    if (zuordnen) {
      // The window's choice of employee and period, drawn; answered from the
      // answer file, else cancelled, so that the form stays as it is.
      std::cout << "  Arbeitnehmer und Zeitraum zuordnen (Befehl " << kBefehlZuordnen << "):\n";
      ansicht->SendMessage(WM_COMMAND, kBefehlZuordnen);
    }
    m_bWeg = true;
    m_sAbbruch.clear();
    const size_t boxenVorher = mfc::Umgebung::Get().m_boxes.size();
    ansicht->SendMessage(WM_COMMAND, kBefehlBereitstellen);
    m_bWeg = false;
    // The operator reads that another workstation holds the client and
    // tries again later.
    const auto& boxen = mfc::Umgebung::Get().m_boxes;
    for (size_t i = boxenVorher; i < boxen.size(); ++i)
      if (boxen[i].text.Utf8().starts_with(kMandantGesperrt)) gesperrt = true;
    if (!m_sAbbruch.empty()) std::cout << "  Formularfenster: im Dialog " << m_sAbbruch << " abgebrochen\n";
  } else {
    std::cout << "  Formularfenster: Formular " << nummer << " nicht geöffnet\n";
  }
  SchliesseProjekt();
  if (!offen) return Fensterergebnis::NichtGeoeffnet;
  if (!m_sAbbruch.empty()) return Fensterergebnis::Abgebrochen;
  if (nurLesen) return Fensterergebnis::NurLesen;
  return gesperrt ? Fensterergebnis::MandantGesperrt : Fensterergebnis::Bearbeitet;
}

Fensterergebnis Modulsitzung::FrischeAuf(RQManager& arbeitsplatz, TMandant* mandant, uint32_t nummer) {
  Mandant satz(mandant->GetMandantNr());
  if (!LadeProjekt(arbeitsplatz, mandant, satz)) return Fensterergebnis::NichtGeoeffnet;
  Fensterergebnis ergebnis = Fensterergebnis::NichtGeoeffnet;
  const std::set<std::string> vorher = Listenberichte();
  m_seiten.SetzeSchritt("zu " + FormularTextVon(mandant, nummer));
  if (CFrameWnd* fenster = OeffneFormular(*m_modul, m_fenster->haupt, satz, nummer)) {
    CView* ansicht = fenster->GetActiveView();
    const bool nurLesen = dynamic_cast<const CNFormBase*>(ansicht)->IsNurLesen();
    if (nurLesen) {
      ergebnis = Fensterergebnis::NurLesen;
    } else {
      m_bAuffrischen = true;
      ansicht->SendMessage(WM_COMMAND, kBefehlAuffrischen);
      m_bAuffrischen = false;
      if (CDocument* dokument = ansicht->GetDocument()) (void)dokument->SaveModified();
      // The window's company and period choice, answered with the form's
      // own client and quarter unless the answer file says otherwise: the
      // form keeps both and is refreshed again.
      m_erhebung = ErhebungsVorgabe(mandant, nummer);
      std::cout << "  Firma und Zeitraum wählen (Befehl " << kBefehlMandantAuswahl << "):\n";
      ansicht->SendMessage(WM_COMMAND, kBefehlMandantAuswahl);
      m_erhebung.reset();
      if (CDocument* dokument = ansicht->GetDocument()) (void)dokument->SaveModified();
      std::cout << "  nach der Auswahl: " << fenster->GetWindowText() << "\n";
      ergebnis = Fensterergebnis::Bearbeitet;
    }
    ZeichneFormular(mandant, nummer, fenster, m_seiten);
    if (!nurLesen) {
      // What the orders will report, before the run makes them: the
      // summary is cancelled unless the answer file says otherwise, so the
      // module makes no order of its own here.
      std::cout << "  Stammdaten der Erhebungsaufträge (Befehl " << kBefehlErhebungsauftraege << "):\n";
      (void)m_modul->OnCommand(&satz, &m_fenster->haupt, kBefehlErhebungsauftraege);
    }
    fenster->SendMessage(WM_CLOSE);
  }
  SchliesseProjekt();
  // The refresh's protocol, filed in the list manager under the next free
  // number.
  for (const std::string& bericht : Listenberichte())
    if (!vorher.contains(bericht)) NimmBericht(bericht);
  return ergebnis;
}

bool Modulsitzung::LegeEStatProtokollAb(TMandant* mandant, int64_t auftragId) {
  std::string datei, fehler;
  const int rc = m_uzmv.EStatProtokoll(mandant, auftragId, datei, fehler);
  if (rc != 0 || datei.empty()) {
    std::cout << "  Protokoll eSTATISTIK.core des Auftrags " << auftragId << ": nicht abgestellt"
              << (rc == 1 ? " (das Modul bietet es nicht an)" : fehler.empty() ? "" : " (" + fehler + ")") << "\n";
    return false;
  }
  NimmBericht(datei);
  return true;
}

void Modulsitzung::NimmBericht(const std::string& text) {
  // The title is the report's first line.
  std::ifstream in(text);
  std::string titel;
  std::getline(in, titel);
  std::cout << "  Bericht im Listenmanager abgestellt: " << text << " und " << PdfNeben(text) << " („" << titel
            << "“)\n";
  m_seiten.NimmBericht(text, titel);
}

int Modulsitzung::FuehreAus(RQManager& arbeitsplatz, const EigeneFormulare& eigeneFormulare,
                           const PaarFormulare& paarFormulare, const UVFormulare& uvFormulare,
                           const AufgefrischteFormulare& aufgefrischt, const SteuerFormulare& steuer,
                           const std::set<unsigned long>& ohneArbeitnehmer) {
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
    if (uint32_t nummer = eigenes == eigeneFormulare.end() ? 0 : eigenes->second) {
      PtStringCSet link;
      link.Add(PtString("TopfId=" + std::to_string(nummer)));
      modul->HandleLink(&satz, &haupt, link);
      std::cout << "Formular " << nummer << " geöffnet: " << modul->GetFensterListe().size() << " Fenster\n";
      if (!modul->GetFensterListe().empty())
        std::cout << "Formularfenster: " << modul->GetFensterListe().back()->GetWindowText() << "\n";
      ZeichneFormular(mandant, nummer, modul->GetFensterListe().empty() ? nullptr : modul->GetFensterListe().back(),
                      m_seiten);
      ZeigeLeiste(*modul, haupt, satz, "Befehlsleiste mit offenem Formular");
    }
    if (const auto paare = paarFormulare.find(mandant->GetMandantNr()); paare != paarFormulare.end()) {
      m_bAuffrischen = true;
      for (uint32_t nummer : paare->second) ZeigePaarFormular(*modul, haupt, satz, mandant, nummer, m_seiten);
      m_bAuffrischen = false;
    }
    if (const auto uv = uvFormulare.find(mandant->GetMandantNr()); uv != uvFormulare.end() && uv->second != 0) {
      m_bAuffrischen = true;
      ZeigeUVFormular(*modul, haupt, satz, mandant, uv->second, m_seiten);
      m_bAuffrischen = false;
    }
    if (const auto formulare = aufgefrischt.find(mandant->GetMandantNr()); formulare != aufgefrischt.end()) {
      m_bAuffrischen = true;
      for (uint32_t nummer : formulare->second)
        ZeigeAufgefrischtesFormular(*modul, haupt, satz, mandant, nummer, m_seiten);
      m_bAuffrischen = false;
    }
    if (const auto formulare = steuer.find(mandant->GetMandantNr()); formulare != steuer.end()) {
      std::cout << "Steuerformulare, aus den Stammdaten des Mandanten vorbelegt:\n";
      m_seiten.SetzeSchritt("Steuerformulare");
      for (uint32_t nummer : formulare->second) ZeigeSteuerformular(*modul, haupt, satz, mandant, nummer);
    }
    PtStringCSet keine;
    const bool lohn = !ohneArbeitnehmer.contains(mandant->GetMandantNr());
    if (lohn) {
      std::cout << "Bereitstellung der Entgeltbescheinigungen (Arbeitsschritt 2010):\n";
      m_seiten.SetzeSchritt("Bereitstellung der Entgeltbescheinigungen (Arbeitsschritt 2010)");
      modul->OnTreeCommand(&satz, &haupt, 2010, keine);
      std::cout << "Offene Fenster des Moduls: " << modul->GetFensterListe().size() << "\n";
      m_seiten.SetzeSchritt("Meldecenter");
      ZeichneMeldecenter(*modul, haupt, satz, m_seiten);
    }
    // The client's stock of stored forms (work item 2002): drawn sorted by
    // name; the answer file may open ("OK") or print ("Drucken") its first
    // row.
    std::cout << "Bestandsmanager (Arbeitsschritt 2002):\n";
    m_seiten.SetzeSchritt("Bestandsmanager (Arbeitsschritt 2002)");
    modul->OnTreeCommand(&satz, &haupt, 2002, keine);
    if (lohn) {
      ErstelleAusFehlzeit(*modul, haupt, satz, mandant);
      // The payroll's proposals of certificates, from the new-form dialog.
      std::cout << "Vorschlagsliste EEL (Neues Formular, Befehl " << kBefehlNeu << "):\n";
      m_seiten.SetzeSchritt("Neues Formular (Befehl 61000)");
      m_bVorschlaege = true;
      (void)modul->OnCommand(&satz, &haupt, kBefehlNeu);
      m_bVorschlaege = false;
    }
    modul->CloseProjekt(0, 0, 1);
    modul->DestroyMenu();
    modul->SetMandant(nullptr);
  }
  return ergebnis;
}

Modulsitzung::Formularpruefung Modulsitzung::OeffneJedesFormular(RQManager& arbeitsplatz) {
  Formularpruefung ergebnis;
  if (!m_modul) return ergebnis;
  CNMDIFrameWnd& haupt = m_fenster->haupt;
  for (TMandant* mandant : arbeitsplatz.GetMandanten()) {
    Mandant satz(mandant->GetMandantNr());
    const std::string mandantNr = "Mandant " + std::to_string(mandant->GetMandantNr());
    if (!LadeProjekt(arbeitsplatz, mandant, satz)) {
      ergebnis.vNichtGeoeffnet.push_back("Mandant " + std::to_string(mandant->GetMandantNr()) + ": Projekt nicht geladen");
      continue;
    }
    std::cout << "Mandant " << mandant->GetMandantNr() << ":\n";
    ZmvFormularQuery query;
    query.Setm_TopfID(static_cast<uint32_t>(mandant->GetMandantID()));
    query.Setm_Type(0);
    query.SortBym_ID(0);
    ZmvFormularIndirectLSet liste;
    if (ZmvFormularAllSet(mandant->GetBase()).Query(query, liste) != 0) {
      ergebnis.vNichtGeoeffnet.push_back(mandantNr + ": die Formulare können nicht gelesen werden");
      SchliesseProjekt();
      continue;
    }
    for (long i = 0; i < liste.GetNum(); ++i) {
      const ZmvFormular& formular = *liste.GetAt(i);
      std::string klasse;
      // The dialogs' stored settings are no form of the catalogue.
      if (Seitenlayouts(formular.m_ArbeitnehmerID, &klasse).empty()) continue;
      const std::string name = "Formular " + std::to_string(formular.m_ID) + " „" + formular.m_Bezeichnung.Utf8() + "“";
      const size_t maskenVorher = Maskenfehler().size();
      PtStringCSet link;
      link.Add(PtString("TopfId=" + std::to_string(formular.m_ID)));
      const size_t vorher = m_modul->GetFensterListe().size();
      m_modul->HandleLink(&satz, &haupt, link);
      CFrameWnd* fenster = m_modul->GetFensterListe().size() > vorher ? m_modul->GetFensterListe().back() : nullptr;
      CView* ansicht = fenster ? fenster->GetActiveView() : nullptr;
      const auto* maske = dynamic_cast<const CNFormBase*>(ansicht);
      if (!maske) {
        // A run started beside this one may have given up a new form since
        // the list was read (a certificate refused when it was completed):
        // that is no stored form left unopened.
        ZmvFormularQuery nochDa;
        nochDa.Setm_TopfID(static_cast<uint32_t>(mandant->GetMandantID()));
        nochDa.Setm_ID(formular.m_ID);
        ZmvFormularIndirectLSet gefunden;
        if (ZmvFormularAllSet(mandant->GetBase()).Query(nochDa, gefunden) == 0 && gefunden.Records().empty()) {
          std::cout << name << ": inzwischen von einem anderen Lauf verworfen\n";
          continue;
        }
        std::cout << name << ": nicht geöffnet\n";
        ergebnis.vNichtGeoeffnet.push_back(mandantNr + ": " + name + " nicht geöffnet");
        continue;
      }
      std::string zeile = name + ": Formularfenster: " + fenster->GetWindowText().Utf8();
      if (Maskenfehler().size() > maskenVorher) {
        zeile += " – " + Maskenfehler().back();
        ergebnis.vNichtGeoeffnet.push_back(mandantNr + ": " + name + ": " + Maskenfehler().back());
      }
      if (maske->IsNurLesen()) zeile += " (nur lesen)";
      // A certificate still open to providing: its window offers the
      // command. The survey's order is the survey run's step.
      haupt.GetCommandBars().UpdateState(*m_modul, &satz, &haupt);
      bool bereitstellbar = false;
      for (CXTPToolBar& bar : haupt.GetCommandBars().ToolBars())
        for (CXTPControl& c : bar.Controls())
          if (c.id == kBefehlBereitstellen && c.enabled) bereitstellbar = true;
      if (bereitstellbar && klasse != kErhebungsklasse) {
        // Refreshed from the payroll first, as a clerk does before providing.
        std::cout << name << ": aufgefrischt und die Bereitstellung geprüft im Formularfenster\n";
        m_sPruefung = "keine Frage der Bereitstellung";
        m_bPruefen = true;
        m_bAuffrischen = true;
        ansicht->SendMessage(WM_COMMAND, kBefehlAuffrischen);
        m_bAuffrischen = false;
        ansicht->SendMessage(WM_COMMAND, kBefehlBereitstellen);
        m_bPruefen = false;
        const std::string kurz = mandantNr + " Formular " + std::to_string(formular.m_ID);
        ergebnis.vGeprueft.push_back(kurz);
        if (m_sPruefung.empty()) {
          zeile += " – Prüfung ohne Fehler";
        } else {
          zeile += " – Prüfung: " + m_sPruefung;
          ergebnis.vFehlerhaft.push_back(kurz);
        }
      }
      std::cout << zeile << "\n";
      fenster->SendMessage(WM_CLOSE);
    }
    SchliesseProjekt();
  }
  return ergebnis;
}

void Modulsitzung::ErstelleAusFehlzeit(TModulDll& modul, CNMDIFrameWnd& haupt, Mandant& satz, TMandant* mandant) {
  // The payroll asks for the certificate of Anna Schmidt's sick leave
  // (absence 100001) through its link: the creation asks the absence in its
  // dialog, drawn like every dialog, and the operator confirms it unless the
  // answer file says otherwise. The first run of a data folder makes the
  // certificate, whose pages are drawn in its window; on later runs the
  // absence has its certificate and the dialog refuses a second one.
  std::cout << "Entgeltbescheinigung aus einer Fehlzeit (Verknüpfung der Lohnabrechnung):\n";
  m_seiten.SetzeSchritt("Entgeltbescheinigung aus einer Fehlzeit (Verknüpfung der Lohnabrechnung)");
  const PtString fehlzeit("100001");
  PtStringCSet link;
  for (const char* t : {"Action=X", "FormId=1101", "BeschMonat=01.02.2021", "LArbTag=26.02.2021",
                        "FehlzBeginn=01.03.2021", "FehlzEnde=14.04.2021", "PerNr=1", "LfdNr=0", "Name=Schmidt",
                        "Vorname=Anna", "AbrMonat=01.03.2021"})
    link.Add(PtString(t));
  link.Add(PtString("sID=") + fehlzeit);
  // The new form is numbered after every form stored before the link.
  uint32_t vorherNummer = 0;
  bool vorhanden = false;
  if (ZmvFormularAllSet(mandant->GetBase())
          .HighestID(static_cast<uint32_t>(mandant->GetMandantID()), 0, vorherNummer, vorhanden) != 0 ||
      !vorhanden)
    vorherNummer = 0;
  const size_t vorher = modul.GetFensterListe().size();
  // A refusal (the absence has its certificate) is shown as a message box,
  // which the output lists: the run goes on.
  m_bVerknuepfung = true;
  modul.HandleLink(&satz, &haupt, link);
  m_bVerknuepfung = false;
  CFrameWnd* fenster = modul.GetFensterListe().size() > vorher ? modul.GetFensterListe().back() : nullptr;
  if (!fenster) {
    std::cout << "  kein Formular erstellt\n";
    return;
  }
  const std::vector<uint32_t> neu = FormulareDerFehlzeit(mandant, vorherNummer, fehlzeit);
  if (neu.size() == 1) {
    std::cout << "  Formular " << neu.front() << " erstellt und geöffnet: " << fenster->GetWindowText() << "\n";
    ZeichneFormular(mandant, neu.front(), fenster, m_seiten);
  } else {
    std::cout << "  Formular erstellt und geöffnet, aber " << neu.size() << " neue Formulare der Fehlzeit " << fehlzeit
              << " gefunden\n";
  }
  fenster->SendMessage(WM_CLOSE);
}

void Modulsitzung::ZeigeSteuerformular(TModulDll& modul, CNMDIFrameWnd& haupt, Mandant& satz, TMandant* mandant,
                                       uint32_t nummer) {
  CFrameWnd* fenster = OeffneFormular(modul, haupt, satz, nummer);
  if (!fenster) return;
  m_seiten.SetzeSchritt("zu " + FormularTextVon(mandant, nummer));
  CView* ansicht = fenster->GetActiveView();
  auto* maske = dynamic_cast<CNFormBase*>(ansicht);
  ansicht->SendMessage(WM_COMMAND, kBefehlAuffrischen);
  ZeichneFormular(mandant, nummer, fenster, m_seiten);
  if (maske->FindItem(kBefehlKontenwahl)) {
    // The bank notice: IBAN, BIC, bank and the deviating holder before and
    // after the account chosen in the dialog.
    const auto bank = [maske] {
      return "IBAN \"" + maske->GetItemText(2200).Utf8() + "\", BIC \"" + maske->GetItemText(2210).Utf8() +
             "\", Kreditinstitut \"" + maske->GetItemText(2220).Utf8() + "\", abweichender Kontoinhaber \"" +
             maske->GetItemText(2260).Utf8() + "\"";
    };
    std::cout << "  vorbelegt: " << bank() << "\n  Kontenauswahl (Befehl " << kBefehlKontenwahl << "):\n";
    m_bKontenwahl = true;
    ansicht->SendMessage(WM_COMMAND, kBefehlKontenwahl);
    m_bKontenwahl = false;
    std::cout << "  nach der Kontenauswahl: " << bank() << "\n";
    ZeichneFormular(mandant, nummer, fenster, m_seiten, 10, ", nach der Kontenauswahl");
    std::cout << "  Finanzamt wählen (Befehl " << kBefehlFinanzamt << "):\n";
    ansicht->SendMessage(WM_COMMAND, kBefehlFinanzamt);
  }
  // A questionnaire that can file: its ELSTER order through the window's
  // "Elster" popup.
  if (ElsterPopup(fenster)) ErstelleElsterAuftrag(modul, haupt, satz, mandant, nummer, *fenster, m_seiten);
  // The partnership's forms are printed with their partners' attachments
  // behind them (an Anlage FB per partner, an insert sheet per further
  // three partners); the filed list's pages are named by their heads.
  if (mandant && mandant->GetMandantNr() == 1003) {
    const size_t vorher = fiskalkit::Druckauftraege().size();
    std::cout << "  Drucken (Befehl " << kBefehlDrucken << "):\n";
    m_sDruckFormular = FormularTextVon(mandant, nummer);
    m_bDrucken = true;
    ansicht->SendMessage(WM_COMMAND, kBefehlDrucken);
    m_bDrucken = false;
    if (fiskalkit::Druckauftraege().size() > vorher) {
      // The filed list: the form's pages, then its attachments'; counted
      // by the documents' titles in the page heads.
      const std::string ablage = fiskalkit::Druckauftraege().back().ablage;
      NimmBericht(ablage);
      std::ifstream liste(ablage);
      std::string zeile;
      int seiten = 0;
      bool kopf = false;
      std::map<std::string, int> teile;
      std::vector<std::string> reihe;
      while (std::getline(liste, zeile)) {
        if (zeile.starts_with("--- Seite ")) {
          ++seiten;
          kopf = true;
          continue;
        }
        if (!kopf) continue;
        kopf = false;
        const std::string titel = zeile.substr(0, zeile.find(" – Seite"));
        if (teile[titel]++ == 0) reihe.push_back(titel);
      }
      std::cout << "  " << seiten << " Seiten gedruckt:";
      for (size_t i = 0; i < reihe.size(); ++i)
        std::cout << (i == 0 ? " " : ", ") << reihe[i] << " (" << teile[reihe[i]] << ")";
      std::cout << "\n";
    } else {
      std::cout << "  nicht gedruckt\n";
    }
    m_sDruckFormular.clear();
  }
  if (CDocument* dokument = ansicht->GetDocument()) (void)dokument->SaveModified();
  fenster->SendMessage(WM_CLOSE);
}

void Modulsitzung::ZeigeVorschlaege(CDialog& neu) {
  // Its month set to March 2021, drawn, answered from the answer file (else
  // cancelled: no proposal is taken over or removed).
  m_bVorschlaege = true;
  neu.SendMessage(WM_COMMAND, (static_cast<WPARAM>(BN_CLICKED) << 16) | kVorschlagKnopf, 0);
  m_bVorschlaege = false;
}

std::vector<std::string> Modulsitzung::Maskenfehler() const {
  return m_fenster ? m_fenster->anwendung.GetMaskenfehler() : std::vector<std::string>{};
}

std::vector<std::string> Modulsitzung::Speicherfehler() const {
  return m_fenster ? m_fenster->anwendung.GetFehlschlaege() : std::vector<std::string>{};
}
