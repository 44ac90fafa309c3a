#pragma once
// The framework's interface of the certificates module's project: the
// operations through which the host's message centre makes file orders and
// writes, deletes and cancels messages. The module's project implements it.
#include <vector>

#include "trq/tauftrag.h"
#include "trq/tbasecontext.h"

class TZMVProjectInterface : public TProject {
 public:
  using TProject::TProject;
  int GetInterfaceId() override { return 20; }

  virtual int MeldungenStarten(std::vector<TAuftrag*> dateien, bool wiederholung, bool silent, bool kennzeichen) = 0;
  virtual int MoveZMVMeldungen(unsigned long a, unsigned long b, unsigned long c, unsigned long d,
                               unsigned long e) = 0;
  virtual long GetDatei(TAuftrag* meldung, TAuftrag*& datei) = 0;
  virtual int CreateDatei(TAuftrag* meldung, TAuftrag*& datei, bool flag) = 0;
  virtual int DeleteMeldung(TAuftrag* meldung, TBaseContext* context) = 0;
  virtual int DeleteDatei(TAuftrag* datei, TBaseContext* context) = 0;
  virtual int StorniereEELMeldung(TAuftrag* meldung) = 0;
  virtual int DSGVOLoeschen_Bescheinigungen() { return 0; }
};
