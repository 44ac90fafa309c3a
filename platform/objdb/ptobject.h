#pragma once
// PtObject: base of every stored record of the schema libraries. A record
// lives in one database, has an object id once stored, and a state word in
// which the lock machinery keeps its marks.
#include <cstdint>

#include "objdb/ptbase.h"

// Bits of the state word.
namespace PtState {
constexpr uint32_t Deleted = 0x0100;
constexpr uint32_t Transient = 0x0400;  // read by the lock, never set by it
constexpr uint32_t LockSetMark = 0x0800;  // locked through a lock set
}  // namespace PtState

class PtObject {
 public:
  explicit PtObject(PtBase* base) : m_base(base) {}
  virtual ~PtObject() = default;
  PtObject(const PtObject&) = delete;
  PtObject& operator=(const PtObject&) = delete;

  PtBase* GetBase() const { return m_base; }
  int64_t GetOid() const { return m_oid; }
  bool IsStored() const { return m_oid > 0; }
  uint32_t GetState() const { return m_state; }
  void SetState(uint32_t state) { m_state = state; }
  void SetStateBits(uint32_t bits) { m_state |= bits; }
  void ClearStateBits(uint32_t bits) { m_state &= ~bits; }

  // Writes the record (a new one gets its object id first); 0 or an error
  // code of PtErrCode.
  [[nodiscard]] virtual int Store() = 0;
  // Removes the record from the database; 0 or an error code.
  [[nodiscard]] virtual int Delete() = 0;
  // Reads the record again from the database; 0, PtErrCode::NotFound or an
  // error code.
  virtual int Refresh() = 0;

  // The record lock of this object for the workstation of its database.
  [[nodiscard]] int Lock() { return m_base && IsStored() ? m_base->LockRecord(m_oid) : PtErrCode::Error; }
  [[nodiscard]] int Unlock() { return m_base && IsStored() ? m_base->UnlockRecord(m_oid) : PtErrCode::Error; }
  bool HoldsLock() const { return m_base && IsStored() && m_base->HoldsLock(m_oid); }
  bool IsLockedAnywhere() const { return m_base && IsStored() && m_base->IsRecordLocked(m_oid); }

 protected:
  // A new object id for a record about to be stored for the first time.
  int AssignOid() {
    if (IsStored()) return 0;
    if (!m_base) return PtErrCode::NotOpen;
    m_oid = m_base->NewOid();
    return m_oid > 0 ? 0 : PtErrCode::Error;
  }
  void SetOid(int64_t oid) { m_oid = oid; }

 private:
  PtBase* m_base;
  int64_t m_oid = 0;
  uint32_t m_state = 0;
};
