// Shared computations of forms and calculation classes.
#include "form/src/zmvberechnungshilfe.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "bbase/zmvdata.h"
#include "bbase/zmvfunc.h"
#include "trq/tlohnproject.h"
#include "trq/tvariant.h"
#include "vakit/strmfmt.h"

double TextZuZahlC(const PtString& text) {
  const std::string& s = text.Bytes();
  // from_chars skips no blanks and accepts no plus sign, so both are passed over by hand first.
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  if (i < s.size() && s[i] == '+') ++i;
  double d = 0;
  // Text after the number is ignored, so "12abc" gives 12. A number too large for a double gives
  // 0, like a text without one.
  return std::from_chars(s.data() + i, s.data() + s.size(), d).ec == std::errc() ? d : 0;
}

bool VergleicheTextMitVariant(const PtString& text, const TVariant& wert) {
  switch (wert.GetKind()) {
    // Compared exactly, without the tolerance of 0.001 that IstGleich allows.
    case TVariant::Double: return VergleichsZahl(text) == wert.AsDouble();
    case TVariant::String: return text == wert.Text();
    case TVariant::Long: return text.ToLong() == wert.AsLong();
    default: return false;
  }
}

double VergleichsZahl(const PtString& text) {
  if (text.IsEmpty()) return 0;
  PtString zahl = text;
  // Only a comma marks the German notation. The points must go before the comma becomes one, or
  // the decimal point would vanish too: "1.234,50" becomes "1234,50", then "1234.50". Without a
  // comma the point is decimal, so "1.234" stays 1.234.
  if (zahl.Find(',') >= 0) {
    zahl.Remove('.');
    zahl = zahl.Left(31);
    zahl.ReplaceAll(",", ".");
  }
  return TextZuZahlC(zahl);
}

// vor must not be the same object as text, because it is assigned before nach is cut from text.
int SplitAnZeichen(const PtString& text, PtString& vor, PtString& nach, char zeichen) {
  int p = text.Find(zeichen);
  if (p < 0) {
    vor = text;
    nach = PtString();
    return p;
  }
  vor = text.Left(p);
  nach = text.Copy(p + 1);
  return p;
}

bool IstZahlText(const PtString& text) {
  // Digits apart from points, commas and minus signs, at least one: looked
  // at in place, as every sum of an evaluation asks it twice.
  bool ziffer = false;
  for (const char c : text.Bytes()) {
    // Neither position nor number of these signs is checked; a blank or a plus sign makes the text
    // no number, and "-" alone fails for want of a digit.
    if (c == '.' || c == ',' || c == '-') continue;
    if (c < '0' || c > '9') return false;
    ziffer = true;
  }
  return ziffer;
}

double BetragAusText(const PtString& text) {
  // The comma alone decides: "1.234,50" is 1234.5, while "1.234" is read as 1.234.
  if (text.Find(',') >= 0) return ZMVFunc::ConvertStringToDouble(text);
  return TextZuZahlC(text);
}

bool Rechne(double a, char op, double b, double& ergebnis) {
  switch (op) {
    case '+': ergebnis = a + b; return true;
    case '-': ergebnis = a - b; return true;
    case '*': ergebnis = a * b; return true;
    // Division by 0 counts as a result and answers true; only an unknown operator answers false,
    // and then ergebnis is left as it was.
    case '/': ergebnis = b == 0 ? 0 : a / b; return true;
    default: return false;
  }
}

PtString ZwoelfStellen(double zahl) {
  if (zahl == 0) return PtString("0");  // no "-0"
  char buf[64];
  // Whole cents below 10^9 (every sum of amounts) are written from the
  // cents: their 12 significant digits are the cents' digits when the
  // number lies within a quarter of the twelfth digit's unit of them (far
  // more than the product's rounding), which "%.12g" then writes in fixed
  // notation without trailing zeros. Any other number by the library.
  // kZehnHoch[i] is 10^(i-11).
  static constexpr double kZehnHoch[] = {1e-11, 1e-10, 1e-9, 1e-8, 1e-7, 1e-6, 1e-5, 1e-4, 1e-3, 1e-2, 1e-1,
                                         1,     1e1,   1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9};
  const double betrag = std::fabs(zahl);
  // The limits keep the table index valid: e runs from -2 to 8, so e - 9 + 11 lies between 0 and
  // 10.
  if (betrag >= 0.01 && betrag < 1e9) {
    // The exponent e of the first digit (10^e <= betrag); the twelfth
    // digit's unit is 10^(e-11), 10^(e-9) in cents.
    int e = -2;
    while (e < 8 && betrag >= kZehnHoch[e + 1 + 11]) ++e;
    // For 1625.5, e is 3 and the tolerance a quarter of 1e-6; 162550 cents match and "1625.50"
    // becomes "1625.5". One third gives 33.33 cents, misses the tolerance and goes to the library.
    const double cent = zahl * 100;
    const double ganz = std::nearbyint(cent);
    if (std::fabs(cent - ganz) < kZehnHoch[e - 9 + 11] / 4) {
      PtString text = PtString::FromCents(static_cast<long long>(ganz), 2);
      // Without trailing zeros, and without the point when no decimal is left.
      std::string& t = text.Bytes();
      while (t.back() == '0') t.pop_back();
      // The decimal point stops the loop above, so the zeros before it survive: "100.00" becomes
      // "100." and then "100".
      if (t.back() == '.') t.pop_back();
      return text;
    }
  }
  // to_chars ignores the locale and writes no terminating zero, hence the length taken from the
  // end pointer.
  auto [ende, ec] = std::to_chars(buf, buf + sizeof buf, zahl, std::chars_format::general, 12);
  return ec == std::errc() ? PtString(std::string_view(buf, static_cast<size_t>(ende - buf))) : PtString("0");
}

int RechneBetraege(PtString& a, const PtString& b, const PtString& o) {
  if (o.IsEmpty() || !IstZahlText(a) || !IstZahlText(b)) return -1;
  double ergebnis = 0;
  // Only the first character of the operator counts. Both operands are read before a is
  // overwritten, so a and b may be the same object.
  if (!Rechne(BetragAusText(a), o[0], BetragAusText(b), ergebnis)) ergebnis = 0;
  // The result has a decimal point and no comma, so BetragAusText reads it correctly as an operand
  // of the next step.
  a = ZwoelfStellen(ergebnis);
  return 0;
}

bool IstDatumWert(const TVariant& wert, PtDate& datum) {
  if (wert.GetKind() == TVariant::DateTime) {
    datum = wert.AsDate();
    return true;
  }
  if (wert.GetKind() != TVariant::String) return false;
  const PtString& t = wert.Text();
  // The exact shape is checked before parsing, so a shorter notation such as "1.2.2024" is no date
  // here. On false, datum is left unchanged.
  if (t.Len() != 10 || t[2] != '.' || t[5] != '.') return false;
  for (int i : {0, 1, 3, 4, 6, 7, 8, 9})
    if (t[i] < '0' || t[i] > '9') return false;
  // Handled before the parse, since the empty date would fail the IsDate check below.
  if (t == "00.00.0000") {
    datum = PtDate::Null();
    return true;
  }
  PtDate d = PtDate::Parse(t);
  if (!d.IsDate()) return false;
  datum = d;
  return true;
}

int VergleicheWerte(const TVariant& a, const TVariant& b) {
  auto vergleiche = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
  PtDate da, db;
  // One date-time on either side makes this a comparison of dates, whatever the other value is.
  if (a.GetKind() == TVariant::DateTime || b.GetKind() == TVariant::DateTime) {
    if (!IstDatumWert(a, da)) da = a.AsDate();
    if (!IstDatumWert(b, db)) db = b.AsDate();
    return vergleiche(da, db);
  }
  auto zahl = [](const TVariant& v) {
    if (v.GetKind() == TVariant::String) return BetragAusText(v.Text());
    return v.AsDouble();
  };
  const bool na = a.GetKind() == TVariant::Double || a.GetKind() == TVariant::Long;
  const bool nb = b.GetKind() == TVariant::Double || b.GetKind() == TVariant::Long;
  // One number is enough to compare as numbers; a text that does not begin with one then counts as
  // 0 when it has no comma. Two texts are compared as texts even if both look like numbers.
  if (na || nb) return vergleiche(zahl(a), zahl(b));
  return a.AsString().Compare(b.AsString()) < 0 ? -1 : (a.AsString() == b.AsString() ? 0 : 1);
}

bool IstGleich(double a, double b) { return std::fabs(a - b) < 0.001; }

bool IstGroesser(double a, double b) { return a - b > 0.001; }

PtString BetragAlsText(double betrag) {
  if (std::fabs(betrag) < 0.005) betrag = 0;  // no "-0,00"
  return StrmFmt::FormatNumber(betrag, NUMBER_STYLE_PLAIN, 2);
}

PtString DatumAlsText(const PtDate& datum) { return datum.IsDate() ? datum.ToString() : PtString(); }

int MonatZurueck(PtDate& ergebnis, PtDate& basis, int n) {
  auto tagEins = [](PtDate& d) {
    if (d.Day() == 0 && PtDate(1, d.Month(), d.Year()).IsDate()) d = PtDate(1, d.Month(), d.Year());
  };
  tagEins(ergebnis);
  tagEins(basis);
  // The days of both dates have already been corrected at this point, even though the month stays.
  if (n > 12) return 0;
  int monat = basis.Month(), jahr = basis.Year();
  if (n >= 1) {
    // For a basis in March 2024, n = 5 gives May 2023 and n = 2 gives February 2024.
    if (monat < n) --jahr;
    monat = n;
  } else {
    const int zurueck = -n;
    // For a basis in February and n = -3, month 2 becomes 14 with the year before, and 14 - 3 is
    // November.
    while (monat <= zurueck) {
      monat += 12;
      --jahr;
    }
    monat -= zurueck;
  }
  int tag = basis.Day();
  // 31 March moved to February 2024 becomes 29 February; without the limit the new date would not
  // exist.
  if (monat >= 1 && monat <= 12 && jahr > 0) tag = std::min(tag, PtDate::DaysInMonth(monat, jahr));
  const PtDate neu(tag, monat, jahr);
  if (ergebnis > neu) {
    basis = neu;
    return -1;
  }
  basis = neu;
  ergebnis = neu;
  return 0;
}

std::vector<PtString> TeileAnZeichen(const PtString& text, char zeichen) {
  std::vector<PtString> teile;
  PtString rest = text, vor, nach;
  while (SplitAnZeichen(rest, vor, nach, zeichen) >= 0) {
    teile.push_back(vor);
    rest = nach;
  }
  // The remainder is added even when empty, so the list has at least one part, and "a;" gives "a"
  // and an empty text.
  teile.push_back(rest);
  return teile;
}

unsigned long KetteANKey(const ZMVData* data, unsigned long eigenerKey) {
  // The employee number is the key's low 27 bits.
  constexpr unsigned long kNummernMaske = 0x7FFFFFFul;
  if (!data || data->m_ANVector.empty()) return eigenerKey;
  const unsigned long letzter = data->m_ANVector.back();
  return (letzter & kNummernMaske) == (eigenerKey & kNummernMaske) ? letzter : eigenerKey;
}

std::optional<PtDate> LiesLohndatum(ZMVData& data, unsigned long key, const char* name, const PtDate& von,
                                    const PtDate& bis) {
  TVariant wert;
  const int rc = data.GetWert(ZMVData::eARBEITNEHMER, key, PtString(name), von, bis, wert, 1);
  // Must come before the general check, which would turn a failed read into an employee without
  // the date.
  if (rc == TLohnProject::Lesefehler) return std::nullopt;
  if (rc != 0) return PtDate::Null();
  const PtDate d = wert.AsDate();
  return d.IsDate() ? d : PtDate::Null();
}

PtString LohndatumUnlesbarText(const char* name, const char* folge) {
  return PtString("Die Lohnabrechnung konnte nicht gelesen werden: der Wert „") + name +
         "“ des Arbeitnehmers ist nicht bekannt. " + folge;
}
