// A page layout that cannot be read is reported once, however often the
// form window asks for the page, and fails the run: two runs on a copy of
// the shared demo run's data folder.
#include "demolauf.h"

namespace {

namespace fs = std::filesystem;

using DemoLaufMaske = DemoLauf;

size_t Vorkommen(const std::string& text, const std::string& teil) {
  size_t n = 0;
  for (size_t pos = text.find(teil); pos != std::string::npos; pos = text.find(teil, pos + 1)) ++n;
  return n;
}

TEST_F(DemoLaufMaske, APageThatCannotBeShownIsReportedOnceAndFailsTheRun) {
  const fs::path daten = Ordner().Path() / "maske";
  fs::copy(Daten(), daten, fs::copy_options::recursive);
  const fs::path layout = daten / "res" / "ZMV" / "EEL110121_2.RRC";
  // An item id that would wrap to another item.
  testsupport::WriteFile(layout, "maske|Seite 2|600,400\n4294968591|edit|10,10,120,20|0\n");
  const Hostlauf kaputt = Starte("--data " + daten.string(), "maske-kaputt");
  EXPECT_EQ(kaputt.rc, 1);
  const std::string grund = "Die Maske \"" + layout.string() + "\" hat in Zeile 2 keinen gültigen Eintrag";
  // Once where it is met, once in the run's result.
  EXPECT_EQ(Vorkommen(kaputt.out, grund) + Vorkommen(kaputt.err, grund), 2u) << kaputt.out << kaputt.err;
  EXPECT_NE(kaputt.err.find("Ergebnis: fehlgeschlagen: " + grund), std::string::npos) << kaputt.err;

  // An empty layout likewise.
  testsupport::WriteFile(layout, "");
  const Hostlauf leer = Starte("--data " + daten.string(), "maske-leer");
  EXPECT_EQ(leer.rc, 1);
  EXPECT_NE(leer.err.find("EEL110121_2.RRC\" enthält keinen Eintrag"), std::string::npos) << leer.err;
}

}  // namespace
