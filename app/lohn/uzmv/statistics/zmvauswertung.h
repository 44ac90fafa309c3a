#pragma once
// The model behind the evaluated items of the earnings-survey forms: an
// evaluated item (AuswertungsFeld) counts the employees of its group or sums
// a formula of their payroll values; an employee (AuswertungsArbeitnehmer)
// keeps the payroll values read for it and the values that put it into no
// group; a protocol line (ProtokollEintrag) records what an item counted,
// summed or left out. The survey's calculation class (ZMVBerKlasse4406)
// drives them; the survey reports read them.
#include <cstdint>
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

  // Takes payroll data and period from the document; a key 0 is reported
  // ("Arbeitnehmer ist ungültig") and reads employee 0. The name is read
  // when it is first asked for.
  AuswertungsArbeitnehmer(unsigned long key, ZMVDocument* doc);
  ~AuswertungsArbeitnehmer();
  AuswertungsArbeitnehmer(const AuswertungsArbeitnehmer&) = delete;
  AuswertungsArbeitnehmer& operator=(const AuswertungsArbeitnehmer&) = delete;

  // The value of a name for a month (0: the form's period; a month m: the
  // first day of m). 1 when it was read from the payroll now, 0 when it was
  // known or there is no payroll data (wert untouched then). "VerDQuartLeist"
  // of an employee whose "BeschArt" is 3 is 99.
  int GetWert(const PtString& name, TVariant& wert, int monat);
  // The bounds the month's values are read over.
  void Grenzen(int monat, PtDate& von, PtDate& bis) const;
  // Reads the values of these names and months that are not known yet, in
  // one read of the payroll. 0, or the read's failure (nothing kept then).
  [[nodiscard]] int LeseWerte(const std::vector<std::pair<PtString, int>>& namen);
  // The same for reads of own bounds and index codes.
  [[nodiscard]] int LeseFragen(const std::vector<Frage>& fragen);
  // Reads what the employment tests, the cancellation and the name ask, in
  // two reads: 0, or the failure.
  [[nodiscard]] int LeseBeschaeftigung();
  // Whether the payroll of the employee is cancelled ("IsStorniert").
  bool IstStorniert();

  void MerkeAbweichung(const PtString& name, const TVariant& wert, int monat);
  // Whether MerkeAbweichung would keep a value of this name and month (the
  // readable value is made only then).
  bool MerktAbweichung(const PtString& name, int monat) const;
  void LoescheAbweichung(const PtString& name, int monat);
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
  void SetGezaehlt(int monat) { m_Gezaehlt[monat] = 1; }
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
  // A value's key: its name, its bounds as days and its index code. A
  // lookup hashes a view of the asked name, so that asking for a value
  // known copies nothing (every item of every page asks for many).
  struct Schluessel {
    std::string name;
    long von = 0, bis = 0;
    int index = 0;
  };
  struct Sicht {
    std::string_view name;
    long von = 0, bis = 0;
    int index = 0;
  };
  struct Streuung {
    using is_transparent = void;
    template <class K>
    size_t operator()(const K& k) const {
      size_t h = std::hash<std::string_view>{}(std::string_view(k.name));
      for (long z : {k.von, k.bis, static_cast<long>(k.index)}) h = h * 1000003u ^ std::hash<long>{}(z);
      return h;
    }
  };
  struct Gleich {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return a.von == b.von && a.bis == b.bis && a.index == b.index &&
             std::string_view(a.name) == std::string_view(b.name);
    }
  };
  static Sicht SichtVon(const PtString& name, const PtDate& von, const PtDate& bis, int index);
  // A read kept or done now (1 when done now).
  int Lies(const PtString& name, const PtDate& von, const PtDate& bis, int index, TVariant& wert);
  // The date of a value read over empty bounds, as the first of its month.
  PtDate Monatsanfang(const char* name);
  PtDate Referenz(int monat) const;

  std::map<int, uint16_t> m_Gezaehlt;
  PtString m_sName;
  bool m_bNameGelesen = false;
  TRef<ZMVData> m_pDaten;
  ZMVDocument* m_pDocument = nullptr;
  unsigned long m_nKey = 0;
  unsigned long m_nANNr = 0;
  unsigned short m_nLfdNr = 0;
  std::unordered_map<Schluessel, TVariant, Streuung, Gleich> m_Werte;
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

  unsigned int m_nId;
  int m_nAnzahl = 0;
  ZMVFormular* m_pView;
  std::map<unsigned long, uint16_t> m_Gezaehlt;  // key to highest month counted
  std::vector<std::pair<PtString, TVariant>> m_Bedingungen;  // in the order written
  // Each condition's values as texts, split once: one, or the list.
  std::vector<std::vector<PtString>> m_BedingungsWerte;
  PtString m_sGruppen, m_sUeberschrift, m_sBeschriftung, m_sDefinition, m_sFormel;
  AuswertungsArbeitnehmer* m_pArbeitnehmer = nullptr;
  std::vector<FormelTerm> m_Terme;
  std::vector<ProtokollEintrag> m_Protokoll;
  std::set<std::pair<unsigned long, int>> m_ImProtokoll;  // key and month of each protocol line
  std::vector<ProtokollEintrag> m_Summen;
  PtString m_sErgebnis;
};
