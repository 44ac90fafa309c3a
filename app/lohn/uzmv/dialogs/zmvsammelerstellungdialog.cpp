#include "dialogs/zmvsammelerstellungdialog.h"

#include "trq/tmandant.h"

IMPLEMENT_DYNAMIC(ZMVSammelErstellungDialog, ZMVBasisDialog)

ZMVSammelErstellungDialog::ZMVSammelErstellungDialog(CWnd* ansicht, TMandant* mandant, int katalogjahr, int zeitraum,
                                                     bool mehrere, TZMVFormular* formular)
    : ZMVBasisDialog(PtString("*ANAUSW.RRC"), ansicht),
      m_pMandant(mandant),
      m_nJahr(katalogjahr),
      m_nZeitraum(zeitraum),
      m_bMehrere(mehrere),
      m_pFormular(formular) {
  if (m_pMandant) m_pMandant->Remember();
  if (m_pMandant && m_pMandant->GetProject(7, 0, m_pLohnProjekt) != 0) m_pLohnProjekt = nullptr;
}

ZMVSammelErstellungDialog::~ZMVSammelErstellungDialog() {
  if (m_pMandant) m_pMandant->Forget();
  m_pMandant = nullptr;
  if (m_pLohnProjekt) m_pLohnProjekt->Forget();
  m_pDatenLink.reset();
  LoescheZeilen();
}

void ZMVSammelErstellungDialog::LoescheZeilen() {
  for (void* p : m_alle) delete static_cast<ZMVArbeitnehmerZeile*>(p);
  for (void* p : m_auswahl) delete static_cast<ZMVArbeitnehmerZeile*>(p);
  m_alle.RemoveAll();
  m_auswahl.RemoveAll();
}

std::unique_ptr<CNItemBase> ZMVSammelErstellungDialog::CreateItem(const LayoutEintrag& e) {
  if (e.id == kListe) return ErzeugePlatzhalterGrid(m_pGrid, this);
  return ZMVBasisDialog::CreateItem(e);
}
