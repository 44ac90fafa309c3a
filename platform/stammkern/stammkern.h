#pragma once
// The master-data schema: the global database and the client databases of
// the installation, as the workstation in use has them open.
#include <memory>
#include <vector>

#include "objdb/ptbase.h"

class BankKonto;
class Finanzamt;
class Kreditinstitut;
class MandantStamm;

class StammkernStDbTools {
 public:
  // The global database of the current workstation; null without one.
  PtBase* GetGlobalbase() const;
  // The database of a client (by client number) as the current workstation
  // has it open; null when the workstation has no such client.
  PtBase* GetMandantbase(unsigned long mandantNr) const;
  // The bank of an account (global database; the client database and the
  // mode are the framework's): 0, PtErrCode::NotFound or an error code.
  int GetBank(PtBase* mandantBase, const BankKonto& konto, int modus, std::unique_ptr<Kreditinstitut>& out) const;
  // The client's main finance office and the company's deviating one (the
  // global database's office of the master record's number): 0,
  // PtErrCode::NotFound when the record names none, or an error code.
  int Getm_objHauptfinanzamt(const MandantStamm& mandant, std::unique_ptr<Finanzamt>& out) const;
  int Getm_objAbweichendesFirmenfinanzamt(const MandantStamm& mandant, std::unique_ptr<Finanzamt>& out) const;
  // The office of a number as a person typed it (blanks around ignored):
  // 0, PtErrCode::NotFound (also for a text that is no number) or an error.
  int GetFinanzamt(PtBase* globalBase, const PtString& nummer, std::unique_ptr<Finanzamt>& out) const;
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
