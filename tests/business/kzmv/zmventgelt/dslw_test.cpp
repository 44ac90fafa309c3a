// The message record DSLW of income certificates.
#include "business/kzmv/zmventgelt/auftragsfixture.h"
#include "objdb/clock.h"

namespace {

using namespace zmventgelt_test;

// Its tests start from a complete pair of orders that fills all 219 characters, so a case changes
// only the fields it is about and any other difference in the record is a fault of the writer.
class DslwTest : public AuftragsTest {
 protected:
  void SetUp() override {
    AuftragsTest::SetUp();
    Grundwerte();
  }

  // Touches nothing but m_meldung, because FieldRules replaces that order for each case and calls
  // this again to get the same starting values.
  void Grundwerte() {
    // The record carries this moment as 20210315101112, followed by six zeros.
    m_meldung->SetTermin(PtDateTime(15, 3, 2021, 10, 11, 12));
    // Braces and hyphens do not reach the record: of the 38 characters here 32 remain, at
    // positions 99 to 130.
    m_meldung->SetIdent("{1A2B3C4D-5E6F-7081-92A3-B4C5D6E7F809}");
    Meldung({{1050, "Lohnbüro Sommer"}, {1500, "DSLW"}, {1510, "AGEEL"}, {1520, "12345678"}, {1530, "87654321"},
             {1540, "09"}, {1560, "0"}, {1570, "0"}, {1580, "12150380M123"}, {1590, "19800315"},
             {1600, "11223344"}, {1631, "1234567"}, {1632, "12345678"}, {1620, "109519005"}, {1640, ""},
             {1700, "J"}, {1720, "01"}, {1730, "N"}, {1740, "J"}, {1750, "J"}, {1760, "J"}, {1770, "J"},
             {1780, "N"}, {1795, ""}, {1800, "N"}, {1810, "N"}, {1820, "N"}, {1830, "N"}, {1850, "J"},
             {1860, "N"}, {1870, "N"}, {1880, "N"}, {1890, "N"}, {1891, "N"}, {1892, "J"}, {1893, "N"},
             // Kept in the order but not part of the record.
             {1630, "XXXXXXXX"}, {1633, "99999999999999999999"}, {1634, "99"}, {1840, "J"}});
  }

  // The record with the blocks flags of the fixture; the version decides
  // positions 166 and 167.
  static std::string Erwartet(const std::string& nebenversion) {
    // Positions follow from the order of the pieces: DSLW takes 1 to 4 and AGEEL 5 to 9, so the
    // sender number starts at 10, the insurance number at 64 and the feedback flag at 198. The
    // table in FieldRules relies on these positions, so a changed width here moves every later
    // one.
    return "DSLW" "AGEEL" "12345678" + B(7) + "87654321" + B(7) + "09" "20210315101112" "000000" "0" "0" +
           "12150380M123" "19800315" "11223344" + B(7) + "1A2B3C4D5E6F708192A3B4C5D6E7F809" "1234567" "12345678" +
           Z(20) + nebenversion + L("109519005", 15) + B(15) + "J" "01" "N" "JJJJN" " " "N" "N" "N" "N" "J" "N" "N" +
           "N" "N" "N" "J" "N";
  }
};

// The clock decides the version, not the message: its date stays in March 2021 here, yet the last
// day of 2017 still gives the minor version 00.
TEST_F(DslwTest, BelowVersion900) {
  objdb::ScopedClock uhr(2017, 12, 31);
  ASSERT_EQ(m_entgelt.FillDEUEVLeistungswesen(&m_puffer, m_meldung.get(), m_datei.get()), 219);
  std::string erwartet = Erwartet("00");
  // Checks the expectation itself first, so that a miscounted piece in Erwartet is not mistaken
  // for a fault of the writer.
  ASSERT_EQ(erwartet.size(), 219u);
  EXPECT_EQ(m_puffer.Bytes(), erwartet);
}

TEST_F(DslwTest, FromVersion900TheMinorVersionIsBlank) {
  for (auto [jahr, monat] : {std::pair{2018, 1}, std::pair{2018, 7}, std::pair{2021, 4}}) {
    objdb::ScopedClock uhr(jahr, monat, 1);
    ASSERT_EQ(m_entgelt.FillDEUEVLeistungswesen(&m_puffer, m_meldung.get(), m_datei.get()), 219);
    EXPECT_EQ(m_puffer.Bytes(), Erwartet("  ")) << jahr << "-" << monat;
  }
}

// One changed order and the part of the record it should affect; werte overrides the base values,
// and ohneKennung also clears the identifier.
struct FallDslw {
  const char* name;
  std::vector<std::pair<int, const char*>> werte;
  size_t pos;  // 1-based
  std::string erwartet;
  bool ohneKennung = false;
};

TEST_F(DslwTest, FieldRules) {
  objdb::ScopedClock uhr(2021, 4, 20);
  const FallDslw faelle[] = {
      {"reason 41 answers no feedback", {{1720, "41"}, {1700, "J"}}, 198, "N41"},
      {"other reasons keep the feedback flag", {{1720, "02"}, {1700, "J"}}, 198, "J02"},
      {"cancellation without DBEE flag", {{1730, "J"}, {1795, ""}}, 201, "JJJJJNN"},
      {"cancellation keeps a DBEE flag", {{1730, "J"}, {1795, "J"}}, 207, "J"},
      {"no cancellation, empty DBEE flag", {{1730, "N"}, {1795, ""}}, 207, " "},
      {"accounting office 0", {{1640, "0"}}, 183, B(15)},
      {"accounting office no number", {{1640, "abc"}}, 183, B(15)},
      {"accounting office set", {{1640, "12345678"}}, 183, L("12345678", 15)},
      {"accounting office as stored", {{1640, "0012345678"}}, 183, L("0012345678", 15)},
      {"insurance number cut", {{1580, "12150380M1234567"}}, 64, "12150380M123" "19800315"},
      {"sender not a number", {{1520, "ABC"}}, 10, "00000000"},
      {"short numbers zero-filled", {{1530, "4711"}, {1600, ""}}, 25, "00004711"},
      {"stored record without identifier", {}, 99, B(32), true},
  };
  for (const auto& f : faelle) {
    // A new order for each case keeps the fields set by one case, such as the accounting office,
    // from leaking into the next.
    m_meldung.reset(new TAuftrag(m_project, 2060));
    Grundwerte();
    for (const auto& [id, wert] : f.werte) m_meldung->SetAuftrag(id, PtString(wert));
    // Must come after Grundwerte, which sets an identifier again.
    if (f.ohneKennung) m_meldung->SetIdent(PtString());
    ASSERT_EQ(m_entgelt.FillDEUEVLeistungswesen(&m_puffer, m_meldung.get(), m_datei.get()), 219) << f.name;
    // Compares only the stretch named by the case. For the cut insurance number it reads 20
    // characters from offset 63: 12150380M1234567 is reduced to 12 characters, and the birth date
    // still starts at position 76.
    EXPECT_EQ(m_puffer.Bytes().substr(f.pos - 1, f.erwartet.size()), f.erwartet) << f.name;
  }
}

// An empty 1050 is no error: the result is 0, and the old buffer content is cleared so that it
// cannot be taken for a record.
TEST_F(DslwTest, WithoutSendingOfficeNameNoRecord) {
  Meldung({{1050, ""}});
  m_puffer = "alt";
  EXPECT_EQ(m_entgelt.FillDEUEVLeistungswesen(&m_puffer, m_meldung.get(), m_datei.get()), 0);
  EXPECT_TRUE(m_puffer.IsEmpty());
}

// Either missing order gives -1, a missing buffer gives -2.
TEST_F(DslwTest, MissingOrdersAndBuffer) {
  EXPECT_EQ(m_entgelt.FillDEUEVLeistungswesen(&m_puffer, nullptr, m_datei.get()), -1);
  EXPECT_EQ(m_entgelt.FillDEUEVLeistungswesen(&m_puffer, m_meldung.get(), nullptr), -1);
  EXPECT_EQ(m_entgelt.FillDEUEVLeistungswesen(nullptr, m_meldung.get(), m_datei.get()), -2);
}

TEST_F(DslwTest, CharactersArePassedUnchanged) {
  Meldung({{1580, "%s%d\xC3\xA4"}});  // "%s%dä"
  ASSERT_EQ(m_entgelt.FillDEUEVLeistungswesen(&m_puffer, m_meldung.get(), m_datei.get()), 219);
  // The two UTF-8 bytes of the umlaut become the single byte E4, so the value fills 5 of the 12
  // places. The percent signs would change if the value were ever used as a format string.
  EXPECT_EQ(m_puffer.Bytes().substr(63, 12), "%s%d\xE4" + B(7));
}

// Unlike the insurance number, which is cut to its width, a company number of 9 digits for 8
// places refuses the whole record and leaves the buffer empty.
TEST_F(DslwTest, CompanyNumberTooLongRefusesTheMessage) {
  Meldung({{1600, "112233445"}});
  m_puffer = "alt";
  EXPECT_EQ(m_entgelt.FillDEUEVLeistungswesen(&m_puffer, m_meldung.get(), m_datei.get()),
            ZMVEntgelt::SATZ_FEHLERHAFT);
  EXPECT_TRUE(m_puffer.IsEmpty());
  EXPECT_EQ(ErsteFehlerzeile(),
            "F: Satz DSLW, Feld BBNR_VU (Stelle 84, Länge 8): Der Wert 112233445 ist zu lang für das Feld. "
            "Der Satz wird nicht geschrieben.");
}

}  // namespace
