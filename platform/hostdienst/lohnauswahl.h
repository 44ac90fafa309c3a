#pragma once
// The payroll's choosers as the host shows them: a dialog over a list of
// numbers with their names, whose item 1000 holds the chosen number (the
// answer source types it, as the user picks a row). A number that is not in
// the list is no choice.
#include <utility>
#include <vector>

#include "mfc/afxwin.h"

namespace host {

class LohnAuswahlDlg : public CDialog {
  DECLARE_DYNAMIC(LohnAuswahlDlg)
 public:
  using Zeile = std::pair<long, PtString>;
  LohnAuswahlDlg(CWnd* parent, const PtString& titel, std::vector<Zeile> zeilen, long vorgabe);
  BOOL OnInitDialog() override;
  void OnOK() override;
  const std::vector<Zeile>& GetZeilen() const { return m_zeilen; }
  // 0 and the chosen number after OK with a listed number, else -1.
  int Waehle(long& nr);

 protected:
  bool CreateDialogWindow() override;

 private:
  PtString m_sTitel;
  std::vector<Zeile> m_zeilen;
  long m_nWahl;
  CWnd m_feld;
};

}  // namespace host
