/*
 * Reads a client's kind and project types from its own database and brings them into the global
 * one. Merke and Uebertrage serve a single change, before and after its commit, while Ergaenze
 * fills whatever clients the global database lists without a kind. Both ways read through Lese, so
 * they agree on the defaults.
 */
#include "stammkern/mandantkopie.h"

#include "stammkern/stammdaten.h"
#include "trq/globalnachtrag.h"
#include "trq/tmandant.h"
#include "vakit/ergebnis.h"

namespace MandantKopie {

int Lese(PtBase* mandant, unsigned long nr, int& typ, std::vector<int>& projekte) {
  typ = MandantArt::kFirma;
  projekte.clear();
  if (int rc = StammdatenSchema(mandant)) return rc;
  {
    PtStatement st(*mandant, "SELECT art FROM stamm_mandant WHERE nr = ?");
    st.Bind(1, nr);
    // Without a row typ keeps the kFirma set above.
    if (st.Step()) typ = static_cast<int>(st.Int(0));
    if (st.Error()) return st.Error();
  }
  PtStatement st(*mandant, "SELECT DISTINCT projekt FROM mandanten_projekt ORDER BY projekt");
  while (st.Step()) projekte.push_back(static_cast<int>(st.Int(0)));
  return st.Error();
}

int Merke(PtBase* mandant, unsigned long nr) {
  int typ = 0;
  std::vector<int> projekte;
  if (int rc = Lese(mandant, nr, typ, projekte)) return rc;
  return GlobalNachtrag::Kopie(mandant, nr, typ, projekte);
}

void Uebertrage(PtBase* mandant) {
  RQManager* ws = GetCurrentRQManager();
  if (!mandant || !ws || !ws->GetGlobalBase()) return;
  // Carries only if one of the workstation's clients uses this very base object; otherwise the row
  // stays pending.
  for (TMandant* m : ws->GetMandanten())
    if (m->GetBase() == mandant)
      vakit::Verwirf(GlobalNachtrag::Uebertrage(mandant, ws->GetGlobalBase()),
                     "what stays pending is carried at the client's next change");
}

int Ergaenze(RQManager* arbeitsplatz) {
  PtBase* global = arbeitsplatz ? arbeitsplatz->GetGlobalBase() : nullptr;
  if (!global) return PtErrCode::NotOpen;
  // The numbers are collected first, so the query on the global table is finished before the loop
  // writes to it.
  std::vector<unsigned long> ohne;
  {
    PtStatement st(*global, "SELECT nr FROM mandant WHERE typ IS NULL ORDER BY nr");
    while (st.Step()) ohne.push_back(static_cast<unsigned long>(st.Int(0)));
    if (st.Error()) return st.Error();
  }
  for (unsigned long nr : ohne) {
    TMandant* m = arbeitsplatz->GetMandantByNr(nr);
    if (!m || !m->IsOpen()) continue;
    PtBase* base = m->GetBase();
    // Rows pending from an earlier change first: they are no newer than
    // what is read below.
    if (int rc = GlobalNachtrag::Uebertrage(base, global)) return rc;
    // Opened before Lese and committed after the global write, so the values copied are still the
    // client's current ones.
    PtStoreUnit einheit(base);
    if (einheit.Begun()) return einheit.Begun();
    int typ = 0;
    std::vector<int> projekte;
    if (int rc = Lese(base, nr, typ, projekte)) return rc;
    if (int rc = GlobalNachtrag::SchreibeKopie(global, nr, typ, projekte)) return rc;
    if (int rc = einheit.Commit()) return rc;
  }
  return 0;
}

}  // namespace MandantKopie
