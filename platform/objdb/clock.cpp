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

bool Clock::SetFromEnvironment() {
  const char* env = std::getenv("KZMV_NOW");
  if (!env || !*env) return false;
  ClockReading r{0, 0, 0, 0, 0, 0};
  int n = std::sscanf(env, "%d-%d-%dT%d:%d:%d", &r.year, &r.month, &r.day, &r.hour, &r.minute, &r.second);
  if (n != 3 && n != 6) return false;
  Set(r);
  return true;
}

ScopedClock::ScopedClock(int year, int month, int day, int hour, int minute, int second)
    : m_previous(Fixed()) {
  Clock::Set(year, month, day, hour, minute, second);
}

ScopedClock::~ScopedClock() { Fixed() = m_previous; }

}  // namespace objdb
