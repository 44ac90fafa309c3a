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
  std::vector<DemoVorlage> vorlagen;
  for (const Anforderung& a : kAnforderungen)
    vorlagen.push_back({a.formularId, "Schmidt, Anna", "Krankheit", PtDate(1, 3, 2021), PtDate(26, 2, 2021),
                        [&a](TZMVFormular& form) { return Fuelle(form, a); }});
  return DemoFormulareDesMandanten(pMandant, vorlagen);
}
