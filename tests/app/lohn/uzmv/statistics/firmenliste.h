#pragma once
// The survey's company lists' tests: a further client of the demo's global
// database as the lists see it.
#include <gtest/gtest.h>

#include <string>

#include "hostdienst/lohnprojekt.h"
#include "protokern/protokern.h"
#include "stammkern/mandantenprojekt.h"
#include "support/uzmvumgebung.h"
#include "trq/tmandant.h"

namespace testsupport {

struct FirmenArt {
  int typ = 1;              // 0 a person, 1 a company, 2 a sole proprietor
  bool projekt20 = true;    // the module's project record
  bool zmvRecht = true;     // the user's right for this module (the payroll's always)
};

// Client nr with its own database, the user's rights and, as its kind
// says, the module's project record; null after a failed step.
inline TMandant* NeueFirma(UzmvUmgebung& u, unsigned long nr, const char* name, FirmenArt art = {}) {
  RQManager& platz = u.Demo().Arbeitsplatz();
  TMandant* m = platz.CreateMandant(nr, PtString(name), "m" + std::to_string(nr) + ".db");
  EXPECT_NE(m, nullptr);
  if (!m) return nullptr;
  EXPECT_EQ(host::LohnProjekt::EnsureSchema(m->GetBase()), 0);
  for (const char* recht : {"Lohn", "ZMV"}) {
    if (!art.zmvRecht && std::string(recht) == "ZMV") continue;
    EXPECT_EQ(protokern::SetzeRecht(platz.GetGlobalBase(), kZmvBenutzer, nr, protokern::kProjekt, PtString(recht), 0),
              0);
  }
  if (art.typ != 1) {
    EXPECT_EQ(m->SetMandantTyp(art.typ), 0);
  }
  if (art.projekt20) {
    MandantenProjekt projekt(m->GetBase(), nr, 20);
    EXPECT_EQ(projekt.Store(), 0);
  }
  return m;
}

}  // namespace testsupport
