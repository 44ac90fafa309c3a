#pragma once
// TMonatJahr: a month and year, held as the PtDate of the month's first day;
// the empty month holds the null date.
#include "objdb/ptdate.h"

class TMonatJahr {
 public:
  TMonatJahr() : m_date(PtDate::Null()) {}
  explicit TMonatJahr(const PtDate& date)
      : m_date(date.IsNull() ? PtDate::Null() : PtDate(1, date.Month(), date.Year())) {}
  TMonatJahr(int month, int year) : m_date(1, month, year) {}

  const PtDate& GetDate() const { return m_date; }
  operator const PtDate&() const { return m_date; }  // NOLINT
  int GetMonat() const { return m_date.Month(); }
  int GetJahr() const { return m_date.Year(); }
  bool IsEmpty() const { return m_date.IsNull(); }
  bool IsValid() const { return m_date.IsDate(); }

  // "MM.JJJJ"; the empty month "00.0000".
  PtString GetAsString() const;
  PtDate FirstDay() const { return m_date; }
  PtDate LastDay() const { return m_date.IsDate() ? m_date.LastOfMonth() : PtDate::Null(); }

  TMonatJahr& operator+=(int months) {
    if (!IsEmpty()) m_date.AddMonths(months);
    return *this;
  }
  TMonatJahr& operator-=(int months) { return *this += -months; }
  TMonatJahr& operator++() { return *this += 1; }
  TMonatJahr& operator--() { return *this -= 1; }
  friend TMonatJahr operator+(TMonatJahr m, int months) { return m += months; }
  friend TMonatJahr operator-(TMonatJahr m, int months) { return m -= months; }

  friend bool operator==(const TMonatJahr& a, const TMonatJahr& b) { return a.m_date == b.m_date; }
  friend auto operator<=>(const TMonatJahr& a, const TMonatJahr& b) { return a.m_date <=> b.m_date; }
  // Mixed comparisons compare the month's date with the date.
  friend bool operator==(const TMonatJahr& a, const PtDate& b) { return a.m_date == b; }
  friend auto operator<=>(const TMonatJahr& a, const PtDate& b) { return a.m_date <=> b; }

 private:
  PtDate m_date;
};
