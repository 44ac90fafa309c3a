#pragma once
// Reads a drawn HTML page back: every "background:#…;color:#…" pair of it
// (inline styles and the style sheet), with its contrast; and finds a form's
// page among a run's pages.
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

struct Farbpaar {
  std::string text;  // the pair as it stands in the page
  double kontrast = 0;
};
std::vector<Farbpaar> HtmlFarbpaare(const std::string& html);

// A page's file name without the stored form's number ("ZMV1105-7_1.html"
// is "ZMV1105_1.html"): what a test expects of a form type's page.
std::string OhneFormularnummer(const std::string& datei);
// The drawn page of a form type in the run's folder ("ZMV1105_1.html",
// "EEL110121_1-lesen.html"): the welche-th (from 0) in the order of the
// run's index; a path that does not exist when there is none.
std::filesystem::path Formularseite(const std::filesystem::path& html, const std::string& name, size_t welche = 0);

}  // namespace testsupport
