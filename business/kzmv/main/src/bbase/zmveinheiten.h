#pragma once
// Units on several client databases for one change: each database's unit is
// begun once, on first use; the change is committed together or, on a
// failure or when the object ends uncommitted, rolled back everywhere. The
// global database takes no part: what the change writes there goes pending
// into a client database's unit (GlobalNachtrag) and is carried into the
// global database once the change is committed.
#include <algorithm>
#include <vector>

#include "objdb/ptbase.h"
#include "stammkern/stammkern.h"
#include "trq/globalnachtrag.h"
#include "vakit/ergebnis.h"

class ZMVEinheiten {
 public:
  ZMVEinheiten() = default;
  ~ZMVEinheiten() { Abbrechen(); }
  ZMVEinheiten(const ZMVEinheiten&) = delete;
  ZMVEinheiten& operator=(const ZMVEinheiten&) = delete;

  // A unit on the database, unless one is open already; false when it
  // cannot begin.
  bool Beginne(PtBase* pBase) {
    if (!pBase) return false;
    if (std::find(m_basen.begin(), m_basen.end(), pBase) != m_basen.end()) return true;
    if (pBase->BeginUnit() != 0) return false;
    m_basen.push_back(pBase);
    return true;
  }
  // 0, or the first database's error. Once a commit failed, the databases
  // after it are rolled back: they keep nothing of a change the first one
  // lost.
  [[nodiscard]] int Festschreiben() {
    int rc = 0;
    for (PtBase* pBase : m_basen) {
      if (rc == 0)
        rc = pBase->CommitUnit();
      else
        vakit::Verwirf(pBase->AbortUnit(), "the commit's failure is the answer");
    }
    // The change stands: its global entries follow it now, or at the
    // client's next change or opening.
    if (PtBase* pGlobal = GetStammkernStDbTools()->GetGlobalbase(); rc == 0 && pGlobal)
      for (PtBase* pBase : m_basen)
        vakit::Verwirf(GlobalNachtrag::Uebertrage(pBase, pGlobal), "else at the client's next change or opening");
    m_basen.clear();
    return rc;
  }
  void Abbrechen() {
    // Called on a failure, which is the answer; an abort that fails leaves
    // the transaction to the connection's end.
    for (auto it = m_basen.rbegin(); it != m_basen.rend(); ++it)
      vakit::Verwirf((*it)->AbortUnit(), "the failure is the answer");
    m_basen.clear();
  }

 private:
  std::vector<PtBase*> m_basen;
};
