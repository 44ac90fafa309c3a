// The order of the employment-certificate catalogue: its segments one after
// the other. The message records come last because their block indicators
// ask which blocks the fields before them found.
#include "arbeitsbescheinigung/arbeitsbescheinigung_katalog.h"

#include "arbeitsbescheinigung/arbeitsbescheinigung_katalog_intern.h"

// Strings the row tables of the single blocks together into one fixed sequence and hands it out as
// a view, without copying rows. A block name may occur several times, because its rows are split
// by the form types they serve, and HEAD returns after DBAN; the name is therefore no unique key.
// Rows that read what others left behind, above all the flags and counts of DSAB, DSNE and DSEU,
// rely on this sequence, so a new data block belongs before them.
std::span<const BEAKatalogSegment> GetBEAKatalog() {
  // Static because the returned span only points at the array; it is built once, at the first
  // call.
  static const BEAKatalogSegment kSegmente[] = {
      {"HEAD", beakatalog::HEAD_Alle()},
      {"DBNA", beakatalog::DBNA_Alle()},
      {"DBNA", beakatalog::DBNA_AB_NE_EU()},
      {"DBNA", beakatalog::DBNA_Namensteile()},
      {"DBAN", beakatalog::DBAN_Alle()},
      {"HEAD", beakatalog::HEAD_Zustimmung()},
      {"DBAG", beakatalog::DBAG_AB()},
      {"DBAG", beakatalog::DBAG_EU()},
      {"DBAG", beakatalog::DBAG_NE()},
      {"DBAB", beakatalog::DBAB_AB_NE_EU()},
      {"DBAB", beakatalog::DBAB_AB()},
      {"DBAB", beakatalog::DBAB_EU()},
      {"DBAB", beakatalog::DBAB_NE()},
      {"DBSE", beakatalog::DBSE_AB_EU()},
      {"DBSA", beakatalog::DBSA_AB_EU()},
      {"DBSA", beakatalog::DBSA_AB()},
      {"DBSA", beakatalog::DBSA_Taetigkeit()},
      {"DBSA", beakatalog::DBSA_NE()},
      {"DBSB", beakatalog::DBSB_AB_EU()},
      {"DBSB", beakatalog::DBSB_NE()},
      {"DBAZ", beakatalog::DBAZ_AB()},
      {"DBEZ", beakatalog::DBEZ_EU()},
      {"DBEN", beakatalog::DBEN_AB()},
      {"DBEE", beakatalog::DBEE_EU()},
      {"DBNE", beakatalog::DBNE_NE()},
      {"DBNB", beakatalog::DBNB_NE()},
      {"DBHN", beakatalog::DBHN_NE()},
      {"DBFZ", beakatalog::DBFZ_AB()},
      {"DBFZ", beakatalog::DBFZ_EU()},
      {"DBHA", beakatalog::DBHA_AB()},
      {"DBKE", beakatalog::DBKE_AB()},
      {"DBKU", beakatalog::DBKU_EU()},
      {"DSAB", beakatalog::DSAB_AB()},
      {"DSNE", beakatalog::DSNE_NE()},
      {"DSNE", beakatalog::DSNE_Alle()},
      {"DSEU", beakatalog::DSEU_EU()},
  };
  // The span takes its length from the array, so an added segment needs no count here.
  return kSegmente;
}
