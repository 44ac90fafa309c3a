#include "uvformular.h"

#include <iostream>

#include "bbase/zmvlock.h"
#include "formulare.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularmanager.h"
#include "formzmv/tzmvformularset.h"
#include "mandantsperre.h"
#include "prjzmvip/tzmvproject.h"
#include "trq/tmandant.h"

namespace {

constexpr unsigned long kFormularIdUv = 112221;

// Jürgen Weber (employee 2) draws transition benefit from 08.03.2021 to
// 30.04.2021; his last working day was 05.03.2021 and his last settled pay
// period February 2021.
int SchreibeDemoUV(TZMVFormular& form) {
  PtString nachname("Weber"), vorname("Jürgen");
  PtDate von(1, 3, 2021), bis(31, 3, 2021);
  int rc = form.SetANNr(0, 2);
  if (rc == 0) rc = form.SetANLfdNr(0, 0);
  if (rc == 0) rc = form.SetName(nachname);
  if (rc == 0) rc = form.SetVorname(vorname);
  if (rc == 0) rc = form.SetPeriode(von, bis);
  if (rc == 0) rc = form.SetID(1349, PtString("01.02.2021"));
  if (rc == 0) rc = form.SetID(1350, PtString("28.02.2021"));
  return rc;
}

}  // namespace

uint32_t DemoUVFormular(TMandant* pMandant) {
  TRef<TZMVProject> projekt = TZMVProject::VonMandant(pMandant);
  if (!projekt) return 0;
  // Runs started together on a new data folder make the form once.
  ZMVLock sperre(pMandant->GetManager()->GetGlobalBase(), ZMVLock::kMandantLock);
  if (SperreMandant(sperre, pMandant->GetMandantNr()) != 0) {
    std::cout << "  " << BelegtText() << "\n";
    return 0;
  }
  if (TRef<TZMVFormular> vorhanden = FindeFormular(projekt.Get(), kFormularIdUv))
    return static_cast<uint32_t>(vorhanden->GetFormularKey());
  TRef<TZMVFormularSet> set;
  PtString alle;
  if (projekt->GetManager()->GetFormularSet(set.Out(), 0, alle) != 0 || !set) return 0;
  TZMVFormular* pNeu = nullptr;
  // Another run may be numbering a form of its own just now.
  const int rc = WiederholeWennBelegt(pMandant->GetBase(), [&] {
    return set->CreateFormular(pNeu, static_cast<long>(kFormularIdUv), "Übergangsgeld", PtDate(8, 3, 2021),
                               PtDate::Null(), PtDate(5, 3, 2021), PtDate(30, 4, 2021), SchreibeDemoUV);
  });
  if (rc != 0 || !pNeu) {
    std::cout << "  Formular " << kFormularIdUv << ": nicht angelegt (" << rc << ")\n";
    return 0;
  }
  TRef<TZMVFormular> neu(pNeu);
  std::cout << "  Formular " << kFormularIdUv << " für Weber, Jürgen angelegt\n";
  return static_cast<uint32_t>(neu->GetFormularKey());
}
