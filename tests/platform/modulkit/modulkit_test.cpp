#include <gtest/gtest.h>

#include "modulkit/modulkit.h"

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

}  // namespace
