// Fictitious pay, net pay, absence days and the period and follow-up items
// of certificate forms, on a stored form of the demo client.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "bbase/zmvdata.h"
#include "form/src/zmvfiktiveabrechnung.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularmanager.h"
#include "formzmv/tzmvformularset.h"
#include "hostdienst/lohnprojekt.h"
#include "mfc/afx.h"
#include "objdb/ptbase.h"
#include "prjzmvip/tzmvproject.h"
#include "support/lohnattrappe.h"
#include "support/zmvumgebung.h"
#include "trq/rqxml.h"
#include "vakit/messagequeue.h"

namespace {

// The items of a form window.
class Maske : public ZMVMaskenZugriff {
 public:
  // An item that was never set reads as empty text, as a test need not list the items it leaves
  // blank.
  PtString GetFeldText(int id) const override {
    auto it = m_Texte.find(id);
    return it == m_Texte.end() ? PtString() : it->second;
  }
  bool IsAngehakt(int id) const override { return m_Haken.count(id) != 0; }
  void SetFeldText(int id, const PtString& text) override { m_Texte[id] = text; }
  // Keeps the last state asked for per item. An item nobody enabled or disabled has no entry, and
  // reading it with the index operator gives false.
  void EnableFeld(int id, bool enable) override { m_Aktiv[id] = enable; }
  bool IsEditierbar() const override { return m_bEditierbar; }
  int GetSeite() const override { return m_nSeite; }

  std::string Text(int id) const { return GetFeldText(id).Utf8(); }

  std::map<int, PtString> m_Texte;
  std::set<int> m_Haken;
  std::map<int, bool> m_Aktiv;
  // The defaults are an editable document on page 1; tests that depend on another page or on a
  // read-only document change these two.
  bool m_bEditierbar = true;
  int m_nSeite = 1;
};

// Fixture around one form that is open for update. A test calls Bereite first, fills m_maske and
// the payroll, and then lets a calculator from Rechner work on them; the results are read from the
// mask, the payroll or the parameters of the form.
class FiktiveAbrechnungTest : public ::testing::Test {
 protected:
  // A stored form of employee 1 for January to March 2021, with the host's
  // payroll stand-in or, with attrappe, a scripted payroll.
  void Bereite(bool attrappe, long formularId = 100) {
    // The scripted payroll is installed before the data object is created, so it is in place for
    // whatever that object asks.
    if (attrappe) {
      m_attrappe.Reset(testsupport::LohnAttrappe::Installiere());
      // Employee 1 is the one the form is made for below, so the scripted payroll has to know it.
      m_attrappe->m_ANinMonat = {1};
    }
    m_data.Reset(new ZMVData(u.Mandant(), ZMVData::ZMVAccess(1, 1)));
    PtString alle;
    ASSERT_EQ(u.Projekt()->GetManager()->GetFormularSet(m_set.Out(), 0, alle), 0);
    ASSERT_EQ(m_set->CreateFormular(m_form.Out(), formularId, "K", PtDate(1, 3, 2021), PtDate::Null(), PtDate::Null(),
                                    PtDate::Null()),
              0);
    // The update stays open for the whole test, so that calculations can write to the form;
    // TearDown commits it.
    ASSERT_EQ(m_form->BeginUpdate(), 0);
    PtDate von(1, 1, 2021), bis(31, 3, 2021);
    ASSERT_EQ(m_form->SetANNr(0, 1), 0);
    ASSERT_EQ(m_form->SetANLfdNr(0, 0), 0);
    ASSERT_EQ(m_form->SetPeriode(von, bis), 0);
    // Takes away the messages of the preparation, so a test that expects none sees just its own.
    u.Meldungen();
  }
  void TearDown() override {
    // There is no form when Bereite stopped early, and then nothing to commit.
    if (m_form) {
      EXPECT_EQ(m_form->CommitUpdate(1), 0);
    }
    // Released in the reverse order of creation: the form before its set, and both before the data
    // object and the scripted payroll.
    m_form.Reset();
    m_set.Reset();
    m_data.Reset();
    m_attrappe.Reset();
    // Registers the host's payroll again, since a test may have replaced it with the scripted one.
    host::LohnProjekt::Registriere();
  }
  // Makes a new calculator for a form group such as 1101, 1202 or 1303. They share the form, the
  // data and m_maske, so what one writes is still there for the next.
  ZMVFiktiveAbrechnung Rechner(int gruppe) { return ZMVFiktiveAbrechnung(m_form.Get(), gruppe, m_data.Get(), m_maske); }
  // Writes a payroll row of employee 1 directly into the table. Empty von and bis mean no limit to
  // a period, so the value is found for any month. The tests use art 1 for amounts, 5 for absence
  // reasons and the default 2 for dates.
  void Wert(const char* name, int idx, const char* wert, const char* von = "", const char* bis = "", int art = 2) {
    PtStatement st(*u.Mandant()->GetBase(),
                   "INSERT INTO lohn_wert(lohn_typ, schluessel, name, idx, von, bis, art, wert) VALUES (2,1,?,?,?,?,?,?)");
    st.BindAll(PtString(name), idx, PtString(von), PtString(bis), art, PtString(wert));
    EXPECT_EQ(st.Run(), 0) << name;
  }
  double Lohnwert(const char* name, const PtDate& monat) {
    TVariant v;
    // EXPECT and not ASSERT, because the function returns a value; after a failure it goes on with
    // the empty variant.
    EXPECT_EQ(m_data->GetWert(ZMVData::eARBEITNEHMER, 1, PtString(name), monat, monat, v, 1), 0) << name;
    return v.AsDouble();
  }
  PtString Parameter(unsigned int nr) {
    PtString t;
    // The result is not checked: a parameter the form does not have comes back as empty text,
    // which the tests compare with "".
    m_form->GetID(nr, t);
    return t;
  }

  testsupport::ZmvUmgebung u;
  TRef<testsupport::LohnAttrappe> m_attrappe;
  TRef<ZMVData> m_data;
  TRef<TZMVFormularSet> m_set;
  TRef<TZMVFormular> m_form;
  Maske m_maske;
};

TEST_F(FiktiveAbrechnungTest, NetPayOfThreeMonthsRequestsARunPerMonth) {
  Bereite(true);
  // The scripted run answers the net of a month as the month's number
  // times 100.5 and the agreed net as 7.
  m_attrappe->m_Sonder = [](const testsupport::LohnAttrappe::Frage& f, TVariant& v, int& rc) {
    // March gives 301.5, February 201 and January 100.5, so an amount in the wrong place tells
    // which month it came from.
    if (f.name == "EEL_FiktivNetto") v.Set(f.from.Month() * 100.5);
    else if (f.name == "EEL_VereinbNetto") v.Set(7.0);
    else return false;
    rc = 0;
    return true;
  };
  // Items 1351 and 1355 are the fictitious and the agreed gross pay of March, 1361 that of
  // February and 1364 that of January, which is empty on purpose.
  m_maske.m_Texte = {{1351, "3.000,00"}, {1355, "2.900,00"}, {1361, "2.000,00"}, {1364, ""}};
  // Queued beforehand, because the question is asked and answered within the call.
  u.m_display.QueueAnswer(IDYES);
  Rechner(1303).OnNettoentgelteBerechnen(false);
  ASSERT_EQ(u.m_display.m_boxes.size(), 1u);
  EXPECT_EQ(u.m_display.m_boxes[0].Utf8(), "Sollen die Nettoentgelte neu berechnet werden?");

  // One run per month, the latest first, and one for January as well although it has no gross
  // amount.
  ASSERT_EQ(m_attrappe->m_Abrechnungen.size(), 3u);
  const char* const monate[] = {"03.2021", "02.2021", "01.2021"};
  for (int n = 0; n < 3; ++n) {
    const RQXMLItem& k = *m_attrappe->m_Abrechnungen[static_cast<size_t>(n)];
    EXPECT_EQ(k.GetName().Utf8(), "Konfiguration");
    std::vector<std::pair<std::string, std::string>> params;
    for (const auto& [name, wert] : k.GetParams()) params.emplace_back(name.Utf8(), wert.Utf8());
    EXPECT_EQ(params, (std::vector<std::pair<std::string, std::string>>{{"mandant", "1001"},
                                                                         {"personal-nr", "1"},
                                                                         {"personal-lfd", "0"},
                                                                         {"monat", monate[n]},
                                                                         {"abrart", "3"},
                                                                         {"simuliert", "0"},
                                                                         {"Funktion", "EEL"}}));
    EXPECT_EQ(m_attrappe->m_AbrechnungWerte[static_cast<size_t>(n)], 0);
  }
  // Gross amounts went as text to the month's first day; the empty one not.
  ASSERT_EQ(m_attrappe->m_Schreib.size(), 3u);
  EXPECT_EQ(m_attrappe->m_Schreib[0].name, "EEL_FiktivBrutto");
  EXPECT_EQ(m_attrappe->m_Schreib[0].from, PtDate(1, 3, 2021));
  // The amount is handed over as the text of the item, in its German notation, and not converted
  // to a number first.
  EXPECT_EQ(m_attrappe->m_SchreibWerte[0].GetKind(), TVariant::String);
  EXPECT_EQ(m_attrappe->m_SchreibWerte[0].Text().Utf8(), "3.000,00");
  EXPECT_EQ(m_attrappe->m_Schreib[1].name, "EEL_VereinbBrutto");
  EXPECT_EQ(m_attrappe->m_Schreib[2].from, PtDate(1, 2, 2021));

  // 3 times 100.5, written with a comma and two decimals. The agreed net in 1356 comes from the
  // same run of March.
  EXPECT_EQ(m_maske.Text(1352), "301,50");
  EXPECT_EQ(m_maske.Text(1356), "7,00");
  // Items 2000 and 2001 are empty: the earlier months reach only the form.
  EXPECT_EQ(m_maske.Text(1362), "");
  EXPECT_EQ(m_maske.Text(1365), "");
  // The form keeps the net of March and of February, the latter although its item stayed empty.
  // January has no gross amount and therefore no net here either.
  EXPECT_EQ(Parameter(1219).Utf8(), "301,50");
  EXPECT_EQ(Parameter(1225).Utf8(), "201,00");
  EXPECT_EQ(Parameter(1231).Utf8(), "");
}

TEST_F(FiktiveAbrechnungTest, NetPayQuestionRefreshAndFailedRuns) {
  Bereite(true);
  // Unlike in the test before, 2000 and 2001 are filled, so the net of the earlier months may
  // reach the items 1362 and 1365.
  m_maske.m_Texte = {{1351, "100"}, {1361, "200"}, {1364, "300"}, {2000, "x"}, {2001, "y"}};
  u.m_display.QueueAnswer(IDNO);
  Rechner(1303).OnNettoentgelteBerechnen(false);
  EXPECT_TRUE(m_attrappe->m_Abrechnungen.empty());
  // Child sickness is left alone.
  Rechner(1202).OnNettoentgelteBerechnen(true);
  EXPECT_TRUE(m_attrappe->m_Abrechnungen.empty());

  // The full refresh asks nothing; a failed run shows the queue and the
  // other months go on.
  m_attrappe->m_Sonder = [](const testsupport::LohnAttrappe::Frage& f, TVariant& v, int& rc) {
    if (f.name != "EEL_FiktivNetto") return false;
    v.Set(50.0);
    rc = 0;
    return true;
  };
  m_attrappe->m_BeiAbrechnung = [this](const RQXMLItem& k) {
    // Just the run of February fails. The result code is set anew on each run, so January, which
    // comes after it, succeeds again.
    const bool fehler = k.GetParam("monat") == PtString("02.2021");
    m_attrappe->m_nAbrechnungRc = fehler ? -1 : 0;
    if (fehler) GetMessageQueue() << error << "Abrechnung abgebrochen" << endl;
  };
  Rechner(1101).OnNettoentgelteBerechnen(true);
  // The count still includes the question answered No above; the call with true added none.
  EXPECT_EQ(u.m_display.m_boxes.size(), 1u);  // only the question answered No
  EXPECT_EQ(m_attrappe->m_Abrechnungen.size(), 3u);
  ASSERT_EQ(u.m_display.m_captions.size(), 1u);
  EXPECT_EQ(u.m_display.m_captions[0].Utf8(), "Fehler bei der fiktiven Abrechnung");
  EXPECT_EQ(m_maske.Text(1352), "50,00");
  // The scripted payroll would have answered 50 for February too, so the empty item shows that a
  // net is not taken over after a failed run.
  EXPECT_EQ(m_maske.Text(1362), "");
  EXPECT_EQ(m_maske.Text(1365), "50,00");
  EXPECT_EQ(Parameter(1219).Utf8(), "");  // only group 1303 keeps them
}

TEST_F(FiktiveAbrechnungTest, NetOfOneItemLeavesThePayrollAsItWas) {
  Bereite(false);
  // The payroll has amounts of its own for March. The calculation needs the same names for its
  // trial values, so these two must be back afterwards.
  Wert("EEL_FiktivBrutto", 1, "500", "20210301", "20210301", 1);
  Wert("EEL_FiktivNetto", 1, "400", "20210301", "20210301", 1);
  m_maske.m_Texte[1351] = "1.000,00";
  Rechner(1101).BerechneFiktivesNettoEEL(1351, 1352);
  // The host's payroll gives a net of 80 percent: 1.000,00 becomes 800,00, computed from the item
  // and not from the stored 500.
  EXPECT_EQ(m_maske.Text(1352), "800,00");
  EXPECT_DOUBLE_EQ(Lohnwert("EEL_FiktivBrutto", PtDate(1, 3, 2021)), 500);
  EXPECT_DOUBLE_EQ(Lohnwert("EEL_FiktivNetto", PtDate(1, 3, 2021)), 400);

  // Without a gross amount the net item is emptied instead of keeping the 800,00 of the call
  // before.
  m_maske.m_Texte[1351] = "";
  Rechner(1101).BerechneFiktivesNettoEEL(1351, 1352);
  EXPECT_EQ(m_maske.Text(1352), "");
  EXPECT_DOUBLE_EQ(Lohnwert("EEL_FiktivNetto", PtDate(1, 3, 2021)), 400);
  EXPECT_TRUE(u.Meldungen().empty());
}

TEST_F(FiktiveAbrechnungTest, FictitiousPayOfAnEmploymentCertificate) {
  Bereite(false);
  // A value no net pay has, so it shows whether the call wrote to the variable.
  double netto = -1;
  EXPECT_TRUE(Rechner(2001).BerechneFiktivesEntgeltBEA(netto, 2000, 0, PtDate(15, 2, 2021)));
  EXPECT_DOUBLE_EQ(netto, 1600);
  // The second amount counts too: with 1000 besides the 2000 the net is 1800, 200 more than
  // without.
  EXPECT_TRUE(Rechner(2001).BerechneFiktivesEntgeltBEA(netto, 2000, 1000, PtDate(15, 2, 2021)));
  EXPECT_DOUBLE_EQ(netto, 1800);
  // The fictitious values stay in the payroll.
  EXPECT_DOUBLE_EQ(Lohnwert("BEA_FiktivBrutto", PtDate(1, 2, 2021)), 2000);
  netto = -1;
  // Without a date there is no month to calculate: the call returns false and leaves the variable
  // untouched.
  EXPECT_FALSE(Rechner(2001).BerechneFiktivesEntgeltBEA(netto, 2000, 0, PtDate::Null()));
  EXPECT_DOUBLE_EQ(netto, -1);
}

TEST_F(FiktiveAbrechnungTest, AFailedEmploymentCertificateRunGivesNoNet) {
  Bereite(true);
  // The net of 700 can be read all the time, so the false result below follows from the failed run
  // and not from a missing value.
  m_attrappe->m_Sonder = [](const testsupport::LohnAttrappe::Frage& f, TVariant& v, int& rc) {
    if (f.name != "BEA_FiktivNetto") return false;
    v.Set(700.0);
    rc = 0;
    return true;
  };
  m_attrappe->m_nAbrechnungRc = -1;
  m_attrappe->m_BeiAbrechnung = [](const RQXMLItem&) { GetMessageQueue() << error << "Abrechnung abgebrochen" << endl; };
  double netto = -1;
  EXPECT_FALSE(Rechner(2001).BerechneFiktivesEntgeltBEA(netto, 900, 400, PtDate(1, 3, 2021)));
  EXPECT_DOUBLE_EQ(netto, -1);
  ASSERT_EQ(u.m_display.m_captions.size(), 1u);
  EXPECT_EQ(u.m_display.m_captions[0].Utf8(), "Fehler bei der fiktiven Abrechnung");

  // The same run succeeding gives the payroll's net.
  m_attrappe->m_nAbrechnungRc = 0;
  m_attrappe->m_BeiAbrechnung = nullptr;
  EXPECT_TRUE(Rechner(2001).BerechneFiktivesEntgeltBEA(netto, 900, 400, PtDate(1, 3, 2021)));
  EXPECT_DOUBLE_EQ(netto, 700);
}

TEST_F(FiktiveAbrechnungTest, AbsenceDaysAreClippedToTheMonth) {
  Bereite(false);
  struct Abwesenheit {
    const char* grund;
    const char* von;
    const char* bis;
  };
  // The reasons 21 and 58 count, the reason 1 does not. The rows have no listing period, so the
  // payroll offers them in every month, also where their dates do not reach.
  const Abwesenheit fehlzeiten[] = {
      {"21", "20.01.2021", "05.02.2021"}, {"58", "20.12.2020", "05.01.2021"}, {"1", "10.01.2021", "11.01.2021"},
      {"21", "25.01.2021", "03.04.2021"},
  };
  int index = 1;  // the demo's own absence of employee 1 has index 1
  for (const Abwesenheit& f : fehlzeiten) {
    // Raised before use, so the four rows take the indexes 2 to 5 and leave the demo's own alone.
    ++index;
    Wert("FehlzeitGrund", index, f.grund, "", "", 5);
    Wert("FehlzeitVon", index, f.von);
    Wert("FehlzeitBis", index, f.bis);
  }
  // January: 12 + 5 + 7 and the demo's own child sickness of 3 days;
  // February: 5 + the whole month; March: the whole month; December: 12. An
  // absence the payroll lists for a month it does not touch is reported, and
  // counts nothing.
  ZMVFiktiveAbrechnung r = Rechner(1202);
  // 20 to 31 January are 12 days, 1 to 5 January 5 and 25 to 31 January 7; with the demo's 3 that
  // makes 27. The days from 25 January on are in two absences and count twice.
  EXPECT_EQ(r.AnzahlFehlzeittage(1, PtDate(31, 1, 2021)), 27);
  EXPECT_TRUE(u.m_display.m_boxes.empty());
  EXPECT_EQ(r.AnzahlFehlzeittage(1, PtDate(1, 2, 2021)), 33);
  // The box is for the absence that ended on 05.01.2021. The one with reason 1 does not touch
  // February either, but is passed over without a report.
  EXPECT_EQ(u.m_display.m_boxes.size(), 1u);
  EXPECT_EQ(r.AnzahlFehlzeittage(1, PtDate(1, 3, 2021)), 31);
  // Two more: both absences that ended before March are reported.
  EXPECT_EQ(u.m_display.m_boxes.size(), 3u);
  EXPECT_EQ(r.AnzahlFehlzeittage(1, PtDate(1, 12, 2020)), 12);
  // In December the two absences that begin in January add another two, while 20 to 31 December
  // count their 12 days.
  ASSERT_EQ(u.m_display.m_boxes.size(), 5u);
  EXPECT_EQ(u.m_display.m_boxes[0].Utf8(), "In der Berechnung der Anzahl Fehlzeittage\nist ein Fehler aufgetreten.");
}

TEST_F(FiktiveAbrechnungTest, ChildSicknessPayIsApportioned) {
  Bereite(false);
  // Index 1 is the demo's own absence (reason 31, not counted).
  Wert("FehlzeitGrund", 2, "21", "", "", 5);
  // Three days here and two from index 4 make five absence days in March. The amounts 500 and 400
  // below are thus 100 gross and 80 net a day.
  Wert("FehlzeitVon", 2, "10.03.2021");
  Wert("FehlzeitBis", 2, "12.03.2021");
  Wert("FehlzeitGrund", 4, "58", "", "", 5);
  Wert("FehlzeitVon", 4, "20.03.2021");
  Wert("FehlzeitBis", 4, "21.03.2021");
  Wert("EELKind_FiktivBrutto", 1, "500", "", "", 1);
  Wert("EELKind_FiktivNetto", 1, "400", "", "", 1);
  m_maske.m_Texte = {{1384, "10.03.2021"}, {1385, "12.03.2021"}};
  // On page 2 the call writes nothing; the same call on page 1 then fills both items.
  m_maske.m_nSeite = 2;
  Rechner(1202).BerechneFiktivesNettoEEL(1390, 1391);
  EXPECT_EQ(m_maske.Text(1390), "");
  m_maske.m_nSeite = 1;
  Rechner(1202).BerechneFiktivesNettoEEL(1390, 1391);
  // The period in items 1384 and 1385 has three of the five days: 500 / 5 * 3 = 300 gross and 400
  // / 5 * 3 = 240 net.
  EXPECT_EQ(m_maske.Text(1390), "300,00");
  EXPECT_EQ(m_maske.Text(1391), "240,00");
  // Across a month end only the days of the last month count.
  m_maske.m_Texte = {{1384, "25.02.2021"}, {1385, "02.03.2021"}};
  Rechner(1223).BerechneFiktivesNettoEEL(1390, 1391);
  // From 25.02. to 02.03.2021 just 1 and 2 March count, so 500 / 5 * 2 = 200. Group 1223 is
  // apportioned like 1202.
  EXPECT_EQ(m_maske.Text(1390), "200,00");
  // No absence days in the month (May; January has the demo's child
  // sickness): nothing to apportion.
  m_maske.m_Texte = {{1384, "01.05.2021"}, {1385, "02.05.2021"}};
  Rechner(1202).BerechneFiktivesNettoEEL(1390, 1391);
  // Zero absence days would be the divisor here, so nothing is written. The new list of texts had
  // already dropped the 200,00 of the call before.
  EXPECT_EQ(m_maske.Text(1390), "");
}

TEST_F(FiktiveAbrechnungTest, PeriodAndFollowUpItems) {
  // The form number lies between 120200 and 120299, which matters for the follow-up items at the
  // end of this test.
  Bereite(false, 120201);
  struct Fall {
    int gruppe;
    bool haken1661;
    const char* status;
    int von, bis;
    bool aktiv;
    bool geleert;
  };
  // With 1661 checked, groups 1202, 1223 and 1101 disable and empty their period items, while 1303
  // enables them all the same. Without the check the status decides: not sent enables, sent
  // disables but keeps the text.
  const Fall faelle[] = {
      {1202, true, "", 4016, 4017, false, true},
      {1223, true, "", 1316, 1317, false, true},
      {1101, true, "", 1351, 1352, false, true},
      {1303, true, "", 1351, 1352, true, false},
      {1202, false, "Meldung nicht gesendet", 4016, 4017, true, false},
      {1202, false, "Meldung gesendet", 4016, 4017, false, false},
  };
  for (const Fall& f : faelle) {
    // A fresh mask per row, so no text, check or state of the row before is carried over.
    m_maske = Maske();
    m_maske.m_Texte = {{f.von, "01.01.2021"}, {f.bis, "31.01.2021"}, {1705, f.status}};
    // Both items start disabled, so a true afterwards can come from the call alone.
    m_maske.m_Aktiv = {{f.von, false}, {f.bis, false}};
    if (f.haken1661) m_maske.m_Haken.insert(1661);
    Rechner(f.gruppe).PruefeZeitraumFelderEEL();
    EXPECT_EQ(m_maske.m_Aktiv[f.von], f.aktiv) << f.gruppe << " " << f.status;
    EXPECT_EQ(m_maske.m_Aktiv[f.bis], f.aktiv) << f.gruppe << " " << f.status;
    EXPECT_EQ(m_maske.Text(f.von).empty(), f.geleert) << f.gruppe;
  }
  // A read-only document enables nothing.
  m_maske = Maske();
  m_maske.m_bEditierbar = false;
  Rechner(1101).PruefeZeitraumFelderEEL();
  // True would mean the item had been enabled; false stands for disabled as well as for not
  // touched.
  EXPECT_FALSE(m_maske.m_Aktiv[1351]);

  // Forms 120200 to 120299 look at checkboxes 1641 and 1642.
  m_maske = Maske();
  m_maske.m_Texte = {{1662, "a"}, {1663, "b"}};
  // For this form number 1318 does not count, so the follow-up items are disabled and emptied as
  // if nothing were checked.
  m_maske.m_Haken = {1318};
  Rechner(1202).EnableFolgefelderEEL();
  EXPECT_FALSE(m_maske.m_Aktiv[1662]);
  EXPECT_EQ(m_maske.Text(1662), "");
  m_maske.m_Texte = {{1662, "a"}, {1663, "b"}};
  // One of the two checkboxes is enough: with 1642 alone both items are enabled and keep their
  // text.
  m_maske.m_Haken = {1642};
  Rechner(1202).EnableFolgefelderEEL();
  EXPECT_TRUE(m_maske.m_Aktiv[1662]);
  EXPECT_TRUE(m_maske.m_Aktiv[1663]);
  EXPECT_EQ(m_maske.Text(1663), "b");
  // Read-only: disabled and not emptied.
  m_maske.m_bEditierbar = false;
  // No check is left, which would empty the items of an editable document; in a read-only one the
  // text has to stay.
  m_maske.m_Haken.clear();
  Rechner(1202).EnableFolgefelderEEL();
  EXPECT_FALSE(m_maske.m_Aktiv[1662]);
  EXPECT_EQ(m_maske.Text(1662), "a");
}

}  // namespace
