/*
 * Builds, orders, walks and changes a list of the client's stored forms. A filter turns form
 * numbers of the definition into a query, which is kept as the selection for later sorting,
 * narrowing and paging. The list then holds either all its rows or just one page of them, and Satz
 * finds the record of a position in both cases. Columns without a database key are sorted in
 * memory by the comparison functions at the end, which share one process-wide direction. The
 * creating methods take the project lock, then open a store unit in which the number is read and
 * the record stored.
 */
#include "formzmv/tzmvformularset.h"

#include <cstdlib>
#include <memory>

#include "bbase/zmvfehler.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularmanager.h"
#include "bbase/datuebtyp.h"
#include "bbase/zmvfunc.h"
#include "bbase/zmvsplitstring.h"
#include "objdb/pterr.h"
#include "stammkern/notiz.h"
#include "vakit/ergebnis.h"
#include "zmventgelt/zmventgelt.h"
#include "zmvxml/zmvxml.h"
#include "prjzmvip/tzmvproject.h"
#include "trq/tmandant.h"
#include "trq/tmonatjahr.h"
#include "vakit/messagequeue.h"
#include "vakit/tsortlist.h"

namespace {

// Kept for the whole process because the comparison functions get no direction passed to them.
// Sorting one list therefore also sets the direction that the comparisons of another list will
// use.
bool& SortAbsteigend() {
  static bool absteigend = false;
  return absteigend;
}

// Error line led by the source position.
constexpr const char* kFehlerOrtSatz = "formzmv/tzmvformularset.cpp";

// The form whose year the creation year's order takes as 0.
const char* const kBetriebseroeffnung = "Betriebseröffnungsbogen";

const char* const kKeineTopfID = "Fehler beim Abspeichern des Formulars, Mandanten-TopfID nicht gefunden.";
const char* const kGeoeffnet =
    "Formular kann nicht gelöscht werden, es ist vermutlich geöffnet und muß vor dem Löschen geschlossen werden.";
const char* const kSperrFehler = "Fehler beim Sperren des Formulars.";

// Answers the result of a comparison of two ordered values by the process-wide
// direction.
template <typename T>
int Vergleich(const T& a, const T& b) {
  // Needs nothing but the less-than operator, so it also serves pairs and byte texts. 3 against 5
  // gives -1 ascending and 1 descending; equal values give 0 either way.
  int r = a < b ? -1 : (b < a ? 1 : 0);
  return SortAbsteigend() ? -r : r;
}

// The pointer must have entered the sort list as a TZMVFormular*, not as a TObject*, because a
// cast from void* adjusts nothing. SortiereImSpeicher casts before it adds.
TZMVFormular* F(void* p) { return static_cast<TZMVFormular*>(p); }

unsigned long AN(TZMVFormular* f) {
  unsigned long an = 0;
  f->GetAN(0, an);
  return an;
}

// The year comes first in the pair despite the function's name, so December 2023 sorts before
// January 2024. The day is left out.
std::pair<int, int> MonatJahr(const PtDate& d) { return {d.Year(), d.Month()}; }

}  // namespace

// --- ProgressText -------------------------------------------------------------

ProgressText::ProgressText(const PtString& text, int total)
    : m_text(text), m_nTotal(total), m_pManager(GetCurrentRQManager()) {
  // Without a manager there is nowhere to show anything; the total of 0 makes each Step return
  // early.
  if (m_pManager)
    m_pManager->ShowProgress(m_text, 0);
  else
    m_nTotal = 0;
}

ProgressText::~ProgressText() {
  if (m_pManager) m_pManager->ShowProgress(PtString(), 0);
}

void ProgressText::Step() {
  ++m_nStep;
  if (m_nTotal == 0) return;
  // The total is an estimate and is extended once it is reached, so the display stays below 100
  // percent. With a total of 20, step 19 shows 95; step 20 raises the total to 30 and shows 66.
  if (m_nStep >= m_nTotal) m_nTotal = m_nStep + 10;
  if (m_pManager) m_pManager->ShowProgress(m_text, m_nStep * 100 / m_nTotal);
}

// --- Construction -------------------------------------------------------------

TZMVFormularSet::TZMVFormularSet(TZMVFormularManager* manager) : m_pManager(manager) {
  if (m_pManager) {
    m_pManager->Remember();
    // The definition comes only from a manager with a project. Filter, CreateFormular and
    // CreateANDatenFormular do nothing without it.
    if (m_pManager->GetProject()) m_pDefinition = m_pManager->GetProject()->GetXMLDefinition();
  }
}

TZMVFormularSet::~TZMVFormularSet() = default;

unsigned long TZMVFormularSet::MandantID() const { return m_pManager ? m_pManager->GetMandantID() : 0; }

ZmvFormularAllSet* TZMVFormularSet::AllSet() const { return m_pManager ? m_pManager->GetAllSet() : nullptr; }

bool TZMVFormularSet::IsSortAbsteigend() { return SortAbsteigend(); }

// --- Filters ------------------------------------------------------------------

int TZMVFormularSet::Filter(int vj, PtString& kategorie) {
  // An empty category becomes an empty list, which the other Filter takes as all main categories
  // of the year.
  return Filter(vj, kategorie.IsEmpty() ? std::vector<PtString>{} : std::vector<PtString>{kategorie});
}

int TZMVFormularSet::Filter(int vj, const std::vector<PtString>& kategorien) {
  m_nPos = 0;
  if (!m_pManager || !m_pManager->GetProject() || !AllSet() || !m_pDefinition) return 0;
  // The project's rights decide which years and main categories the definition lists, so forms of
  // a project the person has no right to do not enter the query through them.
  ZMVProjectRights rechte = m_pManager->GetProject()->GetProjects();
  ZMV_Projects projects;
  projects.lohn = rechte.lohn;
  projects.steuer = rechte.steuer;
  m_list.RemoveAll();

  ZmvFormularQuery query;
  query.Setm_TopfID(static_cast<uint32_t>(MandantID()));
  query.Setm_Type(0);
  PtStringCSet jahre;
  m_pDefinition->EnumVJ(jahre, &projects);
  if (!kategorien.empty()) {
    // Categories are added to those of earlier calls, each once: filtering by one category and
    // then by another lists both. A call without categories replaces them all.
    for (const PtString& kategorie : kategorien) {
      bool da = false;
      for (const auto& k : m_Kategorien) da = da || k == kategorie;
      if (!da) m_Kategorien.push_back(kategorie);
    }
  } else {
    PtStringCSet haupt;
    m_pDefinition->EnumHauptKategorien(vj, haupt, &projects);
    m_Kategorien.assign(haupt.begin(), haupt.end());
  }
  // The bracket holds the form numbers as alternatives. Without it they would not stay subject to
  // the conditions on client and type.
  query.OpenBracket();
  bool erste = true;
  std::vector<uint32_t> arten;  // the form numbers of the list
  for (const PtString& jahr : jahre) {
    long j = jahr.ToLong();
    if (vj != 0 && j != vj) continue;
    for (const PtString& kat : m_Kategorien) {
      for (const long id : m_pDefinition->GetFormularIds(j, kat, false)) {
        if (!erste) query.SetBoolOp(2);
        query.Setm_ArbeitnehmerID(static_cast<uint32_t>(id));
        arten.push_back(static_cast<uint32_t>(id));
        erste = false;
      }
    }
  }
  query.CloseBracket();
  if (m_nLadeAN >= 0) query.Setm_dwKey(static_cast<uint32_t>(m_nLadeAN));
  // Kept before any sort key is added, so that a later sort or page query can start from the bare
  // selection and put its own order on it.
  m_auswahl = query;
  m_bSeiten = false;
  m_nSeiteAb = -1;
  m_leser.reset();  // another list or order: no row of it known
  // Without a category the bracket above is empty, so nothing is asked and the list stays empty.
  if (m_Kategorien.empty()) return 0;
  // Read by pages unless the order is the employee list's, which only
  // memory knows.
  if (m_nSeite > 0 && !(m_ladeSortierung && m_ladeSortierung->first == eSortANListe)) {
    // In page mode this call loads no row. It only counts them; Satz fetches a page when a
    // position is asked for.
    if (m_ladeSortierung) m_eSortSpalte = m_ladeSortierung->first;
    // The client's forms of the category are counted from the numbers the
    // database keeps of each form number; one employee's by his index.
    const int rc = ZaehleSeiten(query, m_nLadeAN < 0 ? &arten : nullptr);
    if (rc != 0) ZMVFehler(kFehlerOrtSatz, PtString("Query - Fehler ") + PtString(rc));
    return rc;
  }
  // SortSchluessel does two things here: it puts the order into the query, so it must run before
  // the query does, and it tells whether the column has a database key at all. If not, the rows
  // are sorted after loading.
  const bool imSpeicher = m_ladeSortierung && !SortSchluessel(m_ladeSortierung->first, m_ladeSortierung->second, query);
  int rc = AllSet()->Query(query, m_list);
  if (rc != 0) ZMVFehler(kFehlerOrtSatz, PtString("Query - Fehler ") + PtString(rc));
  if (m_ladeSortierung) m_eSortSpalte = m_ladeSortierung->first;
  if (rc == 0 && imSpeicher) SortiereSpalteImSpeicher(m_ladeSortierung->first);
  return rc;
}

// Changes nothing in a list already loaded into memory; the order is used by the next Filter.
void TZMVFormularSet::SetLadeSortierung(SortMarker spalte, bool absteigend) {
  m_ladeSortierung = std::make_pair(spalte, absteigend);
}

ZmvFormularQuery TZMVFormularSet::SeitenAbfrage() const {
  ZmvFormularQuery query = Auswahl();
  if (!m_ladeSortierung) return query;
  const auto [spalte, absteigend] = *m_ladeSortierung;
  // SortSchluessel has to be called first even for this column, since it also sets the direction.
  // The form named here counts as year 0, which gives the same order as ZMVSortFormularKJ_WJ does
  // in memory.
  if (!SortSchluessel(spalte, absteigend, query) && spalte == eSortKJ_WJ)
    query.SortBym_NotizZahl(TZMVFormular::kNotizErstellungsJahr, absteigend ? 1 : 0, PtString(kBetriebseroeffnung));
  return query;
}

// Switches the list to page mode, but only once the count has succeeded: after a failure rows and
// mode are as they were. With arten the stored counts per form number are summed, which fits only
// a selection not narrowed by employee or name.
int TZMVFormularSet::ZaehleSeiten(const ZmvFormularQuery& query, const std::vector<uint32_t>* arten) {
  long anzahl = 0;
  const int rc = arten ? AllSet()->ZaehleArten(static_cast<uint32_t>(MandantID()), 0, *arten, anzahl)
                       : query.Count(AllSet()->GetBase(), anzahl);
  if (rc != 0) return rc;
  m_list.RemoveAll();
  m_nSeiteAb = -1;
  m_leser.reset();  // another list or order: no row of it known
  m_nAnzahl = anzahl;
  m_bSeiten = true;
  return 0;
}

std::shared_ptr<ZmvFormular> TZMVFormularSet::Satz(long pos) {
  if (!m_bSeiten) return m_list.GetAt(pos);
  if (pos < 0 || pos >= m_nAnzahl) return nullptr;
  if (m_nSeiteAb < 0 || pos < m_nSeiteAb || pos >= m_nSeiteAb + m_list.GetNum()) {
    // Pages start at multiples of the page size: with 50 rows a page, position 120 loads the rows
    // from 100 on and is then row 20 of m_list.
    const long ab = pos / m_nSeite * m_nSeite;
    // Cleared before the read, so that after a failure no page counts as loaded and the next call
    // tries again.
    m_nSeiteAb = -1;
    // The reader is kept from page to page and made anew only after the selection or the order has
    // changed.
    if (!m_leser) m_leser.emplace(SeitenAbfrage().SeitenLeser());
    if (const int rc = AllSet()->QuerySeite(*m_leser, ab, m_nSeite, m_nAnzahl, m_list)) {
      ZMVFehler(kFehlerOrtSatz, PtString("Query - Fehler ") + PtString(rc));
      return nullptr;
    }
    m_nSeiteAb = ab;
  }
  return m_list.GetAt(pos - m_nSeiteAb);
}

// Turns a paged list into one held in memory, for sorts that need all rows at once. A list already
// in memory is left alone.
int TZMVFormularSet::LadeGanz() {
  if (!m_bSeiten) return 0;
  m_bSeiten = false;
  m_nSeiteAb = -1;
  ZmvFormularQuery query = SeitenAbfrage();
  // The list in memory keeps the load's order from here on.
  const int rc = AllSet()->Query(query, m_list);
  if (rc != 0) ZMVFehler(kFehlerOrtSatz, PtString("Query - Fehler ") + PtString(rc));
  return rc;
}

// Before any filter has run, the selection is all forms of the client, of whatever type.
ZmvFormularQuery TZMVFormularSet::Auswahl() const {
  if (m_auswahl) return *m_auswahl;
  ZmvFormularQuery query;
  query.Setm_TopfID(static_cast<uint32_t>(MandantID()));
  return query;
}

int TZMVFormularSet::FilterZuErstellendeMeldungen() {
  m_nPos = 0;
  if (!m_pManager || !m_pManager->GetProject() || !AllSet()) return 0;
  TZMVProject* project = m_pManager->GetProject();
  ZMV_Projects projects;
  projects.lohn = project->GetProjects().lohn;
  projects.steuer = 0;
  if (!projects.lohn) return 0;
  m_list.RemoveAll();
  m_bSeiten = false;
  m_nSeiteAb = -1;

  ZmvFormularQuery query;
  query.Setm_TopfID(static_cast<uint32_t>(MandantID()));
  query.Setm_Type(0);
  query.OpenBracket();
  PtStringCSet jahre;
  if (m_pDefinition) m_pDefinition->EnumVJ(jahre, &projects);
  bool erste = true;
  ZMVSplitString liste(DatUebTyp().GetFormularListe(), ";");
  for (PtString nummer; liste.GetNextToken(nummer) == 0;) {
    for (const PtString& jahr : jahre) {
      long j = jahr.ToLong();
      if (j < 2009) continue;
      // The form number is the list's number followed by two digits of the year: 1101 and 2010
      // give 110110. For 2009 the difference is 9, so a zero is put in front to give 110109 and
      // not 11019.
      PtString jj(j - 2000);
      if (jj.Len() < 2) jj = "0" + jj;
      if (!erste) query.SetBoolOp(2);
      query.Setm_ArbeitnehmerID(static_cast<uint32_t>((nummer + jj).ToLong()));
      erste = false;
    }
  }
  query.CloseBracket();
  m_auswahl = query;

  // Read into a list of its own, because only the forms that pass the check below go into m_list.
  ZmvFormularIndirectLSet gefunden;
  if (int rc = AllSet()->Query(query, gefunden)) return rc;
  ZMVEntgelt entgelt(project, TMonatJahr(), false);
  for (const auto& record : gefunden.Records()) {
    // The form object is needed only for the check; the list keeps the record, and the TRef gives
    // the form up at the end of each round.
    TRef<TZMVFormular> form(new TZMVFormular(record, m_pDefinition));
    bool bereitgestellt = false;
    PtString name;
    form->GetFormularName(name);
    if (!entgelt.IsMeldungOderStornoErstellt(form.Get(), bereitgestellt) && name != "unbekannt")
      m_list.Append(record);
  }
  return 0;
}

int TZMVFormularSet::Select(const PtString& nummer) {
  auto nr = static_cast<uint32_t>(nummer.ToLong());
  m_list.RemoveAll();
  m_bSeiten = false;
  m_nSeiteAb = -1;
  unsigned long topf = MandantID();
  if (!AllSet() || topf == 0) return 0;
  ZmvFormularQuery query;
  query.Setm_TopfID(static_cast<uint32_t>(topf));
  query.Setm_Type(0);
  query.Setm_ID(nr);
  m_auswahl = query;
  if (int rc = AllSet()->Query(query, m_list)) return rc;
  // No hit also answers 0, so the caller has to look at the number of rows. With several hits the
  // answer is -1, yet the rows stay in the list.
  return m_list.GetNum() > 1 ? -1 : 0;
}

void TZMVFormularSet::SetFilterAN(PtString filter) {
  if (filter.IsEmpty()) return;
  filter.Remove(',');
  filter.Remove(' ');
  // Only the rows of the list's load are asked, by its index; a list read
  // by pages is narrowed in its query.
  ZmvFormularQuery query = Auswahl();
  // A list in memory is narrowed by its rows, while a paged one gets a new selection and a new
  // count. If the count fails, the old selection comes back, so that later pages still match the
  // number of rows. In page mode m_auswahl is always set, because only Filter starts that mode.
  const auto narrowed = [&] {
    if (!m_bSeiten) return query.RunOn(m_list);
    const ZmvFormularQuery vorher = *m_auswahl;
    m_auswahl = query;
    const int rc = ZaehleSeiten(query);
    if (rc != 0) m_auswahl = vorher;
    return rc;
  };
  // A number is looked for as the employee number, any other text as surname or first name.
  if (isNumeric(filter.StrGet())) {
    query.Setm_dwKey(static_cast<uint32_t>(filter.ToLong()));
  } else {
    query.OpenBracket();
    query.Setm_Name(filter);
    query.SetBoolOp(2);
    query.Setm_Vorname(filter);
    query.CloseBracket();
  }
  // The list stays as it was when it cannot be narrowed.
  if (const int rc = narrowed()) ZMVFehler(kFehlerOrtSatz, PtString("Query - Fehler ") + PtString(rc));
}

// Builds a form object for each row, sorts these with compare and refills the list with their
// records. With nurJeArbeitnehmer only the first form of each employee number is kept, so compare
// must put equal numbers next to each other.
void TZMVFormularSet::SortiereImSpeicher(int (*compare)(void*, void*, TSortList*), const char* text,
                                         bool nurJeArbeitnehmer) {
  if (LadeGanz() != 0) return;  // said; the list stays as it was
  // Each row counts twice, once when it is read and once when it is put back.
  ProgressText progress(text, 2 * m_list.GetNum());
  TSortList sortiert(20, 0);
  sortiert.SetCompare(compare);
  std::vector<std::unique_ptr<TZMVFormular, void (*)(TZMVFormular*)>> formulare;
  for (long pos = 0;; ++pos) {
    if (!nurJeArbeitnehmer) progress.Step();
    TObject* obj = nullptr;
    if (GetAt(obj, pos) != 0) break;
    if (nurJeArbeitnehmer) progress.Step();
    auto* form = static_cast<TZMVFormular*>(obj);
    // Keeps the forms alive until the end of the method, since the sort list holds bare pointers.
    // They are reference-counted objects and are given up with Forget, not deleted.
    formulare.emplace_back(form, [](TZMVFormular* f) { f->Forget(); });
    sortiert.AddSorted(form);
  }
  // Must wait until all rows are read, because GetAt reads from this very list. The records
  // survive, as each form shares ownership of its own.
  m_list.RemoveAll();
  unsigned long vorher = 0;
  for (void* p : sortiert.Items()) {
    progress.Step();
    TZMVFormular* form = F(p);
    if (nurJeArbeitnehmer) {
      unsigned long an = AN(form);
      // Sorted numbers 0, 7, 7, 9 keep one form for 7 and one for 9; forms without an employee are
      // dropped.
      if (an != vorher && an != 0) m_list.Append(form->GetRecordRef());
      vorher = an;
    } else {
      m_list.Append(form->GetRecordRef());
    }
  }
}

void TZMVFormularSet::SetFilterANList() {
  SortiereImSpeicher(ZMVSortFormularANListe, "Arbeitnehmerliste wird aufgebaut...", true);
}

// Sets the direction in each case, also when it answers false, because the comparison functions
// read it afterwards. False means that the column has no key here and the query is unchanged.
bool TZMVFormularSet::SortSchluessel(SortMarker spalte, bool absteigend, ZmvFormularQuery& query) {
  SortAbsteigend() = absteigend;
  const int op = absteigend ? 1 : 0;
  switch (spalte) {
    case eSortANKey:
      query.SortBym_dwKey(op);
      query.SortBym_wKey(op);
      return true;
    case eSortName:
      query.SortBym_Name(op);
      query.SortBym_Vorname(op);
      return true;
    case eSortFormular: query.SortBym_Bezeichnung(op); return true;
    case eSortVon: query.SortBym_DatumVon(op); return true;
    case eSortBis: query.SortBym_DatumBis(op); return true;
    case eSortErstellt: query.SortBym_DateErstellt(op); return true;
    case eSortGeaendert: query.SortBym_DateGaendert(op); return true;
    case eSortGedruckt: query.SortBym_DateGedruckt(op); return true;
    default: return false;
  }
}

// Handles the two columns SortSchluessel has no key for. All rows are kept here, unlike in
// SetFilterANList, which uses the same comparison.
void TZMVFormularSet::SortiereSpalteImSpeicher(SortMarker spalte) {
  if (spalte == eSortANListe) SortiereImSpeicher(ZMVSortFormularANListe, "Liste wird neu sortiert...", false);
  if (spalte == eSortKJ_WJ) SortiereImSpeicher(ZMVSortFormularKJ_WJ, "Liste wird neu sortiert...", false);
}

int TZMVFormularSet::SortSpalte(SortMarker spalte, bool absteigend) {
  m_eSortSpalte = spalte;
  // The test relies on the order of the SortMarker values: columns must lie between eSortANKey and
  // eSortGedruckt to be accepted.
  if (spalte < eSortANKey || spalte > eSortGedruckt) {
    SortAbsteigend() = absteigend;  // an unknown column still sets the direction
    return -1;
  }
  // A list read by pages is read anew in the column's order (the creation
  // year too), page by page.
  if (m_bSeiten && spalte != eSortANListe) {
    // Nothing is read yet. Dropping page and reader makes the next Satz build its query with the
    // new order, while the count stays valid because the selection is the same.
    m_ladeSortierung = std::make_pair(spalte, absteigend);
    SortAbsteigend() = absteigend;
    m_list.RemoveAll();
    m_nSeiteAb = -1;
    m_leser.reset();  // another list or order: no row of it known
    return 0;
  }
  // Only the rows of the list's load are asked, by its index.
  ZmvFormularQuery query = Auswahl();
  // On a paged list only the employee list's order gets past the branch above; it has no key, so
  // the in-memory sort loads all rows first.
  if (!SortSchluessel(spalte, absteigend, query)) {
    SortiereSpalteImSpeicher(spalte);
    return 0;
  }
  const int rc = query.RunOn(m_list);
  if (rc != 0) ZMVFehler(kFehlerOrtSatz, PtString("Query - Fehler ") + PtString(rc));
  return rc;
}

// --- Cursor -------------------------------------------------------------------

int TZMVFormularSet::Cursor(TObject*& out, long pos) {
  // Each call makes a new form object that the caller must give up; two calls for one position
  // share the record but not the form. Without a record, out is left as it was.
  auto record = Satz(pos);
  if (!record) return -1;
  out = new TZMVFormular(record, m_pDefinition);
  return 0;
}

int TZMVFormularSet::GetFirst(TObject*& out) {
  if (Cursor(out, 0) != 0) return -1;
  m_nPos = 0;
  return 0;
}

int TZMVFormularSet::GetNext(TObject*& out) {
  // The position moves only after the record was found, so a failed step at the end leaves the
  // cursor on the last row.
  if (Cursor(out, m_nPos + 1) != 0) return -1;
  ++m_nPos;
  return 0;
}

int TZMVFormularSet::GetPrev(TObject*& out) {
  if (m_nPos == 0 || Cursor(out, m_nPos - 1) != 0) return -1;
  --m_nPos;
  return 0;
}

int TZMVFormularSet::GetLast(TObject*& out) {
  if (Cursor(out, GetNum() - 1) != 0) return -1;
  m_nPos = GetNum() - 1;
  return 0;
}

// Leaves the cursor where it is, so it can be used in the middle of a GetNext loop.
int TZMVFormularSet::GetAt(TObject*& out, long pos) { return Cursor(out, pos); }

// --- Creating -----------------------------------------------------------------

int TZMVFormularSet::CreateFormular(TZMVFormular*& out, long formularId, const PtString& fehlzeitArt,
                                    const PtDate& beginn, const PtDate& weiteres, const PtDate& letzterArbTag,
                                    const PtDate& ende, const Fuellung& fuelle) {
  if (!m_pManager || !m_pManager->GetProject() || !AllSet() || !m_pDefinition) return -1;
  unsigned long topf = MandantID();
  if (topf == 0) {
    ZMVFehler(kFehlerOrtSatz, kKeineTopfID);
    return -1;
  }
  TZMVProject* project = m_pManager->GetProject();
  // The project lock is held only while another workstation numbers a new
  // form: the caller may try again.
  if (const int rc = project->LockObject(); rc != 0) return rc == PtErrCode::LockedElsewhere ? rc : -1;

  // The new form is one unit: its number is read with the database's write
  // lock held, so a second workstation waits for this record, and record,
  // first values and update are committed together.
  PtStoreUnit einheit(AllSet()->GetBase());
  if (einheit.Begun() != 0) {
    // The unit that did not begin is the failure reported; the project's
    // lock goes either way.
    vakit::Verwirf(project->UnLockObject(), "the unit that did not begin is the failure reported");
    return -1;
  }
  PtString name;
  m_pDefinition->GetFormBezeichnung(formularId, name);
  auto record = std::make_shared<ZmvFormular>(AllSet()->GetBase());
  record->m_TopfID = static_cast<uint32_t>(topf);
  record->m_Type = 0;
  record->m_ArbeitnehmerID = static_cast<uint32_t>(formularId);
  // Has to be asked for inside the unit: the number is the highest stored one plus one, and two
  // workstations reading at the same time would get the same.
  record->m_ID = static_cast<uint32_t>(m_pManager->GetNewFormularID(static_cast<unsigned long>(formularId), name));
  record->m_Bezeichnung = name;
  int zeitraum = 0;
  m_pDefinition->GetFormZeitraum(formularId, zeitraum);

  // The note gets its object id right after the record's, before the
  // record's row is written: the row refers to it from the start and is
  // not written a second time for it.
  auto notiz = std::make_unique<Notiz>(AllSet()->GetBase());
  int rc = record->VergibOid();
  if (rc == 0) rc = record->m_Notiz.SetReference(notiz.get(), 1);
  if (rc == 0) rc = record->Store();
  if (rc == 0) {
    auto* form = new TZMVFormular(record, m_pDefinition, std::move(notiz));
    form->MerkeSchreibstand();  // a new record and note: nothing to read again
    // Remains the answer when the update cannot be opened, so that the new record is then removed
    // below like after any other failure.
    rc = -1;
    if (form->BeginUpdate() == 0) {
      rc = form->SetZeitraum(static_cast<unsigned long>(zeitraum));
      PtDate lohnBeginn = PtDate::Null();
      if (rc == 0)
        rc = form->SetFehlzeitDaten(fehlzeitArt, beginn, weiteres, letzterArbTag, ende, PtString(), false, lohnBeginn);
      // An income certificate's hook for the defaults of a new form sets
      // nothing; building a certificate (its whole catalogue) only to call
      // it would cost more than the rest of the new form.
      if (rc == 0 && fuelle) rc = fuelle(*form);
      // Stores what SetZeitraum, SetFehlzeitDaten and fuelle have set. A failure of fuelle
      // therefore cancels the whole creation.
      if (rc == 0) rc = form->CommitUpdate(0);
      if (rc != 0) vakit::Verwirf(form->CommitUpdate(1), "only drops the update; rc says why");
    }
    // Committed while the project lock is still held, so the next workstation to get that lock
    // already sees this number as taken.
    if (rc == 0) rc = einheit.Commit();
    // A form without its period kind and absence data is not handed out:
    // the new record goes again.
    if (rc == 0) {
      out = form;
    } else {
      vakit::Verwirf(record->Delete(), "best effort; the failure above is the answer");
      // The form was not handed out, so its reference is given up here; out keeps the value it
      // had.
      form->Forget();
    }
  }
  // The project lock only serialises the numbers; it goes with the
  // workstation at the latest.
  vakit::Verwirf(project->UnLockObject(), "it goes with the workstation at the latest");
  return rc;
}

int TZMVFormularSet::CreateANDatenFormular(TZMVFormular* owner, unsigned long an, eDialogFormId art,
                                           TZMVFormular*& out) {
  if (!m_pManager || !m_pManager->GetProject() || !AllSet() || !m_pDefinition || an == 0) return -1;
  unsigned long topf = MandantID();
  if (topf == 0) {
    ZMVFehler(kFehlerOrtSatz, kKeineTopfID);
    return -1;
  }
  TZMVProject* project = m_pManager->GetProject();
  // As in CreateFormular: the caller may try again once the other is done.
  if (const int rc = project->LockObject(); rc != 0) return rc == PtErrCode::LockedElsewhere ? rc : -1;
  auto record = std::make_shared<ZmvFormular>(AllSet()->GetBase());
  record->m_TopfID = static_cast<uint32_t>(topf);
  record->m_Type = 0;
  record->m_ArbeitnehmerID = static_cast<uint32_t>(art);
  record->m_Bezeichnung = "unbekannt";
  // Notes the key of the form this one was made for, or 0 without an owner.
  record->m_MapDWord.SetAt(1100, static_cast<uint32_t>(owner ? owner->GetFormularKey() : 0));
  // Record and employee in one unit: a form without its employee is never
  // stored. The number is read inside it, as in CreateFormular: a read unit
  // of the caller may still see the client as it was before another
  // workstation's new form.
  PtStoreUnit einheit(AllSet()->GetBase());
  int rc = einheit.Begun();
  if (rc == 0) {
    record->m_ID = static_cast<uint32_t>(m_pManager->GetNewFormularID(art, "unbekannt"));
    rc = record->Store();
  }
  TRef<TZMVFormular> form;
  if (rc == 0) {
    form.Reset(new TZMVFormular(record, m_pDefinition));
    rc = form->BeginUpdate();
    if (rc == 0) {
      rc = form->SetANNr(0, an);
      if (rc == 0) rc = form->CommitUpdate(0);
      // A store that failed keeps the lock: given back with the update, so
      // that no lock outlives the unit that is rolled back (its object id
      // is handed out again).
      if (rc != 0 && form->IsLocked(form->GetRecord())) vakit::Verwirf(form->CommitUpdate(1), "rc is the answer");
    }
  }
  // Made for a form whose creation is still under way: it goes with that
  // form, also when the creating run ends before the form is complete.
  if (rc == 0 && owner && owner->GetRecord() && owner->GetRecord()->IsStored()) {
    bool neu = false;
    // The new form gets a mark only while its owner still has one. That mark carries the owner's
    // object id, by which RaeumeAngefangeneAuf finds it and deletes it together with the owner.
    rc = ZmvFormularAnlage::IstMarkiert(AllSet()->GetBase(), owner->GetRecord()->GetOid(), neu);
    if (rc == 0 && neu) rc = ZmvFormularAnlage::Merke(AllSet()->GetBase(), record->GetOid(), owner->GetRecord()->GetOid());
  }
  if (rc == 0) rc = einheit.Commit();
  vakit::Verwirf(project->UnLockObject(), "it goes with the workstation at the latest");
  if (rc != 0) return rc;
  // Done only after the commit, so that a failed creation does not leave the owner pointing to a
  // form that was never stored. GetANDatenFormular searches by this number.
  if (owner) owner->SetDialogTopfID(record->m_ID);
  out = form.Release();
  return 0;
}

// Creates the form that holds a client's own data, or with shared the one common to all clients.
// The failures before the unit have codes of their own: -1 for no project or database, -2 for no
// client, -3 for a project that cannot be locked.
int TZMVFormularSet::CreateMandantDatenFormular(TZMVFormular*& out, bool shared) {
  if (!m_pManager || !m_pManager->GetProject() || !AllSet()) return -1;
  unsigned long topf = MandantID();
  if (!shared && topf == 0) {
    ZMVFehler(kFehlerOrtSatz, kKeineTopfID);
    return -2;
  }
  unsigned long id = shared ? 0 : topf;
  TZMVProject* project = m_pManager->GetProject();
  if (project->LockObject() != 0) return -3;
  auto record = std::make_shared<ZmvFormular>(AllSet()->GetBase());
  // These forms lie under pot id 0, with the client's pot id in m_ArbeitnehmerID instead, or 0 for
  // the shared one. GetMandantDatenFormular searches by the same pair.
  record->m_TopfID = 0;
  record->m_Type = 0;
  record->m_ArbeitnehmerID = static_cast<uint32_t>(id);
  // Number and record in one unit, for the same reason as above.
  PtStoreUnit einheit(AllSet()->GetBase());
  int rc = einheit.Begun();
  if (rc == 0) {
    record->m_ID = static_cast<uint32_t>(m_pManager->GetNewFormularID(id, PtString()));
    rc = record->Store();
  }
  if (rc == 0) rc = einheit.Commit();
  vakit::Verwirf(project->UnLockObject(), "it goes with the workstation at the latest");
  if (rc == 0) out = new TZMVFormular(record, project->GetXMLDefinition());
  return rc;
}

// --- Finding ------------------------------------------------------------------

int TZMVFormularSet::GetANDatenFormular(TZMVFormular* owner, unsigned long an, eDialogFormId art, TZMVFormular*& out,
                                        bool create) {
  if (!m_pManager || !AllSet()) return -10;
  ZmvFormularQuery query;
  query.Setm_TopfID(static_cast<uint32_t>(MandantID()));
  // With an owner only the form whose number the owner carries is looked for. The employee number
  // plays no part in the search; it is passed on when a form is created.
  if (owner) query.Setm_ID(static_cast<uint32_t>(owner->GetDialogTopfID()));
  query.Setm_Type(0);
  query.Setm_ArbeitnehmerID(static_cast<uint32_t>(art));
  ZmvFormularIndirectLSet gefunden;
  if (AllSet()->Query(query, gefunden) != 0) return -10;
  // Without create a missing form is no error: the answer is 0 and out is untouched, so the caller
  // should set out to null beforehand and test it.
  if (gefunden.GetNum() == 0) return create ? CreateANDatenFormular(owner, an, art, out) : 0;
  m_nPos = 0;
  out = new TZMVFormular(gefunden.GetAt(0), m_pDefinition);
  return 0;
}

int TZMVFormularSet::GetMandantDatenFormular(TZMVFormular*& out, bool shared) {
  if (!m_pManager || !AllSet()) return -10;
  ZmvFormularQuery query;
  query.Setm_TopfID(0);
  query.Setm_Type(0);
  query.Setm_ArbeitnehmerID(static_cast<uint32_t>(shared ? 0 : MandantID()));
  ZmvFormularIndirectLSet gefunden;
  if (AllSet()->Query(query, gefunden) != 0) return -10;
  // Unlike the employee-data form, a missing client-data form is always created.
  if (gefunden.GetNum() == 0) return CreateMandantDatenFormular(out, shared);
  m_nPos = 0;
  out = new TZMVFormular(gefunden.GetAt(0), m_pDefinition);
  return 0;
}

// --- Deleting -----------------------------------------------------------------

int TZMVFormularSet::DeleteAt(long pos) {
  std::shared_ptr<ZmvFormular> record = Satz(pos);
  if (!record) return -1;
  // A form that another workstation has open stays whole, with its
  // employee-data form.
  if (IsLockedAnywhere(record.get()) && !IsLocked(record.get())) {
    GetMessageQueue() << error << kGeoeffnet << endl;
    return -1;
  }
  // A form whose employee-data form cannot go stays as well.
  if (const int rc = DeleteAnDatenFormular(record.get())) return rc;
  if (IsLocked(record.get())) {
    GetMessageQueue() << error << kGeoeffnet << endl;
    return -1;
  }
  if (Lock(record.get(), true) != 0) {
    GetMessageQueue() << error << kSperrFehler << endl;
    return -1;
  }
  int rc = record->Delete();
  // The record is gone or its deletion failed; either is what is reported.
  vakit::Verwirf(UnLock(record.get()), "the deletion's answer is the one reported");
  if (rc != 0) {
    GetMessageQueue() << error << "Fehler beim Löschen des Formulars: " << rc << endl;
    return rc;
  }
  if (m_bSeiten) {
    // The later forms move up: the page is read again when asked for.
    --m_nAnzahl;
    // After row 30 is deleted, the former row 31 is row 30, so the loaded page no longer fits its
    // positions. The reader is told as well, because it is kept for the following pages.
    m_list.RemoveAll();
    m_nSeiteAb = -1;
    if (m_leser) m_leser->Entfernt(pos);
  } else {
    m_list.RemoveAt(pos);
  }
  return 0;
}

int TZMVFormularSet::DeleteAnDatenFormular(ZmvFormular* record) {
  if (!record || !AllSet()) return 0;
  uint32_t nr = 0;
  // The record keeps the number of its employee-data form under 1000. No entry or 0 means that
  // there is none, and the deletion of the form may go on.
  if (!record->m_MapDWord.Lookup(1000, nr) || nr == 0) return 0;
  ZmvFormularQuery query;
  query.Setm_TopfID(record->m_TopfID);
  query.Setm_ID(nr);
  query.Setm_Type(0);
  ZmvFormularIndirectLSet gefunden;
  if (AllSet()->Query(query, gefunden) != 0 || gefunden.GetNum() == 0) return 0;
  std::shared_ptr<ZmvFormular> daten = gefunden.GetAt(0);
  if (IsLocked(daten.get())) {
    GetMessageQueue() << error << kGeoeffnet << endl;
    return -1;
  }
  if (Lock(daten.get(), true) != 0) {
    GetMessageQueue() << error << kSperrFehler << endl;
    return -1;
  }
  int rc = daten->Delete();
  vakit::Verwirf(UnLock(daten.get()), "the deletion's answer is the one reported");
  if (rc != 0) {
    GetMessageQueue() << error << "Fehler beim Löschen des Formulars: " << rc << endl;
    return rc;
  }
  return 0;
}

// --- Existence tests ----------------------------------------------------------

TZMVFormularSet::Erstellt TZMVFormularSet::IsMeldungErstellt(long formularId, PtDate periodeEnde, unsigned long an) {
  // The last two digits of a form number are the year, so 110124 / 100 gives 1101. Kinds of form
  // not named here are answered at once, without a search.
  switch (formularId / 100) {
    case 1101:
    case 1104:
    case 1121:
    case 1202:
    case 1223:
    case 1303:
    case 1611:
    case 1612:
    case 1122:
    case 1431:
    case 1741:
    case 1742:
      break;
    default:
      return {};
  }
  if (!m_pManager || !AllSet()) return {PtErrCode::NotOpen};
  ZmvFormularQuery query;
  query.Setm_TopfID(static_cast<uint32_t>(MandantID()));
  query.Setm_ArbeitnehmerID(static_cast<uint32_t>(formularId));
  ZmvFormularIndirectLSet gefunden;
  if (const int rc = AllSet()->Query(query, gefunden)) return {rc};
  ZMVEntgelt entgelt(m_pManager->GetProject(), TMonatJahr(), false);
  for (const auto& record : gefunden.Records()) {
    TRef<TZMVFormular> form(new TZMVFormular(record, m_pDefinition));
    PtDate von = PtDate::Null(), bis = PtDate::Null();
    form->GetPeriode(von, bis);
    unsigned long formAN = 0;
    form->GetAN(0, formAN);
    // Only a form with the same end of period and the same employee in slot 0 counts; the start of
    // the period is read but not compared.
    if (bis != periodeEnde || formAN != an) continue;
    PtDateTime datum = PtDateTime::Null();
    PtString text;
    ZMVFunc::FormularStatus status = ZMVFunc::eNichtErstellt;
    // A status that cannot be read is passed on as an error. Taken as not created, it could lead
    // to a second message for the same period.
    if (const int rc = entgelt.LiesFormularStatus(form.Get(), datum, text, status)) return {rc};
    // A cancelled message does not count as created. The search goes on then, since another form
    // of the same period may have been sent.
    if (status != ZMVFunc::eNichtErstellt && status != ZMVFunc::eStorniert) return {0, true};
  }
  return {};
}

TZMVFormularSet::Erstellt TZMVFormularSet::IsVerdiensterhebungErstellt(long formularId, PtDate periodeEnde,
                                                                        PtString mandantFilter) {
  if (formularId < 4600 || formularId > 4699) return {};
  // A survey that cannot be looked for may exist: the answer is the error.
  if (!m_pManager || !AllSet()) return {PtErrCode::NotOpen};
  ZmvFormularQuery query;
  query.Setm_TopfID(static_cast<uint32_t>(MandantID()));
  query.Setm_ArbeitnehmerID(static_cast<uint32_t>(formularId));
  ZmvFormularIndirectLSet gefunden;
  if (const int rc = AllSet()->Query(query, gefunden)) return {rc};
  for (const auto& record : gefunden.Records()) {
    TRef<TZMVFormular> form(new TZMVFormular(record, m_pDefinition));
    PtDate von = PtDate::Null(), bis = PtDate::Null();
    form->GetPeriode(von, bis);
    PtString filter;
    form->GetMandantFilter(filter);
    // Here the stored form alone is enough; its status is not asked for. End of period and client
    // filter must both agree.
    if (bis == periodeEnde && filter == mandantFilter) return {0, true};
  }
  return {};
}

// --- Pattern comparison -------------------------------------------------------

bool TZMVFormularSet::isNumeric(const char* text) {
  // One hyphen is taken out, then the text must survive the way to a number and back: -12 passes,
  // 12a and the empty text do not, and neither does 007, which comes back as 7.
  PtString rest = PtString::FromCp1252(text ? text : "");
  int p = rest.Find('-');
  if (p >= 0) rest.Cut(p, 1);
  return PtString(rest.ToInt64()) == rest;
}

// The sign names the side of the range on which the bound lies: '<' makes it the lower limit and
// '>' the upper, both included. 10 with '<' accepts 10 and 11. A text that is not a number matches
// nothing.
int TZMVFormularSet::CompareNumeric(PtString value, PtString bound, char op) {
  if (!isNumeric(value.StrGet()) || !isNumeric(bound.StrGet())) return 0;
  long long v = value.ToInt64(), b = bound.ToInt64();
  if (op == '<') return v >= b ? 1 : 0;
  if (op == '>') return v <= b ? 1 : 0;
  return v == b ? 1 : 0;
}

// Compares only as many leading characters as the pattern has, ignoring case, so mei finds Meier
// with or without a star at its end. As an upper limit, M also lets Maier through, because just
// its first letter is compared.
int TZMVFormularSet::CompareText(PtString value, PtString pattern, char op) {
  if (pattern.IsEmpty()) return 1;
  int n = pattern.Len();
  int p = pattern.Find('*');
  if (p > 0) {
    pattern.Cut(p, 1);
    n = p;
  }
  PtString teil = value.Left(n);
  teil.ToLower();
  pattern.ToLower();
  if (op == '<') return pattern <= teil ? 1 : 0;
  if (op == '>') return pattern >= teil ? 1 : 0;
  return pattern == teil ? 1 : 0;
}

// A hyphen after the first character splits the pattern into a range: 10-20 accepts 15. A leading
// hyphen is left in place, so -5 is a single value. In a text range such as M- the empty upper
// limit accepts everything.
int TZMVFormularSet::SuperCompare(PtString value, PtString pattern, bool numeric) {
  if (pattern.IsEmpty()) return 1;
  auto cmp = numeric ? CompareNumeric : CompareText;
  int p = pattern.Find('-');
  if (p > 0) return cmp(value, pattern.Left(p), '<') && cmp(value, pattern.Copy(p + 1), '>') ? 1 : 0;
  return cmp(value, pattern, ' ');
}

// --- Comparison functions -----------------------------------------------------

int ZMVSortFormularANListe(void* a, void* b, TSortList*) {
  // Forms of one employee are told apart only by whether the first has a name: one without counts
  // as the greater, in both directions. This favours a form with a name as the one SetFilterANList
  // keeps.
  unsigned long x = AN(F(a)), y = AN(F(b));
  if (x != y) return Vergleich(x, y);
  PtString name;
  F(a)->GetName(name);
  return name.IsEmpty() ? 1 : 0;
}

int ZMVSortFormularANNR(void* a, void* b, TSortList*) { return Vergleich(AN(F(a)), AN(F(b))); }

// Surname and first name are joined without a separator and compared byte by byte, so capitals
// come before small letters.
int ZMVSortFormularANName(void* a, void* b, TSortList*) {
  PtString na, va, nb, vb;
  F(a)->GetName(na);
  F(a)->GetVorname(va);
  F(b)->GetName(nb);
  F(b)->GetVorname(vb);
  return Vergleich((na + va).Bytes(), (nb + vb).Bytes());
}

int ZMVSortFormularFormular(void* a, void* b, TSortList*) {
  PtString x, y;
  F(a)->GetFormularName(x);
  F(b)->GetFormularName(y);
  return Vergleich(x.Bytes(), y.Bytes());
}

// Compares year and month alone: forms starting on 1 March and on 15 March of one year are equal.
int ZMVSortFormularVon(void* a, void* b, TSortList*) {
  PtDate va = PtDate::Null(), ba = PtDate::Null(), vb = PtDate::Null(), bb = PtDate::Null();
  F(a)->GetPeriode(va, ba);
  F(b)->GetPeriode(vb, bb);
  return Vergleich(MonatJahr(va), MonatJahr(vb));
}

int ZMVSortFormularBis(void* a, void* b, TSortList*) {
  PtDate va = PtDate::Null(), ba = PtDate::Null(), vb = PtDate::Null(), bb = PtDate::Null();
  F(a)->GetPeriode(va, ba);
  F(b)->GetPeriode(vb, bb);
  return Vergleich(MonatJahr(ba), MonatJahr(bb));
}

// A form without a record counts as having no creation date.
int ZMVSortFormularErstellt(void* a, void* b, TSortList*) {
  PtDate x = F(a)->GetRecord() ? F(a)->GetRecord()->m_DateErstellt : PtDate::Null();
  PtDate y = F(b)->GetRecord() ? F(b)->GetRecord()->m_DateErstellt : PtDate::Null();
  return Vergleich(x, y);
}

int ZMVSortFormularGeaendert(void* a, void* b, TSortList*) {
  PtDate x = PtDate::Null(), y = PtDate::Null();
  F(a)->GetLastModifiedDate(x);
  F(b)->GetLastModifiedDate(y);
  return Vergleich(x, y);
}

int ZMVSortFormularGedruckt(void* a, void* b, TSortList*) {
  PtDate x = PtDate::Null(), y = PtDate::Null();
  F(a)->GetLastPrintDate(x);
  F(b)->GetLastPrintDate(y);
  return Vergleich(x, y);
}

// The name tested here must stay the same as kBetriebseroeffnung, or a paged list and a list in
// memory would order these forms differently.
int ZMVSortFormularKJ_WJ(void* a, void* b, TSortList*) {
  auto jahr = [](TZMVFormular* f) {
    PtString name, text;
    f->GetFormularName(name);
    if (name == "Betriebseröffnungsbogen") return 0;
    f->GetErstellungsJahr(text);
    return text.ToInt();
  };
  return Vergleich(jahr(F(a)), jahr(F(b)));
}
