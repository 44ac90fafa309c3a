#pragma once
// The client record of the master data (Mandant) and the project records of
// a client: one MandantenProjekt per module project type, and its year
// records (MandantenProjektVj), in the client's database.
#include <memory>
#include <vector>

#include "objdb/ptobject.h"
#include "objdb/ptstring.h"

class TMandant;

// The tables of the project records in a client's database: 0 or the code.
[[nodiscard]] int MandantenProjektSchema(PtBase* base);

// The master-data record of a client as the modules see it: its number and
// whether its database is distributed.
class Mandant {
 public:
  explicit Mandant(unsigned long nr, bool verteilt = false) : m_nMandantNr(nr), m_bVerteilt(verteilt) {}
  static Mandant Von(const TMandant& mandant);
  unsigned long GetMandantNr() const { return m_nMandantNr; }
  bool IsVerteilt() const { return m_bVerteilt; }
  bool operator==(const Mandant&) const = default;

 private:
  unsigned long m_nMandantNr;
  bool m_bVerteilt;
};

// The client object of a record on the current workstation, with one added
// reference; 0, or -1 when the workstation has no such client.
int GetMandantZuSatz(const Mandant* satz, TMandant*& out);

class MandantenProjektVj;

class MandantenProjekt : public PtObject {
 public:
  MandantenProjekt(PtBase* base, unsigned long mandantNr, int projekt);
  // The client's project record of a type: 0 found, PtErrCode::NotFound, or
  // an error of the database.
  static int Finde(PtBase* base, int projekt, std::unique_ptr<MandantenProjekt>& out);
  unsigned long GetMandantNr() const { return m_nMandantNr; }
  int GetProjekt() const { return m_nProjekt; }
  // The first year record: 0 found, PtErrCode::NotFound or an error.
  int GetErstenVj(std::unique_ptr<MandantenProjektVj>& out) const;
  // Each in one unit with the pending copy of the client's projects in the
  // global database (carried after the commit, see stammkern/mandantkopie.h).
  [[nodiscard]] int Store() override;
  [[nodiscard]] int Delete() override;
  int Refresh() override;

 private:
  unsigned long m_nMandantNr;
  int m_nProjekt;
};

class MandantenProjektVj : public PtObject {
 public:
  MandantenProjektVj(PtBase* base, int64_t projektOid, unsigned long mandantNr, const PtString& text1,
                     const PtString& text2);
  int64_t GetProjektOid() const { return m_nProjektOid; }
  unsigned long GetMandantNr() const { return m_nMandantNr; }
  const PtString& GetText1() const { return m_sText1; }
  const PtString& GetText2() const { return m_sText2; }
  int Store() override;
  int Delete() override;
  int Refresh() override;

 private:
  friend class MandantenProjekt;
  int64_t m_nProjektOid;
  unsigned long m_nMandantNr;
  PtString m_sText1, m_sText2;
};
