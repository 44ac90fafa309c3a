#pragma once
// The master-data schema: the global database and the client databases of
// the installation, as the workstation in use has them open.
#include <vector>

#include "objdb/ptbase.h"

class StammkernStDbTools {
 public:
  // The global database of the current workstation; null without one.
  PtBase* GetGlobalbase() const;
  // The database of a client (by client number) as the current workstation
  // has it open; null when the workstation has no such client.
  PtBase* GetMandantbase(unsigned long mandantNr) const;
};

StammkernStDbTools* GetStammkernStDbTools();

// Query over the clients of the global database. The short name of a client
// is its client number as text.
class MandantQuery {
 public:
  void Setm_KurzBezeichnung(const PtString& kurz) { m_kurz = kurz; m_bKurz = true; }
  // The ids (pot ids) of the matching clients in ascending client number;
  // 0 or an error code.
  [[nodiscard]] int Run(PtBase* globalBase, std::vector<unsigned long>& ids) const;

 private:
  PtString m_kurz;
  bool m_bKurz = false;
};
