// Data blocks of the income-certificate message: name, address, benefit,
// pay, hours, absences, release, accident, maternity, previous illness,
// participation benefit, transfer short-time allowance, contact and
// reference fields.
#include <algorithm>
#include <span>

#include "bbase/zmvauftrag.h"
#include "vakit/messagequeue.h"
#include "zmventgelt/satzlayout.h"
#include "zmventgelt/zmventgelt.h"

namespace zmvsatz {
namespace {

// An F entry gives start, length, form, message attribute and field name; a K entry gives start,
// length, fixed text and field name. Starts count from 1 and follow on without gaps, so a changed
// length moves what comes after it: FMNA starts at 5 and takes 30 places, so VONA starts at 35.
// The last place is 125.
constexpr Feld kDBNA[] = {
    K(1, 4, "DBNA", "KE"),        F(5, 30, NA, 1910, "FMNA"),  F(35, 30, NA, 1920, "VONA"),
    F(65, 20, NA, 1930, "VOSA"),   F(85, 20, NA, 1940, "NAZU"), F(105, 20, NA, 1950, "TITEL"),
    K(125, 1, " ", "KENNZAB"),
};

// The house number travels in the street field: NR stays blank.
constexpr Feld kDBAN[] = {
    K(1, 4, "DBAN", "KE"),      F(5, 3, T, 1980, "LDKZ"), F(8, 10, T, 1990, "PLZ"),
    F(18, 34, NA, 2000, "ORT"),  F(52, 33, NA, 2010, "STR"), K(85, 9, "", "NR"),
    F(94, 40, NA, 2030, "ADRZU"),
};

// Starts and lengths match kDBNA. The identifier and KENNZAB come from attributes 6340 and 6400
// here, where kDBNA has fixed texts, so their content depends on the message.
constexpr Feld kDBNAV[] = {
    F(1, 4, T, 6340, "KE"),      F(5, 30, NA, 6350, "FMNA"),  F(35, 30, NA, 6360, "VONA"),
    F(65, 20, NA, 6370, "VOSA"),  F(85, 20, NA, 6380, "NAZU"), F(105, 20, NA, 6390, "TITEL"),
    F(125, 1, T, 6400, "KENNZAB"),
};

// Same starts and lengths as kDBAN, but the house number has its own attribute, 6460, and goes
// into places 85 to 93.
constexpr Feld kDBANV[] = {
    F(1, 4, T, 6410, "KE"),     F(5, 3, T, 6420, "LDKZ"),  F(8, 10, T, 6430, "PLZ"),
    F(18, 34, NA, 6440, "ORT"),  F(52, 33, NA, 6450, "STR"), F(85, 9, NA, 6460, "NR"),
    F(94, 40, NA, 6470, "ADRZU"),
};

// A V entry has two starts, one for each of the two layouts the version flag chooses between; 0
// means that layout lacks the field. AE_VERGLEICHNETTO (1 place) and DATUM_AEBIS (8 places) have
// no second start, so ENDE_BV_AM moves from 31 to 22, and the block ends at 99 or at 90. A new
// field needs both columns renumbered from there on.
constexpr Feld kDBAL[] = {
    V(1, 1, 4, T, 2040, "KENNUNG"),
    V(5, 5, 8, T, 2050, "DATUM_AB"),
    V(13, 13, 1, T, 2061, "AE_ERSTTAG"),
    V(14, 14, 8, T, 2071, "DATUM_EGZBIS"),
    V(22, 0, 1, T, 2080, "AE_VERGLEICHNETTO"),
    V(23, 0, 8, T, 2090, "DATUM_AEBIS"),
    V(31, 22, 8, T, 2092, "ENDE_BV_AM"),
    V(39, 30, 8, T, 2094, "ENDE_BV_ZUM"),
    V(47, 38, 2, T, 2120, "GRUNDBEEND"),
    V(49, 40, 1, T, 2130, "PFLZUSCHLAG"),
    V(50, 41, 1, T, 2140, "ARBZEITMOD"),
    V(51, 42, 1, T, 2150, "MM_KUG"),
    V(52, 43, 8, T, 7000, "KUG_BEGINN"),
    V(60, 51, 8, T, 7010, "KUG_ENDE"),
    V(68, 59, 8, T, 2170, "LAG_BEGINN1"),
    V(76, 67, 8, T, 2180, "LAG_ENDE1"),
    V(84, 75, 8, T, 2190, "LAG_BEGINN2"),
    V(92, 83, 8, T, 2200, "LAG_ENDE2"),
};

// DATUM_AE_BIS exists in the second layout alone, so the entries after it start 8 places later
// there: EAZ_BEGINN1 at 13 or 21. The block ends at 157 or at 165.
constexpr Feld kDBAE[] = {
    V(1, 1, 4, T, 2220, "KENNUNG"),
    V(5, 5, 8, Z, 2250, "WAEHREEL_BRUTTO"),
    V(0, 13, 8, N, 2255, "DATUM_AE_BIS"),
    V(13, 21, 8, T, 2260, "EAZ_BEGINN1"),
    V(21, 29, 8, T, 2270, "EAZ_ENDE1"),
    V(29, 37, 8, Z, 2280, "BRUTTO_1"),
    V(37, 45, 8, Z, 2290, "NETTO_1"),
    V(45, 53, 8, Z, 2300, "UMGEWAE"),
    V(53, 61, 1, T, 2310, "ENTGART"),
    V(54, 62, 8, Z, 2320, "BRUTTOAE1"),
    V(62, 70, 8, Z, 2330, "NETTOAE1"),
    V(70, 78, 8, T, 2340, "EAZ_BEGINN2"),
    V(78, 86, 8, T, 2350, "EAZ_ENDE2"),
    V(86, 94, 8, Z, 2360, "BRUTTOAE2"),
    V(94, 102, 8, Z, 2370, "NETTOAE2"),
    V(102, 110, 8, T, 2380, "EAZ_BEGINN3"),
    V(110, 118, 8, T, 2390, "EAZ_ENDE3"),
    V(118, 126, 8, Z, 2400, "BRUTTOAE3"),
    V(126, 134, 8, Z, 2410, "NETTOAE3"),
    V(134, 142, 8, Z, 2420, "EZKV"),
    V(142, 150, 8, Z, 2430, "EZRV"),
    V(150, 158, 8, Z, 2440, "EZALV"),
};

// One start per field, so the places do not depend on the version. MAZR2 and MAZR3 are tied to
// each other in FillDBZA.
constexpr Feld kDBZA[] = {
    F(1, 4, T, 2460, "KENNUNG"),   F(5, 5, Z, 2470, "ANZAHLSTD"), F(10, 4, Z, 2480, "REGAZ"),
    F(14, 5, Z, 2511, "MAZR1"),    F(19, 8, T, 2520, "AZBEGINN2"), F(27, 8, T, 2530, "AZENDE2"),
    F(35, 5, Z, 2541, "MAZR2"),    F(40, 8, T, 2550, "AZBEGINN3"), F(48, 8, T, 2560, "AZENDE3"),
    F(56, 5, Z, 2571, "MAZR3"),
};

// The catalogue names no field of DBZE beyond its identifier.
constexpr Feld kDBZE[] = {
    F(1, 4, T, 2580, "KENNUNG"), F(5, 1, T, 2590, "FELD2"),  F(6, 2, Z, 2600, "FELD3"),
    F(8, 2, Z, 2660, "FELD4"),   F(10, 2, Z, 2690, "FELD5"), F(12, 1, T, 2700, "FELD6"),
    F(13, 4, Form::Betrag2, 2701, "FELD7"),
};

// The three reserves are fixed zeros that fill places 13 to 30; no attribute can change them.
constexpr Feld kDBEE[] = {
    F(1, 4, T, 9000, "KENNUNG"),   F(5, 8, N, 9002, "EEL_ABAG"), K(13, 8, "00000000", "RESERVE1"),
    K(21, 8, "00000000", "RESERVE2"), K(29, 2, "00", "RESERVE3"),
};

constexpr Feld kDBAW[] = {
    F(1, 4, T, 2721, "KENNUNG"), F(5, 2, Z, 2751, "TAGE_1"), F(7, 2, Z, 2781, "TAGE_2"), F(9, 2, Z, 2811, "TAGE_3"),
};

// The dates of DBFR are written as numbers: an empty date gives zeros.
constexpr Feld kDBFR[] = {
    F(1, 4, T, 2820, "KENNUNG"),        F(5, 8, Z, 2822, "ENDE_BV_ZUM"),    F(13, 8, Z, 2823, "FREIST_VOM"),
    F(21, 8, Z, 2824, "FREIST_BIS"),    F(29, 1, T, 2825, "VAE_ERSTTAG"),   F(30, 2, Z, 3051, "TAGE"),
    F(32, 1, T, 3090, "KEINEFREIST"),   F(33, 2, Z, 4000, "BEGRZFREIST"),   F(35, 8, T, 2826, "BEZFREIST_VOM"),
    F(43, 8, T, 2827, "BEZFREIST_BIS"), F(51, 2, Z, 2828, "BEZFREIST_JAHR"), F(53, 8, Z, 2829, "FREISTBRUTTO"),
    F(61, 8, Z, 2831, "FREISTNETTO"),   F(69, 1, T, 2832, "FREISTEZ"),
};

// The start decides the order, not the attribute number: 4142 stands at 72, before 4141 at 80.
// RESERVE holds places 42 to 47, which keeps ZUSCHL_1 at 48.
constexpr Feld kDBUN[] = {
    F(1, 4, T, 4010, "KENNUNG"),       F(5, 20, T, 4021, "UNFALLAZ"),
    F(25, 8, T, 4031, "V_TAG"),        F(33, 9, Form::ZahlLinks, 4040, "IKUV"),
    K(42, 6, "", "RESERVE"),           F(48, 8, Z, 4080, "ZUSCHL_1"),
    F(56, 8, Z, 4110, "ZUSCHL_2"),     F(64, 8, Z, 4140, "ZUSCHL_3"),
    F(72, 8, Z, 4142, "FREISTZUSCHL"), F(80, 8, Z, 4141, "EZUV"),
};

// Three fields differ between the layouts. TEILW_AE (8) and ZAHL_ART (1) are missing from the
// second, which has DATUM_AE_BIS (8) instead. From FEHLZEIT on, the second start is therefore one
// lower, 63 against 64, and the block ends at 214 instead of 215.
constexpr Feld kDBMU[] = {
    V(1, 1, 4, T, 4150, "KENNUNG"),
    V(5, 5, 8, T, 4160, "SCHUTZFR_BEGINN"),
    V(13, 13, 8, T, 4170, "BV_BEGINN"),
    V(21, 21, 8, T, 4180, "LETZTTAG"),
    V(29, 29, 8, T, 4190, "ENDE_BVAM"),
    V(37, 37, 8, T, 4200, "ENDE_BVZUM"),
    V(45, 45, 2, T, 4210, "BV_GEKUEND"),
    V(47, 0, 8, T, 4220, "TEILW_AE"),
    V(55, 47, 8, Z, 4231, "WAEHREEL_NETTO"),
    V(0, 55, 8, N, 4225, "DATUM_AE_BIS"),
    V(63, 0, 1, T, 4240, "ZAHL_ART"),
    V(64, 63, 2, T, 4250, "FEHLZEIT"),
    V(66, 65, 1, T, 4260, "AE_UEBER"),
    V(67, 66, 1, T, 4270, "AE_FEST"),
    V(68, 67, 8, T, 4280, "BEGINN1"),
    V(76, 75, 8, T, 4290, "ENDE1"),
    V(84, 83, 5, Z, 4300, "BEZAZ1"),
    V(89, 88, 5, Z, 4310, "MASTD1"),
    V(94, 93, 5, Z, 4320, "AZUNENTSCH1"),
    V(99, 98, 2, Z, 4321, "AZUNENTTAGE1"),
    V(101, 100, 5, Z, 4330, "AZENTSCH1"),
    V(106, 105, 2, Z, 4331, "AZENTSCHTAGE1"),
    V(108, 107, 8, Z, 4340, "NETTO1"),
    V(116, 115, 8, T, 4350, "BEGINN2"),
    V(124, 123, 8, T, 4360, "ENDE2"),
    V(132, 131, 5, Z, 4370, "BEZAZ2"),
    V(137, 136, 5, Z, 4390, "MASTD2"),
    V(142, 141, 5, Z, 4400, "AZUNENTSCH2"),
    V(147, 146, 2, Z, 4401, "AZUNENTTAGE2"),
    V(149, 148, 5, Z, 4410, "AZENTSCH2"),
    V(154, 153, 2, Z, 4411, "AZENTSCHTAGE2"),
    V(156, 155, 8, Z, 4420, "NETTO2"),
    V(164, 163, 8, T, 4430, "BEGINN3"),
    V(172, 171, 8, T, 4440, "ENDE3"),
    V(180, 179, 5, Z, 4450, "BEZAZ3"),
    V(185, 184, 5, Z, 4460, "MASTD3"),
    V(190, 189, 5, Z, 4470, "AZUNENTSCH3"),
    V(195, 194, 2, Z, 4471, "AZUNENTTAGE3"),
    V(197, 196, 5, Z, 4480, "AZENTSCH3"),
    V(202, 201, 2, Z, 4481, "AZENTSCHTAGE3"),
    V(204, 203, 8, Z, 4490, "NETTO3"),
    V(212, 211, 4, Z, 4500, "AZ_WOECH"),
};

// Just the fixed head of the block, 24 places long. FillDBVO appends the periods behind it from
// place 25, so a longer head also needs a new start there.
constexpr Feld kDBVOKopf[] = {
    F(1, 4, T, 11000, "KENNUNG"),       F(5, 1, T, 11001, "GRUNDAV"), F(6, 8, T, 11002, "AU_AB_AG"),
    K(14, 8, "00000000", "RESERVE1"),   K(22, 1, "0", "RESERVE2"),    F(23, 2, Z, 11003, "ANZAHL_AU"),
};

// The fields of DBAV, DBBE and DBSF beyond their identifiers have no names
// in the catalogue.
constexpr Feld kDBAV[] = {
    F(1, 4, T, 6930, "KENNUNG"), F(5, 1, T, 6940, "FELD2"), F(6, 8, T, 6950, "FELD3"),
};

constexpr Feld kDBBE[] = {
    F(1, 4, T, 6960, "KENNUNG"), F(5, 8, T, 6970, "FELD2"), F(13, 8, Z, 6980, "FELD3"), F(21, 8, Z, 6990, "FELD4"),
};

// VWL takes 6 places while the amounts around it take 8, so BRUTTO_SB starts at 177. The last
// place is 197.
constexpr Feld kDBLT[] = {
    F(1, 4, T, 6480, "KENNUNG"),
    F(5, 8, T, 6490, "BV_SEIT"),
    F(13, 8, T, 6500, "BV_BIS"),
    F(21, 30, T, 6510, "BV_ALS"),
    F(51, 1, T, 6520, "AUSBVERH"),
    F(52, 1, T, 6530, "VORER"),
    F(53, 8, T, 6540, "VORER_BEGINN1"),
    F(61, 8, T, 6550, "VORER_ENDE1"),
    F(69, 8, T, 6560, "VORER_BEGINN2"),
    F(77, 8, T, 6570, "VORER_ENDE2"),
    F(85, 8, Z, 6580, "AE_BMZR_MONAT"),
    F(93, 8, Z, 6590, "AE_BMZR_STUEND"),
    F(101, 5, Z, 6600, "WOECH_AZ_TARIF"),
    F(106, 8, T, 6610, "TARIFVERTRAG_VOM"),
    F(114, 20, T, 6620, "ANGABE_TARIFGEMEINSCHAFT"),
    F(134, 1, T, 6630, "MM_TARIFVERTRAG"),
    F(135, 20, T, 6640, "VERGUETGRUPPE"),
    F(155, 8, Z, 6650, "VWL_MONATLICH"),
    F(163, 8, Z, 6660, "EZ_TARIF"),
    F(171, 6, Z, 6670, "VWL"),
    F(177, 8, Z, 6680, "BRUTTO_SB"),
    F(185, 8, Z, 6690, "NETTO_SB"),
    F(193, 1, T, 6700, "MM_VERZICHT_BEITRAGSFREI"),
    F(194, 1, T, 6710, "AE_GLEITZONE"),
    F(195, 1, T, 6720, "MM_VERZICHT_BEITRGLEITZONE"),
    F(196, 1, T, 6730, "RECHTSKREIS"),
    F(197, 1, T, 6740, "AE_TARIFBEST"),
};

constexpr Feld kDBSF[] = {
    F(1, 4, T, 6760, "KENNUNG"), F(5, 8, T, 6770, "FELD2"),  F(13, 8, T, 6780, "FELD3"),
    F(21, 2, Z, 6790, "FELD4"),  F(23, 8, T, 6800, "FELD5"), F(31, 8, T, 6810, "FELD6"),
    F(39, 4, T, 6840, "FELD7"),  F(43, 8, Z, 6850, "FELD8"), F(51, 8, Z, 6860, "FELD9"),
};

constexpr Feld kDBTK[] = {
    F(1, 4, T, 6870, "KENNUNG"),     F(5, 8, Z, 6880, "BRUTTO_SOLL"), F(13, 8, Z, 6890, "NETTO_SOLL"),
    F(21, 8, Z, 6900, "TRANSFER_KUG"), F(29, 8, Z, 6910, "BRUTTO_IST"), F(37, 8, Z, 6920, "NETTO_IST"),
    F(45, 8, Z, 6921, "AUFSTOCKUNGSBETRAG"),
};

// The address part uses the same lengths as kDBANV for postcode, town, street and house number
// (10, 34, 33, 9), but it has attributes of its own and begins at 236. The block ends at 321.
constexpr Feld kDBAP[] = {
    F(1, 4, T, 8900, "KENNUNG"),
    F(5, 1, T, 8905, "ANREDE_ANSPRECHPARTNER"),
    F(6, 30, NA, 8910, "NAME_ANSPRECHPARTNER"),
    F(36, 20, NA, 8915, "TELEFON_ANSPRECHPARTNER"),
    F(56, 20, NA, 8920, "FAX_ANSPRECHPARTNER"),
    F(76, 70, NA, 8925, "EMAIL_ANSPRECHPARTNER"),
    F(146, 30, NA, 8930, "NAME1"),
    F(176, 30, NA, 8935, "NAME2"),
    F(206, 30, NA, 8940, "NAME3"),
    F(236, 10, T, 8945, "PLZ"),
    F(246, 34, NA, 8950, "ORT"),
    F(280, 33, NA, 8955, "STRASSE"),
    F(313, 9, NA, 8960, "HAUSNUMMER"),
};

constexpr Feld kDBID[] = {
    F(1, 4, T, 8980, "KENNUNG"),
    F(5, 20, T, 8985, "AKTENZEICHEN_SV"),
    F(25, 20, T, 8990, "AKTENZEICHEN_VERURSACHER"),
};

// The periods of previous incapacity the catalogue holds.
constexpr int kMaxVorerkrankungen = 96;

// A value other than J, an empty one included, counts as no cancellation.
bool IstStorno(TAuftrag* pMeldung) { return Attribut(pMeldung, zmv::kAttrStorno) == "J"; }

}  // namespace
}  // namespace zmvsatz

// Gives the number of characters a text attribute may have so that it fits wherever the tables
// write it. If several entries share an attribute, the shortest length wins. The result is 0 for
// an attribute that no text entry uses. That includes the period dates of DBVO from 11010 on,
// which FillDBVO writes without a table.
int ZMVEntgelt::SatzfeldLaenge(int nFeldId) {
  // The spans refer to the tables without copying them. The list is kept by hand: the fields of a
  // new table give length 0 until it is entered here.
  const std::span<const zmvsatz::Feld> kBloecke[] = {zmvsatz::kDBNA, zmvsatz::kDBAN, zmvsatz::kDBNAV, zmvsatz::kDBANV, zmvsatz::kDBAL, zmvsatz::kDBAE, zmvsatz::kDBZA, zmvsatz::kDBZE, zmvsatz::kDBEE, zmvsatz::kDBAW,
                                            zmvsatz::kDBFR, zmvsatz::kDBUN, zmvsatz::kDBMU, zmvsatz::kDBVOKopf, zmvsatz::kDBAV, zmvsatz::kDBBE, zmvsatz::kDBLT, zmvsatz::kDBSF, zmvsatz::kDBTK, zmvsatz::kDBAP,
                                            zmvsatz::kDBID};
  // 0 stands for "nothing found yet", which works because the entries have lengths above 0.
  // Without this case the minimum would stay at 0.
  int nLaenge = 0;
  for (const std::span<const zmvsatz::Feld> block : kBloecke)
    for (const zmvsatz::Feld& f : block)
      if (f.nAttribut == nFeldId && zmvsatz::SchreibtText(f))
        nLaenge = nLaenge == 0 ? f.nLen : std::min(nLaenge, f.nLen);
  return nLaenge;
}

// The plain Fill methods pass their arguments on with a block name and a table, and return the
// code of SchreibeBlock unchanged. They give no version flag, as their tables have one start per
// field.
int ZMVEntgelt::FillDBNA(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei) {
  return zmvsatz::SchreibeBlock(pBuffer, pMeldung, pDatei, "DBNA", zmvsatz::kDBNA);
}

int ZMVEntgelt::FillDBAN(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei) {
  return zmvsatz::SchreibeBlock(pBuffer, pMeldung, pDatei, "DBAN", zmvsatz::kDBAN);
}

// The block name is DBNA, as in FillDBNA; the table makes the difference. FillDBANV does the same
// with DBAN.
int ZMVEntgelt::FillDBNAV(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei) {
  return zmvsatz::SchreibeBlock(pBuffer, pMeldung, pDatei, "DBNA", zmvsatz::kDBNAV);
}

int ZMVEntgelt::FillDBANV(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei) {
  return zmvsatz::SchreibeBlock(pBuffer, pMeldung, pDatei, "DBAN", zmvsatz::kDBANV);
}

// Unlike the plain blocks, this one can be left out, depends on the version and changes values for
// a cancellation.
int ZMVEntgelt::FillDBAL(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei) {
  // Must come first: the lines below already read the message and empty the buffer. A code other
  // than 0 ends the method here.
  if (int rc = zmvsatz::Pruefe(pBuffer, pMeldung, pDatei)) return rc;
  // Without a sender name there is no DBAL. The buffer is emptied so that no earlier content is
  // taken for this block, and 0 tells the caller that this is not an error.
  if (zmvsatz::Attribut(pMeldung, zmv::kAttrAbsenderName).IsEmpty()) {
    pBuffer->Empty();
    return 0;
  }
  bool bStorno = zmvsatz::IstStorno(pMeldung);
  bool bAb900 = m_Func.GetEELVersion() >= 900;
  return zmvsatz::SchreibeBlock(pBuffer, pMeldung, pDatei, "DBAL", zmvsatz::kDBAL, bAb900, [bStorno](zmvsatz::Werte& w) {
    // A cancellation carries the end of employment as zeros when it has none.
    if (bStorno) {
      // Eight zeros fill the eight places of the date. The two dates are tested separately, so a
      // cancellation with 2092 filled and 2094 empty keeps the first and gets zeros for the
      // second.
      if (w[2092].IsEmpty()) w[2092] = "00000000";
      if (w[2094].IsEmpty()) w[2094] = "00000000";
    }
  });
}

int ZMVEntgelt::FillDBAE(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei) {
  bool bAb900 = m_Func.GetEELVersion() >= 900;
  // The lambda captures this because SetzeFeldwerteFix is called on the object. It takes the
  // values by reference, so its changes apply to the values themselves.
  return zmvsatz::SchreibeBlock(pBuffer, pMeldung, pDatei, "DBAE", zmvsatz::kDBAE, bAb900, [this](zmvsatz::Werte& w) {
    // Agreed pay equal to the pay of the period is not repeated.
    SetzeFeldwerteFix(PtString(), 2320, w[2320], 0, w[2280]);
    SetzeFeldwerteFix(PtString(), 2330, w[2330], 0, w[2290]);
    // If 2420 is filled and 2440 is empty, 2440 takes over the value of 2430. With 2420 = 100,
    // 2430 = 250 and 2440 empty, 2440 becomes 250. A 2440 that is already filled is kept, and
    // without 2420 nothing is copied.
    if (!w[2420].IsEmpty() && w[2440].IsEmpty()) w[2440] = w[2430];
  });
}

int ZMVEntgelt::FillDBZA(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei) {
  bool bAb900 = m_Func.GetEELVersion() >= 900;
  // The flag is also captured by the lambda, since the rule for the overtime fields depends on it.
  return zmvsatz::SchreibeBlock(pBuffer, pMeldung, pDatei, "DBZA", zmvsatz::kDBZA, bAb900, [bAb900](zmvsatz::Werte& w) {
    // From version 900 the overtime of months 2 and 3 goes together or not
    // at all.
    if (bAb900 && (w[2541].IsEmpty() || w[2571].IsEmpty())) {
      // With 2541 = 10 and 2571 empty, the 10 is dropped too. The overtime of month 1 (2511) and
      // the dates of months 2 and 3 stay as they are. Below 900 this step is skipped and a single
      // value remains.
      w[2541].Empty();
      w[2571].Empty();
    }
  });
}

int ZMVEntgelt::FillDBZE(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei) {
  return zmvsatz::SchreibeBlock(pBuffer, pMeldung, pDatei, "DBZE", zmvsatz::kDBZE);
}

int ZMVEntgelt::FillDBEE_EEL(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei) {
  return zmvsatz::SchreibeBlock(pBuffer, pMeldung, pDatei, "DBEE", zmvsatz::kDBEE);
}

int ZMVEntgelt::FillDBAW(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei) {
  return zmvsatz::SchreibeBlock(pBuffer, pMeldung, pDatei, "DBAW", zmvsatz::kDBAW);
}

int ZMVEntgelt::FillDBFR(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei) {
  return zmvsatz::SchreibeBlock(pBuffer, pMeldung, pDatei, "DBFR", zmvsatz::kDBFR);
}

int ZMVEntgelt::FillDBUN(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei) {
  return zmvsatz::SchreibeBlock(pBuffer, pMeldung, pDatei, "DBUN", zmvsatz::kDBUN);
}

// The flag selects the column of starts in kDBMU; the values need no adjustment, so no lambda is
// passed.
int ZMVEntgelt::FillDBMU(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei) {
  return zmvsatz::SchreibeBlock(pBuffer, pMeldung, pDatei, "DBMU", zmvsatz::kDBMU, m_Func.GetEELVersion() >= 900);
}

// Builds the block by hand because its length depends on the message: the count is checked first,
// then the writer is sized, then the head and one entry per period are written. The buffer gets
// the result at the very end.
int ZMVEntgelt::FillDBVO(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei) {
  if (int rc = zmvsatz::Pruefe(pBuffer, pMeldung, pDatei)) return rc;
  bool bAb900 = m_Func.GetEELVersion() >= 900;
  zmvsatz::Werte werte(pMeldung, zmvsatz::kDBVOKopf);
  bool bNegativ = false;
  PtString sAnzahl = BufferWriter::ZiffernAusText(werte.Get(11003), bNegativ);
  // The length is tested before the conversion, so a long row of digits never reaches ToLong. 100
  // fails for its three digits, 97 for exceeding the limit, and 96 passes. Two digits are also
  // what ANZAHL_AU can hold.
  if (bNegativ || sAnzahl.Len() > 2 || sAnzahl.ToLong() > zmvsatz::kMaxVorerkrankungen) {
    // The caller gets an empty buffer along with the error code, not the content of an earlier
    // block.
    pBuffer->Empty();
    GetMessageQueue() << error << "Satz DBVO, Feld ANZAHL_AU: Die Anzahl der Vorerkrankungszeiten "
                      << werte.Get(11003) << " liegt nicht zwischen 0 und " << zmvsatz::kMaxVorerkrankungen
                      << ". Der Satz wird nicht geschrieben." << endl;
    return SATZ_FEHLERHAFT;
  }
  int nAnzahl = static_cast<int>(sAnzahl.ToLong());
  // Width of one period: two dates and one group of flag and two dates make 8 + 8 + 1 + 8 + 8 =
  // 33; a second such group adds 17 and gives 50. It must agree with the places written in the
  // loop.
  int nEintrag = bAb900 ? 50 : 33;
  // Two periods from version 900 on need 24 + 2 * 50 = 124 places, below 900 they need 24 + 2 * 33
  // = 90.
  BufferWriter bw("DBVO", zmvsatz::Laenge(zmvsatz::kDBVOKopf, bAb900) + nAnzahl * nEintrag);
  Baue(bw, zmvsatz::kDBVOKopf, bAb900, werte);
  for (int i = 0; i < nAnzahl; ++i) {
    // Place 25 is the first behind the head. The second period (i = 1) starts at 75 from version
    // 900 on and at 58 before.
    int nPos = 25 + nEintrag * i;
    // Begin and end of a period are neighbouring attributes: 11010 and 11011 for the first, 11200
    // and 11201 for the 96th. They are read straight from the message because kDBVOKopf has no
    // entries for them.
    bw.Add(nPos, 8, zmvsatz::Attribut(pMeldung, 11010 + 2 * i), BufferWriter::LINKS, ' ');
    bw.Add(nPos + 8, 8, zmvsatz::Attribut(pMeldung, 11011 + 2 * i), BufferWriter::LINKS, ' ');
    // This group is fixed zeros and takes nothing from the message, but it has to be written to
    // fill places 17 to 32 of the entry, counted from nPos.
    bw.Add(nPos + 16, 1, PtString("0"));
    bw.Add(nPos + 17, 8, PtString("00000000"));
    bw.Add(nPos + 25, 8, PtString("00000000"));
    if (bAb900) {
      // The second group fills offsets 33 to 49 and brings the entry to its 50 places.
      bw.Add(nPos + 33, 1, PtString("0"));
      bw.Add(nPos + 34, 8, PtString("00000000"));
      bw.Add(nPos + 42, 8, PtString("00000000"));
    }
  }
  return zmvsatz::Uebernimm(bw, pBuffer);
}

int ZMVEntgelt::FillDBAV(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei) {
  return zmvsatz::SchreibeBlock(pBuffer, pMeldung, pDatei, "DBAV", zmvsatz::kDBAV);
}

int ZMVEntgelt::FillDBBE(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei) {
  return zmvsatz::SchreibeBlock(pBuffer, pMeldung, pDatei, "DBBE", zmvsatz::kDBBE);
}

int ZMVEntgelt::FillDBLT(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei) {
  return zmvsatz::SchreibeBlock(pBuffer, pMeldung, pDatei, "DBLT", zmvsatz::kDBLT);
}

int ZMVEntgelt::FillDBSF(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei) {
  return zmvsatz::SchreibeBlock(pBuffer, pMeldung, pDatei, "DBSF", zmvsatz::kDBSF);
}

int ZMVEntgelt::FillDBTK(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei) {
  return zmvsatz::SchreibeBlock(pBuffer, pMeldung, pDatei, "DBTK", zmvsatz::kDBTK);
}

int ZMVEntgelt::FillDBAP(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei) {
  return zmvsatz::SchreibeBlock(pBuffer, pMeldung, pDatei, "DBAP", zmvsatz::kDBAP);
}

int ZMVEntgelt::FillDBID(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei) {
  return zmvsatz::SchreibeBlock(pBuffer, pMeldung, pDatei, "DBID", zmvsatz::kDBID);
}
