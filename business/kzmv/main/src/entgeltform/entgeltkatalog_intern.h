#pragma once
// Inside the income-certificate field catalogue. The catalogue is kept as
// runs: each run is a sequence of rows of one data block and one melde type,
// and GetEntgeltKatalog strings the runs together in registration order. A
// run holds the rows of all procedure versions; each row says for which
// versions it is registered. A row whose values differ between the old and
// the current table stands twice, once for each, next to each other.
#include <span>

#include "entgeltform/entgeltkatalog.h"

namespace entgeltkatalog {

enum class Gueltig {
  Alle,    // every version
  Vor900,  // the old table only (versions below 900)
  Ab900,   // the current table (900 and above)
  Ab901,   // the current table, registered from version 901 on
};

struct Eintrag {
  Gueltig eGueltig;
  EntgeltKatalogZeile zeile;
};

// The form-types texts of the rows, named after the form numbers they
// list, in the order of their names.
inline constexpr char kFtNone[] = "None";
inline constexpr char kFt1101_1104_1121[] = "EntgKVGeld;EntgKVVersorgKrGeld;EntgUVVerletzGeld";
inline constexpr char kFt1101_1104_1121_1202_1223_1303_1611_1612_1122_1431[] = "EntgKVGeld;EntgKVVersorgKrGeld;EntgUVVerletzGeld;EntgKVKindPfleg;EntgUVKindPflegVerletztGeld;EntgeltMuttgeld;EntgRVmedReha;EntgRVzurTeil;EntgUV;EntgBA";
inline constexpr char kFt1101_1104_1121_1611_1612_1122_1431[] = "EntgKVGeld;EntgKVVersorgKrGeld;EntgUVVerletzGeld;EntgRVmedReha;EntgRVzurTeil;EntgUV;EntgBA";
inline constexpr char kFt1101_1303_1121[] = "EntgKVGeld;EntgeltMuttgeld;EntgUVVerletzGeld";
inline constexpr char kFt1121[] = "EntgUVVerletzGeld";
inline constexpr char kFt1122[] = "EntgUV";
inline constexpr char kFt1202[] = "EntgKVKindPfleg";
inline constexpr char kFt1202_1223[] = "EntgKVKindPfleg;EntgUVKindPflegVerletztGeld";
inline constexpr char kFt1223[] = "EntgUVKindPflegVerletztGeld";
inline constexpr char kFt1303[] = "EntgeltMuttgeld";
inline constexpr char kFt1431[] = "EntgBA";
inline constexpr char kFt1431_1612[] = "EntgBA;EntgRVzurTeil";
inline constexpr char kFt1611[] = "EntgRVmedReha";
inline constexpr char kFt1611_1612[] = "EntgRVmedReha;EntgRVzurTeil";
inline constexpr char kFt1611_1612_1122[] = "EntgRVmedReha;EntgRVzurTeil;EntgUV";
inline constexpr char kFt1611_1612_1122_1431[] = "EntgRVmedReha;EntgRVzurTeil;EntgUV;EntgBA";
inline constexpr char kFt1611_1612_1431[] = "EntgRVmedReha;EntgRVzurTeil;EntgBA";
inline constexpr char kFt1612_1431[] = "EntgRVzurTeil;EntgBA";
inline constexpr char kFt1741[] = "AnfordVorerkrank";
inline constexpr char kFt1741_1742[] = "AnfordVorerkrank;AnfordEndeEntgeltersatzleistung";
inline constexpr char kFt1742[] = "AnfordEndeEntgeltersatzleistung";

// The runs. Blocks with more than one run carry the kind of notice (or, for
// the maternity certificate's pay blocks, the certificate) in their name.
std::span<const Eintrag> HEAD();
std::span<const Eintrag> VOSZ();
std::span<const Eintrag> DSKO();
std::span<const Eintrag> NCSZ();
std::span<const Eintrag> DBNA();
std::span<const Eintrag> DBAN();
std::span<const Eintrag> DSLWAnforderung();
std::span<const Eintrag> DSLWEntgelt();
std::span<const Eintrag> DBAL();
std::span<const Eintrag> DBAE();
std::span<const Eintrag> DBZA();
std::span<const Eintrag> DBAW();
std::span<const Eintrag> DBAEMutterschaft();
std::span<const Eintrag> DBZAMutterschaft();
std::span<const Eintrag> DBAWMutterschaft();
std::span<const Eintrag> DBFR();
std::span<const Eintrag> DBUN();
std::span<const Eintrag> DBMU();
std::span<const Eintrag> DBLT();
std::span<const Eintrag> DBTK();
std::span<const Eintrag> DBEE();
std::span<const Eintrag> DBVO();
std::span<const Eintrag> DBAPAnforderung();
std::span<const Eintrag> DBIDAnforderung();
std::span<const Eintrag> DBAPEntgelt();
std::span<const Eintrag> DBIDEntgelt();

}  // namespace entgeltkatalog
