#include "mandantsperre.h"

#include <thread>

#include "bbase/zmvlock.h"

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

const char* BelegtText() { return "wird gerade von einem anderen Lauf bearbeitet"; }
