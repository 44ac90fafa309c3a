#pragma once
// FV_Assert: the framework's report of a failed assertion. It records the
// report (tests read it), writes it to standard error, and the operation goes
// on.
#include <string>
#include <vector>

struct FVAssertion {
  std::string file;
  int line;
  std::string expression;
  std::string text;  // UTF-8
};

void FV_Assert(const char* file, int line, const char* expression, const char* text);
// The reports so far, and a way to forget them.
const std::vector<FVAssertion>& FV_Assertions();
void FV_ClearAssertions();

// Reports when cond is false; answers cond.
#define FV_ASSERT(cond, text) ((cond) ? true : (FV_Assert(__FILE__, __LINE__, #cond, text), false))
