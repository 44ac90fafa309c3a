#pragma once
// The demo forms whose calculation keeps exclusive check boxes apart: one
// stored form of each for the demo client's first employee.
#include <cstdint>
#include <vector>

class TMandant;

// The stored forms of the check-box forms of the demo catalogue for Anna
// Schmidt: found, or made on the first run of the data folder (under the
// client lock). Their numbers, for the form window's link; empty when the
// client has no module project or is in use.
std::vector<uint32_t> DemoPaarFormulare(TMandant* pMandant);
