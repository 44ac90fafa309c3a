#include "support/htmlkontrast.h"

#include <regex>

#include "rahmen32/htmlseite.h"

namespace testsupport {

namespace {

COLORREF AusHex(const std::string& hex) {
  const unsigned long v = std::stoul(hex, nullptr, 16);
  return RGB(static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>(v & 0xFF));
}

}  // namespace

std::vector<Farbpaar> HtmlFarbpaare(const std::string& html) {
  static const std::regex paar("background:#([0-9a-f]{6});color:#([0-9a-f]{6})");
  std::vector<Farbpaar> out;
  for (auto it = std::sregex_iterator(html.begin(), html.end(), paar); it != std::sregex_iterator(); ++it)
    out.push_back({(*it)[0], Kontrast(AusHex((*it)[2]), AusHex((*it)[1]))});
  return out;
}

}  // namespace testsupport
