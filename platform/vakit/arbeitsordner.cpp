#include "vakit/arbeitsordner.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

#include "vakit/ergebnis.h"

namespace {

double Sekunden(const timespec& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9; }

// When the running process started, in seconds since the epoch; 0 when the
// system does not tell (then nothing counts as older). The system gives it
// in clock ticks since boot; the boot's own time is the clock's now less
// the time since boot.
double ProzessStart() {
  std::ifstream stat("/proc/self/stat");
  std::string zeile;
  if (!std::getline(stat, zeile)) return 0;
  // The fields after the command's name, which ends with the last ")".
  const size_t klammer = zeile.rfind(')');
  if (klammer == std::string::npos) return 0;
  std::istringstream felder(zeile.substr(klammer + 2));
  std::string feld;
  unsigned long long ticks = 0;
  for (int i = 3; i <= 22 && felder >> feld; ++i)
    if (i == 22) ticks = std::stoull(feld);
  timespec jetzt {}, seitBoot {};
  const long takt = ::sysconf(_SC_CLK_TCK);
  if (ticks == 0 || takt <= 0 || ::clock_gettime(CLOCK_REALTIME, &jetzt) != 0 ||
      ::clock_gettime(CLOCK_BOOTTIME, &seitBoot) != 0)
    return 0;
  // The start is cut to its tick, a file's time to the file system's
  // coarser clock: one tick more keeps a file made just after the start
  // from counting as older.
  return Sekunden(jetzt) - Sekunden(seitBoot) + static_cast<double>(ticks - 1) / static_cast<double>(takt);
}

// The run as the sweeps see it: when it began, and the folders looked
// through so far (by device and inode).
struct Lauf {
  std::mutex mutex;
  std::optional<double> beginn;
  std::set<std::pair<dev_t, ino_t>> gesehen;
};

Lauf& DieserLauf() {
  static Lauf lauf;
  return lauf;
}

double Laufbeginn() {
  Lauf& l = DieserLauf();
  std::lock_guard<std::mutex> lock(l.mutex);
  if (!l.beginn) l.beginn = ProzessStart();
  return *l.beginn;
}

// Opens and holds an entry without waiting: its descriptor, or -1 when it
// is gone, of another kind, or held by a process.
int HalteJetzt(const std::string& pfad, vakit::Eintragsart art) {
  const int fd = ::open(pfad.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC |
                                          (art == vakit::Eintragsart::Ordner ? O_DIRECTORY : 0));
  if (fd < 0) return -1;
  struct stat gehalten {}, jetzt {};
  // Still the entry of that name: not replaced between the look and the lock.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &gehalten) != 0 || ::lstat(pfad.c_str(), &jetzt) != 0 ||
      gehalten.st_dev != jetzt.st_dev || gehalten.st_ino != jetzt.st_ino ||
      (art == vakit::Eintragsart::Datei && !S_ISREG(gehalten.st_mode))) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// How a wait for a lock ended.
enum class Warten { Erreicht, ZeitUm, Fehler };

// Tries until `versuch` succeeds or the time is up; a failure other than
// "held by another" ends it at once. Between two tries `pause` waits for a
// sign that another let go, at most for its argument (a time that is not
// over yet).
template <class Versuch, class Pause>
Warten WarteBis(std::chrono::steady_clock::time_point ende, Versuch versuch, Pause pause) {
  for (;;) {
    if (versuch()) return Warten::Erreicht;
    if (errno != EWOULDBLOCK && errno != EAGAIN && errno != EACCES && errno != EINTR) return Warten::Fehler;
    const auto jetzt = std::chrono::steady_clock::now();
    if (jetzt >= ende) return Warten::ZeitUm;
    pause(std::chrono::duration_cast<std::chrono::microseconds>(ende - jetzt) + std::chrono::microseconds(1));
  }
}

// The same, trying again after `takt` (the time left at most): for locks
// held only for moments.
template <class Versuch>
Warten WarteImTakt(std::chrono::steady_clock::time_point ende, Versuch versuch, std::chrono::microseconds takt) {
  return WarteBis(ende, versuch,
                  [&](std::chrono::microseconds rest) { std::this_thread::sleep_for(std::min(rest, takt)); });
}

// A lock of bytes of a file, held by the open file (not the process), so
// that threads and the file's other openings each count alone; it ends
// when the file is closed or the process ends, however it ends.
bool SperreBytes(int fd, short art, off_t von, off_t laenge) {
  struct flock l {};
  l.l_type = art;
  l.l_whence = SEEK_SET;
  l.l_start = von;
  l.l_len = laenge;
  return ::fcntl(fd, F_OFD_SETLK, &l) == 0;
}

// Whether anyone but this opening holds a byte of [von, von + laenge);
// false with errno EAGAIN then, so that WarteBis waits on.
bool BytesFrei(int fd, off_t von, off_t laenge) {
  struct flock l {};
  l.l_type = F_WRLCK;
  l.l_whence = SEEK_SET;
  l.l_start = von;
  l.l_len = laenge;
  if (::fcntl(fd, F_OFD_GETLK, &l) != 0) return false;
  if (l.l_type == F_UNLCK) return true;
  errno = EAGAIN;
  return false;
}

// The queue of a folder's waiters, so that the lock goes to them in the
// order they came: a lock taken with a bare try would go to whoever tries
// first after it is let go, and one that has just let it go, and wants it
// again, is always first. The queue is a file in the folder: its first
// eight bytes count the tickets given (changed under a lock of those
// bytes), and the waiter with ticket n holds byte kPlatz + n while it
// waits and works. A waiter goes on when nobody holds a byte below its
// own: everyone before it is done, has given up or has died (a lock ends
// with its process). A folder whose queue cannot be opened or locked (not
// writable to this user, a file system without such locks) is locked
// without one; so is a folder held by Halte, and the folder lock alone
// keeps one holder at a time against all of them.
constexpr const char* kReihe = ".zmvreihe";
constexpr off_t kZaehler = sizeof(uint64_t);
constexpr off_t kPlatz = 64;
constexpr uint64_t kHoechsteNummer = uint64_t{1} << 40;  // then counted from 1 again

// Waits until nobody holds a place before ticket `nummer`. A place is let
// go by closing the queue's file, by its holder or by the end of its
// process: the wait wakes at each closing, and looks every 10 ms as well
// (a process of another machine on a shared folder closes it unseen
// here); without a watch (none left to this user) it looks every
// millisecond.
Warten WarteAufVordere(int reihe, const std::string& pfad, uint64_t nummer,
                       std::chrono::steady_clock::time_point ende) {
  if (BytesFrei(reihe, kPlatz, static_cast<off_t>(nummer))) return Warten::Erreicht;
  // The watch first, then the looks: a closing between the two is seen.
  int melder = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (melder >= 0 && ::inotify_add_watch(melder, pfad.c_str(), IN_CLOSE_WRITE) < 0) {
    ::close(melder);
    melder = -1;
  }
  const Warten w = WarteBis(
      ende, [&] { return BytesFrei(reihe, kPlatz, static_cast<off_t>(nummer)); },
      [&](std::chrono::microseconds rest) {
        const auto hoechstens = std::min(rest, std::chrono::microseconds(10000));
        if (melder < 0) {
          std::this_thread::sleep_for(std::min(hoechstens, std::chrono::microseconds(1000)));
          return;
        }
        pollfd p{melder, POLLIN, 0};
        vakit::Verwirf(::poll(&p, 1, static_cast<int>((hoechstens.count() + 999) / 1000)),
                       "an interrupted or failed wait is one more look");
        // The events only wake the wait: the queue is looked at anew.
        for (std::array<char, 4096> ereignisse; ::read(melder, ereignisse.data(), ereignisse.size()) > 0;) {
        }
      });
  if (melder >= 0) ::close(melder);
  return w;
}

Warten StelleAn(const std::string& ordner, std::chrono::steady_clock::time_point ende, int& reihe) {
  const std::string pfad = ordner + "/" + kReihe;
  reihe = ::open(pfad.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (reihe < 0) return Warten::Erreicht;
  const auto ohneReihe = [&](Warten w) {
    ::close(reihe);
    reihe = -1;
    return w == Warten::Fehler ? Warten::Erreicht : w;
  };
  if (struct stat st {}; ::fstat(reihe, &st) != 0 || !S_ISREG(st.st_mode)) return ohneReihe(Warten::Fehler);
  // Held for a moment by one taking a ticket.
  Warten w =
      WarteImTakt(ende, [&] { return SperreBytes(reihe, F_WRLCK, 0, kZaehler); }, std::chrono::microseconds(100));
  if (w != Warten::Erreicht) return ohneReihe(w);
  uint64_t nummer = 0;
  if (::pread(reihe, &nummer, sizeof nummer, 0) != static_cast<ssize_t>(sizeof nummer) || nummer >= kHoechsteNummer)
    nummer = 0;
  // A ticket still held (the count was lost or went round) is skipped.
  bool platz = false;
  for (int versuch = 0; versuch < 1000 && !platz; ++versuch)
    platz = SperreBytes(reihe, F_WRLCK, kPlatz + static_cast<off_t>(++nummer), 1);
  // A count not written gives the next one the same ticket, which it skips.
  vakit::Verwirf(::pwrite(reihe, &nummer, sizeof nummer, 0), "a ticket still held is skipped");
  if (!platz || !SperreBytes(reihe, F_UNLCK, 0, kZaehler)) return ohneReihe(Warten::Fehler);
  w = WarteAufVordere(reihe, pfad, nummer, ende);
  return w == Warten::Erreicht ? w : ohneReihe(w);
}

}  // namespace

namespace vakit {

OrdnerSperre::~OrdnerSperre() { LassLos(); }

void OrdnerSperre::LassLos() {
  // The folder first: whoever is next in the queue finds it free.
  if (m_fd >= 0) ::close(m_fd);
  if (m_reihe >= 0) ::close(m_reihe);
  m_fd = m_reihe = -1;
}

bool OrdnerSperre::Halte(const std::string& ordner, std::chrono::milliseconds warten) {
  return Nimm(ordner, warten, false);
}

bool OrdnerSperre::HalteDerReiheNach(const std::string& ordner, std::chrono::milliseconds warten) {
  return Nimm(ordner, warten, true);
}

bool OrdnerSperre::Nimm(const std::string& ordner, std::chrono::milliseconds warten, bool reihe) {
  LassLos();
  m_bBelegt = false;
  m_fd = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (m_fd < 0) return false;
  const auto ende = std::chrono::steady_clock::now() + warten;
  Warten ergebnis = reihe ? StelleAn(ordner, ende, m_reihe) : Warten::Erreicht;
  if (ergebnis == Warten::Erreicht)
    ergebnis = WarteImTakt(ende, [&] { return ::flock(m_fd, LOCK_EX | LOCK_NB) == 0; }, std::chrono::milliseconds(1));
  if (ergebnis != Warten::Erreicht) {
    m_bBelegt = ergebnis == Warten::ZeitUm;
    const int fehler = errno;  // the caller's reason
    LassLos();
    errno = fehler;
    return false;
  }
  return true;
}

int RaeumeVerlasseneAuf(const std::string& eltern, Eintragsart art, const std::function<bool(std::string_view)>& passt,
                        bool auchJuengere) {
  const double beginn = auchJuengere ? std::numeric_limits<double>::infinity() : Laufbeginn();
  if (beginn <= 0) return 0;
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<fs::path> verlassen;
  for (fs::directory_iterator it(eltern, ec), ende; !ec && it != ende; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    struct stat st {};
    if (!passt(name) || ::lstat(it->path().c_str(), &st) != 0 ||
        !(art == Eintragsart::Ordner ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode)))
      continue;
    if (Sekunden(st.st_mtim) < beginn) verlassen.push_back(it->path());
  }
  int entfernt = 0;
  for (const fs::path& pfad : verlassen) {
    // Held while it goes, so that no process takes it meanwhile.
    const int fd = HalteJetzt(pfad.string(), art);
    if (fd < 0) continue;
    if (art == Eintragsart::Ordner ? fs::remove_all(pfad, ec) > 0 && !ec : ::unlink(pfad.c_str()) == 0) ++entfernt;
    ::close(fd);
  }
  return entfernt;
}

int RaeumeVerlasseneOrdnerAuf(const std::string& eltern, const std::string& praefix, bool auchJuengere) {
  return RaeumeVerlasseneAuf(
      eltern, Eintragsart::Ordner, [&](std::string_view name) { return name.substr(0, praefix.size()) == praefix; },
      auchJuengere);
}

bool ErstmalsImLauf(const std::string& ordner) {
  struct stat st {};
  if (::stat(ordner.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  Lauf& l = DieserLauf();
  std::lock_guard<std::mutex> lock(l.mutex);
  return l.gesehen.emplace(st.st_dev, st.st_ino).second;
}

}  // namespace vakit

namespace vakit::schreibtest {

void NeuerLauf() {
  Lauf& l = DieserLauf();
  timespec jetzt {};
  ::clock_gettime(CLOCK_REALTIME, &jetzt);
  std::lock_guard<std::mutex> lock(l.mutex);
  l.beginn = Sekunden(jetzt);
  l.gesehen.clear();
}

}  // namespace vakit::schreibtest
