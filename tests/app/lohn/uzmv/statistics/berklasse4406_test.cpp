// The survey's calculation class in its window: the events of a refresh,
// each page evaluated once, the survey master data, the rights and a
// failing payroll, the progress display.
#include <algorithm>
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "bbase/zmvfunc.h"
#include "erhebung.h"
#include "form/felddefinition/fielddefinition.h"
#include "objdb/ptbase.h"
#include "trq/tlohnproject.h"
#include "vakit/messagequeue.h"

namespace {

using Klasse4406 = Erhebung;

const std::string kZahl4406 = Feld(5001, "number", "Formel([Anzahl])", 10);

TEST(ZMVBerKlasse4406Tabellen, TheItemIdsOfTheReports) {
  EXPECT_EQ(ZMVBerKlasse4406::GetVerdienstFeldId(0), 1144u);
  EXPECT_EQ(ZMVBerKlasse4406::GetVerdienstFeldId(12), 1154u);
  EXPECT_EQ(ZMVBerKlasse4406::GetVerdienstFeldId(31), 1175u);
  EXPECT_EQ(ZMVBerKlasse4406::GetVerdienstFeldId(32), 0u);
  EXPECT_EQ(ZMVBerKlasse4406::GetVerdienstFeldId(-1), 0u);
  EXPECT_EQ(ZMVBerKlasse4406::GetArbeiterFeldId(0), 1185u);
  EXPECT_EQ(ZMVBerKlasse4406::GetArbeiterFeldId(23), 1208u);
  EXPECT_EQ(ZMVBerKlasse4406::GetArbeiterFeldId(24), 0u);
  EXPECT_EQ(ZMVBerKlasse4406::GetJahresFeldId(4), 2140u);
  EXPECT_EQ(ZMVBerKlasse4406::GetJahresFeldId(8), 0u);
  // The 32 earnings ids are 1144 to 1175, each once.
  std::vector<unsigned int> ids;
  for (int i = 0; i < 32; ++i) ids.push_back(ZMVBerKlasse4406::GetVerdienstFeldId(i));
  std::sort(ids.begin(), ids.end());
  for (int i = 0; i < 32; ++i) EXPECT_EQ(ids[static_cast<size_t>(i)], 1144u + static_cast<unsigned int>(i));
}

TEST_F(Klasse4406, EventsThePageDefinitionAndEachPageOnce) {
  Seiten("Report(verrquar)ProtoReihenfolge(5001, 5002)Bezeichung(A=a)", kZahl4406 + Feld(5005, "check", "", 40),
         "Report(verrep)ProtoReihenfolge(9)", Feld(5002, "number", "Formel([Anzahl])", 10));
  Arbeitnehmer(7, "Muster, Max");
  ASSERT_NE(Oeffne(4699), nullptr);
  ZMVBerKlasse4406* k = Klasse();
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->OnEvent(8, 0), 0);
  EXPECT_EQ(Boxen(), (std::vector<std::string>{"Evt ??"}));
  Auffrischen();
  EXPECT_EQ(T(5001), "3");
  m_view->ShowPage(2);
  EXPECT_EQ(T(5002), "3");
  // Each page walked the period's list once.
  EXPECT_EQ(m_lohn->FragenNach("Anzahl").size(), 2u);
  // The last page's report key; the first page's protocol order.
  EXPECT_EQ(k->GetReportKey(), "verrep");
  EXPECT_EQ(k->GetProtokollReihenfolge(0), 5001u);
  EXPECT_EQ(k->GetProtokollReihenfolge(1), 5002u);
  EXPECT_EQ(k->GetProtokollReihenfolge(2), 0u);
  // Items with a formula are computed by the class, a check box gets an
  // item of its own without one.
  ASSERT_NE(k->GetAuswertungsFeld(5005), nullptr);
  EXPECT_FALSE(k->GetAuswertungsFeld(5005)->HatFormel());
  EXPECT_NE(k->BerechneFeld(0, 5001), 0);
  EXPECT_EQ(k->BerechneFeld(0, 5005), 0);
  // Switching pages evaluates nothing; a second refresh starts over.
  m_view->ShowPage(1);
  EXPECT_EQ(m_lohn->FragenNach("Anzahl").size(), 2u);
  Auffrischen();
  m_view->ShowPage(2);
  EXPECT_EQ(T(5002), "3");
  EXPECT_EQ(m_lohn->FragenNach("Anzahl").size(), 4u);
  // Each value was read once per employee, name and month in a refresh.
  EXPECT_EQ(m_lohn->FragenNach("AbrMonatLast").size(), 2u);
  EXPECT_EQ(m_lohn->FragenNach("Eintritt").size(), 6u);
}

TEST_F(Klasse4406, OnlyTheSurveyGroupsEvaluate) {
  Seiten("", kZahl4406);
  Arbeitnehmer(7, "Muster, Max");
  ASSERT_NE(Oeffne(4799, PtDate(1, 4, 2021), PtDate(30, 6, 2021), {{5001, "77"}}), nullptr);
  Auffrischen();
  ASSERT_NE(Klasse(), nullptr);
  EXPECT_NE(Klasse()->GetAuswertungsFeld(5001), nullptr);
  EXPECT_EQ(T(5001), "77");
  EXPECT_TRUE(m_lohn->FragenNach("Anzahl").empty());
}

TEST_F(Klasse4406, ACancelledPayrollCountsInTheQuarterlySurveysOnly) {
  Seiten("", kZahl4406);
  Arbeitnehmer(7, "Muster, Max");
  Arbeitnehmer(8, "Storno, Stefan");
  m_lohn->Setze(2, 8, "IsStorniert", 1, TVariant(1L));
  ASSERT_NE(Oeffne(4399), nullptr);
  Auffrischen();
  EXPECT_EQ(T(5001), "2");
  ASSERT_NE(Oeffne(4699), nullptr);
  Auffrischen();
  EXPECT_EQ(T(5001), "3");
}

// More employees than one read takes: each step of the run reads many
// employees at once, and every employee counts as if read alone, cancelled
// ones among them in every block.
TEST_F(Klasse4406, ManyEmployeesAreReadTogetherAndCountEachAsAlone) {
  Seiten("", kZahl4406);
  constexpr unsigned long kErster = 100, kAnzahl = 40;
  for (unsigned long key = kErster; key < kErster + kAnzahl; ++key) Arbeitnehmer(key, "Muster, Max");
  int storniert = 0;
  for (unsigned long key = kErster + 5; key < kErster + kAnzahl; key += 9, ++storniert)
    m_lohn->Setze(2, key, "IsStorniert", 1, TVariant(1L));
  ASSERT_NE(Oeffne(4399), nullptr);
  m_lohn->m_nGetWerte = 0;
  Auffrischen();
  EXPECT_EQ(T(5001), std::to_string(kAnzahl));
  EXPECT_LT(m_lohn->m_nGetWerte, static_cast<int>(kAnzahl));
  ASSERT_NE(Oeffne(4699), nullptr);
  m_lohn->m_nGetWerte = 0;
  Auffrischen();
  EXPECT_EQ(T(5001), std::to_string(3 * (kAnzahl - storniert)));
  EXPECT_LT(m_lohn->m_nGetWerte, static_cast<int>(kAnzahl));
}

TEST_F(Klasse4406, TheProgressDisplay) {
  Seiten("", kZahl4406);
  Arbeitnehmer(7, "Muster, Max");
  Arbeitnehmer(8, "Muster, Erika");
  auto texte = [&] {
    std::vector<std::string> out;
    for (size_t i = 0; i < u.m_display.m_progress.size(); ++i) {
      const std::string t = u.m_display.m_progress[i].Utf8();
      if (t.rfind("Aktualisierung", 0) == 0) continue;
      out.push_back(t + " " + std::to_string(u.m_display.m_progressPercent[i]));
    }
    u.m_display.m_progress.clear();
    u.m_display.m_progressPercent.clear();
    return out;
  };
  ASSERT_NE(Oeffne(4399), nullptr);
  (void)texte();
  Auffrischen();
  EXPECT_EQ(texte(), (std::vector<std::string>{
                         "Daten werden ausgewertet (Seite 1 ).... 0", "Daten werden ausgewertet (Seite 1 ).... 50",
                         "Daten werden ausgewertet (Seite 1 ).... 16", " 0", "Protokoll wird erstellt.... 0",
                         "Protokoll wird erstellt.... 50", "Protokoll wird erstellt.... 16", " 0", " 0"}));
  ASSERT_NE(Oeffne(4699), nullptr);
  (void)texte();
  Auffrischen();
  const std::vector<std::string> monate = texte();
  ASSERT_GE(monate.size(), 8u);
  EXPECT_EQ(monate[0], "Daten werden ausgewertet  0");
  EXPECT_EQ(monate[1], "Daten werden ausgewertet (Seite 1 AN: 7 Muster, Max Monat: 04.2021).... 16");
  EXPECT_EQ(monate[3], "Daten werden ausgewertet (Seite 1 AN: 7 Muster, Max Monat: 06.2021).... 50");
  EXPECT_EQ(monate[6], "Daten werden ausgewertet (Seite 1 AN: 8 Muster, Erika Monat: 06.2021).... 37");
  EXPECT_EQ(monate[7], " 0");
}

TEST_F(Klasse4406, TheSurveyMasterData) {
  std::string seite;
  int y = 10;
  const std::vector<std::pair<int, const char*>> stichworte = {
      {2000, "QUARTAL"},   {2001, "FA_BETRIEB1"}, {2005, "FA_ANSPRECH"}, {2006, "FA_TELEFON"},  {2007, "FA_TELEFAX"},
      {2008, "FA_EMAIL"},  {2003, "FA_BETRNR"},   {2004, "FA_WZWEIG"},   {2009, "FA_TARREGEL"}, {1310, "FA_ABS1"},
      {1311, "FA_ABS2"},   {1312, "FA_ABS3"},     {1313, "FA_ABSPLZ"},   {1314, "FA_ABSOrt"},   {2010, "FA_EMPF1"},
      {1136, "FA_EMPF2"},  {1137, "FA_EMPF3"},    {1138, "FA_EMPF4"},    {1139, "FA_PLZ"},      {1140, "FA_ORT"},
      {1141, "FA_BETRIEB2"}, {5100, "GIBTSNICHT"}};
  for (const auto& [id, wort] : stichworte) {
    seite += Feld(id, "edit", std::string("MASTAMM(") + wort + ")", y);
    y += 22;
  }
  for (int id : {1401, 1402, 1403, 1404, 1405}) {
    seite += Feld(id, "check", "", y);
    y += 22;
  }
  seite += Feld(1300, "edit", "", y) + Feld(5101, "edit", "", y + 22);
  Seiten("", seite);
  // The client's master-data form.
  SchreibeStammdaten(u, {
      {1100, "Lohmann"},      {1110, "0231 1"},   {1120, "0231 2"},    {1130, "a@b.de"},      {1140, "Werk"},
      {1150, "Hafen"},        {1160, "876543214"}, {1170, "Metall"},   {1180, "Tarifvertrag"}, {1250, "Absender"},
      {1260, "Lohnbüro"},     {1270, "Weg 1"},    {1290, "44139"},     {1300, "Dortmund"},    {1190, "Amt"},
      {1200, "Statistik"},    {1210, "Referat"},  {1220, "Postfach 1"}, {1230, "40001"},      {1240, "Düsseldorf"},
      {1401, "1"},            {1404, "1"}});
  if (HasFatalFailure()) return;

  ASSERT_NE(Oeffne(4699, PtDate(1, 10, 2015), PtDate(31, 12, 2015), {{5100, "alt"}}), nullptr);
  // Locked after loading: the master data is changed in its own dialogs.
  for (UINT id : {2000u, 1310u, 1401u, 1405u, 1300u, 1140u}) EXPECT_FALSE(m_view->FindItem(id)->IsWindowEnabled()) << id;
  EXPECT_TRUE(m_view->FindItem(5101)->IsWindowEnabled());
  Auffrischen();
  const std::map<UINT, std::string> erwartet = {
      {2000, "4. Quartal 2015"}, {2001, "Werk"},       {2005, "Lohmann"},   {2006, "0231 1"},   {2007, "0231 2"},
      {2008, "a@b.de"},          {2003, "876543214"},  {2004, "Metall"},     {2009, ""},         {1310, "Absender"},
      {1311, "Lohnbüro"},        {1312, "Weg 1"},      {1313, "44139"},      {1314, "Dortmund"}, {2010, "Amt"},
      {1136, "Statistik"},       {1137, "Referat"},    {1138, "Postfach 1"}, {1139, "40001"},    {1140, "Düsseldorf"},
      {1141, "Hafen"},           {5100, ""}};
  for (const auto& [id, text] : erwartet) EXPECT_EQ(T(id), text) << id;
  // An unknown keyword empties the item, which the class fills from now on.
  ASSERT_NE(m_view->GetZMVDocument()->FindFieldDefinition(5100), nullptr);
  EXPECT_EQ(m_view->GetZMVDocument()->FindFieldDefinition(5100)->GetGesamtTyp(), 5);
  // The wage-agreement boxes from the record; their labels stay.
  EXPECT_EQ(m_view->GetCheck(1401), 1);
  EXPECT_EQ(m_view->GetCheck(1402), 0);
  EXPECT_EQ(m_view->GetCheck(1404), 1);
  // Before 2012 the wage agreement is a text.
  ZMVFunc::Use2012(2011);
  Auffrischen();
  EXPECT_EQ(T(2009), "Tarifvertrag");
  ZMVFunc::Use2012(2021);

  // The quarter of the period's start.
  const struct {
    PtDate von;
    const char* text;
  } quartale[] = {{PtDate(1, 1, 2021), "1. Quartal 2021"}, {PtDate(1, 2, 2021), "1. Quartal 2021"},
                  {PtDate(1, 4, 2016), "2. Quartal 2016"}, {PtDate(1, 7, 2021), "3. Quartal 2021"},
                  {PtDate(1, 10, 2015), "4. Quartal 2015"}};
  for (const auto& q : quartale) {
    ASSERT_NE(Oeffne(4699, q.von, PtDate(q.von).AddMonths(3)), nullptr);
    PtString text;
    Klasse()->GetQuartalsText(text);
    EXPECT_EQ(text.Utf8(), q.text);
  }
}

TEST_F(Klasse4406, TheWageAgreementBoxesExcludeEachOther) {
  Seiten("", Feld(1401, "check", "", 10) + Feld(1402, "check", "", 40) + Feld(1403, "check", "", 70) +
                 Feld(1404, "check", "", 100) + Feld(1405, "check", "", 130));
  ASSERT_NE(Oeffne(4699), nullptr);
  auto klicke = [&](UINT id) {
    (void)m_view->SetCheck(id, 1);
    m_view->SendMessage(WM_COMMAND, id);
  };
  auto haken = [&] {
    std::string s;
    for (UINT id = 1401; id <= 1405; ++id) s += m_view->GetCheck(id) ? "x" : ".";
    return s;
  };
  klicke(1405);
  klicke(1403);
  EXPECT_EQ(haken(), "..x..");
  klicke(1402);
  klicke(1401);
  EXPECT_EQ(haken(), "x.x..");
  klicke(1404);
  EXPECT_EQ(haken(), "x..x.");
}

TEST_F(Klasse4406, ASurveyWithoutPeriodSaysSoAndItsRefreshSaysWhatItDid) {
  Seiten("Report(verrquar)", kZahl4406 + Feld(2000, "edit", "MASTAMM(QUARTAL)", 40));
  Arbeitnehmer(7, "Muster, Max");
  // A new survey: no period until one is chosen; its refresh evaluates
  // nothing and says why.
  ASSERT_NE(Oeffne(4699, PtDate::Null(), PtDate::Null(), {{5001, "77"}}), nullptr);
  Auffrischen();
  EXPECT_EQ(T(2000), "noch nicht gewählt");
  EXPECT_EQ(T(5001), "77");
  EXPECT_EQ(Statuszeile(), std::string("Nicht aufgefrischt: ") + ZMVBerKlasse4406::kOhneZeitraum);
  EXPECT_TRUE(Boxen().empty());
  // With its quarter: evaluated, the protocol filed, and the line names
  // the survey, its quarter and the protocol's list (text and PDF, relative
  // to the data folder).
  ASSERT_NE(Oeffne(4699, PtDate(1, 4, 2021), PtDate(30, 6, 2021)), nullptr);
  Auffrischen();
  EXPECT_EQ(T(2000), "2. Quartal 2021");
  EXPECT_EQ(T(5001), "3");  // one employee, counted in each month
  EXPECT_EQ(Boxen(), std::vector<std::string>{"Das Protokoll wurde im Listenmanager abgestellt!"});
  const std::string zeile = Statuszeile();
  const std::regex muster("Aufgefrischt: „[^“]+“( \\([^)]*\\))?, 2\\. Quartal 2021; Protokoll: Liste (\\d{4}) "
                          "\\(listen/(\\d{4})\\.txt, listen/(\\d{4})\\.pdf\\)\\.");
  std::smatch teile;
  ASSERT_TRUE(std::regex_match(zeile, teile, muster)) << zeile;
  EXPECT_EQ(teile[2], teile[3]);
  EXPECT_EQ(teile[2], teile[4]);
}

class OhneLohnrecht : public Erhebung {
 protected:
  OhneLohnrecht() : Erhebung({}) {}
};

TEST_F(OhneLohnrecht, NoTotalsWithoutTheRightToThePayroll) {
  Seiten("", kZahl4406 + Feld(2000, "edit", "MASTAMM(QUARTAL)", 40));
  Arbeitnehmer(7, "Muster, Max");
  ASSERT_NE(Oeffne(4699, PtDate(1, 4, 2021), PtDate(30, 6, 2021), {{5001, "77"}}), nullptr);
  Auffrischen();
  EXPECT_EQ(T(5001), "77");
  EXPECT_TRUE(m_lohn->FragenNach("Anzahl").empty());
  EXPECT_TRUE(m_lohn->FragenNach("NameVorname").empty());
  // The master data is no payroll: it is filled.
  EXPECT_EQ(T(2000), "2. Quartal 2021");
  EXPECT_EQ(u.m_display.Lines(),
            (std::vector<std::string>{"F: Die Verdiensterhebung wird nicht aus der Lohnabrechnung ausgewertet: Keine "
                                      "ausreichenden Rechte vorhanden."}));
  EXPECT_EQ(Statuszeile(), "Nicht aufgefrischt: Keine ausreichenden Rechte für die Lohnabrechnung.");
}

// The client's master-data form can be neither read nor made again: no
// page is evaluated (its establishment filter would be missing), the items
// stay as they were, and the refresh says why.
TEST_F(Klasse4406, AFailingMasterDataReadLeavesThePagesAsTheyWere) {
  Seiten("", kZahl4406 + Feld(2001, "edit", "MASTAMM(FA_BETRIEB1)", 40), "",
         Feld(5002, "number", "Formel([Anzahl])", 10));
  Arbeitnehmer(7, "Muster, Max");
  SchreibeStammdaten(u, {{1140, "Werk"}});
  if (HasFatalFailure()) return;
  ASSERT_NE(Oeffne(4699, PtDate(1, 4, 2021), PtDate(30, 6, 2021), {{5001, "77"}, {2001, "alt"}, {5002, "78"}}),
            nullptr);
  PtBase* base = u.Mandant()->GetBase();
  ASSERT_EQ(base->Exec("DELETE FROM zmv_formular WHERE topf_id = 0 AND typ = 0"), 0);
  ASSERT_EQ(base->Exec("CREATE TEMP TRIGGER kein_stamm BEFORE INSERT ON zmv_formular "
                       "WHEN NEW.topf_id = 0 AND NEW.typ = 0 BEGIN SELECT RAISE(ABORT, 'Stammdaten'); END"),
            0);
  Auffrischen();
  EXPECT_EQ(T(5001), "77");
  EXPECT_EQ(T(2001), "alt");
  m_view->ShowPage(2);
  EXPECT_EQ(T(5002), "78");
  EXPECT_EQ(u.m_display.Lines(), (std::vector<std::string>{"F: Die Stammdaten der Firma konnten nicht gelesen werden; "
                                                           "die Verdiensterhebung wurde nicht ausgewertet."}));
  EXPECT_EQ(Statuszeile(), "Nicht aufgefrischt: Die Stammdaten der Firma konnten nicht gelesen werden.");
  // Once the form can be made again, the next refresh evaluates.
  ASSERT_EQ(base->Exec("DROP TRIGGER kein_stamm"), 0);
  u.m_display.m_shown.clear();
  Auffrischen();
  m_view->ShowPage(1);
  EXPECT_EQ(T(5001), "3");
  EXPECT_TRUE(u.m_display.Lines().empty());
}

TEST_F(Klasse4406, AFailingPayrollReadLeavesThePageAsItWas) {
  Seiten("", kZahl4406, "", Feld(5002, "number", "Formel([Anzahl])", 10));
  Arbeitnehmer(7, "Muster, Max");
  Arbeitnehmer(8, "Muster, Erika");
  ASSERT_NE(Oeffne(4699, PtDate(1, 4, 2021), PtDate(30, 6, 2021), {{5001, "77"}, {5002, "78"}}), nullptr);
  // The read of many fails: nothing of the page is written.
  m_lohn->m_nGetWerteRc = -5;
  Auffrischen();
  EXPECT_EQ(T(5001), "77");
  m_view->ShowPage(2);
  EXPECT_EQ(T(5002), "78");
  EXPECT_EQ(u.m_display.Lines(),
            (std::vector<std::string>{
                "F: Die Lohndaten konnten nicht gelesen werden; die Seite 1 der Verdiensterhebung wurde nicht "
                "ausgewertet.",
                "F: Die Lohndaten konnten nicht gelesen werden; die Seite 2 der Verdiensterhebung wurde nicht "
                "ausgewertet."}));
  EXPECT_EQ(Statuszeile(), "Nicht aufgefrischt: Die Lohndaten konnten nicht gelesen werden.");
  // The period's list cannot be read: the same.
  m_lohn->m_nGetWerteRc = 0;
  m_lohn->m_nListeRc = -3;
  u.m_display.m_shown.clear();
  Auffrischen();
  EXPECT_EQ(T(5001), "77");
  EXPECT_EQ(u.m_display.Lines().size(), 2u);
  // The list's count cannot be read: the same, not a page of nobody.
  m_lohn->m_nListeRc = 0;
  m_lohn->m_Sonder = [](const testsupport::LohnAttrappe::Frage& f, TVariant&, int& rc) {
    if (f.name != "Anzahl") return false;
    rc = -3;
    return true;
  };
  u.m_display.m_shown.clear();
  Auffrischen();
  EXPECT_EQ(T(5001), "77");
  EXPECT_EQ(u.m_display.Lines().size(), 2u);
  // A row of the list cannot be read (a database error, or a row the count
  // promised that is not there): the same, not a page without that
  // employee.
  for (const std::pair<long, int>& fall : {std::pair<long, int>{1, TLohnProject::Lesefehler}, {0, -1}}) {
    const long zeile = fall.first;
    m_lohn->m_Sonder = [fall](const testsupport::LohnAttrappe::Frage& f, TVariant& wert, int& rc) {
      if (f.index != TLohnProject::IndexZeile || wert.AsLong() != fall.first) return false;
      rc = fall.second;
      return true;
    };
    u.m_display.m_shown.clear();
    Auffrischen();
    EXPECT_EQ(T(5001), "77") << zeile;
    EXPECT_EQ(u.m_display.Lines().size(), 2u) << zeile;
  }
  // Readable again: the totals.
  m_lohn->m_Sonder = nullptr;
  Auffrischen();
  EXPECT_EQ(T(5001), "6");
}

}  // namespace
