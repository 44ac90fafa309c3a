#pragma once
// The printed forms that compute themselves from the payroll: the
// employment certificates of the employment agency for Thomas Becker, the
// secondary-income certificate of Markus Wolf, the insolvency-pay
// certificate of Sophie Keller (holiday compensation, so its net one-time
// pay comes from a fictitious run) and the third-party debtor's statement
// of Anna Schmidt. One stored form of each for the demo client.
#include <cstdint>
#include <vector>

class TMandant;

// Found, or made on the first run of the data folder (under the client
// lock); their numbers for the form window's link, empty when the client
// has no module project or is in use.
std::vector<uint32_t> DemoVordrucke(TMandant* pMandant);
