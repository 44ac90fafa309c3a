#include "dialogs/askmonatdlg.h"

#include <cstdio>

#include "bbase/zmvdata.h"

IMPLEMENT_DYNAMIC(AskMonatDlg, ZMVBasisDialog)

AskMonatDlg::AskMonatDlg(CWnd* parent, const PtString& text, const PtString& titel, const TMonatJahr& monat)
    : ZMVBasisDialog(PtString("*ASK_MONAT.RRC"), parent), m_sText(text), m_sTitel(titel), m_monat(monat) {}

BOOL AskMonatDlg::OnInitDialog() {
  ZMVBasisDialog::OnInitDialog();
  SetWindowText(m_sTitel);
  SetItemText(1001, m_sText);
  if (!m_monat.IsEmpty()) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d.%04d", m_monat.GetMonat(), m_monat.GetJahr());
    SetItemText(1000, PtString(text));
  }
  return 1;
}

void AskMonatDlg::OnOK() {
  PtDate monat = PtDate::Null();
  if (ConvertStringToMonatJahr(GetItemText(1000), monat) == 0 && !monat.IsNull())
    m_monat = TMonatJahr(monat.Month(), monat.Year());
  ZMVBasisDialog::OnOK();
}
