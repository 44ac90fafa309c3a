// Filling a certificate: the driver that gives every field its value from the
// stored form or from the filling of its data block, then has the whole
// certificate checked and brought into record form; the rules that mark a
// data block as present; and the reads that the block fillings share.
#include <optional>
#include <utility>

#include "bbase/zmvdata.h"
#include "bbase/zmvsplitstring.h"
#include "bbase/zmvtauftragreader.h"
#include "entgeltform/entgeltformular.h"
#include "formzmv/tzmvformular.h"
#include "objdb/ptbase.h"
#include "trq/tauftrag.h"
#include "trq/tmandant.h"
#include "trq/tvariant.h"
#include "vakit/strmfmt.h"

namespace {

// The reporting period from the absence data kept with the stored form: the
// absence start when an absence is recorded, else the form's period.
int GetPeriodeFromFehlzeit(TZMVFormular* pFormular, PtDate& beginn, PtDate& ende, PtDate& fehlzeitEnde) {
  // Returns 0 when beginn and ende are filled, and -1 when there is no form or when the absence
  // has no valid start. On -1 the output dates are left as the caller passed them, so callers
  // preset them.
  PtString sArt, sNummer, sKennzeichen;
  PtDate start = PtDate::Null(), weiteres = PtDate::Null(), letzterArbTag = PtDate::Null(),
         endeFehlzeit = PtDate::Null(), erstes = PtDate::Null();
  if (pFormular)
    pFormular->GetFehlzeitDaten(sArt, start, weiteres, letzterArbTag, endeFehlzeit, sNummer, sKennzeichen, erstes);
  // A non-empty sArt is the sign that an absence was recorded. Without a form the strings stay
  // empty and the code falls through to the -1 below.
  if (!sArt.IsEmpty()) {
    if (!start.IsDate()) return -1;
    beginn = start;
    // The period shrinks to the single start day. The real end of the absence goes out through
    // fehlzeitEnde only, which the path without an absence does not touch.
    ende = start;
    fehlzeitEnde = endeFehlzeit;
    return 0;
  }
  if (!pFormular) return -1;
  return pFormular->GetPeriode(beginn, ende);
}

// Shared read behind LohnText, LohnZahl and LohnDatum. The result code of GetWert is not passed
// on: without payroll data the caller gets a default TVariant, converted to the type it asked for.
TVariant Lohnwert(ZMVData* pZMVData, int nQuelle, unsigned long nKey, const char* sName, const PtDate& von,
                  const PtDate& bis) {
  TVariant wert;
  if (pZMVData) pZMVData->GetWert(nQuelle, nKey, PtString(sName), von, bis, wert, 1);
  return wert;
}

}  // namespace

// --- The driver ----------------------------------------------------------------

void EntgeltFormular::FillAll() {
  // The hundred-odd reads of the stored form, the payroll values and the
  // checks share one read transaction.
  PtReadUnit lesen(m_pMandant ? m_pMandant->GetBase() : nullptr);
  // A certificate filled again starts from empty fields, so a second run
  // gives what the first gave (formatting twice would turn "J" into "N"
  // and scale amounts again).
  SetzeFuellungZurueck();

  PtString sName, sFormName;
  if (m_pFormular) {
    m_pFormular->GetNameVorname(sName);
    m_pFormular->GetFormularName(sFormName);
  } else if (m_pAuftragReader) {
    m_pAuftragReader->GetNameVorname(sName);
    m_pAuftragReader->GetFormularName(sFormName);
  }
  const PtString sFortschritt = PtString("Erstellung DEÜV Meldungen. ") + "AN " + sName + " Formular: " + sFormName;

  RQManager* pManager = GetCurrentRQManager();
  // Stays 0 without a manager, so the one test on nFelder in the loop guards both the division and
  // the use of pManager.
  const size_t nFelder = pManager ? m_pFelder->size() : 0;
  if (pManager) pManager->ShowProgress(sFortschritt, 0);

  // LookupANKey prefers the last entry of m_ANVector, so the vector must be set up before
  // VorabWerte and the block fillings ask for the employee's key. A vector that already has
  // entries is kept.
  if (m_pZMVData && m_pZMVData->m_ANVector.empty() && m_pFormular) {
    unsigned long nAN = 0;
    unsigned short nLfdNr = 0;
    PtDate von = PtDate::Null(), bis = PtDate::Null();
    m_pFormular->GetAN(0, nAN);
    m_pFormular->GetANLfdNr(nLfdNr, 0);
    m_pFormular->GetPeriode(von, bis);
    m_pZMVData->InitANVector(nAN, nLfdNr, TMonatJahr(bis));
  }

  // The payroll values of this fill, read together; for this fill only.
  std::optional<ZMVData::WerteVorrat> vorrat;
  // Built after the vector is set up, because the requests carry the employee key. It lives to the
  // end of the method, so the checks further down still run while it exists.
  if (m_pZMVData && m_pFormular) vorrat.emplace(m_pZMVData.Get(), VorabWerte());

  size_t i = 0;
  // Set for the field loop only and taken back right after it, before the date checks and
  // ValidateAll run.
  m_bFuellLauf = true;
  for (const auto& pFeld : *m_pFelder) {
    if (pFeld) {
      // A form item number means the value is copied from the stored form; 0 means the field's
      // data block computes it.
      if (pFeld->m_nFormFeld != 0)
        FillFromFormular(pFeld.get());
      else
        FillIndividual(pFeld.get());
    }
    // Null entries count too, so the display ends at 100. With 200 fields, the 50th gives 50 * 100
    // / 200 = 25 percent.
    if (nFelder != 0) pManager->ShowProgress(sFortschritt, static_cast<int>(++i * 100 / nFelder));
  }
  m_bFuellLauf = false;
  m_bKopfPeriode = false;

  // Has to run before the formatting loop: it parses the text as entered, with dots, and no longer
  // recognises a date in record form.
  PruefeDatumsfelderDesFormulars();
  ValidateAll();

  // Formatting is a separate pass after ValidateAll, so the checks compare values as filled.
  // CopyDatenFelder must follow FormatValues, since it hands on the converted text.
  for (const auto& pFeld : *m_pFelder) {
    if (!pFeld) continue;
    FormatValues(pFeld->m_eTyp, pFeld->m_sWert, pFeld->m_sNeinWert);
    CopyDatenFelder(pFeld.get(), pFeld->m_sWert);
  }

  // Errors found while filling make the certificate invalid whatever the
  // checks decided; a certificate without employee or excluded from
  // electronic transmission keeps the status the checks gave it.
  if (m_pFormularDaten) {
    // Read once, after ValidateAll has set it and before the first AddError, so that all filling
    // errors are treated alike.
    auto eStatus = m_pFormularDaten->GetFehlerStatus();
    if (eStatus != EntgeltFormularDaten::eStatusKeinAN && eStatus != EntgeltFormularDaten::eStatusPapier)
      for (auto& pFehler : m_FuellFehler) m_pFormularDaten->AddError(pFehler.release());
  }
  // Entries handed over are null pointers by now, as release() gave up their ownership. For the
  // two statuses that take no errors, this call frees the messages.
  m_FuellFehler.clear();

  if (pManager) pManager->ShowProgress(PtString(), 0);
}

// Turns the table into requests with key and period. The period is part of a request, which is why
// a name such as "RVVersnr" is listed more than once. Without a stored form the list is empty.
std::vector<TLohnProject::WertAnfrage> EntgeltFormular::VorabWerte() {
  // Which dates a request carries. For a certificate from 01.03. to 31.03., kZertifikat asks for
  // exactly that span, kAmEnde for 31.03. to 31.03., and kAbEnde sets only the start to 31.03. and
  // leaves the end at its default. kKopf takes the period of GetMeldePeriode, kOhne sets neither
  // date.
  enum Zeit { kOhne, kKopf, kZertifikat, kAmEnde, kAbEnde };
  static const struct {
    int nQuelle;
    const char* sName;
    Zeit eZeit;
  } kWerte[] = {
      // The sender, the product and the contact of the client.
      {ZMVData::eMANDANT, "DEUEVDfuAbgNr", kOhne},
      {ZMVData::eMANDANT, "DEUEVDfuAbgName", kOhne},
      {ZMVData::eMANDANT, "DEUEVDfuAbgBetrNr", kOhne},
      {ZMVData::eMANDANT, "DEUEVDfuAbgBetrNr", kAbEnde},
      {ZMVData::eMANDANT, "PRODID", kOhne},
      {ZMVData::eMANDANT, "MODID", kOhne},
      {ZMVData::eMANDANT, "DEUEVDfuAbgName1", kOhne},
      {ZMVData::eMANDANT, "DEUEVDfuAbgName2", kOhne},
      {ZMVData::eMANDANT, "DEUEVDfuAbgBranche", kOhne},
      {ZMVData::eMANDANT, "DEUEVDfuAbgPLZBetrieb", kOhne},
      {ZMVData::eMANDANT, "DEUEVDfuAbgOrtBetrieb", kOhne},
      {ZMVData::eMANDANT, "DEUEVDfuAbgStraBetrieb", kOhne},
      {ZMVData::eMANDANT, "DEUEVDfuAbgEAnspAnrede", kOhne},
      {ZMVData::eMANDANT, "DEUEVDfuAbgEAnspName", kOhne},
      {ZMVData::eMANDANT, "DEUEVDfuAbgEAnspTelefon", kOhne},
      {ZMVData::eMANDANT, "DEUEVDfuAbgEAnspFax", kOhne},
      {ZMVData::eMANDANT, "DEUEVDfuAbgEAnspEmailMandant", kOhne},
      {ZMVData::eMANDANT, "DEUEVDfuAbgBeVerarb", kOhne},
      {ZMVData::eMANDANT, "DEUEVDfuAbgUebFehlEmail", kOhne},
      // The employee: exit, name and address.
      {ZMVData::eARBEITNEHMER, "Austritt", kOhne},
      {ZMVData::eARBEITNEHMER, "NetworkmemberId", kOhne},
      {ZMVData::eARBEITNEHMER, "Name", kOhne},
      {ZMVData::eARBEITNEHMER, "Vorname", kOhne},
      {ZMVData::eARBEITNEHMER, "Vorsatz", kOhne},
      {ZMVData::eARBEITNEHMER, "Zusatz", kOhne},
      {ZMVData::eARBEITNEHMER, "Titel", kOhne},
      {ZMVData::eARBEITNEHMER, "Nation", kOhne},
      {ZMVData::eARBEITNEHMER, "PLZ", kOhne},
      {ZMVData::eARBEITNEHMER, "Ort", kOhne},
      {ZMVData::eARBEITNEHMER, "Strasse", kOhne},
      {ZMVData::eARBEITNEHMER, "Anschriftzusatz", kOhne},
      // The receiving office and the insurance at the header's period.
      {ZMVData::eARBEITNEHMER, "AnnBez", kKopf},
      {ZMVData::eARBEITNEHMER, "AnnNr", kKopf},
      {ZMVData::eARBEITNEHMER, "AnnBetriebsNr", kKopf},
      {ZMVData::eARBEITNEHMER, "ANKasse", kKopf},
      {ZMVData::eARBEITNEHMER, "RVVersnr", kKopf},
      {ZMVData::eARBEITNEHMER, "DateiNrDUEVntgeltBesch", kKopf},
      // ... and at the certificate's.
      {ZMVData::eARBEITNEHMER, "RVVersnr", kZertifikat},
      {ZMVData::eARBEITNEHMER, "AnnBetriebsNr", kZertifikat},
      {ZMVData::eARBEITNEHMER, "DateiNrDUEVntgeltBesch", kZertifikat},
      {ZMVData::eARBEITNEHMER, "GebDatum", kZertifikat},
      {ZMVData::eARBEITNEHMER, "BetriebsNrFiliale", kZertifikat},
      {ZMVData::eARBEITNEHMER, "DateiNrDUEVntgeltBesch", kAmEnde},
      {ZMVData::eARBEITNEHMER, "AnnBetriebsNr", kAbEnde},
  };
  std::vector<TLohnProject::WertAnfrage> anfragen;
  if (!m_pFormular) return anfragen;
  PtDate von = PtDate::Null(), bis = PtDate::Null(), kopfBeginn = PtDate::Null(), kopfEnde = PtDate::Null();
  // The two periods can differ: GetMeldePeriode follows a recorded absence and is shifted for some
  // reporting keys, while this one is the form's own period unchanged.
  GetZertifikatPeriode(von, bis);
  GetMeldePeriode(kopfBeginn, kopfEnde);
  const unsigned long nMandant = MandantKey(), nAN = LookupANKey(ANKey());
  anfragen.reserve(std::size(kWerte));
  for (const auto& w : kWerte) {
    TLohnProject::WertAnfrage a;
    a.lohnType = w.nQuelle;
    // Any source other than eMANDANT gets the employee's key, so a table row with a third source
    // would need its own case here.
    a.key = w.nQuelle == ZMVData::eMANDANT ? nMandant : nAN;
    a.name = w.sName;
    switch (w.eZeit) {
      case kOhne: break;
      case kKopf: a.from = kopfBeginn, a.to = kopfEnde; break;
      case kZertifikat: a.from = von, a.to = bis; break;
      case kAmEnde: a.from = a.to = bis; break;
      case kAbEnde: a.from = bis; break;
    }
    anfragen.push_back(std::move(a));
  }
  return anfragen;
}

// Joins form name and form key, for example name "X" and key 12 to "X|12". The stored form wins
// when both sources are given; pAuftragReader must not be null when pFormular is.
PtString EntgeltFormular::FormularKennung(TZMVFormular* pFormular, ZMVTAuftragReader* pAuftragReader) {
  PtString sName;
  unsigned long nKey = 0;
  if (pFormular) {
    pFormular->GetFormularName(sName);
    nKey = pFormular->GetFormularKey();
  } else {
    pAuftragReader->GetFormularName(sName);
    nKey = pAuftragReader->GetFormularKey();
  }
  return sName + "|" + PtString(nKey);
}

void EntgeltFormular::LiesANName(TZMVFormular* pFormular, ZMVTAuftragReader* pAuftragReader, PtString& sName,
                                 PtString& sVorname) {
  // Same precedence and precondition as FormularKennung: without a form, the reader is used
  // unchecked.
  if (pFormular) {
    pFormular->GetName(sName);
    pFormular->GetVorname(sVorname);
  } else {
    pAuftragReader->GetName(sName);
    pAuftragReader->GetVorname(sVorname);
  }
}

void EntgeltFormular::LeereFuellung(DUEVSatzListe& felder, std::map<unsigned long, unsigned short>& datenbausteine,
                                    EntgeltFormularDaten* pFormularDaten) {
  // Only the values are emptied. The fields stay in the list with their type, item number and
  // block, so the certificate can be filled again without a new registration.
  for (const auto& pFeld : felder) {
    if (!pFeld) continue;
    pFeld->SetEmpty();
    pFeld->m_sNeinWert.Empty();
  }
  datenbausteine.clear();
  if (pFormularDaten) {
    // Errors and status belong together: an old status left standing would decide in FillAll
    // whether the errors of the new fill are taken over.
    pFormularDaten->RemoveAllErrors();
    pFormularDaten->SetFehlerStatus(EntgeltFormularDaten::eStatusOffen);
  }
}

void EntgeltFormular::SetzeFuellungZurueck() {
  // Beyond the lists, the members below are results of an earlier fill, and each has to go back to
  // its start value. A new member that a filling writes to belongs here as well.
  LeereFuellung(*m_pFelder, m_Datenbausteine, m_pFormularDaten);
  m_nAUTage = 0;
  m_AUBeginn = PtDate::Null();
  m_AustrittsDatum = PtDate::Null();
  m_bKopfPeriode = false;
  m_KopfText.Empty();
  m_FuellFehler.clear();
}

int EntgeltFormular::FillFromFormular(DUEVSatz* pFeld) {
  // Stricter than FillIndividual: a certificate that has only an order reader cannot fill fields
  // with an item number.
  if (!HatFuellObjekte() || !m_pFormular || !pFeld) return -1;
  unsigned long nAN = 0;
  m_pFormular->GetAN(0, nAN);

  bool bLesen = true;
  if (pFeld->m_nBedingtFeldId > 0) {
    // The condition is read from the stored form, not from the other field's m_sWert, so the order
    // of the fields does not matter. An unknown condition field gives item 0, which reads as
    // empty, and the dependent field then stays empty.
    const DUEVSatz* pBedingung = GetDUEVSatzById(pFeld->m_nBedingtFeldId);
    PtString sBedingung;
    GetId(pBedingung ? static_cast<unsigned>(pBedingung->m_nFormFeld) : 0u, sBedingung, pFeld);
    bLesen = !sBedingung.IsEmpty();
  }
  PtString sWert, sNeinWert;
  if (bLesen) {
    GetId(static_cast<unsigned>(pFeld->m_nFormFeld), sWert, pFeld);
    GetId(static_cast<unsigned>(pFeld->m_nFormFeldNein), sNeinWert, pFeld);
  }
  // Set even when the condition failed, with empty text. It must come before AddDatenbaustein,
  // which looks at whether the field has a value.
  pFeld->Set(sWert);
  pFeld->SetNeinFeld(sNeinWert);
  AddDatenbaustein(pFeld);
  // A missing employee number gives -1 although the field has been filled; FillAll does not look
  // at the result.
  return nAN == 0 ? -1 : 0;
}

int EntgeltFormular::FillIndividual(DUEVSatz* pFeld) {
  // Here the order reader is enough as a source; fillings that need the stored form have
  // HatBlockObjekte to ask.
  if (!m_pMandant || (!m_pFormular && !m_pAuftragReader) || !m_pZMVData || !pFeld) return -1;
  switch (pFeld->m_eDatenbaustein) {
    case HEAD: FillHEAD(pFeld); break;
    case VOSZ: FillVOSZ(pFeld); break;
    case DSKO: FillDSKO(pFeld); break;
    case DSLW: FillDSLW(pFeld); break;
    case DBNA: FillDBNA(pFeld); break;
    case DBAN: FillDBAN(pFeld); break;
    case DBAL: FillDBAL(pFeld); break;
    case DBAE: FillDBAE(pFeld); break;
    case DBZA: FillDBZA(pFeld); break;
    case DBZE: FillDBZE(pFeld); break;
    case DBAW: FillDBAW(pFeld); break;
    case DBFZ: FillDBFZ(pFeld); break;
    case DBFR: FillDBFR(pFeld); break;
    case DBUN: FillDBUN(pFeld); break;
    case DBMU: FillDBMU(pFeld); break;
    case DBAV: FillDBAV(pFeld); break;
    case DBVO: FillDBVO(pFeld); break;
    case DBBE: FillDBBE(pFeld); break;
    case DBLT: FillDBLT(pFeld); break;
    case DBSF: FillDBSF(pFeld); break;
    case NCSZ: FillNCSZ(pFeld); break;
    case DBTK: FillDBTK(pFeld); break;
    case DBAP: FillDBAP(pFeld); break;
    case DBID: FillDBID(pFeld); break;
    case DBEE_EEL: FillDBEE_EEL(pFeld); break;
    default: break;  // DBHE and the blocks of the employment certificate have no filling here
  }
  // Comes after the block's filling, because a variable block counts as present only through a
  // field that received a value.
  AddDatenbaustein(pFeld);
  return 0;
}

// --- Presence of the data blocks -------------------------------------------------

void EntgeltFormular::AddDatenbaustein(DUEVSatz* pFeld) {
  if (!pFeld) return;
  const eDATENBAUSTEIN eBlock = pFeld->m_eDatenbaustein;
  // A block that is not variable is present with any of its fields, filled
  // or not.
  if (!m_VariableFormularTypen.count(pFeld->m_eFormularTyp) || !m_VariableDatenbausteine.count(eBlock)) {
    m_Datenbausteine[eBlock] = 1;
    return;
  }
  // From here on the block is variable: an empty field proves nothing, and another field of the
  // same block may still mark it.
  if (!pFeld->HasValue()) return;
  // Start date, end date and identifier do not make a block present, even when filled.
  if (pFeld->m_eTyp == eTypBeginnDatum || pFeld->m_eTyp == eTypEndeDatum || pFeld->m_eTyp == eTypKennung) return;
  if (eBlock == DBZA) {
    // With "2" or "3" in field 2310, a DBZA field does not mark its block. The value seen is the
    // one filled so far, so this depends on 2310 standing before those fields in the list.
    if (const DUEVSatz* pArt = GetDUEVSatzById(2310)) {
      if (pArt->m_sWert == "2" || pArt->m_sWert == "3") return;
    }
  }
  if (eBlock == DBUN) {
    // The form type alone decides here, and the return below keeps DBUN out of the rule for
    // reporting key 3.
    if (m_eFormularTyp == DatUebTyp::EntgUVVerletzGeld || m_eFormularTyp == DatUebTyp::EntgUV ||
        m_eFormularTyp == DatUebTyp::EntgUVKindPflegVerletztGeld)
      m_Datenbausteine[eBlock] = 1;
    return;
  }
  // Under reporting key 3, item 1192 of the stored form must hold something before a variable
  // block counts as present.
  if (GetMeldeSchluessel() == 3) {
    PtString sEintrag;
    GetId(1192, sEintrag, pFeld);
    if (sEintrag.IsEmpty()) return;
  }
  m_Datenbausteine[eBlock] = 1;
}

bool EntgeltFormular::AddDatenbausteinIndividuell(DUEVSatz* pFeld) {
  if (!pFeld) return false;
  // For DBZA the method only answers whether 2310 holds "2" or "3", the case AddDatenbaustein
  // leaves out; it marks nothing itself.
  if (pFeld->m_eDatenbaustein == DBZA) {
    const DUEVSatz* pArt = GetDUEVSatzById(2310);
    return pArt && (pArt->m_sWert == "2" || pArt->m_sWert == "3");
  }
  if (pFeld->m_eDatenbaustein == DBUN) {
    if (m_eFormularTyp == DatUebTyp::EntgUVVerletzGeld || m_eFormularTyp == DatUebTyp::EntgUV ||
        m_eFormularTyp == DatUebTyp::EntgUVKindPflegVerletztGeld)
      m_Datenbausteine[DBUN] = 1;
    // True for every form type, also when the block was not marked: it says that DBUN has a rule
    // of its own, not that the block is present.
    return true;
  }
  return false;
}

int EntgeltFormular::SetDefaultValues(DUEVSatz* pFeld) {
  // The default is whatever FormatValues makes of an empty value for the field's type. The text
  // for "no" that comes with it is dropped, and a field that has a value is left alone.
  if (pFeld && !pFeld->HasValue()) {
    PtString sWert, sNeinWert;
    FormatValues(pFeld->m_eTyp, sWert, sNeinWert);
    pFeld->m_sWert = sWert;
  }
  return 0;
}

// --- Reading the stored form -------------------------------------------------------

int EntgeltFormular::GetId(unsigned nItem, PtString& sText, DUEVSatz* pFeld) {
  // Cleared first, so each early return leaves an empty text and callers may test the text instead
  // of the result code. pFeld is only tested for null.
  sText.Empty();
  if (!pFeld) return -2;
  if (!m_pFormular) return -1;
  // Numbers below the form items hold the form's own data, not items.
  if (nItem == 0) return 0;
  return m_pFormular->GetID(nItem, sText);
}

int EntgeltFormular::GetId(unsigned nItem, PtString& sText, DUEVSatz* pFeld, PtString sFormTypen) {
  // For a form type outside the list, sText keeps its old content and the result is 0. Callers
  // that reuse a string should use Eintrag, which starts from an empty one.
  return IstFormTypIn(sFormTypen.Bytes()) ? GetId(nItem, sText, pFeld) : 0;
}

bool EntgeltFormular::IstFormTypIn(std::string_view sTypen) const {
  // The lists are asked for on every fill of their fields: the names are
  // compared in place. A list with an empty name or a name that is no type
  // takes the splitting that reports it.
  bool bRegulaer = !sTypen.empty() && sTypen.front() != ';' && sTypen.back() != ';' &&
                   sTypen.find(";;") == std::string_view::npos;
  // The loop does not stop at a match: a later unknown name must still be found, since it sends
  // the whole list to the splitting below.
  bool bDarin = false;
  for (std::string_view rest = sTypen; bRegulaer && !rest.empty();) {
    const size_t ende = rest.find(';');
    DatUebTyp::eFORMULARE eTyp = DatUebTyp::None;
    // Without a further semicolon ende is npos, and substr then takes the rest. For "A;B" the
    // first pass looks up "A" and keeps "B", the second looks up "B" and empties rest.
    bRegulaer = DatUebTyp::FindeDatUebTyp(rest.substr(0, ende), eTyp);
    bDarin = bDarin || eTyp == m_eFormularTyp;
    rest = ende == std::string_view::npos ? std::string_view() : rest.substr(ende + 1);
  }
  if (bRegulaer) return bDarin;
  // The fast pass may have set this before it met an unknown name, so the slow pass starts over.
  // An empty list also ends up here.
  bDarin = false;
  ZMVSplitString typen(PtString(sTypen), ";");
  PtString sTyp;
  while (typen.GetNextToken(sTyp) == 0) bDarin = DatUebTyp::GetDatUebTyp(sTyp) == m_eFormularTyp || bDarin;
  return bDarin;
}

// Gives empty text both for an unlisted form type and for an item without entry; callers cannot
// tell the two apart. sFormTypen must not be null, as it is converted to a string_view.
PtString EntgeltFormular::Eintrag(unsigned nItem, DUEVSatz* pFeld, const char* sFormTypen) {
  PtString sText;
  if (IstFormTypIn(sFormTypen)) GetId(nItem, sText, pFeld);
  return sText;
}

bool EntgeltFormular::Angekreuzt(unsigned nItem, DUEVSatz* pFeld, const char* sFormTypen) {
  // Exactly "1" counts as ticked; an unlisted form type therefore reads as not ticked.
  return Eintrag(nItem, pFeld, sFormTypen) == "1";
}

// A new stored form gets no default values from the certificate.
void EntgeltFormular::SetDefaultsForTZMVFormular() {}

bool EntgeltFormular::PruefeDatumsEintrag(unsigned nItem, const PtString& sText, const DUEVSatz* pFeld) {
  // An empty entry passes: this method judges the form of a date, not whether one is required.
  if (sText.IsEmpty()) return true;
  PtDate datum = PtDate::Null();
  if (ConvertStringToDate(sText, datum, '.') && datum.IsDate()) return true;
  auto pFehler = std::make_unique<DUEVZMVError>();
  // The field is optional and only adds heading and page; without it the message still names the
  // text and the item.
  if (pFeld) {
    pFeld->GetFeldDesc(pFehler->m_sUeberschrift, true);
    pFehler->m_nSeite = pFeld->m_nSeite;
  }
  pFehler->m_sMeldung = "Das Datum '" + sText + "' ist kein gültiges Datum!";
  // The item number is also what PruefeDatumsfelderDesFormulars compares to avoid a second message
  // for the same entry.
  pFehler->m_nFormFeld = static_cast<int>(nItem);
  // Kept aside instead of going straight to the certificate, because FillAll adds these errors
  // only after ValidateAll has set the status.
  m_FuellFehler.push_back(std::move(pFehler));
  return false;
}

// Date fields taken from a form item are written as "JJJJMMTT": a text that
// is neither a date nor a month would give a record date that does not exist
// ("31.02.2021" → "20210231"), so it is an error of its item instead. Items
// that a block filling has checked already are not reported twice.
void EntgeltFormular::PruefeDatumsfelderDesFormulars() {
  for (const auto& pFeld : *m_pFelder) {
    if (!pFeld || pFeld->m_nFormFeld == 0 || pFeld->m_eTyp != eTypDatum || pFeld->m_sWert.IsEmpty()) continue;
    PtDate datum = PtDate::Null();
    const PtString& sText = pFeld->m_sWert;
    if (ConvertStringToDate(sText, datum, '.') && datum.IsDate()) continue;
    // Seven characters can be a month: "03.2021" becomes "01.03.2021" and passes, while "13.2021"
    // fails as "01.13.2021".
    if (sText.Len() == 7 && ConvertStringToDate("01." + sText, datum, '.') && datum.IsDate()) continue;
    bool bGemeldet = false;
    // Errors added during this very loop count too, so two fields sharing one item give one
    // message.
    for (const auto& pFehler : m_FuellFehler)
      if (pFehler && pFehler->m_nFormFeld == pFeld->m_nFormFeld) bGemeldet = true;
    if (!bGemeldet) PruefeDatumsEintrag(static_cast<unsigned>(pFeld->m_nFormFeld), sText, pFeld.get());
  }
}

// --- What the fillings share ------------------------------------------------------

bool EntgeltFormular::HatFuellObjekte() const {
  // Either source will do, stored form or order reader; the other three objects are required.
  return m_pMandant && (m_pFormular || m_pAuftragReader) && m_pZMVData && m_pFormularDaten;
}

bool EntgeltFormular::HatBlockObjekte(const DUEVSatz* pFeld) const {
  return HatFuellObjekte() && m_pFormular && pFeld;
}

unsigned long EntgeltFormular::MandantKey() const { return m_pMandant ? m_pMandant->GetMandantNr() : 0; }

// The employee's number. In the stored form it is read separately from the key that ANKey returns;
// with an order reader both come from the same GetAN call. 0 means no source.
unsigned long EntgeltFormular::ANNummer() const {
  unsigned long nAN = 0;
  if (m_pFormular)
    m_pFormular->GetAN(0, nAN);
  else if (m_pAuftragReader)
    m_pAuftragReader->GetAN(0, nAN);
  return nAN;
}

unsigned long EntgeltFormular::ANKeyVon(TZMVFormular* pFormular, ZMVTAuftragReader* pAuftragReader) {
  unsigned long nKey = 0;
  if (pFormular)
    pFormular->GetANKey(nKey, 0);
  else if (pAuftragReader)
    pAuftragReader->GetAN(0, nKey);
  return nKey;
}

unsigned long EntgeltFormular::ANKey() const { return ANKeyVon(m_pFormular, m_pAuftragReader); }

unsigned long EntgeltFormular::LookupANKey(unsigned long nErsatz) const {
  // The last entry wins; nErsatz counts only while the vector is missing or empty.
  if (m_pZMVData && !m_pZMVData->m_ANVector.empty()) return m_pZMVData->m_ANVector.back();
  return nErsatz;
}

void EntgeltFormular::GetZertifikatPeriode(PtDate& von, PtDate& bis) const {
  von = PtDate::Null();
  bis = PtDate::Null();
  if (m_pFormular)
    m_pFormular->GetPeriode(von, bis);
  else if (m_pAuftragReader)
    m_pAuftragReader->GetPeriode(von, bis);
}

void EntgeltFormular::GetMeldePeriode(PtDate& von, PtDate& bis) {
  // Preset because the result of GetPeriodeFromFehlzeit is not checked: if it fails, both dates
  // stay null.
  von = PtDate::Null();
  bis = PtDate::Null();
  if (!m_pFormular) return;
  PtDate fehlzeitEnde = PtDate::Null();
  GetPeriodeFromFehlzeit(m_pFormular, von, bis, fehlzeitEnde);
  const int nSchluessel = GetMeldeSchluessel();
  // A period after the last payroll month is reported in that month.
  if ((nSchluessel == 2 || nSchluessel == 23 || nSchluessel == 41) && m_LetztesAbrDatum.IsDate() &&
      m_LetztesAbrDatum < TMonatJahr(bis)) {
    // Example: last payroll month 05/2021 and a period ending 20.07.2021 give 01.05.2021 for both
    // dates. A period ending within the last payroll month stays as it is.
    von = m_LetztesAbrDatum.FirstOfMonth();
    bis = von;
  }
  if (nSchluessel == 3 && von.IsDate()) {
    // Key 3 reports the day before the start, as a single day: 01.07.2021 becomes 30.06.2021 for
    // both dates. A null start is left alone, since there is no day to step back from.
    von.AddDays(-1);
    bis = von;
  }
}

PtString EntgeltFormular::LohnText(int nQuelle, unsigned long nKey, const char* sName, const PtDate& von,
                                   const PtDate& bis) {
  return Lohnwert(m_pZMVData.Get(), nQuelle, nKey, sName, von, bis).AsString();
}

long EntgeltFormular::LohnZahl(int nQuelle, unsigned long nKey, const char* sName, const PtDate& von,
                               const PtDate& bis) {
  return Lohnwert(m_pZMVData.Get(), nQuelle, nKey, sName, von, bis).AsLong();
}

PtDate EntgeltFormular::LohnDatum(int nQuelle, unsigned long nKey, const char* sName, const PtDate& von,
                                  const PtDate& bis) {
  return Lohnwert(m_pZMVData.Get(), nQuelle, nKey, sName, von, bis).AsDate();
}

PtString EntgeltFormular::MandantWert(const char* sName, const PtDate& von, const PtDate& bis) {
  // Without a client the key is 0, and the read still goes ahead.
  return LohnText(ZMVData::eMANDANT, MandantKey(), sName, von, bis);
}

PtString EntgeltFormular::ANWert(const char* sName, const PtDate& von, const PtDate& bis) {
  // Resolves the key the same way as VorabWerte, so both ask for the same employee.
  return LohnText(ZMVData::eARBEITNEHMER, LookupANKey(ANKey()), sName, von, bis);
}

PtString EntgeltFormular::AuftragsAttribut(int nId) const {
  PtString sWert;
  // These attributes exist only in an order; a certificate filled from a stored form alone gets
  // empty text.
  if (m_pAuftragReader && m_pAuftragReader->GetAuftrag()) m_pAuftragReader->GetAuftrag()->GetAuftrag(nId, sWert);
  return sWert;
}
