#include "modulkit/modulkit.h"

IMPLEMENT_DYNAMIC(CTDialog, CDialog)
IMPLEMENT_DYNAMIC(CTEdit, CNEdit)
IMPLEMENT_DYNCREATE(CTMDIChildWnd, CMDIChildWnd)
IMPLEMENT_DYNAMIC(CTPropertyPage, CTDialog)
IMPLEMENT_DYNAMIC(CTPropertySheet, CDialog)
IMPLEMENT_DYNAMIC(BGridCtrl, CNItemBase)
IMPLEMENT_DYNAMIC(CTNumEdit, CTEdit)
IMPLEMENT_DYNAMIC(CTAmountEdit, CTEdit)
IMPLEMENT_DYNAMIC(CTDocument, CNDocument)
IMPLEMENT_DYNAMIC(CTDocBasis, CTDocument)
IMPLEMENT_DYNAMIC(CTFormView, CNFormView)
IMPLEMENT_DYNAMIC(TBuMaskView, CTFormView)

CTDialog::CTDialog(const PtString& layout, CWnd* parent) : CDialog(parent), m_sLayoutName(layout) {}

BOOL CTDialog::OnInitDialog() {
  m_bLayout = LoadLayout(m_sLayoutName, this);
  if (m_bLayout && !GetFormTitle().IsEmpty()) SetWindowText(GetFormTitle());
  return 1;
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

bool BGridCtrl::GetTabelle(CNTabelle& tabelle) const {
  tabelle = CNTabelle{};
  if (!m_pLink) return true;
  // Column 0 holds the row heads; a link may count its columns with or
  // without it, so every column up to the count is looked at and one
  // without any text is left out.
  const int zeilen = m_pLink->GetRowCount(), spalten = m_pLink->GetColCount();
  std::vector<int> gezeigt;
  for (int s = 0; s <= spalten; ++s)
    for (int z = 0; z < zeilen; ++z)
      if (!m_pLink->GetValue(z, s).IsEmpty()) {
        gezeigt.push_back(s);
        break;
      }
  for (int z = 0; z < zeilen; ++z) {
    std::vector<PtString> zeile;
    for (int s : gezeigt) zeile.push_back(m_pLink->GetValue(z, s));
    tabelle.zeilen.push_back(std::move(zeile));
  }
  if (m_nAuswahl >= 1 && m_nAuswahl < zeilen) tabelle.markiert.push_back(m_nAuswahl);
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
