/*
 * Answers yes/no questions of the certificates by reading the payroll month by month and ticking a
 * pair or group of boxes. The questions share the reader Wert, which gives an empty value when
 * data, key or payroll entry is missing, and Haken, which ticks through the view. Questions about
 * the whole period go through EinMonat; the tax change has its own walk, as it needs the month of
 * the change.
 */
#include "form/klassen/zmvbescheinigungsfragen.h"

#include <cmath>

#include "bbase/zmvdata.h"
#include "form/src/zmvberechnungshilfe.h"
#include "form/src/zmvformular.h"
#include "form/src/zmvformularberechnung.h"
#include "trq/tmonatjahr.h"
#include "trq/tvariant.h"
#include "vakit/ergebnis.h"

namespace {

TVariant Wert(const BescheinigungsZeitraum& z, const char* name, const PtDate& datum) {
  TVariant wert;
  if (!z.data || z.key == 0 ||
      z.data->GetWert(ZMVData::eARBEITNEHMER, z.key, PtString(name), datum, datum, wert, 1) != 0)
    return TVariant();
  return wert;
}

void Haken(ZMVFormularBerechnung& b, int id, bool haken) {
  if (b.GetView())
    vakit::Verwirf(b.GetView()->SetCheck(static_cast<UINT>(id), haken ? 1 : 0),
                   "an item not on the page shown has nothing to tick");
}

// Whether some month from the end of the period back to its start
// satisfies the test.
template <class Test>
bool EinMonat(const BescheinigungsZeitraum& z, Test test) {
  // Compares months, not days, so both border months are tested in full: 15.01. to 10.03. asks
  // March, February and January, and stops at the first hit.
  for (TMonatJahr m(z.bis); !(m < TMonatJahr(z.von)); --m)
    if (test(m.GetDate())) return true;
  return false;
}

}  // namespace

int BeantworteSteuerwechsel(ZMVFormularBerechnung& b, const BescheinigungsZeitraum& z) {
  ZMVFormular* view = b.GetView();
  if (!view) return 0;
  PtDate start = z.von;
  const PtDate eintritt = Wert(z, "Eintritt", z.bis).AsDate();
  if (eintritt.IsDate() && start < eintritt) start = eintritt;
  auto gleich = [](const TVariant& a, const TVariant& c) {
    // The kind is compared too, so a month without a value differs from one that has a value.
    return a.GetKind() == c.GetKind() && a.AsString() == c.AsString();
  };
  TMonatJahr monat(z.bis);
  const TVariant klasse = Wert(z, "Steuerklasse", monat.GetDate());
  const TVariant kinder = Wert(z, "AnzKiFreibetr", monat.GetDate());
  PtDate wechsel = PtDate::Null();
  // Within the calendar year of the period's end only.
  while (monat.GetMonat() > 1 && !(monat < TMonatJahr(start))) {
    // Walks back from the end and stops at the latest change. With a period from January to June
    // and a new tax class from April, May and April match June, March differs, and the month after
    // it gives 01.04. The walk never goes below January.
    --monat;
    if (monat < TMonatJahr(start)) break;
    if (!gleich(Wert(z, "Steuerklasse", monat.GetDate()), klasse) ||
        !gleich(Wert(z, "AnzKiFreibetr", monat.GetDate()), kinder)) {
      wechsel = (monat + 1).GetDate();
      break;
    }
  }
  Haken(b, 1165, wechsel.IsDate());
  Haken(b, 1166, !wechsel.IsDate());
  view->SetFeldText(1170, DatumAlsText(wechsel));
  b.SetFeldBerechnet(1170);
  return 1;
}

int BeantworteEinmalzahlung(ZMVFormularBerechnung& b, const BescheinigungsZeitraum& z, bool ohneUrlaubsabgeltung) {
  const bool gefunden = EinMonat(z, [&](const PtDate& d) {
    const double einmal = ohneUrlaubsabgeltung ? Wert(z, "RVEBZverbeitr", d).AsDouble() -
                                                     Wert(z, "ElenaUrlaubsabgeltungen", d).AsDouble()
                                               : static_cast<double>(Wert(z, "RVEBZverbeitr", d).AsLong());
    // Cents are cut off after the subtraction: 1000.00 less 999.50 leaves 0.50 and does not count
    // as one-time pay.
    return std::trunc(einmal) > 0 || Wert(z, "AVVerbVJ", d).AsLong() > 0;
  });
  Haken(b, 3308, gefunden);
  Haken(b, 3309, !gefunden);
  return 1;
}

int BeantwortePersonengruppe102(ZMVFormularBerechnung& b, const BescheinigungsZeitraum& z) {
  const bool gefunden = EinMonat(z, [&](const PtDate& d) { return Wert(z, "Personengruppe", d).AsLong() == 102; });
  Haken(b, 3325, gefunden);
  Haken(b, 3326, !gefunden);
  return 1;
}

int BeantworteAltersteilzeit(ZMVFormularBerechnung& b, const BescheinigungsZeitraum& z) {
  const long luft = Wert(z, "SVLuft", z.bis).AsLong();
  const PtDate atz = Wert(z, "AtzBeginn", z.bis).AsDate();
  // A start on the last day of the period still counts as begun.
  if (atz.IsDate() && !(z.bis < atz)) {
    Haken(b, 3359, true);
    Haken(b, 3360, false);
    Haken(b, 3361, false);
  } else {
    Haken(b, 3359, false);
    Haken(b, 3361, luft != 0);
    // With "SVLuft" at 0 box 3360 is neither ticked nor cleared, so its present state stays.
    if (luft != 0) Haken(b, 3360, false);
  }
  return 1;
}
