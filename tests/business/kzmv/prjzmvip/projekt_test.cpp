/*
 * Checks the project of type 20 from the outside: how the host obtains it, and what it promises
 * about references, rights, locks, forms and calls without orders. Most tests build their own
 * ZmvUmgebung, take the project or client from it and read the messages shown, which Meldungen
 * also empties. Out-pointers follow one rule throughout: what they held is released, and what they
 * receive carries a reference that the caller must give up with Forget. The exact counts checked
 * here depend on that rule.
 */
#include <gtest/gtest.h>

#include "bbase/zmvdata.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularmanager.h"
#include "formzmv/tzmvformularset.h"
#include "formzmv/zmvformulardaten.h"
#include "prjzmvip/kzmvdll.h"
#include "prjzmvip/tobjectholder.h"
#include "prjzmvip/tworkitemdictionaryitem20.h"
#include "prjzmvip/tzmvproject.h"
#include "support/zmvumgebung.h"
#include "vakit/messagequeue.h"

using testsupport::ZmvUmgebung;

namespace {
// The start of a lock message. What stands between the comma and the text of the message is not
// compared.
const std::string kGesperrt = "F: prjzmvip/tzmvproject.cpp,";
}

TEST(Einstiegspunkte, RegisterTheProjectOfType20AndTheInterfaceFactory) {
  ZmvUmgebung u;
  TMandant* m = u.Mandant();
  TProject* p = nullptr;
  ASSERT_EQ(m->GetProject(20, 0, p), 0);
  auto* projekt = dynamic_cast<TZMVProject*>(p);
  ASSERT_NE(projekt, nullptr);
  EXPECT_EQ(projekt->GetMandant(), m);
  EXPECT_NE(projekt->GetXMLDefinition(), nullptr);
  ZMVData* daten = nullptr;
  EXPECT_EQ(projekt->GetZMVData(daten), 0);
  ASSERT_NE(daten, nullptr);
  EXPECT_EQ(daten->GetMandant(), m);
  daten->Forget();
  p->Forget();

  // The interface factory hands out one dictionary for the process; asked
  // twice with the same out-pointer it adds only one reference.
  TObject* out = nullptr;
  ASSERT_EQ(GetCurrentRQManager()->GetInterface(TInterface(20, 0, 70), out), 0);
  ASSERT_NE(dynamic_cast<TWorkItemDictionaryItem20*>(out), nullptr);
  // The count before is noted, since the factory holds references of its own and an absolute
  // number would tie the test to them.
  int refs = out->GetRefCount();
  EXPECT_EQ(CreateZMVInterface(out, TInterface(20, 0, 70)), 0);
  EXPECT_EQ(out->GetRefCount(), refs);
  TObject* zweiter = nullptr;
  EXPECT_EQ(CreateZMVInterface(zweiter, TInterface(20, 0, 70)), 0);
  EXPECT_EQ(zweiter, out);
  EXPECT_EQ(out->GetRefCount(), refs + 1);
  zweiter->Forget();
  TObject* keins = nullptr;
  // The project answers id 59 with a list data source, but the factory does not know it: -1, and
  // the pointer stays null.
  EXPECT_EQ(CreateZMVInterface(keins, TInterface(20, 0, 59)), -1);
  EXPECT_EQ(keins, nullptr);
  out->Forget();
}

TEST(Einstiegspunkte, CreateZMVAlwaysAnswers0) {
  ZmvUmgebung u;
  TProject* p = nullptr;
  // Even without a client or a manager the answer is 0 and a project is made, one that has neither
  // the payroll nor the tax right.
  EXPECT_EQ(CreateZMV(p, nullptr, nullptr), 0);
  ASSERT_NE(p, nullptr);
  auto* projekt = static_cast<TZMVProject*>(p);
  EXPECT_EQ(projekt->GetProjects().lohn, 0);
  EXPECT_EQ(projekt->GetProjects().steuer, 0);
  p->Forget();
  EXPECT_NE(GetRQInstance(), nullptr);
}

TEST(Projekt, GetInterfaceCountsReferences) {
  ZmvUmgebung u;
  TZMVProject* projekt = u.Projekt();
  ASSERT_NE(projekt, nullptr);
  TObject* a = nullptr;
  TObject* b = nullptr;
  ASSERT_EQ(projekt->GetInterface(TInterface(20, 0, 70), a), 0);
  ASSERT_EQ(projekt->GetInterface(TInterface(20, 0, 70), b), 0);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->GetRefCount(), 3);  // the project's and the two handed out

  // The project's dictionary is not the factory's.
  TObject* fabrik = nullptr;
  ASSERT_EQ(CreateZMVInterface(fabrik, TInterface(20, 0, 70)), 0);
  EXPECT_NE(fabrik, a);
  fabrik->Forget();

  // Asking again with the same pointer releases what it held first.
  ASSERT_EQ(projekt->GetInterface(TInterface(20, 0, 70), b), 0);
  EXPECT_EQ(a->GetRefCount(), 3);

  // An unknown id: -1 and the out-pointer released and null.
  TObject* out = nullptr;
  ASSERT_EQ(projekt->GetInterface(TInterface(20, 0, 70), out), 0);
  // The call fails, but the reference that out held is given up all the same, which brings the
  // count from 4 back to 3.
  EXPECT_EQ(projekt->GetInterface(TInterface(20, 0, 0), out), -1);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(a->GetRefCount(), 3);

  // The list data source: a new one for every request, owned by the caller;
  // what the out-pointer held is released first.
  TObject* liste1 = a;
  // liste1 is a copy of the pointer without a reference of its own. The extra one, count 4, is
  // what GetInterface gives up when it replaces the pointer; without it the reference of a would
  // be lost.
  a->Remember();
  ASSERT_EQ(projekt->GetInterface(TInterface(20, 0, 59), liste1), 0);
  EXPECT_EQ(a->GetRefCount(), 3);
  TObject* liste2 = nullptr;
  ASSERT_EQ(projekt->GetInterface(TInterface(20, 0, 59), liste2), 0);
  ASSERT_NE(dynamic_cast<ZMVFormularDaten*>(liste1), nullptr);
  ASSERT_NE(dynamic_cast<ZMVFormularDaten*>(liste2), nullptr);
  EXPECT_NE(liste1, liste2);
  EXPECT_EQ(liste1->GetRefCount(), 1);
  liste1->Forget();
  liste2->Forget();
  a->Forget();
  b->Forget();
}

// Handing the project's own data back in gives up one reference and adds one, so the count stays
// the same and a single Forget at the end is enough.
TEST(Projekt, GetZMVDataWithItsOwnDataLeavesTheCount) {
  ZmvUmgebung u;
  TZMVProject* projekt = u.Projekt();
  ZMVData* daten = nullptr;
  ASSERT_EQ(projekt->GetZMVData(daten), 0);
  int refs = daten->GetRefCount();
  EXPECT_EQ(projekt->GetZMVData(daten), 0);
  EXPECT_EQ(daten->GetRefCount(), refs);
  daten->Forget();
}

TEST(Projekt, RightsFromTheProjectRights) {
  // The rights of a user and what must follow from them: the two flags of the project and the
  // access word of its data. Lohn alone gives 0x0001, with KST and UST it becomes 0x0101, while
  // GST alone sets the tax flag but leaves the word at 0.
  struct Fall {
    std::vector<PtString> rechte;
    unsigned char steuer, lohn;
    unsigned short zugriff;
  };
  const Fall faelle[] = {
      {{"GST"}, 1, 0, 0},  // the payroll access keeps no word without its payroll byte
      {{"Lohn"}, 0, 1, 0x0001},
      {{"Lohn", "KST", "UST"}, 1, 1, 0x0101},
      {{"Kasse"}, 0, 0, 0},
      {{}, 0, 0, 0},
  };
  for (const auto& f : faelle) {
    ZmvUmgebung u(f.rechte);
    TZMVProject* projekt = u.Projekt();
    ASSERT_NE(projekt, nullptr);
    EXPECT_EQ(projekt->GetProjects().steuer, f.steuer) << f.rechte.size();
    EXPECT_EQ(projekt->GetProjects().lohn, f.lohn) << f.rechte.size();
    ZMVData* daten = nullptr;
    projekt->GetZMVData(daten);
    EXPECT_EQ(daten->GetAccess(), f.zugriff);
    daten->Forget();
    EXPECT_TRUE(u.Meldungen().empty());
  }
}

TEST(Projekt, WithoutARightsSourceNoRightIsGranted) {
  ZmvUmgebung u;
  // Must come before the first call of Projekt(), which reads the rights while it makes the
  // project.
  testsupport::ZerstoereRechteSpeicher(u.Demo().Arbeitsplatz());
  TZMVProject* projekt = u.Projekt();
  EXPECT_EQ(projekt->GetProjects().lohn, 0);
  EXPECT_EQ(projekt->GetProjects().steuer, 0);
  auto lines = u.Meldungen();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0],
            "F: Die Benutzerrechte des Mandanten konnten nicht gelesen werden; die Rechte für Lohn und Steuer "
            "werden nicht gewährt.");
}

TEST(Projekt, SetZMVRightsNeverClearsAndIgnoresClosedClients) {
  ZmvUmgebung u({"GST"});
  TZMVProject* projekt = u.Projekt();
  // A null client changes nothing; the tax right from the start remains.
  projekt->SetZMVRights(nullptr);
  EXPECT_EQ(projekt->GetProjects().steuer, 1);
  testsupport::SetzeRechte(u.Mandant(), {"Lohn"});
  // The client now has only Lohn. The payroll flag is added and the tax flag stays at 1, because
  // rights are only ever added to a project that already exists.
  projekt->SetZMVRights(u.Mandant());
  EXPECT_EQ(projekt->GetProjects().steuer, 1);
  EXPECT_EQ(projekt->GetProjects().lohn, 1);
}

TEST(Projekt, LockAndUnlockWithTheirMessages) {
  ZmvUmgebung u;
  TZMVProject* projekt = u.Projekt();
  EXPECT_EQ(projekt->UnLockObject(), -1);
  auto lines = u.Meldungen();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind(kGesperrt, 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find(": Fehler beim Entsperren, Projekt ist nicht gesperrt!"), std::string::npos);

  EXPECT_EQ(projekt->LockObject(), 0);
  // The lock does not nest: a second call is refused with a message, and one UnLockObject below is
  // enough to free the project.
  EXPECT_EQ(projekt->LockObject(), -1);
  lines = u.Meldungen();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(": Fehler beim Sperren, Projekt ist bereits gesperrt!"), std::string::npos);

  // A second workstation is refused while the first holds the project.
  auto ws2 = u.ZweiterArbeitsplatz();
  TMandant* m2 = ws2->GetMandantByNr(1001);
  TProject* p2 = nullptr;
  {
    // The second workstation is the current one only while its project is made; after the block
    // the first one is current again.
    testsupport::AktuellerArbeitsplatz zweiter(*ws2);
    ASSERT_EQ(m2->GetProject(20, 0, p2), 0);
  }
  EXPECT_EQ(static_cast<TZMVProject*>(p2)->GetProjects().lohn, 1);
  // A lock held elsewhere has its own code and shows nothing, unlike the double lock at the same
  // workstation; telling the user is left to the caller.
  EXPECT_EQ(p2->LockObject(), PtErrCode::LockedElsewhere);
  EXPECT_TRUE(u.Meldungen().empty());
  EXPECT_EQ(projekt->UnLockObject(), 0);
  EXPECT_EQ(p2->LockObject(), 0);
  EXPECT_EQ(p2->UnLockObject(), 0);
  EXPECT_EQ(projekt->LockProject(1), 0);
  EXPECT_EQ(projekt->UnLockProject(1, 1), 0);
  // The reference and the client's projects are given up before ws2 goes out of scope and takes
  // its client with it.
  p2->Forget();
  m2->ReleaseProjects();
}

TEST(Projekt, ManagerIsMadeOnceAndProjectDeleteRemovesTheForms) {
  ZmvUmgebung u;
  TZMVProject* projekt = u.Projekt();
  TZMVFormularManager* manager = projekt->GetManager();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(projekt->GetManager(), manager);

  TZMVFormularSet* set = nullptr;
  PtString alle;
  manager->GetFormularSet(set, 0, alle);
  TZMVFormular* form = nullptr;
  ASSERT_EQ(set->CreateFormular(form, 100, "", PtDate::Null(), PtDate::Null(), PtDate::Null(), PtDate::Null()), 0);
  form->Forget();
  // The set is asked for again, so that the count of 1 reflects what the manager finds and not
  // what the set had before.
  EXPECT_EQ(manager->GetFormularSet(set, 0, alle), 0);
  EXPECT_EQ(set->GetNum(), 1);

  // Deletes the stored forms but leaves the manager usable: the same pointer then delivers an
  // empty set.
  EXPECT_EQ(projekt->ProjectDelete(), 0);
  EXPECT_EQ(manager->GetFormularSet(set, 0, alle), 0);
  EXPECT_EQ(set->GetNum(), 0);
  set->Forget();
}

TEST(Projekt, ProgramVersionFromTheVersionBlock) {
  ZmvUmgebung u;
  EXPECT_EQ(u.Projekt()->GetProgramVersion(), "1.0.0.1");
}

TEST(Projekt, MessageOperationsWithoutOrders) {
  ZmvUmgebung u;
  TZMVProject* projekt = u.Projekt();
  TAuftrag* datei = nullptr;
  // Making a file order needs a message and answers -1 without one. The other operations take a
  // null or an empty list as nothing to do and answer 0.
  EXPECT_EQ(projekt->CreateDatei(nullptr, datei, false), -1);
  EXPECT_EQ(datei, nullptr);
  EXPECT_EQ(projekt->GetDatei(nullptr, datei), 0);
  EXPECT_EQ(datei, nullptr);
  EXPECT_EQ(projekt->MeldungenStarten({}, false, true, false), 0);
  // The second flag is kept in the project after the call, and the next run sets it anew, even
  // when there is nothing to write.
  EXPECT_TRUE(projekt->m_bSilent);
  EXPECT_EQ(projekt->MeldungenStarten({}, true, false, false), 0);
  EXPECT_FALSE(projekt->m_bSilent);
  EXPECT_EQ(projekt->DeleteMeldung(nullptr, nullptr), 0);
  EXPECT_EQ(projekt->DeleteDatei(nullptr, nullptr), 0);
  EXPECT_EQ(projekt->StorniereEELMeldung(nullptr), 0);
}

TEST(TObjectHolder, ForgetsAtTheEndOfTheScope) {
  auto* obj = new TObject();
  // The count is now 2. The holder adds none of its own and gives up one at the end of the block,
  // which leaves the 1 that the last Forget ends.
  obj->Remember();
  {
    TObjectHolder h(obj);
    EXPECT_EQ(h.Get(), obj);
  }
  EXPECT_EQ(obj->GetRefCount(), 1);
  {
    // A holder without an object must get through its destructor as well.
    TObjectHolder leer;
    EXPECT_EQ(leer.Get(), nullptr);
  }
  obj->Forget();
}
