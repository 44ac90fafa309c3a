#pragma once
// The proposal list of the absences that the payroll marked for an income
// certificate, opened from the new-form dialog. Only its construction and
// layout are here so far; its list and its work come with the management
// dialogs.
#include "bbase/zmvfunc.h"
#include "src/zmvbasisdialog.h"

class TMandant;
class ZMVData;

// Holds one reference of its client; the payroll data are the caller's.
class ZMVVorschlagslisteDlg : public ZMVBasisDialog {
  DECLARE_DYNAMIC(ZMVVorschlagslisteDlg)
 public:
  ZMVVorschlagslisteDlg(CWnd* parent, TMandant* mandant, const ZMVFunc& func, ZMVData* daten);
  ~ZMVVorschlagslisteDlg() override;
  ZMVData* GetDaten() const { return m_pDaten; }

 private:
  TMandant* m_pMandant;
  ZMVFunc m_func;
  ZMVData* m_pDaten;  // not owned
};
