// The individual checks of employment certificates: for each table of rules
// a failing and a passing case, run over the values as the stored form
// gives them (before formatting).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "arbeitsbescheinigung/arbeitsbescheinigung.h"
#include "beafixture.h"

namespace {

using beatest::BEAFuellTest;
using beatest::Zertifikat;
using Werte = std::vector<std::pair<int, const char*>>;

struct Fall {
  Werte werte;           // rows set before the checks
  const char* sFehler;   // beginning of the heading (or, without heading, of the message)
  bool bErwartet;        // whether that error is reported
};

class BEAPruefTest : public BEAFuellTest {
 protected:
  // Sets the rows, runs the check pass again and tells whether an error
  // beginning so is reported for one of these rows (or without form item);
  // the rows get their values back afterwards. The other rows hold their
  // values in record form, which some rules of their own refuse.
  static bool Meldet(Zertifikat& z, const Werte& werte, const std::string& sFehler) {
    std::vector<std::pair<EntgeltFormular::DUEVSatz*, PtString>> alt;
    std::vector<int> vItems{0};
    for (const auto& [nId, sWert] : werte) {
      auto* p = z.Feld(nId);
      EXPECT_NE(p, nullptr) << nId;
      if (!p) continue;
      alt.emplace_back(p, p->GetPtString());
      vItems.push_back(p->m_nFormFeld);
      p->Set(PtString(sWert));
    }
    z.daten.RemoveAllErrors();
    (void)z.zert->ValidateAll();
    bool bGemeldet = false;
    for (const auto& f : z.daten.GetFehlerListe()) {
      const bool bText = f->m_sUeberschrift.Utf8().rfind(sFehler, 0) == 0 || f->m_sMeldung.Utf8().rfind(sFehler, 0) == 0;
      if (bText && std::find(vItems.begin(), vItems.end(), f->m_nFormFeld) != vItems.end()) bGemeldet = true;
    }
    for (auto& [p, sWert] : alt) p->Set(sWert);
    return bGemeldet;
  }

  void PruefeFaelle(Zertifikat& z, const std::vector<Fall>& faelle) {
    for (const Fall& f : faelle) {
      std::string sFall;
      for (const auto& [nId, sWert] : f.werte) sFall += std::to_string(nId) + "='" + sWert + "' ";
      EXPECT_EQ(Meldet(z, f.werte, f.sFehler), f.bErwartet) << f.sFehler << ": " << sFall;
    }
  }

  // DBAB and DBFZ are present only with a postcode or an absence.
  std::unique_ptr<Zertifikat> DSAB() {
    return Fuelle(2121, 21, {{1105, "Thomas"}, {4209, "44137"}, {4300, "01.02.2021"}}, 4, 1);
  }
};

TEST_F(BEAPruefTest, EmployerAndPlaceOfEmployment) {
  auto z = DSAB();
  PruefeFaelle(*z, {
                       {{{7010, ""}}, "DBAG010", true},
                       {{{7010, "Muster GmbH"}}, "DBAG010", false},
                       {{{7020, "D"}}, "DBAG012", true},
                       {{{7020, "D  "}}, "DBAG012", false},
                       {{{7030, "D-12345"}}, "DBAG020", true},
                       {{{7030, "00999"}}, "DBAG020", true},
                       {{{7030, "01000"}}, "DBAG020", false},
                       {{{7030, "99999"}}, "DBAG020", false},
                       // an empty place fails several rules; the last one is reported
                       {{{7040, ""}}, "DBAG130", true},
                       {{{7040, ""}}, "DBAG118", false},
                       {{{7040, "Dortmund"}}, "DBAG1", false},
                       {{{7080, ""}, {7090, ""}}, "DBAG221", true},
                       {{{7080, ""}, {7090, "Herr Kurz"}}, "DBAG221", false},
                       {{{7120, ""}}, "DBAG205", false},
                       {{{7120, "lohn.muster.de"}}, "DBAG205", true},
                       // place of employment
                       {{{7180, ""}, {7190, "44137"}, {7200, ""}}, "DBAB130", true},
                       {{{7180, ""}, {7190, "44137"}, {7200, ""}}, "DBAB122", false},
                       {{{7180, ""}, {7190, ""}, {7200, ""}}, "DBAB1", false},
                       // an empty postcode is also outside the range, which is reported last
                       {{{7180, ""}, {7190, ""}, {7200, "Dortmund"}}, "DBAB020", true},
                       {{{7180, ""}, {7190, ""}, {7200, "Dortmund"}}, "DBAB018", false},
                       {{{7180, "F"}, {7190, ""}, {7200, "Paris"}}, "DBAB020", false},
                       {{{7180, "D"}, {7190, "44137"}, {7200, "Dortmund"}}, "DBAB0", false},
                   });
}

TEST_F(BEAPruefTest, TaxDataWorkingTimePayAndAbsences) {
  auto z = DSAB();
  PruefeFaelle(*z, {
                       {{{72200, "7"}}, "DBSE022", true},
                       {{{72200, "6"}}, "DBSE022", false},
                       {{{72200, "x"}}, "DBSE022", false},
                       {{{72200, "1"}, {72300, "0.5"}}, "DBSE028", true},
                       {{{72200, "4"}, {72300, "0.5"}}, "DBSE028", false},
                       {{{72400, "1,3"}}, "DBSE032", true},
                       {{{72400, "1,0"}}, "DBSE032", false},
                       {{{72400, "0,5"}}, "DBSE032", false},
                       {{{72400, ""}}, "DBSE032", false},
                       {{{73600, ""}}, "DBAZ070", true},
                       {{{73600, "40"}}, "DBAZ070", false},
                       {{{73700, "1"}, {73800, "13"}}, "DBAZ215", true},
                       {{{73700, "1"}, {73800, "12"}}, "DBAZ215", false},
                       {{{74100, "01.02.2021"}, {74600, "X"}}, "DBEN045", true},
                       {{{74100, "01.02.2021"}, {74600, "O"}}, "DBEN045", false},
                       // the record holds 24 months: a 25th is refused, not dropped
                       {{{74124, "01.01.2019"}}, "DBEN: Meldemonat Beginn", true},
                       {{{74124, ""}}, "DBEN: Meldemonat Beginn", false},
                       // the begin of the earliest month listed, as the calculation writes it
                       {{{74100, "01.02.2021"}, {74101, "01.03.2020"}, {74124, "01.03.2020"}},
                        "DBEN: Meldemonat Beginn",
                        false},
                       {{{75900, "15"}}, "DBFZ070", true},
                       {{{75900, "11"}}, "DBFZ070", false},
                       // the earlier of the two ends of the employment is the limit
                       {{{75800, "01.02.2021"}, {75900, "1"}, {76000, "10.02.2021"}, {7640, "05.02.2021"},
                         {7650, "28.02.2021"}},
                        "DBFZ120",
                        true},
                       {{{75800, "01.02.2021"}, {75900, "1"}, {76000, "04.02.2021"}, {7640, "05.02.2021"},
                         {7650, "28.02.2021"}},
                        "DBFZ120",
                        false},
                   });
}

TEST_F(BEAPruefTest, NoticeDateConsentAndBeginOfEmployment) {
  auto z = DSAB();
  const Werte kOhneAusnahme = {{7715, ""}, {7660, "N"}, {7750, "0"}, {75790, "0"}};
  auto mit = [&](Werte w) {
    Werte v = kOhneAusnahme;
    for (auto& e : w) v.push_back(e);
    return v;
  };
  PruefeFaelle(*z, {
                       {kOhneAusnahme, "DBKE082", true},
                       {mit({{7715, "15.01.2021"}}), "DBKE082", false},
                       {mit({{7660, "J"}}), "DBKE082", false},
                       {mit({{7660, "Z"}}), "DBKE082", false},
                       {mit({{7750, "6"}}), "DBKE082", false},
                       // an absence of kind 11 among the first n absences
                       {mit({{75790, "2"}, {75901, "11"}}), "DBKE082", false},
                       {mit({{75790, "1"}, {75901, "11"}}), "DBKE082", true},
                       {{{8200, "0"}}, "Arbeitnehmer muss zustimmen.", true},
                       {{{8200, ""}}, "Arbeitnehmer muss zustimmen.", false},
                       {{{8200, "1"}}, "Arbeitnehmer muss zustimmen.", false},
                       {{{88012, "J"}, {88013, ""}}, "DBSA035", true},
                       {{{88012, "N"}, {88013, ""}}, "DBSA035", false},
                       {{{8100, "20120301"}}, "Eintrittsdatum:", false},
                       {{{8100, "20120231"}}, "Eintrittsdatum:", true},
                       {{{7650, ""}}, "Im Personalstamm des Arbeitnehmers wurden keine Kündigungsdaten", true},
                       {{{7650, "28.02.2021"}}, "Im Personalstamm des Arbeitnehmers wurden keine", false},
                       {{{7980, "J"}, {8000, ""}}, "DBKE308", true},
                       {{{7980, "J"}, {8000, "5 Jahre"}}, "DBKE308", false},
                       {{{7650, "28.02.2021"}, {7740, "03.2021"}}, "DBKE096", true},
                       {{{7650, "28.02.2021"}, {7740, "02.2021"}}, "DBKE096", false},
                   });
}

TEST_F(BEAPruefTest, MissingFurtherTerminationDataIsAddedAtOnceWithoutHeading) {
  // Employee 4 has "ElenaKuendigungWeitereAngaben" 0: DBKE passes.
  auto z = DSAB();
  EXPECT_FALSE(Meldet(*z, {{7650, "28.02.2021"}}, "Im Personalstamm des Arbeitnehmers wurden in den"));

  Lohnwert(2, 4 | (1u << 27), "ElenaKuendigungWeitereAngaben", "1", 5);
  EXPECT_TRUE(Meldet(*z, {{7650, ""}}, "Im Personalstamm des Arbeitnehmers wurden in den Kündigungsdaten nicht die "
                                       "weiteren Angaben für die Arbeitscheinigung § 312 erfasst."));
  for (const auto& f : z->daten.GetFehlerListe()) {
    if (f->m_sMeldung.Utf8().find("§ 312") == std::string::npos) continue;
    EXPECT_TRUE(f->m_sUeberschrift.IsEmpty());
    EXPECT_EQ(f->m_nFormFeld, 0);  // no form item for an error added at once
  }
  // Its second rule (empty value) does not run after it.
  EXPECT_FALSE(beatest::HatFehler(*z, "Im Personalstamm des Arbeitnehmers wurden keine"));

  // DBKU wants the value 2, which employee 5 has.
  auto eu = Fuelle(2222, 21, {{1105, "Sophie"}}, 5, 0);
  EXPECT_FALSE(Meldet(*eu, {{8704, "31.03.2021"}}, "Im Personalstamm des Arbeitnehmers wurden in den"));
  Lohnwert(2, 5, "ElenaKuendigungWeitereAngaben", "0", 5);
  EXPECT_TRUE(Meldet(*eu, {{8704, "31.03.2021"}}, "Im Personalstamm des Arbeitnehmers wurden in den "
                                                  "Kündigungsdaten nicht die weiteren Angaben für die "
                                                  "Arbeitscheinigung EU § 312a erfasst."));
}

TEST_F(BEAPruefTest, EUCertificateAndSecondaryIncome) {
  auto eu = Fuelle(2222, 21, {{1105, "Sophie"}}, 5, 0);
  PruefeFaelle(*eu, {
                        {{{85200, "12"}}, "DBEZ216", true},
                        {{{85200, "11"}, {85300, "01.02.2021"}}, "DBEZ216", false},
                        {{{85500, "8"}}, "DBEZ230", true},
                        {{{85500, "7"}}, "DBEZ230", false},
                        {{{8714, "J"}, {8726, ""}}, "DBKU308", true},
                        {{{8714, "N"}, {8726, ""}}, "DBKU308", false},
                    });
  auto ne = Fuelle(2323, 21, {{1105, "Markus"}}, 6, 0);
  PruefeFaelle(*ne, {
                        {{{84000, "X"}, {10100, "N"}}, "Grunddaten Nebeneinkommen (Abschnitt 4.):", true},
                        {{{84000, "J"}, {10100, "j"}}, "DBNE143", true},
                        {{{84000, "J"}, {10100, "N"}}, "DBNE14", false},
                        {{{10160, ""}}, "DBNE131", true},
                        {{{10160, "1"}}, "DBNE131", false},
                    });
}

TEST_F(BEAPruefTest, StatusOfTheCheckPassAndIsFormularValid) {
  auto z = DSAB();
  z->daten.RemoveAllErrors();
  EXPECT_EQ(z->zert->ValidateAll(), -1);
  EXPECT_EQ(z->daten.GetFehlerStatus(), EntgeltFormularDaten::eStatusFehler);
  EXPECT_TRUE(z->zert->IsFormularValid());

  auto ohneAN = Fuelle(2121, 21, {}, 0, 0);
  EXPECT_EQ(ohneAN->zert->ValidateAll(), -1);
  EXPECT_EQ(ohneAN->daten.GetFehlerStatus(), EntgeltFormularDaten::eStatusKeinAN);

  EntgeltFormularDaten daten;
  BEAArbeitsbescheinigungFormular ohneMandant(nullptr, m_formulare.front().Get(), &daten, entgelttest::Typ(2121));
  EXPECT_FALSE(ohneMandant.IsFormularValid());
}

}  // namespace
