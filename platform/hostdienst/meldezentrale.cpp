/*
 * Groups the client's provided messages into file orders and hands sending and deleting to the
 * client's project 20. Messages of form 2060 go into files of form 2070, those of form 2080 into
 * files of form 2085. Without that project the lists come back empty and the actions answer -1.
 */
#include "hostdienst/meldezentrale.h"

#include <algorithm>
#include <iterator>

#include "auswspeicher/verarbauftrag.h"
#include "objdb/pterr.h"
#include "trq/tbasecontext.h"
#include "vakit/messagequeue.h"

namespace host {

// Client and project are each held by a reference for the life of the object. A project of another
// type is given back at once, which leaves m_pProjekt null, the state the other methods test
// first.
MeldeZentrale::MeldeZentrale(TMandant* mandant) : m_pMandant(mandant) {
  if (!m_pMandant) return;
  m_pMandant->Remember();
  TProject* pProjekt = nullptr;
  if (m_pMandant->GetProject(20, 0, pProjekt) == 0 && pProjekt) {
    m_pProjekt = dynamic_cast<TZMVProjectInterface*>(pProjekt);
    if (!m_pProjekt) pProjekt->Forget();
  }
}

MeldeZentrale::~MeldeZentrale() {
  if (m_pProjekt) m_pProjekt->Forget();
  if (m_pMandant) m_pMandant->Forget();
}

namespace {

// The provided orders (status 1) of the module's project in two forms, in
// the order of storing.
std::vector<TRef<TAuftrag>> Bereitgestellte(TMandant* pMandant, int nForm1, int nForm2) {
  // Each form is queried on its own, so the ids are sorted afterwards to merge both into one
  // ascending order. A failed query reports an error and drops what the first form already gave;
  // an order that cannot be loaded is left out.
  std::vector<TRef<TAuftrag>> auftraege;
  std::vector<int64_t> ids;
  for (int form : {nForm1, nForm2}) {
    VerarbAuftragQuery q;
    q.SetProjekt(20);
    q.SetFormular(form);
    q.SetStatus(1);
    std::vector<int64_t> gefunden;
    if (const int rc = q.Run(pMandant->GetBase(), gefunden)) {
      GetMessageQueue() << error << "Die Meldungen konnten nicht gelesen werden (" << PErr(rc).Text().c_str() << ")."
                        << endl;
      return {};
    }
    ids.insert(ids.end(), gefunden.begin(), gefunden.end());
  }
  std::sort(ids.begin(), ids.end());
  for (int64_t id : ids)
    if (TRef<TAuftrag> auftrag(TAuftrag::Load(pMandant, id)); auftrag) auftraege.push_back(std::move(auftrag));
  return auftraege;
}

}  // namespace

// A message counts as open when the project finds no file order for it.
std::vector<TRef<TAuftrag>> MeldeZentrale::OffeneMeldungen() {
  std::vector<TRef<TAuftrag>> offen;
  if (!m_pProjekt || !m_pMandant->GetBase()) return offen;
  for (TRef<TAuftrag>& meldung : Bereitgestellte(m_pMandant, 2060, 2080)) {
    TAuftrag* pDatei = nullptr;
    m_pProjekt->GetDatei(meldung.Get(), pDatei);
    TRef<TAuftrag> datei(pDatei);
    if (!datei) offen.push_back(std::move(meldung));
  }
  return offen;
}

std::vector<TRef<TAuftrag>> MeldeZentrale::OffeneDateien() {
  std::vector<TRef<TAuftrag>> offen;
  if (!m_pProjekt || !m_pMandant->GetBase()) return offen;
  // A file order without linked messages is not listed.
  for (TRef<TAuftrag>& datei : Bereitgestellte(m_pMandant, 2070, 2085))
    if (datei->GetNumAuftraege() > 0) offen.push_back(std::move(datei));
  return offen;
}

std::vector<TRef<TAuftrag>> MeldeZentrale::DateienErstellen() {
  std::vector<TRef<TAuftrag>> dateien;
  if (!m_pProjekt || !m_pMandant->GetBase()) return dateien;
  // The file orders with all their messages are one unit: one commit
  // however many messages are grouped.
  PtStoreUnit einheit(m_pMandant->GetBase());
  if (einheit.Begun() != 0) return dateien;
  // Grouping needs only the form, the order date, sender and receiver of a
  // message: they are read in one query, not every message whole; only the
  // first message of a new file order is loaded, for its header.
  std::vector<VerarbAuftragQuery::Kopf> offen;
  for (int form : {2060, 2080}) {
    VerarbAuftragQuery q;
    q.SetProjekt(20);
    q.SetFormular(form);
    q.SetStatus(1);
    // Messages already under a file order of either form are left out, so a repeated run does not
    // group them again.
    q.SetOhneEltern({2070, 2085});
    std::vector<VerarbAuftragQuery::Kopf> gefunden;
    // The attributes come back in the order asked: 1060 is read below as the sender
    // (attribute[0]), 1065 as the receiver (attribute[1]).
    if (const int rc = q.Run(m_pMandant->GetBase(), {1060, 1065}, gefunden)) {
      GetMessageQueue() << error << "Die Meldungen konnten nicht gelesen werden (" << PErr(rc).Text().c_str() << ")."
                        << endl;
      return dateien;
    }
    offen.insert(offen.end(), std::make_move_iterator(gefunden.begin()), std::make_move_iterator(gefunden.end()));
  }
  // Ordered by id across both forms, so the earliest message of a group supplies the header of its
  // file.
  std::sort(offen.begin(), offen.end(), [](const auto& a, const auto& b) { return a.oid < b.oid; });
  // Each message joins the first matching file of this run or opens a new one. Three 2060 messages
  // of one date, two from A to B and one from A to C, give two files; two 2080 messages of one
  // date from different senders share one.
  for (const VerarbAuftragQuery::Kopf& meldung : offen) {
    const PtString& sAbsender = meldung.attribute[0];
    const PtString& sEmpfaenger = meldung.attribute[1];
    const int nDateiForm = meldung.formular == 2060 ? 2070 : 2085;
    TAuftrag* pZiel = nullptr;
    for (auto& datei : dateien) {
      PtDateTime datum = PtDateTime::Null();
      PtString sName, sGeber;
      datei->GetAuftrag(datum, sName, sGeber);
      // Employment-certificate files all go to the employment agency.
      bool bGleich = datei->GetFormular() == nDateiForm && datum == meldung.datum &&
                     (nDateiForm == 2085 || (sGeber == sAbsender && sName == sEmpfaenger));
      if (bGleich) {
        pZiel = datei.Get();
        break;
      }
    }
    if (!pZiel) {
      TRef<TAuftrag> ganz(TAuftrag::Load(m_pMandant, meldung.oid));
      TAuftrag* pNeu = nullptr;
      // A message that cannot be loaded or yields no file order is skipped, and the rest are still
      // grouped.
      if (!ganz || m_pProjekt->CreateDatei(ganz.Get(), pNeu, false) != 0 || !pNeu) continue;
      dateien.emplace_back(pNeu);
      // The list holds the reference and pZiel only borrows the order; growing the list moves
      // references, not the order itself.
      pZiel = pNeu;
    }
    // Runs for the first message of a new file as well; the link is only in memory until the file
    // order is stored below.
    pZiel->GetRecord()->AddKind(meldung.oid);
  }
  // Each file order is stored once with all its links: storing it after
  // every message would rewrite it N times in the one unit.
  for (auto& datei : dateien)
    if (datei->Store() != 0) {
      GetMessageQueue() << error << "Der Dateiauftrag konnte nicht gespeichert werden." << endl;
      dateien.clear();
      return dateien;
    }
  // After a failed commit the caller gets no file orders that the database does not hold.
  if (einheit.Commit() != 0) dateien.clear();
  return dateien;
}

// The project gets borrowed pointers, so dateien must outlive the call. MeldungenStarten takes the
// two flags in the opposite order to this method.
int MeldeZentrale::Senden(const std::vector<TRef<TAuftrag>>& dateien, bool bStill, bool bDatenservice) {
  if (!m_pProjekt) return -1;
  std::vector<TAuftrag*> liste;
  for (const auto& datei : dateien) liste.push_back(datei.Get());
  return m_pProjekt->MeldungenStarten(liste, bDatenservice, bStill, false);
}

// With a context the deletion is committed here, and only when DeleteDatei answered 0; otherwise
// its code is returned and nothing is committed. Without one the project gets a null context and
// its answer is passed on.
int MeldeZentrale::LoescheDatei(TAuftrag* datei, bool bMitKontext) {
  if (!m_pProjekt) return -1;
  if (!bMitKontext) return m_pProjekt->DeleteDatei(datei, nullptr);
  TBaseContext kontext(m_pMandant->GetBase());
  int rc = m_pProjekt->DeleteDatei(datei, &kontext);
  return rc == 0 ? kontext.Commit() : rc;
}

// Follows the same commit rule as LoescheDatei, for a single message.
int MeldeZentrale::LoescheMeldung(TAuftrag* meldung, bool bMitKontext) {
  if (!m_pProjekt) return -1;
  if (!bMitKontext) return m_pProjekt->DeleteMeldung(meldung, nullptr);
  TBaseContext kontext(m_pMandant->GetBase());
  int rc = m_pProjekt->DeleteMeldung(meldung, &kontext);
  return rc == 0 ? kontext.Commit() : rc;
}

}  // namespace host
