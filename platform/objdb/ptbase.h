#pragma once
// PtBase: one database of the object-database library, opened by one
// workstation. Each database is one SQLite file; every PtBase object is its
// own connection with its own owner id, so two PtBase objects on one file
// behave as two workstations, in one process or in two.
//
// - Transaction units: BeginUnit/CommitUnit/AbortUnit, nestable (the outer
//   unit is an immediate SQLite transaction, inner ones savepoints).
// - Read units: BeginRead/EndRead, the many reads of one operation in one
//   read transaction instead of one each.
// - Record locks: LockRecord/UnlockRecord on an object id. They are
//   open-file-description locks on a companion file "<db>.locks", one byte an
//   object id: they hold between connections and processes and vanish with
//   the connection (or a crashed process).
// - SQL only through Statement with bound parameters. Each connection keeps
//   the statements it prepared: a statement of the same text is prepared
//   once and reused (reset and unbound) by the next PtStatement.
// - Texts compare on every connection by the collations PTNOCASE (case
//   ignored) and DEUTSCH (German order: case ignored, umlauts with their
//   base letters, "ß" as "ss"; equal texts then by their bytes). An index
//   in DEUTSCH order is written only by a connection that has it
//   (PtBase::RegistriereTextvergleiche).
#include <sqlite3.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "objdb/pterr.h"
#include "objdb/ptstring.h"
#include "objdb/ergebnis.h"

class PtBase;

// State that a library keeps for one connection (see PtBase::State).
class PtConnectionState {
 public:
  virtual ~PtConnectionState() = default;
};

// The prepared statements of one connection that are not in use, by their
// text. Shared with the statements that borrow from it, so that a statement
// outliving its connection finalizes instead of returning.
class PtStatementCache {
 public:
  // The free statements of one text.
  using Slot = std::vector<sqlite3_stmt*>;
  ~PtStatementCache();
  // A free statement of the text (null when there is none) and the slot of
  // the text, kept for Give (null when the cache takes no more texts).
  sqlite3_stmt* Take(std::string_view sql, Slot*& slot);
  // Keeps the statement (reset and unbound) in its slot for the next user of
  // its text; without a slot it is finalized.
  void Give(sqlite3_stmt* stmt, Slot* slot);

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
  };
  // Texts built from query conditions vary; beyond this many texts a
  // statement is finalized instead of kept. Slots are never removed, so a
  // statement in use may keep a pointer to its own.
  static constexpr size_t kMaxTexts = 256;
  std::unordered_map<std::string, Slot, Hash, std::equal_to<>> m_free;
  // The text last taken at an address, by the address: a statement of a
  // constant text, asked again and again (a point read per value), finds
  // its slot by one comparison of the text instead of hashing it. The text
  // is compared, since a buffer may hold another text later.
  struct Zuletzt {
    const std::string* text = nullptr;  // the key in m_free (never moved)
    Slot* slot = nullptr;
  };
  static constexpr size_t kZuletzt = 64;
  std::array<Zuletzt, kZuletzt> m_zuletzt{};
};

// A prepared statement with bound parameters. Texts are bound as the
// Windows-1252 bytes of a PtString (blobs), so nothing is converted on the
// way into or out of the store.
// A JSON array of numbers, the parameter of "IN (SELECT value FROM
// json_each(?))": one statement text for any number of values.
template <typename T>
PtString PtJsonZahlen(const std::vector<T>& zahlen) {
  std::string text = "[";
  for (size_t i = 0; i < zahlen.size(); ++i) text += (i ? "," : "") + std::to_string(zahlen[i]);
  return PtString::FromCp1252(text + "]");
}

class PtStatement {
 public:
  PtStatement(PtBase& base, std::string_view sql);
  ~PtStatement();
  PtStatement(const PtStatement&) = delete;
  PtStatement& operator=(const PtStatement&) = delete;
  PtStatement(PtStatement&& other) noexcept;

  bool IsValid() const { return m_stmt != nullptr; }

  // Parameters count from 1.
  PtStatement& Bind(int index, long long value);
  PtStatement& Bind(int index, int value) { return Bind(index, static_cast<long long>(value)); }
  PtStatement& Bind(int index, unsigned int value) { return Bind(index, static_cast<long long>(value)); }
  PtStatement& Bind(int index, long value) { return Bind(index, static_cast<long long>(value)); }
  PtStatement& Bind(int index, unsigned long value) { return Bind(index, static_cast<long long>(value)); }
  PtStatement& Bind(int index, bool value) { return Bind(index, static_cast<long long>(value ? 1 : 0)); }
  PtStatement& Bind(int index, double value);
  PtStatement& Bind(int index, const PtString& value);
  PtStatement& Bind(int index, const char* utf8) { return Bind(index, PtString(utf8)); }
  // Binds the text without a copy: it must stay unchanged until the
  // statement has run (for rows written in bulk from values held anyway).
  PtStatement& BindStatic(int index, const PtString& value);
  PtStatement& BindStatic(int index, std::string_view bytes);
  PtStatement& BindNull(int index);
  // Binds bytes as a blob (copied), whatever they hold.
  PtStatement& BindBlob(int index, std::string_view bytes);

  // Binds all values from index 1 on.
  template <typename... T>
  PtStatement& BindAll(const T&... values) {
    int i = 0;
    (Bind(++i, values), ...);
    return *this;
  }

  // One step: true while a row is there. Errors end the walk; Error() tells.
  bool Step();
  // Runs a statement that returns no rows; answers 0 or an error code
  // (PtErrCode::Duplicate for a unique index conflict).
  [[nodiscard]] int Run();
  void Reset();
  int Error() const { return m_error; }

  // Int and Bytes are read for every column of every row of a list: inline.
  int64_t Int(int column) const { return m_stmt ? sqlite3_column_int64(m_stmt, column) : 0; }
  double Double(int column) const;
  PtString Text(int column) const;
  // The bytes of a text column without a copy: valid until the next step.
  std::string_view Bytes(int column) const {
    // The text first, then its length (the order SQLite asks for).
    const unsigned char* p = m_stmt ? sqlite3_column_text(m_stmt, column) : nullptr;
    if (!p) return {};
    return std::string_view(reinterpret_cast<const char*>(p), static_cast<size_t>(sqlite3_column_bytes(m_stmt, column)));
  }
  bool IsNull(int column) const;
  // The type of a column's value (SQLITE_INTEGER … SQLITE_NULL), and how
  // many columns a row has.
  int Typ(int column) const { return m_stmt ? sqlite3_column_type(m_stmt, column) : SQLITE_NULL; }
  int Spaltenzahl() const { return m_stmt ? sqlite3_column_count(m_stmt) : 0; }
  // The bytes of a blob column without a copy: valid until the next step.
  std::string_view Blob(int column) const;

 private:
  PtBase* m_base;
  sqlite3_stmt* m_stmt = nullptr;
  int m_error = 0;
  std::weak_ptr<PtStatementCache> m_cache;
  PtStatementCache::Slot* m_slot = nullptr;  // where the statement goes back
};

class PtBase {
 public:
  // How a connection's commits reach the disk. Sicher: each commit waits
  // until it is on the disk. Aufbau: for a database made beside its place,
  // which no one uses until it is moved there: its commits do not wait, and
  // whoever builds it syncs the file once before moving it (SyncDatei).
  enum class Schreibweise { Sicher, Aufbau };
  // Opens (and creates) the database file for one workstation. Null and a
  // reason in error when it cannot be opened.
  static std::unique_ptr<PtBase> Open(const std::string& path, std::string* error = nullptr,
                                      Schreibweise weise = Schreibweise::Sicher);
  // Writes a file's contents to the disk (a database built with
  // Schreibweise::Aufbau, closed, or a folder's entries): 0 or errno.
  [[nodiscard]] static int SyncDatei(const std::string& path);
  // Gives a connection of another program the collations and functions of
  // the text comparisons (PTNOCASE, DEUTSCH, pt_beginnt), so that it can
  // write a table with an index in their order.
  static void RegistriereTextvergleiche(sqlite3* db);
  ~PtBase();
  PtBase(const PtBase&) = delete;
  PtBase& operator=(const PtBase&) = delete;

  const std::string& GetPath() const { return m_path; }
  // The workstation: unique per connection, also across processes.
  const std::string& GetOwnerId() const { return m_owner; }
  sqlite3* Handle() { return m_db; }
  const std::shared_ptr<PtStatementCache>& Statements() const { return m_statements; }

  // Constant SQL without parameters (schema statements); 0 or an error code.
  [[nodiscard]] int Exec(std::string_view sql);
  // Creates a schema once per connection: name is a key, ddl constant SQL.
  [[nodiscard]] int EnsureSchema(const char* name, std::string_view ddl);
  // Adds a column to a table of a database made before the column existed,
  // once per connection: name is a key as for EnsureSchema; table, column
  // and type are constant names.
  [[nodiscard]] int EnsureColumn(const char* name, const char* table, const char* column, const char* type);
  int64_t LastInsertId() const;
  PtString LastErrorText() const;

  // Transaction units. BeginUnit answers 0, PtErrCode::UnitRefused, or
  // PtErrCode::NotOpen on a connection whose database is not open.
  [[nodiscard]] int BeginUnit();
  // A unit that holds exactly one writing statement. A statement is atomic
  // by itself, so inside another unit it needs no savepoint; outermost it is
  // an immediate transaction as any unit. It is committed or aborted as any
  // unit; a second writing statement or a nested unit in it is refused, and
  // an abort after its statement changed rows cannot take them back
  // (answers PtErrCode::Error).
  [[nodiscard]] int BeginUnitOfOneStatement();
  [[nodiscard]] int CommitUnit();
  [[nodiscard]] int AbortUnit();
  int UnitDepth() const { return m_unitDepth; }
  // How many units (outer or nested) were rolled back on this connection: a
  // record that remembers what it stored knows from it whether that may
  // have been undone since.
  uint64_t UnitAborts() const { return m_unitAborts; }
  bool InUnit() const { return m_unitDepth > 0; }
  // Where the connection stands in its writes: its outermost unit, its
  // aborts and its changed rows. Within one unit (the database's write lock
  // held since it began) an equal stand means that no row has changed
  // since, by this connection or any other. None outside a unit.
  struct Schreibstand {
    uint64_t einheit = 0;
    uint64_t abbrueche = 0;
    int64_t aenderungen = 0;
    bool operator==(const Schreibstand&) const = default;
  };
  std::optional<Schreibstand> GetSchreibstand() const;
  // Where the database's contents stand for this connection, outside a
  // write transaction: the commits of other connections, this connection's
  // changed rows, its rolled-back units and its schema's version (a table
  // this connection changed or dropped changes no row it counts). Taken before a read, an equal
  // stand later means that what was read is still what is stored.
  struct Datenstand {
    std::weak_ptr<const void> verbindung;
    long long datenVersion = 0;
    long long eigeneAenderungen = 0;
    unsigned long long abbrueche = 0;
    long long schema = 0;
    // Equal, and of a connection still open.
    bool Gleich(const Datenstand& andere) const;
  };
  // The stand now; false without a connection, inside a write transaction
  // (whose changes may still be rolled back) or when it cannot be read.
  [[nodiscard]] bool LiesDatenstand(Datenstand& stand);
  // The read units' read transaction now open, by its number (0 when none
  // is open): the same number again is the same transaction, ended by no
  // commit or rollback of this object since, so that no other connection's
  // commit shows in it.
  uint64_t LeseTransaktion() const { return m_readOpen ? m_readBegins : 0; }
  // Test hook: the next count calls of BeginUnit in this process fail, after
  // the first `after` calls succeeded.
  static void FailNextBeginUnits(int count, int after = 0);
  // Test hook: the next count outermost commits in this process roll the
  // unit back and answer code, as a commit the disk refuses
  // (PtErrCode::DiskFull: as on a full disk).
  static void FailNextCommits(int count, int code = PtErrCode::Error);

  // How long a workstation waits for a database or a lock that another
  // workstation holds before it gives up (10 s unless set): the busy
  // timeout of the connections opened after it is set, and the bound of
  // the program's own waits for locks held elsewhere.
  static void SetWartezeit(std::chrono::milliseconds wartezeit);
  static std::chrono::milliseconds Wartezeit();
  // A database that stayed held by another workstation for the whole wait
  // (SQLite answers busy) is found by the statement that waited. The
  // program that runs the workstation says what then happens: the handler
  // gets the database's path. Without a handler the statement fails as any
  // other.
  using BelegtHandler = void (*)(const std::string& path);
  static void SetBelegtHandler(BelegtHandler handler);

  // A damaged database (SQLite answers corrupt or not-a-database) is found
  // by whichever statement first reads the damaged page. The program that
  // runs the workstation says what then happens: the handler gets the one
  // line naming the file (the line Open gives). Without a handler the
  // statement fails as any other.
  using DamageHandler = void (*)(const std::string& line);
  static void SetDamageHandler(DamageHandler handler);
  // The line for a database that is damaged or no database.
  static std::string DamageLine(const std::string& path, const char* reason);
  // Called after an SQLite call on this connection answered rc: damage and
  // a database held elsewhere go to their handlers.
  void CheckDamage(int rc);

  // Read units, nestable: the statements between BeginRead and EndRead read
  // in one read transaction, so that each does not take and drop the
  // database's locks. They take no write lock and hold back no write: a
  // unit begun inside, or a write outside a unit, ends the read transaction
  // first, and the reads after it start a new one.
  void BeginRead();
  void EndRead();
  // Called by a statement before its first step: 0, or an error code when
  // the statement may not run (a second write in a unit of one statement).
  [[nodiscard]] int BeforeStep(sqlite3_stmt* stmt);

  // A new object id, unique within the database.
  int64_t NewOid();

  // The state of type T that a library keeps for this connection, one of
  // each type, made from the connection at its first use and destroyed with
  // the connection, before the database closes: nothing of it outlives the
  // connection or reaches a later one.
  template <class T>
  T& State() {
    static_assert(std::is_base_of_v<PtConnectionState, T>);
    std::unique_ptr<PtConnectionState>& state = m_states[std::type_index(typeid(T))];
    if (!state) state = std::make_unique<T>(*this);
    return static_cast<T&>(*state);
  }

  // Record locks between workstations. LockRecord answers 0 when this
  // connection holds the lock (also when it held it before),
  // PtErrCode::LockedElsewhere when another one does, another code on error.
  [[nodiscard]] int LockRecord(int64_t oid);
  // A pause of a wait for a record lock of this database that another
  // workstation holds (a loop that tries again). The waits of a connection
  // share one bound, Wartezeit() in all, until the connection takes a lock
  // it was refused since (the other workstation let go): a lock file held
  // elsewhere costs a run one wait, not one at each of its steps, and taking
  // another lock of the file gives nothing back. The pause granted: at most
  // the one asked, zero when the bound is spent. A wait that finds the
  // bound spent by an earlier one is granted nothing and reports the
  // database as held, as a database SQLite waited for in vain
  // (SetBelegtHandler).
  [[nodiscard]] std::chrono::milliseconds SperrPause(std::chrono::milliseconds pause);
  // Every connection's waits have their bound again (a person's next action
  // at the browser front).
  static void NeueSperrWartezeiten();
  [[nodiscard]] int UnlockRecord(int64_t oid);
  bool HoldsLock(int64_t oid) const { return m_locks.count(oid) != 0; }
  // Whether any workstation, this one included, holds the lock.
  bool IsRecordLocked(int64_t oid);
  void UnlockAll();

 private:
  PtBase() = default;
  int LockFd();
  // EnsureSchema outside a unit: nothing when the schema stands, else its
  // statements in one transaction of their own.
  int SchemaInEigenerEinheit(std::string_view ddl);
  // The connection's PRAGMA synchronous (0 to 3), -1 when it cannot be read.
  int Synchronstufe();
  // Sets it (0 to 3); 0 or an error code.
  int SetzeSynchronstufe(int stufe);
  // The statements of the units, each prepared once per connection.
  enum Steuer { kBeginImmediate, kBegin, kCommit, kRollback, kSteuerAnzahl };
  enum Sicherung { kSavepoint, kRelease, kRollbackTo, kSicherungAnzahl };
  // One statement of the units; 0 or an error code.
  int Step(Steuer steuer);
  int Step(Sicherung sicherung, int depth);
  // Runs the statement, prepared from sql when it is not yet.
  int Run(sqlite3_stmt*& stmt, const std::string& sql);

  std::string m_path;
  std::string m_owner;
  sqlite3* m_db = nullptr;
  int m_lockFd = -1;
  bool m_opened = false;  // Open checked the file
  // The connection's wait for a lock held elsewhere (SQLite's busy
  // handler): its bound, when the current wait began, whether it ran out.
  static int Warte(void* base, int versuch);
  long long m_warteMs = 0;
  std::chrono::steady_clock::time_point m_warteBeginn;
  bool m_warteAbgelaufen = false;
  // The pauses granted to the waits for record locks, whether a wait ended
  // on the spent bound, the round of NeueSperrWartezeiten they count in, and
  // the locks refused since the bound was last given back.
  long long m_sperrGewartetMs = 0;
  bool m_sperrErschoepft = false;
  uint64_t m_sperrRunde = 0;
  std::set<int64_t> m_sperrVerweigert;
  void GibSperrWartezeitZurueck();
  int m_unitDepth = 0;
  uint64_t m_unitAborts = 0;
  uint64_t m_unitBegins = 0;  // outermost units begun
  // The depth of the open unit of one statement without a savepoint (0:
  // none), the connection's changes when it began, its writes so far.
  int m_einzelTiefe = 0;
  int64_t m_einzelAenderungen = 0;
  int m_einzelSchreibend = 0;
  // Takes one planned failure of the test hook: 0 or PtErrCode::UnitRefused.
  static int GeplanterFehler();
  int m_readDepth = 0;
  bool m_readOpen = false;  // the read transaction of the read units is open
  uint64_t m_readBegins = 0;  // read transactions of the read units begun
  void CloseRead();
  std::array<sqlite3_stmt*, kSteuerAnzahl> m_steuer{};
  std::vector<std::array<sqlite3_stmt*, kSicherungAnzahl>> m_sicherungen;  // by depth
  std::set<int64_t> m_locks;
  std::set<std::string, std::less<>> m_schemas;
  // Made schemas by the address of the name they were asked by.
  mutable std::unordered_map<const char*, std::string> m_schemaAdressen;
  // Schemas made inside the open unit, with the depth they were made at.
  std::vector<std::pair<std::string, int>> m_schemasInEinheit;
  bool HatSchema(const char* name) const;
  void MerkeSchema(const char* name);
  // After the outermost commit (festgeschrieben) or an abort.
  void SchemasNachEinheit(bool festgeschrieben);
  std::unordered_map<std::type_index, std::unique_ptr<PtConnectionState>> m_states;
  std::shared_ptr<PtStatementCache> m_statements = std::make_shared<PtStatementCache>();
};

// A read unit for the scope (see PtBase::BeginRead); no-op without a base.
class PtReadUnit {
 public:
  explicit PtReadUnit(PtBase* base) : m_base(base) {
    if (m_base) m_base->BeginRead();
  }
  ~PtReadUnit() {
    if (m_base) m_base->EndRead();
  }
  PtReadUnit(const PtReadUnit&) = delete;
  PtReadUnit& operator=(const PtReadUnit&) = delete;

 private:
  PtBase* m_base;
};

// The statements of one store run in one unit of their own (a savepoint
// inside a unit the caller has open): the unit is aborted at the end of the
// scope unless it was committed. Without a base (a client whose database
// could not be opened) no unit begins: Begun answers PtErrCode::NotOpen.
class PtStoreUnit {
 public:
  explicit PtStoreUnit(PtBase* base) : m_base(base), m_rc(base ? base->BeginUnit() : PtErrCode::NotOpen) {}
  // The unit of a store that is one statement (see BeginUnitOfOneStatement).
  struct OneStatement {};
  PtStoreUnit(PtBase* base, OneStatement)
      : m_base(base), m_rc(base ? base->BeginUnitOfOneStatement() : PtErrCode::NotOpen) {}
  ~PtStoreUnit() {
    // Nothing to report from a destructor: closing the connection drops an
    // open transaction all the same.
    if (m_rc == 0 && !m_done) vakit::Verwirf(m_base->AbortUnit(), "closing the connection drops it all the same");
  }
  PtStoreUnit(const PtStoreUnit&) = delete;
  PtStoreUnit& operator=(const PtStoreUnit&) = delete;
  // 0 when the unit began, else the code of BeginUnit.
  int Begun() const { return m_rc; }
  [[nodiscard]] int Commit() {
    m_done = true;
    if (m_rc != 0) return m_rc;  // no unit began, so nothing was written in one
    return m_base->CommitUnit();
  }

 private:
  PtBase* m_base;
  int m_rc;
  bool m_done = false;
};
