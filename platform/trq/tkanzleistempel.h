#pragma once
// The office stamp of the tax adviser's office and the framework's
// coordinator that keeps the stamps in the global database: one stamp of
// the office per project type (key 0) and, where a client's stamp differs,
// one of the client (key = the client's number).
#include "objdb/ptbase.h"
#include "objdb/ptstring.h"

struct TKanzleiStempel {
  PtString m_sName1, m_sName2, m_sStrasse, m_sPlz, m_sOrt, m_sTelefon, m_sFax, m_sEmail;
  long m_nKanzleiNr = 0;  // the office's number, 0 when none
  bool operator==(const TKanzleiStempel&) const = default;
};

// Makes the stamps' table of the global database (once per connection).
[[nodiscard]] int KanzleiStempelSchema(PtBase* global);

class TKanzleiStempelKoordinator {
 public:
  // Over the global database of the current workstation (or the one given).
  TKanzleiStempelKoordinator();
  explicit TKanzleiStempelKoordinator(PtBase* global) : m_pGlobal(global) {}
  // The stamp for a project type and a client number: the client's own,
  // else the office's. 0 and the stamp, -1 when there is none, another
  // code when it could not be read.
  int GetStempel(int projektTyp, unsigned long schluessel, TKanzleiStempel& out) const;
  // Stores a stamp under the key (0: the office's): 0 or an error code.
  [[nodiscard]] int SetStempel(int projektTyp, unsigned long schluessel, const TKanzleiStempel& stempel);

 private:
  PtBase* m_pGlobal;
};
