// The demo survey of the second quarter of 2021 (form 4621 over its own
// layouts) on the demo data: the demo payroll computes what the survey order
// sends, and its protocol lists who was left out and whose value is in no
// group. A complete refresh files the survey's protocol.
#include <filesystem>
#include <string>
#include <vector>

#include "demoverdiensterhebung.h"
#include "erhebung.h"
#include "druckkern/druckkern.h"
#include "support/testsupport.h"

namespace {

// The demo survey of the second quarter of 2021 on the demo data: the
// payroll computes what the survey order sends.
TEST(Demoerhebung, TheDemoPayrollGivesTheSurveysTotals) {
  testsupport::UzmvUmgebung u;
  u.App()->SetMandant(&u.Satz());
  u.Anwendung().GetAppResource()->SetCurrentResPath(PtString("ZMV"));
  std::vector<std::pair<unsigned int, std::string>> stammdaten;
  for (const auto& e : host::DemoVerdiensterhebungStammdaten()) stammdaten.emplace_back(e.nItem, e.sWert);
  SchreibeStammdaten(u, stammdaten);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  TZMVFormularSet* set = nullptr;
  PtString alle;
  ASSERT_EQ(u.Projekt()->GetManager()->GetFormularSet(set, 0, alle), 0);
  TRef<TZMVFormularSet> halter(set);
  TZMVFormular* neu = nullptr;
  ASSERT_EQ(set->CreateFormular(neu, host::kDemoVerdiensterhebungFormular, "", PtDate::Null(), PtDate::Null(),
                                PtDate::Null(), PtDate::Null()),
            0);
  TRef<TZMVFormular> form(neu);
  ASSERT_EQ(neu->BeginUpdate(), 0);
  PtDate von = host::DemoVerdiensterhebungVon(), bis = host::DemoVerdiensterhebungBis();
  ASSERT_EQ(neu->SetPeriode(von, bis), 0);
  for (const auto& e : host::DemoVerdiensterhebungBemerkungen()) ASSERT_EQ(neu->SetID(e.nItem, PtString(e.sWert)), 0);
  ASSERT_EQ(neu->CommitUpdate(0), 0);
  auto* doc = new ZMVDocument(neu->GetFormularID(), neu, u.Mandant(), 0);
  CFrameWnd* rahmen =
      GetDefaultTemplate()->CreateNewFrame(2, doc, RUNTIME_CLASS(ZMVFormular), RUNTIME_CLASS(CTMDIChildWnd));
  ASSERT_NE(rahmen, nullptr);
  auto* view = static_cast<ZMVFormular*>(rahmen->GetActiveView());
  view->RefreshAllPages(false, false);
  auto* k = dynamic_cast<ZMVBerKlasse4406*>(view->GetBerechnung());
  ASSERT_NE(k, nullptr);
  std::vector<std::string> ausschluesse;
  const std::vector<ProtokollEintrag>* liste = nullptr;
  ASSERT_EQ(k->GetAusschlussListe(liste), 0);
  for (const ProtokollEintrag& z : *liste)
    ausschluesse.push_back(z.m_sName.Utf8() + ": " + z.m_sFeld.Utf8() + " " + z.m_sWert.Utf8() + " ab " +
                           std::to_string(z.m_nMonat) + " +" + std::to_string(z.m_nWiederholungen));
  EXPECT_EQ(ausschluesse, (std::vector<std::string>{"Öztürk, Elif: Geschlecht Nicht gesetzt ab 4 +2",
                                                    "Krüger, Jonas: Personengruppe 102 ab 4 +2"}));
  EXPECT_EQ(view->GetItemText(2000).Utf8(), "2. Quartal 2021");
  // The refresh filed its protocol: the gross item of the layout collects
  // beside the hours (its formula is the report's), the excluded employees
  // come last with their months.
  const std::string protokoll = testsupport::ReadFile(druckkern::ListenOrdner() + "0001.txt");
  EXPECT_TRUE(std::filesystem::exists(druckkern::ListenOrdner() + "0001.pdf"));
  EXPECT_TRUE(protokoll.starts_with("Protokoll vierteljährl. Verdiensterhebung 2. Quartal 2021\n")) << protokoll;
  EXPECT_NE(protokoll.find("\n       2 Weber, Jürgen                           1      12.361,50           0,00          507,00\n"),
            std::string::npos);
  EXPECT_TRUE(protokoll.ends_with("Nicht einbezogene Beschäftigte\n"
                                  "                                                   Feld                                    Grund\n"
                                  "Pers.Nr. Name, Vorname                      Monate\n"
                                  "\n"
                                  "       3 Öztürk, Elif                            3 Geschlecht                      Nicht gesetzt\n"
                                  "      11 Krüger, Jonas                           3 Personengruppe                            102\n"
                                  "\n"
                                  "                                                                                   Blatt 6 von 6\n"))
      << protokoll;
  EXPECT_EQ(view->GetCheck(1401), 1);
  rahmen->SendMessage(WM_CLOSE);
  // Saved page by page: the stored items are what the survey order reads.
  for (const auto& e : host::DemoVerdiensterhebungEintraege()) {
    PtString wert;
    ASSERT_EQ(neu->GetID(static_cast<unsigned int>(e.nItem), wert), 0);
    EXPECT_EQ(wert.Utf8(), e.sWert) << e.nItem;
  }
  for (unsigned int leer : {1144u, 1145u, 1164u, 2060u}) {
    PtString wert;
    ASSERT_EQ(neu->GetID(leer, wert), 0);
    EXPECT_EQ(wert.Utf8(), "") << leer;
  }
}

}  // namespace
