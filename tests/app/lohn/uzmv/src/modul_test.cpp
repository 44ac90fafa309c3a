/*
 * Exercises the module as its host sees it: the global functions that start and stop the one
 * application object, the link locator registered by the start, the information record and the
 * change of client. The first test calls the global functions itself and depends on their order,
 * while the later ones mostly take a ready application from UzmvUmgebung. Reference counts serve
 * as evidence that a client and its project are held exactly once and released again.
 */
#include <gtest/gtest.h>

#include "prjzmvip/tzmvproject.h"
#include "src/zmvapp.h"
#include "src/zmvlinklocator.h"
#include "support/uzmvumgebung.h"
#include "trq/rqlinklocator.h"
#include "trq/tauftrag.h"

namespace {

using testsupport::UzmvUmgebung;

TEST(ModulProtokoll, OneApplicationObjectUntilDeInitAndTheProtocolAnswers) {
  EXPECT_STREQ(GetProjektName(), "ZMV");  // before any start
  EXPECT_STREQ(GetAttribut(), "");
  EXPECT_EQ(GetNumAttributes(), 0);
  EXPECT_EQ(_DeInitModul(), 0);  // nothing started: nothing happens
  EXPECT_EQ(GetZMVApp(), nullptr);

  testsupport::ZmvUmgebung umgebung;
  TModulDll* erstes = _InitModul();
  ASSERT_NE(erstes, nullptr);
  EXPECT_EQ(_InitModul(), erstes);
  EXPECT_EQ(GetZMVApp(), erstes);
  // The link locator is registered once, with the first start.
  const auto& locators = GetCurrentRQManager()->GetLinkLocators();
  ASSERT_EQ(locators.size(), 1u);
  EXPECT_NE(dynamic_cast<ZMVLinkLocator*>(locators[0]), nullptr);

  EXPECT_EQ(_DeInitModul(), 0);
  EXPECT_EQ(GetZMVApp(), nullptr);
  // The new object may lie at the address of the old one, so the pointers are not compared; it is
  // judged by its name and by getting a project for a client.
  TModulDll* zweites = _InitModul();
  ASSERT_NE(zweites, nullptr);
  EXPECT_EQ(zweites->GetName().Utf8(), "ZMV");
  Mandant satz(1001);
  EXPECT_EQ(zweites->SetMandant(&satz), 0);
  EXPECT_NE(GetZMVApp()->GetProjekt(), nullptr);  // a working object
  EXPECT_EQ(_DeInitModul(), 0);
}

TEST(ModulProtokoll, LinkLocatorIsResponsibleForZmvInAnyCase) {
  ZMVLinkLocator locator;
  for (const char* name : {"ZMV", "zmv", "Zmv"}) EXPECT_TRUE(locator.IsZustaendig(PtString(name))) << name;
  // The whole name has to match: "ZMV2" is refused although it begins with the right letters.
  for (const char* name : {"ZMV2", "", "Lohn"}) EXPECT_FALSE(locator.IsZustaendig(PtString(name))) << name;
  EXPECT_EQ(locator.OpenLink(PtString("zmv://x")), 0);
}

TEST(ModulProtokoll, ModuleInformationRecord) {
  UzmvUmgebung u;
  TModulInfo info;
  // Old contents are put in first to show that the call clears the texts and the number instead of
  // adding to them.
  info.m_texte.Add(PtString("alt"));
  info.m_nNummer = 7;
  EXPECT_EQ(u.App()->GetModulInfo(info), 0);
  const int erwartet[9] = {1, 1, 1, 1, 1, 1, 0, 0, 1};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(info.m_flags[i], erwartet[i]) << i;
  EXPECT_EQ(info.m_texte.GetCount(), 0);
  EXPECT_EQ(info.m_nNummer, 0);
  EXPECT_EQ(info.m_sKurzName.Utf8(), "ZMV ");
  EXPECT_EQ(info.m_sName.Utf8(), "ZMV");
  EXPECT_EQ(info.m_nProjektTyp, 20);
}

TEST(SetMandant, SwitchesHoldsAndReleasesClientAndProject) {
  UzmvUmgebung u;
  ZMVApp* app = u.App();
  TMandant* mandant = u.Mandant();
  ASSERT_NE(u.Projekt(), nullptr);  // the project exists before the switch
  // Counts are compared with a starting value, since there are other holders than the application.
  const int refsMandant = mandant->GetRefCount();
  const int refsVorher = u.Projekt()->GetRefCount();

  ASSERT_EQ(app->SetMandant(&u.Satz()), 0);
  ASSERT_EQ(app->GetMandant(), mandant);
  ASSERT_NE(app->GetProjekt(), nullptr);
  EXPECT_EQ(mandant->GetRefCount(), refsMandant + 1);
  const int refsProjekt = app->GetProjekt()->GetRefCount();
  EXPECT_EQ(refsProjekt, refsVorher + 1);

  // The current client's own record with the project held: nothing changes.
  Mandant derselbe(1001);
  TProject* projekt = app->GetProjekt();
  // A different record object with the same number 1001 counts as the same client.
  EXPECT_EQ(app->SetMandant(&derselbe), 0);
  EXPECT_EQ(app->GetProjekt(), projekt);
  EXPECT_EQ(projekt->GetRefCount(), refsProjekt);
  EXPECT_EQ(mandant->GetRefCount(), refsMandant + 1);

  // An unknown client: no client and no project.
  Mandant fremd(4711);
  // An unknown client is no error to the caller: the answer is 0 and just the null client and
  // project tell.
  EXPECT_EQ(app->SetMandant(&fremd), 0);
  EXPECT_EQ(app->GetMandant(), nullptr);
  EXPECT_EQ(app->GetProjekt(), nullptr);
  EXPECT_EQ(mandant->GetRefCount(), refsMandant);
  // The project can still be read here because the application gave up only its own reference.
  EXPECT_EQ(projekt->GetRefCount(), refsProjekt - 1);

  // No record releases both.
  app->SetMandant(&u.Satz());
  EXPECT_EQ(app->SetMandant(nullptr), 0);
  EXPECT_EQ(app->GetMandant(), nullptr);
  EXPECT_EQ(app->GetProjekt(), nullptr);
  EXPECT_EQ(mandant->GetRefCount(), refsMandant);
}

TEST(TextZuDatum, ReadsDayMonthYear) {
  EXPECT_EQ(ZMVApp::TextZuDatum(PtString("05.03.2019")), PtDate(5, 3, 2019));
  EXPECT_FALSE(ZMVApp::TextZuDatum(PtString()).IsDate());
  EXPECT_EQ(ZMVApp::TextZuDatum(PtString()), PtDate::Null());
}

TEST(Fenster, DocumentOfAnOrderIsFoundByItsStoredForm) {
  UzmvUmgebung u;
  ZMVDocument* doc = nullptr;
  // No order and an order without an open form both answer 1 and leave the document null.
  EXPECT_EQ(u.App()->FindDocumentZuAuftrag(nullptr, doc), 1);
  EXPECT_EQ(doc, nullptr);
  TAuftrag auftrag(u.Projekt(), 2060);
  EXPECT_EQ(u.App()->FindDocumentZuAuftrag(&auftrag, doc), 1);  // no open form
  EXPECT_EQ(doc, nullptr);
}

}  // namespace
