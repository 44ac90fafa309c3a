// The message records of employment certificates: DSAB (form type 2121),
// DSEU (2222) and DSNE (the secondary-income certificate). They share a
// head of 160 characters; the tails carry the presence flags and the counts
// of the blocks.
#include "zmventgelt/satzlayout.h"
#include "zmventgelt/zmventgelt.h"

namespace zmvsatz {
namespace {

// Stands for the stretches of the head that carry no value: 7 characters at position 20 or 18,
// depending on the version, and 7 at 69.
const PtString kLeerBea;

// Tails from BEA version 12015 on.
constexpr Feld kDSABTail[] = {
    F(161, 1, T, 8110, "MM_AG"),        F(162, 1, T, 8120, "MM_AB"),       F(163, 2, Z, 72100, "DBSE_ANZAHL"),
    K(165, 2, "00", "KONSTANTE1"),      K(167, 1, "J", "KONSTANTE2"),      F(168, 2, Z, 87001, "DBSB_ANZAHL"),
    F(170, 2, Z, 73500, "DBAZ_ANZAHL"), F(172, 2, Z, 74000, "DBEN_ANZAHL"), F(174, 2, Z, 75790, "BEADBFZ_ANZAHL"),
    F(176, 1, T, 8180, "MM_HA"),        K(177, 1, "J", "KONSTANTE3"),
};

// 14 characters, 161 to 174. The newer tail writes "00" where this one has the DBSV count and then
// inserts "J" and the DBSB count, so the fields from DBAZ_ANZAHL on lie 3 further there (167
// becomes 170).
constexpr Feld kDSABTailVor12015[] = {
    F(161, 1, T, 8110, "MM_AG"),        F(162, 1, T, 8120, "MM_AB"),          F(163, 2, Z, 72100, "DBSE_ANZAHL"),
    F(165, 2, Z, 73000, "DBSV_ANZAHL"), F(167, 2, Z, 73500, "DBAZ_ANZAHL"),    F(169, 2, Z, 74000, "DBEN_ANZAHL"),
    F(171, 2, Z, 75790, "BEADBFZ_ANZAHL"), F(173, 1, T, 8180, "MM_HA"),       K(174, 1, "J", "KONSTANTE"),
};

// Same as kDSABTail up to 169 except for the flags' attributes; then come the counts of DBEZ and
// DBEE. There is no MM_HA, so the record ends at 176.
constexpr Feld kDSEUTail[] = {
    F(161, 1, T, 8800, "MM_AG"),        F(162, 1, T, 8810, "MM_AB"),       F(163, 2, Z, 72100, "DBSE_ANZAHL"),
    K(165, 2, "00", "KONSTANTE1"),      K(167, 1, "J", "KONSTANTE2"),      F(168, 2, Z, 87001, "DBSB_ANZAHL"),
    F(170, 2, Z, 85000, "DBEZ_ANZAHL"), F(172, 2, Z, 86000, "DBEE_ANZAHL"), F(174, 2, Z, 75790, "BEADBFZ_ANZAHL"),
    K(176, 1, "J", "KONSTANTE3"),
};

// Has no DBSE count: the DBSV count follows the flags directly.
constexpr Feld kDSEUTailVor12015[] = {
    F(161, 1, T, 8800, "MM_AG"),        F(162, 1, T, 8810, "MM_AB"),          F(163, 2, Z, 73000, "DBSV_ANZAHL"),
    F(165, 2, Z, 85000, "DBEZ_ANZAHL"), F(167, 2, Z, 86000, "DBEE_ANZAHL"),    F(169, 2, Z, 75790, "BEADBFZ_ANZAHL"),
    K(171, 1, "J", "KONSTANTE"),
};

// Holds flags and constants but no counts. The two characters at 164 keep the place of the older
// DBSV count, while MM_HN moves from 167 to 168.
constexpr Feld kDSNETail[] = {
    F(161, 1, T, 84100, "MM_AG"), F(162, 1, T, 84101, "MM_AB"),     F(163, 1, T, 84102, "MM_NE"),
    K(164, 2, "", "LEER"),        K(166, 1, "J", "KONSTANTE1"),     K(167, 1, "J", "KONSTANTE2"),
    F(168, 1, T, 84105, "MM_HN"),
};

constexpr Feld kDSNETailVor12015[] = {
    F(161, 1, T, 84100, "MM_AG"),       F(162, 1, T, 84101, "MM_AB"), F(163, 1, T, 84102, "MM_NE"),
    F(164, 2, Z, 73000, "DBSV_ANZAHL"), F(166, 1, T, 84104, "MM_NB"), F(167, 1, T, 84105, "MM_HN"),
};

// Travels as an int through FillBEAMeldesatz. A new value needs its own case for the tail and its
// own identifier, since everything other than DSAB and DSEU is labelled DSNE.
enum class Satz { DSAB, DSEU, DSNE };

// The payroll office's employer number: up to 8 digits zero-filled on the
// left; blanks when it is no number of at least 1.
PtString Abrechnungsstelle(TAuftrag* pMeldung) {
  // "1234567" becomes "01234567". An empty value is left out of the loop, and one longer than 8
  // digits is not cut.
  PtString s = Attribut(pMeldung, 1640);
  while (!s.IsEmpty() && s.Len() < 8) s.Insert(0, "0");
  return s.ToLong() < 1 ? PtString() : s;
}

// The other two dates are fetched only because GetTermine fills all three.
PtDateTime ErsterTermin(TAuftrag* pAuftrag) {
  PtDateTime termin = PtDateTime::Null(), von = PtDateTime::Null(), bis = PtDateTime::Null();
  pAuftrag->GetTermine(termin, von, bis);
  return termin;
}

}  // namespace
}  // namespace zmvsatz

// Writes the head field by field, then lets Baue add the tail from its table. A non-zero result of
// Pruefe ends the method before any attribute is read.
int ZMVEntgelt::FillBEAMeldesatz(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei, int nSatz) {
  if (int rc = zmvsatz::Pruefe(pBuffer, pMeldung, pDatei)) return rc;
  const zmvsatz::Satz eSatz = static_cast<zmvsatz::Satz>(nSatz);
  const char* pszKennung = eSatz == zmvsatz::Satz::DSAB ? "DSAB" : eSatz == zmvsatz::Satz::DSEU ? "DSEU" : "DSNE";
  // Read once, so that head and tail follow the same version.
  const bool bAb12015 = zmvsatz::GetBeaStand() != zmvsatz::BeaStand::Vor12015;

  // The client's setting names the sender before the message's own field.
  PtString sAbsender = zmvsatz::Attribut(pMeldung, 1520);
  const PtString sEinstellung = GetAbsenderBetriebsnummer(pMeldung);
  if (!sEinstellung.IsEmpty()) sAbsender = sEinstellung;

  std::span<const zmvsatz::Feld> tail;
  switch (eSatz) {
    // The two tables have different sizes and thus different types; the explicit span gives the
    // conditional a common type.
    case zmvsatz::Satz::DSAB: tail = bAb12015 ? std::span<const zmvsatz::Feld>(zmvsatz::kDSABTail) : zmvsatz::kDSABTailVor12015; break;
    case zmvsatz::Satz::DSEU: tail = bAb12015 ? std::span<const zmvsatz::Feld>(zmvsatz::kDSEUTail) : zmvsatz::kDSEUTailVor12015; break;
    case zmvsatz::Satz::DSNE: tail = bAb12015 ? std::span<const zmvsatz::Feld>(zmvsatz::kDSNETail) : zmvsatz::kDSNETailVor12015; break;
  }

  // The new DSAB tail has 17 characters, which makes a record of 177.
  BufferWriter bw(pszKennung, 160 + Laenge(tail, false));
  bw.Add(1, 4, PtString(pszKennung));
  // The version number at 5 pushes "ALG" and the sender two positions on. The older head has "01"
  // at 25 instead, so both heads reach 26 and everything from 27 on is shared.
  if (bAb12015) {
    bw.Add(5, 2, zmvsatz::Attribut(pMeldung, 1540), BufferWriter::LINKS, ' ', "VERSIONS_NR");
    bw.Add(7, 5, PtString("ALG  "));
    bw.AddZahl(12, 8, sAbsender, "BBNR_ABSENDER");
    bw.Add(20, 7, zmvsatz::kLeerBea);
  } else {
    bw.Add(5, 5, PtString("ALG  "));
    bw.AddZahl(10, 8, sAbsender, "BBNR_ABSENDER");
    bw.Add(18, 7, zmvsatz::kLeerBea);
    bw.Add(25, 2, PtString("01"));
  }
  zmvsatz::AddZeitstempel(bw, 27, zmvsatz::ErsterTermin(pMeldung), "DATUM_ERSTELLUNG");
  bw.Add(47, 1, PtString("0"));
  bw.Add(48, 1, PtString("0"));
  // Taken from the shared kBeaVSNR entry because BEASatzfeldLaenge reads the same length; it has
  // to fit between 48 and 61.
  bw.Add(zmvsatz::kBeaVSNR.nPos, zmvsatz::kBeaVSNR.nLen, zmvsatz::Attribut(pMeldung, zmvsatz::kBeaVSNR.nAttribut),
         BufferWriter::LINKS, ' ', zmvsatz::kBeaVSNR.pszName);
  bw.AddZahl(61, 8, zmvsatz::Attribut(pMeldung, 1600), "BBNR_VU");
  bw.Add(69, 7, zmvsatz::kLeerBea);
  bw.Add(76, 20, zmvsatz::Attribut(pMeldung, 1610), BufferWriter::LINKS, ' ', "AKTENZEICHEN_VERURSACHER");
  // The 8 digits stand on the left of 15 characters, with blanks behind them.
  bw.AddVoll(96, 15, zmvsatz::Abrechnungsstelle(pMeldung), BufferWriter::LINKS, ' ', "BBNR_ABRECHNUNGS_STELLE");
  bw.Add(111, 40, zmvsatz::Attribut(pMeldung, 1630), BufferWriter::LINKS, ' ', "DATENSATZ_ID");
  // The secondary-income certificate keeps its start of employment as a
  // number of its own.
  if (bAb12015 && eSatz == zmvsatz::Satz::DSNE)
    bw.AddZahl(151, 8, zmvsatz::Attribut(pMeldung, 84106), "AVBEG");
  else
    bw.Add(151, 8, zmvsatz::Attribut(pMeldung, 8100), BufferWriter::LINKS, ' ', "AVBEG");
  bw.Add(159, 1, zmvsatz::Attribut(pMeldung, 1740), BufferWriter::LINKS, ' ', "MM_NAME");
  bw.Add(160, 1, zmvsatz::Attribut(pMeldung, 1750), BufferWriter::LINKS, ' ', "MM_ANSCHRIFT");
  // The same table supplies both the attributes to read and the positions to write.
  Baue(bw, tail, false, zmvsatz::Werte(pMeldung, tail));
  return zmvsatz::Uebernimm(bw, pBuffer);
}

int ZMVEntgelt::FillDSAB(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei) {
  return FillBEAMeldesatz(pBuffer, pMeldung, pDatei, static_cast<int>(zmvsatz::Satz::DSAB));
}

int ZMVEntgelt::FillDSEU(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei) {
  return FillBEAMeldesatz(pBuffer, pMeldung, pDatei, static_cast<int>(zmvsatz::Satz::DSEU));
}

int ZMVEntgelt::FillDSNE(PtString* pBuffer, TAuftrag* pMeldung, TAuftrag* pDatei) {
  return FillBEAMeldesatz(pBuffer, pMeldung, pDatei, static_cast<int>(zmvsatz::Satz::DSNE));
}
