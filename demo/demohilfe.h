#pragma once
// What several demo views share of the business library; only the demo
// includes it, the host program does not.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "entgeltform/entgeltformular.h"
#include "hostdienst/datenordner.h"

class TMandant;
class TZMVFormular;

// The ids of the client's stored orders of one order form (project 20) made
// of a stored form, found by their name "form name|form key".
[[nodiscard]] int SucheFormularAuftraege(TMandant* pMandant, TZMVFormular& form, int nAuftragsFormular,
                                         std::vector<int64_t>& vIds);
// A message order's name ("form name|form key") as a person reads it: the
// form's name and "(Formular <key>)".
PtString GezeigterFormularname(const PtString& auftragsName);
// A certificate's fields by block, the blocks in the order of their first
// field.
struct FelderNachBaustein {
  std::vector<int> vBloecke;
  std::map<int, std::vector<const EntgeltFormular::DUEVSatz*>> felder;
};
FelderNachBaustein OrdneFelderNachBaustein(const EntgeltFormular& zert);

// Writes a file whole or not at all (vakit::SchreibeDatei: a temporary name
// of its own, written, synced, renamed): runs started together on a new
// data folder write the same files, and a shared name would let one
// truncate the other's file before its rename.
[[nodiscard]] bool SchreibeDatei(const std::filesystem::path& ziel, const std::string& inhalt);
// A file of the data folder (its path relative to it) that a data folder
// made before the program carried it lacks: written from the built-in one.
void InstalliereDatei(const std::string& relativ, const std::vector<host::DatenordnerDatei>& eingebaut);
