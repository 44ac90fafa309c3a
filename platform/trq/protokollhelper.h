#pragma once
// The framework's change protocol: one entry per change a module makes to
// stored data (time, user, change mode and seven arguments of the module),
// kept in a table of the global database. An entry of a change of the
// global database is written inside the caller's unit there; one of a
// change of a client's database goes pending into that database's unit
// first (GlobalNachtrag), so that it is stored together with the change or
// not at all.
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
  // The entry of a change of a client's database: written pending into that
  // database, in the change's unit, and carried into the global database
  // after its commit (see GlobalNachtrag). 0 or the database's code.
  [[nodiscard]] static int WriteProtokollEntry(PtBase* mandant, int modus, const PtString& text1,
                                               const PtString& text2, const PtString& text3, const PtString& text4,
                                               const PtString& text5, const PtString& text6, long zahl);
  // Writes an entry carried from a client's database, once per origin key
  // however often it is carried: 0 or the database's code.
  [[nodiscard]] static int TrageNach(PtBase* global, const AenderungsEintrag& eintrag, const PtString& herkunft);
  // The entries of a global database in the order they were written; 0 or
  // the database's code.
  [[nodiscard]] static int LeseEintraege(PtBase* global, std::vector<AenderungsEintrag>& eintraege);
};
