#include "lauf_bench.h"

#include <sqlite3.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/testsupport.h"

namespace fs = std::filesystem;

namespace {

// One run of the host on the folder, its output thrown away; its time.
double Lauf(const fs::path& host, const fs::path& daten) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setenv("KZMV_NOW", "2021-04-20", 1);
    if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr)) ::_exit(99);
    ::execl(host.c_str(), host.c_str(), "--data", daten.c_str(), static_cast<char*>(nullptr));
    ::_exit(98);
  }
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error("zmvhost --data " + daten.string() + " failed");
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// n employees more in the client database, each with the payroll values of
// employee 2, numbered after the demo's own.
void MehrArbeitnehmer(const fs::path& db, long n) {
  sqlite3* h = nullptr;
  const std::string sql =
      "BEGIN;"
      "WITH RECURSIVE n(i) AS (SELECT 1000 UNION ALL SELECT i + 1 FROM n WHERE i < 999 + " + std::to_string(n) + ") "
      "INSERT INTO lohn_arbeitnehmer(nr, lfd, name, vorname, eintritt, austritt) "
      "SELECT i, 0, name, vorname, eintritt, austritt FROM n, lohn_arbeitnehmer WHERE nr = 2 AND lfd = 0;"
      "WITH RECURSIVE n(i) AS (SELECT 1000 UNION ALL SELECT i + 1 FROM n WHERE i < 999 + " + std::to_string(n) + ") "
      "INSERT INTO lohn_wert(lohn_typ, schluessel, name, idx, von, bis, art, wert) "
      "SELECT lohn_typ, i, name, idx, von, bis, art, wert FROM n, lohn_wert WHERE lohn_typ = 2 AND schluessel = 2;"
      "COMMIT;";
  const bool ok = sqlite3_open(db.c_str(), &h) == SQLITE_OK && sqlite3_exec(h, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(h);
  if (!ok) throw std::runtime_error("employees not added to " + db.string());
}

// The copy's pages on disk before the run: a run that has to wait for the
// bench's own copy of a large client being written back would measure the
// copy, not the run.
void AufPlatte(const fs::path& ordner) {
  const int fd = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY);
  const bool ok = fd >= 0 && ::syncfs(fd) == 0;
  if (fd >= 0) ::close(fd);
  if (!ok) throw std::runtime_error("copy " + ordner.string() + " not synced");
}

}  // namespace

LaufZeiten HostLauf(long n, int runden) {
  const fs::path host = fs::read_symlink("/proc/self/exe").parent_path() / "zmvhost";
  testsupport::TempDir dir;
  // The demo folder after its first run: the runs measured are later runs,
  // each making and writing one certificate.
  const fs::path demo = dir.Path() / "demo", mehr = dir.Path() / "mehr", lauf = dir.Path() / "lauf";
  (void)Lauf(host, demo);
  fs::copy(demo, mehr, fs::copy_options::recursive);
  MehrArbeitnehmer(mehr / "m1001.db", n);
  LaufZeiten zeiten;
  for (int runde = 0; runde < runden; ++runde) {
    double mit = 0, ohne = 0;
    for (const fs::path* quelle : {&mehr, &demo}) {
      fs::remove_all(lauf);
      fs::copy(*quelle, lauf, fs::copy_options::recursive);
      AufPlatte(lauf);
      (quelle == &mehr ? mit : ohne) = Lauf(host, lauf);
    }
    zeiten.runden.Neu(mit, ohne);
  }
  return zeiten;
}
