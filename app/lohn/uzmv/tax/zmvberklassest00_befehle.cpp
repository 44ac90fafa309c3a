// The tax commands of the form view: each finds the tax-form object of its
// document in the module-wide list and hands the command to it.
#include "allerleikit/famtauswahl.h"
#include "form/src/zmvdocument.h"
#include "src/zmvapp.h"
#include "src/zmvbasisdialog.h"
#include "stammkern/stammdaten.h"
#include "stammkern/stammkern.h"
#include "tax/zmvbankauswahldlg.h"
#include "tax/zmvberklassest00.h"
#include "trq/tmandant.h"

void ZMVBerKlasseST00::FinanzamtAuswaehlen(ZMVDocument* doc, int seite) {
  std::unique_ptr<Finanzamt> amt;
  {
    // The chooser's layout is among the module's.
    ZMVResourcenWechsel ressourcen;
    (void)StarteFAmtAuswahl(ZMVHauptfenster(), GetStammkernStDbTools()->GetGlobalbase(), 0, amt);
  }
  if (ZMVBerKlasseST00* objekt = Finde(doc)) objekt->SetFinanzamt(amt.get(), seite);
}

bool ZMVBerKlasseST00::IsSteuerformular(ZMVDocument* doc, int) { return Finde(doc) != nullptr; }

void ZMVBerKlasseST00::GesellschafterverwaltungOeffnen(ZMVDocument* doc) {
  TMandant* mandant = doc ? doc->GetMandantObjekt() : nullptr;
  if (!mandant || doc->IsReadOnly() || doc->GetProjectID() != PtString("steuer")) return;
  RQManager* manager = GetCurrentRQManager();
  if (!manager) return;
  const PtString link = PtString("korvane://") + PtString("ALLERLEI") + PtString("&mandant=") +
                        PtString(mandant->GetMandantenummer()) + PtString("?WOID=") + PtString(1084);
  // The host opens the shareholder administration; the module has nothing
  // more to do, whether it did or not.
  (void)manager->HandleLink(link);
}

bool ZMVBerKlasseST00::IsGesellschafterverwaltungMoeglich(ZMVDocument* doc, int) {
  TMandant* mandant = doc ? doc->GetMandantObjekt() : nullptr;
  if (!mandant || mandant->GetMandantTyp() == MandantArt::kPerson) return false;
  const int gruppe = doc->GetFormGroup();
  return gruppe == 502 || gruppe == 526 || gruppe == 528;
}

void ZMVBerKlasseST00::KontenauswahlAnzeigen(ZMVDocument* doc, int art) {
  ZMVBerKlasseST00* objekt = Finde(doc);
  if (!objekt) return;
  std::unique_ptr<ZMVBankAuswahlDlg> dlg = objekt->CreateBankAuswahlDlg(art);
  if (!dlg || dlg->DoModal() != IDOK) return;
  if (dlg->IsLoeschen()) {
    objekt->OnKontoLoeschen(art);
    return;
  }
  // The form holds its own reference while it takes the account over.
  const std::shared_ptr<BankKonto> konto = dlg->GetKonto();
  (void)objekt->OnKontoGewaehlt(konto, art);
}

bool ZMVBerKlasseST00::IsKontenauswahlMoeglich(ZMVDocument* doc, int seite) {
  ZMVBerKlasseST00* objekt = Finde(doc);
  return objekt && objekt->IsKontenauswahlAufSeite(seite);
}

void ZMVBerKlasseST00::Zusatzbefehl1(ZMVDocument* doc) {
  if (ZMVBerKlasseST00* objekt = Finde(doc)) objekt->FuehreZusatzbefehl1Aus();
}

void ZMVBerKlasseST00::Zusatzbefehl2(ZMVDocument* doc) {
  if (ZMVBerKlasseST00* objekt = Finde(doc)) objekt->FuehreZusatzbefehl2Aus();
}

void ZMVBerKlasseST00::Zusatzbefehl3(ZMVDocument* doc) {
  if (ZMVBerKlasseST00* objekt = Finde(doc)) objekt->FuehreZusatzbefehl3Aus();
}

bool ZMVBerKlasseST00::IsZusatzbefehl1Aktiv(ZMVDocument* doc, int seite) {
  ZMVBerKlasseST00* objekt = Finde(doc);
  return objekt && objekt->IsZusatzbefehl1Moeglich(seite);
}

bool ZMVBerKlasseST00::IsZusatzbefehl2Aktiv(ZMVDocument* doc, int seite) {
  ZMVBerKlasseST00* objekt = Finde(doc);
  return objekt && objekt->IsZusatzbefehl2Moeglich(seite);
}

bool ZMVBerKlasseST00::IsZusatzbefehl3Aktiv(ZMVDocument* doc, int seite) {
  ZMVBerKlasseST00* objekt = Finde(doc);
  return objekt && objekt->IsZusatzbefehl3Moeglich(seite);
}
