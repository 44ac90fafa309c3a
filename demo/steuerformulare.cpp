#include "steuerformulare.h"

#include "formulare.h"
#include "trq/tmandant.h"

std::vector<uint32_t> DemoSteuerformulare(TMandant* pMandant) {
  if (!pMandant || pMandant->GetMandantNr() != 1002) return {};
  // The tax year 2021; a tax form has no employee, absence or period of
  // its own.
  const PtDate jahr(1, 1, 2021);
  std::vector<DemoVorlage> vorlagen;
  for (unsigned long id : {51017ul, 51117ul, 51317ul, 51217ul, 51817ul})
    vorlagen.push_back({id, "Berger, Sabine", "", jahr, PtDate::Null(), {}});
  return DemoFormulareDesMandanten(pMandant, vorlagen);
}
