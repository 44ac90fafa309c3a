/*
 * Runs the field rules of forms 1122 and 1611 and compares the recorded errors with expected
 * German texts. Most cases are table rows for Laeufe: form, version constant, field values, field
 * under check, expected heading and expected message, where two empty strings mean that no error
 * may come. Field 1720 carries the reason and 1730 the cancellation mark, and together with the
 * date in 2050 and the version they decide which rule applies. Cases that also look at form items
 * or pages go step by step: Zertifikat first, then Setze, then Pruefe, and then the error list is
 * read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/pruefungtest.h"

namespace {

using pruefungtest::Fehler;
using pruefungtest::kV1000;
using pruefungtest::kV50;
using pruefungtest::kV900;

// TEST_F takes the suite name from the fixture class, so an empty subclass is enough to give these
// tests a suite of their own. Googletest builds a fresh fixture object for each test.
class DBLTTest : public pruefungtest::PruefTest {};

// Expected where a filled field is reported without naming a date. The comparison is on the whole
// string, so the wording here has to follow the rule's text to the letter.
const std::string kMG = "Es ist nur Grundstellung zulässig.";
// Expected where the date in field 2050 is the cause. The limit is exclusive: 15.12.2017 leaves
// the field free, 15.01.2018 demands that it be empty.
const std::string kMT =
    "Ist im Feld \"DATUM-AB\" im DBAL ein Datum größer 31.12.2017 enthalten, ist hier nur Grundstellung zulässig.";

// The first row is the one that fails: reason 22, not cancelled, field filled. The other rows lift
// one of these conditions each: the cancellation mark J, an empty value, and reason 11, the last
// one also on form 1611.
TEST_F(DBLTTest, EmployedUntilAndAsOnlyWithoutReason22) {
  for (const auto& [nFeld, sUeberschrift] : {std::pair{6500, "DBLT031 Beschäftigt bis (Abschnitt 8):"},
                                               std::pair{6510, "DBLT036 Beschäftigt als (Abschnitt 8):"}}) {
    Laeufe({
        {1122, kV1000, {{1720, "22"}, {1730, "N"}, {nFeld, "x"}}, nFeld, sUeberschrift, kMG},
        {1122, kV1000, {{1720, "22"}, {1730, "J"}, {nFeld, "x"}}, nFeld, "", ""},
        {1122, kV1000, {{1720, "22"}, {1730, "N"}, {nFeld, ""}}, nFeld, "", ""},
        {1611, kV1000, {{1720, "11"}, {1730, "N"}, {nFeld, "x"}}, nFeld, "", ""},
    });
  }
}

// Rows for one field stand together so that a single changed input explains the changed result.
// Field 6710 left empty under reason 11 is reported as DBLT232 with kV1000 but accepted with kV50.
// A filled 6710 under reason 22 fails in both versions, and just the section number in the heading
// tells them apart.
TEST_F(DBLTTest, EmploymentFields) {
  // Shared by two opposite inputs of field 6720: left empty under reason 31 with kV1000, and
  // filled with J under reason 22 with kV50. A single blank passes in the first situation, so
  // blank and empty string are different values here.
  const std::string k241U = "DBLT241 Verzicht auf Beitragsminderung RV bei Gleitzone (Abschnitt 8):";
  // Field 6540 depends on the answer in 6530: with "0" a date is reported, with "1" an empty date
  // is. The value "0" in 6540 counts as not filled and passes beside 6530 "0". For 6720, reasons
  // 12 and 31 demand an entry once 6710 is J, while 6710 N lets it stay empty under reason 12.
  Laeufe({
      {1611, kV1000, {{1720, "22"}, {1730, "N"}, {6490, "01.01.2010"}}, 6490,
       "DBLT021 Beginn des Beschäftigungsverhältnisses (Abschnitt 8):", kMG},
      {1611, kV1000, {{1720, "11"}, {1730, "N"}, {6490, ""}}, 6490,
       "DBLT022 Beginn des Beschäftigungsverhältnisses (Abschnitt 6 oder 7):",
       "Bei Abgabegrund 11,12 und 31 ist Grundstellung unzulässig."},
      {1611, kV1000, {{1720, "11"}, {1730, "J"}, {6490, ""}}, 6490, "", ""},
      {1611, kV1000, {{1720, "12"}, {1730, "N"}, {6530, "1"}}, 6530,
       "DBLT052 Besteht aufgrund von Vorerkrankungen für weniger als 6 Wochen EFZ (Abschnitt 8):",
       "Bei den Abgabegründen 12, 22 und 31 ist nur Grundstellung zulässig."},
      {1611, kV1000, {{1720, "11"}, {1730, "N"}, {6530, ""}}, 6530,
       "DBLT054 Besteht aufgrund von Vorerkrankungen für weniger als 6 Wochen EFZ (Abschnitt 6):",
       "Bei Abgabegrund 11 ist Grundstellung unzulässig."},
      {1611, kV1000, {{1720, "11"}, {6530, "0"}, {6540, "01.01.2021"}}, 6540,
       "Anrechenbare Vorerkrankungszeiten Beginn1:",
       " Bei weniger als 6 Wochen EFZ = nein ist nur Grundstellung zulässig."},
      {1611, kV1000, {{1720, "11"}, {6530, "1"}, {6540, ""}}, 6540, "Anrechenbare Vorerkrankungszeiten Beginn1:",
       " Bei weniger als 6 Wochen EFZ = ja ist keine Grundstellung zulässig."},
      {1611, kV1000, {{1720, "11"}, {6530, "0"}, {6540, "0"}}, 6540, "", ""},
      {1611, kV1000, {{1720, "31"}, {1730, "N"}, {6700, "J"}}, 6700,
       "DBLT221 Verzicht auf Beitragsfreiheit bei geringfügiger Beschäftigung (Abschnitt 8):", kMG},
      {1611, kV50, {{1720, "22"}, {1730, "N"}, {6710, "J"}}, 6710,
       "DBLT231 Arbeitsentgelt in der Gleitzone (Abschnitt 8):", kMG},
      {1611, kV1000, {{1720, "22"}, {1730, "N"}, {6710, "J"}}, 6710,
       "DBLT231 Arbeitsentgelt in der Gleitzone (Abschnitt 6):", kMG},
      {1611, kV1000, {{1720, "11"}, {1730, "N"}, {6710, ""}}, 6710,
       "DBLT232 Arbeitsentgelt in der Gleitzone (Abschnitt 6):", "Grundstellung ist unzulässig."},
      {1611, kV50, {{1720, "11"}, {1730, "N"}, {6710, ""}}, 6710, "", ""},
      {1611, kV1000, {{1720, "31"}, {1730, "N"}, {6720, " "}}, 6720, "", ""},
      {1611, kV1000, {{1720, "31"}, {1730, "N"}, {6720, ""}}, 6720, k241U, kMG},
      {1611, kV50, {{1720, "22"}, {1730, "N"}, {6720, "J"}}, 6720, k241U, kMG},
      {1611, kV50, {{1720, "31"}, {1730, "N"}, {6710, "J"}, {6720, ""}}, 6720,
       "DBLT242 Verzicht auf Beitragsminderung RV bei Gleitzone (Abschnitt 8):",
       "Bei Abgabegrund 11, 12 und 31 ist Grundstellung unzulässig."},
      {1611, kV1000, {{1720, "12"}, {1730, "N"}, {6710, "J"}, {6720, ""}}, 6720,
       "DBLT242 Verzicht auf Beitragsminderung RV bei Gleitzone (Abschnitt 8):",
       "Bei Abgabegrund 11, 12 und 31 ist Grundstellung unzulässig."},
      {1611, kV1000, {{1720, "12"}, {1730, "N"}, {6710, "N"}, {6720, ""}}, 6720, "", ""},
      {1611, kV1000, {{1720, "22"}, {6730, "0"}}, 6730, "", ""},
      {1611, kV1000, {{1720, "22"}, {1730, "N"}, {6730, "1"}}, 6730,
       "DBLT251 Angabe des Rechtskreises der Betriebsstätte (Abschnitt 8):", kMG},
  });
}

// A value of "0" means that no choice was made. Reason 11 reports it, whereas reason 22 accepts
// the same "0" in EmploymentFields and objects to "1" instead.
TEST_F(DBLTTest, ChoiceOfTheLegalAreaNamesTheField) {
  Zertifikat(1611);
  Setze({{1720, "11"}, {6730, "0"}});
  EXPECT_EQ(Pruefe(6730), -1);
  // Texte joins heading and message with a bar. The heading is the bare field number, and the
  // description is fetched from the field, so a reworded description does not break the test.
  EXPECT_EQ(Texte(), (std::vector<std::string>{"6730|Eine Auswahl ist notwendig: " + Beschreibung(6730)}));
}

// Reason 11 forbids these fields whatever the date, reason 12 through the date gate. With 6580 at
// 2500,00 and kV900, the date 15.01.2018 gives DBLT103 and 15.12.2017 gives nothing; with kV50
// even 15.01.2018 passes, so the gate depends on version and date together.
TEST_F(DBLTTest, WageAgreementFieldsByReasonAndTheDateGate) {
  // Field 6620 is checked in both directions: a date in 6610 makes it mandatory, while a late date
  // in 2050 forbids it. The mandatory case reports the plain field number as its heading. For the
  // yearly amount in 6660, "0,00" counts as not filled and passes the gate that stops 500,00.
  Laeufe({
      {1611, kV1000, {{1720, "11"}, {6580, "2500,00"}}, 6580,
       "DBLT101 Monatliches Arbeitsentgelt für eine Vollzeitbeschäftigung im Kalendermonat vor Beginn der Leistung "
       "(Abschnitt 6)",
       kMG},
      {1611, kV900, {{1720, "12"}, {2050, "15.01.2018"}, {6580, "2500,00"}}, 6580,
       "DBLT103 Monatl. Arbeitsentgelt für eine Vollzeitbeschäft. (Abschnitt 6)", kMT},
      {1611, kV900, {{1720, "12"}, {2050, "15.12.2017"}, {6580, "2500,00"}}, 6580, "", ""},
      {1611, kV50, {{1720, "12"}, {2050, "15.01.2018"}, {6580, "2500,00"}}, 6580, "", ""},
      {1611, kV1000, {{1720, "12"}, {2050, "15.01.2021"}, {6590, "15,00"}}, 6590,
       "DBLT113 Stündl. Arbeitsentgelt für eine Vollzeitbeschäft. (Abschnitt 6)", kMT},
      {1611, kV1000, {{1720, "12"}, {2050, "15.01.2021"}, {6600, "38"}}, 6600,
       "DBLT125 Angabe der tarifvertraglich vereinbarten wöchentlichen Arbeitszeit (Abschnitt 6)", kMT},
      {1611, kV50, {{1720, "11"}, {2050, "15.01.2017"}, {6600, "38"}}, 6600, "", ""},
      {1611, kV1000, {{1720, "11"}, {6610, "01.01.2015"}}, 6610,
       "DBLT131 Derzeitgültiger Tarifvertrag vom (Abschnitt 6)", kMG},
      {1611, kV1000, {{1720, "12"}, {2050, "15.01.2021"}, {6610, "01.01.2015"}}, 6610,
       "DBLT133 Derzeitgültiger Tarifvertrag vom (Abschnitt 6)", kMT},
      {1611, kV1000, {{1720, "12"}, {6610, "01.01.2015"}, {6620, ""}}, 6620, "6620",
       "Ist unter derzeit gültiger Tarifvertrag ein Datum angegeben, muß eine Tarifgemeinschaft/ein Tarifvertrag "
       "angegeben werden."},
      {1611, kV1000, {{1720, "12"}, {2050, "15.01.2021"}, {6620, "IG Metall"}}, 6620,
       "DBLT143 Angabe der maßgebenden Tarifgemeinschaft (Abschnitt 6)", kMT},
      {1611, kV1000, {{1720, "12"}, {6610, ""}, {6620, ""}}, 6620, "", ""},
      {1611, kV1000, {{1720, "11"}, {6650, "40,00"}}, 6650,
       "DBLT171 Angabe der tarifvertraglich geregelten monatlichen vermögenswirksamen Leistungen des Arbeitgebers "
       "(Abschnitt 6)",
       kMG},
      {1611, kV1000, {{1720, "12"}, {2050, "15.01.2021"}, {6660, "500,00"}}, 6660,
       "DBLT183 Tarifvertraglich geregelte jährliche Einmalzahlung (Abschnitt 6)", kMT},
      {1611, kV1000, {{1720, "12"}, {2050, "15.01.2021"}, {6660, "0,00"}}, 6660, "", ""},
  });
}

// The selection in 6630 steers the pay group in 6640. Values 1 and 2 require a pay group, value 3
// requires it to be empty, and "0" means nothing was selected.
TEST_F(DBLTTest, KindOfWageAgreementAndPayGroup) {
  // Common start of two reports that differ in the rest: with kV50 the field's description follows
  // in brackets, with kV1000 a line break and a second sentence.
  const std::string k152 = "DBLT152: Es muß eine Tarifgemeinschaft/ein Tarifvertrag ausgewählt werden.";
  Zertifikat(1611, kV50);
  // No date is set in 2050, and the missing selection is reported all the same. With kV1000 the
  // rows below show the date deciding.
  Setze({{1720, "41"}, {6630, "0"}});
  EXPECT_EQ(Pruefe(6630), -1);
  // The members of Fehler are heading, message, form item, page, kind and further items. Item and
  // page come from the field itself; the four further items are literals and therefore pinned by
  // this test, order included.
  EXPECT_EQ(Fehlerliste(), (std::vector<Fehler>{{"6630", k152 + "(" + Beschreibung(6630) + ")",
                                                 Feld(6630).m_nFormFeld, Feld(6630).m_nSeite, 0,
                                                 {1817, 1818, 1819, 1820}}}));
  // The list compared next holds a single error, so setting up a certificate has to drop the one
  // recorded above.
  Zertifikat(1611, kV1000);
  Setze({{1720, "41"}, {6630, "0"}, {2050, "15.12.2017"}});
  EXPECT_EQ(Pruefe(6630), -1);
  // The heading is empty here, unlike with kV50, and the whole text sits in the message.
  EXPECT_EQ(Fehlerliste(), (std::vector<Fehler>{{"", k152 + "\nTarif West/Ost/ortsüblich/keine Angabe möglich (Abschnitt 8)",
                                                 Feld(6630).m_nFormFeld, Feld(6630).m_nSeite, 0, {1817, 1818, 1819, 1820}}}));
  // With kV1000 the 2050 date switches the checks off: reason 41 without a selection passes on
  // 15.01.2018, though it failed above on 15.12.2017. The pay group behaves alike: selection 1
  // with an empty 6640 fails on 15.12.2017 and passes on 15.01.2018. With kV50 it fails even
  // without a date.
  Laeufe({
      {1611, kV1000, {{1720, "41"}, {6630, "0"}, {2050, "15.01.2018"}}, 6630, "", ""},
      {1611, kV1000, {{1720, "12"}, {6630, "0"}, {2050, "15.12.2017"}}, 6630, "", ""},
      {1611, kV1000, {{1720, "11"}, {6630, "1"}}, 6630, "DBLT151 Maßgebende/r Tarifgemeinschafts/Tarifvertrag (Abschnitt 6)",
       kMG},
      {1611, kV1000, {{1720, "12"}, {6630, "2"}, {2050, "15.01.2018"}}, 6630,
       "DBLT154 Maßgebende/r Tarifgemeinschaft/Tarifvertrag (Abschnitt 6)", kMT},
      {1611, kV1000, {{1720, "12"}, {6630, "1"}, {2050, "15.01.2018"}, {6640, ""}}, 6640, "", ""},
      {1611, kV1000, {{1720, "12"}, {6630, "1"}, {2050, "15.12.2017"}, {6640, ""}}, 6640, "6640",
       "DBLT162 Bei Angabe Tarif West/Ost darf das Feld Vergütungs-/Lohngruppe nicht leer sein."},
      {1611, kV50, {{1720, "12"}, {6630, "2"}, {6640, ""}}, 6640, "6640",
       "DBLT162 Bei Angabe Tarif West/Ost darf das Feld Vergütungs-/Lohngruppe nicht leer sein."},
      {1611, kV1000, {{1720, "12"}, {6630, "3"}, {6640, "E5"}}, 6640, "6640",
       "DBLT161 Bei Angabe Tarif ortsübl. Arbeitsentgelt/keine Angaben möglich muß das Feld Vergütungs-/Lohngruppe "
       "leer sein."},
      {1611, kV1000, {{1720, "12"}, {6630, "1"}, {2050, "15.12.2017"}, {6640, "E5"}}, 6640, "", ""},
  });
}

// Field 6740 must be filled or empty depending on version, reason and date. Under reason 31 the
// value "0" is reported as a missing answer, and under reason 22 the same "0" is reported as an
// entry that should not be there.
TEST_F(DBLTTest, PayAtLeastAsTheWageAgreementRequires) {
  // Not interchangeable with the kV50 heading of the same code, which lacks "(Punkt 2.2)" and
  // names section 8.
  const std::string k261U =
      "DBLT261 Entspricht das Arbeitsentgelt (Punkt 2.2) mindestens den tariflichen Bestimmungen (Abschnitt 6):";
  Zertifikat(1122, kV50);
  Setze({{1720, "31"}, {6740, "0"}});
  EXPECT_EQ(Pruefe(6740), -1);
  // The page is written as 3 instead of being read from the field, so a moved field would show up
  // here.
  EXPECT_EQ(Fehlerliste(),
            (std::vector<Fehler>{{"6740",
                                  "Es muß angegeben werden, ob das Arbeitsentgelt mindestens den tarifl. Bestimmungen "
                                  "entspricht.",
                                  Feld(6740).m_nFormFeld, 3, 0, {1835, 1836, 1837}}}));
  // Under reason 31 with kV1000 the date turns the rule round: on 15.12.2017 an empty field fails
  // and "1" passes, on 15.01.2018 "1" fails and an empty field passes. Reason 12 rejects "1"
  // without any date, unless the cancellation mark is J.
  Laeufe({
      {1122, kV50, {{1720, "11"}, {1730, "N"}, {6740, "1"}}, 6740,
       "DBLT261 Entspricht das Arbeitsentgelt mindestens den tariflichen Bestimmungen (Abschnitt 8):", kMG},
      {1122, kV50, {{1720, "22"}, {1730, "N"}, {6740, "0"}}, 6740,
       "DBLT261 Entspricht das Arbeitsentgelt mindestens den tariflichen Bestimmungen (Abschnitt 8):", kMG},
      {1122, kV1000, {{1720, "31"}, {1730, "N"}, {2050, "15.12.2017"}, {6740, ""}}, 6740,
       "DBLT262 Entspricht das Arbeitsentgelt (Punkt 2.2) mindestens den tariflichen Bestimmungen (Abschnitt 6):",
       "Wenn in \"Arbeitsunfähigkeit/Leistung ab\" ein Datum kleiner 01.01.2018 enthalten ist, ist Grundstellung "
       "unzulässig."},
      {1122, kV1000, {{1720, "31"}, {1730, "N"}, {2050, "15.12.2017"}, {6740, "1"}}, 6740, "", ""},
      {1122, kV1000, {{1720, "31"}, {1730, "N"}, {2050, "15.01.2018"}, {6740, "1"}}, 6740, k261U, kMG},
      {1122, kV1000, {{1720, "31"}, {1730, "N"}, {2050, "15.01.2018"}, {6740, ""}}, 6740, "", ""},
      {1122, kV1000, {{1720, "12"}, {1730, "N"}, {6740, "1"}}, 6740, k261U, kMG},
      {1122, kV1000, {{1720, "12"}, {1730, "J"}, {6740, "1"}}, 6740, "", ""},
  });
}

// The rules apply while 2150 is "3"; the same values with "1" pass. Amounts are compared as German
// numbers: 800,00 passes against 1.000,00, which it could not if the dot were read as a decimal
// point. Net above gross fails, as 1.500,00 does against 1.000,00.
TEST_F(DBLTTest, TransferShortTimeAllowanceDBTK) {
  Laeufe({
      {1611, kV1000, {{1720, "11"}, {2150, "3"}, {6880, "0"}}, 6880, "DBTK020 Bruttoarbeitsentgelt:",
       " muß größer 0 sein "},
      {1611, kV1000, {{1720, "11"}, {2150, "1"}, {6880, "0"}}, 6880, "", ""},
      {1611, kV1000, {{1720, "11"}, {2150, "3"}, {6880, "1.000,00"}, {2420, "100,00"}, {6920, ""}, {6890, "0"}}, 6890,
       "DBTK032 Netto-Soll:", " muß größer 0 sein "},
      {1611, kV1000, {{1720, "11"}, {2150, "3"}, {6880, "1.000,00"}, {6890, "1.500,00"}}, 6890, "DBTK032 Netto-Soll:",
       " muß kleiner gleich Brutto-Soll sein "},
      {1611, kV1000, {{1720, "11"}, {2150, "3"}, {6880, "1.000,00"}, {6890, "800,00"}}, 6890, "", ""},
      {1611, kV1000, {{1720, "11"}, {2150, "3"}, {6900, "0"}}, 6900, "DBTK040 TransferKUG:", " muß größer 0 sein "},
      {1611, kV1000, {{1720, "11"}, {2150, "3"}, {6910, "1000,00"}, {6920, "1200"}}, 6920, "DBTK061 Netto-Ist:",
       " muß kleiner gleich Brutto-Ist sein."},
      {1611, kV1000, {{1720, "11"}, {2150, "1"}, {6910, "1000,00"}, {6920, "1200"}}, 6920, "", ""},
  });
  // Pairs each checked field with the form item its error must point to. The item numbers do not
  // rise with the field numbers, so they cannot be derived from one another.
  const struct {
    int nFeld;
    int nItem;
  } kItems[] = {{6890, 1665}, {6900, 1664}, {6920, 1666}};
  for (const auto& k : kItems) {
    Zertifikat(1611);
    // One set of values breaks all three rules: net 5 exceeds gross 1 in 6890 against 6880 and in
    // 6920 against 6910, and 6900 is not above 0. Pruefe still has to record just the error of the
    // field it is given.
    Setze({{1720, "11"}, {2150, "3"}, {6880, "1"}, {6890, "5"}, {6900, "0"}, {6910, "1"}, {6920, "5"}});
    EXPECT_EQ(Pruefe(k.nFeld), -1);
    // An assertion, not an expectation, because the next lines read element 0 and must not run on
    // an empty list.
    ASSERT_EQ(Fehlerliste().size(), 1u);
    EXPECT_EQ(Fehlerliste()[0].nFormFeld, k.nItem);
    EXPECT_EQ(Fehlerliste()[0].nSeite, 3);
  }
}

}  // namespace
