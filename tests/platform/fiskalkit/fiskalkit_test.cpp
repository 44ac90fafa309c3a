/*
 * Tests how form documents are printed, paged and given parameters, plus the lookup of
 * denomination codes. A print job collects entries, either an existing document or the classes to
 * make one from. Printing the job files a text list in the data folder, directly or through the
 * dialog, and the tests compare that text. Layouts are read from res/ in the same folder, so the
 * fixture points it at a temporary directory and each test writes the layouts it needs first.
 */
#include <gtest/gtest.h>

#include "fiskalkit/fiskalkit.h"
#include "instkonf/instkonf.h"
#include "support/testsupport.h"

namespace {

class Druck : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must be read before the next line replaces it, since TearDown puts this value back for the
    // tests that follow.
    m_vorher = InstKonfGetDataFolder();
    InstKonfSetDataFolder(m_dir.Path().string() + "/");
    // The prepared dialog answers are shared by the whole process; resetting before and after
    // keeps one test's answer out of another.
    mfc::Umgebung::Get().Zuruecksetzen();
  }
  void TearDown() override {
    InstKonfSetDataFolder(m_vorher);
    mfc::Umgebung::Get().Zuruecksetzen();
  }
  testsupport::TempDir m_dir;
  std::string m_vorher;
};

TEST_F(Druck, PrintDialogFilesOnePagePerFormOnlyWhenThePrintIsConfirmed) {
  CDocument a, b;
  // Both documents live on the stack, so they must not delete themselves.
  a.m_bAutoDelete = b.m_bAutoDelete = false;
  a.SetTitle(PtString("Arbeitsbescheinigung"));
  b.SetTitle(PtString("Entgeltbescheinigung"));
  CTFormularHandler job(PtString("ZMV Formulare"));
  FormularPrintInfo info;
  info.m_pDocument = &a;
  job.Add(info);
  // The same info is filled again for the second entry. The two different titles expected below
  // hold only if Add keeps a copy of its own.
  info.m_pDocument = &b;
  job.Add(info);

  DlgFrmDruck abgebrochen(PtString("ZMV"), &job);
  // No answer is prepared yet, so the dialog counts as cancelled and no list is filed.
  EXPECT_EQ(abgebrochen.DoModal(), IDCANCEL);
  EXPECT_TRUE(abgebrochen.GetAblage().empty());

  mfc::Umgebung::Get().SetzeAntwort("DlgFrmDruck", {IDOK, {}, nullptr});
  DlgFrmDruck druck(PtString("ZMV"), &job);
  EXPECT_EQ(druck.DoModal(), IDOK);
  // Number 0001 also shows that the cancelled dialog used up no list number.
  EXPECT_EQ(druck.GetAblage(), m_dir.File("listen/0001.txt"));
  EXPECT_EQ(testsupport::ReadFile(druck.GetAblage()),
            "ZMV Formulare\n--- Seite 1 ---\nArbeitsbescheinigung\n--- Seite 2 ---\nEntgeltbescheinigung\n");
}

}  // namespace

namespace {

TEST(ReligionElster, CodesOfTheDenominationTableAndNothingForTheRest) {
  // Letter case and surrounding blanks do not matter, but the whole code must match: "evangelisch"
  // gives 0 although it begins with "ev".
  const std::pair<const char*, int> faelle[] = {
      {"ev", 2}, {"rk", 3}, {"RK", 3}, {" vd ", 11}, {"jd", 18}, {"so", 19}, {"", 0}, {"  ", 0}, {"xx", 0}, {"evangelisch", 0}};
  for (const auto& [code, nummer] : faelle) EXPECT_EQ(GetReligionCodeElster(PtString(code)), nummer) << code;
}

}  // namespace

namespace {

// A tax form of two pages made from its class: parameters with a value of
// their own, a document that counts how it is made, a view that writes the
// page it shows and the parameters' value.
class TestParams : public CTFormParams {
  DECLARE_DYNCREATE(TestParams)
 public:
  void init() override {
    CTFormParams::init();
    m_sName = "init";
  }
  // The base part is copied in any case. The name follows only from another TestParams; otherwise
  // the present one stays.
  void copy(const CTFormParams& other) override {
    CTFormParams::copy(other);
    if (const auto* p = dynamic_cast<const TestParams*>(&other)) m_sName = p->m_sName;
  }
  PtString m_sName;
};
IMPLEMENT_DYNCREATE(TestParams, CTFormParams)

int g_dokumente = 0;

class TestSteuerDoc : public CTSteuerDocument {
  DECLARE_DYNCREATE(TestSteuerDoc)
 public:
  // Counts living documents: up here, down in the destructor, so 0 after a print means that each
  // one was destroyed.
  TestSteuerDoc() { ++g_dokumente; }
  ~TestSteuerDoc() override { --g_dokumente; }
  BOOL OnNewDocument() override {
    m_bNeu = true;
    return CTSteuerDocument::OnNewDocument();
  }
  void GetDocInfo(CNDocInfo& info) override {
    info.titel = "Testformular";
    info.seiten = {"Seite 1", "Seite 2"};
  }
  void GetDocPageInfo(PtString& info) override { info += PtString("Info ") + NFxGetPrintPageName(); }
  int ShowPage(const PtString& name, int seite, bool mitSuffix) override {
    // Set before the base call, so that an exchange it sets off already sees the new page number.
    m_nSeite = seite;
    return CTSteuerDocument::ShowPage(name, seite, mitSuffix);
  }
  PtString GetFormName() const override { return "TestStF"; }
  bool m_bNeu = false;
  int m_nSeite = 0;
};
IMPLEMENT_DYNCREATE(TestSteuerDoc, CTSteuerDocument)

class TestSteuerView : public CTSteuerAccelFormView {
  DECLARE_DYNCREATE(TestSteuerView)
 public:
  TestSteuerView() : CTSteuerAccelFormView("*TestStF_1.RRC") {}
  void DoDataExchange(CDataExchange* dx) override {
    CTSteuerAccelFormView::DoDataExchange(dx);
    auto* doc = dynamic_cast<TestSteuerDoc*>(GetSteuerDocument());
    // Without a document that went through OnNewDocument the items are left as they are.
    if (!doc || !doc->m_bNeu) return;
    // With the name "Anna" on page 2, item 100 becomes "Seite 2 von Anna" and item 102 is marked;
    // on page 1 it is not. Without parameters the name is "-".
    const auto* params = dynamic_cast<const TestParams*>(doc->GetFormParams());
    (void)SetXItemText(100, PtString("Seite ") + PtString(doc->m_nSeite) + PtString(" von ") +
                                (params ? params->m_sName : PtString("-")));
    (void)SetXItemText(101, 1234.5);
    (void)SetXItemMark(102, doc->m_nSeite == 2);
    (void)SetXItemText(104, PtString("2 Meldung bereitgestellt"));
    (void)SetXItemText(105, PtString("frei"));
  }
};
IMPLEMENT_DYNCREATE(TestSteuerView, CTSteuerAccelFormView)

TEST_F(Druck, AnEntryWithParametersPrintsADocumentMadeFromItsClassPageByPage) {
  for (int n = 1; n <= 2; ++n)
    testsupport::WriteFile(m_dir.Path() / ("res/TestStF_" + std::to_string(n) + ".RRC"),
                           "maske|Seite " + std::to_string(n) +
                               "|400,100\n100|edit|10,10,200,20|0|||\n101|amount|10,40,200,20|0|||\n"
                               "102|check|10,70,200,20|0|Markiert||\n"
                               // A value the form computes into a static, with its label; an input
                               // under it that it does not label.
                               "103|static|10,100,150,18|0|Meldestatus||\n"
                               "104|static|170,100,200,18|0||MELDESTATUS|\n"
                               "105|edit|170,122,200,20|0|||\n");
  auto params = std::make_shared<TestParams>();
  params->m_sName = "Anna";
  params->m_nVj = 2017;
  CTFormularHandler job(PtString("ZMV Anlagen"));
  job.Add(FormularPrintInfo(RUNTIME_CLASS(TestSteuerDoc), RUNTIME_CLASS(TestSteuerView),
                            RUNTIME_CLASS(CTMDIChildWnd), 1, false, false, false, params));
  std::string ablage;
  ASSERT_EQ(job.Drucke(ablage), 0);
  // Each page shown through its layout with the data of its own exchange;
  // the page's info in its head; a computed static on one line with its
  // label; the document is gone after the print.
  EXPECT_EQ(testsupport::ReadFile(ablage),
            "ZMV Anlagen\n"
            "--- Seite 1 ---\nTestformular – Seite 1 – Info Seite 1\nSeite 1 von Anna\n1.234,50\n[ ] Markiert\n"
            "Meldestatus: 2 Meldung bereitgestellt\nfrei\n"
            "--- Seite 2 ---\nTestformular – Seite 2 – Info Seite 2\nSeite 2 von Anna\n1.234,50\n[x] Markiert\n"
            "Meldestatus: 2 Meldung bereitgestellt\nfrei\n");
  EXPECT_EQ(g_dokumente, 0);
  // The document took a copy: the parameters are the job's and ours alone.
  EXPECT_EQ(params.use_count(), 2);
}

TEST_F(Druck, PagesAreChangedByNameInEitherLetterCaseAndParametersAreCopied) {
  testsupport::WriteFile(m_dir.Path() / "res/TestStF_1.RRC", "maske|Eins|400,100\n100|edit|10,10,200,20|0|||\n");
  testsupport::WriteFile(m_dir.Path() / "res/TestStF_2.RRC", "maske|Zwei|400,100\n100|edit|10,10,200,20|0|||\n");
  TestSteuerDoc doc;
  doc.m_bAutoDelete = false;
  TestSteuerView view;
  view.Create(nullptr, 0xE900, WS_VISIBLE, CRect());
  doc.AddView(&view);
  view.OnInitialUpdate();
  EXPECT_EQ(view.GetFormTitle(), PtString("Eins"));
  // "<NAME>_<n> ,<n>" and "<NAME> ,<n>" both reach the view's layout of page n.
  EXPECT_EQ(doc.ShowPage("TESTSTF", 2, true), 1);
  EXPECT_EQ(view.GetFormTitle(), PtString("Zwei"));
  EXPECT_EQ(doc.ShowPage("teststf", 1, false), 1);
  EXPECT_EQ(view.GetFormTitle(), PtString("Eins"));
  // The page comes from the number after the comma, not from the second argument, and m_nSeite
  // shows that the call ends in ShowPage.
  EXPECT_EQ(doc.ChangePage("TestStF_2,2", 0), 1);
  EXPECT_EQ(doc.m_nSeite, 2);
  // In turn: a page without a layout file, no page number, a page that is not a number, and an
  // empty name.
  for (const char* falsch : {"TestStF_3,3", "TestStF", "TestStF,x", ",1"})
    EXPECT_EQ(doc.ChangePage(falsch, 1), 0) << falsch;

  TestParams p;
  p.m_sName = "Bernd";
  p.m_nProjekt = 20;
  ASSERT_TRUE(doc.SetNewFormParams(&p));
  const auto* kopie = dynamic_cast<const TestParams*>(doc.GetFormParams());
  ASSERT_NE(kopie, nullptr);
  EXPECT_NE(kopie, &p);
  EXPECT_EQ(kopie->m_sName, PtString("Bernd"));
  // TestParams::copy itself takes over just the name, so this value shows that the base class's
  // copy ran too.
  EXPECT_EQ(kopie->m_nProjekt, 20);
  CTFormParams ohneKlasse;  // a class that cannot be made by name
  EXPECT_FALSE(doc.SetNewFormParams(&ohneKlasse));
  EXPECT_FALSE(doc.SetNewFormParams(nullptr));
  // The view is destroyed before the document, being declared after it, so it is taken out first
  // and the document keeps no pointer to a dead view.
  doc.RemoveView(&view);
}

}  // namespace
