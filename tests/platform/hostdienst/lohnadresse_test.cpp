#include <gtest/gtest.h>

#include "datenkern/datenkern.h"
#include "support/demodaten.h"
#include "trq/tlohnproject.h"

namespace {

TEST(LohnProjektAdresse, EmployerAndHealthInsurerAndTheDefaultPeriod) {
  testsupport::DemoDaten demo;
  EXPECT_TRUE(GetApplication()->IsModulVorhanden(7));
  TProject* p = nullptr;
  ASSERT_EQ(demo.Mandant()->GetProject(7, 0, p), 0);
  TRef<TProject> halter(p);
  auto* lohn = dynamic_cast<TLohnProject*>(p);
  ASSERT_NE(lohn, nullptr);
  PtString t[8];
  const PtDate bis(31, 3, 2021);
  ASSERT_EQ(lohn->GetAdresse(bis, 1001, 0, t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], 0, 0, 1, 0), 0);
  // By position: name line, name 1, name 2, short name, branch, street,
  // postcode, town.
  EXPECT_EQ(t[0].Utf8(), "Muster Metallbau GmbH");
  EXPECT_EQ(t[1].Utf8(), "Muster Metallbau GmbH");
  EXPECT_EQ(t[5].Utf8(), "Hafenstraße 17");
  EXPECT_EQ(t[6].Utf8(), "44139");
  EXPECT_EQ(t[7].Utf8(), "Dortmund");
  EXPECT_TRUE(t[2].IsEmpty());
  // The health insurer of employee 1 ("KK" names), and none for mode 2
  // without "KM" names or for an employee without insurer (Jonas Krüger).
  ASSERT_EQ(lohn->GetAdresse(bis, 1001, 1, t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], 0, 1, 1, 0), 0);
  EXPECT_EQ(t[0].Utf8(), "AOK Nordwest");
  EXPECT_EQ(t[1].Utf8(), "AOK Nordwest");
  EXPECT_NE(lohn->GetAdresse(bis, 1001, 1, t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], 2, 1, 1, 0), 0);
  EXPECT_NE(lohn->GetAdresse(bis, 1001, 11, t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], 0, 1, 1, 0), 0);

  PtDate von = PtDate::Null(), ende = PtDate::Null();
  ASSERT_EQ(lohn->GetVorgabeZeitraum(2021, von, ende), 0);
  EXPECT_EQ(von, PtDate(1, 1, 2021));
  EXPECT_EQ(ende, PtDate(31, 12, 2021));
  EXPECT_NE(lohn->GetVorgabeZeitraum(0, von, ende), 0);
}

}  // namespace
