// Writing a certificate into processing orders: the message order (form
// 2060) gets the header of the HEAD fields, the link to its stored form and
// the value of every message-level field under its field id; the file order
// (form 2070) gets the values of the file-level blocks.
#include "entgeltform/entgeltformular.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularset.h"
#include "trq/tauftrag.h"

namespace {

// The order period runs from the first of the month of its begin to the
// first of the month of its end, both at midnight.
PtDateTime MonatsErster(const PtDate& datum) {
  if (!datum.IsDate()) return PtDateTime::Null();
  return PtDateTime(datum.FirstOfMonth(), PtTime::Null());
}

}  // namespace

bool EntgeltFormular::IsDateiEbene(eDATENBAUSTEIN eDatenbaustein) {
  return eDatenbaustein == HEAD || eDatenbaustein == VOSZ || eDatenbaustein == DSKO || eDatenbaustein == NCSZ;
}

int EntgeltFormular::CopyValues(DUEVSatz* pFeld, TAuftrag* pAuftrag) {
  if (!pFeld || !pAuftrag) return -1;
  if (pFeld->m_nFeldId != 0) pAuftrag->SetAuftrag(pFeld->m_nFeldId, pFeld->m_sWert);
  return 0;
}

int EntgeltFormular::FillAuftrag(DUEVSatz* pFeld, TAuftrag* pAuftrag, bool bDateiEbene) {
  if (!pFeld || !pAuftrag) return -1;
  if (IsDateiEbene(pFeld->m_eDatenbaustein) == bDateiEbene) CopyValues(pFeld, pAuftrag);
  return 0;
}

int EntgeltFormular::GenerateAll(TAuftrag* pAuftrag, bool bNurKopf) {
  for (const auto& pFeld : *m_pFelder) {
    GenerateAuftragHeader(pFeld.get(), pAuftrag, bNurKopf);
    GenerateAuftragFormularHeader(pFeld.get(), pAuftrag, bNurKopf);
    if (!bNurKopf && pAuftrag && !IsDateiEbene(pFeld->m_eDatenbaustein)) CopyValues(pFeld.get(), pAuftrag);
  }
  return 0;
}

int EntgeltFormular::GenerateAuftragHeader(DUEVSatz* pFeld, TAuftrag* pAuftrag, bool bNurKopf) {
  if (!pFeld || !m_pFormularDaten) return -1;
  if (!pAuftrag || bNurKopf) return 0;
  switch (pFeld->m_nFeldId) {
    case 1000:  // form name, "|", form key
      pAuftrag->SetAuftragsname(pFeld->m_sWert);
      break;
    case 1010:
      pAuftrag->SetMandantenNr(static_cast<unsigned long>(pFeld->m_lWert));
      break;
    case 1020:
      pAuftrag->SetTermin(pFeld->m_dtWert);
      break;
    case 1040:  // the sending office's number is the orderer
      pAuftrag->SetAuftraggeber(PtString(pFeld->m_lWert));
      break;
    case 1030:
    case 1050:
    case 1060:
    case 1063:
    case 1065:
    case 1067:
      pAuftrag->SetAuftrag(pFeld->m_nFeldId, pFeld->m_sWert);
      break;
    default:
      break;
  }
  return 0;
}

int EntgeltFormular::GenerateAuftragFormularHeader(DUEVSatz* pFeld, TAuftrag* pAuftrag, bool bNurKopf) {
  if (!pFeld || !m_pFormularDaten) return -1;
  // The period is taken even when nothing is written.
  if (pFeld->m_nFeldId == 1130) m_ZeitraumVon = pFeld->m_dWert;
  if (pFeld->m_nFeldId == 1140) m_ZeitraumBis = pFeld->m_dWert;
  if (!pAuftrag || bNurKopf) return 0;
  switch (pFeld->m_nFeldId) {
    case 1069:  // the employee's form key
    case 1120:
    case 1150:
      pAuftrag->SetAuftrag(pFeld->m_nFeldId, PtString(pFeld->m_lWert));
      break;
    case 1070: {  // the employee number out of the form key
      unsigned long nAN = 0;
      unsigned short nLfdNr = 0;
      TZMVFormularSet::KeyToNr(static_cast<unsigned long>(pFeld->m_lWert), nAN, nLfdNr);
      pAuftrag->SetAuftrag(1070, PtString(nAN));
      break;
    }
    case 1080:
    case 1085:
    case 1090:
    case 1092:
    case 1095:
    case 1100:
      pAuftrag->SetAuftrag(pFeld->m_nFeldId, pFeld->m_sWert);
      break;
    case 1110:
      pAuftrag->SetAuftrag(1110, pFeld->m_dWert);
      break;
    case 1140:
      pAuftrag->SetZeitraum(MonatsErster(m_ZeitraumVon), MonatsErster(m_ZeitraumBis));
      break;
    default:
      break;
  }
  return 0;
}

int EntgeltFormular::GenerateDatei(TAuftrag* pAuftrag, bool /*bFlag*/) {
  if (!pAuftrag) return 0;
  for (const auto& pFeld : *m_pFelder)
    if (IsDateiEbene(pFeld->m_eDatenbaustein)) CopyValues(pFeld.get(), pAuftrag);
  return 0;
}

int EntgeltFormular::SetFormRelation(TAuftrag* pAuftrag, const TMonatJahr& monat, bool bStorno) {
  if (!m_pFormular || !pAuftrag) return -1;
  pAuftrag->SetAuftrag(1001, PtString(m_pFormular->GetFormularType()));
  pAuftrag->SetAuftrag(1002, PtString(m_pFormular->GetFormularTopfID()));
  pAuftrag->SetAuftrag(1003, PtString(m_pFormular->GetFormularID()));
  pAuftrag->SetAuftrag(1004, PtString(m_pFormular->GetFormularKey()));
  PtString sArt, sNummer, sKennung;
  PtDate beginn, zweites, letzterTag, ende, erstes;
  m_pFormular->GetFehlzeitDaten(sArt, beginn, zweites, letzterTag, ende, sNummer, sKennung, erstes);
  pAuftrag->SetAuftrag(1005, sArt);
  pAuftrag->SetAuftrag(1006, zweites);
  m_pFormular->Set(bStorno ? 26 : 25, monat);
  return 0;
}
