/*
 * Checks the employment facts that ZMVFunc draws from the payroll: the collective agreement, the
 * certificate for an absence, and the start of employment. One fixture registers a scripted
 * payroll project, whose answers are set with Setze and whose received questions are read back
 * with FragenNach. The other fills the payroll tables of the demo client and reads them without a
 * script. In both, a ZMVData of the demo client is handed to ZMVFunc with each question. The
 * registration reaches beyond a single test, so it has to be put back afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "bbase/zmvdata.h"
#include "bbase/zmvfunc.h"
#include "formzmv/tzmvformularset.h"
#include "hostdienst/datenordner.h"
#include "hostdienst/lohnprojekt.h"
#include "support/demodaten.h"
#include "support/lohnattrappe.h"
#include "trq/tlohnproject.h"

namespace {

const PtDate kNull_zmvfunc_lohn = PtDate::Null();
using Attrappe = testsupport::LohnAttrappe;

// The key carries the running number above the personnel number: 7/1 gives 7 + 1 * 2^27 =
// 134217735.
unsigned long Key_zmvfunc_lohn(unsigned long nr, unsigned short lfd) { return TZMVFormularSet::GetKey(nr, lfd); }

// ZMVFunc's payroll facts over a scripted payroll project.
class LohnFaktenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_lohn.Reset(Attrappe::Installiere());
    m_data.Reset(new ZMVData(m_demo.Mandant(), ZMVData::ZMVAccess(1, 0)));
  }
  void TearDown() override {
    // The client data goes first, while the scripted project is still registered. Registriere then
    // replaces the script, so that a later test does not get its answers.
    m_data.Reset();
    host::LohnProjekt::Registriere();
  }
  testsupport::DemoDaten m_demo;
  TRef<Attrappe> m_lohn;
  TRef<ZMVData> m_data;
  ZMVFunc m_func;
};

}  // namespace

TEST_F(LohnFaktenTest, CollectiveAgreementBinding) {
  // The function gives two results: the number as the payroll holds it, and whether it means
  // bound. Here 1, 2 and 5 do, 0 and 6 do not.
  const std::pair<long, bool> faelle[] = {{0, false}, {6, false}, {1, true}, {5, true}, {2, true}};
  for (const auto& [wert, gebunden] : faelle) {
    SCOPED_TRACE(wert);
    m_lohn->Setze(1, 1001, "Tarifbindung", 1, TVariant(wert));
    // No case uses -1, so a match below proves that the function wrote the number.
    int zahl = -1;
    EXPECT_EQ(m_func.GetTarifbindung(m_data.Get(), 1001, zahl), gebunden);
    EXPECT_EQ(zahl, wert);
  }
  auto fragen = m_lohn->FragenNach("Tarifbindung");
  // Guards the access to fragen[0], which would be undefined on an empty list.
  ASSERT_FALSE(fragen.empty());
  EXPECT_EQ(fragen[0].lohnType, 1);
  EXPECT_EQ(fragen[0].index, 1);
  EXPECT_EQ(fragen[0].from, kNull_zmvfunc_lohn);

  // Not answered by the payroll, or no payroll access: 0, not bound.
  int zahl = -1;
  EXPECT_FALSE(m_func.GetTarifbindung(m_data.Get(), 4711, zahl));
  EXPECT_EQ(zahl, 0);
  zahl = -1;
  EXPECT_FALSE(m_func.GetTarifbindung(nullptr, 1001, zahl));
  EXPECT_EQ(zahl, 0);
}

TEST_F(LohnFaktenTest, IncapacityCertificateDecidesKey50OfTheRequest) {
  const unsigned long an = Key_zmvfunc_lohn(1, 0);
  // The absence slot counts from 0, the payroll from 1.
  m_lohn->Setze(2, an, "FehlzeitAUBescheinigung", 3, TVariant(1L));
  m_lohn->Setze(2, an, "FehlzeitAUBescheinigung", 1, TVariant(0L));
  // Slot 2 is asked as index 3, where the answer 1 keeps key 50. Slot 0 is asked as index 1, where
  // the answer 0 turns the key into 0.
  EXPECT_EQ(m_func.GetLohnFehlzeitIDFromFormID_DBVO("1741", 50, m_data.Get(), 2, an), 50);
  EXPECT_EQ(m_func.GetLohnFehlzeitIDFromFormID_DBVO("1741", 50, m_data.Get(), 0, an), 0);
  EXPECT_EQ(m_func.GetLohnFehlzeitIDFromFormID_DBVO("1741", 50, m_data.Get(), 5, an), 0);  // not answered
  auto fragen = m_lohn->FragenNach("FehlzeitAUBescheinigung");
  ASSERT_EQ(fragen.size(), 3u);
  EXPECT_EQ(fragen[0].lohnType, 2);
  EXPECT_EQ(fragen[0].key, an);
  EXPECT_EQ(fragen[0].index, 3);

  // Other keys and the other request do not ask the payroll.
  EXPECT_EQ(m_func.GetLohnFehlzeitIDFromFormID_DBVO("1742", 50, m_data.Get(), 2, an), 0);
  EXPECT_EQ(m_func.GetLohnFehlzeitIDFromFormID_DBVO("1741", 31, m_data.Get(), 2, an), 31);
  EXPECT_EQ(m_func.GetLohnFehlzeitIDFromFormID_DBVO("1101", 50, m_data.Get(), 2, an), 0);
  // Still the three questions from above, so key 31 was passed through and the two zeros were
  // decided without the payroll.
  EXPECT_EQ(m_lohn->FragenNach("FehlzeitAUBescheinigung").size(), 3u);
}

TEST_F(LohnFaktenTest, EmploymentStartEndsAtARecordThatLeadsBackToItself) {
  // Faulty payroll data: the previous record of 8/1 is 8/1 again.
  const unsigned long key = Key_zmvfunc_lohn(8, 1);
  m_lohn->Setze(2, key, "WiedereintrittNahtlos", 1, TVariant(1L));
  m_lohn->Setze(2, key, "PersNummer", 1, TVariant(8L));
  m_lohn->Setze(2, key, "PersLfdNr", 1, TVariant(1L));
  m_lohn->Setze(2, key, "Eintritt", 1, TVariant("01.07.2016"));
  // What the script reports as the previous record: 8/1, the very record the search starts from.
  m_lohn->m_nPrevNr = 8;
  m_lohn->m_nPrevLfd = 1;
  EXPECT_EQ(m_func.GetAVBeg(m_data.Get(), key, PtDate(15, 3, 2021)), PtDate(1, 7, 2016));
  // Two questions show that the search ends once the record comes round again, instead of looping.
  EXPECT_EQ(m_lohn->FragenNach("WiedereintrittNahtlos").size(), 2u);
  EXPECT_EQ(m_func.GetAVBeg(nullptr, key, PtDate(15, 3, 2021)), kNull_zmvfunc_lohn);
  // The previous record cannot be read: no date, not the entry of key 0.
  m_lohn->Setze(2, 0, "Eintritt", 1, TVariant("01.01.2000"));
  m_lohn->m_nPrevRc = TLohnProject::Lesefehler;
  EXPECT_EQ(m_func.GetAVBeg(m_data.Get(), key, PtDate(15, 3, 2021)), kNull_zmvfunc_lohn);
}

namespace {

// The start of the employment relation over the payroll tables of the demo
// client, with an employee who re-entered seamlessly twice.
class BeschaeftigungsbeginnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string fehler;
    // The keys are 7 for 7/0, 134217735 for 7/1 and 268435463 for 7/2. Only the last two are
    // marked as seamless re-entries, each with its own personnel and running number, so 7/0 is
    // where the chain must end. Each entry is the day after the previous exit.
    ASSERT_TRUE(host::FuehreSkriptAus(*m_demo.Mandant()->GetBase(), R"(
      INSERT INTO lohn_arbeitnehmer(nr, lfd, name, vorname, eintritt, austritt) VALUES
        (7, 0, 'Neumann', 'Karl', '20120101', '20160630'),
        (7, 1, 'Neumann', 'Karl', '20160701', '20181231'),
        (7, 2, 'Neumann', 'Karl', '20190101', '');
      INSERT INTO lohn_wert(lohn_typ, schluessel, name, art, wert) VALUES
        (2, 7, 'Eintritt', 2, '01.01.2012'),
        (2, 134217735, 'WiedereintrittNahtlos', 5, '1'),
        (2, 134217735, 'PersNummer', 5, '7'),
        (2, 134217735, 'PersLfdNr', 5, '1'),
        (2, 134217735, 'Eintritt', 2, '01.07.2016'),
        (2, 268435463, 'WiedereintrittNahtlos', 5, '1'),
        (2, 268435463, 'PersNummer', 5, '7'),
        (2, 268435463, 'PersLfdNr', 5, '2'),
        (2, 268435463, 'Eintritt', 2, '01.01.2019'),
        (2, 1, 'Eintritt', 2, '01.04.2015');
    )",
                                        fehler))
        << fehler;
    m_data.Reset(new ZMVData(m_demo.Mandant(), ZMVData::ZMVAccess(1, 0)));
  }
  testsupport::DemoDaten m_demo;
  TRef<ZMVData> m_data;
  ZMVFunc m_func;
};

}  // namespace

TEST_F(BeschaeftigungsbeginnTest, FirstRecordOfTheSeamlessChain) {
  // The script above holds the keys as plain numbers. If GetKey composed them differently, the
  // lookups below would miss the rows, so this is settled first.
  ASSERT_EQ(Key_zmvfunc_lohn(7, 1), 134217735u);
  ASSERT_EQ(Key_zmvfunc_lohn(7, 2), 268435463u);
  const PtDate stichtag(15, 3, 2021);
  // From 7/2 the way leads over 7/1 to 7/0, whose entry is 01.01.2012. The later entries of 2016
  // and 2019 must not come out, although the reference date lies in the period of 7/2.
  EXPECT_EQ(m_func.GetAVBeg(m_data.Get(), Key_zmvfunc_lohn(7, 2), stichtag), PtDate(1, 1, 2012));
  EXPECT_EQ(m_func.GetAVBeg(m_data.Get(), Key_zmvfunc_lohn(7, 1), stichtag), PtDate(1, 1, 2012));
  EXPECT_EQ(m_func.GetAVBeg(m_data.Get(), Key_zmvfunc_lohn(7, 0), stichtag), PtDate(1, 1, 2012));
  // No re-entry: the record's own entry.
  EXPECT_EQ(m_func.GetAVBeg(m_data.Get(), Key_zmvfunc_lohn(1, 0), stichtag), PtDate(1, 4, 2015));
}
