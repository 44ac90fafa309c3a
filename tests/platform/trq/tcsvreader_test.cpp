#include "trq/tcsvreader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/testsupport.h"

namespace {

// Every record of a file as its fields joined by "|".
std::vector<std::string> Saetze(const std::string& pfad, int ersteZeile, int& letzteAntwort) {
  TCSVReader leser(pfad);
  leser.SetErsteImportZeile(ersteZeile);
  std::vector<std::string> saetze;
  int rc = leser.GetFirst();
  for (; rc == 0; rc = leser.GetNext()) {
    std::string satz;
    for (int i = 0; i < leser.GetFieldCount(); ++i) {
      PtString f;
      EXPECT_EQ(leser.GetField(i, f), 0);
      satz += (i ? "|" : "") + f.Utf8();
    }
    saetze.push_back(satz);
  }
  letzteAntwort = rc;
  return saetze;
}

TEST(CsvLeser, ReadsSemicolonSeparatedRecordsWithQuotedFields) {
  testsupport::TempDir dir;
  const std::string pfad = dir.File("a.csv");
  // A byte-order mark, a header, quoted fields with ";", a doubled quote and
  // a line end, CRLF lines, an empty line, an empty last field, no line end
  // at the end.
  testsupport::WriteFile(pfad,
                         "\xEF\xBB\xBFKopf;Zwei\r\n"
                         "Amt Köln;\"Straße 1; Hinterhaus\";\"Der \"\"Bote\"\"\"\r\n"
                         "\r\n"
                         "\"zwei\nZeilen\";;\n"
                         "letzte;Zeile");
  int rc = 0;
  EXPECT_EQ(Saetze(pfad, 1, rc), (std::vector<std::string>{"Amt Köln|Straße 1; Hinterhaus|Der \"Bote\"",
                                                            "zwei\nZeilen||", "letzte|Zeile"}));
  EXPECT_EQ(rc, TCSVReader::kEnde);
  // Without a header line to skip, the header is a record; the mark is not
  // part of its first field.
  EXPECT_EQ(Saetze(pfad, 0, rc).front(), "Kopf|Zwei");

  TCSVReader leser(pfad);
  ASSERT_EQ(leser.GetFirst(), 0);
  PtString f("vorher");
  EXPECT_EQ(leser.GetField(2, f), -1);
  EXPECT_EQ(f, "");
}

TEST(CsvLeser, AMissingFileAndAnOpenQuoteAreNoRecords) {
  testsupport::TempDir dir;
  int rc = 0;
  EXPECT_TRUE(Saetze(dir.File("fehlt.csv"), 1, rc).empty());
  EXPECT_EQ(rc, TCSVReader::kNichtLesbar);
  testsupport::WriteFile(dir.File("offen.csv"), "Kopf\na;b\n\"nicht zu\n");
  TCSVReader leser(dir.File("offen.csv"));
  leser.SetErsteImportZeile(1);
  ASSERT_EQ(leser.GetFirst(), 0);
  EXPECT_EQ(leser.GetZeile(), 2);
  EXPECT_EQ(leser.GetNext(), TCSVReader::kFehlerhaft);
  EXPECT_EQ(leser.GetZeile(), 3);
  testsupport::WriteFile(dir.File("leer.csv"), "");
  EXPECT_TRUE(Saetze(dir.File("leer.csv"), 1, rc).empty());
  EXPECT_EQ(rc, TCSVReader::kEnde);
}

}  // namespace
