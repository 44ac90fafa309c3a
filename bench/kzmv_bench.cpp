// The message road against its floors. For each number N of stored forms, on
// a fresh demo data folder:
//   (a) creating and storing N stored forms with the demo certificate's values,
//   (b) opening, filling and checking each of them,
//   (c) providing each as a message order,
//   (d) grouping the N messages under a file order and writing the file,
//   (e) opening the stock list of a client with N stored forms, filtered by
//       form type and period (a tenth of them match),
//       The stock manager's page: the cells of one shown page of its list
//       (20 rows, column 9 the message status) among N stored forms that each
//       have a message; per row (bestand_bench.cpp).
//   (f) the message centre's page of provided messages reloading the month
//       among N stored message orders of the client (a tenth provided in
//       that month; meldecenter_bench.cpp).
//   (g) one run of the host program on a client with N employees more (its
//       floor: the same run on the demo client as it is), so that a run's
//       cost follows its work, not the client's staff.
//   (h) a sick-pay certificate refreshed in its form window while its
//       absence is in no monthly list (krankengeld_bench.cpp): per read of
//       the insurer's 24-month searches, against as many prepared reads.
//   (v) the prior incapacity periods of a request collected over 13 months
//       of 30 absences each (vorerkrankung_bench.cpp): per read of the walk,
//       against as many prepared reads.
//   (w) an employment certificate refreshed in its form window, pages 3 to
//       5 over 60 months of payroll history (arbeitsbescheinigung_bench.cpp):
//       per statement, against as many prepared reads.
// Each stage is measured against its floor in the same process on the same
// file system with bare SQLite at the connection's own durability: the same
// number of rows written in one transaction per item and database (a, c),
// the same number of indexed point reads with prepared statements (b), one
// transaction of N link rows, each message's stored rows read by one indexed
// query and its status and key written by one update of its row, plus one
// write and fsync of the file's bytes (d; also shown without the reading and
// the marking),
// one indexed query returning the same rows (e, f). Stages (a) to (c) run
// in slices of items, each followed by its floor, so that both see the same
// load of the machine. Stages (d) and (e) are the best of a few rounds, road
// and floors taking turns; between the rounds of (d) the client's database
// and the folders are set back to the state before (d), untimed. The table
// gives the time per item, the ratio to the floor and the ratio of per-item
// cost between the numbers.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "bbase/zmvlock.h"
#include "krankengeld_bench.h"
#include "bestand_bench.h"
#include "arbeitsbescheinigung_bench.h"
#include "vorerkrankung_bench.h"
#include "meldecenter_bench.h"
#include "lauf_bench.h"
#include "entgeltform/entgeltformular.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularmanager.h"
#include "formzmv/tzmvformularset.h"
#include "host/meldezentrale.h"
#include "instkonf/instkonf.h"
#include "prjzmvip/kzmvdll.h"
#include "prjzmvip/tzmvproject.h"
#include "support/demodaten.h"
#include "support/meldeauftraege.h"
#include "trq/tmandant.h"
#include "trq/tobjectdata.h"
#include "vakit/messagequeue.h"
#include "zmventgelt/zmventgelt.h"

namespace fs = std::filesystem;

namespace {

using Uhr = std::chrono::steady_clock;

constexpr long kFormularId = 110121;  // sick pay, form version 21
constexpr int kRunden = 5;             // of the stages measured as their best round
constexpr int kRundenListe = 25;       // an opening of the list takes a millisecond or less

void Pruefe(bool ok, const std::string& was) {
  if (!ok) throw std::runtime_error(was);
}

// --- bare SQLite -----------------------------------------------------------------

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
    sqlite3_stmt* st = Prepare(sql);
    long long n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
    sqlite3_finalize(st);
    return n;
  }
  sqlite3_stmt* Prepare(const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
      throw std::runtime_error(sql + ": " + sqlite3_errmsg(m_db));
    return st;
  }
  // The rows of each table of the database.
  std::map<std::string, long long> ZeilenJeTabelle() {
    std::vector<std::string> tabellen;
    sqlite3_stmt* st = Prepare("SELECT name FROM sqlite_master WHERE type = 'table'");
    while (sqlite3_step(st) == SQLITE_ROW) tabellen.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    std::map<std::string, long long> zeilen;
    for (const auto& t : tabellen) zeilen[t] = Zahl("SELECT count(*) FROM \"" + t + "\"");
    return zeilen;
  }
  long long Zeilen() {
    long long n = 0;
    for (const auto& [tabelle, zeilen] : ZeilenJeTabelle()) n += zeilen;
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
        "schluessel BLOB);");
    m_insert = sql.Prepare("INSERT INTO zeile(gruppe, nr, wert) VALUES(?,?,?)");
    m_lies = sql.Prepare("SELECT wert FROM zeile WHERE gruppe = ? AND nr = ?");
    m_link = sql.Prepare("INSERT INTO link(eltern, kind) VALUES(?,?)");
    m_meldung = sql.Prepare("INSERT INTO meldung(id, status, gruppe) VALUES(?, 1, ?)");
    m_gruppeLesen = sql.Prepare("SELECT nr, wert FROM zeile WHERE gruppe = ?");
    m_status = sql.Prepare("UPDATE meldung SET status = ?, schluessel = ? WHERE id = ?");
    m_begin = sql.Prepare("BEGIN IMMEDIATE");
    m_commit = sql.Prepare("COMMIT");
  }
  ~BodenDb() {
    for (sqlite3_stmt* st : {m_insert, m_lies, m_link, m_meldung, m_gruppeLesen, m_status, m_begin,
                              m_commit})
      sqlite3_finalize(st);
    sqlite3_close(m_db);
  }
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
  long long Lies(long i, long r) {
    sqlite3_bind_int64(m_lies, 1, i % (m_gruppe > 0 ? m_gruppe : 1));
    sqlite3_bind_int64(m_lies, 2, r % 16);
    long long n = sqlite3_step(m_lies) == SQLITE_ROW ? sqlite3_column_bytes(m_lies, 0) : 0;
    sqlite3_reset(m_lies);
    return n;
  }
  // A link row of the current file; NeueDatei starts the next one.
  void NeueDatei() { ++m_datei; }
  void Link(long kind) {
    sqlite3_bind_int64(m_link, 1, m_datei);
    sqlite3_bind_int64(m_link, 2, kind);
    Run(m_link);
  }
  // A stored message of rows rows (written untimed, before the floor runs).
  void NeueMeldung(long id, long rows) {
    sqlite3_bind_int64(m_meldung, 1, id);
    sqlite3_bind_int64(m_meldung, 2, m_gruppe);
    Run(m_meldung);
    Zeilen(rows);
  }
  // Reads every stored row of the message and marks it written: its status
  // and the key a later cancellation refers to, in its row.
  long long LiesUndMarkiere(long id) {
    const long long gruppe = m_gruppe - m_meldungen + id;
    sqlite3_bind_int64(m_gruppeLesen, 1, gruppe);
    long long bytes = 0;
    while (sqlite3_step(m_gruppeLesen) == SQLITE_ROW)
      bytes += sqlite3_column_int64(m_gruppeLesen, 0) + sqlite3_column_bytes(m_gruppeLesen, 1);
    sqlite3_reset(m_gruppeLesen);
    static const char kSchluessel[] = "2026|12|14|20|48|16";
    sqlite3_bind_int64(m_status, 1, 128);
    sqlite3_bind_blob(m_status, 2, kSchluessel, sizeof kSchluessel - 1, SQLITE_STATIC);
    sqlite3_bind_int64(m_status, 3, id);
    Run(m_status);
    return bytes;
  }
  void MerkeMeldungen(long n) { m_meldungen = n; }

 private:
  void Run(sqlite3_stmt* st) { Sql(m_db).Schritt(st); }

  sqlite3* m_db = nullptr;
  sqlite3_stmt* m_insert = nullptr;
  sqlite3_stmt* m_lies = nullptr;
  sqlite3_stmt* m_link = nullptr;
  sqlite3_stmt* m_begin = nullptr;
  sqlite3_stmt* m_commit = nullptr;
  sqlite3_stmt* m_meldung = nullptr;
  sqlite3_stmt* m_gruppeLesen = nullptr;
  sqlite3_stmt* m_status = nullptr;
  long long m_gruppe = 0;
  long long m_meldungen = 0;  // the last groups are those of the messages
  long long m_datei = 0;
};

// The floor's databases beside the client's and the global one, so that an
// item that writes into both databases commits (and syncs) both here too.
class Boden {
 public:
  Boden(const fs::path& ordner, long long synchronous)
      : m_mandant(ordner / "boden.db", synchronous), m_global(ordner / "boden-global.db", synchronous) {}

  // n items, each of rows rows of the client's and globalRows rows of the
  // global database, in one unit per database and item, the global one
  // committed first as the road does.
  void Schreibe(long n, long rows, long globalRows) {
    for (long i = 0; i < n; ++i) {
      m_mandant.Begin();
      if (globalRows > 0) m_global.Begin();
      m_mandant.Zeilen(rows);
      if (globalRows > 0) {
        m_global.Zeilen(globalRows);
        m_global.Commit();
      }
      m_mandant.Commit();
    }
  }
  // n items, each of reads indexed point reads of rows written before.
  void Lies(long n, long reads) {
    long long summe = 0;
    for (long i = 0; i < n; ++i)
      for (long r = 0; r < reads; ++r) summe += m_mandant.Lies(i, r);
    benchmark::DoNotOptimize(summe);
  }
  // n stored messages of rows rows each, for Datei with reading.
  void Meldungen(long n, long rows) {
    m_mandant.Begin();
    for (long i = 0; i < n; ++i) m_mandant.NeueMeldung(i, rows);
    m_mandant.Commit();
    m_mandant.MerkeMeldungen(n);
  }
  // One transaction of n link rows (with bMarkieren each message's rows
  // read by one query and the message marked), then the file's bytes
  // written and synced.
  void Datei(long n, const fs::path& datei, long long bytes, bool bMarkieren) {
    m_mandant.NeueDatei();
    m_mandant.Begin();
    long long gelesen = 0;
    for (long i = 0; i < n; ++i) {
      if (bMarkieren) gelesen += m_mandant.LiesUndMarkiere(i);
      m_mandant.Link(i);
    }
    m_mandant.Commit();
    benchmark::DoNotOptimize(gelesen);
    std::string inhalt(static_cast<size_t>(bytes), 'X');
    int fd = open(datei.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    Pruefe(fd >= 0, "floor file");
    Pruefe(write(fd, inhalt.data(), inhalt.size()) == static_cast<ssize_t>(inhalt.size()), "floor file write");
    Pruefe(fsync(fd) == 0, "floor file fsync");
    close(fd);
  }

 private:
  BodenDb m_mandant;
  BodenDb m_global;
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

// --- the road ----------------------------------------------------------------------

// One demo data folder with the module's project of client 1001.
class Weg {
 public:
  Weg() {
    _InitRQExtentDll();
    m_pMandant = m_demo.Mandant();
    TProject* p = nullptr;
    Pruefe(m_pMandant->GetProject(20, 0, p) == 0 && p, "project 20");
    m_projekt.Reset(dynamic_cast<TZMVProject*>(p));
    AWriteLocalProfileSetting("DFUE", "JobIn", PtString(Dfue().string()), "kestramdi.ini");
    AWriteLocalProfileSetting("DUEVO", "SicherungEEL", PtString(Sicherung().string()), "kestramdi.ini");
    m_boden = std::make_unique<Boden>(fs::path(m_demo.Ordner()), Sql(Client()).Zahl("PRAGMA synchronous"));
  }
  ~Weg() {
    m_boden.reset();
    m_projekt.Reset();
    m_pMandant->ReleaseProjects();
    _DeInitRQExtentDll();
    GetMessageQueue().Clear();
  }
  Weg(const Weg&) = delete;
  Weg& operator=(const Weg&) = delete;

  sqlite3* Client() { return m_pMandant->GetBase()->Handle(); }
  sqlite3* Global() { return m_demo.Arbeitsplatz().GetGlobalBase()->Handle(); }
  long long ZeilenMandant() { return Sql(Client()).Zeilen(); }
  long long ZeilenGlobal() { return Sql(Global()).Zeilen(); }
  fs::path Dfue() const { return fs::path(m_demo.Ordner()) / "dfue"; }
  // Where the writer keeps its backup of each file.
  fs::path Sicherung() const { return fs::path(m_demo.Ordner()) / "sicherung"; }
  Boden& GetBoden() { return *m_boden; }
  TMandant* Mandant() { return m_pMandant; }
  TZMVProject* Projekt() { return m_projekt.Get(); }

  // A new stored sick-pay certificate with what the form window saves.
  unsigned long NeuesFormular() {
    TRef<TZMVFormularSet> set(new TZMVFormularSet(m_projekt->GetManager()));
    PtStoreUnit einheit(m_pMandant->GetBase());
    Pruefe(einheit.Begun() == 0, "unit");
    TZMVFormular* pNeu = nullptr;
    Pruefe(set->CreateFormular(pNeu, kFormularId, "Krankheit", PtDate(1, 3, 2021), PtDate::Null(),
                               PtDate(26, 2, 2021), PtDate(14, 4, 2021)) == 0,
           "CreateFormular");
    TRef<TZMVFormular> f(pNeu);
    Pruefe(f->BeginUpdate() == 0, "BeginUpdate");
    Pruefe(f->SetANNr(0, 1) == 0, "SetANNr");
    testsupport::FuelleDemoKrankengeld(f.Get());
    Pruefe(f->CommitUpdate(0) == 0, "CommitUpdate");
    Pruefe(einheit.Commit() == 0, "commit");
    return f->GetFormularKey();
  }

  // The stored form of the number, opened as the list opens it.
  TRef<TZMVFormular> Oeffne(unsigned long nr) {
    TRef<TZMVFormularSet> set(new TZMVFormularSet(m_projekt->GetManager()));
    Pruefe(set->Select(PtString(nr)) == 0, "Select");
    TObject* p = nullptr;
    Pruefe(set->GetFirst(p) == 0, "GetFirst");
    return TRef<TZMVFormular>(static_cast<TZMVFormular*>(p));
  }

  void FuelleUndPruefe(unsigned long nr) {
    TRef<TZMVFormular> f = Oeffne(nr);
    EntgeltFormularDaten daten;
    EntgeltFormular zert(m_pMandant, f.Get(), &daten, DatUebTyp::EntgKVGeld);
    zert.FillAll();  // fills and checks
    benchmark::DoNotOptimize(daten.GetErrorCount());
  }

  // Provides the certificate as the form window does.
  void StelleBereit(unsigned long nr) {
    TRef<TZMVFormular> f = Oeffne(nr);
    Pruefe(f->BeginUpdate() == 0, "BeginUpdate");
    TAuftrag* pMeldung = nullptr;
    int rc = -2;
    {
      EntgeltFormularDaten daten;
      EntgeltFormular zert(m_pMandant, f.Get(), &daten, DatUebTyp::EntgKVGeld);
      ZMVEntgelt lauf(m_projekt.Get(), TMonatJahr(), false);
      ZMVLock sperre(m_pMandant->GetManager()->GetGlobalBase(), ZMVLock::kMandantLock);
      Pruefe(sperre.LockVorgang(m_pMandant->GetMandantNr()) == 0, "client lock");
      rc = lauf.CreateAuftrag(m_pMandant, &zert, pMeldung, TMonatJahr(PtDate()));
      Pruefe(sperre.UnlockVorgang(m_pMandant->GetMandantNr()) == 0, "client unlock");
    }
    Pruefe(f->CommitUpdate(0) == 0, "CommitUpdate after providing");
    Pruefe(rc == 0 && pMeldung, "CreateAuftrag " + std::to_string(rc));
    pMeldung->Forget();
    GetMessageQueue().Clear();
  }

  // Every open message under file orders, written; the messages grouped.
  long Uebermittle() {
    host::MeldeZentrale zentrale(m_pMandant);
    auto dateien = zentrale.DateienErstellen();
    Pruefe(!dateien.empty(), "no file order");
    Pruefe(zentrale.Senden(dateien, true) == 0, "Senden");
    GetMessageQueue().Clear();
    return static_cast<long>(dateien.size());
  }

  // The stored attribute rows of the provided messages, per message.
  long AttributeJeMeldung() {
    Sql sql(Client());
    const long long meldungen =
        sql.Zahl("SELECT count(*) FROM verarb_auftrag WHERE formular IN (2060, 2080) AND status = 1");
    const long long zeilen = sql.Zahl(
        "SELECT count(*) FROM verarb_auftrag_attr a JOIN verarb_auftrag v ON v.oid = a.auftrag "
        "WHERE v.formular IN (2060, 2080) AND v.status = 1");
    return meldungen > 0 ? static_cast<long>((zeilen + meldungen - 1) / meldungen) : 0;
  }

  long long DateiBytes() const {
    long long n = 0;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(Dfue(), ec))
      if (e.is_regular_file()) n += static_cast<long long>(e.file_size());
    return n;
  }

  // A stock of n stored forms made from one made on the road, a tenth of
  // them of the demo period, the others of earlier months.
  void Bestand(long n) {
    unsigned long nr = NeuesFormular();
    Sql sql(Client());
    long long vorlage = sql.Zahl("SELECT oid FROM zmv_formular WHERE id = " + std::to_string(nr) + " AND typ = 0");
    sql.Exec("BEGIN IMMEDIATE");
    sqlite3_stmt* form = sql.Prepare(
        "INSERT INTO zmv_formular(oid, topf_id, typ, arbeitnehmer_id, id, dw_key, w_key, name, vorname, bezeichnung, "
        "datum_von, datum_bis, date_erstellt, date_geaendert, date_gedruckt, status, formular_typ, notiz, w_proj_nr) "
        "SELECT ?1, topf_id, typ, arbeitnehmer_id, ?2, dw_key, w_key, name, vorname, bezeichnung, ?3, datum_bis, "
        "date_erstellt, date_geaendert, date_gedruckt, status, formular_typ, notiz, w_proj_nr FROM zmv_formular "
        "WHERE oid = ?4");
    sqlite3_stmt* maps = sql.Prepare(
        "INSERT INTO zmv_formular_map(formular, art, schluessel, wert) SELECT ?1, art, schluessel, wert "
        "FROM zmv_formular_map WHERE formular = ?2");
    for (long i = 1; i < n; ++i) {
      long long oid = 1000000000LL + i;
      std::string von = i % 10 == 0 ? "20210301" : "2020" + std::string(i % 12 < 9 ? "0" : "") +
                                                        std::to_string(i % 12 + 1) + "01";
      sqlite3_bind_int64(form, 1, oid);
      sqlite3_bind_int64(form, 2, static_cast<long long>(nr) + i);
      sqlite3_bind_text(form, 3, von.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int64(form, 4, vorlage);
      Pruefe(sqlite3_step(form) == SQLITE_DONE, "stock form");
      sqlite3_reset(form);
      sqlite3_bind_int64(maps, 1, oid);
      sqlite3_bind_int64(maps, 2, vorlage);
      Pruefe(sqlite3_step(maps) == SQLITE_DONE, "stock maps");
      sqlite3_reset(maps);
    }
    sqlite3_finalize(form);
    sqlite3_finalize(maps);
    sql.Exec("COMMIT");
  }

  // Opens the stock list filtered by form type and period; the rows.
  long Liste() {
    TObject* p = nullptr;
    Pruefe(m_projekt->GetInterface(TInterface(20, 0, 59), p) == 0 && p, "list data source");
    TRef<TObject> halter(p);
    auto* daten = dynamic_cast<TObjectData*>(p);
    daten->Select(daten->MapNameToField("m_TopfID"), PtString(m_pMandant->GetMandantID()) + "|AND");
    daten->Select(daten->MapNameToField("m_ArbeitnehmerID"), PtString(kFormularId) + "|AND");
    Pruefe(daten->Select(daten->MapNameToField("m_DatumVon"), "01.03.2021") == 0, "list filter");
    TVariant wert;
    int zeilen = daten->Get(0, wert, -1);
    int feld = daten->MapNameToField("m_ID");
    long long summe = 0;
    for (int i = 0; i < zeilen; ++i) {
      daten->Get(feld, wert, i);
      summe += wert.AsLong();
    }
    benchmark::DoNotOptimize(summe);
    return zeilen;
  }

  // The floor of the list: one indexed query returning the same rows, the
  // records with their value rows.
  long ListenBoden() {
    Sql sql(Client());
    sqlite3_stmt* st = sql.Prepare(
        "SELECT f.*, m.art, m.schluessel, m.wert FROM zmv_formular f LEFT JOIN zmv_formular_map m "
        "ON m.formular = f.oid WHERE f.topf_id = ? AND f.typ = 0 AND f.arbeitnehmer_id = ? AND f.datum_von = ? "
        "ORDER BY f.oid");
    sqlite3_bind_int64(st, 1, static_cast<long long>(m_pMandant->GetMandantID()));
    sqlite3_bind_int64(st, 2, kFormularId);
    sqlite3_bind_text(st, 3, "20210301", -1, SQLITE_STATIC);
    long zeilen = 0;
    long long vorher = -1;
    while (sqlite3_step(st) == SQLITE_ROW) {
      long long oid = sqlite3_column_int64(st, 0);
      if (oid != vorher) ++zeilen;
      vorher = oid;
      benchmark::DoNotOptimize(sqlite3_column_bytes(st, 21));
    }
    sqlite3_finalize(st);
    return zeilen;
  }

 private:
  testsupport::DemoDaten m_demo;
  TMandant* m_pMandant = nullptr;
  TRef<TZMVProject> m_projekt;
  std::unique_ptr<Boden> m_boden;
};

// The state before (d): the open messages with their keys, the client's
// database and the folders of the file and its backup. Zurueck sets them
// back after a round, so that every round groups and writes the same
// messages into the same stock.
class VorDerDatei {
 public:
  explicit VorDerDatei(Weg& weg) : m_weg(weg), m_sql(weg.Client()) {
    m_meldungen = OffeneMeldungen();
    Pruefe(!m_meldungen.empty(), "no open messages");
    m_hoechsteOid = m_sql.Zahl("SELECT max(oid) FROM pt_oid");
    m_zeilen = m_sql.ZeilenJeTabelle();
    m_dateien = Dateien();
  }

  // Checks that the round wrote every message.
  void PruefeRunde() {
    Pruefe(m_sql.Zahl("SELECT count(*) FROM verarb_auftrag WHERE formular IN (2060, 2080) AND status = 1") == 0,
           "messages left open after writing the file");
  }

  void Zurueck() {
    for (const fs::path& p : Dateien())
      if (!m_dateien.count(p)) {
        std::error_code ec;
        fs::remove_all(p, ec);
        Pruefe(!ec, "removing " + p.string() + ": " + ec.message());
      }

    m_sql.Exec("BEGIN IMMEDIATE");
    // Each message open again with the key it had when it was provided
    // (marking a written message replaces it).
    sqlite3_stmt* offen =
        m_sql.Prepare("UPDATE verarb_auftrag SET status = 1, marke_id = ?2, marke_wert = ?3 WHERE oid = ?1");
    sqlite3_stmt* schluessel = m_sql.Prepare("INSERT OR REPLACE INTO verarb_auftrag_attr(auftrag, id, wert) "
                                             "VALUES(?1, 1025, ?2)");
    sqlite3_stmt* ohne = m_sql.Prepare("DELETE FROM verarb_auftrag_attr WHERE auftrag = ?1 AND id = 1025");
    for (const Meldung& m : m_meldungen) {
      sqlite3_bind_int64(offen, 1, m.oid);
      sqlite3_bind_value(offen, 2, m.markeId.get());
      sqlite3_bind_value(offen, 3, m.markeWert.get());
      m_sql.Schritt(offen);
      sqlite3_stmt* st = m.bSchluessel ? schluessel : ohne;
      sqlite3_bind_int64(st, 1, m.oid);
      if (m.bSchluessel) sqlite3_bind_value(st, 2, m.schluessel.get());
      m_sql.Schritt(st);
    }
    for (sqlite3_stmt* st : {offen, schluessel, ohne}) sqlite3_finalize(st);
    // What the round made: the file order with its attributes and links,
    // and the stored form of the client's options.
    for (const char* sql :
         {"DELETE FROM verarb_auftrag_kind WHERE auftrag > ?1", "DELETE FROM verarb_auftrag_attr WHERE auftrag > ?1",
          "DELETE FROM verarb_auftrag WHERE oid > ?1", "DELETE FROM zmv_formular_map WHERE formular > ?1",
          "DELETE FROM zmv_formular WHERE oid > ?1"}) {
      sqlite3_stmt* st = m_sql.Prepare(sql);
      sqlite3_bind_int64(st, 1, m_hoechsteOid);
      m_sql.Schritt(st);
      sqlite3_finalize(st);
    }
    m_sql.Exec("COMMIT");

    // Only the file numbers and the object ids go on.
    const auto zeilen = m_sql.ZeilenJeTabelle();
    for (const auto& [tabelle, vorher] : m_zeilen) {
      auto it = zeilen.find(tabelle);
      const long long jetzt = it == zeilen.end() ? -1 : it->second;
      const bool bWaechst = tabelle == "lohn_wert" || tabelle == "pt_oid";
      Pruefe(bWaechst ? jetzt >= vorher : jetzt == vorher, "reset after (d): table " + tabelle + " has " +
                                                               std::to_string(jetzt) + " rows, before " +
                                                               std::to_string(vorher));
    }
    Pruefe(zeilen.size() == m_zeilen.size(), "reset after (d): a table was added");
    const auto meldungen = OffeneMeldungen();
    Pruefe(std::equal(meldungen.begin(), meldungen.end(), m_meldungen.begin(), m_meldungen.end()),
           "reset after (d): not the same open messages and keys");

    // The reset's own writes are not to land in the next round's time.
    m_sql.Exec("PRAGMA wal_checkpoint(PASSIVE)");
    sync();
  }

 private:
  struct WertFrei {
    void operator()(sqlite3_value* v) const { sqlite3_value_free(v); }
  };
  using Wert = std::unique_ptr<sqlite3_value, WertFrei>;
  static Wert Kopie(sqlite3_stmt* st, int spalte) {
    Wert w(sqlite3_value_dup(sqlite3_column_value(st, spalte)));
    Pruefe(w != nullptr, "out of memory");
    return w;
  }
  static bool Gleich(sqlite3_value* a, sqlite3_value* b) {
    if (sqlite3_value_type(a) != sqlite3_value_type(b)) return false;
    const int n = sqlite3_value_bytes(a);
    return n == sqlite3_value_bytes(b) && (n == 0 || std::memcmp(sqlite3_value_blob(a), sqlite3_value_blob(b),
                                                                 static_cast<size_t>(n)) == 0);
  }

  // An open message and its cancellation key: the attribute row (when it
  // has one) and the columns of its own row.
  struct Meldung {
    long long oid = 0;
    bool bSchluessel = false;
    Wert schluessel, markeId, markeWert;
    bool operator==(const Meldung& o) const {
      return oid == o.oid && bSchluessel == o.bSchluessel && Gleich(schluessel.get(), o.schluessel.get()) &&
             Gleich(markeId.get(), o.markeId.get()) && Gleich(markeWert.get(), o.markeWert.get());
    }
  };

  std::vector<Meldung> OffeneMeldungen() {
    std::vector<Meldung> meldungen;
    sqlite3_stmt* st = m_sql.Prepare(
        "SELECT v.oid, a.auftrag IS NOT NULL, a.wert, v.marke_id, v.marke_wert FROM verarb_auftrag v "
        "LEFT JOIN verarb_auftrag_attr a ON a.auftrag = v.oid AND a.id = 1025 "
        "WHERE v.formular IN (2060, 2080) AND v.status = 1 ORDER BY v.oid");
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      Meldung m;
      m.oid = sqlite3_column_int64(st, 0);
      m.bSchluessel = sqlite3_column_int(st, 1) != 0;
      m.schluessel = Kopie(st, 2);
      m.markeId = Kopie(st, 3);
      m.markeWert = Kopie(st, 4);
      meldungen.push_back(std::move(m));
    }
    sqlite3_finalize(st);
    Pruefe(rc == SQLITE_DONE, "open messages");
    return meldungen;
  }

  // Everything in the folders of the file and its backup, the folders too.
  std::set<fs::path> Dateien() const {
    std::set<fs::path> dateien;
    for (const fs::path& ordner : {m_weg.Dfue(), m_weg.Sicherung()}) {
      std::error_code ec;
      if (!fs::exists(ordner, ec)) continue;
      dateien.insert(ordner);
      for (auto it = fs::recursive_directory_iterator(ordner, ec); !ec && it != fs::recursive_directory_iterator();
           it.increment(ec))
        dateien.insert(it->path());
      Pruefe(!ec, "listing " + ordner.string() + ": " + ec.message());
    }
    return dateien;
  }

  Weg& m_weg;
  Sql m_sql;
  std::vector<Meldung> m_meldungen;  // by oid
  long long m_hoechsteOid = 0;
  std::map<std::string, long long> m_zeilen;
  std::set<fs::path> m_dateien;
};

// --- measuring and the table ---------------------------------------------------------

struct Messung {
  double weg = 0;    // seconds per item
  double boden = 0;  // seconds per item
  double gesamt = 0; // seconds of the whole stage
  long long einheiten = 0;  // rows, reads or bytes of the floor per item
};
std::map<char, std::map<long, Messung>> g_messungen;

double Sekunden(Uhr::time_point a) { return std::chrono::duration<double>(Uhr::now() - a).count(); }

// Times one call.
template <typename F>
double Zeit(F&& f) {
  auto t = Uhr::now();
  f();
  return Sekunden(t);
}

// The items of a stage run in slices, each followed by its floor on as many
// items: road and floor see the same load of the shared machine.
long Scheibe(long n) { return std::clamp(n / 10, 1L, 100L); }

// A writing stage: each slice of items on the road, then the floor writing
// as many rows per item into as many databases.
void Schreibend(Weg& weg, Messung& m, long n, const std::function<void(long)>& element) {
  long long zeilen = 0;
  for (long von = 0; von < n; von += Scheibe(n)) {
    const long bis = std::min(n, von + Scheibe(n));
    const long long mandant = weg.ZeilenMandant(), global = weg.ZeilenGlobal();
    m.gesamt += Zeit([&] {
      for (long i = von; i < bis; ++i) element(i);
    });
    const long anzahl = bis - von;
    const long zm = static_cast<long>((weg.ZeilenMandant() - mandant + anzahl - 1) / anzahl);
    const long zg = static_cast<long>((weg.ZeilenGlobal() - global + anzahl - 1) / anzahl);
    m.boden += Zeit([&] { weg.GetBoden().Schreibe(anzahl, zm, zg); });
    zeilen += static_cast<long long>(zm + zg) * anzahl;
  }
  m.weg = m.gesamt / n;
  m.boden /= n;
  m.einheiten = (zeilen + n - 1) / n;
}

// Stages (a) to (d) on one data folder for n forms.
void Strasse(long n) {
  Weg weg;
  Messung& a = g_messungen['a'][n];
  Messung& b = g_messungen['b'][n];
  Messung& c = g_messungen['c'][n];
  Messung& d = g_messungen['d'][n];
  std::vector<unsigned long> nummern;
  nummern.reserve(static_cast<size_t>(n));

  Schreibend(weg, a, n, [&](long) { nummern.push_back(weg.NeuesFormular()); });

  long long lesungen = 0;
  for (long von = 0; von < n; von += Scheibe(n)) {
    const long bis = std::min(n, von + Scheibe(n));
    long long anzahl = 0;
    {
      Zaehler z({weg.Client(), weg.Global()});
      b.gesamt += Zeit([&] {
        for (long i = von; i < bis; ++i) weg.FuelleUndPruefe(nummern[static_cast<size_t>(i)]);
      });
      anzahl = z.Anzahl();
    }
    b.boden += Zeit([&] { weg.GetBoden().Lies(bis - von, static_cast<long>((anzahl + bis - von - 1) / (bis - von))); });
    lesungen += anzahl;
  }
  b.weg = b.gesamt / n;
  b.boden /= n;
  b.einheiten = (lesungen + n - 1) / n;

  Schreibend(weg, c, n, [&](long i) { weg.StelleBereit(nummern[static_cast<size_t>(i)]); });

  const long attribute = weg.AttributeJeMeldung();
  weg.GetBoden().Meldungen(n, attribute);
  // One file takes a moment, and writing it a moment of the disk: the best
  // of the rounds, road and floors taking turns.
  VorDerDatei vorher(weg);
  long long bytes = 0;
  double boden = 0, ohneLesen = 0;
  for (int runde = 0; runde < kRunden; ++runde) {
    if (runde > 0) vorher.Zurueck();
    const double w = Zeit([&] { weg.Uebermittle(); });
    vorher.PruefeRunde();
    if (runde == 0) bytes = weg.DateiBytes();
    const double b = Zeit([&] { weg.GetBoden().Datei(n, weg.Dfue() / "boden.dat", bytes, true); });
    const double l = Zeit([&] { weg.GetBoden().Datei(n, weg.Dfue() / "boden-ohne.dat", bytes, false); });
    d.gesamt = runde == 0 ? w : std::min(d.gesamt, w);
    boden = runde == 0 ? b : std::min(boden, b);
    ohneLesen = runde == 0 ? l : std::min(ohneLesen, l);
  }
  d.weg = d.gesamt / n;
  d.boden = boden / n;
  d.einheiten = attribute;
  Messung& literal = g_messungen['D'][n];
  literal = d;
  literal.boden = ohneLesen / n;
  literal.einheiten = bytes;
}

// Stage (e) on a stock of n forms; per row of the result.
void Liste(long n) {
  Weg weg;
  weg.Bestand(n);
  Messung& e = g_messungen['e'][n];
  weg.Liste();  // the catalogue and the project warm, as in an open module
  // One opening is short: the best of a few rounds, road and floor taking
  // turns, so that a moment of load on the shared machine does not decide.
  long zeilen = 0, bodenZeilen = 0;
  double boden = 0;
  for (int runde = 0; runde < kRundenListe; ++runde) {
    const double w = Zeit([&] { zeilen = weg.Liste(); });
    const double b = Zeit([&] { bodenZeilen = weg.ListenBoden(); });
    e.gesamt = runde == 0 ? w : std::min(e.gesamt, w);
    boden = runde == 0 ? b : std::min(boden, b);
  }
  Pruefe(zeilen == bodenZeilen, "list rows " + std::to_string(zeilen) + " != " + std::to_string(bodenZeilen));
  e.weg = e.gesamt / (zeilen > 0 ? zeilen : 1);
  e.boden = boden / (zeilen > 0 ? zeilen : 1);
  e.einheiten = zeilen;
}

// Stage (e), the stock manager's page, on n stored forms with messages; per
// shown row.
void BestandsSeite(long n) {
  const BestandsSeitenMessung r = MesseBestandsSeite(n, kRundenListe);
  Messung& e = g_messungen['E'][n];
  const double zeilen = r.zeilen > 0 ? static_cast<double>(r.zeilen) : 1.0;
  e.gesamt = r.gesamt;
  e.weg = r.gesamt / zeilen;
  e.boden = r.boden / zeilen;
  e.einheiten = r.zeilen;
}

// Stage (f) on n stored message orders; per listed row.
void Meldecenter(long n) {
  const MeldecenterMessung r = MesseMeldecenter(n, kRundenListe);
  Messung& f = g_messungen['f'][n];
  const double zeilen = r.zeilen > 0 ? static_cast<double>(r.zeilen) : 1.0;
  f.gesamt = r.gesamt;
  f.weg = r.gesamt / zeilen;
  f.boden = r.boden / zeilen;
  f.einheiten = r.zeilen;
}

// Stages (h), (v) and (w): one form refreshed in its window; per read.
template <typename Messergebnis>
void JeLesung(char stufe, const Messergebnis& r) {
  Messung& h = g_messungen[stufe][1];
  const double lesungen = r.lesungen > 0 ? static_cast<double>(r.lesungen) : 1.0;
  h.gesamt = r.gesamt;
  h.weg = r.gesamt / lesungen;
  h.boden = r.boden / lesungen;
  h.einheiten = r.lesungen;
}
void Krankengeld(long) { JeLesung('h', MesseKrankengeld(kRundenListe)); }
void Vorerkrankungen(long) { JeLesung('v', MesseVorerkrankungen(kRundenListe)); }
void Arbeitsbescheinigung(long) { JeLesung('w', MesseArbeitsbescheinigung(kRundenListe)); }

// Stage (i) on n file orders, and on one file of n messages; per row.
void Aufgegeben(long n) {
  for (const auto& [stufe, r] : {std::pair{'i', MesseAufgegebeneDateien(n, kRundenListe)},
                                 std::pair{'I', MesseDateiMeldungen(n, 5)}}) {
    Messung& f = g_messungen[stufe][n];
    const double zeilen = r.zeilen > 0 ? static_cast<double>(r.zeilen) : 1.0;
    f.gesamt = r.gesamt;
    f.weg = r.gesamt / zeilen;
    f.boden = r.boden / zeilen;
    f.einheiten = r.zeilen;
  }
}

// Stage (g) for n employees more: the best of five runs of each.
void Arbeitnehmer(long n) {
  const LaufZeiten zeiten = HostLauf(n, 5);
  Messung& f = g_messungen['g'][n];
  f.weg = f.gesamt = zeiten.mitArbeitnehmern;
  f.boden = zeiten.demo;
  f.einheiten = n;
}

void Registriere(const char* name, long n, std::function<void(long)> lauf) {
  benchmark::RegisterBenchmark((std::string(name) + "/" + std::to_string(n)).c_str(),
                               [lauf, n](benchmark::State& state) {
                                 for (auto _ : state) {
                                   auto t = Uhr::now();
                                   lauf(n);
                                   state.SetIterationTime(Sekunden(t));
                                 }
                               })
      ->Iterations(1)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
}

// Collects the runs quietly; the table is printed at the end.
class StilleAusgabe : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.error_occurred) std::fprintf(stderr, "%s: %s\n", r.benchmark_name().c_str(), r.error_message.c_str());
  }
};

std::vector<long> Zahlen(const std::string& text) {
  std::vector<long> out;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t komma = text.find(',', pos);
    out.push_back(std::stol(text.substr(pos, komma - pos)));
    if (komma == std::string::npos) break;
    pos = komma + 1;
  }
  return out;
}

void Tabelle(const std::vector<long>& nStrasse, const std::vector<long>& nListe, const std::vector<long>& nLauf) {
  static const std::vector<std::pair<char, const char*>> kNamen = {
      {'a', "(a) Formulare anlegen"},        {'b', "(b) fuellen und pruefen"},
      {'c', "(c) bereitstellen"},            {'d', "(d) Datei bilden, schreiben"},
      {'D', "(d) Boden ohne Lesen"},
      {'e', "(e) Bestandsliste (je Zeile)"}, {'E', "(e) Bestandsmanager Seite"},
      {'f', "(f) Meldecenter bereitgestellt"},
      {'g', "(g) ein Lauf, N Arbeitnehmer"}, {'h', "(h) Krankengeld auffrischen"},
      {'i', "(i) Meldecenter aufgegeben"},   {'I', "(i) Meldungen einer Datei"},
      {'v', "(v) Vorerkrankungen sammeln"}, {'w', "(w) Arbeitsbescheinigung"}};
  // What the floor does per item: rows written (a, c), point reads (b), rows
  // read per message (d), the file's bytes (d without reading), rows
  // returned (e).
  static const std::map<char, const char*> kEinheit = {{'a', "Zeilen"}, {'b', "Lesungen"}, {'c', "Zeilen"},
                                                       {'d', "Zeilen"}, {'D', "Bytes"},    {'e', "Zeilen"}, {'E', "Zeilen"},
                                                       {'f', "Zeilen"},      {'i', "Zeilen"}, {'I', "Zeilen"},
                                                       {'g', "Arbeitnehmer mehr"},
                                                       {'h', "Lesungen"}, {'v', "Lesungen"}, {'w', "Lesungen"}};
  // "x N1" compares per-item times taken minutes apart; "Boden N1" compares
  // the ratios to the floor, each of its own moment, and so shows growth with
  // N apart from the changing load of a shared machine.
  std::printf("%-30s %8s %12s %12s %8s %8s %8s %11s %s\n", "Stufe", "N", "je Element", "Boden", "x Boden", "x N1",
              "Boden N1", "gesamt", "Boden je Element");
  for (const auto& [stufe, name] : kNamen) {
    const auto& werte = g_messungen[stufe];
    static const std::vector<long> kEins = {1};
    const auto& zahlen = stufe == 'e' ? nListe : stufe == 'g' ? nLauf : (stufe == 'h' || stufe == 'v' || stufe == 'w') ? kEins : nStrasse;
    double erstes = 0, ersteQuote = 0;
    for (long n : zahlen) {
      auto it = werte.find(n);
      if (it == werte.end()) continue;
      const Messung& m = it->second;
      const double quote = m.boden > 0 ? m.weg / m.boden : 0.0;
      if (erstes == 0) erstes = m.weg;
      if (ersteQuote == 0) ersteQuote = quote;
      std::printf("%-30s %8ld %9.1f us %9.1f us %8.2f %8.2f %8.2f %8.1f ms %lld %s\n", name, n, m.weg * 1e6,
                  m.boden * 1e6, quote, erstes > 0 ? m.weg / erstes : 0.0, ersteQuote > 0 ? quote / ersteQuote : 0.0,
                  m.gesamt * 1e3, m.einheiten, kEinheit.at(stufe));
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<long> nStrasse = {1000, 10000};
  std::vector<long> nListe = {1000, 10000, 100000};
  std::vector<long> nLauf = {1000, 10000};
  std::vector<char*> rest = {argv[0]};
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a.rfind("--n=", 0) == 0)
      nStrasse = Zahlen(a.substr(4));
    else if (a.rfind("--e=", 0) == 0)
      nListe = Zahlen(a.substr(4));
    else if (a.rfind("--a=", 0) == 0)
      nLauf = Zahlen(a.substr(4));
    else
      rest.push_back(argv[i]);
  }
  int restArgc = static_cast<int>(rest.size());
  benchmark::Initialize(&restArgc, rest.data());
  for (long n : nStrasse) Registriere("Strasse", n, Strasse);
  for (long n : nListe) Registriere("Liste", n, Liste);
  for (long n : nStrasse) Registriere("Bestandsmanager", n, BestandsSeite);
  for (long n : nStrasse) Registriere("Meldecenter", n, Meldecenter);
  for (long n : nStrasse) Registriere("Aufgegeben", n, Aufgegeben);
  for (long n : nLauf) Registriere("Lauf", n, Arbeitnehmer);
  Registriere("Krankengeld", 1, Krankengeld);
  Registriere("Vorerkrankungen", 1, Vorerkrankungen);
  Registriere("Arbeitsbescheinigung", 1, Arbeitsbescheinigung);
  StilleAusgabe ausgabe;
  try {
    benchmark::RunSpecifiedBenchmarks(&ausgabe);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Benchmark abgebrochen: %s\n", e.what());
    return 1;
  }
  benchmark::Shutdown();
  Tabelle(nStrasse, nListe, nLauf);
  return 0;
}
