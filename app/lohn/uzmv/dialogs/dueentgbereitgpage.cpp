/*
 * Shows the provided messages of one month in two linked grids, persons above and the chosen
 * person's messages below. Aktualisiere drives the page: LadeMeldungen reads the rows,
 * LadeBereitgestellte and BildePersonen of the base class sort and group them, and ZeigeMeldungen
 * fills the lower list. The grids hold no data; their links call back into PersonenZelle and
 * MeldungsZelle, which read the current lists. The lower list merely points at rows the base class
 * owns, so it is emptied before a reload replaces them. The month comes from the view and has to
 * be set before loading.
 */
#include "dialogs/dueentgbereitgpage.h"

#include <cstdio>

#include "bbase/zmvtauftragreader.h"
#include "dialogs/zmvduemelddoc.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/zmvmandantendaten.h"
#include "prjzmvip/tworkitemdictionaryitem20.h"
#include "prjzmvip/tzmvproject.h"
#include "basis/zmvschale.h"
#include "trq/tauftrag.h"
#include "trq/tmandant.h"
#include "vakit/messagequeue.h"
#include "vakit/strmfmt.h"
#include "zmventgelt/zmventgelt.h"

IMPLEMENT_DYNAMIC(DUEEntgBereitgPage, DUEEntgBasisPage)

namespace {

struct SpalteBereit {
  const char* kopf;
  int breite;
};
// The column order is shared with the switch in PersonenZelle, and the link made in OnInitDialog
// states the count (6) separately; a new column needs all three changed. The widths add up to 756,
// within the 774 that OnSize gives the grid.
constexpr SpalteBereit kPersonenSpalten[] = {{"Mandant", 80}, {"Name", 210},    {"Personal", 80},
                                       {"Name", 210},   {"Vers.Nr.", 94}, {"Austritt", 82}};
constexpr SpalteBereit kMeldungsSpaltenBereit[] = {{"Schl.", 39}, {"Erläuterung Meldegrund", 594}, {"Kasse", 122}};

PtString NummerBereit(unsigned long n) {
  char buf[24];
  // 24 characters suffice even for a 64-bit number: 20 digits and the terminating zero.
  std::snprintf(buf, sizeof buf, "%lu", n);
  return PtString(buf);
}

// N is deduced from the column table, so the widths cannot run past it. Grid columns count from 1,
// table entries from 0: entry 0 sets the width of column 1.
template <size_t N>
void RichteEin(BGridCtrl* grid, BGridLinkData* link, const SpalteBereit (&spalten)[N]) {
  grid->Initialize(0, 0, 0);
  grid->SetDataLink(link);
  grid->SetZebra(true);
  for (size_t i = 0; i < N; ++i) grid->SetColWidth(static_cast<int>(i) + 1, spalten[i].breite);
}

}  // namespace

DUEEntgBereitgPage::DUEEntgBereitgPage(const PtString& layout, CWnd* parent, const TMonatJahr* monat,
                                       TZMVProject* projekt)
    : DUEEntgBasisPage(layout, parent, monat, projekt) {
  SetCaption(PtString("&Bereitgestellte ZMV-Meldungen"));
}

DUEEntgBereitgPage::~DUEEntgBereitgPage() {
  // The grids forget their links before the links go.
  if (DUEEntgBGridCtrl* g = GetPersonenGrid()) g->SetDataLink(nullptr);
  if (DUEEntgBGridCtrl* g = GetMeldungenGrid()) g->SetDataLink(nullptr);
  // The rows belong to the base class's m_Bereitgestellte; this drops the pointers and deletes
  // nothing.
  m_Meldungen.RemoveAll();
}

// Both lists must be created as DUEEntgBGridCtrl: GetPersonenGrid and GetMeldungenGrid find them
// by dynamic_cast and would answer null for another class.
std::unique_ptr<CNItemBase> DUEEntgBereitgPage::CreateItem(const LayoutEintrag& e) {
  if (e.id == kPersonen || e.id == kMeldungen) {
    auto grid = std::make_unique<DUEEntgBGridCtrl>();
    return grid;
  }
  return DUEEntgBasisPage::CreateItem(e);
}

void DUEEntgBereitgPage::TauscheDaten(bool bSave) {
  (void)bSave;
  Aktualisiere();
}

BOOL DUEEntgBereitgPage::OnInitDialog() {
  CNScrollPropertyPage::OnInitDialog();
  // The month is taken over first, because SetzeEbene reads the options for it and the query in
  // LadeMeldungen selects by it.
  if (m_pView) m_Monat = m_pView->GetMonat();
  SetzeEbene();

  if (DUEEntgBGridCtrl* personen = GetPersonenGrid()) {
    // Until the link exists, Aktualisiere leaves this grid alone, so an earlier reload does no
    // harm to it.
    m_pPersonenLink = std::make_unique<BGridLinkData>(0, 6);
    m_pPersonenLink->SetZellenWert([this](int row, int col, PtString& text) { return PersonenZelle(row, col, text); });
    RichteEin(personen, m_pPersonenLink.get(), kPersonenSpalten);
    // Codes 0 and 4 carry the person's row in wert and refresh the lower grid. Code 1 is the one
    // answered with 1.
    personen->SetEreignis([this](int code, int wert, int) {
      if (code == 0 || code == 4) (void)ZeigeMeldungen(wert);
      return code == 1 ? 1 : 0;
    });
  }
  if (DUEEntgBGridCtrl* meldungen = GetMeldungenGrid()) {
    m_pMeldungenLink = std::make_unique<BGridLinkData>(0, 3);
    m_pMeldungenLink->SetZellenWert([this](int row, int col, PtString& text) { return MeldungsZelle(row, col, text); });
    RichteEin(meldungen, m_pMeldungenLink.get(), kMeldungsSpaltenBereit);
    // The first load into the grids waits until both links are set, since choosing the first
    // person fills the lower grid as well.
    Aktualisiere();
  }
  UpdateData(false);
  return 1;
}

void DUEEntgBereitgPage::SetzeEbene() {
  // Test transmissions show their mark (layer 3); without readable options
  // the layout's own layer stays.
  ZMVEntgelt entgelt(m_pProject, m_Monat, false);
  ZMVOptionenGlobal* optionen = nullptr;
  if (m_pProject && entgelt.ReadOptionen(optionen) == 0 && optionen)
    SetItemLayer(optionen->m_TestuebertragungEEL == "1" ? 3 : 1);
  // ReadOptionen hands the options over to the caller. Deleting is also right after a failed read
  // that left the pointer null.
  delete optionen;
}

BOOL DUEEntgBereitgPage::OnSetActive() {
  CNScrollPropertyPage::OnSetActive();
  // The month may have changed while another page was shown.
  if (m_pView && !(m_pView->GetMonat() == m_Monat) && m_pMeldungenLink) {
    // A page without its link has not been set up yet and is loaded by OnInitDialog instead. The
    // month is stored before the reload, which queries by it.
    m_Monat = m_pView->GetMonat();
    Aktualisiere();
  }
  return 1;
}

BOOL DUEEntgBereitgPage::OnKillActive() {
  m_Meldungen.RemoveAll();
  const BOOL antwort = CNScrollPropertyPage::OnKillActive();
  return antwort;
}

void DUEEntgBereitgPage::OnSize(int breite, int hoehe) {
  (void)breite;
  // Both grids get the same height, with 10 units between them. At a height of 585, a is 250:
  // persons from 37 to 287, messages from 297 to 547.
  const int a = (hoehe - 85) / 2;
  MoveItem(kPersonen, -1, 37, 774, a);
  MoveItem(kMeldungen, -1, a + 47, 774, a);
}

// Answers 1 when text was set and 0 for a cell that does not exist. Row 0 is the header, so grid
// row 1 shows list entry 0.
int DUEEntgBereitgPage::PersonenZelle(int row, int col, PtString& text) const {
  if (row == 0) {
    if (col < 1 || col > 6) return 0;
    text = PtString(kPersonenSpalten[col - 1].kopf);
    return 1;
  }
  if (row > m_Personen.GetCount()) return 0;
  const auto* p = static_cast<const PersonEintrag*>(m_Personen.GetAt(row - 1));
  switch (col) {
    case 1: text = NummerBereit(p->m_nMandantNr); return 1;
    case 2: text = p->m_sMandantName; return 1;
    case 3: text = NummerBereit(p->m_nPersNr); return 1;
    case 4: text = p->m_sName; return 1;
    case 5: text = p->m_sVersNr; return 1;
    case 6:
      // Without a leaving date the cell is an empty text, not a formatted null date.
      text = p->m_Austritt.IsDate() ? StrmFmt::FormatDate(p->m_Austritt, DATE_STYLE_TTMMJJJJ) : PtString();
      return 1;
    default: return 0;
  }
}

// Works like PersonenZelle, on the messages of the chosen person.
int DUEEntgBereitgPage::MeldungsZelle(int row, int col, PtString& text) const {
  if (row == 0) {
    if (col < 1 || col > 3) return 0;
    text = PtString(kMeldungsSpaltenBereit[col - 1].kopf);
    return 1;
  }
  if (row > m_Meldungen.GetCount()) return 0;
  const auto* z = static_cast<const MeldungZeile*>(m_Meldungen.GetAt(row - 1));
  switch (col) {
    case 1: text = NummerBereit(z->m_nSchluessel); return 1;
    case 2: text = z->m_sGrund; return 1;
    case 3: text = z->m_sKasseBetrNr; return 1;
    default: return 0;
  }
}

// Collects the rows in m_Gelesen, from where LadeBereitgestellte takes them. The result is all or
// nothing: if the third client's query fails, the rows of the first two are dropped too, so no
// partial list passes for a complete one.
int DUEEntgBereitgPage::LadeMeldungen() {
  m_Gelesen.clear();
  RQManager* manager = GetCurrentRQManager();
  if (!manager) return -1;
  // One indexed query per client for both message forms, reading only what
  // the rows show; an empty client list selects nothing. The clients of
  // the window (the payroll module's list).
  std::vector<VerarbAuftragWerte> werte;
  for (uint32_t nr : m_pView ? m_pView->GetMandanten() : std::vector<uint32_t>{}) {
    TMandant* mandant = manager->GetMandantByNr(nr);
    // A client that is unknown, not open or without a database is passed over without a message
    // and does not stop the others.
    if (!mandant || !mandant->IsOpen() || !mandant->GetBase()) continue;
    if (const int rc = MonatsAbfrage({2060, 2080}, 1, nr).LadeWerte(mandant->GetBase(), kZeilenAttribute, werte)) {
      m_Gelesen.clear();
      return rc;
    }
    for (VerarbAuftragWerte& w : werte) {
      auto zeile = std::make_unique<MeldungZeile>();
      // FuelleZeile is static and knows no page, so the project is set here; Loeschen refuses a
      // row without one.
      zeile->m_pProject = m_pProject;
      FuelleZeile(w, mandant, *zeile);
      m_Gelesen.push_back(std::move(zeile));
    }
  }
  return 0;
}

void DUEEntgBereitgPage::Aktualisiere() {
  // Emptied first, because LadeBereitgestellte replaces the rows these pointers refer to.
  m_Meldungen.RemoveAll();
  // The code -1, which also stands for a missing workstation, stays silent; lower codes are
  // reported. The lists are rebuilt either way, and after a failure m_Gelesen is empty.
  if (const int rc = LadeMeldungen(); rc < -1)
    GetMessageQueue() << error << "Die bereitgestellten Meldungen konnten nicht gelesen werden (" << rc << ")."
                      << endl;
  (void)LadeBereitgestellte();
  BildePersonen();
  DUEEntgBGridCtrl* personen = GetPersonenGrid();
  DUEEntgBGridCtrl* meldungen = GetMeldungenGrid();
  if (personen && m_pPersonenLink) {
    personen->SetRowCount(m_Personen.GetCount());
    personen->Redraw();
  }
  if (personen && m_pPersonenLink && personen->GetRowCount() > 0) {
    // The first person is chosen and its messages shown.
    personen->SetCurSel(1, 0, 1);
    (void)ZeigeMeldungen(1);
    // ZeigeMeldungen has just set the row count. It can be 0 although the person exists, when the
    // filter there lets none of the messages through.
    if (meldungen && m_pMeldungenLink && meldungen->GetRowCount() > 0) meldungen->SetCurSel(1, 0, 1);
  } else if (meldungen && m_pMeldungenLink) {
    meldungen->SetRowCount(0);
    meldungen->Redraw();
  }
}

// Rows outside the person list, such as the header's 0, leave the lower list empty. The result is
// -1 in every case and tells nothing about success.
int DUEEntgBereitgPage::ZeigeMeldungen(int row) {
  m_Meldungen.RemoveAll();
  if (row >= 1 && row <= m_Personen.GetCount()) {
    // The ordering has to be set before the first AddSorted, which places each row by it.
    m_Meldungen.SetCompare(&VergleicheSchluessel);
    auto* person = static_cast<PersonEintrag*>(m_Personen.GetAt(row - 1));
    for (void* p : person->m_Zeilen.Items()) {
      auto* zeile = static_cast<MeldungZeile*>(p);
      // Deleted rows and those with key 51 are left out here but stay in the person's list, so a
      // person can appear above with no messages below.
      if (!zeile->m_bGeloescht && zeile->m_nSchluessel != 51) m_Meldungen.AddSorted(zeile);
    }
  }
  if (DUEEntgBGridCtrl* meldungen = GetMeldungenGrid(); meldungen && m_pMeldungenLink) {
    meldungen->SetRowCount(m_Meldungen.GetCount());
    meldungen->Redraw();
  }
  return -1;
}

// The pointers are valid until the next Aktualisiere; a caller that reloads in between must keep
// the object ids instead. Selected rows that are not in the list, such as the header, are skipped.
std::vector<MeldungZeile*> DUEEntgBereitgPage::GewaehlteZeilen() const {
  std::vector<MeldungZeile*> zeilen;
  DUEEntgBGridCtrl* meldungen = GetMeldungenGrid();
  std::vector<int> auswahl;
  if (!meldungen || meldungen->GetSelectedRows(auswahl) == 0) return zeilen;
  for (int r : auswahl)
    if (r >= 1 && r <= m_Meldungen.GetCount()) zeilen.push_back(static_cast<MeldungZeile*>(m_Meldungen.GetAt(r - 1)));
  return zeilen;
}
