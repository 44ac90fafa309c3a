// The entry points of the demo driver, called by the host program by name.
#include <iostream>
#include <string>

#include "arbeitsbescheinigung.h"
#include "datenuebermittlung.h"
#include "entgeltfuellung.h"
#include "entgeltpruefung.h"
#include "entgeltzertifikat.h"
#include "formulare.h"
#include "formularliste.h"
#include "grundlagen.h"
#include "lohndaten.h"
#include "meldeauftrag.h"
#include "meldestatus.h"
#include "trq/tmandant.h"

namespace {
void Abschnitt(const std::string& titel) { std::cout << "\n== " << titel << " ==\n"; }
}  // namespace

extern "C" {

// Lists the demo user with his rights on the workstation.
void ZmvDemoBenutzer(RQManager* arbeitsplatz) {
  if (arbeitsplatz) RichteDemoBenutzerEin(*arbeitsplatz);
}

// Drives the business library on every client of the workstation.
void ZmvDemoLauf(RQManager* arbeitsplatz) {
  if (!arbeitsplatz) return;
  Abschnitt("Grundlagen: Formularkatalog, Projekt und gespeicherte Formulare");
  ZeigeGrundlagen(*arbeitsplatz);
  ZeigeFormulare(*arbeitsplatz);
  Abschnitt("Lohndaten, Fehlzeiten und Mandantensperre");
  ZeigeLohndaten(*arbeitsplatz);
  for (TMandant* m : arbeitsplatz->GetMandanten()) {
    arbeitsplatz->SetCurrentMandant(m);
    Abschnitt("Entgeltbescheinigung des Mandanten " + std::to_string(m->GetMandantNr()));
    ZeigeEntgeltzertifikate(m);
    ZeigeEntgeltfuellung(m);
    ZeigeEntgeltpruefung(m);
    Abschnitt("Meldeauftrag, Meldestatus und Formularliste");
    ZeigeMeldeauftrag(m);
    ZeigeMeldestatus(m);
    ZeigeFormularliste(m);
    Abschnitt("Weg einer Entgeltbescheinigung bis zur Meldedatei, Stornierung");
    UebermittleEntgeltbescheinigung(m);
    StorniereGesendeteMeldung(m);
  }
  if (!arbeitsplatz->GetMandanten().empty()) {
    Abschnitt("Arbeitsbescheinigungen: Feldkatalog je Formulartyp");
    ZeigeArbeitsbescheinigungKatalog(arbeitsplatz->GetMandanten().front());
  }
}

}  // extern "C"
