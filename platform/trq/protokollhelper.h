#pragma once
// The framework's change protocol: one entry per change a module makes to
// stored data (time, user, change mode and seven arguments of the module),
// kept in a table of the global database. An entry is written inside the
// caller's unit on the global database, so that it is stored together with
// the change or not at all.
#include <vector>

#include "objdb/ptbase.h"
#include "objdb/ptdate.h"

struct AenderungsEintrag {
  PtDateTime zeit = PtDateTime::Null();
  PtString benutzer;
  int modus = 0;
  PtString text1, text2, text3, text4, text5, text6;
  long zahl = 0;
};

class ProtokollHelper {
 public:
  // Writes an entry into the global database of the current workstation: 0,
  // or the database's code (no workstation: PtErrCode::NotOpen).
  [[nodiscard]] static int WriteProtokollEntry(int modus, const PtString& text1, const PtString& text2,
                                               const PtString& text3, const PtString& text4, const PtString& text5,
                                               const PtString& text6, long zahl);
  // The entries of a global database in the order they were written; 0 or
  // the database's code.
  [[nodiscard]] static int LeseEintraege(PtBase* global, std::vector<AenderungsEintrag>& eintraege);
};
