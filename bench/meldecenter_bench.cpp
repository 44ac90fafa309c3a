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

#include "dialogs/dueentgaufgpage.h"
#include "dialogs/dueentgbereitgpage.h"
#include "dialogs/zmvduemelddoc.h"
#include "prjzmvip/tzmvproject.h"
#include "src/zmvapp.h"
#include "support/uzmvumgebung.h"
#include "trq/tauftrag.h"

namespace {

using bench::Zeit;

void Pruefe(bool ok, const std::string& was) {
  if (!ok) throw std::runtime_error("Meldecenter: " + was);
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

// Rows of a floor query: the orders it returns (rows of one order follow
// each other).
long long BodenZeilen(sqlite3* db, const char* sql) {
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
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

TRef<TAuftrag> NeueDatei(testsupport::UzmvUmgebung& u, const TMonatJahr& monat, long nr) {
  TRef<TAuftrag> d(new TAuftrag(u.Projekt(), 2070));
  d->SetAuftrag(4590, "1");
  d->SetAuftrag(4600, "Muster Metallbau GmbH");
  d->SetAuftrag(4610, "AOK Nordwest");
  d->SetAuftrag(4620, PtString(nr));
  d->SetAuftrag(4630, monat.FirstDay());
  d->SetAuftrag(4640, "Lohnbuchhaltung");
  d->SetAuftrag(4680, "101");
  d->SetAuftrag(4685, "2");
  d->SetAuftragsname(PtString("101"));
  d->SetAuftragJahr(monat.GetJahr());
  d->SetAuftragDatum(PtDateTime(monat.FirstDay(), PtTime::Null()));
  d->SetStatus(16);
  return d;
}

// The submitted page of the message centre window on the month.
DUEEntgAufgPage* Aufgegeben(testsupport::UzmvUmgebung& u, DUEEntgMeldView*& view) {
  PtStringCSet keine;
  u.App()->OnTreeCommand(&u.Satz(), &u.Hauptfenster(), 2012, keine);
  auto* doc = DynamicDowncast<ZMVDueMeldDoc>(u.App()->FindeOffenesDokument(RUNTIME_CLASS(ZMVDueMeldDoc)));
  Pruefe(doc && !doc->GetViews().empty(), "window");
  view = dynamic_cast<DUEEntgMeldView*>(doc->GetViews()[0]);
  Pruefe(view && view->GetAufgPage(), "page");
  view->SetMonat(kMonat);  // warm, as an open window
  return view->GetAufgPage();
}

}  // namespace

MeldecenterMessung MesseAufgegebeneDateien(long n, int runden) {
  testsupport::UzmvUmgebung u;
  u.App()->SetMandant(&u.Satz());
  {
    PtStoreUnit einheit(u.Mandant()->GetBase());
    Pruefe(einheit.Begun() == 0, "unit");
    // A tenth in the shown month, the rest spread over the months before.
    for (long i = 0; i < n; ++i) {
      TMonatJahr monat = kMonat;
      for (long k = 0; k < (i % 10 == 0 ? 0 : 1 + i % 9); ++k) --monat;
      Pruefe(NeueDatei(u, monat, i)->Store() == 0, "store");
    }
    Pruefe(einheit.Commit() == 0, "commit");
  }
  DUEEntgMeldView* view = nullptr;
  DUEEntgAufgPage* seite = Aufgegeben(u, view);
  MeldecenterMessung m;
  long long bodenZeilen = 0;
  for (int runde = 0; runde < runden; ++runde) {
    const double w = Zeit([&] { view->SetMonat(kMonat); });
    const double b = Zeit([&] {
      bodenZeilen = BodenZeilen(
          u.Mandant()->GetBase()->Handle(),
          "SELECT v.oid, a.id, a.wert FROM verarb_auftrag v JOIN verarb_auftrag_attr a ON a.auftrag = v.oid "
          "WHERE v.projekt = 20 AND v.formular IN (2070, 2085) AND v.status = 16 AND v.mandant_nr = 1001 AND "
          "v.jahr = 2021 AND substr(v.datum, 1, 8) = '20210301' ORDER BY v.oid");
    });
    m.runden.Neu(w, b);
  }
  m.zeilen = seite->GetDateiListe().GetCount();
  Pruefe(m.zeilen == bodenZeilen && m.zeilen == (n + 9) / 10,
         "files " + std::to_string(m.zeilen) + " != " + std::to_string(bodenZeilen));
  return m;
}

MeldecenterMessung MesseDateiMeldungen(long n, int runden) {
  testsupport::UzmvUmgebung u;
  u.App()->SetMandant(&u.Satz());
  {
    PtStoreUnit einheit(u.Mandant()->GetBase());
    Pruefe(einheit.Begun() == 0, "unit");
    TRef<TAuftrag> datei = NeueDatei(u, kMonat, 1);
    for (long i = 0; i < n; ++i) {
      TRef<TAuftrag> a(new TAuftrag(u.Projekt(), 2060));
      a->SetAuftrag(1030, "Muster Metallbau GmbH");
      a->SetAuftrag(1070, PtString(n - i));
      a->SetAuftrag(1080, "Schmidt, Anna");
      a->SetAuftrag(1090, "Entgeltbescheinigung KV bei Krankengeld");
      a->SetAuftrag(1092, "2");
      a->SetAuftrag(1095, "01");
      a->SetAuftrag(1120, "1");
      a->SetAuftrag(1620, "29345672");
      a->SetAuftragJahr(2021);
      a->SetAuftragDatum(PtDateTime(kMonat.FirstDay(), PtTime::Null()));
      a->SetStatus(128);
      Pruefe(a->Store() == 0, "store");
      Pruefe(datei->AddAuftrag(a.Get()) == 0, "add");
    }
    Pruefe(datei->Store() == 0, "store file");
    Pruefe(einheit.Commit() == 0, "commit");
  }
  DUEEntgMeldView* view = nullptr;
  DUEEntgAufgPage* seite = Aufgegeben(u, view);
  MeldecenterMessung m;
  long long bodenZeilen = 0;
  for (int runde = 0; runde < runden; ++runde) {
    const double w = Zeit([&] { (void)seite->ZeigeMeldungen(1); });
    const double b = Zeit([&] {
      bodenZeilen = BodenZeilen(u.Mandant()->GetBase()->Handle(),
                                "SELECT k.kind, a.id, a.wert FROM verarb_auftrag_kind k JOIN verarb_auftrag_attr a "
                                "ON a.auftrag = k.kind WHERE k.auftrag = (SELECT oid FROM verarb_auftrag WHERE "
                                "projekt = 20 AND formular = 2070 AND status = 16) ORDER BY k.pos");
    });
    m.runden.Neu(w, b);
  }
  m.zeilen = seite->GetDateiMeldungen().GetCount();
  Pruefe(m.zeilen == bodenZeilen && m.zeilen == n,
         "messages " + std::to_string(m.zeilen) + " != " + std::to_string(bodenZeilen));
  return m;
}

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
    m.runden.Neu(w, b);
  }
  m.zeilen = view->GetBereitgPage()->GetBereitgestellte().GetCount();
  Pruefe(m.zeilen == bodenZeilen && m.zeilen == (n + 9) / 10,
         "rows " + std::to_string(m.zeilen) + " != " + std::to_string(bodenZeilen));
  return m;
}
