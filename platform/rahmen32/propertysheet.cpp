/*
 * Switches the pages of a sheet and makes a page's window only when the page is first shown.
 * Adding the first page to a sheet that has a window, or calling SetActivePage, leads to
 * Aktiviere. That takes the active state from the old page, has CreatePage load the new page's
 * layout if needed and then tells the new page that it is active. The active index is -1 while no
 * page has been activated.
 */
#include "rahmen32/propertysheet.h"

#include "vakit/ergebnis.h"

IMPLEMENT_DYNAMIC(CNScrollPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CNPropertySheet, CNItemBase)

CNScrollPropertyPage::CNScrollPropertyPage(const PtString& layout, CWnd* parent)
    : CDialog(parent), m_sLayoutName(layout) {}

CNScrollPropertyPage::~CNScrollPropertyPage() = default;

bool CNScrollPropertyPage::CreatePage(CNPropertySheet* sheet) {
  m_pSheet = sheet;
  const CRect r = sheet ? sheet->GetWindowRect() : CRect();
  Create(sheet, 0, WS_CHILD | WS_VISIBLE, CRect(0, 0, r.Width(), r.Height()));
  if (!LoadLayout(m_sLayoutName, this)) return false;
  m_nScrollBreite = GetFormWidth();
  m_nScrollHoehe = GetFormHeight();
  OnInitDialog();
  OnSize(r.Width(), r.Height());
  return true;
}

CNPropertySheet::~CNPropertySheet() { EntfernePages(); }

std::unique_ptr<CNPropertySheet> CNPropertySheet::CreateItem(const CRect& rect, CWnd* parent, UINT id, DWORD style,
                                                             int flag) {
  (void)flag;
  auto sheet = std::make_unique<CNPropertySheet>();
  sheet->m_art = ItemArt::Static;
  if (!sheet->Create(parent, id, style | WS_VISIBLE, rect)) return nullptr;
  return sheet;
}

void CNPropertySheet::AddPage(std::unique_ptr<CNScrollPropertyPage> page) {
  if (!page) return;
  m_pages.push_back(std::move(page));
  if (m_pages.size() == 1 && IsCreated()) vakit::Unfehlbar(Aktiviere(0));  // the page just added
}

CNScrollPropertyPage* CNPropertySheet::GetPage(int index) const {
  return index >= 0 && index < GetPageCount() ? m_pages[static_cast<size_t>(index)].get() : nullptr;
}

bool CNPropertySheet::SetActivePage(int index, int flag) {
  (void)flag;
  // Counted before the index is checked, so a refused index counts too; the activation in AddPage
  // goes past this counter.
  ++m_nAktivierungen;
  return Aktiviere(index);
}

bool CNPropertySheet::Aktiviere(int index) {
  CNScrollPropertyPage* neu = GetPage(index);
  if (!neu) return false;
  // Activating the active page again sends it no OnKillActive, but its OnSetActive below runs once
  // more.
  if (CNScrollPropertyPage* alt = GetActivePage(); alt && alt != neu) {
    alt->OnKillActive();
    alt->ShowWindow(false);
  }
  // Set before the page is made and told, so GetActivePage already gives the new page inside
  // CreatePage and OnSetActive.
  m_nAktiv = index;
  if (!neu->IsCreated()) neu->CreatePage(this);
  neu->ShowWindow(true);
  neu->OnSetActive();
  return true;
}

void CNPropertySheet::EntfernePages() {
  // The pages go in reverse order, the active one is forgotten first.
  m_nAktiv = -1;
  while (!m_pages.empty()) m_pages.pop_back();
}
