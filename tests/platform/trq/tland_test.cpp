/*
 * Looks up countries by code and checks the name found, or that nothing is found.
 */
#include <gtest/gtest.h>

#include "trq/tland.h"

namespace {

TEST(TLand, CountriesByTheirCodeAndNothingForTheRest) {
  // A null name means no country may come back. Blanks and lower case are tolerated, a full
  // country name is not.
  const std::pair<const char*, const char*> faelle[] = {
      {"AT", "Österreich"}, {" at ", "Österreich"}, {"A", "Österreich"}, {"FIN", "Finnland"}, {"D", "Deutschland"}, {"DE", "Deutschland"},
      {"CH", "Schweiz"},    {"", nullptr},          {"XX", nullptr},      {"Österreich", nullptr}};
  for (const auto& [code, name] : faelle) {
    const auto land = TLand::GetLandByKuerzel(code);
    ASSERT_EQ(land.has_value(), name != nullptr) << code;
    if (land) {
      EXPECT_EQ(land->GetName(), PtString(name)) << code;
    }
  }
}

}  // namespace
