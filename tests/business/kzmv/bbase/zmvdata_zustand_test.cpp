/*
 * Checks what ZMVData answers about payroll states: who is paid, who left, which month is current,
 * and where a form reference is written at an absence. The fixture puts a scripted payroll double
 * behind ZMVData; a test stores answers with Setze or hooks m_Sonder, calls ZMVData, then checks
 * the result and the questions and writes the double recorded. Those records pile up over a test,
 * so later steps clear m_Schreib or compare counts from before. Further tests run without the
 * double, over the demo client, and one covers the parser for month texts.
 */
#include <gtest/gtest.h>

#include <memory>

#include "bbase/zmvdata.h"
#include "formzmv/tzmvformularset.h"
#include "hostdienst/lohnprojekt.h"
#include "support/demodaten.h"
#include "support/lohnattrappe.h"
#include "vakit/display.h"

namespace {

const PtDate kNull_zmvdata_zustand = PtDate::Null();
using Attrappe = testsupport::LohnAttrappe;

// Packs employee number and running number into one payroll key. Answers stored under the bare
// number are a different entry, so a test must store them under the key that the tested method
// will ask with.
unsigned long Key_zmvdata_zustand(unsigned long nr, unsigned short lfd) { return TZMVFormularSet::GetKey(nr, lfd); }

class ZMVZustandTest : public ::testing::Test {
 protected:
  // The double is installed before ZMVData is created, so the data object finds it whenever it
  // looks the payroll up.
  void SetUp() override {
    m_lohn.Reset(Attrappe::Installiere());
    m_data.Reset(new ZMVData(m_demo.Mandant(), ZMVData::ZMVAccess(1, 0)));
  }
  // ZMVData goes first, while the payroll it worked with is still registered. The fixture's own
  // reference keeps the double alive until the members are destroyed.
  void TearDown() override {
    m_data.Reset();
    host::LohnProjekt::Registriere();
  }
  ZMVData& Data() { return *m_data.Get(); }
  Attrappe& Lohn() { return *m_lohn.Get(); }
  // The employee walk over employees with their payroll months, names and
  // statuses.
  void Arbeitnehmer(unsigned long nr, const char* first, const char* last, const char* name, long status) {
    // The order of the calls is the order of the walk. The answers lie under the bare employee
    // number, without a running number.
    Lohn().m_Walk.push_back(nr);
    Lohn().Setze(2, nr, "AbrMonatFirst", 1, TVariant(first));
    Lohn().Setze(2, nr, "AbrMonatLast", 1, TVariant(last));
    Lohn().Setze(2, nr, "NameVorname", 1, TVariant(name));
    // The personnel number equals the key, so an expected text such as "3 Öztürk, Elif" shows the
    // same number whichever of the two is used.
    Lohn().Setze(2, nr, "PersNummer", 1, TVariant(static_cast<long>(nr)));
    Lohn().Setze(2, nr, "AbrStatus", 1, TVariant(status));
  }

  // Declared first because members are destroyed in reverse order: the client must outlive the
  // ZMVData that was given it.
  testsupport::DemoDaten m_demo;
  TRef<Attrappe> m_lohn;
  TRef<ZMVData> m_data;
};

// Paid means that the last payroll month is not before the date asked, compared with the day. For
// 15.06.2021 the last month 01.06.2021 is too early although it is the same month, while
// 15.06.2021 is enough. A text that is no date, "offen", counts as paid.
TEST_F(ZMVZustandTest, EmployeePaidUpToADateComparesWholeDates) {
  const PtDate asked(15, 6, 2021);
  struct Fall {
    const char* last;
    bool paid;
  };
  for (const Fall& f : {Fall{"01.05.2021", false}, Fall{"01.06.2021", false}, Fall{"15.06.2021", true},
                        Fall{"30.06.2021", true}, Fall{"01.07.2021", true}, Fall{"offen", true}}) {
    // The running number 2 answered here leads to the key of the next line. A lookup that skipped
    // this question and used the bare 7 would miss the stored month.
    Lohn().Setze(2, 7, "", -5, TVariant(2L));
    Lohn().Setze(2, Key_zmvdata_zustand(7, 2), "AbrMonatLast", 1, TVariant(f.last));
    EXPECT_EQ(Data().IsANAbgerechnet(7, asked), f.paid) << f.last;
  }
  // The running number at the date is asked with that date.
  auto lfd = Lohn().FragenNach("");
  ASSERT_FALSE(lfd.empty());
  EXPECT_EQ(lfd[0].index, -5);
  EXPECT_EQ(lfd[0].from, asked);
  EXPECT_EQ(lfd[0].to, asked);
}

// Unlike the check of a single employee, this one compares months only: Anna's last month
// 01.04.2021 is good enough for 20.04.2021, otherwise she would be the answer. The walk then
// passes Weber because of his status and ends at employee 3, so employee 4 is never asked about.
TEST_F(ZMVZustandTest, ClientPaidForAMonthStopsAtTheFirstEmployeeWhoIsNot) {
  vakit::CapturingDisplay display;
  Arbeitnehmer(1, "01.01.2015", "01.04.2021", "Schmidt, Anna", 0);
  Arbeitnehmer(2, "01.01.2010", "01.03.2021", "Weber, Jürgen", 64);  // not paid, status 64: done
  Arbeitnehmer(3, "01.08.2019", "01.03.2021", "Öztürk, Elif", 0);    // not paid: the answer
  Arbeitnehmer(4, "01.08.2019", "01.01.2021", "Nie, Gefragt", 0);
  PtString text;
  EXPECT_FALSE(Data().IsMandantAbgrechnet(PtDate(20, 4, 2021), text));
  EXPECT_EQ(text.Utf8(), "3 Öztürk, Elif");
  // The walk stops there.
  for (const auto& f : Lohn().m_Fragen) EXPECT_NE(f.key, 4u) << f.name;
  // The names are asked at the last paid month.
  auto namen = Lohn().FragenNach("NameVorname");
  // Three name questions although one employee is reported: the name is read for employees who
  // pass as well. The third question carries employee 3's AbrMonatLast as its date.
  ASSERT_EQ(namen.size(), 3u);
  EXPECT_EQ(namen[2].from, PtDate(1, 3, 2021));
  // The progress line starts and ends.
  ASSERT_GE(display.m_progress.size(), 2u);
  EXPECT_EQ(display.m_progress.front().Utf8(), "Alle Mitarbeiter werden auf Status abgerechnet geprüft....");
  EXPECT_TRUE(display.m_progress.back().IsEmpty());

  // Asked for January, everyone counts as paid.
  PtString keiner;
  // Employee 4 is the tight case: the last month 01.01.2021 lies before 31.01.2021 by day but in
  // the same month. A fresh text shows that nothing is written to it when everyone is paid.
  EXPECT_TRUE(Data().IsMandantAbgrechnet(PtDate(31, 1, 2021), keiner));
  EXPECT_TRUE(keiner.IsEmpty());
}

// By month and status this employee would be unpaid for April: last month March, status 0. The
// exit on 15.03.2021 alone turns the answer.
TEST_F(ZMVZustandTest, AnEmployeeWhoLeftCountsAsPaid) {
  Arbeitnehmer(5, "01.01.2020", "01.03.2021", "Weg, Willi", 0);
  // The hook returns true when it has answered a question itself, with rc 0 for a value and -1 for
  // none. False leaves the question to the answers stored with Setze.
  Lohn().m_Sonder = [](const Attrappe::Frage& f, TVariant& v, int& rc) {
    if (f.name != "Austritt") return false;
    // April answers -1, so the exit is found only if the earlier month March is asked too.
    rc = f.from.Month() == 3 ? 0 : -1;
    if (rc == 0) v.Set(PtString("15.03.2021"));
    return true;
  };
  PtString text;
  EXPECT_TRUE(Data().IsMandantAbgrechnet(PtDate(1, 4, 2021), text));
  EXPECT_TRUE(text.IsEmpty());
}

// The return value is the status itself. Status 0 also adds a text to the list, while 64 adds
// nothing, so two calls leave one entry.
TEST_F(ZMVZustandTest, UncheckedPayrollIsListed) {
  Lohn().Setze(2, Key_zmvdata_zustand(12, 1), "AbrMonatFirst", 1, TVariant("01.02.2021"));
  Lohn().Setze(2, Key_zmvdata_zustand(12, 1), "AbrStatus", 1, TVariant(0L));
  Lohn().Setze(2, Key_zmvdata_zustand(12, 1), "NameVorname", 1, TVariant("Klein, Karl"));
  Lohn().Setze(2, 13, "AbrStatus", 1, TVariant(64L));
  TPtrList list;
  // The packed key goes in, but the text below names the plain employee number 12.
  EXPECT_EQ(Data().IsANGeprueft(static_cast<int>(Key_zmvdata_zustand(12, 1)), list), 0);
  EXPECT_EQ(Data().IsANGeprueft(13, list), 64);
  ASSERT_EQ(list.GetCount(), 1);
  // The list holds untyped pointers and leaves its texts to the caller, so the entry is cast back
  // and taken over at once.
  std::unique_ptr<PtString> text(static_cast<PtString*>(list.GetAt(0)));
  EXPECT_EQ(*text, "PersNr: 12 Klein, Karl");
  // The status is asked at the employee's first payroll month, 01.02.2021, not at today's date.
  EXPECT_EQ(Lohn().FragenNach("AbrStatus")[0].from, PtDate(1, 2, 2021));
}

// The walk asks at the first day of each month, from the month of the last date back to that of
// the first. Here 20.03.2021 gives 01.03. without a result, then 01.02. with the exit 14.02.2021.
// January is not asked any more, since the first hit ends the walk.
TEST_F(ZMVZustandTest, LastExitIsSoughtFromTheLastMonthBackwards) {
  Lohn().m_Sonder = [](const Attrappe::Frage& f, TVariant& v, int& rc) {
    if (f.name != "Austritt") return false;
    rc = f.from.Month() == 2 ? 0 : -1;
    if (rc == 0) v.Set(PtString("14.02.2021"));
    return true;
  };
  EXPECT_EQ(Data().GetLastAustritt(9, PtDate(10, 1, 2021), PtDate(20, 3, 2021)), PtDate(14, 2, 2021));
  auto fragen = Lohn().FragenNach("Austritt");
  ASSERT_EQ(fragen.size(), 2u);
  EXPECT_EQ(fragen[0].from, PtDate(1, 3, 2021));
  EXPECT_EQ(fragen[1].from, PtDate(1, 2, 2021));
  EXPECT_EQ(fragen[1].index, -4);

  // First and last month are the same, so March alone is asked; its -1 gives a null date.
  EXPECT_TRUE(Data().GetLastAustritt(9, PtDate(1, 3, 2021), PtDate(1, 3, 2021)).IsNull());
  // Without a first month there is nothing to walk back to.
  EXPECT_TRUE(Data().GetLastAustritt(9, kNull_zmvdata_zustand, PtDate(1, 3, 2021)).IsNull());
}

TEST_F(ZMVZustandTest, FormIdIsResetAtTheAbsenceFoundInTheFollowingMonths) {
  // The absence "A7" shows in the payroll of June only, slot 2.
  Lohn().m_Sonder = [](const Attrappe::Frage& f, TVariant& v, int& rc) {
    if (f.name != "FehlzeitID") return false;
    bool june = f.to.Month() == 6;
    // June lists two slots, the other months one. Any slot beyond that answers -1, the sign that
    // the month has no further absence.
    rc = f.index <= (june ? 2 : 1) ? 0 : -1;
    if (rc == 0) v.Set(PtString(june && f.index == 2 ? "A7" : "X1"));
    return true;
  };
  // The search starts in the month of the given date and goes forward, looking through the slots
  // of each month for the ID.
  EXPECT_TRUE(Data().ReSetFormularId("21", "A7", "EEL-5", PtDate(31, 3, 2021)));
  ASSERT_EQ(Lohn().m_Schreib.size(), 1u);
  EXPECT_EQ(Lohn().m_Schreib[0].name, "EELFormularID");
  EXPECT_EQ(Lohn().m_Schreib[0].index, 2);
  // The write is dated at the end of the month where the absence was found, 30.06.2021, not at the
  // 31.03.2021 passed in.
  EXPECT_EQ(Lohn().m_Schreib[0].to, PtDate(30, 6, 2021));
  EXPECT_EQ(Lohn().m_SchreibWerte[0].AsString(), "EEL-5");
  // March, April and May found nothing.
  std::vector<int> months;
  // One month is asked slot by slot, so neighbouring repeats are folded: 3, 3, 4 becomes 3, 4.
  for (const auto& f : Lohn().FragenNach("FehlzeitID"))
    if (months.empty() || months.back() != f.to.Month()) months.push_back(f.to.Month());
  EXPECT_EQ(months, (std::vector<int>{3, 4, 5, 6}));

  // An absence found nowhere in the six months.
  Lohn().m_Schreib.clear();
  EXPECT_FALSE(Data().ReSetFormularId("21", "B9", "", PtDate(1, 1, 2021)));
  EXPECT_TRUE(Lohn().m_Schreib.empty());
  // A write the payroll refuses is no success.
  Lohn().m_nSetWertRc = -1;
  // Starting in June, the absence is found in the first month asked. The false therefore comes
  // from the refused write and not from the search.
  EXPECT_FALSE(Data().ReSetFormularId("21", "A7", "EEL-5", PtDate(30, 6, 2021)));
}

// The writer tells a written reference from an absence the payroll does
// not list, from a write it refuses and from a payroll that cannot be read
// while the absence is searched; a refused write or a failed read ends the
// search, so no later month of the absence gets the reference instead.
TEST_F(ZMVZustandTest, AFormIdWriteSaysWrittenNotFoundRefusedOrUnread) {
  using V = ZMVData::Verweis;
  // The absence "A7" (slot 1, starting 01.03.2021) is listed in every month.
  bool unlesbar = false;
  // The hook reads the local flag by reference, so flipping it below changes the payroll for the
  // next call. The double keeps the hook beyond the test body, so no absence question may come
  // later than that.
  Lohn().m_Sonder = [&unlesbar](const Attrappe::Frage& f, TVariant& v, int& rc) {
    if (f.name != "FehlzeitID" && f.name != "FehlzeitVon") return false;
    // Unreadable goes before the slot test, so even slot 1 fails then. Otherwise slot 1 answers
    // and every other slot is reported as not there.
    rc = unlesbar ? TLohnProject::Lesefehler : f.index == 1 ? 0 : -1;
    if (rc == 0) v.Set(PtString(f.name == "FehlzeitID" ? "A7" : "01.03.2021"));
    return true;
  };
  struct Fall {
    const char* name;
    const char* fehlzeit;
    int setWertRc;
    bool unlesbar;
    V erwartet;
    // Counts attempts, not successes: the double records a refused write too.
    size_t schreibversuche;
  } faelle[] = {
      {"written", "A7", 0, false, V::Geschrieben, 1},
      {"not listed", "B9", 0, false, V::NichtGefunden, 0},
      {"refused", "A7", -1, false, V::Fehler, 1},
      {"unread", "A7", 0, true, V::Lesefehler, 0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    // The double is shared by all rows, so its writes, its return code and the flag are set anew
    // each time.
    Lohn().m_Schreib.clear();
    Lohn().m_nSetWertRc = f.setWertRc;
    unlesbar = f.unlesbar;
    const size_t fragenVorher = Lohn().FragenNach("FehlzeitID").size();
    // An absence that is not listed is no failure; only a refused write and a failed read are.
    EXPECT_EQ(ZMVData::Misslungen(f.erwartet), f.erwartet == V::Fehler || f.erwartet == V::Lesefehler);
    EXPECT_EQ(Data().SchreibeFormularId("21", f.fehlzeit, "EEL-5", PtDate(31, 3, 2021)), f.erwartet);
    // Must be checked before the next call, which searches and writes again and would raise the
    // count.
    EXPECT_EQ(Lohn().m_Schreib.size(), f.schreibversuche);
    // The bool form folds the four outcomes: only a written reference is true.
    EXPECT_EQ(Data().ReSetFormularId("21", f.fehlzeit, "EEL-5", PtDate(31, 3, 2021)), f.erwartet == V::Geschrieben);
    // An unread payroll is asked once, not month after month.
    if (f.unlesbar) {
      // One question from each of the two calls above. Going on through the months would add more.
      EXPECT_EQ(Lohn().FragenNach("FehlzeitID").size(), fragenVorher + 2);
    }
  }
  unlesbar = true;
  // The start is passed as year.month.day, while the hook answers 01.03.2021 as day.month.year.
  EXPECT_EQ(Data().SchreibeFormularIdUeberBeginn("21", "", PtDate(31, 3, 2021), "2021.03.01"), V::Lesefehler);
  unlesbar = false;
  // By the start: refused as well.
  Lohn().m_nSetWertRc = -1;
  Lohn().m_Schreib.clear();
  EXPECT_EQ(Data().SchreibeFormularIdUeberBeginn("21", "", PtDate(31, 3, 2021), "2021.03.01"), V::Fehler);
  // The absence is listed in later months too, so a single attempt shows that the refusal ended
  // the search.
  EXPECT_EQ(Lohn().m_Schreib.size(), 1u);
  Lohn().m_nSetWertRc = 0;
  // Writes are accepted again here, so the result comes from the search alone: no absence starts
  // on 01.04.2021.
  EXPECT_EQ(Data().SchreibeFormularIdUeberBeginn("21", "", PtDate(31, 3, 2021), "2021.04.01"), V::NichtGefunden);
}

TEST_F(ZMVZustandTest, FormIdIsResetAtTheAbsenceWithTheStart) {
  Lohn().Setze(2, 21, "FehlzeitVon", 1, TVariant("01.02.2021"));
  Lohn().Setze(2, 21, "FehlzeitVon", 2, TVariant("01.03.2021"));
  // "2021.03.01" matches slot 2, whose start the payroll gives as "01.03.2021"; slot 1 starts a
  // month earlier and is passed over.
  EXPECT_TRUE(Data().ReSetFormularIdSubUeberBeginn("21", "EEL-9", PtDate(31, 3, 2021), "2021.03.01"));
  ASSERT_EQ(Lohn().m_Schreib.size(), 1u);
  EXPECT_EQ(Lohn().m_Schreib[0].index, 2);
  // A start that is no date finds nothing after the last absence.
  Lohn().m_Schreib.clear();
  // Slot 2 holds exactly this text, yet it does not match: the start must come as year.month.day,
  // not in the payroll's own spelling.
  EXPECT_FALSE(Data().ReSetFormularIdSubUeberBeginn("21", "EEL-9", PtDate(31, 3, 2021), "01.03.2021"));
  EXPECT_FALSE(Data().ReSetFormularIdUeberBeginn("21", "EEL-9", PtDate(31, 3, 2021), "kein Datum"));
  EXPECT_TRUE(Lohn().m_Schreib.empty());
}

TEST_F(ZMVZustandTest, MonthsAndEmployeeChainsComeFromThePayroll) {
  Lohn().m_AbrMonat = PtDate(1, 3, 2021);
  // Filled with another month first, so the comparison proves that the value was overwritten.
  TMonatJahr abr(5, 2000);
  EXPECT_EQ(Data().GetAbrMonat(abr), 0);
  EXPECT_EQ(abr, TMonatJahr(3, 2021));

  Lohn().m_MeldeMonat = TMonatJahr(4, 2021);
  TMonatJahr melde;
  EXPECT_EQ(Data().GetMeldeMonat(1, melde), 0);
  EXPECT_EQ(melde, TMonatJahr(4, 2021));

  Lohn().m_nPrevNr = 7;
  Lohn().m_nPrevLfd = 1;
  unsigned long nr = 99;
  unsigned short lfd = 99;
  EXPECT_EQ(Data().GetPrevAN(7, 2, nr, lfd), 0);
  EXPECT_EQ(nr, 7u);
  EXPECT_EQ(lfd, 1);
  Lohn().m_nPrevRc = -1;
  // A failed lookup does not leave the previous employee standing: both results are set to 0.
  EXPECT_EQ(Data().GetPrevAN(7, 0, nr, lfd), -1);
  EXPECT_EQ(nr, 0u);
  EXPECT_EQ(lfd, 0);

  Lohn().m_ANinMonat = {Key_zmvdata_zustand(7, 1), Key_zmvdata_zustand(7, 2)};
  std::vector<unsigned long> keys;
  EXPECT_EQ(Data().GetANinMonat(7, 2, TMonatJahr(3, 2021), keys), 0);
  EXPECT_EQ(keys, Lohn().m_ANinMonat);
  // Stores the same chain in the member that GetANinMonat returns through its parameter.
  Data().InitANVector(7, 2, TMonatJahr(3, 2021));
  EXPECT_EQ(Data().m_ANVector, Lohn().m_ANinMonat);
}

// Access (0, 0) instead of the fixture's (1, 0). Questions about state then get a favourable
// answer, converted and paid even for 2030, while lookups that must deliver a value return -1.
TEST(ZMVZustandOhneLohn, FallbacksWithoutAPayrollProject) {
  testsupport::DemoDaten demo;
  TRef<ZMVData> data(new ZMVData(demo.Mandant(), ZMVData::ZMVAccess(0, 0)));
  TMonatJahr month(3, 2021);
  // The return code is 0 although there is no month. A caller has to test the month for being
  // empty.
  EXPECT_EQ(data->GetAbrMonat(month), 0);
  EXPECT_TRUE(month.IsEmpty());
  EXPECT_EQ(data->GetMeldeMonat(1, month), -1);
  unsigned long nr = 5;
  unsigned short lfd = 5;
  EXPECT_EQ(data->GetPrevAN(1, 1, nr, lfd), -1);
  EXPECT_EQ(nr, 0u);
  std::vector<unsigned long> keys;
  EXPECT_EQ(data->GetANinMonat(1, 0, TMonatJahr(3, 2021), keys), -1);
  data->InitANVector(1, 0, TMonatJahr(3, 2021));
  EXPECT_TRUE(data->m_ANVector.empty());
  EXPECT_TRUE(data->IsKonvertiert(4607));
  EXPECT_TRUE(data->IsANAbgerechnet(1, PtDate(1, 1, 2030)));
  TPtrList list;
  EXPECT_EQ(data->IsANGeprueft(1, list), 0);
  ASSERT_EQ(list.GetCount(), 1);
  std::unique_ptr<PtString> text(static_cast<PtString*>(list.GetAt(0)));
  // The blank after the number stays when there is no name to follow it.
  EXPECT_EQ(*text, "PersNr: 1 ");
  EXPECT_FALSE(data->ReSetFormularId("1", "100001", "X", PtDate(1, 3, 2021)));
}

TEST(ZMVZustandDemo, PayrollStatesOfTheDemoClient) {
  testsupport::DemoDaten demo;
  TRef<ZMVData> data(new ZMVData(demo.Mandant(), ZMVData::ZMVAccess(1, 0)));
  EXPECT_TRUE(data->IsKonvertiert(4607));
  EXPECT_FALSE(data->IsKonvertiert(4700));
  // Every employee is paid up to March (Elif Öztürk's last payroll month
  // is March from March on), none for April: Anna Schmidt, the first, is
  // named.
  PtString text;
  EXPECT_TRUE(data->IsMandantAbgrechnet(PtDate(1, 3, 2021), text));
  EXPECT_TRUE(text.IsEmpty());
  EXPECT_FALSE(data->IsMandantAbgrechnet(PtDate(1, 4, 2021), text));
  EXPECT_EQ(text.Utf8(), "1 Schmidt, Anna");
  EXPECT_TRUE(data->IsANAbgerechnet(1, PtDate(1, 3, 2021)));
  EXPECT_TRUE(data->IsANAbgerechnet(3, PtDate(1, 3, 2021)));
  EXPECT_FALSE(data->IsANAbgerechnet(3, PtDate(1, 4, 2021)));
  TMonatJahr abr;
  data->GetAbrMonat(abr);
  EXPECT_EQ(abr, TMonatJahr(3, 2021));

  // The certificate made for Anna Schmidt's sick leave is noted at the
  // absence.
  EXPECT_TRUE(data->ReSetFormularId("1", "100001", "EEL-1", PtDate(31, 3, 2021)));
  TVariant id;
  data->GetWert(2, 1, "EELFormularID", PtDate(31, 3, 2021), PtDate(31, 3, 2021), id, 1);
  EXPECT_EQ(id.AsString(), "EEL-1");
  // An empty reference clears the one written above. Without that earlier write the empty value
  // read back would prove nothing.
  EXPECT_TRUE(data->ReSetFormularIdUeberBeginn("1", "", PtDate(31, 3, 2021), "2021.03.01"));
  data->GetWert(2, 1, "EELFormularID", PtDate(31, 3, 2021), PtDate(31, 3, 2021), id, 1);
  EXPECT_EQ(id.AsString(), "");
}

// Month and year come with two or four year digits, with or without a dot, and the day stays 0.
// Two-digit years split at 80: "0180" is 1980, "0179" is 2079.
TEST(ConvertStringToMonatJahr, MonthTexts) {
  struct Fall {
    const char* text;
    int rc;
    PtDate date;
  };
  // Marks an untouched result. A text of the wrong length leaves this date in place, whereas a bad
  // month returns -1 but still writes the parsed parts, as "1385" does with month 13. All zeros
  // are accepted as an empty month.
  const PtDate vorher(9, 9, 1999);
  for (const Fall& f : {Fall{"0519", 0, PtDate(0, 5, 2019)}, Fall{"05.19", 0, PtDate(0, 5, 2019)},
                        Fall{"052019", 0, PtDate(0, 5, 2019)}, Fall{"05.2019", 0, PtDate(0, 5, 2019)},
                        Fall{"1285", 0, PtDate(0, 12, 1985)}, Fall{"0180", 0, PtDate(0, 1, 1980)},
                        Fall{"0179", 0, PtDate(0, 1, 2079)}, Fall{"1385", -1, PtDate(0, 13, 1985)},
                        Fall{"0000", 0, PtDate(0, 0, 0)}, Fall{"0020", -1, PtDate(0, 0, 2020)},
                        Fall{"052", -1, vorher}, Fall{"05.20199", -1, vorher}}) {
    PtDate d = vorher;
    EXPECT_EQ(ConvertStringToMonatJahr(f.text, d), f.rc) << f.text;
    EXPECT_EQ(d, f.date) << f.text;
  }
}

}  // namespace
