// The page layouts of the electronic employment certificate hold every item
// of the certificate's field catalogue on the page its row names, and on no
// other page.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "arbeitsbescheinigung/arbeitsbescheinigung_katalog.h"
#include "support/uzmvumgebung.h"

namespace {

// The item ids of a layout (lines "id|kind|...", captions excluded).
std::set<int> Items(const std::string& pfad) {
  std::set<int> ids;
  std::ifstream in(pfad);
  EXPECT_TRUE(in.good()) << pfad;
  std::string zeile;
  while (std::getline(in, zeile)) {
    std::istringstream teile(zeile);
    std::string id, art;
    if (!std::getline(teile, id, '|') || !std::getline(teile, art, '|') || art == "static" || id.empty() ||
        id.find_first_not_of("0123456789") != std::string::npos)
      continue;
    ids.insert(std::stoi(id));
  }
  return ids;
}

// Whether a row's form types name the employment certificate itself.
bool IstArbeitsbescheinigung(const char* formTypen) {
  std::istringstream typen(formTypen);
  std::string typ;
  while (std::getline(typen, typ, ';'))
    if (typ == "Arbbesch") return true;
  return false;
}

TEST(BEALayout, EveryCatalogueItemLiesOnItsPageOnly) {
  testsupport::UzmvUmgebung u;
  std::map<int, std::set<int>> seiten;
  for (int s = 1; s <= 5; ++s)
    seiten[s] = Items(u.Demo().Ordner() + "/res/ZMV/BEA212121_" + std::to_string(s) + ".RRC");
  int geprueft = 0;
  for (const BEAKatalogSegment& segment : GetBEAKatalog())
    for (const EntgeltKatalogZeile& z : segment.zeilen) {
      if (!IstArbeitsbescheinigung(z.sFormTypen) || z.nSeite < 1 || z.nSeite > 5) continue;
      std::istringstream felder(z.sFormFelder);
      std::string feld;
      while (std::getline(felder, feld, ';')) {
        if (feld.empty() || feld == "0" || feld.find_first_not_of("0123456789") != std::string::npos) continue;
        const int id = std::stoi(feld);
        ++geprueft;
        for (auto& [s, ids] : seiten)
          EXPECT_EQ(ids.count(id), s == z.nSeite ? 1u : 0u) << id << " " << z.sIdName << " page " << s;
      }
    }
  EXPECT_GT(geprueft, 500);
  // And the calculation's own items.
  for (auto [id, seite] : {std::pair{3990, 1}, {3350, 3}, {3308, 3}, {3326, 3}, {2999, 1}, {4156, 2}, {4161, 2},
                           {4644, 4}, {4213, 4}, {1165, 5}, {1166, 5}, {1170, 5}})
    EXPECT_EQ(seiten[seite].count(id), 1u) << id;
}

}  // namespace
