/*
 * Formats printf-style text with the calling thread switched to the "C" locale and gives the
 * thread its former locale back afterwards. Both public functions hand their argument list to
 * VFormat, which measures the text first and then writes it.
 */
#include "bbase/sprintfclocale.h"

#include <locale.h>

#include <cstdarg>
#include <cstdio>

namespace {

locale_t CLocale() {
  static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

// Switches the calling thread to the "C" locale for one scope.
class CLocaleScope {
 public:
  // If the locale could not be made, m_previous stays null and formatting runs in the thread's
  // current locale.
  CLocaleScope() : m_previous(CLocale() ? uselocale(CLocale()) : static_cast<locale_t>(nullptr)) {}
  ~CLocaleScope() {
    if (m_previous) uselocale(m_previous);
  }
  CLocaleScope(const CLocaleScope&) = delete;
  CLocaleScope& operator=(const CLocaleScope&) = delete;

 private:
  locale_t m_previous;
};

int VFormat(std::string& out, const char* format, va_list args) {
  out.clear();
  if (!format) return -1;
  CLocaleScope scope;
  va_list copy;
  // vsnprintf uses up the list it gets, so measuring needs its own copy.
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (n < 0) return -1;
  // One byte more for the terminating null: "%d" with 42 gives n = 2, a buffer of 3 and, after the
  // last resize, a text of 2.
  out.resize(static_cast<size_t>(n) + 1);
  n = std::vsnprintf(out.data(), out.size(), format, args);
  if (n < 0) {
    out.clear();
    return -1;
  }
  out.resize(static_cast<size_t>(n));
  return n;
}

}  // namespace

int SprintfCLocale(std::string& out, const char* format, ...) {
  va_list args;
  va_start(args, format);
  int n = VFormat(out, format, args);
  va_end(args);
  return n;
}

PtString FormatCLocale(const char* format, ...) {
  std::string out;
  va_list args;
  va_start(args, format);
  VFormat(out, format, args);
  va_end(args);
  // The formatted bytes are the system's own (Windows-1252) text.
  return PtString::FromCp1252(out);
}
