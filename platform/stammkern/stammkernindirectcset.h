#pragma once
// StammkernIndirectCSet: an object set of the master-data schema that refers
// to records it does not own (an indirect set). It keeps its members in the
// order they were appended and a current position for Find and
// RemoveCurrent.
#include <algorithm>
#include <vector>

#include "objdb/ptbase.h"
#include "objdb/ptobject.h"

class StammkernIndirectCSet {
 public:
  explicit StammkernIndirectCSet(PtBase* base, int /*flags*/ = 0) : m_pBase(base) {}
  virtual ~StammkernIndirectCSet() = default;
  StammkernIndirectCSet(const StammkernIndirectCSet&) = delete;
  StammkernIndirectCSet& operator=(const StammkernIndirectCSet&) = delete;

  PtBase* GetBase() const { return m_pBase; }
  int GetCount() const { return static_cast<int>(m_members.size()); }

  // Appends a member; 0.
  int Append(PtObject* record, int /*flags*/ = 1) {
    if (!record) return PtErrCode::Error;
    m_members.push_back(record);
    return 0;
  }
  // 0 when the record is a member; it becomes the current one.
  int Find(PtObject* record) {
    auto it = std::find(m_members.begin(), m_members.end(), record);
    if (it == m_members.end()) return PtErrCode::NotFound;
    m_nCurrent = static_cast<int>(it - m_members.begin());
    return 0;
  }
  // Removes the current member; 0, or NotFound without one.
  int RemoveCurrent(int /*flags*/ = 1) {
    if (m_nCurrent < 0 || m_nCurrent >= GetCount()) return PtErrCode::NotFound;
    m_members.erase(m_members.begin() + m_nCurrent);
    m_nCurrent = -1;
    return 0;
  }
  // The first member and each next one; null past the last.
  PtObject* GetFirst() {
    m_nCurrent = m_members.empty() ? -1 : 0;
    return m_members.empty() ? nullptr : m_members.front();
  }
  PtObject* GetNext() {
    if (m_nCurrent < 0 || m_nCurrent + 1 >= GetCount()) return nullptr;
    return m_members[static_cast<size_t>(++m_nCurrent)];
  }
  // Gives up the set's hold on a member's memory; the set refers to records
  // it does not own, so the record itself stays as it is.
  int Unget(PtObject* /*record*/) { return 0; }
  void RemoveAll() {
    m_members.clear();
    m_nCurrent = -1;
  }

 private:
  PtBase* m_pBase;
  std::vector<PtObject*> m_members;
  int m_nCurrent = -1;
};
