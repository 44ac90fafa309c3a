// The host program fills the demo sick-pay certificate and shows the blocks
// of its message.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/testsupport.h"

namespace {

TEST(HostEntgeltfuellung, ShowsTheFilledDemoCertificateBlockByBlock) {
  testsupport::TempDir dir;
  // KZMV_NOW stands before the program's name, so the shell sets it for this one command and the
  // test's own environment stays as it was.
  std::string cmd = "KZMV_NOW=2021-04-20 " + std::string(KZMV_BINARY_DIR) + "/zmvhost --neu --data " +
                    dir.File("data") + " > " + dir.File("out.txt");
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::string out = testsupport::ReadFile(dir.File("out.txt"));
  size_t nAb = out.find("  Gefüllte Entgeltbescheinigung");
  // This has to stop the test: with npos the substr below would throw std::out_of_range.
  ASSERT_NE(nAb, std::string::npos) << out;
  // Output ahead of the heading is dropped, so a block name printed there can neither satisfy the
  // searches below nor break the checks for absent blocks. Everything after the heading is still
  // searched, to the end of the output.
  out = out.substr(nAb);
  // Each piece is searched from the start of the cut text, so the order of the pieces is not
  // checked. Within a piece the lines must follow one another exactly: 1900, 1910 and 1920
  // directly under DBNA, while other lines may stand between 1010 and 1150.
  for (const char* sTeil : {
           "  Gefüllte Entgeltbescheinigung \"Entgeltbescheinigung KV bei Krankengeld|1\": Status 7, 0 Fehler\n"
           "    1001 Muster Metallbau GmbH | 1 Muster Metallbau GmbH | Betriebsnummer 87654322\n"
           "    Personal: 1 Schmidt, Anna | Vers. Nr.: 12150385S010 | Zeitraum :01.03.2021 31.03.2021 | "
           "Entgeltbescheinigung KV bei Krankengeld\n"
           "    HEAD\n"
           "      1000 FORMKEY = \"Entgeltbescheinigung KV bei Krankengeld|1\"\n"
           "      1010 MANDANT = \"1001\"\n",
           "      1150 KKNR = \"101\"\n",
           "    DBNA\n"
           "      1900 KE = \"DBNA\"\n"
           "      1910 FMNA = \"Schmidt\"\n"
           "      1920 VONA = \"Anna\"\n",
           "      2280 1 = \"325000\"\n",
           "    DSLW\n"
           "      1500 KENNUNG = \"DSLW\"\n"
           "      1510 VERFAHREN = \"LEIST\"\n"
           "      1520 ABSENDER = \"87654322\"\n"
           "      1530 EMPFAENGER = \"29345672\"\n"
           "      1540 NR = \"09\"\n",
       })
    EXPECT_NE(out.find(sTeil), std::string::npos) << sTeil << "\n" << out;
  // Blocks the message does not announce are not shown.
  for (const char* sBlock : {"    DBZA\n", "    DBAW\n", "    DBTK\n"})
    EXPECT_EQ(out.find(sBlock), std::string::npos) << sBlock;
}

}  // namespace
