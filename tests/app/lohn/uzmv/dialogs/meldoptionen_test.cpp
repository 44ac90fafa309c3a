/*
 * Tests the options dialog for EEL messages against a stored set of options: the folder checks
 * that enable or disable OK, what OK writes back, and what happens when storing is refused. Each
 * test first writes known options through the master-data form, then scripts an answer for the
 * dialog and runs it with an action standing in for the user. Most expectations on the open dialog
 * sit inside that action. What was stored is read back afterwards through a new form set, not from
 * the dialog.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/zmvmeldoptdlg.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularset.h"
#include "formzmv/zmvmandantendaten.h"
#include "instkonf/instkonf.h"
#include "prjzmvip/tzmvproject.h"
#include "protokern/protokern.h"
#include "support/uzmvumgebung.h"
#include "trq/tmandant.h"

namespace {

using testsupport::UzmvUmgebung;
namespace fs = std::filesystem;

class Meldeoptionen : public ::testing::Test {
 protected:
  // Grants the right "4007" that the dialog needs for storing; the last test takes exactly this
  // right away again. The folders must exist before a dialog opens, because its checks look at the
  // real file system.
  Meldeoptionen() {
    EXPECT_EQ(protokern::SetzeRecht(u.Demo().Arbeitsplatz().GetGlobalBase(), testsupport::kZmvBenutzer, 1001, "Lohn",
                                    "4007", 0),
              0);
    daten = fs::path(GetDestinationManager()->GetValue(PtString("datapath")).Utf8());
    fs::create_directories(daten / "meldungen");
    fs::create_directories(daten / "sicherung");
    // The backup location's default.
    fs::create_directories(daten / "EEL.sav");
  }
  // The options as the master-data form holds them.
  ZMVOptionenGlobal Gespeichert(TZMVProject* projekt) {
    // Uses EXPECT, since a fatal gtest assertion cannot be used in a function that returns a
    // value. If the form cannot be had, the options come back as constructed and the test has
    // already failed.
    ZMVOptionenGlobal o;
    TRef<TZMVFormularSet> set(new TZMVFormularSet(projekt->GetManager()));
    TRef<TZMVFormular> stamm;
    EXPECT_EQ(set->GetMandantDatenFormular(stamm.Out(), true), 0);
    if (stamm) {
      EXPECT_EQ(stamm->GetGlobalOptionen(&o), 0);
    }
    return o;
  }
  // A failed ASSERT leaves only this helper; the calling test carries on with whatever was stored
  // before.
  void Speichere(const ZMVOptionenGlobal& o) {
    TRef<TZMVFormularSet> set(new TZMVFormularSet(u.Projekt()->GetManager()));
    TRef<TZMVFormular> stamm;
    ASSERT_EQ(set->GetMandantDatenFormular(stamm.Out(), true), 0);
    // The form takes a pointer to non-const options, so it gets a copy and the caller's values
    // stay as they are.
    ZMVOptionenGlobal kopie = o;
    ASSERT_EQ(stamm->WriteGlobalOptionen(&kopie), 0);
  }
  // Runs the dialog; the action is what the user does while it is open.
  int Starte(ZMVMeldOptDlg& dlg, int ergebnis, std::function<void(ZMVMeldOptDlg&)> aktion = {}) {
    // The answer is registered under the dialog's class name and must be in place before DoModal
    // runs. The action is captured by copy, so it does not depend on the parameter's lifetime.
    mfc::Umgebung::Get().SetzeAntwort("ZMVMeldOptDlg", mfc::DialogAntwort{ergebnis, {}, [aktion](CDialog& d) {
                                                           if (aktion) aktion(static_cast<ZMVMeldOptDlg&>(d));
                                                         }});
    return dlg.DoModal();
  }
  static bool OkFrei(ZMVMeldOptDlg& d) { return d.FindItem(IDOK)->IsWindowEnabled(); }

  UzmvUmgebung u;
  fs::path daten;
};

TEST_F(Meldeoptionen, FolderChecksEnableOk) {
  Speichere({PtString((daten / "meldungen").string()), PtString(), PtString("0"), PtString("Monat")});
  ZMVMeldOptDlg dlg(u.Projekt(), nullptr);
  Starte(dlg, IDCANCEL, [&](ZMVMeldOptDlg& d) {
    EXPECT_EQ(d.GetWindowText().Utf8(), "Optionen EEL-Meldungen");
    EXPECT_EQ(d.GetItemText(ZMVMeldOptDlg::kZiel).Utf8(), (daten / "meldungen").string());
    // The backup location was stored empty, so the dialog shows the default folder instead.
    EXPECT_EQ(d.GetItemText(ZMVMeldOptDlg::kSicherung).Utf8(), (daten / "EEL.sav").string());
    EXPECT_TRUE(OkFrei(d));
    // An existing target folder and no backup location.
    d.SetItemText(ZMVMeldOptDlg::kSicherung, PtString());
    EXPECT_EQ(d.PruefeVerzeichnisse(ZMVMeldOptDlg::kZiel), 0);
    EXPECT_TRUE(OkFrei(d));
    // One step of leaving the target item: its text, the item moved to, the expected answer and
    // whether OK is enabled afterwards.
    struct Fall {
      const char* ziel;
      UINT nach;
      LRESULT antwort;
      bool ok;
    };
    const std::vector<Fall> faelle = {
        {"gibt/es/nicht", ZMVMeldOptDlg::kTest, -1, false},
        {"meldungen", ZMVMeldOptDlg::kTest, 0, true},
        {"gibt/es/nicht", IDCANCEL, 0, true},                 // Cancel: no check
        {"gibt/es/nicht", ZMVMeldOptDlg::kWaehleZiel, 0, true},  // browse: no check
        {"", ZMVMeldOptDlg::kSicherung, 0, true},
        {"/", ZMVMeldOptDlg::kSicherung, 0, true},
    };
    // The cases share one open dialog, so their order matters. The first disables OK and the
    // second, a folder given relative to the data folder, enables it again; only then can the two
    // "no check" cases show that the same bad folder leaves OK alone. The last case leaves "/" as
    // the target for the steps below.
    for (const Fall& f : faelle) {
      d.SetItemText(ZMVMeldOptDlg::kZiel, PtString(f.ziel));
      EXPECT_EQ(d.SendMessage(7286, ZMVMeldOptDlg::kZiel, f.nach), f.antwort) << f.ziel << " " << f.nach;
      EXPECT_EQ(OkFrei(d), f.ok) << f.ziel << " " << f.nach;
    }
    // A backup location that does not exist is found only by a check.
    d.SetItemText(ZMVMeldOptDlg::kSicherung, PtString("fehlt"));
    EXPECT_EQ(d.SendMessage(7286, ZMVMeldOptDlg::kSicherung, ZMVMeldOptDlg::kZiel), 0);
    EXPECT_TRUE(OkFrei(d));
    // The answer concerns the item being left, OK both folders: the target "/" passes and gives 0,
    // yet OK is disabled because the backup location "fehlt" does not exist.
    EXPECT_EQ(d.SendMessage(7286, ZMVMeldOptDlg::kZiel, ZMVMeldOptDlg::kTest), 0);
    EXPECT_FALSE(OkFrei(d));
    EXPECT_EQ(d.PruefeVerzeichnisse(ZMVMeldOptDlg::kSicherung), -1);
    // The folder chooser: cancelled keeps the text; a chosen folder is
    // taken and checked.
    mfc::Umgebung::Get().SetzeAntwort("CTVerzeichnisAuswahl", mfc::DialogAntwort{IDCANCEL, {}, {}});
    d.SendMessage(WM_COMMAND, ZMVMeldOptDlg::kWaehleSicherung, 0);
    EXPECT_EQ(d.GetItemText(ZMVMeldOptDlg::kSicherung).Utf8(), "fehlt");
    mfc::Umgebung::Get().SetzeAntwort(
        "CTVerzeichnisAuswahl", mfc::DialogAntwort{IDOK, {{1000, PtString((daten / "sicherung").string())}}, {}});
    d.SendMessage(WM_COMMAND, ZMVMeldOptDlg::kWaehleSicherung, 0);
    EXPECT_EQ(d.GetItemText(ZMVMeldOptDlg::kSicherung).Utf8(), (daten / "sicherung").string());
    EXPECT_TRUE(OkFrei(d));
  });
  // Cancel stores nothing.
  EXPECT_EQ(Gespeichert(u.Projekt()).m_SicherungEEL.Utf8().find("sicherung"), std::string::npos);
}

TEST_F(Meldeoptionen, OkStoresTheFlagAndKeepsThePreset) {
  Speichere({PtString("meldungen"), PtString(), PtString("0"), PtString("Monat")});
  // The order counts: the second run starts from a stored "1", so reading "0" afterwards shows
  // that clearing the flag is really written.
  for (int markiert : {1, 0}) {
    ZMVMeldOptDlg dlg(u.Projekt(), nullptr);
    EXPECT_EQ(Starte(dlg, IDOK,
                     [&](ZMVMeldOptDlg& d) {
                       d.SetCheck(ZMVMeldOptDlg::kTest, markiert);
                       d.SetItemText(ZMVMeldOptDlg::kSicherung, PtString((daten / "sicherung").string()));
                     }),
              IDOK);
    const ZMVOptionenGlobal o = Gespeichert(u.Projekt());
    EXPECT_EQ(o.m_TestuebertragungEEL.Utf8(), markiert ? "1" : "0");
    EXPECT_EQ(o.m_Vorschlagsliste.Utf8(), "Monat");
    EXPECT_EQ(o.m_JobIn.Utf8(), "meldungen");
    EXPECT_EQ(o.m_SicherungEEL.Utf8(), "sicherung");  // inside the data folder: relative
  }
}

// The target-folder button: the chosen folder goes into its item and OK
// stores it (inside the data folder as a relative path); a cancelled
// choice keeps the folder typed.
TEST_F(Meldeoptionen, TheTargetFolderButtonStoresTheChosenFolder) {
  Speichere({PtString("alt"), PtString(), PtString("0"), PtString("Monat")});
  // Created after the option is stored but before the dialog opens, so the target is valid when OK
  // is first judged.
  fs::create_directories(daten / "alt");
  ZMVMeldOptDlg dlg(u.Projekt(), nullptr);
  EXPECT_EQ(Starte(dlg, IDOK,
                   [&](ZMVMeldOptDlg& d) {
                     const PtString vorher = d.GetItemText(ZMVMeldOptDlg::kZiel);
                     EXPECT_FALSE(vorher.IsEmpty());
                     mfc::Umgebung::Get().SetzeAntwort("CTVerzeichnisAuswahl", mfc::DialogAntwort{IDCANCEL, {}, {}});
                     d.SendMessage(WM_COMMAND, ZMVMeldOptDlg::kWaehleZiel, 0);
                     EXPECT_EQ(d.GetItemText(ZMVMeldOptDlg::kZiel), vorher);
                     d.SetItemText(ZMVMeldOptDlg::kZiel, PtString("gibt/es/nicht"));
                     // Disables OK on purpose; otherwise the enabled OK after the choice below
                     // would prove nothing.
                     EXPECT_EQ(d.SendMessage(7286, ZMVMeldOptDlg::kZiel, ZMVMeldOptDlg::kTest), -1);
                     EXPECT_FALSE(OkFrei(d));
                     mfc::Umgebung::Get().SetzeAntwort(
                         "CTVerzeichnisAuswahl",
                         mfc::DialogAntwort{IDOK, {{1000, PtString((daten / "meldungen").string())}}, {}});
                     d.SendMessage(WM_COMMAND, ZMVMeldOptDlg::kWaehleZiel, 0);
                     EXPECT_EQ(d.GetItemText(ZMVMeldOptDlg::kZiel).Utf8(), (daten / "meldungen").string());
                     EXPECT_TRUE(OkFrei(d));  // checked at once
                   }),
            IDOK);
  const ZMVOptionenGlobal o = Gespeichert(u.Projekt());
  EXPECT_EQ(o.m_JobIn.Utf8(), "meldungen");
  EXPECT_EQ(o.m_Vorschlagsliste.Utf8(), "Monat");
}

TEST_F(Meldeoptionen, AStoreRefusedKeepsTheDialogOpen) {
  Speichere({PtString("meldungen"), PtString(), PtString("0"), PtString("Jahr")});
  // A second workstation holds the master-data form.
  auto ws2 = u.Demo().ZweiterArbeitsplatz();
  TRef<TZMVProject> projekt2 = TZMVProject::VonMandant(ws2->GetMandantByNr(1001));
  ASSERT_TRUE(projekt2);
  TRef<TZMVFormularSet> set(new TZMVFormularSet(projekt2->GetManager()));
  TRef<TZMVFormular> stamm2;
  ASSERT_EQ(set->GetMandantDatenFormular(stamm2.Out(), true), 0);
  // Holds the form from here until CommitUpdate below, across the whole run of the first dialog.
  ASSERT_EQ(stamm2->BeginUpdate(), 0);
  // Emptied so that the count below covers only this dialog's messages.
  mfc::Umgebung::Get().m_boxes.clear();
  ZMVMeldOptDlg dlg(u.Projekt(), nullptr);
  EXPECT_EQ(Starte(dlg, IDCANCEL,
                   [&](ZMVMeldOptDlg& d) {
                     d.SetCheck(ZMVMeldOptDlg::kTest, 1);
                     // Called directly because the scripted answer is IDCANCEL: the refused OK
                     // must leave the dialog open with its check mark, and only the cancel then
                     // ends it.
                     d.OnOK();
                     EXPECT_FALSE(d.IsEnded());
                     EXPECT_EQ(d.GetCheck(ZMVMeldOptDlg::kTest), 1);
                   }),
            IDCANCEL);
  ASSERT_EQ(mfc::Umgebung::Get().m_boxes.size(), 1u);
  EXPECT_EQ(mfc::Umgebung::Get().m_boxes[0].text.Utf8(),
            "Das Formular kann nicht gesperrt werden, die Daten wurden nicht gespeichert.");
  // The other workstation lets go before the second half, so the refusal there can only come from
  // the missing right.
  EXPECT_EQ(stamm2->CommitUpdate(1), 0);
  EXPECT_EQ(Gespeichert(u.Projekt()).m_TestuebertragungEEL.Utf8(), "0");
  // Without the options right nothing is stored either.
  ASSERT_EQ(protokern::EntzieheRecht(u.Demo().Arbeitsplatz().GetGlobalBase(), testsupport::kZmvBenutzer, 1001,
                                     "Lohn", "4007"),
            0);
  mfc::Umgebung::Get().m_boxes.clear();
  ZMVMeldOptDlg ohneRecht(u.Projekt(), nullptr);
  // The user answers with OK, but the run ends as IDCANCEL: without the right, OK does not close
  // the dialog as successful.
  EXPECT_EQ(Starte(ohneRecht, IDOK, [&](ZMVMeldOptDlg& d) { d.SetCheck(ZMVMeldOptDlg::kTest, 1); }), IDCANCEL);
  ASSERT_EQ(mfc::Umgebung::Get().m_boxes.size(), 1u);
  EXPECT_EQ(Gespeichert(u.Projekt()).m_TestuebertragungEEL.Utf8(), "0");
}

}  // namespace
