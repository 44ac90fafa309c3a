#pragma once
// TObject: base of all framework objects. References are counted through
// Remember and Forget (the last Forget destroys); locks, stores and
// transaction units act on stored records of the object database.
#include "objdb/ptbase.h"
#include "objdb/ptobject.h"

class TBaseContext;

// A request for an interface: the project number it is addressed to, a
// second number (0 in every request of the modules), the interface id.
struct TInterface {
  int m_nProject = 0;
  int m_nZweit = 0;
  int m_nInterfaceId = 0;
  TInterface() = default;
  TInterface(int project, int zweit, int interfaceId)
      : m_nProject(project), m_nZweit(zweit), m_nInterfaceId(interfaceId) {}
};

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;

  // Virtual operations, in the framework's order.
  virtual int CheckObjList() { return 0; }
  virtual int EndTrans(int /*commit*/) { return 0; }
  virtual ~TObject() = default;
  virtual int GetInterface(const TInterface& request, TObject*& out);
  virtual int GetInterfaceId() { return 0; }
  [[nodiscard]] virtual int LockObject() { return 0; }
  [[nodiscard]] virtual int UnLockObject() { return 0; }

  void Remember() { ++m_nRefs; }
  // Drops one reference; destroys the object with the last one. Answers the
  // references left.
  int Forget();
  int GetRefCount() const { return m_nRefs; }

  // Record locks of a stored record, for this workstation. Lock answers 0
  // when the record is locked by this workstation afterwards,
  // PtErrCode::LockedElsewhere when another one holds it.
  [[nodiscard]] int Lock(PtObject* record, bool flag = true);
  [[nodiscard]] int UnLock(PtObject* record);
  // Whether this workstation holds the record's lock.
  bool IsLocked(PtObject* record) const;
  // Whether any workstation holds it.
  bool IsLockedAnywhere(PtObject* record) const;
  [[nodiscard]] int Store(PtObject* record);

  // Transaction units on a database. BeginUnit answers 0 or
  // PtErrCode::UnitRefused; the context is accepted for the framework's
  // signature and may be null.
  [[nodiscard]] int BeginUnit(PtBase* base, TBaseContext* context = nullptr);
  [[nodiscard]] int CommitUnit(PtBase* base);
  [[nodiscard]] int AbortUnit(PtBase* base);

 private:
  int m_nRefs = 1;  // the creator's reference
};

// Holds one reference for a scope. It takes over the reference its object
// was made with (the count starts at 1) and adds none; RefAuf adds one for
// an object held elsewhere. The tax forms' register object counts the other
// way (it starts at 0 and its holder adds the first reference; see
// GesellschafterRef there).
template <typename T>
class TRef {
 public:
  TRef() = default;
  explicit TRef(T* p) : m_p(p) {}  // takes over a reference
  ~TRef() { Reset(); }
  TRef(const TRef&) = delete;
  TRef& operator=(const TRef&) = delete;
  TRef(TRef&& o) noexcept : m_p(o.m_p) { o.m_p = nullptr; }
  TRef& operator=(TRef&& o) noexcept {
    if (this != &o) Reset(o.Release());
    return *this;
  }
  T* Get() const { return m_p; }
  T* operator->() const { return m_p; }
  T*& Out() {
    Reset();
    return m_p;
  }
  // For a parameter the callee reads and may replace: it gives back the
  // reference of what it replaces and hands out one for what it writes.
  T*& InOut() { return m_p; }
  explicit operator bool() const { return m_p != nullptr; }
  void Reset(T* p = nullptr) {
    if (m_p) m_p->Forget();
    m_p = p;
  }
  T* Release() {
    T* p = m_p;
    m_p = nullptr;
    return p;
  }

 private:
  T* m_p = nullptr;
};

// A reference of its own to an object held elsewhere.
template <typename T>
TRef<T> RefAuf(T* p) {
  if (p) p->Remember();
  return TRef<T>(p);
}

// The object of a reference as a T, with that reference; empty, and the
// reference given back, when the object is no T.
template <typename T, typename U>
TRef<T> RefAls(TRef<U> ref) {
  T* p = dynamic_cast<T*>(ref.Get());
  if (!p) return {};
  ref.Release();
  return TRef<T>(p);
}
