// The host program creates the demo survey order once, writes its DatML-RAW
// document into the data folder and checks it against the schema.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/testsupport.h"

namespace {

std::string Lauf(const testsupport::TempDir& dir) {
  std::string cmd = "KZMV_NOW=2021-07-15T09:30:05 " + std::string(KZMV_BINARY_DIR) + "/zmvhost --data " +
                    dir.File("data") + " > " + dir.File("out.txt");
  EXPECT_EQ(std::system(cmd.c_str()), 0);
  return testsupport::ReadFile(dir.File("out.txt"));
}

TEST(HostVerdiensterhebung, TheDemoSurveyOrderAndItsValidDocument) {
  testsupport::TempDir dir;
  const std::string datei = dir.File("data") + "/estat/DatML-RAW-1001-2021-2.xml";
  std::string out = Lauf(dir);
  EXPECT_NE(out.find("    Auftrag erfolgreich erstellt!\n"), std::string::npos) << out;
  EXPECT_NE(
      out.find(": " + datei + " (2959 Bytes)\n  Schemaprüfung (COREconn/schemata/datml-raw-de-2_0.xsd): gültig\n"),
      std::string::npos)
      << out;
  EXPECT_EQ(testsupport::ReadFile(datei),
            testsupport::ReadFile(std::string(KZMV_FIXTURES_DIR) + "/zmvestat/demo_2021_2.xml"));

  out = Lauf(dir);
  EXPECT_NE(out.find("    Für das Formular wurde bereits ein Auftrag erstellt.\n"), std::string::npos) << out;
  EXPECT_NE(out.find("gültig\n"), std::string::npos) << out;
}

}  // namespace
