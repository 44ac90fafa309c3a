#include "druckkern/druckkern.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "instkonf/instkonf.h"

namespace druckkern {

std::string ListenOrdner() {
  std::string ordner = InstKonfGetDataFolder();
  if (!ordner.empty() && ordner.back() != '/') ordner += '/';
  ordner += "listen/";
  std::error_code ec;
  std::filesystem::create_directories(ordner, ec);
  return ordner;
}

std::string LegeAb(const PtString& titel, const std::vector<std::vector<PtString>>& seiten, std::string& fehler) {
  std::string text = titel.Utf8() + "\n";
  for (size_t i = 0; i < seiten.size(); ++i) {
    text += "--- Seite " + std::to_string(i + 1) + " ---\n";
    for (const PtString& z : seiten[i]) text += z.Utf8() + "\n";
  }
  const std::string ordner = ListenOrdner();
  const std::string temp = ordner + ".liste-" + std::to_string(getpid()) + ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  bool ok = fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
  if (fd >= 0) ::close(fd);
  if (!ok) {
    std::remove(temp.c_str());
    fehler = "Die Liste konnte nicht im Listenmanager abgelegt werden.";
    return std::string();
  }
  // The first free number; link() does not replace a file another process
  // filed meanwhile.
  for (int n = 1; n < 100000; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "%04d.txt", n);
    const std::string ziel = ordner + name;
    if (::link(temp.c_str(), ziel.c_str()) == 0) {
      std::remove(temp.c_str());
      return ziel;
    }
    if (errno != EEXIST) break;
  }
  std::remove(temp.c_str());
  fehler = "Die Liste konnte nicht im Listenmanager abgelegt werden.";
  return std::string();
}

}  // namespace druckkern

void ToReport::Zeile(const PtString& text) {
  if (m_seiten.empty()) m_seiten.emplace_back();
  m_seiten.back().push_back(text);
}

void ToReport::NeueSeite() { m_seiten.emplace_back(); }

int ToReport::Go(int, int) {
  m_seiten.clear();
  NeueSeite();
  PrintSpaltenUeberschrift();
  PrintDaten();
  std::string fehler;
  m_sAblage = druckkern::LegeAb(m_sTitel, m_seiten, fehler);
  return m_sAblage.empty() ? -1 : 0;
}
