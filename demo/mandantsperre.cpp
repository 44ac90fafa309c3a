#include "mandantsperre.h"

#include <thread>

#include "bbase/zmvlock.h"
#include "objdb/ptbase.h"
#include "objdb/pterr.h"

namespace {

constexpr auto kTakt = std::chrono::milliseconds(50);

// One pause of a wait for a lock of the database: false when its bound is
// spent (the waits of a connection share one, see PtBase::SperrPause).
bool Pausiere(PtBase* base) {
  const std::chrono::milliseconds pause = base ? base->SperrPause(kTakt) : std::chrono::milliseconds(0);
  if (pause.count() == 0) return false;
  std::this_thread::sleep_for(pause);
  return true;
}

}  // namespace

// The bound is the object database's, shared by every wait of a connection.
void SetzeSperrWartezeit(std::chrono::milliseconds wartezeit) { PtBase::SetWartezeit(wartezeit); }
std::chrono::milliseconds SperrWartezeit() { return PtBase::Wartezeit(); }

int SperreMandant(ZMVLock& sperre, unsigned long nMandantNr) {
  int rc = sperre.LockVorgang(nMandantNr);
  while (rc == -1 && Pausiere(sperre.GetBase())) rc = sperre.LockVorgang(nMandantNr);
  return rc;
}

int WiederholeWennBelegt(PtBase* base, const std::function<int()>& versuch) {
  for (;;) {
    const int rc = versuch();
    if (rc != PtErrCode::LockedElsewhere && rc != PtErrCode::UnitRefused) return rc;
    if (!Pausiere(base)) return rc;
  }
}

bool WarteAufSperre(PtBase* base) { return Pausiere(base); }

const char* BelegtText() { return "wird gerade von einem anderen Lauf bearbeitet"; }
