#pragma once
#include <cstdint>
#include <vector>

class PtString;
class TMandant;

// Shows a client's stored-form list as the framework's lists read it (the
// data source of the module's project, interface 59) and the certificate
// status of the first employee's sick leave.
void ZeigeFormularliste(TMandant* pMandant);
// The client's stored forms numbered above nachNummer that were made for
// the payroll's absence fehlzeitId (the absence id the form keeps), by
// number: what a creation from the payroll's link made of form formularNr
// (as "FormId" names it). Only the numbers after nachNummer are read, so
// the cost does not grow with the stock.
std::vector<uint32_t> FormulareDerFehlzeit(TMandant* pMandant, uint32_t nachNummer, const PtString& fehlzeitId,
                                           uint32_t formularNr);
