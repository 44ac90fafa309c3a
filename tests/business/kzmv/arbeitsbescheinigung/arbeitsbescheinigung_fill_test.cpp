// Filling employment certificates of the three form types from stored forms
// and the payroll values of the demo client's former employees.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "arbeitsbescheinigung/arbeitsbescheinigung.h"
#include "objdb/ptbase.h"
#include "beafixture.h"
#include "support/testsupport.h"

namespace {

using beatest::BEAFuellTest;
using beatest::Eintraege;

// The items of the demo certificates, as the form window saves them.
const Eintraege kDSAB = {
    {1111, "12150385S010"}, {1106, "Becker"}, {1105, "Thomas"}, {1107, "Lindenweg 3"}, {1108, "44137"},
    {1109, "Dortmund"}, {2911, "1"},
    // employer
    {4204, "Muster Metallbau GmbH"}, {4205, "Hafenstraße"}, {4201, "Petra Lohmann"}, {4203, "0231 123456-12"},
    // social insurance and working time
    {6250, "1111"}, {9222, "0"}, {6253, "Schlosser"}, {6300, "40"},
    // tax data: tax class and factor in change 1, child allowance in change 3
    {6005, "1"}, {6009, "0,950"}, {6015, "0,5"},
    // pay: all 25 months begin
    {3351, "01.02.2021"}, {3352, "28.02.2021"}, {3353, "W"}, {3354, "3.250,00"},
    // termination: fixed-term and "other" both ticked, notice in weeks, by post
    {2176, "28.02.2021"}, {2115, "28.02.2021"}, {2175, "15.01.2021"}, {2910, "02.2021"}, {2197, "1"},
    {2917, "1"}, {2913, "1"}, {4177, "6"}, {2350, "per Post"}};

Eintraege MitAllenMonaten(Eintraege v) {
  for (unsigned n = 2; n <= 24; ++n) {
    v.emplace_back(3351 + 6 * (n - 1), "01.01.2020");
    v.emplace_back(3353 + 6 * (n - 1), "W");
  }
  v.emplace_back(3710, "01.01.2019");
  return v;
}

const Eintraege kDSEU = {{1111, "12150385S010"}, {1106, "Keller"}, {1105, "Sophie"}, {2911, "1"},
                         {4204, "Muster Metallbau GmbH"}, {4166, "1"}, {4172, "1"}, {4186, "1"}, {4178, "3"}};

const Eintraege kDSNE = {{1111, "12150385S010"}, {1106, "Wolf"}, {1105, "Markus"}, {2911, "1"},
                         {3351, "01.03.2021"}, {3591, "N"}, {3592, "J"}, {3593, "j"}};

TEST_F(BEAFuellTest, GoldenValuesOfEachFormType) {
  const struct {
    int nTyp;
    unsigned long nAN;
    unsigned short nLfdNr;
    Eintraege eintraege;
    const char* sGolden;
  } kFaelle[] = {{2121, 4, 1, MitAllenMonaten(kDSAB), "dsab.txt"},
                 {2222, 5, 0, kDSEU, "dseu.txt"},
                 {2323, 6, 0, kDSNE, "dsne.txt"}};
  for (const auto& fall : kFaelle) {
    auto z = Fuelle(fall.nTyp, 21, fall.eintraege, fall.nAN, fall.nLfdNr);
    const std::string sIst = beatest::Abzug(*z);
    const auto pfad = testsupport::FixturesDir() / "arbeitsbescheinigung" / fall.sGolden;
    EXPECT_EQ(sIst, testsupport::ReadFile(pfad)) << fall.sGolden;
  }
}

TEST_F(BEAFuellTest, MessageRecordOfTheEmploymentCertificate) {
  auto z = Fuelle(2121, 21, MitAllenMonaten(kDSAB), 4, 1);
  // client 1001, employee 4 in his second employment (running number 1)
  EXPECT_EQ(z->Wert(1630), "2121" + std::string("00001001") + "0134217732");
  EXPECT_EQ(z->Wert(1540), "03");
  EXPECT_EQ(z->Wert(1500), "DSAB");
  EXPECT_EQ(z->Wert(1510), "ALG  ");
  EXPECT_EQ(z->Wert(1550), std::string(20, '0'));
  // One seamless hop back to the first employment.
  EXPECT_EQ(z->Wert(8100), "20120301");
  // The DSNE rows of every form type: flags and the own entry date.
  EXPECT_EQ(z->Wert(84106), "20180101");
  EXPECT_EQ(z->Wert(84104), "N");
  // Tax data in changes 1 and 3 count as two; the 24 months of the record;
  // DBSB present without any filled change.
  EXPECT_EQ(z->Wert(8130), "J");
  EXPECT_EQ(z->Wert(72100), "2");
  EXPECT_EQ(z->Wert(74000), "24");
  EXPECT_EQ(z->Wert(73500), "1");
  EXPECT_EQ(z->Wert(8142), "J");
  EXPECT_EQ(z->Wert(87001), "0");
  // DBAB and DBFZ are present only through their deciding fields.
  EXPECT_EQ(z->Wert(8120), "N");
  EXPECT_EQ(z->Wert(8170), "N");
  EXPECT_EQ(z->Wert(75790), "");
}

TEST_F(BEAFuellTest, VersionByTheYearOfTheFormId) {
  EXPECT_EQ(Fuelle(2121, 15, kDSAB, 4, 1)->Wert(1540), "02");
  EXPECT_EQ(Fuelle(2121, 16, kDSAB, 4, 1)->Wert(1540), "03");
}

TEST_F(BEAFuellTest, ChoiceGroupsAndNoticePeriodOfDBKE) {
  auto z = Fuelle(2121, 21, kDSAB, 4, 1);
  EXPECT_EQ(z->Wert(7660), "Z");  // 2197 and 2917 ticked: the later one wins
  EXPECT_EQ(z->Wert(7750), "5");
  EXPECT_EQ(z->Wert(7790), "2");
  EXPECT_EQ(z->Wert(7880), "6");
  EXPECT_EQ(z->Wert(7890), "2");
  EXPECT_EQ(z->Wert(7780), "N");  // start values of untouched groups
  EXPECT_EQ(z->Wert(7970), "");
  EXPECT_EQ(z->Wert(7900), "0");

  auto leer = Fuelle(2121, 21, {{1106, "Becker"}, {1105, "Thomas"}, {2350, "persönlich"}}, 4, 1);
  EXPECT_EQ(leer->Wert(7660), "N");
  EXPECT_EQ(leer->Wert(7750), "0");
  EXPECT_EQ(leer->Wert(7790), "1");
  EXPECT_EQ(leer->Wert(7880), "0");
  EXPECT_EQ(leer->Wert(7890), "0");
}

TEST_F(BEAFuellTest, TerminationOfTheEUCertificate) {
  auto z = Fuelle(2222, 21, kDSEU, 5, 0);
  EXPECT_EQ(z->Wert(8714), "J");
  EXPECT_EQ(z->Wert(8720), "5");  // 4172 → 1, then 4186 → 5
  EXPECT_EQ(z->Wert(8723), "3");
  EXPECT_EQ(z->Wert(8724), "3");
  EXPECT_EQ(z->Wert(8721), "20210415");
  // 1234.5 as an amount with two decimals, in cents.
  EXPECT_EQ(z->Wert(8722), "123450");
  EXPECT_EQ(z->Wert(7660), "<fehlt>");  // no DBKE rows in a DSEU certificate

  // Nothing entered: period and unit stay empty.
  auto leer = Fuelle(2222, 21, {{1105, "Sophie"}}, 5, 0);
  EXPECT_EQ(leer->Wert(8723), "");
  EXPECT_EQ(leer->Wert(8724), "");
  EXPECT_EQ(leer->Wert(8725), "");
}

TEST_F(BEAFuellTest, AllowanceForExpensesOfTheSecondaryIncome) {
  const struct {
    const char* sEintrag;
    const char* sErwartet;  // before formatting
  } kFaelle[] = {{"J", "1"}, {"j", "1"}, {"N", "0"}, {"n", "0"}, {"ja", ""}, {"", ""}};
  for (const auto& fall : kFaelle) {
    auto z = Fuelle(2323, 21, {{1105, "Markus"}, {3593, fall.sEintrag}}, 6, 0);
    EXPECT_EQ(z->Wert(10160), fall.sErwartet) << fall.sEintrag;
  }
  auto z = Fuelle(2323, 21, kDSNE, 6, 0);
  EXPECT_EQ(z->Wert(84102), "J");
  EXPECT_EQ(z->Wert(83000), "1");
  EXPECT_EQ(z->Wert(84106), "20190701");
  EXPECT_EQ(z->Wert(8100), "<fehlt>");
}

TEST_F(BEAFuellTest, SeamlessReentryThatDoesNotEndIsBounded) {
  // Employee 1 claims a seamless re-entry; his previous employment does not
  // exist (0/0), and the key 0 claims one as well.
  Lohnwert(2, 1, "WiedereintrittNahtlos", "1", 5);
  Lohnwert(2, 0, "WiedereintrittNahtlos", "1", 5);
  auto z = Fuelle(2121, 21, kDSAB, 1, 0);
  EXPECT_EQ(z->Wert(8100), "");
  EXPECT_TRUE(beatest::HatFehler(*z, "Eintrittsdatum: Es wurde kein gültiges Eintrittsdatum ermittelt."));
  EXPECT_EQ(z->daten.GetFehlerStatus(), EntgeltFormularDaten::eStatusFehler);
  bool bZeile = false;
  for (const std::string& s : Meldungen()) bZeile = bZeile || s.find("nahtlosen Wiedereintritte") != std::string::npos;
  EXPECT_TRUE(bZeile);
}

// A re-entry whose previous employment cannot be read is reported, not
// taken as the end of the chain (whose entry would be another record's).
TEST_F(BEAFuellTest, AReentryWhosePreviousEmploymentCannotBeReadIsReported) {
  Lohnwert(2, 1, "WiedereintrittNahtlos", "1", 5);
  Lohnwert(2, 1, "PersNummer", "77", 5);
  Lohnwert(2, 1, "PersLfdNr", "1", 5);
  // The records of employee 77 fail as a database read fails.
  ASSERT_EQ(m_pMandant->GetBase()->Exec(
                "INSERT INTO lohn_arbeitnehmer(nr, lfd, name, vorname, eintritt, austritt) VALUES "
                "(77, 0, 'Becker', 'Thomas', '20000101', ''); "
                "ALTER TABLE lohn_arbeitnehmer RENAME TO lohn_arbeitnehmer_echt; "
                "CREATE VIEW lohn_arbeitnehmer AS SELECT * FROM lohn_arbeitnehmer_echt WHERE NOT (nr = 77) OR "
                "abs(nr * 0 - 9223372036854775807 - 1) IS NULL"),
            0);
  auto z = Fuelle(2121, 21, kDSAB, 1, 0);
  EXPECT_EQ(z->Wert(8100), "");
  EXPECT_TRUE(beatest::HatFehler(*z, "Eintrittsdatum: Es wurde kein gültiges Eintrittsdatum ermittelt."));
  bool bZeile = false;
  for (const std::string& s : Meldungen())
    bZeile = bZeile || s.find("Die vorige Beschäftigung konnte in der Lohnabrechnung nicht gelesen werden") !=
                           std::string::npos;
  EXPECT_TRUE(bZeile);
}

TEST_F(BEAFuellTest, HeadRowsAndResultTexts) {
  auto z = Fuelle(2121, 21, kDSAB, 4, 1);
  EXPECT_EQ(z->daten.m_Mandant.Utf8(), "1001 Muster Metallbau GmbH");
  // The employee number, without the running number of the key (4 | 1 << 27);
  // the sending office and its company number for the summary's head.
  EXPECT_EQ(z->daten.m_Personal.Utf8(), "Personal: 4 Becker, Thomas");
  EXPECT_EQ(z->daten.m_AbgebendeStelle.Utf8(), "1 Muster Metallbau GmbH");
  EXPECT_EQ(z->daten.m_Betriebsnummer.Utf8(), "87654322");
  EXPECT_EQ(z->daten.m_MeldeGrund.Utf8(), "2121");  // 1095 replaces the reason text of 1090
  EXPECT_EQ(z->daten.m_MeldeTypText.Utf8(), "5");
  EXPECT_EQ(z->Wert(1080), "Becker, Thomas");
  EXPECT_EQ(z->Wert(1085), "NM-000004");
  EXPECT_EQ(z->Wert(1090), "Arbeitsbescheinigung (DSAB)");

  // Without a first name: no name row and no personnel line.
  auto ohne = Fuelle(2121, 21, {}, 4, 1, /*sVorname=*/"");
  EXPECT_EQ(ohne->Wert(1080), "");
  EXPECT_EQ(ohne->daten.m_Personal.Utf8(), "");
}

TEST_F(BEAFuellTest, StatusWithoutEmployeeAndSecondRunGivesTheSameResult) {
  auto ohneAN = Fuelle(2121, 21, kDSAB, 0, 0);
  EXPECT_EQ(ohneAN->daten.GetFehlerStatus(), EntgeltFormularDaten::eStatusKeinAN);
  EXPECT_EQ(ohneAN->daten.GetErrorCount(), 0);
  // Rows are filled and formatted all the same, but the message record
  // needs the employee.
  EXPECT_EQ(ohneAN->Wert(7640), "20210228");
  EXPECT_EQ(ohneAN->Wert(7000), "DBAG");
  EXPECT_EQ(ohneAN->Wert(1630), "");

  auto z = Fuelle(2121, 21, MitAllenMonaten(kDSAB), 4, 1);
  const std::string sErster = beatest::Abzug(*z);
  z->zert->FillAll();
  EXPECT_EQ(beatest::Abzug(*z), sErster);
}

TEST(BEAVergleich, ToleranceComparisons) {
  EXPECT_TRUE(IsGleich(4.0, 4.0005));
  EXPECT_FALSE(IsGleich(4.0, 4.002));
  EXPECT_TRUE(IsGroesser(6.002, 6));
  EXPECT_FALSE(IsGroesser(6.0005, 6));
  EXPECT_FALSE(IsGroesser(5, 6));
}

}  // namespace
