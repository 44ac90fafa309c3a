#include "bbase/zmvlock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <regex>

#include "objdb/clock.h"
#include "support/demodaten.h"
#include "trq/fvassert.h"
#include "vakit/messagequeue.h"

namespace {

struct Satz {
  long long typ = -1, schluessel = -1, zeit = -1;
};

// The lock record of a key as stored, read through a connection of its own.
Satz LeseSatz(const std::string& pfad, unsigned long key) {
  auto base = PtBase::Open(pfad);
  Satz s;
  PtStatement st(*base, "SELECT typ, schluessel, zeit FROM cn_gehaltspeicher_lock WHERE typ = 6 AND schluessel = ?");
  st.Bind(1, key);
  if (st.Step()) s = Satz{st.Int(0), st.Int(1), st.Int(2)};
  return s;
}

// The client lock between two workstations on the demo data folder: this
// one and a second one with its own connection to the global database.
class ZMVLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GetMessageQueue().Clear();
    m_zweiter = m_demo.ZweiterArbeitsplatz();
  }
  PtBase* Hier() { return m_demo.Arbeitsplatz().GetGlobalBase(); }
  PtBase* Dort() { return m_zweiter->GetGlobalBase(); }
  std::string Pfad() { return Hier()->GetPath(); }

  testsupport::DemoDaten m_demo;
  std::unique_ptr<RQManager> m_zweiter;
};

TEST_F(ZMVLockTest, FirstLockOfAClientMakesItsRecord) {
  ZMVLock lock(Hier(), ZMVLock::kMandantLock);
  EXPECT_EQ(LeseSatz(Pfad(), 1001).typ, -1);
  EXPECT_EQ(lock.LastLock(1001), PtTime(0, 0, 0));
  Satz s = LeseSatz(Pfad(), 1001);
  EXPECT_EQ(s.typ, 6);
  EXPECT_EQ(s.schluessel, 1001);
  EXPECT_EQ(s.zeit, 0);
  EXPECT_EQ(lock.LockVorgang(1001), 0);
  EXPECT_EQ(lock.LockVorgang(1002), 0);  // a client without a record yet
  EXPECT_EQ(LeseSatz(Pfad(), 1002).zeit, 0);
  EXPECT_EQ(lock.LockVorgang(1001), 0);  // held already
  EXPECT_TRUE(GetMessageQueue().IsEmpty());
}

TEST_F(ZMVLockTest, ASecondWorkstationWaitsUntilTheLockIsGivenUp) {
  ZMVLock hier(Hier(), ZMVLock::kMandantLock);
  ZMVLock dort(Dort(), ZMVLock::kMandantLock);
  ASSERT_EQ(hier.LockVorgang(1001), 0);
  EXPECT_EQ(dort.LockVorgang(1001), -1);
  EXPECT_TRUE(GetMessageQueue().IsEmpty());
  // Another lock object of the same workstation is no other workstation.
  ZMVLock nochmal(Hier(), ZMVLock::kMandantLock);
  EXPECT_EQ(nochmal.LockVorgang(1001), 0);

  {
    objdb::ScopedClock clock(2021, 4, 20, 10, 15, 30);
    EXPECT_EQ(hier.UnlockVorgang(1001), 0);
  }
  EXPECT_EQ(LeseSatz(Pfad(), 1001).zeit, PtTime(10, 15, 30).ToInt());
  EXPECT_EQ(dort.LastLock(1001), PtTime(10, 15, 30));
  EXPECT_EQ(dort.LockVorgang(1001), 0);
  EXPECT_EQ(hier.LockVorgang(1001), -1);
}

TEST_F(ZMVLockTest, UnlockingAKeyNotHeldChangesNothing) {
  {
    objdb::ScopedClock clock(2021, 4, 20, 8, 0, 0);
    ZMVLock vorher(Hier(), ZMVLock::kMandantLock);
    EXPECT_EQ(vorher.LockVorgang(1001), 0);
  }
  ZMVLock lock(Hier(), ZMVLock::kMandantLock);
  objdb::ScopedClock clock(2021, 4, 20, 9, 0, 0);
  EXPECT_EQ(lock.UnlockVorgang(1001), 0);
  EXPECT_EQ(lock.LastLock(1001), PtTime(8, 0, 0));
  // A key whose record cannot be had at all.
  ZMVLock ohne(nullptr, ZMVLock::kMandantLock);
  EXPECT_EQ(ohne.UnlockVorgang(1001), -1);
}

TEST_F(ZMVLockTest, DestroyingTheLockGivesUpEveryKeyItHolds) {
  {
    objdb::ScopedClock clock(2021, 4, 20, 17, 45, 0);
    ZMVLock lock(Hier(), ZMVLock::kMandantLock);
    ASSERT_EQ(lock.LockVorgang(1001), 0);
    ASSERT_EQ(lock.LockVorgang(1002), 0);
  }
  ZMVLock dort(Dort(), ZMVLock::kMandantLock);
  for (unsigned long key : {1001ul, 1002ul}) {
    EXPECT_EQ(dort.LockVorgang(key), 0) << key;
    EXPECT_EQ(LeseSatz(Pfad(), key).zeit, PtTime(17, 45, 0).ToInt()) << key;
  }
}

TEST_F(ZMVLockTest, WithoutADatabaseEveryLockFails) {
  FV_ClearAssertions();
  ZMVLock lock(nullptr, ZMVLock::kMandantLock);
  EXPECT_EQ(lock.LockVorgang(1001), -2);
  std::vector<std::string> expressions;
  for (const auto& a : FV_Assertions()) expressions.push_back(a.expression + ": " + a.text);
  EXPECT_EQ(expressions, (std::vector<std::string>{"pBase: Lock funktioniert nur mit einer Datenbank",
                                                   "m_pAllSet: Lock funktioniert nur mit AllSet."}));
  FV_ClearAssertions();
}

TEST_F(ZMVLockTest, AFailedReleaseIsReportedAndTheLockGivenUpAllTheSame) {
  ZMVLock lock(Hier(), ZMVLock::kMandantLock);
  ASSERT_EQ(lock.LockVorgang(1001), 0);
  // The time stamp cannot be stored any more.
  ASSERT_EQ(Hier()->Exec("CREATE TRIGGER kein_stempel BEFORE UPDATE ON cn_gehaltspeicher_lock "
                         "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"),
            0);
  EXPECT_EQ(lock.UnlockVorgang(1001), -2);
  auto lines = GetMessageQueue().LinesUtf8();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(std::regex_match(lines[0], std::regex(R"(F: ZMVLock\(6\) - Storing: )"
                                                    R"(Fehler PErr\(-20[0-9][0-9],0,0\): .+)")))
      << lines[0];
  ZMVLock dort(Dort(), ZMVLock::kMandantLock);
  EXPECT_EQ(dort.LockVorgang(1001), 0);
}

TEST_F(ZMVLockTest, DatabaseErrorsAreReported) {
  ASSERT_EQ(Hier()->Exec("CREATE TABLE cn_gehaltspeicher_lock(anders INTEGER)"), 0);
  ZMVLock lock(Hier(), ZMVLock::kMandantLock);
  EXPECT_EQ(lock.LockVorgang(1001), -2);
  auto lines = GetMessageQueue().LinesUtf8();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(std::regex_match(lines[0], std::regex(R"(F: ZMVLock\(6\) - FindObject: )"
                                                    R"(Fehler PErr\(-2000,0,0\): Datenbankfehler)")))
      << lines[0];
}

// Runs a lock attempt in a process of its own; answers what LockVorgang
// answered there.
int LockInAnotherProcess(const std::string& pfad, unsigned long key) {
  pid_t pid = fork();
  if (pid == 0) {
    int rc = 99;
    {
      auto base = PtBase::Open(pfad);
      if (base) {
        ZMVLock lock(base.get(), ZMVLock::kMandantLock);
        rc = lock.LockVorgang(key);
      }
    }
    _exit(rc < 0 ? -rc : 10 + rc);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status)) return 99;
  int code = WEXITSTATUS(status);
  return code >= 10 ? code - 10 : -code;
}

TEST_F(ZMVLockTest, TheLockHoldsAgainstAnotherProcess) {
  ZMVLock lock(Hier(), ZMVLock::kMandantLock);
  ASSERT_EQ(lock.LockVorgang(1001), 0);
  EXPECT_EQ(LockInAnotherProcess(Pfad(), 1001), -1);
  EXPECT_EQ(LockInAnotherProcess(Pfad(), 1003), 0);
  ASSERT_EQ(lock.UnlockVorgang(1001), 0);
  EXPECT_EQ(LockInAnotherProcess(Pfad(), 1001), 0);
  // The other process has ended, and its lock with it.
  EXPECT_EQ(lock.LockVorgang(1003), 0);
}

}  // namespace

// A release within the second of the stored stamp writes nothing (the
// database holds that stamp already); a release at another time writes its
// stamp, also after a release whose stamp could not be stored.
TEST_F(ZMVLockTest, AnEqualStampIsNotWrittenAgain) {
  ZMVLock lock(Hier(), ZMVLock::kMandantLock);
  auto sperreUndGibFrei = [&](int sekunde) {
    EXPECT_EQ(lock.LockVorgang(1001), 0);
    objdb::ScopedClock clock(2021, 4, 20, 10, 15, sekunde);
    return lock.UnlockVorgang(1001);
  };
  EXPECT_EQ(sperreUndGibFrei(30), 0);
  ASSERT_EQ(Hier()->Exec("CREATE TRIGGER kein_stempel BEFORE UPDATE ON cn_gehaltspeicher_lock "
                         "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"),
            0);
  EXPECT_EQ(sperreUndGibFrei(30), 0);
  EXPECT_TRUE(GetMessageQueue().IsEmpty());
  EXPECT_EQ(sperreUndGibFrei(31), -2);
  GetMessageQueue().Clear();
  ASSERT_EQ(Hier()->Exec("DROP TRIGGER kein_stempel"), 0);
  EXPECT_EQ(LeseSatz(Pfad(), 1001).zeit, PtTime(10, 15, 30).ToInt());
  EXPECT_EQ(sperreUndGibFrei(31), 0);
  EXPECT_EQ(LeseSatz(Pfad(), 1001).zeit, PtTime(10, 15, 31).ToInt());
}
