// Whether a data block belongs to the message of a certificate. Most blocks
// are present when their filling marked them; the message record, the
// working-time block DBZA and the absence block DBAW follow the rules of the
// procedure, which also correct the block flags of the message record.
#include "bbase/zmvfunc.h"
#include "entgeltform/entgeltformular.h"
#include "trq/fvassert.h"

bool EntgeltFormular::HasDatenBaustein(eDATENBAUSTEIN eDatenbaustein, DatUebTyp::eFORMULARE /*eFormularTyp*/,
                                       PtString& sText) {
  bool bVorhanden = HasDatenbaustein(eDatenbaustein);
  const unsigned long nVersion = m_nEELVersion;
  const int nSchluessel = GetMeldeSchluessel();

  switch (eDatenbaustein) {
    case DSLW: {
      DUEVSatz* pKug = GetDUEVSatzById(2150);
      DUEVSatz* pTrakug = GetDUEVSatzById(1891);
      if (pKug && pTrakug) {
        const PtString a = pKug->m_sWert;
        const PtString b = pTrakug->m_sWert;
        if (a == "3" && b == "J") {
          bool bErlaubt = nSchluessel == 1 || nSchluessel == 2 || nSchluessel == 3 || nSchluessel == 4 ||
                          nSchluessel == 21 || nSchluessel == 22 || nSchluessel == 23;
          if (nVersion >= 901) bErlaubt = bErlaubt || nSchluessel == 11 || nSchluessel == 12;
          if (!bErlaubt) {
            FV_Assert(__FILE__, __LINE__, "false",
                      "Bei diesem Meldegrund darf bei DBAL_MM_KUG == \"3\" kein DSLW_MM_TRAKUG == \"J\" stehen");
            pTrakug->Set("N");
          }
        } else if ((a == "0" || a == "1" || a == "2") && b == "J") {
          FV_Assert(__FILE__, __LINE__, "false",
                    "Bei allen Meldegründen darf bei diesen DBAL_MM_KUG kein DSLW_MM_TRAKUG == \"J\" stehen");
          pTrakug->Set("N");
        }
      }
      SonderPruefungen("DSLW", bVorhanden, "DBZA0001");
      DUEVSatz* pEnde = GetDUEVSatzById(4210);
      DUEVSatz* pFehlzeit = GetDUEVSatzById(1800);
      if (pEnde && pFehlzeit && !(pEnde->m_sWert == "00")) pFehlzeit->Set("J");
      break;
    }
    case DBZA:
      SonderPruefungen("DBZA", bVorhanden, "DBZA0001");
      break;
    case DBAW: {
      // The absence block counts only with days of absence, whatever its
      // identifier marked.
      const DUEVSatz* pTage1 = GetDUEVSatzById(2751);
      const DUEVSatz* pTage2 = GetDUEVSatzById(2781);
      const DUEVSatz* pTage3 = GetDUEVSatzById(2811);
      bVorhanden = pTage1 && pTage2 && pTage3 && (pTage1->HasValue() || pTage2->HasValue() || pTage3->HasValue());
      if (bVorhanden && nSchluessel == 3) {
        if (DUEVSatz* pEntgelt = GetDUEVSatzById(1770)) pEntgelt->Set("J");
      }
      break;
    }
    default:
      break;
  }
  sText = bVorhanden ? "J" : "N";
  return bVorhanden;
}

void EntgeltFormular::SonderPruefungen(PtString sDatenbaustein, bool& bVorhanden, PtString sRegel) {
  if (!(sRegel == "DBZA0001")) return;
  const DUEVSatz* pEnde = GetDUEVSatzById(4210);
  const DUEVSatz* pArt = GetDUEVSatzById(2310);
  DUEVSatz* pFlag = GetDUEVSatzById(1780);
  const DUEVSatz* pGrund = GetDUEVSatzById(1720);
  if (!pEnde || !pArt || !pFlag || !pGrund) return;
  const PtString k = pArt->m_sWert;
  const PtString g = pEnde->m_sWert;
  const PtString r = pGrund->m_sWert;

  auto ergebnis = [&](bool bDa) {
    if (sDatenbaustein == "DBZA")
      bVorhanden = bDa;
    else if (sDatenbaustein == "DSLW")
      pFlag->Set(bDa ? "J" : "N");
  };
  // Each rule may overrule the ones before it.
  if (k == "1" && !(r == "02") && !(r == "23")) ergebnis(true);
  if (k == "2" || k == "3") ergebnis(false);
  if (r == "03" && g == "00") ergebnis(false);
  if (r == "02" || r == "23" || r == "41") ergebnis(false);
}

bool EntgeltFormular::IsFormularValid() const {
  return m_pMandant && (m_pFormular || m_pAuftragReader) && m_pZMVData;
}
