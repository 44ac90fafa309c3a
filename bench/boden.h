#pragma once
// The floors of the benchmark: bare SQLite at the connection's own
// durability beside the road's databases, and a counter of the statements
// a connection starts.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pruefe.h"

namespace bench {

namespace fs = std::filesystem;

// A prepared statement of a floor, finalised when its owner ends (a
// statement outliving its connection keeps it open until then: the
// connections close with sqlite3_close_v2). Used as the statement in
// SQLite's calls; not from a temporary, whose statement would end with it.
class Anweisung {
 public:
  Anweisung() = default;
  explicit Anweisung(sqlite3_stmt* st) : m_st(st) {}
  ~Anweisung() { sqlite3_finalize(m_st); }
  Anweisung(Anweisung&& a) noexcept : m_st(std::exchange(a.m_st, nullptr)) {}
  Anweisung& operator=(Anweisung&& a) noexcept {
    if (this != &a) {
      sqlite3_finalize(m_st);
      m_st = std::exchange(a.m_st, nullptr);
    }
    return *this;
  }
  Anweisung(const Anweisung&) = delete;
  Anweisung& operator=(const Anweisung&) = delete;
  operator sqlite3_stmt*() const& { return m_st; }  // NOLINT: used as SQLite's statement
  operator sqlite3_stmt*() const&& = delete;
  // Where sqlite3_prepare_v2 puts a new statement (the one held goes).
  sqlite3_stmt** Neu() {
    sqlite3_finalize(m_st);
    m_st = nullptr;
    return &m_st;
  }

 private:
  sqlite3_stmt* m_st = nullptr;
};

class Sql {
 public:
  explicit Sql(sqlite3* db) : m_db(db) {}
  void Exec(const std::string& sql) {
    char* msg = nullptr;
    if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &msg) != SQLITE_OK) {
      std::string text = msg ? msg : "?";
      sqlite3_free(msg);
      throw std::runtime_error(sql + ": " + text);
    }
  }
  long long Zahl(const std::string& sql) {
    const Anweisung st = Prepare(sql);
    return sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
  }
  // A fresh database's write-ahead log grows with its first commits, and a
  // sync that also grows a file costs more than one that rewrites it in
  // place. The road's databases, in use long before they are measured, have
  // their log at its working size; a floor's gets there first, untimed, and
  // its database is left as small as before.
  void LogAufArbeitsgroesse() {
    Exec("CREATE TABLE vorlauf(x BLOB)");
    Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1100) "
         "INSERT INTO vorlauf SELECT zeroblob(4000) FROM n");
    Exec("DROP TABLE vorlauf");
    Exec("VACUUM");
    Exec("PRAGMA wal_checkpoint(PASSIVE)");
  }
  [[nodiscard]] Anweisung Prepare(const std::string& sql) {
    Anweisung st;
    if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, st.Neu(), nullptr) != SQLITE_OK)
      throw std::runtime_error(sql + ": " + sqlite3_errmsg(m_db));
    return st;
  }
  // The rows of each table of the database.
  std::map<std::string, long long> ZeilenJeTabelle() {
    std::vector<std::string> tabellen;
    const Anweisung st = Prepare("SELECT name FROM sqlite_master WHERE type = 'table'");
    while (sqlite3_step(st) == SQLITE_ROW) tabellen.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    std::map<std::string, long long> zeilen;
    for (const auto& t : tabellen) zeilen[t] = Zahl("SELECT count(*) FROM \"" + t + "\"");
    return zeilen;
  }
  // The rows of every table but the kept numbers of stored forms, which
  // gain a row per form number, not per form (a floor in the client's
  // schema keeps them by the same triggers).
  long long Zeilen() {
    long long n = 0;
    for (const auto& [tabelle, zeilen] : ZeilenJeTabelle())
      if (tabelle != "zmv_formular_anzahl") n += zeilen;
    return n;
  }
  // Runs a prepared statement once with what is bound.
  void Schritt(sqlite3_stmt* st) {
    int rc = sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
      throw std::runtime_error(std::string(sqlite3_sql(st)) + ": " + sqlite3_errmsg(m_db));
  }

 private:
  sqlite3* m_db;
};

// One floor database at the connection's own durability.
class BodenDb {
 public:
  BodenDb(const fs::path& datei, long long synchronous) {
    Pruefe(sqlite3_open(datei.c_str(), &m_db) == SQLITE_OK, "floor database");
    Sql sql(m_db);
    sql.Exec("PRAGMA journal_mode=WAL");
    sql.Exec("PRAGMA synchronous=" + std::to_string(synchronous));
    sql.Exec(
        "CREATE TABLE zeile(id INTEGER PRIMARY KEY, gruppe INTEGER NOT NULL, nr INTEGER NOT NULL, wert BLOB);"
        "CREATE INDEX zeile_gruppe ON zeile(gruppe, nr);"
        "CREATE TABLE link(eltern INTEGER NOT NULL, kind INTEGER NOT NULL, PRIMARY KEY(eltern, kind));"
        "CREATE TABLE meldung(id INTEGER PRIMARY KEY, status INTEGER NOT NULL, gruppe INTEGER NOT NULL, "
        "schluessel BLOB);"
        "CREATE TABLE absicht(datei INTEGER PRIMARY KEY, meldungen BLOB);"
        // A stored message's rows together, as an order's attribute rows
        // are kept.
        "CREATE TABLE meldung_zeile(meldung INTEGER NOT NULL, nr INTEGER NOT NULL, wert BLOB, "
        "PRIMARY KEY(meldung, nr)) WITHOUT ROWID;");
    sql.LogAufArbeitsgroesse();
    m_insert = sql.Prepare("INSERT INTO zeile(gruppe, nr, wert) VALUES(?,?,?)");
    m_link = sql.Prepare("INSERT INTO link(eltern, kind) VALUES(?,?)");
    m_meldung = sql.Prepare("INSERT INTO meldung(id, status, gruppe) VALUES(?, 1, ?)");
    m_gruppeLesen = sql.Prepare("SELECT nr, wert FROM zeile WHERE gruppe = ?");
    m_meldungSchreiben = sql.Prepare("INSERT INTO meldung_zeile(meldung, nr, wert) VALUES(?,?,?)");
    m_meldungLesen = sql.Prepare("SELECT wert FROM meldung_zeile WHERE meldung = ? ORDER BY nr");
    m_status = sql.Prepare("UPDATE meldung SET status = ?, schluessel = ? WHERE id = ?");
    m_absicht = sql.Prepare("INSERT INTO absicht(datei, meldungen) VALUES(?, ?)");
    m_erledigt = sql.Prepare("DELETE FROM absicht WHERE datei = ?");
    m_begin = sql.Prepare("BEGIN IMMEDIATE");
    m_commit = sql.Prepare("COMMIT");
  }
  // Closed once its statements have gone with the members.
  ~BodenDb() { sqlite3_close_v2(m_db); }
  BodenDb(const BodenDb&) = delete;
  BodenDb& operator=(const BodenDb&) = delete;

  void Begin() { Run(m_begin); }
  void Commit() { Run(m_commit); }
  // rows rows of one new group.
  void Zeilen(long rows) {
    static const char kWert[] = "01.03.2021 Muster Metallbau";
    for (long r = 0; r < rows; ++r) {
      sqlite3_bind_int64(m_insert, 1, m_gruppe);
      sqlite3_bind_int64(m_insert, 2, r);
      sqlite3_bind_blob(m_insert, 3, kWert, sizeof kWert - 1, SQLITE_STATIC);
      Run(m_insert);
    }
    ++m_gruppe;
  }
  // A new group of rows rows; its number.
  long long Gruppe(long rows) {
    const long long gruppe = m_gruppe;
    Zeilen(rows);
    return gruppe;
  }
  // A new group of the given rows; its number.
  long long Gruppe(const std::vector<std::string>& zeilen) {
    for (size_t r = 0; r < zeilen.size(); ++r) {
      sqlite3_bind_int64(m_insert, 1, m_gruppe);
      sqlite3_bind_int64(m_insert, 2, static_cast<long long>(r));
      sqlite3_bind_blob(m_insert, 3, zeilen[r].data(), static_cast<int>(zeilen[r].size()), SQLITE_STATIC);
      Run(m_insert);
    }
    return m_gruppe++;
  }
  // Every row of the group, by one prepared indexed query, each handed on.
  template <typename F>
  void LiesGruppe(long long gruppe, F&& zeile) {
    Lies(m_gruppeLesen, gruppe, 1, "reading a floor group", std::forward<F>(zeile));
  }
  // Every row of the group, by one prepared indexed query.
  long long LiesGruppe(long long gruppe) {
    sqlite3_bind_int64(m_gruppeLesen, 1, gruppe);
    long long bytes = 0;
    while (sqlite3_step(m_gruppeLesen) == SQLITE_ROW)
      bytes += sqlite3_column_int64(m_gruppeLesen, 0) + sqlite3_column_bytes(m_gruppeLesen, 1);
    sqlite3_reset(m_gruppeLesen);
    return bytes;
  }
  // A link row of the current file; NeueDatei starts the next one.
  void NeueDatei() { ++m_datei; }
  void Link(long kind) {
    sqlite3_bind_int64(m_link, 1, m_datei);
    sqlite3_bind_int64(m_link, 2, kind);
    Run(m_link);
  }
  // A stored message of the given rows (written untimed, before the floor
  // runs).
  void NeueMeldung(long id, const std::vector<std::string>& zeilen) {
    sqlite3_bind_int64(m_meldung, 1, id);
    sqlite3_bind_int64(m_meldung, 2, id);
    Run(m_meldung);
    for (size_t r = 0; r < zeilen.size(); ++r) {
      sqlite3_bind_int64(m_meldungSchreiben, 1, id);
      sqlite3_bind_int64(m_meldungSchreiben, 2, static_cast<long long>(r));
      sqlite3_bind_blob(m_meldungSchreiben, 3, zeilen[r].data(), static_cast<int>(zeilen[r].size()), SQLITE_STATIC);
      Run(m_meldungSchreiben);
    }
  }
  // Every stored row of the message, in order, each handed on.
  template <typename F>
  void LiesMeldung(long id, F&& zeile) {
    Lies(m_meldungLesen, id, 0, "reading a floor message", std::forward<F>(zeile));
  }
  // Marks the message written: its status and the key a later cancellation
  // refers to, in its row.
  void Markiere(long id) {
    static const char kSchluessel[] = "2026|12|14|20|48|16";
    sqlite3_bind_int64(m_status, 1, 128);
    sqlite3_bind_blob(m_status, 2, kSchluessel, sizeof kSchluessel - 1, SQLITE_STATIC);
    sqlite3_bind_int64(m_status, 3, id);
    Run(m_status);
  }
  // The intent of the file being written: one row naming it and its
  // messages, so that a crash between the file and the marking is finished
  // from it; Erledigt removes it with the marking.
  void Absicht(long n) {
    const std::string liste(static_cast<size_t>(n) * 12, '1');
    sqlite3_bind_int64(m_absicht, 1, m_datei);
    sqlite3_bind_blob(m_absicht, 2, liste.data(), static_cast<int>(liste.size()), SQLITE_TRANSIENT);
    Run(m_absicht);
  }
  void Erledigt() {
    sqlite3_bind_int64(m_erledigt, 1, m_datei);
    Run(m_erledigt);
  }
  // The pending entries of another database, one row under the key, of
  // rows rows' values: written with the change, removed once carried.
  void Vormerken(long long schluessel, long rows) {
    static const char kWert[] = "01.03.2021 Muster Metallbau";
    std::string zeilen;
    for (long r = 0; r < rows; ++r) zeilen += kWert;
    sqlite3_bind_int64(m_absicht, 1, schluessel);
    sqlite3_bind_blob(m_absicht, 2, zeilen.data(), static_cast<int>(zeilen.size()), SQLITE_TRANSIENT);
    Run(m_absicht);
  }
  void Uebertragen(long long schluessel) {
    sqlite3_bind_int64(m_erledigt, 1, schluessel);
    Run(m_erledigt);
  }

 private:
  void Run(sqlite3_stmt* st) { Sql(m_db).Schritt(st); }
  // The rows of a prepared query of one key, the column's bytes of each
  // handed on.
  template <typename F>
  static void Lies(sqlite3_stmt* st, long long schluessel, int spalte, const char* was, F&& zeile) {
    sqlite3_bind_int64(st, 1, schluessel);
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
      zeile(std::string_view(static_cast<const char*>(sqlite3_column_blob(st, spalte)),
                             static_cast<size_t>(sqlite3_column_bytes(st, spalte))));
    sqlite3_reset(st);
    Pruefe(rc == SQLITE_DONE, was);
  }

  sqlite3* m_db = nullptr;
  Anweisung m_insert, m_link, m_begin, m_commit, m_meldung, m_gruppeLesen, m_meldungSchreiben, m_meldungLesen,
      m_status, m_absicht, m_erledigt;
  long long m_gruppe = 0;
  long long m_datei = 0;
};

// The floor's databases beside the client's and the global one, so that an
// item that writes into both databases commits (and syncs) both here too.
class Boden {
 public:
  Boden(const fs::path& ordner, long long synchronous)
      : m_mandant(ordner / "boden.db", synchronous), m_global(ordner / "boden-global.db", synchronous) {}

  // n items, each of rows rows of the client's and globalRows rows of the
  // global database. No unit spans the two databases, so an item that
  // writes into both is crash-safe only as the road makes it: the client's
  // unit with its rows and the global rows pending (one row), the global
  // unit, then the client's unit that removes the pending row (three
  // commits). With vorher, each item (von to von + n - 1) is first made by
  // it, as an item that is made from stored values must be.
  void Schreibe(long n, long rows, long globalRows, const std::function<void(long)>& vorher = {}, long von = 0) {
    for (long i = 0; i < n; ++i) {
      if (vorher) vorher(von + i);
      const long long vorgemerkt = -1 - (von + i);  // apart from the files' intents
      m_mandant.Begin();
      m_mandant.Zeilen(rows);
      if (globalRows > 0) m_mandant.Vormerken(vorgemerkt, globalRows);
      m_mandant.Commit();
      if (globalRows == 0) continue;
      m_global.Begin();
      m_global.Zeilen(globalRows);
      m_global.Commit();
      m_mandant.Begin();
      m_mandant.Uebertragen(vorgemerkt);
      m_mandant.Commit();
    }
  }
  // Stores (untimed) the given value rows of the next item, one group.
  void Antworten(const std::vector<std::string>& zeilen) {
    m_mandant.Begin();
    m_antworten.push_back(m_mandant.Gruppe(zeilen));
    m_mandant.Commit();
  }
  // Item i's rows stored by Antworten, by one prepared indexed query.
  template <typename F>
  void LiesAntworten(long i, F&& zeile) {
    m_mandant.LiesGruppe(m_antworten.at(static_cast<size_t>(i)), std::forward<F>(zeile));
  }
  // The stored messages, each of its rows, for Datei with reading.
  void Meldungen(const std::vector<std::vector<std::string>>& meldungen) {
    m_mandant.Begin();
    for (size_t i = 0; i < meldungen.size(); ++i) m_mandant.NeueMeldung(static_cast<long>(i), meldungen[i]);
    m_mandant.Commit();
  }
  // The file of n messages and its backup, as durable as the road leaves
  // them: with bMarkieren one transaction of the n link rows, each message's
  // rows read by one query and handed to zeile(i, row), and the intent; the
  // file's bytes from inhalt(), both files written and synced, their
  // folders synced (new names); then one transaction marking the messages
  // and removing the intent. A file and the markings cannot be committed
  // together, so that is the least that neither loses nor doubles a message
  // in a crash. Without bMarkieren only the link rows and the two files.
  template <typename Zeile, typename Inhalt>
  void Datei(long n, const fs::path& datei, const fs::path& sicherung, bool bMarkieren, Zeile&& zeile,
             Inhalt&& inhalt) {
    m_mandant.NeueDatei();
    m_mandant.Begin();
    for (long i = 0; i < n; ++i) {
      if (bMarkieren) m_mandant.LiesMeldung(i, [&](std::string_view z) { zeile(i, z); });
      m_mandant.Link(i);
    }
    if (bMarkieren) m_mandant.Absicht(n);
    m_mandant.Commit();
    const std::string& bytes = inhalt();
    for (const fs::path& p : {sicherung, datei}) {
      int fd = open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      Pruefe(fd >= 0, "floor file");
      Pruefe(write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()), "floor file write");
      Pruefe(fsync(fd) == 0, "floor file fsync");
      close(fd);
      fd = open(p.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      Pruefe(fd >= 0 && fsync(fd) == 0, "floor folder fsync");
      close(fd);
    }
    if (!bMarkieren) return;
    m_mandant.Begin();
    for (long i = 0; i < n; ++i) m_mandant.Markiere(i);
    m_mandant.Erledigt();
    m_mandant.Commit();
  }
 private:
  BodenDb m_mandant;
  BodenDb m_global;
  std::vector<long long> m_antworten;  // the group of each item's stored answers
};

// Counts the statements a connection starts.
class Zaehler {
 public:
  explicit Zaehler(std::vector<sqlite3*> dbs) : m_dbs(std::move(dbs)) {
    for (sqlite3* db : m_dbs) sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &Zaehler::Rueckruf, &m_n);
  }
  ~Zaehler() {
    for (sqlite3* db : m_dbs) sqlite3_trace_v2(db, 0, nullptr, nullptr);
  }
  long long Anzahl() const { return m_n; }

 private:
  static int Rueckruf(unsigned, void* ctx, void*, void*) {
    ++*static_cast<long long*>(ctx);
    return 0;
  }
  std::vector<sqlite3*> m_dbs;
  long long m_n = 0;
};

// The floor of reads the road makes in one read unit: them in one read
// transaction, as the road's.
template <typename F>
void InEinerLesung(sqlite3* db, F&& lesen) {
  Sql sql(db);
  sql.Exec("BEGIN");
  lesen();
  sql.Exec("COMMIT");
}

}  // namespace bench
