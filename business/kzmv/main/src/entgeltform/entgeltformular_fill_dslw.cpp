// The message record DSLW of an income certificate or request: sender and
// receiver, the insured person, the version of the record, the reason of the
// notice and one flag for each data block that may follow it.
#include "bbase/sprintfclocale.h"
#include "bbase/zmvdata.h"
#include "bbase/zmvfunc.h"
#include "entgeltform/entgeltformular.h"
#include "formzmv/tzmvformular.h"

namespace {

// Employer numbers of receiving offices, written as they stand.
constexpr char kEmpfaengerRV[] = "66667777";       // pension insurance, reason keys 11 and 12
constexpr char kEmpfaengerBA[] = "76641777";       // employment agency, reason key 31
constexpr char kEmpfaengerUV[] = "22672327";       // accident insurance
constexpr char kEmpfaengerUVLand[] = "47056789";   // agricultural accident insurance

}  // namespace

// Fills one field per call, chosen by m_nFeldId. Several cases write a default or a first answer
// and then call Set again, so the order of the Set calls decides the result. An id without a case
// leaves the field as it was and still returns 0; -1 means that the objects or the employee key
// are missing.
int EntgeltFormular::FillDSLW(DUEVSatz* pFeld) {
  if (!HatBlockObjekte(pFeld)) return -1;
  PtDate von = PtDate::Null(), bis = PtDate::Null();
  const int nFeldId = pFeld->m_nFeldId;
  // The receiver (1530), the insurance number (1580) and the insurer's number (1620) are looked up
  // in the reporting period, while the other fields that need a period use that of the
  // certificate.
  if (nFeldId == 1530 || nFeldId == 1580 || nFeldId == 1620)
    GetMeldePeriode(von, bis);
  else
    GetZertifikatPeriode(von, bis);
  const unsigned long nANKey = ANKey();
  // Without an employee key even the constant fields, such as 1500, stay unfilled.
  if (nANKey == 0) return -1;
  // Payroll reads through LohnDatum, LohnZahl and LohnText take this looked-up key, not the key
  // returned by ANKey().
  const unsigned long nLohnKey = LookupANKey(nANKey);
  const int nSchluessel = GetMeldeSchluessel();
  const PtDate kOhne = PtDate::Null();

  // A block flag: "J" when the block is present.
  auto direkt = [&](eDATENBAUSTEIN eBlock) { pFeld->Set(HasDatenbaustein(eBlock) ? "J" : "N"); };
  // Unlike direkt, this check also gets the form type and delivers the flag text itself, which
  // goes into the field unchanged.
  auto regeln = [&](eDATENBAUSTEIN eBlock) {
    PtString sText;
    HasDatenBaustein(eBlock, m_eFormularTyp, sText);
    pFeld->Set(sText);
  };

  switch (nFeldId) {
    case 1500: pFeld->Set("DSLW"); break;
    case 1510: pFeld->Set("LEIST"); break;
    case 1520: pFeld->Set(m_AbsenderBetriebsnummer); break;
    case 1550: pFeld->Set("00000000000000000000"); break;
    case 1560:
    case 1570: pFeld->Set("0"); break;
    // Reason key 41 reads the date of birth without a period; the other keys read it for the
    // period of the certificate.
    case 1590: {
      PtDate geburt = nSchluessel == 41 ? LohnDatum(ZMVData::eARBEITNEHMER, nLohnKey, "GebDatum", kOhne, kOhne)
                                        : LohnDatum(ZMVData::eARBEITNEHMER, nLohnKey, "GebDatum", von, bis);
      pFeld->Set(PtDateToPtString(geburt));
      break;
    }
    case 1600:
      pFeld->Set(nSchluessel == 41 || nSchluessel == 42 ? ANWert("BetriebsNrFiliale")
                                                        : ANWert("BetriebsNrFiliale", von, bis));
      break;
    case 1610: pFeld->Set(ANWert("DEUEVAktenzeichenVer", von, bis)); break;
    case 1630: pFeld->Set(PtString()); break;
    case 1631: pFeld->Set(MandantWert("PRODID")); break;
    case 1632: pFeld->Set(MandantWert("MODID")); break;
    case 1634: pFeld->Set("00"); break;
    case 1635: pFeld->Set("                    "); break;
    case 1640: pFeld->Set(MandantWert("DEUEVDfuAbgBetrNr")); break;
    case 1645: pFeld->Set("           "); break;
    case 1650: pFeld->Set(MandantWert("DEUEVDfuAbgEAnspAnredeMandant")); break;
    case 1660: pFeld->Set(MandantWert("DEUEVDfuAbgEAnspName")); break;
    case 1670: pFeld->Set(MandantWert("DEUEVDfuAbgEAnspTelefonMandant")); break;
    case 1680: pFeld->Set(MandantWert("DEUEVDfuAbgEAnspFaxMandant")); break;
    case 1710: pFeld->Set(" "); break;
    // Pads the reason key to two digits: 2 becomes "02", 11 stays "11".
    case 1720: pFeld->Set(FormatCLocale("%02ld", static_cast<long>(nSchluessel))); break;
    case 1730: pFeld->Set("N"); break;

    case 1540: {
      // The version of the record follows the form's version (the last two
      // digits of its catalogue id).
      PtString sId(m_pFormular->GetFormularID());
      const long v = sId.Right(2).ToLong();
      // Both conditions are needed for "09". An id ending in 18 gives "09" from m_nEELVersion 900
      // on, but "08" below that; an ending of 17 gives "08" in either case, and 15 gives "07".
      if (m_nEELVersion >= 900 && v >= 18)
        pFeld->Set("09");
      else if (v >= 16)
        pFeld->Set("08");
      else
        pFeld->Set("07");
      break;
    }
    case 1580:
      // FillHEAD sets m_AustrittsDatum for an employee who has left, so the header has to be
      // filled before this record for that date to count here. The number is then read as of that
      // single day instead of the reporting period.
      if (m_AustrittsDatum.IsDate())
        pFeld->Set(ANWert("RVVersnr", m_AustrittsDatum, m_AustrittsDatum));
      else
        pFeld->Set(ANWert("RVVersnr", von, bis));
      break;
    case 1620: {
      if (m_AustrittsDatum.IsDate()) {
        pFeld->Set(ANWert("DEUEVBetrNrKK", m_AustrittsDatum, m_AustrittsDatum));
      } else {
        PtString sText;
        // Reason keys 2 and 23 take the number from form item 1805, the others from 1704; the same
        // pair of items serves field 1530.
        GetId(nSchluessel == 2 || nSchluessel == 23 ? 1805u : 1704u, sText, pFeld);
        pFeld->Set(sText);
      }
      break;
    }
    // The receiver is found in steps: first the insurer's number from payroll or from the form,
    // then fixed office numbers that replace it for certain reason keys. Moving a later Set
    // forward would let the insurer's number win again.
    case 1530: {
      if (m_AustrittsDatum.IsDate()) {
        // Two reads are needed: the first gets the key of the fund valid on the leaving date, the
        // second the employer number stored under that key.
        const long nKasse =
            LohnZahl(ZMVData::eARBEITNEHMER, nLohnKey, "ANKasse", m_AustrittsDatum, m_AustrittsDatum);
        pFeld->Set(LohnText(ZMVData::eKRANKENKASSE, static_cast<unsigned long>(nKasse), "Betriebsnummer", von, bis));
        if (nSchluessel == 11 || nSchluessel == 12) pFeld->Set(kEmpfaengerRV);
        if (nSchluessel == 31) pFeld->Set(kEmpfaengerBA);
      } else if (nSchluessel != 2 && nSchluessel != 21 && nSchluessel != 22 && nSchluessel != 23) {
        PtString sText;
        GetId(1704, sText, pFeld);
        pFeld->Set(sText);
        if (nSchluessel == 11 || nSchluessel == 12) pFeld->Set(kEmpfaengerRV);
        if (nSchluessel == 31) pFeld->Set(kEmpfaengerBA);
      } else {
        PtString sText;
        if (nSchluessel == 2 || nSchluessel == 23)
          GetId(1805, sText, pFeld, "EntgUVKindPflegVerletztGeld;EntgKVKindPfleg");
        else if (nSchluessel == 21)
          GetId(1704, sText, pFeld, "EntgUVVerletzGeld");
        else
          GetId(1101, sText, pFeld, "EntgUV");
        pFeld->Set(sText);
        // Key 22 shares this branch but skips the accident insurance rules, so it keeps the number
        // from item 1101.
        if (nSchluessel == 21 || nSchluessel == 23) {
          // Accident insurance: the agricultural one only when one of the
          // rules before named the accident insurer.
          bool bUV = false;
          // Each of the three rules alone is enough to name the accident insurer, and bUV
          // remembers that one of them did.
          if (LohnZahl(ZMVData::eARBEITNEHMER, nLohnKey, "KVSchl", von, bis) == 0) {
            pFeld->Set(kEmpfaengerUV);
            bUV = true;
          }
          const long nGruppe = LohnZahl(ZMVData::eARBEITNEHMER, nLohnKey, "Personengruppe", kOhne, kOhne);
          if (nGruppe == 109 || nGruppe == 110 || nGruppe == 190) {
            pFeld->Set(kEmpfaengerUV);
            bUV = true;
          }
          if (Eintrag(1102, pFeld, "EntgUVVerletzGeld;EntgUVKindPflegVerletztGeld") == "1") {
            pFeld->Set(kEmpfaengerUV);
            bUV = true;
          }
          // Has to stay after the three rules, since it reads bUV. With key 23, KVSchl 0 and
          // InLandwirtschaftlKasse 1 the field goes from the form's number to 22672327 and ends as
          // 47056789; if no rule had matched, the form's number would remain.
          if (LohnZahl(ZMVData::eARBEITNEHMER, nLohnKey, "InLandwirtschaftlKasse", kOhne, kOhne) == 1 && bUV)
            pFeld->Set(kEmpfaengerUVLand);
        }
      }
      break;
    }
    case 1700:
      pFeld->Set("N");
      if (Angekreuzt(8555, pFeld,
                     "EntgeltMuttgeld;EntgKVGeld;EntgKVVersorgKrGeld;EntgUVKindPflegVerletztGeld;EntgRVmedReha;"
                     "EntgUV;EntgUVVerletzGeld;EntgKVKindPfleg;EntgRVzurTeil;EntgBA"))
        pFeld->Set("J");
      // Comes after the check box test so that reason key 41 ends with "N" even when box 8555 is
      // ticked.
      if (nSchluessel == 41) pFeld->Set("N");
      break;

    case 1740: direkt(DBNA); break;
    case 1750: direkt(DBAN); break;
    case 1760: direkt(DBAL); break;
    case 1770: direkt(DBAE); break;
    case 1780: regeln(DBZA); break;
    case 1795: direkt(DBEE_EEL); break;
    case 1800: regeln(DBAW); break;
    case 1810: regeln(DBFR); break;
    case 1820: regeln(DBUN); break;
    case 1830: regeln(DBMU); break;
    case 1840: regeln(DBAV); break;
    case 1850: regeln(DBVO); break;
    case 1860: regeln(DBHE); break;
    case 1870: regeln(DBBE); break;
    case 1880: regeln(DBLT); break;
    case 1890: regeln(DBSF); break;
    case 1891:
      regeln(DBTK);
      // Keys 2 and 23 keep the answer of regeln; for the other keys the box below overwrites it in
      // both directions.
      if (nSchluessel != 2 && nSchluessel != 23) {
        // The transfer short-time allowance is announced by its box on the
        // form, for the reasons that may carry it.
        const char* sTypen = m_nEELVersion >= 901
                                 ? "EntgeltMuttgeld;EntgKVGeld;EntgUVVerletzGeld;EntgRVmedReha;EntgRVzurTeil"
                                 : "EntgeltMuttgeld;EntgKVGeld;EntgUVVerletzGeld";
        pFeld->Set(Angekreuzt(1661, pFeld, sTypen) ? "J" : "N");
        bool bNein = nSchluessel == 22 || nSchluessel == 31 || nSchluessel == 41;
        // Keys 11 and 12 are shut out only below version 901. With the box ticked on an
        // EntgRVmedReha form, key 11 ends as "J" at 901; at 900 that form type is not in the list
        // either, and the field is "N".
        if (m_nEELVersion < 901) bNein = bNein || nSchluessel == 11 || nSchluessel == 12;
        if (bNein) pFeld->Set("N");
      }
      break;
    case 1892: regeln(DBAP); break;
    case 1893: regeln(DBID); break;
    default:
      break;
  }
  return 0;
}
