/*
 * Checks the lookup that turns an error code into a hint, a message and an error kind, and the
 * errors constructed from such a code. The catalogue behind it is static state shared by all error
 * objects: a lookup builds it when it is absent, and DeleteFehlerListe frees it. The fixture frees
 * it after each test, so no test depends on what an earlier one loaded. Errors already made keep
 * their texts when the catalogue goes.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>

#include "entgeltform/entgeltformulardaten.h"

namespace {

// The twenty published codes; their texts are the catalogue's, checked
// below for a few entries and for their properties.
constexpr const char* kCodes[] = {"DSLW242", "DSLW243", "DSLW244", "DSLW245", "DSLW372", "DSLW373", "DBAL040",
                                  "DBAL041", "DBAL121", "DBAL122", "DBAE071", "DBAE072", "DBAE082", "DBAE083",
                                  "DBAE101", "DBAE102", "DBUN011", "DBUN030", "DBMU092", "DBAV020"};

class FehlerKatalogTest : public ::testing::Test {
 protected:
  // Runs after the test body, even when an ASSERT left it early, and at that point the error
  // objects local to the body are already destroyed.
  ~FehlerKatalogTest() override { DUEVZMVError::DeleteFehlerListe(); }
};

TEST_F(FehlerKatalogTest, PublishedEntriesGiveTheirTwoTexts) {
  const struct {
    const char* sCode;
    const char* sHinweis;
    const char* sMeldung;
  } faelle[] = {
      {"DSLW242",
       "Nur J zulässig für Abgabegründe „01“, „02“, „04“, „11“, „12“, „21“, „22“, „23“ oder „31“ (Anlage 2 der "
       "Gemeinsamen Grundsätze)",
       "MM-ENTGELT nur J zulässig für diesen Abgabegrund Bei Abgabegründen „01“, „02“, „04“, „11“, „12“, „21“, „22“, "
       "„23“ oder „31“ (Anlage 2 der Gemeinsamen Grundsätze) ist im Feld „MM-ENTGELT“ nur ein „J“ zulässig."},
      // A leading blank belongs to the text.
      {"DBAL041", "DATUM-EGZBIS ist kleiner als DATUM-LETZTAG",
       " Das Datum im Feld \"DATUM-EGZBIS\" darf nicht kleiner sein als das Datum im Feld \"DATUM-LETZTAG\"."},
      {"DBAE082", "Nur Wert größer 0 zulässig", "Nur Wert größer 0 zulässig"},
      {"DBAV020", "Grund der Anforderung (Abschnitt 1.1).", "Grund wurde nicht korrekt angegeben."},
  };
  DUEVZMVError suche;
  for (const auto& f : faelle) {
    PtString sHinweis, sMeldung;
    // Starts with a kind other than the expected one, so the check below proves that the lookup
    // wrote it.
    eEntgeltErrorTyps eTyp = eFehlerAllgemein;
    suche.GetFehlerbeschreibung(f.sCode, sHinweis, sMeldung, eTyp);
    // The catalogue text is held as Windows-1252 while the literals here are compared as UTF-8,
    // hence the conversion.
    EXPECT_EQ(sHinweis.Utf8(), f.sHinweis) << f.sCode;
    EXPECT_EQ(sMeldung.Utf8(), f.sMeldung) << f.sCode;
    EXPECT_EQ(eTyp, eFehlerPruefung) << f.sCode;
  }
}

TEST_F(FehlerKatalogTest, EveryCodeAnswersTextsOfItsOwnAndTheCheckKind) {
  std::set<std::string> codes(std::begin(kCodes), std::end(kCodes)), meldungen;
  // Guards the last check of this test: with a duplicate in the code list, the number of distinct
  // messages could not reach the size of the list.
  EXPECT_EQ(codes.size(), std::size(kCodes));
  DUEVZMVError suche;
  for (const char* sCode : kCodes) {
    PtString sHinweis, sMeldung;
    eEntgeltErrorTyps eTyp = eFehlerAllgemein;
    suche.GetFehlerbeschreibung(sCode, sHinweis, sMeldung, eTyp);
    EXPECT_FALSE(sHinweis.IsEmpty()) << sCode;
    EXPECT_FALSE(sMeldung.IsEmpty()) << sCode;
    EXPECT_EQ(eTyp, eFehlerPruefung) << sCode;
    meldungen.insert(sMeldung.Utf8());

    // An error made from the code takes the message and the kind, not the heading.
    DUEVZMVError fehler{PtString(sCode)};
    EXPECT_EQ(fehler.m_sMeldung, sMeldung) << sCode;
    EXPECT_EQ(fehler.m_eTyp, eFehlerPruefung) << sCode;
    EXPECT_TRUE(fehler.m_sUeberschrift.IsEmpty()) << sCode;
    EXPECT_EQ(fehler.m_nFormFeld, 0) << sCode;
  }
  // No two codes share their message.
  EXPECT_EQ(meldungen.size(), std::size(kCodes));
}

TEST_F(FehlerKatalogTest, TextsAreWindows1252WithTypographicQuotesAndALineFeed) {
  DUEVZMVError suche;
  PtString sHinweis, sMeldung;
  eEntgeltErrorTyps eTyp = eFehlerAllgemein;
  // The searched literal below is split after \x84 because a hex escape swallows every hex digit
  // that follows; unsplit, the 01 would become part of the escape.
  suche.GetFehlerbeschreibung("DSLW242", sHinweis, sMeldung, eTyp);
  // "für Abgabegründe „01“": one byte per character, 0x84 and 0x93 quotes.
  EXPECT_NE(sHinweis.Bytes().find("f\xfcr Abgabegr\xfcnde \x84" "01\x93"), std::string::npos);
  // The line break within the message is a bare line feed directly between the colon and the next
  // word, without a carriage return.
  suche.GetFehlerbeschreibung("DSLW245", sHinweis, sMeldung, eTyp);
  EXPECT_NE(sMeldung.Bytes().find("enthalten ist:\nFehltage"), std::string::npos);
}

TEST_F(FehlerKatalogTest, AnUnknownCodeLeavesTheOutputsAlone) {
  DUEVZMVError suche;
  // Recognisable old values, since the lookup has no result to test: a caller notices an unknown
  // code just by its outputs staying as they were.
  PtString sHinweis = "h", sMeldung = "m";
  eEntgeltErrorTyps eTyp = eFehlerNumerisch;
  // The codes probe the exact match: a well-formed code that is not in the catalogue, the empty
  // one, one in lower case and one cut short by a digit.
  for (const char* sCode : {"DBVO020", "", "dslw242", "DSLW24"}) {
    suche.GetFehlerbeschreibung(sCode, sHinweis, sMeldung, eTyp);
    EXPECT_EQ(sHinweis, "h") << sCode;
    EXPECT_EQ(sMeldung, "m") << sCode;
    EXPECT_EQ(eTyp, eFehlerNumerisch) << sCode;
  }
  // The constructor has no earlier values to keep, so an unknown code ends in an empty message and
  // the general kind.
  DUEVZMVError fehler{PtString("XYZ999")};
  EXPECT_TRUE(fehler.m_sMeldung.IsEmpty());
  EXPECT_EQ(fehler.m_eTyp, eFehlerAllgemein);
}

TEST_F(FehlerKatalogTest, FreeingTheCatalogueKeepsMadeErrorsAndTheNextLookupRebuildsIt) {
  DUEVZMVError vorher{PtString("DBAE082")};
  DUEVZMVError::DeleteFehlerListe();
  // The error holds its own copy of the message; a pointer into the freed catalogue would fail
  // here.
  EXPECT_EQ(vorher.m_sMeldung.Utf8(), "Nur Wert größer 0 zulässig");
  DUEVZMVError::DeleteFehlerListe();  // freeing an empty catalogue is harmless

  DUEVZMVError nachher{PtString("DBAE082")};
  EXPECT_EQ(nachher.m_sMeldung.Utf8(), "Nur Wert größer 0 zulässig");
  EXPECT_EQ(nachher.m_eTyp, eFehlerPruefung);
}

}  // namespace
