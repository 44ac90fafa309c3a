// The monthly side-income rows of the side-income certificate (page 2):
// before 2015 one row of eleven items for each of the last 12 or 24
// months, from 2015 one row of nine items for the last month of the
// period, whose one-time net may come from a fictitious payroll run.
#include <algorithm>

#include "bbase/zmvdata.h"
#include "form/src/zmvberechnungshilfe.h"
#include "form/klassen/zmvberechnungsschritte.h"
#include "form/klassen/zmvberklasse232314.h"
#include "form/src/zmvformular.h"
#include "trq/tmonatjahr.h"
#include "vakit/ergebnis.h"

namespace {

// Goes through IstGleich rather than ==, since the amounts compared here can be results of
// calculations.
bool IstNull232314(double wert) { return IstGleich(wert, 0); }

// The net never goes below zero.
PtString Netto(double wert) { return BetragAlsText(std::max(wert, 0.0)); }

}  // namespace

void ZMVBerKlasse232314::FuelleEinkommensmonate() {
  Kontext k;
  if (!Bereit(k)) return;
  // The two layouts share their first item, 3351, but not their row width: nine items from 12015
  // on, eleven before. Each branch clears its own range.
  if (ZMVFunc::GetBEAVersion() >= 12015)
    FuelleEinkommensmonat(k);
  else
    FuelleEinkommensmonateAlt(k);
}

void ZMVBerKlasse232314::FuelleEinkommensmonateAlt(const Kontext& k) {
  // Clears all 24 rows of 11 items even when 12 are wanted, so changing from 24 to 12 months
  // leaves no old rows behind.
  LeereBereich(3351, 3614);
  const int monate = IstAngehakt(3350) ? 24 : 12;
  PtDate fenster = k.von;
  vakit::Verwirf(MonatZurueck(fenster, fenster, -monate),
                 "moved back in place: -1 only says it went before the old date");
  PtDate cursor = k.bis;
  TMonatJahr monat(cursor);
  unsigned long key = k.key;
  unsigned short lfdNr = k.lfdNr;
  PtDate eintritt = Wert(k, key, "Eintritt", cursor, cursor).AsDate();
  int b = 3351;
  // j rises with each month read, including one without pay, which still gets a row; so at most 24
  // rows are written and the last one ends at 3614.
  for (int j = 1; !(cursor < fenster) && j <= monate && eintritt.IsDate(); ++j) {
    if (cursor < eintritt.FirstOfMonth()) break;
    auto betrag = [&](const char* name) { return Betrag(k, key, name, cursor); };
    auto text = [&](const char* name) { return Wert(k, key, name, cursor, cursor).AsString(); };
    const PtString beginn = DatumAlsText(Wert(k, key, "AbrMonatVon", cursor, cursor).AsDate());
    const PtString ende = DatumAlsText(Wert(k, key, "AbrMonatBis", cursor, cursor).AsDate());
    double einmal = betrag("AVEBZverbeitr");
    double laufend = betrag("AVBruttoGek") - einmal;
    // When both AV amounts are zero, the month is taken from the RV one-time amount and the SV
    // gross instead. For example, SVBruttoGek 2500 with RVEBZverbeitr 500 gives 2000 running and
    // 500 one-time.
    if (IstNull232314(betrag("AVBruttoGek")) && IstNull232314(einmal)) {
      einmal = betrag("RVEBZverbeitr");
      laufend = betrag("SVBruttoGek") - einmal;
    }
    double vorjahr = betrag("AVVerbVJ");
    if (IstNull232314(vorjahr)) vorjahr = betrag("RVVerbVJ");
    // Decides whether the row shows dates for a one-time payment; they repeat the start and end of
    // the settled month.
    const bool einmalzahlung = IstGroesser(einmal + vorjahr, 0);
    // The one-time pay leaves the gross before the running deductions are taken off, so this is
    // the net of the running pay alone.
    double netto = betrag("Gesamtbrutto") - betrag("Einmalbezug");
    for (const char* abzug : {"LohnsteuerLfd", "SolidarzuschLfd", "KirchSteuerLfd", "KVLFDAN", "RVLFDAN", "AVLFDAN",
                              "PVLFDAN"})
      netto -= betrag(abzug);
    m_pView->SetFeldText(b, beginn);
    m_pView->SetFeldText(b + 1, ende);
    m_pView->SetFeldText(b + 2, text("TaetigkSchlNeu"));
    m_pView->SetFeldText(b + 4, einmalzahlung ? beginn : PtString());
    m_pView->SetFeldText(b + 5, einmalzahlung ? ende : PtString());
    m_pView->SetFeldText(b + 6, BetragAlsText(laufend));
    m_pView->SetFeldText(b + 7, BetragAlsText(vorjahr + einmal));
    m_pView->SetFeldText(b + 8, Netto(netto));
    m_pView->SetFeldText(b + 10, StundenText(Wert(k, key, "EchteWoechAz", cursor, cursor)));
    b += 11;
    --monat;
    cursor = monat.GetDate();
    // Can move the walk to an earlier employment; b carries on, so those rows follow directly. A
    // true result ends the walk.
    if (WechsleVorbeschaeftigung(k.data.Get(), key, lfdNr, cursor, eintritt, monat, k.formular)) break;
  }
}

PtString ZMVBerKlasse232314::FiktivesEinmalNetto(const PtDate& monat, double brutto, double einmal, double netto) {
  double fiktiv = 0;
  // A failed run has shown its own box; the one-time net then stays empty
  // rather than claiming a computed amount.
  if (!m_pView->BerechneFiktivesEntgeltBEA(fiktiv, brutto, einmal, monat)) return PtString();
  // What the fictitious run yields beyond the running net is the net of the one-time payment: 1500
  // against 1200 gives 300, while 1100 gives 0.
  return Netto(fiktiv - netto);
}

void ZMVBerKlasse232314::FuelleEinkommensmonat(const Kontext& k) {
  // One row of nine items, 3351 to 3359; cleared first, so the returns below leave it empty rather
  // than stale.
  LeereBereich(3351, 3359);
  PtDate fenster = k.von;
  vakit::Verwirf(MonatZurueck(fenster, fenster, -1), "moved back in place: -1 only says it went before the old date");
  const PtDate cursor = k.bis;
  const unsigned long key = k.key;
  const PtDate eintritt = Wert(k, key, "Eintritt", cursor, cursor).AsDate();
  // No row for a period ending before the window or before the month of entry, or when no entry is
  // recorded.
  if (cursor < fenster || !eintritt.IsDate() || cursor < eintritt.FirstOfMonth()) return;
  auto betrag = [&](const char* name) { return Betrag(k, key, name, cursor); };
  auto summe = [&](std::initializer_list<const char*> namen) {
    double s = 0;
    for (const char* name : namen) s += betrag(name);
    return s;
  };
  const PtDate beginnDatum = Wert(k, key, "AbrMonatVon", cursor, cursor).AsDate();
  // No settled month: the row stays cleared.
  if (!beginnDatum.IsDate()) return;
  const PtString beginn = DatumAlsText(beginnDatum);
  const PtString ende = DatumAlsText(Wert(k, key, "AbrMonatBis", cursor, cursor).AsDate());
  const PtString stunden = StundenText(Wert(k, key, "EchteWoechAz", cursor, cursor));
  const long gruppe = Wert(k, key, "Personengruppe", cursor, cursor).AsLong();
  const double beitraege = summe({"KVLFDAN", "RVLFDAN", "AVLFDAN", "PVLFDAN"});
  // Deductions on the one-time payment, used where its net is found without a fictitious run.
  const double einmalAbzuege = summe({"EBZLohnsteuer", "EBZSolidarzusch", "EBZKirchSteuer", "KVANLJ", "KVANVJ",
                                      "RVANLJ", "RVANVJ", "AVANLJ", "AVANVJ", "PVANLJ", "PVANVJ"});
  const double urlaub = betrag("ElenaUrlaubsabgeltungen");
  double vorjahr = betrag("AVVerbVJ");
  if (IstNull232314(vorjahr)) vorjahr = betrag("RVVerbVJ");
  double laufend = 0, netto = 0, einmal = 0;
  bool einmalzahlung = false;
  PtString einmalNetto;
  // For these person groups the running pay is capped by the pension amount and the one-time net
  // depends on r; the other branch derives both differently.
  if (gruppe == 102 || gruppe == 109 || gruppe == 121 || gruppe == 122) {
    const double sv = betrag("SVBruttoLfd");
    // The smaller of the two running amounts counts: 450 and 400 give 400.
    laufend = std::min(sv, betrag("RVBruttoLfd"));
    netto = laufend - summe({"Lohnsteuer", "Solidarzusch", "KirchSteuer"}) - beitraege;
    double x = betrag("AVEBZverbeitr");
    if (IstNull232314(x)) x = betrag("RVEBZverbeitr");
    const double y = betrag("SVEinmalbezug") - urlaub;
    // Keeps the smaller amount: with x = 300, SVEinmalbezug 500 and urlaub 250, y is 250 and x
    // becomes 250.
    if (!IstGroesser(y - x, 0)) x = y;
    einmal = vorjahr + x;
    einmalzahlung = IstGroesser(einmal, 0);
    const double r = betrag("RVEBZverbeitr");
    // Holiday compensation needs the fictitious run, because the recorded deductions are not split
    // between it and the rest. Without it they are taken straight off r. If neither case applies,
    // einmalNetto stays empty.
    if (!IstNull232314(urlaub) && IstGroesser(r - urlaub, 0))
      einmalNetto = FiktivesEinmalNetto(cursor, einmal + sv, einmal, netto);
    else if (IstNull232314(urlaub) && !IstNull232314(r))
      einmalNetto = Netto(r - einmalAbzuege);
  } else {
    const double x0 = betrag("AVEBZverbeitr");
    double brutto = betrag("AVBruttoGek") - x0;
    // Falls back to the RV running gross when both AV amounts are zero.
    if (IstNull232314(betrag("AVBruttoGek")) && IstNull232314(x0)) brutto = betrag("RVBruttoLfd");
    double e1 = betrag("SVEinmalbezug") - urlaub;
    // Caps e1 at x0: 600 against 500 becomes 500. With x0 at zero a positive e1 becomes 0.
    if (IstGroesser(e1 - x0, 0)) e1 = x0;
    einmalzahlung = IstGroesser(e1 + vorjahr, 0);
    // Steps in when x0 is zero; since e1 has then been cut to at most 0, the one-time amount is
    // not counted twice in einmal.
    const double r = IstNull232314(x0) ? betrag("RVEBZverbeitr") : 0;
    einmal = vorjahr + e1 + r;
    laufend = brutto;
    netto = (brutto - r) - summe({"Lohnsteuer", "Solidarzusch", "KirchSteuer"}) - beitraege;
    // The same choice as in the other branch, but tested on einmal, which includes the
    // previous-year part.
    if (!IstNull232314(urlaub) && IstGroesser(einmal - urlaub, 0))
      einmalNetto = FiktivesEinmalNetto(cursor, einmal + brutto, einmal, netto);
    else if (IstNull232314(urlaub) && !IstNull232314(einmal))
      einmalNetto = Netto(einmal - einmalAbzuege);
  }
  const int b = 3351;
  m_pView->SetFeldText(b, beginn);
  m_pView->SetFeldText(b + 1, ende);
  m_pView->SetFeldText(b + 2, BetragAlsText(laufend));
  m_pView->SetFeldText(b + 3, BetragAlsText(einmal));
  m_pView->SetFeldText(b + 4, einmalzahlung ? beginn : PtString());
  m_pView->SetFeldText(b + 5, einmalzahlung ? ende : PtString());
  m_pView->SetFeldText(b + 6, Netto(netto));
  // An empty text here means that no net was computed, which differs from the zero amount Netto
  // gives for a negative result.
  m_pView->SetFeldText(b + 7, einmalNetto);
  m_pView->SetFeldText(b + 8, stunden);
}
