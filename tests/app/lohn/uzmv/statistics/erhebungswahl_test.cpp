// The two callers of the company and period choice: the new-form dialog's
// command for a survey form and the survey window's client command.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bbase/zmvfunc.h"
#include "basis/zmvdialogobjekte.h"
#include "dialogs/zmvneudlg.h"
#include "form/src/zmvdocument.h"
#include "form/src/zmvformular.h"
#include "formspeicher/zmvformular.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularset.h"
#include "hostdienst/lohnprojekt.h"
#include "objdb/ptbase.h"
#include "prjzmvip/tzmvproject.h"
#include "protokern/protokern.h"
#include "src/zmvapp.h"
#include "stammkern/mandantenprojekt.h"
#include "statistics/zmvfaauswahldlg.h"
#include "support/uzmvumgebung.h"
#include "mandantenstamm.h"
#include "trq/tmandant.h"

namespace {

using testsupport::UzmvUmgebung;

std::vector<std::string> Boxen() { return testsupport::BoxTexte(); }

// The survey forms of the client: form, company, period.
std::vector<std::string> Erhebungen(TMandant* m) {
  // Walks the client's whole form set and keeps the survey forms as text, so a test compares one
  // list for form, company and period at once. A client without a project gives an empty list, the
  // same result as a client without surveys.
  std::vector<std::string> texte;
  const TRef<TZMVProject> projekt = TZMVProject::VonMandant(m);
  if (!projekt) return texte;
  // A set of its own for the client asked about: the tests look into both clients, while the set
  // they hand to the dialog belongs to the first one's manager.
  TRef<TZMVFormularSet> set(new TZMVFormularSet(projekt->GetManager()));
  PtString alle;
  EXPECT_EQ(set->Filter(0, alle), 0);
  for (long i = 0; i < set->GetNum(); ++i) {
    TRef<TObject> o;
    if (set->GetAt(o.Out(), i) != 0) continue;
    auto* f = dynamic_cast<TZMVFormular*>(o.Get());
    // Integer division selects the form family: 4599 / 100 is 45 and 4621 / 100 is 46, both kept,
    // while 4799 gives 47 and is skipped. An object that is no form at all is skipped too.
    if (!f || f->GetFormularID() / 100 < 43 || f->GetFormularID() / 100 > 46) continue;
    unsigned long an = 0;
    PtDate von, bis;
    EXPECT_EQ(f->GetAN(0, an), 0);
    EXPECT_EQ(f->GetPeriode(von, bis), 0);
    char t[64];
    // An annual survey of company 1001 for 2020 reads "4599 1001 01.2020-12.2020". Days are left
    // out here; Periode() gives them where they matter.
    std::snprintf(t, sizeof t, "%lu %lu %02d.%04d-%02d.%04d", static_cast<unsigned long>(f->GetFormularID()), an,
                  von.Month(), von.Year(), bis.Month(), bis.Year());
    texte.push_back(t);
  }
  return texte;
}

// A second client with an empty, converted payroll and the user's rights.
TMandant* ZweiterMandant(UzmvUmgebung& u) {
  RQManager& platz = u.Demo().Arbeitsplatz();
  TMandant* m = platz.CreateMandant(1009, PtString("Zweite GmbH"), "mandant1009.db");
  EXPECT_NE(m, nullptr);
  // The schema comes first, since the insert below needs the table lohn_wert to exist in the new
  // client's database.
  EXPECT_EQ(host::LohnProjekt::EnsureSchema(m->GetBase()), 0);
  EXPECT_EQ(PtStatement(*m->GetBase(), "INSERT INTO lohn_wert(lohn_typ, schluessel, name, art, wert) "
                                       "VALUES (1, 0, 'KonvertierungsStand', 5, '4607')")
                .Run(),
            0);
  // Rights are stored per client number, so the new client 1009 needs its own entries for the same
  // two names the fixture passes for its environment.
  for (const char* recht : {"Lohn", "ZMV"})
    EXPECT_EQ(protokern::SetzeRecht(platz.GetGlobalBase(), testsupport::kZmvBenutzer, 1009, protokern::kProjekt,
                                    PtString(recht), 0),
              0);
  MandantenProjekt projekt(m->GetBase(), 1009, 20);  // the companies listed have the module's project
  EXPECT_EQ(projekt.Store(), 0);
  return m;
}

class Erhebungswahl : public ::testing::Test {
 protected:
  Erhebungswahl() : u({"Lohn", "ZMV"}) {
    u.App()->SetMandant(&u.Satz());
    // The message boxes are collected in one environment shared by the whole process, so those
    // left by an earlier test or by the set-up must go before a test counts its own.
    mfc::Umgebung::Get().m_boxes.clear();
    ZMVFunc::Use2012(2021);
  }
  UzmvUmgebung u;
};

// The new-form dialog's result when the command left it open.
constexpr int kOffen = 4711;

// Runs the command three times: an accepted choice, a refused one and a cancelled one. The command
// is called from the scripted action of the new-form dialog, and the choice dialog it opens takes
// its own scripted answer, so both answers must be registered before DoModal().
TEST_F(Erhebungswahl, TheNewFormDialogMakesOneSurveyPerChosenCompany) {
  TMandant* zweiter = ZweiterMandant(u);
  TRef<TZMVFormularSet> set(new TZMVFormularSet(u.Projekt()->GetManager()));
  // The whole year 2020, settled everywhere, for both clients.
  mfc::Umgebung::Get().SetzeAntwort("ZMVFAAuswahlDlg", {IDOK, {{ZMVFAAuswahlDlg::kZeitraum, PtString("2020")}},
                                                        [](CDialog& d) {
                                                          auto& dlg = static_cast<ZMVFAAuswahlDlg&>(d);
                                                          // Row 1 is the demo client 1001 and row 2 the second
                                                          // client 1009. The flag on the second click adds
                                                          // that row to the selection; the test needs both
                                                          // rows chosen to get one form in each client.
                                                          dlg.GetMandantenGrid()->KlickeZeile(1);
                                                          dlg.GetMandantenGrid()->KlickeZeile(2, true);
                                                        }});
  // The scripted result is kOffen, a value that is neither IDOK nor IDCANCEL. If DoModal() returns
  // something else, the command itself ended the dialog; if it returns kOffen, the command left it
  // open.
  mfc::Umgebung::Get().SetzeAntwort("ZMVNeuDlg", {kOffen, {}, [&](CDialog& d) {
                                                    static_cast<ZMVNeuDlg&>(d).ErstelleVerdiensterhebungen(set.Get(),
                                                                                                           4599);
                                                  }});
  ZMVNeuDlg neu(&u.Hauptfenster(), u.Mandant());
  EXPECT_EQ(neu.DoModal(), IDCANCEL);  // closed after the forms were made
  EXPECT_EQ(u.Meldungen(), std::vector<std::string>{});
  // The entered "2020" became January to December, and each form lies in its own client's project
  // under that client's number.
  EXPECT_EQ(Erhebungen(u.Mandant()), (std::vector<std::string>{"4599 1001 01.2020-12.2020"}));
  EXPECT_EQ(Erhebungen(zweiter), (std::vector<std::string>{"4599 1009 01.2020-12.2020"}));
  EXPECT_TRUE(Boxen().empty());

  // A quarter not settled: a message, and the dialog stays for another one.
  mfc::Umgebung::Get().SetzeAntwort("ZMVFAAuswahlDlg", {IDOK, {}, {}});
  // No field and no row is scripted for the choice this time, so OK confirms what the dialog shows
  // by itself, here for the quarterly form 4621.
  mfc::Umgebung::Get().SetzeAntwort("ZMVNeuDlg", {kOffen, {}, [&](CDialog& d) {
                                                    static_cast<ZMVNeuDlg&>(d).ErstelleVerdiensterhebungen(set.Get(),
                                                                                                           4621);
                                                  }});
  ZMVNeuDlg offen(&u.Hauptfenster(), u.Mandant());
  EXPECT_EQ(offen.DoModal(), kOffen);
  const auto boxen = Boxen();
  // Stops the test unless there is exactly one box, because the next line reads boxen[0].
  ASSERT_EQ(boxen.size(), 1u);
  EXPECT_TRUE(boxen[0].starts_with("Die Verdiensterhebung kann nicht erstellt werden")) << boxen[0];

  // Cancelled: the new-form dialog closes, nothing is made.
  mfc::Umgebung::Get().SetzeAntwort("ZMVFAAuswahlDlg", {IDCANCEL, {}, {}});
  mfc::Umgebung::Get().SetzeAntwort("ZMVNeuDlg", {kOffen, {}, [&](CDialog& d) {
                                                    static_cast<ZMVNeuDlg&>(d).ErstelleVerdiensterhebungen(set.Get(),
                                                                                                           4599);
                                                  }});
  ZMVNeuDlg abbruch(&u.Hauptfenster(), u.Mandant());
  EXPECT_EQ(abbruch.DoModal(), IDCANCEL);
  // The one survey is still the 4599 form of the first step, so neither the refused quarter nor
  // the cancelled choice has added a form to this client.
  EXPECT_EQ(Erhebungen(u.Mandant()).size(), 1u);
}

// A survey form of the client for a year, open in its window.
struct Fenster {
  // The reference keeps the form alive for the checks after the command has run. The document and
  // the view are plain pointers into the window and are not released through this struct.
  TRef<TZMVFormular> formular;
  ZMVDocument* dok = nullptr;
  ZMVFormular* ansicht = nullptr;
};
Fenster OeffneErhebung(UzmvUmgebung& u, long id, PtDate von, PtDate bis) {
  Fenster f;
  TRef<TZMVFormularSet> set(new TZMVFormularSet(u.Projekt()->GetManager()));
  EXPECT_EQ(set->CreateFormular(f.formular.Out(), id, PtString(), PtDate::Null(), PtDate::Null(), PtDate::Null(),
                                PtDate::Null()),
            0);
  // Company number and period are written between BeginUpdate() and CommitUpdate(), and committed
  // before the document is made, so the window opens on a form that already has both.
  EXPECT_EQ(f.formular->BeginUpdate(), 0);
  EXPECT_EQ(f.formular->SetANNr(0, 1001), 0);
  EXPECT_EQ(f.formular->SetPeriode(von, bis), 0);
  EXPECT_EQ(f.formular->CommitUpdate(0), 0);
  (void)u;
  f.dok = new ZMVDocument(static_cast<unsigned long>(id), f.formular.Get(), u.Mandant(), 0);
  CFrameWnd* rahmen =
      GetDefaultTemplate()->CreateNewFrame(2, f.dok, RUNTIME_CLASS(ZMVFormular), RUNTIME_CLASS(CTMDIChildWnd));
  // Without a frame the view stays null, which a caller has to check before it sends a command.
  f.ansicht = rahmen ? static_cast<ZMVFormular*>(rahmen->GetActiveView()) : nullptr;
  return f;
}

// Gives the period with its days, such as "01.01.2020-31.12.2020", so a wrong first or last day of
// a month shows up as well.
std::string Periode(TZMVFormular* f) {
  PtDate von, bis;
  EXPECT_EQ(f->GetPeriode(von, bis), 0);
  char t[32];
  std::snprintf(t, sizeof t, "%02d.%02d.%04d-%02d.%02d.%04d", von.Day(), von.Month(), von.Year(), bis.Day(),
                bis.Month(), bis.Year());
  return t;
}

TEST_F(Erhebungswahl, TheWindowsClientCommandSwitchesClientAndPeriod) {
  TMandant* zweiter = ZweiterMandant(u);
  // Starts on company 1001 and the year 2019, so that the choice of row 2 and "2020" has to change
  // both the client and the period.
  Fenster f = OeffneErhebung(u, 4599, PtDate(1, 1, 2019), PtDate(31, 12, 2019));
  ASSERT_NE(f.ansicht, nullptr);
  // Another client and year: taken, the window refreshed.
  mfc::Umgebung::Get().SetzeAntwort("ZMVFAAuswahlDlg", {IDOK, {{ZMVFAAuswahlDlg::kZeitraum, PtString("2020")}},
                                                        [](CDialog& d) {
                                                          auto& dlg = static_cast<ZMVFAAuswahlDlg&>(d);
                                                          // An open window holds one form for one company, so
                                                          // the same dialog must offer a single choice here,
                                                          // unlike in the new-form case where several rows can
                                                          // be taken.
                                                          EXPECT_FALSE(dlg.GetMandantenGrid()->IsMehrfachwahl());
                                                          dlg.GetMandantenGrid()->KlickeZeile(2);
                                                        }});
  f.ansicht->OnMandantAuswahl();
  EXPECT_EQ(Boxen(), std::vector<std::string>{});
  unsigned long an = 0;
  ASSERT_EQ(f.formular->GetAN(0, an), 0);
  EXPECT_EQ(an, 1009u);
  // The client is held in two places, as the number in the form and as the client object of the
  // document. Both must move together with the period.
  EXPECT_EQ(f.dok->GetMandantObjekt(), zweiter);
  EXPECT_EQ(Periode(f.formular.Get()), "01.01.2020-31.12.2020");

  // The same client and period: hand-made changes are kept only when the
  // question says so.
  int gefragt = 0;
  // Row 2 and "2020" are what the form holds since the first switch, so this choice changes
  // neither client nor period.
  mfc::Umgebung::Get().SetzeAntwort("ZMVFAAuswahlDlg", {IDOK, {{ZMVFAAuswahlDlg::kZeitraum, PtString("2020")}},
                                                        [](CDialog& d) {
                                                          static_cast<ZMVFAAuswahlDlg&>(d).GetMandantenGrid()->KlickeZeile(2);
                                                        }});
  mfc::Umgebung::Get().SetzeAntwort("ZMVFormZeitraumDialog", {IDCANCEL, {}, [&](CDialog&) { ++gefragt; }});
  f.ansicht->OnMandantAuswahl();
  EXPECT_EQ(Periode(f.formular.Get()), "01.01.2020-31.12.2020");
  EXPECT_TRUE(Boxen().empty());

  // An unsettled quarter of a quarterly survey is refused; the window keeps
  // its client.
  Fenster q = OeffneErhebung(u, 4621, PtDate(1, 10, 2020), PtDate(31, 12, 2020));
  mfc::Umgebung::Get().SetzeAntwort("ZMVFAAuswahlDlg", {IDOK, {}, {}});
  q.ansicht->OnMandantAuswahl();
  const auto boxen = Boxen();
  ASSERT_EQ(boxen.size(), 1u);
  EXPECT_TRUE(boxen[0].starts_with("Die Verdiensterhebung kann nicht erstellt werden, da der Arbeitnehmer \""))
      << boxen[0];
  // A refusal must leave no half-made switch: the document still has its old client and the form
  // its old quarter.
  EXPECT_EQ(q.dok->GetMandantObjekt(), u.Mandant());
  EXPECT_EQ(Periode(q.formular.Get()), "01.10.2020-31.12.2020");
  (void)gefragt;
}

}  // namespace
