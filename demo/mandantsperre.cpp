#include "mandantsperre.h"

#include <thread>

#include "bbase/zmvlock.h"
#include "objdb/pterr.h"

namespace {

std::chrono::milliseconds& Wartezeit() {
  static std::chrono::milliseconds wartezeit = std::chrono::seconds(30);
  return wartezeit;
}

constexpr auto kTakt = std::chrono::milliseconds(50);

}  // namespace

void SetzeSperrWartezeit(std::chrono::milliseconds wartezeit) { Wartezeit() = wartezeit; }
std::chrono::milliseconds SperrWartezeit() { return Wartezeit(); }

int SperreMandant(ZMVLock& sperre, unsigned long nMandantNr) {
  const auto ende = std::chrono::steady_clock::now() + Wartezeit();
  int rc = sperre.LockVorgang(nMandantNr);
  while (rc == -1 && std::chrono::steady_clock::now() < ende) {
    std::this_thread::sleep_for(kTakt);
    rc = sperre.LockVorgang(nMandantNr);
  }
  return rc;
}

int WiederholeWennBelegt(const std::function<int()>& versuch) {
  const auto ende = std::chrono::steady_clock::now() + Wartezeit();
  for (;;) {
    const int rc = versuch();
    if (rc != PtErrCode::LockedElsewhere && rc != PtErrCode::UnitRefused) return rc;
    if (std::chrono::steady_clock::now() >= ende) return rc;
    std::this_thread::sleep_for(kTakt);
  }
}

const char* BelegtText() { return "wird gerade von einem anderen Lauf bearbeitet"; }
