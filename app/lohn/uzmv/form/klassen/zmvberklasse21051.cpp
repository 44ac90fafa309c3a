/*
 * Fills the pay and working-time tables of the interim edition by walking back month by month from
 * the end of the period, and past the entry date into an earlier employment where there is one.
 * Each walk keeps its own key, entry date and month counter, which WechsleVorbeschaeftigung works
 * on when an employment changes. The walks collect semicolon-separated rows, newest first, and
 * hand them to a Setze method that picks the ones to print. The pay walk writes its period items
 * directly and passes on just the one-time amounts.
 */
#include <cmath>

#include "bbase/zmvdata.h"
#include "bbase/zmvfunc.h"
#include "form/src/zmvberechnungshilfe.h"
#include "form/klassen/zmvberechnungsschritte.h"
#include "form/klassen/zmvberklasse2105.h"
#include "form/src/zmvdocument.h"
#include "form/src/zmvexklusivpaare.h"
#include "form/src/zmvformular.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularset.h"
#include "mfc/afxwin.h"
#include "trq/tmonatjahr.h"
#include "vakit/ergebnis.h"
#include "vakit/messagequeue.h"

namespace {

constexpr size_t kArbeitszeitZeilen = 42;
constexpr size_t kEntgeltZeilen = 24;

// A number of the payroll as the items show it; nothing for no value.
PtString Zahltext(const TVariant& wert) { return wert.IsEmpty() ? PtString() : BetragAlsText(wert.AsDouble()); }

bool ImMonat(const PtDate& d, const PtDate& e) { return d.GetMonth() == e.GetMonth() && d.GetYear() == e.GetYear(); }

// The legal area of the payroll: a letter, or the code of one.
PtString Rechtskreis(const TVariant& wert) {
  // A numeric value is read as a character code: 87 becomes "W" and then "West", 79 becomes "O"
  // and then "Ost". Codes outside 1 to 127 give an empty text, and other letters are returned as
  // they are.
  PtString text = wert.AsString();
  if (text.IsNumber()) {
    const long code = wert.AsLong();
    text = code > 0 && code < 128 ? PtString(std::string(1, static_cast<char>(code)).c_str()) : PtString();
  }
  text = text.Left(1);
  if (text == PtString("W")) return PtString("West");
  if (text == PtString("O")) return PtString("Ost");
  return text;
}

// The fields of a row text.
std::vector<PtString> Felder(const PtString& zeile) {
  // The remainder after the last semicolon is added as well, so the result has at least one
  // element and callers may read the first without a check.
  std::vector<PtString> felder;
  PtString rest = zeile, vor, nach;
  while (SplitAnZeichen(rest, vor, nach, ';') >= 0) {
    felder.push_back(vor);
    rest = nach;
  }
  felder.push_back(rest);
  return felder;
}

}  // namespace

const ZMVFormularBerechnung::ExklusivPaar* ZMVBerKlasse21051::GetExklusivPaare() { return exklusiv::kPaare21051; }

// Passes over the handler of ZMVBerKlasse2105 and calls the common base directly, so the page-3
// chain of "2105" does not run and overwrite the items filled here.
int ZMVBerKlasse21051::OnEvent(int nEvent, int nArg) {
  if (nEvent > 7) {
    AfxMessageBox(PtString("Evt ??"));
    return 0;
  }
  if (nEvent == 1 && nArg == 1) {
    Lage lage;
    if (Bereit(lage)) {
      // Null dates ask for the value without tying it to a period.
      const PtDate ohne = PtDate::Null();
      m_pView->SetFeldText(1251, Wert(lage.key, "BetriebsNrFiliale", ohne, ohne).AsString());
    }
  } else if (nEvent == 1 && nArg == 3) {
    BerechneArbeitszeitAenderungen();
    BerechneEntgeltzeitraeume();
  } else if (nEvent == 3) {
    Verstecke(3990);
  }
  return ZMVFormularBerechnung::OnEvent(nEvent, nArg);
}

int ZMVBerKlasse21051::OnItemEvent(int nKind, int nItemId) {
  return ZMVFormularBerechnung::OnItemEvent(nKind, nItemId);
}

// --- Working time -----------------------------------------------------------------------

void ZMVBerKlasse21051::BerechneArbeitszeitAenderungen() {
  Lage lage;
  if (!Bereit(lage)) return;
  std::vector<PtString> zeilen;
  for (int id : {2111, 3353, 2108, 3670, 3671, 3672, 3362}) m_pView->SetFeldText(id, PtString());
  PtDate grenze = lage.von;
  vakit::Verwirf(ErmittleMonat(grenze, grenze, -42), "moved back in place: -1 only says it went before the old date");
  PtDate monat = lage.bis;
  TMonatJahr zaehler(lage.bis);
  PtDate eintritt = Wert(lage.key, "Eintritt", lage.bis).AsDate();
  // Working copies: the walk may move on to an earlier employment while lage keeps the one the
  // form belongs to.
  unsigned long key = lage.key;
  unsigned short lfdNr = lage.lfdNr;
  bool beenden = false;
  while (!(monat < grenze)) {
    // Comparing with the first of the entry month lets that month still count when the entry was
    // on a later day.
    if (zeilen.size() >= kArbeitszeitZeilen || !eintritt.IsDate() || monat < eintritt.FirstOfMonth()) break;
    // In the entry month the row carries the real day, so an entry on the 15th gives "15." in
    // front of month and year; other months start with "01.".
    const PtString tag = ImMonat(monat, eintritt) ? DatumAlsText(eintritt).Left(3) : PtString("01.");
    zeilen.push_back(tag + TMonatJahr(monat).GetAsString() + PtString(";") +
                     Zahltext(Wert(key, "EchteWoechAz", monat)) + PtString(";") +
                     Zahltext(Wert(key, "ElenaWAZDurchschnittVZ", monat)) + PtString(";") +
                     Wert(key, "ElenaWAZGrund", monat).AsString());
    --zaehler;
    monat = zaehler.GetDate();
    // Tested after the row is added, so the pass following a change of employment still delivers
    // its month before the walk ends.
    if (beenden) break;
    if (WechsleVorbeschaeftigung(m_Data.Get(), key, lfdNr, monat, eintritt, zaehler, lage.formular)) {
      // One more month, the one before the employment that ended.
      --zaehler;
      monat = zaehler.GetDate();
      beenden = true;
    }
  }
  SetzeArbeitszeitAenderungen(zeilen);
}

void ZMVBerKlasse21051::SetzeArbeitszeitAenderungen(const std::vector<PtString>& zeilen) {
  if (!m_pView) return;
  int datum = 3353, stunden = 2108, schnitt = 3362, grund = 2111;
  PtString gesetzt;
  int platziert = 0;
  for (size_t i = 0; i < zeilen.size() && i < kArbeitszeitZeilen && platziert < 2; ++i) {
    if (zeilen[i].IsEmpty()) continue;
    std::vector<PtString> f = Felder(zeilen[i]);
    // A row with fewer fields gets empty ones, so the four reads below stay within the vector.
    f.resize(4);
    // No reason, or "0", means that nothing changed in this month.
    if (f[3].IsEmpty() || f[3] == PtString("0")) continue;
    PtString text = f[3];
    ZMVFunc::GetGRUNDARBEITSZEITAENDERUNG(text);
    // The reason repeats in every month after the change: placed once.
    if (platziert > 0 && text == gesetzt) continue;
    m_pView->SetFeldText(datum, f[0]);
    m_pView->SetFeldText(stunden, f[1]);
    m_pView->SetFeldText(schnitt, f[2]);
    m_pView->SetFeldText(grund, text);
    // Moves on to the items of the second row: 3671, 3672, 3366 and 3670. With reasons A, A, B, C
    // the first A and the B are placed and the loop ends.
    datum += 318, stunden += 1564, schnitt += 4, grund += 1559;
    gesetzt = text;
    ++platziert;
  }
}

// --- Assessment frame -------------------------------------------------------------------

void ZMVBerKlasse21051::BerechneEntgeltzeitraeume() {
  Lage lage;
  if (!Bereit(lage)) return;
  std::vector<PtString> zeilen;
  for (int id = 3710; id <= 3774; ++id) m_pView->SetFeldText(id, PtString());
  m_pView->SetFeldText(3616, PtString());
  size_t grenzeMonate = 12;
  PtDate grenze = lage.von;
  vakit::Verwirf(ErmittleMonat(grenze, grenze, -12), "moved back in place: -1 only says it went before the old date");
  PtDate monat = lage.bis;
  TMonatJahr zaehler(lage.bis);
  // Counts the month about to be read, hence the start at 1: the test against 12 stops the walk
  // after twelve rows.
  size_t anzahl = 1;
  int mitEntgelt = 0;
  PtDate eintritt = Wert(lage.key, "Eintritt", lage.bis).AsDate();
  const bool mitteMonat = eintritt.IsDate() && eintritt.GetDay() > 1;
  unsigned long key = lage.key, zuletzt = lage.key;
  unsigned short lfdNr = lage.lfdNr;
  int feld = 3710;
  // Runs at most twice, with a frame of 12 months and then 24. Month, counter, row number and next
  // item id live outside the loop, so the second pass continues where the first stopped instead of
  // starting over.
  for (;;) {
    while (!(monat < grenze)) {
      const bool imArbeitsverhaeltnis = eintritt.IsDate() && !(monat < eintritt.FirstOfMonth());
      if (zeilen.size() >= kEntgeltZeilen) {
        // A further month of the employment finds no row.
        if (imArbeitsverhaeltnis)
          GetMessageQueue() << error << PtString("Das Formular konnte nicht vollständig ausgefüllt werden.") << endl;
        break;
      }
      if (anzahl > grenzeMonate || !imArbeitsverhaeltnis) break;
      // Applies after a change of employment when the entry was not on the first of a month: the
      // counter goes forward one month before reading. Updating zuletzt keeps this to once per
      // change.
      if (mitteMonat && key != zuletzt) {
        ++zaehler;
        monat = zaehler.GetDate();
        zuletzt = key;
      }
      PtDate beginn = Wert(key, "AbrMonatVon", monat).AsDate();
      // The settled month starts on its first day; in the entry month the entry day replaces it,
      // so 1 May becomes 15 May for an entry on the 15th.
      if (beginn.IsDate() && ImMonat(monat, eintritt)) beginn = PtDate(eintritt.GetDay(), beginn.GetMonth(), beginn.GetYear());
      const PtString beginnText = DatumAlsText(beginn);
      const PtString endeText = Wert(key, "AbrMonatBis", monat).AsString();
      const PtString bereich = Rechtskreis(Wert(key, "RechtskreisAN", monat));
      double r = Wert(key, "AVEBZverbeitr", monat).AsDouble();
      double g = Wert(key, "AVBruttoGek", monat).AsDouble();
      // When both AV values are zero, the RV and SV values stand in. The tolerance absorbs
      // rounding in the doubles.
      if (std::fabs(r) < 0.001 && std::fabs(g) < 0.001) {
        r = Wert(key, "RVEBZverbeitr", monat).AsDouble();
        g = Wert(key, "SVBruttoGek", monat).AsDouble();
      }
      // Has to be taken before r is lowered below; otherwise the amount cut from the one-time pay
      // would turn up as running pay.
      const double laufend = g - r;
      const double u = Wert(key, "ElenaUrlaubsabgeltungen", monat).AsDouble();
      const double e = Wert(key, "SVEinmalbezug", monat).AsDouble();
      // Keeps the smaller of r and e - u: with e 1000, u 200 and r 900, r becomes 800; with r 600
      // it stays 600.
      if (!(e - u - r > 0.001)) r = e - u;
      const double v = Wert(key, "AVVerbVJ", monat).AsDouble();
      double einmal = r + v;
      if (r + v + laufend > 0) ++mitEntgelt;
      if (std::fabs(v) < 0.001) einmal = r + Wert(key, "RVVerbVJ", monat).AsDouble();
      const double fiktiv = Wert(key, "ElenaFiktivesBrutto", monat).AsDouble();
      if (!beginn.IsDate()) break;
      m_pView->SetFeldText(feld, beginnText + PtString(" - ") + endeText);
      m_pView->SetFeldText(feld + 1, bereich);
      m_pView->SetFeldText(feld + 2, BetragAlsText(laufend));
      m_pView->SetFeldText(feld + 3, BetragAlsText(fiktiv));
      // Four items make a row, so the second one starts at 3714.
      feld += 4;
      zeilen.push_back(beginnText + PtString(";") + BetragAlsText(einmal));
      --zaehler;
      monat = zaehler.GetDate();
      ++anzahl;
      // Leaves the inner loop alone; whether the walk goes on under the new key is decided below.
      if (WechsleVorbeschaeftigung(m_Data.Get(), key, lfdNr, monat, eintritt, zaehler, lage.formular)) break;
    }
    // Five months with pay are enough for the short frame. After the extension the walk ends here
    // whatever the count.
    if (grenzeMonate != 12 || mitEntgelt > 4) break;
    // Too few months with pay: an earlier employment needs its own
    // certificate, else the frame takes 24 months.
    const Vorbeschaeftigung vorher = FrageVorbeschaeftigung(*m_Data.Get(), lage.key);
    if (vorher == Vorbeschaeftigung::Unbekannt) break;  // the queue says so
    if (vorher == Vorbeschaeftigung::Vorhanden) {
      AfxMessageBox(PtString("Für den Arbeitnehmer besteht ein vorheriges Arbeitsverhältnis.\nFür dieses muss "
                             "ebenfalls eine Arbeitsbescheinigung erstellt werden."));
      break;
    }
    grenzeMonate = 24;
    vakit::Verwirf(ErmittleMonat(grenze, grenze, -12), "moved back in place: -1 only says it went before the old date");
    SetHaken(3350, true);
  }
  SetzeEinmalzahlungen(zeilen);
}

void ZMVBerKlasse21051::SetzeEinmalzahlungen(const std::vector<PtString>& zeilen) {
  if (!m_pView) return;
  static constexpr int kPaare[5][2] = {{3313, 3321}, {3317, 3316}, {3323, 3322}, {3325, 3324}, {3327, 3326}};
  // Emptied first, so that fewer payments than last time leave no old pair behind.
  for (const auto& p : kPaare) {
    m_pView->SetFeldText(p[0], PtString());
    m_pView->SetFeldText(p[1], PtString());
  }
  size_t paar = 0;
  // The oldest first.
  for (auto it = zeilen.rbegin(); it != zeilen.rend() && paar < 5; ++it) {
    if (it->IsEmpty()) continue;
    const std::vector<PtString> f = Felder(*it);
    const PtString betrag = f.size() > 1 ? f[1] : PtString();
    // Compared as printed text, so an amount that shows as zero takes no pair.
    if (betrag == BetragAlsText(0)) continue;
    m_pView->SetFeldText(kPaare[paar][0], f[0].Copy(3));
    m_pView->SetFeldText(kPaare[paar][1], betrag);
    ++paar;
  }
}
