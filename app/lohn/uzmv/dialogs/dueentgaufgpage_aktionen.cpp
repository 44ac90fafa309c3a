// Commands, keys and choosers of the submitted page; opening and printing
// the forms behind its messages.
#include "dialogs/dueentgaufgpage.h"
#include "dialogs/meldeschldlg.h"
#include "dialogs/zmvduemelddoc.h"
#include "form/src/zmvdocument.h"
#include "form/src/zmvformular.h"
#include "formzmv/tzmvformular.h"
#include "prjzmvip/tworkitemdictionaryitem20.h"
#include "basis/zmvschale.h"
#include "trq/tauftrag.h"
#include "trq/tlohnproject.h"
#include "trq/tmandant.h"

// The map is built on the first call and then shared by all pages of this class, so it must hold
// nothing that belongs to one page. Each handler gets its window as self and casts it back
// unchecked; that holds because the map is tied to this class.
const MessageMap* DUEEntgAufgPage::GetMessageMap() const {
  auto befehl = [](UINT id, void (DUEEntgAufgPage::*handler)()) {
    return MessageMapEntry{WM_COMMAND, id, [handler](CWnd& self, WPARAM, LPARAM) -> LRESULT {
                             (static_cast<DUEEntgAufgPage&>(self).*handler)();
                             return 0;
                           }};
  };
  static const MessageMap map = [&] {
    MessageMap m{DUEEntgBasisPage::GetMessageMap(), {}};
    m.entries.push_back(befehl(kLoeschen, &DUEEntgAufgPage::LoescheDateien));
    m.entries.push_back(befehl(kStorno, &DUEEntgAufgPage::StorniereMeldungen));
    m.entries.push_back(befehl(kWaehleAbgabe, &DUEEntgAufgPage::WaehleAbgabestelle));
    m.entries.push_back(befehl(kWaehleAnnahme, &DUEEntgAufgPage::WaehleAnnahmestelle));
    m.entries.push_back(befehl(kWaehleKasse, &DUEEntgAufgPage::WaehleKasse));
    m.entries.push_back(befehl(kWaehleMandant, &DUEEntgAufgPage::WaehleMandant));
    m.entries.push_back(befehl(kWaehlePers, &DUEEntgAufgPage::WaehlePerson));
    m.entries.push_back(befehl(kWaehleGrund, &DUEEntgAufgPage::WaehleMeldegrund));
    m.entries.push_back(befehl(kWaehleDateiTyp, &DUEEntgAufgPage::WaehleDateityp));
    // This is a window message of its own, not a command: its handler needs wParam and its result
    // goes back to the sender, which befehl would drop, since befehl answers 0.
    m.entries.push_back(MessageMapEntry{7286, 0, [](CWnd& self, WPARAM w, LPARAM) -> LRESULT {
                                          return static_cast<DUEEntgAufgPage&>(self).OnFokuswechsel(static_cast<UINT>(w));
                                        }});
    return m;
  }();
  return &map;
}

// Windows reports F10 as WM_SYSKEYDOWN, hence the test for both key messages. Returning 1 marks
// the key as consumed, so it does not go on to activate the menu bar.
BOOL DUEEntgAufgPage::PreTranslateMessage(MSG* msg) {
  if (msg && (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) && msg->wParam == kTasteF10) {
    StorniereMeldungen();
    return 1;
  }
  return 0;
}

// F2 in a filter field opens the same chooser as the command for that field. The answer is 1 even
// if the user then cancels the chooser, because the key itself was handled.
int DUEEntgAufgPage::OnItemNotification(UINT id, int code) {
  if (code != kTasteF2) return 0;
  switch (id) {
    case kMandant: WaehleMandant(); return 1;
    case kAnnahme: WaehleAnnahmestelle(); return 1;
    case kGrund: WaehleMeldegrund(); return 1;
    case kPers: WaehlePerson(); return 1;
    case kKasse: WaehleKasse(); return 1;
    case kAbgabe: WaehleAbgabestelle(); return 1;
    default: return 0;
  }
}

// Choosers

TRef<TProject> DUEEntgAufgPage::LohnProjekt() const {
  // A failed GetProject ends in an empty reference, so callers have one thing to test. The
  // dynamic_cast of an empty reference gives null too, which means a non-null lohn in the choosers
  // below also proves that m_pMandant is set.
  TRef<TProject> lohn;
  if (!m_pMandant || m_pMandant->GetProject(7, 0, lohn.Out()) != 0) lohn.Reset();
  return lohn;
}

void DUEEntgAufgPage::WaehleAbgabestelle() {
  const TRef<TProject> projekt = LohnProjekt();  // one reference while choosing
  auto* lohn = dynamic_cast<TLohnProject*>(projekt.Get());
  unsigned long nr = 0;
  // The test of lohn must stay first: it guards both the call and the access to m_pMandant. A
  // failed call or a number of 0 leaves the old filter as it was.
  if (!lohn || lohn->WaehleMandant(m_pMandant->GetMandantNr(), PtString(), this, nr) != 0 || nr == 0) return;
  m_nAbgabeFilter = static_cast<long>(nr);
  // Only the field is refreshed here; unlike the client chooser, this one does not go through
  // UebernimmMeldungsfilter.
  UpdateData(false);
}

void DUEEntgAufgPage::WaehleMandant() {
  const TRef<TProject> projekt = LohnProjekt();  // one reference while choosing
  auto* lohn = dynamic_cast<TLohnProject*>(projekt.Get());
  unsigned long nr = 0;
  if (!lohn || lohn->WaehleMandant(m_pMandant->GetMandantNr(), PtString(), this, nr) != 0 || nr == 0) return;
  m_nMandantFilter = static_cast<uint32_t>(nr);
  UebernimmMeldungsfilter(0);
}

void DUEEntgAufgPage::WaehleAnnahmestelle() {
  const TRef<TProject> projekt = LohnProjekt();  // one reference while choosing
  auto* lohn = dynamic_cast<TLohnProject*>(projekt.Get());
  if (!lohn) return;
  long nr = 0;
  // A choice that fails sets the filter to 0 instead of keeping the old value, and the files are
  // filtered again in either case. The other choosers leave their filter alone then.
  if (lohn->WaehleCode(4, m_pMandant.Get(), this, nr) != 0) nr = 0;
  m_nAnnahmeFilter = nr;
  FiltereDateien();
  UpdateData(false);
}

void DUEEntgAufgPage::WaehleKasse() {
  const TRef<TProject> projekt = LohnProjekt();  // one reference while choosing
  auto* lohn = dynamic_cast<TLohnProject*>(projekt.Get());
  long nr = 0;
  if (!lohn || lohn->WaehleCode(24, m_pMandant.Get(), this, nr) != 0) return;
  std::string text = std::to_string(nr);
  // LadeDateiMeldungen compares this filter with the stored number as text, so leading zeros
  // count: 1234567 becomes "01234567". Numbers of eight or more digits stay as they are.
  if (text.size() < 8) text.insert(0, 8 - text.size(), '0');
  m_sKasseFilter = PtString(text);
  UebernimmMeldungsfilter(0);
}

void DUEEntgAufgPage::WaehlePerson() {
  const TRef<TProject> projekt = LohnProjekt();  // one reference while choosing
  auto* lohn = dynamic_cast<TLohnProject*>(projekt.Get());
  unsigned long nr = 0;
  // Employees are chosen within one client, so without a client filter no chooser opens.
  if (!lohn || m_nMandantFilter == 0 || lohn->WaehleArbeitnehmer(m_nMandantFilter, this, nr) != 0 || nr == 0) return;
  m_nPersFilter = static_cast<uint32_t>(nr);
  UebernimmMeldungsfilter(0);
}

void DUEEntgAufgPage::WaehleMeldegrund() {
  MeldeSchlDlg dlg(this, static_cast<long>(m_nDateiTyp));
  if (dlg.DoModal() != IDOK) return;
  // Number and type are taken over together, because a message must match both filters to stay in
  // the list.
  m_nGrundFilter = static_cast<uint32_t>(dlg.GetAuswahlNr());
  m_sMeldeTypFilter = dlg.GetAuswahlTyp();
  UebernimmMeldungsfilter(0);
}

void DUEEntgAufgPage::WaehleDateityp() {
  DateiSchlDlg dlg(this);
  if (dlg.DoModal() != IDOK) return;
  // The file type also preselects what WaehleMeldegrund hands to its dialog; the lists are not
  // read again here.
  m_nDateiTyp = static_cast<uint32_t>(dlg.GetAuswahlNr());
  m_sDateiTypText = dlg.GetAuswahl().bezeichnung;
  UpdateData(false);
}

// Opening and printing

void DUEEntgAufgPage::OnOK() {
  // The base class is not called, so confirming opens the chosen messages and leaves the page
  // standing.
  DUEEntgBGridCtrl* meldungen = GetMeldungenGrid();
  std::vector<int> auswahl;
  if (!meldungen || meldungen->GetSelectedRows(auswahl) == 0) return;
  TRef<TWorkItemDictionaryItem20> rechte(new TWorkItemDictionaryItem20());
  // Both rights are asked once before the loop; each row then picks the one that fits its kind.
  const bool eel = rechte->CheckEELRightErstellen();
  const bool bea = rechte->CheckBEARightErstellen();
  CNMultiDocTemplate* vorlage = GetDefaultTemplate();
  for (int r : auswahl) {
    // Grid rows count from 1 and the list from 0: row 1 is GetAt(0), and the last valid row equals
    // GetCount().
    if (r < 1 || r > m_DateiMeldungen.GetCount()) continue;
    auto* zeile = static_cast<MeldungZeile*>(m_DateiMeldungen.GetAt(r - 1));
    // Key 0 marks a BEA message and any other key an EEL message, so a row with key 51 needs the
    // EEL right.
    if (!(zeile->m_nSchluessel == 0 ? bea : eel)) {
      AfxMessageBox(PtString("Für Meldetyp Zeile ") + PtString(static_cast<long>(r)) +
                        PtString(" kein Recht zum Drucken vorhanden\n"),
                    MB_OK);
      continue;
    }
    // When this answers true the lists have been read again, so zeile and the remaining row
    // numbers no longer fit and the loop must end.
    if (MeldungWeg(*zeile)) return;
    // MeldungWeg lets a row without an order id pass, and such a row may have no order to open.
    if (!zeile->GetMeldung()) continue;
    if (!zeile->HatMandantRecht(0)) {
      AfxMessageBox(PtString("Der Benutzer hat nicht genügend Rechte zum Anzeigen der Meldung"), MB_OK);
      continue;
    }
    ZMVDocument* offen = nullptr;
    TRef<TZMVFormular> formular;
    FindeFormular(zeile, offen, formular);
    if (!vorlage) continue;
    if (offen) {
      // One more window on the open form.
      (void)vorlage->CreateNewFrame(2, offen, RUNTIME_CLASS(ZMVFormular), RUNTIME_CLASS(CTMDIChildWnd));
    } else if (formular) {
      // The frame owns the document once it is made.
      auto doc = std::make_unique<ZMVDocument>(formular->GetFormularID(), formular.Get(),
                                               zeile->GetMeldung()->GetMandant(), 0);
      // If no frame comes about, the unique_ptr still owns the document and deletes it at the end
      // of the block; releasing it before this test would leak it.
      if (vorlage->CreateNewFrame(2, doc.get(), RUNTIME_CLASS(ZMVFormular), RUNTIME_CLASS(CTMDIChildWnd)))
        (void)doc.release();
    }
  }
}

// Prints the chosen rows one by one through DruckeZeile. A missing client right is reported at
// once for its row, while missing rights for a message kind are gathered and shown together after
// the loop, so printing the other rows is not interrupted by them.
void DUEEntgAufgPage::DruckeMeldungen() {
  const std::vector<MeldungZeile*> zeilen = GewaehlteZeilen();
  if (zeilen.empty()) return;
  TRef<TWorkItemDictionaryItem20> rechte(new TWorkItemDictionaryItem20());
  const bool eel = rechte->CheckEELRightDrucken();
  const bool bea = rechte->CheckBEARightDrucken();
  PtString abgelehnt;
  for (MeldungZeile* zeile : zeilen) {
    if (MeldungWeg(*zeile)) return;
    if (!zeile->GetMeldung()) continue;
    if (!zeile->HatMandantRecht(0)) {
      AfxMessageBox(PtString("Der Benutzer hat nicht genügend Rechte zum Druck von Meldungen"), MB_OK);
      continue;
    }
    // The same choice as for opening, but with the printing rights: key 0 asks for BEA, any other
    // key for EEL.
    if (!(zeile->m_nSchluessel == 0 ? bea : eel)) {
      abgelehnt += PtString("Für Meldetyp ") + zeile->m_sGrund + PtString(" kein Recht zum Drucken vorhanden\n");
      continue;
    }
    DruckeZeile(zeile);
  }
  if (!abgelehnt.IsEmpty()) AfxMessageBox(abgelehnt, MB_OK);
}
