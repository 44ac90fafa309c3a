#pragma once
// The client master-data form of a client of the workstation, as the survey
// dialogs read and write it.
#include <array>

#include "formzmv/tzmvformular.h"
#include "trq/tobject.h"

// The form of the client's module project (made empty when the client has
// none yet); null when the client, its project or form manager is missing
// or the form cannot be had.
TRef<TZMVFormular> MandantenStammFormular(unsigned long mandantNr);

// The name and address of a client as its payroll data give them ("Name1",
// "Name2", "Strasse", "PLZ", "Ort", in this order; a value that cannot be
// read is empty); false when the client, its module project or its data
// access is missing.
bool MandantenAnschrift(unsigned long mandantNr, std::array<PtString, 5>& werte);
