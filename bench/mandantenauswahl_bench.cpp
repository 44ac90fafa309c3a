// Stage (j): the survey's company and period choice among n clients of the
// installation, each with the user's rights for the payroll and this
// module. A search text, a range of client numbers that finds a tenth of
// them, is applied anew each round (the rows listed: counted, the first
// page of the grid's window read with the user's two rights checked on
// each, in the list's order, the first made current) and the cells of the
// shown rows are read as the grid draws them. The clients are companies
// with the module's project, as the global database's copies of their
// kinds and project records say (the payroll program is the host's). The
// floor counts the same rows and reads the shown page by one prepared
// query each, with the same kind, project and rights conditions, by the
// index of the client number; the unit is the shown row. With all clients
// listed, page 2 and the last page are shown as a person pages there,
// against reading the page by one prepared query from the key of the row
// before it (the last of page 1), or the last page by the reversed order.
#include "mandantenauswahl_bench.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>
#include <string>

#include "boden.h"
#include "mfc/afxwin.h"
#include "protokern/protokern.h"
#include "pruefe.h"
#include "rahmen32/rahmen32.h"
#include "src/zmvapp.h"
#include "statistics/zmvfaauswahldlg.h"
#include "support/uzmvumgebung.h"
#include "trq/tmandant.h"
#include "vakit/ergebnis.h"

namespace {

using bench::Zeit;
constexpr long kErsteMandantenNr = 100000;  // above the demo's own clients

const bench::Pruefer PruefeMandanten("Mandantenauswahl");

// n clients without a database of their own (the list never opens one):
// companies with the module's project in the global copies, and the user's
// two rights on each.
void LegeMandantenAn(sqlite3* db, const std::string& benutzer, long n) {
  bench::Sql sql(db);
  sql.Exec("BEGIN IMMEDIATE");
  const bench::Anweisung mandant =
      sql.Prepare("INSERT INTO mandant(nr, name, datei, typ) VALUES (?1, 'Firma ' || ?1, 'm' || ?1 || '.db', 1)");
  const bench::Anweisung projekt = sql.Prepare("INSERT INTO mandant_projekt(nr, projekt) VALUES (?1, 20)");
  const bench::Anweisung recht = sql.Prepare(
      "INSERT INTO vuro_recht(benutzer, mandant_nr, anwendung, name, maske) VALUES (?1, ?2, ?3, ?4, 0)");
  for (long i = 0; i < n; ++i) {
    sqlite3_bind_int64(mandant, 1, kErsteMandantenNr + i);
    PruefeMandanten(sqlite3_step(mandant) == SQLITE_DONE, "client");
    sqlite3_reset(mandant);
    sqlite3_bind_int64(projekt, 1, kErsteMandantenNr + i);
    PruefeMandanten(sqlite3_step(projekt) == SQLITE_DONE, "project");
    sqlite3_reset(projekt);
    for (const char* anwendung : {"Lohn", "ZMV"}) {
      sqlite3_bind_text(recht, 1, benutzer.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int64(recht, 2, kErsteMandantenNr + i);
      sqlite3_bind_text(recht, 3, protokern::kProjekt, -1, SQLITE_STATIC);
      sqlite3_bind_text(recht, 4, anwendung, -1, SQLITE_STATIC);
      PruefeMandanten(sqlite3_step(recht) == SQLITE_DONE, "right");
      sqlite3_reset(recht);
    }
  }
  sql.Exec("COMMIT");
}

}  // namespace

MandantenauswahlMessung MesseMandantenauswahl(long n, int runden) {
  testsupport::UzmvUmgebung u({"Lohn", "ZMV"});
  u.App()->SetMandant(&u.Satz());
  RQManager& platz = u.Demo().Arbeitsplatz();
  // The rights store exists once a right was given.
  PruefeMandanten(protokern::SetzeRecht(platz.GetGlobalBase(), testsupport::kZmvBenutzer, 1001, protokern::kProjekt,
                                        PtString("ZMV"), 0) == 0,
                  "rights store");
  sqlite3* db = platz.GetGlobalBase()->Handle();
  LegeMandantenAn(db, testsupport::kZmvBenutzer, n);
  const long treffer = n / 10;
  const std::string bis = std::to_string(kErsteMandantenNr + treffer - 1);
  // Two texts of the same range: each round applies a changed text.
  const PtString suche[] = {PtString(std::to_string(kErsteMandantenNr) + "-" + bis),
                            PtString(std::to_string(kErsteMandantenNr) + "-" + bis + ";")};
  // The rows of the list: a company with the module's project on which
  // the user holds both project rights.
  const std::string bedingung =
      " FROM mandant WHERE nr >= ?1 AND nr <= ?2 AND typ IS NOT NULL AND typ <> 0 AND "
      "EXISTS(SELECT 1 FROM mandant_projekt p WHERE p.projekt = 20 AND p.nr = mandant.nr) AND "
      "EXISTS(SELECT 1 FROM vuro_recht r WHERE r.benutzer = ?3 AND r.mandant_nr IN (mandant.nr, 0) AND "
      "r.anwendung = 'Projekt' AND r.name = 'Lohn') AND "
      "EXISTS(SELECT 1 FROM vuro_recht r WHERE r.benutzer = ?3 AND r.mandant_nr IN (mandant.nr, 0) AND "
      "r.anwendung = 'Projekt' AND r.name = 'ZMV')";
  const bench::Anweisung zahl = bench::Sql(db).Prepare("SELECT count(*)" + bedingung);
  const bench::Anweisung boden = bench::Sql(db).Prepare("SELECT id, nr, name" + bedingung + " ORDER BY nr LIMIT ?4");
  // A page after a known client by the key of the list's order, and the
  // last page by the reversed order.
  const bench::Anweisung nach = bench::Sql(db).Prepare("SELECT id, nr, name" + bedingung + " AND nr > ?5 ORDER BY nr LIMIT ?4");
  const bench::Anweisung ende = bench::Sql(db).Prepare("SELECT id, nr, name" + bedingung + " ORDER BY nr DESC LIMIT ?4");
  MandantenauswahlMessung m;
  mfc::Umgebung::Get().SetzeAntwort("ZMVFAAuswahlDlg", {IDCANCEL, {}, [&](CDialog& d) {
    auto& dlg = static_cast<ZMVFAAuswahlDlg&>(d);
    BGridCtrl* grid = dlg.GetMandantenGrid();
    PruefeMandanten(grid != nullptr, "no company grid");
    long long zeilen = 0, gezeigt = 0;
    const auto suchen = [&](int runde) {
      dlg.SetItemText(ZMVFAAuswahlDlg::kSuche, suche[runde % 2]);
      dlg.OnSuchen();
      CNTabelle t;
      PruefeMandanten(grid->GetTabelle(t), "no table");
      gezeigt = static_cast<long long>(t.zeilen.size()) - 1;
      zeilen = gezeigt + static_cast<long long>(t.weitere);
    };
    long long bodenZeilen = 0, bodenGezeigt = 0;
    for (sqlite3_stmt* st : {static_cast<sqlite3_stmt*>(zahl), static_cast<sqlite3_stmt*>(boden)}) {
      sqlite3_bind_int64(st, 1, kErsteMandantenNr);
      sqlite3_bind_int64(st, 2, kErsteMandantenNr + treffer - 1);
      sqlite3_bind_text(st, 3, testsupport::kZmvBenutzer, -1, SQLITE_STATIC);
    }
    sqlite3_bind_int64(boden, 4, BGridCtrl::kSichtbareZeilen);
    const auto abfrage = [&] {
      PruefeMandanten(sqlite3_step(zahl) == SQLITE_ROW, "floor's count");
      bodenZeilen = sqlite3_column_int64(zahl, 0);
      sqlite3_reset(zahl);
      bodenGezeigt = 0;
      while (sqlite3_step(boden) == SQLITE_ROW) {
        benchmark::DoNotOptimize(sqlite3_column_int64(boden, 1));
        benchmark::DoNotOptimize(sqlite3_column_bytes(boden, 2));
        ++bodenGezeigt;
      }
      sqlite3_reset(boden);
    };
    suchen(1);  // warm, as an open dialog
    for (int runde = 0; runde < runden; ++runde) {
      const double w = Zeit([&] { suchen(runde); });
      const double b = Zeit(abfrage);
      PruefeMandanten(zeilen == treffer && bodenZeilen == treffer && gezeigt == bodenGezeigt,
                      "listed " + std::to_string(zeilen) + " of " + std::to_string(treffer) + " rows");
      m.runden.Neu(w, b);
    }
    m.zeilen = gezeigt;

    // All n clients listed; each round shows page 1 (untimed), then page 2
    // and the last page as a person pages there.
    dlg.SetItemText(ZMVFAAuswahlDlg::kSuche, PtString(std::to_string(kErsteMandantenNr) + "-" +
                                                      std::to_string(kErsteMandantenNr + n - 1)));
    dlg.OnSuchen();
    const long seite = BGridCtrl::kSichtbareZeilen;
    const long letzteAb = (n - 1) / seite * seite;
    // A list of one page has no page 2: those rows are not measured.
    if (letzteAb < seite) return;
    for (sqlite3_stmt* st : {static_cast<sqlite3_stmt*>(nach), static_cast<sqlite3_stmt*>(ende)}) {
      sqlite3_bind_int64(st, 1, kErsteMandantenNr);
      sqlite3_bind_int64(st, 2, kErsteMandantenNr + n - 1);
      sqlite3_bind_text(st, 3, testsupport::kZmvBenutzer, -1, SQLITE_STATIC);
    }
    sqlite3_bind_int64(nach, 4, seite);
    sqlite3_bind_int64(nach, 5, kErsteMandantenNr + seite - 1);  // the last client of page 1
    sqlite3_bind_int64(ende, 4, n - letzteAb);
    // The rows of a page shown, and the numbers of its first and last client.
    const auto zeige = [&](long erste, long long& zeilen, long long& von, long long& bis) {
      PruefeMandanten(grid->Blaettere(erste) == 0, "the grid does not page");
      CNTabelle t;
      PruefeMandanten(grid->GetTabelle(t), "no table");
      zeilen = static_cast<long long>(t.zeilen.size()) - 1;
      von = zeilen > 0 ? t.zeilen[1][0].ToInt64() : 0;
      bis = zeilen > 0 ? t.zeilen.back()[0].ToInt64() : 0;
    };
    const auto lies = [&](sqlite3_stmt* st, long long& zeilen, long long& von, long long& bis) {
      zeilen = 0;
      while (sqlite3_step(st) == SQLITE_ROW) {
        const long long nr = sqlite3_column_int64(st, 1);
        benchmark::DoNotOptimize(sqlite3_column_bytes(st, 2));
        if (zeilen++ == 0) von = nr;
        bis = nr;
      }
      sqlite3_reset(st);
    };
    long long z = 0, von = 0, bis = 0, bz = 0, bvon = 0, bbis = 0;
    for (int runde = -1; runde < runden; ++runde) {
      zeige(0, z, von, bis);  // page 1 shown, untimed
      double w = Zeit([&] { zeige(seite, z, von, bis); });
      double b = Zeit([&] { lies(nach, bz, bvon, bbis); });
      PruefeMandanten(z == seite && bz == z && von == kErsteMandantenNr + seite && bvon == von && bbis == bis,
                      "page 2 shows " + std::to_string(z) + " rows from " + std::to_string(von));
      if (runde >= 0) m.seite2.Neu(w, b);
      m.zeilenSeite2 = z;
      w = Zeit([&] { zeige(n - 1, z, von, bis); });
      b = Zeit([&] { lies(ende, bz, bbis, bvon); });  // last client first
      PruefeMandanten(z == n - letzteAb && bz == z && bis == kErsteMandantenNr + n - 1 && bvon == von && bbis == bis,
                      "the last page shows " + std::to_string(z) + " rows to " + std::to_string(bis));
      if (runde >= 0) m.letzte.Neu(w, b);
      m.zeilenLetzte = z;
    }
  }});
  ZMVFAAuswahlDlg dlg(&u.Hauptfenster(), 4621, PtDate(1, 3, 2021), u.Mandant(), true);
  vakit::Verwirf(dlg.DoModal(), "cancelled: the rounds ran inside");
  PruefeMandanten(m.runden.Anzahl() == static_cast<size_t>(runden), "the dialog did not open");
  return m;
}
