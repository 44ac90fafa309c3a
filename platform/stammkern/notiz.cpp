#include "stammkern/notiz.h"

#include <string>

namespace {
// The values are one b-tree by note and number (no row ids); a database made
// before keeps its table with row ids, which the statements serve as well.
constexpr const char* kSchemaNotiz = R"(
CREATE TABLE IF NOT EXISTS notiz(oid INTEGER PRIMARY KEY);
CREATE TABLE IF NOT EXISTS notiz_param(
  notiz INTEGER NOT NULL, nr INTEGER NOT NULL, text BLOB, PRIMARY KEY(notiz, nr)) WITHOUT ROWID;
)";

int EnsureNotizSchema(PtBase* base) { return base ? base->EnsureSchema("stammkern-notiz", kSchemaNotiz) : PtErrCode::NotOpen; }

}  // namespace

int StdTextParamCSet::Seek(long pos, int mode) {
  long target = mode == 1 ? m_pos + pos : pos;
  if (!m_params || target < 0 || target >= static_cast<long>(m_params->size())) return PtErrCode::NotFound;
  m_pos = target;
  return 0;
}

int StdTextParamCSet::Get(StdTextParam& param) const {
  if (!m_params || m_pos < 0 || m_pos >= static_cast<long>(m_params->size())) return PtErrCode::NotFound;
  auto it = std::next(m_params->begin(), m_pos);
  param.m_nNr = it->first;
  param.m_sText = it->second;
  return 0;
}

Notiz::Notiz(PtBase* base) : PtObject(base) {}

std::unique_ptr<Notiz> Notiz::Load(PtBase* base, int64_t oid) {
  auto n = std::make_unique<Notiz>(base);
  if (n->ReadFrom(oid) != 0) return nullptr;
  return n;
}

int Notiz::ReadFrom(int64_t oid) {
  PtBase* base = GetBase();
  if (!base) return PtErrCode::NotOpen;
  if (int rc = EnsureNotizSchema(base)) return rc;
  // Taken before the read: a commit between the two makes a later stand
  // differ, never a changed note look as read.
  PtBase::Datenstand stand;
  const bool mitStand = base->LiesDatenstand(stand);
  // The note and its values in one statement: a note without values is
  // one row without a number.
  PtStatement st(*base,
                 "SELECT p.nr, p.text FROM notiz n LEFT JOIN notiz_param p ON p.notiz = n.oid WHERE n.oid = ?");
  st.Bind(1, static_cast<long long>(oid));
  std::map<int, PtString> params;
  bool gefunden = false;
  while (st.Step()) {
    gefunden = true;
    if (!st.IsNull(0)) params[static_cast<int>(st.Int(0))] = st.Text(1);
  }
  if (st.Error()) return st.Error();
  if (!gefunden) return PtErrCode::NotFound;
  SetOid(oid);
  m_params = std::move(params);
  m_dirty.clear();
  m_bInDb = true;
  m_abortsSeen = base->UnitAborts();
  m_gelesen.reset();
  if (mitStand) m_gelesen = std::move(stand);
  return 0;
}

int Notiz::LiesWerte(PtBase* base, const std::vector<int64_t>& notizen, const std::vector<int>& nummern, Werte& werte) {
  werte.clear();
  if (!base) return PtErrCode::NotOpen;
  if (int rc = EnsureNotizSchema(base)) return rc;
  if (notizen.empty() || nummern.empty()) return 0;
  PtStatement st(*base,
                 "SELECT notiz, nr, text FROM notiz_param WHERE notiz IN (SELECT value FROM json_each(?1)) "
                 "AND nr IN (SELECT value FROM json_each(?2))");
  st.BindAll(PtJsonZahlen(notizen), PtJsonZahlen(nummern));
  while (st.Step()) werte[st.Int(0)][static_cast<int>(st.Int(1))] = st.Text(2);
  if (st.Error()) {
    werte.clear();
    return st.Error();
  }
  return 0;
}

int Notiz::GetParam(int nr, PtString& text) const {
  auto it = m_params.find(nr);
  if (it == m_params.end()) return PtErrCode::NotFound;
  text = it->second;
  return 0;
}

void Notiz::SetParam(int nr, const PtString& text) {
  auto [it, neu] = m_params.try_emplace(nr, text);
  if (!neu) {
    // The same text as stored needs no write.
    if (it->second == text && IstGespeichert() && m_dirty.count(nr) == 0) return;
    it->second = text;
  }
  m_dirty.insert(nr);
}

bool Notiz::IstGespeichert() const { return m_bInDb && GetBase() && GetBase()->UnitAborts() == m_abortsSeen; }

int Notiz::Store() {
  PtBase* base = GetBase();
  if (!base) return PtErrCode::NotOpen;
  const bool gewiss = IstGespeichert();
  if (gewiss && m_dirty.empty()) return 0;
  if (int rc = EnsureNotizSchema(base)) return rc;
  if (int rc = AssignOid()) return rc;
  auto oid = static_cast<long long>(GetOid());
  PtStatement put(*base, "INSERT INTO notiz_param(notiz, nr, text) VALUES(?,?,?) ON CONFLICT(notiz, nr) DO UPDATE SET text = excluded.text");
  auto write = [&](int nr, const PtString& text) {
    put.Reset();
    return put.BindAll(oid, nr, text).Run();
  };
  // The values are written one at a time: one changed value of a note that
  // is there is one statement, atomic by itself, without a unit of its own.
  if (StoreIsOneStatement()) {
    const int nr = *m_dirty.begin();
    if (int rc = write(nr, m_params[nr])) return rc;
    m_dirty.clear();
    return 0;
  }
  PtStoreUnit unit(base);
  if (unit.Begun() != 0) return unit.Begun();
  if (int rc = PtStatement(*base, "INSERT OR IGNORE INTO notiz(oid) VALUES(?)").Bind(1, oid).Run()) return rc;
  if (m_bInDb) {
    for (int nr : m_dirty)
      if (int rc = write(nr, m_params[nr])) return rc;
  } else {
    for (const auto& [nr, text] : m_params)
      if (int rc = write(nr, text)) return rc;
  }
  if (int rc = unit.Commit()) return rc;
  m_dirty.clear();
  m_bInDb = true;
  m_abortsSeen = base->UnitAborts();
  return 0;
}

int Notiz::Delete() {
  PtBase* base = GetBase();
  if (!base) return PtErrCode::NotOpen;
  if (!IsStored()) return 0;
  if (int rc = EnsureNotizSchema(base)) return rc;
  PtStoreUnit unit(base);
  if (unit.Begun() != 0) return unit.Begun();
  auto oid = static_cast<long long>(GetOid());
  if (int rc = PtStatement(*base, "DELETE FROM notiz_param WHERE notiz = ?").Bind(1, oid).Run()) return rc;
  if (int rc = PtStatement(*base, "DELETE FROM notiz WHERE oid = ?").Bind(1, oid).Run()) return rc;
  if (int rc = unit.Commit()) return rc;
  m_bInDb = false;
  return 0;
}

int Notiz::Refresh() {
  if (!m_bInDb) {
    // Never stored: nothing to go back to.
    m_params.clear();
    m_dirty.clear();
    return IsStored() ? PtErrCode::NotFound : 0;
  }
  // Opening a form reads its note and, once its lock is held, refreshes it:
  // unchanged since, it is not read a second time.
  PtBase::Datenstand jetzt;
  if (m_dirty.empty() && m_gelesen && GetBase() && GetBase()->LiesDatenstand(jetzt) && m_gelesen->Gleich(jetzt))
    return 0;
  int rc = ReadFrom(GetOid());
  if (rc == PtErrCode::NotFound) {
    // The note is not in the database (its first store was rolled back with
    // the unit around it): it holds nothing, and the next store writes all.
    m_params.clear();
    m_dirty.clear();
    m_bInDb = false;
  }
  return rc;
}

int NotizOnDemand::Get(PtBase* base, std::unique_ptr<Notiz>& out) const {
  out.reset();
  if (!base || m_oid <= 0) return PtErrCode::NotFound;
  out = Notiz::Load(base, m_oid);
  return out ? 0 : PtErrCode::NotFound;
}

int NotizOnDemand::SetReference(Notiz* notiz, int) {
  if (!notiz) {
    m_oid = 0;
    return 0;
  }
  if (int rc = notiz->EnsureOid()) return rc;
  m_oid = notiz->GetOid();
  return 0;
}
