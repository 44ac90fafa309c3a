// Providing the income and employment certificates of the open form windows.
#include <optional>
#include <type_traits>

#include "bbase/datuebtyp.h"
#include "bbase/zmvdata.h"
#include "bbase/zmvfunc.h"
#include "arbeitsbescheinigung/arbeitsbescheinigung.h"
#include "bbase/zmvlock.h"
#include "dialogs/askmonatdlg.h"
#include "entgeltform/entgeltformular.h"
#include "entgeltform/entgeltformulardaten.h"
#include "form/src/zmvdocument.h"
#include "form/src/zmvformular.h"
#include "prjzmvip/tzmvproject.h"
#include "src/zmvapp.h"
#include "stammkern/stammkern.h"
#include "trq/tauftrag.h"
#include "trq/tmandant.h"
#include "zmventgelt/zmventgelt.h"

namespace {

// Families are form ids divided by 100: 110100 to 110199 belong to 1101.
constexpr int kEEL[] = {1101, 1104, 1121, 1122, 1202, 1223, 1303, 1431, 1611, 1612, 1741, 1742};
constexpr int kBEA[] = {2121, 2222, 2323};

bool In(const int* von, const int* bis, int familie) { return std::find(von, bis, familie) != bis; }

// The overview or the creation of one certificate of
// ZMVApp::ErstelleBescheinigung, for both kinds of certificate.
template <class Formular>
int StelleBereit(ZMVApp& app, bool uebersicht, TMonatJahr& monat, ZMVEntgelt& lauf, ZMVDocument* dokument,
                 CView* ansicht, Formular& bescheinigung, ZMVLock* laufSperre) {
  // Known at compile time, so that each instance compiles only the call that accepts its
  // certificate class.
  constexpr bool bea = std::is_same_v<Formular, BEAArbeitsbescheinigungFormular>;
  // The overview needs neither month nor lock and leaves monat unchanged.
  if (uebersicht) {
    if constexpr (bea)
      return lauf.ErstelleAuftragsUebersichtBEA(&bescheinigung);
    else
      return lauf.ErstelleAuftragsUebersicht(&bescheinigung);
  }

  if (!ZMVFunc::IsMeldungAktiviert(DatUebTyp(0))) {
    AfxMessageBox(PtString("Mit diesem Programmstand können keine Meldungen erstellt werden."));
    return -2;
  }
  TZMVFormular* formular = dokument->GetFormular();
  unsigned long an = 0;
  if (formular->GetAN(0, an) != 0) an = 0;
  // Asked before a lock of this certificate's own is taken, so an open question does not block the
  // client for others.
  const int antwort = app.FrageMeldemonat(ansicht, an, monat);
  if (antwort != IDOK && antwort != IDYES) return -2;

  int ergebnis = -2;
  PtBase* global = GetStammkernStDbTools()->GetGlobalbase();
  TMandant* mandant = dokument->GetMandantObjekt();
  if (global && mandant) {
    // A run's lock stays held for its next certificates; a lock of this
    // certificate alone is given up when it is provided.
    std::optional<ZMVLock> eigene;
    ZMVLock* sperre = laufSperre;
    // eigene is filled only without a run lock; later it tells whether the lock must be given up
    // here.
    if (!sperre) sperre = &eigene.emplace(global, ZMVLock::kMandantLock);
    const unsigned long nr = mandant->GetMandantNr();
    // A second certificate of the same client finds the run's lock already held and does not lock
    // again.
    if (sperre->HaeltVorgang(nr) || sperre->LockVorgang(nr) == 0) {
      TRef<TAuftrag> auftrag;
      if constexpr (bea)
        ergebnis = lauf.CreateAuftragBEA(mandant, &bescheinigung, auftrag.Out(), monat);
      else
        ergebnis = lauf.CreateAuftrag(mandant, &bescheinigung, auftrag.Out(), monat);
      // A failed unlock turns a success into its error code, but does not hide an earlier error.
      if (eigene)
        if (int rc = eigene->UnlockVorgang(nr); rc != 0 && ergebnis == 0) ergebnis = rc;
      return ergebnis;
    }
  }
  // Reached with -2 when the lock was refused, and also when the global database or the client is
  // missing.
  AfxMessageBox(PtString("Der Mandant ist gesperrt. Es kann keine Meldung erstellt werden."));
  return ergebnis;
}

}  // namespace

// Answers -1 if no kEEL form is open, -2 if unlocking or printing failed, else 0. The answers of
// the single certificates do not enter the result.
int ZMVApp::ErstelleBescheinigungen(bool uebersicht, TMonatJahr& monat) {
  int offen = 0;
  // Only the kEEL families decide whether a run starts; once it does, open kBEA forms are handled
  // too.
  for (int familie : kEEL) offen += ZaehleOffeneFormulare(familie);
  if (offen == 0) return -1;

  CWaitCursor warten;
  int ergebnis = 0;
  // The run keeps the result records until its summary has been printed.
  std::vector<std::unique_ptr<EntgeltFormularDaten>> ergebnisse;
  {
    // The run ends with this block, while the records in ergebnisse still exist.
    ZMVEntgelt lauf(GetZMVProjekt(), TMonatJahr(), false);
    // The clients are locked once for the whole run, not per certificate.
    std::optional<ZMVLock> sperre;
    if (PtBase* global = GetStammkernStDbTools()->GetGlobalbase()) sperre.emplace(global, ZMVLock::kMandantLock);
    // A copy, because each certificate saves and refreshes windows during the loop.
    std::vector<CMDIChildWnd*> fenster = m_fenster;
    for (CMDIChildWnd* w : fenster)
      if (auto* d = DynamicDowncast<ZMVDocument>(w->GetActiveDocument()))
        ErstelleBescheinigung(uebersicht, monat, lauf, d, w->GetActiveView(), ergebnisse, sperre ? &*sperre : nullptr);
    // The clients are given up before the printing, so others need not wait for it.
    if (sperre && sperre->UnlockAll() != 0) ergebnis = -2;  // reported by the lock
    if (uebersicht) {
      if (lauf.PrintAbsender() != 0) ergebnis = -2;
    } else if (ZMVFunc::IsMeldungAktiviert(DatUebTyp(0)))
      lauf.PrintHeader();
    if (lauf.PrintAllFormulare() != 0) ergebnis = -2;
  }
  return ergebnis;
}

// Checks and saves first, then builds the certificate object for the form's family and leaves the
// work to StelleBereit. A form of another family is saved too, but answers -2.
int ZMVApp::ErstelleBescheinigung(bool uebersicht, TMonatJahr& monat, ZMVEntgelt& lauf, ZMVDocument* dokument,
                                  CView* ansicht, std::vector<std::unique_ptr<EntgeltFormularDaten>>& ergebnisse,
                                  ZMVLock* laufSperre) {
  if (!dokument) return -2;
  // A page that could not be stored (its message said so) would be
  // certified with what was stored before.
  if (!dokument->SaveModified()) return -2;
  const int familie = static_cast<int>(dokument->GetFormularId() / 100);
  const bool bea = In(std::begin(kBEA), std::end(kBEA), familie);
  if (!bea && !In(std::begin(kEEL), std::end(kEEL), familie)) return -2;
  TZMVFormular* formular = dokument->GetFormular();
  if (!formular) return -2;

  DatUebTyp typ(familie);
  // Each record is allocated on its own, so the pointer the certificate gets stays good when the
  // vector grows.
  ergebnisse.push_back(std::make_unique<EntgeltFormularDaten>());
  int ergebnis = 0;
  if (bea) {
    BEAArbeitsbescheinigungFormular bescheinigung(dokument->GetMandantObjekt(), formular, ergebnisse.back().get(),
                                                  typ.GetTyp());
    ergebnis = StelleBereit(*this, uebersicht, monat, lauf, dokument, ansicht, bescheinigung, laufSperre);
  } else {
    EntgeltFormular bescheinigung(dokument->GetMandantObjekt(), formular, ergebnisse.back().get(), typ.GetTyp());
    ergebnis = StelleBereit(*this, uebersicht, monat, lauf, dokument, ansicht, bescheinigung, laufSperre);
  }
  // Open form windows show the new notice status.
  if (DynamicDowncast<ZMVFormular>(ansicht)) AktualisiereOffeneFormulare();
  return ergebnis;
}

// Offers the month the project suggests for this number. Only OK or yes returns the chosen month;
// any other answer leaves monat empty, so callers must test the answer.
int ZMVApp::FrageMeldemonat(CWnd* parent, unsigned long an, TMonatJahr& monat) {
  monat = TMonatJahr();
  if (TZMVProject* projekt = GetZMVProjekt()) {
    TRef<ZMVData> daten;
    if (projekt->GetZMVData(daten.Out()) == 0 && daten && daten->GetMeldeMonat(an, monat) != 0) monat = TMonatJahr();
  }
  const PtString text(
      "Bitte geben Sie den Monat an, in dem die Meldung bereitgestellt werden soll. Dies ist i.d.R. der aktuelle Monat.");
  const PtString titel("Meldemonat");
  // The dialog gets the addresses of text and titel, so both must outlive it.
  AskMonatDlg dlg(parent, &text, &titel, monat.GetDate());
  const int antwort = dlg.DoModal();
  monat = antwort == IDOK || antwort == IDYES ? dlg.GetMonat() : TMonatJahr();
  return antwort;
}
