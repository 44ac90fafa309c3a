#include "dialogs/zmvbestandsmanagerdlg.h"

#include "formzmv/tzmvformularset.h"
#include "prjzmvip/tworkitemdictionaryitem20.h"
#include "trq/tmandant.h"

IMPLEMENT_DYNAMIC(ZMVBestandsManagerDlg, ZMVBasisDialog)

ZMVBestandsManagerDlg::ZMVBestandsManagerDlg(CWnd* parent, TMandant* mandant)
    : ZMVBasisDialog(PtString("*FBESTAND.RRC"), parent), m_pMandant(mandant), m_pRechte(new TWorkItemDictionaryItem20) {
  if (m_pMandant) m_pMandant->Remember();
}

ZMVBestandsManagerDlg::~ZMVBestandsManagerDlg() {
  m_pDatenLink.reset();
  m_pRechte->Forget();
  if (m_pSet) m_pSet->Forget();
  if (m_pMandant) m_pMandant->Forget();
}

std::unique_ptr<CNItemBase> ZMVBestandsManagerDlg::CreateItem(const LayoutEintrag& e) {
  if (e.id == kListe) return ErzeugePlatzhalterGrid(m_pGrid, this);
  return ZMVBasisDialog::CreateItem(e);
}
