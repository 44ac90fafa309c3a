#pragma once
// The host's session with the user-interface module: it loads the module
// through its protocol, opens each client's project, lists the module's
// menu, command bar and work items, opens the demo certificate through a
// link and starts the providing run, whose message dialog it shows. Every
// dialog the module opens is printed and drawn as an HTML page into
// "<data>/html"; its answer comes from the operator's answer file or is the
// default, which is printed.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ansichtkit/ansichtkit.h"
#include "host/uimodul.h"
#include "rahmen32/rahmen32.h"

class RQManager;
class TMandant;
class TModulDll;

// The operator's answers by dialog class, taken in order.
using DialogAntworten = std::map<std::string, std::deque<int>>;
// Reads an answer file: one line "<dialog class> <answer>" each (OK,
// Abbrechen, Ja, Nein, Fortsetzen or a number), "#" lines are comments.
// False and a printed reason when it cannot be read or a line is no answer.
bool LeseAntworten(const std::string& datei, DialogAntworten& antworten);

// The stored sick-pay certificate this run made, by client number: the
// session opens only these.
using EigeneFormulare = std::map<unsigned long, uint32_t>;
// The stored forms with exclusive check boxes of each client, by client
// number: the session shows each before the providing run.
using PaarFormulare = std::map<unsigned long, std::vector<uint32_t>>;

// The module loaded and the host's windows made, for the whole run.
class Modulsitzung {
 public:
  explicit Modulsitzung(DialogAntworten antworten);
  ~Modulsitzung();
  Modulsitzung(const Modulsitzung&) = delete;
  Modulsitzung& operator=(const Modulsitzung&) = delete;

  bool IsGeladen() const { return m_modul != nullptr; }
  // The demo road in the form window: opens the client's stored form
  // (its number in the pot) editable, fills its pages from the field
  // definitions, saves it, draws page 1 and provides it, answering the
  // providing dialogs as the operator does. False when the form could not
  // be opened for providing.
  bool StelleBereit(RQManager& arbeitsplatz, TMandant* mandant, uint32_t nummer);
  // Lists the module's menu, command bar and work items per client, shows
  // the demo certificate and the forms with exclusive check boxes (each
  // refreshed, its first pair's box ticked and then the partner, page 1
  // drawn, closed) and starts the providing run: 0, else 1 (the reason is
  // printed).
  int FuehreAus(RQManager& arbeitsplatz, const EigeneFormulare& eigeneFormulare,
                const PaarFormulare& paarFormulare = {});

 private:
  struct Fenster {
    CNWinApp anwendung;
    CNMDIFrameWnd haupt;
    CNMultiDocTemplate vorlage{&haupt};
  };
  DialogAntworten m_antworten;
  // Items the run itself fills into a dialog before answering it.
  std::map<std::string, std::map<UINT, PtString>> m_eingaben;
  host::OberflaechenModul m_uzmv;
  std::unique_ptr<Fenster> m_fenster;
  TModulDll* m_modul = nullptr;
  int m_nDialoge = 0;
};
