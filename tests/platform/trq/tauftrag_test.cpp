#include "trq/tauftrag.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "objdb/pterr.h"
#include "support/testsupport.h"

namespace {
// A project of any type, so orders can be made in a client's database.
class PlainProject : public TProject {
 public:
  using TProject::TProject;
};

class OrderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RQManager::SetNewHandler(99, 0, RQManager::ProjectFactory([](TProject*& out, TMandant* m, MandantenProjektIndex* i) {
      out = new PlainProject(m, i);
      return 0;
    }));
    m_ws = std::make_unique<RQManager>(m_dir.Path().string(), RQManager::Anlage::Neu);
    m_mandant = m_ws->CreateMandant(4711, "Bäckerei Korn GmbH", "m4711.db");
    ASSERT_NE(m_mandant, nullptr);
    ASSERT_EQ(m_mandant->GetProject(99, 0, m_project), 0);
  }
  void TearDown() override {
    if (m_project) m_project->Forget();
    m_ws.reset();
    RQManager::RemoveHandlers(99);
  }
  TAuftrag* NewStored(unsigned short form, const char* name) {
    auto* a = new TAuftrag(m_project, form);
    a->SetAuftragsname(name);
    EXPECT_EQ(a->Store(), 0);
    return a;
  }

  testsupport::TempDir m_dir;
  std::unique_ptr<RQManager> m_ws;
  TMandant* m_mandant = nullptr;
  TProject* m_project = nullptr;
};
}  // namespace

TEST_F(OrderTest, AttributesNeverSetReadAsEmptyText) {
  TRef<TAuftrag> a(NewStored(2060, "EEL|5"));
  a->SetAuftrag(1070, "5");
  a->SetAuftrag(-101, "Umfrage");
  ASSERT_EQ(a->Store(), 0);

  TRef<TAuftrag> back(TAuftrag::Load(m_mandant, a->GetAuftragID()));
  ASSERT_TRUE(back);
  PtString v("vorher");
  back->GetAuftrag(1080, v);
  EXPECT_EQ(v, "");
  back->GetAuftrag(1070, v);
  EXPECT_EQ(v, "5");
  back->GetAuftrag(-101, v);
  EXPECT_EQ(v, "Umfrage");
  EXPECT_EQ(back->GetFormular(), 2060);
  EXPECT_EQ(back->GetMandantNr(), 4711u);
  EXPECT_EQ(back->GetRecord()->GetAttributEntries(), (std::vector<PtString>{"-101=Umfrage", "1070=5"}));
}

TEST_F(OrderTest, HeaderDatesAndStatusAreStored) {
  TRef<TAuftrag> a(new TAuftrag(m_project, 2070));
  a->SetAuftragsname("66667777");
  a->SetAuftraggeber("12345678");
  a->SetAuftragDatum(PtDateTime(1, 3, 2021));
  a->SetAuftragJahr(2021);
  a->SetTermin(PtDateTime(15, 3, 2021, 10, 11, 12));
  a->SetZeitraum(PtDateTime(1, 2, 2021), PtDateTime(28, 2, 2021));
  a->SetStatus(16);
  ASSERT_EQ(a->Store(), 0);
  TRef<TAuftrag> back(TAuftrag::Load(m_mandant, a->GetAuftragID()));
  PtDateTime datum, termin, von, bis;
  PtString name, geber;
  back->GetAuftrag(datum, name, geber);
  back->GetTermine(termin, von, bis);
  EXPECT_EQ(datum, PtDateTime(1, 3, 2021));
  EXPECT_EQ(name, "66667777");
  EXPECT_EQ(geber, "12345678");
  EXPECT_EQ(termin, PtDateTime(15, 3, 2021, 10, 11, 12));
  EXPECT_EQ(von, PtDateTime(1, 2, 2021));
  EXPECT_EQ(bis, PtDateTime(28, 2, 2021));
  EXPECT_EQ(back->GetStatus(), 16);
  EXPECT_EQ(back->GetAuftragJahr(), 2021);
}

TEST_F(OrderTest, ChildOrdersKeepTheirPositionsAfterARemoval) {
  TRef<TAuftrag> datei(NewStored(2070, "Datei"));
  TRef<TAuftrag> m1(NewStored(2060, "M1")), m2(NewStored(2060, "M2")), m3(NewStored(2060, "M3"));
  for (TAuftrag* m : {m1.Get(), m2.Get(), m3.Get()}) ASSERT_EQ(datei->AddAuftrag(m), 0);
  ASSERT_EQ(datei->DelAuftrag(1), 0);
  ASSERT_EQ(datei->Store(), 0);

  TRef<TAuftrag> back(TAuftrag::Load(m_mandant, datei->GetAuftragID()));
  ASSERT_EQ(back->GetNumAuftraege(), 2);
  std::vector<std::string> names;
  for (int pos = 0;; ++pos) {
    TAuftrag* child = nullptr;
    if (back->GetAuftrag(pos, child) != 0) break;
    PtDateTime d;
    PtString name, geber;
    child->GetAuftrag(d, name, geber);
    names.push_back(name.Utf8());
    child->Forget();
  }
  EXPECT_EQ(names, (std::vector<std::string>{"M1", "M3"}));
}

TEST_F(OrderTest, RepairDropsLinksToDeletedChildren) {
  TRef<TAuftrag> datei(NewStored(2070, "Datei"));
  TRef<TAuftrag> m1(NewStored(2060, "M1")), m2(NewStored(2060, "M2"));
  EXPECT_EQ(datei->AddAuftrag(m1.Get()), 0);
  EXPECT_EQ(datei->AddAuftrag(m2.Get()), 0);
  ASSERT_EQ(m1->Delete(), 0);
  // A child that cannot be read just now is not taken for deleted.
  PtBase* base = m_mandant->GetBase();
  ASSERT_EQ(base->Exec("ALTER TABLE verarb_auftrag RENAME TO verarb_auftrag_weg"), 0);
  EXPECT_EQ(datei->Repair(), 0);
  EXPECT_EQ(datei->GetNumAuftraege(), 2);
  ASSERT_EQ(base->Exec("ALTER TABLE verarb_auftrag_weg RENAME TO verarb_auftrag"), 0);
  EXPECT_EQ(datei->Repair(), 1);
  EXPECT_EQ(datei->GetNumAuftraege(), 1);
}

TEST_F(OrderTest, SelectFindsOrdersByTheirConditions) {
  for (const char* name : {"A|1", "A|2", "B|1"}) {
    TRef<TAuftrag> a(new TAuftrag(m_project, 2060));
    a->SetAuftragsname(name);
    a->SetAuftragJahr(2021);
    a->SetAuftragDatum(PtDateTime(1, 4, 2021));
    a->SetMandantenNr(4711);
    a->SetStatus(1);
    ASSERT_EQ(a->Store(), 0);
  }
  VerarbAuftragQuery q;
  q.SetProjekt(99);
  q.SetFormular(2060);
  q.SetName("A|2");
  TAuftraege list;
  EXPECT_EQ(list.Select(m_mandant, q), 1);
  VerarbAuftragQuery byDay;
  byDay.SetDatumTag(PtDate(1, 4, 2021));
  byDay.SetMandantNr(4711);
  EXPECT_EQ(list.Select(m_mandant, byDay), 3);
  VerarbAuftragQuery none;
  none.SetName("A|2' OR '1'='1");
  EXPECT_EQ(list.Select(m_mandant, none), 0);
}

// Several queries answered by one statement: each variant finds what the
// same query alone finds, the marking standing above its attribute row, and
// a read that fails is no empty answer.
TEST_F(OrderTest, QueriesAnsweredTogetherFindWhatEachFindsAlone) {
  const struct {
    int formular;
    const char* name;
    int jahr;
    PtDateTime datum;
  } kAuftraege[] = {{2060, "Bäckerei|1", 2021, PtDateTime(1, 3, 2021)}, {2060, "Bäckerei|1", 2021, PtDateTime(1, 4, 2021)},
                    {2080, "Bäckerei|1", 2021, PtDateTime(1, 3, 2021)}, {2060, "Bäckerei|2", 2021, PtDateTime(1, 3, 2021)},
                    {2060, "Bäckerei|1", 2022, PtDateTime(1, 3, 2022)}};
  std::vector<int64_t> oids;
  for (const auto& a : kAuftraege) {
    TRef<TAuftrag> auftrag(new TAuftrag(m_project, static_cast<unsigned short>(a.formular)));
    auftrag->SetAuftragsname(a.name);
    auftrag->SetAuftragJahr(a.jahr);
    auftrag->SetAuftragDatum(a.datum);
    auftrag->SetMandantenNr(4711);
    auftrag->SetStatus(1);
    auftrag->SetAuftrag(1730, "N");
    auftrag->SetAuftrag(1025, PtString(static_cast<long>(oids.size())));
    ASSERT_EQ(auftrag->Store(), 0);
    oids.push_back(auftrag->GetAuftragID());
  }
  PtBase* base = m_mandant->GetBase();
  ASSERT_EQ(VerarbAuftrag::SetzeStatus(base, {oids[1]}, 128, 1730, "J"), 0);
  using Variante = VerarbAuftragQuery::Variante;
  const std::vector<Variante> varianten{{2060, "Bäckerei|1", {}, {}},
                                        {2060, "Bäckerei|1", 2021, PtDate(1, 4, 2021)},
                                        {2080, "Bäckerei|1", {}, {}},
                                        {2060, "Bäckerei|3", {}, {}},
                                        {2060, "Bäckerei|1", 2021, PtDate(1, 3, 2021)},
                                        {2060, "Bäckerei|1", 2022, PtDate(1, 3, 2021)}};
  VerarbAuftragQuery basis;
  basis.SetProjekt(99);
  basis.SetMandantNr(4711);
  std::vector<VerarbAuftragQuery::VariantenKopf> zusammen;
  ASSERT_EQ(basis.RunJe(base, varianten, {1730, 1025}, zusammen), 0);
  std::vector<std::pair<size_t, int64_t>> gefunden, einzeln;
  for (const auto& vk : zusammen) {
    gefunden.emplace_back(vk.variante, vk.kopf.oid);
    const size_t nr = static_cast<size_t>(std::find(oids.begin(), oids.end(), vk.kopf.oid) - oids.begin());
    EXPECT_EQ(vk.kopf.attribute, (std::vector<PtString>{nr == 1 ? "J" : "N", PtString(static_cast<long>(nr))}));
    EXPECT_EQ(vk.kopf.status, nr == 1 ? 128 : 1);
  }
  for (size_t v = 0; v < varianten.size(); ++v) {
    VerarbAuftragQuery q = basis;
    q.SetFormular(varianten[v].formular);
    q.SetName(varianten[v].name);
    if (varianten[v].jahr) q.SetJahr(*varianten[v].jahr);
    if (varianten[v].tag) q.SetDatumTag(*varianten[v].tag);
    std::vector<int64_t> treffer;
    ASSERT_EQ(q.Run(base, treffer), 0);
    for (int64_t oid : treffer) einzeln.emplace_back(v, oid);
  }
  EXPECT_EQ(gefunden, einzeln);
  EXPECT_EQ(gefunden, (std::vector<std::pair<size_t, int64_t>>{
                          {0, oids[0]}, {0, oids[1]}, {0, oids[4]}, {1, oids[1]}, {2, oids[2]}, {4, oids[0]}}));

  ASSERT_EQ(base->Exec("DROP TABLE verarb_auftrag_attr"), 0);
  EXPECT_NE(basis.RunJe(base, varianten, {1730}, zusammen), 0);
  EXPECT_TRUE(zusammen.empty());
}

TEST_F(OrderTest, ADatabaseErrorIsNoEmptyAnswer) {
  TRef<TAuftrag> a(new TAuftrag(m_project, 2060));
  a->SetAuftrag(1070, "1");
  ASSERT_EQ(a->Store(), 0);
  VerarbAuftragQuery alle;
  TAuftraege list;
  ASSERT_EQ(list.Select(m_mandant, alle), 1);

  // The attributes can no longer be read: queries on them, and loading an
  // order, fail instead of finding nothing.
  ASSERT_EQ(m_mandant->GetBase()->Exec("DROP TABLE verarb_auftrag_attr"), 0);
  VerarbAuftragQuery mitAttribut;
  mitAttribut.SetAttribut(1070, "1");
  std::vector<int64_t> ids{42};
  EXPECT_NE(mitAttribut.Run(m_mandant->GetBase(), ids), 0);
  EXPECT_TRUE(ids.empty());
  EXPECT_LT(list.Select(m_mandant, mitAttribut), 0);
  EXPECT_LT(list.Select(m_mandant, alle), 0);
  EXPECT_EQ(list.GetNum(), 0);
}

// A stored order writes only what changed since it was read or stored: a
// child added or removed, an attribute changed. What the database holds
// afterwards is the object's state, also after a unit that undid an
// earlier store, and after another workstation changed the same order.
TEST_F(OrderTest, ChangedAttributesAndChildLinksReachTheDatabase) {
  std::vector<TRef<TAuftrag>> kinder;
  for (const char* name : {"k1", "k2", "k3", "k4"}) kinder.emplace_back(NewStored(2060, name));
  TRef<TAuftrag> datei(NewStored(2070, "Datei"));
  datei->SetAuftrag(1010, "alt");
  datei->SetAuftrag(1020, "bleibt");
  ASSERT_EQ(datei->Store(), 0);
  auto stand = [&](std::vector<int64_t> erwartet, const char* w1010) {
    TRef<TAuftrag> back(TAuftrag::Load(m_mandant, datei->GetAuftragID()));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetRecord()->Kinder(), erwartet);
    PtString v;
    back->GetAuftrag(1010, v);
    EXPECT_EQ(v, w1010);
    back->GetAuftrag(1020, v);
    EXPECT_EQ(v, "bleibt");
  };
  auto id = [&](int i) { return kinder[static_cast<size_t>(i)]->GetAuftragID(); };

  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(datei->AddAuftrag(kinder[static_cast<size_t>(i)].Get()), 0);
    ASSERT_EQ(datei->Store(), 0);
  }
  stand({id(0), id(1), id(2)}, "alt");

  ASSERT_EQ(datei->DelAuftrag(1), 0);
  datei->SetAuftrag(1010, "neu");
  ASSERT_EQ(datei->Store(), 0);
  stand({id(0), id(2)}, "neu");

  // A store inside a unit that is rolled back leaves nothing behind; the
  // next store writes the whole order again.
  PtBase* base = m_mandant->GetBase();
  ASSERT_EQ(base->BeginUnit(), 0);
  ASSERT_EQ(datei->AddAuftrag(kinder[3].Get()), 0);
  datei->SetAuftrag(1010, "verworfen");
  ASSERT_EQ(datei->Store(), 0);
  ASSERT_EQ(base->AbortUnit(), 0);
  stand({id(0), id(2)}, "neu");
  ASSERT_EQ(datei->Store(), 0);
  stand({id(0), id(2), id(3)}, "verworfen");

  // Deleted by another workstation: storing makes it whole again.
  auto zweiter = std::make_unique<RQManager>(m_dir.Path().string());
  TRef<TAuftrag> fremd(TAuftrag::Load(zweiter->GetMandantByNr(4711), datei->GetAuftragID()));
  ASSERT_TRUE(fremd);
  ASSERT_EQ(fremd->Delete(), 0);
  fremd.Reset();
  zweiter.reset();
  ASSERT_EQ(datei->Store(), 0);
  stand({id(0), id(2), id(3)}, "verworfen");
}

// A loaded order keeps track of its own changes: links removed at two
// positions and one added, an attribute set to the value it has and one
// changed, all reach the database in one store.
TEST_F(OrderTest, ALoadedOrderStoresWhatChangedSinceReading) {
  std::vector<TRef<TAuftrag>> kinder;
  for (const char* name : {"k1", "k2", "k3", "k4", "k5"}) kinder.emplace_back(NewStored(2060, name));
  auto id = [&](int i) { return kinder[static_cast<size_t>(i)]->GetAuftragID(); };
  TRef<TAuftrag> datei(NewStored(2070, "Datei"));
  for (int i = 0; i < 4; ++i) ASSERT_EQ(datei->AddAuftrag(kinder[static_cast<size_t>(i)].Get()), 0);
  datei->SetAuftrag(1010, "eins");
  datei->SetAuftrag(1020, "zwei");
  ASSERT_EQ(datei->Store(), 0);

  TRef<TAuftrag> geladen(TAuftrag::Load(m_mandant, datei->GetAuftragID()));
  ASSERT_TRUE(geladen);
  ASSERT_EQ(geladen->DelAuftrag(2), 0);
  ASSERT_EQ(geladen->DelAuftrag(0), 0);
  ASSERT_EQ(geladen->AddAuftrag(kinder[4].Get()), 0);
  geladen->SetAuftrag(1010, "eins");
  geladen->SetAuftrag(1020, "drei");
  geladen->SetAuftrag(1030, "neu");
  ASSERT_EQ(geladen->Store(), 0);

  TRef<TAuftrag> back(TAuftrag::Load(m_mandant, datei->GetAuftragID()));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->GetRecord()->Kinder(), (std::vector<int64_t>{id(1), id(3), id(4)}));
  EXPECT_EQ(back->GetRecord()->GetAttributEntries(),
            (std::vector<PtString>{"1010=eins", "1020=drei", "1030=neu"}));
}

// Many attributes go into the database in blocks of rows (70: two blocks of
// 32 and six single rows); what is read back
// is every attribute as set, whether the whole order or only the changed
// attributes were written, across the ends of the blocks.
TEST_F(OrderTest, ManyAttributesAreStoredAndChangedCompletely) {
  TRef<TAuftrag> a(new TAuftrag(m_project, 2060));
  std::map<int, PtString> erwartet;
  for (int id = 1000; id < 1070; ++id) erwartet[id] = PtString("Wert ") + PtString(id);
  for (const auto& [id, wert] : erwartet) a->SetAuftrag(id, wert);
  ASSERT_EQ(a->Store(), 0);
  auto gelesen = [&] {
    TRef<TAuftrag> back(TAuftrag::Load(m_mandant, a->GetAuftragID()));
    EXPECT_TRUE(back);
    return back ? back->GetRecord()->Attribute() : std::map<int, PtString>();
  };
  EXPECT_EQ(gelesen(), erwartet);

  // 41 changed or new ones: a block of 32, one of 8 and a single row.
  for (int id = 1030; id < 1071; ++id) erwartet[id] = PtString("neu ") + PtString(id);
  for (int id = 1030; id < 1071; ++id) a->SetAuftrag(id, erwartet[id]);
  ASSERT_EQ(a->Store(), 0);
  EXPECT_EQ(gelesen(), erwartet);
}

// An order whose object id is given ahead (so that a record of the same unit
// can refer to it) has no rows until its store, which writes it as a new
// order: header, identifier text and attributes, once.
TEST_F(OrderTest, AnOrderWithAnIdGivenAheadIsStoredAsNew) {
  PtBase* base = m_mandant->GetBase();
  ASSERT_EQ(base->BeginUnit(), 0);
  TRef<TAuftrag> a(new TAuftrag(m_project, 2060));
  ASSERT_EQ(a->GetRecord()->VergibOid(), 0);
  const int64_t oid = a->GetAuftragID();
  ASSERT_GT(oid, 0);
  bool da = true;
  ASSERT_EQ(VerarbAuftrag::Exists(base, oid, da), 0);
  EXPECT_FALSE(da);
  // Taken again, the id stays.
  ASSERT_EQ(a->GetRecord()->VergibOid(), 0);
  EXPECT_EQ(a->GetAuftragID(), oid);

  a->SetAuftragsname("EEL|7");
  a->SetAuftrag(1070, "7");
  ASSERT_EQ(a->Store(), 0);
  ASSERT_EQ(base->CommitUnit(), 0);
  EXPECT_EQ(a->GetAuftragID(), oid);
  TRef<TAuftrag> back(TAuftrag::Load(m_mandant, oid));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->GetRecord()->m_sName, "EEL|7");
  EXPECT_EQ(back->GetIdent().Len(), 38);
  EXPECT_EQ(back->GetIdent(), a->GetIdent());
  PtString v;
  back->GetAuftrag(1070, v);
  EXPECT_EQ(v, "7");

  // A later store is an update of the same order.
  a->SetAuftrag(1070, "8");
  ASSERT_EQ(a->Store(), 0);
  back.Reset(TAuftrag::Load(m_mandant, oid));
  ASSERT_TRUE(back);
  back->GetAuftrag(1070, v);
  EXPECT_EQ(v, "8");
  EXPECT_EQ(back->GetIdent(), a->GetIdent());
}

// The first store of an order with an id given ahead fails: the order is
// left unstored (no id, no identifier text), and nothing of it is written.
TEST_F(OrderTest, AFailedFirstStoreOfAnIdGivenAheadLeavesNothing) {
  PtBase* base = m_mandant->GetBase();
  TRef<TAuftrag> a(new TAuftrag(m_project, 2060));
  ASSERT_EQ(a->GetRecord()->VergibOid(), 0);
  const int64_t oid = a->GetAuftragID();
  ASSERT_EQ(base->Exec("CREATE TEMP TRIGGER voll BEFORE INSERT ON verarb_auftrag_attr "
                       "BEGIN SELECT RAISE(ABORT, 'kein Platz'); END"),
            0);
  a->SetAuftrag(1070, "7");
  EXPECT_NE(a->Store(), 0);
  EXPECT_EQ(a->GetAuftragID(), 0);
  EXPECT_TRUE(a->GetIdent().IsEmpty());
  bool da = true;
  ASSERT_EQ(VerarbAuftrag::Exists(base, oid, da), 0);
  EXPECT_FALSE(da);
  ASSERT_EQ(base->Exec("DROP TRIGGER voll"), 0);
  // Stored again, it is a new order with an id of its own.
  ASSERT_EQ(a->Store(), 0);
  EXPECT_GT(a->GetAuftragID(), 0);
  EXPECT_NE(a->GetAuftragID(), oid);
}

// Attributes set in any order are kept by id, before and after storing.
TEST_F(OrderTest, AttributesSetInAnyOrderListByTheirId) {
  TRef<TAuftrag> a(new TAuftrag(m_project, 2060));
  for (int id : {1070, -101, 1050, 1070, 2000, 1000}) a->SetAuftrag(id, PtString(id));
  a->SetAuftrag(1050, "neu");
  const std::vector<PtString> erwartet = {"-101=-101", "1000=1000", "1050=neu", "1070=1070", "2000=2000"};
  EXPECT_EQ(a->GetRecord()->GetAttributEntries(), erwartet);
  EXPECT_TRUE(a->GetRecord()->HasAttribut(1000));
  EXPECT_FALSE(a->GetRecord()->HasAttribut(1001));
  ASSERT_EQ(a->Store(), 0);
  TRef<TAuftrag> back(TAuftrag::Load(m_mandant, a->GetAuftragID()));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->GetRecord()->GetAttributEntries(), erwartet);
}

// Marking stored orders in place: status and one attribute of each, the
// rest as stored; one order that is not stored leaves every order as it was.
TEST_F(OrderTest, SetzeStatusMarksStoredOrdersInPlaceOrNoneOfThem) {
  TRef<TAuftrag> a(NewStored(2060, "a"));
  TRef<TAuftrag> b(NewStored(2060, "b"));
  for (TAuftrag* p : {a.Get(), b.Get()}) {
    p->SetStatus(1);
    p->SetAuftrag(1025, "alt");
    p->SetAuftrag(1030, "bleibt");
    ASSERT_EQ(p->Store(), 0);
  }
  PtBase* base = m_mandant->GetBase();
  ASSERT_EQ(VerarbAuftrag::SetzeStatus(base, {a->GetAuftragID(), b->GetAuftragID()}, 128, 1025, "neu"), 0);
  for (TAuftrag* p : {a.Get(), b.Get()}) {
    TRef<TAuftrag> back(TAuftrag::Load(m_mandant, p->GetAuftragID()));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetStatus(), 128);
    EXPECT_EQ(back->GetRecord()->GetAttributEntries(), (std::vector<PtString>{"1025=neu", "1030=bleibt"}));
    PtDateTime datum = PtDateTime::Null();
    PtString name, geber;
    back->GetAuftrag(datum, name, geber);
    EXPECT_EQ(name, p->GetRecord()->m_sName);
    EXPECT_EQ(back->GetIdent(), p->GetIdent());
  }

  EXPECT_EQ(VerarbAuftrag::SetzeStatus(base, {a->GetAuftragID(), 999999}, 16, 1025, "weg"), PtErrCode::NotFound);
  TRef<TAuftrag> back(TAuftrag::Load(m_mandant, a->GetAuftragID()));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->GetStatus(), 128);
  EXPECT_EQ(back->GetRecord()->GetAttribut(1025), "neu");
  EXPECT_FALSE(base->InUnit());

  // Inside the caller's unit, the caller's abort takes it all back.
  ASSERT_EQ(base->BeginUnit(), 0);
  EXPECT_EQ(VerarbAuftrag::SetzeStatus(base, {a->GetAuftragID(), 999999}, 16, 1025, "weg"), PtErrCode::NotFound);
  ASSERT_EQ(base->AbortUnit(), 0);
  back.Reset(TAuftrag::Load(m_mandant, a->GetAuftragID()));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->GetStatus(), 128);
  EXPECT_EQ(back->GetRecord()->GetAttribut(1025), "neu");
}

// The marking stands above an attribute row of its id: for loading, for the
// queries by attribute value and for the queries that read attributes. A
// store of the loaded order makes it an ordinary attribute again, which can
// then be changed; a marking of another id keeps the first one's value.
TEST_F(OrderTest, AMarkingReadsAsItsAttributeEverywhereAndStoresAsOne) {
  TRef<TAuftrag> a(NewStored(2060, "a"));
  a->SetStatus(1);
  a->SetAuftrag(1025, "alt");
  a->SetAuftrag(1030, "bleibt");
  ASSERT_EQ(a->Store(), 0);
  PtBase* base = m_mandant->GetBase();
  const int64_t oid = a->GetAuftragID();
  ASSERT_EQ(VerarbAuftrag::SetzeStatus(base, {oid}, 128, 1025, "neu"), 0);

  auto gefunden = [&](int id, const char* wert) {
    VerarbAuftragQuery q;
    q.SetFormular(2060);
    q.SetAttribut(id, wert);
    std::vector<int64_t> oids;
    EXPECT_EQ(q.Run(base, oids), 0);
    return oids == std::vector<int64_t>{oid};
  };
  auto kopf = [&] {
    VerarbAuftragQuery q;
    q.SetFormular(2060);
    std::vector<VerarbAuftragQuery::Kopf> koepfe;
    EXPECT_EQ(q.Run(base, {1025, 1030}, koepfe), 0);
    return koepfe.size() == 1 ? koepfe[0].attribute : std::vector<PtString>{};
  };
  auto spalten = [&] {
    PtStatement st(*base, "SELECT marke_id IS NULL AND marke_wert IS NULL FROM verarb_auftrag WHERE oid = ?");
    st.Bind(1, static_cast<long long>(oid));
    return st.Step() && st.Int(0) == 1;
  };
  EXPECT_TRUE(gefunden(1025, "neu"));
  EXPECT_FALSE(gefunden(1025, "alt"));
  EXPECT_TRUE(gefunden(1030, "bleibt"));
  EXPECT_EQ(kopf(), (std::vector<PtString>{"neu", "bleibt"}));
  EXPECT_FALSE(spalten());

  // Stored again, the value is the attribute row; changed, it stays changed.
  TRef<TAuftrag> back(TAuftrag::Load(m_mandant, oid));
  ASSERT_TRUE(back);
  back->SetAuftragsname("b");
  ASSERT_EQ(back->Store(), 0);
  EXPECT_TRUE(spalten());
  EXPECT_TRUE(gefunden(1025, "neu"));
  back->SetAuftrag(1025, "spaeter");
  ASSERT_EQ(back->Store(), 0);
  back.Reset(TAuftrag::Load(m_mandant, oid));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->GetStatus(), 128);
  EXPECT_EQ(back->GetRecord()->GetAttributEntries(), (std::vector<PtString>{"1025=spaeter", "1030=bleibt"}));

  // Two markings of different ids, the order not stored in between.
  ASSERT_EQ(VerarbAuftrag::SetzeStatus(base, {oid}, 16, 1040, "erste"), 0);
  ASSERT_EQ(VerarbAuftrag::SetzeStatus(base, {oid}, 128, 1025, "zweite"), 0);
  back.Reset(TAuftrag::Load(m_mandant, oid));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->GetRecord()->GetAttributEntries(),
            (std::vector<PtString>{"1025=zweite", "1030=bleibt", "1040=erste"}));
  EXPECT_TRUE(gefunden(1040, "erste"));
  EXPECT_TRUE(gefunden(1025, "zweite"));
}

// A database made before orders held their marking gets the columns on
// first use; its orders read as before and can be marked.
TEST(OrderStore, ADatabaseOfTheEarlierLayoutGainsTheMarkingColumns) {
  testsupport::TempDir dir;
  const std::string pfad = (dir.Path() / "alt.db").string();
  {
    std::unique_ptr<PtBase> alt = PtBase::Open(pfad);
    ASSERT_TRUE(alt);
    ASSERT_EQ(alt->Exec("CREATE TABLE verarb_auftrag(oid INTEGER PRIMARY KEY, projekt INTEGER, formular INTEGER, "
                        "mandant_nr INTEGER, status INTEGER, jahr INTEGER, datum TEXT, name TEXT, geber TEXT, "
                        "termin TEXT, von TEXT, bis TEXT, global_ref TEXT, ident TEXT);"
                        "CREATE TABLE verarb_auftrag_attr(auftrag INTEGER NOT NULL, id INTEGER NOT NULL, wert TEXT, "
                        "PRIMARY KEY(auftrag, id)) WITHOUT ROWID;"
                        "INSERT INTO verarb_auftrag(oid, projekt, formular, status, name) VALUES(7, 20, 2060, 1, 'x');"
                        "INSERT INTO verarb_auftrag_attr VALUES(7, 1030, 'bleibt')"),
              0);
  }
  std::unique_ptr<PtBase> base = PtBase::Open(pfad);
  ASSERT_TRUE(base);
  std::unique_ptr<VerarbAuftrag> a = VerarbAuftrag::Load(base.get(), 7);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->GetAttribut(1030), "bleibt");
  ASSERT_EQ(VerarbAuftrag::SetzeStatus(base.get(), {7}, 128, 1025, "neu"), 0);
  a = VerarbAuftrag::Load(base.get(), 7);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->m_nStatus, 128);
  EXPECT_EQ(a->GetAttributEntries(), (std::vector<PtString>{"1025=neu", "1030=bleibt"}));
  // A second connection finds the columns there.
  std::unique_ptr<PtBase> zweite = PtBase::Open(pfad);
  ASSERT_TRUE(zweite);
  a = VerarbAuftrag::Load(zweite.get(), 7);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->GetAttribut(1025), "neu");
}

namespace {
// What an order shows of itself: header, attributes, child links.
std::string Bild(const TAuftrag& a) {
  const VerarbAuftrag& r = *a.GetRecord();
  std::string bild = std::to_string(r.GetOid()) + "|" + std::to_string(r.m_nFormular) + "|" +
                     std::to_string(r.m_nStatus) + "|" + std::to_string(r.m_nJahr) + "|" +
                     r.m_dtDatum.ToCompact().Utf8() + "|" + r.m_sName.Utf8() + "|" + r.m_sGeber.Utf8() + "|" +
                     r.m_dtVon.ToCompact().Utf8() + "|" + r.m_sIdent.Utf8() + "|";
  for (const PtString& e : r.GetAttributEntries()) bild += e.Utf8() + ";";
  for (int64_t k : r.Kinder()) bild += "K" + std::to_string(k);
  return bild;
}
std::vector<std::string> Bilder(const std::vector<TRef<TAuftrag>>& liste) {
  std::vector<std::string> bilder;
  for (const auto& a : liste) bilder.push_back(Bild(*a.Get()));
  return bilder;
}
}  // namespace

// The children of a file loaded together are those GetAuftrag gives one at
// a time, with the same header, attributes, marking and children of their
// own; a child no longer stored is left out, links changed and not stored
// are followed, and a database error is an error, not a shorter list.
TEST_F(OrderTest, ChildrenLoadedTogetherAreThoseLoadedOneAtATime) {
  TRef<TAuftrag> datei(NewStored(2070, "Datei"));
  TRef<TAuftrag> leer(NewStored(2070, "Leer"));
  std::vector<TRef<TAuftrag>> m;
  for (int i = 0; i < 4; ++i) {
    m.emplace_back(NewStored(2060, ("M" + std::to_string(i)).c_str()));
    m[i]->SetAuftrag(1070, PtString(static_cast<long>(40 - i)));
    m[i]->SetAuftrag(1090 + i, "Grund");
    m[i]->SetAuftragDatum(PtDateTime(1, 3, 2021, 8, 0, i));
    m[i]->SetStatus(128);
    ASSERT_EQ(m[i]->Store(), 0);
  }
  ASSERT_EQ(m[2]->AddAuftrag(m[0].Get()), 0);  // a child with a child of its own
  ASSERT_EQ(m[2]->Store(), 0);
  for (int i : {3, 0, 2, 1, 0}) ASSERT_EQ(datei->AddAuftrag(m[i].Get()), 0);  // m0 twice
  ASSERT_EQ(datei->Store(), 0);
  ASSERT_EQ(VerarbAuftrag::SetzeStatus(m_mandant->GetBase(), {m[1]->GetAuftragID()}, 16, 1070, "99"), 0);

  auto einzeln = [](const TAuftrag& a) {
    std::vector<std::string> bilder;
    for (int pos = 0; pos < a.GetNumAuftraege(); ++pos) {
      TAuftrag* kind = nullptr;
      if (a.GetAuftrag(pos, kind) != 0) continue;
      TRef<TAuftrag> k(kind);
      bilder.push_back(Bild(*k.Get()));
    }
    return bilder;
  };
  TRef<TAuftrag> back(TAuftrag::Load(m_mandant, datei->GetAuftragID()));
  ASSERT_TRUE(back);
  std::vector<TRef<TAuftrag>> kinder;
  ASSERT_EQ(back->GetAuftraege(kinder), 0);
  ASSERT_EQ(kinder.size(), 5u);
  EXPECT_EQ(Bilder(kinder), einzeln(*back.Get()));
  EXPECT_NE(Bild(*kinder[3].Get()).find("1070=99;"), std::string::npos);  // the marking
  EXPECT_NE(Bild(*kinder[2].Get()).find("K" + std::to_string(m[0]->GetAuftragID())), std::string::npos);

  // Loaded together, an order stores what changed since, as a loaded one.
  kinder[3]->SetAuftrag(1095, "neu");
  ASSERT_EQ(kinder[3]->Store(), 0);
  TRef<TAuftrag> m1(TAuftrag::Load(m_mandant, m[1]->GetAuftragID()));
  EXPECT_EQ(m1->GetRecord()->GetAttributEntries(), (std::vector<PtString>{"1070=99", "1091=Grund", "1095=neu"}));

  std::vector<TRef<TAuftrag>> keine;
  EXPECT_EQ(leer->GetAuftraege(keine), 0);
  EXPECT_TRUE(keine.empty());

  // A child deleted; a link added and not stored yet.
  ASSERT_EQ(m[3]->Delete(), 0);
  TRef<TAuftrag> neu(NewStored(2060, "M4"));
  ASSERT_EQ(back->AddAuftrag(neu.Get()), 0);
  ASSERT_EQ(back->GetAuftraege(kinder), 0);
  EXPECT_EQ(Bilder(kinder), einzeln(*back.Get()));
  EXPECT_EQ(kinder.size(), 5u);
  ASSERT_EQ(back->Store(), 0);
  ASSERT_EQ(back->GetAuftraege(kinder), 0);
  EXPECT_EQ(Bilder(kinder), einzeln(*back.Get()));

  ASSERT_EQ(m_mandant->GetBase()->Exec("DROP TABLE verarb_auftrag_attr"), 0);
  EXPECT_NE(back->GetAuftraege(kinder), 0);
  EXPECT_TRUE(kinder.empty());
}

// The orders a query selects are loaded together as each is loaded by
// itself; the day of the order date is a range of the stored texts, from
// its first second to its last.
TEST_F(OrderTest, SelectedOrdersAreThoseOfTheDayLoadedWhole) {
  const PtDateTime daten[] = {PtDateTime(28, 2, 2021, 23, 59, 59), PtDateTime(1, 3, 2021),
                              PtDateTime(1, 3, 2021, 23, 59, 59), PtDateTime(2, 3, 2021),
                              PtDateTime(31, 12, 2021, 12, 0, 0), PtDateTime(1, 1, 2022)};
  std::vector<TRef<TAuftrag>> alle;
  for (const PtDateTime& datum : daten) {
    alle.emplace_back(NewStored(2060, "x"));
    alle.back()->SetAuftragDatum(datum);
    alle.back()->SetAuftrag(1080, datum.ToCompact());
    ASSERT_EQ(alle.back()->Store(), 0);
  }
  ASSERT_EQ(alle[1]->AddAuftrag(alle[0].Get()), 0);
  ASSERT_EQ(alle[1]->Store(), 0);
  ASSERT_EQ(VerarbAuftrag::SetzeStatus(m_mandant->GetBase(), {alle[2]->GetAuftragID()}, 1, 1080, "markiert"), 0);

  const struct {
    PtDate tag;
    std::vector<size_t> orders;
  } faelle[] = {{PtDate(1, 3, 2021), {1, 2}}, {PtDate(28, 2, 2021), {0}}, {PtDate(2, 3, 2021), {3}},
                {PtDate(31, 12, 2021), {4}},  {PtDate(1, 1, 2022), {5}},  {PtDate(3, 3, 2021), {}}};
  for (const auto& fall : faelle) {
    VerarbAuftragQuery q;
    q.SetFormular(2060);
    q.SetDatumTag(fall.tag);
    TAuftraege liste;
    ASSERT_EQ(liste.Select(m_mandant, q), static_cast<int>(fall.orders.size())) << fall.tag.ToCompact().Utf8();
    for (size_t i = 0; i < fall.orders.size(); ++i) {
      TAuftrag* a = nullptr;
      ASSERT_EQ(liste.GetAt(static_cast<int>(i), a), 0);
      TRef<TAuftrag> einzeln(TAuftrag::Load(m_mandant, alle[fall.orders[i]]->GetAuftragID()));
      EXPECT_EQ(Bild(*a), Bild(*einzeln.Get()));
    }
  }
}

// Orders read in part give the values of the orders loaded whole: the
// marking above its attribute row, the forms in the order asked for, a
// child twice among the links twice; a database error is no short list.
TEST_F(OrderTest, OrdersReadInPartHoldTheValuesOfTheWholeOrders) {
  std::vector<TRef<TAuftrag>> m;
  for (unsigned short form : {2080, 2060, 2080, 2060}) {
    m.emplace_back(NewStored(form, ("M" + std::to_string(m.size())).c_str()));
    TAuftrag& a = *m.back().Get();
    a.SetAuftrag(1070, PtString(static_cast<long>(m.size())));
    a.SetAuftrag(1090, "Grund");
    a.SetAuftragDatum(PtDateTime(1, 3, 2021, 8, 0, static_cast<int>(10 - m.size())));
    a.SetZeitraum(PtDateTime(1, 2, 2021), PtDateTime(28, 2, 2021));
    a.SetStatus(1);
    ASSERT_EQ(a.Store(), 0);
  }
  PtBase* base = m_mandant->GetBase();
  ASSERT_EQ(VerarbAuftrag::SetzeStatus(base, {m[2]->GetAuftragID()}, 1, 1090, "markiert"), 0);
  TRef<TAuftrag> datei(NewStored(2070, "Datei"));
  for (int i : {3, 0, 3}) ASSERT_EQ(datei->AddAuftrag(m[i].Get()), 0);
  ASSERT_EQ(datei->Store(), 0);

  auto bild = [](const VerarbAuftragWerte& w) {
    return std::to_string(w.oid) + "/" + std::to_string(w.formular) + "/" + std::to_string(w.mandantNr) + "/" +
           std::to_string(w.status) + "/" + w.von.ToCompact().Utf8() + "/" + w.bis.ToCompact().Utf8() + "/" +
           w.name.Utf8() + "/" + w.attribute.at(0).Utf8() + "/" + w.attribute.at(1).Utf8() + "/" +
           w.attribute.at(2).Utf8();
  };
  auto ganz = [&](size_t i) {
    TRef<TAuftrag> a(TAuftrag::Load(m_mandant, m[i]->GetAuftragID()));
    VerarbAuftragWerte w;
    w.oid = a->GetAuftragID();
    w.formular = a->GetFormular();
    w.mandantNr = a->GetMandantNr();
    w.status = a->GetStatus();
    w.von = a->GetRecord()->m_dtVon;
    w.bis = a->GetRecord()->m_dtBis;
    w.name = a->GetRecord()->m_sName;
    for (int id : {1090, 1070, 1999}) w.attribute.push_back(a->GetRecord()->GetAttribut(id));
    return bild(w);
  };
  const std::vector<int> ids = {1090, 1070, 1999};
  VerarbAuftragQuery q;
  q.SetFormulare({2060, 2080});
  q.SetStatus(1);
  q.SetDatumTag(PtDate(1, 3, 2021));
  std::vector<VerarbAuftragWerte> werte;
  ASSERT_EQ(q.LadeWerte(base, ids, werte), 0);
  std::vector<std::string> gelesen, erwartet;
  for (const VerarbAuftragWerte& w : werte) gelesen.push_back(bild(w));
  for (size_t i : {1, 3, 0, 2}) erwartet.push_back(ganz(i));
  EXPECT_EQ(gelesen, erwartet);
  EXPECT_NE(gelesen[3].find("/markiert/"), std::string::npos);

  ASSERT_EQ(VerarbAuftrag::LadeKinderWerte(base, datei->GetAuftragID(), ids, werte), 0);
  gelesen.clear();
  for (const VerarbAuftragWerte& w : werte) gelesen.push_back(bild(w));
  EXPECT_EQ(gelesen, (std::vector<std::string>{ganz(3), ganz(0), ganz(3)}));

  ASSERT_EQ(base->Exec("DROP TABLE verarb_auftrag_attr"), 0);
  EXPECT_NE(q.LadeWerte(base, ids, werte), 0);
  EXPECT_TRUE(werte.empty());
  EXPECT_NE(VerarbAuftrag::LadeKinderWerte(base, datei->GetAuftragID(), ids, werte), 0);
  EXPECT_TRUE(werte.empty());
}

// An order's data: any bytes (zero bytes and all others), stored in the
// unit of the order's store and read back byte for byte; none is the empty
// buffer; deleting the order takes it along; a store that fails writes none.
TEST_F(OrderTest, TheOrdersDataIsStoredWithItByteForByte) {
  std::string bytes("<a>\0\xff\r\n</a>", 11);
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  TRef<TAuftrag> a(new TAuftrag(m_project, 2030));
  PtBlob daten;
  ASSERT_EQ(a->GetAuftragDat(daten), 0);
  EXPECT_EQ(daten.GetSize(), 0);
  a->SetAuftragDat(PtBlob(bytes));
  ASSERT_EQ(a->Store(), 0);

  TRef<TAuftrag> back(TAuftrag::Load(m_mandant, a->GetAuftragID()));
  ASSERT_TRUE(back);
  ASSERT_EQ(back->GetAuftragDat(daten), 0);
  EXPECT_EQ(daten.Data(), bytes);

  // Replaced by the protocol; an order stored without touching its data
  // keeps it.
  back->SetAuftragDat(PtBlob("<protokoll/>"));
  back->SetStatus(4);
  ASSERT_EQ(back->Store(), 0);
  a->SetStatus(4);
  ASSERT_EQ(a->GetRecord()->Refresh(), 0);
  ASSERT_EQ(a->Store(), 0);
  TRef<TAuftrag> dritter(TAuftrag::Load(m_mandant, a->GetAuftragID()));
  ASSERT_EQ(dritter->GetAuftragDat(daten), 0);
  EXPECT_EQ(daten.Data(), "<protokoll/>");

  // A store that fails leaves the stored data as it was.
  dritter->SetAuftragDat(PtBlob("neu"));
  PtBase::FailNextBeginUnits(1);
  EXPECT_NE(dritter->Store(), 0);
  TRef<TAuftrag> vierter(TAuftrag::Load(m_mandant, a->GetAuftragID()));
  ASSERT_EQ(vierter->GetAuftragDat(daten), 0);
  EXPECT_EQ(daten.Data(), "<protokoll/>");
  ASSERT_EQ(dritter->Store(), 0);
  TRef<TAuftrag> fuenfter(TAuftrag::Load(m_mandant, a->GetAuftragID()));
  ASSERT_EQ(fuenfter->GetAuftragDat(daten), 0);
  EXPECT_EQ(daten.Data(), "neu");

  ASSERT_EQ(fuenfter->Delete(), 0);
  PtStatement rest(*m_mandant->GetBase(), "SELECT COUNT(*) FROM verarb_auftrag_dat");
  ASSERT_TRUE(rest.Step());
  EXPECT_EQ(rest.Int(0), 0);
}
