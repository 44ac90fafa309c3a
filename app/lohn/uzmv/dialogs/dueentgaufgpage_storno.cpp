// Cancelling submitted messages and deleting whole transmission files from
// the submitted page. Both run on the project's one implementation, which
// does each in one unit over the client and the global database.
#include <vector>

#include "bbase/zmvauftrag.h"
#include "bbase/zmvfunc.h"
#include "dialogs/deletemeldedatdlg.h"
#include "dialogs/dueentgaufgpage.h"
#include "dialogs/zmvduemelddoc.h"
#include "prjzmvip/tworkitemdictionaryitem20.h"
#include "prjzmvip/tzmvproject.h"
#include "protokern/protokern.h"
#include "basis/zmvschale.h"
#include "basis/zmvbasisdialog.h"
#include "basis/zmvdienste.h"
#include "stammkern/stammkern.h"
#include "trq/protokollhelper.h"
#include "trq/tauftrag.h"
#include "trq/tmandant.h"
#include "vakit/messagequeue.h"
#include "zmventgelt/zmventgelt.h"

namespace {

const PtString kVeraltet("Die angezeigten Daten sind eventuell nicht mehr aktuell und werden aktualisiert.");
const PtString kGesperrt(
    "Der betroffene Mandant ist aktuell gesperrt. Die Aktion kann deshalb nicht durchgeführt werden.");

// What a chosen message row names, taken before the first cancellation:
// the window reloads its lists after each one.
struct StornoZiel {
  // The reference keeps the order alive after the row it came from has gone.
  TRef<TAuftrag> auftrag;  // none for a row without order
  uint32_t mandantNr = 0, persNr = 0, schluessel = 0;
  PtString name, grund;
  // Asked while the row still exists, since HatMandantRecht is a method of the row.
  bool mandantRecht = false;
};

// The employee of a message as a person reads it: number and name.
PtString PersonStorno(const StornoZiel& ziel) {
  return PtString("AN ") + PtString(static_cast<unsigned long>(ziel.persNr)) + PtString(" ") + ziel.name;
}

// Accepts a null order and answers with an empty text, so callers can treat a missing order like a
// missing attribute.
PtString Attribut(TAuftrag* auftrag, int id) {
  PtString s;
  if (auftrag) auftrag->GetAuftrag(id, s);
  return s;
}

// The month of an order's date and its name (for a message the stored
// form's name and key joined by "|").
TMonatJahr MonatDesAuftrags(TAuftrag& auftrag, PtString* name = nullptr) {
  // Day and time are dropped: an order dated 17 March yields March of that year. The third value
  // is read only because the call delivers all three together.
  PtDateTime datum = PtDateTime::Null();
  PtString sName, geber;
  auftrag.GetAuftrag(datum, sName, geber);
  if (name) *name = sName;
  return TMonatJahr(datum.GetDate());
}

// The run's summary in the module's message dialog.
void ZeigeZusammenfassung(ZMVEntgelt& lauf) {
  // Header and forms must be written to the queue before it is shown.
  lauf.PrintHeader();
  (void)lauf.PrintAllFormulare();  // its answer says whether a form was valid: the queue shows it
  MessageQueue& q = GetMessageQueue();
  auto starter = [](MessageQueue& queue) { return ZMVMessDialog::ZeigeDialog(queue, ZMVHauptfenster(), 0); };
  // The queue is shared with the rest of the program, so the former starter is kept and put back
  // after Show. The dialog's mode and grid setting are static as well and are reset last.
  MessageQueue::StartGUI vorher = q.SetStartMessageQueueGUI(starter);
  ZMVMessDialog::SetModus(1);
  ZMVMessDialog::SetGridAnpassen();
  // Shown after the cancellation was made: a summary to read, no choice.
  q.Show(PtString("Datenübermittlung ZMV Meldungen"), 0, nullptr, 0, true);
  q.SetStartMessageQueueGUI(vorher);
  ZMVMessDialog::Zuruecksetzen();
}

}  // namespace

// Tells whether a row names an order that can no longer be had. A row with id 0 names none and
// does not count as gone. On true the lists have already been read again, so the caller must not
// touch the row any more and has to end its loop. On false the order, if there is one, is now held
// by the row, and later calls of GetMeldung do not read it again.
bool DUEEntgAufgPage::MeldungWeg(MeldungZeile& zeile) {
  if (zeile.GetOid() == 0 || zeile.GetMeldung()) return false;
  AfxMessageBox(kVeraltet, MB_OK);
  Aktualisiere();
  if (m_pView) m_pView->MerkeLockStempel();
  return true;
}

// Works in two passes. The first copies what is needed from every chosen row and ends the action
// if one message is gone, so nothing is cancelled before the user has confirmed the full list. The
// second cancels one message after another; most refusals skip just the message concerned.
void DUEEntgAufgPage::StorniereMeldungen() {
  DUEEntgBGridCtrl* grid = GetMeldungenGrid();
  std::vector<int> auswahl;
  if (!grid || !m_pMeldungenLink || grid->GetSelectedRows(auswahl) == 0) {
    AfxMessageBox(PtString("Keine zu stornierende Meldung ausgewählt!"), MB_OK);
    return;
  }
  TRef<TWorkItemDictionaryItem20> rechte(new TWorkItemDictionaryItem20());
  // Cancelling uses the rights for deleting provided messages; no right of its own is asked for.
  const bool eel = rechte->CheckEELRightLoeschenBereitgestellte();
  const bool bea = rechte->CheckBEARightLoeschenBereitgestellte();
  std::vector<StornoZiel> ziele;
  for (int r : auswahl) {
    if (r < 1 || r > m_DateiMeldungen.GetCount()) continue;
    auto* zeile = static_cast<MeldungZeile*>(m_DateiMeldungen.GetAt(r - 1));
    StornoZiel ziel;
    // This must come before the row is read any further, because on true the reload may have
    // removed the row.
    if (MeldungWeg(*zeile)) return;
    // Stays empty for a row without an order; the check of the reason in the second pass catches
    // that.
    ziel.auftrag = RefAuf(zeile->GetMeldung());
    ziel.mandantNr = zeile->m_nMandantNr;
    ziel.persNr = zeile->m_nPersNr;
    ziel.schluessel = zeile->m_nSchluessel;
    ziel.name = zeile->m_sName;
    ziel.grund = zeile->m_sGrund;
    ziel.mandantRecht = zeile->HatMandantRecht(0);
    ziele.push_back(std::move(ziel));
  }
  if (ziele.empty()) return;
  // The question names what is cancelled: the message's reason and its
  // employee.
  PtString frage;
  if (ziele.size() == 1) {
    frage = PtString("Wollen Sie die Meldung „") + ziele[0].grund + PtString("“ zu ") + PersonStorno(ziele[0]) +
            PtString(" wirklich stornieren?");
  } else {
    frage = PtString("Wollen Sie diese ") + PtString(static_cast<long>(ziele.size())) +
            PtString(" Meldungen wirklich stornieren?");
    for (const StornoZiel& ziel : ziele) frage += PtString("\n„") + ziel.grund + PtString("“ zu ") + PersonStorno(ziel);
  }
  // Closing the box or answering No ends the action before anything has been changed.
  if (AfxMessageBox(frage, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  PtString abgelehnt;
  bool stornoMeldung = false;
  for (StornoZiel& ziel : ziele) {
    // Two conditions have to hold: the right for the kind of message, chosen by key 0 or not 0,
    // and the client right noted in the first pass.
    if (!(ziel.schluessel == 0 ? bea : eel) || !ziel.mandantRecht) {
      abgelehnt += PtString("Für Meldetyp ") + ziel.grund + PtString(" kein Recht zum Stornieren vorhanden\n");
      AfxMessageBox(abgelehnt, MB_OK);
      continue;
    }
    TAuftrag* auftrag = ziel.auftrag.Get();
    const PtString art = Attribut(auftrag, 1092);
    // An empty text also results from a null order, so this check is what allows auftrag to be
    // dereferenced further down.
    if (art.IsEmpty()) {
      AfxMessageBox(PtString("Kein gültiger Meldegrund. Der Auftrag kann nicht storniert werden."), MB_OK);
      return;
    }
    // Only messages of the Entgelt type go on to be cancelled; for others the user is told to
    // create a follow-up certificate instead.
    if (ZMVFunc::GetMeldeTyp(art) != eZMVMeldeTypEntgelt) {
      AfxMessageBox(PtString("Arbeitsbescheinigungen können nicht gelöscht werden.\nBitte legen Sie eine "
                             "Folgearbeitsbescheinigung an."),
                    MB_OK);
      continue;
    }
    // Any value but "N" counts as a cancellation, an empty one too. Such messages are only noted
    // here, so one box after the loop reports them however many were chosen.
    if (Attribut(auftrag, zmv::kAttrStorno) != "N") {
      stornoMeldung = true;
      continue;
    }
    ZMVSchale* app = GetZMVSchale();
    TMonatJahr monat;
    if (!app) continue;
    // Both IDOK and IDYES count as consent, and any other answer skips this message alone.
    if (const int antwort = app->FrageMeldemonat(this, ziel.persNr, monat); antwort != IDOK && antwort != IDYES)
      continue;
    if (!m_pProject) continue;
    // Two months are in play: monat is the one chosen for the cancellation, this one belongs to
    // the original message. If a March message is cancelled in May, the protocol entry carries
    // March and the status line says May.
    const TMonatJahr monatDerMeldung = MonatDesAuftrags(*auftrag);
    TZMVProject::Stornierung wie;
    wie.monat = monat;
    // The callback refers to ziel and monatDerMeldung by reference, so it is valid only during
    // this pass of the loop. It writes through the base of the order it is handed and returns the
    // result of the protocol entry to the project.
    wie.protokoll = [&](TAuftrag& storno) {
      return ProtokollHelper::WriteProtokollEntry(
          storno.GetBase(), 2, PtString(), PtString("ZMV:\nAufgegebene Meldungen stornieren"),
          PtString("Meldeart EEL\n") + PtString("Meldegrund: ") + ziel.grund,
          PtString("FirmNr: ") + PtString(static_cast<unsigned long>(ziel.mandantNr)) + PtString("\n") +
              PtString("PersNr: ") + PtString(static_cast<unsigned long>(ziel.persNr)) + PtString("\n") + ziel.name,
          PtString(), monatDerMeldung.GetAsString(), -1);
    };
    wie.zusammenfassung = &ZeigeZusammenfassung;
    // On failure the status line and the change of page are left out, and the next message
    // follows.
    if (m_pProject->StorniereEELMeldung(auftrag, wie) != 0) continue;
    ZeigeStatuszeile(PtString("Stornierung der Meldung „") + ziel.grund + PtString("“ zu ") + PersonStorno(ziel) +
                     PtString(" für ") + monat.GetAsString() + PtString(" bereitgestellt."));
    if (!m_pView) continue;
    // This window shows the new cancellation among the provided messages
    // of its month; its own lock release is no other workstation's change.
    if (ZMVDueMeldDoc* doc = m_pView->GetDueMeldDoc()) doc->SetAbrMonat(monat);
    (void)m_pView->ActivatePageForId(DUEEntgMeldView::kSeiteBereitgestellt);
    // The update comes after month and page are set, so it works on the new selection; the stamp
    // is noted last.
    m_pView->OnUpdate(nullptr, 0);
    m_pView->MerkeLockStempel();
  }
  if (stornoMeldung) AfxMessageBox(PtString("Stornomeldungen können nicht storniert werden!"), MB_OK);
  // Open forms are brought up to date once for the whole run, not after each message.
  if (ZMVSchale* app = GetZMVSchale()) app->AktualisiereOffeneFormulare();
}

// Answers true at the first message in any chosen file that has a cancellation or a non-empty
// kAttrAusgelagertVon. LoescheDateien calls it before deleting anything, so one such message stops
// the deletion of all chosen files.
bool DUEEntgAufgPage::HatStornoBezug() {
  DUEEntgBGridCtrl* grid = GetDateienGrid();
  std::vector<int> auswahl;
  if (!grid || !m_pDateienLink || grid->GetSelectedRows(auswahl) == 0) return false;
  ZMVEntgelt entgelt(m_pProject, m_Monat, false);
  for (int r : auswahl) {
    if (r < 1 || r > m_Dateien.GetCount()) continue;
    TAuftrag* datei = static_cast<const DateiZeile*>(m_Dateien.GetAt(r - 1))->GetDatei();
    // The number of messages is not asked for: the index runs on until GetAuftrag fails or yields
    // no order. A row without a readable file ends at once.
    for (int i = 0;; ++i) {
      TAuftrag* meldung = nullptr;
      if (!datei || datei->GetAuftrag(i, meldung) != 0 || !meldung) break;
      // Holds the message until the end of the pass, so the early return below releases it too.
      TRef<TAuftrag> gehalten(meldung);
      TRef<TAuftrag> storno;
      if (entgelt.GetStornoMeldung(meldung, storno.Out()) == 0 || !Attribut(meldung, zmv::kAttrAusgelagertVon).IsEmpty()) return true;
    }
  }
  return false;
}

void DUEEntgAufgPage::LoescheDateien() {
  DUEEntgBGridCtrl* grid = GetDateienGrid();
  std::vector<int> auswahl;
  if (!grid || !m_pDateienLink || grid->GetSelectedRows(auswahl) == 0) return;
  DeleteMeldedatDlg dlg(this);
  if (dlg.DoModal() != IDOK) return;
  if (HatStornoBezug()) {
    if (m_pView) {
      // The client locks are given up before the box opens, so they are not held while it waits
      // for the user.
      m_pView->UnlockAlleMandanten();
      m_pView->MerkeLockStempel();
    }
    AfxMessageBox(PtString("Die Datei kann nicht gelöscht werden, da für einige Meldungen\nStornomeldungen "
                           "vorhanden sind!"),
                  MB_OK);
    return;
  }
  // The files are named before the first deletion: the list is read again
  // at the end.
  std::vector<TRef<TAuftrag>> dateien;
  // Runs parallel to dateien: both are filled in the same step, and namen[i] must name dateien[i].
  // Rows without a readable file enter neither.
  std::vector<PtString> namen;  // "Nr. 1 an AOK Nordwest", as the list shows a file
  for (int r : auswahl) {
    if (r < 1 || r > m_Dateien.GetCount()) continue;
    const auto* zeile = static_cast<const DateiZeile*>(m_Dateien.GetAt(r - 1));
    TAuftrag* datei = zeile->GetDatei();
    if (!datei) continue;
    dateien.push_back(RefAuf(datei));
    namen.push_back(PtString("Nr. ") + zeile->m_sNr +
                    (zeile->m_sEmpfaengerName.IsEmpty() ? PtString() : PtString(" an ") + zeile->m_sEmpfaengerName));
  }
  TRef<TWorkItemDictionaryItem20> rechte(new TWorkItemDictionaryItem20());
  ZMVEntgelt entgelt(m_pProject, m_Monat, false);
  std::vector<PtString> geloescht;
  for (size_t i = 0; i < dateien.size(); ++i) {
    const TRef<TAuftrag>& datei = dateien[i];
    // The type is taken from the file itself. It decides which right is asked for and what the
    // protocol says, so a file of another type is skipped.
    const eZMVMeldeTyp typ = entgelt.GetMeldeTyp(datei.Get());
    if (typ != eZMVMeldeTypEntgelt && typ != eZMVMeldeTypArbeitsbescheinigung) {
      AfxMessageBox(PtString("Die Datei kann nicht gelöscht werden, da ihr Meldetyp nicht bekannt ist."), MB_OK);
      continue;
    }
    const bool eel = typ == eZMVMeldeTypEntgelt;
    const PtString art = eel ? PtString("Meldeart EEL") : PtString("Meldeart BEA");
    const unsigned long mandantNr = datei->GetMandantNr();
    const bool recht = eel ? rechte->CheckEELRightLoeschenBereitgestellte()
                           : rechte->CheckBEARightLoeschenBereitgestellte();
    // Both the right for the message kind and the one for the file's client are needed;
    // VuroGetMandantRight grants it only with a value above 0.
    if (!recht || VuroGetMandantRight(GetStammkernStDbTools()->GetMandantbase(0), mandantNr, 0, PtString("ZMV")) <= 0) {
      AfxMessageBox(PtString("Für Meldetyp ") + art + PtString(" kein Recht zum Löschen vorhanden\n"), MB_OK);
      continue;
    }
    // Another workstation changed the client's messages since the list was
    // read: the user sees them anew and chooses again.
    if (!m_pView || !m_pView->IsMandantAktuell(mandantNr)) {
      AfxMessageBox(kVeraltet, MB_OK);
      Aktualisiere();
      if (m_pView) m_pView->MerkeLockStempel();
      return;
    }
    // Past the test above m_pView is not null. From here until UnlockMandant there must be no
    // return or continue, or the client would stay locked.
    if (m_pView->LockMandant(mandantNr) != 0) {
      AfxMessageBox(kGesperrt, MB_OK);
      continue;
    }
    TZMVProject::DateiLoeschung wie;
    // The chosen files have no message rows to draw on, so month, reason, number and name are read
    // from each order handed in.
    wie.protokoll = [&art](TAuftrag& meldung) {
      PtString name;
      const TMonatJahr monat = MonatDesAuftrags(meldung, &name);
      return ProtokollHelper::WriteProtokollEntry(
          meldung.GetBase(), 2, PtString(), PtString("ZMV: Aufgegebene Meldungen\n"),
          art + PtString("\n") + PtString("Meldegrund: ") + name,
          PtString("FirmNr: ") + PtString(meldung.GetMandantNr()) + PtString("\n") + PtString("PersNr: ") +
              Attribut(&meldung, 1070) + PtString("\n") + Attribut(&meldung, 1080),
          PtString(), monat.GetAsString(), -1);
    };
    PtString fehler;
    // Without a project the result is -1 and fehler stays empty, so no box appears. Otherwise 0
    // means deleted, -2 that cancellations exist, and -1 may bring a text to show.
    const int rc = m_pProject ? m_pProject->LoescheDatei(datei.Get(), wie, fehler) : -1;
    (void)m_pView->UnlockMandant(mandantNr);  // a failed release reports itself
    // The window's own change is no other workstation's.
    m_pView->MerkeLockStempel();
    // The same text as for the check before the loop, but here it refuses this one file and the
    // others still have their turn.
    if (rc == -2)
      AfxMessageBox(PtString("Die Datei kann nicht gelöscht werden, da für einige Meldungen\nStornomeldungen "
                             "vorhanden sind!"),
                    MB_OK);
    if (rc == -1 && !fehler.IsEmpty()) AfxMessageBox(fehler, MB_OK | MB_ICONSTOP);
    if (rc == 0) geloescht.push_back(namen[i]);
  }
  // Only files whose deletion returned 0 are named, also when others in the same run were refused.
  ZeigeGeloescht("Meldedatei", "Meldedateien", geloescht);
  Aktualisiere();
  UpdateData(false);
  if (ZMVSchale* app = GetZMVSchale()) app->AktualisiereOffeneFormulare();
}
