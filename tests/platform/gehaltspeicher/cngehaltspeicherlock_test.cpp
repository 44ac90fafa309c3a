/*
 * Checks how lock records are stored, searched, refreshed and locked, using two connections to one
 * database file so that a test can act as two users. A record is identified by its type and key.
 * The tests store records over the first connection and look them up over the second, which shows
 * that the results come from the database and not from a shared object.
 */
#include "gehaltspeicher/cngehaltspeicherlock.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/testsupport.h"

namespace {

class GehaltspeicherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_a = PtBase::Open(m_dir.File("global.db"));
    m_b = PtBase::Open(m_dir.File("global.db"));
    ASSERT_TRUE(m_a && m_b);
  }
  // Searches (type, key, 0) at or after the key.
  std::unique_ptr<CNGehaltspeicherLock> Suche(PtBase* base, uint32_t typ, uint32_t key, int& rc,
                                              int mode = CNGehaltspeicherLockAllSet::SearchAtOrAfter) {
    CNGehaltspeicherLockAllSet set(base);
    EXPECT_EQ(set.SortByIndex("CNGehaltspeicherLockIndex", 0), 0);
    PtSearchSpec spec;
    spec.Add(PtSearchSpec::KindULong, 1, typ);
    spec.Add(PtSearchSpec::KindULong, 1, key);
    spec.Add(PtSearchSpec::KindULong, 1, 0);
    CNGehaltspeicherLock* out = nullptr;
    // The 3 matches the three values added above, in the order type, key, 0. The result is a raw
    // pointer, so it is wrapped at once and the caller owns it.
    rc = set.baseSearch(spec, mode, 3, nullptr, nullptr, out);
    return std::unique_ptr<CNGehaltspeicherLock>(out);
  }

  // Declared before the connections: members are destroyed in reverse order, so both databases are
  // released before their directory.
  testsupport::TempDir m_dir;
  std::unique_ptr<PtBase> m_a, m_b;
};

TEST_F(GehaltspeicherTest, OneRecordPerTypeAndKey) {
  CNGehaltspeicherLock first(m_a.get(), 6, 1001);
  ASSERT_EQ(first.Store(), 0);
  CNGehaltspeicherLock again(m_b.get(), 6, 1001);
  EXPECT_EQ(again.Store(), PtErrCode::Duplicate);
  EXPECT_FALSE(again.IsStored());
  // The key 1001 may occur again under another type, because only the pair has to be unique.
  CNGehaltspeicherLock other(m_b.get(), 7, 1001);
  EXPECT_EQ(other.Store(), 0);
}

TEST_F(GehaltspeicherTest, SearchFindsTheRecordAtOrAfterTheKey) {
  for (auto [typ, key] : std::vector<std::pair<uint32_t, uint32_t>>{{6, 1001}, {6, 1005}, {7, 1}}) {
    CNGehaltspeicherLock r(m_a.get(), typ, key);
    ASSERT_EQ(r.Store(), 0);
  }
  int rc = 0;
  auto r = Suche(m_b.get(), 6, 1001, rc);
  ASSERT_EQ(rc, 0);
  EXPECT_EQ(r->Getm_Schluessel(), 1001u);
  r = Suche(m_b.get(), 6, 1002, rc);
  ASSERT_EQ(rc, 0);
  EXPECT_EQ(r->Getm_Schluessel(), 1005u);
  // (6, 2000) lies after the last key of type 6, so the search runs on into the next type and
  // returns (7, 1). A caller that wants one type only must compare the type of the result.
  r = Suche(m_b.get(), 6, 2000, rc);
  ASSERT_EQ(rc, 0);
  EXPECT_EQ(r->Getm_Typ(), 7u);
  r = Suche(m_b.get(), 7, 2, rc);
  EXPECT_EQ(rc, PtErrCode::NotFound);
  EXPECT_EQ(r, nullptr);
  // Any other mode finds the exact key only.
  r = Suche(m_b.get(), 6, 1002, rc, 1);
  EXPECT_EQ(rc, PtErrCode::NotFound);
  // A set that is not sorted by an index cannot search.
  CNGehaltspeicherLockAllSet unsorted(m_a.get());
  // The failed sort leaves the set without an index, so the search below reports Error and not
  // NotFound.
  EXPECT_EQ(unsorted.SortByIndex("AndererIndex", 0), PtErrCode::NotFound);
  PtSearchSpec spec;
  spec.Add(PtSearchSpec::KindULong, 1, 6);
  CNGehaltspeicherLock* out = nullptr;
  EXPECT_EQ(unsorted.baseSearch(spec, 5, 1, nullptr, nullptr, out), PtErrCode::Error);
}

TEST_F(GehaltspeicherTest, RefreshWithALockSpecificationTakesTheRecordsLock) {
  CNGehaltspeicherLock mine(m_a.get(), 6, 1001);
  ASSERT_EQ(mine.Store(), 0);
  int rc = 0;
  auto theirs = Suche(m_b.get(), 6, 1001, rc);
  ASSERT_EQ(rc, 0);
  const PtLockSpec lock(4116, 0);

  EXPECT_EQ(mine.Refresh(&lock, nullptr), 0);
  // Asking again for a lock already held gives a code of its own, neither 0 nor LockedElsewhere.
  EXPECT_EQ(mine.Refresh(&lock, nullptr), PtLockCode::AlreadyHeld);
  EXPECT_EQ(theirs->Refresh(&lock, nullptr), PtErrCode::LockedElsewhere);
  // A refresh without lock reads what was stored meanwhile.
  mine.Setm_Zeit(3600);
  ASSERT_EQ(mine.Store(), 0);
  EXPECT_EQ(theirs->Refresh(), 0);
  EXPECT_EQ(theirs->Getm_Zeit(), 3600);

  EXPECT_EQ(mine.Unlock(lock), 0);
  // The release lets the other connection take the lock, and the roles are now reversed.
  EXPECT_EQ(theirs->Refresh(&lock, nullptr), 0);
  EXPECT_EQ(mine.Refresh(&lock, nullptr), PtErrCode::LockedElsewhere);

  // A record deleted meanwhile cannot be refreshed.
  EXPECT_EQ(theirs->Unlock(lock), 0);
  ASSERT_EQ(mine.Delete(), 0);
  EXPECT_EQ(theirs->Refresh(&lock, nullptr), PtErrCode::NotFound);
  // The failed refresh must not leave the object believing that it holds a lock.
  EXPECT_FALSE(theirs->HoldsLock());
}

}  // namespace
