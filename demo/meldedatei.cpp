/*
 * Searches a client's stored orders backwards for a file order in status 16, and looks up the file
 * counter in the client's payroll data by that order's receiver and period.
 */
#include "meldedatei.h"

#include <vector>

#include "auswspeicher/verarbauftrag.h"
#include "bbase/zmvauftrag.h"
#include "bbase/zmvdata.h"
#include "prjzmvip/tzmvproject.h"
#include "trq/tauftrag.h"
#include "trq/tmandant.h"
#include "trq/tvariant.h"

TAuftrag* NeuesteMeldedatei(TMandant* pMandant) {
  if (!pMandant) return nullptr;
  VerarbAuftragQuery q;
  q.SetProjekt(20);
  q.SetFormular(zmv::kFormDatei);
  q.SetMandantNr(pMandant->GetMandantNr());
  std::vector<int64_t> ids;
  if (q.Run(pMandant->GetBase(), ids) != 0) return nullptr;
  // Starts at the last id: with 5, 8, 9, order 9 is tried first, and one that fails to load or has
  // another status is skipped.
  for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
    TRef<TAuftrag> a(TAuftrag::Load(pMandant, *it));
    if (a && a->GetStatus() == 16) return a.Release();
  }
  return nullptr;
}

long Dateizaehler(TMandant* pMandant, TAuftrag* pDatei) {
  TRef<TZMVProject> projekt = TZMVProject::VonMandant(pMandant);
  ZMVData* pDaten = nullptr;
  // A null pDatei gives 0, so NeuesteMeldedatei's result can be passed in unchecked.
  if (!projekt || !pDatei || projekt->GetZMVData(pDaten) != 0 || !pDaten) return 0;
  TRef<ZMVData> daten(pDaten);
  // The counter is kept per receiver, the file order's name.
  PtDateTime datum = PtDateTime::Null(), termin = PtDateTime::Null(), von = PtDateTime::Null(),
             bis = PtDateTime::Null();
  PtString sEmpfaenger, sGeber;
  pDatei->GetAuftrag(datum, sEmpfaenger, sGeber);
  // Only von and bis matter here: they bound the lookup below.
  pDatei->GetTermine(termin, von, bis);
  TVariant wert;
  daten->GetWert(ZMVData::eMANDANT, 0, "DEUEVEBEAnnDateiNr", von.Date(), bis.Date(), wert,
                 static_cast<int>(sEmpfaenger.ToLong()));
  return wert.AsLong();
}
