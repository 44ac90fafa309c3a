#include "messagegateway/messagegateway.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <stdexcept>

#include "instkonf/instkonf.h"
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

std::string NeueId() {
  GUID guid;
  std::string text;
  if (CoCreateGuid(&guid) != 0 || UuidToStringA(&guid, text) != 0) return std::string();
  return text;
}

std::string Systemfehler(const std::string& was, const fs::path& pfad) {
  return was + " \"" + pfad.string() + "\": " + std::strerror(errno);
}

bool SchreibeAlles(int fd, const std::string& daten) {
  size_t geschrieben = 0;
  while (geschrieben < daten.size()) {
    ssize_t n = ::write(fd, daten.data() + geschrieben, daten.size() - geschrieben);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    geschrieben += static_cast<size_t>(n);
  }
  return true;
}

// Writes a file completely under a temporary name, then renames it, so the
// name shows either nothing, the earlier file or the whole new one.
void SchreibeSicher(const fs::path& ziel, const std::string& daten) {
  fs::path temp = ziel;
  temp += ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) throw Korvane::Service::MessageGateway::MessageGatewayException(Systemfehler("Kann nicht anlegen", temp));
  bool ok = SchreibeAlles(fd, daten) && ::fsync(fd) == 0;
  std::string fehler = ok ? std::string() : Systemfehler("Kann nicht schreiben", temp);
  if (::close(fd) != 0 && ok) {
    ok = false;
    fehler = Systemfehler("Kann nicht schließen", temp);
  }
  if (ok && std::rename(temp.c_str(), ziel.c_str()) != 0) {
    ok = false;
    fehler = Systemfehler("Kann nicht umbenennen", temp);
  }
  if (!ok) {
    std::error_code ec;
    fs::remove(temp, ec);
    throw Korvane::Service::MessageGateway::MessageGatewayException(fehler);
  }
}

void SynchronisiereOrdner(const fs::path& ordner) {
  int fd = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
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
    std::lock_guard<std::mutex> lock(z.mutex);
    switch (z.fehler) {
      case messagegateway::Fehler::NichtErreichbar: throw MessageGatewayNotAccessibleException(z.text);
      case messagegateway::Fehler::Gateway: throw MessageGatewayException(z.text);
      case messagegateway::Fehler::Andere: throw std::runtime_error(z.text);
      case messagegateway::Fehler::Keiner: break;
    }
  }
  if (InstKonfGetDataFolder().empty())
    throw MessageGatewayNotAccessibleException("Der Nachrichtendienst hat keinen Datenordner.");
  // A message id names the files: nothing of another name may be touched.
  const std::string& id = description.GetMessageId();
  if (id.empty() || id.find_first_of("/\\.") != std::string::npos || queue.empty() ||
      queue.find_first_of("/\\") != std::string::npos || queue == "..")
    throw MessageGatewayException("Ungültige Nachrichtenkennung oder Warteschlange.");
  const fs::path ordner = messagegateway::Ausgang(queue);
  std::error_code ec;
  fs::create_directories(ordner, ec);
  if (!fs::is_directory(ordner, ec))
    throw MessageGatewayNotAccessibleException("Der Postausgang \"" + ordner.string() + "\" fehlt.");
  // The description first: a payload is never visible without it.
  SchreibeSicher(ordner / (id + ".beschreibung"), Beschreibung(description));
  SchreibeSicher(ordner / (id + ".xml"), payload);
  SynchronisiereOrdner(ordner);
  std::function<void()> nachPostung;
  {
    std::lock_guard<std::mutex> lock(z.mutex);
    ++z.postungen;
    nachPostung = z.nachPostung;
  }
  if (nachPostung) nachPostung();
}

}  // namespace Korvane::Service::MessageGateway

namespace messagegateway {

std::string Ausgang(const std::string& queue) {
  return (fs::path(InstKonfGetDataFolder()) / "postausgang" / queue).string();
}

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
