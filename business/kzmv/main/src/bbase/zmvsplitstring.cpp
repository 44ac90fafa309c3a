/*
 * Walks the text with two offsets; when no further separator is found, the end becomes the text
 * length, so the next call answers -1.
 */
#include "bbase/zmvsplitstring.h"

ZMVSplitString::ZMVSplitString(const PtString& text, const PtString& separator)
    : m_nLaenge(text.Len()), m_sText(text), m_sTrenner(separator) {}

int ZMVSplitString::GetNextToken(PtString& token) {
  if (m_nEnde >= m_nLaenge) return -1;
  m_nEnde = m_sText.Find(m_sTrenner, m_nAnfang + 1);
  if (m_nEnde < 0) m_nEnde = m_nLaenge;
  int start = m_nAnfang;
  if (m_nAnfang > 0) {
    ++m_nAnfang;
    ++start;
  }
  token = m_sText.Copy(start, m_nEnde - start);
  m_nAnfang = m_nEnde;
  return 0;
}
