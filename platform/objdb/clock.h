#pragma once
// The one clock of the system: every "today" and "now" goes through it, so
// tests (and the host stand-in, through KZMV_NOW) can fix the date on which
// the procedure versions depend.
#include <optional>

namespace objdb {

struct ClockReading {
  int year, month, day, hour, minute, second;
};

class Clock {
 public:
  // Local time of the machine unless a time was set.
  static ClockReading Now();
  // Fixes the clock: Now() answers this reading from now on.
  static void Set(const ClockReading& fixed);
  static void Set(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  // Back to the machine's time.
  static void Reset();
  static bool IsSet();
  // Reads "JJJJ-MM-TT" or "JJJJ-MM-TTTHH:MM:SS" (a real calendar date and
  // time of day, nothing after it) into reading; false leaves it.
  static bool Parse(const char* text, ClockReading& reading);
  // Fixes the clock from the environment variable KZMV_NOW: 1 fixed, 0 not
  // set (or empty), -1 set but no valid date (the clock stays).
  [[nodiscard]] static int SetFromEnvironment();
};

// Fixes the clock for one scope and restores what was there.
class ScopedClock {
 public:
  ScopedClock(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  ~ScopedClock();
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;

 private:
  std::optional<ClockReading> m_previous;
};

}  // namespace objdb
