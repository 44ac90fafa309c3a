/*
 * Looks after the stored forms of one project's client through a single all-set on that client's
 * database. Lists are handed out as TZMVFormularSet objects, which come back here for the pot id,
 * the all-set and new form numbers. Numbering only reads the highest number in use and reserves
 * nothing, so the set asks for it under the project lock and inside a store unit. Moving an
 * employee changes orders and forms in common units, while the clean-up of unfinished forms
 * follows the marks left at creation. After DeInit there is neither all-set nor project.
 */
#include "formzmv/tzmvformularmanager.h"

#include "bbase/zmvauftrag.h"
#include "bbase/zmveinheiten.h"
#include "formspeicher/zmvformular.h"
#include "formzmv/tzmvformularset.h"
#include "bbase/zmvfunc.h"
#include "vakit/ergebnis.h"
#include "zmventgelt/zmventgelt.h"
#include "zmvxml/zmvxml.h"
#include "prjzmvip/tzmvproject.h"
#include "stammkern/notiz.h"
#include "stammkern/stammkern.h"
#include "trq/tauftrag.h"
#include "trq/tmandant.h"
#include "vakit/messagequeue.h"

TZMVFormularManager::TZMVFormularManager(TZMVProject* project) : m_pProject(project) {
  TMandant* m = project ? project->GetMandant() : nullptr;
  // Without a project or client the all-set is made on a null database, which is why
  // RaeumeAngefangeneAuf tests the database as well as the all-set.
  m_pAllSet = std::make_unique<ZmvFormularAllSet>(m ? m->GetBase() : nullptr);
}

TZMVFormularManager::~TZMVFormularManager() = default;

void TZMVFormularManager::RaeumeAngefangeneAuf() {
  PtBase* base = m_pAllSet ? m_pAllSet->GetBase() : nullptr;
  std::vector<ZmvFormularAnlage::Marke> marken;
  // Nearly always none: asked without the write lock.
  if (!base || ZmvFormularAnlage::Alle(base, marken) != 0 || marken.empty()) return;
  // A failure leaves the marks for the next opening: nothing to report.
  PtStoreUnit einheit(base);
  // The marks are read a second time inside the unit, because another workstation may have added
  // or removed some since the first read.
  if (einheit.Begun() != 0 || ZmvFormularAnlage::Alle(base, marken) != 0) return;
  TRef<TZMVFormularSet> set(new TZMVFormularSet(this));
  std::vector<int64_t> gesperrt;
  // A form that is already gone counts as deleted. Otherwise its employee-data form goes first,
  // since only the record knows the number under which that form is found.
  const auto loesche = [&](int64_t oid) {
    auto record = ZmvFormular::Load(base, oid);
    if (!record) return 0;
    const int rc = set->DeleteAnDatenFormular(record.get());
    return rc == 0 ? record->Delete() : rc;
  };
  int rc = 0;
  for (const ZmvFormularAnlage::Marke& form : marken) {
    // A mark with zu set belongs to the form with that object id and is handled in the inner loop
    // below, so only marks with zu 0 start a deletion.
    if (form.zu != 0) continue;
    // Its creator holds it while the person answers; a lock that cannot be
    // had now is tried at the next opening.
    if (base->IsRecordLocked(form.oid) || base->LockRecord(form.oid) != 0) continue;
    // Noted before anything is deleted, so that the lock is given back below even when a later
    // step fails.
    gesperrt.push_back(form.oid);
    for (const ZmvFormularAnlage::Marke& dazu : marken)
      if (rc == 0 && dazu.zu == form.oid) rc = loesche(dazu.oid);
    if (rc == 0) rc = loesche(form.oid);
    // The mark is dropped in the same unit as the forms: if the commit fails, form and mark are
    // both still there for the next opening.
    if (rc == 0) rc = ZmvFormularAnlage::Vergiss(base, form.oid);
    if (rc != 0) break;
  }
  // Else the unit goes back whole and the marks stay.
  if (rc == 0) vakit::Verwirf(einheit.Commit(), "a unit that goes back leaves the marks for the next opening");
  for (int64_t oid : gesperrt) vakit::Verwirf(base->UnlockRecord(oid), "a lock not given up goes with the connection");
}

// Drops database and project while form sets may still refer to this manager. From here on
// GetMandantID answers 0, and numbering and deleting return 0 without touching the database.
void TZMVFormularManager::DeInit() {
  m_pAllSet.reset();
  m_pProject = nullptr;
}

unsigned long TZMVFormularManager::GetMandantID() const {
  return m_pProject && m_pProject->GetMandant() ? m_pProject->GetMandant()->GetMandantID() : 0;
}

uint32_t TZMVFormularManager::GetHoechsteFormularID(int* rc) const {
  if (rc) *rc = 0;
  const unsigned long topf = GetMandantID();
  if (topf == 0 || !m_pAllSet) return 0;
  // Read from the index.
  uint32_t hoechste = 0;
  bool vorhanden = false;
  const int fehler = m_pAllSet->HighestID(static_cast<uint32_t>(topf), 0, hoechste, vorhanden);
  if (rc) *rc = fehler;
  // An error and a client without forms both give 0; only rc tells them apart.
  return fehler == 0 && vorhanden ? hoechste : 0;
}

unsigned long TZMVFormularManager::GetNewFormularID(unsigned long formularId, const PtString& name) {
  if (GetMandantID() == 0 || !m_pAllSet) return 0;
  // With 41 as the highest stored number the candidate is 42. After the largest 32-bit number the
  // sum wraps to 0, which is this method's answer for a missing client, so it becomes 1.
  uint32_t kandidat = GetHoechsteFormularID() + 1;
  if (kandidat == 0) kandidat = 1;
  ZMVXMLDefinition* def = m_pProject->GetXMLDefinition();
  ZMVXMLDefinition::FormularProp prop;
  if (def && def->GetProperties(static_cast<long>(formularId), prop) == 0 &&
      (prop.kategorie == ZMVXMLDefinition::eElektronischeEntgeltbescheinigung || prop.kategorie == ZMVXMLDefinition::eEEL ||
       prop.kategorie == ZMVXMLDefinition::eBEA)) {
    // In these three categories the number must also be free among the forms ZMVEntgelt knows: if
    // 42 and 43 exist there for this form and name, the answer is 44.
    ZMVEntgelt entgelt(m_pProject, TMonatJahr(), false);
    while (entgelt.ExistFormular(formularId, name, kandidat)) ++kandidat;
  }
  return kandidat;
}

int TZMVFormularManager::GetFormularSet(TZMVFormularSet*& set, int vj, PtString& kategorie) {
  // A set passed in is reused and keeps the categories of its earlier filters, so several calls
  // with one category each build up a joint list. A set created here belongs to the caller.
  if (!set) set = new TZMVFormularSet(this);
  return set->Filter(vj, kategorie);
}

int TZMVFormularManager::GetFormularSetMultiCategories(TZMVFormularSet*& set, int vj, PtString& kategorie) {
  return GetFormularSet(set, vj, kategorie);
}

int TZMVFormularManager::GetFormularSetMeldungen(TZMVFormularSet*& set) {
  if (!set) set = new TZMVFormularSet(this);
  return set->FilterZuErstellendeMeldungen();
}

int TZMVFormularManager::DeleteAllFormulare() {
  if (!m_pAllSet) return 0;
  ZmvFormularQuery query;
  // Only the pot id restricts the query, so forms of every type go. The first failure ends the
  // loop, and forms deleted before it are not brought back here.
  query.Setm_TopfID(static_cast<uint32_t>(GetMandantID()));
  ZmvFormularIndirectLSet liste;
  if (int rc = m_pAllSet->Query(query, liste)) {
    GetMessageQueue() << error << "Fehler beim Löschen der Formulare (Query): " << rc << endl;
    return rc;
  }
  for (const auto& record : liste.Records()) {
    if (int rc = record->Delete()) {
      GetMessageQueue() << error << "Fehler beim Löschen der Formulare (Delete): " << rc << endl;
      return rc;
    }
  }
  return 0;
}

int TZMVFormularManager::MoveMeldungen(unsigned long auftragMandantNr, unsigned long an, unsigned long lfdNr,
                                       unsigned long zielMandantNr, unsigned long neuAN) {
  unsigned long zielId = 0;
  RQManager* ws = GetCurrentRQManager();
  if (ws && zielMandantNr != 0) {
    MandantQuery mq;
    // The target client is searched by its number written as text, because the form records refer
    // to a client by pot id and not by that number.
    mq.Setm_KurzBezeichnung(PtString(zielMandantNr));
    std::vector<unsigned long> ids;
    if (const int rc = mq.Run(ws->GetGlobalBase(), ids)) {
      GetMessageQueue() << error << "Fehler beim Verschieben der Formulare (Query): " << rc << endl;
      return rc;
    }
    if (!ids.empty()) zielId = ids.front();
  }
  ZmvFormularQuery query;
  query.Setm_TopfID(static_cast<uint32_t>(GetMandantID()));
  query.Setm_dwKey(static_cast<uint32_t>(an));
  // wKey is stored one above lfdNr: an employee with lfdNr 0 is found under 1.
  query.Setm_wKey(static_cast<uint16_t>(lfdNr + 1));

  // The orders and the forms move together or not at all: one unit on each
  // database they live in (the client's, for both), rolled back on the
  // first failure.
  ZMVEinheiten einheiten;
  TMandant* aktuell = ws ? ws->GetCurrentMandant() : nullptr;
  if ((m_pAllSet && !einheiten.Beginne(m_pAllSet->GetBase())) ||
      (aktuell && !einheiten.Beginne(aktuell->GetBase()))) {
    GetMessageQueue() << error << "Fehler beim Verschieben der Formulare: " << PtErrCode::UnitRefused << endl;
    return PtErrCode::UnitRefused;
  }

  // The orders change first, inside the units opened above. Each return before Festschreiben
  // leaves them uncommitted.
  if (const int rc = GetEELMeldungen(auftragMandantNr, an, zielMandantNr, neuAN)) {
    GetMessageQueue() << error << "Fehler beim Verschieben der Meldungen: " << rc << endl;
    return rc;
  }

  if (!m_pAllSet) return einheiten.Festschreiben();
  ZmvFormularIndirectLSet liste;
  if (const int rc = m_pAllSet->Query(query, liste)) {
    GetMessageQueue() << error << "Fehler beim Verschieben der Formulare (Query): " << rc << endl;
    return rc;
  }
  int ergebnis = 0;
  for (const auto& record : liste.Records()) {
    if (zielMandantNr != 0 && zielId != 0) record->m_TopfID = static_cast<uint32_t>(zielId);
    if (neuAN != 0) {
      record->m_dwKey = static_cast<uint32_t>(neuAN);
      std::unique_ptr<Notiz> notiz;
      if (record->m_Notiz.Get(record->GetBase(), notiz) == 0) {
        // Parameter 100 is the note's own copy of the employee number in slot 0 (kNotizAN). It has
        // to follow dwKey, or record and note would name different employees.
        notiz->SetParam(100, PtString(neuAN));
        ergebnis = notiz->Store();
      }
    }
    if (zielMandantNr != 0 || neuAN != 0) {
      int rc = record->Store();
      // A record that cannot be stored is a failure of the move as well.
      if (ergebnis == 0) ergebnis = rc;
    }
    if (ergebnis != 0) {
      GetMessageQueue() << error << "Fehler beim Verschieben der Formulare (Move): " << ergebnis << endl;
      return ergebnis;
    }
  }
  if (const int rc = einheiten.Festschreiben()) {
    GetMessageQueue() << error << "Fehler beim Verschieben der Formulare: " << rc << endl;
    return rc;
  }
  return 0;
}

// Changes the matching orders and stores each one. It opens no unit itself, so a caller who needs
// all or nothing opens one first, as MoveMeldungen does. A 0 for neuMandantNr or neuAN leaves that
// value as it is.
int TZMVFormularManager::GetEELMeldungen(unsigned long auftragMandantNr, unsigned long an,
                                          unsigned long neuMandantNr, unsigned long neuAN) {
  RQManager* ws = GetCurrentRQManager();
  TMandant* mandant = ws ? ws->GetCurrentMandant() : nullptr;
  if (!mandant) return 0;
  VerarbAuftragQuery query;
  query.SetProjekt(20);
  query.SetFormular(zmv::kFormMeldung);
  query.SetMandantNr(auftragMandantNr);
  TRef<TAuftraege> auftraege(new TAuftraege());
  if (const int n = auftraege->Select(mandant, query); n < 0) return n;
  // The query does not carry the employee, so each order's personnel number is compared here, as
  // text.
  PtString anText(an);
  for (int i = 0; i < auftraege->GetNum(); ++i) {
    TAuftrag* auftrag = nullptr;
    if (auftraege->GetAt(i, auftrag) != 0) continue;
    PtString wert;
    auftrag->GetAuftrag(zmv::kAttrPersonalNr, wert);
    if (wert != anText) continue;
    bool geaendert = false;
    if (neuMandantNr != 0) {
      auftrag->SetMandantenNr(neuMandantNr);
      geaendert = true;
    }
    if (neuAN != 0) {
      auftrag->SetAuftrag(zmv::kAttrPersonalNr, PtString(neuAN));
      geaendert = true;
    }
    if (geaendert) {
      if (const int rc = auftrag->Store()) return rc;
    }
  }
  return 0;
}
