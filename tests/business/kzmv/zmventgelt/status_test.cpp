// Message status of stored forms from their message orders, and the links
// between a first message and its cancellation message.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/entgelttest.h"
#include "support/meldeauftraege.h"
#include "zmventgelt/zmventgelt.h"

namespace {

using testsupport::MeldeAuftrag;
using testsupport::SpeichereMeldung;

const PtDateTime T1(5, 3, 2021, 9, 7, 3);
const PtDateTime T2(12, 4, 2021, 14, 30, 0);

struct StatusStand {
  int nStatus;
  std::string sText;
  PtDateTime datum;
};

class StatusTest : public entgelttest::EntgeltTest {
 protected:
  // The message period the runs record on the form (parameter 25, 26).
  void SetzePeriode(TZMVFormular* pFormular, unsigned short nr, const TMonatJahr& monat) {
    ASSERT_EQ(pFormular->BeginUpdate(), 0);
    pFormular->Set(nr, monat);
    ASSERT_EQ(pFormular->CommitUpdate(0), 0);
  }
  TRef<TAuftrag> Meldung(TZMVFormular* pFormular, const MeldeAuftrag& m) {
    return SpeichereMeldung(m_pProjekt.Get(), pFormular, m);
  }
  StatusStand Frage(TZMVFormular* pFormular, const char* sVorher = "") {
    ZMVEntgelt entgelt(m_pProjekt.Get(), TMonatJahr(), false);
    StatusStand s{0, "", PtDateTime::Null()};
    PtString sText = sVorher;
    ZMVFunc::FormularStatus eStatus = ZMVFunc::eNichtErstellt;
    entgelt.GetFormularStatus(pFormular, s.datum, sText, eStatus);
    s.nStatus = eStatus;
    s.sText = sText.Utf8();
    return s;
  }
};

TEST_F(StatusTest, StatusesAndTextsFromTheMessageOrdersOfAForm) {
  const struct {
    const char* sFall;
    std::vector<MeldeAuftrag> auftraege;
    int nStatus;
    const char* sText;
    PtDateTime datum;  // the key of the last order counted
  } kFaelle[] = {
      {"keine Meldung", {}, 1, "Elektronische Meldung wurde noch nicht bereitgestellt!", PtDateTime::Null()},
      {"bereitgestellt", {{1, "N", T1}}, 2, "Meldung bereitgestellt am 5.03.2021 um 09.07.03 Uhr", T1},
      {"Status des Hosts 2", {{2, "N", T1}}, 2, "Meldung bereitgestellt am 5.03.2021 um 09.07.03 Uhr", T1},
      {"geschrieben", {{128, "N", T1}}, 3, "Meldung gesendet am 5.03.2021 um 09.07.03 Uhr", T1},
      {"Datei gesendet", {{16, "N", T1}}, 3, "Meldung gesendet am 5.03.2021 um 09.07.03 Uhr", T1},
      {"vom Host 4", {{4, "N", T1}}, 3, "Meldung gesendet am 5.03.2021 um 09.07.03 Uhr", T1},
      {"vom Host 8", {{8, "N", T1}}, 3, "Meldung gesendet am 5.03.2021 um 09.07.03 Uhr", T1},
      {"vom Host 32", {{32, "N", T1}}, 3, "Meldung gesendet am 5.03.2021 um 09.07.03 Uhr", T1},
      // The pending cancellation counts as a second message; the status
      // text is appended to what the caller passed.
      {"Storno bereitgestellt",
       {{128, "N", T1}, {1, "J", T2}},
       4,
       "Vorher: Meldung - Storno - bereitgestellt am 12.04.2021 um 14.30.00 Uhr",
       T2},
      {"storniert", {{128, "N", T1}, {128, "J", T2}}, 5, "Meldung storniert am 12.04.2021 um 14.30.00 Uhr", T2},
      // The text names the latest key, the date-time the last order's key.
      {"Storno mit älterem Schlüssel",
       {{128, "N", T2}, {1, "J", T1}},
       4,
       "Vorher: Meldung - Storno - bereitgestellt am 12.04.2021 um 14.30.00 Uhr",
       T1},
  };
  for (const auto& fall : kFaelle) {
    auto pFormular = Formular(110121);
    SetzePeriode(pFormular.Get(), 25, TMonatJahr(3, 2021));
    for (const auto& m : fall.auftraege) Meldung(pFormular.Get(), m);
    StatusStand s = Frage(pFormular.Get(), "Vorher: ");
    EXPECT_EQ(s.nStatus, fall.nStatus) << fall.sFall;
    EXPECT_EQ(s.sText, fall.sText) << fall.sFall;
    EXPECT_EQ(s.datum, fall.datum) << fall.sFall;
  }
}

TEST_F(StatusTest, OnlyTheFormsOwnOrdersOfItsMessagePeriodsCount) {
  auto pFormular = Formular(110121);
  auto pAnderes = Formular(110121);
  SetzePeriode(pFormular.Get(), 25, TMonatJahr(3, 2021));
  Meldung(pFormular.Get(), {128, "N", T1, TMonatJahr(3, 2021)});
  // Not the form's: another form's name, an employment-certificate order,
  // another client's order, and a pending order of a month the form did not
  // record.
  Meldung(pAnderes.Get(), {1, "N", T2, TMonatJahr(3, 2021)});
  Meldung(pFormular.Get(), {1, "N", T2, TMonatJahr(3, 2021), 2080});
  {
    auto a = Meldung(pFormular.Get(), {1, "N", T2, TMonatJahr(3, 2021)});
    a->SetMandantenNr(4711);
    ASSERT_EQ(a->Store(), 0);
  }
  Meldung(pFormular.Get(), {1, "N", T2, TMonatJahr(4, 2021)});
  EXPECT_EQ(Frage(pFormular.Get()).nStatus, ZMVFunc::eGesendet);

  // The month of a cancellation the form recorded counts too.
  SetzePeriode(pFormular.Get(), 26, TMonatJahr(4, 2021));
  EXPECT_EQ(Frage(pFormular.Get()).nStatus, ZMVFunc::eStornierungBereitgestellt);

  // Without a recorded message period every order of the form counts.
  auto pOhnePeriode = Formular(110121);
  Meldung(pOhnePeriode.Get(), {128, "N", T1, TMonatJahr(1, 2020)});
  Meldung(pOhnePeriode.Get(), {128, "J", T2, TMonatJahr(7, 2022)});
  EXPECT_EQ(Frage(pOhnePeriode.Get()).nStatus, ZMVFunc::eStorniert);

  // Employment certificates have their messages in form 2080.
  auto pArbeit = Formular(212121);
  Meldung(pArbeit.Get(), {1, "N", T1, TMonatJahr(3, 2021), 2060});
  EXPECT_EQ(Frage(pArbeit.Get()).nStatus, ZMVFunc::eNichtErstellt);
  Meldung(pArbeit.Get(), {16, "N", T1, TMonatJahr(3, 2021), 2080});
  EXPECT_EQ(Frage(pArbeit.Get()).nStatus, ZMVFunc::eGesendet);
}

// A list's window reads the status of all its rows together: every row as
// its form alone gives it, across the statements of a long window (more
// queries than one statement takes), and a message stored between two
// readings shows in the second.
TEST_F(StatusTest, TheStatusOfAWindowsRowsReadTogetherIsEachFormsOwn) {
  std::vector<TRef<TZMVFormular>> formulare;
  // Forms without a message fill the first statement.
  for (int i = 0; i < 126; ++i) formulare.push_back(Formular(110121));
  const struct {
    std::vector<MeldeAuftrag> auftraege;
    bool bPerioden;  // message in 3.2021, cancellation in 4.2021 recorded
    long nFormularId;
    int nStatus;
  } kFaelle[] = {
      {{{1, "N", T1}}, false, 110121, ZMVFunc::eErstellt},
      {{{128, "N", T1}}, true, 110121, ZMVFunc::eGesendet},
      // Each order by the query of its month.
      {{{128, "N", T1, TMonatJahr(3, 2021)}, {1, "J", T2, TMonatJahr(4, 2021)}},
       true,
       110121,
       ZMVFunc::eStornierungBereitgestellt},
      {{{128, "N", T1}, {128, "J", T2}}, false, 110121, ZMVFunc::eStorniert},
      // Not of the recorded months: not counted.
      {{{128, "N", T1, TMonatJahr(7, 2021)}}, true, 110121, ZMVFunc::eNichtErstellt},
      {{{16, "N", T1, TMonatJahr(3, 2021), 2080}}, false, 212121, ZMVFunc::eGesendet},
      {{{16, "N", T1, TMonatJahr(3, 2021), 2060}}, false, 212121, ZMVFunc::eNichtErstellt},
      {{}, true, 110121, ZMVFunc::eNichtErstellt},
  };
  for (const auto& fall : kFaelle) {
    auto pFormular = Formular(fall.nFormularId);
    if (fall.bPerioden) {
      SetzePeriode(pFormular.Get(), 25, TMonatJahr(3, 2021));
      SetzePeriode(pFormular.Get(), 26, TMonatJahr(4, 2021));
    }
    for (const auto& m : fall.auftraege) Meldung(pFormular.Get(), m);
    formulare.push_back(std::move(pFormular));
  }
  ZMVEntgelt entgelt(m_pProjekt.Get(), TMonatJahr(), false);
  std::vector<const ZmvFormular*> saetze;
  for (const auto& f : formulare) saetze.push_back(f->GetRecord());
  saetze.push_back(nullptr);
  const auto vergleiche = [&](const char* sWann) {
    std::vector<ZMVEntgelt::StatusStand> stati;
    ASSERT_EQ(entgelt.LiesFormularStatus(saetze, stati), 0);
    ASSERT_EQ(stati.size(), saetze.size());
    for (size_t i = 0; i < formulare.size(); ++i) {
      PtDateTime datum = PtDateTime::Null();
      PtString sText;
      ZMVFunc::FormularStatus eStatus = ZMVFunc::eUnbekannt;
      ASSERT_EQ(entgelt.LiesFormularStatus(*saetze[i], datum, sText, eStatus), 0);
      EXPECT_EQ(stati[i].eStatus, eStatus) << sWann << " " << i;
      EXPECT_EQ(stati[i].sText, sText) << sWann << " " << i;
      EXPECT_EQ(stati[i].datum, datum) << sWann << " " << i;
    }
    EXPECT_EQ(stati.back().eStatus, ZMVFunc::eNichtErstellt);
  };
  vergleiche("vorher");
  std::vector<ZMVEntgelt::StatusStand> stati;
  ASSERT_EQ(entgelt.LiesFormularStatus(saetze, stati), 0);
  for (size_t f = 0; f < std::size(kFaelle); ++f) EXPECT_EQ(stati[126 + f].eStatus, kFaelle[f].nStatus) << f;
  EXPECT_EQ(stati[0].eStatus, ZMVFunc::eNichtErstellt);

  // Between two readings: the first form gets a sent message, the sent one
  // of the second statement a sent cancellation.
  Meldung(formulare[0].Get(), {128, "N", T2});
  Meldung(formulare[127].Get(), {128, "J", T2, TMonatJahr(4, 2021)});
  vergleiche("nachher");
  ASSERT_EQ(entgelt.LiesFormularStatus(saetze, stati), 0);
  EXPECT_EQ(stati[0].eStatus, ZMVFunc::eGesendet);
  EXPECT_EQ(stati[0].datum, T2);
  EXPECT_EQ(stati[127].eStatus, ZMVFunc::eStorniert);

  // Without a project nothing is read; an empty window reads nothing.
  ZMVEntgelt ohneProjekt;
  EXPECT_NE(ohneProjekt.LiesFormularStatus(saetze, stati), 0);
  ASSERT_EQ(stati.size(), saetze.size());
  EXPECT_EQ(stati[127].eStatus, ZMVFunc::eNichtErstellt);
  ASSERT_EQ(entgelt.LiesFormularStatus({}, stati), 0);
  EXPECT_TRUE(stati.empty());
}

TEST_F(StatusTest, NoProjectNoFormGiveNotProvided) {
  auto pFormular = Formular(110121);
  Meldung(pFormular.Get(), {128, "N", T1});
  PtString sText = "alt";
  PtDateTime datum = T2;
  ZMVFunc::FormularStatus eStatus = ZMVFunc::eGesendet;
  ZMVEntgelt ohneProjekt;
  ohneProjekt.GetFormularStatus(pFormular.Get(), datum, sText, eStatus);
  EXPECT_EQ(eStatus, ZMVFunc::eNichtErstellt);
  EXPECT_EQ(sText, "Elektronische Meldung wurde noch nicht bereitgestellt!");
  EXPECT_EQ(datum, T2);

  ZMVEntgelt entgelt(m_pProjekt.Get(), TMonatJahr(), false);
  eStatus = ZMVFunc::eGesendet;
  entgelt.GetFormularStatus(nullptr, datum, sText, eStatus);
  EXPECT_EQ(eStatus, ZMVFunc::eNichtErstellt);
}

// A date-time the caller passes in (a default one is the reading's "now")
// is no message's: the text and the sent date the held form records name
// the message's own time.
TEST_F(StatusTest, TheTextNamesTheMessagesTimeWhateverTheCallerPassesIn) {
  auto pFormular = Formular(110121);
  Meldung(pFormular.Get(), {128, "N", T1});
  ASSERT_EQ(pFormular->BeginUpdate(), 0);
  ZMVEntgelt entgelt(m_pProjekt.Get(), TMonatJahr(), false);
  PtDateTime datum = T2;  // later than the message
  PtString sText;
  ZMVFunc::FormularStatus eStatus = ZMVFunc::eNichtErstellt;
  entgelt.GetFormularStatus(pFormular.Get(), datum, sText, eStatus);
  EXPECT_EQ(sText, "Meldung gesendet am 5.03.2021 um 09.07.03 Uhr");
  EXPECT_EQ(datum, T1);
  ASSERT_EQ(pFormular->CommitUpdate(0), 0);
  PtDateTime gesendet = PtDateTime::Null();
  ASSERT_EQ(pFormular->GetGesendetAmInFormular(gesendet), 0);
  EXPECT_EQ(gesendet, T1);
}

TEST_F(StatusTest, AFormHeldByTheCallerRemembersWhenItsMessageWasSent) {
  auto pFormular = Formular(110121);
  Meldung(pFormular.Get(), {128, "N", T1});
  PtDateTime gesendet = PtDateTime::Null();
  Frage(pFormular.Get());
  pFormular->GetGesendetAmInFormular(gesendet);
  EXPECT_TRUE(gesendet.IsNull());  // not held: nothing recorded

  ASSERT_EQ(pFormular->BeginUpdate(), 0);
  Frage(pFormular.Get());
  ASSERT_EQ(pFormular->CommitUpdate(0), 0);
  ASSERT_EQ(pFormular->GetGesendetAmInFormular(gesendet), 0);
  EXPECT_EQ(gesendet, T1);

  // A cancelled form does not record a sent date.
  auto pStorniert = Formular(110121);
  Meldung(pStorniert.Get(), {128, "N", T1});
  Meldung(pStorniert.Get(), {128, "J", T2});
  ASSERT_EQ(pStorniert->BeginUpdate(), 0);
  EXPECT_EQ(Frage(pStorniert.Get()).nStatus, ZMVFunc::eStorniert);
  ASSERT_EQ(pStorniert->CommitUpdate(0), 0);
  gesendet = PtDateTime::Null();
  pStorniert->GetGesendetAmInFormular(gesendet);
  EXPECT_TRUE(gesendet.IsNull());
}

TEST_F(StatusTest, MessageOrCancellationCreated) {
  const struct {
    std::vector<MeldeAuftrag> auftraege;
    bool bErstellt;
    bool bBereitgestellt;
  } kFaelle[] = {
      {{}, false, false},
      {{{1, "N", T1}}, true, true},
      {{{128, "N", T1}}, true, false},
      {{{128, "N", T1}, {1, "J", T2}}, true, false},
      {{{128, "N", T1}, {128, "J", T2}}, true, false},
  };
  ZMVEntgelt entgelt(m_pProjekt.Get(), TMonatJahr(), false);
  for (size_t i = 0; i < std::size(kFaelle); ++i) {
    auto pFormular = Formular(110121);
    for (const auto& m : kFaelle[i].auftraege) Meldung(pFormular.Get(), m);
    bool bBereitgestellt = !kFaelle[i].bBereitgestellt;
    EXPECT_EQ(entgelt.IsMeldungOderStornoErstellt(pFormular.Get(), bBereitgestellt), kFaelle[i].bErstellt) << i;
    EXPECT_EQ(bBereitgestellt, kFaelle[i].bBereitgestellt) << i;
  }
}

TEST_F(StatusTest, ResettingTurnsSentCancellationsIntoProvidedMessages) {
  auto pFormular = Formular(110121);
  auto pMeldung = Meldung(pFormular.Get(), {128, "N", T1});
  auto pStorno = Meldung(pFormular.Get(), {128, "J", T2});
  auto pOffenerStorno = Meldung(pFormular.Get(), {1, "J", T2});
  ZMVEntgelt entgelt(m_pProjekt.Get(), TMonatJahr(), false);
  entgelt.SetFormularStatus(pFormular.Get(), ZMVFunc::eStorniert);

  const struct {
    TAuftrag* pAuftrag;
    int nStatus;
    const char* s1730;
  } kErwartet[] = {{pMeldung.Get(), 128, "N"}, {pStorno.Get(), 1, "N"}, {pOffenerStorno.Get(), 1, "J"}};
  for (const auto& e : kErwartet) {
    TRef<TAuftrag> gespeichert(TAuftrag::Load(m_pMandant, e.pAuftrag->GetAuftragID()));
    ASSERT_TRUE(gespeichert);
    PtString s1730;
    gespeichert->GetAuftrag(1730, s1730);
    EXPECT_EQ(gespeichert->GetStatus(), e.nStatus);
    EXPECT_EQ(s1730, e.s1730);
  }
  EXPECT_TRUE(Meldungen().empty());
}

TEST_F(StatusTest, FirstMessageAndCancellationFindEachOther) {
  auto pFormular = Formular(110121);
  auto pMeldung = Meldung(pFormular.Get(), {128, "N", T1});
  auto pStorno = Meldung(pFormular.Get(), {1, "J", T2});
  // Another form's order with the same processing time is no partner.
  auto pAnderes = Formular(110121);
  Meldung(pAnderes.Get(), {1, "J", T2});
  ZMVEntgelt entgelt;

  TAuftrag* pGefunden = nullptr;
  EXPECT_EQ(entgelt.GetStornoMeldung(pMeldung.Get(), pGefunden), -1);  // not linked yet
  EXPECT_EQ(pGefunden, nullptr);

  ZMVTAuftragReader leser(pMeldung.Get(), m_pProjekt.Get());
  // -1: the cancellation holds every value already; the keys link both.
  EXPECT_EQ(leser.CopyAuftrag(pMeldung.Get(), pStorno.Get(), true), -1);
  ASSERT_EQ(pStorno->Store(), 0);

  ASSERT_EQ(entgelt.GetStornoMeldung(pMeldung.Get(), pGefunden), 0);
  TRef<TAuftrag> storno(pGefunden);
  ASSERT_TRUE(storno);
  EXPECT_EQ(storno->GetAuftragID(), pStorno->GetAuftragID());

  pGefunden = nullptr;
  ASSERT_EQ(entgelt.GetOrginalMeldung(pStorno.Get(), pGefunden), 0);
  TRef<TAuftrag> original(pGefunden);
  ASSERT_TRUE(original);
  EXPECT_EQ(original->GetAuftragID(), pMeldung->GetAuftragID());

  // A key that names no order, an order that names itself, no order.
  pMeldung->SetAuftrag(1895, ZMVTAuftragReader::CreateStornoKey(PtDateTime(1, 1, 2020, 0, 0, 0)));
  pGefunden = nullptr;
  EXPECT_EQ(entgelt.GetStornoMeldung(pMeldung.Get(), pGefunden), -1);
  EXPECT_EQ(pGefunden, nullptr);
  pMeldung->SetAuftrag(1895, ZMVTAuftragReader::CreateStornoKey(T1));
  EXPECT_EQ(entgelt.GetStornoMeldung(pMeldung.Get(), pGefunden), -1);
  EXPECT_EQ(entgelt.GetStornoMeldung(nullptr, pGefunden), -1);
  EXPECT_EQ(entgelt.GetOrginalMeldung(nullptr, pGefunden), -1);
}

TEST_F(StatusTest, CancelledUnlessMoreSentMessagesThanCancellations) {
  const struct {
    std::vector<MeldeAuftrag> auftraege;
    bool bStorniert;
  } kFaelle[] = {
      {{}, true},
      {{{1, "N", T1}}, true},  // nothing sent yet
      {{{128, "N", T1}}, false},
      {{{16, "N", T1}}, false},
      {{{128, "N", T1}, {1, "J", T2}}, true},
      {{{128, "N", T1}, {128, "J", T2}, {128, "N", T2}}, false},
  };
  ZMVEntgelt entgelt(m_pProjekt.Get(), TMonatJahr(), false);
  for (size_t i = 0; i < std::size(kFaelle); ++i) {
    auto pFormular = Formular(110121);
    TRef<TAuftrag> pLeseAuftrag(new TAuftrag(m_pProjekt.Get(), 2060));
    pLeseAuftrag->SetAuftragsname(testsupport::AuftragsName(pFormular.Get()));
    for (const auto& m : kFaelle[i].auftraege) Meldung(pFormular.Get(), m);
    ZMVTAuftragReader leser(pLeseAuftrag.Get(), m_pProjekt.Get());
    EXPECT_EQ(entgelt.IsStorniert(&leser), kFaelle[i].bStorniert) << i;
  }
  EXPECT_FALSE(entgelt.IsStorniert(nullptr));
}

}  // namespace
