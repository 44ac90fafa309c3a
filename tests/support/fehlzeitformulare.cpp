/*
 * Finds a client's certificates of form 110121 that belong to one absence. The version with a path
 * opens m1001.db in the folder and hands the open database to the other one.
 */
#include "support/fehlzeitformulare.h"

#include <gtest/gtest.h>

#include "formspeicher/zmvformular.h"
#include "formzmv/tzmvformular.h"
#include "objdb/ptbase.h"

namespace testsupport {

std::vector<Fehlzeitformular> BescheinigungenDerFehlzeit(const std::filesystem::path& daten, const char* fehlzeitId) {
  std::vector<Fehlzeitformular> formulare;
  auto base = PtBase::Open((daten / "m1001.db").string());
  EXPECT_TRUE(base);
  // EXPECT_TRUE lets the test run on, so a database that does not open gives an empty list here.
  if (!base) return formulare;
  return BescheinigungenDerFehlzeit(base.get(), fehlzeitId);
}

std::vector<Fehlzeitformular> BescheinigungenDerFehlzeit(PtBase* base, const char* fehlzeitId) {
  std::vector<Fehlzeitformular> formulare;
  ZmvFormularQuery query;
  query.Setm_ArbeitnehmerID(110121);
  ZmvFormularIndirectLSet liste;
  EXPECT_EQ(ZmvFormularAllSet(base).Query(query, liste), 0);
  // The query does not narrow by absence. Its id is known only through GetFehlzeitDaten, so each
  // record is wrapped in a form and compared here.
  for (const auto& satz : liste.Records()) {
    TRef<TZMVFormular> form(new TZMVFormular(satz, nullptr));
    PtString art, nr, kennzeichen;
    PtDate beginn, weiteres, letzter, ende, lohnBeginn;
    form->GetFehlzeitDaten(art, beginn, weiteres, letzter, ende, nr, kennzeichen, lohnBeginn);
    if (art == fehlzeitId) formulare.push_back({satz->m_DatumVon, satz->m_DatumBis, beginn, ende});
  }
  return formulare;
}

}  // namespace testsupport
