/*
 * Checks ZMVTAuftragReader by building orders, setting numbered attributes on them and comparing
 * what the reader makes of them. The tests for form type, names and form key pass a null project
 * because the order alone is enough there; finding the stored form also needs the project. The
 * cancellation tests share a fixture with a stored source and an unstored target, and follow
 * CopyAuftrag as it fills the target and writes a key back to the source. Many outputs are
 * preloaded, since leaving them alone on failure is part of what is pinned.
 */
#include "bbase/zmvtauftragreader.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "objdb/clock.h"
#include "support/entgelttest.h"

namespace {

using AttributMap = std::map<int, std::string>;

// Turns the attributes into a map sorted by id, so that a comparison covers the exact set of ids
// and values whatever order the record holds them in. An id missing or added by mistake fails it
// too.
AttributMap AttributeVon(TAuftrag* pAuftrag) {
  AttributMap a;
  for (const auto& [nId, sWert] : pAuftrag->GetRecord()->Attribute()) a[nId] = sWert.Utf8();
  return a;
}

class ReaderTest : public entgelttest::EntgeltTest {};

TEST_F(ReaderTest, FormTypeFromMeldeTypeAndKey) {
  // The key is read as a number but the type is not: type "2" with key "02" gives 1202, while type
  // "02" gives 0. A key counts only together with its type, so "41" gives 1741 under type "4" and
  // 0 under "2". Type "5" gives 2121 with or without a key.
  const struct {
    const char* sMeldeTyp;
    const char* sSchluessel;
    int nTyp;
  } kFaelle[] = {
      {"2", "1", 1101},  {"2", "02", 1202}, {"2", "3", 1303},  {"2", "4", 1104}, {"2", "11", 1611},
      {"2", "12", 1612}, {"2", "21", 1121}, {"2", "22", 1122}, {"2", "23", 1223}, {"2", "31", 1431},
      {"2", "41", 0},    {"4", "41", 1741}, {"4", "42", 1742}, {"4", "43", 0},     {"4", "1", 0},
      {"5", "", 2121},   {"5", "7", 2121},  {"", "21", 0},     {"02", "21", 0},   {"3", "1", 0},
  };
  for (const auto& fall : kFaelle) {
    auto pAuftrag = Meldung();
    pAuftrag->SetAuftrag(1092, fall.sMeldeTyp);
    pAuftrag->SetAuftrag(1095, fall.sSchluessel);
    ZMVTAuftragReader leser(pAuftrag.Get(), nullptr);
    EXPECT_EQ(leser.GetFormularTyp(), fall.nTyp) << "'" << fall.sMeldeTyp << "' '" << fall.sSchluessel << "'";
  }
}

TEST_F(ReaderTest, FormNameAndKeyFromTheOrderName) {
  // The answer depends on whether the name is filled afterwards, not on whether this call filled
  // it: "42" has no name part, so an empty sName gives -1 and a preset "vorher" gives 0. The key
  // comes from the second part, so "a|b|3" yields 0 for "b" and the 3 is not reached.
  const struct {
    const char* sAuftragsname;
    const char* sVorher;
    int nAntwort;
    const char* sName;
    unsigned long nKey;
  } kFaelle[] = {
      {"Entgeltbescheinigung KV|17", "", 0, "Entgeltbescheinigung KV", 17},
      {"|5", "", -1, "", 0},
      {"Muster|", "", 0, "Muster", 0},
      {"42", "", -1, "", 42},           // no "|": the name stays as passed
      {"42", "vorher", 0, "vorher", 42},
      {"a|b|3", "", 0, "a", 0},
  };
  for (const auto& fall : kFaelle) {
    auto pAuftrag = Meldung(fall.sAuftragsname);
    ZMVTAuftragReader leser(pAuftrag.Get(), nullptr);
    PtString sName = fall.sVorher;
    EXPECT_EQ(leser.GetFormularName(sName), fall.nAntwort) << fall.sAuftragsname;
    EXPECT_EQ(sName, fall.sName) << fall.sAuftragsname;
    EXPECT_EQ(leser.GetFormularKey(), fall.nKey) << fall.sAuftragsname;
  }
}

TEST_F(ReaderTest, NamesOfTheEmployee) {
  // The first name is found only after a comma with a blank: "Muster,Erika" still yields the name
  // "Muster" but no first name. An empty attribute empties sName, whereas ", Erika" leaves it as
  // passed, although both answer -1.
  const struct {
    const char* s1080;
    int nName;
    const char* sName;
    int nVorname;
    const char* sVorname;
    const char* sNameVorname;
  } kFaelle[] = {
      {"Muster, Erika", 0, "Muster", 0, "Erika", "Muster, Erika"},
      {"Muster", 0, "Muster", -1, "alt", "Muster"},
      {"", -1, "", -1, "alt", ""},
      {", Erika", -1, "alt", 0, "Erika", "alt, Erika"},
      {"Muster,Erika", 0, "Muster", -1, "alt", "Muster"},
  };
  for (const auto& fall : kFaelle) {
    auto pAuftrag = Meldung();
    pAuftrag->SetAuftrag(1080, fall.s1080);
    ZMVTAuftragReader leser(pAuftrag.Get(), nullptr);
    // All three start as "alt" so that the table can tell an untouched output from an emptied one.
    // The combined name keeps such a rest as well: ", Erika" ends as "alt, Erika".
    PtString sName = "alt", sVorname = "alt", sNameVorname = "alt";
    EXPECT_EQ(leser.GetName(sName), fall.nName) << fall.s1080;
    EXPECT_EQ(sName, fall.sName) << fall.s1080;
    EXPECT_EQ(leser.GetVorname(sVorname), fall.nVorname) << fall.s1080;
    EXPECT_EQ(sVorname, fall.sVorname) << fall.s1080;
    EXPECT_EQ(leser.GetNameVorname(sNameVorname), 0) << fall.s1080;
    EXPECT_EQ(sNameVorname, fall.sNameVorname) << fall.s1080;
  }
}

TEST_F(ReaderTest, EmployeeFormIdPeriodAndAReaderWithoutOrder) {
  auto pAuftrag = Meldung("Entgeltbescheinigung|17");
  // Attribute 1070 feeds GetAN and 1003 feeds GetFormularID; both are set as text and come back as
  // numbers.
  pAuftrag->SetAuftrag(1070, "4711");
  pAuftrag->SetAuftrag(1003, "110101");
  pAuftrag->SetZeitraum(PtDateTime(1, 3, 2021, 0, 0, 0), PtDateTime(1, 4, 2021, 0, 0, 0));
  ZMVTAuftragReader leser(pAuftrag.Get(), m_pProjekt.Get());
  EXPECT_EQ(leser.GetAuftrag(), pAuftrag.Get());
  unsigned long nAN = 0;
  EXPECT_EQ(leser.GetAN(0, nAN), 0);
  EXPECT_EQ(nAN, 4711u);
  EXPECT_EQ(leser.GetFormularID(), 110101);
  PtDate von, bis;
  EXPECT_EQ(leser.GetPeriode(von, bis), 0);
  EXPECT_EQ(von, PtDate(1, 3, 2021));
  // The end comes back as it was set, on 1 April, and is not moved to the last day of March.
  EXPECT_EQ(bis, PtDate(1, 4, 2021));

  ZMVTAuftragReader leer(nullptr, nullptr);
  // A preset value, here 9, shows that a failed read does not write to its output.
  nAN = 9;
  EXPECT_EQ(leer.GetAN(0, nAN), -1);
  EXPECT_EQ(nAN, 9u);
  EXPECT_EQ(leer.GetFormularID(), 0);
  EXPECT_EQ(leer.GetFormularTyp(), 0);
  EXPECT_EQ(leer.GetFormularKey(), 0u);
  PtString sText = "alt";
  EXPECT_EQ(leer.GetFormularName(sText), -1);
  EXPECT_EQ(leer.GetName(sText), -1);
  EXPECT_EQ(leer.GetVorname(sText), -1);
  // The combined name answers 0 even without an order, so callers can't take its answer as a sign
  // that a name was found; only the unchanged text shows it.
  EXPECT_EQ(leer.GetNameVorname(sText), 0);
  EXPECT_EQ(sText, "alt");
  von = PtDate(2, 2, 2022);
  EXPECT_EQ(leer.GetPeriode(von, bis), -1);
  EXPECT_EQ(von, PtDate(2, 2, 2022));
  TZMVFormular* pFormular = nullptr;
  EXPECT_EQ(leer.FindTZMVFormular(pFormular), -1);
  EXPECT_EQ(pFormular, nullptr);
}

TEST_F(ReaderTest, FindsTheStoredFormTheOrderWasMadeFrom) {
  auto pFormular = Formular(110121, 4);
  Formular(110121, 5);  // a second form of the same kind: only the key tells them apart
  auto pAuftrag = Meldung("Entgeltbescheinigung KV bei Krankengeld|1");
  EntgeltFormular zert(m_pMandant, pFormular.Get(), nullptr, entgelttest::Typ(1101));
  // The relation is set between BeginUpdate and CommitUpdate of the form. It also leaves the order
  // with the attributes 1001 to 1004, by which the reader finds the form again and which the loop
  // further down copies.
  ASSERT_EQ(pFormular->BeginUpdate(), 0);
  ASSERT_EQ(zert.SetFormRelation(pAuftrag.Get(), TMonatJahr(3, 2021), false), 0);
  ASSERT_EQ(pFormular->CommitUpdate(0), 0);

  ZMVTAuftragReader leser(pAuftrag.Get(), m_pProjekt.Get());
  TZMVFormular* pGefunden = nullptr;
  ASSERT_EQ(leser.FindTZMVFormular(pGefunden), 0);
  ASSERT_NE(pGefunden, nullptr);
  // Takes over the reference the search hands out. The count checked below is 1 while this TRef
  // already holds the object, so the reference belongs to the caller and would leak without an
  // owner.
  TRef<TZMVFormular> gefunden(pGefunden);
  EXPECT_NE(pGefunden, pFormular.Get());  // a new object for the caller
  EXPECT_EQ(pGefunden->GetRefCount(), 1);
  EXPECT_EQ(pGefunden->GetFormularKey(), pFormular->GetFormularKey());
  EXPECT_EQ(pGefunden->GetFormularID(), 110121u);
  EXPECT_EQ(pGefunden->GetDefinition(), m_pProjekt->GetXMLDefinition());
  unsigned long nAN = 0;
  EXPECT_EQ(pGefunden->GetAN(0, nAN), 0);
  EXPECT_EQ(nAN, 4u);
  PtString sName;
  pGefunden->GetFormularName(sName);
  EXPECT_EQ(sName, KatalogName(110121));

  // Any of the four attributes that names no stored form: -1, the pointer
  // untouched.
  const struct {
    int nId;
    const char* sWert;
  } kFremd[] = {{1001, "1"}, {1002, "999"}, {1003, "110421"}, {1004, "7"}, {1004, ""}};
  for (const auto& fall : kFremd) {
    auto pAnders = Meldung();
    for (int nId : {1001, 1002, 1003, 1004}) {
      PtString sWert;
      pAuftrag->GetAuftrag(nId, sWert);
      pAnders->SetAuftrag(nId, sWert);
    }
    // Overwrites one attribute after all four were copied, so each row differs from the matching
    // order in a single value. Done before the copying, the change would be lost.
    pAnders->SetAuftrag(fall.nId, fall.sWert);
    ZMVTAuftragReader anders(pAnders.Get(), m_pProjekt.Get());
    // The pointer's own address serves as a start value that is neither null nor a form, so that
    // writing null would be noticed too. It is only compared and must not be dereferenced.
    TZMVFormular* pKeins = reinterpret_cast<TZMVFormular*>(&pKeins);
    TZMVFormular* const vorher = pKeins;
    EXPECT_EQ(anders.FindTZMVFormular(pKeins), -1) << fall.nId << "=" << fall.sWert;
    EXPECT_EQ(pKeins, vorher);
  }

  // Without a project there is no form manager; without an order nothing to read.
  ZMVTAuftragReader ohneProjekt(pAuftrag.Get(), nullptr);
  TZMVFormular* pKeins = nullptr;
  EXPECT_EQ(ohneProjekt.FindTZMVFormular(pKeins), -1);
  ZMVTAuftragReader ohneAuftrag(nullptr, m_pProjekt.Get());
  EXPECT_EQ(ohneAuftrag.FindTZMVFormular(pKeins), -1);
  EXPECT_EQ(pKeins, nullptr);
}

TEST(StornoKeyTest, KeyRoundTripPartialAndEmpty) {
  // PtDateTime takes the day first while the key starts with the year, so 5 March 2024 becomes
  // "2024|3|5". The parts carry no leading zeros: 14:07:09 ends the key as "14|7|9".
  PtDateTime zeit(5, 3, 2024, 14, 7, 9);
  EXPECT_EQ(ZMVTAuftragReader::CreateStornoKey(zeit), "2024|3|5|14|7|9");
  PtDateTime gelesen;
  EXPECT_EQ(ZMVTAuftragReader::GetStornoDate("2024|3|5|14|7|9", gelesen), 0);
  EXPECT_EQ(gelesen, zeit);

  // A shortened key still answers 0, and the parts it lacks are read as 0. The result here has day
  // 0, so success alone does not promise a full date.
  EXPECT_EQ(ZMVTAuftragReader::GetStornoDate("2024|3", gelesen), 0);
  EXPECT_EQ(gelesen, PtDateTime(0, 3, 2024, 0, 0, 0));

  // Starts from a filled date to show that an empty key resets the output to null, unlike the
  // reader's other failed reads, which leave it alone.
  gelesen = PtDateTime(1, 1, 2020, 1, 1, 1);
  EXPECT_EQ(ZMVTAuftragReader::GetStornoDate("", gelesen), -1);
  EXPECT_TRUE(gelesen.IsNull());

  EXPECT_EQ(ZMVTAuftragReader::CreateStornoKey(PtDateTime(31, 12, 2021, 0, 0, 0)), "2021|12|31|0|0|0");
}

// Without cancellation only ids the target lacks are added: 1070 stays "1" although the source has
// "4711", and 2010 arrives. A second run finds both ids present and answers -1, the same answer as
// for a null order.
TEST_F(ReaderTest, CopyKeepsWhatTheTargetHolds) {
  auto pQuelle = Meldung("Q|1");
  pQuelle->SetAuftrag(1070, "4711");
  pQuelle->SetAuftrag(2010, "abc");
  auto pZiel = Meldung("Z|1");
  pZiel->SetAuftrag(1070, "1");
  ZMVTAuftragReader leser(pQuelle.Get(), nullptr);
  EXPECT_TRUE(ZMVTAuftragReader::HasId(pZiel->GetRecord(), 1070));
  // 107 is the beginning of 1070, so this fails if ids are matched as pieces of text.
  EXPECT_FALSE(ZMVTAuftragReader::HasId(pZiel->GetRecord(), 107));
  EXPECT_FALSE(ZMVTAuftragReader::HasId(nullptr, 1070));

  EXPECT_EQ(leser.CopyAuftrag(pQuelle.Get(), pZiel.Get(), false), 0);
  EXPECT_EQ(AttributeVon(pZiel.Get()), (AttributMap{{1070, "1"}, {2010, "abc"}}));
  // Nothing left to copy.
  EXPECT_EQ(leser.CopyAuftrag(pQuelle.Get(), pZiel.Get(), false), -1);
  EXPECT_EQ(leser.CopyAuftrag(nullptr, pZiel.Get(), false), -1);
  EXPECT_EQ(leser.CopyAuftrag(pQuelle.Get(), nullptr, false), -1);
}

// Two orders of the same name for the cancellation tests. Their dates differ in every part but the
// year, so a key built from the wrong order shows up at once.
class StornoKopieTest : public ReaderTest {
 protected:
  StornoKopieTest() {
    // Release hands the reference on to the member, so no second owner remains when the temporary
    // goes.
    m_pQuelle.Reset(Meldung("Entgeltbescheinigung|17").Release());
    m_pQuelle->SetTermin(PtDateTime(5, 3, 2021, 9, 15, 0));
    const AttributMap kQuelle = {{1070, "1"},
                               {1540, "08"},
                               {1730, "N"},
                               {4030, "20210301"},
                               {8905, "Frau"},
                               {8910, "Hans Alt"},
                               {8915, "0231 1"},
                               {8920, "0231 2"},
                               {8925, "alt@example.de"},
                               {8980, "DBID"},
                               {8985, "X"},
                               {8990, "Y"},
                               {2050, ""}};
    for (const auto& [nId, sWert] : kQuelle) m_pQuelle->SetAuftrag(nId, sWert);
    // The source must be in the store beforehand, because the tests load it again by its id to see
    // what the copy wrote. The target is left unstored on purpose.
    EXPECT_EQ(m_pQuelle->Store(), 0);
    m_pZiel.Reset(Meldung("Entgeltbescheinigung|17").Release());
    m_pZiel->SetTermin(PtDateTime(20, 4, 2021, 10, 30, 5));
  }

  TRef<TAuftrag> m_pQuelle, m_pZiel;
};

TEST_F(StornoKopieTest, CancellationTakesTheContactPersonOfTodayAndLinksBothOrders) {
  // Fixes today's date, as the expected 1540 goes with it: "09" here and "07" under the December
  // 2017 clock below.
  objdb::ScopedClock uhr(2021, 4, 20);
  ZMVTAuftragReader leser(m_pQuelle.Get(), m_pProjekt.Get());
  EXPECT_EQ(leser.CopyAuftrag(m_pQuelle.Get(), m_pZiel.Get(), true), 0);
  // The expected map shows each kind of change: 4030 moves to 4031 with its value, 1730 turns from
  // N to J, 8980, 8985 and 8990 are dropped, and the empty 2050 is still copied. The contact data
  // from 8910 to 8925 are replaced while 8905 stays. 1896 holds the source's date as a key.
  EXPECT_EQ(AttributeVon(m_pZiel.Get()), (AttributMap{{1070, "1"},
                                                    {1540, "09"},
                                                    {1730, "J"},
                                                    {1892, "J"},
                                                    {1893, "N"},
                                                    {1896, "2021|3|5|9|15|0"},
                                                    {2050, ""},
                                                    {4031, "20210301"},
                                                    {8905, "Frau"},
                                                    {8910, "Petra Lohmann"},
                                                    {8915, "0231 123456-12"},
                                                    {8920, "0231 123456-99"},
                                                    {8925, "lohn@muster-metallbau.de"}}));
  // The source is stored with the key of its cancellation.
  TRef<TAuftrag> pGeladen(TAuftrag::Load(m_pMandant, m_pQuelle->GetAuftragID()));
  ASSERT_TRUE(pGeladen);
  PtString sKey;
  pGeladen->GetAuftrag(1895, sKey);
  EXPECT_EQ(sKey, "2021|4|20|10|30|5");
  // The copy stores the source but leaves storing the target to the caller.
  EXPECT_FALSE(m_pZiel->GetRecord()->IsStored());
}

TEST_F(StornoKopieTest, ACancelledMessageThatCannotBeStoredFailsTheCopy) {
  ZMVTAuftragReader leser(m_pQuelle.Get(), nullptr);
  PtBase::FailNextBeginUnits(1);
  EXPECT_NE(leser.CopyAuftrag(m_pQuelle.Get(), m_pZiel.Get(), true), 0);
  // Clears the setting, which is static, so that no leftover failure reaches the load below or a
  // later test.
  PtBase::FailNextBeginUnits(0);
  TRef<TAuftrag> pGeladen(TAuftrag::Load(m_pMandant, m_pQuelle->GetAuftragID()));
  ASSERT_TRUE(pGeladen);
  PtString sKey;
  pGeladen->GetAuftrag(1895, sKey);
  EXPECT_TRUE(sKey.IsEmpty());
}

// With a null project the contact data of the source are kept, while the attributes that a
// cancellation drops or moves still disappear.
TEST_F(StornoKopieTest, CancellationWithoutPayrollAccessAndInTheOldVersion) {
  objdb::ScopedClock uhr(2017, 12, 1);
  ZMVTAuftragReader leser(m_pQuelle.Get(), nullptr);
  EXPECT_EQ(leser.CopyAuftrag(m_pQuelle.Get(), m_pZiel.Get(), true), 0);
  AttributMap a = AttributeVon(m_pZiel.Get());
  EXPECT_EQ(a[1540], "07");
  EXPECT_EQ(a[8910], "Hans Alt");
  EXPECT_EQ(a[8925], "alt@example.de");
  // Counts can't be negative, so a sum of 0 proves all four ids absent. The a[...] reads above
  // would insert missing ids, but none of these four.
  EXPECT_EQ(a.count(8980) + a.count(8985) + a.count(8990) + a.count(4030), 0u);
}

}  // namespace
