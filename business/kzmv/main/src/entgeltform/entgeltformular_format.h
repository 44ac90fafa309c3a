#pragma once
// Date texts of the certificates beside the members of EntgeltFormular.
#include "objdb/ptstring.h"

// A month text "MM.JJJJ" or "MMJJJJ" as the date text of its first day
// ("01.MM.JJJJ"); a longer text (a full date) comes back unchanged.
PtString AddDayToStrDate(PtString sText);
