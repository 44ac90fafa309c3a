#pragma once
// The certificates that compute the child-care sick pay and the maternity
// pay: Anna Schmidt's child-care sick-pay certificate (120221) of her
// child's sickness in January 2021, and Elif Öztürk's maternity-pay
// certificate (130321) with the printed maternity form (1303) of her
// protection period from 06.04.2021, the certificate with the creation
// dialog's employee-data form that names that start.
#include <cstdint>
#include <vector>

class TMandant;

// Found, or made on the first run of the data folder (under the client
// lock); their numbers for the form window's link, empty when the client
// has no module project or is in use.
std::vector<uint32_t> DemoKinderpflegeUndMutterschaft(TMandant* pMandant);
