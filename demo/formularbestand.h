#pragma once
// A client's stored forms as the host shows them, read through the business
// library's form manager and form set, as the module's stock manager reads
// them: the host reads no stored form below them.
#include <cstdint>
#include <optional>
#include <vector>

#include "objdb/ptdate.h"
#include "objdb/ptstring.h"

class TMandant;

struct GespeichertesFormular {
  uint32_t nummer = 0;    // its number in the client's pot
  uint32_t formular = 0;  // the catalogue's form id (its layouts' type)
  PtString bezeichnung;   // the form's name
  PtString name, vorname;  // the employee's
  PtDate von = PtDate::Null(), bis = PtDate::Null();
};

// The client's stored form of the number; none when it is not stored or
// cannot be read (rc, when given: 0, else the error of the read).
std::optional<GespeichertesFormular> LeseGespeichertesFormular(TMandant* pMandant, uint32_t nNummer,
                                                                int* rc = nullptr);
// The client's stored forms of the catalogue (every year and category the
// user's rights reach; not the dialogs' stored settings), by number: 0, else
// the error of the read.
[[nodiscard]] int LeseGespeicherteFormulare(TMandant* pMandant, std::vector<GespeichertesFormular>& formulare);
// The highest number of the client's stored forms; 0 when it has none or
// they cannot be read.
uint32_t HoechsteFormularnummer(TMandant* pMandant);
