// The host application stand-in: opens a data folder (making the default one
// when it does not exist yet), starts a workstation on it, loads the business
// library through its framework entry points and drives it.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "datenuebermittlung.h"
#include "dokintegration/plovanintegration.h"
#include "eingebettet.h"
#include "formulare.h"
#include "grundlagen.h"
#include "hostdienst/datenordner.h"
#include "hostdienst/lohngui.h"
#include "hostdienst/lohnprojekt.h"
#include "hostdienst/modul.h"
#include "instkonf/instkonf.h"
#include "mandantsperre.h"
#include "steuerformulare.h"
#include "modulsitzung.h"
#include "objdb/clock.h"
#include "objdb/ptbase.h"
#include "stammkern/mandantkopie.h"
#include "trq/tmandant.h"
#include "vakit/messagequeue.h"
#include "verdiensterhebung.h"
#include "vorfuehrung.h"

namespace {

constexpr const char* kAufruf =
    "Aufruf: zmvhost [--data <Datenordner>] [--neu] [--test] [--datenservice] [--warten <Sekunden>]\n"
    "               [--antworten <Datei>] [--loesche-datei] [--oberflaeche [--port <Port>]]\n"
    "  --data    Datenordner (Vorgabe: ./data); fehlt er, wird der eingebaute Demo-Ordner angelegt\n"
    "  --neu     den Datenordner aus dem eingebauten Demo-Ordner neu anlegen (nur einen, den dieses\n"
    "            Programm angelegt hat)\n"
    "  --test    Meldedateien dieses Laufs als Testübermittlung schreiben (TEEL0...)\n"
    "  --datenservice  die Meldungen dieses Laufs an den Datenservice übermitteln\n"
    "            (Postausgang <Datenordner>/postausgang/Korvane.Out)\n"
    "  --warten  so lange auf einen Mandanten oder eine Datenbank warten, die ein anderer Arbeitsplatz\n"
    "            bearbeitet (Vorgabe: 30; an der Bedienoberfläche stets 10)\n"
    "  --antworten  Antworten auf die Dialoge des Oberflächenmoduls, je Zeile \"<Dialog> <Antwort>\"\n"
    "  --loesche-datei  am Ende die neueste Meldedatei jedes Mandanten im Meldecenter löschen (Bestätigung\n"
    "            aus der Antwortdatei: \"DeleteMeldedatDlg OK\")\n"
    "  --oberflaeche  das Modul im Browser bedienen: die Adresse (nur 127.0.0.1, mit dem Schlüssel\n"
    "            der Sitzung) wird ausgegeben; Ende mit \"Beenden\" oder Strg+C\n"
    "  --port    der Port der Oberfläche (Vorgabe: ein freier)\n"
    "  --help    diese Hilfe\n"
    "  Die Umgebungsvariable KZMV_NOW (JJJJ-MM-TT oder JJJJ-MM-TTTHH:MM:SS) stellt die Uhr.\n"
    "  Exit-Code: 0 alles geschrieben, 1 ein Schritt ist fehlgeschlagen, 2 falscher Aufruf.\n";

constexpr int kAufrufFehler = 2;
// The setup destination of the form catalogue's folder (setup.ini, [Ziele]).
constexpr int kZielFormularkatalog = 33;

// A wrong call: one line that names what is wrong, then the usage.
int Aufruffehler(const std::string& zeile) {
  std::cerr << "zmvhost: " << zeile << "\n" << kAufruf;
  return kAufrufFehler;
}

// A database found damaged in the middle of the run: nothing the run could
// still do is worth more than saying so at once. What it has done stands
// as after a kill: every unit is whole or undone, and the next run finishes
// or removes an unfinished file.
[[noreturn]] void Beschaedigt(const std::string& zeile) {
  std::cout.flush();
  Ende(kFehler, "fehlgeschlagen: " + zeile);
  std::cerr.flush();
  std::_Exit(kFehler);
}

// The workstation of the run, for the line that names the client whose
// database another workstation holds.
const RQManager* g_pArbeitsplatz = nullptr;

// The line that a database stayed held by another workstation for the
// whole wait: it names the client (or the global database).
std::string BelegtZeile(const std::string& pfad) {
  const long sekunden = static_cast<long>((PtBase::Wartezeit().count() + 999) / 1000);
  std::string wer = "Die globale Datenbank \"" + instkonf::ImDatenordner(pfad) + "\"";
  if (g_pArbeitsplatz)
    for (const TMandant* m : g_pArbeitsplatz->GetMandanten())
      if (m->GetBase() && m->GetBase()->GetPath() == pfad)
        wer = "Mandant " + std::to_string(m->GetMandantNr()) + ": die Datenbank \"" + instkonf::ImDatenordner(pfad) +
              "\"";
  return wer + " wird an einem anderen Arbeitsplatz bearbeitet; nach " + std::to_string(sekunden) +
         (sekunden == 1 ? " Sekunde" : " Sekunden") + " Warten aufgegeben";
}

// A run waits --warten for a database another workstation holds, and no
// longer: its later steps would each wait as long. What it has done stands
// as after a kill.
[[noreturn]] void Belegt(const std::string& pfad) {
  std::cout.flush();
  Ende(kFehler, "fehlgeschlagen: " + BelegtZeile(pfad) + ".");
  std::cerr.flush();
  std::_Exit(kFehler);
}

// At the browser front the person is told in the failing step's messages
// and may try again.
void BelegtBeimBedienen(const std::string& pfad) { GetMessageQueue() << error << BelegtZeile(pfad) << "." << endl; }

// How long a person at the browser front waits for another workstation.
constexpr auto kBedienWartezeit = std::chrono::seconds(10);
// How long a run waits for another workstation unless --warten says.
constexpr auto kLaufWartezeit = std::chrono::seconds(30);

// The target folder: the profile's; a relative one counts from the data
// folder and stays inside it, an empty one is "dfue" in it (an absolute one
// is the operator's choice). Set for this run only, so a copied or moved
// data folder writes into its own folder. False and the reason when a
// relative target leads out of the data folder.
bool SetzeZielordner(const std::string& ordner, std::string& fehler) {
  namespace fs = std::filesystem;
  PtString sZiel;
  AGetLocalProfileSetting("DFUE", "JobIn", "", sZiel, "kestramdi.ini");
  fs::path ziel = sZiel.IsEmpty() ? fs::path("dfue") : fs::path(sZiel.Utf8());
  if (ziel.is_relative()) {
    const fs::path basis = fs::absolute(fs::path(ordner)).lexically_normal();
    ziel = (basis / ziel).lexically_normal();
    const fs::path innen = ziel.lexically_relative(basis);
    if (innen.empty() || *innen.begin() == "..") {
      fehler = "das Zielverzeichnis [DFUE] JobIn=\"" + sZiel.Utf8() +
               "\" (ini/kestramdi.ini) liegt außerhalb des Datenordners " + basis.string() +
               "; ein relatives Zielverzeichnis muss im Datenordner liegen.";
      return false;
    }
  }
  InstKonfSetzeLaufwert("kestramdi.ini", "DFUE", "JobIn", PtString(ziel.lexically_normal().string()));
  return true;
}

// The module worked by a person in a browser, beginning with the first
// client (the person may switch to another): the demo certificate is made
// for the first client to open, and the message centre's writing step is
// the host's command.
int Bediene(RQManager& arbeitsplatz, int port, bool datenservice) {
  if (arbeitsplatz.GetMandanten().empty()) {
    std::cerr << "Kein Mandant im Datenordner.\n";
    return 1;
  }
  TMandant* mandant = arbeitsplatz.GetMandanten().front();
  arbeitsplatz.SetCurrentMandant(mandant);
  Bedienhilfen hilfen;
  hilfen.nDemoFormular = LegeDemoEntgeltbescheinigungAn(mandant);
  if (hilfen.nDemoFormular != 0) std::cout << "Demo-Entgeltbescheinigung angelegt: Formular " << hilfen.nDemoFormular << "\n";
  // The demo earnings survey, to be refreshed from the payroll in its window.
  if (const uint32_t nErhebung = LegeDemoVerdiensterhebungAn(mandant))
    std::cout << "Demo-Verdiensterhebung: Formular " << nErhebung << "\n";
  hilfen.schreibe = [datenservice](TMandant* m) {
    Uebermittlung lauf;
    const bool ok = SchreibeMeldedateien(m, datenservice, lauf);
    const std::string dateien = GeschriebeneDateien(lauf.vDateien);
    if (!ok) return "fehlgeschlagen: " + lauf.sFehler + (dateien.empty() ? "" : "; geschrieben: " + dateien);
    return dateien.empty() ? std::string("keine Meldedatei zu schreiben") : "geschrieben: " + dateien;
  };
  hilfen.elster = [](TMandant* m) {
    ElsterAuftragsbild bild;
    if (!ZeigeElsterAuftrag(m, host::EingebauterDatenordner(), bild)) return std::string();
    if (bild.datei.empty()) return std::string("kein Dokument geschrieben");
    std::string zeile = "Dokument " + instkonf::ImDatenordner(bild.datei) +
                        (bild.gueltig ? " (Schemaprüfung: gültig)" : " (Schemaprüfung: ungültig)");
    // The documents of the orders it replaced went with them: named too.
    for (size_t i = 0; i < bild.entfernt.size(); ++i)
      zeile += (i == 0 ? "; entfernt: " : ", ") + instkonf::ImDatenordner(bild.entfernt[i]);
    return zeile;
  };
  // Pages it may draw go into a folder of their own: the demo run's pages
  // and their index stay as they are.
  Modulsitzung sitzung{DialogAntworten{}, "html/oberflaeche"};
  return sitzung.Bediene(arbeitsplatz, port, hilfen);
}

// What the call asks for.
struct Aufruf {
  std::string ordner = "data";
  bool neu = false;
  bool test = false;
  bool datenservice = false;
  bool oberflaeche = false;
  bool loescheDatei = false;
  // Set by the run that made the data folder: its stored forms are checked
  // in their windows once, by that run.
  bool ordnerAngelegt = false;
  int port = 0;
  std::optional<std::chrono::seconds> warten;
  // The operator's answers, read before anything is done.
  DialogAntworten antworten;
};

// Reads the call: the options, the clock and the answer file. Answers the
// exit code when the call ends here (the help, a wrong call), else nothing.
std::optional<int> LeseAufruf(int argc, char** argv, Aufruf& aufruf) {
  std::string antworten;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::cout << kAufruf;
      return kErfolg;
    }
    if (a == "--data" || a == "--warten" || a == "--antworten" || a == "--port") {
      if (i + 1 >= argc) return Aufruffehler("Der Option " + a + " fehlt ihr Wert.");
      std::string wert = argv[++i];
      if (a == "--data") {
        aufruf.ordner = wert;
      } else if (a == "--antworten") {
        antworten = wert;
      } else if (a == "--port") {
        PtString zahl(wert);
        if (!zahl.IsNumber() || wert.size() > 5 || zahl.ToLong() < 1 || zahl.ToLong() > 65535)
          return Aufruffehler("--port erwartet eine Portnummer von 1 bis 65535, nicht \"" + wert + "\".");
        aufruf.port = static_cast<int>(zahl.ToLong());
      } else {
        PtString sekunden(wert);
        if (!sekunden.IsNumber() || wert.size() > 5)
          return Aufruffehler("--warten erwartet Sekunden, nicht \"" + wert + "\".");
        aufruf.warten = std::chrono::seconds(sekunden.ToLong());
      }
    } else if (a == "--oberflaeche") {
      aufruf.oberflaeche = true;
    } else if (a == "--loesche-datei") {
      aufruf.loescheDatei = true;
    } else if (a == "--neu") {
      aufruf.neu = true;
    } else if (a == "--test") {
      aufruf.test = true;
    } else if (a == "--datenservice") {
      aufruf.datenservice = true;
    } else {
      return Aufruffehler("Unbekannte Option \"" + a + "\".");
    }
  }
  if (objdb::Clock::SetFromEnvironment() < 0)
    return Aufruffehler(std::string("KZMV_NOW=\"") + std::getenv("KZMV_NOW") +
                        "\" ist kein gültiger Zeitpunkt (JJJJ-MM-TT oder JJJJ-MM-TTTHH:MM:SS).");
  // A file that cannot be read is named by LeseAntworten.
  if (!antworten.empty() && !LeseAntworten(antworten, aufruf.antworten)) return kAufrufFehler;
  return std::nullopt;
}

// The chosen mode on the data folder of the call: the folder made or
// checked, the workstation opened, the business library loaded, then the
// browser front or the demo run. Answers the exit code.
int FuehreAus(Aufruf& aufruf) {
  PtBase::SetDamageHandler(Beschaedigt);
  // Every wait for another workstation is bounded: by --warten in a run, by
  // a fixed bound at the browser front.
  const std::chrono::milliseconds wartezeit =
      aufruf.oberflaeche ? std::chrono::milliseconds(kBedienWartezeit) : aufruf.warten.value_or(kLaufWartezeit);
  SetzeSperrWartezeit(wartezeit);
  PtBase::SetWartezeit(wartezeit);
  PtBase::SetBelegtHandler(aufruf.oberflaeche ? BelegtBeimBedienen : Belegt);
  std::string fehler;
  const int rcOrdner = host::BereiteDatenordner(aufruf.ordner, host::EingebauterDatenordner(), aufruf.neu, fehler);
  if (rcOrdner < 0) return Ende(kFehler, "kein Lauf: " + fehler);
  if (rcOrdner == 1) std::cout << "Datenordner angelegt: " << aufruf.ordner << "\n";
  aufruf.ordnerAngelegt = rcOrdner == 1;
  // The run works with the folder's whole name: a path the module builds on
  // it (the backup folder of the message options, say) then means one
  // folder whatever folder the run was started in; lines name files
  // relative to the data folder all the same.
  std::error_code ecOrdner;
  std::filesystem::path ganz = std::filesystem::absolute(aufruf.ordner, ecOrdner).lexically_normal();
  if (ecOrdner) return Ende(kFehler, "kein Lauf: der Datenordner \"" + aufruf.ordner + "\" ist nicht erreichbar");
  if (!ganz.has_filename()) ganz = ganz.parent_path();
  const std::string ordner = ganz.string();
  InstKonfSetDataFolder(ordner);
  if (!SetzeZielordner(ordner, fehler)) return Ende(kFehler, "kein Lauf: " + fehler);
  // The test switch holds for this run only; the profile stays as it is.
  if (aufruf.test) InstKonfSetzeLaufwert("kestramdi.ini", "DUEVO", "TestuebertragungEEL", "1");

  RQManager arbeitsplatz(ordner);
  g_pArbeitsplatz = &arbeitsplatz;
  if (!arbeitsplatz.IsOpen() || !arbeitsplatz.IsVollstaendig())
    return Ende(kFehler, "kein Lauf: " + arbeitsplatz.GetError());
  RQManager::SetCurrentRQManager(&arbeitsplatz);
  // A data folder made before the global copies of the clients' kinds and
  // projects gets them now (each client once; the company lists fill what
  // is still missing).
  if (const int rc = MandantKopie::Ergaenze(&arbeitsplatz))
    std::cout << "Mandantenliste nicht ergänzt (Fehler " << rc << ")\n";
  RichteDemoBenutzerEin(arbeitsplatz);
  host::LohnProjekt::Registriere();
  // The payroll module's user interface: the message centre lists the
  // clients it hands out.
  host::LohnGUI::Registriere(arbeitsplatz);

  host::ExtentDll kzmv;
  std::string pfad = host::ModulPfad("libkzmv.so");
  if (!kzmv.Load(pfad, fehler)) {
    std::cerr << "Geschäftsbibliothek nicht geladen: " << fehler << "\n";
    return Ende(kFehler, "kein Lauf: die Geschäftsbibliothek fehlt.");
  }
  std::cout << "Geschäftsbibliothek geladen: " << pfad << "\n";
  // The form catalogue is read once for the process: a file that cannot be
  // read stops the run before anything is made from it. Its folder is the
  // setup's: a setup that names none (missing, empty, cut short) is the
  // file to name, not the catalogue.
  if (GetDestinationManager()->Get(kZielFormularkatalog).IsEmpty()) {
    kzmv.Unload();
    return Ende(kFehler, "kein Lauf: die Datei \"setup.ini\" des Datenordners nennt keinen Ordner des "
                         "Formularkatalogs (Abschnitt [Ziele], Schlüssel " +
                             std::to_string(kZielFormularkatalog) + "); sie fehlt, ist leer oder unvollständig.");
  }
  if (std::string zeile; !LeseFormularkatalog(zeile)) {
    kzmv.Unload();
    return Ende(kFehler, "kein Lauf: " + zeile);
  }

  if (aufruf.oberflaeche) {
    const int rc = Bediene(arbeitsplatz, aufruf.port, aufruf.datenservice);
    for (TMandant* m : arbeitsplatz.GetMandanten()) m->ReleaseProjects();
    kzmv.Unload();
    return rc == 0 ? Ende(kErfolg, "Oberfläche beendet.")
                   : Ende(kFehler, "fehlgeschlagen: die Oberfläche konnte nicht bedient werden.");
  }
  Vorfuehrungsauftrag vorfuehrung;
  vorfuehrung.ordner = aufruf.ordner;
  vorfuehrung.datenservice = aufruf.datenservice;
  vorfuehrung.loescheDatei = aufruf.loescheDatei;
  vorfuehrung.ordnerAngelegt = aufruf.ordnerAngelegt;
  vorfuehrung.antworten = std::move(aufruf.antworten);
  return Vorfuehrung(arbeitsplatz, kzmv, std::move(vorfuehrung));
}

}  // namespace

int main(int argc, char** argv) {
  Aufruf aufruf;
  if (const std::optional<int> ende = LeseAufruf(argc, argv, aufruf)) return *ende;
  // Embedded, every renaming the module tells the document integration is
  // a line of the run.
  dokintegration::SetzeAusgabe([](const dokintegration::Namensaenderung& a) {
    std::cout << "Dokumentname geändert (Dokument " << a.dokument << "): \"" << a.alt << "\" -> \"" << a.neu
              << "\"\n";
  });
  return FuehreAus(aufruf);
}
