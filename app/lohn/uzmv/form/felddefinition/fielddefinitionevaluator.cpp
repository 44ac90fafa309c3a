// The evaluator of compiled definitions.
#include "form/felddefinition/fielddefinitionevaluator.h"

#include <vector>

#include "bbase/zmvdata.h"
#include "datenkern/datenkern.h"
#include "form/src/zmvberechnungshilfe.h"
#include "formzmv/tzmvformular.h"
#include "trq/tlohnproject.h"
#include "trq/tmandant.h"
#include "vakit/strmfmt.h"

// Computes the text of one form item from its compiled definition and the payroll data.
// GetFeldWert picks the count mode or the normal mode, applies the value map and stores the
// outcome in the definition. The normal mode cuts the name list at the operator names and hands
// each group to FeldAuswertung::Teil, which picks the source; the source's method then shifts the
// period, reads, tests, formats and appends. Period, employee keys and absence come from a
// FeldKontext, which AusFormular fills from the form and which leaves the key 0 for a slot that
// GetANKey does not answer.
FeldKontext FeldKontext::AusFormular(TZMVFormular& formular, ZMVData* data, int vj) {
  FeldKontext k;
  k.m_pData = data;
  k.m_nVj = vj;
  formular.GetPeriode(k.m_Von, k.m_Bis);
  for (long slot = 0; slot < 10; ++slot) {
    unsigned long key = 0;
    if (formular.GetANKey(key, slot) == 0) k.m_ANKeys[static_cast<size_t>(slot)] = key;
  }
  PtDate weiteres, letzterArbTag, ende, lohnBeginn;
  formular.GetFehlzeitDaten(k.m_strFehlzeitArt, k.m_FehlzeitBeginn, weiteres, letzterArbTag, ende, k.m_strFehlzeitNr,
                            k.m_strFehlzeitKennzeichen, lohnBeginn);
  return k;
}

namespace {

// Stands for "no period" in a read, and marks the missing first day in PartPeriode.
const PtDate kKeinDatum = PtDate::Null();
// Absences of an employee carry the indexes 1 to 30.
constexpr int kFehlzeitIndizes = 30;

// The name must be exactly one character long, so "-5" is an ordinary name. The length test also
// keeps name[0] away from an empty text.
bool IstOperatorName(const PtString& name) {
  return name.Len() == 1 && (name[0] == '+' || name[0] == '-' || name[0] == '*' || name[0] == '/');
}

// Answers false as well while there is no application object; the address names then stop the
// evaluation.
bool PayrollModulVorhanden() {
  TApplication* app = GetApplication();
  return app && app->IsModulVorhanden(7);
}

// A date with day 0 gets day 1 where that is a date.
void TagNullZuEins(PtDate& d) {
  // 00.05.2024 becomes 01.05.2024. A date whose month or year gives no valid first day stays as it
  // is.
  if (d.Day() == 0 && PtDate(1, d.Month(), d.Year()).IsDate()) d = PtDate(1, d.Month(), d.Year());
}

}  // namespace

// One evaluation run over a definition.
class FeldAuswertung {
 public:
  // Keeps references only, so context and definition must outlive the run. The definition is not
  // const because Arbeitnehmer writes the outcome of its test into it.
  FeldAuswertung(const FeldKontext& k, FieldDefinition& d) : m_k(k), d(d) {}

  // The form's period (a payroll default for a form without 'to' year).
  void FormPeriode(PtDate& von, PtDate& bis) const {
    // The form's dates are copied first, so they stand when there is no payroll project to ask.
    von = m_k.m_Von;
    bis = m_k.m_Bis;
    TLohnProject* lohn = Lohn();
    if (bis.Year() == 0 && lohn) lohn->GetVorgabeZeitraum(m_k.m_nVj, von, bis);
  }
  // The period rule of a part for one name; false: no value.
  bool PartPeriode(int index, unsigned long key, PtDate& von, PtDate& bis) const;
  // The month rule; false when the month lies before the period.
  bool MonatsRegel(int code, PtDate& von, PtDate& bis) const;
  // Changes the two dates only when the form holds a valid start of absence.
  void FehlzeitPeriode(PtDate& von, PtDate& bis) const;

  // The value conditions on v; true when the value passes.
  bool Bedingungen(TVariant& v) const;
  PtString Format(const TVariant& v) const;
  void Anhaengen(PtString& r, const PtString& name, const PtString& text) const {
    // Values are joined with one blank, except that the text for "KOMMA" follows directly:
    // "Meier", then "," and "Hans" give "Meier, Hans".
    if (!r.IsEmpty() && name != "KOMMA") r += ' ';
    r += text;
  }

  // Reads one value; true when it was found (a name that the data answers
  // itself, such as "KOMMA", counts as found when it wrote a value).
  bool Lese(int typ, unsigned long key, const PtString& name, const PtDate& von, const PtDate& bis, TVariant& v,
            int index) const {
    v.Clear();
    if (d.m_bFormatText) {
      PtString text;
      int rc = m_k.m_pData->GetWertFormatted(typ, key, name, von, bis, text, index);
      // A failing return code alone does not mean "not found"; a text that was written all the
      // same is used.
      if (rc != 0 && text.IsEmpty()) return false;
      // The zero date becomes an empty text but still counts as found, so a condition can react to
      // it.
      if (text == "00.00.0000") text.Empty();
      v.Set(text);
      return true;
    }
    int rc = m_k.m_pData->GetWert(typ, key, name, von, bis, v, index);
    // Some sources write the text view only.
    if (v.IsEmpty() && !v.Text().IsEmpty()) v.Set(PtString(v.Text()));
    return rc == 0 || !v.IsEmpty();
  }

  // The slot counts from 0, so "AN3(" reads m_ANKeys[2]. An index outside the array and an empty
  // slot both give 0, which the callers take as "no employee".
  unsigned long ANKey() const {
    size_t slot = static_cast<size_t>(d.m_nANIndex);
    unsigned long key = slot < m_k.m_ANKeys.size() ? m_k.m_ANKeys[slot] : 0;
    if (key == 0) return 0;
    // The chain's last key only when it is this employee's: the chain is
    // shared by every form of the client.
    return KetteANKey(m_k.m_pData, key);
  }
  TLohnProject* Lohn() const { return m_k.m_pData ? m_k.m_pData->GetLohnProject() : nullptr; }
  unsigned long MandantNr() const {
    TMandant* m = m_k.m_pData ? m_k.m_pData->GetMandant() : nullptr;
    return m ? m->GetMandantNr() : 0;
  }

  // The steps of the kinds; false stops the whole evaluation.
  bool Teil(int index, const std::vector<PtString>& namen, PtString& r);
  bool Arbeitnehmer(int index, const std::vector<PtString>& namen, PtString& r);
  bool Krankenkasse(int index, const std::vector<PtString>& namen, PtString& r);
  void Einfach(int typ, unsigned long key, bool periode, int index, bool getestet, const std::vector<PtString>& namen,
               PtString& r);

  const FeldKontext& m_k;
  FieldDefinition& d;
};

// Turns a month code into a single day, taken from the end of the period. Codes 1 to 12 name a
// calendar month, 0 and below count months back; von and bis are then equal. On false the dates
// are partly changed already and must not be used, so callers skip the name.
bool FeldAuswertung::MonatsRegel(int c, PtDate& von, PtDate& bis) const {
  if (!d.m_bMonat || d.m_nMonat == eMonatFLZ) return true;
  TagNullZuEins(von);
  TagNullZuEins(bis);
  if (c == eMonatFirst) {
    bis = von;
    return true;
  }
  if (c == eMonatLast) {
    // Empty dates ask for the current value instead of one from the period.
    von = bis = kKeinDatum;
    return true;
  }
  // A number above 12 leaves the period alone; the parser lets one through in the parts after the
  // first.
  if (c == eMonatFirstOfYear || c > 12) return true;
  int monat = bis.Month();
  int jahr = bis.Year();
  if (c >= 1) {
    // Takes the latest such month that is not after the end: for an end in March 2024, code 5
    // gives May 2023 and code 2 gives February 2024.
    if (monat < c) --jahr;
    monat = c;
  } else {
    // Borrows years until the subtraction stays at 1 or more. March 2024 with code -3: 3 <= 3, so
    // the month becomes 15 and the year 2023, and 15 - 3 = 12 gives December 2023.
    while (monat <= -c) {
      monat += 12;
      --jahr;
    }
    monat -= -c;
  }
  // The day stays, cut to the month's last day.
  int tag = bis.Day() == 0 ? 1 : bis.Day();
  // 31.03.2024 with code -1 would be 31.02.2024 and is cut to 29.02.2024. The range tests come
  // first so that DaysInMonth gets a real month and year.
  if (monat >= 1 && monat <= 12 && jahr > 0 && tag > PtDate::DaysInMonth(monat, jahr))
    tag = PtDate::DaysInMonth(monat, jahr);
  bis = PtDate(tag, monat, jahr);
  // With the period 01.03.2024 to 31.03.2024, code 2 gives 29.02.2024, which lies before the
  // start: no value.
  if (von > bis) return false;
  von = bis;
  return true;
}

// Narrows the period to the first day of the absence, or to empty dates when the flag is "true".
// Without a valid start the dates passed in stay.
void FeldAuswertung::FehlzeitPeriode(PtDate& von, PtDate& bis) const {
  if (m_k.m_FehlzeitBeginn.IsDate()) {
    if (m_k.m_strFehlzeitKennzeichen == "true")
      von = bis = kKeinDatum;
    else
      von = bis = m_k.m_FehlzeitBeginn;
  }
}

// index is -1 for the first part and 0 for the part after the first operator. key is needed only
// for the first-of-year rule, which reads the entry date.
bool FeldAuswertung::PartPeriode(int index, unsigned long key, PtDate& von, PtDate& bis) const {
  int code = d.GetMonat(index);
  if (code == eMonatFirstOfYear) {
    // An employee who entered after the period's year has no value for it
    // (empty dates would read the current value).
    TVariant eintritt;
    // For a period ending in 2024, an entry on 10.04.2024 gives 01.04.2024, an entry in 2019 gives
    // 01.01.2024, and an entry in 2025 leaves the date null. An entry date that is missing or
    // unreadable also ends in false.
    PtDate tag = kKeinDatum;
    if (m_k.m_pData && Lese(TLohnProject::Arbeitnehmer, key, PtString("Eintritt"), bis, bis, eintritt, 1)) {
      PtDate e = eintritt.AsDate();
      if (e.IsDate()) {
        if (e.Year() == bis.Year())
          tag = PtDate(1, e.Month(), e.Year());
        else if (e.Year() < bis.Year())
          tag = PtDate(1, 1, bis.Year());
      }
    }
    von = bis = tag;
    return !tag.IsNull();
  }
  // Without a kind of absence in the form, the code goes on to MonatsRegel like the others.
  if (code == eMonatFLZ && !m_k.m_strFehlzeitArt.IsEmpty()) {
    FehlzeitPeriode(von, bis);
    return true;
  }
  return MonatsRegel(code, von, bis);
}

// The alternatives are joined by "or" and the loop stops at the first that holds. With
// "=1?Ja:Nein" the value 1 becomes "Ja" and 2 becomes "Nein"; with a plain "=1" the value 1 stays
// and 2 is cleared. v is changed in place, so callers must format it after this call.
bool FeldAuswertung::Bedingungen(TVariant& v) const {
  if (d.m_nAlternativen > 0) {
    bool erfuellt = false;
    for (size_t i = 0; i < d.m_anOperator.size() && !erfuellt; ++i) {
      // The parser appends to both lists together, so one index fits operator and comparison
      // value.
      int c = VergleicheWerte(v, d.m_aVergleichswerte[i]);
      switch (d.m_anOperator[i]) {
        case 1: erfuellt = c == 0; break;
        case 2: erfuellt = c > 0; break;
        case 3: erfuellt = c < 0; break;
        case 4: erfuellt = c != 0; break;
        default: break;
      }
    }
    if (erfuellt) {
      if (!d.m_Dann.IsEmpty()) v = d.m_Dann;
    } else if (!d.m_Sonst.IsEmpty()) {
      v = d.m_Sonst;
    } else {
      v.Clear();
    }
  }
  // Without any alternative this is the whole test: a value passes when it is not empty.
  return !v.IsEmpty();
}

// Dates and other values take separate paths: a date format has no effect on a number or text, and
// "TEXTJN" has none on a date.
PtString FeldAuswertung::Format(const TVariant& v) const {
  PtDate datum;
  if (IstDatumWert(v, datum)) {
    if (datum.IsNull()) return PtString();
    if (d.m_strFormat.IsEmpty()) return v.AsString();
    const PtString& f = d.m_strFormat;
    if (f == "JJJJ") return PtString(datum.Year());
    // The full date is the fallback for a format name that matches none of those below.
    int stil = DATE_STYLE_TTMMJJJJ;
    if (f == "TT.MM.JJ")
      stil = DATE_STYLE_TTMMJJ;
    else if (f == "MM.JJ")
      stil = DATE_STYLE_MMJJ;
    else if (f == "MM.JJJJ")
      stil = DATE_STYLE_MMJJJJ;
    else if (f == "MMM JJ")
      stil = DATE_STYLE_MMMJJ;
    else if (f == "MMM JJJJ")
      stil = DATE_STYLE_MMMJJJJ;
    return StrmFmt::FormatDate(datum, stil);
  }
  if (d.m_strFormat == "TEXTJN") {
    // Numeric text counts as a number here: "0" gives "N" and "3" gives "J", while "abc" goes out
    // unchanged.
    if (v.GetKind() == TVariant::Long || v.GetKind() == TVariant::Double ||
        (v.GetKind() == TVariant::String && v.Text().IsNumber()))
      return PtString(v.AsLong() != 0 ? "J" : "N");
  }
  return v.AsString();
}

// Serves the sources that need no employee. periode false reads with empty dates, index -2 takes
// the form's period without a part rule, and getestet drops names that were not found.
void FeldAuswertung::Einfach(int typ, unsigned long key, bool periode, int index, bool getestet,
                             const std::vector<PtString>& namen, PtString& r) {
  for (const PtString& name : namen) {
    PtDate von = kKeinDatum, bis = kKeinDatum;
    if (periode) {
      FormPeriode(von, bis);
      // Key 0 will do: the one rule that uses the key is FIRSTOFYEAR, which the parser accepts for
      // an employee part only.
      if (index != -2 && !PartPeriode(index, 0, von, bis)) continue;
    }
    TVariant v;
    bool gefunden = Lese(typ, key, name, von, bis, v, 1);
    // Without getestet a missing value still reaches Bedingungen, where the text behind ":" can
    // take its place.
    if (getestet && !gefunden) continue;
    if (Bedingungen(v)) Anhaengen(r, name, Format(v));
  }
}

// Leaves r empty and answers true when the slot holds no employee, so the remaining parts are
// still worked on. False is kept for the missing payroll module.
bool FeldAuswertung::Arbeitnehmer(int index, const std::vector<PtString>& namen, PtString& r) {
  unsigned long key = ANKey();
  const PtString vorher = r;
  r.Empty();
  if (key == 0) return true;
  PtDate formVon, formBis;
  FormPeriode(formVon, formBis);
  int position = 0;
  for (const PtString& name : namen) {
    // Counted before any continue, so pos stays the name's place in this part's list even when
    // names before it are skipped. m_nGepruefterName is compared with it and therefore counts from
    // 0.
    const int pos = position++;
    PtDate von = formVon, bis = formBis;
    if (name == "AGAnschrift") {
      if (!PayrollModulVorhanden()) {
        // The caller stops at once on false and hands r out as it is, so the text from before this
        // part is put back.
        r = vorher;
        return false;
      }
      if (TLohnProject* lohn = Lohn()) {
        PtString t[8];
        lohn->GetAdresse(formBis, MandantNr(), key, t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], 0, 0, 1, 0);
        // Replaces what earlier names wrote; later names are appended to the address.
        r = t[0];
      }
      continue;
    }
    if (!PartPeriode(index, key, von, bis)) continue;
    TVariant v;
    bool gefunden = false;
    if (d.m_bFormatText) {
      // Formatted reading goes first and bypasses the special names below.
      gefunden = Lese(TLohnProject::Arbeitnehmer, key, name, von, bis, v, 1);
    } else if (name == "FehlzeitKindName" || name == "FehlzeitKindVorname" || name == "FehlzeitKindGeburtsdatum") {
      // Index 1 is used when the form has no absence number or none of the absences carries it.
      int gefundenerIndex = 1;
      if (!m_k.m_strFehlzeitNr.IsEmpty()) {
        for (int i = 1; i <= kFehlzeitIndizes; ++i) {
          TVariant id;
          // The first index that cannot be read ends the search. With the IDs "7", "9" and "12" at
          // 1 to 3 and "9" in the form, the child is read at index 2.
          if (!Lese(TLohnProject::Arbeitnehmer, key, PtString("FehlzeitID"), von, bis, id, i)) break;
          if (id.AsString() == m_k.m_strFehlzeitNr) {
            gefundenerIndex = i;
            break;
          }
        }
      }
      gefunden = Lese(TLohnProject::Arbeitnehmer, key, name, von, bis, v, gefundenerIndex);
    } else if (name == "Austritt") {
      // Only when this field holds a valid date is the name "Austritt" itself read and put in its
      // place. Otherwise the outcome of this first read stands. Both reads ignore the period.
      gefunden = Lese(TLohnProject::Arbeitnehmer, key, PtString("ElenaKuendigungBVEnde"), kKeinDatum, kKeinDatum, v, 1);
      if (gefunden && v.AsDate().IsDate()) {
        TVariant austritt;
        if (Lese(TLohnProject::Arbeitnehmer, key, name, kKeinDatum, kKeinDatum, austritt, 1)) v = austritt;
      }
    } else {
      gefunden = Lese(TLohnProject::Arbeitnehmer, key, name, von, bis, v, 1);
    }
    // One name is tested, and the outcome decides for it and for the names after it; names before
    // it go by the value the flag already had. Bedingungen may also replace v here, so it must run
    // before Format.
    if (pos == d.m_nGepruefterName) d.m_bBedingungErfuellt = Bedingungen(v);
    if (gefunden && d.m_bBedingungErfuellt) Anhaengen(r, name, Format(v));
  }
  return true;
}

// Works in two steps: the employee's "ANKasse" gives the number of the insurer for the period, and
// that number is the key for the names read after it.
bool FeldAuswertung::Krankenkasse(int index, const std::vector<PtString>& namen, PtString& r) {
  unsigned long key = ANKey();
  const PtString vorher = r;
  r.Empty();
  if (key == 0) return true;
  PtDate formVon, formBis;
  FormPeriode(formVon, formBis);
  // The insurer is looked up for the first day of the absence, so a change of insurer within the
  // period picks the one valid on that day.
  if (d.m_nMonat == eMonatFLZ && !m_k.m_strFehlzeitArt.IsEmpty()) FehlzeitPeriode(formVon, formBis);
  TVariant kasse;
  if (!Lese(TLohnProject::Arbeitnehmer, key, PtString("ANKasse"), formVon, formBis, kasse, 1)) return true;
  r.Empty();
  const auto kassenNr = static_cast<unsigned long>(kasse.AsLong());
  // No insurer is recorded for the employee, so r stays empty and the evaluation goes on.
  if (kassenNr == 0) return true;
  for (const PtString& name : namen) {
    PtDate von = formVon, bis = formBis;
    if (!PartPeriode(index, key, von, bis)) continue;
    TVariant v;
    // Names starting with "KK" or "KM" are answered from the address call and not by a read of the
    // insurer's data.
    if (name.Find(PtString("KK")) == 0 || name.Find(PtString("KM")) == 0) {
      if (!PayrollModulVorhanden()) {
        r = vorher;
        return false;
      }
      TLohnProject* lohn = Lohn();
      if (!lohn) continue;
      PtString t[8];
      lohn->GetAdresse(formBis, MandantNr(), key, t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7],
                       name.Find(PtString("KM")) == 0 ? 2 : 0, 1, 1, 0);
      static const char* const kTeile[] = {"NAME1", "NAME2", "KURZBEZ", "BRANCHE", "STRASSE", "PLZ", "ORT"};
      const PtString rest = name.Copy(2);
      // Starts from an empty text, so a name with an unknown ending gives no value. "KKPLZ" has
      // the rest "PLZ", which is entry 5 of kTeile and so comes from t[6].
      v.Set(PtString());
      for (int i = 0; i < 7; ++i)
        if (rest == kTeile[i]) v.Set(t[i + 1]);
    } else if (!Lese(TLohnProject::Krankenkasse, kassenNr, name, von, bis, v, 1)) {
      continue;
    }
    if (Bedingungen(v)) Anhaengen(r, name, Format(v));
  }
  return true;
}

// The sources that need the payroll project answer true without it and leave r untouched. Those
// that empty r first do so because r still holds what the caller passed in.
bool FeldAuswertung::Teil(int index, const std::vector<PtString>& namen, PtString& r) {
  const int typ = d.GetTyp(index);
  const bool mitLohn = m_k.m_pData && Lohn();
  switch (typ) {
    case eQuelleFA:
      if (!mitLohn) return true;
      r.Empty();
      Einfach(ZMVData::eMANDANT, MandantNr(), true, index, false, namen, r);
      return true;
    case eQuelleAN:
      if (!mitLohn) return true;
      return Arbeitnehmer(index, namen, r);
    case eQuelleKK:
      if (!mitLohn) return true;
      return Krankenkasse(index, namen, r);
    case eQuelleFASumme:
      if (!mitLohn) return true;
      r.Empty();
      // Index -2 switches the month rule off for this source, and names that are not found are
      // left out.
      Einfach(ZMVData::ePROJEKT, 0, true, -2, true, namen, r);
      return true;
    case eQuelleAllerlei:
    case eQuelleMT:
      r.Empty();
      if (m_k.m_pData)
        Einfach(typ == eQuelleMT ? ZMVData::eANSPRECHPARTNER : ZMVData::eALLERLEI, MandantNr(), false, index, false,
                namen, r);
      return true;
    case eQuelleSYS:
      r.Empty();
      if (!m_k.m_pData) return true;
      for (const PtString& name : namen) {
        TVariant v;
        m_k.m_pData->GetWert(ZMVData::eSYSTEM, MandantNr(), name, kKeinDatum, kKeinDatum, v, 1);
        // Each name overwrites the one before, so the last one gives the result. Conditions and
        // formats are not applied.
        r = v.AsString();
      }
      return true;
    default: {
      // The texts are kept from index -1 on; any other index reads the part.
      const long long i = static_cast<long long>(index) + 1;
      r = i >= 0 && i < static_cast<long long>(d.m_aTeilTexte.size()) ? d.m_aTeilTexte[static_cast<size_t>(i)]
                                                                      : d.m_strTeil;
      return true;
    }
  }
}

int FieldDefinitionEvaluator::EvaluateFieldDefinition(FieldDefinition& def, PtString& r) {
  // A definition without names or operators leaves r as the caller passed it.
  if (def.m_Namen.IsEmpty()) return 0;
  FeldAuswertung a(m_k, def);
  PtString akku;
  // schwebend is the operator waiting between akku and the next operand; aktuell is the one just
  // read behind the current group.
  char schwebend = 0;  // P
  char aktuell = 0;    // O
  bool operatorGesehen = false;
  // Counts as the parser does: -1 for the first part, one more after each operator. Both must stay
  // in step, or a part gets the kind and month rule of another.
  int index = -1;
  const int anzahl = def.m_Namen.GetCount();
  int pos = 0;
  bool nachOperator = false;
  while (true) {
    std::vector<PtString> namen;
    while (pos < anzahl && !IstOperatorName(def.m_Namen.GetAt(pos))) namen.push_back(def.m_Namen.GetAt(pos++));
    // On false the value gathered in akku is dropped and r goes out as the source left it.
    if (!a.Teil(index, namen, r)) return 0;
    nachOperator = pos < anzahl;
    if (nachOperator) {
      aktuell = def.m_Namen.GetAt(pos++)[0];
      operatorGesehen = true;
    }
    // Left to right, without precedence.
    if (!r.IsEmpty() && !akku.IsEmpty() && operatorGesehen) {
      if (def.HasDannSonst()) {
        // With texts behind "?" and ":" nothing is calculated: the latest part that gave a text
        // wins.
        akku = r;
      } else if (IstZahlText(akku) && IstZahlText(r)) {
        double ergebnis = 0;
        // akku keeps its value when Rechne refuses, and also when one side is no number. The
        // result is held as text and parsed again for the next step, so that step works on what
        // the text shows.
        if (Rechne(BetragAusText(akku), schwebend, BetragAusText(r), ergebnis))
          akku = StrmFmt::FormatNumber(ergebnis, NUMBER_STYLE_THOUSANDS, 2);
      }
      schwebend = aktuell;
      aktuell = 0;
      r.Empty();
    } else if (akku.IsEmpty() && operatorGesehen) {
      // An empty first operand leaves akku empty, so the next operand becomes the starting value.
      akku = r;
      schwebend = aktuell;
      aktuell = 0;
      r.Empty();
    }
    // A list that ends in an operator gets one more round without names. "AN(X)#*#100" has the
    // names X and "*"; the last round has index 0 and takes "100" from the part texts.
    if (!nachOperator) break;
    ++index;
  }
  // With an operator the loop has moved the operands to akku and emptied r.
  if (operatorGesehen) r = akku;
  return 0;
}

// Goes through all employees once per name and counts the values that are not empty after
// Bedingungen. An employee with values for two names therefore counts twice.
int FieldDefinitionEvaluator::ZaehleWerte(FieldDefinition& def, PtString& r) {
  r = "0";
  ZMVData* data = m_k.m_pData;
  if (!data || !data->GetLohnProject()) return -1;
  FeldAuswertung a(m_k, def);
  PtDate formVon, formBis;
  a.FormPeriode(formVon, formBis);
  long anzahl = 0;
  bool gezaehlt = false;
  for (const PtString& name : def.m_Namen) {
    if (IstOperatorName(name)) continue;
    gezaehlt = true;
    TVariant k;
    // The data keeps the place in the employee list between the first and the next call, so the
    // loop must start with IndexErster for each name.
    for (int rc = data->GetWert(ZMVData::eARBEITNEHMER, 0, PtString(), kKeinDatum, kKeinDatum, k,
                                TLohnProject::IndexErster);
         rc == 0;
         rc = data->GetWert(ZMVData::eARBEITNEHMER, 0, PtString(), kKeinDatum, kKeinDatum, k,
                            TLohnProject::IndexNaechster)) {
      const auto key = static_cast<unsigned long>(k.AsLong());
      PtDate von = formVon, bis = formBis;
      // The count uses the month rule of the first part.
      if (!a.PartPeriode(-1, key, von, bis)) continue;
      TVariant v;
      if (a.Lese(ZMVData::eARBEITNEHMER, key, name, von, bis, v, 1) && a.Bedingungen(v)) ++anzahl;
    }
  }
  r = PtString(anzahl);
  return gezaehlt ? 0 : -1;
}

int FieldDefinitionEvaluator::GetFeldWert(FieldDefinition* def, PtString& result) {
  if (!def || def->GetStatus() == 0) return -1;
  if (def->m_strTeil.IsEmpty() || def->IsDollarSumme() || def->IsKanzleistempel()) return 1;
  int antwort = def->GetModus() == 2 ? ZaehleWerte(*def, result) : EvaluateFieldDefinition(*def, result);
  // The map comes before the storing below, so the remembered value is the mapped one. It also
  // works on counts: "0=keine" turns the count 0 into "keine".
  if (def->HasSetWert()) result = WendeSetWertAn(def->GetSetWertListe(), result);
  if (!def->IsWertNichtMerken()) def->SetGespeicherterWert(result);
  return antwort;
}
