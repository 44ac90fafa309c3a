#pragma once
// An error line of the module's own checks, "<place>,<line>: <text>", in the
// message queue. A file that reports through ZMV_FEHLER names its place in a
// constant kFehlerOrt.
#include "objdb/ptstring.h"

void ZMVFehler(const char* pszOrt, int nZeile, const PtString& sText);

#define ZMV_FEHLER(text) ZMVFehler(kFehlerOrt, __LINE__, text)
