// The project's cancellation of a sent income-certificate message: its
// gates, its locks and what it tells the user.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bbase/zmvlock.h"
#include "formspeicher/zmvformular.h"
#include "support/entgelttest.h"
#include "support/meldeauftraege.h"
#include "vakit/display.h"

namespace {

using testsupport::MeldeAuftrag;

const char* const kZuordnung = "Fehler bei der Zuordnung des Auftrags zum Formular.";
const char* const kZugriff =
    "Fehler beim Zugriff auf das Formular. (Ist das Formular an einem anderen Arbeitsplatz geöffnet ?)";
const char* const kMandantGesperrt = "Der Mandant ist gesperrt. Die Meldung kann nicht storniert werden.";
const char* const kNichtGesendet = "Die Meldung wurde noch nicht gesendet und kann nicht storniert werden.";
const char* const kFehler = "Fehler bei der Stornierung der Meldung.";

class StornoTest : public entgelttest::EntgeltTest {
 protected:
  StornoTest()
      : m_pFormular(Formular(110121)),
        m_pMeldung(testsupport::SpeichereMeldung(m_pProjekt.Get(), m_pFormular.Get(), MeldeAuftrag{128, "N"})),
        m_ws2(m_demo.ZweiterArbeitsplatz()) {}

  // Cancels the message; answers what was shown, each block as its caption
  // and its lines.
  std::vector<std::string> Storniere(TAuftrag* pMeldung) {
    m_display.m_shown.clear();
    m_display.m_captions.clear();
    EXPECT_EQ(m_pProjekt->StorniereEELMeldung(pMeldung), 0);
    std::vector<std::string> out;
    for (size_t i = 0; i < m_display.m_shown.size(); ++i) {
      out.push_back("[" + m_display.m_captions[i].Utf8() + "]");
      for (const auto& zeile : m_display.m_shown[i])
        out.push_back((zeile.mark == vakit::Mark::Error ? "F: " : "") + zeile.text.Utf8());
    }
    return out;
  }
  static std::vector<std::string> Gezeigt(const char* sText) {
    return {std::string("[") + sText + "]", std::string("F: ") + sText};
  }

  // The message orders of the client in the database.
  size_t AnzahlMeldungen() {
    VerarbAuftragQuery q;
    q.SetFormular(2060);
    return q.Run(m_pMandant->GetBase()).size();
  }
  // What the database holds of the message now.
  PtString Gespeichert(int nId) {
    TRef<TAuftrag> a(TAuftrag::Load(m_pMandant, m_pMeldung->GetAuftragID()));
    PtString s;
    if (a) a->GetAuftrag(nId, s);
    return s;
  }
  // Neither the form nor the client is held by anyone after the call.
  void NichtsGesperrt() {
    EXPECT_FALSE(m_pFormular->IsLockedAnywhere(m_pFormular->GetRecord()));
    ZMVLock dort(m_ws2->GetGlobalBase(), ZMVLock::kMandantLock);
    EXPECT_EQ(dort.LockVorgang(1001), 0);
    EXPECT_EQ(dort.UnlockVorgang(1001), 0);
  }

  TRef<TZMVFormular> m_pFormular;
  TRef<TAuftrag> m_pMeldung;
  std::unique_ptr<RQManager> m_ws2;
  vakit::CapturingDisplay m_display;
};

TEST_F(StornoTest, OnlyAnOrdinaryMessageIsCancelledAndOthersArePassedOverSilently) {
  for (const char* s1730 : {"J", ""}) {
    m_pMeldung->SetAuftrag(1730, s1730);
    EXPECT_TRUE(Storniere(m_pMeldung.Get()).empty()) << s1730;
    EXPECT_EQ(AnzahlMeldungen(), 1u);
  }
  EXPECT_TRUE(Storniere(nullptr).empty());
  NichtsGesperrt();
}

TEST_F(StornoTest, AMessageNotSentYetIsNotCancelled) {
  for (int nStatus : {1, 2, 64}) {
    m_pMeldung->SetStatus(nStatus);
    EXPECT_EQ(Storniere(m_pMeldung.Get()), Gezeigt(kNichtGesendet)) << nStatus;
  }
  EXPECT_EQ(AnzahlMeldungen(), 1u);
  EXPECT_TRUE(Gespeichert(1895).IsEmpty());
  NichtsGesperrt();
}

TEST_F(StornoTest, AMessageWhoseStoredFormIsGone) {
  m_pMeldung->SetAuftrag(1004, "999");
  EXPECT_EQ(Storniere(m_pMeldung.Get()), Gezeigt(kZuordnung));
  EXPECT_EQ(AnzahlMeldungen(), 1u);
  NichtsGesperrt();
}

TEST_F(StornoTest, FormOpenAtAnotherWorkstation) {
  TZMVFormular dort(ZmvFormular::Load(m_ws2->GetMandantByNr(1001)->GetBase(), m_pFormular->GetRecord()->GetOid()),
                    m_pFormular->GetDefinition());
  ASSERT_EQ(dort.BeginUpdate(), 0);
  EXPECT_EQ(Storniere(m_pMeldung.Get()), Gezeigt(kZugriff));
  EXPECT_EQ(AnzahlMeldungen(), 1u);
  // The other workstation still holds its form; the client was never taken.
  EXPECT_TRUE(dort.IsLocked(dort.GetRecord()));
  ZMVLock lock(m_ws2->GetGlobalBase(), ZMVLock::kMandantLock);
  EXPECT_EQ(lock.LockVorgang(1001), 0);
  EXPECT_EQ(lock.UnlockVorgang(1001), 0);
  EXPECT_EQ(dort.CommitUpdate(1), 0);
}

TEST_F(StornoTest, ClientLockedByAnotherWorkstation) {
  {
    ZMVLock dort(m_ws2->GetGlobalBase(), ZMVLock::kMandantLock);
    ASSERT_EQ(dort.LockVorgang(1001), 0);
    EXPECT_EQ(Storniere(m_pMeldung.Get()), Gezeigt(kMandantGesperrt));
    EXPECT_EQ(AnzahlMeldungen(), 1u);
    EXPECT_TRUE(Gespeichert(1895).IsEmpty());
    // The form this call opened is given up again.
    EXPECT_FALSE(m_pFormular->IsLockedAnywhere(m_pFormular->GetRecord()));
  }
  NichtsGesperrt();
}

TEST_F(StornoTest, NothingIsStoredWhenTheUnitCannotBegin) {
  // The lock record of the client exists once it was taken and given up.
  {
    ZMVLock lock(m_demo.Arbeitsplatz().GetGlobalBase(), ZMVLock::kMandantLock);
    ASSERT_EQ(lock.LockVorgang(1001), 0);
    ASSERT_EQ(lock.UnlockVorgang(1001), 0);
  }
  PtBase::FailNextBeginUnits(1);
  EXPECT_EQ(Storniere(m_pMeldung.Get()), Gezeigt(kFehler));
  PtBase::FailNextBeginUnits(0);
  EXPECT_EQ(AnzahlMeldungen(), 1u);
  EXPECT_TRUE(Gespeichert(1895).IsEmpty());
  PtString s1895;
  m_pMeldung->GetAuftrag(1895, s1895);
  EXPECT_TRUE(s1895.IsEmpty());
  NichtsGesperrt();
}

TEST_F(StornoTest, AFormHeldByTheCallerStaysHeld) {
  ASSERT_EQ(m_pFormular->BeginUpdate(), 0);
  Storniere(m_pMeldung.Get());
  EXPECT_TRUE(m_pFormular->IsLocked(m_pFormular->GetRecord()));
  EXPECT_EQ(m_pFormular->CommitUpdate(0), 0);
  NichtsGesperrt();
}

}  // namespace
