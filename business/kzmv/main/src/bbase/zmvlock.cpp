#include "bbase/zmvlock.h"

#include <memory>

#include "objdb/pterr.h"
#include "trq/fvassert.h"
#include "vakit/ergebnis.h"
#include "vakit/messagequeue.h"

namespace {

// Lock mode and depth of the lock records.
constexpr int kLockMode = 4116;
constexpr int kLockDepth = 0;
// Store depth of a lock record.
constexpr int kStoreDepth = 3;

// The all set of the lock records of one connection, sorted for the
// searches; it goes with the connection.
struct LockAllSet : PtConnectionState {
  explicit LockAllSet(PtBase& base) : set(&base) {
    vakit::Unfehlbar(set.SortByIndex(CNGehaltspeicherLockAllSet::kIndex, 0));  // the schema's own index
  }
  CNGehaltspeicherLockAllSet set;
};

// Answers of a refresh that mean: locked by this workstation.
bool IsLockedByUs(int code) {
  return code == 0 || code == 2017 || code == 2023 || code == -2017 || code == -2023;
}

}  // namespace

ZMVLock::ZMVLock(PtBase* base, unsigned long lockType)
    : StammkernIndirectCSet(base, 0), m_LockSpec(PtLockSpec(kLockMode, kLockDepth)), m_nLockType(lockType) {
  if (!base) {
    FV_Assert(__FILE__, __LINE__, "pBase", "Lock funktioniert nur mit einer Datenbank");
    return;
  }
  m_pAllSet = &base->State<LockAllSet>().set;
}

ZMVLock::~ZMVLock() {
  // A failed release was reported by Freigeben; a destructor has no one to
  // answer.
  vakit::Verwirf(UnlockAll(), "reported by Freigeben");
  // Members still held (records that could not be released above, or that
  // were locked without the mark) give their locks up before the records
  // go.
  for (PtObject* member = GetFirst(); member; member = GetNext()) {
    auto* record = static_cast<CNGehaltspeicherLock*>(member);
    vakit::Verwirf(record->Unlock(m_LockSpec), "the connection drops it at the latest");
    if (m_bMarkieren) record->ClearStateBits(PtState::LockSetMark);
    Unget(record);
  }
  RemoveAll();
  m_Records.clear();
}

bool ZMVLock::Markiert(const CNGehaltspeicherLock* record) const {
  return (record->GetState() & PtState::LockSetMark) != 0;
}

CNGehaltspeicherLock* ZMVLock::Suche(unsigned long key, int& code) {
  PtSearchSpec spec;
  spec.Add(PtSearchSpec::KindULong, 1, static_cast<uint32_t>(m_nLockType));
  spec.Add(PtSearchSpec::KindULong, 1, static_cast<uint32_t>(key));
  spec.Add(PtSearchSpec::KindULong, 1, 0);
  CNGehaltspeicherLock* found = nullptr;
  code = m_pAllSet->baseSearch(spec, CNGehaltspeicherLockAllSet::SearchAtOrAfter, 3, nullptr, nullptr, found);
  if (code != 0) return nullptr;
  if (found->Getm_Typ() == m_nLockType && found->Getm_Schluessel() == key) return found;
  // The search stops at the next record in index order: not ours.
  m_pAllSet->Unget(found);
  code = PtErrCode::NotFound;
  return nullptr;
}

CNGehaltspeicherLock* ZMVLock::Find(unsigned long key) {
  if (!m_pAllSet) FV_Assert(__FILE__, __LINE__, "m_pAllSet", "Lock funktioniert nur mit AllSet.");
  auto it = m_Records.find(key);
  if (it != m_Records.end()) return it->second.get();
  if (!m_pAllSet) return nullptr;

  int code = 0;
  CNGehaltspeicherLock* record = Suche(key, code);
  if (!record && code != PtErrCode::NotFound) {
    Error(code, "FindObject");
    return nullptr;
  }
  if (!record) {
    // The first lock of this type and key: the record is made now.
    auto neu = std::make_unique<CNGehaltspeicherLock>(m_pAllSet->GetBase(), static_cast<uint32_t>(m_nLockType),
                                                       static_cast<uint32_t>(key));
    neu->Setm_Zeit(0);
    int rc = neu->Store(kStoreDepth, nullptr, nullptr);
    if (rc == 0) {
      record = neu.release();
    } else if (rc == PtErrCode::Duplicate) {
      // Another workstation made it meanwhile.
      neu.reset();
      record = Suche(key, code);
      if (!record) {
        Error(code, "FindObject");
        return nullptr;
      }
    } else {
      Error(rc, "FindObject");
      return nullptr;
    }
  }
  m_Records[key].reset(record);
  return record;
}

int ZMVLock::LockVorgang(unsigned long key) {
  CNGehaltspeicherLock* record = Find(key);
  if (!record) return -2;
  int rc = record->Refresh(&m_LockSpec, nullptr);
  if (IsLockedByUs(rc)) {
    if (m_bMarkieren && (record->GetState() & PtState::Transient) == 0) record->SetStateBits(PtState::LockSetMark);
    if (StammkernIndirectCSet::Find(record) != 0) Append(record, 1);
    return 0;
  }
  if (rc == PtErrCode::LockedElsewhere) return -1;
  Error(rc, "Locking");
  return -2;
}

bool ZMVLock::HaeltVorgang(unsigned long key) {
  CNGehaltspeicherLock* record = Find(key);
  return record && record->HoldsLock();
}

int ZMVLock::Freigeben(CNGehaltspeicherLock* record) {
  // The record was read when it was locked, and no one else writes it while
  // it is: a stamp equal to the stored one is not written again (releases
  // within one second, as in a run over many certificates). A record never
  // released (time 0) is always stamped.
  const int32_t vorher = record->Getm_Zeit();
  const int32_t zeit = PtTime().ToInt();
  int stored = 0;
  if (zeit != vorher || vorher == 0) {
    record->Setm_Zeit(zeit);
    stored = record->Store(kStoreDepth, nullptr, nullptr);
    if (stored != 0) {
      record->Setm_Zeit(vorher);  // what the database still holds
      Error(stored, "Storing");
    }
  }
  // The lock is given up even when the time could not be stored: a record
  // left locked would shut every other workstation out.
  int unlocked = record->Unlock(m_LockSpec);
  if (unlocked != 0) {
    Error(unlocked, "Unlocking");
    return -2;
  }
  if (m_bMarkieren) record->ClearStateBits(PtState::LockSetMark);
  if (StammkernIndirectCSet::Find(record) == 0) RemoveCurrent(1);
  return stored == 0 ? 0 : -2;
}

int ZMVLock::UnlockVorgang(unsigned long key, CNGehaltspeicherLock* record) {
  if (!record) record = Find(key);
  if (!record) return -1;
  if (!Markiert(record)) return 0;
  return Freigeben(record);
}

int ZMVLock::UnlockAll() {
  // Every key is given up; the answer is the first that failed.
  int answer = 0;
  for (auto& [key, held] : m_Records) {
    CNGehaltspeicherLock* record = held ? held.get() : Find(key);
    const int rc = !record ? -1 : Markiert(record) ? Freigeben(record) : 0;
    if (answer == 0) answer = rc;
  }
  return answer;
}

PtTime ZMVLock::LastLock(unsigned long key) {
  PtTime time = PtTime::Null();
  CNGehaltspeicherLock* record = Find(key);
  if (record) {
    record->Refresh(nullptr, nullptr);
    time = PtTime::FromInt(record->Getm_Zeit());
  }
  return time;
}

void ZMVLock::Error(int code, const char* operation) {
  MessageQueue& q = GetMessageQueue();
  // The lock type, the step and the database's reason say what failed; the
  // source file is no concern of the person reading the line.
  q << error << "ZMVLock(" << m_nLockType;
  if (operation)
    q << ") - " << operation << ": Fehler ";
  else
    q << "): Fehler ";
  q << PtString(PErr(code, 0, 0).Text()) << endl;
}
