// The new-form dialog's creation of earnings-survey forms, one per company
// and period chosen.
#include "bbase/zmvdata.h"
#include "dialogs/zmvneudlg.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularmanager.h"
#include "formzmv/tzmvformularset.h"
#include "prjzmvip/tzmvproject.h"
#include "protokern/protokern.h"
#include "basis/zmvschale.h"
#include "basis/zmvdienste.h"
#include "trq/tmandant.h"
#include "trq/tmonatjahr.h"
#include "vakit/messagequeue.h"

namespace {

// A failure that the user learns about by the client it concerns.
int NichtErstellt(unsigned long mandantNr) {
  // Queues the message and returns -3, so a caller can report and leave in one statement.
  GetMessageQueue() << error << "Die Verdiensterhebung für den Mandanten " << PtString(static_cast<long>(mandantNr))
                    << " konnte nicht erstellt werden." << endl;
  return -3;
}

}  // namespace

// Works through checks that change nothing (client, right, settled payroll, conversion, existing
// survey) before the form is created. From then on a failure removes the new form again, except
// when only its window does not open.
int ZMVNeuDlg::ErstelleVerdiensterhebung(const FAAuswahlEintrag* eintrag, TZMVFormularSet* set, long formularId,
                                         TMandant* mandant, const PtDate&) {
  if (!set) return -1;
  if (!mandant) return -2;
  if (!eintrag) return -3;
  TRef<TMandant> ziel;
  // The client's own entry uses the set handed in; any other client needs its right checked and a
  // form set of its own.
  const bool eigener = eintrag->mandantNr == mandant->GetMandantNr();
  if (eigener) {
    ziel = RefAuf(mandant);
  } else {
    RQManager* manager = GetCurrentRQManager();
    TMandant* anderer = manager ? manager->GetMandantByNr(eintrag->mandantNr) : nullptr;
    if (!anderer) return NichtErstellt(eintrag->mandantNr);
    // Another client's survey needs the user's payroll right on it.
    if (VuroGetProjektRight(anderer->GetBase(), PtString("Lohn"), 0) != 1 ||
        VuroFilterMandant(manager->GetGlobalBase(), {eintrag->mandantNr}, PtString("Lohn")).empty()) {
      AfxMessageBox(PtString("Keine ausreichenden Rechte vorhanden."));
      return -3;
    }
    ziel = RefAuf(anderer);
  }
  TRef<TZMVProject> projekt(ProjektVon(ziel.Get()));
  if (!projekt) return NichtErstellt(eintrag->mandantNr);
  TRef<ZMVData> daten;
  // Without payroll data the period counts as not settled, which ends in -6 below.
  if (projekt->GetZMVData(daten.Out()) != 0) daten = TRef<ZMVData>();
  PtString offen;
  const bool abgerechnet = daten && daten->IsMandantAbgrechnet(eintrag->bis, offen);
  if (!abgerechnet) {
    AfxMessageBox(PtString("Die Verdiensterhebung kann nicht erstellt werden, da der Arbeitnehmer \"") + offen +
                      "\" im gewählten Zeitraum nicht abgerechnet ist.\nBitte wählen Sie einen anderen Zeitraum!",
                  MB_OK | MB_ICONSTOP);
    return -6;
  }
  // daten cannot be null here, since abgerechnet is true only with data.
  if (formularId == 4607 && !daten->IsKonvertiert(4607)) {
    AfxMessageBox(PtString("Um die vierteljährliche Verdiensterhebung zu erstellen, ist eine Datenbankkonvertierung "
                           "für das Lohnprojekt erforderlich.\nDie Konvertierung startet automatisch sobald das "
                           "Lohnprojekt geöffnet wird."));
    return -7;
  }
  // Declared outside the branch because formulare keeps only a plain pointer to the set and uses
  // it until the end of the method.
  TRef<TZMVFormularSet> eigenesSet;
  TZMVFormularSet* formulare = set;
  if (!eigener) {
    TZMVFormularManager* manager = projekt->GetManager();
    // A copy is passed, so the dialog's own category cannot be changed by opening the other
    // client's set.
    PtString kategorie = m_sKategorie;
    if (!manager || manager->GetFormularSet(eigenesSet.Out(), m_nJahr, kategorie) != 0 || !eigenesSet)
      return NichtErstellt(eintrag->mandantNr);
    formulare = eigenesSet.Get();
  }
  // Asked of the set of the client concerned, with the end of the period and the company, so
  // another company of the same client can still get its survey.
  const TZMVFormularSet::Erstellt erstellt =
      formulare->IsVerdiensterhebungErstellt(formularId, eintrag->bis, eintrag->betrieb);
  // Without knowing whether the quarter has its survey, none is made.
  if (erstellt.rc != 0) return NichtErstellt(eintrag->mandantNr);
  if (erstellt.ja) {
    AfxMessageBox(PtString("Für das von Ihnen gewählte Quartal wurde\nbereits eine Verdiensterhebung erstellt!"));
    // An existing survey counts as done, not as a failure; for the last entry, 0 lets the calling
    // loop close the dialog.
    return 0;
  }
  TRef<TZMVFormular> formular;
  if (formulare->CreateFormular(formular.Out(), formularId, PtString(), PtDate::Null(), PtDate::Null(),
                                PtDate::Null(), PtDate::Null()) != 0 ||
      !formular)
    return NichtErstellt(eintrag->mandantNr);
  // The form is already stored at this point, so a refused update has to remove it, or an empty
  // survey would stay behind.
  if (formular->BeginUpdate() != 0) {
    VerwirfNeuesFormular(formulare, formular.Get());
    return NichtErstellt(eintrag->mandantNr);
  }
  PtString name = eintrag->name, kurz = eintrag->kurzName, jahr(static_cast<long>(m_nJahr));
  PtDate von = eintrag->von, bis = eintrag->bis;
  // The chain stops at the first setter that fails, and CommitUpdate(0) comes last, so the values
  // are committed only when each of them was accepted. Employee number 0 goes with the client's
  // number because a survey belongs to a company, not to a person.
  if (formular->SetANNr(0, eintrag->mandantNr) != 0 || formular->SetANLfdNr(0, 0) != 0 ||
      formular->SetFormularTyp(1) != 0 || formular->SetName(name) != 0 || formular->SetVorname(kurz) != 0 ||
      formular->SetPeriode(von, bis) != 0 || formular->SetErstellungsJahr(jahr) != 0 ||
      formular->CommitUpdate(0) != 0) {
    (void)formular->CommitUpdate(1);
    // Only after the update has been ended above is the half-filled form removed.
    VerwirfNeuesFormular(formulare, formular.Get());
    return NichtErstellt(eintrag->mandantNr);
  }
  // With -4 the form is complete and stays stored; only its window is missing.
  return OeffneFormularFenster(formularId, formular.Get(), ziel.Get()) == 0 ? 0 : -4;
}

void ZMVNeuDlg::ErstelleVerdiensterhebungen(TZMVFormularSet* set, long formularId) {
  TRef<ZMVData> daten;
  TMonatJahr monat;
  // The conditions are tested in order, so daten is used only when it was fetched. If project,
  // data or payroll month cannot be had, the choice starts with the current month.
  if (!m_pProjekt.Get() || m_pProjekt->GetZMVData(daten.Out()) != 0 || !daten || daten->GetAbrMonat(monat) != 0)
    monat = TMonatJahr(PtDate::Today());
  // Without a window of its own the dialog cannot be the parent, so the main window takes its
  // place.
  CWnd* eltern = GetSafeHwnd() ? static_cast<CWnd*>(this) : ZMVHauptfenster();
  // The company choice is the survey's (statistics/), which the shell opens.
  ZMVSchale* schale = GetZMVSchale();
  std::vector<FAAuswahlEintrag> auswahl;
  if (!schale ||
      schale->WaehleErhebungsbetriebe(eltern, static_cast<int>(formularId), monat.GetDate(), m_pMandant.Get(), true,
                                      auswahl) != IDOK ||
      auswahl.empty()) {
    OnCancel();
    return;
  }
  int rc = 0;
  // A failure does not stop the run; the other companies still get their surveys. rc keeps only
  // the last result: -6 followed by 0 closes the dialog, 0 followed by -6 leaves it open.
  for (const FAAuswahlEintrag& eintrag : auswahl)
    rc = ErstelleVerdiensterhebung(&eintrag, set, formularId, m_pMandant.Get(), PtDate::Null());
  // Another period can be chosen after an unsettled one or a failure.
  if (rc != -6 && rc != -3) OnCancel();
}
