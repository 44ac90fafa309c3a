#include "stammkern/mandantkopie.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "stammkern/mandantenprojekt.h"
#include "stammkern/stammkern.h"
#include "support/demodaten.h"
#include "support/testsupport.h"
#include "trq/globalnachtrag.h"
#include "trq/tmandant.h"

namespace {

using testsupport::DemoDaten;
using Nummern = std::vector<unsigned long>;

// Companies (kind not 0) with the payroll program and this module, as the
// survey's company lists ask for them.
Nummern Firmen(RQManager& ws, const char* suche = nullptr) {
  MandantQuery q;
  if (suche) q.Setm_Name(PtString(suche) + "*");
  q.Setm_Typ(0, MandantQuery::kUngleich);
  MandantenProjektQuery p;
  p.Setm_Projekt(7);
  p.Setm_Projekt(20);
  q.Setm_objSetMandantenProjekt(p);
  std::vector<MandantQuery::Zeile> zeilen;
  EXPECT_EQ(q.Run(ws.GetGlobalBase(), zeilen), 0);
  Nummern nr;
  for (const auto& z : zeilen) nr.push_back(z.nr);
  return nr;
}

// The global copy of a client: its kind (-1 for none) and projects.
std::pair<int, std::vector<int>> Kopie(PtBase* global, unsigned long nr) {
  std::pair<int, std::vector<int>> k{-1, {}};
  PtStatement t(*global, "SELECT typ FROM mandant WHERE nr = ? AND typ IS NOT NULL");
  t.Bind(1, nr);
  if (t.Step()) k.first = static_cast<int>(t.Int(0));
  PtStatement p(*global, "SELECT projekt FROM mandant_projekt WHERE nr = ? ORDER BY projekt");
  p.Bind(1, nr);
  while (p.Step()) k.second.push_back(static_cast<int>(p.Int(0)));
  return k;
}

TMandant* Neu(DemoDaten& demo, unsigned long nr, int typ, bool projekt20) {
  TMandant* m = demo.Arbeitsplatz().CreateMandant(nr, PtString("Firma ") + PtString(nr), "m" + std::to_string(nr) + ".db");
  EXPECT_NE(m, nullptr);
  if (!m) return nullptr;
  EXPECT_EQ(m->SetMandantTyp(typ), 0);
  if (projekt20) {
    MandantenProjekt p(m->GetBase(), nr, 20);
    EXPECT_EQ(p.Store(), 0);
  }
  return m;
}

TEST(MandantKopien, KindAndProjectsAreCopiedWithEveryChangeAndAnswerTheLists) {
  DemoDaten demo;
  RQManager& ws = demo.Arbeitsplatz();
  // The demo's clients: a company, a sole proprietor and a partnership,
  // each with the module's project.
  EXPECT_EQ(Firmen(ws), (Nummern{1001, 1002, 1003}));
  Neu(demo, 10, 1, true);
  TMandant* person = Neu(demo, 11, 0, true);
  TMandant* ohne = Neu(demo, 12, 1, false);
  EXPECT_EQ(Kopie(ws.GetGlobalBase(), 11), (std::pair<int, std::vector<int>>{0, {20}}));
  EXPECT_EQ(Firmen(ws), (Nummern{10, 1001, 1002, 1003}));
  EXPECT_EQ(Firmen(ws, "firma"), (Nummern{10}));

  // The person becomes a company, the company without project gets it, and
  // client 10 loses its project.
  ASSERT_EQ(person->SetMandantTyp(1), 0);
  MandantenProjekt neu(ohne->GetBase(), 12, 20);
  ASSERT_EQ(neu.Store(), 0);
  std::unique_ptr<MandantenProjekt> alt;
  ASSERT_EQ(MandantenProjekt::Finde(ws.GetMandantByNr(10)->GetBase(), 20, alt), 0);
  ASSERT_EQ(alt->Delete(), 0);
  EXPECT_EQ(Kopie(ws.GetGlobalBase(), 10), (std::pair<int, std::vector<int>>{1, {}}));
  EXPECT_EQ(Firmen(ws), (Nummern{11, 12, 1001, 1002, 1003}));

  // Without the host's payroll program, project 7 needs its record too.
  const RQManager::ProjectFactory lohn = ws.FindProjectFactory(7);
  ASSERT_TRUE(lohn);
  RQManager::SetNewHandler(7, 0, RQManager::ProjectFactory());
  EXPECT_EQ(Firmen(ws), Nummern{});
  RQManager::SetNewHandler(7, 0, lohn);
  EXPECT_EQ(Firmen(ws), (Nummern{11, 12, 1001, 1002, 1003}));
}

TEST(MandantKopien, AChangeCommittedInTheCallersUnitIsCarriedLaterAndFailsWholeWithIt) {
  DemoDaten demo;
  RQManager& ws = demo.Arbeitsplatz();
  TMandant* m = Neu(demo, 10, 1, false);
  PtBase* base = m->GetBase();
  {
    // Rolled back: neither the project nor its copy.
    PtStoreUnit einheit(base);
    ASSERT_EQ(einheit.Begun(), 0);
    MandantenProjekt p(base, 10, 20);
    ASSERT_EQ(p.Store(), 0);
  }
  std::unique_ptr<MandantenProjekt> projekt;
  EXPECT_EQ(MandantenProjekt::Finde(base, 20, projekt), PtErrCode::NotFound);
  long anzahl = -1;
  ASSERT_EQ(GlobalNachtrag::Anzahl(base, anzahl), 0);
  EXPECT_EQ(anzahl, 0);
  {
    // Committed by the caller, who carries nothing: the copy waits in the
    // client's database, as after a crash before carrying.
    PtStoreUnit einheit(base);
    ASSERT_EQ(einheit.Begun(), 0);
    MandantenProjekt p(base, 10, 20);
    ASSERT_EQ(p.Store(), 0);
    ASSERT_EQ(einheit.Commit(), 0);
  }
  EXPECT_EQ(Kopie(ws.GetGlobalBase(), 10).second, std::vector<int>{});
  EXPECT_EQ(Firmen(ws), (Nummern{1001, 1002, 1003}));
  // The next opening of the client's database carries it.
  auto zweiter = demo.ZweiterArbeitsplatz();
  ASSERT_EQ(GlobalNachtrag::Anzahl(base, anzahl), 0);
  EXPECT_EQ(anzahl, 0);
  EXPECT_EQ(Kopie(ws.GetGlobalBase(), 10), (std::pair<int, std::vector<int>>{1, {20}}));
  EXPECT_EQ(Firmen(ws), (Nummern{10, 1001, 1002, 1003}));
}

TEST(MandantKopien, ARunEndedWhileCarryingLeavesTheCopyOnceAfterTheNextOpening) {
  DemoDaten demo;
  Neu(demo, 10, 1, true);
  for (int punkt : {1, 2}) {
    SCOPED_TRACE(punkt);
    const int typ = punkt == 1 ? 0 : 2;
    const int rc = testsupport::ImEigenenProzess([&] {
      auto ws = demo.ZweiterArbeitsplatz();
      RQManager::SetCurrentRQManager(ws.get());
      GlobalNachtrag::EndeBeimUebertragen(punkt);
      return ws->GetMandantByNr(10)->SetMandantTyp(typ) + 10;
    });
    ASSERT_EQ(rc, 0) << "the run was not ended while carrying";
    // Before the global commit the copy is the old one; the next opening
    // carries the rest, twice carried leaves it once.
    EXPECT_EQ(Kopie(demo.Arbeitsplatz().GetGlobalBase(), 10).first, punkt == 1 ? 1 : typ);
    auto naechste = demo.ZweiterArbeitsplatz();
    EXPECT_EQ(Kopie(naechste->GetGlobalBase(), 10), (std::pair<int, std::vector<int>>{typ, {20}}));
    long anzahl = -1;
    ASSERT_EQ(GlobalNachtrag::Anzahl(naechste->GetMandantByNr(10)->GetBase(), anzahl), 0);
    EXPECT_EQ(anzahl, 0);
  }
}

// A global database as made before the copies: no kind column, no project
// table.
void AlterStand(const std::string& ordner) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((ordner + "/global.db").c_str(), &db), SQLITE_OK);
  char* fehler = nullptr;
  const int rc = sqlite3_exec(db,
                              "DROP INDEX mandant_ohne_kopie; DROP TABLE mandant_projekt; "
                              "ALTER TABLE mandant DROP COLUMN typ;",
                              nullptr, nullptr, &fehler);
  EXPECT_EQ(rc, SQLITE_OK) << (fehler ? fehler : "");
  sqlite3_free(fehler);
  sqlite3_close(db);
}

TEST(MandantKopien, AFolderMadeBeforeTheCopiesGetsThemOnceWhenOpened) {
  DemoDaten demo;
  Neu(demo, 10, 1, true);
  Neu(demo, 11, 0, true);
  Neu(demo, 12, 2, false);
  AlterStand(demo.Ordner());

  auto ws = demo.ZweiterArbeitsplatz();
  RQManager* vorher = RQManager::SetCurrentRQManager(ws.get());
  PtBase* global = ws->GetGlobalBase();
  EXPECT_EQ(Kopie(global, 10).first, -1) << "opened without copies";
  ASSERT_EQ(MandantKopie::Ergaenze(ws.get()), 0);
  EXPECT_EQ(Kopie(global, 10), (std::pair<int, std::vector<int>>{1, {20}}));
  EXPECT_EQ(Kopie(global, 11), (std::pair<int, std::vector<int>>{0, {20}}));
  EXPECT_EQ(Kopie(global, 12), (std::pair<int, std::vector<int>>{2, {}}));
  EXPECT_EQ(Kopie(global, 1002), (std::pair<int, std::vector<int>>{2, {20}}));
  EXPECT_EQ(Firmen(*ws), (Nummern{10, 1001, 1002, 1003}));

  // A fill cut off after some clients: the rest is filled by the next
  // list, and what was filled stays once.
  ASSERT_EQ(global->Exec("UPDATE mandant SET typ = NULL WHERE nr IN (10, 1003)"), 0);
  EXPECT_EQ(Firmen(*ws), (Nummern{10, 1001, 1002, 1003}));
  PtStatement n(*global, "SELECT count(*) FROM mandant_projekt");
  ASSERT_TRUE(n.Step());
  EXPECT_EQ(n.Int(0), 5);
  RQManager::SetCurrentRQManager(vorher);
}

// A page of the client list read from the clients of the page read before
// (or from either end) holds the clients its place in the list's order has:
// by number and by name (German order, equal names by number, a client
// without a name first), ascending and descending, with a search.
TEST(MandantKopien, APageOfClientsHoldsTheClientsOfItsPlace) {
  DemoDaten demo;
  PtBase* global = demo.Arbeitsplatz().GetGlobalBase();
  // Clients without a name more than a page of them.
  const char* const namen[] = {"Wolf", "otto", "\xD6zt\xFCrk", "Otto", "wolf", "Abel"};
  for (unsigned long nr = 2000; nr < 2020; ++nr) {
    PtStatement st(*global, "INSERT INTO mandant(nr, name, datei) VALUES(?, ?, ?)");
    st.Bind(1, nr);
    if (const char* name = nr % 4 == 1 ? nullptr : namen[nr % 6])
      st.Bind(2, PtString::FromCp1252(name));
    else
      st.BindNull(2);
    st.Bind(3, "m" + std::to_string(nr) + ".db");
    ASSERT_EQ(st.Run(), 0);
  }
  struct Fall {
    const char* was;
    std::function<void(MandantQuery&)> abfrage;
  };
  const Fall faelle[] = {
      {"number", [](MandantQuery&) {}},
      {"number, descending", [](MandantQuery& q) { q.SortBym_KurzBezeichnung(true); }},
      {"name", [](MandantQuery& q) { q.SortBym_Name(); }},
      {"name, descending", [](MandantQuery& q) { q.SortBym_Name(true); }},
      {"name, a search",
       [](MandantQuery& q) {
         q.Setm_Name("o*");
         q.Oder();
         q.Setm_KurzBezeichnung("2003", MandantQuery::kMindestens);
         q.Setm_KurzBezeichnung("2011", MandantQuery::kHoechstens);
         q.SortBym_Name();
       }},
  };
  constexpr long kSeite = 4;
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.was);
    MandantQuery q;
    fall.abfrage(q);
    std::vector<MandantQuery::Zeile> alle, seite;
    ASSERT_EQ(q.Run(global, alle), 0);
    long n = 0;
    ASSERT_EQ(q.Count(global, n), 0);
    ASSERT_EQ(n, static_cast<long>(alle.size()));
    ASSERT_GT(n, 2 * kSeite);
    for (long erste : testsupport::Seitenfolge(n, kSeite)) {
      SCOPED_TRACE(erste);
      ASSERT_EQ(q.Run(global, seite, erste, kSeite, n), 0);
      Nummern erwartet, gelesen;
      for (long i = erste; i < std::min(erste + kSeite, n); ++i) erwartet.push_back(alle[static_cast<size_t>(i)].nr);
      for (const auto& z : seite) gelesen.push_back(z.nr);
      EXPECT_EQ(gelesen, erwartet);
    }
  }
}

}  // namespace
