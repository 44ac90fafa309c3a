// Stage (f): the page of provided messages of the message centre reloads
// the month's provided messages of the client among n stored message orders
// (a tenth provided in that month, the rest written), as the module does
// when the month changes; the floor is one indexed query returning the same
// orders with their attribute rows.
#include "meldecenter_bench.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>

#include "dialogs/dueentgbereitgpage.h"
#include "dialogs/zmvduemelddoc.h"
#include "prjzmvip/tzmvproject.h"
#include "src/zmvapp.h"
#include "support/uzmvumgebung.h"
#include "trq/tauftrag.h"

namespace {

using Uhr = std::chrono::steady_clock;

void Pruefe(bool ok, const std::string& was) {
  if (!ok) throw std::runtime_error("Meldecenter: " + was);
}

template <typename F>
double Zeit(F f) {
  const auto t = Uhr::now();
  f();
  return std::chrono::duration<double>(Uhr::now() - t).count();
}

const TMonatJahr kMonat(3, 2021);

void LegeAn(testsupport::UzmvUmgebung& u, long n) {
  PtStoreUnit einheit(u.Mandant()->GetBase());
  Pruefe(einheit.Begun() == 0, "unit");
  for (long i = 0; i < n; ++i) {
    const bool bereit = i % 10 == 0;
    TRef<TAuftrag> a(new TAuftrag(u.Projekt(), 2060));
    a->SetAuftragsname(PtString("Schmidt|") + PtString(i));
    a->SetAuftrag(1030, "Muster Metallbau GmbH");
    a->SetAuftrag(1070, PtString(i + 1));
    a->SetAuftrag(1080, "Schmidt, Anna");
    a->SetAuftrag(1090, "Entgeltbescheinigung KV bei Krankengeld");
    a->SetAuftrag(1092, "2");
    a->SetAuftrag(1095, "01");
    a->SetAuftrag(1100, "12150385S010");
    a->SetAuftrag(1120, "1");
    a->SetAuftrag(1620, "29345672");
    a->SetAuftrag(1730, "N");
    a->SetAuftragJahr(2021);
    a->SetAuftragDatum(PtDateTime(kMonat.FirstDay(), PtTime::Null()));
    a->SetStatus(bereit ? 1 : 128);
    Pruefe(a->Store() == 0, "store");
  }
  Pruefe(einheit.Commit() == 0, "commit");
}

long long Boden(sqlite3* db) {
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db,
                     "SELECT v.oid, a.id, a.wert FROM verarb_auftrag v JOIN verarb_auftrag_attr a ON a.auftrag = v.oid "
                     "WHERE v.projekt = 20 AND v.formular = 2060 AND v.status = 1 AND v.mandant_nr = 1001 AND "
                     "v.jahr = 2021 AND substr(v.datum, 1, 8) = '20210301' ORDER BY v.oid",
                     -1, &st, nullptr);
  long long zeilen = 0, vorher = -1;
  while (sqlite3_step(st) == SQLITE_ROW) {
    const long long oid = sqlite3_column_int64(st, 0);
    if (oid != vorher) ++zeilen;
    vorher = oid;
    benchmark::DoNotOptimize(sqlite3_column_bytes(st, 2));
  }
  sqlite3_finalize(st);
  return zeilen;
}

}  // namespace

MeldecenterMessung MesseMeldecenter(long n, int runden) {
  testsupport::UzmvUmgebung u;
  u.App()->SetMandant(&u.Satz());
  LegeAn(u, n);
  PtStringCSet keine;
  u.App()->OnTreeCommand(&u.Satz(), &u.Hauptfenster(), 2011, keine);
  auto* doc = DynamicDowncast<ZMVDueMeldDoc>(u.App()->FindeOffenesDokument(RUNTIME_CLASS(ZMVDueMeldDoc)));
  Pruefe(doc && !doc->GetViews().empty(), "window");
  auto* view = dynamic_cast<DUEEntgMeldView*>(doc->GetViews()[0]);
  Pruefe(view && view->GetBereitgPage(), "page");
  view->SetMonat(kMonat);  // warm, as an open window
  MeldecenterMessung m;
  long long bodenZeilen = 0;
  for (int runde = 0; runde < runden; ++runde) {
    const double w = Zeit([&] { view->SetMonat(kMonat); });
    const double b = Zeit([&] { bodenZeilen = Boden(u.Mandant()->GetBase()->Handle()); });
    m.gesamt = runde == 0 ? w : std::min(m.gesamt, w);
    m.boden = runde == 0 ? b : std::min(m.boden, b);
  }
  m.zeilen = view->GetBereitgPage()->GetBereitgestellte().GetCount();
  Pruefe(m.zeilen == bodenZeilen && m.zeilen == (n + 9) / 10,
         "rows " + std::to_string(m.zeilen) + " != " + std::to_string(bodenZeilen));
  return m;
}
