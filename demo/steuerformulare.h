#pragma once
// The tax forms of the demo: Sabine Berger (client 1002, a person with an
// architect's office) has her income-tax return, her application for a
// wage-tax reduction, her church-tax declaration, the two notices of a
// bank account (private and business) and the questionnaire for the tax
// registration of her office, each prefilled from her master data when its
// window opens. The partnership Kaiser & Partner GbR (client 1003) has its
// two declarations of 2017 (forms 502 and 526).
#include <cstdint>
#include <string>
#include <vector>

#include "hostdienst/datenordner.h"

class TMandant;

// Found, or made on the first run of the data folder (under the client
// lock); their numbers for the form window's link, the questionnaire last.
// Empty for a client without tax forms in the demo, without a module
// project, or in use.
std::vector<uint32_t> DemoSteuerformulare(TMandant* pMandant);

// The schema of the questionnaire's ELSTER document in the data folder.
inline constexpr const char* kElsterSchema = "elster/schemata/FsE_EUn_201601.xsd";
// Files the ELSTER document of a stored questionnaire as
// "elster/FsE_EUn-<client>-<form number>.xml" of the data folder and checks
// it against the schema (installed from the built-in data folder when an
// older one lacks it), naming file and result; false when it could not be
// written or is not valid.
bool ZeigeElsterDokument(TMandant* pMandant, uint32_t nummer, const std::string& xml,
                         const std::vector<host::DatenordnerDatei>& eingebaut);
