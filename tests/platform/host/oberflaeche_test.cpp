#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "host/uimodul.h"
#include "support/testsupport.h"

namespace {

TEST(Oberflaechenmodul, LoadsThroughItsProtocol) {
  host::OberflaechenModul modul;
  std::string fehler;
  EXPECT_FALSE(modul.Load("/nicht/vorhanden.so", fehler));
  EXPECT_FALSE(fehler.empty());
  ASSERT_TRUE(modul.Load(std::string(KZMV_LIBRARY_DIR) + "/libkzmv.so", fehler) == false);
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
  testsupport::WriteFile(dir.Path() / "antworten.txt",
                         "# continue, the month, then close the summary\n"
                         "ZMVMessDialog Fortsetzen\nAskMonatDlg OK\nZMVMessDialog OK\n");
  const std::string cmd = "KZMV_NOW=2021-04-20 " + std::string(KZMV_BINARY_DIR) + "/zmvhost --data " +
                          dir.File("data") + " --antworten " + dir.File("antworten.txt") + " > " + dir.File("out.txt");
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const std::string out = testsupport::ReadFile(dir.File("out.txt"));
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
           "Für folgende Formulare wurden Meldungen erstellt:",
           "  Antwort: OK\n",
           "Formularfenster: Allgemeine Angaben - Schmidt, Anna - 3.2021  [ID:110121]\n",
           "Formularseite 4 \"Ansprechpartner und Absender\": ",
       })
    EXPECT_NE(out.find(zeile), std::string::npos) << zeile << "\n" << out;
  for (const char* seite : {"01-ZMVMessDialog.html", "02-AskMonatDlg.html", "03-ZMVMessDialog.html"})
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "data" / "html" / seite)) << seite;
  // The pages of the demo certificate show its stored values.
  const std::string seite = testsupport::ReadFile(dir.Path() / "data" / "html" / "EEL110121_2.html");
  EXPECT_NE(seite.find(">3250,00</div>"), std::string::npos) << seite;
  EXPECT_NE(seite.find("&#9745; Festes Monatsentgelt"), std::string::npos) << seite;
  EXPECT_NE(seite.find("&#9744; Stundenlohn"), std::string::npos) << seite;
  // Page 1 as the calculation left it: no work on the first day, the last
  // working day from the absence, no monthly gross and so no feedback.
  const std::string seite1 = testsupport::ReadFile(dir.Path() / "data" / "html" / "EEL110121_1.html");
  EXPECT_NE(seite1.find("&#9745; Am ersten Tag der Arbeitsunfähigkeit wurde nicht mehr gearbeitet"),
            std::string::npos)
      << seite1;
  EXPECT_NE(seite1.find("&#9744; Am ersten Tag der Arbeitsunfähigkeit wurde noch gearbeitet"), std::string::npos);
  EXPECT_NE(seite1.find(">26.02.2021</div>"), std::string::npos);
  EXPECT_NE(seite1.find("&#9744; Rückmeldung des Leistungsträgers gewünscht"), std::string::npos);
  // Each form with exclusive check boxes: its first box ticked, then the
  // partner, which unticked the first.
  EXPECT_NE(out.find("  Klick auf 1334: 1332 nicht angehakt, 1334 angehakt\n"), std::string::npos) << out;
  const std::string paare = testsupport::ReadFile(dir.Path() / "data" / "html" / "ZMV1105_1.html");
  EXPECT_NE(paare.find("&#9744; 1332"), std::string::npos) << paare;
  EXPECT_NE(paare.find("&#9745; 1334"), std::string::npos) << paare;
  for (const char* datei : {"ZMV1203_1.html", "ZMV1503_1.html", "ZMV3303_1.html", "ZMV3403_1.html", "ZMV4104_1.html",
                            "ZMV6105_1.html", "ZMV6205_1.html", "ZMV31004_1.html", "ZMV31508_1.html"})
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "data" / "html" / datei)) << datei;
  const std::string html = testsupport::ReadFile(dir.Path() / "data" / "html" / "02-AskMonatDlg.html");
  EXPECT_NE(html.find("<div id=\"i1000\" class=\"edit\" style=\"left:10px;top:80px;width:80px;height:20px\">"),
            std::string::npos)
      << html;

  // An answer file the host cannot read ends the run before anything is
  // done.
  testsupport::WriteFile(dir.Path() / "falsch.txt", "ZMVMessDialog vielleicht\n");
  const std::string falsch = "KZMV_NOW=2021-04-20 " + std::string(KZMV_BINARY_DIR) + "/zmvhost --data " +
                             dir.File("leer") + " --antworten " + dir.File("falsch.txt") + " > " +
                             dir.File("out2.txt") + " 2>&1";
  EXPECT_NE(std::system(falsch.c_str()), 0);
  EXPECT_NE(testsupport::ReadFile(dir.File("out2.txt")).find("Zeile 1: keine Antwort"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "leer"));
}

}  // namespace
