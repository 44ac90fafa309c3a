#include "support/testsupport.h"

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace testsupport {

TempDir::TempDir() {
  std::random_device rd;
  auto base = std::filesystem::temp_directory_path();
  for (int i = 0; i < 100; ++i) {
    auto p = base / ("kzmv-test-" + std::to_string(rd()));
    if (std::filesystem::create_directory(p)) {
      m_path = p;
      return;
    }
  }
  throw std::runtime_error("no temporary folder");
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(m_path, ec);
}

std::filesystem::path FixturesDir() { return KZMV_FIXTURES_DIR; }

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& content) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << content;
}

int ImEigenenProzess(const std::function<int()>& tun) {
  const pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) ::_exit(tun());
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

std::vector<long> Seitenfolge(long n, long seite) {
  std::vector<long> folge;
  const long letzte = n == 0 ? 0 : (n - 1) / seite * seite;
  for (long p = 0; p <= letzte; p += seite) folge.push_back(p);
  for (long p = letzte; p >= 0; p -= seite) folge.push_back(p);
  const long mitte = letzte / seite / 2 * seite;
  for (long p : {letzte, 0L, mitte, mitte + seite, mitte - seite})
    if (p >= 0 && p <= letzte) folge.push_back(p);
  return folge;
}

}  // namespace testsupport
