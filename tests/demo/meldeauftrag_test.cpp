// The host program provides the demo sick-pay certificate as a message order
// and shows the records of its message.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "support/testsupport.h"

namespace {

std::string B(size_t n) { return std::string(n, ' '); }
std::string Z(size_t n) { return std::string(n, '0'); }
// A text followed by blanks up to n characters (the texts here are ASCII).
std::string L(const std::string& s, size_t n) { return s + B(n - s.size()); }

std::string Lauf(const testsupport::TempDir& dir, bool bNeu) {
  std::string cmd = "KZMV_NOW=2021-04-20 " + std::string(KZMV_BINARY_DIR) + "/zmvhost --data " + dir.File("data") +
                    (bNeu ? " --neu" : "") + " > " + dir.File("out.txt");
  EXPECT_EQ(std::system(cmd.c_str()), 0);
  return testsupport::ReadFile(dir.File("out.txt"));
}

// The record lines of the message, with the record identifier of DSLW (32
// hexadecimal digits from position 99) replaced by "<ID>".
std::vector<std::string> Saetze(const std::string& out) {
  std::vector<std::string> v;
  size_t nAb = out.find("  Sätze der Meldung:\n");
  if (nAb == std::string::npos) return v;
  std::istringstream in(out.substr(nAb));
  std::string zeile;
  std::getline(in, zeile);
  while (std::getline(in, zeile) && zeile.rfind("    ", 0) == 0) {
    const std::string kDslw = "    DSLW (219): ";
    if (zeile.rfind(kDslw, 0) == 0 && zeile.size() >= kDslw.size() + 130)
      zeile.replace(kDslw.size() + 98, 32, "<ID>");
    v.push_back(zeile);
  }
  return v;
}

TEST(HostMeldeauftrag, ProvidesTheDemoCertificateOnceAndShowsItsRecords) {
  testsupport::TempDir dir;
  std::string out = Lauf(dir, true);
  for (const char* sZeile : {
           "  Meldung bereitgestellt: Ergebnis 0, Status 4, 0 Fehler\n",
           ": Formular 2060, Status 1, Jahr 2021, Datum 01.04.2021, Name \"Entgeltbescheinigung KV bei "
           "Krankengeld|1\", Auftraggeber 1, Termin 20.04.2021 00:00:00\n"
           "    1001=\"0\" 1002=\"1\" 1003=\"110121\" 1004=\"1\" 1005=\"Krankheit\" 1006=\"\" "
           "1025=\"2021|4|20|0|0|0\" 1092=\"2\" 1095=\"01\"\n"
           "    Globale Referenz: 36 Zeichen, im Archiv registriert\n"
           "  Entgeltbescheinigung aus Meldeauftrag \"Entgeltbescheinigung KV bei Krankengeld|1\" (angelegt), "
           "Formulartyp 1101: 65 Felder\n",
       })
    EXPECT_NE(out.find(sZeile), std::string::npos) << sZeile << "\n" << out;

  const std::vector<std::string> kSaetze = {
      "    DSLW (219): DSLWLEIST" + L("87654322", 15) + L("29345672", 15) + "09" + "20210420000000" + Z(6) + "00" +
          "12150385S010" + "19850315" + L("87654322", 15) + "<ID>" + "9876543" + "01234567" + Z(20) + B(2) +
          // No feedback asked: the demo certificate has no monthly gross.
          L("29345672", 15) + L("87654322", 15) + "N01NJJJJNNNNNNNNNNNNJJ",
      "    DBNA (125): DBNA" + L("Schmidt", 30) + L("Anna", 30) + B(61),
      "    DBAN (133): DBAND  " + L("44137", 10) + L("Dortmund", 34) + L("Lindenweg 12a", 33) + B(49),
      "    DBAL (90): DBAL20210301N20210411" + Z(18) + "NN" + Z(49),
      "    DBAE (165): DBAE" + Z(16) + "2021020120210228" + "0032500000214837" + Z(8) + "2" + Z(80) + "00162500" +
          "00162500" + "00162500",
      "    DBAP (321): DBAPW" + L("Petra Lohmann", 30) + L("0231 123456-12", 20) + L("0231 123456-99", 20) +
          L("lohn@muster-metallbau.de", 70) + L("Muster Metallbau GmbH", 90) + L("44139", 10) + L("Dortmund", 34) +
          "Hafenstra\xC3\x9F" "e 17" + B(28),
      "    DBID (44): DBID" + B(20) + L("1001-1", 20),
  };
  EXPECT_EQ(Saetze(out), kSaetze) << out;

  // A second run finds the order and provides nothing again.
  out = Lauf(dir, false);
  EXPECT_EQ(out.find("  Meldung bereitgestellt: Ergebnis"), std::string::npos) << out;
  EXPECT_NE(out.find("Meldeauftrag \"Entgeltbescheinigung KV bei Krankengeld|1\" (vorhanden)"), std::string::npos)
      << out;
  EXPECT_EQ(Saetze(out), kSaetze);
}

}  // namespace
