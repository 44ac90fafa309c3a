#pragma once
// TBaseContext: a caller's transaction context. Records marked for deletion
// are deleted when the caller commits the context, all in one unit.
#include <memory>
#include <vector>

#include "objdb/ptobject.h"

class TBaseContext {
 public:
  explicit TBaseContext(PtBase* base) : m_base(base) {}
  // Marks a stored record for deletion. The context does not own the record;
  // the caller keeps it alive until Commit.
  void DelObject(PtObject* record);
  // The same for a record the context keeps until Commit or Clear.
  void DelObject(std::unique_ptr<PtObject> record);
  // Deletes every marked record in one unit; 0, or the error of the first
  // failing deletion (then nothing is deleted).
  [[nodiscard]] int Commit();
  void Clear() {
    m_deletions.clear();
    m_owned.clear();
  }
  const std::vector<PtObject*>& Deletions() const { return m_deletions; }

 private:
  PtBase* m_base;
  std::vector<PtObject*> m_deletions;
  std::vector<std::unique_ptr<PtObject>> m_owned;
};
