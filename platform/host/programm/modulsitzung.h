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
#include <string>

class RQManager;

// The operator's answers by dialog class, taken in order.
using DialogAntworten = std::map<std::string, std::deque<int>>;
// Reads an answer file: one line "<dialog class> <answer>" each (OK,
// Abbrechen, Ja, Nein, Fortsetzen or a number), "#" lines are comments.
// False and a printed reason when it cannot be read or a line is no answer.
bool LeseAntworten(const std::string& datei, DialogAntworten& antworten);

// The stored sick-pay certificate this run made, by client number: the
// session opens only these.
using EigeneFormulare = std::map<unsigned long, uint32_t>;

// 0 when the session ran, else 1 (the reason is printed).
int FuehreOberflaechenModulAus(RQManager& arbeitsplatz, DialogAntworten antworten,
                               const EigeneFormulare& eigeneFormulare);
