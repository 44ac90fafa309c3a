/*
 * Gives tests temporary folders, whole-file reads and writes, forked child processes and page
 * sequences. Both process helpers run a test's function in a fork and pass its result on as the
 * exit code. The haltable one shares a socket pair with its child: the child writes a byte and
 * blocks, WarteAufHalt receives it, and Ende sends the go and collects the exit code.
 */
#include "support/testsupport.h"

#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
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
    // False means the name already exists; the next random name is tried, so an existing folder is
    // never taken over.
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
  // _exit keeps the child from running on into the test runner. Only the low eight bits arrive, so
  // a result of 256 reads as 0.
  if (pid == 0) ::_exit(tun());
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

AngehaltenerProzess::AngehaltenerProzess(const std::function<int(const Halt&)>& tun) {
  int paar[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, paar) != 0) return;
  m_pid = ::fork();
  if (m_pid == 0) {
    ::close(paar[0]);
    const Halt halt = [&](char byte) {
      char los = 0;
      return ::write(paar[1], &byte, 1) == 1 && ::read(paar[1], &los, 1) == 1;
    };
    ::_exit(tun(halt));
  }
  ::close(paar[1]);
  m_faden = paar[0];
}

AngehaltenerProzess::~AngehaltenerProzess() {
  if (m_pid > 0) {
    ::kill(m_pid, SIGKILL);
    int status = 0;
    ::waitpid(m_pid, &status, 0);
  }
  if (m_faden >= 0) ::close(m_faden);
}

std::optional<char> AngehaltenerProzess::WarteAufHalt(int millisekunden) {
  if (m_pid <= 0) return std::nullopt;
  pollfd warte{m_faden, POLLIN, 0};
  char byte = 0;
  // poll also wakes when the child has ended; read then gets 0 bytes and the answer is empty.
  if (::poll(&warte, 1, millisekunden) != 1 || ::read(m_faden, &byte, 1) != 1) return std::nullopt;
  m_gehalten = true;
  return byte;
}

int AngehaltenerProzess::Ende() {
  if (m_pid <= 0) return -1;
  // One that never halted is not waited for: it may be stuck elsewhere.
  if (!m_gehalten) ::kill(m_pid, SIGKILL);
  // A process that ended already gets no go, and no signal reaches the test.
  const char los = 1;
  [[maybe_unused]] const ssize_t gesendet = ::send(m_faden, &los, 1, MSG_NOSIGNAL);
  int status = 0;
  const pid_t pid = m_pid;
  // Cleared before the wait, so the destructor does not signal or wait for a collected process,
  // and a second call gives -1.
  m_pid = -1;
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

std::vector<long> Seitenfolge(long n, long seite) {
  std::vector<long> folge;
  // First row of the last page: 45 rows by 20 give 44 / 20 * 20 = 40, while 40 rows give 20, not
  // an empty page at 40.
  const long letzte = n == 0 ? 0 : (n - 1) / seite * seite;
  for (long p = 0; p <= letzte; p += seite) folge.push_back(p);
  for (long p = letzte; p >= 0; p -= seite) folge.push_back(p);
  const long mitte = letzte / seite / 2 * seite;
  // For 45 rows by 20 this adds 40, 0, 20, 40, 0; with one page both neighbours are dropped.
  for (long p : {letzte, 0L, mitte, mitte + seite, mitte - seite})
    if (p >= 0 && p <= letzte) folge.push_back(p);
  return folge;
}

}  // namespace testsupport
