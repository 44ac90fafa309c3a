#pragma once
// TSortList: a list of pointers kept in the order of a comparison callback.
// The list does not own its elements.
#include <algorithm>
#include <vector>

class TSortList {
 public:
  // Compares two elements: negative, 0 or positive.
  using Compare = int (*)(void* a, void* b, TSortList* list);

  TSortList(int blockSize = 20, int mode = 0) : m_nBlock(blockSize), m_nMode(mode) {}
  void SetCompare(Compare compare) { m_compare = compare; }
  // Inserts the element before the first one that compares greater than it;
  // among equal elements the new one goes last. The comparison orders the
  // elements by a key: of two elements with equal keys, each compares 0 to
  // the other, or each greater than the other (then a new one goes first).
  // So the place is found by halving the list.
  void AddSorted(void* element) {
    auto it = m_items.end();
    if (m_compare)
      it = std::partition_point(m_items.begin(), m_items.end(),
                                [&](void* x) { return m_compare(x, element, this) <= 0; });
    m_items.insert(it, element);
  }
  // Adds the elements as AddSorted one after the other would, sorting them
  // once instead of moving the list for each.
  void AddAllSorted(std::vector<void*> elements) {
    if (!m_compare) {
      m_items.insert(m_items.end(), elements.begin(), elements.end());
      return;
    }
    auto kleiner = [this](void* a, void* b) { return m_compare(a, b, this) < 0; };
    std::stable_sort(elements.begin(), elements.end(), kleiner);
    // Equal elements that compare greater than each other go in the reverse
    // order of adding.
    for (auto lauf = elements.begin(); lauf != elements.end();) {
      auto ende = std::find_if(lauf + 1, elements.end(), [&](void* x) { return kleiner(*lauf, x); });
      if (ende - lauf > 1 && m_compare(*lauf, *(lauf + 1), this) > 0) std::reverse(lauf, ende);
      lauf = ende;
    }
    // A new element goes before the listed ones that compare greater than it.
    std::vector<void*> alle;
    alle.reserve(m_items.size() + elements.size());
    auto alt = m_items.begin();
    for (void* neu : elements) {
      while (alt != m_items.end() && m_compare(*alt, neu, this) <= 0) alle.push_back(*alt++);
      alle.push_back(neu);
    }
    alle.insert(alle.end(), alt, m_items.end());
    m_items.swap(alle);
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
