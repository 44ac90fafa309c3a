#include <gtest/gtest.h>

#include "support/entgelttest.h"

namespace {

using entgelttest::Typ;

class NummernTest : public entgelttest::EntgeltTest {};

TEST_F(NummernTest, EmployerNumberByLengthPrefixAndCheckDigit) {
  // A certificate of form type 1101 has reason key 1: no exceptions.
  auto pFormular = Formular(110121);
  EntgeltFormularDaten daten;
  EntgeltFormular zert(m_pMandant, pFormular.Get(), &daten, Typ(1101));
  ASSERT_EQ(zert.GetMeldeSchluessel(), 1);
  const struct {
    const char* sNr;
    int nErgebnis;
  } kFaelle[] = {
      {"87654322", 0},   // check digit = sum mod 10
      {"87654327", 0},   // check digit = (sum + 5) mod 10
      {"87654323", 1},
      {"1234561", 0},    // seven digits get a leading 0
      {"1234567", 1},
      {"00000000", 0},   // the empty number in record form
      {"", 1},
      {"123456789", 1},
      {"8765432", 1},
      {"10500000", 1},   // prefix 105
      {"10000006", 1},   // prefix 100
      {"11000003", 1},   // prefix 110
      {"11100004", 0},   // prefix 111, just above the excluded range
      {"09900008", 0},   // prefix 099
      {"00100001", 0},   // prefix 1
      {"00000007", 1},   // prefix 0
      {"ABCDEFGH", 1},
      {"876543X4", 1},   // a letter or blank among the digits, though the sum would fit
      {"8765 434", 1},
      {"66667777", 0},   // passes the check digit as well
  };
  for (const auto& f : kFaelle) EXPECT_EQ(zert.ValidateBetrNr(f.sNr), f.nErgebnis) << f.sNr;
}

TEST_F(NummernTest, ReasonKeysAcceptTheReceiversOwnNumbers) {
  const struct {
    int nTyp;
    const char* sNr;
    int nErgebnis;
  } kFaelle[] = {
      {1121, "ABCDEFGH", 0}, {1223, "10512345", 0}, {1121, "ABCDEFG", 0}, {1121, "ABCDEF", 1},  // 21, 23: any eight characters
      {1611, "66667777", 0}, {1612, "66667777", 0},  {1611, "76641777", 0},  // 11, 12
      {1431, "76641777", 0}, {1431, "66667777", 0},                         // 31 (66667777 has a good digit)
      {1122, "22672327", 0}, {1122, "47056789", 0},                         // 22
      {1101, "10512345", 1}, {1122, "10512345", 1},  {1611, "10512345", 1},
      {1101, "00000000", 0},
  };
  for (const auto& f : kFaelle) {
    auto pFormular = Formular(static_cast<unsigned long>(f.nTyp) * 100 + 21);
    EntgeltFormularDaten daten;
    EntgeltFormular zert(m_pMandant, pFormular.Get(), &daten, Typ(f.nTyp));
    EXPECT_EQ(zert.ValidateBetrNr(f.sNr), f.nErgebnis) << f.sNr << " form " << f.nTyp;
  }
}

TEST_F(NummernTest, PensionInsuranceNumber) {
  const struct {
    const char* sNr;
    int nErgebnis;
  } kFaelle[] = {
      {"12150385S010", 0},  {"65170839J003", 0},
      {"12150385s010", 0},   // lower-case letter
      {"12150385S011", -1},  // check digit
      {"121503850010", -1},  // twelve digits, no letter
      {"12150385S01", -1},   {"12150385S0100", -1}, {"", -1},
      {"1215038XS010", -1},  {"12150385Ä010", -1},
      {"01150385S017", -1},  {"05150385S011", -1},  {"99150385S014", -1},  // areas outside the list
      {"22150385S012", -1},  {"89150385S012", 0},   {"02150385S018", 0},
  };
  for (const auto& f : kFaelle) EXPECT_EQ(EntgeltFormular::ValidateRVNr(f.sNr), f.nErgebnis) << f.sNr;
}

}  // namespace
