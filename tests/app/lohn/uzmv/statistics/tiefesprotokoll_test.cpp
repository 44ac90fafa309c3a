// A check protocol the exchange hands back that the bounded XML reader
// refuses (nested far too deep; one too large the exchange's answer bound
// refuses before): one line says why, the order gets the status of a faulty
// protocol and keeps the document it sent, and printing its protocol and its
// transmission data afterwards works.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "auswspeicher/verarbauftrag.h"
#include "hostdienst/lohnprojekt.h"
#include "mfc/afxwin.h"
#include "objdb/clock.h"
#include "statistics/estatdlg.h"
#include "statistics/estatdlgseiten.h"
#include "support/testsupport.h"
#include "support/uzmvumgebung.h"
#include "trq/tauftrag.h"
#include "trq/tdatabaseproperty.h"
#include "stammkern/stammkern.h"
#include "vakit/messagequeue.h"

namespace {

class TiefesProtokoll : public ::testing::Test {
 protected:
  // The clock stands at 20 July 2021, 10:00, for the whole test, after the order's date of 1 July.
  TiefesProtokoll() : u({"Lohn", "ZMV"}), m_uhr(2021, 7, 20, 10, 0, 0) {
    // Goes to the global database, so it needs the environment u, which is built before this body
    // runs.
    TRef<TDatabaseProperty> set(new TDatabaseProperty(GetStammkernStDbTools()->GetGlobalbase(), "ZMV"));
    EXPECT_EQ(set->SetText("EStatKennung", "DEMO1001"), 0);
    EXPECT_EQ(set->SetText("EStatPWD", "geheim"), 0);
    mfc::Umgebung::Get().m_boxes.clear();
    GetMessageQueue().Clear();
  }
  // The transmission hook is static and outlives the test, while the test's lambda refers to local
  // variables; it must be taken out before another test could call it.
  ~TiefesProtokoll() override { host::LohnProjekt::SetEStatUebertragung(nullptr); }

  // A sent survey order of client 1001 with its document.
  TRef<TAuftrag> Gesendet() {
    // The record's fields are set first, because the move into TAuftrag below leaves satz empty.
    auto satz = std::make_unique<VerarbAuftrag>(u.Mandant()->GetBase());
    satz->m_nProjekt = 20;
    satz->m_nFormular = 2030;
    satz->m_nMandantNr = 1001;
    TRef<TAuftrag> a(new TAuftrag(u.Mandant(), std::move(satz)));
    // The status before the fetch; the test expects it to become 32.
    a->SetStatus(16);
    a->SetAuftragsname(PtString("Verdiensterhebung 2021/2|VER4607"));
    a->SetTermin(PtDateTime(1, 7, 2021, 8, 0, 0));
    a->SetAuftrag(-101, PtString("2021"));
    a->SetAuftrag(-102, PtString("2"));
    a->SetAuftrag(-104, PtString("STEMPEL-1"));
    a->SetAuftragDat(PtBlob("<DatML-RAW-D><gesendet/></DatML-RAW-D>"));
    // Stored last, so that everything set above is in the database, from which the test later
    // loads the order again.
    EXPECT_EQ(a->Store(), 0);
    return a;
  }

  // Declared before the clock, so it is built first and destroyed last.
  UzmvUmgebung u;
  objdb::ScopedClock m_uhr;
};

TEST_F(TiefesProtokoll, IsNotKeptAndTheOrderIsMarkedFaultyWithOneLine) {
  const size_t kTiefe = 200000;
  std::string tief = "<DatML-RAW-D><pruefprotokoll>";
  // Each level takes 7 bytes, 3 for the opening and 4 for the closing tag; the 60 bytes of the
  // outer tags fit into the 64. The XML is well formed, so only its depth of 200002 levels,
  // against the 256 allowed, can be refused.
  tief.reserve(kTiefe * 7 + 64);
  for (size_t i = 0; i < kTiefe; ++i) tief += "<a>";
  for (size_t i = 0; i < kTiefe; ++i) tief += "</a>";
  tief += "</pruefprotokoll></DatML-RAW-D>";
  // Stands in for the transmission: it writes the answer into the file named by the last argument,
  // between the two marker lines, and returns 0. The transfer thus succeeds and only the protocol
  // is at fault.
  host::LohnProjekt::SetEStatUebertragung([&](std::ostream&, const PtString&, const instkonf::GeheimerText&,
                                              const PtString&, PtString&, const PtString& ergebnis) {
    testsupport::WriteFile(ergebnis.Utf8(), "ErgebnisAnf\n" + tief + "\nErgebnisEnd\n");
    return 0;
  });
  // Stored before the dialog opens, so that the order is there to be selected.
  TRef<TAuftrag> auftrag = Gesendet();
  mfc::Umgebung::Get().SetzeAntwort("EStatDlg", {IDCANCEL, {}, [&](CDialog& d) {
                                                   auto& dlg = static_cast<EStatDlg&>(d);
                                                   dlg.GetActiveOrderPage()->GetGrid()->SelectRows({1});
                                                   // SendMessage returns when the command has been
                                                   // handled, so the fetch is over before the page
                                                   // changes.
                                                   dlg.SendMessage(WM_COMMAND, EStatDlg::kAbrufen, 0);
                                                   // Printed as the host's run prints it afterwards.
                                                   ASSERT_TRUE(dlg.GetSheet()->SetActivePage(1));
                                                   // Another page is active now, with a selection of
                                                   // its own, so the row is selected again.
                                                   dlg.GetActiveOrderPage()->GetGrid()->SelectRows({1});
                                                   dlg.SendMessage(WM_COMMAND, EStatDlg::kProtokoll, 0);
                                                   dlg.SendMessage(WM_COMMAND, EStatDlg::kUebertragungsdaten, 0);
                                                 }});
  EStatDlg dlg(nullptr, TMonatJahr(), 0);
  dlg.DoModal();

  // Loaded anew, because the object from Gesendet() would not prove what the fetch has stored.
  TRef<TAuftrag> gelesen(TAuftrag::Load(u.Mandant(), auftrag->GetAuftragID()));
  ASSERT_TRUE(gelesen);
  EXPECT_EQ(gelesen->GetStatus(), 32);
  PtBlob daten;
  ASSERT_EQ(gelesen->GetAuftragDat(daten), 0);
  EXPECT_EQ(daten.Data(), "<DatML-RAW-D><gesendet/></DatML-RAW-D>");
  const std::vector<std::string> zeilen = u.m_display.Lines();
  // Exactly one: the line must appear, and the two print commands after the fetch must not repeat
  // it.
  EXPECT_EQ(std::count(zeilen.begin(), zeilen.end(),
                       std::string("F: Das Prüfprotokoll ist kein lesbares XML-Dokument: das Dokument ist zu tief "
                                   "verschachtelt (mehr als 256 Ebenen).")),
            1)
      << testing::PrintToString(zeilen).substr(0, 4000);
}

}  // namespace
