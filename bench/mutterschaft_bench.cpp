// Stage (m): a maternity-pay certificate of Jürgen Weber (employee 2, no
// protection period; his only absence is a transition benefit in March and
// April 2021) for April to June 2021, refreshed in the form window (all its
// pages, as the window's refresh does): on page 1 the begins and nets of its
// three months each search the absence lists of the fifteen months from
// April 2020 to June 2021, 30 entries each, to their end. The statements
// the refresh runs on the client database are counted; the floor is as many
// indexed reads of his absence lists with one prepared statement, in one
// read transaction as the refresh's.
#include "mutterschaft_bench.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "boden.h"
#include "form/klassen/zmvberklasse1303.h"
#include "form/src/zmvformular.h"
#include "formularfenster_bench.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularset.h"
#include "mfc/afxwin.h"
#include "pruefe.h"
#include "support/uzmvumgebung.h"
#include "trq/tmandant.h"

namespace {

const bench::Pruefer PruefeMutterschaft("Mutterschaftsgeld");

constexpr int kMutterschaftsMonate = 15, kMutterschaftsIndizes = 30;

// n reads of his absence reasons, entry by entry and month by month back
// from June 2021, each over the search's window from April 2020.
void MutterschaftsBoden(sqlite3* db, long long n) {
  sqlite3_stmt* st = nullptr;
  PruefeMutterschaft(sqlite3_prepare_v2(db,
                                        "SELECT wert FROM lohn_wert WHERE lohn_typ = 2 AND name = 'FehlzeitGrund' AND "
                                        "schluessel = 2 AND idx = ?1 AND (von = '' OR von <= ?2) AND (bis = '' OR bis >= ?3)",
                                        -1, &st, nullptr) == SQLITE_OK,
                     "floor");
  char tag[16];
  bench::InEinerLesung(db, [&] {
    for (long long i = 0; i < n; ++i) {
      const int m = 2021 * 12 + 5 - static_cast<int>(i / kMutterschaftsIndizes % kMutterschaftsMonate);
      std::snprintf(tag, sizeof tag, "%04d%02d28", m / 12, m % 12 + 1);
      sqlite3_bind_int(st, 1, static_cast<int>(i % kMutterschaftsIndizes) + 1);
      sqlite3_bind_text(st, 2, tag, -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(st, 3, "20200401", -1, SQLITE_STATIC);
      while (sqlite3_step(st) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_bytes(st, 0));
      sqlite3_reset(st);
    }
  });
  sqlite3_finalize(st);
}

}  // namespace

MutterschaftMessung MesseMutterschaft(int runden) {
  testsupport::UzmvUmgebung u;
  TRef<TZMVFormularSet> halter = BenchFormularSet(u);
  sqlite3* db = u.Mandant()->GetBase()->Handle();
  const long formularId = BenchFormularId(u, 130321, "130310", 130399, "EEL130321_", "TMUTTER_", 3, 3);
  TRef<TZMVFormular> form = NeuesBenchFormular(*halter.Get(), formularId, 2, 0, PtDate(1, 4, 2021),
                                                PtDate(30, 6, 2021), PtDate(6, 4, 2021), PtDate(5, 4, 2021),
                                                PtDate(13, 7, 2021));
  const BenchFenster fenster = OeffneBenchFenster(u, form.Get());
  ZMVFormular* view = fenster.ansicht;
  PruefeMutterschaft(dynamic_cast<ZMVBerKlasse130310*>(view->GetBerechnung()) != nullptr,
                     "no calculation of the maternity-pay certificate");
  const auto auffrischen = [&] { view->RefreshAllPages(false, false); };
  auffrischen();  // warm, as an open window
  view->ShowPage(1);
  PruefeMutterschaft(view->FindItem(1214) && view->FindItem(1231) && view->GetItemText(1214).IsEmpty() &&
                         view->GetItemText(1219).IsEmpty(),
                     "no protection period: the month items stay empty");
  const AuffrischMessung m = MesseAuffrischen(db, runden, auffrischen, [&](long long n) { MutterschaftsBoden(db, n); });
  // Six searches of 15 months of 30 entries at least.
  PruefeMutterschaft(m.lesungen >= 6 * kMutterschaftsMonate * kMutterschaftsIndizes, "the searches ran " + std::to_string(m.lesungen) + " statements");
  fenster.rahmen->SendMessage(WM_CLOSE);
  return {m.runden, m.lesungen};
}
