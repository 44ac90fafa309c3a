// Survey orders of stored survey forms and their protocol blocks.
#include <string>
#include <vector>

#include "estatfixture.h"
#include "prjzmvip/tzmvproject.h"

namespace estattest {
namespace {

// Builds the expected protocol out of parts: Kopf gives the lines that open the block of a form,
// and Plus appends what the run itself reports. The tests then compare whole blocks, blank lines
// included.
class ZMVEStatisticTest : public EStatTest {
 protected:
  PtString FormularName(TZMVFormular* f) {
    PtString s;
    f->GetFormularName(s);
    return s;
  }
  // Firm 1001 and the second quarter are fixed here, so this fits only forms with the default
  // client and period. Tests with other periods or clients pick out single lines instead.
  std::vector<std::string> Kopf(TZMVFormular* f) {
    return {" ", "Firma: 1001 Muster Metallbau GmbH", "Formularname: " + FormularName(f).Utf8() + " 2. Quartal ", " "};
  }
  static std::vector<std::string> Plus(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }
};

TEST_F(ZMVEStatisticTest, AnOrderIsCreatedStoredAndReported) {
  // The stored order carries the time of its creation, down to the second. The fixed clock makes
  // it comparable below.
  objdb::ScopedClock uhr(2021, 7, 15, 9, 30, 5);
  Stammdaten();
  TRef<TZMVFormular> f = Erhebung();
  // The month given here appears in the header only, as "07.2021". The quarter of the order comes
  // from the form, whose period lies in the second quarter.
  ZMVEStatistic stat(m_pProjekt.Get(), TMonatJahr(7, 2021));
  // The header has to come first, as the lines are collected in call order. They wait in the
  // message queue until ShowProtokoll moves them to the display; afterwards the queue is empty.
  stat.PrintHeader();
  TRef<TAuftrag> auftrag;
  ZMVFunc::FormularStatus status = ZMVFunc::eNichtErstellt;
  ASSERT_EQ(stat.CreateAuftrag(f.Get(), m_pMandant, auftrag.Out(), status), 0);
  ASSERT_TRUE(auftrag);
  EXPECT_EQ(status, ZMVFunc::eErstellt);
  const std::string stern(60, '*');
  stat.ShowProtokoll();
  ASSERT_EQ(m_display.m_captions.size(), 1u);
  EXPECT_EQ(m_display.m_captions.back(), PtString("Die Erstellung der eSTATISTIK.core - Aufträge ist beendet"));
  EXPECT_TRUE(GetMessageQueue().IsEmpty());
  EXPECT_EQ(m_display.Lines(), Plus(Plus({stern, "", "eSTATISTIK.core - Auftrag 07.2021",
                                          "ZMV V" + m_pProjekt->GetProgramVersion().Utf8(), stern},
                                         Kopf(f.Get())),
                                    {" ", "Auftrag erfolgreich erstellt!", " "}));

  // The stored order, read back.
  ASSERT_EQ(AnzahlAuftraege(), 1);
  TRef<TAuftrag> gespeichert(TAuftrag::Load(m_pMandant, auftrag->GetAuftragID()));
  ASSERT_TRUE(gespeichert);
  PtDateTime datum;
  PtString name, geber, wert;
  gespeichert->GetAuftrag(datum, name, geber);
  // The name of the order joins the form name and the form key with a bar. Forms of the same name
  // therefore still get different order names.
  EXPECT_EQ(name, FormularName(f.Get()) + "|" + PtString(f->GetFormularKey()));
  EXPECT_EQ(geber, PtString(testsupport::kZmvBenutzer));
  EXPECT_EQ(datum, PtDateTime(15, 7, 2021, 9, 30, 5));
  EXPECT_EQ(gespeichert->GetFormular(), 2030);
  EXPECT_EQ(gespeichert->GetProjectType(), 20);
  EXPECT_EQ(gespeichert->GetStatus(), 1);
  // The values are stored as text, numbers with a decimal point and without thousands separators,
  // such as "12361.50". Year and quarter are kept twice, under -101 and -102 and again under 185
  // and 190, and both places must agree.
  struct Attribut {
    int id;
    std::string wert;
  } attribute[] = {
      {-101, "2021"},
      {-102, "2"},
      {-103, "Nordrhein-Westfalen"},
      {1035, m_pProjekt->GetProgramVersion().Utf8()},
      {130, m_pProjekt->GetProgramVersion().Utf8()},
      {185, "2021"},
      {190, "2"},
      {230, "1001"},
      {1149, "12361.50"},
      {2059, "0"},
      {280, "0"},
  };
  for (const auto& a : attribute) {
    gespeichert->GetAuftrag(a.id, wert);
    EXPECT_EQ(wert, PtString(a.wert)) << a.id;
  }
}

TEST_F(ZMVEStatisticTest, ASecondOrderOfTheSameFormIsRefused) {
  Stammdaten();
  TRef<TZMVFormular> f = Erhebung();
  ASSERT_EQ(ErstelleAuftrag(f.Get()).status, ZMVFunc::eErstellt);
  // Fetches the lines of the first run so that the comparison below sees only those of the second.
  Meldungen();
  Lauf zweiter = ErstelleAuftrag(f.Get());
  // A refusal is not a failure: the return value is 0 as for a created order. A caller has to look
  // at the status or at the order itself to tell the two apart.
  EXPECT_EQ(zweiter.rc, 0);
  EXPECT_FALSE(zweiter.auftrag);
  EXPECT_EQ(zweiter.status, ZMVFunc::eNichtErstellt);
  EXPECT_EQ(Meldungen(),
            Plus(Kopf(f.Get()), {" ",
                                 "Für das Formular wurde bereits ein Auftrag erstellt.\nDie Erstellung des "
                                 "Auftrags wurde abgebrochen!",
                                 " "}));
  EXPECT_EQ(AnzahlAuftraege(), 1);
  // Another client's workstation does not see the order as its own: the
  // lookup asks the form's client.
  ZMVEStatistic stat(nullptr, TMonatJahr());
  stat.SetMandant(m_pMandant);
  EXPECT_TRUE(stat.IsAuftragErstellt(f.Get()));
  // A second form with the same period and client is still another form, so the order of the first
  // does not block it.
  TRef<TZMVFormular> anderes = Erhebung();
  EXPECT_FALSE(stat.IsAuftragErstellt(anderes.Get()));
  EXPECT_FALSE(stat.IsAuftragErstellt(nullptr));
}

TEST_F(ZMVEStatisticTest, AFormThatFailsTheChecksGetsNoStoredOrderAndMayBeTriedAgain) {
  // The identification number fails on its last digit: the weighted sum of 87654321 is 109, and
  // 109 modulo 7 is 4, not 5.
  Stammdaten({{1160, "876543215"}});
  TRef<TZMVFormular> f = Erhebung();
  Lauf lauf = ErstelleAuftrag(f.Get());
  EXPECT_EQ(lauf.rc, 0);
  ASSERT_TRUE(lauf.auftrag) << "the order is handed out";
  EXPECT_EQ(lauf.auftrag->GetAuftragID(), 0) << "but not stored";
  EXPECT_EQ(lauf.status, ZMVFunc::eNichtErstellt);
  EXPECT_EQ(AnzahlAuftraege(), 0);
  EXPECT_EQ(Meldungen(), Plus(Kopf(f.Get()), {"F: Absender: Die Identnummer ist ungültig!", " ",
                                              "Die Erstellung des Auftrags wurde abgebrochen!", " "}));
  // The default master data replace the wrong number. The same form now goes through, because the
  // failed attempt stored nothing that would count as an earlier order.
  Stammdaten();
  EXPECT_EQ(ErstelleAuftrag(f.Get()).status, ZMVFunc::eErstellt);
  EXPECT_EQ(AnzahlAuftraege(), 1);
}

TEST_F(ZMVEStatisticTest, RefusedFormsWithoutDataOrWithAnExpiredQuarter) {
  Stammdaten();
  struct Fall {
    PtDate von;
    unsigned long mandant;
    ZMVFunc::FormularStatus status;
    std::string zeile;
  } faelle[] = {
      {PtDate(1, 1, 2007), 1001, ZMVFunc::eNichtErstellt,
       "Der Übermittlungszeitraum für dieses Quartal ist bereits abgelaufen.\nDie Erstellung des Auftrags wurde "
       "abgebrochen!"},
      {PtDate(1, 10, 2006), 1001, ZMVFunc::eNichtErstellt,
       "Der Übermittlungszeitraum für dieses Quartal ist bereits abgelaufen.\nDie Erstellung des Auftrags wurde "
       "abgebrochen!"},
      {PtDate(1, 4, 2021), 0, ZMVFunc::eNichtErstellt,
       "Das Formular enthält keine zu übermittelnden Daten.\nDie Erstellung des Auftrags wurde abgebrochen!"},
  };
  for (const auto& fall : faelle) {
    TRef<TZMVFormular> f = Erhebung({}, fall.von, PtDate(fall.von).AddMonths(3), fall.mandant);
    Lauf lauf = ErstelleAuftrag(f.Get());
    EXPECT_EQ(lauf.rc, 0);
    EXPECT_FALSE(lauf.auftrag);
    EXPECT_EQ(lauf.status, fall.status);
    std::vector<std::string> zeilen = Meldungen();
    // The seven lines are the four of the head, a blank line, the reason and another blank line.
    // The firm is therefore at index 1 and the reason at index 5. Kopf cannot be used, since
    // quarter and client change from case to case.
    ASSERT_EQ(zeilen.size(), 7u) << fall.zeile;
    EXPECT_EQ(zeilen[1], "Firma: " + std::to_string(fall.mandant) + " Muster Metallbau GmbH");
    EXPECT_EQ(zeilen[5], fall.zeile);
  }
  EXPECT_EQ(AnzahlAuftraege(), 0);
  // April 2007 passes the quarter test.
  ZMVFunc::Use2012(2007);
  // The other side of the limit: the quarter that starts in January 2007 is refused above, the
  // next one is accepted.
  TRef<TZMVFormular> f = Erhebung({}, PtDate(1, 4, 2007), PtDate(30, 6, 2007));
  Lauf lauf = ErstelleAuftrag(f.Get());
  EXPECT_EQ(lauf.status, ZMVFunc::eErstellt) << ::testing::PrintToString(Meldungen());
}

// Only the month of the period start counts, not its day. April, July and October give 2, 3 and 4
// and every other month gives 1, so a period that starts in May is labelled "1. Quartal " as well.
// Old label text is replaced, not extended.
TEST_F(ZMVEStatisticTest, QuarterOfThePeriodStart) {
  ZMVEStatistic stat(nullptr, TMonatJahr());
  const char* quartal[] = {"1", "1", "1", "2", "1", "1", "3", "1", "1", "4", "1", "1"};
  for (int monat = 1; monat <= 12; ++monat) {
    TRef<TZMVFormular> f = Erhebung({}, PtDate(15, monat, 2021), PtDate(28, monat, 2021));
    TMonatJahr beginn;
    PtString label("alt "), q, jahr;
    stat.GetQuartal(beginn, label, q, jahr, f.Get());
    EXPECT_EQ(beginn, TMonatJahr(monat, 2021));
    EXPECT_EQ(q, quartal[monat - 1]) << monat;
    EXPECT_EQ(label, PtString(quartal[monat - 1]) + ". Quartal ");
    EXPECT_EQ(jahr, "2021");
  }
  TMonatJahr beginn(3, 2020);
  PtString label("bleibt"), q, jahr;
  // Without a form the label keeps its old text, so a caller must not take it for a result.
  stat.GetQuartal(beginn, label, q, jahr, nullptr);
  EXPECT_EQ(label, "bleibt");
}

// A missing form gives -1 and a missing client -2, and the order pointer stays null. Without a
// project the header cannot name the program version: PrintHeader then adds no line and GetHeader
// leaves its argument as it was. With one, the lines are joined by "\r\n" and none follows the
// last.
TEST_F(ZMVEStatisticTest, MissingFormClientOrProjectAndTheHeaderWithoutProject) {
  TRef<TZMVFormular> f = Erhebung();
  ZMVEStatistic ohne(nullptr, TMonatJahr(4, 2021));
  TAuftrag* pAuftrag = nullptr;
  ZMVFunc::FormularStatus status = ZMVFunc::eNichtErstellt;
  EXPECT_EQ(ohne.CreateAuftrag(nullptr, m_pMandant, pAuftrag, status), -1);
  EXPECT_EQ(ohne.CreateAuftrag(f.Get(), nullptr, pAuftrag, status), -2);
  EXPECT_EQ(pAuftrag, nullptr);
  ohne.PrintHeader();
  PtString header("leer");
  ohne.GetHeader(header);
  EXPECT_EQ(header, "leer");
  EXPECT_TRUE(Meldungen().empty());
  ZMVEStatistic mit(m_pProjekt.Get(), TMonatJahr(4, 2021));
  mit.GetHeader(header);
  EXPECT_EQ(header, PtString(std::string(60, '*')) + "\r\n\r\neSTATISTIK.core - Auftrag 04.2021\r\nZMV V" +
                        m_pProjekt->GetProgramVersion() + "\r\n" + PtString(std::string(60, '*')));
  EXPECT_EQ(mit.GetFirmenName(m_pMandant), "Muster Metallbau GmbH");
  EXPECT_EQ(mit.GetFirmenName(nullptr), "");
}

TEST_F(ZMVEStatisticTest, AnOrderThatCannotBeStoredIsReportedAndNotMarkedCreated) {
  Stammdaten();
  TRef<TZMVFormular> f = Erhebung();
  // Makes just the next start of a database unit fail, so the order cannot be saved. The last line
  // of the test runs without the failure and shows that the form is not blocked by it.
  PtBase::FailNextBeginUnits(1);
  Lauf lauf = ErstelleAuftrag(f.Get());
  EXPECT_EQ(lauf.rc, -3);
  EXPECT_EQ(lauf.status, ZMVFunc::eNichtErstellt);
  EXPECT_EQ(AnzahlAuftraege(), 0);
  std::vector<std::string> zeilen = Meldungen();
  ASSERT_EQ(zeilen.size(), 8u);
  // Only the beginning is compared, by a search that may match at position 0 alone. The rest is
  // the reason for the failure and is not fixed here.
  EXPECT_EQ(zeilen[4].rfind("F: Der Auftrag konnte nicht gespeichert werden: ", 0), 0u) << zeilen[4];
  EXPECT_EQ(zeilen[6], "Die Erstellung des Auftrags wurde abgebrochen!");
  EXPECT_EQ(ErstelleAuftrag(f.Get()).status, ZMVFunc::eErstellt);
}

TEST_F(ZMVEStatisticTest, OrdersThatCannotBeReadCountAsMade) {
  Stammdaten();
  TRef<TZMVFormular> f = Erhebung();
  // Proves that no earlier order is the cause of the refusal. It has to run before the table is
  // replaced by one without the expected columns, as the orders cannot be read afterwards.
  ASSERT_EQ(AnzahlAuftraege(), 0);
  ASSERT_EQ(m_pMandant->GetBase()->Exec("DROP TABLE verarb_auftrag; CREATE TABLE verarb_auftrag(anders INTEGER)"), 0);
  Lauf lauf = ErstelleAuftrag(f.Get());
  EXPECT_EQ(lauf.rc, -3);
  EXPECT_FALSE(lauf.auftrag);
  EXPECT_EQ(lauf.status, ZMVFunc::eNichtErstellt);
  std::vector<std::string> zeilen = Meldungen();
  ASSERT_EQ(zeilen.size(), 8u);
  EXPECT_EQ(zeilen[4].rfind("F: Die Erhebungsaufträge können nicht gelesen werden: ", 0), 0u) << zeilen[4];
  EXPECT_EQ(zeilen[6], "Die Erstellung des Auftrags wurde abgebrochen!");
  ZMVEStatistic stat(nullptr, TMonatJahr());
  stat.SetMandant(m_pMandant);
  // When the orders cannot be read, the answer is yes. A no would allow a second order for a form
  // that may already have one. The failure is also reported, in one line.
  EXPECT_TRUE(stat.IsAuftragErstellt(f.Get()));
  EXPECT_EQ(Meldungen().size(), 1u);
}

TEST_F(ZMVEStatisticTest, AnOrderMadeOnOneWorkstationBlocksTheOther) {
  Stammdaten();
  TRef<TZMVFormular> f = Erhebung();
  // The second workstation is opened before the order is made, so it must find an order that was
  // stored after its own start.
  auto zweiter = m_demo.ZweiterArbeitsplatz();
  ASSERT_EQ(ErstelleAuftrag(f.Get()).status, ZMVFunc::eErstellt);
  Meldungen();
  {
    // Makes the second workstation the current one up to the end of this block. The count after
    // the block is taken on the first one again.
    testsupport::AktuellerArbeitsplatz aktuell(*zweiter);
    TMandant* pAndere = zweiter->GetMandantByNr(1001);
    ZMVEStatistic stat(nullptr, TMonatJahr());
    TAuftrag* pAuftrag = nullptr;
    ZMVFunc::FormularStatus status = ZMVFunc::eNichtErstellt;
    EXPECT_EQ(stat.CreateAuftrag(f.Get(), pAndere, pAuftrag, status), 0);
    EXPECT_EQ(pAuftrag, nullptr);
    EXPECT_EQ(status, ZMVFunc::eNichtErstellt);
    pAndere->ReleaseProjects();
  }
  EXPECT_EQ(AnzahlAuftraege(), 1);
  GetMessageQueue().Clear();
}

}  // namespace
}  // namespace estattest
