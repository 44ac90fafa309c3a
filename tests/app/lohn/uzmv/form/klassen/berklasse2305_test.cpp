// The single-month pay forms "2305" and "2905" and the yes/no form "3904"
// through the form window: the net running pay, the one-time payment and
// its net (through the fictitious payroll run when holiday compensation
// was paid), and the boxes that follow the texts.
#include <string>
#include <utility>
#include <vector>

#include "berechnungsfenster.h"
#include "form/klassen/zmvberklasse2305.h"
#include "trq/rqxml.h"
#include "vakit/messagequeue.h"

namespace {

// Unlike a plain page load, these forms need a month typed in first. A test therefore stores
// payroll values, opens the form, enters the month and perhaps an amount, and only then fires
// event 1 itself.
class Einzelmonat : public Berechnungsfenster {
 protected:
  Einzelmonat() {
    // Key under which Maerz stores its values. A test that changes it must do so before calling
    // Maerz and before opening the form.
    m_nAN = 7;
    SchreibeLayout("T2305_1.RRC", "maske|Nebeneinkommen|600,900\n" +
                                      Zeilen({1400, 1512, 1513, 1286, 1401}, "edit") +
                                      Zeilen({1299, 1300, 1350}, "check"));
    SchreibeLayout("T2905_1.RRC", "maske|Person|600,900\n" + Zeilen({2800}, "edit"));
    SchreibeLayout("T2905_2.RRC",
                   "maske|Beschaeftigung|600,900\n" + Zeilen({2954, 2926, 2927}, "edit") + Zeilen({2952, 2953}, "check"));
    SchreibeLayout("T3904_1.RRC", "maske|Drittschuldner|600,900\n" + Zeilen({1112, 1116, 1120}, "edit") +
                                      Zeilen({1303, 1304, 1305, 1306, 1307, 1308}, "check"));
  }

  template <class Klasse>
  Klasse* Oeffne(unsigned long formular, int seite = 1) {
    // Kept in m_view because the text and box helpers below read from it. They refer to the form
    // opened last.
    m_view = Berechnungsfenster::Oeffne(formular);
    // Null when the window did not open or its calculation has another type, so a wrong form
    // number fails the test's assertion.
    auto* b = m_view ? dynamic_cast<Klasse*>(m_view->GetBerechnung()) : nullptr;
    if (b) m_view->ShowPage(seite);
    return b;
  }
  // The payroll values of March 2021.
  void Maerz(std::initializer_list<std::pair<const char*, double>> werte) {
    // Valid for March only, which is why the tests type "03.2021" as the month.
    for (const auto& [name, wert] : werte)
      m_lohn->SetzeZeitraum(2, m_nAN, name, 1, PtDate(1, 3, 2021), PtDate(31, 3, 2021), TVariant(wert));
  }
  // The simulated run answers this net, or fails with a line of its own.
  void Abrechnung(double netto, bool scheitert) {
    // Answers just the query for the run's net. False leaves the other names to the stub's own
    // values.
    m_lohn->m_Sonder = [netto](const testsupport::LohnAttrappe::Frage& f, TVariant& v, int& rc) {
      if (f.name != "BEA_FiktivNetto") return false;
      v = TVariant(netto);
      rc = 0;
      return true;
    };
    m_lohn->m_nAbrechnungRc = scheitert ? -1 : 0;
    // Cleared first, because the cases of one test share the stub and the error line of a failing
    // case would otherwise carry over to the next.
    m_lohn->m_BeiAbrechnung = nullptr;
    if (scheitert)
      m_lohn->m_BeiAbrechnung = [](const RQXMLItem&) {
        GetMessageQueue() << error << "Abrechnung abgebrochen" << endl;
      };
  }
  std::string T(UINT id) { return Text(m_view, id); }
  bool Haken(UINT id) { return m_view->GetCheck(id) == 1; }
  // Sets the text alone. What depends on leaving the field happens only with Verlasse, so a test
  // can type several fields before triggering it.
  void Tippe(UINT id, const char* text) { (void)m_view->SetItemText(id, PtString(text)); }
  void Verlasse(UINT id) { m_view->SendMessage(WM_ZMV_FELDVERLASSEN, id); }

  ZMVFormular* m_view = nullptr;
};

TEST_F(Einzelmonat, OneTimeNetWithoutHolidayCompensation) {
  struct Fall {
    double einmal, abzug;
    const char* netto;
  } const kFaelle[] = {{1000, 200, "800,00"}, {1000, 1200, "0,00"}, {0, 0, "unberührt"}};
  for (const Fall& f : kFaelle) {
    // A new employee for each case keeps the values of the case before out of the same month.
    ++m_nAN;
    // Running net: 4000 - 500 - 250 - 50 = 3200 in all cases, as the one-time pay is taken out of
    // the gross. The one-time deductions, abzug - 50 and 50, add up to abzug.
    Maerz({{"Gesamtbrutto", 4000 + f.einmal},
           {"Einmalbezug", f.einmal},
           {"LohnsteuerLfd", 500},
           {"KVLFDAN", 250},
           {"PVLFDAN", 50},
           {"EBZLohnsteuer", f.abzug - 50},
           {"KVANLJ", 50}});
    auto* b = Oeffne<ZMVBerKlasse2305>(230599);
    ASSERT_NE(b, nullptr);
    Tippe(1400, "03.2021");
    Tippe(1401, "unberührt");
    (void)b->OnEvent(1, 1);
    EXPECT_EQ(T(1513), "3200,00") << f.einmal;
    // 1000 - 200 = 800, and 1000 - 1200 is held at 0. Without one-time pay the item is not written
    // at all and keeps its text.
    EXPECT_EQ(T(1401), f.netto) << f.abzug;
    // The stored deductions are enough here. The fictitious run is for months with holiday
    // compensation.
    EXPECT_TRUE(m_lohn->m_Abrechnungen.empty());
  }
}

TEST_F(Einzelmonat, HolidayCompensationOnlyEmptiesTheOneTimeItems) {
  // The compensation of 500 exceeds the one-time pay of 400, so nothing remains to certify.
  Maerz({{"ElenaUrlaubsabgeltungen", 500}, {"Einmalbezug", 400}, {"SVEinmalbezug", 400}});
  auto* b = Oeffne<ZMVBerKlasse2305>(230599);
  ASSERT_NE(b, nullptr);
  Tippe(1400, "03.2021");
  Tippe(1286, "400,00");
  Tippe(1401, "300,00");
  (void)b->OnEvent(1, 1);
  // Emptied, not left alone as in a month that has no one-time pay at all.
  EXPECT_EQ(T(1286), "");
  EXPECT_EQ(T(1401), "");
}

TEST_F(Einzelmonat, HolidayCompensationNetComesFromTheFictitiousRun) {
  // One-time 1000 of which 300 holiday compensation: 700 counts.
  Maerz({{"ElenaUrlaubsabgeltungen", 300},
         {"Einmalbezug", 1000},
         {"SVEinmalbezug", 1000},
         {"AVEBZverbeitr", 1000},
         {"AVBruttoGek", 2000},
         {"Gesamtbrutto", 3000},
         {"LohnsteuerLfd", 300}});
  // Running net is 3000 - 1000 - 300 = 1700. The run's net less this gives the one-time net: 2500
  // - 1700 = 800, while 1000 - 1700 is held at 0.
  struct Fall {
    unsigned long formular;
    double netto;
    bool scheitert;
    const char* einmalNetto;
  } const kFaelle[] = {{230599, 2500, false, "800,00"}, {230599, 1000, false, "0,00"}, {230599, 2500, true, ""},
                       {290599, 2500, false, "800,00"}, {290599, 2500, true, ""}};
  for (const Fall& f : kFaelle) {
    Abrechnung(f.netto, f.scheitert);
    // Captions and written values pile up in stubs shared by all cases, and the checks below count
    // them for one case.
    u.m_display.m_captions.clear();
    m_lohn->m_SchreibWerte.clear();
    const bool insolvenz = f.formular == 290599;
    // The two classes need a common base type for the conditional expression. OnEvent is all that
    // is used of it.
    auto* b = insolvenz ? static_cast<ZMVFormularBerechnung*>(Oeffne<ZMVBerKlasse2905>(f.formular))
                        : Oeffne<ZMVBerKlasse2305>(f.formular);
    ASSERT_NE(b, nullptr);
    // The form 2905 has its amount on page 1 and the month on page 2, so page 1 is filled in and
    // refreshed before page 2 calculates with it.
    if (insolvenz) {
      Tippe(2800, "2.000,00");
      (void)b->OnEvent(1, 1);
      m_view->ShowPage(2);
      Tippe(2954, "03.2021");
      (void)b->OnEvent(1, 2);
    } else {
      Tippe(1400, "03.2021");
      Tippe(1512, "2.000,00");
      (void)b->OnEvent(1, 1);
    }
    const UINT einmal = insolvenz ? 2926 : 1286, netto = insolvenz ? 2927 : 1401;
    SCOPED_TRACE(std::to_string(f.formular) + (f.scheitert ? " gescheitert" : ""));
    // 1000 - 300 = 700 is known before the run and stays even when the run fails. Only the net is
    // left empty then.
    EXPECT_EQ(T(einmal), "700,00");
    EXPECT_EQ(T(netto), f.einmalNetto);
    // Entered amount plus one-time pay, and the one-time pay, to the run.
    ASSERT_EQ(m_lohn->m_SchreibWerte.size(), 2u);
    // 2000 entered + 700.
    EXPECT_DOUBLE_EQ(m_lohn->m_SchreibWerte[0].AsDouble(), 2700);
    EXPECT_DOUBLE_EQ(m_lohn->m_SchreibWerte[1].AsDouble(), 700);
    EXPECT_EQ(u.m_display.m_captions.size(), f.scheitert ? 1u : 0u);
  }
}

TEST_F(Einzelmonat, BoxesFollowTheTexts) {
  auto* b = Oeffne<ZMVBerKlasse2905>(290599, 2);
  ASSERT_NE(b, nullptr);
  // A lone blank counts as empty, the same as no text.
  for (auto [text, ja] : {std::pair{" ", false}, std::pair{"", false}, std::pair{"100,00", true}}) {
    Tippe(2926, text);
    Verlasse(2926);
    EXPECT_EQ(Haken(2953), ja) << '"' << text << '"';
    EXPECT_EQ(Haken(2952), !ja) << '"' << text << '"';
  }

  auto* d = Oeffne<ZMVBerKlasse3904>(390499);
  ASSERT_NE(d, nullptr);
  Tippe(1112, "Pfändung vom 01.02.2021");
  Tippe(1120, "-");
  Verlasse(1112);
  // Leaving 1112 also turns the lone dash in the other field into a blank.
  EXPECT_EQ(T(1120), " ");
  // Text checks 1304, the yes box of the pair 1303 and 1304. For 1116 the blank below checks 1305,
  // the no box of its pair.
  EXPECT_TRUE(Haken(1304));
  EXPECT_FALSE(Haken(1303));
  // The second text with the refresh.
  Tippe(1116, " ");
  (void)d->OnEvent(1, 1);
  EXPECT_TRUE(Haken(1305));
  EXPECT_FALSE(Haken(1306));
  Boxen();
  EXPECT_EQ(d->OnEvent(8, 0), 0);
  EXPECT_EQ(Boxen(), std::vector<std::string>{"Evt ??"});
}

TEST_F(Einzelmonat, CheckingOneOfThreeUnchecksTheOthers) {
  ASSERT_NE(Oeffne<ZMVBerKlasse2305>(230599), nullptr);
  Klicke(m_view, 1299, 1);
  Klicke(m_view, 1300, 1);
  // Clicks, not SetCheck, are used here because the exclusion hangs on the click.
  EXPECT_FALSE(Haken(1299));
  Klicke(m_view, 1299, 1);
  Klicke(m_view, 1350, 1);
  EXPECT_FALSE(Haken(1299));
  EXPECT_FALSE(Haken(1300));
  // Unchecking leaves the others.
  Klicke(m_view, 1299, 1);
  Klicke(m_view, 1299, 0);
  Klicke(m_view, 1350, 0);
  EXPECT_FALSE(Haken(1350));
  (void)m_view->SetCheck(1300, 1);
  // 1300 was set without a click, so it would be lost only if unchecking 1350 also cleared its
  // neighbours.
  Klicke(m_view, 1350, 0);
  EXPECT_TRUE(Haken(1300));
}

}  // namespace
