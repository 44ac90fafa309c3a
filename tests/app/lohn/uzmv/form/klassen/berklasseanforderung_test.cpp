// The requests to a benefit provider and the release-from-work form: the
// prior incapacity periods of twelve months with the two six-month rules,
// the reason, the employee block and the begin kept when saving; the
// request about the end of the benefit; the release items.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "berechnungsfenster.h"
#include "bbase/zmvfunc.h"
#include "form/klassen/zmvberklasse174110.h"
#include "form/klassen/zmvberklasse174210.h"
#include "formspeicher/zmvformular.h"
#include "trq/fvassert.h"

namespace {

// Hidden forms of the test catalogue.
constexpr unsigned long kVorerkrankung = 174199;
// The tests set their data before they open a form by such a number with Oeffne, then cast
// GetBerechnung to the class they expect; a number led to another class would give a null pointer
// there.
constexpr unsigned long kEndeLeistung = 174299;
constexpr unsigned long kFreistellung = 141699;

// Compared with the box as a whole, so a change of wording, even of punctuation, fails the test
// that expects it.
const char kLetzteAU[] =
    "Die letzte Arbeitsunfähigkeit liegt mehr als 6 Monate zurück. Daher ist keine EEL-Meldung zu erstellen.";

// Fixture of the three forms. The constructor writes the page layouts and a plain absence, Wert
// and Fehlzeit script the payroll, Oeffne174110 opens and refreshes, and Paare and GeleseneMonate
// read back what was written and what was asked. Tests change members such as m_FehlzeitNr or
// m_nAN before they open a form.
class Anforderung : public Berechnungsfenster {
 protected:
  Anforderung() {
    std::vector<int> paare;
    // 192 items, which make 96 pairs: an even id holds the start of a period and the odd id after
    // it the end, so 8400 and 8401 belong together and 8590 and 8591 are the last pair.
    for (int id = 8400; id <= 8591; ++id) paare.push_back(id);
    std::string seite1 = "maske|Anforderung|600,900\n" + Zeilen({1501, 1502}, "check") + Zeilen({1309}, "date");
    int y = 80;
    // The pairs are laid out by hand below the rows that Zeilen makes, one item per 22 units from
    // 80 on, so that they do not overlap each other.
    for (int id : paare) {
      seite1 += std::to_string(id) + "|edit|10," + std::to_string(y) + ",200,20|0|||\n";
      y += 22;
    }
    SchreibeLayout("TANF_1.RRC", seite1);
    // 1297 has a definition, so that a hand-made entry is marked.
    SchreibeLayout("TANF_2.RRC", "maske|Arbeitnehmer und Absender|600,900\n"
                                 "1297|edit|300,10,200,20|0||AN(Name)|\n" +
                                     Zeilen({1701, 1702, 1703, 1298, 1513, 1425, 1426, 1427, 1428, 1429, 1430,
                                             8010, 8011, 8012, 8013, 8014},
                                            "edit"));
    SchreibeLayout("TFREI_1.RRC", "maske|Freistellung|600,900\n" +
                                      Zeilen({1514, 1515, 1400, 1401, 1402, 1503, 1504, 1643, 1644, 8013, 8014, 8016},
                                             "check") +
                                      Zeilen({1384, 1385}, "date") + Zeilen({1403}, "edit"));
    // The first date is the begin of the incapacity that the tests expect in item 1309 and from
    // which the walk goes back; the null dates leave the other ends open.
    m_Fehlzeit = {PtDate(15, 6, 2024), PtDate::Null(), PtDate(14, 6, 2024), PtDate::Null()};
    // June 2024 is the period the form starts with. The saving tests compare against exactly these
    // two days to tell a kept period from a changed one.
    m_Periode[0] = PtDate(1, 6, 2024);
    m_Periode[1] = PtDate(30, 6, 2024);
    m_FehlzeitNr = PtString("31");
    // The employment begins long before the months the walk looks at, so a test meets an entry
    // date on its way back just when it sets a later one itself.
    m_lohn->SetzeZeitraum(2, 1, "Eintritt", 1, PtDate::Null(), PtDate::Null(), TVariant("01.01.2015"));
    // Boxes and assertions are collected outside the fixture object, so what an earlier test left
    // there is dropped before this one counts its own.
    mfc::Umgebung::Get().m_boxes.clear();
    FV_ClearAssertions();
  }

  // Sets an employee value without a period, at index 1. Key 1 is the employee of the form;
  // another key scripts another employee.
  void Wert(const char* name, TVariant wert, unsigned long key = 1) { m_lohn->Setze(2, key, name, 1, std::move(wert)); }
  // An entry of a month's absence list (index i), listed from one month to
  // another.
  void Fehlzeit(const PtDate& gelistetVon, const PtDate& gelistetBis, int i, const char* von, const char* bis,
                const char* grund = "31", unsigned long key = 1) {
    // The listing is widened to whole months: from 1 May to 1 June 2024 becomes 1 May to 30 June,
    // so a question for either month finds the entry. The dates von and bis of the absence itself
    // stay as given and may lie outside the listing.
    const PtDate a(1, gelistetVon.Month(), gelistetVon.Year());
    const PtDate b = gelistetBis.LastOfMonth();
    m_lohn->SetzeZeitraum(2, key, "FehlzeitVon", i, a, b, TVariant(von));
    // Without an end no value is set at all, which is how an absence with an open end is scripted;
    // its end then has to come from its kind.
    if (bis) m_lohn->SetzeZeitraum(2, key, "FehlzeitBis", i, a, b, TVariant(bis));
    m_lohn->SetzeZeitraum(2, key, "FehlzeitGrund", i, a, b, TVariant(grund));
  }
  // The common case of an entry listed in a single month: both bounds are the first of that month,
  // and the other overload stretches the second one to the month's last day.
  void Fehlzeit(int monat, int jahr, int i, const char* von, const char* bis, const char* grund = "31",
                unsigned long key = 1) {
    Fehlzeit(PtDate(1, monat, jahr), PtDate(1, monat, jahr), i, von, bis, grund, key);
  }

  // Opens the request on page 1 and refreshes it.
  ZMVBerKlasse174110* Oeffne174110() {
    // Gives null when the form did not open or is calculated by another class, so callers assert
    // the pointer before they use it.
    m_view = Oeffne(kVorerkrankung);
    auto* b = m_view ? dynamic_cast<ZMVBerKlasse174110*>(m_view->GetBerechnung()) : nullptr;
    if (!b) return nullptr;
    // The page is shown before event 1 is sent for it, because the items read and written by the
    // tests belong to the page that is open.
    m_view->ShowPage(1);
    (void)b->OnEvent(1, 1);
    return b;
  }
  // The filled pairs "start - end", from 8400 on, up to the first empty one.
  std::vector<std::string> Paare() {
    // Stops at the first pair with both halves empty, so pairs behind a gap would not be listed. A
    // pair with one half filled is kept and shows as a start or an end alone.
    std::vector<std::string> paare;
    for (UINT id = 8400; id <= 8590; id += 2) {
      if (T(id).empty() && T(id + 1).empty()) break;
      paare.push_back(T(id) + " - " + T(id + 1));
    }
    return paare;
  }
  // The months (first day) in which the absence list was read.
  std::set<std::string> GeleseneMonate() {
    // A set, because a month is asked for once per index; the comparison is about which months
    // were read, not how often or in what order.
    std::set<std::string> monate;
    for (const auto& f : m_lohn->FragenNach("FehlzeitVon"))
      monate.insert(TMonatJahr(f.from).GetAsString().Utf8());
    return monate;
  }
  std::string T(UINT id) { return Text(m_view, id); }
  bool An(UINT id) { return Aktiv(m_view, id); }

  ZMVFormular* m_view = nullptr;
};

// --- The walk ---------------------------------------------------------------------------------

TEST_F(Anforderung, WalkReadsThirteenMonthsAndAnAbsenceFromTheBeginEndsItsMonth) {
  // Index 2 begins on 15.06.2024, the very day the incapacity begins, and ends the reading of
  // June. Index 3 would be a valid earlier period, but stands behind it in the list and so must
  // not turn up.
  Fehlzeit(6, 2024, 1, "03.06.2024", "05.06.2024");
  Fehlzeit(6, 2024, 2, "15.06.2024", "20.06.2024");
  Fehlzeit(6, 2024, 3, "01.06.2024", "02.06.2024");
  ZMVBerKlasse174110* b = Oeffne174110();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(T(1309), "15.06.2024");
  EXPECT_EQ(Paare(), std::vector<std::string>{"03.06.2024 - 05.06.2024"});
  std::set<std::string> erwartet;
  // June 2023 to June 2024 with both ends included: thirteen months, the month of the begin and
  // the twelve before it. Months without entries are asked for too.
  for (TMonatJahr m(6, 2023); m <= TMonatJahr(6, 2024); ++m) erwartet.insert(m.GetAsString().Utf8());
  EXPECT_EQ(GeleseneMonate(), erwartet);
  // No month may be asked for index 3: June stops at index 2, and the other months have no entries
  // that would lead further.
  for (const auto& f : m_lohn->FragenNach("FehlzeitVon")) EXPECT_LT(f.index, 3) << f.from.ToString().Utf8();
  EXPECT_TRUE(Boxen().empty());
}

TEST_F(Anforderung, AnAbsenceOverTwoMonthsIsTakenOnceAndRowsAreWrittenLatestFirst) {
  // Listed under index 1 in May and in June, so the walk meets the same absence twice, first in
  // June and then in May. It must yield one pair, with its full dates rather than a part per
  // month.
  Fehlzeit(PtDate(1, 5, 2024), PtDate(1, 6, 2024), 1, "20.05.2024", "03.06.2024");
  Fehlzeit(5, 2024, 2, "06.05.2024", "07.05.2024");
  // A month without entries in between leaves no empty pair.
  Fehlzeit(3, 2024, 1, "02.03.2024", "04.03.2024");
  ZMVBerKlasse174110* b = Oeffne174110();
  ASSERT_NE(b, nullptr);
  const std::vector<std::string> erwartet = {"20.05.2024 - 03.06.2024", "06.05.2024 - 07.05.2024",
                                             "02.03.2024 - 04.03.2024"};
  EXPECT_EQ(Paare(), erwartet);
  // Three pairs fill 8400 to 8405, so 8406 is the first item that has to be empty.
  EXPECT_EQ(T(8406), "");
}

TEST_F(Anforderung, KindsOfAbsenceDecideWhatIsTaken) {
  // The three entries have complete dates and differ in reason and certificate alone, so a missing
  // pair can be traced to the kind of absence.
  Fehlzeit(5, 2024, 1, "10.05.2024", "12.05.2024", "64");  // kind 15: never
  Fehlzeit(5, 2024, 2, "13.05.2024", "14.05.2024", "50");  // kind 16 without certificate
  Fehlzeit(5, 2024, 3, "20.05.2024", "21.05.2024", "50");  // kind 16 with one
  // The certificate is looked up by index within the month: 0 for index 2 and 1 for index 3, both
  // with reason 50, which leaves 20.05.2024 - 21.05.2024 as the pair taken from May.
  m_lohn->SetzeZeitraum(2, 1, "FehlzeitAUBescheinigung", 2, PtDate(1, 5, 2024), PtDate(31, 5, 2024), TVariant(0L));
  m_lohn->SetzeZeitraum(2, 1, "FehlzeitAUBescheinigung", 3, PtDate(1, 5, 2024), PtDate(31, 5, 2024), TVariant(1L));
  // Kind 11 lasts a month: from 31 January to the end of February.
  Fehlzeit(2, 2024, 1, "31.01.2024", nullptr, "42");
  ZMVBerKlasse174110* b = Oeffne174110();
  ASSERT_NE(b, nullptr);
  // The second pair has an end although none was scripted: one month from 31 January is cut to the
  // last day of February, the 29th in the leap year 2024.
  const std::vector<std::string> erwartet = {"20.05.2024 - 21.05.2024", "31.01.2024 - 29.02.2024"};
  EXPECT_EQ(Paare(), erwartet);
}

TEST_F(Anforderung, MoreThanNinetyNineCountedAbsencesEndTheWalkAndOnlyNinetySixPairsAreWritten) {
  for (int monat = 3; monat <= 6; ++monat) {
    // The zero is put in by hand, which gives a valid date for the single-digit months 3 to 6 used
    // here.
    const std::string tag = "01.0" + std::to_string(monat) + ".2024";
    for (int i = 1; i <= 30; ++i) Fehlzeit(monat, 2024, i, tag.c_str(), tag.c_str());
  }
  Fehlzeit(2, 2024, 1, "01.02.2024", "01.02.2024");
  ZMVBerKlasse174110* b = Oeffne174110();
  ASSERT_NE(b, nullptr);
  // Four months of 30: 120 counted, February is not read.
  EXPECT_EQ(GeleseneMonate(), (std::set<std::string>{"03.2024", "04.2024", "05.2024", "06.2024"}));
  // The walk goes back from June, so the first pair is a June day. June, May and April fill 90
  // pairs and six of March's thirty complete the 96, which puts 01.03.2024 into the last pair,
  // 8590 and 8591. After April 90 are counted, not more than 99, so March is still read.
  EXPECT_EQ(T(8400), "01.06.2024");
  EXPECT_EQ(T(8590), "01.03.2024");
  EXPECT_EQ(T(8591), "01.03.2024");
}

// Employee 1 entered on 01.04.2024 and was employee 7 before. With a seamless re-entry the walk
// goes on in the absences of number 7; without it the entry date is the end, although the old
// number is set in both cases.
TEST_F(Anforderung, ASeamlessReEntryContinuesIntoTheEarlierEmploymentAnotherEndsTheWalk) {
  struct Fall {
    long nahtlos;
    std::vector<std::string> paare;
  } const kFaelle[] = {
      {1, {"06.05.2024 - 07.05.2024", "04.03.2024 - 06.03.2024"}},
      {0, {"06.05.2024 - 07.05.2024"}},
  };
  for (const Fall& fall : kFaelle) {
    SCOPED_TRACE(fall.nahtlos);
    // The rounds share one payroll, so the second sets the same names again for the same periods
    // and differs in the seamless flag alone.
    m_lohn->SetzeZeitraum(2, 1, "Eintritt", 1, PtDate(1, 4, 2024), PtDate::Null(), TVariant("01.04.2024"));
    m_lohn->SetzeZeitraum(2, 1, "WiedereintrittNahtlos", 1, PtDate(1, 4, 2024), PtDate(30, 4, 2024),
                          TVariant(fall.nahtlos));
    m_lohn->SetzeZeitraum(2, 1, "PersNrAlt", 1, PtDate(1, 4, 2024), PtDate(30, 4, 2024), TVariant(7L));
    // Employee 7 needs an entry date of its own that lies before the absence of March, as the walk
    // continues under that key.
    m_lohn->Setze(2, 7, "Eintritt", 1, TVariant("01.01.2015"));
    Fehlzeit(5, 2024, 1, "06.05.2024", "07.05.2024");
    // Stored under key 7, so this pair can appear just by way of PersNrAlt.
    Fehlzeit(3, 2024, 1, "04.03.2024", "06.03.2024", "31", 7);
    ZMVBerKlasse174110* b = Oeffne174110();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(Paare(), fall.paare);
  }
}

// --- The six-month rules ----------------------------------------------------------------------

TEST_F(Anforderung, AGapOfMoreThanSixMonthsEndsTheReportedPeriods) {
  // From 05.07.2023 to 01.02.2024 are almost seven months, more than six. From 10.02.2024 to the
  // begin on 15.06.2024 are about four, so the rule about the last incapacity stays quiet and the
  // box is about the gap alone.
  Fehlzeit(2, 2024, 1, "01.02.2024", "10.02.2024");
  Fehlzeit(7, 2023, 1, "01.07.2023", "05.07.2023");
  ZMVBerKlasse174110* b = Oeffne174110();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(Boxen(), std::vector<std::string>{
                         "Die zeitliche Lücke zwischen den Fehlzeiten 01.02.2024 - 10.02.2024 und 01.07.2023 - "
                         "05.07.2023 ist größer als 6 Monate. Daher sind nachfolgende Zeiträume nicht zu "
                         "bescheinigen."});
  EXPECT_EQ(T(8400), "01.02.2024");
  EXPECT_EQ(T(8401), "10.02.2024");
  // The later period before the gap is kept in the first pair; the one behind the gap must leave
  // not even half a pair.
  EXPECT_EQ(T(8402), "");
  EXPECT_EQ(T(8403), "");
}

TEST_F(Anforderung, ALastIncapacityMoreThanSixMonthsBackEndsTheWalkOnceAndKeepsWhatWasTaken) {
  Fehlzeit(6, 2024, 1, "03.06.2024", "05.06.2024");
  // Listed in June but over eight months before the begin. Its distance to 03.06.2024 is above six
  // months as well, yet the message about the last incapacity is the one expected, and no second
  // one about a gap.
  Fehlzeit(6, 2024, 2, "01.10.2023", "05.10.2023");
  Fehlzeit(5, 2024, 1, "06.05.2024", "07.05.2024");
  ZMVBerKlasse174110* b = Oeffne174110();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(Boxen(), std::vector<std::string>{kLetzteAU});
  EXPECT_EQ(Paare(), std::vector<std::string>{"03.06.2024 - 05.06.2024"});
  // The walk ends inside June, so the entry of May, though recent enough, is never read.
  EXPECT_EQ(GeleseneMonate(), std::set<std::string>{"06.2024"});
}

// --- Reason, employee block, contact person ---------------------------------------------------------

TEST_F(Anforderung, TheAbsenceNumberChoosesTheReasonAnUnknownOneIsAsserted) {
  // The numbers 31, 57 and 50 check item 1501, and 52 to 55 and 35 check item 1502. The last row,
  // 40, belongs to neither group: its 0 and 1 are the state set before the call.
  struct Fall {
    const char* nr;
    int grund1, grund2;
  } const kFaelle[] = {{"31", 1, 0}, {"57", 1, 0}, {"50", 1, 0}, {"52", 0, 1}, {"53", 0, 1},
                       {"54", 0, 1}, {"55", 0, 1}, {"35", 0, 1}, {"40", 0, 1}};
  for (const Fall& fall : kFaelle) {
    SCOPED_TRACE(fall.nr);
    // Cleared per row, so that the assertion of one number is not counted for another.
    FV_ClearAssertions();
    m_FehlzeitNr = PtString(fall.nr);
    m_view = Oeffne(kVorerkrankung);
    auto* b = m_view ? dynamic_cast<ZMVBerKlasse174110*>(m_view->GetBerechnung()) : nullptr;
    ASSERT_NE(b, nullptr);
    m_view->ShowPage(1);
    // What stood there before: an unknown number leaves it.
    (void)m_view->SetCheck(1501, 0);
    (void)m_view->SetCheck(1502, 1);
    // Called directly and not by way of event 1, so the two checkmarks set just before are what
    // the method finds.
    b->FillAnforderung();
    EXPECT_EQ(m_view->GetCheck(1501), fall.grund1);
    EXPECT_EQ(m_view->GetCheck(1502), fall.grund2);
    if (std::string(fall.nr) == "40") {
      // An assertion that stops the test here protects the access to element 0 below from an empty
      // list.
      ASSERT_EQ(FV_Assertions().size(), 1u);
      EXPECT_EQ(FV_Assertions()[0].text,
                "Klasse174110::FillAnforderung: Ungültige Fehlzeit:\n" + ZMVFunc::FormIDToLohngrund(40).Utf8());
      EXPECT_EQ(FV_Assertions()[0].expression, "false");
    } else {
      EXPECT_TRUE(FV_Assertions().empty());
    }
  }
}

TEST_F(Anforderung, EmployeeBlockAndContactPersonComeFromThePayroll) {
  Wert("Vorname", TVariant("Anna"));
  Wert("Name", TVariant("Schmidt"));
  Wert("Strasse", TVariant("Hauptstraße 1"));
  Wert("PLZ", TVariant("10115"));
  Wert("Ort", TVariant("Berlin"));
  Wert("RVVersnr", TVariant("12150485S001"));
  // Values of the client are kept under type 1 with the client's number as key, those of employees
  // under type 2 with the employee's key.
  const unsigned long mandant = u.Mandant()->GetMandantNr();
  m_lohn->Setze(1, mandant, "DEUEVDfuAbgEAnspNameMandant", 1, TVariant("Eva Berger"));
  m_lohn->Setze(1, mandant, "DEUEVDfuAbgEAnspAnredeMandant", 1, TVariant("w"));
  m_lohn->Setze(1, mandant, "DEUEVDfuAbgEAnspTelefonMandant", 1, TVariant("030 1234"));
  ZMVBerKlasse174110* b = Oeffne174110();
  ASSERT_NE(b, nullptr);
  // Page 1 was already refreshed by Oeffne174110. That order matters: the employee block on page 2
  // is read at the begin that page 1 found.
  m_view->ShowPage(2);
  (void)b->OnEvent(1, 2);
  EXPECT_EQ(T(1297), "Anna Schmidt");
  EXPECT_EQ(T(1701), "Hauptstraße 1");
  EXPECT_EQ(T(1702), "10115");
  EXPECT_EQ(T(1703), "Berlin");
  EXPECT_EQ(T(1298), "12150485S001");
  EXPECT_EQ(T(1513), "1");
  // The payroll holds the form of address as the letter w, and the form shows it as a word.
  EXPECT_EQ(T(8010), "Frau");
  EXPECT_EQ(T(8011), "Eva Berger");
  EXPECT_EQ(T(8012), "030 1234");
  // Once page 1 gave the begin of the incapacity, the block is read at it.
  ASSERT_FALSE(m_lohn->FragenNach("Vorname").empty());
  EXPECT_EQ(m_lohn->FragenNach("Vorname").back().from, PtDate(15, 6, 2024));
  EXPECT_EQ(m_lohn->FragenNach("Vorname").back().to, PtDate(15, 6, 2024));
  (void)b->OnEvent(3, 0);
  // Event 3 locks the items that were filled from the payroll; 1429 stays open for entry.
  for (UINT id : {1425u, 1426u, 1427u, 1428u, 1430u, 8010u, 8014u}) EXPECT_FALSE(An(id)) << id;
  EXPECT_TRUE(An(1429));
}

// --- Saving ----------------------------------------------------------------------------------

class AUBeginn : public Anforderung {
 protected:
  // The period and date 31 that the database holds of the form.
  void Gespeichert(PtDate& von, PtDate& bis, PtDate& au) {
    // Loads the record anew by its id, so the tests compare what was really stored and not what
    // the open form still holds. The results go out through parameters because ASSERT_TRUE needs a
    // function without a return value.
    std::shared_ptr<ZmvFormular> r = ZmvFormular::Load(m_form->GetRecord()->GetBase(), m_form->GetRecord()->GetOid());
    ASSERT_TRUE(r);
    von = r->m_DatumVon;
    bis = r->m_DatumBis;
    // Set to null first, so a record without an entry 31 reads as no date.
    au = PtDate::Null();
    (void)r->m_MapDate.Lookup(31, au);
  }
};

TEST_F(AUBeginn, NumberFiftyKeepsTheBeginAndSetsThePeriodToTheMonthsBefore) {
  // Number 50 is what makes saving touch date and period; it is set before the form is opened.
  m_FehlzeitNr = PtString("50");
  ZMVBerKlasse174110* b = Oeffne174110();
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(m_view->SpeichereSeite(), 0);
  PtDate von, bis, au;
  Gespeichert(von, bis, au);
  EXPECT_EQ(au, PtDate(15, 6, 2024));
  // Twelve months of period kind 12: June 2023 to May 2024.
  EXPECT_EQ(von, PtDate(1, 6, 2023));
  // The period ends on the last day before the month of the begin, 15.06.2024, and so replaces the
  // June 2024 of the fixture.
  EXPECT_EQ(bis, PtDate(31, 5, 2024));
}

TEST_F(AUBeginn, AFailedUnitStoresNeitherDateNorPeriod) {
  m_FehlzeitNr = PtString("50");
  ZMVBerKlasse174110* b = Oeffne174110();
  ASSERT_NE(b, nullptr);
  // The page's unit begins, the record's store inside it does not.
  m_form->GetRecord()->GetBase()->FailNextBeginUnits(1, 1);
  // A value other than 0 reports the failure to the caller, and the user sees one box, not one per
  // level.
  EXPECT_NE(m_view->SpeichereSeite(), 0);
  EXPECT_EQ(Boxen().size(), 1u);
  PtDate von, bis, au;
  Gespeichert(von, bis, au);
  EXPECT_FALSE(au.IsDate());
  EXPECT_EQ(von, PtDate(1, 6, 2024));
  EXPECT_EQ(bis, PtDate(30, 6, 2024));
  // Nor does the form in memory keep them.
  PtDate imSpeicher = PtDate::Null();
  // Checked besides the database, since the values could have been put into the open form before
  // the store failed and then be kept by a later save.
  m_form->Get(31, imSpeicher);
  EXPECT_FALSE(imSpeicher.IsDate());
  EXPECT_EQ(m_form->GetRecord()->m_DatumVon, PtDate(1, 6, 2024));
}

// Runs with the fixture's absence number 31. The 31 that Gespeichert looks up is the key of a date
// item and has nothing to do with that number.
TEST_F(AUBeginn, AnotherNumberLeavesDateAndPeriodAlone) {
  ZMVBerKlasse174110* b = Oeffne174110();
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(m_view->SpeichereSeite(), 0);
  PtDate von, bis, au;
  Gespeichert(von, bis, au);
  EXPECT_FALSE(au.IsDate());
  EXPECT_EQ(von, PtDate(1, 6, 2024));
  EXPECT_EQ(bis, PtDate(30, 6, 2024));
}

// --- End of the benefit ------------------------------------------------------------------------

TEST_F(Anforderung, EndOfBenefitRefillsOnEveryRefreshAndLeavesTheStoredFormAlone) {
  Wert("Vorname", TVariant("Anna"));
  Wert("Name", TVariant("Schmidt"));
  const unsigned long mandant = u.Mandant()->GetMandantNr();
  m_lohn->Setze(1, mandant, "DEUEVDfuAbgEAnspNameMandant", 1, TVariant("Eva Berger"));
  m_lohn->Setze(1, mandant, "DEUEVDfuAbgEAnspEmailMandant", 1, TVariant("lohn@example.de"));
  m_view = Oeffne(kEndeLeistung);
  auto* b = m_view ? dynamic_cast<ZMVBerKlasse174210*>(m_view->GetBerechnung()) : nullptr;
  ASSERT_NE(b, nullptr);
  // On both pages an item is preset to "alt" before the refresh, so the expected values show that
  // items already filled are written again.
  for (int seite : {1, 2}) {
    SCOPED_TRACE(seite);
    m_view->ShowPage(seite);
    (void)m_view->SetItemText(seite == 1 ? 1309 : 1297, PtString("alt"));
    (void)b->OnEvent(1, seite);
    EXPECT_EQ(b->GetBeginn(), PtDate(15, 6, 2024));
    if (seite == 1) {
      EXPECT_EQ(T(1309), "15.06.2024");
    } else {
      EXPECT_EQ(T(1297), "Anna Schmidt");
      EXPECT_EQ(T(1513), "1");
      EXPECT_EQ(T(8011), "Eva Berger");
      EXPECT_EQ(T(8014), "lohn@example.de");
    }
  }
  // Read without a period.
  for (const auto& f : m_lohn->FragenNach("Name")) EXPECT_FALSE(f.from.IsDate());
  (void)b->OnEvent(3, 2);
  // Here the whole contact block from 8010 to 8014 is locked, together with the employee items;
  // 1429 again stays open.
  for (UINT id : {1425u, 1426u, 1427u, 1428u, 1430u, 8010u, 8011u, 8012u, 8013u, 8014u}) EXPECT_FALSE(An(id)) << id;
  EXPECT_TRUE(An(1429));
  // Date 31 is noted before saving, so the test needs no assumption about whether the form had
  // one.
  PtDate vorher = PtDate::Null();
  m_form->Get(31, vorher);
  ASSERT_EQ(m_view->SpeichereSeite(), 0);
  (void)b->OnEvent(6, 0);
  // After event 6 the calculation no longer holds the begin that both refreshes had given.
  EXPECT_FALSE(b->GetBeginn().IsDate());
  PtDate nachher = PtDate::Null(), von, bis;
  m_form->Get(31, nachher);
  (void)m_form->GetPeriode(von, bis);
  EXPECT_EQ(nachher, vorher);
  EXPECT_EQ(von, PtDate(1, 6, 2024));
  EXPECT_EQ(bis, PtDate(30, 6, 2024));
}

TEST_F(Anforderung, HandMadeEntriesStayWhenTheRefreshKeepsThem) {
  Wert("Vorname", TVariant("Anna"));
  Wert("Name", TVariant("Schmidt"));
  m_view = Oeffne(kEndeLeistung);
  ASSERT_NE(m_view, nullptr);
  m_view->ShowPage(2);
  // The mark for a manual change sits on the field definition, which is why the layout gives item
  // 1297 one; without it there would be nothing to mark.
  FieldDefinition* def = m_view->GetZMVDocument()->FindFieldDefinition(1297);
  ASSERT_NE(def, nullptr);
  def->SetManuellGeaendert(true);
  (void)m_view->SetItemText(1297, PtString("Anna Maria Schmidt"));
  // The payroll would give "Anna Schmidt". With these arguments the marked entry must survive the
  // refresh of all pages.
  m_view->RefreshAllPages(true, false);
  m_view->ShowPage(2);
  EXPECT_EQ(T(1297), "Anna Maria Schmidt");
}

// --- Release from work ----------------------------------------------------------------------------

TEST_F(Anforderung, ReleaseFromWorkFollowsExclusionAndDays) {
  // Exclusion 2 checks 1514 and 1401, exclusion 1 checks 1514 and 1400, and both clear 1515. With
  // 0 the days are written, and 1515 is set for more than zero days but not cleared for none. With
  // -1 the four checks are cleared, while 1403 and 1515 keep what they had.
  struct Fall {
    long ausschluss;
    double tage;
    int vorher1515;
    const char* tageText;  // 1403 after the refresh
    int haken1514, haken1400, haken1401, haken1402, haken1515;
  } const kFaelle[] = {
      {2, 0, 1, "alt", 1, 0, 1, 0, 0},
      {1, 0, 0, "alt", 1, 1, 0, 0, 0},
      {0, 5, 0, "5,00", 0, 0, 0, 0, 1},
      {0, 0, 1, "0,00", 0, 0, 0, 0, 1},
      {0, 0, 0, "0,00", 0, 0, 0, 0, 0},
      {-1, 5, 1, "alt", 0, 0, 0, 0, 1},
  };
  m_view = Oeffne(kFreistellung);
  auto* b = m_view ? dynamic_cast<ZMVBerKlasse141610*>(m_view->GetBerechnung()) : nullptr;
  ASSERT_NE(b, nullptr);
  for (const Fall& fall : kFaelle) {
    SCOPED_TRACE(std::to_string(fall.ausschluss) + "/" + std::to_string(fall.tage));
    Wert("AusschlussFreistellung", TVariant(fall.ausschluss));
    Wert("TageFreistellung", TVariant(fall.tage));
    // One open form serves all rows, so each starts from the same state: four checks set, which
    // lets a 0 in the table show that the refresh cleared it.
    for (UINT id : {1514u, 1400u, 1401u, 1402u}) (void)m_view->SetCheck(id, 1);
    (void)m_view->SetCheck(1515, fall.vorher1515);
    (void)m_view->SetItemText(1403, PtString("alt"));
    (void)b->OnEvent(1, 1);
    EXPECT_EQ(m_view->GetCheck(1514), fall.haken1514);
    EXPECT_EQ(m_view->GetCheck(1400), fall.haken1400);
    EXPECT_EQ(m_view->GetCheck(1401), fall.haken1401);
    EXPECT_EQ(m_view->GetCheck(1402), fall.haken1402);
    EXPECT_EQ(m_view->GetCheck(1515), fall.haken1515);
    // "alt" means the refresh did not write the days; otherwise they appear with two decimals and
    // a comma, 5 as "5,00".
    EXPECT_EQ(T(1403), fall.tageText);
    for (UINT id : {1514u, 1400u, 1401u, 1402u}) EXPECT_FALSE(An(id)) << id;
    EXPECT_TRUE(An(1403));
  }
}

TEST_F(Anforderung, ReleaseWithoutAPayrollEmployeeOnlyEmptiesTheDates) {
  // Set before the form is opened, so the form has no employee from the start.
  m_nAN = 0;
  m_view = Oeffne(kFreistellung);
  auto* b = m_view ? dynamic_cast<ZMVBerKlasse141610*>(m_view->GetBerechnung()) : nullptr;
  ASSERT_NE(b, nullptr);
  (void)m_view->SetItemText(1384, PtString("01.03.2021"));
  (void)m_view->SetItemText(1385, PtString("05.03.2021"));
  (void)m_view->SetCheck(1514, 1);
  (void)m_view->SetCheck(1401, 1);
  (void)b->OnEvent(1, 1);
  EXPECT_EQ(T(1384), "");
  EXPECT_EQ(T(1385), "");
  // The checks set by hand survive, unlike in a refresh with an employee, and the payroll is not
  // even asked for the exclusion.
  EXPECT_EQ(m_view->GetCheck(1514), 1);
  EXPECT_EQ(m_view->GetCheck(1401), 1);
  EXPECT_TRUE(m_lohn->FragenNach("AusschlussFreistellung").empty());
}

TEST_F(Anforderung, EventsAboveSevenAreUnknownToAllThree) {
  for (unsigned long form : {kVorerkrankung, kEndeLeistung, kFreistellung}) {
    SCOPED_TRACE(form);
    m_view = Oeffne(form);
    ASSERT_NE(m_view, nullptr);
    ASSERT_NE(m_view->GetBerechnung(), nullptr);
    (void)Boxen();
    // The result is 0 even for an unknown event, so the box is the sole sign of it. Boxes left
    // from opening the form were taken away just before, which is why exactly one is expected per
    // form.
    EXPECT_EQ(m_view->GetBerechnung()->OnEvent(8, 0), 0);
    EXPECT_EQ(Boxen(), std::vector<std::string>{"Evt ??"});
  }
}

}  // namespace
