/*
 * Collects a client's open message orders, groups them under new file orders, and sends or deletes
 * them through project 20. An order counts as open when it has status 1 and the project knows no
 * file order for it. Sending is a separate step that takes the file orders made by the grouping.
 * When the client lacks the project, the lists come back empty and the other calls answer -1.
 */
#include "host/meldezentrale.h"

#include <algorithm>

#include "auswspeicher/verarbauftrag.h"
#include "objdb/pterr.h"
#include "trq/tbasecontext.h"
#include "vakit/messagequeue.h"

namespace host {

// GetProject hands out a reference. When the cast succeeds, m_pProjekt takes it over until the
// destructor; when it fails, the reference is given back at once.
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

// The ids of both forms are merged and sorted, so messages come in id order whatever their form.
// If one of the two queries fails, the result is empty rather than half a list.
std::vector<TRef<TAuftrag>> MeldeZentrale::OffeneMeldungen() {
  std::vector<TRef<TAuftrag>> offen;
  if (!m_pProjekt || !m_pMandant->GetBase()) return offen;
  std::vector<int64_t> ids;
  for (int form : {2060, 2080}) {
    VerarbAuftragQuery q;
    q.SetProjekt(20);
    q.SetFormular(form);
    q.SetStatus(1);
    std::vector<int64_t> gefunden;
    if (const int rc = q.Run(m_pMandant->GetBase(), gefunden)) {
      GetMessageQueue() << error << "Die Meldungen konnten nicht gelesen werden (" << PErr(rc).Text().c_str() << ")."
                        << endl;
      return {};
    }
    ids.insert(ids.end(), gefunden.begin(), gefunden.end());
  }
  std::sort(ids.begin(), ids.end());
  for (int64_t id : ids) {
    TRef<TAuftrag> meldung(TAuftrag::Load(m_pMandant, id));
    if (!meldung) continue;
    TAuftrag* pDatei = nullptr;
    m_pProjekt->GetDatei(meldung.Get(), pDatei);
    // Takes over the reference that GetDatei may have handed out, so it is released at the end of
    // each pass.
    TRef<TAuftrag> datei(pDatei);
    if (!datei) offen.push_back(std::move(meldung));
  }
  return offen;
}

std::vector<TRef<TAuftrag>> MeldeZentrale::DateienErstellen() {
  std::vector<TRef<TAuftrag>> dateien;
  if (!m_pProjekt) return dateien;
  // The file orders with all their messages are one unit: one commit
  // however many messages are grouped.
  PtStoreUnit einheit(m_pMandant->GetBase());
  // Without a begun unit nothing is created, since the file orders and their messages could not be
  // committed together.
  if (einheit.Begun() != 0) return dateien;
  for (TRef<TAuftrag>& meldung : OffeneMeldungen()) {
    PtString sAbsender, sEmpfaenger;
    meldung->GetAuftrag(1060, sAbsender);
    meldung->GetAuftrag(1065, sEmpfaenger);
    // A message of form 2060 goes into a file order of form 2070, one of form 2080 into form 2085.
    const int nDateiForm = meldung->GetFormular() == 2060 ? 2070 : 2085;
    TAuftrag* pZiel = nullptr;
    // Only file orders made in this call are candidates. Two 2060 messages with the same date,
    // sender and receiver share one file order; a third with another date gets its own. For 2085
    // the form and the date decide alone.
    for (auto& datei : dateien) {
      PtDateTime datum = PtDateTime::Null();
      PtString sName, sGeber;
      datei->GetAuftrag(datum, sName, sGeber);
      // Employment-certificate files all go to the employment agency.
      bool bGleich = datei->GetFormular() == nDateiForm && datum == meldung->GetAuftragDatum() &&
                     (nDateiForm == 2085 || (sGeber == sAbsender && sName == sEmpfaenger));
      if (bGleich) {
        pZiel = datei.Get();
        break;
      }
    }
    if (!pZiel) {
      TAuftrag* pNeu = nullptr;
      if (m_pProjekt->CreateDatei(meldung.Get(), pNeu, false) != 0 || !pNeu) continue;
      // The list takes over the reference. pZiel points to the order itself, not into the vector,
      // so it stays valid when the vector grows.
      dateien.emplace_back(pNeu);
      pZiel = pNeu;
    }
    if (pZiel->AddAuftrag(meldung.Get()) != 0 || pZiel->Store() != 0)
      GetMessageQueue() << error << "Die Meldung konnte nicht in den Dateiauftrag aufgenommen werden." << endl;
  }
  // After a failed commit the list is emptied, so the caller gets no file orders that were not
  // stored.
  if (einheit.Commit() != 0) dateien.clear();
  return dateien;
}

// The project gets plain pointers; the references in dateien keep the orders alive during the
// call.
int MeldeZentrale::Senden(const std::vector<TRef<TAuftrag>>& dateien, bool bStill) {
  if (!m_pProjekt) return -1;
  std::vector<TAuftrag*> liste;
  for (const auto& datei : dateien) liste.push_back(datei.Get());
  return m_pProjekt->MeldungenStarten(liste, false, bStill, false);
}

// With a context, the deletion is committed only after DeleteDatei answered 0; otherwise its error
// code is returned and no commit is made. Without one, the project gets a null context and its
// answer is passed on.
int MeldeZentrale::LoescheDatei(TAuftrag* datei, bool bMitKontext) {
  if (!m_pProjekt) return -1;
  if (!bMitKontext) return m_pProjekt->DeleteDatei(datei, nullptr);
  TBaseContext kontext(m_pMandant->GetBase());
  int rc = m_pProjekt->DeleteDatei(datei, &kontext);
  return rc == 0 ? kontext.Commit() : rc;
}

int MeldeZentrale::LoescheMeldung(TAuftrag* meldung, bool bMitKontext) {
  if (!m_pProjekt) return -1;
  if (!bMitKontext) return m_pProjekt->DeleteMeldung(meldung, nullptr);
  TBaseContext kontext(m_pMandant->GetBase());
  int rc = m_pProjekt->DeleteMeldung(meldung, &kontext);
  return rc == 0 ? kontext.Commit() : rc;
}

}  // namespace host
