#pragma once
// Helpers shared by the test programs.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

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

// The pages a person reaches in a list of n rows by pages of `seite` rows,
// by their first rows: each page on from the first, back from the last,
// then jumps to the last, the first, the middle and the pages beside it.
std::vector<long> Seitenfolge(long n, long seite);

}  // namespace testsupport
