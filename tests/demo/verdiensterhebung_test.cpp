// The host program creates the demo survey order once, writes its DatML-RAW
// document into the data folder and checks it against the schema.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "objdb/ptbase.h"
#include "support/testsupport.h"

namespace {

std::string Lauf(const testsupport::TempDir& dir, const std::string& optionen = "", int rc = 0) {
  std::string cmd = "KZMV_NOW=2021-07-15T09:30:05 " + std::string(KZMV_BINARY_DIR) + "/zmvhost --data " +
                    dir.File("data") + optionen + " > " + dir.File("out.txt") + " 2> " + dir.File("err.txt");
  const int status = std::system(cmd.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == rc) << status;
  return testsupport::ReadFile(dir.File("out.txt"));
}

TEST(HostVerdiensterhebung, TheDemoSurveyOrderAndItsValidDocument) {
  testsupport::TempDir dir;
  const std::string datei = dir.File("data") + "/estat/DatML-RAW-1001-2021-2.xml";
  std::string out = Lauf(dir);
  EXPECT_NE(out.find("    Auftrag erfolgreich erstellt!\n"), std::string::npos) << out;
  EXPECT_NE(out.find(": estat/DatML-RAW-1001-2021-2.xml (2959 Bytes)\n  Schemaprüfung "
                     "(COREconn/schemata/datml-raw-de-2_0.xsd): gültig\n"),
            std::string::npos)
      << out;
  EXPECT_EQ(testsupport::ReadFile(datei),
            testsupport::ReadFile(std::string(KZMV_FIXTURES_DIR) + "/zmvestat/demo_2021_2.xml"));

  out = Lauf(dir);
  EXPECT_NE(out.find("    Für das Formular wurde bereits ein Auftrag erstellt.\n"), std::string::npos) << out;
  EXPECT_NE(out.find("gültig\n"), std::string::npos) << out;
}

// A second run while another workstation holds the survey form open (its
// order not made yet): the run waits --warten and then names that, not the
// document.
TEST(HostVerdiensterhebung, ASurveyFormHeldElsewhereIsNamedAsSuch) {
  testsupport::TempDir dir;
  Lauf(dir);
  auto base = PtBase::Open(dir.File("data") + "/m1001.db");
  ASSERT_TRUE(base);
  // As if the order had not been made: a run started beside the one that
  // holds the form.
  for (const char* sql : {"DELETE FROM verarb_auftrag_attr WHERE auftrag IN (SELECT oid FROM verarb_auftrag WHERE "
                          "formular = 2030)",
                          "DELETE FROM verarb_auftrag_dat WHERE auftrag IN (SELECT oid FROM verarb_auftrag WHERE "
                          "formular = 2030)",
                          "DELETE FROM verarb_auftrag WHERE formular = 2030"})
    ASSERT_EQ(PtStatement(*base, sql).Run(), 0) << sql;
  PtStatement form(*base, "SELECT oid, id FROM zmv_formular WHERE arbeitnehmer_id = 4621");
  ASSERT_TRUE(form.Step());
  ASSERT_EQ(base->LockRecord(form.Int(0)), 0);
  const std::string nummer = std::to_string(form.Int(1));
  const std::string out = Lauf(dir, " --warten 1", 1);
  const std::string fehler = testsupport::ReadFile(dir.File("err.txt"));
  EXPECT_NE(fehler.find("Mandant 1001: das Erhebungsformular " + nummer +
                        " ist an einem anderen Arbeitsplatz geöffnet; nach 1 Sekunde Warten aufgegeben"),
            std::string::npos)
      << fehler;
  EXPECT_EQ(fehler.find("ist nicht gültig"), std::string::npos) << fehler;
}

}  // namespace
