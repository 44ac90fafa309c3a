/*
 * Implements a string that holds its text as Windows-1252 bytes, one byte per character, so
 * positions and lengths are plain byte indices. UTF-8 is converted on the way in by the text
 * constructors and on the way out by Utf8; the work between runs on the stored bytes. Searches
 * report a miss as -1, and the editing methods change the object in place, several returning it
 * for chaining. Number parsing answers 0 for text it cannot use instead of reporting an error.
 */
#include "objdb/ptstring.h"

#include <limits>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ostream>

#include "objdb/codepage.h"

namespace {

// A fixed set, independent of the locale. The no-break space 0xA0 is not in it, so trimming leaves
// it in place.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// Upper and lower case of a Windows-1252 byte. Letters of 0xE0..0xFE map to
// 0xC0..0xDE except the division sign 0xF7; š, œ, ž and ÿ have their own
// places.
unsigned char Upper1252(unsigned char c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  if (c == 0x9A) return 0x8A;  // š
  if (c == 0x9C) return 0x8C;  // œ
  if (c == 0x9E) return 0x8E;  // ž
  if (c == 0xFF) return 0x9F;  // ÿ
  return c;
}

unsigned char Lower1252(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  // The multiplication sign 0xD7 is left out, or it would turn into the division sign 0xF7. The
  // sharp s (0xDF) lies outside both ranges and stays as it is in either direction.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  if (c == 0x8A) return 0x9A;
  if (c == 0x8C) return 0x9C;
  if (c == 0x8E) return 0x9E;
  if (c == 0x9F) return 0xFF;
  return c;
}

template <typename T>
std::string ToText(T n) {
  // A 64-bit integer needs at most 20 characters with its sign, so to_chars cannot run out of room
  // and its error code needs no check.
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, n);
  return std::string(buf, res.ptr);
}

}  // namespace

PtString::PtString(const char* utf8) {
  if (utf8) objdb::Utf8ToCp1252(utf8, m_s);
}
PtString::PtString(const std::string& utf8) { objdb::Utf8ToCp1252(utf8, m_s); }
PtString::PtString(std::string_view utf8) { objdb::Utf8ToCp1252(utf8, m_s); }
PtString::PtString(int n) : m_s(ToText(n)) {}
PtString::PtString(long n) : m_s(ToText(n)) {}
PtString::PtString(long long n) : m_s(ToText(n)) {}
PtString::PtString(unsigned int n) : m_s(ToText(n)) {}
PtString::PtString(unsigned long n) : m_s(ToText(n)) {}
PtString::PtString(unsigned long long n) : m_s(ToText(n)) {}

// Takes the bytes as they are. The string_view constructor would read them as UTF-8, so text
// already in Windows-1252 has to come through here.
PtString PtString::FromCp1252(std::string_view bytes) {
  PtString s;
  s.m_s.assign(bytes);
  return s;
}

// Writes an amount with integer arithmetic only: -5 cents give the magnitude 5, whole part 0 and
// digits 05, so "-0.05". At least two decimals appear, even when fewer are asked for; further ones
// are zeros.
PtString PtString::FromCents(long long cent, int decimals) {
  // The digits of the amount from its magnitude (no overflow at the
  // smallest number).
  const unsigned long long betrag =
      cent < 0 ? 0ULL - static_cast<unsigned long long>(cent) : static_cast<unsigned long long>(cent);
  char ganz[24];
  const char* ende = std::to_chars(ganz, ganz + sizeof ganz, betrag / 100).ptr;
  PtString s;
  std::string& t = s.m_s;
  // The 2 is room for the sign and the point.
  t.reserve(static_cast<size_t>(ende - ganz) + 2 + static_cast<size_t>(std::max(decimals, 2)));
  if (cent < 0) t += '-';
  t.append(ganz, static_cast<size_t>(ende - ganz));
  t += '.';
  t += static_cast<char>('0' + betrag % 100 / 10);
  t += static_cast<char>('0' + betrag % 10);
  if (decimals > 2) t.append(static_cast<size_t>(decimals - 2), '0');
  return s;
}

PtString PtString::FromDouble(double d, int decimals) {
  if (decimals < 0) decimals = 0;
  // snprintf honours the process locale; the "C" locale is the default for
  // every program of this system, which never calls setlocale.
  char buf[64];
  // A number of whole cents below 10^7 (an amount) is written from its
  // cents: within 10^-8 of them, far inside half the last decimal's unit
  // and far above the product's rounding, it prints as they do.
  if (decimals >= 2 && decimals <= 6 && std::fabs(d) < 1e7) {
    const double cent = d * 100;
    const double ganz = std::nearbyint(cent);
    // With 4 decimals, 12.34 becomes 1234 cents and prints as "12.3400". Zero cents go on to
    // snprintf, because a small negative number prints there as "-0.00" and the integer form would
    // lose that sign.
    if (ganz != 0 && std::fabs(cent - ganz) < 1e-6) return FromCents(static_cast<long long>(ganz), decimals);
  }
  // Most other numbers fit a small buffer: formatted once; a longer one
  // again into a text of its length.
  const int n = std::snprintf(buf, sizeof buf, "%.*f", decimals, d);
  if (n <= 0) return PtString();
  if (static_cast<size_t>(n) < sizeof buf) return FromCp1252(std::string_view(buf, static_cast<size_t>(n)));
  // The extra byte takes the terminator snprintf writes; the resize below drops it again.
  std::string text(static_cast<size_t>(n) + 1, '\0');
  std::snprintf(text.data(), text.size(), "%.*f", decimals, d);
  text.resize(static_cast<size_t>(n));
  return FromCp1252(text);
}

std::string PtString::Utf8() const { return objdb::Cp1252ToUtf8(m_s); }

// Outside the text the answer is 0, so a loop may read one past the end and stop there.
char PtString::operator[](int pos) const {
  if (pos < 0 || pos >= Len()) return 0;
  return m_s[static_cast<size_t>(pos)];
}

void PtString::SetAt(int pos, char c) {
  if (pos >= 0 && pos < Len()) m_s[static_cast<size_t>(pos)] = c;
}

int PtString::Find(const PtString& what, int from) const {
  if (from < 0) from = 0;
  // A start exactly at the end is allowed: an empty search text is found there. The character
  // search below can refuse it, since no character stands at that position.
  if (from > Len()) return -1;
  size_t p = m_s.find(what.m_s, static_cast<size_t>(from));
  return p == std::string::npos ? -1 : static_cast<int>(p);
}

int PtString::Find(char c, int from) const {
  if (from < 0) from = 0;
  if (from >= Len()) return -1;
  size_t p = m_s.find(c, static_cast<size_t>(from));
  return p == std::string::npos ? -1 : static_cast<int>(p);
}

int PtString::ReverseFind(char c) const {
  size_t p = m_s.rfind(c);
  return p == std::string::npos ? -1 : static_cast<int>(p);
}

// A negative count means up to the end, which Right relies on. A negative position counts as 0,
// without shortening the count.
PtString PtString::Copy(int pos, int count) const {
  if (pos < 0) pos = 0;
  if (pos >= Len() || count == 0) return PtString();
  size_t n = count < 0 ? std::string::npos : static_cast<size_t>(count);
  return FromCp1252(std::string_view(m_s).substr(static_cast<size_t>(pos), n));
}

PtString PtString::Right(int count) const {
  if (count <= 0) return PtString();
  if (count >= Len()) return *this;
  return Copy(Len() - count);
}

// Positions and counts are read as in Copy, so Cut removes just what Copy would return for the
// same arguments.
PtString& PtString::Cut(int pos, int count) {
  if (pos < 0) pos = 0;
  if (pos >= Len() || count == 0) return *this;
  size_t n = count < 0 ? std::string::npos : static_cast<size_t>(count);
  m_s.erase(static_cast<size_t>(pos), n);
  return *this;
}

PtString& PtString::Insert(int pos, const PtString& what) {
  // A position outside the text is moved to the nearer end, so the text is put in front or
  // appended.
  pos = std::clamp(pos, 0, Len());
  m_s.insert(static_cast<size_t>(pos), what.m_s);
  return *this;
}

PtString& PtString::ToUpper() {
  for (char& c : m_s) c = static_cast<char>(Upper1252(static_cast<unsigned char>(c)));
  return *this;
}

PtString& PtString::ToLower() {
  for (char& c : m_s) c = static_cast<char>(Lower1252(static_cast<unsigned char>(c)));
  return *this;
}

PtString& PtString::TrimLeft() {
  size_t i = 0;
  while (i < m_s.size() && IsSpace(m_s[i])) ++i;
  m_s.erase(0, i);
  return *this;
}

PtString& PtString::TrimRight() {
  while (!m_s.empty() && IsSpace(m_s.back())) m_s.pop_back();
  return *this;
}

// The right end goes first, so that the erase at the front has fewer bytes to move.
PtString& PtString::Trim() { return TrimRight().TrimLeft(); }

int PtString::ReplaceAll(const PtString& what, const PtString& with, int from) {
  // An empty text matches at every position without advancing, so it would never let the loop end
  // when the replacement is empty too.
  if (what.IsEmpty()) return 0;
  if (from < 0) from = 0;
  int count = 0;
  size_t p = static_cast<size_t>(from);
  while (p <= m_s.size() && (p = m_s.find(what.m_s, p)) != std::string::npos) {
    m_s.replace(p, what.m_s.size(), with.m_s);
    // The search goes on behind the inserted text, so a replacement containing the searched text
    // is not replaced again: "a" by "aa" turns "aba" into "aabaa" and counts 2.
    p += with.m_s.size();
    ++count;
  }
  return count;
}

int PtString::Remove(char c) {
  size_t before = m_s.size();
  m_s.erase(std::remove(m_s.begin(), m_s.end(), c), m_s.end());
  return static_cast<int>(before - m_s.size());
}

// Tabs and line breaks are control characters too and go without a space in their place: "a", tab,
// "b" becomes "ab".
int PtString::RemoveControls() {
  const size_t before = m_s.size();
  m_s.erase(std::remove_if(m_s.begin(), m_s.end(),
                           [](char c) {
                             const auto b = static_cast<unsigned char>(c);
                             return b < 0x20 || b == 0x7F;
                           }),
            m_s.end());
  return static_cast<int>(before - m_s.size());
}

// Reads leading digits after optional white space and sign and ignores what follows: "12 kg" gives
// 12. Text without a number gives 0, and so does one beyond 64 bits, where strtoll itself would
// answer the nearest limit.
long long PtString::ToInt64() const {
  errno = 0;
  char* end = nullptr;
  long long v = std::strtoll(m_s.c_str(), &end, 10);
  if (errno == ERANGE) return 0;
  return v;
}

long PtString::ToLong() const { return static_cast<long>(ToInt64()); }

int PtString::ToInt() const {
  const long long v = ToInt64();
  // A value that does not fit an int gives 0 and is not cut to its low bits: "3000000000" gives 0.
  return v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max() ? 0 : static_cast<int>(v);
}

unsigned long PtString::ToULong() const {
  long long v = ToInt64();
  return static_cast<unsigned long>(v);
}

// In the "C" locale only a point separates decimals; a comma ends the number, so "12,50" gives 12.
double PtString::ToDouble() const {
  char* end = nullptr;
  double v = std::strtod(m_s.c_str(), &end);
  return end == m_s.c_str() ? 0.0 : v;
}

// Digits only: a sign, a point or a space makes it false. The length is not limited, so a text
// that passes can still be too large for ToInt and give 0 there.
bool PtString::IsNumber() const {
  if (m_s.empty()) return false;
  for (char c : m_s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Folds copies, leaving both operands unchanged.
int PtString::CompareNoCase(const PtString& other) const {
  PtString a = *this, b = other;
  a.ToUpper();
  b.ToUpper();
  return a.Compare(b);
}

std::ostream& operator<<(std::ostream& os, const PtString& s) { return os << s.Utf8(); }

// Plain ASCII has the same bytes in both encodings and is compared without a conversion; the first
// byte from 0x80 on makes it convert the whole text. A null pointer equals the empty string.
bool PtString::EqualsUtf8(const char* utf8) const {
  std::string_view b(utf8 ? utf8 : "");
  for (char c : b)
    if (static_cast<unsigned char>(c) >= 0x80) return *this == PtString(b.data());
  return m_s == b;
}
