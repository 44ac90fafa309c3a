#include "instkonf/instkonf.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "support/testsupport.h"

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

// A path a line names: within the data folder relative to it, also when
// the folder is reached by a link; outside it, and a relative one, whole.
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
