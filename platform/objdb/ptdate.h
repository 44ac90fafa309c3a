#pragma once
// Date, time and date-time of the object database. A default-constructed
// PtDate is today and a default-constructed PtDateTime is now (both from the
// system clock, objdb::Clock); the null date has day, month and year 0.
#include <compare>
#include <cstdint>
#include <iosfwd>
#include <string_view>

#include "objdb/ptstring.h"

class PtDate {
 public:
  PtDate();                                  // today
  PtDate(int day, int month, int year) : m_day(day), m_month(month), m_year(year) {}  // as given, also invalid
  static PtDate Null() { return PtDate(0, 0, 0); }
  static PtDate Today() { return PtDate(); }
  // "TT.MM.JJJJ" (also "T.M.JJJJ" and two-digit years as 20JJ) and
  // "JJJJMMTT"; anything else gives the null date.
  static PtDate Parse(const PtString& text);
  // Parse of Windows-1252 bytes. The stored form "JJJJMMTT" is read here,
  // without a copy or a call: every row of a list brings several dates.
  static PtDate ParseBytes(std::string_view bytes) {
    PtDate d(0, 0, 0);
    return FromCompact(bytes, d) ? d : Parse(PtString::FromCp1252(bytes));
  }
  // Whether the text is the stored form "JJJJMMTT" (exactly eight digits);
  // its date.
  static bool FromCompact(std::string_view s, PtDate& d) {
    if (s.size() != 8) return false;
    int z[8];
    for (size_t i = 0; i < 8; ++i) {
      z[i] = s[i] - '0';
      if (z[i] < 0 || z[i] > 9) return false;
    }
    d = PtDate(z[6] * 10 + z[7], z[4] * 10 + z[5], ((z[0] * 10 + z[1]) * 10 + z[2]) * 10 + z[3]);
    return true;
  }
  // Days since 01.01.0001 (day 1) to a date and back.
  static PtDate FromDayNumber(long dayNumber);

  int Day() const { return m_day; }
  int Month() const { return m_month; }
  int Year() const { return m_year; }
  int GetDay() const { return m_day; }
  int GetMonth() const { return m_month; }
  int GetYear() const { return m_year; }
  void SetDate(int day, int month, int year);

  bool IsNull() const { return m_day == 0 && m_month == 0 && m_year == 0; }
  bool IsDate() const;  // a real calendar date
  long DayNumber() const;  // 0 for an invalid date

  static bool IsLeapYear(int year);
  static int DaysInMonth(int month, int year);
  int DaysInMonth() const { return DaysInMonth(m_month, m_year); }
  int DayOfWeek() const;  // 1 Monday .. 7 Sunday, 0 invalid

  PtDate& AddDays(long days);
  // Moves by whole months; the day is kept, cut to the month's last day.
  PtDate& AddMonths(int months);
  PtDate& AddYears(int years) { return AddMonths(years * 12); }
  PtDate FirstOfMonth() const { return PtDate(1, m_month, m_year); }
  PtDate LastOfMonth() const { return PtDate(DaysInMonth(), m_month, m_year); }
  // this - other in days (both must be dates).
  long operator-(const PtDate& other) const { return DayNumber() - other.DayNumber(); }
  PtDate operator+(long days) const { return PtDate(*this).AddDays(days); }
  PtDate operator-(long days) const { return PtDate(*this).AddDays(-days); }
  PtDate& operator++() { return AddDays(1); }
  PtDate& operator--() { return AddDays(-1); }

  PtString ToString() const;   // "TT.MM.JJJJ"; the null date "00.00.0000"
  PtString ToCompact() const;  // "JJJJMMTT"

  friend bool operator==(const PtDate& a, const PtDate& b) = default;
  friend std::strong_ordering operator<=>(const PtDate& a, const PtDate& b) {
    if (auto c = a.m_year <=> b.m_year; c != 0) return c;
    if (auto c = a.m_month <=> b.m_month; c != 0) return c;
    return a.m_day <=> b.m_day;
  }

 private:
  int m_day = 0, m_month = 0, m_year = 0;
};

class PtTime {
 public:
  PtTime();  // now
  PtTime(int hour, int minute, int second) : m_hour(hour), m_minute(minute), m_second(second) {}
  static PtTime Null() { return PtTime(0, 0, 0); }
  static PtTime Now() { return PtTime(); }
  // The int form is the second of the day (0 .. 86399).
  static PtTime FromInt(int32_t secondsOfDay);
  int32_t ToInt() const { return m_hour * 3600 + m_minute * 60 + m_second; }

  int Hour() const { return m_hour; }
  int Minute() const { return m_minute; }
  int Second() const { return m_second; }
  bool IsTime() const;
  PtString ToString() const;  // "HH:MM:SS"

  friend bool operator==(const PtTime& a, const PtTime& b) = default;
  friend auto operator<=>(const PtTime& a, const PtTime& b) { return a.ToInt() <=> b.ToInt(); }

 private:
  int m_hour = 0, m_minute = 0, m_second = 0;
};

class PtDateTime {
 public:
  PtDateTime();  // now
  PtDateTime(const PtDate& date, const PtTime& time) : m_date(date), m_time(time) {}
  PtDateTime(int day, int month, int year, int hour = 0, int minute = 0, int second = 0)
      : m_date(day, month, year), m_time(hour, minute, second) {}
  static PtDateTime Null() { return PtDateTime(PtDate::Null(), PtTime::Null()); }
  static PtDateTime Now() { return PtDateTime(); }
  // "TT.MM.JJJJ HH:MM:SS" (the time may be missing) or "JJJJMMTTHHMMSS".
  static PtDateTime Parse(const PtString& text);

  const PtDate& Date() const { return m_date; }
  const PtTime& Time() const { return m_time; }
  PtDate& Date() { return m_date; }
  PtTime& Time() { return m_time; }
  PtDate GetDate() const { return m_date; }
  PtTime GetTime() const { return m_time; }

  bool IsNull() const { return m_date.IsNull() && m_time == PtTime::Null(); }
  bool IsDateTime() const { return m_date.IsDate() && m_time.IsTime(); }
  int Compare(const PtDateTime& other) const;

  PtString ToString() const;   // "TT.MM.JJJJ HH:MM:SS"
  PtString ToCompact() const;  // "JJJJMMTTHHMMSS"

  friend bool operator==(const PtDateTime& a, const PtDateTime& b) = default;
  friend std::strong_ordering operator<=>(const PtDateTime& a, const PtDateTime& b) {
    if (auto c = a.m_date <=> b.m_date; c != 0) return c;
    return a.m_time.ToInt() <=> b.m_time.ToInt();
  }

 private:
  PtDate m_date;
  PtTime m_time;
};

// Text forms for diagnostics ("TT.MM.JJJJ", "HH:MM:SS").
std::ostream& operator<<(std::ostream& os, const PtDate& d);
std::ostream& operator<<(std::ostream& os, const PtTime& t);
std::ostream& operator<<(std::ostream& os, const PtDateTime& dt);
