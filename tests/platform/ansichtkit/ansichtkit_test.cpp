/*
 * Opens frames through a document template and checks who knows of them and who ends them.
 * CreateNewFrame ties document, view and frame together and enters the frame with the main window
 * and the current module, so SetCurrentModul comes first. Closing one document, or all documents
 * of the module, must undo this again; a counter of living documents shows whether one is left
 * over.
 */
#include <gtest/gtest.h>

#include "ansichtkit/ansichtkit.h"

namespace {

// Raised by ProbeDoc's constructor and lowered by its destructor, so 0 means that no document is
// left.
int g_dokumente = 0;

class ProbeDoc : public CDocument {
  DECLARE_DYNAMIC(ProbeDoc)
 public:
  ProbeDoc() { ++g_dokumente; }
  ~ProbeDoc() override { --g_dokumente; }
};
IMPLEMENT_DYNAMIC(ProbeDoc, CDocument)

class ProbeView : public CView {
  DECLARE_DYNCREATE(ProbeView)
 public:
  void OnInitialUpdate() override { ++m_nInit; }
  int m_nInit = 0;
};
IMPLEMENT_DYNCREATE(ProbeView, CView)

class ProbeModul : public TModulDll {
 public:
  ProbeModul() : TModulDll(nullptr, TVersionInfo{}) {}
};

TEST(Vorlage, NewFramesJoinTheModulesWindowListAndLeaveItWhenTheyEnd) {
  CNMDIFrameWnd main;
  CNMultiDocTemplate vorlage(&main);
  ProbeModul modul;
  SetCurrentModul(&modul);
  auto* doc = new ProbeDoc;
  doc->SetTitle(PtString("Formular 1"));
  CFrameWnd* frame = vorlage.CreateNewFrame(2, doc, RUNTIME_CLASS(ProbeView), RUNTIME_CLASS(CMDIChildWnd));
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->GetActiveDocument(), doc);
  EXPECT_EQ(frame->GetWindowText().Utf8(), "Formular 1");
  EXPECT_EQ(static_cast<ProbeView*>(frame->GetActiveView())->m_nInit, 1);
  ASSERT_EQ(modul.GetFensterListe().size(), 1u);
  EXPECT_EQ(main.MDIGetActive(), frame);

  // A view class that is no view opens nothing and leaves the document to
  // the caller.
  auto* zweites = new ProbeDoc;
  EXPECT_EQ(vorlage.CreateNewFrame(2, zweites, RUNTIME_CLASS(CMDIChildWnd), RUNTIME_CLASS(CMDIChildWnd)), nullptr);
  delete zweites;

  // Only doc still counts: the failed call left zweites alive for the delete above.
  EXPECT_EQ(g_dokumente, 1);
  doc->OnCloseDocument();  // the frame, its view and the document end
  EXPECT_EQ(g_dokumente, 0);
  EXPECT_TRUE(modul.GetFensterListe().empty());
  EXPECT_TRUE(main.MDIChildren().empty());
  // modul is a local, so the current module must not go on pointing at it.
  SetCurrentModul(nullptr);
}

TEST(Vorlage, CloseAllDocumentsEndsEveryWindowOfTheModule) {
  CNMDIFrameWnd main;
  CNMultiDocTemplate vorlage(&main);
  ProbeModul modul;
  SetCurrentModul(&modul);
  for (int i = 0; i < 3; ++i)
    ASSERT_NE(vorlage.CreateNewFrame(2, new ProbeDoc, RUNTIME_CLASS(ProbeView), RUNTIME_CLASS(CMDIChildWnd)), nullptr);
  EXPECT_EQ(g_dokumente, 3);
  modul.CloseAllDocuments();
  EXPECT_EQ(g_dokumente, 0);
  EXPECT_TRUE(main.MDIChildren().empty());
  SetCurrentModul(nullptr);
}

}  // namespace
