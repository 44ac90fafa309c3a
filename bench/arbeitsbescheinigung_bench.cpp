// Stage (w): a demo employment certificate refreshed in its form window
// (all its pages, as the window's refresh does). Thomas Becker's (employee
// 4, running number 1 after a seamless re-entry) for February 2021, whose
// pages 3 to 5 walk twelve pay months, the absences of 60 months and the
// histories of tax data, contribution groups (60 months) and working time
// (42 months). Sophie Keller's EU certificate (employee 5) for March 2021,
// whose pages 2 to 5 walk 24 tax gross months, then absences, working time,
// tax data and contribution groups back to her entry in May 2016. The
// statements the refresh runs on the client database are counted; the
// floor is as many indexed point reads of the employee's payroll values
// with one prepared statement, in one read transaction as the refresh's.
#include "arbeitsbescheinigung_bench.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "boden.h"
#include "form/klassen/zmvberklasse212114.h"
#include "form/klassen/zmvberklasse222214.h"
#include "form/src/zmvformular.h"
#include "formularfenster_bench.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularset.h"
#include "mfc/afxwin.h"
#include "pruefe.h"
#include "support/uzmvumgebung.h"
#include "trq/tmandant.h"

namespace {

const bench::Pruefer PruefeBescheinigung("Arbeitsbescheinigung");

// What a case measures: the catalogue's form (and the hidden test form of
// its class), the employee, the period, the payroll names the floor reads
// in turn, and two items that show the refresh walked far back.
struct Fall {
  long demoId;
  const char* klasse;
  bool (*istKlasse)(ZMVFormularBerechnung*);
  long testId;
  const char* demoLayout;
  const char* testLayout;
  unsigned long an;
  unsigned short lfdNr;
  unsigned long schluessel;
  PtDate von, bis;
  std::array<const char*, 4> namen;
  struct Probe {
    int seite, item;
    const char* text;
  };
  std::array<Probe, 2> proben;
  const char* probenText;
};

// n indexed point reads of the employee's values, month by month back from
// the end of the period, the names of the walks in turn.
void BescheinigungsBoden(sqlite3* db, const Fall& fall, long long n) {
  sqlite3_stmt* st = nullptr;
  PruefeBescheinigung(sqlite3_prepare_v2(db,
                                         "SELECT wert FROM lohn_wert WHERE lohn_typ = 2 AND name = ?1 AND schluessel = ?2 "
                                         "AND idx = 1 AND (von = '' OR von <= ?3) AND (bis = '' OR bis >= ?3)",
                                         -1, &st, nullptr) == SQLITE_OK,
                      "floor");
  char tag[16];
  const int ende = fall.bis.Year() * 12 + fall.bis.Month() - 1;
  bench::InEinerLesung(db, [&] {
    for (long long i = 0; i < n; ++i) {
      const int m = ende - static_cast<int>(i % 60);
      std::snprintf(tag, sizeof tag, "%04d%02d01", m / 12, m % 12 + 1);
      sqlite3_bind_text(st, 1, fall.namen[static_cast<size_t>(i % 4)], -1, SQLITE_STATIC);
      sqlite3_bind_int64(st, 2, static_cast<sqlite3_int64>(fall.schluessel));
      sqlite3_bind_text(st, 3, tag, -1, SQLITE_TRANSIENT);
      while (sqlite3_step(st) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_bytes(st, 0));
      sqlite3_reset(st);
    }
  });
  sqlite3_finalize(st);
}

ArbeitsbescheinigungMessung Messe(const Fall& fall, int runden) {
  testsupport::UzmvUmgebung u;
  TRef<TZMVFormularSet> halter = BenchFormularSet(u);
  sqlite3* db = u.Mandant()->GetBase()->Handle();
  const long formularId =
      BenchFormularId(u, fall.demoId, fall.klasse, fall.testId, fall.demoLayout, fall.testLayout, 5, 5);
  TRef<TZMVFormular> form = NeuesBenchFormular(*halter.Get(), formularId, fall.an, fall.lfdNr, fall.von, fall.bis);
  const BenchFenster fenster = OeffneBenchFenster(u, form.Get());
  ZMVFormular* view = fenster.ansicht;
  ZMVFormularBerechnung* klasse = view->GetBerechnung();
  PruefeBescheinigung(klasse != nullptr && fall.istKlasse(klasse), "no calculation of the certificate");
  const auto auffrischen = [&] { view->RefreshAllPages(false, false); };
  auffrischen();  // warm, as an open window
  bool gefuellt = true;
  for (const Fall::Probe& p : fall.proben) {
    view->ShowPage(p.seite);
    gefuellt = gefuellt && view->GetItemText(p.item) == PtString(p.text);
  }
  PruefeBescheinigung(gefuellt, fall.probenText);
  const AuffrischMessung m = MesseAuffrischen(db, runden, auffrischen, [&](long long n) { BescheinigungsBoden(db, fall, n); });
  fenster.rahmen->SendMessage(WM_CLOSE);
  return {m.runden, m.lesungen};
}

}  // namespace

ArbeitsbescheinigungMessung MesseArbeitsbescheinigung(int runden) {
  static const Fall kBecker = {212121,
                               "212114",
                               [](ZMVFormularBerechnung* k) { return dynamic_cast<ZMVBerKlasse212114*>(k) != nullptr; },
                               212199,
                               "BEA212121_",
                               "TBEA_",
                               4,
                               1,
                               134217732,
                               PtDate(1, 2, 2021),
                               PtDate(28, 2, 2021),
                               {"AVBruttoGek", "FehlzeitVonZMV", "KVSchl", "EchteWoechAz"},
                               {{{3, 3420, "3250,00"}, {4, 4303, "10.07.2017"}}},
                               "twelve pay months and the absence of the earlier employment"};
  return Messe(kBecker, runden);
}

ArbeitsbescheinigungMessung MesseEUArbeitsbescheinigung(int runden) {
  static const Fall kKeller = {222221,
                               "222214",
                               [](ZMVFormularBerechnung* k) { return dynamic_cast<ZMVBerKlasse222214*>(k) != nullptr; },
                               222299,
                               "BEA222221_",
                               "TDSEU_",
                               5,
                               0,
                               5,
                               PtDate(1, 3, 2021),
                               PtDate(31, 3, 2021),
                               {"Steuerbrutto", "FehlzeitVonZMV", "KVSchl", "EchteWoechAz"},
                               {{{2, 3389, "1200,00"}, {3, 4306, "22.03.2021"}}},
                               "the one-time payment of December 2020 and the third absence of March 2021"};
  return Messe(kKeller, runden);
}
