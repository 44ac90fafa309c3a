#pragma once
// TSortList: a list of pointers kept in the order of a comparison callback.
// The list does not own its elements.
#include <vector>

class TSortList {
 public:
  // Compares two elements: negative, 0 or positive.
  using Compare = int (*)(void* a, void* b, TSortList* list);

  TSortList(int blockSize = 20, int mode = 0) : m_nBlock(blockSize), m_nMode(mode) {}
  void SetCompare(Compare compare) { m_compare = compare; }
  // Inserts the element before the first one that compares greater than it;
  // among equal elements the new one goes last.
  void AddSorted(void* element) {
    auto it = m_items.begin();
    if (m_compare)
      while (it != m_items.end() && m_compare(*it, element, this) <= 0) ++it;
    else
      it = m_items.end();
    m_items.insert(it, element);
  }
  int GetCount() const { return static_cast<int>(m_items.size()); }
  void* GetAt(int pos) const { return m_items[static_cast<size_t>(pos)]; }
  const std::vector<void*>& Items() const { return m_items; }
  void RemoveAll() { m_items.clear(); }

 private:
  [[maybe_unused]] int m_nBlock;
  [[maybe_unused]] int m_nMode;
  Compare m_compare = nullptr;
  std::vector<void*> m_items;
};
