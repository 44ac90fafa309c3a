#pragma once
// The host's dialog and window kit: dialogs over layout masks (CTDialog),
// their edit items (CTEdit), the module's MDI child frame, property sheets,
// and grids as tables with a data link.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "objdb/ptdate.h"
#include "rahmen32/rahmen32.h"
#include "xtp/xtp.h"

// A modal dialog whose window is a mask: OnInitDialog loads its layout from
// the current resource path and makes the items its children.
class CTDialog : public CDialog, public CNFormBase {
  DECLARE_DYNAMIC(CTDialog)
 public:
  CTDialog(const PtString& layout, CWnd* parent);
  BOOL OnInitDialog() override;
  // False when the last OnInitDialog found no layout.
  bool IsLayoutLoaded() const { return m_bLayout; }

 protected:
  // The dialog's date items are the kit's date edits.
  std::unique_ptr<CNItemBase> CreateItem(const LayoutEintrag& e) override;

  PtString m_sLayoutName;
  bool m_bLayout = false;
};

// An edit item of a mask with the framework's width text.
class CTEdit : public CNEdit {
  DECLARE_DYNAMIC(CTEdit)
 public:
  CTEdit() = default;
  CNItemBase* DuplicateItem() const override;
};

// Number and amount edits of the kit: an edit item of its kind.
class CTNumEdit : public CTEdit {
  DECLARE_DYNAMIC(CTNumEdit)
 public:
  CTNumEdit() { m_art = ItemArt::Number; }
};
class CTAmountEdit : public CTEdit {
  DECLARE_DYNAMIC(CTAmountEdit)
 public:
  CTAmountEdit() { m_art = ItemArt::Amount; }
};

// The kit's documents and form views, on the framework's.
class CTDocument : public CNDocument {
  DECLARE_DYNAMIC(CTDocument)
};
class CTDocBasis : public CTDocument {
  DECLARE_DYNAMIC(CTDocBasis)
};
class CTFormView : public CNFormView {
  DECLARE_DYNAMIC(CTFormView)
};
class TBuMaskView : public CTFormView {
  DECLARE_DYNAMIC(TBuMaskView)
};

// The frame of the module's form windows, with command bars of its own once
// its view made them (none before).
class CTMDIChildWnd : public CMDIChildWnd {
  DECLARE_DYNCREATE(CTMDIChildWnd)
 public:
  CXTPCommandBars* GetCommandBars() const { return m_pBars.get(); }
  CXTPCommandBars& CreateCommandBars() {
    if (!m_pBars) m_pBars = std::make_unique<CXTPCommandBars>();
    return *m_pBars;
  }

 private:
  std::unique_ptr<CXTPCommandBars> m_pBars;
};

// A property page is a dialog mask; a sheet shows its pages and answers
// like a dialog.
class CTPropertyPage : public CTDialog {
  DECLARE_DYNAMIC(CTPropertyPage)
 public:
  using CTDialog::CTDialog;
};
class CTPropertySheet : public CDialog {
  DECLARE_DYNAMIC(CTPropertySheet)
 public:
  CTPropertySheet(const PtString& caption, CWnd* parent);
  void AddPage(CTPropertyPage* page) { m_pages.push_back(page); }
  const std::vector<CTPropertyPage*>& Pages() const { return m_pages; }
  BOOL OnInitDialog() override;

 private:
  std::vector<CTPropertyPage*> m_pages;  // not owned
};

// The data link of a grid: rows and columns of texts, and a notification
// to whoever listens. Rows count from 0 (the header) and columns from 1.
// With a cell function the link holds no texts: it asks the function for
// every cell (the row count is then the number of entries below the header
// plus the header).
class BGridLinkData {
 public:
  BGridLinkData(int rows, int cols);
  virtual ~BGridLinkData();
  virtual int GetRowCount() const {
    return m_zelle ? m_nEintraege + 1 : static_cast<int>(m_zellen.size());
  }
  virtual int GetColCount() const { return m_nCols; }
  virtual PtString GetValue(int row, int col) const;
  virtual bool SetValue(int row, int col, const PtString& value);
  virtual void AddRow();
  virtual PtString GetRangeName(int index) const;
  virtual void SetRangeName(int index, const PtString& name);
  // Something changed in the grid (a kind and a row).
  virtual int Notify(int kind, int row) {
    (void)kind;
    (void)row;
    return 0;
  }
  // The cell function: 1 and the text of the cell, 0 when it does not
  // answer the cell (an empty cell).
  using ZellenWert = std::function<int(int row, int col, PtString& text)>;
  void SetZellenWert(ZellenWert zelle) { m_zelle = std::move(zelle); }
  // The number of entries below the header (with a cell function).
  void SetEintraege(int eintraege) { m_nEintraege = eintraege < 0 ? 0 : eintraege; }

 private:
  int m_nCols;
  std::vector<std::vector<PtString>> m_zellen;
  std::vector<PtString> m_ranges;
  ZellenWert m_zelle;
  int m_nEintraege = 0;
};

// A grid item: a table over its data link, with its column widths, sort
// marks, alternating rows and a selection of rows (counted from 1). The
// grid tells its owner through its event function: 0 (a row chosen by
// click) and 4 (by key) with the row, 1 with a nonzero flag (a row
// activated), 9 and 10 (sort ascending or descending by a column).
class BGridCtrl : public CNItemBase {
  DECLARE_DYNAMIC(BGridCtrl)
 public:
  void SetDataLink(BGridLinkData* link) { m_pLink = link; }  // not owned
  BGridLinkData* GetDataLink() const { return m_pLink; }
  void Initialize(int a = 0, int b = 0, int c = 0) {
    (void)a;
    (void)b;
    (void)c;
    m_bInitialisiert = true;
  }
  bool IsInitialized() const { return m_bInitialisiert; }

  // The number of entries below the header (told to the link as well).
  void SetRowCount(int rows);
  int GetRowCount() const { return m_pLink ? m_pLink->GetRowCount() - 1 : 0; }
  void SetColWidth(int col, int width);
  int GetColWidth(int col) const;
  // How a column aligns its head and its rows: 0 left (the default), 1
  // centred, 2 right.
  void SetColAusrichtung(int col, int kopf, int zeilen);
  // One column carries the sort mark: 1 ascending, -1 descending, 0 none.
  void SetSortMark(int col, int richtung);
  int GetSortMark(int col) const { return col == m_nSortSpalte ? m_nSortRichtung : 0; }
  void SetZebra(bool zebra) { m_bZebra = zebra; }
  bool IsZebra() const { return m_bZebra; }
  void Redraw() { ++m_nNeuGezeichnet; }
  int GetRedrawCount() const { return m_nNeuGezeichnet; }

  // Selection: SetCurSel chooses one row (col and flag are the framework's);
  // GetSelectedRows answers the chosen rows in ascending order.
  void SetCurSel(int row, int col = 0, int flag = 1);
  void SelectRows(std::vector<int> rows);
  int GetSelectedRows(std::vector<int>& rows) const;

  using Ereignis = std::function<int(int code, int wert, int col)>;
  void SetEreignis(Ereignis ereignis) { m_ereignis = std::move(ereignis); }
  // Tells the owner; 0 without an event function.
  int Benachrichtige(int code, int wert, int col = 0);
  // What the user does: a click on a row (with Ctrl: added to the choice),
  // a double click, a click on a column header (twice: descending).
  int KlickeZeile(int row, bool zusaetzlich = false);
  int DoppelKlick(int row);
  int KlickeKopf(int col, bool absteigend);
  // Whether a click on the row may start a selection.
  virtual bool OnStartSelection(int row) {
    (void)row;
    return true;
  }

  // The head and at most this many rows of the list: its window, which
  // starts after a multiple of it (a page) and moves a page at a time.
  static constexpr int kSichtbareZeilen = 100;
  bool GetTabelle(CNTabelle& tabelle) const override;
  // The rows before the window.
  long GetErsteZeile() const { return m_nErste; }
  // Moves the window to the page that holds the row after erste rows (the
  // last page when the list is shorter); 0.
  int Blaettere(long erste) override;
  // A row of the window (counted from 1 below the head) is the row of the
  // list after the rows before the window.
  int WaehleZeile(int zeile, bool zusaetzlich) override {
    return KlickeZeile(static_cast<int>(m_nErste) + zeile, zusaetzlich);
  }
  bool IsMehrfachwahl() const override { return true; }
  // A grid whose owner shows a sort mark sorts by its heads: a click sorts
  // ascending, a second click on the same head descending.
  int KlickeSpaltenkopf(int spalte) override { return KlickeKopf(spalte, GetSortMark(spalte) > 0); }

 private:
  BGridLinkData* m_pLink = nullptr;
  bool m_bInitialisiert = false;
  bool m_bZebra = false;
  std::vector<int> m_breiten;
  std::vector<std::pair<int, int>> m_ausrichtung;  // head and rows, from column 1
  int m_nSortSpalte = 0, m_nSortRichtung = 0;
  int m_nNeuGezeichnet = 0;
  long m_nErste = 0;  // the rows of the list before the window
  std::vector<int> m_auswahl;
  Ereignis m_ereignis;
};

// The framework's date edit: its text is a date "TT.MM.JJJJ" or, as a month
// edit, a month "MM.JJJJ".
class CTDate3Edit : public CTEdit {
  DECLARE_DYNAMIC(CTDate3Edit)
 public:
  CTDate3Edit() { m_art = ItemArt::Date; }
  CNItemBase* DuplicateItem() const override;
  void SetMonatsAnzeige(bool monat) { m_bMonat = monat; }
  // A month edit by its setting or by the layout's width text "MM.JJJJ".
  bool IsMonat() const { return m_bMonat || m_strBreite == "MM.JJJJ"; }
  // The date of the text (a month's first day); the null date for any other
  // text.
  PtDate GetPtDate() const;
  void SetPtDate(const PtDate& datum);
  // The edit's own key handling.
  virtual void OnKeyDown(UINT key, UINT wiederholung, UINT flags) {
    (void)key;
    (void)wiederholung;
    (void)flags;
  }
  virtual void OnSize(UINT art, int breite, int hoehe) {
    (void)art;
    (void)breite;
    (void)hoehe;
  }

 private:
  bool m_bMonat = false;
};

// The folder chooser: a dialog whose item 1000 holds the folder. It answers
// true and the folder when the user chose one (IDOK with a folder).
class CTVerzeichnisAuswahl : public CDialog {
  DECLARE_DYNAMIC(CTVerzeichnisAuswahl)
 public:
  CTVerzeichnisAuswahl(CWnd* parent, const PtString& titel, const PtString& ordner);
  BOOL OnInitDialog() override;
  void OnOK() override;
  const PtString& GetOrdner() const { return m_sOrdner; }

 protected:
  bool CreateDialogWindow() override;

 private:
  PtString m_sTitel, m_sOrdner;
  CWnd m_feld;
};
bool StarteVerzeichnisAuswahl(CWnd* parent, const PtString& titel, PtString& ordner);
