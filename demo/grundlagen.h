#pragma once
// The module's foundation as the host sees it at start: the payroll
// module's user-interface object, the form catalogue and the procedure
// versions in force.
#include <cstdint>
#include <string>
#include <vector>

class RQManager;

// Installs the payroll module's user-interface object on the workstation
// and prints the catalogue and the procedure versions.
void ZeigeGrundlagen(RQManager& arbeitsplatz);

// Reads the form catalogue once for the process. False when it cannot be
// read; zeile then says why, naming the file.
bool LeseFormularkatalog(std::string& zeile);

// The layout files of a form's pages, as the process's form catalogue lists
// them (none for a form it does not hold); klasse, when given, its
// calculation class.
std::vector<std::string> Seitenlayouts(uint32_t formularId, std::string* klasse = nullptr);
