/*
 * Stamps live in one table keyed by project type and number, and both reading and writing ensure
 * that table first, so callers need no setup call. A read falls back from the client's row to the
 * row with key 0, while a write touches just the row of its own key. The coordinator borrows the
 * database pointer and never deletes it.
 */
#include "trq/tkanzleistempel.h"

#include "trq/tmandant.h"

namespace {
constexpr const char* kSchemaStempel = R"(
CREATE TABLE IF NOT EXISTS kanzlei_stempel(
  projekt_typ INTEGER NOT NULL, schluessel INTEGER NOT NULL, name1 TEXT NOT NULL DEFAULT '',
  name2 TEXT NOT NULL DEFAULT '', strasse TEXT NOT NULL DEFAULT '', plz TEXT NOT NULL DEFAULT '',
  ort TEXT NOT NULL DEFAULT '', telefon TEXT NOT NULL DEFAULT '', fax TEXT NOT NULL DEFAULT '',
  email TEXT NOT NULL DEFAULT '', kanzlei_nr INTEGER NOT NULL DEFAULT 0, PRIMARY KEY(projekt_typ, schluessel));
)";

}  // namespace

int KanzleiStempelSchema(PtBase* base) {
  // This null check also guards both methods below, which dereference m_pGlobal only after a 0
  // from here.
  return base ? base->EnsureSchema("trq-kanzleistempel", kSchemaStempel) : PtErrCode::NotOpen;
}

TKanzleiStempelKoordinator::TKanzleiStempelKoordinator()
    : m_pGlobal(GetCurrentRQManager() ? GetCurrentRQManager()->GetGlobalBase() : nullptr) {}

int TKanzleiStempelKoordinator::GetStempel(int projektTyp, unsigned long schluessel, TKanzleiStempel& out) const {
  // Cleared before anything can fail, so a non-zero return leaves an empty stamp, not the caller's
  // old one.
  out = TKanzleiStempel{};
  if (int rc = KanzleiStempelSchema(m_pGlobal)) return rc;
  // The client's own stamp sorts before the office's.
  PtStatement st(*m_pGlobal,
                 "SELECT name1, name2, strasse, plz, ort, telefon, fax, email, kanzlei_nr FROM kanzlei_stempel "
                 "WHERE projekt_typ = ? AND schluessel IN (?, 0) ORDER BY schluessel DESC LIMIT 1");
  // With key 5, rows 5 and 0 qualify and the descending order yields 5; with key 0 only the
  // office's row can match.
  st.BindAll(projektTyp, schluessel);
  // A false Step means either no row or a failure; Error() separates them.
  if (!st.Step()) return st.Error() ? st.Error() : -1;
  out.m_sName1 = st.Text(0);
  out.m_sName2 = st.Text(1);
  out.m_sStrasse = st.Text(2);
  out.m_sPlz = st.Text(3);
  out.m_sOrt = st.Text(4);
  out.m_sTelefon = st.Text(5);
  out.m_sFax = st.Text(6);
  out.m_sEmail = st.Text(7);
  out.m_nKanzleiNr = static_cast<long>(st.Int(8));
  return 0;
}

int TKanzleiStempelKoordinator::SetStempel(int projektTyp, unsigned long schluessel, const TKanzleiStempel& s) {
  if (int rc = KanzleiStempelSchema(m_pGlobal)) return rc;
  // A replaced row is written anew, so a column left out here would fall back to its default.
  return PtStatement(*m_pGlobal,
                     "INSERT OR REPLACE INTO kanzlei_stempel(projekt_typ, schluessel, name1, name2, strasse, plz, ort, "
                     "telefon, fax, email, kanzlei_nr) VALUES(?,?,?,?,?,?,?,?,?,?,?)")
      .BindAll(projektTyp, schluessel, s.m_sName1, s.m_sName2, s.m_sStrasse, s.m_sPlz, s.m_sOrt, s.m_sTelefon, s.m_sFax,
               s.m_sEmail, s.m_nKanzleiNr)
      .Run();
}
