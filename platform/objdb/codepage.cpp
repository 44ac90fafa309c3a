#include "objdb/codepage.h"

#include <iconv.h>

#include <cerrno>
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

bool IsAscii(std::string_view s) {
  for (unsigned char c : s)
    if (c >= 0x80) return false;
  return true;
}

}  // namespace

bool Utf8ToCp1252(std::string_view utf8, std::string& out) { return Utf8ToCp1252(utf8, out, '?'); }

bool Utf8ToCp1252(std::string_view utf8, std::string& out, char ersatz) {
  if (IsAscii(utf8)) {
    out.assign(utf8);
    return true;
  }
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
  // Five bytes of 1252 (0x81, 0x8D, 0x8F, 0x90, 0x9D) have no character;
  // they are kept as the C1 control of the same value.
  std::string out;
  out.reserve(cp1252.size() * 2);
  thread_local Converter conv("UTF-8", "CP1252");
  for (size_t i = 0; i < cp1252.size();) {
    size_t j = i;
    while (j < cp1252.size()) {
      unsigned char c = static_cast<unsigned char>(cp1252[j]);
      if (c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D) break;
      ++j;
    }
    if (j > i) {
      std::string part;
      conv.Convert(cp1252.substr(i, j - i), part, false);
      out += part;
    }
    if (j < cp1252.size()) {
      unsigned char c = static_cast<unsigned char>(cp1252[j]);
      out.push_back(static_cast<char>(0xC2));
      out.push_back(static_cast<char>(c));
      ++j;
    }
    i = j;
  }
  return out;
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
