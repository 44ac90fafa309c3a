// The checks of an employment certificate: the pass over the rows of the
// present blocks, and the individual rules of the procedure by field id,
// most of them under their official error numbers.
#include <functional>
#include <memory>
#include <utility>

#include "arbeitsbescheinigung/arbeitsbescheinigung.h"
#include "bbase/sprintfclocale.h"
#include "bbase/zmvdata.h"
#include "deuevfeld/deuevfeld.h"
#include "formzmv/tzmvformular.h"
#include "meldungbase/meldungbase.h"
#include "vakit/ergebnis.h"
#include "vakit/strmfmt.h"

using DUEVSatz = EntgeltFormular::DUEVSatz;

namespace {

// One field's rules. Every rule runs; a failing rule replaces the error of
// an earlier one, so the user sees the last failing rule of the field.
class Pruefung {
 public:
  // Takes the row's text once, at construction, so the rules see the same value throughout. The
  // row itself is held by reference, and the finder is called whenever a rule needs a neighbouring
  // row.
  Pruefung(DUEVSatz& feld, std::function<DUEVSatz*(int)> finde)
      : m_Feld(feld), m_Finde(std::move(finde)), m_sWert(feld.GetPtString()) {}

  const PtString& Wert() const { return m_sWert; }
  int Id() const { return m_Feld.m_nFeldId; }
  DUEVSatz& Zeile() const { return m_Feld; }
  // May be null, because not every certificate holds every row. Rules that look at another row
  // test the pointer first and mostly skip themselves when the row is missing.
  DUEVSatz* Feld(int nId) const { return m_Finde(nId); }
  // The other field's value; empty when the row is missing.
  PtString WertVon(int nId) const {
    const DUEVSatz* p = Feld(nId);
    return p ? p->GetPtString() : PtString();
  }

  // Assigning the new error frees the one pending before, so the order of the rules within a field
  // decides which message survives. Form field, page and further fields are not set here;
  // ValidateIndividuel fills them from the row.
  void Fehler(const char* sKey, const PtString& sUeberschrift, const PtString& sMeldung) {
    m_pOffen = std::make_unique<DUEVZMVError>(PtString(sKey));
    m_pOffen->m_sUeberschrift = sUeberschrift;
    m_pOffen->m_sMeldung = sMeldung;
  }
  // Hands the pending error to the caller; afterwards HatFehler answers false, so ask that first.
  std::unique_ptr<DUEVZMVError> Nimm() { return std::move(m_pOffen); }
  bool HatFehler() const { return m_pOffen != nullptr; }

 private:
  // A reference, so the Pruefung must not outlive the row. ValidateIndividuel keeps it as a local
  // variable for one row.
  DUEVSatz& m_Feld;
  std::function<DUEVSatz*(int)> m_Finde;
  PtString m_sWert;
  std::unique_ptr<DUEVZMVError> m_pOffen;
};

// The value's leading whole number ("12a" is 12, "D-1" is 0).
long Zahl(const PtString& s) { return s.ToLong(); }

// Parses a date written with dots. The conversion's result is not looked at: d starts as the null
// date, and callers that need a real date ask IsDate, usually through IstDatum.
PtDate Datum(const PtString& s) {
  PtDate d = PtDate::Null();
  ConvertStringToDate(s, d, '.');
  return d;
}
bool IstDatum(const PtString& s) { return Datum(s).IsDate(); }
// Accepts a null row and answers false for it, so rules can pass the result of Feld straight in.
// Leer below has no such test and needs a row that exists.
bool IstDatum(const DUEVSatz* p) { return p && IstDatum(p->GetPtString()); }
bool Leer(const DUEVSatz* p) { return p->GetPtString().IsEmpty(); }
// Both cases of the letter count, but an empty value is neither yes nor no and answers false.
bool JaNein(const PtString& s) { return s == "J" || s == "N" || s == "j" || s == "n"; }
bool Ja(const PtString& s) { return s == "J" || s == "j"; }

// A chain of character checks of a text field: each failing check reports
// the key, the block and its number before the rest of the heading, and the
// check's own message.
using Zeichenpruefung = bool (*)(PtString, PtString&);
struct Glied {
  Zeichenpruefung pruefe;
  int nNummer;
  // With the flag unset, an answer of true means the check failed; with it set, an answer of false
  // does. Setting it wrongly would report every good value and let the bad ones through.
  bool bUmgekehrt = false;  // ErrorMindestensZweiBuchstaben answers true when the text passes
};

// Order matters in the list: all checks run, and the last failing one provides the message. If 120
// and 126 both fail for the employer's town, the user sees 126.
void Kette(Pruefung& p, const char* sKey, const char* sBlock, const char* sRest, std::initializer_list<Glied> glieder) {
  for (const Glied& g : glieder) {
    PtString sMeldung;
    // The comparison covers both kinds of check: a normal one reports on true (true != false), a
    // reversed one on false (false != true). The heading is put together from the parts, so
    // "DBAG", 120 and the rest give "DBAG120: Ort Arbeitgeber (Abschnitt 9):".
    if (g.pruefe(p.Wert(), sMeldung) != g.bUmgekehrt)
      p.Fehler(sKey, FormatCLocale("%s%03d", sBlock, g.nNummer) + sRest, sMeldung);
  }
}

// Works on the number, so the leading zero drops out: "01067" becomes 1067 and passes, "00999"
// becomes 999 and fails. An empty value counts as 0 and is therefore outside too.
bool PlzAusserhalb(const PtString& s) { return Zahl(s) < 1000 || Zahl(s) > 99999; }

// --- Table 1: employer (DBAG) ----------------------------------------------------

void PruefeDBAG(Pruefung& p) {
  const PtString& w = p.Wert();
  PtString sMeldung;
  switch (p.Id()) {
    case 7010:
      if (w.IsEmpty()) p.Fehler("NAME1AG", "DBAG010: Name des Arbeitgebers (Abschnitt 9):", "darf nicht leer sein.");
      break;
    case 7020:
      // The country code is compared with its padding, a D and two blanks. The country of the
      // place of employment (7180) is compared with a plain "D" instead.
      if (w != "D  ")
        p.Fehler("AGLDKZ", "DBAG012: Länderkennzeichen Arbeitgeber (Abschnitt 9):", "muss \"D  \" sein.");
      break;
    case 7030:
      if (PlzAusserhalb(w))
        p.Fehler("AGPLZ", "DBAG020: Postleitzahl Arbeitgeber (Abschnitt 9):", "muss zwischen 01000 und 99999 sein.");
      // Runs even when the range check has failed, and then its message replaces the range
      // message.
      if (DEUEVFeld::ErrorBindestrichMehrfach(w, sMeldung))
        p.Fehler("AGPLZ", "DBAG024: Postleitzahl Arbeitgeber (Abschnitt 9):", sMeldung);
      break;
    case 7040:
      if (w.IsEmpty()) p.Fehler("AGORT", "DBAG118: Ort Arbeitgeber (Abschnitt 9):", "darf nicht leer sein.");
      Kette(p, "AGORT", "DBAG", ": Ort Arbeitgeber (Abschnitt 9):",
            {{DEUEVFeld::ErrorMehrfach, 120},
             {DEUEVFeld::Error3Buchstaben, 121},
             {DEUEVFeld::ErrorErsteStelleKeinBuchstaben, 124},
             {DEUEVFeld::ErrorUnzuleassigesZeichen_1, 126},
             {DEUEVFeld::ErrorVorPunktNurBuchstaben, 128},
             {DEUEVFeld::ErrorMindestensZweiBuchstaben, 130, true},
             {DEUEVFeld::ErrorLetzteStelle_OhneAnfuehrungszeichen, 144}});
      break;
    case 7050:
      Kette(p, "AGSTR", "DBAG", ": Straße Arbeitgeber (Abschnitt 9):",
            {{DEUEVFeld::ErrorMehrfach, 150},
             {DEUEVFeld::Error3Buchstaben_1, 151},
             {DEUEVFeld::ErrorUnzuleassigesZeichen_3, 156},
             {DEUEVFeld::ErrorNichtMitMindestensZweiZeichenOderGrossbuchstabe, 160},
             {DEUEVFeld::ErrorErsteStellenZiffernFolgezeichenFalsch, 162},
             {DEUEVFeld::ErrorZiffernFolgeMitFalschemFuehrendemZeichen, 164},
             {DEUEVFeld::ErrorKeinBuchstabeOderZifferVorPunkt, 166},
             {DEUEVFeld::ErrorLetzteStelle, 168}});
      break;
    case 7060:
      Kette(p, "AGHAUSNR", "DBAG", ": Hausnummer Arbeitgeber (Abschnitt 9):",
            {{DEUEVFeld::ErrorMehrfach, 170},
             {DEUEVFeld::ErrorUnzuleassigesZeichen_4, 174},
             {DEUEVFeld::ErrorErsteStelleUndLetzteStelleKeinBuchstabenOderZiffer, 176}});
      break;
    case 7080:
      // One of the two contact names is enough. The test for row 7090 is needed because WertVon
      // also gives an empty text for a missing row, which would otherwise look like an empty name.
      // The rule hangs on 7080 alone, so the pair is reported once.
      if (p.Feld(7090) && w.IsEmpty() && p.WertVon(7090).IsEmpty())
        p.Fehler("AGAPE", "DBAG221: Name des Ansprechpartners Entgelt:",
                 "muss ausgefüllt werden, falls Name des Ansprechpartners Personal leer ist.");
      break;
    case 7100:
      // Same pattern as for the names: either telephone number will do, and without row 7110
      // nothing is demanded.
      if (p.Feld(7110) && w.IsEmpty() && p.WertVon(7110).IsEmpty())
        p.Fehler("AGTELE", "DBAG224: Telefonnummer des Ansprechpartners Entgelt:",
                 "muss ausgefüllt werden, falls Telefonnummer des Ansprechpartners Personal leer ist.");
      break;
    case 7120:
      // A single helper call stands for two official rules, hence both numbers in the heading.
      if (DEUEVFeld::ErrorEMail(w, sMeldung))
        p.Fehler("AGMAILE",
                 "DBAG205 und DBAG210: E-Mail-Adresse des Ansprechpartners Entgelt (Abschnitt 9):", sMeldung);
      break;
    case 7130:
      if (DEUEVFeld::ErrorEMail(w, sMeldung))
        p.Fehler("AGMAILP", "DBAG216: E-Mail-Adresse des Ansprechpartners Personal (Abschnitt 9):", sMeldung);
      break;
    default:
      break;
  }
}

// --- Table 2: place of employment (DBAB) -----------------------------------------

void PruefeDBAB(Pruefung& p) {
  const PtString& w = p.Wert();
  PtString sMeldung;
  if (p.Id() == 7190) {
    const DUEVSatz* pLand = p.Feld(7180);
    const DUEVSatz* pOrt = p.Feld(7200);
    // An empty country counts as Germany. The postcode is demanded only when a place is given as
    // well; if the country row or the place row is missing, neither the empty check nor the range
    // check applies.
    const bool bInland = pLand && (Leer(pLand) || pLand->GetPtString() == "D") && pOrt && pOrt->HasValue();
    if (bInland && w.IsEmpty())
      p.Fehler("BPLZ", "DBAB018: Postleitzahl Beschäftigungsort (Abschnitt 2.1):", "darf nicht leer sein.");
    if (bInland && PlzAusserhalb(w))
      p.Fehler("BPLZ", "DBAB020: Postleitzahl Beschäftigungsort (Abschnitt 2.1):",
               "muss zwischen 01000 und 99999 sein.");
    if (DEUEVFeld::ErrorUnzuleassigesZeichen_5(w, sMeldung))
      p.Fehler("BORT", "DBAB022: Beschäftigungsort (Abschnitt 10):", sMeldung);
  } else if (p.Id() == 7200) {
    // The place is checked only together with a postcode. A foreign place entered without one thus
    // skips the character checks below, which include the ban on certain characters.
    if (p.WertVon(7190).IsEmpty()) return;  // also when the postcode row is missing
    if (w.IsEmpty()) p.Fehler("BPLZ", "DBAB122: Beschäftigungsort (Abschnitt 2.1):", "darf nicht leer sein.");
    Kette(p, "BORT", "DBAB", ": Beschäftigungsort (Abschnitt 10):",
          {{DEUEVFeld::ErrorMehrfach, 120},
           {DEUEVFeld::Error3Buchstaben, 121},
           {DEUEVFeld::ErrorErsteStelleKeinBuchstaben, 124},
           {DEUEVFeld::ErrorUnzuleassigesZeichen_1, 126},
           {DEUEVFeld::ErrorVorPunktNurBuchstaben, 128},
           {DEUEVFeld::ErrorMindestensZweiBuchstaben, 130, true},
           {DEUEVFeld::ErrorUnzuleassigesZeichen_2, 140},
           {DEUEVFeld::ErrorLetzteStelle_OhneAnfuehrungszeichen, 144}});
  }
}

// --- Table 3: tax data (DBSE) -------------------------------------------------------

void PruefeDBSE(Pruefung& p) {
  const PtString& w = p.Wert();
  PtString sMeldung;
  switch (p.Id()) {
    case 72200: {
      const auto dKlasse = static_cast<double>(Zahl(w));
      // An empty tax class reads as 0 and passes, since 0 is within the permitted range; "7"
      // fails.
      if (IsGroesser(0, dKlasse) || IsGroesser(dKlasse, 6))
        p.Fehler("STKL", "DBSE022: Steuerklasse des Arbeitnehmers (Abschnitt 1.1):",
                 "Es sind nur die Ziffern 0 bis 6 zulässig");
      break;
    }
    case 72300:
      // A factor above 0 goes only with tax class 4: class "4" passes, class "3" is reported. An
      // empty factor, a factor of 0 or a missing tax class row leaves the rule out.
      if (!w.IsEmpty() && p.Feld(72200) && IsGroesser(w.ToDouble(), 0) &&
          !IsGleich(static_cast<double>(Zahl(p.WertVon(72200))), 4))
        p.Fehler("FAKTOR", "DBSE028: Faktor des Arbeitnehmers (Abschnitt 1.1):",
                 "Ist der Faktor größer als 0, ist nur Steuerklasse 4 zulässig");
      break;
    case 72400:
      // Each helper call fails when the last position is not the given digit, so only a value
      // failing both is wrong: one ending in 5 fails the call for '0' but passes the one for '5'.
      // The helper's text names just one digit and is dropped for a fixed message naming both.
      if (!w.IsEmpty() && DEUEVFeld::ErrorLetzteStelle_NichtZifferX(w, '0', sMeldung) &&
          DEUEVFeld::ErrorLetzteStelle_NichtZifferX(w, '5', sMeldung))
        p.Fehler("KINDFRB", "DBSE032: Kinderfreibetrag des Arbeitnehmers (Abschnitt 1.1):",
                 "An der letzten Stelle sind nur die Ziffern 0 oder 5 zulässig");
      break;
    case 72500:
      // The date becomes mandatory only once the number in row 8130 is above 1; at 0 or 1, or
      // without that row, it may stay empty.
      if (const DUEVSatz* pFlagge = p.Feld(8130); pFlagge && pFlagge->GetLong() > 1 && !IstDatum(w))
        p.Fehler("AESTEDATBEG1", "DBSE040: Spätere Änderung der steuerlichen Eckdaten (Abschnitt 1.1):",
                 "Grundstellung in \"mit Wirkung ab\" ist nicht zulässig.");
      break;
    default:
      break;
  }
}

// --- Table 4: working time (DBAZ) ----------------------------------------------------

void PruefeDBAZ(Pruefung& p) {
  const PtString& w = p.Wert();
  const int id = p.Id();
  // Working time is spread over four parallel columns of up to 42 rows, 100 ids apart: hours from
  // 73600, comparison from 73700, reason from 73800, begin of the change from 73900. The last
  // digits pick the row, so hours 73605 belong to the date 73905. Changing one range means
  // changing the offsets in all four branches.
  if (id >= 73600 && id <= 73641) {
    const DUEVSatz* pDatum = p.Feld(id + 300);
    // The first row must always have hours. Later rows need them only when their date is filled,
    // so unused rows stay silent.
    if (w.IsEmpty() && (id == 73600 || (pDatum && !Leer(pDatum))))
      p.Fehler("DBAZ", "DBAZ070: Arbeitszeit (Abschnitt 10.4):", "Grundstellung ist nicht zulässig.");
  } else if (id >= 73700 && id <= 73741) {
    const DUEVSatz* pGrund = p.Feld(id + 100);
    const DUEVSatz* pDatum = p.Feld(id + 200);
    // The comparison is missed only when the change has a valid date; a reason without a date is
    // left to DBAZ220 on the reason's own row.
    if (pGrund && pDatum && IstDatum(pDatum) && !p.Zeile().HasValue()) {
      const PtString g = pGrund->GetPtString();
      if (g == "1" || g == "2" || g == "5" || g == "6" || g == "8")
        p.Fehler("AZVG", "DBAZ212: Arbeitszeitvergleich (Abschnitt 10.4):",
                 "Grundstellung ist nicht zulässig, wenn Grund Arbeitszeitänderung einen Wert gleich 01, 02, 05, 06 "
                 "oder 08 enthält.");
    }
  } else if (id >= 73800 && id <= 73841) {
    const DUEVSatz* pVergleich = p.Feld(id - 100);
    // An empty reason reads as 0, so this also reports a comparison that has no reason at all,
    // besides numbers such as 13.
    if (pVergleich && pVergleich->HasValue() && (Zahl(w) < 1 || Zahl(w) > 12))
      p.Fehler("AZAEGR", "DBAZ215: Grund der Arbeitszeitänderung (Abschnitt 11.3):",
               "Wenn Feld Arbeitszeitvergleich einen Wert enthält, sind nur die Ziffern 1 bis 12 zulässig.");
    const DUEVSatz* pDatum = p.Feld(id + 100);
    // Looks the other way from DBAZ222 below: there a date demands the other columns, here a
    // reason demands the date. Empty and "0" both count as no reason.
    if (Zahl(w) != 0 && pDatum && !pDatum->HasValue())
      p.Fehler("AZAEGR", "DBAZ220: Grund der Arbeitszeitänderung (Abschnitt 10.4):",
               "Feld Arbeitszeitänderung Beginn darf nicht leer sein.");
  } else if (id >= 73900 && id <= 73941) {
    const DUEVSatz* pZeit = p.Feld(id - 300);
    const DUEVSatz* pVergleich = p.Feld(id - 200);
    const DUEVSatz* pGrund = p.Feld(id - 100);
    // Applies only if all three partner rows exist; one missing row switches the rule off. In
    // PruefeDBEZ the matching rule treats a missing row as an empty one and reports it.
    if (IstDatum(w) && pZeit && pVergleich && pGrund &&
        !(pZeit->HasValue() && pVergleich->HasValue() && pGrund->HasValue()))
      p.Fehler("AZAEBEG", "DBAZ222: Datum der Arbeitszeitänderung (Abschnitt 10.4):",
               "Die Felder Arbeitszeit wöchentlich, Arbeitszeitvergleich und Grund der Arbeitszeitänderung dürfen "
               "nicht leer sein, wenn ein Datum der Arbeitszeitänderung angegeben ist.");
  }
}

// --- Table 5: pay (DBEN) --------------------------------------------------------------

void PruefeDBEN(Pruefung& p) {
  const PtString& w = p.Wert();
  const int id = p.Id();
  if (id == 74200) {
    // Compares the end date in 74200 with the end of the employment in 7640. The rule is lifted
    // when the first absence is of kind 11; if that row is missing, WertVon gives an empty text
    // and the rule stays in force.
    if (const DUEVSatz* pEnde = p.Feld(7640);
        pEnde && Datum(w) > Datum(pEnde->GetPtString()) && p.WertVon(75900) != "11")
      p.Fehler("DBEN", "DBEN625: Das Arbeitsverhältnis wurde gekündigt/beendet zum (Abschnitt 2.1):",
               "Das Datum darf nicht kleiner sein als das Bis-Datum unter Angaben zum Arbeitsentgelt (DBEN, "
               "Abschnitt 6.).");
  } else if (id == 74124) {
    // The record carries 24 reporting months; a 25th would be lost. The
    // form's calculation puts the begin of the earliest month it listed
    // here (item 3710), which is no month of its own.
    bool gelistet = false;
    // Compares the text of the 24 month rows 74100 to 74123 and stops at the first match. With
    // 01.01.2023 among them, a repeated 01.01.2023 passes, while 01.12.2022 would be a month of
    // its own and is reported.
    for (int monat = 74100; monat < 74124 && !gelistet; ++monat) gelistet = p.WertVon(monat) == w;
    if (!w.IsEmpty() && !gelistet)
      p.Fehler("DBEN", "DBEN: Meldemonat Beginn (Abschnitt 6.):",
               "Es können höchstens 24 Meldemonate übermittelt werden. Der 25. Meldemonat ist nicht zulässig.");
  } else if (id >= 74600 && id <= 74623) {
    // The begin of the month lies 500 ids lower, so 74603 looks at 74103. Without a valid date
    // there the month is unused and the code is not checked; with one, an empty code fails too.
    if (IstDatum(p.Feld(id - 500)) && w != "O" && w != "W")
      p.Fehler("KENNZRK", "DBEN045: Kennzeichen Rechtskreis (Abschnitt 6.2):",
               "Es sind nur die Rechtskreise \"W\" oder \"O\" zulässig.");
  } else if (id >= 75600 && id <= 75623) {
    // The reduction of pay is held in three columns: the yes flag 100 ids below, this begin date,
    // and the end date 100 ids above.
    const DUEVSatz* pMinderung = p.Feld(id - 100);
    if (pMinderung && pMinderung->GetPtString() == "1" && !IstDatum(w))
      p.Fehler("MIABEG", "DBEN730: Beginn der Minderung des Arbeitsentgeltes (Abschnitt 6.4):",
               "Beginn der Minderung des Arbeitsentgeltes muß angegeben werden, wenn \"Ja\" angekreuzt wurde.");
    if (const DUEVSatz* pEnde = p.Feld(id + 100)) {
      if (IstDatum(w) && IstDatum(pEnde) && Datum(w) > Datum(pEnde->GetPtString()))
        p.Fehler("MIABEG", "DBEN745: Beginn der Minderung des Arbeitsentgeltes (Abschnitt 6.4):",
                 "Beginn der Minderung des Arbeitsentgeltes muß größer sein als Ende der Minderung des "
                 "Arbeitsentgeltes.");
      // Concerns the end date but is checked on the begin's row, so the error carries the form
      // field and page of the begin. It cannot meet the comparison above, which needs both dates
      // to be valid.
      if (IstDatum(w) && !IstDatum(pEnde))
        p.Fehler("MIAEND", "DBEN760: Ende der Minderung des Arbeitsentgeltes (Abschnitt 6.4):",
                 "Darf nicht leer sein, wenn Beginn der Minderung des Arbeitsentgeltes angegegeben ist.");
    }
  }
}

// --- Table 6: absences (DBFZ) ---------------------------------------------------------

void PruefeDBFZ(Pruefung& p) {
  const PtString& w = p.Wert();
  const int id = p.Id();
  // Absences use three columns of up to 60 rows: begin from 75800, kind from 75900, end from
  // 76000. Kind 75903 belongs to begin 75803 and end 76003.
  if (id >= 75900 && id <= 75959) {
    if (!w.IsEmpty() && (Zahl(w) < 1 || Zahl(w) > 14))
      p.Fehler("FEHLART", "DBFZ070: Art der Fehlzeit (Abschnitt 2.2):",
               "Es sind nur Grundstellung und die Zahlen von 1 bis 14 zulässig.");
    if (IstDatum(p.Feld(id - 100)) && w.IsEmpty())
      p.Fehler("FEHLART", "DBFZ072: Art der Fehlzeit (Abschnitt 2.2):",
               "Grundstellung ist unzulässig, wenn \"Beginn Fehlzeit\" ein gültiges Datum enthält.");
  } else if (id >= 76000 && id <= 76059) {
    const DUEVSatz* pBeginn = p.Feld(id - 200);
    if (IstDatum(pBeginn) && IstDatum(w) && Datum(pBeginn->GetPtString()) > Datum(w))
      p.Fehler("FEHLEND", "DBFZ110: Ende der Fehlzeit (Abschnitt 2.2):",
               "Das Ende der Fehlzeit ist kleiner als der Beginn.");
    const DUEVSatz* pVerhaeltnisEnde = p.Feld(7640);
    const DUEVSatz* pBeschaeftigungEnde = p.Feld(7650);
    if (pVerhaeltnisEnde && pBeschaeftigungEnde) {
      // The limit is the earlier of the two end dates. With the employment ending on 31.03. and
      // the contract on 15.03., an absence may run to 15.03. at the latest. The contract's end
      // lowers the limit only if both are valid dates.
      PtDate grenze = Datum(pBeschaeftigungEnde->GetPtString());
      const PtDate verhaeltnisEnde = Datum(pVerhaeltnisEnde->GetPtString());
      if (grenze.IsDate() && verhaeltnisEnde.IsDate() && verhaeltnisEnde < grenze) grenze = verhaeltnisEnde;
      if (Datum(w) > grenze)
        p.Fehler("FEHLEND", "DBFZ120: Ende der Fehlzeit (Abschnitt 2.2):",
                 "Das Ende der Fehlzeit darf nicht größer sein als \"Arbeitsverhältnis Ende\"");
    }
    const DUEVSatz* pArt = p.Feld(id - 100);
    // An absence that has begun may stay open only for kind 11, the same kind that makes the
    // notice date dispensable in KuendigungsdatumEntbehrlich.
    if (IstDatum(pBeginn) && !IstDatum(w) && pArt && pArt->GetPtString() != "11")
      p.Fehler("FEHLEND", "DBFZ140: Ende der Fehlzeit (Abschnitt 2.2):",
               "Grundstellung ist nur zulässig, wenn das Feld \"Art der Fehlzeit\" 11 ist.");
  }
}

// --- Table 7: end of the employment, holidays, begin, consent ---------------------------

// The notice date may stay empty after an absence of kind 11 among the
// counted absences, for a fixed-term contract, or when the employment ended
// otherwise (party "6").
bool KuendigungsdatumEntbehrlich(const Pruefung& p) {
  // Only as many kind rows are looked at as row 75790 counts; an empty or missing count reads as 0
  // and skips the loop. A kind left behind in a later row therefore has no effect.
  const long nFehlzeiten = p.WertVon(75790).ToLong();
  for (long k = 0; k < nFehlzeiten; ++k)
    if (const DUEVSatz* pArt = p.Feld(75900 + static_cast<int>(k)); pArt && pArt->GetPtString() == "11") return true;
  const DUEVSatz* pBefristet = p.Feld(7660);
  const DUEVSatz* pDurch = p.Feld(7750);
  // Both rows must exist, even though either value alone would be enough to waive the date.
  if (pBefristet && pDurch) {
    const PtString b = pBefristet->GetPtString();
    if (b == "J" || b == "Z" || pDurch->GetPtString() == "6") return true;
  }
  return false;
}

// Called for every field; the switch picks out the ids it knows and leaves the others alone. The
// flag for holiday pay turns on the rule for home workers.
void PruefeEnde(Pruefung& p, bool bUrlaubEntgelt) {
  const PtString& w = p.Wert();
  switch (p.Id()) {
    case 7620:
      if (bUrlaubEntgelt && !p.Zeile().HasValue())
        p.Fehler("URLAUB_HEIMARBEIT", "Heimarbeiter Urlaubsanspruch pro Jahr (Abschnitt 6.1):",
                 "Die Anzahl der zu beanspuchenden Urlaubstage darf für Heimarbeiter nicht leer sein.");
      break;
    case 7650:
      // Reached only if the check of the further termination data in ValidateIndividuel has
      // passed, since that one returns before any rule runs. The same goes for 8704.
      if (w.IsEmpty())
        p.Fehler("AVEND", "", "Im Personalstamm des Arbeitnehmers wurden keine Kündigungsdaten erfasst.");
      break;
    case 8704:
      if (w.IsEmpty())
        p.Fehler("BVEND", "", "Im Personalstamm des Arbeitnehmers wurden keine Kündigungsdaten erfasst.");
      break;
    case 7715:
    case 8702:
      // An unreadable date counts like an empty one here: both need one of the exceptions.
      if (!IstDatum(w) && !KuendigungsdatumEntbehrlich(p))
        p.Fehler("AVKUEAM",
                 "DBKE082: Kündigung des Arbeitsverhältnisses oder Abschluss des Aufhebungsvertrages am:",
                 "Grundstellung ist unzulässig.");
      break;
    case 7740:
      // The value holds only month and year, so the first day is put in front to make a date:
      // "03.2024" becomes 01.03.2024. A month therefore passes if it starts no later than the
      // employment ends, even when the end falls in mid-month.
      if (const DUEVSatz* pEnde = p.Feld(7650); pEnde && Datum("01." + w) > Datum(pEnde->GetPtString()))
        p.Fehler("AVLETZTRL", "DBKE096: Letzte vollständige Entgeltabrechnung (Abschnitt 2 und 2.1):",
                 "Das Datum der letzten Entgeltabrechnung muss kleiner oder gleich dem Datum des Endes des "
                 "Beschäftigungsverhältnisses sein.");
      break;
    case 8000:
    case 8726: {
      // Two blocks share this rule: 8000 reads the severance flag from 7980 under DBKE308, 8726
      // reads it from 8714 under DBKU308.
      const bool bDBKE = p.Id() == 8000;
      const DUEVSatz* pAbfindung = p.Feld(bDBKE ? 7980 : 8714);
      if (w.IsEmpty() && pAbfindung && pAbfindung->GetPtString() == "J")
        p.Fehler("BETZU",
                 bDBKE ? "DBKE308: Abfindung, Entschädigung oder ähnliche Leistung (Abschnitt 3.4):"
                       : "DBKU308: Abfindung, Entschädigung oder ähnliche Leistung (Abschnitt 3.4):",
                 "Dauer der Betriebszugehörigkeit: Grundstellung ist unzulässig, wenn eine Entlassungsentschädigung "
                 "gezahlt wurde.");
      break;
    }
    case 8100:
    case 84106: {
      PtDate d = PtDate::Null();
      // The entry date is stored as year, month and day without dots, so Datum cannot be used for
      // it. Here the conversion's result is checked as well as the date. The whole text stands in
      // the heading, and the message stays empty.
      if (!ConvertStringToDate(w, d, "JJJJMMTT") || !d.IsDate())
        p.Fehler("AVBEG",
                 "Eintrittsdatum: Es wurde kein gültiges Eintrittsdatum ermittelt. Bitte korrigieren Sie den "
                 "Personalstamm und erstellen Sie die Bescheinigung danach neu.",
                 "");
      break;
    }
    case 8200:
      // Only an explicit "0" is refused; an empty value passes this rule.
      if (w == "0")
        p.Fehler("ZUSTIMMUNG",
                 "Die elektronische Übermittlung erfolgt auf Wunsch und mit Zustimmung durch den Arbeitnehmer:",
                 "Arbeitnehmer muss zustimmen.");
      break;
    default:
      break;
  }
}

// --- Table 8: secondary income and home work (DBNE, DBHN) ------------------------------

void PruefeNebeneinkommen(Pruefung& p, bool bUrlaubEntgelt) {
  const PtString& w = p.Wert();
  const int id = p.Id();
  if (id == 84000) {
    // An empty answer fails here as well, because JaNein accepts nothing but the four letters.
    if (!JaNein(w))
      p.Fehler("BVUNVFORT", "Grunddaten Nebeneinkommen (Abschnitt 4.):",
               "Unveränderte Fortdauer des Beschäftigungsverhältnisses: (J/N) ist falsch.");
    // The two statements on continued employment exclude each other. The same test stands at 10100
    // in the other direction, so two answers of "J" are reported on both rows, each with its own
    // number.
    if (p.Feld(10100) && Ja(w) && Ja(p.WertVon(10100)))
      p.Fehler("BVUNVFORT", "DBNE143 Grunddaten Nebeneinkommen (Abschnitt 4.):",
               "Wenn das Feld \"Unveränderte Fortdauer des Beschäftigungsverhältnisses unter 165 Euro\" den Wert "
               "\"J\" enthält, ist im Feld \"Unveränderte Fortdauer des Beschäftigungsverhältnisses\" nur der Wert "
               "\"N\" zulässig.");
  } else if (id == 10100) {
    if (!JaNein(w))
      p.Fehler("BVUNVFORTU1", "Grunddaten Nebeneinkommen (Abschnitt 4.):",
               "Unveränderte Fortdauer des Beschäftigungsverhältnisses unter 165 Euro: (J/N) ist falsch.");
    if (p.Feld(84000) && Ja(p.WertVon(84000)) && Ja(w))
      p.Fehler("BVUNVFORTU", "DBNE144 Grunddaten Nebeneinkommen (Abschnitt 4.):",
               "Wenn das Feld \"Unveränderte Fortdauer des Beschäftigungsverhältnisses\" den Wert \"J\" enthält, "
               "ist im Feld \"Unveränderte Fortdauer des Beschäftigungsverhältnisses unter 165 Euro\" nur der Wert "
               "\"N\" zulässig.");
  } else if (id == 10160) {
    // The row holds 0 or 1, although the message speaks of the N and J that the user sees.
    if (w != "0" && w != "1")
      p.Fehler("TTAUFENT", "DBNE131 Tätigkeit mit Aufwandsentschädigung (Abschnitt 7.):",
               "Zulässig ist nur \"N\" oder \"J\".");
  } else if (id >= 83400 && id <= 83423) {
    const DUEVSatz* pGruppe = p.Feld(88010);
    // The begin date lies 300 ids lower, so 83402 belongs to 83102; months without a valid date
    // are not checked. The first character of the contribution group in 88010 decides for all 24
    // rows.
    if (w.IsEmpty() && IstDatum(p.Feld(id - 300)) && pGruppe && pGruppe->GetPtString()[0] == '1')
      p.Fehler("SVBREGLF", "DBNE152 Grunddaten Nebeneinkommen (Abschnitt 4.):",
               "Die Grundstellung ist nur zulässig, wenn die Beitragsgruppe an der ersten Stelle einen Wert "
               "ungleich \"1\" enthält.");
  } else if (id == 84114) {
    const DUEVSatz* pAusgabe = p.Feld(84113);
    // Matters only for home workers with holiday pay: once the day of issue is filled, the day of
    // delivery must follow.
    if (bUrlaubEntgelt && pAusgabe && !Leer(pAusgabe) && w.IsEmpty())
      p.Fehler("ABLIEFERUNG_HEIMARBEIT", "Heimarbeiter Nebeneinkommen (Abschnitt 3.):",
               "Wenn der Tag der Ausgabe bei Heimarbeit angegeben ist, darf der Tag der Ablieferung bei Heimarbeit "
               "nicht leer sein.");
  }
}

// --- Table 9: working time of the EU certificate (DBEZ); Table 10: DBSA ------------------

void PruefeDBEZ(Pruefung& p) {
  const PtString& w = p.Wert();
  const int id = p.Id();
  // Unlike DBAZ there is no comparison column: hours from 85100, reason from 85200, begin of the
  // change from 85300, each with up to 60 rows. The date is thus 200 ids above the hours, not 300.
  if (id >= 85100 && id <= 85159) {
    const DUEVSatz* pDatum = p.Feld(id + 200);
    if (w.IsEmpty() && (id == 85100 || (pDatum && !Leer(pDatum))))
      p.Fehler("DBEZ", "DBEZ070: Arbeitszeit (Abschnitt 10.4):", "Grundstellung ist nicht zulässig.");
  } else if (id >= 85200 && id <= 85259) {
    // The reasons end at 11 here, while DBAZ allows 12. An empty reason passes, as it is demanded
    // only through the date in DBEZ222.
    if (!w.IsEmpty() && (Zahl(w) < 1 || Zahl(w) > 11))
      p.Fehler("AZAEGR", "DBEZ216: Grund der Arbeitszeitänderung (Abschnitt 9.1):",
               "Wenn Feld Arbeitszeitvergleich einen Wert enthält, sind nur die Ziffern 1 bis 11 zulässig.");
    const DUEVSatz* pDatum = p.Feld(id + 100);
    if (!w.IsEmpty() && Zahl(w) != 0 && pDatum && !pDatum->HasValue())
      p.Fehler("AZAEGR", "DBEZ220: Grund der Arbeitszeitänderung (Abschnitt 9.1):",
               "Feld Arbeitszeitänderung Beginn darf nicht leer sein.");
  } else if (id >= 85300 && id <= 85359) {
    const DUEVSatz* pZeit = p.Feld(id - 200);
    const DUEVSatz* pGrund = p.Feld(id - 100);
    // A missing hours or reason row counts as empty, so a valid date without them is reported.
    if (IstDatum(w) && !(pZeit && pZeit->HasValue() && pGrund && pGrund->HasValue()))
      p.Fehler("AZAEBEG", "DBEZ222: Datum der Arbeitszeitänderung (Abschnitt 9.1):",
               "Im Feld Änderung sind nur Eingaben zulässig, wenn auch Arbeitszeit und Grund erfasst wurden.");
  } else if (id >= 85500 && id <= 85559) {
    // An empty value reads as 0 and passes, so the field may be left blank.
    if (Zahl(w) < 0 || Zahl(w) > 7)
      p.Fehler("ATDUWOE", "DBEZ230: Durchschn. Tage (Abschnitt 11.2):",
               "Wenn das Feld ungleich Grundstellung ist, sind nur die Ziffern 1 bis 7 zulässig.");
  } else if (id == 88013) {
    if (w.IsEmpty() && p.Feld(88012) && p.WertVon(88012) == "J")
      p.Fehler("KNAPPRVBEG", "DBSA035: Beginn der knappschaftlichen Rentenversicherung (Abschnitt 10.2):",
               "Grundstellung ist unzulässig, wenn knappschaftliche RV \"Ja\" ist.");
  }
}

}  // namespace

// Returns 0 if the row passes or is null, -1 if one of its rules failed, and -2 if the further
// termination data do not fit. At most one error is added per call.
int BEAArbeitsbescheinigungFormular::ValidateIndividuel(DUEVSatz* pFeld) {
  if (!pFeld) return 0;
  const int id = pFeld->m_nFeldId;

  // Without the further termination data of the payroll the whole
  // certificate cannot be right: reported at once, without form item.
  if (id == 7650 || id == 8704) {
    const long nWeitere =
        Lohnwert(ZMVData::eARBEITNEHMER, LohnKey(), "ElenaKuendigungWeitereAngaben", m_dtVon, m_dtBis).AsLong();
    // The expected payroll value differs by certificate: 0 for the national one (7650), 2 for the
    // EU one (8704). Anything else ends the check with -2, even if there is no form data to take
    // the error.
    if (id == 7650 ? nWeitere != 0 : nWeitere != 2) {
      if (m_pFormularDaten) {
        auto* pFehler = new DUEVZMVError(PtString("BVEND"));
        pFehler->m_sUeberschrift.Empty();
        pFehler->m_sMeldung = id == 7650 ? "Im Personalstamm des Arbeitnehmers wurden in den Kündigungsdaten nicht "
                                           "die weiteren Angaben für die Arbeitscheinigung § 312 erfasst."
                                         : "Im Personalstamm des Arbeitnehmers wurden in den Kündigungsdaten nicht "
                                           "die weiteren Angaben für die Arbeitscheinigung EU § 312a erfasst.";
        vakit::Unfehlbar(m_pFormularDaten->AddError(pFehler));  // -1 only for no error
      }
      return -2;
    }
  }

  // The finder lets the rules reach other rows of this form. It captures this, which is fine as
  // long as the object stays local to the call.
  Pruefung p(*pFeld, [this](int nId) { return Feld(nId); });
  // The groups handle separate ids, so their order has no effect today. An id added to two groups
  // would get the error of the later call, since all share the same Pruefung.
  if (id >= 7000 && id <= 7130) PruefeDBAG(p);
  if (id == 7190 || id == 7200) PruefeDBAB(p);
  if (id >= 72200 && id <= 72500) PruefeDBSE(p);
  if (id >= 73600 && id <= 73941) PruefeDBAZ(p);
  if (id >= 74124 && id <= 75623) PruefeDBEN(p);
  if (id >= 75900 && id <= 76059) PruefeDBFZ(p);
  PruefeEnde(p, m_bUrlaubEntgelt);
  PruefeNebeneinkommen(p, m_bUrlaubEntgelt);
  PruefeDBEZ(p);

  if (!p.HatFehler()) return 0;
  std::unique_ptr<DUEVZMVError> pFehler = p.Nimm();
  if (m_pFormularDaten) {
    // Ties the error to the row's place in the form, so the user is led to the field. Values
    // already set are kept.
    if (pFehler->m_nFormFeld == 0) pFehler->m_nFormFeld = pFeld->m_nFormFeld;
    if (pFehler->m_nSeite == 0) pFehler->m_nSeite = pFeld->m_nSeite;
    if (pFehler->m_vWeitereFormFelder.empty()) pFehler->m_vWeitereFormFelder = pFeld->m_vWeitereFormFelder;
    // release gives up ownership, so nothing here deletes the error after the call.
    vakit::Unfehlbar(m_pFormularDaten->AddError(pFehler.release()));  // -1 only for no error
  }
  return -1;
}

// Checks the rows of the blocks this certificate has and records the outcome in the status: no
// employee, error or valid. Without a form or an employee number no row is checked and the result
// is -1.
int BEAArbeitsbescheinigungFormular::ValidateAll() {
  if (!m_pFormular || ANNummer() == 0) {
    SetFehlerStatus(EntgeltFormularDaten::eStatusKeinAN);
    return -1;
  }
  int nErgebnis = 0;
  for (const auto& pFeld : *m_pFelder) {
    if (!pFeld || !HasDatenbaustein(pFeld->m_eDatenbaustein)) continue;
    // Every check runs; each failing one sets the result.
    const int nTyp = MeldungBase::ValidateTyp(pFeld.get(), m_eMeldeTyp, m_eFormularTyp, m_pFormularDaten);
    const int nArt = MeldungBase::ValidateFeldArt(pFeld.get(), m_pFormularDaten);
    const int nIndividuell = ValidateIndividuel(pFeld.get());
    // The last negative result wins, across the three checks and across the rows: a -2 from one
    // row becomes -1 if a later row fails with -1. Use the result only to tell 0 from failure.
    // Positive results are ignored.
    for (int n : {nTyp, nArt, nIndividuell})
      if (n < 0) nErgebnis = n;
  }
  if (nErgebnis != 0) {
    SetFehlerStatus(EntgeltFormularDaten::eStatusFehler);
    return nErgebnis;
  }
  SetFehlerStatus(EntgeltFormularDaten::eStatusGueltig);
  return 0;
}

// Tells only whether a client is present; the outcome of ValidateAll plays no part in it.
bool BEAArbeitsbescheinigungFormular::IsFormularValid() const { return m_pMandant != nullptr; }
