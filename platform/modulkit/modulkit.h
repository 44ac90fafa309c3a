#pragma once
// The host's dialog and window kit: dialogs over layout masks (CTDialog),
// their edit items (CTEdit), the module's MDI child frame, property sheets,
// and grids as tables with a data link.
#include <memory>
#include <string>
#include <vector>

#include "objdb/ptdate.h"
#include "rahmen32/rahmen32.h"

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

// The kit's date edit: a day ("TT.MM.JJJJ") or, when the layout's width
// text is "MM.JJJJ", a month. Its date is the null date while the text is
// no date of its form; a month reads as its first day.
class CTDate3Edit : public CTEdit {
  DECLARE_DYNAMIC(CTDate3Edit)
 public:
  CTDate3Edit() { m_art = ItemArt::Date; }
  CNItemBase* DuplicateItem() const override;
  bool IsMonat() const { return m_strBreite == "MM.JJJJ"; }
  PtDate GetPtDate() const;
  void SetPtDate(const PtDate& date);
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

// The frame of the module's form windows.
class CTMDIChildWnd : public CMDIChildWnd {
  DECLARE_DYNCREATE(CTMDIChildWnd)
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
// to whoever listens.
class BGridLinkData {
 public:
  BGridLinkData(int rows, int cols);
  virtual ~BGridLinkData();
  virtual int GetRowCount() const { return static_cast<int>(m_zellen.size()); }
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

 private:
  int m_nCols;
  std::vector<std::vector<PtString>> m_zellen;
  std::vector<PtString> m_ranges;
};

// A grid item: a table over its data link.
class BGridCtrl : public CNItemBase {
  DECLARE_DYNAMIC(BGridCtrl)
 public:
  void SetDataLink(BGridLinkData* link) { m_pLink = link; }  // not owned
  BGridLinkData* GetDataLink() const { return m_pLink; }

 private:
  BGridLinkData* m_pLink = nullptr;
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
