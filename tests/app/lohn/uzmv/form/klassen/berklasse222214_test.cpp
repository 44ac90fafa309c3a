// The EU employment certificate's calculation through the form window: the
// locks after loading and the held box 3350, the end-of-employment and
// severance answers by procedure version, the monthly tax gross pay, the
// absences, the working time and the tax data.
#include "berklassebea.h"
#include "form/klassen/zmvberklasse222214.h"

namespace {

using namespace bea;

constexpr unsigned long kDSEU = 222299;

// Same row format as the other items, with the kind "check" filled in.
std::string Kaesten(std::initializer_list<int> ids) { return Zeilen(ids, "check"); }

// Tests store payroll values, open a page through Seite and read texts, boxes and locks back from
// m_view. The procedure version follows the clock, which a test moves with ScopedClock. The
// payroll period does not move with it: February 2021 stays the newest month even when the clock
// says 2014.
class BerKlasse222214 : public Fenster {
 protected:
  BerKlasse222214() {
    SchreibeLayout("TDSEU_1.RRC", "maske|Person|600,900\n" + Bereich(1105, 1112, "edit") +
                                      Bereich(1150, 1156, "edit") +
                                      Zeilen({1010, 1011, 1012, 2115, 2175, 2176, 2910, 2911, 2999}, "edit") +
                                      Bereich(2950, 2956, "check") + Bereich(4156, 4167, "check") +
                                      Bereich(4248, 4251, "check") + Zeilen({4170, 4171}, "amount"));
    // 2956, 4166, 4167, 4251, 4170 and 4171 stand on page 1 as well, because the severance is
    // answered there before 2015 and here afterwards. The change rows from 6050 are likewise on
    // this page and on page 5. A test must therefore open the right page for its version.
    SchreibeLayout("TDSEU_2.RRC", "maske|Steuerbrutto|600,900\n" + Kaesten({3350, 2956, 4166, 4167, 4251}) +
                                      Zeilen({4170, 4171}, "amount") + Bereich(3351, 3614, "edit") +
                                      Bereich(6050, 6289, "edit"));
    SchreibeLayout("TDSEU_3.RRC", "maske|Fehlzeiten|600,900\n" + Bereich(4300, 4479, "edit") +
                                      Bereich(4201, 4215, "edit") + Zeilen({4644}, "edit"));
    SchreibeLayout("TDSEU_4.RRC", "maske|Arbeitszeit|600,900\n" + Bereich(6300, 6599, "edit"));
    SchreibeLayout("TDSEU_5.RRC", "maske|Steuer|600,900\n" + Bereich(6001, 6048, "edit") +
                                      Bereich(6050, 6289, "edit"));
    // Default entry for the tests. It bounds how far back the lists go, so a test that needs a
    // shorter employment stores another Eintritt before opening the page.
    Wert("Eintritt", TVariant("01.05.2016"));
  }
  // Opens the page and, unless fuellen is false, fires event 1, which fills it from the payroll
  // values. With false the page stays as loaded, so a test can check the locks alone or put texts
  // in first. Null means the page or its calculation could not be had, so callers assert on it.
  ZMVBerKlasse222214* Seite(int seite, bool fuellen = true) {
    auto* b = OeffneSeite<ZMVBerKlasse222214>(kDSEU, seite);
    if (b && fuellen) (void)b->OnEvent(1, seite);
    return b;
  }
};

// --- Locks, 3350, events -----------------------------------------------------------------------

TEST_F(BerKlasse222214, LocksAfterLoadingAndTheHeldBox) {
  // Opened without event 1: the locks have to come from loading, not from the filling.
  ASSERT_NE(Seite(1, false), nullptr);
  for (UINT id : {1105u, 1112u, 1150u, 1156u, 1010u, 1011u, 1012u, 2115u, 2175u, 2910u, 2999u, 2950u, 2956u, 4156u,
                  4165u, 4166u, 4248u, 4251u, 4170u})
    EXPECT_FALSE(Aktiv(m_view, id)) << id;
  EXPECT_TRUE(Aktiv(m_view, 2911));

  m_view->ShowPage(4);
  // Rows of five: hours and date from the payroll, the rest open, except
  // the first row's reason.
  for (UINT id : {6300u, 6301u, 6302u, 6305u, 6307u, 6595u, 6597u}) EXPECT_FALSE(Aktiv(m_view, id)) << id;
  for (UINT id : {6303u, 6304u, 6306u, 6308u, 6309u, 6596u, 6598u, 6599u}) EXPECT_TRUE(Aktiv(m_view, id)) << id;

  m_view->ShowPage(3);
  // 4479 is the last item of the sixtieth row of three: 4300 + 3 * 59 + 2.
  for (UINT id : {4300u, 4479u, 4201u, 4215u, 4644u}) EXPECT_FALSE(Aktiv(m_view, id)) << id;
  EXPECT_TRUE(Aktiv(m_view, 4202));
  m_view->ShowPage(5);
  for (UINT id : {6001u, 6048u, 6050u, 6289u}) EXPECT_FALSE(Aktiv(m_view, id)) << id;

  // A click on 3350 never unchecks it.
  m_view->ShowPage(2);
  EXPECT_FALSE(Aktiv(m_view, 3351));
  // Last item of the 24th row of eleven: 3351 + 11 * 23 + 10.
  EXPECT_FALSE(Aktiv(m_view, 3614));
  (void)m_view->SetCheck(3350, 1);
  Klicke(m_view, 3350, 0);
  EXPECT_TRUE(Haken(3350));
  // The click must not open the lock either.
  EXPECT_FALSE(Aktiv(m_view, 3350));
}

// Filling is tied to event 1 on a page the form has. The text put into 3351 is the witness, since
// filling page 2 would replace it with the first month's start date.
TEST_F(BerKlasse222214, OtherEventsAndPagesChangeNothing) {
  auto* b = Seite(2, false);
  ASSERT_NE(b, nullptr);
  (void)m_view->SetItemText(3351, PtString("frei"));
  for (int event : {0, 2, 4, 5, 6, 7}) EXPECT_EQ(b->OnEvent(event, 2), 0) << event;
  EXPECT_EQ(b->OnEvent(1, 6), 0);
  EXPECT_EQ(T(3351), "frei");
  // Takes out the boxes shown so far, so that the next call returns only what event 8 causes.
  Boxen();
  EXPECT_EQ(b->OnEvent(8, 2), 0);
  EXPECT_EQ(Boxen(), std::vector<std::string>{"Evt ??"});
}

// --- Page 1 and the severance by version --------------------------------------------------------

TEST_F(BerKlasse222214, EndOfEmploymentByVersion) {
  // The same answers serve all cases below. Only the clock and later ElenaKuendigungLeistung
  // change, so a difference in the result comes from the version or from that one answer.
  Wert("ElenaKuendigungAVFristBis", TVariant("31.03.2021"));
  Wert("ElenaKuendigungLetzteAbr", TVariant("28.02.2021"));
  Wert("ElenaKuendigungLeistung", TVariant(3L));
  Wert("ElenaKuendigungGrundUngewiss", TVariant(2L));
  Wert("ElenaKuendigungEntgelt", TVariant(1L));
  Wert("ElenaKuendigungUrlaub", TVariant(1L));
  Wert("ElenaKuendigungUrlaubsabgeltung", TVariant(1234.5));
  Wert("ElenaKuendigungUrlaubBis", TVariant("15.03.2021"));
  Wert("ElenaKuendigungAbfindungGezahlt", TVariant(1L));
  Wert("ElenaKuendigungAbfindungHoehe", TVariant(5000.0));
  Wert("ElenaKuendigungZugehoerigkeit", TVariant(4.0));
  // Contains boxes that no case expects as well, so that a wrongly checked one fails the
  // comparison.
  const std::initializer_list<UINT> kBoxen = {2950, 2951, 2952, 2953, 2954, 2955, 2956, 4160,
                                              4161, 4163, 4164, 4166, 4167, 4251};
  struct Fall {
    int jahr, monat;
    std::vector<UINT> haken;
    std::vector<std::string> texte;  // 1112, 1010, 1011, 1012, 2910, 4170
  } const kFaelle[] = {
      // Before 2015 the answers count only for L = 1; the severance is on page 1.
      {2014, 12, {2951}, {"", "", "", "", "02.2021", ""}},
      {2015, 1, {2951, 4160, 4163}, {"01.05.2016", "31.03.2021", "15.03.2021", "1234,50", "", ""}},
      {2016, 1, {2951, 4160, 4163}, {"01.05.2016", "31.03.2021", "15.03.2021", "1234,50", "", ""}},
  };
  for (const Fall& f : kFaelle) {
    SCOPED_TRACE(f.jahr * 100 + f.monat);
    // Lives for one pass of the loop, and the page has to be opened after it for the version to
    // take effect.
    objdb::ScopedClock uhr(f.jahr, f.monat, 1);
    ASSERT_NE(Seite(1), nullptr);
    // From 2015 the answers for pay (4160) and holiday (4163) count with Leistung 3 too. 2951 is
    // checked in each of the three cases.
    EXPECT_EQ(Angehakt(kBoxen), f.haken);
    std::vector<std::string> texte;
    // 2910 shows the month of the last payroll, 28.02.2021 as "02.2021", only in the 2014 case.
    // 1112 to 1012 are filled only from 2015. 4170 stays empty throughout: in 2014 because
    // Leistung is 3, later because the amount belongs to page 2.
    for (UINT id : {1112u, 1010u, 1011u, 1012u, 2910u, 4170u}) texte.push_back(T(id));
    EXPECT_EQ(texte, f.texte);
  }
  // L = 1 before 2015: the answers and the severance with its amounts.
  Wert("ElenaKuendigungLeistung", TVariant(1L));
  objdb::ScopedClock uhr(2014, 12, 1);
  ASSERT_NE(Seite(1), nullptr);
  // With Leistung 1 the box 2951 of the cases above is gone and 4166 for the paid severance
  // appears. 4170 and 4171 then take the amount 5000 and the length of service 4, both with two
  // decimals.
  EXPECT_EQ(Angehakt(kBoxen), (std::vector<UINT>{4160, 4163, 4166}));
  EXPECT_EQ(T(4170), "5000,00");
  EXPECT_EQ(T(4171), "4,00");
}

TEST_F(BerKlasse222214, PayAfterTheEndAnswers) {
  Wert("ElenaKuendigungLeistung", TVariant(1L));
  // 0 and 2 both mean box 4161, 3 has its own box 2954, and 4 checks none of the three.
  const std::pair<long, std::vector<UINT>> kFaelle[] = {
      {0, {4161}}, {1, {4160}}, {2, {4161}}, {3, {2954}}, {4, {}}};
  // The page is opened again for each answer, so a box left from the answer before would show up
  // as an extra id.
  for (const auto& [antwort, haken] : kFaelle) {
    Wert("ElenaKuendigungEntgelt", TVariant(antwort));
    ASSERT_NE(Seite(1), nullptr);
    EXPECT_EQ(Angehakt({4160, 4161, 2954}), haken) << antwort;
  }
}

TEST_F(BerKlasse222214, NoBenefitsCheck4251OnPage1Before2015AndOnPage2After) {
  Wert("ElenaKuendigungLeistung", TVariant(2L));
  const std::initializer_list<UINT> kBoxen = {4161, 4164, 4166, 4167, 4251};
  {
    // Holds only to the end of this block. The openings after it run under the fixture's own date
    // again, which is a version from 2015 on.
    objdb::ScopedClock uhr(2014, 12, 1);
    ASSERT_NE(Seite(1), nullptr);
    EXPECT_EQ(Angehakt(kBoxen), (std::vector<UINT>{4161, 4164, 4167, 4251}));
    ASSERT_NE(Seite(2), nullptr);
    // Before 2015 page 2 carries the same boxes but leaves them empty, so the answer is not given
    // twice.
    EXPECT_EQ(Angehakt({4167, 4251}), std::vector<UINT>{});
  }
  ASSERT_NE(Seite(1), nullptr);
  EXPECT_EQ(Angehakt(kBoxen), (std::vector<UINT>{4161, 4164}));
  ASSERT_NE(Seite(2), nullptr);
  // 4167 and 4251 have moved here from page 1, where only 4161 and 4164 remain.
  EXPECT_EQ(Angehakt({4166, 4167, 4251}), (std::vector<UINT>{4167, 4251}));

  // A severance paid, answered on page 2.
  Wert("ElenaKuendigungLeistung", TVariant(3L));
  Wert("ElenaKuendigungAbfindungGezahlt", TVariant(1L));
  Wert("ElenaKuendigungAbfindungHoehe", TVariant(800.0));
  ASSERT_NE(Seite(2), nullptr);
  // Paid checks 4166 instead of 4167, and with Leistung 3 the box 4251 is no longer checked.
  EXPECT_EQ(Angehakt({4166, 4167, 4251}), std::vector<UINT>{4166});
  EXPECT_EQ(T(4170), "800,00");
  // No length of service is stored in this test, and a missing one is written as zero, not left
  // empty.
  EXPECT_EQ(T(4171), "0,00");
}

// --- Page 2: monthly tax gross -------------------------------------------------------------------

class Steuerbrutto : public BerKlasse222214 {
 protected:
  void SetUp() override {
    AbgerechneteMonate(5, 2016);
    Wert("Steuerbrutto", PtDate(1, 5, 2016), PtDate::Null(), TVariant(2950.0));
    // December's tax gross includes the one-time pay of 1200. The row has to separate them: 4150 -
    // 1200 = 2950 running and 1200 one-time.
    Monatswert("Steuerbrutto", 12, 2020, TVariant(4150.0));
    Monatswert("Einmalbezug", 12, 2020, TVariant(1200.0));
  }
  // Rows of eleven from 3351, of which four items are compared: start, end, running amount and
  // one-time pay. Row 2 starts at 3373.
  std::vector<std::string> Reihe(int r) {
    const int b = 3351 + 11 * r;
    return {T(b), T(b + 1), T(b + 4), T(b + 5)};
  }
  using Z = std::vector<std::string>;
};

TEST_F(Steuerbrutto, TwentyFourMonthsNewestFirst) {
  ASSERT_NE(Seite(2), nullptr);
  EXPECT_TRUE(Haken(3350));
  EXPECT_FALSE(Aktiv(m_view, 3350));
  EXPECT_EQ(Reihe(0), (Z{"01.02.2021", "28.02.2021", "2950,00", "0,00"}));
  EXPECT_EQ(Reihe(2), (Z{"01.12.2020", "31.12.2020", "2950,00", "1200,00"}));
  // Row 23 is the 24th month: 23 months back from February 2021 is March 2019.
  EXPECT_EQ(Reihe(23), (Z{"01.03.2019", "31.03.2019", "2950,00", "0,00"}));
  EXPECT_EQ(T(3352 + 11 * 23), "31.03.2019");
}

TEST_F(Steuerbrutto, EndOfEmploymentUnemployedAndEmptyMonths) {
  // Moves the newest row from February to January, although February has payroll values too.
  Wert("ElenaKuendigungBVEnde", TVariant("31.01.2021"));
  // December is not employed, November has no tax gross.
  Monatswert("Personengruppe", 12, 2020, TVariant("995"));
  Monatswert("Steuerbrutto", 11, 2020, TVariant(0.0));
  ASSERT_NE(Seite(2), nullptr);
  EXPECT_EQ(Reihe(0), (Z{"01.01.2021", "31.01.2021", "2950,00", "0,00"}));
  // The two months in between leave no empty rows, so October follows January directly.
  EXPECT_EQ(Reihe(1), (Z{"01.10.2020", "31.10.2020", "2950,00", "0,00"}));
  // Not counted: 24 months from January 2021 back past December.
  EXPECT_EQ(Reihe(21), (Z{"01.02.2019", "28.02.2019", "2950,00", "0,00"}));
  // January 2021 to February 2019 are 24 months. Two of them give no row, which leaves rows 0 to
  // 21. The skipped months still use up the 24, so the list is not extended further back.
  EXPECT_EQ(Reihe(22)[0], "");
}

TEST_F(Steuerbrutto, EntryOnThe15th) {
  // The tax gross is stored from May 2016 on, so it is the entry that ends the list here, not a
  // lack of values.
  Wert("Eintritt", TVariant("15.11.2020"));
  ASSERT_NE(Seite(2), nullptr);
  // November is the fourth month back and starts on the day of entry instead of the 1st.
  EXPECT_EQ(Reihe(3), (Z{"15.11.2020", "30.11.2020", "2950,00", "0,00"}));
  EXPECT_EQ(Reihe(4)[0], "");
}

// --- Page 3: absences -------------------------------------------------------------------------

using Abwesenheiten = BerKlasse222214;

TEST_F(Abwesenheiten, EachListedOnceInItsLatestMonth) {
  // Gives the open absence of 20.02.2021 its end date in the expected rows.
  Wert("ElenaKuendigungBVEnde", TVariant("26.02.2021"));
  Fehlzeit(2, 2021, 1, "01.02.2021", "05.02.2021", "31");
  // Open: ends with the employment; kinds 15 and 16 never show.
  Fehlzeit(2, 2021, 2, "20.02.2021", "", "31");
  // Kinds 64 and 50 give no row. Of the others, 31 is written as 01, 21 as 02, 32 as 03 and 35 as
  // 04.
  Fehlzeit(2, 2021, 3, "08.02.2021", "09.02.2021", "64");
  Fehlzeit(2, 2021, 4, "20.01.2021", "10.02.2021", "21");
  Fehlzeit(2, 2021, 5, "11.02.2021", "12.02.2021", "50");
  // January: the absence into February comes first; it is passed over and
  // the two after it are still listed.
  Fehlzeit(1, 2021, 1, "20.01.2021", "10.02.2021", "21");
  Fehlzeit(1, 2021, 2, "05.01.2021", "06.01.2021", "32");
  Fehlzeit(1, 2021, 3, "11.01.2021", "12.01.2021", "35");
  // Begun before the entry: from the entry.
  Fehlzeit(5, 2016, 1, "20.04.2016", "03.05.2016", "31");
  ASSERT_NE(Seite(3), nullptr);
  // Six rows of three: the newest month first, and within a month the order of the absence
  // numbers. The absence from 20.01.2021 is stored in both months and appears once, among those of
  // February. The last row shows that the walk reaches back to the month of entry.
  EXPECT_EQ(Zeile(4300, 18), (std::vector<std::string>{"01.02.2021", "05.02.2021", "01", "20.02.2021", "26.02.2021",
                                                        "01", "20.01.2021", "10.02.2021", "02", "05.01.2021",
                                                        "06.01.2021", "03", "11.01.2021", "12.01.2021", "04",
                                                        "01.05.2016", "03.05.2016", "01"}));
  // First item of the seventh row, 4300 + 3 * 6: neither the duplicate nor the two dropped kinds
  // take up a row.
  EXPECT_EQ(T(4318), "");
}

// 61 absences are stored: one in February, thirty in January and thirty in December.
TEST_F(Abwesenheiten, SixtyRowsAtMost) {
  for (int i = 1; i <= 30; ++i) {
    const std::string tag = (i < 10 ? "0" : "") + std::to_string(i);
    Fehlzeit(1, 2021, i, (tag + ".01.2021").c_str(), (tag + ".01.2021").c_str(), "31");
    Fehlzeit(12, 2020, i, (tag + ".12.2020").c_str(), (tag + ".12.2020").c_str(), "31");
  }
  // Stored last but listed first, because the order follows the month and not the storing.
  Fehlzeit(2, 2021, 1, "01.02.2021", "02.02.2021", "31");
  ASSERT_NE(Seite(3), nullptr);
  EXPECT_EQ(T(4300), "01.02.2021");
  // Row 59 is the last. 1 + 30 rows are used by February and January, so 29 of December fit and
  // the one of 30.12.2020 is dropped.
  EXPECT_EQ(Zeile(4300 + 3 * 59, 3), (std::vector<std::string>{"29.12.2020", "29.12.2020", "01"}));
}

// --- Page 4: working time; page 5: tax data ---------------------------------------------------------

TEST_F(BerKlasse222214, UnchangedHoursGiveOneRowAndARebuildClearsEveryOldRow) {
  Wert("EchteWoechAz", TVariant("40"));
  ASSERT_NE(Seite(4, false), nullptr);
  // Old text goes into all 300 items before event 1, so the single new row must come with 295
  // emptied ones.
  for (int id = 6300; id <= 6599; ++id) (void)m_view->SetItemText(static_cast<UINT>(id), PtString("alt"));
  // Fetched from the open window instead of through another Seite call, so that the event works on
  // the page holding the old texts.
  auto* b = dynamic_cast<ZMVBerKlasse222214*>(m_view->GetBerechnung());
  ASSERT_NE(b, nullptr);
  (void)b->OnEvent(1, 4);
  EXPECT_EQ(Zeile(6300, 5), (std::vector<std::string>{"40,00", "", "", "40,00", ""}));
  // Samples from the second row to the very last item.
  for (UINT id : {6305u, 6349u, 6350u, 6467u, 6468u, 6599u}) EXPECT_EQ(T(id), "") << id;
}

TEST_F(BerKlasse222214, ChangedHoursAddARowWithReasonAndTheFirstOfTheMonth) {
  // The change falls inside the months averaged, so both values enter the average.
  Wert("EchteWoechAz", PtDate(1, 5, 2016), PtDate(30, 11, 2020), TVariant("40"));
  Wert("EchteWoechAz", PtDate(1, 12, 2020), PtDate::Null(), TVariant("30"));
  Wert("ElenaWAZGrund", PtDate(1, 12, 2020), PtDate::Null(), TVariant("05"));
  ASSERT_NE(Seite(4), nullptr);
  // 40 months of 40 hours and 3 of 30 in the 43 months from August 2017.
  EXPECT_EQ(Zeile(6300, 10),
            (std::vector<std::string>{"40,00", "", "", "39,30", "", "30,00", "05", "01.12.2020", "", ""}));
  EXPECT_EQ(T(6310), "");
}

TEST_F(BerKlasse222214, WorkingTimeWriterTakesSixtyRows) {
  ASSERT_NE(Seite(4, false), nullptr);
  std::vector<PtString> eintraege;
  // An entry is "hours;reason;date;average". Odd i give 40 and even i give 30, so the two ends of
  // the 61 entries are both 40.
  for (int i = 61; i >= 1; --i) eintraege.push_back(PtString(i % 2 ? "40" : "30") + PtString(";;01.01.2000;40,00"));
  Meldungen();
  ZMVBerKlasse222214::SchreibeArbeitszeiten(eintraege, m_view);
  EXPECT_EQ(T(6300), "40");
  // Row 59 must show an even entry. If the 61st were written over it, 40 would stand here.
  EXPECT_EQ(Zeile(6595, 3), (std::vector<std::string>{"30", "", "01.01.2000"}));
  // The entry that does not fit is reported once and not dropped silently.
  EXPECT_EQ(Meldungen(), std::vector<std::string>{kUnvollstaendig});
}

TEST_F(BerKlasse222214, TaxDataOfThePeriodsYearOnly) {
  Wert("Steuerklasse", PtDate(1, 5, 2016), PtDate(30, 11, 2020), TVariant(3L));
  // The change to this class lies in December 2020, outside the period's year, so it leaves no
  // date on the page. The change of February 2021 does, in 6002.
  Wert("Steuerklasse", PtDate(1, 12, 2020), PtDate(31, 1, 2021), TVariant(1L));
  Wert("Steuerklasse", PtDate(1, 2, 2021), PtDate::Null(), TVariant(7L));
  Wert("Faktor", TVariant("0.9"));
  Wert("AnzKiFreibetr", TVariant("1.5"));
  ASSERT_NE(Seite(5), nullptr);
  EXPECT_EQ(Zeile(6001, 2), (std::vector<std::string>{"", "01.02.2021"}));
  // 6005 starts with the class valid in January 2021. Class 3 ended in November and does not
  // appear.
  EXPECT_EQ(Zeile(6005, 3), (std::vector<std::string>{"1", "0", ""}));
  // The factor keeps the point it is stored with, unlike the amounts, which are written with a
  // comma.
  EXPECT_EQ(T(6009), "0.9");
}

TEST_F(BerKlasse222214, ContributionGroupsOnPage5AndBefore2015OnPage2) {
  for (const char* name : {"KVSchl", "RVSchl", "AVSchl", "PVSchl"}) Wert(name, TVariant(1L));
  Wert("Personengruppe", PtDate(1, 5, 2016), PtDate(31, 12, 2020), TVariant(101L));
  Wert("Personengruppe", PtDate(1, 1, 2021), PtDate::Null(), TVariant(109L));
  Wert("TaetigkSchlNeu", TVariant("293020000"));
  ASSERT_NE(Seite(5), nullptr);
  // Holds the state before the change: the four keys joined to "1111" and the person group 101
  // that was valid until December.
  EXPECT_EQ(Zeile(6250, 4), (std::vector<std::string>{"1111", "101", "", "293020000"}));
  // A change row is written because the person group changed, though the four keys stayed the
  // same. It carries the new group 109 and the first day it applies.
  EXPECT_EQ(Zeile(6050, 3), (std::vector<std::string>{"01.01.2021", "1111", "109"}));
  objdb::ScopedClock uhr(2014, 12, 1);
  ASSERT_NE(Seite(2), nullptr);
  EXPECT_EQ(Zeile(6050, 3), (std::vector<std::string>{"01.01.2021", "1111", "109"}));
}

}  // namespace
