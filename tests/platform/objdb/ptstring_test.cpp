#include "objdb/codepage.h"
#include "objdb/ptstring.h"

#include <gtest/gtest.h>

TEST(PtString, HoldsWindows1252OneByteACharacter) {
  PtString s("Größe Übermaß");
  EXPECT_EQ(s.Len(), 13);
  EXPECT_EQ(s.Bytes(), std::string("Gr\xF6\xDF" "e \xDC" "berma\xDF"));
  EXPECT_EQ(s.Utf8(), "Größe Übermaß");
  EXPECT_EQ(PtString::FromCp1252(s.Bytes()), s);
}

TEST(PtString, EuroSignAndCharactersOutside1252) {
  PtString euro("5 €");
  EXPECT_EQ(euro.Bytes(), "5 \x80");
  EXPECT_EQ(euro.Utf8(), "5 €");
  EXPECT_EQ(PtString("a\xE2\x98\x83z").Bytes(), "a?z");  // snowman has no place in 1252
  // Payroll text marks such characters, whole characters of any length.
  std::string out;
  EXPECT_TRUE(objdb::Utf8ToCp1252("W\xC3\xA4ng \xE5\xBC\xA0 \xF0\x9F\x98\x80!", out, objdb::kOhneCp1252));
  EXPECT_EQ(out, "W\xE4ng \x1A \x1A!");
}

TEST(PtString, InvalidUtf8IsTakenAsWindows1252) {
  PtString s(std::string("M\xFCller"));
  EXPECT_EQ(s.Len(), 6);
  EXPECT_EQ(s.Utf8(), "Müller");
}

TEST(PtString, Cp850ForTransmissionFiles) {
  PtString s("Äußerung");
  std::string oem = objdb::Cp1252ToCp850(s.Bytes());
  EXPECT_EQ(oem, std::string("\x8Eu\xE1" "erung"));
  EXPECT_EQ(objdb::Cp850ToCp1252(oem), s.Bytes());
}

TEST(PtString, FindCopyCut) {
  PtString s("ID_ENTG_DSLW_MM_ID");
  EXPECT_EQ(s.Find("_"), 2);
  EXPECT_EQ(s.Find("_", 3), 7);
  EXPECT_EQ(s.Find("xyz"), -1);
  EXPECT_EQ(s.ReverseFind('_'), 15);
  EXPECT_EQ(s.Copy(16), "ID");
  EXPECT_EQ(s.Copy(3, 4), "ENTG");
  EXPECT_EQ(s.Copy(99), "");
  PtString t = s;
  t.Cut(2);
  EXPECT_EQ(t, "ID");
  t = s;
  t.Cut(0, 3);
  EXPECT_EQ(t, "ENTG_DSLW_MM_ID");
}

TEST(PtString, CaseTrimReplaceNumbers) {
  PtString s("  nicht bekannt äöü ");
  s.Trim().ToUpper();
  EXPECT_EQ(s, "NICHT BEKANNT ÄÖÜ");
  PtString a("1.234,56");
  EXPECT_EQ(a.ReplaceAll(".", ""), 1);
  EXPECT_EQ(a, "1234,56");
  EXPECT_EQ(PtString("0042").ToLong(), 42);
  EXPECT_EQ(PtString("-7x").ToLong(), -7);
  EXPECT_EQ(PtString("abc").ToLong(), 0);
  // A number that does not fit reads as none instead of overflowing.
  EXPECT_EQ(PtString(" 2147483647").ToInt(), 2147483647);
  EXPECT_EQ(PtString("2147483648").ToInt(), 0);
  EXPECT_EQ(PtString("-99999999999999999999").ToInt64(), 0);
  EXPECT_TRUE(PtString("0815").IsNumber());
  EXPECT_FALSE(PtString("08 15").IsNumber());
  EXPECT_FALSE(PtString("").IsNumber());
  EXPECT_EQ(PtString(123456L), "123456");
  EXPECT_EQ(PtString::FromDouble(1234.5, 2), "1234.50");
  // Numbers of any length: the largest double with many decimals.
  PtString gross = PtString::FromDouble(1e308, 300);
  EXPECT_EQ(gross.Len(), 309 + 1 + 300);
  EXPECT_EQ(gross.Left(2), "10");
  EXPECT_EQ(gross.Right(3), "000");
}

// Every C0 control and DEL goes; blanks and the Windows-1252 characters
// from 0x80 (the euro sign, the C1 positions among them) stay.
TEST(PtString, RemoveControlsKeepsTextAndTheUpperHalf) {
  struct Fall {
    std::string vorher, nachher;
    int entfernt;
  };
  const Fall faelle[] = {
      {"Kaiser & Partner", "Kaiser & Partner", 0},
      {std::string("A\0B", 3), "AB", 1},
      {"\x1b[31mrot\x1b[0m", "[31mrot[0m", 2},
      {"Zeile\r\nzwei\tTab\x7f", "ZeilezweiTab", 4},
      {"\x01\x1f", "", 2},
      {"\x80\x81\x9f\xa0\xff ", "\x80\x81\x9f\xa0\xff ", 0},
      {"", "", 0},
  };
  for (const Fall& f : faelle) {
    PtString s = PtString::FromCp1252(f.vorher);
    EXPECT_EQ(s.RemoveControls(), f.entfernt) << f.nachher;
    EXPECT_EQ(s.Bytes(), f.nachher);
  }
}
