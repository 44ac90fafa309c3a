/*
 * Checks how secrets are encrypted into marked text with a key file, read back, and held in
 * memory. The key's path follows from the data folder, so tests that encrypt or decrypt first
 * point that folder at a temporary directory of their own. The first encryption there makes the
 * key, and later calls reuse it; reading never makes one. State that belongs to a whole process,
 * such as its dumpable mark, and the race for a new key are tried in forked children, which report
 * through exit codes and files. Memory protection is read from the kernel's own list of mappings.
 */
#include "instkonf/geheimwert.h"

#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "instkonf/instkonf.h"
#include "support/testsupport.h"

namespace fs = std::filesystem;

namespace {
// Encrypts for the tests and, as a side effect, makes the key file if the data folder has none
// yet. It uses EXPECT because ASSERT cannot be used in a function that returns a value; after a
// failure the caller goes on with whatever the call left in wert.
PtString Verschluesselt(const PtString& klar) {
  PtString wert, fehler;
  EXPECT_TRUE(instkonf::VerschluesseleGeheimwert(klar, wert, fehler)) << fehler;
  return wert;
}
}  // namespace

TEST(Geheimwert, RoundTripMakesTheKeyOnceOwnerOnly) {
  testsupport::TempDir dir;
  InstKonfSetDataFolder(dir.Path().string());
  const fs::path key = instkonf::SchluesseldateiPfad();
  EXPECT_EQ(key, dir.Path() / "schluessel" / "installation.key");
  // Asking for the path must not create the file.
  EXPECT_FALSE(fs::exists(key));

  // The text mixes a separator, an umlaut-range letter and the euro sign, so a loss in character
  // conversion would show as well as one in encryption.
  const PtString klar("Geheim;Straße 1€");
  const PtString wert = Verschluesselt(klar);
  ASSERT_TRUE(fs::exists(key));
  struct stat st {};
  ASSERT_EQ(::stat(key.c_str(), &st), 0);
  // The mask drops the file type bits from st_mode, leaving only the permissions to compare.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat(key.parent_path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  const std::string keyBytes = testsupport::ReadFile(key);
  EXPECT_EQ(keyBytes.size(), 32u);

  EXPECT_TRUE(instkonf::IstVerschluesselterWert(wert));
  // rfind with position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(wert.Bytes().rfind("$sbx1$", 0), 0u) << wert;
  EXPECT_EQ(wert.Bytes().find("Geheim"), std::string::npos);
  // A fresh nonce each time: the same secret never gives the same value.
  const PtString zweiter = Verschluesselt(klar);
  EXPECT_NE(wert, zweiter);
  EXPECT_EQ(testsupport::ReadFile(key), keyBytes) << "the key is made once";

  for (const PtString& w : {wert, zweiter}) {
    PtString gelesen, fehler;
    ASSERT_TRUE(instkonf::EntschluesseleGeheimwert(w, gelesen, fehler)) << fehler;
    EXPECT_EQ(gelesen, klar);
    EXPECT_EQ(gelesen.Bytes(), klar.Bytes());
  }
  // An empty secret must survive the round trip too, and not be reported as an error.
  PtString leer, fehler;
  ASSERT_TRUE(instkonf::EntschluesseleGeheimwert(Verschluesselt(PtString()), leer, fehler)) << fehler;
  EXPECT_EQ(leer, "");
}

TEST(Geheimwert, AValueWithoutTheMarkerIsReadAsItIs) {
  testsupport::TempDir dir;
  InstKonfSetDataFolder(dir.Path().string());
  // The marker counts only when it is complete and at the very start: "sbx1$x" lacks the first
  // dollar sign and " $sbx1$" begins with a space, so both are plain text.
  for (const char* alt : {"altesKennwort", "", "sbx1$x", " $sbx1$"}) {
    // The preset text shows that the result is really overwritten, also when the value read is
    // empty.
    PtString gelesen("vorher"), fehler;
    ASSERT_TRUE(instkonf::EntschluesseleGeheimwert(PtString(alt), gelesen, fehler)) << alt;
    EXPECT_EQ(gelesen, alt);
    EXPECT_FALSE(instkonf::IstVerschluesselterWert(PtString(alt)));
  }
  // Reading never makes a key.
  EXPECT_FALSE(fs::exists(instkonf::SchluesseldateiPfad()));
}

TEST(Geheimwert, AChangedValueOrAnotherKeyIsRefusedWithAClearLine) {
  testsupport::TempDir dir;
  InstKonfSetDataFolder(dir.Path().string());
  const PtString wert = Verschluesselt("Kennwort");
  std::string b = wert.Bytes();
  std::string gekippt = b;
  // An 'A' becomes 'B' and anything else becomes 'A', so the character is sure to differ while
  // staying a valid base64 letter. The value therefore still decodes and has to be refused for its
  // content.
  gekippt[b.size() - 3] = gekippt[b.size() - 3] == 'A' ? 'B' : 'A';
  struct Fall {
    std::string wert;
    const char* erwartet;
  };
  // Cutting four characters removes one whole base64 group, so the rest decodes and is reported as
  // changed. The bare marker and the text that is not base64 fail earlier and are reported as
  // damaged.
  const std::vector<Fall> faelle = {
      {gekippt, "verändert oder gehört zu einem anderen Installationsschlüssel"},
      {b.substr(0, b.size() - 4), "verändert oder gehört zu einem anderen Installationsschlüssel"},
      {"$sbx1$", "beschädigt"},
      {"$sbx1$kein base64!", "beschädigt"},
  };
  for (const Fall& f : faelle) {
    // A refusal must clear the preset text, so that a caller cannot go on with an old value.
    PtString gelesen("vorher"), fehler;
    EXPECT_FALSE(instkonf::EntschluesseleGeheimwert(PtString::FromCp1252(f.wert), gelesen, fehler)) << f.wert;
    EXPECT_EQ(gelesen, "") << f.wert;
    EXPECT_NE(fehler.Utf8().find(f.erwartet), std::string::npos) << fehler;
  }

  // Another installation's key opens nothing; a missing key is named.
  const fs::path key = instkonf::SchluesseldateiPfad();
  // Two steps follow: with no key the read fails, names the path and leaves the file absent; then
  // a new encryption makes a different key, under which the old value must still be refused.
  fs::remove(key);
  PtString gelesen, fehler;
  EXPECT_FALSE(instkonf::EntschluesseleGeheimwert(wert, gelesen, fehler));
  EXPECT_NE(fehler.Utf8().find("fehlt"), std::string::npos) << fehler;
  EXPECT_NE(fehler.Utf8().find(key.string()), std::string::npos) << fehler;
  EXPECT_FALSE(fs::exists(key));
  (void)Verschluesselt("neu");
  EXPECT_FALSE(instkonf::EntschluesseleGeheimwert(wert, gelesen, fehler));
  EXPECT_NE(fehler.Utf8().find("anderen Installationsschlüssel"), std::string::npos) << fehler;
}

TEST(Geheimwert, AKeyFileOthersMayReadOrOfTheWrongSizeIsNotUsed) {
  testsupport::TempDir dir;
  InstKonfSetDataFolder(dir.Path().string());
  const PtString wert = Verschluesselt("Kennwort");
  const fs::path key = instkonf::SchluesseldateiPfad();
  const std::string keyBytes = testsupport::ReadFile(key);

  // This turns mode 0600 into 0640, which is enough for the key to be refused for reading and for
  // encrypting alike.
  fs::permissions(key, fs::perms::group_read, fs::perm_options::add);
  PtString gelesen, neu, fehler;
  EXPECT_FALSE(instkonf::EntschluesseleGeheimwert(wert, gelesen, fehler));
  EXPECT_NE(fehler.Utf8().find("auch für andere Benutzer zugänglich"), std::string::npos) << fehler;
  EXPECT_FALSE(instkonf::VerschluesseleGeheimwert("x", neu, fehler));
  EXPECT_EQ(testsupport::ReadFile(key), keyBytes) << "a refused key file is left alone";

  // The replacement holds 4 bytes instead of 32.
  fs::remove(key);
  testsupport::WriteFile(key, "kurz");
  // Owner-only permissions are set again so that the file fails on its size and not on its access
  // rights.
  fs::permissions(key, fs::perms::owner_read | fs::perms::owner_write);
  // Encrypting must fail here and not make a new key over the file, since values stored under a
  // replaced key could no longer be opened.
  EXPECT_FALSE(instkonf::VerschluesseleGeheimwert("x", neu, fehler));
  EXPECT_NE(fehler.Utf8().find("beschädigt"), std::string::npos) << fehler;
  EXPECT_EQ(testsupport::ReadFile(key), "kurz");
}

TEST(Geheimwert, ProcessesMakingTheKeyAtOnceEndWithOneKey) {
  testsupport::TempDir dir;
  InstKonfSetDataFolder(dir.Path().string());
  // All children wait on the pipe until the parent closes it, then each
  // encrypts its own secret, needing the key that is not there yet.
  int tor[2];
  // Made before the forks so that the children inherit both ends.
  ASSERT_EQ(::pipe(tor), 0);
  constexpr int kKinder = 6;
  std::vector<pid_t> kinder;
  for (int i = 0; i < kKinder; ++i) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(tor[1]);
      // read returns 0 only when no process holds the write end any more. Each child therefore
      // closes its own copy first; otherwise it would wait on itself for ever.
      char c;
      while (::read(tor[0], &c, 1) > 0) {
      }
      PtString wert, fehler;
      // _exit ends the child without running the exit handlers or flushing the buffers it
      // inherited from the test process. Code 2 marks a failed encryption, which the parent sees
      // as a status other than 0.
      if (!instkonf::VerschluesseleGeheimwert(PtString("Kennwort " + std::to_string(i)), wert, fehler)) ::_exit(2);
      testsupport::WriteFile(dir.Path() / ("wert" + std::to_string(i)), wert.Bytes());
      ::_exit(0);
    }
    kinder.push_back(pid);
  }
  ::close(tor[0]);
  ::close(tor[1]);
  // All children have to be finished before the folder is listed, or a file still being made could
  // be counted.
  for (pid_t pid : kinder) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  // One key, no half-made files left, and every child's value opens with it.
  std::vector<std::string> dateien;
  for (const auto& e : fs::directory_iterator(dir.Path() / "schluessel")) dateien.push_back(e.path().filename());
  EXPECT_EQ(dateien, std::vector<std::string>{"installation.key"});
  for (int i = 0; i < kKinder; ++i) {
    PtString gelesen, fehler;
    // If two children had used different keys, at least one of these values would not open with
    // the key that remained.
    const std::string wert = testsupport::ReadFile(dir.Path() / ("wert" + std::to_string(i)));
    ASSERT_TRUE(instkonf::EntschluesseleGeheimwert(PtString::FromCp1252(wert), gelesen, fehler)) << fehler;
    EXPECT_EQ(gelesen, PtString("Kennwort " + std::to_string(i)));
  }
}

namespace {
// The flags of the mapping that holds the address, as /proc/self/smaps
// lists them ("rd wr mr ... dd"); empty when no mapping holds it.
std::string SeitenMerkmale(const void* adresse) {
  std::ifstream smaps("/proc/self/smaps");
  const auto a = reinterpret_cast<uintptr_t>(adresse);
  bool drin = false;
  for (std::string zeile; std::getline(smaps, zeile);) {
    uintptr_t von = 0, bis = 0;
    // Only a mapping's header line, such as "7f00-7f10 rw-p", yields both numbers. A field line
    // like "AnonHugePages:" gives at most its 'A' as a hex digit and then lacks the dash. The
    // field lines of a mapping follow its header, so drin stays valid until the next header.
    if (std::sscanf(zeile.c_str(), "%" SCNxPTR "-%" SCNxPTR " ", &von, &bis) == 2 && zeile.find(' ') > zeile.find('-')) {
      // The end address is exclusive; it may already be the start of the next mapping.
      drin = a >= von && a < bis;
      continue;
    }
    // "VmFlags:" has 8 characters, so the rest keeps its leading blank. With the blank added at
    // the end, a search for " dd " finds the flag in any position.
    if (drin && zeile.rfind("VmFlags:", 0) == 0) return zeile.substr(8) + " ";
  }
  return std::string();
}
}  // namespace

// A buffer for a secret is kept out of core dumps: every page it spans is
// marked so ("dd"), whatever its size.
TEST(Geheimwert, TheBufferOfASecretIsMarkedNotToBeDumped) {
  // With pages of 4096 bytes, 5000 bytes cannot fit on one page, so the first and last byte
  // checked below lie on different pages.
  for (size_t groesse : {size_t{1}, size_t{32}, size_t{5000}}) {
    SCOPED_TRACE(groesse);
    instkonf::GeheimerPuffer puffer(groesse);
    ASSERT_NE(puffer.Daten(), nullptr);
    EXPECT_EQ(puffer.Groesse(), groesse);
    for (const unsigned char* p : {puffer.Daten(), puffer.Daten() + groesse - 1}) {
      const std::string merkmale = SeitenMerkmale(p);
      ASSERT_FALSE(merkmale.empty());
      EXPECT_NE(merkmale.find(" dd "), std::string::npos) << merkmale;
    }
    // Writable as any buffer.
    std::fill(puffer.Daten(), puffer.Daten() + groesse, 0x5a);
  }
}

// Once the process holds a secret in the clear (read or stored), it is no
// longer dumped: its copies in texts cannot all be marked. Tried in a child,
// since the mark stays with the process.
TEST(Geheimwert, HoldingASecretKeepsTheProcessOutOfCoreDumps) {
  testsupport::TempDir dir;
  InstKonfSetDataFolder(dir.Path().string());
  // Encrypted before the forks, so that the children only have to read it and the key file already
  // exists.
  const PtString wert = Verschluesselt("Kennwort");
  // schritt runs in the child and returns whether the step itself worked, apart from what it did
  // to the mark.
  struct Fall {
    const char* name;
    std::function<bool()> schritt;
    int dumpbar;  // PR_GET_DUMPABLE afterwards
  };
  const Fall faelle[] = {
      {"nothing read", [] { return true; }, 1},
      {"an empty value read",
       [] {
         PtString klar, fehler;
         return instkonf::EntschluesseleGeheimwert(PtString(), klar, fehler);
       },
       1},
      {"an encrypted value read",
       [&wert] {
         PtString klar, fehler;
         return instkonf::EntschluesseleGeheimwert(wert, klar, fehler) && klar == "Kennwort";
       },
       0},
      {"an old value in the clear read",
       [] {
         PtString klar, fehler;
         return instkonf::EntschluesseleGeheimwert(PtString("alt"), klar, fehler);
       },
       0},
      {"a secret stored",
       [] {
         PtString gespeichert, fehler;
         return instkonf::VerschluesseleGeheimwert(PtString("neu"), gespeichert, fehler);
       },
       0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
      // The child starts dumpable whatever the test process did before.
      if (::prctl(PR_SET_DUMPABLE, 1, 0, 0, 0) != 0 || !f.schritt()) std::_Exit(10);
      // The exit code carries the mark to the parent. A failed step exits with 10, which matches
      // neither expected value, 0 or 1.
      std::_Exit(::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), f.dumpbar);
  }
}

// A password read for handing on stays in guarded memory, also as the text
// made of it grows (the credentials of an exchange), and is wiped when
// emptied.
TEST(Geheimwert, ASecretTextStaysInGuardedMemory) {
  testsupport::TempDir dir;
  InstKonfSetDataFolder(dir.Path().string());
  // An encrypted value and one stored in the clear must end up in the same kind of memory.
  for (const PtString& gespeichert : {Verschluesselt("Kennwort"), PtString("Kennwort")}) {
    SCOPED_TRACE(gespeichert.Utf8());
    instkonf::GeheimerText text;
    PtString fehler;
    ASSERT_TRUE(instkonf::EntschluesseleGeheimwert(gespeichert, text, fehler)) << fehler;
    EXPECT_EQ(text.Bytes(), "Kennwort");
    // The text grows from 8 to 5009 bytes, more than one page of 4096, so the first buffer of a
    // short text is unlikely to be enough.
    const std::string lang(5000, 'x');
    ASSERT_TRUE(text.Haenge(";") && text.Haenge(lang));
    EXPECT_EQ(text.Bytes(), "Kennwort;" + lang);
    // The pointers are fetched anew after the appends, because growing may move the text.
    for (const char* p : {text.Bytes().data(), text.Bytes().data() + text.Bytes().size() - 1})
      EXPECT_NE(SeitenMerkmale(p).find(" dd "), std::string::npos);
    // This pointer is read again after Empty(), so the check depends on Empty() wiping in place
    // and keeping the buffer allocated.
    const char* vorher = text.Bytes().data();
    text.Empty();
    EXPECT_TRUE(text.IsEmpty());
    // The length 8 is given explicitly because a view made from the literal alone would end at its
    // first zero. It covers the bytes where "Kennwort" stood.
    EXPECT_EQ(std::string_view(vorher, 8), std::string_view("\0\0\0\0\0\0\0\0", 8));
  }
  // A changed value leaves nothing behind.
  instkonf::GeheimerText text;
  PtString fehler;
  // The text is filled first, so finding it empty after the refusal proves that old content is
  // dropped as well.
  EXPECT_TRUE(text.Haenge("alt"));
  std::string geaendert = Verschluesselt("Kennwort").Utf8();
  geaendert[geaendert.size() - 2] = geaendert[geaendert.size() - 2] == 'A' ? 'B' : 'A';
  EXPECT_FALSE(instkonf::EntschluesseleGeheimwert(PtString(geaendert), text, fehler));
  EXPECT_TRUE(text.IsEmpty());
}
