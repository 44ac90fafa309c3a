/*
 * Checks that a client's master data, its accounts, tax offices, tax number format and office
 * stamps come back from the database as expected. Each test builds its own DemoDaten and compares
 * with literal values of that demo data, so a change there must be followed here. The path runs
 * from the client's TMandant through its database to MandantStamm, and from there to the person or
 * company side with their addresses and accounts. Results arrive in out parameters, so a call
 * whose result is used next stands in an ASSERT, which ends the test before an empty pointer is
 * followed.
 */
#include "stammkern/stammdaten.h"

#include <gtest/gtest.h>

#include "modulkit/steuernummer.h"
#include "stammkern/bankverbindung.h"
#include "stammkern/stammkern.h"
#include "support/demodaten.h"
#include "trq/tkanzleistempel.h"
#include "trq/tmandant.h"

namespace {

using testsupport::DemoDaten;

TEST(Stammdaten, ThePersonClientsRecordsReachSpouseAddressesAndAccounts) {
  DemoDaten demo;
  TMandant* berger = demo.Mandant(1002);
  std::unique_ptr<MandantStamm> stamm;
  ASSERT_EQ(MandantStamm::Lese(berger->GetBase(), 1002, stamm), 0);
  EXPECT_EQ(stamm->GetArt(), MandantArt::kPersonMitFirma);
  EXPECT_EQ(stamm->GetName1().Utf8(), "Berger");
  EXPECT_EQ(stamm->GetName2().Utf8(), "Sabine");

  std::unique_ptr<PersonenMandant> pm;
  ASSERT_EQ(stamm->GetPersonenMandant(pm), 0);
  std::unique_ptr<Person> sabine;
  ASSERT_EQ(pm->GetPerson(sabine), 0);
  PtString brief;
  ASSERT_EQ(sabine->getBriefAdresse(brief), 0);
  // Five characters cover the salutation and its line break. This pins "Frau" to a line of its own
  // without fixing the rest of the address.
  EXPECT_EQ(brief.Left(5).Utf8(), "Frau\n");
  EXPECT_EQ(sabine->getGeburtsdatum(), PtDate(14, 7, 1978));
  EXPECT_EQ(sabine->getKonfession().Utf8(), "evangelisch");
  std::unique_ptr<AdressName> name;
  ASSERT_EQ(sabine->GetAdressName(name), 0);
  ASSERT_EQ(name->GetAnschriften().size(), 1u);
  EXPECT_EQ(name->GetAnschriften()[0].strasse.Utf8(), "Hauptstr. 12 a");
  // The second text is filled beforehand because a failed lookup must leave the caller's value as
  // it was.
  PtString telefon, fehlt = "bleibt";
  EXPECT_EQ(name->seekKommMedium(1, 1, 0, telefon), 0);
  EXPECT_EQ(telefon.Utf8(), "030/1234567");
  EXPECT_EQ(name->seekKommMedium(1, 0, 1, fehlt), PtErrCode::NotFound);
  EXPECT_EQ(fehlt.Utf8(), "bleibt");

  // The spouse is reached through the marriage record, which also holds the birth name. The
  // partner is an ordinary Person again.
  std::unique_ptr<Ehestand> ehe;
  ASSERT_EQ(pm->GetEhestand(ehe), 0);
  EXPECT_EQ(ehe->getGeburtsname().Utf8(), "Lehmann");
  std::unique_ptr<Person> thomas;
  ASSERT_EQ(ehe->GetPartner(thomas), 0);
  EXPECT_EQ(thomas->getBeruf().Utf8(), "Lehrer");
  std::unique_ptr<GesetzlVertreter> vertreter;
  EXPECT_EQ(pm->GetGesetzlVertreter(vertreter), PtErrCode::NotFound);

  // Accounts by position; the first has a holder of its own.
  const BankKontoSet konten = pm->GetKonten();
  // Positions count from 0, so two accounts mean that 0 and 1 are valid and 2 is the first miss.
  EXPECT_EQ(konten.GetAnzahl(), 2);
  std::shared_ptr<BankKonto> konto;
  ASSERT_EQ(konten.Hole(1, konto), 0);
  EXPECT_EQ(konto->GetKontonummer().Utf8(), "4711001");
  ASSERT_TRUE(konto->IsInhaberGueltig());
  EXPECT_EQ(konto->GetInhaberText().Utf8(), "Thomas Berger");
  ASSERT_EQ(konten.Hole(0, konto), 0);
  EXPECT_FALSE(konto->IsInhaberGueltig());
  // The pointer still holds account 0 here, so the check after this call shows that a miss empties
  // it.
  EXPECT_EQ(konten.Hole(2, konto), PtErrCode::NotFound);
  EXPECT_FALSE(konto);
  std::unique_ptr<Kreditinstitut> bank;
  std::shared_ptr<BankKonto> erstes;
  // Read again into a pointer of its own, since the miss above left konto empty.
  ASSERT_EQ(konten.Hole(0, erstes), 0);
  ASSERT_EQ(GetStammkernStDbTools()->GetBank(berger->GetBase(), *erstes, 1, bank), 0);
  EXPECT_EQ(bank->M_Bankleitzahl(0), 10030040);

  std::unique_ptr<FirmenMandant> firma;
  ASSERT_EQ(stamm->GetFirmenMandant(firma), 0);
  EXPECT_EQ(firma->GetKonten().GetAnzahl(), 1);
  std::unique_ptr<Standort> standort;
  ASSERT_EQ(firma->GetStandort(0, standort), 0);
  EXPECT_EQ(firma->GetStandort(1, standort), PtErrCode::NotFound);
}

// A list belongs to an owner kind and an owner number together. Owner 77 starts empty, the first
// account added takes position 0 and the second position 1, which is why Hole(1) must give DE2.
TEST(Stammdaten, AccountsAddedGoAtTheEndOfTheirOwnersList) {
  DemoDaten demo;
  TMandant* m = demo.Mandant(1002);
  BankKontoSet fremde(m->GetBase(), BankKontoSet::kFirma, 77);
  EXPECT_EQ(fremde.GetAnzahl(), 0);
  ASSERT_EQ(fremde.Fuege(PtString("1"), PtString("DE1"), PtString("B1"), 10020030), 0);
  // The bank code 0 makes this the account without a bank that the name lookup below needs.
  ASSERT_EQ(fremde.Fuege(PtString("2"), PtString("DE2"), PtString("B2"), 0), 0);
  EXPECT_EQ(fremde.GetAnzahl(), 2);
  std::shared_ptr<BankKonto> konto;
  ASSERT_EQ(fremde.Hole(1, konto), 0);
  EXPECT_EQ(konto->GetIban().Utf8(), "DE2");
  // An account without a bank has none to show.
  TBankVerbindung ohneBank(konto, m->GetBase());
  // Prefilled to show that this miss clears the name, unlike seekKommMedium, which keeps the old
  // text.
  PtString kurz, bankname = "alt";
  EXPECT_EQ(ohneBank.GetBankName(kurz, bankname), PtErrCode::NotFound);
  EXPECT_TRUE(bankname.IsEmpty());
  // The person record's accounts are another list.
  EXPECT_EQ(BankKontoSet(m->GetBase(), BankKontoSet::kPerson, 1).GetAnzahl(), 2);
}

// The same master data is asked for through TMandant's own functions. Here a missing office or
// account is expected as -1, where the tests on the record classes expect PtErrCode::NotFound.
TEST(Stammdaten, TheClientsServicesReadTheMasterRecord) {
  DemoDaten demo;
  TMandant* firma = demo.Mandant();
  TMandant* berger = demo.Mandant(1002);
  EXPECT_EQ(firma->GetMandantTyp(), MandantArt::kFirma);
  EXPECT_EQ(berger->GetMandantTyp(), MandantArt::kPersonMitFirma);
  EXPECT_EQ(firma->GetSteuernummer().Utf8(), "315/5702/1234");
  EXPECT_EQ(firma->GetAbwSteuernummerFirma().Utf8(), "317/5814/0815");
  EXPECT_EQ(berger->GetFamilienstand().Utf8(), "verheiratet");
  EXPECT_EQ(berger->GetFamilienstandAb(), PtDate(12, 6, 2005));
  EXPECT_TRUE(berger->GetGetrenntSeit().IsNull());

  std::unique_ptr<Finanzamt> amt;
  // The tax number goes in as the number ToLong reads from its text, and office 1127 must be found
  // with it. The two calls after it must miss.
  ASSERT_EQ(berger->GetFinanzamt(0, PtString("27/815/08150").ToLong(), amt), 0);
  EXPECT_EQ(amt->GetNr(), 1127);
  EXPECT_EQ(berger->GetFinanzamt(5, 27, amt), -1);  // not in that state
  EXPECT_EQ(berger->GetFinanzamt(0, 99, amt), -1);

  // Accounts: the company client has no person record, so no private one.
  std::unique_ptr<TBankVerbindung> verbindung;
  EXPECT_EQ(firma->GetBankverbindungPrivat(0, verbindung), -1);
  // Position 1 is the company's second and last account, so position 2 below is already a miss.
  ASSERT_EQ(firma->GetBankverbindungFirma(1, verbindung), 0);
  EXPECT_EQ(verbindung->GetBankKonto()->GetKontonummer().Utf8(), "815002");
  PtString kurz, name;
  ASSERT_EQ(verbindung->GetBankName(kurz, name), 0);
  EXPECT_EQ(name.Utf8(), "Ruhrbank Dortmund");
  EXPECT_EQ(firma->GetBankverbindungFirma(2, verbindung), -1);
  ASSERT_EQ(berger->GetBankverbindungPrivat(0, verbindung), 0);
  EXPECT_EQ(verbindung->GetBankKonto()->GetKontonummer().Utf8(), "9988001");

  // A client without master record is a company; its kind is stored.
  TMandant* neu = demo.Arbeitsplatz().CreateMandant(1099, PtString("Neu"), "m1099.db");
  ASSERT_NE(neu, nullptr);
  EXPECT_EQ(neu->GetMandantTyp(), MandantArt::kFirma);
  EXPECT_TRUE(neu->GetSteuernummer().IsEmpty());
  EXPECT_EQ(neu->GetBankverbindungFirma(0, verbindung), -1);
  ASSERT_EQ(neu->SetMandantTyp(MandantArt::kPerson), 0);
  // Opened after the kind was set, so that it is read from what was stored and not from a value
  // the first TMandant may hold in memory.
  auto zweiter = demo.ZweiterArbeitsplatz();
  EXPECT_EQ(zweiter->GetMandantByNr(1099)->GetMandantTyp(), MandantArt::kPerson);
}

// The offices lie in the global database, while the record that refers to them lies in the
// client's. Client 1001 has a main office and a different one for the company; client 1002 has no
// different one, which is reported as NotFound.
TEST(Stammdaten, TheOfficesOfTheGlobalDatabase) {
  DemoDaten demo;
  std::vector<Finanzamt> alle;
  ASSERT_EQ(Finanzamt::LeseAlle(demo.Arbeitsplatz().GetGlobalBase(), alle), 0);
  ASSERT_EQ(alle.size(), 4u);
  EXPECT_EQ(alle.front().GetNr(), 1127);  // ascending number
  std::unique_ptr<MandantStamm> stamm;
  ASSERT_EQ(MandantStamm::Lese(demo.Mandant()->GetBase(), 1001, stamm), 0);
  std::unique_ptr<Finanzamt> haupt, abweichend;
  ASSERT_EQ(GetStammkernStDbTools()->Getm_objHauptfinanzamt(*stamm, haupt), 0);
  ASSERT_EQ(GetStammkernStDbTools()->Getm_objAbweichendesFirmenfinanzamt(*stamm, abweichend), 0);
  EXPECT_EQ(haupt->GetName().Utf8(), "Finanzamt Dortmund-Ost");
  EXPECT_EQ(abweichend->GetName().Utf8(), "Finanzamt Dortmund-West");
  ASSERT_EQ(MandantStamm::Lese(demo.Mandant(1002)->GetBase(), 1002, stamm), 0);
  EXPECT_EQ(GetStammkernStDbTools()->Getm_objAbweichendesFirmenfinanzamt(*stamm, abweichend), PtErrCode::NotFound);
}

// Separators in the input do not count, only the digits do. For this office ten digits are split
// 2, 3 and 5, so 2781508150 becomes 27/815/08150. Nine or eleven digits, or none, give an empty
// text rather than a partly filled one.
TEST(Steuernummer, DigitsArePlacedIntoTheOfficesFormatOrNotAtAll) {
  DemoDaten demo;
  std::unique_ptr<Finanzamt> berlin;
  ASSERT_EQ(Finanzamt::Lese(demo.Arbeitsplatz().GetGlobalBase(), 1127, berlin), 0);
  const struct {
    const char* nummer;
    const char* formatiert;
  } faelle[] = {
      {"2781508150", "27/815/08150"},
      {"27/815/08150", "27/815/08150"},
      {"27 815 08150", "27/815/08150"},
      {"27/815/0815", ""},    // a digit short
      {"27/815/081500", ""},  // a digit over
      {"", ""},
      {"keine Nummer", ""},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(GetFormattedSteuerNr(*berlin, PtString(f.nummer)).Utf8(), f.formatiert) << f.nummer;
}

TEST(KanzleiStempel, TheClientsOwnStampBeforeTheOffices) {
  DemoDaten demo;
  TKanzleiStempelKoordinator koordinator(demo.Arbeitsplatz().GetGlobalBase());
  TKanzleiStempel stempel;
  ASSERT_EQ(koordinator.GetStempel(20, 1001, stempel), 0);
  EXPECT_EQ(stempel.m_sName1.Utf8(), "Steuerberatung Krüger & Partner");
  EXPECT_EQ(stempel.m_nKanzleiNr, 4711);
  // The stamp still holds the office's data from the call before, so the next check shows that a
  // miss clears it.
  EXPECT_EQ(koordinator.GetStempel(7, 1001, stempel), -1);  // none of that project
  EXPECT_TRUE(stempel.m_sName1.IsEmpty());

  TKanzleiStempel eigener;
  eigener.m_sName1 = "Zweigstelle Dortmund";
  eigener.m_sStrasse = "Markt 1";
  // Until this call client 1001 gets the office's stamp. Afterwards its own one wins for project
  // 20, while client 1002 must still get the office's.
  ASSERT_EQ(koordinator.SetStempel(20, 1001, eigener), 0);
  ASSERT_EQ(koordinator.GetStempel(20, 1001, stempel), 0);
  EXPECT_EQ(stempel, eigener);
  ASSERT_EQ(koordinator.GetStempel(20, 1002, stempel), 0);
  EXPECT_EQ(stempel.m_sName1.Utf8(), "Steuerberatung Krüger & Partner");
}

}  // namespace
