#pragma once
// The model behind the evaluated items of the earnings-survey forms: an
// evaluated item (AuswertungsFeld) counts the employees of its group or sums
// a formula of their payroll values; an employee (AuswertungsArbeitnehmer)
// keeps the payroll values read for it and the values that put it into no
// group; a protocol line (ProtokollEintrag) records what an item counted,
// summed or left out. The survey's calculation class (ZMVBerKlasse4406)
// drives them; the survey reports read them.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "objdb/ptdate.h"
#include "objdb/ptstring.h"
#include "trq/tlohnproject.h"
#include "trq/tobject.h"
#include "trq/tvariant.h"

class ZMVData;
class ZMVDocument;
class ZMVFormular;

// The text of a keyword section of a definition text: from the first "("
// at or after the keyword up to the next ")" (sections do not nest). False
// (inhalt untouched) when the keyword or the ")" is missing.
bool LeseAbschnitt(const PtString& text, const char* schluessel, PtString& inhalt);

// A value as text for the amount arithmetic and the protocol: numbers with
// "." as decimal point, dates "TT.MM.JJJJ", texts as they are.
PtString WertAlsText(const TVariant& wert);
// The value as a date (a date-time or a text "TT.MM.JJJJ"); the null date
// otherwise.
PtDate WertAlsDatum(const TVariant& wert);

// One line of the survey protocol.
struct ProtokollEintrag {
  // A line of the employee key: every text empty, kind, month and repeat
  // count 0, number and running number split from the key.
  explicit ProtokollEintrag(unsigned long key = 0);

  unsigned long GetKey() const { return m_nKey; }
  unsigned long GetANNr() const { return m_nANNr; }

  // Kinds of lines.
  static constexpr int kAusschluss = 2;  // an exclusion or a value in no group
  static constexpr int kWert = 3;        // what an item counted or summed

  unsigned long m_nKey = 0;
  unsigned long m_nANNr = 0;
  unsigned short m_nLfdNr = 0;
  int m_nArt = 0;
  PtString m_sName;   // "Name, Vorname"
  PtString m_sFeld;   // field or its description, "Anzahl" for count lines
  PtString m_sWert;   // the excluding value, or the employee's result
  PtString m_sSumme;  // the item's total after this line
  int m_nMonat = 0;   // 0: the period
  int m_nWiederholungen = 0;  // later months with the same exclusion
};

// A value of an employee that put it into no group.
struct AbweichungsEintrag {
  int m_nMonat = 0;  // 0 once blanked
  PtString m_sFeld;  // empty once blanked
  TVariant m_Wert;
  int m_nName = -1;  // the name's number in the employee's names; -1 once blanked
};

// The payroll names of an evaluation run, each numbered once: the run
// looks a page's names up here once, and every employee keeps its values
// in fixed places by these numbers (no name hashed or compared per value).
// The names the tests and the computed terms ask come first, with fixed
// numbers.
class AuswertungsNamen {
 public:
  enum Fest {
    kBeschArt,
    kVerDQuartLeist,
    kEintritt,
    kAustritt,
    kAbrMonatFirst,
    kAbrMonatLast,
    kIsStorniert,
    kNameVorname,
    kAbrStatus,
    kFehlzeitGrund,
    kFehlzeitVon,
    kFehlzeitVonZMV,
    kFehlzeitBisZMV,
    kBezahlteStd,
    kSollStdVerD,
    kWAGStunden,
    kKugStd,
    kKugAAStd,
    kKugKKStd,
    kWAGKKStd,
    kBezUebStd,
    kFeste
  };
  AuswertungsNamen();
  AuswertungsNamen(const AuswertungsNamen&) = delete;
  AuswertungsNamen& operator=(const AuswertungsNamen&) = delete;

  // The number of the name, given it on its first ask.
  int Nummer(std::string_view name);
  const PtString& Name(int nummer) const { return m_Namen[static_cast<size_t>(nummer)]; }
  int Anzahl() const { return static_cast<int>(m_Namen.size()); }
  // Tells this list from another one (an item caches the numbers of its
  // names by it).
  uint64_t GetSerie() const { return m_nSerie; }
  // The requests of the employees' reads of many, kept from one read to the
  // next (not made anew for each): a list per kind of read (the first read
  // of the employment, the reads that follow it), so that a short read
  // does not shrink the list a long one fills again.
  std::vector<TLohnProject::WertAnfrage>& Anfragen(size_t art) { return m_Anfragen[art]; }

 private:
  struct Streuung {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, int, Streuung, std::equal_to<>> m_Nummern;
  std::vector<PtString> m_Namen;
  uint64_t m_nSerie;
  std::array<std::vector<TLohnProject::WertAnfrage>, 2> m_Anfragen;
};

// One employee of an evaluation run: its payroll values, read once each
// and kept for the run (every item of every page asks the same names), and
// the values that put it into no group.
class AuswertungsArbeitnehmer {
 public:
  // A read of the payroll: a name over bounds with an index code.
  struct Frage {
    PtString name;
    PtDate von = PtDate::Null(), bis = PtDate::Null();
    int index = 0;
  };
  // A value of the run's names: its number and month (0: the period).
  using Platz = std::pair<int, int>;

  // Takes payroll data and period from the document; a key 0 is reported
  // ("Arbeitnehmer ist ungültig") and reads employee 0. The name is read
  // when it is first asked for. The names of the run are shared by its
  // employees (without them the employee numbers its own).
  AuswertungsArbeitnehmer(unsigned long key, ZMVDocument* doc, std::shared_ptr<AuswertungsNamen> namen = nullptr);
  ~AuswertungsArbeitnehmer();
  AuswertungsArbeitnehmer(const AuswertungsArbeitnehmer&) = delete;
  AuswertungsArbeitnehmer& operator=(const AuswertungsArbeitnehmer&) = delete;

  // The value of a name for a month (0: the form's period; a month m: the
  // first day of m). 1 when it was read from the payroll now, 0 when it was
  // known or there is no payroll data (wert untouched then). "VerDQuartLeist"
  // of an employee whose "BeschArt" is 3 is 99.
  int GetWert(const PtString& name, TVariant& wert, int monat);
  // The same by the name's number, without a copy: the value stays valid
  // until the next read of the employee (empty without payroll data).
  const TVariant& Wert(int nummer, int monat);
  AuswertungsNamen& Namen() { return *m_pNamen; }
  // The bounds the month's values are read over.
  void Grenzen(int monat, PtDate& von, PtDate& bis) const;
  // Reads the values of these reads of own bounds and index codes that are
  // not known yet, in one read of the payroll. 0, or the read's failure
  // (nothing kept then).
  [[nodiscard]] int LeseFragen(const std::vector<Frage>& fragen);
  // Reads, for many employees at once, what the employment tests, the
  // cancellation and the name ask, then the values of these names and
  // months not known yet (but for an employee whose payroll is cancelled,
  // when ohneStornierte): two reads of many for all of them (employees of
  // one payroll and one list of names; others read apart). 0, or the first
  // failure (the values of a failed read are kept for none of its
  // employees).
  [[nodiscard]] static int LeseBeschaeftigungUndWerte(const std::vector<AuswertungsArbeitnehmer*>& arbeitnehmer,
                                                      const std::vector<Platz>& plaetze, bool ohneStornierte);
  // Whether the payroll of the employee is cancelled ("IsStorniert").
  bool IstStorniert();

  void MerkeAbweichung(const PtString& name, const TVariant& wert, int monat);
  void LoescheAbweichung(const PtString& name, int monat);
  // The same by the name's number in the run's names, as the groups' tests
  // ask them for every item and employee-month. MerktAbweichung: whether
  // MerkeAbweichung would keep a value of this name and month (the
  // readable value is made only then); MerkeAbweichungNeu keeps one
  // without asking again (the caller just did).
  bool MerktAbweichung(int nummer, int monat) const;
  void MerkeAbweichungNeu(int nummer, TVariant wert, int monat);
  void LoescheAbweichung(int nummer, int monat);
  void LoescheAbweichungen() { m_Abweichungen.clear(); }
  // The first value of the month in no group (for 0: the first not blanked).
  int GetAbweichung(PtString& name, TVariant& wert, int monat) const;
  const std::vector<AbweichungsEintrag>& GetAbweichungen() const { return m_Abweichungen; }

  // 1 left by the month (0: the period's end), 0 not, 2 without payroll data.
  int IstAusgetreten(int monat);
  // 1 when the payroll of the employee begins after the month; 0 otherwise
  // and without payroll data.
  int IstNochNichtEingetreten(int monat);

  // The months in which the employee belongs to the group of some item.
  void SetGezaehlt(int monat) {
    if (monat >= 0 && monat < kMonate) m_Gezaehlt[static_cast<size_t>(monat)] = 1;
  }
  bool IstGezaehlt(int monat) const;

  unsigned long GetKey() const { return m_nKey; }
  unsigned long GetANNr() const { return m_nANNr; }
  unsigned short GetLfdNr() const { return m_nLfdNr; }
  // "Name, Vorname": the payroll value "NameVorname" of the first month
  // 1 to 12 that names the employee.
  const PtString& GetName();
  const PtDate& GetVon() const { return m_Von; }
  const PtDate& GetBis() const { return m_Bis; }
  bool HatDaten() const { return static_cast<bool>(m_pDaten); }
  // The payroll values read for the employee so far.
  long GetGelesen() const { return m_nGelesen; }

 private:
  // A read by the name's number.
  struct Lesung {
    int name = 0;
    PtDate von = PtDate::Null(), bis = PtDate::Null();
    int index = 0;
    int spalte = -1;  // a month's column when known; else found by the bounds
  };
  // The places of the values: per name a column for the period, each
  // month and the open bounds of index -6 (bounds equal to an earlier
  // column's share its place); any other bounds or index in a short list.
  static constexpr int kSpalten = 14;
  static constexpr int kOffen = 13;
  struct Anderer {
    int name = 0;
    long von = 0, bis = 0;
    int index = 0;
    uint32_t platz = 0;
  };
  // The place of a read (0: not known yet; else the value's position + 1).
  uint32_t& Stelle(int name, const PtDate& von, const PtDate& bis, int index);
  uint32_t& Stelle(int name, int spalte);
  [[nodiscard]] int LeseLesungen(const Lesung* lesungen, size_t anzahl);
  // The reads each employee's list asks (filled by lesungenVon), for all of
  // them in as few reads of many as their payrolls and names allow.
  using LesungenVon = std::function<void(AuswertungsArbeitnehmer&, std::vector<Lesung>&)>;
  [[nodiscard]] static int LeseGemeinsam(AuswertungsArbeitnehmer* const* arbeitnehmer, size_t anzahl,
                                         const LesungenVon& lesungenVon, size_t art = 1);
  // The requests of the reads not known yet, appended to anfragen from
  // position ab on, each value placed at once (a second ask of it in the
  // list finds it); how many.
  size_t MerkeVor(const Lesung* lesungen, size_t anzahl, std::vector<TLohnProject::WertAnfrage>& anfragen, size_t ab);
  // The answers of those requests into their places (vorher: the values
  // kept before them), or, when the read failed, their places freed.
  void Uebernimm(TLohnProject::WertAnfrage* antworten, size_t anzahl, size_t vorher, bool gelesen);
  void ErsteLesungen(std::vector<Lesung>& lesungen) const;
  void ZweiteLesungen(std::vector<Lesung>& lesungen);
  // Appends the reads of these places.
  void Lesungen(const std::vector<Platz>& plaetze, std::vector<Lesung>& lesungen) const;
  // A read kept or done now (1 when done now); the value's position.
  int Lies(int name, const PtDate& von, const PtDate& bis, int index, size_t& position);
  int LiesMonat(int name, int monat, size_t& position);
  // The read into its place, unless the place holds its value already.
  int LiesIn(uint32_t& platz, int name, const PtDate& von, const PtDate& bis, int index, size_t& position);
  // The date of a value read over empty bounds, as the first of its month.
  PtDate Monatsanfang(int name);
  // The first settled month, the exit at the last one and, without an
  // exit, whether that month's status says the employee left: each read
  // once, when first asked.
  bool m_bErsterMonatGelesen = false, m_bAustrittGelesen = false;
  PtDate m_ErsterMonat = PtDate::Null(), m_Austritt = PtDate::Null();
  bool m_bAbgemeldet = false;
  PtDate Referenz(int monat) const;

  // The period (0) and the months 1 to 12: a flag each, asked per item
  // and employee-month (no tree).
  static constexpr int kMonate = 13;
  std::array<uint8_t, kMonate> m_Gezaehlt{};
  PtString m_sName;
  bool m_bNameGelesen = false;
  TRef<ZMVData> m_pDaten;
  ZMVDocument* m_pDocument = nullptr;
  unsigned long m_nKey = 0;
  unsigned long m_nANNr = 0;
  unsigned short m_nLfdNr = 0;
  std::shared_ptr<AuswertungsNamen> m_pNamen;
  // Each column's bounds as days, and the column a month's reads use.
  std::array<std::pair<long, long>, kSpalten> m_SpaltenTage{};
  std::array<int, kSpalten> m_Spalte{};
  std::vector<uint32_t> m_Plaetze;  // name * kSpalten + column
  std::vector<Anderer> m_Andere;
  std::vector<TVariant> m_Werte;
  long m_nGelesen = 0;
  std::vector<AbweichungsEintrag> m_Abweichungen;
  PtDate m_Von = PtDate::Null(), m_Bis = PtDate::Null();
};

// One term of a formula: its operator and the name of its value.
struct FormelTerm {
  char m_cOperator = '+';
  PtString m_sName;
};

// One evaluated item: its group, formula, heading and label from its
// definition text, the employees it counted, its total and its protocol.
class AuswertungsFeld {
 public:
  AuswertungsFeld(unsigned int id, ZMVFormular* view, const PtString& definition);

  // The employee of the next steps (null leaves the previous one).
  void SetArbeitnehmer(AuswertungsArbeitnehmer* an) {
    if (an) m_pArbeitnehmer = an;
  }
  // Evaluates the current employee for a month (0: the period).
  void Berechne(int monat);
  // Evaluates the current employee over the months 1 to 12.
  void BerechneJahr();
  // Whether the current employee belongs to the group in the month.
  bool IstInGruppe(int monat);
  void LoescheSummen() { m_Summen.clear(); }
  // The summary list from the protocol: one line per employee.
  void BildeSummen();
  // Counts the employee once per month level: 0 when counted now, 1 when
  // it was counted for this month or a later one.
  int ZaehleArbeitnehmer(unsigned long key, int monat);
  // Inserts a line in employee order; -1 (refused) for a second line of
  // the same key and month.
  int FuegeProtokollHinzu(ProtokollEintrag zeile);

  void GetErgebnis(PtString& text) const { text = m_sErgebnis; }
  void GetGruppen(PtString& text) const { text = m_sGruppen; }
  void GetUeberschrift(PtString& text) const { text = m_sUeberschrift; }
  void GetBeschriftung(PtString& text) const { text = m_sBeschriftung; }
  // The text of "Formel(" as the definition writes it.
  void GetFormel(PtString& text) const { text = m_sFormel; }
  const std::vector<ProtokollEintrag>& GetProtokollListe() const { return m_Protokoll; }
  const std::vector<ProtokollEintrag>& GetSummenListe() const { return m_Summen; }
  const std::vector<FormelTerm>& GetTerme() const { return m_Terme; }
  const std::vector<std::pair<PtString, TVariant>>& GetBedingungen() const { return m_Bedingungen; }
  unsigned int GetId() const { return m_nId; }
  int GetAnzahl() const { return m_nAnzahl; }
  bool HatFormel() const { return !m_sFormel.IsEmpty(); }
  // The payroll names a month's evaluation of this item reads.
  std::vector<PtString> GetNamen() const;

  // The paid hours of a month (the computed term "CALC_4607_1"); false for
  // any other computed term.
  static bool BerechneTerm(const PtString& name, AuswertungsArbeitnehmer& an, int monat, PtString& ergebnis);
  // The names a computed term reads.
  static std::vector<PtString> NamenDesTerms(const PtString& name);
  // a = a <op> b for the evaluation: an empty text counts as 0.
  static void Rechne(PtString& a, const PtString& b, char op);

 private:
  void LeseGruppen();
  void LeseFormel();
  // A term "Anzahl": the total is the employee count, the line a count line.
  void Gezaehlt(ProtokollEintrag zeile);
  // The value made readable for the protocol of values in no group.
  static TVariant Lesbar(const PtString& name, const TVariant& wert, bool einzeln);
  // The numbers of the conditions' and terms' names in the employee's list
  // of names, looked up once per list.
  void Nummeriere(AuswertungsNamen& namen);

  unsigned int m_nId;
  int m_nAnzahl = 0;
  ZMVFormular* m_pView;
  // Key to highest month counted, by key.
  std::vector<std::pair<unsigned long, uint16_t>> m_Gezaehlt;
  std::vector<std::pair<PtString, TVariant>> m_Bedingungen;  // in the order written
  // A value of a condition as text and as the numbers a long or a
  // floating-point value is compared with, each made once.
  struct Vergleichswert {
    PtString text;
    long ganz = 0;
    double zahl = 0;
    explicit Vergleichswert(const PtString& t);
    // As VergleicheTextMitVariant(text, wert) answers.
    bool Passt(const TVariant& wert) const;
  };
  // Each condition's values, split once: one, or the list.
  std::vector<std::vector<Vergleichswert>> m_BedingungsWerte;
  // Whether a condition is of one value (told once, asked per employee).
  std::vector<char> m_BedingungEinzeln;
  PtString m_sGruppen, m_sUeberschrift, m_sBeschriftung, m_sDefinition, m_sFormel;
  AuswertungsArbeitnehmer* m_pArbeitnehmer = nullptr;
  std::vector<FormelTerm> m_Terme;
  uint64_t m_nNamenSerie = 0;
  std::vector<int> m_BedingungsNummern, m_TermNummern;
  std::vector<ProtokollEintrag> m_Protokoll;
  std::vector<ProtokollEintrag> m_Summen;
  PtString m_sErgebnis;
};
