#include "objdb/ptseiten.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "objdb/ptbase.h"
#include "support/testsupport.h"

namespace {

// An order of the list: its keys and the same as one ORDER BY.
struct Ordnung {
  const char* was;
  std::vector<PtSeitenLeser::Schluessel> schluessel;
  const char* sql;
};

// A list of rows of a group (the condition) with nullable sort columns, a
// name in German order and a date, each with an index, and rows of another
// group beside them.
class PtSeitenLeserTest : public ::testing::Test {
 protected:
  // A column's value: NULL, a number, a text or a blob.
  struct Blob {
    std::string bytes;
  };
  using Wert = std::variant<std::monostate, long long, std::string, Blob>;

  PtSeitenLeserTest() : base(PtBase::Open(dir.File("s.db"))) {
    EXPECT_NE(base, nullptr);
    EXPECT_EQ(base->Exec("CREATE TABLE t(oid INTEGER PRIMARY KEY, grp INTEGER NOT NULL, name BLOB, datum TEXT);"
                         "CREATE INDEX t_name ON t(grp, name COLLATE DEUTSCH);"
                         "CREATE INDEX t_name_datum ON t(grp, name COLLATE DEUTSCH, datum DESC, oid DESC);"
                         "CREATE INDEX t_datum ON t(grp, datum);"),
              0);
  }

  void Zeile(int grp, const Wert& name, const Wert& datum) {
    PtStatement st(*base, "INSERT INTO t(grp, name, datum) VALUES(?, ?, ?)");
    st.Bind(1, grp);
    int nr = 2;
    for (const Wert* w : {&name, &datum}) {
      if (const auto* zahl = std::get_if<long long>(w))
        st.Bind(nr, *zahl);
      else if (const auto* text = std::get_if<std::string>(w))
        st.Bind(nr, PtString::FromCp1252(*text));
      else if (const auto* blob = std::get_if<Blob>(w))
        st.BindBlob(nr, blob->bytes);
      else
        st.BindNull(nr);
      ++nr;
    }
    ASSERT_EQ(st.Run(), 0);
  }

  // The reader of group 1 in the order of the keys (the object id last, in
  // the direction of the key before it, as the stock manager does) and the
  // same order as one ORDER BY.
  static PtSeitenLeser Leser(const Ordnung& o) {
    PtSeitenLeser::Abfrage a;
    a.spalten = "oid";
    a.tabellen = "t";
    a.bedingung = "grp = ?";
    a.binde = [](PtStatement& st, int erste) {
      st.Bind(erste, 1);
      return 1;
    };
    a.schluessel = o.schluessel;
    a.schluessel.push_back({"oid", "", o.schluessel.back().absteigend});
    return PtSeitenLeser(std::move(a));
  }
  std::vector<int64_t> Erwartet(const Ordnung& o) {
    std::vector<int64_t> ids;
    PtStatement st(*base, std::string("SELECT oid FROM t WHERE grp = 1 ORDER BY ") + o.sql);
    while (st.Step()) ids.push_back(st.Int(0));
    EXPECT_EQ(st.Error(), 0);
    return ids;
  }
  // A page in the list's order.
  std::vector<int64_t> Seite(PtSeitenLeser& leser, long erste, long anzahl, long gesamt) {
    std::vector<int64_t> ids;
    bool rueckwaerts = false;
    EXPECT_EQ(leser.Lies(*base, erste, anzahl, gesamt, [&](const PtStatement& st) { ids.push_back(st.Int(0)); },
                         rueckwaerts),
              0);
    if (rueckwaerts) std::reverse(ids.begin(), ids.end());
    return ids;
  }
  static std::vector<int64_t> Teil(const std::vector<int64_t>& ids, long erste, long anzahl) {
    const long ende = std::min<long>(erste + anzahl, static_cast<long>(ids.size()));
    return std::vector<int64_t>(ids.begin() + erste, ids.begin() + std::max(ende, erste));
  }

  // Notes the text of every statement run, to read their plans.
  void BeobachteTexte() {
    sqlite3_trace_v2(
        base->Handle(), SQLITE_TRACE_STMT,
        [](unsigned, void* texte, void* stmt, void*) {
          if (const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(stmt)))
            static_cast<std::set<std::string>*>(texte)->insert(sql);
          return 0;
        },
        &texte);
  }
  // Every statement of the reader seeks in an index and takes the order
  // from it: no table scan, no sort, and a statement that reads on from a
  // known row bounds each of its parts by the row's keys (beyond the
  // group), so that it never steps through rows before the page.
  void PruefePlaene() {
    sqlite3_trace_v2(base->Handle(), 0, nullptr, nullptr);
    size_t nachMarke = 0;
    for (const std::string& sql : texte) {
      if (sql.find("pt_seite_") == std::string::npos) continue;
      SCOPED_TRACE(sql);
      const bool weiter = sql.find("(grp = ?) AND ") != std::string::npos && sql.find(" AND 0 ") == std::string::npos;
      nachMarke += weiter;
      PtStatement st(*base, "EXPLAIN QUERY PLAN " + sql);
      int suchen = 0;
      while (st.Step()) {
        const std::string zeile = st.Text(3).Utf8();
        EXPECT_EQ(zeile.find("SCAN"), std::string::npos) << zeile;
        EXPECT_EQ(zeile.find("TEMP B-TREE"), std::string::npos) << zeile;
        if (zeile.starts_with("SEARCH")) {
          ++suchen;
          if (weiter) {
            EXPECT_NE(zeile.find("grp=? AND "), std::string::npos) << zeile;
          }
        }
      }
      EXPECT_EQ(st.Error(), 0);
      EXPECT_GT(suchen, 0);
    }
    EXPECT_GT(nachMarke, 0u);
    texte.clear();
  }

  testsupport::TempDir dir;
  std::unique_ptr<PtBase> base;
  std::set<std::string> texte;
};

const Ordnung kOrdnungen[] = {
    {"name", {{"name", "DEUTSCH", false}}, "name COLLATE DEUTSCH, oid"},
    {"name descending", {{"name", "DEUTSCH", true}}, "name COLLATE DEUTSCH DESC, oid DESC"},
    {"date", {{"datum", "", false}}, "datum, oid"},
    {"date descending", {{"datum", "", true}}, "datum DESC, oid DESC"},
    {"name, then date descending",
     {{"name", "DEUTSCH", false}, {"datum", "", true}},
     "name COLLATE DEUTSCH, datum DESC, oid DESC"},
};

// A page read on from a row read before holds the rows of its place, NULL
// keys standing before every value ascending and after them descending:
// rows equal in a key (also in German order), several NULL in a row,
// a list starting and ending with NULL, the empty text and numbers beside
// texts; read page by page forwards, backwards and by jumps.
TEST_F(PtSeitenLeserTest, NullAndEqualKeysStandWhereTheOrderPutsThem) {
  using S = std::string;
  const Wert n;  // NULL
  const std::vector<std::pair<Wert, Wert>> zeilen = {
      {n, n},         {S("Wolf"), S("20210301")}, {n, S("20210101")}, {S("otto"), n},
      {S("Otto"), n}, {S("\xD6zt\xFC" "rk"), S("20210301")},          {S(""), S("20210101")},
      {n, n},         {7LL, S("20201231")},       {S("wolf"), n},     {Blob{"\x01"}, S("")},
      {S("Otto"), S("20210301")},                 {n, S("20210301")}, {S("Abel"), n},
  };
  for (const auto& [name, datum] : zeilen) Zeile(1, name, datum);
  Zeile(2, n, n);
  Zeile(2, S("Abel"), S("20210101"));
  BeobachteTexte();
  for (const Ordnung& o : kOrdnungen) {
    SCOPED_TRACE(o.was);
    const std::vector<int64_t> ids = Erwartet(o);
    ASSERT_EQ(ids.size(), zeilen.size());
    const long gesamt = static_cast<long>(ids.size());
    for (const long seite : {1L, 2L, 3L}) {
      PtSeitenLeser leser = Leser(o);
      for (long erste : testsupport::Seitenfolge(gesamt, seite)) {
        SCOPED_TRACE(std::to_string(erste) + "/" + std::to_string(seite));
        EXPECT_EQ(Seite(leser, erste, seite, gesamt), Teil(ids, erste, seite));
      }
    }
  }
  PruefePlaene();

  // A column NULL in every row: the object id alone orders.
  ASSERT_EQ(base->Exec("UPDATE t SET name = NULL"), 0);
  const Ordnung alleNull{"all NULL", {{"name", "DEUTSCH", false}}, "oid"};
  PtSeitenLeser leser = Leser(alleNull);
  const std::vector<int64_t> ids = Erwartet(alleNull);
  for (long erste : testsupport::Seitenfolge(static_cast<long>(ids.size()), 4)) {
    SCOPED_TRACE(erste);
    EXPECT_EQ(Seite(leser, erste, 4, static_cast<long>(ids.size())), Teil(ids, erste, 4));
  }
}

// 2,000 rows, a tenth without a name and two fifths without a date, with
// names and dates shared by many rows: walked in pages of 25 forwards and
// backwards, every row comes once and in its place; pages of any length at
// random places are the rows of those places.
TEST_F(PtSeitenLeserTest, AWalkOverNullableKeysGivesEveryRowOnceInItsPlace) {
  std::mt19937 zufall(4711);
  const auto wahr = [&](int prozent) { return static_cast<int>(zufall() % 100) < prozent; };
  const char* const namen[] = {"Abel", "abel", "\xC4rger", "Otto", "otto", "\xD6zt\xFC" "rk", "Stra\xDF" "e",
                               "Strasse", "Wolf", "Zander", ""};
  ASSERT_EQ(base->BeginUnit(), 0);
  for (int i = 0; i < 2000; ++i) {
    Wert name, datum;
    if (!wahr(10)) name = std::string(namen[zufall() % std::size(namen)]);
    if (!wahr(40)) datum = "2021" + std::to_string(10 + zufall() % 3) + "01";
    Zeile(wahr(95) ? 1 : 2, name, datum);
  }
  ASSERT_EQ(base->CommitUnit(), 0);
  constexpr long kSeite = 25;
  BeobachteTexte();
  for (const Ordnung& o : kOrdnungen) {
    SCOPED_TRACE(o.was);
    const std::vector<int64_t> ids = Erwartet(o);
    const long gesamt = static_cast<long>(ids.size());
    PtSeitenLeser leser = Leser(o);
    std::vector<int64_t> vor, zurueck;
    for (long erste = 0; erste < gesamt; erste += kSeite) {
      const std::vector<int64_t> seite = Seite(leser, erste, kSeite, gesamt);
      vor.insert(vor.end(), seite.begin(), seite.end());
    }
    EXPECT_EQ(vor, ids);
    for (long erste = (gesamt - 1) / kSeite * kSeite; erste >= 0; erste -= kSeite) {
      const std::vector<int64_t> seite = Seite(leser, erste, kSeite, gesamt);
      zurueck.insert(zurueck.begin(), seite.begin(), seite.end());
    }
    EXPECT_EQ(zurueck, ids);
    for (int sprung = 0; sprung < 300; ++sprung) {
      const long erste = static_cast<long>(zufall() % static_cast<unsigned>(gesamt));
      const long anzahl = 1 + static_cast<long>(zufall() % 40);
      ASSERT_EQ(Seite(leser, erste, anzahl, gesamt), Teil(ids, erste, anzahl)) << erste << " " << anzahl;
    }
  }
  PruefePlaene();
}

}  // namespace
