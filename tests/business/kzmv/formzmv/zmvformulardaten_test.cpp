/*
 * Checks the list of a client's stored forms: field names and values, send state, filters, sorts
 * and captions. Each test stores records and message orders in the client's database through the
 * fixture, sends Select requests, and reads the outcome back as record numbers in order or as
 * single values. A request text ending in "|AND" is only collected, and the next request without
 * it runs the whole series. The result set stays in place between requests, so their order
 * matters, and a record stored later shows up only when a filter runs again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bbase/zmvtauftragreader.h"
#include "formzmv/zmvformulardaten.h"
#include "prjzmvip/tzmvproject.h"
#include "support/zmvumgebung.h"
#include "trq/tauftrag.h"
#include "vakit/messagequeue.h"
#include "zmvxml/zmvxml.h"

using testsupport::ZmvUmgebung;

namespace {

// Sorts go through the same Select as filters: these texts turn a request for a field into a sort,
// and like a filter value they can carry "|AND".
const char* const kAuf = "SortOrder::Ascending";
const char* const kAb = "SortOrder::Descending";

// The stored-form list of the demo client through the project's interface 59,
// over records stored directly in the client's database.
class FormularDatenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TObject* out = nullptr;
    // The interface comes back as a plain TObject, so the cast below must prove the type before a
    // test uses it; a failed ASSERT here keeps the test body from running.
    ASSERT_EQ(u.Projekt()->GetInterface(TInterface(20, 0, 59), out), 0);
    daten = dynamic_cast<ZMVFormularDaten*>(out);
    ASSERT_NE(daten, nullptr);
    u.Demo().Arbeitsplatz().SetCurrentMandant(u.Mandant());
  }
  // Forget is called while u still stands, because gtest destroys the fixture and its members only
  // after TearDown.
  void TearDown() override { daten->Forget(); }

  // A stored record of the client: number, catalogue form id, names; the
  // description is the catalogue name unless the caller's change sets it.
  std::shared_ptr<ZmvFormular> Record(uint32_t id, uint32_t formularId, const char* name = "",
                                      const char* vorname = "",
                                      const std::function<void(ZmvFormular&)>& aendere = nullptr) {
    auto r = std::make_shared<ZmvFormular>(u.Mandant()->GetBase());
    // The client's number ties the record to the client; the request on field 0 in Alle selects by
    // this same number.
    r->m_TopfID = static_cast<uint32_t>(u.Mandant()->GetMandantID());
    r->m_ID = id;
    // Despite its name, this member holds the catalogue form id, and field 2 filters and sorts by
    // it.
    r->m_ArbeitnehmerID = formularId;
    r->m_Name = name;
    r->m_Vorname = vorname;
    PtString bez;
    u.Projekt()->GetXMLDefinition()->GetFormBezeichnung(formularId, bez);
    r->m_Bezeichnung = bez;
    // The change runs after the defaults and before Store, so it can override each of them and its
    // values reach the database.
    if (aendere) aendere(*r);
    // EXPECT and not ASSERT, since ASSERT needs a function that returns void.
    EXPECT_EQ(r->Store(), 0);
    return r;
  }
  // A message order of a stored record, of the given processing status and
  // kind (cancellation or message), made at the date-time.
  void Meldung(const ZmvFormular& r, int status, bool storno, const PtDateTime& zeit) {
    // The leading digits of the form id choose the order type: 212121 / 10000 is 21 and gives
    // 2080, while 110121 / 10000 is 11 and gives 2060.
    TRef<TAuftrag> a(new TAuftrag(u.Projekt(), r.m_ArbeitnehmerID / 10000 == 21 ? 2080 : 2060));
    // The order name is the link between message and record: description, bar, record number, for
    // example "Entgeltbescheinigung Krankengeld|2". A changed description or number would break
    // the link.
    a->SetAuftragsname(r.m_Bezeichnung + "|" + PtString(static_cast<unsigned long>(r.m_ID)));
    a->SetAuftrag(1730, storno ? "J" : "N");
    a->SetAuftrag(1025, ZMVTAuftragReader::CreateStornoKey(zeit));
    a->SetAuftragDatum(zeit);
    a->SetStatus(status);
    ASSERT_EQ(a->Store(), 0);
  }

  // The stored-form numbers of the result set in its order.
  std::vector<uint32_t> Nummern() {
    // Reads the current set without running a request, so it shows what the last Select left
    // behind.
    std::vector<uint32_t> out;
    for (const auto& r : daten->GetSet().Records()) out.push_back(r->m_ID);
    return out;
  }
  // All stored forms of the client but the employee-data forms.
  void Alle() { ASSERT_EQ(daten->Select(ZMVFormularDaten::eTopfID, PtString(u.Mandant()->GetMandantID())), 0); }
  // Get answers 0 for an unknown field too, so this check catches a wrong row but not a wrong
  // field number. Callers therefore check the kind or the value as well.
  TVariant Wert(int feld, int satz) {
    TVariant v;
    EXPECT_EQ(daten->Get(feld, v, satz), 0) << feld;
    return v;
  }

  ZmvUmgebung u;
  ZMVFormularDaten* daten = nullptr;
};

}  // namespace

// --- fields --------------------------------------------------------------------

TEST_F(FormularDatenTest, FieldsAreNamedByTheRecordMembers) {
  // The position of a name in the list below is its field number, 0 to 16, the same number that
  // Select and Get take throughout these tests.
  EXPECT_EQ(daten->GetFields(), 17);
  const char* const namen[] = {"m_TopfID",       "m_Type",         "m_ArbeitnehmerID", "m_DatumVon",    "m_DatumBis",
                               "m_ID",           "m_wProjNr",      "m_FormularTyp",    "m_dwKey",       "m_wKey",
                               "m_Name",         "m_Vorname",      "m_Bezeichnung",    "m_DateErstellt", "m_DateGaendert",
                               "m_DateGedruckt", "m_GesendetAm"};
  for (int i = 0; i < 17; ++i) EXPECT_EQ(daten->MapNameToField(namen[i]), i) << namen[i];
  // Captions are no names; names compare whole.
  for (const char* name : {"Name", "Topf Id", "m_id", "m_ID ", "", "m_"}) EXPECT_EQ(daten->MapNameToField(name), -1);
  // A null name is a valid call and answers like an unknown one.
  EXPECT_EQ(daten->MapNameToField(nullptr), -1);

  // The answers that are the same for every field.
  for (int feld : {0, 10, 16, 17, -1}) {
    // The loop includes 17 and -1, which lie outside the fields, so these calls make no range
    // check that a caller could rely on.
    EXPECT_EQ(daten->GetField(feld), " ");
    EXPECT_EQ(daten->GetFieldBez(feld, false), "");
    EXPECT_EQ(daten->GetFieldBez(feld, true), "");
    EXPECT_EQ(daten->GetFieldType(feld), 0);
    EXPECT_EQ(daten->MapFieldToName(feld), nullptr);
    PtString text("bleibt");
    EXPECT_EQ(daten->GetFormatted(feld, text, 0), 0);
    EXPECT_EQ(text, "bleibt");
  }
}

TEST_F(FormularDatenTest, ValuesOfTheSixteenRecordFields) {
  // The numbers sit at the upper edge of their ranges: 65535 is the largest 16-bit value and
  // 4294967295 the largest unsigned 32-bit value. A signed conversion on the way would turn the
  // latter into -1.
  Record(7, 110121, "Schmidt", "Anna", [](ZmvFormular& r) {
    r.m_Type = 0;
    r.m_DatumVon = PtDate(1, 3, 2021);
    r.m_DatumBis = PtDate(31, 3, 2021);
    r.m_wProjNr = 65535;
    r.m_FormularTyp = 1;
    r.m_dwKey = 4294967295u;
    r.m_wKey = 2;
    r.m_DateErstellt = PtDate(2, 4, 2021);
    r.m_DateGaendert = PtDate(3, 4, 2021);
    r.m_DateGedruckt = PtDate::Null();
  });
  Alle();
  ASSERT_EQ(Nummern(), (std::vector<uint32_t>{7}));

  struct Fall {
    int feld;
    long zahl;
  };
  // The expected 4294967295 needs a long wider than 32 bits.
  const Fall zahlen[] = {{0, static_cast<long>(u.Mandant()->GetMandantID())},
                         {1, 0},
                         {2, 110121},
                         {5, 7},
                         {6, 65535},
                         {7, 1},
                         {8, 4294967295L},
                         {9, 2}};
  for (const auto& f : zahlen) {
    TVariant v = Wert(f.feld, 0);
    EXPECT_EQ(v.GetKind(), TVariant::Long) << f.feld;
    EXPECT_EQ(v.AsLong(), f.zahl) << f.feld;
  }
  const std::pair<int, const char*> texte[] = {
      {10, "Schmidt"}, {11, "Anna"}, {12, "Entgeltbescheinigung Krankengeld"}};
  for (const auto& [feld, text] : texte) {
    TVariant v = Wert(feld, 0);
    EXPECT_EQ(v.GetKind(), TVariant::String) << feld;
    EXPECT_EQ(v.AsString(), text) << feld;
  }
  // Days are stored without a time and come back as a date-time with the null time. The null date
  // keeps the kind DateTime instead of giving an empty variant.
  const std::pair<int, PtDate> tage[] = {{3, PtDate(1, 3, 2021)},
                                           {4, PtDate(31, 3, 2021)},
                                           {13, PtDate(2, 4, 2021)},
                                           {14, PtDate(3, 4, 2021)},
                                           {15, PtDate::Null()}};
  for (const auto& [feld, datum] : tage) {
    TVariant v = Wert(feld, 0);
    EXPECT_EQ(v.GetKind(), TVariant::DateTime) << feld;
    EXPECT_EQ(v.AsDateTime(), PtDateTime(datum, PtTime::Null())) << feld;
  }
}

// With three records the valid rows are 0 to 2. Row -1 is the count request, so row -2 is the
// first negative one that fails.
TEST_F(FormularDatenTest, RowsByNumberAndTheirCount) {
  for (uint32_t i = 1; i <= 3; ++i) Record(i, 100);
  Alle();
  // The text is a marker: if it is still there after a call, that call left its output argument
  // alone.
  TVariant v("bleibt");
  // Record -1 answers the number of records, whatever the field.
  for (int feld : {0, 16, 99}) EXPECT_EQ(daten->Get(feld, v, -1), 3);
  EXPECT_EQ(v.AsString(), "bleibt");
  EXPECT_EQ(Wert(5, 0).AsLong(), 1);
  EXPECT_EQ(Wert(5, 2).AsLong(), 3);
  // Rows the set does not hold.
  for (int satz : {3, -2, 1000}) EXPECT_EQ(daten->Get(5, v, satz), -1) << satz;
  EXPECT_EQ(v.AsString(), "bleibt");

  // An unknown field: an error line, the value unchanged, 0.
  u.Meldungen();
  EXPECT_EQ(daten->Get(17, v, 0), 0);
  EXPECT_EQ(daten->Get(-3, v, 0), 0);
  EXPECT_EQ(v.AsString(), "bleibt");
  // The whole message list is compared, so lines from before must not count; the call above whose
  // result is dropped serves that.
  EXPECT_EQ(u.Meldungen(), (std::vector<std::string>{"F: Feld mit der Nummer 17 existiert nicht!",
                                                      "F: Feld mit der Nummer -3 existiert nicht!"}));
  // The typed getters and the date request take nothing.
  unsigned long zahl = 9;
  // The overload for unsigned long answers 0 although it delivers nothing, so its result does not
  // tell a caller that a value was set.
  EXPECT_EQ(daten->Get(5, zahl, 0), 0);
  EXPECT_EQ(zahl, 9u);
  EXPECT_EQ(daten->Select(5, PtDate(1, 1, 2021)), 0);
  EXPECT_EQ(Nummern(), (std::vector<uint32_t>{1, 2, 3}));
}

// --- send state ------------------------------------------------------------------

TEST_F(FormularDatenTest, SendStateOfElectronicCertificates) {
  const PtDateTime zeit(15, 3, 2021, 10, 20, 30);
  Record(1, 110121);  // no message
  // A message of status 1 leaves the text empty, just as no message does, while status 128 in the
  // next record yields the date.
  auto bereit = Record(2, 110121);
  Meldung(*bereit, 1, false, zeit);
  auto gesendet = Record(3, 110121);
  Meldung(*gesendet, 128, false, zeit);
  // Two orders belong to one record, the message of 1 March and the cancellation of 15 March. The
  // row shows only the cancellation, marked by "ST ".
  auto storniert = Record(4, 110121);
  Meldung(*storniert, 128, false, PtDateTime(1, 3, 2021, 8, 0, 0));
  Meldung(*storniert, 8, true, zeit);
  auto bea = Record(5, 212121);
  Meldung(*bea, 128, false, zeit);
  // The order is made exactly like that of record 3, so it is the form id 100 alone that keeps the
  // text empty.
  auto anderes = Record(6, 100);
  Meldung(*anderes, 128, false, zeit);
  Record(7, 4711, "", "", [](ZmvFormular& r) { r.m_Bezeichnung = "Altes Formular"; });  // not in the catalogue

  Alle();
  // The fixed order 1 to 7 is needed because the expected texts are matched by row: row n belongs
  // to record n + 1.
  ASSERT_EQ(Nummern(), (std::vector<uint32_t>{1, 2, 3, 4, 5, 6, 7}));
  const char* const erwartet[] = {"",
                                  "",
                                  "15.03.2021  10:20:30\n",
                                  "ST 15.03.2021  10:20:30\n",
                                  "15.03.2021  10:20:30\n",
                                  "",
                                  ""};
  // Each text has two blanks between date and time and ends in a line break; both are part of the
  // value.
  for (int satz = 0; satz < 7; ++satz) {
    TVariant v = Wert(16, satz);
    EXPECT_EQ(v.GetKind(), TVariant::String);
    EXPECT_EQ(v.AsString(), erwartet[satz]) << satz + 1;
  }
}

TEST_F(FormularDatenTest, SendDateOnlyForIncomeCertificates) {
  const PtDateTime zeit(15, 3, 2021, 10, 20, 30);
  auto eel = Record(1, 110121);
  Meldung(*eel, 128, false, zeit);
  auto bea = Record(2, 212121);
  Meldung(*bea, 128, false, zeit);
  auto offen = Record(3, 110121);
  EXPECT_EQ(ZMVFormularDaten::GetSendeDatum(eel.get()), zeit);
  // Form 212121 has a send text in field 16 but no send date here, so a sort by send date treats
  // it like an unsent form.
  EXPECT_EQ(ZMVFormularDaten::GetSendeDatum(bea.get()), PtDateTime::Null());
  EXPECT_EQ(ZMVFormularDaten::GetSendeDatum(offen.get()), PtDateTime::Null());
  EXPECT_EQ(ZMVFormularDaten::GetSendeDatum(nullptr), PtDateTime::Null());
  // The comparison is a strict "earlier than": the null date-time comes before 15 March, and a
  // record is not earlier than itself. Answering true for equal records would break it as an
  // ordering for a standard sort.
  EXPECT_TRUE(ZMVFormularDaten::SortSendeDatum(offen.get(), eel.get()));
  EXPECT_FALSE(ZMVFormularDaten::SortSendeDatum(eel.get(), offen.get()));
  EXPECT_FALSE(ZMVFormularDaten::SortSendeDatum(eel.get(), eel.get()));
}

TEST_F(FormularDatenTest, SortBySendDateBothWays) {
  // The numbers differ from the date order on purpose. Records 2 and 4 share 10 March, so only
  // 9:00 against 12:00 separates them, and a comparison by day alone would not settle their order.
  auto spaet = Record(1, 110121);
  Meldung(*spaet, 128, false, PtDateTime(20, 3, 2021, 9, 0, 0));
  auto frueh = Record(2, 110121);
  Meldung(*frueh, 128, false, PtDateTime(10, 3, 2021, 9, 0, 0));
  Record(3, 100);  // no send date: the zero date-time
  auto mittel = Record(4, 110121);
  Meldung(*mittel, 128, false, PtDateTime(10, 3, 2021, 12, 0, 0));
  Alle();

  EXPECT_EQ(daten->Select(16, kAuf), 0);
  EXPECT_EQ(Nummern(), (std::vector<uint32_t>{3, 2, 4, 1}));
  EXPECT_EQ(daten->Select(16, kAb), 0);
  EXPECT_EQ(Nummern(), (std::vector<uint32_t>{1, 4, 2, 3}));
  // Any other text sorts too, ascending, and filters nothing.
  Record(5, 100);
  EXPECT_EQ(daten->Select(16, "egal"), 0);
  // Record 5 is missing because the request only reorders the set that Alle loaded before it was
  // stored.
  EXPECT_EQ(Nummern(), (std::vector<uint32_t>{3, 2, 4, 1}));
}

// --- filters and sorts -----------------------------------------------------------

TEST_F(FormularDatenTest, FilterPerField) {
  // The records overlap on purpose: 1 and 3 share name and form id, 1 and 2 share m_wKey and the
  // creation day, 2 and 3 share the first name. A filter on the wrong field thus gives a different
  // set of numbers.
  Record(1, 100, "Schmidt", "Anna", [](ZmvFormular& r) {
    r.m_DatumVon = PtDate(1, 2, 2020);
    r.m_DatumBis = PtDate(29, 2, 2020);
    r.m_dwKey = 1;
    r.m_wKey = 1;
    r.m_wProjNr = 3;
    r.m_DateErstellt = PtDate(5, 2, 2020);
    r.m_DateGaendert = PtDate(6, 2, 2020);
    r.m_DateGedruckt = PtDate(7, 2, 2020);
  });
  Record(2, 101, "Weber", "Jürgen", [](ZmvFormular& r) {
    // Only record 2 sets m_Type. The others keep their default, which a text without digits, read
    // as 0, matches.
    r.m_Type = 3;
    r.m_dwKey = 2;
    r.m_wKey = 1;
    r.m_DateErstellt = PtDate(5, 2, 2020);
  });
  Record(3, 100, "Schmidt", "Jürgen");
  struct Fall {
    int feld;
    const char* text;
    std::vector<uint32_t> nummern;
  };
  // The last group guards against cut-off numbers. 4294967297 is 2^32 + 1 and would become 1 in 32
  // bits, finding record 1; 65537 is 2^16 + 1 and would become 1 in 16 bits, finding records 1 and
  // 2. They must match nothing instead.
  const Fall faelle[] = {
      {1, "3", {2}},
      {1, " +3xyz", {2}},  // the leading number
      {1, "abc", {1, 3}},  // no digits: 0
      {2, "100", {1, 3}},
      {3, "1.2.2020", {1}},
      {3, "01.02.2020", {1}},
      {3, "2020", {}},  // day and month 0
      {4, "29.02.2020", {1}},
      {5, "2", {2}},
      {6, "3", {1}},
      {8, "2", {2}},
      {9, "1", {1, 2}},
      {10, "Schmidt", {1, 3}},
      {10, "schmidt", {}},
      {11, "Jürgen", {2, 3}},
      {12, "Versicherungsnachweis...", {2}},
      {13, "5.2.2020", {1, 2}},
      {14, "6.2.2020", {1}},
      {15, "7.2.2020", {1}},
      // Numbers that no member holds match nothing.
      {5, "-1", {}},
      {5, "4294967297", {}},
      {9, "65537", {}},
      {5, "99999999999999999999999999", {}},
  };
  // Each request lacks "|AND" and so is a series of its own: it filters all forms of the client,
  // not the result of the case before.
  for (const auto& f : faelle) {
    EXPECT_EQ(daten->Select(f.feld, f.text), 0);
    EXPECT_EQ(Nummern(), f.nummern) << f.feld << " " << f.text;
  }
}

TEST_F(FormularDatenTest, FilterNeverHoldsEmployeeDataForms) {
  Record(1, 110121);
  // The description is really stored as "unbekannt", so the later filter on field 12 would find
  // it. The empty result shows that the exclusion applies on top of the caller's condition.
  Record(2, 1000000002, "", "", [](ZmvFormular& r) { r.m_Bezeichnung = "unbekannt"; });
  Record(3, 110121, "", "", [](ZmvFormular& r) { r.m_Bezeichnung = PtString(); });  // client master data
  Alle();
  EXPECT_EQ(Nummern(), (std::vector<uint32_t>{1, 3}));
  EXPECT_EQ(daten->Select(12, "unbekannt"), 0);
  EXPECT_EQ(Nummern(), (std::vector<uint32_t>{}));
}

TEST_F(FormularDatenTest, ConditionsOfASeriesRunTogether) {
  Record(1, 100, "Schmidt", "Anna");
  Record(2, 101, "Schmidt", "Anna");
  Record(3, 100, "Weber", "Anna");
  Alle();
  // The first request of a series only adds its condition.
  EXPECT_EQ(daten->Select(10, "Schmidt|AND"), 0);
  // The set still holds the result of Alle, although the request above answered 0; that result
  // does not tell whether a filter ran.
  EXPECT_EQ(Nummern(), (std::vector<uint32_t>{1, 2, 3}));
  // This request lacks "|AND", so both conditions run: record 2 fails on the description and
  // record 3 on the name.
  EXPECT_EQ(daten->Select(12, "Mitgliedsbescheinigung"), 0);
  EXPECT_EQ(Nummern(), (std::vector<uint32_t>{1}));

  // The next series starts from nothing.
  EXPECT_EQ(daten->Select(11, "Anna"), 0);
  // Had "Schmidt" stayed in force, record 3, Weber, would be missing.
  EXPECT_EQ(Nummern(), (std::vector<uint32_t>{1, 2, 3}));

  // A request for an unknown field adds nothing but runs the series; a
  // sort key of the series orders the filter's result.
  EXPECT_EQ(daten->Select(5, std::string(kAb) + "|AND"), 0);
  EXPECT_EQ(daten->Select(10, "Schmidt|AND"), 0);
  EXPECT_EQ(daten->Select(99, "egal"), 0);
  // Descending by number puts 2 before 1, although the sort was requested before the condition.
  EXPECT_EQ(Nummern(), (std::vector<uint32_t>{2, 1}));

  // "|AND" at the very start ends the series too.
  EXPECT_EQ(daten->Select(10, "Weber|AND"), 0);
  // With nothing in front of it, "|AND" does not continue the series: the value is the empty text
  // and the collected "Weber" runs with it.
  EXPECT_EQ(daten->Select(11, "|AND"), 0);
  EXPECT_EQ(Nummern(), (std::vector<uint32_t>{}));  // Weber and an empty first name
}

TEST_F(FormularDatenTest, SortsReorderTheCurrentResult) {
  Record(2, 101, "Adam", "Zoe", [](ZmvFormular& r) {
    r.m_DatumVon = PtDate(1, 1, 2021);
    r.m_DateErstellt = PtDate(3, 1, 2021);
  });
  Record(1, 100, "Berg", "Yann", [](ZmvFormular& r) {
    r.m_DatumVon = PtDate(1, 2, 2021);
    r.m_DateErstellt = PtDate(2, 1, 2021);
  });
  Record(3, 100, "Cramer", "Xaver", [](ZmvFormular& r) {
    r.m_DatumVon = PtDate(1, 3, 2021);
    r.m_DateErstellt = PtDate(1, 1, 2021);
  });
  EXPECT_EQ(daten->Select(10, "Cramer"), 0);
  // A filter starts from the client's forms, so this request widens the set from Cramer alone to
  // all three records.
  EXPECT_EQ(daten->Select(0, PtString(u.Mandant()->GetMandantID())), 0);
  Record(4, 100, "Dorn", "Wim");  // not in the result: a sort runs no filter
  struct Fall {
    int feld;
    std::vector<uint32_t> auf;
  };
  // The stored values run against each other so that each sort shows its own key. By first name,
  // for example, Xaver, Yann, Zoe gives 3, 1, 2, while by last name Adam, Berg, Cramer gives 2, 1,
  // 3.
  const Fall faelle[] = {
      {2, {1, 3, 2}},   // form id, then the stored order
      {3, {2, 1, 3}},  {5, {1, 2, 3}}, {10, {2, 1, 3}},
      {11, {3, 1, 2}}, {13, {3, 1, 2}},
  };
  for (const auto& f : faelle) {
    EXPECT_EQ(daten->Select(f.feld, kAuf), 0);
    EXPECT_EQ(Nummern(), f.auf) << f.feld << " aufsteigend";
    EXPECT_EQ(daten->Select(f.feld, kAb), 0);
    // Descending is the mirror of ascending only while the keys differ. For field 2 the mirror of
    // 1, 3, 2 would be 2, 3, 1, but records 1 and 3 share form id 100 and stay in their order.
    std::vector<uint32_t> ab(f.auf.rbegin(), f.auf.rend());
    if (f.feld == 2) ab = {2, 1, 3};  // equal form ids keep the stored order
    EXPECT_EQ(Nummern(), ab) << f.feld << " absteigend";
  }
}

TEST_F(FormularDatenTest, StatisticsOfficesFormsOrAllOthers) {
  // The records leave m_FormularTyp untouched: the request on field 7 goes by the form id, here
  // 4306, 4406 and 4507, and not by the value of that member.
  Record(1, 4306);
  Record(2, 4406);  // not visible, still one of them
  Record(3, 4507);
  Record(4, 100);
  Record(5, 110121);
  EXPECT_EQ(daten->Select(7, "1"), 0);
  EXPECT_EQ(Nummern(), (std::vector<uint32_t>{1, 2, 3}));
  EXPECT_EQ(daten->Select(7, "0"), 0);
  EXPECT_EQ(Nummern(), (std::vector<uint32_t>{4, 5}));
  // Together with another condition of the series.
  EXPECT_EQ(daten->Select(5, "2|AND"), 0);
  EXPECT_EQ(daten->Select(7, "7"), 0);
  // The value 7 acts like 1, as any of the three forms is record 2 only together with the number
  // condition.
  EXPECT_EQ(Nummern(), (std::vector<uint32_t>{2}));
  EXPECT_EQ(daten->Select(7, kAb), 0);
  // The sort text is not read as a number on this field: taken as 0 it would have selected records
  // 4 and 5.
  EXPECT_EQ(Nummern(), (std::vector<uint32_t>{2}));
}

TEST_F(FormularDatenTest, NoConditionOutlivesItsSeries) {
  Record(1, 100, "Schmidt", "Anna");
  Record(2, 100, "Weber", "Anna");
  Record(3, 100, "Schmidt", "Jürgen");
  Record(4, 110121, "Schmidt", "Anna");
  // The temporary pointer from Record lives until the end of the whole statement, so the reference
  // stays valid during Meldung.
  Meldung(*Record(5, 110121, "Schmidt", "Jürgen"), 128, false, PtDateTime(1, 3, 2021, 8, 0, 0));
  Alle();

  // Without the client's database nothing runs, and the series is over.
  RQManager* vorher = RQManager::SetCurrentRQManager(nullptr);
  EXPECT_EQ(daten->Select(10, "Weber"), 0);
  // The manager is put back at once, since the requests that follow need the database again. The
  // failed run answered 0 and left the set as it was.
  RQManager::SetCurrentRQManager(vorher);
  EXPECT_EQ(Nummern(), (std::vector<uint32_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(daten->Select(11, "Jürgen"), 0);
  // A leftover "Weber" condition would make this result empty, because the only Weber has the
  // first name Anna.
  EXPECT_EQ(Nummern(), (std::vector<uint32_t>{3, 5}));

  // A series ending in the send-date sort runs its conditions first.
  Alle();
  EXPECT_EQ(daten->Select(10, "Schmidt|AND"), 0);
  EXPECT_EQ(daten->Select(16, kAb), 0);
  // Only record 5 has a send date and leads in descending order; 1, 3 and 4 share the zero
  // date-time and keep their order. Record 2 was removed by the name condition before the sort.
  EXPECT_EQ(Nummern(), (std::vector<uint32_t>{5, 1, 3, 4}));
  EXPECT_EQ(daten->Select(11, "Anna"), 0);
  // Record 2, Weber, is back, so "Schmidt" ended with its series even though a sort closed it.
  EXPECT_EQ(Nummern(), (std::vector<uint32_t>{1, 2, 4}));
}

// --- the list of captions --------------------------------------------------------

TEST_F(FormularDatenTest, ListOfCaptions) {
  // The list is returned by value with one entry per field. SetFormularData is static and writes
  // into the list it is given, answering whether it found an entry.
  std::vector<ZMVFormularDaten::FormularFeld> liste = daten->CreateFormular();
  ASSERT_EQ(liste.size(), 17u);
  for (const ZMVFormularDaten::FormularFeld& feld : liste) {
    EXPECT_EQ(feld.m_sBez, "");
    EXPECT_TRUE(feld.m_Wert.IsEmpty());
  }
  // Every caption is empty: only the empty name finds an entry, the first.
  EXPECT_FALSE(ZMVFormularDaten::SetFormularData(liste, "Name", TVariant("x")));
  EXPECT_TRUE(ZMVFormularDaten::SetFormularData(liste, "", TVariant(5L)));
  EXPECT_EQ(liste[0].m_Wert.AsLong(), 5);
  EXPECT_TRUE(liste[1].m_Wert.IsEmpty());
}
