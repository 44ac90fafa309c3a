#include "instkonf/instkonf.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "instkonf/geheimwert.h"
#include "support/testsupport.h"
#include "vakit/arbeitsordner.h"
#include "vakit/dateischreiber.h"

TEST(InstKonf, ProfilesReadAndWriteWithDefaults) {
  testsupport::TempDir dir;
  InstKonfSetDataFolder(dir.Path().string());
  PtString v;
  EXPECT_EQ(AGetLocalProfileSetting("DUEVO", "SicherungEEL", "def", v, "kestramdi.ini"), 0);
  EXPECT_EQ(v, "def");
  EXPECT_NE(AWriteLocalProfileSetting("DUEVO", "SicherungEEL", "Größe", "kestramdi.ini"), 0);
  EXPECT_NE(AWriteLocalProfileSetting("lohn", "Systemzeit", "01.07.2018", "todebug.ini"), 0);
  EXPECT_EQ(AGetLocalProfileSetting("duevo", "sicherungeel", "", v, "kestramdi.ini"), 1);
  EXPECT_EQ(v, "Größe");
  EXPECT_EQ(AGetLocalProfileSetting("lohn", "Systemzeit", "", v, "todebug.ini"), 1);
  EXPECT_EQ(v, "01.07.2018");
  AWriteLocalProfileSetting("ZMV", "Zahl", "42", "kestramdi.ini");
  AWriteLocalProfileSetting("ZMV", "Text", "x42", "kestramdi.ini");
  EXPECT_EQ(AGetLocalProfileNum("ZMV", "Zahl", -1, "kestramdi.ini"), 42);
  EXPECT_EQ(AGetLocalProfileNum("ZMV", "Text", -1, "kestramdi.ini"), -1);
  // A profile name cannot lead out of the data folder.
  EXPECT_NE(AWriteLocalProfileSetting("a", "b", "c", "../../evil.ini"), 0);
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "ini" / "evil.ini"));
}

TEST(InstKonf, RunValuesAnswerFirstAndNeverReachTheFile) {
  testsupport::TempDir dir;
  InstKonfSetDataFolder(dir.Path().string());
  AWriteLocalProfileSetting("DUEVO", "TestuebertragungEEL", "0", "kestramdi.ini");
  InstKonfSetzeLaufwert("kestramdi.ini", "DUEVO", "TestuebertragungEEL", "1");
  PtString v;
  EXPECT_EQ(AGetLocalProfileSetting("duevo", "testuebertragungeel", "", v, "kestramdi.ini"), 1);
  EXPECT_EQ(v, "1");
  // Writing back what was read (options saved as a whole) leaves the file.
  EXPECT_NE(AWriteLocalProfileSetting("DUEVO", "TestuebertragungEEL", "1", "kestramdi.ini"), 0);
  const std::string datei = testsupport::ReadFile(dir.Path() / "ini" / "kestramdi.ini");
  EXPECT_NE(datei.find("TestuebertragungEEL=0"), std::string::npos) << datei;
  InstKonfLoescheLaufwerte();
  EXPECT_EQ(AGetLocalProfileNum("DUEVO", "TestuebertragungEEL", -1, "kestramdi.ini"), 0);
  // Another value is the user's: it goes to the file and ends the run value.
  InstKonfSetzeLaufwert("kestramdi.ini", "DFUE", "JobIn", "/lauf");
  EXPECT_NE(AWriteLocalProfileSetting("DFUE", "JobIn", "/neu", "kestramdi.ini"), 0);
  InstKonfLoescheLaufwerte();
  EXPECT_EQ(AGetLocalProfileSetting("DFUE", "JobIn", "", v, "kestramdi.ini"), 1);
  EXPECT_EQ(v, "/neu");
}

// A profile is read again whenever its file was changed by someone else
// since it was read: a fresh file written twice within one tick of the
// file system's clock, an old one rewritten with its size and time kept
// (the change time tells it), and a removed one.
TEST(InstKonf, ProfileChangedByAnotherWriterIsReadAgain) {
  testsupport::TempDir dir;
  InstKonfSetDataFolder(dir.Path().string());
  const std::filesystem::path datei = dir.Path() / "ini" / "app.ini";
  std::filesystem::create_directories(datei.parent_path());
  const auto schreibe = [&](const char* absender) {
    std::ofstream(datei, std::ios::trunc) << "[Elster]\nAbsender=" << absender << "\n";
  };
  PtString v;
  schreibe("KANZLEI");
  EXPECT_EQ(AGetLocalProfileSetting("Elster", "Absender", "", v, "app.ini"), 1);
  EXPECT_EQ(v, "KANZLEI");
  schreibe("MANDANT");
  EXPECT_EQ(AGetLocalProfileSetting("Elster", "Absender", "", v, "app.ini"), 1);
  EXPECT_EQ(v, "MANDANT");
  // Old enough to be trusted by its status, then rewritten in place with
  // the same size and modification time.
  const auto alt = std::filesystem::last_write_time(datei) - std::chrono::hours(1);
  std::filesystem::last_write_time(datei, alt);
  EXPECT_EQ(AGetLocalProfileSetting("Elster", "Absender", "", v, "app.ini"), 1);
  EXPECT_EQ(v, "MANDANT");
  EXPECT_EQ(AGetLocalProfileSetting("Elster", "Absender", "", v, "app.ini"), 1);
  schreibe("KANZLEI");
  std::filesystem::last_write_time(datei, alt);
  EXPECT_EQ(AGetLocalProfileSetting("Elster", "Absender", "", v, "app.ini"), 1);
  EXPECT_EQ(v, "KANZLEI");
  std::filesystem::remove(datei);
  EXPECT_EQ(AGetLocalProfileSetting("Elster", "Absender", "keiner", v, "app.ini"), 0);
  EXPECT_EQ(v, "keiner");
}

TEST(InstKonf, DestinationsEndWithASeparator) {
  testsupport::TempDir dir;
  testsupport::WriteFile(dir.Path() / "setup.ini", "[Ziele]\n33=katalog\n5=/tmp/kern/\ndatapath=daten\n");
  InstKonfSetDataFolder(dir.Path().string());
  CDestinationManager* dm = GetDestinationManager();
  EXPECT_EQ(dm->Get(33), PtString((dir.Path() / "katalog").string() + "/"));
  EXPECT_EQ(dm->Get(5), "/tmp/kern/");
  EXPECT_EQ(dm->GetValue("DataPath"), PtString((dir.Path() / "daten").string() + "/"));
  EXPECT_EQ(dm->Get(46, "nichts"), "nichts");
  EXPECT_EQ(instkonf::JoinPath("/a/b", "c"), "/a/b/c");
  EXPECT_EQ(instkonf::JoinPath("/a/b/", "/c"), "/a/b/c");
  // A name written with the host's separators.
  EXPECT_EQ(instkonf::JoinHostPath("/a/allerlei/", "import\\zmv\\Statadr.csv"), "/a/allerlei/import/zmv/Statadr.csv");
  EXPECT_EQ(instkonf::JoinHostPath("/a/allerlei", "\\import\\zmv"), "/a/allerlei/import/zmv");
}

namespace {

namespace fs = std::filesystem;

// The writer's temporary files anywhere below a folder.
std::vector<std::string> Temporaere(const fs::path& ordner) {
  std::vector<std::string> temps;
  for (const auto& e : fs::recursive_directory_iterator(ordner))
    if (e.is_regular_file() && vakit::IstEindeutigerTempName(e.path().filename().string()))
      temps.push_back(fs::relative(e.path(), ordner).string());
  return temps;
}

class InstKonfProfil : public ::testing::Test {
 protected:
  InstKonfProfil() { InstKonfSetDataFolder(m_dir.Path().string()); }
  ~InstKonfProfil() override {
    vakit::schreibtest::KeineStoerung();
    InstKonfSetzeProfilWarten(std::chrono::seconds(10));
  }
  // The profile as another process reads it: from its file, every time.
  bool Lies(const std::string& abschnitt, const std::string& schluessel, std::string& wert) const {
    instkonf::IniFile ini(m_profil.string());
    return ini.Load() && ini.Get(abschnitt, schluessel, wert);
  }

  testsupport::TempDir m_dir;
  const fs::path m_profil = m_dir.Path() / "ini" / "kestramdi.ini";
};

// Two workstations changing different keys of one profile at once keep all
// their changes, and a third reading it meanwhile always finds the key
// nobody changes.
TEST_F(InstKonfProfil, TwoProcessesChangingDifferentKeysLoseNoneAndAReaderAlwaysFindsTheRest) {
  constexpr int kJe = 300;
  ASSERT_NE(AWriteLocalProfileSetting("StandardDruck", "Ziel", "2", "kestramdi.ini"), 0);
  std::vector<pid_t> kinder;
  for (int k = 0; k < 2; ++k) {
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
      for (int i = 0; i < kJe; ++i)
        if (!AWriteLocalProfileSetting("Platz" + std::to_string(k), "S" + std::to_string(i), PtString(i),
                                       "kestramdi.ini"))
          ::_exit(1);
      ::_exit(0);
    }
    kinder.push_back(kind);
  }
  int gelesen = 0, vermisst = 0;
  for (size_t fertig = 0; fertig < kinder.size();) {
    std::string wert;
    ++gelesen;
    if (!Lies("StandardDruck", "Ziel", wert) || wert != "2") ++vermisst;
    for (pid_t& kind : kinder) {
      int status = 0;
      if (kind > 0 && ::waitpid(kind, &status, WNOHANG) == kind) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        kind = 0;
        ++fertig;
      }
    }
  }
  EXPECT_EQ(vermisst, 0) << "of " << gelesen << " reads";
  instkonf::IniFile ini(m_profil.string());
  ASSERT_TRUE(ini.Load());
  for (int k = 0; k < 2; ++k) {
    const auto abschnitt = ini.Sections().find("Platz" + std::to_string(k));
    ASSERT_NE(abschnitt, ini.Sections().end());
    EXPECT_EQ(abschnitt->second.size(), static_cast<size_t>(kJe));
    for (int i = 0; i < kJe; ++i) {
      std::string wert;
      EXPECT_TRUE(ini.Get("Platz" + std::to_string(k), "S" + std::to_string(i), wert) && wert == std::to_string(i))
          << k << "/" << i;
    }
  }
}

// Four workstations changing keys of one profile in quick turns each get
// the lock within the wait: one that has just let it go does not take it
// again before those waiting.
TEST_F(InstKonfProfil, FourProcessesWritingAThousandKeysEachAreNeverRefused) {
  constexpr int kPlaetze = 4, kJe = 1000;
  std::vector<pid_t> kinder;
  for (int k = 0; k < kPlaetze; ++k) {
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
      int abgewiesen = 0;
      for (int i = 0; i < kJe; ++i) {
        PtString fehler;
        if (!instkonf::SchreibeProfilwert(PtString("Platz" + std::to_string(k)), PtString("S" + std::to_string(i)),
                                          PtString(i), "kestramdi.ini", fehler)) {
          std::fprintf(stderr, "%d/%d: %s\n", k, i, fehler.Utf8().c_str());
          ++abgewiesen;
        }
      }
      ::_exit(abgewiesen == 0 ? 0 : 1);
    }
    kinder.push_back(kind);
  }
  for (const pid_t kind : kinder) {
    int status = 0;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  instkonf::IniFile ini(m_profil.string());
  ASSERT_TRUE(ini.Load());
  for (int k = 0; k < kPlaetze; ++k) {
    const auto abschnitt = ini.Sections().find("Platz" + std::to_string(k));
    ASSERT_NE(abschnitt, ini.Sections().end());
    EXPECT_EQ(abschnitt->second.size(), static_cast<size_t>(kJe)) << k;
  }
}

// A change killed at any step of its writing leaves the old or the new
// profile whole, and the next run leaves no temporary file.
TEST_F(InstKonfProfil, AKillAtEachStepOfAChangeLeavesTheOldOrTheNewProfileWhole) {
  using vakit::schreibtest::Halt;
  ASSERT_NE(AWriteLocalProfileSetting("DUEVO", "TestuebertragungEEL", "1", "kestramdi.ini"), 0);
  ASSERT_NE(AWriteLocalProfileSetting("DFUE", "JobIn", "alt", "kestramdi.ini"), 0);
  for (const Halt schritt : {Halt::Geschrieben, Halt::Synchronisiert, Halt::Eingesetzt}) {
    SCOPED_TRACE(static_cast<int>(schritt));
    std::string vorher;
    ASSERT_TRUE(Lies("DFUE", "JobIn", vorher));
    const std::string neu = vorher + "+";
    vakit::schreibtest::HalteAn(0, schritt);
    EXPECT_EQ(AWriteLocalProfileSetting("DFUE", "JobIn", PtString(neu), "kestramdi.ini"), 0);
    std::string jobIn, test;
    EXPECT_TRUE(Lies("DFUE", "JobIn", jobIn));
    EXPECT_EQ(jobIn, schritt == Halt::Eingesetzt ? neu : vorher);
    EXPECT_TRUE(Lies("DUEVO", "TestuebertragungEEL", test) && test == "1");
    EXPECT_EQ(Temporaere(m_dir.Path()).size(), schritt == Halt::Eingesetzt ? 0u : 1u);
    PtString gelesen;
    EXPECT_EQ(AGetLocalProfileSetting("DFUE", "JobIn", "", gelesen, "kestramdi.ini"), 1);
    EXPECT_EQ(gelesen.Utf8(), jobIn);

    vakit::schreibtest::NeuerLauf();
    InstKonfSetDataFolder(m_dir.Path().string());
    EXPECT_EQ(Temporaere(m_dir.Path()), std::vector<std::string>{});
  }
}

// A change keeps the profile's mode; one that waited in vain for another
// workstation's, or that finds a profile it cannot read, changes nothing
// and says why.
TEST_F(InstKonfProfil, AChangeKeepsTheModeAndOneThatCannotBeMadeSaysWhy) {
  ASSERT_NE(AWriteLocalProfileSetting("DFUE", "JobIn", "dfue", "kestramdi.ini"), 0);
  ASSERT_EQ(::chmod(m_profil.c_str(), 0640), 0);
  ASSERT_NE(AWriteLocalProfileSetting("DUEVO", "TestuebertragungEEL", "1", "kestramdi.ini"), 0);
  struct stat st {};
  ASSERT_EQ(::stat(m_profil.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  const std::string inhalt = testsupport::ReadFile(m_profil);

  PtString fehler;
  {
    vakit::OrdnerSperre andererPlatz;
    ASSERT_TRUE(andererPlatz.Halte(m_profil.parent_path().string()));
    InstKonfSetzeProfilWarten(std::chrono::milliseconds(0));
    EXPECT_FALSE(instkonf::SchreibeProfilwert("DFUE", "JobIn", "neu", "kestramdi.ini", fehler));
    EXPECT_EQ(fehler.Utf8(),
              "Das Profil ini/kestramdi.ini wird gerade an einem anderen Arbeitsplatz geändert; nach 0 Sekunden "
              "Warten aufgegeben.");
    EXPECT_EQ(AWriteLocalProfileSetting("DFUE", "JobIn", "neu", "kestramdi.ini"), 0);
  }
  EXPECT_EQ(testsupport::ReadFile(m_profil), inhalt);

  const fs::path app = m_profil.parent_path() / "app.ini";
  fs::create_directory(app);
  EXPECT_FALSE(instkonf::SchreibeProfilwert("Elster", "Absender", "x", "app.ini", fehler));
  EXPECT_EQ(fehler.Utf8(), "Das Profil ini/app.ini kann nicht gelesen werden und bleibt, wie es ist.");
  EXPECT_TRUE(fs::is_directory(app));
}

// Opening the data folder removes what writes killed at any step left in it
// and in each of its folders, the key file's making among them, and
// nothing else: a person's hidden files and other programs' copies there
// stay, however old.
TEST_F(InstKonfProfil, OpeningTheDataFolderRemovesOnlyWhatKilledWritesLeftInEachFolder) {
  using vakit::schreibtest::Halt;
  const std::vector<std::string> eigene = {".bashrc.backup", ".bericht.pdf.AbC123", ".notizen.txt.kopie1",
                                           ".liste.abcdef", ".setup.ini.Ab12Cd"};
  std::vector<std::string> bleiben;
  for (const char* ordner : {"", "estat", "elster", "kern", "ini", "listen", "dfue"}) {
    fs::create_directories(m_dir.Path() / ordner);
    for (const std::string& name : eigene) {
      testsupport::WriteFile(m_dir.Path() / ordner / name, "von Hand");
      bleiben.push_back((m_dir.Path() / ordner / name).string());
    }
    for (const Halt schritt : {Halt::Geschrieben, Halt::Synchronisiert, Halt::Eingesetzt})
      for (const vakit::Einsetzart einsetzen : {vakit::Einsetzart::Ersetzen, vakit::Einsetzart::WennFrei}) {
        vakit::schreibtest::HalteAn(0, schritt);
        vakit::Schreibart art;
        art.einsetzen = einsetzen;
        std::string fehler;
        const std::string name = "datei-" + std::to_string(static_cast<int>(schritt)) + "-" +
                                 std::to_string(static_cast<int>(einsetzen)) + ".xml";
        EXPECT_EQ(vakit::SchreibeDatei((m_dir.Path() / ordner / name).string(), "Daten", art, fehler),
                  vakit::kAngehalten);
      }
  }
  vakit::schreibtest::HalteAn(0, Halt::Synchronisiert);
  PtString wert, fehler;
  EXPECT_FALSE(instkonf::VerschluesseleGeheimwert("geheim", wert, fehler));
  vakit::schreibtest::KeineStoerung();
  const std::vector<std::string> vorher = Temporaere(m_dir.Path());
  EXPECT_EQ(vorher.size(), 7u * 5u + 1u);
  EXPECT_FALSE(fs::exists(instkonf::SchluesseldateiPfad()));

  vakit::schreibtest::NeuerLauf();
  InstKonfSetDataFolder(m_dir.Path().string());
  EXPECT_EQ(Temporaere(m_dir.Path()), std::vector<std::string>{});
  for (const std::string& pfad : bleiben) EXPECT_EQ(testsupport::ReadFile(pfad), "von Hand") << pfad;
  EXPECT_TRUE(instkonf::VerschluesseleGeheimwert("geheim", wert, fehler)) << fehler;
}

}  // namespace
// A path a line names: within the data folder relative to it, also when
// the folder is reached by a link; outside it whole.
TEST(InstKonf, APathInTheDataFolderIsNamedRelativeToIt) {
  testsupport::TempDir dir;
  const std::filesystem::path daten = dir.Path() / "daten";
  std::filesystem::create_directories(daten / "dfue");
  std::filesystem::create_directory_symlink(daten, dir.Path() / "verweis");
  InstKonfSetDataFolder((dir.Path() / "verweis").string());
  const struct {
    std::string pfad, gezeigt;
  } faelle[] = {
      {(daten / "dfue" / "EEEL0001").string(), "dfue/EEEL0001"},
      {(dir.Path() / "verweis" / "dfue" / "EEEL0002").string(), "dfue/EEEL0002"},
      {(daten / "noch" / "nicht" / "da.xml").string(), "noch/nicht/da.xml"},
      {daten.string(), "."},
      {(dir.Path() / "daneben" / "x.txt").string(), (dir.Path() / "daneben" / "x.txt").string()},
      {(daten / ".." / "daneben").string(), (daten / ".." / "daneben").string()},
      {"dfue/EEEL0003", "dfue/EEEL0003"},
      {"", ""},
  };
  for (const auto& f : faelle) EXPECT_EQ(instkonf::ImDatenordner(f.pfad), f.gezeigt) << f.pfad;
  EXPECT_EQ(instkonf::ImDatenordner(PtString((daten / "elster" / "a.xml").string())), "elster/a.xml");
  EXPECT_EQ(instkonf::PfadIn("", (daten / "dfue").string()), (daten / "dfue").string());
}

// A data folder given by a relative name ("--data build/data") names its
// files as one given whole does: "elster/…", "listen/…", whether the path
// was made from the relative name or is whole.
TEST(InstKonf, APathInADataFolderGivenRelativeIsNamedRelativeToIt) {
  namespace fs = std::filesystem;
  testsupport::TempDir dir;
  fs::create_directories(dir.Path() / "build" / "data" / "elster");
  struct Zurueck {
    fs::path ordner = fs::current_path();
    ~Zurueck() { fs::current_path(ordner); }
  } zurueck;
  fs::current_path(dir.Path());
  const fs::path ganz = dir.Path() / "build" / "data";
  for (const std::string& daten : {std::string("build/data"), std::string("./build/data/"), ganz.string()}) {
    SCOPED_TRACE(daten);
    InstKonfSetDataFolder(daten);
    const struct {
      std::string pfad, gezeigt;
    } faelle[] = {
        {"build/data/elster/EEL-1.xml", "elster/EEL-1.xml"},
        {"./build/data/listen/0010.txt", "listen/0010.txt"},
        {instkonf::JoinPath(daten, "listen/0010.pdf"), "listen/0010.pdf"},
        {(ganz / "dfue" / "EEEL0001").string(), "dfue/EEEL0001"},
        {"build/daneben.txt", "build/daneben.txt"},
        {"build/data/../daneben.txt", "build/data/../daneben.txt"},
    };
    for (const auto& f : faelle) EXPECT_EQ(instkonf::ImDatenordner(f.pfad), f.gezeigt) << f.pfad;
  }
  // The lines of a profile name it so too.
  InstKonfSetDataFolder("build/data");
  vakit::OrdnerSperre andererPlatz;
  fs::create_directories(ganz / "ini");
  ASSERT_TRUE(andererPlatz.Halte((ganz / "ini").string()));
  InstKonfSetzeProfilWarten(std::chrono::milliseconds(0));
  PtString fehler;
  EXPECT_FALSE(instkonf::SchreibeProfilwert("DFUE", "JobIn", "neu", "kestramdi.ini", fehler));
  InstKonfSetzeProfilWarten(std::chrono::seconds(10));
  EXPECT_EQ(fehler.Utf8(),
            "Das Profil ini/kestramdi.ini wird gerade an einem anderen Arbeitsplatz geändert; nach 0 Sekunden Warten "
            "aufgegeben.");
}
