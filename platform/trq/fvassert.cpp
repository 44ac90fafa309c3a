#include "trq/fvassert.h"

#include <iostream>

namespace {
std::vector<FVAssertion>& Store() {
  static std::vector<FVAssertion> store;
  return store;
}
}  // namespace

void FV_Assert(const char* file, int line, const char* expression, const char* text) {
  FVAssertion a{file ? file : "", line, expression ? expression : "", text ? text : ""};
  std::cerr << "FV_Assert " << a.file << "(" << a.line << "): " << a.expression << ": " << a.text << "\n";
  Store().push_back(std::move(a));
}

const std::vector<FVAssertion>& FV_Assertions() { return Store(); }
void FV_ClearAssertions() { Store().clear(); }
