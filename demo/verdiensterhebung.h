#pragma once
// The demo earnings survey of a client: survey order, DatML-RAW document and
// its schema check.
#include <vector>

#include "hostdienst/datenordner.h"

class TMandant;

// Provides the eSTATISTIK.core settings, the client's survey master data and
// the survey form of the second quarter of 2021 (made on the first run),
// creates the survey order (refused on later runs: it exists), writes the
// order's document into the data folder's "estat/" and checks it against
// the schema (installed from the built-in data folder eingebaut when the
// data folder lacks it). False when the document could not be written or is invalid.
bool ZeigeVerdiensterhebung(TMandant* pMandant, const std::vector<host::DatenordnerDatei>& eingebaut);
