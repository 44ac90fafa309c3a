// The tables of the EU employment certificate: the monthly tax gross pay
// (page 2), the absences (page 3), and the change histories of working
// time (page 4), tax data and contribution groups (page 5).
#include <array>
#include <cmath>
#include <vector>

#include "bbase/zmvdata.h"
#include "form/src/zmvberechnungshilfe.h"
#include "form/klassen/zmvberechnungsschritte.h"
#include "form/klassen/zmvberklasse212114.h"
#include "form/klassen/zmvberklasse222214.h"
#include "form/src/zmvformular.h"
#include "form/klassen/zmvmonatsgang.h"
#include "trq/tmonatjahr.h"
#include "vakit/ergebnis.h"
#include "vakit/messagequeue.h"

namespace {

// Caps the counted months in FuelleSteuerbruttoMonate and, since a row is written at most once per
// counted month, the rows as well.
constexpr int kSteuerbruttoMonate = 24;
constexpr int kFehlzeitZeilen222214 = 60;
constexpr int kArbeitszeitZeilen222214 = 60;

// Rounds to whole cents first, so 0.004 counts as zero and 0.01 does not; a tiny remainder from
// subtracting two amounts therefore does not create a row.
bool IstNull(double betrag) { return std::llround(betrag * 100) == 0; }

}  // namespace

// --- Monthly tax gross pay ------------------------------------------------------------

void ZMVBerKlasse222214::FuelleSteuerbruttoMonate() {
  Kontext k;
  if (!Bereit(k)) return;
  // The range is 24 rows of 11 items (3351 + 24 * 11 - 1 = 3614), so rows of an earlier run
  // disappear even when this run writes fewer.
  LeereBereich(3351, 3614);
  PtDate bis = k.bis;
  const PtDate bvEnde = Wert(k, "ElenaKuendigungBVEnde", PtDate::Null(), PtDate::Null()).AsDate();
  // A recorded end of employment replaces the end of the period as the month the walk starts from.
  if (bvEnde.IsDate()) bis = bvEnde;
  PtDate cursor = bis;
  SetHaken(3350, true);
  m_pView->EnableFeld(3350, false);
  PtDate fenster = k.von;
  vakit::Verwirf(MonatZurueck(fenster, fenster, -kSteuerbruttoMonate),
                 "moved back in place: -1 only says it went before the old date");
  TMonatJahr monat(cursor);
  unsigned long key = k.key;
  unsigned short lfdNr = k.lfdNr;
  PtDate eintritt = Wert(k, key, "Eintritt", cursor, cursor).AsDate();
  // The window does not reach back before the entry; with an entry in May, a window from January
  // starts in May.
  if (eintritt.IsDate() && fenster < eintritt) fenster = eintritt;
  // Taken from the first record and not renewed when the walk changes to an earlier one.
  const bool abTag = eintritt.IsDate() && eintritt.Day() > 1;
  const PtDate austritt = Wert(k, "Austritt", PtDate::Null(), PtDate::Null()).AsDate();
  if (eintritt.IsDate() && austritt.IsDate() && TMonatJahr(eintritt) == TMonatJahr(austritt)) cursor = eintritt;
  // An exit in an earlier month moves the start back to that month, so the months after it are not
  // read; this also replaces a cursor just set to the entry date.
  if (austritt.IsDate() && TMonatJahr(austritt) < monat) {
    monat = TMonatJahr(austritt);
    cursor = monat.GetDate();
  }
  unsigned long letzterKey = key;
  int b = 3351;
  // The window is compared by month, not by day, so its first month still counts when the cursor
  // stands on an earlier day of it.
  for (int j = 1; !(TMonatJahr(cursor) < TMonatJahr(fenster)) && j <= kSteuerbruttoMonate && eintritt.IsDate();) {
    if (cursor < eintritt.FirstOfMonth()) break;
    // A month without employment is stepped over without raising j, so it does not use up one of
    // the 24 months.
    if (!ZMVBerKlasse212114::IstBeschaeftigungsmonat(k.data.Get(), key, cursor)) {
      --monat;
      cursor = monat.GetDate();
      continue;
    }
    if (abTag && key != letzterKey) {
      // Switched to the earlier record: its month of the change is read again.
      ++monat;
      cursor = monat.GetDate();
      letzterKey = key;
    }
    PtDate beginn = Wert(k, key, "AbrMonatVon", cursor, cursor).AsDate();
    if (!beginn.IsDate()) break;
    // In the month of entry the row starts on the entry date instead of the first day of the
    // settled month.
    if (TMonatJahr(beginn) == TMonatJahr(eintritt)) beginn = eintritt;
    const PtString ende = DatumAlsText(Wert(k, key, "AbrMonatBis", cursor, cursor).AsDate());
    const double einmal = Betrag(k, key, "Einmalbezug", cursor);
    // The tax gross includes the one-time pay, so that is taken out: 3500 with 500 one-time gives
    // 3000 running and 500 one-time.
    const double laufend = Betrag(k, key, "Steuerbrutto", cursor) - einmal;
    // A month with neither amount writes nothing and leaves b where it is, so the rows stay
    // without gaps; j still counts the month.
    if (!IstNull(laufend) || !IstNull(einmal)) {
      m_pView->SetFeldText(b, DatumAlsText(beginn));
      m_pView->SetFeldText(b + 1, ende);
      m_pView->SetFeldText(b + 4, BetragAlsText(laufend));
      m_pView->SetFeldText(b + 5, BetragAlsText(einmal));
      b += 11;
    }
    --monat;
    cursor = monat.GetDate().LastOfMonth();
    ++j;
    // This call can move key to an earlier record, which the comparison with letzterKey notices on
    // the next pass; a true result ends the walk.
    if (WechsleVorbeschaeftigung(k.data.Get(), key, lfdNr, cursor, eintritt, monat, k.formular)) break;
  }
}

// --- Absences ---------------------------------------------------------------------------

void ZMVBerKlasse222214::FuelleFehlzeiten() {
  Kontext k;
  if (!Bereit(k)) return;
  // 60 rows of 3 items: 4300 + 60 * 3 - 1 = 4479.
  LeereBereich(4300, 4479);
  PtDate cursor = k.bis;
  PtDate fenster = k.von;
  vakit::Verwirf(MonatZurueck(fenster, fenster, -60), "moved back in place: -1 only says it went before the old date");
  TMonatJahr monat(cursor);
  unsigned long key = k.key;
  unsigned short lfdNr = k.lfdNr;
  PtDate eintritt = Wert(k, key, "Eintritt", cursor, cursor).AsDate();
  if (eintritt.IsDate() && fenster < eintritt) fenster = eintritt;
  // Kept apart because eintritt is handed to WechsleVorbeschaeftigung below, while the start dates
  // are cut at the entry of the first record.
  const PtDate ersterEintritt = eintritt;
  const PtDate bvEnde = Wert(k, key, "ElenaKuendigungBVEnde", cursor, cursor).AsDate();
  int zeilen = 0;
  while (!(TMonatJahr(cursor) < TMonatJahr(fenster)) && zeilen < kFehlzeitZeilen222214) {
    if (!eintritt.IsDate() || cursor < eintritt.FirstOfMonth()) break;
    // Several absences can fall in one month, so up to 30 are asked for by index; an unusable one
    // is passed over rather than ending the search.
    for (int index = 1; index <= 30 && zeilen < kFehlzeitZeilen222214; ++index) {
      auto lies = [&](const char* name) { return Wert(k, key, name, cursor, cursor, nullptr, index); };
      PtDate beginn = lies("FehlzeitVonZMV").AsDate();
      const PtString art = ZMVFunc::FehlzeitenschluesselZuArtDerFehlzeit(lies("FehlzeitGrund").AsString());
      if (art == PtString("15") || art == PtString("16")) continue;
      PtDate ende = lies("FehlzeitBisZMV").AsDate();
      // Listed in a later month already (or still running then).
      const bool spaeter = cursor != k.bis && (!ende.IsDate() || TMonatJahr(cursor) < TMonatJahr(ende));
      // An open end takes the end of employment, and a later end is cut back to it.
      if (!ende.IsDate() || (bvEnde.IsDate() && bvEnde < ende)) ende = bvEnde;
      if (bvEnde.IsDate() && beginn.IsDate() && bvEnde < beginn) beginn = bvEnde;
      if (beginn.IsDate() && ersterEintritt.IsDate() && beginn < ersterEintritt) beginn = ersterEintritt;
      // Passed over; the other absences of the month are still listed.
      if (spaeter || art.IsEmpty() || !beginn.IsDate()) continue;
      const int b = 4300 + 3 * zeilen;
      m_pView->SetFeldText(b, DatumAlsText(beginn));
      m_pView->SetFeldText(b + 1, DatumAlsText(ende));
      m_pView->SetFeldText(b + 2, art);
      ++zeilen;
    }
    --monat;
    cursor = monat.GetDate();
    if (WechsleVorbeschaeftigung(k.data.Get(), key, lfdNr, cursor, eintritt, monat, k.formular)) break;
  }
}

// --- Working time --------------------------------------------------------------------------

void ZMVBerKlasse222214::SammleArbeitszeiten() {
  Kontext k;
  if (!Bereit(k)) {
    // Without a period the writer has nothing to write; without the rest
    // nothing happens at all.
    if (k.data && m_pView) SchreibeArbeitszeiten({}, m_pView);
    return;
  }
  // Every item of the rows the writer and the locks use, so no row of an
  // earlier run survives.
  LeereBereich(6300, 6599);
  // Slot 0 takes the newest month because the walk goes backwards; SchreibeArbeitszeiten relies on
  // this order when it reads from the back.
  std::array<PtString, kArbeitszeitZeilen222214> eintraege;
  size_t n = 0;
  double summe = 0;
  int anzahl = 0;
  Monatsgang gang(k.data.Get(), k.formular, k.key, k.lfdNr, k.von, k.bis, {.fenster = 42, .eintrittsmonat = false});
  while (n < eintraege.size() && gang.Weiter()) {
    // Written in the mask's form ("38,50"), so the writer compares one form.
    const TVariant wert = gang.Lies("EchteWoechAz");
    const PtString stunden = StundenText(wert);
    const double zahl = stunden.IsEmpty() ? 0 : BetragAusText(stunden);
    // Months without hours stay out of the average but keep their entry: 40, 0 and 35 average to
    // 37.50, not 25.
    if (zahl > 0) {
      ++anzahl;
      summe += zahl;
    }
    // The entry ends in a semicolon because the average is known only after the last month; the
    // loop below appends it as the fourth part.
    eintraege[n++] = stunden + PtString(";") + gang.Lies("ElenaWAZGrund").AsString() + PtString(";") +
                     gang.Datum() + PtString(";");
    gang.Gezaehlt();
    gang.Schritt();
  }
  const double schnitt = anzahl > 0 ? std::round(summe / anzahl * 100) / 100 : 0;
  for (size_t i = 0; i < n; ++i) eintraege[i] += BetragAlsText(schnitt);
  SchreibeArbeitszeiten(std::span<const PtString>(eintraege.data(), n), m_pView);
}

void ZMVBerKlasse222214::SchreibeArbeitszeiten(std::span<const PtString> eintraege, ZMVFormular* view) {
  if (!view) return;
  PtString stunden;
  bool erste = true;
  int zeile = 0;
  for (auto it = eintraege.rbegin(); it != eintraege.rend(); ++it) {
    if (it->IsEmpty()) continue;
    std::vector<PtString> t = TeileAnZeichen(*it, ';');
    // Pads an entry of four parts with an empty one, so that t[3] and t[4] can be read whatever
    // the split returned.
    t.resize(5);
    const PtString& text = t[0];
    // Compares with the row last written, so 40,00 / 40,00 / 38,50 / 40,00 gives three rows: a
    // return to earlier hours is a change again.
    if (!erste && text == stunden) continue;
    // Tested after the comparison, so further months with unchanged hours do not raise the message
    // once 60 rows are full.
    if (zeile == kArbeitszeitZeilen222214) {
      GetMessageQueue() << error << PtString("Das Formular konnte nicht vollständig ausgefüllt werden.") << endl;
      return;
    }
    const int w = 6300 + 5 * zeile;
    view->SetFeldText(w, text);
    if (erste) {
      view->SetFeldText(w + 3, t[3]);
      view->SetFeldText(w + 4, t[4]);
    } else {
      view->SetFeldText(w + 1, t[1]);
      view->SetFeldText(w + 2, t[2]);
    }
    stunden = text;
    erste = false;
    ++zeile;
  }
}

// --- Tax data and contribution groups ----------------------------------------------------

void ZMVBerKlasse222214::SammleSteuermerkmale() {
  Kontext k;
  if (Bereit(k))
    ZMVBerKlasse212114::SammleSteuermerkmale(m_pView, k.data.Get(), k.formular, k.key, k.lfdNr, k.bis, false);
}

void ZMVBerKlasse222214::SammleBeitragsgruppen(bool alt) {
  Kontext k;
  if (!Bereit(k)) return;
  ZMVBerKlasse212114::SammleBeitragsgruppen(m_pView, k.data.Get(), k.formular, k.key, k.lfdNr, k.von, k.bis,
                                            {.alleMonate = alt});
}
