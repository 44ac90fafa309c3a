// The individual rules of the smaller blocks: working time DBZA, absence
// without pay DBAW, release for a sick child DBFR and accident insurance
// DBUN.
#include "bbase/zmvfunc.h"
#include "entgeltform/entgeltformular_validate_intern.h"

namespace entgeltpruefung {

namespace {

constexpr const char* kLZ = "EntgKVGeld;EntgeltMuttgeld;EntgRVmedReha;EntgRVzurTeil;EntgUVVerletzGeld;EntgUV;EntgBA";
// Holds the types of kLZ plus EntgKVVersorgKrGeld.
constexpr const char* kL8 =
    "EntgKVGeld;EntgKVVersorgKrGeld;EntgUVVerletzGeld;EntgRVmedReha;EntgRVzurTeil;EntgUV;EntgBA;EntgeltMuttgeld";

// Replaces the list of further form items; it does not append to it.
void MitWeiteremFeld(DUEVZMVError& f, int nFeld) { f.m_vWeitereFormFelder = {nFeld}; }

// Applies from version 901. Zero hours are an error only while form item 1797 is "0". The two
// conditions exclude each other, so at most one error is raised.
void PruefeRegelArbeitszeit(EntgeltPruefung& p) {
  if (p.m_nVersion < 901) return;
  const PtString kUeberschrift =
      "DBZA Fehler: Vereinbarte regelmäßige wöchentliche Arbeitszeit vor Beginn der AU / med.Leist. / LT:";
  const double h = Zahl(p.Wert());
  DUEVZMVError* pFehler = nullptr;
  if (h < 0) pFehler = &p.Fehler(kUeberschrift, "Negative Werte sind unzulässig.");
  if (h == 0 && p.Item(1797, kLZ) == "0")
    pFehler = &p.Fehler(kUeberschrift,
                        "Es liegt keine regelmäßige wöchentliche Arbeitszeit vor. Unter 4.2 ist der Check zu setzen und "
                        "sind die tatsächlich geleisteten Arbeitsstunden einzutragen.");
  // Both errors are pointed at form item 1394 on page 2, where the user has to correct the hours.
  if (pFehler) {
    pFehler->m_nFormFeld = 1394;
    pFehler->m_nSeite = 2;
  }
}

// Checks all three periods of section 4.2 together, started by the hours of period 1. From version
// 900 the branches run from coarse to fine: a check without period 1, then a half-filled period 2,
// then a half-filled period 3. Only the first of these is reported, and the periods are compared
// with each other only when none applies.
void PruefeStundenZeitraum1(EntgeltPruefung& p) {
  const PtString& h1 = p.Wert();
  PtString b2, e2, h2, b3, e3, h3;
  // Periods 2 and 3 are taken only if all six fields exist. Otherwise their texts stay empty and
  // both periods count as not given.
  if (p.Hat(2520) && p.Hat(2530) && p.Hat(2541) && p.Hat(2550) && p.Hat(2560) && p.Hat(2571)) {
    b2 = p.V(2520), e2 = p.V(2530), h2 = p.V(2541);
    b3 = p.V(2550), e3 = p.V(2560), h3 = p.V(2571);
  }
  const PtString c97 = p.Item(1797, kL8), c98 = p.Item(1798, kL8);
  // True only for a mixture: begin and end filled but hours empty gives true, while three empty or
  // three filled texts give false.
  auto teilweise = [](const PtString& a, const PtString& b, const PtString& c) {
    bool bEinesGefuellt = !a.IsEmpty() || !b.IsEmpty() || !c.IsEmpty();
    bool bEinesLeer = a.IsEmpty() || b.IsEmpty() || c.IsEmpty();
    return bEinesGefuellt && bEinesLeer;
  };
  const char* kMB =
      "Wenn nicht in allen drei Zeiträumen unter 4.2 Stunden vorliegen, dürfen nur für den ersten Zeitraum Stunden "
      "übermittelt werden. In diesem Fall sind die weiteren Datumsangaben zu entfernen (Abschnitt 4.2)";
  const char* kMC =
      "Wenn nicht in allen drei Zeiträumen unter 4.2 bezahlte Mehrarbeitsstunden vorliegen, dürfen nur für den ersten "
      "Zeitraum bezahlte Mehrarbeitsstunden übermittelt werden. (Abschnitt 4.2)";
  if (p.m_nVersion >= 900) {
    if ((c98 == "1" || c97 == "1") && h1.IsEmpty()) {
      MitWeiteremFeld(p.Fehler("DBZAFehler",
                               "Wenn einer der beiden Checks unter 4.2 gesetzt ist, muß mindestens Zeitraum 1 gefüllt "
                               "sein. (Abschnitt 4.2)"),
                      1396);
    } else if (teilweise(b2, e2, h2)) {
      MitWeiteremFeld(p.Fehler("DBZAFehler", kMB), 1398);
    } else if (teilweise(b3, e3, h3)) {
      MitWeiteremFeld(p.Fehler("DBZAFehler", kMB), 1400);
    } else {
      // Here periods 2 and 3 are each completely filled or completely empty, so the hours alone
      // stand for the whole period. With 1798 set, period 1 is known to be filled, and 2 and 3
      // must come together or not at all.
      if (c98 == "1") {
        if (h2.IsEmpty() && !h3.IsEmpty()) MitWeiteremFeld(p.Fehler("DBZAFehler", kMC), 1398);
        if (h3.IsEmpty() && !h2.IsEmpty()) MitWeiteremFeld(p.Fehler("DBZAFehler", kMC), 1400);
      }
      // With 1797 set, period 2 may stand without period 3, but not the other way round. If 1798
      // is set as well, a missing period 2 raises both this error and the one above.
      if (c97 == "1" && !h1.IsEmpty() && h2.IsEmpty() && !h3.IsEmpty())
        MitWeiteremFeld(p.Fehler("DBZAFehler",
                                 "Es ist nicht zulässig, dass nur für den ersten und letzten Zeitraum eine abweichende "
                                 "wöchentliche Arbeitszeit unter 4.2 vorliegt. Wenn im zweiten Zeitraum keine "
                                 "abweichende wöchentliche Arbeitszeit vorlag, darf nur der erste Zeitraum gefüllt und "
                                 "übermittelt werden. (Abschnitt 4.2)"),
                        1398);
    }
  }
  // Stands outside the version check and uses the two fields directly, so it also works when the
  // six fields above are incomplete. From version 900 it can add a second error: check set, period
  // 1 empty and hours in 2541 raise both.
  if (h1.IsEmpty() && (!p.V(2541).IsEmpty() || !p.V(2571).IsEmpty()))
    p.Fehler("Fehler:", " Bitte geben Sie mindestens 0,01 bezahlte Mehrarbeitsstunden ein. (Abschnitt 4.2, Zeile 1)");
}

// Hours of period 2 or 3: the period must be given, and below 900 the
// hours must be where the other periods have some.
void PruefeStundenZeitraum(EntgeltPruefung& p, int nBeginn, int nEnde, const char* sCode, int nItem1, int nItem2,
                           int nAnders1, int nAnders2, const char* sZeile) {
  const PtString& w = p.Wert();
  // A certificate that does not carry the begin and end fields is left alone; only fields that
  // exist but are empty are reported.
  if (p.Hat(nBeginn) && p.Hat(nEnde) && (p.V(nBeginn).IsEmpty() || p.V(nEnde).IsEmpty()) && !w.IsEmpty())
    p.Fehler(sCode, " Der Zeitraum der bezahlten Mehrarbeitsstunden muss angegeben werden (Abschnitt 4.2)")
        .m_vWeitereFormFelder = {nItem1, nItem2};
  // From version 900 PruefeStundenZeitraum1 judges how the periods combine. Below that, empty
  // hours in 2541 with hours in 2571 raise the error for "Zeile 2".
  if (p.m_nVersion < 900 && w.IsEmpty() && (!p.V(nAnders1).IsEmpty() || !p.V(nAnders2).IsEmpty()))
    p.Fehler("Fehler:",
             PtString(" Bitte geben Sie mindestens 0,01 bezahlte Mehrarbeitsstunden ein. (Abschnitt 4.2, ") + sZeile +
                 ")");
}

void PruefeArbeitszeitEnde3(EntgeltPruefung& p) {
  // Working-time period 3 lies before pay period 2, as the pay periods lie
  // one before the other.
  if (!p.Hat(2340)) return;
  PtDate ende = DatumVon(p.Wert()), beginn2 = DatumVon(p.V(2340));
  // Equal dates fail too: with a pay period beginning on 01.03., an end on 01.03. is reported and
  // one on the last day of February passes. If either date is missing or invalid, nothing is
  // compared.
  if (Gueltig(ende) && Gueltig(beginn2) && ende >= beginn2)
    p.Fehler(
        "DBZA113 Arbeitszeit-Ende3  (Abschnitt 4.2) muss kleiner sein als ArbeitsentgeltEnde2 (Abschnitt 2.5)", "");
}

// Days without pay in a pay period: at most 31, and only where the period
// has pay.
void PruefeFehltage(EntgeltPruefung& p, const char* sCode31, const char* sCodeDatum, const char* sCodeStunden,
                    int nBeginn, int nStunden) {
  // The cast turns a negative count into a very large one, so -1 is caught by the test against 31
  // as well.
  const unsigned long n = static_cast<unsigned long>(Ganzzahl(p.Wert()));
  if (n > 31)
    p.Fehler(PtString(sCode31) + " Abwesenheitszeit ohne Arbeitsentgelt:", " Anzahl Tage darf nicht größer 31 sein.");
  // The first pay period passes no date code and is done after the limit. Zero days need no pay
  // period behind them.
  if (!sCodeDatum || n == 0) return;
  const PtString t = p.V(2310);
  // The value of 2310 decides what proves the period: with "2" or "3" it is a valid begin date,
  // with "1" the hours. Five days in 2781 with "1" and an empty 2541 thus raise DBAW072.
  if ((t == "2" || t == "3") && !Gueltig(PunktDatum(p.V(nBeginn))))
    p.Fehler(PtString(sCodeDatum) + " Abwesenheitszeit ohne Arbeitsentgelt:",
             " Anzahl Tage: Es ist nur Grundstellung zulässig.");
  if (t == "1" && p.V(nStunden).IsEmpty())
    p.Fehler(PtString(sCodeStunden) + " Abwesenheitszeit ohne Arbeitsentgelt:",
             " Anzahl Tage: Es ist nur Grundstellung zulässig.");
}

// The rules depend on 3090: values 1 to 3 mean that no release was given, and the other fields of
// the block must then agree. Only the limit of 20 days applies below version 900.
void PruefeFreistellung(EntgeltPruefung& p) {
  const long k = Ganzzahl(p.V(3090));
  const bool bKeineFreistellung = k >= 1 && k <= 3;
  const PtString& w = p.Wert();
  const bool bAb900 = p.m_nVersion >= 900;
  switch (p.Id()) {
    case 2826:
      if (!bAb900) break;
      if (bKeineFreistellung && !w.IsEmpty())
        p.Fehler("DBFR094 Wegen Erkrankung/Verletzung des Kindes freigestellt vom (Abschnitt 1.1):",
                 "Wenn im Feld \"Keine Freistellung\" die Werte \"1\", \"2\", oder \"3\" enthalten sind, ist hier nur "
                 "Grundstellung zulässig.");
      if (k == 0 && w.IsEmpty())
        p.Fehler("DBFR096 Wegen Erkrankung/Verletzung des Kindes freigestellt vom (Abschnitt 1.1):",
                 "Wenn im Feld \"Keine Freistellung\" der Wert \"0\" angegeben ist, ist die Grundstellung hier "
                 "unzulässig.");
      break;
    case 2829:
      if (bAb900 && Zahl(w) == 0)
        p.Fehler("DBFR120 Während der Freistellung ausgefallenes Bruttoarbeitsentgelt im Datenbaustein DBFR "
                 "(Abschnitt 6.3):",
                 "Zulässig ist nur ein numerischer Wert > 0.");
      break;
    case 2831:
      if (bAb900 && Zahl(w) == 0)
        p.Fehler("DBFR130 Während der Freistellung ausgefallenes Nettoarbeitsentgelt im Datenbaustein DBFR "
                 "(Abschnitt 6.3):",
                 "Zulässig ist nur ein numerischer Wert > 0.");
      break;
    case 3090: {
      const long n = Ganzzahl(w);
      if (bAb900 && (n < 0 || n > 3))
        p.Fehler("DBFR070 Anspruch auf bezahlte Freistellung (Abschnitt 1.4):",
                 "Zulässig ist \"1\", \"2\", \"3\" oder Grundstellung.");
      break;
    }
    // The first two rules exclude each other through k, but the limit is tested on its own. From
    // version 900, k = 2 with 25 days raises both DBFR082 and DBFR080.
    case 4000: {
      const long n = Ganzzahl(w);
      if (bAb900 && bKeineFreistellung && n != 0)
        p.Fehler("DBFR082 Anspruch auf bezahlte Freistellung (Abschnitt 1.4):",
                 "Ein Wert größer 0 ist nicht zulässig, wenn im Feld \"Keine Freistellung\" die Werte \"1\", \"2\" "
                 "oder \"3\" enthalten sind.");
      if (bAb900 && k == 0 && p.m_S == "N" && n == 0)
        p.Fehler("DBFR084 Anspruch auf bezahlte Freistellung (Abschnitt 1.4):",
                 "Wenn im Feld \"Keine Freistellung\" der Wert \"0\" angegeben ist, ist die Grundstellung hier "
                 "unzulässig.");
      if (n > 20)
        p.Fehler("DBFR080 Der Anspruch auf Freistellung ist begrenzt auf (Abschnitt 6.3):",
                 " Es sind nicht mehr als 20 Tage zulässig.");
      break;
    }
    default:
      break;
  }
}

// An empty number is settled first, since it is an error only for certain reasons. A given number
// is examined only for reasons 21, 22 and 23.
void PruefeIKNummer(EntgeltPruefung& p) {
  const PtString& w = p.Wert();
  const PtString e = p.V(1530);
  const char* kUeberschrift = "IK-Nr. (Abschnitt 6.1):";
  if (w.IsEmpty()) {
    if ((e == "22672327" || e == "47056789") && p.m_R == "23") p.Code("DBUN030");
    if (p.RIn({"21", "22"}) && p.m_S == "N")
      p.Fehler("DBUN031 IK-Nr. (Abschnitt 6.1):", "Darf bei den Abgabegründen \"21\" und \"22\" nicht leer sein.");
    return;
  }
  if (!p.RIn({"21", "22", "23"})) return;
  if (w.Len() != 9) p.Fehler(kUeberschrift, "Muß 9 Stellen lang sein.");
  if (w.Left(2) != "12") p.Fehler(kUeberschrift, "Klassifikation (Stellen 1-2) muß 12 sein.");
  // Positions count from 0, so this takes digits 5 to 8: "129991505" gives 9150, which is in
  // range. A number outside the range ends the check, and the check digit is not judged in
  // addition.
  const long nSerie = w.Copy(4, 4).ToLong();
  if (nSerie < 9000 || nSerie > 9299) {
    p.Fehler(kUeberschrift, "Seriennummer (Stellen 5-8) muß aus dem Bereich 9000 bis 9299 stammen.");
    return;
  }
  // The check digit is calculated from digits 3 to 8, without the leading 12, and compared with
  // the ninth character as a number.
  if (static_cast<int>(ZMVFunc::BGIKNrKonvertierung(w.Copy(2, 6))) != w[8] - '0')
    p.Fehler(kUeberschrift, "Prüfziffer (Stelle 9) ist falsch.");
}

}  // namespace

// Picks the rule by the id of the current field; ids not listed have no rule here. Rules that span
// several fields hang on one id, so that they are not reported once per field.
void PruefeZeitBausteine(EntgeltPruefung& p) {
  switch (p.Id()) {
    case 2480:
      PruefeRegelArbeitszeit(p);
      break;
    case 2511:
      PruefeStundenZeitraum1(p);
      break;
    case 2541:
      // The last two ids are the hours of the other periods: 2511 and 2571 for period 2, 2511 and
      // 2541 for period 3. They must be changed together with the period fields.
      PruefeStundenZeitraum(p, 2520, 2530, "DBZA091", 1397, 2003, 2511, 2571, "Zeile 2");
      break;
    case 2571:
      PruefeStundenZeitraum(p, 2550, 2560, "DBZA121", 1399, 2004, 2511, 2541, "Zeile 3");
      break;
    case 2560:
      PruefeArbeitszeitEnde3(p);
      break;
    case 2751:
      // The null codes limit this call to the 31-day test, so the two zeros are never used as
      // field ids.
      PruefeFehltage(p, "DBAW040", nullptr, nullptr, 0, 0);
      break;
    case 2781:
      // The begin and hours ids belong to the pay period of these days: 2340 and 2541 here, 2380
      // and 2571 for 2811.
      PruefeFehltage(p, "DBAW070", "DBAW071", "DBAW072", 2340, 2541);
      break;
    case 2811:
      PruefeFehltage(p, "DBAW100", "DBAW101", "DBAW102", 2380, 2571);
      break;
    case 2826:
    case 2829:
    case 2831:
    case 3090:
    case 4000:
      PruefeFreistellung(p);
      break;
    case 4021:
      // An empty 4021 is reported only for this one value of 1530; with others it passes here.
      if (p.Wert().IsEmpty() && p.V(1530) == "22672327") p.Code("DBUN011");
      break;
    case 4040:
      PruefeIKNummer(p);
      break;
    default:
      break;
  }
}

}  // namespace entgeltpruefung
