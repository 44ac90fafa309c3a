// Who the earnings survey leaves out and why: the page's global filter and
// the establishment filter, entry and exit in the month, illness, the
// module's absences, employment over the year, and the merged exclusion
// list.
#include <string>
#include <vector>

#include "erhebung.h"

namespace {

using Ausschluss = Erhebung;

const std::string kZahl = Feld(5001, "number", "Formel([Anzahl])", 10);

TEST_F(Ausschluss, TheGlobalFilter) {
  const struct {
    const char* filter;
    const char* feld;
    std::vector<long> werte;  // one employee each, numbered from 1
    const char* anzahl;
    std::vector<std::string> ausschluesse;
  } faelle[] = {
      {"!Personengruppe:109,110", "Personengruppe", {109, 110, 101}, "1",
       {"1 Personengruppe=109 M0 +0", "2 Personengruppe=110 M0 +0"}},
      {"!Steuerklasse:1-3", "Steuerklasse", {1, 3, 4}, "1", {"1 Steuerklasse=1 M0 +0", "2 Steuerklasse=3 M0 +0"}},
      {"Steuerklasse:2-4", "Steuerklasse", {1, 2, 4, 5}, "2", {"1 Steuerklasse=1 M0 +0", "4 Steuerklasse=5 M0 +0"}},
      {"Steuerklasse:4", "Steuerklasse", {4, 5}, "1", {"2 Steuerklasse=5 M0 +0"}},
      // Alternatives: one of them holds; the value that excludes is the
      // last alternative's.
      {"|BeschArt:1;|BeschArt:2", "BeschArt", {1, 2, 3}, "2", {"3 BeschArt=3 M0 +0"}},
      // A condition after the alternatives: they are not applied.
      {"|BeschArt:1;|BeschArt:2;BeschArt:1-3", "BeschArt", {1, 3}, "2", {}},
      // An operator other than "!", "|" or "=" never excludes.
      {"X!BeschArt:1", "BeschArt", {1, 2}, "2", {}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.filter);
    Seiten(std::string("GlobalFilter(") + f.filter + ")", kZahl);
    m_lohn->m_Walk.clear();
    unsigned long key = 0;
    for (long wert : f.werte) {
      Arbeitnehmer(++key, "Muster, Max");
      Wert(key, f.feld, TVariant(wert));
    }
    ASSERT_NE(Oeffne(4399), nullptr);
    Auffrischen();
    EXPECT_EQ(T(5001), f.anzahl);
    EXPECT_EQ(Ausschluesse(), f.ausschluesse);
  }
}

TEST_F(Ausschluss, DescriptionsOfTheFieldsAndTheFilterOfAnEarlierPage) {
  // Page 2 has no filter of its own: page 1's holds there too. A later
  // description of a name replaces the earlier.
  Seiten("GlobalFilter(!Personengruppe:109)Bezeichung(Personengruppe=PG;X;Personengruppe=Personengruppenschlüssel)",
         kZahl, "", Feld(5002, "number", "Formel([Anzahl])", 10));
  Arbeitnehmer(1, "Muster, Max");
  Wert(1, "Personengruppe", TVariant(109L));
  Arbeitnehmer(2, "Muster, Erika");
  ASSERT_NE(Oeffne(4399), nullptr);
  Auffrischen();
  EXPECT_EQ(T(5001), "1");
  m_view->ShowPage(2);
  EXPECT_EQ(T(5002), "1");
  // Of equal lines of both pages only the first stays.
  EXPECT_EQ(Ausschluesse(), (std::vector<std::string>{"1 Personengruppenschlüssel=109 M0 +0"}));
  EXPECT_EQ(Klasse()->GetBezeichnungen().size(), 1u);
}

TEST_F(Ausschluss, TheEstablishmentOfTheMasterData) {
  const struct {
    int nummer;
    const char* vorlage;
    int rc;
    const char* auswahl;
  } faelle[] = {
      {2, "AbwBetriebsstaette:1#3,2#5", 0, "AbwBetriebsstaette:5"},
      {2, "AbwBetriebsstaette:1#3,2#5,2#7", 0, "AbwBetriebsstaette:5,7"},
      {12, "AbwBetriebsstaette:112#x", 1, ""},
      {12, "AbwBetriebsstaette:112#x,12#4", 0, "AbwBetriebsstaette:4"},
      {3, "AbwBetriebsstaette:1#3", 1, ""},
  };
  for (const auto& f : faelle) {
    PtString vorlage(f.vorlage);
    EXPECT_EQ(ZMVBerKlasse4406::WaehleBetriebsstaettenFilter(f.nummer, vorlage), f.rc) << f.vorlage;
    EXPECT_EQ(vorlage.Utf8(), f.auswahl) << f.vorlage;
  }
  // The client's establishment 2 of the template: its employees only, the
  // selection becomes the form's client filter.
  SchreibeStammdaten(u, {{1310, "AbwBetriebsstaette:1#3,2#5"}, {1320, "2"}});
  if (HasFatalFailure()) return;
  Seiten("", kZahl);
  Arbeitnehmer(1, "Muster, Max");
  Wert(1, "AbwBetriebsstaette", TVariant(PtString("5")));
  Arbeitnehmer(2, "Muster, Erika");
  Wert(2, "AbwBetriebsstaette", TVariant(3.0));
  ASSERT_NE(Oeffne(4399), nullptr);
  Auffrischen();
  EXPECT_EQ(T(5001), "1");
  EXPECT_EQ(Ausschluesse(), (std::vector<std::string>{"2 AbwBetriebsstaette=3 M0 +0"}));
  EXPECT_EQ(m_view->GetMandantFilter().Utf8(), "AbwBetriebsstaette:5");
  EXPECT_EQ(Klasse()->GetGlobalFilterText().Utf8(), ";AbwBetriebsstaette:5");
}

TEST_F(Ausschluss, EntryAndExitInsideTheMonthAndTheMergedLines) {
  Seiten("GlobalFilter(!Personengruppe:102)", kZahl);
  Arbeitnehmer(1, "Erster, Eintritt");
  Wert(1, "Eintritt", TVariant(PtString("01.01.2021")));
  Arbeitnehmer(2, "Zweiter, Eintritt");
  Wert(2, "Eintritt", TVariant(PtString("02.01.2021")));
  Arbeitnehmer(3, "Letzter, Austritt");
  Wert(3, "Austritt", TVariant(PtString("31.01.2021")));
  Arbeitnehmer(4, "Vorletzter, Austritt");
  Wert(4, "Austritt", TVariant(PtString("30.01.2021")));
  // Excluded in every month of the quarter: one line, two repeats.
  Arbeitnehmer(5, "Azubi, Anna");
  Wert(5, "Personengruppe", TVariant(102L));
  ASSERT_NE(Oeffne(4699, PtDate(1, 1, 2021), PtDate(31, 3, 2021)), nullptr);
  Auffrischen();
  // 1 in every month, 2 from February, 3 in January only (left by then), 4
  // never.
  EXPECT_EQ(T(5001), "6");
  EXPECT_EQ(Ausschluesse(), (std::vector<std::string>{"2 Eintritt=02.01.2021 M1 +0", "4 Austritt=30.01.2021 M1 +0",
                                                      "5 Personengruppe=102 M1 +2"}));
}

TEST_F(Ausschluss, IllnessAndTheModulesAbsences) {
  Seiten("", kZahl);
  // Quarterly: sickness (31) beginning in the period.
  Arbeitnehmer(1, "Krank, Im Quartal");
  Wert(1, "FehlzeitGrund", TVariant(31L));
  Wert(1, "FehlzeitVon", TVariant(PtString("10.05.2021")));
  Arbeitnehmer(2, "Krank, Davor");
  Wert(2, "FehlzeitGrund", TVariant(31L));
  Wert(2, "FehlzeitVon", TVariant(PtString("10.03.2021")));
  Arbeitnehmer(3, "Kind, Krank");
  Wert(3, "FehlzeitGrund", TVariant(21L));
  Wert(3, "FehlzeitVon", TVariant(PtString("10.05.2021")));
  ASSERT_NE(Oeffne(4399), nullptr);
  Auffrischen();
  EXPECT_EQ(T(5001), "2");
  EXPECT_EQ(Ausschluesse(), (std::vector<std::string>{"1 Fehlzeit=Krankheit M0 +0"}));

  // Monthly: the module's absences covering a month.
  m_lohn->m_Walk.clear();
  Arbeitnehmer(4, "Fehlt, Ab Mai");
  Wert(4, "FehlzeitVonZMV", TVariant(PtString("15.05.2021")));
  Arbeitnehmer(5, "Fehlt, Im April");
  Wert(5, "FehlzeitVonZMV", TVariant(PtString("01.04.2021")));
  Wert(5, "FehlzeitBisZMV", TVariant(PtString("20.04.2021")));
  Arbeitnehmer(6, "Fehlt, Nie");
  ASSERT_NE(Oeffne(4699), nullptr);
  Auffrischen();
  // 4 in April, 5 in May and June, 6 in every month.
  EXPECT_EQ(T(5001), "6");
  EXPECT_EQ(Ausschluesse(), (std::vector<std::string>{"4 Fehlzeit=1 M5 +1", "5 Fehlzeit=1 M4 +0"}));
}

TEST_F(Ausschluss, TheAnnualSurveyWantsTheWholeYear) {
  Seiten("GlobalFilter(!Steuerklasse:5-6)", kZahl);
  Arbeitnehmer(1, "Ganz, Jahr");
  Arbeitnehmer(2, "Spaet, Eingetreten");
  m_lohn->Setze(2, 2, "AbrMonatFirst", 1, TVariant(PtString("01.03.2020")));
  Arbeitnehmer(3, "Frueh, Ausgetreten");
  m_lohn->Setze(2, 3, "Austritt", 1, TVariant(PtString("30.06.2020")));
  Arbeitnehmer(4, "Steuer, Wechsel");
  Wert(4, "Steuerklasse", TVariant(1L), PtDate(1, 1, 2020), PtDate(31, 7, 2020));
  Wert(4, "Steuerklasse", TVariant(5L), PtDate(1, 8, 2020), PtDate(31, 12, 2020));
  Arbeitnehmer(5, "Januar, Eintritt");
  Wert(5, "Eintritt", TVariant(PtString("15.01.2020")));
  ASSERT_NE(Oeffne(4599, PtDate(1, 1, 2020), PtDate(31, 12, 2020)), nullptr);
  Auffrischen();
  EXPECT_EQ(T(5001), "1");
  EXPECT_EQ(Ausschluesse(), (std::vector<std::string>{"2 Eintritt=Monat 1 M0 +0", "3 Austritt=Monat 6 M0 +0",
                                                      "4 Steuerklasse=5 M0 +0", "5 Eintritt=15.01.2020 M0 +0"}));
}

TEST_F(Ausschluss, TheExclusionListOrdersAndMergesItsLines) {
  Seiten("", kZahl);
  ASSERT_NE(Oeffne(4699), nullptr);
  ZMVBerKlasse4406* k = Klasse();
  ASSERT_NE(k, nullptr);
  auto zeile = [](unsigned long key, const char* feld, const char* wert, int monat) {
    ProtokollEintrag z(key);
    z.m_sFeld = PtString(feld);
    z.m_sWert = PtString(wert);
    z.m_nMonat = monat;
    return z;
  };
  k->FuegeAusschlussHinzu(zeile(12, "A", "x", 4));
  k->FuegeAusschlussHinzu(zeile(7, "A", "x", 4));
  k->FuegeAusschlussHinzu(zeile(7, "A", "x", 5));   // a later month: a repeat
  k->FuegeAusschlussHinzu(zeile(7, "A", "x", 5));   // counted again
  k->FuegeAusschlussHinzu(zeile(7, "A", "y", 4));   // the same month: dropped
  k->FuegeAusschlussHinzu(zeile(7, "B", "1", 6));   // another field, later
  k->FuegeAusschlussHinzu(zeile(12, "B", "0", 3));  // another field, earlier
  k->FuegeAusschlussHinzu(zeile(9, "Leistungsgruppe", "0", 4));
  k->FuegeAusschlussHinzu(zeile(12 | (1ul << 27), "A", "x", 4));
  EXPECT_EQ(Ausschluesse(),
            (std::vector<std::string>{"7 A=x M4 +2", "7 B=1 M6 +0", "9 Leistungsgruppe=Ausschluss M4 +0",
                                      "12 B=Nicht gesetzt M3 +0", "12 A=x M4 +0", "12 A=x M4 +0"}));
  k->LoescheAusschluesse();
  const std::vector<ProtokollEintrag>* liste = nullptr;
  EXPECT_EQ(k->GetAusschlussListe(liste), -1);
}

}  // namespace
