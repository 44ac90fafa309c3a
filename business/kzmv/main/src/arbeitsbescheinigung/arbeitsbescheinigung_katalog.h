#pragma once
// The field catalogue of the electronic employment certificate (BEA): 2,038
// registrations in one fixed order, one per record field of the three
// messages DSAB (2121), DSEU (2222) and DSNE (2323) and of their data
// blocks. A certificate makes a field of every registration whose melde type
// and one of whose form types fit it. The rows share the row type of the
// income certificate's catalogue; no row has further form items.
#include <span>

#include "entgeltform/entgeltkatalog.h"

// A run of registrations of one block with the same form types.
struct BEAKatalogSegment {
  const char* sBlock;                           // block name, e.g. "DBSB"
  std::span<const EntgeltKatalogZeile> zeilen;  // in registration order
};

// The 36 segments in registration order. The rows live as long as the
// process.
std::span<const BEAKatalogSegment> GetBEAKatalog();

// The 23 HEAD rows of a certificate rebuilt from a stored message order, in
// registration order (melde type 0, every form type, no form item).
std::span<const EntgeltKatalogZeile> GetBEAAuftragsKopf();
