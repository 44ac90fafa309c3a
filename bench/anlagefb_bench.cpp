// Stage (F), the Anlage FB of a partnership form 526: the demo client 1003
// with n partners in its shareholder register; the print job gets one Anlage
// FB per partner and prints them (two pages each, filled from the register)
// into the list manager. Its cost per partner must not grow with the
// register: each partner is reached by its position, never by walking from
// the first. The floor reads, per partner, what its pages show with
// prepared indexed queries: the entry by its position, its row, its four
// coded attributes at the reference date, its shares and its version.
#include "anlagefb_bench.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "boden.h"
#include "fiskalkit/fiskalkit.h"
#include "pruefe.h"
#include "src/zmvapp.h"
#include "support/uzmvumgebung.h"
#include "tax/anlagefb.h"
#include "tax/zmvberklassest502_526.h"
#include "trq/tmandant.h"

namespace {

using bench::Zeit;
constexpr int kJahr = 2017;

const bench::Pruefer PruefeAnlage("Anlage FB");

// Partners after the register's own up to n in all, each with one
// attribute row, one share and one version; the number of partners.
long LegeGesellschafterAn(sqlite3* db, long n) {
  bench::Sql sql(db);
  const long erste = sql.Zahl("SELECT COUNT(*) FROM gs_gesellschafter");
  const long long oid = sql.Zahl("SELECT COALESCE(MAX(oid), 0) FROM gs_gesellschafter");
  sql.Exec("BEGIN IMMEDIATE");
  sqlite3_stmt* g = sql.Prepare(
      "INSERT INTO gs_gesellschafter(oid, pos, nr, anrede, name1, name2, strasse, plz, ort, land, adresse_a, "
      "geburtsdatum, datum1, steuernummer, idnr, finanzamt, finanzamt_nr) VALUES (?1, ?2, ?3, 'Frau', "
      "'Name' || ?3, 'Vorname', 'Weg 1', '10961', 'Berlin', 'D', 'Vorname Name' || ?3, '19800101', '20160101', "
      "'30/230/77777', '67890123458', 'Finanzamt Berlin-Kreuzberg', '1130')");
  sqlite3_stmt* m = sql.Prepare(
      "INSERT INTO gs_merkmal(gesellschafter, ab, art, zweit, dritt, janein) VALUES (?1, '20160101', 1, 0, 2, 0)");
  sqlite3_stmt* b = sql.Prepare(
      "INSERT INTO gs_beteiligung(gesellschafter, pos, gueltig_ab, einlage, kapital, zaehler, nenner) "
      "VALUES (?1, 0, '20160101', 1000, 1000, '1', ?2)");
  sqlite3_stmt* v = sql.Prepare("INSERT INTO gs_version(gesellschafter, pos, ab, kapges_prozent) VALUES (?1, 0, '20160101', 0)");
  for (long i = 0; i < n - erste; ++i) {
    const long long id = oid + 1 + i;
    sqlite3_bind_int64(g, 1, id);
    sqlite3_bind_int64(g, 2, erste + i);
    sqlite3_bind_int64(g, 3, erste + i + 1);
    PruefeAnlage(sqlite3_step(g) == SQLITE_DONE, "partner");
    sqlite3_reset(g);
    for (sqlite3_stmt* st : {m, b, v}) {
      sqlite3_bind_int64(st, 1, id);
      if (st == b) sqlite3_bind_text(b, 2, std::to_string(n).c_str(), -1, SQLITE_TRANSIENT);
      PruefeAnlage(sqlite3_step(st) == SQLITE_DONE, "partner rows");
      sqlite3_reset(st);
    }
  }
  for (sqlite3_stmt* st : {g, m, b, v}) sqlite3_finalize(st);
  sql.Exec("COMMIT");
  return std::max(n, erste);
}

// The floor's queries, prepared once.
class GesellschafterBoden {
 public:
  explicit GesellschafterBoden(sqlite3* db) {
    bench::Sql sql(db);
    m_pos = sql.Prepare("SELECT oid FROM gs_gesellschafter WHERE pos = ?1");
    m_zeile = sql.Prepare(
        "SELECT anrede, titel, akad_grad, name1, name2, namenszusatz, strasse, plz, ort, land, adresse_a, "
        "adresse_b, adresse_c, adresse_d, geburtsdatum, datum1, datum2, steuernummer, idnr, finanzamt, "
        "finanzamt_nr, nr FROM gs_gesellschafter WHERE oid = ?1");
    m_merkmal = sql.Prepare(
        "SELECT art, zweit, dritt, janein FROM gs_merkmal WHERE gesellschafter = ?1 AND ab <= ?2 ORDER BY ab DESC "
        "LIMIT 1");
    m_anteile = sql.Prepare(
        "SELECT gueltig_ab, einlage, kapital, prozent, zaehler, nenner FROM gs_beteiligung WHERE gesellschafter = ?1 "
        "ORDER BY pos");
    m_version = sql.Prepare(
        "SELECT ab, kapges_prozent FROM gs_version WHERE gesellschafter = ?1 AND ab <= ?2 ORDER BY ab DESC LIMIT 1");
  }
  ~GesellschafterBoden() {
    for (sqlite3_stmt* st : {m_pos, m_zeile, m_merkmal, m_anteile, m_version}) sqlite3_finalize(st);
  }
  GesellschafterBoden(const GesellschafterBoden&) = delete;
  GesellschafterBoden& operator=(const GesellschafterBoden&) = delete;
  static constexpr long long kAbfragen = 5;

  // The partner at a position: what its pages show; the bytes read.
  long long Partner(long position) {
    long long bytes = 0;
    sqlite3_bind_int64(m_pos, 1, position);
    PruefeAnlage(sqlite3_step(m_pos) == SQLITE_ROW, "floor's partner");
    const long long oid = sqlite3_column_int64(m_pos, 0);
    sqlite3_reset(m_pos);
    sqlite3_bind_int64(m_zeile, 1, oid);
    if (sqlite3_step(m_zeile) == SQLITE_ROW)
      for (int c = 0; c < 22; ++c) bytes += sqlite3_column_bytes(m_zeile, c);
    sqlite3_reset(m_zeile);
    for (sqlite3_stmt* st : {m_merkmal, m_anteile, m_version}) {
      sqlite3_bind_int64(st, 1, oid);
      if (st != m_anteile) sqlite3_bind_text(st, 2, "20170101", -1, SQLITE_STATIC);
      while (sqlite3_step(st) == SQLITE_ROW) bytes += sqlite3_column_bytes(st, 0);
      sqlite3_reset(st);
    }
    return bytes;
  }

 private:
  sqlite3_stmt *m_pos, *m_zeile, *m_merkmal, *m_anteile, *m_version;
};

}  // namespace

AnlageFBMessung MesseAnlageFB(long n, int runden) {
  testsupport::UzmvUmgebung u;
  u.Anwendung().GetAppResource()->SetCurrentResPath(PtString("ZMV"));
  TMandant* kaiser = u.Demo().Mandant(1003);
  PruefeAnlage(kaiser != nullptr, "client 1003");
  sqlite3* db = kaiser->GetBase()->Handle();
  n = LegeGesellschafterAn(db, n);
  GesellschafterBoden boden(db);
  AnlageFBMessung m;
  for (int runde = 0; runde < runden; ++runde) {
    std::string ablage;
    size_t anlagen = 0;
    const double w = Zeit([&] {
      CTFormularHandler job(PtString("ZMV Anlage FB"));
      PruefeAnlage(ZMVBerKlasseST526::AddGesellschafterAnlagenFB(kaiser, &job, kJahr), "attachments");
      anlagen = job.Infos().size();
      PruefeAnlage(job.Drucke(ablage) == 0, "print");
    });
    PruefeAnlage(anlagen == static_cast<size_t>(n), "one Anlage FB per partner");
    long long bytes = 0;
    const double b = Zeit([&] {
      for (long p = 0; p < n; ++p) bytes += boden.Partner(p);
    });
    PruefeAnlage(bytes > 0, "floor read nothing");
    m.runden.Neu(w, b);
  }
  m.partner = n;
  m.abfragen = GesellschafterBoden::kAbfragen;
  return m;
}
