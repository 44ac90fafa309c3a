#pragma once
// The module's foundation as the host sees it at start: the payroll
// module's user-interface object, the form catalogue and the procedure
// versions in force.
#include <string>

class RQManager;

// Installs the payroll module's user-interface object on the workstation
// and prints the catalogue and the procedure versions.
void ZeigeGrundlagen(RQManager& arbeitsplatz);

// Reads the form catalogue once for the process. False when it cannot be
// read; zeile then says why, naming the file.
bool LeseFormularkatalog(std::string& zeile);
