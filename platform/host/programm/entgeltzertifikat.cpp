// The host program's view of the income-certificate model: which blocks and
// fields a certificate carries.
#include "entgeltzertifikat.h"

#include <iostream>
#include <map>
#include <vector>

#include "auswspeicher/verarbauftrag.h"
#include "bbase/zmvtauftragreader.h"
#include "entgeltform/entgeltformular.h"
#include "trq/tauftrag.h"
#include "trq/tmandant.h"

namespace {

// The table is const, so it is searched with find; a number it does not list gives "?" and the
// output goes on.
const char* BausteinName(int nBlock) {
  static const std::map<int, const char*> kNamen = {
      {0, "HEAD"},  {1, "VOSZ"},  {2, "DSKO"},  {3, "DSLW"},  {4, "DBNA"},  {5, "DBAN"},  {6, "DBAL"},
      {7, "DBAE"},  {8, "DBZA"},  {10, "DBAW"}, {12, "DBFR"}, {13, "DBUN"}, {14, "DBMU"}, {16, "DBVO"},
      {19, "DBLT"}, {32, "NCSZ"}, {33, "DBTK"}, {51, "DBAP"}, {52, "DBID"}, {55, "DBEE"}};
  auto it = kNamen.find(nBlock);
  return it == kNamen.end() ? "?" : it->second;
}

// The blocks in the order of their first field, each with its fields.
void ZeigeFelder(const EntgeltFormular& zert) {
  // The map sorts by block number, so vBloecke keeps the order of first appearance beside it.
  // Fields of the blocks 1, 51, 2, 1 are shown as 1 (two fields), 51, 2, where the map alone would
  // give 1, 2, 51. The collected pointers belong to zert and are used only while it lives.
  std::vector<int> vBloecke;
  std::map<int, std::vector<const EntgeltFormular::DUEVSatz*>> felder;
  for (const auto& pFeld : zert.GetFelder()) {
    int nBlock = pFeld->m_eDatenbaustein;
    if (!felder.count(nBlock)) vBloecke.push_back(nBlock);
    felder[nBlock].push_back(pFeld.get());
  }
  for (int nBlock : vBloecke) {
    std::cout << "      " << BausteinName(nBlock) << " (" << felder[nBlock].size() << "):";
    for (const auto* pFeld : felder[nBlock]) std::cout << " " << pFeld->m_nFeldId << " " << pFeld->m_sKurzName;
    std::cout << "\n";
  }
}

// The module's project of the client; without it the certificates have no
// payroll access.
bool HatProjekt(TMandant* pMandant) {
  TProject* pProjekt = nullptr;
  if (pMandant->GetProject(20, 0, pProjekt) != 0 || !pProjekt) return false;
  // The project was fetched only to see whether it exists, so its reference is given back at once.
  pProjekt->Forget();
  return true;
}

// The demo message order of the client: found, or made and stored once.
TAuftrag* DemoMeldung(TMandant* pMandant, TZMVProject* pProjekt) {
  const PtString sName = "Entgeltbescheinigung KV bei Krankengeld|1";
  // Project, form and name together find the order that an earlier run stored. The "|1" belongs to
  // the name: the search and the new order must use the same text, or each run would store another
  // one.
  VerarbAuftragQuery query;
  query.SetProjekt(20);
  query.SetFormular(2060);
  query.SetName(sName);
  std::vector<int64_t> vIds = query.Run(pMandant->GetBase());
  // With several matches the first id is taken. Loaded or new, the order goes to the caller, which
  // holds it in a TRef.
  if (!vIds.empty()) return TAuftrag::Load(pMandant, vIds.front());
  auto* pAuftrag = new TAuftrag(pProjekt, 2060);
  pAuftrag->SetAuftragsname(sName);
  pAuftrag->SetAuftrag(1003, "110101");
  pAuftrag->SetAuftrag(1070, "1");
  pAuftrag->SetAuftrag(1080, "Schmidt, Anna");
  pAuftrag->SetAuftrag(1092, "2");
  pAuftrag->SetAuftrag(1095, "01");
  pAuftrag->Store();
  return pAuftrag;
}

}  // namespace

// Shows two certificates: one from a form object filled here by hand, one from a stored message
// order read through ZMVTAuftragReader. The first needs no project object in this function, so it
// is printed even when the project cannot be fetched and the second is left out.
void ZeigeEntgeltzertifikate(TMandant* pMandant) {
  // STAND-IN, to be removed: until the module's entry points register its
  // project, the marked stand-in project serves.
  if (!HatProjekt(pMandant)) TZMVProject::Registriere();

  // This form exists only in memory: it is not stored here, and the TRef releases it at the end of
  // the function.
  TRef<TZMVFormular> pFormular(new TZMVFormular);
  pFormular->m_sName = "Entgeltbescheinigung KV bei Krankengeld";
  pFormular->m_nKey = 1;
  pFormular->m_nFormularId = 110101;
  pFormular->m_nAN = 1;
  pFormular->m_nTopfId = pMandant->GetMandantID();
  {
    // zert gets a pointer to daten, so daten is declared first and destroyed last. The block ends
    // both before the second certificate is built with its own data.
    EntgeltFormularDaten daten;
    EntgeltFormular zert(pMandant, pFormular.Get(), &daten, static_cast<DatUebTyp::eFORMULARE>(1101));
    std::cout << "  Entgeltbescheinigung \"" << daten.m_Name << "\", EEL-Version " << ZMVFunc::GetEELVersion()
              << ", Formulartyp " << zert.GetFormularTyp() << ", Meldetyp " << zert.GetMeldeTypASString() << ": "
              << zert.GetFelder().size() << " Felder\n";
    std::cout << "    Letzter Abrechnungsmonat: " << zert.GetLetztesAbrDatumWert()
              << ", Betriebsnummer Absender: " << zert.GetAbsenderBetriebsnummer() << "\n";
    // No filling step ran before this, so the output shows the fields as the certificate has them
    // right after construction.
    ZeigeFelder(zert);
  }

  TProject* pProjekt = nullptr;
  if (pMandant->GetProject(20, 0, pProjekt) != 0 || !pProjekt) return;
  // A failed cast leaves the TRef empty while pProjekt still holds the reference from GetProject,
  // so that one is released by hand. After a successful cast the TRef releases it.
  TRef<TZMVProject> pZMVProjekt(dynamic_cast<TZMVProject*>(pProjekt));
  if (!pZMVProjekt) {
    pProjekt->Forget();
    return;
  }
  TRef<TAuftrag> pMeldung(DemoMeldung(pMandant, pZMVProjekt.Get()));
  if (!pMeldung) return;
  // The reader works on plain pointers; pMeldung and pZMVProjekt are declared before it and so
  // outlive it. The form type now comes from the order instead of a fixed number.
  ZMVTAuftragReader leser(pMeldung.Get(), pZMVProjekt.Get());
  EntgeltFormularDaten daten;
  EntgeltFormular zert(pMandant, &leser, &daten, leser.GetFormularTyp());
  std::cout << "  Entgeltbescheinigung aus Meldeauftrag \"" << daten.m_Name << "\", Formulartyp "
            << zert.GetFormularTyp() << ": " << zert.GetFelder().size() << " Felder\n";
  ZeigeFelder(zert);
}
