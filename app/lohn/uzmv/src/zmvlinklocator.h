#pragma once
// The module's link locator: responsible for links of the module "zmv"; the
// links themselves are handled by ZMVApp::HandleLink.
#include "trq/rqlinklocator.h"

class ZMVLinkLocator : public RQLinkLocator {
 public:
  bool IsZustaendig(const PtString& modul) override;
  int OpenLink(PtString link) override;
};
