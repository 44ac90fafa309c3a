/*
 * Decodes a processing order from its numbered attributes, its name and its dates, and turns a
 * copy of an order into its cancellation. The constructor fetches payroll access and the form
 * manager from the project; without a project both stay null, and the getters that need only the
 * order still work. Attributes are read as text through Attribut and converted by the caller.
 * CopyAuftrag works on the two orders passed to it, not on the reader's own, and takes only the
 * payroll access from the reader. CreateStornoKey and GetStornoDate are a pair that must agree on
 * the key's layout.
 */
#include "bbase/zmvtauftragreader.h"

#include "auswspeicher/verarbauftrag.h"
#include "bbase/zmvauftrag.h"
#include "bbase/zmvdata.h"
#include "bbase/zmvfunc.h"
#include "bbase/zmvsplitstring.h"
#include "formspeicher/zmvformular.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularmanager.h"
#include "prjzmvip/tzmvproject.h"
#include "trq/tauftrag.h"
#include "trq/tvariant.h"

namespace {

// The id at the start of an attribute entry "id=value".
int EintragId(const PtString& sEintrag) { return static_cast<int>(sEintrag.Copy(0, sEintrag.Find('=')).ToLong()); }

}  // namespace

ZMVTAuftragReader::ZMVTAuftragReader(TAuftrag* pAuftrag, TZMVProject* pProject)
    : m_pProject(pProject), m_pAuftrag(pAuftrag) {
  if (!m_pProject) return;
  // A failed fetch leaves the reference empty, and CopyAuftrag then keeps the source's contact
  // data instead of asking the client's settings.
  if (m_pProject->GetZMVData(m_pZMVData.Out()) != 0) m_pZMVData.Reset();
  m_pManager = m_pProject->GetManager();
}

ZMVTAuftragReader::~ZMVTAuftragReader() = default;

PtString ZMVTAuftragReader::Attribut(int nId) const {
  PtString sWert;
  if (m_pAuftrag) m_pAuftrag->GetAuftrag(nId, sWert);
  return sWert;
}

int ZMVTAuftragReader::GetAN(long /*nSlot*/, unsigned long& nAN) const {
  if (!m_pAuftrag) return -1;
  nAN = Attribut(zmv::kAttrPersonalNr).ToULong();
  return 0;
}

int ZMVTAuftragReader::GetFormularID() const {
  if (!m_pAuftrag) return 0;
  return static_cast<int>(Attribut(zmv::kAttrFormularId).ToLong());
}

// The melde type chooses the group and the melde key the form within it: type 2 with key 11 gives
// 1611, type 4 with key 42 gives 1742. Type 5 gives 2121 whatever the key. A pair not listed gives
// 0, the same answer as without an order.
DatUebTyp::eFORMULARE ZMVTAuftragReader::GetFormularTyp() const {
  if (!m_pAuftrag) return static_cast<DatUebTyp::eFORMULARE>(0);
  PtString sMeldeTyp = Attribut(zmv::kAttrMeldeTyp);
  long nSchluessel = Attribut(zmv::kAttrMeldeSchluessel).ToLong();
  int nTyp = 0;
  if (sMeldeTyp == "2") {
    switch (nSchluessel) {
      case 1: nTyp = 1101; break;
      case 2: nTyp = 1202; break;
      case 3: nTyp = 1303; break;
      case 4: nTyp = 1104; break;
      case 11: nTyp = 1611; break;
      case 12: nTyp = 1612; break;
      case 21: nTyp = 1121; break;
      case 22: nTyp = 1122; break;
      case 23: nTyp = 1223; break;
      case 31: nTyp = 1431; break;
      default: break;
    }
  } else if (sMeldeTyp == "4") {
    if (nSchluessel == 41) nTyp = 1741;
    if (nSchluessel == 42) nTyp = 1742;
  } else if (sMeldeTyp == "5") {
    nTyp = 2121;
  }
  return static_cast<DatUebTyp::eFORMULARE>(nTyp);
}

int ZMVTAuftragReader::GetFormularName(PtString& sName) const {
  if (!m_pAuftrag) return -1;
  PtDateTime datum;
  PtString sAuftragsname, sGeber;
  m_pAuftrag->GetAuftrag(datum, sAuftragsname, sGeber);
  int nTrenner = sAuftragsname.Find('|');
  if (nTrenner >= 0) sName = sAuftragsname.Left(nTrenner);
  return sName.IsEmpty() ? -1 : 0;
}

// "Form|17" gives 17. A name without a separator is read as the key itself, so "17" gives 17 too,
// while a separator at the very start counts as no key.
unsigned long ZMVTAuftragReader::GetFormularKey() const {
  if (!m_pAuftrag) return 0;
  PtDateTime datum;
  PtString sAuftragsname, sGeber;
  m_pAuftrag->GetAuftrag(datum, sAuftragsname, sGeber);
  int nTrenner = sAuftragsname.Find('|');
  if (nTrenner < 0) return sAuftragsname.ToULong();
  if (nTrenner == 0) return 0;
  return sAuftragsname.Copy(nTrenner + 1).ToULong();
}

// Without a comma the whole attribute is the surname. A comma at the start means there is none,
// and sName is then left as it was.
int ZMVTAuftragReader::GetName(PtString& sName) const {
  if (!m_pAuftrag) return -1;
  PtString sAttribut = Attribut(zmv::kAttrName);
  int nKomma = sAttribut.Find(',');
  if (nKomma == 0) return -1;
  sName = nKomma < 0 ? sAttribut : sAttribut.Left(nKomma);
  return sName.IsEmpty() ? -1 : 0;
}

// Looks for comma and blank together, where GetName looks for the comma alone: "Name,Vorname" has
// a surname but no first name. The offset of 2 skips both characters.
int ZMVTAuftragReader::GetVorname(PtString& sVorname) const {
  if (!m_pAuftrag) return -1;
  PtString sAttribut = Attribut(zmv::kAttrName);
  int nTrenner = sAttribut.Find(", ");
  if (nTrenner < 0) return -1;
  sVorname = sAttribut.Copy(nTrenner + 2);
  return sVorname.IsEmpty() ? -1 : 0;
}

int ZMVTAuftragReader::GetNameVorname(PtString& sName) const {
  if (!m_pAuftrag) return 0;
  GetName(sName);
  PtString sVorname;
  if (GetVorname(sVorname) == 0) sName += ", " + sVorname;
  return 0;
}

// Both dates are set even when the answer is not 0, so the caller has to check it before using
// them.
int ZMVTAuftragReader::GetPeriode(PtDate& von, PtDate& bis) const {
  if (!m_pAuftrag) return -1;
  PtDateTime termin, dtVon, dtBis;
  int nErgebnis = m_pAuftrag->GetTermine(termin, dtVon, dtBis);
  von = dtVon.Date();
  bis = dtBis.Date();
  return nErgebnis;
}

int ZMVTAuftragReader::FindTZMVFormular(TZMVFormular*& pFormular) const {
  // The manager is set only when there is a project, so past this test the project is present as
  // well. On -1 pFormular is left untouched.
  if (!m_pManager || !m_pAuftrag || !m_pManager->GetAllSet()) return -1;
  ZmvFormularQuery query;
  query.Setm_TopfID(static_cast<uint32_t>(Attribut(zmv::kAttrFormularTopf).ToULong()));
  query.Setm_Type(static_cast<uint32_t>(Attribut(zmv::kAttrFormularTyp).ToULong()));
  query.Setm_ArbeitnehmerID(static_cast<uint32_t>(Attribut(zmv::kAttrFormularId).ToULong()));
  query.Setm_ID(static_cast<uint32_t>(Attribut(zmv::kAttrFormularKey).ToULong()));
  ZmvFormularIndirectLSet liste;
  if (m_pManager->GetAllSet()->Query(query, liste) != 0 || liste.GetNum() == 0) return -1;
  std::shared_ptr<ZmvFormular> pRecord = liste.GetAt(0);
  if (!pRecord) return -1;
  pFormular = new TZMVFormular(pRecord, m_pProject ? m_pProject->GetXMLDefinition() : nullptr);
  return 0;
}

// 3 May 2021, 07:04:09 gives "2021|5|3|7|4|9".
PtString ZMVTAuftragReader::CreateStornoKey(PtDateTime datum) {
  const PtDate& d = datum.Date();
  const PtTime& t = datum.Time();
  return PtString(d.Year()) + "|" + PtString(d.Month()) + "|" + PtString(d.Day()) + "|" + PtString(t.Hour()) + "|" +
         PtString(t.Minute()) + "|" + PtString(t.Second());
}

int ZMVTAuftragReader::GetStornoDate(PtString sKey, PtDateTime& datum) {
  datum = PtDateTime::Null();
  if (sKey.IsEmpty()) return -1;
  // Parts missing at the end of the key stay 0, and a seventh part is not read.
  int vTeile[6] = {0, 0, 0, 0, 0, 0};
  ZMVSplitString teile(sKey, "|");
  PtString sTeil;
  for (int i = 0; i < 6 && teile.GetNextToken(sTeil) == 0; ++i) vTeile[i] = static_cast<int>(sTeil.ToLong());
  // The key runs year, month, day, but the constructor is given day, month, year.
  datum = PtDateTime(vTeile[2], vTeile[1], vTeile[0], vTeile[3], vTeile[4], vTeile[5]);
  return 0;
}

// Entries without '=' are passed over before EintragId is called, because it cuts the id at that
// sign.
bool ZMVTAuftragReader::HasId(VerarbAuftrag* pRecord, int nId) {
  if (!pRecord) return false;
  for (const PtString& sEintrag : pRecord->GetAttributEntries())
    if (sEintrag.Find('=') >= 0 && EintragId(sEintrag) == nId) return true;
  return false;
}

int ZMVTAuftragReader::CopyAuftrag(TAuftrag* pQuelle, TAuftrag* pZiel, bool bStorno) {
  if (!pQuelle || !pZiel) return -1;
  TMandant* pMandant = pQuelle->GetMandant();
  unsigned long nMandantNr = pMandant ? pMandant->GetMandantNr() : 0;

  VerarbAuftrag* pQuellRecord = pQuelle->GetRecord();
  VerarbAuftrag* pZielRecord = pZiel->GetRecord();
  if (!pQuellRecord || !pZielRecord) return -1;

  bool bKopiert = false;
  for (const PtString& sEintrag : pQuellRecord->GetAttributEntries()) {
    int nGleich = sEintrag.Find('=');
    if (nGleich < 0) continue;
    int nId = EintragId(sEintrag);
    PtString sWert = sEintrag.Copy(nGleich + 1);
    // The target keeps what it holds already.
    if (HasId(pZielRecord, nId)) continue;
    bKopiert = true;
    if (!bStorno) {
      pZiel->SetAuftrag(nId, sWert);
      continue;
    }
    // Reached for a cancellation only; a plain copy has taken the value unchanged above.
    switch (nId) {
      case 1540: {  // version of the message record
        unsigned long nVersion = ZMVFunc::GetEELVersion();
        // Version 850 gives "08"; anything below 800 gives "07".
        pZiel->SetAuftrag(nId, nVersion >= 900 ? "09" : nVersion >= 800 ? "08" : "07");
        break;
      }
      case 1730:  // cancellation mark of the message record
        pZiel->SetAuftrag(nId, "J");
        break;
      case 4030:
        // The value changes its id: what the source holds under 4030 stands in the target under
        // 4031.
        pZiel->SetAuftrag(4031, sWert);
        break;
      case 8910:
      case 8915:
      case 8920:
      case 8925: {
        // The contact person as the client's settings name it today.
        pZiel->SetAuftrag(nId, sWert);
        // The value copied above stands only without payroll access. Otherwise the setting of the
        // source's client replaces it, whatever GetWert answers.
        if (m_pZMVData) {
          const char* sName = nId == 8910   ? "DEUEVDfuAbgEAnspNameMandant"
                              : nId == 8915 ? "DEUEVDfuAbgEAnspTelefonMandant"
                              : nId == 8920 ? "DEUEVDfuAbgEAnspFaxMandant"
                                            : "DEUEVDfuAbgEAnspEmailMandant";
          TVariant wert;
          m_pZMVData->GetWert(ZMVData::eMANDANT, nMandantNr, sName, PtDate::Null(), PtDate::Null(), wert, 1);
          pZiel->SetAuftrag(nId, wert.AsString());
        }
        break;
      }
      case 8980:
      case 8985:
      case 8990:  // the data block DBID goes not into a cancellation
        break;
      default:
        pZiel->SetAuftrag(nId, sWert);
        break;
    }
  }

  // Each order receives the other's date as its key, which links the two in both directions. The
  // variables von and bis only take up values that are not needed here.
  if (bStorno) {
    PtDateTime zielTermin, quellTermin, von, bis;
    pZiel->GetTermine(zielTermin, von, bis);
    pQuelle->GetTermine(quellTermin, von, bis);
    pQuelle->SetAuftrag(zmv::kAttrStornoVon, CreateStornoKey(zielTermin));
    pZiel->SetAuftrag(zmv::kAttrStorniert, CreateStornoKey(quellTermin));
    pZiel->SetAuftrag(1892, "J");  // the data block DBAP is present
    pZiel->SetAuftrag(1893, "N");  // the data block DBID is not
    // The target already carries its attributes when this store fails, so an error code does not
    // mean that it is unchanged.
    if (const int rc = pQuelle->Store()) return rc;
  }
  // The -1 speaks of the loop alone: in a cancellation the links are set and the source is stored
  // by now.
  return bKopiert ? 0 : -1;
}
