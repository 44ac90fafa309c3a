// The rows of a statistics document, the reusable value checks and their
// messages, the helpers of street lines and identification numbers, and
// the removal of control characters.
#include "zmvestat/estatxmlformular.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objdb/ptblob.h"
#include "vakit/messagequeue.h"

namespace {

using Zeile = EStatXMLFormular::XMLZeile;

// A document of three rows with the given values; no order, no form.
struct Dokument {
  // The message queue is shared by the whole process, and adding a duplicate row writes to it, so
  // it is emptied before the rows go in. The ids 1 and 2 and the 0 of the attribute row matter
  // below, where the duplicate test adds rows that clash with them on purpose.
  Dokument() {
    GetMessageQueue().Clear();
    doc.AddXMLFormularTag("absender_name", 1, 10, false);
    doc.AddXMLFormularTag("absender_strasse", 2, 10, false);
    doc.AddXMLFormularTag("absender_kennung_parameter", 0, 10, "klasse", "MELDID");
  }
  // The result of FindZeile is used without a check, so the tag must be one of the three rows
  // added above.
  void Wert(const char* tag, const char* wert) { doc.FindZeile(tag)->SetStrWert(wert); }
  // Joins the counted flag and the text of an error into one string, "F: " for a counted error and
  // "H: " for a mere note. One comparison of the lists thus covers number, order, kind and
  // wording.
  std::vector<std::string> Fehler() const {
    std::vector<std::string> v;
    for (const auto& e : doc.GetErrors()) v.push_back((e->m_bCounted ? "F: " : "H: ") + e->m_sText.Utf8());
    return v;
  }
  EStatXMLFormular doc{nullptr, nullptr};
};

// In a numeric row the dots of the thousands go and the comma becomes a point: "1.234.567,5" is
// kept as "1234567.5". A text row must not do this, or "1.500,00" typed as text would change. An
// untouched numeric row already holds "0", an untouched text row nothing.
TEST(EStatXMLZeile, NumericRowsTakeGermanNumbersOtherRowsKeepTheText) {
  struct Fall {
    bool numerisch;
    const char* eingabe;
    const char* wert;
  } faelle[] = {
      {true, "1.500,00", "1500.00"},   {true, "1.234.567,5", "1234567.5"},  {true, "12", "12"},
      {false, "1.500,00", "1.500,00"}, {false, "Am Markt 3", "Am Markt 3"},
  };
  for (const auto& f : faelle) {
    Zeile z(1, "a_b", "Element", "", "", 3, f.numerisch);
    EXPECT_EQ(z.GetStrWert(), f.numerisch ? "0" : "") << "initial value";
    z.SetStrWert(f.eingabe);
    EXPECT_EQ(z.GetStrWert(), f.wert) << f.eingabe;
  }
}

// The first eight digits are weighted with 2, 3, 1, 5, 4, 6, 2, 3 and added up; the sum modulo 7
// must equal the ninth digit. 0 means valid and 1 invalid. The length has to be exactly nine, so a
// correct number followed by one more character fails too.
TEST(EStatXMLFormular, ValidateStatIdentNr) {
  struct Fall {
    const char* nummer;
    int ergebnis;
  } faelle[] = {
      {"123456786", 0},                     // 2·1+3·2+1·3+5·4+4·5+6·6+2·7+3·8 = 125, 125 mod 7 = 6
      {"876543214", 0},                     // 109 mod 7 = 4
      {"123456785", 1},                     // wrong check digit
      {"1234567860", 1},                    // a tenth character
      {"12345678", 1},                      // too short
      {"", 1},           {"12345678 ", 1},  // a blank where the check digit belongs
      {"1234 5676", 1},                     // a blank counting as 0 would make the check digit fit
      {"A23456786", 1},
  };
  for (const auto& f : faelle) EXPECT_EQ(EStatXMLFormular::ValidateStatIdentNr(f.nummer), f.ergebnis) << f.nummer;
}

// The house number is the first group of digits that has street text before it. That is why the 7
// of "7. Querweg 9" stays in the street and "1234" alone is all street. What follows the number
// goes to the addition without outer blanks, so "3 - 5" gives "3" and "- 5". Blanks around the
// street are removed as well.
TEST(EStatXMLFormular, ExtractHausNrSplitsStreetNumberAndAddition) {
  struct Fall {
    std::string text, strasse, nummer, zusatz;
  } faelle[] = {
      {"Hauptstraße 12a", "Hauptstraße", "12", "a"},
      {"Am Markt 3 - 5", "Am Markt", "3", "- 5"},
      {"7. Querweg 9", "7. Querweg", "9", ""},
      {"Lindenweg 4b", "Lindenweg", "4", "b"},
      {"  Lindenweg  4  ", "Lindenweg", "4", ""},
      {"Ohne Nummer ", "Ohne Nummer", "", ""},
      {"   ", "", "", ""},
      {"1234", "1234", "", ""},
      {"Weg 1 Hinterhaus links oben", "Weg", "1", "Hinterhaus link"},  // cut to 15
      // Only the first 99 characters are read: the number at 100 is lost.
      {std::string(98, 'x') + " 5", std::string(98, 'x'), "", ""},
  };
  for (const auto& f : faelle) {
    // All three outputs start with old text, so a part that is not found must be emptied and not
    // just left alone.
    PtString strasse("alt"), nummer("alt"), zusatz("alt");
    EStatXMLFormular::ExtractHausNr(PtString(f.text), strasse, nummer, zusatz);
    EXPECT_EQ(strasse, PtString(f.strasse)) << f.text;
    EXPECT_EQ(nummer, PtString(f.nummer)) << f.text;
    EXPECT_EQ(zusatz, PtString(f.zusatz)) << f.text;
  }
}

// The underscores of a tag separate its levels. The ending "_parameter" marks an attribute row and
// is no level of its own, so "absender_kennung_parameter" has two levels like "absender_name".
// Levels are counted from 0 when a name is asked for.
TEST(EStatXMLFormular, TagPathLevelsAndAttributeRows) {
  Dokument d;
  const Zeile* pName = d.doc.FindZeile("absender_name");
  const Zeile* pParam = d.doc.FindZeile("absender_kennung_parameter");
  EXPECT_EQ(d.doc.GetCountEbenen(pName), 2);
  EXPECT_EQ(d.doc.GetCountEbenen(pParam), 2);
  EXPECT_EQ(d.doc.GetCountEbenen(nullptr), 0);
  PtString name("alt");
  // Starts at a value that is neither result, so that both the 1 for the attribute row and the
  // later 0 are seen to be written. The 0 is written even when the call returns 1 and leaves the
  // name as it was.
  int bParameter = -1;
  EXPECT_EQ(d.doc.GetTagNameFromFieldName(name, bParameter, pParam, 1), 0);
  EXPECT_EQ(name, "kennung");
  EXPECT_EQ(bParameter, 1);
  EXPECT_EQ(d.doc.GetTagNameFromFieldName(name, bParameter, pName, 2), 1);
  EXPECT_EQ(name, "kennung") << "unchanged past the last level";
  EXPECT_EQ(bParameter, 0);
  EXPECT_EQ(d.doc.GetTagNameFromFieldName(name, bParameter, nullptr, 0), -1);
}

TEST(EStatXMLFormular, ADuplicateTagOrIdIsReportedAndOnlyTheFirstRowKept) {
  Dokument d;
  d.doc.AddXMLFormularTag("absender_name", 7, 10, false);                     // same tag
  // Id 2 already belongs to "absender_strasse". The new row is dropped although its tag is new,
  // and the message names the tag of the refused row, not that of the row it clashes with.
  d.doc.AddXMLFormularTag("absender_ort", 2, 10, false);                      // same id
  d.doc.AddXMLFormularTag("absender_x_parameter", 0, 10, "klasse", "STAID");  // id 0 is no duplicate
  // Three rows come from the constructor and the fourth is the attribute row; the two refused rows
  // add nothing.
  ASSERT_EQ(d.doc.GetZeilen().size(), 4u);
  EXPECT_EQ(d.doc.FindZeile("absender_name")->m_nId, 1);
  EXPECT_EQ(d.doc.FindZeile("absender_ort"), nullptr);
  EXPECT_EQ(GetMessageQueue().LinesUtf8(), (std::vector<std::string>{"F: Id doppelt vorhanden: absender_name",
                                                                     "F: Id doppelt vorhanden: absender_ort"}));
  GetMessageQueue().Clear();
}

TEST(EStatXMLFormular, ConditionalRowsOnlyWhenTheyHoldAValue) {
  // Without order and form the row fills to nothing and is left out.
  EStatXMLFormular doc(nullptr, nullptr);
  doc.AddXMLFormularTagBedingt("hmm_Bemerkungen", 290, 16, false);
  doc.AddXMLFormularTagBedingt("hmm_Zahl", 291, 16, true);
  EXPECT_TRUE(doc.GetZeilen().empty());
}

// Each case gives the value before the check, the kind of check, the expected result and messages,
// and the value afterwards. "0" counts as empty for eNichtLeer. Of the kinds tried here only
// eLaenge changes the value: "ABCDEF" with length 4 becomes "ABCD", and a value of exactly 4
// characters passes untouched.
TEST(EStatXMLFormular, ValueChecksAndTheirMessages) {
  struct Fall {
    const char* wert;
    EStatXMLFormular::ValidateTyp art;
    int laenge;
    // Decides whether a finding is an error or a note. For a value that is too long the cut is
    // made either way, but only a counted finding returns 1; otherwise the result is 0 and the
    // message is a note.
    bool counted;
    int ergebnis;
    std::vector<std::string> fehler;
    const char* danach;
  } faelle[] = {
      {"", EStatXMLFormular::eNichtLeer, 0, true, 1, {"F: Absender: Name. Feld darf nicht leer sein."}, ""},
      {"0", EStatXMLFormular::eNichtLeer, 0, true, 1, {"F: Absender: Name. Feld darf nicht leer sein."}, "0"},
      {"x", EStatXMLFormular::eNichtLeer, 0, true, 0, {}, "x"},
      {"ABCDEF",
       EStatXMLFormular::eLaenge,
       4,
       false,
       0,
       {"H: Absender: Name. Feld wurde auf 4 Stellen gekürzt!"},
       "ABCD"},
      {"ABCDEF",
       EStatXMLFormular::eLaenge,
       4,
       true,
       1,
       {"F: Absender: Name. Feld wurde auf 4 Stellen gekürzt!"},
       "ABCD"},
      {"ABCD", EStatXMLFormular::eLaenge, 4, true, 0, {}, "ABCD"},
      {"2",
       EStatXMLFormular::eJaNein,
       1,
       true,
       1,
       {"F: Absender: Name. Feld hat ein ungültiges Format. Bei Ja Nein Feldern ist nur 0(nein) oder 1(ja) zulässig."},
       "2"},
      {"",
       EStatXMLFormular::eJaNein,
       1,
       true,
       1,
       {"F: Absender: Name. Feld hat ein ungültiges Format. Bei Ja Nein Feldern ist nur 0(nein) oder 1(ja) zulässig."},
       ""},
      {"0", EStatXMLFormular::eJaNein, 1, true, 0, {}, "0"},
      {"", EStatXMLFormular::eAuswahl, 1, true, 1, {"F: Absender: Name. Wurde nicht ausgewählt."}, ""},
      {"3", EStatXMLFormular::eAuswahl, 1, true, 0, {}, "3"},
      {"x", EStatXMLFormular::eIndividuell, 1, true, 1, {}, "x"},  // the base passes nothing
  };
  for (const auto& f : faelle) {
    // Errors pile up in the document, so each case needs a fresh one; otherwise the messages of
    // earlier cases would show up in the comparison.
    Dokument d;
    d.Wert("absender_name", f.wert);
    EXPECT_EQ(d.doc.ValidateXMLValue("absender_name", "Absender", 0 + f.laenge, f.art, f.counted), f.ergebnis)
        << f.wert << " kind " << f.art;
    EXPECT_EQ(d.Fehler(), f.fehler) << f.wert << " kind " << f.art;
    EXPECT_EQ(d.doc.FindZeile("absender_name")->GetStrWert(), f.danach);
  }
}

// Here the label of the field is passed in instead of being taken from the tag. Its first letter
// is raised, so "teilzeit" is shown as "Teilzeit", and "_" leaves the field name out so that only
// the group stands before the text. The row is empty, so all three checks fail and their messages
// line up in call order.
TEST(EStatXMLFormular, LabelsOfTheCheckMessages) {
  Dokument d;
  d.doc.ValidateXMLValue("absender_name", "Empfaenger", "STAID", 0, EStatXMLFormular::eNichtLeer, true);
  d.doc.ValidateXMLValue("absender_name", "Wirtschaftszweig", "_", 0, EStatXMLFormular::eNichtLeer, true);
  d.doc.ValidateXMLValue("absender_name", "Formulardaten", "teilzeit", 0, EStatXMLFormular::eNichtLeer, true);
  EXPECT_EQ(d.Fehler(), (std::vector<std::string>{"F: Empfaenger: STAID. Feld darf nicht leer sein.",
                                                  "F: Wirtschaftszweig: Feld darf nicht leer sein.",
                                                  "F: Formulardaten: Teilzeit. Feld darf nicht leer sein."}));
}

// A result of 0 does not prove that the tag exists: a check on a missing row passes silently. A
// caller that misspells a tag gets no message.
TEST(EStatXMLFormular, ChecksOfAnAbsentTagOrAnAttributeRowPass) {
  Dokument d;
  EXPECT_EQ(d.doc.ValidateXMLValue("absender_fehlt", "Absender", 0, EStatXMLFormular::eNichtLeer, true), 0);
  EXPECT_EQ(d.doc.ValidateXMLValue("absender_kennung_parameter", "Absender", 0, EStatXMLFormular::eNichtLeer, true), 0);
  EXPECT_TRUE(d.doc.GetErrors().empty());
}

// With no errors both print methods return -1. PrintErrors sends a note to the queue as "W: " and
// a counted error as "F: ", while PrintErrorsText numbers the lines from 1 and does not tell the
// two kinds apart.
TEST(EStatXMLFormular, PrintErrorsMarksErrorsAndNotes) {
  Dokument d;
  PtString text;
  EXPECT_EQ(d.doc.PrintErrors(), -1);
  EXPECT_EQ(d.doc.PrintErrorsText(text), -1);
  d.Wert("absender_name", "ABCDEF");
  d.doc.ValidateXMLValue("absender_name", "Absender", 4, EStatXMLFormular::eLaenge, false);
  d.doc.ValidateXMLValue("absender_strasse", "Absender", 0, EStatXMLFormular::eNichtLeer, true);
  EXPECT_EQ(d.doc.PrintErrors(), 0);
  EXPECT_EQ(GetMessageQueue().LinesUtf8(),
            (std::vector<std::string>{"W: Absender: Name. Feld wurde auf 4 Stellen gekürzt!",
                                      "F: Absender: Strasse. Feld darf nicht leer sein."}));
  GetMessageQueue().Clear();
  // Printing does not use up the errors: the same two are still there after PrintErrors. They go
  // only with RemoveAllErrors, which keeps the rows.
  EXPECT_EQ(d.doc.PrintErrorsText(text), 0);
  EXPECT_EQ(text,
            "[1] Absender: Name. Feld wurde auf 4 Stellen gekürzt!\n[2] Absender: Strasse. Feld darf nicht "
            "leer sein.\n");
  d.doc.RemoveAllErrors();
  EXPECT_TRUE(d.doc.GetErrors().empty());
  EXPECT_EQ(d.doc.GetZeilen().size(), 3u);
}

// The letters ü and ß have a place in ISO-8859-1, the euro sign has none, so only the first row is
// reported. The message names the character itself, so the user can find it in the field.
TEST(EStatXMLFormular, CharactersWithoutAnIsoLatin1FormAreReported) {
  Dokument d;
  d.doc.FindZeile("absender_name")->SetStrWert(PtString("Müller € GmbH"));
  d.doc.FindZeile("absender_strasse")->SetStrWert(PtString("Straße"));
  EXPECT_EQ(d.doc.ValidateZeichensatz(), 1);
  EXPECT_EQ(d.Fehler(), (std::vector<std::string>{
                            "F: Element: Name. Feld enthält das Zeichen \"€\", das der Zeichensatz ISO-8859-1 nicht "
                            "kennt."}));
}

// StripSteuerzeichen changes the blob in place and ends it with one zero byte, even when nothing
// is left. The suffix s keeps zero bytes inside the literals. The literals with \xDF are split
// because a following "e" would be read as part of the hex number.
TEST(EStatXMLFormular, StripSteuerzeichen) {
  using namespace std::string_literals;
  struct Fall {
    std::string vorher, nachher;
  } faelle[] = {
      {"a\tb\r\nc", "abc\0"s}, {"<a>x</a>", "<a>x</a>\0"s}, {"\r\n", "\0"s}, {"", "\0"s},
      {"ab\0\tcd"s, "ab\0"s},  // the text ends at its first zero byte
      {"a\nbc", "abc\0"s},     // the characters after the last control character stay
      // Every other character below 0x20 and DEL go too; ISO-8859-1 letters
      // and the UTF-8 bytes above 0x7F stay.
      {"x\x01\x1B[y\x7F\x1F", "x[y\0"s}, {"Stra\xDF" "e \xC3\xA4", "Stra\xDF" "e \xC3\xA4\0"s},
  };
  for (const auto& f : faelle) {
    PtBlob blob(f.vorher);
    EStatXMLFormular::StripSteuerzeichen(blob);
    EXPECT_EQ(blob.Data(), f.nachher);
    // A text taken in loses the same characters, zero bytes too, and gets
    // none added.
    std::string ohne = f.nachher.substr(0, f.nachher.size() - 1);
    // The two functions differ on zero bytes: the blob ends at the first one, while
    // OhneSteuerzeichen drops it and goes on reading. They can be compared only for inputs without
    // one; the line after the loop covers the other case.
    if (f.vorher.find('\0') == std::string::npos) {
      EXPECT_EQ(EStatXMLFormular::OhneSteuerzeichen(f.vorher), ohne);
    }
  }
  EXPECT_EQ(EStatXMLFormular::OhneSteuerzeichen("STEMPEL\0-1\r"s), "STEMPEL-1");
}

}  // namespace
