#pragma once
// An error line of the module's own checks, "<place>,<line>: <text>", in the
// message queue. The caller names its place; the line is the caller's own.
// The place is an argument, not a name the macro finds: the library is
// compiled in batches, where a file-local place constant of one file would
// silently serve its neighbours too. (The line comes from the builtin both
// compilers have: the sanitizer build's clang has no std::source_location
// with this standard library.)
#include "objdb/ptstring.h"

void ZMVFehler(const char* pszOrt, const PtString& sText, int zeile = __builtin_LINE());
