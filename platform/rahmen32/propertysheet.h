#pragma once
// Property sheets of the form framework: a sheet is an item of a mask that
// shows one of its pages at a time; a page is a mask of its own (its layout
// loaded when the page's window is made) that scrolls within the sheet.
#include <memory>
#include <vector>

#include "rahmen32/rahmen32.h"

class CNPropertySheet;

class CNScrollPropertyPage : public CDialog, public CNFormBase {
  DECLARE_DYNAMIC(CNScrollPropertyPage)
 public:
  CNScrollPropertyPage(const PtString& layout, CWnd* parent);
  ~CNScrollPropertyPage() override;

  // Makes the page's window in the sheet: the layout's items, then
  // OnInitDialog. False when the layout is missing or broken.
  bool CreatePage(CNPropertySheet* sheet);
  CNPropertySheet* GetSheet() const { return m_pSheet; }
  const PtString& GetLayout() const { return m_sLayoutName; }

  // The lifecycle the sheet drives: the page becomes active, loses that.
  virtual BOOL OnSetActive() { return 1; }
  virtual BOOL OnKillActive() { return 1; }
  // Moves data between the items and the page (bSave: items to data).
  virtual void TauscheDaten(bool bSave) { (void)bSave; }
  bool UpdateData(bool bSave = true) {
    TauscheDaten(bSave);
    return true;
  }
  // The page's size changed.
  virtual void OnSize(int breite, int hoehe) {
    (void)breite;
    (void)hoehe;
  }

  void SetCaption(const PtString& caption) { m_sCaption = caption; }
  const PtString& GetCaption() const { return m_sCaption; }
  // The scroll range: the size of the page's mask.
  int GetScrollBreite() const { return m_nScrollBreite; }
  int GetScrollHoehe() const { return m_nScrollHoehe; }

 private:
  PtString m_sLayoutName, m_sCaption;
  CNPropertySheet* m_pSheet = nullptr;
  int m_nScrollBreite = 0, m_nScrollHoehe = 0;
};

// The sheet: an item that owns its pages, in the order they were added.
class CNPropertySheet : public CNItemBase {
  DECLARE_DYNAMIC(CNPropertySheet)
 public:
  ~CNPropertySheet() override;
  // The sheet item for a layout line (its window is made as the layout
  // says); null when it cannot be made.
  static std::unique_ptr<CNPropertySheet> CreateItem(const CRect& rect, CWnd* parent, UINT id, DWORD style, int flag);
  using CNItemBase::CreateItem;

  // Adds a page (the sheet owns it). The first page of a sheet whose window
  // exists becomes active at once.
  void AddPage(std::unique_ptr<CNScrollPropertyPage> page);
  int GetPageCount() const { return static_cast<int>(m_pages.size()); }
  CNScrollPropertyPage* GetPage(int index) const;
  // Makes the page of the index active: the active one loses that, the new
  // one gets its window on first use. False for an index out of range.
  bool SetActivePage(int index, int flag = 1);
  int GetActiveIndex() const { return m_nAktiv; }
  CNScrollPropertyPage* GetActivePage() const { return GetPage(m_nAktiv); }
  // Calls of SetActivePage so far.
  int SetActivePageCount() const { return m_nAktivierungen; }
  // The window that owns the sheet (the view whose item it is).
  void SetParentWnd(CWnd* parent) { m_pParentWnd = parent; }
  CWnd* GetParentWnd() const { return m_pParentWnd; }
  // Destroys the pages (before their owner's view goes).
  void EntfernePages();

 private:
  bool Aktiviere(int index);
  std::vector<std::unique_ptr<CNScrollPropertyPage>> m_pages;
  int m_nAktiv = -1;
  int m_nAktivierungen = 0;
  CWnd* m_pParentWnd = nullptr;
};
