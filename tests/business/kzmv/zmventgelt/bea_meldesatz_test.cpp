// The message records DSAB, DSEU and DSNE of employment certificates, byte
// by byte in each BEA version.
#include "business/kzmv/zmventgelt/auftragsfixture.h"
#include "business/kzmv/zmventgelt/beameldung.h"
#include "objdb/clock.h"
#include "trq/fvassert.h"

namespace {

using namespace zmventgelt_test;

using Writer = int (ZMVEntgelt::*)(PtString*, TAuftrag*, TAuftrag*);

using namespace beatest;

// Each test sets the clock, whose month selects the record layout, and then lets a writer build
// one record in m_puffer from m_meldung and m_datei. Expected records start with Kopf and add the
// part peculiar to DSAB, DSEU or DSNE from position 161.
class BeaMeldesatzTest : public AuftragsTest {
 protected:
  void SetUp() override {
    AuftragsTest::SetUp();
    Grundwerte();
    // Drops what the setup itself may have raised, so that TearDown counts the assertions of the
    // test body alone.
    FV_ClearAssertions();
  }
  // Starts from a new order, because attributes set by an earlier case would otherwise stay. 8100
  // and 84106 carry the same date here, so one Kopf fits all three writers; StartOfEmployment sets
  // them apart.
  void Grundwerte() {
    m_meldung.reset(new TAuftrag(m_project, 2080));
    m_meldung->SetTermin(PtDateTime(5, 3, 2019, 14, 7, 9));
    Meldung({{1540, "02"}, {1520, "12345678"}, {1580, "12150380M123"}, {1600, "11223344"},
             {1610, "AZ-4711/2019"}, {1640, ""}, {1630, "DS-ID-0001"}, {8100, "20150401"}, {84106, "20150401"},
             {1740, "J"}, {1750, "N"},
             // DSAB
             {8110, "J"}, {8120, "N"}, {72100, "3"}, {87001, "2"}, {73500, "12"}, {74000, "24"}, {75790, "1"},
             {8180, "J"}, {73000, "4"},
             // DSEU
             {8800, "J"}, {8810, "J"}, {85000, "60"}, {86000, "5"},
             // DSNE
             {84100, "J"}, {84101, "N"}, {84102, "J"}, {84104, "N"}, {84105, "J"}});
  }
  // Refused and missing input must not raise an assertion either: this check runs after those
  // tests too.
  void TearDown() override {
    EXPECT_TRUE(FV_Assertions().empty());
    AuftragsTest::TearDown();
  }
  // The writer must return the length of what it wrote. A refusal returns SATZ_FEHLERHAFT instead,
  // so the refusal tests call the writer directly.
  std::string Schreibe(Writer w) {
    int n = (m_entgelt.*w)(&m_puffer, m_meldung.get(), m_datei.get());
    EXPECT_EQ(n, m_puffer.Len());
    return m_puffer.Bytes();
  }

  // Positions 1 to 160.
  static std::string Kopf(const char* kennung, bool ab12015, const std::string& avbeg = "20150401") {
    std::string s = kennung;
    // The two digits stand at 5 in the newer layout and at 25 in the older one, which moves the
    // sender's number from 12 to 10. From position 27 on both heads agree.
    if (ab12015)
      s += "02" "ALG  " "12345678" + B(7);
    else
      s += "ALG  " "12345678" + B(7) + "01";
    // Fields start at 27 (time stamp), 49 (insurance number), 61, 76, 96, 111 and 151 (start of
    // employment); the later tests cut at these positions.
    s += "20190305140709000000" "0" "0" "12150380M123" "11223344" + B(7) + L("AZ-4711/2019", 20) + B(15) +
         L("DS-ID-0001", 40) + avbeg + "J" "N";
    EXPECT_EQ(s.size(), 160u);
    return s;
  }
};

// The newer record has "00", "J" and the count of 87001 at 165 to 169, five characters where the
// older one has the two of "04": 177 against 174.
TEST_F(BeaMeldesatzTest, DSABInEachVersion) {
  {
    objdb::ScopedClock uhr(k12016.jahr, k12016.monat, 1);
    std::string erwartet = Kopf("DSAB", true) + "J" "N" "03" "00" "J" "02" "12" "24" "01" "J" "J";
    ASSERT_EQ(erwartet.size(), 177u);
    EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDSAB), erwartet);
  }
  {
    objdb::ScopedClock uhr(k12015.jahr, k12015.monat, 1);
    EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDSAB).size(), 177u);
  }
  // Day 31 shows that the older layout holds to the end of its month.
  objdb::ScopedClock uhr(k12014.jahr, k12014.monat, 31);
  std::string erwartet = Kopf("DSAB", false) + "J" "N" "03" "04" "12" "24" "01" "J" "J";
  ASSERT_EQ(erwartet.size(), 174u);
  EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDSAB), erwartet);
}

// The older DSEU lacks the count of 72100 as well, so it is five characters shorter, not three as
// with DSAB.
TEST_F(BeaMeldesatzTest, DSEUInEachVersion) {
  {
    objdb::ScopedClock uhr(k12016.jahr, k12016.monat, 1);
    std::string erwartet = Kopf("DSEU", true) + "J" "J" "03" "00" "J" "02" "60" "05" "01" "J";
    ASSERT_EQ(erwartet.size(), 176u);
    EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDSEU), erwartet);
  }
  objdb::ScopedClock uhr(k12014.jahr, k12014.monat, 1);
  std::string erwartet = Kopf("DSEU", false) + "J" "J" "04" "60" "05" "01" "J";
  ASSERT_EQ(erwartet.size(), 171u);
  EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDSEU), erwartet);
}

// Positions 164 and 165 hold "04" in the older layout only. The newer one ends in three flags
// instead of two, hence 168 against 167.
TEST_F(BeaMeldesatzTest, DSNEInEachVersion) {
  {
    objdb::ScopedClock uhr(k12016.jahr, k12016.monat, 1);
    std::string erwartet = Kopf("DSNE", true) + "J" "N" "J" + B(2) + "J" "J" "J";
    ASSERT_EQ(erwartet.size(), 168u);
    EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDSNE), erwartet);
  }
  objdb::ScopedClock uhr(k12014.jahr, k12014.monat, 1);
  std::string erwartet = Kopf("DSNE", false) + "J" "N" "J" "04" "N" "J";
  ASSERT_EQ(erwartet.size(), 167u);
  EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDSNE), erwartet);
}

TEST_F(BeaMeldesatzTest, StartOfEmployment) {
  // From 12015 on DSNE writes its own attribute as a number, DSAB the text
  // of 8100; before 12015 all three write 8100.
  Meldung({{8100, "2015040"}, {84106, "20150401"}});
  objdb::ScopedClock uhr(k12016.jahr, k12016.monat, 1);
  EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDSNE).substr(150, 8), "20150401");
  EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDSAB).substr(150, 8), "2015040 ");
  Meldung({{84106, "4711"}});
  // As a number the value is filled with zeros on the left, while the text of 8100 above is filled
  // with a blank on the right.
  EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDSNE).substr(150, 8), "00004711");
  // This clock takes over from uhr. DSNE now ignores the 4711 in 84106 and returns to 8100, still
  // set from the first call of Meldung.
  objdb::ScopedClock alt(k12014.jahr, k12014.monat, 1);
  EXPECT_EQ(Schreibe(&ZMVEntgelt::FillDSNE).substr(150, 8), "2015040 ");
}

// One case of FieldRules: the attributes changed from the base values, and the text expected from
// pos on.
struct Fall {
  const char* name;
  std::vector<std::pair<int, const char*>> werte;
  size_t pos;  // 1-based
  std::string erwartet;
};

TEST_F(BeaMeldesatzTest, FieldRules) {
  objdb::ScopedClock uhr(k12016.jahr, k12016.monat, 1);
  // The insurance number is cut to 12 characters without an error; the 11223344 expected behind it
  // proves that the surplus does not run into the next field.
  const Fall faelle[] = {
      {"payroll office filled to 8 digits", {{1640, "1234567"}}, 96, "01234567" + B(7)},
      {"payroll office 0", {{1640, "0"}}, 96, B(15)},
      {"payroll office empty", {{1640, ""}}, 96, B(15)},
      {"payroll office no number", {{1640, "abc"}}, 96, B(15)},
      {"payroll office of 8 digits as it stands", {{1640, "87654321"}}, 96, L("87654321", 15)},
      {"insurance number keeps its first 12", {{1580, "12150380M12345"}}, 49, "12150380M123" "11223344"},
      {"sender without number", {{1520, ""}}, 12, Z(8)},
      {"sender leading digits", {{1520, "4711abc"}}, 12, "00004711"},
      {"originator zero-filled", {{1600, "815"}}, 61, "00000815"},
      {"count of 3", {{72100, "3"}}, 163, "03"},
      {"empty count", {{72100, ""}}, 163, "00"},
      {"non-numeric count", {{87001, "x"}}, 168, "00"},
  };
  for (const auto& f : faelle) {
    // Without this reset a case would inherit the changed attributes of the one before.
    Grundwerte();
    for (const auto& [id, wert] : f.werte) m_meldung->SetAuftrag(id, PtString(wert));
    std::string satz = Schreibe(&ZMVEntgelt::FillDSAB);
    // A wrong length ends the test here, before substr could throw on a short record or compare
    // shifted fields.
    ASSERT_EQ(satz.size(), 177u) << f.name;
    EXPECT_EQ(satz.substr(f.pos - 1, f.erwartet.size()), f.erwartet) << f.name;
  }
}

TEST_F(BeaMeldesatzTest, TimeStampOfTheOrder) {
  objdb::ScopedClock uhr(k12016.jahr, k12016.monat, 1);
  for (Writer w : {&ZMVEntgelt::FillDSAB, &ZMVEntgelt::FillDSEU, &ZMVEntgelt::FillDSNE})
    EXPECT_EQ(Schreibe(w).substr(26, 20), "20190305140709000000");
}

// A number too long for its field is refused: no record, one error line.
TEST_F(BeaMeldesatzTest, NumbersAreRefusedNotCut) {
  objdb::ScopedClock uhr(k12016.jahr, k12016.monat, 1);
  Meldung({{72100, "123"}});
  // Old content shows that a refusal empties the buffer and does not merely leave it unwritten.
  m_puffer = "alt";
  EXPECT_EQ(m_entgelt.FillDSAB(&m_puffer, m_meldung.get(), m_datei.get()), ZMVEntgelt::SATZ_FEHLERHAFT);
  EXPECT_TRUE(m_puffer.IsEmpty());
  auto zeilen = GetMessageQueue().LinesUtf8();
  ASSERT_EQ(zeilen.size(), 1u);
  EXPECT_EQ(zeilen[0],
            "F: Satz DSAB, Feld DBSE_ANZAHL (Stelle 163, Länge 2): Der Wert 123 ist zu lang für das Feld. Der Satz "
            "wird nicht geschrieben.");
  // The first error must go, or ErsteFehlerzeile could return it again. For the same reason 72100
  // is set back to a valid count below, leaving the 16 digits for a field of 15 as the fault.
  GetMessageQueue().Clear();
  Meldung({{72100, "3"}, {1640, "1234567890123456"}});
  EXPECT_EQ(m_entgelt.FillDSAB(&m_puffer, m_meldung.get(), m_datei.get()), ZMVEntgelt::SATZ_FEHLERHAFT);
  EXPECT_NE(ErsteFehlerzeile().find("BBNR_ABRECHNUNGS_STELLE"), std::string::npos);
}

TEST_F(BeaMeldesatzTest, ControlCharactersAreRefused) {
  objdb::ScopedClock uhr(k12016.jahr, k12016.monat, 1);
  // Eight characters fit the field of 20, so only the line break causes the refusal. The error
  // line shows its bytes in hexadecimal.
  Meldung({{1610, "AZ\r\n4711"}});
  EXPECT_EQ(m_entgelt.FillDSEU(&m_puffer, m_meldung.get(), m_datei.get()), ZMVEntgelt::SATZ_FEHLERHAFT);
  EXPECT_TRUE(m_puffer.IsEmpty());
  EXPECT_EQ(ErsteFehlerzeile(),
            "F: Satz DSEU, Feld AKTENZEICHEN_VERURSACHER (Stelle 76, Länge 20): Der Wert AZ<0D><0A>4711 enthält ein "
            "Steuerzeichen. Der Satz wird nicht geschrieben.");
}

// A missing order gives -1 and leaves the buffer as it was, unlike a refused record, which empties
// it. A missing buffer gives -2.
TEST_F(BeaMeldesatzTest, MissingOrderOrBuffer) {
  for (Writer w : {&ZMVEntgelt::FillDSAB, &ZMVEntgelt::FillDSEU, &ZMVEntgelt::FillDSNE}) {
    m_puffer = "alt";
    EXPECT_EQ((m_entgelt.*w)(&m_puffer, nullptr, m_datei.get()), -1);
    EXPECT_EQ((m_entgelt.*w)(&m_puffer, m_meldung.get(), nullptr), -1);
    EXPECT_EQ(m_puffer.Bytes(), "alt");
    EXPECT_EQ((m_entgelt.*w)(nullptr, m_meldung.get(), m_datei.get()), -2);
  }
}

}  // namespace
