#pragma once
// An error line of the module's own checks, "<place>,<line>: <text>", in the
// message queue. A file that reports through ZMV_FEHLER names its place in a
// constant kFehlerOrt. The library is compiled in batches, where one such
// constant would serve its neighbours too: only one file uses the macro, the
// others call ZMVFehler with a place constant of their own name.
#include "objdb/ptstring.h"

void ZMVFehler(const char* pszOrt, int nZeile, const PtString& sText);

#define ZMV_FEHLER(text) ZMVFehler(kFehlerOrt, __LINE__, text)
