#pragma once
// The earnings-survey dialogs the shell opens: the order dialog, the
// options and the master-data summary. Only their construction and layout
// are here so far; their work comes with the survey dialogs.
#include <vector>

#include "src/zmvbasisdialog.h"
#include "trq/tmonatjahr.h"

class Mandant;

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

class EStatOptionDlg : public ZMVBasisDialog {
  DECLARE_DYNAMIC(EStatOptionDlg)
 public:
  EStatOptionDlg(Mandant* satz, CWnd* parent);
};

class EStatStammdatDlg : public ZMVBasisDialog {
  DECLARE_DYNAMIC(EStatStammdatDlg)
 public:
  explicit EStatStammdatDlg(CWnd* parent);
  // A reporting company (its employee number in the survey form).
  void AddBerichtspflichtiger(unsigned long nr) { m_berichtspflichtige.push_back(nr); }
  const std::vector<unsigned long>& GetBerichtspflichtige() const { return m_berichtspflichtige; }

 private:
  std::vector<unsigned long> m_berichtspflichtige;
};
