/*
 * Checks dates, times and the clock behind them by comparing results with fixed expected values.
 * Dates go from day, month and year to text and back, through a dotted form for display and a
 * compact year-month-day form whose digits sort by date. A default-built date or date-time takes
 * its value from the clock, so the clock test sets that first and releases it by leaving a block.
 * Text that gives no date ends as the null date, which the parsing tests compare against.
 */
#include "objdb/clock.h"
#include "objdb/ptdate.h"

#include <gtest/gtest.h>

TEST(PtDate, NullDateHasZeroParts) {
  PtDate d = PtDate::Null();
  EXPECT_TRUE(d.IsNull());
  EXPECT_FALSE(d.IsDate());
  EXPECT_EQ(d.Day(), 0);
  EXPECT_EQ(d.Month(), 0);
  EXPECT_EQ(d.Year(), 0);
  EXPECT_EQ(d.ToString(), "00.00.0000");
}

// The year is padded to at least four digits but never cut: year 9 gives 0009, while year 10000
// makes the text nine characters long.
TEST(PtDate, CompactFormIsZeroPaddedAtEveryWidth) {
  struct Case {
    PtDate d;
    const char* compact;
  } cases[] = {{PtDate::Null(), "00000000"},       {PtDate(1, 2, 9), "00090201"},
               {PtDate(9, 10, 999), "09991009"},    {PtDate(31, 12, 9999), "99991231"},
               {PtDate(1, 1, 10000), "100000101"}, {PtDate(5, 7, 2021), "20210705"}};
  for (const auto& c : cases) EXPECT_EQ(c.d.ToCompact(), c.compact) << c.compact;
}

TEST(PtDate, RoundTripsThroughBothTextForms) {
  struct Case {
    const char* dotted;
    const char* compact;
  } cases[] = {{"31.12.2017", "20171231"}, {"01.01.2018", "20180101"}, {"29.02.2020", "20200229"}};
  for (const auto& c : cases) {
    PtDate d = PtDate::Parse(c.dotted);
    EXPECT_TRUE(d.IsDate()) << c.dotted;
    EXPECT_EQ(d.ToCompact(), c.compact);
    EXPECT_EQ(PtDate::Parse(c.compact), d);
    EXPECT_EQ(PtDate::Parse(d.ToCompact()).ToString(), c.dotted);
  }
  // Month 13 has the right shape but must not count as a date; the test leaves open whether the
  // result is null.
  EXPECT_FALSE(PtDate::Parse("31.13.2021").IsDate());
  EXPECT_TRUE(PtDate::Parse("kein Datum").IsNull());
  EXPECT_TRUE(PtDate::Parse("").IsNull());
}

// The stored form is read without a trimmed copy; what is not exactly
// eight digits still takes the general way, from text or from bytes.
TEST(PtDate, ParsesTheStoredFormAndEverythingElseFromTextAndBytes) {
  // Outer blanks are tolerated and the two-digit year 21 reads as 2021, but seven digits, nine
  // digits or a letter in the last place give null.
  struct Case {
    const char* text;
    PtDate date;
  } cases[] = {
      {"20210301", PtDate(1, 3, 2021)},   {" 20210301 ", PtDate(1, 3, 2021)}, {"00000000", PtDate::Null()},
      {"2021030a", PtDate::Null()},       {"202103011", PtDate::Null()},      {"2021031", PtDate::Null()},
      {"01.03.2021", PtDate(1, 3, 2021)}, {" 1.3.21", PtDate(1, 3, 2021)},    {"", PtDate::Null()},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PtDate::Parse(c.text), c.date) << c.text;
    EXPECT_EQ(PtDate::ParseBytes(c.text), c.date) << c.text;
  }
}

TEST(PtDate, SteppingAndDifferences) {
  PtDate d(31, 1, 2020);
  // Each step works on a copy, so d stays 31 January: one month on is cut to 29 February, the last
  // day in a leap year, while 30 days on runs over to 1 March.
  EXPECT_EQ(PtDate(d).AddMonths(1), PtDate(29, 2, 2020));
  EXPECT_EQ(PtDate(d).AddDays(30), PtDate(1, 3, 2020));
  EXPECT_EQ(PtDate(1, 3, 2021) - PtDate(1, 2, 2021), 28);
  EXPECT_EQ(PtDate(15, 3, 2021).LastOfMonth(), PtDate(31, 3, 2021));
  EXPECT_EQ(PtDate::FromDayNumber(PtDate(24, 12, 1999).DayNumber()), PtDate(24, 12, 1999));
  EXPECT_EQ(PtDate(14, 12, 2026).DayOfWeek(), 1);  // a Monday
  EXPECT_LT(PtDate(31, 12, 2017), PtDate(1, 1, 2018));
}

TEST(Clock, CanBeSetAndReset) {
  {
    // The clock takes year, month, day, whereas PtDate takes day, month, year.
    objdb::ScopedClock clock(2018, 7, 1, 9, 30, 5);
    EXPECT_EQ(PtDate(), PtDate(1, 7, 2018));
    PtDateTime now;
    EXPECT_EQ(now.Time(), PtTime(9, 30, 5));
    EXPECT_TRUE(objdb::Clock::IsSet());
  }
  EXPECT_FALSE(objdb::Clock::IsSet());
  EXPECT_TRUE(PtDate().IsDate());
}

// A time is optional but needs hours, minutes and seconds, and months need both digits. 29
// February passes for 2020 and fails for 2021.
TEST(Clock, ParsesOnlyRealDatesAndTimes) {
  struct Fall {
    const char* text;
    bool ok;
  };
  const Fall faelle[] = {
      {"2021-04-20", true},          {"2021-04-20T09:30:05", true}, {"2020-02-29", true},
      {"2021-13-45", false},         {"2021-02-29", false},         {"garbage", false},
      {"2021-04-20x", false},        {"2021-04-20T25:00:00", false}, {"2021-04-20T09:30", false},
      {"2021-4-20", false},          {"", false},
  };
  for (const Fall& f : faelle) {
    objdb::ClockReading r{};
    EXPECT_EQ(objdb::Clock::Parse(f.text, r), f.ok) << f.text;
  }
  objdb::ClockReading r{};
  ASSERT_TRUE(objdb::Clock::Parse("2021-04-20T09:30:05", r));
  EXPECT_EQ(r.year * 10000 + r.month * 100 + r.day, 20210420);
  EXPECT_EQ(r.hour * 10000 + r.minute * 100 + r.second, 93005);
}

// 1:02:03 is 3600 + 120 + 3 = 3723. Second 0 equals the null time, so midnight cannot be told from
// no time.
TEST(PtTime, IntFormIsTheSecondOfTheDay) {
  EXPECT_EQ(PtTime(1, 2, 3).ToInt(), 3723);
  EXPECT_EQ(PtTime::FromInt(3723), PtTime(1, 2, 3));
  EXPECT_EQ(PtTime::FromInt(0), PtTime::Null());
}

TEST(PtDateTime, ParsesAndCompares) {
  PtDateTime a = PtDateTime::Parse("15.03.2021 10:20:30");
  EXPECT_EQ(a, PtDateTime(15, 3, 2021, 10, 20, 30));
  EXPECT_EQ(PtDateTime::Parse(a.ToCompact()), a);
  EXPECT_EQ(a.Compare(PtDateTime(15, 3, 2021, 10, 20, 31)), -1);
  EXPECT_TRUE(PtDateTime::Null().IsNull());
  EXPECT_FALSE(PtDateTime::Null().IsDateTime());
}
