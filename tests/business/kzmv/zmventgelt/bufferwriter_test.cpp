/*
 * Pins down byte for byte how a BufferWriter builds a fixed-width record. Tables of cases each
 * make a fresh writer, add one field or more in call order and compare the collected text with the
 * expected bytes. Texts that are too long are cut quietly, while a number that does not fit marks
 * the record faulty and puts a line into the message queue. That queue is shared by the whole
 * process, so the fixture empties it before and after each test.
 */
#include "zmventgelt/bufferwriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "vakit/messagequeue.h"

namespace {

using BW = BufferWriter;

class BufferWriterTest : public ::testing::Test {
 protected:
  void SetUp() override { GetMessageQueue().Clear(); }
  void TearDown() override { GetMessageQueue().Clear(); }
};

// The field is as wide as the record here, so the expected text is the complete buffer and a stray
// byte on either side would show.
struct TextFall {
  const char* wert;
  int len;
  BW::AUSRICHTUNG ausrichtung;
  char fill;
  const char* erwartet;
};

// Alignment decides where the fill goes, not which end is cut: "ABC" in five places becomes
// "00ABC" on the right, but "ABCDEFG" in four is "ABCD" both ways. STANDARD puts a text on the
// left. The percent sign must come through as plain text, not as a format character.
TEST_F(BufferWriterTest, TextIsCutOrFilledByAlignment) {
  const TextFall faelle[] = {
      {"ABC", 5, BW::STANDARD, ' ', "ABC  "},
      {"ABC", 5, BW::LINKS, ' ', "ABC  "},
      {"ABC", 5, BW::RECHTS, '0', "00ABC"},
      {"ABCDEFG", 4, BW::LINKS, ' ', "ABCD"},
      {"ABCDEFG", 4, BW::RECHTS, '0', "ABCD"},  // too long keeps the leading characters
      {"ABCD", 4, BW::RECHTS, '0', "ABCD"},
      {"", 3, BW::STANDARD, ' ', "   "},
      {"ABC", 0, BW::LINKS, ' ', ""},
      {"100%", 6, BW::LINKS, ' ', "100%  "},
  };
  for (const auto& f : faelle) {
    BW bw(f.len);
    bw.Add(1, f.len, PtString(f.wert), f.ausrichtung, f.fill);
    EXPECT_EQ(bw.GetText().Bytes(), f.erwartet) << f.wert << " in " << f.len;
    EXPECT_FALSE(bw.IsFehlerhaft());
  }
}

// "Müller" has seven bytes in UTF-8 but six in Windows-1252, so two blanks fill the eight places.
// Cutting "ßßß" to two must leave two whole characters.
TEST_F(BufferWriterTest, LengthsCountWindows1252Bytes) {
  BW bw(10);
  bw.Add(1, 8, PtString("Müller"), BW::LINKS, ' ');
  bw.Add(9, 2, PtString("ßßß"), BW::LINKS, ' ');
  std::string erwartet = "M\xFCller  \xDF\xDF";
  EXPECT_EQ(bw.GetText().Bytes(), erwartet);
}

struct ZahlFall {
  int wert;
  int len;
  BW::AUSRICHTUNG ausrichtung;
  char fill;
  bool vorzeichen;
  const char* erwartet;
};

// Unlike texts, numbers stand on the right under STANDARD. The sign takes the first place and the
// fill goes between it and the digits, so 1234 in eight places gives "+   1234", or "+1234   " on
// the left. Zero counts as positive.
TEST_F(BufferWriterTest, WholeNumbersWithFillAndSign) {
  const ZahlFall faelle[] = {
      {42, 8, BW::STANDARD, '0', false, "00000042"},
      {42, 8, BW::STANDARD, '0', true, "+0000042"},
      {-42, 8, BW::RECHTS, '0', true, "-0000042"},
      {0, 8, BW::RECHTS, '0', true, "+0000000"},
      {1234, 8, BW::RECHTS, ' ', true, "+   1234"},
      {1234, 8, BW::LINKS, ' ', true, "+1234   "},
      {42, 5, BW::LINKS, ' ', false, "42   "},
      {12345678, 8, BW::RECHTS, '0', false, "12345678"},
      {0, 2, BW::RECHTS, '0', false, "00"},
  };
  for (const auto& f : faelle) {
    BW bw(f.len);
    bw.Add(1, f.len, f.wert, f.ausrichtung, f.fill, f.vorzeichen);
    EXPECT_EQ(bw.GetText().Bytes(), f.erwartet) << f.wert;
    EXPECT_FALSE(bw.IsFehlerhaft()) << f.wert;
  }
}

struct DezimalFall {
  double wert;
  int len;
  bool vorzeichen;
  int dezimalen;
  const char* erwartet;
};

// The value is written in units of its last decimal place: 12.5 with two decimals becomes 1250,
// then "00001250". The record carries no comma, so a reader has to know the number of decimals.
TEST_F(BufferWriterTest, DecimalNumbersLoseTheirComma) {
  const DezimalFall faelle[] = {
      {12.5, 8, false, 2, "00001250"},
      {1234.5, 8, false, 2, "00123450"},
      {7.5, 4, false, 2, "0750"},
      {0.0004, 8, true, 2, "+0000000"},
      {-0.0004, 8, true, 2, "+0000000"},  // from -0.001 up a value counts as positive
      {-12.5, 8, true, 2, "-0001250"},
      {3.0, 4, false, 0, "0003"},
      {0.0, 4, false, 2, "0000"},
  };
  for (const auto& f : faelle) {
    BW bw(f.len);
    bw.Add(1, f.len, f.wert, BW::STANDARD, '0', f.vorzeichen, f.dezimalen);
    EXPECT_EQ(bw.GetText().Bytes(), f.erwartet) << f.wert;
    EXPECT_FALSE(bw.IsFehlerhaft()) << f.wert;
  }
}

// The expected text is split one literal per field. A date in month style puts the month first
// ("032021"), a TMonatJahr the year first ("202103"). The year is padded to four digits of its
// own, so 11/987 gives "098711" before the two blanks of its eight places.
TEST_F(BufferWriterTest, DatesAndMonthYears) {
  BW bw(40);
  bw.Add(1, 8, PtDate(31, 12, 2019), BW::STANDARD, ' ', DATE_STYLE_TTMMJJJJ);
  bw.Add(9, 6, PtDate(5, 3, 2021), BW::STANDARD, '0', DATE_STYLE_MMJJJJ);
  bw.Add(15, 10, PtDate(5, 3, 2021), BW::STANDARD, '0', DATE_STYLE_TTMMJJJJ);  // filled before the value
  bw.Add(25, 6, TMonatJahr(3, 2021));
  bw.Add(31, 8, TMonatJahr(11, 987), BW::LINKS, ' ');
  bw.Add(39, 2, PtDate(31, 12, 2019), BW::STANDARD, ' ', DATE_STYLE_TTMMJJJJ);  // cut like a text
  EXPECT_EQ(bw.GetText().Bytes(), "31122019" "032021" "0005032021" "202103" "098711  " "31");
}

TEST_F(BufferWriterTest, SingleCharacterIsATextOfOne) {
  BW bw(4);
  bw.Add(1, 3, 'J');
  bw.Add(4, 1, 'N', BW::RECHTS, '0');
  EXPECT_EQ(bw.GetText().Bytes(), "J  N");
}

// The position argument does not move a field; it is what the error lines report. Callers must
// therefore add fields in record order and leave no gaps.
TEST_F(BufferWriterTest, FieldsFollowCallOrderNotPositions) {
  BW bw(6);
  bw.Add(10, 3, PtString("AAA"));
  bw.Add(5, 3, PtString("BBB"));
  EXPECT_EQ(bw.GetText().Bytes(), "AAABBB");
}

// 400 places, 15 appended characters and the closing CR LF make 417, two more than the 415 given
// to the constructor.
TEST_F(BufferWriterTest, AppendAndFinishAddWithoutCutting) {
  BW bw(415);
  bw.Add(1, 400, PtString("X"));
  bw.Append(401, PtString("ABCDEFGHIJKLMNO"));
  bw.Finish();
  ASSERT_EQ(bw.Len(), 417);
  EXPECT_EQ(bw.GetText().Bytes().substr(400), "ABCDEFGHIJKLMNO\r\n");
  EXPECT_EQ(bw.GetSatzLaenge(), 415);  // kept, never applied
}

// Leading blanks and a sign are passed over, digits are read up to the first other character, and
// leading zeros drop out. Without digits the result is "0", and "-0" is not negative.
TEST_F(BufferWriterTest, StoredTextsReadAsWholeNumbersOfAnyLength) {
  struct Fall {
    const char* text;
    const char* ziffern;
    bool negativ;
  } faelle[] = {
      {"", "0", false},         {"abc", "0", false},   {" 0042", "42", false},
      {"12a", "12", false},     {"-7", "7", true},     {"-0", "0", false},
      {"+15", "15", false},     {"1234,56", "1234", false},
      {"1234567890123456789012345", "1234567890123456789012345", false},
  };
  for (const auto& f : faelle) {
    // Starts as true so that a call which left the flag untouched would fail the cases expecting
    // false.
    bool negativ = true;
    EXPECT_EQ(BW::ZiffernAusText(PtString(f.text), negativ).Bytes(), f.ziffern) << f.text;
    EXPECT_EQ(negativ, f.negativ) << f.text;
  }
}

// An empty stored text is written as zero, not as blanks: "00000000" by default, or "0" and eight
// blanks in the nine places on the left.
TEST_F(BufferWriterTest, StoredNumberTextsAreRightJustifiedOrLeftWithBlanks) {
  BW bw(25);
  bw.AddZahl(1, 8, PtString("123456"), "BRUTTO");
  bw.AddZahl(9, 8, PtString(""), "NETTO");
  bw.AddZahl(17, 9, PtString(""), "IKUV", BW::LINKS, ' ');
  EXPECT_EQ(bw.GetText().Bytes(), "00123456" "00000000" "0        ");
  EXPECT_FALSE(bw.IsFehlerhaft());
}

// A number is never cut to its leading digits: the record becomes faulty
// and an error line names record, field and value.
TEST_F(BufferWriterTest, NumberTooLongForItsFieldMarksTheRecordFaulty) {
  BW bw(PtString("DSLW"), 14);
  bw.Add(1, 4, 123456, BW::STANDARD, '0', false, "TAGE");
  bw.Add(5, 2, PtString("OK"));
  EXPECT_TRUE(bw.IsFehlerhaft());
  // The following fields keep their positions.
  EXPECT_EQ(bw.GetText().Bytes().substr(4), "OK");
  ASSERT_EQ(GetMessageQueue().GetLines().size(), 1u);
  EXPECT_TRUE(GetMessageQueue().IsError());
  EXPECT_EQ(GetMessageQueue().LinesUtf8()[0],
            "F: Satz DSLW, Feld TAGE (Stelle 1, Länge 4): Der Wert 123456 ist zu lang für das Feld. "
            "Der Satz wird nicht geschrieben.");
}

// A sign leaves four of five places for 12345, and 100.0 with two decimals needs five digits for
// four places. The month-year reports length 4 because its year is checked as a part of its own.
// Without a field name the line gives just the position.
TEST_F(BufferWriterTest, FaultyNumberCases) {
  struct Fall {
    const char* name;
    std::function<void(BW&)> add;
    const char* zeile;
  } faelle[] = {
      {"stored text longer than its field",
       [](BW& bw) { bw.AddZahl(10, 8, PtString("123456789"), "BBNR_ABSENDER"); },
       "F: Satz DBAE, Feld BBNR_ABSENDER (Stelle 10, Länge 8): Der Wert 123456789 ist zu lang für das Feld. "
       "Der Satz wird nicht geschrieben."},
      {"number beyond every integer type",
       [](BW& bw) { bw.AddZahl(5, 8, PtString("99999999999999999999999"), "BRUTTO_1"); },
       "F: Satz DBAE, Feld BRUTTO_1 (Stelle 5, Länge 8): Der Wert 99999999999999999999999 ist zu lang für das "
       "Feld. Der Satz wird nicht geschrieben."},
      {"negative number without sign",
       [](BW& bw) { bw.AddZahl(5, 8, PtString("-500"), "NETTO_1"); },
       "F: Satz DBAE, Feld NETTO_1 (Stelle 5, Länge 8): Der negative Wert -500 ist in diesem Feld nicht "
       "zulässig. Der Satz wird nicht geschrieben."},
      {"sign takes the room of a digit",
       [](BW& bw) { bw.Add(3, 5, 12345, BW::RECHTS, '0', true); },
       "F: Satz DBAE, Feld an Stelle 3 (Länge 5): Der Wert 12345 ist zu lang für das Feld. Der Satz wird nicht "
       "geschrieben."},
      {"decimal number",
       [](BW& bw) { bw.Add(13, 4, 100.0, BW::RECHTS, '0', false, 2, "FELD7"); },
       "F: Satz DBAE, Feld FELD7 (Stelle 13, Länge 4): Der Wert 10000 ist zu lang für das Feld. Der Satz wird "
       "nicht geschrieben."},
      {"year of a month-year",
       [](BW& bw) { bw.Add(1, 6, TMonatJahr(PtDate(1, 1, 12345))); },
       "F: Satz DBAE, Feld an Stelle 1 (Länge 4): Der Wert 12345 ist zu lang für das Feld. Der Satz wird nicht "
       "geschrieben."},
  };
  for (const auto& f : faelle) {
    // The cases share one queue, so lines left from the case before would break the count of one.
    GetMessageQueue().Clear();
    BW bw(PtString("DBAE"), 20);
    f.add(bw);
    EXPECT_TRUE(bw.IsFehlerhaft()) << f.name;
    ASSERT_EQ(GetMessageQueue().LinesUtf8().size(), 1u) << f.name;
    EXPECT_EQ(GetMessageQueue().LinesUtf8()[0], f.zeile) << f.name;
  }
}

TEST_F(BufferWriterTest, TextsAreCutWithoutFault) {
  BW bw(PtString("DBAP"), 4);
  bw.Add(1, 4, PtString("ABCDEFG"), BW::RECHTS, '0');
  EXPECT_FALSE(bw.IsFehlerhaft());
  EXPECT_TRUE(GetMessageQueue().IsEmpty());
}

}  // namespace
