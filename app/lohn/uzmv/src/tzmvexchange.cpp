#include "src/tzmvexchange.h"

#include "formspeicher/zmvformular.h"
#include "objdb/pterr.h"
#include "src/zmvapp.h"
#include "stammkern/notiz.h"
#include "trq/tmandant.h"
#include "vakit/messagequeue.h"

namespace {

// The pot of a client record: its client's id (0 when the workstation does
// not know the client).
uint32_t TopfVon(const Mandant* satz) {
  TRef<TMandant> mandant;
  if (!satz || GetMandantZuSatz(satz, mandant.Out()) != 0) return 0;
  return static_cast<uint32_t>(mandant->GetMandantID());
}

// A copy of a stored form with its maps and note values in another
// database; 0 or the first error.
int Kopiere(const ZmvFormular& quelle, PtBase* ziel, uint32_t topf, int64_t& kopieOid) {
  ZmvFormular kopie(ziel);
  kopie.m_TopfID = topf;
  kopie.m_Type = 0;
  kopie.m_ArbeitnehmerID = quelle.m_ArbeitnehmerID;
  kopie.m_ID = quelle.m_ID;
  kopie.m_dwKey = quelle.m_dwKey;
  kopie.m_wKey = quelle.m_wKey;
  kopie.m_Name = quelle.m_Name;
  kopie.m_Vorname = quelle.m_Vorname;
  kopie.m_Bezeichnung = quelle.m_Bezeichnung;
  kopie.m_DatumVon = quelle.m_DatumVon;
  kopie.m_DatumBis = quelle.m_DatumBis;
  kopie.m_DateErstellt = quelle.m_DateErstellt;
  kopie.m_DateGaendert = quelle.m_DateGaendert;
  kopie.m_DateGedruckt = quelle.m_DateGedruckt;
  kopie.m_Status = quelle.m_Status;
  kopie.m_FormularTyp = quelle.m_FormularTyp;
  kopie.m_wProjNr = quelle.m_wProjNr;
  kopie.m_MapString = quelle.m_MapString;
  kopie.m_MapDWord = quelle.m_MapDWord;
  kopie.m_MapDate = quelle.m_MapDate;
  std::unique_ptr<Notiz> notiz;
  if (quelle.m_Notiz.IsSet()) {
    if (int rc = quelle.m_Notiz.Get(quelle.GetBase(), notiz); rc != 0) return rc;
    Notiz neu(ziel);
    for (const auto& [nr, text] : notiz->Params()) neu.SetParam(nr, text);
    if (int rc = kopie.m_Notiz.SetReference(&neu, 0); rc != 0) return rc;
    if (int rc = neu.Store(); rc != 0) return rc;
  }
  if (int rc = kopie.Store(); rc != 0) return rc;
  kopieOid = kopie.GetOid();
  return 0;
}

// The one line of stored forms that did not reach the destination client:
// the source client, how many and the database's code.
void MeldeNichtKopiert(const Mandant* quelle, size_t anzahl, int rc) {
  GetMessageQueue() << error << "Mandant " << PtString(quelle ? quelle->GetMandantNr() : 0UL) << ": "
                    << PtString(static_cast<unsigned long>(anzahl))
                    << (anzahl == 1 ? " gespeichertes Formular wurde" : " gespeicherte Formulare wurden")
                    << " nicht in den Zielmandanten übernommen (Fehler " << PtString(static_cast<long>(rc)) << ": "
                    << PtString(PErr(rc).Text()) << ")." << endl;
}

}  // namespace

int TZMVExchange::Prepare(TExchangeCopy* copy) {
  TExchangeHandler::Prepare(copy);
  m_pCopy = copy;
  return 0;
}

int TZMVExchange::EndExchange() {
  const uint32_t quellTopf = TopfVon(m_pQuellMandant.get());
  if (quellTopf != 0 && m_pQuelle && m_pZiel) {
    m_nZielTopfId = TopfVon(m_pZielMandant.get());
    ZmvFormularAllSet alle(m_pQuelle);
    ZmvFormularQuery query;
    query.Setm_TopfID(quellTopf);
    ZmvFormularIndirectLSet liste;
    const int gelesen = m_nZielTopfId != 0 ? alle.Query(query, liste) : 0;
    if (gelesen != 0) {
      // The forms could not even be counted.
      MeldeNichtKopiert(m_pQuellMandant.get(), 0, gelesen);
    } else if (m_nZielTopfId != 0) {
      // The stored forms of one client are carried over together or not at
      // all.
      PtStoreUnit unit(m_pZiel);
      int rc = unit.Begun();
      std::vector<std::pair<const PtObject*, int64_t>> neu;
      size_t anzahl = 0;
      for (const auto& satz : liste.Records()) {
        if (m_pCopy && m_pCopy->Find(*satz)) continue;
        ++anzahl;
        if (rc != 0) continue;
        int64_t kopie = 0;
        rc = Kopiere(*satz, m_pZiel, m_nZielTopfId, kopie);
        if (rc == 0) neu.emplace_back(satz.get(), kopie);
      }
      if (rc == 0) rc = unit.Commit();
      if (rc != 0)
        MeldeNichtKopiert(m_pQuellMandant.get(), anzahl, rc);
      else if (m_pCopy)
        for (auto& [quelle, kopie] : neu) m_pCopy->Merke(*quelle, kopie);
    }
  }
  return TExchangeHandler::EndExchange();
}

int ZMVApp::CreateExchangeHandler(TExchangeHandler*& out) {
  out = new TZMVExchange;
  return 0;
}

int ZMVApp::DeleteExchangeHandler(TExchangeHandler*& handler) {
  if (!handler) return 0;
  delete handler;
  handler = nullptr;
  return 0;
}
