#pragma once
// The survey master data of one client ("Vorbelegung Verdiensterhebung"):
// the record of fields 1100 to 1405 of the client's master-data form, with
// pickers for the statistics office, the client's address and the economic
// sector, checked against the survey document's rules before it is taken.
#include <memory>

#include "basis/zmvbasisdialog.h"
#include "trq/tobject.h"

struct ZMVMandantenDaten;
class TZMVFormular;

class ZMVFAStamdatDlg : public ZMVBasisDialog {
  DECLARE_DYNAMIC(ZMVFAStamdatDlg)
 public:
  static constexpr UINT kStatAmt = 10131, kAnschrift = 10141, kWirtschaftszweig = 10351, kTarifText = 10088,
                        kTarifJa = 10712, kTarifNein = 10713, kMindestJa = 10714, kMindestNein = 10715,
                        kMindestWeissNicht = 10716, kHinweis2012a = 23131, kHinweis2012b = 23132,
                        kHinweisAlt = 23133;
  // Pairs of check boxes of which only one may be checked; ends with 0, 0.
  struct ExklusivPaar {
    UINT a, b;
  };

  ZMVFAStamdatDlg(CWnd* parent, int mandantNr);
  ~ZMVFAStamdatDlg() override;
  const MessageMap* GetMessageMap() const override;
  BOOL OnCommand(WPARAM w, LPARAM l) override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  virtual const ExklusivPaar* GetExklusivPaare() const;

  void OnStatAmt();
  void OnAnschrift();
  void OnWirtschaftszweig();
  const ZMVMandantenDaten& GetDaten() const { return *m_pDaten; }
  bool HatFormular() const { return static_cast<bool>(m_formular); }

 private:
  int m_nMandantNr;
  TRef<TZMVFormular> m_formular;
  std::unique_ptr<ZMVMandantenDaten> m_pDaten;
};
