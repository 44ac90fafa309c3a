/*
 * Streams place, line and text as one error entry into the message queue.
 */
#include "bbase/zmvfehler.h"

#include "vakit/messagequeue.h"

void ZMVFehler(const char* pszOrt, const PtString& sText, int zeile) {
  GetMessageQueue() << error << pszOrt << "," << zeile << ": " << sText << endl;
}
