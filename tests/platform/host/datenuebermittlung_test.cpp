// The host program provides a new demo certificate on every run and writes
// its transmission file into the target folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "objdb/ptbase.h"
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
  // 4), go into a file of their own.
  EXPECT_NE(out.find("  Datenübermittlung: neue Meldung \"Entgeltbescheinigung KV bei Krankengeld|5\"\n"
                     "  Meldedatei geschrieben: " + ziel + "EALG0001\n"
                     "  Meldedatei geschrieben: " + ziel + "EEEL0001\n"),
            std::string::npos)
      << out;
  // The summary names everything the run did: the files, the cancellation
  // it provided after them (left for the next run, with the reason) and the
  // pages it drew.
  EXPECT_NE(out.find("Ergebnis: Meldedatei geschrieben: " + ziel + "EALG0001, " + ziel +
                     "EEEL0001; Stornomeldung 26 zu \"Entgeltbescheinigung KV bei Krankengeld|5\" bereitgestellt; "
                     "Mandant 1001: 1 Meldung bereitgestellt, aber nicht geschrieben: 1 Stornierung nach dem Schreiben "
                     "der Meldedatei; der nächste Lauf schreibt sie; 50 Seiten gezeichnet (" +
                     dir.File("data") + "/html/index.html).\n"),
            std::string::npos)
      << out;
  const std::string bea = testsupport::ReadFile(ziel + "EALG0001");
  EXPECT_EQ(bea.substr(0, 9), "VOSZAGTBA");
  for (const char* satz : {"\r\nDSKOALG  87654322", "\r\nDSAB03ALG  87654322", "\r\nDSEU03ALG  87654322",
                           "\r\nDSNE03ALG  87654322", "\r\nNCSZAGTBA87654322"})
    EXPECT_NE(bea.find(satz), std::string::npos) << satz;
  EXPECT_EQ(testsupport::ReadFile(dir.File("data") + "/daten/EEL.sav/87654322/76665732.001"), bea);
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
  EXPECT_NE(out.find("  Meldedatei geschrieben: " + ziel + "EEEL0002\n"), std::string::npos) << out;
  EXPECT_NE(out.find("  Bereitstellung Arbbesch (2121): Ergebnis -10, Status 2\n"), std::string::npos) << out;
  EXPECT_FALSE(std::filesystem::exists(ziel + "EALG0002"));

  testsupport::WriteFile(dir.File("data") + "/ini/kestramdi.ini",
                         testsupport::ReadFile(dir.File("data") + "/ini/kestramdi.ini") +
                             "\n[DUEVO]\nTestuebertragungEEL=1\n");
  out = Lauf(dir, "");
  EXPECT_NE(out.find("(Testübermittlung)\n  Meldedatei geschrieben: " + ziel + "TEEL0001\n"), std::string::npos)
      << out;
}

// The run's income certificate is provided in the form window: the window
// opens the new stored form, saves it (the change date) and provides it
// through its dialogs before the message centre writes the file.
TEST(HostDatenuebermittlung, TheFormWindowProvidesTheCertificateBeforeItsFileIsWritten) {
  testsupport::TempDir dir;
  const std::string out = Lauf(dir, "");
  const std::string ziel = dir.File("data") + "/dfue/";
  std::vector<size_t> stellen;
  for (const std::string& zeile :
       {std::string("== Weg einer Entgeltbescheinigung bis zur Meldedatei, Stornierung ==\n"),
        std::string("  Formularfenster: Allgemeine Angaben - Schmidt, Anna - 3.2021  [ID:110121]\n"),
        "Formularseite 1 \"Allgemeine Angaben\": " + dir.File("data") + "/html/EEL110121_1.html\n",
        std::string("Dialog ZMVMessDialog: \"ZMV Meldewesen\"\n  [10210] Datenübermittlung Entgeltbescheinigung\n"),
        std::string("Dialog AskMonatDlg: \"Meldemonat\"\n"),
        std::string("  Datenübermittlung: neue Meldung \"Entgeltbescheinigung KV bei Krankengeld|5\"\n"),
        "  Meldedatei geschrieben: " + ziel + "EEEL0001\n"}) {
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

}  // namespace
