#pragma once
// The tax number as a finance office writes it.
#include "objdb/ptstring.h"

class Finanzamt;

// The digits of the tax number placed into the office's format ("9" a
// digit, every other character copied: "21/815/08150" for the format
// "99/999/99999"); empty when the number's digits do not fill the format
// exactly (too few, too many, or no format), so that the caller keeps the
// number as it is.
PtString GetFormattedSteuerNr(const Finanzamt& amt, const PtString& nummer);
