/*
 * Puts a property sheet in the place of one layout item, finds its pages by command id, and lets
 * keys in the toolbar's edit step the view's month. CreateItem makes the sheet from the
 * placeholder's layout entry, OnInitialUpdate then has the derived view add its pages, and
 * AddSheetPage notes each page's position for ActivatePageForId.
 */
#include "dialogs/zmvbaseview.h"

#include "dialogs/zmvduemelddoc.h"
#include "basis/zmvbasisdialog.h"
#include "xtp/xtp.h"

IMPLEMENT_DYNAMIC(ZMVBaseDoc, CTDocBasis)
IMPLEMENT_DYNAMIC(ZMVBaseView, CTFormView)
IMPLEMENT_DYNAMIC(ToolBarMonatSelectionCtrl, CTDate3Edit)
IMPLEMENT_DYNAMIC(ZMVBasisPage, CNScrollPropertyPage)

ZMVBaseView::ZMVBaseView(const PtString& layout, UINT platzhalterId)
    : m_sLayout(layout), m_nPlatzhalterId(platzhalterId) {}

ZMVBaseView::~ZMVBaseView() {
  m_SeitenIndex.clear();
  // The pages go while the view is whole: they know it as their parent.
  if (CNPropertySheet* sheet = GetSheet()) sheet->EntfernePages();
}

std::unique_ptr<CNItemBase> ZMVBaseView::CreateItem(const LayoutEintrag& e) {
  if (m_nPlatzhalterId != 0 && e.id == m_nPlatzhalterId) {
    // The sheet's window is made from the layout line like any item.
    auto sheet = std::make_unique<CNPropertySheet>();
    sheet->SetParentWnd(this);
    return sheet;
  }
  return CTFormView::CreateItem(e);
}

CNPropertySheet* ZMVBaseView::GetSheet() const {
  if (m_nPlatzhalterId == 0) return nullptr;
  auto* sheet = dynamic_cast<CNPropertySheet*>(FindItem(m_nPlatzhalterId));
  // A sheet whose window is not made yet counts as none, so callers need only the null test.
  return sheet && sheet->IsCreated() ? sheet : nullptr;
}

CNScrollPropertyPage* ZMVBaseView::GetActiveSheetPage() const {
  CNPropertySheet* sheet = GetSheet();
  return sheet ? sheet->GetActivePage() : nullptr;
}

void ZMVBaseView::AddSheetPage(UINT id, std::unique_ptr<CNScrollPropertyPage> page) {
  CNPropertySheet* sheet = GetSheet();
  if (!page || !sheet) return;
  // The right side is evaluated first, so the size is the count before this entry: the first page
  // gets 0, the second 1. This matches the sheet's positions as long as each id is added once and
  // pages come in only here. Ids are cut to 16 bits.
  m_SeitenIndex[static_cast<uint16_t>(id)] = static_cast<int>(m_SeitenIndex.size());
  sheet->AddPage(std::move(page));
}

int ZMVBaseView::GetSeitenIndex(UINT id) const {
  auto it = m_SeitenIndex.find(static_cast<uint16_t>(id));
  return it == m_SeitenIndex.end() ? -1 : it->second;
}

int ZMVBaseView::ActivatePageForId(UINT id) {
  const int index = GetSeitenIndex(id);
  // An unknown id changes nothing and still answers 1.
  if (index < 0) return 1;
  CNPropertySheet* sheet = GetSheet();
  if (sheet && sheet->GetActiveIndex() != index) (void)sheet->SetActivePage(index, 1);
  return 1;
}

void ZMVBaseView::OnInitialUpdate() {
  WechsleZumModul();
  (void)LoadPage(m_sLayout);
  CTFormView::OnInitialUpdate();
  // The sheet comes out of the layout, so pages can be added only after LoadPage. The resource
  // handle is switched to the module for them and put back afterwards.
  if (CNPropertySheet* sheet = GetSheet()) {
    const HINSTANCE vorher = AfxGetResourceHandle();
    WechsleZumModul();
    (void)AddSheetPages(sheet);
    AfxSetResourceHandle(vorher);
  }
}

void ZMVBaseView::TauscheDaten(bool bSave) {
  if (CNScrollPropertyPage* page = GetActiveSheetPage()) page->UpdateData(bSave);
}

// The month edit

ToolBarMonatSelectionCtrl::ToolBarMonatSelectionCtrl(TMonatJahr* monat) : m_pMonat(monat) { SetMonatsAnzeige(true); }

bool ToolBarMonatSelectionCtrl::ErzeugeInLeiste(const CRect& rect, CWnd* parent, UINT id) {
  return CWnd::Create(parent, id, WS_CHILD | WS_VISIBLE, rect);
}

BOOL ToolBarMonatSelectionCtrl::PreTranslateMessage(MSG* msg) {
  // The edit handles the key first, so the date is read after the key's effect; the edit's answer
  // is returned on each path.
  const BOOL antwort = CTDate3Edit::PreTranslateMessage(msg);
  if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_KEYUP && msg->message != WM_CHAR)) return antwort;
  const WPARAM taste = msg->wParam;
  // 9 and 13 are Tab and Enter. Up, Page Down and Right (38, 34, 39) step forward; Down, Page Up
  // and Left (40, 33, 37) step back.
  const bool tab = taste == 9 || taste == 13;
  const bool vor = taste == 38 || taste == 34 || taste == 39;
  const bool zurueck = taste == 40 || taste == 33 || taste == 37;
  if (!tab && !vor && !zurueck) return antwort;
  if (!GetPtDate().IsDate()) {
    // No month to take or step from: the view keeps its own and says why.
    if (m_pView) m_pView->OnMonatEdit();
    return antwort;
  }
  // The shared month takes the typed date before the view is told.
  if (m_pMonat) *m_pMonat = TMonatJahr(GetPtDate());
  if (m_pView) {
    if (tab)
      m_pView->SetMonat(TMonatJahr(GetPtDate()));
    else if (vor)
      m_pView->OnNaechsterMonat();
    else
      m_pView->OnVorigerMonat();
  }
  return antwort;
}

// The page base

void ZMVBasisPage::MoveItem(UINT id, int x, int y, int breite, int hoehe) {
  CNItemBase* item = FindItem(id);
  if (!item) return;
  CRect r = item->GetWindowRect();
  if (x >= 0) r.left = x;
  if (y >= 0) r.top = y;
  // The width counts from the new left edge. An item from 10 to 110 moved to x 30 ends at 130 with
  // breite 100, but stays at 110, and so shrinks to 80, with a negative breite.
  if (breite >= 0) r.right = r.left + breite;
  if (hoehe >= 0) r.bottom = r.top + hoehe;
  (void)CNFormBase::MoveItem(id, r);
}
