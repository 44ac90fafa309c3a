/*
 * Reads a client's stored forms through the project's form manager and copies each record into a
 * plain value. The single read selects by number, the list read takes the whole set and sorts it,
 * and the highest number comes from the manager directly. Callers get copies, so nothing they hold
 * depends on the set or the project after the call.
 */
#include "formularbestand.h"

#include <algorithm>

#include "formspeicher/zmvformular.h"
#include "formzmv/tzmvformularmanager.h"
#include "formzmv/tzmvformularset.h"
#include "prjzmvip/tzmvproject.h"
#include "trq/tmandant.h"

namespace {

GespeichertesFormular AusSatz(const ZmvFormular& satz) {
  GespeichertesFormular f;
  f.nummer = satz.m_ID;
  f.formular = satz.m_ArbeitnehmerID;
  f.bezeichnung = satz.m_Bezeichnung;
  f.name = satz.m_Name;
  f.vorname = satz.m_Vorname;
  f.von = satz.m_DatumVon;
  f.bis = satz.m_DatumBis;
  return f;
}

// The project goes out through the parameter because the caller must keep that reference for as
// long as it uses the manager.
TZMVFormularManager* ManagerVon(TMandant* pMandant, TRef<TZMVProject>& projekt) {
  projekt = pMandant ? TZMVProject::VonMandant(pMandant) : TRef<TZMVProject>();
  return projekt ? projekt->GetManager() : nullptr;
}

}  // namespace

std::optional<GespeichertesFormular> LeseGespeichertesFormular(TMandant* pMandant, uint32_t nNummer, int* rc) {
  if (rc) *rc = 0;
  TRef<TZMVProject> projekt;
  TZMVFormularManager* manager = ManagerVon(pMandant, projekt);
  if (!manager) return std::nullopt;
  TRef<TZMVFormularSet> set(new TZMVFormularSet(manager));
  const int fehler = set->Select(PtString(static_cast<long>(nNummer)));
  if (rc) *rc = fehler;
  // A read that works but finds no form also ends here, with rc left at 0.
  if (fehler != 0 || set->GetList().GetNum() != 1) return std::nullopt;
  return AusSatz(*set->GetList().GetAt(0));
}

int LeseGespeicherteFormulare(TMandant* pMandant, std::vector<GespeichertesFormular>& formulare) {
  formulare.clear();
  TRef<TZMVProject> projekt;
  TZMVFormularManager* manager = ManagerVon(pMandant, projekt);
  if (!manager) return -1;
  // Every year's catalogue, every main category.
  TRef<TZMVFormularSet> set;
  PtString alle;
  // A missing set without an error code becomes -1, so 0 is returned only after the list was
  // filled.
  if (const int rc = manager->GetFormularSet(set.Out(), 0, alle); rc != 0 || !set) return rc != 0 ? rc : -1;
  const ZmvFormularIndirectLSet& liste = set->GetList();
  for (long i = 0; i < liste.GetNum(); ++i) formulare.push_back(AusSatz(*liste.GetAt(i)));
  std::sort(formulare.begin(), formulare.end(),
            [](const GespeichertesFormular& a, const GespeichertesFormular& b) { return a.nummer < b.nummer; });
  return 0;
}

uint32_t HoechsteFormularnummer(TMandant* pMandant) {
  TRef<TZMVProject> projekt;
  TZMVFormularManager* manager = ManagerVon(pMandant, projekt);
  return manager ? manager->GetHoechsteFormularID() : 0;
}
