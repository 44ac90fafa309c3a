#pragma once
// The payroll schema's lock records: one stored record per lock type and key
// (CNGehaltspeicherLock), found through the all set of a database
// (CNGehaltspeicherLockAllSet) by the index "CNGehaltspeicherLockIndex"
// (type, key). A record is held by a workstation through the object
// database's record lock; the lock goes with the connection.
#include <cstdint>

#include "objdb/ptbase.h"
#include "objdb/ptobject.h"
#include "objdb/ptspec.h"

// Answers of a refresh that takes the lock (besides 0 and the errors of
// PtErrCode): the record was already held by this workstation.
namespace PtLockCode {
constexpr int AlreadyHeld = 2017;
}  // namespace PtLockCode

class CNGehaltspeicherLock : public PtObject {
 public:
  explicit CNGehaltspeicherLock(PtBase* base);
  CNGehaltspeicherLock(PtBase* base, uint32_t typ, uint32_t schluessel);

  // Makes the table once per connection.
  [[nodiscard]] static int EnsureSchema(PtBase* base);

  uint32_t Getm_Typ() const { return m_nTyp; }
  uint32_t Getm_Schluessel() const { return m_nSchluessel; }
  // Time of day of the last release, in PtTime's int form.
  int32_t Getm_Zeit() const { return m_nZeit; }
  void Setm_Typ(uint32_t typ) { m_nTyp = typ; }
  void Setm_Schluessel(uint32_t schluessel) { m_nSchluessel = schluessel; }
  void Setm_Zeit(int32_t zeit) { m_nZeit = zeit; }

  // Stores the record: 0, PtErrCode::Duplicate when a record with the same
  // type and key was stored meanwhile (by any workstation), another code on
  // error.
  [[nodiscard]] int Store() override { return Store(3, nullptr, nullptr); }
  [[nodiscard]] int Store(int depthMode, const PtLockSpec* lock, const PtWatchSpec* watch);
  [[nodiscard]] int Delete() override;
  // Re-reads the record without taking its lock.
  int Refresh() override { return Refresh(nullptr, nullptr); }
  // Re-reads the record; with a lock specification that takes locks, the
  // record's lock is taken first: 0 when taken now, PtLockCode::AlreadyHeld
  // when this workstation held it already, PtErrCode::LockedElsewhere when
  // another one holds it, PtErrCode::NotFound when the record is gone.
  int Refresh(const PtLockSpec* lock, const PtWatchSpec* watch);
  // Gives the record's lock up; 0, also when it was not held.
  using PtObject::Unlock;
  [[nodiscard]] int Unlock(const PtLockSpec& lock);

  // Used by the all set for the records it finds.
  void Laden(int64_t oid, uint32_t typ, uint32_t schluessel, int32_t zeit);

 private:
  int Lesen();

  uint32_t m_nTyp = 0;
  uint32_t m_nSchluessel = 0;
  int32_t m_nZeit = 0;
};

// All lock records of one database.
class CNGehaltspeicherLockAllSet {
 public:
  static constexpr const char* kIndex = "CNGehaltspeicherLockIndex";
  // Search mode: the first record at or after the key in index order.
  static constexpr int SearchAtOrAfter = 5;

  explicit CNGehaltspeicherLockAllSet(PtBase* base);
  CNGehaltspeicherLockAllSet(const CNGehaltspeicherLockAllSet&) = delete;
  CNGehaltspeicherLockAllSet& operator=(const CNGehaltspeicherLockAllSet&) = delete;

  PtBase* GetBase() const { return m_pBase; }
  // Orders the set by an index; 0 for "CNGehaltspeicherLockIndex",
  // PtErrCode::NotFound for an index the schema does not have.
  int SortByIndex(const char* index, int sortOperation);
  // Searches by the index the set is sorted by, with up to three components
  // (type, key, 0). Answers 0 and a new record object in out (release it with
  // Unget or delete it), PtErrCode::NotFound when there is none, another code
  // on error (also when the set is not sorted by an index). Mode
  // SearchAtOrAfter gives the first record at or after the key, which may be
  // of another type or key; any other mode an exact match only.
  int baseSearch(const PtSearchSpec& spec, int mode, int components, const PtLockSpec* lock,
                 const PtWatchSpec* watch, CNGehaltspeicherLock*& out);
  // Releases a record that a search handed out.
  int Unget(CNGehaltspeicherLock* record);

 private:
  PtBase* m_pBase;
  bool m_bSorted = false;
};
