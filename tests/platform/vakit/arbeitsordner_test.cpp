#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <filesystem>
#include <string>
#include <vector>

#include "support/testsupport.h"
#include "vakit/arbeitsordner.h"

namespace {

namespace fs = std::filesystem;

// Dates a folder or file back to 2020, as a run before this one left it.
void Alt(const fs::path& p) {
  const timeval zeiten[2] = {{1577836800, 0}, {1577836800, 0}};
  ASSERT_EQ(::utimes(p.c_str(), zeiten), 0) << p;
}

TEST(Arbeitsordner, OnlyFoldersOfThePrefixLeftByEarlierRunsAndHeldByNoneGo) {
  testsupport::TempDir dir;
  const fs::path kern = dir.Path();
  for (const char* name : {"estat-verlassen", "estat-gehalten", "estat-neu", "anderes-alt"}) {
    fs::create_directories(kern / name / "unter");
    testsupport::WriteFile(kern / name / "DatML.xml", "<DatML-RAW-D/>");
  }
  testsupport::WriteFile(kern / "estat-datei", "keine Ordner");
  for (const char* name : {"estat-verlassen", "estat-gehalten", "anderes-alt", "estat-datei"}) Alt(kern / name);
  vakit::OrdnerSperre gehalten;
  ASSERT_TRUE(gehalten.Halte((kern / "estat-gehalten").string()));
  // Held elsewhere, a folder cannot be held here too.
  vakit::OrdnerSperre zweite;
  EXPECT_FALSE(zweite.Halte((kern / "estat-gehalten").string()));

  EXPECT_EQ(vakit::RaeumeVerlasseneOrdnerAuf(kern.string(), "estat-"), 1);
  std::vector<std::string> namen;
  for (const auto& e : fs::directory_iterator(kern)) namen.push_back(e.path().filename().string());
  std::sort(namen.begin(), namen.end());
  EXPECT_EQ(namen, (std::vector<std::string>{"anderes-alt", "estat-datei", "estat-gehalten", "estat-neu"}));
  // For a caller holding their work, younger ones go as well; a held one
  // still stays.
  EXPECT_EQ(vakit::RaeumeVerlasseneOrdnerAuf(kern.string(), "estat-", true), 1);
  namen.clear();
  for (const auto& e : fs::directory_iterator(kern)) namen.push_back(e.path().filename().string());
  std::sort(namen.begin(), namen.end());
  EXPECT_EQ(namen, (std::vector<std::string>{"anderes-alt", "estat-datei", "estat-gehalten"}));
  // A missing parent is no error.
  EXPECT_EQ(vakit::RaeumeVerlasseneOrdnerAuf((kern / "fehlt").string(), "estat-"), 0);
}

// A holder that waits in order takes its place in the folder's queue. One that
// gives up waiting, or a holder that dies, leaves it: the next gets the
// folder; a bare try still finds it held while another has it.
TEST(Arbeitsordner, AWaiterThatGivesUpAndAHolderThatDiesLeaveTheQueueToTheNext) {
  using std::chrono::milliseconds;
  testsupport::TempDir dir;
  const std::string ordner = dir.Path().string();
  testsupport::AngehaltenerProzess platz([&](const testsupport::AngehaltenerProzess::Halt& halt) -> int {
    vakit::OrdnerSperre sperre;
    const bool ok = sperre.HalteDerReiheNach(ordner, milliseconds(10000));
    // Ends as killed: the lock goes with the process.
    ::_exit(halt(ok ? 'j' : 'n') ? 0 : 2);
  });
  ASSERT_EQ(platz.WarteAufHalt(), std::optional<char>('j'));
  EXPECT_TRUE(fs::is_regular_file(dir.Path() / ".zmvreihe"));
  vakit::OrdnerSperre aufgegeben, versucht;
  EXPECT_FALSE(aufgegeben.HalteDerReiheNach(ordner, milliseconds(20)));
  EXPECT_TRUE(aufgegeben.Belegt());
  EXPECT_FALSE(versucht.Halte(ordner));
  EXPECT_TRUE(versucht.Belegt());
  EXPECT_EQ(platz.Ende(), 0);

  vakit::OrdnerSperre naechste;
  ASSERT_TRUE(naechste.HalteDerReiheNach(ordner, milliseconds(20)));
  EXPECT_FALSE(versucht.Halte(ordner, milliseconds(20)));
  EXPECT_TRUE(versucht.Belegt());
}

}  // namespace
