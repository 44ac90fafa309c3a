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
#include "vakit/ergebnis.h"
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

// The variants of a stored form's message-order queries (see
// BasisAbfrage): the orders of form 2080 for employment certificates and
// 2060 for all others, named after the form's name and key. When the form
// recorded the period of its message (25), only orders of that month
// count, and of the month of its cancellation (26) when it has one.
int MeldeFormular(const ZmvFormular& satz) {
  return EntgeltFormular::GetMeldeTyp(static_cast<int>(satz.m_ArbeitnehmerID)) == eZMVMeldeTypArbeitsbescheinigung
             ? zmv::kFormArbeitsbescheinigung
             : zmv::kFormMeldung;
}
std::vector<VerarbAuftragQuery::Variante> VariantenDesFormulars(const ZmvFormular& satz) {
  VerarbAuftragQuery::Variante basis;
  basis.formular = MeldeFormular(satz);
  // The form's stored name and its number, as a message names its form.
  basis.name = satz.m_Bezeichnung + "|" + PtString(static_cast<unsigned long>(satz.m_ID));
  const auto monat = [&](uint16_t nr) {
    PtDate d = PtDate::Null();
    satz.m_MapDate.Lookup(nr, d);
    return TMonatJahr(d);
  };
  const TMonatJahr meldung = monat(25), storno = monat(26);
  if (meldung.IsEmpty()) return {basis};
  std::vector<VerarbAuftragQuery::Variante> varianten;
  for (const TMonatJahr& m : {meldung, storno}) {
    if (m.IsEmpty()) continue;
    VerarbAuftragQuery::Variante v = basis;
    v.jahr = m.GetJahr();
    v.tag = m.FirstDay();
    varianten.push_back(v);
  }
  return varianten;
}

// What the variants of a form's queries add to: the orders of project 20
// of the client.
VerarbAuftragQuery BasisAbfrage(TMandant* pMandant) {
  VerarbAuftragQuery basis;
  basis.SetProjekt(zmv::kProjekt);
  basis.SetMandantNr(pMandant->GetMandantNr());
  return basis;
}

// The queries of a stored form's message orders.
std::vector<VerarbAuftragQuery> AbfragenDesFormulars(TMandant* pMandant, const ZmvFormular& satz) {
  std::vector<VerarbAuftragQuery> abfragen;
  for (const VerarbAuftragQuery::Variante& v : VariantenDesFormulars(satz)) {
    VerarbAuftragQuery q = BasisAbfrage(pMandant);
    q.SetFormular(v.formular);
    q.SetName(v.name);
    if (v.jahr) q.SetJahr(*v.jahr);
    if (v.tag) q.SetDatumTag(*v.tag);
    abfragen.push_back(q);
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
// order, in the order of storing (as MeldungenDesFormulars).
struct MeldungsStand {
  int nStatus = 0;
  bool bStorno = false;
  PtDateTime schluessel = PtDateTime::Null();
};
// The states of the orders of each record (none for a null one), read
// together by one statement for a list's window (all their queries at
// once): 0, else the error of the read (and no states).
int StaendeDerFormulare(TMandant* pMandant, const std::vector<const ZmvFormular*>& saetze,
                        std::vector<std::vector<MeldungsStand>>& staende) {
  staende.assign(saetze.size(), {});
  if (!pMandant || !pMandant->GetBase()) return PtErrCode::NotOpen;
  std::vector<VerarbAuftragQuery::Variante> varianten;
  std::vector<size_t> formularDer;  // the record of each variant
  // A list's window asks first whether the client has orders of the
  // message forms of its rows at all (an index seek each): in a stock
  // without messages no row's orders are looked for. A single form is
  // looked for at once.
  std::map<int, bool> hatAuftraege;
  const auto moeglich = [&](const ZmvFormular& satz, int& rc) {
    if (saetze.size() < 2) return true;
    const auto [it, neu] = hatAuftraege.try_emplace(MeldeFormular(satz), false);
    if (neu) {
      VerarbAuftragQuery q = BasisAbfrage(pMandant);
      q.SetFormular(it->first);
      rc = q.Gibt(pMandant->GetBase(), it->second);
    }
    return it->second;
  };
  for (size_t f = 0; f < saetze.size(); ++f) {
    if (!saetze[f]) continue;
    int rc = 0;
    const bool kann = moeglich(*saetze[f], rc);
    if (rc != 0) return rc;
    if (!kann) continue;
    for (VerarbAuftragQuery::Variante& v : VariantenDesFormulars(*saetze[f])) {
      varianten.push_back(std::move(v));
      formularDer.push_back(f);
    }
  }
  std::vector<VerarbAuftragQuery::VariantenKopf> koepfe;
  if (const int rc = BasisAbfrage(pMandant).RunJe(pMandant->GetBase(), varianten,
                                                  {zmv::kAttrStorno, zmv::kAttrStornoSchluessel}, koepfe))
    return rc;
  // One order found by both periods of a form counts once.
  std::vector<std::map<int64_t, MeldungsStand>> gefunden(saetze.size());
  for (const auto& [variante, k] : koepfe) {
    MeldungsStand stand;
    stand.nStatus = k.status;
    stand.bStorno = k.attribute[0] == "J";
    ZMVTAuftragReader::GetStornoDate(k.attribute[1], stand.schluessel);
    gefunden[formularDer[variante]].emplace(k.oid, stand);
  }
  for (size_t f = 0; f < saetze.size(); ++f)
    for (const auto& [oid, stand] : gefunden[f]) staende[f].push_back(stand);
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

void ZMVEntgelt::GetFormularStatus(const std::vector<const ZmvFormular*>& saetze, std::vector<StatusStand>& stati) {
  MeldeStatusFehler(LiesFormularStatus(saetze, stati));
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
    vakit::Unfehlbar(pFormular->SetGesendetAmInFormular(gesendet));  // the lock was asked for
  return rc;
}

namespace {
// The status from the states of a form's orders (see LiesFormularStatus).
void StatusAusStaenden(const std::vector<MeldungsStand>& staende, PtDateTime& datum, PtString& sText,
                       ZMVFunc::FormularStatus& eStatus, PtDateTime* pGesendet) {
  enum class Art { Keine, Bereitgestellt, Gesendet, Storniert };
  Art eArt = Art::Keine;
  int nMeldungen = 0;
  int nStornos = 0;
  bool bOffen = false;
  bool bGezaehlt = false;
  // The text names the latest of the messages' own times: a date-time the
  // caller passes in (a default one is the reading's "now") is none of them.
  PtDateTime spaetestes = PtDateTime::Null();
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
}
}  // namespace

int ZMVEntgelt::LiesFormularStatus(const ZmvFormular& satz, PtDateTime& datum, PtString& sText,
                                   ZMVFunc::FormularStatus& eStatus, PtDateTime* pGesendet) {
  TMandant* pMandant = m_pProject ? m_pProject->GetMandant() : nullptr;
  std::vector<std::vector<MeldungsStand>> staende;
  const int rc = !m_pDatenbank || !pMandant ? PtErrCode::NotOpen : StaendeDerFormulare(pMandant, {&satz}, staende);
  if (rc != 0) {
    sText = kNichtBereitgestellt;
    eStatus = ZMVFunc::eNichtErstellt;
    return rc;
  }
  StatusAusStaenden(staende[0], datum, sText, eStatus, pGesendet);
  return 0;
}

int ZMVEntgelt::LiesFormularStatus(const std::vector<const ZmvFormular*>& saetze, std::vector<StatusStand>& stati) {
  stati.assign(saetze.size(), StatusStand{});
  TMandant* pMandant = m_pProject ? m_pProject->GetMandant() : nullptr;
  std::vector<std::vector<MeldungsStand>> staende;
  const int rc = !m_pDatenbank || !pMandant ? PtErrCode::NotOpen : StaendeDerFormulare(pMandant, saetze, staende);
  for (size_t f = 0; f < saetze.size(); ++f) {
    StatusStand& s = stati[f];
    if (rc == 0 && saetze[f]) {
      StatusAusStaenden(staende[f], s.datum, s.sText, s.eStatus, nullptr);
    } else {
      s.sText = kNichtBereitgestellt;
      s.eStatus = ZMVFunc::eNichtErstellt;
    }
  }
  return rc;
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
