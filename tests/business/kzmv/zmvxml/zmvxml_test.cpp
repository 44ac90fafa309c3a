/*
 * Checks the catalogue of forms that is read from an XML file: queries by form id, lists by
 * category, year and project, the refusal of unusable files and the texts of the categories. Lade
 * reads a path and returns a catalogue even when the file is bad; such a catalogue answers queries
 * as if it held no forms, and the reason is one line in the message queue. One fixture loads a
 * file of edge cases afresh for each test, another the catalogue of the demo installation, and the
 * remaining tests mostly write their own files. Message queue, assertion list and embedded flags
 * belong to the process, so tests clear or reset them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/demodaten.h"
#include "support/testsupport.h"
#include "trq/fvassert.h"
#include "vakit/display.h"
#include "vakit/embedded.h"
#include "vakit/messagequeue.h"
#include "zmvxml/zmvxml.h"

namespace {

using Kat = ZMVXMLDefinition::Kategorie;

PtString Randfaelle() { return PtString((testsupport::FixturesDir() / "zmvxml" / "randfaelle.xml").string()); }

// Keeps the order in which the set hands out its entries, so the comparisons check the order as
// well as the content.
std::vector<std::string> Texte(const PtStringCSet& set) {
  std::vector<std::string> out;
  for (const PtString& s : set) out.push_back(s.Utf8());
  return out;
}

class KatalogTest : public ::testing::Test {
 protected:
  // Uses Lade and not Instance, which would keep one catalogue for the whole process. Without a
  // root nothing below makes sense, so the fatal check here stops the test before its body runs.
  void SetUp() override {
    FV_ClearAssertions();
    m_katalog = ZMVXMLDefinition::Lade(Randfaelle());
    ASSERT_NE(m_katalog->GetRoot(), nullptr);
  }
  // Runs even when a test stops halfway, so the embedded flag cannot leak into the next one. The
  // check after it means that no query of these tests may raise an assertion, not even one for an
  // unknown id.
  void TearDown() override {
    KORVANE::VAKIT::SetEmbedded(false);
    EXPECT_TRUE(FV_Assertions().empty());
  }
  std::unique_ptr<ZMVXMLDefinition> m_katalog;
};

}  // namespace

TEST_F(KatalogTest, PropertiesAndElementQueriesById) {
  ZMVXMLDefinition::FormularProp prop;
  ASSERT_EQ(m_katalog->GetProperties(101, prop), 0);
  EXPECT_EQ(prop.id, 101);
  EXPECT_EQ(prop.name, "A-Zweit");
  EXPECT_EQ(prop.kategorie, ZMVXMLDefinition::eStatistischeAemter);
  EXPECT_EQ(prop.vj, 2007);
  EXPECT_EQ(prop.project, "lohn");
  // A form without pages is a valid entry: the call succeeds and the count is 0.
  EXPECT_EQ(prop.pageCount, 0);

  PtString name;
  EXPECT_EQ(m_katalog->GetFormBezeichnung(100, name), 0);
  EXPECT_EQ(name, "A-Form");
  EXPECT_EQ(m_katalog->GetPageCount(100), 2);
  int zeitraum = -1;
  m_katalog->GetFormZeitraum(100, zeitraum);
  EXPECT_EQ(zeitraum, 12);
}

TEST_F(KatalogTest, PropertiesOfTaxFormAndUnknownIds) {
  ZMVXMLDefinition::FormularProp prop;
  ASSERT_EQ(m_katalog->GetProperties(700, prop), 0);
  EXPECT_EQ(prop.vj, 0);  // empty "vj"
  EXPECT_EQ(prop.project, "steuer");
  EXPECT_EQ(prop.kategorie, ZMVXMLDefinition::eFinanzamt);

  // A form outside "lohn" and "steuer", a non-form element and an unknown id.
  for (long id : {500L, 900L, 4711L}) {
    SCOPED_TRACE(id);
    // On failure GetProperties leaves the structure alone, which the preset name shows.
    // GetFormBezeichnung behaves differently: it overwrites the name with "unbekannt", so its
    // output can be shown without looking at the result.
    ZMVXMLDefinition::FormularProp unveraendert;
    unveraendert.name = "vorher";
    EXPECT_EQ(m_katalog->GetProperties(id, unveraendert), -1);
    EXPECT_EQ(unveraendert.name, "vorher");
    PtString name;
    m_katalog->GetFormBezeichnung(id, name);
    EXPECT_EQ(name, "unbekannt");
    EXPECT_EQ(m_katalog->GetPageCount(id), 0);
  }
}

// Pages are counted from 1, so 0 is as invalid as 3 in a form of two pages. On failure the outputs
// are treated differently: the title keeps its old text, while file name and "daten" are cleared.
TEST_F(KatalogTest, PagesByNumber) {
  struct Fall {
    int page;
    int rc;
    const char* value;
    const char* filename;
    int daten;
  };
  const Fall faelle[] = {
      {1, 0, "Seite eins", "a1.RRC", 7},
      {2, 0, "Seite zwei", "a2.RRC", 0},  // no "daten"
      {0, -1, "vorher", "", 0},
      {3, -1, "vorher", "", 0},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.page);
    // The starting values differ from the expected ones wherever a value must be written, so an
    // output that was not set would be noticed.
    PtString value("vorher"), filename("alt.RRC");
    int daten = 99;
    EXPECT_EQ(m_katalog->GetProperty(100, f.page, value, filename, daten), f.rc);
    EXPECT_EQ(value, f.value);
    EXPECT_EQ(filename, f.filename);
    EXPECT_EQ(daten, f.daten);
  }
  // An unknown form id clears the same two outputs as a page that does not exist.
  PtString value, filename("alt.RRC");
  int daten = 5;
  EXPECT_EQ(m_katalog->GetProperty(4711, 1, value, filename, daten), -1);
  EXPECT_EQ(filename, "");
  EXPECT_EQ(daten, 0);
}

// A known form without a calculation key returns -1 and empties the text, an unknown id returns -1
// and leaves it. A caller that reuses a variable could thus still hold the key of the form before.
TEST_F(KatalogTest, CalculationKeyAndPeriodKind) {
  struct Fall {
    long id;
    int rcKlasse;
    const char* klasse;
    int zeitraum;
  };
  const Fall faelle[] = {
      {100, 0, "K100", 12},
      {200, -1, "", 0},        // empty "klasse" and "zeitraum"
      {300, -1, "", 0},        // neither attribute
      {4711, -1, "vorher", 0},  // unknown: klasse unchanged
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.id);
    PtString klasse("vorher");
    EXPECT_EQ(m_katalog->GetBerechnungsklasse(f.id, klasse), f.rcKlasse);
    EXPECT_EQ(klasse, f.klasse);
    int zeitraum = -1;
    // The period kind has no failure code in these cases: an empty attribute, a missing one and an
    // unknown id all return 0 with the value 0.
    EXPECT_EQ(m_katalog->GetFormZeitraum(f.id, zeitraum), 0);
    EXPECT_EQ(zeitraum, f.zeitraum);
  }
}

TEST_F(KatalogTest, FormsOfACategoryByVisibility) {
  // Per project element the first category of the name counts: "lohn" gives
  // A, B (hidden), C; "steuer" gives Steuer-SV.
  struct Fall {
    bool onlyVisible;
    // The index runs over the forms that pass the visibility filter, not over the file. Index 1 is
    // C-Form when only visible forms count and the hidden B-Form otherwise, so an index is valid
    // only together with the same filter.
    long n;
    int rc;
    long id;
    const char* name;
    // An empty "mandantentyp" gives 255 and a missing one 0, so the two cases must not be merged
    // when the attribute is read.
    unsigned char kind;
  };
  const Fall faelle[] = {
      {true, 0, 0, 100, "A-Form", 5},      // "firma einzel"
      {true, 1, 0, 300, "C-Form", 2},      // "person"
      {true, 2, 0, 800, "Steuer-SV", 0},   // no "mandantentyp"
      {true, 3, -1, 0, "", 0},
      {false, 1, 0, 200, "B-Form", 255},   // empty "mandantentyp"
      {false, 3, 0, 800, "Steuer-SV", 0},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(testing::Message() << f.onlyVisible << " " << f.n);
    // All three outputs are preset because a position past the end must reset them to 0, an empty
    // text and 0, and not just return -1.
    long id = -1;
    PtString name("vorher");
    unsigned char kind = 77;
    EXPECT_EQ(m_katalog->GetFormularAt2(2006, "Sozialversicherungsträger", f.n, id, name, kind, f.onlyVisible),
              f.rc);
    EXPECT_EQ(id, f.id);
    EXPECT_EQ(name, f.name);
    EXPECT_EQ(kind, f.kind);
  }
  // All of them at once, in the same order.
  EXPECT_EQ(m_katalog->GetFormularIds(2006, "Sozialversicherungsträger", true), (std::vector<long>{100, 300, 800}));
  EXPECT_EQ(m_katalog->GetFormularIds(0, "Sozialversicherungsträger", false),
            (std::vector<long>{100, 200, 300, 800}));
  EXPECT_TRUE(m_katalog->GetFormularIds(2007, "Sozialversicherungsträger", false).empty());
  // Counts the visible forms only: 100, 300 and 800 make 3, while the unfiltered list above has
  // four with the hidden B-Form.
  EXPECT_EQ(m_katalog->GetFormularCount(2006, "Sozialversicherungsträger"), 3);
  EXPECT_EQ(m_katalog->GetFormularListCount(2006, "Sozialversicherungsträger"), 3);
  // vj 0 matches every year; another year finds no category.
  EXPECT_EQ(m_katalog->GetFormularCount(0, "Sozialversicherungsträger"), 3);
  EXPECT_EQ(m_katalog->GetFormularCount(2007, "Sozialversicherungsträger"), 0);
  long id = 0;
  PtString name;
  EXPECT_EQ(m_katalog->GetFormularAll(2006, "Sozialversicherungsträger", 1, id, name, true), 0);
  EXPECT_EQ(id, 300);
}

// C-Form is left out while embedded even when hidden forms are asked for, as the second list
// shows: B-Form is in it, C-Form is not. The count stays at 3 although only two visible forms can
// be reached, so a loop up to the count must still check each result.
TEST_F(KatalogTest, EmbeddedHostSkipsFormsHiddenThereButCountsThem) {
  KORVANE::VAKIT::SetEmbedded(true);
  long id = 0;
  PtString name;
  EXPECT_EQ(m_katalog->GetFormularAt(2006, "Sozialversicherungsträger", 1, id, name, true), 0);
  EXPECT_EQ(id, 800);  // C-Form is hidden while embedded
  EXPECT_EQ(m_katalog->GetFormularIds(2006, "Sozialversicherungsträger", false), (std::vector<long>{100, 200, 800}));
  EXPECT_EQ(m_katalog->GetFormularCount(2006, "Sozialversicherungsträger"), 3);
  KORVANE::VAKIT::SetEmbedded(false);
  // The test mode has the same effect as a real embedded host, although the flag itself is off.
  KORVANE::VAKIT::SetEmbeddedTestMode(true);
  EXPECT_EQ(m_katalog->GetFormularAt(2006, "Sozialversicherungsträger", 1, id, name, true), 0);
  EXPECT_EQ(id, 800);
  // Has to be reset here, since TearDown switches off only the embedded flag and not the test
  // mode.
  KORVANE::VAKIT::SetEmbeddedTestMode(false);
}

TEST_F(KatalogTest, CategoriesYearsAndProjects) {
  ZMV_Projects nurSteuer{0, 1};
  ZMV_Projects nurLohn{1, 0};
  PtStringCSet set;
  // An old entry shows that the enumeration empties the set before it fills it.
  set.Add("alt");
  m_katalog->EnumHauptKategorien(0, set, nullptr);
  // "Sozialversicherungsträger" stands in both projects but is listed once, at the place where it
  // is first met. With the tax project alone it comes after "Finanzamt", as the order follows the
  // projects that are read.
  EXPECT_EQ(Texte(set), (std::vector<std::string>{"Sozialversicherungsträger", "Statistische Ämter", "Finanzamt"}));
  // A given year matches only categories of that year. "Finanzamt" has an empty year here and is
  // left out, although it appears when the year is 0.
  m_katalog->EnumHauptKategorien(2006, set, nullptr);
  EXPECT_EQ(Texte(set), (std::vector<std::string>{"Sozialversicherungsträger"}));
  m_katalog->EnumHauptKategorien(0, set, &nurSteuer);
  EXPECT_EQ(Texte(set), (std::vector<std::string>{"Finanzamt", "Sozialversicherungsträger"}));

  m_katalog->EnumVJ(set, nullptr);
  // The empty year is kept as an entry of its own. It comes from the tax project and vanishes when
  // only payroll is selected, so code that turns these texts into numbers has to expect an empty
  // one.
  EXPECT_EQ(Texte(set), (std::vector<std::string>{"2006", "2007", ""}));
  m_katalog->EnumVJ(set, &nurLohn);
  EXPECT_EQ(Texte(set), (std::vector<std::string>{"2006", "2007"}));

  PtString project("vorher");
  EXPECT_EQ(m_katalog->GetProjectName("Sozialversicherungsträger", project), 0);
  EXPECT_EQ(project, "steuer");  // the last one that holds it
  EXPECT_EQ(m_katalog->GetProjectName("Statistische Ämter", project), 0);
  EXPECT_EQ(project, "lohn");
  EXPECT_EQ(m_katalog->GetProjectName("Gibt es nicht", project), -1);
  // Counts the project elements of the file, including the one that is neither "lohn" nor "steuer"
  // and whose forms GetProperties does not find.
  EXPECT_EQ(m_katalog->GetProjectCount(), 3);

  RQXMLItem* lohn = m_katalog->GetRoot()->GetItem(0);
  // A null selection gives false here, yet the enumerations above treat null as no filter at all.
  // They cannot rely on this answer and must deal with null before they ask.
  EXPECT_FALSE(m_katalog->SelectProjects(lohn, nullptr));
  EXPECT_TRUE(m_katalog->SelectProjects(lohn, &nurLohn));
  EXPECT_FALSE(m_katalog->SelectProjects(lohn, &nurSteuer));
}

TEST_F(KatalogTest, FormListSortedByNameFirstOfEqualNamesStays) {
  // Builds the list that GetFormularAll and GetFormularListCount read below when the category is
  // empty, so it has to be called first.
  ASSERT_EQ(m_katalog->FillFormularList(0, nullptr), 0);
  struct Eintrag {
    long id;
    std::string name;
  };
  std::vector<Eintrag> liste;
  long id = 0;
  PtString name;
  // There is no count to rely on here: the loop ends at the first index that does not return 0,
  // which is the one after the last entry.
  for (long n = 0; m_katalog->GetFormularAll(0, PtString(), n, id, name, false) == 0; ++n)
    liste.push_back({id, name.Utf8()});
  // Sorted by name and not by id, so 700 stands before 200. The hidden B-Form is included because
  // the loop does not ask for visible forms only. "Gleicher Name" appears once, with the id of the
  // first form that has it.
  const std::vector<std::pair<long, std::string>> erwartet = {
      {100, "A-Form"}, {101, "A-Zweit"}, {700, "Anlage"},  {200, "B-Form"},
      {300, "C-Form"}, {400, "Gleicher Name"},             {800, "Steuer-SV"},
  };
  ASSERT_EQ(liste.size(), erwartet.size());
  for (size_t i = 0; i < liste.size(); ++i) {
    EXPECT_EQ(liste[i].id, erwartet[i].first) << i;
    EXPECT_EQ(liste[i].name, erwartet[i].second) << i;
  }
  EXPECT_EQ(m_katalog->GetFormularListCount(0, PtString()), 7);

  // The list belongs to the catalogue: a year without categories empties it.
  EXPECT_EQ(m_katalog->FillFormularList(1999, nullptr), -1);
  EXPECT_EQ(m_katalog->GetFormularListCount(0, PtString()), 0);
}

TEST(Katalog, MissingOrMalformedFileLeavesAnEmptyCatalogueAndAnError) {
  testsupport::TempDir dir;
  // The element "lohn" is never closed, so this file exists but cannot be parsed. The other path
  // lies in a folder that does not exist. Both must end in the same state.
  testsupport::WriteFile(dir.Path() / "kaputt.xml", "<zmv><lohn></zmv>");
  for (std::string datei : {dir.File("fehlt/zmv.xml"), dir.File("kaputt.xml")}) {
    SCOPED_TRACE(datei);
    GetMessageQueue().Clear();
    auto katalog = ZMVXMLDefinition::Lade(PtString(datei));
    // Exactly one line, so a single bad file does not flood the user. It must contain the path, as
    // that is the only hint to the file concerned.
    ASSERT_EQ(GetMessageQueue().GetLines().size(), 1u);
    EXPECT_EQ(GetMessageQueue().GetLines()[0].mark, vakit::Mark::Error);
    EXPECT_NE(GetMessageQueue().GetLines()[0].text.Utf8().find(datei), std::string::npos);
    GetMessageQueue().Clear();

    PtString name;
    katalog->GetFormBezeichnung(110121, name);
    EXPECT_EQ(name, "unbekannt");
    ZMVXMLDefinition::FormularProp prop;
    EXPECT_EQ(katalog->GetProperties(110121, prop), -1);
    EXPECT_EQ(katalog->GetPageCount(110121), 0);
    // The list cannot be filled from an empty catalogue and reports that with -1, whereas the
    // enumeration below just hands out an empty set.
    EXPECT_EQ(katalog->FillFormularList(0, nullptr), -1);
    long id = 0;
    unsigned char kind = 0;
    EXPECT_EQ(katalog->GetFormularAt2(0, "Finanzamt", 0, id, name, kind, false), -1);
    PtStringCSet set;
    katalog->EnumVJ(set, nullptr);
    EXPECT_TRUE(set.IsEmpty());
    EXPECT_EQ(katalog->GetProjectCount(), 0);
  }
}

// A catalogue whose values its readers could not use is refused as a whole,
// with one line that names the file and the element.
TEST(Katalog, WrongValuesAreRefusedWithTheFileAndTheElement) {
  const std::string gut =
      R"(<zmv><lohn><kategorie name="Finanzamt" vj="2021">)"
      R"(<formular id="1" name="Eins" zeitraum="3" visible="false"><seite filename="E_1.RRC" daten="1">S</seite></formular>)"
      R"(<formular id="2147483647" name="Zwei"/></kategorie></lohn></zmv>)";
  struct Fall {
    // The text to replace, its replacement, and the element the message must show. When the first
    // is the whole good file, the second replaces it completely.
    std::string aus, ein, element;
  };
  // The largest id allowed is 2147483647; one more is refused. 4294968591 is 4294967296 + 1295 and
  // would turn into the harmless looking id 1295 if it were cut to 32 bits, so the range must be
  // checked before the number is narrowed. File names must be plain names: any folder part is
  // refused, and so is "..".
  const Fall faelle[] = {
      {gut, "<zmv/>", "<zmv>"},
      {gut, "<andere><x/></andere>", "<andere>"},
      {"lohn>", "archiv>", "<zmv>"},  // no payroll or tax project
      {R"(name="Finanzamt")", R"(name="Steueramt")", R"(<kategorie name="Steueramt">)"},
      {R"(vj="2021")", R"(vj="zwanzig")", R"(<kategorie name="Finanzamt">)"},
      {R"(id="1")", R"(id="eins")", R"(<formular id="eins" name="Eins">)"},
      {R"(id="1")", R"(id="-1")", R"(<formular id="-1" name="Eins">)"},
      {R"(id="1")", R"(id="0")", R"(<formular id="0" name="Eins">)"},
      {R"(id="1")", R"(id="")", R"(<formular id="" name="Eins">)"},
      {R"(id="2147483647")", R"(id="2147483648")", R"(<formular id="2147483648" name="Zwei">)"},
      {R"(id="2147483647")", R"(id="4294968591")", R"(<formular id="4294968591" name="Zwei">)"},
      {R"(id="2147483647")", R"(id="1")", R"(<formular id="1" name="Zwei">)"},  // the id twice
      {R"(zeitraum="3")", R"(zeitraum="viel")", R"(<formular id="1" name="Eins">)"},
      {R"(zeitraum="3")", R"(zeitraum="99999999999")", R"(<formular id="1" name="Eins">)"},
      {R"(visible="false")", R"(visible="nein")", R"(<formular id="1" name="Eins">)"},
      {R"(daten="1")", R"(daten="ja")", R"(<seite filename="E_1.RRC">)"},
      {R"(filename="E_1.RRC")", R"(filename="../../../../etc/passwd")", R"(<seite filename="../../../../etc/passwd">)"},
      {R"(filename="E_1.RRC")", R"(filename="ZMV/E_1.RRC")", R"(<seite filename="ZMV/E_1.RRC">)"},
      {R"(filename="E_1.RRC")", R"(filename="..")", R"(<seite filename="..">)"},
  };
  testsupport::TempDir dir;
  const std::string datei = dir.File("zmv.xml");
  {
    // The unchanged file must load without a message. Only then is each refusal below due to the
    // one change made to it, and the largest id is shown to be accepted.
    testsupport::WriteFile(datei, gut);
    GetMessageQueue().Clear();
    auto katalog = ZMVXMLDefinition::Lade(PtString(datei));
    EXPECT_TRUE(GetMessageQueue().IsEmpty());
    EXPECT_EQ(katalog->GetPageCount(1), 1);
    EXPECT_EQ(katalog->GetPageCount(2147483647), 0);
  }
  for (const Fall& f : faelle) {
    // Each case starts again from the good file, so changes do not add up.
    std::string text = f.aus == gut ? f.ein : gut;
    if (f.aus != gut) {
      // Guards the table itself: if the good file changes and a search text no longer occurs, the
      // case would otherwise test the unchanged file.
      ASSERT_NE(text.find(f.aus), std::string::npos) << f.aus;
      // Every occurrence is replaced, so "lohn>" changes the opening and the closing tag together
      // and the file stays well formed. The search goes on behind the inserted text, so that text
      // is never searched again.
      for (size_t pos = text.find(f.aus); pos != std::string::npos; pos = text.find(f.aus, pos + f.ein.size()))
        text.replace(pos, f.aus.size(), f.ein);
    }
    SCOPED_TRACE(text);
    testsupport::WriteFile(datei, text);
    GetMessageQueue().Clear();
    auto katalog = ZMVXMLDefinition::Lade(PtString(datei));
    ASSERT_EQ(GetMessageQueue().GetLines().size(), 1u);
    EXPECT_EQ(GetMessageQueue().GetLines()[0].mark, vakit::Mark::Error);
    const std::string zeile = GetMessageQueue().GetLines()[0].text.Utf8();
    // The line must begin with exactly this text; the reason after the colon is left open, apart
    // from the element that the next check looks for.
    EXPECT_EQ(zeile.rfind("Die Formularkonfiguration \"" + datei + "\" ist ungültig: ", 0), 0u) << zeile;
    EXPECT_NE(zeile.find(f.element), std::string::npos) << zeile;
    GetMessageQueue().Clear();
    // Nothing of it is used.
    EXPECT_EQ(katalog->GetRoot(), nullptr);
    EXPECT_EQ(katalog->GetPageCount(1), 0);
    ZMVXMLDefinition::FormularProp prop;
    EXPECT_EQ(katalog->GetProperties(1, prop), -1);
  }
}

TEST(Katalog, CategoryTextsBothWays) {
  FV_ClearAssertions();
  // The position in this table is the value of the category, so a new text belongs at the index of
  // its value. Entries 2 and 5 differ by one letter, "Bundesargentur" and "Bundesagentur", and are
  // separate categories, so both spellings must stay as they are.
  const char* texte[] = {
      "unbekannt",
      "Sozialversicherungsträger",
      "Bundesargentur für Arbeit",
      "Gemeinden, Amtsgerichte etc.",
      "Arbeitgeber, Versicherungen, Statistische Ämter",
      "Bundesagentur für Arbeit",
      "Lohn-Finanzamt",
      "Arbeitgeber, Versicherungen",
      "Statistische Ämter",
      "Elektronischer Datenaustausch Entgeltbescheinigung",
      "EEL (Datenaustausch Entgeltersatzleistung)",
      "Finanzamt",
      "BEA (Datenaustausch Bundesagentur für Arbeit)",
  };
  for (int k = 0; k <= 12; ++k) {
    SCOPED_TRACE(k);
    ASSERT_NE(ZMVXMLDefinition::Kategorie2Text(static_cast<Kat>(k)), nullptr);
    EXPECT_STREQ(ZMVXMLDefinition::Kategorie2Text(static_cast<Kat>(k)), texte[k]);
    EXPECT_EQ(ZMVXMLDefinition::Text2Kategorie(texte[k]), k);
  }
  EXPECT_TRUE(FV_Assertions().empty());
  // A value outside 0 to 12 gives a null pointer and no text, so callers that are not sure of
  // their value have to check before they use it.
  EXPECT_EQ(ZMVXMLDefinition::Kategorie2Text(static_cast<Kat>(13)), nullptr);
  EXPECT_EQ(ZMVXMLDefinition::Kategorie2Text(static_cast<Kat>(-1)), nullptr);

  // Only the exact text: another spelling is no category.
  EXPECT_EQ(ZMVXMLDefinition::Text2Kategorie("finanzamt"), ZMVXMLDefinition::eUnbekannt);
  // An unknown text is noted as an assertion besides giving eUnbekannt. The text "unbekannt"
  // itself gives the same value without one, which the check after the loop covers.
  ASSERT_EQ(FV_Assertions().size(), 1u);
  EXPECT_EQ(FV_Assertions()[0].file, "zmvxml");
  EXPECT_EQ(FV_Assertions()[0].expression, "false");
  EXPECT_EQ(FV_Assertions()[0].text, "Nicht verarbeitete Kategorie 'finanzamt'.");
  FV_ClearAssertions();
}

// The path counts only in the first call of the process; later calls get the same object whatever
// they pass.
TEST(Katalog, InstanceIsReadOnceAndKeptForTheProcess) {
  testsupport::TempDir dir;
  ZMVXMLDefinition* erster = ZMVXMLDefinition::Instance(Randfaelle());
  // The page count is remembered and not compared with a fixed number, because another test may
  // already have created the instance from a different file.
  long seiten = erster->GetPageCount(100);
  ZMVXMLDefinition* zweiter = ZMVXMLDefinition::Instance(PtString(dir.File("anderer/zmv.xml")));
  EXPECT_EQ(zweiter, erster);
  EXPECT_EQ(zweiter->GetPageCount(100), seiten);
  GetMessageQueue().Clear();
}

// The catalogue of the demo installation, as the project reads it.
class DemoKatalogTest : public ::testing::Test {
 protected:
  // The path comes from the demo installation, which the member below has set up by the time this
  // runs. The empty queue shows that the catalogue passes the value checks that would refuse it as
  // a whole.
  void SetUp() override {
    FV_ClearAssertions();
    GetMessageQueue().Clear();
    m_katalog = ZMVXMLDefinition::Lade(GetPfadZMVXML());
    ASSERT_NE(m_katalog->GetRoot(), nullptr);
    EXPECT_TRUE(GetMessageQueue().IsEmpty());
  }
  void TearDown() override { EXPECT_TRUE(FV_Assertions().empty()); }
  // Declared before the demo data and therefore constructed first and destroyed last, so progress
  // shown while those are set up is captured as well.
  vakit::CapturingDisplay m_anzeige;
  testsupport::DemoDaten m_demo;
  std::unique_ptr<ZMVXMLDefinition> m_katalog;
};

TEST_F(DemoKatalogTest, PathAndProgressLine) {
  EXPECT_EQ(GetPfadZMVXML().Utf8(), m_demo.Ordner() + "/zmv/zmv.xml");
  PtString pfad;
  GetPfadZMVXML(pfad);
  EXPECT_EQ(pfad, GetPfadZMVXML());
  // Has to be fatal: with fewer than two entries the index below would wrap around. The last entry
  // is empty because the progress line is cleared once the catalogue is read.
  ASSERT_GE(m_anzeige.m_progress.size(), 2u);
  EXPECT_EQ(m_anzeige.m_progress[m_anzeige.m_progress.size() - 2], "Lesen der ZMV-Konfiguration...");
  EXPECT_EQ(m_anzeige.m_progress.back(), "");
}

// The calculation key is a text of its own and often the number of another form: 110121 and 110421
// both use "110510". It must therefore be read from the catalogue and cannot be derived from the
// form id.
TEST_F(DemoKatalogTest, CertificateFormsWithCategoryAndCalculationKey) {
  struct Fall {
    long id;
    Kat kategorie;
    const char* klasse;
    const char* name;
  };
  const Fall faelle[] = {
      {110121, ZMVXMLDefinition::eEEL, "110510", "Entgeltbescheinigung KV bei Krankengeld"},
      {110421, ZMVXMLDefinition::eEEL, "110510", "Entgeltbescheinigung KV bei Versorgungskrankengeld"},
      {112121, ZMVXMLDefinition::eEEL, "110510", "Entgeltbescheinigung UV bei Verletztengeld"},
      {112221, ZMVXMLDefinition::eEEL, "110510", "Entgeltbescheinigung UV bei Übergangsgeld"},
      {120221, ZMVXMLDefinition::eEEL, "120310", "Entgeltbescheinigung KV bei Kinderpflege-Krankengeld"},
      {122321, ZMVXMLDefinition::eEEL, "120310", "Entgeltbescheinigung UV bei Kinderpflege-Verletztengeld"},
      {130321, ZMVXMLDefinition::eEEL, "130310", "Entgeltbescheinigung KV bei Mutterschaftsgeld"},
      {143121, ZMVXMLDefinition::eEEL, "110510", "Entgeltbescheinigung BA Übergangsgeld"},
      {161121, ZMVXMLDefinition::eEEL, "110510", "Entgeltbescheinigung RV bei Übergangsgeld Leistungen med. Reha"},
      {161221, ZMVXMLDefinition::eEEL, "110510", "Entgeltbescheinigung RV bei Übergangsgeld Leistungen zur Teilhabe"},
      {174121, ZMVXMLDefinition::eEEL, "174110", "Anforderung Vorerkrankungszeiten"},
      {174221, ZMVXMLDefinition::eEEL, "174210", "Anforderung Ende Entgeltersatzleistung"},
      {212121, ZMVXMLDefinition::eBEA, "212114", "Arbeitsbescheinigung"},
      {222221, ZMVXMLDefinition::eBEA, "222214", "Arbeitsbescheinigung (DSEU)"},
      {232321, ZMVXMLDefinition::eBEA, "232314", "Bescheinigung über Nebeneinkommen"},
      {4306, ZMVXMLDefinition::eStatistischeAemter, "4406", "Vierteljährliche Verdiensterhebung Angestellte"},
      {4406, ZMVXMLDefinition::eStatistischeAemter, "4406", "Vierteljährliche Verdiensterhebung Arbeiter"},
      {4506, ZMVXMLDefinition::eStatistischeAemter, "4406", "Jährliche Verdiensterhebung"},
      {4607, ZMVXMLDefinition::eStatistischeAemter, "4406", "Vierteljährliche Verdiensterhebung (eSTATISTIK.core)"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.id);
    ZMVXMLDefinition::FormularProp prop;
    ASSERT_EQ(m_katalog->GetProperties(f.id, prop), 0);
    EXPECT_EQ(prop.kategorie, f.kategorie);
    EXPECT_EQ(prop.name, f.name);
    EXPECT_EQ(prop.project, "lohn");
    PtString klasse;
    EXPECT_EQ(m_katalog->GetBerechnungsklasse(f.id, klasse), 0);
    EXPECT_EQ(klasse, f.klasse);
    int zeitraum = 0;
    m_katalog->GetFormZeitraum(f.id, zeitraum);
    EXPECT_GT(zeitraum, 0);
    // Without this check a form that lost its pages would pass, as the loop over the pages would
    // simply not run.
    ASSERT_GT(prop.pageCount, 0);
    for (int seite = 1; seite <= prop.pageCount; ++seite) {
      PtString text, datei;
      int daten = 0;
      ASSERT_EQ(m_katalog->GetProperty(f.id, seite, text, datei, daten), 0);
      EXPECT_EQ(datei.Right(4), ".RRC");
    }
  }
}

TEST_F(DemoKatalogTest, TwelveCategoriesAndTheCatalogueYear) {
  PtStringCSet kategorien;
  m_katalog->EnumHauptKategorien(0, kategorien, nullptr);
  EXPECT_EQ(kategorien.GetCount(), 12);
  // Starts at 1 because 0 is "unbekannt", which is no category of the file. Together with the
  // count of 12 this shows that the file holds exactly the known texts, each spelled as the code
  // expects it.
  for (int k = 1; k <= 12; ++k)
    EXPECT_TRUE(kategorien.Contains(ZMVXMLDefinition::Kategorie2Text(static_cast<Kat>(k)))) << k;

  // The certificate dialogs take the highest year as the catalogue year.
  ZMV_Projects lohn{1, 0};
  PtStringCSet jahre;
  m_katalog->EnumVJ(jahre, &lohn);
  long hoechstes = 0;
  // The set is not promised to be in order of years, so the highest is searched for.
  for (const PtString& j : jahre) hoechstes = std::max(hoechstes, j.ToLong());
  EXPECT_EQ(hoechstes, 2021);
  PtString project;
  EXPECT_EQ(m_katalog->GetProjectName("Finanzamt", project), 0);
  EXPECT_EQ(project, "steuer");

  // The electronic certificates of the catalogue year, as the new-form
  // dialog lists them.
  EXPECT_EQ(m_katalog->GetFormularCount(2021, "EEL (Datenaustausch Entgeltersatzleistung)"), 12);
  EXPECT_EQ(m_katalog->GetFormularCount(2021, "BEA (Datenaustausch Bundesagentur für Arbeit)"), 3);
  // The survey forms by year, as the stored-form filter walks them.
  long id = 0;
  PtString name;
  // The survey forms are split by year: 2006 starts with 4306, 2007 with 4607, and 2008 has none.
  // A filter that walks the years has to take -1 for the end of a year and not for an error.
  EXPECT_EQ(m_katalog->GetFormularAt(2006, "Statistische Ämter", 0, id, name, false), 0);
  EXPECT_EQ(id, 4306);
  EXPECT_EQ(m_katalog->GetFormularAt(2007, "Statistische Ämter", 0, id, name, false), 0);
  EXPECT_EQ(id, 4607);
  EXPECT_EQ(m_katalog->GetFormularAt(2008, "Statistische Ämter", 0, id, name, false), -1);
}
