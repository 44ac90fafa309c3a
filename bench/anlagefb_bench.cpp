// Stage (F), the Anlage FB of a partnership form 526: the demo client 1003
// with n partners in its shareholder register; the print job gets one Anlage
// FB per partner and prints them (two pages each, filled from the register)
// into the list manager. Its cost per partner must not grow with the
// register: each partner is reached by its position, never by walking from
// the first. The floor reads every partner's rows that its pages show by one
// prepared query (the entry, its coded attributes and version at the
// reference date, its shares) and files the same pages from memory
// (druckkern::LegeAb: text and PDF written, synced and linked in).
#include "anlagefb_bench.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>

#include "boden.h"
#include "druckkern/druckkern.h"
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

// The floor's query, prepared once: every partner in the register's order
// with what its pages show.
class GesellschafterBoden {
 public:
  explicit GesellschafterBoden(sqlite3* db) {
    m_st = bench::Sql(db).Prepare(
        "SELECT g.anrede, g.titel, g.akad_grad, g.name1, g.name2, g.namenszusatz, g.strasse, g.plz, g.ort, g.land, "
        "g.adresse_a, g.adresse_b, g.adresse_c, g.adresse_d, g.geburtsdatum, g.datum1, g.datum2, g.steuernummer, "
        "g.idnr, g.finanzamt, g.finanzamt_nr, g.nr, "
        "(SELECT art || ',' || zweit || ',' || dritt || ',' || janein FROM gs_merkmal m WHERE m.gesellschafter = "
        "g.oid AND m.ab <= ?1 ORDER BY m.ab DESC LIMIT 1), "
        "(SELECT group_concat(gueltig_ab || ',' || einlage || ',' || kapital || ',' || coalesce(prozent, '') || ',' "
        "|| zaehler || ',' || nenner, ';') FROM gs_beteiligung b WHERE b.gesellschafter = g.oid), "
        "(SELECT ab || ',' || kapges_prozent FROM gs_version v WHERE v.gesellschafter = g.oid AND v.ab <= ?1 ORDER "
        "BY v.ab DESC LIMIT 1) "
        "FROM gs_gesellschafter g ORDER BY g.pos");
    sqlite3_bind_text(m_st, 1, "20170101", -1, SQLITE_STATIC);
  }
  ~GesellschafterBoden() { sqlite3_finalize(m_st); }
  GesellschafterBoden(const GesellschafterBoden&) = delete;
  GesellschafterBoden& operator=(const GesellschafterBoden&) = delete;

  // Every partner's row read; the partners.
  long Lies() {
    long partner = 0;
    size_t bytes = 0;
    while (sqlite3_step(m_st) == SQLITE_ROW) {
      ++partner;
      for (int c = 0; c < sqlite3_column_count(m_st); ++c) {
        benchmark::DoNotOptimize(sqlite3_column_text(m_st, c));
        bytes += static_cast<size_t>(sqlite3_column_bytes(m_st, c));
      }
    }
    sqlite3_reset(m_st);
    benchmark::DoNotOptimize(bytes);
    return partner;
  }

 private:
  sqlite3_stmt* m_st = nullptr;
};

// The pages of a filed print as they were filed: its title, then each page's
// lines (the text file's pages after their lines "--- Seite n ---").
std::vector<std::vector<PtString>> AbgelegteSeiten(const std::string& pfad, PtString& titel) {
  std::ifstream ein(pfad);
  PruefeAnlage(ein.good(), "the filed print " + pfad);
  std::vector<std::vector<PtString>> seiten;
  std::string zeile;
  bool erste = true;
  while (std::getline(ein, zeile)) {
    if (erste) {
      titel = PtString::FromUtf8(zeile);
      erste = false;
    } else if (zeile.rfind("--- Seite ", 0) == 0) {
      seiten.emplace_back();
    } else {
      PruefeAnlage(!seiten.empty(), "a line before the first page");
      seiten.back().push_back(PtString::FromUtf8(zeile));
    }
  }
  return seiten;
}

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
    // The same pages, taken from the road's filing untimed.
    PtString titel;
    const std::vector<std::vector<PtString>> seiten = AbgelegteSeiten(ablage, titel);
    std::string bodenAblage, fehler;
    long partner = 0;
    const double b = Zeit([&] {
      partner = boden.Lies();
      bodenAblage = druckkern::LegeAb(titel, seiten, fehler);
    });
    PruefeAnlage(partner == n && !bodenAblage.empty(), "floor: " + fehler);
    m.runden.Neu(w, b);
    m.seiten = static_cast<long long>(seiten.size()) / std::max(n, 1L);
  }
  m.partner = n;
  return m;
}
