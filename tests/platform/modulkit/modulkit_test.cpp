#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "modulkit/modulkit.h"
#include "modulkit/pictedit.h"

namespace {

TEST(Verzeichnisauswahl, AnswersTheChosenFolder) {
  mfc::Umgebung::Get().Zuruecksetzen();
  PtString ordner("/alt");
  EXPECT_FALSE(StarteVerzeichnisAuswahl(nullptr, PtString("Zielordner"), ordner));  // cancelled
  EXPECT_EQ(ordner.Utf8(), "/alt");
  mfc::Umgebung::Get().SetzeAntwort("CTVerzeichnisAuswahl", {IDOK, {{1000, PtString("/daten/neu")}}, nullptr});
  EXPECT_TRUE(StarteVerzeichnisAuswahl(nullptr, PtString("Zielordner"), ordner));
  EXPECT_EQ(ordner.Utf8(), "/daten/neu");
  EXPECT_EQ(mfc::Umgebung::Get().m_dialoge.back().titel.Utf8(), "Zielordner");
  mfc::Umgebung::Get().Zuruecksetzen();
}

// What a picture edit keeps of a typed text, and how it shows it.
TEST(PictEdit, KeepsWhatFitsThePictureAndShowsItFormatted) {
  struct Fall {
    const char* bild;
    const char* getippt;
    const char* gehalten;
    const char* gezeigt;
  };
  const Fall faelle[] = {
      {"9999", "2021", "2021", "2021"},
      {"9999", "20a21", "2021", "2021"},        // a letter is dropped
      {"9999", "202122", "2021", "2021"},       // cut at the picture's length
      {"9999", "", "", ""},
      {"99/.9999", "012020", "012020", "01.2020"},
      {"99/.9999", "01.2020", "012020", "01.2020"},  // the typed literal is the picture's
      {"99/.9999", "01", "01", "01"},                // no literal after the last character
      {"99/.9999", "013", "013", "01.3"},
      {"99/.9999", "", "", ""},
      {"", "ab.1", "ab.1", "ab.1"},  // no picture: a plain edit
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::string(f.bild) + " <- " + f.getippt);
    CTPictEdit edit;
    edit.SetPicture(PtString(f.bild));
    EXPECT_EQ(edit.SetItemText(PtString(f.getippt)).Utf8(), f.gehalten);
    EXPECT_EQ(edit.GetWindowText().Utf8(), f.gehalten);
    EXPECT_EQ(edit.GetFormattedText().Utf8(), f.gezeigt);
  }
  // A picture set later keeps the text, made to fit.
  CTPictEdit edit;
  edit.SetItemText(PtString("2021x"));
  edit.SetPicture(PtString("9999"));
  EXPECT_EQ(edit.GetWindowText().Utf8(), "2021");
  std::unique_ptr<CNItemBase> kopie(edit.DuplicateItem());
  EXPECT_EQ(dynamic_cast<CTPictEdit&>(*kopie).GetPicture().Utf8(), "9999");
}

}  // namespace
