// Compiled field definitions: accessors, the item condition and the value
// map.
#include "form/felddefinition/fielddefinition.h"

#include <algorithm>

// A part beyond the table answers 0, the same as a literal.
int FieldDefinition::GetTyp(int index) const {
  if (index < 0) return m_nTyp;
  return static_cast<size_t>(index) < m_anTeilTyp.size() ? m_anTeilTyp[static_cast<size_t>(index)] : 0;
}

int FieldDefinition::SetTyp(int typ, int index) {
  if (index > 99) return -1;
  if (index < 0) {
    m_nTyp = typ;
    return 0;
  }
  // Grows on demand and fills gaps with 0: setting index 3 in an empty table makes four entries,
  // the first three 0.
  if (static_cast<size_t>(index) >= m_anTeilTyp.size()) m_anTeilTyp.resize(static_cast<size_t>(index) + 1, 0);
  m_anTeilTyp[static_cast<size_t>(index)] = typ;
  return 0;
}

int FieldDefinition::GetMonat(int index) const {
  if (index < 0) return m_nMonat;
  return static_cast<size_t>(index) < m_anTeilMonat.size() ? m_anTeilMonat[static_cast<size_t>(index)] : 0;
}

// With the ids 5 and 9, position 0 gives 5 and moves to 1, which gives 9 and moves to -1. Loops
// should end on the position, not on the id.
int FieldDefinition::NextAbhaengige(int& pos) const {
  if (pos < 0 || static_cast<size_t>(pos) >= m_Abhaengige.size()) {
    pos = -1;
    return 0;
  }
  int id = m_Abhaengige[static_cast<size_t>(pos)];
  pos = static_cast<size_t>(pos) + 1 < m_Abhaengige.size() ? pos + 1 : -1;
  return id;
}

int FieldDefinition::AddAbhaengige(int feldId) {
  // The binary search needs the ascending order, which inserting at the found place keeps.
  auto it = std::lower_bound(m_Abhaengige.begin(), m_Abhaengige.end(), feldId);
  if (it != m_Abhaengige.end() && *it == feldId) return 1;
  m_Abhaengige.insert(it, feldId);
  return 0;
}

char FieldDefinition::GetDollarOperator(int feldNr) const {
  auto it = m_DollarOperatoren.find(feldNr);
  return it == m_DollarOperatoren.end() ? ' ' : it->second;
}

// When there is no record the output arguments keep their old values.
int FieldDefinition::GetDollarFaktor(int feldNr, char& op1, double& a, char& op2, double& b, int& n) const {
  auto it = m_DollarFaktoren.find(feldNr);
  if (it == m_DollarFaktoren.end()) return -1;
  op1 = it->second.m_cOperator1;
  a = it->second.m_dOperand1;
  op2 = it->second.m_cOperator2;
  b = it->second.m_dOperand2;
  n = it->second.m_nFeld;
  return 0;
}
