#include <gtest/gtest.h>
#include <sqlite3.h>

#include <vector>

#include "hostdienst/lohnprojekt.h"
#include "hostdienst/lohnstamm.h"
#include "support/demodaten.h"
#include "trq/rqddeserver.h"
#include "trq/tansprechpartner.h"

namespace {

const PtDate kNull = PtDate::Null();

class LohnStammTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TProject* p = nullptr;
    ASSERT_EQ(m_demo.Mandant()->GetProject(7, 0, p), 0);
    m_lohn.Reset(static_cast<TLohnProject*>(p));
  }
  std::string Wert(int lohnType, unsigned long key, const char* name, const PtDate& from, const PtDate& to,
                   int index = 1) {
    TVariant v;
    if (m_lohn->GetWert(lohnType, key, name, from, to, v, index) != 0) return "-";
    return v.AsString().Utf8();
  }
  // The opened list (as a dialog opens it) and the walk over all
  // employees, each as employee keys.
  std::vector<long> liste() {
    std::vector<long> keys;
    TVariant v(PtString(""));
    if (m_lohn->GetWert(2, 0, "keineStorniertenAN", kNull, kNull, v, TLohnProject::IndexErster) != 0) return keys;
    TVariant anzahl;
    EXPECT_EQ(m_lohn->GetWert(2, 0, "Anzahl", kNull, kNull, anzahl, TLohnProject::IndexAktuell), 0);
    for (long zeile = 0; zeile < anzahl.AsLong(); ++zeile) {
      TVariant k(zeile);
      EXPECT_EQ(m_lohn->GetWert(2, 0, "", kNull, kNull, k, TLohnProject::IndexZeile), 0);
      keys.push_back(k.AsLong());
    }
    return keys;
  }
  std::vector<long> alle() {
    std::vector<long> keys;
    TVariant k;
    for (int rc = m_lohn->GetWert(2, 0, "", kNull, kNull, k, TLohnProject::IndexErster); rc == 0;
         rc = m_lohn->GetWert(2, 0, "", kNull, kNull, k, TLohnProject::IndexNaechster))
      keys.push_back(k.AsLong());
    return keys;
  }
  testsupport::DemoDaten m_demo;
  TRef<TLohnProject> m_lohn;
};

TEST_F(LohnStammTest, EmployeeRecordValues) {
  ASSERT_EQ(m_demo.Mandant()->GetBase()->Exec(
                "UPDATE lohn_arbeitnehmer SET austritt = '20210315' WHERE nr = 3"),
            0);
  EXPECT_EQ(Wert(2, 1, "name", kNull, kNull), "Schmidt");
  EXPECT_EQ(Wert(2, 1, "vorname", kNull, kNull), "Anna");
  EXPECT_EQ(Wert(2, 2, "Eintritt", kNull, kNull), "01.01.2010");
  EXPECT_EQ(Wert(2, 1, "Austritt", kNull, kNull), "-");
  EXPECT_EQ(Wert(2, 3, "Austritt", kNull, kNull), "15.03.2021");
  // Asked for a month, the exit is answered in its own month only.
  EXPECT_EQ(Wert(2, 3, "Austritt", PtDate(1, 3, 2021), PtDate(1, 3, 2021), -4), "15.03.2021");
  EXPECT_EQ(Wert(2, 3, "Austritt", PtDate(1, 4, 2021), PtDate(1, 4, 2021), -4), "-");
  EXPECT_EQ(Wert(2, 3, "Austritt", PtDate(1, 2, 2021), PtDate(1, 2, 2021), -4), "-");
  // An employee the payroll does not know has none; a stored value of the
  // name comes first.
  EXPECT_EQ(Wert(2, 9, "name", kNull, kNull), "-");
  TVariant neu("Schmidt-Lang");
  ASSERT_EQ(m_lohn->SetWert(2, 1, "name", kNull, kNull, neu, 1), 0);
  EXPECT_EQ(Wert(2, 1, "name", kNull, kNull), "Schmidt-Lang");
}

// Thomas Becker (4) came back seamlessly on 01.01.2018 (running number 1)
// after his first employment from 01.03.2012: a walk back over his months
// sees the later record begin and the earlier one settled up to December.
TEST_F(LohnStammTest, SettledMonthsAndTheEntryOfARecord) {
  const unsigned long spaeter = 134217732, frueher = 4;
  struct Fall {
    unsigned long key;
    const char* name;
    PtDate tag;
    const char* erwartet;
  };
  const Fall faelle[] = {
      {spaeter, "AbrMonatVon", PtDate(15, 11, 2020), "01.11.2020"},
      {spaeter, "AbrMonatBis", PtDate(15, 11, 2020), "30.11.2020"},
      {spaeter, "AbrMonatBis", PtDate(1, 2, 2020), "29.02.2020"},
      {spaeter, "AbrMonatVon", PtDate(1, 1, 2018), "01.01.2018"},
      {spaeter, "AbrMonatBis", PtDate(28, 2, 2021), "28.02.2021"},
      // Not settled: before the record's first month, after its last one.
      {spaeter, "AbrMonatVon", PtDate(31, 12, 2017), "-"},
      {spaeter, "AbrMonatVon", PtDate(1, 3, 2021), "-"},
      {frueher, "AbrMonatBis", PtDate(1, 12, 2017), "31.12.2017"},
      {frueher, "AbrMonatVon", PtDate(1, 1, 2018), "-"},
      // A stored value comes first (Jürgen Weber's December).
      {2, "AbrMonatVon", PtDate(1, 12, 2020), "01.12.2020"},
      // The entry from its own month on; without a date always.
      {spaeter, "Eintritt", PtDate(1, 1, 2018), "01.01.2018"},
      {spaeter, "Eintritt", PtDate(1, 12, 2017), "-"},
      {spaeter, "Eintritt", kNull, "01.01.2018"},
      {frueher, "Eintritt", PtDate(1, 12, 2017), "01.03.2012"},
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(Wert(2, f.key, f.name, f.tag, f.tag), f.erwartet) << f.key << " " << f.name << " " << f.tag.ToString();
  // The month of a period: its start decides the settled month.
  EXPECT_EQ(Wert(2, spaeter, "AbrMonatBis", PtDate(1, 2, 2021), PtDate(28, 2, 2021)), "28.02.2021");
}

TEST_F(LohnStammTest, ConversionCheck) {
  for (auto [number, answer] : std::vector<std::pair<long, long>>{{3, 0}, {4607, 0}, {4608, 1}}) {
    TVariant v(number);
    EXPECT_EQ(m_lohn->GetWert(2, 0, "", kNull, kNull, v, TLohnProject::IndexKonvertiert), 0);
    EXPECT_EQ(v.GetKind(), TVariant::Long);
    EXPECT_EQ(v.AsLong(), answer) << number;
  }
}

TEST_F(LohnStammTest, AValueWrittenAtADateReplacesTheValueValidThen) {
  const PtDate maerz(31, 3, 2021);
  TVariant id("EEL-7");
  ASSERT_EQ(m_lohn->SetWert(2, 1, "EELFormularID", kNull, maerz, id, 1), 0);
  EXPECT_EQ(Wert(2, 1, "EELFormularID", PtDate(1, 6, 2021), PtDate(30, 6, 2021)), "EEL-7");
  PtStatement st(*m_demo.Mandant()->GetBase(), "SELECT COUNT(*) FROM lohn_wert WHERE name = 'EELFormularID' AND schluessel = 1");
  ASSERT_TRUE(st.Step());
  EXPECT_EQ(st.Int(0), 1);
  // A client setting read without a period is written back in place.
  TVariant nr(4L);
  ASSERT_EQ(m_lohn->SetWert(1, 1001, "DEUEVEBEAnnDateiNr", kNull, kNull, nr, 1), 0);
  EXPECT_EQ(Wert(1, 1001, "DEUEVEBEAnnDateiNr", kNull, kNull), "4");
  PtStatement st2(*m_demo.Mandant()->GetBase(), "SELECT COUNT(*) FROM lohn_wert WHERE name = 'DEUEVEBEAnnDateiNr'");
  ASSERT_TRUE(st2.Step());
  EXPECT_EQ(st2.Int(0), 1);
}

TEST_F(LohnStammTest, ContactPersonAndDataServer) {
  TRef<TAnsprechPartner> person(m_demo.Mandant()->GetLohnAnsprechPartner());
  ASSERT_TRUE(person);
  EXPECT_EQ(person->GetName(), "Lohmann");
  ASSERT_NE(person->GetMitarbeiter(), nullptr);
  EXPECT_EQ(person->GetMitarbeiter()->GetKurzname(), "PL");
  // A client without one has none.
  TMandant* neu = m_demo.Arbeitsplatz().CreateMandant(1009, "Leer GmbH", "m1009.db");
  ASSERT_NE(neu, nullptr);
  EXPECT_EQ(neu->GetLohnAnsprechPartner(), nullptr);

  TRef<RQDDEServer> server(new RQDDEServer());
  StrmFmt out{PtString("vorher")};
  EXPECT_EQ(server->GetData("MandantNr", out), -1);  // not started
  AllerleiInitParam param;
  param.SetMandant(m_demo.Mandant());
  ASSERT_EQ(server->AllerleiInit(param), 0);
  EXPECT_EQ(server->GetData("MandantNr", out), 0);
  EXPECT_EQ(out.GetText(), "1001");
  EXPECT_EQ(server->GetData("Finanzamt", out), 0);
  EXPECT_EQ(out.GetText(), "Dortmund-Ost");
  EXPECT_EQ(server->GetData("Unbekannt", out), -1);
  EXPECT_EQ(out.GetText(), "Dortmund-Ost");
}

TEST_F(LohnStammTest, PayrollWorkItemDictionary) {
  TObject* out = nullptr;
  ASSERT_EQ(m_demo.Arbeitsplatz().GetInterface(TInterface(7, 0, 70), out), 0);
  TRef<TObject> held(out);
  auto* dict = dynamic_cast<host::LohnWorkItems*>(out);
  ASSERT_NE(dict, nullptr);
  EXPECT_EQ(dict->GetProjektNr(), 7u);
  EXPECT_EQ(dict->HasRight(7, 4004, 16), 1);  // no user administration
  TObject* none = nullptr;
  EXPECT_EQ(m_demo.Arbeitsplatz().GetInterface(TInterface(7, 0, 71), none), -1);
  EXPECT_EQ(none, nullptr);
}

// The chooser's list (keys in number order, each employee's last record)
// and the walk over every employee, read again after changes of the same
// connection, of a unit rolled back and of another connection.
TEST_F(LohnStammTest, EmployeeListsReadAgainSeeEveryChange) {
  const long spaeter = 1L << 27;
  const std::vector<long> demo = {1, 2, 3, 4 | spaeter, 5, 6, 11, 12, 13 | spaeter};
  EXPECT_EQ(liste(), demo);
  EXPECT_EQ(alle(), demo);
  EXPECT_EQ(liste(), demo);

  PtBase& base = *m_demo.Mandant()->GetBase();
  ASSERT_EQ(base.Exec("INSERT INTO lohn_arbeitnehmer(nr, lfd, name, vorname) VALUES (7, 0, 'Neu', 'Nina')"), 0);
  std::vector<long> erwartet = demo;
  erwartet.insert(erwartet.begin() + 6, 7);
  EXPECT_EQ(liste(), erwartet);
  EXPECT_EQ(alle(), erwartet);

  // Read inside a unit that is rolled back: afterwards the list is as before.
  ASSERT_EQ(base.BeginUnit(), 0);
  ASSERT_EQ(base.Exec("INSERT INTO lohn_arbeitnehmer(nr, lfd, name, vorname) VALUES (8, 0, 'Weg', 'Willi')"), 0);
  EXPECT_EQ(liste().size(), erwartet.size() + 1);
  EXPECT_EQ(alle().size(), erwartet.size() + 1);
  ASSERT_EQ(base.AbortUnit(), 0);
  EXPECT_EQ(liste(), erwartet);
  EXPECT_EQ(alle(), erwartet);

  // A new record of an employee, written by another connection.
  sqlite3* fremd = nullptr;
  ASSERT_EQ(sqlite3_open(base.GetPath().c_str(), &fremd), SQLITE_OK);
  const int rc = sqlite3_exec(fremd, "INSERT INTO lohn_arbeitnehmer(nr, lfd, name, vorname) VALUES (7, 1, 'Neu', 'Nina')",
                              nullptr, nullptr, nullptr);
  sqlite3_close(fremd);
  ASSERT_EQ(rc, SQLITE_OK);
  erwartet[6] = 7 | spaeter;
  EXPECT_EQ(liste(), erwartet);
  EXPECT_EQ(alle(), erwartet);
}

TEST_F(LohnStammTest, AnEmployeeListCutShortByAnErrorIsNoList) {
  sqlite3* db = m_demo.Mandant()->GetBase()->Handle();
  // The database stops a statement after so many steps of its machine.
  struct Abbruch {
    int schritte = 0, grenze = 0;
  } abbruch;
  const auto unterbrich = [](void* p) {
    auto* a = static_cast<Abbruch*>(p);
    return a->grenze > 0 && ++a->schritte > a->grenze ? 1 : 0;
  };
  for (int grenze : {20, 40, 60, 80}) {
    SCOPED_TRACE(grenze);
    // Each list read afresh: a change of its own makes a kept one old.
    ASSERT_EQ(m_demo.Mandant()->GetBase()->Exec(
                  "INSERT INTO allerlei_wert(name, wert) VALUES('x', ''); DELETE FROM allerlei_wert WHERE name = 'x'"),
              0);
    abbruch = {0, grenze};
    sqlite3_progress_handler(db, 1, unterbrich, &abbruch);
    const std::vector<long> a = alle();
    abbruch = {0, grenze};
    const std::vector<long> l = liste();
    sqlite3_progress_handler(db, 0, nullptr, nullptr);
    EXPECT_TRUE(a.empty() || a.size() == 9) << a.size();
    EXPECT_TRUE(l.empty() || l.size() == 9) << l.size();
  }
  // Without the stop, the whole lists again.
  EXPECT_EQ(alle().size(), 9u);
  EXPECT_EQ(liste().size(), 9u);
}

TEST(HostLohndaten, TheProgramShowsPayrollValuesAndTheClientLock) {
  testsupport::TempDir dir;
  std::string cmd = "KZMV_NOW=2021-04-20T11:30:00 " + std::string(KZMV_BINARY_DIR) + "/zmvhost --data " +
                    dir.File("data") + " > " + dir.File("out.txt");
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::string out = testsupport::ReadFile(dir.File("out.txt"));
  for (const char* line : {"  Ansprechpartner Lohn: Frau Petra Lohmann, Telefon 0231 123456-12\n",
                           "    Fehlzeit 1: Grund 31, 01.03.2021 bis 14.04.2021, letzter Arbeitstag 26.02.2021\n",
                           "  AN 3: Öztürk, Elif; Brutto 2.890,00; Staatsangehörigkeit TR\n",
                           "  Mandantensperre setzen: 0\n", "  zweiter Arbeitsplatz: -1\n",
                           "  Mandantensperre freigeben: 0, Freigabe um 11:30:00\n"})
    EXPECT_NE(out.find(line), std::string::npos) << line << out;
}

}  // namespace
