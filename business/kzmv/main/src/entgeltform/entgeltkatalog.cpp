#include "entgeltform/entgeltkatalog.h"

#include "entgeltform/entgeltkatalog_intern.h"

namespace entgeltkatalog {
namespace {

using Lauf = std::span<const Eintrag> (*)();

// The registration order, the same in both tables. Requests and income
// certificates share the order; each certificate keeps only the rows of its
// melde type, so the runs of the two kinds interleave.
constexpr Lauf kLaeufe[] = {
    HEAD,
    VOSZ,
    DSKO,
    DBNA,
    DBAN,
    DBAL,
    DBAE,
    DBZA,
    DBEE,
    DBAW,
    DBFR,
    DBUN,
    DBMU,
    DBAEMutterschaft,
    DBZAMutterschaft,
    DBAWMutterschaft,
    DBVO,
    DBAPAnforderung,
    DBIDAnforderung,
    DBLT,
    DBTK,
    DBAPEntgelt,
    DBIDEntgelt,
    NCSZ,
    DSLWAnforderung,
    DSLWEntgelt,
};

bool IstRegistriert(Gueltig eGueltig, long nVersion) {
  switch (eGueltig) {
    case Gueltig::Alle:
      return true;
    case Gueltig::Vor900:
      return nVersion < 900;
    case Gueltig::Ab900:
      return nVersion >= 900;
    case Gueltig::Ab901:
      return nVersion >= 901;
  }
  return false;
}

}  // namespace
}  // namespace entgeltkatalog

std::vector<const EntgeltKatalogZeile*> GetEntgeltKatalog(long nVersion) {
  std::vector<const EntgeltKatalogZeile*> vZeilen;
  vZeilen.reserve(700);
  for (auto lauf : entgeltkatalog::kLaeufe) {
    for (const auto& eintrag : lauf()) {
      if (entgeltkatalog::IstRegistriert(eintrag.eGueltig, nVersion)) vZeilen.push_back(&eintrag.zeile);
    }
  }
  return vZeilen;
}
