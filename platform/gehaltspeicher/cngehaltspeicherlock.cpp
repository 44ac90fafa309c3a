/*
 * Keeps one table row per pair of typ and schluessel, with a zeit value, and lets callers find
 * such a row and hold the object lock on it. A search needs SortByIndex first; baseSearch then
 * hands out a filled record, Refresh locks and rereads it, Unlock releases the lock and Unget
 * frees the object. The object id steers the record: Store, Delete, Refresh and Unlock all decide
 * by it whether a row exists.
 */
#include "gehaltspeicher/cngehaltspeicherlock.h"

#include <string_view>

#include "vakit/ergebnis.h"

namespace {
// The UNIQUE pair makes a second row with the same typ and schluessel fail, so Store answers with
// the database's code instead of creating a duplicate.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS cn_gehaltspeicher_lock(
  oid INTEGER PRIMARY KEY, typ INTEGER NOT NULL, schluessel INTEGER NOT NULL, zeit INTEGER NOT NULL DEFAULT 0,
  UNIQUE(typ, schluessel));
)";
}  // namespace

// --- CNGehaltspeicherLock ----------------------------------------------------

// A schema that cannot be made shows in the answer of the first statement on
// its table.
CNGehaltspeicherLock::CNGehaltspeicherLock(PtBase* base) : PtObject(base) {
  vakit::Verwirf(EnsureSchema(base), "shown by the first statement on its table");
}

CNGehaltspeicherLock::CNGehaltspeicherLock(PtBase* base, uint32_t typ, uint32_t schluessel)
    : PtObject(base), m_nTyp(typ), m_nSchluessel(schluessel) {
  vakit::Verwirf(EnsureSchema(base), "shown by the first statement on its table");
}

// A null base gives NotOpen, so both classes can be constructed without a database and report it
// at their first real operation.
int CNGehaltspeicherLock::EnsureSchema(PtBase* base) {
  return base ? base->EnsureSchema("gehaltspeicher", kSchema) : PtErrCode::NotOpen;
}

// Fills the object from a row already read. Setting the object id makes it count as stored, so a
// later Store updates that row instead of inserting one.
void CNGehaltspeicherLock::Laden(int64_t oid, uint32_t typ, uint32_t schluessel, int32_t zeit) {
  SetOid(oid);
  m_nTyp = typ;
  m_nSchluessel = schluessel;
  m_nZeit = zeit;
}

int CNGehaltspeicherLock::Store(int, const PtLockSpec*, const PtWatchSpec*) {
  PtBase* base = GetBase();
  if (!base) return PtErrCode::NotOpen;
  if (int rc = EnsureSchema(base)) return rc;
  if (IsStored()) {
    return PtStatement(*base, "UPDATE cn_gehaltspeicher_lock SET typ = ?, schluessel = ?, zeit = ? WHERE oid = ?")
        .BindAll(m_nTyp, m_nSchluessel, m_nZeit, static_cast<long long>(GetOid()))
        .Run();
  }
  // The id comes before the insert because the row carries it as its primary key.
  if (int rc = AssignOid()) return rc;
  int rc = PtStatement(*base, "INSERT INTO cn_gehaltspeicher_lock(oid, typ, schluessel, zeit) VALUES(?,?,?,?)")
               .BindAll(static_cast<long long>(GetOid()), m_nTyp, m_nSchluessel, m_nZeit)
               .Run();
  // Without this reset the next Store would take the update branch for a row that was never
  // written.
  if (rc != 0) SetOid(0);
  return rc;
}

// An object without a row counts as deleted. The id is cleared only on success, so a failed delete
// can be repeated.
int CNGehaltspeicherLock::Delete() {
  if (!IsStored()) return 0;
  int rc = PtStatement(*GetBase(), "DELETE FROM cn_gehaltspeicher_lock WHERE oid = ?")
               .Bind(1, static_cast<long long>(GetOid()))
               .Run();
  if (rc == 0) SetOid(0);
  return rc;
}

// Needs a base and an object id, which Refresh checks beforehand. The fields change only once a
// row was read; on failure they keep their old values.
int CNGehaltspeicherLock::Lesen() {
  PtStatement st(*GetBase(), "SELECT typ, schluessel, zeit FROM cn_gehaltspeicher_lock WHERE oid = ?");
  st.Bind(1, static_cast<long long>(GetOid()));
  if (!st.Step()) return st.Error() ? st.Error() : PtErrCode::NotFound;
  m_nTyp = static_cast<uint32_t>(st.Int(0));
  m_nSchluessel = static_cast<uint32_t>(st.Int(1));
  m_nZeit = static_cast<int32_t>(st.Int(2));
  return 0;
}

// Takes the lock before reading, so the fields show the row as it stands under the lock.
// AlreadyHeld is no abort: the row is still reread and the code returned afterwards.
int CNGehaltspeicherLock::Refresh(const PtLockSpec* lock, const PtWatchSpec*) {
  if (!GetBase()) return PtErrCode::NotOpen;
  if (!IsStored()) return PtErrCode::NotFound;
  int answer = 0;
  bool taken = false;
  if (lock && lock->TakesLock()) {
    if (HoldsLock()) {
      answer = PtLockCode::AlreadyHeld;
    } else {
      int rc = PtObject::Lock();
      if (rc != 0) return rc;
      taken = true;
    }
  }
  if (int rc = Lesen()) {
    // Gives back only a lock taken in this call; one held before stays with the caller.
    if (taken) vakit::Verwirf(PtObject::Unlock(), "the read error is the answer");
    return rc;
  }
  return answer;
}

int CNGehaltspeicherLock::Unlock(const PtLockSpec&) { return IsStored() ? PtObject::Unlock() : 0; }

// --- CNGehaltspeicherLockAllSet ----------------------------------------------

CNGehaltspeicherLockAllSet::CNGehaltspeicherLockAllSet(PtBase* base) : m_pBase(base) {
  vakit::Verwirf(CNGehaltspeicherLock::EnsureSchema(base), "shown by the first statement on its table");
}

// Accepts only kIndex; a refused name leaves an earlier selection in force.
int CNGehaltspeicherLockAllSet::SortByIndex(const char* index, int) {
  if (!index || std::string_view(index) != kIndex) return PtErrCode::NotFound;
  m_bSorted = true;
  return 0;
}

// With rows (3,5) and (4,1), SearchAtOrAfter for 3,6 finds (4,1), while any other mode finds
// nothing. For 3 alone both find (3,5), the lowest schluessel of that typ.
int CNGehaltspeicherLockAllSet::baseSearch(const PtSearchSpec& spec, int mode, int components, const PtLockSpec*,
                                           const PtWatchSpec*, CNGehaltspeicherLock*& out) {
  out = nullptr;
  if (!m_pBase) return PtErrCode::NotOpen;
  // The bounds keep every spec.At(i) below within the components the spec holds.
  if (!m_bSorted || components < 1 || components > 3 || components > spec.Count()) return PtErrCode::Error;
  for (int i = 0; i < components; ++i)
    if (spec.At(i).kind != PtSearchSpec::KindULong) return PtErrCode::Error;
  if (int rc = CNGehaltspeicherLock::EnsureSchema(m_pBase)) return rc;
  // Only the components given take part; a missing key counts from 0.
  long long typ = spec.At(0).value;
  long long schluessel = components >= 2 ? spec.At(1).value : 0;
  const char* sql =
      mode == SearchAtOrAfter
          ? "SELECT oid, typ, schluessel, zeit FROM cn_gehaltspeicher_lock WHERE typ > ?1 OR (typ = ?1 AND "
            "schluessel >= ?2) ORDER BY typ, schluessel LIMIT 1"
          : (components >= 2 ? "SELECT oid, typ, schluessel, zeit FROM cn_gehaltspeicher_lock WHERE typ = ?1 AND "
                               "schluessel = ?2 LIMIT 1"
                             : "SELECT oid, typ, schluessel, zeit FROM cn_gehaltspeicher_lock WHERE typ = ?1 "
                               "ORDER BY schluessel LIMIT 1");
  PtStatement st(*m_pBase, sql);
  st.BindAll(typ, schluessel);
  if (!st.Step()) return st.Error() ? st.Error() : PtErrCode::NotFound;
  // Created only after a hit, so out stays null on every error. The caller owns the record and
  // returns it through Unget.
  auto* record = new CNGehaltspeicherLock(m_pBase);
  record->Laden(st.Int(0), static_cast<uint32_t>(st.Int(1)), static_cast<uint32_t>(st.Int(2)),
                static_cast<int32_t>(st.Int(3)));
  out = record;
  return 0;
}

int CNGehaltspeicherLockAllSet::Unget(CNGehaltspeicherLock* record) {
  delete record;
  return 0;
}
