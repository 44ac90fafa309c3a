// The host program's switch "--datenservice": the run's demo message is
// posted to the data service; the posting appears in the gateway's outbox
// and no transmission file is written.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/testsupport.h"

namespace {

TEST(HostDatenservice, TheDemoMessageIsPostedIntoTheOutbox) {
  testsupport::TempDir dir;
  std::string cmd = "KZMV_NOW=2021-04-20 " + std::string(KZMV_BINARY_DIR) + "/zmvhost --neu --datenservice --data " +
                    dir.File("data") + " > " + dir.File("out.txt");
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const std::string out = testsupport::ReadFile(dir.File("out.txt"));
  const std::string ausgang = dir.File("data") + "/postausgang/Korvane.Out/";
  const std::string zeile = "  An den Datenservice übermittelt: " + ausgang;
  // The name of the posted file is known only from the output, so the test must find this line
  // before it can open the file.
  const size_t pos = out.find(zeile);
  ASSERT_NE(pos, std::string::npos) << out;
  // The name runs from the end of the searched text to the next line break, so both the start
  // position and the text's length are subtracted.
  const std::string datei = out.substr(pos + zeile.size(), out.find('\n', pos) - pos - zeile.size());
  // 40 characters are the 36 of the id plus the 4 of ".xml"; the description file below reuses
  // those 36 with its own ending.
  ASSERT_EQ(datei.size(), 40u) << datei;  // "<message id>.xml"
  const std::string dokument = testsupport::ReadFile(ausgang + datei);
  EXPECT_NE(dokument.find("<Kundennummer>4711001</Kundennummer>"), std::string::npos) << dokument;
  EXPECT_NE(dokument.find("<ID>P-1001-MUSTER</ID>"), std::string::npos);
  EXPECT_NE(dokument.find("<Datensatz>DSLWLEIST87654322"), std::string::npos);
  EXPECT_NE(testsupport::ReadFile(ausgang + datei.substr(0, 36) + ".beschreibung").find("Nachrichtenart=EEL\n"),
            std::string::npos);
  std::error_code ec;
  // If the folder does not exist, is_empty returns false and sets ec, so a missing folder passes
  // as well as an empty one.
  EXPECT_TRUE(std::filesystem::is_empty(dir.File("data") + "/dfue", ec) || ec);
  EXPECT_NE(out.find("Ergebnis: Meldungen an den Datenservice übermittelt (Postausgang " + dir.File("data") +
                     "/postausgang/Korvane.Out)."),
            std::string::npos)
      << out;
}

}  // namespace
