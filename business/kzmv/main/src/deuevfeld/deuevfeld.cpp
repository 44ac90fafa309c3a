// The character rules of DEÜV text fields.
#include "deuevfeld/deuevfeld.h"

#include <cctype>

namespace {

// Where char is signed, codes above 0x7F are negative; the range tests and the <cctype> functions
// need the unsigned value.
unsigned char U(char c) { return static_cast<unsigned char>(c); }

bool InBereich(char c, unsigned char von, unsigned char bis) { return U(c) >= von && U(c) <= bis; }

PtString Gross(PtString s) {
  s.ToUpper();
  return s;
}

// Needs a non-empty text, since the index would be -1 otherwise; the callers test for that first.
char Letztes(const PtString& s) { return s[s.Len() - 1]; }

bool BuchstabeOderZiffer(char c) { return DEUEVFeld::IsBuchstaben(c) || DEUEVFeld::IsZiffer(c); }

// The first three characters are one and the same letter.
bool DreiGleicheBuchstaben(const PtString& s) {
  // Only the beginning counts: "AAAB" matches, "BAAA" does not. The comparison respects case, so a
  // caller that wants "Aaa" to match passes the text in upper case. The length test must come
  // first to keep the indexes in range.
  return s.Len() >= 3 && DEUEVFeld::IsBuchstaben(s[0]) && s[0] == s[1] && s[1] == s[2];
}

// A dot at the first position, or after a character that is neither letter
// nor digit.
bool PunktOhneBuchstabeOderZiffer(const PtString& s) {
  // The second of two dots in a row is a hit as well, because a dot is neither letter nor digit.
  for (int i = 0; i < s.Len(); ++i)
    if (s[i] == '.' && (i == 0 || !BuchstabeOderZiffer(s[i - 1]))) return true;
  return false;
}

bool IstZeichenDerSatzzeichen(char c) { return c == '.' || c == ',' || c == '-' || c == '/'; }

// Whether every character of the upper-case value is in the set of a
// character-set check.
struct Zeichensatz {
  // The checks fill these flags by position, so their order must not change without the calls:
  // {true, false, false, false} adds digits only.
  bool bZiffern;
  bool bSatzzeichen;  // . , - / (else the hyphen only)
  bool bKlammern;
  bool bApostrophe;
};

// Letters, white space and the hyphen pass in every set; the flags only add to them. An empty text
// has nothing to object to and gives false.
bool HatUnzulaessigesZeichen(const PtString& sWert, Zeichensatz satz) {
  PtString s = Gross(sWert);
  for (char c : s.Bytes()) {
    bool bErlaubt = DEUEVFeld::IsBuchstaben(c) || DEUEVFeld::IsLeerzeichen(c) ||
                    (satz.bZiffern && DEUEVFeld::IsZiffer(c)) ||
                    (satz.bSatzzeichen ? IstZeichenDerSatzzeichen(c) : c == '-') ||
                    (satz.bKlammern && DEUEVFeld::IsKlammer(c)) || (satz.bApostrophe && DEUEVFeld::IsApostroph(c));
    if (!bErlaubt) return true;
  }
  return false;
}

constexpr char kMeldungZeichen23[] =
    "Zulässige Zeichen sind Buchstaben, Ziffern, Leerzeichen, Punkte, Kommata, Bindestriche, Schrägstriche, "
    "Apostrophe, Klammern, Hochkommata oder Anführungszeichen.";

}  // namespace

// --- Character classes ---

bool DEUEVFeld::IsBuchstaben(char c) {
  // Fixed single-byte codes: A-Z, a-z and the accented letters from 0xC0 on, leaving out 0xD7 and
  // 0xF7, the multiplication and division signs. The text must hold one byte per character; an
  // umlaut in UTF-8 would be judged as two.
  return InBereich(c, 0x41, 0x5A) || InBereich(c, 0x61, 0x7A) || InBereich(c, 0xC0, 0xD6) ||
         InBereich(c, 0xD8, 0xF6) || InBereich(c, 0xF8, 0xFF);
}

bool DEUEVFeld::IsGrossbuchstabe(char c) {
  // The last range ends at 0xDE because 0xDF is ß, a small letter.
  return InBereich(c, 0x41, 0x5A) || InBereich(c, 0xC0, 0xD6) || InBereich(c, 0xD8, 0xDE);
}

// Ä, Ö, Ü and their small forms; ß (0xDF) counts as well.
bool DEUEVFeld::IsUmlaut(char c) {
  switch (U(c)) {
    case 0xC4:
    case 0xD6:
    case 0xDC:
    case 0xDF:
    case 0xE4:
    case 0xF6:
    case 0xFC:
      return true;
    default:
      return false;
  }
}

bool DEUEVFeld::IsZiffer(char c) { return std::isdigit(U(c)) && !IsUmlaut(c); }

// Takes in tabs and line breaks, not just the blank, so the checks built on it accept those too.
bool DEUEVFeld::IsLeerzeichen(char c) { return std::isspace(U(c)) != 0; }

// Blanks count as special characters here. The result of isalnum depends on the C locale, while
// IsBuchstaben goes by fixed codes, so the two can judge an umlaut differently.
bool DEUEVFeld::IsSonderzeichen(char c) { return std::isalnum(U(c)) == 0; }

bool DEUEVFeld::IsKlammer(char c) {
  return c == '(' || c == ')' || c == '[' || c == ']' || c == '{' || c == '}';
}

// 0x92 is the curly apostrophe of Windows-1252. The double quote is included, so a check that
// allows apostrophes allows quotation marks with them.
bool DEUEVFeld::IsApostroph(char c) { return c == '"' || c == '\'' || U(c) == 0x92; }

bool DEUEVFeld::IsAnfuehrungszeichen(char c) { return c == '"'; }

// --- Static checks ---

bool DEUEVFeld::Error3Buchstaben(PtString sWert, PtString& sMeldung) {
  // The message is set before the test, as in the other static checks except ErrorEMail. It is
  // therefore filled for a correct value too, and only the return value tells whether there is an
  // error.
  sMeldung = "Zu Beginn sind mehr als 2 gleiche aufeinander folgende Buchstaben unzulässig.";
  return DreiGleicheBuchstaben(Gross(sWert));
}

bool DEUEVFeld::Error3Buchstaben_1(PtString sWert, PtString& sMeldung) {
  sMeldung = "Feld beginnt mit mind 3 gleichen Buchstaben ungleich III. oder MMM-Str.";
  // The roman numeral and the street name are allowed beginnings.
  if (sWert.Left(4) == "III.") return sWert == "III.";
  if (sWert.Left(7) == "MMM-Str") return false;
  // The case is kept here, unlike in the two sibling checks: "AAAb" is an error, "Aaab" is not.
  return DreiGleicheBuchstaben(sWert);
}

bool DEUEVFeld::Error3Buchstaben_2(PtString sWert, PtString& sMeldung) {
  sMeldung = "Feld beginnt mit mind 3 gleichen Buchstaben ungleich ||| oder ...";
  // The beginnings "|||" and "..." need no case of their own, since the helper only reacts to
  // letters.
  return DreiGleicheBuchstaben(Gross(sWert));
}

bool DEUEVFeld::ErrorBeginntMitUnzulaessigemZeichen(PtString sWert, PtString& sMeldung) {
  sMeldung =
      "Muss mit einem Buchstaben, einer Ziffer, einem Hochkomma, einem Apostoph oder Anführungszeichen beginnen";
  // An empty value is no error here; whether a field must be filled is decided by ErrorLeer.
  if (sWert.IsEmpty()) return false;
  char c = sWert[0];
  return !(BuchstabeOderZiffer(c) || IsApostroph(c) || IsAnfuehrungszeichen(c));
}

bool DEUEVFeld::ErrorBindestrichMehrfach(PtString sWert, PtString& sMeldung) {
  sMeldung = "Bindestriche dürfen nicht mehrfach aufeinander folgen.";
  return sWert.Find("--") >= 0;
}

bool DEUEVFeld::ErrorEMail(PtString sWert, PtString& sMeldung) {
  // Has to start empty: the findings are gathered in it, one line each, and at the end any text in
  // it means an error.
  sMeldung.Empty();
  if (sWert.IsEmpty()) return false;
  int nAt = 0;
  const int nLetztes = sWert.Len() - 1;
  for (int i = 0; i <= nLetztes; ++i) {
    const char c = sWert[i];
    const unsigned char u = U(c);
    // 0xA7 (§) stands for the at-sign where a keyboard lacks it.
    const bool bAt = c == '@' || u == 0xA7;
    // The range 0x21 to 0x3F covers the digits and signs such as dot, hyphen and plus, and begins
    // just after the blank, 0x20. The at-sign, 0x40, comes in through bAt.
    const bool bErlaubt = (u >= 0x21 && u <= 0x3F) || u == 0x5E || u == 0x5F || u == 0x60 || bAt || u == 0xC4 ||
                          u == 0xD6 || u == 0xDC || u == 0xE4 || u == 0xF6 || u == 0xFC || std::isalpha(u);
    if (!bErlaubt) {
      sMeldung += "  Das Zeichen '";
      sMeldung += c;
      sMeldung += "' darf in einer eMail-Adresse nicht vorkommen.\n";
    }
    if (!bAt) continue;
    // The three tests are independent, so one sign can add several lines: a value of just "@" is
    // reported both as first and as last character.
    if (i == 0) sMeldung += "  In einer eMail-Adresse darf das Zeichen @ bzw § nicht am Anfang stehen.\n";
    if (i == nLetztes) sMeldung += "  In einer eMail-Adresse darf das Zeichen @ bzw § nicht am Ende stehen.\n";
    if (nAt > 0) sMeldung += "  In einer eMail-Adresse darf das Zeichen @ bzw § nur einmal vorkommen.\n";
    // Counted after the test above, so that the first sign is not reported as a repetition; @ and
    // § share the count.
    ++nAt;
  }
  if (nAt == 0) {
    sMeldung += "  Das Zeichen @ bzw § fehlt in der eMail-Adresse.\n";
    return true;
  }
  return !sMeldung.IsEmpty();
}

bool DEUEVFeld::ErrorErsteStelleKeinBuchstaben(PtString sWert, PtString& sMeldung) {
  sMeldung = "Feld muss mit einem Buchstaben beginnen.";
  return !IsBuchstaben(sWert[0]);
}

bool DEUEVFeld::ErrorErsteStelleKeinBuchstabenOderZiffer(PtString sWert, PtString& sMeldung) {
  sMeldung = "Feld muss mit einem Buchstaben oder einer Ziffer beginnen.";
  return !BuchstabeOderZiffer(sWert[0]);
}

bool DEUEVFeld::ErrorErsteStelleUndLetzteStelleKeinBuchstabenOderZiffer(PtString sWert, PtString& sMeldung) {
  // Two rules share one message: this text belongs to the last character and is exchanged before
  // the first is examined. With "-a-" the last position is the one reported.
  sMeldung = "Auf der letzten Stelle des Feldes ist nur eine Ziffer oder ein Buchstabe zugelassen.";
  if (sWert.IsEmpty()) return false;
  if (!BuchstabeOderZiffer(Letztes(Gross(sWert)))) return true;
  sMeldung = "Feld muss mit einem Buchstaben oder einer Ziffer beginnen.";
  return !BuchstabeOderZiffer(sWert[0]);
}

bool DEUEVFeld::ErrorErsteStellenZiffernFolgezeichenFalsch(PtString sWert, PtString& sMeldung) {
  sMeldung =
      "Beginnt das Feld mit einer Ziffer(nfolge), muss dieser ein Buchstabe, ein Punkt, ein Leerzeichen oder ein "
      "Bindestrich folgen.";
  if (sWert.IsEmpty() || !IsZiffer(sWert[0])) return false;
  int i = 0;
  while (i < sWert.Len() && IsZiffer(sWert[i])) ++i;
  // Digits up to the end, as in "12", have no following character to judge. "12a" passes below,
  // "12/3" fails at the slash.
  if (i == sWert.Len()) return false;
  char c = sWert[i];
  return !(IsBuchstaben(c) || c == '.' || IsLeerzeichen(c) || c == '-');
}

bool DEUEVFeld::ErrorKeinBuchstabeOderZifferVorPunkt(PtString sWert, PtString& sMeldung) {
  sMeldung = "Vor einem Punkt muss ein Buchstabe oder eine Ziffer stehen.";
  return PunktOhneBuchstabeOderZiffer(sWert);
}

bool DEUEVFeld::ErrorLetzteStelle(PtString sWert, PtString& sMeldung) {
  sMeldung =
      "Auf der letzten Stelle ist nur eine Ziffer, ein Buchstabe, ein Punkt, eine rechte Klammer oder ein "
      "Anführungszeichen zugelassen.";
  if (sWert.IsEmpty()) return false;
  char c = Letztes(Gross(sWert));
  // Of the brackets only the round closing one is accepted; "]" or "}" at the end is an error.
  return !(BuchstabeOderZiffer(c) || c == '"' || c == '.' || c == ')');
}

bool DEUEVFeld::ErrorLetzteStelle_BuchstabenOderZiffer(PtString sWert, PtString& sMeldung) {
  sMeldung = "Auf der letzten Stelle des Feldes ist nur eine Ziffer oder ein Buchstabe zugelassen.";
  if (sWert.IsEmpty()) return false;
  return !BuchstabeOderZiffer(Letztes(Gross(sWert)));
}

bool DEUEVFeld::ErrorLetzteStelle_NichtZifferX(PtString sWert, char x, PtString& sMeldung) {
  sMeldung = PtString("Auf der letzten Stelle des Feldes ist nur die Ziffer ") + x + " zugelassen.";
  // An empty value is an error here, while the other checks of the last position let it pass.
  return sWert.IsEmpty() || Letztes(sWert) != x;
}

bool DEUEVFeld::ErrorLetzteStelle_OhneAnfuehrungszeichen(PtString sWert, PtString& sMeldung) {
  sMeldung =
      "Auf der letzten Stelle des Feldes ist nur eine Ziffer, ein Buchstabe, ein Punkt oder eine rechte Klammer "
      "zulässig.";
  if (sWert.IsEmpty()) return false;
  char c = Letztes(Gross(sWert));
  // The same as ErrorLetzteStelle but for the quotation mark, which is refused here.
  return !(BuchstabeOderZiffer(c) || c == '.' || c == ')');
}

bool DEUEVFeld::ErrorMehrfach(PtString sWert, PtString& sMeldung) {
  sMeldung = "Gleiche Sonder - und Leerzeichen dürfen nicht mehrfach aufeinander folgen.";
  // Only equal neighbours count: two blanks in a row are an error, ". " is not, and digits may
  // repeat as in "11". The bound keeps i + 1 inside the text, also for an empty one.
  for (int i = 0; i + 1 < sWert.Len(); ++i)
    if (sWert[i] == sWert[i + 1] && IsSonderzeichen(sWert[i])) return true;
  return false;
}

bool DEUEVFeld::ErrorMindestensZweiBuchstaben(PtString sWert, PtString& sMeldung) {
  sMeldung = "Muss aus mindesten zwei Buchstaben bestehen.";
  return sWert.Len() >= 2;
}

bool DEUEVFeld::ErrorNichtMitMindestensZweiZeichenOderGrossbuchstabe(PtString sWert, PtString& sMeldung) {
  sMeldung = "Muß aus mindestens zwei Zeichen oder einem Grossbuchstaben bestehen";
  // Only a text of length 1 can fail: "A" passes, "a" and "7" do not. An empty text is not
  // reported.
  return sWert.Len() == 1 && !IsGrossbuchstabe(sWert[0]);
}

bool DEUEVFeld::ErrorPunkt2(PtString sWert, PtString& sMeldung) {
  sMeldung = "Vor einem Punkt ist nur ein Buchstaben oder eine Ziffer zugelassen.";
  // Same test as ErrorKeinBuchstabeOderZifferVorPunkt; only the message differs.
  return PunktOhneBuchstabeOderZiffer(sWert);
}

bool DEUEVFeld::ErrorUnzuleassigesZeichen_1(PtString sWert, PtString& sMeldung) {
  sMeldung =
      "Zulässige Zeichen sind Buchstaben, Leerzeichen, Punkte, Kommata, Bindestriche, Schrägstriche oder Klammern.";
  // The one character-set check without digits: "Str. 5" fails at the 5.
  return HatUnzulaessigesZeichen(sWert, {false, true, true, false});
}

bool DEUEVFeld::ErrorUnzuleassigesZeichen_2(PtString sWert, PtString& sMeldung) {
  sMeldung = kMeldungZeichen23;
  return HatUnzulaessigesZeichen(sWert, {true, true, true, true});
}

bool DEUEVFeld::ErrorUnzuleassigesZeichen_3(PtString sWert, PtString& sMeldung) {
  sMeldung = kMeldungZeichen23;
  // Same set as in ErrorUnzuleassigesZeichen_2, but written out again: a change to the flags there
  // does not reach this check, a change to the shared message does.
  return HatUnzulaessigesZeichen(sWert, {true, true, true, true});
}

bool DEUEVFeld::ErrorUnzuleassigesZeichen_4(PtString sWert, PtString& sMeldung) {
  sMeldung = "Zulässige Zeichen sind Buchstaben, Ziffern, Leerzeichen, Punkte, Kommata, Bindestriche oder Schrägstriche.";
  return HatUnzulaessigesZeichen(sWert, {true, true, false, false});
}

bool DEUEVFeld::ErrorUnzuleassigesZeichen_5(PtString sWert, PtString& sMeldung) {
  sMeldung = "Zulässige Zeichen sind Buchstaben, Ziffern, Leerzeichen und Bindestrich.";
  // The hyphen needs no flag, because HatUnzulaessigesZeichen accepts it even with the punctuation
  // switched off.
  return HatUnzulaessigesZeichen(sWert, {true, false, false, false});
}

bool DEUEVFeld::ErrorVorPunktNurBuchstaben(PtString sWert, PtString& sMeldung) {
  sMeldung = "Vor einem Punkt ist nur ein Buchstaben zugelassen.";
  // Starts at 1 because a dot at the first position has no character before it; ErrorPunkt2
  // reports that case, this check does not. A digit is not enough here, so "3." is an error.
  for (int i = 1; i < sWert.Len(); ++i)
    if (sWert[i] == '.' && !IsBuchstaben(sWert[i - 1])) return true;
  return false;
}

bool DEUEVFeld::ErrorZiffernFolgeMitFalschemFuehrendemZeichen(PtString sWert, PtString& sMeldung) {
  sMeldung =
      "Enthält das Feld eine nicht an der 1.Stelle beginnende Ziffernfolge, muss vor dieser ein Buchstabe, ein "
      "Leerzeichen oder ein Punkt stehen.";
  // The first loop passes over digits at the start, the second runs on to the next digit. For "12
  // a-34" that is the 3 at index 5, and the hyphen before it makes the error. One of the loops has
  // moved on by then, so i is at least 1 and i - 1 is a valid index.
  int i = 0;
  while (i < sWert.Len() && IsZiffer(sWert[i])) ++i;
  while (i < sWert.Len() && !IsZiffer(sWert[i])) ++i;
  if (i >= sWert.Len()) return false;
  // Only the first such run is looked at.
  char c = sWert[i - 1];
  return !(IsBuchstaben(c) || IsLeerzeichen(c) || c == '.');
}

// --- Checks of the text given at construction ---

bool DEUEVFeld::Error2Ziffern() const {
  int nZiffern = 0, nErste = -1, nLetzte = -1;
  for (int i = 0; i < m_Text.Len(); ++i) {
    if (!IsZiffer(m_Text[i])) continue;
    if (nErste < 0) nErste = i;
    nLetzte = i;
    ++nZiffern;
  }
  // One digit passes, and so do two side by side: "A12" is fine, "1A2" fails with first 0 and last
  // 2, "123" fails by its count.
  return nZiffern > 2 || (nZiffern == 2 && nLetzte != nErste + 1);
}

// A text of exactly m_nMaxLaenge characters still passes, and an empty one is an error only in a
// mandatory field.
bool DEUEVFeld::ErrorBeschreibung() const { return ErrorLeer() || m_Text.Len() > m_nMaxLaenge; }

bool DEUEVFeld::ErrorBindestrich() const {
  for (int i = 0; i < m_Text.Len(); ++i)
    if (m_Text[i] == '-' && ((i > 0 && m_Text[i - 1] == ' ') || m_Text[i + 1] == ' ')) return true;
  return false;
}

bool DEUEVFeld::ErrorBlankVorZiffer() const {
  for (int i = 0; i < m_Text.Len(); ++i) {
    if (!IsZiffer(m_Text[i])) continue;
    // A digit may follow another digit, so only the start of a number needs the white space: "Haus
    // 12" passes, "Haus12" fails, and so does a text that begins with a digit.
    if (i == 0 || !(IsLeerzeichen(m_Text[i - 1]) || IsZiffer(m_Text[i - 1]))) return true;
  }
  return false;
}

// The whole text must match, regardless of case; a longer text that merely contains the words does
// not.
bool DEUEVFeld::ErrorFiktiv() const { return Gross(m_Text).Trim() == "NICHT BEKANNT"; }

bool DEUEVFeld::ErrorLeer() const { return m_bPflichtfeld && m_Text.IsEmpty(); }

bool DEUEVFeld::ErrorLetzteStelle_OhneZiffer() const {
  if (m_Text.IsEmpty()) return false;
  char c = Letztes(m_Text);
  // Unlike in ErrorLetzteStelle_OhneAnfuehrungszeichen, a closing digit is an error here.
  return !(IsBuchstaben(c) || c == '.' || c == ')');
}

bool DEUEVFeld::ErrorPunkt() const {
  PtString s = Gross(m_Text);
  int nPunkt = s.Find('.');
  if (nPunkt < 0) return false;
  // A closing dot after a digit, as in "3.", is an ordinal.
  if (nPunkt == s.Len() - 1 && nPunkt > 0 && IsZiffer(s[nPunkt - 1])) return false;
  // With any other dot the text has to begin with "ST."; the copy is in upper case, so "St."
  // counts too. "St. Anna" passes, "A.B" fails.
  return s.Left(3) != "ST.";
}

bool DEUEVFeld::ErrorRufnummer() const {
  PtString s = Gross(m_Text);
  // bPraefix means that the leading + or 0 has been seen, bZiffer that a digit from 1 to 9 has
  // followed it. "030 12-5" passes, since zeros are free after the 3. "0049" fails at its second 0
  // and "49" at the 4, which has no prefix before it.
  bool bPraefix = false, bZiffer = false, bFehler = false;
  for (char c : s.Bytes()) {
    if (c == '+' || c == '0') {
      if (bPraefix && !bZiffer)
        bFehler = true;
      else
        bPraefix = true;
    } else if (c >= '1' && c <= '9') {
      if (bPraefix)
        bZiffer = true;
      else
        bFehler = true;
    } else if (!IsLeerzeichen(c) && c != '-') {
      // Between the digits only white space and hyphens are accepted, so "030/12" fails at the
      // slash.
      bFehler = true;
    }
  }
  return bFehler;
}
