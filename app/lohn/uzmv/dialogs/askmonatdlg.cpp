/*
 * Asks for a month by showing up to two explanatory texts and exchanging the date item with the
 * member that GetMonat converts.
 */
#include "dialogs/askmonatdlg.h"

#include "basis/zmvdialogobjekte.h"

IMPLEMENT_DYNAMIC(AskMonatDlg, ZMVBasisDialog)

AskMonatDlg::AskMonatDlg(CWnd* parent, const PtString* text1, const PtString* text2, const PtDate& monat)
    : ZMVBasisDialog(PtString("*ASK_MONAT.RRC"), parent), m_pText1(text1), m_pText2(text2), m_monat(monat) {}

AskMonatDlg::~AskMonatDlg() = default;

BOOL AskMonatDlg::OnInitDialog() {
  ZMVBasisDialog::OnInitDialog();
  // A null text leaves the layout's own wording in place.
  if (m_pText1) SetItemText(kText1, *m_pText1);
  if (m_pText2) SetItemText(kText2, *m_pText2);
  return 1;
}

void AskMonatDlg::DoDataExchange(CDataExchange* dx) { TauscheDatum(dx, FindItem(kMonat), m_monat); }
