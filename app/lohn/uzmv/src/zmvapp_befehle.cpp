// Commands, menus, command bars, work items and the project tree.
#include <map>

#include "bbase/zmvdata.h"
#include "bbase/zmvfunc.h"
#include "dialogs/zmvbestandsmanagerdlg.h"
#include "dialogs/zmvneudlg.h"
#include "form/src/zmvdocument.h"
#include "form/src/zmvformular.h"
#include "instkonf/instkonf.h"
#include "prjzmvip/tzmvproject.h"
#include "protokern/protokern.h"
#include "src/zmvapp.h"
#include "basis/zmvbasisdialog.h"
#include "basis/zmvdienste.h"
#include "src/zmvlink.h"
#include "src/zmvtreemanager.h"
#include "statistics/estatdlg.h"
#include "statistics/estatdlgseiten.h"
#include "statistics/estatoption.h"
#include "trq/tauftrag.h"
#include "trq/tmandant.h"
#include "vakit/messagequeue.h"
#include "zmvestat/zmvestatistic.h"
#include "basis/zmvbefehle.h"
#include "vakit/ergebnis.h"

namespace {

// One command's texts and bitmap in the menu and, where the command bar
// shows others, there.
struct Befehl {
  // A null kurz marks the whole set as empty; InLeiste tests nothing else.
  struct Anzeige {
    const char* kurz = nullptr;
    UINT bitmap = 0;
    const char* lang = nullptr;
  };
  UINT befehl;
  Anzeige menue;
  bool gruppe;
  Anzeige leiste{};  // empty: as in the menu

  // The sets are swapped as a whole, never mixed, so an entry with its own command-bar display
  // must fill all three fields. kBefehlKontenAuswahl, for example, shows bitmap 10001 in the menu
  // and 10176 in the bar.
  Anzeige InLeiste() const { return leiste.kurz ? leiste : menue; }
};

// The menu tree and the command-bar resources, in their order (caption,
// bitmap, then tooltip).
constexpr Befehl kBefehle[] = {
    {zmv::kBefehlNeu, {"Neu", 10019, "Neues Formular erstellen"}, false},
    {zmv::kBefehlBestand, {"Bestandsmanager", 10080, "Formular auswählen"}, false},
    {zmv::kBefehlSpeichern, {"Speichern", 10002, "Formular speichern"}, true},
    {zmv::kBefehlDrucken, {"Drucken", 10005, "Formular drucken"}, false},
    {zmv::kBefehlSeite1, {"Seite 1", 10026, "Wechseln auf Seite 1"}, true},
    {zmv::kBefehlSeite2, {"Seite 2", 10027, "Wechseln auf Seite 2"}, false},
    {zmv::kBefehlSeite3, {"Seite 3", 10028, "Wechseln auf Seite 3"}, false},
    {zmv::kBefehlSeite4, {"Seite 4", 10029, "Wechseln auf Seite 4"}, false},
    {zmv::kBefehlSeite5, {"Seite 5", 10030, "Wechseln auf Seite 5"}, false},
    {zmv::kBefehlSeite6, {"Seite 6", 10031, "Wechseln auf Seite 6"}, false},
    {zmv::kBefehlSeite7, {"Seite 7", 10032, "Wechseln auf Seite 7"}, false},
    {zmv::kBefehlSeite8, {"Seite 8", 10033, "Wechseln auf Seite 8"}, false},
    {zmv::kBefehlSeite9, {"Seite 9", 10163, "Wechseln auf Seite 9"}, false},
    {zmv::kBefehlKanzleistempel, {"Kanzleistempel", 10091, "Kanzleistempel ins Formular einfügen"}, true},
    {zmv::kBefehlZuordnen, {"Arbeitnehmer/Periodenzuordnung", 10093, "Daten zuordnen (Arbeitnehmer/Periode)"}, true},
    {zmv::kBefehlAuffrischen, {"zugeordnete Daten auffrischen", 10025, "zugeordnete Daten im Formular auffrischen"},
     false},
    {zmv::kBefehlMandantAuswahl, {"Mandantenauswahl", 10001, "Mandantenauswahl anzeigen"}, false},
    {zmv::kBefehlKontenAuswahl,
     {"Kontenauswahl", 10001, "Kontenauswahl anzeigen"},
     false,
     {"Kontenauswahl", 10176, "Kontenauswahl anzeigen"}},
    {zmv::kBefehlGesellschafter,
     {"Gesellschafterverwaltung", 10001, "zur Gesellschafterverwaltung wechseln"},
     false,
     {"Gesellschafterverwaltung ", 10178, "zum Gesellschafterverwaltung wechseln"}},
    {zmv::kBefehlBereitstellen,
     {"Bescheinigung erstellen", 10087, "Bescheinigung erstellen"},
     false,
     {"Bescheinigung bereitstellen", 10122, "Bescheinigung bereitstellen"}},
};
// Kept out of kBefehle so that GetMenu does not list it. GetToolbarResourcen appends it as the
// last button when the developer switch is on.
constexpr Befehl kNurKernpruefung = {
    zmv::kBefehlNurKernpruefung,
    {"Bescheinigung erstellen, Prüfung nur über Kernprüfprogramm", 10122,
     "Bescheinigung erstellen, Prüfung nur über Kernprüfprogramm"},
    false};

// The commands of the form window whose state is decided here.
bool IstFormularBefehl(UINT id) {
  // This list is not the same as kBefehle: kBefehlNeu and kBefehlBestand are missing here because
  // they need no open form, while kBefehlSeite10 and kBefehlSteuerformular have no entry in the
  // table. A new form command must be added here too, or OnUpdateCommand answers 1 for it.
  switch (id) {
    case zmv::kBefehlSeite1: case zmv::kBefehlSeite2: case zmv::kBefehlSeite3: case zmv::kBefehlSeite4: case zmv::kBefehlSeite5: case zmv::kBefehlSeite6: case zmv::kBefehlSeite7: case zmv::kBefehlSeite8:
    case zmv::kBefehlZuordnen: case zmv::kBefehlAuffrischen: case zmv::kBefehlDrucken: case zmv::kBefehlMandantAuswahl: case zmv::kBefehlKanzleistempel: case zmv::kBefehlBereitstellen: case zmv::kBefehlSeite9: case zmv::kBefehlSeite10:
    case zmv::kBefehlNurKernpruefung: case zmv::kBefehlKontenAuswahl: case zmv::kBefehlSpeichern: case zmv::kBefehlGesellschafter: case zmv::kBefehlSteuerformular:
      return true;
    default:
      return false;
  }
}

// The survey needs the client's payroll right, as its creation elsewhere.
bool HatErhebungsRecht(TMandant* mandant) {
  // A missing client is refused like a missing right, and only the answer 1 grants it. The refusal
  // is shown here, so callers just return.
  if (mandant && VuroGetProjektRight(mandant->GetBase(), PtString("Lohn"), 0) == 1) return true;
  GetMessageQueue() << "Keine ausreichenden Rechte vorhanden." << endl;
  GetMessageQueue().Show(PtString(), 0, nullptr, 1, true);
  return false;
}

}  // namespace

// The root is filled completely before it replaces the one in the tree. Entries keep the order of
// kBefehle.
void ZMVApp::GetMenu(TMenuTree& tree) {
  auto wurzel = std::make_unique<TMenuItem>(10018, PtString("Menü"), 0, false, PtString());
  for (const Befehl& b : kBefehle) {
    auto* item = new TMenuItem(b.befehl, PtString(b.menue.kurz), b.menue.bitmap, false, PtString(b.menue.lang));
    item->m_bGruppe = b.gruppe;
    wurzel->AddItem(item);
  }
  tree.m_pRoot = std::move(wurzel);
}

void ZMVApp::GetToolbarResourcen(TResourceList& liste, ToolBarCreateMode& mode) {
  mode = static_cast<ToolBarCreateMode>(9);
  auto add = [&](const Befehl& b) {
    const Befehl::Anzeige a = b.InLeiste();
    liste.push_back(std::make_unique<TResource>(a.bitmap, GetGlobalBitmapInstanceHandle(), b.befehl, PtString(a.kurz),
                                                PtString(a.lang), b.gruppe, 0));
  };
  // Same table and order as in GetMenu, but with the display that InLeiste picks.
  for (const Befehl& b : kBefehle) add(b);
  // A developer switch: read once, not from its file for every new window.
  if (!m_bNurKernpruefung)
    m_bNurKernpruefung =
        AGetLocalProfileNum(PtString("Debug"), PtString("ZMVNURKERNPRUEFUNG"), 0, PtString("todebug.ini")) != 0;
  // The value is kept for the life of the application object, so a change in the file takes effect
  // only after a restart of the module.
  if (*m_bNurKernpruefung) add(kNurKernpruefung);
}

// Two sources of the client meet here: the record passed in, and the client held since SetMandant.
// New form, stock and survey orders use the held one, the office data the passed record, and the
// survey options need both. Unknown commands answer -1; a new form or stock command without a
// client does nothing and answers 0.
int ZMVApp::OnCommand(Mandant* satz, CMDIFrameWnd*, UINT id) {
  CWnd* haupt = ZMVHauptfenster();
  switch (id) {
    case zmv::kBefehlHilfe:
    case zmv::kBefehlHilfeIndex:
      if (BHelpManager* hilfe = GetCurrentHelpManager()) {
        hilfe->SetAktContextString(20, PtString());
        hilfe->PDFHelp();
      }
      return 0;
    case zmv::kBefehlNeu:
      if (m_pMandant) {
        ZMVNeuDlg dlg(haupt, m_pMandant.Get());
        dlg.DoModal();
      }
      return 0;
    case zmv::kBefehlBestand:
      if (m_pMandant) {
        ZMVBestandsManagerDlg dlg(haupt, m_pMandant.Get());
        dlg.DoModal();
      }
      return 0;
    case zmv::kBefehlKanzleidaten:
      if (satz) {
        PtBase* base = MandantenBasis(*satz);
        std::unique_ptr<MandantenProjekt> projekt;
        std::unique_ptr<MandantenProjektVj> jahr;
        // Each step needs the one before it: database, project of type 20, its first
        // MandantenProjektVj. If one is missing, no dialog opens. The dialog gets only a raw
        // pointer, so jahr must live until DoModal returns.
        if (base && MandantenProjekt::Finde(base, 20, projekt) == 0 && projekt->GetErstenVj(jahr) == 0) {
          CTKanzleiDialog dlg(1, satz, jahr.get(), haupt);
          dlg.DoModal();
        }
      }
      return 0;
    // The right is checked first, then the month is read from the project. Without an open survey
    // form only the orders' dialog is shown. Otherwise the master data must be confirmed before
    // orders are made, and the dialog follows with the new orders in it. Only this last path
    // answers 0.
    case zmv::kBefehlErhebungsauftraege: {
      if (!HatErhebungsRecht(m_pMandant.Get())) return -1;
      TMonatJahr monat;
      if (TZMVProject* projekt = GetZMVProjekt()) {
        TRef<ZMVData> daten;
        // A failed read resets the month, so no partly filled value reaches the dialogs.
        if (projekt->GetZMVData(daten.Out()) == 0 && daten && daten->GetAbrMonat(monat) != 0) monat = TMonatJahr();
      }
      if (ZaehleOffeneFormulare(zmv::kGruppeErhebung) < 1) {
        EStatDlg dlg(haupt, monat, 0);
        dlg.DoModal();
        return -1;
      }
      if (ZeigeEStatStammdaten() != 1) {
        ZeigeStatuszeile(PtString(kKeineErhebungsauftraege));
        return -1;
      }
      ErstelleErhebungsauftraege(monat);
      EStatDlg dlg(haupt, monat, 0);
      dlg.DoModal();
      return 0;
    }
    case zmv::kBefehlErhebungsoptionen:
      if (!satz || !HatErhebungsRecht(m_pMandant.Get())) return -1;
      {
        EStatOptionDlg dlg(satz, haupt);
        dlg.DoModal();
      }
      return 0;
    default:
      return -1;
  }
}

// Saves the forms, makes the orders and reports in the end: the header must be printed before the
// first order, the protocol is shown after the last one, and the status line then names the orders
// made. It asks neither for the right nor for the master data; its callers do that before.
void ZMVApp::ErstelleErhebungsauftraege(const TMonatJahr& monat, bool alleSpeichern) {
  ZMVEStatistic statistik(GetZMVProjekt(), monat);
  statistik.PrintHeader();
  std::vector<PtString> erstellt;
  // The loop runs over a copy because saving and creating orders run other code while it is going
  // on; a change to m_fenster would invalidate its iterators.
  const std::vector<CMDIChildWnd*> fenster = m_fenster;
  for (CMDIChildWnd* w : fenster) {
    auto* d = DynamicDowncast<ZMVDocument>(w->GetActiveDocument());
    if (!d) continue;
    const bool erhebung = d->GetFormularId() / 100 == zmv::kGruppeErhebung;
    // Without alleSpeichern, windows of other groups are left unsaved. With it they are saved, but
    // the next test still keeps them from getting an order.
    if (!erhebung && !alleSpeichern) continue;
    // A form that could not be stored (its message said so) gets no order
    // from what was stored before.
    if (!d->SaveModified() || !erhebung) continue;
    // A form whose order was not made keeps the status it showed.
    auto status = static_cast<ZMVFunc::FormularStatus>(d->GetCachedMeldeStatus());
    TRef<TAuftrag> auftrag;
    // The status goes in as the cached value and may come back changed; it is stored only if the
    // call answers 0. An order is named in the status line only with status eErstellt, so a form
    // may succeed here and still not be listed.
    if (statistik.CreateAuftrag(d->GetFormular(), d->GetMandantObjekt(), auftrag.Out(), status) == 0) {
      d->SetCachedMeldeStatus(status);
      if (status == ZMVFunc::eErstellt && auftrag) erstellt.push_back(EStatAuftragsname(*auftrag.Get()));
    }
    // The window now says that its form is read-only, and why.
    if (auto* ansicht = DynamicDowncast<ZMVFormular>(w->GetActiveView())) ansicht->AktualisiereFenstertitel();
  }
  statistik.ShowProtokoll();
  PtString liste;
  // The comma goes before each name but the first: A and B give "A, B".
  for (const PtString& a : erstellt) liste += (liste.IsEmpty() ? PtString() : PtString(", ")) + a;
  // Three wordings: none made, exactly one, several.
  ZeigeStatuszeile(erstellt.empty() ? PtString("Kein Erhebungsauftrag erstellt (siehe Protokoll).")
                                    : PtString(erstellt.size() == 1 ? "Erhebungsauftrag erstellt: "
                                                                    : "Erhebungsaufträge erstellt: ") +
                                          liste + PtString("."));
}

// Without an open survey form this returns silently, so it can be called after other work without
// a check.
void ZMVApp::StelleErhebungenBereit(const TMonatJahr& monat) {
  if (ZaehleOffeneFormulare(zmv::kGruppeErhebung) == 0) return;
  // Only the last digit of the dialog's answer counts here: 1 and 11 both go on, 0 and 2 stop with
  // the status line.
  if (ZeigeEStatStammdaten() % 10 != 1) {
    ZeigeStatuszeile(PtString(kKeineErhebungsauftraege));
    return;
  }
  // Passing true also saves the open forms that are not surveys.
  ErstelleErhebungsauftraege(monat, true);
  // The orders just made are worked in the orders' dialog.
  EStatDlg auftraege(ZMVHauptfenster(), monat, 0);
  vakit::Verwirf(auftraege.DoModal(), "the dialog says what each of its commands did");
}

// Hands the dialog the AN number of each open form with an id from 4600 to 4699 and returns the
// dialog's answer, which the callers test for confirmation. Forms whose number cannot be read are
// left out; two forms with the same number pass it twice.
int ZMVApp::ZeigeEStatStammdaten() {
  EStatStammdatDlg dlg(ZMVHauptfenster());
  for (CMDIChildWnd* w : m_fenster) {
    auto* d = DynamicDowncast<ZMVDocument>(w->GetActiveDocument());
    if (!d) continue;
    // Called for every form window, before the range is tested. Form 4612 passes 2012.
    ZMVFunc::Use2012(static_cast<int>(d->GetFormularId()) - 2600);
    unsigned long an = 0;
    if (d->GetFormularId() >= 4600 && d->GetFormularId() <= 4699 && d->GetFormular() &&
        d->GetFormular()->GetAN(0, an) == 0)
      dlg.AddBerichtspflichtiger(an);
  }
  return dlg.DoModal();
}

// Answers 0 when the state was set here and 1 when the command is not decided here, as for
// kBefehlNeu or a null cmdUI. For a form command without any open window it answers -1 and leaves
// cmdUI untouched.
int ZMVApp::OnUpdateCommand(Mandant*, CMDIFrameWnd*, UINT id, CCmdUI* cmdUI) {
  if (!cmdUI) return 1;
  if (id == zmv::kBefehlGesperrt) {
    cmdUI->Enable(0);
    return 0;
  }
  if (!IstFormularBefehl(id)) return 1;
  if (m_fenster.empty()) return -1;
  cmdUI->Enable(0);
  return 0;
}

// Reads the month and notes the calling project before it looks at the work item, so both happen
// for every typ. Items 2001 to 2004 are passed on to OnCommand and return its answer.
int ZMVApp::OnTreeCommand(Mandant* satz, CMDIFrameWnd* frame, int typ, PtStringCSet& parameter) {
  TMonatJahr monat;
  if (TZMVProject* projekt = GetZMVProjekt()) {
    TRef<ZMVData> daten;
    if (projekt->GetZMVData(daten.Out()) == 0 && daten) {
      if (daten->GetAbrMonat(monat) != 0) monat = TMonatJahr();
      const PtString kennung("AufrufendesProjekt");
      // A parameter that does not begin with the key sets "Steuern"; "AufrufendesProjekt=Lohn"
      // sets "Lohn" and ends the loop, so that a later parameter cannot set it back. Without
      // parameters the stored value stays as it was.
      for (int i = 0; i < parameter.GetCount(); ++i) {
        const PtString& text = parameter.GetAt(i);
        if (text.Find(kennung) != 0) {
          daten->m_strAufrufendesProjekt = PtString("Steuern");
        } else if (text.Copy(kennung.Len(), text.Len() - kennung.Len()) == PtString("=Lohn")) {
          daten->m_strAufrufendesProjekt = PtString("Lohn");
          break;
        }
      }
    }
  }
  // An open overview is closed first, so that the new one starts on the wanted page. No month is
  // preset.
  auto nachrichten = [&](int seite) {
    SchliesseMeldeUebersicht();
    OeffneMeldeUebersicht(GetZMVProjekt(), TMonatJahr(), seite);
  };
  switch (typ) {
    case 2001: return OnCommand(satz, frame, zmv::kBefehlNeu);
    case 2002: return OnCommand(satz, frame, zmv::kBefehlBestand);
    case 2003: return OnCommand(satz, frame, zmv::kBefehlErhebungsoptionen);
    case 2004: return OnCommand(satz, frame, zmv::kBefehlErhebungsauftraege);
    case 2005:
    case 2006:
      if (HatErhebungsRecht(m_pMandant.Get())) {
        // Items 2005 and 2006 differ only in this last argument, 0 or 1.
        EStatDlg dlg(ZMVHauptfenster(), monat, typ == 2006 ? 1 : 0);
        dlg.DoModal();
        // The dialog can change orders, so the open windows read their status again.
        AktualisiereMeldeStatus();
      }
      return 0;
    case 2010:
      BereitstellungsLauf();
      return 0;
    // The pages run against the item numbers: 2011 opens page 3, 2013 page 1.
    case 2011: nachrichten(3); return 0;
    case 2012: nachrichten(2); return 0;
    case 2013: nachrichten(1); return 0;
    case 2014:
      SchliesseMeldeUebersicht();
      return 0;
    default:
      return -1;
  }
}

// Runs over the open certificates twice: the first pass only collects the overview that the
// question shows, the second, after a yes, creates the notices. The message overview is then
// opened on page 3.
void ZMVApp::BereitstellungsLauf() {
  SchliesseMeldeUebersicht();
  TMonatJahr monat;
  const int uebersicht = ErstelleBescheinigungen(true, monat);
  MessageQueue& q = GetMessageQueue();
  auto starter = [](MessageQueue& queue) { return ZMVMessDialog::ZeigeDialog(queue, ZMVHauptfenster(), 0); };
  // The queue is shared by the whole module, so its former dialog starter is kept and put back
  // after the last Show.
  MessageQueue::StartGUI vorher = q.SetStartMessageQueueGUI(starter);
  ZMVMessDialog::SetModus(1);
  ZMVMessDialog::SetGridAnpassen();
  int ersteAntwort = 0;
  const PtString titel("Datenübermittlung Entgeltbescheinigung");
  // The answer -1 means that no matching form was open: question and creation are skipped. After
  // -2 the overview is still shown, with the button state set to 0.
  if (uebersicht == 0 || uebersicht == -2) {
    if (uebersicht == -2) ZMVMessDialog::SetTastenZustand(0);
    ersteAntwort = q.Show(titel, 0, nullptr, 4, true);
    if (ersteAntwort == IDYES) {
      // A month of its own, because each certificate asks for one and a cancelled question empties
      // it. It holds the last answer given and replaces monat only if it is valid.
      TMonatJahr monat2;
      const int erstellt = ErstelleBescheinigungen(false, monat2);
      if (monat2.IsValid()) monat = monat2;
      if (erstellt == 0 && monat2.IsValid())
        ZeigeStatuszeile(PtString("Die Meldungen der offenen Bescheinigungen für ") + monat2.GetAsString() +
                         PtString(" sind bereitgestellt."));
      ZMVMessDialog::SetModus(1);
      ZMVMessDialog::SetGridAnpassen();
      q.Show(titel, 0, nullptr, 0, true);
    }
  }
  q.SetStartMessageQueueGUI(vorher);
  // A run whose queue was empty showed no dialog: its settings must not
  // reach the next one.
  ZMVMessDialog::Zuruecksetzen();
  // Stands after the clean-up, so starter and dialog settings are restored on this path too. Only
  // an explicit no ends here; with ersteAntwort still 0 the overview opens.
  if (ersteAntwort == IDNO) return;
  OeffneMeldeUebersicht(GetZMVProjekt(), monat, 3);
}

// Deleting the old manager first lets this be called repeatedly without a leak.
void ZMVApp::CreateTreeManager() {
  delete m_pTreeManager;
  m_pTreeManager = new ZMVTreeManager(this);
  m_pTreeManager->Init(0);
}

// Must null the pointer, since the destructor and CreateTreeManager delete it again.
void ZMVApp::DeleteTreeManager() {
  delete m_pTreeManager;
  m_pTreeManager = nullptr;
}

// Puts the entries into the tree in their order and creates each folder when its first entry
// comes. Entries with the same folder name share it even if others stand between them.
int ZMVTreeManager::InsertEintraege(HTREEITEM parent, TPrjTreeInterface& tree) {
  std::map<std::string, HTREEITEM> ordner;
  for (Eintrag& e : m_eintraege) {
    std::string text = PtString(e.text).Utf8();
    HTREEITEM unter = parent;
    // The search starts at position 1, so a leading bar is no separator. Only the first bar found
    // splits: "A|B|C" becomes entry "B|C" in folder "A".
    size_t strich = text.find('|', 1);
    if (strich != std::string::npos) {
      const std::string name = text.substr(0, strich);
      auto it = ordner.find(name);
      if (it == ordner.end())
        it = ordner.emplace(name, tree.InsertItem(parent, TVI_LAST, 0, 1, PtString(name), 0, 0)).first;
      unter = it->second;
      text = text.substr(strich + 1);
    }
    // e is a reference, so the handle is kept in m_eintraege and not in a copy.
    e.handle = tree.InsertItem(unter, TVI_LAST, e.befehl, 14, PtString(text), 0, 1);
  }
  return 0;
}
