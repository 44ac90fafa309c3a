#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "support/testsupport.h"
#include "vakit/arbeitsordner.h"
#include "vakit/dateischreiber.h"

namespace {

namespace fs = std::filesystem;
using vakit::schreibtest::Aufruf;

class Dateischreiber : public ::testing::Test {
 protected:
  ~Dateischreiber() override { vakit::schreibtest::KeineStoerung(); }

  std::vector<std::string> Namen() const {
    std::vector<std::string> namen;
    for (const auto& e : fs::directory_iterator(m_dir.Path())) namen.push_back(e.path().filename().string());
    std::sort(namen.begin(), namen.end());
    return namen;
  }
  unsigned Modus(const std::string& pfad) const {
    struct stat st {};
    return ::stat(pfad.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
  }

  testsupport::TempDir m_dir;
  const std::string m_ziel = m_dir.File("ziel.xml");
};

TEST_F(Dateischreiber, ReplacesOrLinksOnlyWhereTheNameIsFree) {
  struct Fall {
    vakit::Einsetzart art;
    bool bDa;  // a file of the name is there before
    int rc;
    const char* bleibt;
  };
  const Fall faelle[] = {
      {vakit::Einsetzart::Ersetzen, false, vakit::kGeschrieben, "neu"},
      {vakit::Einsetzart::Ersetzen, true, vakit::kGeschrieben, "neu"},
      {vakit::Einsetzart::WennFrei, false, vakit::kGeschrieben, "neu"},
      {vakit::Einsetzart::WennFrei, true, vakit::kNameBelegt, "alt"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::to_string(static_cast<int>(f.art)) + (f.bDa ? " there" : " free"));
    fs::remove(m_ziel);
    if (f.bDa) testsupport::WriteFile(m_ziel, "alt");
    vakit::Schreibart art;
    art.einsetzen = f.art;
    art.modus = 0600;
    std::string fehler;
    EXPECT_EQ(vakit::SchreibeDatei(m_ziel, "neu", art, fehler), f.rc);
    EXPECT_EQ(testsupport::ReadFile(m_ziel), f.bleibt);
    EXPECT_EQ(Namen(), std::vector<std::string>{"ziel.xml"});
    if (f.rc == vakit::kGeschrieben) {
      EXPECT_EQ(Modus(m_ziel), 0600u);
    }
  }
}

TEST_F(Dateischreiber, InterruptedAndShortWritesGoOnToTheWholeFile) {
  std::string inhalt;
  for (int i = 0; i < 1000; ++i) inhalt += "Zeile " + std::to_string(i) + "\n";
  vakit::schreibtest::BegrenzeSchreiben(7);
  vakit::schreibtest::StoereAufruf(Aufruf::Schreiben, EINTR, 3);
  std::string fehler;
  ASSERT_EQ(vakit::SchreibeDatei(m_ziel, inhalt, vakit::Schreibart{}, fehler), vakit::kGeschrieben) << fehler;
  EXPECT_EQ(testsupport::ReadFile(m_ziel), inhalt);
  EXPECT_EQ(Modus(m_ziel), 0644u);
}

TEST_F(Dateischreiber, AFailureLeavesNoTemporaryFileAndTheOldFileAsItWas) {
  struct Fall {
    Aufruf aufruf;
    int fehler;
    vakit::Einsetzart art;
    const char* bleibt;  // the target after the failure
  };
  const Fall faelle[] = {
      {Aufruf::Oeffnen, EACCES, vakit::Einsetzart::Ersetzen, "alt"},
      {Aufruf::Schreiben, ENOSPC, vakit::Einsetzart::Ersetzen, "alt"},
      {Aufruf::Fsync, EIO, vakit::Einsetzart::Ersetzen, "alt"},
      {Aufruf::Einsetzen, EROFS, vakit::Einsetzart::Ersetzen, "alt"},
      {Aufruf::Einsetzen, EROFS, vakit::Einsetzart::WennFrei, nullptr},
      // The folder not synced: a linked name goes again, a replaced file
      // stays whole (the old one is gone already).
      {Aufruf::OrdnerSync, EIO, vakit::Einsetzart::WennFrei, nullptr},
      {Aufruf::OrdnerSync, EIO, vakit::Einsetzart::Ersetzen, "neu"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::to_string(static_cast<int>(f.aufruf)) + "/" + std::to_string(static_cast<int>(f.art)));
    fs::remove(m_ziel);
    if (f.art == vakit::Einsetzart::Ersetzen) testsupport::WriteFile(m_ziel, "alt");
    vakit::schreibtest::StoereAufruf(f.aufruf, f.fehler);
    vakit::Schreibart art;
    art.einsetzen = f.art;
    std::string fehler;
    EXPECT_EQ(vakit::SchreibeDatei(m_ziel, "neu", art, fehler), vakit::kSchreibfehler);
    EXPECT_EQ(fehler, vakit::SystemGrund(f.fehler));
    if (f.bleibt) {
      EXPECT_EQ(testsupport::ReadFile(m_ziel), f.bleibt);
      EXPECT_EQ(Namen(), std::vector<std::string>{"ziel.xml"});
    } else {
      EXPECT_EQ(Namen(), std::vector<std::string>{});
    }
  }
}

// A view drawn anew at every run waits for the disk only at the end of its
// batch: a write without waiting reaches neither fsync nor the folder's
// sync (a failing one would show), and the batch's one sync reports its
// failure.
TEST_F(Dateischreiber, AWriteWithoutWaitingSyncsNothingAndItsBatchEndsWithOneSync) {
  vakit::Schreibart art;
  art.warten = false;
  for (const Aufruf aufruf : {Aufruf::Fsync, Aufruf::OrdnerSync}) {
    SCOPED_TRACE(static_cast<int>(aufruf));
    vakit::schreibtest::StoereAufruf(aufruf, EIO);
    std::string fehler;
    EXPECT_EQ(vakit::SchreibeDatei(m_ziel, "seite", art, fehler), vakit::kGeschrieben) << fehler;
    EXPECT_EQ(testsupport::ReadFile(m_ziel), "seite");
    EXPECT_EQ(Namen(), std::vector<std::string>{"ziel.xml"});
    vakit::schreibtest::KeineStoerung();
  }
  std::string fehler;
  EXPECT_TRUE(vakit::SynchronisiereDateisystem(m_dir.Path().string(), fehler)) << fehler;
  vakit::schreibtest::StoereAufruf(Aufruf::OrdnerSync, EIO);
  EXPECT_FALSE(vakit::SynchronisiereDateisystem(m_dir.Path().string(), fehler));
  EXPECT_EQ(fehler, vakit::SystemGrund(EIO));
}

TEST_F(Dateischreiber, AStopLeavesWhatAKillWouldAndTheNextWriteGoesOn) {
  testsupport::WriteFile(m_ziel, "alt");
  vakit::Schreibart art;
  art.temp = m_dir.File("~fest.tmp");
  vakit::schreibtest::HalteAn();
  std::string fehler;
  EXPECT_EQ(vakit::SchreibeDatei(m_ziel, "neu", art, fehler), vakit::kAngehalten);
  EXPECT_EQ(Namen(), (std::vector<std::string>{"ziel.xml", "~fest.tmp"}));
  EXPECT_EQ(testsupport::ReadFile(m_dir.File("~fest.tmp")), "neu");
  EXPECT_EQ(testsupport::ReadFile(m_ziel), "alt");
  // The fixed name is made anew by the next write.
  EXPECT_EQ(vakit::SchreibeDatei(m_ziel, "neuer", art, fehler), vakit::kGeschrieben);
  EXPECT_EQ(Namen(), std::vector<std::string>{"ziel.xml"});
  EXPECT_EQ(testsupport::ReadFile(m_ziel), "neuer");
}

TEST_F(Dateischreiber, ALinkedFileKeepsItsTemporaryNameForTheNextNumber) {
  testsupport::WriteFile(m_dir.File("0001"), "alt");
  vakit::TempDatei datei;
  std::string fehler;
  ASSERT_TRUE(datei.Schreibe(vakit::EindeutigerTempName(m_dir.File("0001")), "neu", 0640, fehler)) << fehler;
  EXPECT_EQ(datei.Pfad().rfind(m_dir.File(".0001."), 0), 0u) << datei.Pfad();
  EXPECT_EQ(datei.Einsetzen(m_dir.File("0001"), vakit::Einsetzart::WennFrei, fehler), vakit::kNameBelegt);
  EXPECT_EQ(datei.Einsetzen(m_dir.File("0002"), vakit::Einsetzart::WennFrei, fehler), vakit::kGeschrieben);
  datei.Verwirf();
  EXPECT_EQ(Namen(), (std::vector<std::string>{"0001", "0002"}));
  EXPECT_EQ(testsupport::ReadFile(m_dir.File("0002")), "neu");
  EXPECT_EQ(Modus(m_dir.File("0002")), 0640u);
}

// A kill at each step of the writer leaves the target old or new and whole,
// and a temporary file never open to more than the target; the next run
// removes it when it first writes into the folder.
TEST_F(Dateischreiber, AKillAtEachStepLeavesTheTargetWholeAndTheNextRunNoTemporaryFile) {
  using vakit::schreibtest::Halt;
  struct Fall {
    Halt schritt;
    vakit::Einsetzart art;
    mode_t modus;
    const char* ziel;  // the target after the kill; null for none
    const char* temp;  // what the temporary file holds; null for none
  };
  const Fall faelle[] = {
      {Halt::Geschrieben, vakit::Einsetzart::Ersetzen, 0644, "alt", "neu"},
      {Halt::Synchronisiert, vakit::Einsetzart::Ersetzen, 0644, "alt", "neu"},
      {Halt::Eingesetzt, vakit::Einsetzart::Ersetzen, 0644, "neu", nullptr},
      {Halt::Geschrieben, vakit::Einsetzart::WennFrei, 0400, nullptr, "neu"},
      {Halt::Synchronisiert, vakit::Einsetzart::WennFrei, 0600, nullptr, "neu"},
      {Halt::Eingesetzt, vakit::Einsetzart::WennFrei, 0640, "neu", "neu"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::to_string(static_cast<int>(f.schritt)) + "/" + std::to_string(static_cast<int>(f.art)));
    for (const auto& e : fs::directory_iterator(m_dir.Path())) fs::remove(e.path());
    if (f.art == vakit::Einsetzart::Ersetzen) testsupport::WriteFile(m_ziel, "alt");
    vakit::schreibtest::HalteAn(0, f.schritt);
    vakit::Schreibart art;
    art.einsetzen = f.art;
    art.modus = f.modus;
    std::string fehler;
    EXPECT_EQ(vakit::SchreibeDatei(m_ziel, "neu", art, fehler), vakit::kAngehalten);
    std::vector<std::string> namen = Namen(), temps;
    std::copy_if(namen.begin(), namen.end(), std::back_inserter(temps), vakit::IstEindeutigerTempName);
    if (f.ziel) {
      EXPECT_EQ(testsupport::ReadFile(m_ziel), f.ziel);
    } else {
      EXPECT_FALSE(fs::exists(m_ziel));
    }
    ASSERT_EQ(temps.size(), f.temp ? 1u : 0u);
    if (f.temp) {
      EXPECT_EQ(testsupport::ReadFile(m_dir.File(temps[0])), f.temp);
      EXPECT_EQ(Modus(m_dir.File(temps[0])) & ~f.modus, 0u) << std::oct << Modus(m_dir.File(temps[0]));
    }

    vakit::schreibtest::NeuerLauf();
    ASSERT_EQ(vakit::SchreibeDatei(m_dir.File("andere.xml"), "x", vakit::Schreibart{}, fehler), vakit::kGeschrieben);
    const std::vector<std::string> bleiben =
        f.ziel ? std::vector<std::string>{"andere.xml", "ziel.xml"} : std::vector<std::string>{"andere.xml"};
    EXPECT_EQ(Namen(), bleiben);
  }
}

// The names other programs and people give their copies and backups look
// like the writer's old ones; the sweep beside a write takes only names
// with the writer's mark, also when they are old and held by nobody. What
// the writer left before it had the mark stays too.
TEST_F(Dateischreiber, TheSweepBesideAWriteRemovesOnlyNamesWithTheWritersMark) {
  using vakit::schreibtest::Halt;
  const struct {
    const char* name;
    bool eigen;  // a temporary file of the writer
  } faelle[] = {
      {".bashrc.backup", false},
      {".bericht.pdf.AbC123", false},
      {".notizen.txt.kopie1", false},
      {".liste.abcdef", false},
      {".ziel.xml.Ab12Cd", false},           // the writer's name before the mark
      {".ziel.xml.zmvtmp-Ab12C", false},     // five in place of six
      {".ziel.xml.zmvtmp-Ab_12C", false},    // not a letter or digit
      {"ziel.xml.zmvtmp-Ab12Cd", false},     // no leading "."
      {".zmvtmp-Ab12Cd", false},             // no target's name
      {".ziel.xml.zmvtmp-Ab12Cd", true},
  };
  for (const auto& f : faelle) {
    EXPECT_EQ(vakit::IstEindeutigerTempName(f.name), f.eigen) << f.name;
    testsupport::WriteFile(m_dir.File(f.name), "fremd");
  }
  // And what a write killed midway left.
  vakit::schreibtest::HalteAn(0, Halt::Synchronisiert);
  std::string fehler;
  ASSERT_EQ(vakit::SchreibeDatei(m_dir.File("bericht.pdf"), "neu", vakit::Schreibart{}, fehler), vakit::kAngehalten);
  std::vector<std::string> temps, namen = Namen();
  std::copy_if(namen.begin(), namen.end(), std::back_inserter(temps), vakit::IstEindeutigerTempName);
  ASSERT_EQ(temps.size(), 2u);

  // The next run writes beside them.
  vakit::schreibtest::NeuerLauf();
  ASSERT_EQ(vakit::SchreibeDatei(m_ziel, "neu", vakit::Schreibart{}, fehler), vakit::kGeschrieben) << fehler;
  std::vector<std::string> erwartet = {"ziel.xml"};
  for (const auto& f : faelle)
    if (!f.eigen) erwartet.push_back(f.name);
  std::sort(erwartet.begin(), erwartet.end());
  EXPECT_EQ(Namen(), erwartet);
  for (const auto& f : faelle) {
    if (f.eigen) continue;
    EXPECT_EQ(testsupport::ReadFile(m_dir.File(f.name)), "fremd") << f.name;
  }
}

// Only the writer's own temporary files go, and only those no process
// holds: one a live process is writing stays until that process is gone.
TEST_F(Dateischreiber, TheSweepLeavesNamesNotOfThePatternAndWhatALiveProcessWrites) {
  const std::vector<std::string> fremde = {".liste-text",        ".versteckt",        ".a.b.XY-Z12",
                                           "ziel.xml",           "~zmv0001.tmp",      ".bashrc.backup",
                                           ".bericht.pdf.AbC123", ".notizen.txt.kopie1", ".liste.abcdef"};
  for (const std::string& name : fremde) testsupport::WriteFile(m_dir.File(name), "fremd");
  fs::create_directory(m_dir.File(".ordner.zmvtmp-Ab12Cd"));
  testsupport::AngehaltenerProzess kind([&](const testsupport::AngehaltenerProzess::Halt& halt) -> int {
    // Another workstation in the middle of writing, then killed.
    vakit::TempDatei datei;
    std::string fehler;
    const bool ok = datei.Schreibe(vakit::EindeutigerTempName(m_dir.File("kind.xml")), "kind", 0644, fehler);
    // Ends as killed: the writer never removes its file.
    ::_exit(halt(ok ? 'j' : 'n') ? 0 : 2);
  });
  ASSERT_EQ(kind.WarteAufHalt(), std::optional<char>('j'));
  vakit::schreibtest::NeuerLauf();
  EXPECT_EQ(vakit::RaeumeTempDateienAuf(m_dir.Path().string()), 0);
  std::vector<std::string> erwartet = fremde;
  erwartet.push_back(".ordner.zmvtmp-Ab12Cd");
  std::vector<std::string> namen = Namen();
  ASSERT_EQ(namen.size(), erwartet.size() + 1);
  EXPECT_TRUE(std::any_of(namen.begin(), namen.end(),
                          [](const std::string& n) { return n.rfind(".kind.xml.zmvtmp-", 0) == 0; }));

  EXPECT_EQ(kind.Ende(), 0);
  EXPECT_EQ(vakit::RaeumeTempDateienAuf(m_dir.Path().string()), 1);
  std::sort(erwartet.begin(), erwartet.end());
  EXPECT_EQ(Namen(), erwartet);
}

}  // namespace
