// The evaluation model of the earnings-survey forms.
#include "statistics/zmvauswertung.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>

#include "bbase/zmvdata.h"
#include "form/src/zmvberechnungshilfe.h"
#include "form/src/zmvdocument.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularset.h"
#include "instkonf/instkonf.h"
#include "mfc/afxwin.h"
#include "trq/tlohnproject.h"
#include "vakit/ergebnis.h"

namespace {

// The column table m_Plaetze holds values asked with this index; a value asked with another index,
// or for dates that match no column, is kept in m_Andere instead.
constexpr int kWert = TLohnProject::IndexWert;

// Turns a date into one comparable number, year first: 14 March 2023 becomes (2023 * 100 + 3) *
// 100 + 14 = 20230314. Bounds are compared by these numbers when a value's place is looked up.
long Tageszahl(const PtDate& d) { return (static_cast<long>(d.Year()) * 100 + d.Month()) * 100 + d.Day(); }

// The computed term of the paid hours of a month.
constexpr const char* kBezahlteStunden = "CALC_4607_1";
// These are the same eight values that BerechneTerm reads for the term. A name added there belongs
// here too, since GetNamen passes this list on as the names the item needs.
constexpr const char* kStundenNamen[] = {"BezahlteStd", "SollStdVerD", "WAGStunden", "KugStd",
                                         "KugAAStd",    "KugKKStd",    "WAGKKStd",   "BezUebStd"};

}  // namespace

// Takes the text from the first "(" at or after the key up to the next ")", so brackets inside a
// section are not nested. For "Gruppen(BeschArt=1)" the brackets lie at 7 and 18, and Copy(8, 10)
// gives "BeschArt=1". The search is a plain substring search, and the first match counts. On
// false, inhalt keeps what it held.
bool LeseAbschnitt(const PtString& text, const char* schluessel, PtString& inhalt) {
  const int p = text.Find(PtString(schluessel));
  if (p < 0) return false;
  const int auf = text.Find('(', p);
  if (auf < 0) return false;
  const int zu = text.Find(')', auf + 1);
  if (zu < 0) return false;
  inhalt = text.Copy(auf + 1, zu - auf - 1);
  return true;
}

PtString WertAlsText(const TVariant& wert) {
  if (wert.GetKind() == TVariant::DateTime) return DatumAlsText(wert.AsDate());
  return wert.AsString();
}

// Anything that is no date, or no valid one, comes back as the null date, so callers need only
// test IsDate.
PtDate WertAlsDatum(const TVariant& wert) {
  PtDate d = PtDate::Null();
  if (IstDatumWert(wert, d) && d.IsDate()) return d;
  return PtDate::Null();
}

// --- Protocol lines -----------------------------------------------------------------

ProtokollEintrag::ProtokollEintrag(unsigned long key) : m_nKey(key) {
  // Splits the key into the two numbers by which FuegeProtokollHinzu orders the lines.
  TZMVFormularSet::KeyToNr(key, m_nANNr, m_nLfdNr);
}

// --- Employee -------------------------------------------------------------------------

// --- The run's names ------------------------------------------------------------------

AuswertungsNamen::AuswertungsNamen() {
  // Gives each table of names its own number. AuswertungsFeld::Nummeriere compares it to see
  // whether its cached name numbers belong to the table at hand, which an address could not tell
  // once a table is gone and its memory reused.
  static std::atomic<uint64_t> serien{0};
  m_nSerie = ++serien;
  // The order is binding: Nummer hands out 0, 1, 2 and so on, and constants such as kBeschArt are
  // used directly as these numbers. The assertion below checks only how many names there are, so
  // two swapped names would compile and read each other's values.
  static constexpr const char* kFeste[] = {
      "BeschArt",    "VerDQuartLeist", "Eintritt",       "Austritt",       "AbrMonatFirst", "AbrMonatLast",
      "IsStorniert", "NameVorname",    "AbrStatus",      "FehlzeitGrund",  "FehlzeitVon",   "FehlzeitVonZMV",
      "FehlzeitBisZMV", "BezahlteStd", "SollStdVerD",    "WAGStunden",     "KugStd",        "KugAAStd",
      "KugKKStd",    "WAGKKStd",       "BezUebStd"};
  static_assert(std::size(kFeste) == AuswertungsNamen::kFeste);
  for (const char* name : kFeste) Nummer(name);
}

int AuswertungsNamen::Nummer(std::string_view name) {
  // A name's number is its position in m_Namen and stays the same as long as the table lives. An
  // unknown name is added at the end, so even a mere question by name can make the table grow.
  if (const auto it = m_Nummern.find(name); it != m_Nummern.end()) return it->second;
  const int nummer = static_cast<int>(m_Namen.size());
  m_Nummern.emplace(std::string(name), nummer);
  m_Namen.push_back(PtString(name));
  return nummer;
}

// --- Employee -------------------------------------------------------------------------

AuswertungsArbeitnehmer::AuswertungsArbeitnehmer(unsigned long key, ZMVDocument* doc,
                                                 std::shared_ptr<AuswertungsNamen> namen)
    : m_pDocument(doc), m_nKey(key), m_pNamen(namen ? std::move(namen) : std::make_shared<AuswertungsNamen>()) {
  // A key of 0 is reported, but the object is still built; its two numbers then keep their initial
  // values.
  if (key == 0)
    AfxMessageBox(PtString("Arbeitnehmer ist ungültig"));
  else
    TZMVFormularSet::KeyToNr(key, m_nANNr, m_nLfdNr);
  ZMVData* daten = nullptr;
  // m_pDaten stays empty without a document or when GetZMVData fails. The public value queries
  // test for that and answer with empty values or fixed results, while Lies and LiesIn take it for
  // granted.
  if (doc && doc->GetZMVData(daten) == 0) m_pDaten = TRef<ZMVData>(daten);
  if (doc && doc->GetFormular()) vakit::Unfehlbar(doc->GetFormular()->GetPeriode(m_Von, m_Bis));
  // The columns' bounds; a month whose bounds are an earlier column's reads
  // that column's value.
  for (int spalte = 0; spalte < kSpalten; ++spalte) {
    // Column 0 stands for the form's period, 1 to 12 for the months, and kOffen keeps null bounds.
    // If the period ran from 1 March to 1 March of one year, column 3 would have the bounds of
    // column 0, and m_Spalte[3] would become 0, so that the value is fetched once for both.
    PtDate von = PtDate::Null(), bis = PtDate::Null();
    if (spalte != kOffen) Grenzen(spalte, von, bis);
    m_SpaltenTage[static_cast<size_t>(spalte)] = {Tageszahl(von), Tageszahl(bis)};
    int gleich = spalte;
    for (int frueher = 0; frueher < spalte && gleich == spalte; ++frueher)
      if (m_SpaltenTage[static_cast<size_t>(frueher)] == m_SpaltenTage[static_cast<size_t>(spalte)]) gleich = frueher;
    m_Spalte[static_cast<size_t>(spalte)] = gleich;
  }
}

const PtString& AuswertungsArbeitnehmer::GetName() {
  // The flag is set before the search, so an employee for whom no month yields a name is not
  // searched for again.
  if (m_bNameGelesen) return m_sName;
  m_bNameGelesen = true;
  // The first month of the year whose record names the employee.
  for (int monat = 1; monat <= 12 && m_sName.IsEmpty(); ++monat)
    m_sName = WertAlsText(Wert(AuswertungsNamen::kNameVorname, monat));
  return m_sName;
}

void AuswertungsArbeitnehmer::ErsteLesungen(std::vector<Lesung>& lesungen) const {
  PtDate von = PtDate::Null(), bis = PtDate::Null();
  Grenzen(1, von, bis);
  const PtDate offen = PtDate::Null();
  // Bounds and index must match those that Monatsanfang, IstStorniert and GetName ask with later.
  // A difference would put the value in another place, and the later question would fetch it again
  // singly. The name is asked for January only, the month GetName tries first.
  lesungen = {{AuswertungsNamen::kAbrMonatFirst, offen, offen, kWert},
              {AuswertungsNamen::kAbrMonatLast, offen, offen, kWert},
              {AuswertungsNamen::kIsStorniert, offen, offen, 1},
              {AuswertungsNamen::kNameVorname, von, bis, kWert}};
}

void AuswertungsArbeitnehmer::ZweiteLesungen(std::vector<Lesung>& lesungen) {
  // The last settled month is known from the first read.
  const PtDate letzter = Monatsanfang(AuswertungsNamen::kAbrMonatLast);
  // Replaces the list rather than adding to it. These are the two values IstAusgetreten asks for,
  // with the same bounds and index.
  lesungen = {{AuswertungsNamen::kAustritt, letzter, letzter, kWert},
              {AuswertungsNamen::kAbrStatus, letzter, letzter, 1}};
}

// Reads in two rounds for all employees together instead of value by value. A nonzero result is
// the code of the failed read; values from reads that succeeded before it stay known.
int AuswertungsArbeitnehmer::LeseBeschaeftigungUndWerte(const std::vector<AuswertungsArbeitnehmer*>& arbeitnehmer,
                                                        const std::vector<Platz>& plaetze, bool ohneStornierte) {
  if (const int rc = LeseGemeinsam(
          arbeitnehmer.data(), arbeitnehmer.size(),
          [](AuswertungsArbeitnehmer& an, std::vector<Lesung>& l) { an.ErsteLesungen(l); }, 0))
    return rc;
  // The second read needs the first's last settled month and cancellation;
  // the values go with it.
  return LeseGemeinsam(arbeitnehmer.data(), arbeitnehmer.size(), [&](AuswertungsArbeitnehmer& an, std::vector<Lesung>& l) {
    // Must come before Lesungen: this call replaces the list, while Lesungen appends to it. In the
    // other order the values of the places would be lost.
    an.ZweiteLesungen(l);
    if (!ohneStornierte || !an.IstStorniert()) an.Lesungen(plaetze, l);
  });
}

// Any nonzero value means cancelled. Without payroll data the employee counts as not cancelled.
bool AuswertungsArbeitnehmer::IstStorniert() {
  size_t position = 0;
  if (!m_pDaten) return false;
  vakit::Verwirf(Lies(AuswertungsNamen::kIsStorniert, PtDate::Null(), PtDate::Null(), 1, position),
                 "only says whether it was read now; a value not there stays empty");
  return m_Werte[position].AsLong() != 0;
}

AuswertungsArbeitnehmer::~AuswertungsArbeitnehmer() = default;

// For month 0 the bounds are the form's period. For a month both are its first day, the lower in
// the year the period starts and the upper in the year it ends: with a period inside 2023, month 4
// gives 1 April 2023 twice. The month is not checked here.
void AuswertungsArbeitnehmer::Grenzen(int monat, PtDate& von, PtDate& bis) const {
  if (monat == 0) {
    von = m_Von;
    bis = m_Bis;
    return;
  }
  von = PtDate(1, monat, m_Von.Year());
  bis = PtDate(1, monat, m_Bis.Year());
}

// One row per name, one cell per column. A cell holds 0 for a value not read yet, otherwise its
// position in m_Werte plus 1. The reference points into m_Plaetze and is lost when that grows, so
// no other place may be looked up while it is in use.
uint32_t& AuswertungsArbeitnehmer::Stelle(int name, int spalte) {
  const size_t stelle = static_cast<size_t>(name) * kSpalten + static_cast<size_t>(spalte);
  // Sized for every name of the run at once: a page's names are numbered
  // before its first employee is read.
  if (stelle >= m_Plaetze.size()) m_Plaetze.resize(static_cast<size_t>(m_pNamen->Anzahl()) * kSpalten, 0);
  return m_Plaetze[stelle];
}

// Finds the place by dates and index. With kWert the first column having these bounds is taken,
// the same one m_Spalte points to, so both ways of asking share one value. Otherwise m_Andere is
// searched and, if need be, gets a new entry with place 0. That reference is lost at the next new
// entry.
uint32_t& AuswertungsArbeitnehmer::Stelle(int name, const PtDate& von, const PtDate& bis, int index) {
  const std::pair<long, long> tage{Tageszahl(von), Tageszahl(bis)};
  if (index == kWert)
    for (int spalte = 0; spalte < kSpalten; ++spalte)
      if (m_SpaltenTage[static_cast<size_t>(spalte)] == tage) return Stelle(name, spalte);
  for (Anderer& a : m_Andere)
    if (a.name == name && a.von == tage.first && a.bis == tage.second && a.index == index) return a.platz;
  return m_Andere.emplace_back(Anderer{name, tage.first, tage.second, index, 0}).platz;
}

// Returns 1 when the value was read now and 0 when it was known; position is its index in m_Werte
// either way. Needs payroll data to be present.
int AuswertungsArbeitnehmer::Lies(int name, const PtDate& von, const PtDate& bis, int index, size_t& position) {
  return LiesIn(Stelle(name, von, bis, index), name, von, bis, index, position);
}

int AuswertungsArbeitnehmer::LiesIn(uint32_t& platz, int name, const PtDate& von, const PtDate& bis, int index,
                                    size_t& position) {
  if (platz != 0) {
    position = platz - 1;
    return 0;
  }
  TVariant gelesen;
  ++m_nGelesen;
  // A failed read is stored as an empty value and counts as known from then on, so it is not tried
  // again.
  if (m_pDaten->GetWert(ZMVData::eARBEITNEHMER, m_nKey, m_pNamen->Name(name), von, bis, gelesen, index) != 0)
    gelesen = TVariant();
  position = m_Werte.size();
  m_Werte.push_back(std::move(gelesen));
  // The place is the position plus 1 because 0 means "not read": the first value lies at position
  // 0 and gets place 1.
  platz = static_cast<uint32_t>(position + 1);
  return 1;
}

int AuswertungsArbeitnehmer::LiesMonat(int name, int monat, size_t& position) {
  // m_Spalte has no entry for such a month, so it takes the way by dates instead of indexing past
  // the table.
  if (monat < 0 || monat > 12) {
    PtDate von = PtDate::Null(), bis = PtDate::Null();
    Grenzen(monat, von, bis);
    return Lies(name, von, bis, kWert, position);
  }
  uint32_t& platz = Stelle(name, m_Spalte[static_cast<size_t>(monat)]);
  // A value known (as the groups' tests ask them, many times per
  // employee-month) is found by its place alone; the bounds are made only
  // for a value not known yet.
  if (platz != 0) {
    position = platz - 1;
    return 0;
  }
  PtDate von = PtDate::Null(), bis = PtDate::Null();
  Grenzen(monat, von, bis);
  return LiesIn(platz, name, von, bis, kWert, position);
}

// The result refers into m_Werte and may be lost with the next value read for this employee; a
// caller that needs it longer must copy it.
const TVariant& AuswertungsArbeitnehmer::Wert(int nummer, int monat) {
  static const TVariant kLeer;
  static const TVariant kNeunundneunzig(99L);
  if (!m_pDaten) return kLeer;
  size_t position = 0;
  vakit::Verwirf(LiesMonat(nummer, monat, position), "only says whether it was read now");
  // An employee of kind 3 belongs to no quarterly group.
  if (nummer == AuswertungsNamen::kVerDQuartLeist) {
    // Reading the kind of employment can make m_Werte grow. That is why the first value is
    // remembered by position and not by reference. The stored value itself stays as read; 99 is
    // only what the caller sees.
    size_t art = 0;
    vakit::Verwirf(LiesMonat(AuswertungsNamen::kBeschArt, monat, art), "only says whether it was read now");
    if (m_Werte[art].AsLong() == 3) return kNeunundneunzig;
  }
  return m_Werte[position];
}

// Copies the value out and tells whether it was read now (1) or known before (0). The answer
// concerns the named value only, not the kind of employment read along with it. Without payroll
// data it returns 0 and leaves wert untouched.
int AuswertungsArbeitnehmer::GetWert(const PtString& name, TVariant& wert, int monat) {
  if (!m_pDaten) return 0;
  const int nummer = m_pNamen->Nummer(name.Bytes());
  size_t position = 0;
  const int rc = LiesMonat(nummer, monat, position);
  wert = m_Werte[position];
  // An employee of kind 3 belongs to no quarterly group.
  if (nummer == AuswertungsNamen::kVerDQuartLeist) {
    size_t art = 0;
    vakit::Verwirf(LiesMonat(AuswertungsNamen::kBeschArt, monat, art),
                   "only says whether it was read now; a value not there stays empty");
    if (m_Werte[art].AsLong() == 3) wert.Set(99L);
  }
  return rc;
}

int AuswertungsArbeitnehmer::LeseLesungen(const Lesung* lesungen, size_t anzahl) {
  AuswertungsArbeitnehmer* selbst = this;
  return LeseGemeinsam(&selbst, 1, [&](AuswertungsArbeitnehmer&, std::vector<Lesung>& l) {
    l.assign(lesungen, lesungen + anzahl);
  });
}

// Writes a request for each value not yet known into anfragen from position ab on and returns how
// many there are. The buffer only grows here; LeseGemeinsam cuts it to the number used. Until
// Uebernimm has run, the places point beyond the end of m_Werte, so nothing of this employee may
// be read in between.
size_t AuswertungsArbeitnehmer::MerkeVor(const Lesung* lesungen, size_t anzahl,
                                         std::vector<TLohnProject::WertAnfrage>& anfragen, size_t ab) {
  if (anfragen.size() < ab + anzahl) anfragen.resize(ab + anzahl);
  size_t n = 0;
  const size_t vorher = m_Werte.size();
  for (size_t i = 0; i < anzahl; ++i) {
    const Lesung& l = lesungen[i];
    uint32_t& platz = l.spalte >= 0 ? Stelle(l.name, l.spalte) : Stelle(l.name, l.von, l.bis, l.index);
    // Each value asked is placed at once, so that a second ask of it in the
    // list finds it; its answer comes into its place after the read.
    if (platz != 0) continue;
    // The n-th request will be stored at vorher + n. With 5 values known and a list of three whose
    // second repeats the first, the places are 6 and 7, and 2 is returned.
    platz = static_cast<uint32_t>(vorher + n + 1);
    TLohnProject::WertAnfrage& a = anfragen[ab + n++];
    a.lohnType = ZMVData::eARBEITNEHMER;
    a.key = m_nKey;
    a.name = m_pNamen->Name(l.name);
    a.from = l.von;
    a.to = l.bis;
    a.index = l.index;
    a.bFormatiert = false;
  }
  m_nGelesen += static_cast<long>(n);
  return n;
}

void AuswertungsArbeitnehmer::Uebernimm(TLohnProject::WertAnfrage* antworten, size_t anzahl, size_t vorher,
                                       bool gelesen) {
  if (!gelesen) {
    // Nothing kept of a failed read.
    for (uint32_t& platz : m_Plaetze)
      if (platz > vorher) platz = 0;
    for (Anderer& a : m_Andere)
      if (a.platz > vorher) a.platz = 0;
    return;
  }
  // Room for the whole read at once (most values come in one), with room
  // to spare once it has to grow again (a later page's few).
  if (m_Werte.capacity() < vorher + anzahl) m_Werte.reserve(std::max(vorher + anzahl, 2 * m_Werte.capacity()));
  // The answers must be stored in the order of the requests, and a failed one still takes up an
  // empty value. Skipping it would shift the later values against the places MerkeVor gave them.
  for (size_t i = 0; i < anzahl; ++i) {
    if (antworten[i].rc == 0)
      m_Werte.push_back(std::move(antworten[i].value));
    else
      m_Werte.emplace_back();
  }
}

// Collects the requests of neighbouring employees, reads them in one call and hands each employee
// its share. Returns 0 or the code of the first failed read, after which later groups are not
// read. An employee may stand in the list only once, as the places of a second entry would be
// counted from the same start.
int AuswertungsArbeitnehmer::LeseGemeinsam(AuswertungsArbeitnehmer* const* arbeitnehmer, size_t anzahl,
                                           const LesungenVon& lesungenVon, size_t art) {
  struct Teil {
    AuswertungsArbeitnehmer* an;
    size_t vorher, ab, anzahl;
  };
  std::vector<Teil> teile;
  std::vector<Lesung> lesungen;
  // The step is missing on purpose: i moves on either at the skip below or in the inner loop,
  // which takes at least the first employee because it matches itself.
  for (size_t i = 0; i < anzahl;) {
    AuswertungsArbeitnehmer& erster = *arbeitnehmer[i];
    // Without payroll data nothing is read (every value stays empty).
    if (!erster.m_pDaten) {
      ++i;
      continue;
    }
    // The employees that follow with the same payroll and names read in
    // one read of many.
    std::vector<TLohnProject::WertAnfrage>& anfragen = erster.m_pNamen->Anfragen(art);
    teile.clear();
    size_t n = 0;
    for (; i < anzahl; ++i) {
      AuswertungsArbeitnehmer& an = *arbeitnehmer[i];
      if (an.m_pDaten.Get() != erster.m_pDaten.Get() || an.m_pNamen != erster.m_pNamen) break;
      lesungen.clear();
      lesungenVon(an, lesungen);
      // Taken only after lesungenVon, which may itself read a value (ZweiteLesungen does when the
      // last month is not known yet) and so lengthen m_Werte.
      const size_t vorher = an.m_Werte.size();
      const size_t k = an.MerkeVor(lesungen.data(), lesungen.size(), anfragen, n);
      if (k > 0) teile.push_back(Teil{&an, vorher, n, k});
      n += k;
    }
    if (n == 0) continue;
    // Drops requests left over from an earlier, longer read; otherwise they would be sent again.
    anfragen.resize(n);
    const int rc = erster.m_pDaten->GetWerte(anfragen);
    // Runs for a failed read too, since each employee must take back the places it had given out.
    for (const Teil& t : teile) t.an->Uebernimm(anfragen.data() + t.ab, t.anzahl, t.vorher, rc == 0);
    if (rc != 0) return rc;
  }
  return 0;
}

// The questions carry no column, so their places are found by dates and index.
int AuswertungsArbeitnehmer::LeseFragen(const std::vector<Frage>& fragen) {
  std::vector<Lesung> lesungen;
  lesungen.reserve(fragen.size());
  for (const Frage& f : fragen) lesungen.push_back(Lesung{m_pNamen->Nummer(f.name.Bytes()), f.von, f.bis, f.index});
  return LeseLesungen(lesungen.data(), lesungen.size());
}

// Appends to the list and leaves what is already there.
void AuswertungsArbeitnehmer::Lesungen(const std::vector<Platz>& plaetze, std::vector<Lesung>& lesungen) const {
  // A quarterly group's value brings the kind of employment with it.
  const auto gruppen = std::count_if(plaetze.begin(), plaetze.end(),
                                     [](const Platz& p) { return p.first == AuswertungsNamen::kVerDQuartLeist; });
  lesungen.reserve(lesungen.size() + plaetze.size() + static_cast<size_t>(gruppen));
  for (const auto& [name, monat] : plaetze) {
    Lesung l{name, PtDate::Null(), PtDate::Null(), kWert};
    Grenzen(monat, l.von, l.bis);
    if (monat >= 0 && monat <= 12) l.spalte = m_Spalte[static_cast<size_t>(monat)];
    // Wert looks at both values when asked for the quarterly group. Without this entry the kind of
    // employment would be fetched singly for each employee and month.
    if (name == AuswertungsNamen::kVerDQuartLeist)
      lesungen.push_back(Lesung{AuswertungsNamen::kBeschArt, l.von, l.bis, kWert, l.spalte});
    lesungen.push_back(l);
  }
}

// Asks with open bounds and moves the date to the first of its month, 15 March to 1 March; no
// valid date gives the null date. Needs payroll data.
PtDate AuswertungsArbeitnehmer::Monatsanfang(int name) {
  size_t position = 0;
  vakit::Verwirf(Lies(name, PtDate::Null(), PtDate::Null(), kWert, position),
                 "only says whether it was read now; a value not there stays empty");
  const PtDate d = WertAlsDatum(m_Werte[position]);
  return d.IsDate() ? d.FirstOfMonth() : PtDate::Null();
}

// The day on which a month is judged: its first day in the year the period ends, or the period's
// last day for month 0.
PtDate AuswertungsArbeitnehmer::Referenz(int monat) const {
  return monat == 0 ? m_Bis : PtDate(1, monat, m_Bis.Year());
}

// Returns 1 for left, 0 for not left and 2 when there is no payroll data to tell.
int AuswertungsArbeitnehmer::IstAusgetreten(int monat) {
  if (!m_pDaten) return 2;
  // Asked for every month of every page: the values do not change within
  // the run once read, so they are looked at once.
  if (!m_bAustrittGelesen) {
    m_bAustrittGelesen = true;
    const PtDate letzter = Monatsanfang(AuswertungsNamen::kAbrMonatLast);
    size_t austritt = 0;
    vakit::Verwirf(Lies(AuswertungsNamen::kAustritt, letzter, letzter, kWert, austritt),
                   "only says whether it was read now; a value not there stays empty");
    m_Austritt = WertAlsDatum(m_Werte[austritt]);
    if (!m_Austritt.IsDate()) {
      // Without an exit the payroll's status of its last month tells.
      size_t status = 0;
      vakit::Verwirf(Lies(AuswertungsNamen::kAbrStatus, letzter, letzter, 1, status),
                     "only says whether it was read now; a value not there stays empty");
      // Only status 64 counts. As it brings no date with it, it then holds for whichever month is
      // asked.
      m_bAbgemeldet = m_Werte[status].AsLong() == 64;
    }
  }
  // The month of the exit still counts as employed: with an exit on 15 March, month 3 is judged on
  // 1 March and gives 0, month 4 on 1 April and gives 1.
  if (m_Austritt.IsDate()) return Referenz(monat) > m_Austritt ? 1 : 0;
  return m_bAbgemeldet ? 1 : 0;
}

int AuswertungsArbeitnehmer::IstNochNichtEingetreten(int monat) {
  if (!m_pDaten) return 0;
  if (!m_bErsterMonatGelesen) {
    m_bErsterMonatGelesen = true;
    m_ErsterMonat = Monatsanfang(AuswertungsNamen::kAbrMonatFirst);
  }
  // With the first settled month April, month 3 gives 1 and month 4 gives 0, as equal dates do not
  // count. An unknown first month gives 0.
  return m_ErsterMonat.IsDate() && m_ErsterMonat > Referenz(monat) ? 1 : 0;
}

bool AuswertungsArbeitnehmer::IstGezaehlt(int monat) const {
  return monat >= 0 && monat < kMonate && m_Gezaehlt[static_cast<size_t>(monat)] == 1;
}

// A deviation is worth keeping only while the month is not counted and none is held for the same
// name, so the first one found stays. IstInGruppe asks this first to avoid building a readable
// text that would be dropped.
bool AuswertungsArbeitnehmer::MerktAbweichung(int nummer, int monat) const {
  if (IstGezaehlt(monat)) return false;
  for (const AbweichungsEintrag& a : m_Abweichungen)
    if (a.m_nMonat == monat && a.m_nName == nummer) return false;
  return true;
}

void AuswertungsArbeitnehmer::MerkeAbweichung(const PtString& name, const TVariant& wert, int monat) {
  const int nummer = m_pNamen->Nummer(name.Bytes());
  if (MerktAbweichung(nummer, monat)) MerkeAbweichungNeu(nummer, wert, monat);
}

// Does not check for duplicates; the caller must have asked MerktAbweichung before.
void AuswertungsArbeitnehmer::MerkeAbweichungNeu(int nummer, TVariant wert, int monat) {
  // An employee outside some groups is outside a few: room for them at once.
  if (m_Abweichungen.capacity() == 0) m_Abweichungen.reserve(8);
  m_Abweichungen.push_back(AbweichungsEintrag{monat, m_pNamen->Name(nummer), std::move(wert), nummer});
}

void AuswertungsArbeitnehmer::LoescheAbweichung(const PtString& name, int monat) {
  LoescheAbweichung(m_pNamen->Nummer(name.Bytes()), monat);
}

void AuswertungsArbeitnehmer::LoescheAbweichung(int nummer, int monat) {
  // Asked for every condition an employee meets: mostly there is none.
  if (m_Abweichungen.empty()) return;
  for (AbweichungsEintrag& a : m_Abweichungen)
    if (a.m_nMonat == monat && a.m_nName == nummer) a = AbweichungsEintrag{};
}

int AuswertungsArbeitnehmer::GetAbweichung(PtString& name, TVariant& wert, int monat) const {
  for (const AbweichungsEintrag& a : m_Abweichungen) {
    // Entries blanked by LoescheAbweichung would otherwise pass for deviations of month 0.
    if (a.m_nMonat != monat || (monat == 0 && a.m_sFeld.IsEmpty())) continue;
    name = a.m_sFeld;
    wert = a.m_Wert;
    return 1;
  }
  return 0;
}

// --- Evaluated item ---------------------------------------------------------------------

AuswertungsFeld::AuswertungsFeld(unsigned int id, ZMVFormular* view, const PtString& definition)
    : m_nId(id), m_pView(view), m_sDefinition(definition) {
  if (LeseAbschnitt(definition, "Gruppen(", m_sGruppen)) LeseGruppen();
  if (LeseAbschnitt(definition, "Formel(", m_sFormel)) LeseFormel();
  vakit::Verwirf(LeseAbschnitt(definition, "Ueberschrift(", m_sUeberschrift),
                 "a definition without the section keeps it empty");
  vakit::Verwirf(LeseAbschnitt(definition, "Beschriftung(", m_sBeschriftung),
                 "a definition without the section keeps it empty");
}

AuswertungsFeld::Vergleichswert::Vergleichswert(const PtString& t)
    : text(t), ganz(t.ToLong()), zahl(VergleichsZahl(t)) {}

// The kind of the payroll value decides which form is compared. A text must match exactly, so "01"
// does not meet "1", while the number 1 meets both. Kinds not listed meet no condition.
bool AuswertungsFeld::Vergleichswert::Passt(const TVariant& wert) const {
  switch (wert.GetKind()) {
    case TVariant::Double: return zahl == wert.AsDouble();
    case TVariant::String: return text == wert.Text();
    case TVariant::Long: return ganz == wert.AsLong();
    default: return false;
  }
}

// Fills three lists that share one index: condition, comparison values and the mark for a single
// value. "BeschArt=1,2;VerDQuartLeist=3" gives two conditions, the first with the values 1 and 2
// and mark 0, the second with the value 3 and mark 1.
void AuswertungsFeld::LeseGruppen() {
  for (const PtString& teil : TeileAnZeichen(m_sGruppen, ';')) {
    PtString name, wert;
    if (SplitAnZeichen(teil, name, wert, '=') < 0 || name.IsEmpty()) continue;
    // The first value of a name holds.
    const bool bekannt = std::any_of(m_Bedingungen.begin(), m_Bedingungen.end(),
                                     [&](const auto& b) { return b.first == name; });
    if (bekannt) continue;
    m_Bedingungen.emplace_back(name, TVariant(wert));
    std::vector<Vergleichswert>& werte = m_BedingungsWerte.emplace_back();
    for (const PtString& w : wert.Find(',') < 0 ? std::vector<PtString>{wert} : TeileAnZeichen(wert, ','))
      werte.emplace_back(w);
    m_BedingungEinzeln.push_back(werte.size() == 1 && werte.front().text.Find(',') < 0 ? 1 : 0);
  }
}

void AuswertungsFeld::LeseFormel() {
  if (m_sFormel.Find(' ') >= 0 &&
      AGetLocalProfileNum(PtString("Debug"), PtString("ZMVCheckFormel"), 0, PtString("todebug.ini")) != 0)
    AfxMessageBox(PtString("Fehler in Formel: Leerzeichen gefunden! FeldId: ") + PtString(m_nId));
  int pos = 0;
  for (;;) {
    const int auf = m_sFormel.Find('[', pos);
    if (auf < 0) break;
    // A "[" without its "]" ends the formula: the terms before it stay.
    const int zu = m_sFormel.Find(']', auf + 1);
    if (zu < 0) break;
    FormelTerm term;
    // The operator is the one character directly before the bracket, which is why a space in the
    // formula matters. "[A]+[B]-[C]" gives +A, +B and -C; the first term has nothing before it and
    // takes "+".
    term.m_cOperator = auf == 0 ? '+' : m_sFormel[auf - 1];
    term.m_sName = m_sFormel.Copy(auf + 1, zu - auf - 1);
    m_Terme.push_back(std::move(term));
    pos = zu + 1;
  }
}

// "Anzahl" is left out because it is counted, not read. A computed term brings its own name, which
// BerechneJahr reads as a value, and the names it is computed from, which Berechne needs. Names
// may occur twice.
std::vector<PtString> AuswertungsFeld::GetNamen() const {
  std::vector<PtString> namen;
  for (const auto& [name, wert] : m_Bedingungen) namen.push_back(name);
  for (const FormelTerm& t : m_Terme) {
    if (t.m_sName == "Anzahl") continue;
    namen.push_back(t.m_sName);
    for (PtString& n : NamenDesTerms(t.m_sName)) namen.push_back(std::move(n));
  }
  return namen;
}

// Applies op to two amounts held as text and leaves the result in a. An empty b counts as 0, and
// so does an empty a: "" and "3" with "-" give 0 - 3. If that first sum fails, a stays empty.
void AuswertungsFeld::Rechne(PtString& a, const PtString& b, char op) {
  // Computed in place: a failed sum leaves a as it was.
  static const PtString kNull("0"), kPlus("+"), kMinus("-");
  const PtString anderer = op == '+' || op == '-' ? PtString() : PtString(op);
  const PtString& zeichen = op == '+' ? kPlus : op == '-' ? kMinus : anderer;
  const PtString& rechts = b.IsEmpty() ? kNull : b;
  if (!a.IsEmpty()) {
    vakit::Verwirf(RechneBetraege(a, rechts, zeichen), "a text that is no number leaves the sum as it was");
    return;
  }
  PtString links = kNull;
  if (RechneBetraege(links, rechts, zeichen) == 0) a = std::move(links);
}

// Turns a value into the text shown for a deviation; what has no wording here is returned as it
// is. The quarterly wordings apply only to a condition with a single value: there 2 becomes
// "Gruppe 2".
TVariant AuswertungsFeld::Lesbar(const PtString& name, const TVariant& wert, bool einzeln) {
  const PtString text = WertAlsText(wert);
  if (text.IsEmpty()) return TVariant(PtString("Nicht gesetzt"));
  static const char* const kLeistungsgruppen[] = {"Facharbeiter",    "Angestellter Arbeiter", "Hilfsarbeiter",
                                                  "Angestellter II", "Angestellter III",      "Angestellter IV",
                                                  "Angestellter V"};
  // -1 stands for a text that is no number, so it matches none of the ranges below.
  const long zahl = text.IsNumber() ? text.ToLong() : -1;
  if (name == "VerDLeistungsgruppe" && zahl >= 1 && zahl <= 7) return TVariant(PtString(kLeistungsgruppen[zahl - 1]));
  if (einzeln && name == "VerDQuartLeist") {
    if (zahl == 0) return TVariant(PtString("Ausschluss"));
    if (zahl >= 1 && zahl <= 5) return TVariant(PtString("Gruppe ") + PtString(zahl));
  }
  if (einzeln && name == "BeschArt" && zahl == 0) return TVariant(PtString("Nicht gesetzt"));
  return wert;
}

// Looks the names up once per table instead of for each employee. Berechne and BerechneJahr use
// m_TermNummern without calling this themselves; they rely on IstInGruppe having run first.
void AuswertungsFeld::Nummeriere(AuswertungsNamen& namen) {
  if (namen.GetSerie() == m_nNamenSerie) return;
  m_nNamenSerie = namen.GetSerie();
  m_BedingungsNummern.clear();
  for (const auto& [name, wert] : m_Bedingungen) m_BedingungsNummern.push_back(namen.Nummer(name.Bytes()));
  m_TermNummern.clear();
  for (const FormelTerm& t : m_Terme) m_TermNummern.push_back(namen.Nummer(t.m_sName.Bytes()));
}

// All conditions must hold, and for each of them one of its values is enough. An item without
// conditions takes everyone, and without an employee the answer is true. The test also keeps the
// employee's deviations up to date, so it is more than a query.
bool AuswertungsFeld::IstInGruppe(int monat) {
  AuswertungsArbeitnehmer* an = m_pArbeitnehmer;
  if (!an) return true;
  Nummeriere(an->Namen());
  for (size_t i = 0; i < m_Bedingungen.size(); ++i) {
    const PtString& name = m_Bedingungen[i].first;
    const TVariant& wert = an->Wert(m_BedingungsNummern[i], monat);
    const std::vector<Vergleichswert>& werte = m_BedingungsWerte[i];
    const bool einzeln = m_BedingungEinzeln[i] != 0;
    const bool passt =
        std::any_of(werte.begin(), werte.end(), [&](const Vergleichswert& eintrag) { return eintrag.Passt(wert); });
    if (!passt) {
      // Most employees outside one item's group are in another's: the
      // readable value only for one that is kept.
      if (an->MerktAbweichung(m_BedingungsNummern[i], monat))
        an->MerkeAbweichungNeu(m_BedingungsNummern[i], Lesbar(name, wert, einzeln), monat);
      return false;
    }
    // A condition met now removes the deviation noted for it earlier, for instance by another item
    // that asked for a different value.
    an->LoescheAbweichung(m_BedingungsNummern[i], monat);
    // Once a condition with several values is met, the month counts as taken, and a condition
    // failing after it leaves no deviation behind.
    if (!einzeln) an->SetGezaehlt(monat);
  }
  an->SetGezaehlt(monat);
  return true;
}

// Returns 0 when counted now and 1 when counted before. m_Gezaehlt is sorted by key and holds the
// highest month counted for each. After month 3, the months up to 3 return 1 while month 4 raises
// m_nAnzahl again, so the months of an employee must come in rising order to be counted singly.
int AuswertungsFeld::ZaehleArbeitnehmer(unsigned long key, int monat) {
  // The run walks the employees in the list's order: a key after the last
  // one counted is appended, any other one found by halves.
  auto it = m_Gezaehlt.end();
  if (!m_Gezaehlt.empty() && key <= m_Gezaehlt.back().first)
    it = std::lower_bound(m_Gezaehlt.begin(), m_Gezaehlt.end(), key,
                          [](const std::pair<unsigned long, uint16_t>& g, unsigned long k) { return g.first < k; });
  if (it != m_Gezaehlt.end() && it->first == key) {
    if (it->second >= monat) return 1;
    it->second = static_cast<uint16_t>(monat);
  } else {
    m_Gezaehlt.insert(it, {key, static_cast<uint16_t>(monat)});
  }
  ++m_nAnzahl;
  return 0;
}

// Keeps the list sorted by the two employee numbers, which BildeSummen relies on. Returns -1, with
// the list unchanged, when the employee already has a line for the month.
int AuswertungsFeld::FuegeProtokollHinzu(ProtokollEintrag zeile) {
  // After every line of a lower or the same employee: lines of one employee
  // keep the order in which they came. The run adds its lines in the
  // employees' order, so the place is mostly the end.
  const auto vor = [](const ProtokollEintrag& neu, const ProtokollEintrag& p) {
    return neu.m_nANNr < p.m_nANNr || (neu.m_nANNr == p.m_nANNr && neu.m_nLfdNr < p.m_nLfdNr);
  };
  auto nach = m_Protokoll.end();
  if (!m_Protokoll.empty() && vor(zeile, m_Protokoll.back()))
    nach = std::upper_bound(m_Protokoll.begin(), m_Protokoll.end(), zeile, vor);
  // The employee's own lines lie just before the place: a second line of
  // its key and month is refused.
  for (auto it = nach; it != m_Protokoll.begin();) {
    --it;
    // The first line that sorts before the new one belongs to a lower employee, so the search for
    // a duplicate can stop there.
    if (vor(*it, zeile)) break;
    if (it->m_nKey == zeile.m_nKey && it->m_nMonat == zeile.m_nMonat) return -1;
  }
  m_Protokoll.insert(nach, std::move(zeile));
  return 0;
}

// Needs ZaehleArbeitnehmer to have run, since the item's result is the count reached so far. The
// line carries that running count; BildeSummen replaces it with the employee's own number.
void AuswertungsFeld::Gezaehlt(ProtokollEintrag zeile) {
  m_sErgebnis = PtString(m_nAnzahl);
  zeile.m_nArt = ProtokollEintrag::kWert;
  zeile.m_sFeld = PtString("Anzahl");
  zeile.m_sWert = m_sErgebnis;
  vakit::Verwirf(FuegeProtokollHinzu(std::move(zeile)),
                 "a second line of the same employee and month is refused: the first one stands");
}

// Adds one employee's month to the item: test the group, count, work out the formula from left to
// right, then write the line with the new running total.
void AuswertungsFeld::Berechne(int monat) {
  // An item without a formula (a check box) evaluates nobody: its empty
  // group would count every employee as one in a group.
  AuswertungsArbeitnehmer* an = m_pArbeitnehmer;
  if (m_sFormel.IsEmpty() || !an || !IstInGruppe(monat)) return;
  ProtokollEintrag zeile(an->GetKey());
  zeile.m_nMonat = monat;
  zeile.m_sName = an->GetName();
  vakit::Verwirf(ZaehleArbeitnehmer(an->GetKey(), monat), "counted now or before: either way once");
  PtString wert;
  for (size_t t = 0; t < m_Terme.size(); ++t) {
    const FormelTerm& term = m_Terme[t];
    // A count term ends the evaluation, and what earlier terms gave is dropped.
    if (term.m_sName.Bytes() == "Anzahl") return Gezaehlt(std::move(zeile));
    if (term.m_sName.Bytes().starts_with("CALC")) {
      PtString berechnet;
      // A computed term replaces the value reached so far and does not use its operator; if the
      // term is unknown, the value stays.
      if (BerechneTerm(term.m_sName, *an, monat, berechnet)) wert = berechnet;
    } else {
      Rechne(wert, WertAlsText(an->Wert(m_TermNummern[t], monat)), term.m_cOperator);
    }
  }
  if (!m_Terme.empty()) zeile.m_nArt = ProtokollEintrag::kWert;
  Rechne(m_sErgebnis, wert, '+');
  zeile.m_sWert = std::move(wert);
  zeile.m_sSumme = m_sErgebnis;
  vakit::Verwirf(FuegeProtokollHinzu(std::move(zeile)),
                 "a second line of the same employee and month is refused: the first one stands");
}

// One month in the group is enough to take the employee in; then the values of all twelve months
// are added, including those outside the group.
void AuswertungsFeld::BerechneJahr() {
  AuswertungsArbeitnehmer* an = m_pArbeitnehmer;
  if (m_sFormel.IsEmpty() || !an) return;
  bool inGruppe = false;
  for (int monat = 1; monat <= 12 && !inGruppe; ++monat) inGruppe = IstInGruppe(monat);
  if (!inGruppe) return;
  ProtokollEintrag zeile(an->GetKey());
  zeile.m_sName = an->GetName();
  // Month 0 makes the employee count once for the year, however many months match.
  vakit::Verwirf(ZaehleArbeitnehmer(an->GetKey(), 0), "counted now or before: either way once");
  PtString jahr;
  for (int monat = 1; monat <= 12; ++monat) {
    PtString wert;
    for (size_t t = 0; t < m_Terme.size(); ++t) {
      const FormelTerm& term = m_Terme[t];
      if (term.m_sName == "Anzahl") return Gezaehlt(std::move(zeile));
      // A computed name is a payroll value of its own here.
      Rechne(wert, WertAlsText(an->Wert(m_TermNummern[t], monat)), term.m_cOperator);
    }
    Rechne(jahr, wert, '+');
  }
  zeile.m_nArt = ProtokollEintrag::kWert;
  Rechne(m_sErgebnis, jahr, '+');
  zeile.m_sWert = std::move(jahr);
  zeile.m_sSumme = m_sErgebnis;
  vakit::Verwirf(FuegeProtokollHinzu(std::move(zeile)),
                 "a second line of the same employee and month is refused: the first one stands");
}

// Condenses the lines to one per employee. It depends on the lines of an employee standing side by
// side, as FuegeProtokollHinzu places them.
void AuswertungsFeld::BildeSummen() {
  m_Summen.clear();
  // A line per employee: counted first, so that the list grows once.
  size_t anzahl = 0;
  for (size_t i = 0; i < m_Protokoll.size(); ++i)
    if (i + 1 == m_Protokoll.size() || m_Protokoll[i + 1].m_nKey != m_Protokoll[i].m_nKey) ++anzahl;
  m_Summen.reserve(anzahl);
  PtString summe;
  int zaehler = 0, kumuliert = 0;
  for (size_t i = 0; i < m_Protokoll.size(); ++i) {
    const ProtokollEintrag& zeile = m_Protokoll[i];
    Rechne(summe, zeile.m_sWert, '+');
    ++zaehler;
    if (i + 1 < m_Protokoll.size() && m_Protokoll[i + 1].m_nKey == zeile.m_nKey) continue;
    // Built from the employee's last line, so for amounts m_sSumme is the running total after that
    // line.
    ProtokollEintrag s = zeile;
    // For counts both numbers are formed anew: an employee with 3 lines followed by one with 2
    // gives the values 3 and 2 and the sums 3 and 5.
    if (zeile.m_sFeld == "Anzahl") {
      kumuliert += zaehler;
      s.m_sWert = PtString(zaehler);
      s.m_sSumme = PtString(kumuliert);
    } else {
      s.m_sWert = summe;
    }
    m_Summen.push_back(std::move(s));
    summe = PtString();
    zaehler = 0;
  }
}

std::vector<PtString> AuswertungsFeld::NamenDesTerms(const PtString& name) {
  std::vector<PtString> namen;
  if (name == kBezahlteStunden)
    for (const char* n : kStundenNamen) namen.emplace_back(n);
  return namen;
}

bool AuswertungsFeld::BerechneTerm(const PtString& name, AuswertungsArbeitnehmer& an, int monat, PtString& ergebnis) {
  // The one known term: "CALC_4607_1".
  const std::string_view n(name.Bytes());
  // Skips the first five characters without comparing them; Berechne has already checked for
  // "CALC". The length test comes first because substr throws when it starts past the end.
  if (n.size() < 5 || n.substr(5) != "4607_1") return false;
  const auto wert = [&](int nummer) { return BetragAusText(WertAlsText(an.Wert(nummer, monat))); };
  using N = AuswertungsNamen;
  double stunden = wert(N::kBezahlteStd);
  // Recorded paid hours take precedence. Only when they are 0 are the hours derived from the
  // target: 160 target hours less 40 in KugStd leave 120, and 5 in BezUebStd make 125.
  if (stunden == 0) {
    // The hours lost to short-time work and winter pay; their share paid by
    // the insurer counts in and out again.
    const double kk = wert(N::kWAGKKStd);
    const double verloren = wert(N::kWAGStunden) + wert(N::kKugStd) + wert(N::kKugAAStd) + wert(N::kKugKKStd) + kk - kk;
    stunden = wert(N::kSollStdVerD) - verloren;
  }
  double gesamt = stunden + wert(N::kBezUebStd);
  // Lost hours above the target would give a negative result, which is set to 0 before it is
  // rounded to two decimals.
  if (gesamt < 0) gesamt = 0;
  ergebnis = ZwoelfStellen(std::round(gesamt * 100) / 100);
  return true;
}
