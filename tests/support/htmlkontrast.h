#pragma once
// Reads a drawn HTML page back: every "background:#…;color:#…" pair of it
// (inline styles and the style sheet), with its contrast.
#include <string>
#include <vector>

namespace testsupport {

struct Farbpaar {
  std::string text;  // the pair as it stands in the page
  double kontrast = 0;
};
std::vector<Farbpaar> HtmlFarbpaare(const std::string& html);

}  // namespace testsupport
