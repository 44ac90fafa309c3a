/*
 * Strips a tax number to its digits and deals them out to the format's placeholders, giving up
 * when the two counts differ.
 */
#include "modulkit/steuernummer.h"

#include "stammkern/stammdaten.h"

PtString GetFormattedSteuerNr(const Finanzamt& amt, const PtString& nummer) {
  std::string ziffern;
  for (char c : nummer.Bytes())
    if (c >= '0' && c <= '9') ziffern += c;
  const std::string& format = amt.GetFormat().Bytes();
  std::string aus;
  size_t n = 0;
  for (char c : format) {
    if (c != '9') {
      aus += c;
      continue;
    }
    if (n == ziffern.size()) return PtString();
    aus += ziffern[n++];
  }
  // n stays 0 for a format without placeholders.
  if (n == 0 || n != ziffern.size()) return PtString();
  return PtString::FromCp1252(aus);
}
