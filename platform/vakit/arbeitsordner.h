#pragma once
// Folders of one piece of work (an exchange's files): the process working in
// one holds it, so that a later process can tell a folder that a killed run
// left behind from one in use, and removes it when it starts the same work.
#include <chrono>
#include <string>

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
  // than `warten` (Belegt tells which).
  [[nodiscard]] bool Halte(const std::string& ordner, std::chrono::milliseconds warten = {});
  // Whether the last Halte failed because another held the folder.
  bool Belegt() const { return m_bBelegt; }

 private:
  int m_fd = -1;
  bool m_bBelegt = false;
};

// Removes, with everything in them, the folders "<praefix>…" of eltern that
// are older than the running process and that no process holds: what runs
// killed inside their work left. Answers how many went. A younger folder
// may belong to a process that has made it and not yet taken hold of it;
// auchJuengere removes those as well, for a caller that holds the lock of
// the work the folders belong to, so that no process can be starting it.
int RaeumeVerlasseneOrdnerAuf(const std::string& eltern, const std::string& praefix, bool auchJuengere = false);

}  // namespace vakit
