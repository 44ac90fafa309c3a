// Evaluating field definitions over the demo client's payroll (the host's
// payroll project on the client database) with a few values of our own.
#include <gtest/gtest.h>

#include <string>

#include "bbase/zmvdata.h"
#include "datenkern/datenkern.h"
#include "form/felddefinition/fielddefinitionevaluator.h"
#include "hostdienst/lohnprojekt.h"
#include "objdb/ptbase.h"
#include "support/demodaten.h"

namespace {

unsigned long Key(unsigned long nr, unsigned short lfd = 0) { return host::LohnProjekt::Key(nr, lfd); }

class FeldAuswertungTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PtBase& base = *m_demo.Mandant()->GetBase();
    // Monthly gross of employee 1 from October 2019 to March 2021 (the
    // month number times 100 plus the year's last two digits), a few
    // operands, and employee 7 who entered in March 2021.
    for (int jahr = 2019; jahr <= 2021; ++jahr)
      for (int monat = 1; monat <= 12; ++monat) {
        if ((jahr == 2019 && monat < 10) || (jahr == 2021 && monat > 3)) continue;
        PtDate von(1, monat, jahr);
        Wert(2, Key(1), "Brutto", 1, std::to_string(monat * 100 + jahr % 100), von.ToCompact().Utf8(),
             von.LastOfMonth().ToCompact().Utf8());
      }
    Wert(2, Key(1), "A", 1, "2");
    Wert(2, Key(1), "B", 2, "3");
    Wert(2, Key(1), "C", 5, "4");
    Wert(2, Key(1), "Null", 5, "0");
    Wert(2, Key(1), "Text", 2, "abc");
    Wert(2, Key(1), "Betrag", 2, "1.234,50");
    // The test's own sex texts, in place of the demo survey's codes.
    PtStatement ohne(base, "DELETE FROM lohn_wert WHERE name = 'Geschlecht'");
    EXPECT_EQ(ohne.Run(), 0);
    Wert(2, Key(1), "Geschlecht", 2, "W");
    Wert(2, Key(2), "Geschlecht", 2, "M");
    Wert(2, Key(3), "Geschlecht", 2, "W");
    Wert(2, Key(1), "Kinderlos", 5, "1");
    Wert(2, Key(1), "OhneDatum", 2, "00.00.0000");
    Wert(1, 0, "Ort", 2, "Dortmund");
    Wert(3, 101, "PLZ", 2, "44137");
    PtStatement an(base, "INSERT INTO lohn_arbeitnehmer(nr, lfd, name, vorname, eintritt, austritt) VALUES (7, 0, "
                         "'Neu', 'Nina', '20210315', '')");
    EXPECT_EQ(an.Run(), 0);
    m_data.Reset(new ZMVData(m_demo.Mandant(), ZMVData::ZMVAccess(1, 1)));
    m_k.m_pData = m_data.Get();
    m_k.m_Von = PtDate(1, 11, 2020);
    m_k.m_Bis = PtDate(31, 1, 2021);
    m_k.m_ANKeys[0] = Key(1);
  }

  void Wert(int typ, unsigned long key, const char* name, int art, const std::string& wert, const std::string& von = "",
            const std::string& bis = "") {
    PtStatement st(*m_demo.Mandant()->GetBase(),
                   "INSERT INTO lohn_wert(lohn_typ, schluessel, name, idx, von, bis, art, wert) VALUES (?,?,?,1,?,?,?,?)");
    st.BindAll(typ, static_cast<long long>(key), PtString(name), PtString(von), PtString(bis), art, PtString(wert));
    EXPECT_EQ(st.Run(), 0) << name;
  }

  // The item's value for a definition text, starting from "alt".
  std::string Wert(const char* text, const char* alt = "alt") {
    FieldDefinition d(1000);
    EXPECT_EQ(d.Parse(PtString(text)), 0) << text;
    PtString r(alt);
    FieldDefinitionEvaluator(m_k).GetFeldWert(&d, r);
    return r.Utf8();
  }

  testsupport::DemoDaten m_demo;
  TRef<ZMVData> m_data;
  FeldKontext m_k;
};

TEST_F(FeldAuswertungTest, SourcesJoinedAndCombined) {
  struct Fall {
    const char* text;
    const char* wert;
  };
  const Fall faelle[] = {
      // KOMMA (", ") without a blank before it, one blank before each
      // further name.
      {"AN(Name,KOMMA,Vorname)", "Schmidt,  Anna"},
      {"AN(Vorname,Name)", "Anna Schmidt"},
      {"AN(Vorname,Fehlt,Name)", "Anna Schmidt"},
      {"FA(Ort)", "Dortmund"},
      {"MT(Vorname,Nachname)", "Petra Lohmann"},
      {"ALLERLEI(Finanzamt)", "Dortmund-Ost"},
      {"KK(Name)", "AOK Nordwest"},
      {"AN2(Name)", ""},  // an empty slot empties the item
      // Left to right without precedence, two decimals.
      {"AN(A)#+#AN(B)#*#AN(C)", "20,00"},
      {"AN(A)#*#AN(B)#+#AN(C)", "10,00"},
      {"AN(C)#-#AN(A)#/#AN(A)", "1,00"},
      {"AN(Betrag)#*#2", "2.469,00"},
      {"AN(A)#/#AN(Null)", "0,00"},
      {"AN(A)#+#AN(Fehlt)#+#AN(B)", "5,00"},
      {"AN(A)#+#AN(Text)", "2"},
      {"3#*#AN(A)", "6,00"},
      // A literal alone has no names: the item keeps its text.
      {"Freitext", "alt"},
      {"KANZLEISTEMPEL", "alt"},
  };
  for (const Fall& f : faelle) EXPECT_EQ(Wert(f.text), f.wert) << f.text;
}

TEST_F(FeldAuswertungTest, MonthRules) {
  struct Fall {
    const char* text;
    PtDate von, bis;
    const char* wert;
  };
  const PtDate nov(1, 11, 2020), jan(31, 1, 2021);
  const Fall faelle[] = {
      {"AN(Brutto)", nov, jan, "121"},
      {"AN(Brutto)!MONAT=12", nov, jan, "1220"},
      {"AN(Brutto)!MONAT=3", nov, jan, ""},
      {"AN(Brutto)!MONAT=-1", nov, jan, "1220"},
      {"AN(Brutto)!MONAT=-13", PtDate(1, 1, 2019), jan, "1219"},
      {"AN(Brutto)!MONAT=-13", nov, jan, ""},
      {"AN(Brutto)!MONAT=0", nov, jan, "121"},
      {"AN(Brutto)!MONAT=FIRST", nov, jan, "1120"},
      {"AN(Brutto)!MONAT=LAST", nov, jan, "321"},
      {"AN(Brutto)!MONAT=-1", PtDate(1, 2, 2021), PtDate(31, 3, 2021), "221"},  // day cut to 28.02.
      {"AN(A)#+#AN(Brutto)!MONAT=12", nov, jan, "1.222,00"},
      {"AN(Brutto)!MONAT=FIRST#+#AN(Brutto)", nov, jan, "1.241,00"},
  };
  for (const Fall& f : faelle) {
    m_k.m_Von = f.von;
    m_k.m_Bis = f.bis;
    EXPECT_EQ(Wert(f.text), f.wert) << f.text << " " << f.von.ToString() << "-" << f.bis.ToString();
  }
}

TEST_F(FeldAuswertungTest, AbsenceMonth) {
  EXPECT_EQ(Wert("AN(Brutto)!MONAT=FLZ"), "121");  // no absence recorded: the form's period
  m_k.m_strFehlzeitArt = "Krankheit";
  m_k.m_FehlzeitBeginn = PtDate(15, 12, 2020);
  m_k.m_strFehlzeitKennzeichen = "false";
  EXPECT_EQ(Wert("AN(Brutto)!MONAT=FLZ"), "1220");
  m_k.m_strFehlzeitKennzeichen = "true";
  EXPECT_EQ(Wert("AN(Brutto)!MONAT=FLZ"), "321");  // no period: the current value
}

TEST_F(FeldAuswertungTest, ExitAndTheChildOfTheFormsAbsence) {
  // The exit is read without a period once the end of employment is a date.
  Wert(2, Key(5), "ElenaKuendigungBVEnde", 2, "31.03.2021");
  m_k.m_ANKeys[0] = Key(5);
  EXPECT_EQ(Wert("AN(Austritt)"), "31.03.2021");
  m_k.m_ANKeys[0] = Key(6);  // no end of employment: the exit is not asked
  EXPECT_EQ(Wert("AN(Austritt)"), "");

  // The child belongs to the absence whose id the form recorded (the demo's
  // absence of employee 1 has index 1).
  m_k.m_ANKeys[0] = Key(1);
  PtStatement st(*m_demo.Mandant()->GetBase(),
                 "INSERT INTO lohn_wert(lohn_typ, schluessel, name, idx, art, wert) VALUES "
                 "(2, 1, 'FehlzeitKindName', 1, 2, 'Mia'), (2, 1, 'FehlzeitKindName', 3, 2, 'Ben'), "
                 "(2, 1, 'FehlzeitID', 2, 2, '100002'), (2, 1, 'FehlzeitID', 3, 2, '100003')");
  ASSERT_EQ(st.Run(), 0);
  EXPECT_EQ(Wert("AN(FehlzeitKindName)"), "Mia");
  m_k.m_strFehlzeitNr = "100003";
  EXPECT_EQ(Wert("AN(FehlzeitKindName)"), "Ben");
  m_k.m_strFehlzeitNr = "999";
  EXPECT_EQ(Wert("AN(FehlzeitKindName)"), "Mia");
}

TEST_F(FeldAuswertungTest, FirstOfYearFollowsTheEntry) {
  Wert(2, Key(7), "Brutto", 1, "300", "20210301", "20210331");
  Wert(2, Key(7), "Brutto", 1, "100", "20210101", "20210131");
  m_k.m_Von = PtDate(1, 1, 2021);
  m_k.m_Bis = PtDate(31, 3, 2021);
  EXPECT_EQ(Wert("AN(Brutto)!MONAT=FIRSTOFYEAR"), "121");  // entered 2015: January
  m_k.m_ANKeys[0] = Key(7);
  EXPECT_EQ(Wert("AN(Brutto)!MONAT=FIRSTOFYEAR"), "300");  // entered March 2021
  m_k.m_Bis = PtDate(31, 12, 2020);
  EXPECT_EQ(Wert("AN(Brutto)!MONAT=FIRSTOFYEAR"), "");  // not yet employed in 2020: no value
}

TEST_F(FeldAuswertungTest, ValueConditionsFormatsAndValueMap) {
  struct Fall {
    const char* text;
    const char* wert;
  };
  const Fall faelle[] = {
      {"AN(Geschlecht)!=W?Frau:Herr", "Frau"},
      {"AN(Geschlecht)!=M?Herr:Frau", "Frau"},
      {"AN(Geschlecht)!=M||=W", "W"},
      {"AN(Geschlecht)!=M", ""},
      {"AN(Geschlecht)!<>M?anders", "anders"},
      {"AN(Geschlecht)!=M?Herr", ""},
      {"AN(C)!>3?viel:wenig", "viel"},
      {"AN(C)!<3?wenig", ""},
      // The tested name decides for the names after it.
      {"AN(Name,Geschlecht)!=W[1]", "W"},
      {"AN(Geschlecht,Name)!=M", ""},
      {"AN(Brutto)!FORMAT=TEXT", "121,00"},
      {"AN(OhneDatum)!FORMAT=TEXT", ""},
      {"AN(Eintritt)!FORMAT=JJJJ", "2015"},
      {"AN(Eintritt)!FORMAT=MM.JJJJ", "04.2015"},
      {"AN(Eintritt)!FORMAT=TT.MM.JJ", "01.04.15"},
      {"AN(OhneDatum)!FORMAT=JJJJ", ""},
      {"AN(OhneDatum)", ""},
      {"AN(Kinderlos)!FORMAT=TEXTJN", "J"},
      {"AN(Null)!FORMAT=TEXTJN", "N"},
      {"AN(Geschlecht)#SetWert=W=weiblich,M=männlich", "weiblich"},
      {"AN(C)#SetWert=14=x,4=vier", "vier"},
      {"AN(Geschlecht)#SetWert=divers", "divers"},
      {"AN(Fehlt)#SetWert=W=weiblich", ""},
  };
  for (const Fall& f : faelle) EXPECT_EQ(Wert(f.text), f.wert) << f.text;
}

TEST_F(FeldAuswertungTest, CountModeCountsEmployeesWhoseValuePasses) {
  EXPECT_EQ(Wert("=ANZAHL(AN(Geschlecht)!=W)"), "2");
  EXPECT_EQ(Wert("=ANZAHL(AN(Geschlecht))"), "3");
  FieldDefinition d(1);
  ASSERT_EQ(d.Parse(PtString("=ANZAHL(AN(Geschlecht))")), 0);
  PtString r;
  FeldKontext ohne;
  EXPECT_EQ(FieldDefinitionEvaluator(ohne).ZaehleWerte(d, r), -1);
  EXPECT_EQ(r.Utf8(), "0");
}

TEST_F(FeldAuswertungTest, TheItemsLastValueAndWhatIsNotEvaluated) {
  FieldDefinition d(1000);
  ASSERT_EQ(d.Parse(PtString("AN(Name)")), 0);
  PtString r;
  FieldDefinitionEvaluator e(m_k);
  EXPECT_EQ(e.GetFeldWert(&d, r), 0);
  EXPECT_EQ(d.GetGespeicherterWert().Utf8(), "Schmidt");
  d.SetWertNichtMerken(true);
  m_k.m_ANKeys[0] = Key(2);
  EXPECT_EQ(FieldDefinitionEvaluator(m_k).GetFeldWert(&d, r), 0);
  EXPECT_EQ(r.Utf8(), "Weber");
  EXPECT_EQ(d.GetGespeicherterWert().Utf8(), "Schmidt");

  FieldDefinition summe(1001), mastamm(1002);
  ASSERT_EQ(summe.Parse(PtString("$+$1000;$+$1003")), 0);
  ASSERT_EQ(mastamm.Parse(PtString("MASTAMM(x)")), 0);
  EXPECT_EQ(e.GetFeldWert(&summe, r), 1);
  EXPECT_EQ(e.GetFeldWert(&mastamm, r), -1);
  EXPECT_EQ(e.GetFeldWert(nullptr, r), -1);
}

TEST_F(FeldAuswertungTest, AddressesNeedThePayrollModule) {
  EXPECT_EQ(Wert("AN(AGAnschrift)"), "Muster Metallbau GmbH");
  EXPECT_EQ(Wert("KK(KKNAME1,KKPLZ)"), "AOK Nordwest 44137");
  GetApplication()->SetModulVorhanden(7, false);
  EXPECT_EQ(Wert("AN(AGAnschrift)"), "alt");
  GetApplication()->SetModulVorhanden(7, true);
}

}  // namespace
