// What the folders below the shell ask of it and the shell alone may name:
// the dialogs of dialogs/ and statistics/ the form window and the new-form
// dialog open, the tax forms' commands and print attachments, and the
// message centre's overview.
#include "dialogs/zmvduemelddoc.h"
#include "dialogs/zmvneudlg.h"
#include "dialogs/zmvsammelerstellungdialog.h"
#include "form/src/zmvdocument.h"
#include "src/zmvapp.h"
#include "basis/zmvbefehle.h"
#include "statistics/zmvfaauswahldlg.h"
#include "tax/zmvberklassest00.h"
#include "tax/zmvberklassest502_526.h"
#include "trq/tmonatjahr.h"

// Empties the result list before the dialog opens, so a cancelled choice hands back an empty list
// and not the caller's earlier entries. The return value is the dialog's own answer; only with
// IDOK can the list hold anything, and it may still be empty when GetAuswahl delivers no entry at
// index 0.
int ZMVApp::WaehleErhebungsbetriebe(CWnd* parent, int formularId, const PtDate& monat, TMandant* mandant,
                                    bool mehrfach, std::vector<FAAuswahlEintrag>& auswahl) {
  auswahl.clear();
  ZMVFAAuswahlDlg dlg(parent, formularId, monat, mandant, mehrfach);
  const int antwort = dlg.DoModal();
  if (antwort != IDOK) return antwort;
  FAAuswahlEintrag* eintrag = nullptr;
  // GetAuswahl is asked with a rising index until it answers something other than 0: with entries
  // at 0 and 1 the loop copies two and stops at i = 2. The entries are copied because dlg ends
  // with this function.
  for (int i = 0; dlg.GetAuswahl(i, eintrag) == 0; ++i) auswahl.push_back(*eintrag);
  return antwort;
}

// The two outcomes use different channels: true means the dialog settled the period and leaves
// aktion untouched, false fills aktion with what the dialog reports instead. A caller should read
// aktion only after false.
bool ZMVApp::WaehleEELZeitraum(CWnd* ansicht, TMandant* mandant, TZMVProject* projekt, TZMVFormularSet* set,
                               TZMVFormular* formular, unsigned long key, long formularId, const PtDate& monat,
                               const PtDate& lArbTag, const PtDate& beginn, bool geaendert, int& aktion) {
  ZMVNeuDlg neu(ansicht, mandant);
  if (neu.WaehleEELZeitraum(projekt, mandant, set, formular, key, formularId, true, monat, lArbTag, beginn, geaendert))
    return true;
  aktion = neu.GetAktion();
  return false;
}

bool ZMVApp::WaehleArbeitnehmer(CWnd* ansicht, TMandant* mandant, int katalogjahr, int zeitraum,
                                TZMVFormular* formular) {
  ZMVSammelErstellungDialog auswahl(ansicht, mandant, katalogjahr, zeitraum, false, formular);
  // Two answers have to agree: the dialog must be closed with IDOK, and its period result must not
  // be IDCANCEL, so a cancelled period choice counts as no even after OK.
  return auswahl.DoModal() == IDOK && auswahl.GetZeitraumErgebnis() != IDCANCEL;
}

// Ids without a case are ignored silently, so a new command needs a case here and one in
// IsSteuerBefehlMoeglich, whose default answers false.
void ZMVApp::SteuerBefehl(UINT id, ZMVDocument* doc, int argument) {
  switch (id) {
    case zmv::kBefehlGesellschafter: ZMVBerKlasseST00::GesellschafterverwaltungOeffnen(doc); break;
    // The id is not passed on for these four commands, so only argument can tell the callee which
    // of them was meant.
    case zmv::kBefehlKontenAuswahl:
    case zmv::kBefehlBankKonto1:
    case zmv::kBefehlBankKonto2:
    case zmv::kBefehlBankKonto3: ZMVBerKlasseST00::KontenauswahlAnzeigen(doc, argument); break;
    case zmv::kBefehlZusatz1: ZMVBerKlasseST00::Zusatzbefehl1(doc); break;
    case zmv::kBefehlZusatz2: ZMVBerKlasseST00::Zusatzbefehl2(doc); break;
    case zmv::kBefehlZusatz3: ZMVBerKlasseST00::Zusatzbefehl3(doc); break;
    case zmv::kBefehlFinanzamt: ZMVBerKlasseST00::FinanzamtAuswaehlen(doc, argument); break;
    case zmv::kBefehlElsterAuftrag: ZMVBerKlasseST00::ElsterAuftragGenerieren(doc); break;
    case zmv::kBefehlElsterAuftraege: ZMVBerKlasseST00::ElsterAuftraegeAnzeigen(doc); break;
    default: break;
  }
}

bool ZMVApp::IsSteuerBefehlMoeglich(UINT id, ZMVDocument* doc, int seite) {
  switch (id) {
    case zmv::kBefehlKontenAuswahl:
    case zmv::kBefehlBankKonto1:
    case zmv::kBefehlBankKonto2:
    case zmv::kBefehlBankKonto3: return ZMVBerKlasseST00::IsKontenauswahlMoeglich(doc, seite);
    case zmv::kBefehlGesellschafter: return ZMVBerKlasseST00::IsGesellschafterverwaltungMoeglich(doc, seite);
    case zmv::kBefehlZusatz1: return ZMVBerKlasseST00::IsZusatzbefehl1Aktiv(doc, seite);
    case zmv::kBefehlZusatz2: return ZMVBerKlasseST00::IsZusatzbefehl2Aktiv(doc, seite);
    case zmv::kBefehlZusatz3: return ZMVBerKlasseST00::IsZusatzbefehl3Aktiv(doc, seite);
    case zmv::kBefehlFinanzamt: return ZMVBerKlasseST00::IsSteuerformular(doc, seite);
    case zmv::kBefehlSteuerformular:
    case zmv::kBefehlElsterAuftrag:
    // These commands are judged by the document alone; seite has no influence on the answer.
    case zmv::kBefehlElsterAuftraege: return ZMVBerKlasseST00::IsElsterMenueAktiv(doc);
    default: return false;
  }
}

bool ZMVApp::AddSteuerAnlagen(ZMVDocument& doc, CTFormularHandler* job, int jahr) {
  // The integer division drops the last two digits, so all ids from 50200 to 50299 reach case 502,
  // and 52617 reaches case 526.
  switch (doc.GetFormularId() / 100) {
    case 502: return ZMVBerKlasseST502::AddGesellschafterAnlagenFBSEK(doc.GetMandantObjekt(), job, jahr);
    case 526:
      // The Anlage FB show the tax number typed into this form: recorded
      // for its client here, so every print road (with or without the
      // form's window) gives the same attachments.
      ZMVBerKlasseST526::MerkeSteuernummer(&doc);
      return ZMVBerKlasseST526::AddGesellschafterAnlagenFB(doc.GetMandantObjekt(), job, jahr);
    default: return false;
  }
}

void ZMVApp::SchliesseMeldeUebersicht() {
  if (CDocument* offen = FindeOffenesDokument(RUNTIME_CLASS(ZMVDueMeldDoc))) offen->OnCloseDocument();
}

// The document gets its month and start page before a frame and view exist. An invalid month is
// not passed on, which leaves the document with the month it was constructed with.
void ZMVApp::OeffneMeldeUebersicht(TZMVProject* projekt, const TMonatJahr& monat, int startSeite) {
  auto* doc = new ZMVDueMeldDoc(projekt);
  if (monat.IsValid()) doc->SetAbrMonat(monat);
  doc->SetStartSeite(startSeite);
  CNMultiDocTemplate* vorlage = GetDefaultTemplate();
  // Without a template CreateNewFrame is not called at all; in that case, and when no frame comes
  // about, the document is still this function's own and is deleted here.
  if (!vorlage || !vorlage->CreateNewFrame(2, doc, RUNTIME_CLASS(DUEEntgMeldView), RUNTIME_CLASS(CTMDIChildWnd)))
    delete doc;
}
