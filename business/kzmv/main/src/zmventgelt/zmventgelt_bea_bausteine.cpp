// Data blocks of employment-certificate messages: employer, place of
// employment, tax and social-insurance data, working time, pay, leave,
// absences, home work and the end of the employment. Most of them are
// repeat groups; the largest repetitions are those the certificate fills.
#include <algorithm>

#include "bbase/zmvauftrag.h"
#include "zmventgelt/satzlayout.h"
#include "zmventgelt/zmventgelt.h"

namespace zmvsatz {
namespace {

// A field of a repeat group read from its attribute + the block's index.
constexpr Feld W(int nPos, int nLen, Form eForm, int nAttribut, const char* pszName) {
  // Both positions are equal, so the field does not move between layouts, and there is no constant
  // text. The final true sets bJeBlock, by which BEASatzfeldLaenge accepts a whole range of
  // attributes for the field instead of a single one.
  return {nPos, nPos, nLen, eForm, nAttribut, pszName, "", true};
}

// The repetitions the certificate fills at most.
constexpr int kMaxDBSE = 12;
// The limits have to stay below 100: the fields of a group are numbered in steps of 100, so a
// higher index would reach the attributes of the next field, and the count fields in the message
// tails have two digits.
constexpr int kMaxDBSB = 60;
constexpr int kMaxDBAZ = 42;
// The catalogue has 25 months of DBEN (the later fields of the 25th stay
// empty); the count field holds them.
constexpr int kMaxDBEN = 25;
constexpr int kMaxBEADBFZ = 60;
constexpr int kMaxDBEZ = 60;
constexpr int kMaxDBEE = 24;
// Applies from version 12015 on; the older layout writes DBNE as a single block.
constexpr int kMaxDBNE = 24;
// DBSV has no catalogue rows; its count field has two digits.
constexpr int kMaxDBSV = 99;

// A single block of 533 characters. The two constants without text keep positions 35 to 94
// occupied, so the country code stays at 95.
constexpr Feld kDBAG[] = {
    F(1, 4, T, 7000, "KENNUNG"),   F(5, 30, NA, 7010, "NAME1AG"),  K(35, 30, "", "LEER1"),
    K(65, 30, "", "LEER2"),        F(95, 3, T, 7020, "AGLDKZ"),   F(98, 10, T, 7030, "AGPLZ"),
    F(108, 34, NA, 7040, "AGORT"),  F(142, 33, NA, 7050, "AGSTR"),  F(175, 9, NA, 7060, "AGHAUSNR"),
    F(184, 40, NA, 7070, "AGADRZU"), F(224, 60, NA, 7080, "AGAPE"), F(284, 60, NA, 7090, "AGAPP"),
    F(344, 25, NA, 7100, "AGTELE"), F(369, 25, NA, 7110, "AGTELP"), F(394, 70, NA, 7120, "AGMAILE"),
    F(464, 70, NA, 7130, "AGMAILP"),
};

// A single block of 51 characters, the same for all versions.
constexpr Feld kDBAB[] = {
    F(1, 4, T, 7170, "KE"), F(5, 3, T, 7180, "BORTLDKZ"), F(8, 10, T, 7190, "BPLZ"), F(18, 34, NA, 7200, "BORT"),
};

// KE is a plain field, so each repetition takes it from the same attribute 7210, while the W
// fields move on with the block's index. KINDFRB has three digits here, which puts the date at 13
// and the end of the block at 20.
constexpr Feld kDBSE[] = {
    F(1, 4, T, 7210, "KE"),         W(5, 1, Z, 72200, "STKL"),          W(6, 4, Z, 72300, "FKT"),
    W(10, 3, Z, 72400, "KINDFRB"), W(13, 8, T, 72500, "AESTEDATBEG"),
};

// KINDFRB has only two digits, so the date starts at 12 and a block is 19 characters long.
// FillDBSE chooses between the two tables.
constexpr Feld kDBSEVor12015[] = {
    F(1, 4, T, 7210, "KE"),         W(5, 1, Z, 72200, "STKL"),          W(6, 4, Z, 72300, "FKT"),
    W(10, 2, Z, 72400, "KINDFRB"), W(12, 8, T, 72500, "AESTEDATBEG"),
};

// A single block of 29 characters. FillDBSA overwrites the value of 88011 for one form type before
// it is written.
constexpr Feld kDBSA[] = {
    F(1, 4, T, 88000, "KE"),      F(5, 4, T, 88010, "BYGRA"),      F(9, 3, T, 88011, "PERSGRA"),
    F(12, 1, T, 88012, "KNAPPRV"), F(13, 8, Z, 88013, "KNAPPRVBEG"), F(21, 9, T, 88014, "TTSC"),
};

// 19 characters for each repetition. The group numbers its fields from 87100, and its count is
// 87001 because 87000 is already the identifier.
constexpr Feld kDBSB[] = {
    F(1, 4, T, 87000, "KE"), W(5, 8, T, 87100, "PERSBYGRBEG"), W(13, 4, T, 87200, "BYGRB"), W(17, 3, T, 87300, "PERSGRB"),
};

// 27 characters for each repetition. The tails before 12015 carry the count of this group; from
// 12015 on DSAB and DSEU have the constant "00" in its place and DSNE has an empty field.
constexpr Feld kDBSV[] = {
    F(1, 4, T, 7300, "KE"),       W(5, 4, T, 73100, "WERT1"), W(9, 8, T, 73200, "WERT2"),
    W(17, 3, T, 73300, "WERT3"), W(20, 8, T, 73400, "WERT4"),
};

// 22 characters for each repetition, the same for all versions. Its count appears in the DSAB
// tails, not in those of DSEU, which have DBEZ instead.
constexpr Feld kDBAZ[] = {
    F(1, 4, T, 7350, "KE"),        W(5, 4, Z, 73600, "AZWOECH"), W(9, 4, Z, 73700, "AZVG"),
    W(13, 2, Z, 73800, "AZAEGR"), W(15, 8, T, 73900, "AZAEBEG"),
};

// ATDUWOE has three digits from 12015 on, so a repetition ends at 25. It is the last field, hence
// nothing behind it moves.
constexpr Feld kDBEZ[] = {
    F(1, 4, T, 8500, "KE"),          W(5, 4, Z, 85100, "AZWOECH"),   W(9, 2, Z, 85200, "AZAEGR"),
    W(11, 8, T, 85300, "AZAEBEG"),  W(19, 4, Z, 85400, "AZDUWOECH"), W(23, 3, Z, 85500, "ATDUWOE"),
};

// Differs from kDBEZ only in the single digit of ATDUWOE; a repetition ends at 23.
constexpr Feld kDBEZVor12015[] = {
    F(1, 4, T, 8500, "KE"),          W(5, 4, Z, 85100, "AZWOECH"),   W(9, 2, Z, 85200, "AZAEGR"),
    W(11, 8, T, 85300, "AZAEBEG"),  W(19, 4, Z, 85400, "AZDUWOECH"), W(23, 1, Z, 85500, "ATDUWOE"),
};

// Keeps the 123 characters and all positions of the older layout. The fields that are no longer
// read (74300, 74400, 74500, 75000 and 75100) are replaced by constants of the same length: blanks
// at 21, zeros at 31, 41, 81 and 83. Removing one of these constants would leave its place without
// the expected filling.
constexpr Feld kDBEN[] = {
    F(1, 4, T, 7400, "KE"),
    W(5, 8, T, 74100, "MONATBEG"),
    W(13, 8, T, 74200, "MONATEND"),
    K(21, 9, "", "LEER"),
    W(30, 1, T, 74600, "KENNZRK"),
    K(31, 10, "0000000000", "NULL1"),
    K(41, 10, "0000000000", "NULL2"),
    W(51, 10, Z, 74700, "SVBREGLF"),
    W(61, 10, Z, 74800, "SVBREGE"),
    W(71, 10, Z, 74900, "FIBR"),
    K(81, 2, "00", "NULL3"),
    K(83, 10, "0000000000", "NULL4"),
    W(93, 3, Z, 75200, "TATSURLTAGE"),
    W(96, 10, Z, 75300, "URLEG"),
    W(106, 1, Z, 75400, "URLEGGEZ"),
    W(107, 1, T, 75500, "MIA"),
    W(108, 8, T, 75600, "MIABEG"),
    W(116, 8, T, 75700, "MIAEND"),
};

// Reads the attributes that the newer layout replaces by constants. TATSURLTAGE also differs: its
// form is ZahlOderLeer here and Z there, so the tables cannot be merged by looking at the
// positions alone.
constexpr Feld kDBENVor12015[] = {
    F(1, 4, T, 7400, "KE"),
    W(5, 8, T, 74100, "MONATBEG"),
    W(13, 8, T, 74200, "MONATEND"),
    W(21, 9, T, 74300, "FELD4"),
    W(30, 1, T, 74600, "KENNZRK"),
    W(31, 10, Z, 74400, "FELD6"),
    W(41, 10, Z, 74500, "FELD7"),
    W(51, 10, Z, 74700, "SVBREGLF"),
    W(61, 10, Z, 74800, "SVBREGE"),
    W(71, 10, Z, 74900, "FIBR"),
    W(81, 2, Z, 75000, "FELD11"),
    W(83, 10, Z, 75100, "FELD12"),
    W(93, 3, Form::ZahlOderLeer, 75200, "TATSURLTAGE"),
    W(96, 10, Z, 75300, "URLEG"),
    W(106, 1, Z, 75400, "URLEGGEZ"),
    W(107, 1, T, 75500, "MIA"),
    W(108, 8, T, 75600, "MIABEG"),
    W(116, 8, T, 75700, "MIAEND"),
};

// The 22 zeros at 50 cover three older fields of 2, 10 and 10 characters in one constant, so a
// repetition is 71 characters long in both layouts.
constexpr Feld kBeaDBEE[] = {
    F(1, 4, T, 8600, "KE"),           W(5, 8, T, 86100, "MONATBEGEU"), W(13, 8, T, 86200, "MONATENDEU"),
    K(21, 9, "", "LEER"),             W(30, 10, Z, 86400, "STBREGLFEU"), W(40, 10, Z, 86500, "STBREGSOEU"),
    K(50, 22, "0000000000000000000000", "NULL"),
};

// Still reads 86300 and 86600 to 86800, for which the newer layout has constants.
constexpr Feld kDBEEVor12015[] = {
    F(1, 4, T, 8600, "KE"),            W(5, 8, T, 86100, "MONATBEGEU"),   W(13, 8, T, 86200, "MONATENDEU"),
    W(21, 9, T, 86300, "FELD4"),       W(30, 10, Z, 86400, "STBREGLFEU"), W(40, 10, Z, 86500, "STBREGSOEU"),
    W(50, 2, Z, 86600, "FELD7"),       W(52, 10, Z, 86700, "FELD8"),      W(62, 10, Z, 86800, "FELD9"),
};

// From version 12016 on with the expense allowance at position 98.
constexpr Feld kDBNE[] = {
    K(1, 4, "DBNE", "KE"),           F(5, 8, T, 83001, "AUSTRITT"),    W(13, 8, T, 83100, "MONATBEG"),
    W(21, 8, T, 83200, "MONATEND"), K(29, 9, "", "LEER"),              W(38, 10, Z, 83400, "SVBREGLF"),
    W(48, 10, Z, 83500, "SVBREGE"), W(58, 8, T, 83600, "SVBREGEBEG"),  W(66, 8, T, 83700, "SVBREGEEND"),
    W(74, 10, Z, 83800, "NETTOLFD"), W(84, 10, Z, 10000, "NETTOEINMAL"), W(94, 4, Z, 83900, "AZWOECH"),
    F(98, 1, T, 10160, "TTAUFENT"), F(99, 1, T, 84000, "BVUNVFORT"),   F(100, 1, T, 10100, "BVUNVFORTU"),
};

// Equals kDBNE except at 98, where an empty constant holds the place of TTAUFENT. BVUNVFORT and
// BVUNVFORTU therefore stay at 99 and 100 in both versions.
constexpr Feld kDBNE12015[] = {
    K(1, 4, "DBNE", "KE"),           F(5, 8, T, 83001, "AUSTRITT"),    W(13, 8, T, 83100, "MONATBEG"),
    W(21, 8, T, 83200, "MONATEND"), K(29, 9, "", "LEER"),              W(38, 10, Z, 83400, "SVBREGLF"),
    W(48, 10, Z, 83500, "SVBREGE"), W(58, 8, T, 83600, "SVBREGEBEG"),  W(66, 8, T, 83700, "SVBREGEEND"),
    W(74, 10, Z, 83800, "NETTOLFD"), W(84, 10, Z, 10000, "NETTOEINMAL"), W(94, 4, Z, 83900, "AZWOECH"),
    K(98, 1, "", "TTAUFENT"),       F(99, 1, T, 84000, "BVUNVFORT"),   F(100, 1, T, 10100, "BVUNVFORTU"),
};

// Before 12015 one block without count.
constexpr Feld kDBNEVor12015[] = {
    K(1, 4, "DBNE", "KE"),           F(5, 8, T, 83001, "AUSTRITT"),  F(13, 8, T, 83100, "MONATBEG"),
    F(21, 8, T, 83200, "MONATEND"), F(29, 9, T, 83300, "FELD5"),     F(38, 10, Z, 83400, "SVBREGLF"),
    F(48, 10, Z, 83500, "SVBREGE"), F(58, 8, T, 83600, "SVBREGEBEG"), F(66, 8, T, 83700, "SVBREGEEND"),
    F(74, 10, Z, 83800, "NETTOLFD"), F(84, 4, Z, 83900, "AZWOECH"),  F(88, 1, T, 84000, "BVUNVFORT"),
};

// Six fields of four digits behind the identifier, 28 characters together. Each has an attribute
// of its own, 84107 to 84112, so this is a single block and not a repeat group.
constexpr Feld kDBNB[] = {
    K(1, 4, "DBNB", "KE"),
    F(5, 4, Z, 84107, "ARBEITSSTUNDEN_KW1"),
    F(9, 4, Z, 84108, "ARBEITSSTUNDEN_KW2"),
    F(13, 4, Z, 84109, "ARBEITSSTUNDEN_KW3"),
    F(17, 4, Z, 84110, "ARBEITSSTUNDEN_KW4"),
    F(21, 4, Z, 84111, "ARBEITSSTUNDEN_KW5"),
    F(25, 4, Z, 84112, "ARBEITSSTUNDEN_KW6"),
};

// Each value has 8 characters, which makes a block of 20.
constexpr Feld kDBHN[] = {
    K(1, 4, "DBHN", "KE"),
    F(5, 8, T, 84113, "AUSGABE_HEIMARBEIT"),
    F(13, 8, T, 84114, "ABLIEFERUNG_HEIMARBEIT"),
};

// Takes the same two attributes as kDBHN but gives each 40 characters, which makes a block of 84.
// BEASatzfeldLaenge looks at kDBHN only and so reports the shorter length for both.
constexpr Feld kDBHNVor12015[] = {
    K(1, 4, "DBHN", "KE"),
    F(5, 40, T, 84113, "AUSGABE_HEIMARBEIT"),
    F(45, 40, T, 84114, "ABLIEFERUNG_HEIMARBEIT"),
};

// A single block of 7 characters for all versions.
constexpr Feld kDBHA[] = {
    F(1, 4, T, 7610, "KE"),
    F(5, 3, Z, 7620, "URLTAGE"),
};

// 22 characters for each repetition. The kind of absence stands between its first and last date,
// so the order of the attributes follows the positions.
constexpr Feld kBEADBFZ[] = {
    F(1, 4, T, 7579, "KE"),          W(5, 8, T, 75800, "FEHLBEG"),
    W(13, 2, Z, 75900, "FEHLART"),  W(15, 8, T, 76000, "FEHLEND"),
};

// DBKE in both layouts. Before 12015 position 39 is worked out from 7700 and
// position 108 filled by its value (both through the correction).
constexpr Feld kDBKE[] = {
    F(1, 4, T, 7630, "KE"),
    F(5, 8, T, 7640, "AVEND"),
    F(13, 8, T, 7650, "BVEND"),
    F(21, 1, T, 7660, "AVBFR"),
    F(22, 1, T, 7670, "AVBFSCHR"),
    F(23, 8, T, 7680, "AVBFURSP"),
    F(31, 8, T, 7690, "AVBFABSCHL"),
    F(39, 1, T, 7695, "VLBAV"),
    F(40, 8, T, 7700, "AVBFABVL"),
    F(48, 1, T, 7710, "AVBFRL"),
    F(49, 8, T, 7715, "AVKUEAM"),
    F(57, 1, T, 7720, "AVUWFWZ"),
    F(58, 8, T, 7730, "AVUWFWZBEG"),
    F(66, 6, T, 7740, "AVLETZTRL"),
    F(72, 1, T, 7750, "AVKUEDU"),
    F(73, 1, T, 7760, "AVKUESCH"),
    F(74, 1, T, 7770, "AVKUEBETR"),
    F(75, 1, T, 7780, "AVKUESCHUKL"),
    F(76, 1, T, 7790, "AVKUEZUST"),
    F(77, 1, T, 7800, "AVKUEAL"),
    F(78, 1, T, 7810, "AVKUEALAM"),
    F(79, 8, T, 7820, "AVAMDAT"),
    F(87, 1, T, 7830, "AVKUEZVB"),
    F(88, 1, T, 7840, "SAW"),
    F(89, 3, T, 7850, "SAWPRSC"),
    F(92, 8, T, 7860, "AGKUEAM"),
    F(100, 8, T, 7870, "AGKUEZU"),
    F(108, 3, TZ, 7880, "KF"),
    F(111, 1, T, 7890, "KFZE"),
    F(112, 1, T, 7900, "KFBZ"),
    F(113, 1, T, 7910, "KA"),
    F(114, 1, T, 7920, "KAU"),
    F(115, 1, T, 7930, "KAUAUG"),
    F(116, 1, T, 7940, "OKGL"),
    F(117, 1, T, 7950, "OKGLFG"),
    F(118, 1, T, 7960, "AVENLZ"),
    F(119, 2, Z, 7970, "AVENLZG"),
    F(121, 1, T, 7980, "ABF"),
    F(122, 10, Z, 7990, "ABFHOE"),
    F(132, 2, Z, 8000, "BETZU"),
    F(134, 1, T, 8010, "BVEGEN"),
    F(135, 8, T, 8020, "BVEGENB"),
    F(143, 1, T, 8030, "AVENUAG"),
    F(144, 8, T, 8040, "BVENUR"),
    F(152, 1, T, 8050, "AVENVL"),
    F(153, 8, T, 8060, "AVENVGB"),
    // Before 12015 (first position) the early-retirement pay has ten digits
    // and the last date is missing.
    V(161, 0, 10, Z, 8070, "AVENVG"),
    V(0, 161, 5, Z, 8070, "AVENVG"),
    V(171, 166, 1, T, 8080, "ABFMONAT"),
    V(172, 167, 1, T, 8090, "ABFGEZ"),
    V(0, 168, 8, T, 8095, "BFHG"),
};

// The layout from 12016 on, 103 characters long. BETZU at 65 is what sets it apart from 12015: the
// fields from BVEGEN on lie two positions further. AVBFURSP takes its value from 7681, outside the
// number range of the other fields.
constexpr Feld kDBKU[] = {
    F(1, 4, T, 8700, "KE"),          F(5, 8, T, 8703, "AVEND"),       F(13, 8, T, 8704, "BVEND"),
    F(21, 1, T, 8705, "AVBFR"),      F(22, 8, T, 7681, "AVBFURSP"),   F(30, 1, T, 8706, "AVUWFWZ"),
    F(31, 8, T, 8707, "AVUWFWZBEG"), F(39, 8, T, 8702, "AVKUEAM"),    F(47, 1, T, 8708, "AVKUEDU"),
    F(48, 1, T, 8709, "AVKUEBETR"),  F(49, 1, T, 8710, "AVKUESCHUKL"), F(50, 1, T, 8711, "AVKUEAL"),
    F(51, 1, T, 8712, "AVENLZ"),     F(52, 2, Z, 8713, "AVENLZG"),    F(54, 1, T, 8714, "ABF"),
    F(55, 10, Z, 8715, "ABFHOE"),    F(65, 2, Z, 8726, "BETZU"),      F(67, 1, T, 8716, "BVEGEN"),
    F(68, 8, T, 8717, "BVEGENB"),    F(76, 1, T, 8718, "AVENUAG"),    F(77, 3, TZ, 8719, "URLTAGEAV"),
    F(80, 8, TZ, 8721, "AVENUR"),    F(88, 10, Z, 8722, "UAGHOE"),    F(98, 1, T, 8720, "AVVERZ"),
    F(99, 3, Z, 8723, "KF"),         F(102, 1, T, 8724, "KFZE"),      F(103, 1, T, 8725, "KFBZ"),
};

// Without BETZU, BVEGEN follows ABFHOE directly at 65 and the block ends at 101. A change to a
// field in kDBKU usually has to be made here as well, with the positions behind 64 reduced by two.
constexpr Feld kDBKU12015[] = {
    F(1, 4, T, 8700, "KE"),          F(5, 8, T, 8703, "AVEND"),       F(13, 8, T, 8704, "BVEND"),
    F(21, 1, T, 8705, "AVBFR"),      F(22, 8, T, 7681, "AVBFURSP"),   F(30, 1, T, 8706, "AVUWFWZ"),
    F(31, 8, T, 8707, "AVUWFWZBEG"), F(39, 8, T, 8702, "AVKUEAM"),    F(47, 1, T, 8708, "AVKUEDU"),
    F(48, 1, T, 8709, "AVKUEBETR"),  F(49, 1, T, 8710, "AVKUESCHUKL"), F(50, 1, T, 8711, "AVKUEAL"),
    F(51, 1, T, 8712, "AVENLZ"),     F(52, 2, Z, 8713, "AVENLZG"),    F(54, 1, T, 8714, "ABF"),
    F(55, 10, Z, 8715, "ABFHOE"),    F(65, 1, T, 8716, "BVEGEN"),     F(66, 8, T, 8717, "BVEGENB"),
    F(74, 1, T, 8718, "AVENUAG"),    F(75, 3, TZ, 8719, "URLTAGEAV"), F(78, 8, TZ, 8721, "AVENUR"),
    F(86, 10, Z, 8722, "UAGHOE"),    F(96, 1, T, 8720, "AVVERZ"),     F(97, 3, Z, 8723, "KF"),
    F(100, 1, T, 8724, "KFZE"),      F(101, 1, T, 8725, "KFBZ"),
};

// 62 characters long. The two dates AVBFURSP and AVKUEAM are missing, so AVUWFWZ lies 8 positions
// earlier than in the later layouts and AVKUEDU 16 earlier (47 becomes 31). The block ends with
// AVVERZ, without AVENUR, UAGHOE and the KF fields.
constexpr Feld kDBKUVor12015[] = {
    F(1, 4, T, 8700, "KE"),          F(5, 8, T, 8703, "AVEND"),      F(13, 8, T, 8704, "BVEND"),
    F(21, 1, T, 8705, "AVBFR"),      F(22, 1, T, 8706, "AVUWFWZ"),   F(23, 8, T, 8707, "AVUWFWZBEG"),
    F(31, 1, T, 8708, "AVKUEDU"),    F(32, 1, T, 8709, "AVKUEBETR"), F(33, 1, T, 8710, "AVKUESCHUKL"),
    F(34, 1, T, 8711, "AVKUEAL"),    F(35, 1, T, 8712, "AVENLZ"),    F(36, 2, Z, 8713, "AVENLZG"),
    F(38, 1, T, 8714, "ABF"),        F(39, 10, Z, 8715, "ABFHOE"),   F(49, 1, T, 8716, "BVEGEN"),
    F(50, 8, T, 8717, "BVEGENB"),    F(58, 1, T, 8718, "AVENUAG"),   F(59, 3, TZ, 8719, "URLTAGEAV"),
    F(62, 1, T, 8720, "AVVERZ"),
};

// True for V12015 and for Ab12016 alike. It serves the blocks that have two layouts; DBNE and DBKU
// have three and ask GetBeaStand themselves.
bool Ab12015() { return GetBeaStand() != BeaStand::Vor12015; }

// Arrays of different sizes are different types and cannot be the two branches of a conditional:
// kBeaDBEE has 7 fields, kDBEEVor12015 has 9. As spans both have one type, and since the tables
// are constants of the namespace, a span stays valid after the call.
template <size_t N>
std::span<const Feld> Tabelle(const Feld (&felder)[N]) {
  return felder;
}

// The attributes of the repetitions of a repeat group's field lie below the
// next field's: the groups number their fields in steps of 100.
constexpr int kWiederholungsSchritt = 100;

}  // namespace
}  // namespace zmvsatz

// Finds the number of characters a text attribute has in the records by searching the newest
// layouts; the older tables are not consulted. The result is 0 when no matching text field exists.
int ZMVEntgelt::BEASatzfeldLaenge(int nFeldId) {
  // The message record's head and the data blocks.
  const std::span<const zmvsatz::Feld> kBloecke[] = {
      {&zmvsatz::kBeaVSNR, 1}, zmvsatz::kDBAG,    zmvsatz::kDBAB, zmvsatz::kDBSE, zmvsatz::kDBSA,
      zmvsatz::kDBSB,          zmvsatz::kDBSV,    zmvsatz::kDBAZ, zmvsatz::kDBEZ, zmvsatz::kDBEN,
      zmvsatz::kBeaDBEE,       zmvsatz::kDBNE,    zmvsatz::kDBNB, zmvsatz::kDBHN, zmvsatz::kDBHA,
      zmvsatz::kBEADBFZ,       zmvsatz::kDBKE,    zmvsatz::kDBKU};
  // 0 also means that nothing has been found yet, which the minimum below has to respect.
  int nLaenge = 0;
  for (const std::span<const zmvsatz::Feld> block : kBloecke)
    for (const zmvsatz::Feld& f : block) {
      // Entries that SchreibtText rejects set no limit, even if their attribute matches.
      if (!zmvsatz::SchreibtText(f)) continue;
      const int nAbstand = nFeldId - f.nAttribut;
      // A field of a repeat group matches its own attribute and the 99 above it: 72503 lies 3
      // above 72500 and belongs to AESTEDATBEG, while 72600 lies 100 above and does not. Other
      // fields match their exact attribute only.
      if (f.bJeBlock ? nAbstand < 0 || nAbstand >= zmvsatz::kWiederholungsSchritt : nAbstand != 0) continue;
      // The shortest place wins, so that a text of the returned length fits wherever the attribute
      // is written: hits of 10 and 8 characters give 8. The first hit is taken as it is, because
      // the minimum with 0 would remain 0.
      nLaenge = nLaenge == 0 ? f.nLen : std::min(nLaenge, f.nLen);
    }
  return nLaenge;
}

// One table serves all versions, so GetBeaStand is not asked here.
int ZMVEntgelt::FillDBAG(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei) {
  return zmvsatz::SchreibeBlock(pBuffer, pMeldung, pDatei, "DBAG", zmvsatz::kDBAG);
}

int ZMVEntgelt::FillDBAB(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei) {
  return zmvsatz::SchreibeBlock(pBuffer, pMeldung, pDatei, "DBAB", zmvsatz::kDBAB);
}

// The count comes from 72100, the attribute that the message tails write as DBSE_ANZAHL. Message
// and blocks thus rest on the same number, and the same pairing holds for the other groups counted
// in a tail.
int ZMVEntgelt::FillDBSE(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei) {
  return zmvsatz::SchreibeGruppe(pBuffer, pMeldung, pDatei, "DBSE", 72100, zmvsatz::kMaxDBSE,
                        zmvsatz::Ab12015() ? zmvsatz::Tabelle(zmvsatz::kDBSE) : zmvsatz::Tabelle(zmvsatz::kDBSEVor12015));
}

int ZMVEntgelt::FillDBSA(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei) {
  // The correction changes the values between reading and writing. It captures pMeldung because
  // the form type is not among the fields of kDBSA and has to be read separately.
  return zmvsatz::SchreibeBlock(pBuffer, pMeldung, pDatei, "DBSA", zmvsatz::kDBSA, false, [pMeldung](zmvsatz::Werte& w) {
    // The secondary-income certificate has no person group.
    if (zmvsatz::Attribut(pMeldung, zmv::kAttrMeldeSchluessel).ToLong() == 2323) w[88011] = "000";
  });
}

// Passes 87001 as the count, not 87000, which is the identifier of the block.
int ZMVEntgelt::FillDBSB(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei) {
  return zmvsatz::SchreibeGruppe(pBuffer, pMeldung, pDatei, "DBSB", 87001, zmvsatz::kMaxDBSB, zmvsatz::kDBSB);
}

int ZMVEntgelt::FillDBSV(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei) {
  // Only an empty WERT3 becomes "000"; a value that is present stays as it is.
  return zmvsatz::SchreibeGruppe(pBuffer, pMeldung, pDatei, "DBSV", 73000, zmvsatz::kMaxDBSV, zmvsatz::kDBSV, [](zmvsatz::Werte& w) {
    if (w[73300].IsEmpty()) w[73300] = "000";
  });
}

int ZMVEntgelt::FillDBAZ(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei) {
  return zmvsatz::SchreibeGruppe(pBuffer, pMeldung, pDatei, "DBAZ", 73500, zmvsatz::kMaxDBAZ, zmvsatz::kDBAZ);
}

// The version decides only about the width of ATDUWOE; count and limit are the same for both
// layouts.
int ZMVEntgelt::FillDBEZ(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei) {
  return zmvsatz::SchreibeGruppe(pBuffer, pMeldung, pDatei, "DBEZ", 85000, zmvsatz::kMaxDBEZ,
                        zmvsatz::Ab12015() ? zmvsatz::Tabelle(zmvsatz::kDBEZ) : zmvsatz::Tabelle(zmvsatz::kDBEZVor12015));
}

// MIA is turned into capitals in both layouts, so a small letter in the attribute does not reach
// position 107.
int ZMVEntgelt::FillDBEN(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei) {
  return zmvsatz::SchreibeGruppe(pBuffer, pMeldung, pDatei, "DBEN", 74000, zmvsatz::kMaxDBEN,
                        zmvsatz::Ab12015() ? zmvsatz::Tabelle(zmvsatz::kDBEN) : zmvsatz::Tabelle(zmvsatz::kDBENVor12015), [](zmvsatz::Werte& w) { w[75500].ToUpper(); });
}

// Both layouts give repetitions of equal length; the choice of table decides whether 86300 and
// 86600 to 86800 are read or replaced by constants.
int ZMVEntgelt::FillDBEE(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei) {
  return zmvsatz::SchreibeGruppe(pBuffer, pMeldung, pDatei, "DBEE", 86000, zmvsatz::kMaxDBEE,
                        zmvsatz::Ab12015() ? zmvsatz::Tabelle(zmvsatz::kBeaDBEE) : zmvsatz::Tabelle(zmvsatz::kDBEEVor12015));
}

// The three layouts share one correction, which puts BVUNVFORT and BVUNVFORTU into capitals. The
// table before 12015 has no field for 10100, so there only the change to 84000 shows in the block.
int ZMVEntgelt::FillDBNE(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei) {
  auto gross = [](zmvsatz::Werte& w) {
    w[84000].ToUpper();
    w[10100].ToUpper();
  };
  switch (zmvsatz::GetBeaStand()) {
    case zmvsatz::BeaStand::Vor12015:
      // A single block: MONATBEG and the pay fields are read from the base attributes, without an
      // index, and no count is consulted.
      return zmvsatz::SchreibeBlock(pBuffer, pMeldung, pDatei, "DBNE", zmvsatz::kDBNEVor12015, false, gross);
    case zmvsatz::BeaStand::V12015:
      // From here on 83000 gives the number of repetitions. AUSTRITT and the fields at 99 and 100
      // are not indexed, so they are the same in each of them.
      return zmvsatz::SchreibeGruppe(pBuffer, pMeldung, pDatei, "DBNE", 83000, zmvsatz::kMaxDBNE, zmvsatz::kDBNE12015, gross);
    case zmvsatz::BeaStand::Ab12016:
      // Leaves the switch for the return below, which uses the newest table.
      break;
  }
  return zmvsatz::SchreibeGruppe(pBuffer, pMeldung, pDatei, "DBNE", 83000, zmvsatz::kMaxDBNE, zmvsatz::kDBNE, gross);
}

int ZMVEntgelt::FillDBNB(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei) {
  return zmvsatz::SchreibeBlock(pBuffer, pMeldung, pDatei, "DBNB", zmvsatz::kDBNB);
}

// Both layouts read the same attributes; the version decides whether each gets 8 or 40 characters.
int ZMVEntgelt::FillDBHN(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei) {
  return zmvsatz::SchreibeBlock(pBuffer, pMeldung, pDatei, "DBHN", zmvsatz::Ab12015() ? zmvsatz::Tabelle(zmvsatz::kDBHN) : zmvsatz::Tabelle(zmvsatz::kDBHNVor12015));
}

int ZMVEntgelt::FillDBHA(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei) {
  return zmvsatz::SchreibeBlock(pBuffer, pMeldung, pDatei, "DBHA", zmvsatz::kDBHA);
}

// The block goes out under the name "DBFZ", without the prefix of the method. Its count 75790
// stands in the tails of both DSAB and DSEU.
int ZMVEntgelt::FillBEADBFZ(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei) {
  return SchreibeGruppe(pBuffer, pMeldung, pDatei, "DBFZ", 75790, zmvsatz::kMaxBEADBFZ, zmvsatz::kBEADBFZ);
}

// Both versions use one table, and the flag behind it selects the column of positions: true takes
// the second. A position of 0 means that the field is missing from that layout, so AVENVG is
// written with 5 digits in the new one and 10 in the old, and BFHG in the new one only. The new
// layout takes 7695 and 7880 as they are.
int ZMVEntgelt::FillDBKE(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei) {
  if (zmvsatz::Ab12015()) return zmvsatz::SchreibeBlock(pBuffer, pMeldung, pDatei, "DBKE", zmvsatz::kDBKE, true);
  return zmvsatz::SchreibeBlock(pBuffer, pMeldung, pDatei, "DBKE", zmvsatz::kDBKE, false, [](zmvsatz::Werte& w) {
    // The old layout flags an extension by its date.
    w[7695] = w[7700].ToLong() >= 1 ? "J" : "N";
    // A period of notice that is no number of at least 1 is filled with
    // blanks instead of zeros.
    PtString& sFrist = w[7880];
    // Pads to the full three characters, so no place is left for filling with zeros: an empty
    // value becomes three blanks and "0" becomes two blanks and a 0. "12" is a number of at least
    // 1 and is left to the form of the field.
    if (sFrist.ToLong() < 1)
      while (sFrist.Len() < 3) sFrist.Insert(0, " ");
  });
}

// Each version has a table of its own, but in all of them DBKU is a single block without a count
// or correction.
int ZMVEntgelt::FillDBKU(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei) {
  switch (zmvsatz::GetBeaStand()) {
    case zmvsatz::BeaStand::Vor12015:
      return zmvsatz::SchreibeBlock(pBuffer, pMeldung, pDatei, "DBKU", zmvsatz::kDBKUVor12015);
    case zmvsatz::BeaStand::V12015:
      return SchreibeBlock(pBuffer, pMeldung, pDatei, "DBKU", zmvsatz::kDBKU12015);
    // Handled after the switch, so that the method returns a value on every path.
    case zmvsatz::BeaStand::Ab12016:
      break;
  }
  return zmvsatz::SchreibeBlock(pBuffer, pMeldung, pDatei, "DBKU", zmvsatz::kDBKU);
}
