#include "antwortdatei.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <iostream>
#include <limits>
#include <sstream>

namespace {

const std::map<std::string, int> kAntwortWoerter = {{"OK", IDOK},   {"Abbrechen", IDCANCEL}, {"Ja", IDYES},
                                                    {"Nein", IDNO}, {"Fortsetzen", IDOK},    {"Drucken", kDruckKnopf}};

// An answer file is a few lines written by hand: what is longer is no
// answer file (a device such as /dev/zero never ends).
constexpr size_t kLaengsteZeile = 1000;
constexpr size_t kGroessteDatei = 1 << 20;

// A line as the operator reads it in a message: control characters as "?".
std::string Lesbar(std::string zeile) {
  for (char& c : zeile)
    if (static_cast<unsigned char>(c) < 0x20) c = '?';
  return zeile;
}

// The answer of a word: a word of kAntwortWoerter or a whole number in the
// range of a dialog's result; false with the reason.
bool Antwort(const std::string& wort, int& antwort, std::string& grund) {
  if (auto it = kAntwortWoerter.find(wort); it != kAntwortWoerter.end()) {
    antwort = it->second;
    return true;
  }
  const char* anfang = wort.data();
  const char* ende = wort.data() + wort.size();
  const bool ziffern = !wort.empty() && wort.find_first_not_of("0123456789", wort[0] == '-' ? 1 : 0) == std::string::npos &&
                       wort != "-";
  if (!ziffern) {
    grund = "keine Antwort \"" + Lesbar(wort) + "\" (OK, Abbrechen, Ja, Nein, Fortsetzen, Drucken oder eine Zahl)";
    return false;
  }
  const auto [stelle, fehler] = std::from_chars(anfang, ende, antwort);
  if (fehler != std::errc() || stelle != ende) {
    grund = "die Zahl " + wort + " liegt außerhalb von " + std::to_string(std::numeric_limits<int>::min()) + " bis " +
            std::to_string(std::numeric_limits<int>::max());
    return false;
  }
  return true;
}

// Where an item text "<id>=" starts in the line at or after pos: the
// position of its digits (after a blank or the start), npos when none.
size_t NaechsteEingabe(const std::string& text, size_t pos) {
  for (size_t i = pos; i < text.size(); ++i) {
    if (i > 0 && text[i - 1] != ' ' && text[i - 1] != '\t') continue;
    size_t j = i;
    while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
    if (j > i && j - i <= 5 && j < text.size() && text[j] == '=') return i;
  }
  return std::string::npos;
}

// The item texts after an answer: "<id>=<text>" each, the text up to the
// next item or the end (blanks at its ends dropped); false for anything
// else.
bool Eingaben(const std::string& rest, std::map<UINT, PtString>& eingaben) {
  const size_t anfang = rest.find_first_not_of(" \t");
  if (anfang == std::string::npos) return true;
  if (NaechsteEingabe(rest, anfang) != anfang) return false;
  for (size_t pos = anfang; pos != std::string::npos;) {
    const size_t gleich = rest.find('=', pos);
    const unsigned long id = std::stoul(rest.substr(pos, gleich - pos));
    if (id == 0 || id > 65535) return false;
    const size_t naechste = NaechsteEingabe(rest, gleich + 1);
    std::string wert = rest.substr(gleich + 1, naechste == std::string::npos ? std::string::npos : naechste - gleich - 1);
    while (!wert.empty() && (wert.back() == ' ' || wert.back() == '\t')) wert.pop_back();
    eingaben[static_cast<UINT>(id)] = PtString(wert);
    pos = naechste;
  }
  return true;
}

}  // namespace

bool LeseAntworten(const std::string& datei, DialogAntworten& antworten) {
  const int fd = ::open(datei.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    std::cerr << "Antwortdatei kann nicht gelesen werden: " << datei << " (" << std::strerror(errno) << ")\n";
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    std::cerr << "Antwortdatei " << datei << " ist ein Ordner, keine Datei.\n";
    return false;
  }
  // Read whole lines up to the bounds; a line is taken once it ends.
  auto zeilenFehler = [&](int nr, const std::string& grund) {
    std::cerr << "Antwortdatei " << datei << ", Zeile " << nr << ": " << grund << "\n";
    return false;
  };
  std::string zeile;
  size_t gelesen = 0;
  int nr = 1;
  auto nimm = [&](std::string z) {
    if (!z.empty() && z.back() == '\r') z.pop_back();
    if (z.find_first_not_of(" \t") == std::string::npos || z[0] == '#') return true;
    std::istringstream teile(z);
    std::string klasse, wort, rest;
    teile >> klasse >> wort;
    if (wort.empty()) return zeilenFehler(nr, "keine Antwort \"" + Lesbar(z) + "\"");
    mfc::DialogAntwort antwort;
    std::string grund;
    if (!Antwort(wort, antwort.result, grund)) return zeilenFehler(nr, grund);
    std::getline(teile, rest);
    if (!Eingaben(rest, antwort.eingaben)) {
      std::istringstream wortweise(rest);
      std::string erstes;
      wortweise >> erstes;
      return zeilenFehler(nr, "nach der Antwort \"" + wort + "\" steht noch \"" + Lesbar(erstes) + "\"");
    }
    antworten[klasse].push_back(std::move(antwort));
    return true;
  };
  char puffer[4096];
  bool ok = true;
  while (ok) {
    const ssize_t n = ::read(fd, puffer, sizeof puffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      std::cerr << "Antwortdatei kann nicht gelesen werden: " << datei << " (" << std::strerror(errno) << ")\n";
      ok = false;
      break;
    }
    if (n == 0) {
      ok = zeile.empty() || nimm(std::move(zeile));
      break;
    }
    gelesen += static_cast<size_t>(n);
    for (ssize_t i = 0; ok && i < n; ++i) {
      if (puffer[i] != '\n') {
        zeile.push_back(puffer[i]);
        if (zeile.size() > kLaengsteZeile)
          ok = zeilenFehler(nr, "länger als " + std::to_string(kLaengsteZeile) + " Zeichen; keine Antwortdatei");
        continue;
      }
      ok = nimm(std::move(zeile));
      zeile.clear();
      ++nr;
    }
    if (ok && gelesen > kGroessteDatei) {
      std::cerr << "Antwortdatei " << datei << " ist größer als " << kGroessteDatei / 1024 << " KiB; keine Antwortdatei.\n";
      ok = false;
    }
  }
  ::close(fd);
  if (!ok) antworten.clear();
  return ok;
}

std::string AntwortText(int antwort) {
  switch (antwort) {
    case IDOK: return "OK";
    case IDCANCEL: return "Abbrechen";
    case IDYES: return "Ja";
    case IDNO: return "Nein";
    default: return std::to_string(antwort);
  }
}
