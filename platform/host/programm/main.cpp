// The host application stand-in: opens a data folder (making the default one
// when it does not exist yet), starts a workstation on it, loads the business
// library through its framework entry points and drives it.
#include <filesystem>
#include <iostream>
#include <string>

#include "host/datenordner.h"
#include "eingebettet.h"
#include "entgeltfuellung.h"
#include "entgeltpruefung.h"
#include "datenuebermittlung.h"
#include "entgeltzertifikat.h"
#include "formulare.h"
#include "formularliste.h"
#include "grundlagen.h"
#include "host/lohnprojekt.h"
#include "host/modul.h"
#include "instkonf/instkonf.h"
#include "lohndaten.h"
#include "meldeauftrag.h"
#include "meldestatus.h"
#include "objdb/clock.h"
#include "trq/tlohnproject.h"
#include "trq/tmandant.h"

namespace {

std::vector<host::DatenordnerDatei> EingebauterDatenordner() {
  std::vector<host::DatenordnerDatei> out;
  for (const auto& f : host::EingebetteteDateien()) out.push_back({f.pfad, std::string(f.daten, f.laenge)});
  return out;
}

int Usage() {
  std::cerr << "Aufruf: zmvhost [--data <Datenordner>] [--neu]\n"
               "  --data  Datenordner (Vorgabe: ./data); fehlt er, wird der eingebaute Demo-Ordner angelegt\n"
               "  --neu   den Datenordner aus dem eingebauten Demo-Ordner neu anlegen\n"
               "  Die Umgebungsvariable KZMV_NOW (JJJJ-MM-TT oder JJJJ-MM-TTTHH:MM:SS) stellt die Uhr.\n";
  return 2;
}

void ZeigeMandant(TMandant* m) {
  std::cout << "Mandant " << m->GetMandantNr() << " \"" << m->GetName() << "\"\n";
  TProject* p = nullptr;
  if (m->GetProject(7, 0, p) != 0 || !p) {
    std::cout << "  Lohnprojekt: nicht vorhanden\n";
    return;
  }
  auto* lohn = static_cast<TLohnProject*>(p);
  TVariant v;
  lohn->GetWert(TLohnProject::Arbeitnehmer, 0, "Anzahl", PtDate::Null(), PtDate::Null(), v, TLohnProject::IndexAktuell);
  std::cout << "  Lohnprojekt: " << v.AsLong() << " Arbeitnehmer\n";
  TVariant key;
  for (int rc = lohn->GetWert(2, 0, PtString(), PtDate::Null(), PtDate::Null(), key, TLohnProject::IndexErster);
       rc == 0; rc = lohn->GetWert(2, 0, PtString(), PtDate::Null(), PtDate::Null(), key, TLohnProject::IndexNaechster)) {
    TVariant name, brutto;
    lohn->GetWert(2, 0, "NameVorname", PtDate::Null(), PtDate::Null(), name, TLohnProject::IndexAktuell);
    PtString text;
    lohn->GetWertFormatted(2, static_cast<unsigned long>(key.AsLong()), "Brutto", PtDate::Null(), PtDate::Null(), text,
                           1);
    std::cout << "    AN " << key.AsLong() << ": " << name.AsString() << ", Brutto " << text << "\n";
  }
  p->Forget();
  TProject* zmv = nullptr;
  if (m->GetProject(20, 0, zmv) == 0 && zmv) {
    std::cout << "  Projekt 20 (ZMV): angelegt\n";
    zmv->Forget();
  } else {
    std::cout << "  Projekt 20 (ZMV): nicht registriert\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string ordner = "data";
  bool neu = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--data" && i + 1 < argc) {
      ordner = argv[++i];
    } else if (a == "--neu") {
      neu = true;
    } else {
      return Usage();
    }
  }
  objdb::Clock::SetFromEnvironment();

  namespace fs = std::filesystem;
  if (neu) {
    std::error_code ec;
    fs::remove_all(ordner, ec);
  }
  if (!fs::exists(fs::path(ordner) / "global.db")) {
    std::string fehler;
    if (!host::ErzeugeDatenordner(ordner, EingebauterDatenordner(), fehler)) {
      std::cerr << "Datenordner kann nicht angelegt werden: " << fehler << "\n";
      return 1;
    }
    std::cout << "Datenordner angelegt: " << ordner << "\n";
  }
  InstKonfSetDataFolder(ordner);

  RQManager arbeitsplatz(ordner);
  if (!arbeitsplatz.IsOpen()) {
    std::cerr << "Datenordner kann nicht geöffnet werden: " << arbeitsplatz.GetError() << "\n";
    return 1;
  }
  RQManager::SetCurrentRQManager(&arbeitsplatz);
  RichteDemoBenutzerEin(arbeitsplatz);
  host::LohnProjekt::Registriere();

  host::ExtentDll kzmv;
  std::string fehler;
  std::string pfad = host::ModulPfad("libkzmv.so");
  if (!kzmv.Load(pfad, fehler)) {
    std::cerr << "Geschäftsbibliothek nicht geladen: " << fehler << "\n";
    return 1;
  }
  std::cout << "Geschäftsbibliothek geladen: " << pfad << "\n";
  ZeigeGrundlagen(arbeitsplatz);
  ZeigeFormulare(arbeitsplatz);

  for (TMandant* m : arbeitsplatz.GetMandanten()) {
    arbeitsplatz.SetCurrentMandant(m);
    ZeigeMandant(m);
    ZeigeEntgeltzertifikate(m);
    ZeigeEntgeltfuellung(m);
    ZeigeEntgeltpruefung(m);
    ZeigeMeldeauftrag(m);
    ZeigeMeldestatus(m);
    ZeigeFormularliste(m);
    UebermittleEntgeltbescheinigung(m);
    StorniereGesendeteMeldung(m);
  }
  ZeigeLohndaten(arbeitsplatz);
  // The workstation releases its clients and projects before the library
  // that made them is unloaded.
  for (TMandant* m : arbeitsplatz.GetMandanten()) m->ReleaseProjects();
  kzmv.Unload();
  return 0;
}
