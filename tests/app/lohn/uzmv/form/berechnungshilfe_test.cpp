// The amount arithmetic and comparisons shared by forms and calculation
// classes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "form/src/zmvberechnungshilfe.h"

namespace {

// Pins the helpers that turn amount texts into numbers and back, mostly through tables of literal
// cases. RechneBetraege takes its first operand by reference and puts the result there, so a row
// checks both the return code and the text left behind; in the rows that return -1 that text is
// unchanged. ZwoelfStellen is measured against snprintf over a large generated set, and the
// remaining tests cover comparison with a variant, splitting and lenient parsing. No test depends
// on another.
TEST(RechneBetraege, OperatorsOperandsAndResultText) {
  struct Fall {
    const char* a;
    const char* b;
    const char* op;
    int rc;
    const char* ergebnis;
  };
  // "1.234,50" plus "0,50" is 1234.5 + 0.5, written as "1235"; results carry a decimal point, not
  // a comma. Division by zero and the operator "%" still return 0 with the text "0", while an
  // empty operator is an error.
  const Fall faelle[] = {
      {"1.234,50", "0,50", "+", 0, "1235"},
      {"10", "4", "-", 0, "6"},
      {"2,5", "4", "*", 0, "10"},
      {"10", "4", "/", 0, "2.5"},
      {"1", "3", "/", 0, "0.333333333333"},
      {"10", "0", "/", 0, "0"},
      {"10", "0,00", "/", 0, "0"},
      {"10", "4", "%", 0, "0"},
      {"10", "4", "+x", 0, "14"},
      {"-5", "2", "*", 0, "-10"},
      {"1e20", "2", "*", -1, "1e20"},
      {"10", "4", "", -1, "10"},
      {"abc", "4", "+", -1, "abc"},
      {"10", "", "+", -1, "10"},
      // Signs and separators alone are no number.
      {"-", "4", "+", -1, "-"},
      {"10", ".,-", "+", -1, "10"},
      {"10", "4a", "+", -1, "10"},
      {"123456789", "1000", "*", 0, "123456789000"},
      {"1234567890123", "10", "*", 0, "1.23456789012e+13"},
  };
  for (const Fall& f : faelle) {
    PtString a(f.a);
    EXPECT_EQ(RechneBetraege(a, PtString(f.b), PtString(f.op)), f.rc) << f.a << f.op << f.b;
    EXPECT_EQ(a.Utf8(), f.ergebnis) << f.a << f.op << f.b;
  }
}

// Twelve significant digits as "%.12g" writes them, whether the number is
// written from its cents or by the library: whole cents of every size,
// numbers a little off whole cents, sums of many amounts, numbers near a
// power of ten, and any other numbers.
TEST(ZwoelfStellen, WritesWhatPrintfWritesWithTwelveDigits) {
  // Negative zero equals 0 and is replaced by 0.0 here, because printf would write "-0";
  // ZwoelfStellen has to give "0" for it.
  const auto referenz = [](double zahl) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.12g", zahl == 0 ? 0.0 : zahl);
    return std::string(buf);
  };
  std::vector<double> zahlen = {0.01,  -0.01, 0.1,        0.2,         0.1 + 0.2,   0.3,   0.005,         9.995,
                                0.015, 1,     -1,         10,          99.99,       100,   999999999.99,  1e9,
                                1e9 - 0.005,  123456789.12, 0.999999999999, 9.99999999999, 1e-5, 1.5e-12, 1e15,
                                -0.0,  2000.55, 1234567.89 + 0.01, std::nextafter(0.1, 1.0), std::nextafter(1e8, 0.0)};
  // The fixed seed repeats the same numbers on each run, so a failure can be reproduced.
  std::mt19937_64 zufall(4406);
  for (int i = 0; i < 30000; ++i) {
    // The cast comes before the subtraction, which would wrap around in unsigned arithmetic.
    // Amounts run from -1000000000.00 to 999999999.99.
    const long long cent = static_cast<long long>(zufall() % 200000000000ULL) - 100000000000LL;
    const double betrag = static_cast<double>(cent) / 100;
    zahlen.push_back(betrag);
    // A little off: within and beyond what the twelfth digit shows.
    for (const double um : {1e-13, 1e-9, 1e-6, 4e-3}) zahlen.push_back(betrag * (1 + um));
    // Any number between 10^-6 and 10^13.
    zahlen.push_back(std::ldexp(static_cast<double>(zufall() >> 11), -53) * std::pow(10.0, static_cast<int>(zufall() % 20) - 6));
  }
  // The sum is never rounded to cents on the way, so it gathers the binary rounding errors of real
  // totals.
  double summe = 0;
  for (int i = 0; i < 30000; ++i) {
    summe += static_cast<double>(zufall() % 1000000) / 100;
    zahlen.push_back(summe);
  }
  for (int k = -3; k <= 12; ++k) {
    const double p = std::pow(10.0, k);
    // Takes the power of ten and its next two neighbours towards zero; n is a double too, but
    // counts 0, 1, 2 exactly.
    for (double z = p, n = 0; n < 3; ++n) {
      zahlen.push_back(z);
      zahlen.push_back(-z);
      z = std::nextafter(z, 0.0);
    }
  }
  for (const double zahl : zahlen) ASSERT_EQ(ZwoelfStellen(zahl).Bytes(), referenz(zahl)) << zahl;
}

TEST(VergleicheTextMitVariant, ByTheValuesType) {
  struct Fall {
    const char* text;
    TVariant wert;
    bool gleich;
  };
  // The variant's type picks the comparison: against a double, empty text counts as 0, but against
  // an empty variant it is not equal.
  const Fall faelle[] = {
      {"1.234,50", TVariant(1234.5), true},
      {"1234.5", TVariant(1234.5), true},
      {"", TVariant(0.0), true},
      {"1.234,51", TVariant(1234.5), false},
      {"abc", TVariant("abc"), true},
      {"abc", TVariant("Abc"), false},
      {"42", TVariant(42L), true},
      {"42", TVariant(43L), false},
      {"", TVariant(), false},
  };
  for (const Fall& f : faelle) EXPECT_EQ(VergleicheTextMitVariant(PtString(f.text), f.wert), f.gleich) << f.text;
}

TEST(SplitAnZeichen, CutsAtTheFirstOccurrence) {
  PtString vor, nach;
  EXPECT_EQ(SplitAnZeichen(PtString("Name,Vorname"), vor, nach, ','), 4);
  EXPECT_EQ(vor.Utf8(), "Name");
  EXPECT_EQ(nach.Utf8(), "Vorname");
  EXPECT_EQ(SplitAnZeichen(PtString("a;b;c"), vor, nach, ';'), 1);
  EXPECT_EQ(nach.Utf8(), "b;c");
  // The variables still hold "a" and "b;c" here, so this also shows that a missing separator
  // overwrites both.
  EXPECT_EQ(SplitAnZeichen(PtString("abc"), vor, nach, ';'), -1);
  EXPECT_EQ(vor.Utf8(), "abc");
  EXPECT_TRUE(nach.IsEmpty());
}

// Reading stops at the first character that does not fit, so "12,5" gives 12, and "x" cannot be
// told from a real 0.
TEST(TextZuZahlC, ReadsWithADecimalPoint) {
  EXPECT_DOUBLE_EQ(TextZuZahlC(PtString("12.5")), 12.5);
  EXPECT_DOUBLE_EQ(TextZuZahlC(PtString(" +3.25kg")), 3.25);
  EXPECT_DOUBLE_EQ(TextZuZahlC(PtString("-0.5")), -0.5);
  EXPECT_DOUBLE_EQ(TextZuZahlC(PtString("12,5")), 12);
  EXPECT_DOUBLE_EQ(TextZuZahlC(PtString("x")), 0);
}

}  // namespace
