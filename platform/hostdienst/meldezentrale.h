#pragma once
// The host's message centre, as far as it drives the certificates module:
// it puts the provided message orders of a client under file orders, has
// them written, and deletes messages and file orders, each through the
// virtual operations of the module's project (project type 20) as the host
// calls them. Deleting with a context commits the context afterwards.
#include <vector>

#include "trq/tauftrag.h"
#include "trq/tzmvprojectinterface.h"

namespace host {

class MeldeZentrale {
 public:
  explicit MeldeZentrale(TMandant* mandant);
  ~MeldeZentrale();
  MeldeZentrale(const MeldeZentrale&) = delete;
  MeldeZentrale& operator=(const MeldeZentrale&) = delete;

  // Whether the client has the module's project.
  bool IsBereit() const { return m_pProjekt != nullptr; }
  TZMVProjectInterface* GetProjekt() const { return m_pProjekt; }

  // The provided message orders of the client (project 20, forms 2060 and
  // 2080, status 1) that no file order holds yet, in the order of storing.
  std::vector<TRef<TAuftrag>> OffeneMeldungen();
  // Puts each of them under a file order: one made in this call for the
  // same order date, sender and receiver, or a new one from the project
  // (CreateDatei). Answers the new file orders, stored with their messages.
  std::vector<TRef<TAuftrag>> DateienErstellen();
  // The file orders of the client (forms 2070 and 2085) that are still
  // provided (status 1) and hold messages: made earlier and not written
  // (the write failed or was cut), in the order of storing.
  std::vector<TRef<TAuftrag>> OffeneDateien();
  // Writes the file orders as transmission files, or posts them to the data
  // service (MeldungenStarten with or without that route); answers the
  // project's result.
  int Senden(const std::vector<TRef<TAuftrag>>& dateien, bool bStill, bool bDatenservice = false);
  // Deletes a file order (DeleteDatei) or a message order (DeleteMeldung),
  // with the host's context (committed after a 0) or without one. Answers
  // the project's result, or the context's error.
  int LoescheDatei(TAuftrag* datei, bool bMitKontext);
  int LoescheMeldung(TAuftrag* meldung, bool bMitKontext);

 private:
  TMandant* m_pMandant;                     // one reference
  TZMVProjectInterface* m_pProjekt = nullptr;  // one reference
};

}  // namespace host
