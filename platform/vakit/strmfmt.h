#pragma once
// StrmFmt: the base tools' formatter of numbers and dates into text, and the
// conversions between texts and dates.
#include <cstdint>

#include "objdb/ptdate.h"
#include "objdb/ptstring.h"

// Date styles of StrmFmt.
enum TYPE_DATE {
  DATE_STYLE_JJJJMMTT = 1,  // "JJJJ.MM.TT"
  DATE_STYLE_TTMMJJJJ = 2,  // "TT.MM.JJJJ"
  DATE_STYLE_TTMMJJ = 3,    // "TT.MM.JJ"
  DATE_STYLE_MMJJJJ = 7,    // "MM.JJJJ"
  DATE_STYLE_MMJJ = 8,      // "MM.JJ"
  DATE_STYLE_MMMJJJJ = 9,   // "Mär 2021"
  DATE_STYLE_MMMJJ = 10,    // "Mär 21"
};

// Number styles of StrmFmt.
enum TYPE_NUMBER {
  NUMBER_STYLE_PLAIN = 0,      // decimal comma, no thousands separator: "1234,50"
  NUMBER_STYLE_THOUSANDS = 1,  // decimal comma and thousands dots: "1.234,50"
};

class StrmFmt {
 public:
  StrmFmt() = default;
  explicit StrmFmt(const PtString& text) : m_text(text) {}
  // A double in the default number format: two decimals, "." as decimal
  // point, no thousands separator (zero reads "0.00").
  explicit StrmFmt(double value);
  // A double in a number style with the given number of decimals.
  StrmFmt(double value, int style, int decimals);
  explicit StrmFmt(long value);
  explicit StrmFmt(int value) : StrmFmt(static_cast<long>(value)) {}
  // A date in a date style; the null date in style 2 reads "00.00.0000".
  StrmFmt(const PtDate& date, int dateStyle);

  const PtString& GetText() const { return m_text; }
  operator const PtString&() const { return m_text; }  // NOLINT
  const char* StrGet() const { return m_text.StrGet(); }
  StrmFmt& operator=(const PtString& text) {
    m_text = text;
    return *this;
  }

  static PtString FormatNumber(double value, int style, int decimals);
  static PtString FormatDate(const PtDate& date, int dateStyle);

 private:
  PtString m_text;
};

// "TT.MM.JJJJ" of a date ("00.00.0000" for the null date).
PtString ConvertDateToString(const PtDate& date);
// Reads a date "TT.MM.JJJJ" (also one-digit parts and "TT.MM.JJ", with the
// given separator) or "JJJJMMTT"; answers 1 and sets date when the text was a
// valid date, else 0 and date stays.
int ConvertStringToDate(const PtString& text, PtDate& date, char separator = '.');
// Reads a date in a format made of "JJJJ", "MM" and "TT" and literal
// separators ("JJJJ.MM.TT", "TT.MM.JJJJ", "JJJJMMTT"); the text must fill the
// format exactly. Answers 1 and sets date when it is a valid date, else 0 and
// date stays.
int ConvertStringToDate(const PtString& text, PtDate& date, const char* format);
// Reads "HH:MM" or "HH:MM:SS"; 1 when valid.
int ConvertStringToTime(const PtString& text, PtTime& time);
