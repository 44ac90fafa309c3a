// The rows a new stored form is, as the form window saves it: whatever way
// the form model takes to them, the database holds exactly these, byte for
// byte, and no other row changes.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "formzmv/tzmvformular.h"
#include "objdb/ptdate.h"
#include "prjzmvip/tzmvproject.h"
#include "support/meldeauftraege.h"
#include "support/zmvumgebung.h"

namespace {

// The rows of a statement of one text column, a line each.
std::vector<std::string> NeuZeilen(sqlite3* db, const std::string& sql) {
  std::vector<std::string> out;
  sqlite3_stmt* st = nullptr;
  // A statement that fails to prepare leaves st null; the step below then returns no row, so the
  // caller gets an empty vector besides the failure reported here. Callers must select one value
  // that is never NULL, since it goes straight into a std::string.
  EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr), SQLITE_OK) << sql;
  while (sqlite3_step(st) == SQLITE_ROW) out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
  // Finalize returns the error of a failed step, so a read that broke off early is not taken for a
  // short result.
  EXPECT_EQ(sqlite3_finalize(st), SQLITE_OK) << sql;
  return out;
}

// Every table's rows, each row as the hex of its columns' values and types.
std::map<std::string, std::vector<std::string>> NeuInhalt(sqlite3* db) {
  std::map<std::string, std::vector<std::string>> out;
  // SQLite's own sqlite_ tables are left out, so only the application's tables are compared.
  for (const std::string& t : NeuZeilen(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'")) {
    std::string spalten;
    // Columns a and b give hex("a") || typeof("a") || '|' || hex("b") || typeof("b"). The type
    // keeps integer 1 (31integer) apart from text 1 (31text), and hex turns NULL into an empty
    // string, which keeps the whole row from becoming NULL.
    for (const std::string& s : NeuZeilen(db, "SELECT name FROM pragma_table_info('" + t + "')"))
      spalten += (spalten.empty() ? "" : " || '|' || ") + ("hex(\"" + s + "\") || typeof(\"" + s + "\")");
    // The sort is on the built text, in byte order like std::string's own, and the binary search
    // in the test depends on it.
    out[t] = NeuZeilen(db, "SELECT " + spalten + " FROM \"" + t + "\" ORDER BY 1");
  }
  return out;
}

}  // namespace

// Saves the demo form twice and takes a snapshot between the two, so that the second save meets an
// existing counter row. The new rows are checked one by one first, then the snapshots are compared
// to show that nothing else moved.
TEST(NeuesFormular, TheDemoSickPayCertificateIsTheseRows) {
  testsupport::ZmvUmgebung u;
  PtBase* base = u.Mandant()->GetBase();
  sqlite3* db = base->Handle();
  // A client that has a form already.
  ASSERT_TRUE(testsupport::NeuesDemoKrankengeld(u.Projekt()));
  const auto vorher = NeuInhalt(db);

  TRef<TZMVFormular> f = testsupport::NeuesDemoKrankengeld(u.Projekt());
  ASSERT_TRUE(f);
  // The record's object id, then its note's.
  const long long oid = f->GetRecord()->GetOid();
  // The note is expected to take the id directly after the record's.
  const std::string o = std::to_string(oid), n = std::to_string(oid + 1);
  const std::string topf = std::to_string(u.Mandant()->GetMandantID());
  const std::string heute = PtDate::Today().ToCompact().Utf8();

  // Asking for ids from the record's upwards also catches a third id handed out by the save.
  EXPECT_EQ(NeuZeilen(db, "SELECT oid || '|' || owner FROM pt_oid WHERE oid >= " + o),
            (std::vector<std::string>{o + "|" + base->GetOwnerId(), n + "|" + base->GetOwnerId()}));
  // quote() shows the storage type as well: a number stands bare, a text in quotes, and a NULL
  // would read NULL. So the two dates not yet set must be the text '00000000', and the notiz
  // column must hold n, the id of the note checked below.
  EXPECT_EQ(NeuZeilen(db,
                      "SELECT quote(oid) || '|' || quote(topf_id) || '|' || quote(typ) || '|' || quote(arbeitnehmer_id) || "
                      "'|' || quote(id) || '|' || quote(dw_key) || '|' || quote(w_key) || '|' || hex(name) || "
                      "typeof(name) || '|' || hex(vorname) || typeof(vorname) || '|' || hex(bezeichnung) || "
                      "typeof(bezeichnung) || '|' || quote(datum_von) || '|' || quote(datum_bis) || '|' || "
                      "quote(date_erstellt) || '|' || quote(date_geaendert) || '|' || quote(date_gedruckt) || '|' || "
                      "quote(status) || '|' || quote(formular_typ) || '|' || quote(notiz) || '|' || quote(w_proj_nr) "
                      "FROM zmv_formular WHERE oid = " + o),
            (std::vector<std::string>{o + "|" + topf + "|0|110121|2|1|0|5363686D696474text|416E6E61text|"
                                      "456E7467656C74626573636865696E6967756E67204B72616E6B656E67656C64text|"
                                      "'20210301'|'20210331'|'" + heute + "'|'00000000'|'00000000'|0|0|" + n + "|0"}));
  EXPECT_EQ(NeuZeilen(db, "SELECT count(*) FROM zmv_formular_map WHERE formular = " + o), std::vector<std::string>{"0"});
  EXPECT_EQ(NeuZeilen(db, "SELECT quote(oid) FROM notiz WHERE oid = " + n), std::vector<std::string>{n});
  // The type tells an empty text from a missing one: 30||text is an empty string, while a NULL
  // would give 30||null.
  EXPECT_EQ(NeuZeilen(db, "SELECT nr || '|' || hex(text) || '|' || typeof(text) FROM notiz_param WHERE notiz = " + n +
                              " ORDER BY nr"),
            (std::vector<std::string>{
      "1|5363686D696474|text", "2|416E6E61|text", "29|4B72616E6B68656974|text", "30||text",
      "31|30312E30332E32303231|text", "32||text", "33||text", "34||text", "35|66616C7365|text", "36||text",
      "100|31|text", "400|31|text", "1001|31|text", "1291|414F4B204E6F726477657374|text",
      "1292|4B6F70656E686167656E65722053747261DF652031|text", "1293|3434323639|text", "1294|446F72746D756E64|text",
      "1295|30312E30332E32303231|text", "1298|313231353033383553303130|text", "1309|32362E30322E32303231|text",
      "1320|31312E30342E32303231|text", "1349|30312E30322E32303231|text", "1350|32382E30322E32303231|text",
      "1351|332E3235302C3030|text", "1352|322E3134382C3337|text", "1354|31|text", "1387|312E3632352C3030|text",
      "1425|4D7573746572204D6574616C6C62617520476D6248|text", "1426|486166656E73747261DF65203137|text",
      "1427|3434313339|text", "1428|446F72746D756E64|text", "1600|30|text", "1601|30|text", "1651|31|text",
      "1652|31|text", "1656|312E3632352C3030|text", "1660|312E3632352C3030|text", "1704|3239333435363732|text",
      "8010|46726175|text", "8011|5065747261204C6F686D616E6E|text", "8012|30323331203132333435362D3132|text",
      "8013|30323331203132333435362D3939|text", "8014|6C6F686E406D75737465722D6D6574616C6C6261752E6465|text"}));
  // The existing counter row is raised to 2 in place; a second row for this client would fail
  // here.
  EXPECT_EQ(NeuZeilen(db, "SELECT topf_id || '|' || typ || '|' || arbeitnehmer_id || '|' || anzahl "
                          "FROM zmv_formular_anzahl WHERE topf_id = " + topf),
            std::vector<std::string>{topf + "|0|110121|2"});

  // Nothing else changed: the rows above are all the new ones, and of the
  // rows there before only the client's count of the form number.
  auto nachher = NeuInhalt(db);
  std::map<std::string, long long> neu;
  for (auto& [t, zeilen] : nachher) {
    // A table missing from the first snapshot counts as empty before.
    const std::vector<std::string>& alt = vorher.count(t) ? vorher.at(t) : std::vector<std::string>{};
    std::vector<std::string> weg;
    // A row changed in any column no longer matches its old text, so it lands in weg just like a
    // deleted one.
    for (const std::string& z : alt)
      if (!std::binary_search(zeilen.begin(), zeilen.end(), z)) weg.push_back(z);
    EXPECT_EQ(weg.size(), t == "zmv_formular_anzahl" ? 1u : 0u) << t;
    // The sizes are unsigned, so they are cast before subtracting; a table that shrank then gives
    // a negative number.
    const long long dazu = static_cast<long long>(zeilen.size()) - static_cast<long long>(alt.size());
    if (dazu != 0) neu[t] = dazu;
  }
  // The counter table is absent here because one row left and one came, a difference of 0. The 43
  // are the notiz_param rows listed above.
  EXPECT_EQ(neu, (std::map<std::string, long long>{{"notiz", 1}, {"notiz_param", 43}, {"pt_oid", 2}, {"zmv_formular", 1}}));
}
