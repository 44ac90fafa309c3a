/*
 * Exercises the window layer without a screen: runtime classes, message maps, modal dialogs,
 * message boxes, MDI frames, document closing and menus. Tests put scripted dialog answers into
 * the mfc::Umgebung singleton or queue box answers on a capturing display, run the ordinary window
 * calls, then read back what was recorded. Because that singleton outlives a test, the Fenster
 * fixture resets it before and after each one. Several objects delete themselves when their window
 * ends, so the tests look only at the survivors afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mfc/afxwin.h"
#include "vakit/display.h"
#include "vakit/ergebnis.h"

namespace {

// Counts what its two handlers receive. The map is static and shared by all objects of the class,
// so the counters live in the object and each handler reaches them through self.
class Zaehler : public CWnd {
  DECLARE_DYNAMIC(Zaehler)
 public:
  const MessageMap* GetMessageMap() const override {
    static const MessageMap map{nullptr,
                                {{WM_KILLFOCUS, 0,
                                  [](CWnd& self, WPARAM, LPARAM) -> LRESULT {
                                    // The cast holds because this map is handed out only by
                                    // Zaehler's own GetMessageMap.
                                    ++static_cast<Zaehler&>(self).m_nFokus;
                                    return 1;
                                  }},
                                 {WM_COMMAND, 42, [](CWnd& self, WPARAM, LPARAM) -> LRESULT {
                                    ++static_cast<Zaehler&>(self).m_nBefehl;
                                    // This 0 is not what the sender gets: SendMessage answers 1
                                    // for a command that found a handler.
                                    return 0;
                                  }}}};
    return &map;
  }
  int m_nFokus = 0, m_nBefehl = 0;
};
IMPLEMENT_DYNAMIC(Zaehler, CWnd)

class Frage : public CDialog {
  DECLARE_DYNAMIC(Frage)
 public:
  Frage() {
    m_feld.SetDlgCtrlID(7);
  }
  // The base goes first so that the dialog's window exists when the field is created as its child.
  // The id 7 is the one a scripted answer uses to address the field.
  bool CreateDialogWindow() override {
    CDialog::CreateDialogWindow();
    return m_feld.Create(this, 7, WS_VISIBLE, CRect(0, 0, 10, 10));
  }
  BOOL OnInitDialog() override {
    SetWindowText(PtString("Frage"));
    return 1;
  }
  // Takes the field's text before the base ends the dialog.
  void OnOK() override {
    m_sGelesen = m_feld.GetWindowText();
    CDialog::OnOK();
  }
  CWnd m_feld;
  PtString m_sGelesen;
};
IMPLEMENT_DYNAMIC(Frage, CDialog)

class Fenster : public ::testing::Test {
 protected:
  void SetUp() override { mfc::Umgebung::Get().Zuruecksetzen(); }
  void TearDown() override { mfc::Umgebung::Get().Zuruecksetzen(); }
  // Nothing passes this to the windows: a display receives the message boxes by existing, and one
  // built later takes over from it.
  vakit::CapturingDisplay m_display;
};

TEST_F(Fenster, RuntimeClassesKnowTheirBasesAndMakeObjectsByName) {
  const CRuntimeClass* kind = CRuntimeClass::FromName("CMDIChildWnd");
  ASSERT_NE(kind, nullptr);
  // CreateObject hands over a new object that the caller must delete, hence the unique_ptr.
  std::unique_ptr<CObject> obj(kind->CreateObject());
  ASSERT_NE(obj, nullptr);
  EXPECT_TRUE(obj->IsKindOf(RUNTIME_CLASS(CFrameWnd)));
  EXPECT_TRUE(obj->IsKindOf(RUNTIME_CLASS(CWnd)));
  EXPECT_FALSE(obj->IsKindOf(RUNTIME_CLASS(CDialog)));
  // A downcast to a class that is not among the object's bases gives null.
  EXPECT_EQ(DynamicDowncast<CView>(obj.get()), nullptr);
  EXPECT_EQ(CRuntimeClass::FromName("CWnd")->CreateObject(), nullptr);  // not dynamically creatable
  EXPECT_EQ(CRuntimeClass::FromName("GibtEsNicht"), nullptr);
}

TEST_F(Fenster, MessageMapTablesDispatchByMessageAndCommandId) {
  Zaehler z;
  z.Create(nullptr, 1, WS_VISIBLE, CRect());
  EXPECT_EQ(z.SendMessage(WM_KILLFOCUS), 1);
  EXPECT_EQ(z.SendMessage(WM_COMMAND, 42), 1);  // handled
  // Same message, but no entry for id 43, so the result is 0 and m_nBefehl stays at 1.
  EXPECT_EQ(z.SendMessage(WM_COMMAND, 43), 0);  // nobody answers
  EXPECT_EQ(z.m_nFokus, 1);
  EXPECT_EQ(z.m_nBefehl, 1);
}

TEST_F(Fenster, ModalDialogsTakeScriptedAnswersInOrderAndCancelWithout) {
  auto& u = mfc::Umgebung::Get();
  // Answers are queued by class name: the result, the texts to put into controls by id, and an
  // action to run. Here control 7 gets "Eingabe" and IDOK leads through OnOK, which is how the
  // text reaches m_sGelesen.
  u.SetzeAntwort("Frage", {IDOK, {{7, PtString("Eingabe")}}, nullptr});
  PtString gesehen;
  // The action captures gesehen by reference and runs only in b.DoModal, so gesehen must live
  // until then.
  u.SetzeAntwort("Frage", {IDABORT, {}, [&](CDialog& d) { gesehen = d.GetWindowText(); }});
  Frage a, b, c;
  EXPECT_EQ(a.DoModal(), IDOK);
  EXPECT_EQ(a.m_sGelesen.Utf8(), "Eingabe");
  EXPECT_EQ(b.DoModal(), IDABORT);
  EXPECT_EQ(gesehen.Utf8(), "Frage");  // the action sees the open dialog
  EXPECT_EQ(c.DoModal(), IDCANCEL);    // nothing scripted
  // The dialog that was cancelled for want of an answer is recorded as well.
  ASSERT_EQ(u.m_dialoge.size(), 3u);
  EXPECT_EQ(u.m_dialoge[1].klasse, "Frage");
  EXPECT_EQ(u.m_dialoge[1].result, IDABORT);
  EXPECT_FALSE(c.IsCreated());
}

TEST_F(Fenster, MessageBoxesAreRecordedWithTheDisplaysAnswer) {
  m_display.QueueAnswer(vakit::IDNO);
  CWnd w;
  EXPECT_EQ(w.MessageBox(PtString("Löschen?"), PtString("ZMV"), MB_YESNO | MB_ICONQUESTION), IDNO);
  // The one queued answer is used up, so this box gets IDOK. The global function and the member
  // write to the same record.
  EXPECT_EQ(AfxMessageBox(PtString("Fertig.")), IDOK);
  auto& boxes = mfc::Umgebung::Get().m_boxes;
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].caption.Utf8(), "ZMV");
  EXPECT_EQ(boxes[0].text.Utf8(), "Löschen?");
  EXPECT_EQ(boxes[0].type, MB_YESNO | MB_ICONQUESTION);
  EXPECT_EQ(boxes[1].text.Utf8(), "Fertig.");
}

// The display is told a box's buttons; while it shows the box, the box's
// whole style, with its default button, is the open box's.
TEST_F(Fenster, AMessageBoxKeepsItsDefaultButtonWhileItIsShown) {
  // Looks at the open box from inside the display's call, the only time m_pOffeneBox is expected
  // to be set, then lets the base class answer.
  struct Zeuge : vakit::CapturingDisplay {
    int MessageBox(const PtString& text, const PtString& caption, int type) override {
      const mfc::MessageBoxEintrag* box = mfc::Umgebung::Get().m_pOffeneBox;
      gesehen.push_back(box && box->text == text ? std::to_string(type) + "/" + std::to_string(mfc::Vorgabeknopf(box->type))
                                                 : "keine");
      return CapturingDisplay::MessageBox(text, caption, type);
    }
    std::vector<std::string> gesehen;
  } zeuge;
  CWnd w;
  vakit::Verwirf(w.MessageBox(PtString("Senden?"), PtString("ZMV"), MB_YESNO | MB_DEFBUTTON2 | MB_ICONERROR),
                 "the answer is the display's");
  vakit::Verwirf(AfxMessageBox(PtString("Fertig."), MB_OKCANCEL | MB_DEFBUTTON3), "the answer is the display's");
  vakit::Verwirf(AfxMessageBox(PtString("Weiter?"), MB_YESNOCANCEL | MB_DEFBUTTON3), "the answer is the display's");
  // Each entry is the button type the display was given and the default button counted from 0.
  // MB_YESNO with the second button gives "4/1", without the icon and default bits. MB_OKCANCEL
  // has no third button, so its default falls back to the first, "1/0"; with three buttons it is
  // "3/2".
  EXPECT_EQ(zeuge.gesehen, (std::vector<std::string>{"4/1", "1/0", "3/2"}));
  EXPECT_EQ(mfc::Umgebung::Get().m_pOffeneBox, nullptr);
  EXPECT_EQ(mfc::Umgebung::Get().m_boxes.at(0).type, MB_YESNO | MB_DEFBUTTON2 | MB_ICONERROR);
}

TEST_F(Fenster, MdiChildrenLeaveTheirFrameWhenTheyEnd) {
  CMDIFrameWnd frame;
  auto* a = new CMDIChildWnd;
  auto* b = new CMDIChildWnd;
  a->CreateChild(&frame, PtString("A"));
  b->CreateChild(&frame, PtString("B"));
  EXPECT_EQ(frame.MDIChildren().size(), 2u);
  EXPECT_EQ(frame.MDIGetActive(), b);
  // From here b dangles; the frame has dropped it and made the remaining child active.
  b->DestroyWindow();  // deletes b
  EXPECT_EQ(frame.MDIChildren(), std::vector<CMDIChildWnd*>{a});
  EXPECT_EQ(frame.MDIGetActive(), a);
}

// A document that counts the questions of its frame's closing.
class Schliessbar : public CDocument {
 public:
  BOOL CanCloseFrame(CFrameWnd*) override {
    ++m_nGefragt;
    return m_bDarf ? 1 : 0;
  }
  // Called only once closing has been allowed, so a refusal leaves this count alone.
  void PreCloseFrame(CFrameWnd*) override { ++m_nVorSchluss; }
  bool m_bDarf = false;
  int m_nGefragt = 0, m_nVorSchluss = 0;
};

TEST_F(Fenster, TheDocumentDecidesWhetherItsFrameCloses) {
  Schliessbar doc;
  // The document is on the stack, so it must not delete itself when its last view goes.
  doc.m_bAutoDelete = false;
  CMDIFrameWnd haupt;
  auto* kind = new CMDIChildWnd;
  kind->CreateChild(&haupt, PtString("K"));
  auto* view = new CView;  // the frame's
  doc.AddView(view);
  // With the view tied to both document and frame, WM_CLOSE on the frame can reach the document's
  // CanCloseFrame.
  kind->SetActiveView(view);
  kind->SendMessage(WM_CLOSE);
  EXPECT_EQ(doc.m_nGefragt, 1);
  EXPECT_EQ(doc.m_nVorSchluss, 0);
  EXPECT_EQ(haupt.MDIChildren().size(), 1u);
  doc.m_bDarf = true;
  // Neither kind nor view may be touched after this; the checks use only the main frame and the
  // document.
  kind->SendMessage(WM_CLOSE);  // deletes kind with its view
  EXPECT_EQ(doc.m_nGefragt, 2);
  EXPECT_EQ(doc.m_nVorSchluss, 1);
  EXPECT_TRUE(haupt.MDIChildren().empty());
  EXPECT_TRUE(doc.GetViews().empty());
}

TEST_F(Fenster, LoadedMenusLiveUntilDestroyed) {
  // The module's address is the key under which its menus are registered and found.
  static HINSTANCE__ modul{"probe"};
  mfc::RegistriereMenue(&modul, 2, {{61000, PtString("Neu"), {}}});
  // Compared as a difference, so menus alive from elsewhere do not matter.
  int vorher = CMenu::LiveCount();
  HMENU m = LoadMenu(&modul, 2);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->GetItems().at(0).id, 61000u);
  EXPECT_EQ(LoadMenu(&modul, 3), nullptr);
  // Only the successful load counts; the unknown id 3 gave null and added nothing.
  EXPECT_EQ(CMenu::LiveCount(), vorher + 1);
  EXPECT_TRUE(DestroyMenu(m));
  EXPECT_EQ(CMenu::LiveCount(), vorher);
  // Takes the registration out again, so no later test finds this module's menu.
  mfc::EntferneRessourcen(&modul);
}

}  // namespace
