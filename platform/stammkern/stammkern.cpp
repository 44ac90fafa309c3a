#include "stammkern/stammkern.h"

#include "trq/tmandant.h"

PtBase* StammkernStDbTools::GetGlobalbase() const {
  RQManager* ws = GetCurrentRQManager();
  return ws ? ws->GetGlobalBase() : nullptr;
}

StammkernStDbTools* GetStammkernStDbTools() {
  static StammkernStDbTools tools;
  return &tools;
}
