// The child-care sick-pay and maternity-pay certificates of the demo client
// as a run of the host program makes, refreshes and draws them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <utility>

#include "support/htmlkontrast.h"
#include "support/testsupport.h"

namespace {

class Kinderpflege : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_dir = new testsupport::TempDir;
    const std::string cmd = "KZMV_NOW=2021-04-20 " + std::string(KZMV_BINARY_DIR) + "/zmvhost --neu --data " +
                            s_dir->File("data") + " > " + s_dir->File("out.txt");
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    s_out = testsupport::ReadFile(s_dir->File("out.txt"));
  }
  static void TearDownTestSuite() {
    delete s_dir;
    s_dir = nullptr;
  }
  static std::string Seite(const char* name) {
    return testsupport::ReadFile(testsupport::Formularseite(s_dir->Path() / "data" / "html", name));
  }
  // The item's text on the page, with the classes of its item.
  static std::string Feld(const std::string& seite, int id, std::string* klasse = nullptr) {
    std::smatch m;
    const std::regex r("id=\"i" + std::to_string(id) + "\" class=\"([^\"]*)\"[^>]*>([^<]*)</div>");
    if (!std::regex_search(seite, m, r)) return "(fehlt)";
    if (klasse) *klasse = m[1];
    return m[2];
  }

  static testsupport::TempDir* s_dir;
  static std::string s_out;
};

testsupport::TempDir* Kinderpflege::s_dir = nullptr;
std::string Kinderpflege::s_out;

TEST_F(Kinderpflege, ChildCareCertificateShowsTheReleaseTheChildAndTheLostPay) {
  EXPECT_NE(s_out.find("  Formular 120221 für Schmidt, Anna angelegt\n"), std::string::npos) << s_out;
  const std::string seite = Seite("EEL120221_1.html");
  for (const auto& [id, wert] :
       {std::pair{1384, "18.01.2021"}, std::pair{1385, "20.01.2021"}, std::pair{1403, "10,00"},
        std::pair{1950, "Schmidt"}, std::pair{1951, "Mia"}, std::pair{1952, "03.09.2016"},
        std::pair{4016, "464,29"}, std::pair{4017, "306,92"}, std::pair{1419, "4455667"}})
    EXPECT_EQ(Feld(seite, id), wert) << id;
  // Not excluded, limited to ten days.
  EXPECT_EQ(Feld(seite, 1515).rfind("&#9745;", 0), 0u) << seite;
  EXPECT_EQ(Feld(seite, 1514).rfind("&#9744;", 0), 0u) << seite;
  EXPECT_EQ(Feld(Seite("EEL120221_4.html"), 8010), "Frau");
}

TEST_F(Kinderpflege, MaternityCertificateShowsTheThreeMonthsBeforeTheProtectionPeriod) {
  const std::string seite = Seite("EEL130321_1.html");
  // The start from the creation dialog's data, the months back from it with
  // their nets (March without its one-off payment, with the taxes and
  // contributions on it), the weekly hours and the insurer.
  for (const auto& [id, wert] :
       {std::pair{1179, "06.04.2021"}, std::pair{1214, "06.03.2021"}, std::pair{1219, "2050,45"},
        std::pair{1220, "06.02.2021"}, std::pair{1225, "1948,62"}, std::pair{1226, "06.01.2021"},
        std::pair{1231, "1948,62"}, std::pair{1291, "BARMER"}, std::pair{1294, "Wuppertal"},
        std::pair{1704, "42938966"}})
    EXPECT_EQ(Feld(seite, id), wert) << id;
  // Her employment goes on: the pay block of page 2 is locked.
  const std::string seite2 = Seite("EEL130321_2.html");
  for (int id : {1331, 1349, 1351, 1352, 1365, 10335}) {
    std::string klasse;
    (void)Feld(seite2, id, &klasse);
    EXPECT_NE(klasse.find("aus"), std::string::npos) << id << ": " << klasse;
  }
  // The printed form computes the same months.
  const std::string vordruck = Seite("ZMV1303_1.html");
  for (const auto& [id, wert] : {std::pair{1214, "06.03.2021"}, std::pair{1219, "2050,45"},
                                 std::pair{1226, "06.01.2021"}, std::pair{1231, "1948,62"}})
    EXPECT_EQ(Feld(vordruck, id), wert) << id;
}

}  // namespace
