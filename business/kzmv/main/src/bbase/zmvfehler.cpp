#include "bbase/zmvfehler.h"

#include "vakit/messagequeue.h"

void ZMVFehler(const char* pszOrt, const PtString& sText, std::source_location wo) {
  GetMessageQueue() << error << pszOrt << "," << static_cast<int>(wo.line()) << ": " << sText << endl;
}
