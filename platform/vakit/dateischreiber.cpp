#include "vakit/dateischreiber.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "vakit/arbeitsordner.h"
#include "vakit/ergebnis.h"

namespace {

using vakit::schreibtest::Aufruf;
using vakit::schreibtest::Halt;

// The test hooks, one set for the process; threads may write files.
struct SchreibStoerung {
  int fehler = 0;
  int danach = 0;
};
struct SchreibHaken {
  std::mutex mutex;
  std::array<SchreibStoerung, static_cast<size_t>(Aufruf::kAnzahl)> stoerungen{};
  size_t hoechstens = 0;   // bytes a write writes at most; 0 unbounded
  int halt = -1;           // files reaching the step before the stop; -1 none
  Halt haltBei = Halt::Synchronisiert;
  bool angehalten = false;  // stopped: temporary files stay
};

SchreibHaken& Haken() {
  static SchreibHaken haken;
  return haken;
}

// Whether a hook takes the place of the call; errno is its error then.
bool Gestoert(Aufruf aufruf) {
  SchreibHaken& h = Haken();
  std::lock_guard<std::mutex> lock(h.mutex);
  SchreibStoerung& s = h.stoerungen[static_cast<size_t>(aufruf)];
  if (s.fehler == 0) return false;
  if (s.danach > 0) {
    --s.danach;
    return false;
  }
  errno = s.fehler;
  s = SchreibStoerung{};
  return true;
}

size_t SchreibGrenze(size_t n) {
  SchreibHaken& h = Haken();
  std::lock_guard<std::mutex> lock(h.mutex);
  return h.hoechstens > 0 ? std::min(n, h.hoechstens) : n;
}

bool HaltJetzt(Halt schritt) {
  SchreibHaken& h = Haken();
  std::lock_guard<std::mutex> lock(h.mutex);
  if (h.halt < 0 || h.haltBei != schritt) return false;
  if (h.halt > 0) {
    --h.halt;
    return false;
  }
  h.halt = -1;
  h.angehalten = true;
  return true;
}

bool Angehalten() {
  SchreibHaken& h = Haken();
  std::lock_guard<std::mutex> lock(h.mutex);
  return h.angehalten;
}

void NeuerVersuch() {
  SchreibHaken& h = Haken();
  std::lock_guard<std::mutex> lock(h.mutex);
  h.angehalten = false;
}

std::string OrdnerVon(const std::string& pfad) {
  const size_t strich = pfad.rfind('/');
  if (strich == std::string::npos) return ".";
  return strich == 0 ? "/" : pfad.substr(0, strich);
}

// Writes all bytes: an interrupted write is repeated, a short one goes on.
bool SchreibeGanz(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = Gestoert(Aufruf::Schreiben) ? -1 : ::write(fd, bytes.data(), SchreibGrenze(bytes.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

bool FsyncWiederholt(int fd) {
  int rc;
  do rc = ::fsync(fd);
  while (rc != 0 && errno == EINTR);
  return rc == 0;
}

}  // namespace

namespace vakit {

std::string SystemGrund(int e) {
  switch (e) {
    case ENOSPC: return "Datenträger voll";
    case EDQUOT: return "Speicherkontingent erschöpft";
    case EROFS: return "Datenträger schreibgeschützt";
    case EACCES:
    case EPERM: return "keine Berechtigung";
    case ENOENT: return "Datei oder Ordner nicht vorhanden";
    case EIO: return "Ein-/Ausgabefehler";
    default: return "Systemfehler " + std::to_string(e) + " (" + std::strerror(e) + ")";
  }
}

std::string EindeutigerTempName(const std::string& ziel) {
  const size_t strich = ziel.rfind('/');
  const std::string ordner = strich == std::string::npos ? std::string() : ziel.substr(0, strich + 1);
  // Room for the pattern within a file name's 255 bytes.
  const std::string name = ziel.substr(strich == std::string::npos ? 0 : strich + 1).substr(0, 200);
  return ordner + "." + name + kTempMarke + "XXXXXX";
}

bool IstEindeutigerTempName(std::string_view name) {
  // "." + at least one character of the target's name + the mark + six
  // letters or digits (what mkostemp puts in place of the X). Names of
  // other programs' copies and backups (".bashrc.backup", ".bericht.AbC123")
  // never carry the mark.
  constexpr size_t kZufall = 6;
  constexpr std::string_view marke = kTempMarke;
  if (name.size() < 2 + marke.size() + kZufall || name.front() != '.' ||
      name.substr(name.size() - kZufall - marke.size(), marke.size()) != marke)
    return false;
  return std::all_of(name.end() - kZufall, name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
  });
}

int RaeumeTempDateienAuf(const std::string& ordner) {
  return RaeumeVerlasseneAuf(ordner, Eintragsart::Datei, IstEindeutigerTempName);
}

void RaeumeTempDateienEinmalAuf(const std::string& ordner) {
  if (ErstmalsImLauf(ordner)) vakit::Verwirf(RaeumeTempDateienAuf(ordner), "how many went tells nobody anything");
}

TempDatei::~TempDatei() {
  Verwirf();
  Schliesse();
}

void TempDatei::Schliesse() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
}

void TempDatei::Verwirf() {
  // Stopped as by a kill: the file stays, the lock goes as with the process.
  if (Angehalten()) {
    Schliesse();
    return;
  }
  if (!m_pfad.empty()) ::unlink(m_pfad.c_str());
  m_pfad.clear();
  Schliesse();
}

bool TempDatei::Schreibe(const std::string& temp, std::string_view bytes, mode_t modus, std::string& fehler,
                         bool warten) {
  NeuerVersuch();
  Verwirf();
  RaeumeTempDateienEinmalAuf(OrdnerVon(temp));
  std::string pfad = temp;
  // Owner-only (or narrower) until the bytes are all there.
  const mode_t waehrend = modus & 0600;
  if (Gestoert(Aufruf::Oeffnen)) {
    m_fd = -1;
  } else if (pfad.size() >= 6 && pfad.compare(pfad.size() - 6, 6, "XXXXXX") == 0) {
    m_fd = ::mkostemp(pfad.data(), O_CLOEXEC);
  } else {
    m_fd = ::open(pfad.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, waehrend);
  }
  if (m_fd < 0) {
    fehler = SystemGrund(errno);
    return false;
  }
  m_pfad = pfad;
  // Held while it lives, so that a sweep of another process leaves it. The
  // mode as given, whatever the umask or an earlier file of the name.
  bool ok = ::flock(m_fd, LOCK_EX | LOCK_NB) == 0 && ::fchmod(m_fd, waehrend) == 0 && SchreibeGanz(m_fd, bytes);
  if (ok && HaltJetzt(Halt::Geschrieben)) {
    Schliesse();
    fehler = "angehalten";
    return false;
  }
  ok = ok && ::fchmod(m_fd, modus) == 0 && (!warten || (!Gestoert(Aufruf::Fsync) && FsyncWiederholt(m_fd)));
  if (!ok) {
    fehler = SystemGrund(errno);
    Verwirf();
  }
  return ok;
}

int TempDatei::Einsetzen(const std::string& ziel, Einsetzart art, std::string& fehler) {
  if (m_pfad.empty()) {
    fehler = SystemGrund(ENOENT);
    return kSchreibfehler;
  }
  if (HaltJetzt(Halt::Synchronisiert)) {
    Schliesse();
    return kAngehalten;
  }
  if (art == Einsetzart::Ersetzen) {
    if (Gestoert(Aufruf::Einsetzen) || ::rename(m_pfad.c_str(), ziel.c_str()) != 0) {
      fehler = SystemGrund(errno);
      return kSchreibfehler;
    }
    // The lock now lies on the target: it goes at once.
    m_pfad.clear();
    Schliesse();
    return HaltJetzt(Halt::Eingesetzt) ? kAngehalten : kGeschrieben;
  }
  if (Gestoert(Aufruf::Einsetzen) || ::link(m_pfad.c_str(), ziel.c_str()) != 0) {
    if (errno == EEXIST) return kNameBelegt;
    fehler = SystemGrund(errno);
    return kSchreibfehler;
  }
  if (HaltJetzt(Halt::Eingesetzt)) {
    Schliesse();
    return kAngehalten;
  }
  return kGeschrieben;
}

namespace {

// Opens the folder and lets `sync` write it to the disk: false and the
// system's reason in fehler.
template <class Sync>
bool SynchronisiereMit(const std::string& ordner, std::string& fehler, Sync sync) {
  if (Gestoert(Aufruf::OrdnerSync)) {
    fehler = SystemGrund(errno);
    return false;
  }
  const int fd = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    fehler = SystemGrund(errno);
    return false;
  }
  const bool ok = sync(fd);
  if (!ok) fehler = SystemGrund(errno);
  ::close(fd);
  return ok;
}

}  // namespace

bool SynchronisiereOrdner(const std::string& ordner, std::string& fehler) {
  return SynchronisiereMit(ordner, fehler, FsyncWiederholt);
}

bool SynchronisiereDateisystem(const std::string& ordner, std::string& fehler) {
  return SynchronisiereMit(ordner, fehler, [](int fd) { return ::syncfs(fd) == 0; });
}

int SchreibeDatei(const std::string& ziel, std::string_view bytes, const Schreibart& art, std::string& fehler) {
  TempDatei datei;
  if (!datei.Schreibe(art.temp.empty() ? EindeutigerTempName(ziel) : art.temp, bytes, art.modus, fehler, art.warten))
    return Angehalten() ? kAngehalten : kSchreibfehler;
  const int rc = datei.Einsetzen(ziel, art.einsetzen, fehler);
  if (rc != kGeschrieben) return rc;
  datei.Verwirf();
  if (art.warten && !SynchronisiereOrdner(OrdnerVon(ziel), fehler)) {
    if (art.einsetzen == Einsetzart::WennFrei) ::unlink(ziel.c_str());
    return kSchreibfehler;
  }
  return kGeschrieben;
}

}  // namespace vakit

namespace vakit::schreibtest {

void StoereAufruf(Aufruf aufruf, int fehler, int danach) {
  SchreibHaken& h = Haken();
  std::lock_guard<std::mutex> lock(h.mutex);
  h.stoerungen[static_cast<size_t>(aufruf)] = SchreibStoerung{fehler, danach};
}

void BegrenzeSchreiben(size_t bytes) {
  SchreibHaken& h = Haken();
  std::lock_guard<std::mutex> lock(h.mutex);
  h.hoechstens = bytes;
}

void HalteAn(int danach, Halt schritt) {
  SchreibHaken& h = Haken();
  std::lock_guard<std::mutex> lock(h.mutex);
  h.halt = danach;
  h.haltBei = schritt;
}

void KeineStoerung() {
  SchreibHaken& h = Haken();
  std::lock_guard<std::mutex> lock(h.mutex);
  h.stoerungen.fill(SchreibStoerung{});
  h.hoechstens = 0;
  h.halt = -1;
  h.angehalten = false;
}

}  // namespace vakit::schreibtest
