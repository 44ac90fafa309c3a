/*
 * Looks up a client by its number at the current workstation and goes from there to its module
 * project, to fetch either the master-data form or five address values. Both functions walk this
 * chain anew on each call and stop at the first missing link. No state is kept between calls.
 */
#include "statistics/zmvmandantenstamm.h"

#include "bbase/zmvdata.h"
#include "formzmv/tzmvformularmanager.h"
#include "formzmv/tzmvformularset.h"
#include "prjzmvip/tzmvproject.h"
#include "trq/tmandant.h"
#include "trq/tvariant.h"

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
  // The pointer goes into the reference before rc is looked at, so a form delivered along with an
  // error code is dropped and the caller gets null.
  TRef<TZMVFormular> gefunden(formular);
  if (rc != 0) gefunden.Reset();
  return gefunden;
}

bool MandantenAnschrift(unsigned long mandantNr, std::array<PtString, 5>& werte) {
  RQManager* platz = GetCurrentRQManager();
  TMandant* mandant = platz ? platz->GetMandantByNr(mandantNr) : nullptr;
  const TRef<TZMVProject> projekt = mandant ? TZMVProject::VonMandant(mandant) : TRef<TZMVProject>();
  TRef<ZMVData> daten;
  if (!projekt || projekt->GetZMVData(daten.Out()) != 0 || !daten) return false;
  const char* const namen[5] = {"Name1", "Name2", "Strasse", "PLZ", "Ort"};
  for (size_t i = 0; i < werte.size(); ++i) {
    TVariant v;
    // A failed read may have left something in v, so a fresh variant replaces it; the remaining
    // values are still read.
    if (daten->GetWert(1, mandantNr, PtString(namen[i]), PtDate::Null(), PtDate::Null(), v, 1) != 0) v = TVariant();
    werte[i] = v.AsString();
  }
  return true;
}
