/*
 * Drives the provision run of message orders against a scripted desktop. A test opens form
 * windows, queues answers for the dialogs the run will raise, starts work item 2010 through
 * OnTreeCommand and then reads the traces left: recorded dialogs, message boxes, locks, open
 * documents and rows in verarb_auftrag. Answers must be queued before the run starts; those for
 * one dialog class are used up in the order they were queued. The clock, the desktop record and
 * the second workstation are shared with the application under test, so the sequence of steps
 * inside a test matters.
 */
#include <gtest/gtest.h>

#include "auswspeicher/verarbauftrag.h"
#include "bbase/zmvlock.h"
#include "objdb/clock.h"
#include "dialogs/zmvduemelddoc.h"
#include "form/src/zmvdocument.h"
#include "form/src/zmvformular.h"
#include "formzmv/tzmvformular.h"
#include "demoarbeitsbescheinigung.h"
#include "formzmv/tzmvformularmanager.h"
#include "formzmv/tzmvformularset.h"
#include "prjzmvip/tzmvproject.h"
#include "protokern/protokern.h"
#include "src/zmvapp.h"
#include "basis/zmvbasisdialog.h"
#include "stammkern/stammkern.h"
#include "support/meldeauftraege.h"
#include "support/uzmvumgebung.h"
#include "trq/tauftrag.h"
#include "trq/tmonatjahr.h"
#include "vakit/messagequeue.h"

namespace {

using testsupport::UzmvUmgebung;

// The fixture is constructed anew for each test, so forms, locks and orders from one test are not
// meant to reach the next. The client is set in the constructor, before a form is opened; later
// calls hand the same record to OnTreeCommand and HandleLink.
class Bereitstellung : public ::testing::Test {
 protected:
  Bereitstellung() { u.App()->SetMandant(&u.Satz()); }
  // A window over a new stored form of the demo employee.
  void Oeffne(long formularId) {
    // Fatal assertions need a function returning void, which is why the helper gives nothing back.
    // A failed one leaves this helper only; the calling test continues with its next statement.
    TZMVFormularSet* set = nullptr;
    PtString alle;
    ASSERT_EQ(u.Projekt()->GetManager()->GetFormularSet(set, 0, alle), 0);
    // The raw pointer goes into a TRef at once, so an assertion that returns early below still
    // runs the holder's destructor.
    TRef<TZMVFormularSet> halter(set);
    TZMVFormular* neu = nullptr;
    ASSERT_EQ(set->CreateFormular(neu, formularId, "Krankheit", PtDate(1, 3, 2021), PtDate::Null(),
                                  PtDate(26, 2, 2021), PtDate::Null()),
              0);
    TRef<TZMVFormular> f(neu);
    // The employee number is set between BeginUpdate and CommitUpdate, and the window is opened
    // only after the commit, so that it stands over the stored state of the form.
    ASSERT_EQ(f->BeginUpdate(), 0);
    EXPECT_EQ(f->SetANNr(0, 1), 0);
    ASSERT_EQ(f->CommitUpdate(0), 0);
    ASSERT_NE(u.OeffneFenster(f.Get()), nullptr);
  }
  // Class names are copied in the order the dialogs were recorded. Comparing the whole list
  // therefore checks sequence and number at once: an extra or missing dialog fails as well as a
  // swapped one.
  std::vector<std::string> Dialoge() {
    std::vector<std::string> out;
    for (const auto& d : mfc::Umgebung::Get().m_dialoge) out.push_back(d.klasse);
    return out;
  }
  // The message centre counts as open when the application finds an open document of class
  // ZMVDueMeldDoc; no window is looked at.
  bool NachrichtenZentrale() { return u.App()->FindeOffenesDokument(RUNTIME_CLASS(ZMVDueMeldDoc)) != nullptr; }

  UzmvUmgebung u;
};

TEST_F(Bereitstellung, OnlyEmploymentCertificatesOpenStartNoRun) {
  Oeffne(212121);
  TMonatJahr monat;
  // With just this kind of form open the call answers -1 before doing visible work: the message
  // queue stays empty and the wait cursor counter stays at 0.
  EXPECT_EQ(u.App()->ErstelleBescheinigungen(true, monat), -1);
  EXPECT_TRUE(GetMessageQueue().IsEmpty());
  EXPECT_EQ(mfc::Umgebung::Get().m_nWarteCursorGesamt, 0);
}

TEST_F(Bereitstellung, CancelledOverviewOpensNoMessageCentre) {
  Oeffne(110121);
  // Cancelling the overview is a normal end, so the command still returns 0. That the list below
  // holds a single dialog also proves that no month was asked after the cancel.
  mfc::Umgebung::Get().SetzeAntwort("ZMVMessDialog", {IDCANCEL, {}, nullptr});
  PtStringCSet keine;
  EXPECT_EQ(u.App()->OnTreeCommand(&u.Satz(), &u.Hauptfenster(), 2010, keine), 0);
  EXPECT_EQ(Dialoge(), (std::vector<std::string>{"ZMVMessDialog"}));
  EXPECT_EQ(mfc::Umgebung::Get().m_dialoge[0].titel.Utf8(), "ZMV Meldewesen");
  EXPECT_FALSE(NachrichtenZentrale());
}

TEST_F(Bereitstellung, ContinuedRunAsksTheMonthPerCertificateAndRespectsTheClientLock) {
  // Two windows of the same form type give the run two certificates, hence the two month questions
  // scripted below.
  Oeffne(110121);
  Oeffne(110121);
  // Another workstation keeps the client locked.
  auto zweiter = u.ZweiterArbeitsplatz();
  // The lock goes through the second workstation's global base, which makes it foreign to the run.
  // LockVorgang answers 0 when the lock was obtained and -1 when somebody else holds it.
  ZMVLock fremd(zweiter->GetGlobalBase(), ZMVLock::kMandantLock);
  ASSERT_EQ(fremd.LockVorgang(1001), 0);

  auto& welt = mfc::Umgebung::Get();
  welt.SetzeAntwort("ZMVMessDialog", {IDOK, {}, nullptr});  // continue (style 4)
  welt.SetzeAntwort("AskMonatDlg", {IDCANCEL, {}, nullptr});  // the first is skipped
  // The middle part of an answer pairs a control id with the text to enter there, here the month
  // as MM.JJJJ. Cancelling the first month skips that certificate without ending the run, so this
  // second question still comes.
  welt.SetzeAntwort("AskMonatDlg", {IDOK, {{10612, PtString("04.2021")}}, nullptr});
  welt.SetzeAntwort("ZMVMessDialog", {IDOK, {}, nullptr});
  PtStringCSet keine;
  EXPECT_EQ(u.App()->OnTreeCommand(&u.Satz(), &u.Hauptfenster(), 2010, keine), 0);
  EXPECT_EQ(Dialoge(), (std::vector<std::string>{"ZMVMessDialog", "AskMonatDlg", "AskMonatDlg", "ZMVMessDialog"}));
  std::vector<std::string> boxen;
  for (const auto& b : welt.m_boxes) boxen.push_back(b.text.Utf8());
  // One box for two certificates: the skipped one never got as far as the client lock, the second
  // was refused by it. The refusal does not abort the run, as the closing summary and the message
  // centre still appear.
  EXPECT_EQ(boxen, (std::vector<std::string>{"Der Mandant ist gesperrt. Es kann keine Meldung erstellt werden."}));
  EXPECT_TRUE(NachrichtenZentrale());
  EXPECT_EQ(fremd.UnlockVorgang(1001), 0);
}

TEST_F(Bereitstellung, ARunLocksItsClientOnceAndGivesItUpAtItsEnd) {
  // Pins the date to 20.04.2021 for the length of the test, so the result for month 04.2021 does
  // not depend on the day the test is run.
  objdb::ScopedClock uhr(2021, 4, 20);
  for (int i = 0; i < 2; ++i) {
    TRef<TZMVFormular> f = testsupport::NeuesDemoKrankengeld(u.Projekt());
    ASSERT_NE(u.OeffneFenster(f.Get()), nullptr);
  }
  auto zweiter = u.ZweiterArbeitsplatz();
  // Only constructed here, not locked. The lock is first tried from inside the run, by the
  // callback of the second month question.
  ZMVLock fremd(zweiter->GetGlobalBase(), ZMVLock::kMandantLock);
  auto& welt = mfc::Umgebung::Get();
  welt.SetzeAntwort("ZMVMessDialog", {IDOK, {}, nullptr});
  welt.SetzeAntwort("AskMonatDlg", {IDOK, {{10612, PtString("04.2021")}}, nullptr});
  // While the second certificate's month is asked, the first one's client
  // is still held by the run.
  int waehrendDesLaufs = 0;
  // The callback tries the foreign lock while the run waits for its answer. The variable starts at
  // 0, the value for success, so the -1 expected below can come only from a refused attempt made
  // during the run; a callback that never ran would fail the test.
  welt.SetzeAntwort("AskMonatDlg",
                    {IDOK, {{10612, PtString("04.2021")}}, [&](CDialog&) { waehrendDesLaufs = fremd.LockVorgang(1001); }});
  welt.SetzeAntwort("ZMVMessDialog", {IDOK, {}, nullptr});
  PtStringCSet keine;
  EXPECT_EQ(u.App()->OnTreeCommand(&u.Satz(), &u.Hauptfenster(), 2010, keine), 0);
  EXPECT_EQ(waehrendDesLaufs, -1);
  EXPECT_TRUE(welt.m_boxes.empty());
  PtStatement st(*u.Mandant()->GetBase(), "SELECT count(*) FROM verarb_auftrag WHERE formular = 2060 AND status = 1");
  ASSERT_TRUE(st.Step());
  // Two windows, two orders: both certificates got through although the client was already locked
  // when the second one's turn came, so the run does not shut itself out.
  EXPECT_EQ(st.Int(0), 2);
  // Given up when the run ended.
  EXPECT_EQ(fremd.LockVorgang(1001), 0);
  EXPECT_EQ(fremd.UnlockVorgang(1001), 0);
}

TEST_F(Bereitstellung, PrintLinkPrintsTheStoredFormOfAnArchivedMessage) {
  objdb::ScopedClock uhr(2021, 4, 20);
  TRef<TZMVFormular> demo = testsupport::NeuesDemoKrankengeld(u.Projekt());
  ASSERT_NE(u.OeffneFenster(demo.Get()), nullptr);
  auto& welt = mfc::Umgebung::Get();
  welt.SetzeAntwort("ZMVMessDialog", {IDOK, {}, nullptr});
  welt.SetzeAntwort("AskMonatDlg", {IDOK, {{10612, PtString("04.2021")}}, nullptr});
  std::string zusammenfassung;
  welt.SetzeAntwort("ZMVMessDialog", {IDOK, {}, [&](CDialog& d) {
                                        zusammenfassung = static_cast<ZMVMessDialog&>(d).GetMessageComplete().Utf8();
                                      }});
  PtStringCSet keine;
  ASSERT_EQ(u.App()->OnTreeCommand(&u.Satz(), &u.Hauptfenster(), 2010, keine), 0);
  u.App()->CloseProjekt(0, 0, 1);  // the window gives its form back
  // The message order goes to the archive under a global reference.
  PtStatement st(*u.Mandant()->GetBase(), "SELECT oid FROM verarb_auftrag WHERE formular = 2060");
  // The summary captured by the second callback is printed if no order was stored, since it tells
  // what the run reported.
  ASSERT_TRUE(st.Step()) << zusammenfassung;
  std::unique_ptr<TAuftrag> auftrag(TAuftrag::Load(u.Mandant(), st.Int(0)));
  ASSERT_NE(auftrag, nullptr);
  Auslagerung archiv(u.Demo().Arbeitsplatz().GetGlobalBase());
  // The reference and the order's record have to be in the archive object before Store writes it.
  // It is read back afterwards, so the link names the reference the object really carries.
  archiv.m_sGlobalRef = PtString("5d0c2a8e-archiv");
  archiv.SetReferenz(u.Mandant()->GetMandantNr(), *auftrag->GetRecord());
  ASSERT_EQ(archiv.Store(), 0);
  const PtString referenz = archiv.m_sGlobalRef;
  // Clears what the provision run recorded; otherwise its dialogs would be counted in the checks
  // of the print link below.
  welt.Zuruecksetzen();

  PtStringCSet link;
  link.Add(PtString("Action=Print"));
  link.Add(PtString("sID=") + referenz);
  // Without the print right nothing is printed.
  u.App()->HandleLink(&u.Satz(), &u.Hauptfenster(), link);
  EXPECT_TRUE(welt.m_dialoge.empty());
  // The same link is sent twice, and the right granted here is what separates the two calls:
  // without it no dialog appears, with it the print dialog opens once and the list is written.
  ASSERT_EQ(protokern::SetzeRecht(GetCurrentRQManager()->GetGlobalBase(), testsupport::kZmvBenutzer, 1001,
                                  PtString("Lohn"), PtString("4004")),
            0);
  welt.SetzeAntwort("DlgFrmDruck", {IDOK, {}, nullptr});
  EXPECT_EQ(u.App()->HandleLink(&u.Satz(), &u.Hauptfenster(), link), 0);
  ASSERT_EQ(welt.m_dialoge.size(), 1u);
  EXPECT_EQ(welt.m_dialoge[0].klasse, "DlgFrmDruck");
  EXPECT_EQ(welt.m_dialoge[0].titel.Utf8(), "ZMV");
  EXPECT_EQ(testsupport::ReadFile(u.Demo().Ordner() + "/listen/0001.txt"),
            "ZMV Entgeltbescheinigung Krankengeld\n--- Seite 1 ---\n\n");
  EXPECT_TRUE(u.Meldungen().empty());
}

// Work item 2010 over an open income certificate and an open employment
// certificate: both are in the overview, the month is asked for each, and
// each becomes its own kind of message order.
TEST_F(Bereitstellung, AnEmploymentCertificateIsProvidedWithTheIncomeCertificates) {
  objdb::ScopedClock uhr(2021, 4, 20);
  // Both references are held by the test itself, because the key of the employment certificate is
  // still needed after the run to build the expected text.
  TRef<TZMVFormular> entgelt = testsupport::NeuesDemoKrankengeld(u.Projekt());
  TRef<TZMVFormular> arbeit =
      testsupport::NeueDemoArbeitsbescheinigung(u.Projekt(), host::DemoArbeitsbescheinigungen()[0]);
  ASSERT_NE(u.OeffneFenster(entgelt.Get()), nullptr);
  ASSERT_NE(u.OeffneFenster(arbeit.Get()), nullptr);
  auto& welt = mfc::Umgebung::Get();
  std::string uebersicht, zusammenfassung;
  // Overview and summary are the same dialog class, so only the queue order tells them apart: this
  // first answer captures the overview, the one after the month questions the summary. The text is
  // copied while the dialog is up.
  welt.SetzeAntwort("ZMVMessDialog", {IDOK, {}, [&](CDialog& d) {
                                        uebersicht = static_cast<ZMVMessDialog&>(d).GetMessageComplete().Utf8();
                                      }});
  welt.SetzeAntwort("AskMonatDlg", {IDOK, {{10612, PtString("04.2021")}}, nullptr});
  welt.SetzeAntwort("AskMonatDlg", {IDOK, {{10612, PtString("04.2021")}}, nullptr});
  welt.SetzeAntwort("ZMVMessDialog", {IDOK, {}, [&](CDialog& d) {
                                        zusammenfassung = static_cast<ZMVMessDialog&>(d).GetMessageComplete().Utf8();
                                      }});
  PtStringCSet keine;
  ASSERT_EQ(u.App()->OnTreeCommand(&u.Satz(), &u.Hauptfenster(), 2010, keine), 0);
  EXPECT_EQ(Dialoge(), (std::vector<std::string>{"ZMVMessDialog", "AskMonatDlg", "AskMonatDlg", "ZMVMessDialog"}));
  // The employment certificate is named by its form and key, with its
  // personnel line (the employee number) and the empty insurance-number
  // line it leaves.
  const std::string sArbeit = "\nArbeitsbescheinigung|" + std::to_string(arbeit->GetFormularKey()) +
                              "\nPersonal: 4 Becker, Thomas\n\n \n";
  const std::string sEntgelt =
      "\nEntgeltbescheinigung KV bei Krankengeld\nPersonal: 1 Schmidt, Anna\nVers. Nr.: 12150385S010\n \n";
  // Searching for the joined string checks more than presence: the income certificate must come
  // first and the employment certificate must follow with nothing between. Heading and entries are
  // otherwise alike in both dialogs, apart from "werden" before and "wurden" after the run.
  EXPECT_NE(uebersicht.find("Für folgende Formulare werden Meldungen erstellt:\n" + sEntgelt + sArbeit),
            std::string::npos)
      << uebersicht;
  EXPECT_NE(zusammenfassung.find("Für folgende Formulare wurden Meldungen erstellt:\n" + sEntgelt + sArbeit),
            std::string::npos)
      << zusammenfassung;
  u.App()->CloseProjekt(0, 0, 1);

  // Counting per form number shows that each certificate gave exactly one order of its own kind; a
  // plain total of two would also accept two orders of one kind.
  for (int form : {2060, 2080}) {
    PtStatement st(*u.Mandant()->GetBase(), "SELECT count(*) FROM verarb_auftrag WHERE formular = ? AND status = 1");
    ASSERT_EQ(st.BindAll(form).Step(), true);
    EXPECT_EQ(st.Int(0), 1) << form;
  }
}

TEST_F(Bereitstellung, AfterProvidingFromAFormWindowOpenWindowsReadTheirStatusAgainAndShowPageOne) {
  u.Anwendung().GetAppResource()->SetCurrentResPath(PtString("ZMV"));
  TRef<TZMVFormularSet> set;
  PtString alle;
  ASSERT_EQ(u.Projekt()->GetManager()->GetFormularSet(set.Out(), 0, alle), 0);
  TRef<TZMVFormular> f;
  ASSERT_EQ(set->CreateFormular(f.Out(), 110421, "Krankheit", PtDate(1, 3, 2021), PtDate::Null(), PtDate(26, 2, 2021),
                                PtDate::Null()),
            0);
  ASSERT_EQ(f->BeginUpdate(), 0);
  EXPECT_EQ(f->SetANNr(0, 1), 0);
  ASSERT_EQ(f->CommitUpdate(0), 0);
  // The frame is built by hand instead of through OeffneFenster, since the test needs the document
  // and the view themselves to prepare and inspect their state.
  auto* doc = new ZMVDocument(f->GetFormularID(), f.Get(), u.Mandant(), 0);
  CFrameWnd* rahmen =
      GetDefaultTemplate()->CreateNewFrame(2, doc, RUNTIME_CLASS(ZMVFormular), RUNTIME_CLASS(CTMDIChildWnd));
  ASSERT_NE(rahmen, nullptr);
  auto* ansicht = DynamicDowncast<ZMVFormular>(rahmen->GetActiveView());
  ASSERT_NE(ansicht, nullptr);
  // Page 2 is chosen, and confirmed, so that the return to page 1 after the run can be seen as a
  // change.
  ansicht->ShowPage(2);
  ASSERT_EQ(ansicht->GetSeite(), 2);
  // 99 is a marker put into the cache. The test does not fix the status read afterwards, only that
  // the marker has been replaced.
  doc->SetCachedMeldeStatus(99);

  auto& welt = mfc::Umgebung::Get();
  welt.SetzeAntwort("ZMVMessDialog", {IDOK, {}, nullptr});
  welt.SetzeAntwort("AskMonatDlg", {IDOK, {{10612, PtString("04.2021")}}, nullptr});
  welt.SetzeAntwort("ZMVMessDialog", {IDOK, {}, nullptr});
  PtStringCSet keine;
  ASSERT_EQ(u.App()->OnTreeCommand(&u.Satz(), &u.Hauptfenster(), 2010, keine), 0);
  EXPECT_EQ(ansicht->GetSeite(), 1);
  EXPECT_NE(doc->GetCachedMeldeStatus(), 99);
  // Closing comes last because the view and the document are read through plain pointers just
  // before.
  u.App()->CloseProjekt(0, 0, 1);
}

}  // namespace
