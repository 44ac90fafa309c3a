/*
 * Shows the clients that qualify for the survey in a sortable grid and remembers the number of the
 * one picked. Opening the dialog and searching both run SelectMandanten, which queries, filters by
 * the user's rights, sorts and refreshes the grid. The grid keeps no data of its own: its cells
 * are read through the data link from m_mandanten, where grid row n is element n - 1 and row 0 is
 * the heading. The grid and its data link must therefore exist before the first query.
 */
#include "statistics/estatberpf.h"

#include <algorithm>

#include "protokern/protokern.h"
#include "trq/tmandant.h"
#include "vakit/ergebnis.h"

IMPLEMENT_DYNAMIC(BerpflichtBGridCtrl, BGridCtrl)
IMPLEMENT_DYNAMIC(ESTATBerPfDlg, ZMVBasisDialog)

ESTATBerPfDlg::ESTATBerPfDlg(CWnd* parent, TMandant* mandant)
    : ZMVBasisDialog(PtString("*ESTBERPFAUSW.RRC"), parent), m_mandant(RefAuf(mandant)) {}

ESTATBerPfDlg::~ESTATBerPfDlg() = default;

const MessageMap* ESTATBerPfDlg::GetMessageMap() const {
  static const MessageMap map{ZMVBasisDialog::GetMessageMap(),
                              {BeiMeldung<ESTATBerPfDlg>(kSuchen, BN_CLICKED, &ESTATBerPfDlg::OnSuchen)}};
  return &map;
}

std::unique_ptr<CNItemBase> ESTATBerPfDlg::CreateItem(const LayoutEintrag& e) {
  // Only the list's place in the layout gets the grid; other ids are left to the base class.
  // Without that entry m_pGrid stays null, which the methods here check for.
  if (e.id == kListe) return ErzeugePlatzhalterGrid(m_pGrid, this);
  return ZMVBasisDialog::CreateItem(e);
}

BOOL ESTATBerPfDlg::OnInitDialog() {
  const BOOL antwort = ZMVBasisDialog::OnInitDialog();
  SetWindowText(PtString("Mandantenauswahl"));
  if (m_pGrid) {
    m_pGrid->Initialize();
    m_pGrid->SetZebra(true);
    m_pDaten = MyZMVDataLink::MitZellen<&ESTATBerPfDlg::Zelle>(this, 2);
    m_pGrid->SetDataLink(m_pDaten.get());
    m_pGrid->SetEreignis([this](int code, int zeile, int spalte) { return GridEreignis(code, zeile, spalte); });
    m_pGrid->SetColWidth(1, 60);
    m_pGrid->SetColWidth(2, 270);
    for (int spalte = 1; spalte <= 2; ++spalte) m_pGrid->SetColAusrichtung(spalte, 1, 0);
  }
  SetNotification(kSuche);
  vakit::Verwirf(SelectMandanten(PtString()), "a failed query says so in a message; the list stays empty");
  SendMessage(1025, 1, 0);
  UpdateData(false);
  return antwort;
}

// Examples: "12-34" is tested as "1234" and passes, while "007" reads back as "7" and fails. The
// limit of 18 digits keeps the value within 64 bits.
bool ESTATBerPfDlg::IsPlainNumber(const PtString& text) {
  PtString ohne = text;
  if (const int strich = ohne.Find('-'); strich >= 0) ohne.Cut(strich, 1);
  if (ohne.IsEmpty() || !ohne.IsNumber() || ohne.Len() > 18) return false;
  return PtString(static_cast<long>(ohne.ToInt64())) == ohne;
}

// "100;Abel,200-300" gives three alternatives: the number equal to 100, names matching "Abel*",
// and numbers from 200 to 300.
void ESTATBerPfDlg::AddFilterConditions(const PtString& suche, MandantQuery& query) {
  PtString token;
  const auto nimm = [&] {
    PtString t = token;
    // The token is emptied before any return, so the next one starts fresh. Blank tokens, as in
    // "100;;200", leave before Oder() and add no alternative.
    token.Empty();
    t.Trim();
    if (t.IsEmpty()) return;
    query.Oder();
    const int strich = t.Find('-');
    if (strich < 0) {
      if (IsPlainNumber(t))
        query.Setm_KurzBezeichnung(t, MandantQuery::kGleich);
      else
        query.Setm_Name(t + "*", MandantQuery::kGleich);
      return;
    }
    // One side may be missing: "200-" sets only the lower bound and "-300" only the upper. In
    // "100-Meier" one part is no number, so both bounds go to the name.
    PtString von = t.Left(strich), bis = t.Copy(strich + 1);
    von.Trim();
    bis.Trim();
    // Numbers only when every part given is one.
    const bool zahl = (von.IsEmpty() || IsPlainNumber(von)) && (bis.IsEmpty() || IsPlainNumber(bis)) &&
                      !(von.IsEmpty() && bis.IsEmpty());
    const auto setze = [&](const PtString& wert, int op) {
      if (zahl)
        query.Setm_KurzBezeichnung(wert, op);
      else
        query.Setm_Name(wert + "*", op);
    };
    if (!von.IsEmpty()) setze(von, MandantQuery::kMindestens);
    if (!bis.IsEmpty()) setze(bis, MandantQuery::kHoechstens);
  };
  for (int i = 0; i < suche.Len(); ++i) {
    if (suche[i] == ';' || suche[i] == ',')
      nimm();
    else
      token += suche[i];
  }
  // The last token has no separator behind it and would be lost without this call.
  nimm();
}

void ESTATBerPfDlg::NurErhebungsFirmen(MandantQuery& query) {
  query.Setm_Typ(0, MandantQuery::kUngleich);
  MandantenProjektQuery projekte;
  projekte.Setm_Projekt(7);
  projekte.Setm_Projekt(20);
  query.Setm_objSetMandantenProjekt(projekte);
}

int ESTATBerPfDlg::SelectMandanten(const PtString& suche) {
  if (!m_pGrid || !m_pDaten) return -3;
  // Emptied before the query, so a failure leaves no old rows; sorting and the row count below run
  // in either case.
  m_mandanten.clear();
  RQManager* platz = GetCurrentRQManager();
  PtBase* global = platz ? platz->GetGlobalBase() : nullptr;
  MandantQuery query;
  NurErhebungsFirmen(query);
  if (!suche.IsEmpty()) AddFilterConditions(suche, query);
  std::vector<MandantQuery::Zeile> gefunden;
  const int rc = query.Run(global, gefunden);
  if (rc == 0) {
    std::vector<unsigned long> nummern;
    for (const auto& z : gefunden) nummern.push_back(z.nr);
    PtBase* base = m_mandant ? m_mandant->GetBase() : global;
    nummern = VuroFilterMandant(base, nummern, PtString("Lohn"));
    // Works on what the first call left over, so a client must pass for both programs to be
    // listed.
    nummern = VuroFilterMandant(base, nummern, PtString("ZMV"));
    for (auto& z : gefunden)
      if (std::find(nummern.begin(), nummern.end(), z.nr) != nummern.end()) m_mandanten.push_back(std::move(z));
  } else {
    AfxMessageBox(PtString("Die Mandanten können nicht gelesen werden (Fehler ") + PtString(static_cast<long>(rc)) +
                      ").",
                  MB_OK | MB_ICONSTOP);
  }
  SortMandanten();
  m_pGrid->SetRowCount(static_cast<int>(m_mandanten.size()));
  // Row 1 is the first client, as row 0 is the heading.
  m_pGrid->SetCurSel(m_mandanten.empty() ? -1 : 1);
  return rc;
}

void ESTATBerPfDlg::SortMandanten() {
  if (!m_pGrid || !m_pDaten) return;
  const bool nachName = m_pGrid->m_nSortSpalte == 2;
  const bool ab = m_pGrid->m_bAbsteigend;
  // Equal names, compared without case, are ordered by number in the same direction: "Abel" 5 and
  // "ABEL" 3 come as 3, 5 ascending and 5, 3 descending. Both directions use a strict comparison,
  // which std::stable_sort requires.
  std::stable_sort(m_mandanten.begin(), m_mandanten.end(), [&](const auto& x, const auto& y) {
    if (nachName) {
      const int c = x.name.CompareNoCase(y.name);
      if (c != 0) return ab ? c > 0 : c < 0;
    }
    return ab ? x.nr > y.nr : x.nr < y.nr;
  });
  m_pDaten->StoreRowCount(static_cast<int>(m_mandanten.size()));
  m_pGrid->SetSortMark(m_pGrid->m_nSortSpalte, ab ? -1 : 1);
  m_pGrid->Redraw();
}

unsigned long ESTATBerPfDlg::NrDerZeile(int zeile) const {
  // The heading and rows past the end give 0, the value that stands for no choice.
  if (zeile < 1 || static_cast<size_t>(zeile) > m_mandanten.size()) return 0;
  return m_mandanten[static_cast<size_t>(zeile) - 1].nr;
}

PtString ESTATBerPfDlg::Zelle(int zeile, int spalte) const {
  if (zeile == 0) return spalte == 1 ? PtString("Nr") : spalte == 2 ? PtString("Bezeichnung") : PtString();
  if (zeile < 1 || static_cast<size_t>(zeile) > m_mandanten.size()) return PtString();
  const MandantQuery::Zeile& z = m_mandanten[static_cast<size_t>(zeile) - 1];
  return spalte == 1 ? PtString(static_cast<long>(z.nr)) : spalte == 2 ? z.name : PtString();
}

int ESTATBerPfDlg::GridEreignis(int code, int zeile, int spalte) {
  if ((code == 9 || code == 10) && zeile == 0 && m_pGrid) {
    // The number is read before sorting, because afterwards the selected row may show another
    // client.
    const unsigned long nr = NrDerZeile([&] {
      std::vector<int> z;
      return m_pGrid->GetSelectedRows(z) > 0 ? z.front() : 0;
    }());
    // Must come before the sort column is changed. Code 10 on column 2 while column 1 is sorted
    // gives ascending order; code 10 on column 2 again gives descending.
    m_pGrid->m_bAbsteigend = code == 10 && m_pGrid->m_nSortSpalte == spalte;
    m_pGrid->m_nSortSpalte = spalte;
    SortMandanten();
    // The chosen client stays chosen.
    for (size_t i = 0; i < m_mandanten.size(); ++i)
      if (nr != 0 && m_mandanten[i].nr == nr) m_pGrid->SetCurSel(static_cast<int>(i) + 1);
    return 1;
  }
  if (code == 0 || code == 4) {
    UpdateData(true);
    m_nSelected = NrDerZeile(zeile);
    return 1;
  }
  if (code == 1) {
    OnOK();
    return 1;
  }
  return 0;
}

void ESTATBerPfDlg::OnSuchen() {
  const PtString suche = GetItemText(kSuche);
  // An unchanged text starts no new query. m_sSuche begins empty, matching the unfiltered list
  // from opening.
  if (suche == m_sSuche) return;
  m_sSuche = suche;
  vakit::Verwirf(SelectMandanten(suche), "a failed query says so in a message; the list stays empty");
}

int ESTATBerPfDlg::OnItemNotification(UINT id, int code) {
  if (id == kSuche && code == 13) {
    // Compared before OnSuchen, which stores the new text and would make both equal.
    const bool neu = GetItemText(kSuche) != m_sSuche;
    OnSuchen();
    return neu ? 1 : 0;
  }
  return 0;
}

void ESTATBerPfDlg::OnOK() {
  UpdateData(true);
  std::vector<int> zeilen;
  // Taken afresh from the grid, since a sort or search may have changed the rows since the last
  // click. It has to be set before the base class handles OK.
  m_nSelected = m_pGrid && m_pGrid->GetSelectedRows(zeilen) > 0 ? NrDerZeile(zeilen.front()) : 0;
  ZMVBasisDialog::OnOK();
}
