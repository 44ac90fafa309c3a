#include "modulkit/modulkit.h"

#include <cstdio>

IMPLEMENT_DYNAMIC(CTDialog, CDialog)
IMPLEMENT_DYNAMIC(CTEdit, CNEdit)
IMPLEMENT_DYNCREATE(CTMDIChildWnd, CMDIChildWnd)
IMPLEMENT_DYNAMIC(CTPropertyPage, CTDialog)
IMPLEMENT_DYNAMIC(CTPropertySheet, CDialog)
IMPLEMENT_DYNAMIC(BGridCtrl, CNItemBase)
IMPLEMENT_DYNAMIC(CTNumEdit, CTEdit)
IMPLEMENT_DYNAMIC(CTDate3Edit, CTEdit)
IMPLEMENT_DYNAMIC(CTAmountEdit, CTEdit)
IMPLEMENT_DYNAMIC(CTDocument, CNDocument)
IMPLEMENT_DYNAMIC(CTDocBasis, CTDocument)
IMPLEMENT_DYNAMIC(CTFormView, CNFormView)
IMPLEMENT_DYNAMIC(TBuMaskView, CTFormView)

CTDialog::CTDialog(const PtString& layout, CWnd* parent) : CDialog(parent), m_sLayoutName(layout) {}

BOOL CTDialog::OnInitDialog() {
  m_bLayout = LoadLayout(m_sLayoutName, this);
  if (m_bLayout && !GetFormTitle().IsEmpty()) SetWindowText(GetFormTitle());
  UpdateData(0);
  return 1;
}

std::unique_ptr<CNItemBase> CTDialog::CreateItem(const LayoutEintrag& e) {
  if (e.art == ItemArt::Date) return std::make_unique<CTDate3Edit>();
  return CNFormBase::CreateItem(e);
}

CNItemBase* CTDate3Edit::DuplicateItem() const {
  auto* copy = new CTDate3Edit;
  copy->UebernehmeEinstellungen(*this);
  return copy;
}

PtDate CTDate3Edit::GetPtDate() const {
  const std::string text = GetWindowText().Utf8();
  int tag = 1, monat = 0, jahr = 0;
  char rest = 0;
  const bool gelesen = IsMonat() ? std::sscanf(text.c_str(), "%2d.%4d%c", &monat, &jahr, &rest) == 2
                                 : std::sscanf(text.c_str(), "%2d.%2d.%4d%c", &tag, &monat, &jahr, &rest) == 3;
  const PtDate datum(tag, monat, jahr);
  return gelesen && datum.IsDate() ? datum : PtDate::Null();
}

void CTDate3Edit::SetPtDate(const PtDate& date) {
  if (!date.IsDate()) {
    SetWindowText(PtString());
    return;
  }
  char text[16];
  if (IsMonat())
    std::snprintf(text, sizeof text, "%02d.%04d", date.Month(), date.Year());
  else
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", date.Day(), date.Month(), date.Year());
  SetWindowText(PtString(text));
}

CNItemBase* CTEdit::DuplicateItem() const {
  auto* copy = new CTEdit;
  copy->UebernehmeEinstellungen(*this);
  return copy;
}

CTPropertySheet::CTPropertySheet(const PtString& caption, CWnd* parent) : CDialog(parent) { SetWindowText(caption); }

BOOL CTPropertySheet::OnInitDialog() {
  for (CTPropertyPage* page : m_pages) {
    page->Create(this, 0, WS_VISIBLE, CRect());
    page->OnInitDialog();
  }
  return 1;
}

BGridLinkData::BGridLinkData(int rows, int cols)
    : m_nCols(cols), m_zellen(static_cast<size_t>(rows), std::vector<PtString>(static_cast<size_t>(cols))) {}
BGridLinkData::~BGridLinkData() = default;

PtString BGridLinkData::GetValue(int row, int col) const {
  if (row < 0 || col < 0 || row >= GetRowCount() || col >= m_nCols) return PtString();
  return m_zellen[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

bool BGridLinkData::SetValue(int row, int col, const PtString& value) {
  if (row < 0 || col < 0 || row >= GetRowCount() || col >= m_nCols) return false;
  m_zellen[static_cast<size_t>(row)][static_cast<size_t>(col)] = value;
  return true;
}

void BGridLinkData::AddRow() { m_zellen.emplace_back(static_cast<size_t>(m_nCols)); }

PtString BGridLinkData::GetRangeName(int index) const {
  return index >= 0 && index < static_cast<int>(m_ranges.size()) ? m_ranges[static_cast<size_t>(index)] : PtString();
}

void BGridLinkData::SetRangeName(int index, const PtString& name) {
  if (index < 0) return;
  if (index >= static_cast<int>(m_ranges.size())) m_ranges.resize(static_cast<size_t>(index) + 1);
  m_ranges[static_cast<size_t>(index)] = name;
}

IMPLEMENT_DYNAMIC(CTVerzeichnisAuswahl, CDialog)

CTVerzeichnisAuswahl::CTVerzeichnisAuswahl(CWnd* parent, const PtString& titel, const PtString& ordner)
    : CDialog(parent), m_sTitel(titel), m_sOrdner(ordner) {}

bool CTVerzeichnisAuswahl::CreateDialogWindow() {
  return CDialog::CreateDialogWindow() && m_feld.Create(this, 1000, WS_VISIBLE, CRect(10, 10, 410, 30), m_sOrdner);
}

BOOL CTVerzeichnisAuswahl::OnInitDialog() {
  SetWindowText(m_sTitel);
  return 1;
}

void CTVerzeichnisAuswahl::OnOK() {
  m_sOrdner = m_feld.GetWindowText();
  CDialog::OnOK();
}

bool StarteVerzeichnisAuswahl(CWnd* parent, const PtString& titel, PtString& ordner) {
  CTVerzeichnisAuswahl dlg(parent, titel, ordner);
  if (dlg.DoModal() != IDOK || dlg.GetOrdner().IsEmpty()) return false;
  ordner = dlg.GetOrdner();
  return true;
}
