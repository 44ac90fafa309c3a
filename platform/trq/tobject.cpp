/*
 * Destroys an object when its last reference goes and forwards lock, store and unit calls to the
 * record or database, answering an error code, or false, for null.
 */
#include "trq/tobject.h"

int TObject::GetInterface(const TInterface&, TObject*& out) {
  out = nullptr;
  return -1;
}

// The count is copied first because it is gone after the delete; callers must not touch the object
// once 0 is answered.
int TObject::Forget() {
  int left = --m_nRefs;
  if (left <= 0) delete this;
  return left;
}

int TObject::Lock(PtObject* record, bool) { return record ? record->Lock() : PtErrCode::Error; }

int TObject::UnLock(PtObject* record) { return record ? record->Unlock() : PtErrCode::Error; }

bool TObject::IsLocked(PtObject* record) const { return record && record->HoldsLock(); }

bool TObject::IsLockedAnywhere(PtObject* record) const { return record && record->IsLockedAnywhere(); }

int TObject::Store(PtObject* record) { return record ? record->Store() : PtErrCode::Error; }

int TObject::BeginUnit(PtBase* base, TBaseContext*) { return base ? base->BeginUnit() : PtErrCode::UnitRefused; }

int TObject::CommitUnit(PtBase* base) { return base ? base->CommitUnit() : PtErrCode::NoUnit; }

int TObject::AbortUnit(PtBase* base) { return base ? base->AbortUnit() : PtErrCode::NoUnit; }
