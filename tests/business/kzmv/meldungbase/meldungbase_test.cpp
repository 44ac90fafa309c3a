/*
 * Checks the functions that validate single rows of a certificate form and write them into message
 * or file orders. The first tests build loose rows and look at return codes and at the errors
 * entered in an EntgeltFormularDaten object. The later ones write rows into orders and read the
 * attributes back by number, because a row's field id decides where its value goes. Codes differ
 * by function: the validators answer -1 for a failed check and -2 for a missing object, while the
 * writing functions answer 0 or -1.
 */
#include "meldungbase/meldungbase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entgeltform/entgeltformulardaten.h"
#include "formzmv/tzmvformularset.h"
#include "support/entgelttest.h"

namespace {

using DUEVSatz = EntgeltFormular::DUEVSatz;
using entgelttest::Typ;

// The message type under which the type checks run and a form type has a key; the general type
// serves as the counterpart that switches them off.
constexpr auto kBEA = eZMVMeldeTypArbeitsbescheinigung;

// Builds a row owned by the caller, while the tested functions get only its raw pointer. Form
// field 2176, page 1, the caption and the further form field 2177 are fixed here and come back in
// the error entries.
std::unique_ptr<DUEVSatz> Zeile(int nFeldId, EntgeltFormular::eTYP eTyp = EntgeltFormular::eTypText,
                                EntgeltFormular::eFELDART eArt = EntgeltFormular::eOptional,
                                EntgeltFormular::eDATENBAUSTEIN eBlock = EntgeltFormular::DBKE) {
  return std::make_unique<DUEVSatz>(eBlock, 2176, 1, 0, nFeldId, "ID_ENTG_DBKE_AVEND", "Arbeitsverhältnis Ende", 0,
                                    Typ(2121), eTyp, eArt, std::vector<int>{2177});
}

TEST(MeldungBaseTest, ValidateBetrNr) {
  // The first seven digits are weighted 1, 2, 1, 2 and so on, and the digits of the products are
  // added; the last digit of the sum is the check digit. For 8765432 that is 8+5+6+1+4+6+2 = 32,
  // so 2 is right. For 0123456 the sum is 21, so 1 is right, and 6 is accepted too as 1 plus 5.
  const struct {
    const char* sNummer;
    eZMVMeldeTyp eMeldeTyp;
    int nFormTyp;
    int nErwartet;  // 1 invalid
  } kFaelle[] = {
      {"87654322", kBEA, 2121, 0},
      {"1234561", kBEA, 2121, 0},   // seven digits: tested as 01234561
      {"1234567", kBEA, 2121, 1},   // 01234567 has the wrong check digit
      {"01234566", kBEA, 2222, 0},  // the check digit plus 5
      {"123456789", kBEA, 2121, 1},
      {"10512345", kBEA, 2121, 1},  // right check digit, but range 100 to 110
      {"11100004", kBEA, 2323, 0},  // range 111: the check digit decides
      {"11100000", kBEA, 2323, 1},
      {"00000000", kBEA, 2121, 1},  // no range 000
      {"8765432A", kBEA, 2121, 1},
      {"8765 322", kBEA, 2121, 1},
      {"", kBEA, 2121, 1},
      // Checked whatever the melde type or form type.
      {"", eZMVMeldeTypAllgemein, 2121, 1},
      {"00000000", kBEA, 0, 1},
      {"87654322", eZMVMeldeTypAllgemein, 0, 0},
  };
  // The function answers 1 for an invalid number, not -1 as the validators of rows do.
  for (const auto& fall : kFaelle)
    EXPECT_EQ(MeldungBase::ValidateBetrNr(fall.sNummer, fall.eMeldeTyp, Typ(fall.nFormTyp)), fall.nErwartet)
        << "'" << fall.sNummer << "' " << fall.eMeldeTyp << "/" << fall.nFormTyp;
}

TEST(MeldungBaseTest, ValidateTypByValueType) {
  // For the insurance number the letter S counts as 19, and the weighted digit sum of 12150385S01
  // is 40, so the check digit must be 0: S010 passes and S011 fails. A yes/no row accepts empty,
  // "0" and "1", but not the letter "J".
  const struct {
    EntgeltFormular::eTYP eTyp;
    const char* sWert;
    long nWert;
    const char* sMeldung;  // empty: no error
    eEntgeltErrorTyps eFehlerTyp;
  } kFaelle[] = {
      {EntgeltFormular::eTypZahl, "1.234,50", 0, "", eFehlerAllgemein},  // the digits 1234 remain
      {EntgeltFormular::eTypZahl, "12a", 0, "Falsches Datenformat. Nur nummerische Werte sind zulässig!",
       eFehlerNumerisch},
      {EntgeltFormular::eTypBetrag, "12a", 7, "", eFehlerAllgemein},  // a whole number is not looked at again
      {EntgeltFormular::eTypBetrag, ",5", 0, "Falsches Datenformat. Nur nummerische Werte sind zulässig!",
       eFehlerNumerisch},
      {EntgeltFormular::eTypBetrag, "", 0, "", eFehlerAllgemein},
      {EntgeltFormular::eTypJaNein, "J", 0, "Falsches Datenformat. Ja-Nein Feld", eFehlerPruefung},
      {EntgeltFormular::eTypJaNein, "", 0, "", eFehlerAllgemein},
      {EntgeltFormular::eTypJaNein, "0", 0, "", eFehlerAllgemein},
      {EntgeltFormular::eTypJaNein, "1", 0, "", eFehlerAllgemein},
      {EntgeltFormular::eTypBetriebsnummer, "87654322", 0, "", eFehlerAllgemein},
      {EntgeltFormular::eTypBetriebsnummer, "00000000", 0, "Betriebsnummer '00000000' ist ungültig!",
       eFehlerPruefung},
      {EntgeltFormular::eTypRVNummer, "12150385S010", 0, "", eFehlerAllgemein},
      {EntgeltFormular::eTypRVNummer, "12150385S011", 0, "Rentenversicherungsnummer ist ungültig!", eFehlerPruefung},
      {EntgeltFormular::eTypText, "§$%", 0, "", eFehlerAllgemein},
  };
  for (const auto& fall : kFaelle) {
    auto pFeld = Zeile(7640, fall.eTyp);
    pFeld->Set(PtString(fall.sWert));
    // The number is set after the text, so it counts as the later value; 0 in the table means that
    // no number is set.
    if (fall.nWert) pFeld->Set(fall.nWert);
    // A new object for each case keeps the error count to the errors of that case.
    EntgeltFormularDaten daten;
    int nErgebnis = MeldungBase::ValidateTyp(pFeld.get(), kBEA, Typ(2121), &daten);
    // An empty message in the table stands for a passed check: the result must be 0 and no error
    // may be entered, so there is no entry to look at.
    if (*fall.sMeldung == 0) {
      EXPECT_EQ(nErgebnis, 0) << fall.sWert;
      EXPECT_EQ(daten.GetErrorCount(), 0) << fall.sWert;
      continue;
    }
    EXPECT_EQ(nErgebnis, -1) << fall.sWert;
    // Guards the access to the first entry below, which an empty list would not have.
    ASSERT_EQ(daten.GetErrorCount(), 1) << fall.sWert;
    const DUEVZMVError& fehler = *daten.GetFehlerListe()[0];
    EXPECT_EQ(fehler.m_sMeldung, fall.sMeldung);
    EXPECT_EQ(fehler.m_eTyp, fall.eFehlerTyp);
    // The heading is the row's caption followed by a colon and a blank.
    EXPECT_EQ(fehler.m_sUeberschrift, "Arbeitsverhältnis Ende: ");
    EXPECT_EQ(fehler.m_nFormFeld, 2176);
    EXPECT_EQ(fehler.m_nSeite, 1);
    EXPECT_EQ(fehler.m_vWeitereFormFelder, std::vector<int>{2177});
    // One entered error is enough to move the whole object to the error status.
    EXPECT_EQ(daten.GetFehlerStatus(), EntgeltFormularDaten::eStatusFehler);
  }
}

TEST(MeldungBaseTest, ValidateTypChecksNothingWithoutMeldeOrFormTypeOrObjects) {
  auto pFeld = Zeile(7640, EntgeltFormular::eTypJaNein);
  // The same value fails in a yes/no row in the test above, so a result of 0 here means that the
  // check was skipped.
  pFeld->Set("J");
  EntgeltFormularDaten daten;
  EXPECT_EQ(MeldungBase::ValidateTyp(pFeld.get(), eZMVMeldeTypAllgemein, Typ(2121), &daten), 0);
  EXPECT_EQ(MeldungBase::ValidateTyp(pFeld.get(), kBEA, Typ(0), &daten), 0);
  EXPECT_EQ(MeldungBase::ValidateTyp(nullptr, kBEA, Typ(2121), &daten), -2);
  EXPECT_EQ(MeldungBase::ValidateTyp(pFeld.get(), kBEA, Typ(2121), nullptr), -2);
  // Missing objects are reported by the return code alone and leave no error entry.
  EXPECT_EQ(daten.GetErrorCount(), 0);
}

TEST(MeldungBaseTest, ValidateFeldArt) {
  EntgeltFormularDaten daten;
  // The row has no value, which is allowed as long as it is optional.
  auto pOptional = Zeile(7640, EntgeltFormular::eTypDatum, EntgeltFormular::eOptional);
  EXPECT_EQ(MeldungBase::ValidateFeldArt(pOptional.get(), &daten), 0);

  auto pPflicht = Zeile(7640, EntgeltFormular::eTypJaNein, EntgeltFormular::ePflicht);
  // A mandatory row counts as filled when either of its values is set, here just the text of the
  // No field.
  pPflicht->SetNeinFeld("1");  // only the second value text
  EXPECT_EQ(MeldungBase::ValidateFeldArt(pPflicht.get(), &daten), 0);
  // The second text is cleared first, otherwise it would still fill the row and hide the effect of
  // the impossible date.
  pPflicht->SetNeinFeld("");
  pPflicht->Set(PtDate(31, 2, 2021));  // no calendar date: still empty
  EXPECT_EQ(MeldungBase::ValidateFeldArt(pPflicht.get(), &daten), -1);
  // Exactly one error: the two passed checks before used the same object and entered nothing.
  ASSERT_EQ(daten.GetErrorCount(), 1);
  const DUEVZMVError& fehler = *daten.GetFehlerListe()[0];
  EXPECT_EQ(fehler.m_sUeberschrift, "Arbeitsverhältnis Ende: ");
  EXPECT_EQ(fehler.m_sMeldung, "Pflichtfeld nicht gefüllt!");
  EXPECT_EQ(fehler.m_eTyp, eFehlerFeldbezug);
  EXPECT_EQ(fehler.m_nFormFeld, 2176);

  EXPECT_EQ(MeldungBase::ValidateFeldArt(nullptr, &daten), -2);
  EXPECT_EQ(MeldungBase::ValidateFeldArt(pPflicht.get(), nullptr), -2);
}

// The key equals the form type for 2121, 2222 and 2323, but only together with the certificate
// type. Form type 2222 under the pay type gives 0, as does the unlisted form type 1101.
TEST(MeldungBaseTest, GetMeldeSchluessel) {
  const struct {
    eZMVMeldeTyp eMeldeTyp;
    int nFormTyp, nSchluessel;
  } kFaelle[] = {
      {kBEA, 2121, 2121}, {kBEA, 2222, 2222}, {kBEA, 2323, 2323}, {eZMVMeldeTypEntgelt, 2222, 0},
      {kBEA, 1101, 0},    {kBEA, 0, 0},       {eZMVMeldeTypAllgemein, 2121, 0},
  };
  for (const auto& fall : kFaelle)
    EXPECT_EQ(MeldungBase::GetMeldeSchluessel(fall.eMeldeTyp, Typ(fall.nFormTyp)), fall.nSchluessel)
        << fall.eMeldeTyp << "/" << fall.nFormTyp;
}

// Ids need not be unique in a list. The comparison is by address, so it tells the first row with
// id 7640 from the third, and the pointer found still belongs to the list.
TEST(MeldungBaseTest, GetDUEVSatzByIdAnswersTheFirstOfSeveral) {
  EntgeltFormular::DUEVSatzListe felder;
  felder.push_back(Zeile(7640));
  felder.push_back(Zeile(7650));
  felder.push_back(Zeile(7640));
  EXPECT_EQ(MeldungBase::GetDUEVSatzById(7640, &felder), felder[0].get());
  EXPECT_EQ(MeldungBase::GetDUEVSatzById(7650, &felder), felder[1].get());
  EXPECT_EQ(MeldungBase::GetDUEVSatzById(9999, &felder), nullptr);
  EXPECT_EQ(MeldungBase::GetDUEVSatzById(7640, nullptr), nullptr);
}

// The order functions on real message and file orders of the demo client.
class MeldungBaseAuftragTest : public entgelttest::EntgeltTest {
 protected:
  // An attribute that was not written reads as empty text, which the tests below use to show that
  // a row was skipped.
  static PtString Attribut(TAuftrag& auftrag, int nId) {
    PtString s;
    auftrag.GetAuftrag(nId, s);
    return s;
  }
};

TEST_F(MeldungBaseAuftragTest, HeaderFunctionsWriteNameClientTimeOrdererAndAttributes) {
  // The rows are typed as text but filled with numbers and dates as well; the field id and not the
  // declared type decides how a value is written.
  auto kopf = [](int nId) { return Zeile(nId, EntgeltFormular::eTypText, EntgeltFormular::ePflicht, EntgeltFormular::HEAD); };
  auto p1000 = kopf(1000);
  p1000->Set("Arbeitsbescheinigung|3");
  auto p1010 = kopf(1010);
  p1010->Set(1001L);
  auto p1020 = kopf(1020);
  p1020->Set(PtDateTime(20, 4, 2021, 10, 30, 0));
  auto p1040 = kopf(1040);
  p1040->Set(-7L);
  auto p1095 = kopf(1095);
  p1095->Set("2121");
  auto p1070 = kopf(1070);
  // The row holds a combined key made from 42 and 2. The order gets only the first part, so
  // attribute 1070 reads "42".
  p1070->Set(static_cast<long>(TZMVFormularSet::GetKey(42, 2)));
  auto p1069 = kopf(1069);
  p1069->Set(123L);
  auto p1110 = kopf(1110);
  p1110->Set(PtDate(30, 6, 2021));
  auto p8200 = kopf(8200);
  p8200->Set("1");

  // No writes, or no order: nothing, and 0.
  auto pAuftrag = Meldung();
  // The last argument true suppresses the writing. A missing order is tolerated in the same way,
  // whereas a missing row is an error further down.
  for (DUEVSatz* p : {p1000.get(), p1095.get(), p1070.get()}) {
    EXPECT_EQ(MeldungBase::GenerateAuftragHeader(p, pAuftrag.Get(), true), 0);
    EXPECT_EQ(MeldungBase::GenerateAuftragHeader(p, nullptr, false), 0);
    EXPECT_EQ(MeldungBase::GenerateAuftragFormularHeader(p, pAuftrag.Get(), PtDate::Null(), PtDate::Null(), true), 0);
  }
  EXPECT_TRUE(Attribut(*pAuftrag.Get(), 1095).IsEmpty());
  EXPECT_EQ(MeldungBase::GenerateAuftragHeader(nullptr, pAuftrag.Get(), false), -1);
  EXPECT_EQ(MeldungBase::GenerateAuftragFormularHeader(nullptr, pAuftrag.Get(), PtDate::Null(), PtDate::Null(), false),
            -1);

  for (DUEVSatz* p : {p1000.get(), p1010.get(), p1020.get(), p1040.get(), p1095.get(), p8200.get()})
    EXPECT_EQ(MeldungBase::GenerateAuftragHeader(p, pAuftrag.Get(), false), 0);
  // These values are not read as attributes: name and orderer come from GetAuftrag, and the time
  // of row 1020 comes back as the first of the three dates of GetTermine.
  PtDateTime datum, termin, von, bis;
  PtString sName, sGeber;
  pAuftrag->GetAuftrag(datum, sName, sGeber);
  pAuftrag->GetTermine(termin, von, bis);
  EXPECT_EQ(sName, "Arbeitsbescheinigung|3");
  EXPECT_EQ(sGeber, "-7");
  EXPECT_EQ(pAuftrag->GetMandantNr(), 1001u);
  EXPECT_EQ(termin, PtDateTime(20, 4, 2021, 10, 30, 0));
  EXPECT_EQ(Attribut(*pAuftrag.Get(), 1095), "2121");
  // Field id 8200 belongs to neither header function: both answer 0 and write nothing.
  EXPECT_TRUE(Attribut(*pAuftrag.Get(), 8200).IsEmpty());

  // A second order is needed because both functions write 1095; on the first one the value could
  // come from the earlier calls.
  auto pZweit = Meldung();
  for (DUEVSatz* p : {p1070.get(), p1069.get(), p1110.get(), p1095.get(), p8200.get()})
    EXPECT_EQ(MeldungBase::GenerateAuftragFormularHeader(p, pZweit.Get(), PtDate::Null(), PtDate::Null(), false), 0);
  EXPECT_EQ(Attribut(*pZweit.Get(), 1070), "42");
  EXPECT_EQ(Attribut(*pZweit.Get(), 1069), "123");
  // A date is written as text with two-digit day and month.
  EXPECT_EQ(Attribut(*pZweit.Get(), 1110), "30.06.2021");
  EXPECT_EQ(Attribut(*pZweit.Get(), 1095), "2121");
  EXPECT_TRUE(Attribut(*pZweit.Get(), 8200).IsEmpty());
}

// Both ends are cut to the first day of their month: the caller's 15 March becomes 1 March, and 20
// April in row 1140 becomes 1 April.
TEST_F(MeldungBaseAuftragTest, PeriodRunsFromTheCallersStartToTheMonthOfRow1140) {
  auto p1130 = Zeile(1130, EntgeltFormular::eTypDatum, EntgeltFormular::ePflicht, EntgeltFormular::HEAD);
  p1130->Set(PtDate(1, 1, 2021));
  auto p1140 = Zeile(1140, EntgeltFormular::eTypDatum, EntgeltFormular::ePflicht, EntgeltFormular::HEAD);
  p1140->Set(PtDate(20, 4, 2021));
  auto pAuftrag = Meldung();
  // Row 1130 changes only its own call's start.
  EXPECT_EQ(MeldungBase::GenerateAuftragFormularHeader(p1130.get(), pAuftrag.Get(), PtDate(15, 3, 2021),
                                                       PtDate::Null(), false),
            0);
  // The row is not written as an attribute either, so a call with row 1130 leaves no trace in the
  // order.
  EXPECT_TRUE(Attribut(*pAuftrag.Get(), 1130).IsEmpty());
  EXPECT_EQ(MeldungBase::GenerateAuftragFormularHeader(p1140.get(), pAuftrag.Get(), PtDate(15, 3, 2021),
                                                       PtDate::Null(), false),
            0);
  PtDateTime termin, von, bis;
  pAuftrag->GetTermine(termin, von, bis);
  // The start is March, from the caller's date, and not 1 January from row 1130 of the call
  // before.
  EXPECT_EQ(von, PtDateTime(1, 3, 2021, 0, 0, 0));
  EXPECT_EQ(bis, PtDateTime(1, 4, 2021, 0, 0, 0));
}

TEST_F(MeldungBaseAuftragTest, FillAuftragAndGenerateDateiSplitFileAndMessageLevel) {
  EntgeltFormular::DUEVSatzListe felder;
  // The tests below use these rows by position: 0 is a header row, 1 a row of a data block, 2 a
  // row without a field id.
  felder.push_back(Zeile(1030, EntgeltFormular::eTypText, EntgeltFormular::ePflicht, EntgeltFormular::HEAD));
  felder.push_back(Zeile(7640));
  felder.push_back(Zeile(0));  // no field id: never written
  felder[0]->Set("Muster Metallbau");
  felder[1]->Set("31.03.2021");
  felder[2]->Set("x");

  auto pMeldung = Meldung();
  // With false as the last argument the order is filled at message level: header rows are passed
  // over, still with result 0, and data rows are written.
  for (const auto& p : felder) EXPECT_EQ(MeldungBase::FillAuftrag(p.get(), pMeldung.Get(), false), 0);
  EXPECT_TRUE(Attribut(*pMeldung.Get(), 1030).IsEmpty());
  EXPECT_EQ(Attribut(*pMeldung.Get(), 7640), "31.03.2021");
  EXPECT_TRUE(Attribut(*pMeldung.Get(), 0).IsEmpty());

  auto pDatei = Meldung();
  // With true the header row is written, which the same call at message level skipped.
  EXPECT_EQ(MeldungBase::FillAuftrag(felder[0].get(), pDatei.Get(), true), 0);
  EXPECT_EQ(Attribut(*pDatei.Get(), 1030), "Muster Metallbau");
  EXPECT_EQ(MeldungBase::FillAuftrag(nullptr, pDatei.Get(), true), -1);
  // A missing order is an error here, unlike in the header functions, which answer 0 for it.
  EXPECT_EQ(MeldungBase::FillAuftrag(felder[0].get(), nullptr, true), -1);

  auto pDatei2 = Meldung();
  // Runs over the whole list at file level, so the header row arrives and the data row 7640 does
  // not.
  EXPECT_EQ(MeldungBase::GenerateDatei(pDatei2.Get(), &felder), 0);
  EXPECT_EQ(Attribut(*pDatei2.Get(), 1030), "Muster Metallbau");
  EXPECT_TRUE(Attribut(*pDatei2.Get(), 7640).IsEmpty());
  // Without an order or a list there is nothing to do, and that is not reported as an error.
  EXPECT_EQ(MeldungBase::GenerateDatei(nullptr, &felder), 0);
  EXPECT_EQ(MeldungBase::GenerateDatei(pDatei2.Get(), nullptr), 0);
}

}  // namespace
