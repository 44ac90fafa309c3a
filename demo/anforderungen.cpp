#include "anforderungen.h"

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

struct Anforderung {
  unsigned long formularId;
  // The absence number of the request (parameter 30); empty: none.
  const char* fehlzeitNr;
};

// Anna Schmidt's sick leave from 01.03.2021 (last working day 26.02.2021)
// asks for her prior incapacity periods (absence number 31) and for the end
// of the benefit; the release form follows the same absence.
constexpr Anforderung kAnforderungen[] = {{174121, "31"}, {174221, ""}, {141621, ""}};

int Fuelle(TZMVFormular& form, const Anforderung& a) {
  int rc = OrdneDemoArbeitnehmerZu(form);
  PtDate von(1, 3, 2021), bis(31, 3, 2021);
  if (rc == 0) rc = form.SetPeriode(von, bis);
  if (rc == 0 && *a.fehlzeitNr) {
    PtDate lohnBeginn = PtDate::Null();
    rc = form.SetFehlzeitDaten("Krankheit", PtDate(1, 3, 2021), PtDate::Null(), PtDate(26, 2, 2021), PtDate::Null(),
                               PtString(a.fehlzeitNr), true, lohnBeginn);
  }
  return rc;
}

}  // namespace

std::vector<uint32_t> DemoAnforderungen(TMandant* pMandant) {
  std::vector<uint32_t> nummern;
  TRef<TZMVProject> projekt = TZMVProject::VonMandant(pMandant);
  if (!projekt) return nummern;
  // Runs started together on a new data folder make each form once.
  ZMVLock sperre(pMandant->GetManager()->GetGlobalBase(), ZMVLock::kMandantLock);
  if (SperreMandant(sperre, pMandant->GetMandantNr()) != 0) {
    std::cout << "  " << BelegtText() << "\n";
    return nummern;
  }
  for (const Anforderung& a : kAnforderungen) {
    if (TRef<TZMVFormular> vorhanden = FindeFormular(projekt.Get(), a.formularId)) {
      nummern.push_back(static_cast<uint32_t>(vorhanden->GetFormularKey()));
      continue;
    }
    TRef<TZMVFormularSet> set;
    PtString alle;
    if (projekt->GetManager()->GetFormularSet(set.Out(), 0, alle) != 0 || !set) return nummern;
    TZMVFormular* pNeu = nullptr;
    // Another run may be numbering a form of its own just now.
    const int rc = WiederholeWennBelegt([&] {
      return set->CreateFormular(pNeu, static_cast<long>(a.formularId), "Krankheit", PtDate(1, 3, 2021),
                                 PtDate::Null(), PtDate(26, 2, 2021), PtDate::Null(),
                                 [&a](TZMVFormular& form) { return Fuelle(form, a); });
    });
    if (rc != 0 || !pNeu) {
      std::cout << "  Formular " << a.formularId << ": nicht angelegt (" << rc << ")\n";
      continue;
    }
    TRef<TZMVFormular> neu(pNeu);
    std::cout << "  Formular " << a.formularId << " für Schmidt, Anna angelegt\n";
    nummern.push_back(static_cast<uint32_t>(neu->GetFormularKey()));
  }
  return nummern;
}
