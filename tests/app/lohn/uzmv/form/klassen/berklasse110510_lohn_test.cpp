// The sick-pay certificate's calculation from the payroll: the paid hours
// and their table, the one-off payments of twelve months, the health
// insurer found at the absence, the receiver and the accident data, the
// insurance attributes, the collective agreement and the contact person.
#include <tuple>
#include <utility>

#include "berechnungsfenster.h"
#include "form/klassen/zmvberechnungsschritte.h"
#include "form/klassen/zmvberklasse110510.h"
#include "objdb/clock.h"

namespace {

// Hidden forms of the test catalogue with the key "110510", one per group.
constexpr unsigned long kKrankengeld = 110199;
constexpr unsigned long kVerletztengeld = 112199;
constexpr unsigned long kUebergangsgeldUV = 112299;
constexpr unsigned long kUebergangsgeldBA = 143199;
constexpr unsigned long kReha = 161199;

// Row by row: start, end and hours. 1395, 2002 and 1396 are the latest month, the next three the
// month before it, the last three the month before that. Expected texts compared with this list
// must keep the same order.
const std::initializer_list<int> kTabelle = {1395, 2002, 1396, 1397, 2003, 1398, 1399, 2004, 1400};
const std::initializer_list<int> kTarifblock = {1812, 1813, 1814, 1815, 1816, 1821, 1822, 1823};

// Common base of the tests. They script payroll values into m_lohn, open a form through Oeffne and
// then compare the texts, ticks and locks of the items in the view. The helpers differ in where
// they write: Wert, Monatswert and Mandantenwert into the payroll, Speichere into the stored form.
class BerKlasseLohn : public Berechnungsfenster {
 protected:
  // The layouts list the items that the tests set and read, on the page where they belong. A test
  // that needs a further item has to add it here too. Pages 4 and 5 get only a heading because no
  // test looks at their content.
  BerKlasseLohn() {
    SchreibeLayout("TEEL_1.RRC", "maske|Allgemeine Angaben|600,900\n" + Zeilen({1000, 1001, 8555}, "check") +
                                     Zeilen({1295, 1309}, "date") + Zeilen({1330}, "amount") +
                                     Zeilen({1100, 1101, 1291, 1292, 1293, 1294, 1704, 1298, 1513}, "edit"));
    SchreibeLayout("TEEL_2.RRC", "maske|Arbeitsentgelt|600,900\n" +
                                     Zeilen({1712, 1354, 1713, 1661, 1797, 1798, 1800}, "check") +
                                     Zeilen({1349, 1350, 1395, 2002, 1397, 2003, 1399, 2004}, "date") +
                                     Zeilen({1351, 1352, 1355, 1356, 1393, 1394, 1396, 1398, 1400, 1387, 1656, 1660,
                                             1003},
                                            "amount"));
    SchreibeLayout("TEEL_3.RRC",
                   "maske|Sozialversicherung|600,900\n" +
                       Zeilen({1102, 1804, 1805, 1806, 1807, 1817, 1818, 1819, 1820, 1827, 1828, 1829, 1830, 1831,
                               1832, 1833, 1834, 1835, 1836, 1837},
                              "check") +
                       Zeilen({1410, 1815}, "date") + Zeilen({1812, 1813, 1814, 1822, 1823}, "amount") +
                       Zeilen({1419, 1420, 1421, 1816, 1821, 8010, 8011, 8012, 8013, 8014}, "edit"));
    for (int seite = 4; seite <= 5; ++seite)
      SchreibeLayout("TEEL_" + std::to_string(seite) + ".RRC", "maske|Seite " + std::to_string(seite) + "|600,900\n");
  }

  // Null comes back for a form that did not open and also for one whose calculation is of another
  // class, so one ASSERT_NE in the test covers both.
  ZMVBerKlasse110510* Klasse(ZMVFormular* view) {
    return view ? dynamic_cast<ZMVBerKlasse110510*>(view->GetBerechnung()) : nullptr;
  }
  // An employee value without a period, or one valid in a period.
  void Wert(const char* name, TVariant wert, unsigned long key = 1) { m_lohn->Setze(2, key, name, 1, wert); }
  // The period is the time in which the payroll entry is valid, which can differ from the dates
  // held in the value itself. The index separates several entries of the same name and period,
  // such as two absences of one day. Key 1 is the employee's first record.
  void Wert(const char* name, const PtDate& von, const PtDate& bis, TVariant wert, unsigned long key = 1,
            int index = 1) {
    m_lohn->SetzeZeitraum(2, key, name, index, von, bis, std::move(wert));
  }
  // A value of the whole month.
  void Monatswert(const char* name, int monat, int jahr, TVariant wert, unsigned long key = 1) {
    // February 2021 becomes 01.02.2021 to 28.02.2021. The calculation must therefore ask with a
    // day inside the month to meet the value.
    const PtDate erster(1, monat, jahr);
    Wert(name, erster, erster.LastOfMonth(), std::move(wert), key);
  }
  // Level 1 with the client's number as key, while the employee values above lie on level 2 under
  // the employee's key.
  void Mandantenwert(const char* name, TVariant wert) {
    m_lohn->Setze(1, u.Mandant()->GetMandantNr(), name, 1, std::move(wert));
  }
  // Writes to the stored form, not to the window. It suits values of a page that is not shown,
  // such as the date 1295 while page 3 is open.
  void Speichere(unsigned id, const char* wert) { EXPECT_EQ(m_form->SetID(id, PtString(wert)), 0); }
  // Opens the form, shows the page and answers the class.
  ZMVBerKlasse110510* Oeffne(unsigned long form, int seite) {
    // The two-argument function hides the one of the base class, so the call needs the qualified
    // name. m_view is replaced with each opening: T and An then read the new form, not one opened
    // earlier in the same test.
    m_view = Berechnungsfenster::Oeffne(form);
    ZMVBerKlasse110510* b = Klasse(m_view);
    if (b) m_view->ShowPage(seite);
    return b;
  }
  std::string T(UINT id) { return Text(m_view, id); }
  bool An(UINT id) { return Aktiv(m_view, id); }

  ZMVFormular* m_view = nullptr;
};

// --- Paid hours ---------------------------------------------------------------------------

class Stunden : public BerKlasseLohn {
 protected:
  void SetUp() override {
    // Pay model 2 is what leads to the tick on 1712, the hourly pay, when page 2 is filled from
    // the payroll.
    Wert("VergModell", TVariant(2L));
    Monatswert("BezahlteStd", 2, 2021, TVariant(160.0));
    Monatswert("BezUebStd", 2, 2021, TVariant(4.5));
    Monatswert("URLAUBSSTD", 2, 2021, TVariant(8.0));
    Monatswert("EchteWoechAz", 2, 2021, TVariant(38.5));
    Monatswert("AbrMonatVon", 2, 2021, TVariant("01.02.2021"));
    Monatswert("AbrMonatBis", 2, 2021, TVariant("28.02.2021"));
    // January's settlement period begins on 28 December: its overtime is
    // that of the value valid then, not of 1 January.
    Monatswert("AbrMonatVon", 1, 2021, TVariant("28.12.2020"));
    Monatswert("AbrMonatBis", 1, 2021, TVariant("27.01.2021"));
    // Two different values make the date of the question visible: 6,00 in row two means 28
    // December was asked for, 9,00 would mean a day in January.
    Wert("BezUebStd", PtDate(28, 12, 2020), PtDate(31, 12, 2020), TVariant(6.0));
    Monatswert("BezUebStd", 1, 2021, TVariant(9.0));
    m_b = Oeffne(kKrankengeld, 2);
    ASSERT_NE(m_b, nullptr);
    (void)m_view->SetItemText(1349, PtString("01.02.2021"));
    (void)m_view->SetItemText(1350, PtString("28.02.2021"));
  }
  ZMVBerKlasse110510* m_b = nullptr;
};

// 160 paid hours and 4.5 hours of overtime give 164,50. With the binding 1 the 8 holiday hours are
// added, which makes 172,50. The values 6 and 0 both leave them out.
TEST_F(Stunden, HoursTotalCountsHolidayHoursOnlyUnderACollectiveAgreement) {
  struct Fall {
    long bindung;
    const char* stunden;
  } const kFaelle[] = {{1, "172,50"}, {6, "164,50"}, {0, "164,50"}};
  for (const Fall& f : kFaelle) {
    SCOPED_TRACE(f.bindung);
    // The client value changes while the form is open. Event 1 for page 2 then reads the payroll
    // again, so no new form is needed for each case.
    Mandantenwert("Tarifbindung", TVariant(f.bindung));
    (void)m_b->OnEvent(1, 2);
    EXPECT_EQ(m_view->GetCheck(1712), 1);
    EXPECT_EQ(T(1393), f.stunden);
    EXPECT_EQ(T(1394), "38,50");
  }
  // No hours: the items stay empty.
  Monatswert("BezahlteStd", 2, 2021, TVariant(0.0));
  // The 8 holiday hours are still in the payroll, but the last case left the binding at 0, so they
  // do not count and the total really is zero. The weekly hours of -1 are likewise treated as no
  // value.
  Monatswert("BezUebStd", 2, 2021, TVariant(0.0));
  Monatswert("EchteWoechAz", 2, 2021, TVariant(-1.0));
  (void)m_b->OnEvent(1, 2);
  EXPECT_EQ(T(1393), "");
  EXPECT_EQ(T(1394), "");
}

TEST_F(Stunden, OvertimeTableReadsEachRowAtItsSettlementPeriod) {
  Klicke(m_view, 1712, 1);
  Klicke(m_view, 1798, 1);
  // Nine texts in the order of kTabelle: February with 4,50, January with its period from 28
  // December and 6,00, then three empty texts for December.
  const std::vector<std::string> erwartet = {"01.02.2021", "28.02.2021", "4,50", "28.12.2020", "27.01.2021",
                                             "6,00",       "",           "",     ""};
  std::vector<std::string> tabelle;
  for (int id : kTabelle) tabelle.push_back(T(static_cast<UINT>(id)));
  // December has no settlement period: its row stays empty.
  EXPECT_EQ(tabelle, erwartet);
  EXPECT_EQ(T(1393), "164,50");
  // Under overtime the dates of the first row are locked, while its hours and the whole of rows
  // two and three can be edited.
  EXPECT_FALSE(An(1395));
  EXPECT_FALSE(An(2002));
  for (UINT id : {1396u, 1397u, 2003u, 1398u, 1399u, 2004u, 1400u}) EXPECT_TRUE(An(id)) << id;

  // Worked hours instead: the periods of three months, the hours for the user.
  Klicke(m_view, 1797, 1);
  // The two table boxes exclude each other: ticking 1797 takes the tick from 1798 without a
  // further click. The hours that overtime had filled must go too, as they would be wrong for
  // worked hours.
  EXPECT_EQ(m_view->GetCheck(1798), 0);
  EXPECT_EQ(T(1395), "01.02.2021");
  EXPECT_EQ(T(1397), "28.12.2020");
  for (UINT id : {1396u, 1398u, 1400u}) EXPECT_EQ(T(id), "") << id;
  // Unlike under 1798, the dates of the first row are open here as well.
  for (int id : kTabelle) EXPECT_TRUE(An(static_cast<UINT>(id))) << id;
  // With neither box ticked the table has no meaning, so all nine items are emptied and locked,
  // including the dates that came from the payroll.
  Klicke(m_view, 1797, 0);
  for (int id : kTabelle) {
    EXPECT_EQ(T(static_cast<UINT>(id)), "") << id;
    EXPECT_FALSE(An(static_cast<UINT>(id))) << id;
  }
}

TEST_F(Stunden, AnotherPayTypeClearsAndLocksTheHours) {
  Klicke(m_view, 1712, 1);
  Klicke(m_view, 1798, 1);
  // The table must be filled at this point, otherwise the empty texts below would prove nothing
  // about clearing.
  ASSERT_EQ(T(1396), "4,50");
  Klicke(m_view, 1354, 1);
  EXPECT_EQ(m_view->GetCheck(1712), 0);
  for (UINT id : {1393u, 1394u, 1396u, 1398u, 1400u}) EXPECT_EQ(T(id), "") << id;
  // Both table boxes belong to hourly pay. They lose tick and access with it, so that no table can
  // be chosen under another pay type.
  for (UINT id : {1797u, 1798u}) {
    EXPECT_EQ(m_view->GetCheck(id), 0) << id;
    EXPECT_FALSE(An(id)) << id;
  }
  // Hourly pay again fills the hours, not the table.
  Klicke(m_view, 1712, 1);
  // 1797 and 1798 were unticked by the change of pay type and do not come back, which is why only
  // the total of 160 + 4.5 hours returns.
  EXPECT_EQ(T(1393), "164,50");
  EXPECT_EQ(T(1396), "");
}

TEST_F(Stunden, AfterLoadingThePeriodsOfRowsTwoAndThreeFollowTheTableBoxesInEveryVersion) {
  for (int jahr : {2017, 2021}) {
    // The clock holds for one pass of the outer loop and is released at its end. The same open
    // form is loaded under both years, and the expectations do not differ between them.
    objdb::ScopedClock uhr(jahr, 6, 1);
    // Both boxes ticked is left out, since a click on one removes the other.
    const std::pair<int, int> kBoxen[] = {{0, 0}, {1, 0}, {0, 1}};
    for (const auto& [h1797, h1798] : kBoxen) {
      SCOPED_TRACE(std::to_string(jahr) + " " + std::to_string(h1797) + std::to_string(h1798));
      (void)m_view->SetCheck(1712, 1);
      (void)m_view->SetCheck(1797, h1797);
      (void)m_view->SetCheck(1798, h1798);
      (void)m_b->OnEvent(3, 2);
      // The sum is 1 when exactly one box is ticked. The first row's dates stay locked in all
      // three cases, even under 1797, where a click opens them: loading and clicking follow
      // different rules here.
      for (UINT id : {1397u, 2003u, 1399u, 2004u}) EXPECT_EQ(An(id), h1797 + h1798 == 1) << id;
      EXPECT_FALSE(An(1395));
      EXPECT_FALSE(An(2002));
    }
  }
}

// --- One-off payments -----------------------------------------------------------------

class Einmalzahlungen : public BerKlasseLohn {
 protected:
  // Every month from March 2018 to March 2019 carries 1 in each value of
  // record lfd, the months around the window 1000.
  void Monate(unsigned long key, double betrag) {
    for (int m = 0; m < 13; ++m) {
      // The count starts in March: m = 0 gives 3, m = 9 gives 12, m = 10 gives 1 and m = 12 gives
      // 3 again. The year changes with m = 10, so the thirteen months end with March 2019.
      const int monat = (2 + m) % 12 + 1, jahr = m < 10 ? 2018 : 2019;
      for (const char* name : {"KVEBZverbeitr", "RVEBZverbeitr", "AVEBZverbeitr", "BGBruttoEGAKomplett"})
        Monatswert(name, monat, jahr, TVariant(betrag), key);
      // Half the amount, so that this value can be told from the others in a sum. Item 1387 adds
      // it to KVEBZverbeitr: twelve months of 1 + 0.5 give 18,00, where the other three items show
      // 12,00.
      Monatswert("KVVerbVJ", monat, jahr, TVariant(betrag / 2), key);
    }
  }
  std::vector<std::string> Summen() { return {T(1387), T(1656), T(1660), T(1003)}; }
  void Rechne() {
    // The start must be set before the form is opened. From 15 March 2019 the twelve months run
    // from March 2018 to February 2019.
    m_Fehlzeit.beginn = PtDate(15, 3, 2019);
    ZMVBerKlasse110510* b = Oeffne(kKrankengeld, 2);
    ASSERT_NE(b, nullptr);
    b->BerechneEinmalzahlungen();
  }
};

TEST_F(Einmalzahlungen, TwelveMonthsBeforeTheMonthTheBenefitBegan) {
  Monate(1, 1);
  // The 1000 lies in the month of the start and in February 2018, directly on either side of the
  // window. If the window were shifted by one month, the sum would jump by about 1000 instead of
  // by a small amount.
  Monatswert("KVEBZverbeitr", 3, 2019, TVariant(1000.0));
  Monatswert("KVEBZverbeitr", 2, 2018, TVariant(1000.0));
  Rechne();
  EXPECT_EQ(Summen(), (std::vector<std::string>{"18,00", "12,00", "12,00", "12,00"}));
}

// An entry within a month leaves that month split between two records, so both count: 6 + 70 = 76.
// An entry on the first gives the whole month to the new record: 6 + 60 = 66.
TEST_F(Einmalzahlungen, AChangeOfRunningNumberSumsTheMonthOfEntryFromBothRecords) {
  const unsigned long lfd1 = TZMVFormularSet::GetKey(1, 1);
  struct Fall {
    const char* eintritt;
    const char* kv;
  } const kFaelle[] = {
      // Sept 2018 to Feb 2019 from record 1 (6 x 1), Sept back to March 2018
      // from record 0 (7 x 10), or only August back (6 x 10).
      {"10.09.2018", "76,00"},
      {"01.09.2018", "66,00"},
  };
  for (const Fall& f : kFaelle) {
    SCOPED_TRACE(f.eintritt);
    m_lohn->Setze(2, 1, "", -5, TVariant(1L));
    Wert("Eintritt", TVariant(f.eintritt), lfd1);
    // The months run on past December: m = 13 becomes January and m = 14 February, both of 2019.
    // September 2018 is written here with 1 and in the next loop with 10, so the sum shows which
    // record it came from.
    for (int m = 9; m <= 14; ++m) Monatswert("KVEBZverbeitr", (m - 1) % 12 + 1, m > 12 ? 2019 : 2018, TVariant(1.0), lfd1);
    for (int m = 3; m <= 9; ++m) Monatswert("KVEBZverbeitr", m, 2018, TVariant(10.0), 1);
    Rechne();
    EXPECT_EQ(T(1387), f.kv);
  }
}

TEST_F(Einmalzahlungen, AnEntryInTheFirstRecordEndsTheSumAndZeroIsWritten) {
  Wert("Eintritt", TVariant("10.06.2018"));
  Monate(1, 1);
  Rechne();
  // February 2019 back to June 2018: nine months.
  EXPECT_EQ(T(1656), "9,00");
  // These zeros have no period and replace the amounts of all months. The sum must then appear as
  // 0,00: a calculated zero is a statement on the certificate and differs from an empty item.
  m_lohn->Setze(2, 1, "RVEBZverbeitr", 1, TVariant(0.0));
  m_lohn->Setze(2, 1, "KVEBZverbeitr", 1, TVariant(0.0));
  m_lohn->Setze(2, 1, "KVVerbVJ", 1, TVariant(0.0));
  m_lohn->Setze(2, 1, "AVEBZverbeitr", 1, TVariant(0.0));
  m_lohn->Setze(2, 1, "BGBruttoEGAKomplett", 1, TVariant(0.0));
  Rechne();
  EXPECT_EQ(Summen(), (std::vector<std::string>(4, "0,00")));
}

TEST_F(Einmalzahlungen, TheBoxGovernsTheFourItems) {
  Monate(1, 1);
  Rechne();
  // The calculation fills the items before the box is ticked. The first tick therefore only opens
  // them and leaves the amounts alone.
  ASSERT_EQ(T(1387), "18,00");
  Klicke(m_view, 1800, 1);
  for (UINT id : {1387u, 1656u, 1660u, 1003u}) EXPECT_TRUE(An(id)) << id;
  EXPECT_EQ(T(1387), "18,00");
  Klicke(m_view, 1800, 0);
  EXPECT_EQ(Summen(), std::vector<std::string>(4));
  for (UINT id : {1387u, 1656u, 1660u, 1003u}) EXPECT_FALSE(An(id)) << id;
  // Ticking again does not calculate again. The amounts cleared by the untick stay away until the
  // user enters them or the calculation is called.
  Klicke(m_view, 1800, 1);
  EXPECT_EQ(Summen(), std::vector<std::string>(4));
  for (UINT id : {1387u, 1656u, 1660u, 1003u}) EXPECT_TRUE(An(id)) << id;
}

// --- Health insurer and receiver -----------------------------------------------------------

class Krankenkasse : public BerKlasseLohn {
 protected:
  void SetUp() override {
    // The first date is the start of the absence and the last its end. 29 November lies in the
    // period of insurer 303, the start in that of 101 and the end in that of 202, so the name
    // found tells which date was used.
    m_Fehlzeit = {PtDate(2, 12, 2019), PtDate::Null(), PtDate(29, 11, 2019), PtDate(15, 1, 2020)};
    const std::pair<long, const char*> kKassen[] = {{101, "Kasse Dezember"}, {202, "Kasse Januar"}, {303, "Kasse Austritt"}};
    for (const auto& [nr, name] : kKassen) {
      m_lohn->Setze(3, static_cast<unsigned long>(nr), "Name1", 1, TVariant(name));
      // The number is derived from the key, 101 gives "101000", so item 1704 also shows which
      // insurer was read.
      m_lohn->Setze(3, static_cast<unsigned long>(nr), "Betriebsnummer", 1, TVariant(std::to_string(nr * 1000).c_str()));
    }
    m_lohn->Setze(3, 101, "Ort", 1, TVariant("Dortmund"));
    Wert("ANKasse", PtDate(1, 11, 2019), PtDate(30, 11, 2019), TVariant(303L));
    Wert("ANKasse", PtDate(1, 12, 2019), PtDate(31, 12, 2019), TVariant(101L));
    // A null end leaves the period open: insurer 202 is valid from January 2020 on.
    Wert("ANKasse", PtDate(1, 1, 2020), PtDate::Null(), TVariant(202L));
    Wert("RVVersnr", TVariant("12150385S010"));
  }
  // The absence in the list of December 2019, index 2.
  void ImDezember() {
    // The entry is valid in December only, although the absence it describes ends in January. A
    // search that looked only at the month of the end would miss it.
    Wert("FehlzeitBis", PtDate(1, 12, 2019), PtDate(31, 12, 2019), TVariant("15.01.2020"), 1, 2);
    Wert("FehlzeitVon", PtDate(1, 12, 2019), PtDate(31, 12, 2019), TVariant("02.12.2019"), 1, 2);
  }
  // The date the insurer number was last asked for.
  PtDate KasseGefragtAm() {
    const auto fragen = m_lohn->FragenNach("ANKasse");
    // 1 January 1900 stands for "not asked at all". A null date cannot serve for this, because one
    // of the cases expects a question with exactly that date.
    return fragen.empty() ? PtDate(1, 1, 1900) : fragen.back().from;
  }
};

// The search begins in January 2020, the month of the end, finds nothing there and meets the entry
// one month earlier. The insurer is then asked for at the start, 2 December, and not at the end,
// which would give "Kasse Januar".
TEST_F(Krankenkasse, AnAbsenceEndingInJanuaryIsFoundInTheListOfDecember) {
  ImDezember();
  ZMVBerKlasse110510* b = Oeffne(kKrankengeld, 1);
  ASSERT_NE(b, nullptr);
  b->FuelleKrankenkasse();
  EXPECT_EQ(KasseGefragtAm(), PtDate(2, 12, 2019));
  EXPECT_EQ(T(1291), "Kasse Dezember");
  EXPECT_EQ(T(1294), "Dortmund");
  EXPECT_EQ(T(1704), "101000");
  EXPECT_EQ(T(1298), "12150385S010");
  EXPECT_EQ(T(1513), "");  // the scripted payroll has no personnel number
  // A group without a receiver of its own leaves 1100 and 1101.
  EXPECT_EQ(T(1101), "");
}

TEST_F(Krankenkasse, TheDateOfTheInsurerFollowsExitSettlementAndNoMatch) {
  // No entry in 24 months: the absence's own start; the search ran its 24
  // months back from the end, 30 indexes each.
  ZMVBerKlasse110510* b = Oeffne(kKrankengeld, 1);
  ASSERT_NE(b, nullptr);
  // Questions asked while the form was opening must not be counted below.
  m_lohn->m_Fragen.clear();
  b->FuelleKrankenkasse();
  EXPECT_EQ(KasseGefragtAm(), PtDate(2, 12, 2019));
  const auto fragen = m_lohn->FragenNach("FehlzeitBis");
  ASSERT_EQ(fragen.size(), 24u * 30u);
  // The month of the end is the first of the 24, so the last one lies 23 months before 15 January
  // 2020: 15 February 2018.
  EXPECT_EQ(fragen.back().from, PtDate(15, 2, 2018));
  EXPECT_EQ(fragen.back().index, 30);

  ImDezember();
  struct Fall {
    const char* name;
    const char* austritt;
    const char* abrMonatLast;
    PtDate gefragt;
  } const kFaelle[] = {
      {"exit before the absence", "30.11.2019", "", PtDate(30, 11, 2019)},
      {"last settled month before the start", "", "01.11.2019", PtDate::Null()},
      {"settled in the month of the start", "", "01.12.2019", PtDate(2, 12, 2019)},
  };
  for (const Fall& f : kFaelle) {
    SCOPED_TRACE(f.name);
    // Both values are written in each case, the one not needed as empty text, so nothing of the
    // previous case remains in the payroll.
    Wert("Austritt", TVariant(f.austritt));
    Wert("AbrMonatLast", TVariant(f.abrMonatLast));
    b = Oeffne(kKrankengeld, 1);
    ASSERT_NE(b, nullptr);
    b->FuelleKrankenkasse();
    EXPECT_EQ(KasseGefragtAm(), f.gefragt);
  }
}

TEST_F(Krankenkasse, ReceiverOfTheAccidentAndTheSickPayCertificates) {
  ImDezember();
  const std::string dguv = "An die Deutsche gesetzliche \nUnfallversicherung";
  const std::string svlfg = "An die Sozialversicherung\nLandwirtschaft (SVLFG)";
  struct Fall {
    unsigned long form;
    const char* bg;
    const char* nummer;
    std::string text;
  } const kFaelle[] = {
      {kUebergangsgeldUV, "08270878", "47056789", svlfg},  {kUebergangsgeldUV, "13174962", "47056789", svlfg},
      {kUebergangsgeldUV, "29139336", "47056789", svlfg},  {kUebergangsgeldUV, "39892693", "47056789", svlfg},
      {kUebergangsgeldUV, "47009510", "47056789", svlfg},  {kUebergangsgeldUV, "47042806", "47056789", svlfg},
      {kUebergangsgeldUV, "67545123", "47056789", svlfg},  {kUebergangsgeldUV, "72305544", "47056789", svlfg},
      {kUebergangsgeldUV, "871008525", "47056789", svlfg}, {kUebergangsgeldUV, "15141364", "22672327", dguv},
      {kUebergangsgeldUV, "8270878", "22672327", dguv},    {kVerletztengeld, "47042806", "101000", "An die Krankenkasse"},
  };
  for (const Fall& f : kFaelle) {
    SCOPED_TRACE(std::to_string(f.form) + " " + f.bg);
    Mandantenwert("BGNummer", TVariant(f.bg));
    ZMVBerKlasse110510* b = Oeffne(f.form, 1);
    ASSERT_NE(b, nullptr);
    b->FuelleKrankenkasse();
    EXPECT_EQ(T(1101), f.nummer);
    EXPECT_EQ(T(1100), f.text);
  }
}

// --- Accident data ---------------------------------------------------------------------------

TEST_F(BerKlasseLohn, AccidentDataFromTheAbsenceFromJanuary2016AndLockedThen) {
  Mandantenwert("BGZMVMitgliedNr", TVariant("4455667"));
  // Differs from the number 120390099 stored with the absence below, so item 1420 shows which of
  // the two sources was read.
  Mandantenwert("BGIKBezirk", TVariant("120390021"));
  struct Fall {
    PtDate beginn;
    bool gefuellt;
  } const kFaelle[] = {{PtDate(14, 12, 2015), false}, {PtDate(4, 1, 2016), true}};
  for (const Fall& f : kFaelle) {
    SCOPED_TRACE(f.beginn.ToString().Utf8());
    // Only the start of the absence decides about the filling. The accident day, 3 December 2015,
    // is the same in both cases and is still taken over when the absence begins in 2016.
    m_Fehlzeit = {f.beginn, PtDate::Null(), PtDate::Null(), PtDate::Null()};
    // Index 1 is another absence of that day, index 2 the certificate's.
    Wert("FehlzeitGrund", f.beginn, f.beginn, TVariant(31L), 1, 1);
    Wert("FehlzeitVon", f.beginn, f.beginn, TVariant(f.beginn.ToString()), 1, 1);
    Wert("FehlzeitGrund", f.beginn, f.beginn, TVariant(57L), 1, 2);
    Wert("FehlzeitVon", f.beginn, f.beginn, TVariant(f.beginn.ToString()), 1, 2);
    // Number, accident day, file number and occupational disease exist only at index 2. If the
    // calculation stopped at index 1, the items would stay empty.
    Wert("FehlzeitIKNummer", f.beginn, f.beginn, TVariant("120390099"), 1, 2);
    Wert("FehlzeitUnfalltag", f.beginn, f.beginn, TVariant("03.12.2015"), 1, 2);
    Wert("FehlzeitUnfallAZ", f.beginn, f.beginn, TVariant("AZ-77"), 1, 2);
    Wert("FehlzeitBerufskrankheit", f.beginn, f.beginn, TVariant(1L), 1, 2);
    ZMVBerKlasse110510* b = Oeffne(kVerletztengeld, 3);
    ASSERT_NE(b, nullptr);
    (void)b->OnEvent(1, 3);
    (void)b->OnEvent(3, 3);
    // No membership number of the employee: the client's.
    EXPECT_EQ(T(1419), "4455667");
    EXPECT_EQ(T(1420), f.gefuellt ? "120390099" : "");
    EXPECT_EQ(T(1410), f.gefuellt ? "03.12.2015" : "");
    EXPECT_EQ(T(1421), f.gefuellt ? "AZ-77" : "");
    EXPECT_EQ(m_view->GetCheck(1102), f.gefuellt ? 1 : 0);
    // The locks follow the filling: what came from the payroll cannot be changed, while for the
    // older absence the user has to enter the data and needs open items.
    for (UINT id : {1420u, 1410u, 1421u}) EXPECT_EQ(An(id), !f.gefuellt) << id;
  }
  // The employee's own membership number; group 1122 takes the district's
  // institution number.
  Wert("BGMnr", TVariant("4455667-01"));
  // The entries of 4 January 2016 from the loop are still there, with the keys 31 and 57. Neither
  // fits this group, so the file number is not taken from them.
  m_Fehlzeit = {PtDate(4, 1, 2016), PtDate::Null(), PtDate::Null(), PtDate::Null()};
  ZMVBerKlasse110510* b = Oeffne(kUebergangsgeldUV, 3);
  ASSERT_NE(b, nullptr);
  b->FuelleUnfalldaten();
  EXPECT_EQ(T(1419), "4455667-01");
  EXPECT_EQ(T(1420), "120390021");
  // No entry of key 54 at that day: nothing read.
  EXPECT_EQ(T(1421), "");
}

// --- Attributes, collective agreement, contact person ---------------------------------------

TEST_F(BerKlasseLohn, AttributeBoxesFromThePayroll) {
  // Used when the employee has no value of his own: group 102 with an empty text is treated as
  // east, 1834. The unknown "X" does not fall back to it and leaves both boxes empty.
  Mandantenwert("BS_Laenderkennz", TVariant("O"));
  struct Fall {
    long gruppe;
    const char* rechtskreis;
    int h1804, h1833, h1834;
  } const kFaelle[] = {
      {101, "W", 0, 1, 0}, {102, "", 1, 0, 1}, {121, "O", 1, 0, 1}, {122, "Ost", 1, 0, 1}, {110, "X", 0, 0, 0},
  };
  ZMVBerKlasse110510* b = Oeffne(kKrankengeld, 3);
  ASSERT_NE(b, nullptr);
  for (const Fall& f : kFaelle) {
    SCOPED_TRACE(f.gruppe);
    Wert("Personengruppe", TVariant(f.gruppe));
    Wert("RechtskreisAN", TVariant(f.rechtskreis));
    // All six boxes start ticked, so a 0 in the table proves that the box was actively cleared and
    // was not merely left alone.
    for (UINT id : {1804u, 1805u, 1806u, 1807u, 1833u, 1834u}) (void)m_view->SetCheck(id, 1);
    (void)b->OnEvent(1, 3);
    EXPECT_EQ(m_view->GetCheck(1804), f.h1804);
    EXPECT_EQ(m_view->GetCheck(1805), 1 - f.h1804);
    // Yes and no of the previous illnesses never stand together.
    EXPECT_EQ(m_view->GetCheck(1806), 0);
    EXPECT_EQ(m_view->GetCheck(1807), 1);
    EXPECT_EQ(m_view->GetCheck(1833), f.h1833);
    EXPECT_EQ(m_view->GetCheck(1834), f.h1834);
  }
  // The exemption reverses both pairs of boxes in opposite ways: 1827 yes and 1828 no, but 1829 no
  // and 1830 yes.
  Wert("BefreiungRV2013", TVariant(1L));
  (void)b->OnEvent(1, 3);
  EXPECT_EQ(m_view->GetCheck(1827), 1);
  EXPECT_EQ(m_view->GetCheck(1828), 0);
  EXPECT_EQ(m_view->GetCheck(1829), 0);
  EXPECT_EQ(m_view->GetCheck(1830), 1);
}

TEST_F(BerKlasseLohn, ReductionWaiverOfTheTransitionZoneEndsWithJuly2019) {
  // The waiver is 1 both before and after the change of month. The different results can therefore
  // only come from the date of the certificate.
  Wert("GleitzoneVerzichtRV", PtDate(1, 6, 2019), PtDate(30, 6, 2019), TVariant(1L));
  Wert("GleitzoneVerzichtRV", PtDate(1, 7, 2019), PtDate::Null(), TVariant(1L));
  const std::tuple<const char*, int, bool> kFaelle[] = {{"30.06.2019", 1, false}, {"01.07.2019", 0, true}};
  for (const auto& [datum, h1831, gesperrt] : kFaelle) {
    SCOPED_TRACE(datum);
    ZMVBerKlasse110510* b = Oeffne(kReha, 3);
    ASSERT_NE(b, nullptr);
    Speichere(1295, datum);
    // Opened beforehand, so that a lock found afterwards was set by the event.
    for (UINT id : {1831u, 1832u}) (void)m_view->EnableItem(id, true);
    (void)b->OnEvent(1, 3);
    EXPECT_EQ(m_view->GetCheck(1831), h1831);
    EXPECT_EQ(m_view->GetCheck(1832), 1 - h1831);
    EXPECT_EQ(An(1831), !gesperrt);
    // Loading the page locks them again.
    (void)m_view->EnableItem(1831, true);
    (void)b->OnEvent(3, 3);
    EXPECT_EQ(An(1831), !gesperrt);
  }
}

TEST_F(BerKlasseLohn, CollectiveAgreementBlockByTheDateOfTheBenefit) {
  const std::pair<const char*, bool> kFaelle[] = {{"15.01.2018", true}, {"31.12.2017", false}};
  for (const auto& [datum, gesperrt] : kFaelle) {
    SCOPED_TRACE(datum);
    ZMVBerKlasse110510* b = Oeffne(kUebergangsgeldBA, 1);
    ASSERT_NE(b, nullptr);
    (void)m_view->SetItemText(1295, PtString(datum));
    m_view->ShowPage(3);
    // Every item starts filled and locked. The early date must then open the block without
    // touching the texts, the later one must empty it and leave it locked.
    for (int id : kTarifblock) {
      (void)m_view->SetItemText(static_cast<UINT>(id), PtString("7"));
      (void)m_view->EnableItem(static_cast<UINT>(id), false);
    }
    for (UINT id : {1817u, 1835u, 1836u}) (void)m_view->SetCheck(id, 1);
    (void)m_view->EnableItem(1817, false);
    // Page 3 decides by the stored date of page 1.
    (void)b->OnEvent(3, 3);
    for (int id : kTarifblock) {
      const UINT i = static_cast<UINT>(id);
      EXPECT_EQ(T(i), gesperrt ? "" : "7") << id;
      // 1816 keeps its lock; 1821 follows the tariff boxes (1817 ticked).
      EXPECT_EQ(An(i), !gesperrt && id != 1816) << id;
    }
    EXPECT_EQ(m_view->GetCheck(1817), gesperrt ? 0 : 1);
    EXPECT_EQ(An(1817), !gesperrt);
    EXPECT_EQ(An(1835), !gesperrt);
  }
  // Other groups keep the block as it is.
  ZMVBerKlasse110510* b = Oeffne(kKrankengeld, 3);
  ASSERT_NE(b, nullptr);
  // The same date that clears the block in the loop above. That the text "7" survives here is due
  // to the group alone.
  Speichere(1295, "15.01.2018");
  (void)m_view->SetItemText(1812, PtString("7"));
  (void)b->OnEvent(3, 3);
  EXPECT_EQ(T(1812), "7");
}

TEST_F(BerKlasseLohn, PayGroupOnlyForTheTariffsWestAndEast) {
  ZMVBerKlasse110510* b = Oeffne(kKrankengeld, 3);
  ASSERT_NE(b, nullptr);
  Klicke(m_view, 1817, 1);
  EXPECT_TRUE(An(1821));
  (void)m_view->SetItemText(1821, PtString("E 9"));
  // The pay types of the agreement exclude each other, and 1819 has no pay group. The text "E 9"
  // must go with the lock, or it would stay on the certificate where the user could no longer
  // remove it.
  Klicke(m_view, 1819, 1);
  EXPECT_EQ(m_view->GetCheck(1817), 0);
  EXPECT_EQ(T(1821), "");
  EXPECT_FALSE(An(1821));
}

TEST_F(BerKlasseLohn, ContactPersonFromTheClientAndItsSalutation) {
  Mandantenwert("DEUEVDfuAbgEAnspNameMandant", TVariant("Petra Lohmann"));
  Mandantenwert("DEUEVDfuAbgEAnspAnredeMandant", TVariant("w"));
  Mandantenwert("DEUEVDfuAbgEAnspTelefonMandant", TVariant("0231 1"));
  Mandantenwert("DEUEVDfuAbgEAnspFaxMandant", TVariant("0231 2"));
  Mandantenwert("DEUEVDfuAbgEAnspEmailMandant", TVariant("a@b.de"));
  ZMVBerKlasse110510* b = Oeffne(kKrankengeld, 3);
  ASSERT_NE(b, nullptr);
  (void)b->OnEvent(1, 3);
  EXPECT_EQ((std::vector<std::string>{T(8010), T(8011), T(8012), T(8013), T(8014)}),
            (std::vector<std::string>{"Frau", "Petra Lohmann", "0231 1", "0231 2", "a@b.de"}));
  // Only a single letter counts, in either case. "mw" gives no salutation, so the whole code is
  // compared and not just its first letter; unknown and empty codes give an empty text too.
  const std::pair<const char*, const char*> kAnreden[] = {{"m", "Herr"},      {"M", "Herr"},      {"w", "Frau"},
                                                         {"W", "Frau"},      {"s", "Sonstiges"}, {"S", "Sonstiges"},
                                                         {"x", ""},          {"", ""},           {"mw", ""}};
  for (const auto& [code, text] : kAnreden)
    EXPECT_EQ(GetAnredeText(TVariant(code)).Utf8(), text) << code;
}

}  // namespace
