/*
 * Prints the protocols behind the earnings surveys: which employees and amounts went into each
 * item, and who was left out and why. VerdienstProtokoll holds the shared course: PrintDaten walks
 * the field ids a derived report supplies through FeldId until 0, prints each item's caption, lets
 * DruckeFeld print its rows and ends with the excluded people. The worker and quarterly reports
 * gather values of earlier items by employee key and print them in one line with a later item, so
 * they depend on the order of the items. The derived constructors call Starte last, once period
 * and title are known.
 */
#include "statistics/verdienstreport.h"

#include "bbase/zmvfunc.h"
#include "form/src/zmvdocument.h"
#include "form/src/zmvformular.h"
#include "formzmv/tzmvformular.h"
#include "stammkern/mandantenprojekt.h"
#include "statistics/zmvauswertung.h"
#include "statistics/zmvberklasse4406.h"
#include "statistics/zmvreportkopf.h"
#include "vakit/ergebnis.h"
#include "vakit/strmfmt.h"

namespace {

// Entries under this field name carry a headcount instead of an employee's amount; NurAnzahl looks
// for them.
const PtString kAnzahl("Anzahl");

// The gross formulas of the quarterly survey: from 2016 on, from 2012 on,
// and before. Compared character for character with the form definition's
// "Formel(" of the gross item.
constexpr const char* kBrutto2016 =
    "[DoppelbesteuerungsAb]+[BruttoStPflicht]+[SFNDMStfrei]+[PensionskasseStfrPensionAN]+"
    "[PensionskasseStfrStfrPensionAN]+[PensionskasseDVStfrPensionAN]+[PensionskasseDVStfrStfrPensionAN]+"
    "[PensionsfondsStfrPensionAN]+[PensionsfondsStfrStfrPensionAN]+[ZusatzrenteBauStfrPensionAN]+"
    "[ZusatzrenteBauStfrStfrPensionAN]+[ZVKStfrBetragAN]+[ZVKStfrStfrBetragAN]+[ZVK1PrzStfrPensionAN]+"
    "[PauschLst1]";
constexpr const char* kBrutto2012 =
    "[BruttoStPflicht]+[SFNDMStfrei]+[PensionskasseStfrPensionAN]+[PensionskasseStfrStfrPensionAN]+"
    "[PensionskasseDVStfrPensionAN]+[PensionskasseDVStfrStfrPensionAN]+[PensionsfondsStfrPensionAN]+"
    "[PensionsfondsStfrStfrPensionAN]+[ZusatzrenteBauStfrPensionAN]+[ZusatzrenteBauStfrStfrPensionAN]+"
    "[ZVKStfrBetragAN]+[ZVKStfrStfrBetragAN]+[ZVK1PrzStfrPensionAN]+[PauschLst1]";
constexpr const char* kBruttoAlt =
    "[BruttoStPflicht]+[SFNDMStfrei]+[PensionskasseStfrPensionAN]+[PensionskasseStfrStfrPensionAN]+"
    "[PensionsfondsStfrPensionAN]+[PensionsfondsStfrStfrPensionAN]+[PensionskasseDVStfrPensionAN]+"
    "[PensionskasseDVStfrStfrPensionAN]+[PensionskassePauschPensionAN]+[PensionskasseDVPauschPensionAN]+"
    "[PensionskassePauschPensionAG]+[PensionskasseDVPauschPensionAG]";

PtString Wert(const std::map<unsigned long, PtString>& werte, unsigned long key) {
  const auto it = werte.find(key);
  return it == werte.end() ? PtString() : it->second;
}

PtString Formel(const AuswertungsFeld& feld) {
  PtString text;
  feld.GetFormel(text);
  return text;
}

}  // namespace

// --- The shared frame ----------------------------------------------------------------------

VerdienstProtokoll::VerdienstProtokoll(CWnd* parent, Mandant* satz, ZMVBerKlasse4406* berechnung)
    : PgReport(parent, nullptr, 0), m_pBerechnung(berechnung) {
  if (satz) m_nMandantNr = satz->GetMandantNr();
  // Without a document the period stays empty; the report still prints.
  if (m_pBerechnung && m_pBerechnung->GetDocument() && m_pBerechnung->GetDocument()->GetFormular())
    m_pBerechnung->GetDocument()->GetFormular()->GetPeriode(m_von, m_bis);
  FuelleKopfFuss(m_kopfFuss, satz, PtString());
}

VerdienstProtokoll::~VerdienstProtokoll() = default;

bool VerdienstProtokoll::DarfDrucken(std::string& grund) {
  // The pages name employees and their pay: only with the right to the
  // payroll the evaluation read.
  const ZMVFormular* view = m_pBerechnung ? m_pBerechnung->GetView() : nullptr;
  // A missing calculation or view is answered like a missing right, so a report without data is
  // refused as well.
  if (!view || !view->HatLohnRecht()) {
    grund = "Keine ausreichenden Rechte vorhanden.";
    return false;
  }
  return true;
}

// Called by the derived constructors, because the title needs m_von, which the base constructor
// reads. The header data was filled there with an empty title; the real one is put in before Init
// receives it.
void VerdienstProtokoll::Starte(const char* vorlage, const PtString& titel) {
  m_kopfFuss.m_sTitel[0] = titel;
  vakit::Verwirf(Init(PtString(vorlage), 0, PtString("ZMV"), m_nMandantNr, 3, &m_kopfFuss, 1, titel),
                 "a template that cannot be read makes Go fail with its reason");
}

PtString VerdienstProtokoll::Betrag(const PtString& wert) { return StrmFmt::FormatNumber(wert.ToDouble(), 1, 2); }

// Places an object and moves to a new page if the current one has no room. PrintObj(2) answers
// whether it fitted; if not, the position is closed, the page printed and the object put on the
// next one with its values unchanged. False means there was no further page, and the caller has to
// stop its rows.
bool VerdienstProtokoll::Passend(_RepObj* objekt) {
  if (objekt->PrintObj(2)) return true;
  m_pPosition->PrintObj(1);
  PrintPage(0, 0);
  if (!NextPage()) return false;
  objekt->PrintObj(0);
  return true;
}

void VerdienstProtokoll::Zeige() {
  Arrange(m_pPosition, 1);
  PrintObject(m_pPosition);
}

// Looks up the template objects and tells whether the report can print. Position3 may be missing
// unless the derived report says through MitPosition3 that it uses it. PrintNichtEinbezogene calls
// this again for itself instead of relying on PrintDaten.
bool VerdienstProtokoll::FindeObjekte() {
  m_pPosition = FindObj("Position");
  if (!m_pPosition) return false;
  m_pPosition1 = m_pPosition->FindObj("Position1");
  m_pPosition2 = m_pPosition->FindObj("Position2");
  m_pSumme = m_pPosition->FindObj("Summe");
  m_pPosition3 = m_pPosition->FindObj("Position3");
  return m_pPosition1 && m_pPosition2 && m_pSumme && (m_pPosition3 || !MitPosition3());
}

// True for a list that holds nothing but headcounts, and then its last value becomes m_nAnzahl:
// one entry "Anzahl" with 12 gives 12, a negative value gives 0. An empty list is also true and
// sets 0. With another kind of entry the answer is false and m_nAnzahl stays, so an item's sum
// line can show the count an earlier item brought.
bool VerdienstProtokoll::NurAnzahl(const std::vector<ProtokollEintrag>& liste) {
  long anzahl = 0;
  for (const ProtokollEintrag& e : liste) {
    if (e.m_sFeld != kAnzahl) return false;
    anzahl = e.m_sWert.ToLong();
  }
  m_nAnzahl = anzahl < 0 ? 0 : anzahl;
  return true;
}

void VerdienstProtokoll::PrintDaten() {
  if (!FindeObjekte() || !m_pBerechnung) return;
  // Count and collections start empty, so that a second print does not begin with what the first
  // one left.
  m_nAnzahl = 0;
  BeginneKoerper();
  for (int i = 0;; ++i) {
    const unsigned int id = FeldId(i);
    if (id == 0) break;
    if (const AuswertungsFeld* feld = m_pBerechnung->GetAuswertungsFeld(id)) {
      PtString ueberschrift, beschriftung;
      feld->GetUeberschrift(ueberschrift);
      // An item without a heading keeps the one before it, so PrintSpaltenUeberschrift still has a
      // text for further pages.
      if (!ueberschrift.IsEmpty()) m_sUeberschrift = ueberschrift;
      feld->GetBeschriftung(beschriftung);
      // Every later item with a heading starts a page of its own.
      if (i != 0 && !ueberschrift.IsEmpty()) {
        Zeige();
        PrintPage(0, 0);
        if (!NextPage()) break;
      }
      m_pPosition1->Set("Leistungsgruppe", beschriftung);
      if (!Passend(m_pPosition1)) return;
      if (!DruckeFeld(*feld)) break;
    }
    Zeige();
  }
  vakit::Verwirf(
      PrintNichtEinbezogene(),
      "objects and calculation were checked above; a page the engine refuses ends the list as it ends the items");
  Zeige();
}

void VerdienstProtokoll::PrintSpaltenUeberschrift() {
  _RepObj* ueberschrift = FindObj("Spaltenueberschrift");
  if (!ueberschrift) return;
  // As long as no item has set a heading, the first non-empty one in item order is used, and the
  // value column gets its name along with it. If no item has one, the fixed text below stands in.
  if (m_sUeberschrift.IsEmpty() && m_pBerechnung) {
    for (int i = 0; const unsigned int id = FeldId(i); ++i) {
      const AuswertungsFeld* feld = m_pBerechnung->GetAuswertungsFeld(id);
      if (!feld) continue;
      feld->GetUeberschrift(m_sUeberschrift);
      if (m_sUeberschrift.IsEmpty()) continue;
      m_sWertBez = "Bruttogehaltsumme";
      break;
    }
  }
  if (m_sUeberschrift.IsEmpty()) m_sUeberschrift = "No Header Line";
  ueberschrift->Set("LetzteGruppe", m_sUeberschrift);
  ueberschrift->Set("WertBez", m_sWertBez);
  ueberschrift->Set("UeberPers", PtString("Pers.Nr."));
  ueberschrift->Set("UeberPersName", PtString("Name, Vorname"));
  SetzeSpalten(*ueberschrift);
  Arrange(ueberschrift, 0);
  PrintObject(ueberschrift);
}

// Negative answers tell why there is no list: -1 for template objects, -2 for no calculation, -3
// for no new page. A calculation without an exclusion list is no failure and gives 0 before a page
// is spent on it.
int VerdienstProtokoll::PrintNichtEinbezogene() {
  if (!FindeObjekte()) return -1;
  if (!m_pBerechnung) return -2;
  // The headings change before the page break, so that a column line printed for the new page
  // already speaks of the excluded people and their reasons.
  m_sUeberschrift = IstQuartal() ? "Nicht einbezogene Beschäftigte" : "Nicht einbezogene Angestellte";
  m_sWertBez = "Grund";
  AusschlussKoepfe();
  const std::vector<ProtokollEintrag>* liste = nullptr;
  if (m_pBerechnung->GetAusschlussListe(liste) != 0 || !liste) return 0;
  Zeige();
  PrintPage(0, 0);
  if (!NextPage()) return -3;
  // In the quarterly report an entry with 2 repetitions prints 3 person-months, the first month
  // plus the repeats.
  for (const ProtokollEintrag& e : *liste) {
    m_pPosition2->Build("AnNr", "%lu", e.GetANNr());
    m_pPosition2->Set("NameVorname", e.m_sName);
    // The months an exclusion lasted: printed, never stored, so that a
    // second print of the same refresh gives the same pages.
    if (IstQuartal()) m_pPosition2->Set("PersMon", static_cast<long>(e.m_nWiederholungen) + 1);
    m_pPosition2->Set("Feld", e.m_sFeld);
    m_pPosition2->Set("Wert", e.m_sWert);
    if (!Passend(m_pPosition2)) break;
    Zeige();
  }
  return 0;
}

// --- Salaried employees and the annual survey -----------------------------------------------

VerdienstBeschReport::VerdienstBeschReport(CWnd* parent, Mandant* satz, ZMVBerKlasse4406* berechnung)
    : VerdienstBeschReport(parent, satz, berechnung, false) {}

// Serves two reports: jahr picks the title here and the list of field ids in FeldId. Both titles
// end in a blank, because month and year are appended directly.
VerdienstBeschReport::VerdienstBeschReport(CWnd* parent, Mandant* satz, ZMVBerKlasse4406* berechnung, bool jahr)
    : VerdienstProtokoll(parent, satz, berechnung), m_bJahr(jahr) {
  const PtString titel(jahr ? "Protokoll Verdiensterhebung Jahresmeldung " : "Protokoll Verdiensterhebung Angestellte ");
  Starte("VERDERH", titel + StrmFmt::FormatDate(m_von, DATE_STYLE_MMJJJJ));
}

unsigned int VerdienstBeschReport::FeldId(int position) const {
  if (m_bJahr) return ZMVBerKlasse4406::GetJahresFeldId(position);
  return ZMVBerKlasse4406::GetVerdienstFeldId(position);
}

bool VerdienstBeschReport::DruckeFeld(const AuswertungsFeld& feld) {
  const std::vector<ProtokollEintrag>& liste = feld.GetProtokollListe();
  // Past this check the list has at least one entry, since NurAnzahl answers true for an empty
  // one; liste.back() below depends on that.
  if (NurAnzahl(liste)) return true;
  for (const ProtokollEintrag& e : liste) {
    m_pPosition2->Set("AnNr", static_cast<long>(e.GetANNr()));
    m_pPosition2->Set("NameVorname", e.m_sName);
    m_pPosition2->Set("Wert", Betrag(e.m_sWert));
    // A refused page skips the item's other rows; its sum line follows.
    if (!Passend(m_pPosition2)) break;
    Zeige();
  }
  m_pSumme->Set("ANANZAHL", m_nAnzahl);
  // m_sSumme is a running total, so the last entry holds the item's total, even if a refused page
  // ended the rows early.
  m_pSumme->Set("Wert", Betrag(liste.back().m_sSumme));
  m_pSumme->Set("Strich", PtString(" "));
  if (!Passend(m_pSumme)) return false;
  Zeige();
  return true;
}

void VerdienstBeschReport::SetzeSpalten(_RepObj& ueberschrift) const { ueberschrift.Set("Blank1", PtString(" ")); }

VerdienstBeschReportJahr::VerdienstBeschReportJahr(CWnd* parent, Mandant* satz, ZMVBerKlasse4406* berechnung)
    : VerdienstBeschReport(parent, satz, berechnung, true) {}

// --- Workers ------------------------------------------------------------------------------------

VerdienstBeschArbeiterReport::VerdienstBeschArbeiterReport(CWnd* parent, Mandant* satz,
                                                           ZMVBerKlasse4406* berechnung)
    : VerdienstProtokoll(parent, satz, berechnung) {
  Starte("VERARB", PtString("Protokoll Verdiensterhebung Arbeiter ") + StrmFmt::FormatDate(m_von, DATE_STYLE_MMJJJJ));
}

unsigned int VerdienstBeschArbeiterReport::FeldId(int position) const {
  return ZMVBerKlasse4406::GetArbeiterFeldId(position);
}

void VerdienstBeschArbeiterReport::BeginneKoerper() {
  m_std.clear();
  m_mehrStd.clear();
  m_sSuStd = m_sSuMehrStd = m_sSuBrutto = PtString();
}

// The formula sorts the items into three kinds. Paid hours and overtime are collected by key; an
// item with another formula prints one line per entry and adds the collected values. If key 7 has
// 160 in the first item and 5 in the second, its gross line shows both beside the pay. The hour
// items therefore have to come first, or Wert finds nothing for them.
bool VerdienstBeschArbeiterReport::DruckeFeld(const AuswertungsFeld& feld) {
  const std::vector<ProtokollEintrag>& liste = feld.GetProtokollListe();
  if (NurAnzahl(liste)) return true;
  const PtString formel = Formel(feld);
  bool zeilen = false;
  for (const ProtokollEintrag& e : liste) {
    if (formel == PtString("[BezahlteStd]+[BezUebStd]")) {
      m_std[e.GetKey()] = e.m_sWert;
      m_sSuStd = e.m_sSumme;
    } else if (formel == PtString("[BezUebStd]")) {
      m_mehrStd[e.GetKey()] = e.m_sWert;
      m_sSuMehrStd = e.m_sSumme;
    } else {
      m_pPosition3->Set("AnNr", static_cast<long>(e.GetANNr()));
      m_pPosition3->Set("NameVorname", e.m_sName);
      m_pPosition3->Set("Std", Betrag(Wert(m_std, e.GetKey())));
      m_pPosition3->Set("MehrStd", Betrag(Wert(m_mehrStd, e.GetKey())));
      m_pPosition3->Set("Brutto", Betrag(e.m_sWert));
      m_sSuBrutto = e.m_sSumme;
      zeilen = true;
      if (!Passend(m_pPosition3)) break;
      Zeige();
    }
  }
  // Items whose entries all went into a map print no sum line.
  if (!zeilen) return true;
  m_pSumme->Set("ANANZAHL", m_nAnzahl);
  m_pSumme->Set("SuStd", Betrag(m_sSuStd));
  m_pSumme->Set("SuMehrStd", Betrag(m_sSuMehrStd));
  m_pSumme->Set("SuBrutto", Betrag(m_sSuBrutto));
  m_pSumme->Set("Strich", PtString(" "));
  if (!Passend(m_pSumme)) return false;
  Zeige();
  return true;
}

void VerdienstBeschArbeiterReport::SetzeSpalten(_RepObj& ueberschrift) const {
  for (const char* blank : {"Blank1", "Blank2", "Blank3"}) ueberschrift.Set(blank, PtString(" "));
  ueberschrift.Set("Ueber1", m_sStdBez);
  ueberschrift.Set("Ueber2", m_sMehrStdBez);
}

// The rows of excluded people use Position2 and set no hours, so the two hour headings are
// blanked.
void VerdienstBeschArbeiterReport::AusschlussKoepfe() {
  m_sStdBez = PtString();
  m_sMehrStdBez = PtString();
}

// --- Quarterly survey ------------------------------------------------------------------------------

VerdienstBeschQuartalReport::VerdienstBeschQuartalReport(CWnd* parent, Mandant* satz,
                                                         ZMVBerKlasse4406* berechnung)
    : VerdienstProtokoll(parent, satz, berechnung) {
  // Decides which gross formula DruckeFeld recognises. The end of the period counts for 2016;
  // without an end date, or with an earlier year, ZMVFunc decides between the 2012 text and the
  // older one. If the form's formula differs from the chosen text, its gross item is printed as
  // lines instead of being collected.
  if (!m_bis.IsNull() && m_bis.GetYear() >= 2016)
    m_sBruttoFormel = kBrutto2016;
  else if (ZMVFunc::GetUse2012())
    m_sBruttoFormel = kBrutto2012;
  else
    m_sBruttoFormel = kBruttoAlt;
  // Only the first months of the second to fourth quarter name them.
  const int monat = m_von.GetMonth();
  // Month 7 gives "3. Quartal "; a month that is not 4, 7 or 10, such as 1 or 5, falls to the
  // first quarter.
  const char* quartal = monat == 4 ? "2. Quartal " : monat == 7 ? "3. Quartal " : monat == 10 ? "4. Quartal " : "1. Quartal ";
  PtString titel = PtString("Protokoll vierteljährl. Verdiensterhebung ") + PtString(quartal);
  titel += PtString(static_cast<long>(m_von.GetYear()));
  Starte("VERQUART", titel);
}

unsigned int VerdienstBeschQuartalReport::FeldId(int position) const {
  // The order comes from the calculation object; without one, the answer 0 ends the loops over the
  // items at once.
  return m_pBerechnung ? m_pBerechnung->GetProtokollReihenfolge(position) : 0;
}

void VerdienstBeschQuartalReport::BeginneKoerper() {
  m_persMon.clear();
  m_brutto.clear();
  m_einmal.clear();
  m_sSuPersMon = m_sSuBrutto = m_sSuEinmal = m_sSuStd = PtString();
}

bool VerdienstBeschQuartalReport::IstGeringfuegig(const AuswertungsFeld& feld) const {
  PtString gruppen;
  feld.GetGruppen(gruppen);
  return gruppen.Find(m_sGeringfuegig) >= 0;
}

bool VerdienstBeschQuartalReport::DruckeFeld(const AuswertungsFeld& feld) {
  const bool geringfuegig = IstGeringfuegig(feld);
  const PtString null = Betrag(PtString());
  // The item's formula tells once what its entries are: the person-months,
  // the gross pay or the one-off payments, kept by employee for the lines
  // of a later item (the entry's running total becomes the total), or the
  // lines themselves. Marginal employment's gross pay is kept and printed
  // at once.
  const PtString formel = Formel(feld);
  std::map<unsigned long, PtString>* werte = nullptr;
  PtString* summe = nullptr;
  if (formel == m_sAnzahlFormel) {
    werte = &m_persMon;
    summe = &m_sSuPersMon;
  } else if (formel == m_sBruttoFormel) {
    werte = &m_brutto;
    summe = &m_sSuBrutto;
  } else if (formel == m_sEinmalFormel) {
    werte = &m_einmal;
    summe = &m_sSuEinmal;
  }
  // Collected items print nothing by themselves, except for the gross pay of marginal employment:
  // its value is stored first and then read back by Wert for the same line.
  const bool drucken = !werte || (werte == &m_brutto && geringfuegig);
  bool zeilen = false;
  for (const ProtokollEintrag& e : feld.GetSummenListe()) {
    if (werte) {
      (*werte)[e.GetKey()] = e.m_sWert;
      *summe = e.m_sSumme;
    }
    if (!drucken) continue;
    m_pPosition3->Set("AnNr", static_cast<long>(e.GetANNr()));
    m_pPosition3->Set("NameVorname", e.m_sName);
    m_pPosition3->Set("PersMon", Wert(m_persMon, e.GetKey()));
    m_pPosition3->Set("BruttIns", Betrag(Wert(m_brutto, e.GetKey())));
    // Marginal lines show one-off pay and hours as the formatted empty value, and m_sSuStd is left
    // alone, so they add no total of hours.
    if (geringfuegig) {
      m_pPosition3->Set("BruttSond", null);
      m_pPosition3->Set("ArbStd", null);
    } else {
      m_pPosition3->Set("BruttSond", Betrag(Wert(m_einmal, e.GetKey())));
      m_pPosition3->Set("ArbStd", Betrag(e.m_sWert));
      m_sSuStd = e.m_sSumme;
    }
    zeilen = true;
    if (!Passend(m_pPosition3)) break;
    Zeige();
  }
  // An item that was merely collected, or that has no entries, gets no sum line.
  if (!zeilen) return true;
  m_pSumme->Set("SuPersMon", m_sSuPersMon);
  m_pSumme->Set("SuBruttIns", Betrag(m_sSuBrutto));
  m_pSumme->Set("SuBruttSond", geringfuegig ? null : Betrag(m_sSuEinmal));
  m_pSumme->Set("SuArbStd", geringfuegig ? null : Betrag(m_sSuStd));
  m_pSumme->Set("Strich", PtString(" "));
  if (!Passend(m_pSumme)) return false;
  Zeige();
  return true;
}

void VerdienstBeschQuartalReport::SetzeSpalten(_RepObj& ueberschrift) const {
  for (const char* blank : {"Blank0", "Blank1", "Blank2", "Blank3"}) ueberschrift.Set(blank, PtString(" "));
  const char* const felder[8] = {"Ueber0", "Ueber0_1", "Ueber1", "Ueber1_1", "Ueber2", "Ueber2_1", "Ueber3", "Ueber3_1"};
  for (int i = 0; i < 8; ++i) ueberschrift.Set(felder[i], m_sKoepfe[i]);
}

void VerdienstBeschQuartalReport::AusschlussKoepfe() {
  // Heading 1 (Ueber0_1) keeps its text; the rows of excluded people go on setting PersMon in this
  // report.
  for (int i = 0; i < 8; ++i)
    if (i != 1) m_sKoepfe[i] = PtString();
  // The field names stand left in the columns of the two gross headings
  // ("Ueber1" and "Ueber2", 14 characters each, right-aligned in VERQUART):
  // the heading filled to its column's width starts where they start.
  m_sKoepfe[2] = "Feld          ";
  m_sKoepfe[6] = "Grund";
}
