#include "statistics/zmvstatimpwidlg.h"

#include <filesystem>

#include "instkonf/instkonf.h"
#include "trq/tcsvreader.h"

IMPLEMENT_DYNAMIC(StatImpWiZwBGridCtrl, BGridCtrl)
IMPLEMENT_DYNAMIC(ZMVStatImpWiDlg, ZMVBasisDialog)

ZMVStatImpWiDlg::ZMVStatImpWiDlg(CWnd* parent) : ZMVBasisDialog(PtString("*WIZWAUSW.RRC"), parent) {}

ZMVStatImpWiDlg::~ZMVStatImpWiDlg() = default;

const MessageMap* ZMVStatImpWiDlg::GetMessageMap() const {
  static const MessageMap map{ZMVBasisDialog::GetMessageMap(),
                              {BeiMeldung<ZMVStatImpWiDlg>(kSuchen, BN_CLICKED, &ZMVStatImpWiDlg::OnSuchen)}};
  return &map;
}

std::unique_ptr<CNItemBase> ZMVStatImpWiDlg::CreateItem(const LayoutEintrag& e) {
  if (e.id == kListe) return ErzeugePlatzhalterGrid(m_pGrid, this);
  return ZMVBasisDialog::CreateItem(e);
}

BOOL ZMVStatImpWiDlg::OnInitDialog() {
  const BOOL antwort = ZMVBasisDialog::OnInitDialog();
  SetWindowText(PtString("Wirtschaftszweige"));
  if (m_pGrid) {
    m_pGrid->Initialize();
    m_pGrid->SetZebra(true);
    m_pDaten = MyZMVDataLink::MitZellen<&ZMVStatImpWiDlg::Zelle>(this, 1);
    m_pGrid->SetDataLink(m_pDaten.get());
    m_pGrid->SetEreignis([this](int code, int zeile, int spalte) { return GridEreignis(code, zeile, spalte); });
    m_pGrid->SetColWidth(1, 577);
    m_pGrid->SetColAusrichtung(1, 1, 0);
  }
  SetNotification(kSuche);
  (void)LoadWirtschaftszweige();
  ApplyFilter(false, m_sSuche);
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
    (void)leser.GetField(2, text);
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
  if (m_pGrid) {
    m_pGrid->SetSortMark(m_nSortSpalte, absteigend ? -1 : 1);
    m_pGrid->SetCurSel(m_gezeigt.empty() ? -1 : 1);
    m_pGrid->Redraw();
  }
}

void ZMVStatImpWiDlg::OnSuchen() {
  const PtString suche = GetItemText(kSuche);
  if (suche == m_sSuche) return;
  m_sSuche = suche;
  ApplyFilter(m_bAbsteigend, m_sSuche);
}

int ZMVStatImpWiDlg::OnItemNotification(UINT id, int code) {
  if (id != kSuche || code != 13) return 0;
  OnSuchen();
  return 1;
}

int ZMVStatImpWiDlg::GridEreignis(int code, int zeile, int spalte) {
  if ((code == 9 || code == 10) && zeile == 0) {
    m_bAbsteigend = code == 10 && spalte == m_nSortSpalte;
    m_nSortSpalte = spalte;
    ApplyFilter(m_bAbsteigend, m_sSuche);
    return 1;
  }
  if (code == 1) {
    OnOK();
    return 1;
  }
  return 0;
}

PtString ZMVStatImpWiDlg::GetWirtschaftszweig() const {
  std::vector<int> zeilen;
  if (!m_pGrid || m_pGrid->GetSelectedRows(zeilen) == 0) return PtString();
  const int zeile = zeilen.front();
  if (zeile < 1 || static_cast<size_t>(zeile) > m_gezeigt.size()) return PtString();
  return *m_gezeigt[static_cast<size_t>(zeile) - 1];
}

PtString ZMVStatImpWiDlg::Zelle(int zeile, int spalte) const {
  if (spalte != 1) return PtString();
  if (zeile == 0) return PtString("Bezeichnung");
  if (zeile < 1 || static_cast<size_t>(zeile) > m_gezeigt.size()) return PtString();
  return *m_gezeigt[static_cast<size_t>(zeile) - 1];
}
