#include "paarformulare.h"

#include <iostream>

#include "bbase/zmvlock.h"
#include "formulare.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularmanager.h"
#include "formzmv/tzmvformularset.h"
#include "demoformular.h"
#include "mandantsperre.h"
#include "prjzmvip/tzmvproject.h"
#include "trq/tmandant.h"

namespace {

// The forms of the demo catalogue whose calculation key names a table of
// exclusive check boxes.
constexpr unsigned long kPaarFormulare[] = {1105, 1203, 1503, 3303, 3403, 4104, 6105, 6205, 31004, 31508};

TRef<TZMVFormular> NeuesFormular(TZMVProject* pProjekt, unsigned long nFormularId) {
  TRef<TZMVFormularSet> set;
  PtString alle;
  if (pProjekt->GetManager()->GetFormularSet(set.Out(), 0, alle) != 0 || !set) return {};
  TZMVFormular* pNeu = nullptr;
  // The form, its employee and its period are made in the one unit that
  // numbers the form. Another run may be numbering a form of its own just
  // now.
  const auto fuelle = [](TZMVFormular& form) {
    PtDate von = host::DemoKrankengeldVon(), bis = host::DemoKrankengeldBis();
    int rc = OrdneDemoArbeitnehmerZu(form);
    if (rc == 0) rc = form.SetPeriode(von, bis);
    return rc;
  };
  if (WiederholeWennBelegt(pProjekt->GetMandant()->GetBase(), [&] {
        return set->CreateFormular(pNeu, static_cast<long>(nFormularId), "", PtDate::Null(), PtDate::Null(),
                                   PtDate::Null(), PtDate::Null(), fuelle);
      }) != 0)
    return {};
  return TRef<TZMVFormular>(pNeu);
}

}  // namespace

std::vector<uint32_t> DemoPaarFormulare(TMandant* pMandant) {
  std::vector<uint32_t> nummern;
  TRef<TZMVProject> projekt = TZMVProject::VonMandant(pMandant);
  if (!projekt) return nummern;
  // Runs started together on a new data folder make each form once.
  ZMVLock sperre(pMandant->GetManager()->GetGlobalBase(), ZMVLock::kMandantLock);
  if (SperreMandant(sperre, pMandant->GetMandantNr()) != 0) {
    std::cout << "  " << BelegtText() << "\n";
    return nummern;
  }
  for (unsigned long nId : kPaarFormulare) {
    TRef<TZMVFormular> pFormular = FindeFormular(projekt.Get(), nId);
    if (!pFormular) pFormular = NeuesFormular(projekt.Get(), nId);
    if (pFormular)
      nummern.push_back(static_cast<uint32_t>(pFormular->GetFormularKey()));
    else
      std::cout << "  Formular " << nId << ": nicht angelegt\n";
  }
  return nummern;
}
