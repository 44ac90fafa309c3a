#pragma once
// The walkthrough's steps for each client, in the order they run: one line
// each. A step's file registers its step at its place:
//   const SchrittEintrag kBestandEintrag(Platz::Bestand, [] { return std::make_unique<Bestandsmanager>(); });
// Every place has exactly one step; the walkthrough refuses to start
// otherwise, naming the place.
#include <functional>
#include <memory>
#include <vector>

#include "schritt.h"

enum class Platz {
  Menue,                // the module's menu, command bar and work items (menue.cpp)
  EigenesFormular,      // the certificate the road made, drawn in its window (eigenesformular.cpp)
  Paarformulare,        // forms with exclusive check boxes (paarformulare.cpp)
  UVFormular,           // the accident insurance's certificate, its overtime table (uvformular.cpp)
  Aufgefrischt,         // the forms that fill themselves from the payroll (aufgefrischt.cpp)
  Steuerformulare,      // the tax forms: account choice, ELSTER order, print (steuerformulare.cpp)
  Bereitstellungslauf,  // the providing run (work item 2010) and the message centre (bereitstellungslauf.cpp)
  Bestand,              // the stock of stored forms (work item 2002) (bestand.cpp)
  Verknuepfung,         // the payroll's link asking a certificate of an absence (verknuepfung.cpp)
  Kinderkrankengeld,    // the link's sick-child certificates of an absence over two months (kinderkrank.cpp)
  Vorschlaege,          // the payroll's proposals from the new-form dialog (vorschlaege.cpp)
  Anzahl                // (the number of places, no step)
};

// Registers a step at its place, when the program starts.
class SchrittEintrag {
 public:
  using Fabrik = std::function<std::unique_ptr<Schritt>()>;
  SchrittEintrag(Platz platz, Fabrik fabrik);
};

// The walkthrough's steps in the order of their places; empty, and the
// place named in fehler, when a place has no step or two.
std::vector<std::unique_ptr<Schritt>> Rundgangsschritte(std::string& fehler);
