/*
 * Exercises the helpers of ZMVFunc that depend on their surroundings, then its plain text and date
 * conversions, and last the number formatting that ignores the locale. The surroundings are set up
 * per test: a scoped clock, an ini file, setup destinations, a second workstation on the same
 * database, or functions registered with the payroll GUI. Several settings of ZMVFunc are static
 * and outlive a test, so tests that touch them put values back or start a fresh process.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "bbase/sprintfclocale.h"
#include "bbase/zmvfunc.h"
#include "hostdienst/lohngui.h"
#include "instkonf/instkonf.h"
#include "objdb/clock.h"
#include "stammkern/stammkern.h"
#include "support/demodaten.h"
#include "trq/fvassert.h"
#include "trq/rqxml.h"
#include "trq/tdatabaseproperty.h"

namespace {

// Version rules read "todebug.ini" of the data folder.
class VersionTest : public ::testing::Test {
 protected:
  // The entry stays until the next write, so a loop over several cases has to write it anew for
  // each one, the empty text included.
  void Systemzeit(const char* wert) { AWriteLocalProfileSetting("lohn", "Systemzeit", wert, "todebug.ini"); }
  testsupport::DemoDaten m_demo;
};

}  // namespace

TEST_F(VersionTest, EELVersionByDate) {
  struct Fall {
    int tag, monat, jahr;
    unsigned long version;
  };
  // The cases sit on both sides of each change: 31.12.2017 still gives 50 and 01.01.2018 gives
  // 900, then 901 follows on 01.07.2018 and 1000 on 01.01.2020.
  const Fall faelle[] = {
      {31, 12, 2017, 50},  {1, 1, 2018, 900},  {30, 6, 2018, 900},   {1, 7, 2018, 901},
      {31, 12, 2019, 901}, {1, 1, 2020, 1000}, {15, 3, 2021, 1000},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(testing::Message() << f.tag << "." << f.monat << "." << f.jahr);
    // Sets the date only for this pass of the loop; the next pass makes its own clock.
    objdb::ScopedClock uhr(f.jahr, f.monat, f.tag);
    EXPECT_EQ(ZMVFunc::GetEELVersion(), f.version);
  }
}

TEST_F(VersionTest, SystemzeitCanOnlyRaiseTheVersionTo1000) {
  struct Fall {
    int jahr, monat;
    const char* systemzeit;
    unsigned long version;
  };
  // A Systemzeit from 01.01.2020 on lifts the version to 1000, whatever the clock says. An earlier
  // date changes nothing: with the clock in February 2017, 01.07.2018 leaves 50 and does not give
  // 901. Text that is no date, such as 32.01.2020, is ignored as well.
  const Fall faelle[] = {
      {2019, 6, "01.01.2020", 1000},
      {2017, 2, "01.01.2020", 1000},
      {2019, 6, "15.02.2025", 1000},
      {2019, 6, "01.01.2020 08:15", 1000},  // only the first ten characters count
      {2019, 6, "01.07.2018", 901},
      {2019, 6, "31.12.2019", 901},
      {2017, 2, "01.07.2018", 50},
      {2019, 6, "", 901},
      {2019, 6, "kein Datum", 901},
      {2019, 6, "32.01.2020", 901},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.systemzeit);
    objdb::ScopedClock uhr(f.jahr, f.monat, 1);
    Systemzeit(f.systemzeit);
    EXPECT_EQ(ZMVFunc::GetEELVersion(), f.version);
  }
}

TEST_F(VersionTest, BEAVersionByMonth) {
  struct Fall {
    int tag, monat, jahr;
    unsigned long version;
  };
  // The version changes at the turn of the year, to 12015 for 2015 and to 12016 for 2016, and is
  // still 12016 in 2021.
  const Fall faelle[] = {
      {31, 12, 2014, 12014}, {1, 1, 2015, 12015}, {31, 12, 2015, 12015}, {1, 1, 2016, 12016}, {1, 5, 2021, 12016},
  };
  Systemzeit("01.01.2030");  // not read for the employment certificates
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.jahr);
    objdb::ScopedClock uhr(f.jahr, f.monat, f.tag);
    EXPECT_EQ(ZMVFunc::GetBEAVersion(), f.version);
  }
}

TEST_F(VersionTest, EveryTypeIsActiveWithTheVersionsInForce) {
  // August of these years falls under the versions 50, 901 and 1000 of GetEELVersion.
  for (int jahr : {2017, 2018, 2021}) {
    objdb::ScopedClock uhr(jahr, 8, 1);
    for (int nr : {0, 1101, 1202, 1223, 1303, 1742, 2121})
      EXPECT_TRUE(ZMVFunc::IsMeldungAktiviert(DatUebTyp(nr))) << jahr << " " << nr;
  }
  EXPECT_TRUE(ZMVFunc().IsBEAArbeitsbescheinigungFreigegeben());
}

TEST(ZMVFunc, Use2012BeforeAndAfterItIsSet) {
  // The switch is state of the process: the first case runs in a fresh one.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        FV_ClearAssertions();
        bool antwort = ZMVFunc::GetUse2012();
        bool ok = !antwort && FV_Assertions().size() == 1 &&
                  FV_Assertions()[0].expression == "0 == m_iUse2012 || 1 == m_iUse2012" &&
                  FV_Assertions()[0].text == "ZMVFunc::GetUse2012()";
        std::exit(ok ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");

  FV_ClearAssertions();
  // The year is turned into a yes or no: 2011 gives false, 2012 true. Once either is set, the
  // assertion from the first case stays quiet.
  ZMVFunc::Use2012(2011);
  EXPECT_FALSE(ZMVFunc::GetUse2012());
  ZMVFunc::Use2012(2012);
  EXPECT_TRUE(ZMVFunc::GetUse2012());
  EXPECT_TRUE(FV_Assertions().empty());
}

TEST(ZMVFunc, SettingsForTheNextCertificateDialog) {
  ZMVFunc::SetAnzMonate(2);
  ZMVFunc::SetZweigeteilteFehlzeit(true);
  ZMVFunc::SetVonBisErsterMonat("15.03.2021 - 31.03.2021");
  ZMVFunc::SetVonBisZweiterMonat("01.04.2021 - 10.04.2021");
  EXPECT_EQ(ZMVFunc::GetAnzMonate(), 2);
  EXPECT_TRUE(ZMVFunc::IsZweigeteilteFehlzeit());
  EXPECT_EQ(ZMVFunc::GetVonBisErsterMonat(), "15.03.2021 - 31.03.2021");
  EXPECT_EQ(ZMVFunc::GetVonBisZweiterMonat(), "01.04.2021 - 10.04.2021");
  // The values are static, so the month count and the split flag are put back for the tests that
  // follow.
  ZMVFunc::SetAnzMonate(0);
  ZMVFunc::SetZweigeteilteFehlzeit(false);
}

TEST(ZMVFunc, PathsFromTheSetupDestinations) {
  testsupport::DemoDaten demo;
  EXPECT_EQ(ZMVFunc::GetPath(ZMVFunc::eZMVPfad).Utf8(), demo.Ordner() + "/zmv/");
  EXPECT_EQ(ZMVFunc::GetPath(ZMVFunc::eZMVConfigDatei).Utf8(), demo.Ordner() + "/zmv/zmv_config.xml");
  EXPECT_EQ(ZMVFunc::GetPath(ZMVFunc::eZMVPfadZiel21), "");  // not set up in the demo installation
  // A value without a path of its own gives an empty text, the same answer as a destination that
  // is not set up.
  EXPECT_EQ(ZMVFunc::GetPath(static_cast<ZMVFunc::ZMVFilePath>(3)), "");
  // The configuration file is looked for in destination 46. The new folder shows in the very next
  // call, so the path is built anew and not remembered from the call above.
  GetDestinationManager()->Set("46", "/srv/zmv/vorlagen/");
  EXPECT_EQ(ZMVFunc::GetPath(ZMVFunc::eZMVConfigDatei), "/srv/zmv/vorlagen/zmv_config.xml");
}

TEST(ZMVFunc, ParametersInThePropertySetZMV) {
  testsupport::DemoDaten demo;
  ZMVFunc func;
  PtString wert("EEL (Datenaustausch Entgeltersatzleistung)");
  // The first argument chooses the direction: true stores the text, false reads into it.
  func.SetGetParam(true, "ZMVParams", 7, 12, 0, wert);

  // Reads the set directly, past SetGetParam, to pin down how the value is stored: the three
  // numbers joined by dots, 7.12.0, together with the parameter name.
  TRef<TDatabaseProperty> satz(new TDatabaseProperty(GetStammkernStDbTools()->GetGlobalbase(), "ZMV"));
  PtString gespeichert;
  ASSERT_EQ(satz->GetValue("7.12.0", "ZMVParams", gespeichert), 0);
  EXPECT_EQ(gespeichert, "EEL (Datenaustausch Entgeltersatzleistung)");

  PtString gelesen("vorher");
  func.SetGetParam(false, "ZMVParams", 7, 12, 0, gelesen);
  EXPECT_EQ(gelesen, "EEL (Datenaustausch Entgeltersatzleistung)");
  func.SetGetParam(false, "ZMVParams", 7, 4294967295UL, 0, gelesen);  // nothing stored: emptied
  EXPECT_EQ(gelesen, "");

  // While another workstation holds the set nothing is read or written.
  auto zweiter = demo.ZweiterArbeitsplatz();
  TRef<TDatabaseProperty> fremd(new TDatabaseProperty(zweiter->GetGlobalBase(), "ZMV"));
  // Holds the set from the second workstation until the unlock below; 0 means the lock was
  // obtained.
  ASSERT_EQ(fremd->LockObject(), 0);
  PtString neu("Finanzamt");
  func.SetGetParam(true, "ZMVParams", 7, 12, 0, neu);
  gelesen = "vorher";
  func.SetGetParam(false, "ZMVParams", 7, 12, 0, gelesen);
  // A set that is locked leaves the caller's text as it was, whereas a missing value empties it.
  // Callers can tell the two apart only by what they put in before.
  EXPECT_EQ(gelesen, "vorher");
  ASSERT_EQ(fremd->UnLockObject(), 0);
  func.SetGetParam(false, "ZMVParams", 7, 12, 0, gelesen);
  // The old text is still there, so the write of "Finanzamt" was dropped during the lock and not
  // made up for later.
  EXPECT_EQ(gelesen, "EEL (Datenaustausch Entgeltersatzleistung)");
  // The unlock of SetGetParam released the set for the other workstation.
  EXPECT_EQ(fremd->LockObject(), 0);
}

namespace {

// Calls into the payroll GUI of the demo workstation. Each test registers the functions it needs
// with SetFunktion and passes the same parameter element, which has both an attribute and a
// sub-element.
class CallLohnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_gui = host::LohnGUI::Get(m_demo.Arbeitsplatz());
    // A fatal failure here keeps the test bodies from running with a null GUI pointer.
    ASSERT_NE(m_gui, nullptr);
    m_parameter.SetParam("mandant", "1001");
    m_parameter.AddItem("monat", "03.2021");
  }
  testsupport::DemoDaten m_demo;
  host::LohnGUI* m_gui = nullptr;
  RQXMLItem m_parameter{"parameter"};
};

}  // namespace

TEST_F(CallLohnTest, AnswerOfTheFunction) {
  // The function receives an element "Funktion" with its name as an attribute and the parameters
  // as the first sub-element. It leaves its answer in the same request through Ergebnis, and
  // CallLohn returns the number and hands the answer element to the caller.
  m_gui->SetFunktion("Abrechnungsstand", [](RQXMLItem& anfrage) {
    EXPECT_EQ(anfrage.GetName(), "Funktion");
    EXPECT_EQ(anfrage.GetParam("name"), "Abrechnungsstand");
    RQXMLItem* parameter = anfrage.GetItem(0);
    EXPECT_EQ(parameter->GetParam("mandant"), "1001");
    parameter->SetParam("mandant", "9999");  // the caller's element is a copy
    host::LohnGUI::Ergebnis(anfrage, 7)->AddItem("monat", "02.2021");
    return true;
  });
  std::unique_ptr<RQXMLItem> ergebnis;
  EXPECT_EQ(ZMVFunc::CallLohn("Abrechnungsstand", &m_parameter, &ergebnis), 7);
  ASSERT_NE(ergebnis, nullptr);
  EXPECT_EQ(ergebnis->GetName(), "result");
  EXPECT_EQ(ergebnis->GetParam("result"), "7");
  ASSERT_NE(ergebnis->SearchSubItem("monat"), nullptr);
  EXPECT_EQ(ergebnis->SearchSubItem("monat")->GetText(), "02.2021");
  EXPECT_EQ(m_parameter.GetParam("mandant"), "1001");
  EXPECT_EQ(ZMVFunc::CallLohn("Abrechnungsstand", &m_parameter), 7);  // without a result pointer
}

TEST_F(CallLohnTest, ParametersNamedLikeTheAnswerAreNoAnswer) {
  // The parameter element looks just like an answer with the number 5. It travels inside the
  // request, so a search by name alone would find it and return 5.
  RQXMLItem parameter("result");
  parameter.SetParam("result", "5");
  m_gui->SetFunktion("Pruefen", [](RQXMLItem&) { return true; });
  EXPECT_EQ(ZMVFunc::CallLohn("Pruefen", &parameter), 0);
  m_gui->SetFunktion("Pruefen", [](RQXMLItem& anfrage) {
    // Now a real answer stands beside the lookalike. It has to win, and its negative number
    // reaches the caller unchanged.
    host::LohnGUI::Ergebnis(anfrage, -3);
    return true;
  });
  EXPECT_EQ(ZMVFunc::CallLohn("Pruefen", &parameter), -3);
}

TEST_F(CallLohnTest, RefusalsAndMissingParts) {
  // Starts with an old element, so that the null pointer afterwards proves CallLohn cleared the
  // result even when it refused the call.
  auto vorher = [] { return std::make_unique<RQXMLItem>("alt"); };
  std::unique_ptr<RQXMLItem> ergebnis = vorher();
  // Three outcomes are told apart here: -2 for a missing name or parameter, 0 when the function
  // refuses or gives no answer, and -1 when there is no workstation or no payroll GUI.
  EXPECT_EQ(ZMVFunc::CallLohn("", &m_parameter, &ergebnis), -2);
  EXPECT_EQ(ergebnis, nullptr);
  ergebnis = vorher();
  EXPECT_EQ(ZMVFunc::CallLohn("Abrechnungsstand", nullptr, &ergebnis), -2);
  EXPECT_EQ(ergebnis, nullptr);

  // Refused: no such function; accepted without an answer element.
  EXPECT_EQ(ZMVFunc::CallLohn("GibtEsNicht", &m_parameter, &ergebnis), 0);
  m_gui->SetFunktion("Stumm", [](RQXMLItem&) { return true; });
  EXPECT_EQ(ZMVFunc::CallLohn("Stumm", &m_parameter, &ergebnis), 0);
  EXPECT_EQ(ergebnis, nullptr);
  m_gui->SetFunktion("Ablehnen", [](RQXMLItem& anfrage) {
    // The answer 4 is written, but the function returns false. The refusal counts, so the caller
    // gets 0 and no element.
    host::LohnGUI::Ergebnis(anfrage, 4);
    return false;
  });
  EXPECT_EQ(ZMVFunc::CallLohn("Ablehnen", &m_parameter, &ergebnis), 0);
  EXPECT_EQ(ergebnis, nullptr);
  // The two calls answered with -2 are not in the list, so they ended before reaching the GUI. The
  // unknown function was passed on and is listed.
  EXPECT_EQ(m_gui->GetAufrufe(), (std::vector<PtString>{"GibtEsNicht", "Stumm", "Ablehnen"}));

  RQManager* ws = RQManager::SetCurrentRQManager(nullptr);
  EXPECT_EQ(ZMVFunc::CallLohn("Stumm", &m_parameter, &ergebnis), -1);
  // The workstation has to be current again before the next check, or its -1 would still come from
  // the missing workstation and not from the missing GUI.
  RQManager::SetCurrentRQManager(ws);
  m_demo.Arbeitsplatz().SetGUI(7, nullptr);  // the payroll module is not loaded
  EXPECT_EQ(ZMVFunc::CallLohn("Stumm", &m_parameter, &ergebnis), -1);
}

TEST(ZMVFunc, DateTimeTextAndBack) {
  PtString text;
  EXPECT_EQ(ZMVFunc::ConvertDateTimeToString(PtDateTime(12, 3, 2021, 14, 5, 9), text), 1);
  EXPECT_EQ(text.Bytes(), "12.03.2021  14:05:09\n");
  // Starts from the present time, so that the comparison below can only hold if the text was
  // really read.
  PtDateTime gelesen = PtDateTime::Now();
  EXPECT_EQ(ZMVFunc::ConvertStringToDateTime(text, gelesen), 0);
  EXPECT_EQ(text, "12.03.2021  14:05:09");  // trimmed in place
  EXPECT_EQ(gelesen, PtDateTime(12, 3, 2021, 14, 5, 9));

  // The hour is padded with a blank to two places, so 7 o'clock leaves three blanks after the date
  // where 14 o'clock leaves two. Reading back has to accept both.
  EXPECT_EQ(ZMVFunc::ConvertDateTimeToString(PtDateTime(1, 1, 2021, 7, 0, 0), text), 1);
  EXPECT_EQ(text.Bytes(), "01.01.2021   7:00:00\n");
  ZMVFunc::ConvertStringToDateTime(text, gelesen);
  EXPECT_EQ(gelesen, PtDateTime(1, 1, 2021, 7, 0, 0));

  // A null date is reported by the return value 0, but the text is still written, with zeros
  // throughout.
  EXPECT_EQ(ZMVFunc::ConvertDateTimeToString(PtDateTime::Null(), text), 0);
  EXPECT_EQ(text.Bytes(), "00.00.0000   0:00:00\n");

  // Text that cannot be read sets the target to null; the time read before does not remain.
  PtString unsinn("kein Datum");
  ZMVFunc::ConvertStringToDateTime(unsinn, gelesen);
  EXPECT_TRUE(gelesen.IsNull());
}

TEST(ZMVFunc, GermanNumberTextToDouble) {
  ZMVFunc func;
  // Dots are dropped as thousands separators and the comma becomes the decimal point. That is why
  // "12.5" gives 125 and not 12.5.
  EXPECT_DOUBLE_EQ(func.ConvertStringToDouble("1.234.567,89"), 1234567.89);
  EXPECT_DOUBLE_EQ(func.ConvertStringToDouble("12,5"), 12.5);
  EXPECT_DOUBLE_EQ(func.ConvertStringToDouble("12.5"), 125.0);
  EXPECT_DOUBLE_EQ(func.ConvertStringToDouble("-0,75"), -0.75);
  EXPECT_DOUBLE_EQ(func.ConvertStringToDouble(""), 0.0);
  // Longer than the hundred characters the dialogs ever pass.
  EXPECT_DOUBLE_EQ(func.ConvertStringToDouble(PtString(std::string(150, '0') + "1,5")), 1.5);
}

TEST(ZMVFunc, LastDayOfTheMonth) {
  // Covers February with and without a leap day, a date that is already the last day, and
  // December, where the following month lies in the next year. A null date stays null.
  const std::pair<PtDate, PtDate> faelle[] = {
      {PtDate(15, 2, 2024), PtDate(29, 2, 2024)}, {PtDate(10, 2, 2023), PtDate(28, 2, 2023)},
      {PtDate(31, 1, 2023), PtDate(31, 1, 2023)}, {PtDate(1, 12, 2021), PtDate(31, 12, 2021)},
      {PtDate::Null(), PtDate::Null()},
  };
  for (const auto& [datum, letzter] : faelle) EXPECT_EQ(ZMVFunc::LetzterTagDesMonats(datum), letzter) << datum;
}

TEST(ZMVFunc, MessageKindsAndStatusTexts) {
  // The whole text has to match. "12" is not taken for 1 or 2, and "2 " with a blank is not
  // trimmed to 2; both fall back to the general kind, as do "3" and the empty text.
  const std::pair<const char*, eZMVMeldeTyp> arten[] = {
      {"", eZMVMeldeTypAllgemein},         {"0", eZMVMeldeTypAllgemein},
      {"1", eZMVMeldeTypVerdiensterhebung}, {"2", eZMVMeldeTypEntgelt},
      {"3", eZMVMeldeTypAllgemein},         {"4", eZMVMeldeTypAnforderung},
      {"5", eZMVMeldeTypArbeitsbescheinigung}, {"12", eZMVMeldeTypAllgemein},
      {"2 ", eZMVMeldeTypAllgemein},
  };
  for (const auto& [text, art] : arten) EXPECT_EQ(ZMVFunc::GetMeldeTyp(text), art) << "'" << text << "'";

  // The position in the array is the numeric value of the status, so the order must follow the
  // enumeration.
  const char* status[] = {"Unbekannt", "Nicht erstellt", "Erstellt", "Gesendet", "Stornierung bereitgestellt",
                          "Storniert"};
  for (int s = 0; s <= 5; ++s)
    EXPECT_EQ(ZMVFunc::MeldeStatusKurzFromFormularStatus(static_cast<ZMVFunc::FormularStatus>(s)), status[s]);
  // One step beyond either end gives an empty text, not "Unbekannt", which belongs to the value 0.
  EXPECT_EQ(ZMVFunc::MeldeStatusKurzFromFormularStatus(static_cast<ZMVFunc::FormularStatus>(6)), "");
  EXPECT_EQ(ZMVFunc::MeldeStatusKurzFromFormularStatus(static_cast<ZMVFunc::FormularStatus>(-1)), "");
}

TEST(ZMVFunc, CheckDigitOfAccidentInsuranceNumber) {
  // The digits are weighted 2, 1, 2, 1, 2, 1 from the left, a product of two digits counts as its
  // digit sum, and the last digit of the total is the result. For 999999 each 18 counts 9, so the
  // total is 54 and the result 4. For 12A456 it is 2+2+0+4+1+6 = 15, giving 5.
  const std::pair<const char*, unsigned int> faelle[] = {
      {"123456", 1},   // 2 2 6 4 10 6: 2+2+6+4+1+6 = 21
      {"12", 4},       // as 000012
      {"9123456", 1},  // only the last six characters
      {"12A456", 5},   // a letter counts 0
      {"999999", 4},
      {"", 0},
  };
  ZMVFunc func;
  for (const auto& [nummer, pruefziffer] : faelle) EXPECT_EQ(func.BGIKNrKonvertierung(nummer), pruefziffer) << nummer;
}

TEST(SprintfCLocale, NumbersKeepTheDecimalPointUnderAGermanLocale) {
  const char* vorher = std::setlocale(LC_ALL, nullptr);
  // Copied at once, because a later setlocale call may overwrite the text behind the pointer.
  std::string gesichert = vorher ? vorher : "C";
  // The name of the locale is spelled differently from system to system. A failed attempt leaves
  // the locale as it was, so skipping needs no restoring.
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "de_DE.utf8"))
    GTEST_SKIP() << "no German locale on this machine";
  std::string out;
  // Plain sprintf would write 1234,50 under this locale. The return value is the length: seven
  // characters, the bar and two digits make 10.
  EXPECT_EQ(SprintfCLocale(out, "%.2f|%d", 1234.5, 42), 10);
  EXPECT_EQ(out, "1234.50|42");
  EXPECT_EQ(FormatCLocale("%s: %.1f", PtString("Größe").StrGet(), 2.5), "Größe: 2.5");
  // The locale belongs to the whole process; left German, it would change number output in later
  // tests.
  std::setlocale(LC_ALL, gesichert.c_str());
}

TEST(SprintfCLocale, OutputOfAnyLength) {
  std::string lang(3000, 'x');
  std::string out;
  // 3000 letters, five digits, a blank and "0.50" make 3010 characters. The text has to arrive
  // whole, and the end of it shows that nothing was cut off.
  EXPECT_EQ(SprintfCLocale(out, "%s%05d %.2f", lang.c_str(), 7, 0.5), 3010);
  EXPECT_EQ(out, lang + "00007 0.50");
}
