// The change histories of the employment certificate: tax data,
// contribution and person groups, weekly working time. A collector walks
// back month by month and records one entry per month, newest first; its
// writer writes a row wherever the values differ from the row before, the
// oldest first.
#include <algorithm>
#include <array>
#include <vector>

#include "bbase/zmvdata.h"
#include "form/src/zmvberechnungshilfe.h"
#include "form/klassen/zmvberechnungsschritte.h"
#include "form/klassen/zmvberklasse212114.h"
#include "form/src/zmvformular.h"
#include "form/klassen/zmvmonatsgang.h"
#include "formzmv/tzmvformular.h"
#include "trq/tmonatjahr.h"
#include "vakit/messagequeue.h"

namespace {

// Turns the payroll history into the three change tables of the form. A collector clears its
// table, lets a Monatsgang step back through the months and keeps one text per usable month in a
// local array, then hands that array to a static writer. Collector and writer share nothing but
// the layout of these texts, so a value added to an entry has to be handled on both sides. The
// writers do not blank rows they leave unused, so the clearing has to come first.
constexpr int kSteuerZeilen = 12;
constexpr int kBeitragsZeilen = 60;
constexpr int kArbeitszeitZeilen212114 = 42;

// The writers return right after this call. As rows are written oldest first, those already in the
// form stay and the newest changes are the ones missing.
void Unvollstaendig() {
  GetMessageQueue() << error << PtString("Das Formular konnte nicht vollständig ausgefüllt werden.") << endl;
}

// Hours in the mask's form ("38,50"); a text that is no number stays.
PtString Stunden(const TVariant& wert) {
  // Numbers and numeric texts end up in one spelling, so a numeric 38.5 and a text of the same
  // amount look alike to the writer's text comparison. An empty text stays empty instead of
  // turning into an amount.
  if (wert.GetKind() == TVariant::Double || wert.GetKind() == TVariant::Long) return BetragAlsText(wert.AsDouble());
  const PtString text = wert.AsString();
  return IstZahlText(text) && !text.IsEmpty() ? BetragAlsText(BetragAusText(text)) : text;
}

}  // namespace

void ZMVBerKlasse212114::SammleSteuermerkmale() {
  Lage lage;
  if (Bereit(lage)) SammleSteuermerkmale(m_pView, m_Data.Get(), lage.formular, lage.key, lage.lfdNr, lage.bis, true);
}

void ZMVBerKlasse212114::SammleSteuermerkmale(ZMVFormular* view, ZMVData* data, TZMVFormular* formular,
                                              unsigned long key, unsigned short lfdNr, const PtDate& bis,
                                              bool eintrittsmonat) {
  if (!view) return;
  // Blanks the whole table, since a shorter history would otherwise leave rows of the previous one
  // standing.
  for (int id = 6001; id <= 6048; ++id) view->SetFeldText(id, PtString());
  std::array<PtString, 60> eintraege;
  size_t n = 0;
  Monatsgang gang(data, formular, key, lfdNr, bis, bis, {.jahresbeginn = true, .eintrittsmonat = eintrittsmonat});
  while (n < eintraege.size() && gang.Weiter()) {
    if (gang.Beschaeftigt()) {
      bool gelesen = false;
      PtString klasse = gang.Lies("Steuerklasse", &gelesen).AsString();
      // A class above 6 is recorded as 0 before any comparison, so two months with different
      // values above 6 count as the same state.
      if (klasse.ToLong() > 6) klasse = PtString("0");
      if (gelesen)
        eintraege[n++] = gang.Datum() + PtString(";") + klasse + PtString(";") + gang.Lies("Faktor").AsString() +
                         PtString(";") + gang.Lies("AnzKiFreibetr").AsString();
      // An employed month counts even when no tax class could be read and it left no entry.
      // Schritt runs for passed-over months too, since it moves the walk on.
      gang.Gezaehlt();
    }
    gang.Schritt();
  }
  SchreibeSteuermerkmale(std::span<const PtString>(eintraege.data(), n), view);
}

void ZMVBerKlasse212114::SammleBeitragsgruppen() {
  Lage lage;
  // The empty braces take the defaults: months without employment are passed over, the window
  // starts no earlier than the entry, and the activity is looked up.
  if (Bereit(lage)) SammleBeitragsgruppen(m_pView, m_Data.Get(), lage.formular, lage.key, lage.lfdNr, lage.von, lage.bis, {});
}

void ZMVBerKlasse212114::SammleBeitragsgruppen(ZMVFormular* view, ZMVData* data, TZMVFormular* formular,
                                               unsigned long key, unsigned short lfdNr, const PtDate& von,
                                               const PtDate& bis, BeitragsgruppenArt art) {
  if (!view) return;
  for (int id = 6050; id <= 6289; ++id) view->SetFeldText(id, PtString());
  std::array<PtString, 60> eintraege;
  size_t n = 0;
  PtString taetigkeit, taetigkeitText;
  // Starts as already read when the activity is not wanted, which skips the lookup below and hands
  // empty texts to the writer.
  bool taetigkeitGelesen = !art.mitTaetigkeit;
  Monatsgang gang(data, formular, key, lfdNr, von, bis,
                  {.fenster = 60, .abEintritt = art.abEintritt, .nachDatum = art.alleMonate,
                   .eintrittsmonat = !art.alleMonate});
  while (n < eintraege.size() && gang.Weiter()) {
    if (art.alleMonate || gang.Beschaeftigt()) {
      bool gelesen = false;
      PtString gruppe = gang.Lies("KVSchl", &gelesen).AsString();
      // The order KV, RV, AV, PV yields the four characters the writer cuts out again; with a
      // ten-character date and a three-character person group an entry has 17.
      for (const char* name : {"RVSchl", "AVSchl", "PVSchl"}) gruppe += gang.Lies(name).AsString();
      const PtString person = gang.Lies("Personengruppe").AsString();
      // Tried from the newest month backwards until one yields a key, so a gap in the latest month
      // is filled from an earlier one.
      if (!taetigkeitGelesen) {
        bool schluessel = false;
        taetigkeit = gang.Lies("TaetigkSchlNeu", &schluessel).AsString();
        if (schluessel) {
          taetigkeitGelesen = true;
          taetigkeitText = gang.Lies("TaetigkSchlNeuBezeichnung").AsString();
        }
      }
      if (gelesen) eintraege[n++] = gang.Datum() + gruppe + person;
      gang.Gezaehlt();
    }
    gang.Schritt();
  }
  SchreibeBeitragsgruppen(std::span<const PtString>(eintraege.data(), n), view, taetigkeit, taetigkeitText);
}

void ZMVBerKlasse212114::SammleArbeitszeiten() {
  Lage lage;
  if (!Bereit(lage)) return;
  // These are 168 fields, 42 rows of four, which matches the 42-month window and the writer's row
  // limit.
  Leere(6300, 6467);
  std::array<PtString, 42> eintraege;
  size_t n = 0;
  Monatsgang gang(m_Data.Get(), lage.formular, lage.key, lage.lfdNr, lage.von, lage.bis, {.fenster = 42});
  while (n < eintraege.size() && gang.Weiter()) {
    // Unlike the tax walk, this one does not ask for employment, so each month visited gives an
    // entry, even one with empty hours.
    eintraege[n++] = gang.Datum() + PtString(";") + Stunden(gang.Lies("EchteWoechAz")) + PtString(";") +
                     Stunden(gang.Lies("ElenaWAZDurchschnittVZ")) + PtString(";") +
                     gang.Lies("ElenaWAZGrund").AsString();
    gang.Gezaehlt();
    gang.Schritt();
  }
  SchreibeArbeitszeiten(std::span<const PtString>(eintraege.data(), n), m_pView);
}

// --- Writers ----------------------------------------------------------------------------

void ZMVBerKlasse212114::SchreibeSteuermerkmale(std::span<const PtString> eintraege, ZMVFormular* view) {
  if (!view) return;
  PtString klasse, faktor, kinder;
  int zeile = 0;
  for (auto it = eintraege.rbegin(); it != eintraege.rend(); ++it) {
    if (it->IsEmpty()) continue;
    std::vector<PtString> t = TeileAnZeichen(*it, ';');
    // An entry with fewer parts is padded with empty ones, so t[1] to t[3] can be read in any
    // case.
    t.resize(4);
    if (zeile > 0 && t[1] == klasse && t[2] == faktor && t[3] == kinder) continue;
    // Tested after the comparison, so months that repeat the twelfth row still pass and the
    // message appears at a thirteenth differing state.
    if (zeile == kSteuerZeilen) {
      Unvollstaendig();
      return;
    }
    // A block of 16 fields holds four dates, four classes, four factors and four allowances. With
    // zeile = 5, k and p are both 1: date 6018, class 6022, factor 6026, allowances 6030. Row 0 is
    // the initial state, not a change, and gets no date.
    const int k = zeile / 4, p = zeile % 4;
    if (zeile > 0) view->SetFeldText(6001 + 16 * k + p, t[0]);
    view->SetFeldText(6005 + 16 * k + p, t[1]);
    view->SetFeldText(6009 + 16 * k + p, t[2]);
    view->SetFeldText(6013 + 16 * k + p, t[3]);
    klasse = t[1];
    faktor = t[2];
    kinder = t[3];
    ++zeile;
  }
}

void ZMVBerKlasse212114::SchreibeBeitragsgruppen(std::span<const PtString> eintraege, ZMVFormular* view,
                                                 const PtString& taetigkeit, const PtString& taetigkeitText) {
  if (!view) return;
  PtString gruppe, person;
  int zeile = -1;  // -1: the first state is not written yet
  for (auto it = eintraege.rbegin(); it != eintraege.rend(); ++it) {
    if (it->IsEmpty()) continue;
    const PtString& e = *it;
    const int len = e.Len();
    // Without separators the entry is cut from its end: of 17 characters the last 3 are the person
    // group, the 4 before them the contribution group and the first 10 the date. An entry without
    // a date therefore still gives both groups.
    const PtString p = len >= 3 ? e.Copy(len - 3, 3) : e;
    const PtString g = len >= 7 ? e.Copy(len - 7, 4) : PtString();
    const PtString datum = e.Left(std::min(10, std::max(0, len - 7)));
    if (zeile >= 0 && g == gruppe && p == person) continue;
    if (zeile < 0) {
      view->SetFeldText(6250, g);
      view->SetFeldText(6251, p);
      view->SetFeldText(6253, taetigkeit);
      view->SetFeldText(6254, taetigkeitText);
    } else {
      if (zeile == kBeitragsZeilen) {
        Unvollstaendig();
        return;
      }
      // The initial state has moved zeile to 0, so changes start at 6050; the sixtieth, with zeile
      // = 59, takes 6227 to 6229.
      const int b = 6050 + 3 * zeile;
      view->SetFeldText(b, datum);
      view->SetFeldText(b + 1, g);
      view->SetFeldText(b + 2, p);
    }
    gruppe = g;
    person = p;
    ++zeile;
  }
}

void ZMVBerKlasse212114::SchreibeArbeitszeiten(std::span<const PtString> eintraege, ZMVFormular* view) {
  if (!view) return;
  PtString stunden;
  int zeile = 0;
  for (auto it = eintraege.rbegin(); it != eintraege.rend(); ++it) {
    if (it->IsEmpty()) continue;
    std::vector<PtString> t = TeileAnZeichen(*it, ';');
    t.resize(4);
    // The hours alone decide. A month in which just the comparison value or the reason differs
    // gets no row, and the row keeps those values from the oldest month of its run.
    if (zeile > 0 && t[1] == stunden) continue;
    if (zeile == kArbeitszeitZeilen212114) {
      Unvollstaendig();
      return;
    }
    // Rows of four with the date last: zeile = 2 takes 6308 to 6311.
    const int b = 6300 + 4 * zeile;
    view->SetFeldText(b, t[1]);
    view->SetFeldText(b + 1, t[2]);
    view->SetFeldText(b + 2, t[3]);
    if (zeile > 0) view->SetFeldText(b + 3, t[0]);
    stunden = t[1];
    ++zeile;
  }
}
