#pragma once
// The demo earnings survey of a client: the survey form refreshed in the
// form window, its survey order, DatML-RAW document and schema check.
#include <cstdint>
#include <string>
#include <vector>

#include "datenuebermittlung.h"
#include "hostdienst/datenordner.h"

class TMandant;

// Provides the eSTATISTIK.core settings, the client's survey master data and
// the survey form of the second quarter of 2021 (made on the first run, with
// its remarks), has the form window refresh it from the payroll (the window
// computes its totals and saves them), creates the survey order (refused on
// later runs: it exists), writes the order's document into the data
// folder's "estat/" and checks it against the schema (installed from the
// built-in data folder eingebaut when the data folder lacks it). False when
// the form was not refreshed or the document could not be written or is
// invalid.
// The eSTATISTIK.core settings, the client's survey master data and its
// survey form of the second quarter of 2021 with its remarks (made when
// there is none); the form's number in the client's pot, 0 when it could not
// be made (the reason is printed).
uint32_t LegeDemoVerdiensterhebungAn(TMandant* pMandant);

// pAuftrag (when given) receives the id of the survey order this call made
// (0 when it made none: an earlier run did, or it failed). pGrund (when
// given) receives why it failed when the document is not to blame: the
// survey form stayed open at another workstation for the whole wait.
bool ZeigeVerdiensterhebung(TMandant* pMandant, const std::vector<host::DatenordnerDatei>& eingebaut,
                            const Formularfenster& fenster, int64_t* pAuftrag = nullptr,
                            std::string* pGrund = nullptr);
