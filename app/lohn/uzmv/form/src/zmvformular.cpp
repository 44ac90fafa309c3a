#include "form/src/zmvformular.h"

#include "form/src/zmvdocument.h"

// The run-time class names the kit's form view as its base.
IMPLEMENT_DYNCREATE(ZMVFormular, CTFormView)

ZMVDocument* ZMVFormular::GetZMVDocument() const { return DynamicDowncast<ZMVDocument>(GetDocument()); }
