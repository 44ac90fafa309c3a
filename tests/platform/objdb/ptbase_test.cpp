#include "objdb/ptbase.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "support/testsupport.h"

namespace {
std::unique_ptr<PtBase> OpenBase(const std::string& path) {
  std::string error;
  auto base = PtBase::Open(path, &error);
  EXPECT_TRUE(base) << error;
  return base;
}
}  // namespace

TEST(PtBase, LockHeldByAnotherWorkstationIsRefused) {
  testsupport::TempDir dir;
  auto ws1 = OpenBase(dir.File("m.db"));
  auto ws2 = OpenBase(dir.File("m.db"));
  int64_t oid = ws1->NewOid();
  ASSERT_GT(oid, 0);
  EXPECT_EQ(ws1->LockRecord(oid), 0);
  EXPECT_EQ(ws1->LockRecord(oid), 0);  // again: still ours
  EXPECT_EQ(ws2->LockRecord(oid), PtErrCode::LockedElsewhere);
  EXPECT_TRUE(ws2->IsRecordLocked(oid));
  EXPECT_EQ(ws1->UnlockRecord(oid), 0);
  EXPECT_FALSE(ws2->IsRecordLocked(oid));
  EXPECT_EQ(ws2->LockRecord(oid), 0);
  EXPECT_EQ(ws1->LockRecord(oid), PtErrCode::LockedElsewhere);
  ws2.reset();  // a closed workstation leaves no lock behind
  EXPECT_EQ(ws1->LockRecord(oid), 0);
}

TEST(PtBase, LockHoldsAgainstAnotherProcess) {
  testsupport::TempDir dir;
  auto ws = OpenBase(dir.File("m.db"));
  int64_t oid = ws->NewOid();
  ASSERT_EQ(ws->LockRecord(oid), 0);
  pid_t pid = fork();
  if (pid == 0) {
    auto other = PtBase::Open(dir.File("m.db"));
    _exit(other && other->LockRecord(oid) == PtErrCode::LockedElsewhere ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

namespace {
std::vector<std::string>& GemeldeteSperren() {
  static std::vector<std::string> pfade;
  return pfade;
}
void MerkeGemeldeteSperre(const std::string& pfad) { GemeldeteSperren().push_back(pfad); }
}  // namespace

// The waits for locks another workstation holds share one bound per
// connection: the pauses of all waits together reach Wartezeit and no more;
// the wait that spends it ends quietly, a later one is granted nothing and
// reports the database as held. Another connection has its own; taking the
// refused lock, or a new round, gives the bound back.
TEST(PtBase, WaitsForLocksHeldElsewhereShareOneBound) {
  testsupport::TempDir dir;
  auto hier = OpenBase(dir.File("m.db"));
  auto dort = OpenBase(dir.File("m.db"));
  const int64_t gehalten = hier->NewOid(), frei = hier->NewOid();
  ASSERT_EQ(dort->LockRecord(gehalten), 0);
  const auto vorher = PtBase::Wartezeit();
  PtBase::SetWartezeit(std::chrono::milliseconds(100));
  GemeldeteSperren().clear();
  PtBase::SetBelegtHandler(MerkeGemeldeteSperre);
  using ms = std::chrono::milliseconds;
  // A wait of pauses of 30 ms: 30, 30, 30, 10, then the bound is spent.
  std::vector<long long> erste;
  for (ms p = hier->SperrPause(ms(30)); p.count() > 0; p = hier->SperrPause(ms(30))) erste.push_back(p.count());
  EXPECT_EQ(erste, (std::vector<long long>{30, 30, 30, 10}));
  EXPECT_TRUE(GemeldeteSperren().empty());
  // The next wait, the lock file still held: nothing, and reported.
  EXPECT_EQ(hier->LockRecord(gehalten), PtErrCode::LockedElsewhere);
  EXPECT_EQ(hier->SperrPause(ms(30)).count(), 0);
  EXPECT_EQ(GemeldeteSperren(), (std::vector<std::string>{dir.File("m.db")}));
  // Another workstation's connection waits on its own bound.
  EXPECT_EQ(dort->SperrPause(ms(200)).count(), 100);
  // Another lock taken gives nothing back (the file may be held in part);
  // the refused one taken does: the other workstation let go.
  ASSERT_EQ(hier->LockRecord(frei), 0);
  EXPECT_EQ(hier->SperrPause(ms(30)).count(), 0);
  ASSERT_EQ(dort->UnlockRecord(gehalten), 0);
  ASSERT_EQ(hier->LockRecord(gehalten), 0);
  EXPECT_EQ(hier->SperrPause(ms(250)).count(), 100);
  // A new round gives every connection its bound again.
  EXPECT_EQ(dort->SperrPause(ms(30)).count(), 0);
  PtBase::NeueSperrWartezeiten();
  EXPECT_EQ(dort->SperrPause(ms(250)).count(), 100);
  PtBase::SetBelegtHandler(nullptr);
  PtBase::SetWartezeit(vorher);
}

TEST(PtBase, AbortedUnitLeavesNothingStored) {
  testsupport::TempDir dir;
  auto ws = OpenBase(dir.File("m.db"));
  ASSERT_EQ(ws->Exec("CREATE TABLE t(v TEXT)"), 0);
  ASSERT_EQ(ws->BeginUnit(), 0);
  EXPECT_EQ(PtStatement(*ws, "INSERT INTO t VALUES(?)").Bind(1, PtString("eins")).Run(), 0);
  ASSERT_EQ(ws->BeginUnit(), 0);  // nested
  EXPECT_EQ(PtStatement(*ws, "INSERT INTO t VALUES(?)").Bind(1, PtString("zwei")).Run(), 0);
  EXPECT_EQ(ws->AbortUnit(), 0);
  EXPECT_EQ(ws->CommitUnit(), 0);
  ASSERT_EQ(ws->BeginUnit(), 0);
  EXPECT_EQ(PtStatement(*ws, "INSERT INTO t VALUES(?)").Bind(1, PtString("drei")).Run(), 0);
  EXPECT_EQ(ws->AbortUnit(), 0);

  auto reader = OpenBase(dir.File("m.db"));
  PtStatement st(*reader, "SELECT v FROM t ORDER BY rowid");
  std::vector<std::string> rows;
  while (st.Step()) rows.push_back(st.Text(0).Utf8());
  EXPECT_EQ(rows, std::vector<std::string>{"eins"});
}

// Units nested three deep, each level aborted or committed, twice over: the
// statements of each depth are kept per connection and reused.
TEST(PtBase, NestedUnitsAtEveryDepthCommitOrAbortOnlyTheirOwn) {
  testsupport::TempDir dir;
  auto ws = OpenBase(dir.File("m.db"));
  ASSERT_EQ(ws->Exec("CREATE TABLE t(v INTEGER)"), 0);
  auto schreibe = [&](int v) { EXPECT_EQ(PtStatement(*ws, "INSERT INTO t VALUES(?)").Bind(1, v).Run(), 0); };
  for (int runde = 0; runde < 2; ++runde) {
    const int b = runde * 10;
    ASSERT_EQ(ws->BeginUnit(), 0);
    schreibe(b + 1);
    ASSERT_EQ(ws->BeginUnit(), 0);
    schreibe(b + 2);
    ASSERT_EQ(ws->BeginUnit(), 0);
    schreibe(b + 3);
    EXPECT_EQ(ws->AbortUnit(), 0);  // takes 3
    ASSERT_EQ(ws->BeginUnit(), 0);
    schreibe(b + 4);
    EXPECT_EQ(ws->CommitUnit(), 0);
    EXPECT_EQ(ws->CommitUnit(), 0);
    ASSERT_EQ(ws->BeginUnit(), 0);
    schreibe(b + 5);
    ASSERT_EQ(ws->BeginUnit(), 0);
    schreibe(b + 6);
    EXPECT_EQ(ws->CommitUnit(), 0);
    EXPECT_EQ(ws->AbortUnit(), 0);  // takes 5 and 6
    EXPECT_EQ(ws->CommitUnit(), 0);
    EXPECT_EQ(ws->UnitDepth(), 0);
  }
  auto reader = OpenBase(dir.File("m.db"));
  PtStatement st(*reader, "SELECT v FROM t ORDER BY rowid");
  std::vector<int64_t> rows;
  while (st.Step()) rows.push_back(st.Int(0));
  EXPECT_EQ(rows, (std::vector<int64_t>{1, 2, 4, 11, 12, 14}));
}

// A nested unit that changes more pages than a savepoint's journal keeps in
// a few kilobytes (its journal is held in memory, not in a temporary file):
// aborted, it takes its own rows and leaves the outer unit's.
TEST(PtBase, LargeNestedUnitAbortsOnlyItsOwn) {
  testsupport::TempDir dir;
  auto ws = OpenBase(dir.File("m.db"));
  ASSERT_EQ(ws->Exec("CREATE TABLE t(v INTEGER, b BLOB)"), 0);
  {
    PtStatement st(*ws, "PRAGMA temp_store");
    ASSERT_TRUE(st.Step());
    EXPECT_EQ(st.Int(0), 2);  // memory
  }
  ASSERT_EQ(ws->BeginUnit(), 0);
  EXPECT_EQ(ws->Exec("INSERT INTO t VALUES(1, zeroblob(100))"), 0);
  ASSERT_EQ(ws->BeginUnit(), 0);
  EXPECT_EQ(ws->Exec("WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                     "INSERT INTO t SELECT i, zeroblob(2000) FROM n"),
            0);
  EXPECT_EQ(ws->Exec("UPDATE t SET b = zeroblob(3000) WHERE v = 1"), 0);
  EXPECT_EQ(ws->AbortUnit(), 0);
  EXPECT_EQ(ws->CommitUnit(), 0);
  auto reader = OpenBase(dir.File("m.db"));
  PtStatement st(*reader, "SELECT count(*), sum(length(b)) FROM t");
  ASSERT_TRUE(st.Step());
  EXPECT_EQ(st.Int(0), 1);
  EXPECT_EQ(st.Int(1), 100);
}

// Statements of one text open at the same time, and more texts than the
// connection keeps: each answers for its own text.
TEST(PtBase, StatementsOfOneTextAtOnceAndOfManyTexts) {
  testsupport::TempDir dir;
  auto ws = OpenBase(dir.File("m.db"));
  {
    PtStatement a(*ws, "SELECT ? + 1");
    PtStatement b(*ws, "SELECT ? + 1");
    a.Bind(1, 1);
    b.Bind(1, 10);
    ASSERT_TRUE(a.Step());
    ASSERT_TRUE(b.Step());
    EXPECT_EQ(a.Int(0), 2);
    EXPECT_EQ(b.Int(0), 11);
  }
  for (int runde = 0; runde < 2; ++runde)
    for (int i = 0; i < 300; ++i) {
      PtStatement st(*ws, "SELECT " + std::to_string(i));
      ASSERT_TRUE(st.Step()) << i;
      EXPECT_EQ(st.Int(0), i);
    }
  PtStatement wieder(*ws, "SELECT ? + 1");
  wieder.Bind(1, 41);
  ASSERT_TRUE(wieder.Step());
  EXPECT_EQ(wieder.Int(0), 42);
  // One buffer holding another text of the same length later: the
  // statement is the text's, not the address's.
  char text[] = "SELECT 1";
  for (char ziffer : {'1', '2', '1', '3'}) {
    text[7] = ziffer;
    PtStatement st(*ws, std::string_view(text, 8));
    ASSERT_TRUE(st.Step()) << ziffer;
    EXPECT_EQ(st.Int(0), ziffer - '0');
  }
}

TEST(PtBase, TextsAreStoredAsWindows1252AndParametersAreNeverSpliced) {
  testsupport::TempDir dir;
  auto ws = OpenBase(dir.File("m.db"));
  ASSERT_EQ(ws->Exec("CREATE TABLE t(v TEXT)"), 0);
  PtString evil("Müller'); DROP TABLE t; --");
  EXPECT_EQ(PtStatement(*ws, "INSERT INTO t VALUES(?)").Bind(1, evil).Run(), 0);
  PtStatement st(*ws, "SELECT v, length(CAST(v AS BLOB)) FROM t");
  ASSERT_TRUE(st.Step());
  EXPECT_EQ(st.Text(0), evil);
  EXPECT_EQ(st.Int(1), evil.Len());
}

// Names in German order: case ignored, umlauts with their base letters,
// "ß" as "ss"; names equal in that order by their bytes. An index in that
// order serves the sort.
TEST(PtBase, NamesSortInGermanOrder) {
  testsupport::TempDir dir;
  auto ws = OpenBase(dir.File("m.db"));
  ASSERT_EQ(ws->Exec("CREATE TABLE t(name TEXT); CREATE INDEX t_name ON t(name COLLATE DEUTSCH)"), 0);
  const std::vector<std::string> sortiert = {"Adler",  "Ärger", "Mueller", "Muller",  "Müller",  "Otto", "otto",
                                             "Öztürk", "Peters", "Strasse", "Straße", "Strauss", "Wolf", "zeta"};
  for (auto it = sortiert.rbegin(); it != sortiert.rend(); ++it)
    ASSERT_EQ(PtStatement(*ws, "INSERT INTO t VALUES(?)").Bind(1, PtString(it->c_str())).Run(), 0);
  for (const char* sql : {"SELECT name FROM t ORDER BY name COLLATE DEUTSCH",
                          "SELECT name FROM t INDEXED BY t_name WHERE name COLLATE DEUTSCH >= '' "
                          "ORDER BY name COLLATE DEUTSCH"}) {
    PtStatement st(*ws, sql);
    std::vector<std::string> namen;
    while (st.Step()) namen.push_back(st.Text(0).Utf8());
    EXPECT_EQ(namen, sortiert) << sql;
  }
  PtStatement gleich(*ws, "SELECT count(*) FROM t WHERE name = CAST(? AS TEXT) COLLATE DEUTSCH");
  ASSERT_TRUE(gleich.Bind(1, PtString("MÜLLER")).Step());
  EXPECT_EQ(gleich.Int(0), 0);  // equal only in its letters, not in its bytes
}

TEST(PtBase, BeginUnitCanBeMadeToFail) {
  testsupport::TempDir dir;
  auto ws = OpenBase(dir.File("m.db"));
  PtBase::FailNextBeginUnits(1);
  EXPECT_EQ(ws->BeginUnit(), PtErrCode::UnitRefused);
  EXPECT_EQ(ws->BeginUnit(), 0);
  EXPECT_EQ(ws->CommitUnit(), 0);
}

// A client whose database could not be opened has no base: a unit begun on
// it answers that the database is not open, and its commit writes nothing,
// also inside a unit the caller holds on another base.
TEST(PtBase, UnitWithoutOpenDatabaseAnswersNotOpen) {
  testsupport::TempDir dir;
  std::string fehler;
  EXPECT_EQ(PtBase::Open(dir.File("fehlt/m.db"), &fehler), nullptr);
  EXPECT_FALSE(fehler.empty());
  for (bool einzeln : {false, true}) {
    PtStoreUnit unit = einzeln ? PtStoreUnit(nullptr, PtStoreUnit::OneStatement{}) : PtStoreUnit(nullptr);
    EXPECT_EQ(unit.Begun(), PtErrCode::NotOpen);
    EXPECT_EQ(unit.Commit(), PtErrCode::NotOpen);
  }
  auto ws = OpenBase(dir.File("m.db"));
  ASSERT_EQ(ws->BeginUnit(), 0);
  {
    PtStoreUnit ohne(nullptr);
    EXPECT_EQ(ohne.Commit(), PtErrCode::NotOpen);
  }
  EXPECT_EQ(ws->UnitDepth(), 1);
  EXPECT_EQ(ws->CommitUnit(), 0);
}

namespace {
long long Anzahl(PtBase& base) {
  PtStatement st(base, "SELECT count(*) FROM t");
  return st.Step() ? st.Int(0) : -1;
}
}  // namespace

// A read unit shares one read transaction between its reads, yet every write
// in it is committed when its statement or unit ends, as without the read
// unit: another workstation sees it at once, and it survives a failed end.
TEST(PtBase, ReadUnitHoldsBackNoWrite) {
  testsupport::TempDir dir;
  auto ws = OpenBase(dir.File("m.db"));
  auto other = OpenBase(dir.File("m.db"));
  ASSERT_EQ(ws->Exec("CREATE TABLE t(v INTEGER)"), 0);
  // Each read transaction has its own number while it is open (0: none).
  EXPECT_EQ(ws->LeseTransaktion(), 0u);
  {
    PtReadUnit lesen(ws.get());
    EXPECT_EQ(ws->LeseTransaktion(), 0u) << "begun by the first read";
    EXPECT_EQ(Anzahl(*ws), 0);
    const uint64_t erste = ws->LeseTransaktion();
    EXPECT_NE(erste, 0u);
    EXPECT_FALSE(sqlite3_get_autocommit(ws->Handle())) << "the reads share a transaction";
    EXPECT_EQ(Anzahl(*ws), 0);
    EXPECT_EQ(ws->LeseTransaktion(), erste);

    // A write outside a unit commits on its own.
    EXPECT_EQ(PtStatement(*ws, "INSERT INTO t VALUES(1)").Run(), 0);
    EXPECT_EQ(ws->LeseTransaktion(), 0u) << "the write ended it";
    EXPECT_EQ(Anzahl(*other), 1);
    EXPECT_EQ(Anzahl(*ws), 1);
    const uint64_t zweite = ws->LeseTransaktion();
    EXPECT_NE(zweite, 0u);
    EXPECT_NE(zweite, erste);

    // A unit inside begins, commits and is seen before the read unit ends.
    ASSERT_EQ(ws->BeginUnit(), 0);
    EXPECT_EQ(ws->LeseTransaktion(), 0u) << "the unit ended it";
    EXPECT_EQ(PtStatement(*ws, "INSERT INTO t VALUES(2)").Run(), 0);
    ASSERT_EQ(ws->CommitUnit(), 0);
    EXPECT_EQ(Anzahl(*other), 2);
    EXPECT_EQ(Anzahl(*ws), 2);  // a new read transaction
    const uint64_t dritte = ws->LeseTransaktion();
    EXPECT_NE(dritte, 0u);
    EXPECT_NE(dritte, zweite);
    EXPECT_NE(dritte, erste);

    // Another workstation writes while the read unit is open.
    ASSERT_EQ(other->BeginUnit(), 0);
    EXPECT_EQ(PtStatement(*other, "INSERT INTO t VALUES(3)").Run(), 0);
    EXPECT_EQ(other->CommitUnit(), 0);
    {
      PtReadUnit innen(ws.get());  // nested: the same transaction
      EXPECT_EQ(Anzahl(*ws), 2);
      EXPECT_EQ(ws->LeseTransaktion(), dritte);
    }
    EXPECT_FALSE(sqlite3_get_autocommit(ws->Handle()));
    EXPECT_EQ(ws->LeseTransaktion(), dritte);
  }
  EXPECT_TRUE(sqlite3_get_autocommit(ws->Handle()));
  EXPECT_EQ(ws->LeseTransaktion(), 0u);
  EXPECT_EQ(Anzahl(*ws), 3);
  PtReadUnit ohneBasis(nullptr);  // no base: nothing happens
}

// A unit of one statement inside another: its statement stays or goes with
// the outer unit; a failed statement leaves nothing; a second write or a
// nested unit in it is refused; an abort after its write says it could not
// take it back. Outermost it is a unit of its own.
TEST(PtBase, UnitOfOneStatement) {
  testsupport::TempDir dir;
  auto ws = OpenBase(dir.File("m.db"));
  ASSERT_EQ(ws->Exec("CREATE TABLE t(v INTEGER PRIMARY KEY)"), 0);
  auto schreibe = [&](int v) { return PtStatement(*ws, "INSERT INTO t VALUES(?)").Bind(1, v).Run(); };

  ASSERT_EQ(ws->BeginUnit(), 0);
  ASSERT_EQ(ws->BeginUnitOfOneStatement(), 0);
  EXPECT_EQ(ws->UnitDepth(), 2);
  EXPECT_EQ(schreibe(1), 0);
  EXPECT_EQ(ws->BeginUnit(), PtErrCode::UnitRefused);
  EXPECT_NE(schreibe(2), 0);
  EXPECT_EQ(ws->CommitUnit(), 0);

  ASSERT_EQ(ws->BeginUnitOfOneStatement(), 0);
  EXPECT_EQ(schreibe(1), PtErrCode::Duplicate);  // failed: changed nothing
  const uint64_t abbrueche = ws->UnitAborts();
  EXPECT_EQ(ws->AbortUnit(), 0);
  EXPECT_EQ(ws->UnitAborts(), abbrueche + 1);

  ASSERT_EQ(ws->BeginUnitOfOneStatement(), 0);
  EXPECT_EQ(schreibe(3), 0);
  EXPECT_EQ(ws->AbortUnit(), PtErrCode::Error);  // 3 stays with the outer unit

  ASSERT_EQ(ws->BeginUnitOfOneStatement(), 0);  // reads are no writes
  EXPECT_EQ(Anzahl(*ws), 2);
  EXPECT_EQ(schreibe(4), 0);
  EXPECT_EQ(ws->CommitUnit(), 0);
  EXPECT_EQ(ws->UnitDepth(), 1);
  EXPECT_EQ(ws->AbortUnit(), 0);  // takes 1, 3 and 4
  EXPECT_EQ(Anzahl(*ws), 0);

  PtBase::FailNextBeginUnits(1);
  EXPECT_EQ(ws->BeginUnitOfOneStatement(), PtErrCode::UnitRefused);
  ASSERT_EQ(ws->BeginUnitOfOneStatement(), 0);  // outermost: a transaction
  EXPECT_EQ(schreibe(5), 0);
  EXPECT_EQ(ws->AbortUnit(), 0);
  ASSERT_EQ(ws->BeginUnitOfOneStatement(), 0);
  EXPECT_EQ(schreibe(6), 0);
  EXPECT_EQ(schreibe(7), 0);
  EXPECT_EQ(ws->CommitUnit(), 0);
  auto reader = OpenBase(dir.File("m.db"));
  EXPECT_EQ(Anzahl(*reader), 2);
}

namespace {
// A library's state of a connection that counts how many live and what
// each was given.
struct Zaehlstand : PtConnectionState {
  explicit Zaehlstand(PtBase& base) : owner(base.GetOwnerId()) { ++lebend; }
  ~Zaehlstand() override { --lebend; }
  std::string owner;
  int wert = 0;
  static inline int lebend = 0;
};
}  // namespace

TEST(PtBase, StateIsOneObjectPerConnectionAndGoesWithIt) {
  testsupport::TempDir dir;
  auto ws1 = OpenBase(dir.File("m.db"));
  auto ws2 = OpenBase(dir.File("m.db"));
  ws1->State<Zaehlstand>().wert = 7;
  EXPECT_EQ(ws1->State<Zaehlstand>().wert, 7);  // the same object again
  EXPECT_EQ(ws1->State<Zaehlstand>().owner, ws1->GetOwnerId());
  EXPECT_EQ(ws2->State<Zaehlstand>().wert, 0);  // every connection its own
  EXPECT_EQ(Zaehlstand::lebend, 2);
  ws1.reset();
  EXPECT_EQ(Zaehlstand::lebend, 1);
  // A connection opened after it, wherever it lies, starts without it.
  auto ws3 = OpenBase(dir.File("m.db"));
  EXPECT_EQ(ws3->State<Zaehlstand>().wert, 0);
  ws2.reset();
  ws3.reset();
  EXPECT_EQ(Zaehlstand::lebend, 0);
}

// A schema is made once per connection: asked again by the same name (at
// the same or another address) it is not made again; a name whose text
// changed at an address asked before is another schema; one made in a unit
// that is rolled back is made again.
TEST(PtBase, ASchemaIsMadeOncePerNameAndAgainAfterItsUnitWasRolledBack) {
  testsupport::TempDir dir;
  auto base = OpenBase(dir.File("m.db"));
  auto tabellen = [&] {
    PtStatement st(*base, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name LIKE 'schema_%'");
    return st.Step() ? st.Int(0) : -1;
  };
  char name[] = "test-eins";
  ASSERT_EQ(base->EnsureSchema(name, "CREATE TABLE schema_eins(x)"), 0);
  // Made again it would fail: the table is there.
  EXPECT_EQ(base->EnsureSchema(name, "CREATE TABLE schema_eins(x)"), 0);
  std::string kopie = "test-eins";
  EXPECT_EQ(base->EnsureSchema(kopie.c_str(), "CREATE TABLE schema_eins(x)"), 0);
  EXPECT_EQ(tabellen(), 1);
  // The same address, another text.
  name[5] = 'z';
  name[6] = 'w';
  name[7] = 'e';
  name[8] = 'i';
  EXPECT_EQ(base->EnsureSchema(name, "CREATE TABLE schema_zwei(x)"), 0);
  EXPECT_EQ(tabellen(), 2);
  EXPECT_EQ(base->EnsureSchema(name, "CREATE TABLE schema_zwei(x)"), 0);

  ASSERT_EQ(base->BeginUnit(), 0);
  EXPECT_EQ(base->EnsureSchema("test-drei", "CREATE TABLE schema_drei(x)"), 0);
  EXPECT_EQ(base->EnsureSchema("test-drei", "CREATE TABLE schema_drei(x)"), 0);
  ASSERT_EQ(base->AbortUnit(), 0);
  EXPECT_EQ(tabellen(), 2);
  EXPECT_EQ(base->EnsureSchema("test-drei", "CREATE TABLE schema_drei(x)"), 0);
  EXPECT_EQ(tabellen(), 3);
}

// A schema's own unit commits without waiting for the disk; the connection
// waits again afterwards as it did before, whether the schema was made or
// failed, and one being built keeps not waiting.
TEST(PtBase, ASchemaUnitLeavesTheConnectionsDurabilityAsItWas) {
  testsupport::TempDir dir;
  struct Fall {
    PtBase::Schreibweise weise;
    long long stufe;
  };
  for (const Fall f : {Fall{PtBase::Schreibweise::Sicher, 2}, Fall{PtBase::Schreibweise::Aufbau, 0}}) {
    SCOPED_TRACE(f.stufe);
    std::string error;
    auto base = PtBase::Open(dir.File("m" + std::to_string(f.stufe) + ".db"), &error, f.weise);
    ASSERT_TRUE(base) << error;
    auto stufe = [&] {
      PtStatement st(*base, "PRAGMA synchronous");
      return st.Step() ? st.Int(0) : -1;
    };
    EXPECT_EQ(stufe(), f.stufe);
    EXPECT_EQ(base->EnsureSchema("test-stufe", "CREATE TABLE stufe(x)"), 0);
    EXPECT_EQ(stufe(), f.stufe);
    EXPECT_NE(base->EnsureSchema("test-falsch", "CREATE TABLE stufe_zwei(x); CREATE TABLE stufe(y)"), 0);
    EXPECT_EQ(stufe(), f.stufe);
    PtStatement st(*base, "SELECT count(*) FROM sqlite_schema WHERE name = 'stufe_zwei'");
    ASSERT_TRUE(st.Step());
    EXPECT_EQ(st.Int(0), 0);
  }
}

// A schema of several statements is made whole or not at all; one that
// stands already is found by a read, without waiting for the write lock
// another workstation holds.
TEST(PtBase, ASchemaOfSeveralStatementsIsMadeWholeAndOneThatStandsTakesNoWriteLock) {
  testsupport::TempDir dir;
  auto base = OpenBase(dir.File("m.db"));
  ASSERT_TRUE(base);
  auto da = [&](const char* name) {
    PtStatement st(*base, "SELECT count(*) FROM sqlite_schema WHERE name = ?");
    st.Bind(1, name);
    return st.Step() && st.Int(0) == 1;
  };
  EXPECT_NE(base->EnsureSchema("test-halb", "CREATE TABLE IF NOT EXISTS halb_eins(x);\nCREATE TABLE halb_zwei(;"), 0);
  EXPECT_FALSE(da("halb_eins"));

  constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS ganz(x, y);
-- a comment; with a semicolon (and a bracket)
CREATE INDEX IF NOT EXISTS ganz_x ON ganz(x);
CREATE TRIGGER IF NOT EXISTS ganz_neu AFTER INSERT ON ganz BEGIN UPDATE ganz SET y = 1; END;
DROP INDEX IF EXISTS ganz_alt;
)";
  ASSERT_EQ(base->EnsureSchema("test-ganz", kSchema), 0);
  EXPECT_TRUE(da("ganz") && da("ganz_x") && da("ganz_neu"));

  // Another workstation holds the write lock: a new connection finds the
  // schema standing and goes on at once; a schema it would have to make
  // waits the (here zero) bound and fails.
  const auto vorher = PtBase::Wartezeit();
  PtBase::SetWartezeit(std::chrono::milliseconds(0));
  auto schreiber = OpenBase(dir.File("m.db"));
  auto leser = OpenBase(dir.File("m.db"));
  ASSERT_EQ(schreiber->BeginUnit(), 0);
  EXPECT_EQ(leser->EnsureSchema("test-ganz", kSchema), 0);
  EXPECT_NE(leser->EnsureSchema("test-fehlt", "CREATE TABLE IF NOT EXISTS fehlt(x);"), 0);
  ASSERT_EQ(schreiber->AbortUnit(), 0);
  EXPECT_EQ(leser->EnsureSchema("test-fehlt", "CREATE TABLE IF NOT EXISTS fehlt(x);"), 0);
  PtBase::SetWartezeit(vorher);
}
