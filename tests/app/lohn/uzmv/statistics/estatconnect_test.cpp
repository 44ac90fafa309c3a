/*
 * Checks one exchange with eSTATISTIK.core as EStatDlg::CallEStatConnect runs it: the document
 * goes into a file in a folder of its own, the payroll project is called with credentials and
 * operation, and its result file is read back into a reference or a protocol. The fixture puts a
 * callback in the payroll project's place, which records what it was given and leaves a prepared
 * result. Tests then compare the return code, the outputs and the lines in the message queue.
 * Callback, settings and queue live outside the fixture object, so its constructor prepares them
 * and its destructor takes the callback away. Where a file size limit or a core dump is involved,
 * the exchange runs in a child process.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "hostdienst/lohnprojekt.h"
#include "instkonf/geheimwert.h"
#include "instkonf/instkonf.h"
#include "statistics/estatdlg.h"
#include "prjzmvip/tzmvproject.h"
#include "stammkern/stammkern.h"
#include "support/testsupport.h"
#include "support/uzmvumgebung.h"
#include "trq/tauftrag.h"
#include "trq/tdatabaseproperty.h"
#include "vakit/messagequeue.h"

namespace {

namespace fs = std::filesystem;
using testsupport::UzmvUmgebung;

// Output is searched for this text, so it must not occur in a message by chance. It may not
// contain a semicolon either, because the exchange refuses such a password.
constexpr const char* kPasswort = "Geh31m-Wort";

// What the payroll project saw of one exchange.
struct Aufruf {
  // Counts the calls that reached the payroll project; 0 shows that an exchange was refused before
  // it.
  int anzahl = 0;
  // The credentials arrive as "id;password" for a sending and as "id;password;reference" for a
  // fetch.
  std::string payload, zugang, operation;
  // The start value "unknown" has all permission bits set, so a callback that never ran cannot
  // pass for an owner-only folder or file.
  fs::perms ordnerRechte = fs::perms::unknown, payloadRechte = fs::perms::unknown;
  // Kept so that a test can look after the exchange whether the folder is gone.
  std::string ordner;
};

// The settings hold a complete account from the start; a test that needs a missing or different
// value overwrites it with Einstellung.
class EStatConnect : public ::testing::Test {
 protected:
  EStatConnect() : u({"Lohn", "ZMV"}) {
    Einstellung("EStatKennung", "DEMO1001");
    Einstellung("EStatPWD", kPasswort);
    GetMessageQueue().Clear();
  }
  // The callback captures this fixture, so it must not stay registered once the fixture is gone.
  ~EStatConnect() override { host::LohnProjekt::SetEStatUebertragung(nullptr); }

  // Writes straight into the global settings under "ZMV", the place the exchange reads its account
  // id and password from. Each case that changes a value has to write it itself.
  static void Einstellung(const char* schluessel, const char* wert) {
    TRef<TDatabaseProperty> set(new TDatabaseProperty(GetStammkernStDbTools()->GetGlobalbase(), "ZMV"));
    EXPECT_EQ(set->SetText(schluessel, wert), 0);
  }
  // The payroll project answers the code and leaves the result file's text
  // (none: it leaves no file).
  void Antwort(int code, const char* ergebnis) {
    // A null pointer becomes "no file" here, since a std::string must not be built from null.
    // Results with embedded zero bytes have to go to the overload below as std::string; as a C
    // string they would end at the first zero.
    Antwort(code, ergebnis ? std::optional<std::string>(ergebnis) : std::nullopt);
  }
  void Antwort(int code, std::optional<std::string> ergebnis) {
    // The prepared result is captured by value, because the callback runs later, when the caller's
    // argument may be gone.
    host::LohnProjekt::SetEStatUebertragung(
        [this, code, ergebnis](std::ostream&, const PtString& payloadDatei, const instkonf::GeheimerText& zugang,
                               const PtString& operation, PtString&, const PtString& ergebnisDatei) {
          ++m_aufruf.anzahl;
          // Payload, folder and rights are read inside the call: the folder is removed when the
          // exchange ends, so nothing could be inspected afterwards.
          std::ifstream ein(payloadDatei.Utf8(), std::ios::binary);
          m_aufruf.payload.assign(std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>());
          // The credentials are bytes in code page 1252 and are turned into UTF-8 for comparison
          // with the literals of the tests.
          m_aufruf.zugang = PtString::FromCp1252(zugang.Bytes()).Utf8();
          m_aufruf.operation = operation.Utf8();
          m_aufruf.ordner = fs::path(payloadDatei.Utf8()).parent_path().string();
          m_aufruf.ordnerRechte = fs::status(m_aufruf.ordner).permissions();
          m_aufruf.payloadRechte = fs::status(payloadDatei.Utf8()).permissions();
          // Without a prepared text no result file appears, which is how a transfer that claims
          // success but leaves nothing looks to the caller.
          if (ergebnis) {
            std::ofstream aus(ergebnisDatei.Utf8(), std::ios::binary);
            aus << *ergebnis;
          }
          return code;
        });
  }
  static std::string Ziel5() { return GetDestinationManager()->Get(5, PtString()).Utf8(); }

  UzmvUmgebung u;
  Aufruf m_aufruf;
};

TEST_F(EStatConnect, ResultFilesGiveTheReferenceAfterTheFirstMarkerAndTheProtocolJoined) {
  struct Fall {
    const char* operation;
    int code;
    const char* datei;
    std::string referenz, protokoll;
  };
  // For a sending, the line after the first "ErgebnisAnf" is the reference, so REF-2 after the
  // second marker is ignored. For a fetch, the lines between the markers are joined without their
  // breaks: "<a>", "<b/>" and "</a>" become "<a><b/></a>". The last case has no end marker, and
  // the text up to the end of the file counts.
  const std::vector<Fall> faelle = {
      {"VVESend", 0, "Kopf\nErgebnisAnf\nREF-1\nweiter\nErgebnisAnf\nREF-2\nErgebnisEnd\n", "REF-1", ""},
      // Markers ending in CR still count; the reference loses its CR.
      {"VVESend", 0, "ErgebnisAnf\r\nREF-3\r\nErgebnisEnd\r\n", "REF-3", ""},
      {"VVESend", 0, "ohne Marke\nREF-4\n", "", ""},
      {"VVEReceive", 0, "vorher\nErgebnisAnf\n<a>\n<b/>\n</a>\nErgebnisEnd\nnachher\n", "REF-0", "<a><b/></a>"},
      // A failed fetch still reads what the result file holds.
      {"VVEReceive", -12, "ErgebnisAnf\nTeil1\nTeil2\n", "REF-0", "Teil1Teil2"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.datei);
    Antwort(f.code, f.datei);
    // A fetch is given the reference of an earlier sending and must leave it unchanged; a sending
    // starts with none and fills it in.
    std::string referenz = f.operation == std::string("VVEReceive") ? "REF-0" : "";
    std::string protokoll;
    EXPECT_EQ(EStatDlg::CallEStatConnect(u.Mandant(), f.operation, "<doc/>", referenz, &protokoll), f.code);
    EXPECT_EQ(referenz, f.referenz);
    EXPECT_EQ(protokoll, f.protokoll);
    EXPECT_EQ(m_aufruf.operation, f.operation);
    EXPECT_EQ(m_aufruf.zugang, f.operation == std::string("VVEReceive") ? std::string("DEMO1001;") + kPasswort +
                                                                             ";REF-0"
                                                                       : std::string("DEMO1001;") + kPasswort);
  }
}

TEST_F(EStatConnect, AnswersAreBoundedAndLoseTheirControlCharacters) {
  using namespace std::string_literals;
  const std::string zuGross = "F: eSTATISTIK.core - Die Antwort in KernpruefungErgebnis ist größer als 4 MB und wird "
                              "nicht angenommen!";
  // An answer of exactly the bound, and one byte more.
  std::string voll = "ErgebnisAnf\n<p>";
  // Fills up to exactly the bound. The opening "ErgebnisAnf\n<p>" has 15 bytes and the closing
  // part 17, so the number of "x" is the bound less 32.
  voll += std::string(EStatDlg::kMaxAntwort - voll.size() - "</p>\nErgebnisEnd\n"s.size(), 'x') +
          "</p>\nErgebnisEnd\n";
  ASSERT_EQ(voll.size(), EStatDlg::kMaxAntwort);
  struct Fall {
    const char* was;
    const char* operation;
    std::string datei, referenz, protokoll, zeile;
  };
  // Only the control character itself goes: of the escape sequence ESC "[1m" the text "[1m" stays.
  // The literal is split before the "5" because "\x015" would be read as one escape, and the
  // suffix s keeps the zero bytes. In the protocol of the bound, 12 bytes are the first marker
  // with its line break, and 13 are the line break before the end marker, the marker and its own
  // break.
  const std::vector<Fall> faelle = {
      {"a stamp with control characters", "VVESend", "ErgebnisAnf\nREF\x1B[1m-\x01"
                                                     "5\x7F\0\r\nErgebnisEnd\n"s,
       "REF[1m-5", "", ""},
      {"a protocol with control characters", "VVEReceive", "ErgebnisAnf\n<a\x1B>\0x\t</a>\x7F\nErgebnisEnd\n"s, "REF-0",
       "<a>x</a>", ""},
      {"a protocol of the bound", "VVEReceive", voll, "REF-0", voll.substr(12, voll.size() - 12 - 13), ""},
      {"a protocol beyond the bound", "VVEReceive", voll + "x", "REF-0", "", zuGross},
      {"a stamp beyond the bound", "VVESend", "ErgebnisAnf\nREF-9\n" + voll, "", "", zuGross},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    Antwort(0, f.datei);
    std::string referenz = f.operation == std::string("VVEReceive") ? "REF-0" : "";
    std::string protokoll;
    // An answer beyond the bound does not change the return code: the exchange itself succeeded,
    // but reference and protocol stay as they were and a second line says why.
    EXPECT_EQ(EStatDlg::CallEStatConnect(u.Mandant(), f.operation, "<doc/>", referenz, &protokoll), 0);
    EXPECT_EQ(referenz, f.referenz);
    // Sizes are compared first, and the texts only as a truth value, so that a mismatch does not
    // print megabytes into the test log.
    EXPECT_EQ(protokoll.size(), f.protokoll.size());
    EXPECT_TRUE(protokoll == f.protokoll);
    std::vector<std::string> zeilen{"eSTATISTIK.core - Auftrag erfolgreich ausgeführt."};
    if (!f.zeile.empty()) zeilen.push_back(f.zeile);
    EXPECT_EQ(u.Meldungen(), zeilen);
  }
}

// As on a full disk: the payload file takes only part of the document (the
// process may not write more than 4 kB into a file).
TEST_F(EStatConnect, APayloadNotWrittenWholeSendsNothing) {
  Antwort(0, "ErgebnisAnf\nREF\nErgebnisEnd\n");
  // A sending before: the payroll project is loaded (which writes into the
  // database) and the document is sent whole.
  std::string vorher;
  ASSERT_EQ(EStatDlg::CallEStatConnect(u.Mandant(), "VVESend", std::string(100000, 'x'), vorher, nullptr), 0);
  ASSERT_EQ(m_aufruf.payload.size(), 100000u);
  // Cleared before the child starts, so that the child's copy counts from 0 and the first sending
  // cannot be taken for the refused one.
  m_aufruf = Aufruf();
  // Takes the lines of the first sending out of the queue; the child expects exactly one line of
  // its own.
  u.Meldungen();
  // The size limit cannot be raised again, so it is set in a child and ends with it. Ignoring
  // SIGXFSZ turns the write beyond the limit into an error the exchange can report; by default the
  // signal would kill the process. Failed expectations in a child would not reach this process,
  // hence the numbered exit codes.
  const int rc = testsupport::ImEigenenProzess([&] {
    ::signal(SIGXFSZ, SIG_IGN);
    // Soft and hard limit are both 4096 bytes, far below the document of 100000, so the file opens
    // and then takes only its beginning.
    const rlimit grenze{4096, 4096};
    if (::setrlimit(RLIMIT_FSIZE, &grenze) != 0) return 10;
    std::string referenz;
    if (EStatDlg::CallEStatConnect(u.Mandant(), "VVESend", std::string(100000, 'x'), referenz, nullptr) != -1)
      return 11;
    // Looked at inside the child, because the callback would have filled the child's copy of
    // m_aufruf, not the parent's.
    if (m_aufruf.anzahl != 0 || !referenz.empty()) return 12;
    if (u.Meldungen() != std::vector<std::string>{"F: eSTATISTIK.core - Die Austauschdatei "
                                                   "pruefdateivierteljaehrliche.txt konnte nicht geschrieben werden "
                                                   "(Datenträger voll?); es wurde nichts übermittelt!"})
      return 13;
    return 0;
  });
  EXPECT_EQ(rc, 0) << "10: no file size limit, 11: not refused, 12: sent, 13: not the one line";
}

TEST_F(EStatConnect, EachExchangeHasItsOwnOwnerOnlyFolderRemovedAfterwards) {
  // A result left by an earlier exchange in the destination is never read.
  fs::create_directories(Ziel5());
  // This old result would give the reference "ALT" if the exchange looked for its answer directly
  // in the destination. The prepared answer leaves no file, so the expected reference is empty.
  std::ofstream(instkonf::JoinPath(Ziel5(), "KernpruefungErgebnis.txt")) << "ErgebnisAnf\nALT\nErgebnisEnd\n";
  Antwort(0, nullptr);
  std::string referenz;
  EXPECT_EQ(EStatDlg::CallEStatConnect(u.Mandant(), "VVESend", "<DatML-RAW-D/>", referenz, nullptr), 0);
  EXPECT_EQ(referenz, "");
  EXPECT_EQ(m_aufruf.payload, "<DatML-RAW-D/>");
  // Masking with "all" leaves the nine permission bits, so a set-group or sticky bit inherited
  // from the parent folder does not matter. The folder has to be 0700 and the file 0600.
  EXPECT_EQ(m_aufruf.ordnerRechte & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(m_aufruf.payloadRechte & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_FALSE(fs::exists(m_aufruf.ordner));
  const std::vector<std::string> meldungen = u.Meldungen();
  // Return code 0 gives the success line first; the missing result file is then reported as a line
  // of its own, without turning the return code into an error.
  EXPECT_EQ(meldungen, (std::vector<std::string>{
                           "eSTATISTIK.core - Auftrag erfolgreich ausgeführt.",
                           "F: eSTATISTIK.core - Benutzerdaten VVESend: KernpruefungErgebnis konnte nicht geöffnet "
                           "werden!"}));
}

TEST_F(EStatConnect, EveryCodeGivesOneLine) {
  // The codes 0 and -1 to -12 have texts of their own. 1 and -13 lie just outside on either side
  // and get the text for an unknown error.
  const std::vector<std::pair<int, std::string>> faelle = {
      {0, "eSTATISTIK.core - Auftrag erfolgreich ausgeführt."},
      {-1, "F: eSTATISTIK.core - CONNECT_Validate: Die Laufzeitumgebung konnte nicht gefunden oder geladen werden."},
      {-2, "F: eSTATISTIK.core - CONNECT_Validate: Klasse(n) der Laufzeitumgebung nicht gefunden."},
      {-3, "F: eSTATISTIK.core - CONNECT_Validate: Eine Methode einer Klasse der Laufzeitumgebung konnte nicht "
           "gefunden werden."},
      {-4, "F: eSTATISTIK.core - CONNECT_Validate: Ein Objekt der Laufzeitumgebung konnte nicht erzeugt werden."},
      {-5, "F: eSTATISTIK.core - CONNECT_Validate: Nicht genügend Speicher zum Ausführen der entsprechenden Methode "
           "vorhanden."},
      {-6, "F: eSTATISTIK.core - CONNECT_Validate: Beim Aufruf einer Methode der Laufzeitumgebung wurde eine "
           "Exception ausgelöst."},
      {-7, "F: eSTATISTIK.core - CONNECT_MakeConnectionProperties: Ein Problem ist aufgetreten."},
      {-8, "F: eSTATISTIK.core - CONNECT_SendMessage: Ein Problem ist aufgetreten."},
      {-9, "F: eSTATISTIK.core - CONNECT_SendMessage: Eingangsstempel nicht vorhanden."},
      {-10, "F: eSTATISTIK.core - CONNECT_MakeConnectionProperties: Eingangsstempel nicht vorhanden."},
      {-11, "F: eSTATISTIK.core - CONNECT_MakeConnectionProperties: Ein Problem ist aufgetreten."},
      {-12, "F: eSTATISTIK.core - CONNECT_FetchProtocol: Ein Problem ist aufgetreten."},
      {1, "F: eSTATISTIK.core - Ein unbekannter Fehler ist aufgetreten."},
      {-13, "F: eSTATISTIK.core - Ein unbekannter Fehler ist aufgetreten."},
  };
  for (const auto& [code, zeile] : faelle) {
    EStatDlg::EStatConnectResultText(code);
    // Meldungen takes the lines out of the queue, so each code is compared with its own line
    // alone.
    EXPECT_EQ(u.Meldungen(), std::vector<std::string>{zeile}) << code;
  }
}

TEST_F(EStatConnect, MissingDataStopsBeforeThePayrollProjectWithOneLine) {
  struct Fall {
    const char* kennung;
    const char* passwort;
    bool mitMandant;
    std::string zeile;
  };
  // The semicolon separates the parts of the credentials. With the password "ab;cd" the receiver
  // would take "cd" for the next part, so such an id or password is refused before the call.
  const std::vector<Fall> faelle = {
      {"DEMO1001", kPasswort, false, "F: eSTATISTIK.core - Benutzerdaten: Mandant darf nicht leer sein!"},
      {"", kPasswort, true, "F: eSTATISTIK.core - Benutzerdaten: Kennung darf nicht leer sein!"},
      {"DEMO1001", "", true, "F: eSTATISTIK.core - Benutzerdaten: Passwort darf nicht leer sein!"},
      {"DEMO1001", "ab;cd", true,
       "F: eSTATISTIK.core - Benutzerdaten: Kennung und Passwort dürfen kein Semikolon (;) enthalten!"},
      {"DE;MO", kPasswort, true,
       "F: eSTATISTIK.core - Benutzerdaten: Kennung und Passwort dürfen kein Semikolon (;) enthalten!"},
  };
  // A valid answer stands ready, so a case that did reach the payroll project would show up in the
  // count and in the reference.
  Antwort(0, "ErgebnisAnf\nREF\nErgebnisEnd\n");
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.zeile);
    Einstellung("EStatKennung", f.kennung);
    Einstellung("EStatPWD", f.passwort);
    std::string referenz;
    EXPECT_EQ(EStatDlg::CallEStatConnect(f.mitMandant ? u.Mandant() : nullptr, "VVESend", "<d/>", referenz, nullptr),
              -1);
    EXPECT_EQ(referenz, "");
    EXPECT_EQ(u.Meldungen(), std::vector<std::string>{f.zeile});
  }
  EXPECT_EQ(m_aufruf.anzahl, 0);
  // Nothing of the exchange stays in the destination.
  for (const auto& eintrag : fs::directory_iterator(Ziel5()))
    EXPECT_EQ(eintrag.path().filename().string().rfind("estat-", 0), std::string::npos) << eintrag.path();
}

TEST_F(EStatConnect, ThePasswordReachesNoOutput) {
  // Runs through two failing paths, a refused fetch and a missing account id, since error messages
  // are where credentials could slip out.
  Antwort(-8, "ErgebnisAnf\nx\nErgebnisEnd\n");
  std::string referenz = "REF";
  std::string protokoll;
  EXPECT_EQ(EStatDlg::CallEStatConnect(u.Mandant(), "VVEReceive", "", referenz, &protokoll), -8);
  Einstellung("EStatKennung", "");
  EXPECT_EQ(EStatDlg::CallEStatConnect(u.Mandant(), "VVESend", "<d/>", referenz, nullptr), -1);
  // Moves the queued lines to the display, so that one search covers what the user would see.
  GetMessageQueue().Show();
  const std::string alles = u.m_display.AllText();
  // Proves that the collected text does hold the exchange's message; otherwise the search for the
  // password could pass on an empty text.
  EXPECT_NE(alles.find("CONNECT_SendMessage"), std::string::npos);
  EXPECT_EQ(alles.find(kPasswort), std::string::npos);
  EXPECT_EQ(protokoll.find(kPasswort), std::string::npos);
}

TEST_F(EStatConnect, AnEncryptedPasswordIsReadAndAChangedOneStopsTheExchange) {
  // Stored as the options dialog stores it: the payroll project gets it
  // in the clear (the fixture's unmarked value of an older installation
  // is read as it is).
  PtString gespeichert, fehler;
  ASSERT_TRUE(instkonf::VerschluesseleGeheimwert(kPasswort, gespeichert, fehler)) << fehler;
  Einstellung("EStatPWD", gespeichert.Utf8().c_str());
  Antwort(0, "ErgebnisAnf\nREF\nErgebnisEnd\n");
  std::string referenz;
  EXPECT_EQ(EStatDlg::CallEStatConnect(u.Mandant(), "VVESend", "<d/>", referenz, nullptr), 0);
  EXPECT_EQ(m_aufruf.zugang, std::string("DEMO1001;") + kPasswort);
  EXPECT_EQ(referenz, "REF");

  // A changed value is refused before the payroll project is called; the
  // line names neither the stored value nor the password.
  std::string geaendert = gespeichert.Utf8();
  // Replaces one character, choosing "B" where an "A" stands, so the value always differs from the
  // stored one and keeps its length.
  geaendert[geaendert.size() - 2] = geaendert[geaendert.size() - 2] == 'A' ? 'B' : 'A';
  Einstellung("EStatPWD", geaendert.c_str());
  u.Meldungen();
  referenz.clear();
  EXPECT_EQ(EStatDlg::CallEStatConnect(u.Mandant(), "VVESend", "<d/>", referenz, nullptr), -1);
  // Still 1 from the first sending, so the changed value never got as far as the payroll project.
  EXPECT_EQ(m_aufruf.anzahl, 1);
  const std::vector<std::string> zeilen = u.Meldungen();
  ASSERT_EQ(zeilen.size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this means "begins with";
  // what follows in the line is left open.
  EXPECT_EQ(zeilen[0].rfind("F: eSTATISTIK.core - Benutzerdaten: Das gespeicherte Passwort kann nicht gelesen werden!", 0),
            0u)
      << zeilen[0];
  EXPECT_EQ(zeilen[0].find(kPasswort), std::string::npos);
  // Leaving off the first six characters finds the stored value in the line even if it were
  // printed without its beginning.
  EXPECT_EQ(zeilen[0].find(geaendert.substr(6)), std::string::npos);
}

// Whether gdb may take a core dump of a child here: gdb is there and the
// tests do not run under the sanitizers (whose shadow memory gdb would walk).
bool KernabbildMoeglich() {
#if defined(__SANITIZE_ADDRESS__)
  // GCC announces the address sanitizer with this macro, Clang through __has_feature, so both have
  // to be asked.
  return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return false;
#endif
#endif
  // The shell's "command -v" ends with 0 if the program is found, and its output is thrown away.
  return std::system("command -v gdb >/dev/null 2>&1") == 0;
}

// A core dump taken while the payroll project has the credentials holds no
// password: password and credentials stay in guarded memory, which no dump
// takes, and the process is not dumpable meanwhile. The exchange runs in a
// child of a test process that never held the password in the clear (it
// knows it masked; another child encrypted it for the settings), and gdb
// dumps that child inside the exchange, as a crash reporter would.
TEST_F(EStatConnect, ACoreDumpTakenInsideTheExchangeHoldsNoPassword) {
  // The password is stored only after an exclusive-or with this mask. Applying the mask a second
  // time gives the clear text back, so the same step serves both ways.
  constexpr char kMaske = 0x2a;
  std::string maskiert;
  std::mt19937 zufall(std::random_device{}());
  // Letters and digits only, so the random password cannot contain the semicolon that the exchange
  // refuses.
  const std::string zeichen = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
  for (int i = 0; i < 24; ++i) maskiert += static_cast<char>(zeichen[zufall() % zeichen.size()] ^ kMaske);
  // Builds the clear text on demand. It may be called in the child that encrypts, and here only
  // after the dump is taken; an earlier call would leave the password in memory that the dumped
  // child inherits.
  const auto klar = [&] {
    std::string k = maskiert;
    for (char& c : k) c = static_cast<char>(c ^ kMaske);
    return k;
  };
  testsupport::TempDir dir;
  const std::string wertDatei = dir.File("wert");
  // The encrypted value travels through a file, because the encrypting child shares no memory with
  // this process.
  ASSERT_EQ(testsupport::ImEigenenProzess([&] {
              PtString gespeichert, fehler;
              if (!instkonf::VerschluesseleGeheimwert(PtString(klar()), gespeichert, fehler)) return 1;
              testsupport::WriteFile(wertDatei, gespeichert.Utf8());
              return 0;
            }),
            0);
  Einstellung("EStatPWD", testsupport::ReadFile(wertDatei).c_str());

  // The child stops inside the exchange: halt passes one character to the parent and keeps the
  // child waiting until the parent lets it go on.
  testsupport::AngehaltenerProzess kind([&](const testsupport::AngehaltenerProzess::Halt& halt) {
    // Another run on the data, on a workstation of its own.
    std::unique_ptr<RQManager> lauf = u.ZweiterArbeitsplatz();
    RQManager::SetCurrentRQManager(lauf.get());
    host::LohnProjekt::SetEStatUebertragung([&](std::ostream&, const PtString&, const instkonf::GeheimerText&,
                                                const PtString&, PtString&, const PtString& ergebnis) {
      // Tells whether it may be dumped, then waits for the dump.
      if (!halt(static_cast<char>(::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0)))) ::_exit(11);
      testsupport::WriteFile(ergebnis.Utf8(), "ErgebnisAnf\nREF\nErgebnisEnd\n");
      return 0;
    });
    std::string referenz;
    // The exchange has to finish properly after the dump as well: the child ends with 0 only if
    // the reference arrived, with 12 otherwise, and with 11 if the halt failed.
    const int rc = EStatDlg::CallEStatConnect(lauf->GetMandantByNr(1001), "VVESend", "<d/>", referenz, nullptr);
    return rc == 0 && referenz == "REF" ? 0 : 12;
  });
  ASSERT_TRUE(kind.Gestartet());
  const std::optional<char> gehalten = kind.WarteAufHalt();
  const bool erreicht = gehalten.has_value();
  // If the halt was not reached, the child counts as dumpable, so that a missing report cannot
  // look like a protected process.
  const char dumpbar = gehalten.value_or(1);
  const std::string kern = dir.File("kern");
  bool abgebildet = false;
  if (erreicht && KernabbildMoeglich()) {
    // gdb's output goes to a file, whose text later becomes the reason given when the test is
    // skipped.
    const std::string befehl = "gdb --nx --batch --readnever -p " + std::to_string(kind.Pid()) + " -ex 'gcore " + kern +
                               "' >" + dir.File("gdb.txt") + " 2>&1";
    // A dump counts as taken only if gdb ended with 0 and the file is really there.
    abgebildet = std::system(befehl.c_str()) == 0 && std::filesystem::exists(kern);
  }
  // Ends the wait before the first ASSERT, because an early return would leave the child standing
  // in the exchange.
  const int ende = kind.Ende();
  ASSERT_TRUE(erreicht) << "the exchange was not reached";
  EXPECT_EQ(ende, 0);
  // Not dumpable while it holds the password, whatever else may hold it.
  EXPECT_EQ(dumpbar, 0);
  // Skips only the search in the dump. The check that the process is not dumpable has already run,
  // also on machines without gdb.
  if (!abgebildet) GTEST_SKIP() << "no core dump here (no gdb, sanitizers, or no right to attach): "
                                << testsupport::ReadFile(dir.File("gdb.txt"));
  const std::string abbild = testsupport::ReadFile(kern);
  // A true dump of the child: the account id (no secret) is in its memory.
  EXPECT_NE(abbild.find("DEMO1001"), std::string::npos);
  // From here on the clear password may stand in this process, since the dump is already on disk.
  const std::string passwort = klar();
  EXPECT_EQ(
      std::search(abbild.begin(), abbild.end(), std::boyer_moore_horspool_searcher(passwort.begin(), passwort.end())),
      abbild.end())
      << "the password is in the core dump";
}

// No answer is prepared here, so the environment's own reply is used. It builds its reference from
// client, year and quarter of the document: client 1001, 2021 and 2 give "DEMO-1001-2021-2". That
// reference then goes into the fetch, whose protocol names it again.
TEST_F(EStatConnect, TheStandInSendsAndFetchesAProtocolWithoutErrors) {
  std::string referenz;
  const std::string dokument = "<DatML-RAW-D><jahr>2021</jahr><quartal>2</quartal></DatML-RAW-D>";
  ASSERT_EQ(EStatDlg::CallEStatConnect(u.Mandant(), "VVESend", dokument, referenz, nullptr), 0);
  EXPECT_EQ(referenz, "DEMO-1001-2021-2");
  std::string protokoll;
  ASSERT_EQ(EStatDlg::CallEStatConnect(u.Mandant(), "VVEReceive", "", referenz, &protokoll), 0);
  EXPECT_NE(protokoll.find("<pruefprotokoll>"), std::string::npos);
  EXPECT_NE(protokoll.find("DEMO-1001-2021-2"), std::string::npos);
}

TEST_F(EStatConnect, TheTransmissionDataShowTheStoredDocumentOrTheGeneratedOne) {
  // The dialog is only constructed and never shown; writing the transmission data needs no open
  // window.
  EStatDlg dlg(nullptr, TMonatJahr(), 0);
  // Without an order nothing is written and the result is -1.
  EXPECT_EQ(dlg.WriteEStatTransmissionLog(nullptr), -1);
  TRef<TAuftrag> a(new TAuftrag(u.Projekt(), 2030));
  a->SetStatus(16);
  a->SetAuftrag(-101, PtString("2021"));
  a->SetAuftrag(-102, PtString("2"));
  // An umlaut in the stored document shows whether the text keeps its UTF-8 on the way into the
  // list.
  a->SetAuftragDat(PtBlob("<?xml version=\"1.0\" encoding=\"UTF-8\"?><protokollwurzel><eintrag>Prüfung</eintrag>"
                          "</protokollwurzel>"));
  ASSERT_EQ(a->Store(), 0);
  ASSERT_EQ(dlg.WriteEStatTransmissionLog(a.Get()), 0);
  ASSERT_FALSE(dlg.GetUebertragungsAblage().empty());
  std::string text = testsupport::ReadFile(dlg.GetUebertragungsAblage());
  EXPECT_NE(text.find("Übertragungsdaten eSTATISTIK.core"), std::string::npos);
  EXPECT_NE(text.find("<eintrag>Prüfung</eintrag>"), std::string::npos);

  // Without stored data the document comes from the order's attributes.
  a->SetAuftragDat(PtBlob());
  // Stored again before writing, so the order's record no longer holds a document either. Year and
  // quarter are still there as attributes -101 and -102, and the new document can be generated.
  ASSERT_EQ(a->Store(), 0);
  ASSERT_EQ(dlg.WriteEStatTransmissionLog(a.Get()), 0);
  text = testsupport::ReadFile(dlg.GetUebertragungsAblage());
  EXPECT_NE(text.find("<DatML-RAW-D"), std::string::npos);
  EXPECT_NE(text.find("<DatML-RAW-D"), std::string::npos);
}

}  // namespace
