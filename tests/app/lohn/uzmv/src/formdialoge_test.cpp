/*
 * Covers the form dialogs: choosing a layout, exchanging dates and months between controls and
 * PtDate values, and creating grids in place of layout placeholders. Some checks need just a
 * constructed object; those that run a dialog queue an answer beforehand and inspect or fill the
 * controls in its callback. Months are entered as MM.JJJJ and come back as the first day of the
 * month or as a TMonatJahr.
 */
#include <gtest/gtest.h>

#include <string>

#include "dialogs/askmonatdlg.h"
#include "dialogs/zmvbestandsmanagerdlg.h"
#include "basis/zmvdialogobjekte.h"
#include "dialogs/zmvneudlg.h"
#include "dialogs/zmvsammelerstellungdialog.h"
#include "dialogs/zmvvorschlagslistedlg.h"
#include "support/uzmvumgebung.h"

namespace {

using testsupport::UzmvUmgebung;

// The layout is settled by the constructor, so no dialog is run. Without the months flag the dates
// play no part; with it, a single given date, start or end, is enough to pick *FZAUSWM.RRC, and
// *FZAUSWMS.RRC remains for the case with neither.
TEST(FormZeitraumDialog, TheLayoutFollowsTheMonthsFlagAndTheDates) {
  const PtDate d(1, 3, 2021), n = PtDate::Null();
  struct Fall {
    bool monate;
    PtDate von, bis;
    const char* layout;
  } faelle[] = {
      {false, n, n, "*FZAUSW.RRC"},   {false, d, d, "*FZAUSW.RRC"},   {true, n, n, "*FZAUSWMS.RRC"},
      {true, d, n, "*FZAUSWM.RRC"},   {true, n, d, "*FZAUSWM.RRC"},   {true, d, d, "*FZAUSWM.RRC"},
  };
  for (const Fall& f : faelle) {
    ZMVFormZeitraumDialog dlg(nullptr, f.von, f.bis, f.monate);
    EXPECT_EQ(dlg.GetLayout().Utf8(), f.layout) << f.monate << " " << f.von.ToString() << " " << f.bis.ToString();
  }
}

TEST(FormZeitraumDialog, MonthsComeBackAsTheirFirstDaysWithTheActionOfTheButton) {
  UzmvUmgebung u;
  struct Fall {
    int knopf;  // 0: the plain OK
    int aktion;
  } faelle[] = {{0, 0}, {10062, 1}, {10061, 2}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.knopf);
    mfc::Umgebung::Get().SetzeAntwort(
        "ZMVFormZeitraumDialog", {IDOK, {}, [&](CDialog& d) {
          auto& dlg = static_cast<ZMVFormZeitraumDialog&>(d);
          EXPECT_EQ(dlg.GetWindowText().Utf8(), "ZMV Formularaktualisierung");
          // The period's months are shown.
          EXPECT_EQ(dlg.GetItemText(ZMVFormZeitraumDialog::kVon).Utf8(), "01.2021");
          EXPECT_EQ(dlg.GetItemText(ZMVFormZeitraumDialog::kBis).Utf8(), "02.2021");
          dlg.SetItemText(ZMVFormZeitraumDialog::kVon, PtString("03.2021"));
          dlg.SetItemText(ZMVFormZeitraumDialog::kBis, PtString("05.2021"));
          // A click is a WM_COMMAND with the notification code in the high word and the control id
          // in the low word. It is sent before the dialog ends with IDOK, so the action is already
          // noted when GetAktion is asked.
          if (f.knopf) d.SendMessage(WM_COMMAND, (static_cast<WPARAM>(BN_CLICKED) << 16) | f.knopf, 0);
        }});
    ZMVFormZeitraumDialog dlg(nullptr, PtDate(15, 1, 2021), PtDate(28, 2, 2021), true);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    PtDate von, bis;
    dlg.GetZeitraum(von, bis);
    // Both ends come back as first days: "05.2021" gives 01.05.2021, not the last of May. A caller
    // who needs the full closing month has to extend it.
    EXPECT_EQ(von, PtDate(1, 3, 2021));
    EXPECT_EQ(bis, PtDate(1, 5, 2021));
    EXPECT_EQ(dlg.GetAktion(), f.aktion);
  }
  // Cancelled: the period and the action stay as they were.
  mfc::Umgebung::Get().SetzeAntwort("ZMVFormZeitraumDialog", {IDCANCEL, {}, nullptr});
  ZMVFormZeitraumDialog dlg(nullptr, PtDate(15, 1, 2021), PtDate::Null(), true);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  PtDate von, bis;
  dlg.GetZeitraum(von, bis);
  // Still the 15th: the date is cut to the first of the month only when the dialog is confirmed,
  // not by showing it as a month.
  EXPECT_EQ(von, PtDate(15, 1, 2021));
  EXPECT_TRUE(bis.IsNull());
  EXPECT_EQ(dlg.GetAktion(), 0);
}

TEST(TauscheDatum, DateItemsBothWaysAndOtherItemsLeftAlone) {
  CTDate3Edit tag, monat;
  LayoutEintrag e;
  e.art = ItemArt::Date;
  tag.CreateItem(nullptr, e);
  // The entry is reused with a width set, which turns the second control into a month field; the
  // first was created before and keeps the full date.
  e.breite = PtString("MM.JJJJ");
  monat.CreateItem(nullptr, e);
  // The first member gives the direction: 0 copies the date into the control, 1 reads the control
  // back into the date.
  CDataExchange laden{0, nullptr}, speichern{1, nullptr};
  PtDate d(15, 3, 2020);
  TauscheDatum(&laden, &tag, d);
  TauscheDatum(&laden, &monat, d);
  EXPECT_EQ(tag.GetWindowText().Utf8(), "15.03.2020");
  EXPECT_EQ(monat.GetWindowText().Utf8(), "03.2020");
  PtDate gelesen = PtDate::Null();
  TauscheDatum(&speichern, &monat, gelesen);
  // The day is lost on the way through a month field: 15.03.2020 is shown as 03.2020 and read back
  // as 01.03.2020.
  EXPECT_EQ(gelesen, PtDate(1, 3, 2020));
  tag.SetWindowText(PtString("31.02.2020"));  // no date: read as none
  TauscheDatum(&speichern, &tag, gelesen);
  // The variable still held 01.03.2020, so the null date proves that invalid text overwrites the
  // old value rather than leaving it in place.
  EXPECT_TRUE(gelesen.IsNull());

  // A control that is no date item is skipped in both directions, even when its text looks like a
  // date, and a null control leaves the date unchanged.
  CNEdit andere;
  andere.SetWindowText(PtString("01.01.2000"));
  PtDate bleibt(2, 2, 2002);
  TauscheDatum(&speichern, &andere, bleibt);
  EXPECT_EQ(bleibt, PtDate(2, 2, 2002));
  TauscheDatum(&laden, &andere, bleibt);
  EXPECT_EQ(andere.GetWindowText().Utf8(), "01.01.2000");
  TauscheDatum(&speichern, nullptr, bleibt);
  EXPECT_EQ(bleibt, PtDate(2, 2, 2002));
}

TEST(ArbeitnehmerZeile, ClearedRowKeepsItsExitMonth) {
  ZMVArbeitnehmerZeile z;
  EXPECT_EQ(z.m_nZeile, -1);
  EXPECT_TRUE(z.m_von.IsNull());
  z.m_nZeile = 4;
  z.m_nAN = 7;
  z.m_nLfdNr = 1;
  z.m_sName = PtString("Becker");
  z.m_von = PtDate(1, 1, 2021);
  z.m_austritt = PtDate(1, 2, 2021);
  // Clear resets row, employee, running number, name and start date but not m_austritt. Code that
  // reuses a row for another employee must set the exit month itself.
  z.Clear();
  EXPECT_EQ(z.m_nZeile, -1);
  EXPECT_EQ(z.m_nAN, 0u);
  EXPECT_EQ(z.m_nLfdNr, 0);
  EXPECT_TRUE(z.m_sName.IsEmpty());
  EXPECT_TRUE(z.m_von.IsNull());
  EXPECT_EQ(z.m_austritt, PtDate(1, 2, 2021));
}

// The dialogs' item factory, opened for the test.
template <class Dlg>
struct Offen : Dlg {
  using Dlg::Dlg;
  using Dlg::CreateItem;
};

// The grid made is handed back: the dialog's pointer lives as long as it.
template <class Grid, class Dlg, class Basis>
std::unique_ptr<CNItemBase> PruefePlatzhalter(Dlg& dlg, UINT eigener, UINT fremder, Grid* (Basis::*grid)() const) {
  // The foreign id goes first, while the dialog has no grid yet: it must yield an item that is no
  // grid and leave the dialog's pointer null. With the dialog's own id the same entry then gives
  // the grid.
  LayoutEintrag e;
  e.art = ItemArt::Grid;
  e.id = fremder;
  std::unique_ptr<CNItemBase> item = dlg.CreateItem(e);
  EXPECT_EQ(dynamic_cast<BGridCtrl*>(item.get()), nullptr) << fremder;
  EXPECT_EQ((dlg.*grid)(), nullptr);
  e.id = eigener;
  e.rect = CRect(10, 100, 210, 300);
  item = dlg.CreateItem(e);
  // The returned item and the dialog's grid pointer are the same object, and the caller owns it.
  // Destroying it would leave the dialog with a dangling pointer.
  EXPECT_EQ(item.get(), (dlg.*grid)()) << eigener;
  EXPECT_NE(dynamic_cast<Grid*>(item.get()), nullptr);
  // Made on a scrolled layout: shifted back by the scroll position.
  dlg.SetScrollPos(SB_HORZ, 5);
  dlg.SetScrollPos(SB_VERT, 40);
  EXPECT_TRUE(item->CreateItem(nullptr, e));
  // The scroll position is subtracted from both corners: 10 - 5 = 5 and 100 - 40 = 60 at the top
  // left, 210 - 5 = 205 and 300 - 40 = 260 at the bottom right. The size stays the same.
  EXPECT_EQ(item->GetWindowRect(), CRect(5, 60, 205, 260));
  EXPECT_TRUE(item->IsWindowVisible());
  EXPECT_EQ(item->GetStyle() & (WS_CHILD | WS_BORDER), WS_CHILD | WS_BORDER);
  return item;
}

TEST(FormDialoge, EachDialogMakesItsGridForItsOwnPlaceholderOnly) {
  UzmvUmgebung u;
  {
    Offen<ZMVBestandsManagerDlg> dlg(nullptr, u.Mandant());
    // The grid is held in a local variable so that GetGrid stays valid for the checks that follow.
    // Being declared after the dialog, it is destroyed before it.
    auto grid = PruefePlatzhalter<MyBGridCtrl>(dlg, 10217, 1001, &ZMVBestandsManagerDlg::GetGrid);
    EXPECT_EQ(dlg.GetGrid()->m_nSortSpalte, 0);
    EXPECT_EQ(dlg.GetGrid()->m_bAbsteigend, 1);
  }
  {
    Offen<ZMVNeuDlg> dlg(nullptr, u.Mandant());
    auto grid = PruefePlatzhalter<BGridCtrl>(dlg, 10217, 1001, &ZMVNeuDlg::GetGrid);
    EXPECT_EQ(dynamic_cast<MyBGridCtrl*>(dlg.GetGrid()), nullptr);  // the plain grid
  }
  {
    Offen<ZMVSammelErstellungDialog> dlg(nullptr, u.Mandant(), 2021, 1, true, nullptr);
    // The ids are swapped here: this dialog's placeholder is 1001, and 10217, which the others
    // use, must not give it a grid.
    auto grid = PruefePlatzhalter<MyBGridCtrl>(dlg, 1001, 10217, &ZMVSammelErstellungDialog::GetGrid);
  }
  {
    Offen<ZMVVorschlagslisteDlg> dlg(nullptr, u.Mandant(), nullptr);
    auto grid = PruefePlatzhalter<MyBGridCtrl>(dlg, 10217, 1001, &ZMVVorschlagslisteDlg::GetGrid);
    EXPECT_FALSE(dlg.IsJahrVoreinstellung());
  }
  // The client's references come back when the dialogs end.
  const int refs = u.Mandant()->GetRefCount();
  { ZMVSammelErstellungDialog dlg(nullptr, u.Mandant(), 2021, 1, true, nullptr); }
  { ZMVVorschlagslisteDlg dlg(nullptr, u.Mandant(), nullptr); }
  { ZMVBestandsManagerDlg dlg(nullptr, u.Mandant()); }
  // The count is taken after the earlier dialogs are gone and compared after three more have come
  // and gone; a reference kept by one of them would leave it higher.
  EXPECT_EQ(u.Mandant()->GetRefCount(), refs);
}

TEST(FormDialoge, NewFormGridConfirmsOnItsFirstCodeOnly) {
  UzmvUmgebung u;
  ZMVNeuDlg dlg(nullptr, u.Mandant());
  // The first argument is the notification code. Code 2 is answered with 0 and must not end the
  // dialog.
  EXPECT_EQ(dlg.OnGridNotify(2, 1, 1, 0), 0);
  EXPECT_FALSE(dlg.IsEnded());
}

TEST(AskMonat, ShowsBothTextsAndExchangesTheMonth) {
  UzmvUmgebung u;
  const PtString text1("Bitte geben Sie den Monat an."), text2("Meldemonat");
  mfc::Umgebung::Get().SetzeAntwort("AskMonatDlg", {IDOK, {}, [&](CDialog& d) {
    auto& dlg = static_cast<AskMonatDlg&>(d);
    EXPECT_EQ(dlg.GetItemText(AskMonatDlg::kText1), text1);
    EXPECT_EQ(dlg.GetItemText(AskMonatDlg::kText2), text2);
    EXPECT_EQ(dlg.GetItemText(AskMonatDlg::kMonat).Utf8(), "03.2021");
    dlg.SetItemText(AskMonatDlg::kMonat, PtString("04.2021"));
  }});
  // The given date is the 17th, but the dialog shows just 03.2021. The month typed in the
  // callback, 04.2021, is what GetMonat returns after OK.
  AskMonatDlg dlg(nullptr, &text1, &text2, PtDate(17, 3, 2021));
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.GetMonat(), TMonatJahr(4, 2021));
}

}  // namespace
