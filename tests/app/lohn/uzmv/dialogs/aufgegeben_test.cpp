/*
 * Tests the message centre's page of submitted files: which files of a month it lists, which of
 * their messages it shows, and what its filters, choosers, keys, layout, opening and printing do.
 * The fixture grants the user's rights, stores files with NeueDatei, hangs messages on them with
 * Haenge and opens the page with Oeffne. The files are stored before the page opens, because the
 * lists are read from the database then. From there a test types through Tippe or sends messages,
 * and reads the grids back as text. Dialogs are answered by script, so an answer has to be set
 * before the action that opens its dialog.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dialogs/dueentgaufgpage.h"
#include "dialogs/meldeschldlg.h"
#include "dialogs/zmvduemelddoc.h"
#include "fiskalkit/fiskalkit.h"
#include "formzmv/tzmvformular.h"
#include "objdb/ptbase.h"
#include "prjzmvip/tzmvproject.h"
#include "protokern/protokern.h"
#include "src/zmvapp.h"
#include "support/meldeauftraege.h"
#include "support/uzmvumgebung.h"
#include "trq/tauftrag.h"
#include "vakit/messagequeue.h"

namespace {

using testsupport::UzmvUmgebung;

const TMonatJahr kMonat(3, 2021);

// The defaults describe a file that the page lists in March 2021 under sender 1. Tests fill the
// members by position, so {"1", "102", "2"} is sender 1, acceptance office 102, file number 2, and
// a new member belongs at the end.
struct Datei {
  const char* abgabe = "1";
  const char* annahme = "101";
  const char* nummer = "1";
  TMonatJahr monat = kMonat;
  int form = 2070;
  int status = 16;
  const char* schluessel = nullptr;  // 1120 of the file order
};

// Filled by position like Datei: {2, "01"} is employee 2 with reason 01 and the defaults for the
// rest.
struct Nachricht {
  unsigned long pers = 1;
  const char* grund = "01";
  const char* art = "2";
  const char* kasse = "29345672";
  unsigned long schluessel = 1;
  unsigned long mandant = 0;  // 0: the window's client
};

// GoogleTest builds a new fixture object for each test, so data and rights changed by one test are
// set up afresh for the next.
class Aufgegeben : public ::testing::Test {
 protected:
  // The rights are granted for client 1001 only. Client 1002 gets none here, and the tests count
  // on that for the rows that read "VURO-Schutz".
  Aufgegeben() {
    u.App()->SetMandant(&u.Satz());
    const PtString user(testsupport::kZmvBenutzer);
    EXPECT_EQ(protokern::SetzeRecht(Global(), user, 1001, "Lohn", "4003", 0), 0);
    EXPECT_EQ(protokern::SetzeRecht(Global(), user, 1001, "Lohn", "4004", 16 | 2), 0);
    EXPECT_EQ(protokern::SetzeRecht(Global(), user, 1001, "Lohn", "4006", 64 | 16 | 2 | 1), 0);
    EXPECT_EQ(protokern::SetzeRecht(Global(), user, 1001, "ZMV", "0", 0), 0);
  }
  PtBase* Global() { return u.Demo().Arbeitsplatz().GetGlobalBase(); }
  // Stores a file order and keeps a reference to it in m_dateien. The plain pointer handed back
  // therefore stays usable for the whole test: when the vector grows, it moves the references and
  // not the orders behind them.
  TAuftrag* NeueDatei(const Datei& d) {
    TRef<TAuftrag> a(new TAuftrag(u.Projekt(), static_cast<unsigned short>(d.form)));
    a->SetAuftrag(4590, d.abgabe);
    a->SetAuftrag(4600, "Muster Metallbau GmbH");
    a->SetAuftrag(4610, "AOK Nordwest");
    a->SetAuftrag(4620, d.nummer);
    // Day 3 of the file's month, which the file list shows as "03.03.2021" for the default month.
    a->SetAuftrag(4630, PtDate(3, d.monat.GetMonat(), d.monat.GetJahr()));
    a->SetAuftrag(4640, "Lohnbuchhaltung");
    a->SetAuftrag(4680, d.annahme);
    a->SetAuftrag(4685, d.form == 2085 ? "5" : "2");
    if (d.schluessel) a->SetAuftrag(1120, d.schluessel);
    a->SetAuftragsname(d.annahme);
    a->SetAuftragJahr(d.monat.GetJahr());
    a->SetAuftragDatum(PtDateTime(d.monat.FirstDay(), PtTime::Null()));
    a->SetStatus(d.status);
    EXPECT_EQ(a->Store(), 0);
    m_dateien.push_back(std::move(a));
    return m_dateien.back().Get();
  }
  // Fills a message, stores it, adds it to the file and stores the file again, since the file was
  // first stored without it. Given a message that already exists, it writes its own values over
  // the fields set below and over the status. A failed ASSERT leaves only this helper, so the
  // calling test runs on with the failure recorded.
  void Haenge(TAuftrag* datei, const Nachricht& n, TAuftrag* meldung = nullptr) {
    TRef<TAuftrag> neu;
    if (!meldung) {
      // The form of a new message follows its file: 2080 in a 2085 file, 2060 in the others. neu
      // holds the order until the end of the function, by which time the file has been stored with
      // it.
      neu.Reset(new TAuftrag(u.Projekt(), static_cast<unsigned short>(datei->GetFormular() == 2085 ? 2080 : 2060)));
      meldung = neu.Get();
    }
    if (n.mandant) meldung->SetMandantenNr(n.mandant);
    meldung->SetAuftrag(1030, "Muster Metallbau GmbH");
    meldung->SetAuftrag(1070, PtString(n.pers));
    meldung->SetAuftrag(1080, "Name");
    meldung->SetAuftrag(1090, PtString("Grund ") + PtString(n.grund));
    meldung->SetAuftrag(1092, n.art);
    meldung->SetAuftrag(1095, n.grund);
    meldung->SetAuftrag(1120, PtString(n.schluessel));
    meldung->SetAuftrag(1620, n.kasse);
    meldung->SetStatus(128);
    ASSERT_EQ(meldung->Store(), 0);
    ASSERT_EQ(datei->AddAuftrag(meldung), 0);
    ASSERT_EQ(datei->Store(), 0);
  }
  // The message centre on its submitted page (work item 2012), on the month.
  DUEEntgAufgPage* Oeffne() {
    PtStringCSet keine;
    EXPECT_EQ(u.App()->OnTreeCommand(&u.Satz(), &u.Hauptfenster(), 2012, keine), 0);
    auto* doc = DynamicDowncast<ZMVDueMeldDoc>(u.App()->FindeOffenesDokument(RUNTIME_CLASS(ZMVDueMeldDoc)));
    // Null lets the test stop at its own ASSERT instead of following a missing window.
    if (!doc || doc->GetViews().empty()) return nullptr;
    view = dynamic_cast<DUEEntgMeldView*>(doc->GetViews()[0]);
    if (!view) return nullptr;
    // The month is set here so that the expected files do not depend on the month the window opens
    // with.
    view->SetMonat(kMonat);
    return view->GetAufgPage();
  }
  // The rows of a grid as text. Row 0 of the table is the heading and is left out, so index 0 here
  // is the row that KlickeZeile and SelectRows call 1.
  static std::vector<std::vector<std::string>> Tabelle(BGridCtrl* grid) {
    std::vector<std::vector<std::string>> out;
    CNTabelle t;
    grid->GetTabelle(t);
    for (size_t r = 1; r < t.zeilen.size(); ++r) {
      out.emplace_back();
      for (const PtString& z : t.zeilen[r]) out.back().push_back(z.Utf8());
    }
    return out;
  }
  // File numbers (column 5) of the file list, employee numbers (column 3)
  // of the message list.
  static std::vector<std::string> Spalte(BGridCtrl* grid, size_t spalte) {
    std::vector<std::string> out;
    // The index counts from 0, so 4 reads the fifth column. A row that is too short gives an empty
    // text, which shows up as a difference in the comparison.
    for (const auto& z : Tabelle(grid)) out.push_back(z.size() > spalte ? z[spalte] : std::string());
    return out;
  }
  // The user types into an item and leaves it.
  void Tippe(DUEEntgAufgPage* s, UINT id, const char* text) {
    // The text has to be in place before the message is sent, as the page reads the item when it
    // learns that it was left.
    s->SetItemText(id, PtString(text));
    s->SendMessage(7286, id, 0);
  }
  // Hands over the texts of the message boxes in their order and clears them, so each call covers
  // just the boxes since the call before. An empty result proves that no box came up in between.
  std::vector<std::string> Boxen() {
    std::vector<std::string> out;
    for (const auto& b : mfc::Umgebung::Get().m_boxes) out.push_back(b.text.Utf8());
    mfc::Umgebung::Get().m_boxes.clear();
    return out;
  }
  // Files of the month: 1 and 2 of sender 1, 3 of sender 2, a file with key
  // 51, a file of April, a provided (not written) file and an
  // employment-certificate file.
  void Bestand() {
    // The file numbers are unique, so the tests can name files by number alone. The messages go in
    // as employees 2, 1 and 4, out of order, so that the sorting of the message list shows.
    TAuftrag* a = NeueDatei({});
    Haenge(a, {2, "01"});
    Haenge(a, {1, "41", "4", "15451439", 41});
    // Employee 4 belongs to client 1002, on which the user has no right; this message gives the
    // masked row.
    Haenge(a, {4, "02", "2", "29345672", 2, 1002});
    TAuftrag* b = NeueDatei({"1", "102", "2"});
    Haenge(b, {3, "02", "2", "42938966", 2});
    NeueDatei({"2", "101", "3"});
    NeueDatei({"1", "101", "4", kMonat, 2070, 16, "51"});
    NeueDatei({"1", "101", "5", TMonatJahr(4, 2021)});
    // It differs from file 1 in its number and its status, 1 instead of 16, so the status alone
    // keeps it off the page.
    NeueDatei({"1", "101", "6", kMonat, 2070, 1});
    TAuftrag* bea = NeueDatei({"1", "101", "7", kMonat, 2085});
    Haenge(bea, {5, "", "5", "", 0});
  }

  // Members are destroyed in reverse order: the orders in m_dateien are released before the
  // environment that holds their database.
  UzmvUmgebung u;
  DUEEntgMeldView* view = nullptr;
  std::vector<TRef<TAuftrag>> m_dateien;
};

// Walks through the file filters one after the other on the same page, so each step builds on the
// filter values left by the step before.
TEST_F(Aufgegeben, FilesOfTheMonthBySenderAndAcceptanceOffice) {
  Bestand();
  DUEEntgAufgPage* s = Oeffne();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->GetCaption().Utf8(), "&Aufgegebene ZMV-Meldungen");
  // The client's sender office ("DEUEVDfuAbgNr" 1) is the first filter.
  EXPECT_EQ(s->GetItemText(DUEEntgAufgPage::kAbgabe).Utf8(), "1");
  EXPECT_EQ(s->GetItemText(DUEEntgAufgPage::kDateiTypText).Utf8(), "Kein Filter");
  // Of the seven files 1, 2 and 7 remain: 3 has another sender, 4 has key 51, 5 lies in April and
  // 6 has status 1.
  EXPECT_EQ(Spalte(s->GetDateienGrid(), 4), (std::vector<std::string>{"1", "2", "7"}));
  const auto zeilen = Tabelle(s->GetDateienGrid());
  ASSERT_EQ(zeilen.size(), 3u);
  EXPECT_EQ(zeilen[0], (std::vector<std::string>{"1", "Muster Metallbau GmbH", "101", "AOK Nordwest", "1",
                                                 "03.03.2021", "Lohnbuchhaltung"}));
  // Tabelle drops the heading row, so the headings and the column widths are read from the grid's
  // own table.
  CNTabelle kopf;
  s->GetDateienGrid()->GetTabelle(kopf);
  EXPECT_EQ(kopf.zeilen[0][2].Utf8(), "Annahmest.");
  EXPECT_EQ(kopf.breiten, (std::vector<int>{80, 193, 80, 193, 50, 80, 80}));
  // 0 lists every sender; key 51 never.
  Tippe(s, DUEEntgAufgPage::kAbgabe, "0");
  // File 3 belongs to sender 2 and stands after the files of sender 1, although its number is
  // lower than 7.
  EXPECT_EQ(Spalte(s->GetDateienGrid(), 4), (std::vector<std::string>{"1", "2", "7", "3"}));
  Tippe(s, DUEEntgAufgPage::kAbgabe, "2");
  EXPECT_EQ(Spalte(s->GetDateienGrid(), 4), (std::vector<std::string>{"3"}));
  // A text that is no number is no filter and shows 0.
  Tippe(s, DUEEntgAufgPage::kAbgabe, "1; DROP TABLE");
  // The text begins with a digit on purpose. Reading just the leading number would give sender 1
  // and three files; the whole text counts as no number, so the filter is 0 and all four files of
  // the month show.
  EXPECT_EQ(s->GetItemText(DUEEntgAufgPage::kAbgabe).Utf8(), "0");
  EXPECT_EQ(s->GetDateiListe().GetCount(), 4);
  // The sender filter is still 0 here, so the acceptance office alone narrows the list to file 2.
  Tippe(s, DUEEntgAufgPage::kAnnahme, "102");
  EXPECT_EQ(Spalte(s->GetDateienGrid(), 4), (std::vector<std::string>{"2"}));
  // April's file in April.
  Tippe(s, DUEEntgAufgPage::kAnnahme, "0");
  view->SetMonat(TMonatJahr(4, 2021));
  EXPECT_EQ(Spalte(s->GetDateienGrid(), 4), (std::vector<std::string>{"5"}));
  // Files that cannot be read are an error, not an empty month.
  GetMessageQueue().Clear();
  // Without the attribute table the next load must fail. The queue was emptied just before, so the
  // line looked for below can only come from this load.
  ASSERT_EQ(u.Mandant()->GetBase()->Exec("DROP TABLE verarb_auftrag_attr"), 0);
  view->SetMonat(kMonat);
  EXPECT_EQ(s->GetDateiListe().GetCount(), 0);
  const std::vector<std::string> meldungen = GetMessageQueue().LinesUtf8();
  EXPECT_TRUE(std::any_of(meldungen.begin(), meldungen.end(), [](const std::string& z) {
    return z.find("Die Meldedateien konnten nicht gelesen werden") != std::string::npos;
  }));
  // Called directly, the load reports the failure as a negative value; the empty list alone would
  // look the same as a month without files.
  EXPECT_LT(s->LadeDateien(), 0);
  GetMessageQueue().Clear();
}

// Covers both ways in which the page can miss a change of month: before it has been shown for the
// first time, and while it is hidden behind the page of provided files. Oeffne is no help here,
// because it goes straight to the submitted page.
TEST_F(Aufgegeben, APageShownLaterShowsTheWindowsMonth) {
  Bestand();
  PtStringCSet keine;
  ASSERT_EQ(u.App()->OnTreeCommand(&u.Satz(), &u.Hauptfenster(), 2011, keine), 0);
  auto* doc = DynamicDowncast<ZMVDueMeldDoc>(u.App()->FindeOffenesDokument(RUNTIME_CLASS(ZMVDueMeldDoc)));
  ASSERT_TRUE(doc && !doc->GetViews().empty());
  view = dynamic_cast<DUEEntgMeldView*>(doc->GetViews()[0]);
  ASSERT_NE(view, nullptr);
  // The month changes while the provided page is shown.
  view->SetMonat(TMonatJahr(4, 2021));
  ASSERT_EQ(view->ActivatePageForId(DUEEntgMeldView::kSeiteAufgegeben), 1);
  ASSERT_NE(view->GetAufgPage(), nullptr);
  EXPECT_EQ(Spalte(view->GetAufgPage()->GetDateienGrid(), 4), (std::vector<std::string>{"5"}));
  ASSERT_EQ(view->ActivatePageForId(DUEEntgMeldView::kSeiteBereitgestellt), 1);
  // The page has been shown with April by now and is hidden again, so it has to drop the files it
  // already listed.
  view->SetMonat(kMonat);
  ASSERT_EQ(view->ActivatePageForId(DUEEntgMeldView::kSeiteAufgegeben), 1);
  EXPECT_EQ(Spalte(view->GetAufgPage()->GetDateienGrid(), 4), (std::vector<std::string>{"1", "2", "7"}));
}

// The choice in the file list decides which messages are read; the filters then narrow these. The
// table of cases runs with files 1 and 2 chosen together, so the full set is employees 1, 2, 3 and
// the masked row.
TEST_F(Aufgegeben, MessagesOfTheChosenFilesAndTheirFilters) {
  Bestand();
  DUEEntgAufgPage* s = Oeffne();
  ASSERT_NE(s, nullptr);
  // The first file is chosen: its messages in employee order; the client
  // without the user's right shows "VURO-Schutz".
  const auto zeilen = Tabelle(s->GetMeldungenGrid());
  ASSERT_EQ(zeilen.size(), 3u);
  // The reason column shows a number, so "01" reads "1" in the rows below, while the text beside
  // it keeps "Grund 01".
  EXPECT_EQ(zeilen[0], (std::vector<std::string>{"1001", "15451439", "1", "41", "Grund 41"}));
  EXPECT_EQ(zeilen[1], (std::vector<std::string>{"1001", "29345672", "2", "1", "Grund 01"}));
  // The row stays in the list, but all five cells are masked, the client's number included.
  EXPECT_EQ(zeilen[2], (std::vector<std::string>(5, "VURO-Schutz")));
  // Two files: their messages together, by employee.
  s->GetDateienGrid()->KlickeZeile(2, true);
  EXPECT_EQ(Spalte(s->GetMeldungenGrid(), 2), (std::vector<std::string>{"1", "2", "3", "VURO-Schutz"}));
  // The employee filter waits for a client.
  EXPECT_FALSE(s->FindItem(DUEEntgAufgPage::kPers)->IsWindowEnabled());
  EXPECT_FALSE(s->FindItem(DUEEntgAufgPage::kWaehlePers)->IsWindowEnabled());
  Tippe(s, DUEEntgAufgPage::kPers, "2");
  // Even text put into the disabled item does not become a filter: without a client it goes back
  // to 0.
  EXPECT_EQ(s->GetItemText(DUEEntgAufgPage::kPers).Utf8(), "0");
  // One set of filter texts and the employee column expected from it.
  struct Fall {
    const char* name;
    const char* mandant;
    const char* pers;
    const char* kasse;
    const char* grund;
    std::vector<std::string> personal;
  };
  // Client 1001 drops the masked row, which belongs to 1002. Reason "1" finds the stored "01" but
  // not "41". Reason "2" also finds the masked row, so the filter works on the stored values and
  // not on the text shown. Employee 3 is with insurer 42938966, so asking for 29345672 as well
  // leaves nothing. The client "x" counts as 0.
  const std::vector<Fall> faelle = {
      {"ohne", "0", "0", "", "0", {"1", "2", "3", "VURO-Schutz"}},
      {"Mandant", "1001", "0", "", "0", {"1", "2", "3"}},
      {"Mandant und Person", "1001", "2", "", "0", {"2"}},
      {"Kasse", "0", "0", "42938966", "0", {"3"}},
      {"Grund 1", "0", "0", "", "1", {"2"}},
      {"Grund 2", "0", "0", "", "2", {"3", "VURO-Schutz"}},
      {"kein Treffer", "1001", "3", "29345672", "0", {}},
      {"keine Zahl", "x", "0", "", "0", {"1", "2", "3", "VURO-Schutz"}},
  };
  for (const Fall& f : faelle) {
    // The client comes first, because the employee filter takes a number only once a client is
    // set. All four items are typed in each round, so no case inherits a filter from the one
    // before.
    Tippe(s, DUEEntgAufgPage::kMandant, f.mandant);
    Tippe(s, DUEEntgAufgPage::kPers, f.pers);
    Tippe(s, DUEEntgAufgPage::kKasse, f.kasse);
    Tippe(s, DUEEntgAufgPage::kGrund, f.grund);
    EXPECT_EQ(Spalte(s->GetMeldungenGrid(), 2), f.personal) << f.name;
    EXPECT_EQ(s->FindItem(DUEEntgAufgPage::kPers)->IsWindowEnabled(), s->m_nMandantFilter != 0) << f.name;
  }
  EXPECT_EQ(s->GetItemText(DUEEntgAufgPage::kMandant).Utf8(), "0");
  // Each window keeps its own filters and files; a reload chooses the
  // first file again.
  Tippe(s, DUEEntgAufgPage::kGrund, "41");
  view->SetMonat(kMonat);
  EXPECT_EQ(Spalte(s->GetMeldungenGrid(), 2), (std::vector<std::string>{"1"}));
}

// Runs each chooser with a scripted answer and checks the filter it leaves. The steps build on
// each other: client before employee, and an insurer filter that is cleared before messages are
// compared.
TEST_F(Aufgegeben, ChoosersOnF2AndTheirButtons) {
  Bestand();
  {
    // Two insurers for the chooser, one number shorter than eight digits and one longer, to show
    // both sides of the padding.
    PtStatement st(*u.Mandant()->GetBase(),
                   "INSERT INTO lohn_wert(lohn_typ, schluessel, name, art, wert) VALUES (3, 103, 'Name', 2, 'Klein'), "
                   "(3, 103, 'Betriebsnummer', 2, '1234'), (3, 104, 'Name', 2, 'Gross'), "
                   "(3, 104, 'Betriebsnummer', 2, '123456789')");
    // An INSERT yields no row, so Step answers false even when it works; Error tells the two
    // apart.
    ASSERT_FALSE(st.Step());
    ASSERT_EQ(st.Error(), 0);
  }
  DUEEntgAufgPage* s = Oeffne();
  ASSERT_NE(s, nullptr);
  auto& umgebung = mfc::Umgebung::Get();
  // Scripts the list chooser to close with OK and the given number. The same dialog serves
  // acceptance offices, insurers, clients and employees, so the answer is set anew before each key
  // or button.
  auto antwort = [&](const char* nr) {
    umgebung.SetzeAntwort("LohnAuswahlDlg", mfc::DialogAntwort{IDOK, {{1000, PtString(nr)}}, {}});
  };
  // Dialogs recorded before this point are subtracted from the count at the end.
  const size_t vorher = umgebung.m_dialoge.size();
  antwort("102");
  EXPECT_EQ(s->MeldeItem(DUEEntgAufgPage::kAnnahme, DUEEntgAufgPage::kTasteF2), 1);
  EXPECT_EQ(s->GetAnnahmeFilter(), 102);
  EXPECT_EQ(Spalte(s->GetDateienGrid(), 4), (std::vector<std::string>{"2"}));
  // Nothing chosen: the acceptance office filter is 0 again.
  umgebung.SetzeAntwort("LohnAuswahlDlg", mfc::DialogAntwort{IDCANCEL, {}, {}});
  s->SendMessage(WM_COMMAND, DUEEntgAufgPage::kWaehleAnnahme, 0);
  EXPECT_EQ(s->GetAnnahmeFilter(), 0);
  // Health insurers are padded to 8 digits; nine stay; an unlisted number
  // is no choice.
  struct Kasse {
    const char* gewaehlt;
    const char* filter;
  };
  // The order of the cases matters: 555 is not in the list, so the 123456789 of the second case
  // has to stay.
  for (const Kasse& k : {Kasse{"1234", "00001234"}, Kasse{"123456789", "123456789"}, Kasse{"555", "123456789"}}) {
    antwort(k.gewaehlt);
    EXPECT_EQ(s->MeldeItem(DUEEntgAufgPage::kKasse, DUEEntgAufgPage::kTasteF2), 1);
    EXPECT_EQ(s->GetItemText(DUEEntgAufgPage::kKasse).Utf8(), k.filter) << k.gewaehlt;
  }
  // Left in place, the insurer would also filter the messages compared further down.
  Tippe(s, DUEEntgAufgPage::kKasse, "");
  // The employee chooser needs a client.
  const size_t ohneMandant = umgebung.m_dialoge.size();
  // The key still counts as handled, which is why the answer is 1; the unchanged number of dialogs
  // shows that none opened.
  EXPECT_EQ(s->MeldeItem(DUEEntgAufgPage::kPers, DUEEntgAufgPage::kTasteF2), 1);
  EXPECT_EQ(umgebung.m_dialoge.size(), ohneMandant);
  antwort("1001");
  EXPECT_EQ(s->MeldeItem(DUEEntgAufgPage::kMandant, DUEEntgAufgPage::kTasteF2), 1);
  EXPECT_EQ(s->GetItemText(DUEEntgAufgPage::kMandant).Utf8(), "1001");
  EXPECT_TRUE(s->FindItem(DUEEntgAufgPage::kPers)->IsWindowEnabled());
  antwort("2");
  EXPECT_EQ(s->MeldeItem(DUEEntgAufgPage::kPers, DUEEntgAufgPage::kTasteF2), 1);
  EXPECT_EQ(s->GetItemText(DUEEntgAufgPage::kPers).Utf8(), "2");
  // Only file 1 is chosen and client 1001 is set, so employee 2 leaves a single message.
  EXPECT_EQ(Spalte(s->GetMeldungenGrid(), 2), (std::vector<std::string>{"2"}));
  // The reason from its pick list: key and message kind.
  umgebung.SetzeAntwort("MeldeSchlDlg", mfc::DialogAntwort{IDOK, {}, [](CDialog& d) {
                                                             dynamic_cast<SchlAuswahlDlg&>(d).GetGrid()->KlickeZeile(12);
                                                           }});
  EXPECT_EQ(s->MeldeItem(DUEEntgAufgPage::kGrund, DUEEntgAufgPage::kTasteF2), 1);
  EXPECT_EQ(s->m_nGrundFilter, 41u);
  EXPECT_EQ(s->m_sMeldeTypFilter.Utf8(), "4");
  EXPECT_EQ(s->GetItemText(DUEEntgAufgPage::kGrund).Utf8(), "41");
  // The sender office from the client chooser.
  antwort("1001");
  EXPECT_EQ(s->MeldeItem(DUEEntgAufgPage::kAbgabe, DUEEntgAufgPage::kTasteF2), 1);
  EXPECT_EQ(s->GetAbgabeFilter(), 1001);
  // Files of the month exist for senders 1 and 2 only, so sender 1001 empties the list.
  EXPECT_EQ(s->GetDateiListe().GetCount(), 0);
  // Other keys and items run nothing.
  EXPECT_EQ(s->MeldeItem(DUEEntgAufgPage::kAbgabe, 13), 0);
  // The file type opens from its button and not from F2 on its text, so the key is left alone
  // here.
  EXPECT_EQ(s->MeldeItem(DUEEntgAufgPage::kDateiTypText, DUEEntgAufgPage::kTasteF2), 0);
  // The file type from its pick list.
  umgebung.SetzeAntwort("DateiSchlDlg", mfc::DialogAntwort{IDOK, {}, [](CDialog& d) {
                                                             dynamic_cast<SchlAuswahlDlg&>(d).GetGrid()->KlickeZeile(2);
                                                           }});
  s->SendMessage(WM_COMMAND, DUEEntgAufgPage::kWaehleDateiTyp, 0);
  EXPECT_EQ(s->GetItemText(DUEEntgAufgPage::kDateiTypText).Utf8(), "Entgeltbescheinigungen/Anforderungen");
  EXPECT_EQ(s->m_nDateiTyp, 1u);
  // Two for the acceptance office, three for the insurers, and one each for client, employee,
  // reason, sender and file type. The employee chooser without a client must not add to them.
  EXPECT_EQ(umgebung.m_dialoge.size() - vorher, 10u);
}

// Two separate checks: the page takes F10 before the item with the focus sees it, and OnSize
// shares the height between the two grids.
TEST_F(Aufgegeben, F10CancelsFromAnyItemAndTheLayoutFollowsTheHeight) {
  Bestand();
  DUEEntgAufgPage* s = Oeffne();
  ASSERT_NE(s, nullptr);
  // Two filter items and the file grid stand for the different places the focus can be in.
  for (UINT id : {DUEEntgAufgPage::kMandant, DUEEntgAufgPage::kKasse, DUEEntgAufgPage::kDateien}) {
    MSG f10{s->FindItem(id), WM_KEYDOWN, 121, 0};
    EXPECT_EQ(s->PreTranslateMessage(&f10), 1) << id;
    // Windows reports F10 as a system key press, so this message has to be taken as well as the
    // plain one. F9 and the release of F10 pass through.
    MSG sys{s->FindItem(id), WM_SYSKEYDOWN, 121, 0};
    EXPECT_EQ(s->PreTranslateMessage(&sys), 1) << id;
    MSG f9{s->FindItem(id), WM_KEYDOWN, 120, 0};
    EXPECT_EQ(s->PreTranslateMessage(&f9), 0) << id;
    MSG hoch{s->FindItem(id), WM_KEYUP, 121, 0};
    EXPECT_EQ(s->PreTranslateMessage(&hoch), 0) << id;
  }
  // a = (height - 105) / 2; below the layout's height the scroll range
  // counts.
  struct Fall {
    int hoehe, a;
  };
  // 805 gives (805 - 105) / 2 = 350, and 806 gives the same as the half is dropped. At 300 the
  // height of the scroll range stands in: 227 is what 559 or 560 would give.
  for (const Fall& f : {Fall{805, 350}, Fall{806, 350}, Fall{300, 227}}) {
    s->OnSize(800, f.hoehe);
    auto rect = [&](UINT id) { return s->FindItem(id)->GetWindowRect(); };
    EXPECT_EQ(rect(DUEEntgAufgPage::kDateien).top, 37) << f.hoehe;
    EXPECT_EQ(rect(DUEEntgAufgPage::kDateien).Height(), f.a) << f.hoehe;
    EXPECT_EQ(rect(DUEEntgAufgPage::kDateien).Width(), 774) << f.hoehe;
    // These items are 15 high and start two below the 20 high ones of the same row, which centres
    // them to within half a pixel.
    for (UINT id : {10511u, 10051u, 10502u, 15995u, 10503u, 15994u, 10505u, 10393u}) {
      EXPECT_EQ(rect(id).top, f.a + 44) << id;
      EXPECT_EQ(rect(id).Height(), 15) << id;
    }
    for (UINT id : {12121u, 13612u, 13611u, 10394u, 10481u}) {
      EXPECT_EQ(rect(id).top, f.a + 42) << id;
      EXPECT_EQ(rect(id).Height(), 20) << id;
    }
    // The file grid ends at a + 37, the row of items reaches from a + 42 to a + 62, and the
    // message grid starts 5 below it. It ends at 2a + 67, so a height of 805 leaves 805 - 767 = 38
    // at the bottom.
    EXPECT_EQ(rect(DUEEntgAufgPage::kMeldungen).top, f.a + 67);
    EXPECT_EQ(rect(DUEEntgAufgPage::kMeldungen).Height(), f.a);
    EXPECT_EQ(rect(12121u).Width(), 56);  // widths stay
  }
}

// One file with three messages, of which only the first has a stored form. Rights are then taken
// away step by step, and each step checks which rows open, print or are refused with a box.
TEST_F(Aufgegeben, OpeningAndPrintingTheFormsBehindMessages) {
  TRef<TZMVFormular> f = testsupport::NeuesDemoKrankengeld(u.Projekt());
  testsupport::MeldeAuftrag m;
  m.nStatus = 128;
  TRef<TAuftrag> meldung = testsupport::SpeichereMeldung(u.Projekt(), f.Get(), m);
  TAuftrag* datei = NeueDatei({});
  // Haenge turns the stored message into employee 1 with reason 01, so it becomes row 1 of the
  // list, which is ordered by employee.
  Haenge(datei, {1, "01"}, meldung.Get());
  Haenge(datei, {2, "02", "2", "29345672", 2});   // no stored form
  Haenge(datei, {3, "", "5", "29345672", 0});     // an employment certificate's key
  DUEEntgAufgPage* s = Oeffne();
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->GetMeldungenGrid()->GetRowCount(), 3);
  // Windows are counted from here, so the checks do not depend on how many were open before.
  const size_t fenster = u.App()->GetFensterListe().size();
  // Activating a message opens its form; a second time a second window on
  // the open document.
  s->GetMeldungenGrid()->DoppelKlick(1);
  ASSERT_EQ(u.App()->GetFensterListe().size(), fenster + 1);
  s->GetMeldungenGrid()->DoppelKlick(1);
  const auto offen = u.App()->GetFensterListe();
  ASSERT_EQ(offen.size(), fenster + 2);
  // Null for a window without a view.
  auto dokument = [](CMDIChildWnd* f) { return f->GetActiveView() ? f->GetActiveView()->GetDocument() : nullptr; };
  // Needed before the comparison: two windows without a view would both give null and count as
  // equal.
  EXPECT_NE(dokument(offen[offen.size() - 1]), nullptr);
  EXPECT_EQ(dokument(offen[offen.size() - 1]), dokument(offen[offen.size() - 2]));
  // A message without a stored form is passed over.
  s->GetMeldungenGrid()->SelectRows({2});
  s->OnOK();
  EXPECT_EQ(u.App()->GetFensterListe().size(), fenster + 2);
  EXPECT_TRUE(Boxen().empty());
  // Without the employment certificates' create right: its row's line.
  ASSERT_EQ(protokern::EntzieheRecht(Global(), testsupport::kZmvBenutzer, 1001, "Lohn", "4006"), 0);
  ASSERT_EQ(protokern::SetzeRecht(Global(), testsupport::kZmvBenutzer, 1001, "Lohn", "4006", 2), 0);
  s->GetMeldungenGrid()->SelectRows({2, 3});
  s->OnOK();
  // Row 2 is still passed over without a word, so the box holds one line, and it names the row by
  // its number.
  EXPECT_EQ(Boxen(), (std::vector<std::string>{"Für Meldetyp Zeile 3 kein Recht zum Drucken vorhanden\n"}));
  // Printing: one job per row with a form; refused rows in one box.
  fiskalkit::Druckauftraege().clear();
  mfc::Umgebung::Get().SetzeAntwort("DlgFrmDruck", mfc::DialogAntwort{IDOK, {}, {}});
  // The choice stays in place for the second print below.
  s->GetMeldungenGrid()->SelectRows({1, 2, 3});
  view->SendMessage(WM_COMMAND, 17912, 0);
  // Rows 2 and 3 have no form and add no job. Row 3 is not refused either, since the 2 granted
  // above is enough for printing.
  EXPECT_EQ(fiskalkit::Druckauftraege().size(), 1u);
  EXPECT_TRUE(Boxen().empty());
  ASSERT_EQ(protokern::EntzieheRecht(Global(), testsupport::kZmvBenutzer, 1001, "Lohn", "4004"), 0);
  ASSERT_EQ(protokern::EntzieheRecht(Global(), testsupport::kZmvBenutzer, 1001, "Lohn", "4006"), 0);
  fiskalkit::Druckauftraege().clear();
  view->SendMessage(WM_COMMAND, 17912, 0);
  EXPECT_TRUE(fiskalkit::Druckauftraege().empty());
  // Rows 2 and 3 are refused although they have no form, so the right is checked before the form
  // is missed. The lines name the message by its reason text; row 3 has an empty reason, hence the
  // two spaces after "Grund".
  EXPECT_EQ(Boxen(), (std::vector<std::string>{"Für Meldetyp Grund 01 kein Recht zum Drucken vorhanden\nFür "
                                               "Meldetyp Grund 02 kein Recht zum Drucken vorhanden\nFür Meldetyp "
                                               "Grund  kein Recht zum Drucken vorhanden\n"}));
  // Without the right on the client: neither shown nor printed.
  ASSERT_EQ(protokern::EntzieheRecht(Global(), testsupport::kZmvBenutzer, 1001, "ZMV", "0"), 0);
  // The right withdrawn above is given back, so that only the missing right on the client can
  // refuse row 1.
  ASSERT_EQ(protokern::SetzeRecht(Global(), testsupport::kZmvBenutzer, 1001, "Lohn", "4004", 2), 0);
  s->GetMeldungenGrid()->SelectRows({1});
  s->OnOK();
  view->SendMessage(WM_COMMAND, 17912, 0);
  EXPECT_EQ(Boxen(), (std::vector<std::string>{"Der Benutzer hat nicht genügend Rechte zum Anzeigen der Meldung",
                                               "Der Benutzer hat nicht genügend Rechte zum Druck von Meldungen"}));
  // Still the two windows from the double clicks; none of the later attempts opened another.
  EXPECT_EQ(u.App()->GetFensterListe().size(), fenster + 2);
}

// The list on the page is older than the database here: a message is deleted elsewhere after it
// was read. Opening and printing both have to notice this, say so and read the list again.
TEST_F(Aufgegeben, OpeningOrPrintingAMessageDeletedAtAnotherWorkstationShowsTheListAnew) {
  testsupport::MeldeAuftrag m;
  m.nStatus = 128;
  TAuftrag* datei = NeueDatei({});
  // Each message gets its own form, so deleting the first leaves the second complete. The vectors
  // keep the references for the whole test.
  std::vector<TRef<TZMVFormular>> formulare;
  std::vector<TRef<TAuftrag>> meldungen;
  for (unsigned long pers : {1ul, 2ul}) {
    formulare.push_back(testsupport::NeuesDemoKrankengeld(u.Projekt()));
    meldungen.push_back(testsupport::SpeichereMeldung(u.Projekt(), formulare.back().Get(), m));
    Haenge(datei, {pers, "01"}, meldungen.back().Get());
  }
  DUEEntgAufgPage* s = Oeffne();
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->GetMeldungenGrid()->GetRowCount(), 2);
  // A second manager beside the window's own, so the page learns nothing of the deletion until it
  // uses the message.
  std::unique_ptr<RQManager> zweiter = u.ZweiterArbeitsplatz();
  mfc::Umgebung::Get().SetzeAntwort("DlgFrmDruck", mfc::DialogAntwort{IDOK, {}, {}});
  const size_t fenster = u.App()->GetFensterListe().size();
  fiskalkit::Druckauftraege().clear();
  // Each time the message of the first row goes at the other workstation
  // after the list was read: first opened, then printed.
  for (const bool drucken : {false, true}) {
    SCOPED_TRACE(drucken ? "print" : "open");
    // The first round deletes employee 1's message. The refreshed list then has employee 2 in row
    // 1, and the second round deletes that one, so row 1 is the stale row both times.
    ASSERT_EQ(testsupport::LoescheAuftrag(*zweiter, meldungen[drucken ? 1 : 0]->GetAuftragID()), 0);
    s->GetMeldungenGrid()->SelectRows({1});
    if (drucken)
      view->SendMessage(WM_COMMAND, 17912, 0);
    else
      s->OnOK();
    EXPECT_EQ(Boxen(), std::vector<std::string>{
                           "Die angezeigten Daten sind eventuell nicht mehr aktuell und werden aktualisiert."});
    EXPECT_EQ(u.App()->GetFensterListe().size(), fenster);
    EXPECT_TRUE(fiskalkit::Druckauftraege().empty());
    // Two messages at the start, so one is left after the first round and none after the second;
    // without the new read the deleted row would still be counted.
    EXPECT_EQ(s->GetDateiMeldungen().GetCount(), drucken ? 0 : 1);
  }
}

}  // namespace
