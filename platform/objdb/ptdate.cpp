/*
 * Calendar dates, times of day and their combination, with arithmetic and text forms. Date
 * arithmetic goes through a running day number: a date is turned into the count of days since year
 * 1, moved, and split back into day, month and year, while steps by months work on the fields
 * directly. Parsing tries the compact digit form first and then the dotted one, answering the null
 * value when neither fits. The combined type builds on the other two for parsing and output. A
 * default-constructed value is the current moment from the clock, so an empty one has to be asked
 * for with Null().
 */
#include "objdb/ptdate.h"

#include <cstdio>
#include <ostream>

#include "objdb/clock.h"

namespace {
// A range reaching past the end is refused before any character is read. A count of 0 passes, so
// callers rule out empty fields themselves.
bool AllDigits(std::string_view s, size_t from, size_t count) {
  if (from + count > s.size()) return false;
  for (size_t i = from; i < from + count; ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}
// Checks nothing: callers run AllDigits over the range first.
int Number(std::string_view s, size_t from, size_t count) {
  int n = 0;
  for (size_t i = from; i < from + count; ++i) n = n * 10 + (s[i] - '0');
  return n;
}
}  // namespace

PtDate::PtDate() {
  objdb::ClockReading r = objdb::Clock::Now();
  m_day = r.day;
  m_month = r.month;
  m_year = r.year;
}

void PtDate::SetDate(int day, int month, int year) {
  m_day = day;
  m_month = month;
  m_year = year;
}

bool PtDate::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// A month outside 1 to 12 has 0 days, so no day can be valid in it.
int PtDate::DaysInMonth(int month, int year) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  if (month == 2 && IsLeapYear(year)) return 29;
  return days[month - 1];
}

bool PtDate::IsDate() const {
  return m_year >= 1 && m_year <= 9999 && m_month >= 1 && m_month <= 12 && m_day >= 1 &&
         m_day <= DaysInMonth(m_month, m_year);
}

// 01.01.0001 is day 1, which leaves 0 free for an invalid date. Example: 01.03.2024 gives 738885
// for the 2023 years before it, 60 for January and February, plus 1, so 738946.
long PtDate::DayNumber() const {
  if (!IsDate()) return 0;
  // Days before this year, month and day, counted from 01.01.0001.
  long y = m_year - 1;
  long n = y * 365 + y / 4 - y / 100 + y / 400;
  for (int m = 1; m < m_month; ++m) n += DaysInMonth(m, m_year);
  return n + m_day;
}

PtDate PtDate::FromDayNumber(long dayNumber) {
  if (dayNumber <= 0) return Null();
  // 400 years have 146097 days.
  long n = dayNumber - 1;
  long y400 = n / 146097;
  n %= 146097;
  long y100 = n / 36524;
  // The last day of a 400-year cycle leaves n = 146096, and 146096 / 36524 is 4 although only
  // centuries 0 to 3 exist. Capped at 3, the day stays in year 400 as 31.12. instead of slipping
  // into the next year.
  if (y100 == 4) y100 = 3;
  n -= y100 * 36524;
  long y4 = n / 1461;
  n %= 1461;
  long y1 = n / 365;
  // The same for the last day of a leap year: 1460 / 365 is 4, and the cap leaves n = 365, its
  // 366th day.
  if (y1 == 4) y1 = 3;
  n -= y1 * 365;
  int year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
  int month = 1;
  while (n >= DaysInMonth(month, year)) {
    n -= DaysInMonth(month, year);
    ++month;
  }
  return PtDate(static_cast<int>(n) + 1, month, year);
}

int PtDate::DayOfWeek() const {
  if (!IsDate()) return 0;
  // 01.01.0001 was a Monday.
  return static_cast<int>((DayNumber() - 1) % 7) + 1;
}

// An invalid date stays as it is; a step back before 01.01.0001 gives the null date.
PtDate& PtDate::AddDays(long days) {
  if (!IsDate()) return *this;
  *this = FromDayNumber(DayNumber() + days);
  return *this;
}

PtDate& PtDate::AddMonths(int months) {
  if (m_month < 1 || m_month > 12) return *this;
  // Months counted through from year 0, so the year carries by itself: 31.01.2023 plus 1 is 24277,
  // that is year 2023, month 2.
  int total = m_year * 12 + (m_month - 1) + months;
  m_year = total / 12;
  m_month = total % 12 + 1;
  int last = DaysInMonth(m_month, m_year);
  // The day is cut to the month's end (31.01.2023 becomes 28.02.2023), so going back a month does
  // not restore the 31st.
  if (m_day > last) m_day = last;
  return *this;
}

PtDate PtDate::Parse(const PtString& text) {
  // Without blanks the stored form needs no trimmed copy.
  PtDate kompakt = Null();
  if (FromCompact(text.Bytes(), kompakt)) return kompakt;
  PtString t = text;
  t.Trim();
  const std::string& s = t.Bytes();
  if (FromCompact(s, kompakt)) return kompakt;
  // T.M.J with one or two digits for day and month, two or four for the year.
  int d = 0, m = 0, y = 0;
  size_t p1 = s.find('.');
  if (p1 == std::string::npos || p1 == 0 || p1 > 2 || !AllDigits(s, 0, p1)) return Null();
  size_t p2 = s.find('.', p1 + 1);
  if (p2 == std::string::npos || p2 - p1 - 1 == 0 || p2 - p1 - 1 > 2 || !AllDigits(s, p1 + 1, p2 - p1 - 1))
    return Null();
  size_t ylen = s.size() - p2 - 1;
  if ((ylen != 4 && ylen != 2) || !AllDigits(s, p2 + 1, ylen)) return Null();
  d = Number(s, 0, p1);
  m = Number(s, p1 + 1, p2 - p1 - 1);
  y = Number(s, p2 + 1, ylen);
  // Two digits always mean 20xx: "5.3.24" is 05.03.2024. Only the shape was checked here, not
  // whether the day exists.
  if (ylen == 2) y += 2000;
  return PtDate(d, m, y);
}

PtString PtDate::ToString() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", m_day, m_month, m_year);
  return PtString::FromCp1252(buf);
}

PtString PtDate::ToCompact() const {
  char buf[32];
  // The usual case without the formatter: it is asked for on every lookup
  // by period.
  if (m_year >= 0 && m_year <= 9999 && m_month >= 0 && m_month <= 99 && m_day >= 0 && m_day <= 99) {
    const int teile[] = {m_year / 100, m_year % 100, m_month, m_day};
    for (int i = 0; i < 4; ++i) {
      buf[2 * i] = static_cast<char>('0' + teile[i] / 10);
      buf[2 * i + 1] = static_cast<char>('0' + teile[i] % 10);
    }
    // The length is given because buf has no terminating zero on this path.
    return PtString::FromCp1252(std::string_view(buf, 8));
  }
  std::snprintf(buf, sizeof buf, "%04d%02d%02d", m_year, m_month, m_day);
  return PtString::FromCp1252(buf);
}

PtTime::PtTime() {
  objdb::ClockReading r = objdb::Clock::Now();
  m_hour = r.hour;
  m_minute = r.minute;
  m_second = r.second;
}

// Seconds since midnight, 0 to 86399: 45296 is 12:34:56.
PtTime PtTime::FromInt(int32_t secondsOfDay) {
  if (secondsOfDay < 0 || secondsOfDay >= 86400) return Null();
  return PtTime(secondsOfDay / 3600, secondsOfDay / 60 % 60, secondsOfDay % 60);
}

bool PtTime::IsTime() const {
  return m_hour >= 0 && m_hour < 24 && m_minute >= 0 && m_minute < 60 && m_second >= 0 && m_second < 60;
}

PtString PtTime::ToString() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", m_hour, m_minute, m_second);
  return PtString::FromCp1252(buf);
}

PtDateTime::PtDateTime() {
  // One reading serves both parts, so date and time cannot come from different sides of midnight.
  objdb::ClockReading r = objdb::Clock::Now();
  m_date = PtDate(r.day, r.month, r.year);
  m_time = PtTime(r.hour, r.minute, r.second);
}

PtDateTime PtDateTime::Parse(const PtString& text) {
  PtString t = text;
  t.Trim();
  const std::string& s = t.Bytes();
  if (s.size() == 14 && AllDigits(s, 0, 14))
    return PtDateTime(Number(s, 6, 2), Number(s, 4, 2), Number(s, 0, 4), Number(s, 8, 2), Number(s, 10, 2),
                      Number(s, 12, 2));
  size_t blank = s.find(' ');
  PtDate d = PtDate::Parse(t.Copy(0, blank == std::string::npos ? -1 : static_cast<int>(blank)));
  if (d.IsNull()) return Null();
  PtTime tm = PtTime::Null();
  if (blank != std::string::npos) {
    int h = 0, mi = 0, se = 0;
    // Two fields suffice, seconds then stay 0; with fewer the date is kept with a null time.
    if (std::sscanf(s.c_str() + blank, " %d:%d:%d", &h, &mi, &se) >= 2) tm = PtTime(h, mi, se);
  }
  return PtDateTime(d, tm);
}

int PtDateTime::Compare(const PtDateTime& other) const {
  auto c = *this <=> other;
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

PtString PtDateTime::ToString() const { return m_date.ToString() + " " + m_time.ToString(); }

PtString PtDateTime::ToCompact() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d%02d%02d", m_time.Hour(), m_time.Minute(), m_time.Second());
  return m_date.ToCompact() + PtString::FromCp1252(buf);
}

std::ostream& operator<<(std::ostream& os, const PtDate& d) { return os << d.ToString(); }
std::ostream& operator<<(std::ostream& os, const PtTime& t) { return os << t.ToString(); }
std::ostream& operator<<(std::ostream& os, const PtDateTime& dt) { return os << dt.ToString(); }
