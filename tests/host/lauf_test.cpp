// The host program as an operator runs it: several runs at once on one data
// folder, runs killed at random moments, bad calls and broken data folders.
// Every run is a real process.
#include <gtest/gtest.h>
#include <signal.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <map>
#include <optional>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "auswspeicher/verarbauftrag.h"
#include "objdb/ptbase.h"
#include "support/fehlzeitformulare.h"
#include "support/testsupport.h"

namespace {

namespace fs = std::filesystem;

const std::string kHost = std::string(KZMV_BINARY_DIR) + "/zmvhost";

// A run of the host in a process of its own; stdout and stderr into files.
class Lauf {
 public:
  Lauf(const std::vector<std::string>& args, const std::string& out, const std::string& now = "2021-04-20") {
    m_pid = ::fork();
    if (m_pid == 0) {
      ::setenv("KZMV_NOW", now.c_str(), 1);
      if (!std::freopen(out.c_str(), "w", stdout) || !std::freopen((out + ".err").c_str(), "w", stderr)) ::_exit(99);
      std::vector<char*> argv;
      argv.push_back(const_cast<char*>(kHost.c_str()));
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execv(kHost.c_str(), argv.data());
      ::_exit(98);
    }
    EXPECT_GT(m_pid, 0) << "fork";
  }
  // The exit code; -9 when killed, -1 when the process could not start.
  int Warte() {
    if (m_pid <= 0) return -1;
    int status = 0;
    if (::waitpid(m_pid, &status, 0) != m_pid) return -1;
    m_pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  }
  // Only this run's own process, and only while it has not been waited for.
  void Toete() {
    if (m_pid > 0) ::kill(m_pid, SIGKILL);
  }

 private:
  pid_t m_pid = -1;
};

int Starte(const std::vector<std::string>& args, const std::string& out, const std::string& now = "2021-04-20") {
  return Lauf(args, out, now).Warte();
}

// The transmission files of a data folder and what they must hold.
struct Befund {
  std::vector<std::string> dateien;       // target names of income certificates (EEEL0) in name order
  std::vector<long> nummern;              // running number (VOSZ) of each
  std::map<std::string, int> meldungen;   // DSLW record -> how many files hold it
  long nGesendet = 0;                     // message orders written (128)
  long nOffen = 0;                        // message orders provided (1)
  long nOffeneDateien = 0;                // file orders provided with messages
  // The employment certificates' files (EALG0), whose running number is
  // read, not counted: their messages and written message orders.
  std::vector<std::string> beaDateien;
  std::map<std::string, int> beaMeldungen;  // DSAB/DSEU/DSNE record -> how many files hold it
  long nBEAGesendet = 0;
};

Befund Pruefe(const fs::path& daten) {
  Befund b;
  std::set<std::string> beaSicherungen;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(daten / "daten/EEL.sav/87654322", ec))
    if (e.path().filename().string().rfind("76665732.", 0) == 0)
      beaSicherungen.insert(testsupport::ReadFile(e.path()));
  for (const auto& e : fs::directory_iterator(daten / "dfue")) {
    const std::string name = e.path().filename().string();
    if (name.rfind("EALG0", 0) != 0) {
      b.dateien.push_back(name);
      continue;
    }
    b.beaDateien.push_back(name);
    const std::string inhalt = testsupport::ReadFile(e.path());
    EXPECT_EQ(beaSicherungen.count(inhalt), 1u) << "no backup of " << name;
    for (const char* satz : {"\r\nDSAB", "\r\nDSEU", "\r\nDSNE"})
      for (size_t p = inhalt.find(satz); p != std::string::npos; p = inhalt.find(satz, p + 1))
        ++b.beaMeldungen[inhalt.substr(p + 2, inhalt.find("\r\n", p + 2) - p - 2)];
  }
  std::sort(b.dateien.begin(), b.dateien.end());
  for (const std::string& name : b.dateien) {
    EXPECT_EQ(name.rfind("EEEL0", 0), 0u) << name;
    const std::string inhalt = testsupport::ReadFile(daten / "dfue" / name);
    // VOSZ: kind, sender and receiver (8 digits and 7 blanks each), date.
    const long nr = std::atol(inhalt.substr(47, 6).c_str());
    b.nummern.push_back(nr);
    char sicherung[32];
    std::snprintf(sicherung, sizeof sicherung, "66667777.%03ld", nr);
    EXPECT_EQ(testsupport::ReadFile(daten / "daten/EEL.sav/87654322" / sicherung), inhalt) << name;
    for (size_t p = inhalt.find("\r\nDSLW"); p != std::string::npos; p = inhalt.find("\r\nDSLW", p + 1))
      ++b.meldungen[inhalt.substr(p + 2, inhalt.find("\r\n", p + 2) - p - 2)];
  }
  for (const auto& e : fs::recursive_directory_iterator(daten))
    EXPECT_EQ(e.path().filename().string().find("~zmv"), std::string::npos) << "left behind: " << e.path();
  auto base = PtBase::Open((daten / "m1001.db").string());
  EXPECT_TRUE(base);
  if (!base) return b;
  auto anzahl = [&](int nFormular, int nStatus) {
    VerarbAuftragQuery q;
    q.SetFormular(nFormular);
    q.SetStatus(nStatus);
    std::vector<int64_t> oids;
    EXPECT_EQ(q.Run(base.get(), oids), 0);
    return oids;
  };
  b.nOffen = static_cast<long>(anzahl(2060, 1).size());
  b.nGesendet = static_cast<long>(anzahl(2060, 128).size());
  b.nBEAGesendet = static_cast<long>(anzahl(2080, 128).size());
  for (int nFormular : {2070, 2085})
    for (int64_t oid : anzahl(nFormular, 1)) {
      auto datei = VerarbAuftrag::Load(base.get(), oid);
      if (datei && !datei->Kinder().empty()) ++b.nOffeneDateien;
    }
  return b;
}

// Running numbers 1, 2, 3, … in the order of the file names; every message
// in exactly one file, and every message order marked written is in a file.
void HaeltInvarianten(const Befund& b) {
  for (size_t i = 0; i < b.nummern.size(); ++i) EXPECT_EQ(b.nummern[i], static_cast<long>(i + 1)) << b.dateien[i];
  long nZeilen = 0;
  for (const auto& [satz, n] : b.meldungen) {
    EXPECT_EQ(n, 1) << "in " << n << " files: " << satz.substr(0, 60);
    nZeilen += n;
  }
  EXPECT_EQ(nZeilen, b.nGesendet);
  long nBEAZeilen = 0;
  for (const auto& [satz, n] : b.beaMeldungen) {
    EXPECT_EQ(n, 1) << "in " << n << " files: " << satz.substr(0, 60);
    nBEAZeilen += n;
  }
  EXPECT_EQ(nBEAZeilen, b.nBEAGesendet);
  EXPECT_EQ(b.nOffeneDateien, 0);
}

std::vector<std::string> Gemeldet(const std::string& ausgabe) {
  std::vector<std::string> v;
  const std::string marke = "  Meldedatei geschrieben: ";
  for (size_t p = ausgabe.find(marke); p != std::string::npos; p = ausgabe.find(marke, p + 1))
    v.push_back(ausgabe.substr(p + marke.size(), ausgabe.find('\n', p) - p - marke.size()));
  return v;
}

// A data folder after its first run, kept whole beside it, so that each
// case of a test starts from it again.
struct ErsterLauf {
  testsupport::TempDir dir;
  const std::string daten = dir.File("data");
  const std::string heil = dir.File("heil");
  ErsterLauf() {
    EXPECT_EQ(Starte({"--data", daten}, dir.File("erster.txt")), 0);
    fs::copy(daten, heil, fs::copy_options::recursive);
  }
  void Zurueck() const {
    fs::remove_all(daten);
    fs::copy(heil, daten, fs::copy_options::recursive);
  }
};

TEST(HostLauf, RunsStartedTogetherShareNothing) {
  testsupport::TempDir dir;
  const std::string daten = dir.File("data");
  ASSERT_EQ(Starte({"--data", daten}, dir.File("erster.txt")), 0);
  std::set<std::string> gemeldet;
  for (const std::string& d : Gemeldet(testsupport::ReadFile(dir.File("erster.txt")))) gemeldet.insert(d);
  for (int runde = 0; runde < 2; ++runde) {
    std::vector<std::unique_ptr<Lauf>> laeufe;
    for (int i = 0; i < 3; ++i)
      laeufe.push_back(std::make_unique<Lauf>(std::vector<std::string>{"--data", daten},
                                              dir.File("r" + std::to_string(runde) + "_" + std::to_string(i))));
    for (int i = 0; i < 3; ++i) {
      const std::string out = dir.File("r" + std::to_string(runde) + "_" + std::to_string(i));
      EXPECT_EQ(laeufe[static_cast<size_t>(i)]->Warte(), 0) << testsupport::ReadFile(out + ".err");
      // A run reports the files it wrote, and only those.
      for (const std::string& d : Gemeldet(testsupport::ReadFile(out))) EXPECT_TRUE(gemeldet.insert(d).second) << d;
    }
  }
  Befund b = Pruefe(daten);
  HaeltInvarianten(b);
  // Every file was reported by the run that wrote it. (A run may find its
  // message sent already, in the file of a run that took the client first.)
  std::set<std::string> alle;
  for (const std::string& name : b.dateien) alle.insert("dfue/" + name);
  for (const std::string& name : b.beaDateien) alle.insert("dfue/" + name);
  EXPECT_EQ(gemeldet, alle);
  EXPECT_GE(b.dateien.size(), 3u);
  // The payroll's link made the certificate of absence 100001 in the first
  // run; the runs started together were refused it.
  EXPECT_EQ(testsupport::BescheinigungenDerFehlzeit(daten, "100001").size(), 1u);
  if (::testing::Test::HasFailure()) {
    for (int runde = 0; runde < 2; ++runde)
      for (int i = 0; i < 3; ++i) {
        const std::string out = dir.File("r" + std::to_string(runde) + "_" + std::to_string(i));
        const std::string text = testsupport::ReadFile(out);
        ADD_FAILURE() << out << ":\n" << text.substr(text.size() > 3000 ? text.size() - 3000 : 0)
                      << testsupport::ReadFile(out + ".err");
      }
  }
}

// Runs started together on a new data folder: none fails because another
// holds the client, a form or the numbering lock, and the payroll's link
// makes the certificate of absence 100001 at most once: the run that made
// it says so, the others were refused.
TEST(HostLauf, RunsStartedTogetherOnANewDataFolderMakeTheAbsencesCertificateOnce) {
  testsupport::TempDir dir;
  const std::string daten = dir.File("data");
  std::vector<std::unique_ptr<Lauf>> laeufe;
  for (int i = 0; i < 3; ++i)
    laeufe.push_back(std::make_unique<Lauf>(std::vector<std::string>{"--data", daten}, dir.File("n" + std::to_string(i))));
  size_t erstellt = 0;
  for (int i = 0; i < 3; ++i) {
    const std::string out = dir.File("n" + std::to_string(i));
    EXPECT_EQ(laeufe[static_cast<size_t>(i)]->Warte(), 0) << testsupport::ReadFile(out + ".err");
    const std::string text = testsupport::ReadFile(out);
    // The run made the form and opened its window. The step names the form
    // it finds among the new ones of the absence; while another run's
    // refused attempt is being undone it may find two ("aber 2 neue
    // Formulare"), and another run may hold the new form open, so that its
    // window only shows its values (the title then says why). The forms
    // that stay are counted below.
    if (text.find(" erstellt und geöffnet: Allgemeine Angaben - Schmidt, Anna - 2.2021 [ID:110121]") !=
            std::string::npos ||
        text.find("  Formular erstellt und geöffnet, aber ") != std::string::npos)
      ++erstellt;
    else {
      // A refused run names the certificates it found; another run's
      // attempt, made and not yet undone, may be among them.
      const std::string bescheinigung = "„Entgeltbescheinigung KV bei Krankengeld“ vom 01.03.2021 bis 14.04.2021";
      const std::string abgelehnt = "  Antwort (Vorgabe der Verknüpfung): OK\n[] Eine Entgeltbescheinigung mit diesem "
                                    "Beginndatum wurde für diesen Arbeitnehmer bereits angelegt.\nVorhanden: " +
                                    bescheinigung;
      const std::string ende = "\n  kein Formular erstellt\n";
      EXPECT_TRUE(text.find(abgelehnt + ende) != std::string::npos ||
                  text.find(abgelehnt + "; " + bescheinigung + ende) != std::string::npos)
          << out << ":\n" << text.substr(std::min(text.find("Entgeltbescheinigung aus einer Fehlzeit"), text.size()), 3000);
    }
  }
  HaeltInvarianten(Pruefe(daten));
  const auto formulare = testsupport::BescheinigungenDerFehlzeit(daten, "100001");
  EXPECT_LE(formulare.size(), 1u);
  EXPECT_EQ(formulare.size(), erstellt);
}

TEST(HostLauf, RunsKilledAtRandomMomentsLoseAndDoubleNothing) {
  testsupport::TempDir dir;
  const std::string daten = dir.File("data");
  ASSERT_EQ(Starte({"--data", daten}, dir.File("erster.txt")), 0);
  // The kills fall anywhere in a run, the writing of its file included: a
  // clean run tells how long one takes on this machine.
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(Starte({"--data", daten}, dir.File("zweiter.txt")), 0);
  const auto dauer = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
  std::mt19937 zufall(12);
  std::uniform_int_distribution<long> us(dauer.count() / 3, dauer.count());
  for (int i = 0; i < 8; ++i) {
    Lauf lauf({"--data", daten}, dir.File("k" + std::to_string(i)));
    std::this_thread::sleep_for(std::chrono::microseconds(us(zufall)));
    lauf.Toete();
    lauf.Warte();
  }
  // The next run finishes or undoes what the killed ones left.
  ASSERT_EQ(Starte({"--data", daten}, dir.File("letzter.txt")), 0) << testsupport::ReadFile(dir.File("letzter.txt.err"));
  Befund b = Pruefe(daten);
  HaeltInvarianten(b);
  // Left open: only the cancellation that the last run provided after its
  // file, for the next file.
  EXPECT_LE(b.nOffen, 1);
}

// The orders of a form in the client database, of one status or of any.
std::vector<int64_t> Auftraege(const fs::path& daten, int nFormular, std::optional<int> nStatus = {}) {
  std::vector<int64_t> oids;
  auto base = PtBase::Open((daten / "m1001.db").string());
  EXPECT_TRUE(base);
  if (!base) return oids;
  VerarbAuftragQuery q;
  q.SetFormular(nFormular);
  if (nStatus) q.SetStatus(*nStatus);
  EXPECT_EQ(q.Run(base.get(), oids), 0);
  return oids;
}

TEST(HostLauf, AFirstRunKilledAtAnyMomentLosesNoEmploymentCertificate) {
  testsupport::TempDir dir;
  // A clean first run on a new folder tells how long one takes here.
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(Starte({"--data", dir.File("probe")}, dir.File("probe.txt")), 0);
  const auto dauer = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
  // Each try kills a first run in its own slice of the run, at a random
  // moment of the slice: over the tries the kills cover the whole run.
  constexpr int kVersuche = 4;
  std::mt19937 zufall(29);
  for (int i = 0; i < kVersuche; ++i) {
    SCOPED_TRACE("try " + std::to_string(i));
    const std::string daten = dir.File("data" + std::to_string(i));
    std::uniform_int_distribution<long> us(dauer.count() * i / kVersuche, dauer.count() * (i + 1) / kVersuche);
    {
      Lauf lauf({"--data", daten}, dir.File("k" + std::to_string(i)));
      std::this_thread::sleep_for(std::chrono::microseconds(us(zufall)));
      lauf.Toete();
      lauf.Warte();
    }
    for (const char* name : {"a", "b"}) {
      const std::string out = dir.File(std::string(name) + std::to_string(i));
      EXPECT_EQ(Starte({"--data", daten}, out), 0) << testsupport::ReadFile(out + ".err");
    }
    // The three employment certificates in the first file of their kind,
    // each once; their messages written, their file order too.
    const Befund b = Pruefe(daten);
    HaeltInvarianten(b);
    EXPECT_EQ(b.beaDateien, (std::vector<std::string>{"EALG0001"}));
    std::set<std::string> arten;
    for (const auto& [satz, n] : b.beaMeldungen) arten.insert(satz.substr(0, 4));
    EXPECT_EQ(arten, (std::set<std::string>{"DSAB", "DSEU", "DSNE"}));
    EXPECT_EQ(b.beaMeldungen.size(), 3u);
    EXPECT_EQ(Auftraege(daten, 2080).size(), 3u);
    EXPECT_EQ(Auftraege(daten, 2080, 128).size(), 3u);
    EXPECT_FALSE(Auftraege(daten, 2085).empty());
    EXPECT_EQ(Auftraege(daten, 2085), Auftraege(daten, 2085, 16));
    if (::testing::Test::HasFailure()) {
      ADD_FAILURE() << testsupport::ReadFile(dir.File("a" + std::to_string(i)));
      break;
    }
  }
}

TEST(HostLauf, ACertificateThatCannotBeProvidedFailsTheRun) {
  const ErsterLauf erster;
  const std::string& daten = erster.daten;
  const testsupport::TempDir& dir = erster.dir;
  // The employment certificates' messages are gone, and the side-income
  // certificate's form holds none of its values (as an older version left
  // it after a kill): that one cannot become a message, the other two can.
  {
    auto base = PtBase::Open(daten + "/m1001.db");
    ASSERT_TRUE(base);
    for (const char* sql :
         {"DELETE FROM verarb_auftrag_attr WHERE auftrag IN (SELECT oid FROM verarb_auftrag WHERE formular IN (2080, 2085))",
          "DELETE FROM verarb_auftrag_kind WHERE auftrag IN (SELECT oid FROM verarb_auftrag WHERE formular IN (2080, 2085))",
          "DELETE FROM verarb_auftrag WHERE formular IN (2080, 2085)",
          "DELETE FROM notiz_param WHERE notiz IN (SELECT notiz FROM zmv_formular WHERE arbeitnehmer_id = 232321)"})
      ASSERT_EQ(base->Exec(sql), 0) << sql;
  }
  EXPECT_EQ(Starte({"--data", daten}, dir.File("out")), 1);
  const std::string fehler = testsupport::ReadFile(dir.File("out.err"));
  EXPECT_NE(fehler.find("Ergebnis: fehlgeschlagen: Mandant 1001: Arbeitsbescheinigung nicht bereitgestellt: "
                        "Nebeneinkbesch (2323); geschrieben: "),
            std::string::npos)
      << fehler;
  // The other two went into a file of their own, named among the written.
  EXPECT_NE(fehler.find("EALG0002"), std::string::npos) << fehler;
  const std::string datei = testsupport::ReadFile(fs::path(daten) / "dfue/EALG0002");
  EXPECT_NE(datei.find("\r\nDSAB"), std::string::npos);
  EXPECT_NE(datei.find("\r\nDSEU"), std::string::npos);
  EXPECT_EQ(datei.find("\r\nDSNE"), std::string::npos);
}

TEST(HostLauf, AFileOrderWhoseWritingFailedIsWrittenByTheNextRun) {
  testsupport::TempDir dir;
  const std::string daten = dir.File("data");
  ASSERT_EQ(Starte({"--data", daten}, dir.File("erster.txt")), 0);
  // The target folder is a file now: nothing can be written.
  fs::remove_all(fs::path(daten) / "dfue");
  testsupport::WriteFile(fs::path(daten) / "dfue", "kein Ordner");
  EXPECT_EQ(Starte({"--data", daten}, dir.File("fehler.txt")), 1);
  // What a run wrote holds the line.
  const auto erwarte = [&dir](const char* ausgabe, const char* zeile) {
    const std::string text = testsupport::ReadFile(dir.File(ausgabe));
    EXPECT_NE(text.find(zeile), std::string::npos) << text;
  };
  // The result names the folder (within the data folder) and why nothing
  // could be written there.
  erwarte("fehler.txt.err",
          "Ergebnis: fehlgeschlagen: Mandant 1001: 1 Dateiauftrag/-aufträge nicht geschrieben (Zielverzeichnis "
          "\"dfue\"): Das Verzeichnis \"dfue\" für die Meldedateien konnte nicht angelegt werden (eine Datei trägt "
          "seinen Namen); ");
  fs::remove(fs::path(daten) / "dfue");
  fs::create_directories(fs::path(daten) / "dfue");
  ASSERT_EQ(Starte({"--data", daten}, dir.File("wieder.txt")), 0);
  // The file order of the failed run (its message and the cancellation of
  // the first run's message) goes first, then the new run's own; the
  // result line says what each file holds, and so why there are two.
  erwarte("wieder.txt",
          "Ergebnis: Meldedatei geschrieben: dfue/EEEL0001 (1 Meldung und 1 Stornierung an AOK Nordwest, von einem "
          "früheren Lauf nicht geschrieben), dfue/EEEL0002 (1 Meldung an AOK Nordwest); ");
  Befund b = Pruefe(daten);
  EXPECT_EQ(b.dateien, (std::vector<std::string>{"EEEL0001", "EEEL0002"}));
  EXPECT_EQ(b.nummern, (std::vector<long>{2, 3}));
  long nZeilen = 0;
  for (const auto& [satz, n] : b.meldungen) nZeilen += n;
  EXPECT_EQ(nZeilen + 2, b.nGesendet);  // the first run's two messages went into the removed file
  EXPECT_EQ(b.nOffeneDateien, 0);
  EXPECT_LE(b.nOffen, 1);
}

TEST(HostLauf, AClientInUseIsWaitedForABoundedTime) {
  testsupport::TempDir dir;
  const std::string daten = dir.File("data");
  ASSERT_EQ(Starte({"--data", daten}, dir.File("erster.txt")), 0);
  // A run that holds the client long: a second one gives up after its wait,
  // which all its waits for the global database's locks share, naming the
  // database another workstation holds.
  {
    auto global = PtBase::Open(daten + "/global.db");
    ASSERT_TRUE(global);
    // The client lock record of the message actions (type 6, client 1001).
    PtStatement st(*global, "SELECT oid FROM cn_gehaltspeicher_lock WHERE typ = 6 AND schluessel = 1001");
    ASSERT_TRUE(st.Step());
    ASSERT_EQ(global->LockRecord(st.Int(0)), 0);
    const int rc = Starte({"--data", daten, "--warten", "1"}, dir.File("belegt.txt"));
    EXPECT_EQ(rc, 1);
    const std::string fehler = testsupport::ReadFile(dir.File("belegt.txt.err"));
    EXPECT_NE(fehler.find("Ergebnis: fehlgeschlagen: Die globale Datenbank \"global.db\" wird an einem anderen "
                          "Arbeitsplatz bearbeitet; nach 1 Sekunde Warten aufgegeben."),
              std::string::npos)
        << fehler;
    EXPECT_TRUE(Gemeldet(testsupport::ReadFile(dir.File("belegt.txt"))).empty());
  }
  HaeltInvarianten(Pruefe(daten));
}

TEST(HostLauf, BadCallsAreNamedAndExitNonZero) {
  testsupport::TempDir dir;
  struct Fall {
    std::vector<std::string> args;
    std::string now;
    int rc;
    std::string text;  // in stdout (rc 0) or stderr
  };
  const std::string daten = dir.File("data");
  const Fall faelle[] = {
      {{"--help"}, "2021-04-20", 0, "Aufruf: zmvhost"},
      {{"--hilfe"}, "2021-04-20", 2, "Unbekannte Option \"--hilfe\"."},
      {{"--data"}, "2021-04-20", 2, "Der Option --data fehlt ihr Wert."},
      {{"--data", daten, "--warten", "bald"}, "2021-04-20", 2, "--warten erwartet Sekunden, nicht \"bald\"."},
      {{"--data", daten}, "garbage", 2, "KZMV_NOW=\"garbage\" ist kein gültiger Zeitpunkt"},
      {{"--data", daten}, "2021-13-45", 2, "KZMV_NOW=\"2021-13-45\" ist kein gültiger Zeitpunkt"},
      // The answer file is read whole before anything is done.
      {{"--data", daten, "--antworten", dir.File("fehlt.txt")}, "2021-04-20", 2,
       "Antwortdatei kann nicht gelesen werden: " + dir.File("fehlt.txt") + " (No such file or directory)"},
      {{"--data", daten, "--antworten", dir.File("ordner")}, "2021-04-20", 2,
       "Antwortdatei " + dir.File("ordner") + " ist ein Ordner, keine Datei."},
      {{"--data", daten, "--antworten", "/dev/zero"}, "2021-04-20", 2,
       "Antwortdatei /dev/zero, Zeile 1: länger als 1000 Zeichen; keine Antwortdatei"},
      {{"--data", daten, "--antworten", dir.File("gross.txt")}, "2021-04-20", 2,
       "gross.txt ist größer als 1024 KiB; keine Antwortdatei."},
      {{"--data", daten, "--antworten", dir.File("zahl.txt")}, "2021-04-20", 2,
       "zahl.txt, Zeile 2: die Zahl 4294967297 liegt außerhalb von -2147483648 bis 2147483647\n"},
      {{"--data", daten, "--antworten", dir.File("wort.txt")}, "2021-04-20", 2,
       "wort.txt, Zeile 3: nach der Antwort \"OK\" steht noch \"bitte\"\n"},
      // Item texts follow the answer as "<item>=<text>"; other words do not.
      {{"--data", daten, "--antworten", dir.File("eingabe.txt")}, "2021-04-20", 2,
       "eingabe.txt, Zeile 2: nach der Antwort \"OK\" steht noch \"70000=x\"\n"},
      {{"--data", daten, "--antworten", dir.File("keine.txt")}, "2021-04-20", 2,
       "keine.txt, Zeile 1: keine Antwort \"vielleicht\""},
  };
  std::filesystem::create_directory(dir.File("ordner"));
  std::string gross;
  while (gross.size() <= (1u << 20)) gross += "ZMVMessDialog OK\n";
  testsupport::WriteFile(dir.File("gross.txt"), gross);
  testsupport::WriteFile(dir.File("zahl.txt"), "ZMVMessDialog 2147483647\nAskMonatDlg 4294967297\n");
  testsupport::WriteFile(dir.File("wort.txt"), "# erst der Weg\n\nAskMonatDlg OK bitte\n");
  testsupport::WriteFile(dir.File("keine.txt"), "ZMVMessDialog vielleicht\n");
  testsupport::WriteFile(dir.File("eingabe.txt"), "ZMVFAAuswahlDlg OK 10171=2. Quartal 10011=2021\nAskMonatDlg OK 70000=x\n");
  for (const Fall& f : faelle) {
    const int rc = Starte(f.args, dir.File("out"), f.now);
    EXPECT_EQ(rc, f.rc) << f.text;
    const std::string text = testsupport::ReadFile(dir.File(f.rc == 0 ? "out" : "out.err"));
    EXPECT_NE(text.find(f.text), std::string::npos) << text;
  }
  EXPECT_FALSE(fs::exists(daten));
}

TEST(HostLauf, OnlyItsOwnDataFolderIsMadeAnew) {
  testsupport::TempDir dir;
  const std::string fremd = dir.File("fremd");
  testsupport::WriteFile(fs::path(fremd) / "wichtig.txt", "bleibt");
  EXPECT_EQ(Starte({"--data", fremd, "--neu"}, dir.File("out")), 1);
  EXPECT_EQ(testsupport::ReadFile(fs::path(fremd) / "wichtig.txt"), "bleibt");
  EXPECT_NE(testsupport::ReadFile(dir.File("out.err")).find("ist kein Datenordner dieses Programms"),
            std::string::npos);

  const std::string daten = dir.File("data");
  ASSERT_EQ(Starte({"--data", daten}, dir.File("out")), 0);
  testsupport::WriteFile(fs::path(daten) / "dfue" / "alt", "");
  ASSERT_EQ(Starte({"--data", daten, "--neu"}, dir.File("out")), 0) << testsupport::ReadFile(dir.File("out.err"));
  EXPECT_FALSE(fs::exists(fs::path(daten) / "dfue" / "alt"));
  EXPECT_TRUE(fs::exists(fs::path(daten) / "dfue" / "EEEL0001"));
}

TEST(HostLauf, ACopiedDataFolderWritesIntoItself) {
  testsupport::TempDir dir;
  const std::string daten = dir.File("data");
  ASSERT_EQ(Starte({"--data", daten}, dir.File("out")), 0);
  EXPECT_EQ(testsupport::ReadFile(fs::path(daten) / "ini/kestramdi.ini").find(daten), std::string::npos);
  const std::string kopie = dir.File("kopie");
  fs::copy(daten, kopie, fs::copy_options::recursive);
  ASSERT_EQ(Starte({"--data", kopie}, dir.File("out")), 0);
  EXPECT_TRUE(fs::exists(fs::path(kopie) / "dfue" / "EEEL0002"));
  EXPECT_FALSE(fs::exists(fs::path(daten) / "dfue" / "EEEL0002"));
}

TEST(HostLauf, ABrokenDatabaseOrCatalogueStopsTheRunWithOneLineNamingTheFile) {
  const ErsterLauf erster;
  const std::string& daten = erster.daten;
  const testsupport::TempDir& dir = erster.dir;
  struct Fall {
    const char* name;
    std::function<void(const fs::path&)> verderbe;
    std::string datei;
  };
  const Fall faelle[] = {
      {"client database overwritten",
       [](const fs::path& d) { testsupport::WriteFile(d / "m1001.db", std::string(8192, 'x')); }, "m1001.db"},
      {"client database emptied", [](const fs::path& d) { testsupport::WriteFile(d / "m1001.db", ""); }, "m1001.db"},
      {"global database truncated",
       [](const fs::path& d) {
         const std::string db = testsupport::ReadFile(d / "global.db");
         testsupport::WriteFile(d / "global.db", db.substr(0, 100));
       },
       "global.db"},
      // A data folder that lost its global database is refused; none is
      // made in its place.
      {"global database emptied", [](const fs::path& d) { testsupport::WriteFile(d / "global.db", ""); },
       "global.db\" des Datenordners ist leer"},
      {"global database missing", [](const fs::path& d) { fs::remove(d / "global.db"); },
       "global.db\" des Datenordners fehlt"},
      {"catalogue with nested entities",
       [](const fs::path& d) {
         std::string xml = "<?xml version=\"1.0\"?>\n<!DOCTYPE zmv [\n<!ENTITY a0 \"hahahahahahahahahaha\">\n";
         for (int i = 1; i < 10; ++i)
           xml += "<!ENTITY a" + std::to_string(i) + " \"" + std::string(10, '&') + "\">\n";
         for (int i = 1; i < 10; ++i) {
           std::string ref;
           for (int k = 0; k < 10; ++k) ref += "&a" + std::to_string(i - 1) + ";";
           const std::string alt = "\"" + std::string(10, '&') + "\"";
           xml.replace(xml.find(alt), alt.size(), "\"" + ref + "\"");
         }
         xml += "]>\n<zmv><projekt name=\"ZMV\"><kategorie name=\"&a9;\"/></projekt></zmv>\n";
         testsupport::WriteFile(d / "zmv/zmv.xml", xml);
       },
       "zmv/zmv.xml"},
      {"catalogue nested 200,000 deep",
       [](const fs::path& d) {
         std::string xml = "<zmv>";
         for (int i = 0; i < 200000; ++i) xml += "<projekt>";
         for (int i = 0; i < 200000; ++i) xml += "</projekt>";
         testsupport::WriteFile(d / "zmv/zmv.xml", xml + "</zmv>");
       },
       "zmv/zmv.xml\" kann nicht gelesen werden: das Dokument ist zu tief verschachtelt (mehr als 256 Ebenen)."},
      {"catalogue without categories", [](const fs::path& d) { testsupport::WriteFile(d / "zmv/zmv.xml", "<zmv/>"); },
       "zmv/zmv.xml\" ist ungültig: <zmv>"},
      // Files come back empty after a power cut that they had not been
      // synced before: each is named itself.
      {"catalogue emptied", [](const fs::path& d) { testsupport::WriteFile(d / "zmv/zmv.xml", ""); }, "zmv/zmv.xml"},
      {"setup emptied", [](const fs::path& d) { testsupport::WriteFile(d / "setup.ini", ""); },
       "die Datei \"setup.ini\" des Datenordners nennt keinen Ordner des Formularkatalogs"},
      {"catalogue with a form id twice",
       [](const fs::path& d) {
         std::string xml = testsupport::ReadFile(d / "zmv/zmv.xml");
         xml.replace(xml.find("id=\"1203\""), 9, "id=\"1105\"");
         testsupport::WriteFile(d / "zmv/zmv.xml", xml);
       },
       "<formular id=\"1105\" name=\"Entgeltbescheinigung Kinderpflege-Krankengeld\">"},
      {"catalogue with a layout outside its folder",
       [](const fs::path& d) {
         std::string xml = testsupport::ReadFile(d / "zmv/zmv.xml");
         xml.replace(xml.find("filename=\"ZMV1105_2.RRC\""), 24, "filename=\"../../../../etc/passwd\"");
         testsupport::WriteFile(d / "zmv/zmv.xml", xml);
       },
       "<seite filename=\"../../../../etc/passwd\">"},
      {"relative target folder outside the data folder",
       [](const fs::path& d) {
         std::string ini = testsupport::ReadFile(d / "ini/kestramdi.ini");
         ini.replace(ini.find("[DFUE]"), 6, "[DFUE]\nJobIn=dfue/../../../../anderswo");
         testsupport::WriteFile(d / "ini/kestramdi.ini", ini);
       },
       "[DFUE] JobIn=\"dfue/../../../../anderswo\" (ini/kestramdi.ini) liegt außerhalb des Datenordners"},
  };
  const fs::path global = fs::path(daten) / "global.db";
  auto groesse = [&] { return fs::exists(global) ? static_cast<long>(fs::file_size(global)) : -1L; };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    erster.Zurueck();
    f.verderbe(daten);
    const long vorher = groesse();
    EXPECT_EQ(Starte({"--data", daten}, dir.File("out")), 1);
    if (vorher <= 0) {
      EXPECT_EQ(groesse(), vorher);
    }
    const std::string fehler = testsupport::ReadFile(dir.File("out.err"));
    EXPECT_NE(fehler.find(f.datei), std::string::npos) << fehler;
    // One line, and the name of the file in it.
    EXPECT_EQ(std::count(fehler.begin(), fehler.end(), '\n'), 1) << fehler.substr(0, 2000);
    EXPECT_EQ(fehler.rfind("Ergebnis: kein Lauf: ", 0), 0u) << fehler.substr(0, 2000);
    EXPECT_FALSE(fs::exists(fs::path(daten) / "dfue" / "EEEL0002"));
  }
}

// The pages (counted from 0) of a database's tables and indexes, after its
// header page, in file order.
std::vector<size_t> SeitenVon(const std::string& datei, const std::vector<std::string>& objekte) {
  std::vector<size_t> seiten;
  auto base = PtBase::Open(datei);
  if (!base) return seiten;
  std::string sql = "SELECT pageno FROM dbstat WHERE pageno > 1 AND name IN (";
  for (size_t i = 0; i < objekte.size(); ++i) sql += i == 0 ? "CAST(? AS TEXT)" : ", CAST(? AS TEXT)";
  PtStatement st(*base, sql + ") ORDER BY pageno");
  for (size_t i = 0; i < objekte.size(); ++i) st.Bind(static_cast<int>(i) + 1, PtString(objekte[i]));
  while (st.Step()) seiten.push_back(static_cast<size_t>(st.Int(0)) - 1);
  return seiten;
}

TEST(HostLauf, ADamagedPageOfEitherDatabaseStopsTheRunAtOnceNamingTheFile) {
  const ErsterLauf erster;
  const std::string& daten = erster.daten;
  const testsupport::TempDir& dir = erster.dir;
  constexpr size_t kSeite = 4096;
  std::mt19937 zufall(31);
  // The tables every run reads whole: its stored forms and their values,
  // its orders, its employees; the clients, users and rights, locks and
  // settings. (Payroll values, order attributes and master data are read
  // by key: a damaged page of them is found by the run that reads it.)
  const std::map<std::string, std::vector<std::string>> gelesen = {
      {"m1001.db", {"sqlite_schema", "zmv_formular", "notiz_param", "verarb_auftrag", "lohn_arbeitnehmer"}},
      {"global.db", {"sqlite_schema", "mandant", "vuro_benutzer", "vuro_recht", "cn_gehaltspeicher_lock",
                     "property_wert"}}};
  for (const char* db : {"m1001.db", "global.db"}) {
    const std::vector<size_t> seiten = SeitenVon((fs::path(erster.heil) / db).string(), gelesen.at(db));
    ASSERT_GT(seiten.size(), 4u) << db;
    // Pages of those tables: the first, a third in, the middle, the last;
    // each written over completely with random bytes.
    for (size_t seite : {seiten.front(), seiten[seiten.size() / 3], seiten[seiten.size() / 2], seiten.back()}) {
      SCOPED_TRACE(std::string(db) + " page " + std::to_string(seite + 1));
      erster.Zurueck();
      std::string inhalt = testsupport::ReadFile(fs::path(daten) / db);
      for (size_t i = 0; i < kSeite; ++i) inhalt[seite * kSeite + i] = static_cast<char>(zufall());
      testsupport::WriteFile(fs::path(daten) / db, inhalt);
      EXPECT_EQ(Starte({"--data", daten, "--warten", "600"}, dir.File("out")), 1);
      const std::string fehler = testsupport::ReadFile(dir.File("out.err"));
      EXPECT_EQ(std::count(fehler.begin(), fehler.end(), '\n'), 1) << fehler.substr(0, 2000);
      // A page the start reads stops the run before it began, a later one
      // fails it; either way the line names the file.
      const std::string satz = "Die Datenbank \"" + daten + "/" + db + "\" ist beschädigt oder keine Datenbank";
      EXPECT_TRUE(fehler.rfind("Ergebnis: fehlgeschlagen: " + satz, 0) == 0 ||
                  fehler.rfind("Ergebnis: kein Lauf: " + satz, 0) == 0)
          << fehler.substr(0, 2000);
    }
  }
}

// A step that fails for a reason of its own is not waited for: with a wait
// far longer than the test may take, each run ends with its own line.
TEST(HostLauf, AFailedStepIsNotWaitedFor) {
  const ErsterLauf erster;
  const std::string& daten = erster.daten;
  const testsupport::TempDir& dir = erster.dir;
  struct Fall {
    const char* name;
    std::string now;
    std::function<void(const fs::path&)> aendere;
    std::string zeile;
  };
  const Fall faelle[] = {
      {"damaged page", "2021-04-20",
       [](const fs::path& d) {
         std::string db = testsupport::ReadFile(d / "m1001.db");
         std::fill(db.begin() + 4096, db.begin() + 8192, '\x5a');
         testsupport::WriteFile(d / "m1001.db", db);
       },
       "ist beschädigt oder keine Datenbank"},
      {"clock in 1900", "1900-01-01", [](const fs::path&) {},
       "Mandant 1001: die Meldung wurde nicht bereitgestellt, die Bescheinigung hat "},
      {"empty catalogue", "2021-04-20",
       // Its own line is the catalogue's; here only that the run ends.
       [](const fs::path& d) { testsupport::WriteFile(d / "zmv/zmv.xml", "<zmv/>\n"); }, ""},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    erster.Zurueck();
    f.aendere(daten);
    EXPECT_EQ(Starte({"--data", daten, "--warten", "600"}, dir.File("out"), f.now), 1);
    const std::string fehler = testsupport::ReadFile(dir.File("out.err"));
    const size_t ergebnis = fehler.find("Ergebnis: ");
    ASSERT_NE(ergebnis, std::string::npos) << fehler.substr(0, 2000);
    EXPECT_NE(fehler.find(f.zeile, ergebnis), std::string::npos) << fehler.substr(ergebnis);
  }
}

// Another workstation holds the client database for longer than the run
// waits: its write lock, or its lock file as a whole (every record lock in
// it, which the run's steps would each wait for). The run waits once, then
// ends with one line naming the client, its database and that another
// workstation holds it; what it did stands.
TEST(HostLauf, AHeldClientDatabaseOrLockFileEndsTheRunAfterOneWaitNamingTheClient) {
  struct Fall {
    const char* name;
    // Holds the database; the answer lets it go.
    std::function<std::function<void()>(const std::string& daten)> halte;
  };
  const Fall faelle[] = {
      {"write lock",
       [](const std::string& daten) -> std::function<void()> {
         std::shared_ptr<PtBase> base = PtBase::Open(daten + "/m1001.db");
         EXPECT_TRUE(base && base->BeginUnit() == 0);
         return [base] { EXPECT_EQ(base->AbortUnit(), 0); };
       }},
      {"lock file",
       [](const std::string& daten) -> std::function<void()> {
         const int fd = ::open((daten + "/m1001.db.locks").c_str(), O_RDWR);
         struct flock ganz {};
         ganz.l_type = F_WRLCK;
         ganz.l_whence = SEEK_SET;
         EXPECT_TRUE(fd >= 0 && ::fcntl(fd, F_OFD_SETLK, &ganz) == 0);
         return [fd] { ::close(fd); };
       }},
  };
  const ErsterLauf erster;
  const std::string& daten = erster.daten;
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    erster.Zurueck();
    const std::function<void()> lass = f.halte(daten);
    EXPECT_EQ(Starte({"--data", daten, "--warten", "1"}, erster.dir.File("belegt.txt")), 1);
    lass();
    const std::string fehler = testsupport::ReadFile(erster.dir.File("belegt.txt.err"));
    EXPECT_NE(fehler.find("Ergebnis: fehlgeschlagen: Mandant 1001: die Datenbank \"m1001.db\" wird an einem anderen "
                          "Arbeitsplatz bearbeitet; nach 1 Sekunde Warten aufgegeben."),
              std::string::npos)
        << fehler;
    HaeltInvarianten(Pruefe(daten));
  }
}

// A folder of its own on a small file system of the machine; none where
// the test may not mount one.
class KleinerDatentraeger {
 public:
  KleinerDatentraeger(const std::string& ordner, long kb) : m_ordner(ordner) {
    fs::create_directories(ordner);
    const std::string befehl = "mount -t tmpfs -o size=" + std::to_string(kb) + "k tmpfs " + ordner + " 2>/dev/null";
    m_bGemountet = std::system(befehl.c_str()) == 0;
  }
  ~KleinerDatentraeger() {
    if (m_bGemountet) {
      EXPECT_EQ(std::system(("umount " + m_ordner).c_str()), 0);
    }
  }
  bool Da() const { return m_bGemountet; }

 private:
  std::string m_ordner;
  bool m_bGemountet = false;
};

// The data folder of a first run on a disk that is nearly full: the run
// fails the steps whose saving fails and ends exit 1 with a line that names
// what was not kept (a form and its database, or a form's print) and the
// full disk, in words a person reads.
TEST(HostLauf, ANearlyFullDiskFailsTheRunNamingTheFormAndTheFullDisk) {
  const ErsterLauf erster;
  std::uintmax_t groesse = 0;
  for (const auto& e : fs::recursive_directory_iterator(erster.heil))
    if (e.is_regular_file()) groesse += e.file_size();
  const std::string voll = erster.dir.File("voll");
  KleinerDatentraeger datentraeger(voll, static_cast<long>(groesse / 1024) + 1024);
  if (!datentraeger.Da()) GTEST_SKIP() << "no small file system can be mounted here";
  const std::string daten = voll + "/data";
  fs::copy(erster.heil, daten, fs::copy_options::recursive);
  // What is left free is less than the run writes.
  {
    std::ofstream fueller(voll + "/fueller", std::ios::binary);
    const std::string block(4096, '\0');
    while (fueller.write(block.data(), static_cast<std::streamsize>(block.size())) && fueller.flush()) {
      if (fs::space(voll).available < 256 * 1024) break;
    }
  }
  EXPECT_EQ(Starte({"--data", daten, "--warten", "1"}, erster.dir.File("voll.txt")), 1);
  const std::string fehler = testsupport::ReadFile(erster.dir.File("voll.txt.err"));
  const size_t ergebnis = fehler.find("Ergebnis: fehlgeschlagen: ");
  ASSERT_NE(ergebnis, std::string::npos) << fehler.substr(fehler.size() > 3000 ? fehler.size() - 3000 : 0);
  const std::regex nichtGehalten(
      "(wurde nicht gespeichert \\(Datenbank \"[^\"]*/m[0-9]+\\.db\": |der Ausdruck von [^;]* wurde nicht im "
      "Listenmanager abgestellt \\([^;]*: )Datenträger voll\\)");
  EXPECT_TRUE(std::regex_search(fehler.begin() + static_cast<std::ptrdiff_t>(ergebnis), fehler.end(), nichtGehalten))
      << fehler.substr(ergebnis);
  const std::string ausgabe = testsupport::ReadFile(erster.dir.File("voll.txt"));
  EXPECT_EQ(ausgabe.find("Ergebnis: "), std::string::npos);
  // A report the list manager did not file is never listed as filed: each
  // one listed names its text and PDF; a print whose list was not filed is
  // a failed step the line names.
  const std::string zeile = fehler.substr(ergebnis);
  const std::regex abgestellt("im Listenmanager abgestellt \\(([^,)]*), ([^)]*)\\)");
  for (auto it = std::sregex_iterator(zeile.begin(), zeile.end(), abgestellt); it != std::sregex_iterator(); ++it) {
    EXPECT_TRUE((*it)[1].length() > 0 && (*it)[2].length() > 0) << (*it)[0];
    EXPECT_TRUE(fs::exists(fs::path(daten) / std::string((*it)[1]))) << (*it)[0];
  }
  if (ausgabe.find("  nicht im Listenmanager abgestellt: ") != std::string::npos) {
    EXPECT_NE(zeile.find("wurde nicht im Listenmanager abgestellt ("), std::string::npos) << zeile;
  }
}

}  // namespace
