/*
 * Checks the static catalogue of certificate fields against expected values written out by hand.
 * The tests walk the segments returned by GetBEAKatalog and compare their order and sizes, tally
 * the rows by kind and type, and look for duplicate ids within one form type. The rows of
 * GetBEAAuftragsKopf are compared separately, position by position. FormTypen and Gilt turn a
 * row's semicolon-separated form type text into the numeric types that the uniqueness test filters
 * by.
 */
#include "arbeitsbescheinigung/arbeitsbescheinigung_katalog.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "bbase/zmvsplitstring.h"
#include "objdb/ptstring.h"

namespace {

// The form types of a row's text.
std::vector<std::string> FormTypen(const EntgeltKatalogZeile& z) {
  // GetNextToken reports 0 as long as it has delivered a token, so the loop ends at the first
  // other result.
  std::vector<std::string> v;
  ZMVSplitString typen(PtString(z.sFormTypen), ";");
  PtString sName;
  while (typen.GetNextToken(sName) == 0) v.push_back(sName.Utf8());
  return v;
}

// The 0 of "None" is not a form type of its own: Gilt takes it as a match for whichever type is
// asked for.
const std::map<std::string, int> kFormTypen = {
    {"None", 0}, {"Arbbesch", 2121}, {"ArbbeschDSEU", 2222}, {"Nebeneinkbesch", 2323}};

// One matching name is enough. A name absent from kFormTypen makes at() throw std::out_of_range
// instead of counting as no match.
bool Gilt(const EntgeltKatalogZeile& z, int nFormTyp) {
  for (const std::string& s : FormTypen(z)) {
    int n = kFormTypen.at(s);
    if (n == 0 || n == nFormTyp) return true;
  }
  return false;
}

// Registrations are numbered from 1 and both ends are inclusive, so {"HEAD", 0, 0, 1, 11} stands
// for 11 rows and the next segment has to begin at 12. A block may span several segments, as DBNA
// does with 12, 13 to 14 and 15 to 18.
TEST(BEAKatalogTest, SegmentsFollowTheOrderTable) {
  // Block, block number, melde type, first and last registration.
  const struct {
    const char* sBlock;
    int nBlock, nMeldeTyp, nVon, nBis;
  } kOrdnung[] = {
      {"HEAD", 0, 0, 1, 11},         {"DBNA", 4, 0, 12, 12},        {"DBNA", 4, 0, 13, 14},
      {"DBNA", 4, 0, 15, 18},        {"DBAN", 5, 0, 19, 25},        {"HEAD", 0, 0, 26, 26},
      {"DBAG", 35, 5, 27, 40},       {"DBAG", 35, 5, 41, 54},       {"DBAG", 35, 5, 55, 68},
      {"DBAB", 36, 5, 69, 69},       {"DBAB", 36, 5, 70, 72},       {"DBAB", 36, 5, 73, 75},
      {"DBAB", 36, 5, 76, 78},       {"DBSE", 21, 5, 79, 128},      {"DBSA", 53, 5, 129, 131},
      {"DBSA", 53, 5, 132, 133},     {"DBSA", 53, 5, 134, 134},     {"DBSA", 53, 5, 135, 138},
      {"DBSB", 54, 5, 139, 320},     {"DBSB", 54, 5, 321, 500},     {"DBAZ", 38, 5, 501, 670},
      {"DBEZ", 47, 5, 671, 972},     {"DBEN", 39, 5, 973, 1195},    {"DBEE", 48, 5, 1196, 1293},
      {"DBNE", 43, 5, 1294, 1515},   {"DBNB", 44, 5, 1516, 1522},   {"DBHN", 45, 5, 1523, 1525},
      {"DBFZ", 42, 5, 1526, 1707},   {"DBFZ", 42, 5, 1708, 1889},   {"DBHA", 40, 5, 1890, 1891},
      {"DBKE", 41, 5, 1892, 1941},   {"DBKU", 49, 5, 1942, 1968},   {"DSAB", 34, 5, 1969, 1993},
      {"DSNE", 46, 5, 1994, 2011},   {"DSNE", 46, 5, 2012, 2014},   {"DSEU", 50, 5, 2015, 2038},
  };
  auto katalog = GetBEAKatalog();
  // Has to abort on a mismatch, because the loop indexes kOrdnung with the catalogue's positions.
  ASSERT_EQ(katalog.size(), std::size(kOrdnung));
  size_t nGesamt = 0;
  for (size_t i = 0; i < katalog.size(); ++i) {
    const auto& erwartet = kOrdnung[i];
    const BEAKatalogSegment& segment = katalog[i];
    EXPECT_STREQ(segment.sBlock, erwartet.sBlock) << "segment " << i;
    EXPECT_EQ(segment.zeilen.size(), static_cast<size_t>(erwartet.nBis - erwartet.nVon + 1)) << erwartet.sBlock;
    // nGesamt holds the rows of the segments before this one, so a gap or overlap in the numbering
    // shows up here.
    EXPECT_EQ(nGesamt + 1, static_cast<size_t>(erwartet.nVon)) << erwartet.sBlock;
    for (const auto& z : segment.zeilen) {
      EXPECT_EQ(z.nDatenbaustein, erwartet.nBlock) << z.sIdName;
      EXPECT_EQ(z.nMeldeTyp, erwartet.nMeldeTyp) << z.sIdName;
      // Rows within a segment must carry the identical form type text, not merely an equivalent
      // one.
      EXPECT_STREQ(z.sFormTypen, segment.zeilen[0].sFormTypen) << z.sIdName;
    }
    nGesamt += segment.zeilen.size();
  }
  EXPECT_EQ(nGesamt, 2038u);
}

TEST(BEAKatalogTest, CountsOfKindsValueTypesAndMeldeTypes) {
  std::map<int, int> arten, typen, meldetypen;
  for (const auto& segment : GetBEAKatalog()) {
    for (const auto& z : segment.zeilen) {
      ++arten[z.nFeldArt];
      ++typen[z.nTyp];
      ++meldetypen[z.nMeldeTyp];
      // Every registration: extra integer 0, no further form items, a
      // page from 0 to 6 and form types the conversion knows.
      EXPECT_EQ(z.nZahl, 0) << z.sIdName;
      EXPECT_TRUE(z.vWeitere.empty()) << z.sIdName;
      EXPECT_TRUE(z.nSeite >= 0 && z.nSeite <= 6) << z.sIdName;
      for (const std::string& s : FormTypen(z)) EXPECT_TRUE(kFormTypen.count(s)) << z.sIdName << ": " << s;
    }
  }
  // Comparing whole maps also fails on a value that is not listed. Each of the three tallies adds
  // up to the 2038 rows, so a new registration changes all of them.
  EXPECT_EQ(arten, (std::map<int, int>{{0, 122}, {1, 1916}}));
  EXPECT_EQ(typen, (std::map<int, int>{{0, 436}, {1, 551}, {2, 3}, {3, 246}, {4, 3}, {5, 742}, {7, 9}, {8, 20},
                                       {11, 3}, {12, 25}}));
  EXPECT_EQ(meldetypen, (std::map<int, int>{{0, 26}, {5, 2012}}));
}

TEST(BEAKatalogTest, EachFormTypeHasEveryFieldIdAndFormItemOnce) {
  for (int nFormTyp : {2121, 2222, 2323}) {
    // Fresh sets for each form type: an id or item may recur in rows of different types, but not
    // among the rows that apply to one type.
    std::set<int> ids, felder;
    size_t nZeilen = 0;
    for (const auto& segment : GetBEAKatalog()) {
      for (const auto& z : segment.zeilen) {
        if (!Gilt(z, nFormTyp)) continue;
        ++nZeilen;
        EXPECT_TRUE(ids.insert(z.nFeldId).second) << nFormTyp << ": id " << z.nFeldId;
        ZMVSplitString teile(PtString(z.sFormFelder), ";");
        PtString sTeil;
        while (teile.GetNextToken(sTeil) == 0) {
          // "0" marks a row without a form item and may therefore repeat.
          if (sTeil == PtString("0")) continue;
          EXPECT_TRUE(felder.insert(static_cast<int>(sTeil.ToLong())).second)
              << nFormTyp << ": item " << sTeil.Utf8() << " of " << z.sIdName;
        }
      }
    }
    // Rows valid for several types are counted in each, which is why the three numbers sum to more
    // than 2038.
    EXPECT_EQ(nZeilen, nFormTyp == 2121 ? 937u : nFormTyp == 2222 ? 916u : 481u) << nFormTyp;
  }
}

TEST(BEAKatalogTest, OrderHeaderHasTheTwentyThreeRows) {
  // The ids are not ascending (1067 comes before 1063), and the comparison by index makes this
  // sequence part of the check.
  const int kIds[] = {1000, 1010, 1020, 1030, 1040, 1050, 1060, 1067, 1063, 1065, 1090, 1092,
                      1095, 1070, 1080, 1069, 1085, 1150, 1100, 1110, 1120, 1130, 1140};
  auto kopf = GetBEAAuftragsKopf();
  ASSERT_EQ(kopf.size(), std::size(kIds));
  for (size_t i = 0; i < kopf.size(); ++i) {
    EXPECT_EQ(kopf[i].nFeldId, kIds[i]);
    EXPECT_EQ(kopf[i].nMeldeTyp, 0);
    EXPECT_EQ(kopf[i].nDatenbaustein, 0);
    EXPECT_STREQ(kopf[i].sFormTypen, "None");
    EXPECT_STREQ(kopf[i].sFormFelder, "0");
  }
}

}  // namespace
