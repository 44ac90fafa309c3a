#include "zmventgelt/zmventgelt.h"

#include "auswspeicher/verarbauftrag.h"
#include "bbase/zmvdata.h"
#include "entgeltform/entgeltformular.h"
#include "formzmv/tzmvformular.h"
#include "prjzmvip/tzmvproject.h"
#include "trq/tmandant.h"

namespace {

PtBase* AktuelleDatenbank() {
  RQManager* pManager = RQManager::GetCurrentRQManager();
  return pManager ? pManager->GetBase() : nullptr;
}

}  // namespace

ZMVEntgelt::ZMVEntgelt(TZMVProject* pProject, TMonatJahr periode, bool bStorno)
    : m_pDatenbank(AktuelleDatenbank()), m_Periode(periode), m_pProject(pProject), m_bStorno(bStorno) {
  if (m_pProject) {
    m_pProject->Remember();
    m_pProject->GetZMVData(m_pData);
  }
}

ZMVEntgelt::ZMVEntgelt() : m_pDatenbank(AktuelleDatenbank()) {}

ZMVEntgelt::~ZMVEntgelt() {
  if (m_pData) m_pData->Forget();
  if (m_pProject) m_pProject->Forget();
}

// The status of the form's latest message order.
void ZMVEntgelt::GetFormularStatus(TZMVFormular* pFormular, PtDateTime& datum, PtString& sText,
                                   ZMVFunc::FormularStatus& eStatus) {
  if (!pFormular || !m_pProject || !m_pProject->GetMandant()) return;
  TMandant* pMandant = m_pProject->GetMandant();
  PtString sName;
  pFormular->GetFormularName(sName);
  VerarbAuftragQuery q;
  q.SetProjekt(20);
  q.SetFormular(EntgeltFormular::GetMeldeTyp(static_cast<int>(pFormular->GetFormularID())) == 5 ? 2080 : 2060);
  q.SetName(sName + "|" + PtString(pFormular->GetFormularKey()));
  q.SetMandantNr(pMandant->GetMandantNr());
  auto oids = q.Run(pMandant->GetBase());
  if (oids.empty()) {
    eStatus = ZMVFunc::eNichtErstellt;
    sText = "Elektronische Meldung wurde noch nicht bereitgestellt!";
    return;
  }
  auto pRecord = VerarbAuftrag::Load(pMandant->GetBase(), oids.back());
  if (!pRecord) return;
  datum = pRecord->m_dtDatum;
  switch (pRecord->m_nStatus) {
    case 8:
      eStatus = ZMVFunc::eStorniert;
      break;
    case 16:
    case 128:
      eStatus = ZMVFunc::eGesendet;
      break;
    default:
      eStatus = ZMVFunc::eErstellt;
      break;
  }
}

bool ZMVEntgelt::IsMeldungOderStornoErstellt(TZMVFormular* pFormular, bool& bBereitgestellt) {
  ZMVFunc::FormularStatus eStatus = ZMVFunc::eNichtErstellt;
  PtDateTime datum = PtDateTime::Null();
  PtString sText;
  GetFormularStatus(pFormular, datum, sText, eStatus);
  bBereitgestellt = eStatus == ZMVFunc::eErstellt;
  return eStatus != ZMVFunc::eNichtErstellt;
}

int ZMVEntgelt::GetStornoMeldung(TAuftrag*, TAuftrag*&) { return -1; }

int ZMVEntgelt::GetOrginalMeldung(TAuftrag*, TAuftrag*&) { return -1; }
