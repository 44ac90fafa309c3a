#pragma once
// The master-data schema: the global database and the client databases of
// the installation, as the workstation in use has them open.
#include "objdb/ptbase.h"

class StammkernStDbTools {
 public:
  // The global database of the current workstation; null without one.
  PtBase* GetGlobalbase() const;
};

StammkernStDbTools* GetStammkernStDbTools();
