/*
 * Checks the text that a dialog builds from the stored sender settings and a client's survey data.
 * The fixture fills both in a demo environment, and Text() runs the dialog modally through a
 * scripted answer and hands back what it displayed. The tests compare the whole text with joined
 * constants, so a moved line break fails too. The year rule is state outside the fixture, which a
 * test may switch and the destructor puts back.
 */
#include <gtest/gtest.h>

#include <string>

#include "bbase/zmvfunc.h"
#include "demoverdiensterhebung.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/zmvmandantendaten.h"
#include "src/zmvapp.h"
#include "stammkern/stammkern.h"
#include "statistics/estatdlg.h"
#include "statistics/zmvmandantenstamm.h"
#include "support/uzmvumgebung.h"
#include "trq/tdatabaseproperty.h"
#include "trq/tmandant.h"

namespace {

using testsupport::UzmvUmgebung;

class EStatStammdat : public ::testing::Test {
 protected:
  // ASSERT macros need a function returning void, so a constructor can only use EXPECT; a failed
  // setup step is reported but does not stop the test.
  EStatStammdat() {
    u.App()->SetMandant(&u.Satz());
    ZMVFunc::Use2012(2021);
    EXPECT_EQ(host::SchreibeDemoEStatEinstellungen(GetStammkernStDbTools()->GetGlobalbase()), 0);
    TRef<TDatabaseProperty> set(new TDatabaseProperty(GetStammkernStDbTools()->GetGlobalbase(), "ZMV"));
    EXPECT_EQ(set->SetText(PtString("EStatPWD"), PtString("geheim!")), 0);
    const TRef<TZMVFormular> f = MandantenStammFormular(1001);
    EXPECT_TRUE(f);
    EXPECT_EQ(f->BeginUpdate(), 0);
    for (const auto& e : host::DemoVerdiensterhebungStammdaten()) EXPECT_EQ(f->SetID(e.nItem, PtString(e.sWert)), 0);
    // Visible only under the rule before 2012: the expected text for 2011 contains it, the one for
    // 2021 does not.
    EXPECT_EQ(f->SetID(1180, PtString("Metall NRW")), 0);
    EXPECT_EQ(f->CommitUpdate(0), 0);
  }
  // The year belongs to ZMVFunc and outlives the fixture, so 2011 would otherwise carry over into
  // the next test.
  ~EStatStammdat() override { ZMVFunc::Use2012(2021); }
  std::string Text(EStatStammdatDlg& dlg) {
    std::string text;
    mfc::Umgebung::Get().SetzeAntwort("EStatStammdatDlg", {IDOK, {}, [&](CDialog& d) {
                                                             auto& m = static_cast<EStatStammdatDlg&>(d);
                                                             EXPECT_EQ(m.GetWindowText().Utf8(),
                                                                       "Stammdaten - eSTATISTIK.core");
                                                             text = m.GetItemText(EStatStammdatDlg::kText).Utf8();
                                                           }});
    EXPECT_EQ(dlg.DoModal(), IDOK);
    return text;
  }
  UzmvUmgebung u;
};

const std::string kAbsender =
    "Absender:\r\n========\r\n\r\nMuster Metallbau GmbH\r\nLohnbuchhaltung\r\nHafenstraße 17a\r\n\r\n44139 "
    "Dortmund\r\n\r\n";
// Ends without a line break, because an unknown client adds nothing after its heading and two
// headings then join directly. kFirma brings its own leading breaks.
const std::string kKopf = "Berichtspflichtiger:\r\n===============";
const std::string kFirma =
    "\r\n\r\nMuster Metallbau GmbH\r\nWerk Hafen\r\nHafenstraße 17a\r\n\r\n44139 Dortmund\r\n\r\nIdentnummer:\r\n"
    "876543214\r\n\r\nWirtschaftszweig: \r\nHerstellung von Metallerzeugnissen\r\n\r\n";
const std::string kEmpfaenger =
    "\r\n\r\nEmpfänger:\r\n=========\r\n\r\n\r\n\r\n\r\n\r\n \r\n\r\nBundesland / ID:\r\nNordrhein-Westfalen 05\r\n";

TEST_F(EStatStammdat, TheSenderAndEachReportingCompanyOnceWithTheRuleOfTheYear) {
  EStatStammdatDlg dlg(&u.Hauptfenster());
  dlg.AddBerichtspflichtiger(1001);
  dlg.AddBerichtspflichtiger(1001);  // two forms of one client
  dlg.AddBerichtspflichtiger(4711);  // no such client: its heading only
  dlg.AddBerichtspflichtiger(4711);
  EXPECT_EQ(Text(dlg), kAbsender + kKopf + kFirma +
                           "Tarifvertrag vorhanden? \r\nJa\r\n\r\nMindestlöhne nach AentG? \r\nNein" + kEmpfaenger +
                           kKopf + kKopf);

  // The same client under the older rule: one free text line replaces the two questions,
  // everything around it stays equal.
  ZMVFunc::Use2012(2011);
  EStatStammdatDlg alt(&u.Hauptfenster());
  alt.AddBerichtspflichtiger(1001);
  EXPECT_EQ(Text(alt), kAbsender + kKopf + kFirma + "Tarifregelung:      \r\nMetall NRW" + kEmpfaenger);
}

TEST_F(EStatStammdat, WithoutAnswersTheLinesStayEmptyAndALockedSetShowsNoSender) {
  ZMVMandantenDaten d;
  const TRef<TZMVFormular> f = MandantenStammFormular(1001);
  ASSERT_EQ(f->GetMandantenDaten(&d), 0);
  // Zero in both agreement fields is neither yes nor no. The record was read first, so the other
  // fields keep their values and kFirma still matches.
  d.m_Tarifbindung1 = d.m_Tarifbindung2 = d.m_Mindestlohnbranche2 = 0;
  ASSERT_EQ(f->WriteMandantenDaten(&d), 0);
  // Another workstation holds the settings.
  auto zweiter = u.ZweiterArbeitsplatz();
  TRef<TDatabaseProperty> gesperrt(new TDatabaseProperty(zweiter->GetGlobalBase(), "ZMV"));
  // Must be held before the dialog is created and run; otherwise the sender lines would appear.
  ASSERT_EQ(gesperrt->LockObject(), 0);
  EStatStammdatDlg dlg(&u.Hauptfenster());
  dlg.AddBerichtspflichtiger(1001);
  const std::string text = Text(dlg);
  EXPECT_EQ(text, "Absender:\r\n========\r\n\r\n" + kKopf + kFirma +
                      "Tarifvertrag vorhanden? \r\n\r\n\r\nMindestlöhne nach AentG? \r\n" + kEmpfaenger);
  EXPECT_EQ(text.find("geheim"), std::string::npos);
  (void)gesperrt->UnLockObject();
}

}  // namespace
