#include "objdb/ptbase.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <iterator>
#include <optional>
#include <chrono>
#include <random>
#include <string_view>
#include <utility>

namespace {
std::atomic<int> g_failBeginUnits{0};
std::atomic<int> g_beginUnitsBeforeFailing{0};
std::atomic<int> g_failCommits{0};
std::atomic<int> g_failCommitCode{PtErrCode::Error};
std::atomic<PtBase::DamageHandler> g_damageHandler{nullptr};
std::atomic<PtBase::BelegtHandler> g_belegtHandler{nullptr};
std::atomic<long long> g_warteMs{10000};
// Counts the calls of NeueSperrWartezeiten.
std::atomic<uint64_t> g_sperrRunde{0};
bool IsDamage(int rc) { return (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB; }

// The code of a failed SQLite call: a full disk is told as such, so that
// the person learns why nothing was saved.
int Fehlercode(int rc) { return (rc & 0xff) == SQLITE_FULL ? PtErrCode::DiskFull : PtErrCode::Error; }

std::string MakeOwnerId() {
  static std::atomic<unsigned> counter{0};
  std::random_device rd;
  return std::to_string(getpid()) + "-" + std::to_string(++counter) + "-" + std::to_string(rd());
}
}  // namespace

// --- PtStatementCache --------------------------------------------------------

PtStatementCache::~PtStatementCache() {
  for (auto& [sql, stmts] : m_free)
    for (sqlite3_stmt* st : stmts) sqlite3_finalize(st);
}

sqlite3_stmt* PtStatementCache::Take(std::string_view sql, Slot*& slot) {
  Zuletzt& zuletzt = m_zuletzt[(reinterpret_cast<uintptr_t>(sql.data()) >> 3) % kZuletzt];
  if (zuletzt.text && *zuletzt.text == sql) {
    slot = zuletzt.slot;
  } else {
    auto it = m_free.find(sql);
    if (it == m_free.end()) {
      if (m_free.size() >= kMaxTexts) {
        slot = nullptr;
        return nullptr;
      }
      it = m_free.emplace(std::string(sql), Slot()).first;
    }
    slot = &it->second;
    zuletzt = Zuletzt{&it->first, slot};
  }
  if (slot->empty()) return nullptr;
  sqlite3_stmt* st = slot->back();
  slot->pop_back();
  return st;
}

void PtStatementCache::Give(sqlite3_stmt* stmt, Slot* slot) {
  if (!slot) {
    sqlite3_finalize(stmt);
    return;
  }
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  slot->push_back(stmt);
}

// --- PtStatement -----------------------------------------------------------

PtStatement::PtStatement(PtBase& base, std::string_view sql) : m_base(&base), m_cache(base.Statements()) {
  if (!base.Handle()) {
    m_error = PtErrCode::NotOpen;
    return;
  }
  m_stmt = base.Statements()->Take(sql, m_slot);
  if (m_stmt) return;
  const char* tail = nullptr;
  if (const int rc = sqlite3_prepare_v2(base.Handle(), sql.data(), static_cast<int>(sql.size()), &m_stmt, &tail);
      rc != SQLITE_OK) {
    m_error = PtErrCode::Error;
    m_stmt = nullptr;
    base.CheckDamage(rc);
  }
}

PtStatement::~PtStatement() {
  if (!m_stmt) return;
  if (auto cache = m_cache.lock())
    cache->Give(m_stmt, m_slot);
  else
    sqlite3_finalize(m_stmt);
}

PtStatement::PtStatement(PtStatement&& other) noexcept
    : m_base(other.m_base),
      m_stmt(other.m_stmt),
      m_error(other.m_error),
      m_cache(std::move(other.m_cache)),
      m_slot(other.m_slot) {
  other.m_stmt = nullptr;
}

PtStatement& PtStatement::Bind(int index, long long value) {
  if (m_stmt) sqlite3_bind_int64(m_stmt, index, value);
  return *this;
}

PtStatement& PtStatement::Bind(int index, double value) {
  if (m_stmt) sqlite3_bind_double(m_stmt, index, value);
  return *this;
}

PtStatement& PtStatement::Bind(int index, const PtString& value) {
  // Texts are stored as SQLite text with their 1252 bytes; comparisons and
  // sorting are then byte-wise, as in the stored-forms schema.
  if (m_stmt) sqlite3_bind_text(m_stmt, index, value.StrGet(), value.Len(), SQLITE_TRANSIENT);
  return *this;
}

PtStatement& PtStatement::BindStatic(int index, const PtString& value) {
  if (m_stmt) sqlite3_bind_text(m_stmt, index, value.StrGet(), value.Len(), SQLITE_STATIC);
  return *this;
}

PtStatement& PtStatement::BindStatic(int index, std::string_view bytes) {
  // An empty view may have no bytes: it binds '', never NULL.
  if (m_stmt) sqlite3_bind_text(m_stmt, index, bytes.data() ? bytes.data() : "", static_cast<int>(bytes.size()),
                                SQLITE_STATIC);
  return *this;
}

PtStatement& PtStatement::BindNull(int index) {
  if (m_stmt) sqlite3_bind_null(m_stmt, index);
  return *this;
}

PtStatement& PtStatement::BindBlob(int index, std::string_view bytes) {
  // A zero-length blob is bound with a pointer of its own: a null pointer
  // would bind NULL.
  static const char kLeer = 0;
  if (m_stmt)
    sqlite3_bind_blob64(m_stmt, index, bytes.empty() ? &kLeer : bytes.data(), bytes.size(), SQLITE_TRANSIENT);
  return *this;
}

bool PtStatement::Step() {
  if (!m_stmt) return false;
  if (!sqlite3_stmt_busy(m_stmt)) {
    if (int rc = m_base->BeforeStep(m_stmt)) {
      m_error = rc;
      return false;
    }
  }
  int rc = sqlite3_step(m_stmt);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) {
    m_error = rc == SQLITE_CONSTRAINT ? PtErrCode::Duplicate : Fehlercode(rc);
    m_base->CheckDamage(rc);
  }
  return false;
}

int PtStatement::Run() {
  if (!m_stmt) return m_error ? m_error : PtErrCode::Error;
  while (Step()) {
  }
  int rc = m_error;
  Reset();
  m_error = rc;
  return rc;
}

void PtStatement::Reset() {
  if (m_stmt) {
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
  }
  m_error = 0;
}

double PtStatement::Double(int column) const { return m_stmt ? sqlite3_column_double(m_stmt, column) : 0.0; }
bool PtStatement::IsNull(int column) const {
  return !m_stmt || sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}
std::string_view PtStatement::Blob(int column) const {
  // The blob first, then its length (the order SQLite asks for).
  const void* p = m_stmt ? sqlite3_column_blob(m_stmt, column) : nullptr;
  if (!p) return {};
  return std::string_view(static_cast<const char*>(p), static_cast<size_t>(sqlite3_column_bytes(m_stmt, column)));
}

PtString PtStatement::Text(int column) const { return PtString::FromCp1252(Bytes(column)); }

// --- PtBase ---------------------------------------------------------------

namespace {

// Texts compared without regard to case, Windows-1252 letters (umlauts)
// included: the collation PTNOCASE and pt_beginnt(text, prefix), which
// answers 1 when the text starts with the prefix.
int VergleicheOhneFall(void*, int na, const void* a, int nb, const void* b) {
  PtString x = PtString::FromCp1252(std::string_view(static_cast<const char*>(a), static_cast<size_t>(na)));
  PtString y = PtString::FromCp1252(std::string_view(static_cast<const char*>(b), static_cast<size_t>(nb)));
  return x.ToUpper().Bytes().compare(y.ToUpper().Bytes());
}

void BeginntOhneFall(sqlite3_context* ctx, int, sqlite3_value** argv) {
  const auto text = [](sqlite3_value* v) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return PtString::FromCp1252(p ? std::string_view(p, static_cast<size_t>(sqlite3_value_bytes(v))) : "");
  };
  PtString t = text(argv[0]), praefix = text(argv[1]);
  sqlite3_result_int(ctx, t.ToUpper().Bytes().starts_with(praefix.ToUpper().Bytes()) ? 1 : 0);
}

// German order of Windows-1252 texts (the collation DEUTSCH): case is
// ignored, umlauts and accented letters sort with their base letter, "ß" as
// "ss" ("Öztürk" between "Otto" and "Peters", "Straße" as "Strasse").
// Texts equal in that order are ordered by their bytes, so that the order
// is total and the same on every connection.
class DeutscheFolge {
 public:
  DeutscheFolge() {
    for (int b = 0; b < 256; ++b) m_zeichen[static_cast<size_t>(b)] = {static_cast<char>(b), 0};
    for (int b = 'A'; b <= 'Z'; ++b) m_zeichen[static_cast<size_t>(b)].a = static_cast<char>(b - 'A' + 'a');
    // The letters of Windows-1252 above 127 by their base letters.
    const auto setze = [&](std::initializer_list<unsigned char> bytes, char a, char b = 0) {
      for (unsigned char x : bytes) m_zeichen[x] = {a, b};
    };
    setze({0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5}, 'a');
    setze({0xC6, 0xE6}, 'a', 'e');
    setze({0xC7, 0xE7}, 'c');
    setze({0xD0, 0xF0}, 'd');
    setze({0xC8, 0xC9, 0xCA, 0xCB, 0xE8, 0xE9, 0xEA, 0xEB}, 'e');
    setze({0xCC, 0xCD, 0xCE, 0xCF, 0xEC, 0xED, 0xEE, 0xEF}, 'i');
    setze({0xD1, 0xF1}, 'n');
    setze({0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD8, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF8}, 'o');
    setze({0x8C, 0x9C}, 'o', 'e');
    setze({0x8A, 0x9A}, 's');
    setze({0xDF}, 's', 's');
    setze({0xDE, 0xFE}, 't', 'h');
    setze({0xD9, 0xDA, 0xDB, 0xDC, 0xF9, 0xFA, 0xFB, 0xFC}, 'u');
    setze({0xDD, 0xFD, 0xFF, 0x9F}, 'y');
    setze({0x8E, 0x9E}, 'z');
  }
  int Vergleiche(std::string_view a, std::string_view b) const {
    Leser x(*this, a), y(*this, b);
    for (;;) {
      const int cx = x.Naechstes(), cy = y.Naechstes();
      if (cx != cy) return cx < cy ? -1 : 1;
      if (cx < 0) break;
    }
    const int bytes = a.compare(b);
    return bytes < 0 ? -1 : bytes > 0 ? 1 : 0;
  }

 private:
  struct Zeichen {
    char a, b;  // b: the second letter of "ss", "ae", ...; 0 for one letter
  };
  // Walks a text letter by letter in German order; -1 at its end.
  class Leser {
   public:
    Leser(const DeutscheFolge& folge, std::string_view text) : m_folge(folge), m_text(text) {}
    int Naechstes() {
      if (m_zweites) return std::exchange(m_zweites, 0);
      if (m_pos >= m_text.size()) return -1;
      const Zeichen z = m_folge.m_zeichen[static_cast<unsigned char>(m_text[m_pos++])];
      m_zweites = static_cast<unsigned char>(z.b);
      return static_cast<unsigned char>(z.a);
    }

   private:
    const DeutscheFolge& m_folge;
    std::string_view m_text;
    size_t m_pos = 0;
    int m_zweites = 0;
  };
  std::array<Zeichen, 256> m_zeichen{};
};

int VergleicheDeutsch(void*, int na, const void* a, int nb, const void* b) {
  static const DeutscheFolge folge;
  return folge.Vergleiche(std::string_view(static_cast<const char*>(a), static_cast<size_t>(na)),
                          std::string_view(static_cast<const char*>(b), static_cast<size_t>(nb)));
}

void RegistriereTextvergleich(sqlite3* db) {
  sqlite3_create_collation_v2(db, "PTNOCASE", SQLITE_UTF8, nullptr, &VergleicheOhneFall, nullptr);
  sqlite3_create_collation_v2(db, "DEUTSCH", SQLITE_UTF8, nullptr, &VergleicheDeutsch, nullptr);
  sqlite3_create_function_v2(db, "pt_beginnt", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &BeginntOhneFall,
                             nullptr, nullptr, nullptr);
}

}  // namespace

void PtBase::RegistriereTextvergleiche(sqlite3* db) { RegistriereTextvergleich(db); }

std::unique_ptr<PtBase> PtBase::Open(const std::string& path, std::string* error, Schreibweise weise) {
  std::unique_ptr<PtBase> base(new PtBase());
  base->m_path = path;
  base->m_owner = MakeOwnerId();
  if (sqlite3_open_v2(path.c_str(), &base->m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    if (error) *error = base->m_db ? sqlite3_errmsg(base->m_db) : "sqlite3_open_v2";
    return nullptr;
  }
  // Waits for another workstation's lock up to the wait set when the
  // connection was opened; only a wait that ran out counts as the database
  // held elsewhere (SQLite also answers busy at once, without waiting, when
  // two units would deadlock: an error of the statement like any other).
  base->m_warteMs = g_warteMs;
  sqlite3_busy_handler(base->m_db, &PtBase::Warte, base.get());
  RegistriereTextvergleich(base->m_db);
  // Reading the schema finds a file that is no database or whose first
  // pages are damaged (truncated, overwritten) before anything relies on it.
  // A nested unit's savepoint journals every page it changes; held in
  // memory, not in a temporary file created, written and removed per unit
  // once it passes a few pages (temporary tables and sorts stay in memory
  // too).
  // A database being built waits for the disk once, when it is done, not
  // at each commit (the log's making included).
  if ((weise == Schreibweise::Aufbau && base->Exec("PRAGMA synchronous=OFF") != 0) ||
      base->Exec("PRAGMA journal_mode=WAL") != 0 ||
      base->Exec("SELECT count(*) FROM sqlite_master") != 0 ||
      base->Exec("PRAGMA foreign_keys=ON") != 0 || base->Exec("PRAGMA temp_store=MEMORY") != 0 ||
      base->Exec("CREATE TABLE IF NOT EXISTS pt_oid(oid INTEGER PRIMARY KEY AUTOINCREMENT, owner TEXT)") != 0) {
    const int code = sqlite3_errcode(base->m_db);
    if (error) {
      if (IsDamage(code))
        *error = DamageLine(path, sqlite3_errmsg(base->m_db));
      else
        *error = "Die Datenbank \"" + path + "\" kann nicht geöffnet werden (" + sqlite3_errmsg(base->m_db) + ").";
    }
    return nullptr;
  }
  base->m_opened = true;
  return base;
}

int PtBase::SyncDatei(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int rc = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return rc;
}

void PtBase::SetDamageHandler(DamageHandler handler) { g_damageHandler = handler; }

void PtBase::SetWartezeit(std::chrono::milliseconds wartezeit) { g_warteMs = std::max<long long>(wartezeit.count(), 0); }
std::chrono::milliseconds PtBase::Wartezeit() { return std::chrono::milliseconds(g_warteMs.load()); }
void PtBase::SetBelegtHandler(BelegtHandler handler) { g_belegtHandler = handler; }

std::string PtBase::DamageLine(const std::string& path, const char* reason) {
  return "Die Datenbank \"" + path + "\" ist beschädigt oder keine Datenbank (" + reason + ").";
}

int PtBase::Warte(void* base, int versuch) {
  auto* self = static_cast<PtBase*>(base);
  const auto jetzt = std::chrono::steady_clock::now();
  if (versuch == 0) {
    self->m_warteBeginn = jetzt;
    self->m_warteAbgelaufen = false;
  }
  const auto verstrichen = std::chrono::duration_cast<std::chrono::milliseconds>(jetzt - self->m_warteBeginn);
  const long long rest = self->m_warteMs - verstrichen.count();
  if (rest <= 0) {
    self->m_warteAbgelaufen = true;
    return 0;
  }
  // Short pauses first: most locks are held for a moment only.
  static constexpr int kPausen[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
  const int pause = versuch < static_cast<int>(std::size(kPausen)) ? kPausen[versuch] : 100;
  sqlite3_sleep(static_cast<int>(std::min<long long>(pause, rest)));
  return 1;
}

void PtBase::CheckDamage(int rc) {
  if ((rc & 0xff) == SQLITE_BUSY && m_opened && m_warteAbgelaufen) {
    m_warteAbgelaufen = false;
    if (BelegtHandler handler = g_belegtHandler) handler(m_path);
  }
  if (!IsDamage(rc) || !m_db) return;
  // At open the caller names the file itself (Open's error).
  if (DamageHandler handler = g_damageHandler; handler && m_opened) handler(DamageLine(m_path, sqlite3_errmsg(m_db)));
}

PtBase::~PtBase() {
  // The libraries' state goes first, while the connection still works; a
  // state that asks for another one while it goes finds a fresh map.
  auto states = std::move(m_states);
  states.clear();
  // Closing the connection rolls back whatever an abort could not.
  while (m_unitDepth > 0) vakit::Verwirf(AbortUnit(), "closing the connection rolls back what an abort did not");
  m_readDepth = 0;
  CloseRead();
  UnlockAll();
  if (m_lockFd >= 0) close(m_lockFd);
  m_statements.reset();
  for (sqlite3_stmt* st : m_steuer) sqlite3_finalize(st);
  for (const auto& stufe : m_sicherungen)
    for (sqlite3_stmt* st : stufe) sqlite3_finalize(st);
  if (m_db) sqlite3_close_v2(m_db);
}

int PtBase::Run(sqlite3_stmt*& stmt, const std::string& sql) {
  if (!m_db) return PtErrCode::NotOpen;
  if (!stmt && sqlite3_prepare_v2(m_db, sql.c_str(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK) {
    stmt = nullptr;
    return PtErrCode::Error;
  }
  const int rc = sqlite3_step(stmt);
  if (rc != SQLITE_DONE && rc != SQLITE_ROW) CheckDamage(rc);
  sqlite3_reset(stmt);
  return rc == SQLITE_DONE || rc == SQLITE_ROW ? 0 : Fehlercode(rc);
}

int PtBase::Step(Steuer steuer) {
  static const std::array<std::string, kSteuerAnzahl> kSql = {"BEGIN IMMEDIATE", "BEGIN", "COMMIT", "ROLLBACK"};
  return Run(m_steuer[steuer], kSql[steuer]);
}

// "u<depth>": the savepoint of a nested unit.
int PtBase::Step(Sicherung sicherung, int depth) {
  static const std::array<std::string, kSicherungAnzahl> kSql = {"SAVEPOINT u", "RELEASE SAVEPOINT u",
                                                                 "ROLLBACK TO SAVEPOINT u"};
  const auto d = static_cast<size_t>(depth);
  if (m_sicherungen.size() <= d) m_sicherungen.resize(d + 1);
  sqlite3_stmt*& st = m_sicherungen[d][sicherung];
  return st ? Run(st, {}) : Run(st, kSql[sicherung] + std::to_string(depth));
}

int PtBase::Exec(std::string_view sql) {
  if (!m_db) return PtErrCode::NotOpen;
  CloseRead();  // schema statements may write
  std::string s(sql);
  const int rc = sqlite3_exec(m_db, s.c_str(), nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) return 0;
  CheckDamage(rc);
  return Fehlercode(rc);
}

bool PtBase::HatSchema(const char* name) const {
  // The names are the callers' constants: one made is known by its address
  // from then on (its text compared, should an address be used again).
  if (auto it = m_schemaAdressen.find(name); it != m_schemaAdressen.end() && it->second == name) return true;
  if (auto it = m_schemas.find(std::string_view(name)); it != m_schemas.end()) {
    m_schemaAdressen[name] = *it;
    return true;
  }
  return std::any_of(m_schemasInEinheit.begin(), m_schemasInEinheit.end(),
                     [name](const auto& s) { return s.first == name; });
}

void PtBase::MerkeSchema(const char* name) {
  // Made inside a unit, a schema goes when that unit is rolled back: it is
  // kept as made only once the outermost unit is committed.
  if (InUnit())
    m_schemasInEinheit.emplace_back(name, m_unitDepth);
  else
    m_schemas.insert(name);
}

void PtBase::SchemasNachEinheit(bool festgeschrieben) {
  if (festgeschrieben && m_unitDepth == 0) {
    for (const auto& s : m_schemasInEinheit) m_schemas.insert(s.first);
    m_schemasInEinheit.clear();
    return;
  }
  if (!festgeschrieben)
    std::erase_if(m_schemasInEinheit, [this](const auto& s) { return s.second > m_unitDepth; });
}

namespace {
// What a schema text would change, read from its statements: the objects
// it makes ("CREATE … IF NOT EXISTS <name>") and those it drops ("DROP …
// IF EXISTS <name>"). Unbekannt when a statement is of another kind: only
// running it tells.
struct SchemaObjekte {
  std::vector<std::string> gemacht;
  std::vector<std::string> entfernt;
  bool unbekannt = false;
};

SchemaObjekte LiesSchemaObjekte(std::string_view ddl) {
  SchemaObjekte objekte;
  std::string satz;
  std::vector<std::string> woerter;
  // The words up to the first bracket, comments left out.
  auto worte = [&woerter](const std::string& text) {
    woerter.clear();
    std::string wort;
    auto ende = [&] {
      if (!wort.empty()) woerter.push_back(std::move(wort));
      wort.clear();
    };
    for (size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      if (text.compare(i, 2, "--") == 0) {
        ende();
        i = std::min(text.find('\n', i), text.size());
      } else if (text.compare(i, 2, "/*") == 0) {
        ende();
        const size_t zu = text.find("*/", i + 2);
        i = zu == std::string::npos ? text.size() : zu + 1;
      } else if (c == '(') {
        ende();
        return;
      } else if (std::isspace(static_cast<unsigned char>(c)) || c == ';') {
        ende();
      } else {
        wort += c;
      }
    }
    ende();
  };
  auto ist = [&woerter](size_t i, const char* wort) {
    return i < woerter.size() && sqlite3_stricmp(woerter[i].c_str(), wort) == 0;
  };
  auto name = [&woerter](size_t i) -> std::optional<std::string> {
    if (i >= woerter.size()) return std::nullopt;
    const std::string& n = woerter[i];
    const bool schlicht = !n.empty() && std::all_of(n.begin(), n.end(), [](char c) {
      return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    });
    return schlicht ? std::optional<std::string>(n) : std::nullopt;
  };
  for (char c : ddl) {
    satz += c;
    // A statement ends at a semicolon outside a trigger's body or a text.
    if (c != ';' || !sqlite3_complete(satz.c_str())) continue;
    worte(satz);
    satz.clear();
    if (woerter.empty()) continue;
    size_t i = 1;
    if (ist(0, "CREATE")) {
      if (ist(i, "UNIQUE")) ++i;
      if (ist(i, "TABLE") || ist(i, "INDEX") || ist(i, "TRIGGER") || ist(i, "VIEW"))
        if (ist(i + 1, "IF") && ist(i + 2, "NOT") && ist(i + 3, "EXISTS"))
          if (std::optional<std::string> n = name(i + 4)) {
            objekte.gemacht.push_back(*n);
            continue;
          }
    } else if (ist(0, "DROP")) {
      if (ist(i, "TABLE") || ist(i, "INDEX") || ist(i, "TRIGGER") || ist(i, "VIEW"))
        if (ist(i + 1, "IF") && ist(i + 2, "EXISTS"))
          if (std::optional<std::string> n = name(i + 3)) {
            objekte.entfernt.push_back(*n);
            continue;
          }
    }
    objekte.unbekannt = true;
  }
  // A last statement without its semicolon.
  worte(satz);
  if (!woerter.empty()) objekte.unbekannt = true;
  return objekte;
}
}  // namespace

int PtBase::EnsureSchema(const char* name, std::string_view ddl) {
  if (HatSchema(name)) return 0;
  int rc = InUnit() ? Exec(ddl) : SchemaInEigenerEinheit(ddl);
  if (rc == 0) MerkeSchema(name);
  return rc;
}

int PtBase::SchemaInEigenerEinheit(std::string_view ddl) {
  // Mostly the schema stands already: asked without the write lock, so a
  // reading workstation never waits for one.
  const SchemaObjekte objekte = LiesSchemaObjekte(ddl);
  if (!objekte.unbekannt) {
    PtStatement st(*this,
                   "SELECT (SELECT count(*) FROM sqlite_schema WHERE name IN (SELECT value FROM json_each(?))), "
                   "(SELECT count(*) FROM sqlite_schema WHERE name IN (SELECT value FROM json_each(?)))");
    auto liste = [](const std::vector<std::string>& namen) {
      std::string text = "[";
      for (size_t i = 0; i < namen.size(); ++i) text += (i ? ",\"" : "\"") + namen[i] + "\"";
      return PtString::FromCp1252(text + "]");
    };
    st.BindAll(liste(objekte.gemacht), liste(objekte.entfernt));
    if (!st.Step()) return st.Error() ? st.Error() : PtErrCode::Error;
    if (st.Int(0) == static_cast<int64_t>(objekte.gemacht.size()) && st.Int(1) == 0) return 0;
  }
  // Its statements commit together and a schema half made is never left.
  // Not a unit of the callers' count (their planned failures are meant for
  // their own units). The commit does not wait for the disk: a schema lost
  // with the power is made again when next asked for, and the log is
  // written in order, so the first unit that waits for the disk (any that
  // stores a row in it) makes the schema lasting with it.
  CloseRead();
  const int stufe = Synchronstufe();
  if (stufe < 0) return PtErrCode::Error;
  const bool senken = stufe > 1;
  if (senken) {
    if (const int e = SetzeSynchronstufe(1)) return e;
  }
  int rc = Step(kBeginImmediate);
  if (rc == 0) {
    rc = Exec(ddl);
    if (rc != 0) {
      vakit::Verwirf(Step(kRollback), "the statement's failure is the one reported");
    } else if ((rc = Step(kCommit)) != 0) {
      vakit::Verwirf(Step(kRollback), "the commit's failure is the one reported");
    }
  }
  if (senken) {
    const int e = SetzeSynchronstufe(stufe);
    if (rc == 0) rc = e;
  }
  return rc;
}

int PtBase::Synchronstufe() {
  PtStatement st(*this, "PRAGMA synchronous");
  if (!st.Step()) return -1;
  return static_cast<int>(st.Int(0));
}

int PtBase::SetzeSynchronstufe(int stufe) { return Exec("PRAGMA synchronous=" + std::to_string(stufe)); }

int PtBase::EnsureColumn(const char* name, const char* table, const char* column, const char* type) {
  if (HatSchema(name)) return 0;
  // Texts are bound as bytes: cast to compare them with the names.
  auto vorhanden = [&](bool& da) {
    PtStatement st(*this, "SELECT count(*) FROM pragma_table_info(CAST(? AS TEXT)) WHERE name = CAST(? AS TEXT)");
    st.BindAll(table, column);
    if (!st.Step()) return st.Error() ? st.Error() : PtErrCode::Error;
    da = st.Int(0) > 0;
    return 0;
  };
  bool da = false;
  if (int rc = vorhanden(da)) return rc;
  if (!da) {
    // In a unit, asked again: a second process that adds it at the same
    // time waits and then finds it there.
    PtStoreUnit unit(this);
    if (unit.Begun()) return unit.Begun();
    if (int rc = vorhanden(da)) return rc;
    if (!da)
      if (int rc = Exec(std::string("ALTER TABLE ") + table + " ADD COLUMN " + column + " " + type)) return rc;
    if (int rc = unit.Commit()) return rc;
  }
  MerkeSchema(name);
  return 0;
}

int64_t PtBase::LastInsertId() const { return m_db ? sqlite3_last_insert_rowid(m_db) : 0; }

PtString PtBase::LastErrorText() const { return m_db ? PtString(sqlite3_errmsg(m_db)) : PtString(); }

void PtBase::FailNextBeginUnits(int count, int after) {
  g_beginUnitsBeforeFailing = count > 0 ? after : 0;
  g_failBeginUnits = count;
}

void PtBase::FailNextCommits(int count, int code) {
  g_failCommitCode = code;
  g_failCommits = count;
}

int PtBase::GeplanterFehler() {
  if (g_failBeginUnits > 0 && g_beginUnitsBeforeFailing > 0) {
    --g_beginUnitsBeforeFailing;
  } else if (g_failBeginUnits > 0) {
    --g_failBeginUnits;
    return PtErrCode::UnitRefused;
  }
  return 0;
}

int PtBase::BeginUnit() {
  if (!m_db) return PtErrCode::NotOpen;
  if (int rc = GeplanterFehler()) return rc;
  // A unit of one statement holds nothing else.
  if (m_einzelTiefe != 0 && m_einzelTiefe == m_unitDepth) return PtErrCode::UnitRefused;
  if (m_unitDepth == 0) {
    CloseRead();
    if (Step(kBeginImmediate) != 0) return PtErrCode::UnitRefused;
    ++m_unitBegins;
  } else if (Step(kSavepoint, m_unitDepth) != 0) {
    return PtErrCode::UnitRefused;
  }
  ++m_unitDepth;
  return 0;
}

std::optional<PtBase::Schreibstand> PtBase::GetSchreibstand() const {
  if (m_unitDepth == 0 || !m_db) return std::nullopt;
  return Schreibstand{m_unitBegins, m_unitAborts, sqlite3_total_changes64(m_db)};
}

bool PtBase::Datenstand::Gleich(const Datenstand& andere) const {
  return !verbindung.expired() && !verbindung.owner_before(andere.verbindung) &&
         !andere.verbindung.owner_before(verbindung) && datenVersion == andere.datenVersion &&
         eigeneAenderungen == andere.eigeneAenderungen && abbrueche == andere.abbrueche && schema == andere.schema;
}

bool PtBase::LiesDatenstand(Datenstand& stand) {
  if (!m_db || sqlite3_txn_state(m_db, nullptr) == SQLITE_TXN_WRITE) return false;
  PtStatement st(*this, "PRAGMA data_version");
  if (!st.Step()) return false;
  PtStatement schema(*this, "PRAGMA schema_version");
  if (!schema.Step()) return false;
  stand.verbindung = m_statements;
  stand.datenVersion = st.Int(0);
  stand.schema = schema.Int(0);
  stand.eigeneAenderungen = sqlite3_total_changes64(m_db);
  stand.abbrueche = m_unitAborts;
  return true;
}

int PtBase::BeginUnitOfOneStatement() {
  if (!m_db) return PtErrCode::NotOpen;
  if (m_unitDepth == 0 || (m_einzelTiefe != 0 && m_einzelTiefe == m_unitDepth)) return BeginUnit();
  if (int rc = GeplanterFehler()) return rc;
  ++m_unitDepth;
  m_einzelTiefe = m_unitDepth;
  m_einzelAenderungen = sqlite3_total_changes64(m_db);
  m_einzelSchreibend = 0;
  return 0;
}

int PtBase::CommitUnit() {
  if (m_unitDepth == 0) return PtErrCode::NoUnit;
  if (m_einzelTiefe == m_unitDepth) {
    // Its statement is done and part of the unit around it.
    m_einzelTiefe = 0;
    --m_unitDepth;
    return 0;
  }
  --m_unitDepth;
  if (m_unitDepth == 0) {
    const bool geplant = g_failCommits > 0 && g_failCommits-- > 0;
    const int rc = geplant ? g_failCommitCode.load() : Step(kCommit);
    if (rc != 0) {
      ++m_unitAborts;
      vakit::Verwirf(Step(kRollback), "the commit's failure is the one reported");
      SchemasNachEinheit(false);
      return rc;
    }
    SchemasNachEinheit(true);
    return 0;
  }
  return Step(kRelease, m_unitDepth);
}

int PtBase::AbortUnit() {
  if (m_unitDepth == 0) return PtErrCode::NoUnit;
  if (m_einzelTiefe == m_unitDepth) {
    // A statement that failed changed nothing; one that changed rows cannot
    // be taken back without a savepoint.
    m_einzelTiefe = 0;
    --m_unitDepth;
    ++m_unitAborts;
    return sqlite3_total_changes64(m_db) == m_einzelAenderungen ? 0 : PtErrCode::Error;
  }
  --m_unitDepth;
  ++m_unitAborts;
  SchemasNachEinheit(false);
  if (m_unitDepth == 0) return Step(kRollback);
  int rc = Step(kRollbackTo, m_unitDepth);
  if (rc == 0) rc = Step(kRelease, m_unitDepth);
  return rc;
}

void PtBase::BeginRead() { ++m_readDepth; }

void PtBase::EndRead() {
  if (m_readDepth == 0) return;
  if (--m_readDepth == 0) CloseRead();
}

// Before the first step of a statement in a read unit outside any unit: a
// read opens the read transaction (when none is open), a write ends it, so
// that the write commits on its own as it would without the read unit.
int PtBase::BeforeStep(sqlite3_stmt* stmt) {
  if (m_einzelTiefe != 0 && m_einzelTiefe == m_unitDepth && !sqlite3_stmt_readonly(stmt) &&
      ++m_einzelSchreibend > 1)
    return PtErrCode::Error;
  if (m_readDepth == 0 || m_unitDepth > 0) return 0;
  if (!sqlite3_stmt_readonly(stmt)) {
    CloseRead();
  } else if (!m_readOpen && sqlite3_get_autocommit(m_db)) {
    // Without it the reads still work, each in a transaction of its own.
    m_readOpen = Step(kBegin) == 0;
    if (m_readOpen) ++m_readBegins;
  }
  return 0;
}

void PtBase::CloseRead() {
  if (!m_readOpen) return;
  m_readOpen = false;
  // Nothing was written in it: ending it can only drop the snapshot.
  if (Step(kCommit) != 0) vakit::Verwirf(Step(kRollback), "a snapshot the rollback cannot end goes with the connection");
}

int64_t PtBase::NewOid() {
  PtStatement st(*this, "INSERT INTO pt_oid(owner) VALUES(?)");
  st.Bind(1, PtString::FromCp1252(m_owner));
  if (st.Run() != 0) return 0;
  return LastInsertId();
}

int PtBase::LockFd() {
  if (m_lockFd < 0) m_lockFd = open((m_path + ".locks").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  return m_lockFd;
}

int PtBase::LockRecord(int64_t oid) {
  if (oid <= 0) return PtErrCode::Error;
  if (HoldsLock(oid)) return 0;
  int fd = LockFd();
  if (fd < 0) return PtErrCode::Error;
  struct flock fl {};
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = static_cast<off_t>(oid);
  fl.l_len = 1;
  if (fcntl(fd, F_OFD_SETLK, &fl) != 0) {
    if (errno != EAGAIN && errno != EACCES) return PtErrCode::Error;
    m_sperrVerweigert.insert(oid);
    return PtErrCode::LockedElsewhere;
  }
  m_locks.insert(oid);
  // A lock refused before is free now: the other workstation let go.
  if (m_sperrVerweigert.count(oid) != 0) GibSperrWartezeitZurueck();
  return 0;
}

void PtBase::GibSperrWartezeitZurueck() {
  m_sperrGewartetMs = 0;
  m_sperrErschoepft = false;
  m_sperrVerweigert.clear();
}

void PtBase::NeueSperrWartezeiten() { ++g_sperrRunde; }

std::chrono::milliseconds PtBase::SperrPause(std::chrono::milliseconds pause) {
  if (const uint64_t runde = g_sperrRunde.load(); runde != m_sperrRunde) {
    m_sperrRunde = runde;
    GibSperrWartezeitZurueck();
  }
  const long long rest = g_warteMs.load() - m_sperrGewartetMs;
  if (rest > 0) {
    const long long gewaehrt = std::clamp<long long>(pause.count(), 1, rest);
    m_sperrGewartetMs += gewaehrt;
    return std::chrono::milliseconds(gewaehrt);
  }
  // The wait that spent the bound ends as its caller says; a later one
  // would only wait in vain once more.
  if (m_sperrErschoepft) {
    if (BelegtHandler handler = g_belegtHandler) handler(m_path);
  }
  m_sperrErschoepft = true;
  return std::chrono::milliseconds(0);
}

int PtBase::UnlockRecord(int64_t oid) {
  if (!HoldsLock(oid)) return 0;
  struct flock fl {};
  fl.l_type = F_UNLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = static_cast<off_t>(oid);
  fl.l_len = 1;
  if (fcntl(LockFd(), F_OFD_SETLK, &fl) != 0) return PtErrCode::Error;
  m_locks.erase(oid);
  return 0;
}

bool PtBase::IsRecordLocked(int64_t oid) {
  if (HoldsLock(oid)) return true;
  int fd = LockFd();
  if (fd < 0) return false;
  struct flock fl {};
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = static_cast<off_t>(oid);
  fl.l_len = 1;
  if (fcntl(fd, F_OFD_GETLK, &fl) != 0) return false;
  return fl.l_type != F_UNLCK;
}

void PtBase::UnlockAll() {
  while (!m_locks.empty()) {
    int64_t oid = *m_locks.begin();
    if (UnlockRecord(oid) != 0) m_locks.erase(oid);
  }
}
