// The host program provides a new demo certificate on every run and writes
// its transmission file into the target folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "objdb/ptbase.h"
#include "support/htmlkontrast.h"
#include "support/testsupport.h"

namespace {

std::string Lauf(const testsupport::TempDir& dir, const std::string& flags) {
  std::string cmd = "KZMV_NOW=2021-04-20 " + std::string(KZMV_BINARY_DIR) + "/zmvhost " + flags + " --data " +
                    dir.File("data") + " > " + dir.File("out.txt");
  EXPECT_EQ(std::system(cmd.c_str()), 0);
  return testsupport::ReadFile(dir.File("out.txt"));
}

TEST(HostDatenuebermittlung, EachRunWritesTheNextTransmissionFile) {
  testsupport::TempDir dir;
  const std::string ziel = dir.File("data") + "/dfue/";
  std::string out = Lauf(dir, "--neu");
  // The demo employment certificates, provided before (stored forms 2 to
  // 4), go into a file of their own; the files in the order written.
  EXPECT_NE(out.find("  Datenübermittlung: neue Meldung \"Entgeltbescheinigung KV bei Krankengeld (Formular 5)\"\n"
                     "  Meldedatei geschrieben: dfue/EEEL0001\n"
                     "  Meldedatei geschrieben: dfue/EALG0001\n"),
            std::string::npos)
      << out;
  // The summary names everything the run did: the files with what each
  // holds, the cancellation it provided after them (left for the next run,
  // with the reason), the protocols it filed and the pages it drew; every
  // path relative to the data folder.
  EXPECT_NE(out.find("Ergebnis: Meldedatei geschrieben: dfue/EEEL0001 (2 Meldungen an AOK Nordwest), dfue/EALG0001 "
                     "(3 Meldungen an Agentur für Arbeit); Stornomeldung 28 zu \"Entgeltbescheinigung KV bei "
                     "Krankengeld (Formular 5)\" bereitgestellt; "),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("; Mandant 1001: 1 Meldung bereitgestellt, aber nicht geschrieben: 1 Stornierung nach dem Schreiben "
                     "der Meldedatei; der nächste Lauf schreibt sie; „Protokoll vierteljährl. Verdiensterhebung 2. "
                     "Quartal 2021“ im Listenmanager abgestellt ("),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("; 178 Seiten gezeichnet (html/index.html).\n"),
            std::string::npos)
      << out;
  const std::string bea = testsupport::ReadFile(ziel + "EALG0001");
  EXPECT_EQ(bea.substr(0, 9), "VOSZAGTBA");
  for (const char* satz : {"\r\nDSKOALG  87654322", "\r\nDSAB03ALG  87654322", "\r\nDSEU03ALG  87654322",
                           "\r\nDSNE03ALG  87654322", "\r\nNCSZAGTBA87654322"})
    EXPECT_NE(bea.find(satz), std::string::npos) << satz;
  EXPECT_EQ(testsupport::ReadFile(dir.File("data") + "/daten/EEL.sav/87654322/76665732.001"), bea);
  // Thomas Becker's pay months as the form window filled them from the
  // payroll: twelve months of 3250,00 (in cents), the newest first, the
  // one-time payment of November 2020 beside its month's pay.
  const std::string kMonat = "0000000000000000000000003250000000";
  const std::string kRest = std::string(34, '0') + " " + std::string(16, '0');
  for (const std::string& zeile :
       {"DBEN2021020120210228         W" + kMonat + "00000000" + kRest,
        "DBEN2020110120201130         W" + kMonat + "15000000" + kRest,
        "DBEN2020030120200331         W" + kMonat + "00000000" + kRest + "DBFZ2020111601202011" +
            "20DBFZ201707100120170714"})
    EXPECT_NE(bea.find(zeile), std::string::npos) << zeile;
  size_t nMonate = 0;
  for (size_t p = bea.find("DBEN"); p != std::string::npos; p = bea.find("DBEN", p + 1)) ++nMonate;
  EXPECT_EQ(nMonate, 12u);
  // Its pages as the window drew them after the refresh.
  const std::string html = dir.File("data") + "/html/";
  const std::string seite3 = testsupport::ReadFile(testsupport::Formularseite(html, "BEA212121_3.html").string());
  size_t nBetraege = 0;
  for (size_t p = seite3.find(">3250,00<"); p != std::string::npos; p = seite3.find(">3250,00<", p + 1)) ++nBetraege;
  EXPECT_EQ(nBetraege, 12u);
  EXPECT_NE(seite3.find(">1500,00<"), std::string::npos);
  const std::string seite4 = testsupport::ReadFile(testsupport::Formularseite(html, "BEA212121_4.html").string());
  for (const char* datum : {">16.11.2020<", ">20.11.2020<", ">10.07.2017<", ">14.07.2017<"})
    EXPECT_NE(seite4.find(datum), std::string::npos) << datum;
  // Two tax rows: class 1, then 3 from February 2021.
  const std::string seite5 = testsupport::ReadFile(testsupport::Formularseite(html, "BEA212121_5.html").string());
  for (const auto& [item, wert] : std::vector<std::pair<std::string, std::string>>{
           {"6005", "1"}, {"6002", "01.02.2021"}, {"6006", "3"}})
    EXPECT_TRUE(std::regex_search(seite5, std::regex("id=\"i" + item + "\"[^>]*>" + wert + "</div>"))) << item;
  // The table's empty rows after them are counted, not drawn.
  EXPECT_EQ(seite5.find("id=\"i6003\""), std::string::npos);
  EXPECT_NE(seite5.find("… 10 leere Zeilen"), std::string::npos) << seite5;
  // Sophie Keller's EU certificate: the tax gross month of December 2020
  // (in cents: 2950,00 running, 1200,00 one-time) and her three absences of
  // March 2021, the first from February on (kinds 01, 03, 04).
  EXPECT_NE(bea.find("DBEE2020120120201231         000029500000001200000000000000000000000000DBEE"),
            std::string::npos);
  EXPECT_NE(bea.find("DBFZ202102220120210303DBFZ202103100320210312DBFZ202103220420210324DBKU"), std::string::npos);
  const std::string eu3 = testsupport::ReadFile(testsupport::Formularseite(html, "BEA222221_3.html").string());
  for (const auto& [item, wert] : std::vector<std::pair<std::string, std::string>>{
           {"4300", "22.02.2021"}, {"4301", "03.03.2021"}, {"4302", "01"}, {"4303", "10.03.2021"},
           {"4304", "12.03.2021"}, {"4305", "03"}, {"4306", "22.03.2021"}, {"4307", "24.03.2021"},
           {"4308", "04"}})
    EXPECT_TRUE(std::regex_search(eu3, std::regex("id=\"i" + item + "\"[^>]*>" + wert + "</div>"))) << item;
  EXPECT_EQ(eu3.find("id=\"i4309\""), std::string::npos);
  // Markus Wolf's side income of March 2021: running gross 450,00 (45000
  // cents), no one-time payment, net 257,00, 10 weekly hours.
  const size_t dbne = bea.find("DBNE");
  ASSERT_NE(dbne, std::string::npos);
  EXPECT_EQ(bea.substr(dbne, 104),
            "DBNE000000002021030120210331         0000045000000000000000000000000000000000025700000000000010000NN"
            "DBSA");
  std::string datei = testsupport::ReadFile(ziel + "EEEL0001");
  EXPECT_EQ(datei.substr(0, 9), "VOSZAGEEL");
  EXPECT_NE(datei.find("\r\nDSKOLEIST87654322"), std::string::npos);
  EXPECT_NE(datei.find("\r\nDSLWLEIST87654322"), std::string::npos);
  // The trailer: file number 1, DSKO and every message of the run (the
  // program's message run has provided one more demo message before).
  size_t nMeldungen = 0;
  for (size_t p = datei.find("DSLW"); p != std::string::npos; p = datei.find("DSLW", p + 1)) ++nMeldungen;
  EXPECT_GE(nMeldungen, 1u);
  char trailer[32];
  std::snprintf(trailer, sizeof trailer, "20210420000001%08zu01\r\n", nMeldungen + 1);
  EXPECT_EQ(datei.substr(datei.size() - 26), trailer);
  // The backup in the sending office's folder, named after the receiver.
  EXPECT_EQ(testsupport::ReadFile(dir.File("data") + "/daten/EEL.sav/87654322/66667777.001"), datei);

  // The employment certificates have their messages: none is made again.
  out = Lauf(dir, "");
  EXPECT_NE(out.find("  Meldedatei geschrieben: dfue/EEEL0002\n"), std::string::npos) << out;
  // The first run's cancellation goes with this run's message.
  EXPECT_NE(out.find("Ergebnis: Meldedatei geschrieben: dfue/EEEL0002 (1 Meldung und 1 Stornierung an AOK Nordwest); "),
            std::string::npos)
      << out;
  // The provided certificates open read-only, their title says why;
  // nothing is provided.
  EXPECT_NE(out.find("  Formularfenster: Angaben zur Person und Beschäftigung - Becker, Thomas - 2.2021 "
                     "[ID:212121] – nur lesbar: Meldung gesendet am 20.04.2021 um 00.00.00 Uhr (nur lesen)\n"),
            std::string::npos)
      << out;
  for (const char* seite : {"BEA212121-\\d+_5-lesen\\.html", "BEA222221-\\d+_5-lesen\\.html", "BEA232321-\\d+_2-lesen\\.html"})
    EXPECT_TRUE(std::regex_search(out, std::regex(seite))) << seite << "\n" << out;
  EXPECT_NE(out.find("  Bereitstellung Arbbesch (2121) im Formularfenster: Ergebnis 0, Meldestatus 3\n"),
            std::string::npos)
      << out;
  EXPECT_FALSE(std::filesystem::exists(ziel + "EALG0002"));

  testsupport::WriteFile(dir.File("data") + "/ini/kestramdi.ini",
                         testsupport::ReadFile(dir.File("data") + "/ini/kestramdi.ini") +
                             "\n[DUEVO]\nTestuebertragungEEL=1\n");
  out = Lauf(dir, "");
  EXPECT_NE(out.find("(Testübermittlung)\n  Meldedatei geschrieben: dfue/TEEL0001\n"), std::string::npos)
      << out;
}

// The run's income certificate is provided in the form window: the window
// opens the new stored form, saves it (the change date) and provides it
// through its dialogs before the message centre writes the file.
TEST(HostDatenuebermittlung, TheFormWindowProvidesTheCertificateBeforeItsFileIsWritten) {
  testsupport::TempDir dir;
  const std::string out = Lauf(dir, "");
  std::vector<size_t> stellen;
  for (const std::string& zeile :
       {std::string("== Weg einer Entgeltbescheinigung bis zur Meldedatei, Stornierung ==\n"),
        std::string("  Formularfenster: Allgemeine Angaben - Schmidt, Anna - 3.2021 [ID:110121]\n"),
        std::string("Formularseite 1 \"Allgemeine Angaben\": html/EEL110121-"),
        std::string("Dialog ZMVMessDialog: \"ZMV Meldewesen\"\n  [10210] Datenübermittlung Entgeltbescheinigung\n"),
        std::string("Dialog AskMonatDlg: \"Meldemonat\"\n"),
        std::string("  Datenübermittlung: neue Meldung \"Entgeltbescheinigung KV bei Krankengeld (Formular 5)\"\n"),
        std::string("  Meldedatei geschrieben: dfue/EEEL0001\n")}) {
    stellen.push_back(out.find(zeile, stellen.empty() ? 0 : stellen.back()));
    EXPECT_NE(stellen.back(), std::string::npos) << zeile << "\n" << out;
    if (stellen.back() == std::string::npos) return;
  }
  // Saved by the window on the run's day.
  auto base = PtBase::Open(dir.File("data") + "/m1001.db");
  ASSERT_TRUE(base);
  PtStatement st(*base, "SELECT date_geaendert FROM zmv_formular WHERE topf_id = 1 AND typ = 0 AND id = 5");
  ASSERT_TRUE(st.Step());
  EXPECT_EQ(st.Text(0).Utf8(), "20210420");
}

// What a run printed, without what differs between two runs on two data
// folders: the line naming the data folder itself and the fields of the
// dialogs (what a field holds, not a file the run names); the message ids,
// new on every run, masked.
std::vector<std::string> ZeilenOhneOrdner(const std::string& out) {
  static const std::regex kennung("[0-9A-F]{32}");
  std::vector<std::string> zeilen;
  size_t anfang = 0;
  for (size_t ende = out.find('\n'); ende != std::string::npos; anfang = ende + 1, ende = out.find('\n', anfang)) {
    const std::string zeile = out.substr(anfang, ende - anfang);
    if (zeile.starts_with("Datenordner angelegt: ") || zeile.starts_with("  [")) continue;
    zeilen.push_back(std::regex_replace(zeile, kennung, "<Kennung>"));
  }
  return zeilen;
}

// A data folder given by a relative name ("--data build/data" from the
// folder above) and one given whole: both runs print the same lines, each
// file named as the data folder holds it.
TEST(HostDatenuebermittlung, ARunOnADataFolderGivenRelativeNamesItsFilesWithinIt) {
  testsupport::TempDir relativ, ganz;
  const std::string host = "KZMV_NOW=2021-04-20 " + std::string(KZMV_BINARY_DIR) + "/zmvhost --data ";
  ASSERT_EQ(std::system(("cd '" + relativ.Path().string() + "' && " + host + "build/data > out.txt").c_str()), 0);
  ASSERT_EQ(std::system((host + ganz.File("build/data") + " > " + ganz.File("out.txt")).c_str()), 0);
  const std::string out = testsupport::ReadFile(relativ.File("out.txt"));
  for (const char* zeile :
       {"  Meldedatei geschrieben: dfue/EEEL0001\n  Meldedatei geschrieben: dfue/EALG0001\n",
        "Ergebnis: Meldedatei geschrieben: dfue/EEEL0001 (2 Meldungen an AOK Nordwest), dfue/EALG0001 ",
        " im Listenmanager abgestellt (listen/0001.txt, listen/0001.pdf)", "Formularkatalog zmv/zmv.xml: ",
        "\n  Seite: html/01-", "\nFormularseite 1 \"Allgemeine Angaben\": html/EEL110121-",
        "\n  Bericht im Listenmanager abgestellt: listen/0001.txt und listen/0001.pdf („",
        ": estat/DatML-RAW-1001-2021-2.xml (", "\n  ELSTER-Dokument des Auftrags: elster/FsE_EUn-1002-Auftrag"})
    EXPECT_NE(out.find(zeile), std::string::npos) << zeile << "\n" << out;
  const std::vector<std::string> zeilen = ZeilenOhneOrdner(out);
  const std::vector<std::string> andere = ZeilenOhneOrdner(testsupport::ReadFile(ganz.File("out.txt")));
  const auto [hier, dort] = std::mismatch(zeilen.begin(), zeilen.end(), andere.begin(), andere.end());
  EXPECT_TRUE(hier == zeilen.end() && dort == andere.end())
      << "relativ: " << (hier == zeilen.end() ? "(Ende)" : *hier)
      << "\nganz:    " << (dort == andere.end() ? "(Ende)" : *dort);
  // Neither run names a file by the machine's whole path.
  for (const auto* lauf : {&zeilen, &andere})
    for (const std::string& zeile : *lauf)
      for (const testsupport::TempDir* ordner : {&relativ, &ganz})
        EXPECT_EQ(zeile.find(ordner->Path().string()), std::string::npos) << zeile;
  EXPECT_TRUE(std::filesystem::exists(relativ.File("build/data/dfue/EEEL0001")));
}

// A run cleans up only what the program's own writes left: a person's
// hidden files and other programs' copies in the data folder and in the
// folders it writes to stay, however old.
TEST(HostDatenuebermittlung, ARunLeavesAPersonsHiddenFilesInTheDataFolder) {
  testsupport::TempDir dir;
  Lauf(dir, "");
  std::vector<std::string> fremde;
  for (const char* ordner : {"", "dfue/", "ini/", "listen/"})
    for (const char* name : {".bashrc.backup", ".bericht.pdf.AbC123", ".notizen.txt.kopie1", ".liste.abcdef"}) {
      fremde.push_back(dir.File("data") + "/" + ordner + name);
      testsupport::WriteFile(fremde.back(), "von Hand");
      // Made an hour before the run, as older than any process there.
      std::filesystem::last_write_time(fremde.back(),
                                       std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    }
  const std::string out = Lauf(dir, "");
  EXPECT_NE(out.find("  Meldedatei geschrieben: dfue/EEEL0002\n"), std::string::npos) << out;
  for (const std::string& pfad : fremde) EXPECT_EQ(testsupport::ReadFile(pfad), "von Hand") << pfad;
}

}  // namespace
