#pragma once
// The tax forms of the demo: Sabine Berger (client 1002, a person with an
// architect's office) has her income-tax return, her application for a
// wage-tax reduction, her church-tax declaration and the two notices of a
// bank account (private and business), each prefilled from her master data
// when its window opens.
#include <cstdint>
#include <vector>

class TMandant;

// Found, or made on the first run of the data folder (under the client
// lock); their numbers for the form window's link, the bank notices last.
// Empty for a client without tax forms in the demo, without a module
// project, or in use.
std::vector<uint32_t> DemoSteuerformulare(TMandant* pMandant);
