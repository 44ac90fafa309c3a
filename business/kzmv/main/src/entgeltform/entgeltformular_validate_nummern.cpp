// The check digits of the employer number (Betriebsnummer) and of the
// pension insurance number (Rentenversicherungsnummer).
#include "entgeltform/entgeltformular.h"

namespace {

bool IstZiffer(char c) { return c >= '0' && c <= '9'; }

// The digit sum of a product of a digit and a weight below 10.
int Quersumme(int nProdukt) { return nProdukt - 9 * (nProdukt / 10); }

// Employer numbers that the receivers of some reasons use without a check
// digit of their own.
bool IstSonderBetriebsnummer(int nSchluessel, const PtString& sBetrNr) {
  switch (nSchluessel) {
    case 21:
    case 23:
      return true;
    case 11:
    case 12:
      return sBetrNr == "66667777";
    case 31:
      return sBetrNr == "76641777";
    case 22:
      return sBetrNr == "22672327" || sBetrNr == "47056789";
    default:
      return false;
  }
}

bool IstBereichsnummer(int nBereich) {
  static constexpr int kBereiche[][2] = {{2, 4},   {8, 21},  {23, 26}, {28, 29}, {38, 39}, {42, 44},
                                         {48, 61}, {63, 66}, {68, 69}, {78, 82}, {89, 89}};
  for (const auto& b : kBereiche)
    if (nBereich >= b[0] && nBereich <= b[1]) return true;
  return false;
}

}  // namespace

int EntgeltFormular::ValidateBetrNr(PtString sBetrNr) {
  if (sBetrNr.Len() == 7) sBetrNr = PtString("0") + sBetrNr;
  if (sBetrNr.Len() != 8) return 1;
  if (sBetrNr == "00000000") return 0;
  if (IstSonderBetriebsnummer(GetMeldeSchluessel(), sBetrNr)) return 0;

  return PruefeBetriebsnummer(sBetrNr);
}

int EntgeltFormular::PruefeBetriebsnummer(const PtString& sBetrNr) {
  if (sBetrNr.Len() != 8) return 1;
  // The first three characters as a number, as far as they are digits.
  int nPraefix = 0;
  for (int i = 0; i < 3 && IstZiffer(sBetrNr[i]); ++i) nPraefix = nPraefix * 10 + (sBetrNr[i] - '0');
  if (nPraefix < 1 || (nPraefix >= 100 && nPraefix <= 110)) return 1;
  // An employer number is eight digits; a letter or blank among them could
  // otherwise happen to give the right check digit.
  for (int i = 0; i < 8; ++i)
    if (!IstZiffer(sBetrNr[i])) return 1;

  static constexpr int kGewichte[7] = {1, 2, 1, 2, 1, 2, 1};
  int nSumme = 0;
  for (int i = 0; i < 7; ++i) nSumme += Quersumme((sBetrNr[i] - '0') * kGewichte[i]);
  int nPruef = sBetrNr[7] - '0';
  return nPruef == nSumme % 10 || nPruef == (nSumme + 5) % 10 ? 0 : 1;
}

int EntgeltFormular::ValidateRVNr(PtString sRVNr) {
  if (sRVNr.Len() != 12) return -1;
  for (int i = 0; i < 12; ++i)
    if (i != 8 && !IstZiffer(sRVNr[i])) return -1;
  char cBuchstabe = sRVNr[8];
  if (cBuchstabe >= 'a' && cBuchstabe <= 'z') cBuchstabe = static_cast<char>(cBuchstabe - 'a' + 'A');
  if (cBuchstabe < 'A' || cBuchstabe > 'Z') return -1;
  if (!IstBereichsnummer((sRVNr[0] - '0') * 10 + (sRVNr[1] - '0'))) return -1;

  // Date of birth and area, the letter's place in the alphabet as two
  // digits, then the serial number.
  int nPlatz = cBuchstabe - 'A' + 1;
  int vZiffern[12];
  for (int i = 0; i < 8; ++i) vZiffern[i] = sRVNr[i] - '0';
  vZiffern[8] = nPlatz / 10;
  vZiffern[9] = nPlatz % 10;
  vZiffern[10] = sRVNr[9] - '0';
  vZiffern[11] = sRVNr[10] - '0';
  static constexpr int kGewichte[12] = {2, 1, 2, 5, 7, 1, 2, 1, 2, 1, 2, 1};
  int nSumme = 0;
  for (int i = 0; i < 12; ++i) nSumme += Quersumme(vZiffern[i] * kGewichte[i]);
  return sRVNr[11] - '0' == nSumme % 10 ? 0 : -1;
}
