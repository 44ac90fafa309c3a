/*
 * Answers the cells of a list from the result set m_Set and turns requests made field by field
 * into one query. Select gathers conditions in m_pQuery until the last request of a series, then
 * RunQuery refills or reorders m_Set, which Get with a TVariant reads. So rows exist only after a
 * filter has run. Field 16 has no record member: its text and its sort key come from a message
 * lookup through Status, and its order is made in SortBySendeDatum outside the query.
 */
#include "formzmv/zmvformulardaten.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <utility>
#include <vector>

#include "bbase/zmvfunc.h"
#include "formzmv/tzmvformular.h"
#include "prjzmvip/tzmvproject.h"
#include "stammkern/stammkern.h"
#include "trq/tmandant.h"
#include "trq/tmonatjahr.h"
#include "vakit/messagequeue.h"
#include "zmventgelt/zmventgelt.h"
#include "zmvxml/zmvxml.h"

// The position of a row is its field number: MapNameToField returns the index, and Get and Select
// switch on it. A new row must stand at the place of its Feld value, with kAnzahlFelder raised to
// match.
const ZMVFormularDaten::FeldBeschreibung ZMVFormularDaten::s_FieldTable[kAnzahlFelder] = {
    {"m_TopfID", 4, "Mandanten Id"},
    {"m_Type", 4, "Formular Typ"},
    {"m_ArbeitnehmerID", 4, "Formular ID"},
    {"m_DatumVon", 8, "Datum Von"},
    {"m_DatumBis", 8, "Datum Bis"},
    {"m_ID", 4, "Topf Id"},
    {"m_wProjNr", 4, "Projektnummer"},
    {"m_FormularTyp", 4, "Mandant(0) oder AN(1)"},
    {"m_dwKey", 4, "Schlüssel"},
    {"m_wKey", 4, "Lfd. Nr"},
    {"m_Name", 2, "Name"},
    {"m_Vorname", 2, "Vorname"},
    {"m_Bezeichnung", 2, "Formularbezeichnung"},
    {"m_DateErstellt", 8, "Datum erstelle"},
    {"m_DateGaendert", 8, "Datum geandert"},
    {"m_DateGedruckt", 8, "Datum gedruckt"},
    {"m_GesendetAm", 8, "Gesendet Am"},
};

namespace {

constexpr const char* kUnd = "|AND";
constexpr int kKategorieEEL = ZMVXMLDefinition::eEEL;
constexpr int kKategorieBEA = ZMVXMLDefinition::eBEA;

// The leading whole number of a condition: optional blanks, an optional
// sign, decimal digits; 0 without digits. A number too long for the type
// saturates, and so fits no record member.
long long LeadingNumber(const PtString& text) { return text.ToInt64(); }

// Whether a record member of that maximum can hold the number.
bool Passt(long long n, unsigned long long max) { return n >= 0 && static_cast<unsigned long long>(n) <= max; }

// A condition that holds for no record: an empty bracket.
void Nichts(ZmvFormularQuery& query) {
  // Leaving the condition out instead would widen the result, because the other conditions of the
  // series would then decide alone.
  query.OpenBracket();
  query.CloseBracket();
}

// The message status of a stored record, as the message functions see it.
void Status(TZMVProject* projekt, const std::shared_ptr<ZmvFormular>& record, PtDateTime& datum,
            ZMVFunc::FormularStatus& status) {
  // projekt is dereferenced unchecked, so the caller must have tested it and its XML definition
  // first.
  ZMVEntgelt entgelt(projekt, TMonatJahr(PtDate::Null()), false);
  TRef<TZMVFormular> formular(new TZMVFormular(record, projekt->GetXMLDefinition()));
  PtString text;
  // Preset because GetFormularStatus can return without writing its outputs; for the same reason
  // the callers start datum as the null date-time.
  status = ZMVFunc::eNichtErstellt;
  entgelt.GetFormularStatus(formular.Get(), datum, text, status);
}

// A record the caller keeps alive, handed to the form without ownership.
std::shared_ptr<ZmvFormular> Geliehen(ZmvFormular* record) {
  // The aliasing constructor with an empty owner yields a pointer without a control block, so
  // dropping the last copy deletes nothing. A plain shared_ptr on the raw pointer would destroy
  // the caller's record.
  return std::shared_ptr<ZmvFormular>(std::shared_ptr<ZmvFormular>(), record);
}

}  // namespace

ZMVFormularDaten::ZMVFormularDaten(TMandant* mandant)
    : m_pMandant(mandant), m_pQuery(std::make_unique<ZmvFormularQuery>()) {
  if (m_pMandant) m_pMandant->Remember();
}

ZMVFormularDaten::~ZMVFormularDaten() {
  // The query goes while the client is still held; Forget comes last because it may give up the
  // final reference.
  m_pQuery.reset();
  if (m_pMandant) m_pMandant->Forget();
}

// --- fixed answers ---------------------------------------------------------------

int ZMVFormularDaten::GetFormatted(int, PtString&, int) { return 0; }
const char* ZMVFormularDaten::MapFieldToName(int) { return nullptr; }
int ZMVFormularDaten::GetFieldType(int) { return 0; }
PtString ZMVFormularDaten::GetFieldBez(int, bool) { return PtString(); }
int ZMVFormularDaten::GetFields() { return kAnzahlFelder; }
PtString ZMVFormularDaten::GetField(int) { return PtString(" "); }
int ZMVFormularDaten::Select(int, const PtDate&) { return 0; }
int ZMVFormularDaten::Get(int, TObject*&, int) { return 0; }
int ZMVFormularDaten::Get(int, unsigned long&, int) { return 0; }
int ZMVFormularDaten::Get(int, double&, int) { return 0; }
int ZMVFormularDaten::Get(int, PtDateTime&, int) { return 0; }
int ZMVFormularDaten::Get(int, PtTime&, int) { return 0; }
int ZMVFormularDaten::Get(int, PtDate&, int) { return 0; }
int ZMVFormularDaten::Get(int, PtString&, int) { return 0; }

int ZMVFormularDaten::MapNameToField(const char* name) {
  // A null name is searched as an empty text, so the comparison never sees a null pointer.
  PtString gesucht(name ? name : "");
  for (int i = 0; i < kAnzahlFelder; ++i)
    if (PtString(s_FieldTable[i].m_szName) == gesucht) return i;
  return -1;
}

// --- values ----------------------------------------------------------------------

int ZMVFormularDaten::Get(int field, TVariant& value, int record) {
  // Must precede the range check, which rejects every negative number.
  if (record == -1) return m_Set.GetNum();
  // The list keeps the record alive: a cell takes no share of it.
  const auto& records = m_Set.Records();
  // With three records, 0 to 2 are answered and 3 gives -1.
  if (record < 0 || static_cast<size_t>(record) >= records.size()) return -1;
  const std::shared_ptr<ZmvFormular>& r = records[static_cast<size_t>(record)];
  auto zahl = [&value](long long n) { value.Set(static_cast<long>(n)); };
  auto datum = [&value](const PtDate& d) { value.Set(PtDateTime(d, PtTime::Null())); };
  switch (field) {
    case eTopfID: zahl(r->m_TopfID); break;
    case eType: zahl(r->m_Type); break;
    case eArbeitnehmerID: zahl(r->m_ArbeitnehmerID); break;
    case eDatumVon: datum(r->m_DatumVon); break;
    case eDatumBis: datum(r->m_DatumBis); break;
    case eID: zahl(r->m_ID); break;
    case eProjNr: zahl(r->m_wProjNr); break;
    case eFormularTyp: zahl(r->m_FormularTyp); break;
    case eDwKey: zahl(r->m_dwKey); break;
    case eWKey: zahl(r->m_wKey); break;
    case eName: value.Set(r->m_Name); break;
    case eVorname: value.Set(r->m_Vorname); break;
    case eBezeichnung: value.Set(r->m_Bezeichnung); break;
    case eDateErstellt: datum(r->m_DateErstellt); break;
    case eDateGaendert: datum(r->m_DateGaendert); break;
    case eDateGedruckt: datum(r->m_DateGedruckt); break;
    // Nothing is cached: each read of this cell looks the message status up again.
    case eGesendetAm: value.Set(SendeStatus(r)); break;
    default:
      // The answer is 0 here too, and value stays as the caller passed it.
      GetMessageQueue() << error << "Feld mit der Nummer " << field << " existiert nicht!" << endl;
      break;
  }
  return 0;
}

// Gives an empty text unless the catalogue knows the form and its category is one of the two
// accepted. A sent message shows its date, a cancelled one "ST " and the date, and one merely
// created shows nothing.
PtString ZMVFormularDaten::SendeStatus(const std::shared_ptr<ZmvFormular>& record) {
  TRef<TZMVProject> projekt = TZMVProject::VonMandant(m_pMandant);
  if (!projekt || !projekt->GetXMLDefinition()) return PtString();
  ZMVXMLDefinition::FormularProp prop;
  if (projekt->GetXMLDefinition()->GetProperties(static_cast<long>(record->m_ArbeitnehmerID), prop) != 0)
    return PtString();
  if (prop.kategorie != kKategorieEEL && prop.kategorie != kKategorieBEA) return PtString();
  PtDateTime datum = PtDateTime::Null();
  ZMVFunc::FormularStatus status = ZMVFunc::eNichtErstellt;
  Status(projekt.Get(), record, datum, status);
  PtString praefix, text;
  // The status is tested, not the date, because GetFormularStatus already fills datum for a
  // message that is created but not sent.
  if (status != ZMVFunc::eNichtErstellt && status != ZMVFunc::eErstellt) ZMVFunc::ConvertDateTimeToString(datum, text);
  if (status == ZMVFunc::eStornierungBereitgestellt || status == ZMVFunc::eStorniert) praefix = "ST ";
  return praefix + text;
}

// --- requests --------------------------------------------------------------------

int ZMVFormularDaten::Select(int field, const PtString& text) {
  // The condition is the part before the first "|AND": "12|AND" gives und = 2, the condition "12",
  // zahl = 12 and sortFlag = 0.
  PtString bedingung = text;
  const int und = text.Find(kUnd);
  if (und >= 0) bedingung = text.Left(und);
  const long long zahl = LeadingNumber(bedingung);
  int sortFlag = 0;
  if (bedingung == "SortOrder::Ascending")
    sortFlag = 1;
  else if (bedingung == "SortOrder::Descending")
    sortFlag = -1;
  // Two encodings of the direction are in use: the query's SortBy calls take 0 for ascending and 1
  // for descending, while RunQuery and SortBySendeDatum take sortFlag with 1, -1 and 0 for no
  // sort.
  const int sortOp = sortFlag == -1 ? 1 : 0;
  const bool sortieren = sortFlag != 0;
  ZmvFormularQuery& q = *m_pQuery;

  // A whole-number condition: the member's equality, or nothing for a
  // number the member cannot hold.
  auto ganz = [&](unsigned long long max, auto setze) {
    // The range is tested before the narrowing cast in setze. For the 16-bit project number, 65537
    // would otherwise become 1 and select the records of project 1; here it selects none, as does
    // -1.
    if (Passt(zahl, max))
      setze(zahl);
    else
      Nichts(q);
  };
  auto datum = [&]() {
    // Starts as the null date, so the condition has a defined value whatever the conversion leaves
    // behind.
    PtDate d = PtDate::Null();
    ConvertStringToDate(bedingung, d, '.');
    return d;
  };
  constexpr unsigned long long k32 = std::numeric_limits<uint32_t>::max();
  constexpr unsigned long long k16 = std::numeric_limits<uint16_t>::max();

  switch (field) {
    case eTopfID:
      if (sortieren) q.SortBym_TopfID(sortOp);
      else ganz(k32, [&](long long n) { q.Setm_TopfID(static_cast<uint32_t>(n), PtQuery::eGleich); });
      break;
    case eType:
      if (sortieren) q.SortBym_Type(sortOp);
      else ganz(k32, [&](long long n) { q.Setm_Type(static_cast<uint32_t>(n), PtQuery::eGleich); });
      break;
    case eArbeitnehmerID:
      if (sortieren) q.SortBym_ArbeitnehmerID(sortOp);
      else ganz(k32, [&](long long n) { q.Setm_ArbeitnehmerID(static_cast<uint32_t>(n), PtQuery::eGleich); });
      break;
    case eID:
      if (sortieren) q.SortBym_ID(sortOp);
      else ganz(k32, [&](long long n) { q.Setm_ID(static_cast<uint32_t>(n), PtQuery::eGleich); });
      break;
    case eProjNr:
      if (sortieren) q.SortBym_wProjNr(sortOp);
      else ganz(k16, [&](long long n) { q.Setm_wProjNr(static_cast<uint16_t>(n), PtQuery::eGleich); });
      break;
    case eDwKey:
      if (sortieren) q.SortBym_dwKey(sortOp);
      else ganz(k32, [&](long long n) { q.Setm_dwKey(static_cast<uint32_t>(n), PtQuery::eGleich); });
      break;
    case eWKey:
      if (sortieren) q.SortBym_wKey(sortOp);
      else ganz(k16, [&](long long n) { q.Setm_wKey(static_cast<uint16_t>(n), PtQuery::eGleich); });
      break;
    case eDatumVon:
      if (sortieren) q.SortBym_DatumVon(sortOp);
      else q.Setm_DatumVon(datum(), PtQuery::eGleich);
      break;
    case eDatumBis:
      if (sortieren) q.SortBym_DatumBis(sortOp);
      else q.Setm_DatumBis(datum(), PtQuery::eGleich);
      break;
    case eDateErstellt:
      if (sortieren) q.SortBym_DateErstellt(sortOp);
      else q.Setm_DateErstellt(datum(), PtQuery::eGleich);
      break;
    case eDateGaendert:
      if (sortieren) q.SortBym_DateGaendert(sortOp);
      else q.Setm_DateGaendert(datum(), PtQuery::eGleich);
      break;
    case eDateGedruckt:
      if (sortieren) q.SortBym_DateGedruckt(sortOp);
      else q.Setm_DateGedruckt(datum(), PtQuery::eGleich);
      break;
    case eName:
      if (sortieren) q.SortBym_Name(sortOp);
      else q.Setm_Name(bedingung, PtQuery::eGleich);
      break;
    case eVorname:
      if (sortieren) q.SortBym_Vorname(sortOp);
      else q.Setm_Vorname(bedingung, PtQuery::eGleich);
      break;
    case eBezeichnung:
      if (sortieren) q.SortBym_Bezeichnung(sortOp);
      else q.Setm_Bezeichnung(bedingung, PtQuery::eGleich);
      break;
    case eFormularTyp:
      // Bypasses the range check, since only zero or non-zero counts: "7" acts like "1", and a
      // text without digits like "0".
      if (sortieren) q.SortBym_FormularTyp(sortOp);
      else SelectFormularTyp(&q, zahl != 0 ? 1 : 0);
      break;
    default:
      // eGesendetAm ends up here because the query has no member for it; it is handled after the
      // switch.
      break;
  }

  // Only the last request of a series (no "|AND" after its first
  // character) runs the series.
  if (und > 0) {
    // The send-date order of a request within a series is made at once.
    if (field == eGesendetAm) SortBySendeDatum(sortFlag);
    // m_pQuery keeps its conditions for the next request of the series.
    return 0;
  }
  int rc = 0;
  // A send-date request on its own leaves the query empty, so the present list is only reordered.
  // Conditions gathered earlier must run first, because the reordering works on their result.
  if (field != eGesendetAm || !q.IsEmpty()) {
    // The sortFlag of the last request decides for the whole series whether RunQuery searches the
    // database or only works on m_Set.
    PtBase* base = m_pMandant ? GetStammkernStDbTools()->GetMandantbase(m_pMandant->GetMandantNr()) : nullptr;
    // Without the database nothing can run; the series ends all the same,
    // so that its conditions do not act on the next one.
    if (base) rc = RunQuery(base, sortFlag);
    q.Clear();
  }
  if (field == eGesendetAm) SortBySendeDatum(sortFlag);
  return rc;
}

int ZMVFormularDaten::RunQuery(PtBase* base, int sortFlag) {
  // The exclusion added below is not needed on this path, as the rows in m_Set come from a filter
  // that already applied it.
  if (sortFlag != 0) return m_pQuery->RunOn(m_Set);  // unsorted list on an error
  // Emptied before the search, so a failure cannot leave the rows of an earlier filter on display.
  m_Set.RemoveAll();
  ZmvFormularAllSet alle(base);
  // Without the employee-data forms, in the same query.
  ZmvFormularQuery query = *m_pQuery;
  // Set on the copy, so m_pQuery holds just the conditions the requests asked for.
  query.SetAlwaysm_Bezeichnung("unbekannt", PtQuery::eUngleich);
  int rc = alle.Query(query, m_Set);
  if (rc != 0) {
    // No half result.
    m_Set.RemoveAll();
    return rc;
  }
  return rc;
}

// Does not compare m_FormularTyp but adds one condition on the catalogue id per form of the
// category. For the ids 5 and 9, value 1 gives "5 or 9" in a bracket, and value 0 gives "not 5 and
// not 9".
int ZMVFormularDaten::SelectFormularTyp(ZmvFormularQuery* query, int value) {
  if (!query) return -1;
  const int code = value != 0 ? PtQuery::eGleich : PtQuery::eUngleich;
  TRef<TZMVProject> projekt = TZMVProject::VonMandant(m_pMandant);
  // Without a project or its catalogue no condition is added, and the series runs with its other
  // conditions.
  if (!projekt || !projekt->GetXMLDefinition()) return 0;
  ZMVXMLDefinition* katalog = projekt->GetXMLDefinition();
  const PtString kategorie(ZMVXMLDefinition::Kategorie2Text(ZMVXMLDefinition::eStatistischeAemter));
  // The statistics offices' forms are alternatives of one bracket (a
  // bracket without forms selects nothing); "not one of them" joins the
  // inequalities by "and".
  if (code == PtQuery::eGleich) query->OpenBracket();
  // Spans the whole outer loop: only the very first id goes without an operator before it.
  bool erste = true;
  // Ends at the first value without a form in the category: with forms at 2006 and 2007 and none
  // at 2008, it stops at 2008 and looks no further. An id met again under a later value only
  // repeats its condition, which changes nothing.
  for (long vj = 2006;; ++vj) {
    long id = 0;
    PtString name;
    long n = 0;
    for (; katalog->GetFormularAt(vj, kategorie, n, id, name, false) == 0; ++n) {
      if (code == PtQuery::eGleich && !erste) query->SetBoolOp(2);
      query->Setm_ArbeitnehmerID(static_cast<uint32_t>(id), code);
      erste = false;
    }
    if (n == 0) break;
  }
  if (code == PtQuery::eGleich) query->CloseBracket();
  return 0;
}

int ZMVFormularDaten::ConvertStringToDate(const PtString& text, PtDate& date, char separator) {
  return TZMVFormular::ConvertStringToDate(text, date, separator);
}

// --- the list of captions ------------------------------------------------------

std::vector<ZMVFormularDaten::FormularFeld> ZMVFormularDaten::CreateFormular() {
  std::vector<FormularFeld> list;
  list.reserve(kAnzahlFelder);
  // Entries stand in field-number order, so entry 10 belongs to eName. GetFieldBez is virtual, so
  // an overriding class supplies the captions.
  for (int i = 0; i < kAnzahlFelder; ++i) list.push_back(FormularFeld{GetFieldBez(i, false), TVariant()});
  return list;
}

bool ZMVFormularDaten::SetFormularData(std::vector<FormularFeld>& list, const char* name, TVariant value) {
  const PtString gesucht(name ? name : "");
  for (FormularFeld& feld : list) {
    if (feld.m_sBez == gesucht) {
      // The value is moved out, so the search has to end here; a later entry with the same caption
      // stays unchanged.
      feld.m_Wert = std::move(value);
      return true;
    }
  }
  return false;
}

// --- send date ---------------------------------------------------------------------

PtDateTime ZMVFormularDaten::SendeDatum(TMandant* mandant, ZmvFormular* record) {
  PtDateTime datum = PtDateTime::Null();
  if (!record) return datum;
  TRef<TZMVProject> projekt = TZMVProject::VonMandant(mandant);
  if (!projekt || !projekt->GetXMLDefinition()) return datum;
  ZMVXMLDefinition::FormularProp prop;
  // Narrower than SendeStatus: a form of category eBEA can show a text in field 16 but sorts with
  // the null date-time.
  if (projekt->GetXMLDefinition()->GetProperties(static_cast<long>(record->m_ArbeitnehmerID), prop) != 0 ||
      prop.kategorie != kKategorieEEL)
    return datum;
  ZMVFunc::FormularStatus status = ZMVFunc::eNichtErstellt;
  Status(projekt.Get(), Geliehen(record), datum, status);
  return datum;
}

PtDateTime ZMVFormularDaten::GetSendeDatum(ZmvFormular* record) {
  // A static method has no m_pMandant, so the client is the current one of the RQManager.
  // SortBySendeDatum uses the client of its own object, which may be a different one.
  RQManager* ws = GetCurrentRQManager();
  return SendeDatum(ws ? ws->GetCurrentMandant() : nullptr, record);
}

bool ZMVFormularDaten::SortSendeDatum(ZmvFormular* a, ZmvFormular* b) {
  // Strictly less, as a sort comparator requires. Each comparison costs two lookups, which
  // SortBySendeDatum avoids by fetching the dates beforehand.
  return GetSendeDatum(a).Compare(GetSendeDatum(b)) < 0;
}

void ZMVFormularDaten::SortBySendeDatum(int order) {
  // Each record's send date is looked up once for the whole sort, from the
  // message orders of this data source's client.
  std::vector<std::pair<PtDateTime, std::shared_ptr<ZmvFormular>>> liste;
  for (long pos = 0;; ++pos) {
    std::shared_ptr<ZmvFormular> r = m_Set.GetAt(pos);
    if (!r) break;
    liste.emplace_back(SendeDatum(m_pMandant, r.get()), r);
  }
  // liste holds a share of each record, so emptying the set does not release them.
  m_Set.RemoveAll();
  const bool absteigend = order == -1;
  std::stable_sort(liste.begin(), liste.end(), [absteigend](const auto& a, const auto& b) {
    // Descending swaps the operands instead of reversing the result, so equal dates keep their
    // list order. Records A, B, C dated the 5th, 7th and 5th become B, A, C; a reversed ascending
    // list would give B, C, A. Any order but -1 sorts ascending.
    return absteigend ? b.first.Compare(a.first) < 0 : a.first.Compare(b.first) < 0;
  });
  for (auto& [datum, r] : liste) m_Set.Append(std::move(r));
}
