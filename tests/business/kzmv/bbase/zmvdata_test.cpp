#include "bbase/zmvdata.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "formzmv/tzmvformularset.h"
#include "hostdienst/lohnprojekt.h"
#include "objdb/clock.h"
#include "objdb/ptbase.h"
#include "protokern/protokern.h"
#include "support/demodaten.h"
#include "support/lohnattrappe.h"

namespace {

const PtDate kNull = PtDate::Null();
using Attrappe = testsupport::LohnAttrappe;

unsigned long Key(unsigned long nr, unsigned short lfd) { return TZMVFormularSet::GetKey(nr, lfd); }

// ZMVData of the demo client over a scripted payroll project.
class ZMVDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_lohn.Reset(Attrappe::Installiere());
    m_data.Reset(new ZMVData(m_demo.Mandant(), ZMVData::ZMVAccess(1, 1)));
  }
  void TearDown() override {
    m_data.Reset();
    host::LohnProjekt::Registriere();
  }
  ZMVData& Data() { return *m_data.Get(); }
  Attrappe& Lohn() { return *m_lohn.Get(); }

  testsupport::DemoDaten m_demo;
  TRef<Attrappe> m_lohn;
  TRef<ZMVData> m_data;
};

TEST_F(ZMVDataTest, ConstructionPreparesThePayrollProjectAndHoldsTheClient) {
  EXPECT_EQ(Lohn().m_nPrepared, 1);
  EXPECT_EQ(Data().GetLohnProject(), m_lohn.Get());
  EXPECT_EQ(Data().GetAccess().GetWort(), 0x0101);
  // The data and its data server hold the client until the data goes.
  m_data.Reset();
  int refs = m_demo.Mandant()->GetRefCount();
  m_data.Reset(new ZMVData(m_demo.Mandant(), ZMVData::ZMVAccess(1, 1)));
  EXPECT_EQ(m_demo.Mandant()->GetRefCount(), refs + 2);
  m_data.Reset();
  EXPECT_EQ(m_demo.Mandant()->GetRefCount(), refs);
}

TEST_F(ZMVDataTest, KommaAnswersTheSeparatorForEverySourceWithoutAskingThePayroll) {
  for (int type = 1; type <= 8; ++type) {
    TVariant v;
    EXPECT_EQ(Data().GetWert(type, 1, "KOMMA", kNull, kNull, v, 1), -1) << type;
    EXPECT_EQ(v.GetKind(), TVariant::String) << type;
    EXPECT_EQ(v.AsString(), ", ") << type;
    PtString text;
    EXPECT_EQ(Data().GetWertFormatted(type, 1, "KOMMA", kNull, kNull, text, 1), -1) << type;
    EXPECT_EQ(text, ", ") << type;
  }
  EXPECT_TRUE(Lohn().m_Fragen.empty());
}

TEST_F(ZMVDataTest, EachNoticePeriodNameShowsThePeriodOnlyInItsUnit) {
  Lohn().Setze(2, 5, "ElenaKuendigungFrist", 1, TVariant(6L));
  Lohn().Setze(2, 5, "ElenaKuendigungFristEinheit", 1, TVariant(3L));
  for (int digit = 1; digit <= 4; ++digit) {
    TVariant v;
    EXPECT_EQ(Data().GetWert(2, 5, "ElenaKuendigungFrist" + std::to_string(digit), kNull, kNull, v, 1), 0) << digit;
    EXPECT_EQ(v.GetKind(), digit == 3 ? TVariant::Long : TVariant::Empty) << digit;
    if (digit == 3) {
      EXPECT_EQ(v.AsLong(), 6);
    }
  }
  // The payroll is asked for the common name, never for the numbered one.
  EXPECT_EQ(Lohn().FragenNach("ElenaKuendigungFrist").size(), 4u);
  EXPECT_TRUE(Lohn().FragenNach("ElenaKuendigungFrist3").empty());
  // A period the payroll does not know: its result, and no value.
  TVariant v;
  EXPECT_EQ(Data().GetWert(2, 6, "ElenaKuendigungFrist1", kNull, kNull, v, 1), -1);
  EXPECT_TRUE(v.IsEmpty());
}

TEST_F(ZMVDataTest, ContinuedPayNamesAreReadAtTheEntryOfType2) {
  Lohn().Setze(2, 1, "LFZTypeZMV", 0, TVariant(1L));
  Lohn().Setze(2, 1, "LFZTypeZMV", 1, TVariant(2L));
  Lohn().Setze(2, 1, "LFZZeitraumVon", 1, TVariant("01.03.2021"));
  TVariant v;
  EXPECT_EQ(Data().GetWert(2, 1, "LFZZeitraumVon", kNull, kNull, v, 0), 0);
  EXPECT_EQ(v.AsString(), "01.03.2021");
  auto probe = Lohn().FragenNach("LFZTypeZMV");
  ASSERT_EQ(probe.size(), 2u);  // stops at the first entry of type 2
  EXPECT_EQ(probe[0].index, 0);
  EXPECT_EQ(probe[1].index, 1);
  ASSERT_EQ(Lohn().FragenNach("LFZZeitraumVon").size(), 1u);
  EXPECT_EQ(Lohn().FragenNach("LFZZeitraumVon")[0].index, 1);

  // No entry of type 2 among the first three: the caller's index.
  Lohn().m_Fragen.clear();
  TVariant w;
  Data().GetWert(2, 2, "LFZZuschAGJeTag", kNull, kNull, w, 7);
  EXPECT_EQ(Lohn().FragenNach("LFZTypeZMV").size(), 3u);
  ASSERT_EQ(Lohn().FragenNach("LFZZuschAGJeTag").size(), 1u);
  EXPECT_EQ(Lohn().FragenNach("LFZZuschAGJeTag")[0].index, 7);
}

TEST_F(ZMVDataTest, ConvertedPayIsSoughtAtEarlierRecordsOfTheEmployee) {
  const char* name = "BeitragsfreiUmgewandeltesLaufendesArbeitsentgelt";
  Lohn().Setze(2, Key(9, 1), name, 1, TVariant(120.0));
  TVariant v;
  EXPECT_EQ(Data().GetWert(2, Key(9, 3), name, kNull, kNull, v, 1), 0);
  EXPECT_DOUBLE_EQ(v.AsDouble(), 120.0);
  auto fragen = Lohn().FragenNach(name);
  ASSERT_EQ(fragen.size(), 3u);  // running numbers 3, 2, 1
  EXPECT_EQ(fragen[1].key, Key(9, 2));
  EXPECT_EQ(fragen[2].key, Key(9, 1));

  // Running number 0 has nothing earlier.
  Lohn().m_Fragen.clear();
  TVariant w;
  EXPECT_EQ(Data().GetWert(2, Key(8, 0), name, kNull, kNull, w, 1), -1);
  EXPECT_EQ(Lohn().FragenNach(name).size(), 1u);
}

TEST_F(ZMVDataTest, NationDefaultsToGermany) {
  Lohn().Setze(2, 2, "Nation", 1, TVariant(""));
  Lohn().Setze(2, 3, "Nation", 1, TVariant("TR"));
  for (auto [key, expected] : std::vector<std::pair<unsigned long, const char*>>{{1, "D"}, {2, "D"}, {3, "TR"}}) {
    TVariant v;
    Data().GetWert(2, key, "Nation", kNull, kNull, v, 1);
    EXPECT_EQ(v.AsString(), expected) << key;
  }
}

TEST_F(ZMVDataTest, SourcesWithoutAnAnswerLeaveTheValue) {
  TVariant v("vorher");
  EXPECT_EQ(Data().GetWert(ZMVData::eKEINE, 1, "Brutto", kNull, kNull, v, 1), -1);
  EXPECT_EQ(Data().GetWert(9, 1, "Brutto", kNull, kNull, v, 1), -1);
  EXPECT_EQ(v.AsString(), "vorher");

  // Without the payroll part of the access word there is no payroll project.
  TRef<ZMVData> ohne(new ZMVData(m_demo.Mandant(), ZMVData::ZMVAccess(0, 1)));
  EXPECT_EQ(ohne->GetLohnProject(), nullptr);
  EXPECT_EQ(ohne->GetAccess().GetWort(), 0);
  for (int type = 1; type <= 3; ++type) EXPECT_EQ(ohne->GetWert(type, 1, "Brutto", kNull, kNull, v, 1), -1);
  EXPECT_EQ(ohne->GetWert(ZMVData::eANSPRECHPARTNER, 1001, "Vorname", kNull, kNull, v = TVariant(), 1), -1);
  EXPECT_TRUE(v.Text().IsEmpty());
  EXPECT_EQ(ohne->SetWert(1, 1001, "X", kNull, kNull, v, 1), -1);
  PtString text("vorher");
  EXPECT_EQ(ohne->GetWertFormatted(2, 1, "Brutto", kNull, kNull, text, 1), -1);
  EXPECT_EQ(text, "vorher");
}

TEST_F(ZMVDataTest, ProjectSumsAddUpEachKindAndRefuseMixedKinds) {
  struct Fall {
    const char* name;
    std::vector<TVariant> answers;  // one per employee; empty: no value
    int rc;
    int kind;
    double sum;
  };
  const std::vector<Fall> faelle = {
      {"doubles", {TVariant(100.5), TVariant(200.25)}, 0, TVariant::Double, 300.75},
      {"integers", {TVariant(2L), TVariant(3L)}, 0, TVariant::Long, 5},
      {"mixed", {TVariant(1.5), TVariant(2L)}, -4, TVariant::Long, 2},
      {"negative total", {TVariant(-100.5), TVariant(-50.25)}, 0, TVariant::Double, -150.75},
      // The employee without a value does not add the one before again.
      {"gap", {TVariant(10.0), TVariant(), TVariant(5.0)}, 0, TVariant::Double, 15.0},
  };
  for (const Fall& f : faelle) {
    TRef<Attrappe> lohn(new Attrappe());
    for (size_t i = 0; i < f.answers.size(); ++i) {
      lohn->m_Walk.push_back(i + 1);
      if (!f.answers[i].IsEmpty()) lohn->Setze(2, i + 1, "Summe", 1, f.answers[i]);
    }
    TVariant v;
    int rc = Data().GetWertProject(lohn.Get(), "Summe", kNull, kNull, v);
    EXPECT_EQ(rc, f.answers.back().IsEmpty() ? -1 : f.rc) << f.name;
    EXPECT_EQ(v.GetKind(), f.kind) << f.name;
    EXPECT_DOUBLE_EQ(v.AsDouble(), f.sum) << f.name;
  }
  TVariant v("vorher");
  EXPECT_EQ(Data().GetWertProject(nullptr, "Summe", kNull, kNull, v), -1);
  TRef<Attrappe> leer(new Attrappe());
  EXPECT_EQ(Data().GetWertProject(leer.Get(), "Summe", kNull, kNull, v), -1);
  EXPECT_EQ(v.AsString(), "vorher");
}

TEST_F(ZMVDataTest, ProjectSourceSumsOverTheClientsPayroll) {
  Lohn().m_Walk = {1, 2};
  Lohn().Setze(2, 1, "Brutto", 1, TVariant(1234.5));
  Lohn().Setze(2, 2, "Brutto", 1, TVariant(1000.0));
  TVariant v;
  EXPECT_EQ(Data().GetWert(ZMVData::ePROJEKT, 0, "Brutto", kNull, kNull, v, 1), -1);
  EXPECT_DOUBLE_EQ(v.AsDouble(), 2234.5);
  // The summed amount as text, without thousands dots.
  PtString text;
  EXPECT_EQ(Data().GetWertFormatted(ZMVData::ePROJEKT, 0, "Brutto", kNull, kNull, text, 1), -1);
  EXPECT_EQ(text, "2234,50");
  Lohn().Setze(2, 1, "Tage", 1, TVariant(20L));
  Lohn().Setze(2, 2, "Tage", 1, TVariant(1200L));
  EXPECT_EQ(Data().GetWertFormatted(ZMVData::ePROJEKT, 0, "Tage", kNull, kNull, text, 1), -1);
  EXPECT_EQ(text, "1220");
}

TEST_F(ZMVDataTest, LowWageBandBefore2012AsksTheFourBranches) {
  const std::vector<std::string> vier = {"GeringfGleitzoneKV", "GeringfGleitzoneRV", "GeringfGleitzoneAV",
                                         "GeringfGleitzoneAll"};
  for (const std::string& n : vier) Lohn().Setze(2, 4, n, 1, TVariant(0L));
  TVariant v;
  EXPECT_EQ(Data().CheckGleitzoneAbrechnung(TLohnProject::Arbeitnehmer, 4, "", kNull, PtDate(31, 12, 2011), v, 9), 0);
  EXPECT_EQ(v.GetKind(), TVariant::Long);
  EXPECT_EQ(v.AsLong(), 0);
  std::vector<std::string> asked;
  for (const auto& f : Lohn().m_Fragen) {
    asked.push_back(f.name);
    EXPECT_EQ(f.index, 1);
  }
  EXPECT_EQ(asked, vier);

  Lohn().Setze(2, 4, "GeringfGleitzoneRV", 1, TVariant(1L));
  Data().CheckGleitzoneAbrechnung(TLohnProject::Arbeitnehmer, 4, "", kNull, PtDate(1, 12, 2011), v, 1);
  EXPECT_EQ(v.AsLong(), 1);
}

TEST_F(ZMVDataTest, LowWageBandFrom2012TakesThePayrollsAnswer) {
  const PtDate jan2012(31, 1, 2012);
  auto frage = [&](unsigned long key) {
    Lohn().m_Fragen.clear();
    TVariant v;
    int rc = Data().CheckGleitzoneAbrechnung(TLohnProject::Arbeitnehmer, key, "", kNull, jan2012, v, 1);
    return std::pair{rc, v};
  };
  // The payroll computed the band.
  Lohn().Setze(2, 1, "GeringfGleitzoneBerechnung", 1, TVariant(2L));
  auto [rc1, v1] = frage(1);
  EXPECT_EQ(v1.AsLong(), 2);
  EXPECT_EQ(Lohn().m_Fragen.size(), 1u);
  EXPECT_TRUE(Lohn().FragenNach("GeringfGleitzoneKV").empty());

  // A band period around the date: the health insurer's computation.
  Lohn().Setze(2, 2, "GeringfGleitzoneBerechnung", 1, TVariant(0L));
  Lohn().Setze(2, 2, "GeringfGleitzoneZeitraumVon", 1, TVariant("01.01.2012"));
  Lohn().Setze(2, 2, "GeringfGleitzoneZeitraumBis", 1, TVariant("31.01.2012"));
  Lohn().Setze(2, 2, "GeringfGleitzoneBerechnungKK", 1, TVariant(1L));
  auto [rc2, v2] = frage(2);
  EXPECT_EQ(rc2, 0);
  EXPECT_EQ(v2.AsLong(), 1);

  // A period that starts after the date: 0.
  Lohn().Setze(2, 3, "GeringfGleitzoneBerechnung", 1, TVariant(0L));
  Lohn().Setze(2, 3, "GeringfGleitzoneZeitraumVon", 1, TVariant("01.02.2012"));
  Lohn().Setze(2, 3, "GeringfGleitzoneBerechnungKK", 1, TVariant(1L));
  auto [rc3, v3] = frage(3);
  EXPECT_EQ(v3.GetKind(), TVariant::Long);
  EXPECT_EQ(v3.AsLong(), 0);
  EXPECT_TRUE(Lohn().FragenNach("GeringfGleitzoneBerechnungKK").empty());

  // Through the lookup, at the continued-pay entry.
  Lohn().Setze(2, 1, "LFZTypeZMV", 0, TVariant(2L));
  TVariant v;
  Data().GetWert(2, 1, "GleitzoneAbrechnung", kNull, jan2012, v, 1);
  EXPECT_EQ(v.AsLong(), 2);
}

TEST_F(ZMVDataTest, SetWertWritesClientDataForEverySourceButEmployeesAndInsurers) {
  for (auto [type, lohnType] : std::vector<std::pair<int, int>>{{1, 1}, {2, 2}, {3, 3}, {4, 1}, {6, 1}, {8, 1}}) {
    TVariant v(7L);
    Lohn().m_Schreib.clear();
    EXPECT_EQ(Data().SetWert(type, 1001, "DEUEVEBEAnnDateiNr", kNull, kNull, v, 3), 0) << type;
    ASSERT_EQ(Lohn().m_Schreib.size(), 1u);
    EXPECT_EQ(Lohn().m_Schreib[0].lohnType, lohnType) << type;
    EXPECT_EQ(Lohn().m_Schreib[0].index, 3);
  }
  Lohn().m_nSetWertRc = -1;
  TVariant v(1L);
  EXPECT_EQ(Data().SetWert(2, 1, "X", kNull, kNull, v, 1), -1);
}

TEST_F(ZMVDataTest, FormattedValuesComeFromThePayroll) {
  Lohn().Setze(2, 1, "Brutto", 1, TVariant(3250.0));
  Lohn().Setze(2, 1, "Nation", 1, TVariant(""));
  PtString text;
  EXPECT_EQ(Data().GetWertFormatted(2, 1, "Brutto", kNull, kNull, text, 1), 0);
  EXPECT_EQ(text, "[3250]");
  // No names of its own on this path: "Nation" stays empty.
  EXPECT_EQ(Data().GetWertFormatted(2, 1, "Nation", kNull, kNull, text, 1), 0);
  EXPECT_EQ(text, "[]");
}

TLohnProject::WertAnfrage Anfrage(int typ, unsigned long key, const char* name, bool formatiert = false,
                                  int index = 1) {
  TLohnProject::WertAnfrage a;
  a.lohnType = typ;
  a.key = key;
  a.name = name;
  a.index = index;
  a.bFormatiert = formatiert;
  return a;
}

// The values of one fill: asked together once, repeats and missing values
// answered from what was read, a value not asked for read once; nothing is
// kept beyond the fill or across a write.
TEST_F(ZMVDataTest, ValuesOfOneFillAreReadTogetherAndKeptOnlyForIt) {
  Lohn().Setze(1, 1001, "PRODID", 1, TVariant("KZMV"));
  Lohn().Setze(2, 1, "Brutto", 1, TVariant(3250.0));
  Lohn().Setze(2, 1, "Spaeter", 1, TVariant("s"));
  auto fragen = [&](const char* name) { return Lohn().FragenNach(name).size(); };
  {
    ZMVData::WerteVorrat vorrat(&Data(), {Anfrage(1, 1001, "PRODID"), Anfrage(2, 1, "Brutto", true),
                                          Anfrage(2, 1, "Fehlt"), Anfrage(1, 1001, "PRODID")});
    EXPECT_EQ(Lohn().m_nGetWerte, 1);
    EXPECT_EQ(fragen("PRODID"), 1u);  // a request given twice is asked once
    Lohn().m_Fragen.clear();
    for (int mal = 0; mal < 2; ++mal) {
      TVariant v;
      EXPECT_EQ(Data().GetWert(1, 1001, "PRODID", kNull, kNull, v, 1), 0);
      EXPECT_EQ(v.AsString(), "KZMV");
      PtString text;
      EXPECT_EQ(Data().GetWertFormatted(2, 1, "Brutto", kNull, kNull, text, 1), 0);
      EXPECT_EQ(text, "[3250]");
      // Missing: the value stays as it was, as the read leaves it.
      TVariant fehlt("vorher");
      EXPECT_EQ(Data().GetWert(2, 1, "Fehlt", kNull, kNull, fehlt, 1), -1);
      EXPECT_EQ(fehlt.AsString(), "vorher");
      TVariant s;
      EXPECT_EQ(Data().GetWert(2, 1, "Spaeter", kNull, kNull, s, 1), 0);
      EXPECT_EQ(s.AsString(), "s");
    }
    EXPECT_TRUE(Lohn().m_Fragen.size() == 1 && fragen("Spaeter") == 1u);  // only the value not asked for, once
    // The same name at another period or index is another value.
    TVariant v;
    EXPECT_EQ(Data().GetWert(1, 1001, "PRODID", PtDate(1, 3, 2021), PtDate(1, 3, 2021), v, 1), 0);
    EXPECT_EQ(fragen("PRODID"), 1u);
    // The index codes below 0 are always asked.
    Data().GetWert(2, 1, "", kNull, kNull, v, TLohnProject::IndexLfdNr);
    Data().GetWert(2, 1, "", kNull, kNull, v, TLohnProject::IndexLfdNr);
    EXPECT_EQ(fragen(""), 2u);
    // A value written drops what is kept.
    TVariant neu("neu");
    ASSERT_EQ(Data().SetWert(1, 1001, "Anderes", kNull, kNull, neu, 1), 0);
    Lohn().m_Fragen.clear();
    EXPECT_EQ(Data().GetWert(1, 1001, "PRODID", kNull, kNull, v, 1), 0);
    EXPECT_EQ(fragen("PRODID"), 1u);
  }
  // After the fill every read asks the payroll.
  Lohn().m_Fragen.clear();
  TVariant v;
  Data().GetWert(1, 1001, "PRODID", kNull, kNull, v, 1);
  Data().GetWert(1, 1001, "PRODID", kNull, kNull, v, 1);
  EXPECT_EQ(fragen("PRODID"), 2u);
}

// The reads of a refresh: inside its read unit each read is asked of the
// payroll once, with the same answers, also across a page's store that
// writes nothing; a commit of another connection, a value written, a read
// that failed and the end of the refresh each leave the next read to the
// payroll.
TEST_F(ZMVDataTest, ReadsOfARefreshAreAskedOnceWhileTheDataStands) {
  PtBase* base = m_demo.Mandant()->GetBase();
  Lohn().Setze(1, 1001, "PRODID", 1, TVariant("KZMV"));
  Lohn().Setze(2, 1, "Brutto", 1, TVariant(3250.0));
  Lohn().Setze(2, 1, "Kaputt", 1, TVariant(), TLohnProject::Lesefehler);
  const auto gefragt = [&](const char* name) { return Lohn().FragenNach(name).size(); };
  // What the refresh reads of a page, as text: each read's answer and value.
  const auto seite = [&] {
    std::string antworten;
    TVariant v;
    antworten += std::to_string(Data().GetWert(1, 1001, "PRODID", kNull, kNull, v, 1)) + v.AsString().Utf8();
    PtString text;
    antworten += std::to_string(Data().GetWertFormatted(2, 1, "Brutto", kNull, kNull, text, 1)) + text.Utf8();
    TVariant fehlt("vorher");
    antworten += std::to_string(Data().GetWert(2, 1, "Fehlt", kNull, kNull, fehlt, 1)) + fehlt.AsString().Utf8();
    TVariant kaputt;
    antworten += std::to_string(Data().GetWert(2, 1, "Kaputt", kNull, kNull, kaputt, 1));
    Data().GetWert(2, 1, "", kNull, kNull, v, TLohnProject::IndexLfdNr);
    return antworten;
  };
  // A page stored (a unit that writes nothing) and the next one loaded: the
  // read unit's next transaction begins with the page's own reads.
  const auto naechsteSeite = [&] {
    {
      PtStoreUnit speichern(base);
      ASSERT_EQ(speichern.Commit(), 0);
    }
    PtStatement laden(*base, "SELECT count(*) FROM sqlite_master");
    ASSERT_TRUE(laden.Step());
  };
  const std::string ohne = seite();
  Lohn().m_Fragen.clear();
  {
    const PtReadUnit lesen(base);
    const ZMVData::Lesevorrat vorrat(&Data());
    naechsteSeite();
    EXPECT_EQ(seite(), ohne);
    EXPECT_EQ(seite(), ohne);
    naechsteSeite();
    EXPECT_EQ(seite(), ohne);
    EXPECT_EQ(gefragt("PRODID"), 1u);
    EXPECT_EQ(gefragt("Brutto"), 1u);
    EXPECT_EQ(gefragt("Fehlt"), 1u);
    // A failed read is asked again; the index codes below 0 always.
    EXPECT_EQ(gefragt("Kaputt"), 3u);
    EXPECT_EQ(gefragt(""), 3u);

    // Another workstation commits between two pages: read anew.
    std::unique_ptr<PtBase> zweite = PtBase::Open(base->GetPath());
    ASSERT_NE(zweite, nullptr);
    {
      PtStoreUnit speichern(base);
      ASSERT_EQ(speichern.Commit(), 0);
    }
    ASSERT_EQ(zweite->Exec("INSERT INTO lohn_wert(lohn_typ, schluessel, name, art, wert) VALUES (1, 0, 'X', 2, 'x')"),
              0);
    PtStatement laden(*base, "SELECT count(*) FROM sqlite_master");
    ASSERT_TRUE(laden.Step());
    EXPECT_EQ(seite(), ohne);
    EXPECT_EQ(gefragt("PRODID"), 2u);
    EXPECT_EQ(seite(), ohne);
    EXPECT_EQ(gefragt("PRODID"), 2u);

    // A value written through this object.
    TVariant neu("neu");
    ASSERT_EQ(Data().SetWert(1, 1001, "Anderes", kNull, kNull, neu, 1), 0);
    EXPECT_EQ(seite(), ohne);
    EXPECT_EQ(gefragt("PRODID"), 3u);

    // A row this connection writes between two reads, outside a unit and
    // past this object.
    ASSERT_EQ(PtStatement(*base, "INSERT INTO lohn_wert(lohn_typ, schluessel, name, art, wert) VALUES (1, 0, 'Y', 2, 'y')")
                  .Run(),
              0);
    EXPECT_EQ(seite(), ohne);
    EXPECT_EQ(gefragt("PRODID"), 4u);
    EXPECT_EQ(seite(), ohne);
    EXPECT_EQ(gefragt("PRODID"), 4u);
  }
  // After the refresh every read asks the payroll.
  Lohn().m_Fragen.clear();
  const PtReadUnit lesen(base);
  PtStatement laden(*base, "SELECT count(*) FROM sqlite_master");
  ASSERT_TRUE(laden.Step());
  EXPECT_EQ(seite(), ohne);
  EXPECT_EQ(seite(), ohne);
  EXPECT_EQ(gefragt("PRODID"), 2u);
}

// A read of many that fails is not taken for missing values: the reads go
// on one by one.
TEST_F(ZMVDataTest, AFailedReadOfManyLeavesTheReadsToThePayroll) {
  Lohn().Setze(1, 1001, "PRODID", 1, TVariant("KZMV"));
  Lohn().m_nGetWerteRc = -2000;
  ZMVData::WerteVorrat vorrat(&Data(), {Anfrage(1, 1001, "PRODID")});
  TVariant v;
  EXPECT_EQ(Data().GetWert(1, 1001, "PRODID", kNull, kNull, v, 1), 0);
  EXPECT_EQ(v.AsString(), "KZMV");
  EXPECT_EQ(Lohn().FragenNach("PRODID").size(), 1u);
}

// One opened while another lives asks only what that one lacks and hands
// what it read on to it.
TEST_F(ZMVDataTest, AnInnerReadOfManyAsksOnlyWhatTheOuterLacks) {
  Lohn().Setze(1, 1001, "A", 1, TVariant("a"));
  Lohn().Setze(1, 1001, "B", 1, TVariant("b"));
  ZMVData::WerteVorrat aussen(&Data(), {Anfrage(1, 1001, "A")});
  {
    ZMVData::WerteVorrat innen(&Data(), {Anfrage(1, 1001, "A"), Anfrage(1, 1001, "B")});
    EXPECT_EQ(Lohn().FragenNach("A").size(), 1u);
    EXPECT_EQ(Lohn().FragenNach("B").size(), 1u);
  }
  const auto antworten = aussen.Antworten();
  ASSERT_EQ(antworten.size(), 2u);
  EXPECT_EQ(antworten[1].name, "B");
  EXPECT_EQ(antworten[1].value.AsString(), "b");
  TVariant v;
  EXPECT_EQ(Data().GetWert(1, 1001, "B", kNull, kNull, v, 1), 0);
  EXPECT_EQ(Lohn().FragenNach("B").size(), 1u);
}

TEST_F(ZMVDataTest, SystemValues) {
  objdb::ScopedClock clock(2021, 4, 20);
  TVariant v;
  EXPECT_EQ(Data().GetWert(ZMVData::eSYSTEM, 1001, "AktDatum", kNull, kNull, v, 1), -1);
  EXPECT_EQ(v.Text(), "20.04.2021");
  TVariant other;
  EXPECT_EQ(Data().GetWert(ZMVData::eSYSTEM, 1001, "Uhrzeit", kNull, kNull, other, 1), -1);
  EXPECT_TRUE(other.IsEmpty());
  TVariant given("01.01.2000");
  Data().GetWert(ZMVData::eSYSTEM, 1001, "AktDatum", kNull, kNull, given, 1);
  EXPECT_EQ(given.AsString(), "01.01.2000");
}

TEST(ZMVDataUser, CurrentUserOfTheWorkstation) {
  testsupport::DemoDaten demo;
  EXPECT_EQ(ZMVData::GetCurrentUser(true), "ADMIN");
  EXPECT_EQ(ZMVData::GetCurrentUser(false), "");
  demo.Arbeitsplatz().SetUserName("MEIER");
  EXPECT_EQ(ZMVData::GetCurrentUser(true), "MEIER");
}

// ZMVData of the demo client over the host's payroll project and master
// data.
class ZMVDataDemoTest : public ::testing::Test {
 protected:
  void SetUp() override { m_data.Reset(new ZMVData(m_demo.Mandant(), ZMVData::ZMVAccess(1, 1))); }
  testsupport::DemoDaten m_demo;
  TRef<ZMVData> m_data;
};

TEST_F(ZMVDataDemoTest, ContactPersonOfThePayroll) {
  struct Fall {
    const char* name;
    const char* text;
  };
  for (const Fall& f : {Fall{"Anrede", "Frau"}, Fall{"Vorname", "Petra"}, Fall{"Nachname", "Lohmann"},
                        Fall{"Kurzname", "PL"}, Fall{"Teldienst", "0231 123456-12"}, Fall{"Fax", "0231 123456-99"},
                        Fall{"Email", "lohn@muster-metallbau.de"}, Fall{"Strasse", ""}}) {
    TVariant v;
    EXPECT_EQ(m_data->GetWert(ZMVData::eANSPRECHPARTNER, 1001, f.name, kNull, kNull, v, 1), -1) << f.name;
    EXPECT_EQ(v.Text(), f.text) << f.name;
  }
  // A value that holds a text already is left alone.
  TVariant v("gesetzt");
  m_data->GetWert(ZMVData::eANSPRECHPARTNER, 1001, "Vorname", kNull, kNull, v, 1);
  EXPECT_EQ(v.AsString(), "gesetzt");
}

TEST_F(ZMVDataDemoTest, DataServerValues) {
  TVariant v;
  EXPECT_EQ(m_data->GetWert(ZMVData::eALLERLEI, 1001, "Steuernummer", kNull, kNull, v, 1), 0);
  EXPECT_EQ(v.AsString(), "315/5702/1234");
  // An empty date of the data server is an empty text.
  TVariant d("vorher");
  EXPECT_EQ(m_data->GetWert(ZMVData::eALLERLEI, 1001, "Betriebsaufgabe", kNull, kNull, d, 1), 0);
  EXPECT_EQ(d.GetKind(), TVariant::String);
  EXPECT_EQ(d.AsString(), "");
  PtString text;
  EXPECT_EQ(m_data->GetWertFormatted(ZMVData::eALLERLEI, 1001, "MandantName", kNull, kNull, text, 1), 0);
  EXPECT_EQ(text, "Muster Metallbau GmbH");
  // Without the data server: 0, and the value stays.
  TRef<ZMVData> ohne(new ZMVData(m_demo.Mandant(), ZMVData::ZMVAccess(1, 0)));
  TVariant w("vorher");
  EXPECT_EQ(ohne->GetWert(ZMVData::eALLERLEI, 1001, "Steuernummer", kNull, kNull, w, 1), 0);
  EXPECT_EQ(w.AsString(), "vorher");
}

TEST_F(ZMVDataDemoTest, SickLeaveOfTheDemoEmployee) {
  const PtDate maerz(31, 3, 2021);
  auto wert = [&](const char* name, int index) {
    TVariant v;
    m_data->GetWert(ZMVData::eARBEITNEHMER, 1, name, maerz, maerz, v, index);
    return v.AsString().Utf8();
  };
  EXPECT_EQ(wert("FehlzeitGrund", 1), "31");
  EXPECT_EQ(wert("FehlzeitVon", 1), "01.03.2021");
  EXPECT_EQ(wert("FehlzeitBis", 1), "14.04.2021");
  EXPECT_EQ(wert("FehlzeitLArbTag", 1), "26.02.2021");
  EXPECT_EQ(wert("FehlzeitGrund", 2), "");
  EXPECT_EQ(wert("LFZZeitraumBis", 0), "11.04.2021");
  EXPECT_EQ(wert("name", 1), "Schmidt");
  EXPECT_EQ(wert("vorname", 1), "Anna");
  EXPECT_EQ(wert("Nation", 1), "D");
  EXPECT_EQ(wert("AbrMonat", 1), "01.03.2021");
}

TEST_F(ZMVDataDemoTest, NoticePeriodOfTheDemoEmployee) {
  TVariant frist3, frist1;
  m_data->GetWert(ZMVData::eARBEITNEHMER, 2, "ElenaKuendigungFrist3", kNull, kNull, frist3, 1);
  m_data->GetWert(ZMVData::eARBEITNEHMER, 2, "ElenaKuendigungFrist1", kNull, kNull, frist1, 1);
  EXPECT_EQ(frist3.AsLong(), 3);
  EXPECT_TRUE(frist1.IsEmpty());
}

}  // namespace
