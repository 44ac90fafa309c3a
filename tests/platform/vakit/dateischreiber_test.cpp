#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "support/testsupport.h"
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
    EXPECT_EQ(fehler, std::strerror(f.fehler));
    if (f.bleibt) {
      EXPECT_EQ(testsupport::ReadFile(m_ziel), f.bleibt);
      EXPECT_EQ(Namen(), std::vector<std::string>{"ziel.xml"});
    } else {
      EXPECT_EQ(Namen(), std::vector<std::string>{});
    }
  }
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

}  // namespace
