// The ELSTER side of the XML tree: text elements, the 13-digit tax number
// and the schema check.
#include <gtest/gtest.h>

#include "support/testsupport.h"
#include "trq/rqxmlelster.h"
#include "trq/rqxmlparser.h"

namespace {

// The result is the office number, a 0 and the last eight digits of the tax number. From
// 27/815/08150 the digits 81508150 remain, and with office 1127 this gives 1127081508150. Blanks
// around the office number are ignored.
TEST(ElsterSteuernummer, OfficeNumberZeroAndTheLastEightDigits) {
  const struct {
    const char* nummer;
    const char* amt;
    const char* erwartet;  // nullptr: refused
  } faelle[] = {
      {"27/815/08150", "1127", "1127081508150"},
      {"315/5000/1234", "5315", "5315050001234"},
      {"2781508150", " 1127 ", "1127081508150"},
      {"8150815", "1127", nullptr},       // fewer than eight digits
      {"27/815/08150", "127", nullptr},   // office number of three digits
      {"27/815/08150", "11a7", nullptr},  // no number
      {"", "1127", nullptr},
  };
  for (const auto& f : faelle) {
    // Prefilled so that a refused number is seen to clear the output as well as return false.
    PtString out("alt");
    EXPECT_EQ(BuildSteuernummer(PtString(f.nummer), PtString(f.amt), out), f.erwartet != nullptr) << f.nummer;
    EXPECT_EQ(out.Utf8(), f.erwartet ? f.erwartet : "") << f.nummer;
  }
}

TEST(ElsterText, AppendsAnElementWithItsTextAsGiven) {
  RQXMLItem wurzel(PtString("R"));
  ASSERT_NE(RQXMLElster::FillRQXMLItem(&wurzel, PtString("Str"), PtString(" Hauptstr. ")), nullptr);
  EXPECT_EQ(RQXMLElster::FillRQXMLItem(&wurzel, PtString(), PtString("x")), nullptr);
  EXPECT_EQ(RQXMLElster::FillRQXMLItem(nullptr, PtString("Str"), PtString("x")), nullptr);
  // A count of one shows that the two refused calls, without a name and without a parent, appended
  // nothing.
  ASSERT_EQ(wurzel.GetCount(), 1);
  EXPECT_EQ(wurzel.GetItem(0)->GetName().Utf8(), "Str");
  EXPECT_EQ(wurzel.GetItem(0)->GetText().Utf8(), " Hauptstr. ");
}

TEST(ElsterSchema, ValidDocumentsPassAndEveryOtherIsReportedWithItsPlace) {
  testsupport::TempDir dir;
  const std::string xsd = dir.File("t.xsd");
  testsupport::WriteFile(xsd, R"(<?xml version="1.0" encoding="UTF-8"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:element name="R"><xs:complexType><xs:sequence>
    <xs:element name="A" minOccurs="0"><xs:simpleType><xs:restriction base="xs:string">
      <xs:maxLength value="3"/></xs:restriction></xs:simpleType></xs:element>
  </xs:sequence></xs:complexType></xs:element>
</xs:schema>
)");
  std::vector<std::string> meldungen;
  EXPECT_TRUE(rqxml::PruefeGegenSchema("<R><A>abc</A></R>", xsd, meldungen));
  EXPECT_TRUE(meldungen.empty());
  // Four characters exceed the schema's maxLength of 3.
  EXPECT_FALSE(rqxml::PruefeGegenSchema("<R><A>abcd</A></R>", xsd, meldungen));
  ASSERT_FALSE(meldungen.empty());
  EXPECT_EQ(meldungen[0].rfind("Zeile 1, Spalte ", 0), 0u) << meldungen[0];
  EXPECT_FALSE(rqxml::PruefeGegenSchema("<R><B/></R>", xsd, meldungen));
  // The unclosed element is not well-formed XML, and this too must come back as false.
  EXPECT_FALSE(rqxml::PruefeGegenSchema("<R>", xsd, meldungen));
  // An R without A is valid because A has minOccurs 0, so only the absent schema file can make
  // this fail. The list must then hold this one message and none from the earlier failures.
  EXPECT_FALSE(rqxml::PruefeGegenSchema("<R/>", dir.File("fehlt.xsd"), meldungen));
  ASSERT_EQ(meldungen.size(), 1u);
  EXPECT_NE(meldungen[0].find("fehlt.xsd\" fehlt."), std::string::npos);
}

}  // namespace
