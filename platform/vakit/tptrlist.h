#pragma once
// TPtrList: the base tools' list of pointers. It does not own its elements:
// whoever puts them in deletes them.
#include <cstddef>
#include <vector>

class TPtrList {
 public:
  explicit TPtrList(int blockSize = 10) { m_items.reserve(blockSize > 0 ? static_cast<size_t>(blockSize) : 0); }

  void AddTail(void* p) { m_items.push_back(p); }
  void AddHead(void* p) { m_items.insert(m_items.begin(), p); }
  int GetCount() const { return static_cast<int>(m_items.size()); }
  bool IsEmpty() const { return m_items.empty(); }
  // The element at a position, null outside the list.
  void* GetAt(int position) const {
    return position >= 0 && position < GetCount() ? m_items[static_cast<size_t>(position)] : nullptr;
  }
  void* GetHead() const { return GetAt(0); }
  void* GetTail() const { return GetAt(GetCount() - 1); }
  void RemoveAt(int position) {
    if (position >= 0 && position < GetCount()) m_items.erase(m_items.begin() + position);
  }
  // Empties the list; the elements stay where they are.
  void RemoveAll() { m_items.clear(); }

  auto begin() const { return m_items.begin(); }
  auto end() const { return m_items.end(); }

 private:
  std::vector<void*> m_items;
};
