// The DatML-RAW document of a survey order, its schema check and the
// offices' check protocol.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/util/XMLString.hpp>

#include "estatfixture.h"
#include "trq/rqxmlparser.h"
#include "zmvestat/parseerrorhandler.h"

namespace estattest {
namespace {

// Binary mode keeps the bytes as they are on disk, which the comparison with an ISO-8859-1
// document needs. A file that cannot be opened gives an empty string instead of an error, so a
// missing golden file shows up as a failed comparison.
std::string LeseDatei(const std::string& pfad) {
  std::ifstream in(pfad, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class DokumentTest : public EStatTest {};

// Keeps the order in which the set hands out its entries, so comparing the result with a vector
// checks the order of the messages as well as their texts.
std::vector<std::string> Texte(const PtStringCSet& set) {
  std::vector<std::string> v;
  for (const PtString& s : set) v.push_back(s.Utf8());
  return v;
}

// Runs the check against schema version 2.0 with all three constructor arguments null, so it works
// on the text alone. The tests below expect 0 for a valid document and 55 for a refused one.
// meldungen is replaced, not extended, so a vector used twice holds the messages of the last run.
int Pruefe(const std::string& text, std::vector<std::string>& meldungen) {
  EStatXML_4607 dok(nullptr, nullptr, nullptr);
  PtBlob blob(text);
  PtStringCSet set;
  int rc = dok.CheckXML(blob, "2", "0", set);
  meldungen = Texte(set);
  return rc;
}

// Changes the first occurrence only and works on a copy, so the valid document can serve the next
// case. A pattern that is not found fails the test; without that, a case would check the unchanged
// document and hide that its pattern no longer fits.
std::string Ersetze(std::string text, const std::string& was, const std::string& durch) {
  size_t pos = text.find(was);
  EXPECT_NE(pos, std::string::npos) << was;
  if (pos != std::string::npos) text.replace(pos, was.size(), durch);
  return text;
}

// Test flag first, no contact without a surname, the empty groups left out,
// the klasse attributes, date and time of writing, ISO-8859-1 bytes.
TEST_F(DokumentTest, GoldenDocumentOfTheDemoSurvey) {
  PtBlob blob = DemoDokument();
  // The blob ends with a zero byte that the golden file does not have. It is added as
  // std::string(1, '\0') because a literal "\0" would be read as an empty C string and add
  // nothing.
  EXPECT_EQ(blob.Data(), LeseDatei(KZMV_FIXTURES_DIR "/zmvestat/demo_2021_2.xml") + std::string(1, '\0'));
  // \xDF is the single ISO-8859-1 byte of "ß"; in UTF-8 it would be two bytes. The literal is
  // split after it because a hex escape takes in all hex digits that follow, and the "e" of
  // "strasse" is one.
  EXPECT_NE(blob.Data().find("<strasse>Hafenstra\xDF"
                             "e</strasse>"),
            std::string::npos);
  std::vector<std::string> meldungen;
  EXPECT_EQ(Pruefe(Text(blob), meldungen), 0) << ::testing::PrintToString(meldungen);
}

TEST_F(DokumentTest, WithoutTestFlagTheProtocolComesFirst) {
  Einstellung("EStatTestMerker", "0");
  std::string text = Text(DemoDokument());
  // The fragment runs from the root's start tag straight into <protokoll>, so it fails if an
  // element slips in between or if the root's version or namespace changes.
  EXPECT_NE(text.find("<DatML-RAW-D version=\"2.0\" xmlns=\"http://www.statistikaemter.example/schema/datml-raw/2.0/"
                      "de\"><protokoll>"),
            std::string::npos);
  EXPECT_EQ(text.find("optionen"), std::string::npos);
  std::vector<std::string> meldungen;
  EXPECT_EQ(Pruefe(text, meldungen), 0);
}

TEST_F(DokumentTest, AContactWithSurnameCarriesTelephoneMailAndFax) {
  Stammdaten({{1100, "Lohmann"}});
  std::string text = Text(DemoDokument());
  // One unbroken fragment from the end of the external identification to the end of the reporting
  // company pins the order telephone, mail, fax and shows that nothing else follows the contact.
  EXPECT_NE(text.find("</externeIdentifikation><kontakt><identitaet><person><nachname>Lohmann</nachname></person>"
                      "</identitaet><telefon>0231 123456-12</telefon><email>lohn@muster-metallbau.de</email><fax>0231 "
                      "123456-99</fax></kontakt></berichtspflichtiger>"),
            std::string::npos);
  std::vector<std::string> meldungen;
  EXPECT_EQ(Pruefe(text, meldungen), 0) << ::testing::PrintToString(meldungen);
}

TEST_F(DokumentTest, WithoutReportingCompanyAndWithPartTimeGroupsAndReasons) {
  Einstellung("EStatWhichAbsender", "1");
  // The clock is set before the order is created, on a day after the end of the second quarter, so
  // the run does not depend on the real date.
  objdb::ScopedClock uhr(2021, 7, 15, 9, 30, 5);
  Stammdaten();
  // The form values are in German notation and the document needs a decimal point without
  // thousands separators: "3.000,00" must come out as 3000.00 and "150,5" as 150.5. The number of
  // decimals is kept, not padded.
  TRef<TZMVFormular> f = Erhebung({{2023, "2"}, {2024, "3.000,00"}, {2025, "150,5"}, {2026, "120"}, {2063, "1"}});
  Lauf lauf = ErstelleAuftrag(f.Get());
  // A failed creation stops the test here, because the document below is read from the order this
  // run returns. The queued messages are printed to show the reason.
  ASSERT_EQ(lauf.status, ZMVFunc::eErstellt) << ::testing::PrintToString(Meldungen());
  std::string text = Text(Dokument(lauf.auftrag.Get()));
  EXPECT_EQ(text.find("berichtspflichtiger"), std::string::npos);
  // With the reporting company left out, the segment has to follow the recipient directly, with no
  // empty element in its place.
  EXPECT_NE(text.find("</berichtsempfaenger><segment><hmm name=\"BerichtseinheitID\">"), std::string::npos);
  EXPECT_NE(text.find("<hmm name=\"TzANVorhanden\"><wert>1</wert></hmm>"), std::string::npos);
  EXPECT_NE(text.find("<hmm name=\"Streik\"><wert>1</wert></hmm><datensegment>"), std::string::npos);
  // The fragment starts with the end tag of the group before and ends with the start tag of the
  // marginal group, so it checks the place of the part-time group between them as well as the
  // order of its six values.
  EXPECT_NE(text.find("</mmgr><mmgr name=\"TeilzeitBeschaeftigte\"><mm name=\"Geschlecht\"><wert>1</wert></mm><mm "
                      "name=\"Leistungsgruppe\"><wert>2</wert></mm><mm name=\"ZahlArbeitnehmer\"><wert>2</wert></mm>"
                      "<mm name=\"VerdiensteANGesamt\"><wert>3000.00</wert></mm><mm "
                      "name=\"VerdiensteANDavonSonstBez\"><wert>150.5</wert></mm><mm "
                      "name=\"ArbeitsstundenANBezahlt\"><wert>120</wert></mm></mmgr><mmgr "
                      "name=\"GeringfuegigBeschaeftigte\">"),
            std::string::npos);
  std::vector<std::string> meldungen;
  EXPECT_EQ(Pruefe(text, meldungen), 0) << ::testing::PrintToString(meldungen);
}

TEST_F(DokumentTest, TheOlderVariantValidatesToo) {
  // The switch is shared state and not part of the order: it stands at 2011 while the order is
  // created and is moved to 2021 before the document is read. If the writer asked the switch
  // instead of the order, the checks for the older names below would fail.
  ZMVFunc::Use2012(2011);
  objdb::ScopedClock uhr(2011, 7, 15, 9, 30, 5);
  Stammdaten({{1180, "Tarifvertrag Metall"}});
  TRef<TZMVFormular> f = Erhebung({{2065, "1"}}, PtDate(1, 4, 2011), PtDate(30, 6, 2011));
  Lauf lauf = ErstelleAuftrag(f.Get());
  ASSERT_EQ(lauf.status, ZMVFunc::eErstellt) << ::testing::PrintToString(Meldungen());
  ZMVFunc::Use2012(2021);  // the order's year decides, not the switch
  std::string text = Text(Dokument(lauf.auftrag.Get()));
  EXPECT_NE(text.find("<hmm name=\"Tarifregelung\"><wert>Tarifvertrag Metall</wert></hmm><hmm "
                      "name=\"TaetigkeitBetrieb\">"),
            std::string::npos);
  EXPECT_NE(text.find("<hmm name=\"Schlechtwettergeld\"><wert>1</wert></hmm>"), std::string::npos);
  // The newer document has a characteristic "Tarifbindung"; the older one carries the agreement as
  // text under "Tarifregelung" instead, so the two must not appear together.
  EXPECT_EQ(text.find("Tarifbindung"), std::string::npos);
  std::vector<std::string> meldungen;
  EXPECT_EQ(Pruefe(text, meldungen), 0) << ::testing::PrintToString(meldungen);
}

TEST_F(DokumentTest, EachBrokenRuleFailsTheSchemaCheck) {
  const std::string gut = Text(DemoDokument());
  // Each case breaks one rule of a document that is valid otherwise, so a refusal can be put down
  // to that change. The pattern must be long enough that its first occurrence is the intended
  // place: the same address, for example, stands under more than one parent.
  struct Fall {
    const char* was;
    const char* durch;
  } faelle[] = {
      {"<jahr>2021</jahr>", "<jahr>20X1</jahr>"},
      {"<quartal>2</quartal>", "<quartal>5</quartal>"},
      {"<jahr>2021</jahr><quartal>2</quartal>", "<quartal>2</quartal><jahr>2021</jahr>"},
      {"<ort>Dortmund</ort></adresse></identifikation></absender>", "</adresse></identifikation></absender>"},
      {"<name>Muster Metallbau GmbH Lohnbuchhaltung</name>", "<name></name>"},
      {"<hausnummer>17a</hausnummer><postleitzahl>44139</postleitzahl><ort>Dortmund</ort></adresse></identifikation>"
       "<externe",
       "<hausnummer>17abc</hausnummer><postleitzahl>44139</postleitzahl><ort>Dortmund</ort></adresse>"
       "</identifikation><externe"},
      {"version=\"2.0\"", "version=\"2.1\""},
      {"<kennung klasse=\"STAID\">99</kennung>", "<kennung klasse=\"XY\">99</kennung>"},
      {"<kennung klasse=\"ERHID\">0001</kennung>", "<kennung>0001</kennung>"},
      {"name=\"GeringfuegigBeschaeftigte\"", "name=\"Aushilfen\""},
      {"<wert>12361.50</wert>", "<wert>12.361,50</wert>"},
      {"<hmm name=\"IstMeldungFuer\">", "<hmm name=\"Unbekannt\">"},
      {"<datum>15072021</datum>", "<datum>15.07.2021</datum>"},
      {"</anwendung>", "</anwendung><zusatz/>"},
      {"/schema/datml-raw/2.0/de", "/schema/datml-raw/2.1/de"},
      // A mandatory characteristic missing, one twice; a value group
      // without its employee count, a row of a group twice.
      {"<hmm name=\"BerichtseinheitID\"><wert>876543214</wert></hmm>", ""},
      {"<hmm name=\"VzANVorhanden\"><wert>1</wert></hmm>", ""},
      {"<hmm name=\"Bemerkungen\">", "<hmm name=\"Tarifbindung\"><wert>2</wert></hmm><hmm name=\"Bemerkungen\">"},
      {"<mm name=\"ZahlArbeitnehmer\"><wert>1</wert></mm>", ""},
      {"<mm name=\"Leistungsgruppe\"><wert>2</wert></mm>", "<mm name=\"Geschlecht\"><wert>2</wert></mm>"},
      // The schema's own marks are never written into a document.
      {"<segment>", "<segment pflichtVzANVorhanden=\"TzANVorhanden\">"},
  };
  for (const auto& fall : faelle) {
    std::vector<std::string> meldungen;
    EXPECT_EQ(Pruefe(Ersetze(gut, fall.was, fall.durch), meldungen), 55) << fall.durch;
    ASSERT_FALSE(meldungen.empty()) << fall.durch;
    // rfind with start 0 compares the beginning only, so the column may differ from case to case.
    // The line is 1 because the document is written without line breaks, and the gap before the
    // comma is the place of the document name, which a document checked from memory does not have.
    EXPECT_EQ(meldungen.front().rfind("Fehler bei Validierung , Zeile 1, Spalte ", 0), 0u) << meldungen.front();
  }
}

// What the schema language cannot say of the characteristics and value
// groups (one element name each, told apart by "name"): their order and the
// value form of each name.
TEST_F(DokumentTest, CharacteristicsAndValueRowsOutOfOrderOrFormAreRefused) {
  const std::string gut = Text(DemoDokument());
  // grund is the reason without its frame; the loop adds the leading text and the final full stop.
  // Example for the count: without "ArbeitsstundenANBezahlt" the first group keeps Geschlecht,
  // Leistungsgruppe, ZahlArbeitnehmer and the two earnings values, hence "5 statt 6 Werte".
  struct Fall {
    const char* was;
    const char* durch;
    const char* grund;
  } faelle[] = {
      {"<hmm name=\"VzANVorhanden\"><wert>1</wert>", "<hmm name=\"VzANVorhanden\"><wert>X</wert>",
       "Merkmal \"VzANVorhanden\" hat den ungültigen Wert \"X\""},
      {"<hmm name=\"IstMeldungFuer\"><wert>0</wert>", "<hmm name=\"IstMeldungFuer\"><wert>7</wert>",
       "Merkmal \"IstMeldungFuer\" hat den ungültigen Wert \"7\""},
      {"<wert>876543214</wert>", "<wert>ABC</wert>", "Merkmal \"BerichtseinheitID\" hat den ungültigen Wert \"ABC\""},
      {"<hmm name=\"BerichtseinheitID\"><wert>876543214</wert></hmm><hmm name=\"IstMeldungFuer\"><wert>0</wert></hmm>",
       "<hmm name=\"IstMeldungFuer\"><wert>0</wert></hmm><hmm name=\"BerichtseinheitID\"><wert>876543214</wert></hmm>",
       "Merkmal \"BerichtseinheitID\" steht nicht an seinem Platz"},
      {"<mm name=\"Geschlecht\"><wert>1</wert></mm><mm name=\"Leistungsgruppe\"><wert>2</wert></mm>",
       "<mm name=\"Leistungsgruppe\"><wert>2</wert></mm><mm name=\"Geschlecht\"><wert>1</wert></mm>",
       "Wertegruppe 1 (VollzeitBeschaeftigte): Wert \"Geschlecht\" steht nicht an seinem Platz"},
      {"<mm name=\"Geschlecht\"><wert>1</wert></mm>", "<mm name=\"Geschlecht\"><wert>3</wert></mm>",
       "Wertegruppe 1 (VollzeitBeschaeftigte): Wert \"Geschlecht\" hat den ungültigen Wert \"3\""},
      {"<mm name=\"ArbeitsstundenANBezahlt\"><wert>507</wert></mm>", "",
       "Wertegruppe 1 (VollzeitBeschaeftigte) hat 5 statt 6 Werte"},
      {"<mmgr name=\"GeringfuegigBeschaeftigte\"><mm name=\"Geschlecht\"><wert>2</wert></mm>",
       "<mmgr name=\"GeringfuegigBeschaeftigte\"><mm name=\"Geschlecht\"><wert>2</wert></mm><mm "
       "name=\"Leistungsgruppe\"><wert>1</wert></mm>",
       "Wertegruppe 3 (GeringfuegigBeschaeftigte): Wert \"Leistungsgruppe\" steht nicht an seinem Platz"},
  };
  for (const auto& fall : faelle) {
    std::vector<std::string> meldungen;
    EXPECT_EQ(Pruefe(Ersetze(gut, fall.was, fall.durch), meldungen), 55) << fall.durch;
    // The whole list is compared, so a broken rule must give exactly one message and no follow-up
    // ones. These messages name the characteristic or group instead of a line and column, unlike
    // those of the schema check.
    EXPECT_EQ(meldungen, std::vector<std::string>{std::string("Fehler bei Validierung: ") + fall.grund + "."})
        << fall.durch;
  }
}

TEST_F(DokumentTest, NotWellFormedOrWithDoctypeIsAFatalError) {
  const std::string gut = Text(DemoDokument());
  // XML allows a DOCTYPE only after the declaration and before the root element, so it is inserted
  // right behind this text. In any other place the document would fail for not being well-formed
  // and the case would say nothing about the DOCTYPE.
  const std::string deklaration = "standalone=\"yes\" ?>";
  const std::string faelle[] = {
      Ersetze(gut, "</DatML-RAW-D>", ""),
      Ersetze(gut, deklaration, deklaration + "<!DOCTYPE DatML-RAW-D [<!ENTITY x \"Dortmund\">]>"),
      Ersetze(gut, deklaration, deklaration + "<!DOCTYPE DatML-RAW-D SYSTEM \"file:///etc/passwd\">"),
  };
  for (const std::string& text : faelle) {
    std::vector<std::string> meldungen;
    EXPECT_EQ(Pruefe(text, meldungen), 55);
    ASSERT_FALSE(meldungen.empty());
    EXPECT_EQ(meldungen.front().rfind("Schwerer Fehler bei Validierung ", 0), 0u) << meldungen.front();
  }
}

TEST_F(DokumentTest, TheDocumentCannotChooseItsSchema) {
  // A schema that allows everything, named by the document: the check
  // keeps to the schema of the version and loads nothing else.
  testsupport::TempDir dir;
  // The target namespace is that of the real schema. With another one the hint would not apply to
  // the document's elements, and the test would pass without proving anything.
  testsupport::WriteFile(dir.File("alles.xsd"),
                         "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"" +
                             EStatXML_4607::Namensraum("2", "0").Utf8() +
                             "\"><xs:element name=\"DatML-RAW-D\"><xs:complexType><xs:sequence><xs:any "
                             "processContents=\"skip\" minOccurs=\"0\" maxOccurs=\"unbounded\"/></xs:sequence>"
                             "<xs:anyAttribute processContents=\"skip\"/></xs:complexType></xs:element></xs:schema>");
  const std::string gut = Text(DemoDokument());
  // schemaLocation takes pairs of namespace and file, here the document's own namespace and the
  // permissive schema.
  const std::string hinweis = " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:schemaLocation=\"" +
                              EStatXML_4607::Namensraum("2", "0").Utf8() + " " + dir.File("alles.xsd") + "\"";
  std::string text = Ersetze(gut, "<DatML-RAW-D version=\"2.0\"", "<DatML-RAW-D version=\"2.0\"" + hinweis);
  std::vector<std::string> meldungen;
  EXPECT_EQ(Pruefe(text, meldungen), 0) << ::testing::PrintToString(meldungen);
  // Quarter 9 is the actual proof: the permissive schema would let it through, so 55 shows that
  // the schema of the version was used. The 0 before it shows that the hint itself does no harm to
  // a valid document.
  EXPECT_EQ(Pruefe(Ersetze(text, "<quartal>2</quartal>", "<quartal>9</quartal>"), meldungen), 55);
}

TEST_F(DokumentTest, WarningsAreCollectedButDoNotFail) {
  PtStringCSet meldungen;
  ParseErrorHandler handler(meldungen);
  auto ausnahme = [](const char* text) {
    XMLCh* nachricht = xercesc::XMLString::transcode(text);
    XMLCh* ort = xercesc::XMLString::transcode("dok.xml");
    xercesc::SAXParseException e(nachricht, nullptr, ort, 3, 7);
    xercesc::XMLString::release(&nachricht);
    xercesc::XMLString::release(&ort);
    return e;
  };
  // Xerces has to be initialised before anything is transcoded. The lambda above is defined
  // earlier but first runs after this check.
  ASSERT_TRUE(rqxml::XercesBereit());
  handler.warning(ausnahme("nur ein Hinweis"));
  EXPECT_FALSE(handler.HatFehler());
  handler.error(ausnahme("ungültig"));
  EXPECT_TRUE(handler.HatFehler());
  // Resetting clears the error flag but not the collected messages: all three are still expected
  // at the end, in the order they were reported and not sorted by text.
  handler.resetErrors();
  EXPECT_FALSE(handler.HatFehler());
  handler.fatalError(ausnahme("kaputt"));
  EXPECT_TRUE(handler.HatFehler());
  EXPECT_EQ(Texte(meldungen),
            (std::vector<std::string>{"Warnung bei Validierung dok.xml, Zeile 3, Spalte 7:\nnur ein Hinweis",
                                      "Fehler bei Validierung dok.xml, Zeile 3, Spalte 7:\nungültig",
                                      "Schwerer Fehler bei Validierung dok.xml, Zeile 3, Spalte 7:\nkaputt"}));
}

// Named within the data folder, not by the machine's whole path.
TEST_F(DokumentTest, AMissingSchemaFileIsNamedWithinTheDataFolder) {
  // The file is removed before the document is created, so creating it has to work without the
  // schema; only the check may notice that it is gone, and it must refuse the document instead of
  // skipping validation.
  std::filesystem::remove(m_demo.Ordner() + "/COREconn/schemata/datml-raw-de-2_0.xsd");
  std::vector<std::string> meldungen;
  EXPECT_EQ(Pruefe(Text(DemoDokument()), meldungen), 55);
  EXPECT_EQ(meldungen, std::vector<std::string>{"Schwerer Fehler bei Validierung: Die Schemadatei "
                                                "\"COREconn/schemata/datml-raw-de-2_0.xsd\" fehlt."});
}

TEST_F(DokumentTest, CheckProtokoll) {
  const std::string kopf = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";
  // The results fall into three groups: 0 for an accepted protocol, -2 for a readable one that
  // does not confirm the document, with one reason, and -3 for no content, without a reason. A
  // missing status counts like a wrong one and is reported as "". Text behind a leading zero byte
  // does not count as content.
  struct Fall {
    const char* name;
    std::string text;
    int ergebnis;
    std::vector<std::string> gruende;
  } faelle[] = {
      {"ok",
       kopf +
           "<pruefprotokoll><dokument pruefstatus=\"OK\" dokumentstatus=\"angenommen\"><nachricht pruefstatus=\"OK\">"
           "<meldung pruefstatus=\"OK\"/><meldung pruefstatus=\"OK\"/></nachricht></dokument></pruefprotokoll>",
       0,
       {}},
      {"protocol below a root",
       "<antwort><pruefprotokoll><dokument pruefstatus=\"OK\"/></pruefprotokoll></antwort>",
       0,
       {}},
      {"FEHLER in the second meldung",
       kopf + "<pruefprotokoll><dokument pruefstatus=\"OK\"><nachricht pruefstatus=\"OK\"><meldung pruefstatus=\"OK\"/>"
              "<meldung pruefstatus=\"FEHLER\"/></nachricht></dokument></pruefprotokoll>",
       -2,
       {"Prüfstatus von \"meldung\": \"FEHLER\"."}},
      {"second nachricht without status",
       "<pruefprotokoll><dokument pruefstatus=\"OK\"><nachricht pruefstatus=\"OK\"/><nachricht/></dokument>"
       "</pruefprotokoll>",
       -2,
       {"Prüfstatus von \"nachricht\": \"\"."}},
      {"dokument not OK",
       "<pruefprotokoll><dokument pruefstatus=\"FEHLER\"/></pruefprotokoll>",
       -2,
       {"Prüfstatus von \"dokument\": \"FEHLER\"."}},
      {"no dokument",
       "<pruefprotokoll><hinweis/></pruefprotokoll>",
       -2,
       {"Das Prüfprotokoll enthält kein Element \"dokument\"."}},
      {"foreign root",
       "<DatML-RAW-D><dokument pruefstatus=\"OK\"/></DatML-RAW-D>",
       -2,
       {"Das Dokument ist kein Prüfprotokoll (Wurzelelement \"DatML-RAW-D\")."}},
      {"empty", "", -3, {}},
      {"only a zero byte", std::string(1, '\0') + "<pruefprotokoll/>", -3, {}},
  };
  for (const auto& fall : faelle) {
    // A new object and a new set for each case, so no reason from an earlier case can turn up in
    // the comparison.
    EStatXML_4607 dok(nullptr, nullptr, nullptr);
    PtBlob blob(fall.text);
    PtStringCSet gruende;
    EXPECT_EQ(dok.CheckProtokoll(blob, gruende), fall.ergebnis) << fall.name;
    EXPECT_EQ(Texte(gruende), fall.gruende) << fall.name;
  }
}

TEST_F(DokumentTest, AnUnreadableProtocolOrOneWithDoctypeIsNotAccepted) {
  // 200000 nested elements against a limit of 256 levels. The text is well-formed, so the depth
  // alone is the reason for refusing it.
  std::string tief;
  for (int i = 0; i < 200000; ++i) tief += "<a>";
  for (int i = 0; i < 200000; ++i) tief += "</a>";
  // Two of the cases would read as "OK" if the DOCTYPE were tolerated, one through an entity that
  // expands to "OK". They must be refused for having a DOCTYPE at all. The order matters: indexes
  // 1 and 4 are used again below.
  const std::string faelle[] = {
      "<pruefprotokoll><dokument pruefstatus=\"OK\">",
      "kein XML",
      "<!DOCTYPE pruefprotokoll [<!ENTITY ok \"OK\">]><pruefprotokoll><dokument pruefstatus=\"&ok;\"/>"
      "</pruefprotokoll>",
      "<!DOCTYPE pruefprotokoll SYSTEM \"http://127.0.0.1:9/p.dtd\"><pruefprotokoll><dokument pruefstatus=\"OK\"/>"
      "</pruefprotokoll>",
      "<pruefprotokoll>" + tief + "</pruefprotokoll>",
  };
  for (const std::string& text : faelle) {
    EStatXML_4607 dok(nullptr, nullptr, nullptr);
    PtBlob blob(text);
    PtStringCSet gruende;
    // The label is cut to 100 characters because the nested case is about 1.4 million characters
    // long (200000 times 3 plus 4).
    EXPECT_EQ(dok.CheckProtokoll(blob, gruende), EStatXML_4607::kProtokollUnlesbar) << text.substr(0, 100);
    // Stops here on an empty set, since the next line reads its first entry.
    ASSERT_EQ(gruende.GetCount(), 1) << text.substr(0, 100);
    EXPECT_EQ(gruende.GetAt(0).Utf8().rfind("Das Prüfprotokoll ist kein lesbares XML-Dokument", 0), 0u);
  }
  {
    EStatXML_4607 dok(nullptr, nullptr, nullptr);
    // The nested case once more, this time with the full text, because the reason has to name the
    // limit and not just say that the protocol is unreadable.
    PtBlob blob(faelle[4]);
    PtStringCSet gruende;
    EXPECT_EQ(dok.CheckProtokoll(blob, gruende), EStatXML_4607::kProtokollUnlesbar);
    EXPECT_EQ(Texte(gruende), std::vector<std::string>{"Das Prüfprotokoll ist kein lesbares XML-Dokument: das "
                                                       "Dokument ist zu tief verschachtelt (mehr als 256 Ebenen)."});
  }
  // Without a set the reason goes onto the message queue.
  EStatXML_4607 dok(nullptr, nullptr, nullptr);
  PtBlob blob(faelle[1]);
  EXPECT_EQ(dok.CheckProtokoll(blob), EStatXML_4607::kProtokollUnlesbar);
  // Exactly one line is expected although the same object type has refused six protocols before: a
  // caller that passes a set gets the reasons there and nothing on the queue.
  std::vector<std::string> zeilen = Meldungen();
  ASSERT_EQ(zeilen.size(), 1u);
  EXPECT_EQ(zeilen[0].rfind("F: Das Prüfprotokoll ist kein lesbares XML-Dokument.", 0), 0u);
}

}  // namespace
}  // namespace estattest
