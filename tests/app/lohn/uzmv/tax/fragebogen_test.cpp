// The tax-registration questionnaire (ST528): its class in the form window
// and its ELSTER document, compared with golden files and checked against
// the schema of the data folder.
#include <filesystem>

#include "allerleikit/famtauswahl.h"
#include "steuerfenster.h"
#include "support/testsupport.h"
#include "tax/zmvberklassest528.h"
#include "tax/zmvreligionauswahldlg.h"
#include "trq/rqxmlparser.h"

namespace {

// Returns the whole text of a file below the elster folder of the fixtures. The tests compare it
// with the written document as one string, so a change in indentation, order or line ends fails
// them just like a wrong value.
std::string Golden(const std::string& name) {
  return testsupport::ReadFile(std::string(KZMV_FIXTURES_DIR) + "/elster/" + name);
}

// The questionnaire of the golden full document: every section filled, as a
// user types it (dates with points, amounts in German notation, boxes "1").
const std::map<int, std::string>& VollerFragebogen() {
  // Built on the first call and handed out by reference, so it lives until the program ends. The
  // map sorts by item number, so the grouping here has no effect. An item entered twice would be
  // dropped without a message, so look for the number before adding one. Some values keep typing
  // marks on purpose (blanks in 1280, a slash in 1472, blanks and a hyphen in 1470), and the
  // golden document thereby also pins how they are written.
  static const std::map<int, std::string> werte = {
      // Taxpayer, home, spouse.
      {1010, "27/815/08150"}, {1020, "1"}, {1031, "0"}, {1032, "1"}, {1040, "Berger"}, {1050, "Sabine"},
      {1060, "Klein"}, {1070, "Architektin"}, {1080, "14.07.1978"}, {1290, "ev"}, {1090, "Hauptstr."},
      {1200, "12"}, {1210, "a"}, {1220, "Hinterhaus"}, {1230, "10115"}, {1240, "Berlin"}, {1270, "110022"},
      {1250, "10001"}, {1260, "Berlin"}, {1280, "86 095 742 719"}, {1300, "12.06.2005"}, {1471, "+49"},
      {1472, "030 /"}, {1470, "123 45-67"}, {1490, "sabine.berger@example.org"},
      {1500, "www.berger-architektur.example"}, {1510, "Architekturbüro"}, {1520, "für Wohnbauten"},
      {1341, "1"}, {1342, "0"}, {1340, "Berger"}, {1350, "Thomas"}, {1360, "Lehmann"}, {1370, "Lehrer"},
      {1380, "02.03.1975"}, {1460, "rk"}, {1390, "Hauptstr."}, {1400, "12"}, {1410, "a"}, {1430, "10115"},
      {1440, "Berlin"}, {1450, "47036892816"},
      // Accounts (the general one wins) and the tax adviser, a company.
      {2010, "DE72100300400009988001"}, {2020, "HAVGDEB1XXX"}, {2030, "Havelländische Genossenschaftsbank"},
      {2040, "1"}, {2070, "DE54100200300004711001"}, {2220, "Steuerberatung Krüger & Partner"},
      {2250, "Wallstr."}, {2260, "5"}, {2290, "10179"}, {2310, "Berlin"}, {2351, "+49"}, {2352, "030"},
      {2350, "2223344"}, {2360, "kanzlei@krueger-stb.example"},
      // Receiving agent (a person), former home, company, management.
      {3010, "1"}, {3020, "Kanzlei Krüger"}, {3021, "1"}, {3030, "Krüger"}, {3040, "Klaus"}, {3050, "Wallstr."},
      {3060, "5"}, {3090, "10179"}, {3110, "Berlin"}, {3151, "+49"}, {3152, "030"}, {3150, "2223344"},
      {3160, "klaus.krueger@example.org"}, {3180, "01.04.2010"}, {3190, "Lindenstr."}, {3200, "3"},
      {3230, "14467"}, {3240, "Potsdam"}, {3310, "046/123/45678"}, {3320, "Architekturbüro Berger"},
      {3330, "Friedrichstr."}, {3340, "100"}, {3370, "10117"}, {3380, "Berlin"}, {3481, "+49"}, {3482, "030"},
      {3480, "7654321"}, {3490, "buero@berger-architektur.example"}, {3500, "www.berger-architektur.example"},
      {3420, "Friedrichstr."}, {3430, "100"}, {3460, "10117"}, {3470, "Berlin"},
      // Establishments, register, founding by taking over.
      {4010, "01.04.2010"}, {4040, "Büro Mitte"}, {4050, "Friedrichstr."}, {4060, "100"}, {4090, "10117"},
      {4100, "Berlin"}, {4111, "+49"}, {4112, "030"}, {4110, "7654321"}, {4120, "Büro Potsdam"},
      {4130, "Lindenstr."}, {4140, "3"}, {4170, "14467"}, {4180, "Potsdam"}, {4230, "0"}, {4250, "1"},
      {4260, "1"}, {4270, "0"}, {4290, "Amtsgericht Charlottenburg"}, {4300, "HRA"}, {4301, "12345 B"},
      {4350, "1"}, {4360, "01.04.2010"}, {4400, "Schulz"}, {4410, "Peter"}, {4420, "Friedrichstr."},
      {4430, "100"}, {4460, "10117"}, {4470, "Berlin"},
      // Former activity, income (an explicit zero, a plain one), profit, wage tax.
      {5010, "1"}, {5030, "Angestellte Architektin"}, {5040, "Berlin"}, {5050, "01.09.2003"},
      {5060, "31.03.2010"}, {5071, "Finanzamt Berlin-Kreuzberg"}, {5072, "1130"}, {5080, "30/123/45678"},
      {5140, "45.000"}, {5150, "0.0001"}, {5160, "60.000"}, {5170, "0"}, {5220, "12.345,67"}, {5460, "1"},
      {5470, "1"}, {5510, "1"}, {5540, "1"}, {5550, "2"}, {5560, "0"}, {5570, "1"}, {5580, "01.05.2010"},
      {5600, "1"},
      // Payroll office, turnover tax, the controlling company.
      {6010, "Lohnbüro Berger"}, {6020, "Friedrichstr."}, {6030, "100"}, {6060, "10117"}, {6070, "Berlin"},
      {6080, "80.000"}, {6090, "120.000"}, {6100, "1"}, {6130, "1"}, {6150, "Berger Holding GmbH"},
      {6160, "Kantstr."}, {6170, "7"}, {6200, "10623"}, {6210, "Berlin"}, {6240, "1234"}, {6220, "10624"},
      {6230, "Berlin"}, {6260, "1"}, {6270, "2"}, {6281, "Finanzamt Dortmund-Ost"}, {6282, "5315"},
      {6290, "315/5000/1234"}, {6300, "DE123456789"}, {6310, "1"}, {6370, "1"},
      {6380, "Verkauf von Büchern"}, {6390, "49"}, {6400, "1"},
      // Taxation, documents to follow.
      {7010, "1"}, {7055, "1"}, {7060, "0"}, {7090, "1"}, {7100, "1"}, {7120, "1"}, {8010, "1"}, {8020, "1"},
      {8100, "Bauzeichnungen"}};
  return werte;
}

// Fixture for the questionnaire tests. Oeffne528 leaves the window it opened in m_view, and Stored
// reads through that pointer without a check, so it needs a successful Oeffne528 before it.
class Fragebogen : public Steuerfenster {
 protected:
  // A stored questionnaire of the client (form id) with the values, opened
  // in a window; its class.
  ZMVBerKlasseST528* Oeffne528(const std::map<int, std::string>& werte, unsigned long id = 52817,
                               TMandant* mandant = nullptr) {
    // Without a client of its own, a test gets Berger(). The form id chooses the edition of the
    // form: 52817 is the default, and one test passes 52815 for comparison.
    m_view = OeffneMitWerten(mandant ? mandant : Berger(), id, werte);
    // The result is null both when no window opened and when the window's class is another one.
    // The tests therefore assert on it before the first use.
    return m_view ? dynamic_cast<ZMVBerKlasseST528*>(m_view->GetBerechnung()) : nullptr;
  }
  // Reads the item from the form behind the window, not from the control on the page. It thus
  // shows what has been saved, and also reaches items of pages that are not on display;
  // Text(m_view, id) reads the window instead.
  std::string Stored(int id) {
    // The return code is dropped: the tests expect an empty string for an item that has no value,
    // and a failed read would look the same.
    PtString text;
    (void)m_view->GetZMVDocument()->GetFormular()->GetID(static_cast<unsigned>(id), text);
    return text.Utf8();
  }
  // The schema comes from the demo data folder, the place where the program's own data lies in
  // these tests, and not from the fixtures.
  std::string Schema() { return u.Demo().Ordner() + "/elster/schemata/FsE_EUn_201601.xsd"; }
  // The document, checked against the schema.
  std::string Dokument(ZMVBerKlasseST528* k) {
    // Writes the document and validates it in one go, so a test that calls this for its text also
    // proves the text against the schema.
    std::string xml, fehler;
    // EXPECT and not ASSERT, because the fatal macros of GoogleTest can't be used in a function
    // that returns a value. After a failure the method goes on and returns whatever was written.
    EXPECT_EQ(k->SchreibeElsterDokument(xml, fehler), 0) << fehler;
    std::vector<std::string> meldungen;
    // Shows the first schema message together with the document. The test for an empty list is
    // needed because front() on an empty vector is undefined.
    EXPECT_TRUE(rqxml::PruefeGegenSchema(xml, Schema(), meldungen))
        << (meldungen.empty() ? std::string() : meldungen.front()) << "\n" << xml;
    return xml;
  }

  // The window of the last Oeffne528, or null if that failed. It isn't deleted here; after
  // Schliesse() the tests open a new one before they use it again.
  ZMVFormular* m_view = nullptr;
};

// Opens the form without a single value, so anything beyond the fixed parts of the document would
// show up as a difference from the golden file.
TEST_F(Fragebogen, TheEmptyQuestionnaireHasOnlyTheTypeAndTheReferenceWithoutNumber) {
  ZMVBerKlasseST528* k = Oeffne528({});
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(Dokument(k), Golden("fse_eun_leer.xml"));
}

// The values hold an IBAN in the general set (2010) as well as in the personal set (2070). The
// golden document therefore also pins which of the two is written when both are present.
TEST_F(Fragebogen, TheFullQuestionnaireWritesEverySection) {
  ZMVBerKlasseST528* k = Oeffne528(VollerFragebogen());
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(Dokument(k), Golden("fse_eun_voll.xml"));
}

// The general account empty, also as the account button leaves it cleared
// (blanks in its set): the personal and the business account are written.
TEST_F(Fragebogen, WithoutTheGeneralAccountThePersonalAndTheBusinessAccountAreWritten) {
  // The three passes expect the same golden document: an empty text, one blank and several blanks
  // all mean that there is no general account.
  for (const char* allgemein : {"", " ", "   "}) {
    // The quotes make the blanks visible in a failure message; without them the three passes would
    // look alike.
    SCOPED_TRACE(std::string("2010=\"") + allgemein + "\"");
    // The personal set has an IBAN and an account holder, the business set an Austrian IBAN and
    // its BIC. The two differ in their filled items, so mixing them up would show in the document.
    ZMVBerKlasseST528* k = Oeffne528({{2010, allgemein}, {2020, allgemein}, {2030, allgemein}, {2060, allgemein},
                                      {2070, "DE54100200300004711001"}, {2120, "Thomas Berger"},
                                      {2130, "AT611904300234573201"}, {2140, "BKAUATWWXXX"}});
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(Dokument(k), Golden("fse_eun_zwei_konten.xml"));
    // Closes the window before the next pass opens the same form id with other values.
    Schliesse();
  }
}

// Puts several independent edge cases into one document. They touch different sections, so each
// can be looked up on its own in the text afterwards.
TEST_F(Fragebogen, EdgesOfTheDocument) {
  // A tax number whose client has no office that can be found: no
  // reference; a spouse without name: no spouse, but the spouse's income;
  // an empty receiving agent's name: the company; 1510 empty: 1520 alone.
  ASSERT_EQ(Berger()->GetBase()->Exec("UPDATE stamm_mandant SET hauptfinanzamt = 9999"), 0);
  // The items left out matter as much as those given: 1340 is missing beside 1350 and 1380, 3030
  // beside 3020 and 3040, and 1510 beside 1520. The accounts hold blanks in 2010, 2070 and 2130,
  // the IBAN items of the three sets.
  ZMVBerKlasseST528* k = Oeffne528({{1010, "27/815/08150"}, {1350, "Thomas"}, {1380, "02.03.1975"},
                                    {5150, "1.000"}, {3020, "Kanzlei Krüger"}, {3040, "Klaus"}, {1520, "Statik"},
                                    {5460, "0"}, {5500, "1"}, {5505, "Schätzung"}, {2010, " "}, {2070, " "},
                                    {2130, " "}});
  ASSERT_NE(k, nullptr);
  const std::string xml = Dokument(k);
  // The tax number 1010 is filled, yet the reference is left out as a whole, because the client's
  // office 9999 can't be found.
  EXPECT_EQ(xml.find("<Verweise>"), std::string::npos);
  EXPECT_EQ(xml.find("<Ehegatte>\n      <NatPers>"), std::string::npos) << xml;
  // This is another Ehegatte element, deeper in the document, as its indentation shows. Item 5150
  // holds "1.000", where the point groups thousands in German notation, so 1000 is written. The
  // amount appears although the spouse has no person block.
  EXPECT_NE(xml.find("<Ehegatte>\n            <GruendJahr>1000</GruendJahr>"), std::string::npos) << xml;
  // The first name in 3040 alone does not make the agent a person: with 3030 empty, the name in
  // 3020 is written as a company. The line breaks and blanks in the search text belong to the
  // expectation.
  EXPECT_NE(xml.find("<Empfangsbev>\n      <NNatPers>\n        <Firmenname>Kanzlei Krüger</Firmenname>"),
            std::string::npos)
      << xml;
  // With 1510 empty, the text of 1520 must stand alone, without a separator or blank left over
  // from joining the two.
  EXPECT_NE(xml.find("<GewerbeArt>Statik</GewerbeArt>"), std::string::npos);
  // Box 5460 is off and 5500 is on, which gives the code 04, and the free text of 5505 follows
  // directly after it.
  EXPECT_NE(xml.find("<GewinnErmittlung>04</GewinnErmittlung>\n        <GewinnSonstiges>Schätzung</GewinnSonstiges>"),
            std::string::npos);
  // Blanks in every account are no account.
  EXPECT_EQ(xml.find("<BankKonto>"), std::string::npos);
}

// A control character stops the whole write. Leaving the character out would file a text that
// differs from the one stored, so the user gets the number of the item to correct.
TEST_F(Fragebogen, AControlCharacterEndsTheWriteNamingItsItem) {
  ZMVBerKlasseST528* k = Oeffne528({{1040, "Berger"}, {1510, std::string("Architektur\x01")}});
  ASSERT_NE(k, nullptr);
  // Filled beforehand to prove that a failed write empties the output. A caller that overlooks the
  // return code then holds no document, neither an old one nor half of a new one.
  std::string xml = "alt", fehler;
  EXPECT_EQ(k->SchreibeElsterDokument(xml, fehler), -1);
  EXPECT_TRUE(xml.empty());
  // Compared in full because the user reads this sentence; the number in it is the item with the
  // control character, not the first item of the document.
  EXPECT_EQ(fehler,
            "Das Feld 1510 des Fragebogens enthält ein Steuerzeichen, das ein ELSTER-Dokument nicht aufnehmen kann; "
            "es wird kein Dokument geschrieben.");
}

// The mapping is a static function, so this test opens no window. It pins the whole table, since
// an exchanged item number would still give a well-formed document with a value in the wrong
// element.
TEST_F(Fragebogen, TheFieldMapsRowByRow) {
  // The position in ids carries the meaning and 0 marks a slot without an item. In the taxpayer's
  // StrAdr row the six slots are street, number, suffix, addition, postcode and town; with the
  // full questionnaire that reads Hauptstr., 12, a, Hinterhaus, 10115, Berlin.
  const struct {
    const char* pfad;
    // A null pointer here stands for a map without a name, which reads as an empty string. The
    // text "NULL" in other rows is a real name of four letters and must not be confused with it.
    const char* name;
    // The length is part of the expectation: person rows have eleven slots, street addresses six
    // and post-box addresses three, however many of the slots are 0.
    std::vector<int> ids;
  } tabelle[] = {
      {"Inhaber/NatPers", nullptr, {1050, 1040, 1060, 1070, 1080, 1290, 1031, 1032, 0, 0, 0}},
      {"Inhaber/NatPers/Adrkette/StrAdr", "StrAdr", {1090, 1200, 1210, 1220, 1230, 1240}},
      {"Inhaber/NatPers/Adrkette/PostfAdr", "PostfAdr", {1270, 1250, 1260}},
      {"Inhaber/NatPers/SteuerIDs", "SteuerIDs", {1280, 0}},
      {"Inhaber/NatPers/Personenstand", "Personenstand", {0, 1300, 1310, 1320, 1330}},
      {"Ehegatte/NatPers", "NULL", {1350, 1340, 1360, 1370, 1380, 1460, 1341, 1342, 0, 0, 0}},
      {"Ehegatte/NatPers/Adrkette/StrAdr", "StrAdr", {1390, 1400, 1410, 1420, 1430, 1440}},
      {"Ehegatte/NatPers/Adrkette/PostfAdr", "PostfAdr", {0, 0, 0}},
      {"Ehegatte/NatPers/SteuerIDs", "SteuerIDs", {1450, 0}},
      {"Inhaber/NatPers/Komm", "Komm", {1471, 1472, 1470, 1490, 1500}},
      {"Inhaber/NatPers/BankKonto!alle", "BankKonto", {2010, 2020, 2030, 2040, 2050, 2060}},
      {"Inhaber/NatPers/BankKonto!person", "BankKonto", {2070, 2080, 2090, 2100, 2110, 2120}},
      {"Inhaber/NatPers/BankKonto!firma", "BankKonto", {2130, 2140, 2150, 2160, 2170, 2180}},
      {"Steuerberater/NNatPers", "NULL", {0, 2220, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"Steuerberater/NatPers", "NULL", {2240, 2230, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"Steuerberater/NatPers/Adrkette/StrAdr", "StrAdr", {2250, 2260, 2270, 2280, 2290, 2310}},
      {"Steuerberater/NatPers/Adrkette/PostfAdr", "PostfAdr", {0, 0, 0}},
      {"Steuerberater/NatPers/Komm", "Komm", {2351, 2352, 2350, 2360, 0}},
      {"Empfangsbev/NNatPers", "NULL", {0, 3020, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"Empfangsbev/NatPers", "NULL", {3040, 3030, 0, 0, 0, 0, 3021, 3022, 0, 0, 0}},
      {"Empfangsbev/NatPers/Adrkette/StrAdr", "StrAdr", {3050, 3060, 3070, 3080, 3090, 3110}},
      {"Empfangsbev/NatPers/Adrkette/PostfAdr", "PostfAdr", {0, 0, 0}},
      {"Empfangsbev/NatPers/Komm", "Komm", {3151, 3152, 3150, 3160, 0}},
      {"EinzelU/Adrkette/StrAdr", "StrAdr", {3190, 3200, 3210, 3220, 3230, 3240}},
      {"EinzelU/Adrkette/PostfAdr", "PostfAdr", {3270, 3250, 3260}},
      {"Betrieb/Unternehmen/Adrkette/StrAdr", "StrAdr", {3330, 3340, 3350, 3360, 3370, 3380}},
      {"Betrieb/Unternehmen/Adrkette/PostfAdr", "PostfAdr", {3410, 3390, 3400}},
      {"Betrieb/Unternehmen/Adrkette/GrossempfAdr", "GrossempfAdr", {0, 0}},
      {"Betrieb/Unternehmen/Komm", "Komm", {3481, 3482, 3480, 3490, 3500}},
      {"Betrieb/Geschaeftsleitung/Adrkette/StrAdr", "StrAdr", {3420, 3430, 3440, 3450, 3460, 3470}},
      {"Betrieb/BetriebstaettenListe/Betriebstaette/!001/Adrkette/StrAdr", "StrAdr",
       {4050, 4060, 4070, 4080, 4090, 4100}},
      {"Betrieb/BetriebstaettenListe/Betriebstaette/!001/Komm", "Komm", {4111, 4112, 4110, 0, 0}},
      {"Betrieb/BetriebstaettenListe/Betriebstaette/!002/Adrkette/StrAdr", "StrAdr",
       {4130, 4140, 4150, 4160, 4170, 4180}},
      {"Betrieb/BetriebstaettenListe/Betriebstaette/!002/Komm", "Komm", {4191, 4192, 4190, 0, 0}},
      {"Betrieb/Gruendungsangaben/GruendungsForm/VorherigerInhaber/NatPers", "NULL",
       {4410, 4400, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"Betrieb/Gruendungsangaben/GruendungsForm/VorherigerInhaber/NNatPers", "NULL",
       {0, 4390, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"Betrieb/Gruendungsangaben/GruendungsForm/VorherigerInhaber/NatPers/Adrkette/StrAdr", "StrAdr",
       {4420, 4430, 4440, 4450, 4460, 4470}},
      {"Betrieb/LohnberechnungsStelle/Adrkette/StrAdr", "StrAdr", {6020, 6030, 6040, 6050, 6060, 6070}},
      {"Umsatzsteuer/Organschaft/NNatPers/Adrkette/StrAdr", "StrAdr", {6160, 6170, 6180, 6190, 6200, 6210}},
      {"Umsatzsteuer/Organschaft/NNatPers/Adrkette/PostfAdr", "PostfAdr", {6240, 6220, 6230}},
      {"Umsatzsteuer/Organschaft/NNatPers", "NULL", {0, 6150, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& zeile : tabelle) {
    SCOPED_TRACE(zeile.pfad);
    const BEXmlFeldMap map = ZMVBerKlasseST528::MapXmlPathToFields(zeile.pfad);
    EXPECT_EQ(map.Name().Utf8(), zeile.name ? zeile.name : "");
    // Must be fatal: the loop below runs up to the map's own count and would read past the end of
    // ids if the map were longer. It ends the whole test, so the rows after a wrong count are not
    // reached.
    ASSERT_EQ(map.anzahl, static_cast<int>(zeile.ids.size()));
    for (int i = 0; i < map.anzahl; ++i) EXPECT_EQ(map.Id(i), zeile.ids[static_cast<size_t>(i)]) << i;
    // One step past the last slot gives 0, the same answer as a slot without an item. Code that
    // needs the length has to use anzahl and can't stop at the first 0.
    EXPECT_EQ(map.Id(map.anzahl), 0);
  }
  // Exact and case-sensitive; anything else maps to nothing.
  for (const char* pfad : {"inhaber/NatPers", "Inhaber/NatPers/", "", "Inhaber"})
    EXPECT_EQ(ZMVBerKlasseST528::MapXmlPathToFields(pfad).anzahl, 0) << pfad;
  // A null path is accepted and treated like an unknown one.
  EXPECT_EQ(ZMVBerKlasseST528::MapXmlPathToFields(nullptr).anzahl, 0);
}

// Checks the item numbers through which the base class reaches this form, then how the choice of
// an account kind redirects the bank getters. The steps build on each other, since every dialog
// starts from the kind chosen before it.
TEST_F(Fragebogen, ItemsForThePrefillAndTheBankSetOfTheChosenAccountKind) {
  ZMVBerKlasseST528* k = Oeffne528({});
  ASSERT_NE(k, nullptr);
  using Getter = int (ZMVBerKlasseST00::*)();
  // The member pointers belong to the base class and are called on the questionnaire, as shared
  // code would do it. 0 means that the form has no such item; both office getters name the same
  // item 1001.
  const std::pair<Getter, int> ids[] = {
      {&ZMVBerKlasseST00::GetIdFinanzamtPerson, 1001},     {&ZMVBerKlasseST00::GetIdFinanzamtFirma, 1001},
      {&ZMVBerKlasseST00::GetIdGeschiedenSeit, 1320},      {&ZMVBerKlasseST00::GetIdVerheiratetSeit, 1300},
      {&ZMVBerKlasseST00::GetIdVerwitwetSeit, 1310},       {&ZMVBerKlasseST00::GetIdAnredeHerr, 1031},
      {&ZMVBerKlasseST00::GetIdAnredeFrau, 1032},          {&ZMVBerKlasseST00::GetIdStrasse, 1090},
      {&ZMVBerKlasseST00::GetIdHausnummer, 1200},          {&ZMVBerKlasseST00::GetIdHausnummerZusatz, 1210},
      {&ZMVBerKlasseST00::GetIdAdressergaenzung, 1220},    {&ZMVBerKlasseST00::GetIdTelefonLand, 1471},
      {&ZMVBerKlasseST00::GetIdTelefonVorwahl, 1472},      {&ZMVBerKlasseST00::GetIdTelefonNummer, 1470},
      {&ZMVBerKlasseST00::GetIdAdresseName, 3030},         {&ZMVBerKlasseST00::GetIdAdresseVorname, 3040},
      {&ZMVBerKlasseST00::GetIdAdressePostfach, 3140},     {&ZMVBerKlasseST00::GetIdAdressePostfachPlz, 3120},
      {&ZMVBerKlasseST00::GetIdAdressePlz, 3090},          {&ZMVBerKlasseST00::GetIdAdresseOrt, 3110},
      {&ZMVBerKlasseST00::GetIdKanzleiStrasse, 2250},      {&ZMVBerKlasseST00::GetIdKanzleiTelefonNummer, 2350},
      {&ZMVBerKlasseST00::GetIdEhegatteName, 1340},        {&ZMVBerKlasseST00::GetIdEhegatteVorname, 1350},
      {&ZMVBerKlasseST00::GetIdEhegatteAnredeHerr, 1341},  {&ZMVBerKlasseST00::GetIdEhegatteOrt, 1440},
      {&ZMVBerKlasseST00::GetIdKontoinhaberName, 0},       {&ZMVBerKlasseST00::GetIdPostfach, 0},
      {&ZMVBerKlasseST00::GetIdVertreterStrasse, 0},       {&ZMVBerKlasseST00::GetIdFirmaDatum1, 0},
      {&ZMVBerKlasseST00::GetIdAdresseWeitereAngabe1, 0},  {&ZMVBerKlasseST00::GetIdOhneVerwendung, 0},
  };
  // The expected item number is printed on failure, as the loop has no other hint to the row. Rows
  // that expect 0 can't be told apart by it.
  for (const auto& [getter, id] : ids) EXPECT_EQ((k->*getter)(), id) << id;
  // The list ends with a 0 that is not an item itself. The loop depends on it and would run on
  // past the array if the closing 0 were lost.
  const int* nummern = k->GetIdsSteuernummerPerson();
  std::vector<int> liste;
  for (; *nummern; ++nummern) liste.push_back(*nummern);
  EXPECT_EQ(liste, (std::vector<int>{1010, 2000, 3000, 4000, 5000, 6000, 7000, 8000}));
  EXPECT_TRUE(k->HasBankverbindung());
  EXPECT_TRUE(k->IsKontoinhaberNurAusKonto());
  // Kinds 1 to 3 choose the set without asking; kind 0 asks, preset to the
  // set chosen before.
  const int saetze[3][4] = {{2010, 2020, 2030, 2060}, {2070, 2080, 2090, 2120}, {2130, 2140, 2150, 2180}};
  for (int art = 1; art <= 3; ++art) {
    // Called for its side effect: the kind decides which set the getters below answer with, so
    // they may be read only after it.
    EXPECT_NE(k->CreateBankAuswahlDlg(art), nullptr);
    const int* s = saetze[art - 1];
    // The form has one item for the account holder, so the getters for name and first name both
    // give the fourth number of the row. Kind 2, for example, gives 2070, 2080, 2090, 2120 and
    // 2120 again.
    EXPECT_EQ(std::vector<int>({k->GetIdIban(), k->GetIdBic(), k->GetIdKreditinstitut(), k->GetIdAbwKontoinhaberName(),
                                k->GetIdAbwKontoinhaberVorname()}),
              std::vector<int>({s[0], s[1], s[2], s[3], s[3]}));
  }
  // Has to stand before the first call with kind 0, which shows a dialog. The loop ended with kind
  // 3, and that is the preset the next dialog is expected to have.
  EXPECT_TRUE(Dialoge().empty());
  int vorbelegt = 0;
  // Prepares the answer before the dialog opens: the function runs on the open dialog, then IDOK
  // closes it. It writes to local variables by reference, so these must still exist when the
  // dialog is shown.
  mfc::Umgebung::Get().SetzeAntwort("ZMVBankAuswahlAuswahlDlg", {IDOK, {}, [&](CDialog& d) {
                                      auto& dlg = static_cast<ZMVBankAuswahlAuswahlDlg&>(d);
                                      // Read before the marks are changed; afterwards it would
                                      // give the new choice instead of the preset.
                                      vorbelegt = dlg.GetAuswahl();
                                      (void)dlg.SetCheck(ZMVBankAuswahlAuswahlDlg::kFirma, 0);
                                      (void)dlg.SetCheck(ZMVBankAuswahlAuswahlDlg::kPerson, 1);
                                    }});
  EXPECT_NE(k->CreateBankAuswahlDlg(0), nullptr);
  EXPECT_EQ(vorbelegt, 3);
  EXPECT_EQ(k->GetKontoWahl(), 2);
  // Cancelling still returns a dialog object, but the kind stays at 2 from the step before. A
  // caller therefore can't take a non-null result as a sign of a new choice.
  mfc::Umgebung::Get().SetzeAntwort("ZMVBankAuswahlAuswahlDlg", {IDCANCEL, {}, nullptr});
  EXPECT_NE(k->CreateBankAuswahlDlg(0), nullptr);
  EXPECT_EQ(k->GetKontoWahl(), 2);
  // A click on one mark is the choice: the preset mark clears with it.
  std::vector<int> marken;
  // The preset is now the personal account, kind 2. Setting the business mark by code leaves both
  // marks on, so only the handling of the click can clear the first.
  mfc::Umgebung::Get().SetzeAntwort("ZMVBankAuswahlAuswahlDlg", {IDOK, {}, [&](CDialog& d) {
                                      auto& dlg = static_cast<ZMVBankAuswahlAuswahlDlg&>(d);
                                      (void)dlg.SetCheck(ZMVBankAuswahlAuswahlDlg::kFirma, 1);
                                      // Win32 packs a button click into WPARAM: the notification
                                      // code in the high word, the control's id in the low word.
                                      // SetCheck alone sends no such message, hence the explicit
                                      // one.
                                      dlg.SendMessage(WM_COMMAND,
                                                      (static_cast<WPARAM>(BN_CLICKED) << 16) |
                                                          ZMVBankAuswahlAuswahlDlg::kFirma,
                                                      0);
                                      // Reads the marks in the order both, personal, business, so
                                      // the expected 0, 0, 1 means that the business mark is left
                                      // alone.
                                      for (UINT id : {ZMVBankAuswahlAuswahlDlg::kBeide, ZMVBankAuswahlAuswahlDlg::kPerson,
                                                      ZMVBankAuswahlAuswahlDlg::kFirma})
                                        marken.push_back(dlg.GetCheck(id));
                                    }});
  EXPECT_NE(k->CreateBankAuswahlDlg(0), nullptr);
  EXPECT_EQ(marken, (std::vector<int>{0, 0, 1}));
  EXPECT_EQ(k->GetKontoWahl(), 3);
  // Three dialogs in all, for accepting, cancelling and clicking; the calls with kinds 1 to 3
  // added none.
  EXPECT_EQ(Dialoge(), (std::vector<std::string>{"ZMVBankAuswahlAuswahlDlg", "ZMVBankAuswahlAuswahlDlg",
                                                 "ZMVBankAuswahlAuswahlDlg"}));
}

TEST_F(Fragebogen, TheChosenAccountFillsItsSetAndEmptiesTheGeneralOrTheOtherTwo) {
  ZMVBerKlasseST528* k = Oeffne528({});
  ASSERT_NE(k, nullptr);
  // The page comes first because the bank items lie on it. Showing it with an empty bank block
  // also prefills the general set, so the texts typed afterwards replace that prefill where they
  // overlap.
  m_view->ShowPage(2);
  // The word "alt" marks old content: after each choice it tells the items that were left alone
  // from those that were filled or emptied.
  for (UINT id : {2070u, 2080u, 2090u, 2120u, 2130u, 2140u, 2150u, 2180u, 2010u, 2060u})
    Tippe(m_view, id, "alt");
  // Two boxes for each set: 2040 and 2050 general, 2100 and 2110 personal, 2160 and 2170 business.
  for (UINT id : {2040u, 2050u, 2100u, 2110u, 2160u, 2170u}) m_view->SetCheck(id, 1);
  std::shared_ptr<BankKonto> konto;
  // Fetches the first account of the person, the one whose IBAN ends in 8001. The same account is
  // then put into different sets, so differences come from the set and not from the account.
  BankKontoSet person(Berger()->GetBase(), BankKontoSet::kPerson, 1);
  ASSERT_EQ(person.Hole(0, konto), 0);

  // Set 2: the personal account; the general set emptied, the business kept.
  (void)k->CreateBankAuswahlDlg(2);
  // The set number is given twice, to the dialog call that directs the getters and again here; the
  // test keeps both equal.
  EXPECT_TRUE(k->OnKontoGewaehlt(konto, 2));
  EXPECT_EQ(Text(m_view, 2070), "DE72100300400009988001");
  EXPECT_EQ(Text(m_view, 2080), "HAVGDEB1XXX");
  EXPECT_EQ(Text(m_view, 2090), "Havelländische Genossenschaftsbank");
  // The general account has to go because it takes precedence in the document; if it stayed, the
  // personal account just chosen would not be written.
  for (UINT id : {2010u, 2020u, 2030u, 2060u}) EXPECT_EQ(Text(m_view, id), "") << id;
  for (UINT id : {2040u, 2050u}) EXPECT_EQ(m_view->GetCheck(id), 0) << id;
  for (UINT id : {2130u, 2140u, 2150u, 2180u}) EXPECT_EQ(Text(m_view, id), "alt") << id;
  EXPECT_EQ(m_view->GetCheck(2160), 1);

  // Set 1: the general account; personal and business emptied.
  (void)k->CreateBankAuswahlDlg(1);
  // The reverse case: a general account stands for both others, so their texts and boxes are
  // emptied.
  EXPECT_TRUE(k->OnKontoGewaehlt(konto, 1));
  EXPECT_EQ(Text(m_view, 2010), "DE72100300400009988001");
  for (UINT id : {2070u, 2080u, 2090u, 2120u, 2130u, 2140u, 2150u, 2180u}) EXPECT_EQ(Text(m_view, id), "") << id;
  for (UINT id : {2100u, 2110u, 2160u, 2170u}) EXPECT_EQ(m_view->GetCheck(id), 0) << id;
  // Without an account nothing is taken over, and the caller learns it from the result.
  EXPECT_FALSE(k->OnKontoGewaehlt(nullptr, 1));

  // Clearing set 3: its three items and the general set's text items a blank.
  (void)k->CreateBankAuswahlDlg(3);
  // Leaves a blank instead of an empty text. An empty block would be prefilled again when the page
  // is shown, while a blank counts as filled there and as no account in the document. This keeps a
  // cleared account cleared.
  k->OnKontoLoeschen(3);
  for (UINT id : {2130u, 2140u, 2150u, 2010u, 2020u, 2030u, 2060u}) EXPECT_EQ(Text(m_view, id), " ") << id;
}

// A single filled item in one of the three sets is enough to hold back the prefill, and a blank
// counts as filled.
TEST_F(Fragebogen, BankPrefillOnlyIntoAnEmptyBlock) {
  const std::map<int, std::string> faelle[] = {{}, {{2010, " "}}, {{2070, "DE1"}}, {{2130, " "}}};
  for (const auto& werte : faelle) {
    // The first key names the case; the empty map has none, so it must be tested before begin() is
    // read.
    SCOPED_TRACE(werte.empty() ? "leer" : std::to_string(werte.begin()->first));
    ZMVBerKlasseST528* k = Oeffne528(werte);
    ASSERT_NE(k, nullptr);
    m_view->ShowPage(2);
    if (werte.empty()) {
      EXPECT_EQ(Text(m_view, 2010), "DE72100300400009988001");
      EXPECT_EQ(m_view->GetCheck(2040), 1);
    } else {
      // The blank in 2010 stays a blank. In the cases with 2070 or 2130 filled, 2010 stays empty,
      // although it is empty itself: the block is judged as a whole.
      EXPECT_EQ(Text(m_view, 2010), werte.count(2010) ? " " : "");
      EXPECT_EQ(m_view->GetCheck(2040), 0);
    }
    Schliesse();
  }
}

// Follows the prefill through its states: not active on the first load, active from the second,
// ended by the last page. The order of the page changes is the test itself, so an added ShowPage
// shifts the counter.
TEST_F(Fragebogen, PrefillAfterLoadingFromTheSecondLoadUntilTheLastPage) {
  // The spouse's name is given because the spouse's denomination in 1460 depends on it, as the
  // later step with 1340 emptied shows.
  ZMVBerKlasseST528* k = Oeffne528({{1340, "Berger"}});
  ASSERT_NE(k, nullptr);
  // The window's first page was the first load: nothing filled.
  EXPECT_EQ(k->GetLadeZaehler(), 1);
  EXPECT_FALSE(k->IsVorbelegungAktiv());
  EXPECT_EQ(Stored(1290), "");
  m_view->ShowPage(3);  // armed, but only page 2 fills
  EXPECT_TRUE(k->IsVorbelegungAktiv());
  EXPECT_EQ(Stored(3320), "");
  // Page 2 triggers the filling, but the items filled belong to pages 1 and 3. That is why the
  // checks read the stored values and not the window.
  m_view->ShowPage(2);
  EXPECT_EQ(Stored(1290), "ev");
  EXPECT_EQ(Stored(1460), "rk");
  EXPECT_EQ(Stored(3320), "Berger");
  // The blank at the end belongs to the expected value; the house number goes into its own item
  // 3340.
  EXPECT_EQ(Stored(3330), "Friedrichstr. ");
  EXPECT_EQ(Stored(3340), "100");
  EXPECT_EQ(Stored(3370), "10117");
  EXPECT_EQ(Stored(3380), "Berlin");
  // A typed denomination stays; the spouse's name removed empties hers.
  ASSERT_EQ(m_view->GetZMVDocument()->GetFormular()->SetID(1290, PtString("rk")), 0);
  ASSERT_EQ(m_view->GetZMVDocument()->GetFormular()->SetID(1340, PtString()), 0);
  m_view->ShowPage(2);
  EXPECT_EQ(Stored(1290), "rk");
  EXPECT_EQ(Stored(1460), "");
  // The last page ends it for good.
  m_view->ShowPage(7);
  EXPECT_FALSE(k->IsVorbelegungAktiv());
  // Empties the item that page 2 had filled before. That it stays empty now proves the prefill is
  // over, not merely that a value was protected.
  ASSERT_EQ(m_view->GetZMVDocument()->GetFormular()->SetID(1290, PtString()), 0);
  m_view->ShowPage(2);
  EXPECT_EQ(Stored(1290), "");
}

TEST_F(Fragebogen, FinanceOfficeIntoTheItemsOfItsPage) {
  ZMVBerKlasseST528* k = Oeffne528({});
  ASSERT_NE(k, nullptr);
  // Page number, then the items for the office's name and its number on that page.
  const std::pair<int, std::pair<UINT, UINT>> seiten[] = {{4, {4481, 4482}}, {5, {5071, 5072}}, {6, {6281, 6282}}};
  for (const auto& [seite, ids] : seiten) {
    SCOPED_TRACE(seite);
    m_view->ShowPage(seite);
    // Row 3 of the office list is the one expected below, Finanzamt Dortmund-Ost with the number
    // 5315; a change in the order of the offices in the demo data would break this.
    mfc::Umgebung::Get().SetzeAntwort("CTFAmtAuswahlDlg", {IDOK, {}, [](CDialog& d) {
                                        (void)dynamic_cast<BGridCtrl*>(static_cast<CTFAmtAuswahlDlg&>(d).FindItem(CTFAmtAuswahlDlg::kGrid))
                                            ->KlickeZeile(3);
                                      }});
    // The command names no target; the page on display decides which pair of items receives the
    // office.
    m_view->SendMessage(WM_COMMAND, zmv::kBefehlFinanzamt);
    EXPECT_EQ(Text(m_view, ids.first), "Finanzamt Dortmund-Ost");
    EXPECT_EQ(Text(m_view, ids.second), "5315");
    // A null office is the way to empty the two items. The page is passed explicitly here, unlike
    // with the command.
    k->SetFinanzamt(nullptr, seite);
    EXPECT_EQ(Text(m_view, ids.first), "");
    EXPECT_EQ(Text(m_view, ids.second), "");
  }
  // Page 3 has no office items: nothing changes.
  m_view->ShowPage(3);
  Tippe(m_view, 3320, "Büro");
  // A real office is loaded so that the page is the sole reason why nothing changes; with null, an
  // unchanged item would prove less.
  std::unique_ptr<Finanzamt> amt;
  ASSERT_EQ(Finanzamt::Lese(u.Demo().Arbeitsplatz().GetGlobalBase(), 5315, amt), 0);
  k->SetFinanzamt(amt.get(), 3);
  EXPECT_EQ(Text(m_view, 3320), "Büro");
}

TEST_F(Fragebogen, ExclusiveBoxesAndElsterOnlyForNewerForms) {
  ZMVBerKlasseST528* k = Oeffne528({});
  ASSERT_NE(k, nullptr);
  // The form is new enough, but box 1020 is not stored yet, so filing is not possible.
  EXPECT_FALSE(k->IsElsterFaehig());
  static constexpr std::pair<UINT, UINT> kPaare[] = {{1020, 1030}, {1031, 1032}, {1341, 1342}};
  // Setting a box by code does not clear its partner; OnFeldBefehl does, after the new state is in
  // the window. Each pair is tried both ways, for example 1031 clears 1032 and then 1032 clears
  // 1031.
  for (const auto& [a, b] : kPaare) {
    SCOPED_TRACE(a);
    m_view->SetCheck(a, 1);
    k->OnFeldBefehl(static_cast<int>(a));
    EXPECT_EQ(m_view->GetCheck(b), 0);
    m_view->SetCheck(b, 1);
    k->OnFeldBefehl(static_cast<int>(b));
    EXPECT_EQ(m_view->GetCheck(a), 0);
  }
  // 1020 is saved at once: filing depends on its stored value.
  m_view->SetCheck(1020, 1);
  // The first pair of the loop ended with 1030 set and 1020 cleared, so 1020 is ticked anew before
  // this call. No page change lies between the call and the check of the stored value.
  k->OnFeldBefehl(1020);
  EXPECT_EQ(Stored(1020), "1");
  EXPECT_TRUE(k->IsElsterFaehig());
  m_view->ShowPage(3);
  // Taken in reverse order, 3022 before 3021, and outside the loop because these boxes are on page
  // 3.
  m_view->SetCheck(3022, 1);
  k->OnFeldBefehl(3022);
  EXPECT_EQ(m_view->GetCheck(3021), 0);
  m_view->SetCheck(3021, 1);
  k->OnFeldBefehl(3021);
  EXPECT_EQ(m_view->GetCheck(3022), 0);
  Schliesse();

  // The same stored 1020 that made form 52817 fileable is not enough for form 52815.
  ZMVBerKlasseST528* alt = Oeffne528({{1020, "1"}}, 52815);
  ASSERT_NE(alt, nullptr);
  EXPECT_FALSE(alt->IsElsterFaehig());
}

TEST_F(Fragebogen, DenominationButtonsChooseForTaxpayerAndSpouseOnPageOne) {
  ZMVBerKlasseST528* k = Oeffne528({});
  ASSERT_NE(k, nullptr);
  // Both extra commands are tied to page 1, where the denominations are, and the account choice to
  // page 2. The taxpayer's command fills 1290, the spouse's 1460.
  EXPECT_TRUE(k->IsZusatzbefehl1Moeglich(1));
  EXPECT_TRUE(k->IsZusatzbefehl2Moeglich(1));
  EXPECT_FALSE(k->IsZusatzbefehl1Moeglich(2));
  EXPECT_TRUE(k->IsKontenauswahlAufSeite(2));
  EXPECT_FALSE(k->IsKontenauswahlAufSeite(1));
  static constexpr std::pair<UINT, UINT> kKnoepfe[] = {{zmv::kBefehlZusatz1, 1290}, {zmv::kBefehlZusatz2, 1460}};
  for (const auto& [befehl, id] : kKnoepfe) {
    // Prepared anew in each pass, as each command opens the dialog once. Row 2 of the list is
    // expected to be "rk".
    mfc::Umgebung::Get().SetzeAntwort("ZMVReligionAuswahlDlg", {IDOK, {}, [](CDialog& d) {
                                        (void)static_cast<ZMVReligionAuswahlDlg&>(d).GetListe()->KlickeZeile(2);
                                      }});
    m_view->SendMessage(WM_COMMAND, befehl);
    EXPECT_EQ(Text(m_view, id), "rk") << id;
    // The choice is in the form straight away, without a page change that would save the page.
    EXPECT_EQ(Stored(static_cast<int>(id)), "rk") << id;
  }
}

}  // namespace
