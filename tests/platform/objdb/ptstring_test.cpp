#include "objdb/codepage.h"
#include "objdb/ptstring.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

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

// The system's own conversion of one text by iconv, as the converters did
// before they went by a table: the reference the table must match.
std::string PtStringIconv(const char* nach, const char* von, std::string in, bool& ok) {
  iconv_t cd = iconv_open(nach, von);
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
  std::string out(in.size() * 4 + 4, '\0');
  char* src = in.data();
  size_t srcLeft = in.size();
  char* dst = out.data();
  size_t dstLeft = out.size();
  ok = iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1);
  iconv_close(cd);
  out.resize(out.size() - dstLeft);
  return out;
}

std::string PtStringUtf8Von(char32_t z) {
  std::string s;
  if (z < 0x80) {
    s.push_back(static_cast<char>(z));
  } else if (z < 0x800) {
    s.push_back(static_cast<char>(0xC0 | (z >> 6)));
    s.push_back(static_cast<char>(0x80 | (z & 0x3F)));
  } else if (z < 0x10000) {
    s.push_back(static_cast<char>(0xE0 | (z >> 12)));
    s.push_back(static_cast<char>(0x80 | ((z >> 6) & 0x3F)));
    s.push_back(static_cast<char>(0x80 | (z & 0x3F)));
  } else {
    s.push_back(static_cast<char>(0xF0 | (z >> 18)));
    s.push_back(static_cast<char>(0x80 | ((z >> 12) & 0x3F)));
    s.push_back(static_cast<char>(0x80 | ((z >> 6) & 0x3F)));
    s.push_back(static_cast<char>(0x80 | (z & 0x3F)));
  }
  return s;
}

TEST(PtString, ConversionsMatchIconvForEveryByteAndCharacter) {
  // Every byte of 1252 to UTF-8 and back; the five bytes without a
  // character are kept as the C1 control of their value.
  for (int b = 1; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    const bool ohne = b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
    bool ok = false;
    const std::string erwartet = ohne ? PtStringUtf8Von(static_cast<char32_t>(b)) : PtStringIconv("UTF-8", "CP1252", byte, ok);
    EXPECT_EQ(objdb::Cp1252ToUtf8("a" + byte + "z"), "a" + erwartet + "z") << b;
    if (!ohne) {
      EXPECT_EQ(objdb::Utf8ToCp1252("a" + erwartet + "z"), "a" + byte + "z") << b;
    }
  }
  // Every character of the first plane and some beyond, each once among
  // other text: what iconv gives, or '?' for a character without a place.
  for (char32_t z = 0x80; z < 0x20000; ++z) {
    if (z >= 0xD800 && z <= 0xDFFF) continue;
    const std::string zeichen = PtStringUtf8Von(z);
    bool ok = false;
    const std::string ref = PtStringIconv("CP1252", "UTF-8", zeichen, ok);
    std::string out;
    EXPECT_TRUE(objdb::Utf8ToCp1252("\xC3\xA4" + zeichen + "!", out, objdb::kOhneCp1252));
    ASSERT_EQ(out, "\xE4" + (ok ? ref : std::string(1, objdb::kOhneCp1252)) + "!") << static_cast<long>(z);
  }
  // Broken sequences: taken unchanged as 1252, as before.
  for (const std::string kaputt : {"\xC3", "\xC3(", "\xE2\x82", "\xFF\xFE"}) {
    std::string out;
    EXPECT_FALSE(objdb::Utf8ToCp1252("\xC3\xA4" + kaputt, out)) << kaputt;
    EXPECT_EQ(out, "\xC3\xA4" + kaputt);
  }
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

// A number with decimals as "%.*f" writes it, whether it is written from
// its cents or by the library: whole cents of every size, numbers a little
// off whole cents, sums of many amounts, tiny and negative numbers, and any
// other numbers.
TEST(PtString, FromDoubleWritesWhatPrintfWrites) {
  std::vector<double> zahlen = {0.01, -0.01, 0.1 + 0.2, 0.005, -0.005, 9.995, 1e7 - 0.01, 1e7, 1e-9, -1e-9, -0.0,
                                0.0,  2000.55, 1234567.89, 0.0000005, 0.0000015, 123.4567895};
  std::mt19937_64 zufall(6);
  for (int i = 0; i < 10000; ++i) {
    const long long cent = static_cast<long long>(zufall() % 2000000000ULL) - 1000000000LL;
    const double betrag = static_cast<double>(cent) / 100;
    zahlen.push_back(betrag);
    for (const double um : {1e-13, 1e-10, 1e-8, 1e-6}) zahlen.push_back(betrag * (1 + um));
    zahlen.push_back(std::ldexp(static_cast<double>(zufall() >> 11), -53) * std::pow(10.0, static_cast<int>(zufall() % 14) - 6));
  }
  double summe = 0;
  for (int i = 0; i < 10000; ++i) {
    summe += static_cast<double>(zufall() % 1000000) / 100;
    zahlen.push_back(summe);
    zahlen.push_back(-summe);
  }
  // The cents' own text, the smallest number among them.
  EXPECT_EQ(PtString::FromCents(123456, 2), "1234.56");
  EXPECT_EQ(PtString::FromCents(-5, 6), "-0.050000");
  EXPECT_EQ(PtString::FromCents(0, 3), "0.000");
  EXPECT_EQ(PtString::FromCents(std::numeric_limits<long long>::min(), 2), "-92233720368547758.08");
  for (const double zahl : zahlen)
    for (int stellen = 0; stellen <= 7; ++stellen) {
      char soll[128];
      std::snprintf(soll, sizeof soll, "%.*f", stellen, zahl);
      ASSERT_EQ(PtString::FromDouble(zahl, stellen).Bytes(), soll) << zahl << " " << stellen;
    }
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
