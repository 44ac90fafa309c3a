#include <gtest/gtest.h>

#include "bbase/zmvlock.h"
#include "dialogs/zmvduemelddoc.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularmanager.h"
#include "formzmv/tzmvformularset.h"
#include "prjzmvip/tzmvproject.h"
#include "src/zmvapp.h"
#include "stammkern/stammkern.h"
#include "support/uzmvumgebung.h"
#include "trq/tmonatjahr.h"
#include "vakit/messagequeue.h"

namespace {

using testsupport::UzmvUmgebung;

class Bereitstellung : public ::testing::Test {
 protected:
  Bereitstellung() { u.App()->SetMandant(&u.Satz()); }
  // A window over a new stored form of the demo employee.
  void Oeffne(long formularId) {
    TZMVFormularSet* set = nullptr;
    PtString alle;
    ASSERT_EQ(u.Projekt()->GetManager()->GetFormularSet(set, 0, alle), 0);
    TRef<TZMVFormularSet> halter(set);
    TZMVFormular* neu = nullptr;
    ASSERT_EQ(set->CreateFormular(neu, formularId, "Krankheit", PtDate(1, 3, 2021), PtDate::Null(),
                                  PtDate(26, 2, 2021), PtDate::Null()),
              0);
    TRef<TZMVFormular> f(neu);
    ASSERT_EQ(f->BeginUpdate(), 0);
    f->SetANNr(0, 1);
    ASSERT_EQ(f->CommitUpdate(0), 0);
    ASSERT_NE(u.OeffneFenster(f.Get()), nullptr);
  }
  std::vector<std::string> Dialoge() {
    std::vector<std::string> out;
    for (const auto& d : mfc::Umgebung::Get().m_dialoge) out.push_back(d.klasse);
    return out;
  }
  bool NachrichtenZentrale() { return u.App()->FindeOffenesDokument(RUNTIME_CLASS(ZMVDueMeldDoc)) != nullptr; }

  UzmvUmgebung u;
};

TEST_F(Bereitstellung, OnlyEmploymentCertificatesOpenStartNoRun) {
  Oeffne(212121);
  TMonatJahr monat;
  EXPECT_EQ(u.App()->ErstelleBescheinigungen(true, monat), -1);
  EXPECT_TRUE(GetMessageQueue().IsEmpty());
  EXPECT_EQ(mfc::Umgebung::Get().m_nWarteCursorGesamt, 0);
}

TEST_F(Bereitstellung, CancelledOverviewOpensNoMessageCentre) {
  Oeffne(110121);
  mfc::Umgebung::Get().SetzeAntwort("ZMVMessDialog", {IDCANCEL, {}, nullptr});
  PtStringCSet keine;
  EXPECT_EQ(u.App()->OnTreeCommand(&u.Satz(), &u.Hauptfenster(), 2010, keine), 0);
  EXPECT_EQ(Dialoge(), (std::vector<std::string>{"ZMVMessDialog"}));
  EXPECT_EQ(mfc::Umgebung::Get().m_dialoge[0].titel.Utf8(), "ZMV Meldewesen");
  EXPECT_FALSE(NachrichtenZentrale());
}

TEST_F(Bereitstellung, ContinuedRunAsksTheMonthPerCertificateAndRespectsTheClientLock) {
  Oeffne(110121);
  Oeffne(110121);
  // Another workstation keeps the client locked.
  auto zweiter = u.ZweiterArbeitsplatz();
  ZMVLock fremd(zweiter->GetGlobalBase(), ZMVLock::kMandantLock);
  ASSERT_EQ(fremd.LockVorgang(1001), 0);

  auto& welt = mfc::Umgebung::Get();
  welt.SetzeAntwort("ZMVMessDialog", {IDOK, {}, nullptr});  // continue (style 4)
  welt.SetzeAntwort("AskMonatDlg", {IDCANCEL, {}, nullptr});  // the first is skipped
  welt.SetzeAntwort("AskMonatDlg", {IDOK, {{1000, PtString("04.2021")}}, nullptr});
  welt.SetzeAntwort("ZMVMessDialog", {IDOK, {}, nullptr});
  PtStringCSet keine;
  EXPECT_EQ(u.App()->OnTreeCommand(&u.Satz(), &u.Hauptfenster(), 2010, keine), 0);
  EXPECT_EQ(Dialoge(), (std::vector<std::string>{"ZMVMessDialog", "AskMonatDlg", "AskMonatDlg", "ZMVMessDialog"}));
  std::vector<std::string> boxen;
  for (const auto& b : welt.m_boxes) boxen.push_back(b.text.Utf8());
  EXPECT_EQ(boxen, (std::vector<std::string>{"Der Mandant ist gesperrt. Es kann keine Meldung erstellt werden."}));
  EXPECT_TRUE(NachrichtenZentrale());
  EXPECT_EQ(fremd.UnlockVorgang(1001), 0);
}

}  // namespace
