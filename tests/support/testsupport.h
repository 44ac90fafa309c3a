#pragma once
// Helpers shared by the test programs.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace testsupport {

// A fresh folder below the system's temporary folder, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return m_path; }
  std::string File(const std::string& name) const { return (m_path / name).string(); }

 private:
  std::filesystem::path m_path;
};

// The folder of the shared fixtures (tests/fixtures).
std::filesystem::path FixturesDir();
std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& content);

// Runs tun in a process of its own, forked from the test: another run of the
// program on the same data, which opens its own workstation there. It ends
// when tun returns (its answer is the exit code) or earlier, as killed, by
// a test hook of the code under test. The exit code; -1 when the process
// could not start or ended by a signal.
int ImEigenenProzess(const std::function<int()>& tun);

// Another process on the same data, stopped once in the middle of its work:
// tun runs forked from the test and may call its halt with one byte, which
// reaches the test; it goes on when the test says so. A process that never
// halts, or is left waiting, is killed when the object goes.
class AngehaltenerProzess {
 public:
  // Sends the byte to the test and waits for its go; false when either failed.
  using Halt = std::function<bool(char)>;
  explicit AngehaltenerProzess(const std::function<int(const Halt&)>& tun);
  ~AngehaltenerProzess();
  AngehaltenerProzess(const AngehaltenerProzess&) = delete;
  AngehaltenerProzess& operator=(const AngehaltenerProzess&) = delete;
  bool Gestartet() const { return m_pid > 0; }
  pid_t Pid() const { return m_pid; }
  // The byte of its halt, waiting at most the given time; nothing when the
  // process ended first or the time ran out.
  std::optional<char> WarteAufHalt(int millisekunden = 60000);
  // Lets it go on and waits for its end: its exit code, -1 when it was
  // killed or ended by a signal.
  int Ende();

 private:
  pid_t m_pid = -1;
  int m_faden = -1;  // the test's end of the line to the process
  bool m_gehalten = false;
};

// The pages a person reaches in a list of n rows by pages of `seite` rows,
// by their first rows: each page on from the first, back from the last,
// then jumps to the last, the first, the middle and the pages beside it.
std::vector<long> Seitenfolge(long n, long seite);

}  // namespace testsupport
