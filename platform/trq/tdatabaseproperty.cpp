/*
 * Keeps named sets of text entries in two tables: one row per set, and one per entry under set,
 * key, name and scope. Every read, write or lock first goes through SetOid, which creates tables
 * and set record on demand and remembers the id. That id is also what the lock is taken on, and
 * the destructor gives up a lock the object still holds.
 */
#include "trq/tdatabaseproperty.h"

#include "vakit/ergebnis.h"

namespace {
constexpr const char* kSchemaProperty = R"(
CREATE TABLE IF NOT EXISTS property_set(oid INTEGER PRIMARY KEY, name TEXT UNIQUE NOT NULL);
CREATE TABLE IF NOT EXISTS property_wert(
  satz INTEGER NOT NULL, schluessel TEXT NOT NULL, name TEXT NOT NULL, bereich INTEGER NOT NULL, wert TEXT,
  PRIMARY KEY(satz, schluessel, name, bereich));
)";
}  // namespace

TDatabaseProperty::TDatabaseProperty(PtBase* base, const PtString& setName) : m_pBase(base), m_sSetName(setName) {}

// A lock that cannot be given up here goes with the connection.
TDatabaseProperty::~TDatabaseProperty() {
  vakit::Verwirf(UnLockObject(), "a lock not given up goes with the connection");
}

// Answers the remembered id, else finds or inserts the set. 0 means no database, a failed schema,
// no new id, or two rounds without success; callers turn it into NotOpen.
int64_t TDatabaseProperty::SetOid() {
  if (m_nOid > 0) return m_nOid;
  if (!m_pBase || m_pBase->EnsureSchema("trq-property", kSchemaProperty) != 0) return 0;
  for (int attempt = 0; attempt < 2 && m_nOid == 0; ++attempt) {
    PtStatement find(*m_pBase, "SELECT oid FROM property_set WHERE name = ?");
    find.Bind(1, m_sSetName);
    if (find.Step()) {
      m_nOid = find.Int(0);
      break;
    }
    int64_t oid = m_pBase->NewOid();
    if (oid <= 0) return 0;
    // A second workstation may insert the set at the same time: then the
    // insert fails and the next round finds its record.
    if (PtStatement(*m_pBase, "INSERT INTO property_set(oid, name) VALUES(?,?)")
            .BindAll(static_cast<long long>(oid), m_sSetName)
            .Run() == 0)
      m_nOid = oid;
  }
  return m_nOid;
}

int TDatabaseProperty::LockObject() {
  int64_t oid = SetOid();
  if (oid <= 0) return PtErrCode::NotOpen;
  bool heldBefore = m_pBase->HoldsLock(oid);
  int rc = m_pBase->LockRecord(oid);
  // A lock the workstation held before belongs to whoever took it.
  if (rc == 0 && !heldBefore) m_bLocked = true;
  return rc;
}

int TDatabaseProperty::UnLockObject() {
  int rc = 0;
  if (m_bLocked && m_pBase && m_nOid > 0) rc = m_pBase->UnlockRecord(m_nOid);
  // Cleared even when the release failed, so a second call, or the destructor, does not try again
  // and answers 0.
  m_bLocked = false;
  return rc;
}

// One statement inserts or overwrites, so two writers of the same entry cannot collide on the
// primary key; the later value stays.
int TDatabaseProperty::SetValue(const PtString& key, const PtString& name, const PtString& value, int scope) {
  int64_t oid = SetOid();
  if (oid <= 0) return PtErrCode::NotOpen;
  return PtStatement(*m_pBase,
                     "INSERT INTO property_wert(satz, schluessel, name, bereich, wert) VALUES(?,?,?,?,?) "
                     "ON CONFLICT(satz, schluessel, name, bereich) DO UPDATE SET wert = excluded.wert")
      .BindAll(static_cast<long long>(oid), key, name, scope, value)
      .Run();
}

// Reading also creates the set's record when it is missing, since SetOid runs first.
int TDatabaseProperty::GetValue(const PtString& key, const PtString& name, PtString& value, int scope) {
  int64_t oid = SetOid();
  if (oid <= 0) return PtErrCode::NotOpen;
  PtStatement st(*m_pBase,
                 "SELECT wert FROM property_wert WHERE satz = ? AND schluessel = ? AND name = ? AND bereich = ?");
  st.BindAll(static_cast<long long>(oid), key, name, scope);
  if (!st.Step()) return PtErrCode::NotFound;
  value = st.Text(0);
  return 0;
}

PtString TDatabaseProperty::GetText(const PtString& key) {
  PtString value;
  // The code can be dropped: on failure value is still the empty text, which is the answer for a
  // missing key.
  GetValue(key, PtString(), value);
  return value;
}
