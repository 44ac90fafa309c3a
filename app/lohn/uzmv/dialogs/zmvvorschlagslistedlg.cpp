#include "dialogs/zmvvorschlagslistedlg.h"

#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularset.h"
#include "formzmv/zmvmandantendaten.h"
#include "prjzmvip/tworkitemdictionaryitem20.h"
#include "prjzmvip/tzmvproject.h"
#include "trq/rqxml.h"
#include "trq/tmandant.h"

IMPLEMENT_DYNAMIC(ZMVVorschlagslisteDlg, ZMVBasisDialog)

namespace {

TProject* ProjektDesTyps(TMandant* mandant, int typ) {
  TProject* projekt = nullptr;
  if (!mandant || mandant->GetProject(typ, 0, projekt) != 0) return nullptr;
  return projekt;
}

}  // namespace

ZMVVorschlagslisteDlg::ZMVVorschlagslisteDlg(CWnd* parent, TMandant* mandant, ZMVData* daten)
    : ZMVBasisDialog(PtString("*Vorschlagsliste.RRC"), parent),
      m_pOptionen(std::make_unique<ZMVOptionenGlobal>()),
      m_pDaten(daten),
      m_pMandant(mandant),
      m_monat(PtDate()),
      m_pRechte(new TWorkItemDictionaryItem20) {
  if (m_pMandant) m_pMandant->Remember();
  m_nJahr = static_cast<short>(m_monat.GetJahr());
  m_pLohnProjekt = ProjektDesTyps(m_pMandant, 7);
  m_pZMVProjekt = ProjektDesTyps(m_pMandant, 20);
  // The options and the preset come from the client's master-data form;
  // without the module project or its form manager they stay empty.
  auto* zmv = dynamic_cast<TZMVProject*>(m_pZMVProjekt);
  if (zmv) m_pKatalog = zmv->GetXMLDefinition();
  if (zmv && zmv->GetManager()) {
    TRef<TZMVFormularSet> set(new TZMVFormularSet(zmv->GetManager()));
    if (set->GetMandantDatenFormular(m_pMandantDaten, true) != 0) m_pMandantDaten = nullptr;
    if (m_pMandantDaten && m_pMandantDaten->GetGlobalOptionen(m_pOptionen.get()) != 0) *m_pOptionen = {};
  }
  m_bJahr = m_pOptionen->m_Vorschlagsliste == "1";
}

ZMVVorschlagslisteDlg::~ZMVVorschlagslisteDlg() {
  m_pOptionen.reset();
  if (m_pMandantDaten) m_pMandantDaten->Forget();
  m_pMandantDaten = nullptr;
  m_pDatenLink.reset();
  m_pRechte->Forget();
  if (m_pLohnProjekt) m_pLohnProjekt->Forget();
  if (m_pZMVProjekt) m_pZMVProjekt->Forget();
  if (m_pMandant) m_pMandant->Forget();
  m_pAbfrage.reset();
  for (void* p : m_vorschlaege) delete static_cast<RQXMLItem*>(p);
  m_vorschlaege.RemoveAll();
}

std::unique_ptr<CNItemBase> ZMVVorschlagslisteDlg::CreateItem(const LayoutEintrag& e) {
  if (e.id == kListe) return ErzeugePlatzhalterGrid(m_pGrid, this);
  return ZMVBasisDialog::CreateItem(e);
}
