#pragma once
// The pieces shared by the certificate management's dialogs: the grid of
// their lists, the grid created on a dialog's placeholder item, the row of
// an employee list, the date exchange of date items, and the period dialog
// of an open form.
#include <memory>

#include "modulkit/modulkit.h"
#include "objdb/ptdate.h"
#include "basis/zmvbasisdialog.h"

// The dialogs' list grid with the sort state of its list: the sort column
// (0 none) and the descending flag.
class MyBGridCtrl : public BGridCtrl {
  DECLARE_DYNAMIC(MyBGridCtrl)
 public:
  MyBGridCtrl() = default;
  ~MyBGridCtrl() override;
  // A click on the header row sorts and selects nothing.
  bool OnStartSelection(int row) override { return row != 0; }
  int m_nSortSpalte = 0;
  unsigned char m_bAbsteigend = 1;
};

// A grid made for a dialog's placeholder item: its window is a bordered
// visible child at the item's rectangle, shifted back by the scroll
// position of the scrolling parent (none: not shifted).
template <class Grid>
class PlatzhalterGrid final : public Grid {
 public:
  explicit PlatzhalterGrid(const CWnd* scrollFenster) : m_pScroll(scrollFenster) {}
  bool CreateItem(CWnd* parent, const LayoutEintrag& e) override {
    LayoutEintrag platz = e;
    if (m_pScroll) {
      const int x = m_pScroll->GetScrollPos(SB_HORZ), y = m_pScroll->GetScrollPos(SB_VERT);
      platz.rect = CRect(e.rect.left - x, e.rect.top - y, e.rect.right - x, e.rect.bottom - y);
    }
    platz.style = WS_CHILD | WS_VISIBLE | WS_BORDER;
    return Grid::CreateItem(parent, platz);
  }

 private:
  const CWnd* m_pScroll;
};

// The grid of a dialog's placeholder: stored in the dialog's pointer first,
// then handed to the mask, which makes its window and owns it.
template <class Grid>
std::unique_ptr<CNItemBase> ErzeugePlatzhalterGrid(Grid*& ablage, const CWnd* scrollFenster) {
  auto grid = std::make_unique<PlatzhalterGrid<Grid>>(scrollFenster);
  ablage = grid.get();
  return grid;
}

// One row of an employee list of the collective creation.
struct ZMVArbeitnehmerZeile {
  ZMVArbeitnehmerZeile();
  // Empties the row (row index -1); the exit month stays.
  void Clear();

  int m_nZeile = -1;  // -1 empty, -99 a selected row not yet read
  unsigned long m_nAN = 0;
  unsigned short m_nLfdNr = 0;
  PtString m_sName, m_sVorname, m_sVollerName;  // "Name, Vorname" as the payroll lists it
  PtDate m_von, m_bis;
  long m_nGeschlecht = 0;
  long m_nPrivatVersichert = 0;
  PtDate m_austritt;  // the month of the payroll's "Austritt"
};

// Moves a date between a date item and the program: saving reads the item's
// date, loading writes it. Any other item, or none, is left alone.
void TauscheDatum(CDataExchange* dx, CNItemBase* item, PtDate& datum);

// The period of an open form and what follows it: 1 refreshes the form's
// values (button 10062), 2 resets the document's data and reloads the view
// (button 10061), 0 the plain OK. The chosen months come back as their first
// days.
class ZMVFormZeitraumDialog : public ZMVBasisDialog {
  DECLARE_DYNAMIC(ZMVFormZeitraumDialog)
 public:
  static constexpr UINT kVon = 10011, kBis = 10012, kZuruecksetzen = 10061, kAktualisieren = 10062;
  ZMVFormZeitraumDialog(CWnd* ansicht, const PtDate& von, const PtDate& bis, bool mehrereMonate);
  ~ZMVFormZeitraumDialog() override;
  const MessageMap* GetMessageMap() const override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void GetZeitraum(PtDate& von, PtDate& bis) const {
    von = m_von;
    bis = m_bis;
  }
  int GetAktion() const { return m_nAktion; }
  // The layout the constructor chose.
  const PtString& GetLayout() const { return m_sLayoutName; }

 private:
  PtDate m_von, m_bis;
  int m_nAktion = 0;
};
