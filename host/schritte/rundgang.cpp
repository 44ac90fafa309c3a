// The walkthrough: every client's project loaded in the module, the
// registered steps taken in the order of their places.
#include "rundgang.h"

#include <iostream>

#include "hostdienst/modul.h"
#include "modulsitzung.h"
#include "schritte.h"
#include "trq/tmandant.h"

namespace {

// Collects step factories by place while static objects are constructed, then builds one step per
// place and runs them all for each client. SchrittEintrag fills the register, Rundgangsschritte
// checks it and creates the steps, and FuehreRundgangAus loads each project, runs the steps and
// closes it. The steps are created once, so whatever a step stores in its members carries over to
// the next client.
std::vector<std::vector<SchrittEintrag::Fabrik>>& Schrittregister() {
  // Built on first call, so a SchrittEintrag in another source file can register whatever the
  // order of static initialisation.
  static std::vector<std::vector<SchrittEintrag::Fabrik>> plaetze(static_cast<size_t>(Platz::Anzahl));
  return plaetze;
}

}  // namespace

SchrittEintrag::SchrittEintrag(Platz platz, Fabrik fabrik) {
  Schrittregister().at(static_cast<size_t>(platz)).push_back(std::move(fabrik));
}

std::vector<std::unique_ptr<Schritt>> Rundgangsschritte(std::string& fehler) {
  std::vector<std::unique_ptr<Schritt>> schritte;
  const auto& plaetze = Schrittregister();
  for (size_t i = 0; i < plaetze.size(); ++i) {
    if (plaetze[i].size() != 1) {
      fehler = "Platz " + std::to_string(i) + " des Rundgangs (host/schritte/rundgang.h) hat " +
               std::to_string(plaetze[i].size()) + " Schritte statt einem";
      return {};
    }
    schritte.push_back(plaetze[i].front()());
  }
  return schritte;
}

int FuehreRundgangAus(Modulsitzung& sitzung, RQManager& arbeitsplatz, const Laufplan& plan) {
  if (!sitzung.IsGeladen()) return 1;
  std::string fehler;
  const std::vector<std::unique_ptr<Schritt>> schritte = Rundgangsschritte(fehler);
  // Empty can only mean a refused register: with 11 places, success gives 11 steps.
  if (schritte.empty()) {
    std::cout << "Rundgang: " << fehler << "\n";
    return 1;
  }
  int ergebnis = 0;
  const Demoformulare keine;
  for (TMandant* mandant : arbeitsplatz.GetMandanten()) {
    arbeitsplatz.SetCurrentMandant(mandant);
    Mandant satz(mandant->GetMandantNr());
    std::cout << "\nMandant " << mandant->GetMandantNr() << " " << mandant->GetName() << "\n";
    const int geladen = sitzung.Modul().LoadProjekt(&satz, &sitzung.Haupt());
    std::cout << "Projekt geladen: " << geladen << "\n";
    // A failed load makes the result 1 but does not stop the remaining clients.
    if (geladen != 0) {
      ergebnis = 1;
      continue;
    }
    const auto formulare = plan.find(mandant->GetMandantNr());
    // A client missing from the plan gets the defaults: no forms, lohn true.
    Mandantenlauf lauf{sitzung, arbeitsplatz, mandant, satz, formulare == plan.end() ? keine : formulare->second};
    for (const std::unique_ptr<Schritt>& schritt : schritte) sitzung.Im(*schritt, [&] { schritt->FuehreAus(lauf); });
    sitzung.SchliesseProjekt();
  }
  return ergebnis;
}
