/*
 * Lists the tax offices of the global database and hands back a copy of the one picked.
 * OnInitDialog reads them into m_aemter, and the grid gets its cell texts from there through the
 * link and Zelle. OnOK turns the selected row into an index of the same vector, so its order must
 * not change while the dialog is open.
 */
#include "allerleikit/famtauswahl.h"

IMPLEMENT_DYNAMIC(CTFAmtAuswahlDlg, CTDialog)

CTFAmtAuswahlDlg::CTFAmtAuswahlDlg(CWnd* parent, PtBase* globalBase, int modus)
    : CTDialog(PtString("*FAMTAUSW.RRC"), parent), m_pGlobal(globalBase), m_nModus(modus) {}

CTFAmtAuswahlDlg::~CTFAmtAuswahlDlg() {
  // The grid forgets its link before the link goes.
  if (auto* grid = dynamic_cast<BGridCtrl*>(FindItem(kGrid))) grid->SetDataLink(nullptr);
}

std::unique_ptr<CNItemBase> CTFAmtAuswahlDlg::CreateItem(const LayoutEintrag& e) {
  if (e.id == kGrid) return std::make_unique<BGridCtrl>();
  return CTDialog::CreateItem(e);
}

BOOL CTFAmtAuswahlDlg::OnInitDialog() {
  const BOOL antwort = CTDialog::OnInitDialog();
  SetWindowText(PtString("Finanzamt auswählen"));
  // After a failed read the dialog still opens, with as many rows as m_aemter holds.
  if (Finanzamt::LeseAlle(m_pGlobal, m_aemter) != 0)
    AfxMessageBox(PtString("Die Finanzämter konnten nicht gelesen werden."), MB_OK | MB_ICONSTOP);
  if (auto* grid = dynamic_cast<BGridCtrl*>(FindItem(kGrid))) {
    m_pLink = std::make_unique<BGridLinkData>(0, 3);
    // The callback captures this dialog, so the link must not be used once the dialog is gone.
    m_pLink->SetZellenWert([this](int row, int col, PtString& text) { return Zelle(row, col, text); });
    grid->SetDataLink(m_pLink.get());
    grid->SetRowCount(static_cast<int>(m_aemter.size()));
    grid->SetColWidth(1, 60);
    grid->SetColWidth(2, 260);
    grid->SetColWidth(3, 140);
    grid->SetZebra(true);
    grid->SetEreignis([this](int art, int flag, int) {
      if (art == 1 && flag != 0) OnOK();
      return 0;
    });
  }
  return antwort;
}

int CTFAmtAuswahlDlg::Zelle(int row, int col, PtString& text) const {
  static const char* const kKopf[] = {"Nr.", "Finanzamt", "Ort"};
  if (col < 1 || col > 3) return 0;
  if (row == 0) {
    text = PtString(kKopf[col - 1]);
    return 1;
  }
  // Row 1 is m_aemter[0]: with 3 offices, rows 1 to 3 have text and row 4 answers 0.
  if (row < 1 || row > static_cast<int>(m_aemter.size())) return 0;
  const Finanzamt& f = m_aemter[static_cast<size_t>(row - 1)];
  text = col == 1 ? PtString(f.GetNr()) : col == 2 ? f.GetName() : f.GetOrt();
  return 1;
}

void CTFAmtAuswahlDlg::OnOK() {
  // Cleared first, so that OK without a usable row leaves no office chosen.
  m_nGewaehlt = -1;
  std::vector<int> zeilen;
  // Only the first selected row counts. Row 3 gives index 2; the heading, row 0, gives -1, which
  // again means none.
  if (auto* grid = dynamic_cast<BGridCtrl*>(FindItem(kGrid));
      grid && grid->GetSelectedRows(zeilen) > 0 && zeilen.front() <= static_cast<int>(m_aemter.size()))
    m_nGewaehlt = zeilen.front() - 1;
  CTDialog::OnOK();
}

bool StarteFAmtAuswahl(CWnd* parent, PtBase* globalBase, int modus, std::unique_ptr<Finanzamt>& out) {
  out.reset();
  CTFAmtAuswahlDlg dlg(parent, globalBase, modus);
  if (dlg.DoModal() != IDOK || !dlg.GetAuswahl()) return false;
  // GetAuswahl points into the dialog's own vector, which ends with this function, hence the copy.
  out = std::make_unique<Finanzamt>(*dlg.GetAuswahl());
  return true;
}
