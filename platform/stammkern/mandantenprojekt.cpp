/*
 * Keeps a client's project records and their year records in two tables of the client's database,
 * created on first use. An object's oid decides its path: without one Store assigns an oid and
 * inserts, with one it updates that row. Writing or deleting a project record also changes what
 * the global database copies, so those methods write the row, let MandantKopie::Merke note the new
 * state, commit, and only then call MandantKopie::Uebertrage. Year records are not part of that
 * copy and are written by single statements without a unit of their own.
 */
#include "stammkern/mandantenprojekt.h"

#include "stammkern/mandantkopie.h"
#include "trq/tmandant.h"

namespace {
// The type in projekt is unique in the whole table, not per client number, so Finde can search by
// type alone and meets at most one row; inserting a second record of the same type fails.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS mandanten_projekt(
  oid INTEGER PRIMARY KEY, mandant_nr INTEGER NOT NULL, projekt INTEGER UNIQUE NOT NULL);
CREATE TABLE IF NOT EXISTS mandanten_projekt_vj(
  oid INTEGER PRIMARY KEY, projekt_oid INTEGER NOT NULL, mandant_nr INTEGER NOT NULL, text1 BLOB, text2 BLOB);
CREATE INDEX IF NOT EXISTS mandanten_projekt_vj_projekt ON mandanten_projekt_vj(projekt_oid);
)";

int Schema(PtBase* base) { return base ? base->EnsureSchema("stammkern-projekt", kSchema) : PtErrCode::NotOpen; }
}  // namespace

int MandantenProjektSchema(PtBase* base) { return Schema(base); }

Mandant Mandant::Von(const TMandant& mandant) { return Mandant(mandant.GetMandantNr()); }

// On every failure out is null and no reference has been added, so the caller has one to give back
// only after a 0.
int GetMandantZuSatz(const Mandant* satz, TMandant*& out) {
  out = nullptr;
  RQManager* manager = GetCurrentRQManager();
  if (!satz || !manager) return -1;
  out = manager->GetMandantByNr(satz->GetMandantNr());
  if (!out) return -1;
  out->Remember();
  return 0;
}

MandantenProjekt::MandantenProjekt(PtBase* base, unsigned long mandantNr, int projekt)
    : PtObject(base), m_nMandantNr(mandantNr), m_nProjekt(projekt) {}

int MandantenProjekt::Finde(PtBase* base, int projekt, std::unique_ptr<MandantenProjekt>& out) {
  out.reset();
  if (int rc = Schema(base)) return rc;
  PtStatement st(*base, "SELECT oid, mandant_nr FROM mandanten_projekt WHERE projekt = ?");
  st.Bind(1, projekt);
  // Step is false both at the end of the rows and on an error; the statement's error code tells an
  // absent record from a failed read.
  if (!st.Step()) return st.Error() ? st.Error() : PtErrCode::NotFound;
  out = std::make_unique<MandantenProjekt>(base, static_cast<unsigned long>(st.Int(1)), projekt);
  out->SetOid(st.Int(0));
  return 0;
}

int MandantenProjekt::GetErstenVj(std::unique_ptr<MandantenProjektVj>& out) const {
  out.reset();
  if (!IsStored()) return PtErrCode::NotFound;
  PtStatement st(*GetBase(),
                 "SELECT oid, mandant_nr, text1, text2 FROM mandanten_projekt_vj WHERE projekt_oid = ? ORDER BY oid");
  st.Bind(1, static_cast<long long>(GetOid()));
  if (!st.Step()) return st.Error() ? st.Error() : PtErrCode::NotFound;
  out = std::make_unique<MandantenProjektVj>(GetBase(), GetOid(), static_cast<unsigned long>(st.Int(1)), st.Text(2),
                                             st.Text(3));
  out->SetOid(st.Int(0));
  return 0;
}

int MandantenProjekt::Store() {
  // Comes before the unit because it answers a null base with NotOpen, while the statements below
  // dereference the base.
  if (int rc = Schema(GetBase())) return rc;
  PtStoreUnit einheit(GetBase());
  if (einheit.Begun()) return einheit.Begun();
  // Must be read before AssignOid gives the object its oid, since the failure path needs to know
  // whether that oid was new.
  const bool neu = !IsStored();
  int rc = 0;
  if (!neu) {
    rc = PtStatement(*GetBase(), "UPDATE mandanten_projekt SET mandant_nr = ?, projekt = ? WHERE oid = ?")
             .BindAll(m_nMandantNr, m_nProjekt, static_cast<long long>(GetOid()))
             .Run();
  } else if ((rc = AssignOid()) == 0) {
    rc = PtStatement(*GetBase(), "INSERT INTO mandanten_projekt(oid, mandant_nr, projekt) VALUES(?,?,?)")
             .BindAll(static_cast<long long>(GetOid()), m_nMandantNr, m_nProjekt)
             .Run();
  }
  // Merke reads the types back from the table, so it has to follow the write and precede the
  // commit: with types 3 and 5 stored, inserting 4 notes 3, 4, 5.
  if (rc == 0) rc = MandantKopie::Merke(GetBase(), m_nMandantNr);
  if (rc == 0) rc = einheit.Commit();
  if (rc != 0) {
    // Takes back the oid of a row that was not committed; otherwise the next Store would update a
    // row that does not exist.
    if (neu) SetOid(0);
    return rc;
  }
  MandantKopie::Uebertrage(GetBase());
  return 0;
}

int MandantenProjekt::Delete() {
  if (!IsStored()) return 0;
  PtStoreUnit einheit(GetBase());
  if (einheit.Begun()) return einheit.Begun();
  int rc = PtStatement(*GetBase(), "DELETE FROM mandanten_projekt WHERE oid = ?")
               .Bind(1, static_cast<long long>(GetOid()))
               .Run();
  // Runs after the row is gone, so deleting type 3 of 3, 4, 5 notes 4, 5.
  if (rc == 0) rc = MandantKopie::Merke(GetBase(), m_nMandantNr);
  if (rc == 0) rc = einheit.Commit();
  if (rc != 0) return rc;
  SetOid(0);
  MandantKopie::Uebertrage(GetBase());
  return 0;
}

int MandantenProjekt::Refresh() { return IsStored() ? 0 : PtErrCode::NotFound; }

MandantenProjektVj::MandantenProjektVj(PtBase* base, int64_t projektOid, unsigned long mandantNr,
                                       const PtString& text1, const PtString& text2)
    : PtObject(base), m_nProjektOid(projektOid), m_nMandantNr(mandantNr), m_sText1(text1), m_sText2(text2) {}

int MandantenProjektVj::Store() {
  if (int rc = Schema(GetBase())) return rc;
  // An update changes the two texts only; the project and client number stay as they were
  // inserted.
  if (IsStored())
    return PtStatement(*GetBase(), "UPDATE mandanten_projekt_vj SET text1 = ?, text2 = ? WHERE oid = ?")
        .BindAll(m_sText1, m_sText2, static_cast<long long>(GetOid()))
        .Run();
  if (int rc = AssignOid()) return rc;
  int rc = PtStatement(*GetBase(),
                       "INSERT INTO mandanten_projekt_vj(oid, projekt_oid, mandant_nr, text1, text2) VALUES(?,?,?,?,?)")
               .BindAll(static_cast<long long>(GetOid()), static_cast<long long>(m_nProjektOid), m_nMandantNr,
                        m_sText1, m_sText2)
               .Run();
  if (rc != 0) SetOid(0);
  return rc;
}

int MandantenProjektVj::Delete() {
  if (!IsStored()) return 0;
  int rc = PtStatement(*GetBase(), "DELETE FROM mandanten_projekt_vj WHERE oid = ?")
               .Bind(1, static_cast<long long>(GetOid()))
               .Run();
  if (rc == 0) SetOid(0);
  return rc;
}

int MandantenProjektVj::Refresh() { return IsStored() ? 0 : PtErrCode::NotFound; }
