/*
 * Shows one accounting month's provided and submitted messages on two sheet pages, with commands
 * to page through months, print, delete and set options. The document keeps the project and the
 * month; the view works on its own copy, whose address the pages and the toolbar's month field
 * also receive. Month changes go through NachMonatswechsel, which writes the copy to the document
 * and then has OnUpdate read it back and reload the active page. Beside this the view holds client
 * locks and a stamp per client, by which it tells whether a client was locked since the stamps
 * were taken.
 */
#include "dialogs/zmvduemelddoc.h"

#include "bbase/zmvdata.h"
#include "bbase/zmvlock.h"
#include "dialogs/dueentgaufgpage.h"
#include "dialogs/dueentgbereitgpage.h"
#include "dialogs/zmvmeldoptdlg.h"
#include "prjzmvip/tworkitemdictionaryitem20.h"
#include "prjzmvip/tzmvproject.h"
#include "basis/zmvdienste.h"
#include "stammkern/stammkern.h"
#include "trq/tgui.h"
#include "trq/tmandant.h"
#include "xtp/xtp.h"

// The view is created by the framework through its runtime class and so needs a constructor
// without arguments; the document takes a project and is constructed explicitly.
IMPLEMENT_DYNAMIC(ZMVDueMeldDoc, ZMVBaseDoc)
IMPLEMENT_DYNCREATE(DUEEntgMeldView, ZMVBaseView)

ZMVDueMeldDoc::ZMVDueMeldDoc(TZMVProject* projekt) : m_pProject(projekt) {
  SetTitle(PtString("Datenausgabe - ZMV-Meldungen"));
  if (!m_pProject) return;
  TRef<ZMVData> daten;
  // A failed GetAbrMonat may have touched m_Monat, so the month goes back to its default value.
  if (m_pProject->GetZMVData(daten.Out()) == 0 && daten && daten->GetAbrMonat(m_Monat) != 0) m_Monat = TMonatJahr();
}

// Without a global database the constructor ends early: no lock object, no clients, no stamps. The
// lock methods then answer by their null checks: LockMandant -2, UnlockMandant 0, the currency
// checks true.
DUEEntgMeldView::DUEEntgMeldView()
    : ZMVBaseView(PtString("*ENTGBASIS.RRC"), kPlatzhalter), m_pRechte(new TWorkItemDictionaryItem20()) {
  PtBase* global = GetStammkernStDbTools()->GetGlobalbase();
  if (!global) return;
  m_pLock = std::make_unique<ZMVLock>(global, ZMVLock::kMandantLock);
  RQManager* manager = GetCurrentRQManager();
  TRef<TObject> gui;
  if (manager && manager->GetGUI(7, 0, gui.Out()) == 0 && gui) {
    std::vector<unsigned long> liste;
    if (auto* lohn = dynamic_cast<TGUI*>(gui.Get()); lohn && lohn->GetMandantenListe(liste) == 0)
      for (unsigned long nr : liste) m_Mandanten.push_back(static_cast<uint32_t>(nr));
  }
  // Comes after the client list is filled, since stamps are taken for the clients in m_Mandanten.
  MerkeLockStempel();
}

DUEEntgMeldView::~DUEEntgMeldView() {
  // The pages go first: they use the view until they end.
  if (CNPropertySheet* sheet = GetSheet()) sheet->EntfernePages();
  m_pMonatCtrl.reset();
  m_pRechte.Reset();
  m_LockStempel.clear();
  m_Mandanten.clear();
  m_pLock.reset();
}

ZMVDueMeldDoc* DUEEntgMeldView::GetDueMeldDoc() const { return DynamicDowncast<ZMVDueMeldDoc>(GetDocument()); }

// Null unless the provided page is the active one. Commands ask for both pages in turn and so act
// on the visible one alone.
DUEEntgBereitgPage* DUEEntgMeldView::GetBereitgPage() const {
  return dynamic_cast<DUEEntgBereitgPage*>(GetActiveSheetPage());
}

DUEEntgAufgPage* DUEEntgMeldView::GetAufgPage() const { return dynamic_cast<DUEEntgAufgPage*>(GetActiveSheetPage()); }

// Locks and stamps

int DUEEntgMeldView::LockMandant(unsigned long mandantNr) { return m_pLock ? m_pLock->LockVorgang(mandantNr) : -2; }

int DUEEntgMeldView::UnlockMandant(unsigned long mandantNr) {
  return m_pLock ? m_pLock->UnlockVorgang(mandantNr, nullptr) : 0;
}

// Compares the client's last lock with its remembered stamp and leaves the stamp unchanged: with
// stamp 5 and last lock 6 it answers false until MerkeLockStempel runs again. A client without a
// stamp is entered with 0, so it counts as current only if its last lock is 0 too.
bool DUEEntgMeldView::IsMandantAktuell(unsigned long mandantNr) {
  if (!m_pLock) return true;
  auto [it, neu] = m_LockStempel.try_emplace(static_cast<uint32_t>(mandantNr), 0);
  (void)neu;
  return m_pLock->LastLock(mandantNr).ToInt() == it->second;
}

bool DUEEntgMeldView::SindMandantenAktuell() {
  if (!m_pLock || m_Mandanten.empty()) return true;
  bool aktuell = true;
  for (uint32_t nr : m_Mandanten)
    if (!IsMandantAktuell(nr)) aktuell = false;
  return aktuell;
}

// Makes the present state the new baseline. Clearing first also drops entries that
// IsMandantAktuell added for clients outside the list.
void DUEEntgMeldView::MerkeLockStempel() {
  m_LockStempel.clear();
  if (!m_pLock) return;
  for (uint32_t nr : m_Mandanten) m_LockStempel[nr] = m_pLock->LastLock(nr).ToInt();
}

// Takes ownership; null turns locking off. The stamps stay as they were, so comparisons still use
// the old baseline until MerkeLockStempel is called.
void DUEEntgMeldView::SetLock(std::unique_ptr<ZMVLock> lock) { m_pLock = std::move(lock); }

// Goes through the whole list, whether or not this view locked the client; a failed release does
// not stop the rest.
void DUEEntgMeldView::UnlockAlleMandanten() {
  for (uint32_t nr : m_Mandanten) (void)UnlockMandant(nr);
}

// Pages and updates

int DUEEntgMeldView::AddSheetPages(CNPropertySheet* sheet) {
  (void)sheet;
  ZMVDueMeldDoc* doc = GetDueMeldDoc();
  if (!doc) return 0;
  // Set before the pages are made, because they receive the address of m_Monat.
  m_Monat = doc->GetAbrMonat();
  if (m_pMonatCtrl) m_pMonatCtrl->SetPtDate(m_Monat.GetDate());
  TZMVProject* projekt = doc->GetProject();
  if (!projekt || !projekt->GetMandant()) return 0;
  AddSheetPage(kSeiteBereitgestellt,
               std::make_unique<DUEEntgBereitgPage>(PtString("*ENTGBEREIT.RRC"), this, &m_Monat, projekt));
  AddSheetPage(kSeiteAufgegeben,
               std::make_unique<DUEEntgAufgPage>(PtString("*ENTGAUFG.RRC"), this, &m_Monat, projekt));
  // Start page 3 opens the provided messages, 2 the submitted ones; another value leaves the
  // sheet's own choice.
  if (doc->GetStartSeite() == 3) (void)ActivatePageForId(kSeiteBereitgestellt);
  if (doc->GetStartSeite() == 2) (void)ActivatePageForId(kSeiteAufgegeben);
  return 0;
}

void DUEEntgMeldView::OnInitialUpdate() {
  ZMVBaseView::OnInitialUpdate();
  SetWindowText(PtString("Datenausgabe - Bescheinigungen"));
}

void DUEEntgMeldView::OnUpdate(CView* sender, LPARAM hint) {
  (void)sender;
  (void)hint;
  // The document's month wins here: a change made only in m_Monat would be lost at this line.
  if (ZMVDueMeldDoc* doc = GetDueMeldDoc()) m_Monat = doc->GetAbrMonat();
  if (m_pMonatCtrl) m_pMonatCtrl->SetPtDate(m_Monat.GetDate());
  // Only the active page reloads.
  if (DUEEntgBereitgPage* seite = GetBereitgPage()) {
    seite->SetMonat(m_Monat);
    seite->Aktualisiere();
  }
  if (DUEEntgAufgPage* seite = GetAufgPage()) {
    seite->SetMonat(m_Monat);
    seite->Aktualisiere();
  }
}

// Commands

void DUEEntgMeldView::OnMeldecenter() {
  // The host's message centre opens on this window's client.
  ZMVDueMeldDoc* doc = GetDueMeldDoc();
  RQManager* manager = GetCurrentRQManager();
  TMandant* mandant = doc && doc->GetProject() ? doc->GetProject()->GetMandant() : nullptr;
  if (!manager || !mandant) return;
  (void)manager->HandleLink(PtString("korvane://Lohn?mandant=") + PtString(mandant->GetMandantNr()) +
                            PtString("?WOID=") + PtString("3800"));
}

void DUEEntgMeldView::OnDrucken() {
  if (DUEEntgBereitgPage* seite = GetBereitgPage()) seite->DruckeMeldungen();
  if (DUEEntgAufgPage* seite = GetAufgPage()) seite->DruckeMeldungen();
}

// One command with two meanings: messages are deleted on the provided page, files on the other.
void DUEEntgMeldView::OnLoeschen() {
  if (DUEEntgBereitgPage* seite = GetBereitgPage()) seite->LoescheMeldungen();
  if (DUEEntgAufgPage* seite = GetAufgPage()) seite->LoescheDateien();
}

// The right is asked here as well as in OnUpdateBefehl, so a command that does not come from an
// enabled button is refused too.
void DUEEntgMeldView::OnOptionen() {
  ZMVDueMeldDoc* doc = GetDueMeldDoc();
  if (!doc || !doc->GetProject() || !m_pRechte || !m_pRechte->CheckRightOptionen()) return;
  ZMVMeldOptDlg dlg(doc->GetProject(), this);
  if (dlg.DoModal() != IDOK) return;
  // The provided page shows the stored test-transmission flag.
  if (CNPropertySheet* sheet = GetSheet())
    for (int i = 0; i < sheet->GetPageCount(); ++i)
      if (auto* seite = dynamic_cast<DUEEntgBereitgPage*>(sheet->GetPage(i)); seite && seite->GetSafeHwnd())
        seite->SetzeEbene();
}

// Call it after m_Monat has changed. The document must be written first, as OnUpdate copies its
// month back.
void DUEEntgMeldView::NachMonatswechsel() {
  if (ZMVDueMeldDoc* doc = GetDueMeldDoc()) doc->SetAbrMonat(m_Monat);
  OnUpdate(nullptr, 0);
}

void DUEEntgMeldView::OnVorigerMonat() {
  // Without a document the month must not move: nothing would store it.
  if (!GetDueMeldDoc()) return;
  --m_Monat;
  NachMonatswechsel();
}

void DUEEntgMeldView::OnNaechsterMonat() {
  if (!GetDueMeldDoc()) return;
  ++m_Monat;
  NachMonatswechsel();
}

void DUEEntgMeldView::SetMonat(const TMonatJahr& monat) {
  if (!GetDueMeldDoc()) return;
  m_Monat = monat;
  NachMonatswechsel();
}

void DUEEntgMeldView::OnMonatEdit() {
  if (!m_pMonatCtrl) return;
  const PtDate datum = m_pMonatCtrl->GetPtDate();
  if (!datum.IsDate()) {
    // A month that does not exist leaves the lists on their month, and
    // the field shows it again.
    const PtString text = m_pMonatCtrl->GetWindowText();
    // The typed text had to be read before this call, which replaces it in the field. An emptied
    // field is restored without a message.
    m_pMonatCtrl->SetPtDate(m_Monat.GetDate());
    if (!text.IsEmpty())
      ZeigeStatuszeile(PtString("Der Monat '") + text + PtString("' ist kein gültiger Monat (MM.JJJJ); es bleibt bei ") +
                       m_Monat.GetAsString() + PtString("."));
    return;
  }
  m_Monat = TMonatJahr(datum);
  NachMonatswechsel();
}

// True means the command's state was set here, false that the id is not one of this view's. Only
// the options depend on a right.
bool DUEEntgMeldView::OnUpdateBefehl(CCmdUI* cmd) {
  if (!cmd) return false;
  switch (cmd->m_nID) {
    case 12112: cmd->Enable(m_pRechte && m_pRechte->CheckRightOptionen()); return true;
    case 10431:
    case 10432:
    case 12111:
    case 17912:
    case 11933: cmd->Enable(1); return true;
    default: return false;
  }
}

// Toolbar and menu

namespace {
// One row feeds both the toolbar button and the menu entry of a command. A new command also needs
// a case in OnUpdateBefehl and an entry in GetMessageMap.
struct Knopf {
  UINT bitmap, befehl;
  const char *titel, *beschreibung;
  bool gruppe;
};
// The order matters: OnAfterToolbarCreated inserts the month field at index 4, which, at one
// control per row, lies between the next-month button (3) and the options.
constexpr Knopf kKnoepfe[] = {
    {10164, 12111, "Meldecenter", "Aufruf des Meldecenters", true},
    {10005, 17912, "Drucken", "Drucken der aktuellen Meldungen", true},
    {10044, 10431, "Vorhergehender Abrechnungsmonat", "Zum vorhergehenden Abrechnungsmonat blättern", true},
    {10040, 10432, "Nächster Abrechnungsmonat", "Zum nächsten Abrechnungsmonat blättern", false},
    {10007, 12112, "Optionen", "Optionen/Einstellungen", true},
};
}  // namespace

int DUEEntgMeldView::OnGetToolbarIds(TResourceList& liste, int& modus) {
  modus = 10;
  for (const Knopf& k : kKnoepfe)
    liste.push_back(std::make_unique<TResource>(k.bitmap, GetGlobalBitmapInstanceHandle(), k.befehl,
                                                PtString(k.titel), PtString(k.beschreibung), k.gruppe, 0));
  return 0;
}

int DUEEntgMeldView::OnGetMenuTree(std::unique_ptr<TMenuItem>& menu, bool flag) {
  (void)flag;
  menu = std::make_unique<TMenuItem>(10018, PtString("Menü"), 0, false, PtString());
  auto eintrag = [&](UINT befehl, const char* titel, const char* beschreibung, UINT bitmap, bool gruppe,
                     bool globaleBitmap) {
    auto* item = new TMenuItem(befehl, PtString(titel), bitmap, globaleBitmap, PtString(beschreibung));
    item->m_bGruppe = gruppe;
    menu->AddItem(item);
  };
  // The menu derives the group mark from the command number, not from k.gruppe; a changed gruppe
  // therefore reaches the toolbar only.
  for (const Knopf& k : kKnoepfe) eintrag(k.befehl, k.titel, k.beschreibung, k.bitmap, k.befehl != 10432, k.befehl != 12111);
  // Deleting is offered in the menu alone, so it has no row in kKnoepfe.
  eintrag(11933, "Löschen", "Löschen der aktuellen Daten", 10017, true, true);
  return 0;
}

void DUEEntgMeldView::OnAfterToolbarCreated(CXTPCommandBars* bars) {
  // Without a toolbar m_pMonatCtrl stays null, which is why its users test it.
  if (!bars || bars->ToolBars().empty()) return;
  CXTPToolBar& bar = bars->ToolBars().front();
  m_pMonatCtrl = std::make_unique<ToolBarMonatSelectionCtrl>(&m_Monat);
  (void)m_pMonatCtrl->ErzeugeInLeiste(CRect(0, 0, ScaleHelper::Scale(67), ScaleHelper::Scale(18)), this, 1);
  CXTPControl control;
  // OnMonatEdit is reached only if the message map compares with this same id.
  control.id = TCommandItem::MakeUniqueCommandId(7, kMonatsfeld);
  control.flags = 0x48;
  const int rand = ScaleHelper::Scale(3);
  control.rand = CRect(rand, rand, rand, rand);
  control.caption = PtString("Auswertungsdatum");
  control.tooltip = PtString("aktuelles Auswertungsdatum");
  control.fenster = m_pMonatCtrl.get();
  // AddSheetPages may have set the month while the field did not exist yet, so it is shown now.
  m_pMonatCtrl->SetPtDate(m_Monat.GetDate());
  bar.InsertControl(4, control);
  // The field gets the bar's own element, not the local control, which ends with this function.
  m_pMonatCtrl->SetControl(&bar.Controls()[4]);
  m_pMonatCtrl->SetView(this);
}

const MessageMap* DUEEntgMeldView::GetMessageMap() const {
  auto befehl = [](UINT id, void (DUEEntgMeldView::*handler)()) {
    return MessageMapEntry{WM_COMMAND, id, [handler](CWnd& self, WPARAM, LPARAM) -> LRESULT {
                             (static_cast<DUEEntgMeldView&>(self).*handler)();
                             return 0;
                           }};
  };
  // Built once at the first call and shared by all views of the class; this works because the
  // handlers get their view as self and capture only the member pointer, by value.
  static const MessageMap map = [&] {
    MessageMap m{ZMVBaseView::GetMessageMap(), {}};
    m.entries.push_back(befehl(12111, &DUEEntgMeldView::OnMeldecenter));
    m.entries.push_back(befehl(17912, &DUEEntgMeldView::OnDrucken));
    m.entries.push_back(befehl(10431, &DUEEntgMeldView::OnVorigerMonat));
    m.entries.push_back(befehl(10432, &DUEEntgMeldView::OnNaechsterMonat));
    m.entries.push_back(befehl(12112, &DUEEntgMeldView::OnOptionen));
    m.entries.push_back(befehl(11933, &DUEEntgMeldView::OnLoeschen));
    // An item's entry finished: the month edit's month is taken over.
    m.entries.push_back(MessageMapEntry{7286, 0, [](CWnd& self, WPARAM w, LPARAM) -> LRESULT {
                                          // Other items send 7286 as well; w tells whose entry has
                                          // finished.
                                          if (static_cast<UINT>(w) == TCommandItem::MakeUniqueCommandId(7, kMonatsfeld))
                                            static_cast<DUEEntgMeldView&>(self).OnMonatEdit();
                                          return 0;
                                        }});
    return m;
  }();
  return &map;
}
