#include "protokern/protokern.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/demodaten.h"

namespace {

class ProtokernTest : public ::testing::Test {
 protected:
  PtBase* Global() { return m_demo.Arbeitsplatz().GetGlobalBase(); }
  PtBase* Mandant() { return m_demo.Mandant()->GetBase(); }
  testsupport::DemoDaten m_demo;
};

TEST_F(ProtokernTest, WithoutUserAdministrationEveryRightIsGranted) {
  EXPECT_EQ(VuroGetUserName(Global(), 0), "");
  EXPECT_EQ(VuroGetProjektRight(Mandant(), "Lohn", 0), 1);
  EXPECT_EQ(VuroGetMandantRight(Mandant(), 1001, 3, "ZMV"), 1);
  EXPECT_EQ(VuroGetAttributRight(Mandant(), "Elster", 0, "AllerLei"), 1);
  EXPECT_EQ(VuroFilterMandant(Global(), {1001, 1002}, "Lohn"), (std::vector<unsigned long>{1001, 1002}));
  // A database that is no client database of the workstation: the rights
  // cannot be read.
  EXPECT_EQ(VuroGetProjektRight(Global(), "Lohn", 0), -1);
  EXPECT_EQ(VuroGetProjektRight(nullptr, "Lohn", 0), -1);
}

TEST_F(ProtokernTest, ListedUsersHoldTheirRightsOnly) {
  m_demo.Arbeitsplatz().SetUserName("MEIER");
  ASSERT_EQ(protokern::SetzeBenutzer(Global(), "MEIER", false), 0);
  ASSERT_EQ(protokern::SetzeBenutzer(Global(), "CHEF", true), 0);
  ASSERT_EQ(protokern::SetzeRecht(Global(), "MEIER", 1001, protokern::kProjekt, "Lohn"), 0);
  ASSERT_EQ(protokern::SetzeRecht(Global(), "MEIER", 0, "ZMV", "3", 0), 0);
  ASSERT_EQ(protokern::SetzeRecht(Global(), "MEIER", 1001, "Lohn", "4004", 1 | 16), 0);
  ASSERT_EQ(protokern::SetzeRecht(Global(), "MEIER", 0, "Lohn", "4004", 2), 0);

  EXPECT_EQ(VuroGetUserName(Global(), 0), "MEIER");
  EXPECT_EQ(VuroGetProjektRight(Mandant(), "Lohn", 0), 1);
  EXPECT_EQ(VuroGetProjektRight(Mandant(), "EST", 0), 0);
  EXPECT_EQ(VuroGetMandantRight(Mandant(), 1002, 3, "ZMV"), 1);
  EXPECT_EQ(VuroGetMandantRight(Mandant(), 1001, 4, "ZMV"), 0);
  EXPECT_EQ(VuroGetAttributRight(Mandant(), "Elster", 0, "AllerLei"), 0);
  EXPECT_EQ(VuroFilterMandant(Global(), {1001, 1002}, "Lohn"), (std::vector<unsigned long>{1001}));

  // Bits: the client's and those of every client add up; all asked bits
  // must be held.
  struct Fall {
    unsigned long mandant, mask;
    bool granted;
  };
  for (const Fall& f : {Fall{1001, 1, true}, Fall{1001, 2, true}, Fall{1001, 1 | 2 | 16, true}, Fall{1001, 64, false},
                        Fall{1002, 2, true}, Fall{1002, 1, false}, Fall{1002, 0, true}}) {
    EXPECT_EQ(protokern::HatRecht(f.mandant, "Lohn", "4004", f.mask), f.granted) << f.mandant << "/" << f.mask;
  }
  EXPECT_FALSE(protokern::HatRecht(1001, "Lohn", "4003", 0));
  ASSERT_EQ(protokern::EntzieheRecht(Global(), "MEIER", 0, "Lohn", "4004"), 0);
  EXPECT_FALSE(protokern::HatRecht(1001, "Lohn", "4004", 2));

  // An administrator holds everything; an unknown user nothing.
  EXPECT_TRUE(protokern::HatRecht(Global(), "CHEF", 1001, "Lohn", "4006", 64));
  EXPECT_FALSE(protokern::HatRecht(Global(), "FREMD", 1001, protokern::kProjekt, "Lohn", 0));
  m_demo.Arbeitsplatz().SetUserName("");
  EXPECT_EQ(VuroGetProjektRight(Mandant(), "Lohn", 0), 0);
}

TEST_F(ProtokernTest, RightsThatCannotBeReadAreNotGranted) {
  // The rights store of the global database is broken.
  ASSERT_EQ(Global()->Exec("CREATE TABLE vuro_benutzer(anders INTEGER)"), 0);
  EXPECT_EQ(VuroGetProjektRight(Mandant(), "Lohn", 0), -1);
  EXPECT_EQ(VuroGetMandantRight(Mandant(), 1001, 3, "ZMV"), 0);
  EXPECT_EQ(VuroGetAttributRight(Mandant(), "Elster", 0, "AllerLei"), 0);
  EXPECT_TRUE(VuroFilterMandant(Global(), {1001}, "Lohn").empty());
}

// The rights as a condition of a query keep exactly the clients that
// VuroFilterMandant keeps: without user administration all, for an
// administrator all, for a listed user those with his right on the client
// or on every client, for a user not listed none; unreadable rights none.
TEST_F(ProtokernTest, TheRightsConditionOfAQueryKeepsWhatTheFilterKeeps) {
  const auto gefiltert = [&](const char* anwendung) {
    std::vector<unsigned long> nummern;
    protokern::RechtBedingung b;
    const int rc = protokern::ProjektRechtBedingung(PtString(anwendung), "mandant.nr", b);
    PtStatement st(*Global(), "SELECT nr FROM mandant WHERE " + b.sql + " ORDER BY nr");
    for (size_t i = 0; i < b.werte.size(); ++i) st.Bind(static_cast<int>(i) + 1, b.werte[i]);
    while (st.Step()) nummern.push_back(static_cast<unsigned long>(st.Int(0)));
    EXPECT_EQ(st.Error(), 0);
    EXPECT_EQ(nummern, VuroFilterMandant(Global(), {1001, 1002, 1003}, PtString(anwendung))) << anwendung;
    return rc == 0 ? nummern : std::vector<unsigned long>{99};
  };
  using Liste = std::vector<unsigned long>;
  EXPECT_EQ(gefiltert("Lohn"), (Liste{1001, 1002, 1003}));
  ASSERT_EQ(protokern::SetzeBenutzer(Global(), "MEIER", false), 0);
  ASSERT_EQ(protokern::SetzeBenutzer(Global(), "CHEF", true), 0);
  ASSERT_EQ(protokern::SetzeRecht(Global(), "MEIER", 1002, protokern::kProjekt, "Lohn"), 0);
  ASSERT_EQ(protokern::SetzeRecht(Global(), "MEIER", 0, protokern::kProjekt, "ZMV", 0), 0);
  ASSERT_EQ(protokern::SetzeRecht(Global(), "MEIER", 1001, "Lohn", "Lohn"), 0);  // no project right
  struct Fall {
    const char* benutzer;
    const char* anwendung;
    Liste nummern;
  };
  for (const Fall& f : {Fall{"MEIER", "Lohn", {1002}}, Fall{"MEIER", "ZMV", {1001, 1002, 1003}},
                        Fall{"MEIER", "EST", {}}, Fall{"CHEF", "EST", {1001, 1002, 1003}}, Fall{"FREMD", "Lohn", {}}}) {
    m_demo.Arbeitsplatz().SetUserName(f.benutzer);
    EXPECT_EQ(gefiltert(f.anwendung), f.nummern) << f.benutzer << " " << f.anwendung;
  }
  ASSERT_EQ(Global()->Exec("DROP TABLE vuro_benutzer; CREATE TABLE vuro_benutzer(anders INTEGER)"), 0);
  protokern::RechtBedingung b;
  EXPECT_EQ(protokern::ProjektRechtBedingung(PtString("Lohn"), "mandant.nr", b), -1);
  EXPECT_EQ(b.sql, "0");
  m_demo.Arbeitsplatz().SetUserName("");
}

// Pages ask the same rights on every drawing, and the answers are kept
// while the global database is unchanged: a right granted or withdrawn by
// another connection (another workstation on the same data), or by this
// one, counts at the very next question, and so does one granted in a unit
// that is then rolled back, or a store broken meanwhile.
TEST_F(ProtokernTest, ARightChangedElsewhereCountsAtOnce) {
  m_demo.Arbeitsplatz().SetUserName("MEIER");
  ASSERT_EQ(protokern::SetzeBenutzer(Global(), "MEIER", false), 0);
  ASSERT_EQ(protokern::SetzeBenutzer(Global(), "CHEF", true), 0);
  ASSERT_EQ(protokern::SetzeRecht(Global(), "MEIER", 1001, "Lohn", "4004", 2), 0);
  std::unique_ptr<PtBase> andere = PtBase::Open(Global()->GetPath());
  ASSERT_TRUE(andere);
  const auto recht = [] { return protokern::HatRecht(1001, "Lohn", "4004", 2); };

  EXPECT_TRUE(recht());
  EXPECT_TRUE(recht());  // asked again, unchanged
  ASSERT_EQ(protokern::EntzieheRecht(andere.get(), "MEIER", 1001, "Lohn", "4004"), 0);
  EXPECT_FALSE(recht());
  ASSERT_EQ(protokern::SetzeRecht(andere.get(), "MEIER", 0, "Lohn", "4004", 2 | 16), 0);
  EXPECT_TRUE(recht());
  EXPECT_FALSE(protokern::HatRecht(1001, "Lohn", "4004", 64));  // another mask, another answer
  // The user listed as administrator elsewhere, then unlisted: all rights,
  // then none.
  ASSERT_EQ(protokern::SetzeBenutzer(andere.get(), "MEIER", true), 0);
  EXPECT_TRUE(protokern::HatRecht(1001, "Lohn", "4004", 64));
  ASSERT_EQ(andere->Exec("DELETE FROM vuro_benutzer WHERE name = 'MEIER'"), 0);
  EXPECT_FALSE(recht());
  // Another user on the same workstation has his own rights.
  ASSERT_EQ(protokern::SetzeBenutzer(andere.get(), "MEIER", false), 0);
  EXPECT_TRUE(recht());
  m_demo.Arbeitsplatz().SetUserName("FREMD");
  EXPECT_FALSE(recht());
  m_demo.Arbeitsplatz().SetUserName("MEIER");
  EXPECT_TRUE(recht());
  EXPECT_FALSE(protokern::HatRecht(1002, "Lohn", "4003", 0));  // another client and right

  // Granted inside a unit of this connection, held there; rolled back, not.
  {
    PtStoreUnit unit(Global());
    ASSERT_EQ(unit.Begun(), 0);
    ASSERT_EQ(protokern::SetzeRecht(Global(), "MEIER", 1002, "Lohn", "4003", 0), 0);
    EXPECT_TRUE(protokern::HatRecht(1002, "Lohn", "4003", 0));
  }
  EXPECT_FALSE(protokern::HatRecht(1002, "Lohn", "4003", 0));

  // The store broken by this connection's own change of its tables: no
  // right read before is granted any more.
  EXPECT_TRUE(recht());
  ASSERT_EQ(Global()->Exec("DROP TABLE vuro_benutzer; CREATE TABLE vuro_benutzer(anders INTEGER)"), 0);
  EXPECT_FALSE(recht());
  m_demo.Arbeitsplatz().SetUserName("");
}

TEST(Protokern, WithoutAWorkstationNothingIsGranted) {
  RQManager* previous = RQManager::SetCurrentRQManager(nullptr);
  EXPECT_EQ(VuroGetUserName(nullptr, 0), "");
  EXPECT_FALSE(protokern::HatRecht(1001, protokern::kProjekt, "Lohn", 0));
  RQManager::SetCurrentRQManager(previous);
}

}  // namespace
