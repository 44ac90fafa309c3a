#pragma once
#include <cstdint>
// TZMVFormularSet: a filtered, sorted cursor over a client's stored forms
// that also creates and deletes forms.

class TZMVFormularSet {
 public:
  // The form key packs an employee number (low 27 bits) and the employee's
  // running number (high 5 bits) into one value. GetKey does not mask: an
  // employee number above 27 bits spills into the running number, and
  // running numbers above 31 lose their high bits.
  static unsigned long GetKey(unsigned long nAN, unsigned short nLfdNr) {
    return static_cast<unsigned long>(static_cast<uint32_t>(nAN | (static_cast<unsigned long>(nLfdNr) << 27)));
  }
  static void KeyToNr(unsigned long nKey, unsigned long& nAN, unsigned short& nLfdNr) {
    nAN = nKey & 0x7FFFFFFul;
    nLfdNr = static_cast<unsigned short>((nKey & 0xFFFFFFFFul) >> 27);
  }
};
