// The earnings survey's exclusion rules: the page's global filter and the
// establishment filter, entry, exit, illness and the module's absences, the
// descriptions of field names and the ordered, merged exclusion list.
#include <algorithm>

#include "form/src/zmvberechnungshilfe.h"
#include "form/src/zmvdocument.h"
#include "form/src/zmvformular.h"
#include "statistics/zmvberklasse4406.h"
#include "vakit/ergebnis.h"

namespace {

// Months compared by year and month.
int Monatszahl(const PtDate& d) { return d.Year() * 12 + d.Month(); }

// A value as a number, a text in the "C" locale.
double Zahl(const TVariant& wert) {
  // Doubles and longs are read directly; every other kind goes through its text, so a number held
  // as text can still be compared with the bounds of a range.
  if (wert.GetKind() == TVariant::Double || wert.GetKind() == TVariant::Long) return wert.AsDouble();
  return TextZuZahlC(wert.AsString());
}

// Whether a "!" or "=" condition excludes the value.
bool Schliesst(const FilterEintrag& e, const TVariant& wert) {
  // An upper bound makes the condition a range, compared as numbers with both bounds included. For
  // 5 to 9, a value of 9 is excluded by "!" and kept by "="; a value of 10 is kept by "!" and
  // excluded by "=".
  const bool bereich = !e.m_sBis.IsEmpty();
  if (e.m_cOperator == '!') {
    if (!bereich) return VergleicheTextMitVariant(e.m_sVon, wert);
    const double v = Zahl(wert);
    return TextZuZahlC(e.m_sVon) <= v && v <= TextZuZahlC(e.m_sBis);
  }
  if (e.m_cOperator == '=') {
    if (!bereich) return !VergleicheTextMitVariant(e.m_sVon, wert);
    const double v = Zahl(wert);
    return v < TextZuZahlC(e.m_sVon) || v > TextZuZahlC(e.m_sBis);
  }
  // Any other operator never excludes.
  return false;
}

// Orders by employee alone, not by field or month. All lines of one employee therefore count as
// equal, and the binary search in FuegeAusschlussHinzu lands on the first of them.
bool VorAngestellt(const ProtokollEintrag& a, const ProtokollEintrag& b) {
  return a.m_nANNr < b.m_nANNr || (a.m_nANNr == b.m_nANNr && a.m_nLfdNr < b.m_nLfdNr);
}

}  // namespace

// --- The global filter --------------------------------------------------------------------

void ZMVBerKlasse4406::LoescheFilter() {
  // ParseGlobalFilter appends to the conditions already held, so those of an earlier filter text
  // stay in force until this has run.
  m_GlobalFilter.clear();
  m_GlobalFilterNummern.clear();
  m_sGlobalFilterText = PtString();
  m_sSeitenFilter = PtString();
}

int ZMVBerKlasse4406::FuegeFilterHinzu(const FilterEintrag& eintrag) {
  // A condition that is there already changes nothing; the -1 only reports it, and the callers
  // here discard it.
  if (std::find(m_GlobalFilter.begin(), m_GlobalFilter.end(), eintrag) != m_GlobalFilter.end()) return -1;
  m_GlobalFilter.push_back(eintrag);
  // The numbers belong to the conditions as they stood before, so they are dropped as soon as the
  // list grows.
  m_GlobalFilterNummern.clear();
  return 0;
}

// Makes one condition per comma-separated value, all with the same operator and without an upper
// bound. "!" on a field with "1,2" gives two conditions, which exclude 1 and exclude 2.
int ZMVBerKlasse4406::FuegeFilterWerteHinzu(char op, const PtString& feld, const PtString& werte) {
  if (werte.IsEmpty()) return -1;
  for (const PtString& wert : TeileAnZeichen(werte, ','))
    vakit::Verwirf(FuegeFilterHinzu(FilterEintrag{op, feld, wert, PtString()}), "an equal condition is there already");
  return 0;
}

// Reduces a template of "number#value" entries to the values of one establishment and writes the
// result back into the argument. With number 1, "Feld:1#10,2#20,1#30" becomes "Feld:10,30", which
// ParseGlobalFilter can read. The prefix keeps its operator and colon. Without a matching entry
// the template comes back empty and the result is 1.
int ZMVBerKlasse4406::WaehleBetriebsstaettenFilter(int nummer, PtString& vorlage) {
  PtString praefix, liste;
  const int doppelpunkt = vorlage.Find(':');
  if (doppelpunkt >= 0) {
    praefix = vorlage.Left(doppelpunkt + 1);
    liste = vorlage.Copy(doppelpunkt + 1);
  } else {
    liste = vorlage;
  }
  PtString auswahl;
  bool gefunden = false;
  for (const PtString& eintrag : TeileAnZeichen(liste, ',')) {
    PtString nr, wert;
    if (SplitAnZeichen(eintrag, nr, wert, '#') < 0) continue;
    nr.Trim();
    // The number test comes before the conversion, so an entry with text in front of the "#" is
    // skipped and not converted.
    if (!nr.IsNumber() || nr.ToLong() != nummer) continue;
    // The comma depends on whether an entry was found, not on whether the text is empty, so an
    // empty first value still keeps its place.
    if (gefunden) auswahl += ",";
    auswahl += wert;
    gefunden = true;
  }
  vorlage = gefunden ? praefix + auswahl : PtString();
  return gefunden ? 0 : 1;
}

// Builds the filter text anew from the page's part on each call, so an establishment's addition
// does not pile up. When the page definition has no such section, the page filter read before
// stays in use.
int ZMVBerKlasse4406::LeseGlobalFilter() {
  PtString text;
  if (LeseAbschnitt(Seitendefinition(), "GlobalFilter(", text)) m_sSeitenFilter = text;
  m_sGlobalFilterText = m_sSeitenFilter;
  // The master data's establishment: its entries of the template.
  if (m_pStammdaten && !m_pStammdaten->m_Text1310.IsEmpty() && m_pStammdaten->m_Zahl1320 != 0) {
    // The selection rewrites its argument, so it works on a copy and the template in the master
    // data stays whole for the next call.
    PtString auswahl = m_pStammdaten->m_Text1310;
    if (WaehleBetriebsstaettenFilter(m_pStammdaten->m_Zahl1320, auswahl) == 0) {
      if (m_pView) m_pView->SetMandantFilter(auswahl);
      // The ";" is the separator ParseGlobalFilter splits at. If the page has no filter, it leaves
      // an empty first entry, which is skipped there.
      m_sGlobalFilterText += PtString(";") + auswahl;
    }
  }
  return ParseGlobalFilter();
}

// Turns the text into conditions, one entry per ";". "Feld:5" gives "=" with 5, "!Feld:5" gives
// "!" with 5, and "Feld:5-9" gives a range from 5 to 9. An entry that cannot be split at ":" is
// passed over.
int ZMVBerKlasse4406::ParseGlobalFilter() {
  for (PtString eintrag : TeileAnZeichen(m_sGlobalFilterText, ';')) {
    if (eintrag.IsEmpty()) continue;
    char op = '=';
    int p = eintrag.Find('!');
    if (p < 0) p = eintrag.Find('|');
    if (p >= 0) {
      op = eintrag[0];
      eintrag.Cut(p, 1);
    }
    PtString feld, werte;
    if (SplitAnZeichen(eintrag, feld, werte, ':') < 0) continue;
    // A "-" anywhere in the values makes the whole of them one range, and commas are then not
    // split. A range therefore needs an entry of its own.
    if (werte.Find('-') < 0) {
      vakit::Verwirf(FuegeFilterWerteHinzu(op, feld, werte), "an empty list adds no condition");
    } else {
      PtString von, bis;
      SplitAnZeichen(werte, von, bis, '-');
      vakit::Verwirf(FuegeFilterHinzu(FilterEintrag{op, feld, von, bis}), "an equal condition is there already");
    }
  }
  return 0;
}

// The first "!" or "=" condition that excludes ends the check. The "|" conditions are
// alternatives: one match is enough, so the verdict on them waits until the loop is done. For
// "|Feld:1,2" a value of 2 fails the first, meets the second and passes; a value of 3 is excluded
// and recorded with that field and value.
bool ZMVBerKlasse4406::PruefeGlobalFilter(AuswertungsArbeitnehmer* an, int monat, int seite) {
  if (!an || !m_pDocument) return false;
  bool oderErfuellt = false;
  const FilterEintrag* offenesOder = nullptr;
  // A copy, not a pointer: the value read may be the loop's local establishment, which is gone
  // after the pass.
  TVariant offenerWert;
  for (size_t i = 0; i < m_GlobalFilter.size(); ++i) {
    const FilterEintrag& e = m_GlobalFilter[i];
    TVariant betriebsstaette;
    const TVariant* gelesen = &an->Wert(FilterNummer(i), monat);
    if (e.m_sFeld == "AbwBetriebsstaette") {
      // The establishment is cut to a whole number before the comparison, so 3.0 is compared as 3.
      betriebsstaette = TVariant(static_cast<long>(Zahl(*gelesen)));
      gelesen = &betriebsstaette;
    }
    const TVariant& wert = *gelesen;
    if (e.m_cOperator == '|') {
      if (oderErfuellt) continue;
      if (VergleicheTextMitVariant(e.m_sVon, wert)) {
        oderErfuellt = true;
      } else {
        offenesOder = &e;
        offenerWert = wert;
      }
      continue;
    }
    if (Schliesst(e, wert)) {
      // The record is limited to the first page, but the employee is excluded on later pages all
      // the same.
      Ausschluss(an, e.m_sFeld, WertAlsText(wert), monat, seite, true, true);
      return false;
    }
  }
  // The alternatives hold only as the filter's last conditions.
  if (!m_GlobalFilter.empty() && m_GlobalFilter.back().m_cOperator == '|' && !oderErfuellt && offenesOder) {
    Ausschluss(an, offenesOder->m_sFeld, WertAlsText(offenerWert), monat, seite, true, true);
    return false;
  }
  return true;
}

// One month that breaks a "!" or "=" condition excludes the employee for the whole year. The walk
// stops there, and the record carries month 0 instead of the month found.
bool ZMVBerKlasse4406::PruefeGlobalFilterJahr(AuswertungsArbeitnehmer* an) {
  if (!an || !m_pDocument) return false;
  for (size_t i = 0; i < m_GlobalFilter.size(); ++i) {
    const FilterEintrag& e = m_GlobalFilter[i];
    if (e.m_cOperator == '|') continue;
    for (int monat = 1; monat <= 12; ++monat) {
      const TVariant& wert = an->Wert(FilterNummer(i), monat);
      if (!Schliesst(e, wert)) continue;
      Ausschluss(an, e.m_sFeld, WertAlsText(wert), 0, 0, false, true);
      return false;
    }
  }
  return true;
}

// --- Entry, exit, absences ----------------------------------------------------------------

bool ZMVBerKlasse4406::PruefeEintritt(AuswertungsArbeitnehmer* an, int monat) {
  if (!an || !m_pDocument) return false;
  const PtDate& von = an->GetVon();
  // Month 0 stands for the month in which the employee's period begins; any other month is taken
  // in that period's start year.
  const int vergleich = von.Year() * 12 + (monat > 0 ? monat : von.Month());
  const TVariant& wert = an->Wert(AuswertungsNamen::kEintritt, monat);
  const PtDate eintritt = WertAlsDatum(wert);
  // Only an entry after the first day breaks the month: for May, an entry on 15 May excludes,
  // while 1 May or an entry in another month passes. A missing date passes too.
  if (!eintritt.IsDate() || Monatszahl(eintritt) != vergleich || eintritt.Day() <= 1) return true;
  Ausschluss(an, PtString("Eintritt"), DatumAlsText(eintritt), monat, 0, false, false);
  return false;
}

bool ZMVBerKlasse4406::PruefeAustritt(AuswertungsArbeitnehmer* an, int monat) {
  if (!an || !m_pDocument) return false;
  const PtDate& von = an->GetVon();
  const int vergleich = von.Year() * 12 + (monat > 0 ? monat : von.Month());
  const TVariant& wert = an->Wert(AuswertungsNamen::kAustritt, monat);
  const PtDate austritt = WertAlsDatum(wert);
  // The counterpart to the entry: leaving on 30 April completes the month and passes, leaving on
  // 29 April excludes.
  if (!austritt.IsDate() || Monatszahl(austritt) != vergleich || austritt.Day() >= austritt.DaysInMonth()) return true;
  Ausschluss(an, PtString("Austritt"), DatumAlsText(austritt), monat, 0, false, false);
  return false;
}

bool ZMVBerKlasse4406::PruefeEintrittJahr(AuswertungsArbeitnehmer* an) {
  if (!an || !m_pDocument) return false;
  // The month compared with stays the period's first one throughout; the loop changes which
  // month's stored value is read.
  const int vergleich = Monatszahl(an->GetVon());
  for (int monat = 1; monat <= 12; ++monat) {
    const TVariant& wert = an->Wert(AuswertungsNamen::kEintritt, monat);
    const PtDate eintritt = WertAlsDatum(wert);
    if (!eintritt.IsDate() || Monatszahl(eintritt) != vergleich || eintritt.Day() <= 1) continue;
    Ausschluss(an, PtString("Eintritt"), DatumAlsText(eintritt), 0, 0, false, false);
    return false;
  }
  return true;
}

bool ZMVBerKlasse4406::PruefeAustrittJahr(AuswertungsArbeitnehmer* an) {
  if (!an || !m_pDocument) return false;
  const int vergleich = Monatszahl(an->GetVon());
  for (int monat = 1; monat <= 12; ++monat) {
    const TVariant& wert = an->Wert(AuswertungsNamen::kAustritt, monat);
    const PtDate austritt = WertAlsDatum(wert);
    if (!austritt.IsDate() || Monatszahl(austritt) != vergleich || austritt.Day() >= austritt.DaysInMonth()) continue;
    Ausschluss(an, PtString("Austritt"), DatumAlsText(austritt), 0, 0, false, false);
    return false;
  }
  return true;
}

// Excludes for reason 31 when the absence begins within the months of the period, both ends
// included. One that began earlier passes, even if it might reach into the period, because the end
// is not looked at.
bool ZMVBerKlasse4406::PruefeKrankheit(AuswertungsArbeitnehmer* an) {
  if (!an || !m_pDocument) return false;
  const long grund = an->Wert(AuswertungsNamen::kFehlzeitGrund, 0).AsLong();
  const PtDate d = WertAlsDatum(an->Wert(AuswertungsNamen::kFehlzeitVon, 0));
  if (grund != 31 || !d.IsDate() || Monatszahl(d) < Monatszahl(an->GetVon()) ||
      Monatszahl(d) > Monatszahl(an->GetBis()))
    return true;
  Ausschluss(an, PtString("Fehlzeit"), PtString("Krankheit"), 0, 0, false, false);
  return false;
}

// Applies the same test to each month's stored absence; the first hit decides the year.
bool ZMVBerKlasse4406::PruefeKrankheitJahr(AuswertungsArbeitnehmer* an) {
  if (!an || !m_pDocument) return false;
  for (int monat = 1; monat <= 12; ++monat) {
    const long grund = an->Wert(AuswertungsNamen::kFehlzeitGrund, monat).AsLong();
    const PtDate d = WertAlsDatum(an->Wert(AuswertungsNamen::kFehlzeitVon, monat));
    if (grund != 31 || !d.IsDate() || Monatszahl(d) < Monatszahl(an->GetVon()) ||
        Monatszahl(d) > Monatszahl(an->GetBis()))
      continue;
    Ausschluss(an, PtString("Fehlzeit"), PtString("Krankheit"), 0, 0, false, false);
    return false;
  }
  return true;
}

// Excludes when the absence covers any part of the month: it began in that month or before, and is
// open or ends in that month or later. From March to May, April excludes and June passes. The
// month has to be 1 to 12, since 0 is not replaced by the start month here.
bool ZMVBerKlasse4406::PruefeFehlzeit(AuswertungsArbeitnehmer* an, int monat, int seite) {
  if (!an || !m_pDocument) return false;
  const int vergleich = an->GetVon().Year() * 12 + monat;
  const PtDate von = WertAlsDatum(an->Wert(AuswertungsNamen::kFehlzeitVonZMV, monat));
  const TVariant& ende = an->Wert(AuswertungsNamen::kFehlzeitBisZMV, monat);
  const PtDate bis = WertAlsDatum(ende);
  // Open means that the end has no text at all. An end with text that is not a date does not count
  // as open, and the employee passes.
  const bool offen = WertAlsText(ende).IsEmpty();
  if (!von.IsDate() || Monatszahl(von) > vergleich || !(offen || (bis.IsDate() && Monatszahl(bis) >= vergleich)))
    return true;
  Ausschluss(an, PtString("Fehlzeit"), PtString("1"), monat, seite, true, false);
  return false;
}

bool ZMVBerKlasse4406::PruefeBeschaeftigungJahr(AuswertungsArbeitnehmer* an) {
  if (!an || !m_pDocument) return false;
  for (int monat = 1; monat <= 12; ++monat) {
    if (an->IstNochNichtEingetreten(monat) == 1) {
      Ausschluss(an, PtString("Eintritt"), PtString("Monat ") + PtString(monat), 0, 0, false, false);
      return false;
    }
    if (an->IstAusgetreten(monat) == 1) {
      // The month found is the first one after leaving, so the record names the one before: found
      // in month 7, it says "Monat 6".
      Ausschluss(an, PtString("Austritt"), PtString("Monat ") + PtString(monat - 1), 0, 0, false, false);
      return false;
    }
  }
  return true;
}

// --- Descriptions and the exclusion list ------------------------------------------------------

void ZMVBerKlasse4406::LeseBezeichnung() {
  PtString text;
  if (LeseAbschnitt(Seitendefinition(), "Bezeichung(", text)) m_sBezeichnungText = text;
}

// Reads "name=description" pairs separated by ";". A name given twice keeps the last description,
// and names from earlier calls stay in the map.
void ZMVBerKlasse4406::LeseBezeichnungen() {
  LeseBezeichnung();
  for (const PtString& teil : TeileAnZeichen(m_sBezeichnungText, ';')) {
    PtString name, bezeichnung;
    if (SplitAnZeichen(teil, name, bezeichnung, '=') < 0) continue;
    m_Bezeichnungen[name] = bezeichnung;
  }
}

// The line gets a field text either way; -1 merely tells that the name itself was used.
int ZMVBerKlasse4406::SetzeBezeichnung(const PtString& name, ProtokollEintrag& zeile) const {
  const auto it = m_Bezeichnungen.find(name);
  if (it == m_Bezeichnungen.end()) {
    zeile.m_sFeld = name;
    return -1;
  }
  zeile.m_sFeld = it->second;
  return 0;
}

// Needs an employee, which the checks have tested before they call. Checks without a page of their
// own pass 0, which counts as a first page.
void ZMVBerKlasse4406::Ausschluss(AuswertungsArbeitnehmer* an, const PtString& feld, const PtString& wert, int monat,
                                  int seite, bool nurErsteSeite, bool beschreiben) {
  // The monthly survey records what its later pages exclude again only once,
  // on its first page.
  if (nurErsteSeite && seite != 0 && seite != 1) return;
  ProtokollEintrag zeile(an->GetKey());
  zeile.m_nArt = ProtokollEintrag::kAusschluss;
  zeile.m_sName = an->GetName();
  if (beschreiben)
    vakit::Verwirf(SetzeBezeichnung(feld, zeile), "a name without a description stands for itself");
  else
    zeile.m_sFeld = feld;
  zeile.m_sWert = wert;
  zeile.m_nMonat = monat;
  FuegeAusschlussHinzu(std::move(zeile));
}

void ZMVBerKlasse4406::FuegeAusschlussHinzu(ProtokollEintrag zeile) {
  // This compares the field text after any description was put in, so the special wording applies
  // where that text is still "Leistungsgruppe".
  if (zeile.m_sFeld == "Leistungsgruppe" && zeile.m_sWert == "0")
    zeile.m_sWert = PtString("Ausschluss");
  else if (zeile.m_sWert == "0")
    zeile.m_sWert = PtString("Nicht gesetzt");
  // Lines of lower employees decide nothing: the walk begins at the
  // employee's own lines (the list is ordered by employee).
  auto it = std::lower_bound(m_Ausschluesse.begin(), m_Ausschluesse.end(), zeile, VorAngestellt);
  for (; it != m_Ausschluesse.end(); ++it) {
    ProtokollEintrag& p = *it;
    if (p.m_nKey == zeile.m_nKey) {
      if (p.m_sFeld == zeile.m_sFeld) {
        // A later month of the same field adds no line but raises the count on the existing one,
        // which keeps its month and value. The same month again is dropped.
        if (zeile.m_nMonat > p.m_nMonat) {
          ++p.m_nWiederholungen;
          return;
        }
        if (zeile.m_nMonat == p.m_nMonat) return;
        continue;
      }
      if (zeile.m_nMonat > p.m_nMonat) {
        // Inserting invalidates the iterator and the reference to the line, so each insertion
        // returns at once.
        m_Ausschluesse.insert(it + 1, std::move(zeile));
        return;
      }
      if (zeile.m_nMonat < p.m_nMonat) {
        m_Ausschluesse.insert(it, std::move(zeile));
        return;
      }
      continue;
    }
    // The first line of a higher employee ends the walk. Inserting before it keeps the employee
    // order that the binary search relies on.
    if (VorAngestellt(zeile, p)) {
      m_Ausschluesse.insert(it, std::move(zeile));
      return;
    }
  }
  m_Ausschluesse.push_back(std::move(zeile));
}

// Adds the deviations held by the employees to the same list the checks fill, so both are merged
// by the same rules. Without a form the dates stay null and the result is -1, as it is for a form
// without a period.
int ZMVBerKlasse4406::ErstelleAusschlussProtokoll() {
  TZMVFormular* f = m_pDocument ? m_pDocument->GetFormular() : nullptr;
  PtDate von = PtDate::Null(), bis = PtDate::Null();
  if (f) vakit::Unfehlbar(f->GetPeriode(von, bis));
  if (!von.IsDate()) return -1;
  EvaluationProgress fortschritt(PtString("Protokoll wird erstellt...."), static_cast<long>(m_Arbeitnehmer.size()), 0);
  // The employees the runs walked are every employee of the period's list:
  // each is held from its first evaluation, so the list is not read again.
  long position = 0;
  for (const auto& [key, an] : m_Arbeitnehmer) {
    fortschritt.SetPos(++position);
    if (key == 0) continue;
    // Counts month numbers only, so the period has to lie within one calendar year; from November
    // to February the loop would not run.
    for (int monat = von.Month(); monat <= bis.Month(); ++monat) {
      PtString name;
      TVariant wert;
      if (an->GetAbweichung(name, wert, monat) == 0) continue;
      ProtokollEintrag zeile(key);
      zeile.m_nArt = ProtokollEintrag::kAusschluss;
      zeile.m_sName = an->GetName();
      vakit::Verwirf(SetzeBezeichnung(name, zeile), "a name without a description stands for itself");
      zeile.m_sWert = WertAlsText(wert);
      zeile.m_nMonat = monat;
      // The months come in ascending order. For an employee with no other lines, the same field
      // deviating in months 4, 5 and 6 gives one line for month 4 whose count is raised twice.
      FuegeAusschlussHinzu(std::move(zeile));
    }
  }
  return 0;
}
