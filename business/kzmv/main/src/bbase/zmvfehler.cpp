#include "bbase/zmvfehler.h"

#include "vakit/messagequeue.h"

void ZMVFehler(const char* pszOrt, int nZeile, const PtString& sText) {
  GetMessageQueue() << error << pszOrt << "," << nZeile << ": " << sText << endl;
}
