/*
 * Drains a splitter through one helper and compares the tokens with a list per text and separator.
 * Together the rows pin where empty tokens are kept and that an exhausted splitter leaves its
 * output alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bbase/zmvsplitstring.h"

namespace {

std::vector<std::string> Tokens(const PtString& text, const PtString& separator) {
  ZMVSplitString split(text, separator);
  std::vector<std::string> out;
  PtString token;
  while (split.GetNextToken(token) == 0) out.push_back(token.Utf8());
  // Used up: the token stays as it was.
  token = "unverändert";
  EXPECT_EQ(split.GetNextToken(token), -1);
  EXPECT_EQ(token, "unverändert");
  return out;
}

}  // namespace

TEST(ZMVSplitString, TokensIncludingEmptyOnes) {
  struct Fall {
    const char* text;
    const char* separator;
    std::vector<std::string> tokens;
  };
  const Fall faelle[] = {
      {"a;b;c", ";", {"a", "b", "c"}},
      {"a;;b", ";", {"a", "", "b"}},
      {"a;", ";", {"a", ""}},
      {";;", ";", {";", ""}},
      {"", ";", {}},
      {";a", ";", {";a"}},  // a leading separator is not found by the first search
      {"abc", ";", {"abc"}},
      {"15.03.2021", ".", {"15", "03", "2021"}},
      {"Müller|Jürgen", "|", {"Müller", "Jürgen"}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.text);
    EXPECT_EQ(Tokens(f.text, f.separator), f.tokens);
  }
}

// The separators sit at positions 40000 and 70001, past the signed and the unsigned 16-bit range,
// so a position cut to 16 bits would break the tokens. The trailing one adds the empty third
// token.
TEST(ZMVSplitString, TextsBeyondSixteenBitPositions) {
  std::string a(40000, 'a'), b(30000, 'b');
  EXPECT_EQ(Tokens(PtString(a + ";" + b + ";"), ";"), (std::vector<std::string>{a, b, ""}));
}
