#include "formspeicher/zmvformular.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {
// The stock list selects by client, form and period without the record
// type: its index leaves the type out, so that the list reads only the rows
// it shows (the older index with the type is dropped). The stock manager
// loads a client's forms of a category (their form numbers), or one
// employee's, and reads a page of them in the order of a column: an index
// each (the employee's in the order of its key), so that a page reads only
// the rows it shows. Texts sort in German order (the collation DEUTSCH).
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS zmv_formular(
  oid INTEGER PRIMARY KEY, topf_id INTEGER NOT NULL, typ INTEGER NOT NULL, arbeitnehmer_id INTEGER NOT NULL,
  id INTEGER NOT NULL, dw_key INTEGER NOT NULL, w_key INTEGER NOT NULL,
  name BLOB, vorname BLOB, bezeichnung BLOB,
  datum_von TEXT, datum_bis TEXT, date_erstellt TEXT, date_geaendert TEXT, date_gedruckt TEXT,
  status INTEGER, formular_typ INTEGER, notiz INTEGER, w_proj_nr INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS zmv_formular_topf ON zmv_formular(topf_id, typ, id);
DROP INDEX IF EXISTS zmv_formular_art;
DROP INDEX IF EXISTS zmv_formular_an;
CREATE INDEX IF NOT EXISTS zmv_formular_liste ON zmv_formular(topf_id, arbeitnehmer_id, datum_von);
CREATE INDEX IF NOT EXISTS zmv_formular_kategorie ON zmv_formular(topf_id, typ, arbeitnehmer_id);
CREATE INDEX IF NOT EXISTS zmv_formular_schluessel ON zmv_formular(topf_id, typ, dw_key, w_key);
CREATE INDEX IF NOT EXISTS zmv_formular_name
  ON zmv_formular(topf_id, typ, name COLLATE DEUTSCH, vorname COLLATE DEUTSCH);
CREATE INDEX IF NOT EXISTS zmv_formular_bezeichnung ON zmv_formular(topf_id, typ, bezeichnung COLLATE DEUTSCH);
CREATE INDEX IF NOT EXISTS zmv_formular_von ON zmv_formular(topf_id, typ, datum_von);
CREATE INDEX IF NOT EXISTS zmv_formular_bis ON zmv_formular(topf_id, typ, datum_bis);
CREATE INDEX IF NOT EXISTS zmv_formular_erstellt ON zmv_formular(topf_id, typ, date_erstellt);
CREATE INDEX IF NOT EXISTS zmv_formular_geaendert ON zmv_formular(topf_id, typ, date_geaendert);
CREATE INDEX IF NOT EXISTS zmv_formular_gedruckt ON zmv_formular(topf_id, typ, date_gedruckt);
CREATE TABLE IF NOT EXISTS zmv_formular_map(
  formular INTEGER NOT NULL, art INTEGER NOT NULL, schluessel INTEGER NOT NULL, wert BLOB,
  PRIMARY KEY(formular, art, schluessel));
)";

// Kinds of map rows.
constexpr int kMapText = 1;
constexpr int kMapDWord = 2;
constexpr int kMapDate = 3;

// How many forms a client has of each type and form number, kept by the
// database itself, so that a list counts a category without stepping
// through its forms (an update that keeps the three columns, as the store's
// upsert, changes nothing); a number that falls to 0 goes, so that the
// table holds what the forms hold. The marker row (pot -1) says that the numbers
// are complete: a database made before them gets them once (kAnzahlFuellen).
constexpr const char* kSchemaAnzahl = R"(
CREATE TABLE IF NOT EXISTS zmv_formular_anzahl(
  topf_id INTEGER NOT NULL, typ INTEGER NOT NULL, arbeitnehmer_id INTEGER NOT NULL, anzahl INTEGER NOT NULL,
  PRIMARY KEY(topf_id, typ, arbeitnehmer_id)) WITHOUT ROWID;
CREATE TRIGGER IF NOT EXISTS zmv_formular_anzahl_neu AFTER INSERT ON zmv_formular BEGIN
  INSERT INTO zmv_formular_anzahl(topf_id, typ, arbeitnehmer_id, anzahl)
    VALUES(NEW.topf_id, NEW.typ, NEW.arbeitnehmer_id, 1)
    ON CONFLICT(topf_id, typ, arbeitnehmer_id) DO UPDATE SET anzahl = anzahl + 1;
END;
CREATE TRIGGER IF NOT EXISTS zmv_formular_anzahl_weg AFTER DELETE ON zmv_formular BEGIN
  UPDATE zmv_formular_anzahl SET anzahl = anzahl - 1
    WHERE topf_id = OLD.topf_id AND typ = OLD.typ AND arbeitnehmer_id = OLD.arbeitnehmer_id;
  DELETE FROM zmv_formular_anzahl
    WHERE topf_id = OLD.topf_id AND typ = OLD.typ AND arbeitnehmer_id = OLD.arbeitnehmer_id AND anzahl = 0;
END;
CREATE TRIGGER IF NOT EXISTS zmv_formular_anzahl_um AFTER UPDATE OF topf_id, typ, arbeitnehmer_id ON zmv_formular
  WHEN OLD.topf_id IS NOT NEW.topf_id OR OLD.typ IS NOT NEW.typ OR OLD.arbeitnehmer_id IS NOT NEW.arbeitnehmer_id
BEGIN
  UPDATE zmv_formular_anzahl SET anzahl = anzahl - 1
    WHERE topf_id = OLD.topf_id AND typ = OLD.typ AND arbeitnehmer_id = OLD.arbeitnehmer_id;
  DELETE FROM zmv_formular_anzahl
    WHERE topf_id = OLD.topf_id AND typ = OLD.typ AND arbeitnehmer_id = OLD.arbeitnehmer_id AND anzahl = 0;
  INSERT INTO zmv_formular_anzahl(topf_id, typ, arbeitnehmer_id, anzahl)
    VALUES(NEW.topf_id, NEW.typ, NEW.arbeitnehmer_id, 1)
    ON CONFLICT(topf_id, typ, arbeitnehmer_id) DO UPDATE SET anzahl = anzahl + 1;
END;
)";
// The numbers of a database made before them, counted anew under the
// write lock (no form comes or goes meanwhile), unless the marker is there.
constexpr const char* kAnzahlFuellen = R"(
DELETE FROM zmv_formular_anzahl WHERE NOT EXISTS(SELECT 1 FROM zmv_formular_anzahl WHERE topf_id = -1);
INSERT INTO zmv_formular_anzahl(topf_id, typ, arbeitnehmer_id, anzahl)
  SELECT topf_id, typ, arbeitnehmer_id, count(*) FROM zmv_formular
  WHERE NOT EXISTS(SELECT 1 FROM zmv_formular_anzahl WHERE topf_id = -1) GROUP BY topf_id, typ, arbeitnehmer_id;
INSERT OR IGNORE INTO zmv_formular_anzahl(topf_id, typ, arbeitnehmer_id, anzahl) VALUES(-1, 0, 0, 0);
)";

// Whether this connection made sure of the numbers.
struct FormularAnzahlStand : PtConnectionState {
  explicit FormularAnzahlStand(PtBase&) {}
  bool fertig = false;
  // The marker was seen inside a unit when the connection had rolled back
  // this many units: until it rolls back another, the marker is there (it
  // is never removed once there), and each store of a unit need not ask.
  std::optional<uint64_t> gesehenBeiAbbruechen;
};

int EnsureSchema(PtBase* base) {
  if (!base) return PtErrCode::NotOpen;
  if (int rc = base->EnsureSchema("formspeicher", kSchema)) return rc;
  if (int rc = base->EnsureSchema("formspeicher-anzahl", kSchemaAnzahl)) return rc;
  FormularAnzahlStand& stand = base->State<FormularAnzahlStand>();
  if (stand.fertig) return 0;
  if (stand.gesehenBeiAbbruechen == base->UnitAborts()) return 0;
  // Mostly the marker is there: a read, and no write lock taken.
  {
    PtStatement marke(*base, "SELECT 1 FROM zmv_formular_anzahl WHERE topf_id = -1");
    if (marke.Step()) {
      // Seen inside a unit, it may be this unit's own and undone yet.
      stand.fertig = base->UnitDepth() == 0;
      stand.gesehenBeiAbbruechen = base->UnitAborts();
      return 0;
    }
    if (marke.Error()) return marke.Error();
  }
  // A unit holds the write lock from its start; without one, one is begun.
  PtStoreUnit unit(base);
  if (unit.Begun()) return unit.Begun();
  if (int rc = base->Exec(kAnzahlFuellen)) return rc;
  if (int rc = unit.Commit()) return rc;
  // Filled inside a unit that may still be rolled back: asked again then.
  stand.fertig = base->UnitDepth() == 0;
  return 0;
}

// Dates are stored as "JJJJMMTT" so that their order is the text order; the
// null date is "00000000".
PtString DateText(const PtDate& d) {
  if (d.IsNull()) return PtString("00000000");
  return d.ToCompact();
}
// "00000000" reads as day, month and year 0: the null date.
PtDate DateParse(std::string_view s) { return PtDate::ParseBytes(s); }


// The columns after the object id, in the order of kColumns.
constexpr const char* kSpaltenNamen[] = {"topf_id",    "typ",       "arbeitnehmer_id", "id",           "dw_key",
                                         "w_key",      "name",      "vorname",         "bezeichnung",  "datum_von",
                                         "datum_bis",  "date_erstellt", "date_geaendert", "date_gedruckt", "status",
                                         "formular_typ", "notiz",   "w_proj_nr"};

constexpr const char* kColumns =
    "oid, topf_id, typ, arbeitnehmer_id, id, dw_key, w_key, name, vorname, bezeichnung, datum_von, datum_bis, "
    "date_erstellt, date_geaendert, date_gedruckt, status, formular_typ, notiz, w_proj_nr";
}  // namespace

// --- ZmvFormular --------------------------------------------------------------

ZmvFormular::ZmvFormular(PtBase* base) : PtObject(base) {}

ZmvFormular::ZmvFormular(PtBase* base, FromRow) : PtObject(base), m_DateErstellt(PtDate::Null()) {}

std::shared_ptr<ZmvFormular> ZmvFormular::Load(PtBase* base, int64_t oid) {
  auto f = std::make_shared<ZmvFormular>(base, FromRow{});
  if (f->ReadFrom(oid) != 0) return nullptr;
  return f;
}

int ZmvFormular::ReadFrom(int64_t oid) {
  PtBase* base = GetBase();
  if (!base) return PtErrCode::NotOpen;
  if (int rc = EnsureSchema(base)) return rc;
  PtStatement st(*base, std::string("SELECT ") + kColumns + " FROM zmv_formular WHERE oid = ?");
  st.Bind(1, static_cast<long long>(oid));
  if (!st.Step()) return st.Error() ? st.Error() : PtErrCode::NotFound;
  ReadRow(st);
  m_MapString.RemoveAll();
  m_MapDWord.RemoveAll();
  m_MapDate.RemoveAll();
  PtStatement maps(*base, "SELECT art, schluessel, wert FROM zmv_formular_map WHERE formular = ?");
  maps.Bind(1, static_cast<long long>(oid));
  while (maps.Step()) ReadMapRow(static_cast<int>(maps.Int(0)), static_cast<uint16_t>(maps.Int(1)), maps.Bytes(2));
  if (maps.Error()) return maps.Error();
  SetOid(oid);
  MerkeStand(Bilde());
  return 0;
}

ZmvFormular::Abbild ZmvFormular::Bilde() const {
  Abbild a;
  size_t i = 0;
  for (long long zahl : {static_cast<long long>(m_TopfID), static_cast<long long>(m_Type),
                         static_cast<long long>(m_ArbeitnehmerID), static_cast<long long>(m_ID),
                         static_cast<long long>(m_dwKey), static_cast<long long>(m_wKey)})
    a.spalten[i++] = std::to_string(zahl);
  for (const PtString* t : {&m_Name, &m_Vorname, &m_Bezeichnung}) a.spalten[i++] = t->Bytes();
  for (const PtDate* d : {&m_DatumVon, &m_DatumBis, &m_DateErstellt, &m_DateGaendert, &m_DateGedruckt})
    a.spalten[i++] = DateText(*d).Bytes();
  for (long long zahl : {static_cast<long long>(m_Status), static_cast<long long>(m_FormularTyp),
                         static_cast<long long>(m_Notiz.GetOid()), static_cast<long long>(m_wProjNr)})
    a.spalten[i++] = std::to_string(zahl);
  std::string* s = &a.karten;
  auto text = [&s](const PtString& t) {
    *s += std::to_string(t.Len());
    *s += ':';
    *s += t.Bytes();
  };
  for (const auto& [k, v] : m_MapString.Entries()) {
    *s += 'T' + std::to_string(k);
    text(v);
  }
  for (const auto& [k, v] : m_MapDWord.Entries()) *s += 'W' + std::to_string(k) + '=' + std::to_string(v) + ';';
  for (const auto& [k, v] : m_MapDate.Entries()) {
    *s += 'D' + std::to_string(k);
    text(DateText(v));
  }
  return a;
}

void ZmvFormular::BindeSpalte(PtStatement& st, int nr, int i) const {
  switch (i) {
    case 0: st.Bind(nr, static_cast<long long>(m_TopfID)); break;
    case 1: st.Bind(nr, static_cast<long long>(m_Type)); break;
    case 2: st.Bind(nr, static_cast<long long>(m_ArbeitnehmerID)); break;
    case 3: st.Bind(nr, static_cast<long long>(m_ID)); break;
    case 4: st.Bind(nr, static_cast<long long>(m_dwKey)); break;
    case 5: st.Bind(nr, static_cast<long long>(m_wKey)); break;
    case 6: st.Bind(nr, m_Name); break;
    case 7: st.Bind(nr, m_Vorname); break;
    case 8: st.Bind(nr, m_Bezeichnung); break;
    case 9: st.Bind(nr, DateText(m_DatumVon)); break;
    case 10: st.Bind(nr, DateText(m_DatumBis)); break;
    case 11: st.Bind(nr, DateText(m_DateErstellt)); break;
    case 12: st.Bind(nr, DateText(m_DateGaendert)); break;
    case 13: st.Bind(nr, DateText(m_DateGedruckt)); break;
    case 14: st.Bind(nr, m_Status); break;
    case 15: st.Bind(nr, m_FormularTyp); break;
    case 16: st.Bind(nr, static_cast<long long>(m_Notiz.GetOid())); break;
    default: st.Bind(nr, static_cast<long long>(m_wProjNr)); break;
  }
}

void ZmvFormular::MerkeStand(Abbild abbild) {
  m_stand = std::move(abbild);
  m_standAbbrueche = GetBase()->UnitAborts();
  const std::optional<PtBase::Schreibstand> stand = GetBase()->GetSchreibstand();
  m_standEinheit = stand ? std::optional<uint64_t>(stand->einheit) : std::nullopt;
}

void ZmvFormular::ReadRow(const PtStatement& st) {
  m_TopfID = static_cast<uint32_t>(st.Int(1));
  m_Type = static_cast<uint32_t>(st.Int(2));
  m_ArbeitnehmerID = static_cast<uint32_t>(st.Int(3));
  m_ID = static_cast<uint32_t>(st.Int(4));
  m_dwKey = static_cast<uint32_t>(st.Int(5));
  m_wKey = static_cast<uint16_t>(st.Int(6));
  // The bytes straight into the members: no text made and moved per column.
  m_Name.Bytes().assign(st.Bytes(7));
  m_Vorname.Bytes().assign(st.Bytes(8));
  m_Bezeichnung.Bytes().assign(st.Bytes(9));
  m_DatumVon = DateParse(st.Bytes(10));
  m_DatumBis = DateParse(st.Bytes(11));
  m_DateErstellt = DateParse(st.Bytes(12));
  m_DateGaendert = DateParse(st.Bytes(13));
  m_DateGedruckt = DateParse(st.Bytes(14));
  m_Status = static_cast<int>(st.Int(15));
  m_FormularTyp = static_cast<int>(st.Int(16));
  m_Notiz.SetOid(st.Int(17));
  m_wProjNr = static_cast<uint16_t>(st.Int(18));
}

void ZmvFormular::ReadMapRow(int art, uint16_t key, std::string_view wert) {
  // The bytes straight into the entry: one text made per value.
  switch (art) {
    case kMapText:
      m_MapString.SetAt(key, PtString::FromCp1252(wert));
      break;
    case kMapDWord:
      m_MapDWord.SetAt(key, static_cast<uint32_t>(PtString::FromCp1252(wert).ToInt64()));
      break;
    case kMapDate:
      m_MapDate.SetAt(key, DateParse(wert));
      break;
    default:
      break;
  }
}

int ZmvFormular::SchreibeZeile(long long oid) {
  // A new record, or one whose row this object does not know: every column.
  static const std::string kSql = [] {
    std::string sql = std::string("INSERT INTO zmv_formular(") + kColumns +
                      ") VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?) ON CONFLICT(oid) DO UPDATE SET ";
    std::string_view spalten(kColumns);
    spalten.remove_prefix(spalten.find(',') + 2);  // all but the oid
    for (bool erste = true; !spalten.empty(); erste = false) {
      const size_t komma = spalten.find(',');
      const std::string_view spalte = spalten.substr(0, komma);
      sql += std::string(erste ? "" : ", ") + std::string(spalte) + " = excluded." + std::string(spalte);
      spalten.remove_prefix(komma == std::string_view::npos ? spalten.size() : komma + 2);
    }
    return sql;
  }();
  PtStatement st(*GetBase(), kSql);
  st.Bind(1, oid);
  for (int i = 0; i < kSpalten; ++i) BindeSpalte(st, i + 2, i);
  return st.Run();
}

int ZmvFormular::Store() {
  PtBase* base = GetBase();
  if (!base) return PtErrCode::NotOpen;
  if (int rc = EnsureSchema(base)) return rc;
  bool isNew = !IsStored() || m_bOhneZeile;
  Abbild abbild = Bilde();
  // A record read by a list, or one whose unit was rolled back since, does
  // not know its row: inside a unit (the write lock held) the row is read,
  // so that a record stored unchanged writes nothing.
  if (!isNew && (!m_stand || m_standAbbrueche != base->UnitAborts()) && base->InUnit()) {
    ZmvFormular gespeichert(base, FromRow{});
    if (gespeichert.ReadFrom(static_cast<int64_t>(GetOid())) == 0) MerkeStand(gespeichert.Bilde());
  }
  const bool gewiss = !isNew && m_stand && m_standAbbrueche == base->UnitAborts();
  if (gewiss && *m_stand == abbild) return 0;
  // The map rows are written when they differ from what is stored; without
  // them the store is the record's one statement.
  const bool karten = gewiss ? m_stand->karten != abbild.karten : !(isNew && abbild.karten.empty());
  // Outside a unit, a new record's object id is given in the record's own
  // unit: one write to the disk, not two.
  if (!IsStored() && base->InUnit())
    if (int rc = AssignOid()) return rc;
  const bool ohneOid = !IsStored();
  long long oid = 0;
  bool zeileFehlt = false;
  int rc = [&]() {
    PtStoreUnit unit = karten || ohneOid ? PtStoreUnit(base) : PtStoreUnit(base, PtStoreUnit::OneStatement{});
    if (unit.Begun() != 0) return unit.Begun();
    if (ohneOid)
      if (int r = AssignOid()) return r;
    oid = static_cast<long long>(GetOid());
    // Known in the outermost unit still open, the row is as this object
    // knows it (the unit's write lock kept every other workstation out):
    // only the columns that changed are set, so that only their indexes are
    // touched (an upsert of every column rewrites the entry of every index).
    const std::optional<PtBase::Schreibstand> jetzt = base->GetSchreibstand();
    if (gewiss && m_standEinheit && jetzt && jetzt->einheit == *m_standEinheit) {
      std::string sql;
      for (int i = 0; i < kSpalten; ++i) {
        if (m_stand->spalten[static_cast<size_t>(i)] == abbild.spalten[static_cast<size_t>(i)]) continue;
        sql += sql.empty() ? "UPDATE zmv_formular SET " : ", ";
        sql += kSpaltenNamen[i];
        sql += " = ?" + std::to_string(i + 2);
      }
      if (!sql.empty()) {
        sql += " WHERE oid = ?1";
        PtStatement st(*base, sql);
        st.Bind(1, oid);
        for (int i = 0; i < kSpalten; ++i)
          if (m_stand->spalten[static_cast<size_t>(i)] != abbild.spalten[static_cast<size_t>(i)]) BindeSpalte(st, i + 2, i);
        if (int r = st.Run()) return r;
        // Removed meanwhile in this unit: written whole again.
        if (sqlite3_changes(base->Handle()) == 0) {
          zeileFehlt = true;
          return unit.Commit();
        }
      }
    } else if (int r = SchreibeZeile(oid)) {
      return r;
    }
    if (!karten) return unit.Commit();
    if (!isNew)
      if (int r = PtStatement(*base, "DELETE FROM zmv_formular_map WHERE formular = ?").Bind(1, oid).Run()) return r;
    PtStatement put(*base, "INSERT INTO zmv_formular_map(formular, art, schluessel, wert) VALUES(?,?,?,?)");
    for (const auto& [k, v] : m_MapString.Entries())
      if (int r = put.BindAll(oid, kMapText, static_cast<int>(k), v).Run()) return r;
    for (const auto& [k, v] : m_MapDWord.Entries())
      if (int r = put.BindAll(oid, kMapDWord, static_cast<int>(k), PtString(static_cast<unsigned long>(v))).Run())
        return r;
    for (const auto& [k, v] : m_MapDate.Entries())
      if (int r = put.BindAll(oid, kMapDate, static_cast<int>(k), DateText(v)).Run()) return r;
    return unit.Commit();
  }();
  if (rc == 0 && zeileFehlt) {
    m_stand.reset();
    return Store();
  }
  if (rc == 0) {
    MerkeStand(std::move(abbild));
    m_bOhneZeile = false;
  } else {
    m_stand.reset();
    // An object id given by VergibOid stays: the note may refer to it.
    if (isNew && !m_bOhneZeile) SetOid(0);
  }
  return rc;
}

int ZmvFormular::VergibOid() {
  if (IsStored()) return 0;
  if (int rc = AssignOid()) return rc;
  m_bOhneZeile = true;
  return 0;
}

int ZmvFormular::Delete() {
  PtBase* base = GetBase();
  if (!base) return PtErrCode::NotOpen;
  if (!IsStored()) return PtErrCode::NotFound;
  if (int rc = EnsureSchema(base)) return rc;
  PtStoreUnit unit(base);
  if (unit.Begun() != 0) return unit.Begun();
  auto oid = static_cast<long long>(GetOid());
  if (m_Notiz.IsSet()) {
    std::unique_ptr<Notiz> notiz;
    if (m_Notiz.Get(base, notiz) == 0)
      if (int rc = notiz->Delete()) return rc;
  }
  if (int rc = PtStatement(*base, "DELETE FROM zmv_formular_map WHERE formular = ?").Bind(1, oid).Run()) return rc;
  if (int rc = PtStatement(*base, "DELETE FROM zmv_formular WHERE oid = ?").Bind(1, oid).Run()) return rc;
  if (sqlite3_changes(base->Handle()) == 0) return PtErrCode::NotFound;
  if (int rc = unit.Commit()) return rc;
  m_stand.reset();
  SetStateBits(PtState::Deleted);
  return 0;
}

int ZmvFormular::Refresh() {
  if (!IsStored()) return PtErrCode::NotFound;
  return ReadFrom(GetOid());
}

// --- PtQuery ------------------------------------------------------------------

void PtQuery::OpenBracket() {
  m_items.push_back({Item::Open, m_nextOr, nullptr, 0LL});
  m_nextOr = false;
}

void PtQuery::CloseBracket() { m_items.push_back({Item::Close, false, nullptr, 0LL}); }

void PtQuery::AddCondition(const char* column, Value value, int code) {
  m_items.push_back({Item::Condition, m_nextOr, column, std::move(value), code});
  m_nextOr = false;
}

// Out of line like AddCondition: inlined into a large unit, GCC 12 takes the
// moved variant's other alternative for uninitialised (-Wmaybe-uninitialized).
void PtQuery::AddAlways(const char* column, Value value, int code) {
  m_always.push_back({column, std::move(value), code});
}

void PtQuery::Clear() {
  m_items.clear();
  m_sorts.clear();
  m_always.clear();
  m_nextOr = false;
}

std::string PtQuery::WhereText(std::vector<Value>& params) const {
  std::string sql;
  bool needJoin = false;  // a term stands before the next one at this level
  int depth = 0;
  bool emptyBracket = false;
  for (const Item& it : m_items) {
    switch (it.kind) {
      case Item::Open:
        if (needJoin) sql += it.bOr ? " OR " : " AND ";
        sql += "(";
        ++depth;
        needJoin = false;
        emptyBracket = true;
        break;
      case Item::Close:
        if (depth == 0) break;
        // A bracket without conditions selects nothing.
        if (emptyBracket) sql += "0";
        sql += ")";
        --depth;
        needJoin = true;
        emptyBracket = false;
        break;
      case Item::Condition:
        if (needJoin) sql += it.bOr ? " OR " : " AND ";
        sql += it.column;
        // "IS NOT" also keeps the rows whose column holds no value.
        sql += it.code == eUngleich ? " IS NOT ?" : " = ?";
        params.push_back(it.value);
        needJoin = true;
        emptyBracket = false;
        break;
    }
  }
  if (emptyBracket) sql += "0";
  for (; depth > 0; --depth) sql += ")";
  return sql.empty() ? std::string("1") : sql;
}

std::string PtQuery::WhereTextAll(std::vector<Value>& params) const {
  std::string sql = WhereText(params);
  for (const Always& a : m_always) {
    sql = "(" + sql + ") AND " + a.column + (a.code == eUngleich ? " IS NOT ?" : " = ?");
    params.push_back(a.value);
  }
  return sql;
}

std::string PtQuery::OrderText() const {
  std::string sql;
  for (const auto& [column, op] : m_sorts) {
    if (!sql.empty()) sql += ", ";
    sql += column;
    sql += op == 1 ? " DESC" : " ASC";
  }
  return sql;
}

// --- ZmvFormularQuery ---------------------------------------------------------

void ZmvFormularQuery::Setm_DatumVon(const PtDate& v, int code) { AddCondition("datum_von", DateText(v), code); }
void ZmvFormularQuery::Setm_DatumBis(const PtDate& v, int code) { AddCondition("datum_bis", DateText(v), code); }
void ZmvFormularQuery::Setm_DateErstellt(const PtDate& v, int code) {
  AddCondition("date_erstellt", DateText(v), code);
}
void ZmvFormularQuery::Setm_DateGaendert(const PtDate& v, int code) {
  AddCondition("date_geaendert", DateText(v), code);
}
void ZmvFormularQuery::Setm_DateGedruckt(const PtDate& v, int code) {
  AddCondition("date_gedruckt", DateText(v), code);
}

void ZmvFormularQuery::SortBym_NotizZahl(int nr, int op, const PtString& ohne) {
  // The description as a literal of its bytes: a sort key has no
  // parameters of its own (and the text is the program's, not a person's).
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string bytes;
  for (unsigned char c : std::string_view(ohne.StrGet(), static_cast<size_t>(ohne.Len()))) {
    bytes += kHex[c >> 4];
    bytes += kHex[c & 15];
  }
  AddSort("CASE WHEN bezeichnung = CAST(x'" + bytes +
              "' AS TEXT) THEN 0 ELSE coalesce((SELECT CAST(text AS INTEGER) FROM notiz_param WHERE notiz = "
              "zmv_formular.notiz AND nr = " +
              std::to_string(nr) + "), 0) END",
          op);
}

std::string ZmvFormularQuery::FromText(std::vector<Value>& params) const {
  return "FROM zmv_formular WHERE " + WhereTextAll(params);
}

std::string ZmvFormularQuery::SortText() const {
  return " ORDER BY " + (HasSort() ? OrderText() + ", oid" : std::string("oid"));
}

PtSeitenLeser ZmvFormularQuery::SeitenLeser() const {
  PtSeitenLeser::Abfrage a;
  a.spalten = "oid";
  a.tabellen = "zmv_formular";
  std::vector<Value> params;
  a.bedingung = WhereTextAll(params);
  a.binde = [params](PtStatement& st, int erste) {
    BindValues(st, params, erste);
    return static_cast<int>(params.size());
  };
  for (const auto& [column, op] : Sorts()) {
    // A sort key written as an expression ("+column") is not taken from an
    // index: the rows of one employee are few and come by the index of his
    // key, however the column's index would order all of the client's.
    const size_t kollation = column.rfind(" COLLATE ");
    PtSeitenLeser::Schluessel k;
    k.ausdruck = (m_bNachSchluessel ? "+" : "") + column.substr(0, kollation);
    if (kollation != std::string::npos) k.kollation = column.substr(kollation + 9);
    k.absteigend = op == 1;
    a.schluessel.push_back(std::move(k));
  }
  // Records equal in every sort key by their object id in the direction of
  // the last key, so that the index of the keys serves either direction.
  a.schluessel.push_back({"oid", "", HasSort() && Sorts().back().second == 1});
  return PtSeitenLeser(std::move(a));
}

std::string ZmvFormularQuery::JoinText(std::vector<Value>& params) const {
  // The conditions and sort keys name columns of the records only, which
  // the map rows do not have; the object id alone needs its table, named as
  // a sort key of the note names it.
  return "FROM zmv_formular LEFT JOIN zmv_formular_map m ON m.formular = zmv_formular.oid WHERE " +
         WhereTextAll(params) + " ORDER BY " +
         (HasSort() ? OrderText() + ", zmv_formular.oid" : std::string("zmv_formular.oid"));
}

void ZmvFormularQuery::BindValues(PtStatement& st, const std::vector<Value>& params, int first) {
  int i = first;
  for (const Value& v : params) {
    if (const auto* n = std::get_if<long long>(&v))
      st.Bind(i++, *n);
    else
      st.Bind(i++, std::get<PtString>(v));
  }
}

int ZmvFormularQuery::Run(PtBase* base, std::vector<int64_t>& oids) const {
  oids.clear();
  if (!base) return PtErrCode::NotOpen;
  if (int rc = EnsureSchema(base)) return rc;
  std::vector<Value> params;
  PtStatement st(*base, "SELECT oid " + FromText(params) + SortText());
  if (!st.IsValid()) return PtErrCode::Error;
  BindValues(st, params);
  while (st.Step()) oids.push_back(st.Int(0));
  return st.Error();
}

int ZmvFormularQuery::Count(PtBase* base, long& anzahl) const {
  anzahl = 0;
  if (!base) return PtErrCode::NotOpen;
  if (int rc = EnsureSchema(base)) return rc;
  std::vector<Value> params;
  PtStatement st(*base, "SELECT count(*) " + FromText(params));
  if (!st.IsValid()) return PtErrCode::Error;
  BindValues(st, params);
  if (!st.Step()) return st.Error() ? st.Error() : PtErrCode::Error;
  anzahl = static_cast<long>(st.Int(0));
  return 0;
}

int ZmvFormularQuery::RunOn(ZmvFormularIndirectLSet& list) const {
  if (list.GetNum() == 0) return 0;
  PtBase* base = list.GetAt(0)->GetBase();
  std::vector<int64_t> oids;
  if (int rc = Run(base, oids)) return rc;
  std::unordered_map<int64_t, std::shared_ptr<ZmvFormular>> byOid;
  for (const auto& r : list.Records()) byOid.emplace(r->GetOid(), r);
  std::vector<std::shared_ptr<ZmvFormular>> kept;
  if (HasSort()) {
    // The database's order.
    for (int64_t oid : oids) {
      auto it = byOid.find(oid);
      if (it != byOid.end()) kept.push_back(it->second);
    }
  } else {
    std::unordered_map<int64_t, bool> match;
    for (int64_t oid : oids) match[oid] = true;
    for (const auto& r : list.Records())
      if (match.count(r->GetOid())) kept.push_back(r);
  }
  list.Records() = std::move(kept);
  return 0;
}

// --- ZmvFormularIndirectLSet and ZmvFormularAllSet -----------------------------

std::shared_ptr<ZmvFormular> ZmvFormularIndirectLSet::GetAt(long pos) const {
  if (pos < 0 || pos >= static_cast<long>(m_records.size())) return nullptr;
  return m_records[static_cast<size_t>(pos)];
}

bool ZmvFormularIndirectLSet::RemoveAt(long pos) {
  if (pos < 0 || pos >= static_cast<long>(m_records.size())) return false;
  m_records.erase(m_records.begin() + pos);
  return true;
}

int ZmvFormularAllSet::HighestID(uint32_t topfId, uint32_t type, uint32_t& id, bool& found) const {
  id = 0;
  found = false;
  if (!m_base) return PtErrCode::NotOpen;
  if (int rc = EnsureSchema(m_base)) return rc;
  PtStatement st(*m_base, "SELECT MAX(id) FROM zmv_formular WHERE topf_id = ? AND typ = ?");
  st.BindAll(static_cast<long long>(topfId), static_cast<long long>(type));
  if (!st.Step()) return st.Error() ? st.Error() : PtErrCode::Error;
  found = !st.IsNull(0);
  id = static_cast<uint32_t>(st.Int(0));
  return 0;
}

int ZmvFormularAllSet::Query(const ZmvFormularQuery& query, ZmvFormularIndirectLSet& into) const {
  into.RemoveAll();
  if (!m_base) return PtErrCode::NotOpen;
  if (int rc = EnsureSchema(m_base)) return rc;
  // The records with their map rows in one query, however many records
  // match: each record's row is read once.
  std::vector<PtQuery::Value> params;
  PtStatement st(*m_base, std::string("SELECT zmv_formular.") + kColumns + ", m.art, m.schluessel, m.wert " +
                              query.JoinText(params));
  if (!st.IsValid()) return PtErrCode::Error;
  ZmvFormularQuery::BindValues(st, params);
  if (const int rc = LiesSaetze(m_base, st, [&](std::shared_ptr<ZmvFormular> r) { into.Append(std::move(r)); })) {
    into.RemoveAll();
    return rc;
  }
  return 0;
}

int ZmvFormularAllSet::LiesSaetze(PtBase* base, PtStatement& st,
                                  const std::function<void(std::shared_ptr<ZmvFormular>)>& neu) {
  constexpr int kArt = 19;  // the map columns after the record's
  ZmvFormular* pAktuell = nullptr;
  while (st.Step()) {
    const int64_t oid = st.Int(0);
    if (!pAktuell || pAktuell->GetOid() != oid) {
      auto r = std::make_shared<ZmvFormular>(base, ZmvFormular::FromRow{});
      r->ReadRow(st);
      r->SetOid(oid);
      pAktuell = r.get();
      neu(std::move(r));
    }
    if (!st.IsNull(kArt))
      pAktuell->ReadMapRow(static_cast<int>(st.Int(kArt)), static_cast<uint16_t>(st.Int(kArt + 1)), st.Bytes(kArt + 2));
  }
  return st.Error();
}

int ZmvFormularAllSet::ZaehleArten(uint32_t topfId, uint32_t type, const std::vector<uint32_t>& arten,
                                   long& anzahl) const {
  anzahl = 0;
  if (!m_base) return PtErrCode::NotOpen;
  if (int rc = EnsureSchema(m_base)) return rc;
  PtStatement st(*m_base,
                 "SELECT coalesce(sum(anzahl), 0) FROM zmv_formular_anzahl WHERE topf_id = ? AND typ = ? AND "
                 "arbeitnehmer_id IN (SELECT value FROM json_each(?))");
  st.BindAll(static_cast<long long>(topfId), static_cast<long long>(type), PtJsonZahlen(arten));
  if (!st.Step()) return st.Error() ? st.Error() : PtErrCode::Error;
  anzahl = static_cast<long>(st.Int(0));
  return 0;
}

int ZmvFormularAllSet::QuerySeite(PtSeitenLeser& leser, long erste, long anzahl, long gesamt,
                                  ZmvFormularIndirectLSet& into) const {
  into.RemoveAll();
  if (!m_base) return PtErrCode::NotOpen;
  if (int rc = EnsureSchema(m_base)) return rc;
  // The page's object ids in the list's order by the index of its order
  // (only the page's rows are stepped through).
  std::vector<int64_t> oids;
  bool rueckwaerts = false;
  if (const int rc = leser.Lies(*m_base, erste, anzahl, gesamt, [&](const PtStatement& st) { oids.push_back(st.Int(0)); },
                                rueckwaerts))
    return rc;
  if (rueckwaerts) std::reverse(oids.begin(), oids.end());
  if (oids.empty()) return 0;
  // The page's records with their map rows by one statement over their
  // object ids, then put in the page's order.
  static const std::string kSatz = std::string("SELECT f.") + kColumns +
                                   ", m.art, m.schluessel, m.wert FROM zmv_formular f LEFT JOIN zmv_formular_map m "
                                   "ON m.formular = f.oid WHERE f.oid IN (SELECT value FROM json_each(?)) "
                                   "ORDER BY f.oid, m.art, m.schluessel";
  PtStatement st(*m_base, kSatz);
  st.Bind(1, PtJsonZahlen(oids));
  std::unordered_map<int64_t, std::shared_ptr<ZmvFormular>> gelesen;
  if (const int rc = LiesSaetze(m_base, st, [&](std::shared_ptr<ZmvFormular> r) {
        const int64_t oid = r->GetOid();
        gelesen.emplace(oid, std::move(r));
      }))
    return rc;
  // A record deleted between the two reads is no longer in the list.
  for (int64_t oid : oids)
    if (auto it = gelesen.find(oid); it != gelesen.end()) into.Append(std::move(it->second));
  return 0;
}

// --- ZmvFormularAnlage ---------------------------------------------------------

namespace {
int EnsureAnlageSchema(PtBase* base) {
  return base ? base->EnsureSchema("formspeicher-anlage",
                                   "CREATE TABLE IF NOT EXISTS zmv_formular_anlage(oid INTEGER PRIMARY KEY, "
                                   "zu INTEGER NOT NULL DEFAULT 0);")
              : PtErrCode::NotOpen;
}
}  // namespace

int ZmvFormularAnlage::Merke(PtBase* base, int64_t oid, int64_t zu) {
  if (int rc = EnsureAnlageSchema(base)) return rc;
  return PtStatement(*base, "INSERT INTO zmv_formular_anlage(oid, zu) VALUES(?, ?)")
      .BindAll(static_cast<long long>(oid), static_cast<long long>(zu))
      .Run();
}

int ZmvFormularAnlage::IstMarkiert(PtBase* base, int64_t oid, bool& markiert) {
  markiert = false;
  if (int rc = EnsureAnlageSchema(base)) return rc;
  PtStatement st(*base, "SELECT 1 FROM zmv_formular_anlage WHERE oid = ?");
  st.Bind(1, static_cast<long long>(oid));
  markiert = st.Step();
  return st.Error();
}

int ZmvFormularAnlage::Vergiss(PtBase* base, int64_t oid) {
  if (int rc = EnsureAnlageSchema(base)) return rc;
  return PtStatement(*base, "DELETE FROM zmv_formular_anlage WHERE oid = ?1 OR zu = ?1")
      .Bind(1, static_cast<long long>(oid))
      .Run();
}

int ZmvFormularAnlage::Alle(PtBase* base, std::vector<Marke>& marken) {
  marken.clear();
  if (int rc = EnsureAnlageSchema(base)) return rc;
  PtStatement st(*base, "SELECT oid, zu FROM zmv_formular_anlage ORDER BY zu <> 0, oid");
  while (st.Step()) marken.push_back({st.Int(0), st.Int(1)});
  if (st.Error()) marken.clear();
  return st.Error();
}
