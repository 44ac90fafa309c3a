/*
 * Checks how the application opens, converts, closes and deletes the project data of one demo
 * client. Several tests store forms first, then read the version, which creates the marker record,
 * and only then call PruefeVersion or LoadProjekt on that state. The fixture supplies application,
 * client and main window, while mfc::Umgebung::Get() is a global that collects message boxes and
 * wait cursors and lets a test replace the pause between lock attempts. Contention is played
 * through twice, once by a second workstation in the same process and once by a forked child.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "formspeicher/zmvformular.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularmanager.h"
#include "formzmv/tzmvformularset.h"
#include "prjzmvip/tzmvproject.h"
#include "src/zmvapp.h"
#include "basis/zmvbefehle.h"
#include "support/uzmvumgebung.h"
#include "trq/fvassert.h"
#include "vakit/messagequeue.h"

namespace {

using testsupport::UzmvUmgebung;

const char* const kWarten = "Warten auf einen anderen Arbeitsplatz; bitte haben Sie etwas Geduld ...";

class Projekte : public ::testing::Test {
 protected:
  // A stored form of the demo client (employee 1).
  TRef<TZMVFormular> Formular(long formularId) {
    TZMVFormularSet* set = nullptr;
    PtString alle;
    EXPECT_EQ(u.Projekt()->GetManager()->GetFormularSet(set, 0, alle), 0);
    TRef<TZMVFormularSet> halter(set);
    TZMVFormular* neu = nullptr;
    EXPECT_EQ(set->CreateFormular(neu, formularId, "", PtDate::Null(), PtDate::Null(), PtDate::Null(), PtDate::Null()),
              0);
    TRef<TZMVFormular> f(neu);
    // The EXPECT macros above do not stop the test, so a failed creation can arrive here as an
    // empty reference.
    if (f) {
      EXPECT_EQ(f->BeginUpdate(), 0);
      // Employee number 1 set here is what the conversion test later finds as m_dwKey in each
      // converted form.
      EXPECT_EQ(f->SetANNr(0, 1), 0);
      EXPECT_EQ(f->CommitUpdate(0), 0);
    }
    return f;
  }
  PtBase* Basis() { return u.Mandant()->GetBase(); }
  // The query carries no condition, so the result includes the version marker (m_Type 1) once it
  // exists.
  std::vector<std::shared_ptr<ZmvFormular>> Alle(PtBase* base) {
    ZmvFormularIndirectLSet liste;
    EXPECT_EQ(ZmvFormularAllSet(base).Query(ZmvFormularQuery(), liste), 0);
    return liste.Records();
  }
  // Reading has a side effect: a database without a marker gets one, so Alle() then returns one
  // record more. The start value -1 keeps a read that sets nothing from passing as version 0.
  int Version(PtBase* base) {
    int v = -1;
    EXPECT_EQ(u.App()->LeseVersion(base, v), 0);
    return v;
  }
  std::vector<std::string> Boxen() {
    std::vector<std::string> out;
    for (const auto& b : mfc::Umgebung::Get().m_boxes) out.push_back(b.text.Utf8());
    return out;
  }

  UzmvUmgebung u;
};

TEST_F(Projekte, DatabaseWithoutMarkerIsConvertedOnceWithItsProgress) {
  Formular(110121);
  Formular(4607);  // a statistics office's form
  Formular(100);
  Formular(101);
  // Four stored forms and the marker made on the first read: five records.
  ASSERT_EQ(Version(Basis()), 0);
  // The count depends on the version read before it; without that read there would be four
  // records.
  ASSERT_EQ(Alle(Basis()).size(), 5u);

  ASSERT_EQ(u.App()->PruefeVersion(&u.Satz()), 0);
  EXPECT_EQ(Version(Basis()), 1);
  // The marker counts as a step too: i * 100 / 5 for i = 0 to 4 gives 0, 20, 40, 60, 80. The zero
  // before them belongs to the start and the two after them to the end, where index 6 is the
  // closing text.
  EXPECT_EQ(u.m_display.m_progressPercent, (std::vector<int>{0, 0, 20, 40, 60, 80, 0, 0}));
  EXPECT_EQ(u.m_display.m_progress.front().Utf8(),
            "Datenbankkonvertierung ZMV. Erweiterung der Formular Attribute. Bitte warten!...");
  EXPECT_EQ(u.m_display.m_progress[6].Utf8(), "... beendet");
  EXPECT_EQ(mfc::Umgebung::Get().m_nWarteCursorGesamt, 1);
  // One wait cursor was shown in total and none is left, so showing and removing it are balanced.
  EXPECT_EQ(mfc::Umgebung::Get().m_nWarteCursor, 0);
  for (const auto& satz : Alle(Basis())) {
    if (satz->m_Type == 1) continue;
    EXPECT_EQ(satz->m_dwKey, 1u);
    // Despite its name, m_ArbeitnehmerID is compared with form ids here: 4607 must get type 0,
    // while 110121, 100 and 101 get type 1.
    EXPECT_EQ(satz->m_FormularTyp, satz->m_ArbeitnehmerID == 4607 ? 0 : 1) << satz->m_ArbeitnehmerID;
  }
  // Alle() returns a new vector on each call, so begin and end must come from this one copy.
  const auto alle = Alle(Basis());
  auto krankengeld = std::find_if(alle.begin(), alle.end(), [](auto& s) { return s->m_ArbeitnehmerID == 110121; });
  ASSERT_NE(krankengeld, alle.end());
  EXPECT_EQ((*krankengeld)->m_Bezeichnung.Utf8(), "Entgeltbescheinigung Krankengeld");

  // Version 1: no lock, no progress, nothing converted again.
  u.m_display.m_progress.clear();
  EXPECT_EQ(u.App()->PruefeVersion(&u.Satz()), 0);
  EXPECT_TRUE(u.m_display.m_progress.empty());
  EXPECT_EQ(u.App()->PruefeVersion(nullptr), -1);
}

TEST_F(Projekte, WaitsForAnotherWorkstationThatConvertsMeanwhile) {
  Formular(110121);
  ASSERT_EQ(Version(Basis()), 0);
  auto zweiter = u.ZweiterArbeitsplatz();
  PtBase* andere = zweiter->GetMandantByNr(1001)->GetBase();
  std::shared_ptr<ZmvFormular> marker;
  // The marker is fetched through the second workstation's own base, so the lock belongs to that
  // one and not to the base of the workstation that loads.
  ASSERT_EQ(u.App()->GetVersionsMarker(andere, marker), 0);
  ASSERT_EQ(marker->Lock(), 0);

  int pausen = 0;
  // The hook runs inside LoadProjekt in place of a real wait, which lets this single thread play
  // the other workstation.
  mfc::Umgebung::Get().m_pause = [&](int ms) {
    EXPECT_EQ(ms, 1000);
    // The other workstation finishes its conversion during the second wait.
    if (++pausen == 2) {
      // Entry 1 holds the version as text. It is stored before the unlock, so whoever gets the
      // lock next already reads version 1 and has nothing to convert.
      marker->m_MapString.SetAt(1, PtString("1"));
      ASSERT_EQ(marker->Store(), 0);
      ASSERT_EQ(marker->Unlock(), 0);
    }
  };
  ASSERT_EQ(u.App()->LoadProjekt(&u.Satz(), &u.Hauptfenster()), 0);
  EXPECT_EQ(pausen, 2);
  const auto& verlauf = u.Hauptfenster().GetStatusBar()->History();
  ASSERT_EQ(verlauf.size(), 2u);  // the text once, then cleared
  EXPECT_EQ(verlauf[0].second.Utf8(), kWarten);
  EXPECT_TRUE(verlauf[1].second.IsEmpty());
  EXPECT_TRUE(u.m_display.m_progress.empty());  // the other one converted
  EXPECT_EQ(Version(Basis()), 1);
}

TEST_F(Projekte, LockKeptByASecondProcessStopsLoadingAfterItsBound) {
  Formular(110121);
  ASSERT_EQ(Version(Basis()), 0);
  std::shared_ptr<ZmvFormular> marker;
  ASSERT_EQ(u.App()->GetVersionsMarker(Basis(), marker), 0);
  const std::string pfad = Basis()->GetPath();
  const int64_t oid = marker->GetOid();
  // The child reports through gesperrt whether it has the lock; the parent tells it through ende
  // to finish.
  int gesperrt[2], ende[2];
  ASSERT_EQ(pipe(gesperrt), 0);
  ASSERT_EQ(pipe(ende), 0);
  pid_t kind = fork();
  ASSERT_GE(kind, 0);
  if (kind == 0) {
    // The child opens the database anew by its path, so the lock is held by its own process and
    // not through the base inherited from the parent.
    auto base = PtBase::Open(pfad);
    char c = base && base->LockRecord(oid) == 0 ? 'j' : 'n';
    if (write(gesperrt[1], &c, 1) != 1) _exit(2);
    if (read(ende[0], &c, 1) != 1) _exit(3);
    // _exit leaves without running the destructors and test code copied from the parent. Codes 2
    // and 3 tell which pipe failed, and the parent expects 0.
    _exit(0);
  }
  char c = 0;
  // This read blocks until the child has answered, so loading cannot start before the lock is
  // taken.
  ASSERT_EQ(read(gesperrt[0], &c, 1), 1);
  ASSERT_EQ(c, 'j');

  int pausen = 0;
  // The pause only counts, so all attempts up to the bound run without real waiting.
  mfc::Umgebung::Get().m_pause = [&](int) { ++pausen; };
  EXPECT_EQ(u.App()->LoadProjekt(&u.Satz(), &u.Hauptfenster()), -2);
  EXPECT_EQ(pausen, ZMVApp::VersionsLockVersuche());
  EXPECT_EQ(Boxen(), (std::vector<std::string>{"Der Mandant wird an einem anderen Arbeitsplatz bearbeitet. Das Projekt "
                                                "kann zurzeit nicht geladen werden."}));
  EXPECT_EQ(Version(Basis()), 0);  // nothing converted
  EXPECT_EQ(u.App()->GetMenuHandle(), nullptr);

  ASSERT_EQ(write(ende[1], "x", 1), 1);
  int status = 0;
  // Waiting for the child's end comes before the next load, which needs the lock to be gone.
  ASSERT_EQ(waitpid(kind, &status, 0), kind);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // The process is gone and its lock with it.
  mfc::Umgebung::Get().m_pause = nullptr;
  EXPECT_EQ(u.App()->LoadProjekt(&u.Satz(), &u.Hauptfenster()), 0);
  EXPECT_EQ(Version(Basis()), 1);
  for (int fd : {gesperrt[0], gesperrt[1], ende[0], ende[1]}) close(fd);
}

TEST_F(Projekte, LoadingInstallsMenuAcceleratorsAndResourcePath) {
  ASSERT_EQ(u.App()->LoadProjekt(&u.Satz(), &u.Hauptfenster()), 0);
  HMENU menue = u.App()->GetMenuHandle();
  ASSERT_NE(menue, nullptr);
  EXPECT_EQ(menue->GetResourceId(), 2u);
  EXPECT_EQ(menue->GetOwner(), GetModulInstance());
  EXPECT_EQ(u.Hauptfenster().GetMenu(), menue);  // through the MDI client
  EXPECT_EQ(u.Hauptfenster().MenuBarDrawCount(), 1);
  ASSERT_NE(u.Hauptfenster().m_hAccelTable, nullptr);
  EXPECT_EQ(u.Hauptfenster().m_hAccelTable->owner, GetModulInstance());
  // Ctrl+S saves the form of the active window.
  EXPECT_EQ(u.Hauptfenster().m_hAccelTable->keys,
            (std::vector<std::pair<PtString, UINT>>{{PtString("Strg+N"), zmv::kBefehlNeu},
                                                    {PtString("Strg+S"), zmv::kBefehlSpeichern},
                                                    {PtString("Strg+P"), zmv::kBefehlDrucken}}));
  EXPECT_EQ(u.Anwendung().GetAppResource()->GetCurrentResPath().Utf8(), "ZMV");
  EXPECT_EQ(AfxGetResourceHandle(), GetModulInstance());
  EXPECT_EQ(u.App()->GetMandant(), u.Mandant());

  // A second load keeps the one menu.
  const int menues = CMenu::LiveCount();
  ASSERT_EQ(u.App()->LoadProjekt(&u.Satz(), &u.Hauptfenster()), 0);
  EXPECT_EQ(u.App()->GetMenuHandle(), menue);
  EXPECT_EQ(CMenu::LiveCount(), menues);
  EXPECT_EQ(u.App()->DestroyMenu(), 0);
  EXPECT_EQ(u.App()->GetMenuHandle(), nullptr);
  EXPECT_EQ(CMenu::LiveCount(), menues - 1);

  Mandant fremd(4711);
  EXPECT_EQ(u.App()->LoadProjekt(&fremd, &u.Hauptfenster()), -1);
  EXPECT_EQ(Boxen(), (std::vector<std::string>{"Projekt kann nicht geladen werden, da die Mandantendatenbank fehlt."}));
}

TEST_F(Projekte, CloseProjectSavesAndClosesOnlyWithItsFlag) {
  u.OeffneFenster(new CDocument);
  u.OeffneFenster(new CDocument);
  // The flag is the third argument: with 0 both windows stay open, with 1 the list and the MDI
  // children are empty.
  EXPECT_EQ(u.App()->CloseProjekt(0, 0, 0), 0);
  EXPECT_EQ(u.App()->GetFensterListe().size(), 2u);
  EXPECT_EQ(u.App()->CloseProjekt(0, 0, 1), 0);
  EXPECT_TRUE(u.App()->GetFensterListe().empty());
  EXPECT_TRUE(u.Hauptfenster().MDIChildren().empty());
}

TEST_F(Projekte, CreateProjectOnceWithItsYearRecord) {
  // The demo client has the project record: it is dropped to be made anew.
  ASSERT_EQ(u.App()->DeleteMandantDaten(0, &u.Satz()), 0);
  // Clears earlier assertions, so the check at the end covers just the calls in between.
  FV_ClearAssertions();
  MandantenProjekt* p = nullptr;
  MandantenProjektVj* vj = nullptr;
  ASSERT_EQ(u.App()->CreateProjekt(&u.Satz(), p, vj), 0);
  // CreateProjekt hands out raw pointers that the caller must delete.
  std::unique_ptr<MandantenProjekt> projekt(p);
  std::unique_ptr<MandantenProjektVj> jahr(vj);
  ASSERT_NE(projekt, nullptr);
  ASSERT_NE(jahr, nullptr);
  EXPECT_EQ(projekt->GetProjekt(), 20);
  EXPECT_EQ(projekt->GetMandantNr(), 1001u);
  EXPECT_EQ(jahr->GetText1().Utf8(), "20");
  EXPECT_TRUE(jahr->GetText2().IsEmpty());
  EXPECT_EQ(jahr->GetProjektOid(), projekt->GetOid());

  // The second call hands out the project and changes nothing.
  ASSERT_EQ(u.App()->CreateProjekt(&u.Satz(), p, vj), 0);
  // The second call returns a separate object for the same record, so it gets its own owner and is
  // compared by object id, not by address.
  std::unique_ptr<MandantenProjekt> wieder(p);
  ASSERT_NE(wieder, nullptr);
  EXPECT_EQ(wieder->GetOid(), projekt->GetOid());
  // Before the second call vj still pointed to the first year record; null shows that the call
  // reset it.
  EXPECT_EQ(vj, nullptr);
  std::unique_ptr<MandantenProjektVj> erster;
  ASSERT_EQ(wieder->GetErstenVj(erster), 0);
  EXPECT_EQ(erster->GetOid(), jahr->GetOid());
  EXPECT_TRUE(FV_Assertions().empty());
}

TEST_F(Projekte, DeletingAClientsDataIsAllOrNone) {
  Formular(110121);
  Formular(100);
  MandantenProjekt* p = nullptr;
  MandantenProjektVj* vj = nullptr;
  ASSERT_EQ(u.App()->CreateProjekt(&u.Satz(), p, vj), 0);
  delete p;
  delete vj;
  u.App()->SetMandant(&u.Satz());
  const auto vorher = Alle(Basis());
  // Two records and no marker, because this test has not read the version.
  ASSERT_EQ(vorher.size(), 2u);

  // The second deletion fails: the first is taken back and the project stays.
  ASSERT_EQ(Basis()->Exec("CREATE TRIGGER nicht_loeschen BEFORE DELETE ON zmv_formular WHEN old.oid = " +
                          std::to_string(vorher[1]->GetOid()) + " BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"),
            0);
  EXPECT_NE(u.App()->DeleteMandantDaten(0, &u.Satz()), 0);
  EXPECT_EQ(Alle(Basis()).size(), 2u);
  std::unique_ptr<MandantenProjekt> projekt;
  EXPECT_EQ(MandantenProjekt::Finde(Basis(), 20, projekt), 0);
  // Fetching the messages also empties them; the last check in this test relies on that when it
  // expects a single line.
  const auto zeilen = u.Meldungen();
  ASSERT_EQ(zeilen.size(), 1u);
  // rfind with position 0 tests for a prefix, leaving the error text after the colon open.
  EXPECT_EQ(zeilen[0].rfind("F: Fehler beim Löschen der Formulare (Delete): ", 0), 0u) << zeilen[0];

  ASSERT_EQ(Basis()->Exec("DROP TRIGGER nicht_loeschen"), 0);
  EXPECT_EQ(u.App()->DeleteMandantDaten(0, &u.Satz()), 0);
  EXPECT_TRUE(Alle(Basis()).empty());
  // The return code is what counts here, since projekt was already filled by the earlier search.
  EXPECT_EQ(MandantenProjekt::Finde(Basis(), 20, projekt), PtErrCode::NotFound);
  EXPECT_EQ(u.App()->GetProjekt(), nullptr);

  // The client number is the same as before; the true flag alone makes the deletion end with -1
  // and a message.
  Mandant verteilt(1001, true);
  EXPECT_EQ(u.App()->DeleteMandantDaten(0, &verteilt), -1);
  EXPECT_EQ(u.Meldungen(), (std::vector<std::string>{
                               "F: zmvapp,1424: Löschen von Projekten in verteilten DB nicht implementiert."}));
}

}  // namespace
