#pragma once
// What several demo views share of the business library; only the demo
// includes it, the host program does not.
#include <cstdint>
#include <map>
#include <vector>

#include "entgeltform/entgeltformular.h"

class TMandant;
class TZMVFormular;

// The ids of the client's stored orders of one order form (project 20) made
// of a stored form, found by their name "form name|form key".
[[nodiscard]] int SucheFormularAuftraege(TMandant* pMandant, TZMVFormular& form, int nAuftragsFormular,
                                         std::vector<int64_t>& vIds);
// A message order's name ("form name|form key") as a person reads it: the
// form's name and "(Formular <key>)".
PtString GezeigterFormularname(const PtString& auftragsName);
// A certificate's fields by block, the blocks in the order of their first
// field.
struct FelderNachBaustein {
  std::vector<int> vBloecke;
  std::map<int, std::vector<const EntgeltFormular::DUEVSatz*>> felder;
};
FelderNachBaustein OrdneFelderNachBaustein(const EntgeltFormular& zert);
