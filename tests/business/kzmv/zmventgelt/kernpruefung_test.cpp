// The core check of a message: the answers of the .NET checker, the
// payroll project's check through exchange files, and the switches.
#include <fstream>
#include <sstream>

#include "business/kzmv/zmventgelt/beameldung.h"
#include "business/kzmv/zmventgelt/dateifixture.h"

namespace {

using namespace dateitest;

// The text that names client, employee and reason in the reported lines. The .NET findings show it
// as it stands, while a refusal puts "F: " in front, so the tests add that prefix themselves.
const char* const kInfo =
    "Mandant: 1001 (Muster Metallbau GmbH)\nPersNr.: 1 (Schmidt, Anna)\nErläuterung Meldegrund: Arbeitsunfähigkeit "
    "mit Krankengeld";

// Holds one message and the file order that contains it, so that a test can call the check
// directly or write the file and compare what the checker received.
class KernpruefungTest : public DateiTest {
 protected:
  // The message has to exist first, since the file order is built from its pointer.
  KernpruefungTest() {
    m_meldung.Reset(Meldung().Release());
    m_datei.Reset(Datei({m_meldung.Get()}).Release());
  }
  // Makes a new run object for each call, so a second check in the same test cannot reuse what the
  // first one kept in its run.
  int Pruefe(const char* kopf = "VORLAUF") {
    ZMVEntgelt entgelt(Projekt(), TMonatJahr(), false);
    return entgelt.Validate(kopf, m_meldung.Get(), m_datei.Get());
  }
  // The records as the file carries them, less the line end, which the checker does not get. The
  // tests compare this with the checker's fourth argument.
  std::string Saetze() {
    std::string s = Nachricht(m_meldung.Get());
    return s.substr(0, s.size() - 2);  // without CR LF
  }
  TRef<TAuftrag> m_meldung;
  TRef<TAuftrag> m_datei;
};

TEST_F(KernpruefungTest, TheCheckerGetsKindDateHeaderAndRecords) {
  ASSERT_EQ(Pruefe("VOSZ-Satz"), 0);
  ASSERT_EQ(dotnet::Aufrufe().size(), 1u);
  const dotnet::Aufruf& a = dotnet::Aufrufe()[0];
  EXPECT_EQ(a.klasse, "Korvane.Business.Lohn.Kernpruefung.Pruefung");
  EXPECT_EQ(a.methode, "Pruefe");
  // The four arguments are the kind, a date, the header exactly as passed to Validate, and the
  // records in one string.
  EXPECT_EQ(a.argumente, (std::vector<std::string>{"EEL", "01.07.2019", "VOSZ-Satz", Saetze()}));
  // The object created on the .NET side has to be removed after the check; a count above 0 would
  // mean that it leaks.
  EXPECT_EQ(dotnet::LebendeObjekte(), 0u);
  EXPECT_TRUE(Zeilen().empty());
}

// A run that checks many messages keeps only the bridge's latest calls, in
// their order, not every message's records.
TEST_F(KernpruefungTest, TheBridgeKeepsItsLatestCallsOnly) {
  namespace Net = Korvane::CLI::Base;
  const std::string id = Net::CreateNewGuid();
  std::string fehler;
  ASSERT_TRUE(Net::NetCreate(dotnet::kLohnAssembly, dotnet::kKernpruefungKlasse, id, fehler)) << fehler;
  // More calls than the bridge may keep, and not a multiple of its limit. With a limit of 10 this
  // would be 53 calls.
  const size_t n = 5 * dotnet::kGemerkteAufrufe + 3;
  for (size_t i = 0; i < n; ++i) {
    // The running number in the fourth argument identifies the call, so the loop at the end can
    // tell which ones were kept.
    std::vector<std::string> a{"EEL", "01.07.2019", "K", std::to_string(i)};
    ASSERT_TRUE(Net::CallNetFunction(id, "Pruefe", a, fehler)) << fehler;
  }
  Net::RemoveNetObject(id);
  const auto& aufrufe = dotnet::Aufrufe();
  // The bridge may trim in batches, so the count is only bounded: at least the limit, at most
  // twice the limit.
  ASSERT_GE(aufrufe.size(), dotnet::kGemerkteAufrufe);
  EXPECT_LE(aufrufe.size(), 2 * dotnet::kGemerkteAufrufe);
  // The kept calls must be the last ones without a gap. If 13 of 53 were left, the first would
  // carry 40 and the last 52.
  for (size_t k = 0; k < aufrufe.size(); ++k) EXPECT_EQ(aufrufe[k].argumente[3], std::to_string(n - aufrufe.size() + k));
}

// The records of a message are built once for the file and the check: the
// file carries DBZE before DBEE, the checker reads DBEE before DBZE, and
// what it gets while the file is written equals what the check builds on
// its own.
TEST_F(KernpruefungTest, TheCheckerReadsTheBlocksInItsOrderWhileTheFileKeepsItsOwn) {
  // Switches on both blocks and fills them. The expected texts below show the formatting: 3
  // becomes 03, 5 becomes 05, and the decimal 7,5 becomes 0750. Of DBEE only the date is set, so
  // its remaining 18 places are zeros.
  for (const auto& [id, wert] : std::vector<std::pair<int, const char*>>{
           {1790, "J"}, {2580, "DBZE"}, {2590, "J"}, {2600, "3"}, {2660, "12"}, {2690, "5"}, {2700, "N"},
           {2701, "7,5"}, {1795, "J"}, {9000, "DBEE"}, {9002, "20210301"}})
    m_meldung->SetAuftrag(id, PtString(wert));
  ASSERT_EQ(m_meldung->Store(), 0);
  const std::string dbze = "DBZE" "J" "03" "12" "05" "N" "0750";
  const std::string dbee = "DBEE" "20210301" + std::string(18, '0');

  ASSERT_EQ(Schreibe(m_datei.Get()), 0);
  ASSERT_EQ(dotnet::Aufrufe().size(), 1u);
  // Taken as a copy, because the later check appends another call to the bridge's list.
  const std::string pruef = dotnet::Aufrufe()[0].argumente[3];
  ASSERT_GT(pruef.size(), dbee.size() + dbze.size());
  EXPECT_EQ(pruef.substr(pruef.size() - dbee.size() - dbze.size()), dbee + dbze);
  // What stands before the two blocks must be the same in both outputs, so the file can be
  // searched for this part followed by the blocks in the opposite order.
  const std::string vorne = pruef.substr(0, pruef.size() - dbee.size() - dbze.size());
  const std::string datei = testsupport::ReadFile(m_ziel / "EEEL0001");
  const size_t pos = datei.find(vorne + dbze + dbee + "\r\n");
  EXPECT_NE(pos, std::string::npos) << datei;

  // A check without writing builds the records itself and must arrive at the same string.
  ASSERT_EQ(Pruefe(), 0);
  ASSERT_EQ(dotnet::Aufrufe().size(), 2u);
  EXPECT_EQ(dotnet::Aufrufe()[1].argumente[3], pruef);
}

// One answer of the checker with the return code and the lines it should lead to.
struct Antwort {
  const char* name;
  std::string antwort;
  int rc;
  std::vector<std::string> zeilen;
};

// An answer is a code, a version and the findings, separated by "$$". Code 0 and negative codes
// ignore findings, 1 reports them and passes, and 2 fails only if there are findings. An answer
// without a version or with a code that is no number counts as a check that did not take place,
// and the message is refused.
TEST_F(KernpruefungTest, AnswersOfTheNetChecker) {
  const std::string kopf = std::string("Prüfprogramm (V 9.1): Fehler");
  // The first four characters of a finding are not shown: "DSLW120Versicherungsnummer falsch" is
  // reported as "120Versicherungsnummer falsch", and "0001Hinweis" as "Hinweis".
  const Antwort faelle[] = {
      {"code 0", "0$$9.1$$", 0, {}},
      {"code 0 reads no findings", "0$$9.1$$0001Befund", 0, {}},
      {"code 1 shows and passes", "1$$9.1$$0001Hinweis", 0, {kopf, kInfo, "F: Hinweis"}},
      {"code 2 fails", "2$$9.1$$DSLW120Versicherungsnummer falsch$$DBNA030Name fehlt", -1,
       {kopf, kInfo, "F: 120Versicherungsnummer falsch", "F: 030Name fehlt"}},
      {"code 2 without findings passes", "2$$9.1", 0, {}},
      {"negative code", "-1$$9.1$$0001Befund", 0, {}},
      {"no version", "2", -1,
       {"F: Die Kernprüfung konnte nicht durchgeführt werden: Die Antwort des Prüfprogramms ist nicht lesbar.",
        std::string("F: ") + kInfo, "F: Die Meldung wird nicht übermittelt."}},
      {"code no number", "zwei$$9.1$$0001Befund", -1,
       {"F: Die Kernprüfung konnte nicht durchgeführt werden: Die Antwort des Prüfprogramms ist nicht lesbar.",
        std::string("F: ") + kInfo, "F: Die Meldung wird nicht übermittelt."}},
  };
  for (const Antwort& f : faelle) {
    // The lambda refers to the loop variable, so it must be replaced before its case ends; the
    // next pass does that.
    NetPruefer([&](const std::vector<std::string>&) { return f.antwort; });
    EXPECT_EQ(Pruefe(), f.rc) << f.name;
    EXPECT_EQ(Zeilen(), f.zeilen) << f.name;
    EXPECT_EQ(dotnet::LebendeObjekte(), 0u) << f.name;
  }
}

TEST_F(KernpruefungTest, FindingsOfEmploymentCertificatesOnKnownFieldsAreDropped) {
  ZMVEntgelt entgelt(Projekt(), TMonatJahr(), false);
  // Both findings name a field that is passed over for BEA, one in the middle of its text and one
  // at the start. With nothing left, code 2 passes.
  NetPruefer([](const std::vector<std::string>&) { return "2$$9.1$$0001Feld DBAN020 fehlt$$0002DBAG020 leer"; });
  EXPECT_EQ(entgelt.ValidateNet("BEA", "K", "S", "Info"), 0);
  EXPECT_TRUE(Zeilen().empty());
  // Only the first finding is dropped. DBKE010 remains, so the message fails and the report lists
  // that one alone.
  NetPruefer([](const std::vector<std::string>&) { return "2$$9.1$$0001Feld DBAB020 fehlt$$0002DBKE010 leer"; });
  EXPECT_EQ(entgelt.ValidateNet("BEA", "K", "S", "Info"), -1);
  EXPECT_EQ(Zeilen(), (std::vector<std::string>{"Prüfprogramm (V 9.1): Fehler", "Info", "F: DBKE010 leer"}));
  // Income certificates keep them.
  NetPruefer([](const std::vector<std::string>&) { return "2$$9.1$$0001Feld DBAN020 fehlt"; });
  EXPECT_EQ(entgelt.ValidateNet("EEL", "K", "S", "Info"), -1);
  EXPECT_EQ(dotnet::Aufrufe().back().argumente[0], "EEL");
}

// Three places where the bridge can break: creating the object, calling it, and coming back
// without an answer. All of them refuse the message and leave no object behind.
TEST_F(KernpruefungTest, TheBridgeFailsAndTheMessageFails) {
  struct Fall {
    const char* name;
    dotnet::Klasse klasse;
    std::vector<std::string> zeilen;
  };
  dotnet::Klasse anlegen;
  anlegen.fehlerBeimAnlegen = "Typ nicht gefunden";
  dotnet::Klasse aufruf;
  aufruf.methoden["Pruefe"] = [](std::vector<std::string>&, std::string& fehler) {
    fehler = "NullReferenceException";
    return false;
  };
  // The call succeeds but leaves its arguments as they were, so there is no answer to read and no
  // error text from the bridge either.
  dotnet::Klasse ohneAntwort;
  ohneAntwort.methoden["Pruefe"] = [](std::vector<std::string>&, std::string&) { return true; };
  const std::string info = std::string("F: ") + kInfo;
  // When the bridge supplies an error text, it is reported as a line of its own before the reason.
  // The third case has none and starts with the reason.
  const Fall faelle[] = {
      {"creation", anlegen,
       {"F: Typ nicht gefunden",
        "F: Die Kernprüfung konnte nicht durchgeführt werden: Das Prüfprogramm konnte nicht gestartet werden.", info,
        "F: Die Meldung wird nicht übermittelt."}},
      {"call", aufruf,
       {"F: NullReferenceException",
        "F: Die Kernprüfung konnte nicht durchgeführt werden: Das Prüfprogramm konnte nicht aufgerufen werden.", info,
        "F: Die Meldung wird nicht übermittelt."}},
      {"no answer", ohneAntwort,
       {"F: Die Kernprüfung konnte nicht durchgeführt werden: Die Antwort des Prüfprogramms ist nicht lesbar.", info,
        "F: Die Meldung wird nicht übermittelt."}},
  };
  for (const Fall& f : faelle) {
    dotnet::SetzeKlasse(dotnet::kLohnAssembly, dotnet::kKernpruefungKlasse, f.klasse);
    EXPECT_EQ(Pruefe(), -1) << f.name;
    EXPECT_EQ(Zeilen(), f.zeilen) << f.name;
    EXPECT_EQ(dotnet::LebendeObjekte(), 0u) << f.name;
  }
}

// Both routes are tried with a checker that would refuse the message, so a result of 0 shows that
// it was not asked.
TEST_F(KernpruefungTest, SwitchedOffEveryMessagePassesUnchecked) {
  Profil("Lohn", "KernPruefAusJVM", "1");
  NetPruefer([](const std::vector<std::string>&) { return "2$$9.1$$0001Fehler"; });
  EXPECT_EQ(Pruefe(), 0);
  EXPECT_TRUE(dotnet::Aufrufe().empty());

  // This setting selects the route through the payroll project; the switch from above still holds.
  // On this route the skipped check is noted in the error list file, not in the reported lines.
  Profil("Early Access", "JNI", "1", "todebug.ini");
  bool bGerufen = false;
  host::LohnProjekt::SetKernpruefung([&](std::ostream&, const PtString&, const PtString&, const PtString&, PtString&,
                                         const PtString&) {
    bGerufen = true;
    return 1;
  });
  EXPECT_EQ(Pruefe(), 0);
  EXPECT_FALSE(bGerufen);
  EXPECT_EQ(testsupport::ReadFile(fs::path(m_env.Demo().Ordner()) / "kern" / "KernpruefungFehlerliste.txt"),
            "ZMVEntgelt: Es hat keine Kernprüfung stattgefunden (ggf. in app.ini lohn->KernPruefAus=0 setzen, um "
            "Prüfung zu aktivieren).\n");
  EXPECT_TRUE(Zeilen().empty());
}

TEST_F(KernpruefungTest, ThePayrollProjectChecksThroughExchangeFiles) {
  Profil("Early Access", "JNI", "1", "todebug.ini");
  const fs::path kern = fs::path(m_env.Demo().Ordner()) / "kern";
  // Contents are read inside the callback, so they are what the payroll project finds in the files
  // at the moment of its check, not what is left afterwards.
  struct Gesehen {
    std::string pruef, vorlauf, version, info, ergebnis, pruefInhalt, vorlaufInhalt;
  } gesehen;
  int nAntwort = 0;
  // The callback captures nAntwort by reference, so assigning a new value further down changes the
  // answer of later checks without registering it again.
  host::LohnProjekt::SetKernpruefung([&](std::ostream& log, const PtString& pruef, const PtString& vorlauf,
                                         const PtString& version, PtString& info, const PtString& ergebnis) {
    gesehen = {pruef.Utf8(), vorlauf.Utf8(), version.Utf8(), info.Utf8(), ergebnis.Utf8(),
               testsupport::ReadFile(pruef.Utf8()), testsupport::ReadFile(vorlauf.Utf8())};
    // The callback writes into the same log as the run, so its line must appear between the "vor"
    // and "nach" lines.
    log << "Prüfung läuft\n";
    return nAntwort;
  });
  EXPECT_EQ(Pruefe("VOSZ\r\n"), 0);
  EXPECT_TRUE(dotnet::Aufrufe().empty());
  EXPECT_EQ(gesehen.pruef, (kern / "pruefdatei.txt").string());
  EXPECT_EQ(gesehen.vorlauf, (kern / "vorlaufdatei.txt").string());
  EXPECT_EQ(gesehen.ergebnis, (kern / "KernpruefungErgebnis.txt").string());
  EXPECT_EQ(gesehen.version, "EEL7");
  EXPECT_EQ(gesehen.info, kInfo);
  EXPECT_EQ(gesehen.pruefInhalt, Saetze());
  EXPECT_EQ(gesehen.vorlaufInhalt, "VOSZ\r\n");
  EXPECT_EQ(testsupport::ReadFile(kern / "KernpruefungFehlerliste.txt"),
            "*** ZMVEntgelt::Validate Beginn ****************************\n"
            "vor ZMVEntgelt pLohnProject->StartKernpruefung\n"
            "Prüfung läuft\n"
            "nach ZMVEntgelt pLohnProject->StartKernpruefung\n");

  nAntwort = 3;
  // The result of the payroll project is passed on as it is, here 3, and reported together with
  // the message's details.
  EXPECT_EQ(Pruefe(), 3);
  EXPECT_EQ(Zeilen(), (std::vector<std::string>{"F: Die Kernprüfung hat die Meldung abgelehnt (Ergebnis 3):",
                                                std::string("F: ") + kInfo}));
  // With this setting a refusal counts as 0, although nAntwort is still 3.
  Profil("Lohn", "SetEELiRetExeNull", "1");
  EXPECT_EQ(Pruefe(), 0);

  // The version name follows the clock: EEL6 on the last day of 2014, EEL7 at the fixture's own
  // date.
  objdb::ScopedClock frueher(2014, 12, 31);
  EXPECT_EQ(Pruefe(), 0);
  EXPECT_EQ(gesehen.version, "EEL6");
}

// The setting that turns a refusal into 0 is on throughout. It must not apply here, because in
// these cases the check never ran, and each of them has to return -1.
TEST_F(KernpruefungTest, ThePayrollRouteFailsClosed) {
  Profil("Early Access", "JNI", "1", "todebug.ini");
  Profil("Lohn", "SetEELiRetExeNull", "1");
  const std::string info = std::string("F: ") + kInfo;
  // No payroll project for the client.
  RQManager::RemoveHandlers(7);
  // Goes with the removed handler: a project the client already holds has to go too, or the check
  // would still find one.
  Mandant()->ReleaseProjects();
  EXPECT_EQ(Pruefe(), -1);
  EXPECT_EQ(Zeilen(), (std::vector<std::string>{
                          "F: Die Kernprüfung konnte nicht durchgeführt werden: Das Lohnprojekt des Mandanten ist "
                          "nicht vorhanden.",
                          info, "F: Die Meldung wird nicht übermittelt."}));
  // Brings the payroll project back, so that the next refusal comes from the empty target and not
  // again from the missing project.
  host::LohnProjekt::Registriere();
  // No folder for the exchange files.
  GetDestinationManager()->Set("5", "");
  EXPECT_EQ(Pruefe(), -1);
  EXPECT_EQ(Zeilen().front(),
            "F: Die Kernprüfung konnte nicht durchgeführt werden: Es ist kein Verzeichnis für die Prüfdateien "
            "eingerichtet (Setup-Ziel 5).");
  // A file where the folder should be.
  testsupport::WriteFile(m_dir.Path() / "kern", "kein Ordner");
  // The target now names a plain file, so the error list cannot be created below it.
  GetDestinationManager()->Set("5", (m_dir.Path() / "kern").string());
  EXPECT_EQ(Pruefe(), -1);
  EXPECT_EQ(Zeilen().front(), "F: Die Kernprüfung konnte nicht durchgeführt werden: Die Fehlerliste \"" +
                                  (m_dir.Path() / "kern" / "KernpruefungFehlerliste.txt").string() +
                                  "\" konnte nicht angelegt werden.");
  GetDestinationManager()->Reload();
}

// An employment certificate goes to the checker as "BEA" with the records
// the file would carry.
TEST_F(KernpruefungTest, EmploymentCertificatesAreCheckedAsBEA) {
  TRef<TAuftrag> bea(new TAuftrag(Projekt(), 2080));
  beatest::SetzeBEAMeldung(bea.Get(), "2121");
  // The file order decides the kind: 5 stands for employment certificates, so the check reports
  // BEA instead of EEL.
  m_datei->SetAuftrag(4685, "5");
  ZMVEntgelt entgelt(Projekt(), TMonatJahr(), false);
  std::ostringstream datei;
  ASSERT_EQ(entgelt.WriteMeldung(bea.Get(), m_datei.Get(), &datei), 0);
  std::string saetze = datei.str();
  // Guards the cut in the next line: with fewer than two characters the unsigned subtraction would
  // wrap around.
  ASSERT_GT(saetze.size(), 2u);
  saetze.resize(saetze.size() - 2);
  ASSERT_EQ(entgelt.Validate("VOSZ-Satz", bea.Get(), m_datei.Get()), 0);
  ASSERT_EQ(dotnet::Aufrufe().size(), 1u);
  EXPECT_EQ(dotnet::Aufrufe()[0].argumente, (std::vector<std::string>{"BEA", "01.07.2019", "VOSZ-Satz", saetze}));
  EXPECT_EQ(saetze.substr(0, 4), "DSAB");

  // A form type none of the three is written as a secondary-income
  // certificate, on every route alike.
  bea->SetAuftrag(1095, "9999");
  ASSERT_EQ(entgelt.Validate("VOSZ-Satz", bea.Get(), m_datei.Get()), 0);
  // The same order now starts with DSNE instead of DSAB, since only the form type in 1095 has
  // changed.
  EXPECT_EQ(dotnet::Aufrufe().back().argumente[3].substr(0, 4), "DSNE");

  // A record that cannot be built fails the check.
  bea->SetAuftrag(1095, "2121");
  // The form type is valid again, so the value in 72100 is the only cause of the failure.
  bea->SetAuftrag(72100, "123");
  EXPECT_EQ(entgelt.Validate("VOSZ-Satz", bea.Get(), m_datei.Get()), -1);
  // Still the two calls from before: a record that cannot be built does not reach the checker.
  EXPECT_EQ(dotnet::Aufrufe().size(), 2u);

  EXPECT_EQ(entgelt.Validate("K", nullptr, m_datei.Get()), -1);
  EXPECT_EQ(entgelt.Validate("K", m_meldung.Get(), nullptr), -1);
}

}  // namespace
