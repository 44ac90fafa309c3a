// The child-care certificates (child-care sick pay, child-care injury
// benefit): the release period with the exclusion or limit of paid release,
// the child, the lost pay, the insurer of a release that began in a later
// month, the receiver and the accident data.
#include <utility>

#include "berechnungsfenster.h"
#include "form/klassen/zmvberklasse120310.h"

namespace {

// Hidden forms of the test catalogue with the key "120310".
constexpr unsigned long kKrankengeld120310 = 120299;
constexpr unsigned long kVerletztengeld120310 = 122399;

// Tests store payroll values first, then call Auffrischen, which opens the form and fills m_view.
// The short readers below use m_view without a check, so they need a successful Auffrischen.
class BerKlasse120310 : public Berechnungsfenster {
 protected:
  BerKlasse120310() {
    // Both pairs of lost-pay items, 4016/4017 and 1316/1317, are on the page for either form. That
    // lets a test see that the pair not meant for the form stays empty.
    SchreibeLayout("TKIND_1.RRC", "maske|Freistellung|600,1400\n" + Zeilen({1514, 1515, 1400, 1401, 1402, 1102}, "check") +
                                      Zeilen({1384, 1385, 1952}, "date") +
                                      Zeilen({1403, 4016, 4017, 1316, 1317}, "amount") +
                                      Zeilen({1801, 1802, 1803, 1804, 1805, 1298, 1950, 1951, 1100, 1101, 1419, 1420,
                                              1451, 1421, 4001, 1425, 1429, 1430, 8010, 8011, 8014},
                                             "edit"));
    SchreibeLayout("TKIND_2.RRC", "maske|Seite 2|600,200\n");
    // Default absence and period for January 2021. A test with other dates has to replace them
    // before it opens the form.
    m_Fehlzeit = {PtDate(18, 1, 2021), PtDate(18, 1, 2021), PtDate(15, 1, 2021), PtDate(20, 1, 2021)};
    m_Periode[0] = PtDate(1, 1, 2021);
    m_Periode[1] = PtDate(31, 1, 2021);
  }

  // An employee value valid from von to bis (of employee 1 unless given).
  void Wert(const char* name, const PtDate& von, const PtDate& bis, TVariant wert, int index = 1,
            unsigned long key = 1) {
    // The index is the place in the absence list, not a month. Values of one absence must share
    // it, or the child's name would belong to another entry.
    m_lohn->SetzeZeitraum(2, key, name, index, von, bis, std::move(wert));
  }
  void Wert(const char* name, TVariant wert, unsigned long key = 1) { m_lohn->Setze(2, key, name, 1, std::move(wert)); }
  void Mandantenwert(const char* name, TVariant wert) {
    m_lohn->Setze(1, u.Mandant()->GetMandantNr(), name, 1, std::move(wert));
  }
  // An entry of the absence list of its months.
  void Fehlzeit(int index, long grund, const PtDate& von, const PtDate& bis) {
    // The validity is widened to whole months. A release from 30.01. to 02.02. is valid from
    // 01.01. to 28.02. and so stands at the same index in the lists of both months.
    const PtDate anfang = von.FirstOfMonth(), ende = bis.LastOfMonth();
    Wert("FehlzeitGrund", anfang, ende, TVariant(grund), index);
    Wert("FehlzeitVon", anfang, ende, TVariant(DatumText(von)), index);
    Wert("FehlzeitBis", anfang, ende, TVariant(DatumText(bis)), index);
  }
  static std::string DatumText(const PtDate& d) {
    char text[16];
    // A date such as 18.01.2021 takes ten characters and the closing zero, so the buffer has room
    // to spare; snprintf would cut a longer text rather than overrun it.
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", d.Day(), d.Month(), d.Year());
    return text;
  }
  // Opens the form and refreshes its first page.
  ZMVBerKlasse120310* Auffrischen(unsigned long id) {
    m_view = Oeffne(id);
    // A null result covers a form that did not open as well as a calculation of another class. In
    // both cases no event is sent.
    auto* b = m_view ? dynamic_cast<ZMVBerKlasse120310*>(m_view->GetBerechnung()) : nullptr;
    if (b) (void)b->OnEvent(1, 1);
    return b;
  }
  std::string T(UINT id) { return Text(m_view, id); }
  bool An(UINT id) { return Aktiv(m_view, id); }
  int Haken(UINT id) { return m_view->GetCheck(id); }

  ZMVFormular* m_view = nullptr;
};

// An exclusion of 1, 2 or 3 ticks 1514 and the box of its reason. With 0 and five days the limit
// box 1515 is ticked and 1403 shows "5,00"; with -1 the five days are ignored and nothing is
// ticked.
TEST_F(BerKlasse120310, ExclusionOrLimitOfPaidReleaseFromThePayroll) {
  Fehlzeit(1, 21, PtDate(18, 1, 2021), PtDate(20, 1, 2021));
  struct Fall {
    long ausschluss;
    double tage;
    int box;  // the reason's box, 1515 for the limit, 0 none
    const char* text1403;
  } const kFaelle[] = {{1, 0, 1400, ""}, {2, 0, 1401, ""}, {3, 0, 1402, ""}, {0, 5, 1515, "5,00"}, {-1, 5, 0, ""}};
  for (const Fall& f : kFaelle) {
    SCOPED_TRACE(f.ausschluss);
    Wert("AusschlussFreistellung", TVariant(f.ausschluss));
    Wert("TageFreistellung", TVariant(f.tage));
    ASSERT_NE(Auffrischen(kKrankengeld120310), nullptr);
    EXPECT_EQ(T(1384), "18.01.2021");
    EXPECT_EQ(T(1385), "20.01.2021");
    EXPECT_EQ(Haken(1514), f.ausschluss > 0 ? 1 : 0);
    // No item has the id 0, so in the last case this one comparison expects all four boxes to be
    // unticked.
    for (UINT id : {1400u, 1401u, 1402u, 1515u}) EXPECT_EQ(Haken(id), static_cast<int>(id) == f.box ? 1 : 0) << id;
    EXPECT_EQ(T(1403), f.text1403);
    // The exclusion is the payroll's; the limit stays open.
    for (UINT id : {1514u, 1400u, 1401u, 1402u}) EXPECT_FALSE(An(id)) << id;
    EXPECT_TRUE(An(1515));
    EXPECT_TRUE(An(1403));
  }
  // A click on any box leaves the exclusion locked.
  for (UINT id : {1514u, 1400u}) (void)m_view->EnableItem(id, true);
  // The two boxes were opened by hand just before, so the click itself has to lock them again; the
  // lock left by the refresh would not be enough.
  Klicke(m_view, 1515, 1);
  for (UINT id : {1514u, 1400u, 1401u, 1402u}) EXPECT_FALSE(An(id)) << id;
}

TEST_F(BerKlasse120310, FormIdChoosesTheLostPayPairLockedAfterLoading) {
  Fehlzeit(1, 21, PtDate(18, 1, 2021), PtDate(20, 1, 2021));
  // This second absence lies outside the release but adds two days to the month's total of five.
  // The release's share is three fifths: 500 * 3 / 5 = 300 gross and 400 * 3 / 5 = 240 net.
  Fehlzeit(2, 58, PtDate(25, 1, 2021), PtDate(26, 1, 2021));
  // Five child-sickness days in January; three of them are the release's.
  Wert("EELKind_FiktivBrutto", PtDate(1, 1, 2021), PtDate(31, 1, 2021), TVariant(500.0));
  Wert("EELKind_FiktivNetto", PtDate(1, 1, 2021), PtDate(31, 1, 2021), TVariant(400.0));
  struct Fall {
    unsigned long form;
    UINT brutto, netto, andereBrutto, andereNetto;
  } const kFaelle[] = {{kKrankengeld120310, 4016, 4017, 1316, 1317}, {kVerletztengeld120310, 1316, 1317, 4016, 4017}};
  for (const Fall& f : kFaelle) {
    SCOPED_TRACE(f.form);
    ZMVBerKlasse120310* b = Auffrischen(f.form);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(T(f.brutto), "300,00");
    EXPECT_EQ(T(f.netto), "240,00");
    // The pair of the other form must stay empty here and open after loading, which shows that the
    // form id picks the items to write and to lock.
    EXPECT_EQ(T(f.andereBrutto), "");
    (void)b->OnEvent(3, 1);
    EXPECT_FALSE(An(f.brutto));
    EXPECT_FALSE(An(f.netto));
    EXPECT_TRUE(An(f.andereBrutto));
    // The sender block is the client's, 1429 stays open.
    EXPECT_FALSE(An(1425));
    EXPECT_FALSE(An(8010));
    EXPECT_TRUE(An(1429));
  }
}

// The entry has to be found by its dates and reason, since index 1 of February holds another
// absence. The child's values at index 2 then show that the right entry was taken.
TEST_F(BerKlasse120310, ReleaseAcrossAMonthEndFindsItsEntryAndTheLaterInsurer) {
  // The list of February holds the release from 30 January at index 2.
  Fehlzeit(1, 31, PtDate(1, 2, 2021), PtDate(3, 2, 2021));
  Fehlzeit(2, 21, PtDate(30, 1, 2021), PtDate(2, 2, 2021));
  Wert("FehlzeitKindName", PtDate(1, 1, 2021), PtDate(28, 2, 2021), TVariant("Schmidt"), 2);
  Wert("FehlzeitKindVorname", PtDate(1, 1, 2021), PtDate(28, 2, 2021), TVariant("Mia"), 2);
  Wert("FehlzeitKindGeburtsdatum", PtDate(1, 1, 2021), PtDate(28, 2, 2021), TVariant("03.05.2015"), 2);
  Wert("ANKasse", PtDate(1, 1, 2020), PtDate(31, 1, 2021), TVariant(101L));
  // A null end date leaves the value valid without limit. The insurer changes on 1 February, so
  // the number read tells which month was asked.
  Wert("ANKasse", PtDate(1, 2, 2021), PtDate::Null(), TVariant(102L));
  Wert("RVVersnr", TVariant("12150385S016"));
  for (auto [nr, name] : {std::pair{101L, "Alte Kasse"}, std::pair{102L, "Neue Kasse"}}) {
    m_lohn->Setze(3, static_cast<unsigned long>(nr), "Name1", 1, TVariant(name));
    m_lohn->Setze(3, static_cast<unsigned long>(nr), "Betriebsnummer", 1, TVariant(nr == 101 ? "11111111" : "22222222"));
  }
  // Only the new insurer has a town, so "Kassel" in 1804 cannot come from number 101.
  m_lohn->Setze(3, 102, "Ort", 1, TVariant("Kassel"));
  // The first date lies in February and the second in January, and this difference of months is
  // what makes the insurer appear. The second run below moves the second date into February and
  // expects the insurer items to stay empty.
  m_Fehlzeit = {PtDate(1, 2, 2021), PtDate(29, 1, 2021), PtDate(29, 1, 2021), PtDate(2, 2, 2021)};
  ASSERT_NE(Auffrischen(kKrankengeld120310), nullptr);
  EXPECT_EQ(T(1801), "Neue Kasse");
  EXPECT_EQ(T(1804), "Kassel");
  EXPECT_EQ(T(1805), "22222222");
  EXPECT_EQ(T(1298), "12150385S016");
  EXPECT_EQ(T(1950), "Schmidt");
  EXPECT_EQ(T(1951), "Mia");
  EXPECT_EQ(T(1952), "03.05.2015");
  // A start in the month of the second date writes no insurer.
  m_Fehlzeit = {PtDate(1, 2, 2021), PtDate(1, 2, 2021), PtDate(29, 1, 2021), PtDate(2, 2, 2021)};
  ASSERT_NE(Auffrischen(kKrankengeld120310), nullptr);
  EXPECT_EQ(T(1801), "");
  EXPECT_EQ(T(1805), "");
  EXPECT_EQ(T(1950), "Schmidt");
}

// The release starts on 18 January, but the names are valid only up to the 17th, so they are found
// just by asking for the day before. No birth date is stored at all, and 1952 stays empty.
TEST_F(BerKlasse120310, ChildReadFromTheDayBeforeWhenTheStartHasNone) {
  Fehlzeit(1, 21, PtDate(18, 1, 2021), PtDate(20, 1, 2021));
  // The payroll keeps the child's name only until the day before.
  Wert("FehlzeitKindName", PtDate(1, 1, 2021), PtDate(17, 1, 2021), TVariant("Schmidt"));
  Wert("FehlzeitKindVorname", PtDate(1, 1, 2021), PtDate(17, 1, 2021), TVariant("Lena"));
  ASSERT_NE(Auffrischen(kKrankengeld120310), nullptr);
  EXPECT_EQ(T(1950), "Schmidt");
  EXPECT_EQ(T(1951), "Lena");
  EXPECT_EQ(T(1952), "");
  // No entry of the group's reason: the child stays empty.
  m_lohn->SetzeZeitraum(2, 1, "FehlzeitGrund", 1, PtDate(1, 1, 2021), PtDate(31, 1, 2021), TVariant(31L));
  ASSERT_NE(Auffrischen(kKrankengeld120310), nullptr);
  EXPECT_EQ(T(1950), "");
  // The changed reason costs the form only the child; the start of the release is still written.
  EXPECT_EQ(T(1384), "18.01.2021");
}

TEST_F(BerKlasse120310, WithoutAnEmployeeTheReleasePeriodStaysEmpty) {
  Fehlzeit(1, 21, PtDate(18, 1, 2021), PtDate(20, 1, 2021));
  // The absence is stored all the same, so the empty dates come from the missing employee and not
  // from missing payroll values.
  m_nAN = 0;
  ASSERT_NE(Auffrischen(kKrankengeld120310), nullptr);
  EXPECT_EQ(T(1384), "");
  EXPECT_EQ(T(1385), "");
  EXPECT_EQ(T(1419), "");
}

// --- Receiver and accident data ----------------------------------------------------------

TEST_F(BerKlasse120310, AccidentInsuranceReceivesByPersonGroupOrOccupationalDisease) {
  // Person group 110 gets a receiver even with both insurance keys set. Group 101 gets one when
  // both keys are 0, or with key 1 for health once box 1102 is ticked. The client's number
  // 47042806 leads to a receiver different from the one for 12345678.
  Fehlzeit(1, 58, PtDate(18, 1, 2021), PtDate(20, 1, 2021));
  Wert("ANKasse", TVariant(101L));
  m_lohn->Setze(3, 101, "Betriebsnummer", 1, TVariant("11111111"));
  struct Fall {
    long gruppe, kv, pv;
    const char* bg;
    bool klick1102;
    const char* empfaenger;
  } const kFaelle[] = {
      {110, 1, 1, "12345678", false, "22672327"}, {110, 1, 1, "47042806", false, "47056789"},
      {101, 1, 0, "12345678", false, ""},         {101, 1, 0, "12345678", true, "22672327"},
      {101, 0, 0, "12345678", false, "22672327"},
  };
  for (const Fall& f : kFaelle) {
    SCOPED_TRACE(std::to_string(f.gruppe) + "/" + f.bg + (f.klick1102 ? " 1102" : ""));
    Wert("Personengruppe", TVariant(f.gruppe));
    Wert("KVSchl", TVariant(f.kv));
    Wert("PVSchl", TVariant(f.pv));
    Mandantenwert("BGNummer", TVariant(f.bg));
    ZMVBerKlasse120310* b = Auffrischen(kVerletztengeld120310);
    ASSERT_NE(b, nullptr);
    // The box can be ticked only once the form is open, so the receiver is computed by a second
    // refresh.
    if (f.klick1102) {
      (void)m_view->SetCheck(1102, 1);
      (void)b->OnEvent(1, 1);
    }
    EXPECT_EQ(T(1805), "11111111");
    EXPECT_EQ(T(1101), f.empfaenger);
  }
  // The child-care sick pay goes to the health insurer: no receiver.
  ASSERT_NE(Auffrischen(kKrankengeld120310), nullptr);
  EXPECT_EQ(T(1805), "");
  // The last case of the loop left values that give the accident form a receiver. The form id
  // alone must keep it empty here.
  EXPECT_EQ(T(1101), "");
}

// The start of the release decides: 04.01.2016 takes the accident data from the payroll,
// 28.12.2015 does not, and the sick-pay form does not even in 2016.
TEST_F(BerKlasse120310, AccidentDataFromJanuary2016FilledAndLocked) {
  Wert("BGMnr", TVariant(""));
  Mandantenwert("BGZMVMitgliedNr", TVariant("MG-4711"));
  struct Fall {
    unsigned long form;
    PtDate beginn;
    bool ausLohn;
  } const kFaelle[] = {{kVerletztengeld120310, PtDate(4, 1, 2016), true},
                       {kVerletztengeld120310, PtDate(28, 12, 2015), false},
                       {kKrankengeld120310, PtDate(4, 1, 2016), false}};
  for (const Fall& f : kFaelle) {
    SCOPED_TRACE(DatumText(f.beginn) + " " + std::to_string(f.form));
    PtDate ende = f.beginn;
    ende.AddDays(2);
    // Each form looks for its own absence reason, 21 for the sick pay and 58 for the injury
    // benefit, so the entry has to follow the form.
    Fehlzeit(1, f.form == kKrankengeld120310 ? 21 : 58, f.beginn, ende);
    const PtDate anfang = f.beginn.FirstOfMonth(), monatsEnde = f.beginn.LastOfMonth();
    Wert("FehlzeitIKNummer", anfang, monatsEnde, TVariant("120590000"));
    Wert("FehlzeitUnfalltag", anfang, monatsEnde, TVariant("02.01.2016"));
    Wert("FehlzeitUnfallAZ", anfang, monatsEnde, TVariant("AZ 17/16"));
    Wert("FehlzeitUnfallAusfall", anfang, monatsEnde, TVariant("45,00"));
    m_Fehlzeit = {f.beginn, f.beginn, f.beginn, ende};
    m_Periode[0] = anfang;
    m_Periode[1] = monatsEnde;
    ZMVBerKlasse120310* b = Auffrischen(f.form);
    ASSERT_NE(b, nullptr);
    (void)m_view->SetItemText(1451, PtString("von Hand"));
    (void)b->OnEvent(1, 1);
    (void)b->OnEvent(3, 1);
    // The member number is the client's and is expected in all three cases, unlike the four
    // accident items that follow.
    EXPECT_EQ(T(1419), "MG-4711");
    EXPECT_EQ(T(1420), f.ausLohn ? "120590000" : "");
    // The text typed into 1451 before the refresh is overwritten where the payroll supplies the
    // date. In the other cases it must survive.
    EXPECT_EQ(T(1451), f.ausLohn ? "02.01.2016" : "von Hand");
    EXPECT_EQ(T(1421), f.ausLohn ? "AZ 17/16" : "");
    EXPECT_EQ(T(4001), f.ausLohn ? "45,00" : "");
    // Items filled from the payroll are locked after loading; those left to the user stay open.
    const bool offen = f.form == kKrankengeld120310 || !f.ausLohn;
    for (UINT id : {1420u, 1451u, 1421u, 4001u}) EXPECT_EQ(An(id), offen) << id;
  }
}

}  // namespace
