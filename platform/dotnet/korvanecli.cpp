/*
 * Plays the .NET side inside the process, with a table of classes and their methods, a table of
 * object ids and a log of calls. NetCreate binds an id to a registered class, CallNetFunction goes
 * from the id to the class and on to the method, and RemoveNetObject drops the id. All of it
 * shares one state without a lock, so calls from several threads must be serialised by the caller.
 */
#include "dotnet/korvanecli.h"

#include <cstddef>
#include <cstdio>
#include <random>

namespace {

struct Zustand {
  std::map<std::string, dotnet::Klasse> klassen;  // "assembly|name"
  // An object holds only the key of its class. Replacing the class therefore takes effect for
  // living objects at their next call, and removing it makes their calls fail.
  std::map<std::string, std::string> objekte;     // object id -> class key
  std::vector<dotnet::Aufruf> aufrufe;
};

// CallNetFunction gets the class name back by cutting at the first '|', so the assembly name must
// not contain one.
std::string Schluessel(const std::string& assembly, const std::string& name) { return assembly + "|" + name; }

dotnet::Klasse StandardKernpruefung() {
  dotnet::Klasse k;
  k.methoden["Pruefe"] = [](std::vector<std::string>& argumente, std::string& fehler) {
    if (argumente.size() != 4) {
      fehler = "Pruefe erwartet vier Argumente";
      return false;
    }
    argumente.push_back("0$$1.0$$");
    return true;
  };
  return k;
}

void Anfangszustand(Zustand& z) {
  z.klassen.clear();
  z.objekte.clear();
  z.aufrufe.clear();
  z.klassen[Schluessel(dotnet::kLohnAssembly, dotnet::kKernpruefungKlasse)] = StandardKernpruefung();
}

Zustand& Bruecke() {
  static Zustand z = [] {
    Zustand s;
    Anfangszustand(s);
    return s;
  }();
  return z;
}

}  // namespace

namespace Korvane::CLI::Base {

std::string CreateNewGuid() {
  // Seeded once from the system's source: drawing from it for every object
  // (one per message checked) costs more than the call the object serves.
  static std::mt19937_64 zufall = [] {
    std::random_device quelle;
    std::seed_seq saat{quelle(), quelle(), quelle(), quelle()};
    return std::mt19937_64(saat);
  }();
  unsigned char b[16];
  for (int i = 0; i < 16; i += 8) {
    const unsigned long long r = zufall();
    for (int k = 0; k < 8; ++k) b[i + k] = static_cast<unsigned char>(r >> (8 * k));
  }
  // The text form has 32 hex digits and 4 hyphens; with the terminator that is 37 of the 40 bytes.
  char text[40];
  std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0], b[1],
                b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
  return text;
}

bool NetCreate(const std::string& assembly, const std::string& klasse, const std::string& objektId,
               std::string& fehler) {
  Zustand& z = Bruecke();
  auto it = z.klassen.find(Schluessel(assembly, klasse));
  if (it == z.klassen.end()) {
    fehler = "Die Klasse " + klasse + " der Assembly " + assembly + " wurde nicht gefunden.";
    return false;
  }
  if (!it->second.fehlerBeimAnlegen.empty()) {
    fehler = it->second.fehlerBeimAnlegen;
    return false;
  }
  // An id in use is refused, so a living object is never bound to another class; after
  // RemoveNetObject its id can be used again.
  if (objektId.empty() || z.objekte.count(objektId)) {
    fehler = "Ungültige Objekt-ID: " + objektId;
    return false;
  }
  z.objekte[objektId] = it->first;
  return true;
}

bool CallNetFunction(const std::string& objektId, const std::string& methode, std::vector<std::string>& argumente,
                     std::string& fehler) {
  Zustand& z = Bruecke();
  auto obj = z.objekte.find(objektId);
  if (obj == z.objekte.end()) {
    fehler = "Kein .NET-Objekt mit der ID " + objektId;
    return false;
  }
  auto kl = z.klassen.find(obj->second);
  std::string name = obj->second.substr(obj->second.find('|') + 1);
  // Only the latest calls are kept: a run that checks many messages must not
  // keep every message's records.
  if (z.aufrufe.size() >= 2 * dotnet::kGemerkteAufrufe)
    z.aufrufe.erase(z.aufrufe.begin(), z.aufrufe.begin() + static_cast<std::ptrdiff_t>(dotnet::kGemerkteAufrufe));
  // Logged before the class and method are looked up, so failed calls appear too, with the
  // arguments as they were before the method changed them. At 128 entries the oldest 64 have just
  // been erased, which leaves 65 after this one.
  z.aufrufe.push_back({name, methode, argumente});
  if (kl == z.klassen.end()) {
    fehler = "Die Klasse " + name + " ist nicht mehr vorhanden.";
    return false;
  }
  auto m = kl->second.methoden.find(methode);
  if (m == kl->second.methoden.end() || !m->second) {
    fehler = "Die Methode " + methode + " der Klasse " + name + " wurde nicht gefunden.";
    return false;
  }
  return m->second(argumente, fehler);
}

void RemoveNetObject(const std::string& objektId) { Bruecke().objekte.erase(objektId); }

}  // namespace Korvane::CLI::Base

namespace dotnet {

void SetzeKlasse(const std::string& assembly, const std::string& name, Klasse klasse) {
  Bruecke().klassen[Schluessel(assembly, name)] = std::move(klasse);
}

void EntferneKlasse(const std::string& assembly, const std::string& name) {
  Bruecke().klassen.erase(Schluessel(assembly, name));
}

// Ids handed out before are forgotten as well; a call on one of them then fails.
void Zuruecksetzen() { Anfangszustand(Bruecke()); }

// The reference shows the live log: the next call or reset changes it and can invalidate iterators
// into it.
const std::vector<Aufruf>& Aufrufe() { return Bruecke().aufrufe; }

size_t LebendeObjekte() { return Bruecke().objekte.size(); }

}  // namespace dotnet
