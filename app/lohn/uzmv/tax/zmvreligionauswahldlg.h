#pragma once
// The church-tax denomination picker: a fixed table of two-letter codes and
// names in a list (10625); the tax forms store the code. The same table
// turns a denomination name of the master data into its code.
#include <memory>

#include "modulkit/modulkit.h"
#include "basis/zmvbasisdialog.h"

class ZMVReligionAuswahlDlg : public ZMVBasisDialog {
  DECLARE_DYNAMIC(ZMVReligionAuswahlDlg)
 public:
  static constexpr UINT kListe = 10625;
  // The table's rows (codes repeat; the list shows them all).
  static constexpr int kZeilen = 23;

  explicit ZMVReligionAuswahlDlg(CWnd* parent);
  ~ZMVReligionAuswahlDlg() override;
  // The code to preselect ("VD" when empty: not liable to church tax).
  void SetCode(const PtString& code) { m_strCode = code; }
  // The code and name after the dialog (OK without a selection: the code
  // as it was and an empty name).
  void GetAuswahl(PtString& code, PtString& name) const {
    code = m_strCode;
    name = m_strName;
  }
  // Row i (from 0) of the table; false past its end.
  static bool GetZeile(int i, PtString& code, PtString& name);
  // The code of a denomination name: an exact name ends the search, else
  // the last row whose name and the given one begin alike (the shorter as
  // the beginning of the longer). False and no code for an empty name or
  // no match.
  static bool GetCodeZuName(const PtString& name, PtString& code);

  BOOL OnInitDialog() override;
  void OnOK() override;
  BGridCtrl* GetListe() const { return dynamic_cast<BGridCtrl*>(FindItem(kListe)); }

 protected:
  std::unique_ptr<CNItemBase> CreateItem(const LayoutEintrag& e) override;

 private:
  PtString m_strCode, m_strName;
  std::unique_ptr<BGridLinkData> m_pLink;
};
