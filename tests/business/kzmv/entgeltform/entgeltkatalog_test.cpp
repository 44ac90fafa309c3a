#include "entgeltform/entgeltkatalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace {

// The three catalogues in use: the old table, the current one, and the
// current one with the rows added at 901.
constexpr long kVersionen[] = {50, 900, 901};

// The form-type names of the rows and their form numbers; "None" is 0.
// A name outside this list is a transcription error.
int FormTyp(std::string_view sName) {
  static const std::map<std::string_view, int> kTypen = {
      {"None", 0},
      {"EntgKVGeld", 1101},
      {"EntgKVVersorgKrGeld", 1104},
      {"EntgUVVerletzGeld", 1121},
      {"EntgUV", 1122},
      {"EntgKVKindPfleg", 1202},
      {"EntgUVKindPflegVerletztGeld", 1223},
      {"EntgeltMuttgeld", 1303},
      {"EntgBA", 1431},
      {"EntgRVmedReha", 1611},
      {"EntgRVzurTeil", 1612},
      {"AnfordVorerkrank", 1741},
      {"AnfordEndeEntgeltersatzleistung", 1742},
  };
  auto it = kTypen.find(sName);
  if (it == kTypen.end()) {
    ADD_FAILURE() << "unknown form type name '" << sName << "'";
    return -1;
  }
  return it->second;
}

std::vector<std::string_view> Teile(std::string_view sText) {
  std::vector<std::string_view> vTeile;
  for (;;) {
    auto nPos = sText.find(';');
    vTeile.push_back(sText.substr(0, nPos));
    if (nPos == std::string_view::npos) return vTeile;
    sText.remove_prefix(nPos + 1);
  }
}

// Requests are the forms 1741 and 1742; every other form is an income
// certificate.
int MeldeTyp(int nFormTyp) { return nFormTyp == 1741 || nFormTyp == 1742 ? 4 : 2; }

// The fields a certificate makes from the catalogue: for each form-type name
// of a row, one field when the row's melde type is the certificate's or 0
// and the name's form type is the certificate's or 0.
std::vector<const EntgeltKatalogZeile*> Felder(long nVersion, int nFormTyp, int nMeldeTyp) {
  std::vector<const EntgeltKatalogZeile*> vFelder;
  for (const auto* pZeile : GetEntgeltKatalog(nVersion)) {
    for (auto sName : Teile(pZeile->sFormTypen)) {
      int nTyp = FormTyp(sName);
      if ((pZeile->nMeldeTyp == nMeldeTyp || pZeile->nMeldeTyp == 0) && (nTyp == nFormTyp || nTyp == 0))
        vFelder.push_back(pZeile);
    }
  }
  return vFelder;
}

std::vector<const EntgeltKatalogZeile*> Felder(long nVersion, int nFormTyp) {
  return Felder(nVersion, nFormTyp, MeldeTyp(nFormTyp));
}

std::vector<int> FeldIds(const std::vector<const EntgeltKatalogZeile*>& vFelder) {
  std::vector<int> vIds;
  for (const auto* p : vFelder) vIds.push_back(p->nFeldId);
  return vIds;
}

const EntgeltKatalogZeile* FindeFeld(long nVersion, int nFormTyp, int nFeldId) {
  for (const auto* p : Felder(nVersion, nFormTyp))
    if (p->nFeldId == nFeldId) return p;
  return nullptr;
}

constexpr int kFormTypen[] = {1101, 1104, 1121, 1122, 1202, 1223, 1303, 1431, 1611, 1612, 1741, 1742};

const char* BausteinName(int nBaustein) {
  switch (nBaustein) {
    case 0: return "HEAD";
    case 1: return "VOSZ";
    case 2: return "DSKO";
    case 3: return "DSLW";
    case 4: return "DBNA";
    case 5: return "DBAN";
    case 6: return "DBAL";
    case 7: return "DBAE";
    case 8: return "DBZA";
    case 10: return "DBAW";
    case 12: return "DBFR";
    case 13: return "DBUN";
    case 14: return "DBMU";
    case 16: return "DBVO";
    case 19: return "DBLT";
    case 32: return "NCSZ";
    case 33: return "DBTK";
    case 51: return "DBAP";
    case 52: return "DBID";
    case 55: return "DBEE";
  }
  return nullptr;
}

TEST(EntgeltKatalog, RowsRegisteredPerVersion) {
  const std::pair<long, size_t> kFaelle[] = {{50, 683}, {899, 683}, {900, 680}, {901, 689}, {1000, 689}};
  for (auto [nVersion, nZeilen] : kFaelle) EXPECT_EQ(GetEntgeltKatalog(nVersion).size(), nZeilen) << nVersion;
}

TEST(EntgeltKatalog, RunsOfBlockAndMeldeTypeInRegistrationOrder) {
  struct Lauf {
    int nBaustein, nMeldeTyp;
    size_t nVor900, nAb900, nAb901;
  };
  const Lauf kLaeufe[] = {
      {0, 0, 23, 23, 23},     {1, 0, 8, 8, 8},     {2, 0, 26, 26, 26},   {4, 0, 7, 7, 7},
      {5, 0, 7, 7, 7},        {6, 2, 40, 34, 34},  {7, 2, 40, 42, 42},   {8, 2, 20, 20, 20},
      {55, 4, 2, 2, 2},       {10, 2, 8, 8, 8},    {12, 2, 25, 27, 27},  {13, 2, 23, 23, 23},
      {14, 2, 41, 40, 40},    {7, 2, 20, 20, 20},  {8, 2, 10, 10, 10},   {10, 2, 4, 4, 4},
      {16, 4, 196, 196, 196}, {51, 4, 10, 10, 11}, {52, 4, 3, 3, 3},     {19, 2, 55, 55, 55},
      {33, 2, 7, 7, 14},      {51, 2, 10, 10, 11}, {52, 2, 3, 3, 3},     {32, 0, 8, 8, 8},
      {3, 4, 48, 48, 48},     {3, 2, 39, 39, 39},
  };
  for (long nVersion : kVersionen) {
    SCOPED_TRACE(nVersion);
    // Consecutive rows of one block and melde type form one run.
    std::vector<std::tuple<int, int, size_t>> vIst;
    for (const auto* p : GetEntgeltKatalog(nVersion)) {
      if (vIst.empty() || std::get<0>(vIst.back()) != p->nDatenbaustein || std::get<1>(vIst.back()) != p->nMeldeTyp)
        vIst.emplace_back(p->nDatenbaustein, p->nMeldeTyp, 0);
      ++std::get<2>(vIst.back());
    }
    std::vector<std::tuple<int, int, size_t>> vSoll;
    for (const auto& l : kLaeufe)
      vSoll.emplace_back(l.nBaustein, l.nMeldeTyp, nVersion < 900 ? l.nVor900 : nVersion < 901 ? l.nAb900 : l.nAb901);
    EXPECT_EQ(vIst, vSoll);
  }
}

TEST(EntgeltKatalog, FieldsPerCertificate) {
  struct Fall {
    int nFormTyp, nMeldeTyp;
    size_t nVor900, nAb900, nAb901;
  };
  const Fall kFaelle[] = {
      {1101, 2, 193, 191, 192}, {1104, 2, 193, 184, 185}, {1121, 2, 202, 200, 201},
      {1122, 2, 221, 220, 221}, {1202, 2, 144, 145, 146}, {1223, 2, 149, 150, 151},
      {1303, 2, 206, 212, 213}, {1431, 2, 212, 211, 212}, {1611, 2, 212, 211, 219},
      {1612, 2, 212, 211, 219}, {1741, 4, 336, 336, 337}, {1742, 4, 142, 142, 143},
      // Form type 0 and a certificate form that no row names get the rows of
      // "None" only; without a melde type only the common blocks remain.
      {0, 2, 122, 122, 122},    {0, 4, 131, 131, 131},    {1151, 2, 122, 122, 122},
      {1101, 0, 79, 79, 79},
  };
  for (const auto& f : kFaelle) {
    SCOPED_TRACE(testing::Message() << "form type " << f.nFormTyp << ", melde type " << f.nMeldeTyp);
    EXPECT_EQ(Felder(50, f.nFormTyp, f.nMeldeTyp).size(), f.nVor900);
    EXPECT_EQ(Felder(900, f.nFormTyp, f.nMeldeTyp).size(), f.nAb900);
    EXPECT_EQ(Felder(901, f.nFormTyp, f.nMeldeTyp).size(), f.nAb901);
  }
}

TEST(EntgeltKatalog, EveryCertificateHasEachFieldIdOnceFromFormKeyToItsMessageRecord) {
  for (long nVersion : kVersionen) {
    for (int nFormTyp : kFormTypen) {
      SCOPED_TRACE(testing::Message() << "version " << nVersion << ", form type " << nFormTyp);
      auto vIds = FeldIds(Felder(nVersion, nFormTyp));
      ASSERT_FALSE(vIds.empty());
      std::set<int> ids(vIds.begin(), vIds.end());
      EXPECT_EQ(ids.size(), vIds.size());
      EXPECT_EQ(vIds.front(), 1000);
      // Requests end with the DBTK indicator, income certificates with DBID's.
      EXPECT_EQ(vIds.back(), MeldeTyp(nFormTyp) == 4 ? 1891 : 1893);
    }
  }
}

TEST(EntgeltKatalog, EveryRowHasValuesTheCertificateKnows) {
  const std::set<int> kTypen = {0, 1, 2, 3, 4, 5, 7, 8, 11, 12};
  for (long nVersion : kVersionen) {
    for (const auto* p : GetEntgeltKatalog(nVersion)) {
      SCOPED_TRACE(testing::Message() << "version " << nVersion << ", field " << p->nFeldId);
      EXPECT_TRUE(p->nMeldeTyp == 0 || p->nMeldeTyp == 2 || p->nMeldeTyp == 4);
      const char* sBaustein = BausteinName(p->nDatenbaustein);
      ASSERT_NE(sBaustein, nullptr) << p->nDatenbaustein;
      // The id name tells the block, so a wrong block number shows here.
      EXPECT_EQ(std::string(p->sIdName).rfind(std::string("ID_ENTG_") + sBaustein + "_", 0), 0u) << p->sIdName;
      std::set<int> typen;
      for (auto sName : Teile(p->sFormTypen)) EXPECT_TRUE(typen.insert(FormTyp(sName)).second) << p->sFormTypen;
      std::string_view sFelder = p->sFormFelder;
      bool bFelderLesbar = sFelder.empty() || sFelder == "????";
      if (!bFelderLesbar) {
        auto vTeile = Teile(sFelder);
        bFelderLesbar = vTeile.size() <= 2;
        for (auto t : vTeile) bFelderLesbar = bFelderLesbar && !t.empty() && t.find_first_not_of("0123456789") == t.npos;
      }
      EXPECT_TRUE(bFelderLesbar) << sFelder;
      EXPECT_GE(p->nSeite, 0);
      EXPECT_LE(p->nSeite, 4);
      EXPECT_EQ(p->nZahl, 0);
      EXPECT_TRUE(kTypen.count(p->nTyp)) << p->nTyp;
      EXPECT_TRUE(p->nFeldArt == 0 || p->nFeldArt == 1);
      EXPECT_NE(std::strlen(p->sBeschreibung), 0u);
    }
  }
}

TEST(EntgeltKatalog, CertificatesFollowTheRegistrationOrderNotTheFieldIds) {
  auto Ausschnitt = [](long nVersion, int nFormTyp, size_t nAb, size_t nAnzahl) {
    auto vIds = FeldIds(Felder(nVersion, nFormTyp));
    return std::vector<int>(vIds.begin() + nAb, vIds.begin() + nAb + nAnzahl);
  };
  EXPECT_EQ(Ausschnitt(900, 1741, 0, 23),
            (std::vector<int>{1000, 1010, 1020, 1030, 1040, 1050, 1060, 1067, 1063, 1065, 1090, 1092,
                              1095, 1070, 1080, 1069, 1085, 1150, 1100, 1110, 1120, 1130, 1140}));
  // HEAD, VOSZ, DSKO, DBNA and DBAN are 71 fields; DBAL of 1611 has 20 (old)
  // and 17 (current) of them, then DBAE follows. From 900 the shared 2300
  // stands before the group of 1611; the old table has none for it.
  EXPECT_EQ(Ausschnitt(900, 1611, 71 + 17, 4), (std::vector<int>{2220, 2300, 2250, 2255}));
  EXPECT_EQ(Ausschnitt(50, 1611, 71 + 20, 3), (std::vector<int>{2220, 2250, 2260}));
  // The accident block of 1121 gives 4142 before 4141.
  auto v1121 = FeldIds(Felder(900, 1121));
  auto it4142 = std::find(v1121.begin(), v1121.end(), 4142);
  ASSERT_NE(it4142, v1121.end());
  EXPECT_EQ(*(it4142 + 1), 4141);
  // The DBAP rows place the street before the postal code and the seat.
  auto v1742 = FeldIds(Felder(901, 1742));
  auto it8930 = std::find(v1742.begin(), v1742.end(), 8930);
  ASSERT_NE(it8930, v1742.end());
  EXPECT_EQ(std::vector<int>(it8930, it8930 + 5), (std::vector<int>{8930, 8935, 8955, 8945, 8950}));
}

TEST(EntgeltKatalog, FieldsThatDifferBetweenVersions) {
  struct Fall {
    long nVersion;
    int nFormTyp, nFeldId;
    bool bVorhanden;
  };
  const Fall kFaelle[] = {
      // DBAL: 2060, 2080 and 2090 belong to the old table only.
      {50, 1101, 2060, true},   {900, 1101, 2060, false}, {50, 1611, 2080, true},  {900, 1611, 2080, false},
      {50, 1122, 2090, true},   {901, 1122, 2090, false},
      // DBAE: 2255 is new; 2300 reaches the second group from 900.
      {50, 1104, 2255, false},  {900, 1104, 2255, true},  {50, 1611, 2300, false}, {900, 1611, 2300, true},
      {50, 1121, 2300, true},
      // DBFR: 2822 is new for both child-sickness forms.
      {50, 1202, 2822, false},  {900, 1202, 2822, true},  {900, 1223, 2822, true},
      // DBMU: 4220 becomes 4225, 4240 goes.
      {50, 1303, 4220, true},   {50, 1303, 4240, true},   {50, 1303, 4225, false}, {900, 1303, 4220, false},
      {900, 1303, 4240, false}, {900, 1303, 4225, true},
      // DBTK moves from 1104 to 1303 and reaches 1611 and 1612 at 901.
      {50, 1104, 6870, true},   {900, 1104, 6870, false}, {50, 1303, 6921, false}, {900, 1303, 6921, true},
      {900, 1611, 6870, false}, {901, 1611, 6921, true},  {901, 1612, 6870, true},
      // DBAP: 8935 from 901 for requests and certificates.
      {900, 1101, 8935, false}, {901, 1101, 8935, true},  {900, 1741, 8935, false}, {901, 1741, 8935, true},
      {1000, 1742, 8935, true},
  };
  for (const auto& f : kFaelle) {
    EXPECT_EQ(FindeFeld(f.nVersion, f.nFormTyp, f.nFeldId) != nullptr, f.bVorhanden)
        << "version " << f.nVersion << ", form type " << f.nFormTyp << ", field " << f.nFeldId;
  }
}

TEST(EntgeltKatalog, RowsByteForByte) {
  struct Fall {
    long nVersion;
    int nFormTyp;
    EntgeltKatalogZeile soll;
  };
  const Fall kFaelle[] = {
      // An umlaut caption, spelled out byte by byte in UTF-8.
      {900, 1101, {0, 0, "None", "0", 0, 1000, "ID_ENTG_HEAD_FORMKEY", "Formularschl\xC3\xBCssel", 0, 0, 0, {}}},
      // A row whose values differ between the tables: form item and kind.
      {50, 1611, {2, 6, "EntgRVmedReha;EntgRVzurTeil;EntgUV;EntgBA", "1320", 1, 2071, "ID_ENTG_DBAL_DATUM_EGZBIS",
                  "W\xC3\xA4hrend der Freistellung wird das Arbeitsentgelt weitergezahlt (Abschnitt 1.1)", 0, 5, 1, {}}},
      {900, 1611, {2, 6, "EntgRVmedReha;EntgRVzurTeil;EntgUV;EntgBA", "0", 1, 2071, "ID_ENTG_DBAL_DATUM_EGZBIS",
                   "W\xC3\xA4hrend der Freistellung wird das Arbeitsentgelt weitergezahlt (Abschnitt 1.1)", 0, 5, 0, {}}},
      // ... and one whose caption differs.
      {50, 1303, {2, 7, "EntgeltMuttgeld", "", 2, 2310, "ID_ENTG_DBAE_ENTGART",
                  "Angabe der Entgeltart (Abschnitt 2.5)", 0, 2, 0, {1712, 1354, 1713}}},
      {901, 1303, {2, 7, "EntgeltMuttgeld", "", 2, 2310, "ID_ENTG_DBAE_ENTGART",
                   "Angabe der Entgeltart (Abschnitt 2.6)", 0, 2, 0, {1712, 1354, 1713}}},
      // Further form fields in their order, and a caption ending in a blank.
      {900, 1104, {2, 6, "EntgKVGeld;EntgKVVersorgKrGeld;EntgUVVerletzGeld", "0", 1, 2120, "ID_ENTG_DBAL_GRUNDBEEND",
                   "Grund der Aufhebung (Abschnitt 1.3): ", 0, 0, 1, {1337, 1338, 1339, 1333, 1334, 1335}}},
      {900, 1303, {2, 14, "EntgeltMuttgeld", "", 1, 4210, "ID_ENTG_DBMU_BV_GEKUEND",
                   "Grund der Beendigung des Besch\xC3\xA4" "ftigungsverh\xC3\xA4ltnisses (Abschnitt 1.3)", 0, 2, 1,
                   {1189, 1190, 1186, 1187, 1184, 1185}}},
      // A two-item yes/no field.
      {50, 1431, {2, 6, "EntgRVmedReha;EntgRVzurTeil;EntgUV;EntgBA", "1600;1651", 1, 2130, "ID_ENTG_DBAL_PFLZUSCHLAG",
                  "Pflegeversicherung f\xC3\xBCr Kinderlose (Abschnitt 1.4)", 0, 8, 1, {}}},
      // The prior periods of incapacity: the first, one from the middle and
      // the last.
      {900, 1741, {4, 16, "AnfordVorerkrank", "8400", 1, 11010, "ID_ENTG_DBVO_BEGINN_AU1",
                   "Vorherige Arbeitsunf\xC3\xA4higkeit Beginn", 0, 5, 1, {}}},
      {900, 1741, {4, 16, "AnfordVorerkrank", "8494", 1, 11104, "ID_ENTG_DBVO_BEGINN_AU48",
                   "Vorherige Arbeitsunf\xC3\xA4higkeit Beginn", 0, 5, 1, {}}},
      {50, 1741, {4, 16, "AnfordVorerkrank", "8495", 1, 11105, "ID_ENTG_DBVO_ENDE_AU48",
                  "Vorherige Arbeitsunf\xC3\xA4higkeit Ende", 0, 5, 1, {}}},
      {901, 1741, {4, 16, "AnfordVorerkrank", "8591", 1, 11201, "ID_ENTG_DBVO_ENDE_AU96",
                   "Vorherige Arbeitsunf\xC3\xA4higkeit Ende", 0, 5, 1, {}}},
      // The old transfer block reads no form item for the top-up amount.
      {50, 1104, {2, 33, "EntgKVGeld;EntgKVVersorgKrGeld;EntgUVVerletzGeld", "????", 3, 6921,
                  "ID_ENTG_DBTK_AUFSTOCKUNGSBETRAG", "Aufstockungsbetrag", 0, 1, 1, {}}},
      {901, 1612, {2, 33, "EntgRVmedReha;EntgRVzurTeil", "0", 3, 6890, "ID_ENTG_DBTK_NETTO_SOLL",
                   "Um fiktive gesetzl. Abz\xC3\xBCge reduziertes Brutto-Soll", 0, 1, 0, {1665}}},
      // The same id with captions per form-type group, and a kind that changes.
      {900, 1122, {2, 19, "EntgUV", "1799", 3, 6490, "ID_ENTG_DBLT_BV_SEIT",
                   "Beginn Besch\xC3\xA4" "ftigungsverh\xC3\xA4ltnis (Abschnitt 8)", 0, 5, 1, {}}},
      {50, 1612, {2, 19, "EntgRVmedReha;EntgRVzurTeil;EntgBA", "0", 3, 6710, "ID_ENTG_DBLT_AE_GLEITZONE",
                  "Arbeitsentgelt in der Gleitzone (Abschnitt 7 oder 6)", 0, 0, 0, {}}},
      {900, 1612, {2, 19, "EntgRVmedReha;EntgRVzurTeil;EntgBA", "0", 3, 6710, "ID_ENTG_DBLT_AE_GLEITZONE",
                   "Arbeitsentgelt in der Gleitzone (Abschnitt 7 oder 6)", 0, 0, 1, {}}},
      // Contact person of certificates, from 901.
      {901, 1202, {2, 51, "EntgKVGeld;EntgKVVersorgKrGeld;EntgUVVerletzGeld;EntgKVKindPfleg;EntgUVKindPflegVerletztGeld;"
                          "EntgeltMuttgeld;EntgRVmedReha;EntgRVzurTeil;EntgUV;EntgBA",
                   "1430", 0, 8935, "ID_ENTG_DBAP_NAME2", "Zweiter Namesbestandteil (Betrieb/SV-Tr\xC3\xA4ger)", 0, 0, 1,
                   {}}},
      // Message record of requests, with its spelling as the record has it.
      {900, 1742, {4, 3, "None", "0", 0, 1850, "ID_ENTG_DSLW_MM_VOER", "Datenbaustein DBVO vorrhanden", 0, 0, 0, {}}},
  };
  for (const auto& f : kFaelle) {
    const auto& s = f.soll;
    SCOPED_TRACE(testing::Message() << "version " << f.nVersion << ", form type " << f.nFormTyp << ", field "
                                    << s.nFeldId);
    const EntgeltKatalogZeile* p = FindeFeld(f.nVersion, f.nFormTyp, s.nFeldId);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->nMeldeTyp, s.nMeldeTyp);
    EXPECT_EQ(p->nDatenbaustein, s.nDatenbaustein);
    EXPECT_STREQ(p->sFormTypen, s.sFormTypen);
    EXPECT_STREQ(p->sFormFelder, s.sFormFelder);
    EXPECT_EQ(p->nSeite, s.nSeite);
    EXPECT_STREQ(p->sIdName, s.sIdName);
    EXPECT_STREQ(p->sBeschreibung, s.sBeschreibung);
    EXPECT_EQ(p->nZahl, s.nZahl);
    EXPECT_EQ(p->nTyp, s.nTyp);
    EXPECT_EQ(p->nFeldArt, s.nFeldArt);
    EXPECT_EQ(p->vWeitere, s.vWeitere);
  }
}

}  // namespace
