#pragma once
// What a run killed inside its work leaves behind, and how a later run tells
// it from work in progress: the process working in a folder (an exchange's
// files) or on a temporary file (the file writer's) holds it with a lock,
// which ends with the process however it ends; what is older than the
// running process and held by nobody was left by a run that is over, and
// goes when the same work starts again.
#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace vakit {

// Holds a folder while the object lives: a lock on the folder itself, which
// ends with the process, however it ends.
class OrdnerSperre {
 public:
  OrdnerSperre() = default;
  ~OrdnerSperre();
  OrdnerSperre(const OrdnerSperre&) = delete;
  OrdnerSperre& operator=(const OrdnerSperre&) = delete;
  // False when the folder cannot be opened or another holds it for longer
  // than `warten` (Belegt tells which). Without a wait, only a try.
  [[nodiscard]] bool Halte(const std::string& ordner, std::chrono::milliseconds warten = {});
  // The same, those who wait getting the folder in the order they came: one
  // that lets it go and wants it again at once waits behind them, so no
  // waiter is shut out for its whole wait by others taking turns. The
  // queue is the file ".zmvreihe" in the folder, made at the first wait;
  // where it cannot be made (a folder this user may not write to), as
  // Halte. A holder by Halte is waited for too.
  [[nodiscard]] bool HalteDerReiheNach(const std::string& ordner, std::chrono::milliseconds warten);
  // Whether the last Halte failed because another held the folder.
  bool Belegt() const { return m_bBelegt; }

 private:
  bool Nimm(const std::string& ordner, std::chrono::milliseconds warten, bool reihe);
  void LassLos();

  int m_fd = -1;
  int m_reihe = -1;  // the queue's file, holding this holder's place
  bool m_bBelegt = false;
};

enum class Eintragsart { Ordner, Datei };

// Removes the entries of eltern of the kind whose names `passt` takes, that
// are older than the running process and that no process holds, each held
// while it goes (a folder with everything in it). Answers how many went; a
// missing eltern is no error. A younger entry may belong to a process that
// has made it and not yet taken hold of it; auchJuengere removes those as
// well, for a caller that holds the lock of the work the entries belong to,
// so that no process can be starting it.
int RaeumeVerlasseneAuf(const std::string& eltern, Eintragsart art, const std::function<bool(std::string_view)>& passt,
                        bool auchJuengere = false);

// The same for the folders "<praefix>…" of eltern.
int RaeumeVerlasseneOrdnerAuf(const std::string& eltern, const std::string& praefix, bool auchJuengere = false);

// True the first time the running process asks about a folder (the same
// folder under another spelling counts as the same), false after that and
// for a folder that is not there: what is looked through once a run.
bool ErstmalsImLauf(const std::string& ordner);

}  // namespace vakit

namespace vakit::schreibtest {

// As a new run would see the data: from now on the process counts as begun
// now (what it wrote so far is older) and no folder as looked through yet.
void NeuerLauf();

}  // namespace vakit::schreibtest
