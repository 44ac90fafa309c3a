// Writing a certificate into message and file orders, checked on stored
// orders of the demo client.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/entgelttest.h"
#include "formzmv/tzmvformularset.h"

namespace {

using entgelttest::Typ;
using DUEVSatz = EntgeltFormular::DUEVSatz;
using Attribute = std::map<int, std::string>;

// Copies the order's attributes into a sorted map of UTF-8 texts, so a test can compare the whole
// set in one step: a missing, extra or changed attribute makes the comparison fail.
Attribute AttributeVon(const TRef<TAuftrag>& pAuftrag) {
  Attribute a;
  for (const auto& [nId, sWert] : pAuftrag->GetRecord()->Attribute()) a[nId] = sWert.Utf8();
  return a;
}

// Every test starts from a certificate that reads from a source message and has its fields filled
// by hand. The tests then write it into fresh orders and compare what arrives there.
class GenerateTest : public entgelttest::EntgeltTest {
 protected:
  // The certificate is built in the body, after the members it gets pointers to: the reader
  // m_leser and the result record m_daten.
  GenerateTest() : m_pQuelle(Meldung("Entgeltbescheinigung|17")), m_leser(m_pQuelle.Get(), m_pProjekt.Get()) {
    m_pQuelle->SetAuftrag(1003, "110121");
    m_pZert = std::make_unique<EntgeltFormular>(m_pMandant, &m_leser, &m_daten, Typ(1101));
    // Three message-level fields beside the 65 file-level ones: one with a
    // value, one empty, one without field id.
    m_pZert->AddFeldZuordnung(eZMVMeldeTypAllgemein, EntgeltFormular::DSLW, "None", "0", 0, 1500, "ID_ENTG_DSLW_KENNUNG",
                              "", 0, EntgeltFormular::eTypKennung, EntgeltFormular::ePflicht, {});
    // This field is never given a value, so the message test can expect 2040 as an empty text
    // rather than as a missing attribute.
    m_pZert->AddFeldZuordnung(eZMVMeldeTypAllgemein, EntgeltFormular::DBAL, "None", "0", 0, 2040, "ID_ENTG_DBAL_KENNUNG",
                              "", 0, EntgeltFormular::eTypKennung, EntgeltFormular::ePflicht, {});
    m_pZert->AddFeldZuordnung(eZMVMeldeTypAllgemein, EntgeltFormular::DBAL, "None", "0", 0, 0, "ID_ENTG_DBAL_OHNE", "", 0,
                              EntgeltFormular::eTypText, EntgeltFormular::eOptional, {});
    Feld(1500).Set("DSLW");
    Feld(0).Set("ohne Attribut");

    Feld(1000).Set("Entgeltbescheinigung|17");
    // The field gets a number and a text. The message test expects 1001 as the order's client
    // number, the file test expects "1001" as plain attribute 1010.
    Feld(1010).Set(1001L).Set("1001");
    Feld(1020).Set(PtDateTime(20, 4, 2021, 10, 30, 0));
    Feld(1030).Set("Muster Metallbau");
    Feld(1040).Set(1L);
    Feld(1050).Set("Muster Metallbau GmbH");
    Feld(1060).Set("87654322");
    Feld(1063).Set("101");
    Feld(1065).Set("66667777");
    Feld(1067).Set("AOK Nordwest");
    // 1069 and 1070 get the same key, yet the message order is expected to hold 268435457 under
    // 1069 and just 1 under 1070.
    Feld(1069).Set(TZMVFormularSet::GetKey(1, 2));
    Feld(1070).Set(TZMVFormularSet::GetKey(1, 2));
    Feld(1080).Set("Schmidt, Anna");
    Feld(1090).Set("Entgeltbescheinigung KV bei Krankengeld");
    Feld(1092).Set("2");
    Feld(1095).Set("01");
    Feld(1100).Set("12150385S010");
    Feld(1110).Set(PtDate(30, 6, 2021));
    // The days lie inside their months on purpose: the certificate keeps 15.03. and 20.04., while
    // the message order gets the first of each month.
    Feld(1130).Set(PtDate(15, 3, 2021));
    Feld(1140).Set(PtDate(20, 4, 2021));
    Feld(1150).Set(101L);
    Feld(1160).Set("VOSZ");
  }

  // Returns the first field with this id. For an unknown id the test is marked as failed but runs
  // on with the first field of the list, because a reference has to be returned; the list must
  // therefore not be empty.
  DUEVSatz& Feld(int nId) {
    for (const auto& pFeld : m_pZert->GetFelder())
      if (pFeld->m_nFeldId == nId) return *pFeld;
    ADD_FAILURE() << "no field " << nId;
    return *m_pZert->GetFelder().front();
  }

  // The order of these members matters: they are initialised from top to bottom, and m_leser takes
  // the pointer of m_pQuelle. m_pZert comes last and so is destroyed first, before the objects it
  // was given.
  TRef<TAuftrag> m_pQuelle;
  ZMVTAuftragReader m_leser;
  EntgeltFormularDaten m_daten;
  std::unique_ptr<EntgeltFormular> m_pZert;
};

TEST_F(GenerateTest, MessageOrderGetsTheHeaderAndTheMessageLevelFields) {
  auto pAuftrag = Meldung();
  EXPECT_EQ(m_pZert->GenerateAll(pAuftrag.Get(), false), 0);
  ASSERT_EQ(pAuftrag->Store(), 0);

  // The order is loaded again by its id, so the checks below look at what was stored. 1085 and
  // 1120 are not set by the fixture but are still expected, as "" and "0".
  TRef<TAuftrag> pGeladen(TAuftrag::Load(m_pMandant, pAuftrag->GetAuftragID()));
  ASSERT_TRUE(pGeladen);
  // Exactly these attributes: no HEAD field under its own id through the
  // copy of values, the empty DBAL identifier as an empty text, nothing for
  // the file-level blocks or the field without id.
  EXPECT_EQ(AttributeVon(pGeladen), (Attribute{{1030, "Muster Metallbau"},
                                                 {1050, "Muster Metallbau GmbH"},
                                                 {1060, "87654322"},
                                                 {1063, "101"},
                                                 {1065, "66667777"},
                                                 {1067, "AOK Nordwest"},
                                                 {1069, "268435457"},
                                                 {1070, "1"},
                                                 {1080, "Schmidt, Anna"},
                                                 {1085, ""},
                                                 {1090, "Entgeltbescheinigung KV bei Krankengeld"},
                                                 {1092, "2"},
                                                 {1095, "01"},
                                                 {1100, "12150385S010"},
                                                 {1110, "30.06.2021"},
                                                 {1120, "0"},
                                                 {1150, "101"},
                                                 {1500, "DSLW"},
                                                 {2040, ""}}));
  // Some fields do not become attributes here but properties of the order: 1000 arrives as its
  // name, 1040 as sGeber, 1010 as the client number, 1020 as the appointment and 1130 and 1140 as
  // the period.
  PtDateTime datum, termin, von, bis;
  PtString sName, sGeber;
  pGeladen->GetAuftrag(datum, sName, sGeber);
  EXPECT_EQ(sName, "Entgeltbescheinigung|17");
  EXPECT_EQ(sGeber, "1");
  EXPECT_EQ(pGeladen->GetMandantNr(), 1001u);
  pGeladen->GetTermine(termin, von, bis);
  EXPECT_EQ(termin, PtDateTime(20, 4, 2021, 10, 30, 0));
  // The period runs from the first of the begin's month to the first of the
  // end's month.
  EXPECT_EQ(von, PtDateTime(1, 3, 2021, 0, 0, 0));
  EXPECT_EQ(bis, PtDateTime(1, 4, 2021, 0, 0, 0));
  EXPECT_EQ(m_pZert->GetZeitraumVon(), PtDate(15, 3, 2021));
  EXPECT_EQ(m_pZert->GetZeitraumBis(), PtDate(20, 4, 2021));
}

TEST_F(GenerateTest, HeaderOnlyOrNoOrderWritesNothingButTakesThePeriod) {
  auto pAuftrag = Meldung();
  // A number other than the fixture's 1001 is set first, so that an overwritten client number
  // would show.
  pAuftrag->SetMandantenNr(5);
  EXPECT_EQ(m_pZert->GenerateAll(pAuftrag.Get(), true), 0);
  EXPECT_TRUE(AttributeVon(pAuftrag).empty());
  PtDateTime datum, termin, von, bis;
  PtString sName, sGeber;
  pAuftrag->GetAuftrag(datum, sName, sGeber);
  EXPECT_TRUE(sName.IsEmpty());
  EXPECT_TRUE(sGeber.IsEmpty());
  EXPECT_EQ(pAuftrag->GetMandantNr(), 5u);
  pAuftrag->GetTermine(termin, von, bis);
  EXPECT_TRUE(von.IsNull());
  // The certificate takes the period from its fields even though the order was left untouched.
  EXPECT_EQ(m_pZert->GetZeitraumBis(), PtDate(20, 4, 2021));

  // A missing order is no error for GenerateAll, unlike for the single header methods, which need
  // their field and return -1 without it.
  EXPECT_EQ(m_pZert->GenerateAll(nullptr, false), 0);
  EXPECT_EQ(m_pZert->GetZeitraumVon(), PtDate(15, 3, 2021));

  // The period start alone writes nothing.
  auto pNur1130 = Meldung();
  // The certificate already knows its whole period from the calls above, yet handling field 1130
  // by itself leaves the order's period empty.
  EXPECT_EQ(m_pZert->GenerateAuftragFormularHeader(&Feld(1130), pNur1130.Get(), false), 0);
  EXPECT_TRUE(AttributeVon(pNur1130).empty());
  pNur1130->GetTermine(termin, von, bis);
  EXPECT_TRUE(von.IsNull());
}

TEST_F(GenerateTest, HeaderNeedsFieldAndResultRecord) {
  auto pAuftrag = Meldung();
  EXPECT_EQ(m_pZert->GenerateAuftragHeader(nullptr, pAuftrag.Get(), false), -1);
  EXPECT_EQ(m_pZert->GenerateAuftragFormularHeader(nullptr, pAuftrag.Get(), false), -1);
  // The third argument is the result record; without it the header step returns -1 even for a
  // field that has a value.
  EntgeltFormular ohneErgebnis(m_pMandant, &m_leser, nullptr, Typ(1101));
  DUEVSatz* p1030 = ohneErgebnis.GetDUEVSatzById(1030);
  p1030->Set("Muster Metallbau");
  EXPECT_EQ(ohneErgebnis.GenerateAuftragHeader(p1030, pAuftrag.Get(), false), -1);
  // GenerateAll still returns 0 here, so its result does not tell the caller that nothing was
  // written; only the empty attributes show it.
  EXPECT_EQ(ohneErgebnis.GenerateAll(pAuftrag.Get(), false), 0);
  EXPECT_TRUE(AttributeVon(pAuftrag).empty());
}

TEST_F(GenerateTest, FileOrderGetsTheFileLevelFieldsAsPlainAttributes) {
  TRef<TAuftrag> pDatei(new TAuftrag(m_pProjekt.Get(), 2070));
  EXPECT_EQ(m_pZert->GenerateDatei(pDatei.Get(), false), 0);
  Attribute a = AttributeVon(pDatei);
  // The 65 file-level fields are all there, empty ones included, and the three message-level
  // fields are not. The size is checked before the look-ups because operator[] would add a missing
  // id.
  EXPECT_EQ(a.size(), 65u);
  EXPECT_EQ(a[1000], "Entgeltbescheinigung|17");
  EXPECT_EQ(a[1010], "1001");
  EXPECT_EQ(a[1160], "VOSZ");
  EXPECT_EQ(a[4580], "");
  EXPECT_EQ(a.count(1500), 0u);
  EXPECT_EQ(a.count(2040), 0u);
  PtDateTime datum;
  PtString sName, sGeber;
  pDatei->GetAuftrag(datum, sName, sGeber);
  // In a file order field 1000 is only an attribute; the order's own name is not set from it.
  EXPECT_TRUE(sName.IsEmpty());
  EXPECT_EQ(m_pZert->GenerateDatei(nullptr, false), 0);
}

TEST_F(GenerateTest, CopyValuesAndFillAuftragByLevel) {
  auto pAuftrag = Meldung();
  EXPECT_EQ(EntgeltFormular::CopyValues(nullptr, pAuftrag.Get()), -1);
  EXPECT_EQ(EntgeltFormular::CopyValues(&Feld(1500), nullptr), -1);
  EXPECT_EQ(m_pZert->FillAuftrag(&Feld(1500), nullptr, false), -1);
  // The last argument selects the level: true for file fields, false for message fields. A field
  // of the other level, or one without id, is skipped with 0 and not treated as an error.
  EXPECT_EQ(m_pZert->FillAuftrag(&Feld(1500), pAuftrag.Get(), true), 0);
  EXPECT_EQ(m_pZert->FillAuftrag(&Feld(1160), pAuftrag.Get(), false), 0);
  EXPECT_EQ(m_pZert->FillAuftrag(&Feld(0), pAuftrag.Get(), false), 0);
  EXPECT_TRUE(AttributeVon(pAuftrag).empty());
  m_pZert->FillAuftrag(&Feld(1500), pAuftrag.Get(), false);
  m_pZert->FillAuftrag(&Feld(1160), pAuftrag.Get(), true);
  EXPECT_EQ(AttributeVon(pAuftrag), (Attribute{{1160, "VOSZ"}, {1500, "DSLW"}}));
}

TEST_F(GenerateTest, FormRelationLinksTheOrderToItsStoredForm) {
  auto pFormular = Formular(110121, 1, "Krankheit", PtDate(1, 3, 2021));
  EntgeltFormularDaten daten;
  // This certificate is built directly on a stored form, which SetFormRelation needs; the
  // fixture's certificate is built on a message reader and gets -1 below.
  EntgeltFormular zert(m_pMandant, pFormular.Get(), &daten, Typ(1101));

  auto pAuftrag = Meldung();
  EXPECT_EQ(zert.SetFormRelation(nullptr, TMonatJahr(3, 2021), false), -1);
  EXPECT_EQ(m_pZert->SetFormRelation(pAuftrag.Get(), TMonatJahr(3, 2021), false), -1);  // no stored form
  EXPECT_TRUE(AttributeVon(pAuftrag).empty());

  // The message period goes into the stored form: inside its update.
  ASSERT_EQ(pFormular->BeginUpdate(), 0);
  EXPECT_EQ(zert.SetFormRelation(pAuftrag.Get(), TMonatJahr(3, 2021), false), 0);
  // 1003 to 1006 equal the values the form was created with. 1002 is the client's id in the
  // database, so it is read at run time and not written as a literal.
  EXPECT_EQ(AttributeVon(pAuftrag), (Attribute{{1001, "0"},
                                                {1002, std::to_string(m_pMandant->GetMandantID())},
                                                {1003, "110121"},
                                                {1004, "1"},
                                                {1005, "Krankheit"},
                                                {1006, "01.03.2021"}}));
  // A cancellation stores its month under 26 and leaves 25.
  EXPECT_EQ(zert.SetFormRelation(pAuftrag.Get(), TMonatJahr(5, 2021), true), 0);
  // The update has to be committed before the form is read again below, as both months were set
  // inside it.
  ASSERT_EQ(pFormular->CommitUpdate(0), 0);

  // Both months are stored with the form: read back from a fresh copy.
  TRef<TZMVFormularSet> set;
  PtString alle;
  m_pProjekt->GetManager()->GetFormularSet(set.Out(), 0, alle);
  TObject* pObj = nullptr;
  ASSERT_EQ(set->GetFirst(pObj), 0);
  TRef<TZMVFormular> pGelesen(static_cast<TZMVFormular*>(pObj));
  // Makes sure that the first form of the set is the one created here before its months are
  // compared.
  ASSERT_EQ(pGelesen->GetFormularKey(), pFormular->GetFormularKey());
  // 25 keeps March from the first call, 26 holds May from the cancellation, and 27 is a
  // cross-check that no further date was written.
  const std::pair<unsigned short, PtDate> kMonate[] = {
      {25, PtDate(1, 3, 2021)}, {26, PtDate(1, 5, 2021)}, {27, PtDate::Null()}};
  for (const auto& [nId, erwartet] : kMonate) {
    // Reset for each id, so a date left over from the previous round cannot pass as the result.
    PtDate datum = PtDate::Null();
    pGelesen->Get(nId, datum);
    EXPECT_EQ(datum, erwartet) << nId;
  }
}

}  // namespace
