#include <gtest/gtest.h>

#include "fiskalkit/fiskalkit.h"
#include "instkonf/instkonf.h"
#include "support/testsupport.h"

namespace {

class Druck : public ::testing::Test {
 protected:
  void SetUp() override {
    m_vorher = InstKonfGetDataFolder();
    InstKonfSetDataFolder(m_dir.Path().string() + "/");
    mfc::Umgebung::Get().Zuruecksetzen();
  }
  void TearDown() override {
    InstKonfSetDataFolder(m_vorher);
    mfc::Umgebung::Get().Zuruecksetzen();
  }
  testsupport::TempDir m_dir;
  std::string m_vorher;
};

TEST_F(Druck, PrintDialogFilesOnePagePerFormOnlyWhenThePrintIsConfirmed) {
  CDocument a, b;
  a.m_bAutoDelete = b.m_bAutoDelete = false;
  a.SetTitle(PtString("Arbeitsbescheinigung"));
  b.SetTitle(PtString("Entgeltbescheinigung"));
  CTFormularHandler job(PtString("ZMV Formulare"));
  FormularPrintInfo info;
  info.m_pDocument = &a;
  job.Add(info);
  info.m_pDocument = &b;
  job.Add(info);

  DlgFrmDruck abgebrochen(PtString("ZMV"), &job);
  EXPECT_EQ(abgebrochen.DoModal(), IDCANCEL);
  EXPECT_TRUE(abgebrochen.GetAblage().empty());

  mfc::Umgebung::Get().SetzeAntwort("DlgFrmDruck", {IDOK, {}, nullptr});
  DlgFrmDruck druck(PtString("ZMV"), &job);
  EXPECT_EQ(druck.DoModal(), IDOK);
  EXPECT_EQ(druck.GetAblage(), m_dir.File("listen/0001.txt"));
  EXPECT_EQ(testsupport::ReadFile(druck.GetAblage()),
            "ZMV Formulare\n--- Seite 1 ---\nArbeitsbescheinigung\n--- Seite 2 ---\nEntgeltbescheinigung\n");
}

}  // namespace

namespace {

TEST(ReligionElster, CodesOfTheDenominationTableAndNothingForTheRest) {
  const std::pair<const char*, int> faelle[] = {
      {"ev", 2}, {"rk", 3}, {"RK", 3}, {" vd ", 11}, {"jd", 18}, {"so", 19}, {"", 0}, {"  ", 0}, {"xx", 0}, {"evangelisch", 0}};
  for (const auto& [code, nummer] : faelle) EXPECT_EQ(GetReligionCodeElster(PtString(code)), nummer) << code;
}

}  // namespace
