#pragma once
// The global database's copies of each client's kind (0 a person, 1 a
// company, 2 a sole proprietor) and of its project records, by which the
// lists of clients by kind and project are one query of the global
// database instead of a look into every client's database.
//
// The originals live in the client's database; no unit spans the two. A
// change of kind or projects writes a pending row with the new copies into
// the client's database in its own unit (GlobalNachtrag), carried into the
// global database after the commit, when the client's database is opened
// next, or by its next change. Clients without copies (a global database
// made before them, a client just listed) are filled from their databases.
#include <vector>

#include "objdb/ptbase.h"

class RQManager;

namespace MandantKopie {

// The client's kind (a client without master record is a company) and the
// types of its project records, ascending: 0 or the database's code.
[[nodiscard]] int Lese(PtBase* mandant, unsigned long nr, int& typ, std::vector<int>& projekte);
// The pending row of the copies as they stand now, in the caller's unit on
// the client's database: 0 or the code.
[[nodiscard]] int Merke(PtBase* mandant, unsigned long nr);
// After the commit: carries the client's pending rows into the global
// database of the current workstation when it holds the client; what
// cannot be carried now goes at the next opening or change.
void Uebertrage(PtBase* mandant);
// Fills the copies of every client of the workstation that has none yet,
// each client in one unit of the global database whose kind is its marker
// (a fill cut off is resumed with the clients still without one). The
// client's unit is held meanwhile, so no change of it comes in between.
// Clients whose database the workstation cannot open stay without copies.
// 0 or the code.
[[nodiscard]] int Ergaenze(RQManager* arbeitsplatz);

}  // namespace MandantKopie
