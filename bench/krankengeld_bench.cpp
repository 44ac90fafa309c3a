// Stage (h): the demo client's sick-pay certificate of Anna Schmidt whose
// absence ends on a day no monthly absence list names, refreshed in its
// form window. After each of its four pages the insurer is searched in the
// lists of 24 months, 30 entries each, and then read for the absence's
// start; the floor is the same number of indexed point reads of the lists
// with one prepared statement.
#include "krankengeld_bench.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>

#include "form/src/zmvformular.h"
#include "formularfenster_bench.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularset.h"
#include "mfc/afxwin.h"
#include "pruefe.h"
#include "support/uzmvumgebung.h"
#include "trq/tmandant.h"

namespace {

using bench::Zeit;

const bench::Pruefer PruefeKrankengeld("Krankengeld");

constexpr int kSeiten = 4, kKrankengeldMonate = 24, kKrankengeldIndizes = 30;

// The reads of the searches: "FehlzeitBis" of every entry of 24 months.
long long KrankengeldBoden(sqlite3* db) {
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db,
                     "SELECT wert FROM lohn_wert WHERE lohn_typ = 2 AND name = 'FehlzeitBis' AND schluessel = 1 AND "
                     "idx = ?1 AND (von = '' OR von <= ?2) AND (bis = '' OR bis >= ?2)",
                     -1, &st, nullptr);
  long long lesungen = 0;
  for (int seite = 0; seite < kSeiten; ++seite)
    for (int monat = 0; monat < kKrankengeldMonate; ++monat) {
      const std::string tag = "2021" + std::string(monat < 10 ? "0" : "") + std::to_string(monat % 12 + 1) + "30";
      for (int i = 1; i <= kKrankengeldIndizes; ++i) {
        sqlite3_bind_int(st, 1, i);
        sqlite3_bind_text(st, 2, tag.c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(st) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_bytes(st, 0));
        sqlite3_reset(st);
        ++lesungen;
      }
    }
  sqlite3_finalize(st);
  return lesungen;
}

}  // namespace

KrankengeldMessung MesseKrankengeld(int runden) {
  testsupport::UzmvUmgebung u;
  TRef<TZMVFormularSet> halter = BenchFormularSet(u);
  TZMVFormularSet* set = halter.Get();
  // The sick-pay certificate; the hidden form's fifth page is empty.
  const long formularId = BenchFormularId(u, 110121, "110510", 110199, "EEL110121_", "TEEL_", 5, 4);
  TZMVFormular* neu = nullptr;
  // The payroll lists the absence as ending on 14.04.2021.
  PruefeKrankengeld(set->CreateFormular(neu, formularId, "Krankheit", PtDate(1, 3, 2021), PtDate::Null(), PtDate(26, 2, 2021),
                                        PtDate(30, 6, 2021)) == 0 &&
                        neu,
                    "form");
  TRef<TZMVFormular> form(neu);
  PruefeKrankengeld(form->BeginUpdate() == 0, "update");
  PtDate von(1, 3, 2021), bis(31, 3, 2021);
  PruefeKrankengeld(form->SetANNr(0, 1) == 0 && form->SetPeriode(von, bis) == 0 && form->CommitUpdate(0) == 0, "employee");
  const BenchFenster fenster = OeffneBenchFenster(u, form.Get());
  CFrameWnd* rahmen = fenster.rahmen;
  ZMVFormular* view = fenster.ansicht;
  PruefeKrankengeld(view->GetBerechnung() != nullptr, "no calculation of the form");
  view->RefreshAllPages(false, false);  // warm, as an open window
  KrankengeldMessung m;
  for (int runde = 0; runde < runden; ++runde) {
    const double w = Zeit([&] { view->RefreshAllPages(false, false); });
    const double b = Zeit([&] { m.lesungen = KrankengeldBoden(u.Mandant()->GetBase()->Handle()); });
    m.runden.Neu(w, b);
  }
  rahmen->SendMessage(WM_CLOSE);
  return m;
}
