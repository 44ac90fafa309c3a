// The message records of an employment certificate: DSAB (2121), DSEU (2222)
// and DSNE (2323). They come after every data block in the catalogue, so
// their presence flags and repetition counts see every block filled.
#include <set>

#include "arbeitsbescheinigung/arbeitsbescheinigung.h"
#include "bbase/sprintfclocale.h"
#include "bbase/zmvdata.h"
#include "formzmv/tzmvformular.h"
#include "meldungbase/meldungbase.h"
#include "trq/tlohnproject.h"
#include "trq/tmandant.h"
#include "vakit/messagequeue.h"

using Baustein = EntgeltFormular::eDATENBAUSTEIN;

namespace {

// A presence flag of a message record: the block it reports on.
struct Flagge {
  int nFeldId;
  Baustein eBlock;
};

constexpr Flagge kFlaggen[] = {
    {1740, EntgeltFormular::DBNA},     {1750, EntgeltFormular::DBAN},
    // DSAB
    {8110, EntgeltFormular::DBAG},     {8120, EntgeltFormular::DBAB},  {8130, EntgeltFormular::DBSE},
    {8141, EntgeltFormular::DBSA},     {8142, EntgeltFormular::DBSB},  {8150, EntgeltFormular::DBAZ},
    {8160, EntgeltFormular::DBEN},     {8170, EntgeltFormular::DBFZ_BEA}, {8180, EntgeltFormular::DBHA},
    {8190, EntgeltFormular::DBKE},
    // DSEU
    {8800, EntgeltFormular::DBAG},     {8810, EntgeltFormular::DBAB},  {8803, EntgeltFormular::DBSE},
    {8805, EntgeltFormular::DBSA},     {8807, EntgeltFormular::DBSB},  {8830, EntgeltFormular::DBEZ},
    {8840, EntgeltFormular::DBEE_BEA}, {8850, EntgeltFormular::DBFZ_BEA}, {8860, EntgeltFormular::DBKU},
    // DSNE
    {84100, EntgeltFormular::DBAG},    {84101, EntgeltFormular::DBAB}, {84102, EntgeltFormular::DBNE},
    {84115, EntgeltFormular::DBSA},    {84104, EntgeltFormular::DBNB}, {84105, EntgeltFormular::DBHN}};

// The count row of a repeated block and the rows whose values count. DBEN
// counts its 24 months: the record holds no more, and a 25th month is
// refused by the checks instead of being dropped here.
struct Wiederholung {
  Baustein eBlock;
  int nAnzahlId;
  int nErste, nLetzte;
};

constexpr Wiederholung kWiederholungen[] = {
    {EntgeltFormular::DBSB, 87001, 87100, 87159},     {EntgeltFormular::DBAZ, 73500, 73600, 73641},
    {EntgeltFormular::DBEN, 74000, 74100, 74123},     {EntgeltFormular::DBFZ_BEA, 75790, 75800, 75859},
    {EntgeltFormular::DBEZ, 85000, 85100, 85159},     {EntgeltFormular::DBEE_BEA, 86000, 86100, 86123}};

// A chain of seamless re-entries longer than this is a fault of the payroll data.
constexpr int kMaxWiedereintritte = 50;

}  // namespace

int BEAArbeitsbescheinigungFormular::FillDSAB(DUEVSatz* pFeld) { return FillMeldesatz(pFeld, "DSAB"); }
int BEAArbeitsbescheinigungFormular::FillDSEU(DUEVSatz* pFeld) { return FillMeldesatz(pFeld, "DSEU"); }
int BEAArbeitsbescheinigungFormular::FillDSNE(DUEVSatz* pFeld) { return FillMeldesatz(pFeld, "DSNE"); }

int BEAArbeitsbescheinigungFormular::FillMeldesatz(DUEVSatz* pFeld, const char* sSatz) {
  if (!m_pMandant || !m_pData || !pFeld || !m_pFormularDaten || (!m_pFormular && !m_pAuftragReader)) return -1;
  const unsigned long nANKey = ANKey();
  if (nANKey == 0) return -1;

  switch (pFeld->m_nFeldId) {
    case 1500:
      pFeld->Set(sSatz);
      return 0;
    case 1510:
      pFeld->Set("ALG  ");
      return 0;
    case 1520:
      pFeld->Set(m_sAbsenderBetrNr);
      return 0;
    case 1540:
      if (m_pFormular) {
        const PtString sId(m_pFormular->GetFormularID());
        const long nJahr = sId.Right(2).ToLong();
        pFeld->Set(nJahr < 16 ? "02" : "03");
      }
      return 0;
    case 1550:
      pFeld->Set("00000000000000000000");
      return 0;
    case 1560:
    case 1570:
      pFeld->Set("0");
      return 0;
    case 1600:
      pFeld->Set(Lohnwert(ZMVData::eMANDANT, static_cast<unsigned long>(m_nMandantNr), "Betriebsnr", PtDate::Null(),
                          PtDate::Null())
                     .AsString());
      return 0;
    case 1610:
      pFeld->Set(Lohnwert(ZMVData::eARBEITNEHMER, LohnKey(), "DEUEVAktenzeichenVer", m_dtVon, m_dtBis).AsString());
      return 0;
    case 1630:
      pFeld->Set(FormatCLocale("%02ld%08ld%010ld",
                               static_cast<long>(MeldungBase::GetMeldeSchluessel(m_eMeldeTyp, m_eFormularTyp)),
                               static_cast<long>(m_pMandant->GetMandantNr()), static_cast<long>(nANKey)));
      return 0;
    case 1640:
      pFeld->Set(Lohnwert(ZMVData::eMANDANT, static_cast<unsigned long>(m_nMandantNr), "DEUEVDfuAbgBetrNr",
                          PtDate::Null(), PtDate::Null())
                     .AsString());
      return 0;
    case 8100:
      pFeld->Set(BeschaeftigungsBeginn());
      return 0;
    case 84106:
      pFeld->Set(EntgeltFormular::PtDateToPtString(
          Lohnwert(ZMVData::eARBEITNEHMER, LohnKey(), "Eintritt", m_dtVon, m_dtBis).AsDate()));
      return 0;
    default:
      break;
  }

  for (const Flagge& f : kFlaggen) {
    if (f.nFeldId != pFeld->m_nFeldId) continue;
    PtString sJN;
    if (HasDatenBaustein(f.eBlock, m_eFormularTyp, sJN)) SetzeAnzahl(f.eBlock);
    pFeld->Set(sJN);
    break;
  }
  return 0;
}

void BEAArbeitsbescheinigungFormular::SetzeAnzahl(Baustein eBlock) {
  if (eBlock == EntgeltFormular::DBNE) {
    if (DUEVSatz* pAnzahl = Feld(83000)) pAnzahl->Set("1");
    return;
  }
  if (eBlock == EntgeltFormular::DBSE) {
    DUEVSatz* pAnzahl = Feld(72100);
    if (!pAnzahl) return;
    // One change of the tax data counts once, whichever of its tax class,
    // factor and child allowance holds a value.
    long nAnzahl = 0;
    for (int i = 0; i < 12; ++i) {
      bool bGefuellt = false;
      for (int nBasis : {72200, 72300, 72400})
        if (DUEVSatz* p = Feld(nBasis + i); p && !p->GetPtString().IsEmpty()) bGefuellt = true;
      if (bGefuellt) ++nAnzahl;
    }
    pAnzahl->Set(PtString(nAnzahl));
    return;
  }
  for (const Wiederholung& w : kWiederholungen) {
    if (w.eBlock != eBlock) continue;
    DUEVSatz* pAnzahl = Feld(w.nAnzahlId);
    if (!pAnzahl) return;
    long nAnzahl = 0;
    for (int nId = w.nErste; nId <= w.nLetzte; ++nId)
      if (DUEVSatz* p = Feld(nId); p && !p->GetPtString().IsEmpty()) ++nAnzahl;
    pAnzahl->Set(PtString(nAnzahl));
    return;
  }
}

// The entry date of the employment, followed back over seamless re-entries:
// each one is read at the day before the later employment began.
PtString BEAArbeitsbescheinigungFormular::BeschaeftigungsBeginn() {
  unsigned long nKey = LohnKey();
  PtDate datum = m_dtBis;
  std::set<unsigned long> besucht{nKey};
  for (int nSchritte = 0;; ++nSchritte) {
    if (Lohnwert(ZMVData::eARBEITNEHMER, nKey, "WiedereintrittNahtlos", datum, datum).AsLong() <= 0) break;
    const auto nNr = static_cast<unsigned long>(
        Lohnwert(ZMVData::eARBEITNEHMER, nKey, "PersNummer", datum, datum).AsLong());
    const auto nLfdNr = static_cast<unsigned short>(
        Lohnwert(ZMVData::eARBEITNEHMER, nKey, "PersLfdNr", datum, datum).AsLong());
    unsigned long nVorNr = 0;
    unsigned short nVorLfdNr = 0;
    // None leaves key 0, whose re-entry flag ends the walk; a payroll that
    // cannot be read must not end it at another employment's entry.
    if (m_pData->GetPrevAN(nNr, nLfdNr, nVorNr, nVorLfdNr) == TLohnProject::Lesefehler) {
      GetMessageQueue() << error << "Personal " << PtString(ANKey())
                        << ": Die vorige Beschäftigung konnte in der Lohnabrechnung nicht gelesen werden; der Beginn "
                        << "des Arbeitsverhältnisses wurde nicht ermittelt." << endl;
      return PtString();
    }
    datum = Lohnwert(ZMVData::eARBEITNEHMER, nKey, "Eintritt", datum, datum).AsDate() - 1;
    nKey = (static_cast<unsigned long>(nVorLfdNr) << 27) | nVorNr;
    // A chain that comes back to an employment, or does not end, has no
    // first entry: the row stays empty and its check reports it.
    if (!besucht.insert(nKey).second || nSchritte + 1 >= kMaxWiedereintritte) {
      GetMessageQueue() << error << "Personal " << PtString(ANKey())
                        << ": Die nahtlosen Wiedereintritte im Personalstamm enden nicht (Schleife oder mehr als "
                        << kMaxWiedereintritte << " Beschäftigungen); der Beginn des Arbeitsverhältnisses wurde "
                        << "nicht ermittelt." << endl;
      return PtString();
    }
  }
  return EntgeltFormular::PtDateToPtString(Lohnwert(ZMVData::eARBEITNEHMER, nKey, "Eintritt", datum, datum).AsDate());
}
