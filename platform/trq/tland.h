#pragma once
// The host framework's country table: countries by their code as the
// registers keep it (ISO 3166 two letters, or the international vehicle
// code: "AT" and "A" are Austria, "DE" and "D" Germany).
#include <optional>

#include "objdb/ptstring.h"

class TLand {
 public:
  const PtString& GetKuerzel() const { return m_sKuerzel; }
  const PtString& GetName() const { return m_sName; }
  // The country of a code (letters in either case, blanks around
  // ignored); none for an empty or unknown code.
  static std::optional<TLand> GetLandByKuerzel(const PtString& kuerzel);

 private:
  TLand(const char* kuerzel, const char* name) : m_sKuerzel(kuerzel), m_sName(name) {}
  PtString m_sKuerzel, m_sName;
};
