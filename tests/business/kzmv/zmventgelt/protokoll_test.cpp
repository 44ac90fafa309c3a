// The preview of a message run and the summary of a run, byte for byte as
// the lines go to the message queue.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "arbeitsbescheinigung/arbeitsbescheinigung.h"
#include "demoarbeitsbescheinigung.h"
#include "objdb/clock.h"
#include "support/entgelttest.h"
#include "support/meldeauftraege.h"
#include "zmventgelt/zmventgelt.h"

// Lists result records of a run as its message runs do.
class ZMVEntgeltTestZugang {
 public:
  // The run gets the bare pointer, while the test keeps the record in a unique_ptr or on the
  // stack. A record therefore has to live until the last Print call that reads the list.
  static void Liste(ZMVEntgelt& entgelt, EntgeltFormularDaten* pDaten) { entgelt.m_pErgebnisse.push_back(pDaten); }
  static size_t Anzahl(const ZMVEntgelt& entgelt) { return entgelt.m_pErgebnisse.size(); }
};

namespace {

using Status = EntgeltFormularDaten::FormularStatus;
using testsupport::MeldeAuftrag;

// A line as the queue holds it: Windows-1252 bytes, errors marked "F: ".
std::string Z(const std::string& utf8) { return PtString(utf8.c_str()).Bytes(); }
std::string F(const char* utf8) { return "F: " + Z(utf8); }

// Turns the queue into plain strings and empties it, so a second call returns just the lines
// written since the first. Errors get "F: ", warnings "W: ", and lines of other marks stay bare,
// so an unexpected error or warning also breaks a comparison.
std::vector<std::string> QueueZeilen() {
  std::vector<std::string> out;
  for (const auto& zeile : GetMessageQueue().GetLines())
    out.push_back((zeile.mark == vakit::Mark::Error ? "F: " : zeile.mark == vakit::Mark::Warn ? "W: " : "") +
                  zeile.text.Bytes());
  GetMessageQueue().Clear();
  return out;
}

const char* const kRegel = "**********************";

// Builds a finished record without running a message. Client, sending office and company number
// are fixed, so the sender block is the same whichever record is listed first. sName is the title
// of the employment certificate record, which leaves sGrund empty.
std::unique_ptr<EntgeltFormularDaten> Ergebnis(Status eStatus, const char* sGrund, const char* sPersonal,
                                               const char* sVersNr, const char* sName = "",
                                               eZMVMeldeTyp eTyp = eZMVMeldeTypEntgelt) {
  auto p = std::make_unique<EntgeltFormularDaten>();
  p->SetFehlerStatus(eStatus);
  p->m_MeldeGrund = sGrund;
  p->m_Personal = sPersonal;
  p->m_VersNr = sVersNr;
  p->m_Name = sName;
  p->m_eMeldeTyp = eTyp;
  p->m_Mandant = "1001 Muster Metallbau GmbH";
  p->m_AbgebendeStelle = "12 Muster Metallbau GmbH";
  p->m_Betriebsnummer = "87654321";
  return p;
}

// The heap object goes straight into AddError and the test keeps no pointer to it. Heading and
// message are joined by a blank in the output: "Krankenkasse: " already ends in one, so the
// expected line shows two blanks after the colon.
DUEVZMVError* Fehler(const char* sUeberschrift, const char* sMeldung) {
  auto* p = new DUEVZMVError();
  p->m_sUeberschrift = sUeberschrift;
  p->m_sMeldung = sMeldung;
  return p;
}

class ProtokollTest : public entgelttest::EntgeltTest {};

// Records are listed as created, faulty, created, existing, without employee, created, but printed
// by status: faulty, existing, created, without employee. Inside a status the listing order holds,
// so Schmidt comes before Weber and Weber before Koch.
TEST_F(ProtokollTest, SummaryOfAMixedRun) {
  auto pErstellt1 = Ergebnis(EntgeltFormularDaten::eStatusErstellt, "Entgeltbescheinigung Krankengeld",
                             "Personal: 1 Schmidt, Anna", "Vers. Nr.: 12150381S004");
  auto pFehler = Ergebnis(EntgeltFormularDaten::eStatusFehler, "Entgeltbescheinigung Mutterschaftsgeld",
                          "Personal: 2 Özdemir, Jörg", "Vers. Nr.: ");
  pFehler->AddError(Fehler("Beginn der Arbeitsunfähigkeit: ", "Pflichtfeld nicht gefüllt!"));
  pFehler->AddError(Fehler("Krankenkasse: ", "Betriebsnummer '1234' ist ungültig!"));
  auto pErstellt2 = Ergebnis(EntgeltFormularDaten::eStatusErstellt, "Entgeltbescheinigung Verletztengeld",
                             "Personal: 3 Weber, Tim", "Vers. Nr.: 65010190W011");
  auto pVorhanden = Ergebnis(EntgeltFormularDaten::eStatusExistiert, "Entgeltbescheinigung Krankengeld",
                             "Personal: 4 Braun, Eva", "Vers. Nr.: 53220275B506");
  auto pKeinAN = Ergebnis(EntgeltFormularDaten::eStatusKeinAN, "Entgeltbescheinigung Krankengeld", "Personal: ",
                          "Vers. Nr.: ");
  auto pArbeit = Ergebnis(EntgeltFormularDaten::eStatusErstellt, "", "Personal: 5 Koch, Udo",
                          "Vers. Nr.: 11111111K111", "Arbeitsbescheinigung|3", eZMVMeldeTypArbeitsbescheinigung);

  ZMVEntgelt entgelt(m_pProjekt.Get(), TMonatJahr(3, 2021), false);
  for (auto* p : {pErstellt1.get(), pFehler.get(), pErstellt2.get(), pVorhanden.get(), pKeinAN.get(), pArbeit.get()})
    ZMVEntgeltTestZugang::Liste(entgelt, p);
  GetMessageQueue().Clear();
  // With records listed, PrintHeader also prints the sender block from Mandant to Betriebsnummer.
  // PrintAllFormulare does not: HeadingOfEachStatus calls it alone and its first line is the
  // status heading.
  entgelt.PrintHeader();
  EXPECT_EQ(entgelt.PrintAllFormulare(), -1);  // no valid certificate of a preview

  // Each record starts with an empty line and closes with a single blank, and its errors follow
  // that blank. The record without employee prints its title alone; its Personal and Vers. Nr.
  // texts are left out although the record holds both.
  const std::vector<std::string> kErwartet = {
      Z(kRegel),
      Z(""),
      Z(""),
      Z("ZMV V1.0.0.1"),
      Z(kRegel),
      Z(" "),
      Z("Mandant"),
      Z("======="),
      Z("1001 Muster Metallbau GmbH"),
      Z(" "),
      Z("Abgebende Stelle"),
      Z("================"),
      Z("12 Muster Metallbau GmbH"),
      Z("Betriebsnummer: 87654321"),
      Z("Für folgende Formulare kann keine Meldung erstellt werden, da sie fehlerhafte Daten enthalten:"),
      Z(""),
      Z("Entgeltbescheinigung Mutterschaftsgeld"),
      Z("Personal: 2 Özdemir, Jörg"),
      Z("Vers. Nr.: "),
      Z(" "),
      F("Beginn der Arbeitsunfähigkeit:  Pflichtfeld nicht gefüllt!"),
      F("Krankenkasse:  Betriebsnummer '1234' ist ungültig!"),
      Z("Für folgende Formulare kann keine Meldung erstellt werden, da bereits eine vorhanden ist:"),
      Z(""),
      Z("Entgeltbescheinigung Krankengeld"),
      Z("Personal: 4 Braun, Eva"),
      Z("Vers. Nr.: 53220275B506"),
      Z(" "),
      Z("Für folgende Formulare wurden Meldungen erstellt:"),
      Z(""),
      Z("Entgeltbescheinigung Krankengeld"),
      Z("Personal: 1 Schmidt, Anna"),
      Z("Vers. Nr.: 12150381S004"),
      Z(" "),
      Z(""),
      Z("Entgeltbescheinigung Verletztengeld"),
      Z("Personal: 3 Weber, Tim"),
      Z("Vers. Nr.: 65010190W011"),
      Z(" "),
      Z(""),
      Z("Arbeitsbescheinigung|3"),
      Z("Personal: 5 Koch, Udo"),
      Z("Vers. Nr.: 11111111K111"),
      Z(" "),
      Z("Für folgende Formulare kann keine Meldung erstellt werden, da kein Arbeitnehmer zugeordnet ist:"),
      Z(""),
      Z("Entgeltbescheinigung Krankengeld"),
      Z(" "),
  };
  EXPECT_EQ(QueueZeilen(), kErwartet);
}

// Runs one record per case to tie a status to its heading and return value. Only eStatusGueltig
// gives 0; a created or cancelled message gives -1 just like an error, so the value does not tell
// whether a finished run succeeded. eStatusKeinAN would not fit the loop, as its record prints no
// Personal and Vers. Nr. lines.
TEST_F(ProtokollTest, HeadingOfEachStatus) {
  const struct {
    Status eStatus;
    const char* sUeberschrift;
    int nErgebnis;
  } kFaelle[] = {
      {EntgeltFormularDaten::eStatusFehler,
       "Für folgende Formulare kann keine Meldung erstellt werden, da sie fehlerhafte Daten enthalten:", -1},
      {EntgeltFormularDaten::eStatusExistiert,
       "Für folgende Formulare kann keine Meldung erstellt werden, da bereits eine vorhanden ist:", -1},
      {EntgeltFormularDaten::eStatusStornoExistiert,
       "Für folgende Formulare kann keine Stornomeldung erstellt werden, da bereits eine vorhanden ist:", -1},
      {EntgeltFormularDaten::eStatusErstellt, "Für folgende Formulare wurden Meldungen erstellt:", -1},
      {EntgeltFormularDaten::eStatusStorniert, "Folgende Meldungen wurden storniert: ", -1},
      {EntgeltFormularDaten::eStatusGueltig, "Für folgende Formulare werden Meldungen erstellt:", 0},
      {EntgeltFormularDaten::eStatusPapier,
       "Auf Grund des zum 01.01.2015 gültigen Familienpflegezeitgesetz zur Vereinbarkeit von Familie, Pflege und "
       "Beruf wird die Berechnung der Entgeltersatzleistung bei Kinderpflegezeiten ab dem Jahr 2015 neu geregelt.\n"
       "Da noch nicht feststeht, welche Daten zukünftig übermittelt werden müssen, wurden im EEL-Verfahren die "
       "Meldegründe 02 (Kinderpflegekrankengeld) und 23 (Kinderpflegeverletztengeld) vorübergehend von der "
       "elektronischen Übermittlung ausgenommen. Diese müssen ausgedruckt werden und per Papier an den "
       "Leistungsträger gesendet werden.\nFür Freistellungen bis 31.12.2014 können diese Meldegründe wie seither "
       "elektronisch übermittelt werden.",
       -1},
  };
  for (const auto& fall : kFaelle) {
    auto p = Ergebnis(fall.eStatus, "Entgeltbescheinigung Krankengeld", "Personal: 1 Schmidt, Anna",
                      "Vers. Nr.: 12150381S004");
    // A new run per case keeps the list at one record; a shared one would carry the earlier
    // records, and their headings, into the next comparison.
    ZMVEntgelt entgelt(m_pProjekt.Get(), TMonatJahr(), false);
    ZMVEntgeltTestZugang::Liste(entgelt, p.get());
    GetMessageQueue().Clear();
    EXPECT_EQ(entgelt.PrintAllFormulare(), fall.nErgebnis) << fall.eStatus;
    EXPECT_EQ(QueueZeilen(), (std::vector<std::string>{Z(fall.sUeberschrift), "", Z("Entgeltbescheinigung Krankengeld"),
                                                        Z("Personal: 1 Schmidt, Anna"), Z("Vers. Nr.: 12150381S004"),
                                                        " "}))
        << fall.eStatus;
  }

  // A record of status 0 has no heading; nothing else prints for it either.
  auto pOffen = Ergebnis(EntgeltFormularDaten::eStatusOffen, "Titel", "Personal: 9", "Vers. Nr.: 9");
  ZMVEntgelt entgelt(m_pProjekt.Get(), TMonatJahr(), false);
  ZMVEntgeltTestZugang::Liste(entgelt, pOffen.get());
  GetMessageQueue().Clear();
  EXPECT_EQ(entgelt.PrintAllFormulare(), -1);
  EXPECT_EQ(QueueZeilen(), (std::vector<std::string>{"", "Titel", "Personal: 9", "Vers. Nr.: 9", " "}));
}

// Without records PrintHeader ends with the second rule line, and PrintAbsender returns 0 without
// printing, since there is no first record to take the sender from.
TEST_F(ProtokollTest, HeaderAndSenderOfARunWithoutRecords) {
  ZMVEntgelt entgelt(m_pProjekt.Get(), TMonatJahr(), false);
  GetMessageQueue().Clear();
  entgelt.PrintHeader();
  EXPECT_EQ(QueueZeilen(), (std::vector<std::string>{kRegel, "", "", "ZMV V1.0.0.1", kRegel}));
  EXPECT_EQ(entgelt.PrintAbsender(), 0);
  EXPECT_EQ(entgelt.PrintAllFormulare(), -1);
  EXPECT_TRUE(QueueZeilen().empty());

  // Without project no header; the sender comes from the first record.
  ZMVEntgelt ohneProjekt;
  ohneProjekt.PrintHeader();
  EXPECT_TRUE(QueueZeilen().empty());
  auto p = Ergebnis(EntgeltFormularDaten::eStatusGueltig, "T", "P", "V");
  ZMVEntgeltTestZugang::Liste(ohneProjekt, p.get());
  EXPECT_EQ(ohneProjekt.PrintAbsender(), 0);
  EXPECT_EQ(QueueZeilen(),
            (std::vector<std::string>{" ", "Mandant", "=======", "1001 Muster Metallbau GmbH", " ", "Abgebende Stelle",
                                      "================", "12 Muster Metallbau GmbH", "Betriebsnummer: 87654321"}));
  // The old text shows that PrintStern replaces the content of its argument instead of appending
  // to it.
  PtString sRegel = "alt";
  ohneProjekt.PrintStern(sRegel);
  EXPECT_EQ(sRegel, kRegel);
}

TEST_F(ProtokollTest, PreviewListsOnlyCertificatesWithoutAMessage) {
  const PtDateTime t1(5, 3, 2021, 9, 7, 3), t2(12, 4, 2021, 14, 30, 0);
  auto pNeu = Formular(110121);
  auto pBereitgestellt = Formular(110121);
  testsupport::SpeichereMeldung(m_pProjekt.Get(), pBereitgestellt.Get(), MeldeAuftrag{1, "N", t1});
  // This form gets two messages, an earlier one marked "N" and a later one marked "J", and it is
  // the second that makes a cancellation run report eStatusStornoExistiert.
  auto pStornoBereit = Formular(110121);
  testsupport::SpeichereMeldung(m_pProjekt.Get(), pStornoBereit.Get(), MeldeAuftrag{128, "N", t1});
  testsupport::SpeichereMeldung(m_pProjekt.Get(), pStornoBereit.Get(), MeldeAuftrag{1, "J", t2});

  // The two stored forms swap their outcome with bStorno: an ordinary run drops pBereitgestellt
  // and lists pStornoBereit, a cancellation run does the reverse. The form without a message is
  // checked in an ordinary run.
  const struct {
    TZMVFormular* pFormular;
    bool bStorno;
    bool bGelistet;
    Status eStatus;  // when not listed
  } kFaelle[] = {
      {pNeu.Get(), false, true, EntgeltFormularDaten::eStatusOffen},
      {pBereitgestellt.Get(), false, false, EntgeltFormularDaten::eStatusExistiert},
      {pStornoBereit.Get(), false, true, EntgeltFormularDaten::eStatusOffen},  // status 4 is no message of its own
      {pBereitgestellt.Get(), true, true, EntgeltFormularDaten::eStatusOffen},
      {pStornoBereit.Get(), true, false, EntgeltFormularDaten::eStatusStornoExistiert},
  };
  for (size_t i = 0; i < std::size(kFaelle); ++i) {
    const auto& fall = kFaelle[i];
    ZMVEntgelt entgelt(m_pProjekt.Get(), TMonatJahr(3, 2021), fall.bStorno);
    EntgeltFormularDaten daten;
    EntgeltFormular zert(m_pMandant, fall.pFormular, &daten, entgelttest::Typ(1101));
    // The return value is 0 for dropped certificates too. The result shows in the length of the
    // list and, for a dropped one, in the status written to daten.
    EXPECT_EQ(entgelt.ErstelleAuftragsUebersicht(&zert), 0) << i;
    EXPECT_EQ(ZMVEntgeltTestZugang::Anzahl(entgelt), fall.bGelistet ? 1u : 0u) << i;
    if (!fall.bGelistet) {
      EXPECT_EQ(daten.GetFehlerStatus(), fall.eStatus) << i;
      GetMessageQueue().Clear();
      entgelt.PrintAllFormulare();
      EXPECT_TRUE(QueueZeilen().empty()) << i;
    }
  }

  // The run prints the general header of its first certificate only.
  ZMVEntgelt entgelt(m_pProjekt.Get(), TMonatJahr(3, 2021), false);
  EntgeltFormularDaten d1, d2;
  // Both certificates use the form pNeu, so the differing flags below come from their order in the
  // run. Both are also listed, since the preview of the first leaves no message that the second
  // could run into, unlike CreateAuftrag in SummaryOfARealRun.
  EntgeltFormular erstes(m_pMandant, pNeu.Get(), &d1, entgelttest::Typ(1101));
  EntgeltFormular zweites(m_pMandant, pNeu.Get(), &d2, entgelttest::Typ(1101));
  EXPECT_EQ(entgelt.ErstelleAuftragsUebersicht(&erstes), 0);
  EXPECT_EQ(entgelt.ErstelleAuftragsUebersicht(&zweites), 0);
  EXPECT_FALSE(erstes.HasPrintGeneralHeader());
  EXPECT_TRUE(zweites.HasPrintGeneralHeader());
  EXPECT_EQ(ZMVEntgeltTestZugang::Anzahl(entgelt), 2u);
  EXPECT_EQ(entgelt.ErstelleAuftragsUebersicht(nullptr), -1);
}

// A run of the client's project over three certificates of the demo
// sick-pay certificate: one provided, one whose pay end holds no date, one
// whose form has its message already.
TEST_F(ProtokollTest, SummaryOfARealRun) {
  objdb::ScopedClock uhr(2021, 4, 20, 10, 30, 15);
  auto pGueltig = Formular(110121);
  auto pFehlerhaft = Formular(110121);
  for (auto* pFormular : {pGueltig.Get(), pFehlerhaft.Get()}) {
    // The update stays open while the fields are filled and the messages are created, and is
    // committed after the last CreateAuftrag. ASSERT ends the test if a form cannot be opened,
    // since the later steps build on it.
    ASSERT_EQ(pFormular->BeginUpdate(), 0);
    testsupport::FuelleDemoKrankengeld(pFormular);
  }
  // SetID accepts the text and returns 0; the date is rejected later, when CreateAuftrag checks
  // the certificate and returns -5.
  EXPECT_EQ(pFehlerhaft->SetID(1329, "kein Datum"), 0);

  ZMVEntgelt lauf(m_pProjekt.Get(), TMonatJahr(), false);
  EntgeltFormularDaten d1, d2, d3;
  EntgeltFormular gueltig(m_pMandant, pGueltig.Get(), &d1, entgelttest::Typ(1101));
  EntgeltFormular fehlerhaft(m_pMandant, pFehlerhaft.Get(), &d2, entgelttest::Typ(1101));
  EntgeltFormular nochmal(m_pMandant, pGueltig.Get(), &d3, entgelttest::Typ(1101));
  TAuftrag* pAuftrag = nullptr;
  EXPECT_EQ(lauf.CreateAuftrag(m_pMandant, &gueltig, pAuftrag, TMonatJahr(4, 2021)), 0);
  TRef<TAuftrag> auftrag(pAuftrag);
  pAuftrag = nullptr;
  EXPECT_EQ(lauf.CreateAuftrag(m_pMandant, &fehlerhaft, pAuftrag, TMonatJahr(4, 2021)), -5);
  // -10 means the form has a message already, namely the one the first call created. The order of
  // the calls matters: run first, this certificate would get the message and gueltig the refusal.
  EXPECT_EQ(lauf.CreateAuftrag(m_pMandant, &nochmal, pAuftrag, TMonatJahr(4, 2021)), -10);
  for (auto* pFormular : {pGueltig.Get(), pFehlerhaft.Get()}) EXPECT_EQ(pFormular->CommitUpdate(1), 0);

  GetMessageQueue().Clear();
  lauf.PrintHeader();
  EXPECT_EQ(lauf.PrintAllFormulare(), -1);
  // All three certificates carry the same demo person, so the blocks differ by heading and error
  // line alone. They come out as faulty, existing, created although the calls ran created, faulty,
  // existing. Office 1 and 87654322 come from the certificates, not from Ergebnis, which sets 12
  // and 87654321.
  const std::vector<std::string> kErwartet = {
      Z(kRegel),
      Z(""),
      Z(""),
      Z("ZMV V1.0.0.1"),
      Z(kRegel),
      Z(" "),
      Z("Mandant"),
      Z("======="),
      Z("1001 Muster Metallbau GmbH"),
      Z(" "),
      Z("Abgebende Stelle"),
      Z("================"),
      Z("1 Muster Metallbau GmbH"),
      Z("Betriebsnummer: 87654322"),
      Z("Für folgende Formulare kann keine Meldung erstellt werden, da sie fehlerhafte Daten enthalten:"),
      Z(""),
      Z("Entgeltbescheinigung KV bei Krankengeld"),
      Z("Personal: 1 Schmidt, Anna"),
      Z("Vers. Nr.: 12150385S010"),
      Z(" "),
      F("Arbeitsentgelt wird gezahlt bis zum (Abschnitt 1.2):  Das Datum 'kein Datum' ist kein gültiges Datum!"),
      Z("Für folgende Formulare kann keine Meldung erstellt werden, da bereits eine vorhanden ist:"),
      Z(""),
      Z("Entgeltbescheinigung KV bei Krankengeld"),
      Z("Personal: 1 Schmidt, Anna"),
      Z("Vers. Nr.: 12150385S010"),
      Z(" "),
      Z("Für folgende Formulare wurden Meldungen erstellt:"),
      Z(""),
      Z("Entgeltbescheinigung KV bei Krankengeld"),
      Z("Personal: 1 Schmidt, Anna"),
      Z("Vers. Nr.: 12150385S010"),
      Z(" "),
  };
  EXPECT_EQ(QueueZeilen(), kErwartet);
}

// The preview of a run of employment certificates: the demo certificates of
// DSEU and DSNE are listed under their form name and key; the DSAB
// certificate, whose message is provided already, is not.
TEST_F(ProtokollTest, PreviewOfEmploymentCertificates) {
  const auto& demo = host::DemoArbeitsbescheinigungen();
  std::vector<TRef<TZMVFormular>> formulare;
  for (const auto& d : demo) formulare.push_back(testsupport::NeueDemoArbeitsbescheinigung(m_pProjekt.Get(), d));
  // Only the first form gets a stored message, so it is the one the preview has to drop. The other
  // fields of MeldeAuftrag keep their defaults.
  testsupport::SpeichereMeldung(m_pProjekt.Get(), formulare[0].Get(), MeldeAuftrag{.nForm = 2080});

  ZMVEntgelt entgelt(m_pProjekt.Get(), TMonatJahr(), false);
  // The run lists the addresses of these records. Each has its own heap object, so the addresses
  // stay valid when the vector grows; a vector of plain records could move them.
  std::vector<std::unique_ptr<EntgeltFormularDaten>> daten;
  for (size_t i = 0; i < demo.size(); ++i) {
    daten.push_back(std::make_unique<EntgeltFormularDaten>());
    // The certificate lives for one pass of the loop, the record longer: printing happens after
    // the certificates are gone and relies on the records alone.
    BEAArbeitsbescheinigungFormular zert(m_pMandant, formulare[i].Get(), daten.back().get(),
                                         static_cast<DatUebTyp::eFORMULARE>(demo[i].nFormTyp));
    EXPECT_EQ(entgelt.ErstelleAuftragsUebersichtBEA(&zert), 0);
  }
  EXPECT_EQ(daten[0]->GetFehlerStatus(), EntgeltFormularDaten::eStatusExistiert);
  EXPECT_EQ(ZMVEntgeltTestZugang::Anzahl(entgelt), 2u);
  EXPECT_EQ(entgelt.ErstelleAuftragsUebersichtBEA(nullptr), -1);

  // Titled by the form name of the catalogue and the form key.
  auto titel = [&](size_t i) {
    // Builds the expected title from the form itself, so a changed name or key in the demo data
    // does not break the test. Utf8 is needed because Z converts the text back to queue bytes.
    PtString sName;
    formulare[i]->GetFormularName(sName);
    return sName.Utf8() + "|" + std::to_string(formulare[i]->GetFormularKey());
  };
  GetMessageQueue().Clear();
  // Called directly in place of PrintHeader, so the output starts at the sender block without the
  // rule lines and version.
  EXPECT_EQ(entgelt.PrintAbsender(), 0);
  EXPECT_EQ(entgelt.PrintAllFormulare(), 0);
  // These records hold no insurance number text, and the line stays as an empty one where the
  // other records print Vers. Nr.
  const std::vector<std::string> kErwartet = {
      Z(" "),
      Z("Mandant"),
      Z("======="),
      Z("1001 Muster Metallbau GmbH"),
      Z(" "),
      Z("Abgebende Stelle"),
      // The sending office and its company number, as for income
      // certificates.
      Z("================"),
      Z("1 Muster Metallbau GmbH"),
      Z("Betriebsnummer: 87654322"),
      Z("Für folgende Formulare werden Meldungen erstellt:"),
      Z(""),
      Z(titel(1)),
      Z("Personal: 5 Keller, Sophie"),
      Z(""),
      Z(" "),
      Z(""),
      Z(titel(2)),
      Z("Personal: 6 Wolf, Markus"),
      Z(""),
      Z(" "),
  };
  EXPECT_EQ(QueueZeilen(), kErwartet);
}

}  // namespace
