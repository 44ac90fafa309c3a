// File orders: making them from a message, finding the file order of a
// message, the lists of a month, grouping messages and the presence of the
// data blocks.
#include "business/kzmv/zmventgelt/dateifixture.h"
#include "bbase/zmvtauftragreader.h"
#include "trq/fvassert.h"
#include "support/treffer.h"

namespace {

using namespace dateitest;

// Rests on the fixture's demo project and its clock at 20.04.2021 09:30. Neu asks a ZMVEntgelt
// without a month for a file order, and A reads its attributes back as text. If CreateDatei leaves
// the pointer null, Neu still returns, with an empty reference, so a caller has to check it before
// use.
class DateiauftragTest : public DateiTest {
 protected:
  static PtString A(TAuftrag* a, int id) {
    PtString s;
    a->GetAuftrag(id, s);
    return s;
  }
  TRef<TAuftrag> Neu(TAuftrag* pMeldung) {
    ZMVEntgelt entgelt(Projekt(), TMonatJahr(), false);
    TAuftrag* pDatei = nullptr;
    EXPECT_EQ(entgelt.CreateDatei(pDatei, pMeldung), 0);
    return TRef<TAuftrag>(pDatei);
  }
};

TEST_F(DateiauftragTest, AnIncomeCertificateFileOrderCopiesSenderReceiverAndDate) {
  TRef<TAuftrag> m = Meldung();
  TRef<TAuftrag> d = Neu(m.Get());
  ASSERT_TRUE(d);
  // Nothing calls Store between Neu and this load, so a hit proves that CreateDatei stores the
  // order itself.
  TRef<TAuftrag> s = Gespeichert(d.Get());
  ASSERT_TRUE(s);
  EXPECT_EQ(s->GetFormular(), 2070);
  EXPECT_EQ(s->GetStatus(), 1);
  EXPECT_EQ(s->GetMandantNr(), 1001u);
  EXPECT_EQ(s->GetAuftragJahr(), 2021);
  // The order is dated the first day of the message's month, March 2021, while attribute 4630
  // below takes the current day from the fixture's clock.
  EXPECT_EQ(s->GetAuftragDatum(), PtDateTime(1, 3, 2021));
  PtDateTime datum = PtDateTime::Null();
  PtString name, geber;
  s->GetAuftrag(datum, name, geber);
  EXPECT_EQ(name, "12345678");
  EXPECT_EQ(geber, "87654322");
  const std::pair<int, const char*> attribute[] = {
      {4670, "1"},         {4590, "87654322"},   {4600, "Muster Metallbau GmbH"}, {4680, "101"},
      {4610, "Krankenkasse Demo"}, {4685, "2"},  {4620, "0"},                     {4630, "20.04.2021"},
      {4640, "ZMVTEST"}};
  for (const auto& [id, wert] : attribute) EXPECT_EQ(A(s.Get(), id), wert) << id;
  // CreateDatei only copies values from the message. Attaching it is a separate step, AddAuftrag
  // or OrdneDateiZu.
  EXPECT_EQ(s->GetNumAuftraege(), 0);
}

TEST_F(DateiauftragTest, OnlyKnownMeldeTypesGetAFileOrder) {
  TRef<TAuftrag> m = Meldung();
  ZMVEntgelt entgelt(Projekt(), TMonatJahr(), false);
  TAuftrag* pDatei = nullptr;
  // The type is changed in memory only, which is enough because CreateDatei reads the object it is
  // handed.
  m->SetAuftrag(1092, "1");
  EXPECT_EQ(entgelt.CreateDatei(pDatei, m.Get()), -1);
  EXPECT_EQ(pDatei, nullptr);
  EXPECT_EQ(entgelt.CreateDatei(pDatei, nullptr), -1);

  // A form that does not fit the melde type is reported, and the file order
  // is made all the same.
  FV_ClearAssertions();
  // Type 5 leads to form 2085 instead of 2070. The assertion list is emptied first so that the
  // size of 1 below counts this call alone.
  m->SetAuftrag(1092, "5");
  ASSERT_EQ(entgelt.CreateDatei(pDatei, m.Get()), 0);
  TRef<TAuftrag> d(pDatei);
  EXPECT_EQ(d->GetFormular(), 2085);
  ASSERT_EQ(FV_Assertions().size(), 1u);
  EXPECT_EQ(FV_Assertions()[0].expression, "IID_ZMV_BEAArbeitsbescheinigung_MELDUNG == nTyp");
  EXPECT_EQ(A(d.Get(), 4685), "5");
  FV_ClearAssertions();
}

TEST_F(DateiauftragTest, TheFileOrderOfAMessage) {
  TRef<TAuftrag> m1 = Meldung();
  TRef<TAuftrag> d = Datei({m1.Get()});
  ZMVEntgelt entgelt;
  TAuftrag* pGefunden = nullptr;
  // For a message the result is 1 for a hit, 0 for none and -1 for a null message.
  EXPECT_EQ(entgelt.GetDatei(m1.Get(), pGefunden), 1);
  TRef<TAuftrag> gefunden(pGefunden);
  ASSERT_TRUE(gefunden);
  EXPECT_EQ(gefunden->GetAuftragID(), d->GetAuftragID());

  // Another receiver, another month, a written file: none.
  host::DemoMeldung andere;
  andere.sEmpfaenger = "11111111";
  TRef<TAuftrag> m2 = Meldung(andere);
  EXPECT_EQ(entgelt.GetDatei(m2.Get(), pGefunden), 0);
  // The pointer still held the hit from the first call, so a miss has to reset it to null.
  EXPECT_EQ(pGefunden, nullptr);
  host::DemoMeldung april;
  april.monat = TMonatJahr(4, 2021);
  TRef<TAuftrag> m3 = Meldung(april);
  EXPECT_EQ(entgelt.GetDatei(m3.Get(), pGefunden), 0);
  // Writing takes the order out of the search for good, so this step must follow the successful
  // lookup of m1.
  ASSERT_EQ(Schreibe(d.Get()), 0);
  EXPECT_EQ(entgelt.GetDatei(m1.Get(), pGefunden), 0);
  EXPECT_EQ(pGefunden, nullptr);
  EXPECT_EQ(entgelt.GetDatei(nullptr, pGefunden), -1);
}

TEST_F(DateiauftragTest, ListsOfAMonth) {
  TRef<TAuftrag> m1 = Meldung();
  TRef<TAuftrag> d1 = Datei({m1.Get()});
  host::DemoMeldung april;
  april.monat = TMonatJahr(4, 2021);
  TRef<TAuftrag> m2 = Meldung(april);
  TRef<TAuftrag> d2 = Datei({m2.Get()}, april);

  ZMVEntgelt entgelt(Projekt(), TMonatJahr(), false);
  TAuftraege* pListe = nullptr;
  TMonatJahr maerz(3, 2021);
  // The list overload answers differently from the one for a message: 0 means something was found,
  // -1 means nothing.
  EXPECT_EQ(entgelt.GetDatei(pListe, maerz), 0);
  TRef<TAuftraege> liste(pListe);
  ASSERT_EQ(liste->GetNum(), 1);
  TAuftrag* pErste = nullptr;
  liste->GetAt(0, pErste);
  EXPECT_EQ(pErste->GetAuftragID(), d1->GetAuftragID());

  // The list of a date has no status condition.
  ASSERT_EQ(Schreibe(d2.Get()), 0);
  // The moment stands for its month: 17 April 08:00 finds the April order although it has been
  // written.
  PtDateTime mitte(17, 4, 2021, 8, 0, 0);
  EXPECT_EQ(entgelt.GetDateien(pListe, mitte, 2070), 0);
  liste.Reset(pListe);
  EXPECT_EQ(liste->GetNum(), 1);
  TMonatJahr april2021(4, 2021);
  // Even with -1 a list is handed out, an empty one, so the caller has to take it over in this
  // case too.
  EXPECT_EQ(entgelt.GetDatei(pListe, april2021), -1);
  liste.Reset(pListe);
  EXPECT_EQ(liste->GetNum(), 0);
  EXPECT_EQ(entgelt.GetDateien(pListe, mitte, 2085), -1);
  liste.Reset(pListe);
}

TEST_F(DateiauftragTest, AttachingAMessageMakesItsFileOrderOnce) {
  TRef<TAuftrag> m1 = Meldung();
  TRef<TAuftrag> m2 = Meldung();
  ZMVTAuftragReader leser(m1.Get(), Projekt());
  EntgeltFormularDaten daten;
  // The certificate is given the addresses of leser and daten, so both are declared before it and
  // outlive it.
  EntgeltFormular zert(Mandant(), &leser, &daten, leser.GetFormularTyp());
  // Marker values in two file-level records, which must turn up in attributes 1160 and 4510 of the
  // file order.
  zert.GetDUEVSatzById(1160)->Set("VOSZ");
  zert.GetDUEVSatzById(4510)->Set("NCSZ");

  ZMVEntgelt entgelt(Projekt(), TMonatJahr(), false);
  EXPECT_EQ(entgelt.OrdneDateiZu(m1.Get(), &zert), 0);
  // The first call finds no open order and makes one. m2 has the same sender, receiver and month,
  // so it joins that order, which ends up with two messages.
  EXPECT_EQ(entgelt.OrdneDateiZu(m2.Get(), &zert), 0);
  TAuftrag* pDatei = nullptr;
  EXPECT_EQ(entgelt.GetDatei(m2.Get(), pDatei), 1);
  TRef<TAuftrag> datei(pDatei);
  EXPECT_EQ(datei->GetNumAuftraege(), 2);
  EXPECT_EQ(A(datei.Get(), 1160), "VOSZ");
  EXPECT_EQ(A(datei.Get(), 4510), "NCSZ");
  EXPECT_EQ(entgelt.OrdneDateiZu(nullptr, &zert), -1);
  EXPECT_EQ(entgelt.OrdneDateiZu(m1.Get(), nullptr), -1);
}

TEST_F(DateiauftragTest, GroupingMessagesBySenderReceiverAndMonth) {
  host::DemoMeldung a, b, april;
  b.sEmpfaenger = "11111111";
  april.monat = TMonatJahr(4, 2021);
  TRef<TAuftrag> m1 = Meldung(a);
  TRef<TAuftrag> m2 = Meldung(b);
  TRef<TAuftrag> m3 = Meldung(a);
  TRef<TAuftrag> m4 = Meldung(april);
  TRef<TAuftraege> liste(new TAuftraege);
  // m1 and m3 belong together but are not neighbours, so grouping must not depend on the order of
  // the list.
  for (TAuftrag* m : {m1.Get(), m2.Get(), m3.Get(), m4.Get()}) liste->Add(m);

  ZMVEntgelt entgelt(Projekt(), TMonatJahr(), false);
  EXPECT_EQ(entgelt.WriteDateien(liste.Get()), 0);

  VerarbAuftragQuery q;
  q.SetProjekt(20);
  q.SetFormular(2070);
  auto ids = testsupport::Treffer(q, Mandant()->GetBase());
  ASSERT_EQ(ids.size(), 3u);
  std::vector<int> kinder;
  for (int64_t id : ids) {
    TRef<TAuftrag> d(TAuftrag::Load(Mandant(), id));
    kinder.push_back(d->GetNumAuftraege());
    EXPECT_EQ(d->GetStatus(), 16);
  }
  // Groups follow the first appearance of their key: m1 with m3, then m2 with the other receiver,
  // then m4 for April, hence 2, 1, 1.
  EXPECT_EQ(kinder, (std::vector<int>{2, 1, 1}));
  // Written in the order they were made; the frame values come from the
  // certificates, whose file-level filling is the filling's.
  EXPECT_EQ(Dateien(m_ziel), (std::vector<std::string>{"EEEL0001", "EEEL0002", "EEEL0003"}));
  // Status loads each message afresh, so this checks the stored state and not the objects in the
  // list.
  for (TAuftrag* m : {m1.Get(), m2.Get(), m3.Get(), m4.Get()}) EXPECT_EQ(Status(m), 128);

  ZMVEntgelt ohneProjekt;
  // A missing project or a null list gives 0 here, whereas CreateDatei answers a null message with
  // -1.
  EXPECT_EQ(ohneProjekt.WriteDateien(liste.Get()), 0);
  EXPECT_EQ(entgelt.WriteDateien(nullptr), 0);
}

TEST_F(DateiauftragTest, AMessageThatCannotBeFiledFailsTheGroupingButNotTheOthers) {
  host::DemoMeldung andere;
  andere.sEmpfaenger = "11111111";
  TRef<TAuftrag> ohneTyp = Meldung(andere);
  ohneTyp->SetAuftrag(1092, "1");  // no melde type that has a file order
  TRef<TAuftrag> m1 = Meldung();
  TRef<TAuftraege> liste(new TAuftraege);
  // The message that fails comes first, so m1 is written only if the loop goes on after an error.
  // The file name EEEL0001 shows that the failure used up no number.
  for (TAuftrag* m : {ohneTyp.Get(), m1.Get()}) liste->Add(m);

  ZMVEntgelt entgelt(Projekt(), TMonatJahr(), false);
  EXPECT_NE(entgelt.WriteDateien(liste.Get()), 0);
  EXPECT_EQ(Dateien(m_ziel), std::vector<std::string>{"EEEL0001"});
  EXPECT_EQ(Status(m1.Get()), 128);
}

TEST_F(DateiauftragTest, PresenceOfDataBlocks) {
  using E = EntgeltFormular;
  TRef<TAuftrag> m = Meldung();
  ZMVEntgelt entgelt;
  // One row per case: with the attribute at "N" the block must be absent, with "J" the result must
  // equal erwartet. Type 1 with 1740 stays false even at "J", because the type has no such block.
  struct Fall {
    const char* melde;
    const char* schluessel;
    E::eDATENBAUSTEIN baustein;
    int attribut;  // 0: no attribute decides
    bool erwartet;
  };
  const Fall faelle[] = {
      {"2", "", E::DBNA, 1740, true},      {"4", "", E::DBAW, 1800, true},    {"2", "", E::DBFZ, 1800, true},
      {"2", "", E::DBEE_EEL, 1795, true},  {"2", "", E::DBID, 1893, true},    {"2", "", E::DBHE, 1860, true},
      {"2", "", E::DBAG, 0, false},        {"1", "", E::DBNA, 1740, false},   {"5", "2121", E::DBKE, 0, true},
      {"5", "2121", E::DBSB, 8142, true},  {"5", "2222", E::DBKU, 0, true},   {"5", "2222", E::DBEE_BEA, 8840, true},
      {"5", "2323", E::DBHN, 84105, true}, {"5", "2323", E::DBSB, 0, false},  {"5", "2424", E::DBNA, 0, false},
  };
  for (const Fall& f : faelle) {
    m->SetAuftrag(1092, f.melde);
    // All rows share one message, so the key is set even when empty, or the previous row's key
    // would remain. Flags do remain: the 2424 row runs with 1740 still at "J" and yet expects no
    // DBNA.
    m->SetAuftrag(1095, f.schluessel);
    if (f.attribut) m->SetAuftrag(f.attribut, "N");
    // For attribute 0 the condition stops before the call, as there is no flag that could switch
    // the block off.
    EXPECT_FALSE(f.attribut && entgelt.HasDatenbaustein(m.Get(), f.baustein)) << f.melde << " " << f.baustein;
    if (f.attribut) m->SetAuftrag(f.attribut, "J");
    EXPECT_EQ(entgelt.HasDatenbaustein(m.Get(), f.baustein), f.erwartet) << f.melde << " " << f.baustein;
  }
  // Before BEA version 12015 the flags decide every block.
  objdb::ScopedClock frueher(2014, 6, 1);
  m->SetAuftrag(1092, "5");
  m->SetAuftrag(1095, "2121");
  m->SetAuftrag(8110, "N");
  EXPECT_FALSE(entgelt.HasDatenbaustein(m.Get(), E::DBAG));
  m->SetAuftrag(8140, "J");
  EXPECT_TRUE(entgelt.HasDatenbaustein(m.Get(), E::DBSV));
  EXPECT_FALSE(entgelt.HasDatenbaustein(nullptr, E::DBNA));
}

}  // namespace
