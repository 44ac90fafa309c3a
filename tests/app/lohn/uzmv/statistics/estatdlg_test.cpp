/*
 * Works the order dialog EStatDlg as a user would: choose rows, click a command, answer the
 * questions, and then look at the stored order, the message boxes, the message queue and the
 * status line. The fixtures fix the clock and store orders in a given status, or have a complete
 * one made from the demo survey form. Sending stores an intent, calls the payroll project and
 * stores the outcome; several tests break this chain at one point and check what is left. Orders
 * are loaded afresh for most checks, so that the database counts and not the test's own object. A
 * second fixture kills a sending in a child process and checks how the next command deals with the
 * traces.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "auswspeicher/verarbauftrag.h"
#include "demoverdiensterhebung.h"
#include "erhebung.h"
#include "instkonf/geheimwert.h"
#include "instkonf/instkonf.h"
#include "hostdienst/lohnprojekt.h"
#include "mfc/afxwin.h"
#include "objdb/clock.h"
#include "objdb/ptbase.h"
#include "protokern/protokern.h"
#include "basis/zmvdienste.h"
#include "statistics/estatdlg.h"
#include "statistics/estatdlgseiten.h"
#include "prjzmvip/tzmvproject.h"
#include "stammkern/stammkern.h"
#include "support/testsupport.h"
#include "support/uzmvumgebung.h"
#include "trq/protokollhelper.h"
#include "trq/tauftrag.h"
#include "trq/tdatabaseproperty.h"
#include "vakit/display.h"
#include "vakit/messagequeue.h"
#include "zmvestat/zmvestatistic.h"

namespace {

using testsupport::UzmvUmgebung;
using Zeilen = std::vector<std::vector<std::string>>;

// With "OK" at each level this protocol takes an order to status 4, shown as "abgerufen - ok". A
// document marked "FEHLER" leads to status 32 instead.
constexpr const char* kOkProtokoll =
    "<DatML-RAW-D><pruefprotokoll><dokument pruefstatus=\"OK\"><nachricht pruefstatus=\"OK\">"
    "<meldung pruefstatus=\"OK\"/></nachricht></dokument></pruefprotokoll></DatML-RAW-D>";

// The clock stands at 20.07.2021 10:00, so sending times and overdue orders come out the same on
// any day. Boxes and message queue are emptied, because they are shared and may hold what the
// set-up left.
class EStatAuftraege : public ::testing::Test {
 protected:
  EStatAuftraege() : u({"Lohn", "ZMV"}), m_uhr(2021, 7, 20, 10, 0, 0) {
    TRef<TDatabaseProperty> set(new TDatabaseProperty(GetStammkernStDbTools()->GetGlobalbase(), "ZMV"));
    EXPECT_EQ(set->SetText("EStatKennung", "DEMO1001"), 0);
    EXPECT_EQ(set->SetText("EStatPWD", "geheim"), 0);
    mfc::Umgebung::Get().m_boxes.clear();
    GetMessageQueue().Clear();
  }
  ~EStatAuftraege() override { host::LohnProjekt::SetEStatUebertragung(nullptr); }

  // A stored survey order of a client.
  TRef<TAuftrag> Auftrag(int status, const char* jahr, const char* quartal, const PtDateTime& termin,
                         unsigned long nr = 1001) {
    // Client 1001 is the environment's current client; others are fetched from the demo data by
    // number.
    TMandant* mandant = nr == 1001 ? u.Mandant() : u.Demo().Mandant(nr);
    auto satz = std::make_unique<VerarbAuftrag>(mandant->GetBase());
    satz->m_nProjekt = 20;
    satz->m_nFormular = 2030;
    satz->m_nMandantNr = nr;
    TRef<TAuftrag> a(new TAuftrag(mandant, std::move(satz)));
    // The numbers that matter in these tests: 1 is made but not sent, 16 sent, 4 fetched without
    // errors, 32 fetched with errors or with a failed fetch.
    a->SetStatus(status);
    // The list shows the name only up to the "|"; the part behind it appears neither in the row
    // nor in the change protocol.
    a->SetAuftragsname(PtString("Verdiensterhebung ") + PtString(jahr) + "/" + PtString(quartal) + "|VER4607");
    a->SetAuftraggeber(PtString("ANLAGE"));
    a->SetTermin(termin);
    // Attributes are kept by number: -101 is the year, -102 the quarter, -103 the federal state.
    // Sending adds the receipt stamp as -104 and its outcome text as -106, fetching its outcome as
    // -107.
    a->SetAuftrag(-101, PtString(jahr));
    a->SetAuftrag(-102, PtString(quartal));
    a->SetAuftrag(-103, PtString("Nordrhein-Westfalen"));
    // EXPECT instead of ASSERT, because a function that returns a value cannot use ASSERT.
    EXPECT_EQ(a->Store(), 0);
    return a;
  }
  // A survey order as the order maker makes it of the demo survey form of
  // the second quarter of 2021 (status 1): a document the schema takes.
  TRef<TAuftrag> Erstellt() {
    // Settings and master data come before the form, since the document is built from both
    // together with the form's entries.
    EXPECT_EQ(host::SchreibeDemoEStatEinstellungen(GetStammkernStDbTools()->GetGlobalbase()), 0);
    std::vector<std::pair<unsigned int, std::string>> stamm;
    for (const auto& e : host::DemoVerdiensterhebungStammdaten()) stamm.emplace_back(e.nItem, e.sWert);
    SchreibeStammdaten(u, stamm);
    TZMVFormularSet* set = nullptr;
    PtString alle;
    EXPECT_EQ(u.Projekt()->GetManager()->GetFormularSet(set, 0, alle), 0);
    // Takes over the reference that GetFormularSet handed out through the plain pointer, so the
    // set is released on each way out. The new form gets the same treatment below.
    TRef<TZMVFormularSet> halter(set);
    TZMVFormular* neu = nullptr;
    EXPECT_EQ(set->CreateFormular(neu, host::kDemoVerdiensterhebungFormular, "", PtDate::Null(), PtDate::Null(),
                                  PtDate::Null(), PtDate::Null()),
              0);
    TRef<TZMVFormular> form(neu);
    PtDate von = host::DemoVerdiensterhebungVon(), bis = host::DemoVerdiensterhebungBis();
    // The form's changes stand between BeginUpdate and CommitUpdate: employee number 0 for client
    // 1001, the period, then the demo entries one by one.
    EXPECT_EQ(neu->BeginUpdate(), 0);
    EXPECT_EQ(neu->SetANNr(0, 1001), 0);
    EXPECT_EQ(neu->SetPeriode(von, bis), 0);
    for (const auto& e : host::DemoVerdiensterhebungEintraege()) EXPECT_EQ(neu->SetID(e.nItem, PtString(e.sWert)), 0);
    EXPECT_EQ(neu->CommitUpdate(0), 0);
    // April 2021 stands for the second quarter, the period that the tests later expect in the
    // order's name and stamp.
    ZMVEStatistic lauf(u.Projekt(), TMonatJahr(4, 2021));
    TRef<TAuftrag> a;
    // Starts as "not made", so that the check below can succeed only if CreateAuftrag sets it.
    ZMVFunc::FormularStatus status = ZMVFunc::eNichtErstellt;
    EXPECT_EQ(lauf.CreateAuftrag(neu, u.Mandant(), a.Out(), status), 0);
    EXPECT_EQ(status, ZMVFunc::eErstellt) << ::testing::PrintToString(u.Meldungen());
    // Throws away the lines of the making, so a test sees only the messages of its own commands.
    GetMessageQueue().Clear();
    return a;
  }
  // The row of an order on a page (from 1), 0 when it is not listed.
  static int ZeileVon(const EStatBasisPage* seite, const TAuftrag& a) {
    // Compares order ids, not pointers, because the page holds objects of its own for the same
    // orders. The result counts from 1, as the grid's selection does.
    const auto& rows = seite->GetRows();
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i]->GetAuftrag()->GetAuftragID() == a.GetAuftragID()) return static_cast<int>(i) + 1;
    return 0;
  }
  // The answers the sendings kept beside the exchange folders.
  static std::vector<std::string> Antworten() {
    std::vector<std::string> namen;
    // With an error code the iterator does not throw when the destination folder does not exist
    // yet; the list is then empty.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(GetDestinationManager()->Get(5, PtString()).Utf8(), ec))
      if (e.path().filename().string().starts_with("KernpruefungErgebnis")) namen.push_back(e.path().filename());
    return namen;
  }
  // Loads the order anew, which shows what was really stored. For a deleted order the result is
  // empty, which the deletion tests rely on.
  static TRef<TAuftrag> Gelesen(TAuftrag& a) { return TRef<TAuftrag>(TAuftrag::Load(a.GetMandant(), a.GetAuftragID())); }
  static std::string Attr(TAuftrag& a, int id) {
    PtString w;
    a.GetAuftrag(id, w);  // an attribute the order does not hold reads as empty
    return w.Utf8();
  }
  static std::string Daten(TAuftrag& a) {
    PtBlob b;
    EXPECT_EQ(a.GetAuftragDat(b), 0);
    return b.Data();
  }

  // Opens the dialog on its first page and works it.
  void Arbeite(int seite, const std::function<void(EStatDlg&)>& arbeit, int jahr = 0) {
    // The scripted dialog runs the given work and is then closed with IDCANCEL. Expectations
    // inside the work see the open dialog; after DoModal its pages are gone.
    mfc::Umgebung::Get().SetzeAntwort("EStatDlg", {IDCANCEL, {}, [&](CDialog& d) {
                                                     arbeit(static_cast<EStatDlg&>(d));
                                                   }});
    // Without a year the dialog gets an empty month and so no preset filter; with one, any month
    // of that year will do.
    EStatDlg dlg(nullptr, jahr ? TMonatJahr(1, jahr) : TMonatJahr(), seite);
    dlg.DoModal();
  }
  static Zeilen Tabelle(const EStatBasisPage* seite) {
    Zeilen z;
    for (const auto& row : seite->GetRows()) {
      std::vector<std::string> zeile;
      // Columns count from 1: client, name, state, period, sending, protocol, time and who ordered
      // it.
      for (int s = 1; s <= EStatOrderRow::kSpalten; ++s) zeile.push_back(row->GetText(s).Utf8());
      z.push_back(zeile);
    }
    return z;
  }
  // The rows of the orders as "status protocol" of a page.
  static std::vector<std::string> Stati(const EStatBasisPage* seite) {
    std::vector<std::string> s;
    for (const auto& row : seite->GetRows()) s.push_back(row->GetText(5).Utf8() + " / " + row->GetText(6).Utf8());
    return s;
  }
  // Hands out the box texts and empties the list, so each call covers only the boxes since the
  // last one.
  static std::vector<std::string> Boxen() {
    std::vector<std::string> b;
    for (const auto& box : mfc::Umgebung::Get().m_boxes) b.push_back(box.text.Utf8());
    mfc::Umgebung::Get().m_boxes.clear();
    return b;
  }
  // Row numbers count from 1 on the page that is open at the moment.
  static void Waehle(EStatDlg& d, std::vector<int> zeilen) { d.GetActiveOrderPage()->GetGrid()->SelectRows(zeilen); }
  static void Klicke(EStatDlg& d, UINT id) { d.SendMessage(WM_COMMAND, id, 0); }
  std::string Zeile() { return u.Hauptfenster().GetStatusBar()->GetPaneText(0).Utf8(); }
  // Works the order's row with one command; the status line it ends with
  // (read in the dialog: the line goes with it).
  std::string Befehl(const TAuftrag& a, UINT befehl) {
    // Looks for the order on the open page, so it suits orders that are not fetched yet. On the
    // closed page the row would come out as 0.
    std::string zeile;
    Arbeite(0, [&](EStatDlg& d) {
      Waehle(d, {ZeileVon(d.GetOpenPage(), a)});
      Klicke(d, befehl);
      zeile = Zeile();
    });
    return zeile;
  }

  UzmvUmgebung u;
  // Declared after the environment, so the clock is set once the environment is built and is
  // released before it goes.
  objdb::ScopedClock m_uhr;
};

TEST_F(EStatAuftraege, TheStatusDecidesPageAndTextsAndASentOrderIsOverdueAfterFiveDays) {
  // Seen from 20.07. at 10:00, the first order was sent five days and half an hour ago and is not
  // overdue; the second, six days and half an hour, is. So the half hour beyond five days does not
  // count yet.
  const PtDateTime vor5(15, 7, 2021, 9, 30, 0), vor6(14, 7, 2021, 9, 30, 0);
  // Nine orders are made in all, and eight of them appear: six on the open page and two on the
  // closed one.
  for (int status : {0, 1, 2}) Auftrag(status, "2021", "2", vor5);
  Auftrag(16, "2021", "2", vor5);
  Auftrag(16, "2021", "2", vor6);
  Auftrag(64, "2021", "2", vor5);
  Auftrag(4, "2021", "2", vor5);
  Auftrag(32, "2021", "2", vor5);
  Auftrag(8, "2021", "2", vor5);
  Arbeite(0, [&](EStatDlg& d) {
    EXPECT_EQ(d.GetWindowText().Utf8(), "eSTATISTIK.core - Aufträge - Vierteljährliche Verdiensterhebung");
    EXPECT_EQ(d.GetSheet()->GetActiveIndex(), 0);
    EXPECT_EQ(Stati(d.GetOpenPage()),
              (std::vector<std::string>{"nicht gesendet / ", "nicht gesendet / ", "gesendet / überfällig",
                                        "gesendet / nicht abgerufen", "gesendet / überfällig", "gesendet / "}));
    // The time column shows when the order was last made or sent. The protocol column is empty,
    // since nothing was sent that could be fetched.
    EXPECT_EQ(Tabelle(d.GetOpenPage()).front(),
              (std::vector<std::string>{"1001", "Verdiensterhebung 2021/2", "Nordrhein-Westfalen", "2. Quartal 2021",
                                        "nicht gesendet", "", "15.07.2021 um 09:30", "ANLAGE"}));
    ASSERT_TRUE(d.GetSheet()->SetActivePage(1));
    EXPECT_EQ(Stati(d.GetClosePage()),
              (std::vector<std::string>{"gesendet / abgerufen - ok", "gesendet / abgerufen - fehlerhaft"}));
  });
  // The closed page first, as the project tree's entry opens it.
  Arbeite(1, [&](EStatDlg& d) {
    // Page numbers count from 0, so 1 opens the closed page at once and its rows are there without
    // a refresh.
    EXPECT_EQ(d.GetActiveOrderPage(), d.GetClosePage());
    EXPECT_EQ(d.GetClosePage()->GetRows().size(), 2u);
  });
}

TEST_F(EStatAuftraege, YearAndQuarterFilterTheActivePageOnly) {
  const PtDateTime t(1, 7, 2021, 8, 0, 0);
  Auftrag(1, "2019", "1", t);
  Auftrag(1, "2019", "3", t);
  Auftrag(1, "2020", "3", t);
  Auftrag(4, "2019", "3", t);
  Arbeite(
      0,
      [&](EStatDlg& d) {
        // The year given to the dialog is the preset filter, while the quarter starts at "Alle".
        EXPECT_EQ(d.GetItemText(EStatDlg::kJahr).Utf8(), "2019");
        EXPECT_EQ(d.GetLBText(EStatDlg::kQuartal, d.GetCurSel(EStatDlg::kQuartal)).Utf8(), "Alle");
        std::vector<std::string> zeitraeume;
        for (const auto& z : Tabelle(d.GetOpenPage())) zeitraeume.push_back(z[3]);
        EXPECT_EQ(zeitraeume, (std::vector<std::string>{"1. Quartal 2019", "3. Quartal 2019"}));

        // Typing alone refreshes nothing; Tab in the year field does.
        d.SetItemText(EStatDlg::kJahr, PtString(""));
        // The return value says whether the notification was handled: 0 leaves the two rows of
        // 2019 standing, although the field is already empty.
        EXPECT_EQ(d.OnItemNotification(EStatDlg::kJahr, 13), 0);
        EXPECT_EQ(d.GetOpenPage()->GetRows().size(), 2u);
        EXPECT_EQ(d.OnItemNotification(EStatDlg::kJahr, 9), 1);
        // An empty year field means all years, so the order of 2020 joins the two of 2019.
        EXPECT_EQ(d.GetOpenPage()->GetRows().size(), 3u);
        // Entry 0 is "Alle", so the index equals the quarter.
        d.SetCurSel(EStatDlg::kQuartal, 3);
        // A WM_COMMAND from a control carries the notification in the high word and the control's
        // id in the low one. Setting the selection by program sends no such message, so the test
        // sends it.
        d.SendMessage(WM_COMMAND, (static_cast<WPARAM>(CBN_SELCHANGE) << 16) | EStatDlg::kQuartal, 0);
        zeitraeume.clear();
        for (const auto& z : Tabelle(d.GetOpenPage())) zeitraeume.push_back(z[3]);
        EXPECT_EQ(zeitraeume, (std::vector<std::string>{"3. Quartal 2019", "3. Quartal 2020"}));

        // On the closed page the filter changes that page alone.
        ASSERT_TRUE(d.GetSheet()->SetActivePage(1));
        d.SetItemText(EStatDlg::kJahr, PtString("2020"));
        // The same Tab key as it comes from the keyboard. The dialog has to catch it before the
        // usual key handling moves the focus, and returns 1 for "dealt with".
        MSG tab{d.FindItem(EStatDlg::kJahr)->GetSafeHwnd(), WM_KEYDOWN, 9, 0};
        EXPECT_EQ(d.PreTranslateMessage(&tab), 1);
        EXPECT_TRUE(d.GetClosePage()->GetRows().empty());
        // The open page keeps its own filter, year 0 for all years and quarter 3, so both
        // third-quarter orders stay listed.
        EXPECT_EQ(d.GetOpenPage()->GetJahr(), 0);
        EXPECT_EQ(d.GetOpenPage()->GetQuartal(), 3);
        EXPECT_EQ(d.GetOpenPage()->GetRows().size(), 2u);
      },
      2019);
}

TEST_F(EStatAuftraege, OnlyClientsTheUserMaySeeForTheModuleAreListed) {
  const PtDateTime t(1, 7, 2021, 8, 0, 0);
  Auftrag(1, "2021", "2", t);
  Auftrag(1, "2021", "2", t, 1003);
  // The rights are taken away after the order is stored, so the order exists but its client is no
  // longer visible for this module. Once the rights are back the same order appears again, which
  // shows that it was only hidden.
  testsupport::SetzeRechte(u.Demo().Mandant(1003), {"Lohn"});
  Arbeite(0, [&](EStatDlg& d) {
    ASSERT_EQ(d.GetOpenPage()->GetRows().size(), 1u);
    EXPECT_EQ(d.GetOpenPage()->GetRows()[0]->GetText(1).Utf8(), "1001");
  });
  testsupport::SetzeRechte(u.Demo().Mandant(1003), {"Lohn", "ZMV"});
  Arbeite(0, [&](EStatDlg& d) { EXPECT_EQ(d.GetOpenPage()->GetRows().size(), 2u); });
}

TEST_F(EStatAuftraege, AMixedSelectionSendsTheNewOrderAndRefusesTheSentOne) {
  // Made first, so it is row 1 and the order already sent is row 2.
  TRef<TAuftrag> neu = Erstellt();
  TRef<TAuftrag> gesendet = Auftrag(16, "2021", "2", PtDateTime(18, 7, 2021, 8, 0, 0));
  // One answer is enough for the question about sending, which comes once for the whole selection.
  u.m_display.QueueAnswer(IDYES);
  Arbeite(0, [&](EStatDlg& d) {
    Waehle(d, {1, 2});
    Klicke(d, EStatDlg::kSenden);
    EXPECT_EQ(Stati(d.GetOpenPage()),
              (std::vector<std::string>{"gesendet / nicht abgerufen", "gesendet / nicht abgerufen"}));
  });
  // The question comes before any order is looked at; the refusal for the second row follows only
  // after the first has been worked.
  EXPECT_EQ(Boxen(), (std::vector<std::string>{"Möchten Sie den ausgewählten Auftrag wirklich senden?",
                                               "Der Auftrag wurde bereits versendet!"}));
  TRef<TAuftrag> a = Gelesen(*neu.Get());
  EXPECT_EQ(a->GetStatus(), 16);
  // With no callback registered the environment's own reply gives the stamp, made of client, year
  // and quarter.
  EXPECT_EQ(Attr(*a.Get(), -104), "DEMO-1001-2021-2");
  EXPECT_EQ(Attr(*a.Get(), -106), "Efolgreich versendet");
  PtDateTime termin = PtDateTime::Null(), von = PtDateTime::Null(), bis = PtDateTime::Null();
  a->GetTermine(termin, von, bis);
  // Sending replaces the order's time with the moment of sending, here the fixed clock. The
  // overdue check counts from this time.
  EXPECT_EQ(termin, PtDateTime(20, 7, 2021, 10, 0, 0));
  PtDateTime datum = PtDateTime::Null();
  PtString name, geber;
  a->GetAuftrag(datum, name, geber);
  EXPECT_EQ(geber.Utf8(), testsupport::kZmvBenutzer);
  // The sent document, without line breaks.
  const std::string dokument = Daten(*a.Get());
  EXPECT_NE(dokument.find("<DatML-RAW-D"), std::string::npos);
  // The stored document has no line breaks, so a search for its parts never has to allow for one.
  EXPECT_EQ(dokument.find('\n'), std::string::npos);
  EXPECT_EQ(Gelesen(*gesendet.Get())->GetStatus(), 16);
  // The answer kept for a run ended meanwhile is gone with the outcome
  // stored.
  EXPECT_TRUE(Antworten().empty());
  const std::string gezeigt = u.m_display.AllText();
  EXPECT_NE(gezeigt.find("eStatistik.core - Übermittlung ist erfolgt."), std::string::npos);
  EXPECT_EQ(gezeigt.find("geheim"), std::string::npos);
}

TEST_F(EStatAuftraege, ARefusedSendingLeavesTheOrderToBeSentAgain) {
  struct Fall {
    const char* was;
    int code;
    const char* passwort;
  };
  // The first case fails in the exchange, with -8 from the payroll project. The second ends before
  // it: an empty password is refused, so the prepared 0 is never returned.
  const Fall faelle[] = {
      {"refused by the service", -8, "geheim"},
      // As when the payload cannot be written: the exchange does not start.
      {"the exchange does not start", 0, ""},
  };
  // Both cases use the same order, so the second also shows that a refused order can be sent again
  // without the question about an unclear sending.
  TRef<TAuftrag> neu = Erstellt();
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    TRef<TDatabaseProperty> set(new TDatabaseProperty(GetStammkernStDbTools()->GetGlobalbase(), "ZMV"));
    ASSERT_EQ(set->SetText("EStatPWD", f.passwort), 0);
    // The callback refers to the current case and is registered anew in each round, before the
    // dialog runs.
    host::LohnProjekt::SetEStatUebertragung([&f](std::ostream&, const PtString&, const instkonf::GeheimerText&,
                                                 const PtString&, PtString&, const PtString&) { return f.code; });
    u.m_display.QueueAnswer(IDYES);
    Arbeite(0, [&](EStatDlg& d) {
      Waehle(d, {ZeileVon(d.GetOpenPage(), *neu.Get())});
      Klicke(d, EStatDlg::kSenden);
    });
    TRef<TAuftrag> a = Gelesen(*neu.Get());
    // A definite refusal puts the order back to status 1 with an error text in -106. It differs
    // from an unclear sending, where -106 keeps "wird übermittelt".
    EXPECT_EQ(a->GetStatus(), 1);
    EXPECT_EQ(Attr(*a.Get(), -104), "");
    EXPECT_EQ(Attr(*a.Get(), -106), "eSTATISTIK.core - Fehler beim Senden der Auftragsdaten!");
    const std::string gezeigt = u.m_display.AllText();
    EXPECT_NE(gezeigt.find("Die Übermittlung des Auftrags wurde abgebrochen."), std::string::npos);
    EXPECT_NE(gezeigt.find("Bitte setzen Sie sich mit Ihrem Betreuer in Verbindung."), std::string::npos);
    EXPECT_TRUE(Antworten().empty());
    // The display collects texts over the whole test; without clearing, the second case would find
    // those of the first.
    u.m_display.m_shown.clear();
  }
}

TEST_F(EStatAuftraege, ADocumentTheSchemaRefusesIsNotSentAndTheOrderStaysAsItWas) {
  int aufrufe = 0;
  // Counts the calls and claims success, so an order that slipped past the schema check would be
  // noticed.
  host::LohnProjekt::SetEStatUebertragung(
      [&](std::ostream&, const PtString&, const instkonf::GeheimerText&, const PtString&, PtString&, const PtString&) {
        ++aufrufe;
        return 0;
      });
  const std::string anfang =
      "F: Der Auftrag wird nicht gesendet: Die Schemaprüfung des DatML-RAW-Dokuments meldet ";
  const std::string schema = u.Demo().Ordner() + "/COREconn/schemata/datml-raw-de-2_0.xsd";
  struct Fall {
    const char* was;
    bool handgemacht;
    std::string zeile;  // its start, after the common one
  };
  const Fall faelle[] = {
      // Made by hand, without the attributes the order maker gives it.
      {"an order without its creation attributes", true, "17 Fehler, die ersten 3: Fehler bei Validierung, Zeile 1, Spalte "},
      {"no schema to check against", false,
       "1 Fehler: Schwerer Fehler bei Validierung: Die Schemadatei \"COREconn/schemata/datml-raw-de-2_0.xsd\" fehlt."},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    TRef<TAuftrag> neu = f.handgemacht ? Auftrag(1, "2021", "2", PtDateTime(1, 7, 2021, 8, 0, 0)) : Erstellt();
    // The file is removed only in the last case and stays away, so a case that needs the schema
    // has to come before it.
    if (!f.handgemacht) std::filesystem::remove(schema);
    u.Meldungen();
    u.m_display.QueueAnswer(IDYES);
    Arbeite(0, [&](EStatDlg& d) {
      Waehle(d, {ZeileVon(d.GetOpenPage(), *neu.Get())});
      Klicke(d, EStatDlg::kSenden);
    });
    const std::vector<std::string> zeilen = u.m_display.Lines();
    ASSERT_EQ(zeilen.size(), 1u) << ::testing::PrintToString(zeilen);
    // Compared from the start only: the first case goes on with positions and messages of the
    // validator that the test leaves open.
    EXPECT_EQ(zeilen[0].rfind(anfang + f.zeile, 0), 0u) << zeilen[0];
    // Three named, each one message.
    if (f.handgemacht) {
      // Three messages are joined by two semicolons, so another count would mean that more were
      // named or that one was split.
      EXPECT_EQ(std::count(zeilen[0].begin(), zeilen[0].end(), ';'), 2) << zeilen[0];
    }
    TRef<TAuftrag> a = Gelesen(*neu.Get());
    EXPECT_EQ(a->GetStatus(), 1);
    // Attribute and document are still empty, because the check runs before the intent to send is
    // stored. Otherwise the order would later pass for an unclear sending.
    EXPECT_EQ(Attr(*a.Get(), -106), "");
    EXPECT_EQ(Daten(*a.Get()), "");
    u.m_display.m_shown.clear();
  }
  EXPECT_EQ(aufrufe, 0);
}

// What the person is told of an order whose sending is unclear.
std::string OhneStempelText(const std::string& name) {
  return name +
         ": Es liegt kein Eingangsstempel vor. Der Auftrag wurde an eSTATISTIK.core übergeben, ohne dass das "
         "Ergebnis gespeichert wurde; ob er beim Statistischen Landesamt eingegangen ist, lässt sich nicht "
         "feststellen, und ein Protokoll kann nicht abgerufen werden.\nBitte fragen Sie beim Statistischen Landesamt "
         "nach. Ist der Auftrag dort nicht eingegangen, senden Sie ihn erneut („Senden“).";
}
// The question before a second delivery. The name put in front is the one used in the status line,
// such as "Auftrag 5 (1001, 2. Quartal 2021)".
std::string FrageErneutText(const std::string& name) {
  return name +
         ": Die Übermittlung ist unklar. Der Auftrag wurde an eSTATISTIK.core übergeben, aber es liegt kein "
         "Eingangsstempel vor; ob er beim Statistischen Landesamt eingegangen ist, lässt sich nicht feststellen.\nIst "
         "er dort eingegangen, liegt er nach erneutem Senden zweimal vor. Fragen Sie im Zweifel zuerst beim "
         "Statistischen Landesamt nach.\n\nMöchten Sie den Auftrag trotzdem erneut senden?";
}

// Adds an exchange that dies half-way. What matters afterwards are three traces: the stored intent
// in attribute -106, the exchange folder of the order and, if the office answered, the kept result
// file.
class EStatUnklar : public EStatAuftraege {
 protected:
  // Sends the order in a run of its own (its own workstation; the payroll
  // project's process is the run's) that is killed inside the exchange:
  // after the office's answer was written, or while the exchange waited for
  // it.
  void SendeUndEnde(TAuftrag& auftrag, bool beantwortet) {
    // Leaving with _exit inside the callback runs no destructors and no clean-up, so database and
    // folders stay as after a kill. The exit code tells the cases apart: 0 is reached in a
    // sending, 5 in another operation, 9 if the exchange was never called.
    const int ende = testsupport::ImEigenenProzess([&] {
      std::unique_ptr<RQManager> lauf = u.ZweiterArbeitsplatz();
      RQManager::SetCurrentRQManager(lauf.get());
      // Registered in the child only; the parent's callback stays as it was.
      host::LohnProjekt::SetEStatUebertragung([&](std::ostream&, const PtString&, const instkonf::GeheimerText&,
                                                  const PtString& operation, PtString&, const PtString& ergebnis) {
        if (beantwortet) testsupport::WriteFile(ergebnis.Utf8(), "ErgebnisAnf\nSTEMPEL-77\nErgebnisEnd\n");
        ::_exit(operation == PtString("VVESend") ? 0 : 5);
        // Never reached after _exit; it gives the lambda the return type that the callback needs.
        return 0;
      });
      u.m_display.QueueAnswer(IDYES);
      Arbeite(0, [&](EStatDlg& d) {
        Waehle(d, {ZeileVon(d.GetOpenPage(), auftrag)});
        Klicke(d, EStatDlg::kSenden);
      });
      return 9;  // the exchange was not reached
    });
    ASSERT_EQ(ende, 0);
    // What the run left: the intent, stored before the exchange was
    // called, and the folder of the order's exchange with the document.
    TRef<TAuftrag> a = Gelesen(auftrag);
    // The status is still 1, so only the text in -106 tells this order from one that was never
    // sent. The document is already stored with it.
    EXPECT_EQ(a->GetStatus(), 1);
    EXPECT_EQ(Attr(*a.Get(), -106), "wird übermittelt");
    EXPECT_NE(Daten(*a.Get()).find("<DatML-RAW-D"), std::string::npos);
    const std::vector<std::string> ordner = OrdnerVon(auftrag);
    ASSERT_EQ(ordner.size(), 1u);
    // The path is put together without a separator after the destination, which therefore has to
    // end in one.
    EXPECT_NE(testsupport::ReadFile(Ziel5() + ordner[0] + "/pruefdateivierteljaehrliche.txt").find("<DatML-RAW-D"),
              std::string::npos);
  }
  // From now on the payroll project answers every exchange at once: a
  // receipt stamp, a protocol without errors. The operations it is given.
  void Antwortet() {
    host::LohnProjekt::SetEStatUebertragung([this](std::ostream&, const PtString&, const instkonf::GeheimerText&,
                                                   const PtString& operation, PtString&, const PtString& ergebnis) {
      // Keeps the order of the calls, so a test can tell whether it was a sending, a fetch or
      // nothing at all.
      m_operationen.push_back(operation.Utf8());
      testsupport::WriteFile(ergebnis.Utf8(), operation == PtString("VVESend")
                                                  ? "ErgebnisAnf\nSTEMPEL-78\nErgebnisEnd\n"
                                                  : "ErgebnisAnf\n" + std::string(kOkProtokoll) + "\nErgebnisEnd\n");
      return 0;
    });
  }
  static std::string Ziel5() { return GetDestinationManager()->Get(5, PtString()).Utf8(); }
  // The exchange folders of an order in destination 5.
  static std::vector<std::string> OrdnerVon(const TAuftrag& a) {
    // The dash after the order id belongs to the prefix: without it order 1 would also match the
    // folders of order 12.
    const std::string praefix =
        "estat-" + std::to_string(a.GetMandantNr()) + "-" + std::to_string(a.GetAuftragID()) + "-";
    std::vector<std::string> namen;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(Ziel5(), ec))
      if (e.path().filename().string().starts_with(praefix)) namen.push_back(e.path().filename());
    return namen;
  }
  // The change protocol is only ever compared with an earlier count, since the set-up may already
  // have written entries.
  static size_t Eintraege() {
    std::vector<AenderungsEintrag> eintraege;
    EXPECT_EQ(ProtokollHelper::LeseEintraege(GetStammkernStDbTools()->GetGlobalbase(), eintraege), 0);
    return eintraege.size();
  }

  std::vector<std::string> m_operationen;
};

// An order whose exchange ended without the office's answer: the run killed
// while the exchange waited for the office (with the real exchange also
// after the office's receipt, before the answer was written), or the
// service accepting it without a receipt stamp. The office may have it, so
// it is never sent again without the person's "Ja", and that "Ja" is kept
// in the change protocol.
TEST_F(EStatUnklar, WithoutTheOfficesAnswerTheOrderIsSentAgainOnlyAfterThePersonsYes) {
  // Two ways into the same state: a killed run leaves the exchange folder behind, while an
  // exchange that ends with 0 but without a result file has removed its folder. The later steps
  // expect the same of both except for that folder.
  for (const bool getoetet : {true, false}) {
    SCOPED_TRACE(getoetet ? "the run killed while the exchange waited" : "accepted without a receipt stamp");
    TRef<TAuftrag> neu = Erstellt();
    const std::string name = "Auftrag " + std::to_string(neu->GetAuftragID()) + " (1001, 2. Quartal 2021)";
    if (getoetet) {
      SendeUndEnde(*neu.Get(), false);
    } else {
      // Success without a result file: the service took the order but gave no stamp, so the
      // outcome counts as unclear and not as refused.
      host::LohnProjekt::SetEStatUebertragung(
          [](std::ostream&, const PtString&, const instkonf::GeheimerText&, const PtString&, PtString&,
             const PtString&) { return 0; });
      u.m_display.QueueAnswer(IDYES);
      EXPECT_EQ(Befehl(*neu.Get(), EStatDlg::kSenden), "Nicht gesendet: " + name + " (Übermittlung unklar).");
      const std::string gezeigt = u.m_display.AllText();
      EXPECT_NE(gezeigt.find("F: eSTATISTIK.core - Die Antwort enthält keinen Eingangsstempel."), std::string::npos);
      EXPECT_NE(gezeigt.find("F: Die Übermittlung des Auftrags ist unklar: Ob er beim Statistischen Landesamt "
                             "eingegangen ist, lässt sich nicht feststellen."),
                std::string::npos)
          << gezeigt;
      TRef<TAuftrag> a = Gelesen(*neu.Get());
      EXPECT_EQ(a->GetStatus(), 1);
      EXPECT_EQ(Attr(*a.Get(), -106), "wird übermittelt");
    }
    // From here on the office would answer properly. A call that should not happen would therefore
    // appear in m_operationen and change the order.
    Antwortet();
    Boxen();
    const size_t eintraege = Eintraege();

    // Listed as unclear; fetching says that nobody can tell whether the
    // office has it and what to do, and the order stays as it is.
    Arbeite(0, [&](EStatDlg& d) {
      EXPECT_EQ(Stati(d.GetOpenPage())[static_cast<size_t>(ZeileVon(d.GetOpenPage(), *neu.Get())) - 1],
                "wird übermittelt / Übermittlung unklar – Protokoll abrufen");
    });
    // Fetching needs a stamp, and there is none. The command ends with an explanation and calls
    // nothing, which the empty list of operations confirms further down.
    EXPECT_EQ(Befehl(*neu.Get(), EStatDlg::kAbrufen), "Nicht abgerufen: " + name + ".");
    EXPECT_EQ(Boxen(), std::vector<std::string>{OhneStempelText(name)});

    // "Senden" asks about the second delivery; "Nein" sends nothing.
    u.m_display.QueueAnswer(IDYES);
    u.m_display.QueueAnswer(IDNO);
    EXPECT_EQ(Befehl(*neu.Get(), EStatDlg::kSenden), "Nicht gesendet: " + name + " (Übermittlung unklar).");
    // "Nein" is the question's default: Enter sends nothing twice.
    ASSERT_EQ(mfc::Umgebung::Get().m_boxes.size(), 2u);
    // The low four bits of the box type hold the set of buttons. The default button counts from 0,
    // so 1 is the second one, "Nein".
    const UINT frage = mfc::Umgebung::Get().m_boxes[1].type;
    EXPECT_EQ(frage & 0xF, MB_YESNO);
    EXPECT_EQ(mfc::Vorgabeknopf(frage), 1);
    EXPECT_EQ(Boxen(), (std::vector<std::string>{"Möchten Sie den ausgewählten Auftrag wirklich senden?",
                                                 FrageErneutText(name)}));
    EXPECT_TRUE(m_operationen.empty());
    TRef<TAuftrag> a = Gelesen(*neu.Get());
    EXPECT_EQ(a->GetStatus(), 1);
    EXPECT_EQ(Attr(*a.Get(), -106), "wird übermittelt");
    // Neither the refused fetch nor the "Nein" writes an entry; only the confirmed second sending
    // does.
    EXPECT_EQ(Eintraege(), eintraege);
    // The folder of the killed run stays until the order is settled, because it belongs to a
    // sending that is still unclear.
    EXPECT_EQ(OrdnerVon(*neu.Get()).size(), getoetet ? 1u : 0u);

    // "Ja" sends it once; the change protocol says that the person chose it,
    // and what the killed run left of its exchange is gone.
    u.m_display.QueueAnswer(IDYES);
    // Two answers again: the usual question about sending, then the one about a second delivery.
    u.m_display.QueueAnswer(IDYES);
    EXPECT_EQ(Befehl(*neu.Get(), EStatDlg::kSenden), "Gesendet: " + name + ", Eingangsstempel STEMPEL-78.");
    EXPECT_EQ(m_operationen, std::vector<std::string>{"VVESend"});
    a = Gelesen(*neu.Get());
    EXPECT_EQ(a->GetStatus(), 16);
    EXPECT_EQ(Attr(*a.Get(), -104), "STEMPEL-78");
    std::vector<AenderungsEintrag> nachher;
    ASSERT_EQ(ProtokollHelper::LeseEintraege(GetStammkernStDbTools()->GetGlobalbase(), nachher), 0);
    // Exactly one entry is added, and it names the user who confirmed and the quarter concerned.
    ASSERT_EQ(nachher.size(), eintraege + 1);
    EXPECT_EQ(nachher.back().benutzer.Utf8(), testsupport::kZmvBenutzer);
    EXPECT_EQ(nachher.back().text2.Utf8(), "ZMV: eSTATISTIK.core-Aufträge\n");
    EXPECT_EQ(nachher.back().text3.Utf8(), "Auftrag: Vierteljährliche Verdiensterhebung (eSTATISTIK.core)");
    EXPECT_EQ(nachher.back().text5.Utf8(),
              "Erneut gesendet, obwohl unklar war, ob das Statistische Landesamt den Auftrag schon hat: vom Benutzer "
              "mit „Ja“ bestätigt.");
    EXPECT_EQ(nachher.back().text6.Utf8(), "2. Quartal 2021");
    EXPECT_TRUE(OrdnerVon(*neu.Get()).empty());
    EXPECT_TRUE(Antworten().empty()) << ::testing::PrintToString(Antworten());
    // Operations and shown texts are emptied so that the second round starts from nothing.
    m_operationen.clear();
    u.m_display.m_shown.clear();
  }
}

// Killed after the office's answer was written: that answer is the receipt.
// Whichever the person does next, the order counts as sent under it and is
// not sent twice; what the run left goes.
TEST_F(EStatUnklar, WithTheOfficesAnswerLeftTheOrderIsSentUnderItsStampOnce) {
  // Both commands start from the same left-over answer and have to end under the same stamp.
  for (const UINT befehl : {EStatDlg::kAbrufen, EStatDlg::kSenden}) {
    SCOPED_TRACE(befehl == EStatDlg::kAbrufen ? "fetched" : "sent");
    TRef<TAuftrag> neu = Erstellt();
    const std::string name = "Auftrag " + std::to_string(neu->GetAuftragID()) + " (1001, 2. Quartal 2021)";
    SendeUndEnde(*neu.Get(), true);
    // A new sending would now bring STEMPEL-78. Finding 77 in the order proves that the answer
    // left by the killed run was used.
    Antwortet();
    Boxen();
    // Only sending asks a question. An answer queued for the fetch would go unused.
    if (befehl == EStatDlg::kSenden) u.m_display.QueueAnswer(IDYES);
    const std::string zeile = Befehl(*neu.Get(), befehl);
    TRef<TAuftrag> a = Gelesen(*neu.Get());
    EXPECT_EQ(Attr(*a.Get(), -104), "STEMPEL-77");
    EXPECT_NE(u.m_display.AllText().find("Die Übermittlung ist erfolgt (Eingangsstempel STEMPEL-77)."),
              std::string::npos);
    if (befehl == EStatDlg::kAbrufen) {
      // The left-over answer settles the sending first, and the fetch then goes on in the same
      // command: one receive, no sending, status 4.
      EXPECT_EQ(m_operationen, std::vector<std::string>{"VVEReceive"});
      EXPECT_EQ(a->GetStatus(), 4);
      EXPECT_TRUE(Boxen().empty());
    } else {
      // "Senden" calls nothing at all: the order only takes on the stamp and moves to status 16.
      EXPECT_TRUE(m_operationen.empty());
      EXPECT_EQ(a->GetStatus(), 16);
      EXPECT_EQ(zeile, "Gesendet: " + name + ", Eingangsstempel STEMPEL-77.");
      // The usual question alone, without the one about a second delivery, because the stamp
      // leaves nothing unclear.
      EXPECT_EQ(Boxen(), std::vector<std::string>{"Möchten Sie den ausgewählten Auftrag wirklich senden?"});
    }
    EXPECT_TRUE(OrdnerVon(*neu.Get()).empty());
    EXPECT_TRUE(Antworten().empty()) << ::testing::PrintToString(Antworten());
    m_operationen.clear();
    u.m_display.m_shown.clear();
  }
}

// Deleted instead, the order takes along what its killed run left: the
// answer and the exchange folder with the company's pay data.
TEST_F(EStatUnklar, DeletingTheOrderRemovesWhatItsRunLeft) {
  TRef<TAuftrag> neu = Erstellt();
  SendeUndEnde(*neu.Get(), true);
  // Makes sure that there is an answer to remove; otherwise the check at the end would prove
  // nothing.
  ASSERT_EQ(Antworten().size(), 1u);
  u.m_display.QueueAnswer(IDYES);
  Befehl(*neu.Get(), EStatDlg::kLoeschen);
  EXPECT_FALSE(Gelesen(*neu.Get()));
  EXPECT_TRUE(OrdnerVon(*neu.Get()).empty());
  EXPECT_TRUE(Antworten().empty());
}

TEST_F(EStatAuftraege, FetchingRunsAgainAfterErrorsIsRefusedWhenDoneAndKeepsTheDocumentWhenItFails) {
  // The callback holds answer and code by reference, so the test changes the office's reply
  // between the dialogs without registering it again.
  std::string antwort = kOkProtokoll;
  int code = 0;
  std::string zugang;
  host::LohnProjekt::SetEStatUebertragung([&](std::ostream&, const PtString&, const instkonf::GeheimerText& z,
                                              const PtString&, PtString&, const PtString& ergebnis) {
    zugang = PtString::FromCp1252(z.Bytes()).Utf8();
    testsupport::WriteFile(ergebnis.Utf8(), "ErgebnisAnf\n" + antwort + "\nErgebnisEnd\n");
    return code;
  });
  // A protocol with errors may be fetched again. The order has a stamp, which has to turn up as
  // the third part of the credentials, and an old document that the new protocol replaces.
  TRef<TAuftrag> fehlerhaft = Auftrag(32, "2021", "2", PtDateTime(1, 7, 2021, 8, 0, 0));
  fehlerhaft->SetAuftrag(-104, PtString("STEMPEL-1"));
  fehlerhaft->SetAuftragDat(PtBlob("<alt/>"));
  ASSERT_EQ(fehlerhaft->Store(), 0);
  TRef<TAuftrag> fertig = Auftrag(4, "2021", "2", PtDateTime(1, 7, 2021, 8, 0, 0));
  TRef<TAuftrag> gesendet = Auftrag(16, "2021", "2", PtDateTime(1, 7, 2021, 8, 0, 0));
  gesendet->SetAuftragDat(PtBlob("<gesendet/>"));
  ASSERT_EQ(gesendet->Store(), 0);
  TRef<TAuftrag> neu = Auftrag(1, "2021", "2", PtDateTime(1, 7, 2021, 8, 0, 0));

  Arbeite(1, [&](EStatDlg& d) {
    // Row 1 is the order with errors and row 2 the finished one, so only the second is refused and
    // the box appears once.
    Waehle(d, {1, 2});
    Klicke(d, EStatDlg::kAbrufen);
    EXPECT_EQ(Stati(d.GetClosePage()),
              (std::vector<std::string>{"gesendet / abgerufen - ok", "gesendet / abgerufen - ok"}));
  });
  EXPECT_EQ(zugang, "DEMO1001;geheim;STEMPEL-1");
  EXPECT_EQ(Boxen(), std::vector<std::string>{"Für den Auftrag wurde bereits ein Protokoll empfangen!"});
  TRef<TAuftrag> a = Gelesen(*fehlerhaft.Get());
  EXPECT_EQ(a->GetStatus(), 4);
  EXPECT_EQ(Attr(*a.Get(), -107), "eStatistik.core - Protokoll erfolgreich empfangen.");
  // After a successful fetch the protocol takes the place of the document stored with the order.
  EXPECT_EQ(Daten(*a.Get()), kOkProtokoll);
  ASSERT_FALSE(u.m_display.m_captions.empty());
  EXPECT_EQ(u.m_display.m_captions.back().Utf8(), "eStatistik.core - Protokoll erfolgreich empfangen.");

  // A protocol with errors, then a failed fetch: the document stays.
  antwort = "<DatML-RAW-D><pruefprotokoll><dokument pruefstatus=\"FEHLER\"/></pruefprotokoll></DatML-RAW-D>";
  // Row 1 is the sent order and row 2 the one not yet sent. The refusal of the second does not
  // keep the first from being fetched.
  Arbeite(0, [&](EStatDlg& d) {
    Waehle(d, {1, 2});
    Klicke(d, EStatDlg::kAbrufen);
  });
  EXPECT_EQ(Boxen(), std::vector<std::string>{
                         "Der Auftrag muss zuerst versendet werden bevor ein Protokoll empfangen werden kann!"});
  a = Gelesen(*gesendet.Get());
  EXPECT_EQ(a->GetStatus(), 32);
  EXPECT_EQ(Attr(*a.Get(), -107), "eStatistik.core - Protokoll mit Fehlern empfangen.");
  EXPECT_EQ(Gelesen(*neu.Get())->GetStatus(), 1);

  // Puts the order back as it was after sending, so the failed fetch starts with a document that
  // could be lost.
  a->SetStatus(16);
  a->SetAuftragDat(PtBlob("<gesendet/>"));
  ASSERT_EQ(a->Store(), 0);
  // The callback still writes a protocol but returns an error. That text must not replace the
  // stored document.
  code = -12;
  u.m_display.m_shown.clear();
  Arbeite(0, [&](EStatDlg& d) {
    Waehle(d, {1});
    Klicke(d, EStatDlg::kAbrufen);
  });
  a = Gelesen(*gesendet.Get());
  // A failed fetch ends in status 32 just like a protocol with errors; the text in -107 tells them
  // apart.
  EXPECT_EQ(a->GetStatus(), 32);
  EXPECT_EQ(Daten(*a.Get()), "<gesendet/>");
  EXPECT_EQ(Attr(*a.Get(), -107), "eStatistik.core - Empfang des Protokolls wegen Fehler abgebrochen.");
  EXPECT_EQ(u.m_display.m_captions.back().Utf8(), "eStatistik.core - Empfang des Protokolls wegen Fehler abgebrochen.");
  // The exchange's message twice: from the exchange and from the fetch.
  const std::vector<std::string> zeilen = u.m_display.Lines();
  EXPECT_EQ(std::count(zeilen.begin(), zeilen.end(),
                       std::string("F: eSTATISTIK.core - CONNECT_FetchProtocol: Ein Problem ist aufgetreten.")),
            2);
}

TEST_F(EStatAuftraege, AnOrderLockedElsewhereIsNeitherSentFetchedNorDeleted) {
  TRef<TAuftrag> neu = Erstellt();
  TRef<TAuftrag> gesendet = Auftrag(16, "2021", "2", PtDateTime(1, 7, 2021, 8, 0, 0));
  // Stands for another user on the same data. A lock has to come from a different manager to block
  // the dialog here.
  std::unique_ptr<RQManager> anderer = u.ZweiterArbeitsplatz();
  std::vector<TRef<TAuftrag>> dort;
  for (TAuftrag* a : {neu.Get(), gesendet.Get()}) {
    dort.emplace_back(TAuftrag::Load(anderer->GetMandantByNr(1001), a->GetAuftragID()));
    // Takes the lock through the other workstation's own object. The objects stay in the list so
    // that the locks last through the dialog.
    ASSERT_EQ(dort.back()->RefreshLock(true), 0);
  }
  const std::string gesperrt =
      "Der Auftrag kann nicht verarbeitet werden, da er momentan von einem anderen Benutzer im Zugriff ist.\n"
      "Versuchen sie es zu einem späteren Zeitpunkt noch einmal.";
  // The answers are used up in the order of the boxes: yes to sending, OK to the refusal, OK to
  // the refused fetch, yes to deleting. Fetching asks no question beforehand.
  for (int antwort : {IDYES, IDOK, IDOK, IDYES}) u.m_display.QueueAnswer(antwort);
  Arbeite(0, [&](EStatDlg& d) {
    Waehle(d, {1});
    Klicke(d, EStatDlg::kSenden);
    Waehle(d, {2});
    Klicke(d, EStatDlg::kAbrufen);
    Waehle(d, {1, 2});
    Klicke(d, EStatDlg::kLoeschen);
  });
  // Deleting is refused for each order on its own, so the message for the locked order comes twice
  // at the end.
  EXPECT_EQ(Boxen(), (std::vector<std::string>{"Möchten Sie den ausgewählten Auftrag wirklich senden?", gesperrt,
                                               gesperrt, "Möchten Sie den Ausgewählten Auftrag wirklich löschen?",
                                               gesperrt, gesperrt}));
  EXPECT_EQ(Gelesen(*neu.Get())->GetStatus(), 1);
  EXPECT_EQ(Gelesen(*gesendet.Get())->GetStatus(), 16);
  // Released there, the order is worked here.
  ASSERT_EQ(dort[0]->Unlock(), 0);
  u.m_display.QueueAnswer(IDYES);
  // Only the first order was released, and only it is chosen here; the second stays locked
  // throughout.
  Arbeite(0, [&](EStatDlg& d) {
    Waehle(d, {1});
    Klicke(d, EStatDlg::kSenden);
  });
  EXPECT_EQ(Gelesen(*neu.Get())->GetStatus(), 16);
}

TEST_F(EStatAuftraege, AFailedStoreLeavesTheOrderAsItWasAndSaysSo) {
  TRef<TAuftrag> neu = Erstellt();
  int aufrufe = 0;
  host::LohnProjekt::SetEStatUebertragung(
      [&](std::ostream&, const PtString&, const instkonf::GeheimerText&, const PtString&, PtString&, const PtString&) {
        ++aufrufe;
        return 0;
      });
  u.m_display.QueueAnswer(IDYES);
  Arbeite(0, [&](EStatDlg& d) {
    Waehle(d, {1});
    // Makes the next start of a transaction fail, which hits the storing of the intent. It is set
    // only after the dialog has opened and the row is chosen, and set back to 0 so that nothing
    // later is hit.
    PtBase::FailNextBeginUnits(1);
    Klicke(d, EStatDlg::kSenden);
    PtBase::FailNextBeginUnits(0);
    EXPECT_EQ(Stati(d.GetOpenPage()), std::vector<std::string>{"nicht gesendet / "});
  });
  TRef<TAuftrag> a = Gelesen(*neu.Get());
  EXPECT_EQ(a->GetStatus(), 1);
  EXPECT_EQ(Attr(*a.Get(), -104), "");
  // Neither document nor text stays behind, although both were already put together for the store
  // that failed.
  EXPECT_EQ(Daten(*a.Get()), "");
  EXPECT_NE(u.m_display.AllText().find("Der Auftrag konnte nicht gespeichert werden"), std::string::npos);
  // Without its intent stored nothing is handed to eSTATISTIK.core.
  EXPECT_EQ(aufrufe, 0);
}

TEST_F(EStatAuftraege, DeletingAsksRemovesTheOrderInAnyStatusAndWritesOneProtocolEntry) {
  TRef<TAuftrag> fertig = Auftrag(4, "2021", "2", PtDateTime(1, 7, 2021, 8, 0, 0));
  TRef<TAuftrag> bleibt = Auftrag(32, "2021", "2", PtDateTime(1, 7, 2021, 8, 0, 0));
  std::vector<AenderungsEintrag> vorher;
  // The entries are counted beforehand, so the test does not depend on what the set-up wrote.
  ASSERT_EQ(ProtokollHelper::LeseEintraege(GetStammkernStDbTools()->GetGlobalbase(), vorher), 0);
  u.m_display.QueueAnswer(IDNO);
  u.m_display.QueueAnswer(IDYES);
  Arbeite(1, [&](EStatDlg& d) {
    // The selection outlives the "Nein", so the second click deletes the same row without choosing
    // it again.
    Waehle(d, {1});
    Klicke(d, EStatDlg::kLoeschen);
    EXPECT_EQ(d.GetClosePage()->GetRows().size(), 2u);
    Klicke(d, EStatDlg::kLoeschen);
    EXPECT_EQ(d.GetClosePage()->GetRows().size(), 1u);
  });
  EXPECT_FALSE(Gelesen(*fertig.Get()));
  EXPECT_TRUE(Gelesen(*bleibt.Get()));
  std::vector<AenderungsEintrag> nachher;
  ASSERT_EQ(ProtokollHelper::LeseEintraege(GetStammkernStDbTools()->GetGlobalbase(), nachher), 0);
  // One entry for two clicks: the refused deletion leaves no trace in the change protocol.
  ASSERT_EQ(nachher.size(), vorher.size() + 1);
  EXPECT_EQ(nachher.back().text2.Utf8(), "ZMV: eSTATISTIK.core-Aufträge\n");
  EXPECT_EQ(nachher.back().text3.Utf8(), "Auftrag: Verdiensterhebung 2021/2");
  EXPECT_EQ(nachher.back().text6.Utf8(), "2. Quartal 2021");
}

TEST_F(EStatAuftraege, ProtocolAndTransmissionDataArePrintedForTheChosenOrders) {
  TRef<TAuftrag> a = Auftrag(4, "2021", "2", PtDateTime(1, 7, 2021, 8, 0, 0));
  a->SetAuftrag(-104, PtString("STEMPEL-9"));
  a->SetAuftragDat(PtBlob(kOkProtokoll));
  ASSERT_EQ(a->Store(), 0);
  Arbeite(1, [&](EStatDlg& d) {
    Waehle(d, {1});
    Klicke(d, EStatDlg::kProtokoll);
    ASSERT_EQ(d.GetProtokollAblagen().size(), 1u);
    EXPECT_NE(testsupport::ReadFile(d.GetProtokollAblagen()[0]).find("STEMPEL-9"), std::string::npos);
    // Chosen again before the second print, so this command does not depend on the first one
    // keeping the selection.
    Waehle(d, {1});
    Klicke(d, EStatDlg::kUebertragungsdaten);
    ASSERT_FALSE(d.GetUebertragungsAblage().empty());
    // After a fetch the order holds the protocol as its document, so the transmission data show
    // that protocol and not what was once sent.
    EXPECT_NE(testsupport::ReadFile(d.GetUebertragungsAblage()).find("pruefprotokoll"), std::string::npos);
  });
}

// Notes what the main window's status line says whenever a question or the
// message queue is shown: the browser front shows that line in the dialog
// on top.
class ZeilenZeuge : public vakit::CapturingDisplay {
 public:
  explicit ZeilenZeuge(const CStatusBar& leiste) : m_leiste(leiste) {}
  // Notes the line first and then passes the call on, because the line has to be read at the
  // moment the box appears. The answer still comes from the queue of the base class.
  int MessageBox(const PtString& text, const PtString& caption, int type) override {
    m_zeilen.push_back(m_leiste.GetPaneText(0).Utf8());
    return CapturingDisplay::MessageBox(text, caption, type);
  }
  // The success report comes this way and not through MessageBox, so both have to be watched.
  void ShowMessages(const std::vector<vakit::MessageLine>& lines) override {
    m_zeilen.push_back(m_leiste.GetPaneText(0).Utf8());
    CapturingDisplay::ShowMessages(lines);
  }
  std::vector<std::string> m_zeilen;

 private:
  // Only a reference: the main window's bar has to outlive the witness.
  const CStatusBar& m_leiste;
};

// Opened again after its order was made, the dialog finds the shell's line
// of the making ("none made"); its command starts with an empty line, so
// that the old one stands neither beside the sending's question nor in its
// success box.
TEST_F(EStatAuftraege, ACommandStartsWithAnEmptyLine) {
  TRef<TAuftrag> neu = Erstellt();
  CStatusBar& leiste = *u.Hauptfenster().GetStatusBar();
  ZeilenZeuge zeuge(leiste);
  // The answer is queued with the witness, not with the environment's display, because the witness
  // is what the dialog now asks.
  zeuge.QueueAnswer(IDYES);
  // Written after the order is made, so that it stands there when the dialog opens. It contradicts
  // the sending that follows and would mislead if it stayed.
  leiste.SetPaneText(0, PtString("Kein Erhebungsauftrag erstellt (siehe Protokoll)."));
  Arbeite(0, [&](EStatDlg& d) {
    Waehle(d, {ZeileVon(d.GetOpenPage(), *neu.Get())});
    Klicke(d, EStatDlg::kSenden);
    EXPECT_EQ(leiste.GetPaneText(0).Utf8(), "Gesendet: Auftrag " + std::to_string(neu->GetAuftragID()) +
                                                " (1001, 2. Quartal 2021), Eingangsstempel DEMO-1001-2021-2.");
  });
  // The question, then the success box.
  EXPECT_EQ(zeuge.m_zeilen, (std::vector<std::string>{"", ""}));
  // Only the question is a box; the success text comes through the message queue, which is why two
  // lines were noted.
  ASSERT_EQ(zeuge.m_boxes.size(), 1u);
  EXPECT_NE(zeuge.AllText().find("eSTATISTIK.core - Auftrag erfolgreich ausgeführt."), std::string::npos);
}

// The line a command of the dialog says stands in the dialog, which covers
// the main window: it goes with the dialog, so that the main window does
// not show "Kein Auftrag gewählt" after "Senden" with no row and
// "Schließen". Closed without a command, the dialog leaves the line that
// opened it (the making of the order) as it was.
TEST_F(EStatAuftraege, TheLineOfTheDialogsCommandGoesWithTheDialog) {
  TRef<TAuftrag> neu = Erstellt();
  CStatusBar& leiste = *u.Hauptfenster().GetStatusBar();
  const PtString erstellt("Erhebungsauftrag erstellt: Auftrag 1 (1001, 2. Quartal 2021).");
  leiste.SetPaneText(0, erstellt);
  Arbeite(0, [&](EStatDlg& d) {
    // No row is chosen, so the command ends at once with its hint and asks nothing.
    Klicke(d, EStatDlg::kSenden);
    EXPECT_EQ(Zeile(), "Kein Auftrag gewählt: Bitte wählen Sie den Auftrag zuerst in der Liste aus.");
  });
  EXPECT_EQ(Zeile(), "");
  leiste.SetPaneText(0, erstellt);
  // Opens and closes the dialog without a command. A dialog that always emptied the line would
  // wipe out the shell's own message here.
  Arbeite(0, [&](EStatDlg&) {});
  EXPECT_EQ(Zeile(), erstellt.Utf8());
  u.m_display.QueueAnswer(IDYES);
  EXPECT_EQ(Befehl(*neu.Get(), EStatDlg::kSenden), "Gesendet: Auftrag " + std::to_string(neu->GetAuftragID()) +
                                                       " (1001, 2. Quartal 2021), Eingangsstempel DEMO-1001-2021-2.");
  EXPECT_EQ(Zeile(), "");
}

TEST_F(EStatAuftraege, ChosenOrdersStayChosenAndEachCommandEndsWithALine) {
  TRef<TAuftrag> neu = Erstellt();
  const std::string name = "Auftrag " + std::to_string(neu->GetAuftragID()) + " (1001, 2. Quartal 2021)";
  const auto zeile = [&] { return u.Hauptfenster().GetStatusBar()->GetPaneText(0).Utf8(); };
  // Reads the rows chosen in the grid of the active page, which after a refill shows whether the
  // selection was restored.
  const auto gewaehlt = [](EStatDlg& d) {
    std::vector<int> zeilen;
    d.GetActiveOrderPage()->GetGrid()->GetSelectedRows(zeilen);
    return zeilen;
  };
  // The answers are queued for the whole dialog, so a further question in between would take the
  // wrong one. Fetching and printing use none.
  u.m_display.QueueAnswer(IDYES);  // "senden?"
  u.m_display.QueueAnswer(IDNO);   // "löschen?"
  u.m_display.QueueAnswer(IDYES);  // "löschen?"
  Arbeite(0, [&](EStatDlg& d) {
    // Nothing chosen: each command does nothing and says so.
    for (UINT befehl : {EStatDlg::kSenden, EStatDlg::kAbrufen, EStatDlg::kProtokoll, EStatDlg::kUebertragungsdaten,
                        EStatDlg::kLoeschen}) {
      // Emptied by hand, so that a command without a line of its own could not pass with that of
      // the one before.
      u.Hauptfenster().GetStatusBar()->SetPaneText(0, PtString());  // each command's own line
      Klicke(d, befehl);
      EXPECT_EQ(zeile(), "Kein Auftrag gewählt: Bitte wählen Sie den Auftrag zuerst in der Liste aus.") << befehl;
    }
    EXPECT_TRUE(d.GetProtokollAblagen().empty());
    Waehle(d, {ZeileVon(d.GetOpenPage(), *neu.Get())});
    Klicke(d, EStatDlg::kSenden);
    EXPECT_EQ(zeile(), "Gesendet: " + name + ", Eingangsstempel DEMO-1001-2021-2.");
    // The page is refilled; the order stays chosen for the next command.
    EXPECT_EQ(gewaehlt(d), std::vector<int>{ZeileVon(d.GetOpenPage(), *neu.Get())});
    Klicke(d, EStatDlg::kAbrufen);
    EXPECT_EQ(zeile(), "Protokoll abgerufen: " + name + " – abgerufen - ok.");
    // Fetched, it left the open page.
    EXPECT_EQ(ZeileVon(d.GetOpenPage(), *neu.Get()), 0);
    EXPECT_TRUE(gewaehlt(d).empty());
    ASSERT_TRUE(d.GetSheet()->SetActivePage(1));
    // The order came to this page through the fetch, so the page is refreshed before its row is
    // looked up.
    d.RefreshActivePage();
    Waehle(d, {ZeileVon(d.GetClosePage(), *neu.Get())});
    // Printed twice from the same choice: two lists, each named.
    std::vector<std::string> listen;
    for (int i = 0; i < 2; ++i) {
      Klicke(d, EStatDlg::kProtokoll);
      // Holds the lists of the last print only, so the size stays 1 on the second round and the
      // paths are collected separately.
      ASSERT_EQ(d.GetProtokollAblagen().size(), 1u);
      listen.push_back(d.GetProtokollAblagen()[0]);
      EXPECT_EQ(zeile(), "Gedruckt: " + ListeImDatenordner(listen.back()).Utf8() + " – Protokoll eSTATISTIK.core, " +
                             name + ".");
    }
    EXPECT_NE(listen[0], listen[1]);
    // Prints from the selection made before the loop, which the two protocol prints have left
    // standing.
    Klicke(d, EStatDlg::kUebertragungsdaten);
    EXPECT_EQ(zeile(), "Gedruckt: " + ListeImDatenordner(d.GetUebertragungsAblage()).Utf8() + " – Übertragungsdaten, " +
                           name + ".");
    Klicke(d, EStatDlg::kLoeschen);
    EXPECT_EQ(zeile(), "Nicht gelöscht: Das Löschen wurde abgebrochen.");
    // The row is still chosen after the "Nein", and the last queued answer confirms the deletion.
    Klicke(d, EStatDlg::kLoeschen);
    // The name begins with "Auftrag " of 8 characters. Cutting it off and putting the same word
    // back keeps the expected line in one piece with its verb.
    EXPECT_EQ(zeile(), "Auftrag " + name.substr(8) + " gelöscht.");
  });
  // The list names its text and PDF in the data folder.
  const std::string liste = ListeImDatenordner(instkonf::JoinPath(InstKonfGetDataFolder(), "listen/0007.txt")).Utf8();
  // The number is taken from the file name "0007.txt", and the PDF is named after the same stem.
  // The paths are given relative to the data folder.
  EXPECT_EQ(liste, "Liste 0007 (listen/0007.txt, listen/0007.pdf)");
}

}  // namespace
