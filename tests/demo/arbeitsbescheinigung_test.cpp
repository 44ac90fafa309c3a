/*
 * Runs the host program as a separate process and compares what it prints with literal expected
 * text, so the tests check the finished output and not the functions behind it. Each test starts
 * its own run through Lauf and shares no state with the other, so they can run in either order.
 * One test looks for the field catalogue as a single block; the other follows the form windows
 * step by step and then looks for the block of results.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/testsupport.h"

namespace {

// The output of a run of the host program on a new demo data folder.
std::string Lauf() {
  testsupport::TempDir dir;
  // The fixed day keeps dates in the output equal on every machine. Only standard output goes to
  // the file; error output stays on the console.
  std::string cmd = "KZMV_NOW=2021-04-20 " + std::string(KZMV_BINARY_DIR) + "/zmvhost --neu --data " +
                    dir.File("data") + " > " + dir.File("out.txt");
  // ASSERT_EQ needs a void function, so a failed run is recorded here and the caller still gets
  // whatever was printed.
  EXPECT_EQ(std::system(cmd.c_str()), 0);
  return testsupport::ReadFile(dir.File("out.txt"));
}

}  // namespace

TEST(Host, ShowsTheEmploymentCertificateCatalogueOfEachFormType) {
  const std::string out = Lauf();
  // Matched as one piece, so an extra line or a changed order fails too. The counts per block add
  // up to the form's total: for Nebeneinkbesch 12+7+7+14+4+4+180+222+7+3+21 = 481. A changed block
  // therefore needs both numbers adjusted.
  const std::string erwartet =
      "== Arbeitsbescheinigungen: Feldkatalog je Formulartyp ==\n"
      "  Arbbesch (2121, Arbeitsbescheinigung|0): 937 Felder\n"
      "    HEAD 12, DBNA 7, DBAN 7, DBAG 14, DBAB 4, DBSE 50, DBSA 6, DBSB 182, DBAZ 170, DBEN 223, DBFZ 182, "
      "DBHA 2, DBKE 50, DSAB 25, DSNE 3\n"
      "  ArbbeschDSEU (2222, Arbeitsbescheinigung (DSEU)|0): 916 Felder\n"
      "    HEAD 12, DBNA 7, DBAN 7, DBAG 14, DBAB 4, DBSE 50, DBSA 4, DBSB 182, DBEZ 302, DBEE 98, DBFZ 182, "
      "DBKU 27, DSNE 3, DSEU 24\n"
      "  Nebeneinkbesch (2323, Bescheinigung über Nebeneinkommen|0): 481 Felder\n"
      "    HEAD 12, DBNA 7, DBAN 7, DBAG 14, DBAB 4, DBSA 4, DBSB 180, DBNE 222, DBNB 7, DBHN 3, DSNE 21\n";
  EXPECT_NE(out.find(erwartet), std::string::npos) << out;
}

TEST(Host, FillsChecksAndProvidesADemoEmploymentCertificateOfEachFormType) {
  const std::string out = Lauf();
  // Each certificate fills itself from the payroll: the form window
  // refreshes it (its period confirmed), draws its pages and provides it
  // through its overview, which names it by employee, form and period, and
  // the month.
  struct Fenster {
    const char* kopf;
    const char* uebersicht;
    // Ends before the rest of the printed line, which stays unchecked.
    const char* letzteSeite;
    const char* ergebnis;
  };
  const Fenster kFenster[] = {
      {"  Arbbesch (2121) im Formularfenster:\n"
       "  Formularfenster: Angaben zur Person und Beschäftigung - Becker, Thomas - 2.2021 [ID:212121]\n"
       "Dialog ZMVFormZeitraumDialog: \"ZMV Formularaktualisierung\"\n",
       "  | Becker, Thomas (Nr. 4) | Arbeitsbescheinigung | 02.2021 |\n",
       "Formularseite 5 \"Steuerdaten, Beitragsgruppen und Arbeitszeit\": ",
       "  Bereitstellung Arbbesch (2121) im Formularfenster: Ergebnis 0, Meldestatus 2\n"},
      {"  ArbbeschDSEU (2222) im Formularfenster:\n"
       "  Formularfenster: Angaben zur Person und Beschäftigung - Keller, Sophie - 3.2021 [ID:222221]\n"
       "Dialog ZMVFormZeitraumDialog: \"ZMV Formularaktualisierung\"\n",
       "  | Keller, Sophie (Nr. 5) | Arbeitsbescheinigung (DSEU) | 03.2021 |\n",
       "Formularseite 5 \"Steuerdaten und Beitragsgruppen\": ",
       "  Bereitstellung ArbbeschDSEU (2222) im Formularfenster: Ergebnis 0, Meldestatus 2\n"},
      {"  Nebeneinkbesch (2323) im Formularfenster:\n"
       "  Formularfenster: Beschäftigung und Beschäftigungsort - Wolf, Markus - 3.2021 [ID:232321]\n"
       "Dialog ZMVFormZeitraumDialog: \"ZMV Formularaktualisierung\"\n",
       "  | Wolf, Markus (Nr. 6) | Bescheinigung über Nebeneinkommen | 03.2021 |\n",
       "Formularseite 2 \"Nebeneinkommen\": ",
       "  Bereitstellung Nebeneinkbesch (2323) im Formularfenster: Ergebnis 0, Meldestatus 2\n"}};
  size_t stelle = out.find("== Arbeitsbescheinigungen: Auftragsübersicht und Bereitstellung ==\n");
  ASSERT_NE(stelle, std::string::npos) << out;
  // The order of this list is the order expected in the output, not that of the struct's members.
  for (const Fenster& f : kFenster)
    for (const char* zeile : {f.kopf, f.letzteSeite, "  [10210] Datenübermittlung BEA Arbeitsbescheinigung\n",
                              f.uebersicht, "Dialog AskMonatDlg: \"Meldemonat\"\n", f.ergebnis}) {
      // Searching on from the last hit enforces the order within a form and from one form to the
      // next. It also keeps the dialog lines, which are the same for all three, from matching an
      // earlier form's.
      stelle = out.find(zeile, stelle);
      ASSERT_NE(stelle, std::string::npos) << zeile << "\n" << out;
    }
  // Searched from the start of the output, so its place relative to the windows above is not
  // checked.
  const std::string erwartet =
      "== Arbeitsbescheinigungen: gefüllt und geprüft ==\n"
      "  Arbbesch (2121) Personal: 4 Becker, Thomas: Status 7, 0 Fehler\n"
      "    Meldesatz 1500=\"DSAB\" 1540=\"03\" 1630=\"2121000010010134217732\" 8100=\"20120301\" "
      "84106=\"20180101\"\n"
      "  ArbbeschDSEU (2222) Personal: 5 Keller, Sophie: Status 7, 0 Fehler\n"
      "    Meldesatz 84106=\"20160501\" 1500=\"DSEU\" 1540=\"03\" 1630=\"2222000010010000000005\" "
      "8100=\"20160501\"\n"
      "  Nebeneinkbesch (2323) Personal: 6 Wolf, Markus: Status 7, 0 Fehler\n"
      "    Meldesatz 1500=\"DSNE\" 1540=\"03\" 1630=\"2323000010010000000006\" 84106=\"20190701\"\n";
  EXPECT_NE(out.find(erwartet), std::string::npos) << out;
}
