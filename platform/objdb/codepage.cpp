#include "objdb/codepage.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>

namespace objdb {
namespace {

// One conversion descriptor per direction and thread, opened on first use.
class Converter {
 public:
  Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
  ~Converter() {
    if (m_cd != reinterpret_cast<iconv_t>(-1)) iconv_close(m_cd);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts in; a sequence that cannot be converted is replaced by '?' and
  // skipped (one input byte, or a whole UTF-8 sequence). Returns false when
  // the input held an invalid sequence.
  bool Convert(std::string_view in, std::string& out, bool utf8Input, char ersatz = '?') {
    out.clear();
    if (m_cd == reinterpret_cast<iconv_t>(-1)) {
      out.assign(in);
      return false;
    }
    iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
    bool valid = true;
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char buffer[1024];
    while (srcLeft > 0) {
      char* dst = buffer;
      size_t dstLeft = sizeof buffer;
      size_t rc = iconv(m_cd, &src, &srcLeft, &dst, &dstLeft);
      out.append(buffer, sizeof buffer - dstLeft);
      if (rc != static_cast<size_t>(-1)) continue;
      if (errno == E2BIG) continue;
      if (errno == EILSEQ && utf8Input) {
        // A valid UTF-8 character without a place in the target code page.
        size_t len = SequenceLength(static_cast<unsigned char>(*src));
        if (len > 0 && len <= srcLeft && IsValidSequence(src, len)) {
          out.push_back(ersatz);
          src += len;
          srcLeft -= len;
          continue;
        }
      }
      // An invalid or incomplete sequence.
      valid = false;
      out.push_back('?');
      ++src;
      --srcLeft;
      iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
    }
    return valid;
  }

 private:
  static size_t SequenceLength(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c & 0xE0) == 0xC0) return 2;
    if ((c & 0xF0) == 0xE0) return 3;
    if ((c & 0xF8) == 0xF0) return 4;
    return 0;
  }
  static bool IsValidSequence(const char* p, size_t len) {
    for (size_t i = 1; i < len; ++i)
      if ((static_cast<unsigned char>(p[i]) & 0xC0) != 0x80) return false;
    return true;
  }
  iconv_t m_cd;
};

// The end of the run of ASCII bytes from i on: eight bytes at a time while
// none of them has its high bit set (a long text is mostly ASCII).
size_t AsciiBis(std::string_view s, size_t i) {
  constexpr uint64_t kHoch = 0x8080808080808080ULL;
  for (uint64_t acht; i + 8 <= s.size(); i += 8) {
    std::memcpy(&acht, s.data() + i, 8);
    if (acht & kHoch) break;
  }
  while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80) ++i;
  return i;
}

bool IsAscii(std::string_view s) { return AsciiBis(s, 0) == s.size(); }

// The characters of the bytes 0x80 to 0x9F of Windows-1252 (from 0xA0 on
// a byte is the character of its value); the five bytes without a
// character stand for the C1 control of their value.
constexpr char32_t kCp1252Hoch[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool IstC1OhneZeichen(unsigned char c) { return c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D; }

// The byte of a character of Windows-1252 (not ASCII, not a C1 control), or
// -1 when it has none there.
int Cp1252Byte(char32_t z) {
  if (z >= 0xA0 && z <= 0xFF) return static_cast<int>(z);
  for (int i = 0; i < 32; ++i)
    if (kCp1252Hoch[i] == z && !IstC1OhneZeichen(static_cast<unsigned char>(0x80 + i))) return 0x80 + i;
  return -1;
}

// Text of Windows-1252 characters in well-formed UTF-8 of two or three
// bytes converted without iconv, a table being much faster on the long
// texts of lists and pages; false (out undefined) for anything else, which
// the caller leaves to iconv and its handling of what does not fit.
bool Utf8ToCp1252Schnell(std::string_view utf8, std::string& out) {
  out.clear();
  out.reserve(utf8.size());
  const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
  const size_t n = utf8.size();
  for (size_t i = 0; i < n;) {
    const unsigned char c = p[i];
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
      ++i;
      continue;
    }
    char32_t z = 0;
    if ((c & 0xE0) == 0xC0 && i + 1 < n && (p[i + 1] & 0xC0) == 0x80) {
      z = (static_cast<char32_t>(c & 0x1F) << 6) | (p[i + 1] & 0x3F);
      if (z < 0x80) return false;
      i += 2;
    } else if ((c & 0xF0) == 0xE0 && i + 2 < n && (p[i + 1] & 0xC0) == 0x80 && (p[i + 2] & 0xC0) == 0x80) {
      z = (static_cast<char32_t>(c & 0x0F) << 12) | (static_cast<char32_t>(p[i + 1] & 0x3F) << 6) | (p[i + 2] & 0x3F);
      if (z < 0x800 || (z >= 0xD800 && z <= 0xDFFF)) return false;
      i += 3;
    } else {
      return false;
    }
    const int b = Cp1252Byte(z);
    if (b < 0) return false;
    out.push_back(static_cast<char>(b));
  }
  return true;
}

void Utf8Anhaengen(std::string& out, char32_t z) {
  if (z < 0x80) {
    out.push_back(static_cast<char>(z));
  } else if (z < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (z >> 6)));
    out.push_back(static_cast<char>(0x80 | (z & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (z >> 12)));
    out.push_back(static_cast<char>(0x80 | ((z >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (z & 0x3F)));
  }
}

}  // namespace

bool Utf8ToCp1252(std::string_view utf8, std::string& out) { return Utf8ToCp1252(utf8, out, '?'); }

bool Utf8ToCp1252(std::string_view utf8, std::string& out, char ersatz) {
  if (IsAscii(utf8)) {
    out.assign(utf8);
    return true;
  }
  if (Utf8ToCp1252Schnell(utf8, out)) return true;
  thread_local Converter conv("CP1252", "UTF-8");
  if (conv.Convert(utf8, out, true, ersatz)) return true;
  out.assign(utf8);
  return false;
}

std::string Utf8ToCp1252(std::string_view utf8) {
  std::string out;
  Utf8ToCp1252(utf8, out);
  return out;
}

std::string Cp1252ToUtf8(std::string_view cp1252) {
  if (IsAscii(cp1252)) return std::string(cp1252);
  std::string out;
  out.reserve(cp1252.size() + cp1252.size() / 2);
  Cp1252ToUtf8Anhaengen(cp1252, out);
  return out;
}

void Cp1252ToUtf8Anhaengen(std::string_view cp1252, std::string& out) {
  // By the table: the five bytes of 1252 without a character (0x81, 0x8D,
  // 0x8F, 0x90, 0x9D) become the C1 control of the same value.
  for (size_t i = 0; i < cp1252.size();) {
    const size_t ascii = AsciiBis(cp1252, i);
    out.append(cp1252.data() + i, ascii - i);
    if (ascii == cp1252.size()) break;
    const auto c = static_cast<unsigned char>(cp1252[ascii]);
    Utf8Anhaengen(out, c < 0xA0 ? kCp1252Hoch[c - 0x80] : static_cast<char32_t>(c));
    i = ascii + 1;
  }
}

std::string Cp1252ToCp850(std::string_view cp1252) {
  if (IsAscii(cp1252)) return std::string(cp1252);
  std::string utf8 = Cp1252ToUtf8(cp1252);
  thread_local Converter conv("CP850", "UTF-8");
  std::string out;
  conv.Convert(utf8, out, true);
  return out;
}

std::string Cp850ToCp1252(std::string_view cp850) {
  if (IsAscii(cp850)) return std::string(cp850);
  thread_local Converter conv("UTF-8", "CP850");
  std::string utf8;
  conv.Convert(cp850, utf8, false);
  return Utf8ToCp1252(utf8);
}

}  // namespace objdb
