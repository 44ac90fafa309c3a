#pragma once
// TDatabaseProperty: a named property set of a database (the module keeps
// its installation-wide settings in the set "ZMV" of the global database).
// Entries are texts under a key and a name; flags and numbers are stored as
// their decimal text. The set has one record whose lock guards it between
// workstations (LockObject/UnLockObject).
#include "objdb/ptbase.h"
#include "objdb/ptstring.h"
#include "trq/tobject.h"

class TDatabaseProperty : public TObject {
 public:
  TDatabaseProperty(PtBase* base, const PtString& setName);
  ~TDatabaseProperty() override;

  const PtString& GetSetName() const { return m_sSetName; }

  // Locks the set's record for this workstation: 0, or
  // PtErrCode::LockedElsewhere while another workstation holds it, another
  // error code without a database.
  [[nodiscard]] int LockObject() override;
  // Releases a lock this object took; 0.
  [[nodiscard]] int UnLockObject() override;

  // The text under key and name (scope 0: the installation). SetValue
  // answers 0 or an error code; GetValue 0 and the value, or
  // PtErrCode::NotFound with the value unchanged.
  int SetValue(const PtString& key, const PtString& name, const PtString& value, int scope = 0);
  int GetValue(const PtString& key, const PtString& name, PtString& value, int scope = 0);

  // Texts, flags and numbers under a key alone (empty name).
  int SetText(const PtString& key, const PtString& value) { return SetValue(key, PtString(), value); }
  PtString GetText(const PtString& key);
  int SetFlag(const PtString& key, bool value) { return SetText(key, value ? "1" : "0"); }
  // True when the stored number is not 0; false when the key is missing.
  bool GetFlag(const PtString& key) { return GetLong(key) != 0; }
  int SetLong(const PtString& key, long value) { return SetText(key, PtString(value)); }
  long GetLong(const PtString& key) { return GetText(key).ToLong(); }

 private:
  // The object id of the set's record, made on first use; 0 on error.
  int64_t SetOid();

  PtBase* m_pBase;
  PtString m_sSetName;
  int64_t m_nOid = 0;
  bool m_bLocked = false;
};
