// The report templates: a small line format (platform/README.md).
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "druckkern/druckkern.h"
#include "instkonf/instkonf.h"

namespace druckkern {

namespace {

// The words of a line: blank-separated, a text in double quotes is one word
// (with its quotes, so that it is told from a name).
bool Woerter(const std::string& zeile, std::vector<std::string>& woerter, std::string& fehler) {
  woerter.clear();
  size_t i = 0;
  while (i < zeile.size()) {
    if (zeile[i] == ' ' || zeile[i] == '\t') {
      ++i;
      continue;
    }
    if (zeile[i] == '"') {
      // A text has no escape for a double quote, so it ends at the next one. The word after it
      // needs no blank in between: "ab"12 yields the words "ab" and 12.
      const size_t ende = zeile.find('"', i + 1);
      if (ende == std::string::npos) {
        fehler = "der Text ist nicht mit \" geschlossen";
        return false;
      }
      woerter.push_back(zeile.substr(i, ende - i + 1));
      i = ende + 1;
      continue;
    }
    // Inside an unquoted word a double quote is an ordinary character; only one at the start of a
    // word opens a text.
    size_t ende = i;
    while (ende < zeile.size() && zeile[ende] != ' ' && zeile[ende] != '\t') ++ende;
    woerter.push_back(zeile.substr(i, ende - i));
    i = ende;
  }
  return true;
}

// Takes digits only, so signs are refused, and at most six of them, so neither strtol nor the cast
// to int can overflow. On false, zahl keeps its former value.
bool Zahl(const std::string& wort, int min, int max, int& zahl) {
  if (wort.empty() || wort.size() > 6 || wort.find_first_not_of("0123456789") != std::string::npos) return false;
  const long n = std::strtol(wort.c_str(), nullptr, 10);
  if (n < min || n > max) return false;
  zahl = static_cast<int>(n);
  return true;
}

// Width and alignment after a field's name or text.
bool Format(const std::vector<std::string>& w, size_t ab, VorlageFeld& feld, std::string& fehler) {
  // The words may come in either order and a later one overrides an earlier one of its kind: "12
  // rechts" equals "rechts 12". With none, the field keeps width 0 and 'l'.
  for (size_t i = ab; i < w.size(); ++i) {
    if (w[i] == "links") {
      feld.ausrichtung = 'l';
    } else if (w[i] == "rechts") {
      feld.ausrichtung = 'r';
    } else if (w[i] == "mitte") {
      feld.ausrichtung = 'm';
    } else if (!Zahl(w[i], 1, 400, feld.breite)) {
      fehler = "\"" + w[i] + "\" ist weder eine Breite (1 bis 400) noch links, rechts oder mitte";
      return false;
    }
  }
  return true;
}

bool IstName(const std::string& wort) {
  if (wort.empty() || wort.size() > 64) return false;
  // The unsigned char matters: isalnum is undefined for the negative values a plain char can have
  // in UTF-8 text.
  for (unsigned char c : wort)
    if (!(std::isalnum(c) || c == '_')) return false;
  return true;
}

}  // namespace

bool LeseVorlage(const std::string& text, Vorlage& vorlage, std::string& fehler) {
  // Starts from the defaults, so a template without "seite" or "breite" gets 60 lines and 100
  // characters.
  vorlage = Vorlage();
  std::istringstream in(text);
  std::string zeile;
  int nr = 0;
  VorlageObjekt* objekt = nullptr;
  // Drops what was read so far, so a failed read never leaves half a template with the caller. nr
  // counts from 1 and includes blank and comment lines.
  auto falsch = [&](const std::string& grund) {
    fehler = "Zeile " + std::to_string(nr) + ": " + grund;
    vorlage = Vorlage();
    return false;
  };
  std::vector<std::string> w;
  while (std::getline(in, zeile)) {
    ++nr;
    // getline splits at the line feed only; a carriage return left by CRLF would stick to the last
    // word, and "60\r" is no number.
    if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
    std::string grund;
    if (!Woerter(zeile, w, grund)) return falsch(grund);
    // Woerter never yields an empty word, so w[0][0] exists. A "#" further along starts no
    // comment: "seite 60 # x" has four words and is refused.
    if (w.empty() || w[0][0] == '#') continue;
    const std::string& wort = w[0];
    if (wort == "vorlage" || wort == "seite" || wort == "breite") {
      if (w.size() != 2) return falsch(wort + " erwartet einen Wert");
      if (wort == "vorlage") {
        vorlage.name = PtString(w[1]);
      } else if (wort == "seite" ? !Zahl(w[1], 5, 10000, vorlage.kapazitaet) : !Zahl(w[1], 20, 400, vorlage.breite)) {
        return falsch(wort == "seite" ? "seite erwartet 5 bis 10000 Zeilen" : "breite erwartet 20 bis 400 Zeichen");
      }
    } else if (wort == "objekt") {
      if (!(w.size() == 2 || (w.size() == 4 && w[2] == "in")) || !IstName(w[1]))
        return falsch("objekt erwartet einen Namen und wahlweise \"in\" und das umgebende Objekt");
      VorlageObjekt neu;
      neu.name = PtString(w[1]);
      // Names are unique across the whole template, not just within one parent, because "in" finds
      // the parent by name alone.
      for (const VorlageObjekt& o : vorlage.objekte)
        if (o.name == neu.name) return falsch("das Objekt " + w[1] + " gibt es schon");
      if (w.size() == 4) {
        // Only objects already read are searched, so a parent's index is always below its child's
        // and no cycle can arise: "objekt A", then "objekt B in A", gives B eltern 0.
        for (size_t i = 0; i < vorlage.objekte.size(); ++i)
          if (vorlage.objekte[i].name == PtString(w[3])) neu.eltern = static_cast<int>(i);
        if (neu.eltern < 0) return falsch("das umgebende Objekt " + w[3] + " steht nicht davor");
      }
      vorlage.objekte.push_back(std::move(neu));
      // Must be set anew after each push_back, which may move the vector's elements and leave the
      // old pointer dangling.
      objekt = &vorlage.objekte.back();
    } else if (wort == "zeile") {
      if (!objekt) return falsch("zeile ohne objekt");
      if (w.size() != 1) return falsch("zeile steht allein");
      // A "zeile" with no fields after it stays in the object as an empty line.
      objekt->zeilen.emplace_back();
    } else if (wort == "feld" || wort == "text" || wort == "strich") {
      if (!objekt) return falsch(wort + " ohne objekt");
      VorlageFeld feld;
      if (wort == "strich") {
        feld.art = VorlageFeld::Strich;
        if (w.size() != 2 || !Zahl(w[1], 1, 400, feld.breite)) return falsch("strich erwartet eine Breite (1 bis 400)");
      } else {
        if (w.size() < 2) return falsch(wort + " erwartet einen Namen");
        if (wort == "feld") {
          if (!IstName(w[1])) return falsch("\"" + w[1] + "\" ist kein Feldname");
          feld.name = PtString(w[1]);
        } else {
          if (w[1].size() < 2 || w[1][0] != '"') return falsch("text erwartet einen Text in \"");
          feld.art = VorlageFeld::Text;
          // Cuts off the quotes Woerter kept: "Summe" is seven characters long, of which five
          // remain.
          feld.name = PtString(w[1].substr(1, w[1].size() - 2));
        }
        if (!Format(w, 2, feld, grund)) return falsch(grund);
      }
      // The first field opens a line by itself, so "zeile" right after "objekt" is optional and
      // adds no second line.
      if (objekt->zeilen.empty()) objekt->zeilen.emplace_back();
      objekt->zeilen.back().push_back(std::move(feld));
    } else {
      return falsch("unbekanntes Wort \"" + wort + "\"");
    }
  }
  if (vorlage.objekte.empty()) return falsch("die Vorlage hat kein Objekt");
  return true;
}

std::string VorlagenPfad(const PtString& name) {
  // Only a plain name: a template never lies outside the folder.
  std::string n = name.Utf8();
  // A refused name gives an empty path, which callers have to check for. The leading dot also
  // rules out "..".
  if (n.empty() || n.find('/') != std::string::npos || n.find('\\') != std::string::npos || n[0] == '.')
    return std::string();
  return instkonf::JoinPath(instkonf::JoinPath(InstKonfGetDataFolder(), "vorlagen"), n + ".vorlage");
}

}  // namespace druckkern
