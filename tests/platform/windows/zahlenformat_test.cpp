/*
 * Holds GetNumberFormatA to the German form: a decimal text with a point comes back with points
 * between thousands, a comma and two rounded decimals. The return value counts the terminating
 * zero; 0 means refused.
 */
#include <gtest/gtest.h>

#include <string>

#include "windows/zahlenformat.h"

TEST(GetNumberFormatA, GermanGroupingWithTwoDecimals) {
  struct Fall {
    const char* wert;
    const char* text;
  };
  // A half rounds up and carries: 999.995 becomes 1.000,00. -0.001 rounds to zero and loses its
  // sign.
  for (const Fall& f : {Fall{"0", "0,00"}, Fall{"5", "5,00"}, Fall{"999.994", "999,99"}, Fall{"999.995", "1.000,00"},
                        Fall{"1234.5", "1.234,50"}, Fall{"1234567.891", "1.234.567,89"}, Fall{"-1234.5", "-1.234,50"},
                        Fall{"-0.001", "0,00"}, Fall{".5", "0,50"}, Fall{"007", "7,00"}}) {
    char out[80] = "x";
    const int n = GetNumberFormatA(LOCALE_CUSTOM_DEFAULT, 0, f.wert, nullptr, out, sizeof out);
    EXPECT_EQ(std::string(out), f.text) << f.wert;
    EXPECT_EQ(n, static_cast<int>(std::string(f.text).size()) + 1) << f.wert;
  }
}

TEST(GetNumberFormatA, RefusesWhatItCannotFormat) {
  char out[8] = "x";
  int format = 0;
  for (const char* wert : {"", "-", "1,5", "1e5", "12a", "1.2.3"})
    EXPECT_EQ(GetNumberFormatA(LOCALE_CUSTOM_DEFAULT, 0, wert, nullptr, out, sizeof out), 0) << wert;
  EXPECT_EQ(GetNumberFormatA(LOCALE_CUSTOM_DEFAULT, 0, "1", &format, out, sizeof out), 0);
  EXPECT_EQ(GetNumberFormatA(LOCALE_CUSTOM_DEFAULT, 0, "1234", nullptr, out, 8), 0);  // "1.234,00" needs 9
  // "123,00" has six characters, so 7 of the 8 bytes are used.
  EXPECT_EQ(GetNumberFormatA(LOCALE_CUSTOM_DEFAULT, 0, "123", nullptr, out, 8), 7);
  EXPECT_EQ(std::string(out), "123,00");
}
