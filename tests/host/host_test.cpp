#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>

#include "hostdienst/datenordner.h"
#include "hostdienst/lohnprojekt.h"
#include "instkonf/instkonf.h"
#include "hostdienst/modul.h"
#include "support/demodaten.h"
#include "support/testsupport.h"
#include "trq/tlohnproject.h"
#include "vakit/arbeitsordner.h"

namespace {
class LohnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TProject* p = nullptr;
    ASSERT_EQ(m_demo.Mandant()->GetProject(7, 0, p), 0);
    m_lohn.Reset(static_cast<TLohnProject*>(p));
  }
  testsupport::DemoDaten m_demo;
  TRef<TLohnProject> m_lohn;
};
const PtDate kNull = PtDate::Null();
namespace fs = std::filesystem;
}  // namespace

TEST_F(LohnTest, ValuesByNameKindAndIndex) {
  TVariant v;
  EXPECT_EQ(m_lohn->GetWert(1, 1001, "DEUEVDfuAbgBetrNr", kNull, kNull, v, 1), 0);
  EXPECT_EQ(v.GetKind(), TVariant::String);
  EXPECT_EQ(v.AsString(), "87654322");
  EXPECT_EQ(m_lohn->GetWert(2, 1, "Brutto", kNull, kNull, v, 1), 0);
  EXPECT_EQ(v.GetKind(), TVariant::Double);
  EXPECT_DOUBLE_EQ(v.AsDouble(), 3250.0);
  EXPECT_EQ(m_lohn->GetWert(2, 1, "FehlzeitBis", kNull, kNull, v, 1), 0);
  EXPECT_EQ(v.AsString(), "14.04.2021");
  TVariant untouched(PtString("vorher"));
  EXPECT_EQ(m_lohn->GetWert(2, 1, "GibtEsNicht", kNull, kNull, untouched, 1), -1);
  EXPECT_EQ(untouched.AsString(), "vorher");
  PtString text;
  EXPECT_EQ(m_lohn->GetWertFormatted(2, 2, "Brutto", kNull, kNull, text, 1), 0);
  EXPECT_EQ(text, "4.120,50");
}

TEST_F(LohnTest, ValuesByPeriod) {
  TVariant v;
  ASSERT_EQ(m_lohn->SetWert(2, 1, "Stundenlohn", PtDate(1, 1, 2020), PtDate(31, 12, 2020), (v = TVariant(18.5)), 1), 0);
  ASSERT_EQ(m_lohn->SetWert(2, 1, "Stundenlohn", PtDate(1, 1, 2021), kNull, (v = TVariant(19.25)), 1), 0);
  TVariant r;
  ASSERT_EQ(m_lohn->GetWert(2, 1, "Stundenlohn", PtDate(1, 6, 2020), PtDate(30, 6, 2020), r, 1), 0);
  EXPECT_DOUBLE_EQ(r.AsDouble(), 18.5);
  ASSERT_EQ(m_lohn->GetWert(2, 1, "Stundenlohn", PtDate(1, 3, 2021), PtDate(31, 3, 2021), r, 1), 0);
  EXPECT_DOUBLE_EQ(r.AsDouble(), 19.25);
  EXPECT_EQ(m_lohn->GetWert(2, 1, "Stundenlohn", PtDate(1, 3, 2019), PtDate(31, 3, 2019), r, 1), -1);
  // One day (its date bound once for both bounds) at the edges of the
  // rows, and a period over both rows: the one that starts last.
  const struct {
    PtDate von, bis;
    double erwartet;  // 0: none
  } kFaelle[] = {
      {PtDate(31, 12, 2020), PtDate(31, 12, 2020), 18.5}, {PtDate(1, 1, 2021), PtDate(1, 1, 2021), 19.25},
      {PtDate(1, 1, 2020), PtDate(1, 1, 2020), 18.5},     {PtDate(31, 12, 2019), PtDate(31, 12, 2019), 0},
      {PtDate(1, 12, 2020), PtDate(31, 1, 2021), 19.25},  {PtDate(1, 12, 2019), PtDate(31, 1, 2020), 18.5},
  };
  for (const auto& fall : kFaelle) {
    TVariant w;
    const int rc = m_lohn->GetWert(2, 1, "Stundenlohn", fall.von, fall.bis, w, 1);
    EXPECT_EQ(rc, fall.erwartet == 0 ? -1 : 0) << fall.von.ToString().Utf8() << "-" << fall.bis.ToString().Utf8();
    if (rc == 0) {
      EXPECT_DOUBLE_EQ(w.AsDouble(), fall.erwartet) << fall.von.ToString().Utf8();
    }
  }
}

TEST_F(LohnTest, TheRowThatStartsLastAndTheClientsOwnBeforeTheCommonOne) {
  TVariant v;
  auto setze = [&](int typ, unsigned long key, const PtDate& von, const PtDate& bis, const char* wert) {
    ASSERT_EQ(m_lohn->SetWert(typ, key, "Satz", von, bis, (v = TVariant(PtString(wert))), 1), 0);
  };
  auto lies = [&](int typ, unsigned long key, const PtDate& am) {
    TVariant r;
    return m_lohn->GetWert(typ, key, "Satz", am, am, r, 1) == 0 ? r.AsString().Utf8() : std::string("-");
  };
  // Client values: common ones under key 0, the client's own under its number.
  setze(1, 0, kNull, kNull, "gemeinsam offen");
  setze(1, 0, PtDate(1, 1, 2021), kNull, "gemeinsam 2021");
  setze(1, 1001, PtDate(1, 6, 2020), kNull, "eigen 6.2020");
  setze(1, 1001, PtDate(1, 1, 2021), PtDate(31, 3, 2021), "eigen 1-3.2021");
  setze(2, 1, PtDate(1, 1, 2020), kNull, "AN 1");
  setze(2, 2, PtDate(1, 1, 2021), kNull, "AN 2");
  const struct {
    int typ;
    unsigned long key;
    PtDate am;
    const char* erwartet;
  } kFaelle[] = {
      {1, 1001, PtDate(1, 1, 2019), "gemeinsam offen"},  // only the open common row is valid then
      {1, 1001, PtDate(1, 7, 2020), "eigen 6.2020"},     // the own row starts later than the open one
      {1, 1001, PtDate(1, 2, 2021), "eigen 1-3.2021"},   // equal start: the own row before the common one
      {1, 1001, PtDate(1, 5, 2021), "gemeinsam 2021"},   // a later start wins over the own row
      {1, 0, PtDate(1, 7, 2020), "gemeinsam offen"},     // key 0 sees the common rows only
      {1, 1002, PtDate(1, 7, 2020), "gemeinsam offen"},  // another client's key does not see 1001's rows
      {2, 1, PtDate(1, 5, 2021), "AN 1"},                // an employee sees neither another's nor key 0's rows
      {2, 3, PtDate(1, 5, 2021), "-"},
  };
  for (const auto& fall : kFaelle)
    EXPECT_EQ(lies(fall.typ, fall.key, fall.am), fall.erwartet) << fall.typ << "/" << fall.key << " " << fall.am.ToString().Utf8();
  setze(2, 0, kNull, kNull, "AN 0");
  EXPECT_EQ(lies(2, 3, PtDate(1, 5, 2021)), "-");
}

// A read of many answers each request as its own read does: stored values of
// every kind, the row that starts last, the client's own row before the
// common one, missing values, the employee record's values, the settled
// months, formatted texts, the index codes below 0 and the values of the
// employee list's current row; in more requests than one statement takes.
// An SQL error is an error, not missing values.
TEST_F(LohnTest, ManyValuesReadTogetherAnswerAsTheirOwnReads) {
  TVariant v;
  ASSERT_EQ(m_lohn->SetWert(1, 0, "Satz", kNull, kNull, (v = TVariant(PtString("gemeinsam"))), 1), 0);
  ASSERT_EQ(m_lohn->SetWert(1, 1001, "Satz", PtDate(1, 1, 2021), kNull, (v = TVariant(PtString("eigen"))), 1), 0);
  ASSERT_EQ(m_lohn->SetWert(1, 0, "Satz", PtDate(1, 1, 2021), kNull, (v = TVariant(PtString("gemeinsam 2021"))), 1),
            0);
  ASSERT_EQ(m_lohn->SetWert(2, 1, "Stundenlohn", PtDate(1, 1, 2020), PtDate(31, 12, 2020), (v = TVariant(18.5)), 1), 0);
  ASSERT_EQ(m_lohn->SetWert(2, 1, "Stunden", PtDate(1, 1, 2021), kNull, (v = TVariant(38L)), 1), 0);
  ASSERT_EQ(m_lohn->SetWert(2, 1, "AbrMonatFirst", kNull, kNull, (v = TVariant(PtString("01.01.2021"))), 1), 0);
  ASSERT_EQ(m_lohn->SetWert(2, 1, "AbrMonatLast", kNull, kNull, (v = TVariant(PtString("31.03.2021"))), 1), 0);

  const PtDate tage[] = {kNull, PtDate(1, 6, 2020), PtDate(15, 2, 2021), PtDate(1, 5, 2021)};
  const struct {
    int typ;
    unsigned long key;
    const char* name;
    int index;
  } kWerte[] = {
      {1, 1001, "Satz", 1},          {1, 0, "Satz", 1},           {1, 1002, "Satz", 1},
      {1, 1001, "DEUEVDfuAbgBetrNr", 1}, {2, 1, "Brutto", 1},     {2, 2, "Brutto", 1},
      {2, 1, "Stundenlohn", 1},      {2, 1, "Stunden", 1},        {2, 1, "FehlzeitBis", 1},
      {2, 1, "FehlzeitBis", 2},      {2, 1, "GibtEsNicht", 1},    {2, 1, "name", 1},
      {2, 1, "NameVorname", 1},      {2, 1, "PersLfdNr", 1},      {2, 1, "Eintritt", 1},
      {2, 99, "name", 1},            {2, 1, "AbrMonatVon", 1},    {2, 1, "AbrMonatBis", 1},
      {2, 1, "AbrMonat", 1},         {3, 0, "Name", 1},           {2, 1, "", TLohnProject::IndexLfdNr},
      // The current row of the employee list, and an employee named.
      {2, 0, "NameVorname", TLohnProject::IndexAktuell}, {2, 0, "Stunden", TLohnProject::IndexAktuell},
      {2, 0, "Austritt", TLohnProject::IndexAktuell},    {2, 1, "Stunden", TLohnProject::IndexAktuell},
      {2, 0, "Anzahl", TLohnProject::IndexAktuell},
      // A value over the bounds: an employee's own, not the walk's row.
      {2, 1, "Stundenlohn", TLohnProject::IndexWert}, {2, 1, "Eintritt", TLohnProject::IndexWert},
      {2, 0, "Stunden", TLohnProject::IndexWert},
  };
  TVariant zeile;
  ASSERT_EQ(m_lohn->GetWert(2, 0, "keineStorniertenAN", kNull, kNull, zeile, TLohnProject::IndexErster), 0);
  ASSERT_EQ(m_lohn->GetWert(2, 0, "", kNull, kNull, (zeile = TVariant(0L)), TLohnProject::IndexZeile), 0);
  ASSERT_EQ(zeile.AsLong(), 1);
  std::vector<TLohnProject::WertAnfrage> anfragen;
  for (bool formatiert : {false, true})
    for (const auto& w : kWerte)
      for (const PtDate& tag : tage) {
        TLohnProject::WertAnfrage a;
        a.lohnType = w.typ;
        a.key = w.key;
        a.name = w.name;
        a.from = a.to = tag;
        a.index = w.index;
        a.bFormatiert = formatiert;
        anfragen.push_back(a);
      }
  ASSERT_GT(anfragen.size(), 64u);
  ASSERT_EQ(m_lohn->GetWerte(anfragen), 0);
  int gefunden = 0, fehlend = 0;
  for (const TLohnProject::WertAnfrage& a : anfragen) {
    const std::string fall = std::to_string(a.lohnType) + "/" + std::to_string(a.key) + " " + a.name.Utf8() + " " +
                             a.from.ToString().Utf8() + (a.bFormatiert ? " formatiert" : "");
    if (a.bFormatiert) {
      PtString text("vorher");
      const int rc = m_lohn->GetWertFormatted(a.lohnType, a.key, a.name, a.from, a.to, text, a.index);
      EXPECT_EQ(a.rc, rc) << fall;
      if (rc == 0) {
        EXPECT_EQ(a.text, text) << fall;
      }
    } else {
      TVariant wert;
      const int rc = m_lohn->GetWert(a.lohnType, a.key, a.name, a.from, a.to, wert, a.index);
      EXPECT_EQ(a.rc, rc) << fall;
      EXPECT_EQ(a.value.GetKind(), wert.GetKind()) << fall;
      EXPECT_EQ(a.value.AsString(), wert.AsString()) << fall;
    }
    (a.rc == 0 ? gefunden : fehlend)++;
  }
  // Both kinds of answer are among them.
  EXPECT_GT(gefunden, 40);
  EXPECT_GT(fehlend, 20);

  sqlite3* db = m_demo.Mandant()->GetBase()->Handle();
  ASSERT_EQ(sqlite3_exec(db, "ALTER TABLE lohn_wert RENAME TO lohn_wert_weg", nullptr, nullptr, nullptr), SQLITE_OK);
  std::vector<TLohnProject::WertAnfrage> eine(1);
  eine[0].lohnType = 2;
  eine[0].key = 1;
  eine[0].name = "Brutto";
  EXPECT_NE(m_lohn->GetWerte(eine), 0);
  ASSERT_EQ(sqlite3_exec(db, "ALTER TABLE lohn_wert_weg RENAME TO lohn_wert", nullptr, nullptr, nullptr), SQLITE_OK);
}

// The values of a name asked for many employees whose keys lie close
// together are read in one walk over their keys: each answer is still the
// one its own read gives, whatever the keys not asked between them hold,
// with a row per quarter, an open row, rows of another index, a name some
// employees lack, a re-entry's key far off, the record's own values of
// employees with and without a record, and the requests in any order.
// An SQL error in that walk is an error.
TEST_F(LohnTest, ANameOfManyEmployeesReadTogetherAnswersAsTheirOwnReads) {
  sqlite3* db = m_demo.Mandant()->GetBase()->Handle();
  for (int nr = 100; nr < 160; ++nr) {
    if (nr % 7 == 0) continue;  // without a record
    const std::string sql = "INSERT INTO lohn_arbeitnehmer(nr, lfd, name, vorname, eintritt, austritt) VALUES (" +
                            std::to_string(nr) + ", 0, 'Name" + std::to_string(nr) + "', 'Vorname', '2019" +
                            (nr % 2 ? "0101" : "0315") + "', '')";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  }
  TVariant v;
  const unsigned long kWiedereintritt = 7UL | (1UL << 27);
  std::vector<unsigned long> keys;
  for (unsigned long k = 100; k < 160; ++k) keys.push_back(k);
  keys.push_back(kWiedereintritt);
  for (const unsigned long k : keys) {
    const long n = static_cast<long>(k % 1000);
    ASSERT_EQ(m_lohn->SetWert(2, k, "Stunden", PtDate(1, 1, 2021), PtDate(31, 3, 2021), (v = TVariant(n)), 1), 0);
    ASSERT_EQ(m_lohn->SetWert(2, k, "Stunden", PtDate(1, 4, 2021), kNull, (v = TVariant(n + 1000)), 1), 0);
    ASSERT_EQ(m_lohn->SetWert(2, k, "Stunden", PtDate(1, 4, 2021), kNull, (v = TVariant(-1L)), 2), 0);
    if (k % 5 == 0) continue;  // without this name
    ASSERT_EQ(m_lohn->SetWert(2, k, "Brutto", PtDate(1, 5, 2021), PtDate(31, 5, 2021), (v = TVariant(2000.5 + n)), 1),
              0);
  }
  const PtDate tage[] = {kNull, PtDate(1, 2, 2021), PtDate(1, 4, 2021), PtDate(1, 5, 2021), PtDate(1, 7, 2021)};
  std::vector<TLohnProject::WertAnfrage> anfragen;
  for (const unsigned long k : keys) {
    if (k % 3 == 0) continue;  // not asked, between the keys asked
    for (const char* name : {"Stunden", "Brutto", "Eintritt", "NameVorname"})
      for (const PtDate& tag : tage) {
        TLohnProject::WertAnfrage a;
        a.lohnType = 2;
        a.key = k;
        a.name = name;
        a.from = a.to = tag;
        anfragen.push_back(a);
      }
  }
  std::reverse(anfragen.begin(), anfragen.end());
  ASSERT_EQ(m_lohn->GetWerte(anfragen), 0);
  int gefunden = 0, fehlend = 0;
  for (const TLohnProject::WertAnfrage& a : anfragen) {
    TVariant wert;
    const int rc = m_lohn->GetWert(a.lohnType, a.key, a.name, a.from, a.to, wert, a.index);
    const std::string fall = std::to_string(a.key) + " " + a.name.Utf8() + " " + a.from.ToString().Utf8();
    EXPECT_EQ(a.rc, rc) << fall;
    EXPECT_EQ(a.value.GetKind(), wert.GetKind()) << fall;
    EXPECT_EQ(a.value.AsString(), wert.AsString()) << fall;
    (a.rc == 0 ? gefunden : fehlend)++;
  }
  EXPECT_GT(gefunden, 350);
  EXPECT_GT(fehlend, 100);

  ASSERT_EQ(sqlite3_exec(db, "ALTER TABLE lohn_wert RENAME TO lohn_wert_weg", nullptr, nullptr, nullptr), SQLITE_OK);
  std::vector<TLohnProject::WertAnfrage> viele;
  for (unsigned long k = 100; k < 120; ++k) {
    TLohnProject::WertAnfrage a;
    a.lohnType = 2;
    a.key = k;
    a.name = "Stunden";
    viele.push_back(a);
  }
  EXPECT_NE(m_lohn->GetWerte(viele), 0);
  ASSERT_EQ(sqlite3_exec(db, "ALTER TABLE lohn_wert_weg RENAME TO lohn_wert", nullptr, nullptr, nullptr), SQLITE_OK);
}

TEST_F(LohnTest, EmployeeWalkAndRunningNumbers) {
  TVariant k;
  std::vector<long> keys;
  std::vector<std::string> names;
  for (int rc = m_lohn->GetWert(2, 0, "", kNull, kNull, k, -1); rc == 0;
       rc = m_lohn->GetWert(2, 0, "", kNull, kNull, k, -3)) {
    keys.push_back(k.AsLong());
    TVariant n;
    m_lohn->GetWert(2, 0, "NameVorname", kNull, kNull, n, -4);
    names.push_back(n.AsString().Utf8());
  }
  // Thomas Becker's and Paul Fischer's current records are their second
  // employments (running number 1).
  EXPECT_EQ(keys, (std::vector<long>{1, 2, 3, 4 | (1 << 27), 5, 6, 11, 12, 13 | (1 << 27)}));
  EXPECT_EQ(names, (std::vector<std::string>{"Schmidt, Anna", "Weber, Jürgen", "Öztürk, Elif", "Becker, Thomas",
                                             "Keller, Sophie", "Wolf, Markus", "Krüger, Jonas", "Schulz, Lena",
                                             "Fischer, Paul"}));
  TVariant n;
  EXPECT_EQ(m_lohn->GetWert(2, 0, "Anzahl", kNull, kNull, n, -4), 0);
  EXPECT_EQ(n.AsLong(), 9);
  EXPECT_EQ(m_lohn->GetWert(2, 1, "", kNull, kNull, n, -5), 0);
  EXPECT_EQ(n.AsLong(), 0);
  std::vector<unsigned long> inMonth;
  EXPECT_EQ(m_lohn->GetANinMonat(1, 0, PtDate(1, 3, 2021), inMonth), 0);
  EXPECT_EQ(inMonth, (std::vector<unsigned long>{1}));
  EXPECT_EQ(m_lohn->GetANinMonat(3, 0, PtDate(1, 3, 2019), inMonth), -1);
  int mode = 0;
  PtDate abr = kNull;
  EXPECT_EQ(m_lohn->GetAbrMonat(0, mode, abr), 0);
  EXPECT_EQ(abr, PtDate(1, 3, 2021));
}

TEST_F(LohnTest, TheEmployeeRecordsOfAPeriodByRow) {
  // Every record whose employment overlaps the period, by number and running
  // number: in the first quarter of 2021 both of Paul Fischer's, not Thomas
  // Becker's first; in the second quarter without those who left by March.
  const auto liste = [&](const PtDate& von, const PtDate& bis) {
    std::vector<long> keys;
    TVariant erster;
    if (m_lohn->GetWert(2, 0, "", von, bis, erster, TLohnProject::IndexErster) != 0) return keys;
    TVariant n;
    EXPECT_EQ(m_lohn->GetWert(2, 0, "Anzahl", kNull, kNull, n, TLohnProject::IndexAktuell), 0);
    for (long i = 0; i <= n.AsLong(); ++i) {
      TVariant k(i);
      const int rc = m_lohn->GetWert(2, 0, "", kNull, kNull, k, TLohnProject::IndexZeile);
      EXPECT_EQ(rc != 0, i == n.AsLong()) << i;
      if (rc == 0) keys.push_back(k.AsLong());
    }
    if (!keys.empty()) {
      EXPECT_EQ(erster.AsLong(), keys.front());
    }
    return keys;
  };
  EXPECT_EQ(liste(PtDate(1, 1, 2021), PtDate(31, 3, 2021)),
            (std::vector<long>{1, 2, 3, 4 | (1 << 27), 5, 6, 11, 12, 13, 13 | (1 << 27)}));
  EXPECT_EQ(liste(PtDate(1, 4, 2021), PtDate(30, 6, 2021)), (std::vector<long>{1, 2, 3, 11, 12, 13 | (1 << 27)}));
  // A period nobody worked in is an empty list, not a failed one.
  TVariant leer;
  EXPECT_EQ(m_lohn->GetWert(2, 0, "", PtDate(1, 1, 1990), PtDate(31, 3, 1990), leer, TLohnProject::IndexErster), 0);
  EXPECT_EQ(leer.AsLong(), 0);
  TVariant n;
  EXPECT_EQ(m_lohn->GetWert(2, 0, "Anzahl", kNull, kNull, n, TLohnProject::IndexAktuell), 0);
  EXPECT_EQ(n.AsLong(), 0);

  // The row's values, and an employee's value of the period's bounds.
  ASSERT_EQ(liste(PtDate(1, 4, 2021), PtDate(30, 6, 2021)).size(), 6u);
  TVariant k(3L);
  ASSERT_EQ(m_lohn->GetWert(2, 0, "", kNull, kNull, k, TLohnProject::IndexZeile), 0);
  TVariant name;
  EXPECT_EQ(m_lohn->GetWert(2, 0, "NameVorname", kNull, kNull, name, TLohnProject::IndexAktuell), 0);
  EXPECT_EQ(name.AsString().Utf8(), "Krüger, Jonas");
  TVariant brutto;
  EXPECT_EQ(m_lohn->GetWert(2, 6, "Gesamtbrutto", PtDate(1, 3, 2021), PtDate(1, 3, 2021), brutto,
                            TLohnProject::IndexWert),
            0);
  EXPECT_DOUBLE_EQ(brutto.AsDouble(), 1500.0);
  EXPECT_EQ(m_lohn->GetWert(2, 6, "Gesamtbrutto", PtDate(1, 2, 2021), PtDate(1, 2, 2021), brutto,
                            TLohnProject::IndexWert),
            -1);

  // A list that cannot be read is no list.
  sqlite3* db = m_demo.Mandant()->GetBase()->Handle();
  ASSERT_EQ(sqlite3_exec(db, "ALTER TABLE lohn_arbeitnehmer RENAME TO weg", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_NE(m_lohn->GetWert(2, 0, "", PtDate(1, 1, 2021), PtDate(31, 3, 2021), leer, TLohnProject::IndexErster), 0);
  ASSERT_EQ(sqlite3_exec(db, "ALTER TABLE weg RENAME TO lohn_arbeitnehmer", nullptr, nullptr, nullptr), SQLITE_OK);
}

TEST(ExtentDll, LoadsTheBusinessLibraryThroughItsEntryPoints) {
  host::ExtentDll dll;
  std::string fehler;
  ASSERT_TRUE(dll.Load(std::string(KZMV_LIBRARY_DIR) + "/libkzmv.so", fehler)) << fehler;
  EXPECT_NE(dll.Symbol("_DeInitRQExtentDll"), nullptr);
  dll.Unload();
  EXPECT_FALSE(dll.IsLoaded());
  EXPECT_FALSE(dll.Load("/nicht/vorhanden.so", fehler));
  EXPECT_FALSE(fehler.empty());
}

TEST(Datenordner, AClientListWithoutAValidNumberIsReportedNotFollowed) {
  for (const char* nummer : {"abc", "0", "12345678901234567890", "-5"}) {
    testsupport::TempDir ordner;
    std::string fehler;
    const std::vector<host::DatenordnerDatei> dateien = {
        {"mandanten.ini", std::string("[Mandanten]\n") + nummer + "=Muster GmbH|m1.db\n"}};
    EXPECT_FALSE(host::ErzeugeDatenordner(ordner.Path().string(), dateien, fehler)) << nummer;
    EXPECT_EQ(fehler, std::string("mandanten.ini: ungültige Mandantennummer \"") + nummer + "\"");
  }
}

// A data folder is built beside its place and moved there: what the build
// of a killed run left goes when the folder is built again, the build of
// a running one stays (also one named by a process of another process
// space with this process's number, as builds were named once), and a
// name given with a closing "/" is the same folder.
TEST(Datenordner, ABuildLeftByAKilledRunGoesWhenTheFolderIsBuiltAgain) {
  testsupport::TempDir dir;
  const fs::path daten = dir.Path() / "daten";
  const auto reste = [&](const std::string& name) {
    fs::create_directories(dir.Path() / name / "mandanten");
    std::ofstream(dir.Path() / name / "global.db") << "halb";
    return dir.Path() / name;
  };
  const std::string gleicheNummer = "daten.entsteht-" + std::to_string(::getpid());
  const fs::path verlassen = reste("daten.entsteht-999999"), laufend = reste("daten.entsteht-888888"),
                 anderer = reste("andere.entsteht-777777"), fremd = reste(gleicheNummer);
  vakit::OrdnerSperre sperre, fremdeSperre;
  ASSERT_TRUE(sperre.Halte(laufend.string()));
  ASSERT_TRUE(fremdeSperre.Halte(fremd.string()));
  // The run starts after they were left.
  vakit::schreibtest::NeuerLauf();
  std::string fehler;
  ASSERT_EQ(host::BereiteDatenordner(daten.string() + "/", testsupport::DemoDatenordnerDateien(), false, fehler), 1)
      << fehler;
  EXPECT_TRUE(fs::is_regular_file(daten / "global.db"));
  EXPECT_FALSE(fs::exists(verlassen));
  EXPECT_TRUE(fs::exists(laufend / "global.db"));
  EXPECT_TRUE(fs::exists(anderer / "global.db"));
  EXPECT_EQ(testsupport::ReadFile(fremd / "global.db"), "halb");
  std::vector<std::string> namen;
  for (const auto& e : fs::directory_iterator(dir.Path())) namen.push_back(e.path().filename().string());
  std::sort(namen.begin(), namen.end());
  std::vector<std::string> erwartet{"andere.entsteht-777777", "daten", "daten.entsteht-888888", gleicheNummer};
  std::sort(erwartet.begin(), erwartet.end());
  EXPECT_EQ(namen, erwartet);
  // The folder it made is taken as it is by the next run.
  EXPECT_EQ(host::BereiteDatenordner(daten.string() + "/", testsupport::DemoDatenordnerDateien(), false, fehler), 0)
      << fehler;
}
