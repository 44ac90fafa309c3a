#pragma once
// The one way a transmission file of a file order reaches the disk, for
// every route and file kind ("EEEL0"/"TEEL0" income certificates,
// "EALG0"/"TALG0" employment certificates). Callers build the complete file
// in memory and hand it over with ZMVEntgelt::SchreibeMeldedatei; it
//
//  1. takes the client's lock (ZMVLock, type 6) unless this workstation
//     holds it already, and first finishes or undoes any write of the
//     client that a crash interrupted (ZMVEntgelt::SchliesseUnterbrocheneAb);
//  2. chooses the backup name (a name of its own when the wanted one is
//     taken: a backup is never overwritten) and the first free target name,
//     and stores them with the written messages and the next running number
//     as an intent in the file order, together with everything the caller
//     changed in the file order, in one unit;
//  3. writes backup and target each under a temporary name in its own
//     folder, flushes and fsyncs them, and gives them their final names
//     without replacing anything (link, then unlink of the temporary name);
//  4. marks in one unit: the running number, the file order sent (16), each
//     message written (128, new cancellation key) and the intent cleared.
//
// After a crash the intent tells the next run what to do: a target that is
// complete and equal to its backup gets its marking; otherwise the
// unfinished files go and the file order stays provided (status 1) with its
// messages, to be written again.
#include <cstdint>
#include <string>
#include <vector>

#include "objdb/ptdate.h"
#include "objdb/ptstring.h"
#include "vakit/dateischreiber.h"

class PtBase;
class TAuftrag;

namespace meldedatei {

// Attributes of the intent in the file order; internal, never written into
// a record.
constexpr int kAbsicht = -4701;            // "S" while the file is being written
constexpr int kAbsichtSicherung = -4702;   // final name of the backup
constexpr int kAbsichtZiel = -4703;        // final name of the target
constexpr int kAbsichtMeldungen = -4704;   // "<client>:<order id>:<J|N>;..."
constexpr int kAbsichtZaehler = -4705;     // running number after this file, "" leaves it
constexpr int kAbsichtEmpfaenger = -4706;  // receiving office of the counter

// What a caller hands over.
struct Datei {
  // A written message: what its marking needs, not the whole message.
  struct Meldung {
    PtBase* pBase = nullptr;  // the message's database, not owned
    int64_t nOid = 0;
    unsigned long nMandantNr = 0;
    bool bStorno = false;     // written as a cancellation
    // Of a cancellation: what frees its absence (1069, kind and begin of
    // the absence).
    PtString sNr, sFehlzeitArt;
    PtDate fehlzeit;
    static Meldung Von(TAuftrag* pMeldung, bool bStorno);
  };
  PtString sSicherung;    // wanted backup name
  PtString sZielOrdner;   // target folder (exists)
  PtString sArt;          // name prefix of the target: "EEEL0", "TEEL0", "EALG0", "TALG0"
  std::string sInhalt;    // the complete file, bytes as written
  std::vector<Meldung> vMeldungen;
  long nNaechsteNr = 0;   // counter "DEUEVEBEAnnDateiNr" after the file; 0 leaves it
  unsigned long nEmpfaenger = 0;
  // Out: the final names.
  PtString sSicherungGeschrieben;
  PtString sZielGeschrieben;
};

// Steps at which tests stop the writing as a crash would: nothing after the
// step happens, nothing before it is undone. A stop between a file's
// temporary name and its final name is the file writer's
// (vakit::schreibtest::HalteAn), as are the failing calls of the writing
// (vakit::schreibtest::StoereAufruf).
enum class Schritt { Keiner, Sicherung, Umbenennen, Markierung };
// Test hook: the next write stops after the step (once).
void HalteAn(Schritt schritt);
// Whether the write should stop after the step; clears the hook when so.
bool Anhalten(Schritt schritt);

// Result of a write that a test hook stopped.
constexpr int kAngehalten = vakit::kAngehalten;

// The wanted backup name, or with "-2", "-3", … the first that is free: a
// backup is never overwritten. The last candidate when all are taken.
std::string FreieSicherung(const std::string& sGewuenscht);

// A file of the writing: the complete bytes under the final name, through
// the temporary name (in the same folder; empty: a new unique one) and
// fsync, never replacing a file (vakit::SchreibeDatei). 0, 1 when the final
// name is taken, -1 on an error (errno text in sFehler), kAngehalten; on an
// error nothing is left under either name.
int SchreibeAtomar(const std::string& sPfad, const std::string& sTemp, const std::string& sInhalt,
                   std::string& sFehler);

}  // namespace meldedatei
