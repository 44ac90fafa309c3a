/*
 * Builds and drives dialogs in which entries are picked from grids. CreateItem makes a grid for
 * each layout item that has an entry in m_listen; Verbinde, called once those items exist, gives a
 * grid its data link and sends its events to OnListenEreignis. A click on a head and a changed
 * search text both end in ZeigeListe, which the derived dialog overrides to refill the list. The
 * sort state lives in the grid, the search text in the dialog.
 */
#include "basis/zmvauswahldlg.h"

#include <algorithm>
#include <utility>

#include "basis/zmvdialogobjekte.h"
#include "vakit/ergebnis.h"

IMPLEMENT_DYNAMIC(ZMVAuswahlGrid, BGridCtrl)
IMPLEMENT_DYNAMIC(ZMVAuswahlDlg, ZMVBasisDialog)

ZMVAuswahlDlg::ZMVAuswahlDlg(const PtString& layout, CWnd* parent, std::vector<Liste> listen, bool suche)
    : ZMVBasisDialog(layout, parent), m_listen(std::move(listen)), m_bSuche(suche) {}

ZMVAuswahlDlg::~ZMVAuswahlDlg() {
  // The grids forget their links before the links go.
  for (const Liste& l : m_listen)
    if (ZMVAuswahlGrid* grid = GetAuswahlGrid(l.id)) grid->SetDataLink(nullptr);
}

const ZMVAuswahlDlg::Liste* ZMVAuswahlDlg::FindeListe(UINT id) const {
  const auto it = std::find_if(m_listen.begin(), m_listen.end(), [id](const Liste& l) { return l.id == id; });
  return it == m_listen.end() ? nullptr : &*it;
}

const MessageMap* ZMVAuswahlDlg::GetMessageMap() const {
  static const MessageMap map{ZMVBasisDialog::GetMessageMap(),
                              {BeiMeldung<ZMVAuswahlDlg>(kSuchen, BN_CLICKED, [](ZMVAuswahlDlg& d) {
                                vakit::Verwirf(d.OnSuchen(), "an unchanged search leaves the list as it is");
                              })}};
  return &map;
}

std::unique_ptr<CNItemBase> ZMVAuswahlDlg::CreateItem(const LayoutEintrag& e) {
  const Liste* liste = FindeListe(e.id);
  if (!liste) return ZMVBasisDialog::CreateItem(e);
  ZMVAuswahlGrid* grid = nullptr;
  std::unique_ptr<CNItemBase> item;
  if (liste->platzhalter) {
    item = ErzeugePlatzhalterGrid(grid, this);
  } else {
    auto neu = std::make_unique<ZMVAuswahlGrid>();
    grid = neu.get();
    item = std::move(neu);
  }
  // Applies to both kinds of grid, because ErzeugePlatzhalterGrid has set the pointer by now as
  // well.
  grid->SetMehrfachwahl(!liste->einzeln);
  return item;
}

ZMVAuswahlGrid* ZMVAuswahlDlg::Verbinde(UINT id, BGridLinkData* link, std::initializer_list<int> breiten) {
  if (m_bSuche) SetNotification(kSuche);
  ZMVAuswahlGrid* grid = GetAuswahlGrid(id);
  if (!grid) return nullptr;
  grid->Initialize();
  grid->SetDataLink(link);
  // Column 0 is left out: widths {80, 120} go to columns 1 and 2.
  int spalte = 1;
  for (const int breite : breiten) grid->SetColWidth(spalte++, breite);
  grid->SetZebra(true);
  // The id is captured so that one handler can tell several grids apart.
  grid->SetEreignis([this, id](int art, int flag, int sp) { return OnListenEreignis(id, art, flag, sp); });
  if (const Liste* liste = FindeListe(id); liste && liste->sortiert)
    grid->SetSortMark(grid->m_nSortSpalte, grid->m_bAbsteigend ? -1 : 1);
  return grid;
}

int ZMVAuswahlDlg::GewaehlteZeile(UINT id) const {
  std::vector<int> zeilen;
  const ZMVAuswahlGrid* grid = GetAuswahlGrid(id);
  if (!grid || grid->GetSelectedRows(zeilen) == 0) return 0;
  // Rows count from 1 and the heading row cannot be chosen, so 0 is free to mean no choice.
  return zeilen.front();
}

int ZMVAuswahlDlg::OnListenEreignis(UINT id, int art, int flag, int spalte) {
  if ((art == 9 || art == 10) && flag == 0) {
    const Liste* liste = FindeListe(id);
    ZMVAuswahlGrid* grid = GetAuswahlGrid(id);
    if (!liste || !liste->sortiert || !grid) return 0;
    // With column 2 sorted, event 10 on column 2 turns it descending; event 10 on column 3, or
    // event 9 on either, sorts ascending.
    grid->m_bAbsteigend = art == 10 && spalte == grid->m_nSortSpalte;
    grid->m_nSortSpalte = spalte;
    grid->SetSortMark(spalte, grid->m_bAbsteigend ? -1 : 1);
    ZeigeListe();
    return 1;
  }
  if (art == 1 && flag != 0) {
    OnOK();
    return 1;
  }
  return 0;
}

int ZMVAuswahlDlg::OnItemNotification(UINT id, int code) {
  if (!m_bSuche || id != kSuche || code != 13) return ZMVBasisDialog::OnItemNotification(id, code);
  return OnSuchen() ? 1 : 0;
}

bool ZMVAuswahlDlg::OnSuchen() {
  if (!m_bSuche) return false;
  const PtString text = GetItemText(kSuche);
  // m_sSuche starts empty, so a first search without text does not rebuild the list.
  if (text == m_sSuche) return false;
  SetSuchtext(text);
  return true;
}

void ZMVAuswahlDlg::SetSuchtext(const PtString& text) {
  // Stored before the list is shown, because ZeigeListe may read it through GetSuchtext.
  m_sSuche = text;
  ZeigeListe();
}
