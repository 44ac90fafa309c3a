/*
 * Exercises the set of a client's forms and its manager against a real test database: numbering,
 * creating, filtering, sorting, paging, deleting and moving. Forms come into being in two ways,
 * either stored directly as records with chosen numbers or made through the set, which draws the
 * number itself. The set is then filled by a filter or a selection, and its list of records is
 * compared with the expected numbers. The sort direction is shared by all sets, so tests that
 * change it must put it back. Several tests open a second workstation on the same client to check
 * locks and numbers across connections.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularmanager.h"
#include "formzmv/tzmvformularset.h"
#include "prjzmvip/tzmvproject.h"
#include "support/zmvumgebung.h"
#include "trq/tauftrag.h"
#include "vakit/messagequeue.h"

using testsupport::ZmvUmgebung;

namespace {

// Compared as a whole, including the leading "F: ", against what the user was shown. It is
// expected both when the form itself is open and when its employee data form is open here.
const std::string kGeoeffnet =
    "F: Formular kann nicht gelöscht werden, es ist vermutlich geöffnet und muß vor dem Löschen geschlossen werden.";

// Holds one environment and one set per test. The helpers use EXPECT rather than ASSERT where they
// return a value, so a failed step is reported but the helper runs on.
class FormularSetTest : public ::testing::Test {
 protected:
  // The default argument lets the test framework build the fixture without parameters, while a
  // derived fixture can pass other rights, such as an empty list.
  explicit FormularSetTest(std::vector<PtString> rechte = {"Lohn"}) : u(std::move(rechte)) {}
  void SetUp() override {
    manager = u.Projekt()->GetManager();
    // The test holds this reference itself and gives it back in TearDown. Tests that swap another
    // set into this member must swap back first, or TearDown would release the wrong one.
    set = new TZMVFormularSet(manager);
  }
  void TearDown() override {
    // The direction is static and outlives this set, so a test that sorted descending would
    // otherwise change the order seen by the next one. It has to happen before Forget, while the
    // set can still be called.
    set->SortSpalte(TZMVFormularSet::eSortANKey, false);
    set->Forget();
  }
  PtBase* Base() { return u.Mandant()->GetBase(); }

  // A stored record of the client's pot, made directly.
  std::shared_ptr<ZmvFormular> Record(uint32_t id, uint32_t formularId, uint32_t an = 0, const char* name = "",
                                      const char* vorname = "") {
    auto r = std::make_shared<ZmvFormular>(Base());
    r->m_TopfID = static_cast<uint32_t>(u.Mandant()->GetMandantID());
    r->m_ID = id;
    // Despite its name this field carries the form's catalogue id, for example 100 or 110121. The
    // employee number goes into m_dwKey, and m_wKey is 1 only if there is one.
    r->m_ArbeitnehmerID = formularId;
    r->m_dwKey = an;
    r->m_wKey = an != 0 ? 1 : 0;
    r->m_Name = name;
    r->m_Vorname = vorname;
    EXPECT_EQ(r->Store(), 0);
    // Employee and name are also written through the form object, inside one update, since filters
    // and moves look beyond the plain record fields. A record with neither skips this step; a
    // first name given alone would stay in the record only.
    if (an != 0 || *name) {
      TZMVFormular f(r, u.Projekt()->GetXMLDefinition());
      EXPECT_EQ(f.BeginUpdate(), 0);
      if (an != 0) {
        EXPECT_EQ(f.SetANNr(0, an), 0);
      }
      PtString n(name), v(vorname);
      if (*name) {
        EXPECT_EQ(f.SetName(n), 0);
      }
      if (*vorname) {
        EXPECT_EQ(f.SetVorname(v), 0);
      }
      EXPECT_EQ(f.CommitUpdate(0), 0);
    }
    return r;
  }
  // The caller takes over the returned reference and usually wraps it in a TRef. If creating
  // fails, the expectation is reported and a null pointer comes back.
  TZMVFormular* Neu(long formularId) {
    TZMVFormular* f = nullptr;
    EXPECT_EQ(set->CreateFormular(f, formularId, "", PtDate::Null(), PtDate::Null(), PtDate::Null(), PtDate::Null()),
              0);
    return f;
  }
  // A stored message order of the client.
  void Meldung(int form, const PtString& name, int status = 1) {
    // The order name has the form "form name|number". The part after the bar ties the message to a
    // form, so the tests build it from the form's key. The status is 1 unless stated otherwise.
    TRef<TAuftrag> a(new TAuftrag(u.Projekt(), static_cast<unsigned short>(form)));
    a->SetAuftragsname(name);
    a->SetStatus(status);
    ASSERT_EQ(a->Store(), 0);
  }
  // Looks at the records the list holds at this moment without asking for positions. For a list
  // read by pages this therefore shows just the loaded page, or nothing before the first access.
  std::vector<uint32_t> Nummern() {
    std::vector<uint32_t> out;
    for (const auto& r : set->GetList().Records()) out.push_back(r->m_ID);
    return out;
  }
  std::vector<uint32_t> Formulare() {
    std::vector<uint32_t> out;
    for (const auto& r : set->GetList().Records()) out.push_back(r->m_ArbeitnehmerID);
    // Sorted so that tests of filters do not depend on the order in which the list was loaded.
    std::sort(out.begin(), out.end());
    return out;
  }

  ZmvUmgebung u;
  TZMVFormularManager* manager = nullptr;
  TZMVFormularSet* set = nullptr;
};

}  // namespace

// --- Numbering ----------------------------------------------------------------

TEST_F(FormularSetTest, NumbersFollowTheHighestOfThePot) {
  EXPECT_EQ(manager->GetNewFormularID(100, "Mitgliedsbescheinigung"), 1u);
  Record(7, 100);
  Record(3, 100);
  // The highest number counts, not the last one stored: with 7 and then 3 present the next is 8.
  EXPECT_EQ(manager->GetNewFormularID(100, "Mitgliedsbescheinigung"), 8u);
  // The largest 32-bit number has no successor. The count then starts again at 1 and does not
  // yield 0.
  Record(0xFFFFFFFFu, 100);
  EXPECT_EQ(manager->GetNewFormularID(100, "Mitgliedsbescheinigung"), 1u);
}

// The next number comes from the index: the stored forms are not read, so
// the database returns one row however many forms the client has.
TEST_F(FormularSetTest, TheNextNumberIsFoundWithoutReadingTheForms) {
  for (uint32_t id = 1; id <= 40; ++id) Record(id * 2, 100);
  // The highest number lies above the signed 32-bit range, so the expected 0xFFFFFFF1 also shows
  // that it is compared and returned as unsigned.
  Record(0xFFFFFFF0u, 100, 0);
  // SQLite calls this once for each row a statement returns; the context pointer is the counter.
  auto zeilen = [](unsigned, void* ctx, void*, void*) {
    ++*static_cast<int*>(ctx);
    return 0;
  };
  int gelesen = 0;
  sqlite3_trace_v2(Base()->Handle(), SQLITE_TRACE_ROW, zeilen, &gelesen);
  unsigned long nr = manager->GetNewFormularID(100, "Mitgliedsbescheinigung");
  // Tracing is switched off before the counter goes out of scope, because the connection lives
  // longer than this test body.
  sqlite3_trace_v2(Base()->Handle(), 0, nullptr, nullptr);
  EXPECT_EQ(nr, 0xFFFFFFF1u);
  // 41 forms are stored, so a search that walked through them would go far beyond this bound.
  EXPECT_LE(gelesen, 2);
}

// The stored form 7 makes 8 the first candidate. Messages of the same form name carry 8 and 9,
// which leads to 10; for the other name only 8 is taken, which leads to 9. Form 4607 and the
// employee data form get 8 although messages with that number exist.
TEST_F(FormularSetTest, ElectronicFormsSkipNumbersThatMessagesCarry) {
  Record(7, 100);
  Meldung(2060, "Entgeltbescheinigung Krankengeld|8");
  Meldung(2060, "Entgeltbescheinigung Krankengeld|9");
  Meldung(2080, "Arbeitsbescheinigung|8");
  EXPECT_EQ(manager->GetNewFormularID(110121, "Entgeltbescheinigung Krankengeld"), 10u);
  EXPECT_EQ(manager->GetNewFormularID(212121, "Arbeitsbescheinigung"), 9u);
  EXPECT_EQ(manager->GetNewFormularID(4607, "Entgeltbescheinigung Krankengeld"), 8u);
  EXPECT_EQ(manager->GetNewFormularID(TZMVFormularSet::eANDatenDialog2, "unbekannt"), 8u);
}

// --- Creating -----------------------------------------------------------------

TEST_F(FormularSetTest, CreateFormularStoresTheCatalogueValues) {
  struct Fall {
    long id;
    const char* name;
    unsigned long zeitraum;
  };
  const Fall faelle[] = {{100, "Mitgliedsbescheinigung", 2},
                         {110121, "Entgeltbescheinigung Krankengeld", 1},
                         {212121, "Arbeitsbescheinigung", 0},
                         {555, "unbekannt", 0}};
  // Counts along with the cases: the client starts without forms, so the four created here must
  // get 1 to 4 whatever their form id.
  uint32_t nr = 0;
  for (const auto& f : faelle) {
    TRef<TZMVFormular> form(Neu(f.id));
    ASSERT_TRUE(form) << f.id;
    EXPECT_EQ(form->GetFormularKey(), ++nr);
    EXPECT_EQ(form->GetFormularID(), static_cast<unsigned long>(f.id));
    EXPECT_EQ(form->GetFormularTopfID(), u.Mandant()->GetMandantID());
    EXPECT_EQ(form->GetFormularType(), 0u);
    PtString name;
    form->GetGespeicherterFormularName(name);
    EXPECT_EQ(name, f.name);
    // None of the cases expects 99, so a call that left the variable untouched would be noticed.
    unsigned long zeitraum = 99;
    form->GetZeitraum(zeitraum);
    EXPECT_EQ(zeitraum, f.zeitraum) << f.id;
    EXPECT_FALSE(form->IsLocked(form->GetRecord()));  // handed out unlocked
    EXPECT_TRUE(form->IsIDVorhanden(35));
  }
  EXPECT_TRUE(u.Meldungen().empty());
}

TEST_F(FormularSetTest, AFormWhoseFirstUpdateCannotBeStoredIsNotHandedOut) {
  TRef<TZMVFormular> erstes(Neu(100));
  ASSERT_TRUE(erstes);
  // The period kind goes into the note with the first update; make storing
  // the note fail on this workstation.
  ASSERT_EQ(u.Mandant()->GetBase()->Exec("CREATE TEMP TRIGGER notiz_voll BEFORE INSERT ON notiz_param "
                                         "BEGIN SELECT RAISE(ABORT, 'kein Platz'); END"),
            0);
  TZMVFormular* out = nullptr;
  EXPECT_NE(set->CreateFormular(out, 110121, "", PtDate::Null(), PtDate::Null(), PtDate::Null(), PtDate::Null()), 0);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(u.Mandant()->GetBase()->Exec("DROP TRIGGER notiz_voll"), 0);
  // The failed creation may have left messages in the queue; they are dropped so that they do not
  // reach later steps.
  GetMessageQueue().Clear();
  // Nothing half-made stays behind, and the project is free again.
  TRef<TZMVFormular> form(Neu(110121));
  ASSERT_TRUE(form);
  // The first form has number 1. The refused one left no record that would count as the highest,
  // so the next is 2 and not 3.
  EXPECT_EQ(form->GetFormularKey(), 2u);
}

// The project is locked through a second workstation and three ways of making a form are tried
// here. Once the lock is gone, the other workstation makes form 1, and this one must continue with
// 2.
TEST_F(FormularSetTest, CreateFormularIsRefusedWhileTheProjectIsLockedElsewhere) {
  auto ws2 = u.ZweiterArbeitsplatz();
  TMandant* m2 = ws2->GetMandantByNr(1001);
  TProject* p2 = nullptr;
  {
    testsupport::AktuellerArbeitsplatz zweiter(*ws2);
    ASSERT_EQ(m2->GetProject(20, 0, p2), 0);
  }
  ASSERT_EQ(p2->LockObject(), 0);
  TZMVFormular* out = nullptr;
  // Named, so that the caller can try again once the other is done.
  EXPECT_EQ(set->CreateFormular(out, 100, "", PtDate::Null(), PtDate::Null(), PtDate::Null(), PtDate::Null()),
            PtErrCode::LockedElsewhere);
  EXPECT_EQ(out, nullptr);
  // So is an employee data form made on demand.
  TZMVFormular* daten = nullptr;
  EXPECT_EQ(set->GetANDatenFormular(nullptr, 5, TZMVFormularSet::eANDatenDialog2, daten, true),
            PtErrCode::LockedElsewhere);
  EXPECT_EQ(daten, nullptr);
  TZMVFormular* mf = nullptr;
  TZMVFormularSet* set2 = nullptr;
  PtString alle;
  static_cast<TZMVProject*>(p2)->GetManager()->GetFormularSet(set2, 0, alle);
  // This call reports the same lock with its own code -3 instead of LockedElsewhere, so callers
  // cannot test all three calls for one value.
  EXPECT_EQ(set->GetMandantDatenFormular(mf, false), -3);
  ASSERT_EQ(p2->UnLockObject(), 0);
  ASSERT_EQ(set2->CreateFormular(out, 100, "", PtDate::Null(), PtDate::Null(), PtDate::Null(), PtDate::Null()), 0);
  // The form, the set and the project of the second workstation are given back in this order
  // before its client releases the projects.
  out->Forget();
  set2->Forget();
  p2->Forget();
  m2->ReleaseProjects();
  TRef<TZMVFormular> hier(Neu(100));
  EXPECT_EQ(hier->GetFormularKey(), 2u);  // the number is drawn across workstations
}

// A read unit of the caller keeps the client as it was when it first read;
// a new form's number must still follow the forms another workstation has
// committed since.
TEST_F(FormularSetTest, NumbersAreNotDrawnFromTheSnapshotOfAnOpenReadUnit) {
  // This form takes number 1 before the read unit starts; it later serves as owner of the employee
  // data form.
  TRef<TZMVFormular> owner(Neu(110121));
  auto ws2 = u.ZweiterArbeitsplatz();
  TMandant* m2 = ws2->GetMandantByNr(1001);
  TProject* p2 = nullptr;
  {
    testsupport::AktuellerArbeitsplatz zweiter(*ws2);
    ASSERT_EQ(m2->GetProject(20, 0, p2), 0);
  }
  TZMVFormularSet* set2 = nullptr;
  PtString alle;
  static_cast<TZMVProject*>(p2)->GetManager()->GetFormularSet(set2, 0, alle);
  std::vector<uint32_t> nummern = {static_cast<uint32_t>(owner->GetFormularKey())};
  {
    PtReadUnit lesen(Base());
    EXPECT_EQ(manager->GetNewFormularID(100, ""), 2u);  // the unit's snapshot begins here
    // An ASSERT in a lambda leaves only the lambda. If creating fails, the number is missing from
    // the vector and the final comparison fails as well.
    const auto dort = [&] {
      TZMVFormular* fremd = nullptr;
      ASSERT_EQ(set2->CreateFormular(fremd, 100, "", PtDate::Null(), PtDate::Null(), PtDate::Null(), PtDate::Null()),
                0);
      nummern.push_back(static_cast<uint32_t>(fremd->GetFormularKey()));
      fremd->Forget();
    };
    dort();
    TZMVFormular* daten = nullptr;
    ASSERT_EQ(set->GetANDatenFormular(owner.Get(), 5, TZMVFormularSet::eANDatenDialog3, daten, true), 0);
    nummern.push_back(static_cast<uint32_t>(daten->GetFormularKey()));
    daten->Forget();
    dort();
    TZMVFormular* stamm = nullptr;
    ASSERT_EQ(set->GetMandantDatenFormular(stamm, false), 0);
    nummern.push_back(static_cast<uint32_t>(stamm->GetFormularKey()));
    stamm->Forget();
  }
  // The two workstations take turns: 1 is the owner, 2 and 4 are made over there, 3 is the
  // employee data form and 5 the master data form made here. Drawn from the snapshot, the third
  // would have been 2 again.
  EXPECT_EQ(nummern, (std::vector<uint32_t>{1, 2, 3, 4, 5}));
  set2->Forget();
  p2->Forget();
  m2->ReleaseProjects();
}

TEST_F(FormularSetTest, EmployeeDataFormsAreFoundOrMadeOnDemand) {
  TRef<TZMVFormular> owner(Neu(110121));
  // A non-null marker that is never dereferenced. It shows that a search which finds nothing and
  // may not create returns 0 and does not touch the output pointer, so callers must set it to null
  // beforehand to recognise "not found".
  TZMVFormular* out = reinterpret_cast<TZMVFormular*>(&out);
  TZMVFormular* const vorher = out;
  EXPECT_EQ(set->GetANDatenFormular(owner.Get(), 5, TZMVFormularSet::eANDatenDialog3, out, false), 0);
  EXPECT_EQ(out, vorher);
  out = nullptr;
  // Creating needs an employee: number 0 is refused with -1.
  EXPECT_EQ(set->GetANDatenFormular(owner.Get(), 0, TZMVFormularSet::eANDatenDialog3, out, true), -1);
  ASSERT_EQ(set->GetANDatenFormular(owner.Get(), 5, TZMVFormularSet::eANDatenDialog3, out, true), 0);
  TRef<TZMVFormular> daten(out);
  EXPECT_EQ(daten->GetFormularID(), 1000000003u);
  // The two forms point at each other: the data form keeps the owner's number as its source, and
  // the owner keeps the data form's number as its dialog pot id.
  EXPECT_EQ(daten->GetSourceFormularKey(), owner->GetFormularKey());
  EXPECT_EQ(owner->GetDialogTopfID(), daten->GetFormularKey());
  PtString name;
  daten->GetGespeicherterFormularName(name);
  EXPECT_EQ(name, "unbekannt");
  unsigned long an = 0;
  daten->GetAN(0, an);
  EXPECT_EQ(an, 5u);

  out = nullptr;
  // The owner now has its data form, so even with creation allowed the existing one is returned,
  // as a new reference that must be released.
  ASSERT_EQ(set->GetANDatenFormular(owner.Get(), 5, TZMVFormularSet::eANDatenDialog3, out, true), 0);
  EXPECT_EQ(out->GetFormularKey(), daten->GetFormularKey());
  out->Forget();
  out = nullptr;
  // The form was made for employee 5, yet the request for 9 finds it: without an owner the
  // employee number does not narrow the search.
  ASSERT_EQ(set->GetANDatenFormular(nullptr, 9, TZMVFormularSet::eANDatenDialog3, out, false), 0);
  ASSERT_NE(out, nullptr);  // without owner: the client's first of that kind
  out->Forget();
}

// The shared form has form id 0, the other one the client's id. Asking twice must give the same
// stored record, which is compared by its object id because each call may return a different
// object.
TEST_F(FormularSetTest, ClientMasterDataFormsLieInPotZero) {
  for (bool shared : {true, false}) {
    TZMVFormular* out = nullptr;
    ASSERT_EQ(set->GetMandantDatenFormular(out, shared), 0);
    TRef<TZMVFormular> form(out);
    EXPECT_EQ(form->GetFormularTopfID(), 0u);
    EXPECT_EQ(form->GetFormularID(), shared ? 0u : u.Mandant()->GetMandantID());
    out = nullptr;
    ASSERT_EQ(set->GetMandantDatenFormular(out, shared), 0);
    EXPECT_EQ(out->GetRecord()->GetOid(), form->GetRecord()->GetOid());
    out->Forget();
  }
  // Their numbers come from the client's own pot.
  TRef<TZMVFormular> form(Neu(100));
  EXPECT_EQ(form->GetFormularKey(), 1u);
}

// --- Filters ------------------------------------------------------------------

TEST_F(FormularSetTest, FilterByCategoriesAccumulates) {
  // The temporary reference is released at once; the stored forms remain for the filters. 102
  // appears only for 2020 or without a year, and 900 and 555 appear in none of the lists below.
  for (long id : {100L, 102L, 4607L, 110121L, 212121L, 900L, 555L}) TRef<TZMVFormular> f(Neu(id));
  TZMVFormularSet* s = nullptr;
  PtString sv("Sozialversicherungsträger"), stat("Statistische Ämter"), alle;
  EXPECT_EQ(manager->GetFormularSet(s, 2021, sv), 0);
  ASSERT_NE(s, nullptr);
  // The helpers read the fixture's member, so the set delivered by the manager is swapped in for
  // the checks and swapped out again before it is released.
  std::swap(s, set);
  EXPECT_EQ(Formulare(), (std::vector<uint32_t>{100}));
  // The multi-category call adds to what the list already holds, which is why 100 stays beside
  // 4607. The plain call below replaces the contents.
  EXPECT_EQ(manager->GetFormularSetMultiCategories(set, 2021, stat), 0);
  EXPECT_EQ(Formulare(), (std::vector<uint32_t>{100, 4607}));
  EXPECT_EQ(manager->GetFormularSet(set, 0, alle), 0);
  EXPECT_EQ(Formulare(), (std::vector<uint32_t>{100, 102, 4607, 110121, 212121}));
  EXPECT_EQ(manager->GetFormularSet(set, 2020, alle), 0);
  EXPECT_EQ(Formulare(), (std::vector<uint32_t>{102}));
  std::swap(s, set);
  s->Forget();
}

// Same environment, but the user has no rights at all.
class FormularSetOhneRechte : public FormularSetTest {
 protected:
  FormularSetOhneRechte() : FormularSetTest({}) {}
};

// Missing rights are not an error: filtering returns 0 with an empty list although the form
// exists. Selecting by number still finds the form, and the filter for messages to create leaves
// that one entry in place instead of clearing it.
TEST_F(FormularSetOhneRechte, FindNothingWithoutRights) {
  TRef<TZMVFormular> f(Neu(110121));
  PtString alle;
  EXPECT_EQ(set->Filter(0, alle), 0);
  EXPECT_EQ(set->GetNum(), 0);
  // The list of messages to create keeps what it held.
  EXPECT_EQ(set->Select(PtString(f->GetFormularKey())), 0);
  EXPECT_EQ(set->FilterZuErstellendeMeldungen(), 0);
  EXPECT_EQ(set->GetNum(), 1);
}

// Of four forms only the first remains: the second has a message whose name ends in its number,
// the third is of a kind that is not listed here, and the fourth has a form id unknown to the
// catalogue.
TEST_F(FormularSetTest, FormsWhoseMessageIsStillToBeCreated) {
  TRef<TZMVFormular> offen(Neu(110121));
  TRef<TZMVFormular> erstellt(Neu(110121));
  TRef<TZMVFormular> anderes(Neu(100));
  Record(50, 110118);  // a year the catalogue does not have
  Meldung(2060, "Entgeltbescheinigung Krankengeld|" + PtString(erstellt->GetFormularKey()));
  TZMVFormularSet* s = nullptr;
  EXPECT_EQ(manager->GetFormularSetMeldungen(s), 0);
  std::swap(s, set);
  EXPECT_EQ(Nummern(), (std::vector<uint32_t>{static_cast<uint32_t>(offen->GetFormularKey())}));
  std::swap(s, set);
  s->Forget();
}

TEST_F(FormularSetTest, SelectByNumber) {
  Record(17, 100);
  Record(0, 100);
  EXPECT_EQ(set->Select("17"), 0);
  EXPECT_EQ(Nummern(), (std::vector<uint32_t>{17}));
  // Text that is not a number counts as 0 and therefore finds the form stored with number 0 rather
  // than nothing.
  EXPECT_EQ(set->Select("abc"), 0);
  EXPECT_EQ(Nummern(), (std::vector<uint32_t>{0}));
  Record(17, 101);
  // The number is expected to be unique within the client. With two forms numbered 17 the call
  // returns -1, yet both are in the list afterwards.
  EXPECT_EQ(set->Select("17"), -1);
  EXPECT_EQ(set->GetNum(), 2);
}

TEST_F(FormularSetTest, CursorEdges) {
  for (uint32_t i = 1; i <= 3; ++i) Record(i, 100);
  PtString alle;
  set->Filter(0, alle);
  TObject* f = nullptr;
  // After filtering, the cursor stands before the first form, so there is nothing to go back to
  // and the output stays null.
  EXPECT_EQ(set->GetPrev(f), -1);
  EXPECT_EQ(f, nullptr);
  // Releases the reference as well as reading the number, so the pointer must not be used after
  // this call.
  auto nummer = [&](TObject* o) {
    unsigned long k = static_cast<TZMVFormular*>(o)->GetFormularKey();
    o->Forget();
    return k;
  };
  ASSERT_EQ(set->GetFirst(f), 0);
  EXPECT_EQ(nummer(f), 1u);
  ASSERT_EQ(set->GetNext(f), 0);
  EXPECT_EQ(nummer(f), 2u);
  ASSERT_EQ(set->GetLast(f), 0);
  EXPECT_EQ(nummer(f), 3u);
  f = nullptr;
  EXPECT_EQ(set->GetNext(f), -1);
  EXPECT_EQ(f, nullptr);
  // Running past the end does not move the cursor: it stays on index 2, and the following GetPrev
  // reaches the second form.
  EXPECT_EQ(set->GetPosition(), 2);
  ASSERT_EQ(set->GetPrev(f), 0);
  EXPECT_EQ(nummer(f), 2u);
  ASSERT_EQ(set->GetAt(f, 0), 0);
  EXPECT_EQ(nummer(f), 1u);
  // Access by position does not move the cursor. It is still on index 1, where GetPrev left it,
  // although index 0 was just read.
  EXPECT_EQ(set->GetPosition(), 1);
  EXPECT_EQ(set->GetAt(f, 3), -1);
  EXPECT_EQ(set->GetAt(f, -1), -1);
}

// A name filter matches the last or the first name as a whole, so "Meier" finds "Meier, Jan" and
// "Schulz, Meier" but not "Meierhof".
TEST_F(FormularSetTest, EmployeeFilters) {
  Record(1, 100, 12345, "Meier", "Jan");
  Record(2, 100, 12, "Schulz", "Meier");
  Record(3, 100, 7, "Meierhof", "");
  PtString alle;
  set->Filter(0, alle);
  set->SetFilterAN("");
  EXPECT_EQ(set->GetNum(), 3);
  set->SetFilterAN("Meier");
  EXPECT_EQ(Nummern(), (std::vector<uint32_t>{1, 2}));
  // The employee filter reduces the list itself, so it has to be filled again before another
  // filter is tried.
  set->Filter(0, alle);
  // Read as the single number 12345, not as a list of two: employee 12 is not found.
  set->SetFilterAN("12, 345");
  EXPECT_EQ(Nummern(), (std::vector<uint32_t>{1}));
}

// Of the two forms of employee 5 the one with a name is kept. The form without an employee drops
// out, and employee 7 keeps its only form although it has no name.
TEST_F(FormularSetTest, OneFormPerEmployee) {
  Record(1, 100, 5, "");
  Record(2, 100, 5, "Weber");
  Record(3, 100, 0, "Ohne");
  Record(4, 100, 7, "");
  PtString alle;
  set->Filter(0, alle);
  set->SetFilterANList();
  EXPECT_EQ(Nummern(), (std::vector<uint32_t>{2, 4}));
  ASSERT_FALSE(u.m_display.m_progress.empty());
  EXPECT_EQ(u.m_display.m_progress.front(), "Arbeitnehmerliste wird aufgebaut...");
  // The empty text at the end removes the progress message from the display again.
  EXPECT_EQ(u.m_display.m_progress.back(), "");
}

TEST_F(FormularSetTest, SortColumns) {
  auto a = Record(1, 101, 3, "Berg");
  auto b = Record(2, 100, 1, "Adler");
  auto c = Record(3, 4607, 2, "Adler", "Zoe");
  a->m_DatumVon = PtDate(1, 2, 2021);
  b->m_DatumVon = PtDate(1, 3, 2021);
  c->m_DatumVon = PtDate(1, 1, 2021);
  a->m_Bezeichnung = "C";
  b->m_Bezeichnung = "A";
  c->m_Bezeichnung = "B";
  // Dates and names of the forms were changed after the records had been stored; the filter reads
  // from the database, so they must be stored again first.
  for (auto& r : {a, b, c}) ASSERT_EQ(r->Store(), 0);
  struct Fall {
    TZMVFormularSet::SortMarker spalte;
    bool absteigend;
    std::vector<uint32_t> nummern;
  };
  // Sorting by form uses the stored designation A, B, C and gives 2, 3, 1, while the form ids
  // would give 2, 1, 3. Equal last names are ordered by first name, so "Adler" comes before
  // "Adler, Zoe".
  const Fall faelle[] = {
      {TZMVFormularSet::eSortANKey, false, {2, 3, 1}},   {TZMVFormularSet::eSortANKey, true, {1, 3, 2}},
      {TZMVFormularSet::eSortName, false, {2, 3, 1}},    {TZMVFormularSet::eSortFormular, false, {2, 3, 1}},
      {TZMVFormularSet::eSortVon, true, {2, 1, 3}},      {TZMVFormularSet::eSortANListe, false, {2, 3, 1}},
      {TZMVFormularSet::eSortANListe, true, {1, 3, 2}},
  };
  PtString alle;
  for (const auto& f : faelle) {
    set->Filter(0, alle);
    EXPECT_EQ(set->SortSpalte(f.spalte, f.absteigend), 0);
    EXPECT_EQ(Nummern(), f.nummern) << f.spalte << " " << f.absteigend;
  }
  // An unknown column leaves the list but sets the direction of later sorts.
  set->SortSpalte(TZMVFormularSet::eSortANKey, false);
  EXPECT_EQ(set->SortSpalte(static_cast<TZMVFormularSet::SortMarker>(10), true), -1);
  EXPECT_EQ(Nummern(), (std::vector<uint32_t>{2, 3, 1}));
  EXPECT_TRUE(TZMVFormularSet::IsSortAbsteigend());
  // Reducing the list sorts it by employee in the direction that the refused call left behind:
  // employees 3, 2, 1 are the forms 1, 3, 2.
  set->SetFilterANList();
  EXPECT_EQ(Nummern(), (std::vector<uint32_t>{1, 3, 2}));
}

// A list read by pages counts its forms and reads a page when a position
// of it is asked for; it sorts in the query, names in German order (case
// ignored, umlauts with their base letters), the creation year by the
// note; a deletion and the employee filter keep it a list read by pages.
TEST_F(FormularSetTest, AListReadByPagesReadsOnlyThePageAskedFor) {
  const char* namen[] = {"Wolf", "Öztürk", "Adler", "otto", "Peters"};
  const char* jahre[] = {"2019", "2017", "", "2018", "2016"};
  for (uint32_t i = 0; i < 5; ++i) {
    auto r = Record(i + 1, i % 2 ? 100 : 101, 10 + i, namen[i]);
    TZMVFormular f(r, u.Projekt()->GetXMLDefinition());
    ASSERT_EQ(f.BeginUpdate(), 0);
    PtString jahr(jahre[i]);
    ASSERT_EQ(f.SetErstellungsJahr(jahr), 0);
    ASSERT_EQ(f.CommitUpdate(0), 0);
    if (i == 0) {
      r->m_Bezeichnung = "Betriebseröffnungsbogen";  // its creation year counts as 0
      ASSERT_EQ(r->Store(), 0);
    }
  }
  // Asks for each position in turn, which makes the list load page after page, and so yields the
  // complete order that the records held in memory cannot show.
  const auto folge = [&] {
    std::vector<uint32_t> out;
    for (long pos = 0; pos < set->GetNum(); ++pos) {
      TObject* o = nullptr;
      EXPECT_EQ(set->GetAt(o, pos), 0);
      if (!o) break;
      out.push_back(static_cast<TZMVFormular*>(o)->GetFormularKey());
      o->Forget();
    }
    return out;
  };
  // Page size and order are set before filtering, because the query that fills the list already
  // sorts.
  set->SetSeitenweise(2);
  set->SetLadeSortierung(TZMVFormularSet::eSortName, false);
  PtString alle;
  ASSERT_EQ(set->Filter(0, alle), 0);
  EXPECT_TRUE(set->IsSeitenweise());
  EXPECT_EQ(set->GetNum(), 5);
  EXPECT_TRUE(Nummern().empty());
  TObject* o = nullptr;
  ASSERT_EQ(set->GetAt(o, 3), 0);
  o->Forget();
  EXPECT_EQ(Nummern(), (std::vector<uint32_t>{2, 5}));  // the page of positions 2 and 3
  EXPECT_EQ(set->GetAt(o, 5), -1);
  // With umlauts and case set aside the order is Adler, otto, Ozturk, Peters, Wolf, which are the
  // forms 3, 4, 2, 5, 1.
  EXPECT_EQ(folge(), (std::vector<uint32_t>{3, 4, 2, 5, 1}));
  struct Fall {
    TZMVFormularSet::SortMarker spalte;
    bool absteigend;
    std::vector<uint32_t> nummern;
  };
  const Fall faelle[] = {{TZMVFormularSet::eSortName, true, {1, 5, 2, 4, 3}},
                         {TZMVFormularSet::eSortANKey, false, {1, 2, 3, 4, 5}},
                         {TZMVFormularSet::eSortKJ_WJ, false, {1, 3, 5, 2, 4}},
                         {TZMVFormularSet::eSortKJ_WJ, true, {4, 2, 5, 3, 1}}};
  for (const auto& f : faelle) {
    EXPECT_EQ(set->SortSpalte(f.spalte, f.absteigend), 0);
    EXPECT_EQ(folge(), f.nummern) << f.spalte << " " << f.absteigend;
  }
  ASSERT_EQ(set->SortSpalte(TZMVFormularSet::eSortName, false), 0);
  EXPECT_EQ(set->DeleteAt(1), 0);  // otto
  EXPECT_EQ(set->GetNum(), 4);
  EXPECT_EQ(folge(), (std::vector<uint32_t>{3, 2, 5, 1}));
  set->SetFilterAN("Peters");
  EXPECT_EQ(folge(), (std::vector<uint32_t>{5}));
  EXPECT_TRUE(set->IsSeitenweise());
  // Reduced to one form per employee, the list is read whole.
  set->SetFilterANList();
  EXPECT_FALSE(set->IsSeitenweise());
  EXPECT_EQ(Nummern(), (std::vector<uint32_t>{5}));
}

TEST(FormularVergleich, ComparisonFunctions) {
  ZmvUmgebung u;
  auto* def = u.Projekt()->GetXMLDefinition();
  // Builds a stored form with just the fields the comparisons use; the creation year goes in
  // through an update, not through a record field.
  auto mach = [&](uint32_t formularId, const char* jahr, PtDate von, PtDate bis) {
    auto r = std::make_shared<ZmvFormular>(u.Mandant()->GetBase());
    r->m_ArbeitnehmerID = formularId;
    r->m_DatumVon = von;
    r->m_DatumBis = bis;
    EXPECT_EQ(r->Store(), 0);
    auto* f = new TZMVFormular(r, def);
    EXPECT_EQ(f->BeginUpdate(), 0);
    PtString j(jahr);
    EXPECT_EQ(f->SetErstellungsJahr(j), 0);
    EXPECT_EQ(f->CommitUpdate(0), 0);
    return TRef<TZMVFormular>(f);
  };
  auto a = mach(100, "2021", PtDate(1, 3, 2021), PtDate(31, 3, 2021));
  auto b = mach(900, "2022", PtDate(20, 3, 2021), PtDate(30, 4, 2021));
  void* pa = a.Get();
  void* pb = b.Get();
  // The comparison functions take their direction from the shared sort state. This set has no
  // manager and no forms and serves only to switch that state.
  TZMVFormularSet s(nullptr);
  s.SortSpalte(TZMVFormularSet::eSortANKey, false);
  EXPECT_EQ(ZMVSortFormularVon(pa, pb, nullptr), 0);  // same month
  EXPECT_EQ(ZMVSortFormularBis(pa, pb, nullptr), -1);
  EXPECT_EQ(ZMVSortFormularKJ_WJ(pa, pb, nullptr), 1);  // the opening form counts as year 0
  EXPECT_EQ(ZMVSortFormularFormular(pa, pb, nullptr), 1);  // "M..." after "B..."
  EXPECT_EQ(ZMVSortFormularErstellt(pa, pb, nullptr), 0);
  s.SortSpalte(TZMVFormularSet::eSortANKey, true);
  // Descending turns the sign of the result, so the same pair gives 1 instead of -1.
  EXPECT_EQ(ZMVSortFormularBis(pa, pb, nullptr), 1);
  EXPECT_EQ(ZMVSortFormularKJ_WJ(pa, pb, nullptr), -1);
  // This test has no fixture to restore the direction, so it does so itself.
  s.SortSpalte(TZMVFormularSet::eSortANKey, false);
}

TEST(FormularVergleich, PatternComparison) {
  struct Fall {
    const char* text;
    bool numerisch;
  };
  // A leading zero makes the text non-numeric unless it is "0" alone, and a minus is accepted in
  // front or at the end.
  const Fall numerisch[] = {{"", false}, {"0123", false}, {"-5", true}, {"5-", true}, {"12a", false}, {"0", true}};
  for (const auto& f : numerisch) EXPECT_EQ(TZMVFormularSet::isNumeric(f.text), f.numerisch) << f.text;

  struct Muster {
    const char* wert;
    const char* muster;
    bool numerisch;
    int ergebnis;
  };
  // A range needs both ends: "10-" does not match 15. Text ignores case and matches by its
  // beginning, so "Mei" finds "Meier". An empty pattern matches anything.
  const Muster muster[] = {
      {"15", "10-20", true, 1}, {"25", "10-20", true, 0}, {"15", "10-", true, 0}, {"Meier", "me*", false, 1},
      {"Meier", "Ma-Mz", false, 1}, {"Zander", "Ma-Mz", false, 0}, {"x", "", true, 1}, {"15", "15", true, 1},
      {"Meier", "meier", false, 1}, {"Meier", "Mei", false, 1}, {"Meier", "Mai", false, 0},
  };
  for (const auto& m : muster)
    EXPECT_EQ(TZMVFormularSet::SuperCompare(m.wert, m.muster, m.numerisch), m.ergebnis) << m.wert << " " << m.muster;
  EXPECT_EQ(TZMVFormularSet::CompareNumeric("5", "a", '<'), 0);
  EXPECT_EQ(TZMVFormularSet::CompareText("abc", "", '='), 1);
}

// --- Deleting -----------------------------------------------------------------

TEST_F(FormularSetTest, DeleteAtRemovesTheFormAndItsEmployeeDataForm) {
  TRef<TZMVFormular> owner(Neu(110121));
  TZMVFormular* daten = nullptr;
  ASSERT_EQ(set->GetANDatenFormular(owner.Get(), 5, TZMVFormularSet::eANDatenDialog2, daten, true), 0);
  daten->Forget();
  ASSERT_EQ(owner->BeginUpdate(), 0);
  ASSERT_EQ(owner->CommitUpdate(0), 0);  // stores the owner's link
  EXPECT_EQ(set->Select(PtString(owner->GetFormularKey())), 0);
  EXPECT_EQ(set->DeleteAt(1), -1);
  EXPECT_EQ(set->DeleteAt(0), 0);
  EXPECT_EQ(set->GetNum(), 0);
  PtString alle;
  // The list is filled anew to show that the form is gone from the database and not just from the
  // list.
  EXPECT_EQ(set->Filter(0, alle), 0);
  EXPECT_EQ(set->GetNum(), 0);
  TZMVFormular* weg = nullptr;
  EXPECT_EQ(set->GetANDatenFormular(nullptr, 5, TZMVFormularSet::eANDatenDialog2, weg, false), 0);
  EXPECT_EQ(weg, nullptr);
  EXPECT_TRUE(u.Meldungen().empty());
}

TEST_F(FormularSetTest, DeleteAtOfAnOpenForm) {
  TRef<TZMVFormular> owner(Neu(110121));
  TZMVFormular* daten = nullptr;
  ASSERT_EQ(set->GetANDatenFormular(owner.Get(), 5, TZMVFormularSet::eANDatenDialog2, daten, true), 0);
  daten->Forget();
  ASSERT_EQ(owner->BeginUpdate(), 0);
  ASSERT_EQ(owner->CommitUpdate(0), 0);
  // Asks without permission to create, since otherwise the check itself would make the form it
  // looks for.
  auto anDatenDa = [&] {
    TZMVFormular* f = nullptr;
    set->GetANDatenFormular(nullptr, 5, TZMVFormularSet::eANDatenDialog2, f, false);
    if (f) f->Forget();
    return f != nullptr;
  };

  // Open on another workstation: nothing is deleted.
  auto ws2 = u.Demo().ZweiterArbeitsplatz();
  // A second object for the same stored record, loaded through the other workstation's connection,
  // so that its update holds the lock from there.
  TZMVFormular anderswo(ZmvFormular::Load(ws2->GetMandantByNr(1001)->GetBase(), owner->GetRecord()->GetOid()),
                        nullptr);
  ASSERT_EQ(anderswo.BeginUpdate(), 0);
  set->Select(PtString(owner->GetFormularKey()));
  EXPECT_EQ(set->DeleteAt(0), -1);
  EXPECT_EQ(u.Meldungen(), std::vector<std::string>{kGeoeffnet});
  EXPECT_TRUE(anDatenDa());
  EXPECT_EQ(set->GetNum(), 1);
  EXPECT_EQ(anderswo.CommitUpdate(1), 0);

  // Open here: its employee-data form goes first, the form stays.
  ASSERT_EQ(owner->BeginUpdate(), 0);
  EXPECT_EQ(set->DeleteAt(0), -1);
  // Only one message is expected although the same one was shown before: reading the messages also
  // empties them.
  EXPECT_EQ(u.Meldungen(), std::vector<std::string>{kGeoeffnet});
  // The deletion of the data form is not taken back when the form itself turns out to be open, so
  // a refused call can still have changed something.
  EXPECT_FALSE(anDatenDa());
  EXPECT_EQ(set->GetNum(), 1);
  EXPECT_EQ(owner->CommitUpdate(1), 0);
  EXPECT_EQ(set->DeleteAt(0), 0);
}

// The data form is deleted first, so if it is open the owner must stay too. The message depends on
// where it is open: here it is the usual one, on another workstation it is the one about locking.
TEST_F(FormularSetTest, DeleteAtKeepsTheFormWhoseEmployeeDataFormIsOpen) {
  TRef<TZMVFormular> owner(Neu(110121));
  TRef<TZMVFormular> daten;
  ASSERT_EQ(set->GetANDatenFormular(owner.Get(), 5, TZMVFormularSet::eANDatenDialog2, daten.Out(), true), 0);
  ASSERT_EQ(owner->BeginUpdate(), 0);
  ASSERT_EQ(owner->CommitUpdate(0), 0);
  set->Select(PtString(owner->GetFormularKey()));

  // Open here, then on another workstation: neither form goes.
  ASSERT_EQ(daten->BeginUpdate(), 0);
  EXPECT_EQ(set->DeleteAt(0), -1);
  EXPECT_EQ(u.Meldungen(), std::vector<std::string>{kGeoeffnet});
  EXPECT_EQ(set->GetNum(), 1);
  ASSERT_EQ(daten->CommitUpdate(1), 0);

  auto ws2 = u.Demo().ZweiterArbeitsplatz();
  TZMVFormular anderswo(ZmvFormular::Load(ws2->GetMandantByNr(1001)->GetBase(), daten->GetRecord()->GetOid()),
                        nullptr);
  ASSERT_EQ(anderswo.BeginUpdate(), 0);
  EXPECT_EQ(set->DeleteAt(0), -1);
  EXPECT_EQ(u.Meldungen(), std::vector<std::string>{"F: Fehler beim Sperren des Formulars."});
  EXPECT_EQ(set->GetNum(), 1);
  ASSERT_EQ(anderswo.CommitUpdate(1), 0);

  EXPECT_EQ(set->DeleteAt(0), 0);
  EXPECT_EQ(set->GetNum(), 0);
}

TEST_F(FormularSetTest, DeleteAllFormulareLeavesTheMasterDataForms) {
  EXPECT_EQ(manager->DeleteAllFormulare(), 0);
  TZMVFormular* mf = nullptr;
  ASSERT_EQ(set->GetMandantDatenFormular(mf, false), 0);
  // The object id is kept because the reference is released before the deletion; the record is
  // later loaded by it straight from the database.
  int64_t oid = mf->GetRecord()->GetOid();
  mf->Forget();
  for (long id : {100L, 4607L}) TRef<TZMVFormular> f(Neu(id));
  EXPECT_EQ(manager->DeleteAllFormulare(), 0);
  PtString alle;
  set->Filter(0, alle);
  EXPECT_EQ(set->GetNum(), 0);
  EXPECT_NE(ZmvFormular::Load(Base(), oid), nullptr);
  EXPECT_TRUE(u.Meldungen().empty());
}

// --- Existence tests ----------------------------------------------------------

TEST_F(FormularSetTest, IsMeldungErstellt) {
  TRef<TZMVFormular> f(Neu(110121));
  ASSERT_EQ(f->BeginUpdate(), 0);
  PtDate von(1, 3, 2021), bis(31, 3, 2021);
  EXPECT_EQ(f->SetPeriode(von, bis), 0);
  EXPECT_EQ(f->SetANNr(0, 5), 0);
  ASSERT_EQ(f->CommitUpdate(0), 0);
  // The answer has two parts: rc tells whether the data could be read, and ja is meaningful only
  // if rc is 0.
  const auto erstellt = [&](long formularId, PtDate ende, unsigned long an) {
    const TZMVFormularSet::Erstellt e = set->IsMeldungErstellt(formularId, ende, an);
    return std::pair{e.rc, e.ja};
  };
  const std::pair nein{0, false}, ja{0, true};
  EXPECT_EQ(erstellt(110121, bis, 5), nein);  // no message yet
  Meldung(2060, "Entgeltbescheinigung Krankengeld|" + PtString(f->GetFormularKey()));
  EXPECT_EQ(erstellt(110121, bis, 5), ja);
  // Each of the next three calls changes one thing, the employee, the end date or the form id, and
  // each is enough for a no.
  EXPECT_EQ(erstellt(110121, bis, 6), nein);
  EXPECT_EQ(erstellt(110121, von, 5), nein);
  EXPECT_EQ(erstellt(212121, bis, 5), nein);

  // Neither the forms nor their message orders can be read: that is no "no".
  for (const char* tabelle : {"verarb_auftrag_attr", "zmv_formular"}) {
    SCOPED_TRACE(tabelle);
    const std::string name(tabelle);
    // Renaming the table makes reading fail without losing its rows. After renaming it back, the
    // same question must be answered with yes again.
    ASSERT_EQ(PtStatement(*Base(), "ALTER TABLE " + name + " RENAME TO weg").Run(), 0);
    EXPECT_NE(erstellt(110121, bis, 5).first, 0);
    ASSERT_EQ(PtStatement(*Base(), "ALTER TABLE weg RENAME TO " + name).Run(), 0);
    EXPECT_EQ(erstellt(110121, bis, 5), ja);
  }
}

// Here the form is recognised by form id, end of period and the establishment in its client
// filter. A different establishment or a different form id gives a no with rc 0.
TEST_F(FormularSetTest, IsVerdiensterhebungErstellt) {
  TRef<TZMVFormular> f(Neu(4607));
  ASSERT_EQ(f->BeginUpdate(), 0);
  PtDate von(1, 1, 2021), bis(31, 3, 2021);
  EXPECT_EQ(f->SetPeriode(von, bis), 0);
  PtString filter("1001");
  EXPECT_EQ(f->SetMandantFilter(filter), 0);
  ASSERT_EQ(f->CommitUpdate(0), 0);
  const auto erstellt = [&](long formularId, const char* betrieb) {
    const TZMVFormularSet::Erstellt e = set->IsVerdiensterhebungErstellt(formularId, bis, betrieb);
    return std::pair(e.rc, e.ja);
  };
  EXPECT_EQ(erstellt(4607, "1001"), std::pair(0, true));
  EXPECT_EQ(erstellt(4607, "1002"), std::pair(0, false));
  EXPECT_EQ(erstellt(4599, "1001"), std::pair(0, false));
  EXPECT_EQ(erstellt(4700, "1001"), std::pair(0, false));
  // Forms that cannot be read are no answer "not made".
  ASSERT_EQ(PtStatement(*Base(), "ALTER TABLE zmv_formular RENAME TO weg").Run(), 0);
  EXPECT_NE(erstellt(4607, "1002").first, 0);
  ASSERT_EQ(PtStatement(*Base(), "ALTER TABLE weg RENAME TO zmv_formular").Run(), 0);
  EXPECT_EQ(erstellt(4607, "1001"), std::pair(0, true));
}

// --- Moving -------------------------------------------------------------------

TEST_F(FormularSetTest, MoveMeldungenToAnotherClientAndEmployee) {
  TMandant* ziel = GetCurrentRQManager()->CreateMandant(2002, "Ziel GmbH", "m2002.db");
  ASSERT_NE(ziel, nullptr);
  Record(1, 110121, 5, "Schmidt");
  Record(2, 100, 6, "Weber");
  TRef<TAuftrag> a(new TAuftrag(u.Projekt(), 2060));
  // The order keeps the employee number as text in field 1070, so a move has to rewrite this field
  // as well as the client number.
  a->SetAuftrag(1070, "5");
  ASSERT_EQ(a->Store(), 0);

  // Nothing to move: nothing changes.
  EXPECT_EQ(manager->MoveMeldungen(1001, 5, 0, 0, 0), 0);
  EXPECT_EQ(set->Select("1"), 0);
  EXPECT_EQ(set->GetList().GetAt(0)->m_TopfID, u.Mandant()->GetMandantID());

  EXPECT_EQ(manager->MoveMeldungen(1001, 5, 0, 2002, 55), 0);
  // Loaded afresh, because the record in the list was read before the move and need not show the
  // new values.
  auto r = ZmvFormular::Load(Base(), set->GetList().GetAt(0)->GetOid());
  EXPECT_EQ(r->m_TopfID, ziel->GetMandantID());
  EXPECT_EQ(r->m_dwKey, 55u);
  TZMVFormular f(r, nullptr);
  unsigned long an = 0;
  // The employee is kept twice, in the record's key and in the form's own data, and both must read
  // 55.
  f.GetAN(0, an);
  EXPECT_EQ(an, 55u);
  TRef<TAuftrag> b(TAuftrag::Load(u.Mandant(), a->GetAuftragID()));
  PtString wert;
  b->GetAuftrag(1070, wert);
  EXPECT_EQ(wert, "55");
  EXPECT_EQ(b->GetMandantNr(), 2002u);
  EXPECT_EQ(set->Select("2"), 0);
  // Form 2 belongs to employee 6 and must not be carried along.
  EXPECT_EQ(set->GetList().GetAt(0)->m_dwKey, 6u);
}

// A move that fails at any point (every unit it begins, in turn, refused)
// leaves every order and form as it was; the first that gets through moves
// all of them.
TEST_F(FormularSetTest, AMoveThatFailsAnywhereChangesNothing) {
  TMandant* ziel = GetCurrentRQManager()->CreateMandant(2002, "Ziel GmbH", "m2002.db");
  ASSERT_NE(ziel, nullptr);
  const auto form1 = Record(1, 110121, 5, "Schmidt");
  const auto form2 = Record(2, 110121, 5, "Schmidt");
  std::vector<TRef<TAuftrag>> auftraege;
  for (int i = 0; i < 2; ++i) {
    auftraege.emplace_back(new TAuftrag(u.Projekt(), 2060));
    auftraege.back()->SetAuftrag(1070, "5");
    ASSERT_EQ(auftraege.back()->Store(), 0);
  }
  // What the forms and orders hold: pot and employee of each form and the
  // employee of its note, client and employee of each order.
  auto stand = [&] {
    std::vector<std::string> v;
    for (const auto& r : {form1, form2}) {
      auto g = ZmvFormular::Load(Base(), r->GetOid());
      TZMVFormular f(g, nullptr);
      unsigned long an = 0;
      f.GetAN(0, an);
      v.push_back(std::to_string(g->m_TopfID) + "/" + std::to_string(g->m_dwKey) + "/" + std::to_string(an));
    }
    for (const auto& a : auftraege) {
      TRef<TAuftrag> g(TAuftrag::Load(u.Mandant(), a->GetAuftragID()));
      PtString an;
      g->GetAuftrag(1070, an);
      v.push_back(std::to_string(g->GetMandantNr()) + "/" + an.Utf8());
    }
    return v;
  };
  const std::vector<std::string> vorher = stand();

  int nVersuche = 0;
  // Each pass lets nDurch units begin and refuses the next one, so the failure moves one step
  // further each time. Once the move needs no more units than are let through, it succeeds and the
  // loop ends; the limit of 50 stops a move that never does.
  for (int nDurch = 0;; ++nDurch) {
    ASSERT_LT(nDurch, 50);
    SCOPED_TRACE(nDurch);
    PtBase::FailNextBeginUnits(1, nDurch);
    const int rc = manager->MoveMeldungen(1001, 5, 0, 2002, 55);
    // The refusal is withdrawn before anything else is read, so that a pending failure cannot hit
    // the checks. The depth of 0 then shows that the failed move left no unit open.
    PtBase::FailNextBeginUnits(0);
    EXPECT_EQ(Base()->UnitDepth(), 0);
    if (rc == 0) break;
    ++nVersuche;
    EXPECT_EQ(stand(), vorher);
  }
  EXPECT_GT(nVersuche, 4);  // the units of the move, its orders, forms and notes
  const std::string sZiel = std::to_string(ziel->GetMandantID());
  // Forms compare the internal client id, orders the client number 2002. Employee 55 must appear
  // in the record, in the note and in the order.
  EXPECT_EQ(stand(), (std::vector<std::string>{sZiel + "/55/55", sZiel + "/55/55", "2002/55", "2002/55"}));
}
