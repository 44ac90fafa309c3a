/*
 * Turns a plain decimal text into German notation by working on its digits as characters, so no
 * binary floating point takes part in the rounding and the length is bounded only by the buffer.
 */
#include "windows/zahlenformat.h"

#include <cstring>
#include <string>

int GetNumberFormatA(unsigned long, unsigned long, const char* value, const void* format, char* out, int size) {
  if (!value || format || !out || size <= 0) return 0;
  std::string text(value);
  bool negativ = !text.empty() && text[0] == '-';
  if (negativ) text.erase(0, 1);
  const size_t punkt = text.find('.');
  std::string ganz = text.substr(0, punkt);
  std::string bruch = punkt == std::string::npos ? std::string() : text.substr(punkt + 1);
  if (ganz.empty() && bruch.empty()) return 0;
  for (const std::string* teil : {&ganz, &bruch})
    for (char c : *teil)
      if (c < '0' || c > '9') return 0;
  // Two decimals, rounded half away from zero on the digits.
  bruch.resize(std::max<size_t>(bruch.size(), 3), '0');
  // The third decimal alone decides; the padding made sure that it exists.
  const bool aufrunden = bruch[2] >= '5';
  bruch.resize(2);
  std::string ziffern = (ganz.empty() ? "0" : ganz) + bruch;
  if (aufrunden) {
    // Carries through trailing nines: 9.995 gives 999, then 000 with a 1 put in front, so 10,00.
    int i = static_cast<int>(ziffern.size()) - 1;
    while (i >= 0 && ziffern[static_cast<size_t>(i)] == '9') ziffern[static_cast<size_t>(i--)] = '0';
    if (i < 0)
      ziffern.insert(0, 1, '1');
    else
      ++ziffern[static_cast<size_t>(i)];
  }
  ganz = ziffern.substr(0, ziffern.size() - 2);
  bruch = ziffern.substr(ziffern.size() - 2);
  // Keeps the last digit, so 000 becomes 0.
  ganz.erase(0, std::min(ganz.find_first_not_of('0'), ganz.size() - 1));
  // -0.001 rounds to 0,00 without a sign.
  if (ganz == "0" && bruch == "00") negativ = false;
  std::string ergebnis;
  for (size_t i = 0; i < ganz.size(); ++i) {
    // A dot goes where the digits left are a multiple of three, in 1234 before the 2.
    if (i > 0 && (ganz.size() - i) % 3 == 0) ergebnis += '.';
    ergebnis += ganz[i];
  }
  ergebnis = (negativ ? "-" : "") + ergebnis + "," + bruch;
  if (ergebnis.size() + 1 > static_cast<size_t>(size)) return 0;
  std::memcpy(out, ergebnis.c_str(), ergebnis.size() + 1);
  return static_cast<int>(ergebnis.size() + 1);
}
