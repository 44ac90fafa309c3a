// The host program's view of a filled income certificate: the demo sick-pay
// certificate of Anna Schmidt, its stored form holding what the form window
// saved, filled from that form and the payroll values, with the blocks of
// its message and their record values.
#include "entgeltfuellung.h"

#include <iostream>
#include <map>
#include <vector>

#include "demohilfe.h"
#include "entgeltform/entgeltformular.h"
#include "formulare.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularmanager.h"
#include "formzmv/tzmvformularset.h"
#include "demoformular.h"
#include "prjzmvip/tzmvproject.h"
#include "trq/tmandant.h"
#include "mandantsperre.h"
#include "vakit/ergebnis.h"

namespace {

constexpr long kFormularIdFuellung = 110121;  // sick pay, form version 21

const char* BlockName(int nBlock) {
  static const std::map<int, const char*> kNamen = {
      {0, "HEAD"},  {1, "VOSZ"},  {2, "DSKO"},  {3, "DSLW"},  {4, "DBNA"},  {5, "DBAN"},  {6, "DBAL"},
      {7, "DBAE"},  {8, "DBZA"},  {9, "DBZE"},  {10, "DBAW"}, {11, "DBFZ"}, {12, "DBFR"}, {13, "DBUN"},
      {14, "DBMU"}, {15, "DBAV"}, {16, "DBVO"}, {17, "DBHE"}, {18, "DBBE"}, {19, "DBLT"}, {20, "DBSF"},
      {32, "NCSZ"}, {33, "DBTK"}, {51, "DBAP"}, {52, "DBID"}, {55, "DBEE"}};
  auto it = kNamen.find(nBlock);
  return it == kNamen.end() ? "?" : it->second;
}

// The flag of the message record that announces a data block.
int FlagFeld(int nBlock) {
  static const std::map<int, int> kFlags = {
      {4, 1740},  {5, 1750},  {6, 1760},  {7, 1770},  {8, 1780},  {55, 1795}, {10, 1800},
      {12, 1810}, {13, 1820}, {14, 1830}, {15, 1840}, {16, 1850}, {17, 1860}, {18, 1870},
      {19, 1880}, {20, 1890}, {33, 1891}, {51, 1892}, {52, 1893}};
  auto it = kFlags.find(nBlock);
  return it == kFlags.end() ? 0 : it->second;
}

// The block is in the message: the file-level blocks and the message record
// always, every other block when the message record announces it.
bool ImSatz(const EntgeltFormular& zert, int nBlock) {
  int nFlag = FlagFeld(nBlock);
  if (nFlag == 0) return zert.HasDatenbaustein(static_cast<EntgeltFormular::eDATENBAUSTEIN>(nBlock));
  const EntgeltFormular::DUEVSatz* pFlag = zert.GetDUEVSatzById(nFlag);
  return pFlag && pFlag->m_sWert == "J";
}

// The header keeps numbers, dates and the order time in their own members;
// the generation into the order reads them from there.
PtString Wert(const EntgeltFormular::DUEVSatz& feld) {
  if (feld.m_eDatenbaustein == EntgeltFormular::HEAD) {
    if (feld.m_lWert != 0) return PtString(feld.m_lWert);
    if (feld.m_dtWert.IsDateTime()) return feld.m_dtWert.ToString();
    if (feld.m_dWert.IsDate()) return feld.m_dWert.ToString();
  }
  return feld.m_sWert;
}

// The demo stored form: the first stored sick-pay certificate of the
// client, made when there is none; the items and the period are written as
// the form window saves them when the form holds none yet.
TZMVFormular* DemoFormular(TZMVProject* pProjekt) {
  TZMVFormular* pFormular = FindeFormular(pProjekt, kFormularIdFuellung).Release();
  if (!pFormular) {
    TRef<TZMVFormularSet> set;
    PtString alle;
    if (pProjekt->GetManager()->GetFormularSet(set.Out(), 0, alle) != 0 || !set) return nullptr;
    if (WiederholeWennBelegt(pProjekt->GetMandant()->GetBase(), [&] {
          return set->CreateFormular(pFormular, kFormularIdFuellung, "Krankheit", PtDate(1, 3, 2021),
                                     host::DemoKrankengeldVon(), PtDate(26, 2, 2021), PtDate(14, 4, 2021),
                                     OrdneDemoArbeitnehmerZu);
        }) != 0)
      return nullptr;
  }
  PtString sErster;
  pFormular->GetID(host::DemoKrankengeldEintraege().front().nItem, sErster);
  if (sErster.IsEmpty() && pFormular->BeginUpdate() == 0)
    vakit::Verwirf(pFormular->CommitUpdate(SchreibeDemoKrankengeld(*pFormular) == 0 ? 0 : 1),
                   "a failed store reports itself; the form is filled at the next run");
  return pFormular;
}

}  // namespace

void ZeigeEntgeltfuellung(TMandant* pMandant) {
  TRef<TZMVProject> pZMVProjekt = TZMVProject::VonMandant(pMandant);
  if (!pZMVProjekt) return;
  TRef<TZMVFormular> pFormular(DemoFormular(pZMVProjekt.Get()));
  if (!pFormular) {
    std::cout << "  Gefüllte Entgeltbescheinigung: kein gespeichertes Formular\n";
    return;
  }
  EntgeltFormularDaten daten;
  EntgeltFormular zert(pMandant, pFormular.Get(), &daten, DatUebTyp::EntgKVGeld);
  zert.FillAll();
  std::cout << "  Gefüllte Entgeltbescheinigung \"" << daten.m_Name << "\": Status " << daten.GetFehlerStatus()
            << ", " << daten.GetErrorCount() << " Fehler\n";
  std::cout << "    " << daten.m_Mandant << " | " << daten.m_AbgebendeStelle << " | Betriebsnummer "
            << daten.m_Betriebsnummer << "\n    " << daten.m_Personal << " | " << daten.m_VersNr << " | "
            << daten.m_Zeitraum << " | " << daten.m_MeldeGrund << "\n";
  for (const auto& pFehler : daten.GetFehlerListe())
    std::cout << "    Fehler: " << pFehler->m_sUeberschrift << pFehler->m_sMeldung << "\n";

  auto [vBloecke, felder] = OrdneFelderNachBaustein(zert);
  for (int nBlock : vBloecke) {
    if (!ImSatz(zert, nBlock)) continue;
    std::cout << "    " << BlockName(nBlock) << "\n";
    for (const auto* pFeld : felder[nBlock])
      std::cout << "      " << pFeld->m_nFeldId << " " << pFeld->m_sKurzName << " = \"" << Wert(*pFeld) << "\"\n";
  }
}
