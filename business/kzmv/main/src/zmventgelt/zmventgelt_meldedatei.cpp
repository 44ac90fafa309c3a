// Crash-safe writing of transmission files and the recovery of writes that
// a crash interrupted (see meldedatei.h).
#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string_view>
#include <system_error>
#include <thread>

#include "auswspeicher/verarbauftrag.h"
#include "bbase/zmvauftrag.h"
#include "bbase/zmvlock.h"
#include "instkonf/instkonf.h"
#include "prjzmvip/tzmvproject.h"
#include "trq/tmandant.h"
#include "vakit/ergebnis.h"
#include "vakit/messagequeue.h"
#include "zmventgelt/meldedatei.h"
#include "zmventgelt/zmventgelt.h"

namespace fs = std::filesystem;

namespace meldedatei {

namespace {

// Writes a transmission file so that a crash at any step can be settled later. The lock of the
// client is taken first and earlier interrupted writes are closed; then the file order stores an
// intent, the backup and the target file are placed in that order, and one database unit marks
// file order and messages and clears the intent. Recovery reads the stored intent and compares
// both files: equal content is marked, anything else is discarded for a new write. The stop point
// held here lets a run break off between the steps as a crash would.
Schritt& Haltepunkt() {
  static Schritt schritt = Schritt::Keiner;
  return schritt;
}

// How long a write waits for the client lock that another workstation holds
// before it gives up; the host's message centre holds it itself.
constexpr auto kSperreWarten = std::chrono::seconds(5);
// With full pauses, 5 seconds allow 100 further tries at the lock.
constexpr auto kSperreTakt = std::chrono::milliseconds(50);

// A file that cannot be opened and an empty file both give an empty text; only ok tells them
// apart.
std::string LiesDatei(const fs::path& p, bool& ok) {
  std::ifstream in(p, std::ios::binary);
  ok = static_cast<bool>(in);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A missing file is no error here, so callers may pass names that were perhaps never created.
void Entferne(const fs::path& p) {
  std::error_code ec;
  fs::remove(p, ec);
}

}  // namespace

void HalteAn(Schritt schritt) { Haltepunkt() = schritt; }

// If "a.sav" is taken, "a.sav-2" is tried, then "a.sav-3" and so on. When the numbers run out the
// result is the name ending in "-999", unchecked, so the caller has to test once more whether it
// exists.
std::string FreieSicherung(const std::string& sGewuenscht) {
  std::string sName = sGewuenscht;
  std::error_code ec;
  for (int n = 2; fs::exists(sName, ec) && n <= 999; ++n) sName = sGewuenscht + "-" + std::to_string(n);
  return sName;
}

// A stop point works once: it is reset when hit, so the recovery that follows runs through without
// stopping again.
bool Anhalten(Schritt schritt) {
  if (Haltepunkt() != schritt || schritt == Schritt::Keiner) return false;
  Haltepunkt() = Schritt::Keiner;
  return true;
}

// The file is put in place only if its name is still free, which covers a name taken between the
// search for it and the write. Callers read result 1 as that case.
int SchreibeAtomar(const std::string& sPfad, const std::string& sTemp, const std::string& sInhalt,
                   std::string& sFehler) {
  vakit::Schreibart art;
  art.einsetzen = vakit::Einsetzart::WennFrei;
  art.temp = sTemp;
  return vakit::SchreibeDatei(sPfad, sInhalt, art, sFehler);
}

// The personnel key and the type and start of the absence are read for cancellations only; for
// other messages these fields keep their initial values.
Datei::Meldung Datei::Meldung::Von(TAuftrag* pMeldung, bool bStorno) {
  Meldung m;
  m.pBase = pMeldung->GetBase();
  m.nOid = pMeldung->GetAuftragID();
  m.nMandantNr = pMeldung->GetMandantNr();
  m.bStorno = bStorno;
  if (bStorno) {
    m.sNr = Attr(pMeldung, zmv::kAttrPersonalSchluessel);
    m.sFehlzeitArt = Attr(pMeldung, zmv::kAttrFehlzeitArt);
    pMeldung->GetAuftrag(zmv::kAttrFehlzeitBeginn, m.fehlzeit);
  }
  return m;
}

}  // namespace meldedatei

namespace {

using meldedatei::kAbsicht;
using meldedatei::kAbsichtSicherung;
using meldedatei::kAbsichtZiel;
using meldedatei::kAbsichtMeldungen;
using meldedatei::kAbsichtZaehler;
using meldedatei::kAbsichtEmpfaenger;
using meldedatei::Datei;
using meldedatei::Schritt;
using meldedatei::Anhalten;
using meldedatei::kAngehalten;
using meldedatei::FreieSicherung;
using meldedatei::SchreibeAtomar;
using meldedatei::kSperreWarten;
using meldedatei::kSperreTakt;
using meldedatei::Entferne;
using meldedatei::LiesDatei;

fs::path PfadMeldedatei(const PtString& s) { return fs::path(s.Utf8()); }

// The temporary names: in the folder of the final name, one per file order.
fs::path TempName(const fs::path& ordner, int64_t nOid, const char* pszArt) {
  // Order 17 with the kind "sav" gives "~zmv17.sav.tmp". The name follows from folder, order id
  // and kind alone, so recovery can form it again without having it stored.
  return ordner / ("~zmv" + std::to_string(nOid) + "." + pszArt + ".tmp");
}

bool ExistiertMeldedatei(const fs::path& p) {
  std::error_code ec;
  return fs::exists(p, ec);
}

// Clears the attributes on the order object; the database keeps the old intent until the caller
// stores the order.
void LoescheAbsicht(TAuftrag* pDatei) {
  for (int nId : {kAbsicht, kAbsichtSicherung, kAbsichtZiel, kAbsichtMeldungen, kAbsichtZaehler, kAbsichtEmpfaenger})
    pDatei->SetAuftrag(nId, PtString());
}

// "<client>:<order id>:<J|N>;..." of the messages.
PtString MeldungsListe(const std::vector<Datei::Meldung>& vMeldungen) {
  // Two messages of client 12, the second a cancellation, give "12:3456:N;12:3457:J". LiesEintrag
  // reads this form back, so both must change together.
  std::string s;
  for (const auto& m : vMeldungen) {
    if (!s.empty()) s += ";";
    s += std::to_string(m.nMandantNr) + ":" + std::to_string(m.nOid) + ":" + (m.bStorno ? "J" : "N");
  }
  return PtString(s);
}

// A whole decimal number of the stored intent; false for anything else (an
// empty text, signs, blanks or digits beyond the type's range).
template <class T>
bool LiesZahl(std::string_view s, T& wert) {
  // The number must use up the whole text: "12a" stops at the "a" and is refused rather than read
  // as 12.
  const auto [ende, fehler] = std::from_chars(s.data(), s.data() + s.size(), wert);
  return !s.empty() && fehler == std::errc() && ende == s.data() + s.size();
}

// One entry of MeldungsListe.
struct Eintrag {
  unsigned long nMandant = 0;
  long long nMeldung = 0;
  bool bStorno = false;
};
// In "12:3456:J" the colons are at 2 and 7, so the client is "12", the message the 4 characters
// from 3, and the mark "J". A further colon would end up in the mark and fail the comparison.
bool LiesEintrag(std::string_view s, Eintrag& e) {
  const size_t a = s.find(':');
  const size_t b = a == std::string_view::npos ? a : s.find(':', a + 1);
  if (b == std::string_view::npos) return false;
  const std::string_view kennzeichen = s.substr(b + 1);
  if (kennzeichen != "J" && kennzeichen != "N") return false;
  e.bStorno = kennzeichen == "J";
  return LiesZahl(s.substr(0, a), e.nMandant) && LiesZahl(s.substr(a + 1, b - a - 1), e.nMeldung) && e.nMeldung > 0;
}

}  // namespace

// On success sperre holds the lock and must live until the write is over, or it is null because
// the lock was already held. If closing the interrupted writes fails, -1 comes back with a newly
// taken lock still in sperre.
int ZMVEntgelt::BeginneSchreiben(std::unique_ptr<ZMVLock>& sperre, TAuftrag* pDatei) {
  TMandant* pMandant = ListenMandant();
  PtBase* pGlobal = pMandant && pMandant->GetManager() ? pMandant->GetManager()->GetGlobalBase() : nullptr;
  MessageQueue& q = GetMessageQueue();
  if (!pGlobal) {
    q << error << "Der Mandant kann nicht gesperrt werden; es wurde keine Datei geschrieben." << endl;
    return -1;
  }
  const unsigned long nMandant = pMandant->GetMandantNr();
  sperre = std::make_unique<ZMVLock>(pGlobal, ZMVLock::kMandantLock);
  if (!sperre->HaeltVorgang(nMandant)) {
    // Within the bound the waits of the global database share, and never
    // longer than a write waits.
    std::chrono::milliseconds gewartet(0);
    int rc = sperre->LockVorgang(nMandant);
    // Only -1 is worth another try; any other failure ends the waiting at once.
    while (rc == -1 && gewartet < kSperreWarten) {
      const std::chrono::milliseconds pause = pGlobal->SperrPause(kSperreTakt);
      if (pause.count() == 0) break;
      std::this_thread::sleep_for(pause);
      gewartet += pause;
      rc = sperre->LockVorgang(nMandant);
    }
    if (rc != 0) {
      q << error << "Der Mandant " << nMandant
        << " wird gerade an einem anderen Arbeitsplatz bearbeitet; es wurde keine Datei geschrieben." << endl;
      sperre.reset();
      return -1;
    }
  } else {
    // The caller's lock stays the caller's.
    sperre.reset();
  }
  // An intent is valid only while its own write runs: one that the caller's
  // copy still carries from before must never be stored again.
  if (pDatei) LoescheAbsicht(pDatei);
  // This must run under the lock: without it, the intent of a write still running at another
  // workstation would look like an interrupted one and its files could be removed.
  return SchliesseUnterbrocheneAb();
}

// Counter, file status, cleared intent and message marks go into one unit. Either all of them take
// effect, or the database still holds the intent and the next run can settle the write.
int ZMVEntgelt::MarkiereDatei(TAuftrag* pDatei, const std::vector<Datei::Meldung>& vMeldungen, long nNaechsteNr,
                              unsigned long nEmpfaenger) {
  PtBase* pBase = pDatei->GetBase();
  int rc = pBase ? pBase->BeginUnit() : PtErrCode::NotOpen;
  if (rc != 0) return rc;
  // A next number of 0 means that the counter is left alone.
  if (nNaechsteNr > 0) rc = SchreibeDateiNr(pDatei, nEmpfaenger, nNaechsteNr);
  const int nAlterStatus = pDatei->GetStatus();
  pDatei->SetStatus(zmv::kStatusDateiGeschrieben);
  LoescheAbsicht(pDatei);
  if (rc == 0) rc = pDatei->Store();
  if (rc == 0) rc = MarkiereGeschrieben(vMeldungen);
  // The stop sits before the commit, so the stored order keeps its intent although both files are
  // in place.
  if (rc == 0 && Anhalten(Schritt::Markierung)) {
    // As a crash: nothing of the unit reaches the database.
    vakit::Verwirf(pBase->AbortUnit(), "kAngehalten is the answer");
    return kAngehalten;
  }
  // A commit that fails has ended the unit already.
  if (rc == 0)
    rc = pBase->CommitUnit();
  else
    vakit::Verwirf(pBase->AbortUnit(), "rc is the answer");
  // Rolling back the unit does not reset the object in memory, so the old status is put back by
  // hand.
  if (rc != 0)
    pDatei->SetStatus(nAlterStatus);
  else if (m_pProject)
    m_pProject->MeldestatusGeaendert();
  return rc;
}

// Returns 0 when files and marks are complete, -2 when no target name is free, kAngehalten at a
// stop point and -1 for other failures. BeginneSchreiben has to come first, since the names are
// chosen under its lock.
int ZMVEntgelt::SchreibeMeldedatei(TAuftrag* pDatei, Datei& datei) {
  MessageQueue& q = GetMessageQueue();
  const int64_t nOid = pDatei->GetAuftragID();
  const fs::path sicherungGewuenscht = PfadMeldedatei(datei.sSicherung);
  const fs::path zielOrdner = PfadMeldedatei(datei.sZielOrdner);
  const std::string sArt = datei.sArt.Utf8();

  const fs::path sicherung = FreieSicherung(sicherungGewuenscht.string());
  fs::path ziel;
  // Takes the lowest number from 001 to 999 for which neither the file nor its ".auf" companion
  // exists; a leftover companion alone blocks the number too.
  for (unsigned long i = 1; i <= 999 && ziel.empty(); ++i) {
    char nr[8];
    std::snprintf(nr, sizeof nr, "%03lu", i);
    fs::path kandidat = zielOrdner / (sArt + nr);
    fs::path auf = kandidat;
    auf += ".auf";
    if (!ExistiertMeldedatei(kandidat) && !ExistiertMeldedatei(auf)) ziel = kandidat;
  }
  if (ziel.empty()) {
    q << error << "Im Verzeichnis \"" << instkonf::ImDatenordner(datei.sZielOrdner)
      << "\" ist kein Name für eine Meldedatei mehr frei." << endl;
    return -2;
  }
  // FreieSicherung gives back a taken name when it has run out of numbers.
  if (ExistiertMeldedatei(sicherung)) {
    q << error << "Für die Sicherungsdatei \"" << instkonf::ImDatenordner(datei.sSicherung)
      << "\" ist kein Name mehr frei." << endl;
    return -1;
  }

  // The intent, with whatever the caller changed in the file order.
  pDatei->SetAuftrag(kAbsicht, PtString("S"));
  // Both full paths are stored because recovery has nothing else to find the files by.
  pDatei->SetAuftrag(kAbsichtSicherung, PtString(sicherung.string()));
  pDatei->SetAuftrag(kAbsichtZiel, PtString(ziel.string()));
  pDatei->SetAuftrag(kAbsichtMeldungen, MeldungsListe(datei.vMeldungen));
  // An empty counter says that there is no number to advance; recovery accepts it as such.
  pDatei->SetAuftrag(kAbsichtZaehler, datei.nNaechsteNr > 0 ? PtString(datei.nNaechsteNr) : PtString());
  pDatei->SetAuftrag(kAbsichtEmpfaenger, PtString(static_cast<long>(datei.nEmpfaenger)));
  // The intent must be in the database before the first file exists, otherwise a crash would leave
  // files that no later run knows of.
  if (int rc = pDatei->Store(); rc != 0) {
    LoescheAbsicht(pDatei);
    q << error << "Der Dateiauftrag kann nicht gespeichert werden (" << PtString(PErr(rc).Text())
      << "); es wurde keine Datei geschrieben." << endl;
    return -1;
  }

  // Takes back what this write placed (never a file of another name
  // holder) and the intent; one that cannot be cleared here is undone by
  // the next run.
  auto zurueck = [&](bool bSicherung, bool bZiel) {
    // The flags name the files this write has already placed. A step that failed because its name
    // was taken passes false for it, so the other holder's file stays.
    if (bZiel) Entferne(ziel);
    if (bSicherung) Entferne(sicherung);
    LoescheAbsicht(pDatei);
    vakit::Verwirf(pDatei->Store(), "an intent not cleared here is undone by the next run");
    return -1;
  };
  auto grund = [](int nRc, const std::string& sFehler) {
    return nRc == 1 ? PtString("der Name wurde inzwischen vergeben") : PtString(sFehler);
  };

  std::string sFehler;
  // The backup comes before the target, so a target placed by this write has a backup to be
  // compared with.
  int rc = SchreibeAtomar(sicherung.string(), TempName(sicherung.parent_path(), nOid, "sav").string(), datei.sInhalt,
                          sFehler);
  if (rc != 0) {
    q << error << "Die Sicherungsdatei \"" << PtString(instkonf::ImDatenordner(sicherung.string()))
      << "\" konnte nicht geschrieben werden (" << grund(rc, sFehler) << "); es wurde keine Meldedatei geschrieben."
      << endl;
    return zurueck(false, false);
  }
  // Leaves without zurueck on purpose of the stop: files and intent remain as after a crash.
  if (Anhalten(Schritt::Sicherung)) return kAngehalten;
  rc = SchreibeAtomar(ziel.string(), TempName(zielOrdner, nOid, sArt.c_str()).string(), datei.sInhalt, sFehler);
  if (rc == kAngehalten) return rc;
  if (rc != 0) {
    q << error << "Die Meldedatei \"" << PtString(instkonf::ImDatenordner(ziel.string()))
      << "\" konnte nicht geschrieben werden (" << grund(rc, sFehler) << "); die Sicherungsdatei wurde wieder entfernt."
      << endl;
    return zurueck(true, false);
  }
  if (Anhalten(Schritt::Umbenennen)) return kAngehalten;

  // Marking waits until both files are in place; the other way round, a crash could leave messages
  // marked as written with no file to send.
  rc = MarkiereDatei(pDatei, datei.vMeldungen, datei.nNaechsteNr, datei.nEmpfaenger);
  if (rc == kAngehalten) return rc;
  if (rc != 0) {
    q << error << "Die Meldungen konnten nicht als geschrieben gekennzeichnet werden; die Meldedatei \""
      << PtString(instkonf::ImDatenordner(ziel.string())) << "\" wurde wieder entfernt." << endl;
    return zurueck(true, true);
  }
  // The caller learns the names really used only on full success; they may differ from the wished
  // ones by a suffix or number.
  datei.sSicherungGeschrieben = PtString(sicherung.string());
  datei.sZielGeschrieben = PtString(ziel.string());
  return 0;
}

// Returns 0 when nothing is left open, also without a client or its database. With -1
// BeginneSchreiben fails too, so no new file is begun over an unsettled one.
int ZMVEntgelt::SchliesseUnterbrocheneAb() {
  TMandant* pMandant = ListenMandant();
  if (!pMandant || !pMandant->GetBase()) return 0;
  MessageQueue& q = GetMessageQueue();
  // An intent lives only in a file order that is still provided.
  std::vector<int64_t> vDateien;
  for (int nForm : {zmv::kFormDatei, zmv::kFormArbeitsbescheinigungDatei}) {
    VerarbAuftragQuery query;
    query.SetProjekt(zmv::kProjekt);
    query.SetFormular(nForm);
    query.SetMandantNr(pMandant->GetMandantNr());
    // MarkiereDatei changes this status in the same unit that clears the intent, so a finished
    // write is not found here.
    query.SetStatus(zmv::kStatusBereitgestellt);
    query.SetAttribut(kAbsicht, PtString("S"));
    std::vector<int64_t> vGefunden;
    if (const int rc = query.Run(pMandant->GetBase(), vGefunden); rc != 0) {
      // Without knowing the interrupted writes no number may be chosen.
      q << error << "Die unterbrochenen Meldedateien konnten nicht gelesen werden (" << PtString(PErr(rc).Text())
        << "); es wurde keine Datei geschrieben." << endl;
      return -1;
    }
    vDateien.insert(vDateien.end(), vGefunden.begin(), vGefunden.end());
  }
  int nErgebnis = 0;
  for (int64_t nOid : vDateien) {
    TRef<TAuftrag> datei(TAuftrag::Load(pMandant, nOid));
    if (!datei) continue;
    const fs::path sicherung = PfadMeldedatei(Attr(datei.Get(), kAbsichtSicherung));
    const fs::path ziel = PfadMeldedatei(Attr(datei.Get(), kAbsichtZiel));
    bool bSicherung = false, bZiel = false;
    const std::string sSicherung = sicherung.empty() ? std::string() : LiesDatei(sicherung, bSicherung);
    const std::string sZiel = ziel.empty() ? std::string() : LiesDatei(ziel, bZiel);

    int rc = 0;
    // Equal content proves that both writes finished. A missing or unreadable file, or any
    // difference, leads to the branch that discards the write.
    if (bSicherung && bZiel && sSicherung == sZiel) {
      // The file is complete and may have been sent: its marking is due.
      // An intent that cannot be read is damage, not an empty list: marking
      // by it would leave sent messages to be sent again, so the run stops
      // and names the file.
      std::vector<Datei::Meldung> vMeldungen;
      bool bLesbar = true;
      std::istringstream liste(Attr(datei.Get(), kAbsichtMeldungen).Utf8());
      for (std::string text; bLesbar && std::getline(liste, text, ';');) {
        Eintrag e;
        bLesbar = LiesEintrag(text, e);
        if (!bLesbar) break;
        TMandant* pOrt = nullptr;
        // The client is looked up for each entry, since a file may carry messages of clients other
        // than the one whose list is worked on.
        for (TMandant* m : pMandant->GetManager()->GetMandanten())
          if (m->GetMandantNr() == e.nMandant) pOrt = m;
        TRef<TAuftrag> meldung(pOrt ? TAuftrag::Load(pOrt, e.nMeldung) : nullptr);
        // A message whose client or order can no longer be loaded is passed over; the others are
        // still marked.
        if (!meldung) continue;
        vMeldungen.push_back(Datei::Meldung::Von(meldung.Get(), e.bStorno));
      }
      long nNaechste = 0;  // none: the counter stays
      unsigned long nEmpfaenger = 0;
      const std::string sZaehler = Attr(datei.Get(), kAbsichtZaehler).Utf8();
      // The counter may be empty, but the recipient must be a number, as SchreibeMeldedatei always
      // stores one.
      bLesbar = bLesbar && (sZaehler.empty() || LiesZahl(sZaehler, nNaechste)) &&
                LiesZahl(Attr(datei.Get(), kAbsichtEmpfaenger).Utf8(), nEmpfaenger);
      if (!bLesbar) {
        q << error << "Die gespeicherte Absicht der unterbrochenen Meldedatei \""
          << PtString(instkonf::ImDatenordner(ziel.string())) << "\" ist beschädigt; es wurde keine Datei geschrieben."
          << endl;
        // The intent stays stored, so later runs stop at the same file until it has been dealt
        // with.
        return -1;
      }
      // Makes up for the step the crash cut off, with the counter and recipient stored at the time
      // of the write.
      rc = MarkiereDatei(datei.Get(), vMeldungen, nNaechste, nEmpfaenger);
      if (rc == 0)
        q << warn << "Die unterbrochene Meldedatei \"" << PtString(instkonf::ImDatenordner(ziel.string()))
          << "\" war vollständig geschrieben; ihre Meldungen wurden als geschrieben gekennzeichnet." << endl;
    } else {
      // Not complete: the unfinished files go, the file order stays
      // provided and is written again.
      if (!ziel.empty()) Entferne(TempName(ziel.parent_path(), nOid, ziel.filename().string().substr(0, 5).c_str()));
      if (!sicherung.empty()) {
        Entferne(TempName(sicherung.parent_path(), nOid, "sav"));
        Entferne(sicherung);
      }
      // Without the intent the order is an ordinary provided one again; if storing fails, the next
      // run finds it once more.
      LoescheAbsicht(datei.Get());
      rc = datei->Store();
      if (rc == 0)
        q << warn << "Eine unterbrochene Meldedatei wurde verworfen; ihre Meldungen werden erneut geschrieben." << endl;
    }
    if (rc != 0) {
      q << error << "Eine unterbrochene Meldedatei konnte nicht abgeschlossen werden (" << PtString(PErr(rc).Text())
        << ")." << endl;
      // The remaining orders are still worked through, but a single failure is enough to hold back
      // the new write.
      nErgebnis = -1;
    }
  }
  return nErgebnis;
}
