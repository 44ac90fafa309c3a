/*
 * Runs the host program on a new data folder and compares the field catalogue it prints for three
 * form types with a fixed text.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/testsupport.h"

TEST(Host, ShowsTheEmploymentCertificateCatalogueOfEachFormType) {
  testsupport::TempDir dir;
  std::string cmd = "KZMV_NOW=2021-04-20 " + std::string(KZMV_BINARY_DIR) + "/zmvhost --neu --data " +
                    dir.File("data") + " > " + dir.File("out.txt");
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::string out = testsupport::ReadFile(dir.File("out.txt"));
  // Each total is the sum of the counts below it, for example 481 = 12 + 7 + 7 + 14 + 4 + 4 + 180
  // + 222 + 7 + 3 + 21. A changed count therefore changes two places here. The block is searched
  // as one string, so order and line breaks count too.
  const std::string erwartet =
      "== Arbeitsbescheinigungen: Feldkatalog je Formulartyp ==\n"
      "  Arbbesch (2121, Arbeitsbescheinigung|0): 937 Felder\n"
      "    HEAD 12, DBNA 7, DBAN 7, DBAG 14, DBAB 4, DBSE 50, DBSA 6, DBSB 182, DBAZ 170, DBEN 223, DBFZ 182, "
      "DBHA 2, DBKE 50, DSAB 25, DSNE 3\n"
      "  ArbbeschDSEU (2222, Arbeitsbescheinigung (DSEU)|0): 916 Felder\n"
      "    HEAD 12, DBNA 7, DBAN 7, DBAG 14, DBAB 4, DBSE 50, DBSA 4, DBSB 182, DBEZ 302, DBEE 98, DBFZ 182, "
      "DBKU 27, DSNE 3, DSEU 24\n"
      "  Nebeneinkbesch (2323, Bescheinigung über Nebeneinkommen|0): 481 Felder\n"
      "    HEAD 12, DBNA 7, DBAN 7, DBAG 14, DBAB 4, DBSA 4, DBSB 180, DBNE 222, DBNB 7, DBHN 3, DSNE 21\n";
  EXPECT_NE(out.find(erwartet), std::string::npos) << out;
}
