#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "instkonf/instkonf.h"
#include "modulkit/modulkit.h"
#include "rahmen32/propertysheet.h"
#include "support/testsupport.h"

namespace {

// A grid over a cell function: row 0 the header, two entries.
struct Tabelle : ::testing::Test {
  Tabelle() : link(0, 2) {
    link.SetZellenWert([](int row, int col, PtString& text) {
      if (col < 1 || col > 2) return 0;
      text = row == 0 ? PtString(col == 1 ? "Nr." : "Name") : PtString(std::to_string(row * 10 + col));
      return 1;
    });
    grid.SetDataLink(&link);
    grid.SetRowCount(2);
    grid.SetEreignis([this](int code, int wert, int col) {
      ereignisse.push_back(std::to_string(code) + ":" + std::to_string(wert) + ":" + std::to_string(col));
      return code == 1 ? 1 : 0;
    });
  }
  BGridLinkData link;
  BGridCtrl grid;
  std::vector<std::string> ereignisse;
};

TEST_F(Tabelle, CellsSelectionNotificationsAndTheDrawnTable) {
  EXPECT_EQ(grid.GetRowCount(), 2);
  EXPECT_EQ(link.GetValue(0, 2).Utf8(), "Name");
  EXPECT_EQ(link.GetValue(2, 1).Utf8(), "21");
  EXPECT_EQ(link.GetValue(3, 1).Utf8(), "");  // past the entries
  std::vector<int> rows;
  EXPECT_EQ(grid.GetSelectedRows(rows), 0);
  EXPECT_EQ(grid.KlickeZeile(2), 0);
  EXPECT_EQ(grid.KlickeZeile(1, true), 0);
  EXPECT_EQ(grid.GetSelectedRows(rows), 2);
  EXPECT_EQ(rows, (std::vector<int>{1, 2}));
  EXPECT_EQ(grid.DoppelKlick(2), 1);
  EXPECT_EQ(grid.KlickeKopf(1, true), 0);
  EXPECT_EQ(grid.KlickeZeile(3), 0);  // no such row: nothing
  EXPECT_EQ(ereignisse, (std::vector<std::string>{"0:2:0", "0:1:0", "1:1:0", "10:0:1"}));
  grid.SetCurSel(1);
  grid.SetColWidth(1, 40);
  grid.SetSortMark(1, -1);
  grid.SetZebra(true);
  grid.Redraw();
  EXPECT_EQ(grid.GetRedrawCount(), 1);
  // Fewer rows: a chosen row past the end is no longer chosen.
  grid.SelectRows({1, 2});
  grid.SetRowCount(1);
  EXPECT_EQ(grid.GetSelectedRows(rows), 1);
  grid.SetRowCount(2);
  CNTabelle t;
  ASSERT_TRUE(grid.GetTabelle(t));
  EXPECT_EQ(t.zeilen.size(), 3u);
  EXPECT_EQ(t.markiert, (std::vector<long>{1}));
  EXPECT_EQ(t.sortierung, (std::vector<int>{-1, 0}));
}

// A list of the whole staff is drawn with the rows of its window: only
// those are read from the link, the rest is counted.
TEST_F(Tabelle, ALongListShowsTheRowsOfItsWindowAndReadsNoOther) {
  int hoechsteZeile = 0;
  link.SetZellenWert([&](int row, int col, PtString& text) {
    hoechsteZeile = std::max(hoechsteZeile, row);
    if (col < 1 || col > 2) return 0;
    text = row == 0 ? PtString(col == 1 ? "Nr." : "Name") : PtString(std::to_string(row));
    return 1;
  });
  grid.SetRowCount(250);
  grid.SelectRows({3, 180});
  CNTabelle t;
  ASSERT_TRUE(grid.GetTabelle(t));
  ASSERT_EQ(t.zeilen.size(), 101u);
  EXPECT_EQ(t.zeilen[100][0].Utf8(), "100");
  EXPECT_EQ(t.weitere, 150);
  EXPECT_EQ(hoechsteZeile, 100);
  EXPECT_EQ(t.markiert, (std::vector<long>{3}));
  // The window moves a page at a time: the page that holds the row asked
  // for, its rows counted from 1 below the head, the chosen row among them.
  EXPECT_EQ(grid.Blaettere(150), 0);
  ASSERT_TRUE(grid.GetTabelle(t));
  ASSERT_EQ(t.zeilen.size(), 101u);
  EXPECT_EQ(t.zeilen[1][0].Utf8(), "101");
  EXPECT_EQ(t.erste, 100);
  EXPECT_EQ(t.weitere, 50);
  EXPECT_EQ(t.markiert, (std::vector<long>{80}));
  EXPECT_EQ(hoechsteZeile, 200);
  EXPECT_EQ(grid.WaehleZeile(5, false), 0);
  EXPECT_EQ(ereignisse, (std::vector<std::string>{"0:105:0"}));
  // Past the end: the last page; a shorter list shows its own last page.
  EXPECT_EQ(grid.Blaettere(1000), 0);
  ASSERT_TRUE(grid.GetTabelle(t));
  EXPECT_EQ(t.erste, 200);
  EXPECT_EQ(t.zeilen.size(), 51u);
  EXPECT_EQ(t.weitere, 0);
  grid.SetRowCount(120);
  ASSERT_TRUE(grid.GetTabelle(t));
  EXPECT_EQ(t.erste, 100);
  EXPECT_EQ(t.zeilen.back()[0].Utf8(), "120");
  // A short list has no such line.
  grid.SetRowCount(2);
  ASSERT_TRUE(grid.GetTabelle(t));
  EXPECT_EQ(t.erste, 0);
  EXPECT_EQ(t.weitere, 0);
}

TEST(Datumsfeld, MonthAndDateTexts) {
  CTDate3Edit edit;
  edit.SetWindowText("03.2021");
  EXPECT_EQ(edit.GetPtDate(), PtDate(1, 3, 2021));
  edit.SetWindowText("15.04.2021");
  EXPECT_EQ(edit.GetPtDate(), PtDate(15, 4, 2021));
  for (const char* falsch : {"", "13.2021", "3.2021x", "31.02.2021"}) {
    edit.SetWindowText(falsch);
    EXPECT_TRUE(edit.GetPtDate().IsNull()) << falsch;
  }
  edit.SetMonatsAnzeige(true);
  edit.SetPtDate(PtDate(20, 11, 2020));
  EXPECT_EQ(edit.GetWindowText().Utf8(), "11.2020");
}

// Pages made on first activation, told when they become and stop being
// active; item layers of a layout.
class Seite : public CNScrollPropertyPage {
 public:
  Seite(const PtString& layout, std::vector<std::string>& log, const char* name)
      : CNScrollPropertyPage(layout, nullptr), m_log(log), m_name(name) {}
  BOOL OnInitDialog() override {
    m_log.push_back(m_name + " init");
    return 1;
  }
  BOOL OnSetActive() override {
    m_log.push_back(m_name + " aktiv");
    return 1;
  }
  BOOL OnKillActive() override {
    m_log.push_back(m_name + " inaktiv");
    return 1;
  }
  std::vector<std::string>& m_log;
  std::string m_name;
};

TEST(Blatt, PagesActivateInOrderAndLayersShowTheirItems) {
  testsupport::TempDir dir;
  std::filesystem::create_directories(dir.Path() / "res");
  testsupport::WriteFile(dir.Path() / "res" / "SEITE.RRC",
                         "maske|Seite|300,200\n1|static|0,0,10,10|0|immer\n2|static|0,0,10,10|0|eins|||1\n"
                         "3|static|0,0,10,10|0|drei|||3\n");
  const std::string vorher = InstKonfGetDataFolder();
  InstKonfSetDataFolder(dir.Path().string() + "/");
  CWnd eltern;
  eltern.Create(nullptr, 1, WS_VISIBLE, CRect());
  auto sheet = CNPropertySheet::CreateItem(CRect(0, 0, 400, 300), &eltern, 10331, 0, 1);
  ASSERT_TRUE(sheet);
  std::vector<std::string> log;
  sheet->AddPage(std::make_unique<Seite>("*SEITE.RRC", log, "A"));
  sheet->AddPage(std::make_unique<Seite>("*SEITE.RRC", log, "B"));
  EXPECT_EQ(sheet->GetActiveIndex(), 0);
  EXPECT_TRUE(sheet->SetActivePage(1));
  EXPECT_FALSE(sheet->SetActivePage(2));
  EXPECT_EQ(log, (std::vector<std::string>{"A init", "A aktiv", "A inaktiv", "B init", "B aktiv"}));
  CNScrollPropertyPage* b = sheet->GetActivePage();
  EXPECT_EQ(b->GetScrollHoehe(), 200);
  EXPECT_TRUE(b->FindItem(1)->IsWindowVisible());
  EXPECT_TRUE(b->FindItem(2)->IsWindowVisible());
  EXPECT_FALSE(b->FindItem(3)->IsWindowVisible());
  b->SetItemLayer(3);
  EXPECT_FALSE(b->FindItem(2)->IsWindowVisible());
  EXPECT_TRUE(b->FindItem(3)->IsWindowVisible());
  InstKonfSetDataFolder(vorher);
}

}  // namespace
