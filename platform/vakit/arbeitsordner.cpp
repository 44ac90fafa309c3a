#include "vakit/arbeitsordner.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <thread>
#include <vector>

namespace {

// When the running process started, in seconds since the epoch; 0 when the
// system does not tell (then nothing counts as older).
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
  std::ifstream system("/proc/stat");
  unsigned long long boot = 0;
  for (std::string name; system >> name;) {
    if (name == "btime") {
      system >> boot;
      break;
    }
    std::getline(system, name);
  }
  const long takt = ::sysconf(_SC_CLK_TCK);
  if (boot == 0 || ticks == 0 || takt <= 0) return 0;
  return static_cast<double>(boot) + static_cast<double>(ticks) / static_cast<double>(takt);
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

int RaeumeVerlasseneOrdnerAuf(const std::string& eltern, const std::string& praefix, bool auchJuengere) {
  // The boot time is given in whole seconds: a folder of the last second
  // before the start stays for the next run.
  const double start = auchJuengere ? std::numeric_limits<double>::infinity() : ProzessStart() - 1;
  if (start <= 0) return 0;
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<fs::path> verlassen;
  for (fs::directory_iterator it(eltern, ec), ende; !ec && it != ende; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    struct stat st {};
    if (name.compare(0, praefix.size(), praefix) != 0 || ::lstat(it->path().c_str(), &st) != 0 ||
        !S_ISDIR(st.st_mode))
      continue;
    const double geaendert = static_cast<double>(st.st_mtim.tv_sec) + static_cast<double>(st.st_mtim.tv_nsec) / 1e9;
    if (geaendert < start) verlassen.push_back(it->path());
  }
  int entfernt = 0;
  for (const fs::path& ordner : verlassen) {
    // Held while removed, so that no process takes it meanwhile.
    OrdnerSperre sperre;
    if (!sperre.Halte(ordner.string())) continue;
    if (fs::remove_all(ordner, ec) > 0 && !ec) ++entfernt;
  }
  return entfernt;
}

}  // namespace vakit
