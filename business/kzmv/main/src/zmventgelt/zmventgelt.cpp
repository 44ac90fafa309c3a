/*
 * Sets up and tears down a run's state: the current manager's database and, when a project is
 * given, its payroll access.
 */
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
    // Takes the reference that m_pProject holds for this object's lifetime.
    m_pProject->Remember();
    // On failure m_pData is null, though the project stays set.
    if (m_pProject->GetZMVData(m_pData.Out()) != 0) m_pData.Reset();
  }
}

ZMVEntgelt::ZMVEntgelt() : m_pDatenbank(AktuelleDatenbank()) {}

ZMVEntgelt::~ZMVEntgelt() = default;

