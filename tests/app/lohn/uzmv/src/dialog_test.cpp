/*
 * Exercises the message dialog, the zero-filling edit field and the common base dialog inside the
 * test environment. The message dialog takes its mode, button state and grid fitting from static
 * settings made before it opens, and closing it resets them, so the tests set them again for every
 * dialog that needs them. What a user would see is collected in callbacks that run while the
 * dialog is open.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <tuple>

#include "instkonf/instkonf.h"
#include "src/zmvapp.h"
#include "basis/zmvbasisdialog.h"
#include "support/uzmvumgebung.h"
#include "vakit/messagequeue.h"

namespace {

using testsupport::UzmvUmgebung;

// Shows one queue through the module's dialog and answers what the user
// sees in it.
struct Gesehen {
  PtString titel, weiter, abbrechen;
  // The button flags start as true and the grid flag as false, so the opposite value can come only
  // from the dialog that was inspected.
  bool weiterAn = true, abbrechenAn = true, dritteAn = true, angepasst = false;
  int ergebnis = 0;
};

// Queues the answer first, routes the queue's display to ZMVMessDialog, shows one error line and
// returns the observations. The result of Show depends on the style: with 4, OK becomes IDYES and
// cancel IDNO; with 0, OK stays IDOK.
Gesehen Zeige(int stil, int antwort = IDOK) {
  Gesehen g;
  // The callback writes into a local variable by reference, so the answer must be used up before
  // this function returns; Show does that by opening the dialog.
  mfc::Umgebung::Get().SetzeAntwort("ZMVMessDialog", {antwort, {}, [&](CDialog& d) {
                                                       auto& m = static_cast<ZMVMessDialog&>(d);
                                                       g.titel = m.GetWindowText();
                                                       g.weiter = m.GetItemText(ZMVMessDialog::kWeiter);
                                                       g.abbrechen = m.GetItemText(ZMVMessDialog::kAbbrechen);
                                                       g.weiterAn = m.FindItem(ZMVMessDialog::kWeiter)->IsWindowEnabled();
                                                       g.abbrechenAn =
                                                           m.FindItem(ZMVMessDialog::kAbbrechen)->IsWindowEnabled();
                                                       g.dritteAn = m.FindItem(ZMVMessDialog::kDritte)->IsWindowEnabled();
                                                       g.angepasst = static_cast<CGXBrowserWnd*>(
                                                                         m.FindItem(ZMVMessDialog::kGrid))
                                                                         ->IsAngepasst();
                                                     }});
  MessageQueue& q = GetMessageQueue();
  // The previous display function is kept and put back after Show, because the queue is shared and
  // later users would otherwise get this dialog too.
  auto vorher = q.SetStartMessageQueueGUI(
      [](MessageQueue& queue) { return ZMVMessDialog::ZeigeDialog(queue, nullptr, 0); });
  q << error << "Die Bescheinigung ist fehlerhaft." << endl;
  g.ergebnis = q.Show(PtString("Datenübermittlung Entgeltbescheinigung"), 0, nullptr, stil, true);
  q.SetStartMessageQueueGUI(vorher);
  return g;
}

TEST(MeldeDialog, ModeButtonsAndStatesResetAfterClosing) {
  UzmvUmgebung u;
  // Mode 0: no title and the framework's texts.
  Gesehen g = Zeige(4);
  // Show was given a title, yet mode 0 leaves the dialog's caption empty; a caption appears only
  // with mode 1 below.
  EXPECT_TRUE(g.titel.IsEmpty());
  EXPECT_EQ(g.weiter.Utf8(), "OK");
  EXPECT_EQ(g.ergebnis, IDYES);

  ZMVMessDialog::SetModus(1);
  ZMVMessDialog::SetGridAnpassen();
  ZMVMessDialog::SetTastenZustand(0);
  g = Zeige(4, IDCANCEL);
  EXPECT_EQ(g.titel.Utf8(), "ZMV Meldewesen");
  EXPECT_EQ(g.weiter.Utf8(), "Fortsetzen");
  EXPECT_EQ(g.abbrechen.Utf8(), "Abbrechen");
  // State 0 switches off the continue button alone. Further down, state 1 does so for cancel and
  // state 2 for the third button, while -1, the value after a reset, leaves the continue button
  // enabled.
  EXPECT_FALSE(g.weiterAn);
  EXPECT_TRUE(g.abbrechenAn);
  EXPECT_TRUE(g.angepasst);
  EXPECT_EQ(g.ergebnis, IDNO);

  // Closing reset the settings: the next dialog is a plain one.
  EXPECT_EQ(ZMVMessDialog::GetModus(), 0);
  EXPECT_FALSE(ZMVMessDialog::GetGridAnpassen());
  EXPECT_EQ(ZMVMessDialog::GetTastenZustand(), -1);
  g = Zeige(0);
  EXPECT_TRUE(g.titel.IsEmpty());
  EXPECT_TRUE(g.weiterAn);
  EXPECT_FALSE(g.angepasst);

  ZMVMessDialog::SetModus(1);
  g = Zeige(0);
  // The mode alone does not change the button text: mode 1 reads "Fortsetzen" with style 4 but
  // "OK" with style 0.
  EXPECT_EQ(g.weiter.Utf8(), "OK");
  EXPECT_EQ(g.ergebnis, IDOK);
  ZMVMessDialog::SetTastenZustand(1);
  g = Zeige(0);
  EXPECT_FALSE(g.abbrechenAn);
  ZMVMessDialog::SetTastenZustand(2);
  g = Zeige(0);
  EXPECT_FALSE(g.dritteAn);
}

TEST(MeldeDialog, ProtocolIsFiledWithoutTouchingThePrintTargetOfTheProfile) {
  UzmvUmgebung u;
  testsupport::TempDir temp;
  // TEMP points to a fresh directory, so a temporary file left behind by the print shows up in the
  // emptiness check at the end.
  setenv("TEMP", temp.Path().c_str(), 1);
  const PtString abschnitt("StandardDruck"), schluessel("Ziel"), profil("kestramdi.ini");
  // The value 2 is written before the file's state is recorded; written later, it would itself
  // count as the change the test looks for.
  ASSERT_NE(AWriteLocalProfileSetting(abschnitt, schluessel, PtString("2"), profil), 0);
  // The profile's file as the print finds it: any write, even of the same
  // bytes, puts a new file in its place.
  const std::string datei = u.Demo().Ordner() + "/ini/kestramdi.ini";
  const auto stand = [&datei] {
    struct stat st {};
    EXPECT_EQ(::stat(datei.c_str(), &st), 0);
    // The inode reveals a replaced file, the times a rewritten one. The change time is included
    // because setting the modification time back does not restore it.
    return std::make_tuple(st.st_ino, st.st_mtim.tv_sec, st.st_mtim.tv_nsec, st.st_ctim.tv_sec, st.st_ctim.tv_nsec);
  };
  const auto vorher = stand();

  ZMVMessDialog::SetModus(1);
  mfc::Umgebung::Get().SetzeAntwort("ZMVMessDialog", {IDOK, {}, [&](CDialog& d) {
                                                       d.SendMessage(WM_COMMAND, ZMVMessDialog::kDrucken);
                                                     }});
  MessageQueue& q = GetMessageQueue();
  q << "Zeile eins" << endl << warn << "Zeile zwei" << endl;
  ZMVMessDialog dlg(q, nullptr);
  // The queue is emptied after the dialog was constructed and before it runs, yet both lines
  // appear in the list. The dialog must therefore take over the messages in its constructor;
  // clearing earlier would lose them.
  q.Clear();
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(stand(), vorher);
  EXPECT_EQ(AGetLocalProfileNum(abschnitt, schluessel, 0, profil), 2);
  ASSERT_FALSE(mfc::Umgebung::Get().m_boxes.empty());
  EXPECT_EQ(mfc::Umgebung::Get().m_boxes.back().text.Utf8(), "Das Protokoll wurde im Listenmanager abgestellt.");
  const std::string liste = testsupport::ReadFile(u.Demo().Ordner() + "/listen/0001.txt");
  // Head, the dialog's main text (empty here), then its messages.
  EXPECT_EQ(liste,
            "ZMV-Meldewesen\n--- Seite 1 ---\nProgramm: ZMV\nMandant: 1001 Muster Metallbau GmbH\n\n\nZeile eins\n"
            "W: Zeile zwei\n");
  // The temporary file is gone.
  EXPECT_TRUE(std::filesystem::is_empty(temp.Path()));
  unsetenv("TEMP");

  // Button state 1: the protocol button does nothing.
  ZMVMessDialog::SetTastenZustand(1);
  ZMVMessDialog gesperrt(q, nullptr);
  mfc::Umgebung::Get().SetzeAntwort("ZMVMessDialog", {IDOK, {}, [&](CDialog& d) {
                                                       EXPECT_EQ(d.SendMessage(WM_COMMAND, ZMVMessDialog::kDrucken), 0);
                                                     }});
  gesperrt.DoModal();
  // The first protocol became list 0001, so a second one would show up as 0002. Its absence proves
  // the blocked button filed nothing.
  EXPECT_FALSE(std::filesystem::exists(u.Demo().Ordner() + "/listen/0002.txt"));
}

TEST(EditNull, FillsWithZerosToItsWidth) {
  UzmvUmgebung u;
  CWnd eltern;
  eltern.Create(nullptr, 1, WS_VISIBLE, CRect());
  CTEdit alt;
  LayoutEintrag e;
  e.id = 1200;
  e.art = ItemArt::Edit;
  e.rect = CRect(10, 10, 90, 30);
  e.breite = PtString("8");
  alt.CreateItem(&eltern, e);

  CTEditNull feld;
  // The field takes over id, rectangle and parent from an existing edit, and its width of 8 too,
  // which the filling below relies on.
  feld.UebernehmeEdit(alt);
  EXPECT_EQ(feld.GetDlgCtrlID(), 1200u);
  EXPECT_EQ(feld.GetWindowRect(), CRect(10, 10, 90, 30));
  EXPECT_EQ(feld.GetParent(), &eltern);
  struct Fall {
    const char* eingabe;
    const char* danach;
  } faelle[] = {{"123", "00000123"}, {"", ""}, {"123456789", "123456789"}, {"12345678", "12345678"}};
  // Filling happens when the focus is lost. "123" has 3 of 8 characters and gets five zeros in
  // front; an empty field stays empty instead of turning into zeros, and nine characters are kept,
  // not cut to eight.
  for (const Fall& f : faelle) {
    feld.SetWindowText(PtString(f.eingabe));
    feld.SendMessage(WM_KILLFOCUS);
    EXPECT_EQ(feld.GetWindowText().Utf8(), f.danach) << f.eingabe;
  }
  // Setting the text by code fills at once, without a focus change, and returns the filled text.
  EXPECT_EQ(feld.SetItemText(PtString("42")).Utf8(), "00000042");
  // DuplicateItem hands over a new object, which the unique_ptr deletes. The copy must keep both
  // class and width, or it would no longer fill.
  std::unique_ptr<CNItemBase> kopie(feld.DuplicateItem());
  EXPECT_TRUE(kopie->IsKindOf(RUNTIME_CLASS(CTEditNull)));
  EXPECT_EQ(kopie->m_strBreite.Utf8(), "8");
  EXPECT_NE(CRuntimeClass::FromName("CTEditNull"), nullptr);
}

TEST(BasisDialog, FindsItsLayoutAndIconWhileAnotherModuleHasThePath) {
  UzmvUmgebung u;
  u.Anwendung().GetAppResource()->SetCurrentResPath(PtString("LOHN"));
  class Probe : public ZMVBasisDialog {
   public:
    Probe() : ZMVBasisDialog(PtString("*NFORM.RRC"), nullptr) {}
  } dlg;
  bool layout = false;
  const Icon* icon = nullptr;
  // The answer is filed under the base class's name, as the local class declares no runtime class
  // of its own.
  mfc::Umgebung::Get().SetzeAntwort("ZMVBasisDialog", {IDCANCEL, {}, [&](CDialog& d) {
                                                        layout = static_cast<Probe&>(d).FindItem(10217) != nullptr;
                                                        icon = d.GetIcon(false);
                                                      }});
  dlg.DoModal();
  EXPECT_TRUE(layout);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->owner, GetModulInstance());
  EXPECT_EQ(icon->id, 2u);
  // The path was LOHN before the dialog and is ZMV afterwards: opening the dialog switches it and
  // does not put the other module's path back.
  EXPECT_EQ(u.Anwendung().GetAppResource()->GetCurrentResPath().Utf8(), "ZMV");
}

}  // namespace
