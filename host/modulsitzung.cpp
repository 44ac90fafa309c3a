/*
 * Starts the interface module inside windows the host makes and answers the dialogs it opens. The
 * constructor loads the library, builds the windows, registers Beantworte as the dialog source and
 * starts the module; the destructor takes this back before unloading. Im keeps a step on a stack
 * while a command runs. A dialog raised meanwhile reaches the innermost step through Beantworte,
 * is printed and drawn by ZeigeDialog, and goes on to Antwort where the step returns no answer of
 * its own.
 */
#include "modulsitzung.h"

#include <fstream>
#include <iostream>

#include "ansichtkit/ansichtkit.h"
#include "hostdienst/modul.h"
#include "instkonf/instkonf.h"
#include "rahmen32/bedienung.h"
#include "schritt.h"
#include "trq/tmandant.h"
#include "vakit/ergebnis.h"

// The host's windows: the application, its main frame and the default
// template.
struct Modulsitzung::Fenster {
  // The order of the members counts: vorlage takes the address of haupt, so haupt is built before
  // it and destroyed after it.
  CNWinApp anwendung;
  CNMDIFrameWnd haupt;
  CNMultiDocTemplate vorlage{&haupt};
};

Modulsitzung::Modulsitzung(DialogAntworten antworten, const std::string& seitenordner)
    : m_antworten(std::move(antworten)), m_seiten(seitenordner), m_grundschritt(std::make_unique<Schritt>()) {
  std::string fehler;
  const std::string pfad = host::ModulPfad("libuzmv.so");
  // After a failed load m_fenster and m_modul stay null: IsGeladen is false and the destructor
  // goes straight to Unload.
  if (!m_uzmv.Load(pfad, fehler)) {
    std::cerr << "Oberflächenmodul nicht geladen: " << fehler << "\n";
    return;
  }
  std::cout << "Oberflächenmodul geladen: " << pfad << " (Projekt " << m_uzmv.GetProjektName() << ", "
            << m_uzmv.GetNumAttributes() << " Attribute)\n";
  // The module is the current one.
  m_fenster = std::make_unique<Fenster>();
  m_fenster->haupt.Create(nullptr, 0, WS_VISIBLE, CRect(0, 0, 1024, 768), PtString("Korvane"));
  m_fenster->anwendung.m_pMainWnd = &m_fenster->haupt;
  SetDefaultTemplate(&m_fenster->vorlage);
  // Set before Start, so a dialog opened during the start is answered too. The lambda holds this
  // and must be removed before the session ends.
  mfc::Umgebung::Get().SetzeQuelle([this](const std::string& klasse, CDialog& dialog) {
    return std::optional<mfc::DialogAntwort>(Beantworte(klasse, dialog));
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

// Valid after a successful load only; m_fenster is null otherwise.
CNMDIFrameWnd& Modulsitzung::Haupt() { return m_fenster->haupt; }

// The step is kept by address and must outlive tu. Calls may nest: an inner step answers until its
// tu returns, then the outer one again.
void Modulsitzung::Im(Schritt& schritt, const std::function<void()>& tu) {
  m_aktiv.push_back(&schritt);
  // The destructor pops the step even when tu throws, so no finished step stays active.
  struct Ende {
    std::vector<Schritt*>& aktiv;
    ~Ende() { aktiv.pop_back(); }
  } ende{m_aktiv};
  tu();
}

bool Modulsitzung::LadeProjekt(RQManager& arbeitsplatz, TMandant* mandant, Mandant& satz) {
  if (!m_modul) return false;
  arbeitsplatz.SetCurrentMandant(mandant);
  // 0 means loaded. On failure the current client set above stays set.
  if (m_modul->LoadProjekt(&satz, &m_fenster->haupt) == 0) return true;
  std::cout << "  Formularfenster: Projekt nicht geladen\n";
  return false;
}

// Call it after LadeProjekt returned true; m_modul is not checked here.
void Modulsitzung::SchliesseProjekt() {
  // A form that could not be stored said so itself (and counts as a failed
  // step); its window still ends.
  if (m_modul->CloseProjekt(0, 0, 1) != 0) std::cout << "  Formularfenster: nicht jedes Formular wurde gespeichert\n";
  m_modul->DestroyMenu();
  m_modul->SetMandant(nullptr);
}

void Modulsitzung::NimmBericht(const std::string& text) {
  // The title is the report's first line.
  std::ifstream in(text);
  // Stays empty when the file cannot be read; the report is taken all the same.
  std::string titel;
  std::getline(in, titel);
  std::cout << "  Bericht im Listenmanager abgestellt: " << instkonf::ImDatenordner(text) << " und "
            << instkonf::ImDatenordner(PdfNeben(text)) << " („" << titel << "“)\n";
  m_seiten.NimmBericht(text, titel);
}

std::vector<std::string> Modulsitzung::Maskenfehler() const {
  return m_fenster ? m_fenster->anwendung.GetMaskenfehler() : std::vector<std::string>{};
}

std::vector<std::string> Modulsitzung::Speicherfehler() const {
  return m_fenster ? m_fenster->anwendung.GetFehlschlaege() : std::vector<std::string>{};
}

mfc::DialogAntwort Modulsitzung::Beantworte(const std::string& klasse, CDialog& dialog) {
  Schritt& schritt = m_aktiv.empty() ? *m_grundschritt : *m_aktiv.back();
  schritt.Vorbereite(klasse, dialog);
  ZeigeDialog(klasse, dialog, schritt.ZeichnetDialoge());
  // An answer from Arbeite ends the matter: the answer file's queue is not touched and Ergaenze is
  // not called.
  if (std::optional<mfc::DialogAntwort> eigene = schritt.Arbeite(klasse, dialog)) return std::move(*eigene);
  return Antwort(klasse, dialog, schritt);
}

mfc::DialogAntwort Modulsitzung::Antwort(const std::string& klasse, CDialog& dialog, Schritt& schritt) {
  mfc::DialogAntwort a;
  auto& liste = m_antworten[klasse];
  // Each answer serves one dialog: with two entries for a class, its third dialog falls to the
  // step's Vorgabe.
  if (schritt.FragtAntwortdatei() && !liste.empty()) {
    a = liste.front();
    liste.pop_front();
    std::cout << "  Antwort: " << AntwortText(a.result);
    for (const auto& [id, text] : a.eingaben) std::cout << " " << id << "=" << text;
    std::cout << "\n";
  } else if (std::optional<Antwortvorgabe> vorgabe = schritt.Vorgabe(klasse, dialog)) {
    a = std::move(vorgabe->antwort);
    std::cout << "  Antwort (Vorgabe " << vorgabe->wer << "): " << vorgabe->was << "\n";
  } else {
    a.result = IDCANCEL;
    std::cout << "  Antwort (Vorgabe): Abbrechen\n";
  }
  // "Drucken" presses the dialog's print button on its chosen row, which
  // closes the dialog.
  if (a.result == kDruckKnopf) {
    // With the button locked, plain cancelling remains. Ergaenze below sees IDCANCEL, not
    // kDruckKnopf.
    a.result = IDCANCEL;
    // Free when the answer was chosen, the dialog still open.
    if (bedienung::IstFrei(dialog, kDruckKnopf))
      a.aktion = [](CDialog& d) {
        vakit::Verwirf(bedienung::Klicke(d, kDruckKnopf), "a button no longer free leaves the answer chosen");
      };
  }
  schritt.Ergaenze(klasse, dialog, a);
  return a;
}

void Modulsitzung::ZeigeDialog(const std::string& klasse, CDialog& dialog, bool zeichnen) {
  // Every dialog drawn takes the next number, also one without a mask.
  const int nummer = zeichnen ? ++m_nDialoge : 0;
  std::cout << "Dialog " << klasse << ": \"" << dialog.GetWindowText() << "\"\n";
  auto* maske = dynamic_cast<CNFormBase*>(&dialog);
  // Without a mask there are no items to list and no page, just the title line above.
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
  // Pads to two digits: dialog 3 gives "03-", dialog 100 gives "100-".
  std::snprintf(name, sizeof name, "%02d-", nummer);
  const std::string titel = dialog.GetWindowText().IsEmpty() ? klasse : dialog.GetWindowText().Utf8();
  const std::string datei =
      m_seiten.Zeichne(*maske, PtString(titel), name + klasse,
                       "Dialog " + klasse + " „" + titel + "“" + (m_seiten.Schritt().empty() ? "" : " – " + m_seiten.Schritt()));
  if (!datei.empty()) std::cout << "  Seite: " << instkonf::ImDatenordner(datei) << "\n";
}
