/*
 * Lets the user choose clients, a period and a running number of establishments, and turns the
 * choice into entries that GetAuswahl hands out after OnOK. The client grid is backed by a query
 * whose rows are read a page at a time when a cell or a selection needs them. Filter lists are
 * loaded into m_filter when a client becomes current, edited in memory and written by the
 * destructor. m_nAktuell, m_pAktuelleListe and m_nBetrieb describe the current client together;
 * UpdateData(true) files the running number under m_nAktuell, which is why choosing a row starts
 * with it.
 */
#include "statistics/zmvfaauswahldlg.h"

#include <algorithm>
#include <set>

#include "bbase/zmvfunc.h"
#include "basis/zmvschale.h"
#include "formzmv/zmvmandantendaten.h"
#include "prjzmvip/tzmvproject.h"
#include "protokern/protokern.h"
#include "statistics/estatberpf.h"
#include "statistics/zmvfastamdatdlg.h"
#include "statistics/zmvmandantenstamm.h"
#include "trq/tmandant.h"
#include "trq/tmonatjahr.h"
#include "zmvxml/zmvxml.h"
#include "vakit/ergebnis.h"

IMPLEMENT_DYNAMIC(MandantBGridCtrl, BGridCtrl)
IMPLEMENT_DYNAMIC(ZMVFAAuswahlDlg, ZMVBasisDialog)

namespace {

// Head of the stored filter text and of the text OnOK puts into an entry. FilterListe cuts at the
// first colon, so the head must hold just the one at its end.
constexpr const char* kFilterKopf = "|AbwBetriebsstaette:";
// The order matters: DoDataExchange derives the month from the index as 1 + 3 * q, so the third
// text gives July. The same texts fill the list and are compared when it is read back.
const char* const kQuartale[] = {"1. Quartal", "2. Quartal", "3. Quartal", "4. Quartal"};
// Keys of the period item: back and forward.
constexpr int kLinks = 0x25, kHoch = 0x26, kRechts = 0x27, kRunter = 0x28, kMinus = 0x6D, kPlus = 0x6B;

// The sort key of a filter entry: its digits without the "#", as a number
// (running number, then the eight digits of the establishment number).
long long Sortierwert(const PtString& eintrag) {
  // "2#12345671" gives 212345671, so entries order by running number first, as long as the
  // establishment number has eight digits, which OnHinzufuegen enforces. An eight-digit entry
  // without "#" comes before running number 1.
  PtString ziffern = eintrag;
  ziffern.Remove('#');
  return ziffern.ToInt64();
}

// Needs a list already in this order, because partition_point searches by halving. Lists are built
// through here and otherwise just lose entries, which keeps them sorted. An entry with an equal
// key goes behind those present, since the comparison is <=.
void FuegeSortiertEin(std::vector<PtString>& liste, const PtString& eintrag) {
  const long long wert = Sortierwert(eintrag);
  const auto stelle =
      std::partition_point(liste.begin(), liste.end(), [&](const PtString& e) { return Sortierwert(e) <= wert; });
  liste.insert(stelle, eintrag);
}

// The running number and establishment number of a filter entry; an entry
// without "#" is its running number "0" and the whole text.
std::pair<PtString, PtString> Teile(const PtString& eintrag) {
  const int raute = eintrag.Find('#');
  if (raute < 0) return {PtString("0"), eintrag};
  return {eintrag.Left(raute), eintrag.Copy(raute + 1)};
}

}  // namespace

ZMVFAAuswahlDlg::ZMVFAAuswahlDlg(CWnd* parent, int formularNr, const PtDate& datum, TMandant* mandant, bool mehrfach)
    : ZMVBasisDialog(PtString("*FAAUSW.RRC"), parent),
      m_pMandant(RefAuf(mandant)),
      m_datum(datum),
      m_nFormular(formularNr),
      m_nGruppe(formularNr / 100),
      m_bMehrfach(mehrfach) {
  // The catalogue answers 1 for a month and 12 for a year. Any other value, a missing project or
  // catalogue and a failed lookup end as kSonstige, which OnInitDialog shows like a year.
  int zeitraum = 0;
  const TRef<TZMVProject> projekt = m_pMandant.Get() ? TZMVProject::VonMandant(m_pMandant.Get()) : TRef<TZMVProject>();
  ZMVXMLDefinition* katalog = projekt ? projekt->GetXMLDefinition() : nullptr;
  if (!katalog || katalog->GetFormZeitraum(formularNr, zeitraum) != 0) zeitraum = 0;
  m_nArt = zeitraum == 1 ? kMonat : zeitraum == 12 ? kJahr : kSonstige;
  // Forms 4600 to 4699 are quarterly whatever the catalogue says, so this must follow the line
  // above; 4607 / 100 gives 46.
  if (m_nGruppe == 46) m_nArt = kQuartalsart;
}

ZMVFAAuswahlDlg::~ZMVFAAuswahlDlg() {
  // The data links call back into this dialog through m_pOwner, so they are released first.
  m_pMandantenDaten.reset();
  m_pFilterDaten.reset();
  // The lists edited are kept also when the choice is cancelled; each
  // client's in its own unit, a failure names the client.
  for (unsigned long nr : m_geaendert) {
    const int rc = FilterSpeicher(nr, false);
    if (rc != 0)
      AfxMessageBox(PtString("Die Betriebsstätten des Mandanten ") + PtString(nr) +
                    PtString(" konnten nicht gespeichert werden."));
  }
}

const MessageMap* ZMVFAAuswahlDlg::GetMessageMap() const {
  // Built at the first call and shared by the dialogs of this class. A handler therefore works on
  // the window passed in and must not capture one.
  static const MessageMap map{
      ZMVBasisDialog::GetMessageMap(),
      {BeiMeldung<ZMVFAAuswahlDlg>(kSuchen, BN_CLICKED, &ZMVFAAuswahlDlg::OnSuchen),
       BeiMeldung<ZMVFAAuswahlDlg>(kStammdaten, BN_CLICKED, &ZMVFAAuswahlDlg::OnStammdaten),
       BeiMeldung<ZMVFAAuswahlDlg>(kHinzufuegen, BN_CLICKED, &ZMVFAAuswahlDlg::OnHinzufuegen),
       BeiMeldung<ZMVFAAuswahlDlg>(kEntfernen, BN_CLICKED, &ZMVFAAuswahlDlg::OnEntfernen),
       {7286, 0, [](CWnd& self, WPARAM w, LPARAM) -> LRESULT {
          auto& dlg = static_cast<ZMVFAAuswahlDlg&>(self);
          if (w == kZeitraum && dlg.m_nArt == kQuartalsart) ZMVFunc::Use2012(dlg.GetItemText(kZeitraum).ToInt());
          return 0;
        }}}};
  return &map;
}

std::unique_ptr<CNItemBase> ZMVFAAuswahlDlg::CreateItem(const LayoutEintrag& e) {
  if (e.id == kMandanten) return ErzeugePlatzhalterGrid(m_pMandanten, this);
  if (e.id == kFilter) return ErzeugePlatzhalterGrid(m_pFilter, this);
  return ZMVBasisDialog::CreateItem(e);
}

BOOL ZMVFAAuswahlDlg::OnInitDialog() {
  // The grids get their data links before FuelleMandanten, which stores the row count in them. The
  // quarter list is filled before UpdateData(false), which selects a quarter only when it finds
  // four entries.
  const BOOL antwort = ZMVBasisDialog::OnInitDialog();
  SetWindowText(PtString("Mandantenauswahl"));
  if (m_pMandanten) {
    m_pMandanten->Initialize();
    m_pMandanten->m_bMehrfach = m_bMehrfach;
    m_pMandanten->SetZebra(true);
    m_pMandantenDaten = std::make_unique<MyZMVDataLink>(0, 2);
    m_pMandantenDaten->m_pOwner = this;
    // The function captures nothing and gets the dialog as a const owner. Cells are thus drawn by
    // const methods, and the page buffer they may refill is mutable.
    m_pMandantenDaten->m_pfnZelle = [](const void* owner, int zeile, int spalte) {
      return static_cast<const ZMVFAAuswahlDlg*>(owner)->MandantenZelle(zeile, spalte);
    };
    m_pMandanten->SetDataLink(m_pMandantenDaten.get());
    m_pMandanten->SetEreignis(
        [this](int code, int zeile, int spalte) { return MandantenEreignis(code, zeile, spalte); });
    m_pMandanten->SetColWidth(1, 60);
    m_pMandanten->SetColWidth(2, 270);
  }
  if (m_pFilter) {
    m_pFilter->Initialize();
    m_pFilter->SetZebra(true);
    m_pFilterDaten = std::make_unique<MyZMVDataLink>(0, 2);
    m_pFilterDaten->m_pOwner = this;
    m_pFilterDaten->m_pfnZelle = [](const void* owner, int zeile, int spalte) {
      return static_cast<const ZMVFAAuswahlDlg*>(owner)->FilterZelle(zeile, spalte);
    };
    m_pFilter->SetDataLink(m_pFilterDaten.get());
    m_pFilter->SetColWidth(1, 25);
    m_pFilter->SetColWidth(2, 60);
  }
  SetNotification(kSuche);
  SetNotification(kZeitraum);
  // The empty search sets no term. The client given to the constructor then replaces the first row
  // as the current one, if it is listed.
  FuelleMandanten(PtString());
  SchlageMandantVor();
  switch (m_nArt) {
    case kMonat:
      SetItemText(kZeitraumText, PtString("Monat"));
      SetItemText(kZeitraumFormat, PtString("MM.JJJJ"));
      SetItemLayer(1);
      break;
    case kQuartalsart:
      SetItemText(kZeitraumText, PtString("Quartal"));
      SetItemText(kZeitraumFormat, PtString("JJJJ"));
      SetItemLayer(2);
      ResetContent(kQuartal);
      for (const char* q : kQuartale) AddString(kQuartal, PtString(q));
      break;
    default:
      SetItemText(kZeitraumText, PtString("Jahr"));
      SetItemText(kZeitraumFormat, PtString("JJJJ"));
      SetItemLayer(1);
      break;
  }
  UpdateData(false);
  return antwort;
}

void ZMVFAAuswahlDlg::DoDataExchange(CDataExchange* dx) {
  ZMVBasisDialog::DoDataExchange(dx);
  if (!dx->m_bSaveAndValidate) {
    if (m_nArt == kMonat) {
      m_sZeitraum = TMonatJahr(m_datum).GetAsString();
      m_sZeitraum.Remove('.');
    } else {
      m_sZeitraum = PtString(m_datum.Year());
    }
    if (GetCount(kQuartal) == 4) {
      const int monat = m_datum.Month();
      // Picks the latest quarter whose third month has been reached: June to August give the
      // second, December the fourth; January and February fall to the first. Reading the quarter
      // back sets its first month, so a date in April, saved for the second quarter, would show as
      // the first here. Blaettere restores the selection for that reason.
      SetCurSel(kQuartal, monat <= 5 ? 0 : monat <= 8 ? 1 : monat <= 11 ? 2 : 3);
    }
    // The picture "99/.9999" shows the month's digits as "MM.JJJJ".
    PtString zeigen = m_sZeitraum;
    if (m_nArt == kMonat && zeigen.Len() > 4) zeigen.Insert(zeigen.Len() - 4, PtString("."));
    SetItemText(kZeitraum, zeigen);
    if (m_nArt == kQuartalsart) ZMVFunc::Use2012(m_sZeitraum.ToInt());
    SetItemText(kBetrieb, PtString(m_nBetrieb));
    return;
  }
  m_sZeitraum = GetItemText(kZeitraum).Trim();
  if (m_nArt == kQuartalsart) ZMVFunc::Use2012(m_sZeitraum.ToInt());
  m_nBetrieb = GetItemText(kBetrieb).Trim().ToInt();
  if (m_nArt == kMonat) {
    // Takes "3.2024" as well as the bare digits "032024", whose last four are the year.
    const int punkt = m_sZeitraum.Find('.');
    int monat = 0, jahr = 0;
    if (punkt >= 0) {
      monat = m_sZeitraum.Left(punkt).ToInt();
      jahr = m_sZeitraum.Copy(punkt + 1).ToInt();
    } else if (m_sZeitraum.Len() > 4) {
      monat = m_sZeitraum.Left(m_sZeitraum.Len() - 4).ToInt();
      jahr = m_sZeitraum.Right(4).ToInt();
    }
    m_datum = PtDate(1, monat, jahr);
  } else {
    m_datum = PtDate(1, 1, m_sZeitraum.ToInt());
  }
  // The quarter list is filled for quarterly forms only, so for the others no text matches and the
  // date stays. The third quarter of 2024 gives 1 July 2024, and OnOK builds its bounds from that
  // month.
  const PtString quartal = GetItemText(kQuartal);
  for (int q = 0; q < 4; ++q)
    if (quartal == kQuartale[q]) m_datum = PtDate(1, 1 + 3 * q, m_datum.Year());
  if (m_nAktuell != 0) {
    // A client missing from m_betriebe counts as having running number 0, so passing over it
    // without a choice does not mark it for writing.
    const auto alt = m_betriebe.find(m_nAktuell);
    if (alt == m_betriebe.end() ? m_nBetrieb != 0 : alt->second != m_nBetrieb) m_geaendert.insert(m_nAktuell);
    m_betriebe[m_nAktuell] = m_nBetrieb;
  }
}

void ZMVFAAuswahlDlg::FuelleMandanten(const PtString& suche) {
  // The steps depend on each other: the terms and rights complete the query, Sortiere orders it,
  // the count follows, and the grid and the current client come last. The filter lists in m_filter
  // stay, so edits outlast a new search.
  RQManager* platz = GetCurrentRQManager();
  PtBase* global = platz ? platz->GetGlobalBase() : nullptr;
  MandantQuery query;
  // The search text splits at ";" and ","; each term a number range or a
  // range of name beginnings, the terms alternatives.
  PtString term;
  // With "100-200;Mei" the first term becomes an alternative with a number of at least 100 and at
  // most 200, the second one with names matching "Mei*". "100-" sets just the lower bound and
  // "-200" just the upper one. Empty terms between separators are skipped.
  const auto nimmTerm = [&] {
    PtString t = term.Trim();
    term.Empty();
    if (t.IsEmpty()) return;
    const int strich = t.Find('-');
    PtString a = strich < 0 ? t : t.Left(strich), b = strich < 0 ? PtString() : t.Copy(strich + 1);
    a.Trim();
    b.Trim();
    PtString zahl = t;
    zahl.Remove('-');
    zahl.Remove(' ');
    const bool nummer = zahl.IsNumber();
    query.Oder();
    const auto setze = [&](const PtString& wert, int op) {
      if (nummer)
        query.Setm_KurzBezeichnung(wert, op);
      else
        query.Setm_Name(wert + "*", op);
    };
    if (strich < 0) {
      setze(a, MandantQuery::kGleich);
      return;
    }
    if (!a.IsEmpty()) setze(a, MandantQuery::kMindestens);
    if (!b.IsEmpty()) setze(b, MandantQuery::kHoechstens);
  };
  for (int i = 0; i < suche.Len(); ++i) {
    if (suche[i] == ';' || suche[i] == ',')
      nimmTerm();
    else
      term += suche[i];
  }
  // The last term has no separator behind it and is taken here.
  nimmTerm();
  ESTATBerPfDlg::NurErhebungsFirmen(query);
  // Only the clients the user may see for the payroll and for this module:
  // the query checks both rights of every row.
  protokern::RechtBedingung lohn, zmv;
  int rc = protokern::ProjektRechtBedingung(PtString("Lohn"), "mandant.nr", lohn);
  if (rc == 0) rc = protokern::ProjektRechtBedingung(PtString("ZMV"), "mandant.nr", zmv);
  // The values are joined in the order of the two conditions in the text below, so that they still
  // belong to their conditions.
  std::vector<PtString> werte = lohn.werte;
  werte.insert(werte.end(), zmv.werte.begin(), zmv.werte.end());
  query.SetBedingung(lohn.sql + " AND " + zmv.sql, std::move(werte));
  m_abfrage = std::move(query);
  // Also drops the page held from the previous query, whose rows would otherwise be taken for rows
  // of the new list.
  Sortiere();
  m_nAnzahl = 0;
  // A right that cannot be read lists no client.
  if (rc == 0) rc = m_abfrage.Count(global, m_nAnzahl);
  if (rc != 0) {
    m_nAnzahl = 0;
    AfxMessageBox(PtString("Die Mandanten können nicht gelesen werden (Fehler ") + PtString(static_cast<long>(rc)) +
                      ").",
                  MB_OK | MB_ICONSTOP);
  }
  if (m_pMandantenDaten) m_pMandantenDaten->StoreRowCount(static_cast<int>(m_nAnzahl));
  if (m_pMandanten) {
    vakit::Unfehlbar(m_pMandanten->Blaettere(0));
    m_pMandanten->SetCurSel(m_nAnzahl == 0 ? -1 : 1);
    m_pMandanten->Redraw();
  }
  // With an empty list or a failed read no client is current. m_nAktuell then stays 0, which
  // DoDataExchange and OnHinzufuegen test before they store anything.
  m_pAktuelleListe = nullptr;
  m_nAktuell = 0;
  if (const MandantQuery::Zeile* erste = ZeileAn(1)) {
    m_nAktuell = erste->nr;
    HoleFilter(m_nAktuell);
  }
  ZeigeFilter();
  ZeigeBetrieb();
}

void ZMVFAAuswahlDlg::Sortiere() {
  const bool nachName = m_pMandanten && m_pMandanten->m_nSortSpalte == 2;
  const bool ab = m_pMandanten && m_pMandanten->m_bAbsteigend;
  if (nachName)
    m_abfrage.SortBym_Name(ab);
  else
    m_abfrage.SortBym_KurzBezeichnung(ab);
  // A new order moves the clients to other positions, so the page held no longer fits and the next
  // ZeileAn reads again.
  m_seite.clear();
  m_nSeiteAb = -1;
  if (m_pMandanten) {
    m_pMandanten->SetSortMark(m_pMandanten->m_nSortSpalte, ab ? -1 : 1);
    m_pMandanten->Redraw();
  }
}

const MandantQuery::Zeile* ZMVFAAuswahlDlg::ZeileAn(int zeile) const {
  if (zeile < 1 || zeile > m_nAnzahl) return nullptr;
  const long pos = zeile - 1;
  // If the window holds 20 rows, position 45 is on the page that starts at 45 / 20 * 20 = 40.
  if (m_nSeiteAb < 0 || pos < m_nSeiteAb || pos >= m_nSeiteAb + static_cast<long>(m_seite.size())) {
    // The page of the grid's window that holds the row.
    const long ab = pos / BGridCtrl::kSichtbareZeilen * BGridCtrl::kSichtbareZeilen;
    RQManager* platz = GetCurrentRQManager();
    // Marked as not held before reading, so that after a failure the next call reads again.
    m_nSeiteAb = -1;
    if (m_abfrage.Run(platz ? platz->GetGlobalBase() : nullptr, m_seite, ab, BGridCtrl::kSichtbareZeilen, m_nAnzahl) != 0) {
      m_seite.clear();
      return nullptr;
    }
    m_nSeiteAb = ab;
  }
  const size_t i = static_cast<size_t>(pos - m_nSeiteAb);
  // The pointer leads into m_seite and holds until another page is read or the list is sorted or
  // refilled; copy what is needed before that. A page that comes back too short gives null.
  return i < m_seite.size() ? &m_seite[i] : nullptr;
}

bool ZMVFAAuswahlDlg::WaehleMandant(unsigned long nr) {
  RQManager* platz = GetCurrentRQManager();
  // The position follows the query's present order and counts from 0, while grid rows count from 1
  // because row 0 is the header. A client that is not found changes nothing.
  long pos = -1;
  if (m_abfrage.Position(platz ? platz->GetGlobalBase() : nullptr, nr, pos) != 0 || pos < 0 || pos >= m_nAnzahl)
    return false;
  if (m_pMandanten) {
    m_pMandanten->SetCurSel(static_cast<int>(pos) + 1);
    vakit::Unfehlbar(m_pMandanten->Blaettere(pos));
  }
  m_nAktuell = nr;
  HoleFilter(nr);
  ZeigeBetrieb();
  ZeigeFilter();
  return true;
}

void ZMVFAAuswahlDlg::SchlageMandantVor() {
  if (!m_pMandant.Get()) return;
  vakit::Verwirf(WaehleMandant(m_pMandant->GetMandantenummer()), "not listed: the first stays current");
}

void ZMVFAAuswahlDlg::HoleFilter(unsigned long nr) {
  // Cleared first, so that a client without a loadable list does not show the previous client's.
  m_pAktuelleListe = nullptr;
  // A list in the map wins over the stored one, as it may hold edits that are not written yet.
  if (auto it = m_filter.find(nr); it != m_filter.end()) {
    m_pAktuelleListe = &it->second;
    return;
  }
  vakit::Verwirf(FilterSpeicher(nr, true), "without its stored filter no list is current");
}

int ZMVFAAuswahlDlg::FilterSpeicher(unsigned long nr, bool laden) {
  const TRef<TZMVFormular> formular = MandantenStammFormular(nr);
  if (!formular) return -1;
  ZMVMandantenDaten daten;
  // The record is read before writing too, because two fields are replaced and the others must go
  // back unchanged. The master data dialog can write the same record while this dialog is open,
  // and a copy kept from earlier would undo its changes.
  if (formular->GetMandantenDaten(&daten) != 0) return -1;
  if (laden) {
    // Without a colon no list is stored. That counts as success, but the map gets no entry and
    // m_pAktuelleListe stays null.
    if (daten.m_Text1310.Find(':') < 0) return 0;
    Filterliste& liste = m_filter[nr];
    liste = FilterListe(daten.m_Text1310);
    // Entries of a std::map keep their address when others are added, so this pointer stays good
    // while further clients are loaded.
    m_pAktuelleListe = &liste;
    m_betriebe[nr] = daten.m_Zahl1320;
    return 0;
  }
  const auto it = m_filter.find(nr);
  if (it == m_filter.end()) return 0;
  daten.m_Text1310 = FilterText(it->second);
  if (const auto b = m_betriebe.find(nr); b != m_betriebe.end()) daten.m_Zahl1320 = b->second;
  return formular->WriteMandantenDaten(&daten);
}

PtString ZMVFAAuswahlDlg::FilterText(const std::vector<PtString>& liste) {
  // A list emptied by the user is stored as empty text, which FilterSpeicher later reads as no
  // list. Two entries give "|AbwBetriebsstaette:1#12345671,2#20000002".
  if (liste.empty()) return PtString();
  PtString text(kFilterKopf);
  for (size_t i = 0; i < liste.size(); ++i) text += (i ? PtString(",") : PtString()) + liste[i];
  return text;
}

std::vector<PtString> ZMVFAAuswahlDlg::FilterListe(const PtString& text) {
  std::vector<PtString> liste;
  const int doppelpunkt = text.Find(':');
  if (doppelpunkt < 0) return liste;
  PtString rest = text.Copy(doppelpunkt + 1);
  // Empty pieces, as from a doubled or trailing comma, are dropped. The sorted insertion brings
  // the list into order even when the text is not.
  while (!rest.IsEmpty()) {
    const int komma = rest.Find(',');
    const PtString teil = komma < 0 ? rest : rest.Left(komma);
    if (!teil.IsEmpty()) FuegeSortiertEin(liste, teil);
    if (komma < 0) break;
    rest = rest.Copy(komma + 1);
  }
  return liste;
}

std::vector<PtString> ZMVFAAuswahlDlg::GetAktuelleFilterliste() const {
  return m_pAktuelleListe ? *m_pAktuelleListe : std::vector<PtString>();
}

void ZMVFAAuswahlDlg::ZeigeBetrieb() {
  m_nBetrieb = 0;
  // The stored running number is shown while the list has entries; otherwise 0 stays, which OnOK
  // takes as no choice.
  if (m_pAktuelleListe && !m_pAktuelleListe->empty())
    if (const auto it = m_betriebe.find(m_nAktuell); it != m_betriebe.end()) m_nBetrieb = it->second;
  SetItemText(kBetrieb, PtString(m_nBetrieb));
}

void ZMVFAAuswahlDlg::ZeigeFilter() {
  const int zeilen = m_pAktuelleListe ? static_cast<int>(m_pAktuelleListe->size()) : 0;
  if (m_pFilterDaten) m_pFilterDaten->StoreRowCount(zeilen);
  if (m_pFilter) {
    m_pFilter->SetCurSel(zeilen > 0 ? 1 : -1);
    m_pFilter->Redraw();
  }
}

void ZMVFAAuswahlDlg::WaehleZeile(int zeile) {
  // Must come first: it files the running number on screen under the client that is still current.
  UpdateData(true);
  const MandantQuery::Zeile* z = ZeileAn(zeile);
  if (!z) return;
  m_nAktuell = z->nr;
  HoleFilter(m_nAktuell);
  ZeigeBetrieb();
  ZeigeFilter();
}

int ZMVFAAuswahlDlg::MandantenEreignis(int code, int zeile, int spalte) {
  // Codes 9 and 10 on the header row sort by that column, ascending and descending. Codes 0 and 4
  // make the row current, and 1 confirms the dialog. The answer is 1 for what was dealt with here
  // and 0 for the rest.
  if ((code == 9 || code == 10) && zeile == 0 && m_pMandanten) {
    m_pMandanten->m_bAbsteigend = code == 10;
    m_pMandanten->m_nSortSpalte = spalte;
    const unsigned long nr = m_nAktuell;
    Sortiere();
    // The current client stays current, its row shown.
    vakit::Unfehlbar(m_pMandanten->Blaettere(0));
    if (nr != 0) {
      // WaehleMandant shows the running number from m_betriebe, so the one on screen has to be
      // filed there before.
      UpdateData(true);
      vakit::Verwirf(WaehleMandant(nr), "not listed: nothing was current");
    }
    return 1;
  }
  if (code == 0 || code == 4) {
    WaehleZeile(zeile);
    return 1;
  }
  if (code == 1) {
    OnOK();
    return 1;
  }
  return 0;
}

PtString ZMVFAAuswahlDlg::MandantenZelle(int zeile, int spalte) const {
  if (zeile == 0) return spalte == 1 ? PtString("Nr") : spalte == 2 ? PtString("Bezeichnung") : PtString();
  // Drawing a cell may run the query; cells on the page held need no read.
  const MandantQuery::Zeile* z = ZeileAn(zeile);
  if (!z) return PtString();
  return spalte == 1 ? PtString(z->nr) : spalte == 2 ? z->name : PtString();
}

PtString ZMVFAAuswahlDlg::FilterZelle(int zeile, int spalte) const {
  if (zeile == 0) return spalte == 1 ? PtString("Nr.") : spalte == 2 ? PtString("Betr.Nr.") : PtString();
  if (!m_pAktuelleListe || zeile < 1 || static_cast<size_t>(zeile) > m_pAktuelleListe->size()) return PtString();
  const auto [lfd, betrieb] = Teile((*m_pAktuelleListe)[static_cast<size_t>(zeile) - 1]);
  return spalte == 1 ? lfd : spalte == 2 ? betrieb : PtString();
}

bool ZMVFAAuswahlDlg::IsBetriebsnummer(const PtString& nummer) {
  // Accepted ahead of the tests below, which its first three digits would fail.
  if (nummer == "00000000") return true;
  if (nummer.Len() != 8 || !nummer.IsNumber()) return false;
  const int anfang = nummer.Left(3).ToInt();
  if (anfang < 1 || (anfang >= 100 && anfang <= 110)) return false;
  // For 1234567 the products are 1, 4, 3, 8, 5, 12 and 7. The 12 counts as 1 + 2, so the sum is
  // 31, and the eighth digit may be 1, or 6 from 31 + 5.
  static constexpr int kGewichte[] = {1, 2, 1, 2, 1, 2, 1};
  int summe = 0;
  for (int i = 0; i < 7; ++i) {
    const int produkt = (nummer[i] - '0') * kGewichte[i];
    summe += produkt / 10 + produkt % 10;
  }
  const int pruef = nummer[7] - '0';
  return pruef == summe % 10 || pruef == (summe + 5) % 10;
}

void ZMVFAAuswahlDlg::OnHinzufuegen() {
  const PtString betrieb = GetItemText(kNeuBetriebsnummer).Trim();
  int lfd = GetItemText(kNeuLfdNr).Trim().ToInt();
  // A running number left empty becomes 1, since 0 stands for no choice. Going through int also
  // turns "01" into "1", which the duplicate test below needs because it compares texts.
  if (lfd == 0) lfd = 1;
  const PtString kandidat = PtString(lfd) + "#" + betrieb;
  if (!IsBetriebsnummer(Teile(kandidat).second)) {
    AfxMessageBox(PtString("Keine gültige Betriebsnummer!"));
    return;
  }
  // Only the same pair is refused; one establishment may stand under several running numbers.
  if (m_pAktuelleListe &&
      std::find(m_pAktuelleListe->begin(), m_pAktuelleListe->end(), kandidat) != m_pAktuelleListe->end()) {
    AfxMessageBox(PtString("Die Betriebsummer wurde bereits in die Filterliste aufgenommen!"));
    return;
  }
  if (m_nAktuell == 0) return;
  // A client without a stored list gets its place in the map with the first entry added.
  if (!m_pAktuelleListe) m_pAktuelleListe = &m_filter[m_nAktuell];
  FuegeSortiertEin(*m_pAktuelleListe, kandidat);
  m_geaendert.insert(m_nAktuell);
  ZeigeFilter();
  SetItemText(kNeuBetriebsnummer, PtString());
  SetItemText(kNeuLfdNr, PtString("0"));
  // Files the running number on screen before ZeigeBetrieb overwrites the item from the map.
  UpdateData(true);
  ZeigeBetrieb();
}

void ZMVFAAuswahlDlg::OnEntfernen() {
  std::vector<int> zeilen;
  if (!m_pAktuelleListe || !m_pFilter || m_pFilter->GetSelectedRows(zeilen) == 0) return;
  // Grid row 1 is index 0, and a selected header row gives -1 and is refused. Of several selected
  // rows the first is removed.
  const int index = zeilen.front() - 1;
  if (index < 0 || static_cast<size_t>(index) >= m_pAktuelleListe->size()) return;
  m_pAktuelleListe->erase(m_pAktuelleListe->begin() + index);
  m_geaendert.insert(m_nAktuell);
  ZeigeFilter();
  UpdateData(true);
  ZeigeBetrieb();
}

void ZMVFAAuswahlDlg::OnStammdaten() {
  std::vector<int> zeilen;
  // Row 0 stands for no selection; ZeileAn answers null for it, which leads to the message.
  const int zeile = m_pMandanten && m_pMandanten->GetSelectedRows(zeilen) > 0 ? zeilen.front() : 0;
  const MandantQuery::Zeile* z = ZeileAn(zeile);
  if (!z) {
    AfxMessageBox(PtString("Bitte wählen Sie den Mandanten aus für die Sie die Stammdaten festlegen wollen!"));
    return;
  }
  ZMVFAStamdatDlg dlg(this, static_cast<int>(z->nr));
  vakit::Verwirf(dlg.DoModal(), "the master data dialog stores what it is given");
}

void ZMVFAAuswahlDlg::OnSuchen() {
  const PtString suche = GetItemText(kSuche);
  // Searching again for the same text would make the first row current and lose the user's place.
  if (suche == m_sSuche) return;
  m_sSuche = suche;
  FuelleMandanten(m_sSuche);
}

void ZMVFAAuswahlDlg::Blaettere(int schritt) {
  UpdateData(true);
  if (m_nArt == kMonat) {
    // A step forward from December 2024 gives month 13 and so January 2025; a step back from
    // January gives December of the year before.
    int monat = m_datum.Month() + schritt, jahr = m_datum.Year();
    if (monat < 1) {
      monat = 12;
      --jahr;
    } else if (monat > 12) {
      monat = 1;
      ++jahr;
    }
    m_datum = PtDate(1, monat, jahr);
  } else {
    // The month is kept because it carries the quarter for quarterly forms.
    m_datum = PtDate(1, m_datum.Month() < 1 ? 1 : m_datum.Month(), m_datum.Year() + schritt);
  }
  const int quartal = GetCurSel(kQuartal);
  UpdateData(false);
  // The quarter chosen stays chosen.
  if (quartal >= 0) SetCurSel(kQuartal, quartal);
  if (m_nArt == kQuartalsart) ZMVFunc::Use2012(m_datum.Year());
}

int ZMVFAAuswahlDlg::OnItemNotification(UINT id, int code) {
  if (id == kSuche && code == 13) {
    // Compared before OnSuchen, which takes the text over into m_sSuche and would make both equal.
    const bool neu = GetItemText(kSuche) != m_sSuche;
    OnSuchen();
    return neu ? 1 : 0;
  }
  if (id == kZeitraum) {
    if (code == kLinks || code == kHoch || code == kMinus) {
      Blaettere(-1);
      return 1;
    }
    if (code == kRechts || code == kRunter || code == kPlus) {
      Blaettere(1);
      return 1;
    }
  }
  return 0;
}

void ZMVFAAuswahlDlg::OnOK() {
  // A form of this group belongs to one year: 4607 gives 2007 and 4612 gives 2012.
  if (m_nGruppe == 46 && GetItemText(kZeitraum).Trim().ToInt() != m_nFormular - 2600) {
    AfxMessageBox(PtString("Formularjahr und Berichtsjahr stimmen nicht überein.\nBitte wählen Sie ein anderes "
                           "Formularjahr aus."));
    return;
  }
  UpdateData(true);
  if (m_nBetrieb != 0) {
    // The number is looked up in the current client's list. If the user goes on regardless, no
    // entry of that list matches it below and the client's betrieb stays empty.
    bool gefunden = false;
    if (m_pAktuelleListe)
      for (const PtString& e : *m_pAktuelleListe) gefunden = gefunden || Teile(e).first.ToInt() == m_nBetrieb;
    if (!gefunden && AfxMessageBox(PtString(m_nBetrieb) +
                                       " wurde nicht gefunden.\nSoll die Verdiensterhebung für alle Betriebsstätten "
                                       "erstellt werden?",
                                   MB_YESNO) != IDYES)
      return;
  }
  const int jahr = m_datum.Year();
  PtDate von(1, 1, jahr), bis(31, 12, jahr);
  if (m_nArt == kMonat) {
    // A month is given by its first day in both bounds.
    von = bis = PtDate(1, m_datum.Month(), jahr);
  } else if (m_nArt == kQuartalsart) {
    const int erster = m_datum.Month();
    von = PtDate(1, erster, jahr);
    // The first and fourth quarter end on the 31st, the others on the 30th: month 4 gives 1 April
    // to 30 June.
    bis = PtDate(erster == 1 || erster == 10 ? 31 : 30, erster + 2, jahr);
  }
  std::vector<int> zeilen;
  if (m_pMandanten) vakit::Verwirf(m_pMandanten->GetSelectedRows(zeilen), "no row chosen leaves the choice empty");
  // Emptied so that a repeated OK does not add to an earlier choice. Pointers handed out by
  // GetAuswahl end here.
  m_auswahl.clear();
  for (int zeile : zeilen) {
    const MandantQuery::Zeile* gelesen = ZeileAn(zeile);
    if (!gelesen) continue;
    const MandantQuery::Zeile z = *gelesen;  // the next row may read another page
    auto eintrag = std::make_unique<FAAuswahlEintrag>();
    eintrag->mandantNr = z.nr;
    eintrag->name = z.name;
    eintrag->kurzName = PtString(z.nr);
    eintrag->von = von;
    eintrag->bis = bis;
    if (const auto it = m_filter.find(z.nr); it != m_filter.end()) {
      // Running numbers are matched whole: 1 is not 11.
      PtString nummern;
      // With the entries 1#12345671, 2#20000002 and 11#12345676 and the choice 1, the result is
      // "|AbwBetriebsstaette:12345671". Unlike the stored form it leaves out the running numbers.
      for (const PtString& e : it->second) {
        const auto [lfd, betrieb] = Teile(e);
        if (lfd.ToInt() != m_nBetrieb) continue;
        nummern += (nummern.IsEmpty() ? PtString() : PtString(",")) + betrieb;
      }
      eintrag->betrieb = nummern.IsEmpty() ? PtString() : PtString(kFilterKopf) + nummern;
    }
    m_auswahl.push_back(std::move(eintrag));
  }
  ZMVBasisDialog::OnOK();
}

// The entry stays owned by the dialog, so it may be used while the dialog lives and until the next
// OnOK.
int ZMVFAAuswahlDlg::GetAuswahl(int index, FAAuswahlEintrag*& eintrag) const {
  eintrag = nullptr;
  if (index < 0 || static_cast<size_t>(index) >= m_auswahl.size()) return -1;
  eintrag = m_auswahl[static_cast<size_t>(index)].get();
  return 0;
}
