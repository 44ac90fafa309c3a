#include "dialogs/zmvduemelddoc.h"

IMPLEMENT_DYNAMIC(ZMVBaseDoc, CDocument)
IMPLEMENT_DYNCREATE(ZMVDueMeldDoc, ZMVBaseDoc)
IMPLEMENT_DYNCREATE(DUEEntgMeldView, CView)

ZMVDueMeldDoc::ZMVDueMeldDoc(TZMVProject* projekt) : m_pProjekt(projekt) {
  SetTitle(PtString("Meldungen"));
}
