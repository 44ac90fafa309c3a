/*
 * Fills the two order lists of a dialog page by page: Refresh runs one query per permitted client,
 * tests each hit again in memory and wraps it in a row whose texts are worked out once, at
 * construction. The grid holds no texts of its own in this code; its data link calls back into
 * Zelle, which reads the rows last built. Grid rows and columns count from 1, with row 0 as the
 * heading, while the vectors and arrays behind them count from 0. The two derived pages differ in
 * the statuses they ask for and in how they react to a grid event.
 */
#include "statistics/estatdlgseiten.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "auswspeicher/verarbauftrag.h"
#include "bbase/zmvauftrag.h"
#include "objdb/pterr.h"
#include "protokern/protokern.h"
#include "trq/tmandant.h"
#include "vakit/dateischreiber.h"
#include "vakit/ergebnis.h"
#include "vakit/messagequeue.h"
#include "vakit/strmfmt.h"

IMPLEMENT_DYNAMIC(EStatBGridCtrl, BGridCtrl)
IMPLEMENT_DYNAMIC(EStatBasisPage, CNScrollPropertyPage)
IMPLEMENT_DYNAMIC(EStatOpenPage, EStatBasisPage)
IMPLEMENT_DYNAMIC(EStatClosePage, EStatBasisPage)

namespace {

constexpr int kProjektErhebung = 20;

PtString Attribut(const TAuftrag& a, int id) {
  PtString wert;
  a.GetAuftrag(id, wert);
  return wert;
}

}  // namespace

// Reads digits until the first other character, so "2021/1" gives 2021 and " 5" gives 0. The test
// against 99999 comes before each multiplication, which caps the result at six digits (999999) and
// keeps the int from overflowing.
int EStatFuehrendeZahl(const PtString& text) {
  const std::string t = text.Utf8();
  int zahl = 0;
  for (char c : t) {
    if (c < '0' || c > '9' || zahl > 99999) break;
    zahl = zahl * 10 + (c - '0');
  }
  return zahl;
}

bool EStatSchreibeEigeneDatei(const std::string& pfad, const std::string& bytes) {
  vakit::Schreibart art;
  art.modus = 0600;
  // The text in grund goes no further; the caller learns only whether the result was kGeschrieben.
  std::string grund;
  return vakit::SchreibeDatei(pfad, bytes, art, grund) == vakit::kGeschrieben;
}

PtString EStatStatusText(int status) { return PtString(status > 1 ? "gesendet" : "nicht gesendet"); }

PtString EStatProtokollText(int status, const PtDateTime& termin, const PtDate& heute) {
  switch (status) {
    case 2:
      return PtString("überfällig");
    case 16:
      // The deadline day itself still counts as in time: with a date of 1 March, 6 March shows
      // "nicht abgerufen" and 7 March "überfällig". Without a valid date the order never becomes
      // overdue here.
      return termin.GetDate().IsDate() && termin.GetDate() + 5 < heute ? PtString("überfällig")
                                                                       : PtString("nicht abgerufen");
    case 4:
      return PtString("abgerufen - ok");
    case 32:
      return PtString("abgerufen - fehlerhaft");
    case 8:
      return PtString("übernommen");
    default:
      return PtString();
  }
}

PtString EStatAuftragsname(const TAuftrag& auftrag) {
  return PtString("Auftrag ") + PtString(static_cast<long>(auftrag.GetAuftragID())) + PtString(" (") +
         PtString(auftrag.GetMandantNr()) + PtString(", ") +
         PtString(static_cast<long>(EStatFuehrendeZahl(Attribut(auftrag, -102)))) + PtString(". Quartal ") +
         Attribut(auftrag, -101) + PtString(")");
}

// Status 1 alone also fits an order that was never sent, so the stored status text has to match as
// well, and exactly.
bool EStatUebermittlungUnklar(const TAuftrag& auftrag) {
  return auftrag.GetStatus() == 1 && Attribut(auftrag, -106) == PtString(kEStatWirdUebermittelt);
}

// The row

EStatOrderRow::EStatOrderRow(TAuftrag* auftrag, const PtDate& heute) : m_pAuftrag(RefAuf(auftrag)) {
  // A row without an order keeps empty texts and returns null from GetAuftrag, which is why the
  // readers of the rows test for it.
  if (!auftrag) return;
  PtDateTime datum = PtDateTime::Null();
  PtString name, geber;
  auftrag->GetAuftrag(datum, name, geber);
  const int strich = name.Find('|');
  PtDateTime termin = PtDateTime::Null(), von = PtDateTime::Null(), bis = PtDateTime::Null();
  vakit::Unfehlbar(auftrag->GetTermine(termin, von, bis));
  m_texte[0] = PtString(auftrag->GetMandantNr());
  // Only the part before the first bar is shown: "Nord|7" gives "Nord". A name without a bar
  // leaves the column empty.
  m_texte[1] = strich >= 0 ? name.Left(strich) : PtString();
  m_texte[2] = Attribut(*auftrag, -103);
  m_texte[3] = PtString(static_cast<long>(EStatFuehrendeZahl(Attribut(*auftrag, -102)))) + ". Quartal " +
               Attribut(*auftrag, -101);
  // This test has to come before the plain status texts: the order still has status 1 and would
  // otherwise read "nicht gesendet" with an empty protocol column.
  if (EStatUebermittlungUnklar(*auftrag)) {
    m_texte[4] = PtString(kEStatWirdUebermittelt);
    m_texte[5] = PtString("Übermittlung unklar – Protokoll abrufen");
  } else {
    m_texte[4] = EStatStatusText(auftrag->GetStatus());
    m_texte[5] = EStatProtokollText(auftrag->GetStatus(), termin, heute);
  }
  if (termin.GetDate().IsDate() && termin > PtDateTime::Null()) {
    // "09:05" needs six bytes with its terminator; snprintf would cut anything longer than the
    // buffer.
    char zeit[8];
    std::snprintf(zeit, sizeof zeit, "%02d:%02d", termin.GetTime().Hour(), termin.GetTime().Minute());
    m_texte[6] = StrmFmt(termin.GetDate(), DATE_STYLE_TTMMJJJJ).GetText() + " um " + zeit;
  }
  m_texte[7] = geber;
}

PtString EStatOrderRow::GetText(int spalte) const {
  return spalte >= 1 && spalte <= kSpalten ? m_texte[spalte - 1] : PtString();
}

PtString EStatOrderRow::Kopf(int spalte) {
  // The order of the headings must match the indexes of m_texte set in the constructor and the
  // widths in OnInitDialog.
  static const char* const kKoepfe[kSpalten] = {"Mandant", "Name",     "Bundesland",    "Zeitraum",
                                                "Status",  "Protokoll", "Bearbeitet am", "Bearbeitet von"};
  return spalte >= 1 && spalte <= kSpalten ? PtString(kKoepfe[spalte - 1]) : PtString();
}

// The pages

EStatBasisPage::EStatBasisPage(CWnd* parent, const PtString& caption, int jahr, int quartal)
    : CNScrollPropertyPage(PtString("*ESTATPRO.RRC"), parent), m_nJahr(jahr), m_nQuartal(quartal) {
  SetCaption(caption);
}

EStatBasisPage::~EStatBasisPage() = default;

std::unique_ptr<CNItemBase> EStatBasisPage::CreateItem(const LayoutEintrag& e) {
  // m_pGrid is handed over here to be set; while it is null, OnInitDialog stops early and links
  // and lists nothing.
  if (e.id == kGrid) return ErzeugePlatzhalterGrid(m_pGrid, this);
  return CNScrollPropertyPage::CreateItem(e);
}

BOOL EStatBasisPage::OnInitDialog() {
  const BOOL antwort = CNScrollPropertyPage::OnInitDialog();
  if (!m_pGrid) return antwort;
  m_pGrid->Initialize(0, 0, 0);
  m_pGrid->SetZebra(true);
  // The link is made once and kept if the dialog is initialised again. Its cells call Zelle on
  // this page, so the page owns it.
  if (!m_pLink) {
    m_pLink = MyZMVDataLink::MitZellen<&EStatBasisPage::Zelle>(this, EStatOrderRow::kSpalten);
  }
  m_pGrid->SetEreignis([this](int code, int, int) { return GridEreignis(code); });
  m_pGrid->SetDataLink(m_pLink.get());
  const int breiten[EStatOrderRow::kSpalten] = {57, 200, 80, 80, 90, 105, 110, 93};
  for (int spalte = 1; spalte <= EStatOrderRow::kSpalten; ++spalte) {
    m_pGrid->SetColWidth(spalte, breiten[spalte - 1]);
    m_pGrid->SetColAusrichtung(spalte, 1, 0);
  }
  vakit::Verwirf(Refresh(m_nJahr, m_nQuartal), "the queue names the client not read; the list stays empty");
  return antwort;
}

PtString EStatBasisPage::Zelle(int zeile, int spalte) const {
  if (zeile == 0) return EStatOrderRow::Kopf(spalte);
  // Covers a row the grid still asks for after Refresh has emptied m_rows but before the new count
  // is stored.
  if (zeile < 1 || static_cast<size_t>(zeile) > m_rows.size()) return PtString();
  return m_rows[static_cast<size_t>(zeile) - 1]->GetText(spalte);
}

int EStatBasisPage::Refresh(int jahr, int quartal) {
  m_nJahr = jahr;
  m_nQuartal = quartal;
  // The orders chosen stay chosen while they are listed: a command refills
  // the page, and the next command is meant for the same rows.
  std::vector<std::pair<unsigned long, int64_t>> gewaehlt;
  // Client number and order id are remembered instead of pointers, because the refill brings new
  // objects. This must run before m_rows.clear(), since the selection is resolved through the
  // rows.
  for (TAuftrag* a : GetSelectedOrders()) gewaehlt.emplace_back(a->GetMandantNr(), a->GetAuftragID());
  m_rows.clear();
  // Replaces the collection, so a pointer taken earlier from GetOrders() is no longer valid after
  // a Refresh.
  m_pOrders = std::make_unique<TAuftraege>();
  int antwort = 0;
  RQManager* manager = GetCurrentRQManager();
  if (manager) {
    // The orders lie in each client's database; only the clients the user
    // may see for the module are read.
    const std::vector<TMandant*> mandanten = manager->GetMandanten();
    std::vector<unsigned long> nummern;
    for (TMandant* m : mandanten) nummern.push_back(m->GetMandantNr());
    nummern = VuroFilterMandant(manager->GetGlobalBase(), nummern, PtString("ZMV"));
    // The filter keeps the clients' order: each kept client is met walking
    // the list once, not searched for among all of them.
    auto naechster = mandanten.begin();
    VerarbAuftragQuery query;
    query.SetProjekt(kProjektErhebung);
    query.SetFormular(zmv::kFormVerdiensterhebung);
    SetzeStatus(query);
    if (jahr != 0) query.SetAttribut(-101, PtString(static_cast<long>(jahr)));
    if (quartal != 0) query.SetAttribut(-102, PtString(static_cast<long>(quartal)));
    // One date serves all rows, so a run past midnight judges every order by the same day.
    const PtDate heute;
    for (unsigned long nr : nummern) {
      while (naechster != mandanten.end() && (*naechster)->GetMandantNr() != nr) ++naechster;
      // The walk only moves forward: with clients 1, 3, 7 and kept numbers 3, 7 it skips 1 and
      // takes both. A number out of that order would run to the end and finish the loop.
      if (naechster == mandanten.end()) break;
      TMandant* mandant = *naechster++;
      TAuftraege auswahl;
      const int rc = auswahl.Select(mandant, query);
      if (rc < 0) {
        GetMessageQueue() << error << "Die Aufträge des Mandanten " << nr
                          << " können nicht gelesen werden: " << PtString(PErr(rc).Text()) << endl;
        antwort = rc;
        break;
      }
      for (int i = 0; i < auswahl.GetNum(); ++i) {
        TAuftrag* auftrag = nullptr;
        if (auswahl.GetAt(i, auftrag) != 0 || !auftrag) continue;
        // The filter compares the leading numbers of the stored texts.
        const int q = EStatFuehrendeZahl(Attribut(*auftrag, -102)), j = EStatFuehrendeZahl(Attribut(*auftrag, -101));
        if ((quartal != 0 && quartal != q) || (jahr != 0 && jahr != j)) continue;
        // auswahl ends with this client; the row's own reference keeps the order alive beyond it.
        m_pOrders->Add(auftrag);
        m_rows.push_back(std::make_unique<EStatOrderRow>(auftrag, heute));
      }
    }
  }
  // One unreadable client empties the whole list, so the orders of the clients read before it are
  // not mistaken for a complete result.
  if (antwort != 0) {
    m_rows.clear();
    m_pOrders->RemoveAll();
  }
  // The new count is stored before the rows are selected and redrawn, so that the grid works with
  // the rows now present.
  if (m_pLink) m_pLink->StoreRowCount(static_cast<int>(m_rows.size()));
  if (m_pGrid) {
    std::vector<int> zeilen;
    // An order that left the list, for instance through a new status, drops out of the selection;
    // entry 0 of m_rows is selected as row 1.
    for (size_t i = 0; i < m_rows.size(); ++i) {
      const TAuftrag* a = m_rows[i]->GetAuftrag();
      if (a && std::find(gewaehlt.begin(), gewaehlt.end(), std::pair(a->GetMandantNr(), a->GetAuftragID())) !=
                   gewaehlt.end())
        zeilen.push_back(static_cast<int>(i) + 1);
    }
    m_pGrid->SelectRows(std::move(zeilen));
    m_pGrid->Redraw();
  }
  return antwort;
}

std::vector<TAuftrag*> EStatBasisPage::GetSelectedOrders() const {
  std::vector<TAuftrag*> auftraege;
  std::vector<int> zeilen;
  if (!m_pGrid || m_pGrid->GetSelectedRows(zeilen) <= 0) return auftraege;
  // Grid row 2 is m_rows[1]; the heading row and rows past the end are skipped.
  for (int zeile : zeilen)
    if (zeile >= 1 && static_cast<size_t>(zeile) <= m_rows.size())
      if (TAuftrag* a = m_rows[static_cast<size_t>(zeile) - 1]->GetAuftrag()) auftraege.push_back(a);
  return auftraege;
}

EStatOpenPage::EStatOpenPage(CWnd* parent, int jahr, int quartal)
    : EStatBasisPage(parent, PtString("&offen"), jahr, quartal) {}

// Status 8 is excluded here and not asked for by EStatClosePage either, so such an order appears
// on neither page.
void EStatOpenPage::SetzeStatus(VerarbAuftragQuery& query) const { query.SetStatusNichtIn({32, 4, 8}); }

EStatClosePage::EStatClosePage(CWnd* parent, int jahr, int quartal)
    : EStatBasisPage(parent, PtString("&abgeschlossen"), jahr, quartal) {}

// An order going from 16 to 4 moves to this page only when both pages are refreshed.
void EStatClosePage::SetzeStatus(VerarbAuftragQuery& query) const { query.SetStatusIn({32, 4}); }

int EStatClosePage::GridEreignis(int code) {
  // Any other event is left unhandled with 0. Code 1 returns 1 even if no parent dialog is found,
  // as the cast of a null pointer simply yields null.
  if (code != 1) return 0;
  // The page's OK is the dialog's.
  if (auto* dialog = dynamic_cast<CDialog*>(GetSheet() ? GetSheet()->GetParentWnd() : nullptr)) dialog->OnOK();
  return 1;
}
