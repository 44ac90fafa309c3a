#pragma once
// Interface 27 of project type 10000: the host's text that its ELSTER
// service expects with each transmission order. Absent unless the host
// installs it (RQManager::SetNewHandler).
#include "objdb/ptstring.h"
#include "trq/tobject.h"

class TElsterKennung : public TObject {
 public:
  static constexpr int kProjekt = 10000;
  static constexpr int kInterfaceId = 27;
  int GetInterfaceId() override { return kInterfaceId; }
  // Whether the text may be used.
  virtual bool IsGueltig() const = 0;
  virtual PtString GetText() const = 0;
};
