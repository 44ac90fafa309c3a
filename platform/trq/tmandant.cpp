/*
 * Opens a data folder as one workstation and hands out its clients, their projects and the
 * modules' objects. The RQManager constructor prepares the global database, then LoadMandanten
 * makes TMandant objects with their own connections from the list there. GetProject makes a
 * project on first request, from a registered factory and the client's index record, and keeps it.
 * The factories, the contact-person source and the current manager are function-local statics
 * shared by all managers of the process. Ownership runs by reference counts, so shutdown releases
 * projects before clients.
 */
#include "trq/tmandant.h"

#include <filesystem>

#include "instkonf/instkonf.h"
#include "trq/globalnachtrag.h"
#include "trq/rqlinklocator.h"
#include "vakit/display.h"
#include "vakit/ergebnis.h"

namespace {
constexpr const char* kGlobalSchema = R"(
CREATE TABLE IF NOT EXISTS mandant(
  id INTEGER PRIMARY KEY, nr INTEGER UNIQUE NOT NULL, name TEXT, datei TEXT NOT NULL);
)";
// Copies of each client's kind and project records (their originals live in
// the client's database), so that a list of clients by kind and project is
// one query here. The kind is NULL until the client's copies were written:
// a global database made before the copies lacks them, and a new client
// has none yet; both are filled from the client's database.
constexpr const char* kKopienSchema = R"(
CREATE INDEX IF NOT EXISTS mandant_ohne_kopie ON mandant(nr) WHERE typ IS NULL;
CREATE TABLE IF NOT EXISTS mandant_projekt(
  nr INTEGER NOT NULL, projekt INTEGER NOT NULL, PRIMARY KEY(projekt, nr)) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS mandant_projekt_nr ON mandant_projekt(nr);
)";
// UNIQUE on projekt_typ allows one row per project type; FindOrCreate relies on it when two
// workstations insert at once.
constexpr const char* kClientSchema = R"(
CREATE TABLE IF NOT EXISTS projekt_index(oid INTEGER PRIMARY KEY, projekt_typ INTEGER UNIQUE NOT NULL);
)";

RQManager*& Current() {
  static RQManager* current = nullptr;
  return current;
}

// Both maps are keyed by (project type, second number).
struct Handlers {
  std::map<std::pair<int, int>, RQManager::ProjectFactory> projects;
  std::map<std::pair<int, int>, RQManager::InterfaceFactory> interfaces;
};
// The static is built on first use, so a module may register its factories even while other files'
// statics are still being initialised.
Handlers& GetHandlers() {
  static Handlers handlers;
  return handlers;
}
}  // namespace

// --- MandantenProjektIndex ------------------------------------------------

MandantenProjektIndex::MandantenProjektIndex(PtBase* base, int projectType)
    : PtObject(base), m_nProjectType(projectType) {}

// Looks the row up, inserts it when missing, and looks again when the insert fails. Two
// workstations may both find no row for type 7; one insert wins, the other breaks the UNIQUE rule
// and takes over the winner's oid from the second lookup.
std::unique_ptr<MandantenProjektIndex> MandantenProjektIndex::FindOrCreate(PtBase* base, int projectType) {
  if (!base || base->EnsureSchema("trq-client", kClientSchema) != 0) return nullptr;
  auto index = std::make_unique<MandantenProjektIndex>(base, projectType);
  PtStatement st(*base, "SELECT oid FROM projekt_index WHERE projekt_typ = ?");
  st.Bind(1, projectType);
  if (st.Step()) {
    index->SetOid(st.Int(0));
    return index;
  }
  if (index->Store() != 0) {
    // Another workstation may have made it meanwhile.
    PtStatement again(*base, "SELECT oid FROM projekt_index WHERE projekt_typ = ?");
    again.Bind(1, projectType);
    // Still no row means the insert failed for another reason than a competing one, so the caller
    // gets null.
    if (!again.Step()) return nullptr;
    auto found = std::make_unique<MandantenProjektIndex>(base, projectType);
    found->SetOid(again.Int(0));
    return found;
  }
  return index;
}

int MandantenProjektIndex::Store() {
  PtBase* base = GetBase();
  if (!base) return PtErrCode::NotOpen;
  if (IsStored()) return 0;
  // The object id and the row in one write to the disk.
  PtStoreUnit einheit(base);
  // Begun answers 0 for a started unit, otherwise the error code to pass on.
  if (einheit.Begun()) return einheit.Begun();
  int rc = AssignOid();
  if (rc == 0)
    rc = PtStatement(*base, "INSERT INTO projekt_index(oid, projekt_typ) VALUES(?,?)")
             .BindAll(static_cast<long long>(GetOid()), m_nProjectType)
             .Run();
  if (rc == 0) rc = einheit.Commit();
  // Takes the assigned oid back, since IsStored would otherwise report a row that was never
  // committed and a repeated Store would do nothing.
  if (rc != 0) SetOid(0);
  return rc;
}

int MandantenProjektIndex::Delete() {
  if (!IsStored()) return 0;
  return PtStatement(*GetBase(), "DELETE FROM projekt_index WHERE oid = ?").Bind(1, static_cast<long long>(GetOid())).Run();
}

// Reads nothing: the project type is fixed at construction, so a stored record has no other column
// to reload.
int MandantenProjektIndex::Refresh() { return IsStored() ? 0 : PtErrCode::NotFound; }

// --- TMandant -------------------------------------------------------------

TMandant::TMandant(RQManager* manager, unsigned long id, unsigned long nr, const PtString& name,
                   const std::string& dbPath, PtBase::Schreibweise weise)
    : m_pManager(manager), m_nId(id), m_nNr(nr), m_sName(name), m_pBase(PtBase::Open(dbPath, &m_sFehler, weise)) {}

// The default is empty and the value is trimmed, so a missing entry and a blank one both answer
// empty.
PtString TMandant::GetPortalId() const {
  PtString id;
  AGetLocalProfileSetting("Portal", PtString(static_cast<long>(m_nNr)), "", id, "kestramdi.ini");
  id.Trim();
  return id;
}

// Runs while m_indexes and m_pBase still exist, because members are destroyed after this body;
// projects point into both.
TMandant::~TMandant() {
  ReleaseProjects();
  if (m_pAnsprechPartner) m_pAnsprechPartner->Forget();
}

// A repeated request answers the kept object. The second number is not used: a type has one
// project per client.
int TMandant::GetProject(int projectType, int zweit, TProject*& out) {
  out = nullptr;
  auto it = m_projects.find(projectType);
  if (it != m_projects.end()) {
    it->second->Remember();
    out = it->second;
    return 0;
  }
  RQManager::ProjectFactory factory = m_pManager ? m_pManager->FindProjectFactory(projectType) : nullptr;
  if (!factory || !m_pBase) return -1;
  // A slot left null by a failed attempt is tried again on the next request. The client owns the
  // index, and the project gets only a plain pointer to it.
  auto& index = m_indexes[projectType];
  if (!index) index = MandantenProjektIndex::FindOrCreate(m_pBase.get(), projectType);
  if (!index) return -1;
  TProject* project = nullptr;
  (void)zweit;
  // The factory's return code is not looked at; only a project handed out counts as success.
  factory(project, this, index.get());
  if (!project) return -1;
  m_projects[projectType] = project;  // the factory's reference stays with the client
  // The caller's own reference: a project made with count 1 now stands at 2, and the caller's
  // Forget leaves the client's 1.
  project->Remember();
  out = project;
  return 0;
}

int TMandant::DeleteProject(int projectType, int zweit) {
  (void)zweit;
  auto it = m_projects.find(projectType);
  if (it != m_projects.end()) {
    TProject* project = it->second;
    // Erased before Forget, which may destroy the project, so the map never holds a pointer to a
    // destroyed object.
    m_projects.erase(it);
    project->Forget();
  }
  auto index = m_indexes.find(projectType);
  // When no index was loaded in this run, the record is fetched first, because Delete works by its
  // oid. Without an open database there is nothing to delete, and the answer is 0.
  if (index == m_indexes.end() || !index->second) {
    if (!m_pBase) return 0;
    m_indexes[projectType] = MandantenProjektIndex::FindOrCreate(m_pBase.get(), projectType);
    index = m_indexes.find(projectType);
    if (!index->second) return PtErrCode::Error;
  }
  // The index object stays: a project still held elsewhere refers to it.
  return index->second->Delete();
}

void TMandant::ReleaseProjects() {
  // Projects may hold the client; releasing them may re-enter, so take them
  // out of the map first.
  auto projects = std::move(m_projects);
  // A moved-from map has no guaranteed content; clearing it makes re-entering calls find no
  // projects.
  m_projects.clear();
  for (auto& [type, project] : projects) project->Forget();
}

namespace {
TMandant::AnsprechPartnerQuelle& AnsprechPartnerSource() {
  static TMandant::AnsprechPartnerQuelle source;
  return source;
}
}  // namespace

// Answers the previous source so that a caller can put it back later.
TMandant::AnsprechPartnerQuelle TMandant::SetAnsprechPartnerQuelle(AnsprechPartnerQuelle quelle) {
  AnsprechPartnerQuelle previous = std::move(AnsprechPartnerSource());
  AnsprechPartnerSource() = std::move(quelle);
  return previous;
}

TAnsprechPartner* TMandant::GetLohnAnsprechPartner() {
  // A null answer is not kept: the source is asked again on the next request.
  if (!m_pAnsprechPartner && AnsprechPartnerSource()) m_pAnsprechPartner = AnsprechPartnerSource()(this);
  if (m_pAnsprechPartner) m_pAnsprechPartner->Remember();
  return m_pAnsprechPartner;
}

// Passing null drops the person, after which the next request asks the source again.
void TMandant::SetLohnAnsprechPartner(TAnsprechPartner* person) {
  if (m_pAnsprechPartner) m_pAnsprechPartner->Forget();
  m_pAnsprechPartner = person;
}

// --- TProject -------------------------------------------------------------

TProject::TProject(TMandant* mandant, MandantenProjektIndex* index) : m_pMandant(mandant), m_pIndex(index) {}
TProject::~TProject() = default;

// --- RQManager ------------------------------------------------------------

RQManager::RQManager(const std::string& dataFolder, Anlage anlage)
    : m_sDataFolder(dataFolder),
      m_weise(anlage == Anlage::Aufbau ? PtBase::Schreibweise::Aufbau : PtBase::Schreibweise::Sicher) {
  const std::string global = instkonf::JoinPath(dataFolder, "global.db");
  // With an error code these calls do not throw; is_regular_file answers false on failure, so a
  // path that cannot be examined counts as missing.
  std::error_code ec;
  if (anlage != Anlage::Bestehend) {
    std::filesystem::create_directories(dataFolder, ec);
  } else if (!std::filesystem::is_regular_file(global, ec) || std::filesystem::file_size(global, ec) == 0) {
    m_sError = "Die globale Datenbank \"" + global + "\" fehlt oder ist leer.";
  }
  if (m_sError.empty()) m_pGlobal = PtBase::Open(global, &m_sError, m_weise);
  // The order matters: the column typ must exist before kKopienSchema, whose partial index tests
  // it. The error text is read before reset closes the connection that holds it.
  if (m_pGlobal && (m_pGlobal->EnsureSchema("trq-global", kGlobalSchema) != 0 ||
                    m_pGlobal->EnsureColumn("trq-global-typ", "mandant", "typ", "INTEGER") != 0 ||
                    m_pGlobal->EnsureSchema("trq-global-kopien", kKopienSchema) != 0)) {
    m_sError = m_pGlobal->LastErrorText().Utf8();
    m_pGlobal.reset();
  }
  if (m_pGlobal) LoadMandanten();
  // Evaluated after LoadMandanten, which reports client failures through m_sError. The manager can
  // therefore be open yet not complete.
  m_bVollstaendig = m_pGlobal && m_sError.empty();
  // The first manager becomes the current one; later ones must be set with SetCurrentRQManager.
  if (!Current()) Current() = this;
}

RQManager::~RQManager() {
  // Projects hold their clients; release the projects first.
  for (TMandant* m : m_mandanten) m->ReleaseProjects();
  for (auto& [type, gui] : m_guis) gui->Forget();
  m_guis.clear();
  for (RQLinkLocator* l : m_linkLocators) l->Forget();
  m_linkLocators.clear();
  for (TMandant* m : m_mandanten) m->Forget();
  m_mandanten.clear();
  // Another manager made current in the meantime stays current.
  if (Current() == this) Current() = nullptr;
}

void RQManager::AddLinkLocator(RQLinkLocator* locator) {
  if (locator) m_linkLocators.push_back(locator);
}

RQManager* RQManager::GetCurrentRQManager() { return Current(); }

RQManager* RQManager::SetCurrentRQManager(RQManager* manager) {
  RQManager* previous = Current();
  Current() = manager;
  return previous;
}

RQManager* GetCurrentRQManager() { return RQManager::GetCurrentRQManager(); }

void RQManager::LoadMandanten() {
  PtStatement st(*m_pGlobal, "SELECT id, nr, name, datei FROM mandant ORDER BY nr");
  while (st.Step()) {
    std::string file = st.Text(3).Utf8();
    // An absolute path is used as it stands, any other is taken relative to the data folder. An
    // empty entry stays empty instead of turning into the folder's own path.
    std::string path = file.empty() || file[0] == '/' ? file : instkonf::JoinPath(m_sDataFolder, file);
    // A listed client's database that is gone or empty has lost its data;
    // opening it would make a new empty one in its place.
    std::error_code ec;
    if (m_sError.empty() && (!std::filesystem::is_regular_file(path, ec) || std::filesystem::file_size(path, ec) == 0)) {
      m_sError = "Die Datenbank \"" + path + "\" des Mandanten " + std::to_string(st.Int(1)) + " fehlt oder ist leer.";
      // This client is left out of the list, whereas one whose file exists but does not open stays
      // listed with IsOpen false.
      continue;
    }
    m_mandanten.push_back(new TMandant(this, static_cast<unsigned long>(st.Int(0)),
                                       static_cast<unsigned long>(st.Int(1)), st.Text(2), path));
    // A client database that cannot be opened leaves the workstation closed:
    // nothing may run on half of the data.
    if (!m_mandanten.back()->IsOpen() && m_sError.empty()) m_sError = m_mandanten.back()->GetOeffnungsfehler();
    // What a run ended between a change and its global entries left
    // pending is carried now; what cannot be carried now stays pending for
    // the client's next change.
    if (m_mandanten.back()->IsOpen())
      vakit::Verwirf(GlobalNachtrag::Uebertrage(m_mandanten.back()->GetBase(), m_pGlobal.get()),
                     "what stays pending is carried at the client's next change");
  }
  // Step ends the loop both after the last row and on an error; only Error tells them apart.
  if (st.Error() != 0 && m_sError.empty()) m_sError = m_pGlobal->LastErrorText().Utf8();
}

// Null when the global database is closed, the number is already loaded or the insert fails, as it
// does for a number another workstation registered since. A client whose database did not open is
// still returned, so check IsOpen.
TMandant* RQManager::CreateMandant(unsigned long nr, const PtString& name, const std::string& dbFile) {
  if (!m_pGlobal || GetMandantByNr(nr)) return nullptr;
  PtStatement st(*m_pGlobal, "INSERT INTO mandant(nr, name, datei) VALUES(?,?,?)");
  // Stores the file name as given, so a relative one stays valid when the data folder is moved.
  st.BindAll(nr, name, PtString(dbFile));
  if (st.Run() != 0) return nullptr;
  unsigned long id = static_cast<unsigned long>(m_pGlobal->LastInsertId());
  std::string path = dbFile[0] == '/' ? dbFile : instkonf::JoinPath(m_sDataFolder, dbFile);
  auto* m = new TMandant(this, id, nr, name, path, m_weise);
  m_mandanten.push_back(m);
  return m;
}

TMandant* RQManager::GetMandantByNr(unsigned long nr) const {
  for (TMandant* m : m_mandanten)
    if (m->GetMandantNr() == nr) return m;
  return nullptr;
}

TMandant* RQManager::GetMandantById(unsigned long id) const {
  for (TMandant* m : m_mandanten)
    if (m->GetMandantID() == id) return m;
  return nullptr;
}

// Answers a copy of the list without added references; clients created during a loop over it do
// not disturb that loop.
std::vector<TMandant*> RQManager::GetMandanten() const { return m_mandanten; }

PtBase* RQManager::GetBase() const { return m_pCurrent ? m_pCurrent->GetBase() : nullptr; }

// The callable picks the overload: three parameters make a project factory, two an interface
// factory. Registering the same pair again replaces the earlier one.
int RQManager::SetNewHandler(int projectType, int zweit, ProjectFactory factory) {
  GetHandlers().projects[{projectType, zweit}] = std::move(factory);
  return 0;
}

int RQManager::SetNewHandler(int projectType, int zweit, InterfaceFactory factory) {
  GetHandlers().interfaces[{projectType, zweit}] = std::move(factory);
  return 0;
}

// Removes the type's factories under every second number; projects that clients already keep are
// untouched.
void RQManager::RemoveHandlers(int projectType) {
  auto& h = GetHandlers();
  std::erase_if(h.projects, [&](const auto& e) { return e.first.first == projectType; });
  std::erase_if(h.interfaces, [&](const auto& e) { return e.first.first == projectType; });
}

RQManager::ProjectFactory RQManager::FindProjectFactory(int projectType) const {
  // Only factories registered under second number 0 are found here, and so by GetProject.
  auto it = GetHandlers().projects.find({projectType, 0});
  return it == GetHandlers().projects.end() ? nullptr : it->second;
}

// The interface id is not part of the key; it reaches the factory inside the request.
int RQManager::GetInterface(const TInterface& request, TObject*& out) {
  auto it = GetHandlers().interfaces.find({request.m_nProject, request.m_nZweit});
  if (it == GetHandlers().interfaces.end()) return -1;
  int rc = it->second(out, request);
  return out ? rc : -1;
}

void RQManager::ShowProgress(const PtString& text, int percent) { vakit::GetDisplay().ShowProgress(text, percent); }

int RQManager::GetGUI(int projectType, int, TObject*& out) {
  out = nullptr;
  auto it = m_guis.find(projectType);
  if (it == m_guis.end()) return -1;
  it->second->Remember();
  out = it->second;
  return 0;
}

int RQManager::HandleLink(const PtString& link) {
  m_links.push_back(link);
  const std::string text = link.Utf8();
  const std::string kopf = "korvane://";
  if (text.compare(0, kopf.size(), kopf) != 0) return -1;
  const std::string modul = text.substr(kopf.size(), text.find('?') == std::string::npos
                                                         ? std::string::npos
                                                         : text.find('?') - kopf.size());
  // OpenLink reports success with a non-zero value, the reverse of this method's codes. A
  // responsible locator that answers 0 does not end the search.
  for (RQLinkLocator* locator : m_linkLocators)
    if (locator->IsZustaendig(PtString(modul)) && locator->OpenLink(link) != 0) return 0;
  return -1;
}

// Gives back the reference of the object replaced; null removes the entry, so GetGUI then answers
// -1.
void RQManager::SetGUI(int projectType, TObject* gui) {
  auto it = m_guis.find(projectType);
  if (it != m_guis.end()) it->second->Forget();
  if (gui)
    m_guis[projectType] = gui;
  else
    m_guis.erase(projectType);
}
