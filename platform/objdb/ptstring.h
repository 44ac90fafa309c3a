#pragma once
// PtString: the text type of the whole system. It holds Windows-1252 text,
// one byte a character, so lengths, positions, cuts and character classes
// count bytes as the stored data and the record formats do.
//
// Construction from a C string or std::string takes UTF-8 (the encoding of
// the source files and of files read from disk) and converts it once; text
// that is already Windows-1252 comes in through FromCp1252.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

class PtString {
 public:
  static constexpr int npos = -1;

  PtString() = default;
  PtString(const char* utf8);         // NOLINT: literals convert implicitly
  PtString(const std::string& utf8);  // NOLINT
  PtString(std::string_view utf8);    // NOLINT
  explicit PtString(char c) : m_s(1, c) {}

  // Numbers as plain decimal text ("C" locale, no separators).
  explicit PtString(int n);
  explicit PtString(long n);
  explicit PtString(long long n);
  explicit PtString(unsigned int n);
  explicit PtString(unsigned long n);
  explicit PtString(unsigned long long n);

  static PtString FromCp1252(std::string_view bytes);
  static PtString FromUtf8(std::string_view utf8) { return PtString(utf8); }
  // A double with a fixed number of decimals, "." as separator.
  static PtString FromDouble(double d, int decimals);
  // An amount of whole cents with a fixed number of decimals (at least
  // 2), "." as separator: what FromDouble writes for it.
  static PtString FromCents(long long cent, int decimals);

  // The Windows-1252 bytes.
  const char* StrGet() const { return m_s.c_str(); }
  const std::string& Bytes() const { return m_s; }
  std::string& Bytes() { return m_s; }
  // The text in UTF-8, for files, XML and the terminal.
  std::string Utf8() const;

  int Len() const { return static_cast<int>(m_s.size()); }
  bool IsEmpty() const { return m_s.empty(); }
  void Empty() { m_s.clear(); }

  char operator[](int pos) const;  // 0 past the end
  char GetAt(int pos) const { return (*this)[pos]; }
  void SetAt(int pos, char c);

  // Position of the first occurrence at or after from, -1 when none.
  int Find(const PtString& what, int from = 0) const;
  int Find(char c, int from = 0) const;
  // Position of the last occurrence, -1 when none.
  int ReverseFind(char c) const;

  // Part of the text: count characters from pos (to the end when count < 0);
  // positions beyond the end give the empty text.
  PtString Copy(int pos, int count = npos) const;
  PtString Left(int count) const { return Copy(0, count); }
  PtString Right(int count) const;
  // Removes count characters from pos (to the end when count < 0).
  PtString& Cut(int pos, int count = npos);
  PtString& Insert(int pos, const PtString& what);

  PtString& ToUpper();  // in place, Windows-1252 letters included
  PtString& ToLower();
  PtString& Trim();     // blanks, tabs and line ends at both ends
  PtString& TrimLeft();
  PtString& TrimRight();
  // Replaces every occurrence at or after from; answers their number.
  int ReplaceAll(const PtString& what, const PtString& with, int from = 0);
  int Remove(char c);  // removes every c; answers their number
  // Removes the control characters (0x00 to 0x1F and DEL, 0x7F; the
  // characters from 0x80 are Windows-1252 text); answers their number.
  int RemoveControls();

  // Leading decimal number (blanks and a sign allowed); 0 when none.
  long ToLong() const;
  int ToInt() const;  // 0 as well when the number does not fit an int
  long long ToInt64() const;
  unsigned long ToULong() const;
  double ToDouble() const;  // "." as decimal point
  bool IsNumber() const;    // at least one digit and nothing but digits
  bool IsDigits() const { return IsNumber(); }

  int Compare(const PtString& other) const { return m_s.compare(other.m_s); }
  int CompareNoCase(const PtString& other) const;

  PtString& operator+=(const PtString& other) {
    m_s += other.m_s;
    return *this;
  }
  PtString& operator+=(const char* utf8) { return *this += PtString(utf8); }
  PtString& operator+=(char c) {
    m_s.push_back(c);
    return *this;
  }

  friend PtString operator+(PtString a, const PtString& b) { return a += b; }
  friend PtString operator+(PtString a, const char* b) { return a += PtString(b); }
  friend PtString operator+(const char* a, const PtString& b) { return PtString(a) += b; }
  friend PtString operator+(PtString a, char c) { return a += c; }

  friend bool operator==(const PtString& a, const PtString& b) { return a.m_s == b.m_s; }
  // A UTF-8 text: ASCII compares byte for byte, without a conversion.
  friend bool operator==(const PtString& a, const char* b) { return a.EqualsUtf8(b); }
  friend auto operator<=>(const PtString& a, const PtString& b) { return a.m_s <=> b.m_s; }

 private:
  bool EqualsUtf8(const char* utf8) const;
  std::string m_s;  // Windows-1252
};

// Writes the text as UTF-8.
std::ostream& operator<<(std::ostream& os, const PtString& s);

template <>
struct std::hash<PtString> {
  size_t operator()(const PtString& s) const noexcept { return std::hash<std::string>{}(s.Bytes()); }
};
