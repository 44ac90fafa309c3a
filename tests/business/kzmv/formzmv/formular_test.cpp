/*
 * Drives a stored form through locking, writing and unlocking, and checks values, return codes and
 * reported messages. BeginUpdate takes the lock that writes need, and CommitUpdate gives it back,
 * with 0 to keep changed record fields and 1 to drop them; note values are normally stored by
 * their own write. The tests compare the object that wrote with a fresh one loaded from the
 * database, which separates what is in memory from what is stored. Meldungen hands over the
 * reported messages and empties the list, so its place between the calls matters.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularmanager.h"
#include "formzmv/tzmvformularset.h"
#include "bbase/zmvfunc.h"
#include "instkonf/instkonf.h"
#include "prjzmvip/tzmvproject.h"
#include "support/zmvumgebung.h"
#include "trq/fvassert.h"
#include "vakit/arbeitsordner.h"
#include "vakit/messagequeue.h"
#include "vakit/ergebnis.h"

using testsupport::ZmvUmgebung;

namespace {

// This message comes without a source position, so tests compare it as it stands; messages that
// carry one go through Ohne first.
const std::string kNichtGesperrt = "F: Formular ist nicht gesperrt.";

class FormularTest : public ::testing::Test {
 protected:
  // AbsenceDataOfTheNewForm reads back the "K" and the dates given here: begin 1 March 2021, no
  // further date, last day 28 February and end 14 April. The last line throws away what creating
  // the form reported, so that a test starts with an empty message list.
  void SetUp() override {
    TZMVFormularManager* manager = u.Projekt()->GetManager();
    PtString alle;
    manager->GetFormularSet(set, 0, alle);
    ASSERT_EQ(set->CreateFormular(form, 100, "K", PtDate(1, 3, 2021), PtDate::Null(), PtDate(28, 2, 2021),
                                  PtDate(14, 4, 2021)),
              0);
    u.Meldungen();
  }
  // The test framework runs this even after a failed assertion in SetUp, when one or both pointers
  // may still be null. The form goes before the set it came from, and both before the environment
  // u, which is destroyed with the fixture.
  void TearDown() override {
    if (form) form->Forget();
    if (set) set->Forget();
  }
  // A new form object over the stored record, as another window would open it.
  TRef<TZMVFormular> Neu() {
    // The record is loaded again by its object id, so changes that live only in the memory of form
    // do not show in the new object. The definition is shared, because it is not part of the
    // stored record.
    auto record = ZmvFormular::Load(form->GetRecord()->GetBase(), form->GetRecord()->GetOid());
    return TRef<TZMVFormular>(new TZMVFormular(record, form->GetDefinition()));
  }
  // A change of value 1000 made after the form read it, and what the form
  // then reads after BeginUpdate.
  struct Fall {
    const char* name;
    std::function<void()> aenderung;
    // Value 1000 as the next BeginUpdate must find it; "a" where the change leaves the form's
    // first write in force.
    const char* erwartet;
  };
  // The changes of this connection: none, by another object of the form
  // ("b"), by a raw statement ("d"); the form wrote "a" before.
  std::vector<Fall> Aenderungen(PtBase* base) {
    // The steps return void because an ASSERT inside them leaves just the step and not the test,
    // which then goes on to its own checks. The raw statement names no form and changes number
    // 1000 in every note of the table.
    return {
        {"nothing changed", [] {}, "a"},
        {"another object of the form",
         [this] {
           TRef<TZMVFormular> anderes = Neu();
           ASSERT_EQ(anderes->BeginUpdate(), 0);
           EXPECT_EQ(anderes->SetID(1000, "b"), 0);
           EXPECT_EQ(anderes->CommitUpdate(0), 0);
         },
         "b"},
        {"a statement of the connection",
         [base] { ASSERT_EQ(base->Exec("UPDATE notiz_param SET text = 'd' WHERE nr = 1000"), 0); }, "d"},
    };
  }
  // The return code is dropped, so an empty result can mean a stored empty text, a missing number
  // or a form without a note. Tests that must tell these apart use IsIDVorhanden or GetID
  // directly.
  PtString Wert(TZMVFormular* f, unsigned int nr) {
    PtString t;
    f->GetID(nr, t);
    return t;
  }

  // Declared before the two pointers and torn down after TearDown has run, so the project and its
  // database outlive the form and the set.
  ZmvUmgebung u;
  TZMVFormularSet* set = nullptr;
  TZMVFormular* form = nullptr;
};

// The search starts at 3 to pass over the ": " of the leading "F: ". "F: formzmv,120: Text" is cut
// behind the second ": " and becomes "F: Text"; a line without that prefix comes back unchanged.
// This keeps the expected texts free of line numbers that move with each edit.
std::string Ohne(const std::string& zeile) {
  // The line without its source position "formzmv,<line>: ".
  auto p = zeile.find(": ", 3);
  return zeile.rfind("F: formzmv,", 0) == 0 && p != std::string::npos ? "F: " + zeile.substr(p + 2) : zeile;
}

}  // namespace

TEST_F(FormularTest, SetIDRefusesInternalNumbersAndUnlockedForms) {
  EXPECT_EQ(form->SetID(1000, "a"), -1);
  EXPECT_EQ(u.Meldungen(), std::vector<std::string>{kNichtGesperrt});
  ASSERT_EQ(form->BeginUpdate(), 0);
  // 999 is the last internal number and 1000 the first a caller may write. The refusal leaves the
  // lock in place, so the following write of 1000 succeeds without a new BeginUpdate.
  EXPECT_EQ(form->SetID(999, "a"), -1);
  auto lines = u.Meldungen();
  ASSERT_EQ(lines.size(), 1u);
  // The prefix is checked on the raw line, because Ohne would accept a message with or without a
  // source position.
  EXPECT_EQ(lines[0].rfind("F: formzmv,", 0), 0u);
  EXPECT_EQ(Ohne(lines[0]), "F: Formularfehler: IDs kleiner 1000 sind für interne Daten reserviert.");
  EXPECT_EQ(form->SetID(1000, "a"), 0);
  EXPECT_TRUE(form->IsModified());
  EXPECT_EQ(form->CommitUpdate(0), 0);
  EXPECT_EQ(Wert(Neu().Get(), 1000), "a");
  EXPECT_EQ(Wert(Neu().Get(), 999), "");
  EXPECT_TRUE(u.Meldungen().empty());
}

TEST_F(FormularTest, GetIDOfAMissingNumberAndWithoutNote) {
  // The text is filled beforehand so that the check proves GetID empties it. A missing number is a
  // success with an empty text; a form without a note empties the text too but answers -1.
  PtString t("x");
  EXPECT_EQ(form->GetID(4711, t), 0);
  EXPECT_EQ(t, "");
  EXPECT_TRUE(form->IsIDVorhanden(400));
  EXPECT_FALSE(form->IsIDVorhanden(4711));
  TZMVFormular leer(std::make_shared<ZmvFormular>(form->GetRecord()->GetBase()), nullptr);
  t = "x";
  EXPECT_EQ(leer.GetID(1000, t), -1);
  EXPECT_EQ(t, "");
}

TEST_F(FormularTest, LockUnlockAndASecondWorkstation) {
  // Unlocking a form that is not locked and locking one that is both fail with a message and
  // change nothing. BeginUpdate in between takes the same lock that LockObject then finds held.
  EXPECT_EQ(form->UnLockObject(), -1);
  EXPECT_EQ(Ohne(u.Meldungen().at(0)), "F: Fehler beim Entsperren, Formular ist nicht gesperrt!");
  ASSERT_EQ(form->BeginUpdate(), 0);
  EXPECT_EQ(form->LockObject(), -1);
  EXPECT_EQ(Ohne(u.Meldungen().at(0)), "F: Fehler beim Sperren, Formular ist bereits gesperrt!");

  // The second workstation has its own connection. It is declared before the form that uses its
  // base, so it is destroyed after it.
  auto ws2 = u.Demo().ZweiterArbeitsplatz();
  PtBase* base2 = ws2->GetMandantByNr(1001)->GetBase();
  TZMVFormular anderes(ZmvFormular::Load(base2, form->GetRecord()->GetOid()), form->GetDefinition());
  // Losing the lock to another workstation is answered by the return code alone: the one message
  // expected below comes from the SetID that follows on the unlocked form.
  EXPECT_EQ(anderes.BeginUpdate(), -1);
  EXPECT_EQ(anderes.SetID(1000, "b"), -1);
  EXPECT_EQ(u.Meldungen(), std::vector<std::string>{kNichtGesperrt});
  EXPECT_EQ(form->SetID(1000, "a"), 0);
  EXPECT_EQ(form->CommitUpdate(0), 0);
  // This object was loaded before "a" was written. It shows the new value because BeginUpdate
  // reads the note again once the lock is held.
  ASSERT_EQ(anderes.BeginUpdate(), 0);
  PtString t;
  anderes.GetID(1000, t);
  EXPECT_EQ(t, "a");
  EXPECT_EQ(anderes.CommitUpdate(1), 0);
}

TEST_F(FormularTest, BeginUpdateMakesTheNoteOfARecordWithout) {
  // Stored directly, without CreateFormular, the record has no note yet. The definition may be
  // null here, as note values do not need it.
  auto record = std::make_shared<ZmvFormular>(form->GetRecord()->GetBase());
  record->m_TopfID = 77;
  ASSERT_EQ(record->Store(), 0);
  TRef<TZMVFormular> f(new TZMVFormular(record, nullptr));
  EXPECT_FALSE(f->IsIDVorhanden(1000));
  ASSERT_EQ(f->BeginUpdate(), 0);
  EXPECT_EQ(f->SetID(1000, "neu"), 0);
  EXPECT_EQ(f->CommitUpdate(0), 0);
  TZMVFormular wieder(ZmvFormular::Load(record->GetBase(), record->GetOid()), nullptr);
  PtString t;
  EXPECT_EQ(wieder.GetID(1000, t), 0);
  EXPECT_EQ(t, "neu");
}

// Inside one unit a form does not read again what it wrote itself; what
// changed since (by another object, a raw statement, or a rolled-back
// nested unit) it reads again.
TEST_F(FormularTest, BeginUpdateInsideAUnitSeesWhatChangedSinceItsOwnWrite) {
  // The base is shared by the form, the units and the raw statement, so everything in this test
  // happens inside one transaction.
  PtBase* base = form->GetRecord()->GetBase();
  std::vector<Fall> faelle = Aenderungen(base);
  faelle.push_back(
      Fall{"its own write in a nested unit rolled back",
       [this, base] {
         // The inner unit goes out of scope without a commit, which takes back "c" in the database
         // although CommitUpdate returned 0. The form object still holds "c" in memory, so the
         // next BeginUpdate has to read again; it finds the "a" of the outer unit.
         PtStoreUnit innen(base);
         ASSERT_EQ(innen.Begun(), 0);
         ASSERT_EQ(form->BeginUpdate(), 0);
         EXPECT_EQ(form->SetID(1000, "c"), 0);
         EXPECT_EQ(form->CommitUpdate(0), 0);
       },
       "a"});
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    PtStoreUnit einheit(base);
    ASSERT_EQ(einheit.Begun(), 0);
    ASSERT_EQ(form->BeginUpdate(), 0);
    EXPECT_EQ(form->SetID(1000, "a"), 0);
    // The lock has to be given back before the change runs: two of the steps lock the same form
    // again, one of them through another object, and a held lock is refused on the same connection
    // as well.
    ASSERT_EQ(form->CommitUpdate(0), 0);
    f.aenderung();
    ASSERT_EQ(form->BeginUpdate(), 0);
    EXPECT_EQ(Wert(form, 1000), f.erwartet);
    EXPECT_EQ(form->CommitUpdate(1), 0);
    // The unit rolls back: the next case starts from the stored form.
  }
  EXPECT_TRUE(u.Meldungen().empty());
}

// A form opened reads its note, and once its lock is held reads it again
// only when the database changed since: what changed between the two, on
// this connection or another workstation, is seen.
TEST_F(FormularTest, BeginUpdateSeesWhatChangedSinceTheFormWasOpened) {
  ASSERT_EQ(form->BeginUpdate(), 0);
  EXPECT_EQ(form->SetID(1000, "a"), 0);
  ASSERT_EQ(form->CommitUpdate(0), 0);
  PtBase* base = form->GetRecord()->GetBase();
  auto ws2 = u.Demo().ZweiterArbeitsplatz();
  PtBase* base2 = ws2->GetMandantByNr(1001)->GetBase();
  // No unit surrounds these cases, so their changes stay stored and the order counts. "nothing
  // changed" expects the "a" written above and has to run before the steps that leave "b", "d" and
  // "e" behind.
  std::vector<Fall> faelle = Aenderungen(base);
  faelle.push_back(Fall{"another workstation",
                        [base2] { ASSERT_EQ(base2->Exec("UPDATE notiz_param SET text = 'e' WHERE nr = 1000"), 0); },
                        "e"});
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    // Opened before the change, so the object starts with the old note. Opened after it, the first
    // read would already give the expected value and the second read under the lock would go
    // untested.
    TRef<TZMVFormular> geoeffnet = Neu();
    f.aenderung();
    ASSERT_EQ(geoeffnet->BeginUpdate(), 0);
    EXPECT_EQ(Wert(geoeffnet.Get(), 1000), f.erwartet);
    EXPECT_EQ(geoeffnet->CommitUpdate(1), 0);
  }
  EXPECT_TRUE(u.Meldungen().empty());
}

TEST_F(FormularTest, ModifiedFlagAndDataStatus) {
  ASSERT_EQ(form->BeginUpdate(), 0);
  EXPECT_TRUE(form->HasData());  // tracking never started
  EXPECT_EQ(form->SetID(1000, "gleich"), 0);
  EXPECT_EQ(form->CommitUpdate(0), 0);

  TRef<TZMVFormular> f = Neu();
  // From here this object keeps the data status under number 350. The number is at first absent,
  // then "NODATA" after an empty write to an unset number, then "HASDATA" once a stored value
  // changes. The later empty write to 1003 shows that "HASDATA" does not fall back.
  f->StartRecordModification();
  ASSERT_EQ(f->BeginUpdate(), 0);
  EXPECT_FALSE(f->HasData());
  EXPECT_EQ(f->SetID(1000, "gleich"), 0);  // the stored value again: nothing changes
  EXPECT_FALSE(f->IsModified());
  EXPECT_FALSE(f->IsIDVorhanden(350));
  EXPECT_EQ(f->SetID(1001, "erster"), 0);  // a first value is no change of data
  EXPECT_TRUE(f->IsModified());
  EXPECT_FALSE(f->IsIDVorhanden(350));
  EXPECT_EQ(f->SetID(1002, ""), 0);  // empty while unset: NODATA
  EXPECT_EQ(Wert(f.Get(), 350), "NODATA");
  EXPECT_EQ(f->SetID(1001, "zweiter"), 0);  // a stored value changed: HASDATA
  EXPECT_EQ(Wert(f.Get(), 350), "HASDATA");
  EXPECT_TRUE(f->HasData());
  EXPECT_EQ(f->SetID(1003, ""), 0);  // HASDATA stays
  EXPECT_EQ(Wert(f.Get(), 350), "HASDATA");
  EXPECT_EQ(f->CommitUpdate(0), 0);
}

TEST_F(FormularTest, CommitWithoutAUnitStaysLockedAndDiscardUnlocks) {
  ASSERT_EQ(form->BeginUpdate(), 0);
  EXPECT_EQ(form->SetID(1000, "gespeichert"), 0);
  PtDate von(1, 1, 2021), bis(31, 1, 2021);
  // Set straight in the record and not through SetName, so that it exists in memory alone until a
  // CommitUpdate(0) stores the record.
  form->GetRecord()->m_Name = "nur im Speicher";
  // Makes the next attempt to begin a unit fail, once. CommitUpdate(0) needs a unit to store the
  // record and answers -11; the lock stays, so the caller can try again or drop the change.
  // CommitUpdate(1) drops it: the record is put back to its stored state, name included, and the
  // form is unlocked.
  PtBase::FailNextBeginUnits(1);
  EXPECT_EQ(form->CommitUpdate(0), -11);
  EXPECT_TRUE(form->IsLocked(form->GetRecord()));
  EXPECT_EQ(form->CommitUpdate(1), 0);
  EXPECT_FALSE(form->IsLocked(form->GetRecord()));
  // The note value was stored with its write; the record field not.
  EXPECT_EQ(Wert(Neu().Get(), 1000), "gespeichert");
  EXPECT_EQ(Neu()->GetRecord()->m_Name, "");
  EXPECT_EQ(form->GetRecord()->m_Name, "");
}

namespace {
// A run that writes two values and then answers with the code it was given, so the same writes can
// end in success or failure. aufrufe tells whether DoInTransaction called it at all.
struct Schreiber : TZMVFormular::DoIt {
  TZMVFormular* f;
  int ergebnis;
  int aufrufe = 0;
  Schreiber(TZMVFormular* form, int rc) : f(form), ergebnis(rc) {}
  int Execute() override {
    ++aufrufe;
    EXPECT_EQ(f->SetID(1000, "eins"), 0);
    EXPECT_EQ(f->SetID(1001, "zwei"), 0);
    return ergebnis;
  }
};
}  // namespace

TEST_F(FormularTest, DoInTransactionCommitsOrDropsTheWholeRun) {
  Schreiber s(form, 0);
  // Without the lock the run is refused before Execute is called, hence the count of 0.
  EXPECT_EQ(form->DoInTransaction(s), -11);
  EXPECT_EQ(s.aufrufe, 0);

  ASSERT_EQ(form->BeginUpdate(), 0);
  Schreiber fehlschlag(form, -5);
  // A code other than 0 rolls the unit back and is passed on unchanged. Both values must be gone,
  // in the database and in the form's memory, although each SetID inside the run returned 0. The
  // lock outlives the failed run, so the next one starts without another BeginUpdate.
  EXPECT_EQ(form->DoInTransaction(fehlschlag), -5);
  EXPECT_EQ(fehlschlag.aufrufe, 1);
  EXPECT_FALSE(Neu()->IsIDVorhanden(1000));
  EXPECT_FALSE(form->IsIDVorhanden(1001));

  EXPECT_EQ(form->DoInTransaction(s), 0);
  EXPECT_EQ(Wert(Neu().Get(), 1001), "zwei");
  EXPECT_EQ(form->CommitUpdate(0), 0);
}

namespace {
// Stores a Vorhaben of the form in the run's unit; ergebnis fails the run
// after the store.
struct VorhabenLauf : TZMVFormular::DoIt {
  // Held by reference: the run stores the caller's object and leaves it to the caller to confirm
  // it or let it go once the outcome of the unit is known.
  TZMVFormular::Vorhaben& vorhaben;
  int ergebnis;
  VorhabenLauf(TZMVFormular::Vorhaben& v, int e) : vorhaben(v), ergebnis(e) {}
  int Execute() override {
    // A failed store is reported with its own code. The given result counts only after a
    // successful store, so -5 proves that writes which had reached the database are rolled back.
    if (int rc = vorhaben.Speichere()) return rc;
    return ergebnis;
  }
};
}  // namespace

// While a Vorhaben lives the form's writes stay in memory; it is stored
// whole in one unit, or put back whole: after a cancel and after a failed
// unit the form is, in memory and stored, what it was.
TEST_F(FormularTest, AVorhabenIsStoredInOneUnitOrPutBack) {
  ASSERT_EQ(form->BeginUpdate(), 0);
  ASSERT_EQ(form->SetANNr(0, 7), 0);
  PtString name("Alt");
  ASSERT_EQ(form->SetName(name), 0);
  PtDate von(1, 3, 2021), bis(31, 3, 2021);
  ASSERT_EQ(form->SetPeriode(von, bis), 0);
  // Touches both halves of the form: note values, and record fields such as name, period and
  // status, plus the key field that SetANNr fills. A Vorhaben that put back just one half would
  // show in the comparison.
  const auto aendere = [this] {
    PtString neuerName("Neu");
    PtDate neuVon(1, 4, 2021), neuBis(30, 4, 2021);
    int status = 3;
    EXPECT_EQ(form->ClearANs(), 0);
    EXPECT_EQ(form->SetANNr(0, 9), 0);
    EXPECT_EQ(form->SetName(neuerName), 0);
    EXPECT_EQ(form->SetPeriode(neuVon, neuBis), 0);
    EXPECT_EQ(form->SetStatus(status), 0);
    EXPECT_EQ(form->SetID(1000, "neu"), 0);
  };
  // Packs the state into one string: employee of slot 0, name, start of the period, status, value
  // 1000 and the record's key field. Given form it shows memory, given Neu() it shows the
  // database. In "7 Alt 01.03.2021 0  7" the two blanks stand around the still empty value 1000.
  const auto stand = [](TZMVFormular* f) {
    unsigned long an = 0;
    PtString n, wert;
    PtDate v, b;
    EXPECT_EQ(f->GetAN(0, an), 0);
    EXPECT_EQ(f->GetName(n), 0);
    EXPECT_EQ(f->GetPeriode(v, b), 0);
    vakit::Verwirf(f->GetID(1000, wert), "none: empty");
    return std::to_string(an) + " " + n.Utf8() + " " + v.ToString().Utf8() + " " + std::to_string(f->GetStatus()) +
           " " + wert.Utf8() + " " + std::to_string(f->GetRecord()->m_dwKey);
  };
  const std::string vorher = "7 Alt 01.03.2021 0  7";
  ASSERT_EQ(stand(form), vorher);
  ASSERT_EQ(stand(Neu().Get()), vorher);
  {
    // Held back: nothing reaches the database; given up: all goes back.
    TZMVFormular::Vorhaben vorhaben(*form);
    EXPECT_TRUE(form->IsZurueckgehalten());
    aendere();
    // The form reads its own held-back values, while a fresh object still sees the old state.
    // Leaving the block without storing then brings the form back to that state with no further
    // call.
    EXPECT_EQ(stand(form), "9 Neu 01.04.2021 3 neu 9");
    EXPECT_EQ(stand(Neu().Get()), vorher);
  }
  EXPECT_FALSE(form->IsZurueckgehalten());
  EXPECT_EQ(stand(form), vorher);
  {
    // Stored in a unit that then fails: nothing stays.
    TZMVFormular::Vorhaben vorhaben(*form);
    aendere();
    VorhabenLauf lauf(vorhaben, -5);
    // Two things have to undo this: the failed unit takes the writes out of the database, and the
    // end of the Vorhaben restores the form's memory. The checks after the block look at both.
    EXPECT_EQ(form->DoInTransaction(lauf), -5);
  }
  EXPECT_EQ(stand(form), vorher);
  EXPECT_EQ(stand(Neu().Get()), vorher);
  {
    // Outside a unit it stores nothing.
    TZMVFormular::Vorhaben vorhaben(*form);
    aendere();
    // Speichere does not open a unit of its own. Called outside one it answers -11, and the
    // changes are put back at the end of the block as after a cancel.
    EXPECT_EQ(vorhaben.Speichere(), -11);
  }
  EXPECT_EQ(stand(Neu().Get()), vorher);
  {
    TZMVFormular::Vorhaben vorhaben(*form);
    aendere();
    VorhabenLauf lauf(vorhaben, 0);
    ASSERT_EQ(form->DoInTransaction(lauf), 0);
    // Comes after DoInTransaction has returned 0, when the commit is certain. Confirmed earlier,
    // the form could keep new values in memory that a failed commit has taken out of the database.
    vorhaben.Bestaetige();
  }
  EXPECT_EQ(stand(form), "9 Neu 01.04.2021 3 neu 9");
  EXPECT_EQ(stand(Neu().Get()), "9 Neu 01.04.2021 3 neu 9");
  // The writes go to the database again.
  EXPECT_EQ(form->SetID(1001, "danach"), 0);
  EXPECT_EQ(Wert(Neu().Get(), 1001), "danach");
  // After a cancel, a failed run and a refused store no unit may be left open, or the write just
  // made would hang in a transaction that nobody ends.
  EXPECT_EQ(form->GetRecord()->GetBase()->UnitDepth(), 0);
  EXPECT_EQ(form->CommitUpdate(0), 0);
  EXPECT_TRUE(u.Meldungen().empty());
}

namespace {
// Writes a value and leaves a row that breaks a deferred reference, so the
// unit's commit fails although the run itself succeeded.
struct UnvollstaendigerLauf : TZMVFormular::DoIt {
  TZMVFormular* f;
  explicit UnvollstaendigerLauf(TZMVFormular* form) : f(form) {}
  int Execute() override {
    PtBase* base = f->GetRecord()->GetBase();
    if (f->SetID(1000, "eins") != 0) return -1;
    if (base->Exec("CREATE TEMP TABLE eltern(id INTEGER PRIMARY KEY)") != 0) return -1;
    // The reference is checked at commit and not at the insert. The row with 1 has no parent, yet
    // the INSERT succeeds and Execute returns 0; the violation appears when the unit is committed.
    // This gives a failure that the run itself cannot notice.
    if (base->Exec("CREATE TEMP TABLE kind(e INTEGER REFERENCES eltern(id) DEFERRABLE INITIALLY DEFERRED)") != 0)
      return -1;
    return base->Exec("INSERT INTO kind VALUES(1)");
  }
};
}  // namespace

TEST_F(FormularTest, DoInTransactionReportsAFailedCommit) {
  ASSERT_EQ(form->BeginUpdate(), 0);
  UnvollstaendigerLauf lauf(form);
  // Any code other than 0 will do, because the error comes from the database and not from the run.
  // The form must have dropped its value in memory too, and the lock is still held until
  // CommitUpdate.
  EXPECT_NE(form->DoInTransaction(lauf), 0);
  // Nothing of the run is stored, and the form does not pretend otherwise.
  EXPECT_FALSE(Neu()->IsIDVorhanden(1000));
  EXPECT_FALSE(form->IsIDVorhanden(1000));
  EXPECT_EQ(form->CommitUpdate(1), 0);
}

TEST_F(FormularTest, AnAbortedRunOnANewNoteLeavesNoValueBehind) {
  // A record whose note is made by BeginUpdate: the first store of the note
  // happens inside the run that is then aborted.
  auto record = std::make_shared<ZmvFormular>(form->GetRecord()->GetBase());
  record->m_TopfID = 77;
  ASSERT_EQ(record->Store(), 0);
  TRef<TZMVFormular> f(new TZMVFormular(record, nullptr));
  ASSERT_EQ(f->BeginUpdate(), 0);
  Schreiber fehlschlag(f.Get(), -5);
  // The rollback also removes the first store of the note itself. The form has to forget that it
  // stored one, so that the later write of 1002 stores the note anew, without bringing 1000 and
  // 1001 back.
  EXPECT_EQ(f->DoInTransaction(fehlschlag), -5);
  EXPECT_FALSE(f->IsIDVorhanden(1000));
  EXPECT_FALSE(f->IsIDVorhanden(1001));

  // What the form shows afterwards is what is stored.
  EXPECT_EQ(f->SetID(1002, "drei"), 0);
  EXPECT_EQ(f->CommitUpdate(0), 0);
  TZMVFormular wieder(ZmvFormular::Load(record->GetBase(), record->GetOid()), nullptr);
  EXPECT_FALSE(wieder.IsIDVorhanden(1000));
  EXPECT_FALSE(wieder.IsIDVorhanden(1001));
  EXPECT_EQ(Wert(&wieder, 1002), "drei");
  EXPECT_TRUE(u.Meldungen().empty());
}

TEST_F(FormularTest, AWriteThatCannotBeStoredReportsAndKeepsNothing) {
  ASSERT_EQ(form->BeginUpdate(), 0);
  EXPECT_EQ(form->SetID(1000, "alt"), 0);
  // One failure is armed and the next SetID uses it up. The old value has to survive in memory as
  // well as in the database, and the CommitUpdate at the end finds units working again.
  PtBase::FailNextBeginUnits(1);
  EXPECT_EQ(form->SetID(1000, "neu"), -11);
  EXPECT_EQ(Ohne(u.Meldungen().at(0)),
            "F: Formular konnte nicht gespeichert werden, die Transaktion konnte nicht begonnen werden.");
  EXPECT_EQ(Wert(form, 1000), "alt");
  EXPECT_EQ(Wert(Neu().Get(), 1000), "alt");
  EXPECT_EQ(form->CommitUpdate(0), 0);
}

TEST_F(FormularTest, SlotsAcceptZeroToNine) {
  ASSERT_EQ(form->BeginUpdate(), 0);
  unsigned long nr = 0;
  unsigned short lfd = 0;
  // The two ends of the permitted range; the loop further down takes 10 and -1, the nearest slots
  // outside it.
  for (long slot : {0L, 9L}) {
    EXPECT_EQ(form->SetANNr(slot, 42 + slot), 0);
    EXPECT_EQ(form->GetAN(slot, nr), 0);
    EXPECT_EQ(nr, static_cast<unsigned long>(42 + slot));
    // Mind the order of the arguments: for the running number the value comes first and the slot
    // second, while SetANNr and SetKKNr take the slot first.
    EXPECT_EQ(form->SetANLfdNr(2, slot), 0);
    EXPECT_EQ(form->GetANLfdNr(lfd, slot), 0);
    EXPECT_EQ(lfd, 2);
    EXPECT_EQ(form->SetKKNr(slot, 1234), 0);
    EXPECT_EQ(form->GetKK(slot, nr), 0);
    EXPECT_EQ(nr, 1234u);
  }
  EXPECT_TRUE(u.Meldungen().empty());
  for (long slot : {10L, -1L}) {
    const std::string s = std::to_string(slot);
    EXPECT_EQ(form->GetAN(slot, nr), -1);
    EXPECT_EQ(form->SetANNr(slot, 1), -1);
    EXPECT_EQ(form->GetANLfdNr(lfd, slot), -1);
    EXPECT_EQ(form->SetANLfdNr(1, slot), -1);
    EXPECT_EQ(form->GetKK(slot, nr), -1);
    EXPECT_EQ(form->SetKKNr(slot, 1), -1);
    std::vector<std::string> lines;
    for (const auto& l : u.Meldungen()) lines.push_back(Ohne(l));
    // The messages come in the order of the six calls above, a pair for each kind of number, with
    // the refused slot at the end of the text.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "F: maximale AN-ID ist 9: " + s, "F: maximale AN-ID ist 9: " + s,
                         "F: maximale AN-ID Lfd Nr ist 9: " + s, "F: maximale AN-ID Lfd Nr ist 9: " + s,
                         "F: maximale KK-ID ist 9: " + s, "F: maximale KK-ID ist 9: " + s}));
  }
  unsigned long key = 99;
  // A slot outside the range is no error here: the call returns 0 and sets the key to 0. The two
  // lookups it makes, for the employee and for the running number, each leave their message.
  EXPECT_EQ(form->GetANKey(key, 10), 0);
  EXPECT_EQ(key, 0u);
  std::vector<std::string> lines;
  for (const auto& l : u.Meldungen()) lines.push_back(Ohne(l));
  EXPECT_EQ(lines, (std::vector<std::string>{"F: maximale AN-ID ist 9: 10", "F: maximale AN-ID Lfd Nr ist 9: 10"}));
  EXPECT_EQ(form->CommitUpdate(0), 0);
}

TEST_F(FormularTest, EmployeeSlotsMirrorIntoTheKeyFields) {
  ASSERT_EQ(form->BeginUpdate(), 0);
  EXPECT_FALSE(form->HasANLfdNr());
  EXPECT_FALSE(form->HasLohnANZugeordnet());
  unsigned short lfd = 7;
  EXPECT_EQ(form->GetANLfdNr(lfd, 0), 0);
  EXPECT_EQ(lfd, 0);
  // The key field follows the SetANNr called last, whatever the slot: slot 3 puts 17 there, and
  // slot 0 then replaces it with 5, which is what gets stored.
  EXPECT_EQ(form->SetANNr(3, 17), 0);
  EXPECT_EQ(form->GetRecord()->m_dwKey, 17u);
  EXPECT_EQ(form->SetANNr(0, 5), 0);
  // A running number of 0 is stored as 1, in the note under 120 and in the record's key field
  // alike. Writing 1 afterwards therefore changes nothing, and the key is made from 5 and 1.
  EXPECT_EQ(form->SetANLfdNr(0, 0), 0);
  EXPECT_EQ(Wert(form, 120), "1");
  EXPECT_EQ(form->GetRecord()->m_wKey, 1);
  EXPECT_TRUE(form->HasANLfdNr());
  EXPECT_TRUE(form->HasLohnANZugeordnet());
  EXPECT_EQ(form->SetANLfdNr(1, 0), 0);
  unsigned long key = 0;
  EXPECT_EQ(form->GetANKey(key, 0), 0);
  EXPECT_EQ(key, TZMVFormularSet::GetKey(5, 1));
  EXPECT_EQ(form->CommitUpdate(0), 0);
  EXPECT_EQ(Neu()->GetRecord()->m_dwKey, 5u);

  // Both calls need the lock and report its absence. Under the lock they write start values and do
  // not remove the numbers: the samples below read "0" for 109 and 205 and "1" for 129, in line
  // with the lowest running number being 1.
  EXPECT_EQ(form->ClearANs(), -1);
  EXPECT_EQ(form->ClearKKs(), -1);
  EXPECT_EQ(u.Meldungen(), (std::vector<std::string>{kNichtGesperrt, kNichtGesperrt}));
  ASSERT_EQ(form->BeginUpdate(), 0);
  EXPECT_EQ(form->ClearANs(), 0);
  EXPECT_EQ(form->ClearKKs(), 0);
  EXPECT_EQ(Wert(form, 109), "0");
  EXPECT_EQ(Wert(form, 129), "1");
  EXPECT_EQ(Wert(form, 205), "0");
  EXPECT_EQ(form->GetRecord()->m_dwKey, 0u);
  EXPECT_EQ(form->GetRecord()->m_wKey, 1);
  EXPECT_EQ(form->CommitUpdate(0), 0);
}

TEST_F(FormularTest, AbsenceDataOfTheNewForm) {
  // The variables start with other contents so that the checks prove each was overwritten, also
  // where the new form has no value to give.
  PtString art, nr("vorher"), kz("vorher");
  PtDate beginn, weiteres, letzter, ende, lohn(9, 9, 1999);
  form->GetFehlzeitDaten(art, beginn, weiteres, letzter, ende, nr, kz, lohn);
  EXPECT_EQ(art, "K");
  EXPECT_EQ(beginn, PtDate(1, 3, 2021));
  EXPECT_EQ(weiteres, PtDate::Null());
  EXPECT_EQ(letzter, PtDate(28, 2, 2021));
  EXPECT_EQ(ende, PtDate(14, 4, 2021));
  EXPECT_EQ(nr, "");
  EXPECT_EQ(kz, "false");
  EXPECT_EQ(lohn, PtDate::Null());  // number 36 stayed empty: no date
  EXPECT_EQ(Wert(form, 400), "2");
  PtString text;
  EXPECT_EQ(form->GetFehlzeitEnde(text), 0);
  EXPECT_EQ(text, "14.04.2021");

  ASSERT_EQ(form->BeginUpdate(), 0);
  PtDate erster(5, 1, 2021), zweiter(6, 1, 2021);
  EXPECT_EQ(form->SetFehlzeitDaten("U", PtDate(2, 3, 2021), PtDate(3, 3, 2021), PtDate(1, 3, 2021),
                                   PtDate(31, 2, 2021), "N7", true, erster),
            0);
  // Differs from the call before in the last date alone. Number 36 still reads 05.01.2021 below:
  // once filled, it keeps its first date.
  EXPECT_EQ(form->SetFehlzeitDaten("U", PtDate(2, 3, 2021), PtDate(3, 3, 2021), PtDate(1, 3, 2021),
                                   PtDate(31, 2, 2021), "N7", true, zweiter),
            0);
  // 31 February is not a date. Number 34 held 14.04.2021 from the creation of the form and is
  // emptied, so no outdated end remains.
  EXPECT_EQ(Wert(form, 34), "");  // an invalid end clears it
  EXPECT_EQ(Wert(form, 32), "03.03.2021");
  EXPECT_EQ(Wert(form, 35), "true");
  EXPECT_EQ(Wert(form, 36), "05.01.2021");
  EXPECT_EQ(form->GetFEHLZEITNRBeiAnforderungVorerkrankung(text), 0);
  EXPECT_EQ(text, "N7");
  EXPECT_EQ(form->CommitUpdate(0), 0);

  // On an unlocked form every write reports.
  EXPECT_EQ(form->SetFehlzeitDaten("X", erster, erster, erster, erster, "", false, erster), -1);
  // One call, seven messages: the first refusal does not end the call, and the later writes are
  // tried and refused as well. The kind stays "U".
  EXPECT_EQ(u.Meldungen().size(), 7u);
  EXPECT_EQ(Wert(form, 29), "U");

  TZMVFormular ohneNotiz(std::make_shared<ZmvFormular>(form->GetRecord()->GetBase()), nullptr);
  art = "a";
  beginn = weiteres = letzter = PtDate(1, 1, 2000);
  ende = PtDate(2, 2, 2002);
  nr = "n";
  ohneNotiz.GetFehlzeitDaten(art, beginn, weiteres, letzter, ende, nr, kz, lohn);
  EXPECT_EQ(art, "");
  EXPECT_EQ(beginn, PtDate::Null());
  EXPECT_EQ(weiteres, PtDate::Null());
  EXPECT_EQ(letzter, PtDate::Null());
  // A value the form does not hold is none, never what the caller's
  // variable held before.
  EXPECT_EQ(ende, PtDate::Null());
  EXPECT_EQ(nr, "");
}

TEST_F(FormularTest, NamesAndOtherValues) {
  ASSERT_EQ(form->BeginUpdate(), 0);
  PtString name("Schmidt"), leer;
  EXPECT_EQ(form->SetName(name), 0);
  EXPECT_EQ(form->SetVorname(leer), 0);
  // Name and first name are fields of the record, and setting them leaves the modified flag alone,
  // which SetID sets for a changed note value.
  EXPECT_FALSE(form->IsModified());
  EXPECT_EQ(form->GetRecord()->m_Name, "Schmidt");
  PtString nv;
  form->GetNameVorname(nv);
  // With an empty first name the separating comma is left out too.
  EXPECT_EQ(nv, "Schmidt");
  PtString vorname("Anna");
  EXPECT_EQ(form->SetVorname(vorname), 0);
  nv.Empty();
  form->GetNameVorname(nv);
  EXPECT_EQ(nv, "Schmidt, Anna");

  PtString jahr("2021"), filter("1001");
  EXPECT_EQ(form->SetErstellungsJahr(jahr), 0);
  EXPECT_EQ(form->SetMandantFilter(filter), 0);
  EXPECT_EQ(Wert(form, 70), "2021");
  EXPECT_EQ(Wert(form, 50), "1001");
  unsigned long zeitraum = 0;
  EXPECT_EQ(form->GetZeitraum(zeitraum), 0);
  EXPECT_EQ(zeitraum, 2u);

  PtDate von(1, 3, 2021), bis(31, 3, 2021);
  EXPECT_EQ(form->SetPeriode(von, bis), 0);
  int status = 3;
  EXPECT_EQ(form->SetStatus(status), 0);
  EXPECT_EQ(form->SetFormularTyp(1), 0);
  PtDateTime gesendet(5, 3, 2021, 9, 7, 3);
  EXPECT_EQ(form->SetGesendetAmInFormular(gesendet), 0);
  EXPECT_EQ(form->Set(7, PtDate(24, 12, 2020)), 0);
  form->Set(8, TMonatJahr(PtDate(17, 6, 2021)));
  form->SetDialogTopfID(12);
  // Drops the record's pending fields. The form type and the dialog number set just above are lost
  // and read as 0 again, while period and status had been stored by their own calls.
  EXPECT_EQ(form->CommitUpdate(1), 0);

  // Period and status were stored at once, the other record values dropped.
  TRef<TZMVFormular> f = Neu();
  PtDate v = PtDate::Null(), b = PtDate::Null();
  f->GetPeriode(v, b);
  EXPECT_EQ(v, von);
  EXPECT_EQ(b, bis);
  EXPECT_EQ(f->GetStatus(), 3);
  int typ = -1;
  f->GetFormularTyp(typ);
  EXPECT_EQ(typ, 0);
  EXPECT_EQ(f->GetDialogTopfID(), 0u);

  // The same values once more, this time ended with CommitUpdate(0), so that the form type is kept
  // along with them.
  ASSERT_EQ(form->BeginUpdate(), 0);
  EXPECT_EQ(form->SetGesendetAmInFormular(gesendet), 0);
  EXPECT_EQ(form->Set(7, PtDate(24, 12, 2020)), 0);
  form->Set(8, TMonatJahr(PtDate(17, 6, 2021)));
  EXPECT_EQ(form->SetFormularTyp(1), 0);
  EXPECT_EQ(form->CommitUpdate(0), 0);
  f.Reset(Neu().Release());
  PtDateTime dt = PtDateTime::Null();
  EXPECT_EQ(f->GetGesendetAmInFormular(dt), 0);
  EXPECT_EQ(dt, gesendet);
  PtDate d = PtDate::Null();
  f->Get(7, d);
  EXPECT_EQ(d, PtDate(24, 12, 2020));
  TMonatJahr mj;
  f->Get(8, mj);
  // Month and year are all that is stored: 17 June 2021 comes back as the first of June.
  EXPECT_EQ(mj.GetDate(), PtDate(1, 6, 2021));
  f->GetFormularTyp(typ);
  EXPECT_EQ(typ, 1);

  // Set with a date reports its failure through an assertion and not through a message. The list
  // is cleared first so that exactly one entry can be expected, and the messages checked further
  // down come from SetPeriode and SetStatus alone.
  FV_ClearAssertions();
  EXPECT_EQ(f->Set(9, PtDate(1, 1, 2021)), -1);
  ASSERT_EQ(FV_Assertions().size(), 1u);
  EXPECT_EQ(FV_Assertions()[0].text, "TZMVFormular::Set(..PtDate) fehlgeschlagen");
  EXPECT_EQ(FV_Assertions()[0].expression, "FALSE");
  f->Get(9, d);
  // Unlike GetID, which empties its text, reading a date under a missing number leaves the
  // variable as it was.
  EXPECT_EQ(d, PtDate(24, 12, 2020));  // nothing under 9: unchanged
  EXPECT_EQ(f->SetPeriode(von, bis), -1);
  status = 5;
  EXPECT_EQ(f->SetStatus(status), -1);
  EXPECT_EQ(u.Meldungen(), (std::vector<std::string>{kNichtGesperrt, kNichtGesperrt}));
  EXPECT_EQ(f->GetStatus(), 3);
}

TEST_F(FormularTest, PrintAndChangeDates) {
  ASSERT_EQ(form->BeginUpdate(), 0);
  PtDate gedruckt(3, 5, 2021), geaendert(4, 5, 2021);
  EXPECT_EQ(form->SetLastPrintDate(gedruckt), 0);
  EXPECT_EQ(form->SetLastModifiedDate(geaendert), 0);
  EXPECT_EQ(form->CommitUpdate(1), 0);  // the note has them, the record not
  TRef<TZMVFormular> f = Neu();
  PtDate d;
  // The print date is kept twice, in the note and in the record. When the two disagree the answer
  // is -1, but the date of the note is handed over all the same. Storing the record too, as the
  // second round does, turns the answer into 0.
  EXPECT_EQ(f->GetLastPrintDate(d), -1);
  EXPECT_EQ(d, gedruckt);
  EXPECT_EQ(f->GetLastModifiedDate(d), 0);
  EXPECT_EQ(d, geaendert);
  ASSERT_EQ(f->BeginUpdate(), 0);
  EXPECT_EQ(f->SetLastPrintDate(gedruckt), 0);
  EXPECT_EQ(f->CommitUpdate(0), 0);
  EXPECT_EQ(Neu()->GetLastPrintDate(d), 0);
  EXPECT_EQ(Neu()->GetRecord()->m_DateGedruckt, gedruckt);
}

TEST_F(FormularTest, FormNames) {
  PtString name;
  EXPECT_EQ(form->GetFormularName(name), 0);
  EXPECT_EQ(name, "Mitgliedsbescheinigung");
  form->GetGespeicherterFormularName(name);
  EXPECT_EQ(name, "Mitgliedsbescheinigung");
  struct Fall {
    uint32_t id;
    const char* ohnePunkte;
  };
  // The name is looked up by the number in m_ArbeitnehmerID. The point inside "Nr. 123" is part of
  // the result.
  for (const Fall& f : {Fall{101, "Versicherungsnachweis"}, Fall{103, "Anlage Nr. 123"}}) {
    auto record = std::make_shared<ZmvFormular>(form->GetRecord()->GetBase());
    record->m_ArbeitnehmerID = f.id;
    TZMVFormular x(record, form->GetDefinition());
    EXPECT_EQ(x.GetFormNameOhnePunkte(name), 0);
    EXPECT_EQ(name, f.ohnePunkte);
  }
  // The definition supplies the names, so a form without one answers -1 even though its record is
  // complete.
  TZMVFormular ohneKatalog(form->GetRecordRef(), nullptr);
  EXPECT_EQ(ohneKatalog.GetFormularName(name), -1);
}

TEST_F(FormularTest, DialogData) {
  ASSERT_EQ(form->BeginUpdate(), 0);
  EXPECT_EQ(form->SetID(1001, "3,25"), 0);
  EXPECT_EQ(form->CommitUpdate(0), 0);

  // These values are held in memory beside the note and need no lock. Reading looks at the note
  // first, so 1001 gives the stored 3,25 and not the 9.0 set here, and a second value under one
  // number replaces the first.
  form->SetTZMVFormDialogDaten(1000, 1.5);
  form->SetTZMVFormDialogDaten(1001, 9.0);  // the note's value wins
  form->SetTZMVFormDialogDaten(1002, 42);
  form->SetTZMVFormDialogDaten(1003, true);
  form->SetTZMVFormDialogDaten(1004, PtDate(31, 12, 2020));
  form->SetTZMVFormDialogDaten(1005, TMonatJahr(PtDate(15, 7, 2021)));
  form->SetTZMVFormDialogDaten(1006, "Text");
  form->SetTZMVFormDialogDaten(1007, "erst");
  form->SetTZMVFormDialogDaten(1007, "dann");
  double d = 0;
  form->GetTZMVFormDialogDaten(1000, d);
  EXPECT_DOUBLE_EQ(d, 1.5);
  form->GetTZMVFormDialogDaten(1001, d);
  EXPECT_DOUBLE_EQ(d, 3.25);
  form->GetTZMVFormDialogDaten(1006, d);  // "Text" is no number: the value stays
  EXPECT_DOUBLE_EQ(d, 3.25);
  int i = 0;
  form->GetTZMVFormDialogDaten(1002, i);
  EXPECT_EQ(i, 42);
  // A number found neither in the note nor among the dialog values leaves the variable untouched,
  // so callers can put a default there before they ask.
  i = 5;
  form->GetTZMVFormDialogDaten(1099, i);
  EXPECT_EQ(i, 5);
  bool b = false;
  form->GetTZMVFormDialogDaten(1003, b);
  EXPECT_TRUE(b);
  PtDate dat = PtDate::Null();
  form->GetTZMVFormDialogDaten(1004, dat);
  EXPECT_EQ(dat, PtDate(31, 12, 2020));
  TMonatJahr mj;
  form->GetTZMVFormDialogDaten(1005, mj);
  EXPECT_EQ(mj.GetDate(), PtDate(1, 7, 2021));
  PtString s;
  form->GetTZMVFormDialogDaten(1006, s);
  EXPECT_EQ(s, "Text");
  form->GetTZMVFormDialogDaten(1007, s);
  EXPECT_EQ(s, "dann");

  // Takes the lock and gives it back by itself, so the form must not be locked when this is
  // called. Values are written as text: 1.5 becomes "1,50" with a decimal comma and two places,
  // true becomes "1".
  EXPECT_EQ(form->WriteTZMVFormDialogDaten(), 0);
  EXPECT_FALSE(form->IsLocked(form->GetRecord()));
  EXPECT_TRUE(u.Meldungen().empty());
  TRef<TZMVFormular> f = Neu();
  EXPECT_EQ(Wert(f.Get(), 1000), "1,50");
  EXPECT_EQ(Wert(f.Get(), 1003), "1");
  EXPECT_EQ(Wert(f.Get(), 1004), "31.12.2020");
  EXPECT_EQ(Wert(f.Get(), 1007), "dann");
  // Empties the collected values, so that the following writes carry just the entries set after it
  // and the expected results depend on nothing earlier.
  form->RemoveAllTZMVFormularDialogDaten();
  s = "unberührt";
  form->GetTZMVFormDialogDaten(1099, s);
  EXPECT_EQ(s, "unberührt");

  // An entry under an internal number is refused, the others are written,
  // and the answer says that not everything was.
  form->SetTZMVFormDialogDaten(999, "intern");
  form->SetTZMVFormDialogDaten(1008, "acht");
  EXPECT_EQ(form->WriteTZMVFormDialogDaten(), -1);
  EXPECT_FALSE(form->IsLocked(form->GetRecord()));
  EXPECT_EQ(Wert(Neu().Get(), 1008), "acht");
  EXPECT_EQ(Ohne(u.Meldungen().at(0)), "F: Formularfehler: IDs kleiner 1000 sind für interne Daten reserviert.");

  // While another workstation has the form open nothing is written.
  form->RemoveAllTZMVFormularDialogDaten();
  form->SetTZMVFormDialogDaten(1009, "neun");
  auto ws2 = u.Demo().ZweiterArbeitsplatz();
  PtBase* base2 = ws2->GetMandantByNr(1001)->GetBase();
  TZMVFormular offen(ZmvFormular::Load(base2, form->GetRecord()->GetOid()), nullptr);
  ASSERT_EQ(offen.BeginUpdate(), 0);
  // The lock is tried before the first value is written, so a form held elsewhere gives a single
  // message and nothing of the entry reaches the note.
  EXPECT_EQ(form->WriteTZMVFormDialogDaten(), -1);
  EXPECT_EQ(u.Meldungen(), std::vector<std::string>{
                               "F: Das Formular kann nicht gesperrt werden, die Daten wurden nicht gespeichert."});
  EXPECT_FALSE(Neu()->IsIDVorhanden(1009));
  EXPECT_EQ(offen.CommitUpdate(1), 0);
}

TEST(FormularKonvertierung, DatesAndTexts) {
  struct Fall {
    const char* text;
    PtDate vorher, nachher;
  };
  // The date before the call supplies the parts that the text lacks. "2020" replaces the year of 5
  // June 1999 and gives 5 June 2020; "7.2021" is read as day and year and keeps the month, giving
  // 7 June 2021. An empty text clears the date.
  const Fall faelle[] = {
      {"31.12.2020", PtDate::Null(), PtDate(31, 12, 2020)},
      {"2020", PtDate(5, 6, 1999), PtDate(5, 6, 2020)},
      {"", PtDate(5, 6, 1999), PtDate::Null()},
      {"7.2021", PtDate(5, 6, 1999), PtDate(7, 6, 2021)},
  };
  for (const auto& f : faelle) {
    PtDate d = f.vorher;
    EXPECT_EQ(TZMVFormular::ConvertStringToDate(f.text, d, '.'), 0);
    EXPECT_EQ(d, f.nachher) << f.text;
  }
  // A zero is put before a single character; an empty text stays empty.
  EXPECT_EQ(TZMVFormular::AddNullToPtString("7"), "07");
  EXPECT_EQ(TZMVFormular::AddNullToPtString("12"), "12");
  EXPECT_EQ(TZMVFormular::AddNullToPtString(""), "");
  PtString datum, zeit;
  TZMVFormular::GetPtDateTimeAsString(PtDateTime(5, 3, 2021, 9, 7, 3), datum, zeit);
  // The day keeps its single digit here, while the month and all parts of the time are filled up
  // to two.
  EXPECT_EQ(datum, "5.03.2021");
  EXPECT_EQ(zeit, "09.07.03");
  PtString r("x");
  // An empty text is refused and the result variable stays as it was.
  EXPECT_EQ(TZMVFormular::SpalteFilter("", r), -1);
  EXPECT_EQ(r, "x");
  EXPECT_EQ(TZMVFormular::SpalteFilter("a", r), 0);
}

// --- Client master data and global options ------------------------------------

TEST_F(FormularTest, ClientMasterDataWithAndWithoutThe2012Switch) {
  TZMVFormular* mf = nullptr;
  ASSERT_EQ(set->GetMandantDatenFormular(mf, false), 0);
  // Takes charge of the form returned through the pointer, so that it is also given back when an
  // assertion ends the test early.
  TRef<TZMVFormular> halter(mf);
  ZMVMandantenDaten daten;
  daten.m_Ansprechpartner = "Frau Berg";
  daten.m_Wirtschaftszweig = "25.11";
  daten.m_Tarifbindung2 = 1;
  daten.m_Mindestlohnbranche3 = 7;
  daten.m_Tarifregelung = "TV Metall";
  daten.m_Empfaenger4 = "Postfach";
  daten.m_AbsenderOrt = "Dortmund";
  daten.m_Text1310 = "1310";
  daten.m_Zahl1320 = 12;
  daten.m_Text1330 = "1330";
  daten.m_BerichtsempfaengerKennung = "K1";
  daten.m_Reserve1 = "bleibt";
  // The year is a global setting that decides how the tariff data is stored. With 2012 the flags
  // go to 1401 and following and the text under 1180 is left out; with 2011, further down, the
  // text is stored and the flag reads as 0. The end of this part sets 2021 again for the tests
  // that follow.
  ZMVFunc::Use2012(2012);
  EXPECT_EQ(mf->WriteMandantenDaten(&daten), 0);
  EXPECT_FALSE(mf->IsLocked(mf->GetRecord()));
  EXPECT_FALSE(mf->IsIDVorhanden(1180));
  EXPECT_EQ(Wert(mf, 1402), "1");
  EXPECT_EQ(Wert(mf, 1401), "0");

  ZMVMandantenDaten gelesen;
  // Filled beforehand to show that reading empties a field that is not stored for this year, where
  // skipping it would leave "alt" behind.
  gelesen.m_Tarifregelung = "alt";
  EXPECT_EQ(mf->GetMandantenDaten(&gelesen), 0);
  EXPECT_EQ(gelesen.m_Ansprechpartner, "Frau Berg");
  EXPECT_EQ(gelesen.m_Wirtschaftszweig, "25.11");
  EXPECT_EQ(gelesen.m_Tarifbindung2, 1);
  EXPECT_EQ(gelesen.m_Mindestlohnbranche3, 7);
  EXPECT_EQ(gelesen.m_Tarifregelung, "");
  EXPECT_EQ(gelesen.m_Empfaenger4, "Postfach");
  EXPECT_EQ(gelesen.m_AbsenderOrt, "Dortmund");
  EXPECT_EQ(gelesen.m_Text1310, "1310");
  EXPECT_EQ(gelesen.m_Zahl1320, 12);
  EXPECT_EQ(gelesen.m_Text1330, "1330");
  EXPECT_EQ(gelesen.m_BerichtsempfaengerKennung, "K1");
  EXPECT_EQ(gelesen.m_Reserve1, "");

  ZMVFunc::Use2012(2011);
  daten.m_Zahl1320 = 0;
  EXPECT_EQ(mf->WriteMandantenDaten(&daten), 0);
  EXPECT_EQ(Wert(mf, 1180), "TV Metall");
  ASSERT_EQ(mf->BeginUpdate(), 0);
  // A text that is not a number is read as 0 and does not make GetMandantenDaten fail.
  EXPECT_EQ(mf->SetID(1320, "abc"), 0);
  EXPECT_EQ(mf->CommitUpdate(0), 0);
  EXPECT_EQ(mf->GetMandantenDaten(&gelesen), 0);
  EXPECT_EQ(gelesen.m_Tarifregelung, "TV Metall");
  EXPECT_EQ(gelesen.m_Tarifbindung2, 0);
  EXPECT_EQ(gelesen.m_Zahl1320, 0);
  ZMVFunc::Use2012(2021);

  EXPECT_EQ(mf->GetMandantenDaten(nullptr), -1);
  EXPECT_EQ(mf->WriteMandantenDaten(nullptr), -1);
  // A form open at another workstation is not written, and the caller is
  // told so.
  auto ws2 = u.Demo().ZweiterArbeitsplatz();
  PtBase* base2 = ws2->GetMandantByNr(1001)->GetBase();
  // The first workstation holds the lock for the following attempt. The list of messages is
  // emptied so that the single line expected below belongs to the second workstation.
  ASSERT_EQ(mf->BeginUpdate(), 0);
  u.Meldungen();
  TZMVFormular zweites(ZmvFormular::Load(base2, mf->GetRecord()->GetOid()), nullptr);
  daten.m_Ansprechpartner = "Herr Tal";
  EXPECT_EQ(zweites.WriteMandantenDaten(&daten), -1);
  EXPECT_EQ(u.Meldungen(), std::vector<std::string>{
                               "F: Das Formular kann nicht gesperrt werden, die Daten wurden nicht gespeichert."});
  EXPECT_EQ(Wert(mf, 1100), "Frau Berg");
  EXPECT_EQ(mf->CommitUpdate(1), 0);

  // A value that cannot be stored makes the whole write fail.
  PtBase::FailNextBeginUnits(1);
  // The code of the failed write is passed on to the caller, and the form is unlocked on this way
  // out too. The old contact person stays.
  EXPECT_EQ(mf->WriteMandantenDaten(&daten), -11);
  EXPECT_FALSE(mf->IsLocked(mf->GetRecord()));
  EXPECT_EQ(Wert(mf, 1100), "Frau Berg");
  EXPECT_EQ(Ohne(u.Meldungen().at(0)),
            "F: Formular konnte nicht gespeichert werden, die Transaktion konnte nicht begonnen werden.");
}

TEST_F(FormularTest, GlobalOptionsFromTheProfileWithTheFormAsFallback) {
  TZMVFormular* gf = nullptr;
  ASSERT_EQ(set->GetMandantDatenFormular(gf, true), 0);
  TRef<TZMVFormular> halter(gf);
  ASSERT_EQ(gf->BeginUpdate(), 0);
  // 1100 and 1120 are the form's copies of two options. They count as long as the profile has no
  // entry, which is the state before the first WriteGlobalOptionen.
  EXPECT_EQ(gf->SetID(1100, "/aus/dem/formular/"), 0);
  EXPECT_EQ(gf->SetID(1120, "0"), 0);
  EXPECT_EQ(gf->CommitUpdate(0), 0);

  ZMVOptionenGlobal o;
  o.m_Vorschlagsliste = "alt";
  EXPECT_EQ(gf->GetGlobalOptionen(&o), 0);
  PtString datapath = GetDestinationManager()->GetValue("datapath", "");
  EXPECT_EQ(o.m_JobIn, "/aus/dem/formular/");
  // Neither profile nor form has this option, so it falls back to a file name in the data
  // directory. An empty entry in the profile leads to the same default further down.
  EXPECT_EQ(o.m_SicherungEEL, datapath + "EEL.sav");
  EXPECT_EQ(o.m_TestuebertragungEEL, "0");
  EXPECT_EQ(o.m_Vorschlagsliste, "");

  AWriteLocalProfileSetting("DUEVO", "SicherungEEL", "", "kestramdi.ini");
  o.m_JobIn = "/ziel/";
  o.m_SicherungEEL = "";
  o.m_TestuebertragungEEL = "1";
  o.m_Vorschlagsliste = "Jahr";
  EXPECT_EQ(gf->WriteGlobalOptionen(&o), 0);
  // The form's copy is left alone when the profile accepts the option, so from now on the two
  // differ and the profile wins.
  EXPECT_EQ(Wert(gf, 1100), "/aus/dem/formular/");  // the profile took it
  ZMVOptionenGlobal g;
  gf->GetGlobalOptionen(&g);
  EXPECT_EQ(g.m_JobIn, "/ziel/");
  EXPECT_EQ(g.m_SicherungEEL, datapath + "EEL.sav");
  EXPECT_EQ(g.m_TestuebertragungEEL, "1");
  EXPECT_EQ(g.m_Vorschlagsliste, "Jahr");

  // Another workstation holds the profile past the wait: every option the
  // profile keeps is lost, the form's copy being read only without one, and
  // each is named.
  namespace fs = std::filesystem;
  fs::path profil = fs::path(u.Demo().Ordner()) / "ini" / "kestramdi.ini";
  u.Meldungen();
  {
    vakit::OrdnerSperre anderer;
    ASSERT_TRUE(anderer.Halte(profil.parent_path().string()));
    // With no waiting time the refusal comes at once and the message speaks of 0 seconds. The
    // setting holds for the whole process, which is why 10 seconds are restored before the block
    // ends.
    InstKonfSetzeProfilWarten(std::chrono::milliseconds(0));
    o.m_JobIn = "/gesperrt/";
    // Just one option was changed, but all four are written and so all four are reported. Reading
    // afterwards gives the values the profile had before.
    EXPECT_EQ(gf->WriteGlobalOptionen(&o), -1);
    InstKonfSetzeProfilWarten(std::chrono::seconds(10));
  }
  const std::string belegt =
      " wurde nicht gespeichert: Das Profil ini/kestramdi.ini wird gerade an einem anderen Arbeitsplatz geändert; "
      "nach 0 Sekunden Warten aufgegeben.";
  EXPECT_EQ(u.Meldungen(), (std::vector<std::string>{
                               "F: Die Option \"Zielverzeichnis\"" + belegt,
                               "F: Die Option \"Sicherungsverzeichnis\"" + belegt,
                               "F: Die Option \"Testübertragung\"" + belegt,
                               "F: Die Option \"Voreinstellung der Vorschlagsliste\"" + belegt,
                           }));
  gf->GetGlobalOptionen(&g);
  EXPECT_EQ(g.m_JobIn, "/ziel/");
  EXPECT_EQ(g.m_Vorschlagsliste, "Jahr");

  // A profile that can be neither read nor written: the form keeps the two
  // options it is read for; the other two are lost and named.
  fs::remove(profil);
  // A directory in place of the file makes both reading and writing fail. Now the form's copies
  // take over: "/neu/" goes to 1100 and is read back from there, while the two options without a
  // copy are reported as lost.
  fs::create_directory(profil);
  o.m_JobIn = "/neu/";
  EXPECT_EQ(gf->WriteGlobalOptionen(&o), -1);
  const std::string unlesbar =
      " wurde nicht gespeichert: Das Profil ini/kestramdi.ini kann nicht gelesen werden und bleibt, wie es ist.";
  EXPECT_EQ(u.Meldungen(), (std::vector<std::string>{
                               "F: Die Option \"Sicherungsverzeichnis\"" + unlesbar,
                               "F: Die Option \"Voreinstellung der Vorschlagsliste\"" + unlesbar,
                           }));
  gf->GetGlobalOptionen(&g);
  EXPECT_EQ(g.m_JobIn, "/neu/");
  EXPECT_EQ(g.m_TestuebertragungEEL, "1");
  EXPECT_EQ(g.m_Vorschlagsliste, "");
  EXPECT_EQ(gf->GetGlobalOptionen(nullptr), -1);
  EXPECT_EQ(gf->WriteGlobalOptionen(nullptr), -1);

  // A form that cannot be locked writes nothing, not even to the profile.
  ASSERT_EQ(gf->BeginUpdate(), 0);
  u.Meldungen();
  // This object shares the connection of the form that holds the lock. Two messages come, one from
  // the lock and one from the write; from another workstation the client data test above gets the
  // second alone.
  TZMVFormular zweites(ZmvFormular::Load(gf->GetRecord()->GetBase(), gf->GetRecord()->GetOid()), nullptr);
  o.m_Vorschlagsliste = "Monat";
  EXPECT_EQ(zweites.WriteGlobalOptionen(&o), -1);
  auto lines = u.Meldungen();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(Ohne(lines[0]), "F: Fehler beim Sperren, Formular ist bereits gesperrt!");
  EXPECT_EQ(lines[1], "F: Das Formular kann nicht gesperrt werden, die Daten wurden nicht gespeichert.");
  EXPECT_EQ(gf->CommitUpdate(1), 0);
}
