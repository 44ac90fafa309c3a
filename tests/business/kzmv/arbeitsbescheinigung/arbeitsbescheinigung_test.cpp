/*
 * Builds certificates of the form types 2121, 2222 and 2323 and checks the rows they register, the
 * blocks they mark present and the values they hand over to an order. The constructor gets a
 * stored form or an order reader and fills the row list; the tests then look rows up by id, set
 * values on them and read the order's attributes back. Certificate and test share the result
 * record, which the constructor fills and the certificate keeps pointing to. Settings and periods
 * are stored before the certificate is built, because it takes them over from there. Row counts
 * and ids are exact, so a changed catalogue row shows up here.
 */
#include "arbeitsbescheinigung/arbeitsbescheinigung.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "bbase/zmvdata.h"
#include "objdb/clock.h"
#include "support/entgelttest.h"
#include "trq/fvassert.h"

// The private block set and registration, reached by the tests.
struct BEAArbeitsbescheinigungZugriff {
  using Zert = BEAArbeitsbescheinigungFormular;
  // Takes the block from the row passed in; whether the block then counts as present can depend on
  // that row's id and value. The struct stands outside the anonymous namespace below: moved
  // inside, it would be a different type from the one the other class can name.
  static void AddDatenbaustein(Zert& zert, Zert::DUEVSatz* pFeld) { zert.AddDatenbaustein(pFeld); }
  // Asks for the certificate's own form type. Besides the return value, sText is set to "J" or
  // "N", also when the block is absent.
  static bool HasDatenBaustein(const Zert& zert, EntgeltFormular::eDATENBAUSTEIN e, PtString& sText) {
    return zert.HasDatenBaustein(e, zert.GetFormularTyp(), sText);
  }
  // Registers one row at run time, with everything fixed except the form type names and the field
  // id. sFormTypen is a list separated by semicolons, and "2195;2196" gives the form item for yes
  // and the one for no.
  static void Zeile(Zert& zert, const char* sFormTypen, int nFeldId) {
    zert.AddFeldZuordnung(eZMVMeldeTypArbeitsbescheinigung, EntgeltFormular::DBKE, sFormTypen, "2195;2196", 1,
                          nFeldId, "ID_ENTG_DBKE_TEST", "Test", 0, EntgeltFormular::eTypJaNein,
                          EntgeltFormular::eOptional, {});
  }
};

namespace {

using entgelttest::Typ;
using Zugriff = BEAArbeitsbescheinigungZugriff;
using DUEVSatz = EntgeltFormular::DUEVSatz;

// Keeps the order of registration, which the test of the order's head rows compares as well.
std::vector<int> FeldIds(const BEAArbeitsbescheinigungFormular& zert) {
  std::vector<int> v;
  for (const auto& pFeld : zert.GetFelder()) v.push_back(pFeld->m_nFeldId);
  return v;
}

// Linear search that returns the first match; ids are unique within a certificate, as the row
// count test checks. The pointer still belongs to the certificate and dies with it, and it allows
// changes to the row although the certificate is const. A row that the form type lacks gives
// nullptr, so callers that dereference at once rely on a row known to exist.
DUEVSatz* Feld(const BEAArbeitsbescheinigungFormular& zert, int nFeldId) {
  for (const auto& pFeld : zert.GetFelder())
    if (pFeld->m_nFeldId == nFeldId) return pFeld.get();
  return nullptr;
}

// The shared fixture supplies the client, the project and the helpers for stored forms and orders.
// The id built here for type 2121 is 2121 * 100 + 21 = 212121, the same number that orders carry
// in attribute 1003.
class BEATest : public entgelttest::EntgeltTest {
 protected:
  // A stored employment certificate of the form type (catalogue id: type
  // times 100 plus the year).
  TRef<TZMVFormular> BEAFormular(int nTyp) { return Formular(static_cast<unsigned long>(nTyp) * 100 + 21); }
};

// Builds two certificates per form type from the same stored form, one with a result record and
// one without, and compares their rows. The totals are literal: a row added to the catalogue for
// one type changes that type's number, and 937 is repeated in the constructor test.
TEST_F(BEATest, RowsKeptPerFormTypeWithAndWithoutResultRecord) {
  const struct {
    int nTyp;
    size_t nMitErgebnis;
  } kFaelle[] = {{2121, 937}, {2222, 916}, {2323, 481}};
  for (const auto& fall : kFaelle) {
    auto pFormular = BEAFormular(fall.nTyp);
    // Declared before the certificate, which keeps a pointer to it, so that it is destroyed after
    // the certificate.
    EntgeltFormularDaten daten;
    BEAArbeitsbescheinigungFormular zert(m_pMandant, pFormular.Get(), &daten, Typ(fall.nTyp));
    EXPECT_EQ(zert.GetMeldeTyp(), eZMVMeldeTypArbeitsbescheinigung);
    EXPECT_EQ(zert.GetFelder().size(), fall.nMitErgebnis) << fall.nTyp;
    std::vector<int> vIds = FeldIds(zert);
    // The set drops duplicates, so equal sizes mean that no id occurs twice. Feld() depends on
    // this, since it would hide a second row with the same id.
    EXPECT_EQ(std::set<int>(vIds.begin(), vIds.end()).size(), vIds.size()) << fall.nTyp;
    // Form type 0 marks a row that is not tied to one type. Any other value must be the
    // certificate's own, or a row of a different form type has slipped through the selection.
    for (const auto& pFeld : zert.GetFelder())
      EXPECT_TRUE(pFeld->m_eFormularTyp == 0 || pFeld->m_eFormularTyp == fall.nTyp) << pFeld->m_nFeldId;
    // One message record, the certificate's own; the three DSNE rows of
    // form types "None" stand in every certificate.
    const EntgeltFormular::eDATENBAUSTEIN eSatz = fall.nTyp == 2121   ? EntgeltFormular::DSAB
                                                  : fall.nTyp == 2222 ? EntgeltFormular::DSEU
                                                                      : EntgeltFormular::DSNE;
    // Row 1500 exists for all three types but carries a different block in each: DSAB for 2121,
    // DSEU for 2222 and DSNE for 2323.
    EXPECT_EQ(Feld(zert, 1500)->m_eDatenbaustein, eSatz) << fall.nTyp;
    for (const auto& pFeld : zert.GetFelder()) {
      auto e = pFeld->m_eDatenbaustein;
      bool bSatz = e == EntgeltFormular::DSAB || e == EntgeltFormular::DSEU || e == EntgeltFormular::DSNE;
      // Rows of type 0 are left out because 84104 to 84106 are DSNE in every certificate. Without
      // this condition they would fail for 2121, where DSAB is expected, and for 2222, where DSEU
      // is.
      if (bSatz && pFeld->m_eFormularTyp != 0) {
        EXPECT_EQ(e, eSatz) << fall.nTyp << ": " << pFeld->m_nFeldId;
      }
    }
    for (int nId : {84104, 84105, 84106}) EXPECT_EQ(Feld(zert, nId)->m_eDatenbaustein, EntgeltFormular::DSNE);

    // Without a result record only the rows of melde type 0.
    BEAArbeitsbescheinigungFormular ohne(m_pMandant, pFormular.Get(), nullptr, Typ(fall.nTyp));
    EXPECT_EQ(ohne.GetFelder().size(), 26u) << fall.nTyp;
    // The melde type depends on the result record as well: the same form and form type gave
    // eZMVMeldeTypArbeitsbescheinigung above, where one was passed.
    EXPECT_EQ(ohne.GetMeldeTyp(), eZMVMeldeTypAllgemein);
  }
}

// Compares chosen rows attribute by attribute. Captions are matched character for character,
// including their misspellings, so correcting a caption in the catalogue means changing it here
// too.
TEST_F(BEATest, SpotRowsOfTheCatalogue) {
  const struct {
    int nTyp;
    // An id identifies a row only together with the form type: 7010 has item 4204 in all three,
    // but lies on page 4, 3 or 1 with a different section in its caption. In the numbered groups
    // the last two digits are the group minus one, so 74100 is MONATBEG1 and 74124 is MONATBEG25.
    int nFeldId;
    // nFormFeldNein is 0 unless the row has a second item for "no", as 88012 has with 9222 and
    // 9223. Rows without a place on the form, such as 1740, have 0 for the item and for the page.
    int nFormFeld, nFormFeldNein, nSeite;
    const char* sIdName;  // short name
    const char* sBeschreibung;
    EntgeltFormular::eTYP eTyp;
    EntgeltFormular::eFELDART eArt;
  } kZeilen[] = {
      // DBSB group 60, on page 5 for the two employment certificates, page 6 for secondary income.
      {2121, 87159, 6227, 0, 5, "PERSBYGRBEG60", "Datum der Änderung der Personengruppe/Beitragsgruppe (Abschnitt 10.3)",
       EntgeltFormular::eTypDatum, EntgeltFormular::eOptional},
      {2222, 87259, 6228, 0, 5, "BYGRB60", "Beitragsgruppe (Abschnitt 10.3)", EntgeltFormular::eTypText,
       EntgeltFormular::eOptional},
      {2323, 87359, 6229, 0, 6, "PERSGRB60", "Personengruppe (Abschnitt 11.2)", EntgeltFormular::eTypZahl,
       EntgeltFormular::eOptional},
      // DBSE groups 5 and 12 from their item lists.
      {2121, 72504, 6017, 0, 5, "AESTEDATBEG5", "Datum der Änderung steuerlicher Eckdaten (Abschnitt 10.1)",
       EntgeltFormular::eTypDatum, EntgeltFormular::eOptional},
      {2121, 72204, 6021, 0, 5, "STKL5", "Steuerklasse des Arbeitnehmers (Abschnitt 10.1)", EntgeltFormular::eTypBetrag,
       EntgeltFormular::eOptional},
      {2222, 72304, 6025, 0, 5, "FKT5", "Faktor (Abschnitt 10.1)", EntgeltFormular::eTypBetrag,
       EntgeltFormular::eOptional},
      {2222, 72404, 6029, 0, 5, "KINDFRB5", "Kinderfreibetrag (Abschnitt 10.1)", EntgeltFormular::eTypBetrag,
       EntgeltFormular::eOptional},
      {2121, 72411, 6048, 0, 5, "KINDFRB12", "Kinderfreibetrag (Abschnitt 10.1)", EntgeltFormular::eTypBetrag,
       EntgeltFormular::eOptional},
      // DBEN: month group 25 has its own items; only group 1 is mandatory.
      {2121, 74124, 3710, 0, 3, "MONATBEG25", "Meldemonat Beginn", EntgeltFormular::eTypDatum,
       EntgeltFormular::eOptional},
      {2121, 74224, 3711, 0, 3, "MONATEND25", "Meldemonat Ende", EntgeltFormular::eTypDatum,
       EntgeltFormular::eOptional},
      {2121, 74100, 3351, 0, 3, "MONATBEG1", "Meldemonat Beginn", EntgeltFormular::eTypDatum,
       EntgeltFormular::ePflicht},
      {2121, 74600, 3353, 0, 3, "KENNZRK1", "Kennzeichen Rechtskreis", EntgeltFormular::eTypText,
       EntgeltFormular::ePflicht},
      {2121, 74623, 3491, 0, 3, "KENNZRK24", "Kennzeichen Rechtskreis", EntgeltFormular::eTypText,
       EntgeltFormular::eOptional},
      {2121, 75723, 3786, 0, 3, "MIAEND24", "Ende der Minderung des Arbeitsentgeltes", EntgeltFormular::eTypDatum,
       EntgeltFormular::eOptional},
      // DBNE: the one-off net pay lies outside the 83000 range.
      {2323, 10000, 3358, 0, 2, "NETTOEINMAL1", "Einmalig gezahltes Nettoentgelt (Abschnitt 7.)",
       EntgeltFormular::eTypBetrag, EntgeltFormular::eOptional},
      {2323, 10023, 3565, 0, 2, "NETTOEINMAL24", "Einmalig gezahltes Nettoentgelt (Abschnitt 7.)",
       EntgeltFormular::eTypBetrag, EntgeltFormular::eOptional},
      {2323, 83900, 3359, 0, 2, "AZWOECH1", "Arbeitszeit wöchentlich (Abschnitt 7.)", EntgeltFormular::eTypBetrag,
       EntgeltFormular::ePflicht},
      {2323, 83901, 3368, 0, 2, "AZWOECH2", "Arbeitszeit wöchentlich (Abschnitt 7.)", EntgeltFormular::eTypBetrag,
       EntgeltFormular::eOptional},
      // Captions keep their slips.
      {2121, 73905, 6323, 0, 5, "AZAEBEG6", "Datum der Arbeitszeitänderung (Abschnitt v)", EntgeltFormular::eTypDatum,
       EntgeltFormular::eOptional},
      {2222, 86119, 3560, 0, 2, "MONATBEGEU20", "Meldemonat Beginnv", EntgeltFormular::eTypDatum,
       EntgeltFormular::eOptional},
      {2222, 86219, 3561, 0, 2, "MONATENDEU20", "Meldemonat Endev", EntgeltFormular::eTypDatum,
       EntgeltFormular::eOptional},
      {2121, 1740, 0, 0, 0, "NAME", "Datenbausten DBNA vorhanden", EntgeltFormular::eTypText, EntgeltFormular::ePflicht},
      {2121, 1020, 0, 0, 0, "AUFTRAGSDATUM", "Erstellungsatum des Auftrags", EntgeltFormular::eTypDatum,
       EntgeltFormular::ePflicht},
      // Yes/no pairs, employer blocks by form type, the consent row.
      {2121, 88012, 9222, 9223, 5, "KNAPPRV", "AN gehört der knappschaftl. Rentenversicherung an (Abschnitt 10.2)",
       EntgeltFormular::eTypJaNein, EntgeltFormular::ePflicht},
      {2222, 8706, 2202, 2920, 1, "AVUWFWZ", "Unwiderrufliche Freistellung mit Weiterzahlung (Abschnitt 2.3)",
       EntgeltFormular::eTypJaNein, EntgeltFormular::eOptional},
      {2121, 7010, 4204, 0, 4, "NAME1AG", "Name des Arbeitgebers (Abschnitt 9.)", EntgeltFormular::eTypText,
       EntgeltFormular::ePflicht},
      {2222, 7010, 4204, 0, 3, "NAME1AG", "Name des Arbeitgebers (Abschnitt 8.)", EntgeltFormular::eTypText,
       EntgeltFormular::ePflicht},
      {2323, 7010, 4204, 0, 1, "NAME1AG", "Name des Arbeitgebers (Abschnitt 6.)", EntgeltFormular::eTypText,
       EntgeltFormular::ePflicht},
      {2323, 88010, 6250, 0, 1, "BYGRA", "Beitragsgruppe A (Abschnitt 2.)", EntgeltFormular::eTypText,
       EntgeltFormular::ePflicht},
      {2222, 88010, 6250, 0, 5, "BYGRA", "Beitragsgruppe A (Abschnitt 10.2)", EntgeltFormular::eTypText,
       EntgeltFormular::ePflicht},
      {2323, 8200, 2911, 0, 1, "ZUSTIMMUNG",
       "Die elektronische Übermittlung erfolgt auf Wunsch und mit Zustimmung durch den Arbeitnehmer",
       EntgeltFormular::eTypText, EntgeltFormular::ePflicht},
      {2121, 84106, 0, 0, 0, "AVBEG", "Beginn des Arbeitsverhältnisses Nebeneinkommensbescheinigung",
       EntgeltFormular::eTypZahl, EntgeltFormular::ePflicht},
      {2222, 75859, 4477, 0, 3, "FEHLBEG60", "Beginn der Fehlzeit (Abschnitt 6.)", EntgeltFormular::eTypDatum,
       EntgeltFormular::eOptional},
      {2121, 75959, 4479, 0, 4, "FEHLART60", "Art der Fehlzeit (Abschnitt 7.)", EntgeltFormular::eTypText,
       EntgeltFormular::eOptional},
  };
  for (int nTyp : {2121, 2222, 2323}) {
    auto pFormular = BEAFormular(nTyp);
    EntgeltFormularDaten daten;
    BEAArbeitsbescheinigungFormular zert(m_pMandant, pFormular.Get(), &daten, Typ(nTyp));
    for (const auto& z : kZeilen) {
      // The table mixes the form types; lines of another type wait for their own pass, so one
      // certificate per type is enough.
      if (z.nTyp != nTyp) continue;
      const DUEVSatz* pFeld = Feld(zert, z.nFeldId);
      // ASSERT instead of EXPECT, because the next lines dereference the pointer. A missing row
      // therefore ends the whole test, including the form types still to come.
      ASSERT_NE(pFeld, nullptr) << nTyp << ": " << z.nFeldId;
      EXPECT_EQ(pFeld->m_nFormFeld, z.nFormFeld) << z.nFeldId;
      EXPECT_EQ(pFeld->m_nFormFeldNein, z.nFormFeldNein) << z.nFeldId;
      EXPECT_EQ(pFeld->m_nSeite, z.nSeite) << z.nFeldId;
      EXPECT_EQ(pFeld->m_sKurzName, z.sIdName) << z.nFeldId;
      EXPECT_EQ(pFeld->m_sBeschreibung, z.sBeschreibung) << z.nFeldId;
      EXPECT_EQ(pFeld->m_eTyp, z.eTyp) << z.nFeldId;
      EXPECT_EQ(pFeld->m_eFeldArt, z.eArt) << z.nFeldId;
    }
  }
}

// Checks presence alone, in both directions: a row that is missing and a row that should not be
// there both fail. This catches a wrong list of form types that the totals would miss if two
// errors cancelled out.
TEST_F(BEATest, RowsThatBelongToSomeFormTypesOnly) {
  const struct {
    int nFeldId;
    bool b2121, b2222, b2323;
  } kFaelle[] = {
      {88012, true, false, false}, {88013, true, false, false}, {88014, true, true, true},
      {74624, false, false, false},  // the legal-area code stops at group 24
      {74124, true, false, false},  {84104, true, true, true},  {84105, true, true, true},
      {84100, false, false, true},  {8100, true, true, false},  {7620, true, false, false},
      {8719, false, true, false},   {8411, false, false, true}, {72100, true, true, false},
      {87001, true, true, false},   {87000, true, true, false},  // DBSB of 2323 has no head rows
  };
  for (int nTyp : {2121, 2222, 2323}) {
    auto pFormular = BEAFormular(nTyp);
    EntgeltFormularDaten daten;
    BEAArbeitsbescheinigungFormular zert(m_pMandant, pFormular.Get(), &daten, Typ(nTyp));
    for (const auto& fall : kFaelle) {
      // Picks the column of the current form type; 8719, for example, is expected for 2222 and
      // must be absent for the other two.
      bool bErwartet = nTyp == 2121 ? fall.b2121 : nTyp == 2222 ? fall.b2222 : fall.b2323;
      EXPECT_EQ(Feld(zert, fall.nFeldId) != nullptr, bErwartet) << nTyp << ": " << fall.nFeldId;
    }
  }
}

TEST_F(BEATest, ConstructorReadsNamePeriodAndSettings) {
  // Stored before the certificate is built, so that IsUrlaubEntgelt() below can be true. Run()
  // returns 0 on success.
  ASSERT_EQ(PtStatement(*m_pMandant->GetBase(),
                        "INSERT INTO lohn_wert(lohn_typ, schluessel, name, art, wert) VALUES (2, 1, 'ElenaUrlaubEntgelt', 5, '1')")
                .Run(),
            0);
  auto pFormular = BEAFormular(2121);
  PtDate von(1, 1, 2020), bis(31, 12, 2020);
  // A change to the stored form is framed by BeginUpdate and CommitUpdate. It has to be committed
  // before the certificate is constructed, which takes its period from the form.
  ASSERT_EQ(pFormular->BeginUpdate(), 0);
  ASSERT_EQ(pFormular->SetPeriode(von, bis), 0);
  ASSERT_EQ(pFormular->CommitUpdate(0), 0);

  EntgeltFormularDaten daten;
  BEAArbeitsbescheinigungFormular zert(m_pMandant, pFormular.Get(), &daten, Typ(2121));
  // The record is output too: the constructor writes name and melde type into the caller's object.
  EXPECT_EQ(daten.m_Name, "Arbeitsbescheinigung|1");
  EXPECT_EQ(daten.m_eMeldeTyp, eZMVMeldeTypArbeitsbescheinigung);
  EXPECT_EQ(zert.GetFormularDaten(), &daten);
  EXPECT_EQ(zert.GetTZMVFormular(), pFormular.Get());
  // Null because this certificate comes from a stored form; one built from an order returns its
  // reader here.
  EXPECT_EQ(zert.GetZMVTAuftragReader(), nullptr);
  EXPECT_EQ(zert.GetMandantNr(), static_cast<int>(m_pMandant->GetMandantNr()));
  EXPECT_EQ(zert.GetAbsenderBetrNr(), "87654322");
  EXPECT_EQ(zert.GetZeitraumVon(), von);
  EXPECT_EQ(zert.GetZeitraumBis(), bis);
  EXPECT_TRUE(zert.IsUrlaubEntgelt());

  // Without a client: nothing read, the rows all the same.
  BEAArbeitsbescheinigungFormular ohne(nullptr, pFormular.Get(), &daten, Typ(2121));
  // A null client is accepted and yields defaults. The setting reads false although its row is in
  // the database, while the row list is the full 937, so registration does not need the client.
  EXPECT_EQ(ohne.GetMandantNr(), 0);
  EXPECT_TRUE(ohne.GetAbsenderBetrNr().IsEmpty());
  EXPECT_FALSE(ohne.IsUrlaubEntgelt());
  EXPECT_EQ(ohne.GetFelder().size(), 937u);
}

// Guards the list of employees in ZMVData, which an income certificate still in use relies on,
// against a second certificate built for the same client.
TEST_F(BEATest, IncomeCertificateKeepsItsEmployeeChain) {
  auto pEntgelt = Formular(110121, 1);
  auto pBEA = BEAFormular(2121);
  TRef<ZMVData> data;
  ASSERT_EQ(m_pProjekt->GetZMVData(data.Out()), 0);
  EntgeltFormular entgelt(m_pMandant, pEntgelt.Get(), nullptr, Typ(1101));
  // Set by hand after the income certificate exists. The second entry is employee 1 with bit 27
  // set, that is 134217729.
  data->m_ANVector = {1, 1 | (1ul << 27)};  // as the income certificate's filling loaded it
  {
    // The inner scope ends the certificate's life before the comparison, so neither its
    // constructor nor its destructor may touch the list.
    EntgeltFormularDaten daten;
    BEAArbeitsbescheinigungFormular zert(m_pMandant, pBEA.Get(), &daten, Typ(2121));
  }
  EXPECT_EQ(data->m_ANVector, (std::vector<unsigned long>{1, 1 | (1ul << 27)}));
}

// A certificate built from an order registers a short fixed list instead of the catalogue for its
// type, and takes its name from the order.
TEST_F(BEATest, FromOrderHasTheTwentyThreeHeadRows) {
  auto pAuftrag = Meldung("Arbeitsbescheinigung|7");
  // Gives the order the catalogue id of the form, 2121 * 100 + 21, before the reader is created on
  // it.
  pAuftrag->SetAuftrag(1003, PtString(212121));
  ZMVTAuftragReader leser(pAuftrag.Get(), m_pProjekt.Get());
  EntgeltFormularDaten daten;
  BEAArbeitsbescheinigungFormular zert(m_pMandant, &leser, &daten, Typ(2121));
  // Compares ids and sequence. The sequence is not ascending, 1067 stands before 1063 and 1070
  // after 1095, so sorting the registration would fail here. Row 1140, the last one, is missing
  // from certificates built from a stored form, which matters for the period in GenerateAll.
  EXPECT_EQ(FeldIds(zert), (std::vector<int>{1000, 1010, 1020, 1030, 1040, 1050, 1060, 1067, 1063, 1065, 1090, 1092,
                                             1095, 1070, 1080, 1069, 1085, 1150, 1100, 1110, 1120, 1130, 1140}));
  EXPECT_EQ(Feld(zert, 1020)->m_sBeschreibung, "Erstellungsatum des Auftrags");
  EXPECT_EQ(Feld(zert, 1085)->m_eFeldArt, EntgeltFormular::eOptional);
  EXPECT_EQ(Feld(zert, 1065)->m_eTyp, EntgeltFormular::eTypBetriebsnummer);
  EXPECT_EQ(daten.m_Name, "Arbeitsbescheinigung|7");
  EXPECT_EQ(zert.GetMeldeTyp(), eZMVMeldeTypArbeitsbescheinigung);
  // The certificate points to the caller's reader, which therefore has to live at least as long.
  EXPECT_EQ(zert.GetZMVTAuftragReader(), &leser);
  // Period and sender stay empty although a client was passed, because there is no stored form
  // behind this certificate.
  EXPECT_FALSE(zert.GetZeitraumVon().IsDate());
  EXPECT_FALSE(zert.GetZeitraumBis().IsDate());
  EXPECT_TRUE(zert.GetAbsenderBetrNr().IsEmpty());
  auto pZiel = Meldung();
  // The target order is a real one, so the -1 comes from the certificate: built from an order, it
  // has no stored form to link.
  EXPECT_EQ(zert.SetFormRelation(pZiel.Get(), TMonatJahr(4, 2021)), -1);
}

TEST_F(BEATest, UnknownFormTypeNameRegistersNothing) {
  // Assertions are collected globally, so leftovers of earlier tests would spoil the check for an
  // empty list below.
  FV_ClearAssertions();
  // Installed before the certificate is built. The comparison of all captured lines further down
  // thus also shows that the constructor displayed nothing.
  vakit::CapturingDisplay anzeige;
  auto pFormular = BEAFormular(2222);
  EntgeltFormularDaten daten;
  BEAArbeitsbescheinigungFormular zert(m_pMandant, pFormular.Get(), &daten, Typ(2222));
  EXPECT_TRUE(FV_Assertions().empty());  // no row of the catalogue has one
  const size_t nVorher = zert.GetFelder().size();

  // "Arbeitsbescheinigung" is no known form type name; "Arbbesch" and "ArbbeschDSEU" below are.
  // The row is dropped, with one assertion and one message.
  Zugriff::Zeile(zert, "Arbeitsbescheinigung", 99001);
  EXPECT_EQ(zert.GetFelder().size(), nVorher);
  // Has to hold before element 0 is read. The assertion text carries the field id, while the
  // displayed line names just the unknown form type.
  ASSERT_EQ(FV_Assertions().size(), 1u);
  EXPECT_NE(FV_Assertions()[0].text.find("99001"), std::string::npos);
  EXPECT_NE(FV_Assertions()[0].text.find("Arbeitsbescheinigung"), std::string::npos);
  EXPECT_EQ(anzeige.Lines(),
            std::vector<std::string>{"F: Unbekannter FormularTyp in AddFeldZuordnung verwendet: Arbeitsbescheinigung"});

  // Two names, one of them the certificate's: one row of that type.
  Zugriff::Zeile(zert, "Arbbesch;ArbbeschDSEU", 99002);
  ASSERT_EQ(zert.GetFelder().size(), nVorher + 1);
  // New rows go to the end, so back() is the one just registered. The name list is reduced to the
  // certificate's own type 2222.
  EXPECT_EQ(zert.GetFelder().back()->m_eFormularTyp, 2222);
  EXPECT_EQ(zert.GetFelder().back()->m_nFormFeld, 2195);
  EXPECT_EQ(zert.GetFelder().back()->m_nFormFeldNein, 2196);
  // Leaves the global list empty for the tests that follow.
  FV_ClearAssertions();
}

// A block becomes present through AddDatenbaustein, which for some blocks looks at the row's id
// and value. For DBAB, row 7170 does not count even when filled, and 7190 counts with "12345" but
// not when empty. DBSE and DBNB are marked by an empty row. Each case gets a new certificate,
// since the set of blocks would otherwise carry over.
TEST_F(BEATest, BlocksMarkedPresentByTheirDecidingFields) {
  const struct {
    int nTyp;
    int nFeldId;
    const char* sWert;  // empty: no value
    EntgeltFormular::eDATENBAUSTEIN eBlock;
    bool bVorhanden;
  } kFaelle[] = {
      {2121, 7170, "DBAB", EntgeltFormular::DBAB, false},  // the identifier does not decide
      {2121, 7190, "", EntgeltFormular::DBAB, false},
      {2121, 7190, "12345", EntgeltFormular::DBAB, true},
      {2121, 75801, "01.02.2021", EntgeltFormular::DBFZ_BEA, false},  // group 2 does not decide
      {2121, 75900, "1", EntgeltFormular::DBFZ_BEA, true},
      {2121, 7610, "DBHA", EntgeltFormular::DBHA, false},
      {2121, 7620, "30", EntgeltFormular::DBHA, true},
      {2323, 8411, "DBHN", EntgeltFormular::DBHN, false},
      {2323, 84114, "01.03.2021", EntgeltFormular::DBHN, true},
      {2121, 7210, "", EntgeltFormular::DBSE, true},  // any other block: always
      {2323, 8410, "", EntgeltFormular::DBNB, true},
  };
  for (const auto& fall : kFaelle) {
    auto pFormular = BEAFormular(fall.nTyp);
    EntgeltFormularDaten daten;
    BEAArbeitsbescheinigungFormular zert(m_pMandant, pFormular.Get(), &daten, Typ(fall.nTyp));
    DUEVSatz* pFeld = Feld(zert, fall.nFeldId);
    ASSERT_NE(pFeld, nullptr) << fall.nFeldId;
    // For an empty string the row is left as the constructor made it, which is the case without a
    // value.
    if (*fall.sWert) pFeld->Set(fall.sWert);
    // Starts with a value that is neither "J" nor "N", so the check below proves that sText is
    // written even when the answer is false.
    PtString sText("?");
    EXPECT_FALSE(Zugriff::HasDatenBaustein(zert, fall.eBlock, sText));
    EXPECT_EQ(sText, "N");
    Zugriff::AddDatenbaustein(zert, pFeld);
    EXPECT_EQ(Zugriff::HasDatenBaustein(zert, fall.eBlock, sText), fall.bVorhanden) << fall.nFeldId;
    EXPECT_EQ(sText, fall.bVorhanden ? "J" : "N") << fall.nFeldId;
  }
}

// Sets rows of different blocks and follows where each value ends up: in the order's header, in an
// attribute, or nowhere.
TEST_F(BEATest, GenerateAllWritesHeaderPeriodAndMessageValues) {
  auto pFormular = BEAFormular(2121);
  PtDate von(15, 3, 2021), bis(20, 4, 2021);
  ASSERT_EQ(pFormular->BeginUpdate(), 0);
  ASSERT_EQ(pFormular->SetPeriode(von, bis), 0);
  ASSERT_EQ(pFormular->CommitUpdate(0), 0);
  EntgeltFormularDaten daten;
  BEAArbeitsbescheinigungFormular zert(m_pMandant, pFormular.Get(), &daten, Typ(2121));
  Feld(zert, 1000)->Set("Arbeitsbescheinigung|1");
  Feld(zert, 1095)->Set("2121");
  Feld(zert, 8200)->Set("1");
  Feld(zert, 7010)->Set("Muster Metallbau GmbH");
  Feld(zert, 1500)->Set("DSAB");

  // No writes, or no order: nothing happens.
  auto pLeer = Meldung();
  // With true as second argument nothing is written. This and a null order both return 0, so
  // callers cannot tell them from a real run by the result.
  EXPECT_EQ(zert.GenerateAll(pLeer.Get(), true), 0);
  EXPECT_EQ(zert.GenerateAll(nullptr, false), 0);
  PtString sWert;
  pLeer->GetAuftrag(7010, sWert);
  EXPECT_TRUE(sWert.IsEmpty());
  PtDateTime datum, termin, zvon, zbis;
  PtString sName, sGeber;
  // This overload reads the order's header; an empty name shows that row 1000 was not carried over
  // either.
  pLeer->GetAuftrag(datum, sName, sGeber);
  EXPECT_TRUE(sName.IsEmpty());

  auto pAuftrag = Meldung();
  EXPECT_EQ(zert.GenerateAll(pAuftrag.Get(), false), 0);
  pAuftrag->GetAuftrag(datum, sName, sGeber);
  EXPECT_EQ(sName, "Arbeitsbescheinigung|1");
  const struct {
    int nId;
    const char* sWert;
  } kAttribute[] = {{1095, "2121"}, {7010, "Muster Metallbau GmbH"}, {1500, "DSAB"}, {8200, ""}, {1000, ""}};
  // Two rows were set but are expected empty. The value of 1000 goes into the header as the
  // order's name, not into an attribute, and 8200 is left to GenerateDatei.
  for (const auto& a : kAttribute) {
    pAuftrag->GetAuftrag(a.nId, sWert);
    EXPECT_EQ(sWert, a.sWert) << a.nId;
  }
  // The order's period comes with the row 1140, which only a certificate
  // rebuilt from an order has.
  pAuftrag->GetTermine(termin, zvon, zbis);
  // The stored form does have a period, 15.03. to 20.04.2021, yet none of it reaches the order.
  EXPECT_EQ(zvon, PtDateTime::Null());
  EXPECT_EQ(zbis, PtDateTime::Null());

  // The file order: the HEAD rows only.
  auto pDatei = Meldung();
  // Row 1095 is written here and by GenerateAll, 8200 here alone, and 7010 by GenerateAll alone.
  EXPECT_EQ(zert.GenerateDatei(pDatei.Get()), 0);
  pDatei->GetAuftrag(1095, sWert);
  EXPECT_EQ(sWert, "2121");
  pDatei->GetAuftrag(8200, sWert);
  EXPECT_EQ(sWert, "1");
  // sWert still holds "1" from the previous read, so the empty result also shows that GetAuftrag
  // clears it when the attribute is missing.
  pDatei->GetAuftrag(7010, sWert);
  EXPECT_TRUE(sWert.IsEmpty());
}

TEST_F(BEATest, SetFormRelationLinksOrderAndStoredForm) {
  auto pFormular = BEAFormular(2222);
  EntgeltFormularDaten daten;
  BEAArbeitsbescheinigungFormular zert(m_pMandant, pFormular.Get(), &daten, Typ(2222));
  // A missing order is refused with -1, unlike in GenerateAll, where it counts as success.
  EXPECT_EQ(zert.SetFormRelation(nullptr, TMonatJahr(4, 2021)), -1);

  auto pAuftrag = Meldung();
  // SetFormRelation also changes the stored form, so it runs between BeginUpdate and CommitUpdate,
  // which the caller has to provide.
  ASSERT_EQ(pFormular->BeginUpdate(), 0);
  EXPECT_EQ(zert.SetFormRelation(pAuftrag.Get(), TMonatJahr(4, 2021)), 0);
  ASSERT_EQ(pFormular->CommitUpdate(0), 0);
  // The order refers to the form through four attributes: form type, pot id, catalogue id and key.
  // The catalogue id is 2222 * 100 + 21 = 222221.
  const struct {
    int nId;
    PtString sWert;
  } kAttribute[] = {{1001, PtString(pFormular->GetFormularType())},
                    {1002, PtString(pFormular->GetFormularTopfID())},
                    {1003, PtString(222221)},
                    {1004, PtString(pFormular->GetFormularKey())}};
  for (const auto& a : kAttribute) {
    PtString sWert;
    pAuftrag->GetAuftrag(a.nId, sWert);
    EXPECT_EQ(sWert, a.sWert) << a.nId;
  }
  TMonatJahr monat;
  // The other direction of the link: the month passed in is kept in field 25 of the stored form.
  pFormular->Get(25, monat);
  EXPECT_EQ(monat, TMonatJahr(4, 2021));

  // The certificate passes the status on to the shared result record, where the test reads it.
  zert.SetFehlerStatus(EntgeltFormularDaten::eStatusGueltig);
  EXPECT_EQ(daten.GetFehlerStatus(), EntgeltFormularDaten::eStatusGueltig);
}

}  // namespace
