/*
 * Pins the character classes and field checks of DEUEVFeld with tables of sample values. Static
 * checks take a text and fill in a message; the checks of the last test are const methods that
 * read text, maximum length and required flag from the object. For nearly all of them true means
 * an error, with one exception that has its own test. Samples go in as Windows-1252 bytes, since
 * the classes are decided byte by byte, and most messages are compared as UTF-8. Message texts are
 * matched literally, so a changed wording has to be changed here too.
 */
#include "deuevfeld/deuevfeld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Pruefung = bool (*)(PtString, PtString&);

// Values are Windows-1252 bytes.
PtString W(const std::string& bytes) { return PtString::FromCp1252(bytes); }

// The classes overlap, so a caller can't treat them as alternatives: ß is letter, umlaut and
// special character at once, and a blank is also a special character. Of the bytes from 0xC0 up,
// the multiplication and division signs are the ones refused as letters although they lie among
// them.
TEST(DEUEVFeldTest, CharacterClassesByByte) {
  const struct {
    // Unsigned, because values such as 0xD7 do not fit a signed char and would be refused as
    // narrowing inside the braces.
    unsigned char c;
    bool bBuchstabe, bGross, bUmlaut, bZiffer, bLeer, bSonder, bKlammer, bApostroph, bAnfuehrung;
  } kFaelle[] = {
      {0x41, 1, 1, 0, 0, 0, 0, 0, 0, 0},  // A
      {0x61, 1, 0, 0, 0, 0, 0, 0, 0, 0},  // a
      {0x30, 0, 0, 0, 1, 0, 0, 0, 0, 0},  // 0
      {0x39, 0, 0, 0, 1, 0, 0, 0, 0, 0},  // 9
      {0xD7, 0, 0, 0, 0, 0, 1, 0, 0, 0},  // multiplication sign
      {0xF7, 0, 0, 0, 0, 0, 1, 0, 0, 0},  // division sign
      {0xDF, 1, 0, 1, 0, 0, 1, 0, 0, 0},  // ß: a letter, no capital, a special character in "C"
      {0xC4, 1, 1, 1, 0, 0, 1, 0, 0, 0},  // Ä
      {0xFC, 1, 0, 1, 0, 0, 1, 0, 0, 0},  // ü
      {0xDE, 1, 1, 0, 0, 0, 1, 0, 0, 0},
      {0xFF, 1, 0, 0, 0, 0, 1, 0, 0, 0},
      {0xC0, 1, 1, 0, 0, 0, 1, 0, 0, 0},
      {0x8A, 0, 0, 0, 0, 0, 1, 0, 0, 0},  // Š is no letter here
      {0xB5, 0, 0, 0, 0, 0, 1, 0, 0, 0},
      {0x92, 0, 0, 0, 0, 0, 1, 0, 1, 0},  // right single quotation mark
      {0xA7, 0, 0, 0, 0, 0, 1, 0, 0, 0},  // §
      {0x20, 0, 0, 0, 0, 1, 1, 0, 0, 0},
      {0x09, 0, 0, 0, 0, 1, 1, 0, 0, 0},
      {0x0D, 0, 0, 0, 0, 1, 1, 0, 0, 0},
      {0xA0, 0, 0, 0, 0, 0, 1, 0, 0, 0},  // no-break space is no white space in "C"
      {0x22, 0, 0, 0, 0, 0, 1, 0, 1, 1},
      {0x27, 0, 0, 0, 0, 0, 1, 0, 1, 0},
      {0x28, 0, 0, 0, 0, 0, 1, 1, 0, 0},
      {0x7D, 0, 0, 0, 0, 0, 1, 1, 0, 0},
      {0x3C, 0, 0, 0, 0, 0, 1, 0, 0, 0},  // < is no bracket
  };
  for (const auto& f : kFaelle) {
    // Where char is signed, bytes from 0x80 up reach the checks as negative values, which is why
    // so many rows lie in that range.
    const char c = static_cast<char>(f.c);
    // Shown as a hex number, since many of these bytes can't be printed; without the cast to int
    // the stream would write the raw character.
    SCOPED_TRACE(testing::Message() << "0x" << std::hex << static_cast<int>(f.c));
    EXPECT_EQ(DEUEVFeld::IsBuchstaben(c), f.bBuchstabe);
    EXPECT_EQ(DEUEVFeld::IsGrossbuchstabe(c), f.bGross);
    EXPECT_EQ(DEUEVFeld::IsUmlaut(c), f.bUmlaut);
    EXPECT_EQ(DEUEVFeld::IsZiffer(c), f.bZiffer);
    EXPECT_EQ(DEUEVFeld::IsLeerzeichen(c), f.bLeer);
    EXPECT_EQ(DEUEVFeld::IsSonderzeichen(c), f.bSonder);
    EXPECT_EQ(DEUEVFeld::IsKlammer(c), f.bKlammer);
    EXPECT_EQ(DEUEVFeld::IsApostroph(c), f.bApostroph);
    EXPECT_EQ(DEUEVFeld::IsAnfuehrungszeichen(c), f.bAnfuehrung);
  }
}

// Each check with the values it accepts and those it refuses.
struct Proben {
  const char* sName;
  Pruefung pruefung;
  // Values for which the check must answer false. The empty text is often among them, so a
  // required field needs a check of its own; the checks of the first position are the ones that
  // refuse it.
  std::vector<std::string> vAngenommen;
  // Values for which it must answer true. They often sit right beside an accepted one: "Haus 4/5"
  // passes the check on leading digits because it starts with a letter, while "4/5" fails because
  // a slash follows the digits.
  std::vector<std::string> vAbgelehnt;
};

// Checks with similar names differ in detail, and the samples mark the borders.
// ErrorVorPunktNurBuchstaben accepts a leading point as in ".A", which ErrorPunkt2 refuses, but
// refuses "3.", which ErrorPunkt2 accepts. ErrorMehrfach lets "AA" and "11" pass yet refuses a
// doubled ä, in line with umlauts counting as special characters above.
TEST(DEUEVFeldTest, StaticChecksAcceptAndRefuse) {
  // Error3Buchstaben and its variant _2 ignore case, so "Aaa" or "aAa" is refused, while _1
  // compares exactly and accepts both "Aaa" and "aAA". _1 also lets "III. Reich" and "MMM-Straße"
  // through, but not a bare "III." or "MMM-Weg". Some literals are split after a hex escape
  // because the escape takes in every hex digit that follows: "\xDFe" would be read as one number
  // too large for a char.
  const Proben kProben[] = {
      {"Error3Buchstaben", DEUEVFeld::Error3Buchstaben, {"AAb", "Aa", "111", "", "..."}, {"Aaa", "AAA", "\xE4\xC4\xE4"}},
      {"Error3Buchstaben_1",
       DEUEVFeld::Error3Buchstaben_1,
       {"III. Reich", "MMM-Stra\xDF" "e", "Aaa", "aAA", "", "...", "III.."},
       {"III.", "III", "AAA", "aaa", "MMM", "MMM-Weg", "\xC4\xC4\xC4"}},
      {"Error3Buchstaben_2", DEUEVFeld::Error3Buchstaben_2, {"|||", "...", "AAb"}, {"aaa", "aAa"}},
      {"ErrorBeginntMitUnzulaessigemZeichen",
       DEUEVFeld::ErrorBeginntMitUnzulaessigemZeichen,
       {"'s Gravenhage", "\"A\"", "\x92x", "1a", "", "\xC4" "b"},
       {"-A", " A", ".A", "(A)"}},
      {"ErrorBindestrichMehrfach", DEUEVFeld::ErrorBindestrichMehrfach, {"A-B-C", "", "-"}, {"A--B", "--"}},
      {"ErrorErsteStelleKeinBuchstaben", DEUEVFeld::ErrorErsteStelleKeinBuchstaben, {"A1", "\xDF" "a"}, {"1A", " A", ""}},
      {"ErrorErsteStelleKeinBuchstabenOderZiffer",
       DEUEVFeld::ErrorErsteStelleKeinBuchstabenOderZiffer,
       {"1", "a-"},
       {"-1", "", "\xD7"}},
      {"ErrorErsteStelleUndLetzteStelleKeinBuchstabenOderZiffer",
       DEUEVFeld::ErrorErsteStelleUndLetzteStelleKeinBuchstabenOderZiffer,
       {"A", "1-1", ""},
       {"A-", "-A", "(1)"}},
      {"ErrorErsteStellenZiffernFolgezeichenFalsch",
       DEUEVFeld::ErrorErsteStellenZiffernFolgezeichenFalsch,
       {"4. Etage", "12", "12a", "3-5", "12 Hauptstr", "Haus 4/5", ""},
       {"4/5", "12,5", "1(a)"}},
      {"ErrorKeinBuchstabeOderZifferVorPunkt", DEUEVFeld::ErrorKeinBuchstabeOderZifferVorPunkt, {"3.", "St.", "A"}, {".A", "A .", "A-."}},
      {"ErrorPunkt2", DEUEVFeld::ErrorPunkt2, {"3.", "St."}, {".A", "A .", "A-."}},
      {"ErrorVorPunktNurBuchstaben", DEUEVFeld::ErrorVorPunktNurBuchstaben, {".A", "St.", "A"}, {"3.", "A .", "St.."}},
      {"ErrorLetzteStelle", DEUEVFeld::ErrorLetzteStelle, {"A)", "A\"", "A.", "A1", "", "\xE4"}, {"A-", "A(", "A'"}},
      {"ErrorLetzteStelle_BuchstabenOderZiffer",
       DEUEVFeld::ErrorLetzteStelle_BuchstabenOderZiffer,
       {"A1", "1A", ""},
       {"A.", "A)", "A "}},
      {"ErrorLetzteStelle_OhneAnfuehrungszeichen",
       DEUEVFeld::ErrorLetzteStelle_OhneAnfuehrungszeichen,
       {"A)", "A.", "A1", ""},
       {"A\"", "A-"}},
      {"ErrorMehrfach", DEUEVFeld::ErrorMehrfach, {"AA", "A-B-C", "11", "A B"}, {"A  B", "A--B", "..", "\xE4\xE4"}},
      {"ErrorNichtMitMindestensZweiZeichenOderGrossbuchstabe",
       DEUEVFeld::ErrorNichtMitMindestensZweiZeichenOderGrossbuchstabe,
       {"A", "\xC4", "ab", ""},
       {"a", "1", "\xDF"}},
      {"ErrorUnzuleassigesZeichen_1",
       DEUEVFeld::ErrorUnzuleassigesZeichen_1,
       {"M\xFCller-L\xFC" "denscheidt (Jr.), a/b", "[x] {y}", ""},
       {"A1", "A'B", "A@", "\x92"}},
      {"ErrorUnzuleassigesZeichen_2",
       DEUEVFeld::ErrorUnzuleassigesZeichen_2,
       {"O'Neil \"x\" 12 (a)", "\x92", "a/b,c.-d"},
       {"A@B", "A_B", "A\xA7"}},
      {"ErrorUnzuleassigesZeichen_3", DEUEVFeld::ErrorUnzuleassigesZeichen_3, {"O'Neil \"x\" 12 (a)"}, {"A&B", "\xD7"}},
      {"ErrorUnzuleassigesZeichen_4",
       DEUEVFeld::ErrorUnzuleassigesZeichen_4,
       {"12/3", "A.B", "a, b - c"},
       {"12 (a)", "A'B", "A\"", "A/B!"}},
      {"ErrorUnzuleassigesZeichen_5",
       DEUEVFeld::ErrorUnzuleassigesZeichen_5,
       {"A-B 12", "\xC4\xDF"},
       {"12/3", "A.B", "A,B", "A/B", "AB/"}},
      {"ErrorZiffernFolgeMitFalschemFuehrendemZeichen",
       DEUEVFeld::ErrorZiffernFolgeMitFalschemFuehrendemZeichen,
       {"Hauptstr 12", "12 Hauptstr", "Nr.5", "A12", "Abc", "12", ""},
       {"Haus-12", "12 Haus-3", "A/1", "12/3"}},
  };
  for (const auto& p : kProben) {
    for (const auto& s : p.vAngenommen) {
      PtString sMeldung;
      EXPECT_FALSE(p.pruefung(W(s), sMeldung)) << p.sName << " '" << W(s).Utf8() << "'";
    }
    for (const auto& s : p.vAbgelehnt) {
      PtString sMeldung;
      EXPECT_TRUE(p.pruefung(W(s), sMeldung)) << p.sName << " '" << W(s).Utf8() << "'";
    }
  }
}

// The message is set whether or not the check fails, so a caller must go by the answer and not by
// a filled text. The combined check of first and last position and the one with a given digit are
// left to their own tests, as the first has two possible texts and the second takes an extra
// argument.
TEST(DEUEVFeldTest, EveryStaticCheckSetsItsMessageAlsoWithoutError) {
  const struct {
    Pruefung pruefung;
    const char* sMeldung;  // UTF-8
  } kFaelle[] = {
      {DEUEVFeld::Error3Buchstaben, "Zu Beginn sind mehr als 2 gleiche aufeinander folgende Buchstaben unzulässig."},
      {DEUEVFeld::Error3Buchstaben_1, "Feld beginnt mit mind 3 gleichen Buchstaben ungleich III. oder MMM-Str."},
      {DEUEVFeld::Error3Buchstaben_2, "Feld beginnt mit mind 3 gleichen Buchstaben ungleich ||| oder ..."},
      {DEUEVFeld::ErrorBeginntMitUnzulaessigemZeichen,
       "Muss mit einem Buchstaben, einer Ziffer, einem Hochkomma, einem Apostoph oder Anführungszeichen beginnen"},
      {DEUEVFeld::ErrorBindestrichMehrfach, "Bindestriche dürfen nicht mehrfach aufeinander folgen."},
      {DEUEVFeld::ErrorErsteStelleKeinBuchstaben, "Feld muss mit einem Buchstaben beginnen."},
      {DEUEVFeld::ErrorErsteStelleKeinBuchstabenOderZiffer, "Feld muss mit einem Buchstaben oder einer Ziffer beginnen."},
      {DEUEVFeld::ErrorErsteStellenZiffernFolgezeichenFalsch,
       "Beginnt das Feld mit einer Ziffer(nfolge), muss dieser ein Buchstabe, ein Punkt, ein Leerzeichen oder ein "
       "Bindestrich folgen."},
      {DEUEVFeld::ErrorKeinBuchstabeOderZifferVorPunkt, "Vor einem Punkt muss ein Buchstabe oder eine Ziffer stehen."},
      {DEUEVFeld::ErrorLetzteStelle,
       "Auf der letzten Stelle ist nur eine Ziffer, ein Buchstabe, ein Punkt, eine rechte Klammer oder ein "
       "Anführungszeichen zugelassen."},
      {DEUEVFeld::ErrorLetzteStelle_BuchstabenOderZiffer,
       "Auf der letzten Stelle des Feldes ist nur eine Ziffer oder ein Buchstabe zugelassen."},
      {DEUEVFeld::ErrorLetzteStelle_OhneAnfuehrungszeichen,
       "Auf der letzten Stelle des Feldes ist nur eine Ziffer, ein Buchstabe, ein Punkt oder eine rechte Klammer "
       "zulässig."},
      {DEUEVFeld::ErrorMehrfach, "Gleiche Sonder - und Leerzeichen dürfen nicht mehrfach aufeinander folgen."},
      {DEUEVFeld::ErrorMindestensZweiBuchstaben, "Muss aus mindesten zwei Buchstaben bestehen."},
      {DEUEVFeld::ErrorNichtMitMindestensZweiZeichenOderGrossbuchstabe,
       "Muß aus mindestens zwei Zeichen oder einem Grossbuchstaben bestehen"},
      {DEUEVFeld::ErrorPunkt2, "Vor einem Punkt ist nur ein Buchstaben oder eine Ziffer zugelassen."},
      {DEUEVFeld::ErrorUnzuleassigesZeichen_1,
       "Zulässige Zeichen sind Buchstaben, Leerzeichen, Punkte, Kommata, Bindestriche, Schrägstriche oder Klammern."},
      {DEUEVFeld::ErrorUnzuleassigesZeichen_2,
       "Zulässige Zeichen sind Buchstaben, Ziffern, Leerzeichen, Punkte, Kommata, Bindestriche, Schrägstriche, "
       "Apostrophe, Klammern, Hochkommata oder Anführungszeichen."},
      {DEUEVFeld::ErrorUnzuleassigesZeichen_3,
       "Zulässige Zeichen sind Buchstaben, Ziffern, Leerzeichen, Punkte, Kommata, Bindestriche, Schrägstriche, "
       "Apostrophe, Klammern, Hochkommata oder Anführungszeichen."},
      {DEUEVFeld::ErrorUnzuleassigesZeichen_4,
       "Zulässige Zeichen sind Buchstaben, Ziffern, Leerzeichen, Punkte, Kommata, Bindestriche oder Schrägstriche."},
      {DEUEVFeld::ErrorUnzuleassigesZeichen_5, "Zulässige Zeichen sind Buchstaben, Ziffern, Leerzeichen und Bindestrich."},
      {DEUEVFeld::ErrorVorPunktNurBuchstaben, "Vor einem Punkt ist nur ein Buchstaben zugelassen."},
      {DEUEVFeld::ErrorZiffernFolgeMitFalschemFuehrendemZeichen,
       "Enthält das Feld eine nicht an der 1.Stelle beginnende Ziffernfolge, muss vor dieser ein Buchstabe, ein "
       "Leerzeichen oder ein Punkt stehen."},
  };
  for (const auto& fall : kFaelle) {
    PtString sMeldung("vorher");
    // One value serves all rows and the answer is ignored, since only the text matters here. The
    // preset "vorher" would show up if a check left the message alone.
    fall.pruefung("Ab", sMeldung);
    EXPECT_EQ(sMeldung.Utf8(), fall.sMeldung);
    EXPECT_EQ(sMeldung, PtString(fall.sMeldung));  // the same in Windows-1252
  }
}

// The texts fit a check that looks at the last position first and at the first one only if that
// passes. So "-", wrong on both sides, names the last position, and "-A" names the first. Without
// an error the text of the position looked at last remains: the first one for "A", the last one
// for the empty text.
TEST(DEUEVFeldTest, FirstAndLastPositionNameTheSideThatFails) {
  const struct {
    const char* sWert;
    bool bFehler;
    const char* sMeldung;
  } kFaelle[] = {
      {"A-", true, "Auf der letzten Stelle des Feldes ist nur eine Ziffer oder ein Buchstabe zugelassen."},
      {"-A", true, "Feld muss mit einem Buchstaben oder einer Ziffer beginnen."},
      {"-", true, "Auf der letzten Stelle des Feldes ist nur eine Ziffer oder ein Buchstabe zugelassen."},
      {"A", false, "Feld muss mit einem Buchstaben oder einer Ziffer beginnen."},
      {"", false, "Auf der letzten Stelle des Feldes ist nur eine Ziffer oder ein Buchstabe zugelassen."},
  };
  for (const auto& fall : kFaelle) {
    PtString sMeldung;
    EXPECT_EQ(DEUEVFeld::ErrorErsteStelleUndLetzteStelleKeinBuchstabenOderZiffer(fall.sWert, sMeldung), fall.bFehler)
        << fall.sWert;
    EXPECT_EQ(sMeldung.Utf8(), fall.sMeldung) << fall.sWert;
  }
}

// The given digit is also put into the message, which is set although "10" passes. Unlike the
// other checks of the last position, this one refuses an empty text.
TEST(DEUEVFeldTest, LastPositionMustBeTheGivenCharacter) {
  PtString sMeldung;
  EXPECT_FALSE(DEUEVFeld::ErrorLetzteStelle_NichtZifferX("10", '0', sMeldung));
  EXPECT_EQ(sMeldung, "Auf der letzten Stelle des Feldes ist nur die Ziffer 0 zugelassen.");
  EXPECT_TRUE(DEUEVFeld::ErrorLetzteStelle_NichtZifferX("11", '0', sMeldung));
  EXPECT_TRUE(DEUEVFeld::ErrorLetzteStelle_NichtZifferX("", '0', sMeldung));
}

// Answers the other way round from the other static checks: true means that the value is long
// enough. It counts characters and not letters, so "1-" passes as well.
TEST(DEUEVFeldTest, AtLeastTwoCharactersAnswersTrueWhenLongEnough) {
  const struct {
    const char* sWert;
    bool bAntwort;
  } kFaelle[] = {{"", false}, {"A", false}, {"AB", true}, {"1-", true}};
  for (const auto& fall : kFaelle) {
    PtString sMeldung;
    EXPECT_EQ(DEUEVFeld::ErrorMindestensZweiBuchstaben(fall.sWert, sMeldung), fall.bAntwort) << fall.sWert;
  }
}

// The message gathers one line per finding, in a fixed order: bad characters from left to right,
// then a missing @, then @ at the start, at the end and more than once. "a@b@" thus gives the line
// for the end before the one for the repetition, and "a  b@c" gives the same line twice, once for
// each blank. A lone "@" counts as start and end but not as repeated.
TEST(DEUEVFeldTest, EMailLines) {
  const std::string kFehlt = "  Das Zeichen @ bzw \xA7 fehlt in der eMail-Adresse.\n";
  const std::string kAnfang = "  In einer eMail-Adresse darf das Zeichen @ bzw \xA7 nicht am Anfang stehen.\n";
  const std::string kEnde = "  In einer eMail-Adresse darf das Zeichen @ bzw \xA7 nicht am Ende stehen.\n";
  const std::string kEinmal = "  In einer eMail-Adresse darf das Zeichen @ bzw \xA7 nur einmal vorkommen.\n";
  // Takes a string holding one raw Windows-1252 byte, so that the line for ß carries the same byte
  // as the value.
  auto zeichen = [](const std::string& c) {
    return "  Das Zeichen '" + c + "' darf in einer eMail-Adresse nicht vorkommen.\n";
  };
  const struct {
    std::string sWert;  // Windows-1252
    bool bFehler;
    std::string sMeldung;  // Windows-1252
  } kFaelle[] = {
      {"", false, ""},
      {"a@b", false, ""},
      {"max.muster-1+x@firma.de", false, ""},
      {"a\xA7" "b", false, ""},  // § stands for @
      {"\xE4\xF6\xFC@x.de", false, ""},
      {"ab", true, kFehlt},
      {"a@@b", true, kEinmal},
      {"a@b@c", true, kEinmal},
      {"a b@c", true, zeichen(" ")},
      {"a  b@c", true, zeichen(" ") + zeichen(" ")},
      {"\xDF@b", true, zeichen("\xDF")},  // ß is no letter of the "C" locale
      {"a{b}@c", true, zeichen("{") + zeichen("}")},
      {"@", true, kAnfang + kEnde},
      {"@ab", true, kAnfang},
      {"a@b@", true, kEnde + kEinmal},
      {"a b", true, zeichen(" ") + kFehlt},
  };
  for (const auto& fall : kFaelle) {
    // The accepted rows expect an empty text, so the check has to clear what was there before.
    // Here an empty message does go with no error, unlike in the static checks above.
    PtString sMeldung("vorher");
    EXPECT_EQ(DEUEVFeld::ErrorEMail(W(fall.sWert), sMeldung), fall.bFehler) << W(fall.sWert).Utf8();
    EXPECT_EQ(sMeldung.Bytes(), fall.sMeldung) << W(fall.sWert).Utf8();
  }
}

TEST(DEUEVFeldTest, ChecksOfTheFieldText) {
  using Konst = bool (DEUEVFeld::*)() const;
  // Close pairs show where each check draws its line. ErrorBlankVorZiffer refuses "1A" too, since
  // nothing stands before the digit. ErrorFiktiv finds "nicht bekannt" despite blanks around it,
  // but not with a question mark added. ErrorRufnummer accepts a number that starts with a single
  // 0 or with + and a digit other than 0, so "0049 30 1234", "+0 30" and "30 1234" fail, as do
  // slashes and letters.
  const struct {
    const char* sName;
    Konst pruefung;
    std::string sText;  // Windows-1252
    // Matters in the ErrorBeschreibung rows, where the limit is inclusive: with 2, "ab" passes and
    // "abc" fails. The other rows use 30, which none of their texts reaches.
    int nMax;
    // Decides only about the empty text: ErrorLeer and ErrorBeschreibung refuse it when the field
    // is required and accept it otherwise. A single blank already counts as filled for ErrorLeer.
    bool bPflicht;
    bool bFehler;
  } kFaelle[] = {
      {"Error2Ziffern", &DEUEVFeld::Error2Ziffern, "Haus 12", 30, false, false},
      {"Error2Ziffern", &DEUEVFeld::Error2Ziffern, "a1", 30, false, false},
      {"Error2Ziffern", &DEUEVFeld::Error2Ziffern, "1a2", 30, false, true},
      {"Error2Ziffern", &DEUEVFeld::Error2Ziffern, "123", 30, false, true},
      {"ErrorBeschreibung", &DEUEVFeld::ErrorBeschreibung, "", 10, true, true},
      {"ErrorBeschreibung", &DEUEVFeld::ErrorBeschreibung, "", 10, false, false},
      {"ErrorBeschreibung", &DEUEVFeld::ErrorBeschreibung, "abc", 2, false, true},
      {"ErrorBeschreibung", &DEUEVFeld::ErrorBeschreibung, "ab", 2, true, false},
      {"ErrorBindestrich", &DEUEVFeld::ErrorBindestrich, "A-B", 30, false, false},
      {"ErrorBindestrich", &DEUEVFeld::ErrorBindestrich, "A -B", 30, false, true},
      {"ErrorBindestrich", &DEUEVFeld::ErrorBindestrich, "A- B", 30, false, true},
      {"ErrorBlankVorZiffer", &DEUEVFeld::ErrorBlankVorZiffer, "A 12", 30, false, false},
      {"ErrorBlankVorZiffer", &DEUEVFeld::ErrorBlankVorZiffer, "A12", 30, false, true},
      {"ErrorBlankVorZiffer", &DEUEVFeld::ErrorBlankVorZiffer, "1A", 30, false, true},
      {"ErrorFiktiv", &DEUEVFeld::ErrorFiktiv, " nicht bekannt ", 30, false, true},
      {"ErrorFiktiv", &DEUEVFeld::ErrorFiktiv, "Nicht bekannt?", 30, false, false},
      {"ErrorLeer", &DEUEVFeld::ErrorLeer, "", 30, true, true},
      {"ErrorLeer", &DEUEVFeld::ErrorLeer, "", 30, false, false},
      {"ErrorLeer", &DEUEVFeld::ErrorLeer, " ", 30, true, false},
      {"ErrorLetzteStelle_OhneZiffer", &DEUEVFeld::ErrorLetzteStelle_OhneZiffer, "Haus 1", 30, false, true},
      {"ErrorLetzteStelle_OhneZiffer", &DEUEVFeld::ErrorLetzteStelle_OhneZiffer, "Haus (a)", 30, false, false},
      {"ErrorLetzteStelle_OhneZiffer", &DEUEVFeld::ErrorLetzteStelle_OhneZiffer, "Str.", 30, false, false},
      {"ErrorLetzteStelle_OhneZiffer", &DEUEVFeld::ErrorLetzteStelle_OhneZiffer, "", 30, false, false},
      {"ErrorPunkt", &DEUEVFeld::ErrorPunkt, "3.", 30, false, false},
      {"ErrorPunkt", &DEUEVFeld::ErrorPunkt, "Abc", 30, false, false},
      {"ErrorPunkt", &DEUEVFeld::ErrorPunkt, "St. Georg", 30, false, false},
      {"ErrorPunkt", &DEUEVFeld::ErrorPunkt, "st.Ingbert", 30, false, false},
      {"ErrorPunkt", &DEUEVFeld::ErrorPunkt, "Str.", 30, false, true},
      {"ErrorPunkt", &DEUEVFeld::ErrorPunkt, "3. OG", 30, false, true},
      {"ErrorPunkt", &DEUEVFeld::ErrorPunkt, ".", 30, false, true},
      {"ErrorRufnummer", &DEUEVFeld::ErrorRufnummer, "+49 30 1234", 30, false, false},
      {"ErrorRufnummer", &DEUEVFeld::ErrorRufnummer, "030-1234", 30, false, false},
      {"ErrorRufnummer", &DEUEVFeld::ErrorRufnummer, " 0 30 12 0", 30, false, false},
      {"ErrorRufnummer", &DEUEVFeld::ErrorRufnummer, "", 30, false, false},
      {"ErrorRufnummer", &DEUEVFeld::ErrorRufnummer, "0049 30 1234", 30, false, true},
      {"ErrorRufnummer", &DEUEVFeld::ErrorRufnummer, "+0 30", 30, false, true},
      {"ErrorRufnummer", &DEUEVFeld::ErrorRufnummer, "30 1234", 30, false, true},
      {"ErrorRufnummer", &DEUEVFeld::ErrorRufnummer, "030/1234", 30, false, true},
      {"ErrorRufnummer", &DEUEVFeld::ErrorRufnummer, "030 1234 a", 30, false, true},
  };
  for (const auto& fall : kFaelle) {
    // A new field for each row, because text, limit and flag are given at construction and the
    // checks take no arguments.
    DEUEVFeld feld(W(fall.sText), fall.nMax, fall.bPflicht);
    // The outer parentheses are needed, since a call binds more tightly than the .* operator.
    EXPECT_EQ((feld.*fall.pruefung)(), fall.bFehler) << fall.sName << " '" << fall.sText << "'";
  }
}

}  // namespace
