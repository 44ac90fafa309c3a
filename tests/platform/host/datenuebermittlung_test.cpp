// The host program provides a new demo certificate on every run and writes
// its transmission file into the target folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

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
  EXPECT_NE(out.find("  Datenübermittlung: neue Meldung \"Entgeltbescheinigung KV bei Krankengeld|2\"\n"
                     "  Meldedatei geschrieben: " + ziel + "EEEL0001\n"),
            std::string::npos)
      << out;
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

  out = Lauf(dir, "");
  EXPECT_NE(out.find("  Meldedatei geschrieben: " + ziel + "EEEL0002\n"), std::string::npos) << out;

  testsupport::WriteFile(dir.File("data") + "/ini/kestramdi.ini",
                         testsupport::ReadFile(dir.File("data") + "/ini/kestramdi.ini") +
                             "\n[DUEVO]\nTestuebertragungEEL=1\n");
  out = Lauf(dir, "");
  EXPECT_NE(out.find("(Testübermittlung)\n  Meldedatei geschrieben: " + ziel + "TEEL0001\n"), std::string::npos)
      << out;
}

}  // namespace
