// The payroll stand-in: its simulated run of one employee and month, and
// reads that fail.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "hostdienst/lohnprojekt.h"
#include "objdb/ptbase.h"
#include "support/demodaten.h"
#include "trq/tlohnproject.h"
#include "trq/tmonatjahr.h"
#include "trq/rqxml.h"
#include "vakit/messagequeue.h"

namespace {

class SimulierteAbrechnungTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(m_demo.Mandant()->GetProject(7, 0, m_halter.Out()), 0);
    m_lohn = dynamic_cast<TLohnProject*>(m_halter.Get());
    ASSERT_NE(m_lohn, nullptr);
    GetMessageQueue().Start();
  }
  void TearDown() override { GetMessageQueue().Clear(); }

  static std::unique_ptr<RQXMLItem> Konfiguration(const char* funktion) {
    auto k = std::make_unique<RQXMLItem>(PtString("Konfiguration"));
    k->SetParam("mandant", "1001");
    k->SetParam("personal-nr", "1");
    k->SetParam("personal-lfd", "0");
    k->SetParam("monat", "03.2021");
    k->SetParam("abrart", "3");
    k->SetParam("simuliert", "0");
    k->SetParam("Funktion", funktion);
    return k;
  }
  void Setze(const char* name, TVariant wert) {
    ASSERT_EQ(m_lohn->SetWert(2, 1, PtString(name), m_monat, m_monat, wert, 1), 0);
  }
  TVariant Lies(const char* name) {
    TVariant v;
    EXPECT_EQ(m_lohn->GetWert(2, 1, PtString(name), m_monat, m_monat, v, 1), 0) << name;
    return v;
  }

  testsupport::DemoDaten m_demo;
  TRef<TProject> m_halter;
  TLohnProject* m_lohn = nullptr;
  const PtDate m_monat{1, 3, 2021};
};

TEST_F(SimulierteAbrechnungTest, GrossBecomesNetForTheMonth) {
  Setze("BEA_FiktivBrutto", TVariant(2000.0));
  auto bea = Konfiguration("BEA");
  ASSERT_EQ(m_lohn->SimulierteAbrechnung(bea.get(), 0), 0);
  EXPECT_DOUBLE_EQ(Lies("BEA_FiktivNetto").AsDouble(), 1600);
  // The transition zone's gross is the base of the deductions.
  Setze("BEA_FiktivBruttoEBZ", TVariant(1000.0));
  ASSERT_EQ(m_lohn->SimulierteAbrechnung(bea.get(), 0), 0);
  EXPECT_DOUBLE_EQ(Lies("BEA_FiktivNetto").AsDouble(), 1800);

  // The form writes its amounts as German text.
  Setze("EEL_FiktivBrutto", TVariant("1.234,50"));
  Setze("EEL_VereinbBrutto", TVariant("1.000,01"));
  auto eel = Konfiguration("EEL");
  ASSERT_EQ(m_lohn->SimulierteAbrechnung(eel.get(), 0), 0);
  EXPECT_DOUBLE_EQ(Lies("EEL_FiktivNetto").AsDouble(), 987.6);
  EXPECT_DOUBLE_EQ(Lies("EEL_VereinbNetto").AsDouble(), 800.01);
  // Another month is not touched.
  TVariant v;
  EXPECT_NE(m_lohn->GetWert(2, 1, PtString("EEL_FiktivNetto"), PtDate(1, 2, 2021), PtDate(1, 2, 2021), v, 1), 0);
  EXPECT_TRUE(GetMessageQueue().IsEmpty());
}

TEST_F(SimulierteAbrechnungTest, RequestsItCannotRunFailWithOneGermanLine) {
  struct Fall {
    const char* param;
    const char* wert;
    const char* zeile;
  };
  const Fall faelle[] = {
      {"mandant", "1002", "Die fiktive Abrechnung gilt nicht für den Mandanten 1002."},
      {"abrart", "1", "Die Abrechnungsart 1 ist keine fiktive Abrechnung."},
      {"Funktion", "LSt", "Die fiktive Abrechnung kennt die Funktion 'LSt' nicht."},
      {"monat", "13.2021", "Der Abrechnungsmonat '13.2021' ist kein Monat."},
      {"personal-nr", "99", "Den Arbeitnehmer 99/0 gibt es in der Lohnabrechnung nicht."},
      {"personal-lfd", "", "Die Personalnummer der fiktiven Abrechnung fehlt."},
  };
  for (const Fall& f : faelle) {
    auto k = Konfiguration("BEA");
    k->SetParam(f.param, f.wert);
    GetMessageQueue().Start();
    EXPECT_EQ(m_lohn->SimulierteAbrechnung(k.get(), 0), -1) << f.param;
    ASSERT_EQ(GetMessageQueue().GetLines().size(), 1u) << f.param;
    EXPECT_EQ(GetMessageQueue().GetLines()[0].text.Utf8(), f.zeile);
    EXPECT_EQ(GetMessageQueue().GetLines()[0].mark, vakit::Mark::Error);
  }
  RQXMLItem falsch(PtString("Abrechnung"));
  EXPECT_EQ(m_lohn->SimulierteAbrechnung(&falsch, 0), -1);
  EXPECT_EQ(m_lohn->SimulierteAbrechnung(nullptr, 0), -1);
}

}  // namespace

namespace {

// The same payroll project, read.
class LohnProjektLesen : public SimulierteAbrechnungTest {};

// A payroll that cannot be read answers so, never as a value that is not
// there; the values the failure does not meet are read as before.
TEST_F(LohnProjektLesen, AFailedReadIsToldFromAValueThatIsNotThere) {
  const PtDate maerz(31, 3, 2021);
  TVariant v;
  ASSERT_EQ(m_lohn->GetWert(2, 1, PtString("FehlzeitID"), PtDate::Null(), maerz, v, 1), 0);
  EXPECT_EQ(v.AsString(), "100001");
  {
    testsupport::LohnLesenScheitert scheitert(m_demo.Mandant(), "FehlzeitID", 1);
    v.Clear();
    EXPECT_EQ(m_lohn->GetWert(2, 1, PtString("FehlzeitID"), PtDate::Null(), maerz, v, 1), TLohnProject::Lesefehler);
    EXPECT_EQ(m_lohn->GetWert(2, 1, PtString("FehlzeitID"), PtDate::Null(), maerz, v, TLohnProject::IndexWert),
              TLohnProject::Lesefehler);
    EXPECT_EQ(m_lohn->GetWert(2, 1, PtString("GibtEsNicht"), PtDate::Null(), maerz, v, 1), -1);
    EXPECT_EQ(m_lohn->GetWert(2, 1, PtString("FehlzeitGrund"), PtDate::Null(), maerz, v, 1), 0);
    EXPECT_EQ(v.AsLong(), 31);
    std::vector<TLohnProject::WertAnfrage> viele(1);
    viele[0].lohnType = 2;
    viele[0].key = 1;
    viele[0].name = PtString("FehlzeitID");
    viele[0].to = maerz;
    EXPECT_NE(m_lohn->GetWerte(viele), 0);
  }
  EXPECT_EQ(m_lohn->GetWert(2, 1, PtString("FehlzeitID"), PtDate::Null(), maerz, v, 1), 0);
}

// The employee's previous record: found, none, or records that cannot be
// read, which is not none.
TEST_F(LohnProjektLesen, APreviousRecordThatCannotBeReadIsNotNone) {
  unsigned long nr = 0;
  unsigned short lfd = 9;
  EXPECT_EQ(m_lohn->GetPrevAN(4, 1, nr, lfd), 0);
  EXPECT_EQ(nr, 4u);
  EXPECT_EQ(lfd, 0);
  EXPECT_EQ(m_lohn->GetPrevAN(4, 0, nr, lfd), -1);
  EXPECT_EQ(m_lohn->GetPrevAN(99, 3, nr, lfd), -1);
  PtBase* base = m_demo.Mandant()->GetBase();
  ASSERT_EQ(base->Exec("ALTER TABLE lohn_arbeitnehmer RENAME TO lohn_arbeitnehmer_weg"), 0);
  EXPECT_EQ(m_lohn->GetPrevAN(4, 1, nr, lfd), TLohnProject::Lesefehler);
  EXPECT_EQ(m_lohn->GetPrevAN(99, 3, nr, lfd), TLohnProject::Lesefehler);
  ASSERT_EQ(base->Exec("ALTER TABLE lohn_arbeitnehmer_weg RENAME TO lohn_arbeitnehmer"), 0);
  EXPECT_EQ(m_lohn->GetPrevAN(4, 1, nr, lfd), 0);
}

// The lists of the stand-in: a walk that could not be read answers so,
// never a shorter list (the employee's keys in a month, the absences
// proposed for a certificate).
TEST_F(LohnProjektLesen, AListThatCannotBeReadIsNoShorterList) {
  PtBase* base = m_demo.Mandant()->GetBase();
  std::vector<unsigned long> keys;
  ASSERT_EQ(m_lohn->GetANinMonat(1, 0, PtDate(1, 3, 2021), keys), 0);
  ASSERT_EQ(base->Exec("ALTER TABLE lohn_arbeitnehmer RENAME TO lohn_arbeitnehmer_weg"), 0);
  EXPECT_EQ(m_lohn->GetANinMonat(1, 0, PtDate(1, 3, 2021), keys), TLohnProject::Lesefehler);
  EXPECT_TRUE(keys.empty());
  ASSERT_EQ(base->Exec("ALTER TABLE lohn_arbeitnehmer_weg RENAME TO lohn_arbeitnehmer"), 0);

  // An absence to propose, whose certificate reference is stored empty.
  auto* lohn = dynamic_cast<host::LohnProjekt*>(m_lohn);
  ASSERT_NE(lohn, nullptr);
  ASSERT_EQ(base->Exec("INSERT INTO lohn_wert(lohn_typ, schluessel, name, idx, von, bis, art, wert) VALUES "
                       "(2, 2, 'EELMeldungGrund', 1, '20210301', '20210430', 2, '01'), "
                       "(2, 2, 'EELFormularID', 1, '20210301', '20210430', 2, '')"),
            0);
  const TMonatJahr maerz(3, 2021), april(4, 2021);
  std::vector<host::LohnProjekt::Vorschlag> liste;
  ASSERT_EQ(lohn->Vorschlaege(maerz, april, liste), 0);
  ASSERT_FALSE(liste.empty());
  const size_t gelesen = liste.size();
  {
    // The reference cannot be read: whether the absence is proposed is not known.
    testsupport::LohnLesenScheitert scheitert(m_demo.Mandant(), "EELFormularID", 2);
    EXPECT_EQ(lohn->Vorschlaege(maerz, april, liste), TLohnProject::Lesefehler);
    EXPECT_TRUE(liste.empty());
  }
  {
    // The absences themselves cannot be read.
    testsupport::LohnLesenScheitert scheitert(m_demo.Mandant(), "EELMeldungGrund", 2);
    EXPECT_EQ(lohn->Vorschlaege(maerz, april, liste), TLohnProject::Lesefehler);
    EXPECT_TRUE(liste.empty());
  }
  EXPECT_EQ(lohn->Vorschlaege(maerz, april, liste), 0);
  EXPECT_EQ(liste.size(), gelesen);
}

}  // namespace
