// Stage (k), the account picker of person and company: n private accounts
// of Sabine Berger (demo client 1002) and n accounts of her office; the
// picker opens on both and the cells of a page (20 rows, 3 columns) of each
// list are drawn as the grids ask for the rows they show, each round at
// another place. A row is read by its position alone, once for its three
// cells: its cost must follow the page, not the number of accounts (an
// account never found by walking from the first).
#include "kontenauswahl_bench.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "boden.h"
#include "pruefe.h"
#include "src/zmvapp.h"
#include "support/uzmvumgebung.h"
#include "tax/zmvbankauswahldlg.h"
#include "trq/tmandant.h"
#include "vakit/ergebnis.h"

namespace {

using bench::Zeit;
constexpr int kKontenSeite = 20;
// The banks of the demo installation, in turn.
constexpr long kBanken[] = {10020030, 10030040, 44050060};

const bench::Pruefer PruefeKonten("Kontenauswahl");

// n accounts after the owner's own (owner kind 1 the person record, 2 the
// company record; both records of the client have oid 1).
void LegeKontenAn(sqlite3* db, int eigner, long n) {
  bench::Sql sql(db);
  const long erste = sql.Zahl("SELECT COUNT(*) FROM stamm_bankkonto WHERE eigner = " + std::to_string(eigner));
  sql.Exec("BEGIN IMMEDIATE");
  const bench::Anweisung st = sql.Prepare(
      "INSERT INTO stamm_bankkonto(eigner, eigner_oid, pos, kontonummer, iban, bic, blz) "
      "VALUES (?1, 1, ?2, ?3, 'DE00' || ?3, '', ?4)");
  for (long i = 0; i < n; ++i) {
    sqlite3_bind_int(st, 1, eigner);
    sqlite3_bind_int64(st, 2, erste + i);
    const std::string nummer = std::to_string(eigner * 10000000L + i);
    sqlite3_bind_text(st, 3, nummer.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(st, 4, kBanken[i % 3]);
    PruefeKonten(sqlite3_step(st) == SQLITE_DONE, "account");
    sqlite3_reset(st);
  }
  sql.Exec("COMMIT");
}

PtString KontenText(sqlite3_stmt* st, int spalte) {
  return PtString::FromCp1252(std::string_view(reinterpret_cast<const char*>(sqlite3_column_blob(st, spalte)),
                                               static_cast<size_t>(sqlite3_column_bytes(st, spalte))));
}

using Seite = std::vector<std::array<PtString, 3>>;

// Per shown row: the account by its owner and position, then its bank by
// its code, each one prepared indexed query.
Seite KontenBoden(sqlite3_stmt* konto, sqlite3_stmt* bank, int eigner, int erste, int zeilen) {
  Seite seite;
  for (int r = erste; r < erste + zeilen; ++r) {
    std::array<PtString, 3>& zellen = seite.emplace_back();
    sqlite3_bind_int(konto, 1, eigner);
    sqlite3_bind_int(konto, 2, r - 1);
    if (sqlite3_step(konto) == SQLITE_ROW) {
      zellen[0] = KontenText(konto, 0);
      sqlite3_bind_int64(bank, 1, sqlite3_column_int64(konto, 1));
      if (sqlite3_step(bank) == SQLITE_ROW) {
        zellen[1] = PtString(static_cast<long>(sqlite3_column_int64(bank, 0)));
        zellen[2] = KontenText(bank, 1);
      }
      sqlite3_reset(bank);
    }
    sqlite3_reset(konto);
  }
  return seite;
}

}  // namespace

KontenauswahlMessung MesseKontenauswahl(long n, int runden) {
  testsupport::UzmvUmgebung u;
  TMandant* berger = u.Demo().Mandant(1002);
  u.App()->SetMandant(&u.Satz());
  u.Anwendung().GetAppResource()->SetCurrentResPath(PtString("ZMV"));
  sqlite3* db = berger->GetBase()->Handle();
  sqlite3* global = u.Demo().Arbeitsplatz().GetGlobalBase()->Handle();
  LegeKontenAn(db, 1, n);
  LegeKontenAn(db, 2, n);
  KontenauswahlMessung m;
  bool geoeffnet = false;
  ZMVPersonenFirmenBankAuswahlDlg dlg(&u.Hauptfenster(), Mandant::Von(*berger), berger->GetBase());
  mfc::Umgebung::Get().SetzeAntwort("ZMVPersonenFirmenBankAuswahlDlg", {IDCANCEL, {}, [&](CDialog&) {
    const BGridLinkData* person = dlg.GetListe(ZMVBankAuswahlDlg::kListe) ? dlg.GetListe(ZMVBankAuswahlDlg::kListe)->GetDataLink() : nullptr;
    const BGridLinkData* firma = dlg.GetListe(ZMVBankAuswahlDlg::kListe2) ? dlg.GetListe(ZMVBankAuswahlDlg::kListe2)->GetDataLink() : nullptr;
    PruefeKonten(person && firma && person->GetRowCount() > n && firma->GetRowCount() > n, "lists");
    geoeffnet = true;
    const bench::Anweisung konto = bench::Sql(db).Prepare(
        "SELECT kontonummer, blz FROM stamm_bankkonto WHERE eigner = ?1 AND eigner_oid = 1 AND pos = ?2");
    const bench::Anweisung bank = bench::Sql(global).Prepare("SELECT blz, name FROM stamm_kreditinstitut WHERE blz = ?1");
    const int seite = static_cast<int>(std::min<long>(kKontenSeite, n - 1));
    for (int runde = 0; runde < runden; ++runde) {
      // Each round another page of each list, spread over the accounts.
      const int erste = 1 + static_cast<int>((static_cast<long long>(runde) * 7919 * seite) % (n - seite));
      Seite weg;
      const auto zeichne = [&](const BGridLinkData* link) {
        for (int r = erste; r < erste + seite; ++r) {
          std::array<PtString, 3>& zellen = weg.emplace_back();
          for (int c = 1; c <= 3; ++c) zellen[static_cast<size_t>(c - 1)] = link->GetValue(r, c);
        }
      };
      // Drawn once untimed: road and floor read the same rows, so the one
      // timed first would otherwise fetch its pages into the cache for the
      // other.
      zeichne(person);
      zeichne(firma);
      weg.clear();
      const double w = Zeit([&] {
        zeichne(person);
        zeichne(firma);
      });
      Seite boden;
      const double b = Zeit([&] {
        boden = KontenBoden(konto, bank, 1, erste, seite);
        Seite zweite = KontenBoden(konto, bank, 2, erste, seite);
        boden.insert(boden.end(), zweite.begin(), zweite.end());
      });
      m.runden.Neu(w, b);
      PruefeKonten(boden == weg, "floor's page differs at row " + std::to_string(erste));
      for (const auto& z : weg) PruefeKonten(!z[0].IsEmpty() && !z[2].IsEmpty(), "cells");
    }
    m.zeilen = 2L * seite;
  }});
  vakit::Verwirf(dlg.DoModal(), "cancelled: the rounds ran inside");
  PruefeKonten(geoeffnet, "dialog");
  return m;
}
