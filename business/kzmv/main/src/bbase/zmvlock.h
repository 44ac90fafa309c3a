#pragma once
// ZMVLock: the cooperative lock of an action per client. Creating, writing,
// sending and cancelling the electronic messages of a client must not run at
// two workstations at once: such an action locks the client's lock record of
// the payroll schema (one record per lock type and key, type 6 and the client
// number for every caller) for as long as it runs, and stamps it with the
// time of day when it gives it up. It guards nothing that does not ask for
// it.
//
// The set this object is (its base) holds the records it has locked.
#include <map>
#include <memory>

#include "gehaltspeicher/cngehaltspeicherlock.h"
#include "objdb/ptdate.h"
#include "objdb/ptspec.h"
#include "stammkern/stammkernindirectcset.h"

class ZMVLock : public StammkernIndirectCSet {
 public:
  // The lock type of the client lock of the message actions.
  static constexpr unsigned long kMandantLock = 6;

  ZMVLock(PtBase* base, unsigned long lockType);
  ~ZMVLock() override;
  ZMVLock(const ZMVLock&) = delete;
  ZMVLock& operator=(const ZMVLock&) = delete;

  // Locks the key: 0 locked (also when this workstation held it already),
  // -1 held by another workstation, -2 error (reported to the message
  // queue).
  [[nodiscard]] int LockVorgang(unsigned long key);
  // Whether this workstation holds the key's lock (through any ZMVLock).
  [[nodiscard]] bool HaeltVorgang(unsigned long key);
  // Gives a key up that this object holds, stamping the record with the
  // time of day: 0 (also for a key this object does not hold), -1 when there
  // is no record, -2 when the record could not be stored or unlocked
  // (reported). With a null record the key's record is looked up. The
  // message views call it directly.
  [[nodiscard]] int UnlockVorgang(unsigned long key, CNGehaltspeicherLock* record = nullptr);
  // Gives up every key this object holds (a run that locked its clients
  // once): 0, or the first failure as UnlockVorgang answers it.
  [[nodiscard]] int UnlockAll();
  // The time of day of the key's last release (0:00:00 when never
  // released).
  PtTime LastLock(unsigned long key);

 private:
  CNGehaltspeicherLock* Find(unsigned long key);
  // The record of (type, key) from the all set, or null; the record belongs
  // to the caller.
  CNGehaltspeicherLock* Suche(unsigned long key, int& code);
  // Stamps, stores and unlocks a record that carries the lock-set mark; 0
  // or -2 (reported).
  int Freigeben(CNGehaltspeicherLock* record);
  void Error(int code, const char* operation);
  bool Markiert(const CNGehaltspeicherLock* record) const;

  PtLockSpec m_LockSpec;
  bool m_bMarkieren = true;
  CNGehaltspeicherLockAllSet* m_pAllSet = nullptr;  // the connection's, goes with it
  std::map<unsigned long, std::unique_ptr<CNGehaltspeicherLock>> m_Records;
  unsigned long m_nLockType;
};
