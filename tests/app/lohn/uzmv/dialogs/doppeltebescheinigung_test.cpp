// Two runs making the certificate of the same absence: the absence dialog
// of the one finds no certificate, the other completes one before the
// first completes its own. The completion checks again and refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/zmventgeltzeitrdlg.h"
#include "formspeicher/zmvformular.h"
#include "objdb/ptbase.h"
#include "protokern/protokern.h"
#include "src/zmvapp.h"
#include "support/fehlzeitformulare.h"
#include "support/uzmvumgebung.h"
#include "trq/tmandant.h"

namespace {

using testsupport::UzmvUmgebung;

// The payroll's link for Eva Muster's absence 100001, beginning on the day
// after the last working day.
PtStringCSet Link(const char* lArbTag, const char* beginn) {
  PtStringCSet link;
  for (const char* t : {"Action=X", "FormId=1101", "BeschMonat=01.03.2021", "FehlzEnde=10.04.2021", "PerNr=1",
                        "LfdNr=0", "Name=Muster", "Vorname=Eva", "sID=100001", "AbrMonat=01.04.2021"})
    link.Add(PtString(t));
  link.Add(PtString("LArbTag=") + lArbTag);
  link.Add(PtString("FehlzBeginn=") + beginn);
  return link;
}

mfc::DialogAntwort Zeitraum(const char* lArbTag, std::function<void(CDialog&)> aktion = {}) {
  return {IDOK, {{10611, PtString(lArbTag)}, {10612, PtString("03.2021")}}, std::move(aktion)};
}

// The refusals said, each naming the certificates in the way.
std::vector<std::string> Refusals() {
  std::vector<std::string> texte;
  for (const auto& box : mfc::Umgebung::Get().m_boxes)
    if (box.text.Utf8().starts_with(kEELSchonAngelegt)) texte.push_back(box.text.Utf8());
  return texte;
}

TEST(DoppelteBescheinigung, ACertificateCompletedMeanwhileForTheSameBeginRefusesTheCompletion) {
  struct Fall {
    const char* name;
    const char* andererLArbTag;  // the other run's absence, by its last working day
    const char* andererBeginn;
    size_t formulare;  // of the absence afterwards
    std::vector<std::string> refusals;
  } faelle[] = {
      // The other run made the certificate of this begin: the first makes
      // none, says why and which certificate is in the way, and leaves
      // nothing of its own.
      {"same begin", "14.03.2021", "15.03.2021", 1,
       {std::string(kEELSchonAngelegt) +
        "\nVorhanden: „Entgeltbescheinigung Krankengeld“ vom 15.03.2021 bis 10.04.2021"}},
      // One of another begin of the absence does not stand in the way.
      {"other begin", "21.03.2021", "22.03.2021", 2, {}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    UzmvUmgebung u;
    ASSERT_EQ(protokern::SetzeRecht(GetCurrentRQManager()->GetGlobalBase(), testsupport::kZmvBenutzer, 1001,
                                    PtString("Lohn"), PtString("4003")),
              0);
    auto& welt = mfc::Umgebung::Get();
    bool anderer = false;
    // The person confirms the absence (checked: no certificate yet, stored);
    // before the creation completes, another run makes its certificate.
    welt.SetzeAntwort("ZMVENTGELT1ZeitrDlg", Zeitraum("14.03.2021", [&](CDialog& d) {
                        d.SendMessage(WM_COMMAND, IDOK, 0);
                        auto& dlg = static_cast<ZMVENTGELTZeitrDlg&>(d);
                        EXPECT_EQ(dlg.GetBeginnOhneBescheinigung(), PtDate(15, 3, 2021));
                        EXPECT_TRUE(Refusals().empty());
                        PtStringCSet link = Link(f.andererLArbTag, f.andererBeginn);
                        EXPECT_EQ(u.App()->HandleLink(&u.Satz(), &u.Hauptfenster(), link), 0);
                        // Made and opened in its window.
                        anderer = u.App()->GetFensterListe().size() == 1;
                      }));
    welt.SetzeAntwort("ZMVENTGELT1ZeitrDlg", Zeitraum(f.andererLArbTag));
    PtStringCSet link = Link("12.03.2021", "15.03.2021");
    EXPECT_EQ(u.App()->HandleLink(&u.Satz(), &u.Hauptfenster(), link), 0);
    EXPECT_TRUE(anderer);
    EXPECT_EQ(welt.m_dialoge.size(), 2u);
    const auto formulare = testsupport::BescheinigungenDerFehlzeit(u.Mandant()->GetBase(), "100001");
    EXPECT_EQ(formulare.size(), f.formulare);
    EXPECT_EQ(u.App()->GetFensterListe().size(), f.formulare);
    EXPECT_EQ(Refusals(), f.refusals);
    // Said once, as the dialog says it: no error line besides.
    EXPECT_TRUE(u.Meldungen().empty());
    EXPECT_TRUE(u.m_display.m_shown.empty());
    std::vector<ZmvFormularAnlage::Marke> marken;
    EXPECT_EQ(ZmvFormularAnlage::Alle(u.Mandant()->GetBase(), marken), 0);
    EXPECT_TRUE(marken.empty());
  }
}

}  // namespace
