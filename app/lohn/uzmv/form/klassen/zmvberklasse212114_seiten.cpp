// The single facts of the end of the employment (entry, last pay run,
// benefits after the end, place of employment) and the absences of the
// last five years.
#include "bbase/zmvdata.h"
#include "form/src/zmvberechnungshilfe.h"
#include "form/klassen/zmvberechnungsschritte.h"
#include "form/klassen/zmvberklasse212114.h"
#include "form/src/zmvformular.h"
#include "formzmv/tzmvformular.h"
#include "trq/tmonatjahr.h"
#include "vakit/ergebnis.h"
#include "vakit/messagequeue.h"

namespace {

// Fills the parts of the form that come from single payroll values or from the absence list. The
// instance fillers first have Bereit deliver key and period and leave the form untouched if it
// fails. The absence table is rebuilt by a walk back through the months, which can change over to
// an earlier employment record and then goes on with that record's key and entry date. The static
// FuelleBeschaeftigungsort needs no instance, so other calculations can fill the same three fields
// through it.
constexpr int kFehlzeitZeilen = 60;

}  // namespace

void ZMVBerKlasse212114::FuelleEintrittUndAbrechnung() {
  Lage lage;
  if (!Bereit(lage)) return;
  m_pView->SetFeldText(1112, PtString());
  // The entry is read as of the end of the period, whereas the last pay run below is looked up
  // over the whole period.
  m_pView->SetFeldText(1112, DatumAlsText(Wert(lage.key, "Eintritt", lage.bis).AsDate()));
  m_pView->SetFeldText(2910, PtString());
  const PtDate letzte = Wert(lage.key, "ElenaKuendigungLetzteAbr", lage.von, lage.bis).AsDate();
  m_pView->SetFeldText(2910, letzte.IsDate() ? TMonatJahr(letzte).GetAsString() : PtString());
  SetHaken(2918, false);
  SetHaken(2919, false);
  // One of the two boxes ends up checked: 2919 while 2256 is empty, 2918 once it holds text. The
  // result depends on what 2256 holds at this moment.
  SetHaken(m_pView->GetItemText(2256).IsEmpty() ? 2919 : 2918, true);
}

void ZMVBerKlasse212114::FuelleLeistungenNachEnde() {
  Lage lage;
  if (!Bereit(lage)) return;
  auto lies = [&](const char* name) { return Wert(lage.key, name, lage.von, lage.bis).AsLong(); };
  // An answer 1 yes, 0 or 2 no, 3 uncertain (when the question has that box).
  auto antworte = [&](long antwort, int ja, int nein, int ungewiss) {
    if (antwort == 1) SetHaken(ja, true);
    if (antwort == 0 || antwort == 2) SetHaken(nein, true);
    if (antwort == 3 && ungewiss != 0) SetHaken(ungewiss, true);
  };
  for (int id = 2950; id <= 2953; ++id) SetHaken(id, false);
  const long leistung = lies("ElenaKuendigungLeistung");
  if (leistung == 3) SetHaken(4158, true);
  const long entgelt = lies("ElenaKuendigungEntgelt"), urlaub = lies("ElenaKuendigungUrlaub"),
             vorruhestand = lies("ElenaKuendigungVorruhestand");
  // One uncertain answer among the four is enough for the reason to be read. Reasons 1 to 4 map to
  // boxes 2950 to 2953, so reason 3 checks 2952; another value checks none.
  if (leistung == 3 || entgelt == 3 || urlaub == 3 || vorruhestand == 3) {
    const long grund = lies("ElenaKuendigungGrundUngewiss");
    if (grund >= 1 && grund <= 4) SetHaken(2949 + static_cast<int>(grund), true);
  }
  // antworte checks boxes but never unchecks one, so the alternatives are cleared first; an answer
  // changed from yes to no would otherwise show both.
  for (int id : {4160, 4161, 2954, 4163, 4164, 2955, 4166, 4167, 2956, 4250, 4251, 4248, 4249, 4172, 4173, 2957})
    SetHaken(id, false);
  // An overall answer of 0 enters neither branch and leaves these boxes unchecked, although
  // antworte itself takes 0 as no.
  if (leistung == 1 || leistung == 3) {
    antworte(lies("ElenaKuendigungEntgelt"), 4160, 4161, 2954);
    antworte(lies("ElenaKuendigungUrlaub"), 4163, 4164, 2955);
    const long abfindung = lies("ElenaKuendigungAbfindungGezahlt");
    antworte(abfindung, 4166, 4167, 2956);
    if (abfindung == 1) {
      m_pView->SetFeldText(4170,
                           BetragAlsText(Wert(lage.key, "ElenaKuendigungAbfindungHoehe", lage.von, lage.bis).AsDouble()));
      m_pView->SetFeldText(4171,
                           BetragAlsText(Wert(lage.key, "ElenaKuendigungZugehoerigkeit", lage.von, lage.bis).AsDouble()));
    }
    // This question and the next have no box for uncertain; the 0 makes antworte ignore an answer
    // 3.
    antworte(lies("ElenaKuendigungAbfindungWaer"), 4250, 4251, 0);
    antworte(lies("ElenaKuendigungMonat"), 4248, 4249, 0);
    antworte(lies("ElenaKuendigungVorruhestand"), 4172, 4173, 2957);
  } else if (leistung == 2) {
    // With no benefit at all the single questions are not read; their no boxes are checked
    // directly.
    for (int id : {4161, 4164, 4167, 4251, 4249, 4173}) SetHaken(id, true);
  }
}

void ZMVBerKlasse212114::FuelleBeschaeftigungsort() {
  Lage lage;
  // The false lets the filler run even when a date of the period is none.
  if (Bereit(lage, false)) FuelleBeschaeftigungsort(m_pView, m_Data.Get(), lage.key, lage.von, lage.bis);
}

void ZMVBerKlasse212114::FuelleBeschaeftigungsort(ZMVFormular* view, ZMVData* data, unsigned long key,
                                                  const PtDate& von, const PtDate& bis) {
  if (!view || !data || key == 0) return;
  const char* const kNamen[] = {"AbwBetriebsstaetteNation", "AbwBetriebsstaettePLZ", "AbwBetriebsstaetteOrt"};
  for (int i = 0; i < 3; ++i) {
    TVariant wert;
    // A failed lookup is replaced by an empty value, so the field does not keep the previous
    // place.
    if (data->GetWert(ZMVData::eARBEITNEHMER, key, PtString(kNamen[i]), von, bis, wert, 1) != 0) wert = TVariant();
    view->SetFeldText(4208 + i, wert.AsString());
  }
}

void ZMVBerKlasse212114::FuelleFehlzeiten() {
  Lage lage;
  if (!Bereit(lage)) return;
  Leere(4300, 4479);
  PtDate fensterStart = lage.von;
  vakit::Verwirf(MonatZurueck(fensterStart, fensterStart, -60),
                 "moved back in place: -1 only says it went before the old date");
  PtDate cursor = lage.bis;
  TMonatJahr monat(cursor);
  PtDate eintritt = Wert(lage.key, "Eintritt", lage.bis).AsDate();
  // Not before the entry into the employment record being read.
  PtDate start = fensterStart;
  // Runs again after each step back: an earlier record brings its own entry date, which can move
  // the start further back, but never before fensterStart.
  auto klemme = [&] { start = eintritt.IsDate() && fensterStart < eintritt ? eintritt : fensterStart; };
  klemme();
  // This date and bvEnde are read once under the starting key and keep their values when the walk
  // goes on in an earlier record.
  const PtDate austritt = Wert(lage.key, "Austritt", PtDate::Null(), PtDate::Null()).AsDate();
  const PtDate bvEnde = Wert(lage.key, "ElenaKuendigungBVEnde", lage.bis).AsDate();
  unsigned long key = lage.key;
  unsigned short lfdNr = lage.lfdNr;
  int zeilen = 0;
  bool voll = false;
  // Months are compared, not days, so the month that contains start is still read.
  while (!voll && !(TMonatJahr(cursor) < TMonatJahr(start))) {
    if (!eintritt.IsDate() || cursor < eintritt.FirstOfMonth()) break;
    // The payroll lists up to 30 absences a month.
    for (int index = 30; index >= 1; --index) {
      PtDate beginn = Wert(key, "FehlzeitVonZMV", cursor, cursor, nullptr, index).AsDate();
      if (!beginn.IsDate()) continue;
      PtString art =
          ZMVFunc::FehlzeitenschluesselZuArtDerFehlzeit(Wert(key, "FehlzeitGrund", cursor, cursor, nullptr, index).AsString());
      if (art == PtString("12")) art = PtString();
      if (art == PtString("15") || art == PtString("16")) continue;
      // An absence is taken in the month it ends, or in the first month read if it is open or ends
      // later. With a period ending 31 May, one from 10 January to 5 March is taken when the
      // cursor is in March and skipped in February and January.
      PtDate ende = Wert(key, "FehlzeitBisZMV", cursor, cursor, nullptr, index).AsDate();
      // Listed already in a later month (or still running then).
      if (cursor != lage.bis && (!ende.IsDate() || TMonatJahr(cursor) < TMonatJahr(ende))) continue;
      // Kind 11 may outlast bvEnde and is capped by the exit date, an open end staying open. For
      // the other kinds an open or later end becomes bvEnde: with bvEnde 30 June, an end of 15
      // July is entered as 30 June.
      if (art == PtString("11")) {
        if (ende.IsDate() && austritt.IsDate() && austritt < ende) ende = austritt;
      } else if (!ende.IsDate() || (bvEnde.IsDate() && bvEnde < ende)) {
        ende = bvEnde;
      }
      // The entry limit comes second, so it wins if both would move the begin.
      if (bvEnde.IsDate() && bvEnde < beginn) beginn = bvEnde;
      if (beginn < eintritt) beginn = eintritt;
      // Kind 12, blanked above, drops out here together with reasons that yield no kind.
      if (art.IsEmpty()) continue;
      // Tested after all filters, so the message means that an absence really found no row. The
      // break leaves just the index loop; voll then ends the month loop.
      if (zeilen == kFehlzeitZeilen) {
        // The table is full; what remains would be lost unseen.
        GetMessageQueue() << error << PtString("Das Formular konnte nicht vollständig ausgefüllt werden.") << endl;
        voll = true;
        break;
      }
      const int b = 4300 + 3 * zeilen;
      m_pView->SetFeldText(b, DatumAlsText(beginn));
      m_pView->SetFeldText(b + 1, DatumAlsText(ende));
      m_pView->SetFeldText(b + 2, art);
      ++zeilen;
    }
    --monat;
    cursor = monat.GetDate();
    if (WechsleVorbeschaeftigung(m_Data.Get(), key, lfdNr, cursor, eintritt, monat, lage.formular)) break;
    klemme();
  }
}
