// Stage (x): the open page of the order dialog refreshed on a year and a
// quarter among n survey orders of many clients, each client's orders in
// its own database. The floor reads the same orders per client by one
// prepared statement over the order index with their attribute rows.
#include "erhebungsauftraege_bench.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "auswspeicher/verarbauftrag.h"
#include "boden.h"
#include "objdb/ptbase.h"
#include "pruefe.h"
#include "statistics/estatdlgseiten.h"
#include "support/uzmvumgebung.h"
#include "trq/tauftrag.h"
#include "trq/tmandant.h"
#include "vakit/strmfmt.h"

namespace {

using bench::Zeit;

const bench::Pruefer PruefeErhebung("Erhebungsauftraege");

// The floor's statement of one client, prepared once: the open orders of
// the year and quarter with the attributes their rows show (the sending's
// status text too, which a row shows for an order whose sending is
// unclear).
class ErhebungsBoden {
 public:
  explicit ErhebungsBoden(sqlite3* db) {
    const char* sql =
        "SELECT v.oid, v.mandant_nr, v.status, v.name, v.geber, v.termin, a.id, a.wert FROM verarb_auftrag v "
        "JOIN verarb_auftrag_attr a ON a.auftrag = v.oid AND a.id IN (-106, -103, -102, -101) "
        "WHERE v.projekt = 20 AND v.formular = 2030 AND v.status NOT IN (32, 4, 8) "
        "AND EXISTS(SELECT 1 FROM verarb_auftrag_attr j WHERE j.auftrag = v.oid AND j.id = -101 AND j.wert = '2021') "
        "AND EXISTS(SELECT 1 FROM verarb_auftrag_attr q WHERE q.auftrag = v.oid AND q.id = -102 AND q.wert = '2') "
        "ORDER BY v.oid, a.id";
    const int rc = sqlite3_prepare_v2(db, sql, -1, m_st.Neu(), nullptr);
    PruefeErhebung(rc == SQLITE_OK, "floor: " + std::to_string(rc) + " " + sqlite3_errmsg(db));
  }
  ErhebungsBoden(const ErhebungsBoden&) = delete;
  ErhebungsBoden& operator=(const ErhebungsBoden&) = delete;
  // The rows' oids appended, and each listed order's eight texts made as
  // its row makes them.
  void Lies(std::vector<int64_t>& oids, std::vector<PtString>& texte, const PtDate& heute) {
    int rc;
    Zeile z;
    while ((rc = sqlite3_step(m_st)) == SQLITE_ROW) {
      const int64_t oid = sqlite3_column_int64(m_st, 0);
      if (oid != z.oid) {
        if (z.oid != 0) z.Texte(texte, heute);
        z = Zeile();
        z.oid = oid;
        oids.push_back(oid);
        z.mandant = static_cast<unsigned long>(sqlite3_column_int64(m_st, 1));
        z.status = sqlite3_column_int(m_st, 2);
        z.name = Text(3);
        z.geber = Text(4);
        z.termin = Termin(reinterpret_cast<const char*>(sqlite3_column_text(m_st, 5)));
      }
      const int id = sqlite3_column_int(m_st, 6);
      (id == -106 ? z.sendung : id == -103 ? z.land : id == -102 ? z.quartal : z.jahr) = Text(7);
    }
    if (z.oid != 0) z.Texte(texte, heute);
    sqlite3_reset(m_st);
    PruefeErhebung(rc == SQLITE_DONE, "floor step");
  }

 private:
  struct Zeile {
    int64_t oid = 0;
    unsigned long mandant = 0;
    int status = 0;
    PtString name, geber, land, quartal, jahr, sendung;
    PtDateTime termin = PtDateTime::Null();
    void Texte(std::vector<PtString>& texte, const PtDate& heute) const {
      texte.push_back(PtString(mandant));
      const int strich = name.Find('|');
      texte.push_back(strich >= 0 ? name.Left(strich) : PtString());
      texte.push_back(land);
      texte.push_back(PtString(static_cast<long>(EStatFuehrendeZahl(quartal))) + ". Quartal " + jahr);
      if (status == 1 && sendung == PtString(kEStatWirdUebermittelt)) {
        texte.push_back(PtString(kEStatWirdUebermittelt));
        texte.push_back(PtString("Übermittlung unklar – Protokoll abrufen"));
      } else {
        texte.push_back(EStatStatusText(status));
        texte.push_back(EStatProtokollText(status, termin, heute));
      }
      PtString wann;
      if (termin.GetDate().IsDate() && termin > PtDateTime::Null()) {
        char zeit[8];
        std::snprintf(zeit, sizeof zeit, "%02d:%02d", termin.GetTime().Hour(), termin.GetTime().Minute());
        wann = StrmFmt(termin.GetDate(), DATE_STYLE_TTMMJJJJ).GetText() + " um " + zeit;
      }
      texte.push_back(wann);
      texte.push_back(geber);
    }
  };
  PtString Text(int spalte) const {
    return PtString::FromCp1252(reinterpret_cast<const char*>(sqlite3_column_text(m_st, spalte)));
  }
  // The stored time as the store writes it: fourteen digits.
  static PtDateTime Termin(const char* s) {
    if (!s || std::strlen(s) != 14) return PtDateTime::Null();
    auto zahl = [s](int von, int stellen) {
      int n = 0;
      for (int i = von; i < von + stellen; ++i) n = n * 10 + (s[i] - '0');
      return n;
    };
    return PtDateTime(zahl(6, 2), zahl(4, 2), zahl(0, 4), zahl(8, 2), zahl(10, 2), zahl(12, 2));
  }
  bench::Anweisung m_st;
};

// The floor's rights: the user once, then per client one prepared query of
// the right of the module's project, as the page asks it for each client.
class MandantenRechteBoden {
 public:
  MandantenRechteBoden(sqlite3* global, const PtString& benutzer) : m_benutzer(benutzer.Bytes()) {
    PruefeErhebung(sqlite3_prepare_v2(global,
                                      "SELECT COUNT(*), MAX(name = ?1 AND admin <> 0), MAX(name = ?1) FROM vuro_benutzer",
                                      -1, m_benutzerSt.Neu(), nullptr) == SQLITE_OK,
                   std::string("floor: ") + sqlite3_errmsg(global));
    PruefeErhebung(sqlite3_prepare_v2(global,
                                      "SELECT 1 FROM vuro_recht WHERE benutzer = ?1 AND anwendung = 'Projekt' AND "
                                      "name = 'ZMV' AND (mandant_nr = ?2 OR mandant_nr = 0) LIMIT 1",
                                      -1, m_rechtSt.Neu(), nullptr) == SQLITE_OK,
                   std::string("floor: ") + sqlite3_errmsg(global));
    sqlite3_bind_text(m_benutzerSt, 1, m_benutzer.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_text(m_rechtSt, 1, m_benutzer.c_str(), -1, SQLITE_STATIC);
  }
  MandantenRechteBoden(const MandantenRechteBoden&) = delete;
  MandantenRechteBoden& operator=(const MandantenRechteBoden&) = delete;
  // Whether every client is open to the user (no user administration, or
  // an administrator); else Darf answers per client.
  bool Alle() {
    PruefeErhebung(sqlite3_step(m_benutzerSt) == SQLITE_ROW, "floor users");
    const bool alle = sqlite3_column_int(m_benutzerSt, 0) == 0 || sqlite3_column_int(m_benutzerSt, 1) == 1;
    m_gelistet = sqlite3_column_int(m_benutzerSt, 2) == 1;
    sqlite3_reset(m_benutzerSt);
    return alle;
  }
  bool Darf(unsigned long mandant) {
    if (!m_gelistet) return false;
    sqlite3_bind_int64(m_rechtSt, 2, static_cast<sqlite3_int64>(mandant));
    const int rc = sqlite3_step(m_rechtSt);
    sqlite3_reset(m_rechtSt);
    PruefeErhebung(rc == SQLITE_ROW || rc == SQLITE_DONE, "floor right");
    return rc == SQLITE_ROW;
  }

 private:
  std::string m_benutzer;
  bench::Anweisung m_benutzerSt, m_rechtSt;
  bool m_gelistet = false;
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
  // Every client of the installation, in the order in which the page reads
  // them, its right asked: the demo's clients too, which the user may not
  // see for the module (their statements are never prepared).
  MandantenRechteBoden rechte(GetCurrentRQManager()->GetGlobalBase()->Handle(), GetCurrentRQManager()->GetUserName());
  const bool alleOffen = rechte.Alle();
  std::vector<std::pair<unsigned long, std::unique_ptr<ErhebungsBoden>>> boeden;
  for (TMandant* m : GetCurrentRQManager()->GetMandanten())
    boeden.emplace_back(m->GetMandantNr(), alleOffen || rechte.Darf(m->GetMandantNr())
                                               ? std::make_unique<ErhebungsBoden>(m->GetBase()->Handle())
                                               : nullptr);
  std::vector<int64_t> bodenOids;
  std::vector<PtString> texte;
  ErhebungsauftragMessung ergebnis;
  for (int runde = 0; runde < runden; ++runde) {
    const double w = Zeit([&] { PruefeErhebung(seite.Refresh(2021, 2) == 0, "refresh"); });
    const double b = Zeit([&] {
      bodenOids.clear();
      texte.clear();
      const PtDate heute;
      const bool alle = rechte.Alle();
      for (auto& [nr, boden] : boeden)
        if (alle || rechte.Darf(nr)) boden->Lies(bodenOids, texte, heute);
    });
    ergebnis.runden.Neu(w, b);
  }
  std::vector<int64_t> weg;
  std::vector<PtString> wegTexte;
  for (const auto& row : seite.GetRows()) {
    weg.push_back(row->GetAuftrag()->GetAuftragID());
    for (int spalte = 1; spalte <= EStatOrderRow::kSpalten; ++spalte) wegTexte.push_back(row->GetText(spalte));
  }
  ergebnis.zeilen = static_cast<long long>(weg.size());
  PruefeErhebung(weg == bodenOids && ergebnis.zeilen > 0,
                 "rows " + std::to_string(weg.size()) + " != " + std::to_string(bodenOids.size()));
  PruefeErhebung(wegTexte == texte, "the floor's texts differ from the rows'");
  return ergebnis;
}
