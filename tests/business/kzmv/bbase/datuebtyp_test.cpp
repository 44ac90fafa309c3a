/*
 * Pins the conversions of DatUebTyp: form number to type, type to name and back, and catalogue id
 * to form number. An enum value equals its form number, so the tests compare types with plain
 * integers and cast integers to the enum. The name tests install a capturing display first, which
 * lets them check both that a message appears and that none does.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bbase/datuebtyp.h"
#include "vakit/display.h"
#include "vakit/messagequeue.h"

TEST(DatUebTyp, TypeOfAFormNumber) {
  struct Fall {
    int nr;
    DatUebTyp::eFORMULARE typ;
  };
  const Fall faelle[] = {
      {1303, DatUebTyp::EntgeltMuttgeld}, {46, DatUebTyp::ViertelVerd}, {2222, DatUebTyp::ArbbeschDSEU},
      {1742, DatUebTyp::AnfordEndeEntgeltersatzleistung},
      // In the list of transmitted forms, but no type of their own.
      {48, DatUebTyp::None}, {49, DatUebTyp::None}, {1151, DatUebTyp::None},
      {0, DatUebTyp::None}, {130321, DatUebTyp::None},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.nr);
    // The number is taken as it stands: 130321 gives None although 130321 / 100 = 1303 has a type.
    DatUebTyp typ(f.nr);
    EXPECT_EQ(typ.GetTyp(), f.typ);
    // The list is the same for every number and independent of the type: 46 and 2222 have a type
    // but are not in it.
    EXPECT_EQ(typ.GetFormularListe(), "1101;1104;1121;1202;1223;1303;1611;1612;1122;1431;1741;1742;48;49;1151;2121;2323");
  }
  EXPECT_EQ(DatUebTyp().GetTyp(), DatUebTyp::None);
}

TEST(DatUebTyp, NameTableBothWays) {
  vakit::CapturingDisplay anzeige;
  // A few published rows; "EntgUV" is a beginning of another name.
  const std::pair<const char*, int> tabelle[] = {
      {"ViertelVerd", 46}, {"EntgKVGeld", 1101}, {"EntgUVVerletzGeld", 1121}, {"EntgUV", 1122},
      {"AnfordEndeEntgeltersatzleistung", 1742}, {"Nebeneinkbesch", 2323},
  };
  for (const auto& [name, nr] : tabelle) {
    SCOPED_TRACE(name);
    EXPECT_EQ(DatUebTyp::GetDatUebTyp(PtString(name)), nr);
    EXPECT_EQ(DatUebTyp::GetDatUebTyp(static_cast<DatUebTyp::eFORMULARE>(nr)), name);
    EXPECT_EQ(DatUebTyp(nr).GetTyp(), nr);
  }
  // Every number that has a name: sixteen, each name its own, and the name
  // leads back to the number.
  std::set<std::string> namen;
  for (int nr = 1; nr <= 9999; ++nr) {
    const PtString name = DatUebTyp::GetDatUebTyp(static_cast<DatUebTyp::eFORMULARE>(nr));
    if (name.IsEmpty()) continue;
    EXPECT_TRUE(namen.insert(name.Utf8()).second) << name.Utf8();
    EXPECT_EQ(DatUebTyp::GetDatUebTyp(name), nr) << name.Utf8();
  }
  EXPECT_EQ(namen.size(), 16u);
  EXPECT_EQ(DatUebTyp::GetDatUebTyp(PtString("None")), DatUebTyp::None);
  EXPECT_EQ(DatUebTyp::GetDatUebTyp(DatUebTyp::None), "None");
  EXPECT_EQ(DatUebTyp::GetDatUebTyp(static_cast<DatUebTyp::eFORMULARE>(48)), "");
  // Numbers without a name answer an empty text silently; only an unknown name raises a message.
  EXPECT_TRUE(anzeige.m_shown.empty());
}

TEST(DatUebTyp, UnknownNameIsShownAsInternalError) {
  vakit::CapturingDisplay anzeige;
  // The queue is shared, so earlier entries would spoil the emptiness check below.
  GetMessageQueue().Clear();
  // Names compare exactly: case and length.
  for (const char* name : {"", "entgkvgeld", "EntgUVV", "None "}) {
    SCOPED_TRACE(name);
    anzeige.m_shown.clear();
    anzeige.m_captions.clear();
    EXPECT_EQ(DatUebTyp::GetDatUebTyp(PtString(name)), DatUebTyp::None);
    // Stops here on a mismatch, before the first caption is read.
    ASSERT_EQ(anzeige.m_shown.size(), 1u);
    EXPECT_EQ(anzeige.Lines(),
              (std::vector<std::string>{std::string("F: Unbekannter FormularTyp in AddFeldZuordnung verwendet: ") + name}));
    EXPECT_EQ(anzeige.m_captions[0], "Programminterner Fehler");
    EXPECT_TRUE(GetMessageQueue().IsEmpty());
  }
}

TEST(DatUebTyp, CatalogueIdToFormNumber) {
  // Above 9999 the last two digits are cut off: 110115 gives 1101. Up to 9999 the number stays
  // whole, so 4607 does not become 46.
  EXPECT_EQ(DatUebTyp::ConvertFormularIdToDatUebId(110115), 1101);
  EXPECT_EQ(DatUebTyp::ConvertFormularIdToDatUebId(9999), 9999);
  EXPECT_EQ(DatUebTyp::ConvertFormularIdToDatUebId(10000), 100);
  EXPECT_EQ(DatUebTyp::ConvertFormularIdToDatUebId(4607), 4607);
}
