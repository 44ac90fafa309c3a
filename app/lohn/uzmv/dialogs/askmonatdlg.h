#pragma once
// The question for one month (the month in which a message is provided):
// two lines of explanation (items 10002 and 10841) and the month (item
// 10612, "MM.JJJJ").
#include "basis/zmvbasisdialog.h"
#include "trq/tmonatjahr.h"

class AskMonatDlg : public ZMVBasisDialog {
  DECLARE_DYNAMIC(AskMonatDlg)
 public:
  static constexpr UINT kText1 = 10002, kText2 = 10841, kMonat = 10612;
  // The texts are the caller's and must outlive the dialog.
  AskMonatDlg(CWnd* parent, const PtString* text1, const PtString* text2, const PtDate& monat);
  ~AskMonatDlg() override;
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  TMonatJahr GetMonat() const { return TMonatJahr(m_monat); }

 private:
  const PtString* m_pText1;  // borrowed
  const PtString* m_pText2;  // borrowed
  PtDate m_monat;
};
