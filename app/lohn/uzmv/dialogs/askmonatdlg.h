#pragma once
// The question for a month (for example the month in which a message is
// provided). Only its construction and layout are here so far; the rest
// comes with the management dialogs. The month entered is the item 1000
// ("MM.JJJJ").
#include "src/zmvbasisdialog.h"
#include "trq/tmonatjahr.h"

class AskMonatDlg : public ZMVBasisDialog {
  DECLARE_DYNAMIC(AskMonatDlg)
 public:
  AskMonatDlg(CWnd* parent, const PtString& text, const PtString& titel, const TMonatJahr& monat);
  BOOL OnInitDialog() override;
  void OnOK() override;
  const TMonatJahr& GetMonat() const { return m_monat; }

 private:
  PtString m_sText, m_sTitel;
  TMonatJahr m_monat;
};
