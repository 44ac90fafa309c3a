// The payroll's choosers as the host shows them.
#include "hostdienst/lohnauswahl.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "hostdienst/lohnprojekt.h"
#include "mfc/afxwin.h"
#include "objdb/ptbase.h"
#include "support/demodaten.h"
#include "trq/tlohnproject.h"
#include "vakit/display.h"
#include "vakit/messagequeue.h"

namespace {

// Members are destroyed in reverse order, so the display goes first and the demo data last, after
// the project reference taken from its client. m_lohn is only a second view of the object that
// m_halter holds.
class LohnAuswahlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(m_demo.Mandant()->GetProject(7, 0, m_halter.Out()), 0);
    m_lohn = dynamic_cast<TLohnProject*>(m_halter.Get());
    ASSERT_NE(m_lohn, nullptr);
    // The environment is one shared object, so dialogs and answers left by an earlier test would
    // distort the check that no dialog was opened.
    mfc::Umgebung::Get().Zuruecksetzen();
  }
  void TearDown() override {
    mfc::Umgebung::Get().Zuruecksetzen();
    GetMessageQueue().Clear();
  }

  testsupport::DemoDaten m_demo;
  TRef<TProject> m_halter;
  TLohnProject* m_lohn = nullptr;
  vakit::CapturingDisplay m_display;
};

// A list the payroll cannot read is said as such, and no chooser opens
// over an empty list; read again, the chooser takes a listed number.
TEST_F(LohnAuswahlTest, AListThatCannotBeReadIsAnErrorNotAnEmptyChoice) {
  // One chooser call together with the table it reads. waehle returns the chooser's result code
  // and writes the chosen number to its argument.
  struct Fall {
    const char* tabelle;
    const char* zeile;
    // Null limits a case to the failed read.
    const char* gewaehlt;  // a listed number
    std::function<int(long&)> waehle;
  };
  TMandant* mandant = m_demo.Mandant();
  const Fall faelle[] = {
      {"lohn_wert", "F: Die Annahmestellen konnten nicht aus der Lohnabrechnung gelesen werden; es wurde nichts "
                    "ausgewählt.",
       nullptr, [&](long& nr) { return m_lohn->WaehleCode(4, mandant, nullptr, nr); }},
      {"lohn_wert", "F: Die Krankenkassen konnten nicht aus der Lohnabrechnung gelesen werden; es wurde nichts "
                    "ausgewählt.",
       nullptr, [&](long& nr) { return m_lohn->WaehleCode(24, mandant, nullptr, nr); }},
      {"lohn_arbeitnehmer",
       "F: Die Arbeitnehmer konnten nicht aus der Lohnabrechnung gelesen werden; es wurde nichts ausgewählt.", "3",
       [&](long& nr) {
         // The employee chooser writes an unsigned long, so a local takes the number and is
         // converted to fit the common signature.
         unsigned long gewaehlt = 0;
         const int rc = m_lohn->WaehleArbeitnehmer(1001, nullptr, gewaehlt);
         nr = static_cast<long>(gewaehlt);
         return rc;
       }},
  };
  PtBase* base = mandant->GetBase();
  auto& umgebung = mfc::Umgebung::Get();
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.zeile);
    // With its table renamed, the chooser's query must fail; the name is put back before the
    // second call.
    ASSERT_EQ(base->Exec("ALTER TABLE " + std::string(f.tabelle) + " RENAME TO weg"), 0);
    long nr = 0;
    EXPECT_NE(f.waehle(nr), 0);
    EXPECT_TRUE(umgebung.m_dialoge.empty());
    EXPECT_EQ(m_display.Lines(), std::vector<std::string>{f.zeile});
    // Without this the error line would still be there when the second call is checked for showing
    // none.
    m_display.m_shown.clear();
    ASSERT_EQ(base->Exec("ALTER TABLE weg RENAME TO " + std::string(f.tabelle)), 0);
    if (!f.gewaehlt) continue;
    // The answer has to be set before the call that opens the dialog. It confirms with the text
    // "3", so nr must come back as 3.
    umgebung.SetzeAntwort("LohnAuswahlDlg", mfc::DialogAntwort{IDOK, {{1000, PtString(f.gewaehlt)}}, {}});
    EXPECT_EQ(f.waehle(nr), 0);
    EXPECT_EQ(nr, std::stol(f.gewaehlt));
    EXPECT_TRUE(m_display.Lines().empty());
    umgebung.m_dialoge.clear();
  }
}

}  // namespace
