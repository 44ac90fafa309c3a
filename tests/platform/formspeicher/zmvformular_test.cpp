#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "formspeicher/zmvformular.h"
#include "stammkern/notiz.h"
#include "stammkern/stammkern.h"
#include "support/demodaten.h"
#include "support/testsupport.h"

namespace {

class ZmvFormularTest : public ::testing::Test {
 protected:
  void SetUp() override {
    base = PtBase::Open(dir.File("m.db"));
    ASSERT_NE(base, nullptr);
  }
  uint32_t Neu(uint32_t topf, uint32_t id, uint32_t formular, const char* name = "", uint32_t an = 0) {
    ZmvFormular f(base.get());
    f.m_TopfID = topf;
    f.m_ID = id;
    f.m_ArbeitnehmerID = formular;
    f.m_Name = name;
    f.m_dwKey = an;
    EXPECT_EQ(f.Store(), 0);
    return id;
  }
  std::vector<uint32_t> Ids(const ZmvFormularIndirectLSet& l) {
    std::vector<uint32_t> out;
    for (const auto& r : l.Records()) out.push_back(r->m_ID);
    return out;
  }

  testsupport::TempDir dir;
  std::unique_ptr<PtBase> base;
};

}  // namespace

TEST_F(ZmvFormularTest, RecordWithMapsAndNoteRoundTrip) {
  ZmvFormular f(base.get());
  f.m_TopfID = 3;
  f.m_ID = 9;
  f.m_wKey = 65535;
  f.m_dwKey = 0xFFFFFFFFu;
  f.m_Name = PtString::FromCp1252("M\xFCller");
  f.m_DatumVon = PtDate(1, 2, 2021);
  f.m_MapDWord.SetAt(1000, 0xFFFFFFFFu);
  f.m_MapString.SetAt(28, "05.03.2021  9:07:03\n");
  f.m_MapDate.SetAt(7, PtDate(24, 12, 2020));
  Notiz n(base.get());
  n.SetParam(1000, "Wert");
  n.SetParam(5, "");
  ASSERT_EQ(f.m_Notiz.SetReference(&n, 1), 0);
  ASSERT_EQ(n.Store(), 0);
  ASSERT_EQ(f.Store(), 0);

  auto g = ZmvFormular::Load(base.get(), f.GetOid());
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->m_wKey, 65535);
  EXPECT_EQ(g->m_dwKey, 0xFFFFFFFFu);
  EXPECT_EQ(g->m_Name.Bytes(), "M\xFCller");
  EXPECT_EQ(g->m_DatumVon, PtDate(1, 2, 2021));
  EXPECT_EQ(g->m_DatumBis, PtDate::Null());
  EXPECT_EQ(g->m_DateErstellt, PtDate());
  uint32_t dw = 0;
  EXPECT_TRUE(g->m_MapDWord.Lookup(1000, dw));
  EXPECT_EQ(dw, 0xFFFFFFFFu);
  PtString t;
  EXPECT_TRUE(g->m_MapString.Lookup(28, t));
  EXPECT_EQ(t, "05.03.2021  9:07:03\n");
  std::unique_ptr<Notiz> m;
  ASSERT_EQ(g->m_Notiz.Get(base.get(), m), 0);
  EXPECT_EQ(m->GetParam(1000, t), 0);
  EXPECT_EQ(t, "Wert");
  t = "bleibt";
  EXPECT_NE(m->GetParam(6, t), 0);
  EXPECT_EQ(t, "bleibt");
  EXPECT_TRUE(m->HasParam(5));

  // The walk over the parameters in number order.
  StdTextParamCSet set = m->GetParamSet();
  std::vector<int> nummern;
  for (int rc = set.Seek(0, 0); rc == 0; rc = set.Seek(1, 1)) {
    StdTextParam p;
    ASSERT_EQ(set.Get(p), 0);
    nummern.push_back(p.m_nNr);
  }
  EXPECT_EQ(nummern, (std::vector<int>{5, 1000}));

  // Unsaved changes go with Refresh; deleting takes the note along.
  g->m_Name = "anders";
  m->SetParam(1000, "anders");
  EXPECT_EQ(g->Refresh(), 0);
  EXPECT_EQ(m->Refresh(), 0);
  EXPECT_EQ(g->m_Name.Bytes(), "M\xFCller");
  m->GetParam(1000, t);
  EXPECT_EQ(t, "Wert");
  EXPECT_EQ(g->Delete(), 0);
  EXPECT_EQ(ZmvFormular::Load(base.get(), f.GetOid()), nullptr);
  EXPECT_EQ(Notiz::Load(base.get(), n.GetOid()), nullptr);
  EXPECT_EQ(g->Delete(), PtErrCode::NotFound);
}

// A note writes its values one at a time; what a rolled-back unit took with
// it is written again, even when the object holds the same text.
TEST_F(ZmvFormularTest, NoteValuesRolledBackWithTheUnitAreWrittenAgain) {
  auto gespeichert = [&](int64_t oid, int nr) {
    auto leser = PtBase::Open(dir.File("m.db"));
    auto notiz = Notiz::Load(leser.get(), oid);
    PtString text("fehlt");
    if (!notiz) return PtString("keine Notiz");
    notiz->GetParam(nr, text);
    return text;
  };

  // A stored note: its value rolled back with the unit and set to the same
  // text again.
  Notiz n(base.get());
  n.SetParam(1000, "a");
  ASSERT_EQ(n.Store(), 0);
  ASSERT_EQ(base->BeginUnit(), 0);
  n.SetParam(1000, "b");
  ASSERT_EQ(n.Store(), 0);
  ASSERT_EQ(base->AbortUnit(), 0);
  EXPECT_EQ(gespeichert(n.GetOid(), 1000), "a");
  n.SetParam(1000, "b");
  ASSERT_EQ(n.Store(), 0);
  EXPECT_EQ(gespeichert(n.GetOid(), 1000), "b");
  // An unchanged value stays as it is.
  n.SetParam(1000, "b");
  ASSERT_EQ(n.Store(), 0);
  EXPECT_EQ(gespeichert(n.GetOid(), 1000), "b");

  // A new note whose first store went with the unit: the next single value
  // brings the note itself back.
  Notiz m(base.get());
  ASSERT_EQ(base->BeginUnit(), 0);
  m.SetParam(5, "x");
  ASSERT_EQ(m.Store(), 0);
  ASSERT_EQ(base->AbortUnit(), 0);
  EXPECT_EQ(gespeichert(m.GetOid(), 5), "keine Notiz");
  m.SetParam(6, "y");
  ASSERT_EQ(m.Store(), 0);
  EXPECT_EQ(gespeichert(m.GetOid(), 6), "y");
}

TEST_F(ZmvFormularTest, QueriesWithAlternativesBracketsAndSortKeys) {
  Neu(1, 1, 100, "B");
  Neu(1, 2, 200, "A");
  Neu(1, 3, 300, "C");
  Neu(2, 4, 100, "A");
  ZmvFormularAllSet alle(base.get());
  ZmvFormularIndirectLSet liste;

  // topf = 1 and (formular = 100 or formular = 300)
  ZmvFormularQuery q;
  q.Setm_TopfID(1);
  q.OpenBracket();
  q.Setm_ArbeitnehmerID(100);
  q.SetBoolOp(2);
  q.Setm_ArbeitnehmerID(300);
  q.CloseBracket();
  ASSERT_EQ(alle.Query(q, liste), 0);
  EXPECT_EQ(Ids(liste), (std::vector<uint32_t>{1, 3}));

  // Without brackets the alternative binds weaker: (topf = 2 and formular = 100) or name = C
  ZmvFormularQuery ohne;
  ohne.Setm_TopfID(2);
  ohne.Setm_ArbeitnehmerID(100);
  ohne.SetBoolOp(2);
  ohne.Setm_Name("C");
  ASSERT_EQ(alle.Query(ohne, liste), 0);
  EXPECT_EQ(Ids(liste), (std::vector<uint32_t>{3, 4}));

  // An empty bracket selects nothing.
  ZmvFormularQuery leer;
  leer.Setm_TopfID(1);
  leer.OpenBracket();
  leer.CloseBracket();
  ASSERT_EQ(alle.Query(leer, liste), 0);
  EXPECT_EQ(liste.GetNum(), 0);

  // Sort keys, then narrowing a list in place.
  ZmvFormularQuery sortiert;
  sortiert.SortBym_Name(0);
  sortiert.SortBym_ID(1);
  ASSERT_EQ(alle.Query(sortiert, liste), 0);
  EXPECT_EQ(Ids(liste), (std::vector<uint32_t>{4, 2, 1, 3}));
  liste.RemoveAt(0);
  ZmvFormularQuery nurA;
  nurA.Setm_Name("A");
  ASSERT_EQ(nurA.RunOn(liste), 0);
  EXPECT_EQ(Ids(liste), (std::vector<uint32_t>{2}));
  ZmvFormularQuery umgekehrt;
  umgekehrt.SortBym_ID(1);
  ASSERT_EQ(alle.Query(ZmvFormularQuery(), liste), 0);
  liste.RemoveAt(1);
  ASSERT_EQ(umgekehrt.RunOn(liste), 0);
  EXPECT_EQ(Ids(liste), (std::vector<uint32_t>{4, 3, 1}));
}

TEST(Stammkern, ClientsByTheirShortName) {
  testsupport::DemoDaten demo;
  MandantQuery q;
  q.Setm_KurzBezeichnung("1001");
  std::vector<unsigned long> ids;
  ASSERT_EQ(q.Run(demo.Arbeitsplatz().GetGlobalBase(), ids), 0);
  ASSERT_EQ(ids.size(), 1u);
  EXPECT_EQ(ids[0], demo.Mandant()->GetMandantID());
  q.Setm_KurzBezeichnung("9999");
  ASSERT_EQ(q.Run(demo.Arbeitsplatz().GetGlobalBase(), ids), 0);
  EXPECT_TRUE(ids.empty());
}

// A condition that holds beside all others binds over their alternatives;
// the records of a query come with their maps, each with its own.
TEST_F(ZmvFormularTest, AConditionBesideAllOthersAndTheMapsOfEveryRecord) {
  for (uint32_t id : {1u, 2u, 3u}) {
    ZmvFormular f(base.get());
    f.m_TopfID = 1;
    f.m_ID = id;
    f.m_ArbeitnehmerID = 100;
    f.m_Bezeichnung = id == 2 ? "unbekannt" : "Krankengeld";
    f.m_MapDWord.SetAt(1100, id * 10);
    f.m_MapString.SetAt(7, PtString("Wert ") + PtString(static_cast<long>(id)));
    f.m_MapDate.SetAt(8, PtDate(static_cast<int>(id), 3, 2021));
    ASSERT_EQ(f.Store(), 0);
  }
  ZmvFormularAllSet alle(base.get());
  ZmvFormularIndirectLSet liste;
  // (id = 2 or id = 3) and description is not "unbekannt"
  ZmvFormularQuery q;
  q.Setm_ID(2);
  q.SetBoolOp(2);
  q.Setm_ID(3);
  q.SetAlwaysm_Bezeichnung("unbekannt", PtQuery::eUngleich);
  ASSERT_EQ(alle.Query(q, liste), 0);
  EXPECT_EQ(Ids(liste), (std::vector<uint32_t>{3}));

  ASSERT_EQ(alle.Query(ZmvFormularQuery(), liste), 0);
  ASSERT_EQ(Ids(liste), (std::vector<uint32_t>{1, 2, 3}));
  for (const auto& r : liste.Records()) {
    uint32_t dw = 0;
    PtString text;
    PtDate datum;
    ASSERT_TRUE(r->m_MapDWord.Lookup(1100, dw));
    EXPECT_EQ(dw, r->m_ID * 10);
    ASSERT_TRUE(r->m_MapString.Lookup(7, text));
    EXPECT_EQ(text, PtString("Wert ") + PtString(static_cast<long>(r->m_ID)));
    ASSERT_TRUE(r->m_MapDate.Lookup(8, datum));
    EXPECT_EQ(datum.Day(), static_cast<int>(r->m_ID));
    EXPECT_EQ(r->m_MapString.GetCount() + r->m_MapDWord.GetCount() + r->m_MapDate.GetCount(), 3);
  }
}

// A record stored or read unchanged is not written again; a change is, and
// so is everything after a unit that may have undone the last store.
TEST_F(ZmvFormularTest, AnUnchangedRecordIsNotWrittenAgain) {
  ZmvFormular f(base.get());
  f.m_ID = 9;
  f.m_MapDate.SetAt(25, PtDate(1, 3, 2021));
  ASSERT_EQ(f.Store(), 0);
  auto gelesen = ZmvFormular::Load(base.get(), f.GetOid());
  ASSERT_NE(gelesen, nullptr);
  // Any write of the row or the maps fails.
  for (const char* art : {"INSERT", "UPDATE"})
    for (const char* tabelle : {"zmv_formular", "zmv_formular_map"})
      ASSERT_EQ(base->Exec(std::string("CREATE TEMP TRIGGER nichts_mehr_") + art + "_" + tabelle + " BEFORE " + art +
                           " ON " + tabelle + " BEGIN SELECT RAISE(ABORT, 'geschrieben'); END"),
                0);
  EXPECT_EQ(f.Store(), 0);
  EXPECT_EQ(gelesen->Store(), 0);
  // Each part of the record counts as a change.
  auto aendern = std::vector<std::function<void(ZmvFormular&)>>{
      [](ZmvFormular& r) { r.m_Name = "Neu"; },
      [](ZmvFormular& r) { r.m_DatumBis = PtDate(31, 3, 2021); },
      [](ZmvFormular& r) { r.m_MapDate.SetAt(25, PtDate(1, 4, 2021)); },
      [](ZmvFormular& r) { r.m_MapDWord.SetAt(7, 1); },
      [](ZmvFormular& r) { r.m_MapString.SetAt(28, ""); },
  };
  for (auto& aenderung : aendern) {
    auto r = ZmvFormular::Load(base.get(), f.GetOid());
    ASSERT_NE(r, nullptr);
    aenderung(*r);
    EXPECT_NE(r->Store(), 0);
  }
  // A record read by a list, or one whose unit was rolled back since, knows
  // no row: inside a unit (as a form's window stores it when it closes) it
  // reads the row, and unchanged it writes nothing; a change still writes.
  ZmvFormularIndirectLSet liste;
  ASSERT_EQ(ZmvFormularAllSet(base.get()).Query(ZmvFormularQuery(), liste), 0);
  ASSERT_EQ(liste.GetNum(), 1);
  ASSERT_EQ(base->BeginUnit(), 0);
  ASSERT_EQ(base->AbortUnit(), 0);
  for (ZmvFormular* r : {liste.GetAt(0).get(), &f}) {
    ASSERT_EQ(base->BeginUnit(), 0);
    EXPECT_EQ(r->Store(), 0);
    ASSERT_EQ(base->CommitUnit(), 0);
  }
  ASSERT_EQ(base->BeginUnit(), 0);
  liste.GetAt(0)->m_Name = "Neu";
  EXPECT_NE(liste.GetAt(0)->Store(), 0);
  ASSERT_EQ(base->AbortUnit(), 0);
  EXPECT_NE(f.Store(), 0);
  for (const char* art : {"INSERT", "UPDATE"})
    for (const char* tabelle : {"zmv_formular", "zmv_formular_map"})
      ASSERT_EQ(base->Exec(std::string("DROP TRIGGER nichts_mehr_") + art + "_" + tabelle), 0);
  EXPECT_EQ(f.Store(), 0);
}

// Records read back, one by one or as a list, carry the row's dates and
// texts: the creation date is the stored one, not the day of reading.
TEST_F(ZmvFormularTest, RecordsReadBackCarryTheRowsDatesAndTexts) {
  ZmvFormular f(base.get());
  f.m_TopfID = 4;
  f.m_ID = 1;
  f.m_Name = PtString::FromCp1252("M\xFCller");
  f.m_Vorname = "";
  f.m_Bezeichnung = "Entgeltbescheinigung Krankengeld";  // longer than a short text
  f.m_DatumVon = PtDate(1, 3, 2021);
  f.m_DatumBis = PtDate(31, 3, 2021);
  f.m_DateErstellt = PtDate(3, 4, 2005);
  f.m_DateGaendert = PtDate(29, 2, 2020);
  ASSERT_EQ(f.Store(), 0);

  ZmvFormularAllSet alle(base.get());
  ZmvFormularIndirectLSet liste;
  ASSERT_EQ(alle.Query(ZmvFormularQuery(), liste), 0);
  ASSERT_EQ(liste.GetNum(), 1);
  for (const auto& r : {ZmvFormular::Load(base.get(), f.GetOid()), liste.GetAt(0)}) {
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetOid(), f.GetOid());
    EXPECT_EQ(r->m_Name.Bytes(), "M\xFCller");
    EXPECT_EQ(r->m_Vorname.Bytes(), "");
    EXPECT_EQ(r->m_Bezeichnung.Bytes(), "Entgeltbescheinigung Krankengeld");
    EXPECT_EQ(r->m_DatumVon, PtDate(1, 3, 2021));
    EXPECT_EQ(r->m_DatumBis, PtDate(31, 3, 2021));
    EXPECT_EQ(r->m_DateErstellt, PtDate(3, 4, 2005));
    EXPECT_EQ(r->m_DateGaendert, PtDate(29, 2, 2020));
    EXPECT_TRUE(r->m_DateGedruckt.IsNull());
  }
}

// A note is read with its values in one statement: a stored note without
// values is found and empty, one that is not stored is not found.
TEST_F(ZmvFormularTest, NoteWithoutValuesIsFoundEmpty) {
  Notiz leer(base.get());
  ASSERT_EQ(leer.Store(), 0);
  auto gelesen = Notiz::Load(base.get(), leer.GetOid());
  ASSERT_NE(gelesen, nullptr);
  EXPECT_TRUE(gelesen->Params().empty());
  EXPECT_EQ(Notiz::Load(base.get(), leer.GetOid() + 1000), nullptr);
}

// A database made before the values lost their row ids keeps its table: a
// note is stored, changed and read back there as in a new one.
TEST_F(ZmvFormularTest, NotesInADatabaseWithTheOlderValueTable) {
  ASSERT_EQ(base->Exec("CREATE TABLE notiz_param(notiz INTEGER NOT NULL, nr INTEGER NOT NULL, text BLOB, "
                       "PRIMARY KEY(notiz, nr))"),
            0);
  Notiz n(base.get());
  n.SetParam(1000, "eins");
  n.SetParam(1001, "zwei");
  ASSERT_EQ(n.Store(), 0);
  n.SetParam(1000, "drei");
  ASSERT_EQ(n.Store(), 0);
  auto m = Notiz::Load(base.get(), n.GetOid());
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->Params(), (std::map<int, PtString>{{1000, "drei"}, {1001, "zwei"}}));
  PtStatement zeilen(*base, "SELECT count(*) FROM notiz_param");
  ASSERT_TRUE(zeilen.Step());
  EXPECT_EQ(zeilen.Int(0), 2);
}

// A record's maps are written again only when they changed since it was read
// or stored by the object, or when a rolled-back unit may have taken them.
TEST_F(ZmvFormularTest, MapsAreWrittenOnlyWhenTheyChanged) {
  ZmvFormular f(base.get());
  f.m_ID = 9;
  f.m_MapDate.SetAt(25, PtDate(1, 3, 2021));
  ASSERT_EQ(f.Store(), 0);
  ASSERT_EQ(base->Exec("CREATE TEMP TRIGGER karten_fest BEFORE INSERT ON zmv_formular_map "
                       "BEGIN SELECT RAISE(ABORT, 'Karte'); END"),
            0);
  auto gespeichert = [&](const char* name) {
    auto r = ZmvFormular::Load(base.get(), f.GetOid());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->m_Name, name);
    PtDate monat;
    EXPECT_TRUE(r->m_MapDate.Lookup(25, monat));
    EXPECT_EQ(monat, PtDate(1, 3, 2021));
  };
  f.m_Name = "Neu";
  EXPECT_EQ(f.Store(), 0);  // the record's row alone
  gespeichert("Neu");

  ASSERT_EQ(base->BeginUnit(), 0);
  f.m_Name = "Weg";
  EXPECT_EQ(f.Store(), 0);
  ASSERT_EQ(base->AbortUnit(), 0);
  gespeichert("Neu");
  f.m_Name = "Danach";
  EXPECT_NE(f.Store(), 0);  // after the rollback the maps are written too

  ZmvFormular ohne(base.get());
  ohne.m_ID = 10;
  EXPECT_EQ(ohne.Store(), 0);
  ZmvFormular mit(base.get());
  mit.m_ID = 11;
  mit.m_MapDWord.SetAt(7, 1);
  EXPECT_NE(mit.Store(), 0);

  ASSERT_EQ(base->Exec("DROP TRIGGER karten_fest"), 0);
  EXPECT_EQ(f.Store(), 0);
  gespeichert("Danach");
  PtStatement zeilen(*base, "SELECT count(*) FROM zmv_formular_map WHERE formular = ?");
  zeilen.Bind(1, static_cast<long long>(f.GetOid()));
  ASSERT_TRUE(zeilen.Step());
  EXPECT_EQ(zeilen.Int(0), 1);
}

namespace {

// The numbers a pot's list counts, as the kept numbers give them.
long Anzahl(PtBase* base, uint32_t topf, std::vector<uint32_t> arten) {
  long n = -1;
  EXPECT_EQ(ZmvFormularAllSet(base).ZaehleArten(topf, 0, arten, n), 0);
  return n;
}

}  // namespace

// The numbers of each pot, type and form number follow every new,
// deleted and moved record; a database made before them is counted once
// when a connection first uses it, and a page of a query reads its
// records in the query's order.
TEST_F(ZmvFormularTest, KeptNumbersFollowTheRecordsAndAPageComesInTheQuerysOrder) {
  for (uint32_t id = 1; id <= 5; ++id) Neu(7, id, id % 2 ? 100 : 101, id == 3 ? "Öztürk" : id == 4 ? "otto" : "Wolf");
  Neu(8, 6, 100);
  EXPECT_EQ(Anzahl(base.get(), 7, {100}), 3);
  EXPECT_EQ(Anzahl(base.get(), 7, {100, 101, 102}), 5);
  ZmvFormularQuery alle;
  alle.Setm_TopfID(7);
  ZmvFormularIndirectLSet liste;
  ASSERT_EQ(ZmvFormularAllSet(base.get()).Query(alle, liste), 0);
  ASSERT_EQ(liste.GetNum(), 5);
  ASSERT_EQ(liste.GetAt(0)->Delete(), 0);                // id 1, form 100
  liste.GetAt(1)->m_ArbeitnehmerID = 100;                // id 2 moves to form 100
  ASSERT_EQ(liste.GetAt(1)->Store(), 0);
  ASSERT_EQ(liste.GetAt(2)->Store(), 0);                 // unchanged
  EXPECT_EQ(Anzahl(base.get(), 7, {100}), 3);
  EXPECT_EQ(Anzahl(base.get(), 7, {101}), 1);
  EXPECT_EQ(Anzahl(base.get(), 8, {100}), 1);
  // The last form of a number gone, its row goes too.
  ZmvFormularQuery topf8;
  topf8.Setm_TopfID(8);
  ASSERT_EQ(ZmvFormularAllSet(base.get()).Query(topf8, liste), 0);
  ASSERT_EQ(liste.GetNum(), 1);
  ASSERT_EQ(liste.GetAt(0)->Delete(), 0);
  EXPECT_EQ(Anzahl(base.get(), 8, {100}), 0);
  {
    PtStatement reste(*base, "SELECT count(*) FROM zmv_formular_anzahl WHERE topf_id = 8");
    ASSERT_TRUE(reste.Step());
    EXPECT_EQ(reste.Int(0), 0);
  }

  // A page in German order, the rows before it skipped.
  ZmvFormularQuery nachName;
  nachName.Setm_TopfID(7);
  nachName.SortBym_Name(0);
  PtSeitenLeser leser = nachName.SeitenLeser();
  ASSERT_EQ(ZmvFormularAllSet(base.get()).QuerySeite(leser, 1, 2, 4, liste), 0);
  EXPECT_EQ(Ids(liste), (std::vector<uint32_t>{3, 2}));  // otto, Öztürk, Wolf (2), Wolf (5)

  // A database made before the numbers: counted once by the next connection.
  ASSERT_EQ(base->Exec("DROP TABLE zmv_formular_anzahl"), 0);
  base.reset();
  base = PtBase::Open(dir.File("m.db"));
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(Anzahl(base.get(), 7, {100, 101}), 4);
  Neu(7, 9, 101);
  EXPECT_EQ(Anzahl(base.get(), 7, {101}), 2);
}

// A page read from the sort key of a row read before holds the rows its
// place in the list's order has, whichever page was read before: in each
// order the stock manager offers, ascending and descending, with rows
// equal in the sort column (in German order: case and umlauts), and with
// conditions; a row deleted moves the later ones up.
TEST_F(ZmvFormularTest, APageHoldsTheRowsOfItsPlaceWhicheverPageWasReadBefore) {
  const char* const namen[] = {"Wolf", "otto", "\xD6zt\xFCrk", "Otto", "wolf", "Abel"};
  for (uint32_t id = 1; id <= 17; ++id) {
    ZmvFormular f(base.get());
    f.m_TopfID = 7;
    f.m_ID = id;
    f.m_ArbeitnehmerID = id % 3 ? 100 : 101;
    f.m_Name = PtString::FromCp1252(namen[id % 6]);
    f.m_Vorname = id % 4 ? "Eva" : "eva";
    f.m_dwKey = id % 2 ? 42 : 43;
    f.m_wKey = static_cast<uint16_t>(id % 5);
    f.m_DateErstellt = PtDate(1, 3, 2021);  // all alike
    ASSERT_EQ(f.Store(), 0);
  }
  Neu(8, 99, 100, "Abel");
  struct Fall {
    const char* was;
    std::function<void(ZmvFormularQuery&)> abfrage;
    const char* bedingung;  // of the same rows, beside the pot
    const char* ordnung;    // of the same order
  };
  const char* const nachName = "name COLLATE DEUTSCH, vorname COLLATE DEUTSCH, oid";
  const Fall faelle[] = {
      {"storing order", [](ZmvFormularQuery&) {}, "1", "oid"},
      {"name", [](ZmvFormularQuery& q) { q.SortBym_Name(0), q.SortBym_Vorname(0); }, "1", nachName},
      {"name descending", [](ZmvFormularQuery& q) { q.SortBym_Name(1), q.SortBym_Vorname(1); }, "1",
       "name COLLATE DEUTSCH DESC, vorname COLLATE DEUTSCH DESC, oid DESC"},
      {"employee key", [](ZmvFormularQuery& q) { q.SortBym_dwKey(0), q.SortBym_wKey(0); }, "1", "dw_key, w_key, oid"},
      {"created, descending, all alike", [](ZmvFormularQuery& q) { q.SortBym_DateErstellt(1); }, "1",
       "date_erstellt DESC, oid DESC"},
      {"one form number",
       [](ZmvFormularQuery& q) {
         q.Setm_Type(0);
         q.OpenBracket();
         q.Setm_ArbeitnehmerID(101);
         q.CloseBracket();
         q.SortBym_Name(0), q.SortBym_Vorname(0);
       },
       "typ = 0 AND arbeitnehmer_id = 101", nachName},
      {"alternatives, descending",
       [](ZmvFormularQuery& q) {
         q.OpenBracket();
         q.Setm_ArbeitnehmerID(101);
         q.SetBoolOp(2);
         q.Setm_Name("Wolf");
         q.CloseBracket();
         q.SortBym_Vorname(1);
       },
       "arbeitnehmer_id = 101 OR name = 'Wolf'", "vorname COLLATE DEUTSCH DESC, oid DESC"},
      {"one employee", [](ZmvFormularQuery& q) { q.Setm_dwKey(42), q.SortBym_Name(0), q.SortBym_Vorname(0); },
       "dw_key = 42", nachName},
  };
  constexpr long kSeite = 3;
  ZmvFormularAllSet alle(base.get());
  ZmvFormularIndirectLSet liste;
  const auto erwartet = [&](const Fall& fall) {
    std::vector<uint32_t> ids;
    PtStatement st(*base, std::string("SELECT id FROM zmv_formular WHERE topf_id = 7 AND (") + fall.bedingung +
                              ") ORDER BY " + fall.ordnung);
    while (st.Step()) ids.push_back(static_cast<uint32_t>(st.Int(0)));
    EXPECT_EQ(st.Error(), 0);
    return ids;
  };
  const auto seite = [&](const std::vector<uint32_t>& ids, long erste) {
    return std::vector<uint32_t>(ids.begin() + erste, ids.begin() + std::min<long>(erste + kSeite, ids.size()));
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.was);
    ZmvFormularQuery q;
    q.Setm_TopfID(7);
    fall.abfrage(q);
    const std::vector<uint32_t> ids = erwartet(fall);
    long n = 0;
    ASSERT_EQ(q.Count(base.get(), n), 0);
    ASSERT_EQ(n, static_cast<long>(ids.size()));
    ASSERT_GT(n, kSeite);
    PtSeitenLeser leser = q.SeitenLeser();
    for (long erste : testsupport::Seitenfolge(n, kSeite)) {
      SCOPED_TRACE(erste);
      ASSERT_EQ(alle.QuerySeite(leser, erste, kSeite, n, liste), 0);
      EXPECT_EQ(Ids(liste), seite(ids, erste));
    }
  }

  // A row of the page held deleted: the pages before and after it, read
  // from the rows known, are those of the shorter list.
  ZmvFormularQuery q;
  q.Setm_TopfID(7);
  faelle[1].abfrage(q);
  PtSeitenLeser leser = q.SeitenLeser();
  const long n = static_cast<long>(erwartet(faelle[1]).size());
  ASSERT_EQ(alle.QuerySeite(leser, 6, kSeite, n, liste), 0);
  ASSERT_EQ(liste.GetNum(), kSeite);
  ASSERT_EQ(liste.GetAt(1)->Delete(), 0);
  leser.Entfernt(7);
  const std::vector<uint32_t> ids = erwartet(faelle[1]);
  for (long erste : {9L, 3L, 6L, 12L}) {
    SCOPED_TRACE(erste);
    ASSERT_EQ(alle.QuerySeite(leser, erste, kSeite, n - 1, liste), 0);
    EXPECT_EQ(Ids(liste), seite(ids, erste));
  }
}

// A database of an older program (its forms, no numbers, no triggers) is
// counted once: by the first connection that uses it, also when that first
// use is a store in a unit of the caller that is rolled back (the count goes
// with it and is made again); a second connection (as a second process)
// finds the numbers made and counts nothing again.
TEST_F(ZmvFormularTest, AnOlderDatabaseIsCountedOnceAndCorrectly) {
  for (uint32_t id = 1; id <= 5; ++id) Neu(7, id, id % 2 ? 100 : 101);
  Neu(8, 6, 100);
  ASSERT_EQ(base->Exec("DROP TRIGGER zmv_formular_anzahl_neu; DROP TRIGGER zmv_formular_anzahl_weg; "
                       "DROP TRIGGER zmv_formular_anzahl_um; DROP TABLE zmv_formular_anzahl"),
            0);
  base.reset();

  std::unique_ptr<PtBase> erste = PtBase::Open(dir.File("m.db"));
  std::unique_ptr<PtBase> zweite = PtBase::Open(dir.File("m.db"));
  ASSERT_TRUE(erste && zweite);
  const auto speichere = [](PtBase* b, uint32_t topf, uint32_t id, uint32_t formular) {
    ZmvFormular f(b);
    f.m_TopfID = topf;
    f.m_ID = id;
    f.m_ArbeitnehmerID = formular;
    return f.Store();
  };
  ASSERT_EQ(erste->BeginUnit(), 0);
  EXPECT_EQ(speichere(erste.get(), 7, 7, 101), 0);
  ASSERT_EQ(erste->AbortUnit(), 0);
  EXPECT_EQ(Anzahl(erste.get(), 7, {100}), 3);
  EXPECT_EQ(Anzahl(erste.get(), 7, {101}), 2);
  ASSERT_EQ(erste->BeginUnit(), 0);
  EXPECT_EQ(speichere(erste.get(), 7, 7, 101), 0);
  ASSERT_EQ(erste->CommitUnit(), 0);
  EXPECT_EQ(Anzahl(erste.get(), 7, {101}), 3);
  EXPECT_EQ(Anzahl(erste.get(), 8, {100}), 1);

  // The second connection reads the numbers and writes nothing.
  const sqlite3_int64 vorher = sqlite3_total_changes64(zweite->Handle());
  EXPECT_EQ(Anzahl(zweite.get(), 7, {100, 101}), 6);
  EXPECT_EQ(Anzahl(zweite.get(), 8, {100}), 1);
  EXPECT_EQ(sqlite3_total_changes64(zweite->Handle()), vorher);
  {
    PtStatement zeilen(*zweite, "SELECT count(*), sum(topf_id = -1) FROM zmv_formular_anzahl");
    ASSERT_TRUE(zeilen.Step());
    EXPECT_EQ(zeilen.Int(0), 4);  // 7/100, 7/101, 8/100 and the marker
    EXPECT_EQ(zeilen.Int(1), 1);
  }
  // A form of the second connection is counted by the trigger, once; a
  // connection opened afterwards counts nothing anew.
  EXPECT_EQ(speichere(zweite.get(), 8, 8, 100), 0);
  EXPECT_EQ(Anzahl(erste.get(), 8, {100}), 2);
  erste.reset();
  std::unique_ptr<PtBase> dritte = PtBase::Open(dir.File("m.db"));
  ASSERT_NE(dritte, nullptr);
  const sqlite3_int64 davor = sqlite3_total_changes64(dritte->Handle());
  EXPECT_EQ(Anzahl(dritte.get(), 7, {100, 101}), 6);
  EXPECT_EQ(Anzahl(dritte.get(), 8, {100}), 2);
  EXPECT_EQ(sqlite3_total_changes64(dritte->Handle()), davor);
}

namespace {
// The row of a record (without its object id) and its map rows, each
// value with its type.
std::vector<std::string> ZeileOhneOid(PtBase* base, int64_t oid) {
  std::vector<std::string> out;
  sqlite3_stmt* st = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(base->Handle(), "SELECT * FROM zmv_formular WHERE oid = ?", -1, &st, nullptr), SQLITE_OK);
  sqlite3_bind_int64(st, 1, oid);
  while (sqlite3_step(st) == SQLITE_ROW)
    for (int i = 1; i < sqlite3_column_count(st); ++i) {
      const int typ = sqlite3_column_type(st, i);
      const auto* p = static_cast<const char*>(sqlite3_column_blob(st, i));
      out.push_back(std::to_string(typ) + ":" + std::string(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(st, i))));
    }
  sqlite3_finalize(st);
  PtStatement m(*base, "SELECT art, schluessel, wert FROM zmv_formular_map WHERE formular = ? ORDER BY art, schluessel");
  m.Bind(1, static_cast<long long>(oid));
  while (m.Step()) out.push_back(std::to_string(m.Int(0)) + "/" + std::to_string(m.Int(1)) + "=" + std::string(m.Bytes(2)));
  return out;
}
}  // namespace

// A record stored again in the unit that stored it sets only what changed:
// whichever part changed, its row is the row of the same record written
// whole, and the row's type of every column is the same.
TEST_F(ZmvFormularTest, ARecordStoredAgainInItsUnitHasTheRowOfOneWrittenWhole) {
  auto aendern = std::vector<std::function<void(ZmvFormular&)>>{
      [](ZmvFormular& r) { r.m_TopfID = 5; },
      [](ZmvFormular& r) { r.m_Type = 1; },
      [](ZmvFormular& r) { r.m_ArbeitnehmerID = 212121; },
      [](ZmvFormular& r) { r.m_ID = 77; },
      [](ZmvFormular& r) { r.m_dwKey = 1; },
      [](ZmvFormular& r) { r.m_wKey = 2; },
      [](ZmvFormular& r) { r.m_Name = PtString::FromCp1252("M\xFCller"); },
      [](ZmvFormular& r) { r.m_Vorname = "Anna"; },
      [](ZmvFormular& r) { r.m_Bezeichnung = "Entgeltbescheinigung Krankengeld"; },
      [](ZmvFormular& r) { r.m_DatumVon = PtDate(1, 3, 2021); },
      [](ZmvFormular& r) { r.m_DatumBis = PtDate(31, 3, 2021); },
      [](ZmvFormular& r) { r.m_DateErstellt = PtDate(3, 4, 2005); },
      [](ZmvFormular& r) { r.m_DateGaendert = PtDate(29, 2, 2020); },
      [](ZmvFormular& r) { r.m_DateGedruckt = PtDate(1, 1, 2021); },
      [](ZmvFormular& r) { r.m_Status = 3; },
      [](ZmvFormular& r) { r.m_FormularTyp = 2; },
      [](ZmvFormular& r) { r.m_Notiz.SetOid(4711); },
      [](ZmvFormular& r) { r.m_wProjNr = 20; },
      [](ZmvFormular& r) {
        r.m_DatumVon = PtDate(1, 3, 2021);
        r.m_dwKey = 1;
        r.m_MapDWord.SetAt(7, 1);
      },
  };
  for (size_t i = 0; i < aendern.size(); ++i) {
    auto anfang = [](ZmvFormular& r) {
      r.m_TopfID = 4;
      r.m_ID = 1;
      r.m_ArbeitnehmerID = 110121;
      r.m_DateErstellt = PtDate(2, 3, 2021);
      r.m_MapDate.SetAt(25, PtDate(1, 3, 2021));
    };
    ASSERT_EQ(base->BeginUnit(), 0);
    ZmvFormular zweimal(base.get());
    anfang(zweimal);
    ASSERT_EQ(zweimal.Store(), 0);
    aendern[i](zweimal);
    ASSERT_EQ(zweimal.Store(), 0) << i;
    ASSERT_EQ(base->CommitUnit(), 0);
    ZmvFormular ganz(base.get());
    anfang(ganz);
    aendern[i](ganz);
    ASSERT_EQ(ganz.Store(), 0);
    EXPECT_EQ(ZeileOhneOid(base.get(), zweimal.GetOid()), ZeileOhneOid(base.get(), ganz.GetOid())) << i;
    EXPECT_GE(ZeileOhneOid(base.get(), zweimal.GetOid()).size(), 19u) << i;  // the row and its map rows
  }
}

// Outside the unit in which it knew its row, a record's store writes every
// column as it holds them; inside, a row removed meanwhile is written again.
TEST_F(ZmvFormularTest, ARecordStoredLaterWritesItsWholeRow) {
  ZmvFormular f(base.get());
  f.m_ID = 3;
  f.m_MapString.SetAt(28, "x");
  ASSERT_EQ(f.Store(), 0);
  // Another workstation's change of a column this object did not change.
  auto base2 = PtBase::Open(base->GetPath());
  ASSERT_NE(base2, nullptr);
  ASSERT_EQ(base2->Exec("UPDATE zmv_formular SET status = 9"), 0);
  f.m_Name = "Neu";
  ASSERT_EQ(f.Store(), 0);
  auto gelesen = ZmvFormular::Load(base.get(), f.GetOid());
  ASSERT_NE(gelesen, nullptr);
  EXPECT_EQ(gelesen->m_Status, 0);
  EXPECT_EQ(gelesen->m_Name, "Neu");

  ASSERT_EQ(base->BeginUnit(), 0);
  f.m_Name = "Im Lauf";
  ASSERT_EQ(f.Store(), 0);
  ASSERT_EQ(base->Exec("DELETE FROM zmv_formular"), 0);
  ASSERT_EQ(base->Exec("DELETE FROM zmv_formular_map"), 0);
  f.m_Name = "Wieder";
  ASSERT_EQ(f.Store(), 0);
  ASSERT_EQ(base->CommitUnit(), 0);
  gelesen = ZmvFormular::Load(base.get(), f.GetOid());
  ASSERT_NE(gelesen, nullptr);
  EXPECT_EQ(gelesen->m_Name, "Wieder");
  EXPECT_EQ(gelesen->m_ID, 3u);
  PtString x;
  EXPECT_TRUE(gelesen->m_MapString.Lookup(28, x));
  EXPECT_EQ(x, "x");
}
