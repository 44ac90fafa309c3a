#pragma once
// The bases of the message windows: a form view whose layout holds one
// placeholder that becomes a property sheet (its pages registered under
// command ids), the month edit of the window's toolbar, the document base
// with its start page, and the scrolling page base.
#include <cstdint>
#include <map>
#include <memory>

#include "modulkit/modulkit.h"
#include "rahmen32/propertysheet.h"
#include "trq/tmonatjahr.h"

class DUEEntgMeldView;
struct CXTPControl;

class ZMVBaseDoc : public CTDocBasis {
  DECLARE_DYNAMIC(ZMVBaseDoc)
 public:
  ZMVBaseDoc() = default;
  // 2 the submitted messages, 3 the provided messages; other codes leave
  // the first page.
  void SetStartSeite(int seite) { m_nStartSeite = seite; }
  int GetStartSeite() const { return m_nStartSeite; }
  // The window closes without asking to save: the message window keeps
  // nothing unsaved.
  BOOL SaveModified() override { return 1; }
  BOOL CanCloseFrame(CFrameWnd* frame) override {
    (void)frame;
    return 1;
  }
  void PreCloseFrame(CFrameWnd* frame) override { (void)frame; }

 private:
  int m_nStartSeite = 0;
};

class ZMVBaseView : public CTFormView {
  DECLARE_DYNAMIC(ZMVBaseView)
 public:
  ZMVBaseView(const PtString& layout, UINT platzhalterId);
  ~ZMVBaseView() override;

  // The sheet in place of the placeholder; null without one.
  CNPropertySheet* GetSheet() const;
  CNScrollPropertyPage* GetActiveSheetPage() const;
  // Registers the page under the id and adds it to the sheet; nothing
  // without page or sheet.
  void AddSheetPage(UINT id, std::unique_ptr<CNScrollPropertyPage> page);
  // The view's own pages; the base adds none.
  virtual int AddSheetPages(CNPropertySheet* sheet) {
    (void)sheet;
    return 0;
  }
  // Makes the page registered under the id active; 1.
  virtual int ActivatePageForId(UINT id);
  // The index of the page registered under the id; -1 none.
  int GetSeitenIndex(UINT id) const;
  void OnInitialUpdate() override;
  // The data exchange (bSave: items to data), passed to the active page.
  virtual void TauscheDaten(bool bSave);
  bool UpdateData(bool bSave = true) {
    TauscheDaten(bSave);
    return true;
  }

 protected:
  std::unique_ptr<CNItemBase> CreateItem(const LayoutEintrag& e) override;

  PtString m_sLayout;
  UINT m_nPlatzhalterId;
  std::map<uint16_t, int> m_SeitenIndex;
};

// The month edit of the message window's toolbar: keys step the month of
// its view or take the typed month over.
class ToolBarMonatSelectionCtrl : public CTDate3Edit {
  DECLARE_DYNAMIC(ToolBarMonatSelectionCtrl)
 public:
  explicit ToolBarMonatSelectionCtrl(TMonatJahr* monat);
  // Makes the edit as a child of the command bar.
  bool ErzeugeInLeiste(const CRect& rect, CWnd* parent, UINT id);
  void SetControl(CXTPControl* control) { m_pControl = control; }
  CXTPControl* GetControl() const { return m_pControl; }
  void SetView(DUEEntgMeldView* view) { m_pView = view; }
  BOOL PreTranslateMessage(MSG* msg) override;

 private:
  TMonatJahr* m_pMonat;
  DUEEntgMeldView* m_pView = nullptr;
  CXTPControl* m_pControl = nullptr;  // held by the command bar
};

class ZMVBasisPage : public CNScrollPropertyPage {
  DECLARE_DYNAMIC(ZMVBasisPage)
 public:
  ZMVBasisPage(const PtString& layout, CWnd* parent) : CNScrollPropertyPage(layout, parent) {}
  // Moves and sizes an item; a negative value keeps that edge.
  void MoveItem(UINT id, int x, int y, int breite, int hoehe);
  using CNFormBase::MoveItem;
};
