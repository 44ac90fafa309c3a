#pragma once
// TVariant: a typed value of the framework. Its kind says which view holds
// the value: 0 empty, 1 floating-point, 2 text, 5 integer, 7 date-time. The
// views are references into the variant; writing through a view leaves the
// kind as it is, the Set operations set it.
#include "objdb/ptdate.h"
#include "objdb/ptstring.h"

class TVariant {
 public:
  enum Kind { Empty = 0, Double = 1, String = 2, Long = 5, DateTime = 7 };

  TVariant() = default;
  explicit TVariant(const PtString& s) { Set(s); }
  explicit TVariant(const char* s) { Set(PtString(s)); }
  explicit TVariant(long n) { Set(n); }
  explicit TVariant(int n) { Set(static_cast<long>(n)); }
  explicit TVariant(double d) { Set(d); }

  int GetKind() const { return m_kind; }
  void SetKind(int kind) { m_kind = kind; }
  bool IsEmpty() const { return m_kind == Empty; }

  void Set(const PtString& s) {
    m_text = s;
    m_kind = String;
  }
  void Set(long n) {
    m_long = n;
    m_kind = Long;
  }
  void Set(int n) { Set(static_cast<long>(n)); }
  void Set(double d) {
    m_double = d;
    m_kind = Double;
  }
  // A date travels as its text "TT.MM.JJJJ".
  void Set(const PtDate& d) { Set(d.ToString()); }
  void Set(const PtDateTime& dt) {
    m_dateTime = dt;
    m_kind = DateTime;
  }
  // Empties the variant (kind 0); the views keep nothing.
  void Clear() {
    m_kind = Empty;
    m_text.Empty();
    m_long = 0;
    m_double = 0;
    m_dateTime = PtDateTime::Null();
  }

  // Views.
  PtString& Text() { return m_text; }
  long& Integer() { return m_long; }
  double& Number() { return m_double; }
  PtDateTime& DateTimeValue() { return m_dateTime; }
  const PtString& Text() const { return m_text; }

  // Conversions by kind: the value of the view the kind names, converted.
  PtString AsString() const;
  long AsLong() const;
  double AsDouble() const;
  // Kind 2: the text read as a date ("TT.MM.JJJJ" or "JJJJMMTT"); kind 7
  // its date; other kinds the null date.
  PtDate AsDate() const;
  // Kind 7 the date-time, kind 2 the text read as one; others the null one.
  PtDateTime AsDateTime() const;

  operator PtString() const { return AsString(); }  // NOLINT
  operator long() const { return AsLong(); }        // NOLINT
  operator double() const { return AsDouble(); }    // NOLINT

 private:
  int m_kind = Empty;
  PtString m_text;
  long m_long = 0;
  double m_double = 0;
  PtDateTime m_dateTime = PtDateTime::Null();
};
