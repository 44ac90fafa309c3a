// Deleting and printing the chosen provided messages.
#include <algorithm>

#include "bbase/zmvtauftragreader.h"
#include "dialogs/dueentgbereitgpage.h"
#include "dialogs/zmvduemelddoc.h"
#include "form/src/zmvdocument.h"
#include "formzmv/tzmvformular.h"
#include "prjzmvip/tworkitemdictionaryitem20.h"
#include "prjzmvip/tzmvproject.h"
#include "basis/zmvdienste.h"
#include "basis/zmvschale.h"
#include "form/src/zmvformulardienste.h"
#include "trq/tauftrag.h"
#include "trq/tmandant.h"

namespace {

// Shown when deleting or printing meets data that has changed since it was listed; a reload
// follows.
const PtString kVeraltetBereit("Die angezeigten Daten sind eventuell nicht mehr aktuell und werden aktualisiert.");
const PtString kGesperrtBereit(
    "Der betroffene Mandant ist aktuell gesperrt. Die Aktion kann deshalb nicht durchgeführt werden.");

// What a chosen row names, taken before the first deletion: the lists are
// rebuilt after each one.
struct Ziel {
  // The id is compared together with the client number, because the list mixes rows from the
  // databases of several clients.
  int64_t oid;
  uint32_t mandantNr;
};

}  // namespace

const MessageMap* DUEEntgBereitgPage::GetMessageMap() const {
  // The base class's map is chained in, so its commands keep working. The map is built once and
  // shared by all pages of this class, which is why the handler gets its page as self.
  static const MessageMap map{DUEEntgBasisPage::GetMessageMap(),
                              {MessageMapEntry{WM_COMMAND, 11933, [](CWnd& self, WPARAM, LPARAM) -> LRESULT {
                                                 static_cast<DUEEntgBereitgPage&>(self).LoescheMeldungen();
                                                 return 0;
                                               }}}};
  return &map;
}

// Deletes the chosen messages one at a time, each under its client's lock. A row that is stale,
// locked or not permitted is skipped and the rest go on. Refusals and deletions are collected and
// reported after the loop.
void DUEEntgBereitgPage::LoescheMeldungen() {
  std::vector<Ziel> ziele;
  // Ids instead of row pointers are kept, since the reload after the first deletion frees the
  // rows. Rows without an order have no id and are left out.
  for (MeldungZeile* z : GewaehlteZeilen())
    if (z->GetOid() != 0) ziele.push_back({z->GetOid(), z->m_nMandantNr});
  if (ziele.empty()) return;
  if (AfxMessageBox(PtString("Möchten Sie die ausgewählte Meldung wirklich löschen?"), MB_YESNO | MB_ICONQUESTION) !=
      IDYES)
    return;
  TRef<TWorkItemDictionaryItem20> rechte(new TWorkItemDictionaryItem20());
  const bool eel = rechte->CheckEELRightLoeschenBereitgestellte();
  const bool bea = rechte->CheckBEARightLoeschenBereitgestellte();
  PtString abgelehnt;
  std::vector<PtString> geloescht;
  // The reload and the view's lock stamp belong together: IsMandantAktuell is to judge by the data
  // now shown.
  auto neuLaden = [&] {
    Aktualisiere();
    if (m_pView) m_pView->MerkeLockStempel();
  };
  for (const Ziel& ziel : ziele) {
    // The row of the order in the lists as they are now.
    MeldungZeile* zeile = nullptr;
    // With three messages chosen, the first deletion rebuilds the list; the second and third are
    // found again here by id and client.
    for (void* p : m_Bereitgestellte.Items()) {
      auto* z = static_cast<MeldungZeile*>(p);
      if (z->GetOid() == ziel.oid && z->m_nMandantNr == ziel.mandantNr) zeile = z;
    }
    if (!zeile || zeile->m_bGeloescht) {
      AfxMessageBox(kVeraltetBereit, MB_OK);
      neuLaden();
      continue;
    }
    // Key 0 is checked against the BEA right, every other key against the EEL right. The right on
    // the client is needed in addition.
    if (!(zeile->m_nSchluessel == 0 ? bea : eel) || !zeile->HatMandantRecht(0)) {
      abgelehnt += PtString("Für Meldetyp ") + zeile->m_sGrund + PtString(" kein Recht zum Löschen vorhanden\n");
      continue;
    }
    // Checked before locking. A change that slips in between is still caught, as Loeschen answers
    // -3 when the order is no longer as listed.
    if (m_pView && !m_pView->IsMandantAktuell(ziel.mandantNr)) {
      AfxMessageBox(kVeraltetBereit, MB_OK);
      neuLaden();
      continue;
    }
    // Without the view there is no lock, and without a lock nothing changes.
    if (!m_pView || m_pView->LockMandant(ziel.mandantNr) != 0) {
      AfxMessageBox(kGesperrtBereit, MB_OK);
      continue;
    }
    PtString fehler;
    // The row goes with the reload: what it names is kept first.
    const PtString was = PtString("„") + zeile->m_sGrund + PtString("“ zu AN ") +
                         PtString(static_cast<unsigned long>(zeile->m_nPersNr)) + PtString(" ") + zeile->m_sName;
    // The lock is released right after this call, whatever its result, and before a message box
    // can wait for the user while other workstations are shut out.
    const int rc = zeile->Loeschen(fehler);
    (void)m_pView->UnlockMandant(ziel.mandantNr);
    if (rc == -3) AfxMessageBox(kVeraltetBereit, MB_OK);
    if (rc == -1 && !fehler.IsEmpty()) AfxMessageBox(fehler, MB_OK | MB_ICONSTOP);
    if (rc == 0) geloescht.push_back(was);
    // Also done after a failure, so the next target is looked up in fresh lists. From here on
    // zeile is no longer valid.
    neuLaden();
  }
  ZeigeGeloescht("Meldung", "Meldungen", geloescht);
  if (!abgelehnt.IsEmpty()) AfxMessageBox(abgelehnt, MB_OK);
  // Runs the data exchange, which for this page means one more reload through TauscheDaten.
  UpdateData(false);
  if (ZMVSchale* app = GetZMVSchale()) app->AktualisiereOffeneFormulare();
}

void DUEEntgBereitgPage::DruckeMeldungen() {
  // Checked before the selection is read, because the reload would free the chosen rows. Nothing
  // is printed then; the user has to choose again from the new list.
  if (m_pView && !m_pView->SindMandantenAktuell()) {
    AfxMessageBox(kVeraltetBereit, MB_OK);
    Aktualisiere();
    m_pView->MerkeLockStempel();
    return;
  }
  const std::vector<MeldungZeile*> zeilen = GewaehlteZeilen();
  if (zeilen.empty()) return;
  TRef<TWorkItemDictionaryItem20> rechte(new TWorkItemDictionaryItem20());
  const bool eel = rechte->CheckEELRightDrucken();
  const bool bea = rechte->CheckBEARightDrucken();
  PtString abgelehnt;
  for (MeldungZeile* zeile : zeilen) {
    // The same split as for deleting: key 0 needs the BEA right, other keys the EEL right, here
    // those for printing.
    if (!(zeile->m_nSchluessel == 0 ? bea : eel) || !zeile->HatMandantRecht(0)) {
      abgelehnt += PtString("Für Meldetyp ") + zeile->m_sGrund + PtString(" kein Recht zum Drucken vorhanden\n");
      continue;
    }
    DruckeZeile(zeile);
  }
  if (!abgelehnt.IsEmpty()) AfxMessageBox(abgelehnt, MB_OK);
}

// Sets at most one of the two results. An open document takes precedence over the stored form, so
// what the user has on screen is what gets printed.
void DUEEntgBasisPage::FindeFormular(MeldungZeile* zeile, ZMVDocument*& offen, TRef<TZMVFormular>& formular) {
  offen = nullptr;
  formular.Reset();
  TAuftrag* auftrag = zeile ? zeile->GetMeldung() : nullptr;
  if (!auftrag) return;
  if (ZMVFormularDienste* dienste = FormularDienste();
      dienste && dienste->FindDocumentZuAuftrag(auftrag, offen) == 0 && offen)
    return;
  // The search may have failed after touching the pointer; callers test it, so it is cleared
  // again.
  offen = nullptr;
  // The project is derived from the order's own client, as the row may belong to a different
  // client than the page's project.
  TRef<TZMVProject> projekt = TZMVProject::VonMandant(auftrag->GetMandant());
  if (!projekt) return;
  ZMVTAuftragReader leser(auftrag, projekt.Get());
  // On failure the reference is dropped, so callers need to test nothing but whether it is set.
  if (leser.FindTZMVFormular(formular.Out()) != 0) formular.Reset();
}

// Prints nothing, and says nothing, when the row has neither an open document nor a stored form.
void DUEEntgBasisPage::DruckeZeile(MeldungZeile* zeile) {
  ZMVDocument* offen = nullptr;
  TRef<TZMVFormular> formular;
  FindeFormular(zeile, offen, formular);
  if (offen)
    DruckeFormular(nullptr, offen);
  else if (formular)
    DruckeFormular(formular.Get(), nullptr);
}

void DUEEntgBasisPage::DruckeFormular(TZMVFormular* formular, ZMVDocument* formDoc) {
  // A given document decides: its form replaces the one passed in.
  if (formDoc) formular = formDoc->GetFormular();
  if (!formular || !m_pMandant) return;
  // The form's own client: the list shows the messages of several.
  TMandant* mandant = formDoc ? formDoc->GetMandantObjekt() : nullptr;
  // The client is chosen in three steps: the one named by the form's FormularTopfID if the
  // workstation knows it, else the document's, else the page's.
  if (!mandant) mandant = m_pMandant.Get();
  if (RQManager* manager = GetCurrentRQManager())
    if (TMandant* eigener = manager->GetMandantById(formular->GetFormularTopfID())) mandant = eigener;
  const PtString zusatz = DruckZusatz(*formular);
  ZMVDocument druck(formular->GetFormularID(), formular, mandant, formDoc ? 1 : 0);
  // The print document lives on the stack and must not delete itself.
  druck.m_bAutoDelete = false;
  (void)DruckeZMVDokument(druck, zusatz, this);
}
