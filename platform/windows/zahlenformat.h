#pragma once
// GetNumberFormatA of Windows for the user's default locale, which on this
// system's installations is German: the digits grouped by three with ".",
// two decimals after ",", a leading "-" for negative numbers
// ("1234.5" -> "1.234,50").
#include <cstddef>

// Locale ids the module passes.
inline constexpr unsigned long LOCALE_USER_DEFAULT = 0x0400;
inline constexpr unsigned long LOCALE_CUSTOM_DEFAULT = 0x0C00;  // 3072

// The number in value ("C" notation: an optional "-", digits, an optional
// "." and digits) formatted into out (size characters with the ending 0).
// Only the user's default formats are kept: format must be null. The number
// of characters written including the ending 0, or 0 for a value that is no
// number, a format given, or a buffer too small.
int GetNumberFormatA(unsigned long locale, unsigned long flags, const char* value, const void* format, char* out,
                     int size);
