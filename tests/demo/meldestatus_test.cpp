// The host program shows the message status of its demo form and cancels
// the message it has just sent; the next run writes the cancellation
// message into the next transmission file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/testsupport.h"

namespace {

std::string LaufMeldestatus(const testsupport::TempDir& dir, const std::string& flags) {
  std::string cmd = "KZMV_NOW=2021-04-20T08:15:30 " + std::string(KZMV_BINARY_DIR) + "/zmvhost " + flags +
                    " --data " + dir.File("data") + " > " + dir.File("out.txt");
  EXPECT_EQ(std::system(cmd.c_str()), 0);
  return testsupport::ReadFile(dir.File("out.txt"));
}

// The cancellation flag of each message record of a transmission file.
std::string StornoKennzeichen(const std::string& datei) {
  std::string kennzeichen;
  for (size_t p = datei.find("\r\nDSLW"); p != std::string::npos; p = datei.find("\r\nDSLW", p + 1))
    kennzeichen += datei.substr(p + 2 + 200, 1);
  return kennzeichen;
}

TEST(HostMeldestatus, ShowsTheStatusAndCancelsTheSentMessage) {
  testsupport::TempDir dir;
  std::string out = LaufMeldestatus(dir, "--neu");
  EXPECT_NE(out.find("  Meldestatus Formular 1 (110121): 2 Meldung bereitgestellt am 20.04.2021 um 08.15.30 Uhr\n"),
            std::string::npos)
      << out;
  const std::string kStornierung =
      "  Stornierung der Meldung \"Entgeltbescheinigung KV bei Krankengeld (Formular 5)\": 3 Meldung gesendet am 20.04.2021 um "
      "08.15.30 Uhr\n  Meldecenter \"Datenausgabe - Bescheinigungen\": Meldedatei 1, Meldung in Zeile ";
  // Cancelled through the message centre, which then shows it provided.
  const std::string kDanach = " bereitgestellt: 4 Meldung - Storno - bereitgestellt am 20.04.2021 um 08.15.30 Uhr\n";
  size_t p = out.find(kStornierung);
  ASSERT_NE(p, std::string::npos) << out;
  EXPECT_NE(out.find(kDanach, p), std::string::npos) << out;
  const std::string ziel = dir.File("data") + "/dfue/";
  EXPECT_EQ(StornoKennzeichen(testsupport::ReadFile(ziel + "EEEL0001")).find('J'), std::string::npos);

  // The next run writes its new message and the cancellation of the first
  // into the next file, then cancels its own.
  out = LaufMeldestatus(dir, "");
  EXPECT_NE(out.find("  Meldedatei geschrieben: dfue/EEEL0002\n"), std::string::npos) << out;
  EXPECT_EQ(StornoKennzeichen(testsupport::ReadFile(ziel + "EEEL0002")), "JN");
  // It cancels the message it provided itself (whose stored-form number
  // follows every form made before, the survey form too).
  const std::string kNeu = "  Datenübermittlung: neue Meldung \"";
  size_t neu = out.find(kNeu);
  ASSERT_NE(neu, std::string::npos) << out;
  const std::string name = out.substr(neu + kNeu.size(), out.find('"', neu + kNeu.size()) - neu - kNeu.size());
  EXPECT_NE(name, "Entgeltbescheinigung KV bei Krankengeld (Formular 5)");
  EXPECT_NE(out.find("  Stornierung der Meldung \"" + name + "\": 3 Meldung gesendet"), std::string::npos) << out;
}

}  // namespace
