// Writing a file order survives a crash at every step: the next run either
// finishes the marking of a complete file or removes the unfinished one and
// writes the messages again; backups are never overwritten; a client whose
// lock another workstation holds is not written.
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "bbase/zmvauftrag.h"
#include "bbase/zmvlock.h"
#include "business/kzmv/zmventgelt/dateifixture.h"
#include "vakit/dateischreiber.h"

namespace {

using namespace dateitest;
using meldedatei::Schritt;
using vakit::schreibtest::Aufruf;

class AbsturzTest : public DateiTest {
 protected:
  AbsturzTest() {
    SetzeZaehler(5);
    m_meldung.Reset(Meldung().Release());
    m_datei.Reset(Datei({m_meldung.Get()}).Release());
  }
  ~AbsturzTest() override {
    meldedatei::HalteAn(Schritt::Keiner);
    vakit::schreibtest::KeineStoerung();
  }

  // What the next run does: interrupted writes first, then every file order
  // that is still provided.
  void NaechsterLauf() {
    ZMVEntgelt entgelt(Projekt(), TMonatJahr(), false);
    std::unique_ptr<ZMVLock> sperre;
    ASSERT_EQ(entgelt.BeginneSchreiben(sperre, nullptr), 0);
    sperre.reset();
    if (Status(m_datei.Get()) == 1) {
      TRef<TAuftrag> d = Gespeichert(m_datei.Get());
      ASSERT_EQ(Schreibe(d.Get()), 0);
    }
  }
  // Exactly one file with number 5, equal to its one backup, everything
  // marked and counted once.
  void EinmalGeschrieben() {
    EXPECT_EQ(Dateien(m_ziel), std::vector<std::string>{"EEEL0001"});
    EXPECT_EQ(Dateien(m_sicherung / "87654322"), std::vector<std::string>{"12345678.005"});
    const std::string datei = testsupport::ReadFile(m_ziel / "EEEL0001");
    EXPECT_EQ(testsupport::ReadFile(m_sicherung / "87654322" / "12345678.005"), datei);
    EXPECT_EQ(datei, Vosz(5) + Dsko() + Nachricht(Gespeichert(m_meldung.Get()).Get()) + Ncsz(5, 2));
    EXPECT_EQ(Zaehler(), 6);
    EXPECT_EQ(Status(m_meldung.Get()), 128);
    EXPECT_EQ(Status(m_datei.Get()), 16);
    TRef<TAuftrag> d = Gespeichert(m_datei.Get());
    EXPECT_EQ(d->GetRecord()->HasAttribut(meldedatei::kAbsicht) ? d->GetRecord()->GetAttribut(meldedatei::kAbsicht)
                                                                 : PtString(),
              "");
  }

  TRef<TAuftrag> m_meldung;
  TRef<TAuftrag> m_datei;
};

TEST_F(AbsturzTest, ACrashAtAnyStepIsFinishedOrUndoneByTheNextRun) {
  // The stop between the target's temporary and final name is the file
  // writer's: before the second file (backup, then target) takes its name.
  struct Fall {
    Schritt schritt;
    bool bVorZielname;
    const char* name;
    bool bZielDa;  // the target has its final name when the crash comes
  };
  const Fall faelle[] = {
      {Schritt::Sicherung, false, "backup written", false},
      {Schritt::Keiner, true, "target written under its temporary name", false},
      {Schritt::Umbenennen, false, "target under its final name", true},
      {Schritt::Markierung, false, "inside the marking", true},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    fs::remove_all(m_ziel);
    fs::remove_all(m_sicherung);
    SetzeZaehler(5);
    m_meldung.Reset(Meldung().Release());
    m_datei.Reset(Datei({m_meldung.Get()}).Release());

    meldedatei::HalteAn(f.schritt);
    if (f.bVorZielname) vakit::schreibtest::HalteAn(1);
    EXPECT_EQ(Schreibe(m_datei.Get()), meldedatei::kAngehalten);
    // The crash left the stored state as it was before the file.
    EXPECT_EQ(Zaehler(), 5);
    EXPECT_EQ(Status(m_meldung.Get()), 1);
    EXPECT_EQ(Status(m_datei.Get()), 1);
    EXPECT_EQ(fs::exists(m_ziel / "EEEL0001"), f.bZielDa);

    NaechsterLauf();
    EinmalGeschrieben();
    // Nothing temporary is left behind.
    for (const auto& e : fs::recursive_directory_iterator(m_dir.Path()))
      EXPECT_EQ(e.path().filename().string().find("~zmv"), std::string::npos) << e.path();
  }
}

TEST_F(AbsturzTest, AFailingDiskIsReportedNamingTheFileAndTheNextRunWritesTheMessages) {
  // A full disk or a read-only folder at each call of the writing, for the
  // backup (written first) and for the target: the run says which file it
  // could not write and why, no file is left under a final name or a
  // temporary one, nothing is marked or counted, and the next run writes
  // the messages once.
  const fs::path sicherung = m_sicherung / "87654322" / "12345678.005";
  const fs::path ziel = m_ziel / "EEEL0001";
  const std::string vonSicherung = "F: Die Sicherungsdatei \"" + sicherung.string() +
                                   "\" konnte nicht geschrieben werden (%); es wurde keine Meldedatei geschrieben.";
  const std::string vonZiel = "F: Die Meldedatei \"" + ziel.string() +
                              "\" konnte nicht geschrieben werden (%); die Sicherungsdatei wurde wieder entfernt.";
  struct Fall {
    Aufruf aufruf;
    int nFehler;
    int nDanach;  // 0 the backup, 1 the target
    const char* name;
  };
  const Fall faelle[] = {
      {Aufruf::Oeffnen, EROFS, 0, "backup folder read-only"},  {Aufruf::Schreiben, ENOSPC, 0, "backup disk full"},
      {Aufruf::Fsync, EIO, 0, "backup not synced"},            {Aufruf::Einsetzen, EROFS, 0, "backup not named"},
      {Aufruf::OrdnerSync, EIO, 0, "backup folder not synced"}, {Aufruf::Oeffnen, EACCES, 1, "target folder locked"},
      {Aufruf::Schreiben, ENOSPC, 1, "target disk full"},      {Aufruf::Fsync, EIO, 1, "target not synced"},
      {Aufruf::Einsetzen, ENOSPC, 1, "target not named"},    {Aufruf::OrdnerSync, EIO, 1, "target folder not synced"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    fs::remove_all(m_ziel);
    fs::remove_all(m_sicherung);
    SetzeZaehler(5);
    m_meldung.Reset(Meldung().Release());
    m_datei.Reset(Datei({m_meldung.Get()}).Release());
    GetMessageQueue().Clear();
    m_env.m_display.m_shown.clear();

    vakit::schreibtest::StoereAufruf(f.aufruf, f.nFehler, f.nDanach);
    EXPECT_EQ(Schreibe(m_datei.Get()), -1);
    std::string erwartet = f.nDanach == 0 ? vonSicherung : vonZiel;
    erwartet.replace(erwartet.find('%'), 1, vakit::SystemGrund(f.nFehler));
    const std::vector<std::string> zeilen = Zeilen();
    EXPECT_NE(std::find(zeilen.begin(), zeilen.end(), erwartet), zeilen.end()) << erwartet;
    for (const fs::path& ordner : {m_ziel, m_sicherung}) {
      if (!fs::exists(ordner)) continue;
      for (const auto& e : fs::recursive_directory_iterator(ordner)) {
        EXPECT_FALSE(e.is_regular_file()) << e.path();
      }
    }
    EXPECT_EQ(Zaehler(), 5);
    EXPECT_EQ(Status(m_meldung.Get()), 1);
    EXPECT_EQ(Status(m_datei.Get()), 1);
    EXPECT_EQ(Attr(Gespeichert(m_datei.Get()).Get(), meldedatei::kAbsicht), "");

    NaechsterLauf();
    EinmalGeschrieben();
  }
}

TEST_F(AbsturzTest, AnUnfinishedFileThatIsNotOursStaysWhereItIs) {
  // The crash came after the target name was chosen; meanwhile a file of
  // that name appeared that is not this file: it is left alone and the file
  // order is written again under the next free name.
  vakit::schreibtest::HalteAn(1);
  ASSERT_EQ(Schreibe(m_datei.Get()), meldedatei::kAngehalten);
  testsupport::WriteFile(m_ziel / "EEEL0001", "fremd");
  NaechsterLauf();
  EXPECT_EQ(testsupport::ReadFile(m_ziel / "EEEL0001"), "fremd");
  EXPECT_EQ(Dateien(m_ziel), (std::vector<std::string>{"EEEL0001", "EEEL0002"}));
  EXPECT_EQ(testsupport::ReadFile(m_ziel / "EEEL0002"),
            testsupport::ReadFile(m_sicherung / "87654322" / "12345678.005"));
  EXPECT_EQ(Status(m_meldung.Get()), 128);
  EXPECT_EQ(Zaehler(), 6);
}

TEST_F(AbsturzTest, ABackupIsNeverOverwritten) {
  // A backup of number 5 is there already (a file order written and
  // deleted again, whose number comes back): the new one gets its own name.
  fs::create_directories(m_sicherung / "87654322");
  testsupport::WriteFile(m_sicherung / "87654322" / "12345678.005", "alt");
  ASSERT_EQ(Schreibe(m_datei.Get()), 0);
  EXPECT_EQ(testsupport::ReadFile(m_sicherung / "87654322" / "12345678.005"), "alt");
  EXPECT_EQ(testsupport::ReadFile(m_sicherung / "87654322" / "12345678.005-2"),
            testsupport::ReadFile(m_ziel / "EEEL0001"));

  // A repeat writing keeps its number and gets a backup of its own too.
  TRef<TAuftrag> d = Gespeichert(m_datei.Get());
  ASSERT_EQ(Schreibe(d.Get(), true), 0);
  EXPECT_EQ(Dateien(m_sicherung / "87654322"),
            (std::vector<std::string>{"12345678.005", "12345678.005-2", "12345678.005-3"}));
  EXPECT_EQ(testsupport::ReadFile(m_sicherung / "87654322" / "12345678.005-3"),
            testsupport::ReadFile(m_ziel / "EEEL0002"));
}

TEST_F(AbsturzTest, AClientLockedElsewhereIsNotWritten) {
  auto zweiter = m_env.ZweiterArbeitsplatz();
  ZMVLock dort(zweiter->GetGlobalBase(), ZMVLock::kMandantLock);
  ASSERT_EQ(dort.LockVorgang(Mandant()->GetMandantNr()), 0);
  EXPECT_EQ(Schreibe(m_datei.Get()), -1);
  EXPECT_EQ(Zaehler(), 5);
  EXPECT_EQ(Status(m_meldung.Get()), 1);
  EXPECT_FALSE(fs::exists(m_ziel / "EEEL0001"));
  EXPECT_EQ(Zeilen(), std::vector<std::string>{"F: Der Mandant 1001 wird gerade an einem anderen Arbeitsplatz "
                                               "bearbeitet; es wurde keine Datei geschrieben."});

  // The caller's own lock is used and stays held afterwards.
  ASSERT_EQ(dort.UnlockVorgang(Mandant()->GetMandantNr()), 0);
  ZMVLock hier(Mandant()->GetManager()->GetGlobalBase(), ZMVLock::kMandantLock);
  ASSERT_EQ(hier.LockVorgang(Mandant()->GetMandantNr()), 0);
  EXPECT_EQ(Schreibe(m_datei.Get()), 0);
  EXPECT_TRUE(hier.HaeltVorgang(Mandant()->GetMandantNr()));
  EXPECT_EQ(dort.LockVorgang(Mandant()->GetMandantNr()), -1);
}

TEST_F(AbsturzTest, ADamagedIntentStopsTheRunAndNamesTheFile) {
  // The file was complete under its final name when the run stopped; its
  // stored intent was damaged since: nothing is marked by a guess, the next
  // run stops and says which file it is.
  meldedatei::HalteAn(Schritt::Umbenennen);
  ASSERT_EQ(Schreibe(m_datei.Get()), meldedatei::kAngehalten);
  const std::string erwartet = "F: Die gespeicherte Absicht der unterbrochenen Meldedatei \"" +
                               (m_ziel / "EEEL0001").string() +
                               "\" ist beschädigt; es wurde keine Datei geschrieben.";
  struct Fall {
    int nId;
    const char* text;
  };
  const Fall faelle[] = {{meldedatei::kAbsichtMeldungen, "1001:abc:N"},
                         {meldedatei::kAbsichtMeldungen, "1001:7"},
                         {meldedatei::kAbsichtMeldungen, "1001:7:X"},
                         {meldedatei::kAbsichtMeldungen, "99999999999999999999999:7:N"},
                         {meldedatei::kAbsichtZaehler, "6x"},
                         {meldedatei::kAbsichtEmpfaenger, ""}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.text);
    TRef<TAuftrag> d = Gespeichert(m_datei.Get());
    const PtString vorher = Attr(d.Get(), f.nId);
    d->SetAuftrag(f.nId, PtString(f.text));
    ASSERT_EQ(d->Store(), 0);
    GetMessageQueue().Clear();
    ZMVEntgelt entgelt(Projekt(), TMonatJahr(), false);
    std::unique_ptr<ZMVLock> sperre;
    EXPECT_EQ(entgelt.BeginneSchreiben(sperre, nullptr), -1);
    const std::vector<std::string> zeilen = Zeilen();
    EXPECT_NE(std::find(zeilen.begin(), zeilen.end(), erwartet), zeilen.end());
    EXPECT_EQ(Status(m_meldung.Get()), 1);
    EXPECT_EQ(Status(m_datei.Get()), 1);
    EXPECT_EQ(Zaehler(), 5);
    d->SetAuftrag(f.nId, vorher);
    ASSERT_EQ(d->Store(), 0);
  }
  // Mended, the intent is finished as usual.
  NaechsterLauf();
  EinmalGeschrieben();
}

}  // namespace
