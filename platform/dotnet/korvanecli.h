#pragma once
// The bridge to .NET classes (Korvane.CLI.Base) as a stand-in. Objects of
// .NET classes are made under an object id and their methods called with a
// vector of texts that the method may change and extend. Texts pass as they
// are (Windows-1252 bytes from the module).
//
// The stand-in knows the classes registered with dotnet::SetzeKlasse. From
// the start it knows the core checker of the payroll assembly, whose method
// "Pruefe" passes every message: it appends the answer "0$$<version>$$".
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Korvane::CLI::Base {

// A new object id.
std::string CreateNewGuid();
// Makes an object of the class under the id: true when it exists then;
// false with the reason in fehler.
bool NetCreate(const std::string& assembly, const std::string& klasse, const std::string& objektId,
               std::string& fehler);
// Calls a method of the object: true when the call ran (the arguments hold
// what the method left in them); false with the reason in fehler.
bool CallNetFunction(const std::string& objektId, const std::string& methode, std::vector<std::string>& argumente,
                     std::string& fehler);
// Releases the object; an unknown id is ignored.
void RemoveNetObject(const std::string& objektId);

}  // namespace Korvane::CLI::Base

namespace dotnet {

inline constexpr const char* kLohnAssembly = "Korvane.Business.Lohn";
inline constexpr const char* kKernpruefungKlasse = "Korvane.Business.Lohn.Kernpruefung.Pruefung";

// A method: works on the arguments; false with an error text when it fails.
using Methode = std::function<bool(std::vector<std::string>& argumente, std::string& fehler)>;

struct Klasse {
  std::map<std::string, Methode> methoden;
  // Not empty: making an object fails with this text.
  std::string fehlerBeimAnlegen;
};

// Registers a class of an assembly (replacing one of the same name).
void SetzeKlasse(const std::string& assembly, const std::string& name, Klasse klasse);
void EntferneKlasse(const std::string& assembly, const std::string& name);
// The classes of the start (the passing core checker), no objects, no calls.
void Zuruecksetzen();

// At least this many of the latest calls are kept by Aufrufe.
inline constexpr size_t kGemerkteAufrufe = 64;

// One method call as the bridge received it.
struct Aufruf {
  std::string klasse;
  std::string methode;
  std::vector<std::string> argumente;
};
// The calls since the start or Zuruecksetzen, oldest first: all of them up to
// kGemerkteAufrufe, beyond that at least the latest kGemerkteAufrufe.
const std::vector<Aufruf>& Aufrufe();
// Objects made and not yet released.
size_t LebendeObjekte();

}  // namespace dotnet
