#pragma once
// The demo run: every client through the business library's steps (the
// demo driver) and the module's form window, then the module's
// walkthrough (host/schritte/), the check of every stored form and the
// result line.
#include <string>

#include "antwortdatei.h"

class RQManager;
namespace host {
class ExtentDll;
}

// What the call asks of the demo run.
struct Vorfuehrungsauftrag {
  std::string ordner;        // the data folder, as the call names it
  bool datenservice = false;  // the messages go to the data service
  bool loescheDatei = false;  // the newest file of each client deleted at the end
  bool ordnerAngelegt = false;  // this run made the data folder: its forms are checked
  DialogAntworten antworten;  // the operator's answers
};

// The demo run; the business library is unloaded at its end. Prints the
// result line and answers the exit code (0 every step worked, 1 one
// failed).
int Vorfuehrung(RQManager& arbeitsplatz, host::ExtentDll& kzmv, Vorfuehrungsauftrag auftrag);

// The last line of every run: what was written where, or what failed; the
// code given.
int Ende(int code, const std::string& zeile);
inline constexpr int kErfolg = 0;
inline constexpr int kFehler = 1;
