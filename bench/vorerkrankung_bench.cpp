// Stage (v): the request for prior incapacity periods of Elif Öztürk
// (employee 3) from 15.03.2021, whose absence lists of the 13 months March
// 2020 to March 2021 hold 30 entries each: one incapacity and 29 absences of
// a kind that is never reported, so the walk reads every month to its end.
// The floor is the same number of indexed point reads of the payroll values
// with one prepared statement.
#include "vorerkrankung_bench.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "boden.h"
#include "form/klassen/zmvberklasse174110.h"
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

const bench::Pruefer PruefeVorerkrankung("Vorerkrankungen");

constexpr int kVorerkrankungsMonate = 13, kVorerkrankungsIndizes = 30;
constexpr unsigned long kArbeitnehmer = 3;

// The month m (0: March 2021, 12: March 2020) as year and month.
void Monat(int m, int& jahr, int& monat) {
  const int n = 2021 * 12 + 2 - m;
  jahr = n / 12;
  monat = n % 12 + 1;
}

std::string Formatiert(const char* format, int a, int b, int c = 0) {
  char puffer[32];
  std::snprintf(puffer, sizeof puffer, format, a, b, c);
  return puffer;
}

void SchreibeFehlzeiten(sqlite3* db) {
  bench::Anweisung st;
  PruefeVorerkrankung(sqlite3_prepare_v2(db,
                                         "INSERT INTO lohn_wert(lohn_typ, schluessel, name, idx, von, bis, art, wert) "
                                         "VALUES(2, ?1, ?2, ?3, ?4, ?5, ?6, ?7)",
                                         -1, st.Neu(), nullptr) == SQLITE_OK,
                      "insert");
  auto zeile = [&](const char* name, int idx, const std::string& von, const std::string& bis, int art,
                   const std::string& wert) {
    sqlite3_bind_int64(st, 1, static_cast<sqlite3_int64>(kArbeitnehmer));
    sqlite3_bind_text(st, 2, name, -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 3, idx);
    sqlite3_bind_text(st, 4, von.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 5, bis.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 6, art);
    sqlite3_bind_text(st, 7, wert.c_str(), -1, SQLITE_TRANSIENT);
    PruefeVorerkrankung(sqlite3_step(st) == SQLITE_DONE, "row");
    sqlite3_reset(st);
  };
  PruefeVorerkrankung(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK, "begin");
  for (int m = 0; m < kVorerkrankungsMonate; ++m) {
    int jahr = 0, monat = 0;
    Monat(m, jahr, monat);
    const std::string von = Formatiert("%04d%02d01", jahr, monat), bis = Formatiert("%04d%02d28", jahr, monat);
    for (int i = 1; i <= kVorerkrankungsIndizes; ++i) {
      // The first is an incapacity (key 31), the others paid release to
      // care for a gravely ill child (key 64), never reported.
      const int tag = i == 1 ? 2 : 5;
      zeile("FehlzeitVon", i, von, bis, 2, Formatiert("%02d.%02d.%04d", tag, monat, jahr));
      zeile("FehlzeitBis", i, von, bis, 2, Formatiert("%02d.%02d.%04d", tag + 1, monat, jahr));
      zeile("FehlzeitGrund", i, von, bis, 5, i == 1 ? "31" : "64");
    }
  }
  PruefeVorerkrankung(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK, "commit");
}

// The reads of the walk: start and kind of every entry, the end of the
// incapacity, the entry date of every month and once before.
long long VorerkrankungsBoden(sqlite3* db) {
  bench::Anweisung st;
  sqlite3_prepare_v2(db,
                     "SELECT wert FROM lohn_wert WHERE lohn_typ = 2 AND schluessel = ?1 AND name = ?2 AND idx = ?3 "
                     "AND (von = '' OR von <= ?4) AND (bis = '' OR bis >= ?4)",
                     -1, st.Neu(), nullptr);
  long long lesungen = 0;
  auto lies = [&](const char* name, int idx, const std::string& tag) {
    sqlite3_bind_int64(st, 1, static_cast<sqlite3_int64>(kArbeitnehmer));
    sqlite3_bind_text(st, 2, name, -1, SQLITE_STATIC);
    sqlite3_bind_int(st, 3, idx);
    sqlite3_bind_text(st, 4, tag.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(st) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_bytes(st, 0));
    sqlite3_reset(st);
    ++lesungen;
  };
  lies("Eintritt", 1, "20210315");
  for (int m = 0; m < kVorerkrankungsMonate; ++m) {
    int jahr = 0, monat = 0;
    Monat(m, jahr, monat);
    const std::string tag = Formatiert("%04d%02d%02d", jahr, monat, m == 0 ? 15 : 1);
    for (int i = 1; i <= kVorerkrankungsIndizes; ++i) {
      lies("FehlzeitVon", i, tag);
      lies("FehlzeitGrund", i, tag);
    }
    lies("FehlzeitBis", 1, tag);
    lies("Eintritt", 1, tag);
  }
  return lesungen;
}

}  // namespace

VorerkrankungMessung MesseVorerkrankungen(int runden) {
  testsupport::UzmvUmgebung u;
  TRef<TZMVFormularSet> halter = BenchFormularSet(u);
  TZMVFormularSet* set = halter.Get();
  sqlite3* db = u.Mandant()->GetBase()->Handle();
  SchreibeFehlzeiten(db);
  const long formularId = BenchFormularId(u, 174121, "174110", 174199, "EEL174121_", "TANF_", 2, 2);
  TZMVFormular* neu = nullptr;
  const PtDate au(15, 3, 2021);
  PruefeVorerkrankung(set->CreateFormular(neu, formularId, "Krankheit", au, PtDate::Null(), PtDate(12, 3, 2021), PtDate::Null()) ==
                              0 &&
                          neu,
                      "form");
  TRef<TZMVFormular> form(neu);
  PruefeVorerkrankung(form->BeginUpdate() == 0, "update");
  PtDate von(1, 3, 2021), bis(31, 3, 2021), lohnBeginn = PtDate::Null();
  PruefeVorerkrankung(form->SetANNr(0, kArbeitnehmer) == 0 && form->SetPeriode(von, bis) == 0 &&
                          form->SetFehlzeitDaten("Krankheit", au, PtDate::Null(), PtDate(12, 3, 2021), PtDate::Null(),
                                                 PtString("31"), true, lohnBeginn) == 0 &&
                          form->CommitUpdate(0) == 0,
                      "employee");
  const BenchFenster fenster = OeffneBenchFenster(u, form.Get());
  CFrameWnd* rahmen = fenster.rahmen;
  ZMVFormular* view = fenster.ansicht;
  auto* klasse174110 = dynamic_cast<ZMVBerKlasse174110*>(view->GetBerechnung());
  PruefeVorerkrankung(klasse174110 != nullptr, "no calculation of the request");
  view->ShowPage(1);
  klasse174110->FillAnforderung();
  klasse174110->SammleVorerkrankungen();  // warm, as an open window
  PruefeVorerkrankung(view->GetItemText(8400) == PtString("02.03.2021") && view->GetItemText(8424) == PtString("02.03.2020"),
                      "the thirteen incapacities");
  VorerkrankungMessung m;
  for (int runde = 0; runde < runden; ++runde) {
    const double w = Zeit([&] { klasse174110->SammleVorerkrankungen(); });
    const double b = Zeit([&] { m.lesungen = VorerkrankungsBoden(db); });
    m.runden.Neu(w, b);
  }
  rahmen->SendMessage(WM_CLOSE);
  return m;
}
