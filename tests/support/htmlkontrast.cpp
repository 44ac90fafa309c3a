/*
 * Reads drawn pages with regular expressions: colour pairs with their contrast, and a form's page
 * found through the links of index.html.
 */
#include "support/htmlkontrast.h"

#include <regex>

#include "rahmen32/htmlseite.h"
#include "support/testsupport.h"

namespace testsupport {

namespace {

// Takes rrggbb with red in the highest byte: "1a2b3c" gives red 0x1a, green 0x2b, blue 0x3c.
COLORREF AusHex(const std::string& hex) {
  const unsigned long v = std::stoul(hex, nullptr, 16);
  return RGB(static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>(v & 0xFF));
}

}  // namespace

std::vector<Farbpaar> HtmlFarbpaare(const std::string& html) {
  // Matches just lower-case digits and the background directly before the text colour.
  static const std::regex paar("background:#([0-9a-f]{6});color:#([0-9a-f]{6})");
  std::vector<Farbpaar> out;
  for (auto it = std::sregex_iterator(html.begin(), html.end(), paar); it != std::sregex_iterator(); ++it)
    out.push_back({(*it)[0], Kontrast(AusHex((*it)[2]), AusHex((*it)[1]))});
  return out;
}

std::string OhneFormularnummer(const std::string& datei) {
  static const std::regex nummer("^([A-Z]+[0-9]+)-[0-9]+(_[0-9]+)");
  return std::regex_replace(datei, nummer, "$1$2");
}

std::filesystem::path Formularseite(const std::filesystem::path& html, const std::string& name, size_t welche) {
  const std::string index = ReadFile(html / "index.html");
  static const std::regex eintrag("<li><a href=\"([^\"]+)\">");
  // The name is tested first, so welche counts down on matching pages alone: with 1 the first
  // match is passed over and the second returned.
  for (auto it = std::sregex_iterator(index.begin(), index.end(), eintrag); it != std::sregex_iterator(); ++it)
    if (OhneFormularnummer((*it)[1]) == name && welche-- == 0) return html / (*it)[1].str();
  return html / name;
}

}  // namespace testsupport
