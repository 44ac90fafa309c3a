// The road of the employment certificates: the demo certificates of the
// three form types become message orders 2080 of the client's project, go
// under one file order 2085 through the host's message centre and are
// written as EALG0001 with its backup; a certificate whose message exists,
// or whose checks fail, becomes none.
#include <memory>
#include <string>
#include <vector>

#include "arbeitsbescheinigung/arbeitsbescheinigung.h"
#include "auswspeicher/verarbauftrag.h"
#include "business/kzmv/zmventgelt/dateifixture.h"
#include "demoarbeitsbescheinigung.h"
#include "hostdienst/meldezentrale.h"
#include "support/meldeauftraege.h"
#include "support/treffer.h"

namespace {

using namespace dateitest;
using FStatus = EntgeltFormularDaten::FormularStatus;
using host::DemoArbeitsbescheinigungen;

class BeaDurchgangTest : public DateiTest {
 protected:
  // A stored certificate, held in its update as the form window holds it
  // while it provides, with its certificate object and result record.
  struct Zertifikat {
    TRef<TZMVFormular> formular;
    std::unique_ptr<EntgeltFormularDaten> daten;
    std::unique_ptr<BEAArbeitsbescheinigungFormular> zert;
  };
  Zertifikat Bescheinigung(const host::DemoArbeitsbescheinigung& demo) {
    Zertifikat z{testsupport::NeueDemoArbeitsbescheinigung(Projekt(), demo),
                 std::make_unique<EntgeltFormularDaten>(), nullptr};
    EXPECT_EQ(z.formular->BeginUpdate(), 0);
    z.zert = std::make_unique<BEAArbeitsbescheinigungFormular>(Mandant(), z.formular.Get(), z.daten.get(),
                                                               static_cast<DatUebTyp::eFORMULARE>(demo.nFormTyp));
    return z;
  }
  int Bereitstellen(ZMVEntgelt& lauf, Zertifikat& z, TRef<TAuftrag>& auftrag) {
    TAuftrag* pAuftrag = nullptr;
    const int rc = lauf.CreateAuftragBEA(Mandant(), z.zert.get(), pAuftrag, TMonatJahr(4, 2021));
    auftrag.Reset(pAuftrag);
    return rc;
  }
  // The three demo certificates provided in one run, their stored forms
  // committed; the message orders.
  std::vector<TRef<TAuftrag>> AlleBereitstellen() {
    ZMVEntgelt lauf(Projekt(), TMonatJahr(), false);
    std::vector<TRef<TAuftrag>> meldungen;
    for (const auto& demo : DemoArbeitsbescheinigungen()) {
      Zertifikat z = Bescheinigung(demo);
      TRef<TAuftrag> auftrag;
      EXPECT_EQ(Bereitstellen(lauf, z, auftrag), 0) << demo.nFormTyp;
      EXPECT_EQ(z.formular->CommitUpdate(0), 0);
      meldungen.push_back(std::move(auftrag));
    }
    return meldungen;
  }
  std::vector<int64_t> Meldeauftraege() {
    VerarbAuftragQuery q;
    q.SetProjekt(20);
    q.SetFormular(2080);
    return testsupport::Treffer(q, Mandant()->GetBase());
  }
  ZMVFunc::FormularStatus MeldeStatus(TZMVFormular* pFormular) {
    ZMVEntgelt entgelt(Projekt(), TMonatJahr(), false);
    PtDateTime datum = PtDateTime::Null();
    PtString sText;
    ZMVFunc::FormularStatus eStatus = ZMVFunc::eNichtErstellt;
    entgelt.GetFormularStatus(pFormular, datum, sText, eStatus);
    return eStatus;
  }
  static std::string Attribut(TAuftrag* pAuftrag, int nId) {
    PtString s;
    pAuftrag->GetAuftrag(nId, s);
    return s.Utf8();
  }
};

TEST_F(BeaDurchgangTest, EachDemoCertificateBecomesAMessageOrder2080) {
  ZMVEntgelt lauf(Projekt(), TMonatJahr(), false);
  std::vector<EntgeltFormularDaten*> erwartet;
  std::vector<Zertifikat> zertifikate;
  for (const auto& demo : DemoArbeitsbescheinigungen()) {
    SCOPED_TRACE(demo.nFormTyp);
    zertifikate.push_back(Bescheinigung(demo));
    Zertifikat& z = zertifikate.back();
    TRef<TAuftrag> auftrag;
    ASSERT_EQ(Bereitstellen(lauf, z, auftrag), 0) << z.daten->GetErrorCount();
    ASSERT_TRUE(auftrag);
    EXPECT_EQ(auftrag->GetRefCount(), 1);
    erwartet.push_back(z.daten.get());
    EXPECT_EQ(z.daten->GetFehlerStatus(), FStatus::eStatusErstellt);

    TRef<TAuftrag> g = Gespeichert(auftrag.Get());
    ASSERT_TRUE(g);
    EXPECT_EQ(g->GetFormular(), 2080);
    EXPECT_EQ(g->GetProjectType(), 20);
    EXPECT_EQ(g->GetStatus(), 1);
    EXPECT_EQ(g->GetAuftragJahr(), 2021);
    EXPECT_EQ(g->GetAuftragDatum(), PtDateTime(1, 4, 2021, 0, 0, 0));
    // Employment-certificate messages are not registered in the archive.
    EXPECT_TRUE(g->GetGlobalRef().IsEmpty());
    PtDateTime datum;
    PtString sName, sGeber;
    g->GetAuftrag(datum, sName, sGeber);
    // The name by which the status of the stored form finds its messages.
    EXPECT_EQ(sName, testsupport::AuftragsName(z.formular.Get()));
    EXPECT_EQ(Attribut(g.Get(), 1025), "2021|4|20|9|30|0");
    EXPECT_EQ(Attribut(g.Get(), 1003), std::to_string(demo.nFormTyp * 100 + 21));
    EXPECT_EQ(Attribut(g.Get(), 1004), std::to_string(z.formular->GetFormularKey()));
    EXPECT_EQ(Attribut(g.Get(), 1092), "5");
    EXPECT_EQ(Attribut(g.Get(), 1095), std::to_string(demo.nFormTyp));
    // The stored form keeps the month of its message.
    TMonatJahr monat;
    z.formular->Get(25, monat);
    EXPECT_EQ(monat, TMonatJahr(4, 2021));
    EXPECT_EQ(z.formular->CommitUpdate(0), 0);
    EXPECT_EQ(MeldeStatus(z.formular.Get()), ZMVFunc::eErstellt);
  }
  EXPECT_EQ(lauf.GetErgebnisse(), erwartet);
  EXPECT_EQ(Meldeauftraege().size(), 3u);
  EXPECT_TRUE(Zeilen().empty());
}

TEST_F(BeaDurchgangTest, OutcomesOfCreateAuftragBEA) {
  host::DemoArbeitsbescheinigung ohneAN = DemoArbeitsbescheinigungen()[0];
  ohneAN.nAN = 0;
  // Without the items of employer, pay and termination the checks fail.
  host::DemoArbeitsbescheinigung unvollstaendig = DemoArbeitsbescheinigungen()[0];
  unvollstaendig.eintraege = {{1105, "Thomas"}};
  struct Fall {
    const char* sName;
    const host::DemoArbeitsbescheinigung& demo;
    bool bStorno;
    int nFrueher;  // status of an earlier message order of the form, 0 none
    int nErgebnis;
    FStatus eStatus;
  };
  const auto& dsab = DemoArbeitsbescheinigungen()[0];
  const Fall kFaelle[] = {
      {"provided already", dsab, false, 1, -10, FStatus::eStatusExistiert},
      {"sent already", dsab, false, 128, -10, FStatus::eStatusExistiert},
      // No cancellation message exists of an employment certificate: its
      // message refuses a second one in either mode.
      {"cancellation mode, provided", dsab, true, 1, -10, FStatus::eStatusExistiert},
      {"cancellation mode, sent", dsab, true, 16, -10, FStatus::eStatusExistiert},
      // A new message in cancellation mode keeps the status of the checks.
      {"cancellation mode, none", dsab, true, 0, 0, FStatus::eStatusGueltig},
      {"check errors", unvollstaendig, false, 0, -5, FStatus::eStatusFehler},
      {"no employee", ohneAN, false, 0, -5, FStatus::eStatusKeinAN},
  };
  for (const Fall& f : kFaelle) {
    SCOPED_TRACE(f.sName);
    ZMVEntgelt lauf(Projekt(), TMonatJahr(), f.bStorno);
    Zertifikat z = Bescheinigung(f.demo);
    if (f.nFrueher != 0)
      testsupport::SpeichereMeldung(Projekt(), z.formular.Get(), {.nStatus = f.nFrueher, .nForm = 2080});
    const size_t nVorher = Meldeauftraege().size();
    TRef<TAuftrag> auftrag;
    EXPECT_EQ(Bereitstellen(lauf, z, auftrag), f.nErgebnis);
    EXPECT_EQ(z.daten->GetFehlerStatus(), f.eStatus);
    EXPECT_EQ(z.daten->GetErrorCount() > 0, f.eStatus == FStatus::eStatusFehler);
    EXPECT_EQ(lauf.GetErgebnisse(), std::vector<EntgeltFormularDaten*>{z.daten.get()});
    EXPECT_EQ(Meldeauftraege().size(), nVorher + (f.nErgebnis == 0 ? 1 : 0));
    EXPECT_EQ(static_cast<bool>(auftrag), f.nErgebnis == 0);
    EXPECT_EQ(z.formular->CommitUpdate(1), 0);
  }

  ZMVEntgelt lauf(Projekt(), TMonatJahr(), false);
  Zertifikat z = Bescheinigung(dsab);
  TAuftrag* pAuftrag = nullptr;
  EXPECT_EQ(lauf.CreateAuftragBEA(Mandant(), nullptr, pAuftrag, TMonatJahr(4, 2021)), -1);
  EXPECT_EQ(lauf.CreateAuftragBEA(nullptr, z.zert.get(), pAuftrag, TMonatJahr(4, 2021)), -2);
  EXPECT_EQ(pAuftrag, nullptr);
  EXPECT_TRUE(lauf.GetErgebnisse().empty());
  EXPECT_EQ(z.formular->CommitUpdate(1), 0);
}

// The file, byte for byte: frame records of the employment agency, the
// three messages in the order they were provided, the trailer.
TEST_F(BeaDurchgangTest, TheDemoCertificatesAreWrittenAsEALG0001WithItsBackup) {
  std::vector<TRef<TAuftrag>> meldungen = AlleBereitstellen();
  ASSERT_EQ(meldungen.size(), 3u);

  host::MeldeZentrale zentrale(Mandant());
  auto dateien = zentrale.DateienErstellen();
  ASSERT_EQ(dateien.size(), 1u);
  EXPECT_EQ(dateien[0]->GetFormular(), 2085);
  EXPECT_EQ(Gespeichert(dateien[0].Get())->GetNumAuftraege(), 3);
  ASSERT_EQ(zentrale.Senden(dateien, true), 0);
  EXPECT_TRUE(Zeilen().empty());

  ASSERT_EQ(Dateien(m_ziel), std::vector<std::string>{"EALG0001"});
  const std::string datei = testsupport::ReadFile(m_ziel / "EALG0001");
  EXPECT_EQ(datei, testsupport::ReadFile(testsupport::FixturesDir() / "arbeitsbescheinigung" / "EALG0001"));
  EXPECT_EQ(testsupport::ReadFile(m_sicherung / "87654322" / "76665732.001"), datei);

  EXPECT_EQ(Status(dateien[0].Get()), 16);
  for (auto& m : meldungen) EXPECT_EQ(Status(m.Get()), 128);
  EXPECT_TRUE(zentrale.OffeneMeldungen().empty());

  // Sent: the stored form has its message, a second run makes none.
  ZMVEntgelt lauf(Projekt(), TMonatJahr(), false);
  Zertifikat z{{}, std::make_unique<EntgeltFormularDaten>(), nullptr};
  TZMVFormular* pGefunden = nullptr;
  TRef<TAuftrag> gesendet = Gespeichert(meldungen[0].Get());
  ZMVTAuftragReader leser(gesendet.Get(), Projekt());
  ASSERT_EQ(leser.FindTZMVFormular(pGefunden), 0);
  z.formular.Reset(pGefunden);
  EXPECT_EQ(MeldeStatus(z.formular.Get()), ZMVFunc::eGesendet);
  ASSERT_EQ(z.formular->BeginUpdate(), 0);
  z.zert = std::make_unique<BEAArbeitsbescheinigungFormular>(Mandant(), z.formular.Get(), z.daten.get(),
                                                             DatUebTyp::Arbbesch);
  TRef<TAuftrag> nochmal;
  EXPECT_EQ(Bereitstellen(lauf, z, nochmal), -10);
  EXPECT_EQ(z.daten->GetFehlerStatus(), FStatus::eStatusExistiert);
  EXPECT_EQ(z.formular->CommitUpdate(1), 0);

  // A sent employment certificate is not cancelled: a follow-up
  // certificate replaces it (the project, silent since the sending, only
  // queues the line).
  EXPECT_EQ(Projekt()->StorniereEELMeldung(gesendet.Get()), 0);
  const std::string kText =
      "Arbeitsbescheinigungen können nicht gelöscht werden.\nBitte legen Sie eine Folgearbeitsbescheinigung an.";
  EXPECT_EQ(Zeilen(), std::vector<std::string>{"F: " + kText});
  EXPECT_EQ(Meldeauftraege().size(), 3u);
  EXPECT_EQ(Status(meldungen[0].Get()), 128);
}

TEST_F(BeaDurchgangTest, ATestTransmissionOfTheDemoCertificatesIsNamedTALG0) {
  Profil("DUEVO", "TestuebertragungEEL", "1");
  ASSERT_EQ(AlleBereitstellen().size(), 3u);
  host::MeldeZentrale zentrale(Mandant());
  ASSERT_EQ(zentrale.Senden(zentrale.DateienErstellen(), true), 0);
  EXPECT_EQ(Dateien(m_ziel), std::vector<std::string>{"TALG0001"});
}

}  // namespace
