/*
 * Delivers messages by writing two files into a queue's outbox folder: first the description, then
 * the payload. PostMessage checks a preset failure, the data folder and the names before it
 * touches the disk, and counts a posting only after both files are in place. Refusals and failed
 * writes leave it as exceptions. The preset failure, the count and the hook live in one
 * process-wide state under a mutex, which the functions of the namespace messagegateway set and
 * read.
 */
#include "messagegateway/messagegateway.h"

#include <filesystem>
#include <mutex>
#include <stdexcept>

#include "instkonf/instkonf.h"
#include "vakit/dateischreiber.h"
#include "windows/guid.h"

namespace fs = std::filesystem;

namespace {

struct Zustand {
  std::mutex mutex;
  messagegateway::Fehler fehler = messagegateway::Fehler::Keiner;
  std::string text;
  int postungen = 0;
  std::function<void()> nachPostung;
};

Zustand& GetZustand() {
  static Zustand z;
  return z;
}

// Answers an empty text when the GUID cannot be made or converted. The constructor does not report
// this; PostMessage refuses the empty id later.
std::string NeueId() {
  GUID guid;
  std::string text;
  if (CoCreateGuid(&guid) != 0 || UuidToStringA(&guid, text) != 0) return std::string();
  return text;
}

// Writes a file whole under a temporary name and renames it, folder synced,
// so the name shows either nothing, the earlier file or the whole new one.
void SchreibeSicher(const fs::path& ziel, const std::string& daten) {
  // Only the owner may read and write the file.
  vakit::Schreibart art;
  art.modus = 0600;
  std::string grund;
  if (vakit::SchreibeDatei(ziel.string(), daten, art, grund) != vakit::kGeschrieben)
    throw Korvane::Service::MessageGateway::MessageGatewayException("Kann nicht schreiben \"" + ziel.string() +
                                                                    "\": " + grund);
}

std::string Beschreibung(const Korvane::Service::MessageGateway::KorvaneMessageDescription& d) {
  std::string s;
  auto zeile = [&s](const char* name, const std::string& wert) { s += std::string(name) + "=" + wert + "\n"; };
  zeile("MessageId", d.GetMessageId());
  zeile("Zieldienst", d.m_sZielDienst);
  zeile("Kundennummer", d.m_sKundennummer);
  zeile("Absendername", d.m_sAbsenderName);
  zeile("Anwendung", d.m_sAnwendung);
  zeile("Absendernummer", d.m_sAbsenderNummer);
  zeile("Bereich", d.m_sBereich);
  zeile("Datum", d.m_sDatum);
  zeile("Inhaltstyp", d.m_sInhaltsTyp);
  zeile("Nachrichtenart", d.m_sNachrichtenArt);
  return s;
}

}  // namespace

namespace Korvane::CLI::RQ {
std::string GetDefaultQueueName(const std::string& name) { return "Korvane." + name; }
}  // namespace Korvane::CLI::RQ

namespace Korvane::Service::MessageGateway {

KorvaneMessageDescription::KorvaneMessageDescription() : m_sMessageId(NeueId()) {}

void LegacyClient::PostMessage(KorvaneMessageDescription description, const std::string& payload,
                               const std::string& queue) {
  Zustand& z = GetZustand();
  {
    // The lock ends with this block, also when a case throws, so the slow file work below runs
    // without it.
    std::lock_guard<std::mutex> lock(z.mutex);
    switch (z.fehler) {
      case messagegateway::Fehler::NichtErreichbar: throw MessageGatewayNotAccessibleException(z.text);
      case messagegateway::Fehler::Gateway: throw MessageGatewayException(z.text);
      case messagegateway::Fehler::Andere: throw std::runtime_error(z.text);
      case messagegateway::Fehler::Keiner: break;
    }
  }
  // With an empty data folder Ausgang would give the relative path "postausgang/<queue>", and the
  // files would land in the working folder.
  if (InstKonfGetDataFolder().empty())
    throw MessageGatewayNotAccessibleException("Der Nachrichtendienst hat keinen Datenordner.");
  // A message id names the files: nothing of another name may be touched.
  const std::string& id = description.GetMessageId();
  // The id may hold no dot, so the suffix appended below is the only one in the file name. A queue
  // may hold dots, as "Korvane.Out" from GetDefaultQueueName does.
  if (id.empty() || id.find_first_of("/\\.") != std::string::npos || queue.empty() ||
      queue.find_first_of("/\\") != std::string::npos || queue == "..")
    throw MessageGatewayException("Ungültige Nachrichtenkennung oder Warteschlange.");
  const fs::path ordner = messagegateway::Ausgang(queue);
  std::error_code ec;
  // The error code is not looked at: the check of the folder below decides, and it also passes
  // when the folder was there before.
  fs::create_directories(ordner, ec);
  if (!fs::is_directory(ordner, ec))
    throw MessageGatewayNotAccessibleException("Der Postausgang \"" + ordner.string() + "\" fehlt.");
  // The description first: a payload is never visible without it.
  SchreibeSicher(ordner / (id + ".beschreibung"), Beschreibung(description));
  SchreibeSicher(ordner / (id + ".xml"), payload);
  std::function<void()> nachPostung;
  {
    // The hook is copied under the lock but runs after it is released. A hook that calls
    // AnzahlPostungen or SetzeNachPostung takes the same mutex and would otherwise block itself.
    std::lock_guard<std::mutex> lock(z.mutex);
    ++z.postungen;
    nachPostung = z.nachPostung;
  }
  // What the hook throws reaches the caller of PostMessage, although the files are written and the
  // posting is counted.
  if (nachPostung) nachPostung();
}

}  // namespace Korvane::Service::MessageGateway

namespace messagegateway {

// Only forms the path; PostMessage checks the queue name and creates the folder.
std::string Ausgang(const std::string& queue) {
  return (fs::path(InstKonfGetDataFolder()) / "postausgang" / queue).string();
}

// The failure holds for each following posting until Keiner is set or Zuruecksetzen runs.
void SetzeFehler(Fehler fehler, std::string text) {
  Zustand& z = GetZustand();
  std::lock_guard<std::mutex> lock(z.mutex);
  z.fehler = fehler;
  z.text = std::move(text);
}

void SetzeNachPostung(std::function<void()> aktion) {
  Zustand& z = GetZustand();
  std::lock_guard<std::mutex> lock(z.mutex);
  z.nachPostung = std::move(aktion);
}

void Zuruecksetzen() {
  Zustand& z = GetZustand();
  std::lock_guard<std::mutex> lock(z.mutex);
  z.nachPostung = nullptr;
  z.fehler = Fehler::Keiner;
  z.text.clear();
  z.postungen = 0;
}

int AnzahlPostungen() {
  Zustand& z = GetZustand();
  std::lock_guard<std::mutex> lock(z.mutex);
  return z.postungen;
}

}  // namespace messagegateway
