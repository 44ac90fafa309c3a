#include <gtest/gtest.h>

#include "entgeltform/entgeltformulardaten.h"
#include "hostdienst/meldezentrale.h"
#include "instkonf/instkonf.h"
#include "form/src/zmvdocument.h"
#include "form/src/zmvformular.h"
#include "formspeicher/zmvformular.h"
#include "formzmv/tzmvformularset.h"
#include "objdb/clock.h"
#include "objdb/ptbase.h"
#include "prjzmvip/tzmvproject.h"
#include "protokern/protokern.h"
#include "dialogs/zmvduemelddoc.h"
#include "src/zmvapp.h"
#include "basis/zmvbasisdialog.h"
#include "support/meldeauftraege.h"
#include "support/testsupport.h"
#include "support/uzmvumgebung.h"
#include "trq/tmandant.h"
#include "basis/zmvbefehle.h"

#include <map>

namespace {

using testsupport::UzmvUmgebung;

// The demo sick-pay certificate of Anna Schmidt as a form of the catalogue
// entry 110421, whose pages are those of the demo certificate, without the
// items named.
TRef<TZMVFormular> DemoFormular(TZMVProject* projekt, std::initializer_list<unsigned> ohne) {
  TRef<TZMVFormularSet> set(new TZMVFormularSet(projekt->GetManager()));
  TZMVFormular* neu = nullptr;
  EXPECT_EQ(set->CreateFormular(neu, 110421, "Krankheit", PtDate(1, 3, 2021), PtDate::Null(), PtDate(26, 2, 2021),
                                PtDate(14, 4, 2021)),
            0);
  TRef<TZMVFormular> f(neu);
  EXPECT_EQ(f->BeginUpdate(), 0);
  EXPECT_EQ(f->SetANNr(0, 1), 0);
  testsupport::FuelleDemoKrankengeld(f.Get());
  for (unsigned id : ohne) EXPECT_EQ(f->SetID(id, PtString()), 0);
  EXPECT_EQ(f->CommitUpdate(0), 0);
  return f;
}

class Bereitstellen : public ::testing::Test {
 protected:
  Bereitstellen() { u.App()->SetMandant(&u.Satz()); }
  ZMVFormular* Oeffne(TZMVFormular* f, int readOnly = 0) {
    auto* doc = new ZMVDocument(f->GetFormularID(), f, u.Mandant(), readOnly);
    CFrameWnd* rahmen =
        GetDefaultTemplate()->CreateNewFrame(2, doc, RUNTIME_CLASS(ZMVFormular), RUNTIME_CLASS(CTMDIChildWnd));
    return rahmen ? static_cast<ZMVFormular*>(rahmen->GetActiveView()) : nullptr;
  }
  int Auftraege(int status) {
    PtStatement st(*u.Mandant()->GetBase(), "SELECT count(*) FROM verarb_auftrag WHERE formular = 2060 AND status = ?");
    st.BindAll(status);
    return st.Step() ? st.Int(0) : -1;
  }
  UzmvUmgebung u;
};

TEST_F(Bereitstellen, AFaultyCertificateFramesItsItemsShowsTheirPageAndFocusesTheFirst) {
  objdb::ScopedClock uhr(2021, 4, 20);
  TRef<TZMVFormular> f = DemoFormular(u.Projekt(), {1349, 1350, 8011});
  ZMVFormular* view = Oeffne(f.Get());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetSeite(), 1);
  int taste = -1;
  mfc::Umgebung::Get().SetzeAntwort("ZMVMessDialog",
                                    {IDCANCEL, {}, [&](CDialog&) { taste = ZMVMessDialog::GetTastenZustand(); }});
  view->SendMessage(WM_COMMAND, zmv::kBefehlBereitstellen);
  EXPECT_EQ(taste, 0);  // no continuing after a failed check
  EXPECT_EQ(view->GetFehlerFelder(), (std::vector<UINT>{1349, 1350, 8011}));
  EXPECT_EQ(view->GetSeite(), 2);  // the page of the first error
  EXPECT_EQ(view->GetFokus(), 1349u);
  EXPECT_EQ(view->FindItem(1349)->m_rahmen, RGB(255, 0, 0));
  EXPECT_EQ(view->FindItem(1350)->m_rahmen, RGB(255, 0, 0));
  EXPECT_EQ(view->FindItem(1351)->m_rahmen, std::nullopt);
  EXPECT_EQ(Auftraege(1), 0);
  EXPECT_EQ(u.App()->FindeOffenesDokument(RUNTIME_CLASS(ZMVDueMeldDoc)), nullptr);  // the user said no
  // The frames follow the list on every page fill.
  view->SendMessage(WM_COMMAND, zmv::kBefehlSeite4);
  EXPECT_EQ(view->FindItem(8011)->m_rahmen, RGB(255, 0, 0));
  view->SendMessage(WM_COMMAND, zmv::kBefehlSeite2);
  EXPECT_EQ(view->FindItem(1349)->m_rahmen, RGB(255, 0, 0));
}

TEST_F(Bereitstellen, AValidCertificateBecomesAMessageOrderOnTheUsersWord) {
  objdb::ScopedClock uhr(2021, 4, 20);
  TRef<TZMVFormular> f = DemoFormular(u.Projekt(), {});
  ZMVFormular* view = Oeffne(f.Get());
  ASSERT_NE(view, nullptr);
  // Providing needs the right to create income certificates.
  CCmdUI ohneRecht(zmv::kBefehlBereitstellen);
  view->OnUpdateBefehl(&ohneRecht);
  EXPECT_EQ(ohneRecht.m_enabled, false);
  ASSERT_EQ(protokern::SetzeRecht(GetCurrentRQManager()->GetGlobalBase(), testsupport::kZmvBenutzer, 1001,
                                  PtString("Lohn"), PtString("4003")),
            0);
  CCmdUI zustand(zmv::kBefehlBereitstellen);
  view->OnUpdateBefehl(&zustand);
  EXPECT_EQ(zustand.m_enabled, true);
  auto& welt = mfc::Umgebung::Get();
  welt.SetzeAntwort("ZMVMessDialog", {IDOK, {}, nullptr});  // continue
  welt.SetzeAntwort("AskMonatDlg", {IDOK, {{10612, PtString("04.2021")}}, nullptr});
  view->SendMessage(WM_COMMAND, zmv::kBefehlBereitstellen);
  EXPECT_TRUE(view->GetFehlerFelder().empty());
  EXPECT_EQ(Auftraege(1), 1);
  EXPECT_EQ(u.Hauptfenster().GetStatusBar()->GetPaneText(0).Utf8(),
            "Meldung zu „Entgeltbescheinigung Versorgungskrankengeld“ (Schmidt, Anna) für 04.2021 bereitgestellt.");
  EXPECT_NE(u.App()->FindeOffenesDokument(RUNTIME_CLASS(ZMVDueMeldDoc)), nullptr);
  // Provided: the form is no longer editable and cannot be provided again.
  ZMVDocument* doc = view->GetZMVDocument();
  doc->ClearMeldeStatus();
  EXPECT_FALSE(doc->IsEditierbar());
  CCmdUI danach(zmv::kBefehlBereitstellen);
  view->OnUpdateBefehl(&danach);
  EXPECT_EQ(danach.m_enabled, false);
}

// The right to create income certificates.
void GibBereitstellungsRecht() {
  ASSERT_EQ(protokern::SetzeRecht(GetCurrentRQManager()->GetGlobalBase(), testsupport::kZmvBenutzer, 1001,
                                  PtString("Lohn"), PtString("4003")),
            0);
}

// Providing with that right: the message dialog continues, the month is
// April 2021.
void BestaetigeBereitstellung() {
  GibBereitstellungsRecht();
  auto& welt = mfc::Umgebung::Get();
  welt.SetzeAntwort("ZMVMessDialog", {IDOK, {}, nullptr});
  welt.SetzeAntwort("AskMonatDlg", {IDOK, {{10612, PtString("04.2021")}}, nullptr});
}

// The core check alone (61031) runs the certificate's checks and provides
// it as 61026 does; the window keeps the switch until the next 61026.
TEST_F(Bereitstellen, TheCoreCheckAloneProvidesAsProvidingDoesAndKeepsItsSwitch) {
  objdb::ScopedClock uhr(2021, 4, 20);
  TRef<TZMVFormular> fehlerhaft = DemoFormular(u.Projekt(), {1349});
  ZMVFormular* view = Oeffne(fehlerhaft.Get());
  ASSERT_NE(view, nullptr);
  GibBereitstellungsRecht();
  // Its state is the provide command's.
  CCmdUI zustand(zmv::kBefehlNurKernpruefung);
  view->OnUpdateBefehl(&zustand);
  EXPECT_EQ(zustand.m_enabled, true);
  int taste = -1;
  mfc::Umgebung::Get().SetzeAntwort("ZMVMessDialog",
                                    {IDCANCEL, {}, [&](CDialog&) { taste = ZMVMessDialog::GetTastenZustand(); }});
  view->SendMessage(WM_COMMAND, zmv::kBefehlNurKernpruefung);
  EXPECT_TRUE(view->IsNurKernpruefung());
  EXPECT_EQ(taste, 0);  // a failed check offers no continuing
  EXPECT_EQ(view->GetFehlerFelder(), (std::vector<UINT>{1349}));
  EXPECT_EQ(Auftraege(1), 0);
  view->SendMessage(WM_COMMAND, zmv::kBefehlSeite2);  // a page command keeps it
  EXPECT_TRUE(view->IsNurKernpruefung());

  TRef<TZMVFormular> gut = DemoFormular(u.Projekt(), {});
  ZMVFormular* zweite = Oeffne(gut.Get());
  ASSERT_NE(zweite, nullptr);
  BestaetigeBereitstellung();
  zweite->SendMessage(WM_COMMAND, zmv::kBefehlNurKernpruefung);
  EXPECT_TRUE(zweite->GetFehlerFelder().empty());
  EXPECT_EQ(Auftraege(1), 1);
  EXPECT_EQ(u.Hauptfenster().GetStatusBar()->GetPaneText(0).Utf8(),
            "Meldung zu „Entgeltbescheinigung Versorgungskrankengeld“ (Schmidt, Anna) für 04.2021 bereitgestellt.");
  // Providing clears the switch.
  view->SendMessage(WM_COMMAND, zmv::kBefehlBereitstellen);
  EXPECT_FALSE(view->IsNurKernpruefung());
}

// The host writes the provided message into its file while the form is
// open in two windows (one read-only): each shows the message as sent at
// its next page, without being opened again.
TEST_F(Bereitstellen, OpenWindowsShowTheMessageSentOnceTheHostWroteItsFile) {
  objdb::ScopedClock uhr(2021, 4, 20, 9, 30, 0);
  testsupport::TempDir ordner;
  AWriteLocalProfileSetting("DFUE", "JobIn", PtString((ordner.Path() / "dfue").string()), "kestramdi.ini");
  AWriteLocalProfileSetting("DUEVO", "SicherungEEL", PtString((ordner.Path() / "sicherung").string()),
                            "kestramdi.ini");
  AWriteLocalProfileSetting("DUEVO", "TestuebertragungEEL", PtString("0"), "kestramdi.ini");
  // The first page shows the notice status.
  TRef<TZMVFormular> f = DemoFormular(u.Projekt(), {});
  ZMVFormular* view = Oeffne(f.Get());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetItemText(1999).Utf8(), "Elektronische Meldung wurde noch nicht bereitgestellt!");
  EXPECT_TRUE(u.Meldungen().empty());  // the status item's definition compiles
  BestaetigeBereitstellung();
  view->SendMessage(WM_COMMAND, zmv::kBefehlBereitstellen);
  ASSERT_EQ(Auftraege(1), 1);
  ZMVFormular* lesend = Oeffne(f.Get(), 1);
  ASSERT_NE(lesend, nullptr);
  const std::string bereitgestellt = "Meldung bereitgestellt am 20.04.2021 um 09.30.00 Uhr";
  for (ZMVFormular* v : {view, lesend}) {
    EXPECT_EQ(v->GetItemText(1999).Utf8(), bereitgestellt);
    EXPECT_EQ(v->GetZMVDocument()->GetCachedMeldeStatus(), ZMVFunc::eErstellt);
  }
  // A page switch before anything changed reads nothing again.
  view->SendMessage(WM_COMMAND, zmv::kBefehlSeite2);
  view->SendMessage(WM_COMMAND, zmv::kBefehlSeite1);
  EXPECT_EQ(view->GetItemText(1999).Utf8(), bereitgestellt);

  objdb::Clock::Set(2021, 4, 20, 10, 15, 0);
  host::MeldeZentrale zentrale(u.Mandant());
  auto dateien = zentrale.DateienErstellen();
  ASSERT_EQ(dateien.size(), 1u);
  ASSERT_EQ(zentrale.Senden(dateien, true), 0);
  ASSERT_TRUE(std::filesystem::exists(ordner.Path() / "dfue" / "EEEL0001"));

  const std::string gesendet = "Meldung gesendet am 20.04.2021 um 10.15.00 Uhr";
  view->SendMessage(WM_COMMAND, zmv::kBefehlSeite2);
  EXPECT_EQ(view->GetZMVDocument()->GetCachedMeldeStatus(), ZMVFunc::eGesendet);
  view->SendMessage(WM_COMMAND, zmv::kBefehlSeite1);
  EXPECT_EQ(view->GetItemText(1999).Utf8(), gesendet);
  lesend->SendMessage(WM_COMMAND, zmv::kBefehlSeite1);
  EXPECT_EQ(lesend->GetZMVDocument()->GetCachedMeldeStatus(), ZMVFunc::eGesendet);
  EXPECT_EQ(lesend->GetItemText(1999).Utf8(), gesendet);
  EXPECT_FALSE(view->GetZMVDocument()->IsEditierbar());
}

// A certificate whose message went out at 10.15 names that time in its
// window, opened, refreshed and drawn an hour later and again a minute
// after, not the time it is shown; the window stores no time in the form.
TEST_F(Bereitstellen, ASentCertificateNamesItsSendingTimeHoweverLateItIsShown) {
  objdb::ScopedClock uhr(2021, 4, 20, 11, 20, 0);
  TRef<TZMVFormular> f = DemoFormular(u.Projekt(), {});
  testsupport::SpeichereMeldung(u.Projekt(), f.Get(), {128, "N", PtDateTime(20, 4, 2021, 10, 15, 0)});
  const auto gespeichertGesendet = [&] {
    TRef<TZMVFormular> neu(new TZMVFormular(ZmvFormular::Load(u.Mandant()->GetBase(), f->GetRecord()->GetOid()),
                                            u.Projekt()->GetXMLDefinition()));
    PtDateTime am = PtDateTime::Null();
    EXPECT_EQ(neu->GetGesendetAmInFormular(am), 0);
    return am;
  };
  const PtDateTime vorher = gespeichertGesendet();
  const std::string gesendet = "Meldung gesendet am 20.04.2021 um 10.15.00 Uhr";
  for (const int minute : {20, 21}) {
    objdb::Clock::Set(2021, 4, 20, 11, minute, 0);
    ZMVFormular* view = Oeffne(f.Get());
    ASSERT_NE(view, nullptr);
    view->RefreshAllPages(false, false);
    view->SendMessage(WM_COMMAND, zmv::kBefehlSeite2);
    view->SendMessage(WM_COMMAND, zmv::kBefehlSeite1);
    EXPECT_EQ(view->GetItemText(1999).Utf8(), gesendet);
    CWnd* rahmen = view->GetParent();
    ASSERT_NE(rahmen, nullptr);
    EXPECT_EQ(rahmen->GetWindowText().Utf8(),
              "Allgemeine Angaben - Schmidt, Anna - 3.2021 [ID:110421] – nur lesbar: " + gesendet);
    rahmen->SendMessage(WM_CLOSE);
    EXPECT_EQ(gespeichertGesendet(), vorher);
  }
}

TEST_F(Bereitstellen, TheDemoCertificatesPagesFillFromPayrollAndMasterData) {
  objdb::ScopedClock uhr(2021, 4, 20);
  TRef<TZMVFormular> f = DemoFormular(u.Projekt(), {1295, 1320, 1351, 1352, 1704, 8010, 8011, 8012, 8013, 8014, 1425,
                                                    1426, 1427, 1428});
  ZMVFormular* view = Oeffne(f.Get());
  ASSERT_NE(view, nullptr);
  view->RefreshAllPages(false, false);
  EXPECT_TRUE(u.Meldungen().empty());  // every definition compiles
  const std::map<unsigned, std::string> erwartet = {
      {1295, "01.03.2021"}, {1320, "11.04.2021"},       {1704, "29345672"},
      {1351, "3250,00"},    {1352, "2148,37"},           {8010, "Frau"},
      {8011, "Petra Lohmann"}, {8012, "0231 123456-12"}, {8013, "0231 123456-99"},
      {8014, "lohn@muster-metallbau.de"}, {1425, "Muster Metallbau GmbH"}, {1426, "Hafenstraße 17"},
      {1427, "44139"}, {1428, "Dortmund"}};
  for (const auto& [id, wert] : erwartet) {
    PtString gespeichert;
    (void)f->GetID(id, gespeichert);
    EXPECT_EQ(gespeichert.Utf8(), wert) << id;
  }
  // Every item a catalogue row names lies on one page of the form.
  std::map<UINT, int> seiten;
  for (int s = 1; s <= view->GetSeitenAnzahl(); ++s) {
    view->ShowPage(s);
    for (const auto& item : view->Items())
      if (item->GetDlgCtrlID() >= 1000) {
        EXPECT_TRUE(seiten.emplace(item->GetDlgCtrlID(), s).second) << item->GetDlgCtrlID();
      }
  }
  for (UINT id : {1295u, 1330u, 1349u, 1400u, 1403u, 1669u, 8011u, 1430u}) EXPECT_TRUE(seiten.count(id)) << id;
  EXPECT_EQ(seiten[1351], 2);
  EXPECT_EQ(seiten[1409], 3);
  EXPECT_EQ(seiten[8014], 4);
}

// An entry left is checked at once: a text longer than its record field
// is cut to it, a date or month that does not exist is framed with the
// module's date message; a corrected entry loses the frame.
TEST_F(Bereitstellen, AnEntryLeftIsCutToItsFieldAndAnImpossibleDateIsFramedAtOnce) {
  objdb::ScopedClock uhr(2021, 4, 20);
  TRef<TZMVFormular> f = DemoFormular(u.Projekt(), {});
  ZMVFormular* view = Oeffne(f.Get());
  ASSERT_NE(view, nullptr);
  const auto tippe = [&](UINT id, const std::string& text) {
    view->FindItem(id)->SetItemText(PtString(text));
    view->SendMessage(WM_ZMV_FELDVERLASSEN, id);
    return view->FindItem(id)->GetWindowText().Utf8();
  };
  const auto statuszeile = [&] { return u.Hauptfenster().GetStatusBar()->GetPaneText(0).Utf8(); };

  // The contact's name travels in a field of 30 characters.
  view->SendMessage(WM_COMMAND, zmv::kBefehlSeite4);
  EXPECT_EQ(tippe(8011, std::string(10000, 'x')), std::string(30, 'x'));
  EXPECT_EQ(statuszeile(), "Das Feld nimmt höchstens 30 Zeichen auf; die übrigen 9970 Zeichen wurden abgeschnitten.");
  EXPECT_EQ(tippe(8011, "Petra Lohmann"), "Petra Lohmann");
  EXPECT_EQ(view->FindItem(8011)->m_rahmen, std::nullopt);
  // The pension insurance number travels in no text field: its layout
  // gives its twelve characters, and a pasted text keeps the number.
  view->SendMessage(WM_COMMAND, zmv::kBefehlSeite1);
  EXPECT_EQ(tippe(1298, "12150385S010" + std::string(9988, 'x')), "12150385S010");
  EXPECT_EQ(statuszeile(), "Das Feld nimmt höchstens 12 Zeichen auf; die übrigen 9988 Zeichen wurden abgeschnitten.");
  // The insurer's name and town travel in no record field and their layout
  // gives no length: a line of text is what they hold.
  for (UINT id : {1291u, 1294u}) {
    EXPECT_EQ(tippe(id, std::string(10000, 'k')), std::string(128, 'k'));
    EXPECT_EQ(statuszeile(), "Das Feld nimmt höchstens 128 Zeichen auf; die übrigen 9872 Zeichen wurden abgeschnitten.");
  }

  view->SendMessage(WM_COMMAND, zmv::kBefehlSeite2);
  EXPECT_EQ(tippe(1349, "31.02.2024"), "31.02.2024");
  EXPECT_EQ(statuszeile(), "Das Datum '31.02.2024' ist kein gültiges Datum!");
  EXPECT_EQ(view->FindItem(1349)->m_rahmen, RGB(255, 0, 0));
  EXPECT_EQ(view->GetFehlerFelder(), (std::vector<UINT>{1349}));
  // Kept over a page switch, as the check's frames are.
  view->SendMessage(WM_COMMAND, zmv::kBefehlSeite1);
  view->SendMessage(WM_COMMAND, zmv::kBefehlSeite2);
  EXPECT_EQ(view->FindItem(1349)->m_rahmen, RGB(255, 0, 0));
  EXPECT_EQ(tippe(1349, "29.02.2024"), "29.02.2024");
  EXPECT_EQ(view->FindItem(1349)->m_rahmen, std::nullopt);
  EXPECT_TRUE(view->GetFehlerFelder().empty());
}

}  // namespace
