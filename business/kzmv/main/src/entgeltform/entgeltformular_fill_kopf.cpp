// The file-level blocks of a certificate: the module's header HEAD (what
// becomes the header of the message order and the summary of a run) and the
// records of a transmission file VOSZ, DSKO and NCSZ. A certificate rebuilt
// from a message order has only these blocks and takes the form's data from
// the order.
#include "bbase/sprintfclocale.h"
#include "bbase/zmvauftrag.h"
#include "bbase/zmvdata.h"
#include "bbase/zmvtauftragreader.h"
#include "entgeltform/entgeltformular.h"
#include "formzmv/tzmvformular.h"
#include "trq/tmandant.h"
#include "vakit/strmfmt.h"

namespace {

// Shared by the three transmission file records; for other message types they leave the field that
// depends on it unset.
bool IstEntgeltOderAnforderung(eZMVMeldeTyp eMeldeTyp) {
  return eMeldeTyp == eZMVMeldeTypEntgelt || eMeldeTyp == eZMVMeldeTypAnforderung;
}

}  // namespace

// Works from the form when m_pFormular is set and otherwise from the message order. Besides the
// field it fills the summary texts in m_pFormularDaten, some of which are put together over two
// calls through m_KopfText, so the fields have to arrive in ascending order. Unlike the other fill
// methods here it answers an unknown id with -2.
int EntgeltFormular::FillHEAD(DUEVSatz* pFeld) {
  if (!HatFuellObjekte() || !pFeld) return -1;
  const unsigned long nMandant = MandantKey();
  PtDate von = PtDate::Null(), bis = PtDate::Null();
  GetZertifikatPeriode(von, bis);
  const unsigned long nANKey = ANKey();
  const int nSchluessel = GetMeldeSchluessel();

  // The reporting period; for an employee who has left, the month of the
  // last payroll.
  // A run of the filling reads it once for all its header fields.
  if (m_pFormular && !m_bKopfPeriode) {
    GetMeldePeriode(m_KopfBeginn, m_KopfEnde);
    // Both dates are required: the leaving date shows that the employee has left, the last payroll
    // date supplies the month. A last payroll on the 31st of March makes m_AustrittsDatum, the
    // beginning and the end all the 1st of March. FillDSLW later reads the same member.
    if (LohnDatum(ZMVData::eARBEITNEHMER, LookupANKey(nANKey), "Austritt", PtDate::Null(), PtDate::Null())
            .IsDate() &&
        m_LetztesAbrDatum.IsDate()) {
      m_AustrittsDatum = m_LetztesAbrDatum.FirstOfMonth();
      m_KopfBeginn = m_KopfEnde = m_AustrittsDatum;
    }
    // Within a run the flag becomes true and later header fields reuse the period. Outside a run
    // it stays false, so each call reads the period afresh and no old period is carried to another
    // call.
    m_bKopfPeriode = m_bFuellLauf;
  }
  // Without a form both dates are null; the fields that use them then take their value from the
  // order instead.
  const PtDate beginn = m_pFormular ? m_KopfBeginn : PtDate::Null();
  const PtDate ende = m_pFormular ? m_KopfEnde : PtDate::Null();

  switch (pFeld->m_nFeldId) {
    case 1000: {  // form name, "|", form key
      pFeld->Set(FormularKennung(m_pFormular, m_pAuftragReader));
      break;
    }
    case 1010:
      pFeld->Set(nMandant);
      // Starts the summary text that field 1030 completes: client 12 with the short name "ABC"
      // gives "12 ABC". Another starting field between the two would overwrite the number.
      m_KopfText = PtString(nMandant);
      break;
    case 1020:
      pFeld->Set(PtDateTime());
      break;
    case 1030: {
      PtString sKurz = m_pMandant->GetMandantKurzName(0);
      pFeld->Set(sKurz);
      m_KopfText += " " + sKurz;
      m_pFormularDaten->m_Mandant = m_KopfText;
      // Emptied once stored, so that the next text cannot pick up the client.
      m_KopfText.Empty();
      break;
    }
    case 1040: {
      long nStelle = LohnZahl(ZMVData::eMANDANT, nMandant, "DEUEVDfuAbgNr", PtDate::Null(), PtDate::Null());
      pFeld->Set(nStelle);
      // The same pairing as for the client: the number waits in m_KopfText until field 1050 adds
      // the name and stores both.
      m_KopfText = PtString(nStelle);
      break;
    }
    case 1050: {
      PtString sName = MandantWert("DEUEVDfuAbgName");
      pFeld->Set(sName);
      m_KopfText += " " + sName;
      m_pFormularDaten->m_AbgebendeStelle = m_KopfText;
      m_KopfText.Empty();
      break;
    }
    case 1060: {
      PtString sBetrNr = MandantWert("DEUEVDfuAbgBetrNr");
      pFeld->Set(sBetrNr);
      m_pFormularDaten->m_Betriebsnummer = sBetrNr;
      break;
    }
    case 1063:
      // Fields 1063, 1065 and 1067 describe the receiving office; with a form they are read for
      // the header period, so for an employee who has left they are those of the last payroll
      // month.
      pFeld->Set(m_pFormular ? ANWert("AnnNr", beginn, ende) : AuftragsAttribut(zmv::kAttrAnnahmestelle));
      break;
    case 1065:
      pFeld->Set(m_pFormular ? ANWert("AnnBetriebsNr", beginn, ende) : AuftragsAttribut(zmv::kAttrEmpfaenger));
      break;
    case 1067:
      pFeld->Set(m_pFormular ? ANWert("AnnBez", beginn, ende) : AuftragsAttribut(zmv::kAttrEmpfaengerName));
      break;
    case 1069:
    case 1070:
      pFeld->Set(nANKey);
      // Assigned, not appended, so filling both 1069 and 1070 leaves the key in the text once;
      // field 1080 then adds the name.
      m_KopfText = PtString(nANKey);
      break;
    case 1080: {
      PtString sName, sVorname;
      LiesANName(m_pFormular, m_pAuftragReader, sName, sVorname);
      // With an empty first name neither the field nor the summary is written, even if a surname
      // was found. Key 7 with surname "A" and first name "B" gives "Personal: 7 A, B".
      if (!sVorname.IsEmpty()) {
        PtString sText = sName + ", " + sVorname;
        pFeld->Set(sText);
        m_KopfText += " " + sText;
        m_pFormularDaten->m_Personal = "Personal: " + m_KopfText;
      }
      // Outside the condition, so the employee key does not linger when the name was skipped.
      m_KopfText.Empty();
      break;
    }
    case 1085:
      if (m_pFormular) {
        const PtDate d = m_AustrittsDatum.IsDate() ? m_AustrittsDatum : PtDate::Null();
        pFeld->Set(ANWert("NetworkmemberId", d, d));
      } else {
        pFeld->Set(AuftragsAttribut(zmv::kAttrPortal));
      }
      break;
    case 1090: {
      PtString sGrund = GetMeldeGrund(m_eFormularTyp);
      pFeld->Set(sGrund);
      m_pFormularDaten->m_MeldeGrund = sGrund;
      break;
    }
    case 1092: {
      PtString sTyp = GetMeldeTypASString();
      pFeld->Set(sTyp);
      m_pFormularDaten->m_MeldeTypText = sTyp;
      break;
    }
    case 1095:
      // The reason key as two-digit text, whereas field 1120 passes the plain number: key 2 is
      // "02" here and 2 there.
      pFeld->Set(FormatCLocale("%02ld", static_cast<long>(nSchluessel)));
      break;
    case 1100: {
      // Reason keys 41 and 42 read the insurance number without a period, the others for the
      // period of the certificate.
      const bool bOhne = nSchluessel == 41 || nSchluessel == 42;
      PtString sVersNr = bOhne ? ANWert("RVVersnr") : ANWert("RVVersnr", von, bis);
      pFeld->Set(sVersNr);
      m_pFormularDaten->m_VersNr = "Vers. Nr.: " + sVersNr;
      break;
    }
    case 1110:
      pFeld->Set(LohnDatum(ZMVData::eARBEITNEHMER, LookupANKey(nANKey), "Austritt", PtDate::Null(), PtDate::Null()));
      break;
    case 1120:
      pFeld->Set(nSchluessel);
      break;
    case 1130:
      pFeld->Set(von);
      // Kept as text for field 1140, which puts it in front of the end date; 1130 therefore has to
      // be filled just before 1140.
      m_KopfText = ConvertDateToString(von);
      break;
    case 1140:
      pFeld->Set(bis);
      m_pFormularDaten->m_Zeitraum = "Zeitraum :" + m_KopfText + " " + ConvertDateToString(bis);
      break;
    case 1150:
      if (m_pFormular)
        pFeld->Set(LohnZahl(ZMVData::eARBEITNEHMER, LookupANKey(nANKey), "ANKasse", beginn, ende));
      else if (m_pAuftragReader->GetAuftrag())
        pFeld->Set(AuftragsAttribut(1150).ToLong());
      break;
    default:
      return -2;
  }
  return 0;
}

// Common start of VOSZ, DSKO and NCSZ. On success all three outputs are set; on failure for want
// of an employee key the dates may already have been written while nSchluessel is unchanged, so
// callers must not go on after false.
bool EntgeltFormular::LiesDateiKopf(PtDate& von, PtDate& bis, int& nSchluessel) {
  if (!HatFuellObjekte()) return false;
  GetZertifikatPeriode(von, bis);
  if (ANKey() == 0) return false;
  nSchluessel = GetMeldeSchluessel();
  return true;
}

// An unknown id is no error here: the field stays as it was and the result is 0, as in FillDSKO
// and FillNCSZ.
int EntgeltFormular::FillVOSZ(DUEVSatz* pFeld) {
  PtDate von = PtDate::Null(), bis = PtDate::Null();
  int nSchluessel = 0;
  if (!pFeld || !LiesDateiKopf(von, bis, nSchluessel)) return -1;
  switch (pFeld->m_nFeldId) {
    case 1160:
      pFeld->Set("VOSZ");
      break;
    case 1170:
      if (IstEntgeltOderAnforderung(m_eMeldeTyp)) pFeld->Set("AGEEL");
      break;
    case 1180:
      pFeld->Set(MandantWert("DEUEVDfuAbgBetrNr"));
      break;
    case 1190:
      // For reason keys 41 and 42 the receiver's number is read without a period, as in field 4540
      // of NCSZ.
      pFeld->Set(nSchluessel == 41 || nSchluessel == 42 ? ANWert("AnnBetriebsNr") : ANWert("AnnBetriebsNr", von, bis));
      break;
    case 1200:
      pFeld->Set(PtDateToPtString(PtDate()));
      break;
    case 1210:
      // The file number is read as of the last day of the certificate period and exists only for
      // income certificates; a request gets an empty text.
      pFeld->Set(m_eMeldeTyp == eZMVMeldeTypEntgelt ? ANWert("DateiNrDUEVntgeltBesch", bis, bis) : PtString());
      break;
    case 1220:
      pFeld->Set(MandantWert("DEUEVDfuAbgName"));
      break;
    case 1230:
      pFeld->Set("01");
      break;
    default:
      break;
  }
  return 0;
}

int EntgeltFormular::FillDSKO(DUEVSatz* pFeld) {
  PtDate von = PtDate::Null(), bis = PtDate::Null();
  int nSchluessel = 0;
  if (!pFeld || !LiesDateiKopf(von, bis, nSchluessel)) return -1;

  // Client settings read without period.
  static const struct {
    int nFeldId;
    const char* sName;
  } kMandantWerte[] = {
      {1320, "DEUEVDfuAbgBetrNr"},       {1330, "PRODID"},
      {1340, "MODID"},                   {1350, "DEUEVDfuAbgName1"},
      {1360, "DEUEVDfuAbgName2"},        {1370, "DEUEVDfuAbgBranche"},
      {1380, "DEUEVDfuAbgPLZBetrieb"},   {1390, "DEUEVDfuAbgOrtBetrieb"},
      {1400, "DEUEVDfuAbgStraBetrieb"},  {1420, "DEUEVDfuAbgEAnspAnrede"},
      {1430, "DEUEVDfuAbgEAnspName"},    {1440, "DEUEVDfuAbgEAnspTelefon"},
      {1450, "DEUEVDfuAbgEAnspFax"},     {1460, "DEUEVDfuAbgEAnspEmailMandant"},
      {1470, "DEUEVDfuAbgBeVerarb"},     {1480, "DEUEVDfuAbgUebFehlEmail"},
  };
  // Searched before the switch, and a hit returns at once: id 1460 writes the e-mail setting and
  // never reaches the cases below. An id added to the table would therefore hide a case with the
  // same number.
  for (const auto& w : kMandantWerte) {
    if (w.nFeldId == pFeld->m_nFeldId) {
      pFeld->Set(MandantWert(w.sName));
      return 0;
    }
  }
  switch (pFeld->m_nFeldId) {
    case 1240:
      pFeld->Set("DSKO");
      break;
    case 1250:
      if (IstEntgeltOderAnforderung(m_eMeldeTyp)) pFeld->Set("LEIST");
      break;
    case 1260:
      // Reads the setting from the end of the certificate period with a null end date, while field
      // 1320 takes the same setting from the table without a period.
      pFeld->Set(MandantWert("DEUEVDfuAbgBetrNr", bis, PtDate::Null()));
      break;
    case 1270:
      pFeld->Set(nSchluessel == 41 ? ANWert("AnnBetriebsNr") : ANWert("AnnBetriebsNr", bis, PtDate::Null()));
      break;
    case 1280:
      pFeld->Set("02");
      break;
    case 1290:
      pFeld->Set(PtDateToPtString(PtDate::Null()));
      break;
    case 1300:
    case 1310:
      pFeld->Set("0");
      break;
    case 1410:
      pFeld->Set("         ");
      break;
    case 1490:
      pFeld->Set("   ");
      break;
    default:
      break;
  }
  return 0;
}

// Repeats the pattern of VOSZ under its own field ids, so a change to the sender, the receiver or
// the "AGEEL" mark usually concerns both methods.
int EntgeltFormular::FillNCSZ(DUEVSatz* pFeld) {
  PtDate von = PtDate::Null(), bis = PtDate::Null();
  int nSchluessel = 0;
  if (!pFeld || !LiesDateiKopf(von, bis, nSchluessel)) return -1;
  switch (pFeld->m_nFeldId) {
    case 4510:
      pFeld->Set("NCSZ");
      break;
    case 4520:
      if (IstEntgeltOderAnforderung(m_eMeldeTyp)) pFeld->Set("AGEEL");
      break;
    case 4530:
      pFeld->Set(MandantWert("DEUEVDfuAbgBetrNr"));
      break;
    case 4540:
      pFeld->Set(nSchluessel == 41 || nSchluessel == 42 ? ANWert("AnnBetriebsNr") : ANWert("AnnBetriebsNr", von, bis));
      break;
    case 4550:
      pFeld->Set(PtDateToPtString(PtDate::Null()));
      break;
    case 4560:
      // Reads the file number over the whole certificate period, whereas field 1210 asks for its
      // last day only.
      pFeld->Set(m_eMeldeTyp == eZMVMeldeTypEntgelt ? ANWert("DateiNrDUEVntgeltBesch", von, bis) : PtString());
      break;
    case 4570:
      pFeld->Set("0");
      break;
    case 4580:
      pFeld->Set("01");
      break;
    default:
      break;
  }
  return 0;
}
