/*
 * Copies the selected partner of a shareholder register into a flat record and hands that record
 * out row by row. FillPartnerData stores the texts under field numbers, and kZeilenText translates
 * a block row into such a number, so a caller can ask by row. The person mark set while filling
 * decides which name rows belong to the block. Filling does not clear the texts first: a record
 * reused for a second partner needs Clear before it, or the first partner's texts stay where the
 * second has none. The reference date must be settled before the dated queries that use it.
 */
#include "tax/zmvgesellschafterdaten.h"

#include <charconv>
#include <cstdio>
#include <memory>

#include "tax/gesellschafterimp.h"
#include "vakit/ergebnis.h"
#include "vakit/strmfmt.h"

namespace {
// The record field of each block row (row 0, the running number, has none).
constexpr int kZeilenText[ZMVGesellschafterDaten::kBlockZeilen] = {-1, 27, 28, 49, 50, 40, 23, 24, 0,
                                                                   32, 31, 26, 21, 51, 37, 25, 6,  10};

// A share's fraction text as a number, read in the C locale in single
// precision; 0 when it holds none.
float Zahl(const PtString& text) {
  const std::string& b = text.Bytes();
  // from_chars does not skip leading blanks itself; without this step " 3" would count as no
  // number.
  const size_t anfang = b.find_first_not_of(" \t");
  if (anfang == std::string::npos) return 0;
  float wert = 0;
  [[maybe_unused]] auto [rest, fehler] = std::from_chars(b.data() + anfang, b.data() + b.size(), wert);
  // Text after the number is ignored, so "3 x" gives 3; a value out of float's range gives 0 like
  // a missing one.
  return fehler == std::errc() ? wert : 0;
}
}  // namespace

PtString ZMVGesellschafterDatumText(const PtDate& datum) {
  if (datum.IsNull() || !datum.IsDate()) return PtString();
  return StrmFmt::FormatDate(datum, DATE_STYLE_TTMMJJJJ);
}

void ZMVGesellschafterDaten::Clear() {
  m_datum0 = PtDate::Null();
  m_stichtag = PtDate::Null();
  for (PtString& t : m_texte) t.Empty();
  m_dEinlage = 0;
  m_dKapitalgesellschaftProzent = 0;
  m_bDrittKennung1 = false;
  m_bPerson = false;
}

// Row 1 and rows 2, 3 and 12 exclude each other: a person's block has 17 of the 18 rows, another
// partner's 15. GetZeile does not look at the mark, so the caller has to ask here first.
bool ZMVGesellschafterDaten::IsZeileImBlock(int zeile) const {
  switch (zeile) {
    case 1:
      return !m_bPerson;
    case 2:
    case 3:
    case 12:
      return m_bPerson;
    default:
      return zeile >= 0 && zeile < kBlockZeilen;
  }
}

PtString ZMVGesellschafterDaten::GetZeile(int zeile, int laufendeNr) const {
  // Must come before the lookup: row 0 has -1 in the table, which is no index into m_texte. Row
  // 17, by contrast, reads field 10.
  if (zeile == 0) return PtString(laufendeNr);
  if (zeile < 0 || zeile >= kBlockZeilen) return PtString();
  return m_texte[kZeilenText[zeile]];
}

void FillPartnerData(GesellschafterImp& verzeichnis, int laufendeNr, ZMVGesellschafterDaten& d,
                     const ZMVGesellschafterFuellung& art) {
  TKorvaneGesellschafterAccess* access = verzeichnis.GetAccess();
  TKorvaneGesellschafter* g = verzeichnis.GetGesellschafter();
  if (!access || !g) return;
  PtString* t = d.m_texte;
  PtDate datum;
  if (g->GetGeburtsdatum(datum) == 0) t[21] = ZMVGesellschafterDatumText(datum);
  if (PtString land; g->GetLand(land) == 0) t[26] = art.landName ? art.landName(land) : land;
  vakit::Verwirf(g->GetNamenszusatz(t[29]), "not held: the row stays empty");
  vakit::Verwirf(g->GetAnrede(t[3]), "not held: the row stays empty");
  PtString amtNr;
  vakit::Verwirf(g->GetFinanzamt(t[51], amtNr), "not held: the row stays empty");
  vakit::Verwirf(g->GetStrasse(t[40]), "not held: the row stays empty");
  vakit::Verwirf(g->GetAdresseA(t[50]), "not held: the row stays empty");
  vakit::Verwirf(g->GetSteuerIdentnummer(t[25]), "not held: the row stays empty");
  vakit::Verwirf(g->GetPLZUndOrt(t[32], t[31]), "not held: the row stays empty");
  if (g->GetNamensteile(t[28], t[49]) == 0) {
    // The name of a partner that is no person, in one row.
    t[27] = t[28];
    // The test avoids a trailing blank when there is no second name part.
    if (!t[49].IsEmpty()) t[27] += PtString(" ") + t[49];
  }

  vakit::Verwirf(g->GetTitel(t[43]), "not held: the row stays empty");
  if (PtString grad; g->GetAkademischerGrad(grad) == 0 && !grad.IsEmpty()) t[43] += PtString(" ") + grad;

  vakit::Verwirf(g->GetSteuernummer(t[37]), "not held: the row stays empty");
  if (long nr = 0; g->GetGesellschafterNr(nr) == 0 && nr != 0) t[22] = PtString(nr);
  vakit::Verwirf(g->GetAdresseB(t[23]), "not held: the row stays empty");
  vakit::Verwirf(g->GetAdresseD(t[0]), "not held: the row stays empty");
  vakit::Verwirf(g->GetAdresseC(t[24]), "not held: the row stays empty");
  t[30] = PtString(laufendeNr);

  const int jahr = verzeichnis.GetJahr();
  // A starting value, replaced below when the share became valid within the year: one valid from 1
  // July gives 1 July, one from an earlier year leaves 1 January or the null date.
  d.m_stichtag = art.bStichtagJahresanfang ? PtDate(1, 1, jahr) : PtDate::Null();
  std::shared_ptr<const TRQGesellschafter::TBeteiligung> anteil, gleich;
  const bool mitAnteil = verzeichnis.FindBeteiligung(anteil, gleich, true);
  if (mitAnteil) {
    PtDate ab;
    if (anteil->GetAnteilGueltigAb(ab) == 0 && ab.IsDate() && ab.Year() == jahr) d.m_stichtag = ab;
  }

  if (g->GetDatum1(datum) == 0) t[16] = ZMVGesellschafterDatumText(datum);
  // Both amounts are zeroed here because a partner without a share or without a version never
  // reaches the assignments below.
  d.m_dEinlage = 0;
  d.m_dKapitalgesellschaftProzent = 0;

  if (mitAnteil) {
    if (art.bAnteilFormatiert) {
      PtString kapital;
      // The selected partner came from a register that answered, and the
      // register keeps that answer: its share is always formatted.
      vakit::Unfehlbar(!verzeichnis.FormatKapitalUndAnteil(anteil.get(), kapital, t[10], t[8], t[11]));
    } else {
      TGesellschafterVerzeichnis::eAnteilsverteilung erfassung = TGesellschafterVerzeichnis::kBruch;
      if (access->GetGesellschafterAnteilserfassungAls(erfassung) == 0) {
        // Fractions fill denominator and numerator, from which the percentage is worked out below;
        // another kind of entry only sets the mark that row 16 shows.
        if (erfassung == TGesellschafterVerzeichnis::kBruch || erfassung == TGesellschafterVerzeichnis::kBruchMitKapital) {
          t[8] = anteil->GetNenner();
          t[11] = anteil->GetZaehler();
        } else {
          t[6] = "1";
        }
      }
    }
    if (anteil->GetAnteilEinlage() > 0) d.m_dEinlage = anteil->GetAnteilEinlage();
    if (!art.bAnteilFormatiert && !t[8].IsEmpty()) {
      // The quotient in single precision, as the form has always shown it:
      // 1/3 gives 33.33333.
      const float nenner = Zahl(t[8]);
      const float zaehler = Zahl(t[11]);
      // Keeps a zero denominator out of the division; field 10 then stays as it was.
      if (nenner > 0 && zaehler > 0) {
        const float quotient = zaehler / nenner;
        char text[64];
        // The five decimals are fixed, so 1/4 gives 25.00000.
        std::snprintf(text, sizeof text, "%3.5f", static_cast<double>(quotient) * 100.0);
        t[10] = PtString(text);
      }
    }
  }

  std::unique_ptr<TGesellschafterVersion> version;
  if (g->GetGesellschafterVersionAt(d.m_stichtag, 2, true, false, version) != 0 || !version) {
    // A failed call may have left something in the pointer, so it is emptied before the second
    // attempt, which asks with 0 in place of the reference date.
    version.reset();
    if (g->GetGesellschafterVersionAt(0, 2, version) != 0) version.reset();
  }
  if (version) d.m_dKapitalgesellschaftProzent = version->GetBeteiligteKapitalgesellschProzent();

  if (g->GetDatum1(datum) == 0) t[17] = ZMVGesellschafterDatumText(datum);
  if (g->GetDatum2(datum) == 0) t[13] = ZMVGesellschafterDatumText(datum);

  d.m_bPerson = false;
  if (int kind = -1; g->GetArtAm(d.m_stichtag, kind) == 0) {
    // Indexed by kind: 0 gives an empty text, 1 gives "0", 2 gives "1", 3 gives "3" and 4 gives
    // "5". The text is therefore not the kind's own number.
    static constexpr const char* kArtText[] = {"", "0", "1", "3", "5"};
    if (kind >= 0 && kind <= 4) t[5] = kArtText[kind];
    d.m_bPerson = kind == 0 || kind == 1;
  }
  // Has to follow the kind query, which assigns the mark outright and would undo this.
  if (art.bPersonMitGeburtsdatum && !t[21].IsEmpty()) d.m_bPerson = true;

  if (int zweit = -1; g->GetZweitKennungAm(d.m_stichtag, zweit) == 0) {
    // Zero becomes a blank, which differs from the empty text of a failed query on a cleared
    // record.
    if (zweit == 0)
      t[4] = " ";
    else if (zweit >= 1 && zweit <= 9)
      t[4] = PtString(zweit);
  }

  d.m_bDrittKennung1 = false;
  if (int dritt = -1; g->GetDrittKennungAm(d.m_stichtag, dritt) == 0) {
    // Value 1 sets the flag alone and leaves field 14 untouched; 2 and 4 share the text "2".
    if (dritt == 1) d.m_bDrittKennung1 = true;
    if (dritt == 2 || dritt == 4) t[14] = "2";
    if (dritt == 3) t[14] = "1";
    if (dritt == 5) t[14] = "3";
  }

  if (bool ja = false; g->GetJaNeinAm(d.m_stichtag, ja) == 0 && ja) t[15] = "1";
}
