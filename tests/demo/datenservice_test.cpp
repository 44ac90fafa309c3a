// The host program's switch "--datenservice": the run's demo messages are
// posted to the data service; the postings appear in the gateway's outbox
// and no transmission file is written.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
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
  // The income certificate's file order and the demo employment
  // certificates' file order are posted, each as a document of its kind.
  const std::string zeile = "  An den Datenservice übermittelt: postausgang/Korvane.Out/";
  std::map<std::string, std::string> dokumente;  // kind of message -> document
  for (size_t pos = out.find(zeile); pos != std::string::npos; pos = out.find(zeile, pos + 1)) {
    const std::string datei = out.substr(pos + zeile.size(), out.find('\n', pos) - pos - zeile.size());
    ASSERT_EQ(datei.size(), 40u) << datei;  // "<message id>.xml"
    const std::string beschreibung = testsupport::ReadFile(ausgang + datei.substr(0, 36) + ".beschreibung");
    const std::string art = beschreibung.substr(beschreibung.find("Nachrichtenart=") + 15, 3);
    dokumente[art] = testsupport::ReadFile(ausgang + datei);
  }
  ASSERT_EQ(dokumente.size(), 2u) << out;
  const std::string& dokument = dokumente["EEL"];
  EXPECT_NE(dokument.find("<Kundennummer>4711001</Kundennummer>"), std::string::npos) << dokument;
  EXPECT_NE(dokument.find("<ID>P-1001-MUSTER</ID>"), std::string::npos);
  EXPECT_NE(dokument.find("<Datensatz>DSLWLEIST87654322"), std::string::npos);
  for (const char* satz : {"<Datensatz>DSAB03ALG  87654322", "<Datensatz>DSEU03ALG  87654322",
                           "<Datensatz>DSNE03ALG  87654322"})
    EXPECT_NE(dokumente["BEA"].find(satz), std::string::npos) << satz;
  std::error_code ec;
  EXPECT_TRUE(std::filesystem::is_empty(dir.File("data") + "/dfue", ec) || ec);
  EXPECT_NE(out.find("Ergebnis: Meldungen an den Datenservice übermittelt (Postausgang postausgang/Korvane.Out);"),
            std::string::npos)
      << out;
}

}  // namespace
