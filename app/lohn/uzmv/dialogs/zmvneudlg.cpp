#include "dialogs/zmvneudlg.h"

#include "trq/tmandant.h"

IMPLEMENT_DYNAMIC(ZMVNeuDlg, ZMVBasisDialog)
IMPLEMENT_DYNAMIC(ZMVBestandsManagerDlg, ZMVBasisDialog)

ZMVNeuDlg::ZMVNeuDlg(CWnd* parent, TMandant* mandant)
    : ZMVBasisDialog(PtString("*NFORM.RRC"), parent), m_pMandant(mandant) {
  if (m_pMandant) m_pMandant->Remember();
}

ZMVNeuDlg::~ZMVNeuDlg() {
  if (m_pMandant) m_pMandant->Forget();
}

ZMVBestandsManagerDlg::ZMVBestandsManagerDlg(CWnd* parent, TMandant* mandant, ZMVFunc* func)
    : ZMVBasisDialog(PtString("*FBESTAND.RRC"), parent), m_pMandant(mandant), m_pFunc(func) {
  if (m_pMandant) m_pMandant->Remember();
}

ZMVBestandsManagerDlg::~ZMVBestandsManagerDlg() {
  if (m_pMandant) m_pMandant->Forget();
}
