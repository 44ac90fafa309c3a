// The earnings-survey calculation: events, the evaluation runs of the
// survey groups and the results written into the page.
#include "statistics/zmvberklasse4406.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bbase/zmvauftrag.h"
#include "bbase/zmvdata.h"
#include "form/src/zmvexklusivpaare.h"
#include "form/src/zmvberechnungshilfe.h"
#include "form/src/zmvdocument.h"
#include "form/src/zmvformular.h"
#include "formzmv/tzmvformular.h"
#include "mfc/afxwin.h"
#include "basis/zmvdienste.h"
#include "objdb/ptbase.h"
#include "stammkern/mandantenprojekt.h"
#include "statistics/verdienstreport.h"
#include "trq/tlohnproject.h"
#include "trq/tmonatjahr.h"
#include "vakit/ergebnis.h"
#include "vakit/messagequeue.h"

namespace {

// Turns the payroll values of a client's employees into the totals of a survey page. Event 0 reads
// the page's definitions and filters and makes a field object for each item to evaluate; event 1
// evaluates a page once, in the run its form group selects, and after the last page files the
// protocol. Page 1 of event 0 resets what a refresh gathers, so it has to come before event 1. The
// pages share the employees, which are kept until the close, and the fields, which the reports
// read afterwards.
constexpr unsigned int kVerdienstFelder[] = {1144, 1145, 1148, 1149, 1152, 1153, 1156, 1157, 1146, 1147, 1150,
                                             1151, 1154, 1155, 1158, 1159, 1160, 1161, 1164, 1165, 1168, 1169,
                                             1172, 1173, 1162, 1163, 1166, 1167, 1170, 1171, 1174, 1175};
constexpr unsigned int kJahresFelder[] = {1144, 1147, 1148, 1151, 2140, 2141, 2142, 2143};

// The bound comes from the array's type, so a table can grow without a change here. Position 31 of
// kVerdienstFelder gives 1175; positions -1 and 32 give 0, the value for no item.
template <size_t N>
unsigned int Tabelle(const unsigned int (&tabelle)[N], int position) {
  return position >= 0 && static_cast<size_t>(position) < N ? tabelle[position] : 0;
}

bool IstEdit(const CNItemBase* item) { return item && item->IsKindOf(RUNTIME_CLASS(CNEdit)); }

// The progress of a run over the employees of a page.
PtString Fortschrittstext(int seite) { return PtString("Daten werden ausgewertet (Seite ") + PtString(seite) + " )...."; }

// A total as the item shows it: an amount with two decimals, another number
// with a decimal comma.
PtString Anzeige(const CNItemBase& item, const PtString& summe) {
  // A result that is empty or not a number passes through as it is, since converting it would put
  // a number in place of the text.
  if (summe.IsEmpty() || !IstZahlText(summe)) return summe;
  const double zahl = BetragAusText(summe);
  if (item.m_art == ItemArt::Amount || item.m_art == ItemArt::AmountNull) return BetragAlsText(zahl);
  PtString text = summe;
  text.ReplaceAll(".", ",");
  return text;
}

// An empty reference stands for both a missing document and a failed GetZMVData, so a caller has
// one thing to test.
TRef<ZMVData> Lohndaten(ZMVDocument* doc) {
  ZMVData* daten = nullptr;
  if (!doc || doc->GetZMVData(daten) != 0) return TRef<ZMVData>();
  return TRef<ZMVData>(daten);
}

}  // namespace

// --- Progress -------------------------------------------------------------------------

EvaluationProgress::EvaluationProgress(const PtString& text, long total, long seitenGroesse)
    : m_sText(text), m_nTotal(total), m_pManager(GetCurrentRQManager()) {
  if (seitenGroesse != 0 && seitenGroesse < m_nTotal) m_nTotal = seitenGroesse;
  // A total of 0 is the mark SetPos tests before it uses m_pManager, so clearing it here keeps a
  // run without a manager from calling through a null pointer.
  if (!m_pManager) {
    m_nTotal = 0;
    return;
  }
  m_pManager->ShowProgress(m_sText, 0);
}

// Blank text at 0 percent ends the display. Being in the destructor, it also happens when a run
// returns early after a failed read.
EvaluationProgress::~EvaluationProgress() {
  if (m_pManager) m_pManager->ShowProgress(PtString(), 0);
}

void EvaluationProgress::SetPos(long position) {
  if (m_nTotal == 0) return;
  m_nPosition = position;
  // Keeps the percentage under 100 and the divisor above the position: at position 20 of 20 the
  // total becomes 30 and 2000 / 30 shows 66. The multiplication comes first because position /
  // total alone would be 0 in whole numbers.
  if (m_nPosition >= m_nTotal) m_nTotal = m_nPosition + 10;
  m_pManager->ShowProgress(m_sText, static_cast<int>(m_nPosition * 100 / m_nTotal));
}

// --- Construction and events ------------------------------------------------------------

ZMVBerKlasse4406::ZMVBerKlasse4406(ZMVFormular* view) : ZMVFormularBerechnung(view) {
  vakit::Verwirf(LadeMandantenDaten(),
                 "only a refresh uses the master data, and each page of it loads them again and says a failure");
}

ZMVBerKlasse4406::~ZMVBerKlasse4406() = default;

const ZMVFormularBerechnung::ExklusivPaar* ZMVBerKlasse4406::GetExklusivPaare() { return exklusiv::kPaare4406; }

int ZMVBerKlasse4406::OnItemEvent(int nKind, int nItemId) { return ZMVFormularBerechnung::OnItemEvent(nKind, nItemId); }

int ZMVBerKlasse4406::BerechneFeld(int /*nFlag*/, int nItemId) {
  const AuswertungsFeld* feld = GetAuswertungsFeld(static_cast<unsigned int>(nItemId));
  // Having a field is not enough for an answer of 1: check boxes have one too, made with an empty
  // definition, so the formula decides.
  return feld && feld->HatFormel() ? 1 : 0;
}

int ZMVBerKlasse4406::OnEvent(int nEvent, int nArg) {
  // Events above 7 end here and are not passed to the base class; those up to 7 reach it after the
  // switch, also the ones without a case.
  if (nEvent > 7) {
    AfxMessageBox(PtString("Evt ??"));
    return 0;
  }
  const bool nurLesen = !m_pDocument || m_pDocument->IsReadOnly();
  switch (nEvent) {
    case 0:
      if (nArg == 1) {
        m_bStammdatenFehler = false;
        LoescheFilter();
        m_bNichtAusgewertetGemeldet = false;
        m_nGeleseneWerte = 0;
        m_bAusgewertet = false;
        m_sNichtAufgefrischt.Empty();
        m_sProtokollAblage.clear();
        // A refresh reads the payroll afresh.
        m_Arbeitnehmer.clear();
      }
      // After the refresh's start: a failure is said in this refresh.
      LadeStammdaten();
      if (!nurLesen) LeseSeitendefinition();
      vakit::Unfehlbar(LeseGlobalFilter());
      // ErzeugeAuswertungsFelder skips ids that already have a field, so without this a new
      // refresh would go on with the fields of the last one. Later pages do not clear, because the
      // reports need the fields of all pages at the end.
      if (nArg == 1) m_Felder.clear();
      ErzeugeAuswertungsFelder();
      break;
    case 1:
      LadeStammdaten();
      // The page marks have to go before WerteSeiteAus, which returns at once for a page that has
      // one; a second refresh would otherwise evaluate nothing.
      if (nArg == 1) {
        LoescheAusschluesse();
        m_BerechneteSeiten.clear();
      }
      WerteSeiteAus(nArg);
      if (m_bLetzteSeite && !m_bAbschlussErledigt) Abschluss();
      break;
    case 3: SperreStammdatenFelder(); break;
    default: break;
  }
  return ZMVFormularBerechnung::OnEvent(nEvent, nArg);
}

const PtString& ZMVBerKlasse4406::Seitendefinition() const {
  // Static because the method returns a reference, which has to stay valid after the call when
  // there is no view.
  static const PtString kKeine;
  return m_pView ? m_pView->GetFormDefinition() : kKeine;
}

void ZMVBerKlasse4406::LeseSeitendefinition() {
  const PtString& definition = Seitendefinition();
  LeseBezeichnungen();
  PtString text;
  // The first page that names an order settles it, since a filled list is left alone. The report
  // key below works the other way round: a later page's entry replaces the earlier one.
  if (m_Protokollreihenfolge.empty() && LeseAbschnitt(definition, "ProtoReihenfolge(", text))
    for (PtString& id : TeileAnZeichen(text, ',')) m_Protokollreihenfolge.push_back(id.Trim());
  if (LeseAbschnitt(definition, "Report(", text)) m_sReport = text;
}

void ZMVBerKlasse4406::ErzeugeAuswertungsFelder() {
  if (!m_pView || !m_pDocument || m_pDocument->IsReadOnly()) return;
  for (const auto& item : m_pView->Items()) {
    const unsigned int id = item->GetDlgCtrlID();
    // Id 0 cannot be looked up as an item. An id that already has a field keeps it together with
    // what it has gathered.
    if (id == 0 || m_Felder.count(id) != 0) continue;
    if (IstEdit(item.get()) && item->m_strDefinition.Find(PtString("Formel(")) >= 0) {
      m_Felder.emplace(id, std::make_unique<AuswertungsFeld>(id, m_pView, item->m_strDefinition));
      SetFeldBerechnet(static_cast<int>(id));
    } else if (item->m_art == ItemArt::Check) {
      m_Felder.emplace(id, std::make_unique<AuswertungsFeld>(id, m_pView, PtString()));
    }
  }
}

// Walks the view's items instead of m_Felder, which holds the fields of earlier pages too and is
// sorted by id. The pointers are borrowed from m_Felder and end with the entry, for instance when
// Lesefehler replaces it.
std::vector<AuswertungsFeld*> ZMVBerKlasse4406::FelderDerSeite() const {
  std::vector<AuswertungsFeld*> felder;
  if (!m_pView) return felder;
  for (const auto& item : m_pView->Items())
    if (AuswertungsFeld* feld = GetAuswertungsFeld(item->GetDlgCtrlID())) felder.push_back(feld);
  return felder;
}

AuswertungsFeld* ZMVBerKlasse4406::GetAuswertungsFeld(unsigned int id) const {
  const auto it = m_Felder.find(id);
  return it == m_Felder.end() ? nullptr : it->second.get();
}

AuswertungsArbeitnehmer* ZMVBerKlasse4406::GetAuswertungsArbeitnehmer(unsigned long key) {
  // The index operator makes an empty slot for a new key, and the reference lets the next line
  // fill it in place. An employee met on an earlier page comes back with the values already read.
  std::unique_ptr<AuswertungsArbeitnehmer>& an = m_Arbeitnehmer[key];
  if (!an) an = std::make_unique<AuswertungsArbeitnehmer>(key, m_pDocument, m_pNamen);
  return an.get();
}

// --- Evaluating a page ---------------------------------------------------------------------

void ZMVBerKlasse4406::WerteSeiteAus(int seite) {
  if (!m_pDocument) return;
  const int gruppe = static_cast<int>(m_pDocument->GetFormularId() / 100);
  // The form id holds the group in front of its last two digits: 4512 / 100 gives 45. Other groups
  // leave here without a mark.
  if (gruppe < 43 || gruppe > 46 || IstSeiteBerechnet(seite)) return;
  // Marked before the run, so a page that fails is not tried again in the same refresh.
  m_BerechneteSeiten[seite] = PtString("Berechnet");
  // Without the master data (the establishment's filter) the page keeps
  // its totals; the refresh said why.
  if (m_bStammdatenFehler) return;
  // The result leads to one of three ends below: kAusgewertet writes totals and master data,
  // kLesefehler writes nothing, and the other results fill in the master data alone.
  int rc = kNichtAusgewertet;
  {
    // The run's many reads in one read transaction: each statement does
    // not take and drop the database's locks, and every employee is read
    // from the same state of the payroll.
    TMandant* mandant = m_pDocument->GetMandantObjekt();
    // Lives until the closing brace, so the read transaction is over before the results are
    // written into the page.
    const PtReadUnit lesen(mandant ? mandant->GetBase() : nullptr);
    if (gruppe == 45)
      rc = WerteJahrAus(seite);
    else if (gruppe == 46)
      rc = WerteMonateAus(seite);
    else
      rc = WerteQuartalAus(seite);
  }
  // A page that could not be evaluated keeps its totals.
  if (rc != kLesefehler) SchreibeErgebnisse(rc == kAusgewertet);
  if (rc == kAusgewertet) m_bAusgewertet = true;
}

void ZMVBerKlasse4406::NichtAufgefrischt(const char* grund) {
  if (m_sNichtAufgefrischt.IsEmpty()) m_sNichtAufgefrischt = PtString(grund);
}

// Fills felder first, so that a later read failure can hand the list to Lesefehler. On success
// anzahl is the count of records, which can be larger than the number of keys.
int ZMVBerKlasse4406::BeginneLauf(int seite, std::vector<AuswertungsFeld*>& felder, std::vector<unsigned long>& keys,
                                  long& anzahl) {
  felder = FelderDerSeite();
  if (felder.empty()) return kKeineFelder;
  const TRef<ZMVData> daten = Lohndaten(m_pDocument);
  if (!daten) {
    NichtAufgefrischt("Die Lohnabrechnung des Mandanten kann nicht gelesen werden.");
    return kNichtAusgewertet;
  }
  TZMVFormular* f = m_pDocument->GetFormular();
  PtDate von = PtDate::Null(), bis = PtDate::Null();
  if (f) vakit::Unfehlbar(f->GetPeriode(von, bis));
  // Covers a missing form as well as a period not yet chosen, because von starts as the null date
  // and GetPeriode's own result is not looked at.
  if (!von.IsDate()) {
    NichtAufgefrischt(kOhneZeitraum);
    return kKeinZeitraum;
  }
  // Nobody's payroll is read without the right to it.
  if (!m_pView || !m_pView->HatLohnRecht()) {
    if (!m_bNichtAusgewertetGemeldet)
      GetMessageQueue() << error
                        << "Die Verdiensterhebung wird nicht aus der Lohnabrechnung ausgewertet: Keine ausreichenden "
                           "Rechte vorhanden."
                        << endl;
    m_bNichtAusgewertetGemeldet = true;
    NichtAufgefrischt("Keine ausreichenden Rechte für die Lohnabrechnung.");
    return kNichtAusgewertet;
  }
  // The employee records of the period, by row.
  TVariant wert;
  // Has to come before the other reads: this call passes the period, while the count and the rows
  // below are asked for with null dates.
  if (daten->GetWert(ZMVData::eARBEITNEHMER, 0, PtString(), von, bis, wert, TLohnProject::IndexErster) != 0)
    return Lesefehler(seite, felder);
  TVariant n;
  // Without the count no employee would be evaluated: a read error, not none.
  if (daten->GetWert(ZMVData::eARBEITNEHMER, 0, PtString("Anzahl"), PtDate::Null(), PtDate::Null(), n,
                     TLohnProject::IndexAktuell) != 0)
    return Lesefehler(seite, felder);
  anzahl = n.AsLong();
  keys.clear();
  // The rows from 0 to the count, the last one past the end. A row within
  // the count that cannot be read would leave its employee out of the
  // totals: a read error, not a row skipped.
  for (long i = 0; i <= anzahl; ++i) {
    // Goes in as the row number and comes back as the employee's key, so each row needs a fresh
    // value.
    TVariant key(i);
    const int rc = daten->GetWert(ZMVData::eARBEITNEHMER, 0, PtString(), PtDate::Null(), PtDate::Null(), key,
                                  TLohnProject::IndexZeile);
    // With a count of 3 the rows 0 to 3 are asked for. Any failure at 0, 1 or 2 ends the run; at
    // row 3 just Lesefehler does, since another code there means the end of the rows.
    if (rc == TLohnProject::Lesefehler || (rc != 0 && i < anzahl)) return Lesefehler(seite, felder);
    // The sign is tested before the cast, which would turn a negative key into a huge one.
    if (rc == 0 && key.AsLong() > 0) keys.push_back(static_cast<unsigned long>(key.AsLong()));
  }
  return kAusgewertet;
}

std::vector<AuswertungsArbeitnehmer::Platz> ZMVBerKlasse4406::NamenDerSeite(
    const std::vector<AuswertungsFeld*>& felder, int monat, bool monatlich) {
  std::vector<AuswertungsArbeitnehmer::Platz> namen;
  // Many items of a page read the same names: each is asked once, in the
  // order first named, since every employee-month walks the list.
  std::vector<bool> gesehen;
  const auto nimm = [&](int nummer) {
    // The flags are indexed by the name's number and grow on demand: number 7 on an empty list
    // makes room for 0 to 7. Numbers must not be negative.
    if (static_cast<size_t>(nummer) >= gesehen.size()) gesehen.resize(static_cast<size_t>(nummer) + 1, false);
    if (gesehen[static_cast<size_t>(nummer)]) return;
    gesehen[static_cast<size_t>(nummer)] = true;
    namen.emplace_back(nummer, monat);
  };
  for (const AuswertungsFeld* feld : felder)
    for (const PtString& name : feld->GetNamen()) nimm(m_pNamen->Nummer(name.Bytes()));
  for (size_t i = 0; i < m_GlobalFilter.size(); ++i) nimm(FilterNummer(i));
  // The tests' values: entry, exit and the absences they look at.
  using N = AuswertungsNamen;
  static constexpr int kMonatlich[] = {N::kEintritt, N::kAustritt, N::kFehlzeitVonZMV, N::kFehlzeitBisZMV};
  static constexpr int kQuartal[] = {N::kEintritt, N::kAustritt, N::kFehlzeitGrund, N::kFehlzeitVon};
  // Both lists need the same length, as the conditional gives the loop an array just for equal
  // types. A test that looks at a further value needs its number here to have it read with the
  // block.
  for (int nummer : monatlich ? kMonatlich : kQuartal)
    nimm(nummer);
  return namen;
}

int ZMVBerKlasse4406::FilterNummer(size_t i) {
  // Numbered once per filter: the filter changes only between pages.
  if (m_GlobalFilterNummern.size() != m_GlobalFilter.size()) {
    m_GlobalFilterNummern.clear();
    for (const FilterEintrag& e : m_GlobalFilter) m_GlobalFilterNummern.push_back(m_pNamen->Nummer(e.m_sFeld.Bytes()));
  }
  return m_GlobalFilterNummern[i];
}

int ZMVBerKlasse4406::Lesefehler(int seite, const std::vector<AuswertungsFeld*>& felder) {
  // No partial totals: the page's items start afresh.
  for (AuswertungsFeld* feld : felder) {
    // Taken before the assignment below destroys the object feld points to. Afterwards the
    // caller's list points to fields that are gone, which is why the runs return this method's
    // result at once.
    const unsigned int id = feld->GetId();
    CNItemBase* item = m_pView ? m_pView->FindItem(id) : nullptr;
    m_Felder[id] = std::make_unique<AuswertungsFeld>(id, m_pView, item ? item->m_strDefinition : PtString());
  }
  GetMessageQueue() << error << "Die Lohndaten konnten nicht gelesen werden; die Seite " << PtString(seite)
                    << " der Verdiensterhebung wurde nicht ausgewertet." << endl;
  NichtAufgefrischt("Die Lohndaten konnten nicht gelesen werden.");
  return kLesefehler;
}

int ZMVBerKlasse4406::WerteQuartalAus(int seite) { return WerteJeArbeitnehmerAus(seite, false); }

int ZMVBerKlasse4406::WerteJahrAus(int seite) { return WerteJeArbeitnehmerAus(seite, true); }

int ZMVBerKlasse4406::WerteJeArbeitnehmerAus(int seite, bool jahr) {
  std::vector<AuswertungsFeld*> felder;
  std::vector<unsigned long> keys;
  long anzahl = 0;
  if (const int rc = BeginneLauf(seite, felder, keys, anzahl); rc != kAusgewertet) return rc;
  std::vector<AuswertungsArbeitnehmer::Platz> namen;
  // The annual run collects the names for the months 1 to 12; the quarterly run makes a single
  // pass with month 0, which stands for the whole period.
  for (int monat = jahr ? 1 : 0; monat <= (jahr ? 12 : 0); ++monat)
    for (auto& n : NamenDerSeite(felder, monat, false)) namen.push_back(std::move(n));
  EvaluationProgress fortschritt(Fortschrittstext(seite), anzahl, 0);
  long position = 0;
  std::vector<AuswertungsArbeitnehmer*> block;
  for (size_t i = 0; i < keys.size(); ++i) {
    // Reads ahead at i = 0, 16, 32 and so on: 40 keys come as blocks of 16, 16 and 8, and i %
    // kLeseblock finds the employee within the current block.
    if (i % kLeseblock == 0 && !LeseBlock(keys, i, block, namen, false)) return Lesefehler(seite, felder);
    fortschritt.SetPos(++position);
    AuswertungsArbeitnehmer* an = block[i % kLeseblock];
    // The chain stops at the first test that rejects, so the rules behind it add no exclusion line
    // for this employee. Another order would change the reason the list gives.
    const bool ausgeschlossen =
        jahr ? an->IstNochNichtEingetreten(12) != 0 || !PruefeBeschaeftigungJahr(an) || !PruefeGlobalFilterJahr(an) ||
                   !PruefeEintrittJahr(an) || !PruefeAustrittJahr(an) || !PruefeKrankheitJahr(an)
             : an->IstAusgetreten(0) != 0 || an->IstNochNichtEingetreten(0) != 0 || !PruefeGlobalFilter(an, 0, 0) ||
                   !PruefeEintritt(an, 0) || !PruefeAustritt(an, 0) || !PruefeKrankheit(an);
    if (ausgeschlossen) continue;
    for (AuswertungsFeld* feld : felder) {
      // The field has to know its employee before either calculation runs, as neither call is
      // given one.
      feld->SetArbeitnehmer(an);
      if (jahr)
        feld->BerechneJahr();
      else
        feld->Berechne(0);
    }
  }
  return kAusgewertet;
}

int ZMVBerKlasse4406::WerteMonateAus(int seite) {
  std::vector<AuswertungsFeld*> felder;
  std::vector<unsigned long> keys;
  long anzahl = 0;
  if (const int rc = BeginneLauf(seite, felder, keys, anzahl); rc != kAusgewertet) return rc;
  // The payroll project tells whether an employee's payroll is cancelled.
  if (!m_pLohnProjekt) {
    TMandant* mandant = m_pDocument->GetMandantObjekt();
    // A failed call empties the reference, so the test below sees it and the next page tries
    // again. A project once fetched serves the later pages.
    if (!mandant || mandant->GetProject(zmv::kLohnProjekt, 0, m_pLohnProjekt.Out()) != 0) m_pLohnProjekt.Reset();
  }
  if (!m_pLohnProjekt) {
    NichtAufgefrischt("Die Lohnabrechnung des Mandanten kann nicht gelesen werden.");
    return kNichtAusgewertet;
  }
  PtDate von = PtDate::Null(), bis = PtDate::Null();
  // The form needs no null test here: BeginneLauf succeeds just when the period start is a date,
  // and it gets that date from the form.
  vakit::Unfehlbar(m_pDocument->GetFormular()->GetPeriode(von, bis));
  // The names of every month of the period, read in one read of many an
  // employee.
  std::vector<AuswertungsArbeitnehmer::Platz> namen;
  // Counts plain month numbers, so the period has to lie within one calendar year: April to June
  // gives 4, 5 and 6.
  for (int monat = von.Month(); monat <= bis.Month(); ++monat)
    for (auto& n : NamenDerSeite(felder, monat, true)) namen.push_back(std::move(n));
  // One step is one employee-month, three for each employee of a quarter.
  EvaluationProgress fortschritt(PtString("Daten werden ausgewertet "), 3 * anzahl, 0);
  // The line of an employee-month is built in the progress's own text from
  // parts made once, so that it keeps its room from one line to the next.
  const std::string kopf = (PtString("Daten werden ausgewertet (Seite ") + PtString(seite) + " AN: ").Bytes();
  std::vector<std::string> monate;
  for (int monat = von.Month(); monat <= bis.Month(); ++monat)
    monate.push_back(TMonatJahr(PtDate(1, monat, von.Year())).GetAsString().Bytes());
  long position = 0;
  std::vector<AuswertungsArbeitnehmer*> block;
  for (size_t i = 0; i < keys.size(); ++i) {
    if (i % kLeseblock == 0 && !LeseBlock(keys, i, block, namen, true)) return Lesefehler(seite, felder);
    AuswertungsArbeitnehmer* an = block[i % kLeseblock];
    // LeseBlock was told to leave out the values of cancelled payrolls, so these employees must be
    // skipped before a test or a field asks for one.
    if (an->IstStorniert()) continue;
    for (int monat = von.Month(); monat <= bis.Month(); ++monat) {
      std::string& text = fortschritt.Text().Bytes();
      char nr[24];
      // to_chars writes no terminator, so the number is appended as the range from nr to ende. On
      // an error the range is empty and the line goes without a number.
      const auto [ende, fehler] = std::to_chars(nr, nr + sizeof nr, an->GetANNr());
      text.assign(kopf)
          .append(nr, fehler == std::errc() ? ende : nr)
          .append(1, ' ')
          .append(an->GetName().Bytes())
          .append(" Monat: ")
          .append(monate[static_cast<size_t>(monat - von.Month())])
          .append(")....");
      // Shows the text just built, and comes before the tests so that rejected months count
      // towards the progress too.
      fortschritt.SetPos(++position);
      // Decided month by month: a rejected month leaves the employee's other months in the run,
      // whereas the quarterly run drops the employee as a whole.
      if (an->IstAusgetreten(monat) != 0 || an->IstNochNichtEingetreten(monat) != 0 ||
          !PruefeGlobalFilter(an, monat, seite) || !PruefeEintritt(an, monat) || !PruefeAustritt(an, monat) ||
          !PruefeFehlzeit(an, monat, seite))
        continue;
      for (AuswertungsFeld* feld : felder) {
        feld->SetArbeitnehmer(an);
        feld->Berechne(monat);
      }
    }
  }
  // The summary lists only serve after the run: built once, not after every
  // employee-month.
  for (AuswertungsFeld* feld : felder) {
    feld->LoescheSummen();
    feld->BildeSummen();
  }
  return kAusgewertet;
}

bool ZMVBerKlasse4406::LeseBlock(const std::vector<unsigned long>& keys, size_t ab,
                                 std::vector<AuswertungsArbeitnehmer*>& block,
                                 const std::vector<AuswertungsArbeitnehmer::Platz>& namen, bool ohneStornierte) {
  block.clear();
  // The pointers belong to m_Arbeitnehmer and stay valid while later blocks add employees, because
  // the map holds them through unique_ptr. The last block may be shorter than 16.
  for (size_t i = ab; i < keys.size() && i < ab + kLeseblock; ++i) block.push_back(GetAuswertungsArbeitnehmer(keys[i]));
  return AuswertungsArbeitnehmer::LeseBeschaeftigungUndWerte(block, namen, ohneStornierte) == 0;
}

void ZMVBerKlasse4406::SchreibeErgebnisse(bool mitSummen) {
  if (!m_pView || !m_pDocument || m_pDocument->IsReadOnly()) return;
  // The pointers are gathered first, so that the loop does not walk the view's own list while it
  // sets texts in the view.
  std::vector<CNItemBase*> items;
  for (const auto& item : m_pView->Items()) items.push_back(item.get());
  for (CNItemBase* item : items) {
    FuelleStammdatenFeld(item);
    const unsigned int id = item->GetDlgCtrlID();
    const AuswertungsFeld* feld = GetAuswertungsFeld(id);
    // Master data are filled in for each item above this line; totals go to edit items alone, so
    // the fields of check boxes end here.
    if (!mitSummen || !feld || !IstEdit(item)) continue;
    PtString summe;
    feld->GetErgebnis(summe);
    // With a comma in the text the dots separate thousands: 1.234,50 becomes 1234,50. Without a
    // comma, as in 1234.5, the dot is the decimal point and has to stay for Anzeige.
    if (summe.Find(',') >= 0) summe.Remove('.');
    m_pView->SetFeldText(static_cast<int>(id), Anzeige(*item, summe));
    SetFeldBerechnet(static_cast<int>(id));
  }
}

void ZMVBerKlasse4406::Abschluss() {
  // Runs before the report is made, since the report is given this object and can read the
  // exclusion list through GetAusschlussListe.
  vakit::Verwirf(ErstelleAusschlussProtokoll(), "without a period there is no protocol; the refresh said why");
  vakit::Verwirf(CreateProtocolReport(),
                 "an engine failure was said; without client, period or right there is no protocol");
  // The counts live in the employees, so they have to be added up before the map is cleared. The
  // sum starts at 0 with each refresh.
  for (const auto& [key, an] : m_Arbeitnehmer) m_nGeleseneWerte += an->GetGelesen();
  m_Arbeitnehmer.clear();
  m_bAbschlussErledigt = true;
  if (!GetMessageQueue().IsEmpty()) GetMessageQueue().Show();
  MeldeAuffrischung();
}

// A full line reads "Aufgefrischt: ", the survey, ", 2. Quartal 2021", "; Protokoll: " with the
// list's place, and a full stop. The period and the protocol are left out when there is none.
void ZMVBerKlasse4406::MeldeAuffrischung() {
  // A refresh that evaluated nothing says why; one that evaluated names the
  // survey, its period and the protocol's list.
  if (!m_bAusgewertet && !m_sNichtAufgefrischt.IsEmpty()) {
    ZeigeStatuszeile(PtString("Nicht aufgefrischt: ") + m_sNichtAufgefrischt);
    return;
  }
  TZMVFormular* formular = m_pDocument ? m_pDocument->GetFormular() : nullptr;
  PtString zeile = PtString("Aufgefrischt: ") + (formular ? FormularImSatz(*formular) : PtString("Verdiensterhebung"));
  PtDate von = PtDate::Null(), bis = PtDate::Null();
  if (formular) vakit::Unfehlbar(formular->GetPeriode(von, bis));
  // Without a chosen period GetQuartalsText gives words that say so, which do not belong in a line
  // about a finished refresh.
  if (von.IsDate()) {
    PtString zeitraum;
    GetQuartalsText(zeitraum);
    zeile += PtString(", ") + zeitraum;
  }
  if (!m_sProtokollAblage.empty()) zeile += PtString("; Protokoll: ") + ListeImDatenordner(m_sProtokollAblage);
  ZeigeStatuszeile(zeile + PtString("."));
}

int ZMVBerKlasse4406::CreateProtocolReport() {
  TMandant* mandant = m_pDocument ? m_pDocument->GetMandantObjekt() : nullptr;
  TZMVFormular* formular = m_pDocument ? m_pDocument->GetFormular() : nullptr;
  PtDate von = PtDate::Null(), bis = PtDate::Null();
  if (formular) vakit::Unfehlbar(formular->GetPeriode(von, bis));
  // The protocol names employees and their pay: only for a refresh that
  // could read the payroll (the refresh said why it could not).
  if (!mandant || !von.IsDate() || !m_pView || !m_pView->HatLohnRecht()) return -1;
  // The report keeps working with this record's address, so it is declared before the report and
  // outlives it on each way out.
  Mandant satz = Mandant::Von(*mandant);
  CWnd* haupt = AfxGetMainWnd();
  std::unique_ptr<VerdienstProtokoll> report;
  if (m_sReport == "verrep")
    report = std::make_unique<VerdienstBeschReport>(haupt, &satz, this);
  else if (m_sReport == "varrep")
    report = std::make_unique<VerdienstBeschArbeiterReport>(haupt, &satz, this);
  else if (m_sReport == "verjahr")
    report = std::make_unique<VerdienstBeschReportJahr>(haupt, &satz, this);
  else if (m_sReport == "verrquar")
    report = std::make_unique<VerdienstBeschQuartalReport>(haupt, &satz, this);
  else
    return 0;
  const int rc = report->Go(0, 0);
  // The error text and the filing place are copied out because the report is destroyed before a
  // message box opens.
  const std::string fehler = report->GetFehler();
  // Set on success alone; after a failure it stays empty from the start of the refresh, and the
  // status line names no protocol.
  if (rc == 0) m_sProtokollAblage = report->GetAblage();
  report.reset();
  // Never "filed" for a report that is not there.
  if (rc != 0) {
    AfxMessageBox(PtString(fehler), MB_OK | MB_ICONEXCLAMATION);
    return rc;
  }
  AfxMessageBox(PtString("Das Protokoll wurde im Listenmanager abgestellt!"), MB_OK);
  return 0;
}

// --- Reports' accessors -------------------------------------------------------------------

unsigned int ZMVBerKlasse4406::GetProtokollReihenfolge(int position) const {
  // The 0 for a position outside the list finds no field in GetAuswertungsFeld, because no field
  // is made for id 0.
  if (position < 0 || static_cast<size_t>(position) >= m_Protokollreihenfolge.size()) return 0;
  return static_cast<unsigned int>(m_Protokollreihenfolge[static_cast<size_t>(position)].ToLong());
}

unsigned int ZMVBerKlasse4406::GetVerdienstFeldId(int position) { return Tabelle(kVerdienstFelder, position); }

unsigned int ZMVBerKlasse4406::GetArbeiterFeldId(int position) {
  // The ids follow one another without gaps, so no table is needed: position 0 is 1185 and
  // position 23 is 1208.
  return position >= 0 && position <= 23 ? 1185 + static_cast<unsigned int>(position) : 0;
}

unsigned int ZMVBerKlasse4406::GetJahresFeldId(int position) { return Tabelle(kJahresFelder, position); }

int ZMVBerKlasse4406::GetAusschlussListe(const std::vector<ProtokollEintrag>*& liste) const {
  if (m_Ausschluesse.empty()) return -1;
  // Hands out the member itself, not a copy, so the pointer shows later changes and must not be
  // used beyond this object's life.
  liste = &m_Ausschluesse;
  return 0;
}
