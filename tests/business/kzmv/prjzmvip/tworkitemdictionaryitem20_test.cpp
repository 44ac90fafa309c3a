/*
 * Tests the work item dictionary of project 20 in two respects: the items it lists, and the rights
 * checks it answers by asking the payroll dictionary of project 7. A table of check methods with
 * the right and mask each must pass on drives most of the rights tests. LohnModul puts a recording
 * payroll dictionary, or none, behind the interface requests for project 7, and the tests then
 * compare the recorded questions and requests with the table. The final test leaves that handler
 * out and goes through the host's payroll module with stored user rights. Request handlers and the
 * message queue outlive a single test, so the fixture resets both.
 */
#include "prjzmvip/tworkitemdictionaryitem20.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "hostdienst/lohnprojekt.h"
#include "protokern/protokern.h"
#include "support/demodaten.h"
#include "vakit/messagequeue.h"

namespace {

using Check = bool (TWorkItemDictionaryItem20::*)();

struct RechtFall {
  const char* name;
  Check check;
  int recht;
  unsigned long maske;
};

// Pairs may repeat: both EEL delete checks use 4004 with mask 16, whereas the BEA ones differ, 16
// for provided and 64 for sent.
const std::vector<RechtFall> kRechte = {
    {"CheckEELRightErstellen", &TWorkItemDictionaryItem20::CheckEELRightErstellen, 4003, 0},
    {"CheckEELRightStart", &TWorkItemDictionaryItem20::CheckEELRightStart, 4004, 1},
    {"CheckEELRightDrucken", &TWorkItemDictionaryItem20::CheckEELRightDrucken, 4004, 2},
    {"CheckEELRightLoeschenBereitgestellte", &TWorkItemDictionaryItem20::CheckEELRightLoeschenBereitgestellte, 4004,
     16},
    {"CheckEELRightLoeschenAufgegebene", &TWorkItemDictionaryItem20::CheckEELRightLoeschenAufgegebene, 4004, 16},
    {"CheckBEARightErstellen", &TWorkItemDictionaryItem20::CheckBEARightErstellen, 4006, 1},
    {"CheckBEARightStart", &TWorkItemDictionaryItem20::CheckBEARightStart, 4006, 1},
    {"CheckBEARightDrucken", &TWorkItemDictionaryItem20::CheckBEARightDrucken, 4006, 2},
    {"CheckBEARightLoeschenBereitgestellte", &TWorkItemDictionaryItem20::CheckBEARightLoeschenBereitgestellte, 4006,
     16},
    {"CheckBEARightLoeschenAufgegebene", &TWorkItemDictionaryItem20::CheckBEARightLoeschenAufgegebene, 4006, 64},
    {"CheckRightOptionen", &TWorkItemDictionaryItem20::CheckRightOptionen, 4007, 0},
};

// A payroll dictionary that records the questions and denies some rights.
class LohnRechte : public TWorkItemDictionaryItem {
 public:
  // The question is recorded before it is answered, so denied ones count too. A denial needs the
  // exact pair of right and mask: with {4004, 16} denied, 4004 with mask 1 is still granted. The
  // project is recorded but plays no part in the answer.
  int HasRight(int projekt, int recht, unsigned long maske) override {
    m_fragen.push_back({projekt, recht, maske});
    return m_verweigert.count({recht, maske}) ? 0 : 1;
  }
  struct Frage {
    int projekt;
    int recht;
    unsigned long maske;
  };
  std::vector<Frage> m_fragen;
  std::set<std::pair<int, unsigned long>> m_verweigert;
};

class WorkItems20Test : public ::testing::Test {
 protected:
  void SetUp() override { GetMessageQueue().Clear(); }
  void TearDown() override {
    // The handler set by LohnModul captures this fixture and a raw dictionary pointer, neither of
    // which outlives the test, so the host's payroll module is registered again.
    host::LohnProjekt::Registriere();
    GetMessageQueue().Clear();
  }
  // The payroll module answers interface requests with this dictionary
  // (null: the payroll module is not there).
  void LohnModul(LohnRechte* rechte) {
    // Requests are stored before the outcome is decided, so m_anfragen also counts those that
    // fail.
    RQManager::SetNewHandler(7, 0, RQManager::InterfaceFactory([this, rechte](TObject*& out, const TInterface& r) {
                               m_anfragen.push_back(r);
                               if (!rechte) return -1;
                               // The receiver gets a reference of its own; the test's TRef keeps
                               // the other one.
                               rechte->Remember();
                               out = rechte;
                               return 0;
                             }));
  }

  testsupport::DemoDaten m_demo;
  std::vector<TInterface> m_anfragen;
};

TEST_F(WorkItems20Test, ElevenWorkItemsWithTheModulesAddress) {
  struct Item {
    unsigned long id;
    const char* name;
    const char* beschreibung;
    int typ;
  };
  // Order matters, since entry i is compared with GetItemAt(i). The ids have gaps, so position and
  // id can't be converted into each other.
  const std::vector<Item> expected = {
      {2000, "ZMV", "Bestandsmanager Bescheinigungs- und Formularwesen", 0},
      {2001, "Neues Formular ...", "Neuanlage Bescheinigungs- und Formularwesen (z.B.: Arbeitsbescheinigung)", 0},
      {2002, "Bestandsmanager ...", "Bestandsmanager Bescheinigungs- und Formularwesen", 0},
      {2003, "eStatistik.core - Einstellungen", "Verwaltung der Datenübermittlung eStatistik.core", 0},
      {2004, "Vierteljährliche Verdiensterhebung",
       "Bereitstellung der Meldungen zur Vierteljährlichen Verdiensterhebung für eStatistik.core starten", 4},
      {2005, "Bereitgestellte Meldungen", "Anzeige der bereitgestellten Meldungen für eStatistik.core", 0},
      {2006, "Aufgegebene Meldungen", "Anzeige der aufgegebenen Meldungen für eStatistik.core", 0},
      {2010, "Bescheinigungen EEL", "Bereitstellung der Entgeltbescheinigungen starten", 4},
      {2011, "Bereitgestellte EEL-Meldungen", "Anzeige der bereitgestellten Entgeltbescheinigungen", 0},
      {2012, "Aufgegebene EEL-Meldungen", "Anzeige der aufgegebenen Entgeltbescheinigungen", 0},
      {2014, "Schließen EEL-Meldungen", "Schließen der Entgeltbescheinigungen", 4},
  };
  TRef<TWorkItemDictionaryItem20> dict(new TWorkItemDictionaryItem20());
  EXPECT_EQ(dict->GetProjektNr(), 20u);
  // Stops the test on a wrong count, before the loop uses the expected size as its index range.
  ASSERT_EQ(dict->GetCount(), static_cast<int>(expected.size()));
  for (size_t i = 0; i < expected.size(); ++i) {
    TWorkItem item;
    ASSERT_EQ(dict->GetItemAt(static_cast<int>(i), item), 0);
    EXPECT_EQ(item.m_nProjekt, 20u);
    EXPECT_EQ(item.m_nId, expected[i].id);
    EXPECT_EQ(item.m_sName.Utf8(), expected[i].name);
    EXPECT_EQ(item.m_sBeschreibung.Utf8(), expected[i].beschreibung);
    EXPECT_EQ(item.m_nTyp, expected[i].typ) << item.m_nId;
    // The listed address keeps its $(MANDANT) placeholder; ExpandWorkItem below fills in the
    // client number, giving mandant=1001.
    EXPECT_EQ(item.m_sAdresse, "korvane://ZMV?mandant=$(MANDANT)");
  }
  // 2013 lies between the existing ids 2012 and 2014, so a plain range test would wrongly accept
  // it.
  EXPECT_FALSE(dict->HasItem(2013));
  TWorkItem item;
  ASSERT_EQ(dict->GetItem(PtString("Bescheinigungen EEL"), item), 0);
  dict->ExpandWorkItem(item, m_demo.Mandant());
  EXPECT_EQ(item.m_sAdresse, "korvane://ZMV?mandant=1001");
}

TEST_F(WorkItems20Test, TheModulesOwnDictionaryGrantsWhatTheFrameworkAsks) {
  TRef<TWorkItemDictionaryItem20> dict(new TWorkItemDictionaryItem20());
  // The dictionary's own HasRight grants even 0, 0, 0, so a check method that asked it instead of
  // payroll would never refuse.
  EXPECT_EQ(dict->HasRight(7, 4004, 16), 1);
  EXPECT_EQ(dict->HasRight(0, 0, 0), 1);
  TObject* out = nullptr;
  EXPECT_EQ(dict->GetInterface(TInterface(20, 0, 70), out), 0);
  EXPECT_EQ(out, dict.Get());
  // GetInterface handed out a counted reference to the same object; without this release it would
  // outlive dict.
  out->Forget();
}

TEST_F(WorkItems20Test, EachCheckAsksThePayrollRightAndMask) {
  TRef<LohnRechte> rechte(new LohnRechte());
  LohnModul(rechte.Get());
  TRef<TWorkItemDictionaryItem20> dict(new TWorkItemDictionaryItem20());
  for (const RechtFall& f : kRechte) {
    // Emptied for each row, so a size of 1 afterwards proves that this check asked exactly once.
    rechte->m_fragen.clear();
    EXPECT_TRUE((dict.Get()->*f.check)()) << f.name;
    ASSERT_EQ(rechte->m_fragen.size(), 1u) << f.name;
    EXPECT_EQ(rechte->m_fragen[0].projekt, 7) << f.name;
    EXPECT_EQ(rechte->m_fragen[0].recht, f.recht) << f.name;
    EXPECT_EQ(rechte->m_fragen[0].maske, f.maske) << f.name;
  }
  // The payroll dictionary was asked for once: project 7, interface 70.
  ASSERT_EQ(m_anfragen.size(), 1u);
  // Eleven checks led to a single request, so the dictionary keeps the payroll dictionary once it
  // has it.
  EXPECT_EQ(m_anfragen[0].m_nProject, 7);
  EXPECT_EQ(m_anfragen[0].m_nInterfaceId, 70);
}

TEST_F(WorkItems20Test, DeletingSentCertificatesSharesTheRightOfProvidedOnes) {
  TRef<LohnRechte> rechte(new LohnRechte());
  // One denied pair must block both EEL delete checks, while 4004 with mask 1 and 4006 with mask
  // 16 stay granted.
  rechte->m_verweigert = {{4004, 16}};
  LohnModul(rechte.Get());
  TRef<TWorkItemDictionaryItem20> dict(new TWorkItemDictionaryItem20());
  EXPECT_FALSE(dict->CheckEELRightLoeschenBereitgestellte());
  EXPECT_FALSE(dict->CheckEELRightLoeschenAufgegebene());
  EXPECT_TRUE(dict->CheckEELRightStart());
  EXPECT_TRUE(dict->CheckBEARightLoeschenBereitgestellte());

  // Disabling overrides payroll: CheckEELRightStart was granted a moment ago and the denied set is
  // unchanged, yet it now fails, as does the otherwise generous HasRight.
  dict->SetEnabled(false);
  EXPECT_FALSE(dict->CheckEELRightStart());
  EXPECT_EQ(dict->HasRight(7, 1, 1), 0);
}

TEST_F(WorkItems20Test, WithoutThePayrollModuleNoRightIsGranted) {
  LohnModul(nullptr);
  TRef<TWorkItemDictionaryItem20> dict(new TWorkItemDictionaryItem20());
  for (const RechtFall& f : kRechte) EXPECT_FALSE((dict.Get()->*f.check)()) << f.name;
  // Asked again on each check; told once.
  EXPECT_EQ(m_anfragen.size(), kRechte.size());
  auto lines = GetMessageQueue().LinesUtf8();
  // Eleven refused checks leave one message; the assertion also guards the access to lines[0].
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0],
            "F: Die Benutzerrechte des Lohnmoduls können nicht geprüft werden; die Funktion ist gesperrt.");

  // Once the payroll module is there, the next check binds it.
  TRef<LohnRechte> rechte(new LohnRechte());
  // The same dict object is used on purpose: its earlier failures must not have been remembered as
  // a final answer.
  LohnModul(rechte.Get());
  EXPECT_TRUE(dict->CheckRightOptionen());
}

TEST_F(WorkItems20Test, RightsOfTheWorkstationsUserThroughTheHostsPayrollModule) {
  PtBase* global = m_demo.Arbeitsplatz().GetGlobalBase();
  m_demo.Arbeitsplatz().SetUserName("MEIER");
  ASSERT_EQ(protokern::SetzeBenutzer(global, "MEIER", false), 0);
  // The stored mask is 1 | 2 = 3, which covers Start (1) and Drucken (2) but not deleting, as 3 &
  // 16 is 0.
  ASSERT_EQ(protokern::SetzeRecht(global, "MEIER", 1001, "Lohn", "4004", 1 | 2), 0);
  // An entry with mask 0 is enough for CheckRightOptionen, which asks with mask 0.
  // CheckEELRightErstellen also asks with mask 0 but is refused, because right 4003 has no entry.
  ASSERT_EQ(protokern::SetzeRecht(global, "MEIER", 0, "Lohn", "4007", 0), 0);
  TRef<TWorkItemDictionaryItem20> dict(new TWorkItemDictionaryItem20());
  EXPECT_TRUE(dict->CheckEELRightStart());
  EXPECT_TRUE(dict->CheckEELRightDrucken());
  EXPECT_FALSE(dict->CheckEELRightLoeschenBereitgestellte());
  EXPECT_FALSE(dict->CheckEELRightErstellen());
  EXPECT_TRUE(dict->CheckRightOptionen());
  EXPECT_FALSE(dict->CheckBEARightStart());
}

}  // namespace
