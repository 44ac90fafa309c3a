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


int ZMVEntgelt::CreateDatei(TAuftrag*&, TAuftrag*) { return -1; }

int ZMVEntgelt::GetDateien(TAuftraege*&, PtDateTime&, int) { return -1; }

long ZMVEntgelt::GetDatei(TAuftrag* pMeldung, TAuftrag*& pDatei) {
  if (!pMeldung) return -1;
  pDatei = nullptr;
  return 0;
}

int ZMVEntgelt::WriteDatei(TAuftrag*, TMonatJahr&, bool, bool, bool) { return -1; }

int ZMVEntgelt::WriteDateien(TAuftraege*) { return 0; }

int ZMVEntgelt::KorrigiereDateiNr(TAuftrag*) { return -1; }
