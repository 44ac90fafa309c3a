// The certificate-free generation and check functions of the employment
// certificate.
#include "meldungbase/meldungbase.h"

#include <memory>

#include "bbase/zmvauftrag.h"
#include "entgeltform/entgeltformulardaten.h"
#include "formzmv/tzmvformularset.h"
#include "trq/tauftrag.h"
#include "vakit/ergebnis.h"

namespace {

using DUEVSatz = MeldungBase::DUEVSatz;

// Midnight of the first of the date's month; the null date-time for no date.
PtDateTime MonatsErster(const PtDate& datum) {
  if (!datum.IsDate()) return PtDateTime::Null();
  return PtDateTime(datum.FirstOfMonth(), PtTime::Null());
}

// An error of the field into the result record: its caption as heading, its
// form item, page and further items to mark.
void Fehler(const DUEVSatz& feld, EntgeltFormularDaten& daten, const PtString& sMeldung, eEntgeltErrorTyps eTyp) {
  auto pFehler = std::make_unique<DUEVZMVError>();
  feld.GetFeldDesc(pFehler->m_sUeberschrift, true);
  pFehler->m_sMeldung = sMeldung;
  pFehler->m_nFormFeld = feld.m_nFormFeld;
  pFehler->m_nSeite = feld.m_nSeite;
  pFehler->m_eTyp = eTyp;
  pFehler->m_vWeitereFormFelder = feld.m_vWeitereFormFelder;
  vakit::Unfehlbar(daten.AddError(pFehler.release()));  // -1 only for no error
}

}  // namespace

DUEVSatz* MeldungBase::GetDUEVSatzById(int nFeldId, const DUEVSatzListe* pFelder) {
  if (!pFelder) return nullptr;
  for (const auto& pFeld : *pFelder)
    if (pFeld->m_nFeldId == nFeldId) return pFeld.get();
  return nullptr;
}

int MeldungBase::FillAuftrag(DUEVSatz* pFeld, TAuftrag* pAuftrag, bool bDateiEbene) {
  if (!pFeld || !pAuftrag) return -1;
  if (EntgeltFormular::IsDateiEbene(pFeld->m_eDatenbaustein) == bDateiEbene)
    vakit::Unfehlbar(EntgeltFormular::CopyValues(pFeld, pAuftrag));  // both checked above
  return 0;
}

int MeldungBase::GenerateDatei(TAuftrag* pAuftrag, const DUEVSatzListe* pFelder) {
  if (!pAuftrag || !pFelder) return 0;
  for (const auto& pFeld : *pFelder)
    vakit::Verwirf(FillAuftrag(pFeld.get(), pAuftrag, true), "a missing row has nothing to give");
  return 0;
}

int MeldungBase::GenerateAuftragHeader(DUEVSatz* pFeld, TAuftrag* pAuftrag, bool bNurKopf) {
  if (!pFeld) return -1;
  if (!pAuftrag || bNurKopf) return 0;
  switch (pFeld->m_nFeldId) {
    case 1000:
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
    case 1095:
      pAuftrag->SetAuftrag(pFeld->m_nFeldId, pFeld->m_sWert);
      break;
    default:
      break;
  }
  return 0;
}

int MeldungBase::GenerateAuftragFormularHeader(DUEVSatz* pFeld, TAuftrag* pAuftrag, PtDate von, PtDate bis,
                                               bool bNurKopf) {
  if (!pFeld) return -1;
  // The start of field 1130 lands in this call's copy only: the period of
  // field 1140 always begins with the caller's start.
  if (pFeld->m_nFeldId == 1130) von = pFeld->m_dWert;
  if (pFeld->m_nFeldId == 1140) bis = pFeld->m_dWert;
  if (!pAuftrag || bNurKopf) return 0;
  switch (pFeld->m_nFeldId) {
    case 1069:
    case 1120:
    case 1150:
      pAuftrag->SetAuftrag(pFeld->m_nFeldId, PtString(pFeld->m_lWert));
      break;
    case 1070: {  // the employee number out of the form key
      unsigned long nAN = 0;
      unsigned short nLfdNr = 0;
      TZMVFormularSet::KeyToNr(static_cast<unsigned long>(pFeld->m_lWert), nAN, nLfdNr);
      pAuftrag->SetAuftrag(zmv::kAttrPersonalNr, PtString(nAN));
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
      pAuftrag->SetZeitraum(MonatsErster(von), MonatsErster(bis));
      break;
    default:
      break;
  }
  return 0;
}

int MeldungBase::GetMeldeSchluessel(eZMVMeldeTyp eMeldeTyp, DatUebTyp::eFORMULARE eFormularTyp) {
  if (eMeldeTyp != eZMVMeldeTypArbeitsbescheinigung) return 0;
  switch (eFormularTyp) {
    case DatUebTyp::Arbbesch:
    case DatUebTyp::ArbbeschDSEU:
    case DatUebTyp::Nebeneinkbesch:
      return eFormularTyp;
    default:
      return 0;
  }
}

int MeldungBase::ValidateFeldArt(DUEVSatz* pFeld, EntgeltFormularDaten* pDaten) {
  if (!pFeld || !pDaten) return -2;
  if (pFeld->m_eFeldArt != EntgeltFormular::ePflicht) return 0;
  // The second value text counts as a value here.
  bool bLeer = pFeld->m_lWert == 0 && pFeld->m_sWert.IsEmpty() && pFeld->m_sNeinWert.IsEmpty() &&
               !pFeld->m_dtWert.IsDateTime() && !pFeld->m_dWert.IsDate();
  if (!bLeer) return 0;
  Fehler(*pFeld, *pDaten, "Pflichtfeld nicht gefüllt!", eFehlerFeldbezug);
  return -1;
}

int MeldungBase::ValidateTyp(DUEVSatz* pFeld, eZMVMeldeTyp eMeldeTyp, DatUebTyp::eFORMULARE eFormularTyp,
                             EntgeltFormularDaten* pDaten) {
  if (!pFeld || !pDaten) return -2;
  if (eMeldeTyp == eZMVMeldeTypAllgemein || eFormularTyp == DatUebTyp::None) return 0;
  const PtString& sWert = pFeld->m_sWert;
  switch (pFeld->m_eTyp) {
    case EntgeltFormular::eTypBetrag:
    case EntgeltFormular::eTypZahl: {
      if (pFeld->m_lWert != 0) return 0;
      PtString sZahl = sWert;
      EntgeltFormular::FormatiereString(sZahl);
      if (EntgeltFormular::isNumeric(sZahl.StrGet())) return 0;
      Fehler(*pFeld, *pDaten, "Falsches Datenformat. Nur nummerische Werte sind zulässig!", eFehlerNumerisch);
      return -1;
    }
    case EntgeltFormular::eTypBetriebsnummer:
      if (ValidateBetrNr(sWert, eMeldeTyp, eFormularTyp) == 0) return 0;
      Fehler(*pFeld, *pDaten, PtString("Betriebsnummer '") + sWert + "' ist ungültig!", eFehlerPruefung);
      return -1;
    case EntgeltFormular::eTypJaNein:
      if (sWert.IsEmpty() || sWert == "0" || sWert == "1") return 0;
      Fehler(*pFeld, *pDaten, "Falsches Datenformat. Ja-Nein Feld", eFehlerPruefung);
      return -1;
    case EntgeltFormular::eTypRVNummer:
      if (EntgeltFormular::ValidateRVNr(sWert) == 0) return 0;
      Fehler(*pFeld, *pDaten, "Rentenversicherungsnummer ist ungültig!", eFehlerPruefung);
      return -1;
    default:
      return 0;
  }
}

int MeldungBase::ValidateBetrNr(PtString sBetrNr, eZMVMeldeTyp /*eMeldeTyp*/, DatUebTyp::eFORMULARE /*eFormularTyp*/) {
  // Checked whatever the melde and form type: a number that is sent is
  // always one of eight digits with its check digit ("00000000" included,
  // whose range 000 does not exist).
  if (sBetrNr.Len() == 7) sBetrNr = PtString("0") + sBetrNr;
  return EntgeltFormular::PruefeBetriebsnummer(sBetrNr);
}
