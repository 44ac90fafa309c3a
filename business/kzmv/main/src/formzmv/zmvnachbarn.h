#pragma once
// Interim stand-in of the message status lookups of ZMVEntgelt, with only
// what the stored forms call; it goes away when the message functions land.
#include "bbase/zmvfunc.h"
#include "objdb/ptdate.h"
#include "objdb/ptstring.h"
#include "trq/tmonatjahr.h"

class TZMVProject;
class TZMVFormular;

// Creation and status of electronic messages.
class ZMVEntgelt {
 public:
  ZMVEntgelt(TZMVProject* project, TMonatJahr monat, bool storno);
  ~ZMVEntgelt();
  ZMVEntgelt(const ZMVEntgelt&) = delete;
  ZMVEntgelt& operator=(const ZMVEntgelt&) = delete;
  bool ExistFormular(unsigned long formularId, const PtString& name, unsigned long nr);
  void GetFormularStatus(TZMVFormular* formular, PtDateTime& datum, PtString& text, ZMVFunc::FormularStatus& status);
  bool IsMeldungOderStornoErstellt(TZMVFormular* formular, bool& bereitgestellt);

 private:
  TZMVProject* m_pProject;
};
