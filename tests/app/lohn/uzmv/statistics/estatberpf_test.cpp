/*
 * Drives the client picker dialog ESTATBerPfDlg and checks which clients a search text leaves in
 * its list, how its column heads sort and which number it hands back. The fixture sets up one
 * environment with companies whose numbers and names overlap on purpose, so that the search forms
 * can be told apart. Each test first registers a scripted answer for the dialog; DoModal then runs
 * its callback, which types, clicks and reads the grid, and closes with the scripted button. The
 * chosen number is read from the dialog object after DoModal has returned.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostdienst/lohnprojekt.h"
#include "protokern/protokern.h"
#include "src/zmvapp.h"
#include "stammkern/mandantenprojekt.h"
#include "statistics/estatberpf.h"
#include "support/uzmvumgebung.h"
#include "trq/tmandant.h"
#include "firmenliste.h"

namespace {

using testsupport::UzmvUmgebung;

// A client with the user's payroll and module rights, a company with the
// module's project unless said otherwise.
void NeuerMandant(UzmvUmgebung& u, unsigned long nr, const char* name, bool projekt20 = true, int typ = 1) {
  testsupport::FirmenArt art;
  art.projekt20 = projekt20;
  art.typ = typ;
  // A failed ASSERT leaves this helper, not the fixture's constructor that calls it; the remaining
  // clients are still made and the test runs on.
  ASSERT_NE(testsupport::NeueFirma(u, nr, name, art), nullptr);
}

// The demo client's project record of this module, as its first use makes it.
void ProjektDesDemoMandanten(UzmvUmgebung& u) {
  // CreateProjekt hands both records out through these pointers, and the caller has to delete
  // them.
  MandantenProjekt* p = nullptr;
  MandantenProjektVj* vj = nullptr;
  ASSERT_EQ(u.App()->CreateProjekt(&u.Satz(), p, vj), 0);
  delete p;
  delete vj;
}

// Reads the cells of one column below the head: row 0 of the table is the head, so the loop starts
// at 1. Columns count from 0 here, while KlickeKopf and GetSortMark count from 1, so the names are
// Spalte(d, 1) but head 2. Without a grid or table the result is empty.
std::vector<std::string> Spalte(const ESTATBerPfDlg& d, int spalte) {
  CNTabelle t;
  std::vector<std::string> werte;
  if (!d.GetGrid() || !d.GetGrid()->GetTabelle(t)) return werte;
  for (size_t z = 1; z < t.zeilen.size(); ++z) werte.push_back(t.zeilen[z][static_cast<size_t>(spalte)].Utf8());
  return werte;
}

using Liste = std::vector<std::string>;

// Expected lists also hold client 1001, the environment's own demo client "Muster Metallbau GmbH".
// It needs its project record first, because a company without the module's project (number 60) is
// not listed.
class BerPf : public ::testing::Test {
 protected:
  BerPf() : u({"Lohn", "ZMV"}) {
    u.App()->SetMandant(&u.Satz());
    ProjektDesDemoMandanten(u);
    NeuerMandant(u, 100, "Müller GmbH");
    NeuerMandant(u, 150, "MÜHLE KG");
    NeuerMandant(u, 199, "Zeta AG");
    NeuerMandant(u, 200, "mühlbauer & Co");
    NeuerMandant(u, 40, "Alpha 100%");
    NeuerMandant(u, 45, "Alpha 1000");
    NeuerMandant(u, 50, "0100 Bau");
    NeuerMandant(u, 60, "Nur Lohn GmbH", false);     // payroll only
    NeuerMandant(u, 70, "Peter Person", true, 0);    // a person
  }
  UzmvUmgebung u;
};

TEST_F(BerPf, TheSearchTextNarrowsByNumbersRangesAndNameBeginnings) {
  struct Fall {
    const char* suche;
    Liste nummern;
  };
  // Parts separated by ";" or "," add up: "100;Mü" gives client 100 by number and 100, 150 and 200
  // by name, each listed once. An open range runs to the end of the numbers, so "-50" takes 40, 45
  // and 50. The leading zero makes "0100" a name, which finds "0100 Bau" and not client 100. "*"
  // is no wildcard, so "A*" finds nothing although two names begin with A.
  const std::vector<Fall> faelle = {
      {"", {"40", "45", "50", "100", "150", "199", "200", "1001"}},
      {"100-199", {"100", "150", "199"}},
      {"mü", {"100", "150", "200"}},          // case-blind, umlauts too
      {"100;Mü", {"100", "150", "200"}},
      {"199, zeta", {"199"}},
      {"0100", {"50"}},                       // not a plain number: a name
      {"-50", {"40", "45", "50"}},
      {"150-", {"150", "199", "200", "1001"}},
      {"Alpha 100%", {"40"}},                 // "%" is a plain character
      {"Alpha 100_", {}},
      {"A*", {}},
      {"M-N", {"100", "150", "200", "1001"}},  // a range of names
      {"Nur", {}},                            // without the module's project
      {"Peter", {}},                          // a person reports no survey
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.suche);
    // The callback refers to the current case, so the answer is registered anew in each round.
    mfc::Umgebung::Get().SetzeAntwort("ESTATBerPfDlg", {IDCANCEL, {}, [&](CDialog& d) {
                                                          auto& dlg = static_cast<ESTATBerPfDlg&>(d);
                                                          dlg.SetItemText(ESTATBerPfDlg::kSuche, PtString(f.suche));
                                                          // Here the search is started by the field's own
                                                          // notification; the next test starts it with the
                                                          // kSuchen command instead.
                                                          dlg.MeldeItem(ESTATBerPfDlg::kSuche, 13);
                                                          EXPECT_EQ(Spalte(dlg, 0), f.nummern);
                                                        }});
    ESTATBerPfDlg dlg(&u.Hauptfenster(), u.Mandant());
    dlg.DoModal();
  }
}

TEST_F(BerPf, HeadsSortAndOkHandsBackTheChosenNumberOrZero) {
  Liste namen, absteigend, nummern;
  mfc::Umgebung::Get().SetzeAntwort("ESTATBerPfDlg", {IDOK, {}, [&](CDialog& d) {
                                                        auto& dlg = static_cast<ESTATBerPfDlg&>(d);
                                                        EXPECT_EQ(dlg.GetWindowText().Utf8(), "Mandantenauswahl");
                                                        CNTabelle t;
                                                        ASSERT_TRUE(dlg.GetGrid()->GetTabelle(t));
                                                        EXPECT_EQ(t.zeilen[0][0].Utf8(), "Nr");
                                                        EXPECT_EQ(t.zeilen[0][1].Utf8(), "Bezeichnung");
                                                        // A sort mark of 1 means ascending and -1
                                                        // descending. The dialog opens sorted by number,
                                                        // which is why the lists of the search test are in
                                                        // ascending number order.
                                                        EXPECT_EQ(dlg.GetGrid()->GetSortMark(1), 1);
                                                        dlg.SetItemText(ESTATBerPfDlg::kSuche, PtString("M"));
                                                        dlg.SendMessage(WM_COMMAND, ESTATBerPfDlg::kSuchen);
                                                        dlg.GetGrid()->KlickeKopf(2, false);
                                                        namen = Spalte(dlg, 1);
                                                        dlg.GetGrid()->KlickeKopf(2, true);
                                                        absteigend = Spalte(dlg, 1);
                                                        EXPECT_EQ(dlg.GetGrid()->GetSortMark(2), -1);
                                                        // Rows count from 1 below the head. In the
                                                        // descending list row 2 is "MÜHLE KG", which makes
                                                        // 150 the number expected after OK.
                                                        dlg.GetGrid()->KlickeZeile(2);
                                                      }});
  ESTATBerPfDlg dlg(&u.Hauptfenster(), u.Mandant());
  EXPECT_EQ(dlg.DoModal(), IDOK);
  // Upper and lower case sort alike, but "ü" comes after plain letters: "Muster" stands before
  // "mühlbauer", which would be the other way round if "ü" counted as "u".
  EXPECT_EQ(namen, (Liste{"Muster Metallbau GmbH", "mühlbauer & Co", "MÜHLE KG", "Müller GmbH"}));
  EXPECT_EQ(absteigend, (Liste{"Müller GmbH", "MÜHLE KG", "mühlbauer & Co", "Muster Metallbau GmbH"}));
  // The second row of the list sorted descending.
  EXPECT_EQ(dlg.GetSelectedMandantNr(), 150u);

  // OK without a row: 0.
  mfc::Umgebung::Get().SetzeAntwort("ESTATBerPfDlg", {IDOK, {}, [&](CDialog& d) {
                                                        auto& dlg = static_cast<ESTATBerPfDlg&>(d);
                                                        dlg.SetItemText(ESTATBerPfDlg::kSuche, PtString("kein Name"));
                                                        dlg.MeldeItem(ESTATBerPfDlg::kSuche, 13);
                                                      }});
  ESTATBerPfDlg leer(&u.Hauptfenster(), u.Mandant());
  // The search text matches no name, so the list has no row that could be chosen, and OK still
  // closes the dialog.
  EXPECT_EQ(leer.DoModal(), IDOK);
  EXPECT_EQ(leer.GetSelectedMandantNr(), 0u);
}

}  // namespace
