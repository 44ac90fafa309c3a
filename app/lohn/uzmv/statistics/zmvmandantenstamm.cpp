#include "statistics/zmvmandantenstamm.h"

#include "formzmv/tzmvformularmanager.h"
#include "formzmv/tzmvformularset.h"
#include "prjzmvip/tzmvproject.h"
#include "trq/tmandant.h"

TRef<TZMVFormular> MandantenStammFormular(unsigned long mandantNr) {
  RQManager* platz = GetCurrentRQManager();
  TMandant* mandant = platz ? platz->GetMandantByNr(mandantNr) : nullptr;
  if (!mandant) return TRef<TZMVFormular>();
  const TRef<TZMVProject> projekt = TZMVProject::VonMandant(mandant);
  TZMVFormularManager* manager = projekt ? projekt->GetManager() : nullptr;
  if (!manager) return TRef<TZMVFormular>();
  const TRef<TZMVFormularSet> set(new TZMVFormularSet(manager));
  TZMVFormular* formular = nullptr;
  const int rc = set->GetMandantDatenFormular(formular, false);
  TRef<TZMVFormular> gefunden(formular);
  if (rc != 0) gefunden.Reset();
  return gefunden;
}
