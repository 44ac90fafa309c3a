// The paid hours with the table of overtime or worked hours, and the one-off
// payments of the twelve months before the benefit, of the sick-pay
// certificates.
#include <cmath>

#include "bbase/zmvdata.h"
#include "form/src/zmvberechnungshilfe.h"
#include "form/klassen/zmvberechnungsschritte.h"
#include "form/klassen/zmvberklasse110510.h"
#include "form/src/zmvdocument.h"
#include "form/src/zmvformular.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularset.h"
#include "trq/tmandant.h"

namespace {

// The table of section 4: periods and hours of its three rows.
constexpr std::initializer_list<int> kTabelle = {1395, 2002, 1396, 1397, 2003, 1398, 1399, 2004, 1400};
// What the user may edit of the table once a kind of table is chosen.
constexpr std::initializer_list<int> kTabelleOffen = {1396, 1397, 2003, 1398, 1399, 2004, 1400};
// The one-off payments of health, pension, unemployment and accident
// insurance.
constexpr std::initializer_list<int> kEinmalzahlungen = {1387, 1656, 1660, 1003};

}  // namespace

// --- Paid hours -----------------------------------------------------------------------

void ZMVBerKlasse110510::FuelleStunden(unsigned long key, const PtDate& datum) {
  TMandant* mandant = m_pDocument ? m_pDocument->GetMandantObjekt() : nullptr;
  SchreibeStunden(m_pView, m_Data.Get(), mandant ? mandant->GetMandantNr() : 0, key, datum);
}

void ZMVBerKlasse110510::EnableStundenangaben() {
  Spur("EnableStundenangaben");
  if (!m_pView) return;
  const bool stundenlohn = IstAngehakt(1712);
  if (!stundenlohn) {
    Leere({1393, 1394, 1396, 1398, 1400});
    SetHaken(1798, false);
    SetHaken(1797, false);
  }
  Enable({1393, 1394, 1798, 1797}, stundenlohn);
  Enable({1395, 2002}, false);
  Enable(kTabelleOffen, IstAngehakt(1797) || IstAngehakt(1798));
}

void ZMVBerKlasse110510::EnableStundenzeitraeume() {
  Spur("EnableStundenzeitraeume");
  if (!m_pView) return;
  if (ZMVFunc::GetEELVersion() < 900) {
    Enable({1395, 1397, 1399, 2002, 2003, 2004}, false);
    return;
  }
  Enable({1395, 2002}, false);
  const bool stundenlohn = IstAngehakt(1712);
  Enable({1397, 1399, 2003, 2004}, stundenlohn);
  if (!stundenlohn) Leere({1395, 2002, 1397, 2003, 1399, 2004});
}

void ZMVBerKlasse110510::FuelleEntgeltzeitraum() {
  Spur("FuelleEntgeltzeitraum");
  TZMVFormular* f = Formular();
  if (!m_pView || !f || !m_pView->FindItem(1349) || !m_pView->FindItem(1350)) return;
  if (!Text(1349).IsEmpty() || !Text(1350).IsEmpty()) return;
  PtDate von = PtDate::Null(), bis = PtDate::Null();
  if (f->GetPeriode(von, bis) != 0 || !bis.IsDate()) return;
  // The certificate month is the last settled one before the absence.
  const TMonatJahr monat(bis);
  PtDate beginn = monat.FirstDay(), ende = monat.LastDay();
  if (const unsigned long key = ANKey(); key != 0 && m_Data) {
    TVariant v, e;
    if (LiesAN(key, "AbrMonatVon", monat.FirstDay(), monat.LastDay(), v) && v.AsDate().IsDate()) beginn = v.AsDate();
    if (LiesAN(key, "AbrMonatBis", monat.FirstDay(), monat.LastDay(), e) && e.AsDate().IsDate()) ende = e.AsDate();
  }
  SetzeWert(1349, TVariant(DatumAlsText(beginn)));
  SetzeWert(1350, TVariant(DatumAlsText(ende)));
}

// Every pay-type box does the same.
void ZMVBerKlasse110510::FuelleBezahlteStunden([[maybe_unused]] int nItemId) {
  Spur("FuelleBezahlteStunden");
  if (!m_pView) return;
  if (!IstAngehakt(1712)) {
    Leere({1393, 1394, 1395, 2002, 1396, 1397, 2003, 1398, 1399, 2004, 1400});
    return;
  }
  if (const unsigned long key = ANKey(); key != 0 && m_Data) FuelleStunden(key, DatumAusFeldText(Text(1349)));
  if (IstAngehakt(1797) || IstAngehakt(1798)) {
    m_pView->SetFeldText(1395, Text(1349));
    m_pView->SetFeldText(2002, Text(1350));
    Enable({1395, 2002}, false);
    Enable(kTabelleOffen, true);
  }
}

void ZMVBerKlasse110510::FuelleMehrarbeitsstunden(int nItemId) {
  Spur("FuelleMehrarbeitsstunden");
  if (!m_pView || !IstAngehakt(1712)) return;
  const PtDate b = DatumAusFeldText(Text(1349));
  const TMonatJahr m1(b);
  unsigned long key = ANKey();
  if (const long k = GetANKeyFuerMonat(key, m1); k != -1) key = static_cast<unsigned long>(k);
  if (!m_Data) {
    Leere(kTabelle);
    return;
  }
  const bool angehakt = IstAngehakt(nItemId);
  // The settlement period of a month; null dates for a month that is none.
  auto zeitraum = [&](const TMonatJahr& m, PtDate& von, PtDate& bis) {
    von = bis = PtDate::Null();
    TVariant v, e;
    if (!m.IsValid()) return;
    if (LiesAN(key, "AbrMonatVon", m.FirstDay(), m.LastDay(), v)) von = v.AsDate();
    if (LiesAN(key, "AbrMonatBis", m.FirstDay(), m.LastDay(), e)) bis = e.AsDate();
  };
  // Paid overtime read for a date; without one the row stays empty, since a
  // read without a period would take any month's hours.
  auto ueberstunden = [&](const PtDate& datum) {
    TVariant wert;
    if (!datum.IsDate() || !LiesAN(key, "BezUebStd", datum, datum, wert)) return PtString();
    return StundenAlsText(wert.AsDouble());
  };
  const TMonatJahr m2 = m1.IsValid() ? m1 - 1 : TMonatJahr();
  const TMonatJahr m3 = m2.IsValid() ? m2 - 1 : TMonatJahr();
  struct Zeile {
    int von, bis, stunden;
  };
  static constexpr Zeile kZeilen[] = {{1395, 2002, 1396}, {1397, 2003, 1398}, {1399, 2004, 1400}};
  if (nItemId == 1798 && angehakt) {
    // Row 1: the settlement period of the first row's date itself.
    TVariant von, bis;
    if (b.IsDate()) {
      von = ANWertOderLeer(key, "AbrMonatVon", b, b);
      bis = ANWertOderLeer(key, "AbrMonatBis", b, b);
    }
    m_pView->SetFeldText(1395, DatumAlsText(von.AsDate()));
    m_pView->SetFeldText(2002, DatumAlsText(bis.AsDate()));
    if (b.IsDate()) FuelleStunden(key, b);
    m_pView->SetFeldText(1396, ueberstunden(b));
    for (int i = 1; i < 3; ++i) {
      PtDate v, e;
      zeitraum(i == 1 ? m2 : m3, v, e);
      m_pView->SetFeldText(kZeilen[i].von, DatumAlsText(v));
      m_pView->SetFeldText(kZeilen[i].bis, DatumAlsText(e));
      m_pView->SetFeldText(kZeilen[i].stunden, ueberstunden(v));
    }
    Enable({1395, 2002}, false);
    Enable(kTabelleOffen, true);
  } else if (nItemId == 1797 && angehakt) {
    // The user enters the hours worked.
    const TMonatJahr monate[] = {m1, m2, m3};
    for (int i = 0; i < 3; ++i) {
      PtDate v, e;
      zeitraum(monate[i], v, e);
      m_pView->SetFeldText(kZeilen[i].von, DatumAlsText(v));
      m_pView->SetFeldText(kZeilen[i].bis, DatumAlsText(e));
      m_pView->SetFeldText(kZeilen[i].stunden, PtString());
    }
    Enable(kTabelle, true);
  } else {
    Enable(kTabelle, false);
    Leere(kTabelle);
  }
}

// --- One-off payments -------------------------------------------------------------------

void ZMVBerKlasse110510::BerechneEinmalzahlungen() {
  Spur("BerechneEinmalzahlungen");
  SchreibeEinmalzahlungen(m_Data.Get(), 1003);
}

void ZMVBerKlasse110510::PruefeEinmalzahlungen() {
  Spur("PruefeEinmalzahlungen");
  // A refresh of all pages computes them anew on page 2.
  PruefeEinmalzahlungsfelder(kEinmalzahlungen);
}
