// The page layouts of the electronic employment certificate hold every item
// of the certificate's field catalogue on the page its row names, and on no
// other page.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>

#include "arbeitsbescheinigung/arbeitsbescheinigung_katalog.h"
#include "rahmen32/rahmen32.h"
#include "support/uzmvumgebung.h"

namespace {

// The item ids of a layout as the framework reads it (the cells of its
// tables too; captions and tables excluded).
std::set<int> Items(const std::string& pfad) {
  std::set<int> ids;
  Layout layout;
  std::string fehler;
  EXPECT_TRUE(LeseLayout(pfad, layout, fehler)) << fehler;
  for (const LayoutEintrag& e : layout.eintraege)
    if (e.art != ItemArt::Static && e.art != ItemArt::Table) ids.insert(static_cast<int>(e.id));
  return ids;
}

// Whether a row's form types name the certificate's type.
bool HatFormTyp(const char* formTypen, const std::string& formTyp) {
  std::istringstream typen(formTypen);
  std::string typ;
  while (std::getline(typen, typ, ';'))
    if (typ == formTyp) return true;
  return false;
}

// Every catalogue item of the form type on its row's page (pages above
// the certificate's last on seiteFuerMehr) and on no other; the count of
// items checked.
int PruefeKatalog(const std::map<int, std::set<int>>& seiten, const std::string& formTyp, int seiteFuerMehr = 0) {
  int geprueft = 0;
  for (const BEAKatalogSegment& segment : GetBEAKatalog())
    for (const EntgeltKatalogZeile& z : segment.zeilen) {
      if (!HatFormTyp(z.sFormTypen, formTyp) || z.nSeite < 1) continue;
      int seite = z.nSeite;
      if (seite > static_cast<int>(seiten.size())) {
        if (seiteFuerMehr == 0) continue;
        seite = seiteFuerMehr;
      }
      std::istringstream felder(z.sFormFelder);
      std::string feld;
      while (std::getline(felder, feld, ';')) {
        if (feld.empty() || feld == "0" || feld.find_first_not_of("0123456789") != std::string::npos) continue;
        const int id = std::stoi(feld);
        ++geprueft;
        for (const auto& [s, ids] : seiten)
          EXPECT_EQ(ids.count(id), s == seite ? 1u : 0u) << id << " " << z.sIdName << " page " << s;
      }
    }
  return geprueft;
}

std::map<int, std::set<int>> Seiten(testsupport::UzmvUmgebung& u, const std::string& name, int anzahl) {
  std::map<int, std::set<int>> seiten;
  for (int s = 1; s <= anzahl; ++s)
    seiten[s] = Items(u.Demo().Ordner() + "/res/ZMV/" + name + "_" + std::to_string(s) + ".RRC");
  return seiten;
}

TEST(BEALayout, EveryCatalogueItemLiesOnItsPageOnly) {
  testsupport::UzmvUmgebung u;
  std::map<int, std::set<int>> seiten = Seiten(u, "BEA212121", 5);
  EXPECT_GT(PruefeKatalog(seiten, "Arbbesch"), 500);
  // And the calculation's own items.
  for (auto [id, seite] : {std::pair{3990, 1}, {3350, 3}, {3308, 3}, {3326, 3}, {2999, 1}, {4156, 2}, {4161, 2},
                           {4644, 4}, {4213, 4}, {1165, 5}, {1166, 5}, {1170, 5}})
    EXPECT_EQ(seiten[seite].count(id), 1u) << id;
}

TEST(BEALayout, EUAndSideIncomeCertificatesHoldTheirCatalogueAndOwnItems) {
  testsupport::UzmvUmgebung u;
  std::map<int, std::set<int>> eu = Seiten(u, "BEA222221", 5);
  EXPECT_GT(PruefeKatalog(eu, "ArbbeschDSEU"), 500);
  for (auto [id, seite] : {std::pair{1112, 1}, {2999, 1}, {1011, 1}, {4163, 1}, {3350, 2}, {4166, 2}, {4170, 2},
                           {4251, 2}, {4644, 3}, {4213, 3}, {6300, 4}, {6599, 4}, {6254, 5}})
    EXPECT_EQ(eu[seite].count(id), 1u) << id;
  // The change rows of the groups lie with the first state on page 1.
  std::map<int, std::set<int>> ne = Seiten(u, "BEA232321", 2);
  EXPECT_GT(PruefeKatalog(ne, "Nebeneinkbesch", 1), 300);
  for (auto [id, seite] : {std::pair{1299, 1}, {1300, 1}, {1350, 1}, {2999, 1}, {4644, 1}, {4213, 1}, {6307, 1},
                           {6308, 1}, {6050, 1}, {3350, 2}, {3359, 2}})
    EXPECT_EQ(ne[seite].count(id), 1u) << id;
}

}  // namespace
