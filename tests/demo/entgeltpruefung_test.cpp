/*
 * Runs the host program once on a fresh data folder and searches its captured output for the
 * results of three checks: one that passes and two that each fail with a single error.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/testsupport.h"

namespace {

TEST(HostPruefung, ShowsTheChecksOfTheDemoCertificate) {
  testsupport::TempDir dir;
  std::string cmd = "KZMV_NOW=2021-04-20 " + std::string(KZMV_BINARY_DIR) + "/zmvhost --data " + dir.File("data") +
                    " --neu > " + dir.File("out.txt");
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::string out = testsupport::ReadFile(dir.File("out.txt"));
  EXPECT_NE(out.find("  Prüfung vollständig: Ergebnis 0, Status 7, 0 Fehler\n"), std::string::npos) << out;
  // One literal holds both failing checks, so they must appear back to back, each with just its
  // own error line. The rejected number 87654323 differs only in its last digit from 87654322,
  // which the filled certificate carries.
  EXPECT_NE(out.find("  Prüfung ohne Versionsnummer: Ergebnis -1, Status 1, 1 Fehler\n"
                     "    Versionsummer des Vorlaufsatzes: Pflichtfeld nicht gefüllt!\n"
                     "  Prüfung mit falscher Betriebsnummer: Ergebnis -1, Status 1, 1 Fehler\n"
                     "    Betriebsnr. des Erstellers der Datei: Betriebsnummer '87654323' ist ungültig!\n"),
            std::string::npos)
      << out;
}

}  // namespace
