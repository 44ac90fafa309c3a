// The user-interface module loaded through its protocol, and the road's
// dialogs cancelled from the answer file. What one demo run shows of the
// module is checked on a shared run in tests/host/schritte.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "hostdienst/uimodul.h"
#include "support/htmlkontrast.h"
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

std::string Lauf(const testsupport::TempDir& dir, const std::string& antworten, const std::string& ausgabe) {
  testsupport::WriteFile(dir.Path() / "antworten.txt", antworten);
  const std::string cmd = "KZMV_NOW=2021-04-20 " + std::string(KZMV_BINARY_DIR) + "/zmvhost --data " +
                          dir.File("data") + " --antworten " + dir.File("antworten.txt") + " > " + dir.File(ausgabe);
  EXPECT_EQ(std::system(cmd.c_str()), 0);
  return testsupport::ReadFile(dir.File(ausgabe));
}

// The road's own dialogs ask the operator's answers: a cancel stops the
// providing of the run's certificate, the summary says so, the form stays
// unprovided (its later window is editable).
TEST(Host, AnAnswerCancelStopsTheRoadsProvidingAndTheSummarySaysSo) {
  for (const char* klasse : {"ZMVMessDialog", "AskMonatDlg"}) {
    testsupport::TempDir dir;
    // The three employment certificates' windows, provided first, continue.
    std::string antworten;
    for (int i = 0; i < 3; ++i) antworten += "ZMVMessDialog Fortsetzen\nAskMonatDlg OK\n";
    const std::string out = Lauf(dir, antworten + klasse + " Abbrechen\n", "out.txt");
    EXPECT_NE(out.find("  Antwort: Abbrechen\n  Formularfenster: im Dialog " + std::string(klasse) + " abgebrochen\n"),
              std::string::npos)
        << klasse << "\n" << out;
    EXPECT_NE(out.find("  Datenübermittlung: die Bereitstellung wurde im Formularfenster abgebrochen; keine neue "
                       "Meldung\n"),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("Datenübermittlung: neue Meldung"), std::string::npos) << out;
    EXPECT_NE(out.find("; Mandant 1001: Bereitstellung der Entgeltbescheinigung im Formularfenster abgebrochen, keine "
                       "Meldung bereitgestellt;"),
              std::string::npos)
        << out;
    const std::filesystem::path html = dir.Path() / "data" / "html";
    EXPECT_TRUE(std::filesystem::exists(testsupport::Formularseite(html, "EEL110121_2.html"))) << klasse;
    EXPECT_FALSE(std::filesystem::exists(testsupport::Formularseite(html, "EEL110121_2-lesen.html"))) << klasse;
  }
}

}  // namespace
