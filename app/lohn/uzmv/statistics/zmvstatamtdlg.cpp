/*
 * Reads the office file into m_liste and serves it either as rows of a grid or, without a window,
 * by a search for an ID. ImportStatAdr has to run before a search can find anything; OnInitDialog
 * calls it itself, a caller without a window must do so first. Each import appends, so a second
 * one on the same object lists the offices twice. Grid rows count from 1 with the heading as row
 * 0, while m_liste counts from 0, and each access converts between the two.
 */
#include "statistics/zmvstatamtdlg.h"

#include <filesystem>

#include "instkonf/instkonf.h"
#include "trq/tcsvreader.h"

IMPLEMENT_DYNAMIC(StatAmtBGridCtrl, BGridCtrl)
IMPLEMENT_DYNAMIC(ZMVStatAmtDlg, ZMVBasisDialog)

ZMVStatAmtDlg::ZMVStatAmtDlg(CWnd* parent) : ZMVBasisDialog(PtString("*STATAUSW.RRC"), parent) {}

ZMVStatAmtDlg::~ZMVStatAmtDlg() = default;

// The grid's item is the one place where m_pGrid gets its value; it stays null without a window or
// without this item in the layout, which is why the other methods test it.
std::unique_ptr<CNItemBase> ZMVStatAmtDlg::CreateItem(const LayoutEintrag& e) {
  if (e.id == kListe) return ErzeugePlatzhalterGrid(m_pGrid, this);
  return ZMVBasisDialog::CreateItem(e);
}

BOOL ZMVStatAmtDlg::OnInitDialog() {
  const BOOL antwort = ZMVBasisDialog::OnInitDialog();
  SetWindowText(PtString("Statistische Landesämter"));
  if (m_pGrid) {
    m_pGrid->Initialize(0, 0, 0);
    m_pGrid->SetZebra(true);
    // The data link must stand before the import further down, which stores the row count in it.
    m_pDaten = MyZMVDataLink::MitZellen<&ZMVStatAmtDlg::Zelle>(this, 5);
    m_pGrid->SetDataLink(m_pDaten.get());
    m_pGrid->SetEreignis([this](int code, int, int) { return GridEreignis(code); });
    const int breiten[] = {347, 40, 70, 100, 20};
    for (int spalte = 1; spalte <= 5; ++spalte) {
      m_pGrid->SetColWidth(spalte, breiten[spalte - 1]);
      // The headings are centred, of the rows only the postcode.
      m_pGrid->SetColAusrichtung(spalte, 1, spalte == 2 ? 1 : 0);
    }
  }
  (void)ImportStatAdr();
  SendMessage(1025, 1, 0);
  UpdateData(false);
  return antwort;
}

int ZMVStatAmtDlg::GridEreignis(int code) {
  if (code != 1) return 0;
  OnOK();
  return 1;
}

void ZMVStatAmtDlg::OnOK() { ZMVBasisDialog::OnOK(); }

std::string ZMVStatAmtDlg::Dateipfad() {
  const PtString ordner = GetDestinationManager()->GetValue(PtString("allerleidata"), PtString());
  if (ordner.IsEmpty()) return std::string();
  return instkonf::JoinHostPath(ordner.Utf8(), "import\\zmv\\Statadr.csv");
}

int ZMVStatAmtDlg::ImportStatAdr() {
  const std::string pfad = Dateipfad();
  std::error_code ec;
  // The error_code overload answers false instead of throwing, so an unreachable folder and a
  // directory of this name count as a missing file too.
  if (pfad.empty() || !std::filesystem::is_regular_file(pfad, ec)) {
    AfxMessageBox(PtString("Import File nicht gefunden ") + PtString(pfad.empty() ? "import/zmv/Statadr.csv" : pfad),
                  MB_OK);
    return kDateiFehlt;
  }
  // One that cannot be measured is said by the reader below.
  if (const uintmax_t groesse = std::filesystem::file_size(pfad, ec); !ec && groesse > kMaxDatei) {
    // The limit is 1 << 20 = 1,048,576 bytes; a file of exactly this size is still read.
    AfxMessageBox(PtString("Die Datei ") + PtString(pfad) + PtString(" ist größer als 1 MB und wird nicht gelesen."),
                  MB_OK);
    return kDateiZuGross;
  }
  TCSVReader leser(pfad);
  leser.SetErsteImportZeile(1);
  // Read whole before the list takes them: a damaged file adds nothing.
  std::vector<StatAmt> neu;
  int rc = leser.GetFirst();
  for (; rc == 0; rc = leser.GetNext()) {
    StatAmt amt;
    // The file holds the ID before the state; the record the state first.
    const int ausDatei[7] = {0, 1, 2, 3, 4, 6, 5};
    // The index is the record's field, the value the file's: field 5 (kBundesland) comes from file
    // field 6, field 6 (kId) from file field 5. The reader's answer is dropped, so a short line
    // still becomes an office.
    for (int f = 0; f < 7; ++f) (void)leser.GetField(ausDatei[f], amt[static_cast<size_t>(f)]);
    neu.push_back(std::move(amt));
  }
  // kEnde is the one regular way out of the loop; with any other code the offices read so far are
  // discarded together with neu.
  if (rc != TCSVReader::kEnde) {
    AfxMessageBox(PtString("Die Datei ") + PtString(pfad) + PtString(" kann nicht gelesen werden (Zeile ") +
                      PtString(leser.GetZeile()) + PtString(")."),
                  MB_OK);
    return rc;
  }
  m_liste.insert(m_liste.end(), std::make_move_iterator(neu.begin()), std::make_move_iterator(neu.end()));
  if (m_pDaten) m_pDaten->StoreRowCount(static_cast<int>(m_liste.size()));
  if (m_pGrid) m_pGrid->Redraw();
  return 0;
}

// The names go behind whatever adresse already holds. With an empty adresse and the names "A" and
// "B" the result is "A B "; the closing blank keeps the names of a further office with the same ID
// apart.
int ZMVStatAmtDlg::GetStatAmtAdresse(const PtString& id, PtString& adresse, PtString& bundesland) const {
  int antwort = -1;
  for (const StatAmt& amt : m_liste) {
    if (amt[kId] != id) continue;
    antwort = 0;
    adresse += amt[kName1];
    if (!adresse.IsEmpty()) adresse += " ";
    adresse += amt[kName2];
    if (!amt[kName2].IsEmpty()) adresse += " ";
    bundesland = amt[kBundesland];
  }
  return antwort;
}

PtString ZMVStatAmtDlg::GetStatAmtAuswahl(PtString& name1, PtString& name2, PtString& zeile3, PtString& plz,
                                          PtString& ort, PtString& bundesland, PtString& id) const {
  PtString* felder[7] = {&name1, &name2, &zeile3, &plz, &ort, &bundesland, &id};
  for (PtString* f : felder) *f = PtString();
  std::vector<int> zeilen;
  if (m_pGrid && m_pGrid->GetSelectedRows(zeilen) > 0) {
    // Row 1 is position 0; the heading row would give -1 and is turned away by the range check.
    const int position = zeilen.front() - 1;
    if (position >= 0 && static_cast<size_t>(position) < m_liste.size())
      for (size_t f = 0; f < 7; ++f) *felder[f] = m_liste[static_cast<size_t>(position)][f];
  }
  return name1;
}

PtString ZMVStatAmtDlg::Zelle(int zeile, int spalte) const {
  if (spalte < 1 || spalte > 5) return PtString();
  if (zeile == 0) {
    static const char* const kKoepfe[] = {"Bezeichnung", "PLZ", "Ort", "Bundesland", "ID"};
    return PtString(kKoepfe[spalte - 1]);
  }
  // Rows are counted from 1, so with 16 offices row 16 is the last one filled and row 17 gives an
  // empty text.
  if (zeile < 1 || static_cast<size_t>(zeile) > m_liste.size()) return PtString();
  const StatAmt& amt = m_liste[static_cast<size_t>(zeile) - 1];
  switch (spalte) {
    case 1:
      return amt[kName1] + " " + amt[kName2];
    case 2:
      return amt[kPlz];
    case 3:
      return amt[kOrt];
    case 4:
      return amt[kBundesland];
    default:
      return amt[kId];
  }
}
