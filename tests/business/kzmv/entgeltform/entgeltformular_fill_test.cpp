// Filling income certificates from their stored forms and the payroll
// values of the demo client.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "bbase/zmvdata.h"
#include "entgeltform/entgeltformular.h"
#include "demoformular.h"
#include "objdb/clock.h"
#include "objdb/ptbase.h"
#include "support/entgelttest.h"
#include "trq/fvassert.h"
#include "vakit/display.h"

namespace {

using E = EntgeltFormular;
using Eintraege = std::vector<std::pair<unsigned, const char*>>;

// A certificate and its result record, filled once.
struct Zertifikat {
  EntgeltFormularDaten daten;
  // Declared after the result record because the certificate is given that record's address:
  // members are destroyed in reverse order, so the record outlives the certificate.
  std::unique_ptr<EntgeltFormular> zert;

  // The record value of a field; "<fehlt>" when the certificate has none.
  std::string Wert(int nFeldId) const {
    // Reads the text member alone. Fields that keep a number or a date have to be checked through
    // m_lWert, m_dWert or m_dtWert.
    const E::DUEVSatz* pFeld = zert->GetDUEVSatzById(nFeldId);
    return pFeld ? pFeld->m_sWert.Utf8() : "<fehlt>";
  }
};

// Fixture for certificates of the demo client. A test first fixes the clock, then changes payroll
// values with Lohnwert or Austritt, and only then calls Fuelle, which stores a form if needed,
// builds the certificate and fills it. Payroll changes made after Fuelle do not reach a
// certificate already filled.
class EntgeltFuellTest : public entgelttest::EntgeltTest {
 protected:
  // Assertions are recorded outside the fixture, so leftovers of an earlier test would spoil the
  // tests that count them.
  EntgeltFuellTest() { FV_ClearAssertions(); }

  // A stored form of the demo client with its items, its period and the
  // start of the absence it certifies, as the form window saves them.
  TRef<TZMVFormular> Bescheinigung(unsigned long nFormularId, const Eintraege& eintraege, unsigned long nAN = 1,
                                   const char* sFehlzeitArt = "Krankheit",
                                   const PtDate& fehlzeitBeginn = PtDate(1, 3, 2021)) {
    auto pFormular = Formular(nFormularId, nAN);
    // The changes up to CommitUpdate form one update of the stored form. Each call answers 0 on
    // success, and the EXPECTs let a failed step show up here rather than as a puzzling field
    // value later.
    EXPECT_EQ(pFormular->BeginUpdate(), 0);
    PtDate lohnBeginn = PtDate::Null();
    EXPECT_EQ(pFormular->SetFehlzeitDaten(sFehlzeitArt, fehlzeitBeginn, PtDate::Null(), PtDate::Null(),
                                          PtDate::Null(), PtString(), false, lohnBeginn),
              0);
    // The period is March 2021 for every form made here, whatever version its number names and
    // whatever day the clock shows. Tests with dated payroll values rely on it.
    PtDate von(1, 3, 2021), bis(31, 3, 2021);
    EXPECT_EQ(pFormular->SetPeriode(von, bis), 0);
    PtString sName("Schmidt"), sVorname("Anna");
    EXPECT_EQ(pFormular->SetName(sName), 0);
    EXPECT_EQ(pFormular->SetVorname(sVorname), 0);
    for (const auto& [nItem, sWert] : eintraege) EXPECT_EQ(pFormular->SetID(nItem, PtString(sWert)), 0);
    EXPECT_EQ(pFormular->CommitUpdate(0), 0);
    return pFormular;
  }

  // Takes a borrowed form: the caller has to keep it alive as long as the certificate, which may
  // be filled again later.
  std::unique_ptr<Zertifikat> Fuelle(TZMVFormular* pFormular, int nTyp) {
    // Record and certificate live together on the heap, so the address &z->daten handed over below
    // stays valid when the pointer is returned.
    auto z = std::make_unique<Zertifikat>();
    z->zert = std::make_unique<EntgeltFormular>(m_pMandant, pFormular, &z->daten, entgelttest::Typ(nTyp));
    z->zert->FillAll();
    return z;
  }

  // The form type is the form number without its last two digits, which are the form's version:
  // 110121 / 100 gives 1101, and the version is 21.
  std::unique_ptr<Zertifikat> Fuelle(unsigned long nFormularId, const Eintraege& eintraege = {}) {
    // The list keeps a reference to the form until the test ends, since the certificate gets a
    // plain pointer to it.
    m_formulare.push_back(Bescheinigung(nFormularId, eintraege));
    return Fuelle(m_formulare.back().Get(), static_cast<int>(nFormularId / 100));
  }

  // A payroll value of the demo client's database in place of the stored
  // one (kind 2 text, 5 whole number), valid from von to bis ("JJJJMMTT").
  void Lohnwert(int nTyp, unsigned long nKey, const char* sName, const char* sWert, int nArt = 2,
                const char* sVon = "", const char* sBis = "") {
    PtBase& base = *m_pMandant->GetBase();
    // Without dates the new value stands in for all stored rows of that name, dated ones included.
    // With a date nothing is deleted, and the new row joins the others, so the lookup has to
    // choose by period.
    if (*sVon == 0 && *sBis == 0) {
      PtStatement loeschen(base, "DELETE FROM lohn_wert WHERE lohn_typ = ? AND schluessel = ? AND name = ?");
      EXPECT_EQ(loeschen.BindAll(nTyp, nKey, PtString(sName)).Run(), 0);
    }
    PtStatement neu(base,
                    "INSERT INTO lohn_wert(lohn_typ, schluessel, name, von, bis, art, wert) VALUES (?,?,?,?,?,?,?)");
    // The bind order follows the column list, with dates and kind before the value, and not the
    // parameter order of this method.
    EXPECT_EQ(neu.BindAll(nTyp, nKey, PtString(sName), PtString(sVon), PtString(sBis), nArt, PtString(sWert)).Run(),
              0);
  }
  // An empty date makes the employee count as not having left, which a table of cases can use to
  // undo the exit of an earlier row.
  void Austritt(unsigned long nAN, const char* sDatum) {
    PtStatement st(*m_pMandant->GetBase(), "UPDATE lohn_arbeitnehmer SET austritt = ? WHERE nr = ?");
    EXPECT_EQ(st.BindAll(PtString(sDatum), nAN).Run(), 0);
  }

  // Owns the forms behind the filled certificates; it only grows, so forms of several cases stay
  // alive side by side.
  std::vector<TRef<TZMVFormular>> m_formulare;
};

Eintraege DemoEintraege() {
  Eintraege v;
  // The pairs store the text pointers and not copies, so the texts have to live at least until the
  // form has been saved.
  for (const auto& e : host::DemoKrankengeldEintraege()) v.emplace_back(e.nItem, e.sWert);
  return v;
}

// Everything a filled field holds, to compare two fillings.
std::vector<std::string> Inhalt(const EntgeltFormular& zert) {
  // One line per field in certificate order, with text, No text, number, date and date with time.
  // Two fillings therefore compare equal only if they agree in fields, order and all five values.
  std::vector<std::string> v;
  for (const auto& p : zert.GetFelder())
    v.push_back(std::to_string(p->m_nFeldId) + "=" + p->m_sWert.Utf8() + "|" + p->m_sNeinWert.Utf8() + "|" +
                std::to_string(p->m_lWert) + "|" + p->m_dWert.ToString().Utf8() + "|" +
                p->m_dtWert.ToString().Utf8());
  return v;
}

// --- The demo certificate -------------------------------------------------------

TEST_F(EntgeltFuellTest, DemoSickPayCertificateFillsCompletely) {
  // The fixed moment reappears in the result: field 1200 expects 20210420, and field 1020 the same
  // day at 10:30. The clock has to be in place before the filling starts.
  objdb::ScopedClock uhr(2021, 4, 20, 10, 30, 0);
  auto z = Fuelle(110121, DemoEintraege());
  const EntgeltFormular& zert = *z->zert;

  // Texts are in record form. Dates are written without separators, as in 20210301, with 00000000
  // for none. A run of blanks is not the same as an empty text, so the number of blanks between
  // the quotes matters.
  const std::map<int, std::string> kErwartet = {
      // HEAD texts
      {1000, "Entgeltbescheinigung KV bei Krankengeld|1"}, {1030, "Muster Metallbau GmbH"},
      {1050, "Muster Metallbau GmbH"}, {1060, "87654322"}, {1063, "101"}, {1065, "66667777"},
      {1067, "AOK Nordwest"}, {1080, "Schmidt, Anna"}, {1090, "Entgeltbescheinigung KV bei Krankengeld"},
      {1092, "2"}, {1095, "01"}, {1100, "12150385S010"},
      // file records
      {1160, "VOSZ"}, {1170, "AGEEL"}, {1180, "87654322"}, {1190, "66667777"}, {1200, "20210420"}, {1210, "1"},
      {1220, "Muster Metallbau GmbH"}, {1230, "01"}, {1240, "DSKO"}, {1250, "LEIST"}, {1260, "87654322"},
      {1270, "66667777"}, {1280, "02"}, {1290, "00000000"}, {1300, "0"}, {1310, "0"}, {1320, "87654322"},
      {1330, "9876543"}, {1340, "01234567"}, {1350, "Muster Metallbau GmbH"}, {1360, ""}, {1370, "Metallbau"},
      {1380, "44139"}, {1390, "Dortmund"}, {1400, "Hafenstraße 17"}, {1410, "         "}, {1420, "W"},
      {1430, "Petra Lohmann"}, {1440, "0231 123456-12"}, {1450, "0231 123456-99"},
      {1460, "lohn@muster-metallbau.de"}, {1470, "J"}, {1480, "J"}, {1490, "   "}, {4510, "NCSZ"},
      {4520, "AGEEL"}, {4530, "87654322"}, {4540, "66667777"}, {4550, "00000000"}, {4560, "1"}, {4570, "0"},
      {4580, "01"},
      // person blocks
      {1900, "DBNA"}, {1910, "Schmidt"}, {1920, "Anna"}, {1930, ""}, {1960, " "}, {1970, "DBAN"}, {1980, "D"},
      {1990, "44137"}, {2000, "Dortmund"}, {2010, "Lindenweg 12a"}, {2020, "         "},
      // pay blocks
      {2040, "DBAL"}, {2050, "20210301"}, {2061, "N"}, {2071, "20210411"}, {2092, "00000000"}, {2120, "00"},
      {2130, "N"}, {2140, "N"}, {2150, "0"}, {2210, "0"}, {2220, "DBAE"}, {2250, "0"}, {2255, "00000000"},
      {2260, "20210201"}, {2270, "20210228"}, {2280, "325000"}, {2290, "214837"}, {2310, "2"}, {2420, "162500"},
      {2430, "162500"}, {2440, "162500"}, {6870, "DBTK"}, {6880, "0"},
      // contact person and references
      {8900, "DBAP"}, {8905, "W"}, {8910, "Petra Lohmann"}, {8930, "Muster Metallbau GmbH"}, {8980, "DBID"},
      {8985, ""}, {8990, "1001-1"},
      // message record
      {1500, "DSLW"}, {1510, "LEIST"}, {1520, "87654322"}, {1530, "29345672"}, {1540, "09"},
      {1550, "00000000000000000000"}, {1560, "0"}, {1570, "0"}, {1580, "12150385S010"}, {1590, "19850315"},
      {1600, "87654322"}, {1620, "29345672"}, {1630, ""}, {1631, "9876543"}, {1632, "01234567"}, {1633, ""},
      {1634, "00"}, {1640, "87654322"}, {1700, "N"}, {1720, "01"}, {1730, "N"}, {1740, "J"}, {1750, "J"},
      {1760, "J"}, {1770, "J"}, {1780, "N"}, {1795, "N"}, {1800, "N"}, {1810, "N"}, {1820, "N"}, {1830, "N"},
      {1850, "N"}, {1860, "N"}, {1870, "N"}, {1880, "N"}, {1890, "N"}, {1891, "N"}, {1892, "J"}, {1893, "J"},
  };
  // EXPECT keeps the loop going, so one run lists all deviating fields by number.
  for (const auto& [nId, sWert] : kErwartet) EXPECT_EQ(z->Wert(nId), sWert) << "field " << nId;

  // Numbers and dates of the header stay in their own members.
  EXPECT_EQ(zert.GetDUEVSatzById(1010)->m_lWert, 1001);
  EXPECT_EQ(zert.GetDUEVSatzById(1040)->m_lWert, 1);
  EXPECT_EQ(zert.GetDUEVSatzById(1069)->m_lWert, 1);
  EXPECT_EQ(zert.GetDUEVSatzById(1120)->m_lWert, 1);
  EXPECT_EQ(zert.GetDUEVSatzById(1150)->m_lWert, 101);
  EXPECT_EQ(zert.GetDUEVSatzById(1020)->m_dtWert, PtDateTime(20, 4, 2021, 10, 30, 0));
  EXPECT_EQ(zert.GetDUEVSatzById(1130)->m_dWert, PtDate(1, 3, 2021));
  EXPECT_EQ(zert.GetDUEVSatzById(1140)->m_dWert, PtDate(31, 3, 2021));
  EXPECT_FALSE(zert.GetDUEVSatzById(1110)->m_dWert.IsDate());  // no exit

  EXPECT_EQ(z->daten.m_Mandant, PtString("1001 Muster Metallbau GmbH"));
  EXPECT_EQ(z->daten.m_AbgebendeStelle, PtString("1 Muster Metallbau GmbH"));
  EXPECT_EQ(z->daten.m_Betriebsnummer, PtString("87654322"));
  EXPECT_EQ(z->daten.m_Personal, PtString("Personal: 1 Schmidt, Anna"));
  EXPECT_EQ(z->daten.m_VersNr, PtString("Vers. Nr.: 12150385S010"));
  EXPECT_EQ(z->daten.m_Zeitraum, PtString("Zeitraum :01.03.2021 31.03.2021"));
  EXPECT_EQ(z->daten.m_MeldeGrund, PtString("Entgeltbescheinigung KV bei Krankengeld"));
  EXPECT_EQ(z->daten.m_MeldeTypText, PtString("2"));
  EXPECT_EQ(z->daten.GetErrorCount(), 0);
  // Even a certificate with the right values would fail here if the filling had tripped over an
  // internal assertion on the way.
  EXPECT_TRUE(FV_Assertions().empty());
}

TEST_F(EntgeltFuellTest, SecondFillingGivesTheSameCertificate) {
  objdb::ScopedClock uhr(2021, 4, 20, 10, 30, 0);
  // A date item that is no date gives one error per filling, not two.
  Eintraege eintraege = DemoEintraege();
  // Month 13 does not exist, so each filling has to report this item again. That makes the error
  // count a test for whether the earlier errors are dropped first.
  eintraege.emplace_back(1329, "31.13.2021");
  eintraege.emplace_back(1330, "1.250,00");
  auto z = Fuelle(110121, eintraege);
  // Contents, error count, status and block marks are saved after the first filling, because the
  // second one works on the same certificate and the same record.
  const std::vector<std::string> vErster = Inhalt(*z->zert);
  const int nFehler = z->daten.GetErrorCount();
  const auto eStatus = z->daten.GetFehlerStatus();
  std::vector<bool> vBloecke;
  // Block marks are asked by number from 0 to 55. A mark left over from or lost since the first
  // filling shows up under its number.
  for (int b = 0; b <= 55; ++b) vBloecke.push_back(z->zert->HasDatenbaustein(static_cast<E::eDATENBAUSTEIN>(b)));

  z->zert->FillAll();
  EXPECT_EQ(Inhalt(*z->zert), vErster);
  EXPECT_EQ(z->daten.GetErrorCount(), nFehler);
  EXPECT_EQ(z->daten.GetFehlerStatus(), eStatus);
  for (int b = 0; b <= 55; ++b)
    EXPECT_EQ(z->zert->HasDatenbaustein(static_cast<E::eDATENBAUSTEIN>(b)), vBloecke[static_cast<size_t>(b)]) << b;
  // Formatted once: yes/no, amounts and dates are not formatted again.
  EXPECT_EQ(z->Wert(2061), "N");
  EXPECT_EQ(z->Wert(2140), "N");
  // The amount is in cents. Taking 325000 for an amount in euros once more would give 32500000.
  EXPECT_EQ(z->Wert(2280), "325000");
  EXPECT_EQ(z->Wert(2050), "20210301");
}

TEST_F(EntgeltFuellTest, ProgressRunsFromZeroToHundredAndEnds) {
  objdb::ScopedClock uhr(2021, 4, 20);
  // Has to exist before the filling, because it collects the progress calls made while it is
  // alive.
  vakit::CapturingDisplay anzeige;
  auto z = Fuelle(110121, DemoEintraege());
  const size_t n = z->zert->GetFelder().size();
  // With n fields there are n + 2 calls: one for each field at index 0 to n - 1, the closing 100
  // percent at index n and the empty text that ends the display. ASSERT stops here on a mismatch,
  // as the indexes used below could otherwise lie outside the list.
  ASSERT_EQ(anzeige.m_progress.size(), n + 2);
  const PtString sText("Erstellung DEÜV Meldungen. AN Schmidt, Anna Formular: Entgeltbescheinigung KV bei Krankengeld");
  EXPECT_EQ(anzeige.m_progress.front(), sText);
  EXPECT_EQ(anzeige.m_progressPercent.front(), 0);
  EXPECT_EQ(anzeige.m_progress[n], sText);
  EXPECT_EQ(anzeige.m_progressPercent[n], 100);
  // The percentage is cut off, not rounded: with 201 fields, index 100 would give 100 * 100 / 201
  // = 49.
  EXPECT_EQ(anzeige.m_progressPercent[n / 2], static_cast<int>(n / 2 * 100 / n));
  EXPECT_EQ(anzeige.m_progress.back(), PtString());
  EXPECT_EQ(anzeige.m_progressPercent.back(), 0);
}

// --- Errors of the filling --------------------------------------------------------

TEST_F(EntgeltFuellTest, DateFieldTakenFromAFormItemMustHoldADate) {
  objdb::ScopedClock uhr(2021, 4, 20);
  // The twin with a valid date is the yardstick. A form with so few items can collect other errors
  // too, so the test compares counts instead of expecting exactly one error.
  auto gut = Fuelle(110121, {{1330, "1.250,00"}, {1349, "01.02.2021"}});
  EXPECT_EQ(gut->Wert(2260), "20210201");

  auto z = Fuelle(110121, {{1330, "1.250,00"}, {1349, "31.02.2021"}});
  EXPECT_EQ(z->daten.GetFehlerStatus(), EntgeltFormularDaten::eStatusFehler);
  // Stops before the access below if the extra error is not there. That error is the last of the
  // list, which is why back() finds it.
  ASSERT_EQ(z->daten.GetErrorCount(), gut->daten.GetErrorCount() + 1);
  const DUEVZMVError& fehler = *z->daten.GetFehlerListe().back();
  EXPECT_EQ(fehler.m_nFormFeld, 1349);
  EXPECT_EQ(fehler.m_nSeite, 2);
  EXPECT_EQ(fehler.m_sUeberschrift, PtString("Entgeltabrechnungszeitraum Beginn (Abschnitt 2.1): "));
  EXPECT_EQ(fehler.m_sMeldung, PtString("Das Datum '31.02.2021' ist kein gültiges Datum!"));
}

TEST_F(EntgeltFuellTest, FilledDateItemThatIsNoDateMakesTheCertificateInvalid) {
  objdb::ScopedClock uhr(2021, 4, 20);
  // Empty items keep their meaning and give no error of the filling; the
  // checks report what the sparse form lacks, and the filling's own errors
  // come after theirs.
  auto leer = Fuelle(110121, {{1330, "1.250,00"}});
  EXPECT_EQ(leer->Wert(2255), "99999999");

  auto z = Fuelle(110121, {{1329, "31.13.2021"}, {1330, "1.250,00"}});
  // An unreadable end date must not be treated like an empty one: with 1.250,00 in item 1330, an
  // empty item 1329 yields 99999999, and a mistyped date must not turn into that value.
  EXPECT_NE(z->Wert(2255), "99999999");
  EXPECT_EQ(z->daten.GetFehlerStatus(), EntgeltFormularDaten::eStatusFehler);
  ASSERT_EQ(z->daten.GetErrorCount(), leer->daten.GetErrorCount() + 1);
  const DUEVZMVError& fehler = *z->daten.GetFehlerListe().back();
  EXPECT_EQ(fehler.m_nFormFeld, 1329);
  EXPECT_EQ(fehler.m_nSeite, 1);
  EXPECT_EQ(fehler.m_sUeberschrift, PtString("Arbeitsentgelt wird gezahlt bis zum (Abschnitt 1.2): "));
  EXPECT_EQ(fehler.m_sMeldung, PtString("Das Datum '31.13.2021' ist kein gültiges Datum!"));

  // The maternity block reports its end date the same way instead of
  // writing the empty date.
  auto m0 = Fuelle(130321, {});
  // 31 February gives the record the same 00000000 as an empty item, so only the additional error
  // reveals that something had been entered.
  auto m = Fuelle(130321, {{1199, "31.02.2021"}});
  EXPECT_EQ(m->Wert(4225), "00000000");
  ASSERT_EQ(m->daten.GetErrorCount(), m0->daten.GetErrorCount() + 1);
  EXPECT_EQ(m->daten.GetFehlerListe().back()->m_nFormFeld, 1199);
}

// --- File-level records -------------------------------------------------------------

TEST_F(EntgeltFuellTest, FileRecordsOfCertificatesAndRequests) {
  objdb::ScopedClock uhr(2021, 4, 20);
  const struct {
    unsigned long nFormularId;
    const char* sDateiNr;  // 1210 and 4560: only certificates carry the file number
  } kFaelle[] = {{110121, "1"}, {174121, ""}};
  for (const auto& f : kFaelle) {
    auto z = Fuelle(f.nFormularId);
    EXPECT_EQ(z->Wert(1160), "VOSZ") << f.nFormularId;
    EXPECT_EQ(z->Wert(1170), "AGEEL") << f.nFormularId;
    EXPECT_EQ(z->Wert(1230), "01") << f.nFormularId;
    EXPECT_EQ(z->Wert(1240), "DSKO") << f.nFormularId;
    EXPECT_EQ(z->Wert(1250), "LEIST") << f.nFormularId;
    EXPECT_EQ(z->Wert(1280), "02") << f.nFormularId;
    EXPECT_EQ(z->Wert(4520), "AGEEL") << f.nFormularId;
    EXPECT_EQ(z->Wert(1210), f.sDateiNr) << f.nFormularId;
    EXPECT_EQ(z->Wert(4560), f.sDateiNr) << f.nFormularId;
  }
}

TEST_F(EntgeltFuellTest, RequestForEndOfBenefitReadsWithoutPeriod) {
  objdb::ScopedClock uhr(2021, 4, 20);
  // The receiver valid in March only: a request of reason key 42 reads
  // without period and gets the value valid without one.
  // The latest values, from April on, are what a lookup without period
  // finds; the certificate's period (March) still reads the older ones.
  Lohnwert(2, 1, "AnnBetriebsNr", "12345671", 2, "20210401", "");
  // Both rows carry a start date, so Lohnwert adds them beside the stored values instead of
  // replacing these. That is how the certificate for March can still find 66667777 and
  // 12150385S010 below.
  Lohnwert(2, 1, "RVVersnr", "65170839J003", 2, "20210401", "");
  auto anf = Fuelle(174221);
  EXPECT_EQ(anf->Wert(1190), "12345671");
  EXPECT_EQ(anf->Wert(4540), "12345671");
  EXPECT_EQ(anf->Wert(1100), "65170839J003");
  auto bes = Fuelle(110121);
  EXPECT_EQ(bes->Wert(1190), "66667777");
  EXPECT_EQ(bes->Wert(4540), "66667777");
  EXPECT_EQ(bes->Wert(1100), "12150385S010");
}

TEST_F(EntgeltFuellTest, FormWithoutEmployeeLeavesTheFileRecordsEmpty) {
  objdb::ScopedClock uhr(2021, 4, 20);
  // Employee number 0 stands for a form not assigned to anyone. Fuelle gets the type directly
  // here, because its shorter overload would store a form for employee 1.
  m_formulare.push_back(Bescheinigung(110121, {}, 0));
  auto z = Fuelle(m_formulare.back().Get(), 1101);
  for (const auto& pFeld : z->zert->GetFelder()) {
    // Just the seven blocks listed below are held to the empty values; fields of other blocks are
    // skipped, as they may be filled without an employee.
    const E::eDATENBAUSTEIN b = pFeld->m_eDatenbaustein;
    if (b == E::VOSZ || b == E::DSKO || b == E::NCSZ || b == E::DSLW || b == E::DBNA || b == E::DBAL ||
        b == E::DBID) {
      // Formatting gives empty dates and codes their record form; nothing else is written.
      const PtString sLeer = pFeld->m_eTyp == E::eTypDatum    ? PtString("00000000")
                             : pFeld->m_eTyp == E::eTypJaNein ? PtString("N")
                             : pFeld->m_eTyp == E::eTypSchluessel || pFeld->m_eTyp == E::eTypBetrag ? PtString("0")
                                                                                                     : PtString();
      EXPECT_EQ(pFeld->m_sWert, sLeer) << pFeld->m_nFeldId;
    }
  }
  EXPECT_EQ(z->Wert(1000), "Entgeltbescheinigung KV bei Krankengeld|1");  // the header is filled all the same
}

TEST_F(EntgeltFuellTest, CertificateRebuiltFromAnOrderTakesTheOrdersValues) {
  objdb::ScopedClock uhr(2021, 4, 20);
  auto pAuftrag = Meldung("Entgeltbescheinigung KV bei Krankengeld|7");
  pAuftrag->SetAuftrag(1003, "110121");
  pAuftrag->SetAuftrag(1070, "1");
  pAuftrag->SetAuftrag(1080, "Schmidt, Anna");
  pAuftrag->SetAuftrag(1092, "2");
  pAuftrag->SetAuftrag(1095, "01");
  pAuftrag->SetAuftrag(1063, "202");
  pAuftrag->SetAuftrag(1065, "29345672");
  pAuftrag->SetAuftrag(1067, "Ersatzkasse");
  pAuftrag->SetAuftrag(1085, "PORTAL-1");
  pAuftrag->SetAuftrag(1150, "202");
  // The certificate works on the reader, and the reader on the order. Being declared before the
  // certificate, the order, reader and record are destroyed after it.
  ZMVTAuftragReader leser(pAuftrag.Get(), m_pProjekt.Get());
  EntgeltFormularDaten daten;
  EntgeltFormular zert(m_pMandant, &leser, &daten, DatUebTyp::EntgKVGeld);
  zert.FillAll();
  EXPECT_EQ(zert.GetDUEVSatzById(1000)->m_sWert, PtString("Entgeltbescheinigung KV bei Krankengeld|7"));
  // The values 202, 29345672 and Ersatzkasse differ from the payroll's 101, 66667777 and AOK
  // Nordwest, so a match proves that the order was the source.
  EXPECT_EQ(zert.GetDUEVSatzById(1063)->m_sWert, PtString("202"));
  EXPECT_EQ(zert.GetDUEVSatzById(1065)->m_sWert, PtString("29345672"));
  EXPECT_EQ(zert.GetDUEVSatzById(1067)->m_sWert, PtString("Ersatzkasse"));
  EXPECT_EQ(zert.GetDUEVSatzById(1085)->m_sWert, PtString("PORTAL-1"));
  EXPECT_EQ(zert.GetDUEVSatzById(1150)->m_lWert, 202);
  EXPECT_EQ(zert.GetDUEVSatzById(1080)->m_sWert, PtString("Schmidt, Anna"));
  EXPECT_EQ(daten.m_Personal, PtString("Personal: 1 Schmidt, Anna"));
  // The order names none of these three fields, so they are worked out as for a stored form: the
  // block identifier, the client's number 87654322 and the file number 1.
  EXPECT_EQ(zert.GetDUEVSatzById(1160)->m_sWert, PtString("VOSZ"));
  EXPECT_EQ(zert.GetDUEVSatzById(1180)->m_sWert, PtString("87654322"));
  EXPECT_EQ(zert.GetDUEVSatzById(1210)->m_sWert, PtString("1"));
}

// --- Header ----------------------------------------------------------------------------

TEST_F(EntgeltFuellTest, EmployeeWhoHasLeftIsReadInTheLastPayrollMonth) {
  objdb::ScopedClock uhr(2021, 4, 20);
  Austritt(1, "20210315");
  // This undated call has to come first. It deletes all rows of AnnBez, so placed after the next
  // call it would take the dated row away again.
  Lohnwert(2, 1, "AnnBez", "AOK Nordwest");
  // Valid on 1 March alone, although the exit is on the 15th. The text can be found only if the
  // lookup covers the first day of the exit month.
  Lohnwert(2, 1, "AnnBez", "AOK Nordwest März", 2, "20210301", "20210301");
  Lohnwert(2, 1, "NetworkmemberId", "NM-4711", 2, "20210301", "20210301");
  auto z = Fuelle(110121);
  EXPECT_EQ(z->Wert(1067), "AOK Nordwest März");
  EXPECT_EQ(z->Wert(1085), "NM-4711");
  EXPECT_EQ(z->zert->GetDUEVSatzById(1110)->m_dWert, PtDate(15, 3, 2021));
}

TEST_F(EntgeltFuellTest, ReasonKeyDecidesTheReportingPeriod) {
  objdb::ScopedClock uhr(2021, 4, 20);
  // Maternity benefit (reason key 3) is reported on the day before the
  // absence starts.
  Lohnwert(2, 1, "AnnBez", "Februar", 2, "20210201", "20210228");
  // Two adjoining periods make the lookup date visible in the text. The absence starts on 1 March,
  // so the day before it is 28 February and falls into the first row, while the sick pay
  // certificate reads the second.
  Lohnwert(2, 1, "AnnBez", "März", 2, "20210301", "20210331");
  EXPECT_EQ(Fuelle(130321)->Wert(1067), "Februar");
  EXPECT_EQ(Fuelle(110121)->Wert(1067), "März");
}

TEST_F(EntgeltFuellTest, EmployeeWithoutFirstNameHasNoPersonalText) {
  objdb::ScopedClock uhr(2021, 4, 20);
  auto pFormular = Bescheinigung(110121, {});
  // The helper has already saved a first name, so the form is opened again to blank it. The commit
  // has to precede the filling.
  EXPECT_EQ(pFormular->BeginUpdate(), 0);
  PtString sLeer;
  EXPECT_EQ(pFormular->SetVorname(sLeer), 0);
  EXPECT_EQ(pFormular->CommitUpdate(0), 0);
  auto z = Fuelle(pFormular.Get(), 1101);
  // The surname is still on the form, yet neither the name field nor the personal text is built
  // from it alone.
  EXPECT_EQ(z->Wert(1080), "");
  EXPECT_EQ(z->daten.m_Personal, PtString());
}

// --- Message record ---------------------------------------------------------------------

TEST_F(EntgeltFuellTest, RecordVersionFollowsProcedureAndFormVersion) {
  // Day and form version both count. Form 110118 gives 09 in March 2018 but 08 in December 2017,
  // and on the same day of 2021 the forms 110121, 110117 and 110115 give 09, 08 and 07.
  const struct {
    int nJahr, nMonat;  // the day decides the procedure version
    unsigned long nFormularId;
    const char* sVersion;
  } kFaelle[] = {
      {2021, 4, 110121, "09"}, {2018, 3, 110118, "09"}, {2017, 12, 110118, "08"}, {2021, 4, 110117, "08"},
      {2021, 4, 110116, "08"}, {2021, 4, 110115, "07"},
  };
  for (const auto& f : kFaelle) {
    // Set anew in each pass, and before Fuelle, so that the filling runs on the day of the row.
    objdb::ScopedClock uhr(f.nJahr, f.nMonat, 15);
    EXPECT_EQ(Fuelle(f.nFormularId)->Wert(1540), f.sVersion) << f.nFormularId << " " << f.nJahr;
  }
}

TEST_F(EntgeltFuellTest, ReceiverByReasonKeyAndInsurer) {
  objdb::ScopedClock uhr(2021, 4, 20);
  struct Fall {
    unsigned long nFormularId;
    Eintraege eintraege;
    const char* sAustritt;
    long nKVSchl, nGruppe, nLandwirtschaft;
    const char* sEmpfaenger;
  };
  // For form type 1121, the accident receiver 22672327 replaces the insurer on the form as soon as
  // one of three things holds: person group 109, health insurance key 0 or item 1102 ticked. The
  // agricultural flag then selects 47056789 for group 109, but alone it changes nothing, as the
  // row with group 101 and flag 1 shows.
  const Fall kFaelle[] = {
      {110121, {{1704, "12345671"}}, "", 1, 101, 0, "12345671"},          // the insurer on the form
      {110121, {{1704, "12345671"}}, "20210315", 1, 101, 0, "29345672"},  // left: the insurer of the payroll
      {161121, {{1704, "12345671"}}, "", 1, 101, 0, "66667777"},          // pension insurance
      {143121, {{1704, "12345671"}}, "20210315", 1, 101, 0, "76641777"},  // employment agency
      {112121, {{1704, "12345671"}}, "", 1, 109, 0, "22672327"},          // accident insurance
      {112121, {{1704, "12345671"}}, "", 1, 109, 1, "47056789"},          // agricultural
      {112121, {{1704, "12345671"}}, "", 0, 101, 0, "22672327"},          // no health insurance key
      {112121, {{1704, "12345671"}, {1102, "1"}}, "", 1, 101, 0, "22672327"},
      {112121, {{1704, "12345671"}}, "", 1, 101, 1, "12345671"},          // none of the accident rules
      {112221, {{1101, "29887770"}}, "", 1, 101, 0, "29887770"},
      {120221, {{1805, "29345677"}}, "", 1, 101, 0, "29345677"},
  };
  for (const auto& f : kFaelle) {
    // All rows share one database, so each sets the exit and all three payroll values, even where
    // they equal the defaults. A value left out would carry over from the row before.
    Austritt(1, f.sAustritt);
    // The number is passed as text with kind 5, whole number. The temporary string lives until the
    // call returns, which is long enough for the pointer from c_str().
    Lohnwert(2, 1, "KVSchl", std::to_string(f.nKVSchl).c_str(), 5);
    Lohnwert(2, 1, "Personengruppe", std::to_string(f.nGruppe).c_str(), 5);
    Lohnwert(2, 1, "InLandwirtschaftlKasse", std::to_string(f.nLandwirtschaft).c_str(), 5);
    m_formulare.push_back(Bescheinigung(f.nFormularId, f.eintraege));
    auto z = Fuelle(m_formulare.back().Get(), static_cast<int>(f.nFormularId / 100));
    EXPECT_EQ(z->Wert(1530), f.sEmpfaenger) << f.nFormularId << " exit " << f.sAustritt << " group " << f.nGruppe;
  }
}

TEST_F(EntgeltFuellTest, FeedbackAndTransferShortTimeFlags) {
  // Item 8555 drives field 1700 and item 1661 drives field 1891, independently of each other: with
  // 1661 alone, form 161121 expects "N" and "J".
  const struct {
    int nJahr, nMonat;
    unsigned long nFormularId;
    Eintraege eintraege;
    const char* s1700;
    const char* s1891;
  } kFaelle[] = {
      {2021, 4, 110121, {{8555, "1"}, {1661, "1"}}, "J", "J"},
      {2021, 4, 110121, {}, "N", "N"},
      {2021, 4, 161121, {{1661, "1"}}, "N", "J"},  // from 901 pension insurance announces it
      {2018, 3, 161118, {{1661, "1"}}, "N", "N"},  // before 901 it does not
      {2021, 4, 143121, {{1661, "1"}}, "N", "N"},  // reason key 31 never
      {2021, 4, 174121, {{8555, "1"}}, "N", "N"},  // reason key 41: no feedback
  };
  for (const auto& f : kFaelle) {
    // The clock comes first in the pass because the day decides the procedure version: the same
    // tick in item 1661 gives "J" in April 2021 and "N" in March 2018.
    objdb::ScopedClock uhr(f.nJahr, f.nMonat, 15);
    m_formulare.push_back(Bescheinigung(f.nFormularId, f.eintraege));
    auto z = Fuelle(m_formulare.back().Get(), static_cast<int>(f.nFormularId / 100));
    EXPECT_EQ(z->Wert(1700), f.s1700) << f.nFormularId;
    EXPECT_EQ(z->Wert(1891), f.s1891) << f.nFormularId << " " << f.nJahr;
  }
}

TEST_F(EntgeltFuellTest, RequestCarriesTheContactPersonOfTheClient) {
  objdb::ScopedClock uhr(2021, 4, 20);
  auto anf = Fuelle(174121);
  EXPECT_EQ(anf->Wert(1650), "W");
  EXPECT_EQ(anf->Wert(1660), "Petra Lohmann");
  EXPECT_EQ(anf->Wert(1670), "0231 123456-12");
  EXPECT_EQ(anf->Wert(1680), "0231 123456-99");
  // A blank-filled text is compared with its exact length, so an empty string or one blank fewer
  // would fail.
  EXPECT_EQ(anf->Wert(1635), "                    ");
  EXPECT_EQ(anf->Wert(1645), "           ");
  EXPECT_EQ(anf->Wert(1710), " ");
  EXPECT_EQ(anf->Wert(1720), "41");
  auto bes = Fuelle(110121);
  // The certificate has no such field at all, which is different from having an empty one.
  EXPECT_EQ(bes->Wert(1650), "<fehlt>");
}

// --- Derived fields of the blocks ---------------------------------------------------------

struct Ableitung {
  // One case: a form holding just these items, and the text expected in one of its fields. An item
  // not named in the row is unset.
  unsigned long nFormularId;
  int nFeldId;
  Eintraege eintraege;
  const char* sErwartet;  // the record value
};

class EntgeltAbleitungTest : public EntgeltFuellTest {
 protected:
  // Each case on a stored form of its own.
  void Pruefe(const std::vector<Ableitung>& faelle) {
    for (const auto& f : faelle)
      EXPECT_EQ(Fuelle(f.nFormularId, f.eintraege)->Wert(f.nFeldId), f.sErwartet)
          << "form " << f.nFormularId << " field " << f.nFeldId;
  }
};

TEST_F(EntgeltAbleitungTest, PayBlockCodesFromTheBoxes) {
  // Stays in force while Pruefe runs the rows; a row itself cannot choose a procedure version.
  objdb::ScopedClock uhr(2021, 4, 20);
  // Where several boxes are ticked, precedence decides. For field 2150, item 1318 beats 1653, and
  // 1653 beats 1661, giving codes 1, 2 and 3. The rows with two ticks pin this order down, so it
  // must survive a rewrite of the conditions. For field 2210, an item holding "0" counts as not
  // ticked.
  const std::vector<Ableitung> kFaelle = {
      {110121, 2061, {{1000, "1"}, {1001, "1"}}, "J"},
      {110121, 2061, {{1001, "1"}}, "N"},
      {110121, 2061, {}, ""},
      {110121, 2071, {}, "00000000"},
      {110121, 2120, {{1338, "1"}, {1334, "1"}}, "02"},
      {110121, 2120, {{1335, "1"}}, "06"},
      {110121, 2120, {}, "00"},
      {110121, 2150, {{1318, "1"}, {1653, "1"}}, "1"},
      {110121, 2150, {{1653, "1"}, {1661, "1"}}, "2"},
      {110121, 2150, {{1661, "1"}}, "3"},
      {112221, 2150, {{1318, "1"}, {1661, "1"}}, "0"},  // not read for the transition allowance
      {110121, 2210, {{1709, "1"}}, "2"},
      {110121, 2210, {{1709, "0"}}, "0"},
      {110121, 2310, {{1712, "1"}, {1713, "1"}}, "3"},
      {110121, 2310, {{1712, "1"}, {1354, "1"}}, "2"},
      {110121, 2310, {}, "0"},
      {110121, 2255, {{1330, "1.250,00"}}, "99999999"},
      {110121, 2255, {{1330, "0,00"}}, "00000000"},
      {110121, 2255, {{1329, "30.06.2021"}, {1330, "1.250,00"}}, "20210630"},
  };
  Pruefe(kFaelle);
}

TEST_F(EntgeltAbleitungTest, PayBlockBeforeVersion900) {
  // A day in December 2017 puts the filling below version 900, where field 2090 is still used and
  // field 2255 does not exist.
  objdb::ScopedClock uhr(2017, 12, 15);
  // Field 2090 takes the date of item 1329 only if item 1501 is ticked. Item 1327 on top overrides
  // the date with 99999999, and without 1501 the date is ignored and 00000000 remains.
  const std::vector<Ableitung> kFaelle = {
      {110117, 2090, {{1501, "1"}, {1329, "30.06.2021"}}, "20210630"},
      {110117, 2090, {{1501, "1"}, {1327, "1"}, {1329, "30.06.2021"}}, "99999999"},
      {110117, 2090, {{1329, "30.06.2021"}}, "00000000"},
      {110117, 2071, {{1320, "11.04.2017"}}, "20170411"},  // read from its item before 900
      {110117, 2255, {{1330, "1.250,00"}}, "<fehlt>"},
  };
  Pruefe(kFaelle);
}

TEST_F(EntgeltAbleitungTest, FurtherBlocksFromTheBoxes) {
  objdb::ScopedClock uhr(2021, 4, 20);
  // Several rows show how entries are read. In field 4000 the decimals are dropped, so "10,5"
  // becomes 10, while the point in "1.000" separates thousands and gives 1000. Amounts are turned
  // into cents, so "300" becomes 30000. For field 3090 the tick in item 1514 is needed first: item
  // 1400 without it leaves "0".
  const std::vector<Ableitung> kFaelle = {
      // release for a sick child
      {120221, 2825, {{1503, "1"}}, "J"},
      {120221, 2832, {}, "N"},
      {120221, 3090, {{1514, "1"}}, "0"},  // left empty, and an empty code is written "0"
      {120221, 3090, {{1514, "1"}, {1401, "1"}, {1402, "1"}}, "2"},
      {120221, 3090, {{1400, "1"}}, "0"},
      {120221, 4000, {{1515, "1"}, {1403, "10,5"}}, "10"},
      {120221, 4000, {{1515, "1"}, {1403, "1.000"}}, "1000"},
      // maternity benefit
      {130321, 4210, {{1190, "1"}, {1184, "1"}}, "02"},
      {130321, 4210, {}, "00"},
      {130321, 4225, {{1199, "30.06.2021"}}, "20210630"},
      {130321, 4225, {}, "00000000"},
      {130321, 4250, {{1606, "1"}}, "99"},
      // benefits for participation
      {143121, 6720, {{1831, "1"}}, " "},  // reason key 31
      {161121, 6720, {{1831, "1"}}, "J"},
      {161121, 6530, {{1806, "1"}, {1807, "1"}}, "N"},
      {161121, 6630, {}, "0"},
      {161121, 6630, {{1818, "1"}}, "2"},
      {143121, 6710, {{1829, "1"}}, ""},  // from 900 read for rehabilitation and participation only
      {161121, 6710, {{1829, "1"}}, "J"},
      {161121, 6730, {{1834, "1"}}, "O"},
      // the record of the accident insurance (reason key 22) and of the
      // employment agency (31) has no such answers: initial state whatever
      // the form's boxes say
      {112221, 6530, {{1807, "1"}}, ""},
      {112221, 6700, {{1828, "1"}}, ""},
      {112221, 6730, {{1833, "1"}}, ""},
      {143121, 6530, {{1806, "1"}}, ""},
      {143121, 6700, {{1827, "1"}}, ""},
      {143121, 6730, {{1833, "1"}}, "W"},
      // transfer short-time allowance: amounts in cents
      {110121, 6880, {{1664, "2.500,00"}}, "250000"},
      {110121, 6890, {}, "0"},
      {161121, 6900, {{1666, "300"}}, "30000"},
      // identifiers of blocks without further derived fields
      {110121, 2460, {}, "DBZA"},
      {110121, 2721, {}, "DBAW"},
      {112121, 4010, {}, "DBUN"},
      {174221, 9000, {}, "DBEE"},
  };
  Pruefe(kFaelle);
}

TEST_F(EntgeltFuellTest, TransferShortTimeOfRehabilitationFromVersion901) {
  // The rehabilitation certificate carries the block from 901 on; its items
  // are read from then on only.
  for (const auto& [nMonat, sErwartet] : {std::pair{3, "0"}, std::pair{9, "2.500,00"}}) {
    // March 2018 lies before version 901 and September 2018 from it on, so the form and its item
    // are the same in both passes and just the day differs.
    objdb::ScopedClock uhr(2018, nMonat, 15);
    m_formulare.push_back(Bescheinigung(161118, {{1664, "2.500,00"}}));
    EntgeltFormularDaten daten;
    EntgeltFormular zert(m_pMandant, m_formulare.back().Get(), &daten, DatUebTyp::EntgRVmedReha);
    // Where the certificate does not carry the field by itself, the test adds it. FillDBTK can
    // then be called in both months, and the outcome depends on its own version check and not on a
    // missing field.
    if (!zert.GetDUEVSatzById(6880))
      zert.AddFeldZuordnung(eZMVMeldeTypEntgelt, E::DBTK, DatUebTyp::EntgRVmedReha, 0, 3, 0, 6880,
                            "ID_ENTG_DBTK_BRUTTO_SOLL", "Brutto", 0, E::eTypBetrag, E::ePflicht, {});
    E::DUEVSatz* pFeld = zert.GetDUEVSatzById(6880);
    // Calls the block's filling alone. The formatting of FillAll does not run, so the amount stays
    // as typed, "2.500,00", and is not yet 250000 cents.
    EXPECT_EQ(zert.FillDBTK(pFeld), 0);
    EXPECT_EQ(pFeld->m_sWert, PtString(sErwartet)) << nMonat;
  }
}

TEST_F(EntgeltFuellTest, RequestCountsItsPriorIncapacities) {
  objdb::ScopedClock uhr(2021, 4, 20);
  // The begins sit in every second item. 8400 and 8402 are filled and 8404 is empty, so the date
  // in 8406 is no longer counted.
  auto z = Fuelle(174121, {{8400, "01.01.2021"}, {8402, "01.02.2021"}, {8406, "01.03.2021"}, {1501, "1"},
                           {1502, "1"}});
  EXPECT_EQ(z->Wert(11000), "DBVO");
  EXPECT_EQ(z->Wert(11003), "2");  // the list ends at the first empty begin
  EXPECT_EQ(z->Wert(11001), "2");

  Eintraege alle;
  // Created in full size before the pointers are taken, as the entries below refer to these
  // strings and a growing vector could move them.
  std::vector<std::string> texte(100, "01.01.2020");
  for (unsigned i = 0; i < 100; ++i) alle.emplace_back(8400 + 2 * i, texte[i].c_str());
  // All hundred begins from item 8400 to 8598 are stored, but the count goes no further than 97.
  EXPECT_EQ(Fuelle(174121, alle)->Wert(11003), "97");
}

TEST_F(EntgeltFuellTest, ContactPersonSalutation) {
  objdb::ScopedClock uhr(2021, 4, 20);
  // The salutation is matched exactly, including case: "herr" yields an empty code, just like no
  // entry.
  const std::pair<const char*, const char*> kFaelle[] = {
      {"Herr", "M"}, {"Frau", "W"}, {"Sonstiges", "S"}, {"herr", ""}, {"", ""}};
  for (const auto& [sAnrede, sErwartet] : kFaelle)
    EXPECT_EQ(Fuelle(110121, {{8010, sAnrede}})->Wert(8905), sErwartet) << sAnrede;
}

// The causer's reference of a client of its own: client 12, employee 4711.
TEST_F(EntgeltFuellTest, FileReferenceOfAnotherClient) {
  objdb::ScopedClock uhr(2021, 4, 20);
  TMandant* pKlein = m_demo.Arbeitsplatz().CreateMandant(12, "Kleinbetrieb", "m12.db");
  ASSERT_NE(pKlein, nullptr);
  testsupport::SetzeRechte(pKlein, {"Lohn"});
  TProject* pProjekt = nullptr;
  ASSERT_EQ(pKlein->GetProject(20, 0, pProjekt), 0);
  TRef<TZMVProject> projekt(dynamic_cast<TZMVProject*>(pProjekt));
  TRef<TZMVFormularSet> set;
  PtString alle;
  ASSERT_EQ(projekt->GetManager()->GetFormularSet(set.Out(), 0, alle), 0);
  TRef<TZMVFormular> pFormular;
  ASSERT_EQ(set->CreateFormular(pFormular.Out(), 110121, "", PtDate::Null(), PtDate::Null(), PtDate::Null(), PtDate::Null()), 0);
  EXPECT_EQ(pFormular->BeginUpdate(), 0);
  // The employee number is the only content this form gets. Without items, period or name, the
  // filling still has to produce the reference.
  EXPECT_EQ(pFormular->SetANNr(0, 4711), 0);
  EXPECT_EQ(pFormular->CommitUpdate(0), 0);
  EntgeltFormularDaten daten;
  // Built with this client and not with the fixture's, since the first half of the reference is
  // the client number: 12 and employee 4711 give 12-4711, as 1001 and 1 give 1001-1 for the demo
  // client.
  EntgeltFormular zert(pKlein, pFormular.Get(), &daten, DatUebTyp::EntgKVGeld);
  zert.FillAll();
  EXPECT_EQ(zert.GetDUEVSatzById(8990)->m_sWert, PtString("12-4711"));
  EXPECT_EQ(zert.GetDUEVSatzById(8985)->m_sWert, PtString());
  // The test's own hold on the project is dropped first, before the client is told to release its
  // projects.
  projekt.Reset();
  pKlein->ReleaseProjects();
}

// --- Reading the stored form --------------------------------------------------------------

TEST_F(EntgeltFuellTest, ItemsAreReadForTheListedFormTypesOnly) {
  objdb::ScopedClock uhr(2021, 4, 20);
  auto pFormular = Bescheinigung(110121, {{1318, "1"}});
  EntgeltFormularDaten daten;
  EntgeltFormular zert(m_pMandant, pFormular.Get(), &daten, DatUebTyp::EntgKVGeld);
  E::DUEVSatz* pFeld = zert.GetDUEVSatzById(2150);
  // A text that no item holds, to tell an untouched output from one that was read or cleared.
  PtString sText("vorher");
  // The result is 0 although nothing was read, so a caller cannot learn from it whether the form
  // type was in the list.
  EXPECT_EQ(zert.GetId(1318, sText, pFeld, "EntgUV"), 0);
  EXPECT_EQ(sText, PtString("vorher"));
  EXPECT_EQ(zert.GetId(1318, sText, pFeld, "EntgUV;EntgKVGeld"), 0);
  EXPECT_EQ(sText, PtString("1"));
  // Without a field the call fails with -2 and clears the text, unlike the case of an unlisted
  // type, which leaves it alone.
  EXPECT_EQ(zert.GetId(1318, sText, nullptr, "EntgKVGeld"), -2);
  EXPECT_EQ(sText, PtString());

  // Lists as the splitting reads them: a name that is no type is reported
  // and stands for no form type; a list with empty names is split as it
  // stands.
  const struct {
    // An unknown name costs one message, and the search goes on to the names behind it, so
    // "Unsinn;EntgKVGeld" still reads the item. Empty names also cost one message. A match before
    // the empty name counts, but with an empty name in front, as in ";EntgKVGeld", the item is not
    // read. "None" is known and matches nothing, without a message.
    const char* sTypen;
    const char* sText;
    size_t nMeldungen;
  } kFaelle[] = {
      {"EntgKVGeld", "1", 0},           {"EntgUV;EntgBA;EntgKVGeld", "1", 0}, {"None", "vorher", 0},
      {"", "vorher", 0},                {"Unsinn;EntgKVGeld", "1", 1},        {"Unsinn", "vorher", 1},
      {"EntgKVGeld;;EntgUV", "1", 1},   {";EntgKVGeld", "vorher", 1},         {"EntgKVGeld;", "1", 1},
  };
  for (const auto& fall : kFaelle) {
    // A new display for each list, so the number of lines belongs to that list alone.
    vakit::CapturingDisplay anzeige;
    sText = "vorher";
    EXPECT_EQ(zert.GetId(1318, sText, pFeld, fall.sTypen), 0) << fall.sTypen;
    EXPECT_EQ(sText, PtString(fall.sText)) << fall.sTypen;
    EXPECT_EQ(anzeige.Lines().size(), fall.nMeldungen) << fall.sTypen;
  }
}

TEST_F(EntgeltFuellTest, ConditionalFieldIsReadOnlyWhenItsConditionIsFilled) {
  objdb::ScopedClock uhr(2021, 4, 20);
  auto pFormular = Bescheinigung(110121, {{1351, "3.250,00"}});
  EntgeltFormularDaten daten;
  EntgeltFormular zert(m_pMandant, pFormular.Get(), &daten, DatUebTyp::EntgKVGeld);
  // The condition comes first and the dependent field second. Swapped, the call would still
  // compile but make net pay depend on gross pay.
  zert.AddBedingtesFeld(2290, 2280);  // gross pay only with net pay
  zert.FillAll();
  // Item 1351 holds 3.250,00, but the net pay is empty, so the gross field stays unread and its
  // empty amount is written as "0".
  EXPECT_EQ(zert.GetDUEVSatzById(2280)->m_sWert, PtString("0"));

  EXPECT_EQ(pFormular->BeginUpdate(), 0);
  EXPECT_EQ(pFormular->SetID(1352, "2.148,37"), 0);
  EXPECT_EQ(pFormular->CommitUpdate(0), 0);
  // The same certificate is filled again: it reads the changed form afresh and still knows the
  // condition added before the first filling.
  zert.FillAll();
  EXPECT_EQ(zert.GetDUEVSatzById(2280)->m_sWert, PtString("325000"));
}

// --- Presence of the blocks ----------------------------------------------------------------

class EntgeltPraesenzTest : public EntgeltFuellTest {
 protected:
  // An unfilled certificate whose fields the test sets itself.
  std::unique_ptr<Zertifikat> Leer(unsigned long nFormularId, const Eintraege& eintraege = {}) {
    // Stores the form and builds the certificate without calling FillAll, so no field has a value
    // and no block is marked until the test does it.
    m_formulare.push_back(Bescheinigung(nFormularId, eintraege));
    auto z = std::make_unique<Zertifikat>();
    z->zert = std::make_unique<EntgeltFormular>(m_pMandant, m_formulare.back().Get(), &z->daten,
                                                entgelttest::Typ(static_cast<int>(nFormularId / 100)));
    return z;
  }
  // The certificate must own the field; the looked-up pointer is used without a check.
  static void Setze(Zertifikat& z, int nFeldId, const char* sWert) { z.zert->GetDUEVSatzById(nFeldId)->Set(sWert); }
  // Asks for a block and checks that the answer and the flag text agree. Asking is not free of
  // effects: for some blocks it writes fields of the message record, and some tests make the call
  // for that alone.
  static bool Frage(Zertifikat& z, E::eDATENBAUSTEIN eBlock, PtString* pText = nullptr) {
    PtString sText;
    bool b = z.zert->HasDatenBaustein(eBlock, z.zert->GetFormularTyp(), sText);
    EXPECT_EQ(sText, PtString(b ? "J" : "N"));
    if (pText) *pText = sText;
    return b;
  }
};

TEST_F(EntgeltPraesenzTest, FieldsMarkTheirBlocks) {
  objdb::ScopedClock uhr(2021, 4, 20);
  auto z = Leer(110121, {{1192, "x"}});
  EntgeltFormular& zert = *z->zert;
  // A block that is not variable is marked even by an empty field.
  zert.AddDatenbaustein(zert.GetDUEVSatzById(2050));
  EXPECT_TRUE(zert.HasDatenbaustein(E::DBAL));
  // The identifier of a variable block never marks it.
  Setze(*z, 2460, "DBZA");
  zert.AddDatenbaustein(zert.GetDUEVSatzById(2460));
  EXPECT_FALSE(zert.HasDatenbaustein(E::DBZA));
  // A value marks it, unless the kind of pay is 2 or 3.
  Setze(*z, 2470, "38,5");
  // The kind of pay is read at the moment of marking, so it has to be set before AddDatenbaustein.
  // The same field with the same 38,5 marks nothing under kind 2 and marks the block after the
  // change to kind 1.
  Setze(*z, 2310, "2");
  zert.AddDatenbaustein(zert.GetDUEVSatzById(2470));
  EXPECT_FALSE(zert.HasDatenbaustein(E::DBZA));
  Setze(*z, 2310, "1");
  zert.AddDatenbaustein(zert.GetDUEVSatzById(2470));
  EXPECT_TRUE(zert.HasDatenbaustein(E::DBZA));
  // A block not marked is absent, and its flag text is "N".
  PtString sText;
  EXPECT_FALSE(Frage(*z, E::DBMU, &sText));
  EXPECT_EQ(sText, PtString("N"));

  // The accident block counts for the accident certificates only.
  zert.AddFeldZuordnung(eZMVMeldeTypAllgemein, E::DBUN, DatUebTyp::EntgKVGeld, 0, 0, 0, 4020, "ID_TEST", "Test", 0,
                        E::eTypText, E::eOptional, {});
  // The field was added to the sick pay certificate on purpose. With a filled field of the block
  // present, only the certificate's type can be the reason that no mark is set.
  Setze(*z, 4020, "x");
  zert.AddDatenbaustein(zert.GetDUEVSatzById(4020));
  EXPECT_FALSE(zert.HasDatenbaustein(E::DBUN));
  auto uv = Leer(112121);
  Setze(*uv, 4031, "01.03.2021");
  uv->zert->AddDatenbaustein(uv->zert->GetDUEVSatzById(4031));
  EXPECT_TRUE(uv->zert->HasDatenbaustein(E::DBUN));
}

TEST_F(EntgeltPraesenzTest, MaternityCertificateWithReasonKey3NeedsItem1192) {
  objdb::ScopedClock uhr(2021, 4, 20);
  for (const auto& [sEintrag, bErwartet] : {std::pair{"", false}, std::pair{"1", true}}) {
    auto z = Leer(130321, {{1192, sEintrag}});
    // Both passes set the same amount in the pay block, so item 1192 of the form is the only
    // difference between marked and not marked.
    E::DUEVSatz* pFeld = z->zert->GetDUEVSatzById(2280);
    pFeld->Set("100,00");
    z->zert->AddDatenbaustein(pFeld);
    EXPECT_EQ(z->zert->HasDatenbaustein(E::DBAE), bErwartet) << sEintrag;
  }
}

TEST_F(EntgeltPraesenzTest, WorkingTimeBlockOfTheMaternityCertificate) {
  objdb::ScopedClock uhr(2021, 4, 20);
  // Kind of pay 1 with an end code other than 00 makes the block present even without a mark, and
  // with 00 it is absent. Kind 2 makes it absent in spite of a mark. With no kind of pay the rules
  // do not decide, and the mark does.
  const struct {
    const char* sArt;   // 2310 kind of pay
    const char* sEnde;  // 4210 end of employment
    bool bMarkiert;     // DBZA marked by its fields
    bool bErwartet;
  } kFaelle[] = {
      {"1", "01", false, true}, {"1", "00", false, false}, {"2", "01", true, false},
      {"", "01", true, true},   {"", "01", false, false},
  };
  for (const auto& f : kFaelle) {
    auto z = Leer(130321, {{1192, "1"}});
    // Entered by hand, since the filling that would derive the reason key does not run here.
    Setze(*z, 1720, "03");
    Setze(*z, 2310, f.sArt);
    Setze(*z, 4210, f.sEnde);
    if (f.bMarkiert) {
      // Kind of pay 2 would keep the field from marking the block, so it is emptied for the
      // marking and put back afterwards. This is the only way to get the case of a marked block
      // with kind 2.
      Setze(*z, 2310, "");
      Setze(*z, 2470, "38,5");
      z->zert->AddDatenbaustein(z->zert->GetDUEVSatzById(2470));
      Setze(*z, 2310, f.sArt);
    }
    EXPECT_EQ(Frage(*z, E::DBZA), f.bErwartet) << f.sArt << " " << f.sEnde << " " << f.bMarkiert;
    // The message record's flag follows the rules where they decide.
    Frage(*z, E::DSLW);
    // The flag is written only where kind of pay and end code settle the question. Without a kind
    // of pay it stays as it was, here empty, even when the mark makes the block present.
    EXPECT_EQ(z->Wert(1780), *f.sArt == 0 ? "" : f.bErwartet ? "J" : "N") << f.sArt << " " << f.sEnde;
  }

  // Without the maternity block the marks decide, whatever the kind of pay.
  auto kv = Leer(110121);
  Setze(*kv, 2310, "1");
  EXPECT_FALSE(Frage(*kv, E::DBZA));
}

TEST_F(EntgeltPraesenzTest, AbsenceBlockNeedsDaysOfAbsence) {
  objdb::ScopedClock uhr(2021, 4, 20);
  auto z = Leer(110121);
  z->zert->AddDatenbaustein(z->zert->GetDUEVSatzById(2721));
  // The identifier alone is no absence: the block becomes present only when field 2781 holds days.
  Setze(*z, 2721, "DBAW");
  EXPECT_FALSE(Frage(*z, E::DBAW));
  Setze(*z, 2781, "3");
  EXPECT_TRUE(Frage(*z, E::DBAW));
  EXPECT_EQ(z->Wert(1770), "");

  auto m = Leer(130321);  // reason key 3 announces the pay block with it
  Setze(*m, 2811, "2");
  // No field has been marked here. The days in field 2811 are enough, and the question itself
  // writes the flag 1770, which stayed empty for the sick pay certificate above.
  EXPECT_TRUE(Frage(*m, E::DBAW));
  EXPECT_EQ(m->Wert(1770), "J");
}

TEST_F(EntgeltPraesenzTest, MessageRecordCorrectsItsFlags) {
  // Each row contradicts or confirms a flag set to "J" by hand. Where the certificate must not
  // announce the block, asking for the message record turns the flag into "N" and records one
  // assertion. The two always go together, so one column covers both.
  const struct {
    int nMonat;
    unsigned long nFormularId;
    const char* sKug;
    bool bAssertion;
  } kFaelle[] = {
      {4, 143121, "3", true},   // reason key 31
      {4, 112121, "3", false},  // reason key 21
      {4, 161121, "3", false},  // reason key 11 from 901
      {3, 161118, "3", true},   // ... but not before
      {4, 112121, "1", true},   // codes 0 to 2 never
  };
  for (const auto& f : kFaelle) {
    // The formula gives 2021 for month 4 and 2018 for month 3, so the last digits of the form
    // number fit the year.
    objdb::ScopedClock uhr(2018 + (f.nMonat == 4 ? 3 : 0), f.nMonat, 15);
    // Cleared in each pass, as the count below is meant for this row alone.
    FV_ClearAssertions();
    auto z = Leer(f.nFormularId);
    Setze(*z, 2150, f.sKug);
    Setze(*z, 1891, "J");
    Frage(*z, E::DSLW);
    EXPECT_EQ(FV_Assertions().size(), f.bAssertion ? 1u : 0u) << f.nFormularId;
    EXPECT_EQ(z->Wert(1891), f.bAssertion ? "N" : "J") << f.nFormularId;
  }

  objdb::ScopedClock uhr(2021, 4, 20);
  for (const auto& [sEnde, sErwartet] : {std::pair{"02", "J"}, std::pair{"00", "x"}}) {
    auto m = Leer(130321);
    Setze(*m, 4210, sEnde);
    // The "x" is a value the program would not write: it survives end code 00, which shows that
    // the flag is left alone, while 02 replaces it with "J".
    Setze(*m, 1800, "x");
    Frage(*m, E::DSLW);
    EXPECT_EQ(m->Wert(1800), sErwartet) << sEnde;
  }
}

TEST_F(EntgeltPraesenzTest, OnlyTheKnownRuleCodeApplies) {
  objdb::ScopedClock uhr(2021, 4, 20);
  auto z = Leer(130321);
  // Kind of pay 2 is the state in which the rule finds the block absent, so applying it must
  // change the answer.
  Setze(*z, 2310, "2");
  Setze(*z, 1720, "03");
  Setze(*z, 4210, "01");
  bool bVorhanden = true;
  // The answer is passed in and out. An unknown rule code leaves the incoming true as it is,
  // although the fields would call for false; the next call, with the known code, proves that they
  // do.
  z->zert->SonderPruefungen("DBZA", bVorhanden, "DBZA0002");
  EXPECT_TRUE(bVorhanden);
  z->zert->SonderPruefungen("DBZA", bVorhanden, "DBZA0001");
  EXPECT_FALSE(bVorhanden);
}

}  // namespace
