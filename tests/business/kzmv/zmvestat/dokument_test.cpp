// The DatML-RAW document of a survey order, its schema check and the
// offices' check protocol.
#include <fstream>
#include <sstream>

#include "estatfixture.h"

namespace estattest {
namespace {

std::string LeseDatei(const std::string& pfad) {
  std::ifstream in(pfad, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class DokumentTest : public EStatTest {};

TEST_F(DokumentTest, GoldenDocumentOfTheDemoSurvey) {
  PtBlob blob = DemoDokument();
  std::ofstream("/tmp/estat_demo.xml", std::ios::binary) << Text(blob);
  EXPECT_EQ(blob.Data(), LeseDatei(KZMV_FIXTURES_DIR "/zmvestat/demo_2021_2.xml") + std::string(1, '\0'));
  EStatXML_4607 dok(nullptr, nullptr, nullptr);
  PtStringCSet meldungen;
  EXPECT_EQ(dok.CheckXML(blob, "2", "0", meldungen), 0) << ::testing::PrintToString(std::vector<PtString>(meldungen.begin(), meldungen.end()));
}

}  // namespace
}  // namespace estattest
