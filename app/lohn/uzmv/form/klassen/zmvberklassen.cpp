/*
 * Reports form and item events in message boxes, to make the order in which they arrive visible.
 */
#include "form/klassen/zmvberklassen.h"

#include "form/src/zmvformular.h"
#include "mfc/afxwin.h"

int Testklasse::OnEvent(int nEvent, int nArg) {
  switch (nEvent) {
    case 0:
    case 1: AfxMessageBox(PtString("Evt Refresh Seite ") + PtString(nArg)); break;
    case 2:
    case 3: AfxMessageBox(PtString("Evt Load")); break;
    case 4:
    case 5: AfxMessageBox(PtString("Evt Save")); break;
    case 6:
    case 7: AfxMessageBox(PtString("Evt Print")); break;
    default: AfxMessageBox(PtString("Evt ??")); break;
  }
  return 0;
}

// Answers 1 for the events it shows, which then do not reach the base class; the others are passed
// on to it.
int Testklasse::OnItemEvent(int nKind, int nItemId) {
  if (nKind == 1 && (nItemId == 1299 || nItemId == 1300)) {
    AfxMessageBox(PtString("Cmd Evt ") + PtString(nItemId));
    return 1;
  }
  if (nKind == 0 && nItemId == 1295) {
    AfxMessageBox(PtString("Focus Evt 1295"));
    // Moves the focus on from 1295 to 1301.
    if (m_pView) m_pView->SetFokus(1301);
    return 1;
  }
  return ZMVFormularBerechnung::OnItemEvent(nKind, nItemId);
}
