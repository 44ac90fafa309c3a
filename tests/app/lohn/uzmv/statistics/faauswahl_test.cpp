/*
 * Checks the dialog in which a user picks clients and a survey period for a form number. A test
 * first registers a scripted answer under the dialog's name, then calls DoModal; the script's
 * callback works the search field, grids and keys while the dialog is open, and GetAuswahl yields
 * the chosen entries afterwards. Filter lists and the chosen running number are also compared with
 * the client's stored master data. Message boxes collect in one environment shared by the tests,
 * so the fixture empties it at the start.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bbase/zmvfunc.h"
#include "dialogs/zmvneudlg.h"
#include "formspeicher/zmvformular.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/zmvmandantendaten.h"
#include "hostdienst/lohnprojekt.h"
#include "protokern/protokern.h"
#include "src/zmvapp.h"
#include "stammkern/mandantenprojekt.h"
#include "statistics/zmvfaauswahldlg.h"
#include "statistics/zmvmandantenstamm.h"
#include "support/uzmvumgebung.h"
#include "firmenliste.h"
#include "mandantenstamm.h"
#include "trq/tmandant.h"

namespace {

using testsupport::UzmvUmgebung;

std::vector<std::string> BoxenAuswahl() { return testsupport::BoxTexte(); }

// Pads day and month to two digits, so day 1, month 3, 2021 gives "01.03.2021". That is ten
// characters plus the terminator, well within the buffer.
std::string Datum(const PtDate& d) {
  char t[16];
  std::snprintf(t, sizeof t, "%02d.%02d.%04d", d.Day(), d.Month(), d.Year());
  return t;
}

// A company with the module's project and the user's rights for the
// payroll and, unless said otherwise, for this module.
void NeuerMandantAuswahl(UzmvUmgebung& u, unsigned long nr, const char* name, bool zmv = true) {
  testsupport::FirmenArt art;
  art.zmvRecht = zmv;
  // A failed ASSERT here leaves only this helper; the calling test carries on and fails later at
  // its list comparisons.
  ASSERT_NE(testsupport::NeueFirma(u, nr, name, art), nullptr);
}

// Reads one column of the rows the grid currently holds, which for a long list is one page. Row 0
// is the header and is skipped. Columns count from 0 here, while KlickeKopf counts them from 1:
// the names are column 1 here and head 2 there. A missing grid or a failed read also gives an
// empty list, so an expected empty list alone does not prove that the grid was read.
std::vector<std::string> Spalte(const ZMVFAAuswahlDlg& d, UINT grid, int spalte) {
  CNTabelle t;
  std::vector<std::string> werte;
  auto* g = dynamic_cast<BGridCtrl*>(d.FindItem(grid));
  if (!g || !g->GetTabelle(t)) return werte;
  for (size_t z = 1; z < t.zeilen.size(); ++z) werte.push_back(t.zeilen[z][static_cast<size_t>(spalte)].Utf8());
  return werte;
}

using testsupport::Stammdaten;

// Reads the record before writing it, so only the two filter fields change. The text holds pairs
// of running number and establishment number: in "|AbwBetriebsstaette:2#12345671,11#11112343"
// number 2 belongs to 12345671 and number 11 to 11112343. The other field is the running number
// the dialog proposes.
void SchreibeFilter(unsigned long nr, const char* text, int betrieb) {
  const TRef<TZMVFormular> f = MandantenStammFormular(nr);
  ASSERT_TRUE(f);
  ZMVMandantenDaten d;
  ASSERT_EQ(f->GetMandantenDaten(&d), 0);
  d.m_Text1310 = PtString(text);
  d.m_Zahl1320 = betrieb;
  ASSERT_EQ(f->WriteMandantenDaten(&d), 0);
}

class FAAuswahl : public ::testing::Test {
 protected:
  FAAuswahl() : u({"Lohn", "ZMV"}) {
    u.App()->SetMandant(&u.Satz());
    // The environment is a single shared instance, so boxes left by the setup or an earlier test
    // would spoil the checks for an empty list.
    mfc::Umgebung::Get().m_boxes.clear();
  }
  UzmvUmgebung u;
};

// The search text "100-199;Ma" joins its parts with "or". The range brings 120, 150 and 199, the
// name beginning brings Maier and, regardless of case, mahler. "M%rkt eG" does not begin with
// "Ma", and Mars AG stays hidden for want of the right.
TEST_F(FAAuswahl, ListsTheClientsTheUserMaySeeByNumberRangesAndNameBeginnings) {
  NeuerMandantAuswahl(u, 150, "Alpha KG");
  NeuerMandantAuswahl(u, 120, "Zeta AG");
  NeuerMandantAuswahl(u, 199, "Beta GmbH");
  NeuerMandantAuswahl(u, 250, "Maier GmbH");
  NeuerMandantAuswahl(u, 260, "mahler & Co");
  NeuerMandantAuswahl(u, 270, "M%rkt eG");
  NeuerMandantAuswahl(u, 280, "Mars AG", false);  // no right for this module
  std::vector<std::string> nummern, namen, gesucht, prozent, sortiert;
  mfc::Umgebung::Get().SetzeAntwort(
      "ZMVFAAuswahlDlg", {IDCANCEL, {}, [&](CDialog& d) {
                            auto& dlg = static_cast<ZMVFAAuswahlDlg&>(d);
                            EXPECT_EQ(dlg.GetWindowText().Utf8(), "Mandantenauswahl");
                            nummern = Spalte(dlg, ZMVFAAuswahlDlg::kMandanten, 0);
                            // The caller's client is proposed.
                            EXPECT_EQ(dlg.GetAktuellerMandant(), 1001u);
                            std::vector<int> zeilen;
                            dlg.GetMandantenGrid()->GetSelectedRows(zeilen);
                            // Rows count from 1 below the header, so 1001, the last of the seven
                            // listed clients, is row 7.
                            EXPECT_EQ(zeilen, (std::vector<int>{7}));
                            dlg.SetItemText(ZMVFAAuswahlDlg::kSuche, PtString("100-199;Ma"));
                            // 13 is the Enter key. The answer 1 means that the search ran; 0, as
                            // below, means that the text was the one already applied.
                            EXPECT_EQ(dlg.MeldeItem(ZMVFAAuswahlDlg::kSuche, 13), 1);
                            gesucht = Spalte(dlg, ZMVFAAuswahlDlg::kMandanten, 0);
                            // The same text again changes nothing.
                            EXPECT_EQ(dlg.MeldeItem(ZMVFAAuswahlDlg::kSuche, 13), 0);
                            // The second argument asks for descending order. Names compare without
                            // regard to case, which puts "mahler & Co" before "Maier GmbH"; a
                            // plain byte comparison would move it behind all the capitals.
                            dlg.GetMandantenGrid()->KlickeKopf(2, false);
                            namen = Spalte(dlg, ZMVFAAuswahlDlg::kMandanten, 1);
                            dlg.GetMandantenGrid()->KlickeKopf(2, true);
                            sortiert = Spalte(dlg, ZMVFAAuswahlDlg::kMandanten, 1);
                            // A typed wildcard is a plain character.
                            dlg.SetItemText(ZMVFAAuswahlDlg::kSuche, PtString("M%"));
                            dlg.OnSuchen();
                            prozent = Spalte(dlg, ZMVFAAuswahlDlg::kMandanten, 1);
                          }});
  ZMVFAAuswahlDlg dlg(&u.Hauptfenster(), 4621, PtDate(1, 3, 2021), u.Mandant(), true);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(nummern, (std::vector<std::string>{"120", "150", "199", "250", "260", "270", "1001"}))
      << "without the clients of the demo that the user may not see and without 280";
  EXPECT_EQ(gesucht, (std::vector<std::string>{"120", "150", "199", "250", "260"}));
  EXPECT_EQ(namen, (std::vector<std::string>{"Alpha KG", "Beta GmbH", "mahler & Co", "Maier GmbH", "Zeta AG"}));
  EXPECT_EQ(sortiert, (std::vector<std::string>{"Zeta AG", "Maier GmbH", "mahler & Co", "Beta GmbH", "Alpha KG"}));
  // Were the percent sign passed on as an SQL wildcard, "M%" would also find Maier and mahler.
  EXPECT_EQ(prozent, (std::vector<std::string>{"M%rkt eG"}));
  EXPECT_TRUE(BoxenAuswahl().empty());
}

// The company list as the dialog shows it on opening and after a search.
std::vector<std::string> Firmen(UzmvUmgebung& u, const char* suche = "") {
  std::vector<std::string> nummern;
  mfc::Umgebung::Get().SetzeAntwort("ZMVFAAuswahlDlg", {IDCANCEL, {}, [&](CDialog& d) {
                                                          auto& dlg = static_cast<ZMVFAAuswahlDlg&>(d);
                                                          // An empty search text skips the search altogether,
                                                          // so the result is the list as it stands on opening.
                                                          if (*suche) {
                                                            dlg.SetItemText(ZMVFAAuswahlDlg::kSuche, PtString(suche));
                                                            dlg.OnSuchen();
                                                          }
                                                          nummern = Spalte(dlg, ZMVFAAuswahlDlg::kMandanten, 0);
                                                        }});
  ZMVFAAuswahlDlg dlg(&u.Hauptfenster(), 4621, PtDate(1, 3, 2021), u.Mandant(), true);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  return nummern;
}

// Each company but the plain ones fails one condition: 160 has kind 0, 170 lacks the project, 180
// lacks the right. Kinds 1 and 2 are both listed, as 150 and 190 show. The second half changes the
// records and expects the next dialog to follow.
TEST_F(FAAuswahl, OnlyCompaniesWithBothProjectsAndRightsAreListedAsTheirRecordsChange) {
  using testsupport::FirmenArt;
  using testsupport::NeueFirma;
  TMandant* firma = NeueFirma(u, 150, "Alpha KG");
  TMandant* person = NeueFirma(u, 160, "Paul Person", FirmenArt{0, true, true});
  TMandant* ohneProjekt = NeueFirma(u, 170, "Nur Lohn GmbH", FirmenArt{1, false, true});
  NeueFirma(u, 180, "Ohne Recht AG", FirmenArt{1, true, false});
  TMandant* einzel = NeueFirma(u, 190, "Einzel e.K.", FirmenArt{2, true, true});
  ASSERT_TRUE(firma && person && ohneProjekt && einzel);
  using Liste = std::vector<std::string>;
  EXPECT_EQ(Firmen(u), (Liste{"150", "190", "1001"}));
  EXPECT_EQ(Firmen(u, "100-199"), (Liste{"150", "190"}));
  // These name beginnings fit exactly the three hidden companies, so a search must not bring back
  // what the opening list leaves out.
  EXPECT_EQ(Firmen(u, "p;n;o"), Liste{});

  // The lists follow the clients' kinds and projects.
  ASSERT_EQ(person->SetMandantTyp(1), 0);
  // After these steps 160 has become a company and 150 has stopped being one, 170 gains project 20
  // and 190 loses it. The rights stay untouched, so 180 remains hidden in both lists below.
  ASSERT_EQ(firma->SetMandantTyp(0), 0);
  MandantenProjekt projekt(ohneProjekt->GetBase(), 170, 20);
  ASSERT_EQ(projekt.Store(), 0);
  std::unique_ptr<MandantenProjekt> weg;
  ASSERT_EQ(MandantenProjekt::Finde(einzel->GetBase(), 20, weg), 0);
  ASSERT_EQ(weg->Delete(), 0);
  EXPECT_EQ(Firmen(u), (Liste{"160", "170", "1001"}));
  EXPECT_EQ(Firmen(u, "p;n;o"), (Liste{"160", "170"}));
  EXPECT_TRUE(BoxenAuswahl().empty());
}

// Dropping the table makes the list query fail. The grid is empty just as it would be for a user
// without clients, so the message box is what tells the two cases apart.
TEST_F(FAAuswahl, AListThatCannotBeReadIsAnErrorNotAnEmptyList) {
  ASSERT_EQ(u.Demo().Arbeitsplatz().GetGlobalBase()->Exec("DROP TABLE mandant_projekt"), 0);
  EXPECT_EQ(Firmen(u), std::vector<std::string>{});
  const auto boxen = BoxenAuswahl();
  ASSERT_EQ(boxen.size(), 1u);
  // A find from position 0 that returns 0 means "begins with". The error number that follows is
  // left out of the comparison.
  EXPECT_EQ(boxen[0].rfind("Die Mandanten können nicht gelesen werden (Fehler ", 0), 0u) << boxen[0];
}

// Form 101 works by month. Both "012020" and "01.2020" are read as January 2020, and the entry
// carries the first of the month as its start and also as its end, not the month's last day.
TEST_F(FAAuswahl, TheMonthKindReadsBothTextsAndStepsAcrossTheYear) {
  struct Fall {
    const char* text;
    int tasten;  // steps back
    const char* von;
  } faelle[] = {{"012020", 0, "01.01.2020"}, {"01.2020", 0, "01.01.2020"}, {"01.2020", 1, "01.12.2019"},
                {"12.2019", -1, "01.01.2020"}};
  for (const Fall& f : faelle) {
    std::string gezeigt;
    mfc::Umgebung::Get().SetzeAntwort("ZMVFAAuswahlDlg", {IDOK, {{ZMVFAAuswahlDlg::kZeitraum, PtString(f.text)}},
                                                          [&](CDialog& d) {
                                                            auto& dlg = static_cast<ZMVFAAuswahlDlg&>(d);
                                                            // A positive count presses the left arrow (0x25) to
                                                            // go back, a negative one presses the numeric plus
                                                            // (0x6B) to go forward, so at most one of the two
                                                            // loops runs. From "01.2020" one step back gives
                                                            // December 2019; from "12.2019" one step forward
                                                            // gives January 2020.
                                                            for (int i = 0; i < f.tasten; ++i)
                                                              dlg.MeldeItem(ZMVFAAuswahlDlg::kZeitraum, 0x25);
                                                            for (int i = 0; i > f.tasten; --i)
                                                              dlg.MeldeItem(ZMVFAAuswahlDlg::kZeitraum, 0x6B);
                                                            gezeigt = dlg.GetItemText(ZMVFAAuswahlDlg::kZeitraum).Utf8();
                                                          }});
    ZMVFAAuswahlDlg dlg(&u.Hauptfenster(), 101, PtDate(1, 3, 2021), u.Mandant(), true);
    ASSERT_EQ(dlg.DoModal(), IDOK) << f.text;
    EXPECT_EQ(dlg.GetZeitraumart(), ZMVFAAuswahlDlg::kMonat);
    FAAuswahlEintrag* e = nullptr;
    ASSERT_EQ(dlg.GetAuswahl(0, e), 0);
    EXPECT_EQ(Datum(e->von), f.von) << f.text;
    EXPECT_EQ(Datum(e->bis), f.von) << f.text;
    // One client was chosen, so index 1 is already past the end and is answered with -1.
    EXPECT_EQ(dlg.GetAuswahl(1, e), -1);
    // Only a step rewrites the field in a known form. "01.12.2019" without its first three
    // characters is "12.2019", the text the field must then show.
    if (f.tasten != 0) {
      EXPECT_EQ(gezeigt, std::string(f.von).substr(3)) << f.text;
    }
  }
}

TEST_F(FAAuswahl, QuartersAreProposedWithTheirLagAndEndOnTheirLastDay) {
  // Proposal by the payroll month.
  struct Vorschlag {
    int monat;
    // The expected values fit the month divided by 3 without remainder, but at least 1: month 5
    // gives 1, month 8 gives 2, month 12 gives 4. A quarter is therefore proposed from its last
    // month on. January gives 0 and is raised to the first quarter of the same year; it does not
    // fall back to the fourth quarter of the year before.
    const char* quartal;
  } vorschlaege[] = {{1, "1. Quartal"}, {5, "1. Quartal"}, {6, "2. Quartal"}, {8, "2. Quartal"},
                     {9, "3. Quartal"}, {11, "3. Quartal"}, {12, "4. Quartal"}};
  for (const Vorschlag& v : vorschlaege) {
    std::string gezeigt, jahr, schicht;
    mfc::Umgebung::Get().SetzeAntwort("ZMVFAAuswahlDlg", {IDCANCEL, {}, [&](CDialog& d) {
                                                            auto& dlg = static_cast<ZMVFAAuswahlDlg&>(d);
                                                            gezeigt = dlg.GetItemText(ZMVFAAuswahlDlg::kQuartal).Utf8();
                                                            jahr = dlg.GetItemText(ZMVFAAuswahlDlg::kZeitraum).Utf8();
                                                            schicht = dlg.GetItemText(ZMVFAAuswahlDlg::kZeitraumText).Utf8();
                                                          }});
    ZMVFAAuswahlDlg dlg(&u.Hauptfenster(), 4621, PtDate(1, v.monat, 2021), u.Mandant(), true);
    (void)dlg.DoModal();
    EXPECT_EQ(gezeigt, v.quartal) << v.monat;
    EXPECT_EQ(jahr, "2021");
    EXPECT_EQ(schicht, "Quartal");
  }
  // The chosen quarter's first and last day.
  struct Ende {
    // Position in the quarter list, counted from 0: position 1 is the second quarter and runs from
    // 1 April to 30 June.
    int wahl;
    const char* von;
    const char* bis;
  } enden[] = {{0, "01.01.2021", "31.03.2021"}, {1, "01.04.2021", "30.06.2021"},
               {2, "01.07.2021", "30.09.2021"}, {3, "01.10.2021", "31.12.2021"}};
  for (const Ende& e : enden) {
    mfc::Umgebung::Get().SetzeAntwort("ZMVFAAuswahlDlg", {IDOK, {}, [&](CDialog& d) {
                                                            static_cast<ZMVFAAuswahlDlg&>(d).SetCurSel(
                                                                ZMVFAAuswahlDlg::kQuartal, e.wahl);
                                                          }});
    ZMVFAAuswahlDlg dlg(&u.Hauptfenster(), 4621, PtDate(1, 3, 2021), u.Mandant(), false);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    FAAuswahlEintrag* eintrag = nullptr;
    ASSERT_EQ(dlg.GetAuswahl(0, eintrag), 0);
    EXPECT_EQ(Datum(eintrag->von), e.von);
    EXPECT_EQ(Datum(eintrag->bis), e.bis);
    EXPECT_EQ(eintrag->mandantNr, 1001u);
    EXPECT_EQ(eintrag->name.Utf8(), "Muster Metallbau GmbH");
    // The short name of this client is simply its number as text.
    EXPECT_EQ(eintrag->kurzName.Utf8(), "1001");
  }
  // A quarterly form's year is its survey year: another year stays open.
  mfc::Umgebung::Get().SetzeAntwort("ZMVFAAuswahlDlg", {IDOK, {{ZMVFAAuswahlDlg::kZeitraum, PtString("2020")}}, {}});
  // The form's year is 2021 and the typed one 2020. The scripted OK is refused with a message and
  // the dialog stays open, which is why DoModal ends in IDCANCEL here.
  ZMVFAAuswahlDlg falsch(&u.Hauptfenster(), 4621, PtDate(1, 3, 2021), u.Mandant(), true);
  EXPECT_EQ(falsch.DoModal(), IDCANCEL);
  EXPECT_EQ(BoxenAuswahl(), (std::vector<std::string>{"Formularjahr und Berichtsjahr stimmen nicht überein.\nBitte wählen "
                                               "Sie ein anderes Formularjahr aus."}));
  // The year kind: the whole year.
  mfc::Umgebung::Get().SetzeAntwort("ZMVFAAuswahlDlg", {IDOK, {}, {}});
  // Form 4599 is a yearly one, so no quarter has to be set and the period spans January to
  // December.
  ZMVFAAuswahlDlg jahr(&u.Hauptfenster(), 4599, PtDate(1, 3, 2021), u.Mandant(), true);
  ASSERT_EQ(jahr.DoModal(), IDOK);
  FAAuswahlEintrag* eintrag = nullptr;
  ASSERT_EQ(jahr.GetAuswahl(0, eintrag), 0);
  EXPECT_EQ(Datum(eintrag->von), "01.01.2021");
  EXPECT_EQ(Datum(eintrag->bis), "31.12.2021");
}

// The valid rows fit the usual check: the first seven digits are weighted 1, 2, 1, 2 and so on,
// the digit sums of the products are added, and the last digit of the total is the check digit.
// For 1234567 that is 1+4+3+8+5+3+7 = 31, so 1; the same digit raised by 5, here 6, is accepted as
// well. 11012347 carries the right digit (total 17), yet is refused because of its first three
// digits.
TEST(FAAuswahlBetriebsnummer, EightDigitsWithTheirCheckDigit) {
  struct Fall {
    const char* nummer;
    bool gueltig;
  } faelle[] = {
      {"00000000", true},   {"12345671", true},  {"12345676", true},   {"12345678", false},
      {"09900008", true},   {"09900003", true},  {"09900002", false},  // 099: below 100
      {"10012343", false},  {"11012347", false}, {"11112343", true},  // 100 to 110 are no numbers
      {"00012340", false},  {"1234567", false},  {"123456710", false}, {"1234567a", false}, {"", false},
  };
  for (const Fall& f : faelle) EXPECT_EQ(ZMVFAAuswahlDlg::IsBetriebsnummer(PtString(f.nummer)), f.gueltig) << f.nummer;
}

// The steps run in one open dialog: a wrong number is refused, a new one is added, its repetition
// is refused, then one row is removed. Cancel discards the typed running number but not the edited
// list.
TEST_F(FAAuswahl, FilterListsAreEditedKeptPerClientAndStoredAlsoAfterCancel) {
  SchreibeFilter(1001, "|AbwBetriebsstaette:2#12345671,11#11112343", 0);
  std::vector<std::string> vorher, danach, nachEntfernen;
  mfc::Umgebung::Get().SetzeAntwort(
      "ZMVFAAuswahlDlg", {IDCANCEL, {}, [&](CDialog& d) {
                            auto& dlg = static_cast<ZMVFAAuswahlDlg&>(d);
                            vorher = Spalte(dlg, ZMVFAAuswahlDlg::kFilter, 0);
                            // A wrong number, a new one, the same again.
                            dlg.SetItemText(ZMVFAAuswahlDlg::kNeuBetriebsnummer, PtString("12345678"));
                            dlg.OnHinzufuegen();
                            dlg.SetItemText(ZMVFAAuswahlDlg::kNeuBetriebsnummer, PtString("12345676"));
                            // Running number 0 is taken as 1: the stored text at the end holds
                            // 1#12345676. That is also why the second attempt, typed with 1,
                            // counts as a duplicate.
                            dlg.SetItemText(ZMVFAAuswahlDlg::kNeuLfdNr, PtString("0"));
                            dlg.OnHinzufuegen();
                            EXPECT_EQ(dlg.GetItemText(ZMVFAAuswahlDlg::kNeuBetriebsnummer).Utf8(), "");
                            dlg.SetItemText(ZMVFAAuswahlDlg::kNeuBetriebsnummer, PtString("12345676"));
                            dlg.SetItemText(ZMVFAAuswahlDlg::kNeuLfdNr, PtString("1"));
                            dlg.OnHinzufuegen();
                            danach = Spalte(dlg, ZMVFAAuswahlDlg::kFilter, 1);
                            // Row 2 of the sorted list is 12345671, the entry with running number
                            // 2. Sorting by establishment number alone would remove the same row
                            // here, but number 11 would then stand first.
                            dlg.GetFilterGrid()->KlickeZeile(2);
                            dlg.OnEntfernen();
                            nachEntfernen = Spalte(dlg, ZMVFAAuswahlDlg::kFilter, 1);
                            // Typed, then cancelled: not taken.
                            dlg.SetItemText(ZMVFAAuswahlDlg::kBetrieb, PtString("11"));
                          }});
  {
    ZMVFAAuswahlDlg dlg(&u.Hauptfenster(), 4621, PtDate(1, 3, 2021), u.Mandant(), true);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  }
  EXPECT_EQ(vorher, (std::vector<std::string>{"2", "11"}));
  // Sorted by running number, then establishment number.
  EXPECT_EQ(danach, (std::vector<std::string>{"12345676", "12345671", "11112343"}));
  EXPECT_EQ(nachEntfernen, (std::vector<std::string>{"12345676", "11112343"}));
  EXPECT_EQ(BoxenAuswahl(), (std::vector<std::string>{"Keine gültige Betriebsnummer!",
                                               "Die Betriebsummer wurde bereits in die Filterliste aufgenommen!"}));
  // Cancelled, and still kept in the client's master data.
  const ZMVMandantenDaten d = Stammdaten(1001);
  EXPECT_EQ(d.m_Text1310.Utf8(), "|AbwBetriebsstaette:1#12345676,11#11112343");
  // Still the 0 written at the start; the 11 typed before Cancel has not arrived.
  EXPECT_EQ(d.m_Zahl1320, 0);
}

TEST_F(FAAuswahl, TheChosenRunningNumberGivesTheFilterTextMatchedWhole) {
  // Numbers 1 and 11 share their first digit. Choosing 1 must take its two entries and leave out
  // 11#12345676, and the result lists them by establishment number, not in the stored order.
  SchreibeFilter(1001, "|AbwBetriebsstaette:1#12345671,1#11112343,11#12345676", 1);
  mfc::Umgebung::Get().SetzeAntwort("ZMVFAAuswahlDlg", {IDOK, {}, {}});
  ZMVFAAuswahlDlg dlg(&u.Hauptfenster(), 4621, PtDate(1, 5, 2021), u.Mandant(), true);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  // Nobody typed this: the field was filled from the stored running number.
  EXPECT_EQ(dlg.GetItemText(ZMVFAAuswahlDlg::kBetrieb).Utf8(), "1");
  FAAuswahlEintrag* e = nullptr;
  ASSERT_EQ(dlg.GetAuswahl(0, e), 0);
  EXPECT_EQ(e->betrieb.Utf8(), "|AbwBetriebsstaette:11112343,12345671");

  // A running number without entry asks; No stays, Yes goes on with an
  // empty filter text.
  u.m_display.QueueAnswer(IDNO);
  // The answers are used in this order. The callback's own OnOK raises the question first and gets
  // No, so the dialog stays open; the scripted IDOK then asks again and gets Yes. That makes the
  // two equal messages expected below.
  u.m_display.QueueAnswer(IDYES);
  mfc::Umgebung::Get().SetzeAntwort("ZMVFAAuswahlDlg", {IDOK, {{ZMVFAAuswahlDlg::kBetrieb, PtString("7")}},
                                                        [](CDialog& d) { d.OnOK(); }});
  {
    ZMVFAAuswahlDlg frage(&u.Hauptfenster(), 4621, PtDate(1, 5, 2021), u.Mandant(), true);
    ASSERT_EQ(frage.DoModal(), IDOK);
    ASSERT_EQ(frage.GetAuswahl(0, e), 0);
    EXPECT_EQ(e->betrieb.Utf8(), "");
  }
  EXPECT_EQ(BoxenAuswahl(), (std::vector<std::string>(2, "7 wurde nicht gefunden.\nSoll die Verdiensterhebung für alle "
                                                  "Betriebsstätten erstellt werden?")));
  // The number is stored although no filter entry belongs to it, because the dialog was finally
  // accepted.
  EXPECT_EQ(Stammdaten(1001).m_Zahl1320, 7);
}

TEST_F(FAAuswahl, EverySelectedClientGetsOneEntry) {
  NeuerMandantAuswahl(u, 150, "Alpha KG");
  NeuerMandantAuswahl(u, 160, "Beta GmbH");
  mfc::Umgebung::Get().SetzeAntwort("ZMVFAAuswahlDlg", {IDOK, {}, [](CDialog& d) {
                                                          auto& dlg = static_cast<ZMVFAAuswahlDlg&>(d);
                                                          dlg.GetMandantenGrid()->KlickeZeile(1);
                                                          // With true the click adds the row to the selection
                                                          // instead of replacing it. Rows 1 and 3 are 150 and
                                                          // 1001; row 2, client 160, lies between them and
                                                          // stays unselected, so this is no range selection.
                                                          dlg.GetMandantenGrid()->KlickeZeile(3, true);
                                                        }});
  ZMVFAAuswahlDlg dlg(&u.Hauptfenster(), 4621, PtDate(1, 5, 2021), u.Mandant(), true);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  std::vector<unsigned long> nummern;
  FAAuswahlEintrag* e = nullptr;
  // Entries are fetched by a running index until the call no longer answers 0, the way a caller
  // learns how many there are.
  for (int i = 0; dlg.GetAuswahl(i, e) == 0; ++i) nummern.push_back(e->mandantNr);
  EXPECT_EQ(nummern, (std::vector<unsigned long>{150, 1001}));

  // One client only when the caller wants one.
  mfc::Umgebung::Get().SetzeAntwort("ZMVFAAuswahlDlg", {IDOK, {}, [](CDialog& d) {
                                                          auto& dlg = static_cast<ZMVFAAuswahlDlg&>(d);
                                                          EXPECT_FALSE(dlg.GetMandantenGrid()->IsMehrfachwahl());
                                                        }});
  ZMVFAAuswahlDlg einer(&u.Hauptfenster(), 4621, PtDate(1, 5, 2021), u.Mandant(), false);
  // The constructor's last argument is false here, which turns off multiple selection in the grid
  // and leaves exactly one entry.
  ASSERT_EQ(einer.DoModal(), IDOK);
  ASSERT_EQ(einer.GetAuswahl(0, e), 0);
  EXPECT_EQ(e->mandantNr, 1001u);
  EXPECT_EQ(einer.GetAuswahl(1, e), -1);
}

// Many companies as the global database lists them (their kind and
// project copies), each with the user's two rights, without a database of
// their own: the list never opens one.
void VieleFirmen(UzmvUmgebung& u, const std::vector<std::pair<unsigned long, const char*>>& firmen) {
  PtBase* global = u.Demo().Arbeitsplatz().GetGlobalBase();
  for (const auto& [nr, name] : firmen) {
    // The kind is fixed at 1, a company. Together with the project row and the two rights below
    // this meets every condition for being listed; without any of them the company would be
    // missing from the count.
    ASSERT_EQ(PtStatement(*global, "INSERT INTO mandant(nr, name, datei, typ) VALUES(?, ?, ?, 1)")
                  .BindAll(nr, PtString(name), PtString("m" + std::to_string(nr) + ".db"))
                  .Run(),
              0);
    ASSERT_EQ(PtStatement(*global, "INSERT INTO mandant_projekt(nr, projekt) VALUES(?, 20)").Bind(1, nr).Run(), 0);
    for (const char* recht : {"Lohn", "ZMV"})
      ASSERT_EQ(protokern::SetzeRecht(global, testsupport::kZmvBenutzer, nr, protokern::kProjekt, PtString(recht), 0),
                0);
  }
}

// A long list reads the page it shows; the person pages and chooses a row
// of a later page. Names sort in German order; a sort keeps the current
// client current and shows its page.
TEST_F(FAAuswahl, ALongListIsReadAPageAtATimeInGermanOrder) {
  std::vector<std::pair<unsigned long, const char*>> firmen;
  // The pairs in firmen keep only pointers to the characters, so these strings must outlive them
  // and must not move. The vector is therefore complete before the first c_str() is taken, and
  // number 100 sits at index 0.
  static const std::vector<std::string> namen = [] {
    std::vector<std::string> n;
    for (unsigned long nr = 100; nr < 250; ++nr) n.push_back("Firma " + std::to_string(nr));
    return n;
  }();
  for (unsigned long nr = 100; nr < 250; ++nr) firmen.emplace_back(nr, namen[nr - 100].c_str());
  for (const auto& f : std::vector<std::pair<unsigned long, const char*>>{
           {250, "Öztürk & Söhne"}, {251, "Wolf AG"}, {252, "otto KG"}, {253, "Peters OHG"}})
    firmen.push_back(f);
  VieleFirmen(u, firmen);
  std::vector<std::string> erste, zweite;
  mfc::Umgebung::Get().SetzeAntwort("ZMVFAAuswahlDlg", {IDOK, {}, [&](CDialog& d) {
    auto& dlg = static_cast<ZMVFAAuswahlDlg&>(d);
    MandantBGridCtrl* grid = dlg.GetMandantenGrid();
    // The caller's client, last by number, is proposed on the second page.
    EXPECT_EQ(dlg.GetAnzahl(), 155);
    EXPECT_EQ(dlg.GetAktuellerMandant(), 1001u);
    // A page holds 100 rows. Client 1001 is the last of 155, so the dialog opens on the page that
    // starts after the first 100.
    EXPECT_EQ(grid->GetErsteZeile(), 100);
    dlg.SetItemText(ZMVFAAuswahlDlg::kSuche, PtString("100-300"));
    dlg.OnSuchen();
    // 100 to 249 are 150 companies, 250 to 253 four more; 1001 lies outside the range and drops
    // out.
    EXPECT_EQ(dlg.GetAnzahl(), 154);
    grid->KlickeKopf(2, false);
    erste = Spalte(dlg, ZMVFAAuswahlDlg::kMandanten, 1);
    EXPECT_EQ(grid->Blaettere(100), 0);
    zweite = Spalte(dlg, ZMVFAAuswahlDlg::kMandanten, 1);
    (void)grid->WaehleZeile(52, false);  // answers the dialog's 1
    // The second page holds 54 rows: Firma 200 to 249 fill the first 50, otto KG is row 51 and
    // Öztürk row 52. Row numbers count within the page, not within the whole list.
    EXPECT_EQ(dlg.GetAktuellerMandant(), 250u);
    // By number, descending: Öztürk is the fourth and stays current.
    grid->KlickeKopf(1, true);
    EXPECT_EQ(grid->GetErsteZeile(), 0);
    std::vector<int> zeilen;
    EXPECT_EQ(grid->GetSelectedRows(zeilen), 1);
    // Descending from 253, number 250 comes fourth. The sort has moved the grid back to the first
    // page, because the current client is now there.
    EXPECT_EQ(zeilen, std::vector<int>{4});
    EXPECT_EQ(dlg.GetAktuellerMandant(), 250u);
  }});
  ZMVFAAuswahlDlg dlg(&u.Hauptfenster(), 4621, PtDate(1, 3, 2021), u.Mandant(), true);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  ASSERT_EQ(erste.size(), 100u);
  EXPECT_EQ(erste.front(), "Firma 100");
  EXPECT_EQ(erste.back(), "Firma 199");
  ASSERT_EQ(zweite.size(), 54u);
  // Ö sorts like O and case does not matter, so otto, Öztürk and Peters follow each other. A byte
  // comparison would put both otto and Öztürk after Wolf.
  EXPECT_EQ(std::vector<std::string>(zweite.end() - 5, zweite.end()),
            (std::vector<std::string>{"Firma 249", "otto KG", "Öztürk & Söhne", "Peters OHG", "Wolf AG"}));
  FAAuswahlEintrag* e = nullptr;
  ASSERT_EQ(dlg.GetAuswahl(0, e), 0);
  EXPECT_EQ(e->mandantNr, 250u);
  EXPECT_EQ(e->name.Utf8(), "Öztürk & Söhne");
  EXPECT_TRUE(BoxenAuswahl().empty());
}

}  // namespace
