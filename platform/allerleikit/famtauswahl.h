#pragma once
// The finance-office chooser: the offices of the global database in a grid
// (number, name, town; row 0 the heading), one or none chosen.
#include <memory>
#include <vector>

#include "modulkit/modulkit.h"
#include "stammkern/stammdaten.h"

class CTFAmtAuswahlDlg : public CTDialog {
  DECLARE_DYNAMIC(CTFAmtAuswahlDlg)
 public:
  static constexpr UINT kGrid = 10001;
  CTFAmtAuswahlDlg(CWnd* parent, PtBase* globalBase, int modus);
  ~CTFAmtAuswahlDlg() override;
  BOOL OnInitDialog() override;
  // OK or a double click in the list: the chosen row's office (none
  // without a row).
  void OnOK() override;
  // The office chosen with OK; null for none.
  const Finanzamt* GetAuswahl() const {
    return m_nGewaehlt >= 0 ? &m_aemter[static_cast<size_t>(m_nGewaehlt)] : nullptr;
  }
  // The offices listed (the grid's rows 1...).
  const std::vector<Finanzamt>& GetAemter() const { return m_aemter; }
  int GetModus() const { return m_nModus; }

 protected:
  std::unique_ptr<CNItemBase> CreateItem(const LayoutEintrag& e) override;

 private:
  int Zelle(int row, int col, PtString& text) const;

  PtBase* m_pGlobal;
  int m_nModus;
  std::vector<Finanzamt> m_aemter;
  int m_nGewaehlt = -1;
  std::unique_ptr<BGridLinkData> m_pLink;
};

// Runs the chooser over the global database's offices: true and the office
// when one was chosen with OK; false (out empty) for Cancel, OK without a
// row, or offices that could not be read (said in a message box).
bool StarteFAmtAuswahl(CWnd* parent, PtBase* globalBase, int modus, std::unique_ptr<Finanzamt>& out);
