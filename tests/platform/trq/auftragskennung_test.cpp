/*
 * Checks that an order receives its identifier on the first store and keeps it through later
 * stores and loading, while one set beforehand is not replaced. The orders need a project, so a
 * factory for project 97 is registered before GetProject asks for it.
 */
#include <gtest/gtest.h>

#include <regex>

#include "support/testsupport.h"
#include "trq/tauftrag.h"

namespace {

class KennungProject : public TProject {
 public:
  using TProject::TProject;
};

TEST(AuftragsKennung, EveryNewStoredOrderGetsAGuidTextOnce) {
  RQManager::SetNewHandler(97, 0, RQManager::ProjectFactory([](TProject*& out, TMandant* m, MandantenProjektIndex* i) {
    out = new KennungProject(m, i);
    return 0;
  }));
  testsupport::TempDir dir;
  {
    // The inner block ends the workstation before the handlers are removed and before the
    // temporary folder with its databases goes.
    RQManager ws(dir.Path().string(), RQManager::Anlage::Neu);
    TMandant* mandant = ws.CreateMandant(4711, "Bäckerei Korn GmbH", "m4711.db");
    ASSERT_NE(mandant, nullptr);
    TProject* project = nullptr;
    ASSERT_EQ(mandant->GetProject(97, 0, project), 0);
    TRef<TProject> projectRef(project);

    TRef<TAuftrag> a(new TAuftrag(project, 2060));
    TRef<TAuftrag> b(new TAuftrag(project, 2060));
    EXPECT_TRUE(a->GetIdent().IsEmpty());
    ASSERT_EQ(a->Store(), 0);
    ASSERT_EQ(b->Store(), 0);
    // Upper-case hex in braces, grouped 8-4-4-4-12. The fixed 4 and the [89AB] are the version and
    // variant digits of a random GUID.
    const std::regex guid(R"(\{[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}\})");
    EXPECT_TRUE(std::regex_match(a->GetIdent().Bytes(), guid)) << a->GetIdent();
    EXPECT_NE(a->GetIdent(), b->GetIdent());

    // Kept on later stores and on loading.
    PtString kennung = a->GetIdent();
    a->SetAuftrag(1070, "5");
    ASSERT_EQ(a->Store(), 0);
    TRef<TAuftrag> back(TAuftrag::Load(mandant, a->GetAuftragID()));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetIdent(), kennung);

    // An identifier given before the first store stays.
    TRef<TAuftrag> c(new TAuftrag(project, 2070));
    c->SetIdent("{00000000-0000-0000-0000-000000000001}");
    ASSERT_EQ(c->Store(), 0);
    EXPECT_EQ(c->GetIdent(), "{00000000-0000-0000-0000-000000000001}");
  }
  RQManager::RemoveHandlers(97);
}

}  // namespace
