// The host application stand-in: opens a data folder (making the default one
// when it does not exist yet), starts a workstation on it, loads the business
// library through its framework entry points, runs the demo driver on it and
// drives the user-interface module.
#include <dlfcn.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "eingebettet.h"
#include "host/datenordner.h"
#include "host/lohnprojekt.h"
#include "host/modul.h"
#include "instkonf/instkonf.h"
#include "modulsitzung.h"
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
  std::cerr << "Aufruf: zmvhost [--data <Datenordner>] [--neu] [--test] [--antworten <Datei>]\n"
               "  --data  Datenordner (Vorgabe: ./data); fehlt er, wird der eingebaute Demo-Ordner angelegt\n"
               "  --neu   den Datenordner aus dem eingebauten Demo-Ordner neu anlegen\n"
               "  --test  Meldedateien dieses Laufs als Testübermittlung schreiben (TEEL0...)\n"
               "  --antworten  Antworten auf die Dialoge des Oberflächenmoduls, je Zeile \"<Dialog> <Antwort>\"\n"
               "  Die Umgebungsvariable KZMV_NOW (JJJJ-MM-TT oder JJJJ-MM-TTTHH:MM:SS) stellt die Uhr.\n";
  return 2;
}

void Abschnitt(const char* titel) { std::cout << "\n== " << titel << " ==\n"; }

// The demo driver (libzmvdemo.so): what the program shows of the business
// library, called through its entry points.
class DemoTreiber {
 public:
  ~DemoTreiber() {
    if (m_handle) dlclose(m_handle);
  }
  bool Load(const std::string& pfad) {
    // The workstation outlives the driver and still holds objects of the
    // business library it depends on: both stay in memory.
    m_handle = dlopen(pfad.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!m_handle) {
      const char* e = dlerror();
      std::cerr << "Demo nicht geladen: " << (e ? e : pfad.c_str()) << "\n";
      return false;
    }
    m_benutzer = reinterpret_cast<void (*)(RQManager*)>(dlsym(m_handle, "ZmvDemoBenutzer"));
    m_lauf = reinterpret_cast<void (*)(RQManager*)>(dlsym(m_handle, "ZmvDemoLauf"));
    if (m_benutzer && m_lauf) return true;
    std::cerr << "Demo nicht geladen: Einsprungpunkte fehlen in " << pfad << "\n";
    return false;
  }
  void Benutzer(RQManager& arbeitsplatz) { m_benutzer(&arbeitsplatz); }
  void Lauf(RQManager& arbeitsplatz) { m_lauf(&arbeitsplatz); }

 private:
  void* m_handle = nullptr;
  void (*m_benutzer)(RQManager*) = nullptr;
  void (*m_lauf)(RQManager*) = nullptr;
};

// Switches the test transmission of the options on for one run and puts the
// profile back afterwards.
class Testuebermittlung {
 public:
  explicit Testuebermittlung(bool an) : m_an(an) {
    if (!m_an) return;
    m_hatte = AGetLocalProfileSetting("DUEVO", "TestuebertragungEEL", "", m_vorher, "kestramdi.ini") != 0;
    AWriteLocalProfileSetting("DUEVO", "TestuebertragungEEL", "1", "kestramdi.ini");
  }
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
  std::string antworten;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--data" && i + 1 < argc) {
      ordner = argv[++i];
    } else if (a == "--neu") {
      neu = true;
    } else if (a == "--test") {
      test = true;
    } else if (a == "--antworten" && i + 1 < argc) {
      antworten = argv[++i];
    } else {
      return Usage();
    }
  }
  objdb::Clock::SetFromEnvironment();
  // The operator's answers are read before anything is done.
  DialogAntworten dialogAntworten;
  if (!antworten.empty() && !LeseAntworten(antworten, dialogAntworten)) return 2;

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
  DemoTreiber demo;
  if (!demo.Load(host::ModulPfad("libzmvdemo.so"))) return 1;
  demo.Benutzer(arbeitsplatz);
  host::LohnProjekt::Registriere();

  host::ExtentDll kzmv;
  std::string fehler;
  std::string pfad = host::ModulPfad("libkzmv.so");
  if (!kzmv.Load(pfad, fehler)) {
    std::cerr << "Geschäftsbibliothek nicht geladen: " << fehler << "\n";
    return 1;
  }
  std::cout << "Geschäftsbibliothek geladen: " << pfad << "\n";
  Testuebermittlung testlauf(test);

  demo.Lauf(arbeitsplatz);
  Abschnitt("Oberflächenmodul ZMV: Projekt, Menü, Arbeitsschritte und Meldedialog");
  const int modul = FuehreOberflaechenModulAus(arbeitsplatz, std::move(dialogAntworten));
  // The workstation releases its clients and projects before the library
  // that made them is unloaded.
  for (TMandant* m : arbeitsplatz.GetMandanten()) m->ReleaseProjects();
  kzmv.Unload();
  return modul;
}
