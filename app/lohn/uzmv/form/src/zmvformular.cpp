#include "form/src/zmvformular.h"

#include "form/src/zmvdocument.h"

IMPLEMENT_DYNCREATE(ZMVFormular, CView)

ZMVDocument* ZMVFormular::GetZMVDocument() const { return DynamicDowncast<ZMVDocument>(GetDocument()); }
