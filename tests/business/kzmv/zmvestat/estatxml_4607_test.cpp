// The rows of the quarterly earnings survey in both variants, where their
// values come from, and the checks an order must pass.
#include <string>
#include <vector>

#include "estatfixture.h"

namespace estattest {
namespace {

// Checks how EStatXML_4607 lays out its rows, fills them, validates them and copies them back to
// an order. A typical test stores settings, master data and a survey form through the fixture,
// reads the client data with MandantenDaten, builds the document from client data, order and form,
// and then calls FillAll before looking at values or calling ValidateAll. What is stored must be
// in place before the document is built, because the row set already depends on it at
// construction. The variant of the form is shared state, set by ZMVFunc::Use2012 and overruled by
// the year on an order. The fixture's constructor puts it back to 2021 for each test.
class EStat4607Test : public EStatTest {
 protected:
  // Every conditional row has a value: contact, remarks and the reasons.
  void AllesGefuellt() {
    Stammdaten({{1100, "Lohmann"}, {1180, "Tarifvertrag Metall"}});
    // The member holds on to the form after this helper returns, since the test hands the document
    // only a bare pointer to it. A second call replaces the form of the previous pass.
    m_pFormular.Reset(Erhebung({{2063, "1"}, {2064, "1"}, {2065, "1"}, {2066, "1"}}).Release());
  }
  // The rows before the value groups as "id tag".
  static std::vector<std::string> Kopfzeilen(const EStatXML_4607& dok) {
    // Collects up to the first tag containing "_mmgr_", which is where the repeated value groups
    // start. The enclosing "nachricht_segment_datensegment_satz" row lacks that part and is
    // therefore still a head row, the last one. The size of this list doubles as the index of the
    // first group row.
    std::vector<std::string> v;
    for (const auto& z : dok.GetZeilen()) {
      // The repeated value groups start at the first tag with "_mmgr_". The enclosing
      // "nachricht_segment_datensegment_satz" row lacks that part and so still counts as a head
      // row. The size of the list is thus also the index of the first group row.
      if (z->m_sTag.Find(PtString("_mmgr_")) >= 0) break;
      v.push_back(std::to_string(z->m_nId) + " " + z->m_sTag.Utf8());
    }
    return v;
  }
  TRef<TZMVFormular> m_pFormular;
};

// Builds the expected head rows in document order; the caller compares whole vectors, so a swapped
// pair fails as surely as a missing row. With the reporting company the 2012 variant has 23 + 13 +
// 13 + 1 = 50 rows, while the older variant without it has 23 + 12 + 1 = 36. Rows with id 0 are
// the parameter rows that follow their parent row.
std::vector<std::string> Erwartet(bool b2012, bool bBerichtspflichtiger) {
  std::vector<std::string> v = {"100 header1",
                                "105 header2",
                                "110 optionen_test",
                                "115 protokoll_dokumentinstanz_datum",
                                "120 protokoll_dokumentinstanz_uhrzeit",
                                "125 protokoll_dokumentinstanz_anwendung_anwendungsname",
                                "130 protokoll_dokumentinstanz_anwendung_version",
                                "135 protokoll_dokumentinstanz_anwendung_hersteller",
                                "140 absender_kennung",
                                "0 absender_kennung_parameter",
                                "145 absender_identifikation_identitaet_organisation_name",
                                "155 absender_identifikation_adresse_strasse",
                                "160 absender_identifikation_adresse_hausnummer",
                                "165 absender_identifikation_adresse_postleitzahl",
                                "170 absender_identifikation_adresse_ort",
                                "175 empfaenger_kennung",
                                "0 empfaenger_kennung_parameter",
                                "180 nachricht_erhebung_kennung",
                                "0 nachricht_erhebung_kennung_parameter",
                                "185 nachricht_berichtszeitraum_jahr",
                                "190 nachricht_berichtszeitraum_quartal",
                                "195 nachricht_berichtsempfaenger_kennung",
                                "0 nachricht_berichtsempfaenger_kennung_parameter"};
  // These 13 rows belong between the recipient rows and the "hmm" rows, so the block has to be
  // appended at this point.
  if (bBerichtspflichtiger) {
    const std::string b = "nachricht_segment_berichtspflichtiger_";
    for (const std::string& s :
         {"200 " + b + "kennung", "0 " + b + "kennung_parameter",
          "205 " + b + "identifikation_identitaet_organisation_name", "210 " + b + "identifikation_adresse_strasse",
          "215 " + b + "identifikation_adresse_hausnummer", "220 " + b + "identifikation_adresse_postleitzahl",
          "225 " + b + "identifikation_adresse_ort", "230 " + b + "externeIdentifikation",
          "0 " + b + "externeIdentifikation_parameter", "235 " + b + "kontakt_identitaet_person_nachname",
          "240 " + b + "kontakt_telefon", "245 " + b + "kontakt_email", "250 " + b + "kontakt_fax"})
      v.push_back(s);
  }
  const std::string h = "nachricht_segment_hmm_";
  // The variants differ in more than the added row 272: the older one puts 270 before 265, and it
  // uses the ids 2063 to 2065 under other names. Id 2063 is Streik in the 2012 variant but
  // Kurzarbeit in the older one.
  std::vector<std::string> hmm =
      b2012 ? std::vector<std::string>{"255 BerichtseinheitID",
                                       "260 IstMeldungFuer",
                                       "265 TaetigkeitBetrieb",
                                       "270 Tarifbindung",
                                       "272 Mindestlohnbranche",
                                       "275 VzANVorhanden",
                                       "280 TzANVorhanden",
                                       "285 GbANVorhanden",
                                       "290 Bemerkungen",
                                       "2066 SonstigeGruende",
                                       "2063 Streik",
                                       "2064 KonjunkturelleKurzarbeit",
                                       "2065 SaisonaleKurzarbeit"}
            : std::vector<std::string>{"255 BerichtseinheitID", "260 IstMeldungFuer", "270 Tarifregelung",
                                       "265 TaetigkeitBetrieb", "275 VzANVorhanden",  "280 TzANVorhanden",
                                       "285 GbANVorhanden",     "290 Bemerkungen",    "2066 SonstigeGruende",
                                       "2063 Kurzarbeit",       "2064 Streik",        "2065 Schlechtwettergeld"};
  for (const std::string& s : hmm) {
    // The common tag prefix goes between id and name: for "255 BerichtseinheitID" the blank is at
    // 3, so "255 " stays in front and the result is "255 nachricht_segment_hmm_BerichtseinheitID".
    size_t blank = s.find(' ');
    v.push_back(s.substr(0, blank + 1) + h + s.substr(blank + 1));
  }
  v.push_back("0 nachricht_segment_datensegment_satz");
  return v;
}

TEST_F(EStat4607Test, RowSetsOfBothVariantsWithAndWithoutTheReportingCompany) {
  for (int jahr : {2021, 2011}) {
    for (int absender : {0, 1}) {
      // No order is passed to the document below, so this switch alone picks the variant and must
      // be set before the document is built.
      ZMVFunc::Use2012(jahr);
      // "0" keeps the block of the reporting company in the document, "1" drops it. The setting is
      // stored before the client data are read and the rows are built.
      Einstellung("EStatWhichAbsender", absender == 0 ? "0" : "1");
      AllesGefuellt();
      auto pDaten = MandantenDaten();
      ASSERT_TRUE(pDaten);
      EStatXML_4607 dok(pDaten.get(), nullptr, m_pFormular.Get());
      EXPECT_EQ(dok.IsUse2012(), jahr > 2011);
      EXPECT_EQ(Kopfzeilen(dok), Erwartet(jahr > 2011, absender == 0)) << jahr << " " << absender;
      // 20 full-time and part-time groups of six rows, 2 marginal of three.
      size_t kopf = Kopfzeilen(dok).size();
      // 20 * 6 + 2 * 3 = 126, the same in both variants and with or without the reporting company.
      ASSERT_EQ(dok.GetZeilen().size() - kopf, 126u);
      EXPECT_EQ(dok.GetZeilen()[kopf]->m_sTag,
                "nachricht_segment_datensegment_satz_mmgr_mm_VollzeitBeschaeftigte_Geschlecht_G_1_L_1");
      // Index 8 is the third row of the second group (6 + 2). Its id 1148 shows that ids do not
      // run on within a group: that group also holds item 310.
      EXPECT_EQ(dok.GetZeilen()[kopf + 8]->m_nId, 1148);
      EXPECT_EQ(dok.GetZeilen().back()->m_sTag,
                "nachricht_segment_datensegment_satz_mmgr_mm_GeringfuegigBeschaeftigte_VerdiensteANGesamt_G_2_L_0");
      EXPECT_EQ(dok.GetZeilen().back()->m_nId, 2062);
      EXPECT_TRUE(GetMessageQueue().IsEmpty()) << "no duplicate";
    }
  }
}

TEST_F(EStat4607Test, TheValueGroupsAndTheirFormItems) {
  // The row definitions exist without client data, order or form, so the layout can be checked on
  // an empty document.
  EStatXML_4607 dok(nullptr, nullptr, nullptr);
  std::vector<std::string> gruppen;
  for (const auto& z : dok.GetZeilen()) {
    // Just one row in each group has type 1 or 18, so the filter yields one entry per group, 22 in
    // all.
    if (z->m_nTyp != 1 && z->m_nTyp != 18) continue;
    PtString wort;
    int bParameter = 0;
    // Word 6, counted from zero between the underscores, is the kind of employment: nachricht,
    // segment, datensegment, satz, mmgr, mm, then for example VollzeitBeschaeftigte.
    dok.GetTagNameFromFieldName(wort, bParameter, z.get(), 6);
    gruppen.push_back(wort.Utf8() + " " + std::to_string(z->m_nId));
  }
  EXPECT_EQ(gruppen, (std::vector<std::string>{
                         "VollzeitBeschaeftigte 300",     "VollzeitBeschaeftigte 310", "VollzeitBeschaeftigte 320",
                         "VollzeitBeschaeftigte 330",     "VollzeitBeschaeftigte 340", "VollzeitBeschaeftigte 350",
                         "VollzeitBeschaeftigte 360",     "VollzeitBeschaeftigte 370", "VollzeitBeschaeftigte 380",
                         "VollzeitBeschaeftigte 390",     "TeilzeitBeschaeftigte 400", "TeilzeitBeschaeftigte 410",
                         "TeilzeitBeschaeftigte 420",     "TeilzeitBeschaeftigte 430", "TeilzeitBeschaeftigte 440",
                         "GeringfuegigBeschaeftigte 450", "TeilzeitBeschaeftigte 455", "TeilzeitBeschaeftigte 465",
                         "TeilzeitBeschaeftigte 475",     "TeilzeitBeschaeftigte 485", "TeilzeitBeschaeftigte 495",
                         "GeringfuegigBeschaeftigte 505"}));
  // Women's full-time group 4 takes the items from 1202 on, not 1176.
  const auto* pZahl =
      dok.FindZeile("nachricht_segment_datensegment_satz_mmgr_mm_VollzeitBeschaeftigte_ZahlArbeitnehmer_G_2_L_4");
  ASSERT_TRUE(pZahl);
  EXPECT_EQ(pZahl->m_nId, 1202);
  EXPECT_EQ(pZahl->m_sName, "ZahlArbeitnehmer");
  // A number row reads "0" rather than empty while nothing has been filled in.
  EXPECT_EQ(pZahl->GetStrWert(), "0");
}

TEST_F(EStat4607Test, FillTakesSettingsMasterDataFormAndOrder) {
  Stammdaten({{1100, "Lohmann"}});
  // Clearing item 2059 tests the empty number: the table below expects "0" for it, not an empty
  // text.
  TRef<TZMVFormular> f = Erhebung({{2059, ""}});
  auto pDaten = MandantenDaten();
  TRef<TAuftrag> auftrag(new TAuftrag(m_pProjekt.Get(), 2030));
  // The order carries the year under -101 and the quarter under -102, expected in rows 185 and
  // 190. Item 1035 supplies the version expected in row 130.
  auftrag->SetAuftrag(-101, "2021");
  auftrag->SetAuftrag(-102, "2");
  auftrag->SetAuftrag(1035, "9.8.7.6");
  EStatXML_4607 dok(pDaten.get(), auftrag.Get(), f.Get());
  dok.FillAll();
  // Only ids other than 0 can serve as keys here, because the parameter rows share id 0. The
  // street and house number expected in rows 210 and 215 are two parts of one master-data item,
  // 1270.
  struct Fall {
    int id;
    const char* wert;
  } faelle[] = {
      {100, "<?xml version = \"1.0\" encoding = \"iso-8859-1\"?>"},
      {105, "<DatML-RAW-D xmlns = \"http://www.statistikaemter.example/schema/datml-raw/2.0/de\" version = \"2.0\">"},
      {110, "100"},
      {115, ""},
      {125, "KORVANE Bescheinigungswesen"},
      {130, "9.8.7.6"},
      {140, "DEMO1001"},
      {145, "Muster Metallbau GmbH Lohnbuchhaltung"},
      {155, "Hafenstraße"},
      {160, "17a"},
      {165, "44139"},
      {170, "Dortmund"},
      {175, "99"},
      {180, "0001"},
      {185, "2021"},
      {190, "2"},
      {195, "05"},
      {200, ""},
      {205, "Muster Metallbau GmbH Werk Hafen"},
      {210, "Hafenstraße"},
      {215, "17a"},
      {220, "44139"},
      {225, "Dortmund"},
      {230, "1001"},
      {235, "Lohmann"},
      {240, "0231 123456-12"},
      {245, "lohn@muster-metallbau.de"},
      {250, "0231 123456-99"},
      {255, "876543214"},
      {260, "0"},
      {265, "Herstellung von Metallerzeugnissen"},
      {270, "1"},
      {272, "2"},
      {275, "1"},
      {280, "0"},
      {285, "1"},
      {290, "Keine Besonderheiten"},
      {300, "1"},
      {305, "1"},
      {1149, "12361.50"},
      {1151, "507"},
      {395, "5"},
      {505, "2"},
      {2059, "0"},
  };
  for (const auto& fall : faelle) {
    const EStatXMLFormular::XMLZeile* pZeile = nullptr;
    // FindZeile searches by tag, so a lookup by id has to walk the rows. The pointer stays null if
    // the id is absent, which the assertion below reports with the id.
    for (const auto& z : dok.GetZeilen())
      if (z->m_nId == fall.id) pZeile = z.get();
    ASSERT_TRUE(pZeile) << fall.id;
    EXPECT_EQ(pZeile->GetStrWert(), PtString(fall.wert)) << fall.id;
  }
  // Has to follow FillAll, as it stores the current row values on the order under their row ids.
  // One text and one amount are read back as samples.
  ASSERT_EQ(dok.GenerateAuftrag(), 0);
  PtString wert;
  auftrag->GetAuftrag(145, wert);
  EXPECT_EQ(wert, "Muster Metallbau GmbH Lohnbuchhaltung");
  auftrag->GetAuftrag(1149, wert);
  EXPECT_EQ(wert, "12361.50");
}

TEST_F(EStat4607Test, WageAgreementAndMinimumWageAnswers) {
  // Items 1401 to 1403 answer the wage agreement and 1404 to 1405 the minimum wage.
  struct Fall {
    Eintraege stammdaten;
    const char *tarif, *mindestlohn;
  } faelle[] = {
      {{{1401, "1"}, {1402, "1"}, {1403, "1"}, {1404, "1"}, {1405, "1"}}, "1", "1"},
      {{{1401, "0"}, {1402, "1"}, {1403, "0"}, {1404, "1"}, {1405, "1"}}, "2", "2"},
      {{{1401, "0"}, {1402, "1"}, {1403, "0"}, {1404, "0"}, {1405, "1"}}, "2", "3"},
      {{{1401, "0"}, {1402, "0"}, {1403, "0"}, {1404, "0"}, {1405, "0"}}, "", ""},
  };
  for (const auto& fall : faelle) {
    Stammdaten(fall.stammdaten);
    auto pDaten = MandantenDaten();
    EStatXML_4607 dok(pDaten.get(), nullptr, nullptr);
    dok.FillAll();
    // Both rows exist under these tags only in the 2012 variant, which the fixture's constructor
    // selects; in the older one the lookup would return null. They remain in the document even
    // when their value is empty.
    EXPECT_EQ(dok.FindZeile("nachricht_segment_hmm_Tarifbindung")->GetStrWert(), PtString(fall.tarif));
    EXPECT_EQ(dok.FindZeile("nachricht_segment_hmm_Mindestlohnbranche")->GetStrWert(), PtString(fall.mindestlohn));
  }
}

TEST_F(EStat4607Test, HasBeschaeftigte) {
  TRef<TZMVFormular> f = Erhebung({{2021, "0"}, {2059, ""}});
  EStatXML_4607 ohne(nullptr, nullptr, nullptr);
  // Negative results mean the question could not be answered: -2 without a form, -1 for an empty
  // kind of employment. Otherwise 1 means that somebody is employed and 0 that nobody is.
  EXPECT_EQ(ohne.HasBeschaeftigte("VollzeitBeschaeftigte", ""), -2);
  EStatXML_4607 dok(nullptr, nullptr, f.Get());
  EXPECT_EQ(dok.HasBeschaeftigte("VollzeitBeschaeftigte", ""), 1);
  // The second argument narrows the question to groups by the end of their tag; an empty one
  // covers all groups of the kind.
  EXPECT_EQ(dok.HasBeschaeftigte("VollzeitBeschaeftigte", "G_2_L_3"), 1);
  EXPECT_EQ(dok.HasBeschaeftigte("VollzeitBeschaeftigte", "G_2_L_4"), 0);
  EXPECT_EQ(dok.HasBeschaeftigte("TeilzeitBeschaeftigte", ""), 0);
  EXPECT_EQ(dok.HasBeschaeftigte("GeringfuegigBeschaeftigte", "G_1"), 0);
  // One filled group is enough: G_1 has nobody, so the 1 comes from the second marginal group,
  // whose item 505 is "2" in the demo form.
  EXPECT_EQ(dok.HasBeschaeftigte("GeringfuegigBeschaeftigte", ""), 1);
  EXPECT_EQ(dok.HasBeschaeftigte("", ""), -1);
}

TEST_F(EStat4607Test, ValidateAllMessages) {
  // Ten digits over the 50 that the phone field takes, to force the cut.
  const std::string lang60(60, '1');
  struct Fall {
    const char* name;
    Eintraege stammdaten, formular;
    int jahr;
    // Counts only the errors marked "F: "; hints marked "H: " are listed but leave the sum at 0.
    // Cutting the phone number is an error, while cutting the house number is a hint.
    int summe;
    // The texts name the field as the variant does, so the year of a case matters: item 2065 is
    // reported as Schlechtwettergeld in 2011. An empty 1170 is an error there too, but passes in
    // 2021.
    std::vector<std::string> fehler;
  } faelle[] = {
      {"demo", {}, {}, 2021, 0, {}},
      {"identnr", {{1160, "876543215"}}, {}, 2021, 1, {"F: Absender: Die Identnummer ist ungültig!"}},
      {"telefon",
       {{1100, "Lohmann"}, {1110, lang60}},
       {},
       2021,
       1,
       {"F: Berichtspflichtiger: Telefon. Feld wurde auf 50 Stellen gekürzt!"}},
      {"tarifbindung", {{1401, "0"}}, {}, 2021, 1, {"F: Formulardaten: Tarifbindung. Wurde nicht ausgewählt."}},
      {"hausnummer",
       {{1270, "Hafenstraße 17 Hinterhof"}},
       {},
       2021,
       0,
       {"H: Berichtspflichtiger: Hausnummer. Feld wurde auf 4 Stellen gekürzt!"}},
      {"ort", {{1300, ""}}, {}, 2021, 1, {"F: Berichtspflichtiger: Ort. Feld darf nicht leer sein."}},
      {"bundesland",
       {{1340, "051"}},
       {},
       2021,
       0,
       {"H: Berichtsempfaenger: Bundesland/ID. Feld wurde auf 2 Stellen gekürzt!"}},
      {"empfaenger", {{1340, ""}}, {}, 2021, 1, {"F: Berichtsempfaenger: Bundesland/ID. Feld darf nicht leer sein."}},
      {"streik",
       {},
       {{2063, "2"}},
       2021,
       1,
       {"F: Formulardaten: Streik. Feld hat ein ungültiges Format. Bei Ja Nein Feldern ist nur 0(nein) oder 1(ja) "
        "zulässig."}},
      {"wirtschaftszweig 2012", {{1170, ""}}, {}, 2021, 0, {}},  // the row is left out
      {"wirtschaftszweig alt", {{1170, ""}}, {}, 2011, 1, {"F: Wirtschaftszweig: Feld darf nicht leer sein."}},
      {"schlechtwetter alt",
       {},
       {{2065, "x"}},
       2011,
       1,
       {"F: Formulardaten: Schlechtwettergeld. Feld hat ein ungültiges Format. Bei Ja Nein Feldern ist nur 0(nein) "
        "oder 1(ja) zulässig."}},
      {"zeichensatz",
       {{1250, "Muster – Metallbau"}},
       {},
       2021,
       1,
       {"F: Berichtspflichtiger: Name. Feld enthält das Zeichen \"–\", das der Zeichensatz ISO-8859-1 nicht kennt."}},
  };
  for (const auto& fall : faelle) {
    ZMVFunc::Use2012(fall.jahr);
    // Writes the demo values again before the changes of the case, so a demo item altered by an
    // earlier case returns to its default.
    Stammdaten(fall.stammdaten);
    TRef<TZMVFormular> f = Erhebung(fall.formular);
    auto pDaten = MandantenDaten();
    TRef<TAuftrag> auftrag(new TAuftrag(m_pProjekt.Get(), 2030));
    // The order's year must match the case, since it overrules the switch set above. The form
    // itself keeps the demo period of 2021 even in the 2011 cases.
    auftrag->SetAuftrag(-101, PtString(fall.jahr));
    auftrag->SetAuftrag(-102, "2");
    EStatXML_4607 dok(pDaten.get(), auftrag.Get(), f.Get());
    dok.FillAll();
    std::vector<std::string> fehler;
    int summe = dok.ValidateAll();
    for (const auto& e : dok.GetErrors()) fehler.push_back((e->m_bCounted ? "F: " : "H: ") + e->m_sText.Utf8());
    EXPECT_EQ(summe, fall.summe) << fall.name;
    EXPECT_EQ(fehler, fall.fehler) << fall.name;
  }
}

TEST_F(EStat4607Test, WithoutReportingCompanyBlockItsChecksPass) {
  Einstellung("EStatWhichAbsender", "1");
  // An empty town (1300) is an error while the block is present, as the "ort" case above shows.
  // Here the rows are not built, so there is nothing to complain about.
  Stammdaten({{1250, ""}, {1270, ""}, {1290, ""}, {1300, ""}});
  TRef<TZMVFormular> f = Erhebung();
  auto pDaten = MandantenDaten();
  TRef<TAuftrag> auftrag(new TAuftrag(m_pProjekt.Get(), 2030));
  auftrag->SetAuftrag(-101, "2021");
  auftrag->SetAuftrag(-102, "2");
  EStatXML_4607 dok(pDaten.get(), auftrag.Get(), f.Get());
  dok.FillAll();
  EXPECT_EQ(dok.ValidateAll(), 0);
  for (const auto& z : dok.GetZeilen()) EXPECT_FALSE(z->m_nId >= 200 && z->m_nId <= 250) << z->m_nId;
}

TEST_F(EStat4607Test, TheOrdersYearDecidesTheVariant) {
  // The switch is set against the order's year both times, so a document that followed the switch
  // would fail. The second order uses 2012, the first year of the newer variant.
  ZMVFunc::Use2012(2021);
  TRef<TAuftrag> auftrag(new TAuftrag(m_pProjekt.Get(), 2030));
  auftrag->SetAuftrag(-101, "2011");
  EStatXML_4607 alt(nullptr, auftrag.Get(), nullptr);
  EXPECT_FALSE(alt.IsUse2012());
  EXPECT_EQ(alt.FindZeile("nachricht_segment_hmm_Mindestlohnbranche"), nullptr);
  ZMVFunc::Use2012(2011);
  auftrag->SetAuftrag(-101, "2012");
  EStatXML_4607 neu(nullptr, auftrag.Get(), nullptr);
  EXPECT_TRUE(neu.IsUse2012());
}

}  // namespace
}  // namespace estattest
