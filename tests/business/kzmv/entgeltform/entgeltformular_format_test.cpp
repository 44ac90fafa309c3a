// Record forms of certificate values and the conversions of date texts.
#include <gtest/gtest.h>

#include "entgeltform/entgeltformular.h"
#include "entgeltform/entgeltformular_format.h"
#include "objdb/clock.h"
#include "support/entgelttest.h"

namespace {

using E = EntgeltFormular;

struct FormatFall {
  E::eTYP eTyp;
  const char* sWert;
  const char* sNein;
  const char* sWertErwartet;
  const char* sNeinErwartet;
};

TEST(EntgeltFormatTest, ValuesTakeTheirRecordFormByType) {
  const FormatFall kFaelle[] = {
      // Amounts are written in cents.
      {E::eTypBetrag, "1.234,56", "", "123456", "0"},
      {E::eTypBetrag, "1.234,5", "12", "123450", "1200"},
      {E::eTypBetrag, "12", "0,5", "1200", "50"},
      {E::eTypBetrag, "0", "0,00", "0", "0"},
      {E::eTypBetrag, "-0,75", "1,234", "-75", "123"},  // more than two decimals round to cents
      {E::eTypBetrag, "1,235", "9,995", "124", "1000"},
      {E::eTypBetrag, "-0,999", "0,004", "-100", "0"},
      {E::eTypBetrag, "-12,50", "1.000", "-1250", "100000"},
      {E::eTypBetrag, "", "", "0", "0"},
      {E::eTypBetrag, "12a", ",", "12a", "0"},  // no amount: separators go, nothing is scaled
      // Codes lose dots and decimals.
      {E::eTypSchluessel, "1.234,56", "3,0", "1234", "3"},
      {E::eTypSchluessel, "0,5", ",5", "0", ",5"},
      {E::eTypSchluessel, "", "", "0", "0"},
      // Dates; the second value stays.
      {E::eTypDatum, "01.02.2021", "x", "20210201", "x"},
      {E::eTypDatum, "20210201", "", "20210201", ""},
      {E::eTypDatum, "", "", "00000000", ""},
      {E::eTypDatum, "03.2020", "", "202003", ""},
      {E::eTypDatum, "1.3.2020", "", "202031", ""},
      {E::eTypMonatJahr, "03.2020", "", "202003", ""},
      {E::eTypMonatJahr, "", "", "000000", ""},
      {E::eTypJaNein, "1", "0", "J", "0"},
      {E::eTypJaNein, "0", "", "N", ""},
      {E::eTypJaNein, "", "", "N", ""},
      {E::eTypJaNein, "J", "", "N", ""},
      {E::eTypBeginnDatum, "15.03.2020", "", "20200301", ""},
      {E::eTypBeginnDatum, "", "", "00000000", ""},
      {E::eTypEndeDatum, "02.2020", "", "20200229", ""},
      {E::eTypEndeDatum, "", "", "00000000", ""},
      // Every other type stays as it is, also when empty.
      {E::eTypText, "1.234,56", "", "1.234,56", ""},
      {E::eTypZahl, "1.234", "", "1.234", ""},
      {E::eTypDatumZeit, "", "", "", ""},
      {E::eTypBetriebsnummer, "87654322", "", "87654322", ""},
      {E::eTypRVNummer, "", "", "", ""},
      {E::eTypKennung, "DBAL", "", "DBAL", ""},
  };
  for (const auto& f : kFaelle) {
    PtString sWert(f.sWert), sNein(f.sNein);
    EXPECT_EQ(E::FormatValues(f.eTyp, sWert, sNein), 0);
    EXPECT_EQ(sWert, PtString(f.sWertErwartet)) << "type " << f.eTyp << " value " << f.sWert;
    EXPECT_EQ(sNein, PtString(f.sNeinErwartet)) << "type " << f.eTyp << " second value " << f.sNein;
  }
}

TEST(EntgeltFormatTest, MonthTextsGiveFirstAndLastDay) {
  const struct {
    const char* sText;
    const char* sBeginn;
    const char* sEnde;
  } kFaelle[] = {
      {"032020", "20200301", "20200331"},      // one token: MMJJJJ
      {"022021", "20210201", "20210228"},
      {"12.2020", "20201201", "20201231"},     // two tokens: MM.JJJJ
      {"02.2020", "20200201", "20200229"},
      {"15.03.2020", "20200301", "20200315"},  // a date keeps its day as the end
  };
  for (const auto& f : kFaelle) {
    EXPECT_EQ(E::GetBeginnDateStr(f.sText), PtString(f.sBeginn)) << f.sText;
    EXPECT_EQ(E::GetEndDateStr(f.sText), PtString(f.sEnde)) << f.sText;
  }
}

TEST(EntgeltFormatTest, TheLengthDecidesHowATextIsReadAsDate) {
  const struct {
    const char* sText;
    PtDate erwartet;
  } kFaelle[] = {
      {"202003", PtDate(1, 3, 2020)},        // JJJJMM
      {"03.2020", PtDate(1, 3, 2020)},       // MM.JJJJ
      {"20200315", PtDate(15, 3, 2020)},     // JJJJMMTT
      {"15.03.2020", PtDate(15, 3, 2020)},   // TT.MM.JJJJ
      {"31.02.2021", PtDate(31, 2, 2021)},   // not tested for validity
      {"15.3.2020", PtDate::Null()},         // 9 characters
      {"", PtDate::Null()},
  };
  for (const auto& f : kFaelle) {
    EXPECT_EQ(E::StringToPtDate(f.sText), f.erwartet) << f.sText;
  }
  EXPECT_EQ(E::PtDateToPtString(PtDate(5, 7, 2021)), PtString("20210705"));
  EXPECT_EQ(E::PtDateToPtString(PtDate::Null()), PtString("00000000"));
}

TEST(EntgeltFormatTest, DateTextConversions) {
  EXPECT_EQ(E::StrDateToStrDateFormat("15.03.2020"), PtString("20200315"));
  EXPECT_EQ(E::StrDateToStrDateFormat(""), PtString("00000000"));
  EXPECT_EQ(E::StrDateToStrDateFormat("20200315"), PtString("20200315"));
  EXPECT_EQ(E::StrDateToStrDateMonatJahrFormat("03.2020"), PtString("202003"));
  EXPECT_EQ(AddDayToStrDate("03.2020"), PtString("01.03.2020"));
  EXPECT_EQ(AddDayToStrDate("032020"), PtString("01.03.2020"));
  EXPECT_EQ(AddDayToStrDate("01.03.2020"), PtString("01.03.2020"));

  PtString s("1.234,56");
  E::FormatiereString(s);
  EXPECT_EQ(s, PtString("1234"));
  s = ",5";
  E::FormatiereString(s);
  EXPECT_EQ(s, PtString(",5"));
  s = "";
  E::FormatiereString(s);
  EXPECT_EQ(s, PtString(""));  // no rule for the empty text

  EXPECT_EQ(E::isNumeric(""), 1);
  EXPECT_EQ(E::isNumeric(nullptr), 1);
  EXPECT_EQ(E::isNumeric("0123"), 1);
  EXPECT_EQ(E::isNumeric("12a"), 0);
  EXPECT_EQ(E::isNumeric("-1"), 0);
}

class EntgeltFormatFelderTest : public entgelttest::EntgeltTest {};

// A month-only date field takes the day of its partner date of the pay
// period; an empty month keeps day "00" where the rule says so.
TEST_F(EntgeltFormatFelderTest, MonthFieldTakesTheDayOfItsPartner) {
  objdb::ScopedClock uhr(2021, 4, 20);
  auto pFormular = Formular(110121);
  EntgeltFormularDaten daten;
  EntgeltFormular zert(m_pMandant, pFormular.Get(), &daten, DatUebTyp::EntgKVGeld);
  for (int nId : {2610, 2730})
    zert.AddFeldZuordnung(eZMVMeldeTypAllgemein, E::DBAE, DatUebTyp::None, 0, 2, 0, nId, "ID_TEST", "Test", 0,
                          E::eTypDatum, E::eOptional, {});
  zert.GetDUEVSatzById(2260)->Set("15.03.2020");

  const struct {
    int nFeldId;
    const char* sWert;
    const char* sErwartet;
  } kFaelle[] = {
      {2610, "20200400", "20200415"},
      {2610, "00000000", "00000000"},
      {2730, "00000000", "00000015"},  // without the empty rule the day is taken all the same
      {1000, "20200400", "20200400"},  // a field without partner stays
  };
  for (const auto& f : kFaelle) {
    PtString sWert(f.sWert);
    EXPECT_EQ(zert.CopyDatenFelder(zert.GetDUEVSatzById(f.nFeldId), sWert), 0);
    EXPECT_EQ(sWert, PtString(f.sErwartet)) << f.nFeldId << " " << f.sWert;
  }
  EXPECT_EQ(zert.GetDUEVSatzById(2260)->m_sWert, PtString("15.03.2020"));  // the partner itself stays
}

}  // namespace
