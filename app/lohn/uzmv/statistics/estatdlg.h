#pragma once
// The earnings-survey dialogs the shell opens: the order dialog and the
// master-data summary (the options: statistics/estatoption.h). Only their
// construction and layout
// are here so far; their work comes with the survey dialogs.
#include <vector>

#include "src/zmvbasisdialog.h"
#include "trq/tmonatjahr.h"

class Mandant;
class PtBase;

class EStatDlg : public ZMVBasisDialog {
  DECLARE_DYNAMIC(EStatDlg)
 public:
  EStatDlg(CWnd* parent, const TMonatJahr& monat, int seite);
  const TMonatJahr& GetMonat() const { return m_monat; }
  int GetSeite() const { return m_nSeite; }

 private:
  TMonatJahr m_monat;
  int m_nSeite;
};

// What the survey will report about its parties, read-only: the sender of
// the eSTATISTIK.core options and, per client added, the reporting company
// and the statistics office that receives it. Lines end with CR LF.
class EStatStammdatDlg : public ZMVBasisDialog {
  DECLARE_DYNAMIC(EStatStammdatDlg)
 public:
  static constexpr UINT kText = 10161;
  explicit EStatStammdatDlg(CWnd* parent);
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  // A reporting company by its client number (slot 0 of a survey form):
  // its block once; a client whose master data cannot be read gets only
  // the heading, and again when added again.
  void AddBerichtspflichtiger(unsigned long nr);
  const std::vector<unsigned long>& GetBerichtspflichtige() const { return m_berichtspflichtige; }
  // The sender block: its values only while the property set "ZMV" can be
  // locked; never the account's password.
  static PtString AbsenderText(PtBase* globalBase);
  const PtString& GetText() const { return m_sText; }

 private:
  PtString m_sText, m_sAbsender, m_sBerichtspflichtige;
  std::vector<unsigned long> m_berichtspflichtige;  // the clients whose block is there
};
