/*
 * Checks the dialog that keeps a client's default data for the earnings survey, along with the
 * pickers that fill it for statistical office and economic sector. The tests store a complete
 * record, run the dialog through a scripted answer and then compare the shown items, the message
 * boxes and the record read back. Accepting writes the record first and checks it afterwards, so a
 * faulty value is already stored when the question appears. The visible wage agreement items
 * depend on the year set in ZMVFunc, which the fixture sets and restores.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "bbase/zmvfunc.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/zmvmandantendaten.h"
#include "src/zmvapp.h"
#include "statistics/zmvfaauswahldlg.h"
#include "statistics/zmvfastamdatdlg.h"
#include "statistics/zmvmandantenstamm.h"
#include "statistics/zmvstatamtdlg.h"
#include "statistics/zmvstatimpwidlg.h"
#include "support/uzmvumgebung.h"
#include "mandantenstamm.h"
#include "trq/tmandant.h"

namespace {

using testsupport::UzmvUmgebung;

using testsupport::Stammdaten;

void Schreibe(const ZMVMandantenDaten& d) { testsupport::SchreibeStammdaten(d); }

// A record that passes every check.
ZMVMandantenDaten Vollstaendig() {
  // The tests change single fields of this record, so an error reported later comes from the
  // changed field. The second address line and the recipient's address are left unset, which lets
  // the picker test see them being filled.
  ZMVMandantenDaten d;
  d.m_Betriebsnummer = "876543214";
  d.m_Wirtschaftszweig = "Herstellung von Metallerzeugnissen";
  d.m_Tarifbindung1 = 1;
  d.m_Mindestlohnbranche2 = 1;
  d.m_Absender1 = "Muster Metallbau GmbH";
  d.m_Absender3 = "Hafenstraße 17a";
  d.m_AbsenderPLZ = "44139";
  d.m_AbsenderOrt = "Dortmund";
  d.m_Text1330 = "Nordrhein-Westfalen";
  d.m_BerichtsempfaengerKennung = "05";
  return d;
}

// Setting the check mark alone does not trigger the dialog's click handling, so the message is
// sent as well. The notification code goes into the high word of WPARAM and the item's id into the
// low word.
void Klicke(ZMVFAStamdatDlg& d, UINT id) {
  d.SetCheck(id, 1);
  d.SendMessage(WM_COMMAND, (static_cast<WPARAM>(BN_CLICKED) << 16) | id);
}

class FAStamdat : public ::testing::Test {
 protected:
  FAStamdat() : u({"Lohn", "ZMV"}) {
    u.App()->SetMandant(&u.Satz());
    mfc::Umgebung::Get().m_boxes.clear();
    ZMVFunc::Use2012(2021);
  }
  ~FAStamdat() override { ZMVFunc::Use2012(2021); }
  // Hands out the collected boxes and empties the collection, so that a loop can count the boxes
  // of each case separately.
  std::vector<mfc::MessageBoxEintrag> Boxen() {
    auto b = mfc::Umgebung::Get().m_boxes;
    mfc::Umgebung::Get().m_boxes.clear();
    return b;
  }
  UzmvUmgebung u;
};

// Items 10712 and 10713 are yes and no for the wage agreement, 10714 to 10716 the three minimum
// wage answers. Within each group a click clears the others, while marks set without a click stay
// side by side until then.
TEST_F(FAStamdat, TheWageAgreementBoxesFollowThe2012RuleAndExcludeEachOther) {
  ZMVMandantenDaten d = Vollstaendig();
  d.m_Tarifbindung2 = 1;  // both answers stored: "yes" is shown
  d.m_Mindestlohnbranche2 = 0;
  d.m_Mindestlohnbranche3 = 1;
  Schreibe(d);
  std::vector<int> haken, sichtbar;
  std::vector<int> nachKlick;
  mfc::Umgebung::Get().SetzeAntwort(
      "ZMVFAStamdatDlg", {IDOK, {}, [&](CDialog& dlg) {
                            auto& m = static_cast<ZMVFAStamdatDlg&>(dlg);
                            EXPECT_EQ(m.GetWindowText().Utf8(), "Vorbelegung Verdiensterhebung");
                            for (UINT id : {10712u, 10713u, 10714u, 10715u, 10716u}) haken.push_back(m.GetCheck(id));
                            // The first four belong to the rule from 2012 on, the last two to the
                            // older free text. The same list is read again for 2011 and must come
                            // out exactly reversed.
                            for (UINT id : {10712u, 10716u, 23131u, 23132u, 23133u, 10088u})
                              sichtbar.push_back(m.FindItem(id)->IsWindowVisible() ? 1 : 0);
                            // 10716 clears 10714 and 10715; 10713 clears 10712.
                            m.SetCheck(10714, 1);
                            m.SetCheck(10715, 1);
                            Klicke(m, 10716);
                            Klicke(m, 10713);
                            for (UINT id : {10712u, 10713u, 10714u, 10715u, 10716u}) nachKlick.push_back(m.GetCheck(id));
                            // Goes back to "yes", which clears "no". The record began with both
                            // answers set and is stored with only the first.
                            Klicke(m, 10712);
                          }});
  {
    ZMVFAStamdatDlg dlg(&u.Hauptfenster(), 1001);
    ASSERT_EQ(dlg.DoModal(), IDOK);
  }
  EXPECT_EQ(haken, (std::vector<int>{1, 0, 0, 0, 1}));
  EXPECT_EQ(sichtbar, (std::vector<int>{1, 1, 1, 1, 0, 0}));
  EXPECT_EQ(nachKlick, (std::vector<int>{0, 1, 0, 0, 1}));
  const ZMVMandantenDaten s = Stammdaten();
  EXPECT_EQ((std::vector<int>{s.m_Tarifbindung1, s.m_Tarifbindung2, s.m_Mindestlohnbranche1, s.m_Mindestlohnbranche2,
                              s.m_Mindestlohnbranche3}),
            (std::vector<int>{1, 0, 0, 0, 1}));
  EXPECT_TRUE(Boxen().empty());

  // Before 2012 the answer is a text.
  ZMVFunc::Use2012(2011);
  std::vector<int> alt;
  mfc::Umgebung::Get().SetzeAntwort("ZMVFAStamdatDlg",
                                    {IDOK, {{10088, PtString("Tarifvertrag Metall NRW")}}, [&](CDialog& dlg) {
                                       auto& m = static_cast<ZMVFAStamdatDlg&>(dlg);
                                       for (UINT id : {10712u, 10716u, 23131u, 23132u, 23133u, 10088u})
                                         alt.push_back(m.FindItem(id)->IsWindowVisible() ? 1 : 0);
                                     }});
  {
    ZMVFAStamdatDlg dlg(&u.Hauptfenster(), 1001);
    ASSERT_EQ(dlg.DoModal(), IDOK);
  }
  EXPECT_EQ(alt, (std::vector<int>{0, 0, 0, 0, 1, 1}));
  EXPECT_EQ(Stammdaten().m_Tarifregelung.Utf8(), "Tarifvertrag Metall NRW");
}

// Each case overwrites one item of a valid record. House numbers may have four digits but not
// five, and the recipient's id "055" is too long where "05" passes. An empty contact or sector is
// accepted.
TEST_F(FAStamdat, TheRecordIsCheckedAgainstTheSurveyDocumentAfterItIsWritten) {
  Schreibe(Vollstaendig());
  struct Fall {
    const char* name;
    UINT item;
    const char* wert;
    const char* fehler;  // part of the error text; none: passes
  } faelle[] = {
      {"empty contact", 10081, "", nullptr},
      {"house number of four", 10163, "Hafenstraße 1234", nullptr},
      {"house number of five", 10163, "Hafenstraße 12345", "Berichtspflichtiger"},
      {"recipient of three", 10212, "055", "Bundesland/ID"},
      {"no sector: the document of 2012 leaves it out", 10087, "", nullptr},
  };
  for (const Fall& f : faelle) {
    // No keeps the dialog open; the values are written all the same.
    if (f.fehler) u.m_display.QueueAnswer(IDNO);
    mfc::Umgebung::Get().SetzeAntwort("ZMVFAStamdatDlg", {IDOK, {{f.item, PtString(f.wert)}}, {}});
    ZMVFAStamdatDlg dlg(&u.Hauptfenster(), 1001);
    // No keeps the dialog open after the scripted OK, so the run ends in IDCANCEL. The stored
    // value is compared further down all the same.
    EXPECT_EQ(dlg.DoModal(), f.fehler ? IDCANCEL : IDOK) << f.name;
    const auto boxen = Boxen();
    if (!f.fehler) {
      EXPECT_TRUE(boxen.empty()) << f.name << ": " << (boxen.empty() ? "" : boxen[0].text.Utf8());
    } else {
      ASSERT_EQ(boxen.size(), 1u) << f.name;
      EXPECT_EQ(boxen[0].caption.Utf8(), "KORVANE - Fehlerhinweis");
      // The low four bits of the box type hold the button set; the mask removes the icon and
      // default button flags.
      EXPECT_EQ(boxen[0].type & 0xF, MB_YESNO);
      const std::string text = boxen[0].text.Utf8();
      EXPECT_TRUE(text.starts_with("[1] ")) << text;
      EXPECT_NE(text.find(f.fehler), std::string::npos) << text;
      EXPECT_TRUE(text.ends_with("\n\nWollen Sie fortfahren ohne die Fehler zu korrigieren?")) << text;
    }
    const ZMVMandantenDaten s = Stammdaten();
    const PtString gespeichert = f.item == 10081   ? s.m_Ansprechpartner
                                 : f.item == 10163 ? s.m_Absender3
                                 : f.item == 10212 ? s.m_BerichtsempfaengerKennung
                                                   : s.m_Wirtschaftszweig;
    EXPECT_EQ(gespeichert.Utf8(), f.wert) << f.name;
    // The faulty value was really stored, so the next case needs a fresh valid record, or it would
    // report this error too.
    Schreibe(Vollstaendig());
  }
  // Yes takes the record with its errors.
  u.m_display.QueueAnswer(IDYES);
  mfc::Umgebung::Get().SetzeAntwort("ZMVFAStamdatDlg", {IDOK, {{10212, PtString("055")}}, {}});
  ZMVFAStamdatDlg ja(&u.Hauptfenster(), 1001);
  EXPECT_EQ(ja.DoModal(), IDOK);
  EXPECT_EQ(Boxen().size(), 1u);
}

TEST_F(FAStamdat, ThePickersFillTheirItems) {
  Schreibe(Vollstaendig());
  std::vector<std::string> amt, anschrift;
  std::string zweig;
  // Answers for the inner dialogs have to be registered before the outer one runs, since its
  // buttons open them from within the callback.
  mfc::Umgebung::Get().SetzeAntwort("ZMVStatAmtDlg", {IDOK, {}, [](CDialog& d) {
                                                       static_cast<ZMVStatAmtDlg&>(d).GetGrid()->KlickeZeile(5);
                                                     }});
  mfc::Umgebung::Get().SetzeAntwort("ZMVStatImpWiDlg", {IDOK, {}, [](CDialog& d) {
                                                         static_cast<ZMVStatImpWiDlg&>(d).GetGrid()->KlickeZeile(5);
                                                       }});
  mfc::Umgebung::Get().SetzeAntwort(
      "ZMVFAStamdatDlg", {IDCANCEL, {}, [&](CDialog& d) {
                            auto& m = static_cast<ZMVFAStamdatDlg&>(d);
                            m.SendMessage(WM_COMMAND, (static_cast<WPARAM>(BN_CLICKED) << 16) | 10131);
                            // Row 5 of the office list fills seven items at once: the two name
                            // lines, the address, the state and its id.
                            for (UINT id : {10089u, 10091u, 10092u, 10094u, 10095u, 10211u, 10212u})
                              amt.push_back(m.GetItemText(id).Utf8());
                            m.SendMessage(WM_COMMAND, (static_cast<WPARAM>(BN_CLICKED) << 16) | 10351);
                            zweig = m.GetItemText(10087).Utf8();
                            // This button opens no picker but takes the address from the client
                            // itself. "Werk Hafen" in the result proves it, as the stored record
                            // has no second address line.
                            m.SendMessage(WM_COMMAND, (static_cast<WPARAM>(BN_CLICKED) << 16) | 10141);
                            for (UINT id : {10161u, 10162u, 10163u, 10146u, 10147u})
                              anschrift.push_back(m.GetItemText(id).Utf8());
                          }});
  ZMVFAStamdatDlg dlg(&u.Hauptfenster(), 1001);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(amt, (std::vector<std::string>{"Information und Technik Nordrhein-Westfalen", "Statistisches Landesamt",
                                           "Postfach", "40221", "Düsseldorf", "Nordrhein-Westfalen", "05"}));
  EXPECT_EQ(zweig, "Herstellung von Ausbauelementen aus Metall");
  EXPECT_EQ(anschrift, (std::vector<std::string>{"Muster Metallbau GmbH", "Werk Hafen", "Hafenstraße 17a", "44139",
                                                "Dortmund"}));
  // Cancelled: nothing stored.
  EXPECT_EQ(Stammdaten().m_Empfaenger1.Utf8(), "");
}

// The master data dialog is opened from within the running selection. The first call shows client
// 1001; after a search without a hit there is no current client, so the second call ends in a
// message and the counter stays at 1.
TEST_F(FAStamdat, TheChoiceOpensItForTheCurrentClient) {
  Schreibe(Vollstaendig());
  int geoeffnet = 0;
  mfc::Umgebung::Get().SetzeAntwort("ZMVFAStamdatDlg", {IDCANCEL, {}, [&](CDialog& d) {
                                                          ++geoeffnet;
                                                          EXPECT_EQ(static_cast<ZMVFAStamdatDlg&>(d).GetItemText(10086).Utf8(),
                                                                    "876543214");
                                                        }});
  mfc::Umgebung::Get().SetzeAntwort("ZMVFAAuswahlDlg", {IDCANCEL, {}, [](CDialog& d) {
                                                          auto& dlg = static_cast<ZMVFAAuswahlDlg&>(d);
                                                          dlg.OnStammdaten();
                                                          // Without a client in the list: a message.
                                                          dlg.SetItemText(ZMVFAAuswahlDlg::kSuche, PtString("Niemand"));
                                                          dlg.OnSuchen();
                                                          dlg.OnStammdaten();
                                                        }});
  ZMVFAAuswahlDlg dlg(&u.Hauptfenster(), 4621, PtDate(1, 5, 2021), u.Mandant(), true);
  (void)dlg.DoModal();
  EXPECT_EQ(geoeffnet, 1);
  const auto boxen = Boxen();
  ASSERT_EQ(boxen.size(), 1u);
  EXPECT_EQ(boxen[0].text.Utf8(), "Bitte wählen Sie den Mandanten aus für die Sie die Stammdaten festlegen wollen!");
}

// Loading and filtering work without showing the dialog, so the first part calls them directly.
// GetAlle keeps all 33 loaded entries, while GetGezeigt points to those that pass the filter.
TEST_F(FAStamdat, TheSectorPickerFindsAnyCaseShowsNeighboursOnceAndSortsBack) {
  ZMVStatImpWiDlg dlg(nullptr);
  ASSERT_EQ(dlg.LoadWirtschaftszweige(), 0);
  ASSERT_EQ(dlg.GetAlle().size(), 33u);
  const auto gezeigt = [&] {
    std::vector<std::string> t;
    for (const PtString* e : dlg.GetGezeigt()) t.push_back(e->Utf8());
    return t;
  };
  dlg.ApplyFilter(false, PtString("bau"));
  const std::vector<std::string> bau = gezeigt();
  ASSERT_GE(bau.size(), 4u);
  // The search text may stand anywhere in the name and in any case. The order is not alphabetical,
  // or an entry beginning with "Bau" would come before this one.
  EXPECT_EQ(bau[0], "Stahl- und Leichtmetallbau");
  EXPECT_NE(std::find(bau.begin(), bau.end(), "BAUGEWERBE"), bau.end());
  EXPECT_NE(std::find(bau.begin(), bau.end(), "Baugewerbe"), bau.end());
  EXPECT_EQ(std::count(bau.begin(), bau.end(), "Vermietung von Baumaschinen und -geräten mit Bedienungspersonal"), 1);
  // An empty text lets everything through, and true reverses the order. Equal entries are merged
  // only when they are neighbours, so 33 become 32, while "BAUGEWERBE" and "Baugewerbe" differ in
  // case and both remain.
  dlg.ApplyFilter(true, PtString());
  const std::vector<std::string> rueck = gezeigt();
  ASSERT_EQ(rueck.size(), 32u);  // the two equal neighbours once
  EXPECT_EQ(rueck.front(), "HANDEL; INSTANDHALTUNG UND REPARATUR VON KRAFTFAHRZEUGEN UND GEBRAUCHSGÜTERN");
  EXPECT_EQ(rueck.back(), "VERARBEITENDES GEWERBE");
  EXPECT_TRUE(Boxen().empty());

  // In the dialog: the search field, a sort by the head, the chosen row.
  std::string gewaehlt;
  mfc::Umgebung::Get().SetzeAntwort("ZMVStatImpWiDlg",
                                    {IDOK, {{ZMVStatImpWiDlg::kSuche, PtString("wasser")}}, [&](CDialog& d) {
                                       auto& m = static_cast<ZMVStatImpWiDlg&>(d);
                                       EXPECT_EQ(m.GetWindowText().Utf8(), "Wirtschaftszweige");
                                       // The script puts the text into the field before this
                                       // callback, but the list is not filtered by that; Enter
                                       // starts the search, and 1 confirms it.
                                       EXPECT_EQ(m.MeldeItem(ZMVStatImpWiDlg::kSuche, 13), 1);
                                       // Descending: the later match first.
                                       m.GetGrid()->KlickeKopf(1, true);
                                       m.GetGrid()->KlickeZeile(2);
                                     }});
  ZMVStatImpWiDlg wahl(&u.Hauptfenster());
  ASSERT_EQ(wahl.DoModal(), IDOK);
  EXPECT_EQ(wahl.GetWirtschaftszweig().Utf8(), "Wasserbau");
}

TEST_F(FAStamdat, AMissingSectorFileIsNamed) {
  // Removed before the load, which is when the file is read. The expected outcome is a distinct
  // return code, one message with the full path and an empty list.
  std::filesystem::remove(u.Demo().Ordner() + "/allerlei/import/zmv/WZ2003-Gliederung.csv");
  ZMVStatImpWiDlg dlg(nullptr);
  EXPECT_EQ(dlg.LoadWirtschaftszweige(), ZMVStatImpWiDlg::kDateiFehlt);
  const auto boxen = Boxen();
  ASSERT_EQ(boxen.size(), 1u);
  EXPECT_EQ(boxen[0].text.Utf8(), "Import File nicht gefunden " + ZMVStatImpWiDlg::Dateipfad());
  EXPECT_TRUE(dlg.GetAlle().empty());
}

}  // namespace
