/*
 * Tests two steps that build on each other: reading an employee's absences from the payroll as
 * records, and finding the status of the certificate made for such an absence. The first fixture
 * scripts the payroll slot by slot and checks both the records and the questions asked. The second
 * works on the demo client: it fetches one absence, stores forms and messages, and asks for the
 * status. The status comes from the absence record, then a stored form that fits it, then the
 * message made for that form, so a test has to create them in that order.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "bbase/zmvfunc.h"
#include "bbase/zmvtauftragreader.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularmanager.h"
#include "formzmv/tzmvformularset.h"
#include "hostdienst/lohnprojekt.h"
#include "prjzmvip/tzmvproject.h"
#include "support/lohnattrappe.h"
#include "support/zmvumgebung.h"
#include "trq/fvassert.h"
#include "trq/rqxml.h"
#include "trq/tauftrag.h"
#include "vakit/tptrlist.h"
#include "support/treffer.h"

using testsupport::ZmvUmgebung;

namespace {

const PtDate kNull_zmvfunc_fehlzeitstatus = PtDate::Null();
using Attribute = std::vector<std::pair<std::string, std::string>>;

// The absence records of a lookup; they belong to the caller.
struct Fehlzeiten {
  TPtrList liste;
  ~Fehlzeiten() {
    // The list knows only untyped pointers. The cast back is needed so that the record's
    // destructor runs.
    for (void* p : liste) delete static_cast<RQXMLItem*>(p);
  }
  RQXMLItem* operator[](int i) const { return static_cast<RQXMLItem*>(liste.GetAt(i)); }
  int Anzahl() const { return liste.GetCount(); }
  std::string Von(int i) const { return (*this)[i]->GetParam("FehlzeitVon").Utf8(); }
  std::vector<std::string> Starts() const {
    std::vector<std::string> out;
    for (int i = 0; i < Anzahl(); ++i) out.push_back(Von(i));
    return out;
  }
  // Keeps the order of the attributes, so comparing the result checks their order as well as their
  // values.
  Attribute Attr(int i) const {
    Attribute out;
    for (const auto& [name, wert] : (*this)[i]->GetParams()) out.emplace_back(name.Utf8(), wert.Utf8());
    return out;
  }
};

// The absence lookups over a scripted payroll: employee 7 has the running
// number 2 at every lookup date.
class FehlzeitLookupTest : public ::testing::Test {
 protected:
  static constexpr unsigned long kAN = 7;
  // Slot answers are stored under this key and not under the bare number 7, so they are found only
  // after the running number has been looked up.
  const unsigned long key = TZMVFormularSet::GetKey(kAN, 2);

  void SetUp() override {
    FV_ClearAssertions();
    lohn.Reset(testsupport::LohnAttrappe::Installiere());
    ASSERT_NE(u.Projekt(), nullptr);
    // 0x10002 cut to 16 bits is 2, the running number in the key above. With the upper bits kept,
    // the key would differ and no slot would be found.
    lohn->Setze(2, kAN, "", TLohnProject::IndexLfdNr, TVariant(0x10002L));  // only the low 16 bits count
    lohn->Setze(2, key, "name", 1, TVariant("Öztürk"));
    lohn->Setze(2, key, "vorname", 1, TVariant("Elif"));
    lohn->Setze(2, key, "AbrMonat", 1, TVariant("01.03.2021"));
  }
  void TearDown() override {
    host::LohnProjekt::Registriere();
    FV_ClearAssertions();
  }
  // One absence slot of the employee.
  void Slot(int slot, long grund, const char* von, const char* bis = "") {
    // A zero key or an empty date is not stored at all, so the double has no answer for that field
    // of the slot.
    if (grund != 0) lohn->Setze(2, key, "FehlzeitGrund", slot, TVariant(grund));
    if (*von) lohn->Setze(2, key, "FehlzeitVon", slot, TVariant(von));
    if (*bis) lohn->Setze(2, key, "FehlzeitBis", slot, TVariant(bis));
  }
  // The slots whose absence key was asked for.
  std::vector<int> GrundSlots() const {
    // The slots come in the order asked, so the last one shows where the walk ended.
    std::vector<int> out;
    for (const auto& f : lohn->FragenNach("FehlzeitGrund")) out.push_back(f.index);
    return out;
  }
  void Liste(Fehlzeiten& f, int formular, PtDate erstes = PtDate::Null()) {
    // The first of the three dates narrows the lookup to one start; null lists every absence that
    // fits the form.
    ZMVFunc::GetFehlzeiten(f.liste, u.Mandant(), kAN, formular, erstes, kNull_zmvfunc_fehlzeitstatus, kNull_zmvfunc_fehlzeitstatus, false);
  }

  ZmvUmgebung u;
  TRef<testsupport::LohnAttrappe> lohn;
};

}  // namespace

TEST_F(FehlzeitLookupTest, RecordOfASlot) {
  Slot(4, 31, "01.03.2021", "14.04.2021");
  lohn->Setze(2, key, "FehlzeitLArbTag", 4, TVariant("26.02.2021"));
  lohn->Setze(2, key, "FehlzeitBeschMonat", 4, TVariant("04.2021"));
  lohn->Setze(2, key, "FehlzeitID", 4, TVariant(100004L));
  Fehlzeiten f;
  const PtDate stichtag(15, 3, 2021);
  // The last date and the flag differ from the other tests, yet the questions checked below carry
  // only the second date.
  ZMVFunc::GetFehlzeiten(f.liste, u.Mandant(), kAN, 1101, PtDate::Null(), stichtag, PtDate(1, 1, 2000), true);
  ASSERT_EQ(f.Anzahl(), 1);
  EXPECT_EQ(f.Attr(0), (Attribute{{"nummer", std::to_string(key)},
                                  {"FehlzeitVon", "01.03.2021"},
                                  {"FehlzeitGrund", "31"},
                                  {"FehlzeitBeschMonat", "04.2021"},
                                  {"FehlzeitLArbTag", "26.02.2021"},
                                  {"name", "Öztürk"},
                                  {"vorname", "Elif"},
                                  {"FehlzeitID", "100004"},
                                  {"AbrMonat", "01.03.2021"},
                                  {"FehlzeitBis", "14.04.2021"}}));
  // Everything is read at the lookup date: here the second date.
  ASSERT_FALSE(lohn->m_Fragen.empty());
  for (const auto& frage : lohn->m_Fragen) {
    EXPECT_EQ(frage.lohnType, 2) << frage.name;
    EXPECT_EQ(frage.from, stichtag) << frage.name;
    EXPECT_EQ(frage.to, stichtag) << frage.name;
  }
  // The running number has to be asked first and under the bare employee number, because the key
  // for the other questions is built from it.
  EXPECT_EQ(lohn->m_Fragen.front().index, TLohnProject::IndexLfdNr);
  EXPECT_EQ(lohn->m_Fragen.front().key, kAN);
  // Empty slots do not end the walk: slots 1 to 3 have no key, slot 4 is found, and all 30 are
  // asked.
  EXPECT_EQ(GrundSlots().size(), 30u);
}

// The slots differ in start date, so the list of starts tells which slots a form accepted. Slot 2
// has no key and is missing everywhere, even for form 0, which takes any other slot.
TEST_F(FehlzeitLookupTest, FormTestPerAbsenceKey) {
  Slot(1, 31, "01.02.2021");
  Slot(2, 0, "01.03.2021");  // an empty slot with a start
  Slot(3, 64, "01.04.2021");
  Slot(4, 41, "01.05.2021");
  Slot(5, 50, "01.06.2021");
  Slot(6, 50, "01.07.2021");
  Slot(7, 21, "01.08.2021");
  // Slots 5 and 6 both have key 50. With the certificate only slot 6 passes for 1741, while 1742
  // takes neither.
  lohn->Setze(2, key, "FehlzeitAUBescheinigung", 6, TVariant(1L));  // slot 6 only
  struct Fall {
    int formular;
    std::vector<std::string> starts;
  };
  const Fall faelle[] = {
      {1101, {"01.02.2021", "01.04.2021"}},  // 64 counts as 31
      {1202, {"01.08.2021"}},
      {1742, {"01.02.2021", "01.04.2021", "01.05.2021", "01.08.2021"}},
      {1741, {"01.02.2021", "01.04.2021", "01.07.2021"}},  // 50 with an incapacity certificate
      {0, {"01.02.2021", "01.04.2021", "01.05.2021", "01.06.2021", "01.07.2021", "01.08.2021"}},
  };
  for (const auto& fall : faelle) {
    Fehlzeiten f;
    Liste(f, fall.formular);
    EXPECT_EQ(f.Starts(), fall.starts) << fall.formular;
  }
  // The key 64 stays in the record.
  Fehlzeiten f;
  Liste(f, 1101);
  EXPECT_EQ(f[1]->GetParam("FehlzeitGrund"), "64");
  // Any form is no error of the form mapping.
  EXPECT_TRUE(FV_Assertions().empty());
}

// Slot n starts on day n of March, so the wanted 05.03.2021 is slot 5. Slots 6 to 8 fit the form
// as well but are not even asked.
TEST_F(FehlzeitLookupTest, FirstDateFindsOneSlotAndEndsTheWalk) {
  for (int slot = 1; slot <= 8; ++slot) Slot(slot, 31, ("0" + std::to_string(slot) + ".03.2021").c_str());
  Fehlzeiten f;
  Liste(f, 1101, PtDate(5, 3, 2021));
  ASSERT_EQ(f.Anzahl(), 1);
  EXPECT_EQ(f.Von(0), "05.03.2021");
  EXPECT_EQ(GrundSlots(), (std::vector<int>{1, 2, 3, 4, 5}));

  // A first date that no slot starts on finds nothing.
  Fehlzeiten keine;
  Liste(keine, 1101, PtDate(9, 3, 2021));
  EXPECT_EQ(keine.Anzahl(), 0);
}

// A missing start drops the slot, an impossible one does not: "31.02.2021" is listed as the
// payroll gave it, only without name, first name and payroll month.
TEST_F(FehlzeitLookupTest, SlotsWithoutAValidStart) {
  Slot(1, 31, "");             // no start: not listed
  Slot(2, 31, "31.02.2021");  // a start that is no date: listed, names not read
  Slot(3, 31, "01.03.2021");
  Slot(4, 31, "01.03.2021");  // the same start: names not read again
  Fehlzeiten f;
  Liste(f, 1101);
  EXPECT_EQ(f.Starts(), (std::vector<std::string>{"31.02.2021", "01.03.2021", "01.03.2021"}));
  EXPECT_EQ(f[0]->GetParam("name"), "");
  EXPECT_EQ(f[0]->GetParam("AbrMonat"), "");
  EXPECT_EQ(f[1]->GetParam("name"), "Öztürk");
  EXPECT_EQ(f[2]->GetParam("vorname"), "Elif");
  // Three records but one question: slot 2 has no date to ask at, slot 3 reads the names, and slot
  // 4 reuses them because its start is the same.
  EXPECT_EQ(lohn->FragenNach("name").size(), 1u);

  // Without the form test: only the starts that are dates, whatever the key.
  Slot(5, 0, "01.04.2021");
  Fehlzeiten alle;
  // This lookup has the opposite rule: the start must be a real date, so slot 2 drops out, but no
  // key is needed, so slot 5 comes in with an empty one.
  ZMVFunc::GetFehlzeitenByFehlzeitbeginn(alle.liste, u.Mandant(), kAN, PtDate(1, 3, 2021), kNull_zmvfunc_fehlzeitstatus);
  EXPECT_EQ(alle.Starts(), (std::vector<std::string>{"01.03.2021", "01.03.2021", "01.04.2021"}));
  EXPECT_EQ(alle[2]->GetParam("FehlzeitGrund"), "");

  Fehlzeiten eine;
  // The last date is the start that is wanted. The date before it does not narrow the list, since
  // the call above returned the April absence too.
  ZMVFunc::GetFehlzeitenByFehlzeitbeginn(eine.liste, u.Mandant(), kAN, PtDate(1, 3, 2021), PtDate(1, 4, 2021));
  ASSERT_EQ(eine.Anzahl(), 1);
  EXPECT_EQ(eine.Von(0), "01.04.2021");
}

// The slot would be found with a client, so the empty list is due to the null pointer. The payroll
// is not asked at all in that case.
TEST_F(FehlzeitLookupTest, NothingWithoutClientOrPayroll) {
  Slot(1, 31, "01.03.2021");
  Fehlzeiten f;
  ZMVFunc::GetFehlzeiten(f.liste, nullptr, kAN, 1101, kNull_zmvfunc_fehlzeitstatus, kNull_zmvfunc_fehlzeitstatus, kNull_zmvfunc_fehlzeitstatus, false);
  ZMVFunc::GetFehlzeitenByFehlzeitbeginn(f.liste, nullptr, kAN, kNull_zmvfunc_fehlzeitstatus, kNull_zmvfunc_fehlzeitstatus);
  EXPECT_EQ(f.Anzahl(), 0);
  EXPECT_TRUE(lohn->m_Fragen.empty());
}

// --- over the demo data ------------------------------------------------------------

namespace {

// The status of the certificate of an absence, over the demo client:
// Anna Schmidt (employee 1) is sick from 01.03.2021 (absence slot 1).
class FehlzeitStatusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    projekt = u.Projekt();
    ASSERT_NE(projekt, nullptr);
    ZMVFunc::GetFehlzeiten(fehlzeiten.liste, u.Mandant(), 1, 1101, kNull_zmvfunc_fehlzeitstatus, kNull_zmvfunc_fehlzeitstatus, kNull_zmvfunc_fehlzeitstatus, false);
    // The status helper reads record 0 without a check of its own, so the setup has to end here if
    // the absence is missing.
    ASSERT_EQ(fehlzeiten.Anzahl(), 1);
  }
  // A stored income certificate (group 1101) of an employee for an absence.
  TZMVFormular* Formular(long formularId, unsigned long an, const PtDate& beginn, const PtDate& letzterArbTag,
                         const PtDate& lohnBeginn = PtDate::Null()) {
    // The set is released when this method returns. Callers take the returned form into a TRef at
    // once.
    TRef<TZMVFormularSet> set(new TZMVFormularSet(projekt->GetManager()));
    TZMVFormular* f = nullptr;
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and is allowed only
    // in void functions.
    EXPECT_EQ(set->CreateFormular(f, formularId, "Krankheit", beginn, kNull_zmvfunc_fehlzeitstatus, letzterArbTag, PtDate(14, 4, 2021)), 0);
    EXPECT_EQ(f->BeginUpdate(), 0);
    EXPECT_EQ(f->SetANNr(0, an), 0);
    // The start of the payroll absence is a separate value beside the form's own start. Without
    // the last argument the form does not get one.
    if (lohnBeginn.IsDate()) {
      PtDate lb = lohnBeginn;
      EXPECT_EQ(f->SetFehlzeitDaten("Krankheit", beginn, kNull_zmvfunc_fehlzeitstatus, letzterArbTag, PtDate(14, 4, 2021), "", false, lb), 0);
    }
    EXPECT_EQ(f->CommitUpdate(0), 0);
    return f;
  }
  void Meldung(TZMVFormular* f, int status) {
    PtString name;
    f->GetGespeicherterFormularName(name);
    TRef<TAuftrag> a(new TAuftrag(projekt, 2060));
    // This name links the message to its form: the stored form name, a bar and the form key. The
    // form must therefore be saved before its message is made.
    a->SetAuftragsname(name + "|" + PtString(f->GetFormularKey()));
    a->SetAuftrag(1730, "N");
    a->SetAuftrag(1025, ZMVTAuftragReader::CreateStornoKey(PtDateTime(2, 3, 2021, 9, 0, 0)));
    a->SetStatus(status);
    ASSERT_EQ(a->Store(), 0);
  }
  // Asks about the same absence of Anna Schmidt each time, whatever employee or group is passed.
  // With another one the record stays hers, and only the search for forms changes.
  PtString Status(TZMVFormularSet* liste = nullptr, int gruppe = 1101, unsigned long an = 1) {
    return ZMVFunc::StatusDerFehlzeit(projekt, liste, TZMVFormularSet::GetKey(an, 0), gruppe, fehlzeiten[0]);
  }

  // Declared before the project pointer and the records, so it is destroyed after them. The
  // pointer is not owned by the fixture.
  ZmvUmgebung u;
  TZMVProject* projekt = nullptr;
  Fehlzeiten fehlzeiten;
};

}  // namespace

TEST_F(FehlzeitStatusTest, DemoAbsenceRecord) {
  EXPECT_EQ(fehlzeiten.Attr(0), (Attribute{{"nummer", "1"},
                                           {"FehlzeitVon", "01.03.2021"},
                                           {"FehlzeitGrund", "31"},
                                           {"FehlzeitBeschMonat", "04.2021"},
                                           {"FehlzeitLArbTag", "26.02.2021"},
                                           {"name", "Schmidt"},
                                           {"vorname", "Anna"},
                                           {"FehlzeitID", "100001"},
                                           {"AbrMonat", "01.03.2021"},
                                           {"FehlzeitBis", "14.04.2021"}}));
  Fehlzeiten kinderpflege;
  // Same employee, other form: the child's sickness does not show up in the 1101 list, whose count
  // the setup has checked.
  ZMVFunc::GetFehlzeiten(kinderpflege.liste, u.Mandant(), 1, 1202, kNull_zmvfunc_fehlzeitstatus, kNull_zmvfunc_fehlzeitstatus, kNull_zmvfunc_fehlzeitstatus, false);
  // Her child's sickness of January 2021 (absence key 21).
  EXPECT_EQ(kinderpflege.Anzahl(), 1);
}

// The status climbs step by step: no form gives "Unbekannt", a form without a message "Nicht
// erstellt", a message with status 1 "Erstellt" and with 128 "Gesendet".
TEST_F(FehlzeitStatusTest, StatusOfTheFormMadeForTheAbsence) {
  EXPECT_EQ(Status(), "Unbekannt");
  TRef<TZMVFormular> f(Formular(110121, 1, PtDate(1, 3, 2021), PtDate(26, 2, 2021)));
  EXPECT_EQ(Status(), "Nicht erstellt");
  Meldung(f.Get(), 1);
  EXPECT_EQ(Status(), "Erstellt");
  // The message is written into a transmission file.
  VerarbAuftragQuery q;
  q.SetFormular(2060);
  // Finds the message stored above by its form number 2060 and raises its status in place, as
  // opposed to storing a second one.
  for (int64_t id : testsupport::Treffer(q, u.Mandant()->GetBase())) {
    TRef<TAuftrag> a(TAuftrag::Load(u.Mandant(), id));
    a->SetStatus(128);
    ASSERT_EQ(a->Store(), 0);
  }
  EXPECT_EQ(Status(), "Gesendet");
  // Only the form's own employee and group.
  EXPECT_EQ(Status(nullptr, 1101, 2), "Unbekannt");
  EXPECT_EQ(Status(nullptr, 1202), "Unbekannt");
}

// Each form misses the absence in one respect only. All get a message with status 128, so a single
// wrong match would show as "Gesendet".
TEST_F(FehlzeitStatusTest, FormsThatDoNotBelongToTheAbsence) {
  // Another start, no last working day in either place, another employee.
  TRef<TZMVFormular> a(Formular(110121, 1, PtDate(2, 3, 2021), PtDate(26, 2, 2021)));
  TRef<TZMVFormular> b(Formular(110121, 1, PtDate(1, 3, 2021), kNull_zmvfunc_fehlzeitstatus));
  TRef<TZMVFormular> c(Formular(110121, 2, PtDate(1, 3, 2021), PtDate(26, 2, 2021)));
  // Made for the payroll absence of another start.
  TRef<TZMVFormular> d(Formular(110121, 1, PtDate(1, 3, 2021), PtDate(26, 2, 2021), PtDate(15, 2, 2021)));
  for (TZMVFormular* f : {a.Get(), b.Get(), c.Get(), d.Get()}) Meldung(f, 128);
  EXPECT_EQ(Status(), "Unbekannt");

  // The last working day of the form field counts as well.
  ASSERT_EQ(b->BeginUpdate(), 0);
  // The same day as the last working day in the absence record. Form b lacked nothing else, so
  // filling this field is enough to make it match.
  ASSERT_EQ(b->SetID(1309, "26.02.2021"), 0);
  ASSERT_EQ(b->CommitUpdate(0), 0);
  EXPECT_EQ(Status(), "Gesendet");
}

// The counterpart to the form made for 15.02.2021: here the start of the payroll absence is set as
// well and agrees with the record, so the form is accepted.
TEST_F(FehlzeitStatusTest, PayrollAbsenceStartDecides) {
  TRef<TZMVFormular> f(Formular(110121, 1, PtDate(1, 3, 2021), PtDate(26, 2, 2021), PtDate(1, 3, 2021)));
  Meldung(f.Get(), 1);
  EXPECT_EQ(Status(), "Erstellt");
}

// The list passed in is filled by the call and may start empty. It grows from 0 to the one
// matching form, so a caller must not count on its former content.
TEST_F(FehlzeitStatusTest, AGivenListIsFilteredAnew) {
  TRef<TZMVFormular> f(Formular(110121, 1, PtDate(1, 3, 2021), PtDate(26, 2, 2021)));
  Meldung(f.Get(), 128);
  TRef<TZMVFormularSet> leer(new TZMVFormularSet(projekt->GetManager()));
  ASSERT_EQ(leer->GetNum(), 0);
  EXPECT_EQ(Status(leer.Get()), "Gesendet");
  EXPECT_EQ(leer->GetNum(), 1);
  EXPECT_EQ(leer->GetRefCount(), 1);  // still the caller's alone

  // A form with a sent message exists for this very absence, so "Unbekannt" comes from the missing
  // project here and from the missing record in the next call.
  EXPECT_EQ(ZMVFunc::StatusDerFehlzeit(nullptr, nullptr, 1, 1101, fehlzeiten[0]), "Unbekannt");
  EXPECT_EQ(ZMVFunc::StatusDerFehlzeit(projekt, nullptr, 1, 1101, nullptr), "Unbekannt");
}
