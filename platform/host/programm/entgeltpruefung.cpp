// The host program's view of the checks of an income certificate: the
// certificate of the demo stored form with its file header set directly,
// checked as the provide command checks it before a message is made.
#include "entgeltpruefung.h"

#include <iostream>
#include <utility>
#include <vector>

#include "entgeltform/entgeltformular.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularmanager.h"
#include "formzmv/tzmvformularset.h"
#include "formulare.h"
#include "prjzmvip/tzmvproject.h"
#include "trq/tmandant.h"

namespace {

constexpr unsigned long kDemoFormularId = 110121;

void Pruefe(TMandant* pMandant, TZMVFormular* pFormular, const char* sFall,
            const std::vector<std::pair<int, const char*>>& vVorlauf) {
  EntgeltFormularDaten daten;
  EntgeltFormular zert(pMandant, pFormular, &daten, DatUebTyp::EntgKVGeld);
  // The file header of the message, as the filling would leave it.
  for (const auto& [nId, sWert] : vVorlauf) {
    if (EntgeltFormular::DUEVSatz* pFeld = zert.GetDUEVSatzById(nId)) {
      pFeld->Set(sWert);
      zert.AddDatenbaustein(pFeld);
    }
  }
  int nErgebnis = zert.ValidateAll();
  std::cout << "  Prüfung " << sFall << ": Ergebnis " << nErgebnis << ", Status " << daten.GetFehlerStatus() << ", "
            << daten.GetErrorCount() << " Fehler\n";
  for (const auto& pFehler : daten.GetFehlerListe())
    std::cout << "    " << pFehler->m_sUeberschrift << pFehler->m_sMeldung << "\n";
}

}  // namespace

void ZeigeEntgeltpruefung(TMandant* pMandant) {
  TProject* pProjekt = nullptr;
  if (pMandant->GetProject(20, 0, pProjekt) != 0 || !pProjekt) return;
  TRef<TZMVProject> pZMVProjekt(dynamic_cast<TZMVProject*>(pProjekt));
  if (!pZMVProjekt) {
    pProjekt->Forget();
    return;
  }
  // The client's demo stored form (income certificate for sickness benefit).
  TRef<TZMVFormular> pFormular = FindeFormular(pZMVProjekt.Get(), kDemoFormularId);
  if (!pFormular) {
    std::cout << "  Prüfung: kein gespeichertes Formular\n";
    return;
  }
  const std::vector<std::pair<int, const char*>> vVollstaendig = {
      {1160, "VOSZ"}, {1170, "AGDEU"}, {1180, "87654322"}, {1190, "66667777"}, {1200, "20.04.2021"}, {1230, "01"}};
  std::vector<std::pair<int, const char*>> vOhneVersion = vVollstaendig;
  vOhneVersion.back().second = "";
  std::vector<std::pair<int, const char*>> vFalscheNummer = vVollstaendig;
  vFalscheNummer[2].second = "87654323";
  Pruefe(pMandant, pFormular.Get(), "vollständig", vVollstaendig);
  Pruefe(pMandant, pFormular.Get(), "ohne Versionsnummer", vOhneVersion);
  Pruefe(pMandant, pFormular.Get(), "mit falscher Betriebsnummer", vFalscheNummer);
}
