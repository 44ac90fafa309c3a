/*
 * Opens the stock manager for stored forms through the application's tree command and checks what
 * a user would see and change there. A test stores forms in the demo client and registers a
 * callback as the scripted answer of the dialog. That callback runs while the dialog is open,
 * chooses entries, clicks buttons and compares grid cells, boxes and filter state. What remains is
 * then read from the database, the payroll data or the list of print jobs. Scripted answers must
 * be registered before the dialog they belong to opens, and the shared box and print lists are
 * cleared before a check that counts their entries.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bbase/zmvauftrag.h"
#include "bbase/zmvdata.h"
#include "dialogs/zmvbestandsmanagerdlg.h"
#include "dialogs/zmvpersfilterdlg.h"
#include "fiskalkit/fiskalkit.h"
#include "formzmv/tzmvformular.h"
#include "formzmv/tzmvformularset.h"
#include "objdb/ptbase.h"
#include "prjzmvip/tzmvproject.h"
#include "protokern/protokern.h"
#include "src/zmvapp.h"
#include "basis/zmvdienste.h"
#include "support/demodaten.h"
#include "support/meldeauftraege.h"
#include "support/uzmvumgebung.h"
#include "trq/tauftrag.h"
#include "trq/tmandant.h"
#include "trq/tvariant.h"
#include "vakit/display.h"

namespace {

using testsupport::UzmvUmgebung;
using Zeilen = std::vector<std::vector<std::string>>;

// Boxes are compared with these texts in full, so both must match the dialog's wording character
// by character. kFrage also tells the display of one test that the question is being asked.
constexpr const char* kFolge = "Meldegrung Kind Krank: Es gibt ein Folgeformular, das ebenfalls gelöscht werden muß.";
constexpr const char* kFrage = "Wollen Sie das selektierte Formular wirklich löschen?";

// What a test may vary about a stored form; the defaults describe one employee's form for March
// 2021. Tests name only the fields they change, and designated initializers must follow the order
// of declaration, so moving a field breaks those calls. The id stands for the kind of form, not
// for the stored row: several tests store two or more forms with the same id.
struct Angaben {
  long id = 100;
  // Employee numbers by position. The list may be empty, as for the tax forms, and a 0 still takes
  // up its position.
  std::vector<unsigned long> an{1};
  const char* name = "Schmidt";
  const char* vorname = "Anna";
  PtDate von = PtDate(1, 3, 2021), bis = PtDate(31, 3, 2021);
  // Forms that carry the same absence text here belong to one absence; the empty default ties a
  // form to none.
  const char* fehlzeit = "";
  PtDate beginn = PtDate::Null();
};

// The demo client's stock as the host opens it (work item 2002), with the
// user's rights on certificates.
class Bestand : public ::testing::Test {
 public:
  // The member u is built before this body runs, although it is declared at the end of the class.
  Bestand() { u.App()->SetMandant(&u.Satz()); }
  // The user reaches every year of a payroll category through a tax
  // category: the year list stays at "Alle".
  static void AlleJahre(ZMVBestandsManagerDlg& dlg, const char* kategorie) {
    // The detour matters. A payroll category chosen straight from "Alle Formulare" moves the year
    // to the newest one that has its forms, while the tax category sets the year to "Alle" and a
    // payroll category chosen after it leaves that alone.
    Waehle(dlg, ZMVBestandsManagerDlg::kJahr, "2021");
    Waehle(dlg, ZMVBestandsManagerDlg::kKategorie, "Finanzamt");
    Waehle(dlg, ZMVBestandsManagerDlg::kKategorie, kategorie);
  }
  PtBase* Global() { return u.Demo().Arbeitsplatz().GetGlobalBase(); }
  // Tests that expect a refusal for missing rights leave this call out. A failed ASSERT returns
  // from this helper only, and the test goes on.
  void GibRechte() {
    const PtString user(testsupport::kZmvBenutzer);
    ASSERT_EQ(protokern::SetzeRecht(Global(), user, 1001, "Lohn", "4003"), 0);
    // "4004" is the right the printing test withdraws again to have the print refused.
    ASSERT_EQ(protokern::SetzeRecht(Global(), user, 1001, "Lohn", "4004", 16 | 2), 0);
    ASSERT_EQ(protokern::SetzeRecht(Global(), user, 1001, "Lohn", "4006", 16 | 2 | 1), 0);
  }
  // Stores one form and hands it back. The new form is filled in by the callback that
  // CreateFormular receives, so numbers, name and period are set as part of the creation.
  TRef<TZMVFormular> Neu(const Angaben& a) {
    TRef<TZMVFormularSet> set(new TZMVFormularSet(u.Projekt()->GetManager()));
    TRef<TZMVFormular> f;
    // Each step runs only while rc is still 0, so the first setter that fails decides the result
    // and the later ones are skipped.
    const auto fuelle = [&a](TZMVFormular& form) {
      int rc = 0;
      for (size_t i = 0; i < a.an.size() && rc == 0; ++i) rc = form.SetANNr(static_cast<long>(i), a.an[i]);
      PtString name(a.name), vorname(a.vorname);
      PtDate von = a.von, bis = a.bis;
      if (rc == 0) rc = form.SetName(name);
      if (rc == 0) rc = form.SetVorname(vorname);
      if (rc == 0) rc = form.SetPeriode(von, bis);
      return rc;
    };
    // The date of 1 March 2021 is the same for every form, whatever period it was given; the
    // second half in ZweiMonate covers April and is still created with it.
    EXPECT_EQ(set->CreateFormular(f.Out(), a.id, PtString(a.fehlzeit), a.beginn, PtDate(1, 3, 2021), PtDate::Null(),
                                  PtDate::Null(), fuelle),
              0);
    return f;
  }
  // Runs the stock manager; what the user does happens in tun.
  void Oeffne(std::function<void(ZMVBestandsManagerDlg&)> tun) {
    // Without this flag a dialog that never opened would pass unnoticed, because the expectations
    // inside tun would simply not run.
    bool gesehen = false;
    // Registered before the command, since the dialog runs the lambda while OnTreeCommand is still
    // at work. The lambda refers to gesehen and tun, which end with this call, so each call
    // registers a new one. IDCANCEL is the dialog's result once tun is done.
    mfc::Umgebung::Get().SetzeAntwort("ZMVBestandsManagerDlg", {IDCANCEL, {}, [&](CDialog& d) {
      gesehen = true;
      tun(static_cast<ZMVBestandsManagerDlg&>(d));
    }});
    PtStringCSet keine;
    (void)u.App()->OnTreeCommand(&u.Satz(), &u.Hauptfenster(), 2002, keine);
    EXPECT_TRUE(gesehen);
  }
  // The grid's cells as text. Row 0 is the header, so von = 1 gives the forms only. Grid columns
  // run from 1 to 9 but land at index 0 to 8: column 3, the form's name, is z[2]. A grid without a
  // data link gives an empty list.
  static Zeilen Liste(const ZMVBestandsManagerDlg& dlg, int von = 0) {
    Zeilen out;
    const BGridLinkData* link = dlg.GetGrid()->GetDataLink();
    for (int r = von; link && r < link->GetRowCount(); ++r) {
      out.emplace_back();
      for (int c = 1; c <= 9; ++c) out.back().push_back(link->GetValue(r, c).Utf8());
    }
    return out;
  }
  // Takes the grid's column number counted from 1 and leaves out the header, so entry 0 belongs to
  // the first form listed.
  static std::vector<std::string> Spalte(const ZMVBestandsManagerDlg& dlg, int c) {
    std::vector<std::string> out;
    for (const auto& z : Liste(dlg, 1)) out.push_back(z[static_cast<size_t>(c - 1)]);
    return out;
  }
  static std::vector<std::string> Eintraege(ZMVBestandsManagerDlg& dlg, UINT liste) {
    std::vector<std::string> out;
    for (int i = 0; i < dlg.GetCount(liste); ++i) out.push_back(dlg.GetLBText(liste, i).Utf8());
    return out;
  }
  // Setting the selection of a combo box from code sends no notification, so CBN_SELCHANGE is sent
  // by hand, with the code in the high word and the control's id in the low word. The loop ends
  // right after it, because the handler may have rebuilt the very list being walked. An entry that
  // is not found fails the test but does not stop it.
  static void Waehle(ZMVBestandsManagerDlg& dlg, UINT liste, const char* text) {
    for (int i = 0; i < dlg.GetCount(liste); ++i)
      if (dlg.GetLBText(liste, i) == text) {
        dlg.SetCurSel(liste, i);
        dlg.SendMessage(WM_COMMAND, (static_cast<WPARAM>(CBN_SELCHANGE) << 16) | liste, 0);
        return;
      }
    ADD_FAILURE() << "no entry " << text;
  }
  // SendMessage returns only when the handler has finished, so boxes, nested dialogs and list
  // changes caused by the click can be checked on the next line.
  static void Klicke(ZMVBestandsManagerDlg& dlg, UINT id) {
    dlg.SendMessage(WM_COMMAND, (static_cast<WPARAM>(BN_CLICKED) << 16) | id, 0);
  }
  // The user selects the row of the form and deletes it (answering Yes);
  // the boxes shown after the question.
  std::vector<std::string> Loesche(ZMVBestandsManagerDlg& dlg, TZMVFormular* f) {
    WaehleFormular(dlg, f);
    // The answer has to wait in the queue before the click, because the question is asked and
    // answered inside it.
    u.m_display.QueueAnswer(IDYES);
    // The list of boxes is shared by the whole process. It is cleared after the row is selected,
    // so that entry 0 is the deletion's question.
    auto& boxen = mfc::Umgebung::Get().m_boxes;
    boxen.clear();
    Klicke(dlg, ZMVBestandsManagerDlg::kLoeschen);
    std::vector<std::string> out;
    EXPECT_FALSE(boxen.empty());
    if (!boxen.empty()) {
      EXPECT_EQ(boxen[0].text.Utf8(), kFrage);
    }
    // Starts behind the question. An empty result therefore means that the deletion had nothing
    // further to say, and a follow-up form that also blocks gives two entries.
    for (size_t i = 1; i < boxen.size(); ++i) out.push_back(boxen[i].text.Utf8());
    return out;
  }
  // Compares form keys and not pointers, since the dialog's set holds its own objects for the
  // stored rows. Index i of the set is grid row i + 1, the header being row 0, so the first form
  // is selected as row 1. This works only while set and grid have the same order.
  static void WaehleFormular(ZMVBestandsManagerDlg& dlg, TZMVFormular* f) {
    TZMVFormularSet* set = dlg.GetFormularSet();
    ASSERT_NE(set, nullptr);
    for (long i = 0; i < set->GetNum(); ++i) {
      TRef<TObject> o;
      if (set->GetAt(o.Out(), i) == 0 &&
          static_cast<TZMVFormular*>(o.Get())->GetFormularKey() == f->GetFormularKey()) {
        dlg.GetGrid()->SelectRows({static_cast<int>(i) + 1});
        return;
      }
    }
    ADD_FAILURE() << "form not listed";
  }
  // The stored form as another workstation of the client loads it; null
  // when it does not find it.
  static TRef<TZMVFormular> Dort(RQManager& zweiter, TZMVFormular* f) {
    // The guard is a named local that lasts to the end of the function, so the project, the set
    // and the form are all obtained under the second workstation.
    testsupport::AktuellerArbeitsplatz a(zweiter);
    TRef<TZMVProject> p(ProjektVon(zweiter.GetMandantByNr(1001)));
    TRef<TZMVFormularSet> set(new TZMVFormularSet(p->GetManager()));
    TObject* gefunden = nullptr;
    if (set->Select(PtString(static_cast<long>(f->GetFormularKey()))) != 0 || set->GetFirst(gefunden) != 0)
      return TRef<TZMVFormular>();
    return TRef<TZMVFormular>(static_cast<TZMVFormular*>(gefunden));
  }
  // Asks the client's database by object id instead of the dialog's set, so the answer does not
  // depend on what the list shows.
  bool Gibt(TZMVFormular* f) {
    PtStatement st(*u.Mandant()->GetBase(), "SELECT COUNT(*) FROM zmv_formular WHERE oid = ?");
    st.Bind(1, f->GetRecord()->GetOid());
    return st.Step() && st.Int(0) > 0;
  }
  // Reads back the payroll's reference from employee 1's absence to a form. Employee, field name,
  // date and last argument must be the same as in BelegeFehlzeit, or the two would look at
  // different values. The tests expect an empty text once the reference has been cleared.
  PtString FehlzeitFormular() {
    TRef<ZMVData> data;
    EXPECT_EQ(u.Projekt()->GetZMVData(data.Out()), 0);
    TVariant v;
    data->GetWert(ZMVData::eARBEITNEHMER, 1, "EELFormularID", PtDate::Null(), PtDate(1, 3, 2021), v, 1);
    return v.AsString();
  }
  void BelegeFehlzeit(const char* formular) {
    TRef<ZMVData> data;
    ASSERT_EQ(u.Projekt()->GetZMVData(data.Out()), 0);
    TVariant belegt{PtString(formular)};
    ASSERT_EQ(data->SetWert(ZMVData::eARBEITNEHMER, 1, "EELFormularID", PtDate::Null(), PtDate(1, 3, 2021), belegt, 1),
              0);
  }
  // Stores a message for a form; the arguments decide how the deletion is refused. Status 1 counts
  // as provided and status 4 as sent, storno "J" makes it a cancellation, and
  // kFormVerdiensterhebung gives the refusal for surveys.
  TRef<TAuftrag> Meldung(TZMVFormular* f, int status, const char* storno = "N", int form = zmv::kFormMeldung) {
    testsupport::MeldeAuftrag m;
    m.nStatus = status;
    m.s1730 = storno;
    m.nForm = form;
    return testsupport::SpeichereMeldung(u.Projekt(), f, m);
  }

  // A new environment for each test, as the test framework builds a new fixture every time. The
  // forms that ZweiMonate holds are members of the derived class and are therefore released before
  // u goes.
  UzmvUmgebung u{{"Lohn", "GST"}};
};

TEST_F(Bestand, YearsCategoriesModesWidthsAndHeaders) {
  Neu({});
  Oeffne([&](ZMVBestandsManagerDlg& dlg) {
    // The one stored form covers March 2021, yet older years are offered too: the list of years
    // does not depend on the forms stored.
    EXPECT_EQ(dlg.GetWindowText().Utf8(), "Bestandsmanager Formulare");
    // "Alle", then the years newest first.
    EXPECT_EQ(Eintraege(dlg, ZMVBestandsManagerDlg::kJahr),
              (std::vector<std::string>{"Alle", "2021", "2020", "2017", "2007", "2006"}));
    // All forms of every year to begin with.
    EXPECT_EQ(dlg.GetItemText(ZMVBestandsManagerDlg::kKategorie).Utf8(), "Alle Formulare");
    EXPECT_EQ(Eintraege(dlg, ZMVBestandsManagerDlg::kKategorie).back(), "Alle Formulare");
    EXPECT_EQ(dlg.GetItemText(ZMVBestandsManagerDlg::kJahr).Utf8(), "Alle");
    EXPECT_EQ(dlg.GetJahr(), 0);
    EXPECT_EQ(dlg.GetSpaltenModus(), 0);
    EXPECT_EQ(Liste(dlg)[0], (std::vector<std::string>{"Nr", "Name", "Formular", "von", "bis", "erstellt", "geändert",
                                                         "gedruckt", "gesendet am"}));
    // The payroll categories of a year, the pseudo category before the last.
    Waehle(dlg, ZMVBestandsManagerDlg::kJahr, "2021");
    const auto kategorien = Eintraege(dlg, ZMVBestandsManagerDlg::kKategorie);
    // Needed before the next line, which indexes size() - 2; with exactly three entries that is
    // index 1.
    ASSERT_GE(kategorien.size(), 3u);
    EXPECT_EQ(kategorien[kategorien.size() - 2], "Alle Lohnformulare");
    // From all forms a payroll category takes the newest year that has
    // its forms.
    Waehle(dlg, ZMVBestandsManagerDlg::kKategorie, "Sozialversicherungsträger");
    EXPECT_EQ(dlg.GetItemText(ZMVBestandsManagerDlg::kJahr).Utf8(), "2021");
    EXPECT_EQ(dlg.GetJahr(), 2021);
    EXPECT_EQ(dlg.GetSpaltenModus(), 1);
    EXPECT_EQ(Liste(dlg)[0][0], "AN-Nr");
    EXPECT_EQ(Liste(dlg)[0][1], "AN Name");
    // The button for the employee filter is shown in column mode 1 and hidden again further down,
    // when all forms are chosen.
    EXPECT_TRUE(dlg.FindItem(ZMVBestandsManagerDlg::kFilterWahl)->IsWindowVisible());
    Waehle(dlg, ZMVBestandsManagerDlg::kKategorie, "Statistische Ämter");
    EXPECT_EQ(dlg.GetSpaltenModus(), 3);
    EXPECT_EQ(Liste(dlg)[0][0], "Mandant-Nr");
    EXPECT_EQ(Liste(dlg)[0][1], "Mandant Name");
    // Widths by column, so column c is entry c - 1. Modes 0 and 3 differ only in columns 1 and 3:
    // 70 + 215 here and 60 + 225 there. Both rows add up to 880, so a change to one column needs a
    // balancing change to another if that total is to stay.
    const int breiten3[] = {70, 150, 215, 55, 55, 65, 65, 65, 140};
    for (int c = 1; c <= 9; ++c) EXPECT_EQ(dlg.GetGrid()->GetColWidth(c), breiten3[c - 1]) << c;
    Waehle(dlg, ZMVBestandsManagerDlg::kKategorie, "Alle Formulare");
    EXPECT_EQ(dlg.GetSpaltenModus(), 0);
    EXPECT_EQ(dlg.GetJahr(), 0);
    EXPECT_FALSE(dlg.FindItem(ZMVBestandsManagerDlg::kFilterWahl)->IsWindowVisible());
    const int breiten0[] = {60, 150, 225, 55, 55, 65, 65, 65, 140};
    for (int c = 1; c <= 9; ++c) EXPECT_EQ(dlg.GetGrid()->GetColWidth(c), breiten0[c - 1]) << c;
  });
}

// A year chosen rebuilds the categories of that year; a category chosen
// after it is taken from the rebuilt list, and the dialog stays with a year
// that has the category's forms and lists them.
TEST_F(Bestand, ACategoryChosenAfterAYearListsThatCategorysForms) {
  // The three forms share the default period of March 2021 but are listed under 2021, 2020 and
  // 2007. The year a form is found under thus goes with its id and not with its period.
  Neu({.id = 100});
  Neu({.id = 102, .name = "Weber", .vorname = "Jürgen"});
  Neu({.id = 4507, .an = {1001}, .name = "Muster Metallbau GmbH", .vorname = ""});
  Oeffne([&](ZMVBestandsManagerDlg& dlg) {
    // All years: the newest year that has the category's forms.
    Waehle(dlg, ZMVBestandsManagerDlg::kJahr, "Alle");
    Waehle(dlg, ZMVBestandsManagerDlg::kKategorie, "Sozialversicherungsträger");
    EXPECT_EQ(dlg.GetItemText(ZMVBestandsManagerDlg::kJahr).Utf8(), "2021");
    EXPECT_EQ(dlg.GetJahr(), 2021);
    EXPECT_EQ(Spalte(dlg, 3), (std::vector<std::string>{"Mitgliedsbescheinigung"}));
    // A year's categories: the category's forms of that year.
    Waehle(dlg, ZMVBestandsManagerDlg::kJahr, "2020");
    EXPECT_EQ(Eintraege(dlg, ZMVBestandsManagerDlg::kKategorie),
              (std::vector<std::string>{"Sozialversicherungsträger", "Alle Lohnformulare", "Alle Formulare"}));
    Waehle(dlg, ZMVBestandsManagerDlg::kKategorie, "Sozialversicherungsträger");
    EXPECT_EQ(dlg.GetItemText(ZMVBestandsManagerDlg::kKategorie).Utf8(), "Sozialversicherungsträger");
    EXPECT_EQ(dlg.GetItemText(ZMVBestandsManagerDlg::kJahr).Utf8(), "2020");
    EXPECT_EQ(Spalte(dlg, 3), (std::vector<std::string>{"Mitgliedsbescheinigung 2020"}));
    // The year comes first, because the categories of 2020 do not contain "Statistische Ämter" and
    // Waehle would find no such entry.
    Waehle(dlg, ZMVBestandsManagerDlg::kJahr, "2007");
    Waehle(dlg, ZMVBestandsManagerDlg::kKategorie, "Statistische Ämter");
    EXPECT_EQ(dlg.GetItemText(ZMVBestandsManagerDlg::kJahr).Utf8(), "2007");
    EXPECT_EQ(dlg.GetSpaltenModus(), 3);
    EXPECT_EQ(Spalte(dlg, 3), (std::vector<std::string>{"Verdiensterhebung 2007"}));
  });
}

TEST_F(Bestand, TaxCategoryThenPayrollCategoryKeepsAllYears) {
  // A tax form is stored without an employee number.
  Neu({.id = 900, .an = {}, .name = "Demo GmbH", .vorname = ""});
  Oeffne([&](ZMVBestandsManagerDlg& dlg) {
    Waehle(dlg, ZMVBestandsManagerDlg::kJahr, "2021");
    Waehle(dlg, ZMVBestandsManagerDlg::kKategorie, "Finanzamt");
    EXPECT_EQ(dlg.GetSpaltenModus(), 2);
    EXPECT_EQ(dlg.GetItemText(ZMVBestandsManagerDlg::kJahr).Utf8(), "Alle");
    // Mode 2 hides the number, the name and the end of the period by giving columns 1, 2 and 5 no
    // width. The form's name takes up the room, and the total is again 880.
    const int breiten2[] = {0, 0, 440, 75, 0, 75, 75, 75, 140};
    for (int c = 1; c <= 9; ++c) EXPECT_EQ(dlg.GetGrid()->GetColWidth(c), breiten2[c - 1]) << c;
    const Zeilen z = Liste(dlg);
    ASSERT_EQ(z.size(), 2u);
    EXPECT_EQ(z[0][3], "KJ/WJ");
    EXPECT_EQ(z[1][2], "Betriebseröffnungsbogen");
    EXPECT_EQ(z[1][3], "----");
    Waehle(dlg, ZMVBestandsManagerDlg::kKategorie, "Sozialversicherungsträger");
    EXPECT_EQ(dlg.GetSpaltenModus(), 1);
    // Only the column mode has changed and the year is still "Alle". AlleJahre is built on this.
    EXPECT_EQ(dlg.GetJahr(), 0);
  });
}

TEST_F(Bestand, CellsOfNumbersNamesDatesAndMessages) {
  TRef<TZMVFormular> einer = Neu({.an = {1}});
  // Zeros leave no number in the cell but the others keep their separator: 0 adds nothing, 7 adds
  // ",7", the next 0 adds nothing and 9 adds ",9", which gives ",7,9". The empty first name also
  // checks that no comma follows "Weber".
  TRef<TZMVFormular> mehrere = Neu({.an = {0, 7, 0, 9}, .name = "Weber", .vorname = ""});
  TRef<TZMVFormular> bereit = Neu({.id = 110121, .an = {2}, .name = "Bereit"});
  TRef<TZMVFormular> storno = Neu({.id = 110121, .an = {3}, .name = "Storno"});
  (void)Meldung(bereit.Get(), 1);
  (void)Meldung(storno.Get(), 4);
  (void)Meldung(storno.Get(), 4, "J");
  Oeffne([&](ZMVBestandsManagerDlg& dlg) {
    dlg.GetGrid()->KlickeKopf(2, false);  // by name: Bereit, Schmidt, Storno, Weber
    const Zeilen z = Liste(dlg, 1);
    ASSERT_EQ(z.size(), 4u);
    // The sixth cell is compared with itself and so left out here; it depends on the day of the
    // run and is checked against today's date below.
    EXPECT_EQ(z[1], (std::vector<std::string>{"1", "Schmidt, Anna", "Mitgliedsbescheinigung", "3.2021", "3.2021",
                                              z[1][5], "", "", ""}));
    EXPECT_EQ(z[3][0], ",7,9");
    EXPECT_EQ(z[3][1], "Weber");
    EXPECT_EQ(z[0][8], "");  // only provided
    EXPECT_EQ(z[2][8], "ST 05.03.2021   9:07:03");  // the cancellation's time
    PtDate heute;
    // Month and year without a leading zero, so a form created in March 2021 would show "3.2021".
    EXPECT_EQ(z[1][5], std::to_string(heute.GetMonth()) + "." + std::to_string(heute.GetYear()));
  });
}

// A row is read once for its cells, but every drawing of the grid reads its
// rows anew: a name changed by another connection and a message stored
// after the first drawing show in the next one.
TEST_F(Bestand, EveryDrawingReadsItsRowsAnew) {
  TRef<TZMVFormular> f = Neu({.id = 110121, .an = {2}, .name = "Vorher"});
  Oeffne([&](ZMVBestandsManagerDlg& dlg) {
    // Stands for one drawing of the grid. Two rows are the header and the one form; with another
    // number of rows the result stays empty, and the size check that follows stops the test.
    const auto zeichne = [&dlg] {
      CNTabelle t;
      EXPECT_TRUE(dlg.GetGrid()->GetTabelle(t));
      std::vector<std::string> zeile;
      if (t.zeilen.size() == 2)
        for (const PtString& zelle : t.zeilen[1]) zeile.push_back(zelle.Utf8());
      return zeile;
    };
    const auto vorher = zeichne();
    ASSERT_EQ(vorher.size(), 9u);
    EXPECT_EQ(vorher[1], "Vorher, Anna");
    EXPECT_EQ(vorher[8], "");
    // A second connection to the same database file, so the new name reaches the table without
    // passing through the objects the dialog already holds.
    std::unique_ptr<PtBase> zweite = PtBase::Open(u.Mandant()->GetBase()->GetPath());
    ASSERT_TRUE(zweite);
    // The name is the first parameter of the form's note, found by the note's object id.
    ASSERT_EQ(PtStatement(*zweite, "UPDATE notiz_param SET text = 'Nachher' WHERE notiz = ? AND nr = 1")
                  .Bind(1, static_cast<long long>(f->GetRecord()->m_Notiz.GetOid()))
                  .Run(),
              0);
    (void)Meldung(f.Get(), 4);
    const auto nachher = zeichne();
    ASSERT_EQ(nachher.size(), 9u);
    EXPECT_EQ(nachher[1], "Nachher, Anna");
    EXPECT_EQ(nachher[8], "05.03.2021   9:07:03");
  });
}

TEST_F(Bestand, AllPayrollFormsLeaveTheTaxOfficeOutAndHeaderClicksSort) {
  Neu({.id = 100, .name = "Adam"});
  // A survey counts as a payroll form and stays in the list, while the tax form stored next is
  // left out.
  Neu({.id = 4607, .name = "Berta"});
  Neu({.id = 900, .an = {}, .name = "Carl"});
  Oeffne([&](ZMVBestandsManagerDlg& dlg) {
    AlleJahre(dlg, "Alle Lohnformulare");
    EXPECT_EQ(dlg.GetSpaltenModus(), 1);
    EXPECT_EQ(dlg.GetJahr(), 0);
    std::vector<std::string> namen = Spalte(dlg, 2);
    // No order has been chosen yet, so the names are sorted here before they are compared.
    std::sort(namen.begin(), namen.end());
    EXPECT_EQ(namen, (std::vector<std::string>{"Adam, Anna", "Berta, Anna"}));
    // The same header twice: ascending, then descending, each reloading.
    MyBGridCtrl* grid = dlg.GetGrid();
    EXPECT_EQ(grid->KlickeZeile(0), 0);  // the header row selects nothing
    // Taken after the click on row 0. Each of the two sorts must then add exactly one redraw, and
    // reading cells or header attributes in between must add none.
    const int geladen = grid->GetRedrawCount();
    grid->KlickeKopf(2, false);
    EXPECT_EQ(grid->m_nSortSpalte, 2);
    EXPECT_EQ(grid->m_bAbsteigend, 0);
    EXPECT_EQ(Spalte(dlg, 2), (std::vector<std::string>{"Adam, Anna", "Berta, Anna"}));
    // The header attribute is "1" for the column sorted ascending, "-1" for descending and "0" for
    // a column that is not sorted.
    EXPECT_EQ(dlg.KopfAttribut(2).Utf8(), "1");
    EXPECT_EQ(dlg.KopfAttribut(3).Utf8(), "0");
    grid->KlickeKopf(2, true);
    EXPECT_EQ(grid->m_nSortSpalte, 2);
    EXPECT_EQ(grid->m_bAbsteigend, 1);
    EXPECT_EQ(Spalte(dlg, 2), (std::vector<std::string>{"Berta, Anna", "Adam, Anna"}));
    EXPECT_EQ(dlg.KopfAttribut(2).Utf8(), "-1");
    EXPECT_EQ(grid->GetRedrawCount(), geladen + 2);
  });
}

TEST_F(Bestand, UsageOfAStoredForm) {
  TRef<TZMVFormular> frei = Neu({.id = 110121});
  // This form gets a survey message and an ordinary one, both provided. The expected result 1
  // instead of 2 shows that the survey decides when both apply.
  TRef<TZMVFormular> erhebung = Neu({.id = 4607});
  TRef<TZMVFormular> bereit = Neu({.id = 110121});
  TRef<TZMVFormular> gesendet = Neu({.id = 110121});
  TRef<TZMVFormular> storniert = Neu({.id = 110121});
  (void)Meldung(erhebung.Get(), 1, "N", zmv::kFormVerdiensterhebung);
  (void)Meldung(erhebung.Get(), 1);
  (void)Meldung(bereit.Get(), 1);
  (void)Meldung(gesendet.Get(), 4);
  (void)Meldung(storniert.Get(), 4);
  (void)Meldung(storniert.Get(), 4, "J");
  ZMVBestandsManagerDlg dlg(nullptr, u.Mandant());
  ASSERT_EQ(dlg.DoModal(), IDCANCEL);  // opened as the user sees it
  // The expected numbers: 0 lets the form go, 1 is a survey to be transmitted, 2 a message
  // provided and 3 a message sent. A cancellation after the sending does not free the form, so it
  // also gives 3.
  const std::pair<TZMVFormular*, int> faelle[] = {
      {frei.Get(), 0}, {erhebung.Get(), 1}, {bereit.Get(), 2}, {gesendet.Get(), 3}, {storniert.Get(), 3}};
  for (const auto& [f, sperre] : faelle) EXPECT_EQ(dlg.GetLoeschSperre(f), sperre) << f->GetFormularKey();
}

TEST_F(Bestand, RefusalsOfTheDeletionLeaveTheForm) {
  // With the rights granted, the refusals below can come only from the messages; without them a
  // certificate is refused for lack of rights.
  GibRechte();
  TRef<TZMVFormular> erhebung = Neu({.id = 4607});
  TRef<TZMVFormular> bereit = Neu({.id = 110121});
  TRef<TZMVFormular> gesendet = Neu({.id = 110121});
  (void)Meldung(erhebung.Get(), 1, "N", zmv::kFormVerdiensterhebung);
  (void)Meldung(bereit.Get(), 1);
  (void)Meldung(gesendet.Get(), 4);
  Oeffne([&](ZMVBestandsManagerDlg& dlg) {
    const std::pair<TZMVFormular*, const char*> faelle[] = {
        {erhebung.Get(),
         "Das Formular kann nicht gelöscht werden, da bereits ein zu übermittelnder Auftrag erstellt wurde!"},
        {bereit.Get(), "Das Formular kann nicht gelöscht werden, da bereits eine Meldung bereitgestellt wurde!"},
        {gesendet.Get(), "Das Formular kann nicht gelöscht werden, da bereits eine Meldung erstellt wurde!"}};
    for (const auto& [f, text] : faelle) {
      // Exactly one box after the question, so the reasons do not pile up, and the loop carries on
      // in the same open dialog.
      EXPECT_EQ(Loesche(dlg, f), (std::vector<std::string>{text}));
      EXPECT_TRUE(Gibt(f));
    }
    EXPECT_EQ(dlg.GetFormularSet()->GetNum(), 3);
  });
}

// GibRechte is not called here. Loesche also checks that the question comes first, so the missing
// right is reported only after the user has said Yes.
TEST_F(Bestand, DeletingWithoutTheRightDeletesNothing) {
  TRef<TZMVFormular> zertifikat = Neu({.id = 110121});
  TRef<TZMVFormular> frei = Neu({.id = 100});
  Oeffne([&](ZMVBestandsManagerDlg& dlg) {
    EXPECT_EQ(Loesche(dlg, zertifikat.Get()), (std::vector<std::string>{"Keine ausreichenden Rechte vorhanden."}));
    // A form of a category without rights needs none.
    EXPECT_TRUE(Loesche(dlg, frei.Get()).empty());
  });
  EXPECT_TRUE(Gibt(zertifikat.Get()));
  EXPECT_FALSE(Gibt(frei.Get()));
}

// A sick child's certificate over two months is two stored forms of one
// absence; a request for earlier illness may share the absence.
class ZweiMonate : public Bestand {
 public:
  ZweiMonate() {
    GibRechte();
    // Stored before its second half, and so ahead of it when the list is sorted by form key.
    erster = Neu({.id = 120221, .fehlzeit = "100001", .beginn = PtDate(1, 3, 2021)});
    // Same id and same absence, and the period starts the day after the first half ends. The
    // deletion is expected to treat the two as one certificate.
    zweiter = Neu({.id = 120221, .von = PtDate(1, 4, 2021), .bis = PtDate(30, 4, 2021), .fehlzeit = "100001",
                   .beginn = PtDate(1, 4, 2021)});
    // Shares the absence but has another id, so it must survive the deletion of the two halves.
    anfrage = Neu({.id = 174121, .fehlzeit = "100001", .beginn = PtDate(5, 3, 2021)});
    anderer = Neu({.id = 100});
    BelegeFehlzeit("EEL-1");
  }
  TRef<TZMVFormular> erster, zweiter, anfrage, anderer;
};

TEST_F(ZweiMonate, DeletingEitherHalfDeletesBothAndFreesTheAbsence) {
  // Both rounds use the same fixture. The first one deletes the pair, so the second stores it anew
  // and sets a new reference; the other two forms stay, which makes the list go from 4 to 2 each
  // time.
  for (int haelfte : {0, 1}) {
    SCOPED_TRACE(haelfte);
    if (haelfte == 1) {
      erster = Neu({.id = 120221, .fehlzeit = "100001", .beginn = PtDate(1, 3, 2021)});
      zweiter = Neu({.id = 120221, .von = PtDate(1, 4, 2021), .bis = PtDate(30, 4, 2021), .fehlzeit = "100001",
                     .beginn = PtDate(1, 4, 2021)});
      BelegeFehlzeit("EEL-2");
    }
    Oeffne([&](ZMVBestandsManagerDlg& dlg) {
      // The first half is the first row: by form key ascending.
      dlg.GetGrid()->KlickeKopf(1, false);
      // The notice about the follow-up form is expected whichever half is selected, and the status
      // text below is the same for both.
      EXPECT_EQ(Loesche(dlg, haelfte == 0 ? erster.Get() : zweiter.Get()), (std::vector<std::string>{kFolge}));
      EXPECT_EQ(dlg.GetFormularSet()->GetNum(), 2);
      EXPECT_EQ(u.Hauptfenster().GetStatusBar()->GetPaneText(0).Utf8(),
                "Formular „Entgeltbescheinigung Kinderpflege-Krankengeld“ (Schmidt, Anna) und sein Folgeformular "
                "gelöscht.");
    });
    EXPECT_FALSE(Gibt(erster.Get()));
    EXPECT_FALSE(Gibt(zweiter.Get()));
    EXPECT_TRUE(Gibt(anfrage.Get()));
    EXPECT_TRUE(Gibt(anderer.Get()));
    EXPECT_EQ(FehlzeitFormular().Utf8(), "");
  }
}

TEST_F(ZweiMonate, AFollowUpWithAMessageBlocksBoth) {
  (void)Meldung(zweiter.Get(), 1);
  Oeffne([&](ZMVBestandsManagerDlg& dlg) {
    // The notice comes first and then the reason, although the selected half has no message
    // itself. A message on either half therefore keeps both, and the absence keeps its reference.
    EXPECT_EQ(Loesche(dlg, erster.Get()),
              (std::vector<std::string>{
                  kFolge, "Das Formular kann nicht gelöscht werden, da bereits eine Meldung bereitgestellt wurde!"}));
  });
  EXPECT_TRUE(Gibt(erster.Get()));
  EXPECT_TRUE(Gibt(zweiter.Get()));
  EXPECT_EQ(FehlzeitFormular().Utf8(), "EEL-1");
}

// A payroll that refuses to clear the absence's reference keeps both halves:
// a reference left behind would keep the payroll from proposing the absence
// again.
TEST_F(ZweiMonate, AClearThePayrollRefusesKeepsBothForms) {
  {
    // The payroll refuses only as long as this object lives, which is why it has a block of its
    // own. The checks after the block read the reference without it.
    testsupport::VerweisVerweigert verweigert(u.Mandant());
    Oeffne([&](ZMVBestandsManagerDlg& dlg) {
      EXPECT_EQ(Loesche(dlg, erster.Get()),
                (std::vector<std::string>{kFolge, "Das Formular konnte nicht gelöscht werden (Der Verweis der Fehlzeit "
                                                  "auf das Formular konnte in der Lohnabrechnung nicht gelöscht "
                                                  "werden.)."}));
      EXPECT_EQ(dlg.GetFormularSet()->GetNum(), 4);
    });
    // No unit may be left open by the deletion that was broken off; otherwise later changes would
    // run inside it.
    EXPECT_EQ(u.Mandant()->GetBase()->UnitDepth(), 0);
  }
  EXPECT_TRUE(Gibt(erster.Get()));
  EXPECT_TRUE(Gibt(zweiter.Get()));
  EXPECT_EQ(FehlzeitFormular().Utf8(), "EEL-1");
}

// The n-th unit of the deletion fails, n = 0, 1, 2 ... until it passes: each
// failure says so and leaves both forms and the payroll's note; then both
// halves go.
TEST_F(ZweiMonate, AFailingUnitLeavesBothFormsAndThePayroll) {
  int nFehlschlaege = 0;
  for (int nNach = 0;; ++nNach) {
    // The loop has no end condition of its own. This bound stops it if the deletion should fail
    // for every value of nNach.
    ASSERT_LT(nNach, 50);
    SCOPED_TRACE(nNach);
    Oeffne([&](ZMVBestandsManagerDlg& dlg) {
      // Written out instead of calling Loesche, so that the failure can be armed directly before
      // the click and units begun while selecting the row do not count.
      WaehleFormular(dlg, erster.Get());
      u.m_display.QueueAnswer(IDYES);
      auto& boxen = mfc::Umgebung::Get().m_boxes;
      boxen.clear();
      // Lets nNach units begin and makes the next one fail: with 0 the first fails, with 2 the
      // third.
      PtBase::FailNextBeginUnits(1, nNach);
      Klicke(dlg, ZMVBestandsManagerDlg::kLoeschen);
      // Disarmed at once. In the last round the deletion begins no more than nNach units, and the
      // failure still pending would hit something else.
      PtBase::FailNextBeginUnits(0);
      EXPECT_EQ(u.Mandant()->GetBase()->UnitDepth(), 0);
      // Leaves only the lambda, as there is no failure to check once the form is gone. The same
      // test after Oeffne ends the loop.
      if (!Gibt(erster.Get())) return;
      ASSERT_FALSE(boxen.empty());
      // Finding the text at position 0 makes this a comparison of the beginning only, so the
      // reason in the brackets is free to differ from unit to unit.
      EXPECT_EQ(boxen.back().text.Utf8().rfind("Das Formular konnte nicht gelöscht werden (", 0), 0u)
          << boxen.back().text;
      EXPECT_EQ(dlg.GetFormularSet()->GetNum(), 4);
    });
    if (!Gibt(erster.Get())) break;
    ++nFehlschlaege;
    EXPECT_TRUE(Gibt(zweiter.Get()));
    EXPECT_EQ(FehlzeitFormular().Utf8(), "EEL-1");
  }
  // Guards against a test that proves nothing: at least the rounds 0, 1 and 2 must have met a unit
  // of the deletion.
  EXPECT_GE(nFehlschlaege, 3);
  EXPECT_FALSE(Gibt(zweiter.Get()));
  EXPECT_TRUE(Gibt(anfrage.Get()));
  EXPECT_EQ(FehlzeitFormular().Utf8(), "");
}

TEST_F(Bestand, AFormOpenElsewhereIsNeitherOpenedNorDeletedNorPrinted) {
  GibRechte();
  TRef<TZMVFormular> f = Neu({.id = 110121});
  auto zweiter = u.ZweiterArbeitsplatz();
  // The second workstation's own object for the same stored form. The lock is taken through it and
  // must be released through it.
  TRef<TZMVFormular> dort = Dort(*zweiter, f.Get());
  ASSERT_TRUE(dort);
  {
    // The block ends the second workstation's turn before the stock manager opens, so the lock
    // belongs to someone else from the dialog's point of view.
    testsupport::AktuellerArbeitsplatz a(*zweiter);
    ASSERT_EQ(dort->LockObject(), 0);
  }
  fiskalkit::Druckauftraege().clear();
  Oeffne([&](ZMVBestandsManagerDlg& dlg) {
    auto& boxen = mfc::Umgebung::Get().m_boxes;
    // IDOK opens the form and kDrucken prints it. Neither asks a question, so the refusal is the
    // only box. The cast gives both entries of the list the same type.
    for (UINT befehl : {static_cast<UINT>(IDOK), ZMVBestandsManagerDlg::kDrucken}) {
      WaehleFormular(dlg, f.Get());
      boxen.clear();
      Klicke(dlg, befehl);
      ASSERT_EQ(boxen.size(), 1u) << befehl;
      EXPECT_EQ(boxen[0].text.Utf8(), "Das Formular ist bereits geöffnet");
    }
    // A refused opening keeps the dialog up, unlike a missing right, which ends it.
    EXPECT_FALSE(dlg.IsEnded());
    EXPECT_EQ(Loesche(dlg, f.Get()), (std::vector<std::string>{"Das Formular ist bereits geöffnet"}));
  });
  EXPECT_TRUE(Gibt(f.Get()));
  EXPECT_TRUE(fiskalkit::Druckauftraege().empty());
  EXPECT_TRUE(u.App()->GetFensterListe().empty());
  testsupport::AktuellerArbeitsplatz a(*zweiter);
  // Released under the workstation that took the lock, hence the guard on the line before.
  EXPECT_EQ(dort->UnLockObject(), 0);
}

// The question stands while another workstation opens the form: the
// deletion finds it open inside its unit and leaves it whole.
TEST_F(Bestand, AFormOpenedElsewhereWhileTheQuestionStandsIsNotDeleted) {
  GibRechte();
  TRef<TZMVFormular> f = Neu({.id = 110121});
  auto zweiter = u.ZweiterArbeitsplatz();
  TRef<TZMVFormular> dort = Dort(*zweiter, f.Get());
  ASSERT_TRUE(dort);
  // A display that runs beiFrage when the question appears and only then returns the queued
  // answer. This puts the other workstation's lock between the click and the user's Yes, a moment
  // that cannot be reached from outside the click.
  struct Anzeige : vakit::CapturingDisplay {
    std::function<void()> beiFrage;
    int MessageBox(const PtString& text, const PtString& caption, int type) override {
      // The text is compared so that the hook runs for the question alone and not for the refusal
      // that follows it.
      if (beiFrage && text == kFrage) beiFrage();
      return CapturingDisplay::MessageBox(text, caption, type);
    }
  } anzeige;
  anzeige.beiFrage = [&] {
    testsupport::AktuellerArbeitsplatz a(*zweiter);
    EXPECT_EQ(dort->LockObject(), 0);
  };
  Oeffne([&](ZMVBestandsManagerDlg& dlg) {
    WaehleFormular(dlg, f.Get());
    // Queued on anzeige and not on u.m_display, as Loesche would do it, because anzeige is the
    // display that answers here.
    anzeige.QueueAnswer(IDYES);
    auto& boxen = mfc::Umgebung::Get().m_boxes;
    boxen.clear();
    Klicke(dlg, ZMVBestandsManagerDlg::kLoeschen);
    // The question and the refusal. The form was free when the click began, so it is the lock
    // taken during the question that stops the deletion.
    ASSERT_EQ(boxen.size(), 2u);
    EXPECT_EQ(boxen[1].text.Utf8(), "Das Formular ist bereits geöffnet");
    EXPECT_EQ(dlg.GetFormularSet()->GetNum(), 1);
  });
  EXPECT_TRUE(Gibt(f.Get()));
  testsupport::AktuellerArbeitsplatz a(*zweiter);
  EXPECT_EQ(dort->UnLockObject(), 0);
}

TEST_F(Bestand, OpeningWithoutTheRightOpensNothing) {
  TRef<TZMVFormular> f = Neu({.id = 110121});
  Oeffne([&](ZMVBestandsManagerDlg& dlg) {
    WaehleFormular(dlg, f.Get());
    Klicke(dlg, IDOK);
    // The dialog ends although no form is opened; the refusal is therefore looked up after it has
    // closed.
    EXPECT_TRUE(dlg.IsEnded());
  });
  ASSERT_FALSE(u.m_display.m_shown.empty());
  EXPECT_EQ(u.m_display.m_shown.back()[0].text.Utf8(), "Keine ausreichenden Rechte vorhanden.");
  EXPECT_TRUE(u.App()->GetFensterListe().empty());
  // An opening that was refused must not leave the form locked.
  EXPECT_FALSE(f->IsLockedAnywhere(f->GetRecord()));
}

TEST_F(Bestand, PrintingTheSelectedForm) {
  GibRechte();
  // The umlauts and the space are chosen for the encoded text checked below.
  TRef<TZMVFormular> f = Neu({.id = 110121, .name = "Müller", .vorname = "Jörg Max"});
  fiskalkit::Druckauftraege().clear();
  mfc::Umgebung::Get().SetzeAntwort("DlgFrmDruck", mfc::DialogAntwort{IDOK, {}, {}});
  std::error_code ec;
  // Remembered because printing must leave the working directory as it was.
  const auto ordner = std::filesystem::current_path(ec);
  Oeffne([&](ZMVBestandsManagerDlg& dlg) {
    WaehleFormular(dlg, f.Get());
    Klicke(dlg, ZMVBestandsManagerDlg::kDrucken);
    PtDate heute;
    // Column 8 is the print date; it must show the current month while the same dialog is still
    // open.
    EXPECT_EQ(Spalte(dlg, 8)[0], std::to_string(heute.GetMonth()) + "." + std::to_string(heute.GetYear()));
  });
  ASSERT_EQ(fiskalkit::Druckauftraege().size(), 1u);
  const fiskalkit::DruckEintrag& d = fiskalkit::Druckauftraege()[0];
  PtString name;
  f->GetFormularName(name);
  EXPECT_EQ(d.titel.Utf8(), "ZMV");
  EXPECT_EQ(d.jobTitel.Utf8(), "ZMV " + name.Utf8());
  ASSERT_EQ(d.zusatz.size(), 1u);
  // The names are percent-encoded from one byte per character: ü becomes %FC, ö becomes %F6 and
  // the space %20. In UTF-8 the ü would have given %C3%BC instead.
  EXPECT_EQ(d.zusatz[0].Utf8(), "ZMV1&M%FCller&J%F6rg%20Max&ZMV");
  EXPECT_EQ(d.projekt, 20);
  EXPECT_EQ(std::filesystem::current_path(ec), ordner);
  // Without the print right nothing is printed.
  (void)protokern::EntzieheRecht(Global(), testsupport::kZmvBenutzer, 1001, "Lohn", "4004");
  fiskalkit::Druckauftraege().clear();
  Oeffne([&](ZMVBestandsManagerDlg& dlg) {
    WaehleFormular(dlg, f.Get());
    mfc::Umgebung::Get().m_boxes.clear();
    Klicke(dlg, ZMVBestandsManagerDlg::kDrucken);
    ASSERT_EQ(mfc::Umgebung::Get().m_boxes.size(), 1u);
    EXPECT_EQ(mfc::Umgebung::Get().m_boxes[0].text.Utf8(), "Keine ausreichenden Rechte vorhanden.");
  });
  EXPECT_TRUE(fiskalkit::Druckauftraege().empty());
}

TEST_F(Bestand, EmployeeFilterNarrowsTheEmployeeFormsOnly) {
  // Four forms of three employees: number 1 has two forms but must appear only once in the
  // filter's list.
  Neu({.id = 100, .an = {1}, .name = "Schmidt"});
  Neu({.id = 101, .an = {1}, .name = "Schmidt"});
  Neu({.id = 100, .an = {2}, .name = "Weber", .vorname = "Jürgen"});
  Neu({.id = 100, .an = {3}, .name = "Adler", .vorname = ""});
  int aufbauten = 0;
  // Registered before the stock manager opens, because the filter dialog appears inside the click
  // on kFilterWahl.
  mfc::Umgebung::Get().SetzeAntwort("ZMVPersFilterDlg", {IDOK, {}, [&](CDialog& d) {
    auto& f = static_cast<ZMVPersFilterDlg&>(d);
    EXPECT_EQ(f.GetWindowText().Utf8(), "Arbeitnehmer Filter setzen");
    const BGridLinkData* link = f.GetGrid()->GetDataLink();
    ASSERT_EQ(link->GetRowCount(), 4);  // one row per employee
    EXPECT_EQ(link->GetValue(0, 1).Utf8(), "Nr");
    EXPECT_EQ(link->GetValue(0, 2).Utf8(), "Bezeichnung");
    EXPECT_EQ(link->GetValue(1, 1).Utf8(), "1");
    EXPECT_EQ(link->GetValue(3, 2).Utf8(), "Adler");
    // Sorted by name, descending; a search keeps it.
    f.GetGrid()->KlickeKopf(2, true);
    EXPECT_EQ(link->GetValue(1, 2).Utf8(), "Weber, Jürgen");
    f.SetItemText(ZMVPersFilterDlg::kSuche, PtString("2"));
    // Called twice with the same text on purpose: the second search must not build the list again,
    // which the count at the end of the test shows.
    f.OnSuchen();
    f.OnSuchen();
    // Copied out because the dialog no longer exists when the count is checked.
    aufbauten = f.GetAufbauten();
    ASSERT_EQ(link->GetRowCount(), 2);
    EXPECT_EQ(f.GetGrid()->m_nSortSpalte, 2);
    EXPECT_FALSE(f.GetGrid()->m_bAufsteigend);
    // Row 1 after sorting and searching is Weber with number 2, so the filter must take the
    // employee's number and not the row.
    f.GetGrid()->SelectRows({1});
  }});
  Oeffne([&](ZMVBestandsManagerDlg& dlg) {
    EXPECT_EQ(dlg.GetItemText(ZMVBestandsManagerDlg::kFilter).Utf8(), "Kein Filter gesetzt.");
    AlleJahre(dlg, "Sozialversicherungsträger");
    EXPECT_EQ(dlg.GetFormularSet()->GetNum(), 4);
    Klicke(dlg, ZMVBestandsManagerDlg::kFilterWahl);
    EXPECT_TRUE(dlg.IsFilterAktiv());
    EXPECT_EQ(dlg.GetFilterNr(), 2);
    EXPECT_EQ(dlg.GetItemText(ZMVBestandsManagerDlg::kFilter).Utf8(), "Filter auf AN: 2 Weber, Jürgen");
    EXPECT_EQ(dlg.GetCheck(ZMVBestandsManagerDlg::kFilter), 1);
    EXPECT_EQ(Spalte(dlg, 2), (std::vector<std::string>{"Weber, Jürgen"}));
    // The filter has no effect on all forms.
    Waehle(dlg, ZMVBestandsManagerDlg::kKategorie, "Alle Formulare");
    // The filter has not been cleared, only ignored: back in the payroll category the list is down
    // to one form again.
    EXPECT_EQ(dlg.GetFormularSet()->GetNum(), 4);
    // Switched off in a payroll category: all employees again.
    AlleJahre(dlg, "Sozialversicherungsträger");
    EXPECT_EQ(dlg.GetFormularSet()->GetNum(), 1);
    // Klicke sends the notification without touching the box, so its new state has to be set
    // first.
    dlg.SetCheck(ZMVBestandsManagerDlg::kFilter, 0);
    Klicke(dlg, ZMVBestandsManagerDlg::kFilter);
    EXPECT_EQ(dlg.GetFormularSet()->GetNum(), 4);
  });
  EXPECT_EQ(aufbauten, 2);  // opening and the one new text
}

// The employee filter lists the employees of the employee forms, not the
// client a survey names; the filter set shows the employee's forms in
// whichever payroll category is chosen after it.
TEST_F(Bestand, TheFilterListsEmployeesAndShowsTheirFormsInEachPayrollCategory) {
  Neu({.id = 100, .an = {1}});
  Neu({.id = 110121, .an = {1}});
  Neu({.id = 100, .an = {2}, .name = "Weber", .vorname = "Jürgen"});
  // The survey carries the client's number 1001 where the other forms have an employee's, and this
  // number must not turn up in the filter's list.
  Neu({.id = 4607, .an = {1001}, .name = "", .vorname = ""});
  mfc::Umgebung::Get().SetzeAntwort("ZMVPersFilterDlg", {IDOK, {}, [&](CDialog& d) {
    auto& f = static_cast<ZMVPersFilterDlg&>(d);
    const BGridLinkData* link = f.GetGrid()->GetDataLink();
    std::vector<std::string> nummern;
    for (int r = 1; r < link->GetRowCount(); ++r) nummern.push_back(link->GetValue(r, 1).Utf8());
    EXPECT_EQ(nummern, (std::vector<std::string>{"1", "2"}));
    f.GetGrid()->SelectRows({1});
  }});
  Oeffne([&](ZMVBestandsManagerDlg& dlg) {
    Waehle(dlg, ZMVBestandsManagerDlg::kKategorie, "Sozialversicherungsträger");
    Klicke(dlg, ZMVBestandsManagerDlg::kFilterWahl);
    EXPECT_EQ(dlg.GetItemText(ZMVBestandsManagerDlg::kFilter).Utf8(), "Filter auf AN: 1 Schmidt, Anna");
    EXPECT_EQ(Spalte(dlg, 2), (std::vector<std::string>{"Schmidt, Anna"}));
    Waehle(dlg, ZMVBestandsManagerDlg::kKategorie, "EEL (Datenaustausch Entgeltersatzleistung)");
    EXPECT_EQ(dlg.GetItemText(ZMVBestandsManagerDlg::kJahr).Utf8(), "2021");
    EXPECT_EQ(Spalte(dlg, 3), (std::vector<std::string>{"Entgeltbescheinigung Krankengeld"}));
    Waehle(dlg, ZMVBestandsManagerDlg::kKategorie, "Alle Lohnformulare");
    // Two entries with the same name are the two forms of employee 1, one from each of the
    // categories visited before.
    EXPECT_EQ(Spalte(dlg, 2), (std::vector<std::string>{"Schmidt, Anna", "Schmidt, Anna"}));
  });
}

TEST_F(Bestand, ConfirmingTheFilterWithoutARowSetsNoFilter) {
  Neu({.id = 100});
  // OK is pressed while no row is selected; the result must be the same as if no filter had ever
  // been set, with the number at -1.
  mfc::Umgebung::Get().SetzeAntwort("ZMVPersFilterDlg", {IDOK, {}, {}});
  Oeffne([&](ZMVBestandsManagerDlg& dlg) {
    AlleJahre(dlg, "Sozialversicherungsträger");
    Klicke(dlg, ZMVBestandsManagerDlg::kFilterWahl);
    EXPECT_FALSE(dlg.IsFilterAktiv());
    EXPECT_EQ(dlg.GetFilterNr(), -1);
    EXPECT_EQ(dlg.GetItemText(ZMVBestandsManagerDlg::kFilter).Utf8(), "Kein Filter gesetzt.");
    EXPECT_FALSE(dlg.FindItem(ZMVBestandsManagerDlg::kFilter)->IsWindowEnabled());
  });
}

}  // namespace

namespace {

// What the client database hands out while the stock manager works: the
// pages of the list read (the object ids of a page in the list's order)
// and which forms any query over the stored forms returned.
struct Formularlesungen {
  // SQLite keeps one trace callback for each connection and gets this object's address with it.
  // The object must therefore stay where it is, which is why copying is ruled out, and must go
  // before the connection is closed.
  explicit Formularlesungen(PtBase* base) : db(base->Handle()) {
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT | SQLITE_TRACE_ROW, &Rueckruf, this);
  }
  ~Formularlesungen() { sqlite3_trace_v2(db, 0, nullptr, nullptr); }
  Formularlesungen(const Formularlesungen&) = delete;
  Formularlesungen& operator=(const Formularlesungen&) = delete;
  // Sets the counters back so that a test measures only the step that follows.
  void Vergiss() {
    ladungen = 0;
    formulare.clear();
  }
  // For both kinds of event p is the prepared statement, so its SQL text can tell which read it
  // belongs to. The text may be null and is then taken as empty.
  static int Rueckruf(unsigned art, void* ctx, void* p, void*) {
    auto* self = static_cast<Formularlesungen*>(ctx);
    auto* st = static_cast<sqlite3_stmt*>(p);
    const std::string sql = sqlite3_sql(st) ? sqlite3_sql(st) : "";
    // Counts the start of a page read: a statement that begins with "SELECT oid", reads from the
    // forms and has a LIMIT. A plain count of the forms does not match.
    if (art == SQLITE_TRACE_STMT && sql.rfind("SELECT oid", 0) == 0 &&
        sql.find(" FROM zmv_formular ") != std::string::npos && sql.find(" LIMIT ") != std::string::npos)
      ++self->ladungen;
    // Notes the id of each form row returned by any query whose first column is named oid. The set
    // keeps a form once however often it is read.
    if (art == SQLITE_TRACE_ROW && sql.find("FROM zmv_formular ") != std::string::npos &&
        std::string(sqlite3_column_name(st, 0)) == "oid")
      self->formulare.insert(sqlite3_column_int64(st, 0));
    return 0;
  }
  sqlite3* db;
  int ladungen = 0;
  std::set<int64_t> formulare;
};

}  // namespace

// The opening counts the list and reads no form until the grid shows its
// rows: then one page of them; a sort and the employee filter read only the
// forms the list shows, never those of other categories or employees.
TEST_F(Bestand, TheOpeningCountsAndSortAndFilterReadOnlyTheRowsShown) {
  Neu({.id = 100, .an = {1}});
  Neu({.id = 100, .an = {2}, .name = "Weber", .vorname = "Jürgen"});
  for (int i = 0; i < 3; ++i) Neu({.id = 110121, .an = {1}});
  // Still empty while the forms are stored and the callbacks registered. The callbacks refer to
  // the pointer itself and run only after it has been filled below.
  std::unique_ptr<Formularlesungen> lesen;
  mfc::Umgebung::Get().SetzeAntwort("ZMVPersFilterDlg", {IDOK, {}, [&](CDialog& d) {
    auto& f = static_cast<ZMVPersFilterDlg&>(d);
    // The list holds employees 1 and 2 below the header, so row 2 is Weber.
    f.GetGrid()->SelectRows({2});
    lesen->Vergiss();  // the filter's own list reads every employee form
  }});
  mfc::Umgebung::Get().SetzeAntwort("ZMVBestandsManagerDlg", {IDCANCEL, {}, [&](CDialog& d) {
    auto& dlg = static_cast<ZMVBestandsManagerDlg&>(d);
    EXPECT_EQ(dlg.GetFormularSet()->GetNum(), 5);
    // The number of forms is already known at this point, so it must come from a count and not
    // from loading them.
    EXPECT_EQ(lesen->ladungen, 0);
    EXPECT_TRUE(lesen->formulare.empty());
    EXPECT_EQ(Spalte(dlg, 2).size(), 5u);
    // Reading the cells of all five rows costs a single page.
    EXPECT_EQ(lesen->ladungen, 1);
    Waehle(dlg, ZMVBestandsManagerDlg::kKategorie, "Sozialversicherungsträger");
    ASSERT_EQ(dlg.GetFormularSet()->GetNum(), 2);
    // Forgets the reads made by the change of category, so the numbers below belong to the sort
    // alone.
    lesen->Vergiss();
    dlg.GetGrid()->KlickeKopf(2, true);
    EXPECT_EQ(Spalte(dlg, 2), (std::vector<std::string>{"Weber, Jürgen", "Schmidt, Anna"}));
    EXPECT_EQ(lesen->ladungen, 1);
    // The three certificates of employee 1 are not among the forms read, although they are stored
    // in the same table.
    EXPECT_EQ(lesen->formulare.size(), 2u);
    Klicke(dlg, ZMVBestandsManagerDlg::kFilterWahl);
    EXPECT_EQ(dlg.GetItemText(ZMVBestandsManagerDlg::kFilter).Utf8(), "Filter auf AN: 2 Weber, Jürgen");
    EXPECT_EQ(Spalte(dlg, 2), (std::vector<std::string>{"Weber, Jürgen"}));
    // The counters were cleared when the employee was chosen, so this covers the reload that
    // followed: only Weber's form was read.
    EXPECT_EQ(lesen->formulare.size(), 1u);
  }});
  // Tracing starts only now, after the forms are stored, so that their creation is not counted.
  // The object is a local of the test and is gone before the fixture closes the client.
  lesen = std::make_unique<Formularlesungen>(u.Mandant()->GetBase());
  PtStringCSet keine;
  (void)u.App()->OnTreeCommand(&u.Satz(), &u.Hauptfenster(), 2002, keine);
}
