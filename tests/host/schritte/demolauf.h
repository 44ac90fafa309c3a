#pragma once
// The demo run of the host program, made once for this whole test program:
// a first run on a new data folder and a second run on it, both with the
// answer file kDemoAntworten, the data folder after the first run kept
// beside. Each test checks one behaviour of the run's steps on what the
// runs printed, drew and stored. A third run, made when a test first asks
// for it, works on a copy of the data folder after the second one.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>

#include "support/testsupport.h"

// What one run of the host program left: its exit code, what it printed on
// stdout and on stderr.
struct Hostlauf {
  int rc = -1;
  std::string out, err;
};

class DemoLauf : public ::testing::Test {
 public:
  // The first and the second run (once for the process, whichever suite
  // asks first).
  static void SetUpTestSuite();

 protected:
  // A test of a run that failed fails at once, naming it.
  void SetUp() override;

  static const Hostlauf& Erster();
  static const Hostlauf& Zweiter();
  // The data folder after both runs, its pages; the data folder (and its
  // pages) as the first run left it.
  static std::filesystem::path Daten();
  static std::filesystem::path Html() { return Daten() / "html"; }
  static std::filesystem::path DatenNachErstem();
  static std::filesystem::path HtmlNachErstem() { return DatenNachErstem() / "html"; }
  // A page the second run drew, read by its name without the stored form's
  // number ("EEL110121_1-lesen.html"; testsupport::Formularseite).
  static std::string Seite(const std::string& name);
  // The third run: on a copy of the data folder after the second run, a
  // test transmission (--test) whose list manager's folder is a file, so
  // that no print can be filed; its data folder.
  static const Hostlauf& Dritter();
  static std::filesystem::path DatenDesDritten();
  // A scratch folder of the test program for runs of a test's own.
  static const testsupport::TempDir& Ordner();
  // Runs the host program with the arguments (KZMV_NOW=2021-04-20).
  static Hostlauf Starte(const std::string& argumente, const std::string& name);
  // Each line is in what a run printed.
  static void ErwarteZeilen(const std::string& out, std::initializer_list<const char*> zeilen) {
    for (const char* zeile : zeilen) EXPECT_NE(out.find(zeile), std::string::npos) << zeile << "\n" << out;
  }
};

// The answers both runs take: the road continues and gives the month; the
// summary of the cancellation in the message centre is confirmed (its month
// question takes the message's month by default); the closing providing
// run continues, its month dialog is cancelled by default. (On the first
// run the employment certificate's window takes the first two answers.)
inline constexpr const char* kDemoAntworten =
    "# continue, the month, the cancellation's summary, then continue the closing run\n"
    "ZMVMessDialog Fortsetzen\nAskMonatDlg OK\nZMVMessDialog OK\nZMVMessDialog OK\n";
