#pragma once
// Shared fixture of the certificate tests: the demo workstation with the
// business library's entry points run, a user with the payroll right, stored
// forms of the demo client made as the form dialog makes them, message
// orders in its database, and the lines the message queue collected.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bbase/zmvtauftragreader.h"
#include "entgeltform/entgeltformular.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularmanager.h"
#include "formzmv/tzmvformularset.h"
#include "prjzmvip/kzmvdll.h"
#include "prjzmvip/tzmvproject.h"
#include "support/demodaten.h"
#include "support/zmvumgebung.h"
#include "trq/tauftrag.h"
#include "vakit/display.h"
#include "vakit/messagequeue.h"
#include "zmvxml/zmvxml.h"

namespace entgelttest {

class EntgeltTest : public ::testing::Test {
 protected:
  EntgeltTest() {
    _InitRQExtentDll();
    m_pMandant = m_demo.Mandant();
    testsupport::SetzeRechte(m_pMandant, {"Lohn"});
    TProject* pProjekt = nullptr;
    m_pMandant->GetProject(20, 0, pProjekt);
    m_pProjekt.Reset(dynamic_cast<TZMVProject*>(pProjekt));
    GetMessageQueue().Clear();
  }
  ~EntgeltTest() override {
    m_pProjekt.Reset();
    m_pMandant->ReleaseProjects();
    _DeInitRQExtentDll();
    GetMessageQueue().Clear();
  }

  // A new stored form of the demo client, made through the form set as the
  // dialog for a new form makes it: catalogue form id (form number times 100
  // plus the year), the absence kind and its further date, then the
  // employee of slot 0 in one update. The stored-form number is the next of
  // the client: 1 for the first form of a test.
  TRef<TZMVFormular> Formular(unsigned long nFormularId, unsigned long nAN = 1, const PtString& sFehlzeitArt = "",
                              const PtDate& weiteres = PtDate::Null()) {
    TRef<TZMVFormularSet> set(new TZMVFormularSet(m_pProjekt->GetManager()));
    TRef<TZMVFormular> pFormular;
    EXPECT_EQ(set->CreateFormular(pFormular.Out(), static_cast<long>(nFormularId), sFehlzeitArt, PtDate::Null(),
                                  weiteres, PtDate::Null(), PtDate::Null()),
              0);
    if (pFormular) {
      EXPECT_EQ(pFormular->BeginUpdate(), 0);
      EXPECT_EQ(pFormular->SetANNr(0, nAN), 0);
      EXPECT_EQ(pFormular->CommitUpdate(0), 0);
    }
    return pFormular;
  }

  // A new message order of the module's project (not stored).
  TRef<TAuftrag> Meldung(const char* sName = "") {
    TRef<TAuftrag> pAuftrag(new TAuftrag(m_pProjekt.Get(), 2060));
    pAuftrag->SetAuftragsname(sName);
    return pAuftrag;
  }

  // The name the form catalogue gives a form. The catalogue is read once per
  // process, by the first test that needs one: the demo's, or the test
  // catalogue of the stored-forms tests, which names forms differently. A
  // name made from it is expected from it, whichever test ran first.
  PtString KatalogName(long nFormularId) const {
    PtString sName;
    EXPECT_EQ(m_pProjekt->GetXMLDefinition()->GetFormBezeichnung(nFormularId, sName), 0);
    return sName;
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
