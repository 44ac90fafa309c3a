#pragma once
// ZMVSplitString: splits a text at a separator, token by token.
//
// Tokens between two separators may be empty ("a;;b" gives a, "", b; "a;"
// gives a and ""). A separator at the very start is not found by the first
// search, so ";a" is the single token ";a". Only the first character of a
// longer separator is skipped between tokens.
#include "objdb/ptstring.h"

class ZMVSplitString {
 public:
  ZMVSplitString(const PtString& text, const PtString& separator);

  // 0 and the next token; -1 (token unchanged) when the text is used up.
  int GetNextToken(PtString& token);

 private:
  int m_nLaenge;       // length of the text
  PtString m_sText;
  PtString m_sTrenner;
  int m_nAnfang = 0;   // separator before the next token
  int m_nEnde = 0;     // separator after the last token
};
