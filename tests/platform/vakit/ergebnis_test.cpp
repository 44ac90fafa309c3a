#include <gtest/gtest.h>

#include "vakit/ergebnis.h"

namespace {
int g_ergebnisAufrufe = 0;
int ErgebnisZaehle(int antwort) {
  ++g_ergebnisAufrufe;
  return antwort;
}
}  // namespace

TEST(Ergebnis, BothHelpersMakeTheCallOnceAndLetSuccessPass) {
  g_ergebnisAufrufe = 0;
  int wert = 0;
  vakit::Unfehlbar(ErgebnisZaehle(0));
  vakit::Unfehlbar(true);
  vakit::Unfehlbar(&wert);
  vakit::Verwirf(ErgebnisZaehle(-1), "a failure is harmless here");
  EXPECT_EQ(g_ergebnisAufrufe, 2);
}

// In a debug build (the sanitizer build) a wrong "cannot fail" stops the
// program with the caller's place; an optimised build goes on.
TEST(Ergebnis, UnfehlbarStopsOnAFailureInADebugBuild) {
#ifndef NDEBUG
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(vakit::Unfehlbar(false), "ergebnis_test.cpp:[0-9]+: a call taken as one that cannot fail has failed");
  EXPECT_DEATH(vakit::Unfehlbar(ErgebnisZaehle(-1)), "cannot fail");
  EXPECT_DEATH(vakit::Unfehlbar(static_cast<int*>(nullptr)), "cannot fail");
#else
  g_ergebnisAufrufe = 0;
  vakit::Unfehlbar(ErgebnisZaehle(-1));
  EXPECT_EQ(g_ergebnisAufrufe, 1);
#endif
}
