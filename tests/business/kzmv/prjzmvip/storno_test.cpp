// The project's cancellation of a sent income-certificate message: its
// gates, its locks and what it tells the user.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bbase/zmvlock.h"
#include "formspeicher/zmvformular.h"
#include "objdb/clock.h"
#include "zmventgelt/zmventgelt.h"
#include "support/entgelttest.h"
#include "support/meldeauftraege.h"
#include "vakit/display.h"
#include "support/testsupport.h"
#include "support/treffer.h"
#include "support/zmvumgebung.h"
#include "trq/globalnachtrag.h"
#include "trq/protokollhelper.h"

namespace {

using testsupport::MeldeAuftrag;

const char* const kZuordnung = "Fehler bei der Zuordnung des Auftrags zum Formular.";
const char* const kZugriff =
    "Fehler beim Zugriff auf das Formular. (Ist das Formular an einem anderen Arbeitsplatz geöffnet ?)";
const char* const kMandantGesperrt = "Der Mandant ist gesperrt. Die Meldung kann nicht storniert werden.";
const char* const kNichtGesendet = "Die Meldung wurde noch nicht gesendet und kann nicht storniert werden.";
const char* const kFehler = "Fehler bei der Stornierung der Meldung.";
const char* const kBereitsStorniert = "Meldung wurde bereits storniert.";
const char* const kFormularFehler = "Meldung konnte nicht storniert werden: Fehler im Formular vorhanden.";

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
    return testsupport::Treffer(q, m_pMandant->GetBase()).size();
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

TEST_F(StornoTest, AnEmploymentCertificateIsNotCancelled) {
  TRef<TZMVFormular> pArbeit(Formular(212121));
  TRef<TAuftrag> pBEA(
      testsupport::SpeichereMeldung(m_pProjekt.Get(), pArbeit.Get(), MeldeAuftrag{128, "N", {}, {}, 2080}));
  const char* const kText = "Arbeitsbescheinigungen können nicht gelöscht werden.\nBitte legen Sie eine "
                            "Folgearbeitsbescheinigung an.";
  EXPECT_EQ(Storniere(pBEA.Get()), Gezeigt(kText));
  VerarbAuftragQuery q;
  q.SetFormular(2080);
  EXPECT_EQ(testsupport::Treffer(q, m_pMandant->GetBase()).size(), 1u);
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

// A stored form that lost what its message was made of (the employee's
// name, the period) fails the checks of the cancellation.
TEST_F(StornoTest, AFormWithCheckErrors) {
  EXPECT_EQ(Storniere(m_pMeldung.Get()), Gezeigt(kFormularFehler));
  EXPECT_EQ(AnzahlMeldungen(), 1u);
  EXPECT_TRUE(Gespeichert(1895).IsEmpty());
  NichtsGesperrt();
}

// The demo sick-pay certificate provided through a message run and sent;
// then cancelled a day later.
class StornoLaufTest : public StornoTest {
 protected:
  StornoLaufTest() : m_uhr(2021, 4, 20, 10, 30, 15), m_pDemo(Formular(110121)) {
    EXPECT_EQ(m_pDemo->BeginUpdate(), 0);
    testsupport::FuelleDemoKrankengeld(m_pDemo.Get());
    ZMVEntgelt lauf(m_pProjekt.Get(), TMonatJahr(), false);
    EntgeltFormularDaten daten;
    EntgeltFormular zert(m_pMandant, m_pDemo.Get(), &daten, entgelttest::Typ(1101));
    TAuftrag* pAuftrag = nullptr;
    EXPECT_EQ(lauf.CreateAuftrag(m_pMandant, &zert, pAuftrag, TMonatJahr(4, 2021)), 0);
    m_pDemoMeldung.Reset(pAuftrag);
    EXPECT_EQ(m_pDemo->CommitUpdate(0), 0);
    objdb::Clock::Set(2021, 4, 21, 8, 0, 0);
  }
  void Sende(TAuftrag* pAuftrag) {
    pAuftrag->SetStatus(128);
    ASSERT_EQ(pAuftrag->Store(), 0);
  }
  ZMVFunc::FormularStatus Status(PtString& sText) {
    ZMVEntgelt entgelt(m_pProjekt.Get(), TMonatJahr(), false);
    PtDateTime datum = PtDateTime::Null();
    ZMVFunc::FormularStatus eStatus = ZMVFunc::eNichtErstellt;
    sText.Empty();
    entgelt.GetFormularStatus(m_pDemo.Get(), datum, sText, eStatus);
    return eStatus;
  }

  objdb::ScopedClock m_uhr;
  TRef<TZMVFormular> m_pDemo;
  TRef<TAuftrag> m_pDemoMeldung;
};

TEST_F(StornoLaufTest, ASentMessageGetsItsCancellationMessage) {
  ASSERT_TRUE(m_pDemoMeldung);
  Sende(m_pDemoMeldung.Get());
  EXPECT_TRUE(Storniere(m_pDemoMeldung.Get()).empty());

  // The message is marked with the key of its cancellation's creation.
  TRef<TAuftrag> meldung(TAuftrag::Load(m_pMandant, m_pDemoMeldung->GetAuftragID()));
  PtString s;
  meldung->GetAuftrag(1895, s);
  EXPECT_EQ(s, "2021|4|21|8|0|0");

  ZMVEntgelt entgelt;
  TAuftrag* pGefunden = nullptr;
  ASSERT_EQ(entgelt.GetStornoMeldung(meldung.Get(), pGefunden), 0);
  TRef<TAuftrag> storno(pGefunden);
  EXPECT_EQ(storno->GetFormular(), 2060);
  EXPECT_EQ(storno->GetStatus(), 1);
  PtDateTime datum, termin, von, bis;
  PtString sName, sGeber;
  storno->GetAuftrag(datum, sName, sGeber);
  storno->GetTermine(termin, von, bis);
  EXPECT_EQ(datum, PtDateTime(1, 4, 2021, 0, 0, 0));  // the message's month, at midnight
  EXPECT_EQ(termin, PtDateTime(21, 4, 2021, 8, 0, 0));
  EXPECT_EQ(sName, KatalogName(110121) + "|2");  // the fixture's bare form is 1
  EXPECT_FALSE(storno->GetGlobalRef().IsEmpty());
  // The message's values, as a cancellation of today.
  for (const auto& [nId, sWert] : std::vector<std::pair<int, const char*>>{{1730, "J"},
                                                                           {1896, "2021|4|20|10|30|15"},
                                                                           {1025, "2021|4|21|8|0|0"},
                                                                           {1540, "09"},
                                                                           {1892, "J"},
                                                                           {1893, "N"},
                                                                           {1580, "12150385S010"},
                                                                           {1720, "01"},
                                                                           {1004, "2"}}) {
    storno->GetAuftrag(nId, s);
    EXPECT_EQ(s, sWert) << nId;
  }
  EXPECT_FALSE(storno->GetRecord()->HasAttribut(8980));
  pGefunden = nullptr;
  ASSERT_EQ(entgelt.GetOrginalMeldung(storno.Get(), pGefunden), 0);
  TRef<TAuftrag> original(pGefunden);
  EXPECT_EQ(original->GetAuftragID(), m_pDemoMeldung->GetAuftragID());

  PtString sText;
  EXPECT_EQ(Status(sText), ZMVFunc::eStornierungBereitgestellt);
  EXPECT_EQ(sText, "Meldung - Storno - bereitgestellt am 21.04.2021 um 08.00.00 Uhr");
  // The form keeps the month of its cancellation and is free again.
  TZMVFormular frisch(ZmvFormular::Load(m_pMandant->GetBase(), m_pDemo->GetRecord()->GetOid()),
                      m_pDemo->GetDefinition());
  TMonatJahr monat;
  frisch.Get(26, monat);
  EXPECT_EQ(monat, TMonatJahr(4, 2021));
  NichtsGesperrt();

  // Provided once, a cancellation is not made again; sent, neither.
  EXPECT_EQ(Storniere(m_pDemoMeldung.Get()), Gezeigt(kBereitsStorniert));
  Sende(storno.Get());
  EXPECT_EQ(Status(sText), ZMVFunc::eStorniert);
  EXPECT_EQ(Storniere(m_pDemoMeldung.Get()), Gezeigt(kBereitsStorniert));
  EXPECT_EQ(AnzahlMeldungen(), 3u);  // the bare fixture message, the demo message and its cancellation
  NichtsGesperrt();
}

// A run killed between the cancellation's commit and its global entries:
// before the global database's commit or after it, before the pending rows
// went. The next opening of the client shows the protocol entry once and
// the new message's archive entry once, naming the client.
TEST_F(StornoLaufTest, AKillBetweenTheCancellationAndItsGlobalEntriesLosesAndDoublesNothing) {
  Sende(m_pDemoMeldung.Get());
  const int64_t oid = m_pDemoMeldung->GetAuftragID();
  for (int punkt : {1, 2}) {
    SCOPED_TRACE(punkt);
    const PtString text = PtString("Stornierung ") + PtString(punkt);
    const int rc = testsupport::ImEigenenProzess([&] {
      auto ws = m_demo.ZweiterArbeitsplatz();
      ws->SetUserName(m_demo.Arbeitsplatz().GetUserName());
      testsupport::AktuellerArbeitsplatz a(*ws);
      TMandant* mandant = ws->GetMandantByNr(1001);
      testsupport::SetzeRechte(mandant, {"Lohn"});
      TRef<TZMVProject> projekt = TZMVProject::VonMandant(mandant);
      TRef<TAuftrag> meldung(TAuftrag::Load(mandant, oid));
      TZMVProject::Stornierung wie;
      wie.protokoll = [&](TAuftrag& storno) {
        return ProtokollHelper::WriteProtokollEntry(storno.GetBase(), 2, PtString(), text, PtString(), PtString(),
                                                    PtString(), PtString(), -1);
      };
      GlobalNachtrag::EndeBeimUebertragen(punkt);
      return projekt->StorniereEELMeldung(meldung.Get(), wie) + 10;
    });
    ASSERT_EQ(rc, 0) << "the run was not ended between the commits";
    ZMVEntgelt entgelt;
    TRef<TAuftrag> meldung(TAuftrag::Load(m_pMandant, oid));
    TRef<TAuftrag> storno;
    ASSERT_EQ(entgelt.GetStornoMeldung(meldung.Get(), storno.Out()), 0);
    const PtString ref = storno->GetGlobalRef();
    ASSERT_FALSE(ref.IsEmpty());

    auto naechste = m_demo.ZweiterArbeitsplatz();
    PtBase* global = naechste->GetGlobalBase();
    std::vector<AenderungsEintrag> p;
    ASSERT_EQ(ProtokollHelper::LeseEintraege(global, p), 0);
    EXPECT_EQ(std::count_if(p.begin(), p.end(), [&](const AenderungsEintrag& e) { return e.text2 == text; }), 1);
    PtStatement st(*global, "SELECT ref_base, ref_oid FROM auslagerung WHERE global_ref = ?");
    st.Bind(1, ref);
    ASSERT_TRUE(st.Step());
    EXPECT_EQ(st.Text(0).Utf8(), "1001");
    EXPECT_EQ(st.Int(1), storno->GetAuftragID());
    EXPECT_FALSE(st.Step());

    // The next try cancels the message anew: the cancellation goes first.
    ASSERT_EQ(storno->GetRecord()->Delete(), 0);
    meldung->SetAuftrag(1895, PtString());
    ASSERT_EQ(meldung->Store(), 0);
  }
}

// The n-th unit of the cancellation fails, n = 0, 1, 2 ... until it passes:
// each failure says so and leaves the message uncancelled, no cancellation
// stored and nothing held; then the cancellation is made once.
TEST_F(StornoLaufTest, AFailureAtAnyUnitLeavesTheMessageUncancelled) {
  ASSERT_TRUE(m_pDemoMeldung);
  Sende(m_pDemoMeldung.Get());
  const auto storno = [&] {
    TRef<TAuftrag> meldung(TAuftrag::Load(m_pMandant, m_pDemoMeldung->GetAuftragID()));
    PtString s;
    if (meldung) meldung->GetAuftrag(1895, s);
    return s;
  };
  int nFehlschlaege = 0;
  for (int nNach = 0;; ++nNach) {
    ASSERT_LT(nNach, 50);
    SCOPED_TRACE(nNach);
    PtBase::FailNextBeginUnits(1, nNach);
    const std::vector<std::string> gezeigt = Storniere(m_pDemoMeldung.Get());
    PtBase::FailNextBeginUnits(0);
    EXPECT_EQ(m_pMandant->GetBase()->UnitDepth(), 0);
    NichtsGesperrt();
    if (!storno().IsEmpty()) {
      EXPECT_TRUE(gezeigt.empty()) << ::testing::PrintToString(gezeigt);
      break;
    }
    ++nFehlschlaege;
    // The cancellation's failure, after the reason where a step names one.
    const std::vector<std::string> fehler = Gezeigt(kFehler);
    ASSERT_GE(gezeigt.size(), 2u);
    EXPECT_LE(gezeigt.size(), 3u) << ::testing::PrintToString(gezeigt);
    EXPECT_EQ(gezeigt.front(), fehler.front());
    EXPECT_EQ(gezeigt.back(), fehler.back());
    if (gezeigt.size() == 3u) {
      EXPECT_EQ(gezeigt[1].rfind("F: Die Meldung für das Formular ", 0), 0u) << gezeigt[1];
    }
    EXPECT_EQ(AnzahlMeldungen(), 2u);
  }
  EXPECT_GE(nFehlschlaege, 1);
  EXPECT_EQ(AnzahlMeldungen(), 3u);
}

TEST_F(StornoLaufTest, AProvidedMessageIsDeletedRatherThanCancelled) {
  ASSERT_TRUE(m_pDemoMeldung);
  EXPECT_EQ(Storniere(m_pDemoMeldung.Get()), Gezeigt(kNichtGesendet));
  PtString sText;
  EXPECT_EQ(Status(sText), ZMVFunc::eErstellt);
  EXPECT_EQ(AnzahlMeldungen(), 2u);
}

}  // namespace
