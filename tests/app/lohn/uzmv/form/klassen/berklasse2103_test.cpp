// The printed employment certificates through the form window: the monthly
// pay table and its total, the deduction amounts, the yes/no questions,
// severance and years of service ("2103"); 24 monthly rows with absences,
// one-time payments and who gave notice ("2105"); the assessment frame,
// its one-time payments and the working-time changes ("21051").
#include <string>
#include <utility>
#include <vector>

#include "berechnungsfenster.h"
#include "form/src/zmvberechnungshilfe.h"
#include "form/klassen/zmvberklasse2103.h"
#include "form/klassen/zmvberklasse2105.h"
#include "trq/tlohnproject.h"
#include "trq/tmonatjahr.h"
#include "vakit/messagequeue.h"

namespace {

// Expected in the message queue when the employment has more months than the 24 rows of the
// assessment frame; nothing appears in a box for it.
const char kUnvollstaendig2103[] = "Das Formular konnte nicht vollständig ausgefüllt werden.";
// Expected as a message box, in contrast to the next text, which goes to the message queue. The
// comparison is exact, line break included.
const char kVorheriges[] =
    "Für den Arbeitnehmer besteht ein vorheriges Arbeitsverhältnis.\nFür dieses muss ebenfalls eine "
    "Arbeitsbescheinigung erstellt werden.";
const char kVorherigesUnbekannt[] =
    "Die Lohnabrechnung konnte nicht gelesen werden: ob für den Arbeitnehmer ein vorheriges Arbeitsverhältnis "
    "besteht, ist nicht bekannt. Der Beurteilungszeitraum wurde nicht auf 24 Monate erweitert.";

// Builds one item line of a layout. Zeile(3252, "amount", "CALC(AVBruttoGek)!MONAT=0") gives
// "3252|amount|10,10,200,20|0||CALC(AVBruttoGek)!MONAT=0|" with its line end. Without a definition
// that field stays empty, and the item holds just what a computation or the test puts there.
std::string Zeile(int id, const char* art, const std::string& definition = "", int y = 10) {
  return std::to_string(id) + "|" + art + "|10," + std::to_string(y) + ",200,20|0||" + definition + "|\n";
}

// The monthly amounts 3252... (month numbers 0, -1, ... back from the
// period's end) with their labels and, for "2105", the absences beside.
std::string Monatstabelle(bool zweitesJahr, bool fehlzeiten) {
  std::string text;
  // Lives outside the lambda so that the second run of ids carries on counting: 3252 to 3304 in
  // steps of 4 are 14 rows with the months 0 to -13, 3615 to 3651 are 10 more with -14 to -23,
  // together 24.
  int n = 0;
  auto reihe = [&](int von, int bis) {
    for (int id = von; id <= bis; id += 4, --n) {
      const std::string monat = "!MONAT=" + std::to_string(n);
      // The label sits one id below its amount, the absence's start and end one and two above it.
      // The tests rely on this spacing, for example 3255 as the label of 3256.
      text += Zeile(id - 1, "edit") + Zeile(id, "amount", "CALC(AVBruttoGek)" + monat);
      // The last row's "to" would be the total's label.
      if (fehlzeiten && id != 3304)
        text += Zeile(id + 1, "edit", "CALC(FehlzeitVon)" + monat) + Zeile(id + 2, "edit", "CALC(FehlzeitBis)" + monat);
    }
  };
  reihe(3252, 3304);
  if (zweitesJahr) reihe(3615, 3651);
  return text;
}

// Base of the tests here. The constructor sets employee and period and writes the layouts, so a
// test can still change all three as long as it does so before opening a form. GoogleTest builds a
// new fixture for each test, so such changes do not carry over.
class Arbeitsbescheinigung : public Berechnungsfenster {
 protected:
  Arbeitsbescheinigung() {
    m_nAN = 7;
    // Twelve months, April 2020 to March 2021. The month numbers count back from the end, so 0 is
    // March 2021, -11 is April 2020 and -12 already lies before the period.
    m_Periode[0] = PtDate(1, 4, 2020);
    m_Periode[1] = PtDate(31, 3, 2021);
    const std::string fragen = Zeilen({1165, 1166, 3308, 3309, 3325, 3326, 3359, 3360, 3361}, "check") +
                               Zeile(1170, "edit", "", 300) + Zeile(3990, "edit", "", 320);
    const std::string abfindung = Zeilen({4156, 4157, 4158, 4166, 4167}, "check") + Zeile(4169, "edit", "", 200) +
                                  Zeile(4170, "amount", "", 220) + Zeile(4171, "edit", "", 240);
    const std::string betraege = Zeilen({3310, 3314, 3318, 2177, 2178, 2179}, "check") +
                                 Zeilen({3311, 3315, 3320, 3306, 3313, 3317, 3661, 3663, 3665}, "edit") +
                                 Zeilen({3312, 3316, 3321, 3307, 3660, 3662, 3664}, "amount");
    SchreibeLayout("T2103_1.RRC", "maske|Person|600,900\n" + fragen);
    SchreibeLayout("T2103_2.RRC", "maske|Beschaeftigung|600,900\n" + Zeile(10, "static"));
    // The 2103 gets the 14 rows of the first run without absences, the 2105 below all 24 with
    // them. The items in betraege are the same for both.
    SchreibeLayout("T2103_3.RRC", "maske|Entgelt|600,900\n" + Monatstabelle(false, false) + betraege);
    SchreibeLayout("T2103_4.RRC", "maske|Arbeitgeber|600,900\n" + abfindung);
    SchreibeLayout("T2105_1.RRC", "maske|Person|600,900\n" + fragen);
    SchreibeLayout("T2105_2.RRC", "maske|Beschaeftigung|600,900\n" + Zeile(10, "static"));
    SchreibeLayout("T2105_3.RRC", "maske|Entgelt|600,900\n" + Monatstabelle(true, true) + betraege);
    SchreibeLayout("T2105_4.RRC", "maske|Arbeitgeber|600,900\n" + abfindung);
    std::string frame = Zeile(3350, "check") + Zeile(3616, "edit");
    // 96 items, four for each of the 24 months: period, legal area, pay and fictitious gross. Row
    // n starts at 3710 + 4 * n, so the last row has 3802 to 3805.
    for (int id = 3710; id <= 3805; ++id) frame += Zeile(id, "edit");
    // The targets of the one-time payments and of the two working-time changes. Their ids follow
    // no regular step, so they are listed one by one.
    for (int id : {3313, 3321, 3317, 3316, 3323, 3322, 3325, 3324, 3327, 3326, 3353, 2108, 3362, 2111, 3671, 3672,
                   3366, 3670})
      frame += Zeile(id, "edit");
    SchreibeLayout("T21051_1.RRC", "maske|Person|600,900\n" + Zeile(1251, "edit") + Zeile(3990, "edit"));
    SchreibeLayout("T21051_2.RRC", "maske|Beschaeftigung|600,900\n" + Zeile(10, "static"));
    SchreibeLayout("T21051_3.RRC", "maske|Entgelt|600,900\n" + frame);
  }

  template <class Klasse>
  Klasse* Oeffne(unsigned long formular, int seite) {
    // Qualified because this template hides the base's function of the same name. m_view changes
    // with each call, so the reading helpers then refer to the form opened last.
    m_view = Berechnungsfenster::Oeffne(formular);
    // Gives null both when no form opens and when its computation is of another class; the page is
    // shown only after a successful cast. Callers check the result before they touch m_view.
    auto* b = m_view ? dynamic_cast<Klasse*>(m_view->GetBerechnung()) : nullptr;
    if (b) m_view->ShowPage(seite);
    return b;
  }
  // Stores under the employee number m_nAN has at the time of the call. Cases in a loop therefore
  // raise m_nAN first, so that they do not meet the values of the case before.
  void Wert(const char* name, TVariant wert) { m_lohn->Setze(2, m_nAN, name, 1, std::move(wert)); }
  void Wert(const char* name, const PtDate& von, const PtDate& bis, TVariant wert, int index = 1) {
    m_lohn->SetzeZeitraum(2, m_nAN, name, index, von, bis, std::move(wert));
  }
  void Monatswert(const char* name, int monat, int jahr, TVariant wert) {
    // Covers the month from its first to its last day, so February 2021 becomes 01.02.2021 to
    // 28.02.2021.
    Wert(name, PtDate(1, monat, jahr), PtDate(1, monat, jahr).LastOfMonth(), std::move(wert));
  }
  // The settled periods of the months from (monat, jahr) to March 2021.
  void Abgerechnet(int monat, int jahr) {
    // Both ends are included: (4, 2020) gives the 12 months of the default period, (1, 2018) gives
    // 39. A start after March 2021 stores nothing.
    for (TMonatJahr m(monat, jahr); m <= TMonatJahr(3, 2021); ++m) {
      Monatswert("AbrMonatVon", m.GetMonat(), m.GetJahr(), TVariant(DatumAlsText(m.FirstDay())));
      Monatswert("AbrMonatBis", m.GetMonat(), m.GetJahr(), TVariant(DatumAlsText(m.LastDay())));
    }
  }
  std::string T(UINT id) { return Text(m_view, id); }
  bool Haken(UINT id) { return m_view->GetCheck(id) == 1; }
  // Puts the text in directly. Where a test wants the form to react to the input, it sends the
  // leave message itself with Verlasse afterwards.
  void Tippe(UINT id, const char* text) { (void)m_view->SetItemText(id, PtString(text)); }
  void Verlasse(UINT id) { m_view->SendMessage(WM_ZMV_FELDVERLASSEN, id); }
  // Reading empties the queue, so a second call returns just what has arrived since. Tests also
  // call it without using the result, to drop messages from earlier steps before the one they
  // check.
  std::vector<std::string> Meldungen() {
    std::vector<std::string> zeilen;
    for (const auto& z : GetMessageQueue().GetLines()) zeilen.push_back(z.text.Utf8());
    GetMessageQueue().Clear();
    return zeilen;
  }

  // Null until a form has been opened. Haken, Tippe and Verlasse use it without a check, which is
  // why the ASSERT_NE after opening has to come before them.
  ZMVFormular* m_view = nullptr;
};

// --- 2103 ------------------------------------------------------------------------------------

TEST_F(Arbeitsbescheinigung, FactoryMakesTheCertificateClasses) {
  const std::pair<unsigned long, const char*> kFormen[] = {{210399, "2103"}, {210599, "2105"}, {210598, "21051"}};
  for (auto [id, name] : kFormen) {
    ZMVFormular* view = Berechnungsfenster::Oeffne(id);
    ASSERT_NE(view, nullptr) << name;
    EXPECT_NE(view->GetBerechnung(), nullptr) << name;
  }
  auto* b = Oeffne<ZMVBerKlasse2103>(210399, 1);
  ASSERT_NE(b, nullptr);
  // Opening through the 2105 type and then casting on shows two things at once: the computation of
  // 210598 is a 21051 and can also be used as a 2105.
  EXPECT_NE(dynamic_cast<ZMVBerKlasse21051*>(Oeffne<ZMVBerKlasse2105>(210598, 1)), nullptr);
  // Opened again because m_view points to the 21051 form by now, and the next check is about item
  // 3990 of the 2103.
  b = Oeffne<ZMVBerKlasse2103>(210399, 1);
  ASSERT_NE(b, nullptr);
  EXPECT_FALSE(m_view->FindItem(3990)->IsWindowVisible());
  // Takes away the boxes collected so far; the comparison below then sees just the one from the
  // unknown event number 8.
  Boxen();
  EXPECT_EQ(b->OnEvent(8, 0), 0);
  EXPECT_EQ(Boxen(), std::vector<std::string>{"Evt ??"});
}

TEST_F(Arbeitsbescheinigung, DeductionsComeOffTheRefreshedRemainder) {
  struct Fall {
    // Both cases start from a refreshed remainder of 1000. 1000 - 300 - 200 leaves 500 and a tick
    // at 3318; 800 + 300 is more than 1000, so the result stops at 0 instead of going negative and
    // 3318 stays without a tick.
    const char *a3312, *a3316, *rest;
    bool haken3318;
  } const kFaelle[] = {{"300,00", "200,00", "500,00", true}, {"800,00", "300,00", "0,00", false}};
  for (const Fall& f : kFaelle) {
    auto* b = Oeffne<ZMVBerKlasse2103>(210399, 3);
    ASSERT_NE(b, nullptr);
    // As loaded: the two deductions entered.
    Tippe(3312, f.a3312);
    // Both deductions have to stand in their items before event 3, as they would in a form that
    // was loaded with them.
    Tippe(3316, f.a3316);
    (void)b->OnEvent(3, 0);
    // The refresh fills 3321 anew.
    Tippe(3321, "1000,00");
    (void)b->OnEvent(1, 3);
    EXPECT_EQ(T(3321), f.rest) << f.a3312;
    EXPECT_TRUE(Haken(3310));
    EXPECT_TRUE(Haken(3314));
    EXPECT_EQ(Haken(3318), f.haken3318) << f.a3312;
  }
  // Leaving 3312 with 0 gives its 300 back.
  auto* b = Oeffne<ZMVBerKlasse2103>(210399, 3);
  ASSERT_NE(b, nullptr);
  Tippe(3312, "300,00");
  Tippe(3316, "200,00");
  // 500 is what remains once 300 and 200 are taken off 1000. The value is typed here because event
  // 1, which would work it out, is not sent in this part.
  Tippe(3321, "500,00");
  (void)b->OnEvent(3, 0);
  Tippe(3312, "0,00");
  // By now 3312 reads 0,00 and the 300 stands in no item any more, so the form must have
  // remembered it. 500 + 300 gives the 800,00 expected below.
  Verlasse(3312);
  EXPECT_FALSE(Haken(3310));
  EXPECT_EQ(T(3321), "800,00");
  EXPECT_TRUE(Haken(3318));
  // The label goes with its amount: empty beside the 0 in 3312, "EUR" beside the 800,00 in 3321.
  EXPECT_EQ(T(3311), "");
  EXPECT_EQ(T(3320), "EUR");
}

TEST_F(Arbeitsbescheinigung, MonthNumbersPickTheMonthAndTheTotalFollows) {
  Monatswert("AVBruttoGek", 2, 2021, TVariant(3000.0));
  Monatswert("AVBruttoGek", 3, 2021, TVariant(3250.5));
  Monatswert("AVBruttoGek", 11, 2020, TVariant(2500.0));
  // November has two parts that add up: 2500 + 100 = 2600.
  Monatswert("AVVerbVJ", 11, 2020, TVariant(100.0));
  // A marginal employment counts its unreduced gross.
  Monatswert("GeringfGleitzoneAV", 12, 2020, TVariant(1L));
  // With the flag above set, December has to show these 450 and not the 400 of the next line; the
  // two differ so that a mix-up would be noticed.
  Monatswert("SVBruttoUngek", 12, 2020, TVariant(450.0));
  Monatswert("AVBruttoGek", 12, 2020, TVariant(400.0));
  // Replaces the page from the constructor and so must be written before the form opens. The rows
  // cover the ways to name a month: -1 is one month back from March 2021, thus February; 11 and 12
  // are calendar months and fall in 2020; no number means the last month of the period.
  SchreibeLayout("T2103_3.RRC", "maske|Entgelt|600,900\n" + Zeile(3251, "edit") +
                                    Zeile(3252, "amount", "CALC(AVBruttoGek)!MONAT=-1") + Zeile(3255, "edit") +
                                    Zeile(3256, "amount", "CALC(AVBruttoGek)!MONAT=11") + Zeile(3259, "edit") +
                                    Zeile(3260, "amount", "CALC(AVBruttoGek)!MONAT=12") + Zeile(3263, "edit") +
                                    Zeile(3264, "amount", "CALC(AVBruttoGek)") + Zeile(3267, "edit") +
                                    Zeile(3268, "amount", "AN(Name)") + Zeile(3306, "edit") + Zeile(3307, "amount") +
                                    Zeile(3615, "amount"));
  Meldungen();
  auto* b = Oeffne<ZMVBerKlasse2103>(210399, 3);
  ASSERT_NE(b, nullptr);
  // Typed by hand into an item without a pay computation. It must survive the event and still
  // count in the total.
  Tippe(3268, "7,00");
  // A filled item from the second year's ids. If the 2103 counted it, the total would be 99 too
  // high.
  Tippe(3615, "99,00");
  (void)b->OnEvent(1, 3);
  // The total checked further down is 3000 + 2600 + 450 + 3250.50 + 7 = 9307.50.
  EXPECT_EQ(T(3252), "3000,00");
  EXPECT_EQ(T(3256), "2600,00");  // November of the year before
  EXPECT_EQ(T(3260), "450,00");
  EXPECT_EQ(T(3264), "3250,50");
  EXPECT_EQ(T(3268), "7,00");  // no computation of its own
  // The second year's items are not this edition's.
  EXPECT_EQ(T(3307), "9307,50");
  EXPECT_EQ(T(3306), "EUR");
  EXPECT_TRUE(Meldungen().empty());

  // Nothing paid: the total's label goes.
  m_lohn->m_Sonder = [](const testsupport::LohnAttrappe::Frage&, TVariant& v, int& rc) {
    // Answers every query passed to the hook with 0 and return code 0, whatever was stored above,
    // so all computed months drop to zero without a read error.
    v = TVariant(0.0);
    rc = 0;
    return true;
  };
  // The 7,00 would otherwise keep the total above zero. The 99,00 in 3615 can stay, since it does
  // not count here.
  Tippe(3268, "");
  (void)b->OnEvent(1, 3);
  EXPECT_EQ(T(3307), "0,00");
  EXPECT_EQ(T(3306), "");
}

TEST_F(Arbeitsbescheinigung, TaxChangeInTheYearOfTheEnd) {
  // The period becomes the calendar year 2020, so that a change in April or March falls into the
  // year of its end. It must be set before the form opens.
  m_Periode[0] = PtDate(1, 1, 2020);
  m_Periode[1] = PtDate(31, 12, 2020);
  struct Fall {
    const char* eintritt;
    int wechselMonat;  // 0: none
    bool ja;
    // Change in April during a long employment: yes, with its date. No change: no. Change in March
    // but entry in May: no, because it lies before the employment began.
    const char* datum;
  } const kFaelle[] = {{"01.01.2015", 4, true, "01.04.2020"}, {"01.05.2020", 0, false, ""},
                       {"01.05.2020", 3, false, ""}};
  for (const Fall& f : kFaelle) {
    ++m_nAN;
    Wert("Eintritt", TVariant(f.eintritt));
    Wert("Steuerklasse", PtDate(1, 1, 2020), PtDate(31, 12, 2020), TVariant(1L));
    // Laid over the class 1 stored for the whole year, so it has to come second. With month 4 the
    // class is 1 up to March and 3 from 01.04.2020 on.
    if (f.wechselMonat) Wert("Steuerklasse", PtDate(1, f.wechselMonat, 2020), PtDate(31, 12, 2020), TVariant(3L));
    auto* b = Oeffne<ZMVBerKlasse2103>(210399, 1);
    ASSERT_NE(b, nullptr);
    // One call for 1165 is expected to settle both ticks and the date in 1170. The return value 1
    // says the item was computed; the two calls at the end get 0, for another first argument and
    // for 1170 asked on its own.
    EXPECT_EQ(b->BerechneFeld(0, 1165), 1);
    EXPECT_EQ(Haken(1165), f.ja) << f.eintritt << f.wechselMonat;
    EXPECT_EQ(Haken(1166), !f.ja);
    EXPECT_EQ(T(1170), f.datum);
    EXPECT_EQ(b->BerechneFeld(1, 1165), 0);
    EXPECT_EQ(b->BerechneFeld(0, 1170), 0);
  }
}

TEST_F(Arbeitsbescheinigung, PartialRetirementAndOneTimePayQuestions) {
  struct Fall {
    const char* atz;
    long luft;
    // Exactly one of the three may be ticked. The first start lies one day after the period's end
    // on 31.03.2021 and leads to 3361, the second lies within the period and leads to 3359, and no
    // start at all leads to 3360.
    bool b3359, b3360, b3361;
  } const kFaelle[] = {{"01.04.2021", 1, false, false, true}, {"01.01.2021", 1, true, false, false},
                       {"", 0, false, true, false}};
  for (const Fall& f : kFaelle) {
    ++m_nAN;
    Wert("AtzBeginn", TVariant(f.atz));
    Wert("SVLuft", TVariant(f.luft));
    auto* b = Oeffne<ZMVBerKlasse2103>(210399, 1);
    ASSERT_NE(b, nullptr);
    (void)m_view->SetCheck(3360, 1);
    // 3360 was ticked just before, so the first two cases also show that an old tick is removed.
    EXPECT_EQ(b->BerechneFeld(0, 3360), 1);
    EXPECT_EQ(Haken(3359), f.b3359) << f.atz;
    EXPECT_EQ(Haken(3360), f.b3360) << f.atz;
    EXPECT_EQ(Haken(3361), f.b3361) << f.atz;
  }
  // 2103 counts the one-time pay with the holiday compensation, 2105 without.
  ++m_nAN;
  Monatswert("RVEBZverbeitr", 6, 2020, TVariant(500.0));
  // As large as the one-time pay of the same month: the 2105 takes it off and is left with 500 -
  // 500 = 0, hence "no", while the 2103 keeps the 500 and says "yes".
  Monatswert("ElenaUrlaubsabgeltungen", 6, 2020, TVariant(500.0));
  for (auto [form, ja] : {std::pair{210399ul, true}, std::pair{210599ul, false}}) {
    ZMVFormularBerechnung* b = Berechnungsfenster::Oeffne(form)->GetBerechnung();
    // The fixture's own Oeffne is passed over here, since the loop handles two classes through
    // their common base. m_view must therefore be set by hand, or Haken would read the form of the
    // last case.
    m_view = static_cast<ZMVFormular*>(b->GetView());
    EXPECT_EQ(b->BerechneFeld(0, 3309), 1);
    EXPECT_EQ(Haken(3308), ja) << form;
    EXPECT_EQ(Haken(3309), !ja) << form;
  }
}

TEST_F(Arbeitsbescheinigung, SeveranceAndYearsOfService) {
  struct Fall {
    double abfindung;
    const char *beitritt, *eintritt, *austritt;
    bool haken;
    // Full years count: 15.06.2010 to 14.06.2020 is one day short of ten and gives 9, one day
    // later gives 10. In the third case the start comes from Eintritt, because Betriebzugeh is
    // empty. With neither date the item stays empty rather than showing 0.
    const char *betrag, *jahre;
  } const kFaelle[] = {
      {5000.5, "15.06.2010", "", "14.06.2020", true, "5000,50", "9"},
      {0, "15.06.2010", "", "15.06.2020", false, "0,00", "10"},
      {0, "", "01.02.2011", "31.03.2021", false, "0,00", "10"},
      {0, "", "", "31.03.2021", false, "0,00", ""},
  };
  for (const Fall& f : kFaelle) {
    ++m_nAN;
    Wert("AbfindStpfl", TVariant(f.abfindung));
    Wert("Betriebzugeh", TVariant(f.beitritt));
    Wert("Eintritt", TVariant(f.eintritt));
    Wert("Austritt", TVariant(f.austritt));
    auto* b = Oeffne<ZMVBerKlasse2103>(210399, 4);
    ASSERT_NE(b, nullptr);
    (void)m_view->SetCheck(4157, 1);
    (void)b->OnEvent(1, 4);
    // 4157 was ticked before the event, so the case with a severance also has to clear it.
    EXPECT_EQ(Haken(4156), f.haken) << f.austritt;
    EXPECT_EQ(Haken(4157), !f.haken);
    EXPECT_EQ(Haken(4166), f.haken);
    // Expected in all cases, even beside 0,00, unlike the label of the pay total, which goes away
    // at zero.
    EXPECT_EQ(T(4169), "EUR");
    EXPECT_EQ(T(4170), f.betrag);
    EXPECT_EQ(T(4171), f.jahre) << f.austritt;
  }
}

// --- 2105 ------------------------------------------------------------------------------------

TEST_F(Arbeitsbescheinigung, PayTableRunsOnEveryPageOnlyForTheEditions211xx) {
  // The pay begins three months before the period on purpose: March 2020 has an amount stored and
  // must still end up empty in row 3300.
  Wert("AVBruttoGek", PtDate(1, 1, 2020), PtDate(31, 3, 2021), TVariant(3250.0));
  for (auto [form, jedeSeite] : {std::pair{21199ul, true}, std::pair{210599ul, false}}) {
    auto* b = Oeffne<ZMVBerKlasse2105>(form, 3);
    ASSERT_NE(b, nullptr);
    // Emptied so that the event for page 1 shows whether it fills the table of page 3.
    Tippe(3252, "");
    (void)b->OnEvent(1, 1);
    EXPECT_EQ(T(3252), jedeSeite ? "3250,00" : "") << form;
    (void)b->OnEvent(1, 3);
    // After its own page's event the table is filled on both forms. 3296 is the row for April
    // 2020, the first month of the period, and 12 * 3250 gives the total of 39000.
    EXPECT_EQ(T(3252), "3250,00") << form;
    // Twelve months of the period, twelve before it emptied.
    EXPECT_EQ(T(3296), "3250,00");
    EXPECT_EQ(T(3300), "");
    EXPECT_EQ(T(3651), "");
    EXPECT_EQ(T(3307), "39000,00");
  }
}

TEST_F(Arbeitsbescheinigung, MonthlyAmountOfTheAgreedPayAndAbsences) {
  Wert("AVBruttoGek", PtDate(1, 1, 2020), PtDate(31, 3, 2021), TVariant(3250.0));
  // The agreed pay takes the place of the running 3250 in March, and the one-time payment is added
  // to it: 500 + 100 = 600.
  Monatswert("SollEntgelt", 3, 2021, TVariant(500.0));
  Monatswert("AVEBZverbeitr", 3, 2021, TVariant(100.0));
  // February keeps its running pay: 3250 - 250 holiday compensation + 50 gives 3050.
  Monatswert("ElenaUrlaubsabgeltungen", 2, 2021, TVariant(250.0));
  Monatswert("AVVerbVJ", 2, 2021, TVariant(50.0));
  // One absence from 10.01. to 15.02.2021, stored in full with both months it touches. The table
  // has to cut it at the month's bounds: January ends on AbrMonatBis, February starts on its first
  // day.
  Monatswert("FehlzeitVonZMV", 1, 2021, TVariant("10.01.2021"));
  Monatswert("FehlzeitBisZMV", 1, 2021, TVariant("15.02.2021"));
  Monatswert("AbrMonatBis", 1, 2021, TVariant("31.01.2021"));
  Monatswert("FehlzeitVonZMV", 2, 2021, TVariant("10.01.2021"));
  Monatswert("FehlzeitBisZMV", 2, 2021, TVariant("15.02.2021"));
  Monatswert("AbrMonatBis", 2, 2021, TVariant("28.02.2021"));
  auto* b = Oeffne<ZMVBerKlasse2105>(210599, 3);
  ASSERT_NE(b, nullptr);
  // A month before the period: its amount and start go, its end stays.
  Tippe(3300, "1,00");
  Tippe(3301, "01.03.2020");
  Tippe(3302, "31.03.2020");
  (void)b->OnEvent(1, 3);
  EXPECT_EQ(T(3252), "600,00");
  EXPECT_EQ(T(3256), "3050,00");
  EXPECT_EQ(T(3260), "3250,00");
  EXPECT_EQ(T(3261), "10.01.2021");
  EXPECT_EQ(T(3262), "31.01.2021");
  // The absence that went on shows from the month's first day to its end.
  EXPECT_EQ(T(3257), "01.02.2021");
  EXPECT_EQ(T(3258), "15.02.2021");
  EXPECT_EQ(T(3253), "");
  EXPECT_EQ(T(3300), "");
  EXPECT_EQ(T(3301), "");
  EXPECT_EQ(T(3302), "31.03.2020");
}

TEST_F(Arbeitsbescheinigung, OneTimePaymentsFillFourSlotsAndSumTheRest) {
  struct Fall {
    bool ersteNurUrlaub;
    std::vector<std::pair<int, std::string>> erwartet;
  } const kFaelle[] = {
      {false,
       {{3321, "100,00"}, {3313, "01.05.2020 - 31.05.2020"}, {3316, "200,00"}, {3317, "01.06.2020 - 30.06.2020"},
        {3660, "300,00"}, {3661, "01.07.2020 - 31.07.2020"}, {3662, "400,00"}, {3663, "01.08.2020 - 31.08.2020"},
        {3664, "1200,00"}, {3665, "01.09.2020 - 31.10.2020"}}},
      // The first only holiday compensation: its slot stays free.
      {true,
       {{3321, "200,00"}, {3313, "01.06.2020 - 30.06.2020"}, {3316, ""}, {3317, ""}, {3660, "300,00"},
        {3661, "01.07.2020 - 31.07.2020"}, {3662, "400,00"}}},
  };
  for (const Fall& f : kFaelle) {
    ++m_nAN;
    // The settled periods must exist as well, because the slots show their first and last days.
    Abgerechnet(4, 2020);
    for (int m = 5; m <= 10; ++m) Monatswert("RVEBZverbeitr", m, 2020, TVariant(100.0 * (m - 4)));
    Monatswert("SVEBZVJ", 10, 2020, TVariant(100.0));
    Monatswert("ElenaUrlaubsabgeltungen", 5, 2020, TVariant(f.ersteNurUrlaub ? 100.0 : 0.0));
    Monatswert("ElenaUrlaubsabgeltungen", 9, 2020, TVariant(50.0));
    auto* b = Oeffne<ZMVBerKlasse2105>(210599, 3);
    ASSERT_NE(b, nullptr);
    (void)b->OnEvent(1, 3);
    for (const auto& [id, text] : f.erwartet) EXPECT_EQ(T(static_cast<UINT>(id)), text) << id;
  }
}

TEST_F(Arbeitsbescheinigung, WhoGaveNoticeOnTheEditions21xx) {
  struct Fall {
    // The ticks are expected after 2177 and 2178 were both set beforehand. Value 0 leaves them as
    // they are, while 1, 3 and 4 leave exactly one of the three.
    long durch;
    bool a, b, c;
  } const kFaelle[] = {{0, true, true, false}, {1, true, false, false}, {3, false, false, true},
                       {4, false, true, false}};
  for (const Fall& f : kFaelle) {
    ++m_nAN;
    Wert("ElenaKuendigungDurch", TVariant(f.durch));
    for (unsigned long form : {2199ul, 210599ul}) {
      auto* b = Oeffne<ZMVBerKlasse2105>(form, 3);
      ASSERT_NE(b, nullptr);
      (void)m_view->SetCheck(2177, 1);
      (void)m_view->SetCheck(2178, 1);
      (void)b->OnEvent(1, 3);
      // On 210599 the event must not touch these items: the two ticks set above stay and 2179
      // stays empty, whatever value is stored.
      const bool hier = form == 2199;
      EXPECT_EQ(Haken(2177), hier ? f.a : true) << f.durch << " " << form;
      EXPECT_EQ(Haken(2178), hier ? f.b : true) << f.durch << " " << form;
      EXPECT_EQ(Haken(2179), hier && f.c) << f.durch << " " << form;
    }
  }
}

TEST_F(Arbeitsbescheinigung, LeavingAPayItemKeepsTheTotal) {
  auto* b = Oeffne<ZMVBerKlasse2105>(210599, 3);
  ASSERT_NE(b, nullptr);
  Tippe(3256, "1000,00");
  Verlasse(3256);
  EXPECT_EQ(T(3255), "EUR");
  // A row from the second year. Unlike the 2103, this form counts it, so the total is 1000 + 250.
  Tippe(3619, "250,00");
  Verlasse(3619);
  EXPECT_EQ(T(3307), "1250,00");
  // 3321 is not a row of the pay table, and the event for it is expected to return 0.
  EXPECT_EQ(b->OnItemEvent(0, 3321), 0);
}

// --- 21051 -----------------------------------------------------------------------------------

class Zwischenbeschaeftigung : public Arbeitsbescheinigung {
 protected:
  // Employed since the entry, settled to March 2021, with the running
  // pay of the months from (monat, jahr).
  ZMVBerKlasse21051* Oeffne(const char* eintritt, int monat, int jahr, const char* bereich = "W") {
    Wert("Eintritt", TVariant(eintritt));
    Wert("RechtskreisAN", TVariant(bereich));
    // 39 settled months, more than the frame has rows, so the entry date and not the settlement
    // decides how far back a test's employment reaches.
    Abgerechnet(1, 2018);
    Wert("AVBruttoGek", PtDate(1, monat, jahr), PtDate(31, 3, 2021), TVariant(3000.0));
    // Messages and boxes are dropped right before opening, so a test sees just those from opening
    // the form and computing page 3.
    Meldungen();
    Boxen();
    auto* b = Arbeitsbescheinigung::Oeffne<ZMVBerKlasse21051>(210598, 3);
    // Page 3 is already computed when the tests get the pointer. They must store all their values
    // before this call; other pages need their own event.
    if (b) (void)b->OnEvent(1, 3);
    return b;
  }
  std::string Zeitraum(int n) { return T(static_cast<UINT>(3710 + 4 * n)); }
};

TEST_F(Zwischenbeschaeftigung, FewMonthsWithPayWidenTheFrameUnlessAnEarlierEmploymentExists) {
  // Pay only from January 2021: three months.
  ASSERT_NE(Oeffne("01.04.2019", 1, 2021), nullptr);
  // Three months with pay are too few, so the frame grows from 12 to 24 months and 3350 is ticked.
  // The entry on 01.04.2019 fills exactly 24 rows up to March 2021, which is why no message about
  // an incomplete form may follow.
  EXPECT_TRUE(Haken(3350));
  EXPECT_EQ(Zeitraum(0), "01.03.2021 - 31.03.2021");
  EXPECT_EQ(Zeitraum(23), "01.04.2019 - 30.04.2019");
  EXPECT_TRUE(Meldungen().empty());
  EXPECT_TRUE(Boxen().empty());

  ++m_nAN;
  // An earlier employment prevents the widening: row 11, April 2020, is the last one filled, and
  // the user is told in a box.
  m_lohn->m_nPrevNr = 3;
  ASSERT_NE(Oeffne("01.04.2019", 1, 2021), nullptr);
  EXPECT_FALSE(Haken(3350));
  EXPECT_EQ(Zeitraum(11), "01.04.2020 - 30.04.2020");
  EXPECT_EQ(Zeitraum(12), "");
  EXPECT_EQ(Boxen(), std::vector<std::string>{kVorheriges});

  // Whether there is one cannot be read: said so, the frame stays 12 months.
  ++m_nAN;
  // The number 3 from the case before is still set, but the read error must win: no box about an
  // earlier employment, just the message that it is unknown.
  m_lohn->m_nPrevRc = TLohnProject::Lesefehler;
  ASSERT_NE(Oeffne("01.04.2019", 1, 2021), nullptr);
  EXPECT_FALSE(Haken(3350));
  EXPECT_EQ(Zeitraum(12), "");
  EXPECT_TRUE(Boxen().empty());
  EXPECT_EQ(Meldungen(), std::vector<std::string>{kVorherigesUnbekannt});
  // The project keeps the return code, so without this reset the next case would fail to read as
  // well.
  m_lohn->m_nPrevRc = 0;

  // More months of the employment than rows.
  ++m_nAN;
  m_lohn->m_nPrevNr = 0;
  ASSERT_NE(Oeffne("01.01.2018", 1, 2021), nullptr);
  // The employment has 39 months up to March 2021. The newest 24 are shown and the message reports
  // that the form is incomplete.
  EXPECT_EQ(Zeitraum(23), "01.04.2019 - 30.04.2019");
  EXPECT_EQ(Meldungen(), std::vector<std::string>{kUnvollstaendig2103});
}

TEST_F(Zwischenbeschaeftigung, EntryMidMonthLegalAreaAndPay) {
  Wert("ElenaFiktivesBrutto", PtDate(1, 3, 2021), PtDate(31, 3, 2021), TVariant(3100.0));
  Wert("BetriebsNrFiliale", TVariant("12345678"));
  auto* b = Oeffne("15.10.2020", 10, 2020, "O");
  ASSERT_NE(b, nullptr);
  EXPECT_FALSE(Haken(3350));
  // Row 5 is October 2020, counted back from March 2021. Its period starts on the entry day, not
  // on the first, and nothing follows below it.
  EXPECT_EQ(Zeitraum(5), "15.10.2020 - 31.10.2020");
  EXPECT_EQ(Zeitraum(6), "");
  EXPECT_EQ(T(3711), "Ost");
  EXPECT_EQ(T(3712), "3000,00");
  EXPECT_EQ(T(3713), "3100,00");
  // The fictitious gross of row 1. It is stored for March alone, so February shows 0,00 and not an
  // empty item.
  EXPECT_EQ(T(3717), "0,00");
  // The helper computed page 3 only; the number on page 1 appears after showing that page and
  // sending its event.
  m_view->ShowPage(1);
  (void)b->OnEvent(1, 1);
  EXPECT_EQ(T(1251), "12345678");
}

TEST_F(Zwischenbeschaeftigung, OneTimePaymentsOldestFirstAtMostFive) {
  // 100 in October 2020 up to 600 in March 2021; November only holiday
  // compensation.
  for (int i = 0; i < 6; ++i) {
    // Adding months runs over the turn of the year: i = 3 gives January 2021.
    TMonatJahr m = TMonatJahr(10, 2020) + i;
    Monatswert("AVEBZverbeitr", m.GetMonat(), m.GetJahr(), TVariant(100.0 * (i + 1)));
    Monatswert("SVEinmalbezug", m.GetMonat(), m.GetJahr(), TVariant(100.0 * (i + 1)));
  }
  // November's 200 are cancelled out by this and the month is skipped. Five payments remain and
  // fit the five pairs exactly.
  Monatswert("ElenaUrlaubsabgeltungen", 11, 2020, TVariant(200.0));
  ASSERT_NE(Oeffne("01.01.2018", 1, 2018), nullptr);
  const std::pair<int, const char*> kErwartet[] = {{3313, "10.2020"}, {3321, "100,00"}, {3317, "12.2020"},
                                                   {3316, "300,00"},  {3323, "01.2021"}, {3322, "400,00"},
                                                   {3325, "02.2021"}, {3324, "500,00"}, {3327, "03.2021"},
                                                   {3326, "600,00"}};
  for (auto [id, text] : kErwartet) EXPECT_EQ(T(static_cast<UINT>(id)), text) << id;

  // Six payments: the newest has no pair.
  ++m_nAN;
  for (int i = 0; i < 6; ++i) {
    TMonatJahr m = TMonatJahr(10, 2020) + i;
    Monatswert("AVEBZverbeitr", m.GetMonat(), m.GetJahr(), TVariant(100.0 * (i + 1)));
    Monatswert("SVEinmalbezug", m.GetMonat(), m.GetJahr(), TVariant(100.0 * (i + 1)));
  }
  ASSERT_NE(Oeffne("01.01.2018", 1, 2018), nullptr);
  EXPECT_EQ(T(3313), "10.2020");
  // With no month skipped, the five pairs hold October to February. The 600 of March 2021 appear
  // in none of them.
  EXPECT_EQ(T(3327), "02.2021");
  EXPECT_EQ(T(3326), "500,00");
}

TEST_F(Zwischenbeschaeftigung, TwoWorkingTimeChangesEachOnce) {
  struct Monat {
    int monat, jahr;
    const char* grund;
    double stunden;
  } const kMonate[] = {{3, 2021, "0", 38}, {2, 2021, "", 38},   {1, 2021, "2", 30},
                       {12, 2020, "2", 30}, {11, 2020, "1", 40}, {10, 2020, "3", 20}};
  for (const Monat& m : kMonate) {
    Monatswert("ElenaWAZGrund", m.monat, m.jahr, TVariant(m.grund));
    Monatswert("EchteWoechAz", m.monat, m.jahr, TVariant(m.stunden));
    Monatswert("ElenaWAZDurchschnittVZ", m.monat, m.jahr, TVariant(39.0));
  }
  ASSERT_NE(Oeffne("01.01.2018", 1, 2018), nullptr);
  EXPECT_EQ(T(3353), "01.01.2021");
  EXPECT_EQ(T(2108), "30,00");
  EXPECT_EQ(T(3362), "39,00");
  EXPECT_EQ(T(2111), "Flexible Arbeitszeiten");
  EXPECT_EQ(T(3671), "01.11.2020");
  EXPECT_EQ(T(3672), "40,00");
  EXPECT_EQ(T(3366), "39,00");
  EXPECT_EQ(T(3670), "Altersteilzeitvereinbarung");
}

TEST_F(Zwischenbeschaeftigung, EntryMonthRowStartsOnTheEntryDay) {
  // The reason stands in the month of entry. The change is therefore dated 17.06.2020 and not
  // 01.06.2020, and the second place stays empty.
  Monatswert("ElenaWAZGrund", 6, 2020, TVariant("5"));
  ASSERT_NE(Oeffne("17.06.2020", 6, 2020), nullptr);
  EXPECT_EQ(T(3353), "17.06.2020");
  EXPECT_EQ(T(2111), "Vollzeit auf Teilzeit");
  EXPECT_EQ(T(3671), "");
}

}  // namespace
