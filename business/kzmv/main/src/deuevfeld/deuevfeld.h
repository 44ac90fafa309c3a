#pragma once
// DEUEVFeld: the character rules of the free-text fields of the DEÜV record
// family (names, places, streets, house numbers, postcodes, e-mail addresses,
// telephone numbers). Texts are Windows-1252 bytes; the digit, white-space,
// alphanumeric and alphabetic classes are those of the process's locale,
// which the module leaves at "C".
//
// Each static check answers true when the value breaks its rule, and first
// sets the message to its own text (also when the value passes).
// ErrorMindestensZweiBuchstaben is the exception in sense: it answers true
// when the value is long enough. The const checks look at the text given at
// construction and set no message.
#include <utility>

#include "objdb/ptstring.h"

class DEUEVFeld {
 public:
  DEUEVFeld(PtString sText, int nMaxLaenge, bool bPflichtfeld)
      : m_Text(std::move(sText)), m_nMaxLaenge(nMaxLaenge), m_bPflichtfeld(bPflichtfeld) {}

  // --- Character classes ---
  static bool IsBuchstaben(char c);  // A-Z, a-z and the letters of 0xC0-0xFF but 0xD7 and 0xF7
  static bool IsGrossbuchstabe(char c);
  static bool IsUmlaut(char c);  // ÄÖÜßäöü
  static bool IsZiffer(char c);
  static bool IsLeerzeichen(char c);
  static bool IsSonderzeichen(char c);  // not alphanumeric
  static bool IsKlammer(char c);
  static bool IsApostroph(char c);  // " ' and the right single quotation mark 0x92
  static bool IsAnfuehrungszeichen(char c);

  // --- Static checks ---
  static bool Error3Buchstaben(PtString sWert, PtString& sMeldung);
  static bool Error3Buchstaben_1(PtString sWert, PtString& sMeldung);
  static bool Error3Buchstaben_2(PtString sWert, PtString& sMeldung);
  static bool ErrorBeginntMitUnzulaessigemZeichen(PtString sWert, PtString& sMeldung);
  static bool ErrorBindestrichMehrfach(PtString sWert, PtString& sMeldung);
  static bool ErrorEMail(PtString sWert, PtString& sMeldung);
  // An empty value counts as not beginning with a letter (or digit).
  static bool ErrorErsteStelleKeinBuchstaben(PtString sWert, PtString& sMeldung);
  static bool ErrorErsteStelleKeinBuchstabenOderZiffer(PtString sWert, PtString& sMeldung);
  static bool ErrorErsteStelleUndLetzteStelleKeinBuchstabenOderZiffer(PtString sWert, PtString& sMeldung);
  static bool ErrorErsteStellenZiffernFolgezeichenFalsch(PtString sWert, PtString& sMeldung);
  static bool ErrorKeinBuchstabeOderZifferVorPunkt(PtString sWert, PtString& sMeldung);
  static bool ErrorLetzteStelle(PtString sWert, PtString& sMeldung);
  static bool ErrorLetzteStelle_BuchstabenOderZiffer(PtString sWert, PtString& sMeldung);
  // An empty value does not end with x: an error.
  static bool ErrorLetzteStelle_NichtZifferX(PtString sWert, char x, PtString& sMeldung);
  static bool ErrorLetzteStelle_OhneAnfuehrungszeichen(PtString sWert, PtString& sMeldung);
  static bool ErrorMehrfach(PtString sWert, PtString& sMeldung);
  static bool ErrorMindestensZweiBuchstaben(PtString sWert, PtString& sMeldung);
  static bool ErrorNichtMitMindestensZweiZeichenOderGrossbuchstabe(PtString sWert, PtString& sMeldung);
  static bool ErrorPunkt2(PtString sWert, PtString& sMeldung);
  static bool ErrorUnzuleassigesZeichen_1(PtString sWert, PtString& sMeldung);
  static bool ErrorUnzuleassigesZeichen_2(PtString sWert, PtString& sMeldung);
  static bool ErrorUnzuleassigesZeichen_3(PtString sWert, PtString& sMeldung);
  static bool ErrorUnzuleassigesZeichen_4(PtString sWert, PtString& sMeldung);
  static bool ErrorUnzuleassigesZeichen_5(PtString sWert, PtString& sMeldung);
  static bool ErrorVorPunktNurBuchstaben(PtString sWert, PtString& sMeldung);
  static bool ErrorZiffernFolgeMitFalschemFuehrendemZeichen(PtString sWert, PtString& sMeldung);

  // --- Checks of the text given at construction ---
  bool Error2Ziffern() const;
  bool ErrorBeschreibung() const;
  bool ErrorBindestrich() const;
  bool ErrorBlankVorZiffer() const;
  bool ErrorFiktiv() const;
  bool ErrorLeer() const;
  bool ErrorLetzteStelle_OhneZiffer() const;
  bool ErrorPunkt() const;
  bool ErrorRufnummer() const;

 private:
  PtString m_Text;
  int m_nMaxLaenge;
  bool m_bPflichtfeld;
};
