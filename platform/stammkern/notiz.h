#pragma once
// The note object of the master-data schema: numbered text parameters that a
// stored record keeps through an on-demand reference (NotizOnDemand), and the
// set view over the parameters (StdTextParamCSet).
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "objdb/ptbase.h"
#include "objdb/ptobject.h"
#include "objdb/ptstring.h"

// One numbered text of a note.
struct StdTextParam {
  int m_nNr = 0;
  PtString m_sText;
};

// Positioned walk over the parameters of a note in ascending number order.
class StdTextParamCSet {
 public:
  explicit StdTextParamCSet(const std::map<int, PtString>* params) : m_params(params) {}
  // mode 0: from the start, 1: relative to the current position. 0 when the
  // new position holds a parameter, else PtErrCode::NotFound (the position
  // stays).
  int Seek(long pos, int mode);
  // The parameter at the current position; 0 or PtErrCode::NotFound.
  int Get(StdTextParam& param) const;

 private:
  const std::map<int, PtString>* m_params;
  long m_pos = -1;
};

class Notiz : public PtObject {
 public:
  explicit Notiz(PtBase* base);
  // The stored note with that object id; null when there is none.
  static std::unique_ptr<Notiz> Load(PtBase* base, int64_t oid);

  // 0 and the text when the number has a value; otherwise non-zero and the
  // text unchanged.
  int GetParam(int nr, PtString& text) const;
  // Creates or replaces the value; stored with the next Store.
  void SetParam(int nr, const PtString& text);
  bool HasParam(int nr) const { return m_params.count(nr) != 0; }
  const std::map<int, PtString>& Params() const { return m_params; }
  StdTextParamCSet GetParamSet() const { return StdTextParamCSet(&m_params); }

  // Gives the note its object id before it is stored, so that a record can
  // refer to it at once.
  int EnsureOid() { return AssignOid(); }

  // The values of some numbers of many notes (by their object ids) in one
  // query, without the rest of each note: per note its values by number (a
  // note without any of them is missing). 0, or the database's code with
  // nothing read. A list reads the few values its rows show so.
  using Werte = std::map<int64_t, std::map<int, PtString>>;
  [[nodiscard]] static int LiesWerte(PtBase* base, const std::vector<int64_t>& notizen, const std::vector<int>& nummern,
                                     Werte& werte);

  [[nodiscard]] int Store() override;    // the changed parameters (all of a new note)
  // Whether the next Store writes with at most one statement (one changed
  // value of a note surely stored), so that its unit needs no savepoint.
  bool StoreIsOneStatement() const { return IstGespeichert() && m_dirty.size() <= 1; }
  [[nodiscard]] int Delete() override;   // the note and its parameters
  // Drops unsaved changes; reads the values again unless nothing was
  // changed since they were read, in memory or in the database.
  int Refresh() override;

 private:
  int ReadFrom(int64_t oid);
  // The note's row and the values not marked changed are surely in the
  // database: read or stored, and no unit of the connection rolled back since.
  bool IstGespeichert() const;
  std::map<int, PtString> m_params;
  std::set<int> m_dirty;
  bool m_bInDb = false;
  uint64_t m_abortsSeen = 0;  // the connection's unit aborts when m_bInDb was last known true
  // The database's stand taken before the values were read (none when it
  // could not be taken): Refresh need not read them again while it holds.
  std::optional<PtBase::Datenstand> m_gelesen;
};

// The reference of a stored record to its note, resolved on demand.
class NotizOnDemand {
 public:
  int64_t GetOid() const { return m_oid; }
  void SetOid(int64_t oid) { m_oid = oid; }
  bool IsSet() const { return m_oid > 0; }
  // Loads the referenced note: 0 and the note, else non-zero and null.
  int Get(PtBase* base, std::unique_ptr<Notiz>& out) const;
  // Makes the note the target of the reference (the note gets its object id).
  int SetReference(Notiz* notiz, int mode);

 private:
  int64_t m_oid = 0;
};
