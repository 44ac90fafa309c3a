// Links to the module and their workers.
#include "src/zmvlink.h"

#include <unistd.h>

#include <algorithm>
#include <map>
#include <memory>

#include "auswspeicher/verarbauftrag.h"
#include "bbase/zmvfunc.h"
#include "bbase/zmvtauftragreader.h"
#include "basis/zmvdienste.h"
#include "dialogs/zmvfehlzeitbescheinigung.h"
#include "fiskalkit/fiskalkit.h"
#include "form/src/zmvdocument.h"
#include "form/src/zmvformular.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularmanager.h"
#include "formzmv/tzmvformularset.h"
#include "prjzmvip/tworkitemdictionaryitem20.h"
#include "prjzmvip/tzmvproject.h"
#include "src/zmvapp.h"
#include "stammkern/stammkern.h"
#include "trq/tauftrag.h"
#include "trq/tmandant.h"
#include "trq/tmonatjahr.h"
#include "vakit/messagequeue.h"
#include "vakit/strmfmt.h"
#include "zmventgelt/zmventgelt.h"
#include "zmvxml/zmvxml.h"
#include "basis/zmvbefehle.h"

// Two passes over the parameters. The first collects "TopfId" values and ends at the first
// "Action"; the second starts again at the beginning, so the other fields count on both sides of
// the action. "TopfId=5", "PerNr=12", "Action=Print", "TopfId=9" gives topfIds {5}, aktion "Print"
// and perNr 12.
LinkDaten LeseLink(const PtStringCSet& parameter) {
  LinkDaten d;
  // Splits at the first "=" only, so a value may hold more of them: "Name=a=b" becomes "Name" and
  // "a=b". A text without "=" gives false and is skipped by both passes.
  auto teile = [](const PtString& text, PtString& schluessel, PtString& wert) {
    int gleich = text.Find(PtString("="));
    if (gleich < 0) return false;
    schluessel = text.Copy(0, gleich);
    wert = text.Copy(gleich + 1, text.Len() - gleich - 1);
    return true;
  };
  PtString schluessel, wert;
  for (int i = 0; i < parameter.GetCount() && !d.mitAktion; ++i) {
    if (!teile(parameter.GetAt(i), schluessel, wert)) continue;
    if (schluessel == "TopfId") {
      d.topfIds.push_back(wert.ToLong());
    } else if (schluessel == "Action") {
      d.aktion = wert;
      d.mitAktion = true;
    }
  }
  // Without an action the remaining keys are not read: dates stay null and numbers 0, and only
  // topfIds can be filled.
  if (!d.mitAktion) return d;
  for (int i = 0; i < parameter.GetCount(); ++i) {
    if (!teile(parameter.GetAt(i), schluessel, wert)) continue;
    // A key that comes twice keeps its last value. An empty "PerNr" or "LfdNr" is passed over and
    // leaves the number as it was.
    if (schluessel == "FormId") d.formNr = wert;
    else if (schluessel == "BeschMonat") d.beschMonat = ZMVApp::TextZuDatum(wert);
    else if (schluessel == "LArbTag") d.lArbTag = ZMVApp::TextZuDatum(wert);
    else if (schluessel == "FehlzBeginn") d.fehlzBeginn = ZMVApp::TextZuDatum(wert);
    else if (schluessel == "FehlzEnde") d.fehlzEnde = ZMVApp::TextZuDatum(wert);
    else if (schluessel == "PerNr" && !wert.IsEmpty()) d.perNr = wert.ToInt();
    else if (schluessel == "LfdNr" && !wert.IsEmpty()) d.lfdNr = wert.ToInt();
    else if (schluessel == "Name") d.name = wert;
    else if (schluessel == "Vorname") d.vorname = wert;
    else if (schluessel == "sID") d.sID = wert;
    else if (schluessel == "AbrMonat") d.abrMonat = ZMVApp::TextZuDatum(wert);
  }
  return d;
}

// The base class handles the link first, and its result is returned whatever the workers below
// achieve. Stored forms are opened even when the link has no action.
int ZMVApp::HandleLink(Mandant* satz, CMDIFrameWnd* frame, PtStringCSet& parameter) {
  const int ergebnis = TModulDll::HandleLink(satz, frame, parameter);
  const LinkDaten d = LeseLink(parameter);
  for (long topf : d.topfIds) OeffneGespeichertesFormular(satz, topf);
  if (!d.mitAktion) return ergebnis;

  // A valid BeschMonat decides before the action's name does: with it, certificates are made for
  // whatever action the link names, and "Print" is looked at only without it.
  if (d.beschMonat.IsDate()) {
    // What failed was told to the person by the creation itself.
    (void)ErstelleEntgeltbescheinigungenAusFehlzeit(satz, d.formNr, d.beschMonat, d.lArbTag, d.fehlzBeginn, d.perNr,
                                                    d.lfdNr, d.name, d.vorname, d.sID, d.abrMonat, d.fehlzEnde);
  } else if (d.aktion == "Print") {
    TRef<TMandant> mandant;
    if (GetMandantZuSatz(satz, mandant.Out()) == 0) DruckeAusgelagertesFormular(mandant.Get(), d.sID);
  }
  return ergebnis;
}

// Looks the form up by its number in the client's project and shows it in a new frame if the user
// has the right for its category. The TRef holders give their references back on every way out.
void OeffneGespeichertesFormular(Mandant* satz, long nummer) {
  TRef<TMandant> halter;
  if (GetMandantZuSatz(satz, halter.Out()) != 0) return;
  TMandant* mandant = halter.Get();
  const TRef<TZMVProject> projekt(ProjektVon(mandant));
  TZMVFormularManager* manager = projekt ? projekt->GetManager() : nullptr;
  if (manager) {
    const TRef<TZMVFormularSet> set(new TZMVFormularSet(manager));
    TRef<TObject> gefunden;
    // A failed GetFirst drops whatever was put into the holder, so the cast below sees either the
    // found object or null.
    if (set->Select(PtString(nummer)) == 0 && set->GetFirst(gefunden.Out()) != 0) gefunden.Reset();
    auto* formular = dynamic_cast<TZMVFormular*>(gefunden.Get());
    CNMultiDocTemplate* vorlage = GetDefaultTemplate();
    if (formular && !formular->IsLocked(formular->GetRecord()) && vorlage) {
      int kategorie = 0;
      {
        // This document exists only to learn the category. Its scope ends before the rights check,
        // so it is gone when the document for the frame is made on the same form.
        ZMVDocument probe(formular->GetFormularID(), formular, mandant, 0);
        kategorie = probe.GetKategorie();
      }
      if (HatKategorieRecht(kategorie)) {
        // The frame owns the document once it is made.
        auto doc = std::make_unique<ZMVDocument>(formular->GetFormularID(), formular, mandant, 0);
        // If no frame comes about, the unique_ptr still owns the document and deletes it;
        // release() must follow success only, or the document would be deleted twice.
        if (vorlage->CreateNewFrame(2, doc.get(), RUNTIME_CLASS(ZMVFormular), RUNTIME_CLASS(CTMDIChildWnd)))
          doc.release();
      } else {
        // The probe document gave its update back already.
        if (formular->IsLocked(formular->GetRecord()) && formular->UnLockObject() != 0)
          GetMessageQueue() << error << "Das Formular konnte nicht entsperrt werden." << endl;
        KeineRechte();
      }
    }
  }
}

// Goes from the global reference to the archive entry, from its m_nRefOid to the order and from
// there to the form, and gives up silently if a step before the form finds nothing.
void DruckeAusgelagertesFormular(TMandant* mandant, const PtString& referenz) {
  PtBase* global = GetStammkernStDbTools()->GetGlobalbase();
  if (!global || !mandant) return;
  std::unique_ptr<Auslagerung> eintrag = Auslagerung::FindByGlobalRef(global, referenz);
  if (!eintrag) return;
  // Only an entry of the link's own client: an object id means nothing in
  // another client's database.
  RQManager* arbeitsplatz = mandant->GetManager();
  if (!arbeitsplatz || ZMVEntgelt::MandantDesArchiveintrags(*arbeitsplatz, *eintrag) != mandant) return;
  const TRef<TZMVProject> projekt(ProjektVon(mandant));
  if (!projekt) return;
  const TRef<TAuftrag> auftrag(TAuftrag::Load(mandant, eintrag->m_nRefOid));
  TRef<TZMVFormular> halter;
  if (auftrag) {
    ZMVTAuftragReader leser(auftrag.Get(), projekt.Get());
    // A reader that reports an error leaves no form behind, so nothing is printed on a half
    // successful search.
    if (leser.FindTZMVFormular(halter.Out()) != 0) halter.Reset();
  }
  if (TZMVFormular* formular = halter.Get()) {
    ZMVDocument probe(formular->GetFormularID(), formular, mandant, 1);
    const bool bea = probe.GetKategorie() == zmv::kKategorieBEA;
    // Remembers whether the form was locked before this call. Only a lock taken here is given back
    // at the end; a form already locked is printed as it is and stays locked.
    const bool warGesperrt = formular->IsLocked(formular->GetRecord());
    // The right is checked before the lock is taken, so a refusal has nothing to undo.
    if (!HatRecht(bea ? &TWorkItemDictionaryItem20::CheckBEARightDrucken
                      : &TWorkItemDictionaryItem20::CheckEELRightDrucken)) {
      KeineRechte();
    } else if (!warGesperrt && formular->LockObject() != 0) {
      GetMessageQueue() << error << "Das Formular ist gesperrt." << endl;
    } else {
      // The working directory belongs to the whole process, so it is noted before the print dialog
      // and set again afterwards. If the path doesn't fit the buffer, getcwd returns null and the
      // directory is left alone.
      char ordner[2000] = {};
      const bool mitOrdner = getcwd(ordner, sizeof ordner) != nullptr;
      {
        // The document goes before the folder and the lock are given back.
        const auto doc = std::make_unique<ZMVDocument>(formular->GetFormularID(), formular, mandant, 1);
        PtString formName;
        formular->GetFormularName(formName);
        CTFormularHandler job(PtString("ZMV ") + formName);
        job.Add(doc->DruckInfo());
        DlgFrmDruck druck(PtString("ZMV"), &job, ZMVHauptfenster());
        // A printed form keeps the date of its first print.
        PtDate gedruckt = PtDate::Null(), heute;
        // The conditions run in this order: after OK the old print date is asked for, and only if
        // that call returns nonzero is a new one written. The message appears when the writing
        // itself fails.
        if (druck.DoModal() == IDOK && formular->GetLastPrintDate(gedruckt) != 0 &&
            formular->SetLastPrintDate(heute) != 0)
          GetMessageQueue() << error << "Das Druckdatum des Formulars konnte nicht gespeichert werden." << endl;
      }
      if (mitOrdner && chdir(ordner) != 0) ordner[0] = '\0';
      if (!warGesperrt && formular->UnLockObject() != 0)
        GetMessageQueue() << error << "Das Formular konnte nicht entsperrt werden." << endl;
    }
  }
}
