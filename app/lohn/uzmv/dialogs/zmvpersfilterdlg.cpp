/*
 * Shows the employees found in a client's stored forms in a two-column grid and keeps the number
 * and name of the confirmed one for the caller. LadeListe builds and sorts the form set, and
 * Zaehle then passes its size to the data link and redraws. The grid pulls its texts through
 * Zelle, which reads the set on demand, so a change to the set needs Zaehle after it. OnOK copies
 * the choice into plain members, so GetAuswahl needs neither grid nor set.
 */
#include "dialogs/zmvpersfilterdlg.h"

#include "dialogs/zmvbestandsmanagerdlg.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularmanager.h"
#include "formzmv/tzmvformularset.h"
#include "prjzmvip/tzmvproject.h"
#include "basis/zmvdienste.h"
#include "trq/tmandant.h"
#include "zmvxml/zmvxml.h"

IMPLEMENT_DYNAMIC(PersGridCtrl, BGridCtrl)
IMPLEMENT_DYNAMIC(ZMVPersFilterDlg, ZMVBasisDialog)

ZMVPersFilterDlg::ZMVPersFilterDlg(CWnd* parent, TMandant* mandant)
    : ZMVBasisDialog(PtString("*ANAUSW.RRC"), parent), m_pMandant(RefAuf(mandant)) {}

ZMVPersFilterDlg::~ZMVPersFilterDlg() {
  // The link goes before the set because its cell function reads the set through this dialog.
  m_pDaten.reset();
  m_pSet.Reset();
  m_pMandant.Reset();
}

const MessageMap* ZMVPersFilterDlg::GetMessageMap() const {
  static const MessageMap map{ZMVBasisDialog::GetMessageMap(),
                              {BeiMeldung<ZMVPersFilterDlg>(kSuchen, BN_CLICKED, &ZMVPersFilterDlg::OnSuchen)}};
  return &map;
}

// Fills m_pGrid when the layout has item 1001; without that item it stays null, hence the tests
// for it elsewhere.
std::unique_ptr<CNItemBase> ZMVPersFilterDlg::CreateItem(const LayoutEintrag& e) {
  if (e.id == kListe) return ErzeugePlatzhalterGrid(m_pGrid, this);
  return ZMVBasisDialog::CreateItem(e);
}

BOOL ZMVPersFilterDlg::OnInitDialog() {
  CWaitCursor warten;
  ZMVBasisDialog::OnInitDialog();
  SetWindowText(PtString("Arbeitnehmer Filter setzen"));
  if (m_pGrid) {
    m_pGrid->Initialize();
    m_pGrid->SetZebra(true);
    m_pDaten = MyZMVDataLink::MitZellen<&ZMVPersFilterDlg::Zelle>(this, 2);
    m_pGrid->SetDataLink(m_pDaten.get());
    m_pGrid->SetEreignis([this](int code, int flag, int spalte) { return GridEreignis(code, flag, spalte); });
    m_pGrid->SetColWidth(1, 60);
    m_pGrid->SetColWidth(2, 260);
    // Has to be set before LadeListe, whose Sortiere takes column and direction from the grid.
    m_pGrid->m_nSortSpalte = 1;
    m_pGrid->m_bAufsteigend = true;
  }
  SetNotification(kSuche);
  LadeListe();
  Zaehle();
  EnableItem(kFreigabe, true);
  return 1;
}

void ZMVPersFilterDlg::LadeListe() {
  ++m_nAufbauten;
  // Dropped first, so that an early return below leaves an empty list and not the previous one.
  m_pSet.Reset();
  TRef<TZMVProject> projekt(ProjektVon(m_pMandant.Get()));
  TZMVFormularManager* manager = projekt ? projekt->GetManager() : nullptr;
  ZMVXMLDefinition* katalog = projekt ? projekt->GetXMLDefinition() : nullptr;
  if (!manager || !katalog) return;
  // The employees of the employee forms, which the filter narrows: the
  // payroll's categories but the statistics offices', whose forms name a
  // client where the others name an employee.
  const ZMV_Projects auswahl = ProjektAuswahl(projekt.Get());
  PtStringCSet kategorien;
  katalog->EnumHauptKategorien(0, kategorien, &auswahl);
  for (PtString kategorie : kategorien) {
    PtString element;
    if (katalog->GetProjectName(kategorie, element) != 0 || element != "lohn" ||
        ZMVXMLDefinition::Text2Kategorie(kategorie) == ZMVXMLDefinition::eStatistischeAemter)
      continue;
    if (manager->GetFormularSetMultiCategories(m_pSet.InOut(), 0, kategorie) != 0) {
      // A list that could not be read is none.
      m_pSet.Reset();
      return;
    }
  }
  if (!m_pSet) return;
  // Reduces the set to one form per employee; the sort then orders what is left.
  m_pSet->SetFilterANList();
  Sortiere();
}

void ZMVPersFilterDlg::Sortiere() {
  if (!m_pSet || !m_pGrid) return;
  const auto marker = m_pGrid->m_nSortSpalte == 2 ? TZMVFormularSet::eSortName : TZMVFormularSet::eSortANKey;
  (void)m_pSet->SortSpalte(marker, !m_pGrid->m_bAufsteigend);
}

void ZMVPersFilterDlg::Zaehle() {
  // A missing set counts as 0 rows, which leaves just the header.
  if (m_pDaten) m_pDaten->StoreRowCount(m_pSet ? m_pSet->GetNum() : 0);
  if (m_pGrid) {
    m_pGrid->SetSortMark(m_pGrid->m_nSortSpalte, m_pGrid->m_bAufsteigend ? 1 : -1);
    m_pGrid->Redraw();
  }
}

int ZMVPersFilterDlg::GridEreignis(int code, int flag, int spalte) {
  if ((code == 9 || code == 10) && flag == 0) {
    if (m_pGrid) {
      // Code 9 is ascending, 10 descending: code 10 on column 2 sorts by name backwards and sets
      // the mark to -1.
      m_pGrid->m_bAufsteigend = code == 9;
      m_pGrid->m_nSortSpalte = spalte;
    }
    Sortiere();
    Zaehle();
    return 1;
  }
  if (code == 1 && flag != 0) {
    OnOK();
    return 1;
  }
  return 0;
}

int ZMVPersFilterDlg::OnItemNotification(UINT id, int code) {
  if (id == kSuche && code == 13) {
    OnSuchen();
    return 1;
  }
  return 0;
}

void ZMVPersFilterDlg::OnSuchen() {
  CWaitCursor warten;
  const PtString suche = GetItemText(kSuche);
  if (suche == m_sSuche) return;
  m_sSuche = suche;
  // The set is built anew because the new text must search the full list, not the rows the last
  // text left.
  LadeListe();
  // The search text reaches the set as a value only.
  if (m_pSet) m_pSet->SetFilterAN(m_sSuche);
  Zaehle();
}

PtString ZMVPersFilterDlg::Zelle(int zeile, int spalte) const {
  if (zeile == 0) return spalte == 1 ? PtString("Nr") : spalte == 2 ? PtString("Bezeichnung") : PtString();
  TRef<TObject> obj;
  // Grid row 0 is the header, so row 1 shows set index 0.
  if (!m_pSet || spalte < 1 || spalte > 2 || m_pSet->GetAt(obj.Out(), zeile - 1) != 0) return PtString();
  auto* f = dynamic_cast<TZMVFormular*>(obj.Get());
  if (!f) return PtString();
  return spalte == 1 ? FormularNummern(*f) : FormularNameVorname(*f);
}

void ZMVPersFilterDlg::OnOK() {
  std::vector<int> zeilen;
  TRef<TObject> obj;
  // Only the first selected row counts. With none selected, or a number that cannot be read, m_nNr
  // stays -1 and the dialog still closes.
  if (m_pSet && m_pGrid && m_pGrid->GetSelectedRows(zeilen) > 0 && m_pSet->GetAt(obj.Out(), zeilen.front() - 1) == 0) {
    unsigned long nr = 0;
    if (auto* f = dynamic_cast<TZMVFormular*>(obj.Get()); f && f->GetAN(0, nr) == 0) {
      m_nNr = static_cast<int>(nr);
      m_sText = FormularNameVorname(*f);
    }
  }
  ZMVBasisDialog::OnOK();
}

void ZMVPersFilterDlg::GetAuswahl(int* nr, PtString* text) const {
  if (nr) *nr = m_nNr;
  if (text) *text = m_sText;
}
