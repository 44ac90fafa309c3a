// The message status of a stored form, worked out from all of its message
// orders, and the links between a first message and its cancellation
// message.
#include <map>
#include <set>
#include <vector>

#include "auswspeicher/verarbauftrag.h"
#include "bbase/zmvauftrag.h"
#include "bbase/zmvtauftragreader.h"
#include "entgeltform/entgeltformular.h"
#include "formzmv/tzmvformular.h"
#include "objdb/pterr.h"
#include "prjzmvip/tzmvproject.h"
#include "trq/tmandant.h"
#include "vakit/messagequeue.h"
#include "zmventgelt/zmventgelt.h"

int LiesAuftraege(const VerarbAuftragQuery& q, TMandant* pMandant, std::vector<int64_t>& ids) {
  ids.clear();
  if (!pMandant || !pMandant->GetBase()) return PtErrCode::NotOpen;
  const int rc = q.Run(pMandant->GetBase(), ids);
  if (rc != 0)
    GetMessageQueue() << error << "Die Meldeaufträge konnten nicht gelesen werden (" << PErr(rc).Text().c_str() << ")."
                      << endl;
  return rc;
}

bool EntferneKindAuftrag(TAuftrag* pDatei, int& i) {
  if (pDatei->DelAuftrag(i) == 0) return true;
  ++i;
  return false;
}

namespace {

const char* const kNichtBereitgestellt = "Elektronische Meldung wurde noch nicht bereitgestellt!";

using zmv::IstVerarbeitet;

bool IstStorno(TAuftrag* pAuftrag) {
  PtString sKennzeichen;
  pAuftrag->GetAuftrag(zmv::kAttrStorno, sKennzeichen);
  return sKennzeichen == "J";
}

// The queries of a stored form's message orders: the orders of project 20
// of the client named after the form's name and key, of form 2080 for
// employment certificates and 2060 for all others. When the form recorded
// the period of its message (25), only orders of that month count, and of
// the month of its cancellation (26) when it has one.
std::vector<VerarbAuftragQuery> AbfragenDesFormulars(TMandant* pMandant, const ZmvFormular& satz) {
  VerarbAuftragQuery basis;
  basis.SetProjekt(zmv::kProjekt);
  basis.SetFormular(EntgeltFormular::GetMeldeTyp(static_cast<int>(satz.m_ArbeitnehmerID)) == eZMVMeldeTypArbeitsbescheinigung
                        ? zmv::kFormArbeitsbescheinigung
                        : zmv::kFormMeldung);
  basis.SetMandantNr(pMandant->GetMandantNr());
  // The form's stored name and its number, as a message names its form.
  basis.SetName(satz.m_Bezeichnung + "|" + PtString(static_cast<unsigned long>(satz.m_ID)));

  std::vector<VerarbAuftragQuery> abfragen;
  // The months of its message and cancellation the form recorded.
  const auto monat = [&](uint16_t nr) {
    PtDate d = PtDate::Null();
    satz.m_MapDate.Lookup(nr, d);
    return TMonatJahr(d);
  };
  const TMonatJahr meldung = monat(25), storno = monat(26);
  if (meldung.IsEmpty()) {
    abfragen.push_back(basis);
  } else {
    for (const TMonatJahr& monat : {meldung, storno}) {
      if (monat.IsEmpty()) continue;
      VerarbAuftragQuery q = basis;
      q.SetJahr(monat.GetJahr());
      q.SetDatumTag(monat.FirstDay());
      abfragen.push_back(q);
    }
  }
  return abfragen;
}

// The message orders of a stored form in the order they were stored.
std::vector<TRef<TAuftrag>> MeldungenDesFormulars(TMandant* pMandant, TZMVFormular* pFormular) {
  std::vector<TRef<TAuftrag>> meldungen;
  if (!pMandant || !pMandant->GetBase() || !pFormular || !pFormular->GetRecord()) return meldungen;
  // One order found by both periods counts once. Without all of them the
  // status would be a guess: a read error leaves none.
  std::set<int64_t> ids;
  for (const auto& q : AbfragenDesFormulars(pMandant, *pFormular->GetRecord())) {
    std::vector<int64_t> treffer;
    if (LiesAuftraege(q, pMandant, treffer) != 0) return meldungen;
    ids.insert(treffer.begin(), treffer.end());
  }
  for (int64_t id : ids) {
    // An order that cannot be opened is passed over.
    if (TAuftrag* pAuftrag = TAuftrag::Load(pMandant, id)) meldungen.emplace_back(pAuftrag);
  }
  return meldungen;
}

// What the status of a stored form needs of each of its message orders:
// the order's status, its cancellation flag and its key, read with the
// order in one query, in the order of storing (as MeldungenDesFormulars).
struct MeldungsStand {
  int nStatus = 0;
  bool bStorno = false;
  PtDateTime schluessel = PtDateTime::Null();
};
// 0, else the error of the read (and no state).
int StaendeDesFormulars(TMandant* pMandant, const ZmvFormular& satz, std::vector<MeldungsStand>& staende) {
  staende.clear();
  if (!pMandant || !pMandant->GetBase()) return PtErrCode::NotOpen;
  std::map<int64_t, MeldungsStand> gefunden;
  for (const auto& q : AbfragenDesFormulars(pMandant, satz)) {
    std::vector<VerarbAuftragQuery::Kopf> koepfe;
    if (const int rc = q.Run(pMandant->GetBase(), {zmv::kAttrStorno, zmv::kAttrStornoSchluessel}, koepfe))
      return rc;
    for (const auto& k : koepfe) {
      MeldungsStand stand;
      stand.nStatus = k.status;
      stand.bStorno = k.attribute[0] == "J";
      ZMVTAuftragReader::GetStornoDate(k.attribute[1], stand.schluessel);
      gefunden.emplace(k.oid, stand);
    }
  }
  for (const auto& [oid, stand] : gefunden) staende.push_back(stand);
  return 0;
}

// The message order of the client that the key names: project 20, form
// 2060, the order's client and name, the processing date-time of the key.
// The order itself never answers for its partner.
int SuchePartner(PtBase* pDatenbank, TAuftrag* pAuftrag, int nSchluesselId, TAuftrag*& pPartner) {
  if (!pDatenbank || !pAuftrag) return -1;
  PtString sSchluessel;
  pAuftrag->GetAuftrag(nSchluesselId, sSchluessel);
  if (sSchluessel.IsEmpty()) return -1;
  PtDateTime termin = PtDateTime::Null();
  ZMVTAuftragReader::GetStornoDate(sSchluessel, termin);
  TMandant* pMandant = pAuftrag->GetMandant();
  PtDateTime datum;
  PtString sName, sGeber;
  pAuftrag->GetAuftrag(datum, sName, sGeber);
  VerarbAuftragQuery q;
  q.SetProjekt(zmv::kProjekt);
  q.SetFormular(zmv::kFormMeldung);
  q.SetMandantNr(pAuftrag->GetMandantNr());
  q.SetName(sName);
  q.SetTermin(termin);
  pPartner = nullptr;
  if (!pMandant || !pMandant->GetBase()) return -1;
  std::vector<int64_t> ids;
  if (const int rc = LiesAuftraege(q, pMandant, ids)) return rc;
  for (int64_t id : ids) {
    if (id == pAuftrag->GetAuftragID()) continue;
    pPartner = TAuftrag::Load(pMandant, id);
    if (pPartner) return 0;
  }
  return -1;
}

}  // namespace

namespace {
// A status that could not be read is said; a missing form or database is
// no error of the reading.
void MeldeStatusFehler(int rc) {
  if (rc != 0 && rc != PtErrCode::NotOpen)
    GetMessageQueue() << error << "Die Meldeaufträge konnten nicht gelesen werden (" << PErr(rc).Text().c_str()
                      << ")." << endl;
}
}  // namespace

void ZMVEntgelt::GetFormularStatus(TZMVFormular* pFormular, PtDateTime& datum, PtString& sText,
                                   ZMVFunc::FormularStatus& eStatus) {
  MeldeStatusFehler(LiesFormularStatus(pFormular, datum, sText, eStatus));
}

void ZMVEntgelt::GetFormularStatus(const ZmvFormular& satz, PtDateTime& datum, PtString& sText,
                                   ZMVFunc::FormularStatus& eStatus) {
  MeldeStatusFehler(LiesFormularStatus(satz, datum, sText, eStatus));
}

int ZMVEntgelt::LiesFormularStatus(TZMVFormular* pFormular, PtDateTime& datum, PtString& sText,
                                   ZMVFunc::FormularStatus& eStatus) {
  ZmvFormular* satz = pFormular ? pFormular->GetRecord() : nullptr;
  if (!satz) {
    sText = kNichtBereitgestellt;
    eStatus = ZMVFunc::eNichtErstellt;
    return PtErrCode::NotOpen;
  }
  PtDateTime gesendet = PtDateTime::Null();
  const int rc = LiesFormularStatus(*satz, datum, sText, eStatus, &gesendet);
  // A form held by the caller remembers when its message went out.
  if (rc == 0 && eStatus == ZMVFunc::eGesendet && pFormular->IsLocked(satz))
    (void)pFormular->SetGesendetAmInFormular(gesendet);  // cannot fail: the lock was asked for
  return rc;
}

int ZMVEntgelt::LiesFormularStatus(const ZmvFormular& satz, PtDateTime& datum, PtString& sText,
                                   ZMVFunc::FormularStatus& eStatus, PtDateTime* pGesendet) {
  TMandant* pMandant = m_pProject ? m_pProject->GetMandant() : nullptr;
  std::vector<MeldungsStand> staende;
  const int rc = !m_pDatenbank || !pMandant ? PtErrCode::NotOpen : StaendeDesFormulars(pMandant, satz, staende);
  if (rc != 0) {
    sText = kNichtBereitgestellt;
    eStatus = ZMVFunc::eNichtErstellt;
    return rc;
  }

  enum class Art { Keine, Bereitgestellt, Gesendet, Storniert };
  Art eArt = Art::Keine;
  int nMeldungen = 0;
  int nStornos = 0;
  bool bOffen = false;
  bool bGezaehlt = false;
  PtDateTime spaetestes = datum;
  PtDateTime letzter = PtDateTime::Null();
  for (const MeldungsStand& meldung : staende) {
    const PtDateTime& schluessel = meldung.schluessel;
    if (schluessel > spaetestes) spaetestes = schluessel;
    letzter = schluessel;
    bGezaehlt = true;
    if (IstVerarbeitet(meldung.nStatus)) {
      if (eArt != Art::Bereitgestellt) eArt = Art::Gesendet;
      if (meldung.bStorno)
        ++nStornos;
      else
        ++nMeldungen;
    } else {
      // A pending order is a message to be sent, whatever its flag says: a
      // provided cancellation stands beside its sent message.
      eArt = Art::Bereitgestellt;
      bOffen = true;
      ++nMeldungen;
    }
  }

  if (nMeldungen == 0) {
    sText = kNichtBereitgestellt;
    eStatus = ZMVFunc::eNichtErstellt;
  } else {
    if (nStornos >= nMeldungen) eArt = Art::Storniert;
    switch (eArt) {
      case Art::Bereitgestellt:
        if (bOffen && nMeldungen > 1) {
          sText += "Meldung - Storno - bereitgestellt";
          eStatus = ZMVFunc::eStornierungBereitgestellt;
        } else {
          sText = "Meldung bereitgestellt";
          eStatus = ZMVFunc::eErstellt;
        }
        break;
      case Art::Storniert:
        sText = "Meldung storniert";
        eStatus = ZMVFunc::eStorniert;
        break;
      default:
        sText = "Meldung gesendet";
        eStatus = ZMVFunc::eGesendet;
        break;
    }
    PtString sDatum, sZeit;
    TZMVFormular::GetPtDateTimeAsString(spaetestes, sDatum, sZeit);
    sText += " am " + sDatum + " um " + sZeit + " Uhr";
    if (pGesendet) *pGesendet = spaetestes;
  }
  if (bGezaehlt) datum = letzter;
  return 0;
}

bool ZMVEntgelt::IsMeldungOderStornoErstellt(TZMVFormular* pFormular, bool& bBereitgestellt) {
  ZMVFunc::FormularStatus eStatus = ZMVFunc::eNichtErstellt;
  PtDateTime datum = PtDateTime::Null();
  PtString sText;
  GetFormularStatus(pFormular, datum, sText, eStatus);
  bBereitgestellt = eStatus == ZMVFunc::eErstellt;
  return eStatus != ZMVFunc::eNichtErstellt;
}

void ZMVEntgelt::SetFormularStatus(TZMVFormular* pFormular, ZMVFunc::FormularStatus /*eStatus*/) {
  TMandant* pMandant = m_pProject ? m_pProject->GetMandant() : nullptr;
  if (!m_pDatenbank || !pFormular || !pMandant) return;
  for (const auto& pAuftrag : MeldungenDesFormulars(pMandant, pFormular)) {
    if (!IstVerarbeitet(pAuftrag->GetStatus()) || !IstStorno(pAuftrag.Get())) continue;
    const int nStatusVorher = pAuftrag->GetStatus();
    pAuftrag->SetAuftrag(zmv::kAttrStorno, "N");
    pAuftrag->SetStatus(zmv::kStatusBereitgestellt);
    // Each order is stored in a unit of its own.
    if (int rc = pAuftrag->Store()) {
      pAuftrag->SetAuftrag(zmv::kAttrStorno, "J");
      pAuftrag->SetStatus(nStatusVorher);
      GetMessageQueue() << error << "Der Status der Meldung \"" << pAuftrag->GetRecord()->m_sName
                        << "\" konnte nicht zurückgesetzt werden: " << PErr(rc).Text() << endl;
    } else {
      m_pProject->MeldestatusGeaendert();
    }
  }
}

int ZMVEntgelt::GetStornoMeldung(TAuftrag* pMeldung, TAuftrag*& pStorno) {
  return SuchePartner(m_pDatenbank, pMeldung, 1895, pStorno);
}

int ZMVEntgelt::GetOrginalMeldung(TAuftrag* pStorno, TAuftrag*& pMeldung) {
  return SuchePartner(m_pDatenbank, pStorno, 1896, pMeldung);
}

bool ZMVEntgelt::IsStorniert(ZMVTAuftragReader* pReader) {
  TMandant* pMandant = m_pProject ? m_pProject->GetMandant() : nullptr;
  if (!m_pDatenbank || !pReader || !pMandant || !pMandant->GetBase()) return false;
  PtString sName;
  pReader->GetFormularName(sName);
  VerarbAuftragQuery q;
  q.SetProjekt(zmv::kProjekt);
  q.SetFormular(zmv::kFormMeldung);
  q.SetMandantNr(pMandant->GetMandantNr());
  q.SetName(sName + "|" + PtString(pReader->GetFormularKey()));
  int nStornos = 0;
  int nGesendet = 0;
  std::vector<int64_t> ids;
  if (LiesAuftraege(q, pMandant, ids) != 0) return false;  // unknown: not taken for cancelled
  for (int64_t id : ids) {
    TRef<TAuftrag> pAuftrag(TAuftrag::Load(pMandant, id));
    if (!pAuftrag) continue;
    if (IstStorno(pAuftrag.Get()))
      ++nStornos;
    else if (IstVerarbeitet(pAuftrag->GetStatus()))
      ++nGesendet;
  }
  return !(nGesendet > 0 && nStornos < nGesendet);
}
