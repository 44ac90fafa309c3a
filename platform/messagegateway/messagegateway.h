#pragma once
// The message gateway client of the platform and the queue names of the
// business-object bridge, as far as the module posts messages to the data
// service.
//
// A posting is delivered into the outbox of its queue in the data folder
// (InstKonfGetDataFolder): "<data>/postausgang/<queue>/" gets the message
// description as "<message id>.beschreibung" (one "member=value" line per
// member, UTF-8) and then the payload as "<message id>.xml". Each file is
// written completely under a temporary name and renamed, so a posting is
// visible only once whole; a posting again under the same message id
// replaces the earlier one instead of adding a second.
#include <functional>
#include <string>
#include <utility>

namespace Korvane::CLI::RQ {
// The queue of a kind of traffic ("Out": the outgoing queue).
std::string GetDefaultQueueName(const std::string& name);
}  // namespace Korvane::CLI::RQ

namespace Korvane::Service::MessageGateway {

// What travels with a message: who sends what to which service. Texts are
// UTF-8.
class KorvaneMessageDescription {
 public:
  // A description with a new message id (a GUID text).
  KorvaneMessageDescription();
  KorvaneMessageDescription(const KorvaneMessageDescription&) = default;
  KorvaneMessageDescription& operator=(const KorvaneMessageDescription&) = default;

  const std::string& GetMessageId() const { return m_sMessageId; }
  // A message posted again keeps the id of its first posting.
  void SetMessageId(const std::string& id) { m_sMessageId = id; }

  std::string m_sZielDienst;       // target service
  std::string m_sKundennummer;     // customer number of the installation
  std::string m_sAbsenderName;     // sender name
  std::string m_sAnwendung;        // application
  std::string m_sAbsenderNummer;   // sender number
  std::string m_sBereich;          // area
  std::string m_sDatum;            // date "JJJJMMTT"
  std::string m_sInhaltsTyp;       // content type
  std::string m_sNachrichtenArt;   // message kind

 private:
  std::string m_sMessageId;
};

// The gateway refused or failed a posting.
class MessageGatewayException {
 public:
  explicit MessageGatewayException(std::string text) : m_sText(std::move(text)) {}
  virtual ~MessageGatewayException() = default;
  const std::string& GetMessage() const { return m_sText; }

 private:
  std::string m_sText;
};

// The gateway cannot be reached at all.
class MessageGatewayNotAccessibleException : public MessageGatewayException {
 public:
  using MessageGatewayException::MessageGatewayException;
};

namespace LegacyClient {
// Posts the payload with its description to the queue; returns when the
// gateway accepted it, throws otherwise.
void PostMessage(KorvaneMessageDescription description, const std::string& payload, const std::string& queue);
}  // namespace LegacyClient

}  // namespace Korvane::Service::MessageGateway

namespace messagegateway {
// The outbox folder of a queue in the current data folder.
std::string Ausgang(const std::string& queue);

// Test hooks: the next postings fail in the given way until reset.
enum class Fehler { Keiner, NichtErreichbar, Gateway, Andere };
void SetzeFehler(Fehler fehler, std::string text = std::string());
// Runs after each accepted posting, before PostMessage returns (a test
// breaks what follows the posting); null removes it.
void SetzeNachPostung(std::function<void()> aktion);
// Back to delivering without hook; forgets the count.
void Zuruecksetzen();
// The postings the gateway accepted since the last reset.
int AnzahlPostungen();
}  // namespace messagegateway
