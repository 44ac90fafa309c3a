// The individual rules of the pay block DBAE: gross pay during the benefit,
// the pay periods, gross and net pay, the kind of pay, agreed gross pay and
// one-off payments.
#include "entgeltform/entgeltformular_validate_intern.h"
#include "trq/tmonatjahr.h"

namespace entgeltpruefung {

namespace {

// Pay continued until: a date, "99999999" for pay without end, or
// "00000000".
void PruefeEntgeltBis(EntgeltPruefung& p) {
  // Before version 900 this field is left alone: no rule below runs and no error is raised.
  if (p.m_nVersion < 900) return;
  const PtString& w = p.Wert();
  const PtDate bis = PunktDatum(w);
  // Text that is neither a fixed value nor a valid date ends the check without an error here. The
  // rules below therefore see just three forms: "00000000", "99999999" or a real date.
  if (w != "00000000" && w != "99999999" && !Gueltig(bis)) return;
  const PtString kUeberschrift =
      "Feld \"Bruttoarbeitsentgelt mtl. während Entgeltersatzleistung bis zum\" (Abschnitt 1.2):";
  // Pay without end has no distance to measure, so "99999999" is kept out of the 60-month test.
  if (w != "99999999" && Gueltig(bis) && AusserhalbVon60Monaten(bis))
    p.Fehler(PtString("DBAE046 ") + kUeberschrift,
             "Ein logisch richtiges Datum darf nicht mehr als +/- 60 Monate vom Verarbeitungsdatum abweichen.");
  // The range rule above needs only the date. The two rules below weigh it against the amount in
  // 2250 and are skipped when that field is not there.
  if (!p.Hat(2250)) return;
  const double a = Zahl(p.V(2250));
  // With amount 0, "99999999" or a real date raises DBAE047, while "00000000" passes.
  if (a == 0 && w != "00000000")
    p.Fehler(PtString("DBAE047 ") + kUeberschrift,
             "Ist kein Betrag (EUR) angegeben, ist hier nur Grundstellung zulässig.");
  // Because of the early return above, an invalid date at this point can only be "00000000". An
  // amount of 500 with "00000000" thus raises DBAE048. A negative amount meets neither this rule
  // nor the one before.
  if (a > 0 && w != "99999999" && !Gueltig(bis))
    p.Fehler(PtString("DBAE048 ") + kUeberschrift,
             "Ist ein Betrag (EUR) angegeben, ist hier nur ein logisch richtiges Datum oder \"99999999\" zulässig.");
}

// Gross and net pay of the settlement period against the short-time mark.
void PruefeBetragMitKug(EntgeltPruefung& p, const char* sCodeLeer, const char* sCodeGrundstellung) {
  // Without the mark in 2150 there is nothing to compare the amount with, so the check ends
  // silently.
  if (!p.Hat(2150)) return;
  const PtString k = p.V(2150);
  const PtString& w = p.Wert();
  // A blank field and a zero amount count as the same thing for both rules below.
  const bool bLeer = w.IsEmpty() || BetragNull(w);
  // Marks "1" and "2" demand an amount, mark "3" forbids one. Below version 901 the reasons 11 and
  // 12 may still carry an amount under mark "3"; from 901 on that exception is gone. The caller
  // hands in the pair of codes that belongs to its field.
  if ((k == "1" || k == "2") && bLeer)
    p.Code(sCodeLeer);
  else if (k == "3" && !bLeer && !(p.RIn({"11", "12"}) && p.m_nVersion < 901))
    p.Code(sCodeGrundstellung);
}

// Serves 2430 and 2440, which differ only in the heading. A blank field is refused when 2420 is
// filled, and only below version 801. The test is for blank text, not for a zero amount.
void PruefeEinmalzahlung(EntgeltPruefung& p, const char* sUeberschrift) {
  if (!p.Hat(2420)) return;
  if (p.Wert().IsEmpty() && !p.V(2420).IsEmpty() && p.m_nVersion < 801)
    p.Fehler(sUeberschrift,
             "Grundstellung ist nicht zulässig, wenn ein beitragspflichtiger Teil der Einmalzahlungen in der KV "
             "angegeben ist.");
}

}  // namespace

// Checks one field per call: the id picks the rules, and an id without a case raises nothing.
// Rules that look at a second field ask Hat for it first and are skipped when it is not there.
void PruefeDBAE(EntgeltPruefung& p) {
  const PtString& w = p.Wert();
  switch (p.Id()) {
    case 2250:  // WAEHREEL-BRUTTO
      if (!p.Hat(2080)) break;
      if (p.V(2080) == "0" && !w.IsEmpty())
        p.Fehler("DBAE041 Feld WaehreelBrutto:", " Nur Grundstellung zulässig, da DBAL_AE_VERGLEICHNETTO nein ist.");
      if (p.V(2080) == "1" && w.IsEmpty())
        p.Fehler("DBAE042 Feld WaehreelBrutto:", " Keine Grundstellung zulässig, da DBAL_AE_VERGLEICHNETTO ja ist.");
      break;
    case 2255:  // DATUM-AE-BIS
      PruefeEntgeltBis(p);
      break;
    case 2270: {  // EAZ-ENDE1
      if (!p.Hat(2260)) break;
      PtDate ende = DatumVon(w), beginn = DatumVon(p.V(2260));
      // If either date is invalid the months cannot be compared, and the rule stays silent instead
      // of reporting the date itself.
      if (!Gueltig(ende) || !Gueltig(beginn)) break;
      TMonatJahr monatEnde(ende), monatBeginn(beginn);
      // Only month and year count. A begin in March allows an end in March or April; an end in May
      // or in February is an error.
      if (monatEnde != monatBeginn && monatEnde != monatBeginn + 1)
        p.Fehler("Jahr und Monat müssen übereinstimmen bzw. darf der Monat Ende auch Monat Beginn +1 sein",
                 "(Abschnitt 2.1).");
      break;
    }
    case 2280:  // BRUTTO-1
      PruefeBetragMitKug(p, "DBAE071", "DBAE072");
      break;
    case 2290:  // NETTO-1
      PruefeBetragMitKug(p, "DBAE082", "DBAE083");
      break;
    case 2300:  // UMGEWAE
      if (p.m_nVersion < 900 && p.RIn({"11", "12", "22", "31"}) && !w.IsEmpty())
        p.Fehler("Betrag des umgewandelten laufen Arbeitsentgelts",
                 "darf bei diesem Meldegrund nicht angegeben werden (Abschnitt 2.2).");
      break;
    case 2310: {  // ENTGART
      if (!p.Hat(1780)) break;
      const PtString z = p.V(1780);
      // The reasons 02 and 23 are the two child-care benefits the message names, and they may do
      // without the working-time block. For other reasons kind "1" with "N" in 1780 is an error.
      if (w == "1" && p.m_R != "02" && p.m_R != "23" && z == "N")
        p.Fehler("DBAE101 Bei Stundenlohn (Abschnitt 2.3)",
                 "und einem Abgabegrund ungleich Kinderpflege-Krankengeld oder Kinderpflege-Verletztengeld muß der "
                 "Datenbaustein Arbeitszeit vorhanden sein.");
      if ((w == "2" || w == "3") && z == "J") {
        // The code gives the kind; the texts say it in the form's words.
        DUEVZMVError& f = p.Code("DBAE102");
        // Code returns the error by reference, so these assignments change the reported error
        // itself.
        f.m_sUeberschrift = "Entgeltart 'Sonstiges' (Abschnitt 2.3):";
        f.m_sMeldung = "Bei Entgeltart 'Sonstiges' dürfen keine Stunden (Abschnitt 4.1) gemeldet werden.";
      }
      break;
    }
    case 2320: {  // BRUTTOAE1
      if (!p.Hat(2310)) break;
      const PtString t = p.V(2310);
      // Both blank and "0" count as no agreed pay for the kinds "1" and "3".
      if ((t == "1" || t == "3") && w != "0" && !w.IsEmpty())
        p.Fehler("DBAE111 Bei Stundenlohn (Abschnitt 2.3)",
                 " darf kein vereinbartes Bruttoarbeitsentgelt (Abschnitt 2.4) erfasst werden.");
      // Kind "2" needs an agreed amount only if 2360 is above zero: 1500 there with "0" here
      // raises DBAE112.
      if (t == "2" && p.Hat(2360) && Zahl(p.V(2360)) > 0 && Zahl(w) == 0)
        p.Fehler("DBAE112 Vereinbartes Bruttoarbeitsentgelt: (Abschnitt 2.2*)", "Grundstellung ist nicht zulässig.");
      break;
    }
    case 2340:  // EAZ-BEGINN2
      if (!p.Hat(2310) || !p.Hat(1730)) break;
      // Only a valid date breaks the rule; other text in the field raises nothing here.
      if (p.V(2310) == "1" && p.m_S == "N" && Gueltig(PunktDatum(w)))
        p.Fehler("DBAE131 Zeitraum 2 Beginn (Abschnitt 2.5):",
                 " Wird das Arbeitsentgelt als festes Monatsgehalt gezahlt, ist nur Grundstellung zulässig.");
      break;
    case 2380:  // EAZ-BEGINN3
      if (!p.Hat(2350)) break;
      if (Gueltig(MonatsDatum(w)) && !Gueltig(MonatsDatum(p.V(2350))))
        p.Fehler("DBAE171 Datum bis (Zeile 1) enthält kein Datum (Abschnitt 2.5):",
                 " Datum von (Zeile 2) muss Grundstellung enthalten.");
      break;
    case 2390: {  // EAZ-ENDE3
      if (!p.Hat(2340)) break;
      PtDate ende = MonatsDatum(w), beginn = MonatsDatum(p.V(2340));
      // The rows run backwards in time, so row 2 has to end before row 1 begins. Equal dates are
      // refused as well.
      if (Gueltig(ende) && Gueltig(beginn) && ende >= beginn)
        p.Fehler("DBAE184 Datum bis (Zeile 2) (Abschnitt 2.5):", " muss kleiner sein als Datum von (Zeile 1).");
      break;
    }
    case 2430:  // EZRV
      PruefeEinmalzahlung(p, "DBAE222 Einmalzahlungen: (Abschnitt 3)");
      break;
    case 2440:  // EZALV
      PruefeEinmalzahlung(p, "DBAE232 Einmalzahlungen: (Abschnitt 3)");
      break;
    default:
      break;
  }
}

}  // namespace entgeltpruefung
