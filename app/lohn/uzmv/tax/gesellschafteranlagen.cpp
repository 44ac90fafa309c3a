// The partner attachments a print job can take, by their name.
#include <cstring>

#include "tax/anlagefb.h"
#include "tax/anlagefbsek.h"
#include "tax/gesellschafterimp.h"

namespace {
struct Eintrag {
  const char* name;
  GesellschafterAnlagenErzeuger erzeuger;
};
// "FB": one Anlage FB per partner; "FBSEK": one insert sheet per three
// further partners of a 502 form.
constexpr Eintrag kAnlagen[] = {
    {"FB", &ErzeugeAnlageFB},
    {"FBSEK", &ErzeugeAnlageFBSEK},
};
}  // namespace

GesellschafterAnlagenErzeuger FindeGesellschafterAnlagenErzeuger(const PtString& name) {
  for (const Eintrag& e : kAnlagen)
    if (std::strcmp(e.name, name.StrGet()) == 0) return e.erzeuger;
  return nullptr;
}
