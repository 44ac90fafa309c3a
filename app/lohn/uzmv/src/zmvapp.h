#pragma once
// The module's single application object: the host drives the module
// through its operations (projects, commands, menus, command bars, work
// items, project tree, links, client copy). It holds the current client and
// that client's project of type 20, and answers what the folders below the
// shell ask of it (ZMVSchale, ZMVFormularDienste).
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "ansichtkit/ansichtkit.h"
#include "basis/zmvschale.h"
#include "datenkern/datenkern.h"
#include "form/src/zmvformulardienste.h"
#include "objdb/ptdate.h"
#include "trq/tobject.h"

class TMandant;
class TProject;
class TAuftrag;
class ZMVDocument;
class ZmvFormular;
class TZMVProject;
class ZMVEntgelt;
class EntgeltFormularDaten;
class TMonatJahr;
class ZMVLock;

class ZMVApp : public ZMVSchale, public ZMVFormularDienste {
 public:
  ZMVApp();
  ~ZMVApp() override;

  // Client copy
  int CreateExchangeHandler(TExchangeHandler*& out) override;
  int DeleteExchangeHandler(TExchangeHandler*& handler) override;

  // Client projects
  int CreateProjekt(Mandant* satz, MandantenProjekt*& projekt, MandantenProjektVj*& vj) override;
  int LoadProjekt(Mandant* satz, CMDIFrameWnd* frame) override;
  int CloseProjekt(int a, int b, int flag) override;
  int DestroyMenu() override;
  int DeleteMandantDaten(int a, Mandant* satz) override;

  // Commands, menus, command bars, work items and project tree
  void CreateTreeManager() override;
  void DeleteTreeManager() override;
  int OnTreeCommand(Mandant* satz, CMDIFrameWnd* frame, int typ, PtStringCSet& parameter) override;
  int OnCommand(Mandant* satz, CMDIFrameWnd* frame, UINT id) override;
  int OnUpdateCommand(Mandant* satz, CMDIFrameWnd* frame, UINT id, CCmdUI* cmdUI) override;
  void GetToolbarResourcen(TResourceList& liste, ToolBarCreateMode& mode) override;
  void GetMenu(TMenuTree& tree) override;

  // Client and module information
  int SetMandant(Mandant* satz) override;
  int GetModulInfo(TModulInfo& info) override;

  // Links
  int HandleLink(Mandant* satz, CMDIFrameWnd* frame, PtStringCSet& parameter) override;

  // Walks over the module's open windows.
  int ZaehleOffeneFormulare(int gruppe);
  CDocument* FindeOffenesDokument(const CRuntimeClass* klasse);
  [[nodiscard]] int FindDocumentZuAuftrag(TAuftrag* auftrag, ZMVDocument*& dokument) override;
  [[nodiscard]] int SaveModifiedAll() override;
  void AktualisiereMeldeStatus();
  // Open form windows read their notice status again and show page 1.
  void AktualisiereOffeneFormulare() override;
  std::vector<TZMVFormular*> OffeneFormulare() override;
  static PtDate TextZuDatum(const PtString& text);

  // The version step of a client database.
  [[nodiscard]] int PruefeVersion(Mandant* satz);
  int GetVersionsMarker(PtBase* base, std::shared_ptr<ZmvFormular>& marker);
  [[nodiscard]] int LeseVersion(PtBase* base, int& version);
  [[nodiscard]] int KonvertiereFormulare(PtBase* base);

  int ZeigeEStatStammdaten();
  void StelleErhebungenBereit(const TMonatJahr& monat) override;
  // Command kBefehlErhebungsauftraege: the survey orders of the open survey forms, with their
  // protocol; each survey form is saved first (with alleSpeichern every open
  // form, as the form window's command does). One line names the orders
  // made.
  void ErstelleErhebungsauftraege(const TMonatJahr& monat, bool alleSpeichern = false);
  // The line when the master-data summary was not confirmed.
  static constexpr const char* kKeineErhebungsauftraege =
      "Kein Erhebungsauftrag erstellt: Die Stammdaten wurden nicht bestätigt.";

  // Providing certificates of the open form windows. A run over several
  // windows passes its client lock (laufSperre): each client is locked at
  // its first certificate and given up when the run ends; without one each
  // certificate locks and gives up its client itself.
  int ErstelleBescheinigungen(bool uebersicht, TMonatJahr& monat);
  int ErstelleBescheinigung(bool uebersicht, TMonatJahr& monat, ZMVEntgelt& lauf, ZMVDocument* dokument,
                            CView* ansicht, std::vector<std::unique_ptr<EntgeltFormularDaten>>& ergebnisse,
                            ZMVLock* laufSperre) override;
  [[nodiscard]] int FrageMeldemonat(CWnd* parent, unsigned long an, TMonatJahr& monat) override;
  // Work item 2010: overview, question, creation and the message centre.
  void BereitstellungsLauf();
  void SchliesseMeldeUebersicht() override;
  void OeffneMeldeUebersicht(TZMVProject* projekt, const TMonatJahr& monat, int startSeite) override;

  // What the form window asks of the folders above it, which the shell
  // names (zmvapp_dienste.cpp; the calculation classes in
  // zmvberechnungsklassen.cpp).
  std::span<const BerechnungsSchluessel> Berechnungsklassen() const override;
  [[nodiscard]] bool WaehleEELZeitraum(CWnd* ansicht, TMandant* mandant, TZMVProject* projekt, TZMVFormularSet* set,
                                       TZMVFormular* formular, unsigned long key, long formularId,
                                       const PtDate& monat, const PtDate& lArbTag, const PtDate& beginn,
                                       bool geaendert, int& aktion) override;
  [[nodiscard]] bool WaehleArbeitnehmer(CWnd* ansicht, TMandant* mandant, int katalogjahr, int zeitraum,
                                        TZMVFormular* formular) override;
  [[nodiscard]] int WaehleErhebungsbetriebe(CWnd* parent, int formularId, const PtDate& monat, TMandant* mandant,
                                            bool mehrfach, std::vector<FAAuswahlEintrag>& auswahl) override;
  void SteuerBefehl(UINT id, ZMVDocument* doc, int argument) override;
  bool IsSteuerBefehlMoeglich(UINT id, ZMVDocument* doc, int seite) override;
  bool AddSteuerAnlagen(ZMVDocument& doc, CTFormularHandler* job, int jahr) override;

  TMandant* GetMandant() const { return m_pMandant.Get(); }
  TProject* GetProjekt() const { return m_pProjekt.Get(); }
  // The module's project of the current client, or null.
  TZMVProject* GetZMVProjekt() const;
  HMENU GetMenuHandle() const { return m_hMenu; }

  // Tries of the version lock, one a second, before loading gives up: as
  // long as the workstation waits for another one (PtBase::Wartezeit).
  static int VersionsLockVersuche();
  // Answer of the version step when another workstation kept the lock.
  static constexpr int kMandantBelegt = -10;

 private:
  // The open MDI children of the module with their documents.
  std::vector<std::pair<CMDIChildWnd*, CDocument*>> OffeneFenster() const;
  void ReleaseMandant();

  HMENU m_hMenu = nullptr;
  // "ZMVNURKERNPRUEFUNG" of the developer profile, once read.
  std::optional<bool> m_bNurKernpruefung;
  TRef<TMandant> m_pMandant;
  TRef<TProject> m_pProjekt;
};

ZMVApp* GetZMVApp();
// The database of a client record on the current workstation, or null.
PtBase* MandantenBasis(const Mandant& satz);

// The module protocol, called by the host by name.
extern "C" {
TModulDll* _InitModul();
int _DeInitModul();
const char* GetAttribut();
int GetNumAttributes();
const char* GetProjektName();
// The eSTATISTIK.core protocol of the client's order (its id) filed in the
// list manager: 0 and the text's path, else the report's answer and one
// German line why (nothing filed).
int ZMVEStatProtokoll(TMandant* mandant, long long auftragId, std::string* datei, std::string* fehler);
}
