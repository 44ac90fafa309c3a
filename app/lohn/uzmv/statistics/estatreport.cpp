/*
 * Prints a protocol of one survey order from the XML the order carries. The constructor reads that
 * data, loads the office list and sets up the template; the print run uses DarfDrucken for the
 * permission and PrintDaten for the rows. LegeEStatProtokollAb does the whole sequence for one
 * order and returns the path of the filed text. The rows go through PrintZeile, which relies on
 * the two template objects PrintDaten has looked up before.
 */
#include "statistics/estatreport.h"

#include "protokern/protokern.h"
#include "stammkern/mandantenprojekt.h"
#include "statistics/zmvreportkopf.h"
#include "statistics/zmvstatamtdlg.h"
#include "trq/tmandant.h"
#include "vakit/ergebnis.h"

namespace {

// The first child of each name in turn below item (a / b / c); null when one
// is missing.
const RQXMLItem* Pfad(const RQXMLItem* item, std::initializer_list<const char*> namen) {
  // A null start or a missing step yields null, so callers can chain from a root that may not
  // exist, as PrintDaten does with wurzel.
  for (const char* name : namen) {
    if (!item) return nullptr;
    item = item->SearchSubItem(PtString(name));
  }
  return item;
}

}  // namespace

EStatReport::EStatReport(CWnd* parent, ZMVStatAmtDlg* liste, Mandant* satz, TAuftrag* auftrag)
    : PgReport(parent, nullptr, 0), m_pListe(liste) {
  if (auftrag) {
    m_pAuftrag = RefAuf(auftrag);
    m_pDokument.Reset(new RQXMLTree());
    PtBlob daten;
    // Data that cannot be read is no document: the report prints its short
    // form.
    if (auftrag->GetAuftragDat(daten) != 0) daten.Empty();
    // Measured after a failed read has emptied the data, so the row DatenGroesse does not report
    // the size of a partial read.
    m_sDatenGroesse = PtString(daten.GetSize());
    vakit::Verwirf(m_pDokument->ReadBlob(daten), "data that is no document prints the report's short form");
  }
  if (m_pListe)
    vakit::Verwirf(m_pListe->ImportStatAdr(),
                   "a failure came with its message naming the file; the report names no office then");
  trListKopfFussInfo info;
  const PtString titel("Protokoll eSTATISTIK.core");
  FuelleKopfFuss(info, satz, titel);
  vakit::Verwirf(Init(PtString("ESTATREP"), 0, PtString("ZMV"), satz ? satz->GetMandantNr() : 0, 3, &info, 1, titel),
                 "a template that cannot be read makes Go fail with its reason");
}

EStatReport::~EStatReport() = default;

bool EStatReport::DarfDrucken(std::string& grund) {
  RQManager* manager = GetCurrentRQManager();
  // The filter gets a list with this one client; an empty answer means the user may not see it. A
  // report without an order or without an RQManager is refused the same way.
  if (!m_pAuftrag || !manager ||
      VuroFilterMandant(manager->GetGlobalBase(), {m_pAuftrag->GetMandantNr()}, PtString("ZMV")).empty()) {
    grund = "Keine ausreichenden Rechte vorhanden.";
    return false;
  }
  return true;
}

void EStatReport::PrintZeile(const PtString& feld, const PtString& wert) {
  m_pZeile->Set("Feld", feld);
  m_pZeile->Set("Wert", wert);
  // A row that does not fit ends the page first: the position is printed with what it holds, and
  // the same row, its fields still set, goes onto the next page.
  if (m_pZeile->PrintObj(2)) return;
  m_pPosition->PrintObj(1);
  PrintPage(0, 0);
  // A refused page drops the row.
  if (NextPage()) m_pZeile->PrintObj(0);
}

void EStatReport::PrintFehler(const RQXMLItem* item) {
  const RQXMLItem* fehler = item ? item->SearchSubItem(PtString("fehler")) : nullptr;
  if (!fehler) return;
  if (const RQXMLItem* merkmal = fehler->SearchSubItem(PtString("merkmal"))) PrintZeile("Merkmal", merkmal->GetText());
  if (const RQXMLItem* text = fehler->SearchSubItem(PtString("text"))) PrintZeile("Text", text->GetText());
}

void EStatReport::PrintEmpfaenger(const RQXMLItem* oben) {
  const RQXMLItem* empfaenger = Pfad(oben, {"berichtsempfaenger"});
  const RQXMLItem* kennung = Pfad(empfaenger, {"kennung"});
  // Only the first "kennung" counts: one of another class names no office.
  if (!kennung || kennung->GetParam(PtString("klasse")) != PtString("STAID")) return;
  const PtString id = kennung->GetText();
  PrintZeile("Empfänger STAID", id);
  if (!m_pListe) return;
  PtString adresse, land;
  // The id 00 has a fixed name for when the lookup fails. For another id that fails, both rows are
  // printed all the same, with the texts as the call left them.
  if (m_pListe->GetStatAmtAdresse(id, adresse, land) != 0 && id == PtString("00")) {
    adresse = "Statistisches Bundesamt";
    land = "-";
  }
  PrintZeile("Empfänger Adresse", adresse);
  PrintZeile("Empfänger Bundesland", land);
}

void EStatReport::PrintDaten() {
  m_pPosition = FindObj("Position");
  m_pZeile = m_pPosition ? m_pPosition->FindObj("Position1") : nullptr;
  // Without the two row objects or an order nothing is printed. A missing document is no reason to
  // stop, since Pfad passes the null on and those rows drop out.
  if (!m_pPosition || !m_pZeile || !m_pAuftrag) return;
  const RQXMLItem* wurzel = m_pDokument ? m_pDokument->GetRoot() : nullptr;
  if (wurzel && wurzel->GetName() == PtString("DatML-RAW-D")) {
    PrintZeile("xmlns", wurzel->GetParam(PtString("xmlns")));
    PrintZeile("version", wurzel->GetParam(PtString("version")));
  }
  PtString stempel;
  m_pAuftrag->GetAuftrag(-104, stempel);
  PrintZeile("Verfahren", "eSTATISTIK.core");
  PrintZeile("DatenArt", "Vierteljährliche Verdiensterhebung");
  PrintZeile("Eingangsstempel", stempel);
  if (const RQXMLItem* test = Pfad(wurzel, {"optionen", "test"}))
    PrintZeile("Testmerker", test->GetParam(PtString("kennung")));

  const int status = m_pAuftrag->GetStatus();
  // The status decides where the facts are looked up. For 32 and 4 the supplier comes from
  // "empfaenger" and the office from the "meldung" below "pruefprotokoll"; for another status they
  // come from "absender" and "nachricht".
  m_nProtokollModus = status == 32 || status == 4 ? 1 : 0;
  if (m_nProtokollModus == 1) {
    if (const RQXMLItem* name = Pfad(wurzel, {"empfaenger", "identifikation", "identitaet", "organisation", "name"}))
      PrintZeile("DatenLieferant", name->GetText());
    const RQXMLItem* dokument = Pfad(wurzel, {"pruefprotokoll", "dokument"});
    const RQXMLItem* nachricht = Pfad(dokument, {"nachricht"});
    const RQXMLItem* meldung = Pfad(nachricht, {"meldung"});
    PrintEmpfaenger(meldung);
    const RQXMLItem* pruefung = Pfad(wurzel, {"pruefprotokoll", "pruefung"});
    const std::pair<const char*, const char*> pruefungen[] = {
        {"syntax", "Syntax"}, {"semantik", "Semantik"}, {"autorisierung", "Autorisierung"}, {"daten", "Daten"}};
    for (const auto& [element, zeile] : pruefungen)
      if (const RQXMLItem* p = Pfad(pruefung, {element})) PrintZeile(zeile, p->GetParam(PtString("pruefstatus")));
    if (dokument) {
      PrintZeile("Dokument Prüfstatus", dokument->GetParam(PtString("pruefstatus")));
      PrintZeile("Dokumentstatus", dokument->GetParam(PtString("dokumentstatus")));
    }
    if (nachricht) {
      PrintZeile("Nachricht Prüfstatus", nachricht->GetParam(PtString("pruefstatus")));
      PrintFehler(nachricht);
    }
    if (meldung) {
      PrintZeile("Meldung Prüfstatus", meldung->GetParam(PtString("pruefstatus")));
      PrintFehler(meldung);
    }
  } else {
    if (const RQXMLItem* name = Pfad(wurzel, {"absender", "identifikation", "identitaet", "organisation", "name"}))
      PrintZeile("DatenLieferant", name->GetText());
    PrintEmpfaenger(Pfad(wurzel, {"nachricht"}));
  }
  const RQXMLItem* instanz = Pfad(wurzel, {"protokoll", "dokumentinstanz"});
  if (const RQXMLItem* datum = Pfad(instanz, {"datum"})) PrintZeile("GesendetAm", datum->GetText());
  if (const RQXMLItem* uhrzeit = Pfad(instanz, {"uhrzeit"})) PrintZeile("GesendetUm", uhrzeit->GetText());
  PrintZeile("DatenGroesse", m_sDatenGroesse);
  PtString zustand;
  // Status 4 and 16 have a fixed sentence, otherwise the order supplies the text. Status 32, for
  // example, is in protocol mode but is not 4, so field -107 is printed.
  if (m_nProtokollModus == 1) {
    if (status == 4)
      zustand = "Erfolgreich empfangen";
    else
      m_pAuftrag->GetAuftrag(-107, zustand);
  } else {
    if (status == 16)
      zustand = "Erfolgreich gesendet";
    else
      m_pAuftrag->GetAuftrag(-106, zustand);
  }
  PrintZeile("Status", zustand);
  Arrange(m_pPosition, 1);
  PrintObject(m_pPosition);
}

void EStatReport::PrintSpaltenUeberschrift() {
  _RepObj* ueberschrift = FindObj("Spaltenueberschrift");
  if (!ueberschrift) return;
  PrintObject(ueberschrift);
  Arrange(ueberschrift, 0);
}

int LegeEStatProtokollAb(Mandant* satz, TAuftrag* auftrag, std::string& datei, std::string& fehler) {
  // Emptied up front, so a failed run leaves no earlier path behind. The list below is declared
  // before the report because the report keeps a pointer to it and has to be destroyed first.
  datei.clear();
  ZMVStatAmtDlg liste(nullptr);
  EStatReport report(nullptr, &liste, satz, auftrag);
  const int rc = report.Go(0, 0);
  if (rc != 0) {
    fehler = report.GetFehler();
    return rc;
  }
  datei = report.GetAblage();
  return 0;
}
