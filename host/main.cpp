// The host application stand-in: opens a data folder (making the default one
// when it does not exist yet), starts a workstation on it, loads the business
// library through its framework entry points and drives it.
#include <algorithm>
#include <filesystem>
#include <map>
#include <iostream>
#include <set>
#include <string>

#include "dokintegration/plovanintegration.h"
#include "hostdienst/datenordner.h"
#include "arbeitsbescheinigung.h"
#include "eingebettet.h"
#include "entgeltfuellung.h"
#include "entgeltpruefung.h"
#include "datenuebermittlung.h"
#include "entgeltzertifikat.h"
#include "formulare.h"
#include "formularliste.h"
#include "grundlagen.h"
#include "hostdienst/lohngui.h"
#include "hostdienst/lohnprojekt.h"
#include "hostdienst/meldezentrale.h"
#include "hostdienst/modul.h"
#include "instkonf/instkonf.h"
#include "lohndaten.h"
#include "meldeauftrag.h"
#include "meldedatei.h"
#include "meldestatus.h"
#include "objdb/clock.h"
#include "objdb/ptbase.h"
#include "stammkern/mandantkopie.h"
#include "instkonf/instkonf.h"
#include "mandantsperre.h"
#include "anforderungen.h"
#include "paarformulare.h"
#include "steuerformulare.h"
#include "vordrucke.h"
#include "mutterschaft.h"
#include "uvformular.h"
#include "modulsitzung.h"
#include "vakit/messagequeue.h"
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include "trq/protokollhelper.h"
#include "trq/tauftrag.h"
#include "trq/tlohnproject.h"
#include "trq/tmandant.h"
#include "demoverdiensterhebung.h"
#include "verdiensterhebung.h"

namespace {

std::vector<host::DatenordnerDatei> EingebauterDatenordner() {
  std::vector<host::DatenordnerDatei> out;
  for (const auto& f : host::EingebetteteDateien()) out.push_back({f.pfad, std::string(f.daten, f.laenge)});
  return out;
}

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

constexpr int kErfolg = 0;
constexpr int kFehler = 1;
constexpr int kAufrufFehler = 2;

// A wrong call: one line that names what is wrong, then the usage.
int Aufruffehler(const std::string& zeile) {
  std::cerr << "zmvhost: " << zeile << "\n" << kAufruf;
  return kAufrufFehler;
}

// The last line of every run: what was written where, or what failed.
int Ende(int code, const std::string& zeile) {
  (code == kErfolg ? std::cout : std::cerr) << "Ergebnis: " << zeile << "\n";
  std::cout.flush();
  return code;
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
  std::string wer = "Die globale Datenbank \"" + pfad + "\"";
  if (g_pArbeitsplatz)
    for (const TMandant* m : g_pArbeitsplatz->GetMandanten())
      if (m->GetBase() && m->GetBase()->GetPath() == pfad)
        wer = "Mandant " + std::to_string(m->GetMandantNr()) + ": die Datenbank \"" + pfad + "\"";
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

void Abschnitt(const char* titel) { std::cout << "\n== " << titel << " ==\n"; }

// The client's provided messages that no file order holds yet (a file
// order left unwritten is a failure the road reports itself).
size_t OffeneMeldungen(TMandant* mandant) {
  host::MeldeZentrale zentrale(mandant);
  return zentrale.IsBereit() ? zentrale.OffeneMeldungen().size() : 0;
}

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
    std::string dateien;
    for (const std::string& d : lauf.vDateien) dateien += (dateien.empty() ? "" : ", ") + d;
    if (!ok) return "fehlgeschlagen: " + lauf.sFehler + (dateien.empty() ? "" : "; geschrieben: " + dateien);
    return dateien.empty() ? std::string("keine Meldedatei zu schreiben") : "geschrieben: " + dateien;
  };
  hilfen.elster = [](TMandant* m) {
    ElsterAuftragsbild bild;
    if (!ZeigeElsterAuftrag(m, EingebauterDatenordner(), bild)) return std::string();
    if (bild.datei.empty()) return std::string("kein Dokument geschrieben");
    std::error_code ec;
    const std::filesystem::path relativ = std::filesystem::relative(bild.datei, InstKonfGetDataFolder(), ec);
    return "Dokument " + (ec ? bild.datei : relativ.generic_string()) +
           (bild.gueltig ? " (Schemaprüfung: gültig)" : " (Schemaprüfung: ungültig)");
  };
  // Pages it may draw go into a folder of their own: the demo run's pages
  // and their index stay as they are.
  Modulsitzung sitzung{DialogAntworten{}, "html/oberflaeche"};
  return sitzung.Bediene(arbeitsplatz, port, hilfen);
}

// Deletes the client's newest written file through the message centre and
// prints its receiver's running number before and after and the protocol
// entries the deletion wrote.
void LoescheNeuesteDatei(Modulsitzung& sitzung, RQManager& arbeitsplatz, TMandant* m) {
  TRef<TAuftrag> datei(NeuesteMeldedatei(m));
  std::cout << "Mandant " << m->GetMandantNr() << ": ";
  if (!datei) {
    std::cout << "keine Meldedatei\n";
    return;
  }
  PtDateTime datum = PtDateTime::Null();
  PtString empfaenger, geber;
  datei->GetAuftrag(datum, empfaenger, geber);
  PtString nummer;
  datei->GetAuftrag(4620, nummer);
  std::cout << "Meldedatei " << nummer << " an " << empfaenger << ", Dateizähler vorher "
            << Dateizaehler(m, datei.Get()) << "\n";
  PtBase* global = arbeitsplatz.GetGlobalBase();
  std::vector<AenderungsEintrag> vorher, nachher;
  if (!global || ProtokollHelper::LeseEintraege(global, vorher) != 0) vorher.clear();
  sitzung.LoescheDateiImMeldecenter(arbeitsplatz, m, datei.Get());
  if (!global || ProtokollHelper::LeseEintraege(global, nachher) != 0) nachher.clear();
  const bool weg = !TRef<TAuftrag>(TAuftrag::Load(m, datei->GetAuftragID()));
  std::cout << "  Meldedatei " << (weg ? "gelöscht" : "nicht gelöscht") << ", Dateizähler nachher "
            << Dateizaehler(m, datei.Get()) << "\n";
  for (size_t i = vorher.size(); i < nachher.size(); ++i) {
    std::string zeile = (nachher[i].text2 + PtString(" | ") + nachher[i].text3 + PtString(" | ") + nachher[i].text4 +
                         PtString(" | ") + nachher[i].text6)
                            .Utf8();
    std::replace(zeile.begin(), zeile.end(), '\n', ' ');
    std::cout << "  Protokoll: " << zeile << "\n";
  }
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

// What the demo run did so far, for its summary: the files written, the
// first failure, what else it did (cancellations made, providing the
// operator cancelled), per client the messages left provided after its
// file was written and the cancellation, and the forms the module's part
// of the run opens.
struct Laufstand {
  std::vector<std::string> vDateien;
  std::string sFehler;
  std::vector<std::string> vGetan;
  std::map<unsigned long, size_t> nOffenNachWeg, nOffenNachStorno;
  EigeneFormulare eigeneFormulare;
  PaarFormulare paarFormulare;
  UVFormulare uvFormulare;
  AufgefrischteFormulare aufgefrischt;
  SteuerFormulare steuer;
  std::set<unsigned long> ohneArbeitnehmer;  // clients whose payroll has no staff

  // The run reports its first failure; later ones follow from it.
  void Fehler(std::string zeile) {
    if (sFehler.empty()) sFehler = std::move(zeile);
  }
};

// One client's part of the demo run: the business library's steps, the
// employment certificates and the road's income certificate provided in the
// module's form window, written and cancelled, then the demo forms.
void ZeigeMandant(RQManager& arbeitsplatz, TMandant* m, Modulsitzung& sitzung, bool datenservice, Laufstand& stand) {
  arbeitsplatz.SetCurrentMandant(m);
  // A client without staff (the clients of the tax forms) has no
  // certificates: only its tax forms.
  const int mitArbeitnehmern = HatArbeitnehmer(m);
  if (mitArbeitnehmern < 0) {
    stand.Fehler("Mandant " + std::to_string(m->GetMandantNr()) + ": die Lohnabrechnung kann nicht gelesen werden");
    return;
  }
  if (mitArbeitnehmern == 0) {
    Abschnitt(("Steuerformulare des Mandanten " + std::to_string(m->GetMandantNr())).c_str());
    stand.steuer[m->GetMandantNr()] = DemoSteuerformulare(m);
    stand.ohneArbeitnehmer.insert(m->GetMandantNr());
    return;
  }
  Abschnitt(("Entgeltbescheinigung des Mandanten " + std::to_string(m->GetMandantNr())).c_str());
  ZeigeEntgeltzertifikate(m);
  ZeigeEntgeltfuellung(m);
  ZeigeEntgeltpruefung(m);
  Abschnitt("Meldeauftrag, Meldestatus und Formularliste");
  ZeigeMeldeauftrag(m);
  ZeigeMeldestatus(m);
  ZeigeFormularliste(m);
  // Provided before the road, so that its file orders carry them too.
  Abschnitt("Arbeitsbescheinigungen: Auftragsübersicht und Bereitstellung");
  // The certificates fill themselves from the payroll: each is refreshed
  // and provided in the form window, its pages drawn (up to five).
  const Formularfenster beaFenster = [&](TMandant* mandant, uint32_t nummer) {
    return sitzung.StelleBereit(arbeitsplatz, mandant, nummer, 5);
  };
  if (std::string sBEA = StelleArbeitsbescheinigungenBereit(m, beaFenster); !sBEA.empty()) stand.Fehler(sBEA);
  Abschnitt("Weg einer Entgeltbescheinigung bis zur Meldedatei, Stornierung");
  // The user-interface module runs through the whole run: the income
  // certificate of the road is provided in its form window.
  const Formularfenster fenster = [&](TMandant* mandant, uint32_t nummer) {
    return sitzung.StelleBereit(arbeitsplatz, mandant, nummer, 1, true);
  };
  Uebermittlung lauf = UebermittleEntgeltbescheinigung(m, fenster, datenservice);
  stand.vDateien.insert(stand.vDateien.end(), lauf.vDateien.begin(), lauf.vDateien.end());
  if (lauf.nFormular != 0) stand.eigeneFormulare[m->GetMandantNr()] = lauf.nFormular;
  if (!lauf.bOk) stand.Fehler(lauf.sFehler);
  if (lauf.bAbgebrochen)
    stand.vGetan.push_back("Mandant " + std::to_string(m->GetMandantNr()) +
                           ": Bereitstellung der Entgeltbescheinigung im Formularfenster abgebrochen, keine Meldung "
                           "bereitgestellt");
  stand.nOffenNachWeg[m->GetMandantNr()] = OffeneMeldungen(m);
  if (lauf.bOk) {
    // Cancelled as a user does it: in the module's message centre.
    const Stornierung imMeldecenter = [&](TAuftrag* meldung, TAuftrag* datei) {
      sitzung.StorniereImMeldecenter(arbeitsplatz, m, meldung, datei);
    };
    if (std::string storno = StorniereGesendeteMeldung(m, imMeldecenter); !storno.empty())
      stand.vGetan.push_back(storno);
    StorniereArbeitsbescheinigung(m);
  }
  stand.nOffenNachStorno[m->GetMandantNr()] = OffeneMeldungen(m);
  Abschnitt("Formulare mit ausschließenden Kontrollkästchen");
  stand.paarFormulare[m->GetMandantNr()] = DemoPaarFormulare(m);
  Abschnitt("Entgeltbescheinigung UV bei Übergangsgeld");
  stand.uvFormulare[m->GetMandantNr()] = DemoUVFormular(m);
  Abschnitt("Anforderungen an die Krankenkasse und Freistellung von der Arbeitsleistung");
  auto& aufgefrischt = stand.aufgefrischt[m->GetMandantNr()];
  aufgefrischt = DemoAnforderungen(m);
  Abschnitt("Vordrucke: Arbeitsbescheinigungen, Nebeneinkommen, Insolvenzgeld und Drittschuldnererklärung");
  for (uint32_t nummer : DemoVordrucke(m)) aufgefrischt.push_back(nummer);
  Abschnitt("Kinderpflege-Krankengeld und Mutterschaftsgeld");
  for (uint32_t nummer : DemoKinderpflegeUndMutterschaft(m)) aufgefrischt.push_back(nummer);
  Abschnitt("Verdiensterhebung: Auftrag, DatML-RAW-Dokument und Schemaprüfung");
  const Formularfenster erhebungFenster = [&](TMandant* mandant, uint32_t nummer) {
    return sitzung.FrischeAuf(arbeitsplatz, mandant, nummer);
  };
  int64_t nAuftrag = 0;
  std::string grund;
  if (!ZeigeVerdiensterhebung(m, EingebauterDatenordner(), erhebungFenster, &nAuftrag, &grund))
    stand.Fehler("Mandant " + std::to_string(m->GetMandantNr()) + ": " +
                 (grund.empty() ? "das DatML-RAW-Dokument der Verdiensterhebung ist nicht gültig" : grund));
  // The order's protocol as the list manager keeps it: the document sent.
  if (nAuftrag != 0 && !sitzung.LegeEStatProtokollAb(m, nAuftrag))
    stand.Fehler("Mandant " + std::to_string(m->GetMandantNr()) + ": das Protokoll eSTATISTIK.core des Auftrags " +
                 std::to_string(nAuftrag) + " wurde nicht abgestellt");
  if (nAuftrag == 0) return;
  Abschnitt("Verdiensterhebung: Auftrag an eSTATISTIK.core senden und Prüfprotokoll abrufen");
  const PtDate von = host::DemoVerdiensterhebungVon();
  const PtString jahr(static_cast<long>(von.Year()));
  const PtString zeitraum = PtString(static_cast<long>((von.Month() + 2) / 3)) + ". Quartal " + jahr;
  if (!sitzung.SendeErhebungsauftrag(arbeitsplatz, m, jahr, zeitraum))
    stand.Fehler("Mandant " + std::to_string(m->GetMandantNr()) + ": der Erhebungsauftrag " + zeitraum.Utf8() +
                 " wurde nicht gesendet und abgerufen");
}

// Messages provided after the client's file was written wait for the
// next run: said with the reason, so none is left behind silently.
void NenneUngeschriebeneMeldungen(RQManager& arbeitsplatz, Laufstand& stand) {
  for (TMandant* m : arbeitsplatz.GetMandanten()) {
    const size_t nOffen = OffeneMeldungen(m);
    if (nOffen == 0) continue;
    const size_t nWeg = std::min(stand.nOffenNachWeg[m->GetMandantNr()], nOffen);
    const size_t nStorno = std::max(nWeg, std::min(stand.nOffenNachStorno[m->GetMandantNr()], nOffen)) - nWeg;
    const size_t nLauf = nOffen - nWeg - nStorno;
    std::string grund;
    auto dazu = [&grund](size_t n, const std::string& warum) {
      if (n > 0) grund += (grund.empty() ? "" : ", ") + std::to_string(n) + " " + warum;
    };
    dazu(nWeg, "nicht in die Meldedatei dieses Laufs gekommen" + (stand.sFehler.empty() ? "" : " (" + stand.sFehler + ")"));
    dazu(nStorno, "Stornierung nach dem Schreiben der Meldedatei");
    dazu(nLauf, "im Bereitstellungslauf nach dem Schreiben der Meldedatei bereitgestellt");
    stand.vGetan.push_back("Mandant " + std::to_string(m->GetMandantNr()) + ": " + std::to_string(nOffen) +
                           (nOffen == 1 ? " Meldung" : " Meldungen") + " bereitgestellt, aber nicht geschrieben: " +
                           grund + "; der nächste Lauf schreibt sie");
  }
}

// The demo run: every client through the business library's steps and the
// module's form window, then the module as the host drives it; the
// business library is unloaded at its end. Answers the exit code.
int Vorfuehrung(RQManager& arbeitsplatz, host::ExtentDll& kzmv, Aufruf& aufruf) {
  Abschnitt("Grundlagen: Formularkatalog, Projekt und gespeicherte Formulare");
  ZeigeGrundlagen(arbeitsplatz);
  ZeigeFormulare(arbeitsplatz);
  Abschnitt("Lohndaten, Fehlzeiten und Mandantensperre");
  ZeigeLohndaten(arbeitsplatz);
  Laufstand stand;
  auto sitzung = std::make_unique<Modulsitzung>(std::move(aufruf.antworten));
  for (TMandant* m : arbeitsplatz.GetMandanten()) ZeigeMandant(arbeitsplatz, m, *sitzung, aufruf.datenservice, stand);
  if (!arbeitsplatz.GetMandanten().empty()) {
    Abschnitt("Arbeitsbescheinigungen: Feldkatalog je Formulartyp");
    ZeigeArbeitsbescheinigungKatalog(arbeitsplatz.GetMandanten().front());
    Abschnitt("Arbeitsbescheinigungen: gefüllt und geprüft");
    ZeigeArbeitsbescheinigungFuellung(arbeitsplatz.GetMandanten().front());
  }
  Abschnitt("Oberflächenmodul ZMV: Projekt, Menü, Arbeitsschritte und Meldedialog");
  if (sitzung->FuehreAus(arbeitsplatz, stand.eigeneFormulare, stand.paarFormulare, stand.uvFormulare,
                         stand.aufgefrischt, stand.steuer, stand.ohneArbeitnehmer) != 0)
    stand.Fehler("das Oberflächenmodul konnte nicht ausgeführt werden");
  // Later runs leave the stored forms alone: runs started beside each
  // other make and provide forms meanwhile.
  Modulsitzung::Formularpruefung pruefung;
  if (aufruf.ordnerAngelegt) {
    Abschnitt("Gespeicherte Formulare: jedes im Formularfenster, offene Bescheinigungen geprüft");
    pruefung = sitzung->OeffneJedesFormular(arbeitsplatz);
  }
  if (const auto& fehler = pruefung.vNichtGeoeffnet; !fehler.empty())
    stand.Fehler(fehler.front() + (fehler.size() > 1 ? " (und " + std::to_string(fehler.size() - 1) + " weitere)" : ""));
  // A certificate the check finds faulty is the demo data's open point,
  // not a failed step of the run: said with the forms it concerns.
  if (!pruefung.vFehlerhaft.empty()) {
    std::string liste;
    for (const std::string& f : pruefung.vFehlerhaft) liste += (liste.empty() ? "" : ", ") + f;
    stand.vGetan.push_back("Prüfung der Bereitstellung: " + std::to_string(pruefung.vFehlerhaft.size()) + " von " +
                           std::to_string(pruefung.vGeprueft.size()) + " offenen Bescheinigungen fehlerhaft (" + liste +
                           ")");
  }
  if (aufruf.loescheDatei) {
    Abschnitt("Meldecenter: die neueste Meldedatei löschen");
    for (TMandant* m : arbeitsplatz.GetMandanten()) LoescheNeuesteDatei(*sitzung, arbeitsplatz, m);
  }
  NenneUngeschriebeneMeldungen(arbeitsplatz, stand);
  for (const auto& bericht : sitzung->Seiten().Berichte())
    stand.vGetan.push_back("„" + bericht.titel + "“ im Listenmanager abgestellt (" + bericht.text + ", " + bericht.pdf +
                           ")");
  if (const size_t nSeiten = sitzung->Seiten().Anzahl(); nSeiten > 0) {
    const std::string index = sitzung->Seiten().SchreibeIndex();
    stand.vGetan.push_back(std::to_string(nSeiten) + " Seiten gezeichnet" + (index.empty() ? "" : " (" + index + ")"));
  }
  // A form that could not be saved is a failed step, also after another
  // one: a full disk fails many steps, and this one names the form.
  if (const auto speicher = sitzung->Speicherfehler(); !speicher.empty()) {
    std::string zeile = speicher.front();
    if (!zeile.empty() && zeile.back() == '.') zeile.pop_back();
    if (speicher.size() > 1) zeile += " (und " + std::to_string(speicher.size() - 1) + " weitere Speicherung(en))";
    stand.sFehler += (stand.sFehler.empty() ? "" : "; ") + zeile;
  }
  // A page or dialog that could not be shown is a failed step of its own.
  if (const auto masken = sitzung->Maskenfehler(); !masken.empty() && stand.sFehler.empty()) {
    stand.sFehler = masken.front();
    if (!stand.sFehler.empty() && stand.sFehler.back() == '.') stand.sFehler.pop_back();
    if (masken.size() > 1) stand.sFehler += " (und " + std::to_string(masken.size() - 1) + " weitere Maske(n))";
  }
  sitzung.reset();
  // The workstation releases its clients and projects before the library
  // that made them is unloaded.
  for (TMandant* m : arbeitsplatz.GetMandanten()) m->ReleaseProjects();
  kzmv.Unload();
  std::string sDateien, sGetan;
  for (const std::string& d : stand.vDateien) sDateien += (sDateien.empty() ? "" : ", ") + d;
  for (const std::string& g : stand.vGetan) sGetan += "; " + g;
  if (!stand.sFehler.empty())
    return Ende(kFehler, "fehlgeschlagen: " + stand.sFehler + (sDateien.empty() ? "" : "; geschrieben: " + sDateien) +
                             sGetan + ".");
  if (aufruf.datenservice)
    return Ende(kErfolg, "Meldungen an den Datenservice übermittelt (Postausgang " +
                             (std::filesystem::path(aufruf.ordner) / "postausgang" / "Korvane.Out").string() + ")" +
                             sGetan + ".");
  if (sDateien.empty()) return Ende(kErfolg, "keine Meldedatei zu schreiben" + sGetan + ".");
  return Ende(kErfolg, "Meldedatei geschrieben: " + sDateien + sGetan + ".");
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
  const std::string& ordner = aufruf.ordner;
  std::string fehler;
  const int rcOrdner = host::BereiteDatenordner(ordner, EingebauterDatenordner(), aufruf.neu, fehler);
  if (rcOrdner < 0) return Ende(kFehler, "kein Lauf: " + fehler);
  if (rcOrdner == 1) std::cout << "Datenordner angelegt: " << ordner << "\n";
  aufruf.ordnerAngelegt = rcOrdner == 1;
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
  // read stops the run before anything is made from it.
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
  return Vorfuehrung(arbeitsplatz, kzmv, aufruf);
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
