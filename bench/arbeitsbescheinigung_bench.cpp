// Stage (w): the demo certificate of Thomas Becker (employee 4, running
// number 1 after a seamless re-entry) for February 2021, its pages 3 to 5
// refreshed in the form window: twelve pay months, the absences of 60
// months and the histories of tax data, contribution groups (60 months)
// and working time (42 months). The statements the refresh runs on the
// client database are counted; the floor is as many indexed point reads of
// his payroll values with one prepared statement.
#include "arbeitsbescheinigung_bench.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "boden.h"
#include "form/src/zmvberklasse212114.h"
#include "form/src/zmvformular.h"
#include "formularfenster_bench.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularset.h"
#include "mfc/afxwin.h"
#include "support/uzmvumgebung.h"
#include "trq/tmandant.h"

namespace {

void Pruefe(bool ok, const std::string& was) {
  if (!ok) throw std::runtime_error("Arbeitsbescheinigung: " + was);
}

constexpr unsigned long kSchluessel = 134217732;  // employee 4, running number 1

// n indexed point reads of his values, month by month back from February
// 2021, the names of the walks in turn.
void Boden(sqlite3* db, long long n) {
  static constexpr const char* kNamen[] = {"AVBruttoGek", "FehlzeitVonZMV", "KVSchl", "EchteWoechAz"};
  sqlite3_stmt* st = nullptr;
  Pruefe(sqlite3_prepare_v2(db,
                            "SELECT wert FROM lohn_wert WHERE lohn_typ = 2 AND name = ?1 AND schluessel = ?2 "
                            "AND idx = 1 AND (von = '' OR von <= ?3) AND (bis = '' OR bis >= ?3)",
                            -1, &st, nullptr) == SQLITE_OK,
         "floor");
  char tag[16];
  for (long long i = 0; i < n; ++i) {
    const int m = 2021 * 12 + 1 - static_cast<int>(i % 60);
    std::snprintf(tag, sizeof tag, "%04d%02d01", m / 12, m % 12 + 1);
    sqlite3_bind_text(st, 1, kNamen[i % 4], -1, SQLITE_STATIC);
    sqlite3_bind_int64(st, 2, static_cast<sqlite3_int64>(kSchluessel));
    sqlite3_bind_text(st, 3, tag, -1, SQLITE_TRANSIENT);
    while (sqlite3_step(st) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_bytes(st, 0));
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
}

}  // namespace

ArbeitsbescheinigungMessung MesseArbeitsbescheinigung(int runden) {
  testsupport::UzmvUmgebung u;
  TRef<TZMVFormularSet> halter = BenchFormularSet(u);
  sqlite3* db = u.Mandant()->GetBase()->Handle();
  const long formularId = BenchFormularId(u, 212121, "212114", 212199, "BEA212121_", "TBEA_", 5, 5);
  TRef<TZMVFormular> form =
      NeuesBenchFormular(*halter.Get(), formularId, 4, 1, PtDate(1, 2, 2021), PtDate(28, 2, 2021));
  const BenchFenster fenster = OeffneBenchFenster(u, form.Get());
  ZMVFormular* view = fenster.ansicht;
  auto* klasse = dynamic_cast<ZMVBerKlasse212114*>(view->GetBerechnung());
  Pruefe(klasse != nullptr, "no calculation of the employment certificate");
  const auto auffrischen = [&] {
    for (int seite : {3, 4, 5}) {
      view->ShowPage(seite);
      (void)klasse->OnEvent(1, seite);
    }
  };
  auffrischen();  // warm, as an open window
  view->ShowPage(3);
  const bool zwoelf = view->GetItemText(3420) == PtString("3250,00");
  view->ShowPage(4);
  Pruefe(zwoelf && view->GetItemText(4303) == PtString("10.07.2017"),
         "twelve pay months and the absence of the earlier employment");
  const AuffrischMessung m = MesseAuffrischen(db, runden, auffrischen, [&](long long n) { Boden(db, n); });
  fenster.rahmen->SendMessage(WM_CLOSE);
  return {m.runden, m.lesungen};
}
