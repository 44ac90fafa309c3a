#pragma once
// The view of one open stored form. So far it is the window that shows a
// form document; its pages, items and commands come with the form view.
#include "modulkit/modulkit.h"

class ZMVDocument;

class ZMVFormular : public TBuMaskView {
  DECLARE_DYNCREATE(ZMVFormular)
 public:
  ZMVDocument* GetZMVDocument() const;
};
