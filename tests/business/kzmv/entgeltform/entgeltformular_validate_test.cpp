/*
 * Runs the validation of certificates built from test data and compares result code, status and
 * recorded errors with the expected ones. The first tests go through ValidateAll, which joins the
 * checks and leaves errors and status in m_pDaten; the later ones call single checks such as
 * ValidateTyp or ValidateFeldArt on one field. Zertifikat has to come first because the fields
 * belong to the certificate it builds; then the values are set and the check runs. Direct calls
 * add to the same error list, so tests that repeat them empty it with LeereFehler in between.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "hostdienst/datenordner.h"
#include "support/pruefungtest.h"

namespace {

using pruefungtest::Fehler;
using pruefungtest::kV1000;
using pruefungtest::kV50;
using pruefungtest::kV900;
using DUEVSatz = EntgeltFormular::DUEVSatz;
using Status = EntgeltFormularDaten::FormularStatus;

// The error type handed to Mit tells which check reported: in the expectations below, 1 comes from
// the mandatory check, 2 from the yes/no and employer number checks, 3 from the amount check and 0
// from a block's own rule.
class ValidierungTest : public pruefungtest::PruefTest {
 protected:
  // A field's items as an error shows them.
  Fehler Mit(int nId, const std::string& sUeberschrift, const std::string& sMeldung, int nTyp) {
    // The form position is read from the live field, so the expectation follows the field's own
    // data instead of repeating it. The field must still exist when this is called.
    DUEVSatz& f = Feld(nId);
    return {sUeberschrift, sMeldung, f.m_nFormFeld, f.m_nSeite, nTyp, f.m_vWeitereFormFelder};
  }
};

TEST_F(ValidierungTest, FormWithoutEmployeeGetsStatus6AndNoError) {
  Zertifikat(1101, kV1000, 0);
  // 2050 is a mandatory date that ValidateFeldArt reports when empty. The empty error list below
  // shows that the missing employee ends the run before such checks; the cause is then found in
  // the status alone, not in an error.
  Setze({{1720, "01"}, {2050, ""}});
  EXPECT_EQ(m_pZert->ValidateAll(), -1);
  EXPECT_EQ(m_pDaten->GetFehlerStatus(), Status::eStatusKeinAN);
  EXPECT_TRUE(Fehlerliste().empty());
}

TEST_F(ValidierungTest, CertificateWithoutPresentBlocksIsValid) {
  Zertifikat(1742);
  EXPECT_EQ(m_pZert->ValidateAll(), 0);
  EXPECT_EQ(m_pDaten->GetFehlerStatus(), Status::eStatusGueltig);
  EXPECT_TRUE(Fehlerliste().empty());
}

TEST_F(ValidierungTest, PresentBlockDecidesBetweenStatus7And1) {
  Zertifikat(1742);
  Setze({{9000, "DBEE"}, {9002, "15.03.2021"}});
  // Setting values is not enough here: the block is also marked as present. The assertion stops
  // the test if marking fails, because the results below would then say nothing about the block.
  ASSERT_TRUE(MarkiereBausteine({9002}));
  EXPECT_EQ(m_pZert->ValidateAll(), 0);
  EXPECT_EQ(m_pDaten->GetFehlerStatus(), Status::eStatusGueltig);
  EXPECT_TRUE(Fehlerliste().empty());

  // The mandatory begin emptied: the mandatory check and the block's own
  // rule both report it.
  Feld(9002).Set("");
  EXPECT_EQ(m_pZert->ValidateAll(), -1);
  EXPECT_EQ(m_pDaten->GetFehlerStatus(), Status::eStatusFehler);
  std::string sDesc = Beschreibung(9002);
  // Vector equality also fixes the order: the mandatory check reports before the block's own rule.
  // Both errors carry the same form position and differ in heading, text and type.
  EXPECT_EQ(Fehlerliste(),
            (std::vector<Fehler>{Mit(9002, sDesc + ": ", "Pflichtfeld nicht gefüllt!", 1),
                                 Mit(9002, "DBEE Beginn der Entgeltersatzleistung Arbeitgeber (Abschnitt 1.1):",
                                     "Grundstellung ist unzulässig.", 0)}));
}

TEST_F(ValidierungTest, RunningTwiceGivesTheSameErrorsAndStatus) {
  // Reason 41 with 26 counted days: the 30-day rule fails, and a second run
  // must not count the days again.
  Zertifikat(1741);
  // From 01.04. to today + 7 (27.04.2021) is 27 - 1 = 26 days, 4 short of the required 30.
  SetzeItems({{1309, "01.04.2021"}});
  Setze({{1720, "41"}});
  EXPECT_EQ(m_pZert->ValidateAll(), -1);
  std::vector<Fehler> vErster = Fehlerliste();
  ASSERT_EQ(vErster.size(), 1u);
  EXPECT_EQ(m_pZert->ValidateAll(), -1);
  // Comparing the whole list catches two faults at once: errors appended to those of the first
  // run, and a day total that went on growing and so changed the text.
  EXPECT_EQ(Fehlerliste(), vErster);
  EXPECT_EQ(m_pDaten->GetFehlerStatus(), Status::eStatusFehler);

  // Mended, a third run is clean.
  SetzeItems({{1309, "20.03.2021"}});
  // From 20.03. to 27.04. is 11 + 27 = 38 days, so the rule holds. The old error has to disappear
  // and the status has to return from error to valid without a new certificate.
  EXPECT_EQ(m_pZert->ValidateAll(), 0);
  EXPECT_TRUE(Fehlerliste().empty());
  EXPECT_EQ(m_pDaten->GetFehlerStatus(), Status::eStatusGueltig);
}

TEST_F(ValidierungTest, RunningTwiceChecksTheValuesTheDeleteRulesCleared) {
  // Period 2 of the working time has a begin but no hours: rule 2511
  // reports it, and the second pass clears the begin ("DEL" of 2541).
  Zertifikat(1101);
  Setze({{1720, "01"}, {2511, "5"}, {2520, "01.02.2021"}});
  ASSERT_TRUE(MarkiereBausteine({2511}));
  EXPECT_EQ(m_pZert->ValidateAll(), -1);
  std::vector<std::string> vErster = Texte();
  // Other rules may report as well, so the one text is searched for by its beginning; rfind with
  // position 0 matches nothing but a prefix.
  EXPECT_NE(std::find_if(vErster.begin(), vErster.end(),
                         [](const std::string& s) { return s.rfind("DBZAFehler|Wenn nicht in allen drei", 0) == 0; }),
            vErster.end());
  EXPECT_TRUE(Feld(2520).GetPtString().IsEmpty());
  // Field 2520 is empty by now, yet rule 2511 depends on its value. The same errors can come out
  // again only if the run checks the begin as it was before it was cleared, and then clears it
  // once more.
  EXPECT_EQ(m_pZert->ValidateAll(), -1);
  EXPECT_EQ(Texte(), vErster);
  EXPECT_TRUE(Feld(2520).GetPtString().IsEmpty());
}

TEST_F(ValidierungTest, ClearedValuesAreForgottenWithTheFieldsTheyBelongTo) {
  // The "DEL" rule clears 2520; without fields a later run must neither put
  // that value back into the freed field nor drop errors it did not make.
  Zertifikat(1101);
  Setze({{1720, "01"}, {2511, "5"}, {2520, "01.02.2021"}});
  ASSERT_TRUE(MarkiereBausteine({2511}));
  EXPECT_EQ(m_pZert->ValidateAll(), -1);
  const std::vector<std::string> vErster = Texte();
  ASSERT_FALSE(vErster.empty());
  // The fields are freed while the certificate still knows of a cleared value of 2520. Whatever it
  // keeps for restoring must go with them, or the next run would write into freed memory.
  m_pZert->RemoveAllFields();
  m_pZert->ValidateAll();
  EXPECT_EQ(Texte(), vErster);
}

TEST_F(ValidierungTest, ThirtyDayRuleOfARequestForPreviousIllness) {
  // Today 20.04.2021: counted from the begin on the form to today + 7.
  const struct {
    const char* sGrund;
    const char* sBeginn;
    bool bFehler;
    const char* sTage;
  } kFaelle[] = {
      {"41", "29.03.2021", true, "29"},
      {"41", "28.03.2021", false, ""},
      {"42", "29.03.2021", false, ""},
      {"41", "", true, "0"},
  };
  // Each row gets a new certificate, so no days or errors carry over. The limit lies between the
  // first two rows: 29.03. to 27.04. is 29 days and fails, 28.03. gives 30 and passes. Reason 42
  // passes with the same 29 days, and an empty begin counts as 0 days.
  for (const auto& f : kFaelle) {
    Zertifikat(1741);
    SetzeItems({{1309, f.sBeginn}});
    Setze({{1720, f.sGrund}});
    EXPECT_EQ(m_pZert->ValidateAll(), f.bFehler ? -1 : 0) << f.sBeginn;
    if (!f.bFehler) {
      EXPECT_TRUE(Fehlerliste().empty());
      EXPECT_EQ(m_pDaten->GetFehlerStatus(), Status::eStatusGueltig);
      continue;
    }
    EXPECT_EQ(m_pDaten->GetFehlerStatus(), Status::eStatusFehler);
    // This error belongs to the form as a whole, so it has no field position: form field, page and
    // type are 0 and there are no further fields. The counted days appear in the text itself.
    EXPECT_EQ(Fehlerliste(),
              (std::vector<Fehler>{{"Fehler:",
                                    std::string("Die kumulierten Zeiten der anzufragenden Arbeitsunfähigkeiten müssen "
                                                "zum Zeitpunkt der Meldung mindestens 30 Tage umfassen.\nIm Moment "
                                                "werden ") +
                                        f.sTage + " Tage bescheinigt.",
                                    0, 0, 0, {}}}))
        << f.sBeginn;
  }
}

TEST_F(ValidierungTest, ThirtyDayRuleOnlyFromVersion900) {
  // Below version 900 the rule is not applied, so reason 41 passes here, while the certificate of
  // version 900 further down gets exactly one error.
  Zertifikat(1741, kV50);
  SetzeItems({{1309, "20.12.2017"}});
  Setze({{1720, "41"}});
  EXPECT_EQ(m_pZert->ValidateAll(), 0);
  Zertifikat(1741, kV900);
  SetzeItems({{1309, "20.04.2018"}});
  Setze({{1720, "41"}});
  EXPECT_EQ(m_pZert->ValidateAll(), -1);
  EXPECT_EQ(Texte().size(), 1u);
}

TEST_F(ValidierungTest, DayCountOfTheCurrentAbsence) {
  std::string sFehler;
  // The absences are pairs of begin and end values with the same idx. Absence 2 is stored twice:
  // the March rows leave its end empty, the April rows give 11.04.2021. Absence 3 has no end in
  // its single pair and so stays open.
  ASSERT_TRUE(host::FuehreSkriptAus(*m_pMandant->GetBase(), R"(
    INSERT INTO lohn_wert(lohn_typ, schluessel, name, idx, von, bis, art, wert) VALUES
      (2, 3, 'FehlzeitVon', 1, '', '', 2, '10.03.2021'),
      (2, 3, 'FehlzeitBis', 1, '', '', 2, '25.03.2021'),
      (2, 3, 'FehlzeitVon', 2, '20210301', '20210331', 2, '29.03.2021'),
      (2, 3, 'FehlzeitBis', 2, '20210301', '20210331', 2, ''),
      (2, 3, 'FehlzeitVon', 2, '20210401', '', 2, '29.03.2021'),
      (2, 3, 'FehlzeitBis', 2, '20210401', '', 2, '11.04.2021'),
      (2, 3, 'FehlzeitVon', 3, '', '', 2, '12.04.2021'),
      (2, 3, 'FehlzeitBis', 3, '', '', 2, '');
  )",
                                    sFehler))
      << sFehler;
  const struct {
    const char* sBeginn;
    int nTage;
  } kFaelle[] = {
      {"10.03.2021", 16},  // closed absence
      {"29.03.2021", 14},  // ends in the next month: its end is known there
      {"12.04.2021", 15},  // still open: up to today + 7 (27.04.2021)
      {"01.04.2021", 0},   // no absence begins then: counted from item 1309 (empty)
  };
  for (const auto& f : kFaelle) {
    Zertifikat(1741, kV1000, 3);
    Setze({{1720, "41"}, {11002, f.sBeginn}});
    ASSERT_EQ(Pruefe(11002), 0);
    // The sum starts at 5 to prove that the days are added to the caller's value and do not
    // replace it. A closed absence counts both ends, 10.03. to 25.03. being 16 days and thus 21 in
    // all; an open one is the plain difference, 12.04. to 27.04. being 15.
    int nTage = 5;
    m_pZert->Sum1741erTage(nTage);
    EXPECT_EQ(nTage, 5 + f.nTage) << f.sBeginn;
  }
}

TEST_F(ValidierungTest, RequestRebuiltFromAnOrderCountsNoDaysForTheMissingForm) {
  auto pAuftrag = Meldung();
  pAuftrag->SetAuftrag(1070, "1");
  ZMVTAuftragReader leser(pAuftrag.Get(), m_pProjekt.Get());
  EntgeltFormularDaten daten;
  // The certificate is given the addresses of leser and daten. Both are declared before it, so
  // they are destroyed after it.
  EntgeltFormular zert(m_pMandant, &leser, &daten, entgelttest::Typ(1741));
  int nTage = 0;
  zert.Sum1741erTage(nTage);
  EXPECT_EQ(nTage, 0);
}

TEST_F(ValidierungTest, TypeCheckOfAmountsNumbersYesNoAndNumbers) {
  Zertifikat(1101);
  DUEVSatz& betrag = Feld(2280);  // amount
  const std::string sBetrag = Beschreibung(2280) + ": ";
  const struct {
    const char* sWert;
    long lWert;
    bool bFehler;
  } kBetraege[] = {
      {"1.234,56", 0, false}, {"", 0, false}, {"12", 0, false},  {"3,", 0, false},
      {"-12,50", 0, true},    {",5", 0, true}, {"12a", 0, true}, {"1 000", 0, true},
      {"abc", 7, false},  // a whole-number value is not tested
  };
  for (const auto& f : kBetraege) {
    LeereFehler();
    betrag.Set(f.sWert);
    // A field holds text and whole number side by side, so the second Set does not overwrite the
    // first. With 7 as the number even "abc" passes; the other rows set 0 so that their text is
    // what gets tested.
    betrag.Set(f.lWert);
    EXPECT_EQ(m_pZert->ValidateTyp(&betrag), f.bFehler ? -1 : 0) << f.sWert;
    if (f.bFehler)
      EXPECT_EQ(Fehlerliste(), (std::vector<Fehler>{Mit(2280, sBetrag,
                                                        "Falsches Datenformat. Nur nummerische Werte sind zulässig!", 3)}))
          << f.sWert;
    else
      EXPECT_TRUE(Fehlerliste().empty()) << f.sWert;
  }
  // A null field answers -2, which keeps a wrong call apart from a broken rule (-1).
  EXPECT_EQ(m_pZert->ValidateTyp(nullptr), -2);
  EXPECT_EQ(m_pZert->ValidateFeldArt(nullptr), -2);
}

TEST_F(ValidierungTest, TypeCheckOfYesNoEmployerAndInsuranceNumbers) {
  Zertifikat(1303);
  const struct {
    int nId;
    const char* sWert;
    const char* sMeldung;  // nullptr: passes
  } kFaelle[] = {
      {4270, "1", nullptr},
      {4270, "0", nullptr},
      {4270, "", nullptr},
      {4270, "J", "Falsches Datenformat. Ja-Nein Feld"},
      {4270, "N", "Falsches Datenformat. Ja-Nein Feld"},
      {1600, "87654322", nullptr},
      {1600, "87654323", "Betriebsnummer '87654323' ist ungültig!"},
      {1600, "", "Betriebsnummer '' ist ungültig!"},
  };
  for (const auto& f : kFaelle) {
    LeereFehler();
    // Empty text is judged by field type: a yes/no field accepts it, an employer number does not.
    Feld(f.nId).Set(f.sWert);
    EXPECT_EQ(m_pZert->ValidateTyp(&Feld(f.nId)), f.sMeldung ? -1 : 0) << f.nId << " " << f.sWert;
    if (f.sMeldung)
      EXPECT_EQ(Fehlerliste(), (std::vector<Fehler>{Mit(f.nId, Beschreibung(f.nId) + ": ", f.sMeldung, 2)}));
    else
      EXPECT_TRUE(Fehlerliste().empty());
  }
  // An insurance-number field (type 11) of the catalogue, if the form has one.
  for (const auto& pFeld : m_pZert->GetFelder()) {
    // The field is found by its type, not by an id. Without such a field the loop passes silently;
    // otherwise the break ends it after the first one.
    if (pFeld->m_eTyp != EntgeltFormular::eTypRVNummer) continue;
    LeereFehler();
    pFeld->Set("");
    EXPECT_EQ(m_pZert->ValidateTyp(pFeld.get()), -1);
    ASSERT_EQ(Fehlerliste().size(), 1u);
    EXPECT_EQ(Fehlerliste()[0].sMeldung, "Rentenversicherungsnummer ist ungültig!");
    LeereFehler();
    pFeld->Set("12150385S010");
    EXPECT_EQ(m_pZert->ValidateTyp(pFeld.get()), 0);
    break;
  }
}

TEST_F(ValidierungTest, MandatoryFieldCountsEveryValueAndTheSecondText) {
  Zertifikat(1101);
  DUEVSatz& f = Feld(2050);  // mandatory date
  ASSERT_EQ(f.m_eFeldArt, EntgeltFormular::ePflicht);
  EXPECT_EQ(m_pZert->ValidateFeldArt(&f), -1);
  EXPECT_EQ(Fehlerliste(), (std::vector<Fehler>{Mit(2050, Beschreibung(2050) + ": ", "Pflichtfeld nicht gefüllt!", 1)}));
  LeereFehler();
  f.SetNeinFeld("x");
  EXPECT_EQ(m_pZert->ValidateFeldArt(&f), 0);
  f.SetNeinFeld("");
  f.Set(PtDate(1, 3, 2021));
  EXPECT_EQ(m_pZert->ValidateFeldArt(&f), 0);
  // The date is removed first, so that the whole number alone has to make the field count as
  // filled.
  f.SetEmpty();
  f.Set(7L);
  EXPECT_EQ(m_pZert->ValidateFeldArt(&f), 0);
  // An optional field is never mandatory.
  EXPECT_EQ(m_pZert->ValidateFeldArt(&Feld(2092)), 0);
  EXPECT_TRUE(Fehlerliste().empty());
}

TEST_F(ValidierungTest, GroupErrorNamesTheFirstEmptyMemberOnly) {
  Zertifikat(1101);
  // 2360 heads a group with 2370 and 2350 (in list order 2350 first).
  DUEVSatz& kopf = Feld(2360);
  ASSERT_TRUE(kopf.m_bInGruppe);
  std::vector<int> vMitglieder;
  // The ids are taken in the group's own order, because that order decides which empty member the
  // error names.
  for (DUEVSatz* p : *kopf.m_pGruppe) vMitglieder.push_back(p->m_nFeldId);
  ASSERT_EQ(vMitglieder.size(), 2u);
  EXPECT_EQ(m_pZert->ValidateAbhaengigeFelder(&kopf), 0);  // empty head

  kopf.Set("100,00");
  EXPECT_EQ(m_pZert->ValidateAbhaengigeFelder(&kopf), -1);
  int nErstes = vMitglieder[0];
  DUEVSatz& erstes = Feld(nErstes);
  EXPECT_EQ(Fehlerliste(),
            (std::vector<Fehler>{{Beschreibung(2360) + ": ",
                                  "enthält Wert, dann muß folg. Feld gefüllt sein: " + Beschreibung(nErstes),
                                  erstes.m_nFormFeld, erstes.m_nSeite, 1, erstes.m_vWeitereFormFelder}}));
  // The single check changes the status too, without ValidateAll being involved.
  EXPECT_EQ(m_pDaten->GetFehlerStatus(), Status::eStatusFehler);

  // With the first member filled the second is named; a date counts as a
  // value of a member.
  LeereFehler();
  erstes.Set(PtDate(1, 2, 2021));
  EXPECT_EQ(m_pZert->ValidateAbhaengigeFelder(&kopf), -1);
  ASSERT_EQ(Fehlerliste().size(), 1u);
  EXPECT_EQ(Fehlerliste()[0].sMeldung, "enthält Wert, dann muß folg. Feld gefüllt sein: " + Beschreibung(vMitglieder[1]));
  LeereFehler();
  Feld(vMitglieder[1]).Set("x");
  EXPECT_EQ(m_pZert->ValidateAbhaengigeFelder(&kopf), 0);

  // Only the head's value text counts.
  kopf.Set("");
  // Unlike the mandatory check, which accepts a whole number as a value, the group check still
  // treats this head as empty. Emptying a member next is needed, since a filled group would pass
  // anyway.
  kopf.Set(5L);
  erstes.SetEmpty();
  EXPECT_EQ(m_pZert->ValidateAbhaengigeFelder(&kopf), 0);
  EXPECT_TRUE(Fehlerliste().empty());
}

TEST_F(ValidierungTest, WithoutResultRecordChecksFailButKeepNothing) {
  // Without a result record the certificate has the file-level rows only.
  Zertifikat(1101, kV1000, 1, false);
  DUEVSatz* pZahl = nullptr;
  DUEVSatz* pPflicht = nullptr;
  // The fields are picked by type and kind because this certificate has fewer rows. Both pointers
  // may meet in one field, which is why the number check runs before the field is emptied.
  for (const auto& p : m_pZert->GetFelder()) {
    if (!pZahl && (p->m_eTyp == EntgeltFormular::eTypZahl || p->m_eTyp == EntgeltFormular::eTypBetrag)) pZahl = p.get();
    if (!pPflicht && p->m_eFeldArt == EntgeltFormular::ePflicht) pPflicht = p.get();
  }
  ASSERT_TRUE(pZahl && pPflicht);
  pZahl->Set("-1");
  EXPECT_EQ(m_pZert->ValidateTyp(pZahl), -1);
  pPflicht->SetEmpty();
  pPflicht->SetNeinFeld("");
  EXPECT_EQ(m_pZert->ValidateFeldArt(pPflicht), -1);
  // No reason field: no individual rule applies.
  EXPECT_EQ(m_pZert->ValidateIndividuel(pZahl), 0);
  EXPECT_EQ(m_pZert->ValidateIndividuel(nullptr), -2);
  EXPECT_TRUE(Fehlerliste().empty());
}

}  // namespace
