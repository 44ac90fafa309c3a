// Message runs: income certificates of the demo client become message orders
// with a registered global reference, or are refused with the reason the run's
// summary reports.
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "auswspeicher/verarbauftrag.h"
#include "formspeicher/zmvformular.h"
#include "bbase/zmvtauftragreader.h"
#include "formzmv/zmvmandantendaten.h"
#include "demoformular.h"
#include "support/meldeauftraege.h"
#include "objdb/clock.h"
#include "support/entgelttest.h"
#include "trq/fvassert.h"
#include "trq/globalnachtrag.h"
#include "windows/guid.h"
#include "zmventgelt/zmventgelt.h"
#include "support/treffer.h"

namespace {

using entgelttest::Typ;
using Status = EntgeltFormularDaten::FormularStatus;

// Dividing the id by 100 gives the form group from which a certificate's type is taken: 110121
// becomes 1101, and 174121 becomes 1741.
constexpr unsigned long kKrankengeld = 110121;  // income certificate, form group 1101
constexpr unsigned long kAnforderung = 174121;  // request for previous illness periods
// A well-formed random GUID that tests store as an existing reference and then feed to the
// generator to force a collision.
constexpr const char* kBelegt = "11111111-1111-4111-8111-111111111111";

// Fixes the clock at 20 April 2021, 10:30:15, which the tests find again in the stored orders, and
// offers certificates whose outcome a test can choose. Tests that need a run with a project use
// LaufTest.
class MeldungTest : public entgelttest::EntgeltTest {
 protected:
  MeldungTest() : m_uhr(2021, 4, 20, 10, 30, 15) {}
  // Empties the queue of prepared GUIDs, so that values a test did not use up cannot turn up in
  // the next one.
  ~MeldungTest() override { windows::SetzeNaechsteGuids({}); }

  // One certificate of a stored form with its result record. Its catalogue
  // is emptied unless asked for: whatever the filling and the checks make of
  // a bare stored form, such a certificate of an assigned employee is valid,
  // so the outcome is the one each test arranges.
  struct Zertifikat {
    // The certificate is built on raw pointers to the form and the result record. Members are
    // destroyed in reverse order, so pZert goes first and the two it points to outlive it; keep
    // this order.
    TRef<TZMVFormular> pFormular;
    std::unique_ptr<EntgeltFormularDaten> pDaten;
    std::unique_ptr<EntgeltFormular> pZert;
  };
  // Returns the form with its update begun, so each caller has to end it with CommitUpdate. The
  // result may be moved, for example into a vector, since the objects behind the pointers keep
  // their addresses.
  Zertifikat Bescheinigung(unsigned long nFormularId, unsigned long nAN = 1, bool bKatalog = false) {
    Zertifikat z{Formular(nFormularId, nAN), std::make_unique<EntgeltFormularDaten>(), nullptr};
    z.pZert = std::make_unique<EntgeltFormular>(m_pMandant, z.pFormular.Get(), z.pDaten.get(),
                                                Typ(static_cast<int>(nFormularId / 100)));
    if (!bKatalog) z.pZert->RemoveAllFields();
    // The form window holds the stored form locked while it provides it.
    EXPECT_EQ(z.pFormular->BeginUpdate(), 0);
    return z;
  }

  // A certificate that its filling finds faulty: the pay end of DBAE reads an
  // item that holds no date.
  static void MitFehler(Zertifikat& z) {
    z.pZert->AddFeldZuordnung(eZMVMeldeTypAllgemein, EntgeltFormular::DBAE, "None", "0", 0, 2255,
                              "ID_ENTG_DBAE_DATUM_ENDE", "", 0, EntgeltFormular::eTypDatum, EntgeltFormular::eOptional,
                              {});
    EXPECT_EQ(z.pFormular->SetID(1329, "kein Datum"), 0);
  }

  // A message order of the form as an earlier run left it.
  void FruehereMeldung(const Zertifikat& z, int nStatus, const char* sStorno = "N") {
    TRef<TAuftrag> pAlt(new TAuftrag(m_pProjekt.Get(), 2060));
    pAlt->SetAuftragsname(z.pDaten->m_Name);
    pAlt->SetAuftrag(1730, sStorno);
    pAlt->SetStatus(nStatus);
    ASSERT_EQ(pAlt->Store(), 0);
  }

  // Returns the orders of form 2060 in project 20, the only place where created messages can
  // appear, so counting them before and after a run shows whether one was stored.
  std::vector<int64_t> Meldeauftraege() const {
    VerarbAuftragQuery q;
    q.SetProjekt(20);
    q.SetFormular(2060);
    return testsupport::Treffer(q, m_pMandant->GetBase());
  }
  // The archive entries of the references live in this database, not in the client's, so a test
  // has to look at both to show that nothing is left behind.
  PtBase* Global() { return m_demo.Arbeitsplatz().GetGlobalBase(); }
  size_t Archiveintraege() { return testsupport::Treffer(AuslagerungQuery(), Global()).size(); }

  objdb::ScopedClock m_uhr;
  // A run without a project. It serves for methods that need none, and to show what the others
  // answer in that case.
  ZMVEntgelt m_lauf{nullptr, TMonatJahr(), false};
};

// Runs of the demo client's project, in normal or cancellation mode.
class LaufTest : public MeldungTest {
 protected:
  // The flag selects cancellation: such a run needs an earlier message to cancel, while a normal
  // run is refused by one that is still in force.
  std::unique_ptr<ZMVEntgelt> Lauf(bool bStorno) {
    return std::make_unique<ZMVEntgelt>(m_pProjekt.Get(), TMonatJahr(), bStorno);
  }
};

// Covers the results of a creation: 0 for a new order, -10 for a form already provided, -5 for a
// certificate with errors or without an employee. Whatever the result, the certificate is listed
// for the summary.
TEST_F(LaufTest, OutcomesOfCreateAuftrag) {
  struct Fall {
    const char* sName;
    unsigned long nFormularId;
    unsigned long nAN;
    bool bStorno;
    int nAlterStatus;        // status of an earlier message order, 0 none
    bool bFehler;            // an error in the result record before the run
    int nErgebnis;
    Status eStatus;
  };
  // Status 1 and status 128 both block a second message. The same kind of earlier order is what a
  // cancellation needs, so there status 1 and 16 lead to success.
  const Fall kFaelle[] = {
      {"valid", kKrankengeld, 1, false, 0, false, 0, Status::eStatusErstellt},
      {"request", kAnforderung, 1, false, 0, false, 0, Status::eStatusErstellt},
      {"provided already", kKrankengeld, 1, false, 1, false, -10, Status::eStatusExistiert},
      {"sent already", kKrankengeld, 1, false, 128, false, -10, Status::eStatusExistiert},
      {"check errors", kKrankengeld, 1, false, 0, true, -5, Status::eStatusFehler},
      {"no employee", kKrankengeld, 0, false, 0, false, -5, Status::eStatusKeinAN},
      {"cancelling a provided message", kKrankengeld, 1, true, 1, false, 0, Status::eStatusStorniert},
      {"cancelling a sent message", kKrankengeld, 1, true, 16, false, 0, Status::eStatusStorniert},
  };
  for (const Fall& f : kFaelle) {
    SCOPED_TRACE(f.sName);
    auto lauf = Lauf(f.bStorno);
    Zertifikat z = Bescheinigung(f.nFormularId, f.nAN);
    if (f.nAlterStatus != 0) FruehereMeldung(z, f.nAlterStatus);
    if (f.bFehler) MitFehler(z);
    // Counted after the earlier order has been stored, so that the difference belongs to the run
    // alone.
    const size_t nVorher = Meldeauftraege().size();

    TRef<TAuftrag> auftrag;
    EXPECT_EQ(lauf->CreateAuftrag(m_pMandant, z.pZert.get(), auftrag.Out(), TMonatJahr(3, 2021)), f.nErgebnis);
    EXPECT_EQ(z.pDaten->GetFehlerStatus(), f.eStatus);
    // Every outcome is listed for the summary; an error stays in its record.
    EXPECT_EQ(lauf->GetErgebnisse(), std::vector<EntgeltFormularDaten*>{z.pDaten.get()});
    EXPECT_EQ(z.pDaten->GetErrorCount() > 0, f.bFehler);
    if (f.nErgebnis != 0) {
      // A refusal hands out no order, stores none and writes no line; the reason is only in the
      // result record.
      EXPECT_FALSE(auftrag);
      EXPECT_EQ(Meldeauftraege().size(), nVorher);
      EXPECT_TRUE(Meldungen().empty());
    } else {
      ASSERT_TRUE(auftrag);
      // The order comes back with a single reference, which belongs to the caller.
      EXPECT_EQ(auftrag->GetRefCount(), 1);
      EXPECT_EQ(Meldeauftraege().size(), nVorher + 1);
      TRef<TAuftrag> gespeichert(TAuftrag::Load(m_pMandant, auftrag->GetAuftragID()));
      ASSERT_TRUE(gespeichert);
      EXPECT_EQ(gespeichert->GetFormular(), 2060);
      EXPECT_EQ(gespeichert->GetProjectType(), 20);
      EXPECT_EQ(gespeichert->GetStatus(), 1);
      EXPECT_EQ(gespeichert->GetAuftragJahr(), 2021);
      // An order keeps a full date, so the month 3/2021 is stored as its first day.
      EXPECT_EQ(gespeichert->GetAuftragDatum(), PtDateTime(1, 3, 2021, 0, 0, 0));
      EXPECT_FALSE(gespeichert->GetGlobalRef().IsEmpty());
      PtString s;
      gespeichert->GetAuftrag(1025, s);
      // The moment of creation comes from the fixed clock, its parts without leading zeros: April
      // is 4, not 04.
      EXPECT_EQ(s, "2021|4|20|10|30|15");
      gespeichert->GetAuftrag(1003, s);
      EXPECT_EQ(s, PtString(f.nFormularId));
      // Id and key together lead from the order back to the stored form.
      gespeichert->GetAuftrag(1004, s);
      EXPECT_EQ(s, PtString(z.pFormular->GetFormularKey()));
      // The stored form keeps the period of its message, or of its
      // cancellation message.
      TMonatJahr periode;
      // Item 25 belongs to the message and item 26 to its cancellation. Only the one for the
      // current mode is filled; the other must stay empty.
      z.pFormular->Get(f.bStorno ? 26 : 25, periode);
      EXPECT_EQ(periode, TMonatJahr(3, 2021));
      z.pFormular->Get(f.bStorno ? 25 : 26, periode);
      EXPECT_TRUE(periode.IsEmpty());
    }
    EXPECT_EQ(z.pFormular->CommitUpdate(1), 0);
  }
}

TEST_F(LaufTest, TheOrderCarriesTheMessageFieldsButNotTheFileLevelOnes) {
  auto lauf = Lauf(false);
  Zertifikat z = Bescheinigung(kKrankengeld);
  // The catalogue is empty at this point, so the two fields added here are the only ones. One
  // belongs to the message record DSLW, the other to the frame record VOSZ.
  z.pZert->AddFeldZuordnung(eZMVMeldeTypAllgemein, EntgeltFormular::DSLW, "None", "0", 0, 1500,
                            "ID_ENTG_DSLW_KENNUNG", "", 0, EntgeltFormular::eTypKennung, EntgeltFormular::eOptional, {});
  z.pZert->AddFeldZuordnung(eZMVMeldeTypAllgemein, EntgeltFormular::VOSZ, "None", "0", 0, 1160,
                            "ID_ENTG_VOSZ_KENNUNG", "", 0, EntgeltFormular::eTypKennung, EntgeltFormular::eOptional, {});
  TRef<TAuftrag> auftrag;
  ASSERT_EQ(lauf->CreateAuftrag(m_pMandant, z.pZert.get(), auftrag.Out(), TMonatJahr(3, 2021)), 0);
  TRef<TAuftrag> gespeichert(TAuftrag::Load(m_pMandant, auftrag->GetAuftragID()));
  EXPECT_TRUE(gespeichert->GetRecord()->HasAttribut(1500));
  EXPECT_FALSE(gespeichert->GetRecord()->HasAttribut(1160));
  EXPECT_EQ(z.pFormular->CommitUpdate(1), 0);
}

// The demo sick-pay certificate, as the form window saved it, filled from
// the stored form and the demo client's payroll values.
TEST_F(LaufTest, TheFilledDemoCertificateBecomesItsMessageOrder) {
  // Built directly and not through Bescheinigung, which would empty the catalogue. Here the real
  // fields and checks have to run.
  auto pFormular = Formular(kKrankengeld);
  ASSERT_EQ(pFormular->BeginUpdate(), 0);
  testsupport::FuelleDemoKrankengeld(pFormular.Get());

  auto lauf = Lauf(false);
  EntgeltFormularDaten daten;
  EntgeltFormular zert(m_pMandant, pFormular.Get(), &daten, Typ(1101));
  TRef<TAuftrag> auftrag;
  ASSERT_EQ(lauf->CreateAuftrag(m_pMandant, &zert, auftrag.Out(), TMonatJahr(4, 2021)), 0) << daten.GetErrorCount();
  EXPECT_EQ(daten.GetFehlerStatus(), Status::eStatusErstellt);

  TRef<TAuftrag> gespeichert(TAuftrag::Load(m_pMandant, auftrag->GetAuftragID()));
  PtDateTime datum, termin, vonT, bisT;
  PtString sAuftragsname, sGeber, s;
  gespeichert->GetAuftrag(datum, sAuftragsname, sGeber);
  gespeichert->GetTermine(termin, vonT, bisT);
  // The name joins the form's catalogue name and its key with a bar. ExistFormular finds a message
  // by this name.
  EXPECT_EQ(sAuftragsname, KatalogName(kKrankengeld) + "|1");
  EXPECT_EQ(sGeber, "1");
  // Two dates with different sources: this one is the first day of the message month, the
  // appointment below is the moment of the run.
  EXPECT_EQ(datum, PtDateTime(1, 4, 2021, 0, 0, 0));
  EXPECT_EQ(termin, PtDateTime(20, 4, 2021, 10, 30, 15));
  EXPECT_EQ(gespeichert->GetMandantNr(), 1001u);
  // Values from different sources: the form, the client's payroll data, the catalogue and the
  // clock. The loop prints the field number of a mismatch.
  for (const auto& [nId, sWert] : std::vector<std::pair<int, const char*>>{{1092, "2"},
                                                                           {1095, "01"},
                                                                           {1500, "DSLW"},
                                                                           {1580, "12150385S010"},
                                                                           {1720, "01"},
                                                                           {1730, "N"},
                                                                           {2050, "20210301"},
                                                                           {1005, "Krankheit"},
                                                                           {1025, "2021|4|20|10|30|15"}}) {
    gespeichert->GetAuftrag(nId, s);
    EXPECT_EQ(s, sWert) << nId;
  }
  // The file-level blocks belong to the file order.
  EXPECT_FALSE(gespeichert->GetRecord()->HasAttribut(1160));
  EXPECT_FALSE(gespeichert->GetRecord()->HasAttribut(1240));

  // The message record of the order carries its record identifier.
  TRef<TAuftrag> pDatei(new TAuftrag(m_pProjekt.Get(), 2070));
  PtString sSatz;
  // The record writer refuses a missing file order, so an order that was never stored is passed
  // here.
  ASSERT_EQ(lauf->FillDEUEVLeistungswesen(&sSatz, gespeichert.Get(), pDatei.Get()), 219);
  EXPECT_EQ(sSatz.Copy(0, 4), "DSLW");
  PtString sId = gespeichert->GetIdent();
  // The order keeps its identifier with braces and hyphens while the record holds only the 32
  // hexadecimal digits, so they are taken out before comparing.
  sId.Remove('{');
  sId.Remove('}');
  sId.Remove('-');
  // Offset 98 is position 99 of the record.
  EXPECT_EQ(sSatz.Copy(98, 32), sId);

  // Provided once, the form refuses a second message.
  EntgeltFormularDaten daten2;
  // A new certificate and result record on the same form: the refusal has to come from the stored
  // order, not from what the first certificate still holds.
  EntgeltFormular zert2(m_pMandant, pFormular.Get(), &daten2, Typ(1101));
  TAuftrag* pZweiter = nullptr;
  EXPECT_EQ(lauf->CreateAuftrag(m_pMandant, &zert2, pZweiter, TMonatJahr(4, 2021)), -10);
  EXPECT_EQ(pZweiter, nullptr);
  EXPECT_EQ(daten2.GetFehlerStatus(), Status::eStatusExistiert);
  EXPECT_EQ(pFormular->CommitUpdate(0), 0);
}

TEST_F(LaufTest, ACancelledFormRefusesASecondCancellationButNotANewMessage) {
  auto lauf = Lauf(true);
  Zertifikat z = Bescheinigung(kKrankengeld);
  // The original message and, below it, the cancellation already made for it. Only the second
  // carries J in 1730.
  FruehereMeldung(z, 16);
  FruehereMeldung(z, 8, "J");
  TAuftrag* pAuftrag = nullptr;
  EXPECT_EQ(lauf->CreateAuftrag(m_pMandant, z.pZert.get(), pAuftrag, TMonatJahr(4, 2021)), -10);
  EXPECT_EQ(pAuftrag, nullptr);
  // A status of its own, apart from the one for an existing message, so the summary can tell the
  // two refusals apart.
  EXPECT_EQ(z.pDaten->GetFehlerStatus(), Status::eStatusStornoExistiert);
  EXPECT_EQ(lauf->CountFormulare(Status::eStatusStornoExistiert), 1);
  EXPECT_EQ(Meldeauftraege().size(), 2u);

  // In normal mode the cancelled form may be provided anew.
  auto normal = Lauf(false);
  // The cancellation releases the form: the message with status 16 no longer blocks it. The same
  // certificate is used again, and its status is overwritten with the new result.
  EXPECT_EQ(normal->CreateAuftrag(m_pMandant, z.pZert.get(), pAuftrag, TMonatJahr(4, 2021)), 0);
  TRef<TAuftrag> auftrag(pAuftrag);
  EXPECT_EQ(z.pDaten->GetFehlerStatus(), Status::eStatusErstellt);
  EXPECT_EQ(z.pFormular->CommitUpdate(1), 0);
}

TEST_F(LaufTest, MissingCertificateClientOrProjectCreatesNothingAndListsNothing) {
  auto lauf = Lauf(false);
  Zertifikat z = Bescheinigung(kKrankengeld);
  // An address that is only compared and must not be followed. It shows that the early refusals
  // leave the caller's pointer as it was.
  TAuftrag* const pUnberuehrt = reinterpret_cast<TAuftrag*>(0x1);
  TAuftrag* pAuftrag = pUnberuehrt;
  // A missing certificate gives -1, a missing client -2. Neither has a result record that could be
  // listed.
  EXPECT_EQ(lauf->CreateAuftrag(m_pMandant, nullptr, pAuftrag, TMonatJahr(3, 2021)), -1);
  EXPECT_EQ(lauf->CreateAuftrag(nullptr, z.pZert.get(), pAuftrag, TMonatJahr(3, 2021)), -2);
  EXPECT_EQ(pAuftrag, pUnberuehrt);
  EXPECT_TRUE(lauf->GetErgebnisse().empty());

  // A client without the module's project is refused as well, not answered
  // as a created message.
  m_pMandant->ReleaseProjects();
  // Removing the handler keeps the client from getting a new project 20 once its present ones are
  // released.
  RQManager::RemoveHandlers(20);
  EXPECT_EQ(lauf->CreateAuftrag(m_pMandant, z.pZert.get(), pAuftrag, TMonatJahr(3, 2021)), -2);
  EXPECT_EQ(pAuftrag, pUnberuehrt);
  EXPECT_TRUE(lauf->GetErgebnisse().empty());
  EXPECT_TRUE(Meldeauftraege().empty());
  // Only the missing project writes a line; the two calls with null pointers before it wrote none.
  auto zeilen = Meldungen();
  ASSERT_EQ(zeilen.size(), 1u);
  EXPECT_EQ(zeilen[0], "F: Die Meldung für das Formular \"" + z.pDaten->m_Name.Utf8() +
                           "\" wurde nicht erstellt: Der Mandant hat kein Projekt für Meldungen.");
  EXPECT_EQ(z.pFormular->CommitUpdate(1), 0);
  _InitRQExtentDll();
}

// The id 212121 gives the type 2121, which this method does not provide. It is refused with -2 and
// one line, before anything is listed or stored.
TEST_F(LaufTest, AnEmploymentCertificateIsNoIncomeCertificate) {
  auto lauf = Lauf(false);
  Zertifikat z = Bescheinigung(212121);
  TAuftrag* pAuftrag = nullptr;
  EXPECT_EQ(lauf->CreateAuftrag(m_pMandant, z.pZert.get(), pAuftrag, TMonatJahr(3, 2021)), -2);
  EXPECT_EQ(pAuftrag, nullptr);
  EXPECT_TRUE(Meldeauftraege().empty());
  EXPECT_TRUE(lauf->GetErgebnisse().empty());
  EXPECT_EQ(Meldungen().size(), 1u);
  EXPECT_EQ(z.pFormular->CommitUpdate(1), 0);
}

// The faulty certificate stands second, so the test shows that an error neither ends the run nor
// changes the order of the list.
TEST_F(LaufTest, ARunListsItsCertificatesInOrderAndPrintsTheHeaderOnce) {
  auto lauf = Lauf(false);
  std::vector<Zertifikat> zert;
  for (int i = 0; i < 3; ++i) zert.push_back(Bescheinigung(kKrankengeld));
  Zertifikat fehlerhaft = Bescheinigung(kKrankengeld);
  MitFehler(fehlerhaft);

  // Processing order: the first valid one, the faulty one, the other two.
  std::vector<Zertifikat*> reihe = {&zert[0], &fehlerhaft, &zert[1], &zert[2]};
  std::vector<EntgeltFormularDaten*> erwartet;
  for (Zertifikat* z : reihe) {
    TRef<TAuftrag> auftrag;
    EXPECT_EQ(lauf->CreateAuftrag(m_pMandant, z->pZert.get(), auftrag.Out(), TMonatJahr(3, 2021)),
              z == &fehlerhaft ? -5 : 0);
    erwartet.push_back(z->pDaten.get());
  }
  // Compares pointers: the run lists the callers' own records, not copies.
  EXPECT_EQ(lauf->GetErgebnisse(), erwartet);
  EXPECT_EQ(lauf->CountFormulare(Status::eStatusErstellt), 3);
  EXPECT_EQ(lauf->CountFormulare(Status::eStatusFehler), 1);
  // A certificate that passes its checks is counted as created, not as valid, so nothing is left
  // under that status.
  EXPECT_EQ(lauf->CountFormulare(Status::eStatusGueltig), 0);
  EXPECT_EQ(Meldeauftraege().size(), 3u);
  // Only the run's first certificate prints its general header.
  EXPECT_FALSE(zert[0].pZert->HasPrintGeneralHeader());
  for (Zertifikat* z : {&fehlerhaft, &zert[1], &zert[2]}) EXPECT_TRUE(z->pZert->HasPrintGeneralHeader());
  for (Zertifikat* z : reihe) EXPECT_EQ(z->pFormular->CommitUpdate(1), 0);
}

TEST_F(LaufTest, RemoveAllErrorsDeletesTheListedRecords) {
  auto lauf = Lauf(false);
  Zertifikat z = Bescheinigung(kKrankengeld);
  // Allocated without an owner because RemoveAllErrors deletes it. A record held by a unique_ptr,
  // like the one in z, must not be listed here, or it would be deleted twice.
  auto* pDaten = new EntgeltFormularDaten();
  EntgeltFormular zert(m_pMandant, z.pFormular.Get(), pDaten, Typ(1101));
  zert.RemoveAllFields();
  TRef<TAuftrag> auftrag;
  ASSERT_EQ(lauf->CreateAuftrag(m_pMandant, &zert, auftrag.Out(), TMonatJahr(3, 2021)), 0);
  EXPECT_EQ(lauf->GetErgebnisse().size(), 1u);
  // From here on pDaten is gone, and zert still points to it, so neither may be used to read
  // results.
  lauf->RemoveAllErrors();
  EXPECT_TRUE(lauf->GetErgebnisse().empty());
  EXPECT_EQ(z.pFormular->CommitUpdate(1), 0);
}

// --- Global references ------------------------------------------------------

TEST_F(LaufTest, TheOrderIsRegisteredUnderARandomGlobalReference) {
  // Two orders are made in one run, since a single one could not show that the references differ.
  auto lauf = Lauf(false);
  std::vector<PtString> refs;
  for (int i = 0; i < 2; ++i) {
    Zertifikat z = Bescheinigung(kKrankengeld);
    TRef<TAuftrag> auftrag;
    ASSERT_EQ(lauf->CreateAuftrag(m_pMandant, z.pZert.get(), auftrag.Out(), TMonatJahr(3, 2021)), 0);
    const PtString& sRef = auftrag->GetGlobalRef();
    // The pattern of a random GUID in lower case without braces: the third group starts with 4,
    // the fourth with 8, 9, a or b.
    EXPECT_TRUE(std::regex_match(sRef.Utf8(), std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-"
                                                          "[0-9a-f]{12}")))
        << sRef;
    auto pEintrag = Auslagerung::FindByGlobalRef(Global(), sRef);
    ASSERT_TRUE(pEintrag);
    // The entry leads from the reference to the order by its number. This is the way back for
    // someone who has only the reference.
    EXPECT_EQ(pEintrag->m_nRefOid, auftrag->GetAuftragID());
    // The client by its number: nothing absolute in the global database.
    EXPECT_EQ(pEintrag->m_sRefBase, PtString(m_pMandant->GetMandantNr()));
    // The record identifier of DSLW is a GUID of its own.
    EXPECT_NE(auftrag->GetIdent(), sRef);
    refs.push_back(sRef);
    EXPECT_EQ(z.pFormular->CommitUpdate(1), 0);
  }
  EXPECT_NE(refs[0], refs[1]);
}

TEST_F(LaufTest, AReferenceTakenAlreadyIsRetriedWithANewGuid) {
  // An entry that occupies the reference but points to no order, which the check at the end relies
  // on.
  Auslagerung alt(Global());
  alt.m_sGlobalRef = kBelegt;
  ASSERT_EQ(alt.Store(), 0);
  const size_t nVorher = Archiveintraege();
  // The first two attempts collide and the third is free, so the order must end up with the third
  // value and with one new entry only.
  windows::SetzeNaechsteGuids({kBelegt, kBelegt, "22222222-2222-4222-8222-222222222222"});

  auto lauf = Lauf(false);
  Zertifikat z = Bescheinigung(kKrankengeld);
  TRef<TAuftrag> auftrag;
  ASSERT_EQ(lauf->CreateAuftrag(m_pMandant, z.pZert.get(), auftrag.Out(), TMonatJahr(3, 2021)), 0);
  EXPECT_EQ(auftrag->GetGlobalRef(), "22222222-2222-4222-8222-222222222222");
  EXPECT_EQ(Archiveintraege(), nVorher + 1);
  // The entry that held the reference before still points where it did.
  EXPECT_EQ(Auslagerung::FindByGlobalRef(Global(), kBelegt)->m_nRefOid, 0);
  EXPECT_EQ(z.pFormular->CommitUpdate(1), 0);
}

TEST_F(LaufTest, TenTakenReferencesStoreNothing) {
  Auslagerung alt(Global());
  alt.m_sGlobalRef = kBelegt;
  ASSERT_EQ(alt.Store(), 0);
  const size_t nVorher = Archiveintraege();
  // Ten occupied values use up all attempts of one creation. A run that tried more often would
  // reach a free GUID and succeed.
  windows::SetzeNaechsteGuids(std::vector<std::string>(10, kBelegt));

  auto lauf = Lauf(false);
  Zertifikat z = Bescheinigung(kKrankengeld);
  TAuftrag* pAuftrag = nullptr;
  // The order and its reference belong together: without a reference the creation fails as a whole
  // and nothing of it stays stored.
  EXPECT_EQ(lauf->CreateAuftrag(m_pMandant, z.pZert.get(), pAuftrag, TMonatJahr(3, 2021)), -2);
  EXPECT_EQ(pAuftrag, nullptr);
  // Neither the order nor an entry is left behind, and the certificate does
  // not count as created.
  EXPECT_TRUE(Meldeauftraege().empty());
  EXPECT_EQ(Archiveintraege(), nVorher);
  EXPECT_TRUE(lauf->GetErgebnisse().empty());
  EXPECT_NE(z.pDaten->GetFehlerStatus(), Status::eStatusErstellt);
  auto zeilen = Meldungen();
  ASSERT_EQ(zeilen.size(), 1u);
  // The text gives the form, the reason and the database's own error, which here says that the
  // object exists already.
  EXPECT_EQ(zeilen[0], "F: Die Meldung für das Formular \"" + z.pDaten->m_Name.Utf8() +
                           "\" wurde nicht erstellt: Die globale Referenz konnte nicht vergeben werden. "
                           "(PErr(-2028,0,0): Objekt existiert bereits)");

  // The eleventh GUID is random again: the next attempt goes through.
  ASSERT_EQ(lauf->CreateAuftrag(m_pMandant, z.pZert.get(), pAuftrag, TMonatJahr(3, 2021)), 0);
  TRef<TAuftrag> auftrag(pAuftrag);
  EXPECT_EQ(Meldeauftraege().size(), 1u);
  EXPECT_EQ(z.pFormular->CommitUpdate(1), 0);
}

// The n-th unit of the creation fails, n = 0, 1, 2 ... until the creation
// passes: each failure stores nothing, lists nothing and says so; then the
// order is made once.
TEST_F(LaufTest, AUnitThatCannotBeginStoresNothing) {
  // One certificate serves for all passes, so each failure must also leave it in a state from
  // which the next attempt can succeed.
  Zertifikat z = Bescheinigung(kKrankengeld);
  const size_t nVorher = Archiveintraege();
  int nFehlschlaege = 0;
  for (int nNach = 0;; ++nNach) {
    // Stops the test if the creation never passes, which would otherwise loop forever.
    ASSERT_LT(nNach, 50);
    SCOPED_TRACE(nNach);
    auto lauf = Lauf(false);
    // Lets nNach units begin and makes the next one fail. With 0 the first fails, with 1 the
    // second, until the failure lies beyond the last unit of the creation.
    PtBase::FailNextBeginUnits(1, nNach);
    TRef<TAuftrag> auftrag;
    const int rc = lauf->CreateAuftrag(m_pMandant, z.pZert.get(), auftrag.Out(), TMonatJahr(3, 2021));
    // Withdraws a failure that was not used. In the last pass it is still waiting and would
    // otherwise hit a unit begun later.
    PtBase::FailNextBeginUnits(0);
    // A unit left open by a failure would swallow later writes, so the depth has to be back at 0
    // after success and failure alike.
    EXPECT_EQ(m_pMandant->GetBase()->UnitDepth(), 0);
    if (rc == 0) {
      EXPECT_TRUE(auftrag);
      break;
    }
    ++nFehlschlaege;
    if (nNach == 0) {
      // Only the very first unit has a code of its own, -11; for later ones it is enough that the
      // creation failed.
      EXPECT_EQ(rc, -11);
    }
    EXPECT_FALSE(auftrag);
    EXPECT_TRUE(Meldeauftraege().empty());
    EXPECT_EQ(Archiveintraege(), nVorher);
    EXPECT_TRUE(lauf->GetErgebnisse().empty());
    EXPECT_NE(z.pDaten->GetFehlerStatus(), Status::eStatusErstellt);
    const auto zeilen = Meldungen();
    ASSERT_EQ(zeilen.size(), 1u);
    if (nNach == 0) {
      EXPECT_NE(zeilen[0].find("Die Transaktion konnte nicht begonnen werden."), std::string::npos) << zeilen[0];
    }
  }
  EXPECT_GE(nFehlschlaege, 1);
  // Exactly one order after all passes: none of the failed attempts left one that only shows up
  // later.
  EXPECT_EQ(Meldeauftraege().size(), 1u);
  // A unit that failed after the order's commit leaves its archive entry
  // pending in the client's database, for the next carrying.
  ASSERT_EQ(GlobalNachtrag::Uebertrage(m_pMandant->GetBase(), Global()), 0);
  EXPECT_EQ(Archiveintraege(), nVorher + 1);
  EXPECT_EQ(z.pFormular->CommitUpdate(1), 0);
}

// The form relation's month reaches the stored form in the order's unit:
// another workstation reads it as soon as the order is there, and the form
// window's CommitUpdate finds nothing left to write.
TEST_F(LaufTest, TheFormKeepsTheMessageMonthInTheOrdersUnit) {
  auto lauf = Lauf(false);
  Zertifikat z = Bescheinigung(kKrankengeld);
  TAuftrag* pAuftrag = nullptr;
  ASSERT_EQ(lauf->CreateAuftrag(m_pMandant, z.pZert.get(), pAuftrag, TMonatJahr(3, 2021)), 0);
  TRef<TAuftrag> auftrag(pAuftrag);
  // A second connection to the same database sees only what has been committed, so it stands for
  // another workstation. The form window's CommitUpdate has not run yet.
  auto dort = PtBase::Open(m_pMandant->GetBase()->GetPath());
  ASSERT_NE(dort, nullptr);
  auto gespeichert = ZmvFormular::Load(dort.get(), z.pFormular->GetRecord()->GetOid());
  ASSERT_NE(gespeichert, nullptr);
  PtDate monat = PtDate::Null();
  EXPECT_TRUE(gespeichert->m_MapDate.Lookup(25, monat));
  // The month 3/2021 is kept as a date on its first day.
  EXPECT_EQ(monat, PtDate(1, 3, 2021));

  PtBase* base = m_pMandant->GetBase();
  // Each trigger makes an insert into its table fail, so a CommitUpdate that wrote anything there
  // would return an error. As temporary triggers they exist on this connection only.
  for (const char* tabelle : {"zmv_formular", "zmv_formular_map", "notiz_param"})
    ASSERT_EQ(base->Exec("CREATE TEMP TRIGGER kein_" + std::string(tabelle) + " BEFORE INSERT ON " + tabelle +
                         " BEGIN SELECT RAISE(ABORT, 'schon geschrieben'); END"),
              0);
  EXPECT_EQ(z.pFormular->CommitUpdate(0), 0);
  EXPECT_TRUE(Meldungen().empty());
  // Removed again, since any later insert on this connection would fail as well.
  for (const char* tabelle : {"zmv_formular", "zmv_formular_map", "notiz_param"})
    ASSERT_EQ(base->Exec("DROP TRIGGER kein_" + std::string(tabelle)), 0);
}

// A stored form that cannot take the month leaves no order and no reference.
TEST_F(LaufTest, AFormThatCannotBeStoredLeavesNoOrder) {
  auto lauf = Lauf(false);
  Zertifikat z = Bescheinigung(kKrankengeld);
  const size_t nVorher = Archiveintraege();
  PtBase* base = m_pMandant->GetBase();
  // Blocks only the table that takes the month. The order itself could be stored, so its absence
  // afterwards shows that it was rolled back with the form.
  ASSERT_EQ(base->Exec("CREATE TEMP TRIGGER kein_monat BEFORE INSERT ON zmv_formular_map "
                       "BEGIN SELECT RAISE(ABORT, 'kein Platz'); END"),
            0);
  TAuftrag* pAuftrag = nullptr;
  EXPECT_EQ(lauf->CreateAuftrag(m_pMandant, z.pZert.get(), pAuftrag, TMonatJahr(3, 2021)), -2);
  EXPECT_EQ(pAuftrag, nullptr);
  EXPECT_TRUE(Meldeauftraege().empty());
  EXPECT_EQ(Archiveintraege(), nVorher);
  auto zeilen = Meldungen();
  ASSERT_EQ(zeilen.size(), 1u);
  EXPECT_NE(zeilen[0].find("wurde nicht erstellt: Das Formular konnte nicht gespeichert werden. (PErr("),
            std::string::npos)
      << zeilen[0];
  // The trigger must be gone before the form's update ends.
  ASSERT_EQ(base->Exec("DROP TRIGGER kein_monat"), 0);
  EXPECT_EQ(z.pFormular->CommitUpdate(1), 0);
}

TEST_F(MeldungTest, ErzeugeIDRegistersAStoredRecordOnly) {
  TRef<TAuftrag> pAuftrag(new TAuftrag(m_pProjekt.Get(), 2060));
  // An old value in the output shows that a failed call clears it, so a caller cannot go on with a
  // stale reference.
  PtString sRef("alt");
  EXPECT_EQ(m_lauf.ErzeugeID(nullptr, sRef), -1);
  EXPECT_EQ(m_lauf.ErzeugeID(pAuftrag->GetRecord(), sRef), -1);
  EXPECT_TRUE(sRef.IsEmpty());

  // The record needs its number from the database first, because the archive entry points to it.
  // Before this the same call gives -1.
  ASSERT_EQ(pAuftrag->Store(), 0);
  EXPECT_EQ(m_lauf.ErzeugeID(pAuftrag->GetRecord(), sRef), 0);
  // 32 hexadecimal digits and 4 hyphens, without braces.
  EXPECT_EQ(sRef.Len(), 36);
  EXPECT_EQ(Auslagerung::FindByGlobalRef(Global(), sRef)->m_nRefOid, pAuftrag->GetAuftragID());

  Auslagerung alt(Global());
  alt.m_sGlobalRef = kBelegt;
  ASSERT_EQ(alt.Store(), 0);
  windows::SetzeNaechsteGuids(std::vector<std::string>(10, kBelegt));
  // After ten collisions the database's duplicate code is passed on, so the caller can tell this
  // from a record that was not stored, which gives -1.
  EXPECT_EQ(m_lauf.ErzeugeID(pAuftrag->GetRecord(), sRef), PtErrCode::Duplicate);
  EXPECT_TRUE(sRef.IsEmpty());
}

// --- Existing messages and the small services of a run ---------------------

TEST_F(LaufTest, ExistFormularFindsTheMessageOrdersOfAFormByNameAndKey) {
  auto lauf = Lauf(false);
  TRef<TAuftrag> pAuftrag(new TAuftrag(m_pProjekt.Get(), 2060));
  // The name is built the way a run builds it, with the form's key after the bar. The search needs
  // both parts: key 7 is found and key 8 is not.
  pAuftrag->SetAuftragsname("Anforderung Vorerkrankungszeiten|7");
  ASSERT_EQ(pAuftrag->Store(), 0);
  EXPECT_TRUE(lauf->ExistFormular(kAnforderung, "Anforderung Vorerkrankungszeiten", 7));
  EXPECT_FALSE(lauf->ExistFormular(kAnforderung, "Anforderung Vorerkrankungszeiten", 8));
  // Employment certificates are looked for among the orders of form 2080.
  EXPECT_FALSE(lauf->ExistFormular(212121, "Anforderung Vorerkrankungszeiten", 7));
  // Without a project there is nothing to search in, so the answer is no, not an error.
  EXPECT_FALSE(m_lauf.ExistFormular(kAnforderung, "Anforderung Vorerkrankungszeiten", 7));
}

TEST_F(MeldungTest, MeldeTypOfAnOrder) {
  TRef<TAuftrag> pAuftrag(new TAuftrag(m_pProjekt.Get(), 2060));
  // An order without field 4685 counts as a general message, and so does a missing order at the
  // end of the test.
  EXPECT_EQ(m_lauf.GetMeldeTyp(pAuftrag.Get()), eZMVMeldeTypAllgemein);
  // The text is compared as a whole and not read as a number: "2" is an income message, but "02"
  // is a general one, like the unassigned "3".
  const std::pair<const char*, eZMVMeldeTyp> kFaelle[] = {
      {"0", eZMVMeldeTypAllgemein}, {"1", eZMVMeldeTypVerdiensterhebung}, {"2", eZMVMeldeTypEntgelt},
      {"3", eZMVMeldeTypAllgemein}, {"4", eZMVMeldeTypAnforderung},       {"5", eZMVMeldeTypArbeitsbescheinigung},
      {"02", eZMVMeldeTypAllgemein}};
  for (const auto& [sWert, eTyp] : kFaelle) {
    pAuftrag->SetAuftrag(4685, sWert);
    EXPECT_EQ(m_lauf.GetMeldeTyp(pAuftrag.Get()), eTyp) << sWert;
  }
  EXPECT_EQ(m_lauf.GetMeldeTyp(nullptr), eZMVMeldeTypAllgemein);
}

TEST_F(MeldungTest, QuarterOfTheFormsPeriodStart) {
  struct Fall {
    int nMonat;
    const char* sNr;
    const char* sText;
  };
  const Fall kFaelle[] = {{1, "01", "1. Quartal "}, {4, "02", "2. Quartal "}, {5, "01", "1. Quartal "},
                          {7, "03", "3. Quartal "}, {10, "04", "4. Quartal "}, {12, "01", "1. Quartal "}};
  auto pFormular = Formular(kKrankengeld);
  for (const Fall& f : kFaelle) {
    // The period is changed within an update and committed before the quarter is read.
    ASSERT_EQ(pFormular->BeginUpdate(), 0);
    PtDate von(15, f.nMonat, 2021), bis(28, f.nMonat, 2021);
    EXPECT_EQ(pFormular->SetPeriode(von, bis), 0);
    ASSERT_EQ(pFormular->CommitUpdate(0), 0);
    TMonatJahr periode;
    // A value in the text shows that it is replaced, not appended to.
    PtString sText("alt"), sNr, sJahr;
    m_lauf.GetQuartal(periode, sText, sNr, sJahr, pFormular.Get());
    EXPECT_EQ(periode, TMonatJahr(f.nMonat, 2021)) << f.nMonat;
    EXPECT_EQ(sNr, f.sNr) << f.nMonat;
    EXPECT_EQ(sText, f.sText) << f.nMonat;
    EXPECT_EQ(sJahr, "2021");
  }
  TMonatJahr unveraendert(2, 2020);
  PtString sText("bleibt"), sNr, sJahr;
  // Without a form the outputs keep what they had, so a caller has to set them beforehand.
  m_lauf.GetQuartal(unveraendert, sText, sNr, sJahr, nullptr);
  EXPECT_EQ(unveraendert, TMonatJahr(2, 2020));
  EXPECT_EQ(sText, "bleibt");
}

TEST_F(MeldungTest, FieldValueCorrectionsOfTheRecordWriters) {
  struct Fall {
    const char* sGrund;
    int nFeld;
    const char* sWert;
    const char* sVergleich;
    const char* sErgebnis;
  };
  // Reason 41 turns the feedback flag 1700 into N, even an empty one. Field 2210 changes from 1 to
  // 2 whatever the reason. Fields 2320 and 2330 are emptied when they equal the comparison value:
  // 500 against 500 gives nothing, 500 against 501 stays. Field 2340 shows that this does not hold
  // for its neighbour.
  const Fall kFaelle[] = {
      {"41", 1700, "J", "", "N"},    {"41", 1700, "", "", "N"},   {"01", 1700, "J", "", "J"},
      {"41", 2210, "1", "", "2"},    {"01", 2210, "1", "", "2"},  {"01", 2210, "3", "", "3"},
      {"01", 2320, "500", "500", ""}, {"01", 2320, "500", "501", "500"}, {"01", 2330, "7", "7", ""},
      {"01", 2340, "7", "7", "7"},
  };
  for (const Fall& f : kFaelle) {
    PtString sWert(f.sWert);
    m_lauf.SetzeFeldwerteFix(f.sGrund, f.nFeld, sWert, 99, f.sVergleich);
    EXPECT_EQ(sWert, f.sErgebnis) << f.sGrund << " " << f.nFeld << " " << f.sWert;
  }
}

TEST_F(LaufTest, OptionsAreReadAndWrittenThroughTheSharedMasterDataForm) {
  auto lauf = Lauf(false);
  ZMVOptionenGlobal* pOptionen = nullptr;
  ASSERT_EQ(lauf->ReadOptionen(pOptionen), 0);
  ASSERT_NE(pOptionen, nullptr);
  // The caller owns the options it gets, so each successful read in this test goes into a
  // unique_ptr.
  std::unique_ptr<ZMVOptionenGlobal> optionen(pOptionen);
  optionen->m_TestuebertragungEEL = "1";
  optionen->m_JobIn = "/srv/dfue/";
  EXPECT_EQ(lauf->SetOptionen(optionen.get()), 0);

  // Read into a new object, so the values must come from the store and not from the object that
  // was changed.
  ZMVOptionenGlobal* pWieder = nullptr;
  ASSERT_EQ(lauf->ReadOptionen(pWieder), 0);
  std::unique_ptr<ZMVOptionenGlobal> wieder(pWieder);
  EXPECT_EQ(wieder->m_TestuebertragungEEL, "1");
  EXPECT_EQ(wieder->m_JobIn, "/srv/dfue/");

  // A pointer that holds options already is reported.
  FV_ClearAssertions();
  // The call replaces this pointer without deleting what it pointed to. The old options still
  // belong to wieder and the new ones go to neu, so both are freed once.
  ZMVOptionenGlobal* pBelegt = wieder.get();
  EXPECT_EQ(lauf->ReadOptionen(pBelegt), 0);
  std::unique_ptr<ZMVOptionenGlobal> neu(pBelegt);
  ASSERT_EQ(FV_Assertions().size(), 1u);
  EXPECT_EQ(FV_Assertions()[0].expression, "NULL == pZMVOptionenGlobal");
  EXPECT_EQ(FV_Assertions()[0].text, "ZMVEntgelt::ReadOptionen");
  FV_ClearAssertions();

  ZMVOptionenGlobal* pOhne = nullptr;
  // Without a project, reading and writing both give -2 and the pointer stays null. Missing
  // options give the same code even when there is a project.
  EXPECT_EQ(m_lauf.ReadOptionen(pOhne), -2);
  EXPECT_EQ(pOhne, nullptr);
  EXPECT_EQ(m_lauf.SetOptionen(optionen.get()), -2);
  EXPECT_EQ(lauf->SetOptionen(nullptr), -2);
}

TEST_F(MeldungTest, ClientMasterDataAndCompanyName) {
  ZMVFunc::Use2012(2021);
  // The caller has to delete the master data, hence the unique_ptr. An unknown client number gives
  // a null pointer, which has to be checked before use.
  std::unique_ptr<ZMVMandantenDaten> daten(m_lauf.GetMandantenDaten(1001));
  EXPECT_NE(daten, nullptr);
  EXPECT_EQ(m_lauf.GetMandantenDaten(999), nullptr);
  EXPECT_EQ(m_lauf.GetFirmenName(m_pMandant), "Muster Metallbau GmbH");
  // A missing client gives an empty name, so the result can be put into a text without a check.
  EXPECT_EQ(m_lauf.GetFirmenName(nullptr), "");
}

}  // namespace
