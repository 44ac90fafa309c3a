// Cancellation of a sent income-certificate message: the cancellation
// message is built from the message's own data under the lock of its stored
// form and the client's cooperative lock, linked with the message it
// cancels, and dated to the message's month.
#include <algorithm>
#include <memory>
#include <vector>

#include "bbase/zmvlock.h"
#include "bbase/zmvauftrag.h"
#include "bbase/zmvtauftragreader.h"
#include "entgeltform/entgeltformular.h"
#include "formzmv/tzmvformular.h"
#include "prjzmvip/tzmvproject.h"
#include "stammkern/stammkern.h"
#include "trq/globalnachtrag.h"
#include "trq/tauftrag.h"
#include "vakit/ergebnis.h"
#include "vakit/messagequeue.h"
#include "zmventgelt/zmventgelt.h"

namespace {

// Shown at once, each in its own message window.
void Zeige(const char* sText) {
  MessageQueue& q = GetMessageQueue();
  q << error << sText << endl;
  q.Show(PtString(sText), 0, nullptr, 1, true);
}

const char* StornoFehlerText(int nAntwort) {
  switch (nAntwort) {
    case -10:
      return "Meldung wurde bereits storniert.";
    case -5:
      return "Meldung konnte nicht storniert werden: Fehler im Formular vorhanden.";
    default:
      return "Fehler bei der Stornierung der Meldung.";
  }
}

}  // namespace

int TZMVProject::StorniereEELMeldung(TAuftrag* pMeldung) {
  vakit::Verwirf(StorniereEELMeldung(pMeldung, Stornierung{}), "what happened was shown");
  return 0;
}

int TZMVProject::StorniereEELMeldung(TAuftrag* pMeldung, const Stornierung& wie) {
  if (!pMeldung) return -1;
  // An employment certificate is not withdrawn: a follow-up certificate
  // replaces it. Its message carries no cancellation flag, so this is asked
  // first: the user learns why nothing happens.
  if (pMeldung->GetFormular() == zmv::kFormArbeitsbescheinigung) {
    Zeige("Arbeitsbescheinigungen können nicht gelöscht werden.\nBitte legen Sie eine Folgearbeitsbescheinigung an.");
    return -1;
  }
  // Only an ordinary message is cancelled, never a cancellation message.
  PtString sKennzeichen;
  pMeldung->GetAuftrag(zmv::kAttrStorno, sKennzeichen);
  if (sKennzeichen != "N") return -1;

  ZMVTAuftragReader leser(pMeldung, this);
  const DatUebTyp::eFORMULARE eFormularTyp = leser.GetFormularTyp();
  EntgeltFormularDaten daten;
  TMandant* pMandant = pMeldung->GetMandant();
  if (!pMandant) return -1;
  // Only a message that has left the house can be cancelled; a pending one
  // is deleted instead.
  if (!zmv::IstVerarbeitet(pMeldung->GetStatus())) {
    Zeige("Die Meldung wurde noch nicht gesendet und kann nicht storniert werden.");
    return -1;
  }

  PtDateTime auftragsDatum;
  PtString sName, sGeber;
  pMeldung->GetAuftrag(auftragsDatum, sName, sGeber);
  const TMonatJahr monat = wie.monat.IsValid() ? wie.monat : TMonatJahr(auftragsDatum.Date());

  EntgeltFormular zert(pMandant, &leser, &daten, eFormularTyp);
  ZMVEntgelt entgelt(this, monat, true);

  TRef<TZMVFormular> formular;
  if (leser.FindTZMVFormular(formular.Out()) != 0 || !formular) {
    Zeige("Fehler bei der Zuordnung des Auftrags zum Formular.");
    return -1;
  }
  // A form the caller holds already stays his; otherwise this call holds it.
  const bool bSchonGesperrt = formular->IsLocked(formular->GetRecord());
  if (!bSchonGesperrt && formular->BeginUpdate() != 0) {
    Zeige("Fehler beim Zugriff auf das Formular. (Ist das Formular an einem anderen Arbeitsplatz geöffnet ?)");
    return -1;
  }
  // The status check of the run and the link of the new message to the form
  // need the certificate's stored form.
  zert.SetTZMVFormular(formular.Get());

  bool bGespeichert = false;
  {
    const unsigned long nMandantNr = pMeldung->GetMandantNr();
    PtBase* pGlobal = GetStammkernStDbTools()->GetGlobalbase();
    std::unique_ptr<ZMVLock> sperre;
    if (pGlobal) sperre = std::make_unique<ZMVLock>(pGlobal, ZMVLock::kMandantLock);
    if (!sperre || sperre->LockVorgang(nMandantNr) != 0) {
      Zeige("Der Mandant ist gesperrt. Die Meldung kann nicht storniert werden.");
    } else {
      PtDate stornoMonatVorher = PtDate::Null();
      formular->Get(26, stornoMonatVorher);
      bool bAngelegt = false;  // the run made the cancellation message
      int nAntwort = -2;
      {
        // One unit of the client's database: the new cancellation message,
        // its link, the mark on the cancelled message, and, pending, its
        // archive entry and protocol entry (GlobalNachtrag), stored
        // together or not at all.
        PtStoreUnit einheit(pMandant->GetBase());
        if (einheit.Begun() == 0) {
          TRef<TAuftrag> storno;
          nAntwort = entgelt.CreateAuftrag(pMandant, &zert, storno.Out(), monat);
          if (nAntwort == 0 && storno) {
            bAngelegt = true;
            // The copy stores the cancelled message with its mark; -1 only
            // says that the cancellation held every value already.
            int rc = leser.CopyAuftrag(pMeldung, storno.Get(), true);
            if (rc == -1) rc = 0;
            storno->SetAuftragDatum(PtDateTime(monat.FirstDay(), PtTime::Null()));
            if (rc == 0) rc = storno->Store();
            if (rc == 0 && wie.protokoll) rc = wie.protokoll(*storno.Get());
            if (rc == 0) rc = einheit.Commit();
            bGespeichert = rc == 0;
          }
        }
      }
      // The entries go into the global database now, or at the client's
      // next change or opening.
      if (bGespeichert)
        vakit::Verwirf(GlobalNachtrag::Uebertrage(pMandant->GetBase(), pGlobal),
                       "else at the client's next change or opening");
      if (nAntwort != 0) {
        Zeige(StornoFehlerText(nAntwort));
      } else if (!bGespeichert) {
        Zeige(StornoFehlerText(-2));
      }
      if (bAngelegt && !bGespeichert) {
        // Nothing of the cancellation stays: the message drops the mark it
        // got in memory, the form forgets the cancellation's month.
        if (pMeldung->GetRecord()->IsStored()) pMeldung->GetRecord()->Refresh();
        vakit::Unfehlbar(formular->Set(26, stornoMonatVorher));  // held since BeginUpdate above
      }
      vakit::Verwirf(sperre->UnlockVorgang(nMandantNr), "a failed release reports itself");
    }
  }
  if (!bSchonGesperrt)
    vakit::Verwirf(formular->CommitUpdate(0), "a failed store has its message; the cancellation stands");
  if (bGespeichert) MeldestatusGeaendert();
  // The summary tells of a cancellation that is stored, never of one that
  // was taken back.
  if (bGespeichert && wie.zusammenfassung) wie.zusammenfassung(entgelt);
  return bGespeichert ? 0 : -1;
}
