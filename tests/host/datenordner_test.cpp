#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "hostdienst/datenordner.h"
#include "support/testsupport.h"
#include "trq/tmandant.h"
#include "vakit/arbeitsordner.h"
#include "vakit/dateischreiber.h"
#include "vakit/ergebnis.h"

namespace {
namespace fs = std::filesystem;
using host::datenordnertest::Schritt;

// A small data folder: a client, files in the folder and in folders two
// levels down.
std::vector<host::DatenordnerDatei> KleinerDatenordner() {
  return {{"mandanten.ini", "[Mandanten]\n1001=Muster GmbH|m1001.db\n"},
          {"setup.ini", "[Ziele]\n33=zmv\n"},
          {"zmv/zmv.xml", "<zmv/>\n"},
          {"ini/app.ini", "[App]\nSchalter=1\n"},
          {"allerlei/import/zmv/Statadr.csv", "Amt;Ort\n"}};
}

// The names beside the data folder (its builds).
std::vector<std::string> Nachbarn(const fs::path& daten) {
  std::vector<std::string> namen;
  for (const auto& e : fs::directory_iterator(daten.parent_path())) namen.push_back(e.path().filename().string());
  std::sort(namen.begin(), namen.end());
  return namen;
}

// A folder every later run uses: each file as given, the marker, the
// databases with their client, and no build left beside it.
void PruefeGanzenOrdner(const fs::path& daten) {
  for (const auto& d : KleinerDatenordner()) {
    if (d.pfad == "mandanten.ini") continue;
    EXPECT_EQ(testsupport::ReadFile(daten / d.pfad), d.inhalt) << d.pfad;
  }
  EXPECT_TRUE(host::IstDatenordner(daten.string()));
  RQManager ws(daten.string());
  EXPECT_TRUE(ws.IsOpen() && ws.IsVollstaendig()) << ws.GetError();
  EXPECT_EQ(ws.GetMandanten().size(), 1u);
  EXPECT_EQ(Nachbarn(daten), std::vector<std::string>{"daten"});
}

// Runs the build in a process of its own: its exit code is the answer + 1
// (2 made, 1 there already, 0 refused or failed). beiSchritt, when set,
// is called in that process at each step.
// start, when given, is a pipe whose end starts it.
pid_t BaueInProzess(const fs::path& daten, const int* start,
                    std::function<void(Schritt, const std::string&)> beiSchritt = {}) {
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  if (start) {
    ::close(start[1]);
    char c;
    vakit::Verwirf(::read(start[0], &c, 1), "the end of the pipe starts it all the same");
  }
  host::datenordnertest::Beobachte(std::move(beiSchritt));
  std::string fehler;
  const int rc = host::BereiteDatenordner(daten.string(), KleinerDatenordner(), false, fehler);
  if (rc < 0) std::fprintf(stderr, "%s\n", fehler.c_str());
  ::_exit(rc + 1);
}

int Ende(pid_t pid) {
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

// Two runs started together on one missing data folder (two workstations,
// or two containers whose runs have the same process number): each builds
// under a name of its own, one moves its folder into place, the other takes
// that folder as it is and removes its own build; both end cleanly.
TEST(DatenordnerBau, TwoRunsStartedTogetherLeaveOneWholeFolderAndBothEndCleanly) {
  for (int runde = 0; runde < 5; ++runde) {
    SCOPED_TRACE(runde);
    testsupport::TempDir dir;
    const fs::path daten = dir.Path() / "daten";
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    const pid_t a = BaueInProzess(daten, start);
    const pid_t b = BaueInProzess(daten, start);
    ::close(start[0]);
    ::close(start[1]);
    std::multiset<int> enden{Ende(a), Ende(b)};
    EXPECT_EQ(enden, (std::multiset<int>{1, 2}));
    PruefeGanzenOrdner(daten);
  }
}

// A run killed at any step of the build leaves no folder, then the next
// run builds it (and the killed run's build goes), or a whole one, which
// the next run takes.
TEST(DatenordnerBau, AKillAtEachStepLeavesNoFolderOrAWholeOne) {
  int schritte = 0;
  {
    testsupport::TempDir dir;
    host::datenordnertest::Beobachte([&](Schritt, const std::string&) { ++schritte; });
    std::string fehler;
    ASSERT_EQ(host::BereiteDatenordner((dir.Path() / "daten").string(), KleinerDatenordner(), false, fehler), 1)
        << fehler;
    host::datenordnertest::Beobachte({});
  }
  ASSERT_GT(schritte, 10);
  for (int halt = 0; halt < schritte; ++halt) {
    SCOPED_TRACE(halt);
    testsupport::TempDir dir;
    const fs::path daten = dir.Path() / "daten";
    int gezaehlt = 0;
    const pid_t pid = BaueInProzess(daten, nullptr, [&](Schritt, const std::string&) {
      if (gezaehlt++ == halt) ::_exit(9);
    });
    ASSERT_EQ(Ende(pid), 9);
    const bool da = fs::exists(daten);
    vakit::schreibtest::NeuerLauf();
    std::string fehler;
    EXPECT_EQ(host::BereiteDatenordner(daten.string(), KleinerDatenordner(), false, fehler), da ? 0 : 1) << fehler;
    PruefeGanzenOrdner(daten);
  }
}

// A power cut keeps only what was synced: when the build takes the data
// folder's name, every file and folder in it is on the disk, each folder
// synced after its entries, and the marker was the last file; the new name
// is synced before the run goes on. Whatever the cut stops, the name leads
// to a whole folder or to none.
TEST(DatenordnerBau, WhenTheBuildTakesItsNameEverythingInItIsSyncedAndTheMarkerLast) {
  testsupport::TempDir dir;
  const fs::path daten = dir.Path() / "daten";
  std::map<std::string, int> synchronisiert;  // path -> step of its sync
  std::vector<Schritt> folge;
  std::string kennung;
  bool geprueft = false;
  host::datenordnertest::Beobachte([&](Schritt schritt, const std::string& pfad) {
    folge.push_back(schritt);
    const int jetzt = static_cast<int>(folge.size());
    if (schritt == Schritt::Datei || schritt == Schritt::Ordner) synchronisiert[pfad] = jetzt;
    if (schritt == Schritt::Datei) kennung = pfad;
    if (schritt != Schritt::Umbenennen) return;
    geprueft = true;
    EXPECT_EQ(fs::path(kennung).filename(), host::kKennung);
    for (const auto& e : fs::recursive_directory_iterator(pfad)) {
      const std::string p = e.path().string();
      ASSERT_TRUE(synchronisiert.count(p)) << p << " not synced";
      const std::string ordner = e.path().parent_path().string();
      ASSERT_TRUE(synchronisiert.count(ordner)) << ordner << " not synced";
      EXPECT_LT(synchronisiert[p], synchronisiert[ordner]) << p << " synced after its folder";
      if (e.is_regular_file() && p != kennung) {
        EXPECT_LT(synchronisiert[p], synchronisiert[kennung]) << p;
      }
    }
  });
  std::string fehler;
  const int rc = host::BereiteDatenordner(daten.string(), KleinerDatenordner(), false, fehler);
  host::datenordnertest::Beobachte({});
  ASSERT_EQ(rc, 1) << fehler;
  EXPECT_TRUE(geprueft);
  ASSERT_GE(folge.size(), 2u);
  EXPECT_EQ(folge[folge.size() - 2], Schritt::Umbenannt);
  EXPECT_EQ(synchronisiert[dir.Path().string()], static_cast<int>(folge.size()));
  PruefeGanzenOrdner(daten);
}

// A file or folder of the build that cannot be written to the disk fails
// the build, with a line naming it, and leaves nothing: neither the folder
// nor its build. Every file goes through the writer, which each failure
// shows.
TEST(DatenordnerBau, AFailedSyncOfAnyFileOrFolderLeavesNothingAndNamesIt) {
  using vakit::schreibtest::Aufruf;
  for (const Aufruf aufruf : {Aufruf::Fsync, Aufruf::OrdnerSync}) {
    int fehlgeschlagen = 0;
    for (int danach = 0;; ++danach) {
      SCOPED_TRACE(danach);
      testsupport::TempDir dir;
      const fs::path daten = dir.Path() / "daten";
      vakit::schreibtest::StoereAufruf(aufruf, EIO, danach);
      std::string fehler;
      const int rc = host::BereiteDatenordner(daten.string(), KleinerDatenordner(), false, fehler);
      vakit::schreibtest::KeineStoerung();
      if (rc == 1) {
        PruefeGanzenOrdner(daten);
        break;
      }
      ++fehlgeschlagen;
      EXPECT_EQ(rc, -1);
      EXPECT_NE(fehler.find(vakit::SystemGrund(EIO)), std::string::npos) << fehler;
      EXPECT_NE(fehler.find(dir.Path().string()), std::string::npos) << fehler;
      // The data folder's new name not known to be on the disk: the folder
      // is whole, and the next run takes it.
      if (fs::exists(daten)) {
        PruefeGanzenOrdner(daten);
      } else {
        EXPECT_TRUE(fs::is_empty(dir.Path())) << fehler;
      }
      ASSERT_LT(danach, 50);
    }
    // Four files, the client list read from a file and the marker; the
    // folders: the three of the files, two above one of them, the data
    // folder's own, its parent.
    EXPECT_EQ(fehlgeschlagen, aufruf == Aufruf::Fsync ? 6 : 7);
  }
}
