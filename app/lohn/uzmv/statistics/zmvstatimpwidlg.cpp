/*
 * Loads the economic sectors from the classification file and shows those that contain a search
 * text, in file order or reversed. The texts belong to m_alle; m_gezeigt holds pointers into it,
 * one for each grid row, and both Zelle and GetWirtschaftszweig go through it, so the row shown
 * and the row picked mean the same sector. After each load the filter has to run again, as
 * OnInitDialog does with ZeigeListe.
 */
#include "statistics/zmvstatimpwidlg.h"

#include <filesystem>

#include "instkonf/instkonf.h"
#include "trq/tcsvreader.h"
#include "vakit/ergebnis.h"

IMPLEMENT_DYNAMIC(ZMVStatImpWiDlg, ZMVAuswahlDlg)

ZMVStatImpWiDlg::ZMVStatImpWiDlg(CWnd* parent)
    : ZMVAuswahlDlg(PtString("*WIZWAUSW.RRC"), parent,
                    {Liste{.id = kListe, .platzhalter = true, .einzeln = true, .sortiert = true}}, true) {}

BOOL ZMVStatImpWiDlg::OnInitDialog() {
  const BOOL antwort = ZMVAuswahlDlg::OnInitDialog();
  SetWindowText(PtString("Wirtschaftszweige"));
  // The link comes first: Verbinde hands it to the grid, and ApplyFilter stores the row count in
  // it.
  m_pDaten = MyZMVDataLink::MitZellen<&ZMVStatImpWiDlg::Zelle>(this, 1);
  if (ZMVAuswahlGrid* grid = Verbinde(kListe, m_pDaten.get(), {577})) grid->SetColAusrichtung(1, 1, 0);
  vakit::Verwirf(LoadWirtschaftszweige(), "a missing or unreadable file has its message; the list stays empty");
  ZeigeListe();
  SendMessage(1025, 1, 0);
  UpdateData(false);
  return antwort;
}

std::string ZMVStatImpWiDlg::Dateipfad() {
  const PtString ordner = GetDestinationManager()->GetValue(PtString("allerleidata"), PtString());
  if (ordner.IsEmpty()) return std::string();
  return instkonf::JoinHostPath(ordner.Utf8(), "import\\zmv\\WZ2003-Gliederung.csv");
}

int ZMVStatImpWiDlg::LoadWirtschaftszweige() {
  // The pointers go before the texts they point to. Clearing both here also means that a failed
  // load leaves no sectors of an earlier one.
  m_gezeigt.clear();
  m_alle.clear();
  const std::string pfad = Dateipfad();
  std::error_code ec;
  if (pfad.empty() || !std::filesystem::is_regular_file(pfad, ec)) {
    AfxMessageBox(PtString("Import File nicht gefunden ") +
                  PtString(pfad.empty() ? "import/zmv/WZ2003-Gliederung.csv" : pfad));
    return kDateiFehlt;
  }
  TCSVReader leser(pfad);
  leser.SetErsteImportZeile(1);
  std::vector<PtString> neu;
  int rc = leser.GetFirst();
  for (; rc == 0; rc = leser.GetNext()) {
    PtString text;
    vakit::Verwirf(leser.GetField(2, text), "a short record is an empty sector");
    neu.push_back(std::move(text));
  }
  if (rc != TCSVReader::kEnde) {
    AfxMessageBox(PtString("Die Datei ") + PtString(pfad) + PtString(" kann nicht gelesen werden (Zeile ") +
                  PtString(leser.GetZeile()) + PtString(")."));
    return rc;
  }
  m_alle = std::move(neu);
  return 0;
}

// An entry is compared, case included, with the last one shown, not with its neighbour in the
// file. From "Bau", "Bau", "Handel", "Bau" an empty search shows "Bau", "Handel", "Bau"; the
// search "ba" shows "Bau" once, because the skipped "Handel" does not change zuletzt.
void ZMVStatImpWiDlg::ApplyFilter(bool absteigend, const PtString& suche) {
  m_gezeigt.clear();
  PtString gross = suche;
  gross.ToUpper();
  const PtString* zuletzt = nullptr;
  const auto nimm = [&](const PtString& e) {
    if (zuletzt && *zuletzt == e) return;
    PtString text = e;
    text.ToUpper();
    if (!gross.IsEmpty() && text.Find(gross) < 0) return;
    m_gezeigt.push_back(&e);
    zuletzt = &e;
  };
  if (absteigend)
    for (auto it = m_alle.rbegin(); it != m_alle.rend(); ++it) nimm(*it);
  else
    for (const PtString& e : m_alle) nimm(e);
  // Every shown entry gets its row, also the last.
  if (m_pDaten) m_pDaten->StoreRowCount(static_cast<int>(m_gezeigt.size()));
  if (ZMVAuswahlGrid* grid = GetGrid()) {
    grid->SetSortMark(grid->m_nSortSpalte, absteigend ? -1 : 1);
    // The first sector stands in row 1 below the heading; an empty result has no row to select and
    // passes -1.
    grid->SetCurSel(m_gezeigt.empty() ? -1 : 1);
    grid->Redraw();
  }
}

void ZMVStatImpWiDlg::ZeigeListe() {
  // Without a grid there is no sort direction to ask for, and the list runs in file order.
  const ZMVAuswahlGrid* grid = GetGrid();
  ApplyFilter(grid && grid->m_bAbsteigend, GetSuchtext());
}

PtString ZMVStatImpWiDlg::GetWirtschaftszweig() const {
  const int zeile = GewaehlteZeile(kListe);
  // The check catches no selection, the heading row and a row number beyond the filtered list.
  if (zeile < 1 || static_cast<size_t>(zeile) > m_gezeigt.size()) return PtString();
  return *m_gezeigt[static_cast<size_t>(zeile) - 1];
}

PtString ZMVStatImpWiDlg::Zelle(int zeile, int spalte) const {
  if (spalte != 1) return PtString();
  if (zeile == 0) return PtString("Bezeichnung");
  if (zeile < 1 || static_cast<size_t>(zeile) > m_gezeigt.size()) return PtString();
  return *m_gezeigt[static_cast<size_t>(zeile) - 1];
}
