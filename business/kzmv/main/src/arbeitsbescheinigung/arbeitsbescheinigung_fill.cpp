// Filling an employment certificate: the driver over all rows, the dispatch
// of rows without form item to their block, the header block HEAD, the
// blocks that only carry their identifier, and the reads the fillings share.
#include <cmath>

#include "arbeitsbescheinigung/arbeitsbescheinigung.h"
#include "bbase/zmvauftrag.h"
#include "bbase/zmvdata.h"
#include "bbase/zmvsplitstring.h"
#include "bbase/zmvtauftragreader.h"
#include "formzmv/tzmvformular.h"
#include "meldungbase/meldungbase.h"
#include "trq/tauftrag.h"
#include "trq/tmandant.h"
#include "vakit/ergebnis.h"

using Baustein = EntgeltFormular::eDATENBAUSTEIN;

// Turns the stored form and the payroll into the text values of the certificate's rows. One pass
// walks the rows in their given order: a row with a form item takes that item's text, a row
// without one goes to the filling of its block, which may also read a stored message order for the
// header. The order matters, since row 1030 reuses the number kept by row 1010 and the message
// records ask which blocks were registered before them. Checks and then formatting run only after
// the whole pass.
bool IsGleich(double a, double b) { return std::fabs(a - b) < 0.001; }

// Uses the same tolerance as IsGleich, so rounding noise of a double does not count as more:
// 10.0005 against 10 is not greater, 10.002 is.
bool IsGroesser(double a, double b) { return a - b > 0.001; }

// --- The driver ----------------------------------------------------------------

void BEAArbeitsbescheinigungFormular::FillAll() {
  // Must come before the loop, because the fillings add to the set of present blocks and to the
  // summary data instead of replacing them as a whole.
  SetzeFuellungZurueck();
  for (const auto& pFeld : *m_pFelder) {
    if (!pFeld) continue;
    // Form item 0 means that no single item of the form holds the value, so the block's own code
    // has to find it.
    if (pFeld->m_nFormFeld == 0)
      FillIndividual(pFeld.get());
    else
      FillFromFormular(pFeld.get());
  }
  // The checks see the values as filled ("1" for a ticked box), the order
  // receives them formatted ("J").
  vakit::Verwirf(ValidateAll(), "its answer stands in the result record: status and errors");
  FormatAll();
}

void BEAArbeitsbescheinigungFormular::SetzeFuellungZurueck() {
  // Nothing of an earlier run may count again: values, the set of present
  // blocks (flags, counts), and the errors and status of the result record.
  EntgeltFormular::LeereFuellung(*m_pFelder, m_Datenbausteine, m_pFormularDaten);
  // Row 1010 sets this member and row 1030 reads it; without emptying it, a run lacking row 1010
  // would show the number of the run before.
  m_sMandantNr.Empty();
}

// Needs the stored form itself: with only a message order to read from, the row keeps its reset
// state and its block is not registered here. A missing employee number gives -1, but only after
// the value was set and the block registered.
int BEAArbeitsbescheinigungFormular::FillFromFormular(DUEVSatz* pFeld) {
  if (!m_pMandant || !pFeld || !m_pFormularDaten || !m_pFormular) return -1;
  PtString sWert;
  vakit::Verwirf(GetId(static_cast<unsigned>(pFeld->m_nFormFeld), sWert, pFeld), "without a row the value stays empty");
  pFeld->Set(sWert);
  AddDatenbaustein(pFeld);
  return ANNummer() == 0 ? -1 : 0;
}

// The results of the block fillings are dropped, so 0 says only that the row was dispatched. A
// filling that gave up early with -1 still has its row passed to AddDatenbaustein.
int BEAArbeitsbescheinigungFormular::FillIndividual(DUEVSatz* pFeld) {
  if (!m_pMandant || !pFeld) return -1;
  switch (pFeld->m_eDatenbaustein) {
    case EntgeltFormular::HEAD: FillHEAD(pFeld); break;
    case EntgeltFormular::DBNA: FillDBNA(pFeld); break;
    case EntgeltFormular::DBAN: FillDBAN(pFeld); break;
    case EntgeltFormular::DSAB: FillDSAB(pFeld); break;
    case EntgeltFormular::DBAG: FillDBAG(pFeld); break;
    case EntgeltFormular::DBKE: FillDBKE(pFeld); break;
    case EntgeltFormular::DBNE: FillDBNE(pFeld); break;
    case EntgeltFormular::DSNE: FillDSNE(pFeld); break;
    case EntgeltFormular::DBKU: FillDBKU(pFeld); break;
    case EntgeltFormular::DSEU: FillDSEU(pFeld); break;
    case EntgeltFormular::DBSE: FillKennung(pFeld, EntgeltFormular::DBSE, true); break;
    // For these blocks the rows without form item need nothing but the identifier, and no employee
    // key is asked for; DBSE above differs only in that last point.
    case EntgeltFormular::DBAB:
    case EntgeltFormular::DBSV:
    case EntgeltFormular::DBAZ:
    case EntgeltFormular::DBEN:
    case EntgeltFormular::DBHA:
    case EntgeltFormular::DBFZ_BEA:
    case EntgeltFormular::DBNB:
    case EntgeltFormular::DBHN:
    case EntgeltFormular::DBEZ:
    case EntgeltFormular::DBEE_BEA:
    case EntgeltFormular::DBSA:
    case EntgeltFormular::DBSB:
      FillKennung(pFeld, pFeld->m_eDatenbaustein, false);
      break;
    default:
      break;  // the file-level blocks have no rows in this catalogue
  }
  // Reached by every block, the default branch included. FillMeldesatz later asks for the
  // registered blocks, so a block has to be added while its own rows are being filled.
  AddDatenbaustein(pFeld);
  return 0;
}

// Rewrites the values in place and is meant to run once per filling: a second run would take
// already formatted text as its input.
int BEAArbeitsbescheinigungFormular::FormatAll() {
  for (const auto& pFeld : *m_pFelder) {
    if (!pFeld) continue;
    // The tax data of DBSE (tax class, factor, child allowances) are typed
    // as amounts but count no money: they keep their digits as entered,
    // without separators, and are not turned into cents (a tax class 1
    // would become 100 and never fit its field of one digit).
    if (pFeld->m_eDatenbaustein == EntgeltFormular::DBSE && pFeld->m_eTyp == EntgeltFormular::eTypBetrag) {
      // Both texts of the row are treated alike. A factor entered as "0,987" becomes "0987", and
      // an empty text becomes "0".
      for (PtString* pText : {&pFeld->m_sWert, &pFeld->m_sNeinWert}) {
        pText->Remove('.');
        pText->Remove(',');
        if (pText->IsEmpty()) *pText = "0";
      }
      // Skips FormatValues, which would treat the text as an amount of money.
      continue;
    }
    EntgeltFormular::FormatValues(pFeld->m_eTyp, pFeld->m_sWert, pFeld->m_sNeinWert);
  }
  return 0;
}

// --- Identifier blocks ----------------------------------------------------------

namespace {

// One identifier row: the name is written only where both the block and the field id match.
struct Kennung {
  Baustein eBlock;
  int nFeldId;
  const char* sName;
};

// The names are those written to the record, so DBFZ_BEA and DBEE_BEA appear without their suffix.
// A new identifier block needs an entry here as well as a case in FillIndividual; without the
// entry its row stays unset and the result is still 0.
constexpr Kennung kKennungen[] = {
    {EntgeltFormular::DBSE, 7210, "DBSE"},     {EntgeltFormular::DBAB, 7170, "DBAB"},
    {EntgeltFormular::DBSV, 7300, "DBSV"},     {EntgeltFormular::DBAZ, 7350, "DBAZ"},
    {EntgeltFormular::DBEN, 7400, "DBEN"},     {EntgeltFormular::DBHA, 7610, "DBHA"},
    {EntgeltFormular::DBFZ_BEA, 7579, "DBFZ"}, {EntgeltFormular::DBNB, 8410, "DBNB"},
    {EntgeltFormular::DBHN, 8411, "DBHN"},     {EntgeltFormular::DBEZ, 8500, "DBEZ"},
    {EntgeltFormular::DBEE_BEA, 8600, "DBEE"}, {EntgeltFormular::DBSA, 88000, "DBSA"},
    {EntgeltFormular::DBSB, 87000, "DBSB"}};

}  // namespace

// bMitAN additionally demands an employee key other than 0. The stored form is required in either
// case, so a certificate that has only a message order gets no identifiers from here.
int BEAArbeitsbescheinigungFormular::FillKennung(DUEVSatz* pFeld, Baustein eBlock, bool bMitAN) {
  if (!HatBlockObjekte(pFeld) || (bMitAN && ANKey() == 0)) return -1;
  // Row 7170 of DBAB matches the second entry and gets "DBAB"; another row of that block matches
  // none and keeps its value.
  for (const Kennung& k : kKennungen)
    if (k.eBlock == eBlock && k.nFeldId == pFeld->m_nFeldId) pFeld->Set(k.sName);
  return 0;
}

// These single-block entries pass the same arguments as the dispatch in FillIndividual; a change
// to a block's condition has to be made in both places.
int BEAArbeitsbescheinigungFormular::FillDBAB(DUEVSatz* p) { return FillKennung(p, EntgeltFormular::DBAB, false); }
int BEAArbeitsbescheinigungFormular::FillDBAZ(DUEVSatz* p) { return FillKennung(p, EntgeltFormular::DBAZ, false); }
int BEAArbeitsbescheinigungFormular::FillDBEE(DUEVSatz* p) {
  return FillKennung(p, EntgeltFormular::DBEE_BEA, false);
}
int BEAArbeitsbescheinigungFormular::FillDBEN(DUEVSatz* p) { return FillKennung(p, EntgeltFormular::DBEN, false); }
int BEAArbeitsbescheinigungFormular::FillDBEZ(DUEVSatz* p) { return FillKennung(p, EntgeltFormular::DBEZ, false); }
int BEAArbeitsbescheinigungFormular::FillDBFZ(DUEVSatz* p) {
  return FillKennung(p, EntgeltFormular::DBFZ_BEA, false);
}
int BEAArbeitsbescheinigungFormular::FillDBHA(DUEVSatz* p) { return FillKennung(p, EntgeltFormular::DBHA, false); }
int BEAArbeitsbescheinigungFormular::FillDBHN(DUEVSatz* p) { return FillKennung(p, EntgeltFormular::DBHN, false); }
int BEAArbeitsbescheinigungFormular::FillDBNB(DUEVSatz* p) { return FillKennung(p, EntgeltFormular::DBNB, false); }
int BEAArbeitsbescheinigungFormular::FillDBSA(DUEVSatz* p) { return FillKennung(p, EntgeltFormular::DBSA, false); }
int BEAArbeitsbescheinigungFormular::FillDBSB(DUEVSatz* p) { return FillKennung(p, EntgeltFormular::DBSB, false); }
int BEAArbeitsbescheinigungFormular::FillDBSV(DUEVSatz* p) { return FillKennung(p, EntgeltFormular::DBSV, false); }
int BEAArbeitsbescheinigungFormular::FillDBSE(DUEVSatz* p) { return FillKennung(p, EntgeltFormular::DBSE, true); }

// --- HEAD ------------------------------------------------------------------------

int BEAArbeitsbescheinigungFormular::FillHEAD(DUEVSatz* pFeld) {
  // Either source will do here, the form or the order reader, unlike the identifier blocks, which
  // insist on the form.
  if (!m_pMandant || !pFeld || !m_pData || !m_pFormularDaten || (!m_pFormular && !m_pAuftragReader)) return -1;
  const unsigned long nANKey = ANKey();
  switch (pFeld->m_nFeldId) {
    case 1000: {
      pFeld->Set(EntgeltFormular::FormularKennung(m_pFormular, m_pAuftragReader));
      break;
    }
    // Has to precede row 1030 in the catalogue, which puts the number kept here in front of the
    // short name.
    case 1010:
      pFeld->Set(m_pMandant->GetMandantNr());
      m_sMandantNr = PtString(m_pMandant->GetMandantNr());
      break;
    case 1020:
      pFeld->Set(PtDateTime());
      break;
    case 1030: {
      const PtString sKurz = m_pMandant->GetMandantKurzName(0);
      pFeld->Set(sKurz);
      m_pFormularDaten->m_Mandant = m_sMandantNr + " " + sKurz;
      // The head of a run's summary names the sending office and its
      // company number, as for an income certificate; no field holds them.
      const unsigned long nMandant = m_pMandant->GetMandantNr();
      // Null dates at both ends: these reads name no period.
      const PtDate kOhne = PtDate::Null();
      m_pFormularDaten->m_AbgebendeStelle =
          PtString(Lohnwert(ZMVData::eMANDANT, nMandant, "DEUEVDfuAbgNr", kOhne, kOhne).AsLong()) + " " +
          Lohnwert(ZMVData::eMANDANT, nMandant, "DEUEVDfuAbgName", kOhne, kOhne).AsString();
      m_pFormularDaten->m_Betriebsnummer =
          Lohnwert(ZMVData::eMANDANT, nMandant, "DEUEVDfuAbgBetrNr", kOhne, kOhne).AsString();
      break;
    }
    // Both rows carry the full key, including the running number above bit 27; only the summary
    // text of row 1080 cuts it off.
    case 1069:
    case 1070:
      pFeld->Set(nANKey);
      break;
    case 1080: {
      PtString sName, sVorname;
      EntgeltFormular::LiesANName(m_pFormular, m_pAuftragReader, sName, sVorname);
      // Emptied first, so that a person without a first name leaves neither a row value nor an old
      // summary text. With key 268436690, which is 2 shifted by 27 bits plus 1234, the summary
      // shows 1234.
      m_pFormularDaten->m_Personal.Empty();
      if (!sVorname.IsEmpty()) {
        pFeld->Set(sName + ", " + sVorname);
        // The employee number: the running number above bit 27 is the
        // form's, not the person's.
        m_pFormularDaten->m_Personal =
            "Personal: " + PtString(nANKey & ((1ul << 27) - 1)) + " " + sName + ", " + sVorname;
      }
      break;
    }
    // The form leads to the payroll's id, the order to its stored attribute. The reader can be
    // used without a test because the guard above lets a missing form pass only with a reader.
    case 1085:
      if (m_pFormular) {
        pFeld->Set(Lohnwert(ZMVData::eARBEITNEHMER, LohnKey(), "NetworkmemberId", PtDate::Null(), PtDate::Null())
                       .AsString());
      } else if (TAuftrag* pAuftrag = m_pAuftragReader->GetAuftrag()) {
        PtString sWert;
        pAuftrag->GetAuftrag(zmv::kAttrPortal, sWert);
        pFeld->Set(sWert);
      }
      break;
    // Rows 1090 and 1095 both write m_MeldeGrund, so the later one in the catalogue decides what
    // the summary shows; in the header rows of a stored order that is 1095.
    case 1090: {
      const PtString sGrund = EntgeltFormular::GetMeldeGrund(m_eFormularTyp);
      pFeld->Set(sGrund);
      m_pFormularDaten->m_MeldeGrund = sGrund;
      break;
    }
    case 1092:
      pFeld->Set(PtString(static_cast<long>(m_eMeldeTyp)));
      m_pFormularDaten->m_MeldeTypText = pFeld->GetPtString();
      break;
    case 1095:
      // The message file writer chooses the message record by this value.
      pFeld->Set(PtString(static_cast<long>(m_eFormularTyp)));
      m_pFormularDaten->m_MeldeGrund = pFeld->GetPtString();
      break;
    default:
      // Header rows without a case, such as 1040 or 1100, keep the value they have.
      return -2;
  }
  return 0;
}

// --- Reading the stored form and the payroll -------------------------------------

int BEAArbeitsbescheinigungFormular::GetId(unsigned nItem, PtString& sText, DUEVSatz* pFeld) {
  // Emptied before the guards, so on any failure the caller sees an empty text and not its
  // previous one.
  sText.Empty();
  if (!pFeld) return -2;
  if (!m_pFormular) return -1;
  return m_pFormular->GetID(nItem, sText);
}

// Reads the item only if the form type is among the names in the list, which are separated by ";".
// If none fits, sText is left untouched and the result is 0, so callers should pass a fresh string
// and judge by the text.
int BEAArbeitsbescheinigungFormular::GetId(unsigned nItem, PtString& sText, DUEVSatz* pFeld, PtString sFormTypen) {
  int nErgebnis = 0;
  ZMVSplitString typen(sFormTypen, ";");
  PtString sTyp;
  while (typen.GetNextToken(sTyp) == 0)
    if (DatUebTyp::GetDatUebTyp(sTyp) == m_eFormularTyp) nErgebnis = GetId(nItem, sText, pFeld);
  return nErgebnis;
}

// The common precondition of the data blocks; the header and the message records use a wider one
// that accepts an order reader in place of the form.
bool BEAArbeitsbescheinigungFormular::HatBlockObjekte(const DUEVSatz* pFeld) const {
  return m_pMandant && m_pData && pFeld && m_pFormularDaten && m_pFormular;
}

unsigned long BEAArbeitsbescheinigungFormular::ANKey() const {
  return EntgeltFormular::ANKeyVon(m_pFormular, m_pAuftragReader);
}

// Known only from the form, so it is 0 for a certificate read from an order, where ANKey can still
// give a key.
unsigned long BEAArbeitsbescheinigungFormular::ANNummer() const {
  unsigned long nAN = 0;
  if (m_pFormular) m_pFormular->GetAN(0, nAN);
  return nAN;
}

// Without payroll data the variant comes back as constructed. The result of GetWert is not passed
// on, so a caller cannot tell a failed read from an empty value.
TVariant BEAArbeitsbescheinigungFormular::Lohnwert(int nQuelle, unsigned long nKey, const char* sName,
                                                   const PtDate& von, const PtDate& bis) {
  TVariant wert;
  if (m_pData) m_pData->GetWert(nQuelle, nKey, PtString(sName), von, bis, wert, 1);
  return wert;
}

// Builds the index on first use and again when the number of rows changes. It holds plain pointers
// to rows owned by m_pFelder, so code that exchanges rows at an equal count must also reset
// m_nIndexZeilen.
BEAArbeitsbescheinigungFormular::DUEVSatz* BEAArbeitsbescheinigungFormular::Feld(int nFeldId) {
  if (m_nIndexZeilen != m_pFelder->size()) {
    m_FeldIndex.clear();
    for (const auto& pFeld : *m_pFelder)
      if (pFeld) m_FeldIndex.emplace(pFeld->m_nFeldId, pFeld.get());  // the first row of an id counts
    m_nIndexZeilen = m_pFelder->size();
  }
  auto it = m_FeldIndex.find(nFeldId);
  // An id outside this certificate's rows gives nullptr, which is normal since the rows depend on
  // the form type; callers have to test for it.
  return it == m_FeldIndex.end() ? nullptr : it->second;
}
