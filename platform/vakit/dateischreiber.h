#pragma once
// The one writer of whole files: every file of the system that must be
// there whole or not at all reaches the disk here. The bytes go into a
// temporary file in the target's folder (a new name no other writer takes,
// or a fixed one that the caller's own lock keeps to one writer and its
// recovery knows), are written out completely (an interrupted or short
// write goes on), get their mode and are synced; only then the file takes
// the target's name, either replacing what was there (Ersetzen) or only
// while the name is free (WennFrei: a link, which never overwrites; for
// numbered files), and the folder is synced. A failure leaves no temporary
// file and the target as it was.
//
// A temporary file is readable by its owner only until it is written whole
// (then it gets the target's mode), so what a kill leaves is never open to
// more than the target. The writer holds each of its temporary files with a
// lock while it lives; the first time a process writes into a folder it
// removes the temporary files ".<name>.zmvtmp-XXXXXX" there that runs
// killed midway left (older than the process, held by nobody). Only names
// with that mark go: the folders are a person's too (a target or backup
// folder of their choice, the data folder), and other programs name their
// copies ".<name>.<six letters>" as well. What writers of earlier versions
// left under names without the mark stays.
//
// Tests make the writer's calls fail as a full disk or a read-only folder
// would, shorten or interrupt its writes, and stop it as a kill would: here
// and nowhere else (namespace vakit::schreibtest).
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace vakit {

// How the written file takes the target's name.
enum class Einsetzart {
  Ersetzen,  // rename: a file of that name is replaced
  WennFrei,  // link: only while the name is free, never overwriting
};

// Answers of the writer.
constexpr int kGeschrieben = 0;
constexpr int kNameBelegt = 1;      // WennFrei: the name is taken; it keeps its file
constexpr int kSchreibfehler = -1;  // the system's reason in the caller's text
constexpr int kAngehalten = -9;     // stopped by schreibtest::HalteAn, as a kill

// The mark of the writer's temporary names, which other programs do not
// give theirs: the sweep takes nothing else.
inline constexpr const char* kTempMarke = ".zmvtmp-";

// A temporary name beside the target that no other writer takes, as a
// pattern for TempDatei::Schreibe: ".<name>.zmvtmp-XXXXXX" in the target's
// folder.
std::string EindeutigerTempName(const std::string& ziel);

// Why a call of the system failed, in the words of a line a person reads
// ("Datenträger voll").
std::string SystemGrund(int fehlernummer);

// Whether a file's name is one that pattern gave (it carries the mark).
bool IstEindeutigerTempName(std::string_view name);

// Removes the writer's temporary files (IstEindeutigerTempName) in ordner
// that are older than the running process and held by nobody: what runs
// killed while writing left. Answers how many went.
int RaeumeTempDateienAuf(const std::string& ordner);
// The same once a process for a folder: the writer calls it before its
// first file in a folder, the data folder's opening for its folders.
void RaeumeTempDateienEinmalAuf(const std::string& ordner);

// One file written whole under a temporary name until it takes its final
// name, held (a lock) while the object has it. The temporary file goes when
// the object ends (a stop by schreibtest::HalteAn leaves it, as a kill
// would).
class TempDatei {
 public:
  TempDatei() = default;
  ~TempDatei();
  TempDatei(const TempDatei&) = delete;
  TempDatei& operator=(const TempDatei&) = delete;

  // Writes the bytes whole under temp, with the mode, and syncs them: a
  // pattern ending in "XXXXXX" gets a new name of its own, any other name
  // is made anew. False and the system's reason in fehler; nothing is left
  // then (but after a stop by schreibtest::HalteAn).
  // Without warten the bytes are written whole but not synced (see
  // Schreibart::warten).
  [[nodiscard]] bool Schreibe(const std::string& temp, std::string_view bytes, mode_t modus, std::string& fehler,
                              bool warten = true);
  // Gives the written file the target's name: kGeschrieben, kNameBelegt
  // (WennFrei), kSchreibfehler (reason in fehler) or kAngehalten. After
  // WennFrei the temporary name stays, for another target too, until
  // Verwirf or the object's end. The folder is not synced here.
  [[nodiscard]] int Einsetzen(const std::string& ziel, Einsetzart art, std::string& fehler);
  // Removes the temporary name now (not after a stop by HalteAn).
  void Verwirf();
  // The temporary file's path; empty before Schreibe, after Verwirf and
  // once it was renamed.
  const std::string& Pfad() const { return m_pfad; }

 private:
  // Closes the file: the lock goes with it.
  void Schliesse();

  std::string m_pfad;
  int m_fd = -1;
};

// Syncs a folder, so that the names given in it survive a crash. False and
// the system's reason in fehler.
[[nodiscard]] bool SynchronisiereOrdner(const std::string& ordner, std::string& fehler);

// Writes everything of the file system that holds the folder to the disk,
// in one call: the end of a batch of files written without waiting. False
// and the system's reason in fehler.
[[nodiscard]] bool SynchronisiereDateisystem(const std::string& ordner, std::string& fehler);

struct Schreibart {
  mode_t modus = 0644;
  Einsetzart einsetzen = Einsetzart::Ersetzen;
  // The temporary file: empty for a new unique name beside the target
  // (EindeutigerTempName), else a fixed path in the target's folder.
  std::string temp;
  // False: the file takes its name whole all the same, but neither it nor
  // its folder waits for the disk. Only for a view drawn anew at every run
  // (the run's pages), of which a power cut may leave one empty until the
  // next run draws it again; a batch so written ends with one
  // SynchronisiereDateisystem before the file that names them.
  bool warten = true;
};

// Writes one file whole and puts it in place, folder synced: kGeschrieben,
// kNameBelegt, kSchreibfehler (the system's reason in fehler) or
// kAngehalten. When the folder cannot be synced, a file put in with
// WennFrei goes again (the name could be lost in a crash, and a caller that
// writes anew must not find it); one put in with Ersetzen stays whole in
// place, the earlier file being replaced already.
[[nodiscard]] int SchreibeDatei(const std::string& ziel, std::string_view bytes, const Schreibart& art,
                                std::string& fehler);

}  // namespace vakit

// The test hooks of file writing. Each lasts until it is used or
// KeineStoerung takes it back.
namespace vakit::schreibtest {

// The system calls of the writer that a hook can make fail.
enum class Aufruf { Oeffnen, Schreiben, Fsync, Einsetzen, OrdnerSync, kAnzahl };
// Where HalteAn stops a file: its bytes written, not yet synced; synced,
// not yet under the target's name; under the target's name (renamed, or
// linked with the temporary name still there), the folder not yet synced.
enum class Halt { Geschrieben, Synchronisiert, Eingesetzt };

// The call fails once with the error (an errno value) after `danach` calls
// of its kind succeeded; it does nothing then. A write failing with EINTR
// is interrupted and goes on.
void StoereAufruf(Aufruf aufruf, int fehler, int danach = 0);
// Each write writes at most so many bytes (short writes); 0 lifts it.
void BegrenzeSchreiben(size_t bytes);
// Stops the writing as a kill would when the (danach + 1)-th file reaches
// the step (by default before it takes its name): that Schreibe answers
// false, that Einsetzen kAngehalten (SchreibeDatei kAngehalten either way),
// the writer lets go of its temporary files as a dying process would, and
// none is removed until the next Schreibe, so that what a kill leaves stays.
// A new run that finds it: NeuerLauf (vakit/arbeitsordner.h).
void HalteAn(int danach = 0, Halt schritt = Halt::Synchronisiert);
void KeineStoerung();

}  // namespace vakit::schreibtest
