// The host application stand-in: opens a data folder (making the default one
// when it does not exist yet), starts a workstation on it, loads the business
// library through its framework entry points and drives it.
#include <filesystem>
#include <iostream>
#include <string>

#include "host/datenordner.h"
#include "arbeitsbescheinigung.h"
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
  // The length is passed along because a string built from the pointer alone would end at the
  // first zero byte of the content.
  for (const auto& f : host::EingebetteteDateien()) out.push_back({f.pfad, std::string(f.daten, f.laenge)});
  return out;
}

// The answer serves as exit code: 2 for a wrong call, while failures at start give 1.
int Usage() {
  std::cerr << "Aufruf: zmvhost [--data <Datenordner>] [--neu] [--test]\n"
               "  --data  Datenordner (Vorgabe: ./data); fehlt er, wird der eingebaute Demo-Ordner angelegt\n"
               "  --neu   den Datenordner aus dem eingebauten Demo-Ordner neu anlegen\n"
               "  --test  Meldedateien dieses Laufs als Testübermittlung schreiben (TEEL0...)\n"
               "  Die Umgebungsvariable KZMV_NOW (JJJJ-MM-TT oder JJJJ-MM-TTTHH:MM:SS) stellt die Uhr.\n";
  return 2;
}

void Abschnitt(const char* titel) { std::cout << "\n== " << titel << " ==\n"; }

// Switches the test transmission of the options on for one run and puts the
// profile back afterwards.
class Testuebermittlung {
 public:
  // Without the switch the profile is neither read nor written. Otherwise the old value is kept
  // first; an answer other than 0 from the read counts as "there was one".
  explicit Testuebermittlung(bool an) : m_an(an) {
    if (!m_an) return;
    m_hatte = AGetLocalProfileSetting("DUEVO", "TestuebertragungEEL", "", m_vorher, "kestramdi.ini") != 0;
    AWriteLocalProfileSetting("DUEVO", "TestuebertragungEEL", "1", "kestramdi.ini");
  }
  // Where no value was found before, "0" is written, so the entry remains in the profile but is
  // switched off.
  ~Testuebermittlung() {
    if (m_an) AWriteLocalProfileSetting("DUEVO", "TestuebertragungEEL", m_hatte ? m_vorher : PtString("0"), "kestramdi.ini");
  }

 private:
  bool m_an;
  bool m_hatte = false;
  PtString m_vorher;
};

}  // namespace

int main(int argc, char** argv) {
  std::string ordner = "data";
  bool neu = false;
  bool test = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // "--data" as the last argument has no value; it matches none of the branches and ends in the
    // usage text. The ++i skips the value, so a folder named "--neu" is not taken for a switch.
    if (a == "--data" && i + 1 < argc) {
      ordner = argv[++i];
    } else if (a == "--neu") {
      neu = true;
    } else if (a == "--test") {
      test = true;
    } else {
      return Usage();
    }
  }
  // The clock is set before the folder is made and the workstation starts, so the whole run works
  // with the same setting.
  objdb::Clock::SetFromEnvironment();

  namespace fs = std::filesystem;
  if (neu) {
    std::error_code ec;
    // This removes the whole folder with everything in it, including databases and profiles; with
    // global.db gone, the next step builds the folder anew.
    fs::remove_all(ordner, ec);
  }
  // The test is for global.db, not for the folder: an existing folder without that file is filled
  // too, and files of the same name in it are overwritten.
  if (!fs::exists(fs::path(ordner) / "global.db")) {
    std::string fehler;
    if (!host::ErzeugeDatenordner(ordner, EingebauterDatenordner(), fehler)) {
      std::cerr << "Datenordner kann nicht angelegt werden: " << fehler << "\n";
      return 1;
    }
    std::cout << "Datenordner angelegt: " << ordner << "\n";
  }
  // The profiles lie in the data folder, so it must be known before testlauf reads and writes its
  // setting below.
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
  // Created after the last early return, so a failed start leaves the profile untouched. The
  // object lives to the end of main, and the setting therefore holds for all sections below.
  Testuebermittlung testlauf(test);

  Abschnitt("Grundlagen: Formularkatalog, Projekt und gespeicherte Formulare");
  ZeigeGrundlagen(arbeitsplatz);
  ZeigeFormulare(arbeitsplatz);
  Abschnitt("Lohndaten, Fehlzeiten und Mandantensperre");
  ZeigeLohndaten(arbeitsplatz);
  for (TMandant* m : arbeitsplatz.GetMandanten()) {
    // The client is made the current one before its sections run, so that the workstation's
    // current client and the one passed as m are the same.
    arbeitsplatz.SetCurrentMandant(m);
    Abschnitt(("Entgeltbescheinigung des Mandanten " + std::to_string(m->GetMandantNr())).c_str());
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
  // front on an empty list would be undefined behaviour. The field catalogue and the filled
  // certificates are shown for the first client only.
  if (!arbeitsplatz.GetMandanten().empty()) {
    Abschnitt("Arbeitsbescheinigungen: Feldkatalog je Formulartyp");
    ZeigeArbeitsbescheinigungKatalog(arbeitsplatz.GetMandanten().front());
    Abschnitt("Arbeitsbescheinigungen: gefüllt und geprüft");
    ZeigeArbeitsbescheinigungFuellung(arbeitsplatz.GetMandanten().front());
  }
  // The workstation releases its clients and projects before the library
  // that made them is unloaded.
  for (TMandant* m : arbeitsplatz.GetMandanten()) m->ReleaseProjects();
  // The destructors alone would give the wrong order: arbeitsplatz is declared before kzmv and is
  // therefore destroyed after it. That is why the projects are released by hand in the loop above,
  // while the library's code is still loaded.
  kzmv.Unload();
  return 0;
}
