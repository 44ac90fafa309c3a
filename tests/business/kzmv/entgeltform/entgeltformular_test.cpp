/*
 * Constructs EntgeltFormular certificates and checks which fields, groups, comparisons and head
 * values they end up with. A certificate starts either from a form, where the clock date, the
 * melde type and the form type select the rows, or from an order read through ZMVTAuftragReader,
 * which gives a fixed list of 65 fields. The date counts at construction, so a ScopedClock has to
 * be in place before the certificate is built. Other tests empty a certificate and register single
 * rows on it. Regeln, Katalog and Rest turn a catalogue into ids and text, which makes
 * certificates with separate field objects comparable.
 */
#include "entgeltform/entgeltformular.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "bbase/zmvdata.h"
#include "objdb/clock.h"
#include "support/entgelttest.h"

namespace {

using entgelttest::FeldIds;
using entgelttest::Typ;
using DUEVSatz = EntgeltFormular::DUEVSatz;

// Serves as the suite for whole certificates and as the base of RegistrierungTest; the client and
// project handles m_pMandant and m_pProjekt are inherited from the support fixture.
class EntgeltFormularTest : public entgelttest::EntgeltTest {};

// A day on which each procedure version is in force.
struct StichtagFormular {
  // Never handed to a certificate. It only picks the expected count and labels failures; the date
  // below is what puts the version in force.
  long nVersion;
  // Year first, as ScopedClock takes it. PtDate in the later tests takes the day first, so
  // PtDate(1, 3, 2021) is the first of March.
  int nJahr, nMonat, nTag;
};
// The next test addresses these entries by position (0, 1, 2), so a new date belongs at the end
// unless those indices are adjusted too.
constexpr StichtagFormular kStichtage[] = {{50, 2017, 12, 31}, {900, 2018, 3, 1}, {1000, 2021, 4, 20}};

// Walks every date against every form type. A row added to or removed from the catalogue shifts at
// least one count here, and the message tells which form and version.
TEST_F(EntgeltFormularTest, FieldCountsByFormTypeAndVersion) {
  // Fields a certificate of each form type holds after construction:
  // below 900, at 900, from 901.
  const std::map<int, std::tuple<size_t, size_t, size_t>> kAnzahl = {
      {1101, {193, 191, 192}}, {1104, {193, 184, 185}}, {1121, {202, 200, 201}}, {1122, {221, 220, 221}},
      {1202, {144, 145, 146}}, {1223, {149, 150, 151}}, {1303, {206, 212, 213}}, {1431, {212, 211, 212}},
      {1611, {212, 211, 219}}, {1612, {212, 211, 219}}, {1741, {336, 336, 337}}, {1742, {142, 142, 143}},
  };
  for (const auto& tag : kStichtage) {
    // Lives for one pass of the outer loop, so all twelve form types are built under the same
    // date.
    objdb::ScopedClock uhr(tag.nJahr, tag.nMonat, tag.nTag);
    for (const auto& [nTyp, anzahl] : kAnzahl) {
      // The form id is the form type followed by two more digits: 1101 * 100 + 21 gives 110121.
      auto pFormular = Formular(nTyp * 100 + 21);
      EntgeltFormularDaten daten;
      EntgeltFormular zert(m_pMandant, pFormular.Get(), &daten, Typ(nTyp));
      // Version 50 takes the first count, 900 the second and 1000 the third. For form type 1303
      // that means 206, 212 and 213 fields.
      size_t nErwartet = tag.nVersion < 900    ? std::get<0>(anzahl)
                         : tag.nVersion == 900 ? std::get<1>(anzahl)
                                               : std::get<2>(anzahl);
      EXPECT_EQ(zert.GetFelder().size(), nErwartet) << "form " << nTyp << " version " << tag.nVersion;

      // The ids come in list order, so front and back check where the catalogue begins and ends,
      // not the smallest and largest id.
      std::vector<int> vIds = FeldIds(zert);
      EXPECT_EQ(vIds.front(), 1000);
      // The two request forms, 1741 and 1742, end with 1891; the ten certificate forms before them
      // end with 1893.
      EXPECT_EQ(vIds.back(), nTyp >= 1741 ? 1891 : 1893) << "form " << nTyp;
      // A set drops repeats, so its size matches the vector only if each id occurs once. Lookups
      // by id such as GetDUEVSatzById rely on an id naming a single field.
      EXPECT_EQ(std::set<int>(vIds.begin(), vIds.end()).size(), vIds.size()) << "an id twice in form " << nTyp;
      // A field carries either 0, for a row open to all form types, or the type of this
      // certificate. Any other value would mean that a foreign row slipped through the selection.
      for (const auto& pFeld : zert.GetFelder())
        EXPECT_TRUE(pFeld->m_eFormularTyp == 0 || pFeld->m_eFormularTyp == nTyp) << pFeld->m_nFeldId;
    }
  }
}

// Complements the counts: two opposite changes can leave a count as it was, whereas a named field
// shows which table was used.
TEST_F(EntgeltFormularTest, VersionDecidesTheFieldsOfTheTables) {
  // Each row asks for one field on one date. Form 1303 swaps 4220 for 4225 at version 900. Field
  // 6870 goes both ways: form 1611 gains it between 900 and 1000, while form 1104 has it at 50 and
  // no longer at 1000.
  const struct {
    int nTag;  // index into kStichtage
    int nTyp;
    int nFeldId;
    bool bDa;
  } kFaelle[] = {
      {0, 1101, 2060, true},  {1, 1101, 2060, false}, {2, 1101, 2060, false},
      {0, 1101, 8935, false}, {1, 1101, 8935, false}, {2, 1101, 8935, true},
      {0, 1101, 2255, false}, {1, 1101, 2255, true},
      {0, 1303, 4220, true},  {1, 1303, 4220, false}, {1, 1303, 4225, true},
      {1, 1611, 6870, false}, {2, 1611, 6870, true},  {0, 1104, 6870, true}, {2, 1104, 6870, false},
  };
  for (const auto& fall : kFaelle) {
    const StichtagFormular& tag = kStichtage[fall.nTag];
    objdb::ScopedClock uhr(tag.nJahr, tag.nMonat, tag.nTag);
    auto pFormular = Formular(fall.nTyp * 100 + 21);
    EntgeltFormularDaten daten;
    EntgeltFormular zert(m_pMandant, pFormular.Get(), &daten, Typ(fall.nTyp));
    // A null pointer is the answer for an id the certificate does not hold, so presence is tested
    // without reading the field.
    EXPECT_EQ(zert.GetDUEVSatzById(fall.nFeldId) != nullptr, fall.bDa)
        << "field " << fall.nFeldId << " form " << fall.nTyp << " version " << tag.nVersion;
  }
}

// The constructor writes into the caller's result record as well as into the certificate, so both
// are checked after a single construction.
TEST_F(EntgeltFormularTest, ConstructorNamesTheResultAndReadsTheClientValues) {
  objdb::ScopedClock uhr(2021, 4, 20);
  auto pFormular = Formular(110121, 1);
  EntgeltFormularDaten daten;
  EntgeltFormular zert(m_pMandant, pFormular.Get(), &daten, Typ(1101));
  EXPECT_EQ(daten.m_Name, "Entgeltbescheinigung KV bei Krankengeld|1");  // catalogue name, first stored-form number
  EXPECT_EQ(daten.m_eMeldeTyp, eZMVMeldeTypEntgelt);
  EXPECT_EQ(zert.GetMeldeTyp(), eZMVMeldeTypEntgelt);
  // Built from a form, the certificate returns that form and no order reader; the tests built from
  // an order expect the reverse.
  EXPECT_EQ(zert.GetTZMVFormular(), pFormular.Get());
  EXPECT_EQ(zert.GetZMVTAuftragReader(), nullptr);
  EXPECT_EQ(zert.GetFormularDaten(), &daten);
  EXPECT_NE(zert.GetZMVData(), nullptr);
  // The first of March 2021, for a clock set to 20 April 2021. The chain test below expects
  // February when an employee is in the chain.
  EXPECT_EQ(zert.GetLetztesAbrDatumWert(), PtDate(1, 3, 2021));
  EXPECT_EQ(zert.GetAbsenderBetriebsnummer(), "87654322");
  EXPECT_TRUE(zert.GetZMVData()->m_ANVector.empty());

  // An employee without payroll data has no last payroll date.
  EXPECT_FALSE(zert.GetLetztesAbrDatum(99).IsDate());
  EXPECT_EQ(zert.GetLetztesAbrDatum(134217732), PtDate(1, 2, 2021));  // Thomas Becker, who left in February
}

// ZMVData belongs to the project and is shared between certificates, so employees left in it by
// one certificate would leak into the next if the constructor did not clear them.
TEST_F(EntgeltFormularTest, ConstructorEmptiesTheSharedEmployeeChain) {
  auto pFormular = Formular(110121, 1);
  ZMVData* pZMVData = nullptr;
  ASSERT_EQ(m_pProjekt->GetZMVData(pZMVData), 0);
  // Has to be filled before the certificate is constructed, because the constructor both reads and
  // clears it.
  pZMVData->m_ANVector = {134217732};  // a chain left by an earlier certificate (Thomas Becker's)
  {
    // No result record is passed, which shows that clearing the chain does not depend on having
    // one.
    EntgeltFormular zert(m_pMandant, pFormular.Get(), nullptr, Typ(1101));
    // The last payroll date was read for the chain's employee, then the
    // chain was emptied.
    EXPECT_EQ(zert.GetLetztesAbrDatumWert(), PtDate(1, 2, 2021));
  }
  // Read through the project's pointer after the certificate is gone: the chain was cleared in the
  // shared object itself and not in a copy held by the certificate.
  EXPECT_TRUE(pZMVData->m_ANVector.empty());
  pZMVData->Forget();
}

// Client and result record are both optional. Without the record the melde type is lost and with
// it most rows; without the client the rows stay and only the client's values are missing.
TEST_F(EntgeltFormularTest, WithoutClientOrResultRecord) {
  objdb::ScopedClock uhr(2021, 4, 20);
  auto pFormular = Formular(110121, 1);
  {
    // Without a result record only the rows of melde type 0 apply.
    EntgeltFormular zert(m_pMandant, pFormular.Get(), nullptr, Typ(1101));
    EXPECT_EQ(zert.GetMeldeTyp(), eZMVMeldeTypAllgemein);
    // The 79 fields left here are the base that certificates of melde types 1 and 2 build on. The
    // same form with a result record has 192.
    EXPECT_EQ(zert.GetFelder().size(), 79u);
    EXPECT_EQ(FeldIds(zert).back(), 4580);
  }
  {
    EntgeltFormularDaten daten;
    EntgeltFormular zert(nullptr, pFormular.Get(), &daten, Typ(1101));
    // Same count as for form type 1101 in the table above, so the client supplies values and does
    // not take part in choosing rows.
    EXPECT_EQ(zert.GetFelder().size(), 192u);
    EXPECT_EQ(zert.GetZMVData(), nullptr);
    // Without a client there is neither payroll data nor a sender to read, and the getters return
    // null or empty values instead of failing.
    EXPECT_TRUE(zert.GetLetztesAbrDatumWert().IsNull());
    EXPECT_TRUE(zert.GetAbsenderBetriebsnummer().IsEmpty());
  }
}

TEST_F(EntgeltFormularTest, FormTypeZeroAndFormsWithoutRowsGetTheCommonFields) {
  objdb::ScopedClock uhr(2021, 4, 20);
  // Read the counts against the 79 fields of melde type 0, which the earnings survey keeps
  // unchanged. Melde type 2 brings 43 more, giving 122, and form type 1101 then adds 70 rows of
  // its own to reach 192.
  const struct {
    unsigned long nFormularId;
    int nTyp;
    size_t nFelder;
  } kFaelle[] = {
      {110121, 0, 122},     // melde type 2, form type 0
      {115101, 1151, 122},  // a form type that no row names
      {174121, 0, 131},     // melde type 4: the 48 DSLW fields of requests
      {4601, 46, 79},       // earnings survey: melde type 1
  };
  for (const auto& fall : kFaelle) {
    auto pFormular = Formular(fall.nFormularId);
    EntgeltFormularDaten daten;
    EntgeltFormular zert(m_pMandant, pFormular.Get(), &daten, Typ(fall.nTyp));
    EXPECT_EQ(zert.GetFelder().size(), fall.nFelder) << fall.nFormularId;
  }
}

// Looks inside the catalogue at two places: how a request's fields spread over the blocks, and how
// fields keep form items beyond their first.
TEST_F(EntgeltFormularTest, RowsOfARequestAndFurtherFormItems) {
  objdb::ScopedClock uhr(2021, 4, 20);
  {
    auto pFormular = Formular(174121);
    EntgeltFormularDaten daten;
    EntgeltFormular zert(m_pMandant, pFormular.Get(), &daten, Typ(1741));
    int nDBVO = 0, nDSLW = 0, nDBAL = 0;
    for (const auto& pFeld : zert.GetFelder()) {
      // Each comparison yields 0 or 1, so the sums count the fields per block. DBVO and DSLW
      // together make 244 of the 337 fields of form 1741; the rest lie in other blocks.
      nDBVO += pFeld->m_eDatenbaustein == EntgeltFormular::DBVO;
      nDSLW += pFeld->m_eDatenbaustein == EntgeltFormular::DSLW;
      nDBAL += pFeld->m_eDatenbaustein == EntgeltFormular::DBAL;
    }
    EXPECT_EQ(nDBVO, 196);
    EXPECT_EQ(nDSLW, 48);
    EXPECT_EQ(nDBAL, 0);
  }
  auto pFormular = Formular(110121);
  EntgeltFormularDaten daten;
  EntgeltFormular zert(m_pMandant, pFormular.Get(), &daten, Typ(1101));
  DUEVSatz* p2310 = zert.GetDUEVSatzById(2310);
  ASSERT_NE(p2310, nullptr);
  // The first form item is 0 although further ones exist, so a 0 here does not mean that the field
  // is absent from the form.
  EXPECT_EQ(p2310->m_nFormFeld, 0);
  EXPECT_EQ(p2310->m_vWeitereFormFelder, (std::vector<int>{1712, 1354, 1713}));
  // The ASSERT comes first because the next line dereferences the pointer; a missing field then
  // ends the test with its id known instead of crashing it.
  for (auto [nId, nWeiteres] : {std::pair{6880, 1664}, {6890, 1665}, {6900, 1666}}) {
    ASSERT_NE(zert.GetDUEVSatzById(nId), nullptr);
    EXPECT_EQ(zert.GetDUEVSatzById(nId)->m_vWeitereFormFelder, std::vector<int>{nWeiteres}) << nId;
  }
  DUEVSatz* pKopf = zert.GetDUEVSatzById(1000);
  EXPECT_EQ(pKopf->m_sKurzName, "FORMKEY");
  EXPECT_EQ(pKopf->m_eDatenbaustein, EntgeltFormular::HEAD);
  // The description getter has to agree with the field found by id; for an unknown id it returns
  // an empty text, as a later test checks.
  EXPECT_EQ(zert.GetFeldbeschreibung(1000), pKopf->m_sBeschreibung);
}

// --- Registration of single rows ---

class RegistrierungTest : public EntgeltFormularTest {
 protected:
  // A certificate of a melde type and form type with an empty field list.
  std::unique_ptr<EntgeltFormular> Leer(int nFormularId, int nTyp, bool bMitErgebnis = true) {
    // Ownership of the order passes from the temporary to the fixture. A further call replaces
    // order and reader, so a certificate from an earlier call must not be used after it.
    m_pAuftrag.Reset(Meldung("Test|1").Release());
    // Entry 1003 holds the form id as text. It must be set before the certificate is built, since
    // the constructor derives the melde type from it; 174101, for example, gives a request.
    m_pAuftrag->SetAuftrag(1003, PtString(nFormularId));
    m_pLeser = std::make_unique<ZMVTAuftragReader>(m_pAuftrag.Get(), nullptr);
    // The form type is passed separately from the form id, so a test can combine them freely, for
    // example 110101 with form type 0.
    auto zert = std::make_unique<EntgeltFormular>(m_pMandant, m_pLeser.get(), bMitErgebnis ? &m_daten : nullptr,
                                                  Typ(nTyp));
    // Drops the file-level fields that the constructor loads from an order. The melde type and
    // form type stay, and they decide which of the rows added later are taken.
    zert->RemoveAllFields();
    return zert;
  }
  // Fixes whatever a row test does not vary: block DBAL, page 2 and the further form item 1700. A
  // second row on the same certificate needs its own nFeldId so that lookups can tell the two
  // apart.
  void Zeile(EntgeltFormular& zert, eZMVMeldeTyp eMeldeTyp, const char* sFormTypen, const char* sFormFelder,
             int nFeldId = 2130) {
    zert.AddFeldZuordnung(eMeldeTyp, EntgeltFormular::DBAL, sFormTypen, sFormFelder, 2, nFeldId,
                          "ID_ENTG_DBAL_MM_KUG", "Kurzarbeit", 0, EntgeltFormular::eTypJaNein,
                          EntgeltFormular::eOptional, {1700});
  }

  // One record for all certificates of a test; each construction with a result record overwrites
  // its name and melde type.
  EntgeltFormularDaten m_daten;
  TRef<TAuftrag> m_pAuftrag;
  // Declared after the order it reads, so it is destroyed before it.
  std::unique_ptr<ZMVTAuftragReader> m_pLeser;
};

// A row is taken only if both conditions hold: its melde type is 0 or equals the certificate's,
// and its form type list is "None" or names the certificate's form type.
TEST_F(RegistrierungTest, FormTypesAndMeldeTypesOfARow) {
  // The first two rows differ only in the certificate: the list of two names covers 1122 but not
  // 1303. An accepted field takes over the certificate's form type, here 1122, while "None" leaves
  // it at 0.
  const struct {
    int nFormularId, nTyp;
    eZMVMeldeTyp eZeile;
    const char* sFormTypen;
    int nFelder, nFeldTyp;
  } kFaelle[] = {
      {112201, 1122, eZMVMeldeTypEntgelt, "EntgKVGeld;EntgUV", 1, 1122},
      {130301, 1303, eZMVMeldeTypEntgelt, "EntgKVGeld;EntgUV", 0, 0},
      {130301, 1303, eZMVMeldeTypEntgelt, "None", 1, 0},
      {130301, 1303, eZMVMeldeTypAllgemein, "None", 1, 0},
      {174101, 1741, eZMVMeldeTypEntgelt, "None", 0, 0},       // a request takes no certificate row
      {174101, 1741, eZMVMeldeTypAnforderung, "AnfordVorerkrank", 1, 1741},
      {110101, 0, eZMVMeldeTypEntgelt, "EntgKVGeld", 0, 0},     // form type 0 takes only "None"
  };
  for (const auto& fall : kFaelle) {
    auto zert = Leer(fall.nFormularId, fall.nTyp);
    Zeile(*zert, fall.eZeile, fall.sFormTypen, "1600;1651");
    ASSERT_EQ(zert->GetFelder().size(), static_cast<size_t>(fall.nFelder)) << fall.sFormTypen << " on " << fall.nTyp;
    // Rejected rows leave the list empty, so there is no first element to look at.
    if (fall.nFelder) {
      const DUEVSatz& feld = *zert->GetFelder()[0];
      EXPECT_EQ(feld.m_eFormularTyp, fall.nFeldTyp);
      EXPECT_EQ(feld.m_nSeite, 2);
      EXPECT_EQ(feld.m_vWeitereFormFelder, std::vector<int>{1700});
    }
  }

  // Without a result record the melde type stays 0: only rows of kind 0.
  auto zert = Leer(110101, 1101, false);
  Zeile(*zert, eZMVMeldeTypEntgelt, "None", "0");
  // Gets an id of its own so that the list below reveals which of the two rows was taken: 2140
  // alone means that the certificate row was refused.
  Zeile(*zert, eZMVMeldeTypAllgemein, "None", "0", 2140);
  EXPECT_EQ(FeldIds(*zert), std::vector<int>{2140});
}

// The text holds up to two item numbers separated by ";": the first goes to m_nFormFeld, the
// second to m_nFormFeldNein.
TEST_F(RegistrierungTest, FormItemsOfARow) {
  // Missing or non-numeric parts become 0. An empty first part blanks both, so ";1651" gives 0 and
  // 0 although a second number is present, whereas "1309;" keeps 1309.
  const struct {
    const char* sFormFelder;
    int nErstes, nZweites;
  } kFaelle[] = {
      {"1600;1651", 1600, 1651}, {"0", 0, 0}, {"1295", 1295, 0}, {"", 0, 0}, {"????", 0, 0}, {";1651", 0, 0},
      {"1309;", 1309, 0},
  };
  for (const auto& fall : kFaelle) {
    auto zert = Leer(110101, 1101);
    Zeile(*zert, eZMVMeldeTypEntgelt, "None", fall.sFormFelder);
    ASSERT_EQ(zert->GetFelder().size(), 1u);
    EXPECT_EQ(zert->GetFelder()[0]->m_nFormFeld, fall.nErstes) << "'" << fall.sFormFelder << "'";
    EXPECT_EQ(zert->GetFelder()[0]->m_nFormFeldNein, fall.nZweites) << "'" << fall.sFormFelder << "'";
    // GetFormularID returns the first item for a field id and ignores the second.
    EXPECT_EQ(zert->GetFormularID(2130), fall.nErstes);
  }
}

// An unknown name widens the row, unlike a known name that does not fit: "EntgKVGeld;EntgUV" adds
// nothing to form 1303, while the misspelt name adds a field for every form type. The message on
// the display is the only hint.
TEST_F(RegistrierungTest, UnknownFormTypeNameIsReportedAndAppliesToEveryFormType) {
  // Stands before the registration because it has to be in place when the message is written.
  vakit::CapturingDisplay anzeige;
  auto zert = Leer(130301, 1303);
  Zeile(*zert, eZMVMeldeTypEntgelt, "EntgKrankengeld", "0");
  ASSERT_EQ(zert->GetFelder().size(), 1u);
  EXPECT_EQ(zert->GetFelder()[0]->m_eFormularTyp, 0);
  EXPECT_EQ(anzeige.Lines(),
            std::vector<std::string>{"F: Unbekannter FormularTyp in AddFeldZuordnung verwendet: EntgKrankengeld"});

  // "None" is no unknown name.
  Zeile(*zert, eZMVMeldeTypEntgelt, "None", "0", 2140);
  // The captured lines add up over the test, so one line means that the second registration
  // reported nothing.
  EXPECT_EQ(anzeige.Lines().size(), 1u);
}

// Exercises the overload that takes a single form type and a numeric form item, then puts groups,
// comparisons and conditions on the two fields that remain.
TEST_F(RegistrierungTest, SingleFormTypeRowGroupsAndConditionalFields) {
  auto zert = Leer(110101, 1101);
  zert->AddFeldZuordnung(eZMVMeldeTypEntgelt, EntgeltFormular::DBAE, Typ(1101), 1500, 1, 0, 2320, "ID_ENTG_DBAE_BRUTTOAE1",
                         "", 0, EntgeltFormular::eTypBetrag, EntgeltFormular::ePflicht, {});
  // Form type 1104 does not match the certificate's 1101, so 2325 is missing from the list checked
  // below.
  zert->AddFeldZuordnung(eZMVMeldeTypEntgelt, EntgeltFormular::DBAE, Typ(1104), 1501, 1, 0, 2325, "ID_ENTG_DBAE_X", "", 0,
                         EntgeltFormular::eTypBetrag, EntgeltFormular::ePflicht, {});
  zert->AddFeldZuordnung(eZMVMeldeTypAllgemein, EntgeltFormular::DBAE, Typ(0), 1502, 1, 0, 2330, "ID_ENTG_DBAE_NETTOAE1",
                         "", 0, EntgeltFormular::eTypBetrag, EntgeltFormular::ePflicht, {});
  EXPECT_EQ(FeldIds(*zert), (std::vector<int>{2320, 2330}));

  // A head that no field has registers nothing; members follow the list.
  zert->AddFeldGruppe(9999, 2320);
  // The head may be a member of its own group. Of the ids 2330, 0, 2320 and 4711 only 2320 and
  // 2330 have a field, and they are stored in the order of the field list, not of the arguments.
  zert->AddFeldGruppe(2330, 2330, 0, 2320, 4711);
  DUEVSatz* p2330 = zert->GetDUEVSatzById(2330);
  EXPECT_TRUE(p2330->m_bInGruppe);
  EXPECT_EQ(*p2330->m_pGruppe, (std::vector<DUEVSatz*>{zert->GetDUEVSatzById(2320), p2330}));
  // m_bInGruppe marks the head of a group. Being a member, as 2320 is here, does not set it.
  EXPECT_FALSE(zert->GetDUEVSatzById(2320)->m_bInGruppe);

  // A comparison with an absent field is dropped.
  zert->AddFeldVergleich(2330, "<=", 4711);
  // The flag has to follow the list of comparisons; a dropped rule must leave both untouched.
  EXPECT_FALSE(p2330->m_bHatVergleiche);
  zert->AddFeldVergleich(2330, "<=", 2320);
  ASSERT_TRUE(p2330->m_bHatVergleiche);
  // A comparison points at the other field itself instead of storing its id, so both fields have
  // to be registered before the rule is added.
  EXPECT_EQ((*p2330->m_pVergleiche)[0]->m_pFeld, zert->GetDUEVSatzById(2320));
  EXPECT_TRUE((*p2330->m_pVergleiche)[0]->m_sWert.IsEmpty());

  // The condition comes first and the dependent field second: 2330 stores 2320 as the field it
  // depends on. The next call names a dependent field that does not exist and has no effect.
  zert->AddBedingtesFeld(2320, 2330);
  zert->AddBedingtesFeld(2320, 4711);
  EXPECT_EQ(p2330->m_nBedingtFeldId, 2320);

  // Each lookup has its own answer for an unknown id: a null pointer, an empty text or 0.
  EXPECT_EQ(zert->GetDUEVSatzById(4711), nullptr);
  EXPECT_TRUE(zert->GetFeldbeschreibung(4711).IsEmpty());
  EXPECT_EQ(zert->GetFormularID(4711), 0);
}

// A variable block is recognised by two separate checks, one on the block and one on the form
// type. Both have to be registered, but not as a pair.
TEST_F(RegistrierungTest, VariableAndPresentBlocks) {
  auto zert = Leer(110101, 1101);
  zert->LoadVariableDatenbausteine();
  // DBAE and "EntgKVGeld" are registered, though not together.
  EXPECT_TRUE(zert->IsVariablerDatenbaustein(EntgeltFormular::DBAE, DatUebTyp(1101)));
  EXPECT_TRUE(zert->IsVariablerDatenbaustein(EntgeltFormular::DBTK, DatUebTyp(1611)));
  // Fails on the block alone, since form type 1101 was accepted two lines earlier; the line after
  // it fails on form type 1202 alone, since DBAE is known.
  EXPECT_FALSE(zert->IsVariablerDatenbaustein(EntgeltFormular::DBAL, DatUebTyp(1101)));
  EXPECT_FALSE(zert->IsVariablerDatenbaustein(EntgeltFormular::DBAE, DatUebTyp(1202)));
  EXPECT_FALSE(zert->IsVariablerDatenbaustein(EntgeltFormular::DBZA, DatUebTyp(1741)));
  // Registers the block and nothing else; with form type 1101 already known, the same question as
  // before now gets the opposite answer.
  zert->CanDatenbaustein(EntgeltFormular::DBAL);
  EXPECT_TRUE(zert->IsVariablerDatenbaustein(EntgeltFormular::DBAL, DatUebTyp(1101)));

  for (int nBlock : {0, 3, 6, 7, 33, 55}) EXPECT_FALSE(zert->HasDatenbaustein(EntgeltFormular::eDATENBAUSTEIN(nBlock)));
}

// --- Groups and comparisons of the full catalogue ---

using Gruppen = std::map<int, std::vector<int>>;
using Vergleich = std::tuple<std::string, int, std::string>;
using Vergleiche = std::map<int, std::vector<Vergleich>>;

// Appends to the three containers, so the caller passes them empty. A group head without members
// goes into koepfe but gets no entry in gruppen, because the map entry is only created when a
// member is added.
void Regeln(const EntgeltFormular& zert, Gruppen& gruppen, Vergleiche& vergleiche, std::set<int>& koepfe) {
  for (const auto& pFeld : zert.GetFelder()) {
    if (pFeld->m_bInGruppe) koepfe.insert(pFeld->m_nFeldId);
    for (DUEVSatz* pMitglied : *pFeld->m_pGruppe) gruppen[pFeld->m_nFeldId].push_back(pMitglied->m_nFeldId);
    // Checked for each field on the way, so every test that collects rules also verifies that flag
    // and list agree.
    EXPECT_EQ(pFeld->m_bHatVergleiche, !pFeld->m_pVergleiche->empty()) << pFeld->m_nFeldId;
    for (const auto& pRegel : *pFeld->m_pVergleiche)
      vergleiche[pFeld->m_nFeldId].emplace_back(pRegel->m_sOperator.Utf8(), pRegel->m_pFeld->m_nFeldId,
                                                pRegel->m_sWert.Utf8());
  }
}

// Compares the complete rule set, so an extra rule fails the test just as a missing one does.
TEST_F(EntgeltFormularTest, RulesOfASicknessCertificate) {
  objdb::ScopedClock uhr(2021, 4, 20);
  auto pFormular = Formular(110121);
  EntgeltFormularDaten daten;
  EntgeltFormular zert(m_pMandant, pFormular.Get(), &daten, Typ(1101));
  Gruppen gruppen;
  Vergleiche vergleiche;
  std::set<int> koepfe;
  Regeln(zert, gruppen, vergleiche, koepfe);
  // Heads on the left, members on the right. Grouping is not automatically mutual: 2170 and 2180
  // head a group with each other, while 2320 lists 2330 without the reverse.
  EXPECT_EQ(gruppen, (Gruppen{{2320, {2330}},
                              {2170, {2180}},
                              {2180, {2170}},
                              {2290, {2280}},
                              {2190, {2200}},
                              {2200, {2190}},
                              {2360, {2350, 2370}},  // catalogue order, not rule order
                              {2370, {2360}},
                              {2400, {2390, 2410}},
                              {2350, {2340}},
                              {2390, {2380}},
                              {2410, {2400}},
                              {6880, {6890}},
                              {6910, {6920}}}));
  // An entry such as 2330, "<=", 2320 matches the call AddFeldVergleich(2330, "<=", 2320). The
  // order inside an entry counts too: 2180 is compared with 2170 first and with 2190 second.
  EXPECT_EQ(vergleiche, (Vergleiche{{2330, {{"<=", 2320, ""}}},
                                    {2180, {{">=", 2170, ""}, {"<", 2190, ""}}},
                                    {2290, {{"<=", 2280, ""}}},
                                    {2200, {{">=", 2190, ""}}},
                                    {6880, {{">=", 6890, ""}}},
                                    {6910, {{">=", 6920, ""}}},
                                    {2541, {{"DEL", 2520, ""}, {"DEL", 2530, ""}}},
                                    {2571, {{"DEL", 2550, ""}, {"DEL", 2560, ""}}},
                                    {2350, {{"<", 2260, ""}}}}));
  // Every group found has a flagged head, and the equal sizes below rule out a flagged head
  // without members. Form 1121 does have such heads, so this holds for form 1101 and is no general
  // rule.
  for (const auto& [nKopf, vMitglieder] : gruppen) EXPECT_TRUE(koepfe.count(nKopf)) << nKopf;
  EXPECT_EQ(koepfe.size(), gruppen.size());
}

// Everything a certificate's catalogue says of its fields, as text.
std::string Katalog(const EntgeltFormular& zert) {
  std::string s;
  for (const auto& pFeld : zert.GetFelder()) {
    const DUEVSatz& f = *pFeld;
    // Ids and numbers are written, never addresses, so two certificates with separate field
    // objects give the same text when their catalogues agree.
    s += std::to_string(f.m_nFeldId) + " " + f.m_sKurzName.Utf8() + " " + f.m_sBeschreibung.Utf8() + " " +
         std::to_string(f.m_eDatenbaustein) + "/" + std::to_string(f.m_nFormFeld) + "/" +
         std::to_string(f.m_nFormFeldNein) + "/" + std::to_string(f.m_nSeite) + "/" + std::to_string(f.m_eTyp) + "/" +
         std::to_string(f.m_eFeldArt) + "/" + std::to_string(f.m_nBedingtFeldId) + "/" +
         std::to_string(f.m_bInGruppe) + std::to_string(f.m_bHatVergleiche) + std::to_string(f.HasValue()) + " [";
    for (int n : f.m_vWeitereFormFelder) s += std::to_string(n) + ",";
    s += "] {";
    // Members are printed by id in stored order, so a changed order shows up as well as a lost or
    // added member.
    for (const DUEVSatz* pMitglied : *f.m_pGruppe) s += std::to_string(pMitglied->m_nFeldId) + ",";
    s += "} (";
    for (const auto& pRegel : *f.m_pVergleiche)
      s += pRegel->m_sOperator.Utf8() + std::to_string(pRegel->m_pFeld->m_nFeldId) + pRegel->m_sWert.Utf8() + ",";
    s += ")\n";
  }
  return s;
}

// Certificates of the same kind start from a shared catalogue, but fields, groups and comparisons
// must be their own. Otherwise a change in one would show in the next, or pointers would outlive
// the certificate they lead into.
TEST_F(EntgeltFormularTest, EachCertificateOwnsItsCopyOfTheSharedCatalogue) {
  objdb::ScopedClock uhr(2021, 4, 20);
  auto pFormular = Formular(110121);
  EntgeltFormularDaten datenA;
  auto pA = std::make_unique<EntgeltFormular>(m_pMandant, pFormular.Get(), &datenA, Typ(1101));
  // Taken before any change; all later certificates of this kind are measured against this text.
  const std::string sKatalog = Katalog(*pA);
  ASSERT_NE(pA->GetDUEVSatzById(2330), nullptr);

  // The first certificate changes fields, rules and values of its own.
  DUEVSatz& netto = *pA->GetDUEVSatzById(2330);
  netto.m_sBeschreibung = "geaendert";
  // The group and comparison lists sit behind pointers, so copying the field alone would leave
  // both certificates with the same lists. Clearing them here would expose that.
  netto.m_pGruppe->clear();
  netto.m_pVergleiche->clear();
  netto.Set(PtString("1234"));
  // New rules are added as well as old ones removed, because sharing could show in either
  // direction.
  pA->AddFeldGruppe(2320, 2170);
  pA->AddFeldVergleich(2170, ">", 2320);
  pA->AddBedingtesFeld(2170, 2180);
  pA->GetDUEVSatzById(2180)->RemoveAllVergleiche();
  pA->FillAll();
  // Makes sure that the changes are visible in the text at all; without this the comparisons below
  // could pass without proving anything.
  ASSERT_NE(Katalog(*pA), sKatalog);

  // The next certificate of the same kind sees the catalogue as it was, with
  // groups and rules among its own fields, also once the first is gone.
  EntgeltFormularDaten datenB;
  // Built while the first certificate is still alive and altered, so the altered state is there to
  // leak if anything is shared.
  EntgeltFormular zertB(m_pMandant, pFormular.Get(), &datenB, Typ(1101));
  EXPECT_EQ(Katalog(zertB), sKatalog);
  // Collects the addresses of this certificate's own fields. Groups and comparisons have to point
  // into this set: ids would look right even if the pointers led into the other certificate.
  std::set<const DUEVSatz*> eigene;
  for (const auto& pFeld : zertB.GetFelder()) eigene.insert(pFeld.get());
  for (const auto& pFeld : zertB.GetFelder()) {
    for (const DUEVSatz* pMitglied : *pFeld->m_pGruppe) EXPECT_TRUE(eigene.count(pMitglied)) << pFeld->m_nFeldId;
    for (const auto& pRegel : *pFeld->m_pVergleiche) EXPECT_TRUE(eigene.count(pRegel->m_pFeld)) << pFeld->m_nFeldId;
  }
  // The lookup by id must lead to the copies too, not only the list.
  for (int nId : FeldIds(zertB)) EXPECT_TRUE(eigene.count(zertB.GetDUEVSatzById(nId))) << nId;
  // With the first certificate gone, reading groups and comparisons again would touch freed fields
  // if any pointer still led there.
  pA.reset();
  EXPECT_EQ(Katalog(zertB), sKatalog);

  // A certificate of another kind in between leaves the catalogue too.
  auto pMutter = Formular(130321);
  // A different melde type and form type select other rows in between, so the check on the
  // certificate built after it also covers switching from one kind to another and back.
  EntgeltFormular zertMutter(m_pMandant, pMutter.Get(), nullptr, Typ(1303));
  EntgeltFormularDaten datenC;
  EntgeltFormular zertC(m_pMandant, pFormular.Get(), &datenC, Typ(1101));
  EXPECT_EQ(Katalog(zertC), sKatalog);
}

// The members Katalog leaves out: texts, values and kinds.
std::string Rest(const EntgeltFormular& zert) {
  // Used next to Katalog: together they turn the members that the next test overwrites into text,
  // so a value that is not set back shows in one of the two.
  std::string s;
  for (const auto& pFeld : zert.GetFelder()) {
    const DUEVSatz& f = *pFeld;
    s += f.m_sText.Utf8() + "|" + f.m_sText2.Utf8() + "|" + std::to_string(f.m_nZusatz) + "|" +
         std::to_string(f.m_eFormularTyp) + "|" + std::to_string(f.m_lWert) + "|" + f.m_sWert.Utf8() + "|" +
         f.m_sNeinWert.Utf8() + "|" + f.m_dtWert.ToCompact().Utf8() + "|" + f.m_dWert.ToCompact().Utf8() + "\n";
  }
  return s;
}

// Here the altered certificate is destroyed before the next one is built, in contrast to the test
// above, where both exist at once. Whatever is reused must come back in its initial state.
TEST_F(EntgeltFormularTest, TheFieldsOfACertificateThatIsGoneAreSetBackForTheNext) {
  objdb::ScopedClock uhr(2021, 4, 20);
  auto pFormular = Formular(110121);
  EntgeltFormularDaten daten;
  std::string sKatalog, sRest;
  {
    // An untouched certificate supplies the reference texts; its scope ends before the first
    // altered one is made.
    EntgeltFormular zert(m_pMandant, pFormular.Get(), &daten, Typ(1101));
    sKatalog = Katalog(zert);
    sRest = Rest(zert);
  }
  // The second pass repeats all changes of the first and adds a field, so the length of the list
  // has to be restored along with its contents.
  for (bool bFeldDazu : {false, true}) {
    SCOPED_TRACE(bFeldDazu ? "with a field added" : "every member of every field changed");
    {
      auto pA = std::make_unique<EntgeltFormular>(m_pMandant, pFormular.Get(), &daten, Typ(1101));
      // Target for the added group member and comparison of every field, the first field itself
      // included.
      DUEVSatz* pAnderes = pA->GetFelder().front().get();
      for (const auto& pFeld : pA->GetFelder()) {
        DUEVSatz& f = *pFeld;
        f.m_eDatenbaustein = EntgeltFormular::DBAL;
        // Every field now has id 7, so nothing in this certificate should be looked up by id from
        // here on.
        f.m_nFormFeld = f.m_nFormFeldNein = f.m_nSeite = f.m_nFeldId = f.m_nBedingtFeldId = f.m_nZusatz = 7;
        f.m_sKurzName = f.m_sBeschreibung = f.m_sText = f.m_sText2 = "eine ganz andere und lange Beschreibung";
        // The right side is evaluated first, so both flags receive the opposite of the old head
        // flag: a head such as 2320 gets false, a field that heads no group gets true.
        f.m_bInGruppe = f.m_bHatVergleiche = !f.m_bInGruppe;
        f.m_vWeitereFormFelder = {1, 2, 3};
        // One call for each kind of value: long, text, date, and date with time. The suffix in 42L
        // selects the long version.
        f.Set(42L).Set(PtString("Wert")).Set(PtDate(1, 2, 2020)).Set(PtDateTime(PtDate(1, 2, 2020), PtTime::Null()));
        f.SetNeinFeld("N");
        f.m_eFormularTyp = DatUebTyp::EntgBA;
        f.m_eTyp = EntgeltFormular::eTypJaNein;
        f.m_eFeldArt = EntgeltFormular::eOptional;
        f.m_pGruppe->push_back(pAnderes);
        f.LegeFeldVergleichAn(pAnderes, ">", "1");
      }
      // Placed after the loop because a new field extends the list that the loop walks over.
      if (bFeldDazu)
        pA->AddFeldZuordnung(eZMVMeldeTypEntgelt, EntgeltFormular::DBAL, "EntgKVGeld", "1700", 2, 9999,
                             "ID_ENTG_DBAL_NEU", "Neu", 0, EntgeltFormular::eTypJaNein, EntgeltFormular::eOptional,
                             {});
      // Both texts must differ from the reference, or the equality checks after the block would
      // prove nothing.
      ASSERT_NE(Katalog(*pA), sKatalog);
      ASSERT_NE(Rest(*pA), sRest);
    }
    EntgeltFormular zertB(m_pMandant, pFormular.Get(), &daten, Typ(1101));
    EXPECT_EQ(Katalog(zertB), sKatalog);
    EXPECT_EQ(Rest(zertB), sRest);
    // The added field belonged to the destroyed certificate alone and must not turn up in the
    // lookup of its successor.
    EXPECT_EQ(zertB.GetDUEVSatzById(9999), nullptr);
  }
}

// Four certificates in separate blocks, each with its own clock and result record, cover the rule
// sets that differ from the sickness certificate.
TEST_F(EntgeltFormularTest, RulesOfMaternityAccidentAndOldTable) {
  {
    objdb::ScopedClock uhr(2021, 4, 20);
    auto pFormular = Formular(130321);
    EntgeltFormularDaten daten;
    EntgeltFormular zert(m_pMandant, pFormular.Get(), &daten, Typ(1303));
    Gruppen gruppen;
    Vergleiche vergleiche;
    std::set<int> koepfe;
    Regeln(zert, gruppen, vergleiche, koepfe);
    // The maternity certificate has pay blocks of its own with the same
    // field ids, so the pay rules apply to it as well.
    EXPECT_EQ(gruppen, (Gruppen{{2290, {2280}},
                                {2320, {2330}},
                                {2350, {2340}},
                                {2360, {2350, 2370}},
                                {2370, {2360}},
                                {2390, {2380}},
                                {2400, {2390, 2410}},
                                {2410, {2400}},
                                {4190, {4200}},
                                {4200, {4190}},
                                {4350, {4360}},
                                {4430, {4440}},
                                {6880, {6890}},
                                {6910, {6920}}}));
    // The third element is the comparison value. It is "N" only in the rules with ">0" against
    // 4270 and empty in the others. The pairs around 2170 and 2190, known from form 1101, do not
    // occur here.
    EXPECT_EQ(vergleiche, (Vergleiche{{2290, {{"<=", 2280, ""}}},
                                      {2330, {{"<=", 2320, ""}}},
                                      {2350, {{"<", 2260, ""}}},
                                      {2541, {{"DEL", 2520, ""}, {"DEL", 2530, ""}}},
                                      {2571, {{"DEL", 2550, ""}, {"DEL", 2560, ""}}},
                                      {4180, {{">=", 4170, ""}, {">=", 4170, ""}}},  // registered twice
                                      {4190, {{"<", 4160, ""}}},
                                      {4200, {{">=", 4190, ""}}},
                                      {4290, {{">", 4280, ""}}},
                                      {4300, {{">0", 4270, "N"}}},
                                      {4310, {{"<=", 4300, ""}}},
                                      {4360, {{">", 4350, ""}}},
                                      {4370, {{">0", 4270, "N"}}},
                                      {4390, {{"<=", 4370, ""}}},
                                      {4440, {{">", 4430, ""}}},
                                      {4450, {{">0", 4270, "N"}}},
                                      {4460, {{"<=", 4450, ""}}},
                                      {6880, {{">=", 6890, ""}}},
                                      {6910, {{">=", 6920, ""}}}}));
  }
  {
    // The accident surcharges head groups without members.
    objdb::ScopedClock uhr(2021, 4, 20);
    auto pFormular = Formular(112121);
    EntgeltFormularDaten daten;
    EntgeltFormular zert(m_pMandant, pFormular.Get(), &daten, Typ(1121));
    // A flagged head with an empty group is a valid state, and it is why Regeln collects the heads
    // separately from the groups.
    for (int nKopf : {4080, 4110, 4140}) {
      ASSERT_NE(zert.GetDUEVSatzById(nKopf), nullptr) << nKopf;
      EXPECT_TRUE(zert.GetDUEVSatzById(nKopf)->m_bInGruppe);
      EXPECT_TRUE(zert.GetDUEVSatzById(nKopf)->m_pGruppe->empty());
    }
  }
  {
    // Only the old table has the last working day with its comparison.
    objdb::ScopedClock uhr(2017, 12, 31);
    auto pFormular = Formular(110121);
    EntgeltFormularDaten daten;
    EntgeltFormular zert(m_pMandant, pFormular.Get(), &daten, Typ(1101));
    DUEVSatz* p2060 = zert.GetDUEVSatzById(2060);
    ASSERT_NE(p2060, nullptr);
    // Has to stop the test on failure, since the next two lines read the first comparison.
    ASSERT_EQ(p2060->m_pVergleiche->size(), 1u);
    // Compares addresses, so the rule must refer to this certificate's own field 2050.
    EXPECT_EQ((*p2060->m_pVergleiche)[0]->m_pFeld, zert.GetDUEVSatzById(2050));
    EXPECT_EQ((*p2060->m_pVergleiche)[0]->m_sOperator, "<=");
  }
  {
    // A request carries none of the rules.
    objdb::ScopedClock uhr(2021, 4, 20);
    auto pFormular = Formular(174121);
    EntgeltFormularDaten daten;
    EntgeltFormular zert(m_pMandant, pFormular.Get(), &daten, Typ(1741));
    Gruppen gruppen;
    Vergleiche vergleiche;
    std::set<int> koepfe;
    Regeln(zert, gruppen, vergleiche, koepfe);
    // All three are checked because an empty group would show only in the heads, and a comparison
    // only in vergleiche.
    EXPECT_TRUE(gruppen.empty());
    EXPECT_TRUE(vergleiche.empty());
    EXPECT_TRUE(koepfe.empty());
  }
}

// --- Certificate rebuilt from a message order ---

TEST_F(EntgeltFormularTest, FromOrderHoldsTheSixtyFiveFileLevelFields) {
  // Kept in list order, which is not ascending: 1067 stands before 1063, and 1069 follows 1080.
  // Comparing the vectors checks that order as well as the contents.
  const std::vector<int> kErwartet = {
      1000, 1010, 1020, 1030, 1040, 1050, 1060, 1067, 1063, 1065, 1090, 1092, 1095, 1070, 1080, 1069, 1085,
      1150, 1100, 1110, 1120, 1130, 1140, 1160, 1170, 1180, 1190, 1200, 1210, 1220, 1230, 1240, 1250, 1260,
      1270, 1280, 1290, 1300, 1310, 1320, 1330, 1340, 1350, 1360, 1370, 1380, 1390, 1400, 1410, 1420, 1430,
      1440, 1450, 1460, 1470, 1480, 1490, 4510, 4520, 4530, 4540, 4550, 4560, 4570, 4580};
  // Guards the table above against typing slips before it is used as the measure.
  ASSERT_EQ(kErwartet.size(), 65u);
  // The three form ids stand for a certificate, a request and no form at all. The list is the same
  // for each, with and without a result record, so neither the melde type nor the form type has a
  // say here.
  for (int nFormularId : {110101, 174101, 0}) {
    for (bool bErgebnis : {true, false}) {
      auto pAuftrag = Meldung("Entgeltbescheinigung|17");
      pAuftrag->SetAuftrag(1003, PtString(nFormularId));
      // Order, reader and result record are declared before the certificate that points to them,
      // so they are destroyed after it.
      ZMVTAuftragReader leser(pAuftrag.Get(), m_pProjekt.Get());
      EntgeltFormularDaten daten;
      EntgeltFormular zert(m_pMandant, &leser, bErgebnis ? &daten : nullptr, leser.GetFormularTyp());
      EXPECT_EQ(FeldIds(zert), kErwartet);
      EXPECT_EQ(zert.GetDUEVSatzById(1893), nullptr);
      for (const auto& pFeld : zert.GetFelder()) {
        // There is no form behind an order, so no field has a place on one.
        EXPECT_EQ(pFeld->m_nFormFeld, 0);
        EXPECT_EQ(pFeld->m_eFormularTyp, 0);
      }
      EXPECT_EQ(zert.GetZMVTAuftragReader(), &leser);
      EXPECT_EQ(zert.GetTZMVFormular(), nullptr);
      EXPECT_NE(zert.GetZMVData(), nullptr);
    }
  }
}

TEST_F(EntgeltFormularTest, FromOrderTakesNameAndMeldeTypeFromTheOrder) {
  // The name in the result record always contains "|", with the key behind it. An order named just
  // "42" therefore becomes "|42", with an empty name part.
  const struct {
    const char* sAuftragsname;
    int nFormularId;
    const char* sName;
    eZMVMeldeTyp eMeldeTyp;
  } kFaelle[] = {
      {"Entgeltbescheinigung|17", 110101, "Entgeltbescheinigung|17", eZMVMeldeTypEntgelt},
      {"Anforderung Vorerkrankung|3", 174101, "Anforderung Vorerkrankung|3", eZMVMeldeTypAnforderung},
      {"42", 110101, "|42", eZMVMeldeTypEntgelt},  // no "|": the whole name is the key
  };
  for (const auto& fall : kFaelle) {
    auto pAuftrag = Meldung(fall.sAuftragsname);
    pAuftrag->SetAuftrag(1003, PtString(fall.nFormularId));
    ZMVTAuftragReader leser(pAuftrag.Get(), nullptr);
    EntgeltFormularDaten daten;
    // Without a client the order still supplies name and melde type; only the shared data object
    // is missing.
    EntgeltFormular zert(nullptr, &leser, &daten, leser.GetFormularTyp());
    EXPECT_EQ(daten.m_Name, fall.sName);
    EXPECT_EQ(daten.m_eMeldeTyp, fall.eMeldeTyp);
    EXPECT_EQ(zert.GetMeldeTyp(), fall.eMeldeTyp);
    EXPECT_EQ(zert.GetZMVData(), nullptr);
  }
  // A reader without an order.
  ZMVTAuftragReader leser(nullptr, nullptr);
  EntgeltFormularDaten daten;
  EntgeltFormular zert(m_pMandant, &leser, &daten, Typ(0));
  // With no order the key reads as 0 and the name part is empty, which gives "|0". The 65 fields
  // are loaded all the same.
  EXPECT_EQ(daten.m_Name, "|0");
  EXPECT_EQ(zert.GetMeldeTyp(), eZMVMeldeTypAllgemein);
  EXPECT_EQ(zert.GetFelder().size(), 65u);
}

// --- Notice types, reasons and keys ---

TEST(MeldeTypTest, MeldeTypOfFormIds) {
  // The id is the form type times 100 plus two digits. The leading digit does not decide alone:
  // 110101 is a certificate and 174201 a request. Ids that fit no group, such as 2101 or 99, fall
  // back to the general type.
  const std::pair<int, eZMVMeldeTyp> kFaelle[] = {
      {110101, eZMVMeldeTypEntgelt},  {174201, eZMVMeldeTypAnforderung}, {212101, eZMVMeldeTypArbeitsbescheinigung},
      {4601, eZMVMeldeTypVerdiensterhebung}, {115103, eZMVMeldeTypEntgelt}, {119901, eZMVMeldeTypEntgelt},
      {161299, eZMVMeldeTypEntgelt},  {232301, eZMVMeldeTypArbeitsbescheinigung}, {2101, eZMVMeldeTypAllgemein},
      {99, eZMVMeldeTypAllgemein},    {0, eZMVMeldeTypAllgemein},
  };
  for (auto [nId, eTyp] : kFaelle) EXPECT_EQ(EntgeltFormular::GetMeldeTyp(nId), eTyp) << nId;
}

TEST(MeldeTypTest, TitlesOfTheNotices) {
  // A form type can have a melde type and still no title: 1151 and 1199 count as certificates in
  // the test above but give an empty text here, as does 1102.
  const std::pair<int, const char*> kFaelle[] = {
      {0, "None"},
      {46, "Vierteljährliche Verdiensterhebung"},
      {1101, "Entgeltbescheinigung KV bei Krankengeld"},
      {1104, "Entgeltbescheinigung KV bei Versorgungskrankengeld"},
      {1121, "Entgeltbescheinigung UV bei Verletztengeld"},
      {1122, "Entgeltbescheinigung UV bei Übergangsgeld"},
      {1151, ""},
      {1199, ""},
      {1202, "Entgeltbescheinigung KV bei Kinderpflege-Krankengeld"},
      {1223, "Entgeltbescheinigung UV bei Kinderpflege-Verletztengeld"},
      {1303, "Entgeltbescheinigung KV bei Mutterschaftsgeld"},
      {1431, "Entgeltbescheinigung BA Übergangsgeld"},
      {1611, "Entgeltbescheinigung RV bei Übergangsgeld Leistungen med. Reha"},
      {1612, "Entgeltbescheinigung RV bei Übergangsgeld Leistungen zur Teilhabe"},
      {1741, "Anforderung Vorerkrankungszeiten"},
      {1742, "Anforderung Ende Entgeltersatzleistung"},
      {2121, "Arbeitsbescheinigung (DSAB)"},
      {2222, "Arbeitsbescheinigung (DSEU)"},
      {2323, "Bescheinigung über Nebeneinkommen"},
      {1102, ""},
  };
  for (auto [nTyp, sTitel] : kFaelle) EXPECT_EQ(EntgeltFormular::GetMeldeGrund(Typ(nTyp)), sTitel) << nTyp;
}

TEST_F(EntgeltFormularTest, ReasonKeyAndMeldeTypeTextOfACertificate) {
  // Wherever the key is not 0 it equals the last two digits of the form type: 1223 gives 23 and
  // 1104 gives 4. That is no general formula, since 1151 gives 0 and not 51. The work certificate
  // 2121 has no melde type text at all.
  const struct {
    int nFormularId, nTyp;
    int nSchluessel;
    const char* sMeldeTyp;
  } kFaelle[] = {
      {110101, 1101, 1, "2"},   {110401, 1104, 4, "2"},   {112101, 1121, 21, "2"}, {112201, 1122, 22, "2"},
      {120201, 1202, 2, "2"},   {122301, 1223, 23, "2"},  {130301, 1303, 3, "2"},  {143101, 1431, 31, "2"},
      {161101, 1611, 11, "2"},  {161201, 1612, 12, "2"},  {174101, 1741, 41, "4"}, {174201, 1742, 42, "4"},
      {115101, 1151, 0, "2"},   {212101, 2121, 0, ""},    {4601, 46, 0, "1"},
      {0, 1101, 0, "0"},  // melde type 0: the form type alone does not decide
  };
  for (const auto& fall : kFaelle) {
    auto pAuftrag = Meldung("F|1");
    pAuftrag->SetAuftrag(1003, PtString(fall.nFormularId));
    ZMVTAuftragReader leser(pAuftrag.Get(), nullptr);
    EntgeltFormularDaten daten;
    // The melde type comes from the form id in the order and the form type from the argument, so
    // the last row can combine melde type 0 with form type 1101 and still expect key 0.
    EntgeltFormular zert(nullptr, &leser, &daten, Typ(fall.nTyp));
    EXPECT_EQ(zert.GetMeldeSchluessel(), fall.nSchluessel) << fall.nFormularId;
    EXPECT_EQ(zert.GetMeldeTypASString(), fall.sMeldeTyp) << fall.nFormularId;
  }
}

}  // namespace
