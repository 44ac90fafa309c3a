// The core check of one message before it is written: its records go to
// the .NET checker of the payroll assembly, or (developer switch "JNI") to
// the payroll project's check through exchange files. The check fails
// closed: a message whose check could not run is not written.
#include <charconv>
#include <filesystem>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>
#include <optional>
#include <sstream>
#include <string_view>

#include "dotnet/korvanecli.h"
#include "bbase/zmvauftrag.h"
#include "instkonf/instkonf.h"
#include "objdb/ptdate.h"
#include "trq/tlohnproject.h"
#include "trq/tmonatjahr.h"
#include "vakit/dateischreiber.h"
#include "vakit/messagequeue.h"
#include "zmventgelt/zmventgelt.h"

namespace fs = std::filesystem;

namespace {

// A switch of a profile: its first character is "1".
bool Schalter(const char* pszDatei, const char* pszSektion, const char* pszSchluessel) {
  PtString wert;
  AGetLocalProfileSetting(pszSektion, pszSchluessel, "", wert, pszDatei);
  return wert.Len() >= 1 && wert[0] == '1';
}


std::vector<std::string> Teile(const std::string& text, const std::string& trenner) {
  std::vector<std::string> teile;
  size_t start = 0;
  for (size_t pos; (pos = text.find(trenner, start)) != std::string::npos; start = pos + trenner.size())
    teile.push_back(text.substr(start, pos - start));
  teile.push_back(text.substr(start));
  return teile;
}

// A whole number with an optional sign and nothing else; none when the text
// is no such number or does not fit.
std::optional<long> Ganzzahl(const std::string& text) {
  const char* pAnfang = text.data();
  const char* const pEnde = pAnfang + text.size();
  if (pAnfang != pEnde && *pAnfang == '+' && pEnde - pAnfang > 1 && pAnfang[1] != '-') ++pAnfang;
  long n = 0;
  const auto [pRest, ec] = std::from_chars(pAnfang, pEnde, n);
  if (ec != std::errc() || pRest != pEnde) return std::nullopt;
  return n;
}

void NichtGeprueft(const PtString& sGrund, const PtString& sInfo) {
  MessageQueue& q = GetMessageQueue();
  q << error << "Die Kernprüfung konnte nicht durchgeführt werden: " << sGrund << endl;
  q << error << sInfo << endl;
  q << error << "Die Meldung wird nicht übermittelt." << endl;
}

// Writes a text byte for byte and whole in place of the file: the payroll's
// check never reads half of an exchange file, a person never half a list.
bool SchreibeDatei(const fs::path& pfad, std::string_view text) {
  std::string fehler;
  return vakit::SchreibeDatei(pfad.string(), text, vakit::Schreibart{}, fehler) == vakit::kGeschrieben;
}

}  // namespace

ZMVEntgelt::PruefSchalter ZMVEntgelt::LiesPruefSchalter() {
  return {Schalter("kestramdi.ini", "Lohn", "KernPruefAusJVM"), Schalter("todebug.ini", "Early Access", "JNI")};
}

int ZMVEntgelt::Validate(const PtString& sKopf, TAuftrag* pMeldung, TAuftrag* pDatei, const PtString* pSaetze) {
  if (!pMeldung || !pDatei) return -1;
  // The records the caller built are checked as they are, not copied.
  PtString sGebaut;
  int rc = 0;
  if (!pSaetze) rc = BaueMeldung(pMeldung, pDatei, true, sGebaut);
  const PtString& sSaetze = pSaetze ? *pSaetze : sGebaut;

  const PtString sArt = Attr(pDatei, zmv::kAttrDateiMeldeTyp) == "5" ? "BEA" : "EEL";
  // The lines naming the message are made only when one is shown: a check
  // that passes shows none.
  auto info = [pMeldung] {
    PtString sInfo = "Mandant: ";
    if (pMeldung->GetRecord()) sInfo += PtString(pMeldung->GetMandantNr());
    sInfo += " (" + Attr(pMeldung, zmv::kAttrMandantName) + ")" + "\n";
    sInfo += "PersNr.: " + Attr(pMeldung, zmv::kAttrPersonalNr) + " (" + Attr(pMeldung, zmv::kAttrName) + ")" + "\n";
    sInfo += "Erläuterung Meldegrund: " + Attr(pMeldung, 1090);
    return sInfo;
  };

  if (rc != 0) {
    NichtGeprueft("Die Datensätze der Meldung sind fehlerhaft.", info());
    return -1;
  }
  if (GetPruefSchalter().bJni) return ValidateLohn(pMeldung, sKopf, sSaetze, info());
  return ValidateNet(sArt, sKopf, sSaetze, std::function<PtString()>(info));
}

int ZMVEntgelt::ValidateNet(const PtString& sArt, const PtString& sKopf, const PtString& sSaetze,
                            const PtString& sInfo) {
  return ValidateNet(sArt, sKopf, sSaetze, std::function<PtString()>([&sInfo] { return sInfo; }));
}

int ZMVEntgelt::ValidateNet(const PtString& sArt, const PtString& sKopf, const PtString& sSaetze,
                            const std::function<PtString()>& info) {
  if (GetPruefSchalter().bAus) return 0;
  namespace Net = Korvane::CLI::Base;
  MessageQueue& q = GetMessageQueue();
  const std::string sObjekt = Net::CreateNewGuid();
  std::string sFehler;
  int nErgebnis = -1;
  if (!Net::NetCreate(dotnet::kLohnAssembly, dotnet::kKernpruefungKlasse, sObjekt, sFehler)) {
    q << error << PtString::FromCp1252(sFehler) << endl;
    NichtGeprueft("Das Prüfprogramm konnte nicht gestartet werden.", info());
  } else {
    // Each text copied once into the call (a list of initial values would
    // copy the records twice).
    std::vector<std::string> argumente;
    argumente.reserve(5);
    argumente.push_back(sArt.Bytes());
    argumente.emplace_back("01.07.2019");
    argumente.push_back(sKopf.Bytes());
    argumente.push_back(sSaetze.Bytes());
    if (!Net::CallNetFunction(sObjekt, "Pruefe", argumente, sFehler)) {
      q << error << PtString::FromCp1252(sFehler) << endl;
      NichtGeprueft("Das Prüfprogramm konnte nicht aufgerufen werden.", info());
    } else {
      // The answer: "code$$version$$finding$$...".
      std::vector<std::string> teile;
      if (argumente.size() == 5) teile = Teile(argumente[4], "$$");
      const std::optional<long> code = teile.size() < 2 ? std::nullopt : Ganzzahl(teile[0]);
      if (!code) {
        NichtGeprueft("Die Antwort des Prüfprogramms ist nicht lesbar.", info());
      } else {
        const long nCode = *code;
        std::vector<PtString> befunde;
        if (nCode > 0) {
          for (size_t i = 2; i < teile.size(); ++i) {
            PtString befund = PtString::FromCp1252(teile[i].size() > 4 ? teile[i].substr(4) : std::string());
            // Findings on these fields of employment certificates are known
            // to the checker's rules only in part.
            if (sArt == "BEA" &&
                (befund.Find("DBAG020") >= 0 || befund.Find("DBAN020") >= 0 || befund.Find("DBAB020") >= 0))
              continue;
            befunde.push_back(befund);
          }
        }
        nErgebnis = 0;
        if (!befunde.empty()) {
          q << "Prüfprogramm (V " << PtString::FromCp1252(teile[1]) << "): Fehler" << endl;
          q << info() << endl;
          for (const PtString& befund : befunde) q << error << befund << endl;
          if (nCode > 1) nErgebnis = -1;
        }
      }
    }
  }
  Net::RemoveNetObject(sObjekt);
  return nErgebnis;
}

int ZMVEntgelt::ValidateLohn(TAuftrag* pMeldung, const PtString& sKopf, const PtString& sSaetze,
                             const PtString& sInfo) {
  const PtString sZiel = GetDestinationManager()->Get(5, PtString());
  if (sZiel.IsEmpty()) {
    NichtGeprueft("Es ist kein Verzeichnis für die Prüfdateien eingerichtet (Setup-Ziel 5).", sInfo);
    return -1;
  }
  const fs::path ordner(sZiel.Utf8());
  const fs::path fehlerListe = ordner / "KernpruefungFehlerliste.txt";
  std::error_code ec;
  fs::create_directories(ordner, ec);

  // The error list is written whole once the check is done; a list that
  // cannot even be made leaves the check undone.
  auto nichtGeschrieben = [&](const char* was) {
    NichtGeprueft("Die Fehlerliste \"" + PtString(instkonf::ImDatenordner(fehlerListe.string())) + "\" konnte nicht " +
                      was + " werden.",
                  sInfo);
    return -1;
  };
  if (!SchreibeDatei(fehlerListe, "")) return nichtGeschrieben("angelegt");
  std::ostringstream log;
  const int nErgebnis = PruefeUeberLohn(pMeldung, sKopf, sSaetze, sInfo, sZiel, log);
  if (!SchreibeDatei(fehlerListe, log.view())) return nichtGeschrieben("geschrieben");
  return nErgebnis;
}

int ZMVEntgelt::PruefeUeberLohn(TAuftrag* pMeldung, const PtString& sKopf, const PtString& sSaetze,
                                const PtString& sInfo, const PtString& sZiel, std::ostream& log) {
  const fs::path ordner(sZiel.Utf8());
  const fs::path pruefDatei = ordner / "pruefdatei.txt";
  const fs::path vorlaufDatei = ordner / "vorlaufdatei.txt";
  const fs::path ergebnisDatei = ordner / "KernpruefungErgebnis.txt";
  if (GetPruefSchalter().bAus) {
    log << PtString("ZMVEntgelt: Es hat keine Kernprüfung stattgefunden (ggf. in app.ini lohn->KernPruefAus=0 setzen, "
                    "um Prüfung zu aktivieren).")
               .Utf8()
        << "\n";
    return 0;
  }

  TRef<TProject> projekt;
  if (TMandant* pMandant = pMeldung->GetMandant()) pMandant->GetProject(zmv::kLohnProjekt, 0, projekt.Out());
  auto* pLohn = dynamic_cast<TLohnProject*>(projekt.Get());

  if (!SchreibeDatei(pruefDatei, sSaetze.Bytes()) || !SchreibeDatei(vorlaufDatei, sKopf.Bytes())) {
    log << "ZMVEntgelt: Die Prüfdateien konnten nicht geschrieben werden." << "\n";
    NichtGeprueft(
        "Die Prüfdateien im Verzeichnis \"" + instkonf::ImDatenordner(sZiel) + "\" konnten nicht geschrieben werden.",
        sInfo);
    return -1;
  }

  log << "*** ZMVEntgelt::Validate Beginn ****************************" << "\n";
  log << "vor ZMVEntgelt pLohnProject->StartKernpruefung" << "\n";
  PtDate heute;
  PtString sVersion;
  if (heute.IsDate()) sVersion = TMonatJahr(1, 2015) <= TMonatJahr(heute) ? "EEL7" : "EEL6";
  int nErgebnis = -1;
  PtString sInfoText = sInfo;
  if (pLohn) {
    nErgebnis = pLohn->StartKernpruefung(log, PtString(pruefDatei.string()), PtString(vorlaufDatei.string()),
                                         sVersion, sInfoText, PtString(ergebnisDatei.string()));
  } else {
    log << "ZMVEntgelt pLohnProject nicht vorhanden" << "\n";
  }
  log << "nach ZMVEntgelt pLohnProject->StartKernpruefung" << "\n";

  if (!pLohn) {
    NichtGeprueft("Das Lohnprojekt des Mandanten ist nicht vorhanden.", sInfo);
    return -1;
  }
  if (Schalter("kestramdi.ini", "Lohn", "SetEELiRetExeNull")) return 0;
  if (nErgebnis != 0) {
    GetMessageQueue() << error << "Die Kernprüfung hat die Meldung abgelehnt (Ergebnis " << nErgebnis << "):" << endl;
    GetMessageQueue() << error << sInfo << endl;
  }
  return nErgebnis;
}
