#pragma once
// The head and foot of the survey's reports: the title, the words for page
// and sheet, and the client company's name lines and address.
#include "druckkern/druckkern.h"

class Mandant;

// Fills the information for a report of the client; a company that cannot
// be read leaves its lines empty.
void FuelleKopfFuss(trListKopfFussInfo& info, const Mandant* satz, const PtString& titel);
