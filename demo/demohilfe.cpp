#include "demohilfe.h"

#include "auswspeicher/verarbauftrag.h"
#include "bbase/zmvfunc.h"
#include "trq/tmandant.h"

int SucheFormularAuftraege(TMandant* pMandant, TZMVFormular& form, int nAuftragsFormular, std::vector<int64_t>& vIds) {
  VerarbAuftragQuery q;
  q.SetProjekt(20);
  q.SetFormular(nAuftragsFormular);
  q.SetMandantNr(pMandant->GetMandantNr());
  q.SetName(EntgeltFormular::FormularKennung(&form, nullptr));
  return q.Run(pMandant->GetBase(), vIds);
}

FelderNachBaustein OrdneFelderNachBaustein(const EntgeltFormular& zert) {
  FelderNachBaustein ergebnis;
  for (const auto& pFeld : zert.GetFelder()) {
    int nBlock = pFeld->m_eDatenbaustein;
    if (!ergebnis.felder.count(nBlock)) ergebnis.vBloecke.push_back(nBlock);
    ergebnis.felder[nBlock].push_back(pFeld.get());
  }
  return ergebnis;
}

PtString GezeigterFormularname(const PtString& auftragsName) {
  unsigned long schluessel = 0;
  PtString name = ZMVFunc::FormularnameOhneSchluessel(auftragsName, &schluessel);
  if (schluessel != 0) name += PtString(" (Formular ") + PtString(static_cast<long>(schluessel)) + PtString(")");
  return name;
}
