/*
 * Lists a client's stored forms in a grid, chosen by year, category and employee, and tells what
 * stands against deleting one. A change of year refills the categories, a change of category sets
 * year, columns and filter, and both end in LadeFormulare, which sets up a form set for the query.
 * The grid then asks Zelle for single cells, and LiesSeite fetches the page around a missing row
 * into a cache. That cache is valid only while m_nSeiteAb is not negative, so code that moves the
 * rows has to reset it to -1.
 */
#include "dialogs/zmvbestandsmanagerdlg.h"

#include "dialogs/zmvneudlg.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <vector>

#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularmanager.h"
#include "formzmv/tzmvformularset.h"
#include "objdb/ptbase.h"
#include "stammkern/notiz.h"
#include "prjzmvip/tworkitemdictionaryitem20.h"
#include "prjzmvip/tzmvproject.h"
#include "basis/zmvbefehle.h"
#include "basis/zmvdienste.h"
#include "trq/tmandant.h"
#include "vakit/embedded.h"
#include "vakit/ergebnis.h"
#include "zmvestat/zmvestatistic.h"
#include "zmventgelt/zmventgelt.h"

IMPLEMENT_DYNAMIC(ZMVBestandsManagerDlg, ZMVBasisDialog)

namespace {

// OnKategorieGewechselt recognises kAlle by its last place in the box but kAlleLohn by its text.
const char* const kAlle = "Alle Formulare";
const char* const kAlleLohn = "Alle Lohnformulare";

// The column widths of the four modes.
constexpr std::array<std::array<int, 9>, 4> kBreiten{{{60, 150, 225, 55, 55, 65, 65, 65, 140},
                                                      {60, 150, 225, 55, 55, 65, 65, 65, 140},
                                                      {0, 0, 440, 75, 0, 75, 75, 75, 140},
                                                      {70, 150, 215, 55, 55, 65, 65, 65, 140}}};

// A date of the list: the month without leading zero and the four-digit
// year; a null date gives nothing.
PtString MonatJahr(const PtDate& d) {
  if (!d.IsDate()) return PtString();
  return PtString(static_cast<long>(d.GetMonth())) + PtString(".") + PtString(static_cast<long>(d.GetYear()));
}

}  // namespace

// Reads up to ten slots and stops at the first one GetAN refuses. Slots holding 12, 0 and 7 give
// "12,7".
PtString FormularNummern(TZMVFormular& f) {
  PtString text;
  for (long slot = 0; slot < 10; ++slot) {
    unsigned long nr = 0;
    if (f.GetAN(slot, nr) != 0) break;
    if (nr == 0) continue;
    if (slot > 0) text += PtString(",");
    text += PtString(nr);
  }
  return text;
}

// Without a first name the name stands alone, with no comma after it.
PtString FormularNameVorname(TZMVFormular& f) {
  PtString name, vorname;
  vakit::Verwirf(f.GetName(name), "a form without its notes shows no name");
  vakit::Verwirf(f.GetVorname(vorname), "a form without its notes shows no name");
  return vorname.IsEmpty() ? name : name + PtString(", ") + vorname;
}

ZMVBestandsManagerDlg::ZMVBestandsManagerDlg(CWnd* parent, TMandant* mandant)
    : ZMVBasisDialog(PtString("*FBESTAND.RRC"), parent),
      m_pMandant(RefAuf(mandant)),
      m_pRechte(new TWorkItemDictionaryItem20) {}

ZMVBestandsManagerDlg::~ZMVBestandsManagerDlg() {
  // The order matters: m_pEntgelt was built on the project and the form set on the project's
  // manager, so both go before the project does.
  m_pEntgelt.reset();
  m_pDatenLink.reset();
  m_pRechte.Reset();
  m_pSet.Reset();
  m_pProjekt.Reset();
  m_pMandant.Reset();
}

const MessageMap* ZMVBestandsManagerDlg::GetMessageMap() const {
  using Self = ZMVBestandsManagerDlg;
  // Built once, at the first call, and chained to the base's map, which keeps the base dialog's
  // own handlers in reach.
  static const MessageMap map{ZMVBasisDialog::GetMessageMap(),
                              {BeiMeldung<Self>(kJahr, CBN_SELCHANGE, &Self::OnJahrGewechselt),
                               BeiMeldung<Self>(kKategorie, CBN_SELCHANGE, &Self::OnKategorieGewechselt),
                               BeiMeldung<Self>(kFilterWahl, BN_CLICKED, &Self::OnFilterWaehlen),
                               BeiMeldung<Self>(kFilter, BN_CLICKED, &Self::OnFilterSchalten),
                               BeiMeldung<Self>(kLoeschen, BN_CLICKED, &Self::OnLoeschen),
                               BeiMeldung<Self>(kDrucken, BN_CLICKED, &Self::OnDrucken)}};
  return &map;
}

std::unique_ptr<CNItemBase> ZMVBestandsManagerDlg::CreateItem(const LayoutEintrag& e) {
  if (e.id == kListe) return ErzeugePlatzhalterGrid(m_pGrid, this);
  return ZMVBasisDialog::CreateItem(e);
}

// Null without a project, which callers have to test: the dialog then opens with empty year and
// category boxes.
ZMVXMLDefinition* ZMVBestandsManagerDlg::Katalog() const {
  return m_pProjekt ? m_pProjekt->GetXMLDefinition() : nullptr;
}

BOOL ZMVBestandsManagerDlg::OnInitDialog() {
  ZMVBasisDialog::OnInitDialog();
  SetWindowText(PtString("Bestandsmanager Formulare"));
  EnableItem(kDrucken, true);
  m_pProjekt.Reset(ProjektVon(m_pMandant.Get()));
  if (ZMVXMLDefinition* katalog = Katalog()) {
    // "Alle", then newest first.
    const ZMV_Projects auswahl = ProjektAuswahl(m_pProjekt.Get());
    const std::vector<PtString> jahre = KatalogJahre(*katalog, auswahl);
    AddString(kJahr, PtString("Alle"));
    for (const PtString& jahr : jahre) AddString(kJahr, jahr);
    if (!jahre.empty()) {
      // The year has to be chosen first, because OnJahrGewechselt reads it back from the box. The
      // load at the end of this chain does nothing yet, as m_bGridBereit is still false.
      WaehleJahrMitFormularen(PtString());
      OnJahrGewechselt();
    }
  }
  if (m_pGrid) {
    m_pGrid->Initialize();
    m_pGrid->SetZebra(true);
    // The link starts with no rows and nine columns; LadeFormulare stores the real row count.
    m_pDatenLink = std::make_unique<MyZMVDataLink>(0, 9);
    m_pDatenLink->m_pOwner = this;
    // A lambda without capture fits the plain function pointer, so the dialog travels as the
    // owner. It arrives const, which is why Zelle and LiesSeite are const although they fill the
    // page cache.
    m_pDatenLink->m_pfnZelle = [](const void* owner, int zeile, int spalte) {
      return static_cast<const ZMVBestandsManagerDlg*>(owner)->Zelle(zeile, spalte);
    };
    m_pGrid->SetDataLink(m_pDatenLink.get());
    m_pGrid->SetEreignis([this](int code, int wert, int spalte) { return GridEreignis(code, wert, spalte, 0); });
    m_pGrid->SetCurSel(1);
  }
  // From here on SpaltenAN sets widths and LadeFormulare loads. The handler is called again
  // because its earlier run could do neither.
  m_bGridBereit = true;
  OnKategorieGewechselt();
  return 1;
}

void ZMVBestandsManagerDlg::OnJahrGewechselt() {
  m_nJahr = GetLBText(kJahr, GetCurSel(kJahr)).ToInt();
  // Kept apart from m_nJahr, which OnKategorieGewechselt may set back to 0, the value for "Alle".
  // Choose 2021 and let "Alle Formulare" be preselected: m_nJahr becomes 0, but this stays 2021,
  // so a payroll category picked next returns to 2021 if that year has its forms.
  m_nKategorienJahr = m_nJahr;
  ResetContent(kKategorie);
  ZMVXMLDefinition* katalog = Katalog();
  if (!katalog) return;
  m_projekte = ProjektAuswahl(m_pProjekt.Get());
  PtStringCSet kategorien;
  katalog->EnumHauptKategorien(m_nJahr, kategorien, &m_projekte);
  if (kategorien.GetCount() == 0) return;
  for (int i = 0; i < kategorien.GetCount(); ++i) AddString(kKategorie, kategorien.GetAt(i));
  if (m_projekte.lohn != 0 && !KORVANE::VAKIT::IsEmbedded()) AddString(kKategorie, PtString(kAlleLohn));
  // This entry has to come last: OnKategorieGewechselt takes the last position as no category, and
  // the preselection below starts from it.
  AddString(kKategorie, PtString(kAlle));
  // A host that names its program kind preselects its own forms.
  int wahl = GetCount(kKategorie) - 1;
  const PtString art = ProgrammArt();
  for (int i = 0; i < GetCount(kKategorie); ++i) {
    const PtString text = GetLBText(kKategorie, i);
    // Without a match the choice stays on the last entry, all forms.
    if ((art == "Steuern" && text == "Finanzamt") || (art == "Lohn" && text == kAlleLohn)) wahl = i;
  }
  SetCurSel(kKategorie, wahl);
  OnKategorieGewechselt();
}

// Turns the chosen category into a project element, which decides the rest. No category, no
// element or "steuer" clears the year; "lohn" needs one and shows the employee filter. Another
// element keeps year, columns and filter display as they are. The list is loaded in each case.
void ZMVBestandsManagerDlg::OnKategorieGewechselt() {
  const int wahl = GetCurSel(kKategorie);
  // An empty m_sKategorie stands for all forms, also when nothing is chosen.
  m_sKategorie = wahl < 0 || wahl == GetCount(kKategorie) - 1 ? PtString() : GetLBText(kKategorie, wahl);
  PtString element;
  if (m_sKategorie == kAlleLohn) {
    element = PtString("lohn");
  } else if (ZMVXMLDefinition* katalog = Katalog(); katalog && !m_sKategorie.IsEmpty()) {
    vakit::Verwirf(katalog->GetProjectName(m_sKategorie, element), "a category of no project leaves the year list off");
  }
  if (m_sKategorie.IsEmpty() || element.IsEmpty() || element == "steuer") {
    SetCurSel(kJahr, 0);
    m_nJahr = 0;
    SpaltenAN(element == "steuer" ? eSteuer : eAlle);
    FilterAnzeige(false);
  } else if (element == "lohn") {
    // From all forms a payroll category takes a year that has its forms.
    if (m_nSpaltenLayout == eAlle && GetCount(kJahr) > 0)
      WaehleJahrMitFormularen(m_sKategorie == kAlleLohn ? PtString() : m_sKategorie);
    // The year is read back only now, since WaehleJahrMitFormularen changes just the box. The test
    // of m_nSpaltenLayout also has to come before SpaltenAN, which overwrites it. Going from one
    // payroll category to another thus keeps the year the user chose.
    m_nJahr = GetLBText(kJahr, GetCurSel(kJahr)).ToInt();
    const bool statistik = m_sKategorie != kAlleLohn && ZMVXMLDefinition::Text2Kategorie(m_sKategorie) ==
                                                            ZMVXMLDefinition::eStatistischeAemter;
    SpaltenAN(statistik ? eStatistik : eArbeitnehmer);
    FilterAnzeige(true);
  }
  // Another list starts at its first page.
  if (m_pGrid) vakit::Unfehlbar(m_pGrid->Blaettere(0));
  LadeFormulare();
}

// Only moves the selection of the year box; the caller has to read m_nJahr from it afterwards.
void ZMVBestandsManagerDlg::WaehleJahrMitFormularen(const PtString& kategorie) {
  ZMVXMLDefinition* katalog = Katalog();
  const ZMV_Projects auswahl = ProjektAuswahl(m_pProjekt.Get());
  // The year whose categories the list shows, when it has the category's
  // forms; else the newest that has them.
  long jahr = 0;
  if (katalog && m_nKategorienJahr != 0 && HatFormulare(*katalog, auswahl, m_nKategorienJahr, kategorie))
    jahr = m_nKategorienJahr;
  else if (katalog)
    jahr = NeuestesJahrMitFormularen(*katalog, auswahl, kategorie);
  // Without such a year the newest of the list (after "Alle").
  int wahl = GetCount(kJahr) > 1 ? 1 : 0;
  for (int i = 1; i < GetCount(kJahr); ++i)
    if (jahr != 0 && GetLBText(kJahr, i).ToLong() == jahr) wahl = i;
  // With nothing but "Alle" in the box, or an empty box, this is position 0.
  SetCurSel(kJahr, wahl);
}

void ZMVBestandsManagerDlg::SpaltenAN(int modus) {
  // The mode indexes kBreiten, so a value outside the four rows has to stop here.
  if (modus < eAlle || modus > eStatistik) return;
  m_nSpaltenLayout = modus;
  // The mode is already noted at this point, because Zelle and LadeFormulare go by it even when
  // the widths have to wait for the grid.
  if (!m_pGrid || !m_bGridBereit) return;
  // Grid columns count from 1, the table from 0: mode 2, column 3 reads kBreiten[2][2], which is
  // 440.
  for (int spalte = 1; spalte <= 9; ++spalte) m_pGrid->SetColWidth(spalte, kBreiten[modus][spalte - 1]);
}

// A negative m_nPersFilterNr means that no employee is chosen, so 0 counts as a number. The check
// box can be used only with a chosen employee and a payroll project; its text and tick are brought
// up to date in either case.
void ZMVBestandsManagerDlg::FilterAnzeige(bool lohn) {
  const bool waehlbar = lohn && HatLohnProjekt(m_pMandant.Get()) && ProjektAuswahl(m_pProjekt.Get()).lohn != 0;
  ShowItem(kFilterWahl, waehlbar);
  EnableItem(kFilter, waehlbar && m_nPersFilterNr >= 0);
  const PtString nr(static_cast<long>(m_nPersFilterNr));
  SetItemText(kFilter, m_nPersFilterNr < 0 ? PtString("Kein Filter gesetzt.")
                                           : PtString("Filter auf AN: ") + nr + PtString(" ") + m_sPersFilterText);
  vakit::Unfehlbar(SetCheck(kFilter, m_bPersFilter ? 1 : 0));
}

void ZMVBestandsManagerDlg::LadeFormulare() {
  // The opening chooses year and category before the grid exists and
  // loads once, with the grid.
  if (!m_bGridBereit) return;
  // Shows the wait cursor until the method returns, on the early returns too.
  CWaitCursor warten;
  m_nSeiteAb = -1;  // the rows move
  m_pSet.Reset();
  TZMVFormularManager* manager = m_pProjekt ? m_pProjekt->GetManager() : nullptr;
  if (!manager) return;
  m_pSet.Reset(new TZMVFormularSet(manager));
  // The set is read a page of the grid's window at a time: the list counts
  // its forms and reads only the rows the grid shows. Sort column and
  // employee filter go into the query, so a page comes in its order.
  if (m_pGrid) {
    // The grid's columns by their form-set order; column 9 and none keep
    // the order.
    static constexpr int kMarker[] = {-1, 0, 2, 3, 4, 6, 7, 8, 9};
    // Column 5 ("bis") gives marker 6. Column 9 and values outside 1 to 8 give -1 without touching
    // the table, and no sort order is set. Column 4 shows "KJ/WJ" in the tax layout and so needs a
    // marker of its own.
    const int spalte = m_pGrid->m_nSortSpalte;
    int marker = spalte >= 1 && spalte <= 8 ? kMarker[spalte] : -1;
    if (spalte == 4 && m_nSpaltenLayout == eSteuer) marker = TZMVFormularSet::eSortKJ_WJ;
    if (marker >= 0)
      m_pSet->SetLadeSortierung(static_cast<TZMVFormularSet::SortMarker>(marker), m_pGrid->m_bAbsteigend != 0);
  }
  m_pSet->SetSeitenweise(BGridCtrl::kSichtbareZeilen);
  // The employee goes into the query only in the eArbeitnehmer layout and only while the filter is
  // switched on.
  if (m_nSpaltenLayout == eArbeitnehmer && m_bPersFilter && m_nPersFilterNr >= 0)
    m_pSet->SetLadeArbeitnehmer(m_nPersFilterNr);
  int rc = 0;
  if (m_sKategorie == kAlleLohn) {
    // kAlleLohn is an entry of this dialog and not a category of the catalogue, so it is replaced
    // by the year's main categories without "Finanzamt".
    ZMVXMLDefinition* katalog = Katalog();
    PtStringCSet kategorien;
    if (katalog) katalog->EnumHauptKategorien(m_nJahr, kategorien, &m_projekte);
    std::vector<PtString> lohn;
    for (const PtString& kategorie : kategorien)
      if (kategorie != "Finanzamt") lohn.push_back(kategorie);
    // Without a payroll category the list stays empty.
    if (!lohn.empty()) rc = m_pSet->Filter(m_nJahr, lohn);
  } else {
    PtString kategorie = m_sKategorie;
    rc = manager->GetFormularSet(m_pSet.InOut(), m_nJahr, kategorie);
  }
  // A set that could not be read is no list.
  if (rc != 0) m_pSet.Reset();
  // The count has to be stored before paging, because the last page depends on it. A failed read
  // counts as 0 rows.
  if (m_pDatenLink) m_pDatenLink->StoreRowCount(m_pSet ? m_pSet->GetNum() : 0);
  // A shorter list shows its last page.
  if (m_pGrid) vakit::Unfehlbar(m_pGrid->Blaettere(m_pGrid->GetErsteZeile()));
  Neuzeichnen();
}

void ZMVBestandsManagerDlg::Neuzeichnen() {
  if (!m_pGrid) return;
  // 1 marks an ascending column and -1 a descending one, the same values KopfAttribut gives as
  // text.
  m_pGrid->SetSortMark(m_pGrid->m_nSortSpalte, m_pGrid->m_bAbsteigend ? -1 : 1);
  m_pGrid->Redraw();
}

// Codes 9 and 10 with code2 0 ask for ascending and descending order; code 1 with another code2
// closes the dialog as OK. The answer is 1 for each event. Column and direction are kept in the
// grid, where LadeFormulare picks them up, so they have to be set before it runs.
int ZMVBestandsManagerDlg::GridEreignis(int code, int code2, int spalte, int) {
  if (code2 == 0 && (code == 9 || code == 10) && m_pGrid) {
    m_pGrid->m_bAbsteigend = code == 10 ? 1 : 0;
    m_pGrid->m_nSortSpalte = spalte;
    // The sorted list from its first page.
    vakit::Unfehlbar(m_pGrid->Blaettere(0));
    LadeFormulare();
  } else if (code == 1 && code2 != 0) {
    OnOK();
  }
  return 1;
}

PtString ZMVBestandsManagerDlg::KopfAttribut(int spalte) const {
  if (!m_pGrid || spalte != m_pGrid->m_nSortSpalte) return PtString("0");
  return PtString(m_pGrid->m_bAbsteigend ? "-1" : "1");
}

PtString ZMVBestandsManagerDlg::Zelle(int zeile, int spalte) const {
  if (zeile == 0) {
    // Asking for a heading drops the cached page, so the rows asked for after it are read anew.
    m_nSeiteAb = -1;
    const bool an = m_nSpaltenLayout == eArbeitnehmer, statistik = m_nSpaltenLayout == eStatistik;
    switch (spalte) {
      case 1: return PtString(an ? "AN-Nr" : statistik ? "Mandant-Nr" : "Nr");
      case 2: return PtString(an ? "AN Name" : statistik ? "Mandant Name" : "Name");
      case 3: return PtString("Formular");
      case 4: return PtString(m_nSpaltenLayout == eSteuer ? "KJ/WJ" : "von");
      case 5: return PtString("bis");
      case 6: return PtString("erstellt");
      case 7: return PtString("geändert");
      case 8: return PtString("gedruckt");
      case 9: return PtString("gesendet am");
      default: return PtString();
    }
  }
  if (spalte < 1 || spalte > 9) return PtString();
  // Row 1 is form 0 of the set.
  const long pos = zeile - 1;
  if (m_nSeiteAb < 0 || pos < m_nSeiteAb || pos >= m_nSeiteAb + static_cast<long>(m_seite.size())) LiesSeite(pos);
  // Tested again, because the read may have failed or brought fewer rows than the page holds; the
  // cell is then empty.
  if (m_nSeiteAb < 0 || pos < m_nSeiteAb || pos >= m_nSeiteAb + static_cast<long>(m_seite.size())) return PtString();
  return m_seite[static_cast<size_t>(pos - m_nSeiteAb)][static_cast<size_t>(spalte - 1)];
}

void ZMVBestandsManagerDlg::LiesSeite(long pos) const {
  // Invalid until the last line, so an early return leaves no half-filled page that Zelle would
  // take as good.
  m_nSeiteAb = -1;
  m_seite.clear();
  if (!m_pSet || pos < 0 || pos >= m_pSet->GetNum()) return;
  // The page of the grid's window that holds the row, in one read unit.
  const long ab = pos / BGridCtrl::kSichtbareZeilen * BGridCtrl::kSichtbareZeilen;
  // Integer division rounds down to the start of the page. If a page had 20 rows, form 47 would
  // give ab 40 and bis 60, or bis 50 in a set of 50 forms.
  const long bis = std::min<long>(ab + BGridCtrl::kSichtbareZeilen, m_pSet->GetNum());
  PtBase* base = m_pMandant ? m_pMandant->GetBase() : nullptr;
  PtReadUnit lesen(base);
  std::vector<std::shared_ptr<ZmvFormular>> saetze;
  std::vector<int64_t> notizen;
  for (long p = ab; p < bis; ++p) {
    std::shared_ptr<ZmvFormular> satz = m_pSet->GetSatz(p);
    if (!satz) break;  // a page that cannot be read shows no rows
    // Only set notes are asked for; a form without one gets empty texts below.
    if (satz->m_Notiz.IsSet()) notizen.push_back(satz->m_Notiz.GetOid());
    saetze.push_back(std::move(satz));
  }
  // The values the cells show of the notes, for the whole page at once.
  std::vector<int> nummern{TZMVFormular::kNotizName, TZMVFormular::kNotizVorname};
  // The year is wanted only where column 4 shows it; in the other layouts it is not read at all.
  if (m_nSpaltenLayout == eSteuer) nummern.push_back(TZMVFormular::kNotizErstellungsJahr);
  for (int slot = 0; slot < 10; ++slot) nummern.push_back(TZMVFormular::kNotizAN + slot);
  Notiz::Werte werte;
  // A note that cannot be read shows its record's columns alone.
  if (Notiz::LiesWerte(base, notizen, nummern, werte) != 0) werte.clear();
  // The messages of the page's forms, by one read for all of them; one
  // that cannot be read is said once and leaves the page's column 9 empty.
  if (!m_pEntgelt) m_pEntgelt = std::make_unique<ZMVEntgelt>(m_pProjekt.Get(), TMonatJahr(), false);
  // The status list is read below by the same index as saetze, so both have to keep one entry per
  // form in the same order. The pointers stay valid because saetze holds the records until the
  // method ends.
  std::vector<const ZmvFormular*> zeiger;
  for (const std::shared_ptr<ZmvFormular>& satz : saetze) zeiger.push_back(satz.get());
  std::vector<ZMVEntgelt::StatusStand> stati;
  m_pEntgelt->GetFormularStatus(zeiger, stati);
  ZMVXMLDefinition* katalog = Katalog();
  // The catalogue's names of the page's forms, each looked up once.
  std::map<uint32_t, PtString> namen;
  for (size_t z = 0; z < saetze.size(); ++z) {
    const ZmvFormular* satz = saetze[z].get();
    // The reference holds only until the next emplace_back, so a row has to be finished within its
    // own pass.
    std::array<PtString, 9>& zeile = m_seite.emplace_back();
    static const std::map<int, PtString> kKeine;
    // A form without a note, or with one that was not found, points to kKeine. It is static, so
    // the reference outlives this line, and wert then answers with empty texts.
    const auto it = satz->m_Notiz.IsSet() ? werte.find(satz->m_Notiz.GetOid()) : werte.end();
    const std::map<int, PtString>& notiz = it == werte.end() ? kKeine : it->second;
    const auto wert = [&](int nr) {
      const auto w = notiz.find(nr);
      return w == notiz.end() ? PtString() : w->second;
    };
    // The employee numbers of the slots; a slot that holds 0 is left out.
    for (int slot = 0; slot < 10; ++slot) {
      // A missing value is an empty text, which reads as 0 and is skipped like an empty slot.
      const auto nr = static_cast<uint32_t>(wert(TZMVFormular::kNotizAN + slot).ToInt64());
      if (nr == 0) continue;
      if (slot > 0) zeile[0] += PtString(",");
      zeile[0] += PtString(static_cast<unsigned long>(nr));
    }
    // Builds the same text as FormularNameVorname, but from the values read for the whole page
    // instead of asking each form.
    const PtString name = wert(TZMVFormular::kNotizName), vorname = wert(TZMVFormular::kNotizVorname);
    zeile[1] = vorname.IsEmpty() ? name : name + PtString(", ") + vorname;
    // m_ArbeitnehmerID is the number GetFormBezeichnung looks up. An empty name is kept as well,
    // so a number the catalogue does not know is asked for just once per page.
    const auto bekannt = namen.find(satz->m_ArbeitnehmerID);
    if (bekannt != namen.end()) {
      zeile[2] = bekannt->second;
    } else {
      if (katalog)
        vakit::Verwirf(katalog->GetFormBezeichnung(static_cast<long>(satz->m_ArbeitnehmerID), zeile[2]),
                       "a form the catalogue does not name shows no name");
      namen.emplace(satz->m_ArbeitnehmerID, zeile[2]);
    }
    const PtString& bezeichnung = zeile[2];
    // In the tax layout the column shows the year from the note instead of a date, and dashes for
    // the one form named here.
    if (m_nSpaltenLayout != eSteuer)
      zeile[3] = MonatJahr(satz->m_DatumVon);
    else
      zeile[3] = bezeichnung == "Betriebseröffnungsbogen" ? PtString("----") : wert(TZMVFormular::kNotizErstellungsJahr);
    zeile[4] = MonatJahr(satz->m_DatumBis);
    zeile[5] = MonatJahr(satz->m_DateErstellt);
    zeile[6] = MonatJahr(satz->m_DateGaendert);
    zeile[7] = MonatJahr(satz->m_DateGedruckt);
    // Column 9: the form's message.
    const ZMVFunc::FormularStatus status = stati[z].eStatus;
    // Leaves only column 9 empty, as the others are filled by now; a further column has to be set
    // above this line.
    if (status == ZMVFunc::eNichtErstellt || status == ZMVFunc::eErstellt) continue;
    PtString zeit;
    vakit::Verwirf(ZMVFunc::ConvertDateTimeToString(stati[z].datum, zeit),
                   "its answer only tells whether the day is 00");
    zeit.Trim();  // the text ends its line
    // A cancellation, provided or done, shows "ST " before its time, other messages the time
    // alone.
    zeile[8] = status == ZMVFunc::eStornierungBereitgestellt || status == ZMVFunc::eStorniert ? PtString("ST ") + zeit
                                                                                             : zeit;
  }
  // Set last: from here on Zelle serves the rows ab up to ab plus the size of m_seite from the
  // cache.
  m_nSeiteAb = ab;
}

// Answers 1 when a statistics order exists for the form, 2 when a message or its cancellation is
// provided, 3 when one is created but not provided, and 0 when neither check finds anything or the
// form is null. The statistics check comes first, so a form with both an order and a message
// answers 1.
int ZMVBestandsManagerDlg::GetLoeschSperre(TZMVFormular* formular) {
  if (!formular) return 0;
  ZMVEntgelt entgelt(m_pProjekt.Get(), TMonatJahr(), false);
  ZMVEStatistic statistik(nullptr, TMonatJahr());
  statistik.SetMandant(m_pMandant.Get());
  if (statistik.IsAuftragErstellt(formular)) return 1;
  bool bereitgestellt = false;
  if (entgelt.IsMeldungOderStornoErstellt(formular, bereitgestellt)) return bereitgestellt ? 2 : 3;
  return 0;
}
