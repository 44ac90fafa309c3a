// The individual rules of the general block DBAL: begin of the incapacity,
// last working day, continued pay, comparison net pay, end of employment,
// short-time work and the miners' shift mark.
#include "entgeltform/entgeltformular_validate_intern.h"

namespace entgeltpruefung {

namespace {

// Names of form types, joined by semicolons, that are passed to Item along with a form field
// number. The three names in kL3 all occur in kL7 too, while kLK shares no name with either.
// DATUM-AEBIS relies on that when it chooses between two sets of answers, so keep the lists apart
// when adding a type.
constexpr const char* kL7 = "EntgKVGeld;EntgKVVersorgKrGeld;EntgUVVerletzGeld;EntgRVmedReha;EntgRVzurTeil;EntgUV;EntgBA";
constexpr const char* kL3 = "EntgKVGeld;EntgKVVersorgKrGeld;EntgUVVerletzGeld";
constexpr const char* kLK = "EntgKVKindPfleg;EntgUVKindPflegVerletztGeld";

// The two boxes of the comparison net pay decide the field's value: "no"
// first, so that with both ticked the value ends as "J".
void PruefeVergleichsnetto(EntgeltPruefung& p) {
  // Each answer has two box numbers, one for the forms in kL7 and one for the child-care forms in
  // kLK: 1502 and 1504 mean no, 1501 and 1503 mean yes.
  PtString t = p.Item(1502, kL7);
  PtString tK = p.Item(1504, kLK);
  // This check also writes: a ticked box replaces the field's value. With no box ticked the value
  // stays as it was.
  if (t == "1" || tK == "1") p.m_Feld.Set("N");
  t = p.Item(1501, kL7);
  tK = p.Item(1503, kLK);
  if (t == "1" || tK == "1") p.m_Feld.Set("J");

  // Read only after the boxes have been applied, because the rules below must judge the value they
  // leave behind.
  const PtString& w = p.Wert();
  if (w == "0")
    p.Fehler("DBAL050 Anzahl der Arbeitstage:", "Vergleichsnetto: Es muss \"ja\" oder \"nein\" ausgewählt werden.");
  // Yes can stand here as "J", which the boxes write, or as "1". It is refused when 1700 is "N",
  // which the message words as no return report being planned.
  if (p.Hat(1700) && p.Hat(1730) && (w == "J" || w == "1") && p.V(1700) == "N" && p.m_S == "N") {
    DUEVZMVError& f = p.Fehler(
        "DBAL051 Teilweise weitergezahltes Arbeitsentgeltübersteigt zusammen mit dem Krankengeld das Vergleichsnetto "
        "um mehr als 50 EUR (Abschnitt 1.2):",
        "Wenn keine Rückmeldung Entgeltersatzleistung vorgesehen ist, ist nur \"Nein\" zulässig.");
    // Steers the user to the box for no on page 1, the only answer this rule accepts.
    f.m_nFormFeld = 1502;
    f.m_nSeite = 1;
  }
}

// Compares the short-time mark with the begin date in 7000 and with 1891. The tests are
// independent, so one call can raise several errors: mark "1" with an unreadable begin gives both
// the first and the second message, mark "1" with a blank begin only the second.
void PruefeKug(EntgeltPruefung& p) {
  if (!p.Hat(1891)) return;
  const PtString& k = p.Wert();
  const PtString sBeginn = p.V(7000);
  const PtDate beginn = PunktDatum(sBeginn);
  const PtString t = p.V(1891);
  // The wrong value is the begin date, not the mark being checked, so the error is moved to form
  // field 1662.
  auto kugBeginn = [&](const char* sMeldung) {
    DUEVZMVError& f = p.Fehler(" Kug-Beginn (Abschnitt 1.4):", sMeldung);
    f.m_nFormFeld = 1662;
    f.m_nSeite = 1;
  };
  if (!sBeginn.IsEmpty() && !Gueltig(beginn)) kugBeginn(" Zulässig ist nur Grundstellung oder ein gültiges Datum.");
  if ((k == "1" || k == "2") && !Gueltig(beginn)) kugBeginn(" Zulässig ist nur ein gültiges Datum.");
  if (k == "3" && Gueltig(beginn)) kugBeginn(" Zulässig ist nur Grundstellung.");
  // Mark "3" wants "J" in 1891, but the reasons 11, 12 and 31 are excused. The counterpart for
  // marks "1" and "2" wants "N" and excuses no reason.
  if (k == "3" && t != "J" && !p.RIn({"11", "12", "31"})) p.Code("DBAL121");
  if ((k == "1" || k == "2") && t != "N") p.Code("DBAL122");
}

void PruefeKnappschaft(EntgeltPruefung& p) {
  if (!p.Hat(1600)) return;
  const PtString e = p.V(1600);
  const bool bKnappschaft = p.Wert() == "2";
  if (!e.IsEmpty()) {
    PtString sPraefix = e.Left(3);
    bool bKnappschaftsNr = sPraefix == "980" || sPraefix == "098";
    // Mark and number have to tell the same story. Mark "2" with a number starting 980 or 098 is
    // fine, and so is another mark with a number starting 123; a mix of the two goes on to the
    // error.
    if (bKnappschaft == bKnappschaftsNr) return;
  }
  p.Fehler(bKnappschaft && !e.IsEmpty() ? "AG-Betriebsnummer entspricht nicht dem Aufbau eines Knappschaftl. Betriebes"
                                        : "AG-Betriebsnummer entspricht dem Aufbau eines Knappschaftl. Betriebes",
           "(Abschnitt 1.6).");
}

// Checks the end of short-time work against its begin in 7000. The tests do not exclude each
// other: with a valid begin, an unreadable end is reported both as no valid date and as not being
// allowed to stay blank.
void PruefeKugEnde(EntgeltPruefung& p) {
  const PtString& w = p.Wert();
  const PtDate beginn = PunktDatum(p.V(7000));
  const PtDate ende = PunktDatum(w);
  auto kugEnde = [&](const char* sMeldung) {
    DUEVZMVError& f = p.Fehler(" Kug-Ende (Abschnitt 1.4):", sMeldung);
    f.m_nFormFeld = 1663;
    f.m_nSeite = 1;
  };
  if (!w.IsEmpty() && !Gueltig(ende)) kugEnde(" Zulässig ist nur Grundstellung oder ein gültiges Datum.");
  if (p.V(7000).IsEmpty() && !w.IsEmpty()) kugEnde(" Zulässig ist nur Grundstellung.");
  if (Gueltig(beginn) && !Gueltig(ende)) kugEnde(" Grundstellung ist nicht zulässig.");
  // Begin and end on the same day are accepted.
  if (Gueltig(beginn) && Gueltig(ende) && beginn > ende) kugEnde(" Darf nicht kleiner als Kug-Beginn sein.");
}

}  // namespace

// Picks the rules by the id of the one field under check; other ids pass through without an error.
void PruefeDBAL(EntgeltPruefung& p) {
  const PtString& w = p.Wert();
  switch (p.Id()) {
    case 2050:  // DATUM-AB
      // A blank field fails just like an unreadable one, since both give no valid date. The
      // reasons 02, 03 and 23 are not held to this.
      if (p.RIn({"01", "04", "11", "12", "21", "22", "31"}) && !Gueltig(DatumVon(w)))
        p.Fehler("DBAL021 Arbeitsunfähigkeit ab:", " Muss ein logisch richtiges Datum enthalten.");
      break;
    case 2060: {  // DATUM-LETZTAG
      if (!p.Hat(1200)) break;
      PtDate letzterTag = DatumVon(w), erstellt = DatumVon(p.V(1200));
      // A last working day equal to the creation date passes. If either date is invalid the rule
      // is silent.
      if (p.RIn({"01", "02", "03", "04", "21", "23"}) && Gueltig(letzterTag) && Gueltig(erstellt) &&
          letzterTag > erstellt)
        p.Fehler("Letzter Arbeitstag der Freistellung (Abschnitt 1.1):", " darf nicht nach der Dateierstellung liegen");
      break;
    }
    case 2061:  // AE-ERSTTAG
      if (w != "N" && w != "J" && p.m_S == "N")
        p.Fehler("DBAL031 Am ersten Tag der AU/Freistellung/me. Leist/LT wurde noch gearbeitet:",
                 "Grundstellung ist unzulässig.");
      break;
    case 2071:  // DATUM-EGZBIS
      // The rule turns round at version 900. Before it, the reasons 02 and 23 must leave the field
      // blank; from it on, a valid date is required whatever the reason, unless m_S is "J", the
      // cancellation case the message allows for. PtDate takes day, month, year, so the limit is 1
      // April 2018.
      if (p.m_nVersion < 900) {
        if ((p.m_R == "02" || p.m_R == "23") && !w.IsEmpty())
          p.Fehler("DBAL041 Weitergezahltes Arbeitsentgelt bei AU/med. Leist./LT bis:",
                   "Es ist nur Grundstellung zulässig.");
      } else if (p.m_S != "J" && PtDate() >= PtDate(1, 4, 2018) && !Gueltig(DatumVon(w))) {
        DUEVZMVError& f = p.Fehler(
            "DBAL040 Weitergezahltes Arbeitsentgelt bei AU/med. Leist./LT bis:",
            "Es ist nur ein logisch richtiges Datum zulässig. Bis 31.03.2018 ist auch die Grundstellung zulässig. Bei "
            "Stornierungen ist auch die Grundstellung zulässig.");
        f.m_nFormFeld = 1320;
        f.m_nSeite = 1;
      }
      break;
    case 2080:  // AE-VERGLEICHNETTO
      PruefeVergleichsnetto(p);
      break;
    case 2090: {  // DATUM-AEBIS
      PtString sJa = p.Item(1501, kL3), sLaufend = p.Item(1327, kL3), sBis = p.Item(1329, kL3);
      PtString sJaK = p.Item(1503, kLK), sLaufendK = p.Item(1505, kLK), sBisK = p.Item(1506, kLK);
      // Only one of the two lists can hold the certificate's form type.
      if (!sJaK.IsEmpty() || !sLaufendK.IsEmpty() || !sBisK.IsEmpty()) {
        // All three answers are switched together, even if only one child-care answer is filled,
        // so that answers of the two lists are not mixed.
        sJa = sJaK;
        sLaufend = sLaufendK;
        sBis = sBisK;
      }
      // Yes needs one of two additions: the box for running payment or an until date. Yes with
      // both left open is the error.
      if (sJa == "1" && sLaufend != "1" && sBis.IsEmpty())
        p.Fehler("Über den genannten Tag hinaus wird Arbeitsentgelt weitergezahlt (Abschnitt 1.2):",
                 "Wenn \"voraussichlich ja\" angekreuzt wird, muss angegeben werden, wie das Arbeitsentgelt gezahlt "
                 "wird (Abschnitt 1.2): Entweder laufend oder mit einem gültigen bis-zum-Datum.");
      break;
    }
    case 2120:  // GRUNDBEEND
      // "00" stands for no reason chosen. It is acceptable until 2092 holds a valid date.
      if (p.Hat(2092) && Gueltig(PunktDatum(p.V(2092))) && w == "00")
        p.Fehler("DBAL092 Das Beschäftigungsverhältnis wurde beendet durch (Abschnitt 1.3):",
                 " Die Angabe ist zwingend erforderlich.");
      break;
    case 2150:  // MM-KUG
      PruefeKug(p);
      break;
    case 2210:  // MM-KNAPPSCHAFT
      PruefeKnappschaft(p);
      break;
    case 7010:  // KUG-ENDE
      PruefeKugEnde(p);
      break;
    default:
      break;
  }
}

}  // namespace entgeltpruefung
