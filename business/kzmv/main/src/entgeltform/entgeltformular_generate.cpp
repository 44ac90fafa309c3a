// Writing a certificate into processing orders: the message order (form
// 2060) gets the header of the HEAD fields, the link to its stored form and
// the value of every message-level field under its field id; the file order
// (form 2070) gets the values of the file-level blocks.
#include "bbase/zmvauftrag.h"
#include "entgeltform/entgeltformular.h"
#include "formzmv/tzmvformular.h"
#include "meldungbase/meldungbase.h"
#include "trq/tauftrag.h"
#include "vakit/ergebnis.h"

bool EntgeltFormular::IsDateiEbene(eDATENBAUSTEIN eDatenbaustein) {
  return eDatenbaustein == HEAD || eDatenbaustein == VOSZ || eDatenbaustein == DSKO || eDatenbaustein == NCSZ;
}

int EntgeltFormular::CopyValues(DUEVSatz* pFeld, TAuftrag* pAuftrag) {
  if (!pFeld || !pAuftrag) return -1;
  if (pFeld->m_nFeldId != 0) pAuftrag->SetAuftrag(pFeld->m_nFeldId, pFeld->m_sWert);
  return 0;
}

// Both certificates write their values into the order the same way.
int EntgeltFormular::FillAuftrag(DUEVSatz* pFeld, TAuftrag* pAuftrag, bool bDateiEbene) {
  return MeldungBase::FillAuftrag(pFeld, pAuftrag, bDateiEbene);
}

int EntgeltFormular::GenerateAll(TAuftrag* pAuftrag, bool bNurKopf) {
  for (const auto& pFeld : *m_pFelder) {
    GenerateAuftragHeader(pFeld.get(), pAuftrag, bNurKopf);
    GenerateAuftragFormularHeader(pFeld.get(), pAuftrag, bNurKopf);
    if (!bNurKopf)
      vakit::Verwirf(FillAuftrag(pFeld.get(), pAuftrag, false), "-1 only without an order, which takes nothing");
  }
  return 0;
}

// The order writes are those of the employment certificate; this
// certificate keeps its period between the calls (1130 before 1140) and
// needs its result record.
int EntgeltFormular::GenerateAuftragHeader(DUEVSatz* pFeld, TAuftrag* pAuftrag, bool bNurKopf) {
  if (!pFeld || !m_pFormularDaten) return -1;
  return MeldungBase::GenerateAuftragHeader(pFeld, pAuftrag, bNurKopf);
}

int EntgeltFormular::GenerateAuftragFormularHeader(DUEVSatz* pFeld, TAuftrag* pAuftrag, bool bNurKopf) {
  if (!pFeld || !m_pFormularDaten) return -1;
  // The period is taken even when nothing is written.
  if (pFeld->m_nFeldId == 1130) m_ZeitraumVon = pFeld->m_dWert;
  if (pFeld->m_nFeldId == 1140) m_ZeitraumBis = pFeld->m_dWert;
  return MeldungBase::GenerateAuftragFormularHeader(pFeld, pAuftrag, m_ZeitraumVon, m_ZeitraumBis, bNurKopf);
}

int EntgeltFormular::GenerateDatei(TAuftrag* pAuftrag, bool /*bFlag*/) {
  if (!pAuftrag) return 0;
  for (const auto& pFeld : *m_pFelder)
    if (IsDateiEbene(pFeld->m_eDatenbaustein)) CopyValues(pFeld.get(), pAuftrag);
  return 0;
}

int EntgeltFormular::SetFormRelation(TAuftrag* pAuftrag, const TMonatJahr& monat, bool bStorno) {
  if (!m_pFormular || !pAuftrag) return -1;
  pAuftrag->SetAuftrag(zmv::kAttrFormularTyp, PtString(m_pFormular->GetFormularType()));
  pAuftrag->SetAuftrag(zmv::kAttrFormularTopf, PtString(m_pFormular->GetFormularTopfID()));
  pAuftrag->SetAuftrag(zmv::kAttrFormularId, PtString(m_pFormular->GetFormularID()));
  pAuftrag->SetAuftrag(zmv::kAttrFormularKey, PtString(m_pFormular->GetFormularKey()));
  PtString sArt, sNummer, sKennung;
  PtDate beginn, zweites, letzterTag, ende, erstes;
  m_pFormular->GetFehlzeitDaten(sArt, beginn, zweites, letzterTag, ende, sNummer, sKennung, erstes);
  pAuftrag->SetAuftrag(zmv::kAttrFehlzeitArt, sArt);
  pAuftrag->SetAuftrag(zmv::kAttrFehlzeitBeginn, zweites);
  m_pFormular->Set(bStorno ? 26 : 25, monat);
  return 0;
}
