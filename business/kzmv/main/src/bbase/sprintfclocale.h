#pragma once
// printf-style formatting with the "C" locale, so that numbers written into
// records and protocols never take the user's decimal comma. The locale is
// made on first use and kept for the life of the process.
#include <string>

#include "objdb/ptstring.h"

// Formats into out (any length); answers the number of characters written,
// or -1 when formatting fails (out is then empty).
int SprintfCLocale(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
// The same as a text; empty when formatting fails. Format and text
// arguments are taken as Windows-1252 bytes (PtString::StrGet), as the
// records carry them.
PtString FormatCLocale(const char* format, ...) __attribute__((format(printf, 1, 2)));
