// Field definitions and the certificate calculations in an open form window:
// the document compiles each item's definition once, a syntax error is
// reported once, and the calculation support works on the window's items.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "form/felddefinition/fielddefinition.h"
#include "form/src/zmvdocument.h"
#include "form/src/zmvfiktiveabrechnung.h"
#include "form/src/zmvformular.h"
#include "form/src/zmvformularberechnung.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularmanager.h"
#include "formzmv/tzmvformularset.h"
#include "prjzmvip/tzmvproject.h"
#include "src/zmvapp.h"
#include "support/uzmvumgebung.h"
#include "vakit/messagequeue.h"

namespace {

constexpr unsigned long kTestFormAbrechnung = 119921;  // pages TFENSTER_1 to 3 of the test catalogue

// Builds a form with its window for the tests: page files are written first, then the form is
// created and filled, and last a frame is opened on a document for it. The window may be missing
// when frame creation fails, so tests begin by asserting m_pView.
class FormularAbrechnung : public ::testing::Test {
 protected:
  FormularAbrechnung() {
    u.App()->SetMandant(&u.Satz());
    u.Anwendung().GetAppResource()->SetCurrentResPath(PtString("ZMV"));
    // Each string is the layout of one page, with one item per line and the fields separated by
    // bars. Item 1101 lacks the closing parenthesis in AN(Name, which gives the syntax error the
    // first test counts.
    const char* const seiten[] = {
        "maske|Erste Seite|600,300\n"
        "1100|edit|10,10,200,20|0||AN(Name)|\n"
        "1101|edit|10,40,200,20|0||AN(Name|\n"
        "1318|check|10,70,200,20|0|Folge||\n"
        "1351|edit|10,100,200,20|0|||\n"
        "1352|edit|10,130,200,20|0|||\n"
        "1662|edit|10,160,200,20|0|||\n"
        "1705|edit|10,190,200,20|0|||\n",
        "maske|Zweite Seite|600,200\n"
        "1200|edit|10,40,200,20|0||AN(Vorname)|\n",
        "maske|Anhang|600,200\n"
        "1300|edit|10,40,200,20|0|||\n",
    };
    // File numbers start at 1, so i = 0 writes TFENSTER_1.RRC. The stream closes at the end of
    // each pass, so the text is on disk before a window is opened.
    for (int i = 0; i < 3; ++i) {
      std::ofstream out(u.Demo().Ordner() + "/res/ZMV/TFENSTER_" + std::to_string(i + 1) + ".RRC");
      out << seiten[i];
    }
    TRef<TZMVFormularSet> set;
    PtString alle;
    EXPECT_EQ(u.Projekt()->GetManager()->GetFormularSet(set.Out(), 0, alle), 0);
    EXPECT_EQ(set->CreateFormular(m_form.Out(), static_cast<long>(kTestFormAbrechnung), "Krankheit", PtDate(1, 3, 2021),
                                  PtDate(31, 3, 2021), PtDate(26, 2, 2021), PtDate::Null()),
              0);
    // The employee number and the period are set between BeginUpdate and CommitUpdate, and the
    // document is created from the form after that.
    EXPECT_EQ(m_form->BeginUpdate(), 0);
    EXPECT_EQ(m_form->SetANNr(0, 1), 0);
    PtDate von(1, 3, 2021), bis(31, 3, 2021);
    EXPECT_EQ(m_form->SetPeriode(von, bis), 0);
    EXPECT_EQ(m_form->CommitUpdate(0), 0);
    // Drops what the setup may have queued, so messages found later come from the window and its
    // document.
    GetMessageQueue().Clear();
    auto* doc = new ZMVDocument(m_form->GetFormularID(), m_form.Get(), u.Mandant(), 0);
    m_pRahmen = GetDefaultTemplate()->CreateNewFrame(2, doc, RUNTIME_CLASS(ZMVFormular), RUNTIME_CLASS(CTMDIChildWnd));
    m_pView = m_pRahmen ? static_cast<ZMVFormular*>(m_pRahmen->GetActiveView()) : nullptr;
  }
  // The body runs before the members are destroyed, so the frame gets its WM_CLOSE while the form
  // and the environment still exist.
  ~FormularAbrechnung() override {
    if (m_pRahmen) m_pRahmen->SendMessage(WM_CLOSE);
  }

  // Declared first and therefore destroyed last: m_form lets go of its form while the environment
  // is still there.
  testsupport::UzmvUmgebung u;
  TRef<TZMVFormular> m_form;
  CFrameWnd* m_pRahmen = nullptr;
  ZMVFormular* m_pView = nullptr;
};

// Every line about the syntax error, shown or still in the queue.
int SyntaxfehlerZeilen(const vakit::CapturingDisplay& anzeige) {
  // The same lambda adds up matches in the blocks already shown and in the lines still queued, so
  // a message counts wherever it currently is.
  int n = 0;
  auto zaehle = [&](const std::vector<vakit::MessageLine>& zeilen) {
    for (const auto& z : zeilen) n += z.text == PtString("Syntaxfehler in 'AN(Name'") ? 1 : 0;
  };
  for (const auto& block : anzeige.m_shown) zaehle(block);
  zaehle(GetMessageQueue().GetLines());
  return n;
}

TEST_F(FormularAbrechnung, DefinitionsAreCompiledOncePerDocumentAndASyntaxErrorIsReportedOnce) {
  ASSERT_NE(m_pView, nullptr);
  m_pView->RefreshAllPages(false, false);
  // The repeated refresh is the point: compiling 1101 again would report its error again and raise
  // the count to 2.
  m_pView->RefreshAllPages(false, false);
  EXPECT_EQ(m_pView->GetItemText(1100).Utf8(), "Schmidt");
  EXPECT_EQ(SyntaxfehlerZeilen(u.m_display), 1);
  ZMVDocument* doc = m_pView->GetZMVDocument();
  FieldDefinition* def = doc->FindFieldDefinition(1100);
  ASSERT_NE(def, nullptr);
  // The definition text passed here differs from the one in the page, yet the same pointer comes
  // back: an existing definition is found by its item number and not rebuilt.
  EXPECT_EQ(doc->GetFieldDefinition(1100, PtString("FA(Ort)"), 0), def);
  EXPECT_EQ(def->GetGesamtTyp(), eQuelleAN);
  ASSERT_NE(doc->FindFieldDefinition(1101), nullptr);
  // The failed definition stays stored with status -1, so it can be found like a valid one.
  EXPECT_EQ(doc->FindFieldDefinition(1101)->GetStatus(), -1);
  ASSERT_NE(doc->FindFieldDefinition(1200), nullptr);  // the refresh visited page 2
  GetMessageQueue().Clear();
}

TEST_F(FormularAbrechnung, NetPayAndFollowUpItemsOnTheWindowsItems) {
  ASSERT_NE(m_pView, nullptr);
  m_pView->SetItemText(1351, PtString("1.000,00"));
  // Gives 1662 a text, so that finding it empty after EnableFolgefelderEEL proves that it was
  // cleared.
  m_pView->SetItemText(1662, PtString("Folgetext"));
  ZMVFormularAbrechnung abrechnung(*m_pView);
  abrechnung.Rechner().OnNettoentgelteBerechnen(true);
  EXPECT_EQ(m_pView->GetItemText(1352).Utf8(), "800,00");

  // The calculation classes reach the same computations through the base and the view.
  ZMVFormularBerechnung basis(m_pView);
  basis.EnableFolgefelderEEL();
  EXPECT_FALSE(m_pView->FindItem(1662)->IsWindowEnabled());
  EXPECT_TRUE(m_pView->GetItemText(1662).IsEmpty());
  // Item 1318 governs 1662: unchecked, the call disables and empties it; checked, the same call
  // enables it.
  m_pView->SetCheck(1318, 1);
  basis.EnableFolgefelderEEL();
  EXPECT_TRUE(m_pView->FindItem(1662)->IsWindowEnabled());

  // A sent message keeps the period items as they are.
  m_pView->EnableFeld(1351, false);
  // The period item was disabled just before, so a call that wrongly enabled it would show. With
  // the other text in 1705 the same call does enable it.
  m_pView->SetItemText(1705, PtString("Meldung gesendet"));
  basis.PruefeZeitraumFelderEEL();
  EXPECT_FALSE(m_pView->FindItem(1351)->IsWindowEnabled());
  m_pView->SetItemText(1705, PtString("Meldung erstellt"));
  basis.PruefeZeitraumFelderEEL();
  EXPECT_TRUE(m_pView->FindItem(1351)->IsWindowEnabled());

  m_pView->EnableFeldMitLeeren(1352, false);
  EXPECT_FALSE(m_pView->FindItem(1352)->IsWindowEnabled());
  EXPECT_TRUE(m_pView->GetItemText(1352).IsEmpty());
}

}  // namespace
