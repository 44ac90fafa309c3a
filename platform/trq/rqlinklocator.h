#pragma once
// A module's link locator: the framework asks each registered locator
// whether it is responsible for a link's module name and lets it open links.
#include "objdb/ptstring.h"
#include "trq/tobject.h"

class RQLinkLocator : public TObject {
 public:
  // Whether the locator handles links of the module name.
  virtual bool IsZustaendig(const PtString& modul) {
    (void)modul;
    return false;
  }
  // Opens a link; 0 when nothing was handled.
  virtual int OpenLink(PtString link) {
    (void)link;
    return 0;
  }
  virtual int CopyLink() { return 0; }
  virtual int HandleRestLink() { return 0; }
  virtual int GetFileNamesFromURL() { return 0; }
  virtual int DeleteLink() { return 0; }
};
