#pragma once
// Clients, projects and the business-object manager.
//
// An RQManager is one workstation on a data folder: it opens the global
// database ("global.db" in the folder) and, per client, the client's
// database, each through its own connection. Two managers on one folder are
// two workstations. Factories of projects and interfaces are registered for
// the whole process.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "objdb/ptbase.h"
#include "objdb/ptdate.h"
#include "objdb/ptobject.h"
#include "trq/tansprechpartner.h"
#include "trq/tobject.h"

class Finanzamt;
class TBankVerbindung;
class TMandant;
class TProject;
class RQManager;
class RQLinkLocator;

// The index record of one project of a client, in the client's database.
class MandantenProjektIndex : public PtObject {
 public:
  MandantenProjektIndex(PtBase* base, int projectType);
  // Finds the client's index record of the project type, or makes and
  // stores it; null on a database error.
  static std::unique_ptr<MandantenProjektIndex> FindOrCreate(PtBase* base, int projectType);
  int GetProjectType() const { return m_nProjectType; }
  [[nodiscard]] int Store() override;
  [[nodiscard]] int Delete() override;
  int Refresh() override;

 private:
  int m_nProjectType;
};

class TMandant : public TObject {
 public:
  TMandant(RQManager* manager, unsigned long id, unsigned long nr, const PtString& name, const std::string& dbPath,
           PtBase::Schreibweise weise = PtBase::Schreibweise::Sicher);
  ~TMandant() override;

  // The pot id of the client's stored forms.
  unsigned long GetMandantID() const { return m_nId; }
  unsigned long GetMandantNr() const { return m_nNr; }
  const PtString& GetName() const { return m_sName; }
  // The client's short name as the certificates show it; the stand-in keeps
  // one name, so the kind asked for (0) does not change the answer.
  PtString GetMandantKurzName(int nArt) const {
    (void)nArt;
    return m_sName;
  }
  // The client's number as the office stamp and the links know it.
  unsigned long GetMandantenummer() const { return m_nNr; }
  // The client's id in the data-service portal: the host's profile
  // "kestramdi.ini", section "Portal", key = the client number; empty when
  // the client has none.
  PtString GetPortalId() const;
  // The client's database for this workstation; null when it cannot be
  // opened.
  PtBase* GetBase() const { return m_pBase.get(); }
  bool IsOpen() const { return m_pBase != nullptr; }
  // Why the client database could not be opened (empty when it is open).
  const std::string& GetOeffnungsfehler() const { return m_sFehler; }
  RQManager* GetManager() const { return m_pManager; }

  // The client's project of a type (20 this module, 7 the payroll project),
  // made by the registered factory on first request. Answers 0 and the
  // project with one added reference for the caller, else -1 and null.
  int GetProject(int projectType, int zweit, TProject*& out);
  // Releases the projects this client keeps (the manager's shutdown).
  void ReleaseProjects();
  // Drops the client's project of a type: its kept object and its index
  // record; 0 or the database's error.
  int DeleteProject(int projectType, int zweit);

  // --- Master data --------------------------------------------------------
  // Read from the client's master record in its database; implemented by
  // the master-data schema (stammkern/tmandantstamm.cpp), the one library
  // that knows its tables. Nothing is cached: each answer reads.
  //
  // The kind of the client: 0 a person, 1 a company, 2 a person with a
  // company (a sole proprietor); a client without master record is a
  // company.
  int GetMandantTyp() const;
  // Stores the kind in the master record (made when missing): 0 or an error.
  [[nodiscard]] int SetMandantTyp(int typ);
  // The tax number and the company's own tax number; empty when none.
  PtString GetSteuernummer() const;
  PtString GetAbwSteuernummerFirma() const;
  // The marital status ("ledig", "verheiratet", "verwitwet", "geschieden",
  // empty when unknown), the date it holds from, and the date since which
  // the spouses live apart; the null date when none.
  PtString GetFamilienstand() const;
  PtDate GetFamilienstandAb() const;
  PtDate GetGetrenntSeit() const;
  // The church-tax denomination of the client's person and of the spouse,
  // as the master data name it; false when there is none.
  bool GetKonfession(PtString& out) const;
  bool GetKonfessionEhePartner(PtString& out) const;
  // Whether the client's person has a spouse (index: the marriage, only 0
  // is kept): 0 yes, -1 no, another code on a failed read.
  int HasEhegatte(int index) const;
  // The finance office that gives tax numbers of a district number (the
  // number a tax number begins with), in a federal state (0: any): 0 and
  // the office, -1 when there is none, another code on a failed read.
  int GetFinanzamt(int land, long bezirk, std::unique_ptr<Finanzamt>& out) const;
  // Account `index` of the person record (private) or of the company
  // record: 0 and its connection; -1 when the client has no such record or
  // account; another negative code when it could not be read.
  int GetBankverbindungPrivat(int index, std::unique_ptr<TBankVerbindung>& out) const;
  int GetBankverbindungFirma(int index, std::unique_ptr<TBankVerbindung>& out) const;

  // The client's payroll contact person, when the host has one; one added
  // reference for the caller, else null. The first request asks the host's
  // source (SetAnsprechPartnerQuelle) unless one was set.
  TAnsprechPartner* GetLohnAnsprechPartner();
  void SetLohnAnsprechPartner(TAnsprechPartner* person);  // takes over a reference

  // Where the host reads a client's payroll contact person from: answers a
  // new object (one reference for the client) or null. Process-wide.
  using AnsprechPartnerQuelle = std::function<TAnsprechPartner*(TMandant* mandant)>;
  static AnsprechPartnerQuelle SetAnsprechPartnerQuelle(AnsprechPartnerQuelle quelle);

 private:
  RQManager* m_pManager;
  unsigned long m_nId, m_nNr;
  PtString m_sName;
  std::string m_sFehler;  // before m_pBase: its opening writes it
  std::unique_ptr<PtBase> m_pBase;
  std::map<int, TProject*> m_projects;  // one reference each
  std::map<int, std::unique_ptr<MandantenProjektIndex>> m_indexes;
  TAnsprechPartner* m_pAnsprechPartner = nullptr;
};

class TProject : public TObject {
 public:
  TProject(TMandant* mandant, MandantenProjektIndex* index);
  ~TProject() override;

  TMandant* GetMandant() const { return m_pMandant; }
  MandantenProjektIndex* GetIndex() const { return m_pIndex; }
  int GetProjectType() const { return m_pIndex ? m_pIndex->GetProjectType() : 0; }

  // Virtual operations after TObject's, in the framework's order.
  virtual int Exists() { return 1; }
  virtual int Deinit() { return 0; }
  virtual int LockProject(int) { return 0; }
  virtual int UnLockProject(int, int) { return 0; }
  virtual TObject* GetDataInterface() { return nullptr; }
  virtual int DoUebernahme() { return 0; }
  virtual int DoUebernahmeValidation() { return 0; }
  virtual int AuftragStatusChange() { return 0; }
  virtual int GetPlaningSupport() { return 0; }

 private:
  TMandant* m_pMandant;  // not referenced: the client keeps its projects
  MandantenProjektIndex* m_pIndex;
};

class RQManager {
 public:
  using ProjectFactory = std::function<int(TProject*& out, TMandant* mandant, MandantenProjektIndex* index)>;
  using InterfaceFactory = std::function<int(TObject*& out, const TInterface& request)>;

  // Whether the workstation may make the global database: only a data
  // folder being made has none yet. An existing one whose "global.db" is
  // missing or empty has lost its protocol and client list; making an empty
  // one in its place would hide that. Aufbau: a new folder built beside
  // its place, its databases written without waiting for the disk (see
  // PtBase::Schreibweise::Aufbau); its builder syncs them once the
  // workstation is closed, before the folder is moved into place.
  enum class Anlage { Bestehend, Neu, Aufbau };

  // Opens the workstation on a data folder: its "global.db" and the clients
  // listed there. IsOpen tells whether the global database could be opened.
  explicit RQManager(const std::string& dataFolder, Anlage anlage = Anlage::Bestehend);
  ~RQManager();
  RQManager(const RQManager&) = delete;
  RQManager& operator=(const RQManager&) = delete;

  static RQManager* GetCurrentRQManager();
  // Makes a workstation the current one; answers the previous one.
  static RQManager* SetCurrentRQManager(RQManager* manager);

  bool IsOpen() const { return m_pGlobal != nullptr; }
  // Whether the global database and every client database could be opened;
  // GetError names the first that could not.
  bool IsVollstaendig() const { return m_bVollstaendig; }
  const std::string& GetError() const { return m_sError; }
  const std::string& GetDataFolder() const { return m_sDataFolder; }
  PtBase* GetGlobalBase() const { return m_pGlobal.get(); }

  // Registers a client in the global database (its database file relative
  // to the data folder) and opens it; the new client or null.
  TMandant* CreateMandant(unsigned long nr, const PtString& name, const std::string& dbFile);
  TMandant* GetMandantByNr(unsigned long nr) const;  // no added reference
  TMandant* GetMandantById(unsigned long id) const;
  std::vector<TMandant*> GetMandanten() const;
  TMandant* GetCurrentMandant() const { return m_pCurrent; }
  void SetCurrentMandant(TMandant* mandant) { m_pCurrent = mandant; }
  // The database of the current client: the one that holds its processing
  // orders.
  PtBase* GetBase() const;

  // Factories, process-wide, under a project type and a second number.
  static int SetNewHandler(int projectType, int zweit, ProjectFactory factory);
  static int SetNewHandler(int projectType, int zweit, InterfaceFactory factory);
  static void RemoveHandlers(int projectType);
  ProjectFactory FindProjectFactory(int projectType) const;
  // Asks the interface factory of the request's project; 0 when an object
  // was handed out.
  int GetInterface(const TInterface& request, TObject*& out);

  // The progress line; an empty text ends it.
  void ShowProgress(const PtString& text, int percent);

  // User-interface objects of other modules (7: the payroll module's request
  // handler). GetGUI answers 0 and the object with one added reference.
  int GetGUI(int projectType, int zweit, TObject*& out);
  void SetGUI(int projectType, TObject* gui);  // takes over a reference

  // Link locators of the modules; the manager keeps the reference handed in.
  void AddLinkLocator(RQLinkLocator* locator);
  const std::vector<RQLinkLocator*>& GetLinkLocators() const { return m_linkLocators; }
  // Hands a link ("korvane://<module>?...") to the locator of its module:
  // 0 when one opened it, -1 when none is responsible. Every link handed
  // over is recorded (GetLinks).
  int HandleLink(const PtString& link);
  const std::vector<PtString>& GetLinks() const { return m_links; }

  // The user of this workstation.
  const PtString& GetUserName() const { return m_sUser; }
  void SetUserName(const PtString& user) { m_sUser = user; }

 private:
  void LoadMandanten();

  std::string m_sDataFolder;
  PtBase::Schreibweise m_weise = PtBase::Schreibweise::Sicher;
  std::string m_sError;
  bool m_bVollstaendig = false;
  std::unique_ptr<PtBase> m_pGlobal;
  std::vector<TMandant*> m_mandanten;  // one reference each
  TMandant* m_pCurrent = nullptr;
  std::map<int, TObject*> m_guis;
  std::vector<RQLinkLocator*> m_linkLocators;  // one reference each
  std::vector<PtString> m_links;
  PtString m_sUser;
};

RQManager* GetCurrentRQManager();
