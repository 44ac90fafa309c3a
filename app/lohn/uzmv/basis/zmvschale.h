#pragma once
// The module's application object as the folders below the shell see it:
// the host's module base with the few operations of the shell they call
// back. The shell's ZMVApp answers them; the module's start (_InitModul)
// makes the one object, so the folders below name neither the shell nor
// each other's dialogs.
#include <vector>

#include "datenkern/datenkern.h"
#include "objdb/ptdate.h"
#include "objdb/ptstring.h"

class TMandant;
class TMonatJahr;
class TZMVFormular;

// A company and period chosen for an earnings survey.
struct FAAuswahlEintrag {
  unsigned long mandantNr = 0;
  PtString name, kurzName, betrieb;
  PtDate von = PtDate::Null(), bis = PtDate::Null();
};

class ZMVSchale : public TModulDll {
 public:
  using TModulDll::TModulDll;

  // The stored forms of the open form windows, in the windows' order.
  virtual std::vector<TZMVFormular*> OffeneFormulare() = 0;
  // Every open window's document saves its changes; 1, or 0 when one of
  // them could not be stored (its message said so).
  [[nodiscard]] virtual int SaveModifiedAll() = 0;
  // Open form windows read their notice status again and show page 1.
  virtual void AktualisiereOffeneFormulare() = 0;
  // The month a message of the employee is provided for, asked of the
  // user (the payroll's notice month proposed); the dialog's answer, the
  // month empty unless it is IDOK or IDYES.
  [[nodiscard]] virtual int FrageMeldemonat(CWnd* parent, unsigned long an, TMonatJahr& monat) = 0;
  // The company and period choice of the earnings survey (form id, the
  // month it opens on, several companies or one): the dialog's answer and,
  // on IDOK, the chosen entries.
  [[nodiscard]] virtual int WaehleErhebungsbetriebe(CWnd* parent, int formularId, const PtDate& monat,
                                                    TMandant* mandant, bool mehrfach,
                                                    std::vector<FAAuswahlEintrag>& auswahl) = 0;
};

// The module's application object; null before _InitModul and after
// _DeInitModul, which alone set it.
ZMVSchale* GetZMVSchale();
void SetzeZMVSchale(ZMVSchale* schale);
// The module's resource handle, set by the module's process entry.
HINSTANCE GetModulInstance();
void SetzeModulInstanz(HINSTANCE instanz);
// The main window of the host (parent of the module's dialogs).
CWnd* ZMVHauptfenster();
