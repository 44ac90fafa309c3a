/*
 * Checks the form first, so a malformed number answers 1 whatever the office; an office number not
 * four characters long leads to 2.
 */
#include "vakit/steuernummer.h"

#include <algorithm>
#include <string>

int Pruefe_Steuernummer(const PtString& steuernummer, const PtString& finanzamtNr) {
  const std::string nr = steuernummer.Utf8();
  const auto ziffer = [](char c) { return c >= '0' && c <= '9'; };
  if (nr.size() != 13 || !std::all_of(nr.begin(), nr.end(), ziffer) || nr[4] != '0') return 1;
  const std::string amt = finanzamtNr.Utf8();
  return amt.size() == 4 && nr.compare(0, 4, amt) == 0 ? 0 : 2;
}
