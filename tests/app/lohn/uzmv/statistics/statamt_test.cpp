/*
 * Drives ZMVStatAmtDlg, which lists statistical offices from a CSV file, both as a modal dialog
 * and as a lookup without a window. A modal test queues its answer with SetzeAntwort before
 * DoModal; the callback in that answer works the grid while the dialog is open, and the choice is
 * read from the dialog object after it has closed. DoModal fills the list itself, whereas the
 * windowless tests first rewrite or delete the CSV and then call ImportStatAdr. Message boxes
 * collect in mfc::Umgebung, which the tests share, so the fixture empties it at the start and
 * Boxen() at each reading.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "rahmen32/rahmen32.h"
#include "src/zmvapp.h"
#include "statistics/zmvstatamtdlg.h"
#include "support/uzmvumgebung.h"
#include "trq/tcsvreader.h"

namespace {

namespace fs = std::filesystem;

class StatAmt : public ::testing::Test {
 protected:
  // The box list belongs to mfc::Umgebung and not to the fixture, so boxes from earlier would
  // otherwise turn up in the first Boxen() of a test.
  StatAmt() {
    u.App()->SetMandant(&u.Satz());
    mfc::Umgebung::Get().m_boxes.clear();
  }
  // The file the import reads: what a test writes or removes here decides the next ImportStatAdr.
  std::string Datei() { return u.Demo().Ordner() + "/allerlei/import/zmv/Statadr.csv"; }
  // Reading consumes: a call returns the boxes shown since the previous call, so each check covers
  // just the step before it.
  std::vector<std::string> Boxen() {
    std::vector<std::string> texte;
    for (const auto& b : mfc::Umgebung::Get().m_boxes) texte.push_back(b.text.Utf8());
    mfc::Umgebung::Get().m_boxes.clear();
    return texte;
  }
  testsupport::UzmvUmgebung u;
};

TEST_F(StatAmt, ShowsEveryOfficeOfTheInstallationsFileInFiveColumns) {
  // Declared outside the callback, which fills it by reference, so the table can be compared after
  // the dialog has closed.
  CNTabelle tabelle;
  PtString gewaehlt[7];
  mfc::Umgebung::Get().SetzeAntwort("ZMVStatAmtDlg", {IDOK, {}, [&](CDialog& d) {
                                                       auto& dlg = static_cast<ZMVStatAmtDlg&>(d);
                                                       EXPECT_EQ(dlg.GetWindowText().Utf8(), "Statistische Landesämter");
                                                       // A failed ASSERT leaves only the callback, not the
                                                       // test; the table then stays empty and the check for
                                                       // 18 rows below stops the test.
                                                       ASSERT_NE(dlg.GetGrid(), nullptr);
                                                       ASSERT_TRUE(dlg.GetGrid()->GetTabelle(tabelle));
                                                       // A click on the heading row picks nothing.
                                                       EXPECT_EQ(dlg.GetGrid()->KlickeZeile(0), 0);
                                                       // Grid rows count the heading as row 0, so row 5 is
                                                       // the fifth office, entry 4 of the list.
                                                       dlg.GetGrid()->KlickeZeile(5);
                                                     }});
  ZMVStatAmtDlg dlg(&u.Hauptfenster());
  ASSERT_EQ(dlg.DoModal(), IDOK);
  // The header line is skipped; every record is a row, the office of two
  // locations twice.
  ASSERT_EQ(dlg.GetListe().size(), 17u);
  // 17 offices and the heading row.
  ASSERT_EQ(tabelle.zeilen.size(), 18u);
  EXPECT_EQ(tabelle.zeilen[0],
            (std::vector<PtString>{"Bezeichnung", "PLZ", "Ort", "Bundesland", "ID"}));
  // The file's sixth field is the ID, its seventh the state.
  EXPECT_EQ(tabelle.zeilen[5], (std::vector<PtString>{"Information und Technik Nordrhein-Westfalen Statistisches Landesamt",
                                                      "40221", "Düsseldorf", "Nordrhein-Westfalen", "05"}));
  // The first column joins both name fields with a blank; this office has no second name, so the
  // blank stays at the end.
  EXPECT_EQ(tabelle.zeilen[3][0].Utf8(), "Landesamt für Statistik Niedersachsen ");
  // One entry per column in the order of the headings: 347 belongs to the name, 20 to the ID.
  EXPECT_EQ(tabelle.breiten, (std::vector<int>{347, 40, 70, 100, 20}));
  EXPECT_EQ(tabelle.kopfAusrichtung, (std::vector<int>{1, 1, 1, 1, 1}));
  EXPECT_EQ(tabelle.ausrichtung, (std::vector<int>{0, 1, 0, 0, 0}));

  // Unlike the grid's joined first column, the choice hands out the two name fields apart; the
  // return value repeats the first alone.
  EXPECT_EQ(dlg.GetStatAmtAuswahl(gewaehlt[0], gewaehlt[1], gewaehlt[2], gewaehlt[3], gewaehlt[4], gewaehlt[5],
                                  gewaehlt[6])
                .Utf8(),
            "Information und Technik Nordrhein-Westfalen");
  EXPECT_EQ(std::vector<PtString>(std::begin(gewaehlt), std::end(gewaehlt)),
            (std::vector<PtString>{"Information und Technik Nordrhein-Westfalen", "Statistisches Landesamt", "Postfach",
                                   "40221", "Düsseldorf", "Nordrhein-Westfalen", "05"}));
  EXPECT_TRUE(Boxen().empty());
}

TEST_F(StatAmt, WithoutARowTheChoiceIsEmptyAndAConfirmedRowCloses) {
  // Filled beforehand, so the check shows that a call without a chosen row empties all seven
  // fields instead of leaving them.
  PtString f[7] = {"x", "x", "x", "x", "x", "x", "x"};
  mfc::Umgebung::Get().SetzeAntwort("ZMVStatAmtDlg", {IDCANCEL, {}, {}});
  ZMVStatAmtDlg ohne(&u.Hauptfenster());
  EXPECT_EQ(ohne.DoModal(), IDCANCEL);
  EXPECT_EQ(ohne.GetStatAmtAuswahl(f[0], f[1], f[2], f[3], f[4], f[5], f[6]).Utf8(), "");
  for (const PtString& t : f) EXPECT_TRUE(t.IsEmpty());

  // A double click on a row confirms it: the dialog closes with OK.
  mfc::Umgebung::Get().SetzeAntwort("ZMVStatAmtDlg", {IDCANCEL, {}, [](CDialog& d) {
                                                       // The scripted answer is IDCANCEL, so the IDOK below
                                                       // can only come from the double click. Row 17 is the
                                                       // last of the 17 offices.
                                                       static_cast<ZMVStatAmtDlg&>(d).GetGrid()->DoppelKlick(17);
                                                     }});
  ZMVStatAmtDlg dlg(&u.Hauptfenster());
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.GetStatAmtAuswahl(f[0], f[1], f[2], f[3], f[4], f[5], f[6]).Utf8(), "Thüringer Landesamt für Statistik");
  EXPECT_EQ(f[6].Utf8(), "16");
}

TEST_F(StatAmt, LooksUpAnOfficeByItsIdWithoutWindow) {
  // ID 07 stands twice, 08 has no second name, and the quoted name holds the separator, which must
  // not split the field.
  testsupport::WriteFile(Datei(),
                         "Bezeichnung 1;Bezeichnung 2;Anschrift;PLZ;Ort;ID;Bundesland\n"
                         "Amt A;Teil 1;;11111;Aort;07;Land A\n"
                         "Amt Ohne;;;22222;Bort;08;Land B\n"
                         "\"Amt; mit Semikolon\";Teil 2;;33333;Cort;07;Land C\n");
  ZMVStatAmtDlg liste(nullptr);
  ASSERT_EQ(liste.ImportStatAdr(), 0);
  ASSERT_EQ(liste.GetListe().size(), 3u);
  // Starting texts that show what the lookup does with its arguments: the address is appended to,
  // the state replaced.
  PtString adresse("Vor: "), land("unverändert");
  // An ID held twice appends both names and takes the later state.
  EXPECT_EQ(liste.GetStatAmtAdresse(PtString("07"), adresse, land), 0);
  // Each name part that is not empty is followed by one blank: "Vor: " + "Amt A " + "Teil 1 " and
  // then the same for the second record.
  EXPECT_EQ(adresse.Utf8(), "Vor: Amt A Teil 1 Amt; mit Semikolon Teil 2 ");
  EXPECT_EQ(land.Utf8(), "Land C");
  // Emptied because the lookup appends; otherwise the names of 07 would stand before "Amt Ohne ".
  adresse = PtString();
  EXPECT_EQ(liste.GetStatAmtAdresse(PtString("08"), adresse, land), 0);
  EXPECT_EQ(adresse.Utf8(), "Amt Ohne ");
  EXPECT_EQ(land.Utf8(), "Land B");
  // An unknown ID leaves both alone.
  EXPECT_EQ(liste.GetStatAmtAdresse(PtString("00"), adresse, land), -1);
  EXPECT_EQ(adresse.Utf8(), "Amt Ohne ");
  EXPECT_EQ(land.Utf8(), "Land B");
  // A second import appends (the list is not emptied first).
  ASSERT_EQ(liste.ImportStatAdr(), 0);
  // Three records from each of the two imports.
  EXPECT_EQ(liste.GetListe().size(), 6u);
  EXPECT_TRUE(Boxen().empty());
}

TEST_F(StatAmt, AMissingOrDamagedFileIsSaidAndLeavesTheListAsItWas) {
  fs::remove(Datei());
  ZMVStatAmtDlg liste(nullptr);
  EXPECT_EQ(liste.ImportStatAdr(), ZMVStatAmtDlg::kDateiFehlt);
  const std::string pfad = ZMVStatAmtDlg::Dateipfad();
  EXPECT_TRUE(pfad.ends_with("/allerlei/import/zmv/Statadr.csv")) << pfad;
  EXPECT_EQ(Boxen(), std::vector<std::string>{"Import File nicht gefunden " + pfad});
  PtString adresse, land;
  EXPECT_EQ(liste.GetStatAmtAdresse(PtString("05"), adresse, land), -1);

  testsupport::WriteFile(Datei(), "Kopf\nAmt A;;;1;A;01;Land\n\"Amt B;;;2;B;02;Land\n");
  EXPECT_EQ(liste.ImportStatAdr(), TCSVReader::kFehlerhaft);
  EXPECT_EQ(Boxen(), std::vector<std::string>{"Die Datei " + ZMVStatAmtDlg::Dateipfad() +
                                               " kann nicht gelesen werden (Zeile 3)."});
  EXPECT_TRUE(liste.GetListe().empty());

  // A file beyond 1 MB is no office list: refused before it is read.
  std::string gross = "Kopf\n";
  while (gross.size() <= ZMVStatAmtDlg::kMaxDatei) gross += "Amt;Teil;;11111;Ort;07;Land\n";
  testsupport::WriteFile(Datei(), gross);
  EXPECT_EQ(liste.ImportStatAdr(), ZMVStatAmtDlg::kDateiZuGross);
  EXPECT_EQ(Boxen(), std::vector<std::string>{"Die Datei " + ZMVStatAmtDlg::Dateipfad() +
                                               " ist größer als 1 MB und wird nicht gelesen."});
  EXPECT_TRUE(liste.GetListe().empty());
  // Up to the bound it is read.
  gross.resize(gross.rfind('\n', ZMVStatAmtDlg::kMaxDatei - 1) + 1);
  // The cut falls just behind a line feed at index kMaxDatei - 1 or before, so the file has at
  // most kMaxDatei bytes and ends with a whole record.
  testsupport::WriteFile(Datei(), gross);
  EXPECT_EQ(liste.ImportStatAdr(), 0);
  EXPECT_FALSE(liste.GetListe().empty());
}

}  // namespace
