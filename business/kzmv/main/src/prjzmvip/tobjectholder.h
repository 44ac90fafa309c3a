#pragma once
// TObjectHolder: holds one framework object pointer for a scope and releases
// it (Forget) when the scope ends.
#include "trq/tobject.h"

class TObjectHolder {
 public:
  explicit TObjectHolder(TObject* object = nullptr) : m_pObject(object) {}
  ~TObjectHolder() {
    if (m_pObject) m_pObject->Forget();
  }
  TObjectHolder(const TObjectHolder&) = delete;
  TObjectHolder& operator=(const TObjectHolder&) = delete;

  TObject* Get() const { return m_pObject; }
  // The pointer to hand to a getter with an out-pointer.
  TObject*& Out() { return m_pObject; }

 private:
  TObject* m_pObject;
};
