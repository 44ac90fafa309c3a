// The sender of a message record comes from the client's payroll setting
// when the run belongs to the client's project.
#include <gtest/gtest.h>

#include "prjzmvip/tzmvproject.h"
#include "support/zmvumgebung.h"
#include "trq/tauftrag.h"
#include "zmventgelt/zmventgelt.h"

namespace {

TEST(DslwAbsender, ClientSettingReplacesTheStoredSender) {
  testsupport::ZmvUmgebung umgebung;
  TZMVProject* pProjekt = umgebung.Projekt();
  ASSERT_NE(pProjekt, nullptr);
  int nReferenzen = pProjekt->GetRefCount();

  TRef<TAuftrag> meldung(new TAuftrag(pProjekt, 2060));
  meldung->SetAuftrag(1050, "Muster Metallbau GmbH");
  meldung->SetAuftrag(1520, "11111111");
  TRef<TAuftrag> datei(new TAuftrag(pProjekt, 2070));
  PtString puffer;
  {
    ZMVEntgelt entgelt(pProjekt, TMonatJahr(), false);
    EXPECT_EQ(pProjekt->GetRefCount(), nReferenzen + 1);
    ASSERT_EQ(entgelt.FillDEUEVLeistungswesen(&puffer, meldung.Get(), datei.Get()), 219);
    // "DEUEVDfuAbgBetrNr" of the demo client.
    EXPECT_EQ(puffer.Bytes().substr(9, 8), "87654322");
  }
  EXPECT_EQ(pProjekt->GetRefCount(), nReferenzen);

  // A run without project writes the stored sender.
  ZMVEntgelt ohneProjekt;
  ASSERT_EQ(ohneProjekt.FillDEUEVLeistungswesen(&puffer, meldung.Get(), datei.Get()), 219);
  EXPECT_EQ(puffer.Bytes().substr(9, 8), "11111111");
}

}  // namespace
