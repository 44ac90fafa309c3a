// The protocols of a complete survey refresh as the form window files them:
// the pages of the four reports (golden text pages), the exclusion list,
// the page breaks the engine refuses, the titles and gross formulas by
// period, the filing that fails, and the refreshes that file nothing.
#include "statistics/verdienstreport.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bbase/zmvfunc.h"
#include "druckkern/druckkern.h"
#include "erhebung.h"
#include "support/testsupport.h"
#include "vakit/dateischreiber.h"
#include "vakit/strmfmt.h"

namespace {

namespace fs = std::filesystem;

const std::string kBrutto2016 =
    "[DoppelbesteuerungsAb]+[BruttoStPflicht]+[SFNDMStfrei]+[PensionskasseStfrPensionAN]+"
    "[PensionskasseStfrStfrPensionAN]+[PensionskasseDVStfrPensionAN]+[PensionskasseDVStfrStfrPensionAN]+"
    "[PensionsfondsStfrPensionAN]+[PensionsfondsStfrStfrPensionAN]+[ZusatzrenteBauStfrPensionAN]+"
    "[ZusatzrenteBauStfrStfrPensionAN]+[ZVKStfrBetragAN]+[ZVKStfrStfrBetragAN]+[ZVK1PrzStfrPensionAN]+[PauschLst1]";
const std::string kBrutto2012 = kBrutto2016.substr(std::string("[DoppelbesteuerungsAb]+").size());
const std::string kBruttoAlt =
    "[BruttoStPflicht]+[SFNDMStfrei]+[PensionskasseStfrPensionAN]+[PensionskasseStfrStfrPensionAN]+"
    "[PensionsfondsStfrPensionAN]+[PensionsfondsStfrStfrPensionAN]+[PensionskasseDVStfrPensionAN]+"
    "[PensionskasseDVStfrStfrPensionAN]+[PensionskassePauschPensionAN]+[PensionskasseDVPauschPensionAN]+"
    "[PensionskassePauschPensionAG]+[PensionskasseDVPauschPensionAG]";

const char* const kAbgestellt = "Das Protokoll wurde im Listenmanager abgestellt!";

// An item of the page: id, definition, and the next free place.
std::string Posten(int id, const std::string& definition) {
  static int y = 0;
  y = (y + 30) % 900;
  return Feld(id, "number", definition, y);
}

class Protokoll : public Erhebung {
 protected:
  using Erhebung::Erhebung;
  ~Protokoll() override {
    druckkern::SetzeSeitenGrenze(0);
    vakit::schreibtest::KeineStoerung();
  }
  static std::string Listen() { return druckkern::ListenOrdner(); }
  // The files of the list manager, by name.
  static std::vector<std::string> Abgelegt() {
    std::vector<std::string> namen;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(Listen(), ec)) namen.push_back(e.path().filename().string());
    std::sort(namen.begin(), namen.end());
    return namen;
  }
  // The newest filed text.
  static std::string Neuester() {
    const std::vector<std::string> namen = Abgelegt();
    for (auto it = namen.rbegin(); it != namen.rend(); ++it)
      if (it->ends_with(".txt")) return testsupport::ReadFile(fs::path(Listen()) / *it);
    return std::string();
  }
  // The filed text against its golden page (tests/fixtures/verdienstprotokoll).
  static void WieGolden(const std::string& text, const char* name) {
    const fs::path golden = testsupport::FixturesDir() / "verdienstprotokoll" / name;
    EXPECT_EQ(text, testsupport::ReadFile(golden)) << name;
  }
  // A template of the data folder with fewer body lines a page.
  void KleineSeiten(const char* vorlage, int zeilen) {
    const fs::path pfad = fs::path(u.Demo().Ordner()) / "vorlagen" / (std::string(vorlage) + ".vorlage");
    std::string text = testsupport::ReadFile(pfad);
    const size_t pos = text.find("seite 56");
    ASSERT_NE(pos, std::string::npos);
    text.replace(pos, 8, "seite " + std::to_string(zeilen));
    testsupport::WriteFile(pfad, text);
  }

  // An employee with the survey's values: kind of employment, gross pay,
  // one-off payment, paid hours and overtime (every month).
  void Beschaeftigter(unsigned long key, const char* name, long art, double brutto, double einmal, double stunden,
                      double mehr) {
    Arbeitnehmer(key, name);
    Wert(key, "BeschArt", TVariant(art));
    Wert(key, "BruttoStPflicht", TVariant(brutto));
    Wert(key, "Einmalbezug", TVariant(einmal));
    Wert(key, "BezahlteStd", TVariant(stunden));
    Wert(key, "BezUebStd", TVariant(mehr));
  }
  // Two full-time employees, one the global filter leaves out, one in
  // marginal employment.
  void Belegschaft() {
    Beschaeftigter(1, "Muster, Max", 1, 3000.5, 500, 160, 4);
    Beschaeftigter(2, "Schulz, Lena", 1, 2800, 0, 150, 0);
    Beschaeftigter(3, "Fischer, Paul", 1, 2500, 0, 140, 0);
    Wert(3, "Personengruppe", TVariant(109L));
    Beschaeftigter(4, "Klein, Ida", 3, 450, 0, 0, 0);
  }

  // The salaried protocol's page: a count-only item with a heading first,
  // a value item, a later heading over an item nobody is in, a value item
  // after it, then a count and a value item under a third heading.
  void AngestelltenSeite(const std::string& report = "Report(verrep)") {
    Seiten(report + "GlobalFilter(!Personengruppe:109)",
           Posten(1144, "Gruppen(BeschArt=1)Formel([Anzahl])Ueberschrift(Vollzeitbeschäftigte)Beschriftung(Anzahl)") +
               Posten(1145, "Gruppen(BeschArt=1)Formel([BruttoStPflicht])Beschriftung(Bruttoverdienst)") +
               Posten(1148,
                      "Gruppen(BeschArt=2)Formel([BruttoStPflicht])Ueberschrift(Teilzeitbeschäftigte)"
                      "Beschriftung(Bruttoverdienst Teilzeit)") +
               Posten(1149, "Gruppen(BeschArt=1)Formel([Einmalbezug])Beschriftung(Sonderzahlungen)") +
               Posten(1152, "Gruppen(BeschArt=3)Formel([Anzahl])Ueberschrift(Geringfügig Beschäftigte)Beschriftung(Anzahl)") +
               Posten(1153, "Gruppen(BeschArt=3)Formel([BruttoStPflicht])Beschriftung(Bruttoverdienst)"));
  }
  // The quarterly protocol's page in the order of "ProtoReihenfolge(":
  // count, gross and one-off items collect, the hours item prints a row per
  // employee with them, the gross item of marginal employment prints at
  // once.
  void QuartalsSeite(const std::string& brutto) {
    Seiten("Report(verrquar)ProtoReihenfolge(5001,5002,5003,5004,5005)GlobalFilter(!Personengruppe:109)",
           Posten(5001, "Gruppen(BeschArt=1)Formel([Anzahl])Ueberschrift(Vollzeitbeschäftigte)Beschriftung(Personen)") +
               Posten(5002, "Gruppen(BeschArt=1)Formel(" + brutto + ")Beschriftung(Bruttoverdienst)") +
               Posten(5003, "Gruppen(BeschArt=1)Formel([Einmalbezug])Beschriftung(Sonderzahlungen)") +
               Posten(5004, "Gruppen(BeschArt=1)Formel([BezahlteStd])Beschriftung(Bezahlte Stunden)") +
               Posten(5005, "Gruppen(BeschArt=3)Formel(" + brutto +
                                ")Ueberschrift(Geringfügig Beschäftigte)Beschriftung(Bruttoverdienst geringfügig)"));
  }
  // A report of the open form's last refresh, printed again.
  template <class Report>
  std::vector<druckkern::Seite> Drucke(int* rc = nullptr) {
    Report report(nullptr, &u.Satz(), Klasse());
    const int ergebnis = report.Go(0, 0);
    if (rc) *rc = ergebnis;
    else EXPECT_EQ(ergebnis, 0) << report.GetFehler();
    return report.GetSeiten();
  }
};

// Salaried employees: the first item never starts a page, every later one
// with a heading does (also over an empty item); the count of a count-only
// item stands under the next value item, an empty item resets it; the
// excluded employee on a page of his own under the exclusion heading.
TEST_F(Protokoll, TheSalariedProtocolOfARefresh) {
  AngestelltenSeite();
  Belegschaft();
  ASSERT_NE(Oeffne(4399), nullptr);
  Auffrischen();
  EXPECT_EQ(Boxen(), (std::vector<std::string>{kAbgestellt}));
  EXPECT_EQ(Abgelegt(), (std::vector<std::string>{"0001.pdf", "0001.txt"}));
  WieGolden(Neuester(), "angestellte.txt");
  // A second refresh files a second protocol of the same pages.
  Auffrischen();
  EXPECT_EQ(Boxen(), (std::vector<std::string>{kAbgestellt}));
  EXPECT_EQ(Abgelegt(), (std::vector<std::string>{"0001.pdf", "0001.txt", "0002.pdf", "0002.txt"}));
  WieGolden(Neuester(), "angestellte.txt");
}

// The annual report is the salaried design over the annual items; without
// any heading the pages say "No Header Line", and an empty exclusion list
// prints no page.
TEST_F(Protokoll, TheAnnualProtocolWithoutHeadingsAndExclusions) {
  Seiten("Report(verjahr)", Posten(1144, "Gruppen(BeschArt=1)Formel([BruttoStPflicht])Beschriftung(Bruttoverdienst)") +
                                Posten(1147, "Gruppen(BeschArt=1)Formel([Einmalbezug])Beschriftung(Sonderzahlungen)") +
                                Posten(1145, "Formel([Anzahl])Ueberschrift(Nicht in der Liste)"));
  Beschaeftigter(1, "Muster, Max", 1, 3000.5, 500, 160, 4);
  Beschaeftigter(2, "Schulz, Lena", 1, 2800, 0, 150, 0);
  ASSERT_NE(Oeffne(4599, PtDate(1, 1, 2021), PtDate(31, 12, 2021)), nullptr);
  Auffrischen();
  EXPECT_EQ(Boxen(), (std::vector<std::string>{kAbgestellt}));
  EXPECT_EQ(Ausschluesse(), std::vector<std::string>{});
  WieGolden(Neuester(), "jahr.txt");
}

// Workers: the hours and overtime items collect per employee, the gross
// item prints them beside the gross pay (0,00 for an employee without
// hours); the exclusion list empties the hours headings.
TEST_F(Protokoll, TheWorkersProtocol) {
  Seiten("Report(varrep)GlobalFilter(!Personengruppe:109)",
         Posten(1185, "Gruppen(BeschArt=1)Formel([Anzahl])Ueberschrift(Arbeiter)Beschriftung(Anzahl)") +
             Posten(1186, "Gruppen(BeschArt=1)Formel([BezahlteStd]+[BezUebStd])Beschriftung(Stunden)") +
             Posten(1187, "Gruppen(BeschArt=1)Formel([BezUebStd])Beschriftung(Mehrarbeit)") +
             Posten(1188, "Formel([BruttoStPflicht])Beschriftung(Bruttoverdienst)"));
  Belegschaft();
  ASSERT_NE(Oeffne(4399), nullptr);
  Auffrischen();
  EXPECT_EQ(Boxen(), (std::vector<std::string>{kAbgestellt}));
  WieGolden(Neuester(), "arbeiter.txt");
}

// The quarterly survey, evaluated month by month: one row per employee with
// the person-months, gross pay and one-off payments collected before; the
// marginal employment's gross pay with 0,00 beside; the excluded employee
// with his months. Printing changes nothing: a second print is the same.
TEST_F(Protokoll, TheQuarterlyProtocol) {
  QuartalsSeite(kBrutto2016);
  Belegschaft();
  ASSERT_NE(Oeffne(4699), nullptr);
  Auffrischen();
  EXPECT_EQ(Boxen(), (std::vector<std::string>{kAbgestellt}));
  const std::string text = Neuester();
  WieGolden(text, "quartal.txt");
  const std::vector<std::string> vorher = Ausschluesse();
  Drucke<VerdienstBeschQuartalReport>();
  EXPECT_EQ(Neuester(), text);
  EXPECT_EQ(Ausschluesse(), vorher);
}

// The quarter of the title comes from the period start's month: only
// April, July and October name the second to fourth quarter.
TEST_F(Protokoll, TheQuarterlyTitleByThePeriodStart) {
  QuartalsSeite(kBrutto2016);
  const struct {
    PtDate von, bis;
    const char* titel;
  } faelle[] = {
      {PtDate(1, 4, 2021), PtDate(30, 6, 2021), "Protokoll vierteljährl. Verdiensterhebung 2. Quartal 2021"},
      {PtDate(1, 5, 2021), PtDate(31, 7, 2021), "Protokoll vierteljährl. Verdiensterhebung 1. Quartal 2021"},
      {PtDate(1, 7, 2021), PtDate(30, 9, 2021), "Protokoll vierteljährl. Verdiensterhebung 3. Quartal 2021"},
      {PtDate(1, 10, 2020), PtDate(31, 12, 2020), "Protokoll vierteljährl. Verdiensterhebung 4. Quartal 2020"},
      {PtDate(1, 1, 2021), PtDate(31, 3, 2021), "Protokoll vierteljährl. Verdiensterhebung 1. Quartal 2021"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.titel);
    ASSERT_NE(Oeffne(4699, f.von, f.bis), nullptr);
    Drucke<VerdienstBeschQuartalReport>();
    const std::string text = Neuester();
    EXPECT_EQ(text.substr(0, text.find('\n')), f.titel);
  }
}

// The gross formula follows the period end's year and the 2012 rule; only
// the item whose formula is the same text collects the gross pay beside
// the hours, any other prints rows of its own.
TEST_F(Protokoll, TheQuarterlyGrossFormulaByPeriod) {
  Beschaeftigter(1, "Muster, Max", 1, 3000.5, 0, 160, 0);
  m_lohn->Setze(2, 1, "AbrMonatFirst", 1, TVariant(PtString("01.01.2015")));
  const struct {
    PtDate von, bis;
    int regel2012;  // the year the 2012 rule is set for
    const std::string* formel;
  } faelle[] = {
      {PtDate(1, 10, 2015), PtDate(31, 12, 2015), 2015, &kBrutto2012},
      {PtDate(1, 10, 2015), PtDate(31, 12, 2015), 2011, &kBruttoAlt},
      {PtDate(1, 1, 2016), PtDate(31, 3, 2016), 2011, &kBrutto2016},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(StrmFmt::FormatDate(f.bis, DATE_STYLE_TTMMJJJJ).Utf8() + " " + std::to_string(f.regel2012));
    for (const std::string* formel : {&kBrutto2016, &kBrutto2012, &kBruttoAlt}) {
      QuartalsSeite(*formel);
      ASSERT_NE(Oeffne(4699, f.von, f.bis), nullptr);
      // The window sets the rule when it opens.
      ZMVFunc::Use2012(f.regel2012);
      Auffrischen();
      (void)Boxen();
      // The hours row of the employee: the gross pay beside it only when
      // the item's formula is the period's.
      const std::string text = Neuester();
      bool gesammelt = false;
      for (size_t ab = 0, ende = 0; ab < text.size(); ab = ende + 1) {
        ende = text.find('\n', ab);
        const std::string zeile = text.substr(ab, ende - ab);
        gesammelt |= zeile.find("9.001,50") != std::string::npos && zeile.ends_with(" 480,00");
      }
      EXPECT_EQ(gesammelt, formel == f.formel) << text;
    }
  }
  ZMVFunc::Use2012(2021);
}

// A page the engine refuses ends the part that asked for it; what was
// printed before stays as in the whole report, and the report is filed.
TEST_F(Protokoll, ARefusedPageCutsTheReportWhereItCame) {
  // Seven body lines a page below the three lines of the headings.
  KleineSeiten("VERDERH", 10);
  AngestelltenSeite();
  Belegschaft();
  for (int i = 5; i <= 12; ++i) Beschaeftigter(static_cast<unsigned long>(i), "Neu, Nora", 1, 1000, 0, 100, 0);
  ASSERT_NE(Oeffne(4399), nullptr);
  Auffrischen();
  EXPECT_EQ(Boxen(), (std::vector<std::string>{kAbgestellt}));
  const std::vector<druckkern::Seite> ganz = Drucke<VerdienstBeschReport>();
  // Every kind of break is in the whole report: in an item's rows, before
  // a sum line, at a heading and before the exclusion list.
  int zeilenBruch = 0, summenBruch = 0, kopfBruch = 0, ausschlussBruch = 0;
  for (size_t s = 0; s + 1 < ganz.size(); ++s) {
    const std::vector<PtString>& naechste = ganz[s + 1].zeilen;
    ASSERT_GT(naechste.size(), 3u) << s;
    const std::string erste = naechste[3].Utf8();
    if (erste.find("Neu, Nora") != std::string::npos || erste.find("Schulz, Lena") != std::string::npos) ++zeilenBruch;
    if (erste.starts_with("         ---")) ++summenBruch;
    if (naechste[0].Utf8().starts_with("Nicht einbezogene")) ++ausschlussBruch;
    else if (naechste[0] != ganz[s].zeilen[0]) ++kopfBruch;
  }
  EXPECT_GT(zeilenBruch, 0);
  EXPECT_GT(summenBruch, 0);
  EXPECT_EQ(kopfBruch, 2);
  EXPECT_EQ(ausschlussBruch, 1);
  for (size_t grenze = 1; grenze < ganz.size(); ++grenze) {
    SCOPED_TRACE(grenze);
    druckkern::SetzeSeitenGrenze(static_cast<int>(grenze));
    int rc = -9;
    const std::vector<druckkern::Seite> teil = Drucke<VerdienstBeschReport>(&rc);
    EXPECT_EQ(rc, 0);
    ASSERT_EQ(teil.size(), grenze);
    for (size_t s = 0; s < grenze; ++s) EXPECT_EQ(teil[s].zeilen, ganz[s].zeilen) << s;
  }
}

// The exclusion list's answers: 0 printed (or nothing to print), -1 an
// object of the template missing, -2 no calculation, -3 its page refused.
TEST_F(Protokoll, TheExclusionListsAnswers) {
  AngestelltenSeite();
  Belegschaft();
  ASSERT_NE(Oeffne(4399), nullptr);
  Auffrischen();
  (void)Boxen();
  {
    VerdienstBeschReport report(nullptr, &u.Satz(), Klasse());
    druckkern::SetzeSeitenGrenze(1);
    EXPECT_EQ(report.Go(0, 0), 0);
    // The page limit is reached: the list's own page is refused.
    EXPECT_EQ(report.PrintNichtEinbezogene(), -3);
    druckkern::SetzeSeitenGrenze(0);
  }
  {
    VerdienstBeschReport ohne(nullptr, &u.Satz(), nullptr);
    EXPECT_EQ(ohne.PrintNichtEinbezogene(), -2);
  }
  const fs::path pfad = fs::path(u.Demo().Ordner()) / "vorlagen" / "VERDERH.vorlage";
  std::string text = testsupport::ReadFile(pfad);
  text.replace(text.find("objekt Summe in Position"), 24, "objekt Ende in Position");
  testsupport::WriteFile(pfad, text);
  VerdienstBeschReport ohneSumme(nullptr, &u.Satz(), Klasse());
  EXPECT_EQ(ohneSumme.PrintNichtEinbezogene(), -1);
  // Without its objects the report prints nothing of the body.
  ASSERT_EQ(ohneSumme.Go(0, 0), 0);
  ASSERT_EQ(ohneSumme.GetSeiten().size(), 1u);
  EXPECT_EQ(ohneSumme.GetSeiten()[0].zeilen.size(), 3u);
}

// A filing that fails leaves neither file and says why, never "filed".
TEST_F(Protokoll, AFailedFilingLeavesNothingAndSaysSo) {
  AngestelltenSeite();
  Belegschaft();
  ASSERT_NE(Oeffne(4399), nullptr);
  vakit::schreibtest::StoereAufruf(vakit::schreibtest::Aufruf::Einsetzen, EIO, 1);
  Auffrischen();
  const std::vector<std::string> boxen = Boxen();
  ASSERT_EQ(boxen.size(), 1u);
  EXPECT_TRUE(boxen[0].starts_with("Die Liste konnte nicht im Listenmanager abgelegt werden")) << boxen[0];
  EXPECT_EQ(Abgelegt(), std::vector<std::string>{});
}

// No "Report(" key, or one of no report: nothing filed, nothing said.
TEST_F(Protokoll, NoOrAnUnknownKeyFilesNothing) {
  for (const char* report : {"", "Report(verxyz)"}) {
    SCOPED_TRACE(report);
    AngestelltenSeite(report);
    Belegschaft();
    ASSERT_NE(Oeffne(4399), nullptr);
    Auffrischen();
    EXPECT_EQ(Boxen(), std::vector<std::string>{});
    EXPECT_EQ(Abgelegt(), std::vector<std::string>{});
  }
}

// Without the right to the payroll a refresh evaluates nobody and files no
// protocol; a report started anyway prints nothing.
class ProtokollOhneLohnrecht : public Protokoll {
 protected:
  ProtokollOhneLohnrecht() : Protokoll(std::vector<PtString>{}) {}
};

TEST_F(ProtokollOhneLohnrecht, NoProtocolIsFiled) {
  AngestelltenSeite();
  Belegschaft();
  ASSERT_NE(Oeffne(4399), nullptr);
  Auffrischen();
  const std::vector<std::string> boxen = Boxen();
  EXPECT_EQ(std::count(boxen.begin(), boxen.end(), std::string(kAbgestellt)), 0);
  EXPECT_EQ(Abgelegt(), std::vector<std::string>{});
  VerdienstBeschReport report(nullptr, &u.Satz(), Klasse());
  EXPECT_EQ(report.Go(0, 0), -1);
  EXPECT_EQ(report.GetFehler(), "Keine ausreichenden Rechte vorhanden.");
  EXPECT_EQ(Abgelegt(), std::vector<std::string>{});
}

}  // namespace
