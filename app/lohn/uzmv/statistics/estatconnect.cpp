// The order dialog's exchange with eSTATISTIK.core: the payroll project
// does the talking, the module hands it the files and reads its answer.
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "allerleikit/allerleikit.h"
#include "bbase/zmvauftrag.h"
#include "instkonf/geheimwert.h"
#include "instkonf/instkonf.h"
#include "statistics/estatdlg.h"
#include "statistics/estatdlgseiten.h"
#include "trq/rqxml.h"
#include "trq/tauftrag.h"
#include "trq/tdatabaseproperty.h"
#include "trq/tlohnproject.h"
#include "trq/tmandant.h"
#include "vakit/arbeitsordner.h"
#include "vakit/messagequeue.h"
#include "vakit/tprotokoll.h"
#include "zmvestat/estatxml_4607.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kPayload = "pruefdateivierteljaehrliche.txt";
constexpr const char* kFehlerliste = "KernpruefungFehlerliste.txt";
constexpr const char* kErgebnis = "KernpruefungErgebnis.txt";

constexpr const char* kOrdnerPraefix = "estat-";

// The start of the exchange folders' names of an order: "estat-1001-7-".
std::string OrdnerPraefix(const TAuftrag& auftrag) {
  return kOrdnerPraefix + std::to_string(auftrag.GetMandantNr()) + "-" + std::to_string(auftrag.GetAuftragID()) + "-";
}

// The folder of one exchange: made owner-only below setup destination 5,
// named after its order when it has one, held while the exchange works in
// it, removed with everything in it when the exchange is over, so that no
// earlier or foreign answer is read and nothing of it stays behind; what an
// exchange killed midway left goes when its order's state is decided, or
// when the next exchange starts.
class Austauschordner {
 public:
  explicit Austauschordner(const TAuftrag* auftrag) {
    const PtString ziel = GetDestinationManager()->Get(5, PtString());
    if (ziel.IsEmpty()) return;
    std::error_code ec;
    fs::create_directories(fs::path(ziel.Utf8()), ec);
    vakit::RaeumeVerlasseneOrdnerAuf(ziel.Utf8(), kOrdnerPraefix);
    std::string muster =
        instkonf::JoinPath(ziel.Utf8(), (auftrag ? OrdnerPraefix(*auftrag) : std::string(kOrdnerPraefix)) + "XXXXXX");
    if (::mkdtemp(muster.data()) && m_sperre.Halte(muster)) m_pfad = muster;
  }
  ~Austauschordner() {
    if (m_pfad.empty()) return;
    std::error_code ec;
    fs::remove_all(m_pfad, ec);
  }
  Austauschordner(const Austauschordner&) = delete;
  Austauschordner& operator=(const Austauschordner&) = delete;
  bool Da() const { return !m_pfad.empty(); }
  std::string Datei(const char* name) const { return instkonf::JoinPath(m_pfad, name); }

 private:
  vakit::OrdnerSperre m_sperre;
  std::string m_pfad;
};

bool BeginntMit(const std::string& zeile, const char* marke) { return zeile.compare(0, 11, marke, 0, 11) == 0; }

// A failure of the module's side: into the error list and the queue.
int Fehler(std::ostream& fehlerliste, const char* text) {
  if (fehlerliste) fehlerliste << PtString(text).Utf8() << "\n";
  GetMessageQueue() << error << text << endl;
  return -1;
}

// The account's password from the property set "ZMV", stored encrypted
// under the installation key (an older installation's unmarked value is
// read as it is), into guarded memory; false and the reason when it cannot
// be read.
bool LiesPasswort(TDatabaseProperty& einstellungen, instkonf::GeheimerText& passwort, PtString& fehler) {
  return instkonf::EntschluesseleGeheimwert(einstellungen.GetText("EStatPWD"), passwort, fehler);
}

}  // namespace

std::string EStatDlg::AntwortDatei(const TAuftrag& auftrag) {
  const PtString ziel = GetDestinationManager()->Get(5, PtString());
  if (ziel.IsEmpty()) return std::string();
  return instkonf::JoinPath(ziel.Utf8(), "KernpruefungErgebnis-" + std::to_string(auftrag.GetMandantNr()) + "-" +
                                             std::to_string(auftrag.GetAuftragID()) + ".txt");
}

void EStatDlg::EntferneAustauschordner(const TAuftrag& auftrag) {
  const PtString ziel = GetDestinationManager()->Get(5, PtString());
  if (!ziel.IsEmpty()) vakit::RaeumeVerlasseneOrdnerAuf(ziel.Utf8(), OrdnerPraefix(auftrag), true);
}

int EStatDlg::LiesErgebnisDatei(const std::string& datei, bool senden, std::string& text) {
  text.clear();
  std::ifstream ergebnis(datei, std::ios::binary);
  if (!ergebnis) return kErgebnisFehlt;
  // Read no further than past the bound, whatever the file is: an answer
  // beyond it is not taken in.
  std::string inhalt;
  char stueck[16384];
  while (ergebnis.read(stueck, sizeof stueck) || ergebnis.gcount() > 0) {
    inhalt.append(stueck, static_cast<size_t>(ergebnis.gcount()));
    if (inhalt.size() > kMaxAntwort) return kErgebnisZuGross;
  }
  std::istringstream zeilen(inhalt);
  bool sammeln = false;
  std::string zeile;
  while (std::getline(zeilen, zeile)) {
    if (BeginntMit(zeile, "ErgebnisEnd")) break;
    if (senden) {
      // The line after the first opening marker, once.
      if (BeginntMit(zeile, "ErgebnisAnf")) {
        if (std::getline(zeilen, zeile)) text = EStatXMLFormular::OhneSteuerzeichen(zeile);
        break;
      }
    } else if (BeginntMit(zeile, "ErgebnisAnf")) {
      sammeln = true;
    } else if (sammeln) {
      text += EStatXMLFormular::OhneSteuerzeichen(zeile);
    }
  }
  return kErgebnisGelesen;
}

int EStatDlg::CallEStatConnect(TMandant* mandant, const PtString& operation, const std::string& payload,
                               std::string& referenz, std::string* protokoll, const TAuftrag* auftrag) {
  const Austauschordner ordner(auftrag);
  std::ofstream fehlerliste;
  if (ordner.Da()) {
    // Made owner-only before the stream opens it.
    if (EStatSchreibeEigeneDatei(ordner.Datei(kFehlerliste), std::string()))
      fehlerliste.open(ordner.Datei(kFehlerliste), std::ios::out | std::ios::trunc | std::ios::binary);
  }
  if (!mandant) return Fehler(fehlerliste, "eSTATISTIK.core - Benutzerdaten: Mandant darf nicht leer sein!");
  if (!ordner.Da())
    return Fehler(fehlerliste,
                  "eSTATISTIK.core - Benutzerdaten: Das Verzeichnis für die Austauschdateien (Setup-Ziel 5) "
                  "konnte nicht angelegt werden!");
  TRef<TProject> projekt;
  auto* lohn = mandant->GetProject(zmv::kLohnProjekt, 0, projekt.Out()) == 0 ? dynamic_cast<TLohnProject*>(projekt.Get())
                                                                        : nullptr;
  if (!lohn) return Fehler(fehlerliste, "eSTATISTIK.core - Benutzerdaten: LohnProject darf nicht leer sein!");

  // The payload goes out first, whatever the account checks find; what is
  // not written whole is not sent.
  const std::string payloadDatei = ordner.Datei(kPayload);
  if (!EStatSchreibeEigeneDatei(payloadDatei, payload))
    return Fehler(fehlerliste,
                  "eSTATISTIK.core - Die Austauschdatei pruefdateivierteljaehrliche.txt konnte nicht geschrieben "
                  "werden (Datenträger voll?); es wurde nichts übermittelt!");

  PtBase* global = mandant->GetManager() ? mandant->GetManager()->GetGlobalBase() : nullptr;
  TRef<TDatabaseProperty> einstellungen(new TDatabaseProperty(global, "ZMV"));
  const PtString kennung = einstellungen->GetText("EStatKennung");
  if (kennung.IsEmpty())
    return Fehler(fehlerliste, "eSTATISTIK.core - Benutzerdaten: Kennung darf nicht leer sein!");
  // The password and the credentials made of it stay in guarded memory,
  // kept out of core dumps, up to the payroll project.
  instkonf::GeheimerText passwort;
  PtString unlesbar;
  if (!LiesPasswort(*einstellungen.Get(), passwort, unlesbar))
    return Fehler(fehlerliste, (PtString("eSTATISTIK.core - Benutzerdaten: Das gespeicherte Passwort kann nicht "
                                         "gelesen werden! ") +
                                unlesbar)
                                   .Utf8()
                                   .c_str());
  if (passwort.IsEmpty())
    return Fehler(fehlerliste, "eSTATISTIK.core - Benutzerdaten: Passwort darf nicht leer sein!");
  // The payroll project splits the credentials at ";".
  if (kennung.Find(";") >= 0 || passwort.Bytes().find(';') != std::string_view::npos)
    return Fehler(fehlerliste,
                  "eSTATISTIK.core - Benutzerdaten: Kennung und Passwort dürfen kein Semikolon (;) enthalten!");

  const bool senden = operation == PtString("VVESend");
  const bool empfangen = operation == PtString("VVEReceive");
  instkonf::GeheimerText zugang;
  bool zusammengesetzt = zugang.Haenge(kennung.Bytes()) && zugang.Haenge(";") && zugang.Haenge(passwort.Bytes());
  if (empfangen) zusammengesetzt = zusammengesetzt && zugang.Haenge(";") && zugang.Haenge(PtString(referenz).Bytes());
  passwort.Empty();
  if (!zusammengesetzt)
    return Fehler(fehlerliste,
                  "eSTATISTIK.core - Benutzerdaten: Für die Zugangsdaten ist kein geschützter Speicher zu haben; es "
                  "wurde nichts übermittelt!");
  // The answer of an order's sending outlives the exchange: it goes where
  // the dialog keeps it, made owner-only and empty before the payroll
  // project writes it.
  const std::string antwortDatei = senden && auftrag ? AntwortDatei(*auftrag) : std::string();
  const std::string ergebnisDatei = antwortDatei.empty() ? ordner.Datei(kErgebnis) : antwortDatei;
  if (!antwortDatei.empty() && !EStatSchreibeEigeneDatei(antwortDatei, std::string()))
    return Fehler(fehlerliste, (PtString("eSTATISTIK.core - Die Antwortdatei ") + PtString(antwortDatei) +
                                PtString(" konnte nicht angelegt werden; es wurde nichts übermittelt!"))
                                   .Utf8()
                                   .c_str());
  PtString leer;
  const int code = lohn->StartEStatUebertragung(fehlerliste, PtString(payloadDatei), zugang, operation, leer,
                                                PtString(ergebnisDatei));
  EStatConnectResultText(code);

  if ((senden && code == 0) || empfangen) {
    std::string text;
    switch (LiesErgebnisDatei(ergebnisDatei, senden, text)) {
      case kErgebnisFehlt:
        Fehler(fehlerliste, senden ? "eSTATISTIK.core - Benutzerdaten VVESend: KernpruefungErgebnis konnte nicht "
                                     "geöffnet werden!"
                                   : "eSTATISTIK.core - Benutzerdaten VVEReceive: KernpruefungErgebnis konnte nicht "
                                     "geöffnet werden!");
        break;
      case kErgebnisZuGross:
        Fehler(fehlerliste, kAntwortZuGross);
        break;
      default:
        if (senden)
          referenz = std::move(text);
        else if (protokoll)
          *protokoll = std::move(text);
        break;
    }
  }
  return code;
}

void EStatDlg::EStatConnectResultText(int code) {
  const char* text = nullptr;
  switch (code) {
    case 0:
      // Success is no error.
      GetMessageQueue() << "eSTATISTIK.core - Auftrag erfolgreich ausgeführt." << endl;
      return;
    case -1:
      text = "eSTATISTIK.core - CONNECT_Validate: Die Laufzeitumgebung konnte nicht gefunden oder geladen werden.";
      break;
    case -2:
      text = "eSTATISTIK.core - CONNECT_Validate: Klasse(n) der Laufzeitumgebung nicht gefunden.";
      break;
    case -3:
      text =
          "eSTATISTIK.core - CONNECT_Validate: Eine Methode einer Klasse der Laufzeitumgebung konnte nicht gefunden "
          "werden.";
      break;
    case -4:
      text = "eSTATISTIK.core - CONNECT_Validate: Ein Objekt der Laufzeitumgebung konnte nicht erzeugt werden.";
      break;
    case -5:
      text =
          "eSTATISTIK.core - CONNECT_Validate: Nicht genügend Speicher zum Ausführen der entsprechenden Methode "
          "vorhanden.";
      break;
    case -6:
      text =
          "eSTATISTIK.core - CONNECT_Validate: Beim Aufruf einer Methode der Laufzeitumgebung wurde eine Exception "
          "ausgelöst.";
      break;
    case -7:
    case -11:
      text = "eSTATISTIK.core - CONNECT_MakeConnectionProperties: Ein Problem ist aufgetreten.";
      break;
    case -8:
      text = "eSTATISTIK.core - CONNECT_SendMessage: Ein Problem ist aufgetreten.";
      break;
    case -9:
      text = "eSTATISTIK.core - CONNECT_SendMessage: Eingangsstempel nicht vorhanden.";
      break;
    case -10:
      text = "eSTATISTIK.core - CONNECT_MakeConnectionProperties: Eingangsstempel nicht vorhanden.";
      break;
    case -12:
      text = "eSTATISTIK.core - CONNECT_FetchProtocol: Ein Problem ist aufgetreten.";
      break;
    default:
      text = "eSTATISTIK.core - Ein unbekannter Fehler ist aufgetreten.";
      break;
  }
  GetMessageQueue() << error << text << endl;
}

int EStatDlg::WriteEStatTransmissionLog(TAuftrag* auftrag) {
  m_sUebertragungsAblage.clear();
  if (!auftrag) return -1;
  // The document's rows follow the order's own survey year.
  EStatXML_4607 dokument(nullptr, auftrag, nullptr);
  TRef<RQXMLTree> baum(new RQXMLTree());
  PtBlob daten;
  bool gelesen = false;
  if (auftrag->GetAuftragDat(daten) == 0 && daten.GetSize() > 0) gelesen = baum->ReadBlob(daten) == 0;
  if (!gelesen) {
    baum.Reset(new RQXMLTree());
    if (dokument.GenerateXMLStream(baum.Get()) != 0) baum.Reset();
  }
  std::string text;
  if (baum) {
    // Shown as text: written in UTF-8 whatever the document's own encoding.
    baum->SetProlog(PtString("1.0"), PtString("UTF-8"), 1);
    if (baum->WriteToString(text, true) != 0) text.clear();
  }
  if (text.empty()) {
    GetMessageQueue() << "Die Protokolldatei konnte nicht erstellt werden" << endl;
    return 0;
  }
  std::istringstream ein(text);
  TProtokoll protokoll(ein, PtString("Übertragungsdaten für eSTATISTIK.core"));
  const int leise = GetMessageQueue().IsQuiet();
  GetMessageQueue().SetQuiet(1);
  if (TMandant* mandant = auftrag->GetMandant()) {
    TProtoRep bericht(this, PtString("Übertragungsdaten eSTATISTIK.core"), 0);
    if (bericht.Init(&protokoll, mandant, 0, PtString("ZMV"), auftrag->GetMandantNr(), 0, nullptr, 1, nullptr) &&
        bericht.Go(0, 0) == 0)
      m_sUebertragungsAblage = bericht.GetAblage();
  }
  GetMessageQueue().SetQuiet(leise);
  return 0;
}
