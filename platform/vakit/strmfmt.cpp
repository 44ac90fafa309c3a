/*
 * Turns numbers and dates into display text and reads dates and times back from text. The StrmFmt
 * constructors do the formatting at once and keep the result in m_text; the plain double form
 * keeps the decimal point, while FormatNumber writes a comma. The reading functions answer 1 or 0
 * and assign the caller's variable only after the value passed its check, so a failure leaves it
 * unchanged.
 */
#include "vakit/strmfmt.h"

#include <cmath>
#include <cstdio>

namespace {
const char* const kMonths[] = {"Jan", "Feb", "Mär", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
}

StrmFmt::StrmFmt(double value) : m_text(PtString::FromDouble(value, 2)) {
  // A small negative such as -0.004 rounds to "-0.00"; the sign is dropped.
  if (m_text == "-0.00") m_text = "0.00";
}

StrmFmt::StrmFmt(double value, int style, int decimals) : m_text(FormatNumber(value, style, decimals)) {}

StrmFmt::StrmFmt(long value) : m_text(value) {}

StrmFmt::StrmFmt(const PtDate& date, int dateStyle) : m_text(FormatDate(date, dateStyle)) {}

PtString StrmFmt::FormatNumber(double value, int style, int decimals) {
  if (decimals < 0) decimals = 0;
  PtString plain = PtString::FromDouble(value, decimals);
  bool negative = plain.Len() > 0 && plain[0] == '-';
  if (negative) plain.Cut(0, 1);
  int point = plain.Find('.');
  PtString whole = point < 0 ? plain : plain.Left(point);
  PtString frac = point < 0 ? PtString() : plain.Copy(point + 1);
  if (style == NUMBER_STYLE_THOUSANDS) {
    // Working from the right keeps the positions still to come valid: 1234567 becomes "1234.567",
    // then "1.234.567". Three digits or fewer get no point.
    for (int pos = whole.Len() - 3; pos > 0; pos -= 3) whole.Insert(pos, ".");
  }
  PtString out = whole;
  if (decimals > 0) out += "," + frac;
  // The sign returns only if a nonzero digit survived rounding: -0.004 with two decimals gives
  // "0,00", -0.006 gives "-0,01".
  bool zero = true;
  for (char c : plain.Bytes())
    if (c >= '1' && c <= '9') zero = false;
  if (negative && !zero) out.Insert(0, "-");
  return out;
}

PtString StrmFmt::FormatDate(const PtDate& d, int dateStyle) {
  char buf[64];
  switch (dateStyle) {
    case DATE_STYLE_JJJJMMTT:
      std::snprintf(buf, sizeof buf, "%04d.%02d.%02d", d.Year(), d.Month(), d.Day());
      break;
    case DATE_STYLE_TTMMJJ:
      std::snprintf(buf, sizeof buf, "%02d.%02d.%02d", d.Day(), d.Month(), d.Year() % 100);
      break;
    case DATE_STYLE_MMJJJJ:
      std::snprintf(buf, sizeof buf, "%02d.%04d", d.Month(), d.Year());
      break;
    case DATE_STYLE_MMJJ:
      std::snprintf(buf, sizeof buf, "%02d.%02d", d.Month(), d.Year() % 100);
      break;
    case DATE_STYLE_MMMJJJJ:
    case DATE_STYLE_MMMJJ:
      // The month indexes kMonths, so one outside 1 to 12 must leave before the lookup.
      if (d.Month() < 1 || d.Month() > 12) return PtString();
      if (dateStyle == DATE_STYLE_MMMJJJJ)
        return PtString(kMonths[d.Month() - 1]) + " " + PtString(d.Year());
      std::snprintf(buf, sizeof buf, "%02d", d.Year() % 100);
      return PtString(kMonths[d.Month() - 1]) + " " + PtString::FromCp1252(buf);
    case DATE_STYLE_TTMMJJJJ:
    default:
      return d.ToString();
  }
  return PtString::FromCp1252(buf);
}

PtString ConvertDateToString(const PtDate& date) { return date.ToString(); }

int ConvertStringToDate(const PtString& text, PtDate& date, char separator) {
  PtString t = text;
  if (separator != '.') t.ReplaceAll(PtString(separator), ".");
  PtDate d = PtDate::Parse(t);
  if (!d.IsDate()) return 0;
  date = d;
  return 1;
}

int ConvertStringToDate(const PtString& text, PtDate& date, const char* format) {
  if (!format) return 0;
  const std::string& t = text.Bytes();
  std::string f(format);
  // Text and format are walked in step, so "5.3.2024" fails against "TT.MM.JJJJ" while
  // "05.03.2024" passes. J, M and T each take one digit; other format characters must match
  // exactly.
  if (t.size() != f.size()) return 0;
  int day = 0, month = 0, year = 0;
  for (size_t i = 0; i < f.size(); ++i) {
    int* part = f[i] == 'J' ? &year : f[i] == 'M' ? &month : f[i] == 'T' ? &day : nullptr;
    if (!part) {
      if (t[i] != f[i]) return 0;
      continue;
    }
    if (t[i] < '0' || t[i] > '9') return 0;
    *part = *part * 10 + (t[i] - '0');
  }
  PtDate d(day, month, year);
  if (!d.IsDate()) return 0;
  date = d;
  return 1;
}

int ConvertStringToTime(const PtString& text, PtTime& time) {
  int h = 0, m = 0, s = 0;
  int n = std::sscanf(text.StrGet(), "%d:%d:%d", &h, &m, &s);
  // Hours and minutes are enough: "8:30" fills two fields and the seconds stay 0.
  if (n < 2) return 0;
  PtTime t(h, m, s);
  if (!t.IsTime()) return 0;
  time = t;
  return 1;
}
