#pragma once
// What the form window of the employment certificates saves for the demo
// client's three former employees: one certificate of each form type (2121
// Becker with a seamless re-entry, 2222 Keller, 2323 Wolf), its employee,
// period and the items the user entered on its pages (each takes its pay,
// tax, contribution and working-time rows from the payroll when the form
// window refreshes it).
#include <utility>
#include <vector>

#include "objdb/ptdate.h"

namespace host {

struct DemoArbeitsbescheinigung {
  int nFormTyp;  // 2121, 2222 or 2323; the catalogue form id is nFormTyp * 100 + 21
  unsigned long nAN;
  unsigned short nLfdNr;
  const char* sName;
  const char* sVorname;
  PtDate von, bis;
  std::vector<std::pair<unsigned, const char*>> eintraege;  // UTF-8, as typed
};

// The three demo certificates, in the order of their form types.
const std::vector<DemoArbeitsbescheinigung>& DemoArbeitsbescheinigungen();

}  // namespace host
