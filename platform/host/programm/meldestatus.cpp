// The host program's view of the message status: the status of the demo
// stored form's message, worked out from its message orders.
#include "meldestatus.h"

#include <iostream>

#include "entgeltzertifikat.h"
#include "formzmv/tzmvformular.h"
#include "prjzmvip/tzmvproject.h"
#include "trq/tmandant.h"
#include "zmventgelt/zmventgelt.h"

namespace {
// Used only in the printed lines: DemoFormular gets the project but not this number, so changing
// it changes the text and not the form that is looked up.
constexpr unsigned long kDemoFormularId = 110121;
}  // namespace

void ZeigeMeldestatus(TMandant* pMandant) {
  TProject* pProjekt = nullptr;
  if (pMandant->GetProject(20, 0, pProjekt) != 0 || !pProjekt) return;
  TRef<TProject> projekt(pProjekt);
  auto* pZMVProjekt = dynamic_cast<TZMVProject*>(pProjekt);
  if (!pZMVProjekt) return;
  bool bNeu = false;
  TRef<TZMVFormular> pFormular(DemoFormular(pZMVProjekt, bNeu));
  if (!pFormular) {
    std::cout << "  Meldestatus: kein gespeichertes Formular " << kDemoFormularId << "\n";
    return;
  }
  ZMVEntgelt entgelt(pZMVProjekt, TMonatJahr(), false);
  PtDateTime datum = PtDateTime::Null();
  PtString sText;
  // The return value of GetFormularStatus is not looked at, so these starting values are what gets
  // printed if the call leaves them alone.
  ZMVFunc::FormularStatus eStatus = ZMVFunc::eNichtErstellt;
  entgelt.GetFormularStatus(pFormular.Get(), datum, sText, eStatus);
  std::cout << "  Meldestatus Formular " << pFormular->GetFormularKey() << " (" << kDemoFormularId
            << "): " << static_cast<int>(eStatus) << " " << sText << "\n";
}
