/*
 * Checks that new GUIDs are random ones of version 4 in lower-case text, and that texts queued
 * with SetzeNaechsteGuids come out first, in their order.
 */
#include "windows/guid.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {

std::string Neu() {
  GUID guid;
  std::string text;
  EXPECT_EQ(CoCreateGuid(&guid), 0);
  EXPECT_EQ(UuidToStringA(&guid, text), 0);
  return text;
}

TEST(Guid, RandomVersionFourInTextForm) {
  const std::regex kForm("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  std::string a = Neu(), b = Neu();
  EXPECT_TRUE(std::regex_match(a, kForm)) << a;
  EXPECT_TRUE(std::regex_match(b, kForm)) << b;
  EXPECT_NE(a, b);
  // The text starts as "alt" so that the last check shows that a failed conversion empties it.
  std::string text = "alt";
  EXPECT_NE(CoCreateGuid(nullptr), 0);
  EXPECT_NE(UuidToStringA(nullptr, text), 0);
  EXPECT_EQ(text, "");
}

TEST(Guid, ScriptedGuidsComeFirstThenRandomOnes) {
  windows::SetzeNaechsteGuids({"00000000-0000-4000-8000-000000000001", "ABCDEF01-2345-4678-9ABC-DEF012345678"});
  EXPECT_EQ(Neu(), "00000000-0000-4000-8000-000000000001");
  // The text is made again from the GUID, so upper-case digits come back in lower case.
  EXPECT_EQ(Neu(), "abcdef01-2345-4678-9abc-def012345678");
  EXPECT_NE(Neu(), "00000000-0000-4000-8000-000000000001");

  // A scripted text that is no GUID makes no GUID.
  windows::SetzeNaechsteGuids({"kein GUID"});
  GUID guid;
  EXPECT_NE(CoCreateGuid(&guid), 0);
}

}  // namespace
