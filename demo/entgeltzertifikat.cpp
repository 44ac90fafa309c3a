// The host program's view of the income-certificate model: which blocks and
// fields a certificate carries, built from a demo stored form and rebuilt
// from a message order made of it (the message run provides the demo
// certificate), which leads back to the stored form.
#include "entgeltzertifikat.h"

#include <iostream>
#include <map>
#include <vector>

#include "demohilfe.h"
#include "bbase/zmvfunc.h"
#include "bbase/zmvtauftragreader.h"
#include "entgeltform/entgeltformular.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularmanager.h"
#include "formzmv/tzmvformularset.h"
#include "formulare.h"
#include "prjzmvip/tzmvproject.h"
#include "trq/tauftrag.h"
#include "trq/tmandant.h"
#include "mandantsperre.h"

namespace {

const char* BausteinNameZertifikat(int nBlock) {
  static const std::map<int, const char*> kNamen = {
      {0, "HEAD"},  {1, "VOSZ"},  {2, "DSKO"},  {3, "DSLW"},  {4, "DBNA"},  {5, "DBAN"},  {6, "DBAL"},
      {7, "DBAE"},  {8, "DBZA"},  {10, "DBAW"}, {12, "DBFR"}, {13, "DBUN"}, {14, "DBMU"}, {16, "DBVO"},
      {19, "DBLT"}, {32, "NCSZ"}, {33, "DBTK"}, {51, "DBAP"}, {52, "DBID"}, {55, "DBEE"}};
  auto it = kNamen.find(nBlock);
  return it == kNamen.end() ? "?" : it->second;
}

// The blocks in the order of their first field, each with its fields.
void ZeigeFelder(const EntgeltFormular& zert) {
  auto [vBloecke, felder] = OrdneFelderNachBaustein(zert);
  for (int nBlock : vBloecke) {
    std::cout << "      " << BausteinNameZertifikat(nBlock) << " (" << felder[nBlock].size() << "):";
    for (const auto* pFeld : felder[nBlock]) std::cout << " " << pFeld->m_nFeldId << " " << pFeld->m_sKurzName;
    std::cout << "\n";
  }
}

}  // namespace

// The demo stored form of the client: an income certificate for sickness
// benefit of the first employee, found among the client's stored forms or
// made once through the form set as the dialog for a new form makes it.
TZMVFormular* DemoFormular(TZMVProject* pProjekt, bool& bNeu) {
  constexpr long kFormularId = 110121;
  bNeu = false;
  if (TRef<TZMVFormular> gefunden = FindeFormular(pProjekt, kFormularId)) return gefunden.Release();
  TRef<TZMVFormularSet> set;
  PtString alle;
  if (pProjekt->GetManager()->GetFormularSet(set.Out(), 0, alle) != 0 || !set) return nullptr;
  TZMVFormular* pNeu = nullptr;
  // The form with its employee in one unit.
  if (WiederholeWennBelegt(pProjekt->GetMandant()->GetBase(), [&] {
        return set->CreateFormular(pNeu, kFormularId, "Krankheit", PtDate(1, 3, 2021), PtDate::Null(),
                                   PtDate(28, 2, 2021), PtDate(14, 4, 2021), OrdneDemoArbeitnehmerZu);
      }) != 0)
    return nullptr;
  bNeu = true;
  return pNeu;
}

void ZeigeEntgeltzertifikate(TMandant* pMandant) {
  TRef<TZMVProject> pZMVProjekt = TZMVProject::VonMandant(pMandant);
  if (!pZMVProjekt) {
    std::cout << "  Entgeltbescheinigung: Projekt 20 nicht vorhanden\n";
    return;
  }
  bool bNeu = false;
  TRef<TZMVFormular> pFormular(DemoFormular(pZMVProjekt.Get(), bNeu));
  if (!pFormular) {
    std::cout << "  Entgeltbescheinigung: kein gespeichertes Formular\n";
    return;
  }
  std::cout << "  Gespeichertes Formular " << pFormular->GetFormularKey() << " (" << pFormular->GetFormularID()
            << ") " << (bNeu ? "angelegt" : "vorhanden") << "\n";
  EntgeltFormularDaten daten;
  EntgeltFormular zert(pMandant, pFormular.Get(), &daten, DatUebTyp::EntgKVGeld);
  std::cout << "  Entgeltbescheinigung \"" << daten.m_Name << "\", EEL-Version " << ZMVFunc::GetEELVersion()
            << ", Formulartyp " << zert.GetFormularTyp() << ", Meldetyp " << zert.GetMeldeTypASString() << ": "
            << zert.GetFelder().size() << " Felder\n";
  std::cout << "    Letzter Abrechnungsmonat: " << zert.GetLetztesAbrDatumWert()
            << ", Betriebsnummer Absender: " << zert.GetAbsenderBetriebsnummer() << "\n";
  ZeigeFelder(zert);

}

void ZeigeZertifikatAusMeldung(TMandant* pMandant, TZMVProject* pProjekt, TAuftrag* pMeldung, bool bNeu) {
  ZMVTAuftragReader leser(pMeldung, pProjekt);
  EntgeltFormularDaten datenAuftrag;
  EntgeltFormular zertAuftrag(pMandant, &leser, &datenAuftrag, leser.GetFormularTyp());
  std::cout << "  Entgeltbescheinigung aus Meldeauftrag \"" << datenAuftrag.m_Name << "\" ("
            << (bNeu ? "angelegt" : "vorhanden") << "), Formulartyp " << zertAuftrag.GetFormularTyp() << ": "
            << zertAuftrag.GetFelder().size() << " Felder\n";
  ZeigeFelder(zertAuftrag);
  TZMVFormular* pGefunden = nullptr;
  if (leser.FindTZMVFormular(pGefunden) == 0) {
    TRef<TZMVFormular> gefunden(pGefunden);
    std::cout << "    aus gespeichertem Formular " << gefunden->GetFormularKey() << " (" << gefunden->GetFormularID()
              << ")\n";
  } else {
    std::cout << "    gespeichertes Formular nicht gefunden\n";
  }
}
