// Stage (q): the demo survey form of April to June 2021 (form 4621, its
// three pages) refreshed as a whole in its form window, on the demo client
// with n employees more: full-time, part-time or marginal, men or women, in
// a performance group, with gross pay and paid hours in each month and
// counted in June. Every page walks the employees of the period and
// evaluates each month; an employee's payroll values are read once per name
// and month, in reads of many, and kept for the pages. The floor is as many
// indexed reads of the added employees' values, one prepared statement, as
// the refresh reads values; the unit is the employee-month.
// Then the refresh's quarterly protocol (its pages built from the
// evaluation through the report template, then filed in the list manager
// as text and PDF under one number), against filing the same pages alone:
// the least work that writes the same lines as text and PDF. The unit is
// the employee of the period's list.
#include "verdiensterhebung_bench.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "boden.h"
#include "demoverdiensterhebung.h"
#include "form/src/zmvformular.h"
#include "formularfenster_bench.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularset.h"
#include "mfc/afxwin.h"
#include "druckkern/druckkern.h"
#include "pruefe.h"
#include "statistics/verdienstreport.h"
#include "statistics/zmvberklasse4406.h"
#include "support/uzmvumgebung.h"
#include "trq/tmandant.h"

namespace {

constexpr long kErsteVerdienstNr = 200000;  // above the demo's own employees
constexpr const char* kNamen[] = {"Geschlecht", "BeschArt", "VerDQuartLeist", "BruttoStPflicht", "BezahlteStd"};

const bench::Pruefer PruefeVerdienst("Verdiensterhebung");

// n employees with their survey values of the quarter.
void LegeVerdiensteAn(sqlite3* db, long n) {
  bench::Sql sql(db);
  sql.Exec("BEGIN IMMEDIATE");
  sqlite3_stmt* an = sql.Prepare(
      "INSERT INTO lohn_arbeitnehmer(nr, lfd, name, vorname, eintritt, austritt) "
      "VALUES (?1, 0, 'Mitarbeiter' || ?1, 'Vorname', '20190101', '')");
  sqlite3_stmt* wert = sql.Prepare(
      "INSERT INTO lohn_wert(lohn_typ, schluessel, name, idx, von, bis, art, wert) "
      "VALUES (2, ?1, ?2, 1, ?3, '20210630', ?4, ?5)");
  const auto setze = [&](long nr, const char* name, const char* von, int art, const std::string& text) {
    sqlite3_bind_int64(wert, 1, nr);
    sqlite3_bind_text(wert, 2, name, -1, SQLITE_STATIC);
    sqlite3_bind_text(wert, 3, von, -1, SQLITE_STATIC);
    sqlite3_bind_int(wert, 4, art);
    sqlite3_bind_text(wert, 5, text.c_str(), -1, SQLITE_TRANSIENT);
    PruefeVerdienst(sqlite3_step(wert) == SQLITE_DONE, "value");
    sqlite3_reset(wert);
  };
  for (long i = 0; i < n; ++i) {
    const long nr = kErsteVerdienstNr + i;
    sqlite3_bind_int64(an, 1, nr);
    PruefeVerdienst(sqlite3_step(an) == SQLITE_DONE, "employee");
    sqlite3_reset(an);
    setze(nr, "AbrMonatFirst", "", 2, "01.01.2019");
    setze(nr, "AbrMonatLast", "", 2, "01.06.2021");
    setze(nr, "Geschlecht", "20210401", 5, std::to_string(i % 2 + 1));
    setze(nr, "BeschArt", "20210401", 5, std::to_string(i % 3 + 1));
    setze(nr, "VerDQuartLeist", "20210401", 5, std::to_string(i % 5 + 1));
    setze(nr, "BruttoStPflicht", "20210401", 1, std::to_string(2000 + i % 2000) + ".00");
    setze(nr, "BezahlteStd", "20210401", 1, std::to_string(100 + i % 70));
    setze(nr, "VerDLetzterMonat", "20210601", 5, "1");
  }
  sqlite3_finalize(an);
  sqlite3_finalize(wert);
  sql.Exec("COMMIT");
}

// k reads of the added employees' values, employee by employee, name by
// name and month by month.
void VerdienstBoden(sqlite3* db, long n, long long k) {
  sqlite3_stmt* st = nullptr;
  PruefeVerdienst(sqlite3_prepare_v2(db,
                                     "SELECT art, wert FROM lohn_wert WHERE lohn_typ = 2 AND name = ?1 AND schluessel = ?2 "
                                     "AND idx = 1 AND (von = '' OR von <= ?3) AND (bis = '' OR bis >= ?3)",
                                     -1, &st, nullptr) == SQLITE_OK,
                  "floor");
  static const char* const kTage[] = {"20210401", "20210501", "20210601"};
  const long long namen = static_cast<long long>(std::size(kNamen));
  for (long long i = 0; i < k; ++i) {
    sqlite3_bind_text(st, 1, kNamen[i % namen], -1, SQLITE_STATIC);
    sqlite3_bind_int64(st, 2, kErsteVerdienstNr + (i / (namen * 3)) % n);
    sqlite3_bind_text(st, 3, kTage[(i / namen) % 3], -1, SQLITE_STATIC);
    while (sqlite3_step(st) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_bytes(st, 1));
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
}

}  // namespace

VerdiensterhebungMessung MesseVerdiensterhebung(long n, int runden) {
  testsupport::UzmvUmgebung u;
  TRef<TZMVFormularSet> halter = BenchFormularSet(u);
  sqlite3* db = u.Mandant()->GetBase()->Handle();
  LegeVerdiensteAn(db, n);
  const long formularId = BenchFormularId(u, host::kDemoVerdiensterhebungFormular, "4406",
                                          host::kDemoVerdiensterhebungFormular, "VER4607_", "VER4607_", 3, 3);
  TRef<TZMVFormular> form = NeuesBenchFormular(*halter.Get(), formularId, 1001, 0, host::DemoVerdiensterhebungVon(),
                                                host::DemoVerdiensterhebungBis());
  const BenchFenster fenster = OeffneBenchFenster(u, form.Get());
  ZMVFormular* view = fenster.ansicht;
  auto* klasse = dynamic_cast<ZMVBerKlasse4406*>(view->GetBerechnung());
  PruefeVerdienst(klasse != nullptr, "no calculation of the survey");
  const auto auffrischen = [&] { view->RefreshAllPages(false, false); };
  auffrischen();  // warm, as an open window
  // Every third of the added employees is a full-time man or woman of a
  // group; the page of the full-time employees counts some of them.
  view->ShowPage(2);
  PruefeVerdienst(!view->GetItemText(1149).IsEmpty() && !view->GetItemText(1148).IsEmpty(), "no full-time totals");
  VerdiensterhebungMessung m;
  m.werte = klasse->GetGeleseneWerte();
  m.monate = 3LL * (n + 6);  // the period's list: the added employees and six of the demo's own
  PruefeVerdienst(m.werte >= 3LL * n * static_cast<long long>(std::size(kNamen)), "the refresh read " +
                                                                                    std::to_string(m.werte) + " values");
  for (int runde = 0; runde < runden; ++runde) {
    const double w = bench::Zeit(auffrischen);
    const double b = bench::Zeit([&] { VerdienstBoden(db, n, m.werte); });
    m.runden.Neu(w, b);
  }
  m.arbeitnehmer = n + 6;
  const auto entferne = [](const std::string& text) {
    PruefeVerdienst(std::remove(text.c_str()) == 0 && std::remove(druckkern::PdfZu(text).c_str()) == 0, "filed files");
  };
  for (int runde = -1; runde < runden; ++runde) {
    std::vector<druckkern::Seite> seiten;
    std::string abgelegt;
    const double w = bench::Zeit([&] {
      VerdienstBeschQuartalReport report(nullptr, &u.Satz(), klasse);
      PruefeVerdienst(report.Go(0, 0) == 0, "protocol: " + report.GetFehler());
      seiten = report.GetSeiten();
      abgelegt = report.GetAblage();
    });
    // The title is the filed text's first line.
    std::string titel;
    {
      std::ifstream text(abgelegt);
      std::getline(text, titel);
    }
    entferne(abgelegt);
    std::string fehler;
    const double b = bench::Zeit([&] { abgelegt = druckkern::LegeAb(PtString(titel.c_str()), seiten, fehler); });
    PruefeVerdienst(!abgelegt.empty(), "floor: " + fehler);
    entferne(abgelegt);
    long long zeilen = 0;
    for (const druckkern::Seite& seite : seiten) zeilen += static_cast<long long>(seite.zeilen.size());
    PruefeVerdienst(zeilen >= n, "the protocol printed " + std::to_string(zeilen) + " lines");
    m.zeilen = zeilen;
    if (runde >= 0) m.protokoll.Neu(w, b);
  }
  fenster.rahmen->SendMessage(WM_CLOSE);
  return m;
}
