#pragma once
// The dialogs of the module's certificate management that the shell opens:
// the new-form dialog and the stock manager. Only their construction and
// layout are here so far; their work comes with the management dialogs.
#include "src/zmvbasisdialog.h"

class TMandant;
class ZMVFunc;

// Holds one reference of its client.
class ZMVNeuDlg : public ZMVBasisDialog {
  DECLARE_DYNAMIC(ZMVNeuDlg)
 public:
  ZMVNeuDlg(CWnd* parent, TMandant* mandant);
  ~ZMVNeuDlg() override;
  TMandant* GetMandant() const { return m_pMandant; }

 private:
  TMandant* m_pMandant;
};

class ZMVBestandsManagerDlg : public ZMVBasisDialog {
  DECLARE_DYNAMIC(ZMVBestandsManagerDlg)
 public:
  ZMVBestandsManagerDlg(CWnd* parent, TMandant* mandant, ZMVFunc* func);
  ~ZMVBestandsManagerDlg() override;

 private:
  TMandant* m_pMandant;
  ZMVFunc* m_pFunc;  // not owned
};
