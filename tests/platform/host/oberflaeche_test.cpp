/*
 * Tests the module and its host from two sides: one test loads the shared libraries into its own
 * process, the other runs the zmvhost binary through the shell. The in-process test takes one
 * loader object through two failed loads, a good one, a start and the unloading. The process test
 * feeds the host an answers file and judges it by its exit status, its captured output and the
 * HTML pages it leaves in the data folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "host/uimodul.h"
#include "support/testsupport.h"

namespace {

TEST(Oberflaechenmodul, LoadsThroughItsProtocol) {
  // The same object is used for all three loads, so a failed Load has to leave it able to take the
  // next library.
  host::OberflaechenModul modul;
  std::string fehler;
  EXPECT_FALSE(modul.Load("/nicht/vorhanden.so", fehler));
  EXPECT_FALSE(fehler.empty());
  ASSERT_TRUE(modul.Load(std::string(KZMV_LIBRARY_DIR) + "/libkzmv.so", fehler) == false);
  // The text itself is matched: fehler was already filled by the first failure, so a check for a
  // non-empty string would prove nothing here.
  EXPECT_NE(fehler.find("Modulprotokoll fehlt"), std::string::npos) << fehler;
  ASSERT_TRUE(modul.Load(std::string(KZMV_LIBRARY_DIR) + "/libuzmv.so", fehler)) << fehler;
  EXPECT_EQ(modul.GetProjektName(), "ZMV");
  EXPECT_EQ(modul.GetNumAttributes(), 0);
  TModulDll* app = modul.Start();
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(modul.Start(), app);
  modul.Unload();
}

TEST(Host, ListsTheModuleAndShowsAndDrawsTheDialogsOfAProvidingRun) {
  testsupport::TempDir dir;
  // A line names a dialog and its answer. ZMVMessDialog stands twice because it opens twice,
  // answered first with Fortsetzen, then with OK. ZMVENTGELT1ZeitrDlg has no line, though its page
  // is expected as number 01.
  testsupport::WriteFile(dir.Path() / "antworten.txt",
                         "# continue, the month, then close the summary\n"
                         "ZMVMessDialog Fortsetzen\nAskMonatDlg OK\nZMVMessDialog OK\n");
  // The assignment before the program sets KZMV_NOW for this one command, which keeps the dates in
  // the expected output independent of the day the test runs.
  const std::string cmd = "KZMV_NOW=2021-04-20 " + std::string(KZMV_BINARY_DIR) + "/zmvhost --data " +
                          dir.File("data") + " --antworten " + dir.File("antworten.txt") + " > " + dir.File("out.txt");
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const std::string out = testsupport::ReadFile(dir.File("out.txt"));
  // Each text is searched for on its own, so a change in their order goes unnoticed. Button 61020
  // stands plain in the first bar and in brackets, thus disabled, once a form is open.
  for (const char* zeile : {
           "(Projekt ZMV, 0 Attribute)\n",
           "Projekt geladen: 0\n",
           "Menü \"Menü\" (19 Einträge):\n",
           "  61026  Bescheinigung erstellen – Bescheinigung erstellen\n",
           "Befehlsleiste (19 Schaltflächen, gesperrte in Klammern): 61000 61001 61020 ",
           "Befehlsleiste mit offenem Formular (19 Schaltflächen, gesperrte in Klammern): 61000 61001 (61020) ",
           "  2010  Bescheinigungen EEL  korvane://ZMV?mandant=1001\n",
           "Dialog ZMVMessDialog: \"ZMV Meldewesen\"\n  [10210] Datenübermittlung Entgeltbescheinigung\n",
           "  [10207] Fortsetzen\n",
           "Für folgende Formulare werden Meldungen erstellt:",
           "Dialog AskMonatDlg: \"Meldemonat\"\n",
           "Dialog ZMVENTGELT1ZeitrDlg: \"Entgeltbescheinigung\"\n",
           "  [10365] 14.04.2021\n",
           "Für folgende Formulare wurden Meldungen erstellt:",
           "  Antwort: OK\n",
           "Formularfenster: Allgemeine Angaben - Schmidt, Anna - 3.2021  [ID:110121]\n",
           "Formularseite 4 \"Ansprechpartner und Absender\": ",
       })
    EXPECT_NE(out.find(zeile), std::string::npos) << zeile << "\n" << out;
  // The refresh of the road's certificate asks its absence first.
  for (const char* seite :
       {"01-ZMVENTGELT1ZeitrDlg.html", "02-ZMVMessDialog.html", "03-AskMonatDlg.html", "04-ZMVMessDialog.html"})
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "data" / "html" / seite)) << seite;
  // The pages of the demo certificate show its stored values.
  const std::string seite = testsupport::ReadFile(dir.Path() / "data" / "html" / "EEL110121_2.html");
  EXPECT_NE(seite.find(">3250,00</div>"), std::string::npos) << seite;
  EXPECT_NE(seite.find("&#9745; Festes Monatsentgelt"), std::string::npos) << seite;
  const std::string html = testsupport::ReadFile(dir.Path() / "data" / "html" / "03-AskMonatDlg.html");
  EXPECT_NE(html.find("<div id=\"i10612\" class=\"date\" style=\"left:140px;top:80px;width:80px;height:20px\">"),
            std::string::npos)
      << html;

  // An answer file the host cannot read ends the run before anything is
  // done.
  testsupport::WriteFile(dir.Path() / "falsch.txt", "ZMVMessDialog vielleicht\n");
  // The error redirection must follow the one to out2.txt; the other way round the error text
  // would miss the file that is searched below.
  const std::string falsch = "KZMV_NOW=2021-04-20 " + std::string(KZMV_BINARY_DIR) + "/zmvhost --data " +
                             dir.File("leer") + " --antworten " + dir.File("falsch.txt") + " > " +
                             dir.File("out2.txt") + " 2>&1";
  EXPECT_NE(std::system(falsch.c_str()), 0);
  EXPECT_NE(testsupport::ReadFile(dir.File("out2.txt")).find("Zeile 1: keine Antwort"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "leer"));
}

}  // namespace
