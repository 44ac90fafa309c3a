#include "instkonf/instkonf.h"

#include <gtest/gtest.h>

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
}
