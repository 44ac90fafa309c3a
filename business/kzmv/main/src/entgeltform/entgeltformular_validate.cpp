// The checks of a filled certificate: the driver that decides whether the
// certificate may become a message, the type, mandatory-field and group
// checks of every field, and the day count of a request for previous
// illness periods. The comparisons, the number checks and the individual
// rules of the blocks live in the other validate sources.
#include <algorithm>
#include <utility>

#include "bbase/zmvdata.h"
#include "bbase/zmvfunc.h"
#include "bbase/zmvtauftragreader.h"
#include "entgeltform/entgeltformular.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularset.h"
#include "trq/rqxml.h"
#include "trq/tvariant.h"
#include "vakit/strmfmt.h"
#include "vakit/tptrlist.h"

namespace {

PtDate PunktDatum(const PtString& sText) {
  PtDate datum = PtDate::Null();
  ConvertStringToDate(sText, datum, '.');
  return datum;
}

// Reason of a request for previous illness periods.
const char* const kGrundVorerkrankung = "41";

}  // namespace

void EntgeltFormular::PruefFehler(DUEVSatz* pFeld, const PtString& sMeldung, eEntgeltErrorTyps eTyp,
                                  bool bDoppelpunkt) {
  if (!m_pFormularDaten) return;
  auto pFehler = std::make_unique<DUEVZMVError>();
  pFeld->GetFeldDesc(pFehler->m_sUeberschrift, bDoppelpunkt);
  pFehler->m_sMeldung = sMeldung;
  pFehler->m_nFormFeld = pFeld->m_nFormFeld;
  pFehler->m_nSeite = pFeld->m_nSeite;
  pFehler->m_eTyp = eTyp;
  pFehler->m_vWeitereFormFelder = pFeld->m_vWeitereFormFelder;
  m_pFormularDaten->AddError(pFehler.release());
}

int EntgeltFormular::ValidateAll() {
  // A second run starts from the same state as the first: the errors of the
  // earlier run leave the result record, the values the "DEL" rules cleared
  // come back, and the day count starts again. A record that is open again
  // was filled anew: its values and errors are the new filling's.
  const bool bNeuGefuellt =
      m_pFormularDaten && m_pFormularDaten->GetFehlerStatus() == EntgeltFormularDaten::eStatusOffen;
  if (m_pFormularDaten && m_nErsterPruefFehler >= 0 && !bNeuGefuellt) {
    auto& liste = *m_pFormularDaten->m_pFehlerListe;
    const auto nBeginn = static_cast<size_t>(m_nErsterPruefFehler);
    const auto nEnde = std::min(liste.size(), nBeginn + static_cast<size_t>(m_nPruefFehlerAnzahl));
    if (nBeginn < nEnde) liste.erase(liste.begin() + static_cast<long>(nBeginn), liste.begin() + static_cast<long>(nEnde));
  }
  if (!bNeuGefuellt) {
    for (GeloeschterWert& w : m_vGeloeschteWerte) {
      if (w.pFeld->HasValue()) continue;  // filled again since
      w.pFeld->m_lWert = w.lWert;
      w.pFeld->m_sWert = w.sWert;
      w.pFeld->m_dtWert = w.dtWert;
      w.pFeld->m_dWert = w.dWert;
    }
  }
  m_vGeloeschteWerte.clear();
  m_nAUTage = 0;
  m_AUBeginn = PtDate::Null();
  if (m_pFormularDaten) m_nErsterPruefFehler = m_pFormularDaten->GetErrorCount();
  // Counts the errors of this run whichever way it ends.
  struct Zaehler {
    EntgeltFormular& zert;
    ~Zaehler() {
      if (zert.m_pFormularDaten)
        zert.m_nPruefFehlerAnzahl = zert.m_pFormularDaten->GetErrorCount() - zert.m_nErsterPruefFehler;
    }
  } zaehler{*this};

  int nErgebnis = 0;

  // Without an employee no message can be made.
  unsigned long nAN = 0;
  if (m_pFormular)
    m_pFormular->GetAN(0, nAN);
  else if (m_pAuftragReader)
    m_pAuftragReader->GetAN(0, nAN);
  if (nAN == 0) {
    if (m_pFormularDaten) m_pFormularDaten->SetFehlerStatus(EntgeltFormularDaten::eStatusKeinAN);
    return -1;
  }

  // A kind of notice that is switched off still goes on paper for
  // incapacities after 2014.
  if (!ZMVFunc::IsMeldungAktiviert(DatUebTyp(m_eFormularTyp)) && m_pFormularDaten) {
    if (const DUEVSatz* pLetztTag = GetDUEVSatzById(2060)) {
      PtDate letzterTag = PunktDatum(pLetztTag->m_sWert);
      if (letzterTag.IsDate() && letzterTag > PtDate(31, 12, 2014)) {
        m_pFormularDaten->SetFehlerStatus(EntgeltFormularDaten::eStatusPapier);
        return -1;
      }
    }
  }

  for (const auto& pEintrag : *m_pFelder) {
    DUEVSatz* pFeld = pEintrag.get();
    if (!pFeld) continue;
    PtString sVorhanden;
    if (!HasDatenBaustein(pFeld->m_eDatenbaustein, m_eFormularTyp, sVorhanden)) continue;
    for (int nRes : {ValidateTyp(pFeld), ValidateFeldArt(pFeld), ValidateAbhaengigeFelder(pFeld),
                     ValidateBedingteFelder(pFeld, false), ValidateIndividuel(pFeld)}) {
      if (nRes < 0) nErgebnis = nRes;
    }
  }

  // A request for previous illness periods needs at least 30 days.
  if (m_nEELVersion >= 900) {
    const DUEVSatz* pGrund = GetDUEVSatzById(1720);
    PtString sGrund = pGrund ? pGrund->m_sWert : PtString();
    Sum1741erTage(m_nAUTage);
    if (sGrund == kGrundVorerkrankung && m_nAUTage < 30) {
      nErgebnis = -1;
      if (m_pFormularDaten) {
        auto pFehler = std::make_unique<DUEVZMVError>();
        pFehler->m_sUeberschrift = "Fehler:";
        pFehler->m_sMeldung =
            PtString(
                "Die kumulierten Zeiten der anzufragenden Arbeitsunfähigkeiten müssen zum Zeitpunkt der Meldung "
                "mindestens 30 Tage umfassen.\nIm Moment werden ") +
            PtString(m_nAUTage) + " Tage bescheinigt.";
        m_pFormularDaten->AddError(pFehler.release());
      }
    }
  }

  // Second pass: the "DEL" rules clear what depends on an empty field.
  for (const auto& pEintrag : *m_pFelder)
    if (pEintrag) ValidateBedingteFelder(pEintrag.get(), true);

  if (m_pFormularDaten)
    m_pFormularDaten->SetFehlerStatus(nErgebnis != 0 ? EntgeltFormularDaten::eStatusFehler
                                                     : EntgeltFormularDaten::eStatusGueltig);
  return nErgebnis;
}

int EntgeltFormular::ValidateTyp(DUEVSatz* pFeld) {
  if (!pFeld) return -2;
  const PtString& sWert = pFeld->m_sWert;
  switch (pFeld->m_eTyp) {
    case eTypBetrag:
    case eTypZahl: {
      if (pFeld->m_lWert != 0) return 0;
      PtString sZahl = sWert;
      sZahl.Remove('.');
      int nKomma = sZahl.Find(',');
      if (nKomma > 0) sZahl.Cut(nKomma);
      for (char c : sZahl.Bytes()) {
        if (c < '0' || c > '9') {
          PruefFehler(pFeld, "Falsches Datenformat. Nur nummerische Werte sind zulässig!", eFehlerNumerisch);
          return -1;
        }
      }
      return 0;
    }
    case eTypBetriebsnummer:
      if (ValidateBetrNr(sWert) == 0) return 0;
      PruefFehler(pFeld, PtString("Betriebsnummer '") + sWert + "' ist ungültig!", eFehlerPruefung);
      return -1;
    case eTypJaNein:
      if (sWert.IsEmpty() || sWert == "0" || sWert == "1") return 0;
      PruefFehler(pFeld, "Falsches Datenformat. Ja-Nein Feld", eFehlerPruefung);
      return -1;
    case eTypRVNummer:
      if (ValidateRVNr(sWert) == 0) return 0;
      PruefFehler(pFeld, "Rentenversicherungsnummer ist ungültig!", eFehlerPruefung);
      return -1;
    default:
      return 0;
  }
}

int EntgeltFormular::ValidateFeldArt(DUEVSatz* pFeld) {
  if (!pFeld) return -2;
  if (pFeld->m_eFeldArt != ePflicht) return 0;
  // Here the second value text counts as a value too.
  bool bLeer = pFeld->m_lWert == 0 && pFeld->m_sWert.IsEmpty() && pFeld->m_sNeinWert.IsEmpty() &&
               !pFeld->m_dtWert.IsDateTime() && !pFeld->m_dWert.IsDate();
  if (!bLeer) return 0;
  PruefFehler(pFeld, "Pflichtfeld nicht gefüllt!", eFehlerFeldbezug);
  return -1;
}

int EntgeltFormular::ValidateAbhaengigeFelder(DUEVSatz* pFeld) {
  if (!pFeld) return 0;
  bool bBetrachtet = pFeld->m_eFeldArt == ePflicht || (pFeld->m_eFeldArt == eOptional && pFeld->m_bInGruppe);
  if (!bBetrachtet || pFeld->m_sWert.IsEmpty() || !pFeld->m_pGruppe) return 0;
  for (DUEVSatz* pMitglied : *pFeld->m_pGruppe) {
    if (!pMitglied || pMitglied->HasValue()) continue;
    // Only the first empty member is named; the user fills it and sees the
    // next one on the following run.
    if (m_pFormularDaten) {
      auto pFehler = std::make_unique<DUEVZMVError>();
      pFeld->GetFeldDesc(pFehler->m_sUeberschrift, true);
      PtString sMitglied;
      pMitglied->GetFeldDesc(sMitglied, false);
      pFehler->m_sMeldung = PtString("enthält Wert, dann muß folg. Feld gefüllt sein: ") + sMitglied;
      pFehler->m_nFormFeld = pMitglied->m_nFormFeld;
      pFehler->m_nSeite = pMitglied->m_nSeite;
      pFehler->m_eTyp = eFehlerFeldbezug;
      pFehler->m_vWeitereFormFelder = pMitglied->m_vWeitereFormFelder;
      m_pFormularDaten->AddError(pFehler.release());
    }
    return -1;
  }
  return 0;
}

void EntgeltFormular::Sum1741erTage(int& nTage) {
  if (!m_pZMVData) return;

  unsigned long nKey = 0;
  if (m_pFormular)
    m_pFormular->GetANKey(nKey, 0);
  else if (m_pAuftragReader)
    m_pAuftragReader->GetAN(0, nKey);

  const PtDate beginn = m_AUBeginn;
  const PtDate heute;
  long nDauer = 0;
  bool bGefunden = false;
  // Only a real begin can match an absence; a missing one would otherwise
  // match the first slot that holds no date.
  for (int nIndex = 1; beginn.IsDate() && nIndex <= 30 && !bGefunden; ++nIndex) {
    TVariant von;
    m_pZMVData->GetWert(ZMVData::eARBEITNEHMER, nKey, "FehlzeitVon", beginn, beginn, von, nIndex);
    if (PunktDatum(von.AsString()) != beginn) continue;
    bGefunden = true;
    TVariant bis;
    m_pZMVData->GetWert(ZMVData::eARBEITNEHMER, nKey, "FehlzeitBis", beginn, beginn, bis, nIndex);
    PtDate ende = PunktDatum(bis.AsString());
    // An absence that runs on into the next month has its end there.
    PtDate endeFolgemonat = FehlzeitEndeImFolgemonat(nKey, beginn);
    if (endeFolgemonat.IsDate()) ende = endeFolgemonat;
    nDauer = ende.IsDate() ? (ende - beginn) + 1 : (heute + 7) - beginn;
  }
  if (!bGefunden) {
    // Counted from the begin on the stored form; a certificate without
    // stored form (rebuilt from an order) or without a date there adds none.
    PtString sBeginn;
    if (m_pFormular) m_pFormular->GetID(1309, sBeginn);
    PtDate formBeginn = PunktDatum(sBeginn);
    nDauer = formBeginn.IsDate() ? (heute + 7) - formBeginn : 0;
  }
  nTage += static_cast<int>(nDauer);
}

PtDate EntgeltFormular::FehlzeitEndeImFolgemonat(unsigned long nKey, const PtDate& beginn) const {
  // The absences of the payroll month after the begin's month that begin
  // on the begin; the first one gives the end.
  PtDate folgemonat = beginn.FirstOfMonth();
  folgemonat.AddMonths(1);
  unsigned long nAN = 0;
  unsigned short nLfdNr = 0;
  TZMVFormularSet::KeyToNr(nKey, nAN, nLfdNr);
  TPtrList liste;
  ZMVFunc::GetFehlzeitenByFehlzeitbeginn(liste, m_pMandant, nAN, folgemonat, beginn);
  PtDate ende = PtDate::Null();
  if (auto* pErste = static_cast<RQXMLItem*>(liste.GetHead())) ende = PunktDatum(pErste->GetParam("FehlzeitBis"));
  // The records of the lookup are the caller's.
  for (int i = 0; i < liste.GetCount(); ++i) delete static_cast<RQXMLItem*>(liste.GetAt(i));
  return ende;
}
