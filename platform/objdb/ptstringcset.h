#pragma once
// PtStringCSet: the object-database library's collection of texts. Texts
// stay in the order they were added; Add does not look for duplicates, the
// callers that need distinct texts ask Contains first.
#include <vector>

#include "objdb/ptstring.h"

class PtStringCSet {
 public:
  void Empty() { m_texts.clear(); }
  bool IsEmpty() const { return m_texts.empty(); }
  int GetCount() const { return static_cast<int>(m_texts.size()); }
  // Appends the text; answers its position.
  int Add(const PtString& text) {
    m_texts.push_back(text);
    return GetCount() - 1;
  }
  // The text at a position (0-based); the empty text outside the set.
  PtString GetAt(int pos) const { return pos >= 0 && pos < GetCount() ? m_texts[static_cast<size_t>(pos)] : PtString(); }
  PtString operator[](int pos) const { return GetAt(pos); }
  // Position of the first equal text, -1 when none.
  int Find(const PtString& text) const {
    for (int i = 0; i < GetCount(); ++i)
      if (m_texts[static_cast<size_t>(i)] == text) return i;
    return -1;
  }
  bool Contains(const PtString& text) const { return Find(text) >= 0; }

  std::vector<PtString>::const_iterator begin() const { return m_texts.begin(); }
  std::vector<PtString>::const_iterator end() const { return m_texts.end(); }

 private:
  std::vector<PtString> m_texts;
};
