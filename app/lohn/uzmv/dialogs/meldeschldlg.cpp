/*
 * Fills the entries of two pick dialogs, narrows them by a search text and hands back the chosen
 * one. The entries belong to m_Liste; m_Anzeige holds plain pointers to those that match, in
 * display order, and both the grid's cells and the choice are read through it. FuelleListe
 * therefore has to run before FuelleGrid, and m_Anzeige has to be emptied before m_Liste is.
 */
#include "dialogs/meldeschldlg.h"

IMPLEMENT_DYNAMIC(SchlAuswahlDlg, ZMVAuswahlDlg)
IMPLEMENT_DYNAMIC(MeldeSchlDlg, SchlAuswahlDlg)
IMPLEMENT_DYNAMIC(DateiSchlDlg, SchlAuswahlDlg)

namespace {

const SchlEintrag& Eintrag(void* p) { return *static_cast<const SchlEintrag*>(p); }
bool Absteigend(TSortList* liste) {
  // The orderings sort only display lists.
  return liste && static_cast<SchlAnzeigeListe*>(liste)->m_bAbsteigend;
}
int Richtung(int ordnung, TSortList* liste) { return Absteigend(liste) ? -ordnung : ordnung; }

}  // namespace

int VergleicheBezeichnung(void* a, void* b, TSortList* liste) {
  const PtString &x = Eintrag(a).bezeichnung, &y = Eintrag(b).bezeichnung;
  // Two equal texts give 0, but two empty ones give 1 in both directions. Unequal texts compare by
  // their UTF-8 bytes, so a leading "Ü" goes after a leading "Z".
  if (x == y) return x.IsEmpty() ? 1 : 0;
  return Richtung(x.Utf8() > y.Utf8() ? 1 : -1, liste);
}

int VergleicheNr(void* a, void* b, TSortList* liste) {
  const SchlEintrag &x = Eintrag(a), &y = Eintrag(b);
  const long nx = x.schluessel.ToLong(), ny = y.schluessel.ToLong();
  // "01" and "11" of kind "2" compare as 1 and 11: -1 ascending, 1 descending.
  if (x.art == y.art && nx != ny) return Richtung(nx > ny ? 1 : -1, liste);
  // Certificates go before the other kinds; "Kein Filter" first.
  if (x.art == "2" || x.art == "3") return Richtung(-1, liste);
  return nx == 0 ? -1 : 0;
}

// The stripped text only decides where to look; FuelleGrid still searches for the text as typed.
// "01" becomes "1" and counts as a number, while "007" becomes "07", which differs from "7". A
// lone "0" becomes empty and is therefore searched in the descriptions.
bool IstNummernSuche(const PtString& text) {
  std::string s = text.Utf8();
  if (!s.empty() && s.front() == '0') s.erase(0, 1);
  if (const auto minus = s.find('-'); minus != std::string::npos) s.erase(minus, 1);
  return !s.empty() && std::to_string(PtString(s).ToLong()) == s;
}

SchlAuswahlDlg::SchlAuswahlDlg(const PtString& layout, const PtString& titel, CWnd* parent)
    : ZMVAuswahlDlg(layout, parent, {Liste{.id = kGrid, .sortiert = true}}, true), m_sTitel(titel) {}

BOOL SchlAuswahlDlg::OnInitDialog() {
  const BOOL antwort = ZMVAuswahlDlg::OnInitDialog();
  SetWindowText(m_sTitel);
  // The link has to exist before FuelleGrid, which leaves the grid untouched without one.
  m_pLink = MyZMVDataLink::MitZellen<&SchlAuswahlDlg::Zelle>(this, 2);
  Verbinde(kGrid, m_pLink.get(), {34, 241});
  FuelleListe();
  FuelleGrid(GetSuchtext());
  SetItemText(kSuche, GetSuchtext());
  return antwort;
}

void SchlAuswahlDlg::Fuege(const char* schluessel, const char* bezeichnung, const char* art) {
  // Each entry has its own allocation, so the pointers in m_Anzeige stay valid when the vector
  // grows.
  m_Liste.push_back(std::make_unique<SchlEintrag>(SchlEintrag{PtString(schluessel), PtString(bezeichnung), PtString(art)}));
}

void SchlAuswahlDlg::FuelleGrid(const PtString& suche) {
  m_Anzeige.RemoveAll();
  ZMVAuswahlGrid* grid = GetGrid();
  // The orderings read the direction from the list, so it is copied from the grid before the first
  // AddSorted.
  m_Anzeige.m_bAbsteigend = grid && grid->m_bAbsteigend;
  const bool nummer = IstNummernSuche(suche);
  m_Anzeige.SetCompare(grid && grid->m_nSortSpalte != 1 ? &VergleicheBezeichnung
                       : grid                           ? &VergleicheNr
                                                        : &VergleicheBezeichnung);
  for (const auto& e : m_Liste) {
    // The text may stand anywhere in the key: "1" finds "01", "11" and "21" among others, "01"
    // just the first of them.
    const bool nimm = suche.IsEmpty() || (nummer ? e->schluessel : e->bezeichnung).Find(suche) >= 0;
    if (nimm) m_Anzeige.AddSorted(e.get());
  }
  if (grid && m_pLink) {
    m_pLink->StoreRowCount(m_Anzeige.GetCount());
    grid->SetRowCount(m_Anzeige.GetCount());
    grid->Redraw();
    // Row 0 is the header, so the first entry is row 1.
    if (m_Anzeige.GetCount() > 0) grid->SetCurSel(1, 0, 1);
  }
}

PtString SchlAuswahlDlg::Zelle(int row, int col) const {
  if (row == 0) return col == 1 ? PtString("Nr.") : col == 2 ? PtString("Bezeichnung") : PtString();
  if (col < 1 || col > 2 || row > m_Anzeige.GetCount()) return PtString();
  const SchlEintrag& e = Eintrag(m_Anzeige.GetAt(row - 1));
  return col == 1 ? e.schluessel : e.bezeichnung;
}

// The pointer leads into m_Liste and ends with the next FuelleListe. The header row and a row past
// the list give null.
const SchlEintrag* SchlAuswahlDlg::Gewaehlt() const {
  const int r = GewaehlteZeile(kGrid);
  return r >= 1 && r <= m_Anzeige.GetCount() ? &Eintrag(m_Anzeige.GetAt(r - 1)) : nullptr;
}

// 0 means no choice as well as "Kein Filter", whose key is "0"; GetAuswahl tells the two apart,
// since its key is empty without a choice.
long SchlAuswahlDlg::GetAuswahlNr() const {
  const SchlEintrag* e = Gewaehlt();
  return e ? e->schluessel.ToLong() : 0;
}

SchlEintrag SchlAuswahlDlg::GetAuswahl() const {
  const SchlEintrag* e = Gewaehlt();
  return e ? *e : SchlEintrag{};
}

PtString SchlAuswahlDlg::GetAuswahlTyp() const {
  const SchlEintrag* e = Gewaehlt();
  return e ? e->art : PtString();
}

MeldeSchlDlg::MeldeSchlDlg(CWnd* parent, long dateiTyp)
    : SchlAuswahlDlg(PtString("*MELDEGRUND.RRC"), PtString("Auswahl Meldegrund"), parent), m_nDateiTyp(dateiTyp) {}

void MeldeSchlDlg::FuelleListe() {
  m_Anzeige.RemoveAll();
  m_Liste.clear();
  Fuege("0", "Kein Filter", "");
  if (m_nDateiTyp != 0 && m_nDateiTyp != 1) return;
  Fuege("01", "Entgeltbescheinigung KV bei Krankengeld (Grund 01)", "2");
  Fuege("02", "Entgeltbescheinigung KV bei Kinderpflegekrankengeld (Grund 02)", "2");
  Fuege("03", "Entgeltbescheinigung KV bei Mutterschaftsgeld (Grund 03)", "2");
  Fuege("04", "Entgeltbescheinigung KV bei Versorgungskrankengeld (Grund 04)", "2");
  Fuege("11", "Entgeltbescheinigung RV bei Übergangsgeld Leistungen med. Reha (Grund 11)", "2");
  Fuege("12", "Entgeltbescheinigung RV bei Übergangsgeld Leistungen zur Teilhabe (Grund 12)", "2");
  Fuege("21", "Entgeltbescheinigung UV bei Verletztengeld (Grund 21)", "2");
  Fuege("22", "Entgeltbescheinigung UV bei Übergangsgeld (Grund 22)", "2");
  Fuege("23", "Entgeltbescheinigung UV bei Kinderpflegeverletztengeld (Grund 23)", "2");
  Fuege("31", "Entgeltbescheinigung BA bei Übergangsgeld (Grund 31)", "2");
  Fuege("41", "Anforderung Vorerkrankungsmitteilungen (Grund 41)", "4");
}

DateiSchlDlg::DateiSchlDlg(CWnd* parent)
    : SchlAuswahlDlg(PtString("*DATEITYP.RRC"), PtString("Auswahl Dateityp"), parent) {}

// The keys 0 and 1 are also the two file types for which MeldeSchlDlg lists its reasons. "Kein
// Filter" has the kind "0" here and an empty kind there.
void DateiSchlDlg::FuelleListe() {
  m_Anzeige.RemoveAll();
  m_Liste.clear();
  Fuege("0", "Kein Filter", "0");
  Fuege("1", "Entgeltbescheinigungen/Anforderungen", "2");
}
