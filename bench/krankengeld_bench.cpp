// Stage (h): the demo client's sick-pay certificate of Anna Schmidt whose
// absence ends on a day no monthly absence list names, refreshed in its
// form window. After each of its four pages the insurer is searched in the
// lists of 24 months, 30 entries each, and then read for the absence's
// start. The statements the refresh runs on the client database are
// counted; the floor is as many indexed point reads of the lists with one
// prepared statement, in one read transaction as the refresh's.
#include "krankengeld_bench.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "boden.h"
#include "form/src/zmvformular.h"
#include "formularfenster_bench.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularset.h"
#include "mfc/afxwin.h"
#include "pruefe.h"
#include "support/uzmvumgebung.h"
#include "trq/tmandant.h"

namespace {

const bench::Pruefer PruefeKrankengeld("Krankengeld");

constexpr int kSeiten = 4, kKrankengeldMonate = 24, kKrankengeldIndizes = 30;

// n reads of the searches' "FehlzeitBis", entry by entry of the 24 months,
// the months over again for each page.
void KrankengeldBoden(sqlite3* db, long long n) {
  sqlite3_stmt* st = nullptr;
  PruefeKrankengeld(sqlite3_prepare_v2(db,
                                       "SELECT wert FROM lohn_wert WHERE lohn_typ = 2 AND name = 'FehlzeitBis' AND "
                                       "schluessel = 1 AND idx = ?1 AND (von = '' OR von <= ?2) AND (bis = '' OR bis >= ?2)",
                                       -1, &st, nullptr) == SQLITE_OK,
                    "floor");
  char tag[16];
  bench::InEinerLesung(db, [&] {
    for (long long i = 0; i < n; ++i) {
      const int monat = static_cast<int>(i / kKrankengeldIndizes % kKrankengeldMonate);
      std::snprintf(tag, sizeof tag, "2021%02d30", monat % 12 + 1);
      sqlite3_bind_int(st, 1, static_cast<int>(i % kKrankengeldIndizes) + 1);
      sqlite3_bind_text(st, 2, tag, -1, SQLITE_TRANSIENT);
      while (sqlite3_step(st) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_bytes(st, 0));
      sqlite3_reset(st);
    }
  });
  sqlite3_finalize(st);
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
  const auto auffrischen = [&] { view->RefreshAllPages(false, false); };
  auffrischen();  // warm, as an open window
  sqlite3* db = u.Mandant()->GetBase()->Handle();
  const AuffrischMessung a = MesseAuffrischen(db, runden, auffrischen, [&](long long n) { KrankengeldBoden(db, n); });
  // Four searches of 24 months of 30 entries at least.
  PruefeKrankengeld(a.lesungen >= kSeiten * kKrankengeldMonate * kKrankengeldIndizes,
                    "the searches ran " + std::to_string(a.lesungen) + " statements");
  KrankengeldMessung m;
  m.runden = a.runden;
  m.lesungen = a.lesungen;
  rahmen->SendMessage(WM_CLOSE);
  return m;
}
