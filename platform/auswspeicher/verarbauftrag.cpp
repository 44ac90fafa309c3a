#include "auswspeicher/verarbauftrag.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS verarb_auftrag(
  oid INTEGER PRIMARY KEY, projekt INTEGER, formular INTEGER, mandant_nr INTEGER,
  status INTEGER, jahr INTEGER, datum TEXT, name TEXT, geber TEXT,
  termin TEXT, von TEXT, bis TEXT, global_ref TEXT, ident TEXT, marke_id INTEGER, marke_wert TEXT);
CREATE INDEX IF NOT EXISTS verarb_auftrag_sel ON verarb_auftrag(projekt, formular, mandant_nr);
CREATE INDEX IF NOT EXISTS verarb_auftrag_name ON verarb_auftrag(name);
CREATE INDEX IF NOT EXISTS verarb_auftrag_sel_name ON verarb_auftrag(projekt, formular, mandant_nr, name);
DROP INDEX IF EXISTS verarb_auftrag_status;
CREATE INDEX IF NOT EXISTS verarb_auftrag_status_datum ON verarb_auftrag(projekt, formular, status, jahr, datum, mandant_nr);
CREATE TABLE IF NOT EXISTS verarb_auftrag_attr(
  auftrag INTEGER NOT NULL, id INTEGER NOT NULL, wert TEXT, PRIMARY KEY(auftrag, id)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS verarb_auftrag_kind(
  auftrag INTEGER NOT NULL, pos INTEGER NOT NULL, kind INTEGER NOT NULL, PRIMARY KEY(auftrag, pos));
CREATE INDEX IF NOT EXISTS verarb_auftrag_kind_kind ON verarb_auftrag_kind(kind);
CREATE TABLE IF NOT EXISTS verarb_auftrag_dat(auftrag INTEGER PRIMARY KEY, daten BLOB NOT NULL);
CREATE TABLE IF NOT EXISTS verarb_auftrag_verarb(
  auftrag INTEGER PRIMARY KEY, art INTEGER NOT NULL, dokument BLOB NOT NULL, puffer BLOB NOT NULL,
  wert INTEGER NOT NULL);
)";

constexpr const char* kGlobalSchema = R"(
CREATE TABLE IF NOT EXISTS auslagerung(
  oid INTEGER PRIMARY KEY, global_ref TEXT UNIQUE, ref_base TEXT, ref_oid INTEGER);
)";

// An order's marking (see SetzeStatus) is held in its own row: databases
// made before get the two columns.
int EnsureSchema(PtBase* base) {
  if (!base) return PtErrCode::NotOpen;
  if (int rc = base->EnsureSchema("auswspeicher", kSchema)) return rc;
  if (int rc = base->EnsureColumn("auswspeicher-marke_id", "verarb_auftrag", "marke_id", "INTEGER")) return rc;
  return base->EnsureColumn("auswspeicher-marke_wert", "verarb_auftrag", "marke_wert", "TEXT");
}
int EnsureGlobalSchema(PtBase* base) {
  return base ? base->EnsureSchema("auswspeicher-global", kGlobalSchema) : PtErrCode::NotOpen;
}

// Stored date-times are "JJJJMMTTHHMMSS", so equality and order are textual.
PtString DtText(const PtDateTime& dt) { return dt.ToCompact(); }
PtDateTime DtParse(std::string_view s) {
  if (s.empty() || s == "00000000000000") return PtDateTime::Null();
  // What this store writes, read without a copy: orders are read in lists.
  if (s.size() == 14 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    auto zahl = [&s](size_t von, size_t stellen) {
      int n = 0;
      for (size_t i = von; i < von + stellen; ++i) n = n * 10 + (s[i] - '0');
      return n;
    };
    return PtDateTime(zahl(6, 2), zahl(4, 2), zahl(0, 4), zahl(8, 2), zahl(10, 2), zahl(12, 2));
  }
  return PtDateTime::Parse(PtString::FromCp1252(s));
}

// A new identifier text of a stored order: a random GUID in braces,
// "{XXXXXXXX-XXXX-4XXX-YXXX-XXXXXXXXXXXX}".
PtString NeueKennung() {
  static thread_local std::random_device zufall;
  unsigned char b[16];
  for (int i = 0; i < 16; i += 4) {
    unsigned int r = zufall();
    for (int k = 0; k < 4; ++k) b[i + k] = static_cast<unsigned char>(r >> (8 * k));
  }
  b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
  b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
  char text[40];
  std::snprintf(text, sizeof text, "{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}", b[0],
                b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
  return PtString::FromCp1252(text);
}

// Room for the attributes of a stored message before they are read, so
// that reading one does not grow the block step by step.
constexpr size_t kAttributeVorab = 160;

// Attribute rows go in blocks: one statement for many rows costs the
// database far less than one statement a row. The block sizes, largest
// first; each has its own statement text.
constexpr size_t kAttributBloecke[] = {32, 8, 1};

const std::string& AttributInsert(size_t zeilen) {
  static const auto texte = [] {
    std::vector<std::string> t;
    for (size_t n : kAttributBloecke) {
      std::string sql = "INSERT OR REPLACE INTO verarb_auftrag_attr(auftrag, id, wert) VALUES(?,?,?)";
      for (size_t i = 1; i < n; ++i) sql += ",(?,?,?)";
      t.push_back(std::move(sql));
    }
    return t;
  }();
  for (size_t i = 0; i < std::size(kAttributBloecke); ++i)
    if (kAttributBloecke[i] == zeilen) return texte[i];
  return texte.back();
}

using Attribut = std::pair<int, PtString>;

// The first attribute of the id or past it, in the ordered attributes.
template <typename Vektor>
auto Position(Vektor& attribute, int id) {
  return std::lower_bound(attribute.begin(), attribute.end(), id,
                          [](const Attribut& a, int gesucht) { return a.first < gesucht; });
}

// Writes the attribute rows of an order, in blocks.
int SchreibeAttribute(PtBase& base, long long oid, const std::vector<const Attribut*>& zeilen) {
  size_t pos = 0;
  for (size_t block : kAttributBloecke) {
    if (zeilen.size() - pos < block) continue;
    PtStatement put(base, AttributInsert(block));
    for (; zeilen.size() - pos >= block; pos += block) {
      int p = 0;
      for (size_t i = pos; i < pos + block; ++i) {
        put.Bind(++p, oid);
        put.Bind(++p, zeilen[i]->first);
        put.BindStatic(++p, zeilen[i]->second);  // the order's values outlive the statement's run
      }
      if (int rc = put.Run()) return rc;
    }
  }
  return 0;
}
// The header columns of an order, its object id first (see LiesKopf).
std::string KopfSpalten(const char* tabelle) {
  std::string spalten;
  for (const char* spalte : {"oid", "projekt", "formular", "mandant_nr", "status", "jahr", "datum", "name", "geber",
                             "termin", "von", "bis", "global_ref", "ident", "marke_id", "marke_wert"}) {
    if (!spalten.empty()) spalten += ", ";
    spalten += std::string(tabelle) + "." + spalte;
  }
  return spalten;
}


// Orders read in part (see VerarbAuftragWerte): the header rows (object id,
// form, client, status, period, marking, name) and the attribute rows (order, id,
// value), in one read transaction. The attribute rows of one order follow
// each other; each goes to every place of its order in the list. Only the
// ids asked for are taken, without converting the others.
int LiesWerte(PtBase* base, const std::string& kopfSql, const std::string& attributSql,
              const std::function<void(PtStatement&)>& binde, const std::vector<int>& ids,
              const std::function<void(std::vector<VerarbAuftragWerte>&)>& ordne, std::vector<VerarbAuftragWerte>& out) {
  out.clear();
  if (int rc = EnsureSchema(base)) return rc;
  // One read transaction: the headers and attributes of one state.
  PtReadUnit lesen(base);
  auto stelle = [&ids](int id) {
    for (size_t k = 0; k < ids.size(); ++k)
      if (ids[k] == id) return static_cast<int>(k);
    return -1;
  };
  // The markings stand above the attribute rows of their ids.
  std::vector<std::pair<int64_t, std::pair<int, PtString>>> marken;
  {
    PtStatement kopf(*base, kopfSql);
    binde(kopf);
    while (kopf.Step()) {
      VerarbAuftragWerte& w = out.emplace_back();
      w.oid = kopf.Int(0);
      w.formular = static_cast<int>(kopf.Int(1));
      w.mandantNr = static_cast<unsigned long>(kopf.Int(2));
      w.status = static_cast<int>(kopf.Int(3));
      w.von = DtParse(kopf.Bytes(4));
      w.bis = DtParse(kopf.Bytes(5));
      w.name = kopf.Text(8);
      w.attribute.resize(ids.size());
      if (!kopf.IsNull(6))
        if (const int k = stelle(static_cast<int>(kopf.Int(6))); k >= 0)
          marken.push_back({w.oid, {k, kopf.Text(7)}});
    }
    if (const int rc = kopf.Error()) {
      out.clear();
      return rc;
    }
  }
  if (out.empty()) return 0;
  ordne(out);
  std::vector<std::pair<int64_t, size_t>> stellen;
  stellen.reserve(out.size());
  for (size_t i = 0; i < out.size(); ++i) stellen.emplace_back(out[i].oid, i);
  std::sort(stellen.begin(), stellen.end());
  auto orte = [&stellen](int64_t oid) {
    return std::equal_range(stellen.begin(), stellen.end(), std::pair<int64_t, size_t>(oid, 0),
                            [](const auto& a, const auto& b) { return a.first < b.first; });
  };
  PtStatement at(*base, attributSql);
  binde(at);
  auto von = stellen.end(), bis = stellen.end();
  int64_t oid = 0;
  bool erste = true;
  while (at.Step()) {
    if (erste || at.Int(0) != oid) {
      erste = false;
      oid = at.Int(0);
      std::tie(von, bis) = orte(oid);
    }
    if (von == bis) continue;
    const int k = stelle(static_cast<int>(at.Int(1)));
    if (k < 0) continue;
    const PtString wert = PtString::FromCp1252(at.Bytes(2));
    for (auto p = von; p != bis; ++p) out[p->second].attribute[static_cast<size_t>(k)] = wert;
  }
  if (const int rc = at.Error()) {
    out.clear();
    return rc;
  }
  for (auto& [markeOid, marke] : marken) {
    auto [mv, mb] = orte(markeOid);
    for (auto p = mv; p != mb; ++p) out[p->second].attribute[static_cast<size_t>(marke.first)] = marke.second;
  }
  return 0;
}

}  // namespace

VerarbAuftrag::VerarbAuftrag(PtBase* base) : PtObject(base) {}

std::unique_ptr<VerarbAuftrag> VerarbAuftrag::Load(PtBase* base, int64_t oid) {
  auto a = std::make_unique<VerarbAuftrag>(base);
  if (a->ReadFrom(oid) != 0) return nullptr;
  return a;
}

int VerarbAuftrag::Exists(PtBase* base, int64_t oid, bool& exists) {
  exists = false;
  if (int rc = EnsureSchema(base)) return rc;
  PtStatement st(*base, "SELECT 1 FROM verarb_auftrag WHERE oid = ?");
  st.Bind(1, static_cast<long long>(oid));
  exists = st.Step();
  return st.Error();
}

int VerarbAuftrag::Fehlende(PtBase* base, const std::vector<int64_t>& oids, std::vector<int64_t>& fehlend) {
  fehlend.clear();
  if (oids.empty()) return 0;
  if (int rc = EnsureSchema(base)) return rc;
  // The ids as one JSON array: one statement for any number of them.
  std::string liste = "[";
  for (int64_t oid : oids) liste += (liste.size() > 1 ? "," : "") + std::to_string(oid);
  liste += "]";
  PtStatement st(*base,
                 "SELECT value FROM json_each(?) WHERE NOT EXISTS(SELECT 1 FROM verarb_auftrag WHERE oid = value)");
  st.Bind(1, PtString(liste));
  std::vector<int64_t> gefunden;
  while (st.Step()) gefunden.push_back(st.Int(0));
  if (st.Error()) return st.Error();
  fehlend = std::move(gefunden);
  return 0;
}

int VerarbAuftrag::SetzeStatus(PtBase* base, const std::vector<int64_t>& oids, int status, int attributId,
                               const PtString& wert) {
  if (int rc = EnsureSchema(base)) return rc;
  // Within the caller's unit the rows are changed in it directly: a unit of
  // their own there (a savepoint) would copy every page they touch into a
  // journal of its own, a page per order.
  std::optional<PtStoreUnit> unit;
  if (!base->InUnit()) {
    unit.emplace(base);
    if (unit->Begun()) return unit->Begun();
  }
  // The value goes into the order's own row, where it stands above an
  // attribute row of its id: an attribute row would cost a page of the
  // database per order (its some 150 rows fill one), the row's columns only
  // a slot in a page it shares with its neighbours. A marking of another id
  // still there becomes its attribute row first.
  // An order without a marking of another id (the usual case) takes one
  // statement; only one with such a marking needs its row moved first.
  PtStatement frei(*base,
                   "UPDATE verarb_auftrag SET status = ?1, marke_id = ?2, marke_wert = ?3 WHERE oid = ?4 AND "
                   "(marke_id IS NULL OR marke_id = ?2)");
  for (int64_t oid : oids) {
    if (int rc = frei.BindAll(status, attributId, wert, static_cast<long long>(oid)).Run()) return rc;
    if (sqlite3_changes(base->Handle()) != 0) continue;
    PtStatement alt(*base,
                    "INSERT OR REPLACE INTO verarb_auftrag_attr(auftrag, id, wert) SELECT oid, marke_id, marke_wert "
                    "FROM verarb_auftrag WHERE oid = ? AND marke_id IS NOT NULL AND marke_id <> ?");
    if (int rc = alt.BindAll(static_cast<long long>(oid), attributId).Run()) return rc;
    PtStatement upd(*base, "UPDATE verarb_auftrag SET status = ?, marke_id = ?, marke_wert = ? WHERE oid = ?");
    if (int rc = upd.BindAll(status, attributId, wert, static_cast<long long>(oid)).Run()) return rc;
    if (sqlite3_changes(base->Handle()) == 0) return PtErrCode::NotFound;
  }
  return unit ? unit->Commit() : 0;
}

std::optional<Attribut> VerarbAuftrag::LiesKopf(const PtStatement& st) {
  SetOid(st.Int(0));
  m_nProjekt = static_cast<int>(st.Int(1));
  m_nFormular = static_cast<int>(st.Int(2));
  m_nMandantNr = static_cast<unsigned long>(st.Int(3));
  m_nStatus = static_cast<int>(st.Int(4));
  m_nJahr = static_cast<int>(st.Int(5));
  m_dtDatum = DtParse(st.Bytes(6));
  m_sName = st.Text(7);
  m_sGeber = st.Text(8);
  m_dtTermin = DtParse(st.Bytes(9));
  m_dtVon = DtParse(st.Bytes(10));
  m_dtBis = DtParse(st.Bytes(11));
  m_sGlobalRef = st.Text(12);
  m_sIdent = st.Text(13);
  m_bMarke = false;
  m_attribute.clear();
  m_kinder.clear();
  std::optional<Attribut> marke;
  if (!st.IsNull(14)) marke.emplace(static_cast<int>(st.Int(14)), st.Text(15));
  return marke;
}

void VerarbAuftrag::Gelesen(std::optional<Attribut> marke) {
  MerkeStand();
  if (marke) {
    // The next store writes it as the attribute row and clears the row's
    // columns, so that the attribute can be changed like any other again.
    SetAttribut(marke->first, marke->second);
    m_stand.geaendert.insert(marke->first);
    m_bMarke = true;
  }
}

int VerarbAuftrag::ReadFrom(int64_t oid) {
  PtBase* base = GetBase();
  if (int rc = EnsureSchema(base)) return rc;
  // The data is read again when it is asked for.
  m_daten.reset();
  m_bDatenGeaendert = false;
  m_verarb.reset();
  m_bVerarbGeaendert = false;
  static const std::string kKopf = "SELECT " + KopfSpalten("verarb_auftrag") + " FROM verarb_auftrag WHERE oid = ?";
  PtStatement st(*base, kKopf);
  st.Bind(1, static_cast<long long>(oid));
  if (!st.Step()) return st.Error() ? st.Error() : PtErrCode::NotFound;
  std::optional<Attribut> marke = LiesKopf(st);

  m_attribute.reserve(kAttributeVorab);
  PtStatement at(*base, "SELECT id, wert FROM verarb_auftrag_attr WHERE auftrag = ? ORDER BY id");
  at.Bind(1, static_cast<long long>(oid));
  while (at.Step()) m_attribute.emplace_back(static_cast<int>(at.Int(0)), PtString::FromCp1252(at.Bytes(1)));
  if (at.Error()) {
    m_stand = Stand();
    return at.Error();
  }

  PtStatement kt(*base, "SELECT kind FROM verarb_auftrag_kind WHERE auftrag = ? ORDER BY pos");
  kt.Bind(1, static_cast<long long>(oid));
  while (kt.Step()) m_kinder.push_back(kt.Int(0));
  if (kt.Error()) {
    m_stand = Stand();
    return kt.Error();
  }
  Gelesen(std::move(marke));
  return 0;
}

int VerarbAuftrag::LadeZusammen(PtBase* base, const Auswahl& auswahl, std::vector<std::unique_ptr<VerarbAuftrag>>& out) {
  out.clear();
  if (int rc = EnsureSchema(base)) return rc;
  // One read transaction: the headers, attributes and links of one state.
  PtReadUnit lesen(base);
  auto fehler = [&out](int rc) {
    out.clear();
    return rc;
  };
  struct Gelesen {
    std::unique_ptr<VerarbAuftrag> auftrag;
    std::optional<Attribut> marke;
  };
  std::vector<Gelesen> gelesen;
  PtStatement kopf(*base, auswahl.kopfSql);
  auswahl.binde(kopf);
  while (kopf.Step()) {
    auto a = std::make_unique<VerarbAuftrag>(base);
    std::optional<Attribut> marke = a->LiesKopf(kopf);
    gelesen.push_back({std::move(a), std::move(marke)});
  }
  if (kopf.Error()) return fehler(kopf.Error());
  if (gelesen.empty()) return 0;
  // Sorted here rather than by the query, which would sort the rows in a
  // table of its own.
  if (auswahl.nachOid)
    std::stable_sort(gelesen.begin(), gelesen.end(),
                     [](const Gelesen& a, const Gelesen& b) { return a.auftrag->GetOid() < b.auftrag->GetOid(); });
  // Where each order stands in the list, by object id (an order twice among
  // the children of one order stands there twice).
  std::vector<std::pair<int64_t, size_t>> stellen;
  stellen.reserve(gelesen.size());
  for (size_t i = 0; i < gelesen.size(); ++i) stellen.emplace_back(gelesen[i].auftrag->GetOid(), i);
  std::sort(stellen.begin(), stellen.end());
  // The rows of one order follow each other, by id or position: each
  // order's rows are gathered, then handed to the order (to each place it
  // has in the list).
  std::string gelesenIds;
  if (auswahl.nachGelesenen) {
    gelesenIds = "[";
    for (const auto& [oid, stelle] : stellen) {
      if (gelesenIds.size() > 1) gelesenIds += ',';
      gelesenIds += std::to_string(oid);
    }
    gelesenIds += ']';
  }
  auto verteile = [&](const std::string& sql, auto& zeilen, auto&& lies, auto&& ablegen) {
    PtStatement st(*base, sql);
    if (auswahl.nachGelesenen)
      st.Bind(1, PtString::FromCp1252(gelesenIds));
    else
      auswahl.binde(st);
    auto von = stellen.end(), bis = stellen.end();  // the places of the order
    auto weiter = [&] {
      if (!zeilen.empty())
        for (auto p = von; p != bis; ++p) ablegen(*gelesen[p->second].auftrag, p + 1 == bis);
      zeilen.clear();
    };
    int64_t oid = 0;
    bool erste = true;
    while (st.Step()) {
      if (erste || st.Int(0) != oid) {
        weiter();
        erste = false;
        oid = st.Int(0);
        std::tie(von, bis) = std::equal_range(stellen.begin(), stellen.end(), std::pair<int64_t, size_t>(oid, 0),
                                              [](const auto& a, const auto& b) { return a.first < b.first; });
      }
      if (von != bis) lies(st);
    }
    if (st.Error()) return st.Error();
    weiter();
    return 0;
  };
  // An order's attributes go into its block at once, at their number. Rows
  // of an order met once more (the same order twice among children) go in
  // by their id, each id once.
  std::vector<Attribut> attribute;
  auto dazu = [&attribute](std::vector<Attribut>& block, bool verschieben) {
    const bool leer = block.empty();
    if (verschieben)
      block.insert(block.end(), std::make_move_iterator(attribute.begin()), std::make_move_iterator(attribute.end()));
    else
      block.insert(block.end(), attribute.begin(), attribute.end());
    if (leer) return;
    auto vor = [](const Attribut& a, const Attribut& b) { return a.first < b.first; };
    std::stable_sort(block.begin(), block.end(), vor);
    block.erase(std::unique(block.begin(), block.end(),
                            [](const Attribut& a, const Attribut& b) { return a.first == b.first; }),
                block.end());
  };
  if (int rc = verteile(
          auswahl.attributSql, attribute,
          [&](const PtStatement& st) {
            attribute.emplace_back(static_cast<int>(st.Int(1)), PtString::FromCp1252(st.Bytes(2)));
          },
          [&](VerarbAuftrag& a, bool letzte) { dazu(a.m_attribute, letzte); }))
    return fehler(rc);
  std::vector<int64_t> kinder;
  if (int rc = verteile(
          auswahl.kindSql, kinder, [&](const PtStatement& st) { kinder.push_back(st.Int(1)); },
          [&](VerarbAuftrag& a, bool) { a.m_kinder.assign(kinder.begin(), kinder.end()); }))
    return fehler(rc);
  out.reserve(gelesen.size());
  for (Gelesen& g : gelesen) {
    g.auftrag->Gelesen(std::move(g.marke));
    out.push_back(std::move(g.auftrag));
  }
  return 0;
}

int VerarbAuftrag::LadeKinder(PtBase* base, int64_t oid, std::vector<std::unique_ptr<VerarbAuftrag>>& kinder) {
  static const std::string kKopf = "SELECT " + KopfSpalten("v") +
                                   " FROM verarb_auftrag_kind k JOIN verarb_auftrag v ON v.oid = k.kind WHERE "
                                   "k.auftrag = ? ORDER BY k.pos";
  Auswahl auswahl{kKopf,
                  "SELECT a.auftrag, a.id, a.wert FROM verarb_auftrag_kind k JOIN verarb_auftrag_attr a ON "
                  "a.auftrag = k.kind WHERE k.auftrag = ?",
                  "SELECT auftrag, kind FROM verarb_auftrag_kind WHERE auftrag IN (SELECT kind FROM "
                  "verarb_auftrag_kind WHERE auftrag = ?) ORDER BY auftrag, pos",
                  [oid](PtStatement& st) { st.Bind(1, static_cast<long long>(oid)); }, false};
  return LadeZusammen(base, auswahl, kinder);
}

int VerarbAuftrag::LadeKinderWerte(PtBase* base, int64_t oid, const std::vector<int>& attributIds,
                                   std::vector<VerarbAuftragWerte>& kinder) {
  return LiesWerte(
      base,
      "SELECT v.oid, v.formular, v.mandant_nr, v.status, v.von, v.bis, v.marke_id, v.marke_wert, v.name FROM "
      "verarb_auftrag_kind k JOIN verarb_auftrag v ON v.oid = k.kind WHERE k.auftrag = ? ORDER BY k.pos",
      "SELECT a.auftrag, a.id, a.wert FROM verarb_auftrag_kind k JOIN verarb_auftrag_attr a ON a.auftrag = k.kind "
      "WHERE k.auftrag = ?",
      [oid](PtStatement& st) { st.Bind(1, static_cast<long long>(oid)); }, attributIds,
      [](std::vector<VerarbAuftragWerte>&) {}, kinder);
}

int VerarbAuftrag::Load(PtBase* base, int64_t oid, std::unique_ptr<VerarbAuftrag>& auftrag) {
  auftrag = std::make_unique<VerarbAuftrag>(base);
  const int rc = auftrag->ReadFrom(oid);
  if (rc != 0) auftrag.reset();
  return rc;
}

void VerarbAuftrag::MerkeStand() {
  m_stand.gueltig = true;
  m_stand.oid = GetOid();
  m_stand.abbrueche = GetBase()->UnitAborts();
  m_stand.geaendert.clear();
  m_stand.kinder = m_stand.kinderAb = m_kinder.size();
}

int VerarbAuftrag::Refresh() { return IsStored() ? ReadFrom(GetOid()) : PtErrCode::NotFound; }

int VerarbAuftrag::Store() {
  PtBase* base = GetBase();
  if (int rc = EnsureSchema(base)) return rc;
  // An order whose object id was given ahead has no rows yet: it is new.
  bool isNew = !IsStored() || m_bOhneZeilen;
  // The database gives every new order its identifier text, which the
  // message records carry.
  bool neueKennung = isNew && m_sIdent.IsEmpty();
  if (neueKennung) m_sIdent = NeueKennung();
  int rc = StoreRows(isNew);
  // A failed first store leaves the order unstored: its object id was rolled
  // back with the unit and must not be used again.
  if (rc != 0 && isNew) {
    SetOid(0);
    if (neueKennung) m_sIdent.Empty();
  }
  m_bOhneZeilen = false;
  return rc;
}

int VerarbAuftrag::VergibOid() {
  if (IsStored()) return 0;
  if (int rc = EnsureSchema(GetBase())) return rc;
  if (int rc = AssignOid()) return rc;
  m_bOhneZeilen = true;
  return 0;
}

int VerarbAuftrag::StoreRows(bool neu) {
  PtBase* base = GetBase();
  PtStoreUnit unit(base);
  if (unit.Begun()) return unit.Begun();
  if (int rc = AssignOid()) return rc;
  long long oid = GetOid();
  bool alle = neu || !m_stand.gueltig || m_stand.oid != oid || m_stand.abbrueche != base->UnitAborts();
  bool einfuegen = neu;
  if (!neu) {
    // A marking this order read is written as its attribute row below.
    PtStatement upd(*base, m_bMarke ? "UPDATE verarb_auftrag SET projekt = ?2, formular = ?3, mandant_nr = ?4, "
                                      "status = ?5, jahr = ?6, datum = ?7, name = ?8, geber = ?9, termin = ?10, "
                                      "von = ?11, bis = ?12, global_ref = ?13, ident = ?14, marke_id = NULL, "
                                      "marke_wert = NULL WHERE oid = ?1"
                                    : "UPDATE verarb_auftrag SET projekt = ?2, formular = ?3, mandant_nr = ?4, "
                                      "status = ?5, jahr = ?6, datum = ?7, name = ?8, geber = ?9, termin = ?10, "
                                      "von = ?11, bis = ?12, global_ref = ?13, ident = ?14 WHERE oid = ?1");
    upd.BindAll(oid, m_nProjekt, m_nFormular, m_nMandantNr, m_nStatus, m_nJahr, DtText(m_dtDatum), m_sName,
                m_sGeber, DtText(m_dtTermin), DtText(m_dtVon), DtText(m_dtBis), m_sGlobalRef, m_sIdent);
    if (int rc = upd.Run()) return rc;
    // An order whose rows are gone: everything is written.
    einfuegen = sqlite3_changes(base->Handle()) == 0;
    alle = alle || einfuegen;
  }
  if (einfuegen) {
    PtStatement ins(*base,
                    "INSERT INTO verarb_auftrag(oid, projekt, formular, mandant_nr, status, jahr, datum, name, geber, "
                    "termin, von, bis, global_ref, ident) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    ins.BindAll(oid, m_nProjekt, m_nFormular, m_nMandantNr, m_nStatus, m_nJahr, DtText(m_dtDatum), m_sName, m_sGeber,
                DtText(m_dtTermin), DtText(m_dtVon), DtText(m_dtBis), m_sGlobalRef, m_sIdent);
    if (int rc = ins.Run()) return rc;
  }
  if (int rc = StoreAttribute(alle, neu)) return rc;
  if (int rc = StoreKinder(alle, neu)) return rc;
  if (int rc = StoreDaten(alle)) return rc;
  if (int rc = StoreVerarb(alle)) return rc;
  if (int rc = unit.Commit()) return rc;
  MerkeStand();
  m_bMarke = false;
  m_bDatenGeaendert = false;
  m_bVerarbGeaendert = false;
  return 0;
}

int VerarbAuftrag::StoreDaten(bool alle) {
  if (!m_bDatenGeaendert && !(alle && m_daten)) return 0;
  PtBase* base = GetBase();
  const long long oid = GetOid();
  if (!m_daten || m_daten->empty())
    return PtStatement(*base, "DELETE FROM verarb_auftrag_dat WHERE auftrag = ?").Bind(1, oid).Run();
  return PtStatement(*base, "INSERT OR REPLACE INTO verarb_auftrag_dat(auftrag, daten) VALUES(?,?)")
      .Bind(1, oid)
      .BindBlob(2, *m_daten)
      .Run();
}

int VerarbAuftrag::GetDaten(std::string& daten) const {
  daten.clear();
  if (!m_daten) {
    if (!IsStored()) return 0;
    PtBase* base = GetBase();
    if (int rc = EnsureSchema(base)) return rc;
    PtStatement st(*base, "SELECT daten FROM verarb_auftrag_dat WHERE auftrag = ?");
    st.Bind(1, static_cast<long long>(GetOid()));
    std::string gelesen;
    if (st.Step()) gelesen.assign(st.Blob(0));
    if (st.Error()) return st.Error();
    m_daten = std::move(gelesen);
  }
  daten = *m_daten;
  return 0;
}

void VerarbAuftrag::SetDaten(std::string daten) {
  m_daten = std::move(daten);
  m_bDatenGeaendert = true;
}

int VerarbAuftrag::StoreVerarb(bool alle) {
  if (!m_bVerarbGeaendert && !(alle && m_verarb && *m_verarb)) return 0;
  PtBase* base = GetBase();
  const long long oid = GetOid();
  if (!m_verarb || !*m_verarb)
    return PtStatement(*base, "DELETE FROM verarb_auftrag_verarb WHERE auftrag = ?").Bind(1, oid).Run();
  const VerarbDaten& v = **m_verarb;
  return PtStatement(*base,
                     "INSERT OR REPLACE INTO verarb_auftrag_verarb(auftrag, art, dokument, puffer, wert) "
                     "VALUES(?,?,?,?,?)")
      .Bind(1, oid)
      .Bind(2, static_cast<long long>(v.art))
      .BindBlob(3, v.dokument)
      .BindBlob(4, v.puffer)
      .Bind(5, static_cast<long long>(v.wert))
      .Run();
}

int VerarbAuftrag::GetVerarb(std::optional<VerarbDaten>& verarb) const {
  verarb.reset();
  if (!m_verarb) {
    if (!IsStored()) return 0;
    PtBase* base = GetBase();
    if (int rc = EnsureSchema(base)) return rc;
    PtStatement st(*base, "SELECT art, dokument, puffer, wert FROM verarb_auftrag_verarb WHERE auftrag = ?");
    st.Bind(1, static_cast<long long>(GetOid()));
    std::optional<VerarbDaten> gelesen;
    if (st.Step())
      gelesen = VerarbDaten{static_cast<int>(st.Int(0)), std::string(st.Blob(1)), std::string(st.Blob(2)),
                            static_cast<int>(st.Int(3))};
    if (st.Error()) return st.Error();
    m_verarb = std::move(gelesen);
  }
  verarb = *m_verarb;
  return 0;
}

void VerarbAuftrag::SetVerarb(VerarbDaten verarb) {
  m_verarb = std::optional<VerarbDaten>(std::move(verarb));
  m_bVerarbGeaendert = true;
}

int VerarbAuftrag::StoreAttribute(bool alle, bool neu) {
  PtBase* base = GetBase();
  long long oid = GetOid();
  std::vector<const Attribut*> zeilen;
  zeilen.reserve(m_attribute.size());
  if (alle) {
    // A new order's object id is fresh: no rows of it can exist.
    if (!neu)
      if (int rc = PtStatement(*base, "DELETE FROM verarb_auftrag_attr WHERE auftrag = ?").Bind(1, oid).Run())
        return rc;
    for (const Attribut& a : m_attribute) zeilen.push_back(&a);
    return SchreibeAttribute(*base, oid, zeilen);
  }
  for (int id : m_stand.geaendert)
    if (auto it = Position(m_attribute, id); it != m_attribute.end() && it->first == id) zeilen.push_back(&*it);
  if (int rc = SchreibeAttribute(*base, oid, zeilen)) return rc;
  return 0;
}

int VerarbAuftrag::StoreKinder(bool alle, bool neu) {
  PtBase* base = GetBase();
  long long oid = GetOid();
  // Links before the first removed position stay; from there on they are
  // written again (after an added child: one row).
  const size_t ab = alle ? 0 : std::min(m_stand.kinderAb, m_stand.kinder);
  if (alle ? !neu : ab < m_stand.kinder) {
    if (int rc = PtStatement(*base, "DELETE FROM verarb_auftrag_kind WHERE auftrag = ? AND pos >= ?")
                     .BindAll(oid, static_cast<long long>(ab))
                     .Run())
      return rc;
  }
  PtStatement kid(*base, "INSERT INTO verarb_auftrag_kind(auftrag, pos, kind) VALUES(?,?,?)");
  for (size_t i = ab; i < m_kinder.size(); ++i)
    if (int rc = kid.BindAll(oid, static_cast<long long>(i), static_cast<long long>(m_kinder[i])).Run()) return rc;
  return 0;
}

int VerarbAuftrag::Delete() {
  if (!IsStored()) return 0;
  if (int rc = Loesche(GetBase(), GetOid())) return rc;
  m_stand = Stand();
  SetStateBits(PtState::Deleted);
  return 0;
}

int VerarbAuftrag::Loesche(PtBase* base, int64_t oid) {
  if (int rc = EnsureSchema(base)) return rc;
  PtStoreUnit unit(base);
  if (unit.Begun()) return unit.Begun();
  for (const char* sql : {"DELETE FROM verarb_auftrag_attr WHERE auftrag = ?",
                          "DELETE FROM verarb_auftrag_dat WHERE auftrag = ?",
                          "DELETE FROM verarb_auftrag_verarb WHERE auftrag = ?",
                          "DELETE FROM verarb_auftrag_kind WHERE auftrag = ? OR kind = ?",
                          "DELETE FROM verarb_auftrag WHERE oid = ?"}) {
    PtStatement st(*base, sql);
    st.Bind(1, oid);
    if (std::string_view(sql).find("OR kind") != std::string_view::npos) st.Bind(2, oid);
    if (int rc = st.Run()) return rc;
  }
  return unit.Commit();
}

const PtString* VerarbAuftrag::Finde(int id) const {
  auto it = Position(m_attribute, id);
  return it != m_attribute.end() && it->first == id ? &it->second : nullptr;
}

PtString VerarbAuftrag::GetAttribut(int id) const {
  const PtString* p = Finde(id);
  return p ? *p : PtString();
}

void VerarbAuftrag::SetAttribut(int id, const PtString& value) {
  auto it = Position(m_attribute, id);
  if (it != m_attribute.end() && it->first == id) {
    if (it->second == value) return;
    it->second = value;
  } else {
    m_attribute.emplace(it, id, value);
  }
  // Before the first store every attribute is written anyway.
  if (m_stand.gueltig) m_stand.geaendert.insert(id);
}

std::vector<PtString> VerarbAuftrag::GetAttributEntries() const {
  std::vector<PtString> out;
  for (const auto& [id, value] : m_attribute) out.push_back(PtString(id) + "=" + value);
  return out;
}

bool VerarbAuftrag::DelKind(int pos) {
  if (pos < 0 || pos >= static_cast<int>(m_kinder.size())) return false;
  m_kinder.erase(m_kinder.begin() + pos);
  m_stand.kinderAb = std::min(m_stand.kinderAb, static_cast<size_t>(pos));
  return true;
}

namespace {
// The columns of a Kopf with the attributes of the ids (an order's marking
// standing above its attribute row), whose ids are bound by BindeKopf.
std::string KopfSpaltenMit(const std::vector<int>& attributIds) {
  std::string spalten = "verarb_auftrag.oid, formular, datum, status";
  for (size_t i = 0; i < attributIds.size(); ++i)
    spalten += ", CASE WHEN marke_id = ? THEN marke_wert ELSE (SELECT wert FROM verarb_auftrag_attr WHERE "
               "auftrag = verarb_auftrag.oid AND id = ?) END";
  return spalten;
}
int BindeKopf(PtStatement& st, int i, const std::vector<int>& attributIds) {
  for (int id : attributIds) {
    st.Bind(++i, id);
    st.Bind(++i, id);
  }
  return i;
}
// The Kopf of a row of KopfSpaltenMit's columns from column ab on.
VerarbAuftragQuery::Kopf LiesKopfMit(const PtStatement& st, int ab, size_t attribute) {
  VerarbAuftragQuery::Kopf k;
  k.oid = st.Int(ab);
  k.formular = static_cast<int>(st.Int(ab + 1));
  k.datum = DtParse(st.Bytes(ab + 2));
  k.status = static_cast<int>(st.Int(ab + 3));
  for (size_t a = 0; a < attribute; ++a) k.attribute.push_back(st.Text(ab + 4 + static_cast<int>(a)));
  return k;
}
// The order's day as the range of the stored texts that start with it: from
// the day to the day with its last digit one higher (compared bytewise), so
// that the index serves.
std::pair<PtString, PtString> TagesBereich(const PtDate& tag) {
  const PtString von = tag.ToCompact();
  std::string bis = von.Bytes();
  if (!bis.empty()) ++bis.back();
  return {von, PtString::FromCp1252(bis)};
}
}  // namespace

std::string VerarbAuftragQuery::Sql(const std::string& spalten, bool ordnen) const {
  // Only fixed column names go into the text; every value is bound.
  std::string sql = "SELECT " + spalten + " FROM verarb_auftrag WHERE 1=1";
  if (m_projekt) sql += " AND projekt = ?";
  if (m_formular) sql += " AND formular = ?";
  if (!m_formulare.empty()) {
    sql += " AND formular IN (?";
    for (size_t i = 1; i < m_formulare.size(); ++i) sql += ", ?";
    sql += ")";
  }
  if (m_mandantNr) sql += " AND mandant_nr = ?";
  if (m_status) sql += " AND status = ?";
  const auto liste = [&sql](const char* bedingung, const std::vector<int>& werte) {
    if (werte.empty()) return;
    sql += bedingung;
    for (size_t i = 1; i < werte.size(); ++i) sql += ", ?";
    sql += ")";
  };
  liste(" AND status IN (?", m_statusIn);
  liste(" AND status NOT IN (?", m_statusNichtIn);
  if (m_jahr) sql += " AND jahr = ?";
  if (m_datum) sql += " AND datum = ?";
  // The day as a range of the stored texts, so that the index serves.
  if (m_datumTag) sql += " AND datum >= ? AND datum < ?";
  if (m_name) sql += " AND name = ?";
  if (m_geber) sql += " AND geber = ?";
  if (m_termin) sql += " AND termin = ?";
  if (m_globalRef) sql += " AND global_ref = ?";
  // From the child's index: the parents, not every order of the other
  // conditions.
  if (m_kind) sql += " AND oid IN (SELECT auftrag FROM verarb_auftrag_kind WHERE kind = ?)";
  // An order's marking stands above its attribute row of that id.
  for (size_t i = 0; i < m_attribute.size(); ++i)
    sql += " AND (CASE WHEN marke_id = ? THEN marke_wert = ? ELSE EXISTS(SELECT 1 FROM verarb_auftrag_attr a "
           "WHERE a.auftrag = verarb_auftrag.oid AND a.id = ? AND a.wert = ?) END)";
  if (!m_ohneEltern.empty()) {
    sql += " AND NOT EXISTS(SELECT 1 FROM verarb_auftrag_kind k JOIN verarb_auftrag p ON p.oid = k.auftrag "
           "WHERE k.kind = verarb_auftrag.oid AND p.formular IN (?";
    for (size_t i = 1; i < m_ohneEltern.size(); ++i) sql += ", ?";
    sql += "))";
  }
  if (ordnen) sql += " ORDER BY oid";
  return sql;
}

int VerarbAuftragQuery::Binde(PtStatement& st, int i) const {
  if (m_projekt) st.Bind(++i, *m_projekt);
  if (m_formular) st.Bind(++i, *m_formular);
  for (int formular : m_formulare) st.Bind(++i, formular);
  if (m_mandantNr) st.Bind(++i, *m_mandantNr);
  if (m_status) st.Bind(++i, *m_status);
  for (int status : m_statusIn) st.Bind(++i, status);
  for (int status : m_statusNichtIn) st.Bind(++i, status);
  if (m_jahr) st.Bind(++i, *m_jahr);
  if (m_datum) st.Bind(++i, DtText(*m_datum));
  if (m_datumTag) {
    const auto [von, bis] = TagesBereich(*m_datumTag);
    st.Bind(++i, von);
    st.Bind(++i, bis);
  }
  if (m_name) st.Bind(++i, *m_name);
  if (m_geber) st.Bind(++i, *m_geber);
  if (m_termin) st.Bind(++i, DtText(*m_termin));
  if (m_globalRef) st.Bind(++i, *m_globalRef);
  if (m_kind) st.Bind(++i, static_cast<long long>(*m_kind));
  for (const auto& [id, value] : m_attribute)
    for (int mal = 0; mal < 2; ++mal) {
      st.Bind(++i, id);
      st.Bind(++i, value);
    }
  for (int formular : m_ohneEltern) st.Bind(++i, formular);
  return i;
}

std::string VerarbAuftragQuery::AttributSql() const {
  std::string sql = Sql("verarb_auftrag.oid, a.id, a.wert", false);
  const std::string von = " FROM verarb_auftrag ";
  sql.replace(sql.find(von), von.size(),
              " FROM verarb_auftrag JOIN verarb_auftrag_attr a ON a.auftrag = verarb_auftrag.oid ");
  return sql;
}

int VerarbAuftragQuery::Run(PtBase* base, std::vector<int64_t>& out) const {
  out.clear();
  if (int rc = EnsureSchema(base)) return rc;
  PtStatement st(*base, Sql("oid"));
  Binde(st, 0);
  while (st.Step()) out.push_back(st.Int(0));
  if (st.Error()) out.clear();
  return st.Error();
}

int VerarbAuftragQuery::Gibt(PtBase* base, bool& ja) const {
  ja = false;
  if (int rc = EnsureSchema(base)) return rc;
  PtStatement st(*base, Sql("1", false) + " LIMIT 1");
  Binde(st, 0);
  ja = st.Step();
  return st.Error();
}

int VerarbAuftragQuery::Lade(PtBase* base, std::vector<std::unique_ptr<VerarbAuftrag>>& auftraege) const {
  // The attribute rows and the links by the ids of the orders read (the
  // conditions are not weighed again for each), each order's links in the
  // order of their positions.
  VerarbAuftrag::Auswahl a{Sql(KopfSpalten("verarb_auftrag"), false),
                           "SELECT auftrag, id, wert FROM verarb_auftrag_attr WHERE auftrag IN (SELECT value FROM "
                           "json_each(?1)) ORDER BY auftrag, id",
                           "SELECT auftrag, kind FROM verarb_auftrag_kind WHERE auftrag IN (SELECT value FROM "
                           "json_each(?1)) ORDER BY auftrag, pos",
                           [this](PtStatement& st) { Binde(st, 0); }, true, true};
  return VerarbAuftrag::LadeZusammen(base, a, auftraege);
}

int VerarbAuftragQuery::LadeWerte(PtBase* base, const std::vector<int>& attributIds,
                                  std::vector<VerarbAuftragWerte>& werte) const {
  // By form as asked for, then by object id: sorted here rather than by the
  // query, which would sort the rows in a table of its own.
  auto ordne = [this](std::vector<VerarbAuftragWerte>& w) {
    auto rang = [this](int formular) {
      return static_cast<size_t>(std::find(m_formulare.begin(), m_formulare.end(), formular) - m_formulare.begin());
    };
    std::sort(w.begin(), w.end(), [&rang](const VerarbAuftragWerte& a, const VerarbAuftragWerte& b) {
      const size_t ra = rang(a.formular), rb = rang(b.formular);
      return ra != rb ? ra < rb : a.oid < b.oid;
    });
  };
  return LiesWerte(base, Sql("oid, formular, mandant_nr, status, von, bis, marke_id, marke_wert, name", false),
                   AttributSql(), [this](PtStatement& st) { Binde(st, 0); }, attributIds, ordne, werte);
}

int VerarbAuftragQuery::Run(PtBase* base, const std::vector<int>& attributIds, std::vector<Kopf>& out) const {
  out.clear();
  if (int rc = EnsureSchema(base)) return rc;
  PtStatement st(*base, Sql(KopfSpaltenMit(attributIds)));
  Binde(st, BindeKopf(st, 0, attributIds));
  while (st.Step()) out.push_back(LiesKopfMit(st, 0, attributIds.size()));
  if (st.Error()) out.clear();
  return st.Error();
}

int VerarbAuftragQuery::RunJe(PtBase* base, const std::vector<Variante>& varianten, const std::vector<int>& attributIds,
                              std::vector<VariantenKopf>& out) const {
  out.clear();
  if (varianten.empty()) return 0;
  if (int rc = EnsureSchema(base)) return rc;
  // A fixed number of variants per statement, those left over bound to
  // null (they find nothing): one of three texts for every list (a form
  // alone, a short list, a window), each prepared once per connection. The
  // variants are the outer loop (CROSS JOIN keeps them there), each looked
  // up by the index of project, form, client and name, so that the cost
  // follows the variants, not the stored orders.
  const auto text = [&](size_t je) {
    std::string sql = "WITH q(q_nr, q_formular, q_name, q_jahr, q_von, q_bis) AS (VALUES ";
    for (size_t i = 0; i < je; ++i) sql += i ? ", (?, ?, ?, ?, ?, ?)" : "(?, ?, ?, ?, ?, ?)";
    sql += ") " + Sql("q_nr, " + KopfSpaltenMit(attributIds), false);
    const std::string von = " FROM verarb_auftrag WHERE 1=1";
    sql.replace(sql.find(von), von.size(),
                " FROM q CROSS JOIN verarb_auftrag WHERE formular = q_formular AND name = q_name AND (q_jahr IS "
                "NULL OR (jahr = q_jahr AND datum >= q_von AND datum < q_bis))");
    return sql + " ORDER BY q_nr, verarb_auftrag.oid";
  };
  for (size_t ab = 0; ab < varianten.size();) {
    const size_t rest = varianten.size() - ab;
    const size_t je = rest <= 2 ? 2 : rest <= 16 ? 16 : 128;
    PtStatement st(*base, text(je));
    int i = 0;
    for (size_t nr = ab; nr < ab + je; ++nr) {
      if (nr >= varianten.size()) {
        for (int spalte = 0; spalte < 6; ++spalte) st.BindNull(++i);
        continue;
      }
      const Variante& v = varianten[nr];
      st.Bind(++i, static_cast<long long>(nr));
      st.Bind(++i, v.formular);
      st.Bind(++i, v.name);
      if (v.jahr && v.tag) {
        const auto [tagVon, tagBis] = TagesBereich(*v.tag);
        st.Bind(++i, *v.jahr);
        st.Bind(++i, tagVon);
        st.Bind(++i, tagBis);
      } else {
        for (int spalte = 0; spalte < 3; ++spalte) st.BindNull(++i);
      }
    }
    Binde(st, BindeKopf(st, i, attributIds));
    while (st.Step()) out.push_back({static_cast<size_t>(st.Int(0)), LiesKopfMit(st, 1, attributIds.size())});
    if (st.Error()) {
      out.clear();
      return st.Error();
    }
    ab += je;
  }
  return 0;
}

Auslagerung::Auslagerung(PtBase* globalBase) : PtObject(globalBase) {}

std::unique_ptr<Auslagerung> Auslagerung::FindByGlobalRef(PtBase* globalBase, const PtString& ref) {
  if (EnsureGlobalSchema(globalBase)) return nullptr;
  PtStatement st(*globalBase, "SELECT oid, ref_base, ref_oid FROM auslagerung WHERE global_ref = ?");
  st.Bind(1, ref);
  if (!st.Step()) return nullptr;
  auto a = std::make_unique<Auslagerung>(globalBase);
  a->SetOid(st.Int(0));
  a->m_sGlobalRef = ref;
  a->m_sRefBase = st.Text(1);
  a->m_nRefOid = st.Int(2);
  return a;
}

int Auslagerung::Store() {
  PtBase* base = GetBase();
  if (int rc = EnsureGlobalSchema(base)) return rc;
  bool isNew = !IsStored();
  if (int rc = AssignOid()) return rc;
  PtStatement st(*base, isNew ? "INSERT INTO auslagerung(oid, global_ref, ref_base, ref_oid) VALUES(?,?,?,?)"
                              : "UPDATE auslagerung SET global_ref = ?2, ref_base = ?3, ref_oid = ?4 WHERE oid = ?1");
  st.BindAll(static_cast<long long>(GetOid()), m_sGlobalRef, m_sRefBase, static_cast<long long>(m_nRefOid));
  int rc = st.Run();
  if (rc != 0 && isNew) SetOid(0);
  return rc;
}

void Auslagerung::SetReferenz(unsigned long mandantNr, const PtObject& record) {
  m_sRefBase = MandantText(mandantNr);
  m_nRefOid = record.GetOid();
}

PtString Auslagerung::MandantText(unsigned long mandantNr) { return PtString(mandantNr); }

bool Auslagerung::GetMandantNr(unsigned long& nr) const {
  const std::string& text = m_sRefBase.Bytes();
  if (text.empty() || text.size() > 10 ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  nr = std::stoul(text);
  return true;
}

int Auslagerung::Delete() {
  if (!IsStored()) return 0;
  if (int rc = EnsureGlobalSchema(GetBase())) return rc;
  return PtStatement(*GetBase(), "DELETE FROM auslagerung WHERE oid = ?").Bind(1, static_cast<long long>(GetOid())).Run();
}

int Auslagerung::TrageNach(PtBase* globalBase, const PtString& ref, const PtString& refBase, int64_t refOid) {
  if (int rc = EnsureGlobalSchema(globalBase)) return rc;
  const int64_t oid = globalBase->NewOid();
  if (oid <= 0) return PtErrCode::Error;
  return PtStatement(*globalBase,
                     "INSERT INTO auslagerung(oid, global_ref, ref_base, ref_oid) VALUES(?,?,?,?) "
                     "ON CONFLICT(global_ref) DO NOTHING")
      .BindAll(static_cast<long long>(oid), ref, refBase, static_cast<long long>(refOid))
      .Run();
}

int Auslagerung::Entferne(PtBase* globalBase, const PtString& ref) {
  if (int rc = EnsureGlobalSchema(globalBase)) return rc;
  return PtStatement(*globalBase, "DELETE FROM auslagerung WHERE global_ref = ?").Bind(1, ref).Run();
}

int Auslagerung::Refresh() {
  if (!IsStored()) return PtErrCode::NotFound;
  if (int rc = EnsureGlobalSchema(GetBase())) return rc;
  PtStatement st(*GetBase(), "SELECT global_ref, ref_base, ref_oid FROM auslagerung WHERE oid = ?");
  st.Bind(1, static_cast<long long>(GetOid()));
  if (!st.Step()) return PtErrCode::NotFound;
  m_sGlobalRef = st.Text(0);
  m_sRefBase = st.Text(1);
  m_nRefOid = st.Int(2);
  return 0;
}

int AuslagerungQuery::Run(PtBase* globalBase, std::vector<int64_t>& out) const {
  out.clear();
  if (int rc = EnsureGlobalSchema(globalBase)) return rc;
  std::string sql = "SELECT oid FROM auslagerung";
  if (m_globalRef) sql += " WHERE global_ref = ?";
  sql += " ORDER BY oid";
  PtStatement st(*globalBase, sql);
  if (m_globalRef) st.Bind(1, *m_globalRef);
  while (st.Step()) out.push_back(st.Int(0));
  if (st.Error()) out.clear();
  return st.Error();
}
