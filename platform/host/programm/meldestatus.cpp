// The host program's view of the message status: the status of the demo
// stored form's message, worked out from its message orders.
#include "meldestatus.h"

#include <iostream>

#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularmanager.h"
#include "formzmv/tzmvformularset.h"
#include "prjzmvip/tzmvproject.h"
#include "trq/tmandant.h"
#include "zmventgelt/zmventgelt.h"

namespace {

constexpr unsigned long kDemoFormularId = 110121;

// The client's first stored form of the demo certificate; null without one.
TZMVFormular* DemoFormular(TZMVProject* pProjekt) {
  TZMVFormularSet* pSet = nullptr;
  PtString alle;
  if (pProjekt->GetManager()->GetFormularSet(pSet, 0, alle) != 0 || !pSet) return nullptr;
  TRef<TZMVFormularSet> set(pSet);
  TObject* pObj = nullptr;
  for (int rc = set->GetFirst(pObj); rc == 0; rc = set->GetNext(pObj)) {
    auto* pFormular = static_cast<TZMVFormular*>(pObj);
    if (pFormular->GetFormularID() == kDemoFormularId) return pFormular;
    pFormular->Forget();
    pObj = nullptr;
  }
  return nullptr;
}

}  // namespace

void ZeigeMeldestatus(TMandant* pMandant) {
  TProject* pProjekt = nullptr;
  if (pMandant->GetProject(20, 0, pProjekt) != 0 || !pProjekt) return;
  TRef<TProject> projekt(pProjekt);
  auto* pZMVProjekt = dynamic_cast<TZMVProject*>(pProjekt);
  if (!pZMVProjekt) return;
  TRef<TZMVFormular> pFormular(DemoFormular(pZMVProjekt));
  if (!pFormular) {
    std::cout << "  Meldestatus: kein gespeichertes Formular " << kDemoFormularId << "\n";
    return;
  }
  ZMVEntgelt entgelt(pZMVProjekt, TMonatJahr(), false);
  PtDateTime datum = PtDateTime::Null();
  PtString sText;
  ZMVFunc::FormularStatus eStatus = ZMVFunc::eNichtErstellt;
  entgelt.GetFormularStatus(pFormular.Get(), datum, sText, eStatus);
  std::cout << "  Meldestatus Formular " << pFormular->GetFormularKey() << " (" << kDemoFormularId
            << "): " << static_cast<int>(eStatus) << " " << sText << "\n";
}
