// The individual rules of the maternity block DBMU: employment begin and
// end, the last working day before the birth, partly continued pay, the
// net-pay periods with their unpaid hours and days, and the weekly hours.
#include "entgeltform/entgeltformular_validate_intern.h"

namespace entgeltpruefung {

namespace {

// The one form type whose boxes PruefeTeilweiseWeitergezahlt reads through Item.
constexpr const char* kMuttgeld = "EntgeltMuttgeld";
// The two texts differ only in naming point 2.2. The table below decides which one a row reports;
// kM3 is used by 4401 alone.
constexpr const char* kM2 =
    "Ist das Feld Monatsgehalt/festes Monatsentgelt nicht angegeben, ist nur Grundstellung zulässig.";
constexpr const char* kM3 =
    "Ist das Feld Monatsgehalt/festes Monatsentgelt (Punkt 2.2) nicht angegeben, ist nur Grundstellung zulässig.";

// Unpaid hours or days of one month of a net-pay period.
struct Fehlstunden {
  int nFeldId;
  // Selects the limit, 31 for days and 361 for hours, and also the direction of the second rule:
  // hours are refused when a fixed monthly salary is given, days when it is not.
  bool bTage;
  // The first heading goes with the limit, the second with the rule on the monthly salary.
  const char* sErste;
  const char* sZweite;
  // Rows for hours carry 0 and a null message because neither is read for them.
  unsigned long nVersionBis;  // days: the second rule applies below this version
  const char* sMeldung;       // days: message of the second rule
};

// The headings as the procedure stores them, with their month numbers.
constexpr Fehlstunden kFehlstunden[] = {
    {4320, false, "DBMU180 Unbezahlte Arbeitsstunden unentschuldigt Monat 1",
     "DBMU181 Unbezahlte Arbeitsstunden unentschuldigt Monat 1", 0, nullptr},
    {4321, true, "DBMU182 Unbezahlte Arbeitstage unentschuldigt Monat 1",
     "DBMU183 Unbezahlte Arbeitsstunden unentschuldigt Monat 3", 900, kM2},
    {4330, false, "DBMU190 Unbezahlte Arbeitsstunden entschuldigt Monat 1",
     "DBMU191 Unbezahlte Arbeitsstunden entschuldigt Monat 1", 0, nullptr},
    {4331, true, "DBMU192 Unbezahlte Arbeitstage entschuldigt Monat 1",
     "DBMU193 Unbezahlte Arbeitsstunden entschuldigt Monat 1", 900, kM2},
    {4400, false, "DBMU250 Unbezahlte Arbeitsstunden unentschuldigt Monat 2",
     "DBMU251 Unbezahlte Arbeitsstunden unentschuldigt Monat 2", 0, nullptr},
    {4401, true, "DBMU252 Unbezahlte Arbeitstage unentschuldigt Monat 1",
     "DBMU253 Unbezahlte Arbeitsstunden unentschuldigt Monat 3", 901, kM3},
    {4410, false, "DBMU260 Unbezahlte Arbeitsstunden entschuldigt Monat 2",
     "DBMU261 Unbezahlte Arbeitsstunden entschuldigt Monat 2", 0, nullptr},
    {4411, true, "DBMU262 Unbezahlte Arbeitstage entschuldigt Monat 2",
     "DBMU263 Unbezahlte Arbeitsstunden entschuldigt Monat 2", 901, kM2},
    {4470, false, "DBMU320 Unbezahlte Arbeitsstunden unentschuldigt Monat 3",
     "DBMU321 Unbezahlte Arbeitsstunden unentschuldigt Monat 3", 0, nullptr},
    {4471, true, "DBMU322 Unbezahlte Arbeitstage unentschuldigt Monat 1",
     "DBMU323 Unbezahlte Arbeitsstunden unentschuldigt Monat 3", 901, kM2},
    {4480, false, "DBMU330 Unbezahlte Arbeitsstunden entschuldigt Monat 3",
     "DBMU331 Unbezahlte Arbeitsstunden entschuldigt Monat 3", 0, nullptr},
    {4481, true, "DBMU332 Unbezahlte Arbeitstage entschuldigt Monat 3",
     "DBMU333 Unbezahlte Arbeitsstunden entschuldigt Monat 3", 901, kM2},
};

// Looks the field up in the table and applies its row. The result tells whether the field belongs
// here, not whether it is correct: true comes back with or without errors, and PruefeDBMU then
// stops. Each id stands in one row only, so the first hit is final.
bool PruefeFehlstunden(EntgeltPruefung& p) {
  for (const Fehlstunden& r : kFehlstunden) {
    if (r.nFeldId != p.Id()) continue;
    // A blank field satisfies both rules, so it leaves before the text is turned into a number,
    // yet still counts as handled.
    if (p.Wert().IsEmpty()) return true;
    const double a = Zahl(p.Wert());
    const PtString kEnde = " (Abschnitt 2.3.1):";
    if (!r.bTage) {
      // The limit itself is refused: 360 passes, 361 does not.
      if (a >= 361) p.Fehler(PtString(r.sErste) + kEnde, "Zulässig ist Grundstellung oder ein Wert < 361.");
      // Works apart from the limit. Even 5 hours are an error if 4270 is "1", and 400 hours then
      // give two errors.
      if (p.Hat(4270) && p.V(4270) == "1")
        p.Fehler(PtString(r.sZweite) + kEnde,
                 "Ist das Feld Monatsgehalt/festes Monatsentgelt angegeben, ist nur Grundstellung zulässig.");
    } else {
      if (a >= 31) p.Fehler(PtString(r.sErste) + kEnde, "Zulässig ist Grundstellung oder ein Wert < 31.");
      // The row's version is the first one without this rule. At version 900 the rule is over for
      // 4321, whose row says 900, but still holds for 4401, whose row says 901. A new row for days
      // needs a message, since it is passed on here.
      if (p.m_nVersion < r.nVersionBis && p.Hat(4270) && p.V(4270) == "0")
        p.Fehler(PtString(r.sZweite) + kEnde, r.sMeldung);
    }
    return true;
  }
  return false;
}

// Below 900 the net pay during the benefit reports every broken rule at
// once.
void PruefeNettoAlt(EntgeltPruefung& p) {
  // Looks at three fields from the side of 4231: the until value in 4220, this net pay, and the
  // kind of payment in 4240. Without the other two there is no check.
  if (!p.Hat(4220) || !p.Hat(4240)) return;
  const PtString& w = p.Wert();
  const PtString t = p.V(4220), z = p.V(4240);
  // Pay without end counts as given just like a real date. A 4220 that is neither blank nor one of
  // these two breaks none of the four rules.
  const bool bBis = t == "99999999" || Gueltig(PunktDatum(t));
  // The four tests are separate on purpose of the result: a blank 4220 with net pay and kind both
  // filled raises DBMU091 and DBMU101, and a valid date with both blank raises DBMU092 and
  // DBMU102.
  if (t.IsEmpty() && !w.IsEmpty())
    p.SofortFehler(" DBMU091 Ist im Feld Teilw-Ae Grundstellung vorhanden (Abschnitt 1.4):",
                   " so ist im Feld Waehreel_netto nur Grundstellung erlaubt (Abschnitt 1.4).");
  if (w.IsEmpty() && bBis)
    p.SofortFehler(
        " DBMU092 Ist im Feld Teilw-Ae einlogisch richtiges Datum oder 99999999 vorhanden (Abschnitt 1.4):",
        " so ist im Feld Waehreel_netto keine Grundstellung erlaubt (Abschnitt 1.4).");
  if (t.IsEmpty() && !z.IsEmpty())
    p.SofortFehler(" DBMU101 Ist im Feld Teilw-Ae Grundstellung vorhanden (Abschnitt 1.4):",
                   " so ist im Feld Zahl_Art nur Grundstellung erlaubt (Abschnitt 1.4).");
  if (z.IsEmpty() && bBis)
    p.SofortFehler(" DBMU102 Im Feld Zahlungsart ist keine Grundstellung zulässig, (Abschnitt 1.4):",
                   " wenn im Feld Teilw_Ae ein logisch richtiges Datum oder 99999999 enthalten ist (Abschnitt 1.4).");
}

void PruefeTeilweiseWeitergezahlt(EntgeltPruefung& p) {
  const PtString& w = p.Wert();
  // These two values come from the form's own box and date, not from the field under check.
  const PtString sKasten = p.Item(1197, kMuttgeld), sDatum = p.Item(1199, kMuttgeld);
  // Covers a date entered while box 1197 is not ticked. It is compared only if a last working day
  // is given in 4180.
  if (sKasten != "1" && !sDatum.IsEmpty() && p.Hat(4180) && !p.V(4180).IsEmpty()) {
    PtDate datum = DatumVon(sDatum), letzterTag = DatumVon(p.V(4180));
    // The same day is refused too: continued pay has to start counting after the last working day.
    if (Gueltig(datum) && Gueltig(letzterTag) && datum <= letzterTag)
      p.Fehler(" DBMU081 Das Arbeitsentgelt wird teilweise weitergezahlt (Abschnitt 1.4):",
               " Datum muss nach dem letzten Arbeitstag liegen (Abschnitt 1.2).");
  }
  // The counterpart to the checks on 4231: an until value other than "00000000" calls for a net
  // amount.
  if (w != "00000000" && !w.IsEmpty() && p.Hat(4231) && p.V(4231).IsEmpty()) p.Code("DBMU092");
  // Without an until value there is no payment whose kind could be stated, so 4240 has to be
  // blank.
  if (w == "00000000" && p.Hat(4240) && !p.V(4240).IsEmpty())
    p.Fehler("Das Arbeitsentgelt wird teilweise weitergezahlt (Abschnitt 1.4):",
             " Feld enthält keinen Wert, dann darf auch keine Zahlungsart angegeben werden (Abschnitt 1.4).");
}

// Used for the begin and end dates from the end of period 1 onwards. A blank field gets no
// exemption here, unlike in BEGINN1, which treats blank separately.
void PruefeDatumNettoZeitraum(EntgeltPruefung& p, const char* sUeberschrift) {
  if (!Gueltig(PunktDatum(p.Wert()))) p.Fehler(sUeberschrift, " nicht korrekt gefuellt.");
}

}  // namespace

// Tries the table of unpaid hours and days first and goes into the switch only for fields not
// found there. An id added to the table therefore no longer reaches a case below.
void PruefeDBMU(EntgeltPruefung& p) {
  if (PruefeFehlstunden(p)) return;
  const PtString& w = p.Wert();
  switch (p.Id()) {
    case 4180: {  // LETZTTAG
      if (!p.Hat(4170) || !p.Hat(4160) || !p.Hat(1730)) break;
      PtDate beginnBV = DatumVon(p.V(4170)), schutzfrist = DatumVon(p.V(4160));
      // If the employment began after the protection period did, there can be no paid working day
      // before it, so a valid date in this field is the error. Both beginning on the same day is
      // accepted.
      if (p.m_S == "N" && Gueltig(beginnBV) && Gueltig(schutzfrist) && beginnBV > schutzfrist &&
          Gueltig(DatumVon(w)))
        p.Fehler(" DBMU041 Ist der Beginn des Beschäftigungsverhältnisses größer als der Beginn der Schutzfrist "
                 "(Abschnitt 1.1):",
                 " Letzter bezahlter Tag vor der Entbindung darf nur Grundstellung enthalten (Abschnitt 1.2).");
      break;
    }
    case 4190: {  // ENDE-BV-AM
      PtDate ende = DatumVon(w);
      // Only these four reasons demand an end date; a different reason leaves the field free to be
      // blank.
      if (p.Hat(4210) && EntgeltPruefung::In(p.V(4210), {"01", "02", "04", "05"}) && !Gueltig(ende))
        p.Fehler(" DBMU051 Das Beschäftigungsverhältnisses wurde beendet am (Abschnitt 1.1):",
                 " Ist der Grund der Beendigung des Beschäftigungsverhältnisses 01, 02, 04 oder 05, ist Grundstellung "
                 "nicht zulässig (Abschnitt 1.2).");
      if (p.Hat(4200)) {
        PtDate zum = DatumVon(p.V(4200));
        // Stands apart from the rule on the reason and needs only 4200. Equal dates pass.
        if (Gueltig(ende) && Gueltig(zum) && ende > zum)
          p.Fehler(" DBMU052 Das Beschäftigungsverhältnisses wurde beendet am (Abschnitt 1.1):",
                   " Das Datum darf nicht größer sein als Beendigung des Beschäftigungsverhältnisses zum (Abschnitt "
                   "1.2).");
      }
      break;
    }
    case 4200:  // ENDE-BV-ZUM
      if (!p.Hat(4210) || !p.Hat(4160) || !p.Hat(4190)) break;
      // Every value of 4210 other than "00" calls for a valid date here.
      if (p.V(4210) != "00" && !Gueltig(PunktDatum(w)))
        p.Fehler("DBMU063 Feld ENDE_BV_ZUM:", " Ist der Grund der Beendigun, so ist Grundstellung nicht zulässig.");
      break;
    case 4210:  // BV-GEKUEND
      if (!p.Hat(4190)) break;
      // The other direction of the rules on the end dates: once 4190 has a valid date, "00" is no
      // longer enough. Fehler returns the error, so the further form fields can be attached to it
      // straight away.
      if (Gueltig(DatumVon(p.V(4190))) && w == "00")
        p.Fehler("DBMU071 Grund der Beendigung des Beschäftigungsverhältnises (Abschnitt 1.3):",
                 " Bitte einen Grund für die Beendigung angeben.")
            .m_vWeitereFormFelder = {1189, 1190, 1186, 1187};
      break;
    case 4220:  // TEILW-AE
      PruefeTeilweiseWeitergezahlt(p);
      break;
    case 4225: {  // DATUM-AE-BIS
      if (p.m_nVersion < 900) break;
      PtDate bis = DatumVon(w);
      // Unlike the similar date in DBAE, unreadable text is reported here. Leaving the case
      // afterwards is right because such text has no distance to measure.
      if (w != "00000000" && w != "99999999" && !Gueltig(bis)) {
        p.Fehler("DBMU100 Feld \"Bruttoarbeitsentgelt mtl. während Entgeltersatzleistung bis zum\" (Abschnitt 1.4):",
                 "Zulässig ist nur Grundstellung, 99999999 oder ein logisch richtiges Datum.");
        break;
      }
      // The two fixed values also get this far; the validity test keeps them out of the 60-month
      // comparison.
      if (Gueltig(bis) && AusserhalbVon60Monaten(bis))
        p.Fehler("DBMU103 Feld \"Arbeitsentgelt wird weitergezahlt bis zum\" (Abschnitt 1.4):",
                 "Ein logisch richtiges Datum darf nicht mehr als +/- 60 Monate vom Verarbeitungsdatum abweichen.");
      break;
    }
    case 4231:  // WAEHREEL-NETTO
      // From 900 on only a negative amount is refused here. The ties to 4220 and 4240 are checked
      // from this field only below 900.
      if (p.m_nVersion >= 900) {
        if (Zahl(w) < 0)
          p.Fehler("DBMU090 Nettoarbeitsentgelt während des Bezuges von Mutterschaftsgeld (Abschnitt 1.4):",
                   "Zulässig ist Grundstellung oder ein numerischer Wert.");
      } else {
        PruefeNettoAlt(p);
      }
      break;
    case 4500:  // AZ-WOECH
      // Works one way only: filled paid hours in 4300 do not force weekly hours to be given here.
      if (p.Hat(4300) && p.V(4300).IsEmpty() && !w.IsEmpty()) {
        DUEVZMVError& f = p.Fehler("Bezahlte Arbeitsstunden hat Grundstellung:",
                                   " Regelmäßige wöchentl. Arbeitszeit muss ebenfalls Grundstellung haben.");
        f.m_nFormFeld = 1237;
        f.m_nSeite = 1;
      }
      break;
    case 4280:  // BEGINN1
      // A blank begin is wrong only under the two conditions inside, and both can report it in the
      // same call. A filled one is just tested as a date.
      if (w.IsEmpty()) {
        // One "0" in either field is enough to make the begin mandatory, but both fields have to
        // be there.
        if (p.Hat(4260) && p.Hat(4270) && (p.V(4260) == "0" || p.V(4270) == "0"))
          p.Fehler("DBMU141 Nettoarbeitsentgelt Datum Beginn1 (Abschnitt 2.3.1):", " Pflichtfeld nicht gefuellt.");
        // Below 900 this holds for cancellations too; from 900 on only for certificates with "N"
        // in m_S.
        if (p.Hat(4210) && p.V(4210) == "06" && (p.m_nVersion < 900 || p.m_S == "N"))
          p.Fehler("DBMU143 Datum Beginn 1 (Abschnitt 2.3.1):",
                   "Grundstellung ist nicht zulässig, wenn unter Punkt 1.3 \"zulässige Auflösung\" angegeben ist.");
      } else if (!Gueltig(PunktDatum(w))) {
        p.Fehler("DBMU140 Datum Beginn 1 (Abschnitt 2.3.1):", " nicht korrekt gefuellt.");
      }
      break;
    case 4290:
      PruefeDatumNettoZeitraum(p, "DBMU150 Datum Ende 1 (Abschnitt 2.3.1):");
      break;
    case 4350:
      PruefeDatumNettoZeitraum(p, "DBMU210 Datum Beginn 2 (Abschnitt 2.3.1):");
      break;
    case 4360:
      PruefeDatumNettoZeitraum(p, "DBMU220 Datum Ende 2 (Abschnitt 2.3.1):");
      break;
    case 4430:
      PruefeDatumNettoZeitraum(p, "DBMU280 Datum Beginn 3 (Abschnitt 2.3.1):");
      break;
    case 4440: {
      PruefeDatumNettoZeitraum(p, "DBMU290 Datum Ende 3 (Abschnitt 2.3.1):");
      PtDate ende = PunktDatum(w);
      // An invalid end has already been reported by the call above; this test keeps it from being
      // compared as well.
      if (Gueltig(ende) && p.Hat(4350)) {
        PtDate beginn2 = PunktDatum(p.V(4350));
        // The periods count back in time, so period 3 ends before period 2 begins. If period 2
        // begins on 01.03., an end on the last day of February passes and one on 01.03. raises
        // DBMU293.
        if (Gueltig(beginn2) && beginn2 <= ende)
          p.Fehler("DBMU293 Datum Ende 3 (Abschnitt 2.3.1):", " muß kleiner sein als Datum Beginn 2.");
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace entgeltpruefung
