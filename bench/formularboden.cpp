/*
 * Builds a second SQLite database from a client database's own table definitions and fills it with
 * copies of one stored record. Values flow one way: Lies takes them out of the client's rows into
 * memory, and Binde puts them into prepared inserts. Vorlage has to run before Schreibe, because
 * it creates the tables, prepares the statements and loads the model that Schreibe repeats. After
 * that the client database is no longer read, so the writing loop consists of inserts and commits
 * alone.
 */
#include "formularboden.h"

#include "objdb/ptbase.h"

namespace bench {

// The text comparisons are registered before Vorlage runs the client's index statements on this
// connection, since SQLite refuses an index whose collation it does not know.
FormularBoden::FormularBoden(const std::filesystem::path& ordner, long long synchronous) {
  Pruefe(sqlite3_open((ordner / "boden-formulare.db").c_str(), &m_db) == SQLITE_OK, "floor database of forms");
  // The client's indexes of stored forms sort texts in German order.
  PtBase::RegistriereTextvergleiche(m_db);
  Sql sql(m_db);
  sql.Exec("PRAGMA journal_mode=WAL");
  sql.Exec("PRAGMA synchronous=" + std::to_string(synchronous));
  sql.LogAufArbeitsgroesse();
}

// Closed once its statements have gone with the members.
FormularBoden::~FormularBoden() { sqlite3_close_v2(m_db); }

// Copies the value out, because the pointers SQLite hands over last only until the statement
// steps, resets or is finalized, while the model is used long after. For NULL only the type is
// set.
FormularBoden::Spalte FormularBoden::Lies(sqlite3_stmt* st, int i) {
  Spalte s;
  s.typ = sqlite3_column_type(st, i);
  if (s.typ == SQLITE_INTEGER) s.zahl = sqlite3_column_int64(st, i);
  if (s.typ == SQLITE_FLOAT) s.kommazahl = sqlite3_column_double(st, i);
  if (s.typ == SQLITE_TEXT || s.typ == SQLITE_BLOB) {
    const auto* p = static_cast<const unsigned char*>(sqlite3_column_blob(st, i));
    s.bytes.assign(p, p + sqlite3_column_bytes(st, i));
  }
  return s;
}

// SQLITE_STATIC makes SQLite keep the pointer instead of copying, so s must stay unchanged until
// the step is done; the callers pass elements of m_record and m_werte, which Schreibe does not
// alter. Parameters count from 1, whereas Lies counts columns from 0.
void FormularBoden::Binde(sqlite3_stmt* st, int i, const Spalte& s) {
  const int n = static_cast<int>(s.bytes.size());
  switch (s.typ) {
    case SQLITE_INTEGER: sqlite3_bind_int64(st, i, s.zahl); break;
    case SQLITE_FLOAT: sqlite3_bind_double(st, i, s.kommazahl); break;
    case SQLITE_TEXT:
      sqlite3_bind_text(st, i, reinterpret_cast<const char*>(s.bytes.data()), n, SQLITE_STATIC);
      break;
    case SQLITE_BLOB: sqlite3_bind_blob(st, i, s.bytes.data(), n, SQLITE_STATIC); break;
    default: sqlite3_bind_null(st, i); break;
  }
}

// Meant for one call per object, since it creates the tables and appends to m_record and m_werte.
// A model whose note has three values returns 7.
long FormularBoden::Vorlage(sqlite3* mandant, unsigned long key) {
  Sql quelle(mandant);
  Sql sql(m_db);
  // The client's own statements of the tables and their indexes, tables
  // first.
  const Anweisung ddl = quelle.Prepare(
      "SELECT sql FROM sqlite_master WHERE tbl_name IN ('pt_oid', 'zmv_formular', 'zmv_formular_anzahl', 'notiz', "
      "'notiz_param') AND sql IS NOT NULL ORDER BY type = 'trigger', type = 'index', name");
  // The sort keys are 0 or 1: tables give (0, 0), indexes (0, 1) and triggers (1, 0), so each
  // statement finds its table already made. Indexes SQLite creates itself for keys have no sql
  // text and come with their table.
  int tabellen = 0;
  while (sqlite3_step(ddl) == SQLITE_ROW) {
    const std::string text = reinterpret_cast<const char*>(sqlite3_column_text(ddl, 0));
    if (text.rfind("CREATE TABLE", 0) == 0) ++tabellen;
    sql.Exec(text);
  }
  Pruefe(tabellen == 5, "the client's tables of a form");
  m_oid = sql.Prepare("INSERT INTO pt_oid(owner) VALUES(?)");
  m_notiz = sql.Prepare("INSERT INTO notiz(oid) VALUES(?)");
  m_wert = sql.Prepare("INSERT INTO notiz_param(notiz, nr, text) VALUES(?, ?, ?)");
  m_begin = sql.Prepare("BEGIN IMMEDIATE");
  m_commit = sql.Prepare("COMMIT");
  // If several rows share the id, the one with the highest oid is the model.
  Anweisung st =
      quelle.Prepare("SELECT * FROM zmv_formular WHERE id = ? AND typ = 0 ORDER BY oid DESC LIMIT 1");
  sqlite3_bind_int64(st, 1, static_cast<long long>(key));
  Pruefe(sqlite3_step(st) == SQLITE_ROW, "the model form " + std::to_string(key));
  const int spalten = sqlite3_column_count(st);
  // Three columns give "?, ?, ?". The insert names no columns, which works because SELECT *
  // delivers them in the order of the same table definition.
  std::string platzhalter;
  for (int i = 0; i < spalten; ++i) {
    const std::string name = sqlite3_column_name(st, i);
    if (name == "oid") m_spalteOid = i;
    if (name == "id") m_spalteId = i;
    if (name == "notiz") m_spalteNotiz = i;
    m_record.push_back(Lies(st, i));
    platzhalter += i == 0 ? "?" : ", ?";
  }
  Pruefe(m_spalteOid >= 0 && m_spalteId >= 0 && m_spalteNotiz >= 0, "columns of the model form");
  m_formular = Sql(m_db).Prepare("INSERT INTO zmv_formular VALUES(" + platzhalter + ")");

  st = quelle.Prepare("SELECT owner FROM pt_oid WHERE oid = ?");
  sqlite3_bind_int64(st, 1, m_record[static_cast<size_t>(m_spalteOid)].zahl);
  Pruefe(sqlite3_step(st) == SQLITE_ROW, "object id of the model form");
  m_owner = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));

  st = quelle.Prepare("SELECT nr, text FROM notiz_param WHERE notiz = ? ORDER BY nr");
  sqlite3_bind_int64(st, 1, m_record[static_cast<size_t>(m_spalteNotiz)].zahl);
  while (sqlite3_step(st) == SQLITE_ROW) m_werte.emplace_back(sqlite3_column_int64(st, 0), Lies(st, 1));
  // The record and the note with their object ids, and the note's values.
  return 2 + 2 + static_cast<long>(m_werte.size());
}

// The rowid of the insert just made serves as the new object id, so it must be fetched before
// another insert runs on this connection.
long long FormularBoden::NeueOid() {
  sqlite3_bind_text(m_oid, 1, m_owner.c_str(), static_cast<int>(m_owner.size()), SQLITE_STATIC);
  Run(m_oid);
  return sqlite3_last_insert_rowid(m_db);
}

void FormularBoden::Schreibe(long n) {
  for (long i = 0; i < n; ++i) {
    Run(m_begin);
    const long long formular = NeueOid(), notiz = NeueOid();
    sqlite3_bind_int64(m_notiz, 1, notiz);
    Run(m_notiz);
    for (const auto& [nr, text] : m_werte) {
      sqlite3_bind_int64(m_wert, 1, notiz);
      sqlite3_bind_int64(m_wert, 2, nr);
      Binde(m_wert, 3, text);
      Run(m_wert);
    }
    // Only the two object ids and the form's number differ from the model. The number is raised
    // before it is bound, so the first form gets 1000000001, and it keeps rising over further
    // calls.
    for (size_t s = 0; s < m_record.size(); ++s) {
      const int spalte = static_cast<int>(s);
      if (spalte == m_spalteOid)
        sqlite3_bind_int64(m_formular, spalte + 1, formular);
      else if (spalte == m_spalteId)
        sqlite3_bind_int64(m_formular, spalte + 1, ++m_id);
      else if (spalte == m_spalteNotiz)
        sqlite3_bind_int64(m_formular, spalte + 1, notiz);
      else
        Binde(m_formular, spalte + 1, m_record[s]);
    }
    Run(m_formular);
    Run(m_commit);
  }
}

}  // namespace bench
