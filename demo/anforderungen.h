#pragma once
// The demo requests to a benefit provider (prior incapacity periods 174121,
// end of the benefit 174221) and the release-from-work form 141621 of the
// demo client's employee Anna Schmidt.
#include <cstdint>
#include <vector>

class TMandant;

// The stored forms: found, or made on the first run of the data folder
// (under the client lock), each in one unit. Their numbers, for the form
// window's link; empty when the client has no module project or is in use.
std::vector<uint32_t> DemoAnforderungen(TMandant* pMandant);
