/*
 * Drives the proposal list dialog against a demo client and checks the query it builds, the rows
 * it shows and the values it changes in the payroll data. Each test opens the dialog through one
 * fixture helper, which moves it to March 2021 and then runs the test's steps inside the modal
 * call. The steps press buttons by sending WM_COMMAND or call the dialog directly, then read the
 * query's parameters and the grid's cells back as plain strings. Fixture state carries over
 * between steps, so their order matters: a mode, month or typed client set early still applies to
 * later checks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bbase/zmvdata.h"
#include "bbase/zmvfunc.h"
#include "dialogs/zmvvorschlagslistedlg.h"
#include "formspeicher/zmvformular.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularset.h"
#include "hostdienst/lohngui.h"
#include "objdb/ptbase.h"
#include "prjzmvip/tzmvproject.h"
#include "protokern/protokern.h"
#include "src/zmvapp.h"
#include "support/uzmvumgebung.h"
#include "trq/rqxml.h"
#include "trq/tmandant.h"

namespace {

using testsupport::UzmvUmgebung;

// The demo client's proposal list as the new-form dialog opens it, with the
// user's right on income certificates.
class Vorschlagsliste : public ::testing::Test {
 protected:
  // The client is set before its data is fetched into m_daten, which the dialogs and Grund use.
  // The checks are EXPECT, since the ASSERT macros return from the function and cannot be used in
  // a constructor. The right is granted for client 1001 alone, which the test with client 4711
  // relies on.
  Vorschlagsliste() {
    u.App()->SetMandant(&u.Satz());
    EXPECT_EQ(u.Projekt()->GetZMVData(m_daten.Out()), 0);
    EXPECT_EQ(protokern::SetzeRecht(GetCurrentRQManager()->GetGlobalBase(), testsupport::kZmvBenutzer, 1001,
                                    PtString("Lohn"), PtString("4003")),
              0);
  }
  // A failing ASSERT leaves only this helper; the calling test runs on with the failure recorded.
  void Sql(const std::string& sql) { ASSERT_EQ(PtStatement(*u.Mandant()->GetBase(), sql).Run(), 0) << sql; }
  // Opens the dialog, sets it to March 2021 and runs the test's steps.
  int Oeffne(int antwort, std::function<void(ZMVVorschlagslisteDlg&)> schritte) {
    ZMVVorschlagslisteDlg dlg(&u.Hauptfenster(), u.Mandant(), m_daten.Get());
    // The answer has to be registered before DoModal, which runs the steps while dlg is still
    // alive; the lambdas hold it by reference.
    mfc::Umgebung::Get().SetzeAntwort("ZMVVorschlagslisteDlg", {antwort, {}, [&](CDialog&) {
      const TMonatJahr ziel(PtDate(1, 3, 2021));
      // Steps from whatever month the dialog opens with to March 2021, so the tests don't depend
      // on the current date. Opened in November 2020 this gives 12 + 3 - 11 = 4 steps forward, in
      // May 2021 it gives 0 + 3 - 5 = -2.
      dlg.Schritt((2021 - dlg.GetMonat().GetDate().Year()) * 12 + 3 - dlg.GetMonat().GetDate().Month());
      ASSERT_EQ(dlg.GetMonat(), ziel);
      schritte(dlg);
    }});
    return dlg.DoModal();
  }
  // Reads the root's direct children named "parameter" in document order, each as "name=text". A
  // dialog without a query yields an empty list.
  static std::vector<std::string> Parameter(const ZMVVorschlagslisteDlg& dlg) {
    std::vector<std::string> out;
    const RQXMLItem* wurzel = dlg.GetAbfrage() ? dlg.GetAbfrage()->GetRoot() : nullptr;
    for (int i = 0; wurzel && i < wurzel->GetCount(); ++i)
      if (const RQXMLItem* p = wurzel->GetItem(i); p->GetName() == "parameter")
        out.push_back(p->GetParam("name").Utf8() + "=" + p->GetText().Utf8());
    return out;
  }
  static std::vector<std::string> Zeilen(const ZMVVorschlagslisteDlg& dlg) {
    std::vector<std::string> out;
    const BGridLinkData* link = dlg.GetGrid()->GetDataLink();
    // Row 0 holds the headers, so the data starts at row 1; likewise the cells are read from
    // column 1.
    for (int r = 1; r < link->GetRowCount(); ++r) {
      std::string zeile;
      for (int c = 1; c <= 5; ++c) zeile += (c > 1 ? "|" : "") + link->GetValue(r, c).Utf8();
      out.push_back(zeile);
    }
    return out;
  }
  // A lookup that fails gives "(keiner)", so a reason that was cleared, "", can be told from one
  // that isn't found. The month serves as both start and end of the period asked for.
  PtString Grund(unsigned long key, const PtDate& monat = PtDate(1, 3, 2021)) {
    TVariant v;
    return m_daten->GetWert(2, key, PtString("EELMeldungGrund"), monat, monat, v, 1) == 0
               ? v.AsString()
               : PtString("(keiner)");
  }
  // Declared before m_daten, so the environment is built first and destroyed last, after the
  // reference to its data is gone.
  UzmvUmgebung u;
  TRef<ZMVData> m_daten;
};

// One dialog goes through month, previous month, year, next year and a typed client, each step
// starting from the state the last one left.
TEST_F(Vorschlagsliste, TheQueryOfTheMonthOrTheYearListsThePayrollsProposals) {
  Oeffne(IDCANCEL, [&](ZMVVorschlagslisteDlg& dlg) {
    EXPECT_EQ(dlg.GetWindowText().Utf8(), "Vorschlagsliste EEL");
    EXPECT_FALSE(dlg.IsJahr());
    EXPECT_EQ(Parameter(dlg), (std::vector<std::string>{"Monat_von=03.2021", "Monat_bis=03.2021"}));
    const BGridLinkData* link = dlg.GetGrid()->GetDataLink();
    std::vector<std::string> kopf;
    for (int c = 1; c <= 5; ++c) kopf.push_back(link->GetValue(0, c).Utf8());
    EXPECT_EQ(kopf, (std::vector<std::string>{"AN-Nr.", "AN Name", "Formular", "FZ von", "FZ bis"}));
    EXPECT_EQ(Zeilen(dlg), (std::vector<std::string>{
                               "1|Schmidt, Anna|Entgeltbescheinigung Krankengeld|01.03.2021|14.04.2021"}));
    EXPECT_EQ(dlg.GetItemText(ZMVVorschlagslisteDlg::kMonat).Utf8(), "03.2021");
    EXPECT_FALSE(dlg.FindItem(ZMVVorschlagslisteDlg::kJahrFeld)->IsWindowEnabled());
    // February: the sick child's absence of January and February.
    dlg.SendMessage(WM_COMMAND, (static_cast<WPARAM>(BN_CLICKED) << 16) | ZMVVorschlagslisteDlg::kMonatZurueck, 0);
    EXPECT_EQ(Parameter(dlg), (std::vector<std::string>{"Monat_von=02.2021", "Monat_bis=02.2021"}));
    ASSERT_EQ(Zeilen(dlg).size(), 1u);
    // The separator is compared too, so a number such as 30 would not pass for 3.
    EXPECT_EQ(Zeilen(dlg).front().substr(0, 2), "3|");
    // The year: January to December; stepping changes the year only.
    dlg.SendMessage(WM_COMMAND, (static_cast<WPARAM>(BN_CLICKED) << 16) | ZMVVorschlagslisteDlg::kJahrModus, 0);
    EXPECT_TRUE(dlg.IsJahr());
    EXPECT_TRUE(dlg.FindItem(ZMVVorschlagslisteDlg::kJahrFeld)->IsWindowEnabled());
    EXPECT_FALSE(dlg.FindItem(ZMVVorschlagslisteDlg::kMonat)->IsWindowEnabled());
    dlg.SetItemText(ZMVVorschlagslisteDlg::kJahrFeld, PtString("2021"));
    // Setting the text does not send the focus message by itself, so it is sent by hand. The
    // notification code goes in the high word of wParam, the control's id in the low word.
    dlg.SendMessage(WM_COMMAND, (static_cast<WPARAM>(EN_KILLFOCUS) << 16) | ZMVVorschlagslisteDlg::kJahrFeld, 0);
    EXPECT_EQ(Parameter(dlg), (std::vector<std::string>{"Monat_von=01.2021", "Monat_bis=12.2021"}));
    // Anna Schmidt's absence listed in March and April once; Elif Öztürk's
    // sick child in January and February.
    EXPECT_EQ(Zeilen(dlg), (std::vector<std::string>{
                               "1|Schmidt, Anna|Entgeltbescheinigung Krankengeld|01.03.2021|14.04.2021",
                               "3|Öztürk, Elif|Entgeltbescheinigung Kinderpflege-Krankengeld|28.01.2021|03.02.2021"}));
    dlg.SendMessage(WM_COMMAND, (static_cast<WPARAM>(BN_CLICKED) << 16) | ZMVVorschlagslisteDlg::kJahrVor, 0);
    EXPECT_EQ(Parameter(dlg), (std::vector<std::string>{"Monat_von=01.2022", "Monat_bis=12.2022"}));
    // Still February 2021 from the step back in month mode: the year's step to 2022 leaves the
    // month alone.
    EXPECT_EQ(dlg.GetMonat(), TMonatJahr(PtDate(1, 2, 2021)));
    // A client typed: sent along.
    dlg.SetItemText(ZMVVorschlagslisteDlg::kText, PtString("1001"));
    // In year mode this steps from 2022 back to 2021 and builds the query again, now with the
    // client, so both absences of 2021 are listed once more.
    dlg.Schritt(-1);
    EXPECT_EQ(Parameter(dlg).back(), "Selektionen@Mandant=1001");
    EXPECT_EQ(Zeilen(dlg).size(), 2u);
  });
  // The preset is the client's option from now on.
  ZMVVorschlagslisteDlg wieder(&u.Hauptfenster(), u.Mandant(), m_daten.Get());
  // Holds although the first dialog ended with IDCANCEL: switching the mode is kept without
  // confirming the dialog.
  EXPECT_TRUE(wieder.IsJahrVoreinstellung());
}

// Anna Schmidt's certificate of her absence is made through the payroll's
// link, not from the list: the absence has its certificate (the payroll
// notes it there) and is proposed no more, in its month nor in the year.
TEST_F(Vorschlagsliste, AnAbsenceWithItsCertificateMadeIsNotProposed) {
  PtStringCSet link;
  for (const char* t : {"Action=X", "FormId=1101", "BeschMonat=01.02.2021", "LArbTag=26.02.2021",
                        "FehlzBeginn=01.03.2021", "FehlzEnde=14.04.2021", "PerNr=1", "LfdNr=0", "Name=Schmidt",
                        "Vorname=Anna", "sID=100001", "AbrMonat=01.03.2021"})
    link.Add(PtString(t));
  // Prepared before HandleLink, so that the period dialog opened on the way is confirmed.
  mfc::Umgebung::Get().SetzeAntwort("ZMVENTGELT1ZeitrDlg", {IDOK, {}, nullptr});
  EXPECT_EQ(u.App()->HandleLink(&u.Satz(), &u.Hauptfenster(), link), 0);
  ASSERT_EQ(u.App()->GetFensterListe().size(), 1u) << ::testing::PrintToString(u.Meldungen());
  Oeffne(IDCANCEL, [&](ZMVVorschlagslisteDlg& dlg) {
    // March would otherwise list employee 1, whose absence began on 1 March.
    EXPECT_TRUE(Zeilen(dlg).empty());
    dlg.SendMessage(WM_COMMAND, (static_cast<WPARAM>(BN_CLICKED) << 16) | ZMVVorschlagslisteDlg::kJahrModus, 0);
    dlg.SetItemText(ZMVVorschlagslisteDlg::kJahrFeld, PtString("2021"));
    dlg.SendMessage(WM_COMMAND, (static_cast<WPARAM>(EN_KILLFOCUS) << 16) | ZMVVorschlagslisteDlg::kJahrFeld, 0);
    EXPECT_EQ(Zeilen(dlg), (std::vector<std::string>{
                               "3|Öztürk, Elif|Entgeltbescheinigung Kinderpflege-Krankengeld|28.01.2021|03.02.2021"}));
  });
}

TEST_F(Vorschlagsliste, AClientWithoutRightListsNothing) {
  Oeffne(IDCANCEL, [&](ZMVVorschlagslisteDlg& dlg) {
    ASSERT_EQ(Zeilen(dlg).size(), 1u);
    u.Meldungen();
    dlg.SetItemText(ZMVVorschlagslisteDlg::kText, PtString("4711"));
    // A step of zero keeps the month but runs the query again with the client just typed.
    dlg.Schritt(0);
    EXPECT_TRUE(Zeilen(dlg).empty());
    EXPECT_EQ(u.m_display.m_shown.size(), 1u);
  });
}

TEST_F(Vorschlagsliste, HeadersSortTheQueryAndRemovingClearsTheReason) {
  // Gives employee 2 a reason from 1 March to 30 April, which adds a second proposal to March. It
  // must be stored before the dialog opens and queries.
  Sql("INSERT INTO lohn_wert(lohn_typ, schluessel, name, idx, von, bis, art, wert) VALUES "
      "(2, 2, 'EELMeldungGrund', 1, '20210301', '20210430', 2, '01')");
  Oeffne(IDCANCEL, [&](ZMVVorschlagslisteDlg& dlg) {
    ASSERT_EQ(Zeilen(dlg).size(), 2u);
    // Column 4 ascending: by the absence's start alone.
    dlg.GetGrid()->KlickeKopf(4, false);
    const RQXMLItem* option = dlg.GetAbfrage()->GetRoot()->QuerySubItem(PtString("sortoption"));
    ASSERT_NE(option, nullptr);
    EXPECT_EQ(option->GetParam("col").Utf8(), "FehlzeitVon");
    EXPECT_EQ(option->GetParam("sortierung").Utf8(), "Aufsteigend");
    EXPECT_EQ(Zeilen(dlg).front().substr(0, 2), "1|");
    // Column 2 descending: Weber first.
    dlg.GetGrid()->KlickeKopf(2, true);
    EXPECT_EQ(Zeilen(dlg).front().substr(0, 2), "2|");
    // Column 6 only redraws.
    const RQXMLTree* vorher = dlg.GetAbfrage();
    const int gezeichnet = dlg.GetGrid()->GetRedrawCount();
    dlg.GetGrid()->KlickeKopf(6, false);
    EXPECT_EQ(dlg.GetAbfrage(), vorher);
    EXPECT_EQ(dlg.GetGrid()->GetRedrawCount(), gezeichnet + 1);

    // Removing Weber's proposal after the question clears his reason.
    dlg.GetGrid()->SelectRows({1});
    // The answer must be queued first, as the question comes up while the message is being
    // handled.
    u.m_display.QueueAnswer(IDYES);
    dlg.SendMessage(WM_COMMAND, (static_cast<WPARAM>(BN_CLICKED) << 16) | ZMVVorschlagslisteDlg::kEntfernen, 0);
    EXPECT_EQ(Zeilen(dlg).size(), 1u);
    EXPECT_EQ(Grund(2).Utf8(), "");
    EXPECT_EQ(Grund(1).Utf8(), "01");
    // A refused write keeps the row.
    Sql("CREATE TRIGGER sperre BEFORE UPDATE ON lohn_wert WHEN NEW.name = 'EELMeldungGrund' "
        "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END");
    // The entry is used again after the refused removal, so a failed attempt must leave it in the
    // list.
    auto* eintrag = static_cast<RQXMLItem*>(dlg.GetVorschlaege().GetAt(0));
    EXPECT_FALSE(dlg.EntferneVorschlag(eintrag));
    EXPECT_EQ(Zeilen(dlg).size(), 1u);
    EXPECT_EQ(mfc::Umgebung::Get().m_boxes.back().text.Utf8(), "Der Vorschlag konnte nicht entfernt werden.");
    Sql("DROP TRIGGER sperre");
    // The only proposal gone: no rows.
    EXPECT_TRUE(dlg.EntferneVorschlag(eintrag));
    EXPECT_TRUE(Zeilen(dlg).empty());
  });
  EXPECT_EQ(Grund(1).Utf8(), "");
}

// The absences of the stored sick-child certificates, "von-bis" each.
std::vector<std::string> VorschlagKinderpflege(UzmvUmgebung& u) {
  ZmvFormularQuery query;
  query.Setm_ArbeitnehmerID(120221);
  ZmvFormularIndirectLSet liste;
  EXPECT_EQ(ZmvFormularAllSet(u.Mandant()->GetBase()).Query(query, liste), 0);
  std::vector<std::string> out;
  for (const auto& satz : liste.Records()) {
    TRef<TZMVFormular> f(new TZMVFormular(satz, u.Projekt()->GetXMLDefinition()));
    PtString art, nr, kennz;
    PtDate beginn, monat, lArbTag, ende, erstes;
    f->GetFehlzeitDaten(art, beginn, monat, lArbTag, ende, nr, kennz, erstes);
    out.push_back(beginn.ToString().Utf8() + "-" + ende.ToString().Utf8());
  }
  std::sort(out.begin(), out.end());
  return out;
}

TEST_F(Vorschlagsliste, ASickChildsAbsenceIntoTheNextMonthIsTakenOverAsTwoCertificates) {
  // Elif Öztürk's proposal of February: her sick child's absence from 28
  // January to 3 February, its certificate month "01.2021".
  const int monate = ZMVFunc::GetAnzMonate();
  mfc::Umgebung::Get().SetzeAntwort("ZMVENTGELT2ZeitrDlg", {IDOK, {}, nullptr});
  // The list closes after the take-over.
  EXPECT_EQ(Oeffne(IDCANCEL,
                   [&](ZMVVorschlagslisteDlg& dlg) {
                     dlg.Schritt(-1);  // February
                     ASSERT_EQ(Zeilen(dlg).size(), 1u);
                     dlg.GetGrid()->SelectRows({1});
                     dlg.SendMessage(WM_COMMAND, (static_cast<WPARAM>(BN_CLICKED) << 16) | IDOK, 0);
                   }),
            IDOK);
  // One certificate per month; the proposal goes after both.
  EXPECT_EQ(VorschlagKinderpflege(u), (std::vector<std::string>{"01.02.2021-03.02.2021", "28.01.2021-31.01.2021"}))
      << ::testing::PrintToString(u.Meldungen());
  // Asked for February, the month the proposal was listed in, rather than the default March. The
  // value is still found but empty.
  EXPECT_EQ(Grund(3, PtDate(1, 2, 2021)).Utf8(), "");
  // The take-over must leave this global number of months as it was before.
  EXPECT_EQ(ZMVFunc::GetAnzMonate(), monate);
}

}  // namespace
