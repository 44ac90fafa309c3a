// The exchange's folders below setup destination 5: an exchange killed
// midway leaves its folder with the survey document (the company's pay
// data); the next exchange removes it, and its own folder goes when it ends.
#include <gtest/gtest.h>
#include <sys/time.h>

#include <filesystem>
#include <string>
#include <vector>

#include "hostdienst/lohnprojekt.h"
#include "instkonf/geheimwert.h"
#include "instkonf/instkonf.h"
#include "stammkern/stammkern.h"
#include "statistics/estatdlg.h"
#include "support/testsupport.h"
#include "support/uzmvumgebung.h"
#include "trq/tdatabaseproperty.h"
#include "vakit/messagequeue.h"

namespace {

namespace fs = std::filesystem;

// The exchange folders in destination 5.
std::vector<std::string> Austauschordner(const fs::path& kern) {
  std::vector<std::string> namen;
  for (const auto& e : fs::directory_iterator(kern))
    if (e.path().filename().string().rfind("estat-", 0) == 0) namen.push_back(e.path().filename().string());
  return namen;
}

class AustauschordnerTest : public ::testing::Test {
 protected:
  AustauschordnerTest() : u({"Lohn", "ZMV"}) {
    TRef<TDatabaseProperty> set(new TDatabaseProperty(GetStammkernStDbTools()->GetGlobalbase(), "ZMV"));
    EXPECT_EQ(set->SetText("EStatKennung", "DEMO1001"), 0);
    EXPECT_EQ(set->SetText("EStatPWD", "geheim"), 0);
    GetMessageQueue().Clear();
  }
  ~AustauschordnerTest() override { host::LohnProjekt::SetEStatUebertragung(nullptr); }

  testsupport::UzmvUmgebung u;
};

TEST_F(AustauschordnerTest, AFolderAKilledExchangeLeftGoesWhenTheNextStarts) {
  const fs::path kern = GetDestinationManager()->Get(5, PtString()).Utf8();
  const fs::path verlassen = kern / "estat-Ab12Cd";
  fs::create_directories(verlassen);
  testsupport::WriteFile(verlassen / "pruefdateivierteljaehrliche.txt", "<DatML-RAW-D/>");
  const timeval frueher[2] = {{1577836800, 0}, {1577836800, 0}};
  ASSERT_EQ(::utimes(verlassen.c_str(), frueher), 0);

  std::vector<std::string> waehrend;
  host::LohnProjekt::SetEStatUebertragung([&](std::ostream&, const PtString& payload, const instkonf::GeheimerText&,
                                              const PtString&, PtString&, const PtString& ergebnis) {
    waehrend = Austauschordner(kern);
    testsupport::WriteFile(ergebnis.Utf8(), "ErgebnisAnf\nDEMO-1\nErgebnisEnd\n");
    EXPECT_EQ(fs::path(payload.Utf8()).parent_path().parent_path(), kern.parent_path());
    return 0;
  });
  std::string referenz;
  EXPECT_EQ(EStatDlg::CallEStatConnect(u.Mandant(), "VVESend", "<DatML-RAW-D/>", referenz, nullptr), 0);
  EXPECT_EQ(referenz, "DEMO-1");
  // During the exchange only its own folder was there; afterwards none.
  ASSERT_EQ(waehrend.size(), 1u) << testing::PrintToString(waehrend);
  EXPECT_NE(waehrend[0], verlassen.filename().string());
  EXPECT_EQ(Austauschordner(kern), std::vector<std::string>{});
}

}  // namespace
