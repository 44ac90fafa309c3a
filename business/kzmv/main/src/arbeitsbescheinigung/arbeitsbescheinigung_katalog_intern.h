/*
 * Ties the catalogue's segments together: the form-types texts their rows name, and functions that
 * each return a read-only view of one row array. The order of the declarations carries meaning,
 * since a row's place in the whole catalogue follows from the segments before it plus its place in
 * its own array. A block can come back under a second function, as HEAD does, when rows of other
 * blocks are registered in between.
 */
#pragma once
// Inside the employment-certificate field catalogue: one function per
// segment, a run of registrations of one block and one list of form types.
// GetBEAKatalog strings them together in registration order.
#include <span>

#include "arbeitsbescheinigung/arbeitsbescheinigung_katalog.h"

namespace beakatalog {

// The form-types texts of the rows.
inline constexpr char kFtAB[] = "Arbbesch";
// A semicolon without spaces joins the names, so this is one text with two form types.
inline constexpr char kFtAB_EU[] = "Arbbesch;ArbbeschDSEU";
inline constexpr char kFtAB_NE_EU[] = "Arbbesch;Nebeneinkbesch;ArbbeschDSEU";
// Holds the word None, not the three names: splitting it at semicolons yields no certificate name.
inline constexpr char kFtAlle[] = "None";
inline constexpr char kFtEU[] = "ArbbeschDSEU";
inline constexpr char kFtNE[] = "Nebeneinkbesch";

// The segments, in registration order.
std::span<const EntgeltKatalogZeile> HEAD_Alle();
std::span<const EntgeltKatalogZeile> DBNA_Alle();
std::span<const EntgeltKatalogZeile> DBNA_AB_NE_EU();
std::span<const EntgeltKatalogZeile> DBNA_Namensteile();
std::span<const EntgeltKatalogZeile> DBAN_Alle();
// Second HEAD segment; folding it into HEAD_Alle would register its row before the DBNA and DBAN
// rows.
std::span<const EntgeltKatalogZeile> HEAD_Zustimmung();
std::span<const EntgeltKatalogZeile> DBAG_AB();
std::span<const EntgeltKatalogZeile> DBAG_EU();
std::span<const EntgeltKatalogZeile> DBAG_NE();
std::span<const EntgeltKatalogZeile> DBAB_AB_NE_EU();
std::span<const EntgeltKatalogZeile> DBAB_AB();
std::span<const EntgeltKatalogZeile> DBAB_EU();
std::span<const EntgeltKatalogZeile> DBAB_NE();
std::span<const EntgeltKatalogZeile> DBSE_AB_EU();
std::span<const EntgeltKatalogZeile> DBSA_AB_EU();
std::span<const EntgeltKatalogZeile> DBSA_AB();
std::span<const EntgeltKatalogZeile> DBSA_Taetigkeit();
std::span<const EntgeltKatalogZeile> DBSA_NE();
std::span<const EntgeltKatalogZeile> DBSB_AB_EU();
std::span<const EntgeltKatalogZeile> DBSB_NE();
std::span<const EntgeltKatalogZeile> DBAZ_AB();
std::span<const EntgeltKatalogZeile> DBEZ_EU();
std::span<const EntgeltKatalogZeile> DBEN_AB();
std::span<const EntgeltKatalogZeile> DBEE_EU();
std::span<const EntgeltKatalogZeile> DBNE_NE();
std::span<const EntgeltKatalogZeile> DBNB_NE();
std::span<const EntgeltKatalogZeile> DBHN_NE();
std::span<const EntgeltKatalogZeile> DBFZ_AB();
std::span<const EntgeltKatalogZeile> DBFZ_EU();
std::span<const EntgeltKatalogZeile> DBHA_AB();
std::span<const EntgeltKatalogZeile> DBKE_AB();
std::span<const EntgeltKatalogZeile> DBKU_EU();
std::span<const EntgeltKatalogZeile> DSAB_AB();
std::span<const EntgeltKatalogZeile> DSNE_NE();
std::span<const EntgeltKatalogZeile> DSNE_Alle();
std::span<const EntgeltKatalogZeile> DSEU_EU();

}  // namespace beakatalog
