// Stage (x): the open page of the order dialog refreshed on a year and a
// quarter among n survey orders of many clients, each client's orders in
// its own database. The floor reads the same orders per client by one
// prepared statement over the order index with their attribute rows.
#include "erhebungsauftraege_bench.h"

#include <sqlite3.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "auswspeicher/verarbauftrag.h"
#include "objdb/ptbase.h"
#include "pruefe.h"
#include "statistics/estatdlgseiten.h"
#include "support/uzmvumgebung.h"
#include "trq/tauftrag.h"
#include "trq/tmandant.h"

namespace {

using bench::Zeit;

const bench::Pruefer PruefeErhebung("Erhebungsauftraege");

// The floor's statement of one client, prepared once.
class ErhebungsBoden {
 public:
  explicit ErhebungsBoden(sqlite3* db) {
    const char* sql =
        "SELECT v.oid, v.mandant_nr, v.status, v.name, v.geber, v.termin, a.id, a.wert FROM verarb_auftrag v "
        "JOIN verarb_auftrag_attr a ON a.auftrag = v.oid AND a.id BETWEEN -103 AND -101 "
        "WHERE v.projekt = 20 AND v.formular = 2030 AND v.status NOT IN (32, 4, 8) "
        "AND EXISTS(SELECT 1 FROM verarb_auftrag_attr j WHERE j.auftrag = v.oid AND j.id = -101 AND j.wert = '2021') "
        "AND EXISTS(SELECT 1 FROM verarb_auftrag_attr q WHERE q.auftrag = v.oid AND q.id = -102 AND q.wert = '2') "
        "ORDER BY v.oid";
    PruefeErhebung(sqlite3_prepare_v2(db, sql, -1, &m_st, nullptr) == SQLITE_OK, std::string("floor: ") + sqlite3_errmsg(db));
  }
  ~ErhebungsBoden() { sqlite3_finalize(m_st); }
  ErhebungsBoden(const ErhebungsBoden&) = delete;
  ErhebungsBoden& operator=(const ErhebungsBoden&) = delete;
  // The rows' oids appended; each listed order's texts made as a row does.
  void Lies(std::vector<int64_t>& oids, std::vector<PtString>& texte) {
    int rc;
    int64_t letzte = 0;
    while ((rc = sqlite3_step(m_st)) == SQLITE_ROW) {
      const int64_t oid = sqlite3_column_int64(m_st, 0);
      if (oid != letzte) {
        oids.push_back(oid);
        letzte = oid;
        texte.push_back(PtString(static_cast<unsigned long>(sqlite3_column_int64(m_st, 1))));
        texte.push_back(PtString::FromCp1252(reinterpret_cast<const char*>(sqlite3_column_text(m_st, 3))));
        texte.push_back(EStatStatusText(sqlite3_column_int(m_st, 2)));
      }
      texte.push_back(PtString::FromCp1252(reinterpret_cast<const char*>(sqlite3_column_text(m_st, 7))));
    }
    sqlite3_reset(m_st);
    PruefeErhebung(rc == SQLITE_DONE, "floor step");
  }

 private:
  sqlite3_stmt* m_st = nullptr;
};

}  // namespace

ErhebungsauftragMessung MesseErhebungsauftraege(long n, long mandanten, int runden) {
  testsupport::UzmvUmgebung u({"Lohn", "ZMV"});
  std::vector<TMandant*> alle{u.Mandant()};
  for (long m = 1; m < mandanten; ++m) {
    // Made and opened as the host makes a client of its data folder: its
    // database beside the others', with the payroll's schema.
    TMandant* neu = u.Demo().Mandant(5000 + static_cast<unsigned long>(m));
    PruefeErhebung(neu != nullptr && neu->GetBase() != nullptr, "client");
    testsupport::SetzeRechte(neu, {"Lohn", "ZMV"});
    alle.push_back(neu);
  }
  testsupport::SetzeRechte(u.Mandant(), {"Lohn", "ZMV"});
  const long jeMandant = n / mandanten;
  for (TMandant* m : alle) {
    PtStoreUnit einheit(m->GetBase());
    PruefeErhebung(einheit.Begun() == 0, "unit");
    for (long i = 0; i < jeMandant; ++i) {
      auto satz = std::make_unique<VerarbAuftrag>(m->GetBase());
      satz->m_nProjekt = 20;
      satz->m_nFormular = 2030;
      satz->m_nMandantNr = m->GetMandantNr();
      TRef<TAuftrag> a(new TAuftrag(m, std::move(satz)));
      a->SetStatus(i % 3 == 0 ? 16 : 1);
      a->SetAuftragsname(PtString("Verdiensterhebung ") + PtString(i) + "|VER4607");
      a->SetAuftraggeber(PtString("ANLAGE"));
      a->SetTermin(PtDateTime(1, 7, 2021, 8, 0, 0));
      a->SetAuftrag(-101, PtString(2019 + (i / 4) % 5));
      a->SetAuftrag(-102, PtString(1 + i % 4));
      a->SetAuftrag(-103, PtString("Nordrhein-Westfalen"));
      PruefeErhebung(a->Store() == 0, "store");
    }
    PruefeErhebung(einheit.Commit() == 0, "commit");
  }
  EStatOpenPage seite(nullptr, 2021, 2);
  std::vector<std::unique_ptr<ErhebungsBoden>> boeden;
  for (TMandant* m : alle) boeden.push_back(std::make_unique<ErhebungsBoden>(m->GetBase()->Handle()));
  std::vector<int64_t> bodenOids;
  std::vector<PtString> texte;
  ErhebungsauftragMessung ergebnis;
  for (int runde = 0; runde < runden; ++runde) {
    const double w = Zeit([&] { PruefeErhebung(seite.Refresh(2021, 2) == 0, "refresh"); });
    const double b = Zeit([&] {
      bodenOids.clear();
      texte.clear();
      for (auto& boden : boeden) boden->Lies(bodenOids, texte);
    });
    ergebnis.runden.Neu(w, b);
  }
  std::vector<int64_t> weg;
  for (const auto& row : seite.GetRows()) weg.push_back(row->GetAuftrag()->GetAuftragID());
  ergebnis.zeilen = static_cast<long long>(weg.size());
  PruefeErhebung(weg.size() == bodenOids.size() && ergebnis.zeilen > 0,
                 "rows " + std::to_string(weg.size()) + " != " + std::to_string(bodenOids.size()));
  return ergebnis;
}
