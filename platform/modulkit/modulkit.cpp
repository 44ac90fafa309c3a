/*
 * Supplies the shared building blocks of module windows: dialogs filled from a layout, property
 * sheets, edit and date fields, a folder prompt, and a list grid with its data link. A grid keeps
 * selection, page, widths and sort mark itself but asks its link for each cell, and GetTabelle
 * turns both into a table of one page for display. Rows and columns count from 1, with row 0 as
 * the head and column 0 as the row heads. Clicks enter through the Klicke methods and DoppelKlick,
 * which leave the grid's state ready before the registered event handler runs.
 */
#include "modulkit/modulkit.h"

#include <algorithm>
#include <cstdio>

#include "vakit/ergebnis.h"

// Of these classes only CTMDIChildWnd is DYNCREATE, so it alone can be made from its run-time
// class. The run-time class of a dialog also selects its answer in the model.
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

// The order matters: the layout makes the items, and only then can UpdateData(0) load the
// program's values into them. A layout that fails to load is noted in m_bLayout, and the dialog
// opens all the same.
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

// The caller gets a new object of the same type. A derived class without its own override would be
// duplicated as its base, which is why the date field doesn't rely on CTEdit's version.
CNItemBase* CTDate3Edit::DuplicateItem() const {
  auto* copy = new CTDate3Edit;
  copy->UebernehmeEinstellungen(*this);
  copy->m_bMonat = m_bMonat;
  return copy;
}

CNItemBase* CTEdit::DuplicateItem() const {
  auto* copy = new CTEdit;
  copy->UebernehmeEinstellungen(*this);
  return copy;
}

CTPropertySheet::CTPropertySheet(const PtString& caption, CWnd* parent) : CDialog(parent) { SetWindowText(caption); }

// Every page is created and initialised when the sheet opens, not when it is first shown. The
// pages never run DoModal, so their OnInitDialog has to be called here, after Create has made them
// children of the sheet.
BOOL CTPropertySheet::OnInitDialog() {
  for (CTPropertyPage* page : m_pages) {
    page->Create(this, 0, WS_VISIBLE, CRect());
    page->OnInitDialog();
  }
  return 1;
}

// Both counts must not be negative: the cast to size_t would turn -1 into a huge size.
BGridLinkData::BGridLinkData(int rows, int cols)
    : m_nCols(cols), m_zellen(static_cast<size_t>(rows), std::vector<PtString>(static_cast<size_t>(cols))) {}
BGridLinkData::~BGridLinkData() = default;

PtString BGridLinkData::GetValue(int row, int col) const {
  // With a cell callback the stored cells are bypassed. Row m_nEintraege is still valid because
  // row 0 is the head: with 5 entries, rows 0 to 5 are asked. The column is left to the callback,
  // and its answer 0 means an empty cell.
  if (m_zelle) {
    PtString text;
    if (row < 0 || row > m_nEintraege || m_zelle(row, col, text) == 0) return PtString();
    return text;
  }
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

// Gaps are filled with empty names: index 3 on an empty list makes four entries, the first three
// empty. GetRangeName gives the same empty text for an unnamed index and for one out of range.
void BGridLinkData::SetRangeName(int index, const PtString& name) {
  if (index < 0) return;
  if (index >= static_cast<int>(m_ranges.size())) m_ranges.resize(static_cast<size_t>(index) + 1);
  m_ranges[static_cast<size_t>(index)] = name;
}

// Grids

void BGridCtrl::SetRowCount(int rows) {
  if (m_pLink) m_pLink->SetEintraege(rows);
  // A chosen row past the end is no longer chosen; a window past the end
  // shows the last page.
  std::erase_if(m_auswahl, [&](int r) { return r > rows; });
  if (m_nAuswahl > rows) m_nAuswahl = -1;
  vakit::Unfehlbar(Blaettere(m_nErste));
}

// Moves to the page holding the given row, clamped into the list and rounded down to a page start.
// If a page had 100 rows, 250 in a list with a row count of 230 would become 229 and then 200. An
// empty list gives 0.
int BGridCtrl::Blaettere(long erste) {
  const long alle = GetRowCount();
  erste = std::clamp(erste, 0L, std::max(alle - 1, 0L));
  m_nErste = erste / kSichtbareZeilen * kSichtbareZeilen;
  return 0;
}

// Column c is stored at c - 1, and columns skipped while growing keep width 0, which GetColWidth
// also returns for a column never set.
void BGridCtrl::SetColWidth(int col, int width) {
  if (col < 1) return;
  if (static_cast<size_t>(col) > m_breiten.size()) m_breiten.resize(static_cast<size_t>(col));
  m_breiten[static_cast<size_t>(col) - 1] = width;
}

void BGridCtrl::SetColAusrichtung(int col, int kopf, int zeilen) {
  if (col < 1) return;
  if (static_cast<size_t>(col) > m_ausrichtung.size()) m_ausrichtung.resize(static_cast<size_t>(col));
  m_ausrichtung[static_cast<size_t>(col) - 1] = {kopf, zeilen};
}

int BGridCtrl::GetColWidth(int col) const {
  return col >= 1 && static_cast<size_t>(col) <= m_breiten.size() ? m_breiten[static_cast<size_t>(col) - 1] : 0;
}

void BGridCtrl::SetSortMark(int col, int richtung) {
  m_nSortSpalte = col;
  m_nSortRichtung = richtung;
}

// A row below 1 clears the selection. m_auswahl and m_nAuswahl are set together here so that both
// name the same row.
void BGridCtrl::SetCurSel(int row, int col, int flag) {
  (void)col;
  (void)flag;
  m_auswahl.clear();
  if (row >= 1) m_auswahl.push_back(row);
  m_nAuswahl = row >= 1 ? row : -1;
}

// Sorting comes first because unique removes only neighbouring duplicates. {5, 2, 5, 0} ends as
// {2, 5}, and m_nAuswahl becomes 2, the smallest chosen row.
void BGridCtrl::SelectRows(std::vector<int> rows) {
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  std::erase_if(rows, [](int r) { return r < 1; });
  m_auswahl = std::move(rows);
  m_nAuswahl = m_auswahl.empty() ? -1 : m_auswahl.front();
}

int BGridCtrl::GetSelectedRows(std::vector<int>& rows) const {
  rows = m_auswahl;
  // A dialog that sets the chosen row directly has chosen that one.
  if (rows.empty() && m_nAuswahl >= 1) rows.push_back(m_nAuswahl);
  return static_cast<int>(rows.size());
}

int BGridCtrl::Benachrichtige(int code, int wert, int col) { return m_ereignis ? m_ereignis(code, wert, col) : 0; }

// OnStartSelection can refuse the click, and the head row can't be chosen. An additional click
// extends the old selection; on a row already chosen it changes nothing, since SelectRows drops
// the duplicate, but the handler is still told.
int BGridCtrl::KlickeZeile(int row, bool zusaetzlich) {
  if (!OnStartSelection(row) || row < 1 || row > GetRowCount()) return 0;
  std::vector<int> neu;
  if (zusaetzlich) vakit::Verwirf(GetSelectedRows(neu), "only the rows are wanted, not their count");
  neu.push_back(row);
  SelectRows(std::move(neu));
  return Benachrichtige(0, row);
}

// The event carries a fixed 1 instead of the row, so the selection is set first and the handler
// can read the row from there.
int BGridCtrl::DoppelKlick(int row) {
  if (!OnStartSelection(row) || row < 1 || row > GetRowCount()) return 0;
  SetCurSel(row);
  return Benachrichtige(1, 1);
}

// Reports code 9 for ascending and 10 for descending. The sort mark stays as it is until
// SetSortMark is called.
int BGridCtrl::KlickeKopf(int col, bool absteigend) { return Benachrichtige(absteigend ? 10 : 9, 0, col); }

bool BGridCtrl::GetTabelle(CNTabelle& t) const {
  t = CNTabelle{};
  if (!m_pLink) return true;
  // Column 0 holds the row heads; a link may count its columns with or
  // without it, so every column up to the count is looked at and one
  // without any text is left out. A link reads its rows when asked for
  // them: only the head and the first rows of a long list are asked, so
  // that drawing a list of the whole staff does not read every employee.
  // The rows of the window follow the head: list row erste + r is the
  // table's row r.
  const int alle = m_pLink->GetRowCount(), spalten = m_pLink->GetColCount();
  // The link's count includes the head. With 231 rows, pages of 100 and erste 200, zeilen is 31:
  // the head and list rows 201 to 230, leaving weitere at 0. An empty link gives no rows at all.
  const int erste = static_cast<int>(std::min<long>(m_nErste, std::max(alle - 1, 0)));
  const int zeilen = std::min(alle - erste, kSichtbareZeilen + 1);
  const auto listenzeile = [&](int r) { return r == 0 ? 0 : erste + r; };
  t.erste = erste;
  t.weitere = alle - erste - zeilen;
  // Columns are judged by the head and this page alone, so a column without a head text can appear
  // on one page and be missing on another.
  std::vector<int> gezeigt;
  for (int c = 0; c <= spalten; ++c)
    for (int r = 0; r < zeilen; ++r)
      if (!m_pLink->GetValue(listenzeile(r), c).IsEmpty()) {
        gezeigt.push_back(c);
        break;
      }
  for (int r = 0; r < zeilen; ++r) {
    std::vector<PtString> zeile;
    for (int c : gezeigt) zeile.push_back(m_pLink->GetValue(listenzeile(r), c));
    t.zeilen.push_back(std::move(zeile));
  }
  std::vector<int> auswahl;
  vakit::Verwirf(GetSelectedRows(auswahl), "only the rows are wanted, not their count");
  for (int r : auswahl)
    if (r > erste && r < erste + zeilen) t.markiert.push_back(r - erste);
  for (int c : gezeigt) {
    t.breiten.push_back(GetColWidth(c));
    t.sortierung.push_back(GetSortMark(c));
    const bool gesetzt = c >= 1 && static_cast<size_t>(c) <= m_ausrichtung.size();
    t.kopfAusrichtung.push_back(gesetzt ? m_ausrichtung[static_cast<size_t>(c) - 1].first : 0);
    t.ausrichtung.push_back(gesetzt ? m_ausrichtung[static_cast<size_t>(c) - 1].second : 0);
  }
  // Left-out columns shift the positions, so this gives the list column behind each shown one, and
  // only while a sort direction is set.
  if (m_nSortRichtung != 0) t.kopfspalten = gezeigt;
  if (std::all_of(t.breiten.begin(), t.breiten.end(), [](int b) { return b == 0; })) t.breiten.clear();
  t.zebra = m_bZebra;
  return true;
}

IMPLEMENT_DYNAMIC(CTDate3Edit, CTEdit)

PtDate CTDate3Edit::GetPtDate() const {
  const std::string t = GetWindowText().Utf8();
  int d = 0, m = 0, j = 0;
  char rest = 0;
  PtDate datum = PtDate::Null();
  // The trailing %c catches surplus characters, and the length check demands leading zeros:
  // "1.2.2024" is refused. "03.2024" fails the first pattern, matches the second and gives 1 March
  // 2024. Anything else, or a date IsDate rejects, gives the null date.
  if (std::sscanf(t.c_str(), "%2d.%2d.%4d%c", &d, &m, &j, &rest) == 3 && t.size() == 10)
    datum = PtDate(d, m, j);
  else if (std::sscanf(t.c_str(), "%2d.%4d%c", &m, &j, &rest) == 2 && t.size() == 7)
    datum = PtDate(1, m, j);
  return datum.IsDate() ? datum : PtDate::Null();
}

// An invalid date empties the field. In month mode the day is lost: 15 March 2024 is written as
// "03.2024" and read back as 1 March.
void CTDate3Edit::SetPtDate(const PtDate& datum) {
  if (!datum.IsDate()) {
    SetWindowText(PtString());
    return;
  }
  char buf[16];
  if (IsMonat())
    std::snprintf(buf, sizeof buf, "%02d.%04d", datum.Month(), datum.Year());
  else
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", datum.Day(), datum.Month(), datum.Year());
  SetWindowText(PtString(buf));
}

IMPLEMENT_DYNAMIC(CTVerzeichnisAuswahl, CDialog)

CTVerzeichnisAuswahl::CTVerzeichnisAuswahl(CWnd* parent, const PtString& titel, const PtString& ordner)
    : CDialog(parent), m_sTitel(titel), m_sOrdner(ordner) {}

// The field needs the dialog as its parent, so the base makes its window first. The field starts
// with the folder handed in.
bool CTVerzeichnisAuswahl::CreateDialogWindow() {
  return CDialog::CreateDialogWindow() && m_feld.Create(this, 1000, WS_VISIBLE, CRect(10, 10, 410, 30), m_sOrdner);
}

BOOL CTVerzeichnisAuswahl::OnInitDialog() {
  SetWindowText(m_sTitel);
  return 1;
}

// The text is fetched before the base class ends the dialog, so the new folder is in place when
// DoModal returns.
void CTVerzeichnisAuswahl::OnOK() {
  m_sOrdner = m_feld.GetWindowText();
  CDialog::OnOK();
}

// The folder passed in is the starting value and is overwritten only on success. Cancelling, or
// confirming an empty field, returns false and leaves it unchanged.
bool StarteVerzeichnisAuswahl(CWnd* parent, const PtString& titel, PtString& ordner) {
  CTVerzeichnisAuswahl dlg(parent, titel, ordner);
  if (dlg.DoModal() != IDOK || dlg.GetOrdner().IsEmpty()) return false;
  ordner = dlg.GetOrdner();
  return true;
}
