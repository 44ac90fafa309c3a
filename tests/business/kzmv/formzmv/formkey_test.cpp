/*
 * Packs an employee number and a running number into one key and splits it again, over a table of
 * limits and overflows.
 */
#include <gtest/gtest.h>

#include "formzmv/tzmvformularset.h"

TEST(FormKey, PacksEmployeeAndRunningNumber) {
  // The employee takes the low 27 bits, the running number five above: 5 and 1 give 134217728 + 5.
  struct Case {
    unsigned long an;
    unsigned short lfd;
    unsigned long key, backAn;
    unsigned short backLfd;
  } cases[] = {
      {5, 1, 134217733ul, 5, 1},
      {0, 0, 0, 0, 0},
      {134217727ul, 31, 0xFFFFFFFFul, 134217727ul, 31},
      {134217728ul, 0, 134217728ul, 0, 1},  // spills into the running number
      {7, 33, 134217735ul, 7, 1},           // running number loses its high bits
  };
  for (const auto& c : cases) {
    unsigned long key = TZMVFormularSet::GetKey(c.an, c.lfd);
    EXPECT_EQ(key, c.key) << c.an << "/" << c.lfd;
    unsigned long an = 99;
    unsigned short lfd = 99;
    TZMVFormularSet::KeyToNr(key, an, lfd);
    EXPECT_EQ(an, c.backAn);
    EXPECT_EQ(lfd, c.backLfd);
  }
}
