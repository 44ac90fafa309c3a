// Stage (e), the stock manager's page: n stored forms of the demo client,
// each with a sent message; the stock manager opens on all of them and the
// cells of its grid's window (100 rows, 9 columns) are drawn, as the grid asks
// for the rows it shows. Its cost must follow the page, not the stock.
#include "bestand_bench.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <map>
#include <chrono>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "bbase/zmvfunc.h"
#include "bbase/zmvtauftragreader.h"
#include "boden.h"
#include "dialogs/zmvbestandsmanagerdlg.h"
#include "formzmv/tzmvformular.h"
#include "modulkit/modulkit.h"
#include "formzmv/tzmvformularset.h"
#include "prjzmvip/tzmvproject.h"
#include "pruefe.h"
#include "src/zmvapp.h"
#include "support/uzmvumgebung.h"
#include "trq/tauftrag.h"
#include "trq/tmandant.h"
#include "zmvxml/zmvxml.h"
#include "vakit/ergebnis.h"

namespace {

using bench::Zeit;
// The rows of the grid's window: the list reads them as one page.
constexpr int kBestandsSeite = BGridCtrl::kSichtbareZeilen;

// Checks in this stage report through this one object, so a failed check is named after the stock
// manager.
const bench::Pruefer PruefeBestand("Bestandsmanager");

// Runs SQL that takes no parameters and gives no rows, such as BEGIN IMMEDIATE and COMMIT; the
// statement's own text is the message when it fails.
void Exec(sqlite3* db, const char* sql) { PruefeBestand(sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK, sql); }

// Month and year without a leading zero, so 1 March 2021 gives "3.2021". A date that is not set
// gives an empty text, which keeps the cell empty.
PtString MonatJahr(const PtDate& d) {
  if (!d.IsDate()) return PtString();
  return PtString(static_cast<long>(d.GetMonth())) + PtString(".") + PtString(static_cast<long>(d.GetYear()));
}

// The view points into SQLite's own memory and holds only until the statement is stepped or reset,
// so a caller that keeps the bytes must copy them. A NULL column gives an empty view.
std::string_view BestandsBytes(sqlite3_stmt* st, int spalte) {
  return {reinterpret_cast<const char*>(sqlite3_column_blob(st, spalte)),
          static_cast<size_t>(sqlite3_column_bytes(st, spalte))};
}

// The entries of a grouped column, each split into its fields.
template <typename F>
void JeEintrag(std::string_view text, F&& eintrag) {
  // Entries are parted by 0x1e, the char(30) of the window query's group_concat. After the last
  // entry find returns npos, which min turns into the text's size; pos then lies one past the end
  // and the loop stops. An empty text, as from a row without messages, calls nothing.
  for (size_t pos = 0; pos < text.size();) {
    const size_t ende = std::min(text.find('\x1e', pos), text.size());
    eintrag(text.substr(pos, ende - pos));
    pos = ende + 1;
  }
}
// Cuts the first field off `rest` and moves `rest` behind the separator 0x1f: from "4", "N" and a
// key joined by it, the first call returns "4" and leaves "N" and the key. On the last field there
// is no separator, and the min keeps remove_prefix within the text, leaving `rest` empty.
std::string_view Feld(std::string_view& rest) {
  const size_t ende = std::min(rest.find('\x1f'), rest.size());
  const std::string_view feld = rest.substr(0, ende);
  rest.remove_prefix(std::min(ende + 1, rest.size()));
  return feld;
}

// The values the cells show of the window's notes (name, first name, the
// slots' employee numbers), each note read once.
constexpr const char* kNotizWerteSql =
    "SELECT notiz, nr, text FROM notiz_param WHERE notiz IN (SELECT value FROM json_each(?1)) AND nr IN (1, 2, 100, "
    "101, 102, 103, 104, 105, 106, 107, 108, 109)";
// One note's values, gathered from several rows of notiz_param. Slot i holds the text with nr 100
// + i, so nr 103 lands in slots[3].
struct NotizWerte {
  PtString name, vorname;
  std::array<PtString, 10> slots;
};
// The values of the notes by the prepared query above.
std::map<long long, NotizWerte> LiesNotizWerte(sqlite3_stmt* st, const std::vector<long long>& notizen) {
  std::map<long long, NotizWerte> werte;
  // The oids go in as one JSON array, such as "[5,9]", so one prepared statement serves a window
  // with whatever number of notes. An empty list becomes "[]" and finds no rows.
  std::string json = "[";
  for (size_t i = 0; i < notizen.size(); ++i) json += (i ? "," : "") + std::to_string(notizen[i]);
  json += "]";
  sqlite3_bind_text(st, 1, json.c_str(), static_cast<int>(json.size()), SQLITE_TRANSIENT);
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    // A note comes in as many rows as it has values, in no promised order, so each row finds or
    // creates its note's entry and fills one part of it. A note without such rows gets no entry;
    // NotizZellen then uses empty values.
    NotizWerte& w = werte[sqlite3_column_int64(st, 0)];
    const int nr = sqlite3_column_int(st, 1);
    const PtString text = PtString::FromCp1252(BestandsBytes(st, 2));
    if (nr == 1) w.name = text;
    else if (nr == 2) w.vorname = text;
    else if (nr >= 100 && nr < 110) w.slots[static_cast<size_t>(nr - 100)] = text;
  }
  sqlite3_reset(st);
  // rc still holds the result of the last step, so a read broken off by an error is told from one
  // that reached its end, although the statement is already reset.
  PruefeBestand(rc == SQLITE_DONE, "floor's notes");
  return werte;
}
// Columns 1 and 2 of a row from its note's values (none: empty).
void NotizZellen(const std::map<long long, NotizWerte>& werte, long long notiz, std::array<PtString, 9>& zellen) {
  // Shared empty values for a note that is not in the map, so the code below needs no second path.
  static const NotizWerte kKeine;
  const auto it = werte.find(notiz);
  const NotizWerte& w = it == werte.end() ? kKeine : it->second;
  // Slots whose number is 0 are left out, and the comma goes before each number except that of
  // slot 0: with 1 in slot 0, nothing in slot 1 and 7 in slot 2 the cell reads "1,7". The text is
  // appended, so the caller must hand over empty cells.
  for (size_t slot = 0; slot < w.slots.size(); ++slot) {
    const unsigned long nr = static_cast<unsigned long>(w.slots[slot].ToInt64());
    if (nr == 0) continue;
    if (slot > 0) zellen[0] += PtString(",");
    zellen[0] += PtString(nr);
  }
  zellen[1] = w.vorname.IsEmpty() ? w.name : w.name + PtString(", ") + w.vorname;
}
// Column 9 of a sent message: the time of its latest key.
void MeldungsZelle(const PtDateTime& datum, std::array<PtString, 9>& zellen) {
  vakit::Verwirf(ZMVFunc::ConvertDateTimeToString(datum, zellen[8]),
                 "a time that cannot be written leaves the cell empty, as the dialog's; the cells are compared");
  zellen[8].Trim();
}

}  // namespace

// Prepares the statements once, so that a timed read only steps them. The parameters are the same
// in each window statement: ?1 the topf, ?2 the form number, ?3 the client's number, ?4 the row
// limit; ?5, the oid to read on from, exists only in m_nach.
FensterBoden::FensterBoden(sqlite3* db, long long topf, long long mandantNr, long formularId, ZMVXMLDefinition* katalog)
    : m_katalog(katalog) {
  bench::Sql sql(db);
  m_begin = sql.Prepare("BEGIN");
  m_commit = sql.Prepare("COMMIT");
  // The count from the numbers the client's database keeps per form number.
  m_zahl = sql.Prepare(
      "SELECT coalesce(sum(anzahl), 0) FROM zmv_formular_anzahl WHERE topf_id = ?1 AND typ = 0 AND "
      "arbeitnehmer_id = ?2");
  // The window's rows with the record's columns, the note and of each
  // message order its status, cancellation flag and key.
  const auto seite = [&](const std::string& ordnung) {
    // The subquery packs a row's messages into column 8: fields joined by char(31), messages by
    // char(30), which Feld and JeEintrag take apart again. The flag (1730) and the key (1025) come
    // from the order's own row if its marke_id is that number, else from the attribute table.
    // Changing the column order here means changing the column numbers in LiesZeilen.
    return sql.Prepare(
        std::string("SELECT f.oid, f.arbeitnehmer_id, f.datum_von, f.datum_bis, f.date_erstellt, f.date_geaendert, "
                    "f.date_gedruckt, f.notiz, "
                    "(SELECT group_concat(v.status || char(31) || coalesce(CASE WHEN v.marke_id = 1730 THEN "
                    "v.marke_wert ELSE (SELECT wert FROM verarb_auftrag_attr WHERE auftrag = v.oid AND id = 1730) "
                    "END, '') || char(31) || coalesce(CASE WHEN v.marke_id = 1025 THEN v.marke_wert ELSE (SELECT "
                    "wert FROM verarb_auftrag_attr WHERE auftrag = v.oid AND id = 1025) END, ''), char(30)) FROM "
                    "verarb_auftrag v WHERE v.projekt = 20 AND v.formular = 2060 AND v.mandant_nr = ?3 AND v.name = "
                    "CAST(f.bezeichnung || '|' || f.id AS TEXT)) "
                    "FROM zmv_formular f WHERE f.topf_id = ?1 AND f.typ = 0 AND f.arbeitnehmer_id = ?2") +
        ordnung + " LIMIT ?4");
  };
  // The position in this list is the `ordnung` given to Lies: 0 by oid, 1 by name ascending, 2 by
  // name descending. The oid as last key settles equal names, which matters here because
  // LegeBestandAn gives its forms the same name; without it the compared windows could differ in
  // order.
  for (const char* ordnung : {"f.oid", "f.name COLLATE DEUTSCH, f.vorname COLLATE DEUTSCH, f.oid",
                              "f.name COLLATE DEUTSCH DESC, f.vorname COLLATE DEUTSCH DESC, f.oid DESC"})
    m_seite.push_back(seite(std::string(" ORDER BY ") + ordnung));
  // Continuing behind a known oid lets the database start at that key instead of counting off the
  // skipped rows, as an OFFSET would. m_ende gets the last rows by reading from the other end, so
  // they come out backwards.
  m_nach = seite(" AND f.oid > ?5 ORDER BY f.oid");
  m_ende = seite(" ORDER BY f.oid DESC");
  // The values the cells show of the window's notes (name, first name, the
  // slots' employee numbers), each note read once.
  m_notizen = sql.Prepare(kNotizWerteSql);
  // These values survive sqlite3_reset, so they are bound once for the object's life. Only
  // LiesSeite binds ?4 again, and it does so on each call and only on m_nach and m_ende; the
  // statements behind Lies keep the full window.
  std::vector<sqlite3_stmt*> alle = {m_nach, m_ende};
  for (const bench::Anweisung& st : m_seite) alle.push_back(st);
  for (sqlite3_stmt* st : alle) {
    sqlite3_bind_int64(st, 1, topf);
    sqlite3_bind_int64(st, 2, formularId);
    sqlite3_bind_int64(st, 3, mandantNr);
    sqlite3_bind_int64(st, 4, BGridCtrl::kSichtbareZeilen);
  }
  sqlite3_bind_int64(m_zahl, 1, topf);
  sqlite3_bind_int64(m_zahl, 2, formularId);
}

// `ordnung` is used as an index unchecked and must be 0, 1 or 2. The cells of the rows returned
// are left in m_zellen until the next read.
std::vector<long long> FensterBoden::Lies(int ordnung, long long& anzahl) {
  return LiesZeilen(m_seite[static_cast<size_t>(ordnung)], anzahl);
}

// With an oid above 0 it reads the `zeilen` rows behind it, otherwise the last `zeilen` rows of
// the list. For 250 forms in pages of 100 the last page starts at row 201, so the caller passes 0
// and 50.
std::vector<long long> FensterBoden::LiesSeite(long long nachOid, long zeilen, long long& anzahl) {
  sqlite3_stmt* st = nachOid > 0 ? m_nach : m_ende;
  if (nachOid > 0) sqlite3_bind_int64(st, 5, nachOid);
  sqlite3_bind_int64(st, 4, zeilen);
  std::vector<long long> oids = LiesZeilen(st, anzahl);
  // The end was read from the highest oid down. Rows and cells are turned round together, because
  // row i of one must stay row i of the other.
  if (nachOid <= 0) {
    std::reverse(oids.begin(), oids.end());
    std::reverse(m_zellen.begin(), m_zellen.end());
  }
  return oids;
}

std::vector<long long> FensterBoden::LiesZeilen(sqlite3_stmt* st, long long& anzahl) {
  // Count, rows and notes in one read transaction.
  sqlite3_step(m_begin);
  // BEGIN alone reads nothing; the snapshot is taken by the first read, the count below. From
  // there to COMMIT the count, the rows and the notes show the same state of the database.
  sqlite3_reset(m_begin);
  PruefeBestand(sqlite3_step(m_zahl) == SQLITE_ROW, "floor's count");
  anzahl = sqlite3_column_int64(m_zahl, 0);
  sqlite3_reset(m_zahl);
  std::vector<long long> oids, notizen;
  // The notes are read only after the rows, so this keeps which note belongs to which row, while
  // `notizen` lists each note once for the query.
  std::vector<long long> notizDerZeile;
  m_zellen.clear();
  // The catalogue's name of each form number once.
  std::map<long, PtString> namen;
  while (sqlite3_step(st) == SQLITE_ROW) {
    oids.push_back(sqlite3_column_int64(st, 0));
    std::array<PtString, 9>& zellen = m_zellen.emplace_back();
    const long id = static_cast<long>(sqlite3_column_int64(st, 1));
    // The empty name is entered before the catalogue is asked, so a number without a name is also
    // looked up only once per read.
    auto bekannt = namen.find(id);
    if (bekannt == namen.end()) {
      bekannt = namen.emplace(id, PtString()).first;
      vakit::Verwirf(m_katalog->GetFormBezeichnung(id, bekannt->second),
                     "a number the catalogue lacks has no name, as in the dialog; the cells are compared");
    }
    zellen[2] = bekannt->second;
    // The five dates stand in the query's columns 2 to 6 and go to the cells with index 3 to 7, in
    // the same order.
    for (int d = 0; d < 5; ++d)
      zellen[static_cast<size_t>(d) + 3] = MonatJahr(PtDate::ParseBytes(BestandsBytes(st, d + 2)));
    const long long notiz = sqlite3_column_int64(st, 7);
    notizDerZeile.push_back(notiz);
    if (std::find(notizen.begin(), notizen.end(), notiz) == notizen.end()) notizen.push_back(notiz);
    // Column 9: the time of the latest key (every message here a sent one).
    PtDateTime datum = PtDateTime::Null();
    // Kept apart from `datum`, so that a row without messages leaves its cell untouched instead of
    // formatting a null time.
    bool meldung = false;
    JeEintrag(BestandsBytes(st, 8), [&](std::string_view e) {
      // The two calls drop the status and the cancellation flag; what is left in `e` is the key,
      // from which the time is taken. Of several messages the latest time wins.
      Feld(e);
      Feld(e);
      PtDateTime schluessel = PtDateTime::Null();
      ZMVTAuftragReader::GetStornoDate(PtString::FromCp1252(e), schluessel);
      if (schluessel > datum) datum = schluessel;
      meldung = true;
    });
    if (meldung) MeldungsZelle(datum, zellen);
  }
  sqlite3_reset(st);
  // The notes are read before COMMIT to stay in the same snapshot; filling the cells needs no
  // database and follows after it.
  const std::map<long long, NotizWerte> werte = LiesNotizWerte(m_notizen, notizen);
  sqlite3_step(m_commit);
  sqlite3_reset(m_commit);
  for (size_t r = 0; r < m_zellen.size(); ++r) NotizZellen(werte, notizDerZeile[r], m_zellen[r]);
  return oids;
}

// Only the first form is made by the application's own classes; the other n - 1 are copied from it
// by SQL, row by row with its map. The messages, if wanted, are stored through TAuftrag for each
// form. With eigeneNotizen false the copies share the model's note.
void LegeBestandAn(testsupport::UzmvUmgebung& u, long n, long formularId, bool meldungen, bool eigeneNotizen) {
  TRef<TZMVFormularSet> set(new TZMVFormularSet(u.Projekt()->GetManager()));
  TRef<TZMVFormular> erstes;
  // Each step runs only if those before it returned 0, so the first error code is what
  // CreateFormular gets back.
  const auto fuelle = [](TZMVFormular& f) {
    PtString name("Schmidt"), vorname("Anna");
    PtDate von(1, 3, 2021), bis(31, 3, 2021);
    int rc = f.SetANNr(0, 1);
    if (rc == 0) rc = f.SetName(name);
    if (rc == 0) rc = f.SetVorname(vorname);
    if (rc == 0) rc = f.SetPeriode(von, bis);
    return rc;
  };
  PruefeBestand(set->CreateFormular(erstes.Out(), formularId, "Krankheit", PtDate(1, 3, 2021), PtDate::Null(), PtDate::Null(),
                                    PtDate::Null(), fuelle) == 0,
                "form");
  sqlite3* db = u.Mandant()->GetBase()->Handle();
  const long long vorlage = erstes->GetRecord()->GetOid();
  // One transaction round all the copies, since a commit per row would make a large stock slow to
  // build. IMMEDIATE takes the write lock at the start rather than at the first insert.
  Exec(db, "BEGIN IMMEDIATE");
  bench::Anweisung form, maps;
  // ?3 stays unbound, hence NULL, when the forms get no notes of their own, and coalesce then
  // keeps the model's note. Adding ?1 to id gives each copy its own id, and with it its own
  // message name.
  sqlite3_prepare_v2(db,
                     "INSERT INTO zmv_formular(oid, topf_id, typ, arbeitnehmer_id, id, dw_key, w_key, name, vorname, "
                     "bezeichnung, datum_von, datum_bis, date_erstellt, date_geaendert, date_gedruckt, status, "
                     "formular_typ, notiz, w_proj_nr) SELECT ?1, topf_id, typ, arbeitnehmer_id, id + ?1, dw_key, "
                     "w_key, name, vorname, bezeichnung, datum_von, datum_bis, date_erstellt, date_geaendert, "
                     "date_gedruckt, status, formular_typ, coalesce(?3, notiz), w_proj_nr FROM zmv_formular "
                     "WHERE oid = ?2",
                     -1, form.Neu(), nullptr);
  // A form of its own has a note of its own: a copy of the model's.
  bench::Anweisung notiz, werte;
  sqlite3_prepare_v2(db, "INSERT INTO notiz(oid) VALUES(?1)", -1, notiz.Neu(), nullptr);
  sqlite3_prepare_v2(db,
                     "INSERT INTO notiz_param(notiz, nr, text) SELECT ?1, nr, text FROM notiz_param WHERE notiz = ?2",
                     -1, werte.Neu(), nullptr);
  const long long vorlageNotiz = erstes->GetRecord()->m_Notiz.GetOid();
  sqlite3_prepare_v2(db,
                     "INSERT INTO zmv_formular_map(formular, art, schluessel, wert) SELECT ?1, art, schluessel, wert "
                     "FROM zmv_formular_map WHERE formular = ?2",
                     -1, maps.Neu(), nullptr);
  // Starts at 1 because the model is the first of the n forms. Form i gets the oid 1000000000 + i
  // and its note 3000000000 + i; the latter does not fit in 32 bits, so the constants are long
  // long and the 64-bit bind is used.
  for (long i = 1; i < n; ++i) {
    const long long eigene = 3000000000LL + i;
    if (eigeneNotizen) {
      sqlite3_bind_int64(notiz, 1, eigene);
      sqlite3_bind_int64(werte, 1, eigene);
      sqlite3_bind_int64(werte, 2, vorlageNotiz);
      // The order matters: the note's row goes in before its values, and both before the form that
      // refers to the note.
      for (sqlite3_stmt* st : {static_cast<sqlite3_stmt*>(notiz), static_cast<sqlite3_stmt*>(werte)}) {
        PruefeBestand(sqlite3_step(st) == SQLITE_DONE, "note");
        sqlite3_reset(st);
      }
      sqlite3_bind_int64(form, 3, eigene);
    }
    for (sqlite3_stmt* st : {static_cast<sqlite3_stmt*>(form), static_cast<sqlite3_stmt*>(maps)}) {
      sqlite3_bind_int64(st, 1, 1000000000LL + i);
      sqlite3_bind_int64(st, 2, vorlage);
      PruefeBestand(sqlite3_step(st) == SQLITE_DONE, "copy");
      sqlite3_reset(st);
    }
  }
  Exec(db, "COMMIT");

  PtString alle;
  // The set is read back through the application, which shows that it sees the copies made past it
  // and that the client held no other forms the set would count.
  PruefeBestand(set->Filter(0, alle) == 0 && set->GetNum() == n, "stock");
  if (!meldungen) return;
  // The messages are stored in one unit and become lasting with the Commit at the end.
  PtStoreUnit einheit(u.Mandant()->GetBase());
  PruefeBestand(einheit.Begun() == 0, "unit");
  const PtDateTime gesendet(5, 3, 2021, 9, 7, 3);
  for (long i = 0; i < n; ++i) {
    TRef<TObject> o;
    PruefeBestand(set->GetAt(o.Out(), i) == 0, "form " + std::to_string(i));
    auto* f = static_cast<TZMVFormular*>(o.Get());
    PtString name;
    f->GetGespeicherterFormularName(name);
    TRef<TAuftrag> a(new TAuftrag(u.Projekt(), 2060));
    // The name is the link between message and form: the floors look for bezeichnung, a bar and id
    // in verarb_auftrag.name. Another format here would leave their column 9 empty.
    a->SetAuftragsname(name + "|" + PtString(f->GetFormularKey()));
    a->SetAuftrag(1003, PtString(f->GetFormularID()));
    a->SetAuftrag(1004, PtString(f->GetFormularKey()));
    a->SetAuftrag(1730, "N");
    // The key is built from the sending time, and GetStornoDate reads the time back from it for
    // column 9. Each message gets the same time.
    a->SetAuftrag(1025, ZMVTAuftragReader::CreateStornoKey(gesendet));
    a->SetTermin(gesendet);
    a->SetAuftragJahr(2021);
    a->SetAuftragDatum(PtDateTime(PtDate(1, 3, 2021), PtTime::Null()));
    a->SetStatus(4);
    PruefeBestand(a->Store() == 0, "message");
  }
  PruefeBestand(einheit.Commit() == 0, "commit");
}

namespace {

// The floor of a drawing of the stock manager's window. The window's
// records are held as the list holds its page (read once, before the
// rounds: their form number, dates, note and message name); each drawing
// reads, in one read transaction, the values its cells show of their notes
// (NotizWerte, each note once) and the status, cancellation flag and key of
// their messages by one prepared statement over the index of the message
// name (all the window's names bound as one list), and makes the nine
// cells with the road's functions (the catalogue's name of a form number
// looked up once a drawing).
class BestandsSeitenBoden {
 public:
  // Runs before the rounds and reads the window's records once, so Zeichne is left with the notes
  // and messages alone.
  BestandsSeitenBoden(sqlite3* db, long long topf, long long mandantNr, long formularId, ZMVXMLDefinition* katalog)
      : m_sql(db), m_katalog(katalog) {
    m_begin = m_sql.Prepare("BEGIN");
    m_commit = m_sql.Prepare("COMMIT");
    m_notizen = m_sql.Prepare(kNotizWerteSql);
    // j.key is the place of a name in the bound array and so the index of its row in m_zeilen,
    // which brings each message back to its form. In SQLite CROSS JOIN fixes the order of the
    // loops: the names outside, for each the search in verarb_auftrag.
    m_meldungen = m_sql.Prepare(
        "SELECT j.key, v.status, coalesce(CASE WHEN v.marke_id = 1730 THEN v.marke_wert ELSE (SELECT wert FROM "
        "verarb_auftrag_attr WHERE auftrag = v.oid AND id = 1730) END, ''), coalesce(CASE WHEN v.marke_id = 1025 "
        "THEN v.marke_wert ELSE (SELECT wert FROM verarb_auftrag_attr WHERE auftrag = v.oid AND id = 1025) END, '') "
        "FROM json_each(?1) j CROSS JOIN verarb_auftrag v WHERE v.projekt = 20 AND v.formular = 2060 AND "
        "v.mandant_nr = ?2 AND v.name = j.value");
    sqlite3_bind_int64(m_meldungen, 2, mandantNr);
    const bench::Anweisung seite = m_sql.Prepare(
        "SELECT f.arbeitnehmer_id, f.datum_von, f.datum_bis, f.date_erstellt, f.date_geaendert, f.date_gedruckt, "
        "f.notiz, CAST(f.bezeichnung || '|' || f.id AS TEXT) FROM zmv_formular f WHERE f.topf_id = ?1 AND f.typ = 0 "
        "AND f.arbeitnehmer_id = ?2 ORDER BY f.oid LIMIT ?3");
    sqlite3_bind_int64(seite, 1, topf);
    sqlite3_bind_int64(seite, 2, formularId);
    sqlite3_bind_int64(seite, 3, BGridCtrl::kSichtbareZeilen);
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(seite)) == SQLITE_ROW) {
      Zeile& z = m_zeilen.emplace_back();
      z.formular = static_cast<long>(sqlite3_column_int64(seite, 0));
      for (int d = 0; d < 5; ++d) z.daten[static_cast<size_t>(d)] = PtDate::ParseBytes(BestandsBytes(seite, d + 1));
      z.notiz = sqlite3_column_int64(seite, 6);
      // A copy into the string, as the bytes behind the view are gone with the next step.
      z.meldung = BestandsBytes(seite, 7);
    }
    PruefeBestand(rc == SQLITE_DONE, "floor's window");
  }
  BestandsSeitenBoden(const BestandsSeitenBoden&) = delete;
  BestandsSeitenBoden& operator=(const BestandsSeitenBoden&) = delete;

  // The result refers to m_zellen and is overwritten by the next call.
  const std::vector<std::array<PtString, 9>>& Zeichne() {
    std::vector<long long> notizen;
    std::string namen = "[";
    for (const Zeile& z : m_zeilen) {
      if (std::find(notizen.begin(), notizen.end(), z.notiz) == notizen.end()) notizen.push_back(z.notiz);
      if (namen.size() > 1) namen += ",";
      namen += "\"";
      // The names become JSON strings, so quotes and backslashes in them need a backslash in
      // front; otherwise the array could not be parsed or would hold other names.
      for (char c : z.meldung) {
        if (c == '"' || c == '\\') namen += '\\';
        namen += c;
      }
      namen += "\"";
    }
    namen += "]";
    std::vector<PtDateTime> datum(m_zeilen.size(), PtDateTime::Null());
    std::vector<bool> gemeldet(m_zeilen.size(), false);
    sqlite3_step(m_begin);
    sqlite3_reset(m_begin);
    const std::map<long long, NotizWerte> werte = LiesNotizWerte(m_notizen, notizen);
    sqlite3_bind_text(m_meldungen, 1, namen.c_str(), static_cast<int>(namen.size()), SQLITE_TRANSIENT);
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(m_meldungen)) == SQLITE_ROW) {
      // Status and cancellation flag read as the road reads them; every
      // message here is a sent one.
      const size_t r = static_cast<size_t>(sqlite3_column_int64(m_meldungen, 0));
      PtDateTime schluessel = PtDateTime::Null();
      ZMVTAuftragReader::GetStornoDate(PtString::FromCp1252(BestandsBytes(m_meldungen, 3)), schluessel);
      // A form may have several messages and they come in no set order, so the latest time is kept
      // per row.
      if (schluessel > datum[r]) datum[r] = schluessel;
      gemeldet[r] = true;
    }
    sqlite3_reset(m_meldungen);
    sqlite3_step(m_commit);
    sqlite3_reset(m_commit);
    PruefeBestand(rc == SQLITE_DONE, "floor's messages");
    // Emptied for each drawing, because NotizZellen appends the employee numbers to the first
    // cell; old cells would grow from round to round.
    m_zellen.assign(m_zeilen.size(), {});
    std::map<long, PtString> namenDerFormulare;
    for (size_t r = 0; r < m_zeilen.size(); ++r) {
      const Zeile& z = m_zeilen[r];
      std::array<PtString, 9>& zellen = m_zellen[r];
      NotizZellen(werte, z.notiz, zellen);
      auto bekannt = namenDerFormulare.find(z.formular);
      if (bekannt == namenDerFormulare.end()) {
        bekannt = namenDerFormulare.emplace(z.formular, PtString()).first;
        vakit::Verwirf(m_katalog->GetFormBezeichnung(z.formular, bekannt->second),
                       "a number the catalogue lacks has no name, as in the dialog; the cells are compared");
      }
      zellen[2] = bekannt->second;
      for (size_t d = 0; d < z.daten.size(); ++d) zellen[d + 3] = MonatJahr(z.daten[d]);
      if (gemeldet[r]) MeldungsZelle(datum[r], zellen);
    }
    return m_zellen;
  }

 private:
  struct Zeile {
    long formular = 0;
    std::array<PtDate, 5> daten;
    long long notiz = 0;
    std::string meldung;  // the name of its messages
  };
  bench::Sql m_sql;
  ZMVXMLDefinition* m_katalog;
  bench::Anweisung m_begin, m_commit, m_notizen, m_meldungen;
  std::vector<Zeile> m_zeilen;
  std::vector<std::array<PtString, 9>> m_zellen;
};

}  // namespace

// The rounds run inside the open dialog: the answer set for its class name is called by DoModal,
// does the measuring on the live grid and then closes it with IDCANCEL. It uses this function's
// variables by reference.
BestandsSeitenMessung MesseBestandsSeite(long n, int runden) {
  testsupport::UzmvUmgebung u;
  u.App()->SetMandant(&u.Satz());
  LegeBestandAn(u, n, 110121, true, true);
  BestandsSeitenMessung m;
  bool geoeffnet = false;
  mfc::Umgebung::Get().SetzeAntwort("ZMVBestandsManagerDlg", {IDCANCEL, {}, [&](CDialog& d) {
    auto& dlg = static_cast<ZMVBestandsManagerDlg&>(d);
    const BGridLinkData* link = dlg.GetGrid() ? dlg.GetGrid()->GetDataLink() : nullptr;
    TZMVFormularSet* set = dlg.GetFormularSet();
    PruefeBestand(link && set && set->GetNum() == n, "list");
    geoeffnet = true;
    // GetRowCount includes the header as row 0. With 40 forms there are 41 rows and 40 are drawn;
    // a larger stock stops at the grid's window.
    const int seite = std::min<int>(kBestandsSeite, link->GetRowCount() - 1);
    BestandsSeitenBoden boden(u.Mandant()->GetBase()->Handle(), static_cast<long long>(u.Mandant()->GetMandantID()),
                              static_cast<long long>(u.Mandant()->GetMandantNr()), 110121,
                              u.Projekt()->GetXMLDefinition());
    const std::vector<std::array<PtString, 9>>* bodenZellen = nullptr;
    std::vector<std::array<PtString, 9>> weg(static_cast<size_t>(seite));
    for (int runde = 0; runde < runden; ++runde) {
      const double w = Zeit([&] {
        // A drawing starts with the header, as the grid draws.
        for (int c = 1; c <= 9; ++c) benchmark::DoNotOptimize(link->GetValue(0, c));
        for (int r = 1; r <= seite; ++r)
          for (int c = 1; c <= 9; ++c)
            weg[static_cast<size_t>(r - 1)][static_cast<size_t>(c - 1)] = link->GetValue(r, c);
      });
      const double b = Zeit([&] { bodenZellen = &boden.Zeichne(); });
      m.runden.Neu(w, b);
      // The floor's page is the road's, and every shown row has its
      // message's time in column 9.
      PruefeBestand(*bodenZellen == weg, "floor's page differs");
      PruefeBestand(!weg[0][8].IsEmpty(), "column 9 empty");
    }
    m.zeilen = seite;
  }});
  ZMVBestandsManagerDlg dlg(nullptr, u.Mandant());
  vakit::Verwirf(dlg.DoModal(), "cancelled: the rounds ran inside");
  // Without this check a dialog that never called the answer would pass as a run with no rounds.
  PruefeBestand(geoeffnet, "dialog");
  return m;
}

// Measures opening the list and sorting it, with a new dialog per round. No messages are stored,
// so column 9 is empty on both sides.
BestandsLadungMessung MesseBestandsLadung(long n, int runden) {
  testsupport::UzmvUmgebung u;
  u.App()->SetMandant(&u.Satz());
  LegeBestandAn(u, n, 110121, false);
  FensterBoden boden(u.Mandant()->GetBase()->Handle(), static_cast<long long>(u.Mandant()->GetMandantID()),
                     static_cast<long long>(u.Mandant()->GetMandantNr()), 110121, u.Projekt()->GetXMLDefinition());
  BestandsLadungMessung m;
  // The grid's table drawn (the rows of its window read); the rows of the
  // list.
  using Zellen = std::vector<std::vector<PtString>>;
  Zellen wegZellen, wegZellenSortiert;
  // Draws the table and returns the length of the whole list and the number of rows drawn, both
  // without the header: 101 table rows with 150 further ones give 250 and 100.
  const auto fenster = [](ZMVBestandsManagerDlg& dlg, Zellen& zellen) {
    CNTabelle t;
    PruefeBestand(dlg.GetGrid()->GetTabelle(t), "table");
    zellen = t.zeilen;
    return std::make_pair(static_cast<long long>(t.zeilen.size()) - 1 + t.weitere,
                          static_cast<long>(t.zeilen.size()) - 1);
  };
  // The floor's cells as the table holds them: the header's row left out.
  const auto gleich = [](const Zellen& tabelle, const std::vector<std::array<PtString, 9>>& boden) {
    if (tabelle.size() != boden.size() + 1) return false;
    // std::equal with both ends given also compares the lengths, so a table row with more or fewer
    // than nine cells counts as different.
    for (size_t r = 0; r < boden.size(); ++r)
      if (!std::equal(boden[r].begin(), boden[r].end(), tabelle[r + 1].begin(), tabelle[r + 1].end())) return false;
    return true;
  };
  // The window's forms in the list's order, afterwards.
  const auto oidsVon = [](ZMVBestandsManagerDlg& dlg, long zeilen) {
    std::vector<long long> oids;
    TZMVFormularSet* set = dlg.GetFormularSet();
    for (long r = 1; r <= zeilen; ++r) {
      TRef<TObject> o;
      PruefeBestand(set->GetAt(o.Out(), r - 1) == 0, "row");
      oids.push_back(static_cast<TZMVFormular*>(o.Get())->GetRecord()->GetOid());
    }
    return oids;
  };
  // One round untimed first: layouts read, catalogue and statements warm.
  for (int runde = -1; runde < runden; ++runde) {
    double oeffnen = 0, sortieren = 0;
    std::vector<long long> weg, wegSortiert;
    long long anzahl = 0, anzahlSortiert = 0;
    // The direction changes from round to round: -1 % 2 is -1, so the untimed round sorts
    // descending, round 0 ascending, round 1 descending.
    const bool ab = runde % 2 != 0;
    bench::Uhr::time_point start;
    // Set again in each round, because the answer holds references to variables that live only for
    // that round.
    mfc::Umgebung::Get().SetzeAntwort("ZMVBestandsManagerDlg", {IDCANCEL, {}, [&](CDialog& d) {
      auto& dlg = static_cast<ZMVBestandsManagerDlg&>(d);
      long zeilen = 0;
      std::tie(anzahl, zeilen) = fenster(dlg, wegZellen);
      // The time runs from just before DoModal until the first table is drawn; constructing the
      // dialog is not in it.
      oeffnen = std::chrono::duration<double>(bench::Uhr::now() - start).count();
      weg = oidsVon(dlg, zeilen);
      sortieren = Zeit([&] {
        dlg.GetGrid()->KlickeKopf(2, ab);
        std::tie(anzahlSortiert, zeilen) = fenster(dlg, wegZellenSortiert);
      });
      wegSortiert = oidsVon(dlg, zeilen);
      PruefeBestand(dlg.GetGrid()->m_nSortSpalte == 2, "sorted list");
    }});
    {
      ZMVBestandsManagerDlg dlg(nullptr, u.Mandant());
      // Taken after the constructor and directly before DoModal; the answer reads it from inside.
      start = bench::Uhr::now();
      vakit::Verwirf(dlg.DoModal(), "cancelled: the rounds ran inside");
    }
    long long bodenAnzahl = 0, bodenAnzahlSortiert = 0;
    std::vector<long long> liste, listeSortiert;
    const double b1 = Zeit([&] { liste = boden.Lies(0, bodenAnzahl); });
    // The cells must be compared here, since the next Lies replaces them with those of the sorted
    // window.
    PruefeBestand(gleich(wegZellen, boden.Zellen()), "the floor's cells differ from the window's");
    const double b2 = Zeit([&] { listeSortiert = boden.Lies(ab ? 2 : 1, bodenAnzahlSortiert); });
    PruefeBestand(gleich(wegZellenSortiert, boden.Zellen()), "the floor's sorted cells differ from the window's");
    PruefeBestand(anzahl == n && anzahlSortiert == n && bodenAnzahl == n && bodenAnzahlSortiert == n,
                  "the list counts " + std::to_string(anzahl) + " of " + std::to_string(n) + " forms");
    PruefeBestand(liste == weg && listeSortiert == wegSortiert, "the floor's window differs");
    // Comes after the checks, so the untimed round is compared too and only its times are dropped.
    if (runde < 0) continue;
    m.oeffnen.Neu(oeffnen, b1);
    m.sortieren.Neu(sortieren, b2);
    m.zeilen = static_cast<long long>(weg.size());
  }
  return m;
}
