/*
 * Converts the value of the view that the kind names; the other views are ignored, although Set
 * leaves older values in them.
 */
#include "trq/tvariant.h"

PtString TVariant::AsString() const {
  switch (m_kind) {
    case String: return m_text;
    case Long: return PtString(m_long);
    case Double: {
      // Text of six decimals such as "2.500000" is cut to "2.5", and "3.000000" first to "3." and
      // then to "3".
      PtString s = PtString::FromDouble(m_double, 6);
      // Trailing zeros, then a trailing point, dropped in place.
      std::string& t = s.Bytes();
      while (t.size() > 1 && t.back() == '0') t.pop_back();
      if (!t.empty() && t.back() == '.') t.pop_back();
      return s;
    }
    case DateTime: return m_dateTime.ToString();
    default: return m_text;
  }
}

long TVariant::AsLong() const {
  switch (m_kind) {
    case Long: return m_long;
    // The cast cuts towards zero: 2.9 gives 2, -2.9 gives -2.
    case Double: return static_cast<long>(m_double);
    case String: return m_text.ToLong();
    default: return 0;
  }
}

double TVariant::AsDouble() const {
  switch (m_kind) {
    case Long: return static_cast<double>(m_long);
    case Double: return m_double;
    case String: {
      PtString t = m_text;
      // German amounts: thousands dots, decimal comma.
      if (t.Find(',') >= 0) {
        // "1.234,50" becomes "1234.50"; without a comma the dot stays the decimal point, so
        // "1.234" is not read as thousands.
        t.Remove('.');
        t.ReplaceAll(",", ".");
      }
      return t.ToDouble();
    }
    default: return 0;
  }
}

PtDate TVariant::AsDate() const {
  if (m_kind == DateTime) return m_dateTime.GetDate();
  if (m_kind != String) return PtDate::Null();
  return PtDate::Parse(m_text);
}

PtDateTime TVariant::AsDateTime() const {
  if (m_kind == DateTime) return m_dateTime;
  if (m_kind == String) return PtDateTime::Parse(m_text);
  return PtDateTime::Null();
}
