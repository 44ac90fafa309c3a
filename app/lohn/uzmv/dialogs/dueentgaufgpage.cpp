/*
 * Shows a month's transmission files in an upper grid and the messages of the selected files in a
 * lower one. LadeDateien reads the files into owned rows, FiltereDateien lists pointers to those
 * that pass, and ZeigeMeldungen reads the messages of the rows selected in the grid. Aktualisiere
 * runs this chain in order, because each step relies on the one before. The grids hold no text
 * themselves but fetch it cell by cell through callbacks into the current lists, so a list and its
 * grid's row count must change together.
 */
#include "dialogs/dueentgaufgpage.h"

#include <cstdio>
#include <cstdlib>

#include "bbase/zmvauftrag.h"
#include "bbase/zmvdata.h"
#include "dialogs/zmvduemelddoc.h"
#include "prjzmvip/tzmvproject.h"
#include "trq/tauftrag.h"
#include "trq/tmandant.h"
#include "vakit/ergebnis.h"
#include "vakit/messagequeue.h"
#include "vakit/strmfmt.h"

IMPLEMENT_DYNAMIC(DUEEntgAufgPage, DUEEntgBasisPage)

namespace {

struct Spalte {
  const char* kopf;
  int breite;
};
// The order must match the cases in DateiZelle, and the number of entries the 7 columns given to
// the grid's link.
constexpr Spalte kDateiSpalten[] = {{"Abg. Stelle", 80}, {"Name", 193},     {"Annahmest.", 80},  {"Name", 193},
                                    {"Datei-Nr", 50},    {"Erstellt am", 80}, {"Erstellt von", 80}};
// The order is that of the cases in MeldungsZelle, with 5 columns in the link.
constexpr Spalte kMeldungsSpalten[] = {
    {"Mandant", 60}, {"Kasse / BV", 90}, {"Personal", 80}, {"Schl.", 35}, {"Erläuterung Meldegrund", 490}};

PtString Nummer(long n) {
  // The longest 64-bit number takes 20 characters with its sign, so 24 leave room for the
  // terminator.
  char buf[24];
  std::snprintf(buf, sizeof buf, "%ld", n);
  return PtString(buf);
}

template <size_t N>
void RichteEin(BGridCtrl* grid, BGridLinkData* link, const Spalte (&spalten)[N], bool zebra) {
  grid->Initialize(0, 0, 1);
  grid->SetDataLink(link);
  grid->SetZebra(zebra);
  // Grid columns count from 1 and the array from 0; the array's length N is deduced from the
  // argument.
  for (size_t i = 0; i < N; ++i) grid->SetColWidth(static_cast<int>(i) + 1, spalten[i].breite);
}

}  // namespace

long FilterZahl(const PtString& text) {
  std::string s = PtString(text).Trim().Utf8();
  // At most nine digits are accepted, so the value fits even a 32-bit long and std::stol cannot
  // overflow. " 123 " gives 123, while "12a", "-5" and "1234567890" give 0, which the filters take
  // as no restriction.
  if (s.empty() || s.size() > 9) return 0;
  for (char c : s)
    if (c < '0' || c > '9') return 0;
  return std::stol(s);
}

DUEEntgAufgPage::DUEEntgAufgPage(const PtString& layout, CWnd* parent, const TMonatJahr* monat,
                                 TZMVProject* projekt)
    : DUEEntgBasisPage(layout, parent, monat, projekt) {
  SetCaption(PtString("&Aufgegebene ZMV-Meldungen"));
  m_sDateiTypText = PtString("Kein Filter");
  m_Dateien.SetCompare(&VergleicheDateiMandant);
  // The sender office of the client's payroll is the first file filter.
  if (m_pMandant && m_pProject && m_pProject->GetZMVData(m_pDaten.Out()) == 0 && m_pDaten) {
    // If the value cannot be read, the filter keeps its initial 0 and files of any sender office
    // pass.
    TVariant wert;
    if (m_pDaten->GetWert(1, m_pMandant->GetMandantNr(), PtString("DEUEVDfuAbgNr"), PtDate::Null(), PtDate::Null(),
                          wert, 1) == 0)
      m_nAbgabeFilter = FilterZahl(wert.AsString());
  } else {
    m_pDaten.Reset();
  }
}

DUEEntgAufgPage::~DUEEntgAufgPage() {
  // The grids forget their links before the links go.
  if (DUEEntgBGridCtrl* g = GetDateienGrid()) g->SetDataLink(nullptr);
  if (DUEEntgBGridCtrl* g = GetMeldungenGrid()) g->SetDataLink(nullptr);
  // The sorted list only borrows its rows from m_DateiZeilen, so it is emptied before they are
  // destroyed below.
  m_Dateien.RemoveAll();
  SetDatei(nullptr);
  m_pDaten.Reset();
  m_DateiZeilen.clear();
}

std::unique_ptr<CNItemBase> DUEEntgAufgPage::CreateItem(const LayoutEintrag& e) {
  // Both grids must be of this type, since GetDateienGrid and GetMeldungenGrid cast to it and
  // would otherwise return null.
  if (e.id == kDateien || e.id == kMeldungen) return std::make_unique<DUEEntgBGridCtrl>();
  return DUEEntgBasisPage::CreateItem(e);
}

BOOL DUEEntgAufgPage::OnInitDialog() {
  CNScrollPropertyPage::OnInitDialog();
  // The window's month, also when another page was shown when it changed.
  if (m_pView) m_Monat = m_pView->GetMonat();
  // The sender office found by the constructor is not reset here and so still applies to the first
  // listing.
  m_nAnnahmeFilter = 0;
  m_nPersFilter = 0;
  m_nGrundFilter = 0;
  if (DUEEntgBGridCtrl* dateien = GetDateienGrid()) {
    m_pDateienLink = std::make_unique<BGridLinkData>(0, 7);
    m_pDateienLink->SetZellenWert([this](int row, int col, PtString& text) { return DateiZelle(row, col, text); });
    RichteEin(dateien, m_pDateienLink.get(), kDateiSpalten, false);
    // Codes 0 and 4 read the messages anew for the current selection; code 1 is answered with 1
    // and changes nothing.
    dateien->SetEreignis([this](int code, int wert, int) {
      if (code == 0 || code == 4)
        vakit::Verwirf(ZeigeMeldungen(wert), "a file not read was said in the queue; no file chosen shows no messages");
      return code == 1 ? 1 : 0;
    });
  }
  if (DUEEntgBGridCtrl* meldungen = GetMeldungenGrid()) {
    m_pMeldungenLink = std::make_unique<BGridLinkData>(0, 5);
    m_pMeldungenLink->SetZellenWert(
        [this](int row, int col, PtString& text) { return MeldungsZelle(row, col, text); });
    RichteEin(meldungen, m_pMeldungenLink.get(), kMeldungsSpalten, true);
    // Here code 1 opens the forms of the chosen messages through OnOK; other codes are left
    // unanswered with 0.
    meldungen->SetEreignis([this](int code, int, int) {
      if (code != 1) return 0;
      OnOK();
      return 1;
    });
  }
  for (UINT id : {kAbgabe, kAnnahme, kMandant, kKasse, kPers, kGrund}) SetNotification(id);
  UpdateData(false);
  return 1;
}

BOOL DUEEntgAufgPage::OnSetActive() {
  CNScrollPropertyPage::OnSetActive();
  // The month may have changed while another page was shown.
  if (m_pView && !(m_pView->GetMonat() == m_Monat) && GetDateienGrid() && m_pDateienLink) {
    m_Monat = m_pView->GetMonat();
    Aktualisiere();
  }
  return 1;
}

BOOL DUEEntgAufgPage::OnKillActive() {
  // The grids keep their links: the page's window is made once.
  return CNScrollPropertyPage::OnKillActive();
}

void DUEEntgAufgPage::OnSize(int /*breite*/, int hoehe) {
  // With a vertical scroll bar the page is as high as its scroll range.
  if (GetScrollHoehe() > hoehe) hoehe = GetScrollHoehe();
  // Both grids get the same height, half of what remains after 105 for the rest. A height of 505
  // gives 200: the files run from 37 to 237, the filter items start at 244, their buttons at 242,
  // and the messages run from 267 to 467.
  const int a = (hoehe - 0 - 105) / 2;
  MoveItem(kDateien, -1, 37, 774, a);
  for (UINT id : {10511u, kMandant, 10502u, kKasse, 10503u, kPers, 10505u, kGrund}) MoveItem(id, -1, a + 44, -1, 15);
  for (UINT id : {kWaehleMandant, kWaehleKasse, kWaehlePers, kWaehleGrund, kStorno}) MoveItem(id, -1, a + 42, -1, 20);
  MoveItem(kMeldungen, -1, a + 67, 774, a);
}

// Data exchange

void DUEEntgAufgPage::TauscheMeldungsfilter(bool bSave) {
  if (bSave) {
    // FilterZahl returns 0 to 999999999, so the casts to uint32_t lose nothing. The insurer stays
    // text and is only trimmed.
    m_nMandantFilter = static_cast<uint32_t>(FilterZahl(GetItemText(kMandant)));
    m_sKasseFilter = PtString(GetItemText(kKasse)).Trim();
    m_nPersFilter = static_cast<uint32_t>(FilterZahl(GetItemText(kPers)));
    m_nGrundFilter = static_cast<uint32_t>(FilterZahl(GetItemText(kGrund)));
  }
  // What is held is shown: a text that is no number shows 0.
  SetItemText(kMandant, Nummer(m_nMandantFilter));
  SetItemText(kKasse, m_sKasseFilter);
  SetItemText(kPers, Nummer(m_nPersFilter));
  SetItemText(kGrund, Nummer(m_nGrundFilter));
  SetItemText(kDateiTypText, m_sDateiTypText);
}

void DUEEntgAufgPage::TauscheDaten(bool bSave) {
  if (bSave) {
    m_nAnnahmeFilter = FilterZahl(GetItemText(kAnnahme));
    m_nAbgabeFilter = FilterZahl(GetItemText(kAbgabe));
  }
  SetItemText(kAnnahme, Nummer(m_nAnnahmeFilter));
  SetItemText(kAbgabe, Nummer(m_nAbgabeFilter));
  TauscheMeldungsfilter(bSave);
  // Settled before the reload, so that no employee number without a client is still held when the
  // messages are read.
  SetzePersFilterZustand();
  Aktualisiere();
}

void DUEEntgAufgPage::SetzePersFilterZustand() {
  // An employee number counts only together with a client: with client 0 it is cleared, and its
  // item and chooser are disabled.
  const bool mitMandant = m_nMandantFilter != 0;
  if (!mitMandant) {
    m_nPersFilter = 0;
    SetItemText(kPers, Nummer(0));
  }
  EnableItem(kPers, mitMandant);
  EnableItem(kWaehlePers, mitMandant);
}

void DUEEntgAufgPage::UebernimmMeldungsfilter(int save) {
  // With save 0 the filters are only written to the items, which suits values set by code. Either
  // way just the messages are read again, not the files.
  TauscheMeldungsfilter(save != 0);
  SetzePersFilterZustand();
  vakit::Verwirf(ZeigeMeldungen(m_nDateiZeile),
                 "a file not read was said in the queue; no file chosen shows no messages");
}

int DUEEntgAufgPage::OnFokuswechsel(UINT item) {
  // The four message filters leave the list of files alone, whereas the two office filters narrow
  // it anew.
  switch (item) {
    case kMandant:
    case kGrund:
    case kPers:
    case kKasse: UebernimmMeldungsfilter(1); break;
    case kAnnahme:
    case kAbgabe:
      (item == kAnnahme ? m_nAnnahmeFilter : m_nAbgabeFilter) = FilterZahl(GetItemText(item));
      FiltereDateien();
      UpdateData(true);
      break;
    default: break;
  }
  return 0;
}

// Loading

int DUEEntgAufgPage::LadeDateien() {
  // The borrowed pointers go before the rows they point to. A return further down thus leaves both
  // lists empty, not filled with the previous month.
  m_Dateien.RemoveAll();
  m_DateiZeilen.clear();
  TMandant* mandant = m_pMandant.Get();
  if (!mandant || !mandant->IsOpen()) return -1;
  // The client's written files of the month, only what their rows show;
  // bound values only. The file type chooser answers 0 or 1, so both file
  // forms are always asked for.
  if (m_nDateiTyp < 2 && mandant->GetBase()) {
    // The order fixes the meaning of a[0] to a[7] below, so a new attribute belongs at the end or
    // the indexes must move with it.
    static const std::vector<int> kAttribute = {
        zmv::kAttrDateiAbsender, zmv::kAttrDateiAbsenderName, zmv::kAttrDateiEmpfaengerName, zmv::kAttrDateiNr,
        zmv::kAttrDateiDatum,    zmv::kAttrDateiBenutzer,     zmv::kAttrDateiAnnahmestelle,  1120};
    std::vector<VerarbAuftragWerte> werte;
    const VerarbAuftragQuery abfrage = MonatsAbfrage({2070, 2085}, 16, mandant->GetMandantNr());
    if (const int rc = abfrage.LadeWerte(mandant->GetBase(), kAttribute, werte)) {
      GetMessageQueue() << error << "Die Meldedateien konnten nicht gelesen werden (" << rc << ")." << endl;
      // The caller recognises failure by a value below 0, so a positive code such as 5 becomes -1,
      // while -3 is passed on.
      return rc < 0 ? rc : -1;
    }
    m_DateiZeilen.reserve(werte.size());
    for (VerarbAuftragWerte& w : werte) {
      auto z = std::make_unique<DateiZeile>(w.oid, mandant);
      std::vector<PtString>& a = w.attribute;
      // The number is taken before the text is moved out of a[0] in the next line; the other order
      // would parse a moved-from text. The same holds for fields read from the array later: each
      // is moved once.
      z->m_nAbsender = static_cast<uint32_t>(std::strtoul(a[0].StrGet(), nullptr, 10));
      z->m_sAbsender = std::move(a[0]);
      z->m_sAbsenderName = std::move(a[1]);
      z->m_sName = std::move(w.name);
      z->m_sEmpfaengerName = std::move(a[2]);
      z->m_sNr = std::move(a[3]);
      z->m_Datum = PtDate::Parse(a[4]);
      z->m_sBenutzer = std::move(a[5]);
      z->m_nAnnahme = static_cast<uint32_t>(std::strtoul(a[6].StrGet(), nullptr, 10));
      z->m_sSchluessel = std::move(a[7]);
      m_DateiZeilen.push_back(std::move(z));
    }
  }
  // The result is the number of rows that pass the filters, which can be smaller than the number
  // read.
  FiltereDateien();
  return m_Dateien.GetCount();
}

void DUEEntgAufgPage::FiltereDateien() {
  m_Dateien.RemoveAll();
  m_Dateien.SetCompare(&VergleicheDateiMandant);
  std::vector<void*> dateien;
  for (const std::unique_ptr<DateiZeile>& datei : m_DateiZeilen) {
    // A file without a key counts as key 0 and so is not excluded by the test for 51.
    const PtString schluessel = datei->m_sSchluessel.IsEmpty() ? PtString("0") : datei->m_sSchluessel;
    // A filter of 0 lets any office pass, and both filters must agree. With sender 123 and
    // acceptance 0, files of sender 123 pass whatever their acceptance office, except those with
    // key 51, which are left out in any case.
    const bool nimm = (m_nAnnahmeFilter == 0 || m_nAnnahmeFilter == static_cast<long>(datei->m_nAnnahme)) &&
                      (m_nAbgabeFilter == 0 || m_nAbgabeFilter == static_cast<long>(datei->m_nAbsender)) &&
                      schluessel.ToInt() != 51;
    if (nimm) dateien.push_back(datei.get());
  }
  m_Dateien.AddAllSorted(std::move(dateien));
}

void DUEEntgAufgPage::Aktualisiere() {
  // Rights are remembered for one listing only, so a reload asks for them again.
  m_MandantRecht.clear();
  // A failed read was told to the person; the grid then shows no files.
  vakit::Verwirf(LadeDateien(), "a failed read was told to the person; the grid then shows no files");
  if (DUEEntgBGridCtrl* dateien = GetDateienGrid(); dateien && m_pDateienLink) {
    dateien->SetRowCount(m_Dateien.GetCount());
    dateien->Redraw();
    // Selects the first file, or row 0 when there is none. This must precede ZeigeMeldungen, which
    // takes its files from the grid's selection and not from its argument.
    dateien->SetCurSel(m_Dateien.GetCount() > 0 ? 1 : 0, 0, 1);
  }
  vakit::Verwirf(ZeigeMeldungen(1), "a file not read was said in the queue; no file chosen shows no messages");
}

int DUEEntgAufgPage::ZeigeMeldungen(int row) {
  SetDatei(nullptr);
  m_nDateiZeile = row;
  // Emptied once before the loop, so that the messages of several selected files come together in
  // one list.
  LeereDateiMeldungen();
  bool gelesen = false;
  DUEEntgBGridCtrl* dateien = GetDateienGrid();
  std::vector<int> zeilen;
  if (dateien && m_pDateienLink && dateien->GetDataLink()) dateien->GetSelectedRows(zeilen);
  // Runs backwards, so the first selected file is read last and stays the current one: for rows 2
  // and 5, file 5 is read, then file 2, which remains set.
  for (auto it = zeilen.rbegin(); it != zeilen.rend(); ++it) {
    const int r = *it;
    // Skips the heading and rows beyond the filtered list; valid rows count from 1, list positions
    // from 0.
    if (r < 1 || r > m_Dateien.GetCount()) continue;
    const auto* datei = static_cast<const DateiZeile*>(m_Dateien.GetAt(r - 1));
    SetDatei(datei->GetOid(), datei->GetMandant());
    // A file that cannot be read is reported and passed over, and the remaining ones are still
    // shown.
    if (const int rc = LadeDateiMeldungen(); rc != 0) {
      GetMessageQueue() << error << "Die Meldungen der Datei konnten nicht gelesen werden (" << rc << ")." << endl;
      continue;
    }
    gelesen = true;
  }
  if (DUEEntgBGridCtrl* meldungen = GetMeldungenGrid(); meldungen && m_pMeldungenLink) {
    meldungen->SetRowCount(m_DateiMeldungen.GetCount());
    meldungen->Redraw();
  }
  return gelesen ? 0 : -1;
}

// Cells

int DUEEntgAufgPage::DateiZelle(int row, int col, PtString& text) const {
  if (col < 1 || col > 7) return 0;
  // Row 0 is the heading, so data row 1 stands at list position 0. A return of 0 means that no
  // text was supplied.
  if (row == 0) {
    text = PtString(kDateiSpalten[col - 1].kopf);
    return 1;
  }
  if (row > m_Dateien.GetCount()) return 0;
  const auto* datei = static_cast<const DateiZeile*>(m_Dateien.GetAt(row - 1));
  switch (col) {
    case 1: text = datei->m_sAbsender; return 1;
    case 2: text = datei->m_sAbsenderName; return 1;
    case 3: text = datei->m_sName; return 1;
    case 4: text = datei->m_sEmpfaengerName; return 1;
    case 5: text = datei->m_sNr; return 1;
    case 6:
      // Without a valid date the cell stays blank.
      text = datei->m_Datum.IsDate() ? StrmFmt::FormatDate(datei->m_Datum, DATE_STYLE_TTMMJJJJ) : PtString();
      return 1;
    default: text = datei->m_sBenutzer; return 1;
  }
}

bool DUEEntgAufgPage::DarfMandant(const MeldungZeile& zeile) const {
  // Inserts false for a client not seen before and tells whether it did, so the right is asked
  // once per client and listing, not for each cell drawn.
  auto [it, neu] = m_MandantRecht.try_emplace(zeile.m_nMandantNr, false);
  if (neu) it->second = zeile.HatMandantRecht(0);
  return it->second;
}

int DUEEntgAufgPage::MeldungsZelle(int row, int col, PtString& text) const {
  if (col < 1 || col > 5) return 0;
  if (row == 0) {
    text = PtString(kMeldungsSpalten[col - 1].kopf);
    return 1;
  }
  if (row > m_DateiMeldungen.GetCount()) return 0;
  const auto& z = *static_cast<const MeldungZeile*>(m_DateiMeldungen.GetAt(row - 1));
  // Tested before the column is chosen, so a row of a client without the right shows the notice in
  // all five columns and none of its values.
  if (!DarfMandant(z)) {
    text = PtString("VURO-Schutz");
    return 1;
  }
  switch (col) {
    case 1: text = Nummer(z.m_nMandantNr); return 1;
    case 2: text = z.m_sKasseBetrNr; return 1;
    case 3: text = Nummer(z.m_nPersNr); return 1;
    case 4: text = Nummer(z.m_nSchluessel); return 1;
    default: text = z.m_sGrund; return 1;
  }
}

std::vector<MeldungZeile*> DUEEntgAufgPage::GewaehlteZeilen() const {
  std::vector<MeldungZeile*> zeilen;
  DUEEntgBGridCtrl* meldungen = GetMeldungenGrid();
  std::vector<int> auswahl;
  if (!meldungen || meldungen->GetSelectedRows(auswahl) == 0) return zeilen;
  // The pointers are borrowed from m_DateiMeldungen and must not be used after the messages are
  // read again. Heading and out-of-range rows are skipped, so the result may be shorter than the
  // selection.
  for (int r : auswahl)
    if (r >= 1 && r <= m_DateiMeldungen.GetCount())
      zeilen.push_back(static_cast<MeldungZeile*>(m_DateiMeldungen.GetAt(r - 1)));
  return zeilen;
}
