// Client projects: creation, loading with the database version step,
// closing, and deleting what the module stored for a client.
#include <algorithm>
#include <map>

#include "formspeicher/zmvformular.h"
#include "formzmv/tzmvformular.h"
#include "instkonf/instkonf.h"
#include "rahmen32/rahmen32.h"
#include "src/zmvapp.h"
#include "basis/zmvdienste.h"
#include "src/zmvlink.h"
#include "stammkern/mandantkopie.h"
#include "stammkern/stammkern.h"
#include "trq/fvassert.h"
#include "trq/tmandant.h"
#include "vakit/messagequeue.h"
#include "zmvxml/zmvxml.h"

namespace {

constexpr int kLockModus = 4116;

// The MFC resource handle points at the module for a scope.
class ModulRessourcen {
 public:
  // The old handle is read in the initialiser, before the body sets the new one. The destructor
  // puts it back on every way out of the scope, early returns included.
  ModulRessourcen() : m_vorher(AfxGetResourceHandle()) { AfxSetResourceHandle(GetModulInstance()); }
  ~ModulRessourcen() { AfxSetResourceHandle(m_vorher); }
  // A copy would put the handle back a second time, possibly after other code has changed it.
  ModulRessourcen(const ModulRessourcen&) = delete;
  ModulRessourcen& operator=(const ModulRessourcen&) = delete;

 private:
  HINSTANCE m_vorher;
};

// Writes the values of a stored form that the queries of the stock read
// into its record's own fields.
int Konvertiere(const std::shared_ptr<ZmvFormular>& satz, ZMVXMLDefinition* katalog,
                const std::map<long, bool>& statistik) {
  // The wrapper works on the same record that is written below: its getters read the form's
  // values, and the assignments put them into the record's fields. Locals start at 0, empty text
  // and null dates.
  const TRef<TZMVFormular> formular(new TZMVFormular(satz, katalog));
  unsigned long an = 0;
  unsigned short lfdNr = 0;
  PtString nachname, vorname, bezeichnung;
  PtDate von = PtDate::Null(), bis = PtDate::Null(), geaendert = PtDate::Null(), gedruckt = PtDate::Null();
  formular->GetAN(0, an);
  formular->GetANLfdNr(lfdNr, 0);
  formular->GetName(nachname);
  formular->GetVorname(vorname);
  formular->GetPeriode(von, bis);
  formular->GetLastModifiedDate(geaendert);
  formular->GetLastPrintDate(gedruckt);
  formular->GetFormularName(bezeichnung);
  satz->m_dwKey = static_cast<uint32_t>(an);
  satz->m_wKey = lfdNr;
  satz->m_Name = nachname;
  satz->m_Vorname = vorname;
  satz->m_Bezeichnung = bezeichnung;
  satz->m_DatumVon = von;
  satz->m_DatumBis = bis;
  satz->m_DateGaendert = geaendert;
  satz->m_DateGedruckt = gedruckt;
  // The record's m_ArbeitnehmerID is looked up among the form ids that KonvertiereFormulare
  // collected: an id found there gives type 0, any other gives 1. Only the presence of the key
  // counts, the mapped bool is not read.
  satz->m_FormularTyp = statistik.count(static_cast<long>(satz->m_ArbeitnehmerID)) ? 0 : 1;
  return satz->Store();
}

}  // namespace

PtBase* MandantenBasis(const Mandant& satz) { return GetStammkernStDbTools()->GetMandantbase(satz.GetMandantNr()); }

// There are three outcomes. An existing project comes back with vj null and 0; a new one comes
// back together with its year record and 0; on an error both pointers stay null. The objects are
// released from their unique_ptr, so the caller owns them.
int ZMVApp::CreateProjekt(Mandant* satz, MandantenProjekt*& projekt, MandantenProjektVj*& vj) {
  projekt = nullptr;
  vj = nullptr;
  ModulRessourcen ressourcen;
  PtBase* base = satz ? MandantenBasis(*satz) : nullptr;
  if (!base) return PtErrCode::NotOpen;

  std::unique_ptr<MandantenProjekt> p;
  int rc = MandantenProjekt::Finde(base, 20, p);
  if (rc == 0) {
    projekt = p.release();
    return 0;
  }
  // Only NotFound may lead to a new project. Any other code means the search itself failed, and
  // creating one then could give the client a second project.
  if (rc != PtErrCode::NotFound) return rc;

  // Project and year record are made together or not at all.
  PtStoreUnit unit(base);
  if (unit.Begun() != 0) return unit.Begun();
  p = std::make_unique<MandantenProjekt>(base, satz->GetMandantNr(), 20);
  if ((rc = p->Store()) != 0) return rc;
  std::unique_ptr<MandantenProjektVj> jahr;
  rc = p->GetErstenVj(jahr);
  if (rc == 0) {
    FV_Assert("zmvapp", 0, "FALSE",
              "Bei Neuanlage eines ZMV-Projekts kann kein Veranlagungsjahr existieren (Mandantenreorganisation "
              "durchführen !).");
  } else if (rc == PtErrCode::NotFound) {
    // The year record refers to the project through GetOid, which is why the project is stored
    // before it. NotFound is the expected answer for a project that has just been made.
    jahr = std::make_unique<MandantenProjektVj>(base, p->GetOid(), satz->GetMandantNr(), PtString("20"), PtString());
    if ((rc = jahr->Store()) != 0) return rc;
  } else {
    return rc;
  }
  if ((rc = p->Store()) != 0) return rc;
  // Until the commit has succeeded both objects stay in their unique_ptr, so each error return
  // above frees them and the caller gets no pointer to a record that was not kept.
  if ((rc = unit.Commit()) != 0) return rc;
  MandantKopie::Uebertrage(base);  // the client lists' copy of its projects
  projekt = p.release();
  vj = jahr.release();
  return 0;
}

// Returns -1 when the client has no database, -2 when the version step fails for whatever reason,
// and 0 once menu and accelerators are set. The version step comes first, so a client that cannot
// be converted changes nothing in the frame.
int ZMVApp::LoadProjekt(Mandant* satz, CMDIFrameWnd* frame) {
  SetMandant(satz);
  if (!m_pMandant || !m_pMandant->GetBase()) {
    AfxMessageBox(PtString("Projekt kann nicht geladen werden, da die Mandantendatenbank fehlt."));
    return -1;
  }
  if (int rc = PruefeVersion(satz); rc != 0) {
    // A client kept by another workstation was reported by the step itself.
    if (rc != kMandantBelegt) AfxMessageBox(PtString("Projekt wurde nicht geladen. Fehler bei der Versionierung"));
    return -2;
  }
  AfxSetResourceHandle(GetModulInstance());
  if (CNWinApp* app = NFxGetApp()) app->GetAppResource()->SetCurrentResPath(PtString("ZMV"));

  // The menu is loaded once and reused for later projects, until DestroyMenu sets the handle back
  // to null.
  if (!m_hMenu) m_hMenu = LoadMenu(GetModulInstance(), 2);
  if (!frame) frame = DynamicDowncast<CMDIFrameWnd>(AfxGetMainWnd());
  if (frame) {
    // With a child window active the menu is set through that child; without one it goes straight
    // to the MDI client, together with the popup that lists the windows.
    if (CMDIChildWnd* aktiv = frame->MDIGetActive())
      aktiv->OnUpdateFrameMenu(m_hMenu);
    else
      frame->GetMDIClient()->SendMessage(WM_MDISETMENU, reinterpret_cast<WPARAM>(m_hMenu),
                                         reinterpret_cast<LPARAM>(frame->GetWindowMenuPopup()));
    // WM_MDISETMENU does not redraw the menu bar by itself, so the new menu would not show without
    // this call.
    frame->DrawMenuBar();
  }
  if (auto* haupt = DynamicDowncast<CFrameWnd>(AfxGetMainWnd()))
    haupt->m_hAccelTable = LoadAccelerators(GetModulInstance(), 2);
  return 0;
}

// Turns the wait time's count into whole thousands, but at least one: 30000 gives 30, while 500
// gives 0 and is raised to 1.
int ZMVApp::VersionsLockVersuche() {
  return static_cast<int>(std::max<long long>(1, PtBase::Wartezeit().count() / 1000));
}

// Reads the version without a lock first, so a converted client costs one query. Otherwise it
// locks the marker record, reads the version again inside the store unit and converts only if it
// is still below 1. Returns 0, kMandantBelegt after its own message, or the first error code.
int ZMVApp::PruefeVersion(Mandant* satz) {
  if (!satz) return -1;
  PtBase* base = MandantenBasis(*satz);
  int version = 0;
  if (int rc = LeseVersion(base, version); rc != 0) return rc;
  if (version >= 1) return 0;

  std::shared_ptr<ZmvFormular> marker;
  // LeseVersion above has already created a missing marker, so one is normally found here. Past
  // the following block gesperrt also means that the lock is held, because every failed lock
  // returns from inside it.
  const bool gesperrt = base && GetVersionsMarker(base, marker) == 0;
  if (gesperrt) {
    // Another workstation converting the same database keeps the lock; wait
    // for it, but not for ever.
    int versuch = 0;
    int rc = marker->Lock();
    CStatusBar* leiste = nullptr;
    while (rc == PtErrCode::LockedElsewhere) {
      // Within the bound the waits for this database's locks share.
      const std::chrono::milliseconds pause = base->SperrPause(std::chrono::seconds(1));
      // A pause of 0 says that the shared waiting time is used up; rc is then still
      // LockedElsewhere and leads to the message below.
      if (pause.count() == 0) break;
      // The notice is set on the first round only, and leiste stays null if nothing was shown, so
      // the text is cleared only where it was set.
      if (versuch == 0 && (leiste = HauptStatusleiste()))
        leiste->SetPaneText(0, PtString("Warten auf einen anderen Arbeitsplatz; bitte haben Sie etwas Geduld ..."));
      ++versuch;
      Sleep(static_cast<int>(pause.count()));
      // Lets pending window messages through between two attempts, so the program keeps reacting
      // while it waits.
      NFxDoEvents();
      rc = marker->Lock();
    }
    if (leiste) leiste->SetPaneText(0, PtString());
    if (rc == PtErrCode::LockedElsewhere) {
      AfxMessageBox(PtString("Der Mandant wird an einem anderen Arbeitsplatz bearbeitet. Das Projekt kann zurzeit "
                             "nicht geladen werden."),
                    MB_OK | MB_ICONEXCLAMATION);
      return kMandantBelegt;
    }
    if (rc != 0) return rc;
  }

  int ergebnis = 0;
  {
    // The conversion and the new version are stored together: a run that
    // breaks off leaves version 0 and the next one converts again.
    PtStoreUnit unit(base);
    ergebnis = unit.Begun();
    // Another workstation may have finished the conversion while this one waited for the lock. The
    // version read here is then 1, and both the conversion and the writing of the marker are
    // skipped.
    if (ergebnis == 0) ergebnis = LeseVersion(base, version);
    if (ergebnis == 0 && version < 1) ergebnis = KonvertiereFormulare(base);
    if (ergebnis == 0) ergebnis = LeseVersion(base, version);
    if (ergebnis == 0 && version < 1) {
      std::shared_ptr<ZmvFormular> m;
      ergebnis = GetVersionsMarker(base, m);
      if (ergebnis == 0) {
        // Key 1 of the marker's map holds the version as text; LeseVersion looks up the same key
        // and turns "1" back into the number.
        m->m_MapString.SetAt(1, PtString(1L));
        ergebnis = m->Store();
      }
    }
    if (ergebnis == 0) ergebnis = unit.Commit();
  }

  // The lock is given up only after the block with the store unit has ended, so it covers the
  // commit as well. A failed unlock is reported but does not change the result.
  if (gesperrt) {
    if (int n = marker->Unlock(); n != 0)
      AfxMessageBox(PtString("Fehler beim Entsperren (Nr. ") + PtString(static_cast<long>(n)) + PtString(")."));
  }
  return ergebnis;
}

// The marker is an ordinary form record recognised by four values: m_TopfID 0, m_Type 1,
// m_ArbeitnehmerID 0 and m_ID 0. The answer -3 means that the query ran and found none;
// LeseVersion relies on it to tell a missing marker from a failed query.
int ZMVApp::GetVersionsMarker(PtBase* base, std::shared_ptr<ZmvFormular>& marker) {
  marker.reset();
  if (!base) return -1;
  ZmvFormularAllSet alle(base);
  ZmvFormularQuery query;
  query.Setm_TopfID(0);
  query.Setm_Type(1);
  query.Setm_ArbeitnehmerID(0);
  query.Setm_ID(0);
  ZmvFormularIndirectLSet treffer;
  if (int rc = alle.Query(query, treffer); rc != 0) return rc;
  if (treffer.GetNum() == 0) return -3;
  marker = treffer.GetAt(0);
  return 0;
}

// This can write: when no marker exists it stores a new one, and version stays 0. A marker without
// an entry under key 1 also counts as version 0.
int ZMVApp::LeseVersion(PtBase* base, int& version) {
  version = 0;
  if (!base) return -1;
  std::shared_ptr<ZmvFormular> marker;
  int rc = GetVersionsMarker(base, marker);
  if (rc == 0) {
    PtString text;
    if (marker->m_MapString.Lookup(1, text)) version = text.ToInt();
    return 0;
  }
  if (rc != -3) return rc;
  auto neu = std::make_shared<ZmvFormular>(base);
  // These values must match the query in GetVersionsMarker, or the next read would not find the
  // record and would store another.
  neu->m_TopfID = 0;
  neu->m_Type = 1;
  neu->m_ArbeitnehmerID = 0;
  neu->m_ID = 0;
  return neu->Store();
}

// Collects the ids of the statistical forms over all catalogue years, then converts each stored
// form with that list. It stops at the first record that fails and returns its code, upon which
// PruefeVersion does not commit.
int ZMVApp::KonvertiereFormulare(PtBase* base) {
  if (!base) return -1;
  ZmvFormularAllSet alle(base);
  ZmvFormularIndirectLSet liste;
  if (alle.Query(ZmvFormularQuery(), liste) != 0) return -2;
  int gesamt = liste.GetNum();

  const PtString pfad = GetPfadZMVXML();
  ZMVXMLDefinition* katalog = ZMVXMLDefinition::Instance(pfad);
  std::map<long, bool> statistik;
  const PtString kategorie(ZMVXMLDefinition::Kategorie2Text(ZMVXMLDefinition::eStatistischeAemter));
  // Every catalogue year has its own list of the category.
  PtStringCSet jahre;
  // Without a catalogue jahre stays empty, so the loop below never touches the null pointer and
  // the empty statistik leads to the message.
  if (katalog) katalog->EnumVJ(jahre, nullptr);
  for (int j = 0; j < jahre.GetCount(); ++j) {
    const long vj = jahre.GetAt(j).ToLong();
    long id = 0;
    PtString name;
    for (long n = 0; katalog->GetFormularAt(vj, kategorie, n, id, name, false) == 0; ++n) statistik[id] = true;
  }
  // With no ids collected every form would be given type 1, so nothing is converted and the
  // version stays below 1.
  if (statistik.empty()) {
    AfxMessageBox(PtString("Zum Update auf die neue Programmversion ist eine Datenankkonvertierung erforderlich.\n"
                           "Diese konnte nicht ausgeführt werden, da die Datei \"zmv.xml\" nicht gefunden wurde.\n"
                           "Bitte stellen Sie sicher, dass sich die Datei \"zmv.xml\" im Verzeichnis\n") +
                      instkonf::ImDatenordner(pfad) + PtString("\nbefindet!"),
                  MB_OK | MB_ICONEXCLAMATION);
    return -3;
  }

  CWaitCursor warten;
  RQManager* manager = GetCurrentRQManager();
  const PtString text("Datenbankkonvertierung ZMV. Erweiterung der Formular Attribute. Bitte warten!...");
  if (manager) manager->ShowProgress(text, 0);
  int rc = 0;
  for (int i = 0; i < liste.GetNum() && rc == 0; ++i) {
    std::shared_ptr<ZmvFormular> satz = liste.GetAt(i);
    // The version marker is no stored form; it only counts.
    if (satz->m_Type != 1 || satz->m_TopfID != 0) rc = Konvertiere(satz, katalog, statistik);
    // Takes effect only if the list has grown past its first count, and keeps the percentage below
    // 100: with gesamt 40 and i = 40 it becomes 50, which shows 80.
    if (gesamt > 0 && i >= gesamt) gesamt = i + 10;
    if (manager && gesamt > 0) manager->ShowProgress(text, 100 * i / gesamt);
  }
  if (manager) {
    if (gesamt > 0) manager->ShowProgress(PtString("... beendet"), 0);
    manager->ShowProgress(PtString(), 0);
  }
  return rc;
}

int ZMVApp::CloseProjekt(int, int, int flag) {
  if (flag == 0) return 0;
  // The module ends with its windows either way; a form that could not be
  // stored said so, and the host learns it from the answer.
  const bool gespeichert = SaveModifiedAll() == 1;
  while (!m_fenster.empty()) {
    CMDIChildWnd* fenster = m_fenster.front();
    // The entry leaves the list before its window is destroyed, so the loop shortens the list on
    // each round and never meets a destroyed window again.
    m_fenster.erase(m_fenster.begin());
    fenster->DestroyWindow();
  }
  return gespeichert ? 0 : -1;
}

int ZMVApp::DestroyMenu() {
  // The leading colons call the Windows function and not this method. The null handle set
  // afterwards makes LoadProjekt load the menu anew.
  if (m_hMenu) ::DestroyMenu(m_hMenu);
  m_hMenu = nullptr;
  return 0;
}

// Each step runs only while rc is 0, so the first failure skips the rest, the commit included, and
// its code is returned. A client without a project is no error.
int ZMVApp::DeleteMandantDaten(int, Mandant* satz) {
  if (!satz) return -1;
  if (satz->IsVerteilt()) {
    GetMessageQueue() << error << "zmvapp" << "," << 1424 << ": "
                      << "Löschen von Projekten in verteilten DB nicht implementiert." << endl;
    return -1;
  }
  TRef<TMandant> halter;
  if (GetMandantZuSatz(satz, halter.Out()) != 0) return -1;
  TMandant* mandant = halter.Get();
  // If the client to be deleted is the one now loaded, its documents are closed and the project is
  // let go before their records disappear.
  if (m_pMandant.Get() == mandant && m_pProjekt) {
    CloseAllDocuments();
    m_pProjekt.Reset();
  }
  PtBase* base = mandant->GetBase();
  int rc = base ? 0 : PtErrCode::NotOpen;
  // The client's stored forms and its project go together or not at all.
  PtStoreUnit unit(base);
  if (rc == 0) rc = unit.Begun();
  // An id of 0 must not be queried: the version marker carries m_TopfID 0 and would be deleted
  // along with the hits.
  if (rc == 0 && mandant->GetMandantID() != 0) {
    ZmvFormularAllSet alle(base);
    ZmvFormularQuery query;
    query.Setm_TopfID(static_cast<uint32_t>(mandant->GetMandantID()));
    ZmvFormularIndirectLSet liste;
    if ((rc = alle.Query(query, liste)) != 0) {
      GetMessageQueue() << error << "Fehler beim Löschen der Formulare (Query): " << rc << endl;
    } else {
      for (int i = 0; i < liste.GetNum() && rc == 0; ++i)
        if ((rc = liste.GetAt(i)->Delete()) != 0)
          GetMessageQueue() << error << "Fehler beim Löschen der Formulare (Delete): " << rc << endl;
    }
  }
  std::unique_ptr<MandantenProjekt> projekt;
  if (rc == 0) {
    rc = MandantenProjekt::Finde(base, 20, projekt);
    if (rc == PtErrCode::NotFound) rc = 0;
  }
  if (rc == 0) rc = mandant->DeleteProject(20, 0);
  if (rc == 0 && projekt) {
    std::unique_ptr<MandantenProjektVj> jahr;
    // The year record is reached through the project, so it is looked up and deleted first. A
    // project without one is accepted, any other failure of the search ends the deletion.
    int vj = projekt->GetErstenVj(jahr);
    if (vj == 0)
      rc = jahr->Delete();
    else if (vj != PtErrCode::NotFound)
      rc = vj;
    if (rc == 0) rc = projekt->Delete();
  }
  if (rc == 0) rc = unit.Commit();
  if (rc == 0) MandantKopie::Uebertrage(base);  // the client lists' copy of its projects
  return rc;
}
