// The amount arithmetic and comparisons shared by forms and calculation
// classes.
#include <gtest/gtest.h>

#include "form/src/zmvberechnungshilfe.h"

namespace {

TEST(RechneBetraege, OperatorsOperandsAndResultText) {
  struct Fall {
    const char* a;
    const char* b;
    const char* op;
    int rc;
    const char* ergebnis;
  };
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

TEST(VergleicheTextMitVariant, ByTheValuesType) {
  struct Fall {
    const char* text;
    TVariant wert;
    bool gleich;
  };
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
  EXPECT_EQ(SplitAnZeichen(PtString("abc"), vor, nach, ';'), -1);
  EXPECT_EQ(vor.Utf8(), "abc");
  EXPECT_TRUE(nach.IsEmpty());
}

TEST(TextZuZahlC, ReadsWithADecimalPoint) {
  EXPECT_DOUBLE_EQ(TextZuZahlC(PtString("12.5")), 12.5);
  EXPECT_DOUBLE_EQ(TextZuZahlC(PtString(" +3.25kg")), 3.25);
  EXPECT_DOUBLE_EQ(TextZuZahlC(PtString("-0.5")), -0.5);
  EXPECT_DOUBLE_EQ(TextZuZahlC(PtString("12,5")), 12);
  EXPECT_DOUBLE_EQ(TextZuZahlC(PtString("x")), 0);
}

}  // namespace
