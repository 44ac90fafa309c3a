/*
 * Runs the host program on a fresh data folder and expects the form list and the absence status as
 * one unbroken text in its output.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/testsupport.h"

TEST(Host, ShowsTheStoredFormListAndTheStatusOfTheSickLeave) {
  testsupport::TempDir dir;
  std::string cmd = "KZMV_NOW=2021-04-20 " + std::string(KZMV_BINARY_DIR) + "/zmvhost --neu --data " +
                    dir.File("data") + " > " + dir.File("out.txt");
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::string out = testsupport::ReadFile(dir.File("out.txt"));
  // The creation date 20.04.2021 is the day given in KZMV_NOW, so the two must be changed
  // together. A second form, or any line between the two sections, would make the search fail.
  const std::string erwartet =
      "  Formularliste (17 Felder): 1 Formular(e)\n"
      "    Nr 1: 110121 \"Entgeltbescheinigung KV bei Krankengeld\", AN 1 Schmidt, Anna, erstellt 20.04.2021, "
      "gesendet -\n"
      "  Fehlzeiten AN 1 für Formular 1101: 1\n"
      "    Schmidt, Anna: Grund 31, 01.03.2021 bis 14.04.2021, letzter Arbeitstag 26.02.2021: Bescheinigung "
      "Erstellt\n";
  EXPECT_NE(out.find(erwartet), std::string::npos) << out;
}
