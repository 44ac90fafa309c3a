// Data blocks of income-certificate messages, byte by byte, in each layout.
#include "business/kzmv/zmventgelt/auftragsfixture.h"
#include "objdb/clock.h"
#include "trq/fvassert.h"

namespace {

using namespace zmventgelt_test;

using Writer = int (ZMVEntgelt::*)(PtString*, TAuftrag*, TAuftrag*);

// Each test sets attributes by id on the message order, runs one writer through Schreibe and
// compares the whole record, so a field that moves, grows or shrinks shows up. A later Meldung
// call replaces single values and leaves the rest of the order as it was; many tests build their
// second case that way.
class BausteinTest : public AuftragsTest {
 protected:
  // The base must run first, since it creates the order that Meldung fills. 1050 has to be set
  // because FillDBAL writes nothing without it, and 1730 "N" marks an ordinary message, not a
  // cancellation. The assertion list is cleared last, so that TearDown judges this test alone.
  void SetUp() override {
    AuftragsTest::SetUp();
    Meldung({{1050, "Lohnbüro Sommer"}, {1730, "N"}});
    FV_ClearAssertions();
  }
  // Every field of a layout table stands at its documented position.
  void TearDown() override {
    // An EXPECT and not an ASSERT: a failing ASSERT would return from here and skip the base's
    // TearDown, which releases the orders and the project and removes the handler.
    EXPECT_TRUE(FV_Assertions().empty());
    AuftragsTest::TearDown();
  }
  // Runs a writer and answers the record; the result must be the record's
  // length.
  std::string Schreibe(Writer w) {
    // The writer is called through a member pointer. The file order is passed as the base created
    // it; the tests here put values into the message order only.
    int n = (m_entgelt.*w)(&m_puffer, m_meldung.get(), m_datei.get());
    // A failed length check does not stop the test, so the caller still compares the bytes. Tests
    // that expect a refusal call the writer directly, because its error code is no length.
    EXPECT_EQ(n, m_puffer.Len());
    return m_puffer.Bytes();
  }
};

// Year and month for the test clock, one on each side of the change to version 900. The writers
// take no version argument; the clock is what selects the layout.
constexpr std::pair<int, int> kVor900{2017, 12};
constexpr std::pair<int, int> kAb900{2021, 4};

TEST_F(BausteinTest, DBNA) {
  // The surname has 34 characters and is cut to 30 without an error, ending in "Lüdensch". The ü
  // counts as one byte, since the record is in Windows-1252.
  Meldung({{1910, "Oberhausen-Mustermann-Lüdenscheidt"}, {1920, "Erika"}, {1930, "von"}, {1940, "Jr."},
           {1950, "Dr."}, {1960, "X"}});
  // The last character stays blank although 1960 holds "X": the value of that attribute does not
  // reach the record.
  std::string erwartet = "DBNA" + L("Oberhausen-Mustermann-Lüdensch", 30) + L("Erika", 30) + L("von", 20) +
                         L("Jr.", 20) + L("Dr.", 20) + " ";
  // Checks the expected text itself first: 4 + 30 + 30 + 20 + 20 + 20 + 1 = 125. A slip in the
  // expectation then stops the test here and is not mistaken for an error of the writer.
  ASSERT_EQ(erwartet.size(), 125u);
  EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDBNA), erwartet);
}

TEST_F(BausteinTest, DBANKeepsTheHouseNumberFieldBlank) {
  // The street already carries its number. 2020 holds "12" as well, but its nine characters stay
  // blank in the record, between the 33 of the street and the 40 of the addition.
  Meldung({{1980, "D"}, {1990, "70173"}, {2000, "Stuttgart"}, {2010, "Königstraße 12"}, {2020, "12"},
           {2030, "Hinterhaus"}});
  std::string erwartet =
      "DBAN" + L("D", 3) + L("70173", 10) + L("Stuttgart", 34) + L("Königstraße 12", 33) + B(9) + L("Hinterhaus", 40);
  ASSERT_EQ(erwartet.size(), 133u);
  EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDBAN), erwartet);
}

// Both writers read their own range of ids, 6340 to 6400 and 6410 to 6470, yet the records begin
// with DBNA and DBAN, without the V of the method names.
TEST_F(BausteinTest, DBNAVAndDBANVTakeTheirLayoutFromOtherAttributes) {
  Meldung({{6340, "DBNA"}, {6350, "Sommer"}, {6360, "Erika"}, {6370, "von"}, {6380, "Jr."}, {6390, "Dr."},
           {6400, " "}, {6410, "DBAN"}, {6420, "D"}, {6430, "70173"}, {6440, "Stuttgart"}, {6450, "Hauptstr. 5"},
           {6460, "         "}, {6470, "Hinterhaus"}});
  EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDBNAV),
            "DBNA" + L("Sommer", 30) + L("Erika", 30) + L("von", 20) + L("Jr.", 20) + L("Dr.", 20) + " ");
  EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDBANV),
            "DBAN" + L("D", 3) + L("70173", 10) + L("Stuttgart", 34) + L("Hauptstr. 5", 33) + B(9) +
                L("Hinterhaus", 40));
}

class DBALTest : public BausteinTest {
 protected:
  // The order holds the fields of both layouts at once. 2080 and 2090 appear only below version
  // 900, so one set of values serves every test of this class.
  void SetUp() override {
    BausteinTest::SetUp();
    Meldung({{2040, "DBAL"}, {2050, "20210301"}, {2061, "J"}, {2071, "20210412"}, {2080, "N"}, {2090, "20210331"},
             {2092, "20210630"}, {2094, "20210630"}, {2120, "01"}, {2130, "J"}, {2140, "N"}, {2150, "J"},
             {7000, "20210101"}, {7010, "20210131"}, {2170, "20201201"}, {2180, "20201215"}, {2190, "20210201"},
             {2200, "20210215"}});
  }
  // From version 900 the flag "N" and the date 20210331 are left out, 1 + 8 = 9 characters, which
  // takes the record from 99 to 90. The two end dates come in as one text of 16 characters,
  // because they are blanks, zeros or dates depending on the case.
  static std::string Erwartet(bool ab900, const std::string& ende) {
    return std::string("DBAL" "20210301" "J" "20210412") + (ab900 ? "" : "N" "20210331") + ende +
           "01" "J" "N" "J" "20210101" "20210131" "20201201" "20201215" "20210201" "20210215";
  }
};

TEST_F(DBALTest, BelowVersion900With99Characters) {
  // The clock object has to live until the writer has run. Without it the layout would depend on
  // the day of the test run.
  objdb::ScopedClock uhr(kVor900.first, kVor900.second, 1);
  std::string erwartet = Erwartet(false, "20210630" "20210630");
  ASSERT_EQ(erwartet.size(), 99u);
  EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDBAL), erwartet);
}

TEST_F(DBALTest, FromVersion900With90Characters) {
  objdb::ScopedClock uhr(kAb900.first, kAb900.second, 1);
  std::string erwartet = Erwartet(true, "20210630" "20210630");
  ASSERT_EQ(erwartet.size(), 90u);
  EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDBAL), erwartet);
}

// With 2092 and 2094 empty, the 16 characters are blanks while 1730 is "N" and zeros when it is
// "J". The rule is the same in both layouts.
TEST_F(DBALTest, EmptyEndOfEmploymentIsZeroOnlyInACancellation) {
  Meldung({{2092, ""}, {2094, ""}});
  for (auto [jahr, monat] : {kVor900, kAb900}) {
    objdb::ScopedClock uhr(jahr, monat, 1);
    // The year alone tells the two cases apart: 2017 gives false, 2021 gives true.
    bool ab900 = jahr >= 2018;
    // Set anew in each round, because the round before left 1730 at "J".
    Meldung({{1730, "N"}});
    EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDBAL), Erwartet(ab900, B(16)));
    Meldung({{1730, "J"}});
    EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDBAL), Erwartet(ab900, Z(16)));
  }
}

TEST_F(DBALTest, WithoutSendingOfficeNameNoRecord) {
  Meldung({{1050, ""}});
  // The old content shows that the writer empties the buffer itself. The result is 0 and not an
  // error code: the block is left out, not refused.
  m_puffer = "alt";
  EXPECT_EQ(m_entgelt.FillDBAL(&m_puffer, m_meldung.get(), m_datei.get()), 0);
  EXPECT_TRUE(m_puffer.IsEmpty());
}

class DBAETest : public BausteinTest {
 protected:
  // Amounts are given without leading zeros; the record pads them to eight digits, so 350000
  // becomes 00350000. 2255 is the field that only the layout from version 900 has.
  void SetUp() override {
    BausteinTest::SetUp();
    Meldung({{2220, "DBAE"}, {2250, "350000"}, {2255, "20210415"}, {2260, "20210201"}, {2270, "20210228"},
             {2280, "300000"}, {2290, "200000"}, {2300, "123456"}, {2310, "1"}, {2320, "310000"}, {2330, "210000"},
             {2340, "20210101"}, {2350, "20210131"}, {2360, "320000"}, {2370, "220000"}, {2380, "20201201"},
             {2390, "20201231"}, {2400, "330000"}, {2410, "230000"}, {2420, "5000"}, {2430, "4000"},
             {2440, "3000"}});
  }
  // The two defaults are the parts that the rules for agreed pay and one-off pay change. A test
  // that varies only the second must spell out the first as well. The date 20210415 adds eight
  // characters from version 900: 157 + 8 = 165.
  static std::string Erwartet(bool ab900, const std::string& ae1 = "00310000" "00210000",
                              const std::string& ez = "00005000" "00004000" "00003000") {
    return std::string("DBAE" "00350000") + (ab900 ? "20210415" : "") + "20210201" "20210228" "00300000" "00200000" +
           "00123456" "1" + ae1 + "20210101" "20210131" "00320000" "00220000" "20201201" "20201231" "00330000" +
           "00230000" + ez;
  }
};

TEST_F(DBAETest, BelowVersion900With157Characters) {
  objdb::ScopedClock uhr(kVor900.first, kVor900.second, 1);
  std::string erwartet = Erwartet(false);
  ASSERT_EQ(erwartet.size(), 157u);
  EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDBAE), erwartet);
}

TEST_F(DBAETest, FromVersion900With165Characters) {
  objdb::ScopedClock uhr(kAb900.first, kAb900.second, 1);
  std::string erwartet = Erwartet(true);
  ASSERT_EQ(erwartet.size(), 165u);
  EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDBAE), erwartet);
  Meldung({{2255, ""}});
  // Offset 12 is where the added date begins, after the block name and one amount of eight digits.
  // Left empty, it is written as eight zeros and not as blanks.
  EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDBAE).substr(12, 8), Z(8));
}

// 2320 is compared with 2280 and 2330 with 2290, each pair on its own. When both are equal, 16
// zeros result; with 200001 against 200000 only the second amount is written, and the first stays
// zero.
TEST_F(DBAETest, AgreedPayEqualToThePeriodsPayIsZero) {
  objdb::ScopedClock uhr(kAb900.first, kAb900.second, 1);
  Meldung({{2320, "300000"}, {2330, "200000"}});
  EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDBAE), Erwartet(true, Z(16)));
  Meldung({{2320, "300000"}, {2330, "200001"}});
  EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDBAE), Erwartet(true, Z(8) + "00200001"));
}

// An empty 2440 takes the 4000 of 2430, but only while 2420 has a value. Once 2420 is empty too,
// the last field is zero, although 2430 still writes its 4000.
TEST_F(DBAETest, MissingUnemploymentInsuranceOneOffTakesThePensionValue) {
  objdb::ScopedClock uhr(kAb900.first, kAb900.second, 1);
  Meldung({{2440, ""}});
  EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDBAE), Erwartet(true, "00310000" "00210000", "00005000" "00004000" "00004000"));
  Meldung({{2420, ""}});
  EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDBAE), Erwartet(true, "00310000" "00210000", Z(8) + "00004000" + Z(8)));
}

TEST_F(DBAETest, AmountTooLongRefusesTheBlock) {
  // The position in the expected error line depends on the layout: 4 + 8 + 8 + 8 + 8 = 36
  // characters precede the field, so it starts at 37. The second of those eights is the date that
  // exists only from version 900.
  objdb::ScopedClock uhr(kAb900.first, kAb900.second, 1);
  // Nine digits for a field of eight. An amount is refused and not cut like a text, since cutting
  // would give a different amount.
  Meldung({{2280, "123456789"}});
  EXPECT_EQ(m_entgelt.FillDBAE(&m_puffer, m_meldung.get(), m_datei.get()), ZMVEntgelt::SATZ_FEHLERHAFT);
  EXPECT_TRUE(m_puffer.IsEmpty());
  EXPECT_EQ(ErsteFehlerzeile(),
            "F: Satz DBAE, Feld BRUTTO_1 (Stelle 37, Länge 8): Der Wert 123456789 ist zu lang für das Feld. "
            "Der Satz wird nicht geschrieben.");
}

// Below version 900 each month stands for itself: 800 is written beside an empty third month. From
// version 900 the two go together, so as soon as either one is empty, both are written as zeros.
TEST_F(BausteinTest, DBZAOvertimeOfMonthsTwoAndThree) {
  Meldung({{2460, "DBZA"}, {2470, "17325"}, {2480, "3850"}, {2511, "1200"}, {2520, "20210201"}, {2530, "20210228"},
           {2541, "800"}, {2550, "20210301"}, {2560, "20210331"}, {2571, ""}});
  auto erwartet = [](const char* mazr2, const char* mazr3) {
    return std::string("DBZA" "17325" "3850" "01200" "20210201" "20210228") + mazr2 + "20210301" "20210331" + mazr3;
  };
  {
    // The braces end the life of this clock before the next one is set, so each half runs in its
    // own layout.
    objdb::ScopedClock uhr(kVor900.first, kVor900.second, 1);
    ASSERT_EQ(erwartet("00800", "00000").size(), 60u);
    EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDBZA), erwartet("00800", "00000"));
  }
  {
    objdb::ScopedClock uhr(kAb900.first, kAb900.second, 1);
    EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDBZA), erwartet("00000", "00000"));
    Meldung({{2571, "450"}});
    EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDBZA), erwartet("00800", "00450"));
    Meldung({{2541, ""}});
    EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDBZA), erwartet("00000", "00000"));
  }
}

TEST_F(BausteinTest, DBZEWritesItsDecimalFieldInHundredths) {
  // 7,5 is written with a decimal comma in the order and becomes 0750, four digits in hundredths
  // without a separator. The whole numbers are padded to two digits, as 3 to 03.
  Meldung({{2580, "DBZE"}, {2590, "J"}, {2600, "3"}, {2660, "12"}, {2690, "5"}, {2700, "N"}, {2701, "7,5"}});
  EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDBZE), "DBZE" "J" "03" "12" "05" "N" "0750");
  Meldung({{2701, ""}});
  // The decimal field follows 4 + 1 + 2 + 2 + 2 + 1 = 12 characters. When empty it is four zeros.
  EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDBZE).substr(12), "0000");
}

// An empty date becomes eight zeros, which join the fixed 18 to make 26. The record therefore has
// 30 characters in either case.
TEST_F(BausteinTest, DBEEEndsWithEighteenZeros) {
  Meldung({{9000, "DBEE"}, {9002, "20210301"}});
  EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDBEE_EEL), "DBEE" "20210301" + Z(18));
  Meldung({{9002, ""}});
  EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDBEE_EEL), "DBEE" + Z(26));
}

TEST_F(BausteinTest, DBAW) {
  Meldung({{2721, "DBAW"}, {2751, "3"}, {2781, ""}, {2811, "12"}});
  EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDBAW), "DBAW" "03" "00" "12");
}

// The empty 2822 gives eight zeros. The empty end dates of DBAL give blanks in an ordinary
// message, so an empty date has to be looked at block by block.
TEST_F(BausteinTest, DBFRWritesDatesAsNumbers) {
  Meldung({{2820, "DBFR"}, {2822, ""}, {2823, "20210301"}, {2824, "20210305"}, {2825, "J"}, {3051, "4"},
           {3090, "1"}, {4000, "10"}, {2826, "20210302"}, {2827, "20210304"}, {2828, "3"}, {2829, "45000"},
           {2831, "30000"}, {2832, "N"}});
  std::string erwartet = "DBFR" "00000000" "20210301" "20210305" "J" "04" "1" "10" "20210302" "20210304" "03"
                         "00045000" "00030000" "N";
  ASSERT_EQ(erwartet.size(), 69u);
  EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDBFR), erwartet);
}

// The code fills nine characters from the left: 4711 is followed by five blanks, not led by zeros
// like the amounts. An empty code becomes a single 0 and eight blanks. Note the order at the end
// of the record, where 4142 (99) comes before 4141 (120000).
TEST_F(BausteinTest, DBUNInstitutionCodeIsLeftJustified) {
  Meldung({{4010, "DBUN"}, {4021, "UV-2021/0815"}, {4031, "20210301"}, {4040, ""}, {4080, "1500"}, {4110, ""},
           {4140, "250"}, {4142, "99"}, {4141, "120000"}});
  auto erwartet = [](const std::string& ikuv) {
    return "DBUN" + L("UV-2021/0815", 20) + "20210301" + ikuv + B(6) + "00001500" "00000000" "00000250" "00000099" +
           "00120000";
  };
  ASSERT_EQ(erwartet("0" + B(8)).size(), 87u);
  EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDBUN), erwartet("0" + B(8)));
  Meldung({{4040, "120390012"}});
  EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDBUN), erwartet("120390012"));
  Meldung({{4040, "4711"}});
  EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDBUN), erwartet("4711" + B(5)));
}

class DBMUTest : public BausteinTest {
 protected:
  // 4220 and 4240 appear only below version 900, 4225 only from version 900 on. 4231 is in both
  // layouts, but at different positions.
  void SetUp() override {
    BausteinTest::SetUp();
    Meldung({{4150, "DBMU"}, {4160, "20210501"}, {4170, "20150801"}, {4180, "20210430"}, {4190, ""}, {4200, ""},
             {4210, ""}, {4220, "20210615"}, {4231, "180000"}, {4225, "20210620"}, {4240, "1"}, {4250, "01"},
             {4260, "J"}, {4270, "N"}, {4280, "20210101"}, {4290, "20210131"}, {4300, "16000"}, {4310, "500"},
             {4320, "0"}, {4321, ""}, {4330, "800"}, {4331, "1"}, {4340, "190000"}, {4350, "20210201"},
             {4360, "20210228"}, {4370, "15200"}, {4390, ""}, {4400, ""}, {4401, ""}, {4410, ""}, {4411, ""},
             {4420, "185000"}, {4430, "20210301"}, {4440, "20210331"}, {4450, "16800"}, {4460, "1000"},
             {4470, ""}, {4471, ""}, {4480, ""}, {4481, ""}, {4490, "195000"}, {4500, "4000"}});
  }
  // Three months of 48 characters each and four closing digits from 4500, together 148. Within a
  // month the empty numbers are zeros of their field's width: five digits for 4390, two for 4400.
  static std::string Monate() {
    return std::string("20210101" "20210131" "16000" "00500" "00000" "00" "00800" "01" "00190000") +
           "20210201" "20210228" "15200" "00000" "00000" "00" "00000" "00" "00185000" +
           "20210301" "20210331" "16800" "01000" "00000" "00" "00000" "00" "00195000" "4000";
  }
  // 4190, 4200 and 4210 are empty in SetUp, and the block carries 18 blanks after the third date.
  // This start is 46 characters long in both layouts.
  static std::string Anfang() { return "DBMU" "20210501" "20150801" "20210430" + B(18); }
};

TEST_F(DBMUTest, BelowVersion900With215Characters) {
  objdb::ScopedClock uhr(kVor900.first, kVor900.second, 1);
  // After the 46 common characters come 8 + 8 + 1 + 2 + 1 + 1 = 21, then the 148 of the months:
  // 215 in all.
  std::string erwartet = Anfang() + "20210615" "00180000" "1" "01" "J" "N" + Monate();
  ASSERT_EQ(erwartet.size(), 215u);
  EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDBMU), erwartet);
}

TEST_F(DBMUTest, FromVersion900With214Characters) {
  objdb::ScopedClock uhr(kAb900.first, kAb900.second, 1);
  // The amount now precedes the date, and the single digit of 4240 is gone, which makes the record
  // one character shorter than before.
  std::string erwartet = Anfang() + "00180000" "20210620" "01" "J" "N" + Monate();
  ASSERT_EQ(erwartet.size(), 214u);
  std::string satz = Schreibe(&ZMVEntgelt::FillDBMU);
  EXPECT_EQ(satz, erwartet);
  EXPECT_EQ(satz.substr(54, 8), "20210620");  // positions 55 to 62: DATUM_AE_BIS
}

class DBVOTest : public BausteinTest {
 protected:
  // 11003 is the count, and the periods follow from 11010 as pairs of begin and end, so period n
  // begins at 11010 + 2 * (n - 1).
  void SetUp() override {
    BausteinTest::SetUp();
    Meldung({{11000, "DBVO"}, {11001, "1"}, {11002, "20210301"}, {11003, "3"}, {11010, "20200101"},
             {11011, "20200115"}, {11012, "20200601"}, {11013, "20200610"}, {11014, "20201101"},
             {11015, "20201105"}});
  }
  // A period is 8 + 8 + 1 + 16 = 33 characters. From version 900 a second group of 1 + 16 follows,
  // which makes 50. No attribute is set for these groups, hence the zeros.
  static std::string Eintrag(const char* beginn, const char* ende, bool ab900) {
    std::string e = std::string(beginn) + ende + "0" + Z(16);
    if (ab900) e += "0" + Z(16);
    return e;
  }
  // The part before the periods is 4 + 1 + 8 + 8 + 1 + 2 = 24 characters and ends with the count
  // in two digits. The tests below compute their offsets from it.
  static std::string Drei(bool ab900) {
    return "DBVO" "1" "20210301" "00000000" "0" "03" + Eintrag("20200101", "20200115", ab900) +
           Eintrag("20200601", "20200610", ab900) + Eintrag("20201101", "20201105", ab900);
  }
};

TEST_F(DBVOTest, ThreePeriodsInEitherLayout) {
  {
    objdb::ScopedClock uhr(kVor900.first, kVor900.second, 1);
    ASSERT_EQ(Drei(false).size(), 24u + 3 * 33);
    EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDBVO), Drei(false));
  }
  {
    objdb::ScopedClock uhr(kAb900.first, kAb900.second, 1);
    ASSERT_EQ(Drei(true).size(), 24u + 3 * 50);
    EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDBVO), Drei(true));
  }
}

// An empty count is read as 0 and written as 00. The periods set in SetUp are then ignored, though
// their attributes still have values.
TEST_F(DBVOTest, NoPeriodGivesTheFixedPartAlone) {
  Meldung({{11003, ""}});
  for (auto [jahr, monat] : {kVor900, kAb900}) {
    objdb::ScopedClock uhr(jahr, monat, 1);
    EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDBVO), "DBVO" "1" "20210301" "00000000" "0" "00");
  }
}

TEST_F(DBVOTest, AllPeriodsOfTheCatalogueFit) {
  objdb::ScopedClock uhr(kAb900.first, kAb900.second, 1);
  // 11200 and 11201 belong to the last period: 11010 + 2 * 95 = 11200. The periods between the
  // third and the last have no values, and yet each takes its full 50 characters.
  Meldung({{11003, "96"}, {11200, "20201201"}, {11201, "20201224"}});
  std::string satz = Schreibe(&ZMVEntgelt::FillDBVO);
  ASSERT_EQ(satz.size(), 24u + 96 * 50);
  EXPECT_EQ(satz.substr(22, 2), "96");
  EXPECT_EQ(satz.substr(24 + 95 * 50), Eintrag("20201201", "20201224", true));
  EXPECT_EQ(satz.substr(24 + 3 * 50, 16), B(16));  // period 4 is empty
}

// One above the limit, one below it, and a count of three digits. The count is checked before
// anything is kept: the buffer ends up empty.
TEST_F(DBVOTest, CountOutsideTheCatalogueIsRefused) {
  for (const char* anzahl : {"97", "-1", "100"}) {
    // ErsteFehlerzeile reads the front of the queue, so the line of the previous round has to go
    // first.
    GetMessageQueue().Clear();
    Meldung({{11003, anzahl}});
    m_puffer = "alt";
    EXPECT_EQ(m_entgelt.FillDBVO(&m_puffer, m_meldung.get(), m_datei.get()), ZMVEntgelt::SATZ_FEHLERHAFT) << anzahl;
    EXPECT_TRUE(m_puffer.IsEmpty());
    EXPECT_EQ(ErsteFehlerzeile(), std::string("F: Satz DBVO, Feld ANZAHL_AU: Die Anzahl der Vorerkrankungszeiten ") +
                                      anzahl + " liegt nicht zwischen 0 und 96. Der Satz wird nicht geschrieben.");
  }
}

TEST_F(BausteinTest, DBAVAndDBBE) {
  Meldung({{6930, "DBAV"}, {6940, "1"}, {6950, "20210301"}, {6960, "DBBE"}, {6970, "20210301"}, {6980, "12345"},
           {6990, ""}});
  EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDBAV), "DBAV" "1" "20210301");
  EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDBBE), "DBBE" "20210301" "00012345" "00000000");
}

TEST_F(BausteinTest, DBLT) {
  // The same 4000 is written as 00004000 for 6650 but as 004000 for 6670, whose field has six
  // digits. Empty fields differ as well: 6560 and 6570 give 16 blanks, 6680 and 6690 give 16
  // zeros. 6620 loses its last letter to the 20 characters of its field.
  Meldung({{6480, "DBLT"}, {6490, "20100801"}, {6500, ""}, {6510, "Bäckereifachverkäuferin"}, {6520, "N"},
           {6530, "J"}, {6540, "20200101"}, {6550, "20200115"}, {6560, ""}, {6570, ""}, {6580, "250000"},
           {6590, "1450"}, {6600, "3900"}, {6610, "20190101"}, {6620, "NGG Baden-Württemberg"}, {6630, "J"},
           {6640, "Gruppe 3"}, {6650, "4000"}, {6660, "150000"}, {6670, "4000"}, {6680, ""}, {6690, ""},
           {6700, "N"}, {6710, "N"}, {6720, "N"}, {6730, "W"}, {6740, "J"}});
  std::string erwartet = "DBLT" "20100801" + B(8) + L("Bäckereifachverkäuferin", 30) + "N" "J" "20200101" +
                         "20200115" + B(16) + "00250000" "00001450" "03900" "20190101" +
                         L("NGG Baden-Württember", 20) + "J" + L("Gruppe 3", 20) + "00004000" "00150000" "004000" +
                         Z(16) + "N" "N" "N" "W" "J";
  ASSERT_EQ(erwartet.size(), 197u);
  EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDBLT), erwartet);
}

TEST_F(BausteinTest, DBSFAndDBTK) {
  Meldung({{6760, "DBSF"}, {6770, "20210101"}, {6780, "20210131"}, {6790, "5"}, {6800, "20210201"},
           {6810, "20210228"}, {6840, "ABCD"}, {6850, "100000"}, {6860, "80000"}, {6870, "DBTK"}, {6880, "300000"},
           {6890, "200000"}, {6900, "60000"}, {6910, "150000"}, {6920, "110000"}, {6921, "30000"}});
  std::string dbsf = "DBSF" "20210101" "20210131" "05" "20210201" "20210228" "ABCD" "00100000" "00080000";
  ASSERT_EQ(dbsf.size(), 58u);
  EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDBSF), dbsf);
  std::string dbtk = "DBTK" "00300000" "00200000" "00060000" "00150000" "00110000" "00030000";
  ASSERT_EQ(dbtk.size(), 52u);
  EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDBTK), dbtk);
}

// Text that is too long is cut to its field and reported by no error: 70 of the 78 characters
// remain, and the fields after it keep their positions.
TEST_F(BausteinTest, DBAPCutsALongEmailAddress) {
  std::string email = std::string(60, 'e') + "@lohnbuero.example";  // 78 characters
  Meldung({{8900, "DBAP"}, {8905, "W"}, {8910, "Erika Sommer"}, {8915, "0711 123456"}, {8920, "0711 123457"},
           {8925, email.c_str()}, {8930, "Lohnbüro Sommer"}, {8935, "Abteilung Entgelt"}, {8940, ""},
           {8945, "70173"}, {8950, "Stuttgart"}, {8955, "Hauptstraße"}, {8960, "5a"}});
  std::string erwartet = "DBAP" "W" + L("Erika Sommer", 30) + L("0711 123456", 20) + L("0711 123457", 20) +
                         email.substr(0, 70) + L("Lohnbüro Sommer", 30) + L("Abteilung Entgelt", 30) + B(30) +
                         L("70173", 10) + L("Stuttgart", 34) + L("Hauptstraße", 33) + L("5a", 9);
  ASSERT_EQ(erwartet.size(), 321u);
  EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDBAP), erwartet);
}

TEST_F(BausteinTest, DBID) {
  Meldung({{8980, "DBID"}, {8985, "AZ-SV-4711"}, {8990, "AZ-AG-0815"}});
  EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDBID), "DBID" + L("AZ-SV-4711", 20) + L("AZ-AG-0815", 20));
}

// A missing order gives -1 and a missing buffer -2. The order has only the two attributes from
// SetUp here; without 1050 the last check would fail for DBAL, which would return 0.
TEST_F(BausteinTest, EveryBlockWriterChecksOrdersAndBuffer) {
  // A new block writer is covered only once it is entered here. The name serves the failure
  // message, as a member pointer says nothing when printed.
  const std::pair<const char*, Writer> writers[] = {
      {"DBNA", &ZMVEntgelt::FillDBNA}, {"DBAN", &ZMVEntgelt::FillDBAN},   {"DBNAV", &ZMVEntgelt::FillDBNAV},
      {"DBANV", &ZMVEntgelt::FillDBANV}, {"DBAL", &ZMVEntgelt::FillDBAL}, {"DBAE", &ZMVEntgelt::FillDBAE},
      {"DBZA", &ZMVEntgelt::FillDBZA}, {"DBZE", &ZMVEntgelt::FillDBZE},   {"DBEE", &ZMVEntgelt::FillDBEE_EEL},
      {"DBAW", &ZMVEntgelt::FillDBAW}, {"DBFR", &ZMVEntgelt::FillDBFR},   {"DBUN", &ZMVEntgelt::FillDBUN},
      {"DBMU", &ZMVEntgelt::FillDBMU}, {"DBVO", &ZMVEntgelt::FillDBVO},   {"DBAV", &ZMVEntgelt::FillDBAV},
      {"DBBE", &ZMVEntgelt::FillDBBE}, {"DBLT", &ZMVEntgelt::FillDBLT},   {"DBSF", &ZMVEntgelt::FillDBSF},
      {"DBTK", &ZMVEntgelt::FillDBTK}, {"DBAP", &ZMVEntgelt::FillDBAP},   {"DBID", &ZMVEntgelt::FillDBID},
  };
  for (const auto& [name, w] : writers) {
    EXPECT_EQ((m_entgelt.*w)(&m_puffer, nullptr, m_datei.get()), -1) << name;
    EXPECT_EQ((m_entgelt.*w)(&m_puffer, m_meldung.get(), nullptr), -1) << name;
    EXPECT_EQ((m_entgelt.*w)(nullptr, m_meldung.get(), m_datei.get()), -2) << name;
    // Unset attributes give blanks and zeros, never a shorter record.
    EXPECT_GT((m_entgelt.*w)(&m_puffer, m_meldung.get(), m_datei.get()), 0) << name;
  }
}

}  // namespace
