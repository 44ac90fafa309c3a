// The compiler of definition texts, the item condition and the value map.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "form/felddefinition/fielddefinition.h"
#include "form/src/zmvberechnungshilfe.h"

namespace {

// Compiles the text of a definition into the fields of a FieldDefinition, and also tests item
// conditions and applies value maps. Parse cuts off the value map, reads "$" references, splits
// the rest at "#" and gives each part to Teil, which finds condition, source, slot, names and
// modifiers. An operator piece is entered in the name list and raises the part index, under which
// kinds, month rules and texts are stored; the evaluator counts in the same way. Most other
// settings belong to the whole definition, so a later part can overwrite them. After an error the
// status is -1 and the fields filled so far remain.
bool IstOperator(char c) { return c == '+' || c == '-' || c == '*' || c == '/'; }

// The text cut at every separator (empty pieces kept).
std::vector<PtString> Teile(const PtString& text, const PtString& trenner) {
  std::vector<PtString> teile;
  int von = 0;
  for (int p = text.Find(trenner); p >= 0; p = text.Find(trenner, von)) {
    teile.push_back(text.Copy(von, p - von));
    von = p + trenner.Len();
  }
  // Added even when empty, so the result has at least one piece and callers may read index 0. "a;"
  // gives "a" and "".
  teile.push_back(text.Copy(von));
  return teile;
}

bool BeginntMit(const PtString& text, const char* prefix) { return text.Find(PtString(prefix)) == 0; }

// Item numbers of "$" references: digits once ".", "," and "-" are gone.
bool IstFeldnummer(PtString text) {
  text.Remove('.');
  text.Remove(',');
  text.Remove('-');
  return text.IsNumber();
}

// The employee lists that make an item a text item.
bool IstANTextListe(const PtString& liste) {
  static const char* const kListen[] = {"Strasse",     "PLZ",    "Ort",
                                        "RVVersnr",    "PersNummer", "ElenaKuendigungBVEnde",
                                        "Austritt",    "ElenaKuendigungDurch", "KVEBZverbeitr",
                                        "RVEBZverbeitr", "AVEBZverbeitr"};
  // Compares the whole list, not single names: "PLZ" matches, "PLZ,Ort" does not.
  for (const char* l : kListen)
    if (liste == l) return true;
  return false;
}

bool IstKKTextListe(const PtString& liste) {
  return liste == "Betriebsnummer" || liste == "Name1" || liste == "Strasse" || liste == "PLZ" || liste == "Ort";
}

// Teil compares these as prefixes, so a part may go on after the name.
const char* const kKanzleiFelder[] = {"KANZLEINAME1",  "KANZLEINAME2",    "KANZLEISTRASSE", "KANZLEIPLZ1",
                                      "KANZLEIORT1",   "KANZLEIPLZ2",     "KANZLEIORT2",    "KANZLEIPOSTFACH",
                                      "KANZLEITELEFON", "KANZLEIFAX",     "KANZLEIEMAIL"};

// "AN" or "KK" with a slot 1 to 10 and "(" at the start: the slot, else 0.
int Slot(const PtString& teil, const char* quelle) {
  if (!BeginntMit(teil, quelle)) return 0;
  // The "(" belongs to the comparison; without it "AN10(" would already match slot 1. "AN11("
  // matches none and gives 0.
  for (int slot = 1; slot <= 10; ++slot)
    if (BeginntMit(teil, (PtString(quelle) + PtString(slot) + "(").StrGet())) return slot;
  return 0;
}

}  // namespace

// One compile run over a definition text.
class FieldDefinitionParser {
 public:
  explicit FieldDefinitionParser(FieldDefinition& def) : d(def) {}

  int Parse(const PtString& ganzerText);

 private:
  // Weiter goes on with the next piece, Ende stops reading the text but still counts as success,
  // Fehler gives up the compile.
  enum class Ergebnis { Weiter, Ende, Fehler };

  int Fehler() {
    d.m_nStatus = -1;
    return -1;
  }
  bool DollarListe(const PtString& text);
  Ergebnis Teil(PtString teil, bool weitereTeile);
  bool Namen(const PtString& teil, int quelle);
  bool Modifikatoren(PtString text, bool weitereTeile);
  bool Wertbedingung(const PtString& text);
  // The first part (index -1) has a field of its own, later parts an entry in the vector. For the
  // third part m_nIndex is 1, so the vector grows to 2 entries and gaps are filled with 0.
  void SetzeTyp(int typ) {
    if (m_nIndex < 0) {
      d.m_nTyp = typ;
      return;
    }
    if (static_cast<size_t>(m_nIndex) >= d.m_anTeilTyp.size()) d.m_anTeilTyp.resize(static_cast<size_t>(m_nIndex) + 1, 0);
    d.m_anTeilTyp[static_cast<size_t>(m_nIndex)] = typ;
  }
  // Stores the month rule by the same index scheme as SetzeTyp.
  void SetzeMonat(int monat) {
    if (m_nIndex < 0) {
      d.m_nMonat = monat;
      return;
    }
    if (static_cast<size_t>(m_nIndex) >= d.m_anTeilMonat.size())
      d.m_anTeilMonat.resize(static_cast<size_t>(m_nIndex) + 1, 0);
    d.m_anTeilMonat[static_cast<size_t>(m_nIndex)] = monat;
  }

  FieldDefinition& d;
  int m_nIndex = -1;
  bool m_bLetzterTeil = false;  // the part read was marked as the last one
  // Set for a kind that is recognised but not compiled: Parse then answers 0 but leaves the status
  // at 0, and GetFeldWert answers -1.
  bool m_bNichtKompiliert = false;
};

int FieldDefinition::Parse(const PtString& text) { return FieldDefinitionParser(*this).Parse(text); }

int FieldDefinitionParser::Parse(const PtString& ganzerText) {
  // The value map runs to the end of the whole text and belongs to no part.
  PtString text = ganzerText;
  // Must be cut off before anything else, since the map may contain "#", "$" or operators.
  // "AN(X)#SetWert=1=m,2=w" leaves the map "1=m,2=w" and the text "AN(X)"; the "#" left at the end
  // is removed too.
  int setWert = text.Find(PtString("SetWert="));
  if (setWert >= 0) {
    d.m_strSetWert = text.Copy(setWert + 8);
    d.m_bSetWert = true;
    text = text.Left(setWert);
    while (!text.IsEmpty() && text[text.Len() - 1] == '#') text.Cut(text.Len() - 1);
  }
  // One "$" outside the value map is enough to have the whole text read as a list of references.
  if (text.Find('$') >= 0 && !DollarListe(text)) return Fehler();

  std::vector<PtString> teile = Teile(text, "#");
  bool markiert = false;
  for (size_t i = 0; i < teile.size(); ++i) {
    PtString teil = teile[i];
    if (teil.IsEmpty()) continue;
    // An operator has to be a piece of its own, and the piece after it is its operand:
    // "AN(X)#*#100" gives the names X and "*" and the part text "100" at index 0.
    if (IstOperator(teil[0])) {
      d.m_Namen.Add(PtString(teil[0]));
      ++m_nIndex;
      if (++i >= teile.size()) break;
      teil = teile[i];
    }
    // A part that was marked as the last one must not be followed by another.
    if (markiert) return Fehler();
    m_bLetzterTeil = false;
    bool weitere = i + 1 < teile.size();
    // A comma in a part with more pieces behind it marks that part as the last.
    if (teil.Find(',') >= 0 && weitere) m_bLetzterTeil = true;
    Ergebnis e = Teil(teil, weitere);
    if (e == Ergebnis::Fehler) return Fehler();
    if (e == Ergebnis::Ende) break;
    markiert = m_bLetzterTeil;
  }
  d.m_nStatus = m_bNichtKompiliert ? 0 : 1;
  return 0;
}

// Reads entries such as "$+$12;$-$13", with an optional factor in quotes in front. Each entry must
// have an operator between two "$" and an item number behind them; otherwise the compile fails.
bool FieldDefinitionParser::DollarListe(const PtString& ganzerText) {
  PtString text = ganzerText;
  FieldDefinition::DollarFaktor faktor;
  bool mitFaktor = false;
  int q = text.Find(PtString("\";"));
  if (q > 0) {
    // Leaves out the opening quote: in "2*";$+$12 the closing quote is at 3, the factor text is 2*
    // and the list goes on at 5 with $+$12.
    PtString faktorText = text.Copy(1, q - 1);
    text = text.Copy(q + 2);
    // a OP1 [| b OP2 $ n]
    auto op = [](const PtString& abschnitt) {
      // Starts at 1, so a sign in front of the number is not taken for the operator.
      for (int p = 1; p < abschnitt.Len(); ++p)
        if (IstOperator(abschnitt[p])) return abschnitt[p];
      return '\0';
    };
    // 2*|3+$7 gives the operator * with 2, then + with 3 and the item 7.
    int strich = faktorText.Find('|');
    PtString erster = strich >= 0 ? faktorText.Left(strich) : faktorText;
    faktor.m_cOperator1 = op(erster);
    faktor.m_dOperand1 = TextZuZahlC(erster);
    mitFaktor = faktor.m_cOperator1 != 0;
    if (mitFaktor && strich >= 0) {
      PtString zweiter = faktorText.Copy(strich + 1);
      faktor.m_cOperator2 = op(zweiter);
      faktor.m_dOperand2 = TextZuZahlC(zweiter);
      int dollar = zweiter.Find('$');
      // A second half without operator or "$" makes the whole factor void, not just that half.
      if (faktor.m_cOperator2 == 0 || dollar < 0)
        mitFaktor = false;
      else
        faktor.m_nFeld = zweiter.Copy(dollar + 1).ToInt();
    }
  }
  bool erster = true;
  for (const PtString& eintrag : Teile(text, ";")) {
    if (eintrag.IsEmpty()) continue;
    std::vector<PtString> felder = Teile(eintrag, "$");
    // "$+$12" splits into "", "+" and "12". The empty first piece of the first entry makes the
    // definition a "$" sum, for which GetFeldWert answers 1.
    if (erster) d.m_bDollarSumme = felder[0].IsEmpty();
    erster = false;
    if (felder.size() < 3 || felder[1].Len() != 1 || !IstOperator(felder[1][0]) || !IstFeldnummer(felder[2]))
      return false;
    int nr = felder[2].ToInt();
    d.m_nDollarFeld = nr;
    d.m_DollarOperatoren.emplace(nr, felder[1][0]);
    // The same factor is stored for each listed item, and only when its first number is above 0.
    if (mitFaktor && faktor.m_dOperand1 > 0) d.m_DollarFaktoren.emplace(nr, faktor);
  }
  return true;
}

// Reads one part from the outside in: item condition, count mode, modifiers, source, names. Each
// step cuts off what it has read, so the order matters.
FieldDefinitionParser::Ergebnis FieldDefinitionParser::Teil(PtString teil, bool weitere) {
  // Item condition "!<item><op><value>?".
  if (teil[0] == '!') {
    int frage = teil.Find('?');
    if (frage < 0) return Ergebnis::Fehler;
    PtString bedingung = teil.Copy(1, frage - 1);
    int op = bedingung.Find('=');
    int laenge = 1;
    if (op >= 0) {
      d.m_nBedingungsOperator = 1;
      if (weitere) m_bLetzterTeil = true;
    } else if ((op = bedingung.Find('<')) >= 0) {
      // Looks one character further, so that "<>" is not taken for "<": "!12<>3?" gives item 12,
      // operator 4 and the value "3".
      if (bedingung[op + 1] == '>') {
        d.m_nBedingungsOperator = 4;
        laenge = 2;
      } else {
        d.m_nBedingungsOperator = 3;
      }
    } else if ((op = bedingung.Find('>')) >= 0) {
      d.m_nBedingungsOperator = 2;
    } else {
      // No operator means that the item only has to hold a value, see PruefeFeldBedingung.
      d.m_nBedingungsOperator = 0;
    }
    d.m_nBedingungsFeld = (op >= 0 ? bedingung.Left(op) : bedingung).ToInt();
    if (op >= 0) {
      PtString wert = bedingung.Copy(op + laenge);
      if (BeginntMit(wert, "Date")) {
        // Stored as a date with an empty time, so that the comparison works on dates and not on
        // text.
        d.m_Vergleichswert.Set(PtDateTime(PtDate::Parse(wert.Copy(4)), PtTime::Null()));
        if (weitere) m_bLetzterTeil = true;
      } else {
        d.m_Vergleichswert.Set(wert);
      }
    }
    teil = teil.Copy(frage + 1);
  }
  // Kept without the item condition but with source and modifiers. An empty text here makes
  // GetFeldWert answer 1.
  d.m_strTeil = teil;
  // The part index counts from -1 (no part yet): one below is no index and
  // would become a huge size.
  if (m_nIndex < -1) return Ergebnis::Fehler;
  const auto stelle = static_cast<size_t>(m_nIndex) + 1;
  d.m_aTeilTexte.resize(stelle + 1);
  d.m_aTeilTexte[stelle] = teil;

  // Count mode "=ANZAHL(<employee source>)".
  if (!teil.IsEmpty() && teil[0] == '=') {
    int klammer = teil.Find('(');
    if (klammer < 0 || teil.Copy(1, klammer - 1) != PtString("ANZAHL")) return Ergebnis::Fehler;
    PtString innen = teil.Copy(klammer + 1);
    // The last ")" closes ANZAHL, so modifiers stand inside: "=ANZAHL(AN(X)!=1)" leaves
    // "AN(X)!=1", which is read on like an ordinary part.
    if (!innen.IsEmpty() && innen[innen.Len() - 1] == ')') innen.Cut(innen.Len() - 1);
    if (!BeginntMit(innen, "AN")) return Ergebnis::Fehler;
    d.m_nModus = 2;
    teil = innen;
  }

  PtString modifikatoren;
  bool mitModifikatoren = false;
  // The "!" of an item condition is already gone, so the first one found here starts the
  // modifiers.
  int ausruf = teil.Find('!');
  if (ausruf >= 0) {
    modifikatoren = teil.Copy(ausruf + 1);
    mitModifikatoren = true;
    teil = teil.Left(ausruf);
  }
  // ALLERLEI and CALC are matched against this copy because their blanks count; the other sources
  // are compared without blanks.
  const PtString wieGeschrieben = teil;
  teil.Remove(' ');
  // "AN(X)" is short for "AN1(X)", so Slot finds slot 1.
  if (BeginntMit(teil, "AN(")) teil.Insert(2, PtString("1"));
  if (BeginntMit(teil, "KK(")) teil.Insert(2, PtString("1"));

  int quelle = eQuelleKeine;
  int slot = 0;
  bool ende = false;
  PtString namenText;  // the part from the source's "(" on
  if ((slot = Slot(teil, "AN")) > 0) {
    quelle = eQuelleAN;
    d.m_bQuelleAN = true;
    namenText = teil.Copy(teil.Find('('));
  } else if (BeginntMit(teil, "SYS(")) {
    quelle = eQuelleSYS;
    namenText = teil.Copy(3);
  } else if (BeginntMit(teil, "KANZLEISTEMPEL")) {
    d.m_bKanzleistempel = true;
    d.m_bKanzleistempel1 = teil.Copy(14) == PtString("1");
    ende = true;
  } else if (std::any_of(std::begin(kKanzleiFelder), std::end(kKanzleiFelder),
                         [&](const char* f) { return BeginntMit(teil, f); })) {
    d.m_bKanzleiFeld = true;
    ende = true;
  } else if (BeginntMit(teil, "FASUMME(")) {
    quelle = eQuelleFASumme;
    namenText = teil.Copy(7);
    // The names are still read below, but modifiers and later parts are not.
    ende = true;
  } else if ((slot = Slot(teil, "KK")) > 0) {
    quelle = eQuelleKK;
    d.m_bQuelleKK = true;
    namenText = teil.Copy(teil.Find('('));
  } else if (BeginntMit(teil, "FA(")) {
    quelle = eQuelleFA;
    namenText = teil.Copy(2);
  } else if (BeginntMit(teil, "MT(")) {
    quelle = eQuelleMT;
    namenText = teil.Copy(2);
  } else if (teil.Find(PtString("Formel")) >= 0) {
    quelle = eQuelleBerechnet;
    ende = true;
  } else if (teil.Find(PtString("MASTAMM")) >= 0) {
    quelle = eQuelleBerechnet;
    ende = true;
    m_bNichtKompiliert = true;
  } else if (BeginntMit(wieGeschrieben, "ALLERLEI(")) {
    quelle = eQuelleAllerlei;
    namenText = wieGeschrieben.Copy(8);
  } else if (BeginntMit(wieGeschrieben, "CALC")) {
    quelle = eQuelleBerechnet;
  }
  if (!namenText.IsEmpty() && !(m_bLetzterTeil && weitere) && !Namen(namenText, quelle)) return Ergebnis::Fehler;
  // Must come before the modifiers, because FIRSTOFYEAR asks for the kind of this part.
  SetzeTyp(quelle);
  // Slots count from 1 in the text and from 0 here; sources without a slot get 0.
  d.m_nANIndex = slot > 0 ? slot - 1 : 0;
  if (ende) return Ergebnis::Ende;
  if (mitModifikatoren && !Modifikatoren(modifikatoren, weitere)) return Ergebnis::Fehler;
  return Ergebnis::Weiter;
}

bool FieldDefinitionParser::Namen(const PtString& text, int quelle) {
  // text starts at the source's "(".
  int zu = text.Find(')');
  // A list without ")" is an error; what follows the first ")" is ignored.
  if (zu < 0) return false;
  PtString liste = text.Copy(1, zu - 1);
  for (const PtString& name : Teile(liste, ","))
    if (!name.IsEmpty()) d.m_Namen.Add(name);
  if (quelle == eQuelleAN) {
    // Compares the list as a whole, so the order of the names decides between the formats 1 and 2.
    // Blanks are already gone for an employee part.
    if (liste == "Name,Vorname") {
      d.m_nNamensFormat = 1;
    } else if (liste == "Vorname,Name") {
      d.m_nNamensFormat = 2;
      d.m_bTextFeld = true;
    } else if (liste == "Name") {
      d.m_nNamensFormat = 3;
    } else if (liste == "Vorname") {
      d.m_nNamensFormat = 4;
    } else if (IstANTextListe(liste)) {
      d.m_bTextFeld = true;
    }
  } else if (quelle == eQuelleKK && IstKKTextListe(liste)) {
    d.m_bTextFeld = true;
  }
  return true;
}

bool FieldDefinitionParser::Modifikatoren(PtString text, bool weitere) {
  int klammer = text.Find('[');
  if (klammer >= 0) {
    // The bracket has to come last, since everything from "[" on is cut off before the modifiers
    // are split.
    d.m_nGepruefterName = text.Copy(klammer + 1).ToInt();
    text = text.Left(klammer);
  }
  for (const PtString& mod : Teile(text, "!")) {
    if (mod.IsEmpty()) continue;
    if (BeginntMit(mod, "MONAT=")) {
      PtString wert = mod.Copy(6);
      // The modifiers were separated before the blanks were removed, so the value may still have
      // some.
      wert.Trim();
      d.m_bMonat = true;
      if (wert == "LAST") {
        SetzeMonat(eMonatLast);
      } else if (wert == "FIRST") {
        SetzeMonat(eMonatFirst);
      } else if (wert == "FLZ") {
        SetzeMonat(eMonatFLZ);
      } else if (wert == "FIRSTOFYEAR") {
        if (d.GetTyp(m_nIndex) != eQuelleAN) return false;
        SetzeMonat(eMonatFirstOfYear);
      } else {
        PtString ziffern = wert;
        // The sign is dropped for the digit test only; the number is taken from the full value, so
        // "MONAT=-3" is stored as -3 and means three months back.
        if (!ziffern.IsEmpty() && ziffern[0] == '-') ziffern.Cut(0, 1);
        if (!ziffern.IsNumber()) return false;
        int monat = wert.ToInt();
        if (m_nIndex < 0 && monat > 12) return false;
        SetzeMonat(monat);
      }
    } else if (BeginntMit(mod, "FORMAT=")) {
      // A format with more pieces behind it marks this part as the last.
      if (weitere) m_bLetzterTeil = true;
      PtString name = mod.Copy(7);
      // "TEXT" changes how values are read; any other name is stored unchecked, and the evaluator
      // falls back on its default when it does not know it.
      if (name == "TEXT")
        d.m_bFormatText = true;
      else
        d.m_strFormat = name;
    } else if (mod[0] == '=' || mod[0] == '<' || mod[0] == '>') {
      if (!Wertbedingung(mod)) return false;
    } else {
      return false;
    }
  }
  return true;
}

// "=1||=2?ja:nein" gives two alternatives with the operator 1, the text "ja" when one of them
// holds and "nein" when none does.
bool FieldDefinitionParser::Wertbedingung(const PtString& text) {
  PtString bedingungen = text;
  int frage = text.Find('?');
  if (frage >= 0) {
    bedingungen = text.Left(frage);
    PtString rest = text.Copy(frage + 1);
    // The first ":" separates the two texts, so the text before it cannot contain one.
    int doppelpunkt = rest.Find(':');
    d.m_Dann.Set(doppelpunkt >= 0 ? rest.Left(doppelpunkt) : rest);
    d.m_Sonst.Set(doppelpunkt >= 0 ? rest.Copy(doppelpunkt + 1) : PtString());
  }
  for (const PtString& alternative : Teile(bedingungen, "||")) {
    int op = 0;
    int laenge = 1;
    // Tested before "<", which would otherwise match and leave ">" in the comparison value.
    if (BeginntMit(alternative, "<>")) {
      op = 4;
      laenge = 2;
    } else if (alternative[0] == '=') {
      op = 1;
    } else if (alternative[0] == '>') {
      op = 2;
    } else if (alternative[0] == '<') {
      op = 3;
    } else {
      return false;
    }
    // Operator and value are appended together; the evaluator uses one index for both lists.
    d.m_anOperator.push_back(op);
    d.m_aVergleichswerte.emplace_back(alternative.Copy(laenge));
    ++d.m_nAlternativen;
  }
  return true;
}

// Applies the condition in front of "?" to the value of the other item. The operator numbers are
// those of the value conditions, plus 0 for "has a value".
bool FieldDefinition::PruefeFeldBedingung(const TVariant& wert) const {
  switch (m_nBedingungsOperator) {
    case 0:
      switch (wert.GetKind()) {
        case TVariant::Double: return wert.AsDouble() != 0;
        // Only an empty text fails, so the text "0" holds while the number 0 does not.
        case TVariant::String: return !wert.Text().IsEmpty();
        case TVariant::Long: return wert.AsLong() != 0;
        case TVariant::DateTime: return !wert.AsDate().IsNull();
        default: return true;
      }
    case 1: return VergleicheWerte(wert, m_Vergleichswert) == 0;
    case 2: return VergleicheWerte(wert, m_Vergleichswert) > 0;
    case 3: return VergleicheWerte(wert, m_Vergleichswert) < 0;
    case 4: return VergleicheWerte(wert, m_Vergleichswert) != 0;
    default: return false;
  }
}

PtString WendeSetWertAn(const PtString& karte, const PtString& wert) {
  // A map without "=" is a fixed text that replaces any value, even an empty one, so this test
  // must come before the next.
  if (karte.Find('=') < 0) return karte;
  if (wert.IsEmpty()) return PtString();
  // Entries "value=mapped" separated by ","; a whole value matches, not a
  // part of another entry's value.
  for (const PtString& eintrag : Teile(karte, ",")) {
    // Splits at the first "=", so the mapped text may contain more of them. With "1=ja,2=nein" the
    // value "2" becomes "nein".
    int gleich = eintrag.Find('=');
    if ((gleich >= 0 ? eintrag.Left(gleich) : eintrag) == wert) return gleich >= 0 ? eintrag.Copy(gleich + 1) : karte;
  }
  // A value without an entry passes through unchanged: "3" stays "3".
  return wert;
}
