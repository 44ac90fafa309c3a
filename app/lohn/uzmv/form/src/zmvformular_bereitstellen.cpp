// Providing from the form window: the certificate's checks with the faulty
// items framed, the message order on the user's word, and the survey
// orders of the open survey forms.
#include <algorithm>

#include "ansichtkit/ansichtkit.h"
#include "bbase/datuebtyp.h"
#include "bbase/zmvdata.h"
#include "entgeltform/entgeltformular.h"
#include "entgeltform/entgeltformulardaten.h"
#include "form/felddefinition/fielddefinition.h"
#include "form/src/zmvdocument.h"
#include "form/src/zmvformular.h"
#include "form/src/zmvformulardienste.h"
#include "prjzmvip/tworkitemdictionaryitem20.h"
#include "prjzmvip/tzmvproject.h"
#include "basis/zmvdienste.h"
#include "basis/zmvbasisdialog.h"
#include "basis/zmvschale.h"
#include "trq/tauftrag.h"
#include "vakit/ergebnis.h"
#include "zmventgelt/zmventgelt.h"
#include "basis/zmvbefehle.h"

namespace {

// The page command that shows the page of a check error.
UINT SeitenBefehl(int seite, int seitenAnzahl) {
  // A two-page form has no third page of its own, so an error reported for page 3 leads to page 2.
  // With any other page count, 3 stays 3. Numbers outside 2 to 10 end in the default, page 1.
  if (seite == 3 && seitenAnzahl == 2) seite = 2;
  switch (seite) {
    case 2: return zmv::kBefehlSeite2;
    case 3: return zmv::kBefehlSeite3;
    case 4: return zmv::kBefehlSeite4;
    case 5: return zmv::kBefehlSeite5;
    case 6: return zmv::kBefehlSeite6;
    case 7: return zmv::kBefehlSeite7;
    case 8: return zmv::kBefehlSeite8;
    case 9: return zmv::kBefehlSeite9;
    case 10: return zmv::kBefehlSeite10;
    default: return zmv::kBefehlSeite1;
  }
}

}  // namespace

void ZMVFormular::OnNurKernpruefung() {
  // The flag outlives this call: it stays set until OnBereitstellen clears it for the Entgelt or
  // EEL category. ErstelleBescheinigung reads it in modus 0 only, which is why the BEA case there
  // need not touch it.
  m_bNurKernpruefung = true;
  ErstelleBescheinigung(0);
}

void ZMVFormular::OnBereitstellen() {
  switch (Kategorie()) {
    case zmv::kKategorieEntgelt:
    case zmv::kKategorieEEL:
      m_bNurKernpruefung = false;
      ErstelleBescheinigung(0);
      break;
    case zmv::kKategorieBEA: ErstelleBescheinigung(1); break;
    case zmv::kKategorieStatistik: {
      ZMVFormularDienste* dienste = FormularDienste();
      ZMVDocument* doc = GetZMVDocument();
      TRef<TZMVProject> projekt = TZMVProject::VonMandant(doc ? doc->GetMandantObjekt() : nullptr);
      if (!dienste || !projekt) break;
      TMonatJahr monat;
      // StelleErhebungenBereit gets a default TMonatJahr unless the month was read successfully.
      // The reset discards whatever a failed GetAbrMonat may have left in monat.
      if (TRef<ZMVData> daten; projekt->GetZMVData(daten.Out()) == 0 && daten && daten->GetAbrMonat(monat) != 0)
        monat = TMonatJahr();
      dienste->StelleErhebungenBereit(monat);
      break;
    }
    default: break;
  }
}

// Follows the categories of OnBereitstellen, so a category added there needs a case here too, or
// its command stays disabled. Without a document, with a read-only one or from report status 2 on,
// offen is false and no category is enabled.
void ZMVFormular::OnUpdateBereitstellen(CCmdUI* cmd) {
  ZMVDocument* doc = GetZMVDocument();
  if (!cmd) return;
  const bool offen = doc && !doc->IsReadOnly() && MeldeStatusCache() < 2;
  switch (Kategorie()) {
    case zmv::kKategorieEntgelt:
    case zmv::kKategorieEEL: cmd->Enable(offen && m_pRechte && m_pRechte->CheckEELRightErstellen()); break;
    case zmv::kKategorieStatistik: cmd->Enable(offen && HatLohnRecht()); break;
    case zmv::kKategorieBEA:
      cmd->Enable(ZMVFunc::IsBEAArbeitsbescheinigungFreigegeben() && offen && m_pRechte &&
                  m_pRechte->CheckBEARightErstellen());
      break;
    default: cmd->Enable(0);
  }
}

// Runs in two steps for both kinds: first check and show the result, then provide only after
// IDYES. Modus 0 builds the overview here, modus 1 has the application build it. An early return
// before the faulty items are cleared leaves the frames of the previous check standing.
void ZMVFormular::ErstelleBescheinigung(int modus) {
  ZMVFormularDienste* dienste = FormularDienste();
  ZMVDocument* doc = GetZMVDocument();
  if (!dienste || !doc) return;
  dienste->SchliesseMeldeUebersicht();
  TZMVFormular* f = doc->GetFormular();
  if (!f) return;
  // A page that could not be stored (its message said so) is not checked
  // or provided with what was stored before.
  if (!doc->SaveModified()) return;
  PtDate von = PtDate::Null(), bis = PtDate::Null();
  vakit::Unfehlbar(f->GetPeriode(von, bis));
  DatUebTyp typ(doc->GetFormGroup());
  TMonatJahr monat;
  TRef<TZMVProject> projekt = TZMVProject::VonMandant(doc->GetMandantObjekt());
  if (!projekt) return;

  // The run keeps its result records until its protocol was written.
  std::vector<std::unique_ptr<EntgeltFormularDaten>> ergebnisse;
  // The form below gets a raw pointer to this record. The unique_ptr keeps its address stable when
  // the vector grows, and declaring the vector before lauf and bescheinigung makes it outlive
  // both.
  ergebnisse.push_back(std::make_unique<EntgeltFormularDaten>());
  ZMVEntgelt lauf(projekt.Get(), TMonatJahr(), false);
  std::unique_ptr<EntgeltFormular> bescheinigung;
  if (modus == 0) {
    bescheinigung =
        std::make_unique<EntgeltFormular>(doc->GetMandantObjekt(), f, ergebnisse.back().get(), typ.GetTyp());
    bescheinigung->SetNurKernPruefung(m_bNurKernpruefung);
    vakit::Unfehlbar(lauf.ErstelleAuftragsUebersicht(bescheinigung.get()));
  } else {
    // An employment certificate: the overview as the providing run makes
    // it, through the application (its checks decide the dialog's buttons).
    // It stores the page once more; a failure there said so itself.
    if (dienste->ErstelleBescheinigung(true, monat, lauf, doc, this, ergebnisse, nullptr) != 0) return;
  }

  // The faulty items of the check: framed, their page shown, the first one
  // focused.
  m_FehlerFelder.clear();
  // Both lists start empty on every run, otherwise items corrected since the last check would be
  // framed again.
  m_EingabeFehler.clear();
  UINT fokus = 0;
  // Collects each item once and ignores 0, an error without an item. The first id collected takes
  // the focus only if none was chosen before: with ids 0, 1338, 1338, 1346 and no focus yet, the
  // list becomes 1338, 1346 and the focus 1338.
  auto merke = [&](int id) {
    if (id == 0 || std::find(m_FehlerFelder.begin(), m_FehlerFelder.end(), static_cast<UINT>(id)) != m_FehlerFelder.end())
      return;
    m_FehlerFelder.push_back(static_cast<UINT>(id));
    if (fokus == 0) fokus = static_cast<UINT>(id);
  };
  for (const auto& daten : ergebnisse) {
    if (daten->GetFehlerStatus() != 1 || daten->GetErrorCount() == 0) continue;
    const DUEVZMVError& erster = *daten->GetFehlerListe().front();
    // The page is changed before FindItem and the framing loop, so that both work on the items
    // present after the change.
    if (erster.m_nSeite > 0 && erster.m_nSeite != m_nSeite) {
      const UINT befehl = SeitenBefehl(erster.m_nSeite, m_nSeitenAnzahl);
      OnSeite(befehl);
    }
    // The first error's item takes precedence over what merke chose, provided the form has it.
    // With several faulty results the last one whose item is found therefore wins.
    if (FindItem(static_cast<UINT>(erster.m_nFormFeld))) fokus = static_cast<UINT>(erster.m_nFormFeld);
    for (const auto& fehler : daten->GetFehlerListe()) {
      merke(fehler->m_nFormFeld);
      for (int weitere : fehler->m_vWeitereFormFelder) merke(weitere);
    }
  }
  // Every item is either given the faulty state or relieved of it, so frames from an earlier check
  // vanish along with their errors.
  for (const auto& item : m_items) {
    const bool fehlerhaft =
        std::find(m_FehlerFelder.begin(), m_FehlerFelder.end(), item->GetDlgCtrlID()) != m_FehlerFelder.end();
    AendereFeldZustand(item.get(), fehlerhaft ? eZustandFehlerhaft : 0, fehlerhaft ? 0 : eZustandFehlerhaft);
  }
  // Has to follow the framing, because it takes the frame off the check boxes it empties.
  LeereAbhaengigeKontrollkaestchen();

  // The second print runs even if the first failed; either failure is enough to change the button
  // state of the dialog below.
  bool fehlgeschlagen = lauf.PrintAbsender() != 0;
  if (lauf.PrintAllFormulare() != 0) fehlgeschlagen = true;
  MessageQueue& q = GetMessageQueue();
  auto starter = [](MessageQueue& queue) { return ZMVMessDialog::ZeigeDialog(queue, ZMVHauptfenster(), 0); };
  // The queue's previous starter is put back after the dialog. A return added in between would
  // leave this one installed for later users of the queue.
  MessageQueue::StartGUI vorher = q.SetStartMessageQueueGUI(starter);
  ZMVMessDialog::SetModus(1);
  if (fehlgeschlagen) ZMVMessDialog::SetTastenZustand(0);
  const PtString titel(modus == 0 ? "Datenübermittlung Entgeltbescheinigung"
                                  : "Datenübermittlung BEA Arbeitsbescheinigung");
  const int antwort = q.Show(titel, 0, nullptr, 4, true);
  if (antwort == IDYES) {
    // The same lauf and ergebnisse as in the check go into the providing call, now with false as
    // first argument. The status line reports success only for a result of 0.
    if (dienste->ErstelleBescheinigung(false, monat, lauf, doc, this, ergebnisse, nullptr) == 0)
      ZeigeStatuszeile(PtString("Meldung zu ") + FormularImSatz(*f) + PtString(" für ") + monat.GetAsString() +
                       PtString(" bereitgestellt."));
    ZMVMessDialog::SetModus(1);
    ZMVMessDialog::SetGridAnpassen();
  }
  q.SetStartMessageQueueGUI(vorher);
  ZMVMessDialog::Zuruecksetzen();

  // Only IDNO suppresses the overview; it also opens when providing failed after IDYES.
  if (antwort != IDNO) dienste->OeffneMeldeUebersicht(projekt.Get(), monat, 3);
  // Without a faulty item the former focus is kept.
  if (fokus != 0) m_nFokus = fokus;
}

// Each group has one text item that governs four check boxes. FindItem comes first, so a form
// lacking the text item is left alone instead of counting as empty.
void ZMVFormular::LeereAbhaengigeKontrollkaestchen() {
  ZMVDocument* doc = GetZMVDocument();
  if (!doc) return;
  if (doc->GetFormGroup() == zmv::kGruppeRVTeilhabe && FindItem(1346) && GetItemText(1346).IsEmpty())
    for (int id : {1337, 1338, 1339, 1333}) EntferneHaken(id);
  if (doc->GetFormGroup() == zmv::kGruppeUVKindPflege && FindItem(1311) && GetItemText(1311).IsEmpty())
    for (int id : {1508, 1509, 1510, 1511}) EntferneHaken(id);
}

// Ids that are missing or belong to something other than a check box are ignored. If 1338 was
// framed, it loses its tick, is disabled and loses its frame, yet its id remains in
// m_FehlerFelder.
void ZMVFormular::EntferneHaken(int id) {
  CNItemBase* item = FindItem(static_cast<UINT>(id));
  if (!item || item->m_art != ItemArt::Check) return;
  item->m_nCheck = 0;
  EnableFeld(id, false);
  if (std::find(m_FehlerFelder.begin(), m_FehlerFelder.end(), static_cast<UINT>(id)) != m_FehlerFelder.end())
    AendereFeldZustand(item, 0, eZustandFehlerhaft);
}
