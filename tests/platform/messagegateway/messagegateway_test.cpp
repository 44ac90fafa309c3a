// The message gateway stand-in: a posting lands whole in the outbox of its
// queue, a repeated message id replaces the earlier posting, and the failure
// kinds the tests ask for are thrown.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "instkonf/instkonf.h"
#include "messagegateway/messagegateway.h"
#include "support/testsupport.h"

namespace {

namespace fs = std::filesystem;
namespace gw = Korvane::Service::MessageGateway;

// Gives each test an empty data folder of its own and a reset gateway. Folder setting and gateway
// state are global, so the destructor puts both back for the tests that follow.
class GatewayTest : public ::testing::Test {
 protected:
  GatewayTest() {
    // Read before the next line replaces it; the destructor restores this value.
    m_vorher = InstKonfGetDataFolder();
    InstKonfSetDataFolder(m_dir.Path().string());
    messagegateway::Zuruecksetzen();
  }
  ~GatewayTest() override {
    messagegateway::Zuruecksetzen();
    InstKonfSetDataFolder(m_vorher);
  }
  // Sorted, because a directory iterator promises no order. With the error code, a folder that
  // does not exist gives an empty list instead of an exception.
  std::vector<std::string> Ausgang() {
    std::vector<std::string> namen;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(messagegateway::Ausgang("Korvane.Out"), ec))
      namen.push_back(e.path().filename().string());
    std::sort(namen.begin(), namen.end());
    return namen;
  }

  testsupport::TempDir m_dir;
  std::string m_vorher;
};

TEST_F(GatewayTest, APostingLandsWithItsDescriptionAndTheSameIdReplacesIt) {
  const std::string queue = Korvane::CLI::RQ::GetDefaultQueueName("Out");
  EXPECT_EQ(queue, "Korvane.Out");
  gw::KorvaneMessageDescription d;
  ASSERT_EQ(d.GetMessageId().size(), 36u);
  EXPECT_NE(gw::KorvaneMessageDescription().GetMessageId(), d.GetMessageId());
  d.m_sZielDienst = "morvik";
  d.m_sNachrichtenArt = "EEL";
  gw::LegacyClient::PostMessage(d, "<a>1</a>", queue);
  gw::LegacyClient::PostMessage(d, "<a>2</a>", queue);
  const std::string id = d.GetMessageId();
  // Two postings under one id leave one pair of files; ".beschreibung" sorts before ".xml".
  EXPECT_EQ(Ausgang(), (std::vector<std::string>{id + ".beschreibung", id + ".xml"}));
  EXPECT_EQ(testsupport::ReadFile(fs::path(messagegateway::Ausgang(queue)) / (id + ".xml")), "<a>2</a>");
  // Fields left unset keep their line with nothing after the equals sign.
  EXPECT_EQ(testsupport::ReadFile(fs::path(messagegateway::Ausgang(queue)) / (id + ".beschreibung")),
            "MessageId=" + id +
                "\nZieldienst=morvik\nKundennummer=\nAbsendername=\nAnwendung=\nAbsendernummer=\nBereich=\nDatum=\n"
                "Inhaltstyp=\nNachrichtenart=EEL\n");
  // The count is of postings, not of files: the replaced one counts too.
  EXPECT_EQ(messagegateway::AnzahlPostungen(), 2);
}

TEST_F(GatewayTest, FailuresAndIdsThatWouldLeaveTheOutbox) {
  gw::KorvaneMessageDescription d;
  messagegateway::SetzeFehler(messagegateway::Fehler::NichtErreichbar, "weg");
  // Caught by hand because the text is checked as well; ADD_FAILURE covers a call that does not
  // throw.
  try {
    gw::LegacyClient::PostMessage(d, "x", "Korvane.Out");
    ADD_FAILURE();
  } catch (const gw::MessageGatewayNotAccessibleException& e) {
    EXPECT_EQ(e.GetMessage(), "weg");
  }
  messagegateway::SetzeFehler(messagegateway::Fehler::Gateway, "kaputt");
  EXPECT_THROW(gw::LegacyClient::PostMessage(d, "x", "Korvane.Out"), gw::MessageGatewayException);
  messagegateway::SetzeFehler(messagegateway::Fehler::Andere, "anders");
  EXPECT_THROW(gw::LegacyClient::PostMessage(d, "x", "Korvane.Out"), std::runtime_error);
  // Without this the failure set last would still be thrown, and the checks below would prove
  // nothing about ids.
  messagegateway::SetzeFehler(messagegateway::Fehler::Keiner);
  // The id becomes a file name, so one with a separator or an empty one is refused.
  for (const char* id : {"../x", "a/b", ""}) {
    d.SetMessageId(id);
    EXPECT_THROW(gw::LegacyClient::PostMessage(d, "x", "Korvane.Out"), gw::MessageGatewayException) << id;
  }
  d.SetMessageId("gut");
  // The id is valid here, so the refusal comes from the queue name.
  EXPECT_THROW(gw::LegacyClient::PostMessage(d, "x", ".."), gw::MessageGatewayException);
  EXPECT_TRUE(Ausgang().empty());
  EXPECT_EQ(messagegateway::AnzahlPostungen(), 0);
}

}  // namespace
