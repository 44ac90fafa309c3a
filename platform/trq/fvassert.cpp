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
  // The source file by its name only: the build's folder is no concern of
  // the person reading the line.
  const size_t schraeg = a.file.find_last_of('/');
  std::cerr << "FV_Assert " << (schraeg == std::string::npos ? a.file : a.file.substr(schraeg + 1)) << "(" << a.line
            << "): " << a.expression << ": " << a.text << "\n";
  Store().push_back(std::move(a));
}

const std::vector<FVAssertion>& FV_Assertions() { return Store(); }
void FV_ClearAssertions() { Store().clear(); }
