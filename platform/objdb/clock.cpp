/*
 * Answers the current time from one optional reading held for the whole process: while it is set
 * Now returns it unchanged, otherwise the machine's local time. The setters, the environment
 * variable and ScopedClock all work on that same reading, so a change by one is seen by every
 * caller of Now.
 */
#include "objdb/clock.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace objdb {
namespace {
std::optional<ClockReading>& Fixed() {
  static std::optional<ClockReading> fixed;
  return fixed;
}
}  // namespace

ClockReading Clock::Now() {
  if (Fixed()) return *Fixed();
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

void Clock::Set(const ClockReading& fixed) { Fixed() = fixed; }

void Clock::Set(int year, int month, int day, int hour, int minute, int second) {
  Set(ClockReading{year, month, day, hour, minute, second});
}

void Clock::Reset() { Fixed().reset(); }

bool Clock::IsSet() { return Fixed().has_value(); }

bool Clock::Parse(const char* text, ClockReading& reading) {
  ClockReading r{0, 0, 0, 0, 0, 0};
  int used = 0;
  int n = std::sscanf(text, "%4d-%2d-%2d%n", &r.year, &r.month, &r.day, &used);
  // The ten characters used force full-width fields: "2024-1-05" reads three numbers but uses only
  // nine.
  if (n != 3 || used != 10) return false;
  if (text[used] == 'T') {
    int rest = 0;
    if (std::sscanf(text + used, "T%2d:%2d:%2d%n", &r.hour, &r.minute, &r.second, &rest) != 3 || rest != 9)
      return false;
    used += rest;
  }
  if (text[used] != '\0') return false;
  static const int kTage[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month's range is tested before it indexes kTage, whose 29 for February leaves the leap
  // year to the test below.
  if (r.year < 1 || r.month < 1 || r.month > 12 || r.day < 1 || r.day > kTage[r.month - 1]) return false;
  const bool schalt = (r.year % 4 == 0 && r.year % 100 != 0) || r.year % 400 == 0;
  if (r.month == 2 && r.day == 29 && !schalt) return false;
  if (r.hour > 23 || r.minute > 59 || r.second > 59 || r.hour < 0 || r.minute < 0 || r.second < 0) return false;
  reading = r;
  return true;
}

int Clock::SetFromEnvironment() {
  const char* env = std::getenv("KZMV_NOW");
  if (!env || !*env) return 0;
  ClockReading r{};
  if (!Parse(env, r)) return -1;
  Set(r);
  return 1;
}

// Copies the state before setting its own, an unset clock included, so nested scopes unwind to the
// outer reading or to the machine's time.
ScopedClock::ScopedClock(int year, int month, int day, int hour, int minute, int second)
    : m_previous(Fixed()) {
  Clock::Set(year, month, day, hour, minute, second);
}

ScopedClock::~ScopedClock() { Fixed() = m_previous; }

}  // namespace objdb
