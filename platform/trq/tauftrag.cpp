/*
 * Wraps an order record from the database as a reference-counted object tied to its client, and
 * keeps lists of such orders. A TAuftrag owns its record and holds one reference on the client,
 * taken in either constructor and given back in the destructor. Orders are linked through child
 * ids in the record, and child objects are built anew from the database on each request.
 * TAuftraege holds one reference on each entry until RemoveAll gives it back.
 */
#include "trq/tauftrag.h"

#include <algorithm>

#include "vakit/ergebnis.h"

// The record's initialiser reads m_pMandant, so that member must stay declared before m_pRecord.
// Without a project the order has no client, and its project type is 0.
TAuftrag::TAuftrag(TProject* project, unsigned short form)
    : m_pMandant(project ? project->GetMandant() : nullptr),
      m_pRecord(std::make_unique<VerarbAuftrag>(m_pMandant ? m_pMandant->GetBase() : nullptr)) {
  if (m_pMandant) {
    m_pMandant->Remember();
    m_pRecord->m_nMandantNr = m_pMandant->GetMandantNr();
  }
  m_pRecord->m_nProjekt = project ? project->GetProjectType() : 0;
  m_pRecord->m_nFormular = form;
}

TAuftrag::TAuftrag(TMandant* mandant, std::unique_ptr<VerarbAuftrag> record)
    : m_pMandant(mandant), m_pRecord(std::move(record)) {
  if (m_pMandant) m_pMandant->Remember();
}

TAuftrag* TAuftrag::Load(TMandant* mandant, int64_t id) {
  if (!mandant || !mandant->GetBase()) return nullptr;
  auto record = VerarbAuftrag::Load(mandant->GetBase(), id);
  if (!record) return nullptr;
  return new TAuftrag(mandant, std::move(record));
}

TAuftrag::~TAuftrag() {
  if (m_pMandant) m_pMandant->Forget();
}

void TAuftrag::GetAuftrag(int id, PtString& value) const { value = m_pRecord->GetAttribut(id); }

void TAuftrag::GetAuftrag(int id, PtDate& value) const { value = PtDate::Parse(m_pRecord->GetAttribut(id)); }

// Attributes are held as text, so a null date is written as the empty text.
void TAuftrag::SetAuftrag(int id, const PtDate& value) {
  SetAuftrag(id, value.IsNull() ? PtString() : value.ToString());
}

void TAuftrag::GetAuftrag(PtDateTime& datum, PtString& name, PtString& geber) const {
  datum = m_pRecord->m_dtDatum;
  name = m_pRecord->m_sName;
  geber = m_pRecord->m_sGeber;
}

// Loads the child afresh; a position outside the list and a child that cannot be loaded both give
// -1 and null.
int TAuftrag::GetAuftrag(int pos, TAuftrag*& child, int) const {
  child = nullptr;
  const auto& kinder = m_pRecord->Kinder();
  if (pos < 0 || pos >= static_cast<int>(kinder.size())) return -1;
  child = Load(m_pMandant, kinder[static_cast<size_t>(pos)]);
  return child ? 0 : -1;
}

int TAuftrag::GetAuftraege(std::vector<TRef<TAuftrag>>& kinder) const {
  kinder.clear();
  PtBase* base = m_pRecord->GetBase();
  const auto& oids = m_pRecord->Kinder();
  if (!m_pMandant || !base || oids.empty()) return 0;
  std::vector<std::unique_ptr<VerarbAuftrag>> records;
  // An order not yet stored leaves records empty, so the comparison fails and its children are
  // loaded singly.
  if (m_pRecord->IsStored())
    if (int rc = VerarbAuftrag::LadeKinder(base, m_pRecord->GetOid(), records)) return rc;
  // Equal means the same ids in the same order and number: 5, 7, 9 held against 5, 9 stored takes
  // the slow way below.
  const bool gleich = std::equal(oids.begin(), oids.end(), records.begin(), records.end(),
                                 [](int64_t oid, const auto& r) { return r->GetOid() == oid; });
  if (gleich) {
    for (auto& r : records) kinder.emplace_back(new TAuftrag(m_pMandant, std::move(r)));
    return 0;
  }
  // The links this object holds differ from the stored ones (changed here
  // and not stored, changed since by another workstation, a child gone):
  // its own children, one at a time.
  for (int64_t oid : oids) {
    std::unique_ptr<VerarbAuftrag> r;
    const int rc = VerarbAuftrag::Load(base, oid, r);
    // A child that is gone is left out, but any other error empties the list, so the caller gets
    // no partial result.
    if (rc == PtErrCode::NotFound) continue;
    if (rc != 0) {
      kinder.clear();
      return rc;
    }
    kinder.emplace_back(new TAuftrag(m_pMandant, std::move(r)));
  }
  return 0;
}

void TAuftrag::SetAuftrag(int id, const PtString& value) { m_pRecord->SetAttribut(id, value); }

int TAuftrag::GetTermine(PtDateTime& termin, PtDateTime& von, PtDateTime& bis) const {
  termin = m_pRecord->m_dtTermin;
  von = m_pRecord->m_dtVon;
  bis = m_pRecord->m_dtBis;
  return 0;
}

// The record keeps the project's type and no pointer, so the client has to look the project up
// again.
int TAuftrag::GetProject(TProject*& project) const {
  project = nullptr;
  if (!m_pMandant) return -1;
  return m_pMandant->GetProject(m_pRecord->m_nProjekt, 0, project);
}

int TAuftrag::AddAuftrag(TAuftrag* child) { return child ? AddAuftrag(child->GetRecord()) : -1; }

int TAuftrag::AddAuftrag(VerarbAuftrag* childRecord) {
  // The link is the child's id, so only a stored child can be added.
  if (!childRecord || !childRecord->IsStored()) return -1;
  m_pRecord->AddKind(childRecord->GetOid());
  return 0;
}

int TAuftrag::DelAuftrag(int pos) { return m_pRecord->DelKind(pos) ? 0 : -1; }

// Turns the child's id into its position; if the id is linked twice, the first link goes.
int TAuftrag::DelAuftrag(TAuftrag* child) {
  if (!child) return -1;
  const auto& kinder = m_pRecord->Kinder();
  auto it = std::find(kinder.begin(), kinder.end(), child->GetAuftragID());
  if (it == kinder.end()) return -1;
  return DelAuftrag(static_cast<int>(it - kinder.begin()));
}

int TAuftrag::Repair() {
  // One statement for the checks of all children. Only a child that is
  // surely gone is dropped: when they cannot be read just now, each keeps
  // its place.
  std::vector<int64_t> fehlend;
  if (VerarbAuftrag::Fehlende(m_pRecord->GetBase(), m_pRecord->Kinder(), fehlend) != 0 || fehlend.empty()) return 0;
  // Sorted for the binary search in the loop.
  std::sort(fehlend.begin(), fehlend.end());
  int dropped = 0;
  // Runs from the back, because a removal shifts the later positions: with 4, 5, 6 linked and 5, 6
  // gone, going forward would remove 5 at position 1 and then miss 6, which moved there.
  for (int pos = GetNumAuftraege() - 1; pos >= 0; --pos)
    if (std::binary_search(fehlend.begin(), fehlend.end(), m_pRecord->Kinder()[static_cast<size_t>(pos)])) {
      m_pRecord->DelKind(pos);
      ++dropped;
    }
  return dropped;
}

int TAuftrag::Store() { return m_pRecord->GetBase() ? m_pRecord->Store() : PtErrCode::NotOpen; }

int TAuftrag::Delete() { return m_pRecord->Delete(); }

// Locks before reading, so that the refreshed data is what the lock covers. Success leaves the
// record locked; a failed refresh gives the lock back.
int TAuftrag::RefreshLock(bool bRefresh) {
  if (const int rc = Lock(m_pRecord.get())) return rc;
  if (!bRefresh) return 0;
  const int rc = m_pRecord->Refresh();
  if (rc != 0)
    vakit::Verwirf(UnLock(m_pRecord.get()), "the refresh's error is the answer; a lock kept goes with the connection");
  return rc;
}

// An order without such data is no error: the answer is 0, vorhanden is false and daten holds its
// defaults.
int TAuftrag::GetVerarb(VerarbDaten& daten, bool& vorhanden) const {
  daten = VerarbDaten();
  std::optional<VerarbDaten> gelesen;
  const int rc = m_pRecord->GetVerarb(gelesen);
  vorhanden = rc == 0 && gelesen.has_value();
  if (vorhanden) daten = std::move(*gelesen);
  return rc;
}

TAuftraege::~TAuftraege() { RemoveAll(); }

// Answers the number of orders or the query's error code; the old entries are gone in either case.
// New objects enter with the reference they start with, whereas Add has to take one.
int TAuftraege::Select(TMandant* mandant, const VerarbAuftragQuery& query) {
  RemoveAll();
  if (!mandant || !mandant->GetBase()) return 0;
  // The orders whole with the query: a few statements, not three an order.
  std::vector<std::unique_ptr<VerarbAuftrag>> records;
  if (int rc = query.Lade(mandant->GetBase(), records)) return rc;
  m_list.reserve(records.size());
  for (auto& r : records) m_list.push_back(new TAuftrag(mandant, std::move(r)));
  return GetNum();
}

void TAuftraege::Add(TAuftrag* auftrag) {
  if (!auftrag) return;
  auftrag->Remember();
  m_list.push_back(auftrag);
}

// Adds no reference: the pointer holds only as long as the list or someone else keeps the order.
int TAuftraege::GetAt(int pos, TAuftrag*& auftrag) const {
  auftrag = nullptr;
  if (pos < 0 || pos >= GetNum()) return -1;
  auftrag = m_list[static_cast<size_t>(pos)];
  return 0;
}

// Stops at the first error, with the orders before it already deleted. The entries stay in the
// list.
int TAuftraege::Delete() {
  for (TAuftrag* a : m_list)
    if (int rc = a->Delete()) return rc;
  return 0;
}

void TAuftraege::RemoveAll() {
  for (TAuftrag* a : m_list) a->Forget();
  m_list.clear();
}

int TAuftrag::GetAuftragDat(PtBlob& daten) const {
  // Emptied first, so old content is gone even when the record answers an error.
  daten.Empty();
  return m_pRecord->GetDaten(daten.Data());
}
