#pragma once
// The stored-forms schema: the stored-form record ZmvFormular with its maps
// and its note reference, the set of all stored forms of a database, the
// loaded lists and the queries over them.
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "objdb/ptdate.h"
#include "objdb/ptobject.h"
#include "objdb/ptseiten.h"
#include "objdb/ptstring.h"
#include "stammkern/notiz.h"

// Maps keyed by 16-bit numbers, as the record carries them: the entries in
// key order in one block, so that a record read from its rows (which come
// in key order) appends each entry instead of allocating one node per value.
template <typename V>
class CMapWordTo {
 public:
  using Eintrag = std::pair<uint16_t, V>;
  bool Lookup(uint16_t key, V& value) const {
    auto it = Finde(key);
    if (it == m_map.end() || it->first != key) return false;
    value = it->second;
    return true;
  }
  void SetAt(uint16_t key, V value) {
    if (m_map.empty() || m_map.back().first < key) {
      m_map.emplace_back(key, std::move(value));
      return;
    }
    auto it = Finde(key);
    if (it != m_map.end() && it->first == key)
      it->second = std::move(value);
    else
      m_map.emplace(it, key, std::move(value));
  }
  bool RemoveKey(uint16_t key) {
    auto it = Finde(key);
    if (it == m_map.end() || it->first != key) return false;
    m_map.erase(it);
    return true;
  }
  void RemoveAll() { m_map.clear(); }
  int GetCount() const { return static_cast<int>(m_map.size()); }
  // The entries in key order.
  const std::vector<Eintrag>& Entries() const { return m_map; }

 private:
  typename std::vector<Eintrag>::const_iterator Finde(uint16_t key) const {
    return std::lower_bound(m_map.begin(), m_map.end(), key, [](const Eintrag& e, uint16_t k) { return e.first < k; });
  }
  typename std::vector<Eintrag>::iterator Finde(uint16_t key) {
    return std::lower_bound(m_map.begin(), m_map.end(), key, [](const Eintrag& e, uint16_t k) { return e.first < k; });
  }
  std::vector<Eintrag> m_map;
};
using CMapWordToString = CMapWordTo<PtString>;
using CMapWordToDWord = CMapWordTo<uint32_t>;
using CMapWordToDate = CMapWordTo<PtDate>;

class ZmvFormular : public PtObject {
 public:
  // A new record (not stored yet), created today.
  explicit ZmvFormular(PtBase* base);
  // A record about to be read from a row: the row brings its creation date,
  // so the clock is not read for it.
  struct FromRow {};
  ZmvFormular(PtBase* base, FromRow);
  static std::shared_ptr<ZmvFormular> Load(PtBase* base, int64_t oid);

  // The record with its maps; a stored record whose row this object knows
  // has the columns written that changed since (only their indexes
  // touched).
  [[nodiscard]] int Store() override;
  // Gives a new record its object id before its first store, so that a
  // record of the same unit (its note) gets the next one and the first
  // store can refer to it; the row is written by the next Store, which must
  // follow in that unit. 0 or the database's code.
  [[nodiscard]] int VergibOid();
  [[nodiscard]] int Delete() override;   // the record, its maps and its note
  int Refresh() override;  // drops unsaved changes

  uint32_t m_TopfID = 0;
  uint32_t m_Type = 0;
  uint32_t m_ArbeitnehmerID = 0;
  uint32_t m_ID = 0;
  uint32_t m_dwKey = 0;
  uint16_t m_wKey = 0;
  PtString m_Name;
  PtString m_Vorname;
  PtString m_Bezeichnung;
  PtDate m_DatumVon = PtDate::Null();
  PtDate m_DatumBis = PtDate::Null();
  PtDate m_DateErstellt;  // today for a new record
  PtDate m_DateGaendert = PtDate::Null();
  PtDate m_DateGedruckt = PtDate::Null();
  int m_Status = 0;
  int m_FormularTyp = 0;
  uint16_t m_wProjNr = 0;

  CMapWordToString m_MapString;
  CMapWordToDWord m_MapDWord;
  CMapWordToDate m_MapDate;

  NotizOnDemand m_Notiz;

 private:
  friend class ZmvFormularQuery;
  friend class ZmvFormularAllSet;
  int ReadFrom(int64_t oid);
  // The record's columns from a row of the record's SELECT; one map row.
  void ReadRow(const PtStatement& st);
  void ReadMapRow(int art, uint16_t key, std::string_view wert);
  // The columns after the object id, in the order of the record's SELECT.
  static constexpr int kSpalten = 18;
  // The record's columns, each as a text, and its maps as one: equal texts,
  // equal rows.
  struct Abbild {
    std::array<std::string, kSpalten> spalten;
    std::string karten;
    bool operator==(const Abbild&) const = default;
  };
  Abbild Bilde() const;
  void MerkeStand(Abbild abbild);
  // What the database holds of this record as far as this object knows
  // (read or stored by it), valid while no unit of the connection was rolled
  // back since: a store that would write the same is left out, and maps
  // that are the same are not written again.
  std::optional<Abbild> m_stand;
  uint64_t m_standAbbrueche = 0;
  // The outermost unit open when it was known (none outside a unit).
  std::optional<uint64_t> m_standEinheit;
  // The object id was given by VergibOid; no row is written yet.
  bool m_bOhneZeile = false;
  // Binds column i (0 for the first after the object id) to parameter nr.
  void BindeSpalte(PtStatement& st, int nr, int i) const;
  // Writes the row with every column (inserted or replaced); 0 or the code.
  int SchreibeZeile(long long oid);
};

// The conditions and sort keys of a query over stored forms. Setm_ adds a
// condition joined by "and" (comparison code 1 equality, the default; 6
// inequality); after SetBoolOp(2) the next condition is joined by "or"
// instead. Brackets group conditions. SortBym_ adds a sort key (operation 0
// ascending, 1 descending).
class PtQuery {
 public:
  // Comparison codes of a condition.
  static constexpr int eGleich = 1;
  static constexpr int eUngleich = 6;

  virtual ~PtQuery() = default;
  void SetBoolOp(int op) { m_nextOr = op == 2; }
  void OpenBracket();
  void CloseBracket();
  bool IsEmpty() const { return m_items.empty() && m_sorts.empty(); }
  // Drops every condition and sort key.
  void Clear();
  using Value = std::variant<long long, PtString>;

 protected:
  void AddCondition(const char* column, Value value, int code = eGleich);
  void AddSort(std::string column, int op) { m_sorts.emplace_back(std::move(column), op); }
  // A condition that holds beside all others, whatever their "or" and
  // brackets.
  void AddAlways(const char* column, Value value, int code);
  // The WHERE text (without the keyword; "1" without conditions) and its
  // parameters; the ORDER BY text (empty without sort keys).
  std::string WhereText(std::vector<Value>& params) const;
  // WhereText with the conditions that hold beside all others.
  std::string WhereTextAll(std::vector<Value>& params) const;
  std::string OrderText() const;
  bool HasSort() const { return !m_sorts.empty(); }
  const std::vector<std::pair<std::string, int>>& Sorts() const { return m_sorts; }

 private:
  struct Item {
    enum Kind { Condition, Open, Close } kind;
    bool bOr = false;
    const char* column = nullptr;
    Value value;
    int code = eGleich;
  };
  std::vector<Item> m_items;
  std::vector<std::pair<std::string, int>> m_sorts;
  struct Always {
    const char* column;
    Value value;
    int code;
  };
  std::vector<Always> m_always;
  bool m_nextOr = false;
};

class ZmvFormularIndirectLSet;

class ZmvFormularQuery : public PtQuery {
 public:
  void Setm_TopfID(uint32_t v, int code = eGleich) { AddCondition("topf_id", static_cast<long long>(v), code); }
  void Setm_Type(uint32_t v, int code = eGleich) { AddCondition("typ", static_cast<long long>(v), code); }
  void Setm_ArbeitnehmerID(uint32_t v, int code = eGleich) {
    AddCondition("arbeitnehmer_id", static_cast<long long>(v), code);
  }
  void Setm_ID(uint32_t v, int code = eGleich) { AddCondition("id", static_cast<long long>(v), code); }
  void Setm_wProjNr(uint16_t v, int code = eGleich) { AddCondition("w_proj_nr", static_cast<long long>(v), code); }
  void Setm_FormularTyp(int v, int code = eGleich) { AddCondition("formular_typ", static_cast<long long>(v), code); }
  void Setm_dwKey(uint32_t v, int code = eGleich) {
    AddCondition("dw_key", static_cast<long long>(v), code);
    m_bNachSchluessel = m_bNachSchluessel || code == eGleich;
  }
  void Setm_wKey(uint16_t v, int code = eGleich) { AddCondition("w_key", static_cast<long long>(v), code); }
  void Setm_Name(const PtString& v, int code = eGleich) { AddCondition("name", v, code); }
  void Setm_Vorname(const PtString& v, int code = eGleich) { AddCondition("vorname", v, code); }
  void Setm_Bezeichnung(const PtString& v, int code = eGleich) { AddCondition("bezeichnung", v, code); }
  void Setm_DatumVon(const PtDate& v, int code = eGleich);
  void Setm_DatumBis(const PtDate& v, int code = eGleich);
  void Setm_DateErstellt(const PtDate& v, int code = eGleich);
  void Setm_DateGaendert(const PtDate& v, int code = eGleich);
  void Setm_DateGedruckt(const PtDate& v, int code = eGleich);
  // The description compared beside every other condition (joined by "and"
  // to all of them).
  void SetAlwaysm_Bezeichnung(const PtString& v, int code) { AddAlways("bezeichnung", v, code); }

  void SortBym_ID(int op) { AddSort("id", op); }
  void SortBym_TopfID(int op) { AddSort("topf_id", op); }
  void SortBym_Type(int op) { AddSort("typ", op); }
  void SortBym_ArbeitnehmerID(int op) { AddSort("arbeitnehmer_id", op); }
  void SortBym_wProjNr(int op) { AddSort("w_proj_nr", op); }
  void SortBym_FormularTyp(int op) { AddSort("formular_typ", op); }
  void SortBym_dwKey(int op) { AddSort("dw_key", op); }
  void SortBym_wKey(int op) { AddSort("w_key", op); }
  // Texts in German order (case ignored, umlauts with their base letters).
  void SortBym_Name(int op) { AddSort("name COLLATE DEUTSCH", op); }
  void SortBym_Vorname(int op) { AddSort("vorname COLLATE DEUTSCH", op); }
  void SortBym_Bezeichnung(int op) { AddSort("bezeichnung COLLATE DEUTSCH", op); }
  // A sort key of the record's note: its value nr read as a number (as atoi
  // reads it; 0 when the note has none), and 0 for the records whose
  // description is ohne.
  void SortBym_NotizZahl(int nr, int op, const PtString& ohne);
  void SortBym_DatumVon(int op) { AddSort("datum_von", op); }
  void SortBym_DatumBis(int op) { AddSort("datum_bis", op); }
  void SortBym_DateErstellt(int op) { AddSort("date_erstellt", op); }
  void SortBym_DateGaendert(int op) { AddSort("date_geaendert", op); }
  void SortBym_DateGedruckt(int op) { AddSort("date_gedruckt", op); }

  // The object ids of the matching records of the database, by the sort keys
  // (else in storing order); 0 or an error code.
  [[nodiscard]] int Run(PtBase* base, std::vector<int64_t>& oids) const;
  // The number of matching records; 0 or an error code.
  [[nodiscard]] int Count(PtBase* base, long& anzahl) const;
  // The SQL of the matching records: "FROM zmv_formular WHERE …" with its
  // parameters, and the ORDER BY text.
  std::string FromText(std::vector<Value>& params) const;
  std::string SortText() const;
  // The reader of the matching records' object ids a page at a time, in
  // the order of the sort keys: records equal in them by their object id
  // in the last key's direction (so that the index of the keys serves a
  // descending order too), and the order of an employee's records (a
  // condition on the employee key) made from his records, not read from
  // the index of the sort column.
  PtSeitenLeser SeitenLeser() const;
  // The records joined with their map rows ("zmv_formular" and "m"), in the order of
  // SortText, the rows of one record together.
  std::string JoinText(std::vector<Value>& params) const;
  static void BindValues(PtStatement& st, const std::vector<Value>& params, int first = 1);
  // Narrows the list to the records that match, ordered by the sort keys
  // (else in the list's order); 0 or an error code (the list is unchanged).
  [[nodiscard]] int RunOn(ZmvFormularIndirectLSet& list) const;

 private:
  // A condition names one employee key: it chooses how a page is read (see
  // SeitenLeser), never which records.
  bool m_bNachSchluessel = false;
};

// A loaded list of stored-form records in list order. The list holds one
// reference of each record; whoever takes a record from it shares it.
class ZmvFormularIndirectLSet {
 public:
  int GetNum() const { return static_cast<int>(m_records.size()); }
  std::shared_ptr<ZmvFormular> GetAt(long pos) const;
  void Append(std::shared_ptr<ZmvFormular> record) { m_records.push_back(std::move(record)); }
  bool RemoveAt(long pos);
  void RemoveAll() { m_records.clear(); }
  const std::vector<std::shared_ptr<ZmvFormular>>& Records() const { return m_records; }
  std::vector<std::shared_ptr<ZmvFormular>>& Records() { return m_records; }

 private:
  std::vector<std::shared_ptr<ZmvFormular>> m_records;
};

// The set of every stored-form record of one database.
class ZmvFormularAllSet {
 public:
  explicit ZmvFormularAllSet(PtBase* base) : m_base(base) {}
  PtBase* GetBase() const { return m_base; }
  // Runs the query into the list (the list is emptied first); 0 or an error
  // code.
  [[nodiscard]] int Query(const ZmvFormularQuery& query, ZmvFormularIndirectLSet& into) const;
  // How many records of a pot and type have one of the form numbers, from
  // the numbers the database keeps (no record is stepped through); 0 or an
  // error code.
  [[nodiscard]] int ZaehleArten(uint32_t topfId, uint32_t type, const std::vector<uint32_t>& arten, long& anzahl) const;
  // One page of a query's records (its reader, ZmvFormularQuery::
  // SeitenLeser): at most anzahl from the position erste (counted from 0)
  // of the gesamt records of the query's order, into the list (emptied
  // first); only the page's rows are read, from the nearest row the reader
  // knows. 0 or an error code (the list empty).
  [[nodiscard]] int QuerySeite(PtSeitenLeser& leser, long erste, long anzahl, long gesamt,
                               ZmvFormularIndirectLSet& into) const;
  // The highest number (m_ID) of the records of a pot and type; found is
  // false when there is none. 0 or an error code.
  [[nodiscard]] int HighestID(uint32_t topfId, uint32_t type, uint32_t& id, bool& found) const;

 private:
  // The records of a statement whose rows are a record's columns, then one
  // of its map rows (null when it has none), a record's rows together: each
  // record made once and handed to `neu`. 0 or the statement's error.
  [[nodiscard]] static int LiesSaetze(PtBase* base, PtStatement& st,
                                     const std::function<void(std::shared_ptr<ZmvFormular>)>& neu);
  PtBase* m_base;
};

// Stored forms whose creation is under way: a creation that asks the person
// between storing the new form and completing it marks the form in the
// unit that stores it, and what is made for the form meanwhile (its
// employee-data form) with a mark that names the form; completing or
// removing the form takes all its marks. A marked form that nobody holds
// for update was left by a run that ended in between.
namespace ZmvFormularAnlage {
struct Marke {
  int64_t oid = 0;
  int64_t zu = 0;  // the form it was made for; 0 for the new form itself
};
// 0 or the database's code.
[[nodiscard]] int Merke(PtBase* base, int64_t oid, int64_t zu = 0);
[[nodiscard]] int IstMarkiert(PtBase* base, int64_t oid, bool& markiert);
// The form's mark and the marks of what was made for it.
[[nodiscard]] int Vergiss(PtBase* base, int64_t oid);
// Every mark, the new forms' first; 0, or the code with an empty list.
[[nodiscard]] int Alle(PtBase* base, std::vector<Marke>& marken);
}  // namespace ZmvFormularAnlage
