#include "vakit/arbeitsordner.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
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

}  // namespace

namespace vakit {

OrdnerSperre::~OrdnerSperre() {
  if (m_fd >= 0) ::close(m_fd);
}

bool OrdnerSperre::Halte(const std::string& ordner, std::chrono::milliseconds warten) {
  if (m_fd >= 0) ::close(m_fd);
  m_bBelegt = false;
  m_fd = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (m_fd < 0) return false;
  const auto ende = std::chrono::steady_clock::now() + warten;
  while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
    m_bBelegt = errno == EWOULDBLOCK;
    if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= ende) {
      ::close(m_fd);
      m_fd = -1;
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  m_bBelegt = false;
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
