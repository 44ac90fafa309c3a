#pragma once
// Shared fixture of the certificate tests: the demo workstation with the
// module's project registered, stored forms of the demo client, message
// orders in its database, and the lines the message queue collected.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bbase/zmvtauftragreader.h"
#include "entgeltform/entgeltformular.h"
#include "support/demodaten.h"
#include "trq/tauftrag.h"
#include "vakit/display.h"
#include "vakit/messagequeue.h"

namespace entgelttest {

class EntgeltTest : public ::testing::Test {
 protected:
  EntgeltTest() {
    TZMVProject::Registriere();
    m_pMandant = m_demo.Mandant();
    TProject* pProjekt = nullptr;
    m_pMandant->GetProject(20, 0, pProjekt);
    m_pProjekt.Reset(dynamic_cast<TZMVProject*>(pProjekt));
    GetMessageQueue().Clear();
  }
  ~EntgeltTest() override {
    m_pProjekt.Reset();
    GetMessageQueue().Clear();
  }

  // A stored form of the demo client: name, key, form id (form number
  // times 100 plus variant) and the employee of slot 0.
  TRef<TZMVFormular> Formular(const char* sName, unsigned long nKey, unsigned long nFormularId,
                              unsigned long nAN = 1) {
    TRef<TZMVFormular> pFormular(new TZMVFormular);
    pFormular->m_sName = sName;
    pFormular->m_nKey = nKey;
    pFormular->m_nFormularId = nFormularId;
    pFormular->m_nAN = nAN;
    pFormular->m_nTopfId = m_pMandant->GetMandantID();
    return pFormular;
  }

  // A new message order of the module's project (not stored).
  TRef<TAuftrag> Meldung(const char* sName = "") {
    TRef<TAuftrag> pAuftrag(new TAuftrag(m_pProjekt.Get(), 2060));
    pAuftrag->SetAuftragsname(sName);
    return pAuftrag;
  }

  // The error lines the message queue holds, as UTF-8 text with "F: " for
  // errors, then empties the queue.
  static std::vector<std::string> Meldungen() {
    std::vector<std::string> v = GetMessageQueue().LinesUtf8();
    GetMessageQueue().Clear();
    return v;
  }

  testsupport::DemoDaten m_demo;
  TMandant* m_pMandant = nullptr;
  TRef<TZMVProject> m_pProjekt;
};

// The field ids of a certificate in list order.
inline std::vector<int> FeldIds(const EntgeltFormular& zert) {
  std::vector<int> v;
  for (const auto& pFeld : zert.GetFelder()) v.push_back(pFeld->m_nFeldId);
  return v;
}

inline DatUebTyp::eFORMULARE Typ(int n) { return static_cast<DatUebTyp::eFORMULARE>(n); }

}  // namespace entgelttest
