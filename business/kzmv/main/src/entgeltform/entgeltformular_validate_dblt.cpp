// The individual rules of the wage-agreement block DBLT and of the transfer
// short-time block DBTK. Many DBLT fields may hold only their default for
// some reasons; from version 900 several must stay empty when the benefit
// begins after 2017.
#include "entgeltform/entgeltformular_validate_intern.h"

namespace entgeltpruefung {

namespace {

// The two texts shared by the rules below: kMT goes with the date limit tested by Datumsgrenze,
// kMG with fields that have to stay blank because of the reason.
constexpr const char* kMT =
    "Ist im Feld \"DATUM-AB\" im DBAL ein Datum größer 31.12.2017 enthalten, ist hier nur Grundstellung zulässig.";
constexpr const char* kMG = "Es ist nur Grundstellung zulässig.";

// The benefit begins after 2017 (from version 900 on).
bool Datumsgrenze(const EntgeltPruefung& p) {
  // False has several meanings: an old version, no field 2050, an invalid date, or a begin up to
  // the end of 2017. A caller that wants to know whether the older rules apply must therefore test
  // version and field 2050 itself, as PruefeTarifvertrag and the pay-group rule do.
  if (p.m_nVersion < 900 || !p.Hat(2050)) return false;
  PtDate ab = PunktDatum(p.V(2050));
  // 31.12.2017 still gives false, 01.01.2018 gives true.
  return Gueltig(ab) && ab > PtDate(31, 12, 2017);
}

// Changes where an error that has already been raised points to. It takes the reference returned
// by Fehler, which lets PruefeDBTK wrap the call in one line.
void SetzeFeld(DUEVZMVError& f, int nFormFeld, int nSeite) {
  f.m_nFormFeld = nFormFeld;
  f.m_nSeite = nSeite;
}

// A wage-agreement amount: none for reason 11, none after 2017.
void PruefeTarifBetrag(EntgeltPruefung& p, const char* sUeberschrift11, const char* sUeberschriftGrenze) {
  const double a = Zahl(p.Wert());
  // A null heading switches the rule for reason 11 off; the weekly hours in 6600 use that.
  if (sUeberschrift11 && p.m_R == "11" && a > 0) p.Fehler(sUeberschrift11, kMG);
  // Runs in addition to the rule above: for reason 11, an amount of 100 and a begin in 2018,
  // version 900 reports both. This rule also catches negative amounts, the one above only positive
  // ones.
  if (Datumsgrenze(p) && a != 0) p.Fehler(sUeberschriftGrenze, kMT);
}

// Value "0" means that nothing was chosen. Who has to choose depends on reason, version and begin
// of the benefit, and the last two rules cover the opposite case, a choice that must not be there.
void PruefeTarifvertrag(EntgeltPruefung& p) {
  const PtString& m = p.Wert();
  const PtString kMeldung = "DBLT152: Es muß eine Tarifgemeinschaft/ein Tarifvertrag ausgewählt werden.";
  if (m == "0" && !p.RIn({"11", "12", "22", "31"})) {
    // The two versions report in different ways, and from 900 on there may be nothing to report.
    // The pointer stays null in that case, and the form fields below are attached only to a real
    // error.
    DUEVZMVError* pFehler = nullptr;
    if (p.m_nVersion < 900)
      pFehler = &p.NummerFehler(kMeldung + p.KlammerText());
    else if (p.Hat(2050) && !Datumsgrenze(p))
      pFehler = &p.Fehler("", kMeldung + "\nTarif West/Ost/ortsüblich/keine Angabe möglich (Abschnitt 8)");
    // Adds the four form fields 1817 to 1820 to whichever error was raised.
    if (pFehler) pFehler->m_vWeitereFormFelder = {1817, 1818, 1819, 1820};
  }
  // A choice under reason 11 is wrong at any version. With a begin after 2017 and version 900 or
  // later, the next rule reports the same choice a second time under its own number.
  if (m != "0" && p.m_R == "11") p.Fehler("DBLT151 Maßgebende/r Tarifgemeinschafts/Tarifvertrag (Abschnitt 6)", kMG);
  if (Datumsgrenze(p) && m != "0") p.Fehler("DBLT154 Maßgebende/r Tarifgemeinschaft/Tarifvertrag (Abschnitt 6)", kMT);
}

void PruefeTarifEntsprechung(EntgeltPruefung& p) {
  const PtString& w = p.Wert();
  // The old rules look only at the reason and end here. For 11, 12 and 22 the field has to be
  // blank, and since "0" is not blank it raises DBLT261 there, while for other reasons "0" counts
  // as no answer.
  if (p.m_nVersion < 900) {
    if (w == "0" && !p.RIn({"11", "12", "22"})) {
      DUEVZMVError& f = p.NummerFehler(
          "Es muß angegeben werden, ob das Arbeitsentgelt mindestens den tarifl. Bestimmungen entspricht.");
      f.m_vWeitereFormFelder = {1835, 1836, 1837};
      f.m_nSeite = 3;
    }
    if (p.RIn({"11", "12", "22"}) && p.m_S == "N" && !w.IsEmpty())
      p.Fehler("DBLT261 Entspricht das Arbeitsentgelt mindestens den tariflichen Bestimmungen (Abschnitt 8):", kMG);
    return;
  }
  if (!p.Hat(1730) || !p.Hat(2050)) return;
  const char* kDBLT261 =
      "DBLT261 Entspricht das Arbeitsentgelt (Punkt 2.2) mindestens den tariflichen Bestimmungen (Abschnitt 6):";
  const PtDate d = PunktDatum(p.V(2050));
  // An invalid date gives false too and is then treated like a begin from 2018 on.
  const bool bVor2018 = Gueltig(d) && d < PtDate(1, 1, 2018);
  // For reason 31 the begin of the benefit decides: 31.12.2017 demands an answer, 01.01.2018
  // forbids one.
  if (p.m_R == "31" && p.m_S == "N") {
    if (bVor2018 && w.IsEmpty())
      p.Fehler("DBLT262 Entspricht das Arbeitsentgelt (Punkt 2.2) mindestens den tariflichen Bestimmungen "
               "(Abschnitt 6):",
               "Wenn in \"Arbeitsunfähigkeit/Leistung ab\" ein Datum kleiner 01.01.2018 enthalten ist, ist "
               "Grundstellung unzulässig.");
    if (!bVor2018 && !w.IsEmpty()) p.Fehler(kDBLT261, kMG);
  }
  // For these three reasons the date plays no part; the field has to be blank either way.
  if (p.RIn({"11", "12", "22"}) && p.m_S == "N" && !w.IsEmpty()) p.Fehler(kDBLT261, kMG);
}

// Reached through PruefeDBLT, and only when the short-time mark in 2150 is "3". The block's net
// amounts may equal their gross amounts but not exceed them.
void PruefeDBTK(EntgeltPruefung& p) {
  const PtString& w = p.Wert();
  switch (p.Id()) {
    case 6880:
      if (BetragNull(w)) p.Fehler("DBTK020 Bruttoarbeitsentgelt:", " muß größer 0 sein ");
      break;
    case 6890:
      // A zero amount is accepted here unless 6920 is blank while 2420 is filled.
      if (p.Hat(6920) && p.Hat(2420) && p.V(6920).IsEmpty() && !p.V(2420).IsEmpty() && BetragNull(w))
        SetzeFeld(p.Fehler("DBTK032 Netto-Soll:", " muß größer 0 sein "), 1665, 3);
      // With 2000 in 6880, 2000 passes here and 2001 is an error.
      if (p.Hat(6880) && Zahl(w) > Zahl(p.V(6880)))
        SetzeFeld(p.Fehler("DBTK032 Netto-Soll:", " muß kleiner gleich Brutto-Soll sein "), 1665, 3);
      break;
    case 6900:
      if (BetragNull(w)) SetzeFeld(p.Fehler("DBTK040 TransferKUG:", " muß größer 0 sein "), 1664, 3);
      break;
    case 6920:
      if (p.Hat(6910) && Zahl(w) > Zahl(p.V(6910)))
        SetzeFeld(p.Fehler("DBTK061 Netto-Ist:", " muß kleiner gleich Brutto-Ist sein."), 1666, 3);
      break;
    default:
      break;
  }
}

}  // namespace

// Picks the rules for one field of the block by its id and hands the four short-time fields on to
// PruefeDBTK.
void PruefeDBLT(EntgeltPruefung& p) {
  const PtString& w = p.Wert();
  // True when the certificate is not a cancellation. Rules that hang on the reason alone often ask
  // for it, while the wage-agreement rules in the middle of the switch do not, so check which kind
  // you are changing.
  const bool bKeinStorno = p.m_S == "N";
  switch (p.Id()) {
    case 6490:  // BV-SEIT
      if (p.m_R == "22" && bKeinStorno && !w.IsEmpty())
        p.Fehler("DBLT021 Beginn des Beschäftigungsverhältnisses (Abschnitt 8):", kMG);
      // Reason 22 must leave the field blank and these three must fill it, so a single value
      // cannot break both rules.
      if (p.RIn({"11", "12", "31"}) && bKeinStorno && w.IsEmpty())
        p.Fehler("DBLT022 Beginn des Beschäftigungsverhältnisses (Abschnitt 6 oder 7):",
                 "Bei Abgabegrund 11,12 und 31 ist Grundstellung unzulässig.");
      break;
    case 6500:  // BV-BIS
      if (p.m_R == "22" && bKeinStorno && !w.IsEmpty()) p.Fehler("DBLT031 Beschäftigt bis (Abschnitt 8):", kMG);
      break;
    case 6510:  // BV-ALS
      if (p.m_R == "22" && bKeinStorno && !w.IsEmpty()) p.Fehler("DBLT036 Beschäftigt als (Abschnitt 8):", kMG);
      break;
    case 6530:  // VORER
      if (p.RIn({"12", "22", "31"}) && bKeinStorno && !w.IsEmpty())
        p.Fehler("DBLT052 Besteht aufgrund von Vorerkrankungen für weniger als 6 Wochen EFZ (Abschnitt 8):",
                 "Bei den Abgabegründen 12, 22 und 31 ist nur Grundstellung zulässig.");
      // The reverse of the rule above: reason 11 must answer the question that 12, 22 and 31 must
      // leave blank.
      if (p.m_R == "11" && bKeinStorno && w.IsEmpty())
        p.Fehler("DBLT054 Besteht aufgrund von Vorerkrankungen für weniger als 6 Wochen EFZ (Abschnitt 6):",
                 "Bei Abgabegrund 11 ist Grundstellung unzulässig.");
      break;
    case 6540: {  // VORER-BEGINN1
      if (!p.Hat(6530)) break;
      const PtString v = p.V(6530);
      // If 6530 says no, both blank and "0" count as no begin given.
      if (v == "0" && !w.IsEmpty() && w != "0")
        p.Fehler("Anrechenbare Vorerkrankungszeiten Beginn1:",
                 " Bei weniger als 6 Wochen EFZ = nein ist nur Grundstellung zulässig.");
      else if (v == "1" && w.IsEmpty())
        p.Fehler("Anrechenbare Vorerkrankungszeiten Beginn1:",
                 " Bei weniger als 6 Wochen EFZ = ja ist keine Grundstellung zulässig.");
      break;
    }
    case 6580:
      PruefeTarifBetrag(p,
                        "DBLT101 Monatliches Arbeitsentgelt für eine Vollzeitbeschäftigung im Kalendermonat vor Beginn "
                        "der Leistung (Abschnitt 6)",
                        "DBLT103 Monatl. Arbeitsentgelt für eine Vollzeitbeschäft. (Abschnitt 6)");
      break;
    case 6590:
      PruefeTarifBetrag(p,
                        "DBLT111 Stündliches Arbeitsentgelt für eine Vollzeitbeschäftigung im Kalendermonat vor Beginn "
                        "der Leistung (Abschnitt 6)",
                        "DBLT113 Stündl. Arbeitsentgelt für eine Vollzeitbeschäft. (Abschnitt 6)");
      break;
    case 6600:
      // No heading is passed for reason 11, so weekly hours are allowed there and only the date
      // limit applies.
      PruefeTarifBetrag(p, nullptr,
                        "DBLT125 Angabe der tarifvertraglich vereinbarten wöchentlichen Arbeitszeit (Abschnitt 6)");
      break;
    case 6610: {  // TARIFVERTRAG-VOM
      // Only a valid date counts as filled. Other text breaks neither of the two rules.
      const bool bDatum = Gueltig(PunktDatum(w));
      if (p.m_R == "11" && bDatum) p.Fehler("DBLT131 Derzeitgültiger Tarifvertrag vom (Abschnitt 6)", kMG);
      if (Datumsgrenze(p) && bDatum) p.Fehler("DBLT133 Derzeitgültiger Tarifvertrag vom (Abschnitt 6)", kMT);
      break;
    }
    case 6620:  // TARIFGEMEINSCHAFT
      // Here it is enough that 6610 holds some text, whether or not that is a valid date.
      if (p.Hat(6610) && !p.V(6610).IsEmpty() && w.IsEmpty())
        p.NummerFehler(
            "Ist unter derzeit gültiger Tarifvertrag ein Datum angegeben, muß eine Tarifgemeinschaft/ein Tarifvertrag "
            "angegeben werden.");
      if (Datumsgrenze(p) && !w.IsEmpty())
        p.Fehler("DBLT143 Angabe der maßgebenden Tarifgemeinschaft (Abschnitt 6)", kMT);
      break;
    case 6630:
      PruefeTarifvertrag(p);
      break;
    case 6640: {  // VERGUETGRUPPE
      if (!p.Hat(6630)) break;
      const PtString m = p.V(6630);
      // Choices "1" and "2" need a pay group as long as the wage agreement itself is asked for:
      // below version 900, or later if 2050 is there and the benefit does not begin after 2017. At
      // version 900 a begin on 31.12.2017 demands the group, one on 01.01.2018 does not.
      if ((m == "1" || m == "2") && w.IsEmpty() && (p.m_nVersion < 900 || (p.Hat(2050) && !Datumsgrenze(p))))
        p.NummerFehler("DBLT162 Bei Angabe Tarif West/Ost darf das Feld Vergütungs-/Lohngruppe nicht leer sein.");
      // Choices "3" and "4" name no agreement, so a pay group would have nothing to refer to. This
      // holds at each version.
      if ((m == "3" || m == "4") && !w.IsEmpty())
        p.NummerFehler(
            "DBLT161 Bei Angabe Tarif ortsübl. Arbeitsentgelt/keine Angaben möglich muß das Feld "
            "Vergütungs-/Lohngruppe leer sein.");
      break;
    }
    case 6650:
      PruefeTarifBetrag(p,
                        "DBLT171 Angabe der tarifvertraglich geregelten monatlichen vermögenswirksamen Leistungen des "
                        "Arbeitgebers (Abschnitt 6)",
                        "DBLT173 Angabe der tarifvertraglich geregelten monatlichen vermögenswirksamen Leistungen des "
                        "Arbeitgebers (Abschnitt 6)");
      break;
    case 6660:
      PruefeTarifBetrag(p, "DBLT181 Tarifvertraglich geregelte jährliche Einmalzahlung (Abschnitt 6)",
                        "DBLT183 Tarifvertraglich geregelte jährliche Einmalzahlung (Abschnitt 6)");
      break;
    case 6700:  // MM-VERZICHT-BEITRAGSFREI
      if (p.RIn({"22", "31"}) && bKeinStorno && !w.IsEmpty())
        p.Fehler("DBLT221 Verzicht auf Beitragsfreiheit bei geringfügiger Beschäftigung (Abschnitt 8):", kMG);
      break;
    case 6710:  // AE-GLEITZONE
      // The rule is the same for both versions; only the section number in the heading changes.
      if (p.m_R == "22" && bKeinStorno && !w.IsEmpty())
        p.Fehler(p.m_nVersion < 900 ? "DBLT231 Arbeitsentgelt in der Gleitzone (Abschnitt 8):"
                                    : "DBLT231 Arbeitsentgelt in der Gleitzone (Abschnitt 6):",
                 kMG);
      // From 900 on the reasons 11 and 12 must give an answer. Below 900 a blank field is accepted
      // for them.
      if (p.m_nVersion >= 900 && p.RIn({"11", "12"}) && bKeinStorno && w.IsEmpty())
        p.Fehler("DBLT232 Arbeitsentgelt in der Gleitzone (Abschnitt 6):", "Grundstellung ist unzulässig.");
      break;
    case 6720: {  // MM-VERZICHT-BEITRGLEITZONE
      const char* kDBLT241 = "DBLT241 Verzicht auf Beitragsminderung RV bei Gleitzone (Abschnitt 8):";
      const bool bGleitzone = p.Hat(6710) && p.V(6710) == "J";
      // Two things change at 900: which reasons belong to which rule, and what counts as unfilled.
      // For reason 22, a single blank passes from 900 on and an empty text raises DBLT241; below
      // 900 the empty text passes.
      const bool bAb900 = p.m_nVersion >= 900;
      // From 900 the filling sets one blank for the reasons 22 and 31.
      if (bAb900 ? (p.RIn({"22", "31"}) && bKeinStorno && w != " ")
                 : (p.m_R == "22" && bKeinStorno && !w.IsEmpty()))
        p.Fehler(kDBLT241, kMG);
      // An answer is due only if 6710 is "J". Reason 31 is part of this group below 900 and moves
      // to the rule above from 900 on.
      if ((bAb900 ? p.RIn({"11", "12"}) : p.RIn({"11", "12", "31"})) && bKeinStorno && bGleitzone && w.IsEmpty())
        p.Fehler("DBLT242 Verzicht auf Beitragsminderung RV bei Gleitzone (Abschnitt 8):",
                 "Bei Abgabegrund 11, 12 und 31 ist Grundstellung unzulässig.");
      break;
    }
    case 6730:  // RECHTSKREIS
      // Reason 22 is excused from choosing. For it "0" is itself wrong, because the next rule
      // wants the field blank.
      if (w == "0" && p.m_R != "22") p.NummerFehler(PtString("Eine Auswahl ist notwendig: ") + p.m_Feld.m_sBeschreibung);
      if (p.m_R == "22" && bKeinStorno && !w.IsEmpty())
        p.Fehler("DBLT251 Angabe des Rechtskreises der Betriebsstätte (Abschnitt 8):", kMG);
      break;
    case 6740:
      PruefeTarifEntsprechung(p);
      break;
    case 6880:
    case 6890:
    case 6900:
    case 6920:
      // The transfer fields are checked only under mark "3"; with another mark, or without 2150,
      // their contents are not looked at.
      if (p.Hat(2150) && p.V(2150) == "3") PruefeDBTK(p);
      break;
    default:
      break;
  }
}

}  // namespace entgeltpruefung
