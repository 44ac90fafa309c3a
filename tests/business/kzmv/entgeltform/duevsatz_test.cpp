/*
 * Exercises a single record field without a certificate around it. A small helper builds fields
 * with neutral arguments, so a test names just the identifier and description it cares about. The
 * tests follow a field from construction through its chained setters to what reads them back: the
 * check for a value, the getters and the caption. Comparison rules are stored on the field and
 * looked at there, not evaluated. The tests share no objects, so their order does not matter.
 */
#include <gtest/gtest.h>

#include "entgeltform/entgeltformular.h"

namespace {

using DUEVSatz = EntgeltFormular::DUEVSatz;

std::unique_ptr<DUEVSatz> Feld(const char* sIdName, const char* sBeschreibung = "") {
  // The caller owns the field. In Feld(...)->member the temporary lives until the end of the full
  // expression, so reading through it there is valid, but a pointer kept from it would dangle.
  return std::make_unique<DUEVSatz>(EntgeltFormular::DSLW, 0, 0, 0, 1893, sIdName, sBeschreibung, 0,
                                    static_cast<DatUebTyp::eFORMULARE>(0), EntgeltFormular::eTypText,
                                    EntgeltFormular::ePflicht, std::vector<int>{});
}

TEST(DUEVSatzTest, ShortNameIsThePartAfterTheLastUnderscore) {
  const struct {
    const char* sIdName;
    const char* sKurzName;
  } kFaelle[] = {
      {"ID_ENTG_DSLW_MM_ID", "ID"},
      {"ID_ENTG_DBAP_ANREDE_ANSPRECHPARTNER", "ANSPRECHPARTNER"},
      {"ID_ENTG_HEAD_FORMKEY", "FORMKEY"},
      {"OHNETRENNER", "OHNETRENNER"},
      {"ENDET_", ""},
  };
  for (const auto& fall : kFaelle) EXPECT_EQ(Feld(fall.sIdName)->m_sKurzName, fall.sKurzName) << fall.sIdName;
}

TEST(DUEVSatzTest, ConstructorTakesThePageBetweenTheTwoFormItems) {
  // The leading arguments are plain integers, so a swap would still compile. The distinct numbers
  // 1322, 2 and 1323 make one show up.
  DUEVSatz feld(EntgeltFormular::DBAL, 1322, 2, 1323, 2130, "ID_ENTG_DBAL_X", "Beschreibung", 0,
                static_cast<DatUebTyp::eFORMULARE>(1101), EntgeltFormular::eTypJaNein, EntgeltFormular::eOptional,
                {1712, 1354});
  EXPECT_EQ(feld.m_nFormFeld, 1322);
  EXPECT_EQ(feld.m_nSeite, 2);
  EXPECT_EQ(feld.m_nFormFeldNein, 1323);
  EXPECT_EQ(feld.m_nFeldId, 2130);
  EXPECT_EQ(feld.m_eFormularTyp, 1101);
  EXPECT_EQ(feld.m_vWeitereFormFelder, (std::vector<int>{1712, 1354}));
  EXPECT_EQ(feld.m_nBedingtFeldId, 0);
  EXPECT_FALSE(feld.m_bInGruppe);
  EXPECT_FALSE(feld.m_bHatVergleiche);
  // Group and rule list exist right after construction and are empty, so they can be dereferenced
  // without a rule ever having been added.
  EXPECT_TRUE(feld.m_pGruppe->empty());
  EXPECT_TRUE(feld.m_pVergleiche->empty());
}

TEST(DUEVSatzTest, HasValueLooksAtNumberTextDateTimeAndDateButNotTheNoText) {
  auto feld = Feld("ID_ENTG_DSLW_MM_ID");
  EXPECT_FALSE(feld->HasValue());
  feld->SetNeinFeld("1");
  EXPECT_FALSE(feld->HasValue());
  feld->Set(PtDate::Null());
  EXPECT_FALSE(feld->HasValue());
  // A date that is set but impossible counts like none; being non-null is not enough.
  feld->Set(PtDate(31, 2, 2021));  // no calendar date
  EXPECT_FALSE(feld->HasValue());
  feld->Set(PtDate(15, 3, 2021));
  EXPECT_TRUE(feld->HasValue());

  auto zeit = Feld("ID_ENTG_HEAD_AKT_AUFTRAGSDATUM");
  zeit->Set(PtDateTime(20, 4, 2021, 10, 30, 0));
  EXPECT_TRUE(zeit->HasValue());

  auto zahl = Feld("ID_ENTG_HEAD_MANDANT");
  zahl->Set(1001L);
  EXPECT_TRUE(zahl->HasValue());
  // The number was the sole content, so writing 0 over 1001 makes the field empty again.
  zahl->Set(0);
  EXPECT_FALSE(zahl->HasValue());

  // Setting the number 0 after a text keeps the text.
  auto text = Feld("ID_ENTG_HEAD_MANDANTNAME");
  text->Set("Muster").Set(0);
  EXPECT_TRUE(text->HasValue());
  EXPECT_EQ(text->GetPtString(), "Muster");
}

TEST(DUEVSatzTest, SettersWriteOneValueAndSetEmptyKeepsTheNoText) {
  auto feld = Feld("ID_ENTG_DSLW_MM_ID");
  // The overloads write separate members, so 7, the text and the two dates survive side by side.
  // Just the later 2.5 replaces "J", as "2.50" with two decimals.
  feld->Set(7L).Set("J").SetNeinFeld("0").Set(PtDate(1, 3, 2021)).Set(PtDateTime(1, 3, 2021, 8, 0, 0));
  feld->Set(2.5);  // a double goes into the text only
  EXPECT_EQ(feld->GetLong(), 7);
  EXPECT_EQ(feld->GetPtString(), "2.50");
  EXPECT_EQ(feld->GetPtDate(), PtDate(1, 3, 2021));
  EXPECT_EQ(feld->GetPtDateTime(), PtDateTime(1, 3, 2021, 8, 0, 0));

  feld->SetEmpty();
  EXPECT_FALSE(feld->HasValue());
  EXPECT_EQ(feld->GetLong(), 0);
  EXPECT_TRUE(feld->GetPtString().IsEmpty());
  EXPECT_TRUE(feld->GetPtDate().IsNull());
  EXPECT_TRUE(feld->GetPtDateTime().IsNull());
  EXPECT_EQ(feld->GetNeinPtString(), "0");
}

TEST(DUEVSatzTest, CaptionIsTheDescriptionElseTheShortName) {
  // The old text shows that the caption replaces the output instead of being appended to it.
  PtString sText = "alt";
  Feld("ID_ENTG_DSLW_MM_ID")->GetFeldDesc(sText, false);
  EXPECT_EQ(sText, "ID");
  Feld("ID_ENTG_DSLW_MM_ID")->GetFeldDesc(sText, true);
  EXPECT_EQ(sText, "ID: ");
  Feld("ID_ENTG_DSLW_MM_ID", "Merkmal Datenbaustein")->GetFeldDesc(sText, true);
  EXPECT_EQ(sText, "Merkmal Datenbaustein: ");
}

TEST(DUEVSatzTest, RulesTakeValueBeforeOperatorAndLegeFeldVergleichAnLeavesTheFlag) {
  auto feld = Feld("ID_ENTG_DBMU_BEZAZ1");
  auto anderes = Feld("ID_ENTG_DBMU_AE_FEST");
  // Both orders take two strings, so mixing them up compiles: the constructor wants value then
  // operator, LegeFeldVergleichAn operator then value.
  DUEVSatz::DEUVVergleich regel(anderes.get(), PtString(), PtString("<"));
  EXPECT_EQ(regel.m_pFeld, anderes.get());
  EXPECT_EQ(regel.m_sOperator, "<");
  EXPECT_TRUE(regel.m_sWert.IsEmpty());
  DUEVSatz::DEUVVergleich leer;
  EXPECT_EQ(leer.m_pFeld, nullptr);

  feld->LegeFeldVergleichAn(anderes.get(), ">0", "N");
  // A rule without another field is accepted and stored with a null pointer, so code walking the
  // list has to expect one.
  feld->LegeFeldVergleichAn(nullptr, "=", "");
  ASSERT_EQ(feld->m_pVergleiche->size(), 2u);
  EXPECT_EQ((*feld->m_pVergleiche)[0]->m_sOperator, ">0");
  EXPECT_EQ((*feld->m_pVergleiche)[0]->m_sWert, "N");
  EXPECT_EQ((*feld->m_pVergleiche)[1]->m_pFeld, nullptr);
  // Two rules are stored and the flag is still false, so it does not tell whether the list is
  // empty.
  EXPECT_FALSE(feld->m_bHatVergleiche);
  feld->RemoveAllVergleiche();
  EXPECT_TRUE(feld->m_pVergleiche->empty());
}

}  // namespace
