/*
 * Drives the application object ZMVApp as a host program would: it reads the menu and tool bar
 * resources, asks for command states and sends commands and work items. Results are read from
 * recorded effects, such as the dialog classes collected in mfc::Umgebung, the lines captured by
 * the display, the open windows and the stored orders. A command's state can be decided by the
 * active window's view or by the module, and several tests follow that split. The dialog record
 * grows while an environment is in use, so comparisons of whole lists depend on the order in which
 * commands were sent.
 */
#include <gtest/gtest.h>

#include "auswspeicher/verarbauftrag.h"
#include "bbase/zmvdata.h"
#include "bbase/zmvfunc.h"
#include "form/src/zmvdocument.h"
#include "basis/zmvbefehle.h"
#include "form/src/zmvformular.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularset.h"
#include "formzmv/tzmvformularmanager.h"
#include "demoverdiensterhebung.h"
#include "objdb/clock.h"
#include "stammkern/stammkern.h"
#include "dialogs/zmvduemelddoc.h"
#include "instkonf/instkonf.h"
#include "prjzmvip/tzmvproject.h"
#include "src/zmvapp.h"
#include "basis/zmvbasisdialog.h"
#include "src/zmvtreemanager.h"
#include "support/uzmvumgebung.h"
#include "vakit/messagequeue.h"
#include "xtp/xtp.h"

namespace {

using testsupport::UzmvUmgebung;

// Copies the class names of the recorded dialogs in the order they were opened. Nothing is removed
// by the call, so a later result still contains the earlier dialogs.
std::vector<std::string> Dialoge() {
  std::vector<std::string> out;
  for (const auto& d : mfc::Umgebung::Get().m_dialoge) out.push_back(d.klasse);
  return out;
}

TEST(Menue, TwentyItemsInTheirOrderWithGroups) {
  UzmvUmgebung u;
  TMenuTree baum;
  u.App()->GetMenu(baum);
  ASSERT_NE(baum.m_pRoot, nullptr);
  EXPECT_EQ(baum.m_pRoot->m_nID, 10018u);
  EXPECT_EQ(baum.m_pRoot->m_sKurz.Utf8(), "Menü");
  const auto& items = baum.m_pRoot->m_children;
  ASSERT_EQ(items.size(), 20u);
  // The two arrays run in parallel with the menu: position 2 is command 0xE103 and starts a group,
  // position 3 is 61020 and does not. A new menu entry has to be added to both at the same place.
  const UINT ids[20] = {61000, 61001, 0xE103, 61020, 61002, 61003, 61004, 61005, 61006, 61007,
                        61009, 61010, 61027, 61024, 61018, 61019, 61021, 61099, 61100, 61026};
  const bool gruppen[20] = {false, false, true, false, true,  false, false, false, false, false,
                            false, false, false, true, true,  false, false, false, false, false};
  for (size_t i = 0; i < 20; ++i) {
    EXPECT_EQ(items[i]->m_nID, ids[i]) << i;
    EXPECT_EQ(items[i]->m_bGruppe, gruppen[i]) << i;
    EXPECT_FALSE(items[i]->m_bFlag);
  }
  EXPECT_EQ(items[2]->m_sKurz.Utf8(), "Speichern");
  EXPECT_EQ(items[13]->m_sLang.Utf8(), "Kanzleistempel ins Formular einfügen");
  EXPECT_EQ(items[18]->m_sLang.Utf8(), "zur Gesellschafterverwaltung wechseln");
  EXPECT_EQ(items[18]->m_nBitmap, 10001u);
  EXPECT_EQ(items[19]->m_sKurz.Utf8(), "Bescheinigung erstellen");
  EXPECT_EQ(items[19]->m_nBitmap, 10087u);
}

TEST(Befehlsleiste, TwentyResourcesOrTwentyOneWithTheCoreCheckSwitch) {
  UzmvUmgebung u;
  TResourceList liste;
  // Passed by reference and filled by the call; starting from ToolBarNone shows that the module
  // sets it.
  ToolBarCreateMode mode = ToolBarNone;
  u.App()->GetToolbarResourcen(liste, mode);
  EXPECT_EQ(mode, 9);
  ASSERT_EQ(liste.size(), 20u);
  EXPECT_EQ(liste[0]->m_hBitmaps, GetGlobalBitmapInstanceHandle());
  EXPECT_EQ(liste[2]->m_nCommand, 0xE103u);
  EXPECT_EQ(liste[2]->m_sCaption.Utf8(), "Speichern");
  EXPECT_EQ(liste[17]->m_nBitmap, 10176u);  // 61099
  EXPECT_EQ(liste[18]->m_sCaption.Utf8(), "Gesellschafterverwaltung ");
  EXPECT_EQ(liste[18]->m_sTooltip.Utf8(), "zum Gesellschafterverwaltung wechseln");
  EXPECT_EQ(liste[18]->m_nBitmap, 10178u);
  EXPECT_EQ(liste[19]->m_nCommand, 61026u);
  EXPECT_EQ(liste[19]->m_sCaption.Utf8(), "Bescheinigung bereitstellen");
  EXPECT_EQ(liste[19]->m_nBitmap, 10122u);
  EXPECT_TRUE(liste[2]->m_bGruppe);
  EXPECT_TRUE(liste[4]->m_bGruppe);
  EXPECT_FALSE(liste[5]->m_bGruppe);

  // Asserted because the 21st entry below depends on this setting having been written.
  ASSERT_NE(AWriteLocalProfileSetting(PtString("Debug"), PtString("ZMVNURKERNPRUEFUNG"), PtString("1"),
                                      PtString("todebug.ini")),
            0);
  // The switch is read once per application: the running one keeps what
  // it read, the next one started sees it.
  TResourceList wieVorher;
  u.App()->GetToolbarResourcen(wieVorher, mode);
  EXPECT_EQ(wieVorher.size(), 20u);
  // A second application object beside the running one reads the setting afresh, which adds
  // command 61031 after the 20 usual entries.
  ZMVApp neu;
  TResourceList mehr;
  neu.GetToolbarResourcen(mehr, mode);
  ASSERT_EQ(mehr.size(), 21u);
  EXPECT_EQ(mehr[20]->m_nCommand, 61031u);
  EXPECT_EQ(mehr[20]->m_sCaption.Utf8(), "Bescheinigung erstellen, Prüfung nur über Kernprüfprogramm");
  EXPECT_EQ(mehr[20]->m_sTooltip, mehr[20]->m_sCaption);
}

// The answers fall into three kinds: -1 leaves the command to others, 1 claims it for the module
// without touching the CCmdUI, and 0 means that the module has set the state itself.
TEST(BefehlsZustand, FormCommandsAreOpenWithoutWindowsAndDisabledWithOne) {
  UzmvUmgebung u;
  ZMVApp* app = u.App();
  // Without a CCmdUI there is no state to set, and 61020 is answered with 1, although the same
  // command gives -1 below when one is passed.
  EXPECT_EQ(app->OnUpdateCommand(&u.Satz(), &u.Hauptfenster(), 61020, nullptr), 1);
  // The two numbers are the answers without and with an open window. 61020 goes from -1 to 0 once
  // a window is open, 61000 stays at 1, and 61012 is 0 in both cases.
  struct Fall {
    UINT id;
    int ohneFenster, mitFenster;
  } faelle[] = {{61020, -1, 0}, {0xE103, -1, 0}, {61002, -1, 0}, {61028, -1, 0}, {61031, -1, 0}, {61204, -1, 0},
                {61012, 0, 0},  {61000, 1, 1},  {61001, 1, 1},  {61022, 1, 1},  {61008, 1, 1}};
  for (const Fall& f : faelle) {
    // A fresh object for each command, so a value in m_enabled can come only from the call that
    // follows.
    CCmdUI ui(f.id);
    EXPECT_EQ(app->OnUpdateCommand(&u.Satz(), &u.Hauptfenster(), f.id, &ui), f.ohneFenster) << f.id;
    EXPECT_EQ(ui.m_enabled.has_value(), f.ohneFenster == 0) << f.id;
  }
  // A plain document is enough here: its window does not handle the form commands, so the module's
  // own answer becomes visible.
  u.OeffneFenster(new CDocument);
  for (const Fall& f : faelle) {
    CCmdUI ui(f.id);
    EXPECT_EQ(app->OnUpdateCommand(&u.Satz(), &u.Hauptfenster(), f.id, &ui), f.mitFenster) << f.id;
    // An answer of 0 must come with an explicit false, not just with an unset state.
    if (f.mitFenster == 0) {
      ASSERT_TRUE(ui.m_enabled.has_value()) << f.id;
      EXPECT_FALSE(*ui.m_enabled) << f.id;
    }
  }
}

TEST(BefehlsZustand, CommandBarsOfTheHostFollowTheModulesAnswers) {
  UzmvUmgebung u;
  TResourceList resourcen;
  ToolBarCreateMode mode = ToolBarNone;
  u.App()->GetToolbarResourcen(resourcen, mode);
  CXTPCommandBars leisten;
  CXTPToolBar& leiste = leisten.AddToolBar(PtString("ZMV"), resourcen);
  ASSERT_EQ(leiste.Controls().size(), 20u);
  // Looks the command up on the first tool bar. An id that is not on the bar also yields false, so
  // the ids asked for below are ones from the module's resources.
  auto an = [&](UINT id) {
    for (const auto& c : leisten.ToolBars()[0].Controls())
      if (c.id == id) return c.enabled;
    return false;
  };
  // Without a window nobody handles the form window's commands: disabled;
  // the module's own commands are enabled.
  leisten.UpdateState(*u.App(), &u.Satz(), &u.Hauptfenster());
  for (UINT id : {61020u, 61002u, 61019u, 61026u}) EXPECT_FALSE(an(id)) << id;
  EXPECT_TRUE(an(61000));
  EXPECT_TRUE(an(61001));
  // A window whose view handles none of them: the module disables them.
  u.OeffneFenster(new CDocument);
  leisten.UpdateState(*u.App(), &u.Satz(), &u.Hauptfenster());
  EXPECT_FALSE(an(61020));
  EXPECT_TRUE(an(61000));
}

// With a form window active every command of the menu and the command bar
// that is shown enabled is handled by whoever decided its state (the
// window's view or the module), as the host routes it; a new form and the
// stock open their dialogs from there, and the save command stores the
// form and says so in the status line.
TEST(BefehlsZustand, AnEnabledCommandOfAnActiveFormWindowDoesWhatItSays) {
  UzmvUmgebung u;
  ZMVApp* app = u.App();
  app->SetMandant(&u.Satz());
  TRef<TZMVFormularSet> set(new TZMVFormularSet(u.Projekt()->GetManager()));
  TRef<TZMVFormular> f;
  // Passed to CreateFormular to fill the new form. Each setter runs only while the result is still
  // 0, so the first error code is what comes back. The names set here return in the status line
  // text after saving.
  const auto fuelle = [](TZMVFormular& form) {
    PtString name("Schmidt"), vorname("Anna");
    int rc = form.SetANNr(0, 1);
    if (rc == 0) rc = form.SetName(name);
    if (rc == 0) rc = form.SetVorname(vorname);
    return rc;
  };
  ASSERT_EQ(set->CreateFormular(f.Out(), 100, PtString(), PtDate::Null(), PtDate::Null(), PtDate::Null(),
                                PtDate::Null(), fuelle),
            0);
  // The last argument is 0 for this writable window; the document opened on the same form further
  // down passes 1 and is read-only.
  auto* doc = new ZMVDocument(100, f.Get(), u.Mandant(), 0);
  CFrameWnd* rahmen =
      GetDefaultTemplate()->CreateNewFrame(2, doc, RUNTIME_CLASS(ZMVFormular), RUNTIME_CLASS(CTMDIChildWnd));
  ASSERT_NE(rahmen, nullptr);
  CView* ansicht = rahmen->GetActiveView();
  ASSERT_NE(ansicht, nullptr);
  // The new frame must be the active one, because the states below are asked for the active
  // window.
  ASSERT_EQ(u.Hauptfenster().MDIGetActive(), rahmen);

  // Collects the menu commands and then the tool bar commands. An id found in both places is
  // simply checked twice.
  std::vector<UINT> ids;
  TMenuTree baum;
  app->GetMenu(baum);
  for (const auto& item : baum.m_pRoot->m_children) ids.push_back(item->m_nID);
  TResourceList leiste;
  ToolBarCreateMode mode = ToolBarNone;
  app->GetToolbarResourcen(leiste, mode);
  for (const auto& r : leiste) ids.push_back(r->m_nCommand);
  for (UINT id : ids) {
    // Disabled commands are skipped, so the loop alone would also pass if nothing were enabled.
    // The separate check of the three commands after it rules that out.
    if (!BefehlAktiv(*app, &u.Satz(), &u.Hauptfenster(), id)) continue;
    CCmdUI ui(id);
    // True when the view decided the state. Then the view needs a WM_COMMAND entry for the id;
    // otherwise the module has to answer 1.
    const bool fenster = ansicht->AktualisiereBefehl(ui);
    // The window that decided the state handles the command; else the
    // module runs it (it is not left to a window).
    if (fenster)
      EXPECT_NE(ansicht->FindMessageEntry(WM_COMMAND, id), nullptr) << id;
    else
      EXPECT_EQ(app->OnUpdateCommand(&u.Satz(), &u.Hauptfenster(), id, &ui), 1) << id;
  }
  for (UINT id : {zmv::kBefehlNeu, zmv::kBefehlBestand, zmv::kBefehlSpeichern})
    EXPECT_TRUE(BefehlAktiv(*app, &u.Satz(), &u.Hauptfenster(), id)) << id;

  // As the host routes them: the window first, when it decides the state.
  const auto befehl = [&](UINT id) {
    CCmdUI ui(id);
    if (ansicht->AktualisiereBefehl(ui))
      ansicht->SendMessage(WM_COMMAND, id);
    else
      (void)app->OnCommand(&u.Satz(), &u.Hauptfenster(), id);
  };
  befehl(zmv::kBefehlNeu);
  befehl(zmv::kBefehlBestand);
  EXPECT_EQ(Dialoge(), (std::vector<std::string>{"ZMVNeuDlg", "ZMVBestandsManagerDlg"}));
  befehl(zmv::kBefehlSpeichern);
  EXPECT_EQ(u.Hauptfenster().GetStatusBar()->GetPaneText(0).Utf8(),
            "Formular „Mitgliedsbescheinigung“ (Schmidt, Anna) gespeichert.");

  // A read-only window cannot save.
  auto* lesen = new ZMVDocument(100, f.Get(), u.Mandant(), 1);
  CFrameWnd* zweiter =
      GetDefaultTemplate()->CreateNewFrame(2, lesen, RUNTIME_CLASS(ZMVFormular), RUNTIME_CLASS(CTMDIChildWnd));
  ASSERT_NE(zweiter, nullptr);
  // Activated explicitly so that the states are asked for the read-only window and not the first
  // one. Saving is then disabled while creating a new form stays enabled.
  u.Hauptfenster().MDIActivate(static_cast<CMDIChildWnd*>(zweiter));
  EXPECT_FALSE(BefehlAktiv(*app, &u.Satz(), &u.Hauptfenster(), zmv::kBefehlSpeichern));
  EXPECT_TRUE(BefehlAktiv(*app, &u.Satz(), &u.Hauptfenster(), zmv::kBefehlNeu));
}

TEST(Befehle, DialogsOfTheModuleAndCommandsOfOthers) {
  UzmvUmgebung u;
  ZMVApp* app = u.App();
  // Without a current client 61000 and 61001 open nothing.
  EXPECT_EQ(app->OnCommand(&u.Satz(), &u.Hauptfenster(), 61000), 0);
  EXPECT_TRUE(Dialoge().empty());
  app->SetMandant(&u.Satz());
  EXPECT_EQ(app->OnCommand(&u.Satz(), &u.Hauptfenster(), 61000), 0);
  EXPECT_EQ(app->OnCommand(&u.Satz(), &u.Hauptfenster(), 61001), 0);
  EXPECT_EQ(app->OnCommand(&u.Satz(), &u.Hauptfenster(), 61023), 0);
  // The same command that has just succeeded is refused with -1 when no client record is passed.
  EXPECT_EQ(app->OnCommand(nullptr, &u.Hauptfenster(), 61023), -1);
  EXPECT_EQ(app->OnCommand(&u.Satz(), &u.Hauptfenster(), 61020), -1);  // the form window's
  // The counter is remembered and compared as a difference, because help may have been opened
  // before.
  const int hilfe = GetCurrentHelpManager()->m_nGeoeffnet;
  // Sets an area and a context that differ from the expected 20 and empty text, so the checks show
  // that the help commands replaced both.
  GetCurrentHelpManager()->SetAktContextString(7, PtString("alt"));
  EXPECT_EQ(app->OnCommand(&u.Satz(), &u.Hauptfenster(), 57666), 0);
  EXPECT_EQ(app->OnCommand(&u.Satz(), &u.Hauptfenster(), 57670), 0);
  EXPECT_EQ(GetCurrentHelpManager()->m_nGeoeffnet, hilfe + 2);
  EXPECT_EQ(GetCurrentHelpManager()->m_nBereich, 20);
  EXPECT_TRUE(GetCurrentHelpManager()->m_sKontext.IsEmpty());
  EXPECT_EQ(Dialoge(), (std::vector<std::string>{"ZMVNeuDlg", "ZMVBestandsManagerDlg", "EStatOptionDlg"}));
  // The dialogs found their layouts in the module's resource path.
  EXPECT_EQ(mfc::Umgebung::Get().m_dialoge[1].titel.Utf8(), "Bestandsmanager Formulare");

  // The office stamp needs the client's project record with its year (the
  // demo client's is dropped first).
  ASSERT_EQ(app->DeleteMandantDaten(0, &u.Satz()), 0);
  EXPECT_EQ(app->OnCommand(&u.Satz(), &u.Hauptfenster(), 61011), 0);
  EXPECT_EQ(Dialoge().size(), 3u);
  // CreateProjekt hands back two objects that the caller must delete. The project record itself
  // outlives them, since 61011 finds it afterwards and opens its dialog.
  MandantenProjekt* p = nullptr;
  MandantenProjektVj* vj = nullptr;
  ASSERT_EQ(app->CreateProjekt(&u.Satz(), p, vj), 0);
  delete p;
  delete vj;
  EXPECT_EQ(app->OnCommand(&u.Satz(), &u.Hauptfenster(), 61011), 0);
  EXPECT_EQ(Dialoge().back(), "CTKanzleiDialog");
}

TEST(Befehle, SurveyOrdersNeedTheClientsRightAndAnOpenSurveyForm) {
  {
    // The inner block ends this environment before the next one is built, so its dialogs and
    // messages do not mix with those of the second part.
    UzmvUmgebung u({"GST"});  // no payroll right
    u.App()->SetMandant(&u.Satz());
    EXPECT_EQ(u.App()->OnCommand(&u.Satz(), &u.Hauptfenster(), 61022), -1);
    EXPECT_TRUE(Dialoge().empty());
    ASSERT_EQ(u.m_display.m_shown.size(), 1u);
    EXPECT_EQ(u.m_display.m_shown[0][0].text.Utf8(), "Keine ausreichenden Rechte vorhanden.");
    PtStringCSet keine;
    // Work item 2005 is reported as done with 0 even though the right is missing, whereas command
    // 61022 returned -1. In both cases no dialog opens.
    EXPECT_EQ(u.App()->OnTreeCommand(&u.Satz(), &u.Hauptfenster(), 2005, keine), 0);
    EXPECT_TRUE(Dialoge().empty());
  }
  UzmvUmgebung u;
  u.App()->SetMandant(&u.Satz());
  // With the right but no open survey form the command still returns -1, yet the order dialog
  // appears. The result alone therefore does not tell whether a dialog was shown.
  EXPECT_EQ(u.App()->OnCommand(&u.Satz(), &u.Hauptfenster(), 61022), -1);
  EXPECT_EQ(Dialoge(), (std::vector<std::string>{"EStatDlg"}));
  PtStringCSet keine;
  EXPECT_EQ(u.App()->OnTreeCommand(&u.Satz(), &u.Hauptfenster(), 2006, keine), 0);
  EXPECT_EQ(Dialoge().back(), "EStatDlg");
}

// The demo survey (second quarter of 2021) as a stored form of the client,
// with the client's survey master data and settings.
TRef<TZMVFormular> Erhebung(UzmvUmgebung& u) {
  ZMVFunc::Use2012(2021);
  // The settings go into the global base, the master data into the client's data form and the
  // survey values into a new form of their own; the order run draws on what is stored here.
  EXPECT_EQ(host::SchreibeDemoEStatEinstellungen(GetStammkernStDbTools()->GetGlobalbase()), 0);
  TRef<TZMVFormularSet> set(new TZMVFormularSet(u.Projekt()->GetManager()));
  TRef<TZMVFormular> stamm;
  EXPECT_EQ(set->GetMandantDatenFormular(stamm.Out(), false), 0);
  // Entries are set between BeginUpdate and CommitUpdate, for this master data as for the survey
  // form below.
  EXPECT_EQ(stamm->BeginUpdate(), 0);
  for (const auto& e : host::DemoVerdiensterhebungStammdaten()) EXPECT_EQ(stamm->SetID(e.nItem, PtString(e.sWert)), 0);
  EXPECT_EQ(stamm->CommitUpdate(0), 0);
  TRef<TZMVFormular> f;
  EXPECT_EQ(
      set->CreateFormular(f.Out(), 4607, PtString(), PtDate::Null(), PtDate::Null(), PtDate::Null(), PtDate::Null()), 0);
  EXPECT_EQ(f->BeginUpdate(), 0);
  EXPECT_EQ(f->SetANNr(0, 1001), 0);
  PtDate von = host::DemoVerdiensterhebungVon(), bis = host::DemoVerdiensterhebungBis();
  EXPECT_EQ(f->SetPeriode(von, bis), 0);
  for (const auto& e : host::DemoVerdiensterhebungEintraege()) EXPECT_EQ(f->SetID(e.nItem, PtString(e.sWert)), 0);
  EXPECT_EQ(f->CommitUpdate(0), 0);
  // Returned as a counted reference, so the form stays alive for as long as the caller keeps it.
  return f;
}

// Counts the stored orders with form number 2030 by running a query on the client's base. A
// failing query is reported as a test failure here and does not stop the caller.
int AnzahlErhebungsauftraege(TMandant* mandant) {
  VerarbAuftragQuery q;
  q.SetFormular(2030);
  std::vector<int64_t> ids;
  EXPECT_EQ(q.Run(mandant->GetBase(), ids), 0);
  return static_cast<int>(ids.size());
}

TEST(Befehle, SurveyOrdersOfTheOpenSurveyFormsAfterTheConfirmedSummary) {
  // Pins the date to 15 July 2021, just after the second quarter that the demo survey covers, so
  // the run does not depend on the day of the test.
  objdb::ScopedClock uhr(2021, 7, 15);
  UzmvUmgebung u;
  u.App()->SetMandant(&u.Satz());
  TRef<TZMVFormular> f = Erhebung(u);
  CMDIChildWnd* fenster = u.OeffneFenster(f.Get());
  // The unchecked cast relies on the window having been opened from a form, which gives it a
  // ZMVDocument. The plain CDocument window opened next would not fit.
  auto* dok = static_cast<ZMVDocument*>(fenster->GetActiveDocument());
  u.OeffneFenster(new CDocument);  // not a form: left alone
  auto& welt = mfc::Umgebung::Get();

  // A cancelled summary makes no order and shows no order dialog.
  welt.SetzeAntwort("EStatStammdatDlg", {IDCANCEL, {}, nullptr});
  EXPECT_EQ(u.App()->OnCommand(&u.Satz(), &u.Hauptfenster(), 61022), -1);
  EXPECT_EQ(Dialoge(), (std::vector<std::string>{"EStatStammdatDlg"}));
  EXPECT_EQ(AnzahlErhebungsauftraege(u.Mandant()), 0);
  EXPECT_TRUE(u.m_display.m_shown.empty());

  // Confirmed: the form is saved, its order made, its status taken, the
  // protocol shown, then the order dialog for the accounting month.
  welt.SetzeAntwort("EStatStammdatDlg", {IDOK, {}, nullptr});
  // Remembered so that the check can ask for exactly one more save, whatever happened before.
  const int gespeichert = dok->SaveModifiedCount();
  EXPECT_EQ(u.App()->OnCommand(&u.Satz(), &u.Hauptfenster(), 61022), 0);
  // The first entry is left over from the cancelled run; the confirmed run added the summary and
  // the order dialog.
  EXPECT_EQ(Dialoge(), (std::vector<std::string>{"EStatStammdatDlg", "EStatStammdatDlg", "EStatDlg"}));
  EXPECT_EQ(dok->SaveModifiedCount(), gespeichert + 1);
  EXPECT_EQ(AnzahlErhebungsauftraege(u.Mandant()), 1);
  EXPECT_EQ(dok->GetCachedMeldeStatus(), ZMVFunc::eErstellt);
  ASSERT_EQ(u.m_display.m_captions.size(), 1u);
  EXPECT_EQ(u.m_display.m_captions[0].Utf8(), "Die Erstellung der eSTATISTIK.core - Aufträge ist beendet");
  std::vector<std::string> zeilen = u.m_display.Lines();
  ASSERT_FALSE(zeilen.empty());
  // rfind with start position 0 returns 0 only if the line begins with this text. What follows the
  // prefix is left open.
  EXPECT_EQ(zeilen[2].rfind("eSTATISTIK.core - Auftrag ", 0), 0u) << zeilen[2];
  EXPECT_EQ(zeilen.back(), " ");
  // The protocol ends with a line holding one blank, so the result message is the last but one.
  EXPECT_EQ(zeilen[zeilen.size() - 2], "Auftrag erfolgreich erstellt!");

  // A second run refuses the form's second order and keeps its status.
  welt.SetzeAntwort("EStatStammdatDlg", {IDOK, {}, nullptr});
  // The command returns 0 although the order is refused; the refusal shows in the protocol and in
  // the order count staying at 1.
  EXPECT_EQ(u.App()->OnCommand(&u.Satz(), &u.Hauptfenster(), 61022), 0);
  EXPECT_EQ(AnzahlErhebungsauftraege(u.Mandant()), 1);
  EXPECT_EQ(dok->GetCachedMeldeStatus(), ZMVFunc::eErstellt);
  zeilen = u.m_display.Lines();
  EXPECT_EQ(zeilen[zeilen.size() - 2],
            "Für das Formular wurde bereits ein Auftrag erstellt.\nDie Erstellung des Auftrags wurde abgebrochen!");

  // Work item 2004 is the same command.
  welt.SetzeAntwort("EStatStammdatDlg", {IDCANCEL, {}, nullptr});
  PtStringCSet keine;
  // The cancelled summary gives -1 here just as it did for 61022, which shows that the work item
  // takes the same path.
  EXPECT_EQ(u.App()->OnTreeCommand(&u.Satz(), &u.Hauptfenster(), 2004, keine), -1);
  EXPECT_EQ(Dialoge().back(), "EStatStammdatDlg");
}

TEST(Arbeitsschritte, CallingProjectFromTheParameters) {
  UzmvUmgebung u;
  u.App()->SetMandant(&u.Satz());
  ZMVData* daten = nullptr;
  // The pointer refers to the data the application itself works on: values set through it are seen
  // by OnTreeCommand, and its changes are read back here. Forget at the end gives the reference
  // back.
  ASSERT_EQ(u.Projekt()->GetZMVData(daten), 0);
  // Each row holds the parameters, the calling project before and the one expected after. "x=1"
  // turns an empty value into "Steuern", while "AufrufendesProjekt=Steuern" leaves "alt" as it is,
  // and so does an empty parameter list.
  struct Fall {
    std::vector<const char*> parameter;
    const char* vorher;
    const char* nachher;
  } faelle[] = {
      {{"AufrufendesProjekt=Lohn"}, "", "Lohn"},
      {{"x=1"}, "", "Steuern"},
      {{"AufrufendesProjekt=Steuern"}, "alt", "alt"},
      {{"AufrufendesProjekt=Lohn", "x=1"}, "", "Lohn"},  // the examination ends at "=Lohn"
      {{}, "alt", "alt"},
  };
  for (const Fall& f : faelle) {
    PtStringCSet parameter;
    for (const char* p : f.parameter) parameter.Add(PtString(p));
    daten->m_strAufrufendesProjekt = PtString(f.vorher);
    // No work item 4711 is handled, hence -1, but the parameters are examined all the same.
    EXPECT_EQ(u.App()->OnTreeCommand(&u.Satz(), &u.Hauptfenster(), 4711, parameter), -1);
    EXPECT_EQ(daten->m_strAufrufendesProjekt.Utf8(), f.nachher) << (f.parameter.empty() ? "" : f.parameter[0]);
  }
  // "x=1" then "AufrufendesProjekt=Lohn": first "Steuern", then "Lohn".
  PtStringCSet beide;
  beide.Add(PtString("x=1"));
  beide.Add(PtString("AufrufendesProjekt=Lohn"));
  // Emptied again because the loop left "alt" behind, and the examination depends on the value it
  // starts from.
  daten->m_strAufrufendesProjekt = PtString();
  u.App()->OnTreeCommand(&u.Satz(), &u.Hauptfenster(), 4711, beide);
  EXPECT_EQ(daten->m_strAufrufendesProjekt.Utf8(), "Lohn");
  daten->Forget();
}

TEST(Arbeitsschritte, WorkItemsDoWhatTheirCommandsDo) {
  UzmvUmgebung u;
  u.App()->SetMandant(&u.Satz());
  PtStringCSet keine;
  // The work items are sent in reverse order of their numbers, so the dialog list shows which one
  // opened which: 2002 the stock, 2001 the new form.
  EXPECT_EQ(u.App()->OnTreeCommand(&u.Satz(), &u.Hauptfenster(), 2002, keine), 0);
  EXPECT_EQ(u.App()->OnTreeCommand(&u.Satz(), &u.Hauptfenster(), 2001, keine), 0);
  EXPECT_EQ(Dialoge(), (std::vector<std::string>{"ZMVBestandsManagerDlg", "ZMVNeuDlg"}));
}

TEST(Arbeitsschritte, MessageCentreOpensOnItsStartPageOnceAndCloses) {
  UzmvUmgebung u;
  u.App()->SetMandant(&u.Satz());
  PtStringCSet keine;
  EXPECT_EQ(u.App()->OnTreeCommand(&u.Satz(), &u.Hauptfenster(), 2013, keine), 0);
  EXPECT_EQ(u.App()->OnTreeCommand(&u.Satz(), &u.Hauptfenster(), 2012, keine), 0);
  ASSERT_EQ(u.App()->GetFensterListe().size(), 1u);  // the first one was closed
  auto* doc = DynamicDowncast<ZMVDueMeldDoc>(u.App()->FindeOffenesDokument(RUNTIME_CLASS(ZMVDueMeldDoc)));
  ASSERT_NE(doc, nullptr);
  // Page 2 belongs to work item 2012, the second one sent, so the remaining window is the new one
  // and not the first one reused.
  EXPECT_EQ(doc->GetStartSeite(), 2);
  EXPECT_EQ(u.App()->OnTreeCommand(&u.Satz(), &u.Hauptfenster(), 2014, keine), 0);
  EXPECT_TRUE(u.App()->GetFensterListe().empty());

  // Without a default template nothing opens, and the work item is done.
  SetDefaultTemplate(nullptr);
  EXPECT_EQ(u.App()->OnTreeCommand(&u.Satz(), &u.Hauptfenster(), 2011, keine), 0);
  EXPECT_TRUE(u.App()->GetFensterListe().empty());
}

TEST(Arbeitsschritte, ProvidingRunWithoutOpenCertificatesOpensTheMessageCentre) {
  UzmvUmgebung u;
  u.App()->SetMandant(&u.Satz());
  PtStringCSet keine;
  // Removes the starter and keeps the previous one. With none set beforehand, any starter found
  // after the run would be one that the run left behind.
  MessageQueue::StartGUI vorher = GetMessageQueue().SetStartMessageQueueGUI(nullptr);
  EXPECT_EQ(u.App()->OnTreeCommand(&u.Satz(), &u.Hauptfenster(), 2010, keine), 0);
  auto* doc = DynamicDowncast<ZMVDueMeldDoc>(u.App()->FindeOffenesDokument(RUNTIME_CLASS(ZMVDueMeldDoc)));
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->GetStartSeite(), 3);
  EXPECT_TRUE(Dialoge().empty());  // no dialog for a run without certificates
  // The starter the run installed is gone again, and its dialog settings
  // do not reach the next dialog.
  EXPECT_EQ(static_cast<bool>(GetMessageQueue().SetStartMessageQueueGUI(vorher)), false);
  EXPECT_EQ(ZMVMessDialog::GetModus(), 0);
  EXPECT_FALSE(ZMVMessDialog::GetGridAnpassen());
}

TEST(Projektbaum, TwoEntriesUnderTheModulesNode) {
  UzmvUmgebung u;
  u.App()->CreateTreeManager();
  // The tree manager is reached through its general interface; the cast confirms that the module
  // created its own class.
  auto* manager = dynamic_cast<ZMVTreeManager*>(u.App()->GetTreeManager());
  ASSERT_NE(manager, nullptr);
  TPrjTreeItem knoten;
  TPrjTreeInterface baum;
  EXPECT_EQ(manager->InsertEintraege(&knoten, baum), 0);
  ASSERT_EQ(knoten.children.size(), 2u);
  EXPECT_EQ(knoten.children[0]->text.Utf8(), "Neues Formular ...");
  EXPECT_EQ(knoten.children[0]->command, 61000u);
  EXPECT_EQ(knoten.children[0]->image, 14);
  EXPECT_EQ(knoten.children[1]->text.Utf8(), "Bestand Formulare ...");
  EXPECT_EQ(knoten.children[1]->command, 61001u);
  // The manager remembers the handle of the inserted node itself, so its second entry must point
  // to the second child of the tree.
  EXPECT_EQ(manager->GetEintraege()[1].handle, knoten.children[1].get());
  // The manager pointer obtained above must not be used after this; the application reports null
  // from here on.
  u.App()->DeleteTreeManager();
  EXPECT_EQ(u.App()->GetTreeManager(), nullptr);
}

}  // namespace
