// The road of a cancellation: a stored certificate is provided, written
// into a transmission file and cancelled; the cancellation message goes
// into the next file, and the form's status follows every step.
#include "business/kzmv/zmventgelt/dateifixture.h"
#include "formzmv/tzmvformular.h"
#include "hostdienst/meldezentrale.h"
#include "support/meldeauftraege.h"

namespace {

using namespace dateitest;

class StornoDurchgangTest : public DateiTest {
 protected:
  TRef<TZMVFormular> Formular() { return testsupport::NeuesDemoKrankengeld(Projekt()); }
  TRef<TAuftrag> Bereitstellen(TZMVFormular* pFormular) {
    EXPECT_EQ(pFormular->BeginUpdate(), 0);
    EntgeltFormularDaten daten;
    EntgeltFormular zert(Mandant(), pFormular, &daten, DatUebTyp::EntgKVGeld);
    ZMVEntgelt lauf(Projekt(), TMonatJahr(), false);
    TAuftrag* pMeldung = nullptr;
    EXPECT_EQ(lauf.CreateAuftrag(Mandant(), &zert, pMeldung, TMonatJahr(4, 2021)), 0) << daten.GetErrorCount();
    EXPECT_EQ(pFormular->CommitUpdate(0), 0);
    return TRef<TAuftrag>(pMeldung);
  }
  // "<status> <text>" of the stored form.
  std::string FormStatus(TZMVFormular* pFormular) {
    ZMVEntgelt entgelt(Projekt(), TMonatJahr(), false);
    PtDateTime datum = PtDateTime::Null();
    PtString sText;
    ZMVFunc::FormularStatus eStatus = ZMVFunc::eNichtErstellt;
    entgelt.GetFormularStatus(pFormular, datum, sText, eStatus);
    return std::to_string(eStatus) + " " + sText.Utf8();
  }
  // The transmission file of one message as the writers build it.
  std::string ErwarteteDatei(TAuftrag* pMeldung, TAuftrag* pDatei) {
    TRef<TAuftrag> m = Gespeichert(pMeldung);
    TRef<TAuftrag> d = Gespeichert(pDatei);
    ZMVEntgelt entgelt(Projekt(), TMonatJahr(), false);
    PtString vosz, dsko, ncsz, satz, nachricht;
    EXPECT_GT(entgelt.FillDEUEVVorlauf(&vosz, m.Get(), d.Get()), 0);
    EXPECT_GT(entgelt.FillDEUEVKommunikation(&dsko, m.Get(), d.Get()), 0);
    EXPECT_GT(entgelt.FillDEUEVNachlauf(&ncsz, d.Get(), 2), 0);
    EXPECT_GT(entgelt.FillDEUEVLeistungswesen(&nachricht, m.Get(), d.Get()), 0);
    using E = EntgeltFormular;
    for (auto [baustein, schreiber] :
         std::vector<std::pair<E::eDATENBAUSTEIN, int (ZMVEntgelt::*)(PtString*, TAuftrag*, TAuftrag*)>>{
             {E::DBNA, &ZMVEntgelt::FillDBNA}, {E::DBAN, &ZMVEntgelt::FillDBAN}, {E::DBAL, &ZMVEntgelt::FillDBAL},
             {E::DBAE, &ZMVEntgelt::FillDBAE}, {E::DBZA, &ZMVEntgelt::FillDBZA}, {E::DBAW, &ZMVEntgelt::FillDBAW},
             {E::DBAP, &ZMVEntgelt::FillDBAP}, {E::DBID, &ZMVEntgelt::FillDBID}}) {
      if (!entgelt.HasDatenbaustein(m.Get(), baustein)) continue;
      (entgelt.*schreiber)(&satz, m.Get(), d.Get());
      nachricht += satz;
    }
    return vosz.Bytes() + dsko.Bytes() + nachricht.Bytes() + "\r\n" + ncsz.Bytes();
  }
};

TEST_F(StornoDurchgangTest, TheCancellationOfASentMessageGoesIntoTheNextFile) {
  TRef<TZMVFormular> formular = Formular();
  TRef<TAuftrag> meldung = Bereitstellen(formular.Get());
  ASSERT_TRUE(meldung);
  EXPECT_EQ(FormStatus(formular.Get()), "2 Meldung bereitgestellt am 20.04.2021 um 09.30.00 Uhr");

  host::MeldeZentrale zentrale(Mandant());
  auto erste = zentrale.DateienErstellen();
  ASSERT_EQ(erste.size(), 1u);
  ASSERT_EQ(zentrale.Senden(erste, true), 0);
  EXPECT_EQ(Status(meldung.Get()), 128);
  // Writing renews the message's cancellation key.
  EXPECT_EQ(FormStatus(formular.Get()), "3 Meldung gesendet am 20.04.2021 um 09.30.00 Uhr");

  // A day later the message is cancelled.
  objdb::Clock::Set(2021, 4, 21, 11, 0, 0);
  TRef<TAuftrag> gesendet = Gespeichert(meldung.Get());
  EXPECT_EQ(Projekt()->StorniereEELMeldung(gesendet.Get()), 0);
  EXPECT_TRUE(Zeilen().empty());
  EXPECT_EQ(FormStatus(formular.Get()), "4 Meldung - Storno - bereitgestellt am 21.04.2021 um 11.00.00 Uhr");
  ZMVEntgelt entgelt;
  TRef<TAuftrag> storno;
  ASSERT_EQ(entgelt.GetStornoMeldung(gesendet.Get(), storno.Out()), 0);

  // The message centre finds the cancellation among the provided messages
  // and writes it into the next file: the message record carries the
  // cancellation flag.
  auto zweite = zentrale.DateienErstellen();
  ASSERT_EQ(zweite.size(), 1u);
  ASSERT_EQ(zentrale.Senden(zweite, true), 0);
  EXPECT_TRUE(Zeilen().empty());
  ASSERT_EQ(Dateien(m_ziel), (std::vector<std::string>{"EEEL0001", "EEEL0002"}));
  const std::string datei = testsupport::ReadFile(m_ziel / "EEEL0002");
  EXPECT_EQ(datei, ErwarteteDatei(storno.Get(), zweite[0].Get()));
  size_t p = datei.find("\r\nDSLW");
  ASSERT_NE(p, std::string::npos);
  EXPECT_EQ(datei.substr(p + 2 + 197, 4), "N01J");  // no feedback, reason 01, cancellation "J"
  EXPECT_EQ(datei.find("\r\nDSLW", p + 1), std::string::npos);  // the cancellation alone
  EXPECT_EQ(Status(storno.Get()), 128);
  EXPECT_EQ(FormStatus(formular.Get()), "5 Meldung storniert am 21.04.2021 um 11.00.00 Uhr");

  // The cancellation leads back to the message it cancels.
  TRef<TAuftrag> original;
  ASSERT_EQ(entgelt.GetOrginalMeldung(Gespeichert(storno.Get()).Get(), original.Out()), 0);
  EXPECT_EQ(original->GetAuftragID(), meldung->GetAuftragID());
}

// Every step of the road that changes the form's notice status counts a
// change in the client's project (open form windows read their status
// again then); a step that changes no status counts none.
TEST_F(StornoDurchgangTest, EveryStepThatChangesTheStatusCountsAChange) {
  unsigned long stand = Projekt()->GetMeldestand();
  const auto gezaehlt = [&] {
    const unsigned long neu = Projekt()->GetMeldestand();
    const bool bGezaehlt = neu != stand;
    stand = neu;
    return bGezaehlt;
  };
  TRef<TZMVFormular> formular = Formular();
  EXPECT_FALSE(gezaehlt());
  TRef<TAuftrag> meldung = Bereitstellen(formular.Get());
  ASSERT_TRUE(meldung);
  EXPECT_TRUE(gezaehlt()) << "bereitgestellt";
  host::MeldeZentrale zentrale(Mandant());
  auto dateien = zentrale.DateienErstellen();
  ASSERT_EQ(dateien.size(), 1u);
  EXPECT_FALSE(gezaehlt()) << "Dateiauftrag";
  ASSERT_EQ(zentrale.Senden(dateien, true), 0);
  EXPECT_TRUE(gezaehlt()) << "geschrieben";
  TRef<TAuftrag> gesendet = Gespeichert(meldung.Get());
  ASSERT_EQ(Projekt()->StorniereEELMeldung(gesendet.Get()), 0);
  EXPECT_TRUE(gezaehlt()) << "Storno bereitgestellt";
  ZMVEntgelt entgelt;
  TRef<TAuftrag> storno;
  ASSERT_EQ(entgelt.GetStornoMeldung(Gespeichert(meldung.Get()).Get(), storno.Out()), 0);
  PtString fehler;
  ASSERT_EQ(Projekt()->LoescheBereitgestellteMeldung(storno->GetAuftragID(), nullptr, fehler), 0);
  EXPECT_TRUE(gezaehlt()) << "Storno gelöscht";
  EXPECT_EQ(Projekt()->LoescheBereitgestellteMeldung(storno->GetAuftragID(), nullptr, fehler), -3);
  EXPECT_FALSE(gezaehlt()) << "schon gelöscht";
  EXPECT_EQ(FormStatus(formular.Get()).substr(0, 2), "3 ");
  ASSERT_EQ(Projekt()->LoescheDatei(Gespeichert(dateien[0].Get()).Get(), {}, fehler), 0) << fehler.Utf8();
  EXPECT_TRUE(gezaehlt()) << "Datei gelöscht";
  EXPECT_EQ(FormStatus(formular.Get()).substr(0, 2), "1 ");
}

}  // namespace
