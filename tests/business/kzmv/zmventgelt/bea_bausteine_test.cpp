// Data blocks of employment-certificate messages, byte by byte, in every
// BEA version where their layout differs; repeat groups with their counts.
#include "business/kzmv/zmventgelt/auftragsfixture.h"
#include "business/kzmv/zmventgelt/beameldung.h"
#include "objdb/clock.h"
#include "trq/fvassert.h"

#include <utility>

namespace {

using namespace zmventgelt_test;

using Writer = int (ZMVEntgelt::*)(PtString*, TAuftrag*, TAuftrag*);

using namespace beatest;

// The message order is of kind 2080 here, and the ids have their own meaning in it: 7000 is a
// block name, while the income certificate's DBAL reads a date from it. Repeat groups number their
// fields by adding the index to the first id, so 72200 and 72201 are the same field in blocks one
// and two.
class BeaBausteinTest : public AuftragsTest {
 protected:
  void SetUp() override {
    AuftragsTest::SetUp();
    // Replaces the order that the base created. The new one is built first, then the deleter calls
    // Forget on the old one. The project from the base's SetUp must exist by then.
    m_meldung.reset(new TAuftrag(m_project, 2080));
    FV_ClearAssertions();
  }
  void TearDown() override {
    // Must not end the function on failure, since the base's TearDown has to run in any case.
    EXPECT_TRUE(FV_Assertions().empty());
    AuftragsTest::TearDown();
  }
  // The clock is set for this one call only, so a test can go through several versions in a row.
  // Tests that call a writer directly have to set their own clock.
  std::string Schreibe(Writer w, Stand stand = k12016) {
    objdb::ScopedClock uhr(stand.jahr, stand.monat, 1);
    int n = (m_entgelt.*w)(&m_puffer, m_meldung.get(), m_datei.get());
    EXPECT_EQ(n, m_puffer.Len());
    return m_puffer.Bytes();
  }
  // Sets one attribute whose id or value is computed at run time. It hides the base's static
  // function of the same name within this class, but Meldung still reaches that one, as it is a
  // member of the base.
  void Setze(int id, const std::string& wert) { m_meldung->SetAuftrag(id, PtString(wert)); }
};

TEST_F(BeaBausteinTest, DBAG) {
  Meldung({{7000, "DBAG"}, {7010, "Bäckerei Korn GmbH"}, {7020, "D"}, {7030, "70173"}, {7040, "Stuttgart"},
           {7050, "Königstraße am alten Marktplatz West"}, {7060, "12a"}, {7070, "Hinterhaus"},
           {7080, "Erika Sommer"}, {7090, "Hans Korn"}, {7100, "0711 123456"}, {7110, "0711 654321"},
           {7120, "lohn@korn.example"}, {7130, "personal@korn.example"}});
  // The employer's name has 30 characters, and the 60 after it stay blank. The three numbers to
  // keep in mind are 30, 60 and 174, the last being the length up to the house number.
  std::string erwartet = "DBAG" + L("Bäckerei Korn GmbH", 30) + B(60) + L("D", 3) + L("70173", 10) +
                         L("Stuttgart", 34) + L("Königstraße am alten Marktplatz W", 33) + L("12a", 9) +
                         L("Hinterhaus", 40) + L("Erika Sommer", 60) + L("Hans Korn", 60) + L("0711 123456", 25) +
                         L("0711 654321", 25) + L("lohn@korn.example", 70) + L("personal@korn.example", 70);
  ASSERT_EQ(erwartet.size(), 533u);
  std::string satz = Schreibe(&ZMVEntgelt::FillDBAG);
  EXPECT_EQ(satz, erwartet);
  // The street keeps its first 33 characters; the house number stays at 175.
  EXPECT_EQ(satz.substr(174, 3), "12a");

  // A fresh order, because setting single values would leave the others in place. Unset text
  // fields are blanks, so the record keeps its 4 + 529 = 533 characters.
  m_meldung.reset(new TAuftrag(m_project, 2080));
  Meldung({{7000, "DBAG"}});
  EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDBAG), "DBAG" + B(529));
}

TEST_F(BeaBausteinTest, DBABAndDBSAAndDBHA) {
  Meldung({{7170, "DBAB"}, {7180, "D"}, {7190, "70173"}, {7200, "Stuttgart-Mitte"}});
  std::string dbab = "DBAB" + L("D", 3) + L("70173", 10) + L("Stuttgart-Mitte", 34);
  ASSERT_EQ(dbab.size(), 51u);
  EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDBAB), dbab);

  Meldung({{88000, "DBSA"}, {88010, "1111"}, {88011, "101"}, {88012, "N"}, {88013, "20150401"},
           {88014, "123456789"}, {1095, "2121"}});
  EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDBSA), "DBSA" "1111" "101" "N" "20150401" "123456789");
  // 1095 is not written itself but changes another field: with 2323 the 101 of 88011 becomes 000,
  // though the attribute still holds it. The empty date of 88013 gives eight zeros.
  Meldung({{88013, ""}, {1095, "2323"}});
  // The secondary-income certificate writes no person group.
  EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDBSA), "DBSA" "1111" "000" "N" "00000000" "123456789");

  // The number is padded to three digits, 30 to 030.
  Meldung({{7610, "DBHA"}, {7620, "30"}});
  EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDBHA), "DBHA" "030");
}

// Each block repeats the block name, which is set only once, in 7210. The versions differ in the
// width of 72400: three digits from 12015 (015), two before (15). That makes 2 * 20 = 40
// characters against 2 * 19 = 38.
TEST_F(BeaBausteinTest, DBSEWithTwoBlocksInEachVersion) {
  Meldung({{7210, "DBSE"}, {72100, "2"}, {72200, "1"}, {72201, "3"}, {72300, "0"}, {72301, "950"}, {72400, "15"},
           {72401, "2"}, {72500, "20150101"}, {72501, "20150701"}});
  std::string neu = Schreibe(&ZMVEntgelt::FillDBSE);
  EXPECT_EQ(neu, "DBSE" "1" "0000" "015" "20150101" "DBSE" "3" "0950" "002" "20150701");
  EXPECT_EQ(neu.size(), 40u);
  EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDBSE, k12015), neu);
  std::string alt = Schreibe(&ZMVEntgelt::FillDBSE, k12014);
  EXPECT_EQ(alt, "DBSE" "1" "0000" "15" "20150101" "DBSE" "3" "0950" "02" "20150701");
  EXPECT_EQ(alt.size(), 38u);
}

TEST_F(BeaBausteinTest, DBSBAndDBSV) {
  // 0110 comes out with its leading zero, as the order holds it.
  Meldung({{87000, "DBSB"}, {87001, "2"}, {87100, "20150101"}, {87101, "20150601"}, {87200, "1111"},
           {87201, "0110"}, {87300, "101"}, {87301, "109"}});
  EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDBSB), "DBSB" "20150101" "1111" "101" "DBSB" "20150601" "0110" "109");

  // The name is set at 7300 and the count at 73000; the fields of the blocks start at 73100. An
  // empty number in the second block becomes 000, so both blocks keep their 27 characters.
  Meldung({{7300, "DBSV"}, {73000, "2"}, {73100, "1111"}, {73101, "2222"}, {73200, "20140101"},
           {73201, "20140601"}, {73300, "101"}, {73301, ""}, {73400, "20141231"}, {73401, "20141130"}});
  std::string dbsv = Schreibe(&ZMVEntgelt::FillDBSV);
  EXPECT_EQ(dbsv, "DBSV" "1111" "20140101" "101" "20141231" "DBSV" "2222" "20140601" "000" "20141130");
  EXPECT_EQ(dbsv.size(), 54u);
}

TEST_F(BeaBausteinTest, DBAZAndDBFZ) {
  Meldung({{7350, "DBAZ"}, {73500, "1"}, {73600, "3850"}, {73700, "4000"}, {73800, "1"}, {73900, "20150101"}});
  EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDBAZ), "DBAZ" "3850" "4000" "01" "20150101");

  Meldung({{7579, "DBFZ"}, {75790, "3"}, {75800, "20150101"}, {75801, "20150301"}, {75802, "20150601"},
           {75900, "1"}, {75901, "12"}, {75902, "3"}, {76000, "20150110"}, {76001, "20150315"},
           {76002, "20150620"}});
  // This message has its own writer for the block DBFZ, with a different method name; in the
  // record and in error lines the block is still DBFZ.
  std::string dbfz = Schreibe(&ZMVEntgelt::FillBEADBFZ);
  EXPECT_EQ(dbfz, "DBFZ" "20150101" "01" "20150110" "DBFZ" "20150301" "12" "20150315" "DBFZ" "20150601" "03"
                  "20150620");
  EXPECT_EQ(dbfz.size(), 66u);
}

// Only the last number differs: three digits from 12015, one before, so a block has 25 or 23
// characters.
TEST_F(BeaBausteinTest, DBEZInEachVersion) {
  Meldung({{8500, "DBEZ"}, {85000, "1"}, {85100, "2000"}, {85200, "2"}, {85300, "20150101"}, {85400, "1950"},
           {85500, "5"}});
  EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDBEZ), "DBEZ" "2000" "02" "20150101" "1950" "005");
  EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDBEZ, k12014), "DBEZ" "2000" "02" "20150101" "1950" "5");
}

class DBENTest : public BeaBausteinTest {
 protected:
  // 74300, 74400, 74500, 75000 and 75100 have values that only the layout before 12015 writes.
  // They are set for every test, so that the newer layout has something to suppress.
  void SetUp() override {
    BeaBausteinTest::SetUp();
    Meldung({{7400, "DBEN"}, {74000, "1"}, {74100, "20150101"}, {74200, "20150131"}, {74300, "ALTFELD4"},
             {74400, "44"}, {74500, "45"}, {74600, "W"}, {74700, "300000"}, {74800, "50000"}, {74900, "0"},
             {75000, "7"}, {75100, "51"}, {75200, "12"}, {75300, "80000"}, {75400, "1"}, {75500, "j"},
             {75600, "20150110"}, {75700, "20150120"}});
  }
};

// The positions of the old fields are kept and filled, with blanks for the text and zeros for the
// numbers. That is why the length is 123 in both layouts. The "j" of 75500 is written as a
// capital.
TEST_F(DBENTest, FromVersion12015) {
  std::string erwartet = "DBEN" "20150101" "20150131" + B(9) + "W" + Z(10) + Z(10) + "0000300000" "0000050000" +
                         Z(10) + "00" + Z(10) + "012" "0000080000" "1" "J" "20150110" "20150120";
  ASSERT_EQ(erwartet.size(), 123u);
  EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDBEN), erwartet);
}

TEST_F(DBENTest, BeforeVersion12015) {
  std::string erwartet = "DBEN" "20150101" "20150131" "ALTFELD4 " "W" "0000000044" "0000000045"
                         "0000300000" "0000050000" + Z(10) + "07" "0000000051" "012" "0000080000" "1" "J"
                         "20150110" "20150120";
  ASSERT_EQ(erwartet.size(), 123u);
  EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDBEN, k12014), erwartet);
}

// Offset 92 is where the three digits of the leave days begin. Empty means 000 from 12015 on but
// three blanks before, so a common padding rule would break one of the two.
TEST_F(DBENTest, EmptyLeaveDays) {
  Meldung({{75200, ""}});
  EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDBEN).substr(92, 3), "000");
  EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDBEN, k12014).substr(92, 3), B(3));
}

class DBEETest : public BeaBausteinTest {
 protected:
  void SetUp() override {
    BeaBausteinTest::SetUp();
    Meldung({{8600, "DBEE"}, {86000, "1"}, {86100, "20150101"}, {86200, "20150131"}, {86300, "ALT"},
             {86400, "250000"}, {86500, "10000"}, {86600, "3"}, {86700, "67"}, {86800, "68"}});
  }
};

TEST_F(DBEETest, InEachVersion) {
  // The 22 zeros stand for the three old fields of 2 + 10 + 10 digits, which still hold 3, 67 and
  // 68 in the order.
  std::string neu = "DBEE" "20150101" "20150131" + B(9) + "0000250000" "0000010000" + Z(22);
  ASSERT_EQ(neu.size(), 71u);
  EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDBEE), neu);
  std::string alt = "DBEE" "20150101" "20150131" + L("ALT", 9) + "0000250000" "0000010000" "03" "0000000067"
                    "0000000068";
  ASSERT_EQ(alt.size(), 71u);
  EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDBEE, k12014), alt);
}

class DBNETest : public BeaBausteinTest {
 protected:
  // 83001 belongs to all blocks and is no element of a group, even though it looks like the second
  // of 83000. 10160, 84000 and 10100 are also set once and appear in both blocks; the other fields
  // have one id per block.
  void SetUp() override {
    BeaBausteinTest::SetUp();
    Meldung({{83000, "2"}, {83001, "20151231"}, {83100, "20151101"}, {83101, "20151201"}, {83200, "20151130"},
             {83201, "20151231"}, {83300, "ALT"}, {83400, "45000"}, {83401, "46000"}, {83500, "0"},
             {83501, "10000"}, {83600, ""}, {83601, "20151201"}, {83700, ""}, {83701, "20151231"},
             {83800, "40000"}, {83801, "41000"}, {10000, "0"}, {10001, "8000"}, {83900, "1000"}, {83901, "1200"},
             {10160, "J"}, {84000, "j"}, {10100, "n"}});
  }
  // The first block has an empty period, written as 16 blanks, and an amount of 0, written as ten
  // zeros. The flag at position 98 is passed in, because it is the one character in which 12015
  // and 12016 differ.
  static std::string Block(const std::string& pos98, int i) {
    return i == 0 ? "DBNE" "20151231" "20151101" "20151130" + B(9) + "0000045000" + Z(10) + B(16) +
                        "0000040000" + Z(10) + "1000" + pos98 + "JN"
                  : "DBNE" "20151231" "20151201" "20151231" + B(9) + "0000046000" "0000010000" "20151201"
                    "20151231" "0000041000" "0000008000" "1200" + pos98 + "JN";
  }
};

TEST_F(DBNETest, TwoBlocksFrom12016) {
  std::string erwartet = Block("J", 0) + Block("J", 1);
  ASSERT_EQ(erwartet.size(), 200u);
  EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDBNE), erwartet);
}

// The position remains and only its content is blank, so the blocks still have 100 characters.
TEST_F(DBNETest, In12015TheExpenseAllowanceIsBlank) {
  EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDBNE, k12015), Block(" ", 0) + Block(" ", 1));
}

// The count is not looked at in this layout: 2 and 0 give the same 88 characters, taken from the
// first element of each field. The amounts at 10000 and the last flags are missing from it.
TEST_F(DBNETest, Before12015OneBlockWhateverTheCount) {
  std::string erwartet = "DBNE" "20151231" "20151101" "20151130" + L("ALT", 9) + "0000045000" + Z(10) + B(16) +
                         "0000040000" "1000" "J";
  ASSERT_EQ(erwartet.size(), 88u);
  EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDBNE, k12014), erwartet);
  Meldung({{83000, "0"}});
  EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDBNE, k12014), erwartet);
}

TEST_F(BeaBausteinTest, DBNBAndDBHN) {
  // All six numbers have four digits; an empty one and a 0 look the same in the record.
  Meldung({{84107, "10"}, {84108, "1250"}, {84109, ""}, {84110, "8"}, {84111, "0"}, {84112, "40"}});
  EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDBNB), "DBNB" "0010" "1250" "0000" "0008" "0000" "0040");

  Meldung({{84113, "20150105"}, {84114, "20150112"}});
  EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDBHN), "DBHN" "20150105" "20150112");
  // The old layout gives each date 40 characters: 84 in all (the field
  // lengths add up to 84; a record of 85 would carry the buffer's zero byte).
  std::string alt = Schreibe(&ZMVEntgelt::FillDBHN, k12014);
  EXPECT_EQ(alt, "DBHN" + L("20150105", 40) + L("20150112", 40));
  EXPECT_EQ(alt.size(), 84u);
}

// The record is equal in all versions up to position 160 except for how the fields at 39 and 108
// are found. After that the layouts part, which is why the expectation is built in two pieces.
class DBKETest : public BeaBausteinTest {
 protected:
  void SetUp() override {
    BeaBausteinTest::SetUp();
    Meldung({{7630, "DBKE"}, {7640, "20190331"}, {7650, "20190331"}, {7660, "J"}, {7670, "J"},
             {7680, "20180401"}, {7690, "20180315"}, {7695, "J"}, {7700, "20190630"}, {7710, "N"},
             {7715, "20190215"}, {7720, "N"}, {7730, "00000000"}, {7740, "20190331"}, {7750, "1"}, {7760, "J"},
             {7770, "N"}, {7780, "N"}, {7790, "1"}, {7800, "2"}, {7810, "N"}, {7820, "00000000"}, {7830, "N"},
             {7840, "N"}, {7850, "ABC"}, {7860, "20190215"}, {7870, "20190331"}, {7880, "3"}, {7890, "M"},
             {7900, "E"}, {7910, "N"}, {7920, "N"}, {7930, " "}, {7940, "N"}, {7950, "N"}, {7960, "N"},
             {7970, "4"}, {7980, "J"}, {7990, "500000"}, {8000, "12"}, {8010, "N"}, {8020, "00000000"},
             {8030, "N"}, {8040, "00000000"}, {8050, "N"}, {8060, "00000000"}, {8070, "12345"}, {8080, "N"},
             {8090, "J"}, {8095, "20190630"}});
  }
  // Positions 1 to 160 with the given fields at 39 and 108.
  static std::string Bis160(const std::string& pos39, const std::string& pos108) {
    // 7740 holds a full date, but only its year and month are written: 20190331 becomes 201903.
    std::string s = "DBKE" "20190331" "20190331" "J" "J" "20180401" "20180315" + pos39 +
                    "20190630" "N" "20190215" "N" "00000000" "201903" "1" "J" "N" "N" "1" "2" "N" "00000000" "N" "N"
                    "ABC" "20190215" "20190331" + pos108 + "M" "E" "N" "N" " " "N" "N" "N" "04" "J" "0000500000"
                    "12" "N" "00000000" "N" "00000000" "N" "00000000";
    // ASSERT cannot be used in a function that returns a value, so this check reports a wrong
    // length and goes on.
    EXPECT_EQ(s.size(), 160u);
    return s;
  }
};

TEST_F(DBKETest, FromVersion12015) {
  // The rest from position 161 has 5 + 1 + 1 + 8 = 15 characters, which gives 175.
  std::string erwartet = Bis160("J", "003") + "12345" "N" "J" "20190630";
  ASSERT_EQ(erwartet.size(), 175u);
  EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDBKE), erwartet);
  EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDBKE, k12015), erwartet);
}

TEST_F(DBKETest, BeforeVersion12015) {
  // 7695 is set to "N" on purpose: position 39 must still be "J", because the old layout does not
  // read that attribute but derives the flag from the date in 7700.
  Meldung({{7695, "N"}});
  // The amount of 8070 has ten digits here instead of five, and the date of 8095 is absent: 160 +
  // 10 + 1 + 1 = 172.
  std::string erwartet = Bis160("J", "003") + "0000012345" "N" "J";
  ASSERT_EQ(erwartet.size(), 172u);
  EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDBKE, k12014), erwartet);
}

// Before 12015 the flag is "J" for a real date in 7700 and "N" for an empty one or one of zeros.
// The period of notice is filled with zeros in the cases with a date, as 12 to 012, and with
// blanks in the cases without, as 0 to two blanks and a 0.
TEST_F(DBKETest, ExtensionFlagAndPeriodOfNotice) {
  struct Fall {
    const char* p7700;
    const char* p7880;
    Stand stand;
    const char* pos39;
    const char* pos108;
  } faelle[] = {
      {"20190630", "", k12016, "J", "000"},  {"20190630", "3", k12014, "J", "003"},
      {"", "", k12014, "N", "   "},          {"00000000", "0", k12014, "N", "  0"},
      {"20190630", "12", k12014, "J", "012"},
  };
  for (const auto& f : faelle) {
    Meldung({{7700, f.p7700}, {7880, f.p7880}});
    std::string satz = Schreibe(&ZMVEntgelt::FillDBKE, f.stand);
    EXPECT_EQ(satz.substr(38, 1), f.pos39) << f.p7700;
    EXPECT_EQ(satz.substr(107, 3), f.pos108) << f.p7880;
  }
}

TEST_F(DBKETest, NumbersTooLongAreRefused) {
  // 1234567 cents do not fit the five digits of the early-retirement pay.
  Meldung({{8070, "1234567"}});
  m_puffer = "alt";
  // The version matters for this refusal: the field has five digits from 12015 but ten before,
  // where 1234567 would fit. The clock stays set for the second call below as well.
  objdb::ScopedClock uhr(k12016.jahr, k12016.monat, 1);
  EXPECT_EQ(m_entgelt.FillDBKE(&m_puffer, m_meldung.get(), m_datei.get()), ZMVEntgelt::SATZ_FEHLERHAFT);
  EXPECT_TRUE(m_puffer.IsEmpty());
  EXPECT_EQ(ErsteFehlerzeile(),
            "F: Satz DBKE, Feld AVENVG (Stelle 161, Länge 5): Der Wert 1234567 ist zu lang für das Feld. Der Satz "
            "wird nicht geschrieben.");
  // Without this the line of the first refusal would still be at the front and would be compared
  // again.
  GetMessageQueue().Clear();
  // A period of notice is a number written as text: cut it would change it.
  Meldung({{8070, "12345"}, {7880, "1000"}});
  // The amount fits again, so the refusal comes from 7880 alone. Cut to three digits, 1000 would
  // read 100.
  EXPECT_EQ(m_entgelt.FillDBKE(&m_puffer, m_meldung.get(), m_datei.get()), ZMVEntgelt::SATZ_FEHLERHAFT);
  EXPECT_NE(ErsteFehlerzeile().find("Feld KF (Stelle 108, Länge 3): Der Wert 1000 ist zu lang"), std::string::npos);
}

class DBKUTest : public BeaBausteinTest {
 protected:
  // The ids do not follow the order of the record: 7681 comes after 8705, 8702 after 8707, 8726
  // after 8715 and 8720 after 8722.
  void SetUp() override {
    BeaBausteinTest::SetUp();
    Meldung({{8700, "DBKU"}, {8703, "20190331"}, {8704, "20190331"}, {8705, "J"}, {7681, "20180401"},
             {8706, "N"}, {8707, "00000000"}, {8702, "20190215"}, {8708, "1"}, {8709, "J"}, {8710, "N"},
             {8711, "2"}, {8712, "N"}, {8713, "3"}, {8714, "J"}, {8715, "250000"}, {8726, "7"}, {8716, "N"},
             {8717, "00000000"}, {8718, "J"}, {8719, "5"}, {8721, "20190405"}, {8722, "123456"}, {8720, "N"},
             {8723, "6"}, {8724, "W"}, {8725, "E"}});
  }
};

TEST_F(DBKUTest, InEachVersion) {
  const std::string anfang =
      "DBKU" "20190331" "20190331" "J" "20180401" "N" "00000000" "20190215" "1" "J" "N" "2" "N" "03" "J" "0000250000";
  const std::string ende = "N" "00000000" "J" "005" "20190405" "0000123456" "N" "006" "W" "E";
  // 12016 inserts the two digits of 8726 in the middle, so everything behind them moves: 64 + 2 +
  // 37 = 103. Without them it is 101.
  std::string v12016 = anfang + "07" + ende;
  ASSERT_EQ(v12016.size(), 103u);
  EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDBKU), v12016);
  std::string v12015 = anfang + ende;
  ASSERT_EQ(v12015.size(), 101u);
  EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDBKU, k12015), v12015);
  // Before 12015 without 7681, 8702 and 8721 to 8726.
  std::string alt = "DBKU" "20190331" "20190331" "J" "N" "00000000" "1" "J" "N" "2" "N" "03" "J" "0000250000" "N"
                    "00000000" "J" "005" "N";
  // The seven fields that are left out have 8 + 8 + 8 + 10 + 3 + 1 + 1 = 39 characters, and 101 -
  // 39 = 62.
  ASSERT_EQ(alt.size(), 62u);
  EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDBKU, k12014), alt);
}

// Repeat counts: none for 0, empty, negative or no number; leading digits
// count; above the certificate's repetitions refused.
TEST_F(BeaBausteinTest, RepeatCounts) {
  // The length is that of one block in 12016 and the limit is the highest count accepted. The
  // version matters: DBSE and DBEZ have shorter blocks in 12014, and DBNE ignores its count there.
  struct Gruppe {
    const char* name;
    Writer w;
    int anzahl;
    int laenge;
    int max;
  } gruppen[] = {
      {"DBSE", &ZMVEntgelt::FillDBSE, 72100, 20, 12},   {"DBSB", &ZMVEntgelt::FillDBSB, 87001, 19, 60},
      {"DBSV", &ZMVEntgelt::FillDBSV, 73000, 27, 99},   {"DBAZ", &ZMVEntgelt::FillDBAZ, 73500, 22, 42},
      {"DBEZ", &ZMVEntgelt::FillDBEZ, 85000, 25, 60},   {"DBEN", &ZMVEntgelt::FillDBEN, 74000, 123, 25},
      {"DBEE", &ZMVEntgelt::FillDBEE, 86000, 71, 24},   {"DBNE", &ZMVEntgelt::FillDBNE, 83000, 100, 24},
      {"DBFZ", &ZMVEntgelt::FillBEADBFZ, 75790, 22, 60},
  };
  for (const auto& g : gruppen) {
    // No block is a valid result with length 0 and no error, also for -2. The old content of the
    // buffer must be gone even then.
    for (const char* leer : {"0", "", "abc", "-2"}) {
      Setze(g.anzahl, leer);
      m_puffer = "alt";
      EXPECT_EQ(Schreibe(g.w), "") << g.name << " " << leer;
    }
    Setze(g.anzahl, "2x");
    EXPECT_EQ(Schreibe(g.w).size(), 2u * g.laenge) << g.name;
    // Only the count is set, none of the fields. The length must still be the full product, for
    // DBSE 12 * 20 = 240, as empty fields are filled up.
    Setze(g.anzahl, std::to_string(g.max));
    EXPECT_EQ(Schreibe(g.w).size(), static_cast<size_t>(g.max * g.laenge)) << g.name;
    GetMessageQueue().Clear();
    Setze(g.anzahl, std::to_string(g.max + 1));
    // Needed for the direct call, since the clock set inside Schreibe ends with that call.
    objdb::ScopedClock uhr(k12016.jahr, k12016.monat, 1);
    EXPECT_EQ((m_entgelt.*g.w)(&m_puffer, m_meldung.get(), m_datei.get()), ZMVEntgelt::SATZ_FEHLERHAFT) << g.name;
    EXPECT_EQ(ErsteFehlerzeile(), "F: Satz " + std::string(g.name) + ", Feld ANZAHL: Die Anzahl " +
                                      std::to_string(g.max + 1) + " liegt nicht zwischen 0 und " +
                                      std::to_string(g.max) + ". Der Satz wird nicht geschrieben.");
    Setze(g.anzahl, "0");
  }
}

// A faulty field in one block of a group: the group is refused and the
// line names the block.
TEST_F(BeaBausteinTest, FaultyBlockOfAGroupIsNamed) {
  // 38500 has five digits for a field of four. Blocks are counted from 1 in the error line, so
  // 73601 is block 2, and the position is counted within the block: 5, right after the name.
  Meldung({{7350, "DBAZ"}, {73500, "2"}, {73600, "3850"}, {73601, "38500"}});
  objdb::ScopedClock uhr(k12016.jahr, k12016.monat, 1);
  EXPECT_EQ(m_entgelt.FillDBAZ(&m_puffer, m_meldung.get(), m_datei.get()), ZMVEntgelt::SATZ_FEHLERHAFT);
  // The first block was valid, but it is not kept either.
  EXPECT_TRUE(m_puffer.IsEmpty());
  EXPECT_EQ(ErsteFehlerzeile(),
            "F: Satz DBAZ, Block 2, Feld AZWOECH (Stelle 5, Länge 4): Der Wert 38500 ist zu lang für das Feld. Der "
            "Satz wird nicht geschrieben.");
}

// When an order is missing, the writer returns before it touches the buffer, and the old text
// remains. That differs from a refused value, which empties the buffer.
TEST_F(BeaBausteinTest, MissingOrderOrBuffer) {
  const Writer writers[] = {&ZMVEntgelt::FillDBAG, &ZMVEntgelt::FillDBAB, &ZMVEntgelt::FillDBSE,
                            &ZMVEntgelt::FillDBSA, &ZMVEntgelt::FillDBSB, &ZMVEntgelt::FillDBSV,
                            &ZMVEntgelt::FillDBAZ, &ZMVEntgelt::FillDBEZ, &ZMVEntgelt::FillDBEN,
                            &ZMVEntgelt::FillDBEE, &ZMVEntgelt::FillDBNE, &ZMVEntgelt::FillDBNB,
                            &ZMVEntgelt::FillDBHN, &ZMVEntgelt::FillDBHA, &ZMVEntgelt::FillBEADBFZ,
                            &ZMVEntgelt::FillDBKE, &ZMVEntgelt::FillDBKU};
  for (Writer w : writers) {
    m_puffer = "alt";
    EXPECT_EQ((m_entgelt.*w)(&m_puffer, nullptr, m_datei.get()), -1);
    EXPECT_EQ((m_entgelt.*w)(&m_puffer, m_meldung.get(), nullptr), -1);
    EXPECT_EQ(m_puffer.Bytes(), "alt");
    EXPECT_EQ((m_entgelt.*w)(nullptr, m_meldung.get(), m_datei.get()), -2);
  }
}

// The length an item of a certificate may take is its record field's: a
// field written from its text as it stands (text, names, whole numbers and
// codes), a repeat group's field in each of its repetitions, the message
// record's insurance number; amounts and unknown ids give none.
TEST(Satzfeldlaenge, IsTheRecordFieldsWhereItsTextTravels) {
  // Needs no client and no order, as both functions are called without an object. 72511 is 72500 +
  // 11, the twelfth and last repetition that DBSE allows.
  const std::pair<int, int> bea[] = {
      {7010, 30},   // the employer's name
      {7040, 34},   // the employer's town
      {7120, 70},   // an e-mail address
      {72500, 8},   // a repeat group's date, first repetition
      {72511, 8},   // and its twelfth
      {72200, 1},   // a repeat group's number, the tax class
      {1580, 12},   // the insurance number in the message record's head
      {72600, 0},   // beyond the repetitions of the last repeat field
      {9999999, 0}, // no field
  };
  for (const auto& [id, laenge] : bea) EXPECT_EQ(ZMVEntgelt::BEASatzfeldLaenge(id), laenge) << id;
  // 3051 gives the two digits in which DBFR writes it. 2701 takes four characters in DBZE but
  // gives 0, because 7,5 is converted to 0750 and the length of its text says nothing about the
  // field.
  const std::pair<int, int> eel[] = {
      {1910, 30},  // the surname
      {3051, 2},   // the days of release already granted, a number
      {2701, 0},   // an amount
      {0, 0},      // a constant's
  };
  for (const auto& [id, laenge] : eel) EXPECT_EQ(ZMVEntgelt::SatzfeldLaenge(id), laenge) << id;
}

}  // namespace
