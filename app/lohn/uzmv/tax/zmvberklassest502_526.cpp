/*
 * Fills the partner blocks of the 502 form from the shareholder register and queues the partners'
 * attachments of both forms for printing. On loading page 4, up to three partners are read one by
 * one into a record and written to the items of their column. For a print, the attachments the
 * register creates become entries of the print job. The tax number of the 526 form is kept in a
 * map by client id, so it must be stored before an attachment asks for it.
 */
#include "tax/zmvberklassest502_526.h"

#include <map>

#include "fiskalkit/fiskalkit.h"
#include "form/src/zmvdocument.h"
#include "form/src/zmvformular.h"
#include "formzmv/tzmvformular.h"
#include "tax/gesellschafterimp.h"
#include "tax/zmvbankauswahldlg.h"
#include "trq/tmandant.h"
#include "vakit/ergebnis.h"

// Rows follow the row numbers of ZMVGesellschafterDaten and columns are the partner blocks, so row
// 1 of the second partner is item 2390. A new row must be added at the same place in both.
const int ZMVBerKlasseST502::kBlockIds[ZMVGesellschafterDaten::kBlockZeilen][kBloecke] = {
    {2801, 2802, 2803}, {2211, 2390, 2570}, {2220, 2400, 2580}, {2230, 2410, 2590}, {2240, 2420, 2600},
    {2250, 2430, 2610}, {2260, 2440, 2620}, {2270, 2450, 2630}, {2271, 2451, 2631}, {2280, 2460, 2640},
    {2290, 2470, 2650}, {2300, 2480, 2660}, {2310, 2490, 2670}, {2340, 2520, 2691}, {2350, 2530, 2692},
    {2360, 2540, 2693}, {2370, 2550, 2694}, {2380, 2560, 2695}};

namespace {
// One print entry per attachment.
void NimmInDruck(CTFormularHandler* job, const GesellschafterAnlage& anlage) {
  FormularPrintInfo info;
  info.m_pDocClass = anlage.pDocClass;
  info.m_pViewClass = anlage.pViewClass;
  info.m_pFrameClass = RUNTIME_CLASS(CTMDIChildWnd);
  info.m_a = 1;
  // The three print flags of the attachment are passed on as 1 or 0.
  info.m_b = anlage.bDruck[0] ? 1 : 0;
  info.m_c = anlage.bDruck[1] ? 1 : 0;
  info.m_d = anlage.bDruck[2] ? 1 : 0;
  info.m_pParams = anlage.pParams;
  job->Add(info);
}

// The map is created on first use and shared by the getter and setter below.
std::map<unsigned long, PtString>& Steuernummern526() {
  static std::map<unsigned long, PtString> nummern;
  return nummern;
}
}  // namespace

PtString GetSteuernummerFormular526(const TMandant* mandant) {
  if (!mandant) return PtString();
  // find is used rather than operator[], so asking for an unknown client adds no empty entry.
  auto it = Steuernummern526().find(mandant->GetMandantID());
  return it == Steuernummern526().end() ? PtString() : it->second;
}

void SetSteuernummerFormular526(const TMandant* mandant, const PtString& nummer) {
  if (mandant) Steuernummern526()[mandant->GetMandantID()] = nummer;
}

// --- 502 -----------------------------------------------------------------------------

std::unique_ptr<ZMVBankAuswahlDlg> ZMVBerKlasseST502::CreateBankAuswahlDlg(int) { return CreateFirmenBankDlg(); }

void ZMVBerKlasseST502::MarkiereVorbelegungen() {
  for (int id : {GetIdStrasse(), GetIdHausnummer(), GetIdHausnummerZusatz(), GetIdAdressergaenzung(), GetIdPostfach(),
                 GetIdPostfachPlz(), GetIdWeitereAngabe1(), GetIdPlz(), GetIdWeitereAngabe2(),
                 GetIdVertreterStrasse(), GetIdVertreterHausnummer(), GetIdVertreterHausnummerZusatz(),
                 GetIdVertreterAdressergaenzung(), GetIdVertreterPostfach(), GetIdVertreterPostfachPlz(),
                 GetIdVertreterWeitereAngabe1(), GetIdVertreterPlz(), GetIdVertreterWeitereAngabe2(),
                 GetIdAdresseStrasse(), GetIdAdresseHausnummer(), GetIdAdresseHausnummerZusatz(),
                 GetIdAdresseAdressergaenzung(), GetIdAdressePostfach(), GetIdAdressePostfachPlz(),
                 GetIdAdresseWeitereAngabe1(), GetIdAdressePlz(), GetIdAdresseWeitereAngabe2(),
                 GetIdKanzleiStrasse(), GetIdKanzleiHausnummer(), GetIdKanzleiHausnummerZusatz(),
                 GetIdKanzleiAdressergaenzung(), GetIdFirmaDatum1(), GetIdFirmaDatum2(), GetIdFirmaDatum3(),
                 GetIdRegistergericht(), GetIdHandelsregisterNr(), GetIdFirmaText(), GetIdAbwKontoinhaberName(),
                 GetIdAbwKontoinhaberVorname(), GetIdKontoinhaberName(), GetIdKontoinhaberVorname(),
                 GetIdKontoinhaberStrasse(), GetIdKontoinhaberPlz(), GetIdKontoinhaberOrt(), GetIdKontoinhaberStaat(),
                 GetIdIban(), GetIdBic(), GetIdKreditinstitut()})
    MarkiereVorbelegung(id);
  // The partner items come from the table, so a change there is marked without touching the list
  // above.
  for (int block = 0; block < kBloecke; ++block)
    for (const auto& zeile : kBlockIds) MarkiereVorbelegung(zeile[block]);
  ZMVBerKlasseST00::MarkiereVorbelegungen();
}

void ZMVBerKlasseST502::OnNachLaden(int arg) {
  ZMVBerKlasseST00::OnNachLaden(arg);
  // The form window loads a page of this group with the page's number.
  const int seite = arg;
  if (seite == 3) {
    PtString inhaber;
    // An item holding a single blank counts as empty too. If the text cannot be read, the checkbox
    // is left alone.
    if (GetFeldText(GetIdAbwKontoinhaberName(), inhaber) && (inhaber.IsEmpty() || inhaber == " "))
      SetzeCheckbox(1781, true);
    return;
  }
  if (seite != 4) return;
  // Only the document's own client's register is read.
  GesellschafterRef verzeichnis(new GesellschafterImp);
  // Init ties the register to client and year and must come before a partner is selected.
  vakit::Unfehlbar(verzeichnis->Init(GetMandant(), GetFormularVj()));
  for (int block = 1; block <= kBloecke; ++block) {
    // The register counts partners from 0, the block number from 1. With two partners, block 3
    // asks for position 2, gets false and ends the loop, so column 2 keeps its content.
    if (!verzeichnis->SelectGesellschafter(block - 1)) break;
    ZMVGesellschafterDaten daten;
    FillPartnerData(*verzeichnis.Get(), block, daten);
    SchreibeGesellschafterBlock(block, daten, block - 1);
  }
}

// laufendeNr goes into the row texts and spalte picks the items. A column outside 0 to 2 is
// ignored, as it would read past the table.
void ZMVBerKlasseST502::SchreibeGesellschafterBlock(int laufendeNr, const ZMVGesellschafterDaten& daten, int spalte) {
  if (spalte < 0 || spalte >= kBloecke) return;
  // Rows the record does not count to the block are skipped, so their items stay as they are.
  for (int zeile = 0; zeile < ZMVGesellschafterDaten::kBlockZeilen; ++zeile)
    if (daten.IsZeileImBlock(zeile)) SetVorbelegung(kBlockIds[zeile][spalte], daten.GetZeile(zeile, laufendeNr), false);
}

bool ZMVBerKlasseST502::AddGesellschafterAnlagenFBSEK(TMandant* mandant, CTFormularHandler* job, int jahr) {
  if (!job) return true;
  GesellschafterRef verzeichnis(new GesellschafterImp);
  vakit::Unfehlbar(verzeichnis->Init(mandant, jahr));
  // The first three partners are on the form itself.
  for (int position = kBloecke;; position += kBloecke) {
    GesellschafterAnlage anlage;
    if (!verzeichnis->CreateAnlage("FBSEK", anlage, position)) break;
    NimmInDruck(job, anlage);
  }
  return true;
}

// --- 526 -----------------------------------------------------------------------------

std::unique_ptr<ZMVBankAuswahlDlg> ZMVBerKlasseST526::CreateBankAuswahlDlg(int) { return CreatePersonBankDlg(); }

void ZMVBerKlasseST526::MarkiereVorbelegungen() {
  for (int id : {GetIdAbwKontoinhaberName(), GetIdAbwKontoinhaberVorname(), GetIdKontoinhaberName(),
                 GetIdKontoinhaberVorname(), GetIdKontoinhaberStrasse(), GetIdKontoinhaberPlz(), GetIdKontoinhaberOrt(),
                 GetIdKontoinhaberStaat(), GetIdIban(), GetIdBic(), GetIdKreditinstitut()})
    MarkiereVorbelegung(id);
  ZMVBerKlasseST00::MarkiereVorbelegungen();
}

// An unreadable item is stored as an empty number, which replaces one kept from an earlier print.
void ZMVBerKlasseST526::OnVorDruck() {
  ZMVBerKlasseST00::OnVorDruck();
  PtString nummer;
  if (!GetFormularWert(1110, nummer)) nummer.Empty();
  SetSteuernummerFormular526(GetMandant(), nummer);
}

// Reads the number from the form object instead of the window. Without document, form or client
// the number kept before stays; a failed read replaces it by an empty one.
void ZMVBerKlasseST526::MerkeSteuernummer(ZMVDocument* doc) {
  TZMVFormular* formular = doc ? doc->GetFormular() : nullptr;
  TMandant* mandant = doc ? doc->GetMandantObjekt() : nullptr;
  if (!formular || !mandant) return;
  PtString nummer;
  if (formular->GetID(1110, nummer) != 0) nummer.Empty();
  SetSteuernummerFormular526(mandant, nummer);
}

bool ZMVBerKlasseST526::AddGesellschafterAnlagenFB(TMandant* mandant, CTFormularHandler* job, int jahr) {
  if (!job) return true;
  GesellschafterRef verzeichnis(new GesellschafterImp);
  vakit::Unfehlbar(verzeichnis->Init(mandant, jahr));
  // The register moves from partner to partner itself, so no position is counted and CreateAnlage
  // gets -1. Unlike the 502 loop, a false result here does not end the walk.
  while (verzeichnis->NextGesellschafter()) {
    // A partner without attachment is left out; the walk goes on.
    GesellschafterAnlage anlage;
    if (verzeichnis->CreateAnlage("FB", anlage, -1)) NimmInDruck(job, anlage);
  }
  return true;
}
