// Bringing the values of a certificate into record form ("JJJJMMTT" dates,
// "J"/"N", amounts in cents without separators), and the conversions
// between the date texts of forms, payroll values and records.
#include "entgeltform/entgeltformular_format.h"

#include <cstdlib>
#include <vector>

#include "bbase/sprintfclocale.h"
#include "bbase/zmvsplitstring.h"
#include "entgeltform/entgeltformular.h"
#include "vakit/strmfmt.h"

namespace {

// The texts between the dots, as they stand.
std::vector<PtString> Teile(const PtString& sText) {
  std::vector<PtString> v;
  ZMVSplitString teile(sText, ".");
  PtString sTeil;
  while (teile.GetNextToken(sTeil) == 0) {
    v.push_back(sTeil);
    sTeil.Empty();
  }
  return v;
}

PtString Teil(const std::vector<PtString>& v, size_t i) { return i < v.size() ? v[i] : PtString(); }

int ZahlFormat(const PtString& sText) { return sText.ToInt(); }

// Drops the last n digits of a digit text (an optional sign in front),
// rounding half away from zero: more than two decimals still give whole cents.
void RundeAufCent(PtString& sWert, int n) {
  std::string& s = sWert.Bytes();
  const bool bAufrunden = s[s.size() - static_cast<size_t>(n)] >= '5';
  s.resize(s.size() - static_cast<size_t>(n));
  if (!bAufrunden) return;
  size_t i = s.size();
  while (i > 0 && s[i - 1] == '9') s[--i] = '0';
  if (i > 0 && s[i - 1] != '-')
    ++s[i - 1];
  else
    s.insert(i, 1, '1');
}

// An amount of the form ("1.234,5", "12", "-0,75") in cents: thousands dots
// dropped, the decimals filled up (or rounded) to two, the comma dropped, so
// that twelve euros are never written as twelve cents. A text that is no
// amount only loses its separators; the checks report it.
void BetragInCent(PtString& sWert) {
  const std::string& s = sWert.Bytes();
  size_t i = (!s.empty() && s[0] == '-') ? 1 : 0;
  int nZiffern = 0, nKommas = 0, nNachkomma = 0;
  bool bBetrag = i < s.size();
  for (; i < s.size() && bBetrag; ++i) {
    const char c = s[i];
    if (c >= '0' && c <= '9') {
      ++nZiffern;
      if (nKommas) ++nNachkomma;
    } else if (c == ',') {
      bBetrag = ++nKommas == 1;
    } else if (c == '.') {
      bBetrag = nKommas == 0;
    } else {
      bBetrag = false;
    }
  }
  sWert.Remove('.');
  sWert.Remove(',');
  if (!bBetrag || nZiffern == 0) return;
  for (int n = nNachkomma; n < 2; ++n) sWert += '0';
  if (nNachkomma > 2) RundeAufCent(sWert, nNachkomma - 2);
  // Cents as a whole number: no leading zeros ("0,50" is 50, "0" is 0).
  const int nVorzeichen = sWert[0] == '-' ? 1 : 0;
  while (sWert.Len() > nVorzeichen + 1 && sWert[nVorzeichen] == '0') sWert.Cut(nVorzeichen, 1);
  if (sWert == "-0") sWert = "0";
}

// A numeric code: thousands dots dropped, decimals cut off.
void Schluessel(PtString& sWert) { EntgeltFormular::FormatiereString(sWert); }

}  // namespace

int EntgeltFormular::FormatValues(eTYP eTyp, PtString& sWert, PtString& sNeinWert) {
  switch (eTyp) {
    case eTypBetrag:
      BetragInCent(sWert);
      BetragInCent(sNeinWert);
      if (sWert.IsEmpty()) sWert = "0";
      if (sNeinWert.IsEmpty()) sNeinWert = "0";
      break;
    case eTypSchluessel:
      Schluessel(sWert);
      Schluessel(sNeinWert);
      if (sWert.IsEmpty()) sWert = "0";
      if (sNeinWert.IsEmpty()) sNeinWert = "0";
      break;
    case eTypDatum:
      sWert = sWert.IsEmpty() ? PtString("00000000") : StrDateToStrDateFormat(sWert);
      break;
    case eTypMonatJahr:
      sWert = sWert.IsEmpty() ? PtString("000000") : StrDateToStrDateMonatJahrFormat(sWert);
      break;
    case eTypJaNein:
      sWert = sWert == "1" ? "J" : "N";
      break;
    case eTypBeginnDatum:
      sWert = sWert.IsEmpty() ? PtString("00000000") : GetBeginnDateStr(sWert);
      break;
    case eTypEndeDatum:
      sWert = sWert.IsEmpty() ? PtString("00000000") : GetEndDateStr(sWert);
      break;
    default:
      break;
  }
  return 0;
}

int EntgeltFormular::FormatAll() {
  for (const auto& pFeld : *m_pFelder) {
    if (!pFeld) continue;
    FormatValues(pFeld->m_eTyp, pFeld->m_sWert, pFeld->m_sNeinWert);
    CopyDatenFelder(pFeld.get(), pFeld->m_sWert);
  }
  return 0;
}

int EntgeltFormular::CopyDatenFelder(DUEVSatz* pFeld, PtString& sWert) {
  if (!pFeld) return 0;
  // A date field whose own text gives only the month takes the day of a
  // date of the pay period.
  static const struct {
    int nFeldId;
    int nPartnerId;
    bool bLeerBleibtLeer;  // "000000" keeps the day "00"
  } kFelder[] = {{2610, 2260, true},  {2620, 2270, true},  {2500, 2270, true},
                 {2730, 2260, false}, {2741, 2270, false}, {2740, 2270, false}};
  for (const auto& f : kFelder) {
    if (f.nFeldId != pFeld->m_nFeldId) continue;
    const DUEVSatz* pPartner = GetDUEVSatzById(f.nPartnerId);
    if (!pPartner) return 0;
    PtString sPartner = pPartner->m_sWert, sPartnerNein = pPartner->m_sNeinWert;
    FormatValues(pPartner->m_eTyp, sPartner, sPartnerNein);
    PtString sTag = sPartner.Copy(6, 2);
    PtString sMonat = sWert.Left(6);
    if (f.bLeerBleibtLeer && sMonat == "000000") sTag = "00";
    sWert = sMonat + sTag;
    return 0;
  }
  return 0;
}

void EntgeltFormular::FormatiereString(PtString& sText) {
  sText.Remove('.');
  int nKomma = sText.Find(',');
  if (nKomma > 0) sText.Cut(nKomma);
}

PtString EntgeltFormular::StrDateToStrDateFormat(PtString sDatum) {
  if (sDatum.IsEmpty()) return "00000000";
  if (sDatum.Find('.') < 0) return sDatum;
  std::vector<PtString> v = Teile(sDatum);
  return Teil(v, 2) + Teil(v, 1) + Teil(v, 0);
}

PtString EntgeltFormular::StrDateToStrDateMonatJahrFormat(PtString sMonat) {
  if (sMonat.IsEmpty()) return "000000";
  std::vector<PtString> v = Teile(sMonat);
  return Teil(v, 1) + Teil(v, 0);
}

PtString EntgeltFormular::GetBeginnDateStr(PtString sText) {
  std::vector<PtString> v = Teile(sText);
  PtString sMonat, sJahr;
  if (v.size() == 1) {
    sMonat = sText.Left(2);
    sJahr = sText.Right(4);
  } else if (v.size() == 2) {
    sMonat = v[0];
    sJahr = v[1];
  } else {
    sMonat = Teil(v, 1);
    sJahr = Teil(v, 2);
  }
  return sJahr + sMonat + "01";
}

PtString EntgeltFormular::GetEndDateStr(PtString sText) {
  std::vector<PtString> v = Teile(sText);
  PtString sMonat, sJahr;
  int nTag = 0;
  const bool bNurMonat = v.size() == 1 || v.size() == 2;
  if (v.size() == 1) {
    sMonat = sText.Left(2);
    sJahr = sText.Right(4);
  } else if (v.size() == 2) {
    sMonat = v[0];
    sJahr = v[1];
  } else {
    nTag = ZahlFormat(Teil(v, 0));
    sMonat = Teil(v, 1);
    sJahr = Teil(v, 2);
  }
  const int nMonat = ZahlFormat(sMonat), nJahr = ZahlFormat(sJahr);
  // The day before the first of the following month: the month's last day.
  PtDate ende(1, nMonat, nJahr);
  if (ende.IsDate()) {
    ende.AddMonths(1);
    ende.AddDays(-1);
  }
  return FormatCLocale("%04d%02d%02d", ende.Year(), ende.Month(), bNurMonat ? ende.Day() : nTag);
}

PtDate EntgeltFormular::StringToPtDate(PtString sText) {
  auto teil = [&sText](int nPos, int nAnzahl) { return ZahlFormat(sText.Copy(nPos, nAnzahl)); };
  switch (sText.Len()) {
    case 6:  // JJJJMM
      return PtDate(1, teil(4, 2), teil(0, 4));
    case 7:  // MM.JJJJ
      return PtDate(1, teil(0, 2), teil(3, 4));
    case 8:  // JJJJMMTT
      return PtDate(teil(6, 2), teil(4, 2), teil(0, 4));
    case 10:  // TT.MM.JJJJ
      return PtDate(teil(0, 2), teil(3, 2), teil(6, 4));
    default:
      return PtDate::Null();
  }
}

PtString EntgeltFormular::PtDateToPtString(PtDate datum) {
  return FormatCLocale("%04d%02d%02d", datum.Year(), datum.Month(), datum.Day());
}

int EntgeltFormular::isNumeric(const char* sText) {
  if (!sText) return 1;
  for (const char* p = sText; *p; ++p)
    if (*p < '0' || *p > '9') return 0;
  return 1;
}

bool EntgeltFormular::IsStringAValidDate(const PtString& sText) const {
  PtDate datum = PtDate::Null();
  // Only month texts count: the first of the month must be a date.
  if (sText.Len() == 6) return ConvertStringToDate("01" + sText, datum, "TTMMJJJJ") && datum.IsDate();
  if (sText.Len() == 7) return ConvertStringToDate("01." + sText, datum, "TT.MM.JJJJ") && datum.IsDate();
  return false;
}

PtString AddDayToStrDate(PtString sText) {
  if (sText.Len() > 7) return sText;
  return "01." + sText.Left(2) + "." + sText.Right(4);
}
