// The road of one income certificate: stored form, filled certificate,
// message order, file order through the host's message centre, and the
// transmission file.
#include "business/kzmv/zmventgelt/dateifixture.h"
#include "formzmv/tzmvformular.h"
#include "hostdienst/meldezentrale.h"
#include "support/meldeauftraege.h"

namespace {

using namespace dateitest;

class DurchgangTest : public DateiTest {
 protected:
  // The demo sick-pay certificate of Anna Schmidt as the form window saves
  // it.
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
};

TEST_F(DurchgangTest, AStoredCertificateBecomesATransmissionFile) {
  TRef<TZMVFormular> formular = Formular();
  TRef<TAuftrag> meldung = Bereitstellen(formular.Get());
  ASSERT_TRUE(meldung);

  host::MeldeZentrale zentrale(Mandant());
  auto dateien = zentrale.DateienErstellen();
  ASSERT_EQ(dateien.size(), 1u);
  ASSERT_EQ(zentrale.Senden(dateien, false), 0);
  EXPECT_TRUE(Zeilen().empty());

  ASSERT_EQ(Dateien(m_ziel), std::vector<std::string>{"EEEL0001"});
  const std::string datei = testsupport::ReadFile(m_ziel / "EEEL0001");
  EXPECT_EQ(testsupport::ReadFile(m_sicherung / "87654322" / "66667777.001"), datei);

  // The frame from the certificate's file-level values, the message as its
  // writers build it, and the count of DSKO and the message.
  TRef<TAuftrag> d = Gespeichert(dateien[0].Get());
  TRef<TAuftrag> m = Gespeichert(meldung.Get());
  ZMVEntgelt entgelt(Projekt(), TMonatJahr(), false);
  PtString vosz, dsko, ncsz, satz, nachricht;
  EXPECT_GT(entgelt.FillDEUEVVorlauf(&vosz, m.Get(), d.Get()), 0);
  EXPECT_GT(entgelt.FillDEUEVKommunikation(&dsko, m.Get(), d.Get()), 0);
  EXPECT_GT(entgelt.FillDEUEVNachlauf(&ncsz, d.Get(), 2), 0);
  EXPECT_GT(entgelt.FillDEUEVLeistungswesen(&nachricht, m.Get(), d.Get()), 0);
  using E = EntgeltFormular;
  for (auto [baustein, schreiber] : std::vector<std::pair<E::eDATENBAUSTEIN, int (ZMVEntgelt::*)(PtString*, TAuftrag*,
                                                                                                   TAuftrag*)>>{
           {E::DBNA, &ZMVEntgelt::FillDBNA}, {E::DBAN, &ZMVEntgelt::FillDBAN}, {E::DBAL, &ZMVEntgelt::FillDBAL},
           {E::DBAE, &ZMVEntgelt::FillDBAE}, {E::DBZA, &ZMVEntgelt::FillDBZA}, {E::DBAW, &ZMVEntgelt::FillDBAW},
           {E::DBAP, &ZMVEntgelt::FillDBAP}, {E::DBID, &ZMVEntgelt::FillDBID}}) {
    if (!entgelt.HasDatenbaustein(m.Get(), baustein)) continue;
    (entgelt.*schreiber)(&satz, m.Get(), d.Get());
    nachricht += satz;
  }
  EXPECT_EQ(datei, vosz.Bytes() + dsko.Bytes() + nachricht.Bytes() + "\r\n" + ncsz.Bytes());
  EXPECT_EQ(datei.substr(0, 24), "VOSZAGEEL87654322       ");
  EXPECT_NE(nachricht.Find("DBAP"), -1);
  EXPECT_EQ(datei.substr(datei.size() - 12), "0000000201\r\n");

  EXPECT_EQ(m->GetStatus(), 128);
  EXPECT_EQ(d->GetStatus(), 16);
  EXPECT_EQ(Zaehler(66667777), 2);
  // The written message has no open file order any more.
  TAuftrag* pOffen = nullptr;
  EXPECT_EQ(entgelt.GetDatei(m.Get(), pOffen), 0);
  EXPECT_TRUE(zentrale.OffeneMeldungen().empty());
}

}  // namespace
