#include "dialogs/zmvvorschlagslistedlg.h"

#include "trq/tmandant.h"

IMPLEMENT_DYNAMIC(ZMVVorschlagslisteDlg, ZMVBasisDialog)

ZMVVorschlagslisteDlg::ZMVVorschlagslisteDlg(CWnd* parent, TMandant* mandant, const ZMVFunc& func, ZMVData* daten)
    : ZMVBasisDialog(PtString("*Vorschlagsliste.RRC"), parent), m_pMandant(mandant), m_func(func), m_pDaten(daten) {
  if (m_pMandant) m_pMandant->Remember();
}

ZMVVorschlagslisteDlg::~ZMVVorschlagslisteDlg() {
  if (m_pMandant) m_pMandant->Forget();
}
