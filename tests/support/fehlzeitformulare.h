#pragma once
// The income certificates a data folder holds for one of the payroll's
// absences, read from the client's database as stored.
#include <filesystem>
#include <vector>

#include "objdb/ptdate.h"

class PtBase;

namespace testsupport {

// A certificate's period and the absence it keeps.
struct Fehlzeitformular {
  PtDate von, bis, beginn, ende;
};

// The sick-pay certificates (form 110121) of client 1001 in the data folder
// made for the payroll's absence fehlzeitId (the absence id the form keeps).
std::vector<Fehlzeitformular> BescheinigungenDerFehlzeit(const std::filesystem::path& daten, const char* fehlzeitId);
// The same of an open client database.
std::vector<Fehlzeitformular> BescheinigungenDerFehlzeit(PtBase* base, const char* fehlzeitId);

}  // namespace testsupport
