// Stage (e), the stock manager's page: n stored forms of the demo client,
// each with a sent message; the stock manager opens on all of them and the
// cells of its first page (20 rows, 9 columns) are drawn, as the grid asks
// for the rows it shows. Its cost must follow the page, not the stock.
#include "bestand_bench.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "bbase/zmvtauftragreader.h"
#include "dialogs/zmvbestandsmanagerdlg.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularset.h"
#include "prjzmvip/tzmvproject.h"
#include "src/zmvapp.h"
#include "support/uzmvumgebung.h"
#include "trq/tauftrag.h"
#include "trq/tmandant.h"

namespace {

using bench::Zeit;
constexpr int kSeite = 20;

void Pruefe(bool ok, const std::string& was) {
  if (!ok) throw std::runtime_error("Bestandsmanager: " + was);
}

void Exec(sqlite3* db, const char* sql) { Pruefe(sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK, sql); }

// n stored sick-pay certificates: one made as the module makes it, the
// others copies of its rows with numbers of their own; each gets a sent
// message.
void LegeAn(testsupport::UzmvUmgebung& u, long n) {
  TRef<TZMVFormularSet> set(new TZMVFormularSet(u.Projekt()->GetManager()));
  TRef<TZMVFormular> erstes;
  const auto fuelle = [](TZMVFormular& f) {
    PtString name("Schmidt"), vorname("Anna");
    PtDate von(1, 3, 2021), bis(31, 3, 2021);
    int rc = f.SetANNr(0, 1);
    if (rc == 0) rc = f.SetName(name);
    if (rc == 0) rc = f.SetVorname(vorname);
    if (rc == 0) rc = f.SetPeriode(von, bis);
    return rc;
  };
  Pruefe(set->CreateFormular(erstes.Out(), 110121, "Krankheit", PtDate(1, 3, 2021), PtDate::Null(), PtDate::Null(),
                             PtDate::Null(), fuelle) == 0,
         "form");
  sqlite3* db = u.Mandant()->GetBase()->Handle();
  const long long vorlage = erstes->GetRecord()->GetOid();
  Exec(db, "BEGIN IMMEDIATE");
  sqlite3_stmt* form = nullptr;
  sqlite3_stmt* maps = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO zmv_formular(oid, topf_id, typ, arbeitnehmer_id, id, dw_key, w_key, name, vorname, "
                     "bezeichnung, datum_von, datum_bis, date_erstellt, date_geaendert, date_gedruckt, status, "
                     "formular_typ, notiz, w_proj_nr) SELECT ?1, topf_id, typ, arbeitnehmer_id, id + ?1, dw_key, "
                     "w_key, name, vorname, bezeichnung, datum_von, datum_bis, date_erstellt, date_geaendert, "
                     "date_gedruckt, status, formular_typ, notiz, w_proj_nr FROM zmv_formular WHERE oid = ?2",
                     -1, &form, nullptr);
  sqlite3_prepare_v2(db,
                     "INSERT INTO zmv_formular_map(formular, art, schluessel, wert) SELECT ?1, art, schluessel, wert "
                     "FROM zmv_formular_map WHERE formular = ?2",
                     -1, &maps, nullptr);
  for (long i = 1; i < n; ++i) {
    for (sqlite3_stmt* st : {form, maps}) {
      sqlite3_bind_int64(st, 1, 1000000000LL + i);
      sqlite3_bind_int64(st, 2, vorlage);
      Pruefe(sqlite3_step(st) == SQLITE_DONE, "copy");
      sqlite3_reset(st);
    }
  }
  sqlite3_finalize(form);
  sqlite3_finalize(maps);
  Exec(db, "COMMIT");

  PtString alle;
  Pruefe(set->Filter(0, alle) == 0 && set->GetNum() == n, "stock");
  PtStoreUnit einheit(u.Mandant()->GetBase());
  Pruefe(einheit.Begun() == 0, "unit");
  const PtDateTime gesendet(5, 3, 2021, 9, 7, 3);
  for (long i = 0; i < n; ++i) {
    TRef<TObject> o;
    Pruefe(set->GetAt(o.Out(), i) == 0, "form " + std::to_string(i));
    auto* f = static_cast<TZMVFormular*>(o.Get());
    PtString name;
    f->GetGespeicherterFormularName(name);
    TRef<TAuftrag> a(new TAuftrag(u.Projekt(), 2060));
    a->SetAuftragsname(name + "|" + PtString(f->GetFormularKey()));
    a->SetAuftrag(1003, PtString(f->GetFormularID()));
    a->SetAuftrag(1004, PtString(f->GetFormularKey()));
    a->SetAuftrag(1730, "N");
    a->SetAuftrag(1025, ZMVTAuftragReader::CreateStornoKey(gesendet));
    a->SetTermin(gesendet);
    a->SetAuftragJahr(2021);
    a->SetAuftragDatum(PtDateTime(PtDate(1, 3, 2021), PtTime::Null()));
    a->SetStatus(4);
    Pruefe(a->Store() == 0, "message");
  }
  Pruefe(einheit.Commit() == 0, "commit");
}

// Per shown row: the form with its value rows, its orders with their
// attributes; prepared once.
long long Boden(sqlite3* db, sqlite3_stmt* form, sqlite3_stmt* auftraege, const std::vector<long long>& oids,
                const std::vector<std::string>& namen) {
  long long zeilen = 0;
  for (size_t i = 0; i < oids.size(); ++i) {
    sqlite3_bind_int64(form, 1, oids[i]);
    while (sqlite3_step(form) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_bytes(form, 2));
    sqlite3_reset(form);
    sqlite3_bind_text(auftraege, 1, namen[i].c_str(), -1, SQLITE_STATIC);
    bool gefunden = false;
    while (sqlite3_step(auftraege) == SQLITE_ROW) {
      gefunden = true;
      benchmark::DoNotOptimize(sqlite3_column_bytes(auftraege, 2));
    }
    sqlite3_reset(auftraege);
    zeilen += gefunden ? 1 : 0;
  }
  (void)db;
  return zeilen;
}

}  // namespace

BestandsSeitenMessung MesseBestandsSeite(long n, int runden) {
  testsupport::UzmvUmgebung u;
  u.App()->SetMandant(&u.Satz());
  LegeAn(u, n);
  BestandsSeitenMessung m;
  bool geoeffnet = false;
  mfc::Umgebung::Get().SetzeAntwort("ZMVBestandsManagerDlg", {IDCANCEL, {}, [&](CDialog& d) {
    auto& dlg = static_cast<ZMVBestandsManagerDlg&>(d);
    const BGridLinkData* link = dlg.GetGrid() ? dlg.GetGrid()->GetDataLink() : nullptr;
    TZMVFormularSet* set = dlg.GetFormularSet();
    Pruefe(link && set && set->GetNum() == n, "list");
    geoeffnet = true;
    const int seite = std::min<int>(kSeite, link->GetRowCount() - 1);
    std::vector<long long> oids;
    std::vector<std::string> namen;
    for (int r = 0; r < seite; ++r) {
      TRef<TObject> o;
      Pruefe(set->GetAt(o.Out(), r) == 0, "row");
      auto* f = static_cast<TZMVFormular*>(o.Get());
      PtString name;
      f->GetGespeicherterFormularName(name);
      oids.push_back(f->GetRecord()->GetOid());
      namen.push_back((name + "|" + PtString(f->GetFormularKey())).StrGet());
    }
    sqlite3* db = u.Mandant()->GetBase()->Handle();
    sqlite3_stmt* form = nullptr;
    sqlite3_stmt* auftraege = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT f.oid, m.art, m.wert FROM zmv_formular f LEFT JOIN zmv_formular_map m ON "
                       "m.formular = f.oid WHERE f.oid = ?1",
                       -1, &form, nullptr);
    sqlite3_prepare_v2(db,
                       "SELECT v.oid, a.id, a.wert FROM verarb_auftrag v JOIN verarb_auftrag_attr a ON a.auftrag = "
                       "v.oid WHERE v.projekt = 20 AND v.formular = 2060 AND v.mandant_nr = 1001 AND v.name = ?1",
                       -1, &auftraege, nullptr);
    long long zellen = 0, bodenZeilen = 0;
    for (int runde = 0; runde < runden; ++runde) {
      const double w = Zeit([&] {
        zellen = 0;
        for (int r = 1; r <= seite; ++r)
          for (int c = 1; c <= 9; ++c) zellen += link->GetValue(r, c).IsEmpty() ? 0 : 1;
      });
      const double b = Zeit([&] { bodenZeilen = Boden(db, form, auftraege, oids, namen); });
      m.runden.Neu(w, b);
    }
    sqlite3_finalize(form);
    sqlite3_finalize(auftraege);
    // Every shown row has its message date in column 9.
    Pruefe(bodenZeilen == seite && !link->GetValue(1, 9).IsEmpty(),
           "rows " + std::to_string(bodenZeilen) + ", column 9 \"" + link->GetValue(1, 9).Utf8() + "\"");
    m.zeilen = seite;
  }});
  ZMVBestandsManagerDlg dlg(nullptr, u.Mandant());
  (void)dlg.DoModal();
  Pruefe(geoeffnet, "dialog");
  return m;
}
