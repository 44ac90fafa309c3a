#pragma once
// The host's session with the user-interface module: the module loaded
// through its protocol and the host's windows made, for the whole run.
// Every dialog the module opens is printed and drawn as an HTML page into
// "<data>/html" (Seitenbuch); its answer comes from the active step
// (schritt.h): the operator's answer file first, else the step's default,
// else "Abbrechen", each printed. The steps of the run are in
// host/schritte/ (schritte.h).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ansichtkit/ansichtkit.h"
#include "antwortdatei.h"
#include "hostdienst/uimodul.h"
#include "rahmen32/rahmen32.h"
#include "seitenbuch.h"

class Mandant;
class RQManager;
class Schritt;
class TMandant;
class TModulDll;

// What the host adds to the module's main window when a person works it:
// the demo certificate to open through its link (0: none) and the host's
// message centre's writing step (what it did, one line).
struct Bedienhilfen {
  uint32_t nDemoFormular = 0;
  std::function<std::string(TMandant*)> schreibe;
  // The host's ELSTER service takes the client's newest order: its
  // document is written under "elster/" of the data folder; what was
  // written, in words (the path relative to the data folder).
  std::function<std::string(TMandant*)> elster;
};

class Modulsitzung {
 public:
  // Its pages go into the folder of the data folder named (see Seitenbuch).
  explicit Modulsitzung(DialogAntworten antworten, const std::string& seitenordner = "html");
  ~Modulsitzung();
  Modulsitzung(const Modulsitzung&) = delete;
  Modulsitzung& operator=(const Modulsitzung&) = delete;

  bool IsGeladen() const { return m_modul != nullptr; }
  // The module and the host's main frame (only while IsGeladen).
  TModulDll& Modul() { return *m_modul; }
  CNMDIFrameWnd& Haupt();
  host::OberflaechenModul& Oberflaeche() { return m_uzmv; }
  Seitenbuch& Seiten() { return m_seiten; }

  // Runs tu with the step active: the dialogs the module opens meanwhile
  // are answered by it (steps nest: the innermost answers).
  void Im(Schritt& schritt, const std::function<void()>& tu);

  // The client's project loaded in the module for one form window (false,
  // said on the output, when it cannot be), and closed again.
  [[nodiscard]] bool LadeProjekt(RQManager& arbeitsplatz, TMandant* mandant, Mandant& satz);
  void SchliesseProjekt();

  // A report filed in the list manager (its text's path): said on the
  // output, taken into the run's reports with its title.
  void NimmBericht(const std::string& text);
  // A step that failed (one line naming what and why): said in the run's
  // result, which it fails.
  void Fehler(std::string zeile) { m_fehler.push_back(std::move(zeile)); }
  const std::vector<std::string>& Fehlschlaege() const { return m_fehler; }
  // The layouts of pages and dialogs that could not be shown in the run,
  // each reason once: every one is a failed step.
  std::vector<std::string> Maskenfehler() const;
  // The forms whose saving failed in the run (form, database and reason),
  // in the order met: every one is a failed step.
  std::vector<std::string> Speicherfehler() const;

  // Serves the module to a person in a browser on this machine (127.0.0.1,
  // the port; 0 takes a free one) for the first client, until the person
  // ends it or the process is interrupted (Ctrl-C); prints the address with
  // its session token. 0, else 1 (the reason is printed). (bedienung.cpp)
  int Bediene(RQManager& arbeitsplatz, int port, const Bedienhilfen& hilfen);

 private:
  struct Fenster;
  // The answer of a dialog the module opens, by the active step.
  mfc::DialogAntwort Beantworte(const std::string& klasse, CDialog& dialog);
  mfc::DialogAntwort Antwort(const std::string& klasse, CDialog& dialog, Schritt& schritt);
  // Prints what the dialog shows and, when zeichnen, draws it as the run's
  // next numbered dialog page.
  void ZeigeDialog(const std::string& klasse, CDialog& dialog, bool zeichnen);

  DialogAntworten m_antworten;
  Seitenbuch m_seiten;
  host::OberflaechenModul m_uzmv;
  std::unique_ptr<Fenster> m_fenster;
  TModulDll* m_modul = nullptr;
  // The active steps, the innermost last; none: the base step (answer
  // file, else cancel).
  std::vector<Schritt*> m_aktiv;
  std::unique_ptr<Schritt> m_grundschritt;
  std::vector<std::string> m_fehler;
  int m_nDialoge = 0;
};
