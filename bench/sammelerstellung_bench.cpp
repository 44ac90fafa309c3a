// Stage (s), the collective creation's employee list: n employees more in
// the demo client's payroll; the choice dialog opens on all of them and the
// cells of a page (20 rows, 5 columns) are drawn as the grid asks for the
// rows it shows, each round at another place of the list (the list opened
// before). A row is read once for its five cells; its cost must follow the
// page, not the staff.
#include "sammelerstellung_bench.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "boden.h"
#include "dialogs/zmvsammelerstellungdialog.h"
#include "pruefe.h"
#include "src/zmvapp.h"
#include "support/uzmvumgebung.h"
#include "trq/tmandant.h"
#include "trq/tmonatjahr.h"
#include "vakit/strmfmt.h"
#include "vakit/ergebnis.h"

namespace {

using bench::Zeit;
constexpr int kSammelSeite = 20;
constexpr long kErsteSammelNr = 100000;  // above the demo's own employees

const bench::Pruefer PruefeSammel("Sammelerstellung");


// n employees with the values a row shows: sex, last settled month, private
// insurance; every tenth has left.
void LegeSammelAn(sqlite3* db, long n) {
  bench::Sql sql(db);
  sql.Exec("BEGIN IMMEDIATE");
  const bench::Anweisung an = sql.Prepare(
      "INSERT INTO lohn_arbeitnehmer(nr, lfd, name, vorname, eintritt, austritt) "
      "VALUES (?1, 0, 'Mitarbeiter' || ?1, 'Vorname', '20190101', ?2)");
  const bench::Anweisung wert =
      sql.Prepare("INSERT INTO lohn_wert(lohn_typ, schluessel, name, art, wert) VALUES (2, ?1, ?2, ?3, ?4)");
  for (long i = 0; i < n; ++i) {
    const long nr = kErsteSammelNr + i;
    sqlite3_bind_int64(an, 1, nr);
    sqlite3_bind_text(an, 2, i % 10 == 9 ? "20210215" : "", -1, SQLITE_STATIC);
    PruefeSammel(sqlite3_step(an) == SQLITE_DONE, "employee");
    sqlite3_reset(an);
    for (const auto& [name, art, text] : {std::tuple{"Geschlecht", 5, "1"}, std::tuple{"AbrMonatLast", 2, "01.03.2021"},
                                          std::tuple{"KVPRIVVERS", 5, "1"}}) {
      sqlite3_bind_int64(wert, 1, nr);
      sqlite3_bind_text(wert, 2, name, -1, SQLITE_STATIC);
      sqlite3_bind_int(wert, 3, art);
      sqlite3_bind_text(wert, 4, text, -1, SQLITE_STATIC);
      PruefeSammel(sqlite3_step(wert) == SQLITE_DONE, "value");
      sqlite3_reset(wert);
    }
  }
  sql.Exec("COMMIT");
}

PtString SammelText(sqlite3_stmt* st, int spalte) {
  return PtString::FromCp1252(std::string_view(reinterpret_cast<const char*>(sqlite3_column_blob(st, spalte)),
                                               static_cast<size_t>(sqlite3_column_bytes(st, spalte))));
}

// Per shown row: the employee with the values its row shows, by one
// prepared indexed query, and its five cells made with the functions the
// road formats with (a period of one month: from and to are the last
// settled month).
std::vector<std::array<PtString, 5>> SammelBoden(sqlite3_stmt* zeile, const std::vector<long>& nummern) {
  std::vector<std::array<PtString, 5>> seite;
  const auto datum = [](const PtDate& d, int stil) { return d.IsDate() ? StrmFmt::FormatDate(d, stil) : PtString(); };
  for (long nr : nummern) {
    std::array<PtString, 5>& zellen = seite.emplace_back();
    sqlite3_bind_int64(zeile, 1, nr);
    PtDate austritt = PtDate::Null(), letzter = PtDate::Null();
    while (sqlite3_step(zeile) == SQLITE_ROW) {
      zellen[0] = PtString(nr);
      zellen[1] = SammelText(zeile, 0) + ", " + SammelText(zeile, 1);
      austritt = PtDate::Parse(SammelText(zeile, 2));
      if (SammelText(zeile, 3) == "AbrMonatLast") letzter = PtDate::Parse(SammelText(zeile, 4));
    }
    sqlite3_reset(zeile);
    if (letzter.IsDate()) zellen[2] = zellen[3] = datum(TMonatJahr(letzter).GetDate(), DATE_STYLE_MMJJJJ);
    zellen[4] = datum(austritt.IsDate() ? austritt.FirstOfMonth() : austritt, DATE_STYLE_TTMMJJJJ);
  }
  return seite;
}

}  // namespace

SammelErstellungMessung MesseSammelErstellung(long n, int runden) {
  testsupport::UzmvUmgebung u;
  u.App()->SetMandant(&u.Satz());
  sqlite3* db = u.Mandant()->GetBase()->Handle();
  LegeSammelAn(db, n);
  SammelErstellungMessung m;
  bool geoeffnet = false;
  ZMVSammelErstellungDialog dlg(&u.Hauptfenster(), u.Mandant(), 2021, 1, true, nullptr);
  mfc::Umgebung::Get().SetzeAntwort("ZMVSammelErstellungDialog", {IDCANCEL, {}, [&](CDialog&) {
    const BGridLinkData* link = dlg.GetGrid() ? dlg.GetGrid()->GetDataLink() : nullptr;
    PruefeSammel(link && dlg.GetZeilenAnzahl() >= n, "list of " + std::to_string(dlg.GetZeilenAnzahl()) + " rows");
    geoeffnet = true;
    const int zeilen = link->GetRowCount() - 1;
    const bench::Anweisung zeile = bench::Sql(db).Prepare(
        "SELECT a.name, a.vorname, a.austritt, w.name, w.wert FROM lohn_arbeitnehmer a LEFT JOIN lohn_wert w ON "
        "w.lohn_typ = 2 AND w.name IN ('Geschlecht', 'AbrMonatLast', 'KVPRIVVERS') AND w.schluessel = a.nr "
        "WHERE a.nr = ?1 AND a.lfd = 0");
    const int seite = static_cast<int>(std::min<long>(kSammelSeite, n - 1));
    for (int runde = 0; runde < runden; ++runde) {
      // Each round another page, spread over the added employees (after
      // the demo's own, who sort first); never the first row, whose reading
      // opens the list anew (the grid's rebuild, once).
      const int eigene = zeilen - static_cast<int>(n);
      const int erste =
          eigene + 2 + static_cast<int>((static_cast<long long>(runde) * 7919 * seite) % (n - seite));
      std::vector<std::array<PtString, 5>> weg(static_cast<size_t>(seite)), boden;
      // The page drawn once untimed: road and floor read the same rows
      // through one connection, so the one timed first would otherwise
      // fetch its pages into the database's cache for the other.
      for (int r = erste; r < erste + seite; ++r)
        for (int c = 1; c <= 5; ++c) benchmark::DoNotOptimize(link->GetValue(r, c));
      const double w = Zeit([&] {
        for (int r = erste; r < erste + seite; ++r)
          for (int c = 1; c <= 5; ++c)
            weg[static_cast<size_t>(r - erste)][static_cast<size_t>(c - 1)] = link->GetValue(r, c);
      });
      std::vector<long> nummern;
      for (const auto& z : weg) nummern.push_back(z[0].ToLong());
      const double b = Zeit([&] { boden = SammelBoden(zeile, nummern); });
      m.runden.Neu(w, b);
      // The floor's page is the road's; every row has number, name and
      // period.
      PruefeSammel(boden == weg, "floor's page differs at row " + std::to_string(erste));
      for (const auto& z : weg) PruefeSammel(!z[0].IsEmpty() && !z[1].IsEmpty() && !z[2].IsEmpty(), "cells");
    }
    m.zeilen = seite;
  }});
  vakit::Verwirf(dlg.DoModal(), "cancelled: the rounds ran inside");
  PruefeSammel(geoeffnet, "dialog");
  return m;
}
