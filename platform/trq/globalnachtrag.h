#pragma once
// Entries of the global database that belong to a change of a client's
// database: protocol entries, archive entries registered or removed, and
// the global copies of the client's kind and project records.
//
// No unit spans the two databases: a crash between their two commits would
// part a change from its entries. The entries are first written as pending
// rows of the client's database, in the change's own unit, so that they
// stand or fall with it; after the commit they are carried into the global
// database. What a crash left pending is carried when the client's
// database is opened next (and by the next change of the client).
// Carrying is idempotent: rows carried twice, after a crash between the
// global commit and the removal of the rows, leave every entry once.
#include <memory>
#include <vector>

#include "objdb/ptbase.h"
#include "objdb/ptobject.h"
#include "objdb/ptstring.h"

struct AenderungsEintrag;

class GlobalNachtrag {
 public:
  // Pending rows, written into the client's database (inside the caller's
  // unit there, if one is open): 0 or the database's code. The protocol
  // entry gets its time and user now, as written directly.
  [[nodiscard]] static int Protokoll(PtBase* mandant, const AenderungsEintrag& eintrag);
  // An archive entry: the global reference, the client as the entry names
  // it, the referenced record's object id.
  [[nodiscard]] static int Archiviere(PtBase* mandant, const PtString& globalRef, const PtString& refBase,
                                      int64_t refOid);
  [[nodiscard]] static int EntferneArchiv(PtBase* mandant, const PtString& globalRef);
  // The copies of a client's kind and project types as they stand after the
  // change (the pending row carries them whole: the last one carried wins).
  [[nodiscard]] static int Kopie(PtBase* mandant, unsigned long nr, int typ, const std::vector<int>& projekte);
  // Writes those copies into the global database (the caller's unit there,
  // if one is open): 0 or the code. Writing them twice leaves them once.
  [[nodiscard]] static int SchreibeKopie(PtBase* global, unsigned long nr, int typ, const std::vector<int>& projekte);

  // Whether a pending row registers the reference: a new reference must be
  // new in both databases. 0 or the database's code.
  [[nodiscard]] static int IstArchivVorgemerkt(PtBase* mandant, const PtString& globalRef, bool& vorgemerkt);

  // Carries every pending row of the client's database into the global
  // database, in the order written, in one unit of each: 0 (also when
  // nothing was pending, or while either database is inside a unit of the
  // caller, whose commit is still to come), or the code, the rows left
  // pending.
  [[nodiscard]] static int Uebertrage(PtBase* mandant, PtBase* global);
  // Makes the client database's table of pending rows now (a new client's
  // database, in the unit that builds it), not at the first carrying.
  [[nodiscard]] static int Bereite(PtBase* mandant);
  // The number of rows pending in the client's database; 0 or the code.
  [[nodiscard]] static int Anzahl(PtBase* mandant, long& anzahl);

  // The removal of an archive entry as a record of the client's database,
  // for a transaction context that deletes records: deleting it writes the
  // pending removal, in the context's unit on the client's database.
  static std::unique_ptr<PtObject> Entfernung(PtBase* mandant, const PtString& globalRef);

  // Test hook: the process ends (as killed) when it next carries rows:
  // 1 before the global database's commit, 2 after it, before the rows are
  // removed from the client's database. 0: no end.
  static void EndeBeimUebertragen(int punkt);
};
