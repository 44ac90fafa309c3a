#pragma once
// The object ids a query of a schema library finds; a failed query fails the
// test.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

class PtBase;

namespace testsupport {

template <typename Abfrage>
std::vector<int64_t> Treffer(const Abfrage& q, PtBase* base) {
  std::vector<int64_t> ids;
  EXPECT_EQ(q.Run(base, ids), 0);
  return ids;
}

}  // namespace testsupport
