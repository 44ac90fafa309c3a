/*
 * Drives the message centre window through its work items, commands, keys and grid clicks and
 * reads the result back as text. The fixture stores orders in one or more client databases, opens
 * the window on March 2021 and turns the persons grid into short strings. Orders have to be stored
 * before the window loads their month, as the page shows what it read at that time. The last test
 * needs no window: it checks status texts and the row comparisons directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "bbase/zmvlock.h"
#include "dialogs/dueentgbereitgpage.h"
#include "dialogs/zmvduemelddoc.h"
#include "fiskalkit/fiskalkit.h"
#include "hostdienst/lohngui.h"
#include "objdb/ptbase.h"
#include "prjzmvip/tzmvproject.h"
#include "protokern/protokern.h"
#include "src/zmvapp.h"
#include "support/uzmvumgebung.h"
#include "trq/protokollhelper.h"
#include "trq/tauftrag.h"
#include "trq/tmonatjahr.h"
#include "vakit/messagequeue.h"
#include "xtp/xtp.h"

namespace {

using testsupport::UzmvUmgebung;

const TMonatJahr kMonatCenter(3, 2021);
constexpr const char* kVeraltetCenter = "Die angezeigten Daten sind eventuell nicht mehr aktuell und werden aktualisiert.";
constexpr const char* kGesperrtCenter =
    "Der betroffene Mandant ist aktuell gesperrt. Die Aktion kann deshalb nicht durchgeführt werden.";

// The defaults describe a provided message for March 2021 that is not a cancellation, so a test
// sets just the fields that differ and passes {} for the plain case.
struct Meldung {
  unsigned long pers = 1;
  const char* name = "Schmidt, Anna";
  unsigned long schluessel = 1;
  const char* grund = "Entgeltbescheinigung KV bei Krankengeld";
  int form = 2060;
  int status = 1;
  TMonatJahr monat = kMonatCenter;
  const char* storno = "N";
  // Start of the period the message covers, independent of monat: a message can belong to March
  // and cover February.
  PtDate von = PtDate(1, 3, 2021);
};

class Meldecenter : public ::testing::Test {
 protected:
  Meldecenter() {
    u.App()->SetMandant(&u.Satz());
  }
  PtBase* Global() { return u.Demo().Arbeitsplatz().GetGlobalBase(); }
  // The delete and print rights of both kinds and the client right 0.
  void GibRechte(unsigned long nr) {
    const PtString user(testsupport::kZmvBenutzer);
    ASSERT_EQ(protokern::SetzeRecht(Global(), user, nr, "Lohn", "4004", 16 | 2), 0);
    ASSERT_EQ(protokern::SetzeRecht(Global(), user, nr, "Lohn", "4006", 16 | 2), 0);
    ASSERT_EQ(protokern::SetzeRecht(Global(), user, nr, "ZMV", "0", 0), 0);
  }
  // Creates a client with a database of its own and grants the user the right that brings it into
  // the window's client list. A client made by CreateMandant alone stays out of that list, as 1007
  // does further down.
  TMandant* NeuerMandant(unsigned long nr, const char* name) {
    TMandant* m = u.Demo().Arbeitsplatz().CreateMandant(nr, name, "mandant" + std::to_string(nr) + ".db");
    EXPECT_NE(m, nullptr);
    EXPECT_EQ(protokern::SetzeRecht(Global(), testsupport::kZmvBenutzer, nr, protokern::kProjekt, "Lohn", 0), 0);
    return m;
  }
  int64_t Speichere(TMandant* m, const Meldung& d) {
    // The order is created in the project of the given client, so the same employee number can be
    // stored for several clients without meeting.
    TRef<TZMVProject> p = TZMVProject::VonMandant(m);
    EXPECT_TRUE(p);
    TRef<TAuftrag> a(new TAuftrag(p.Get(), static_cast<unsigned short>(d.form)));
    a->SetAuftrag(1030, m->GetName());
    a->SetAuftrag(1070, PtString(d.pers));
    a->SetAuftrag(1080, d.name);
    // These parts differ from the full name in attribute 1080, so a grid cell shows where its text
    // came from: with "0" as the full name the grid gives "Familie, Vorname".
    a->SetAuftrag(1910, "Familie");
    a->SetAuftrag(1920, "Vorname");
    a->SetAuftrag(1090, d.grund);
    a->SetAuftrag(1092, "2");
    a->SetAuftrag(1100, "12345678A123");
    a->SetAuftrag(1120, PtString(d.schluessel));
    a->SetAuftrag(1620, "98765432");
    a->SetAuftrag(1730, d.storno);
    a->SetAuftragJahr(d.monat.GetJahr());
    a->SetAuftragDatum(PtDateTime(d.monat.FirstDay(), PtTime::Null()));
    // The period ends with the month it starts in: a start of 1 February 2021 gives 28 February as
    // its end.
    a->SetZeitraum(PtDateTime(d.von, PtTime::Null()), PtDateTime(d.von.LastOfMonth(), PtTime::Null()));
    a->SetStatus(d.status);
    EXPECT_EQ(a->Store(), 0);
    return a->GetAuftragID();
  }
  // The message centre as work item 2011 opens it, on the month.
  DUEEntgMeldView* Oeffne(int arbeitsschritt = 2011) {
    PtStringCSet keine;
    EXPECT_EQ(u.App()->OnTreeCommand(&u.Satz(), &u.Hauptfenster(), arbeitsschritt, keine), 0);
    auto* doc = DynamicDowncast<ZMVDueMeldDoc>(u.App()->FindeOffenesDokument(RUNTIME_CLASS(ZMVDueMeldDoc)));
    if (!doc || doc->GetViews().empty()) return nullptr;
    auto* view = dynamic_cast<DUEEntgMeldView*>(doc->GetViews()[0]);
    if (view) view->SetMonat(kMonatCenter);
    return view;
  }
  // Passes a null view on as a null page, so the result of Oeffne can be handed in directly.
  DUEEntgBereitgPage* Seite(DUEEntgMeldView* view) { return view ? view->GetBereitgPage() : nullptr; }
  // Gives one string per person as client number and employee number, such as "1005/3". Row 0 of
  // the table is the header, so reading starts at 1.
  std::vector<std::string> Personen(DUEEntgBereitgPage* s) {
    std::vector<std::string> out;
    CNTabelle t;
    s->GetPersonenGrid()->GetTabelle(t);
    for (size_t r = 1; r < t.zeilen.size(); ++r) out.push_back(t.zeilen[r][0].Utf8() + "/" + t.zeilen[r][2].Utf8());
    return out;
  }
  // Returns the box texts and empties the shared list, so a second call reports just what was
  // shown since; calling it without using the result discards older boxes.
  std::vector<std::string> Boxen() {
    std::vector<std::string> out;
    for (const auto& b : mfc::Umgebung::Get().m_boxes) out.push_back(b.text.Utf8());
    mfc::Umgebung::Get().m_boxes.clear();
    return out;
  }
  size_t Protokolle() {
    std::vector<AenderungsEintrag> e;
    EXPECT_EQ(ProtokollHelper::LeseEintraege(Global(), e), 0);
    return e.size();
  }
  bool Gespeichert(TMandant* m, int64_t oid) {
    bool gibt = false;
    EXPECT_EQ(VerarbAuftrag::Exists(m->GetBase(), oid, gibt), 0);
    return gibt;
  }

  UzmvUmgebung u;
};

// Codes 2011 and 2013 start on the provided page and 2012 on the submitted one, while the position
// of the two pages in the sheet stays the same.
TEST_F(Meldecenter, WorkItemsOpenTheWindowOnItsStartPage) {
  for (int code : {2011, 2012, 2013}) {
    DUEEntgMeldView* view = Oeffne(code);
    ASSERT_NE(view, nullptr) << code;
    EXPECT_EQ(view->GetWindowText().Utf8(), "Datenausgabe - Bescheinigungen");
    EXPECT_EQ(view->GetDueMeldDoc()->GetTitle().Utf8(), "Datenausgabe - ZMV-Meldungen");
    ASSERT_NE(view->GetSheet(), nullptr);
    EXPECT_EQ(view->GetSeitenIndex(DUEEntgMeldView::kSeiteBereitgestellt), 0);
    EXPECT_EQ(view->GetSeitenIndex(DUEEntgMeldView::kSeiteAufgegeben), 1);
    // The provided page is the first; start code 2 shows the submitted one.
    if (code == 2012)
      EXPECT_NE(view->GetAufgPage(), nullptr);
    else
      EXPECT_NE(Seite(view), nullptr) << code;
    const UINT aktiv = code == 2012 ? DUEEntgMeldView::kSeiteAufgegeben : DUEEntgMeldView::kSeiteBereitgestellt;
    // ActivatePageForId answers 1 for an unknown page and for the active one alike, so the number
    // of page switches is what shows that nothing happened.
    const int vorher = view->GetSheet()->SetActivePageCount();
    EXPECT_EQ(view->ActivatePageForId(4711), 1);  // unknown: nothing
    EXPECT_EQ(view->ActivatePageForId(aktiv), 1);  // active already
    EXPECT_EQ(view->GetSheet()->SetActivePageCount(), vorher);
  }
  // Closing never asks whether to save.
  auto* doc = u.App()->FindeOffenesDokument(RUNTIME_CLASS(ZMVDueMeldDoc));
  EXPECT_EQ(doc->SaveModified(), 1);
  EXPECT_EQ(doc->SaveModifiedCount(), 0);
}

// The message window closes without a save question, also with its
// document marked changed: it lets every frame close and keeps nothing.
TEST_F(Meldecenter, ClosingTheWindowNeverAsksToSave) {
  DUEEntgMeldView* view = Oeffne();
  ASSERT_NE(view, nullptr);
  ZMVDueMeldDoc* doc = view->GetDueMeldDoc();
  // A changed document is what makes the framework's default ask about saving, so without this
  // flag the test would prove little.
  doc->SetModifiedFlag(true);
  auto* rahmen = DynamicDowncast<CFrameWnd>(view->GetParent());
  ASSERT_NE(rahmen, nullptr);
  EXPECT_EQ(doc->CanCloseFrame(rahmen), 1);
  EXPECT_EQ(doc->SaveModifiedCount(), 0);
  // Discards earlier boxes, so the check after closing sees just what the closing itself showed.
  Boxen();
  rahmen->SendMessage(WM_CLOSE);
  EXPECT_TRUE(Boxen().empty());
  EXPECT_TRUE(u.m_display.m_shown.empty());
  // Closing the window also ends its document, so doc, view and rahmen must not be used from here
  // on.
  EXPECT_EQ(u.App()->FindeOffenesDokument(RUNTIME_CLASS(ZMVDueMeldDoc)), nullptr);
}

TEST_F(Meldecenter, ToolbarMenuAndCommandStates) {
  DUEEntgMeldView* view = Oeffne();
  ASSERT_NE(view, nullptr);
  const auto& bars = view->GetFrameCommandBars().ToolBars();
  ASSERT_EQ(bars.size(), 1u);
  std::vector<std::string> leiste;
  // The lower 16 bits are compared as the plain command id, and " |" marks the controls that carry
  // the group flag.
  for (const CXTPControl& c : bars[0].Controls())
    leiste.push_back(std::to_string(c.id & 0xFFFF) + " " + c.caption.Utf8() + (c.gruppe ? " |" : ""));
  EXPECT_EQ(leiste, (std::vector<std::string>{"12111 Meldecenter |", "17912 Drucken |",
                                              "10431 Vorhergehender Abrechnungsmonat |",
                                              "10432 Nächster Abrechnungsmonat", "10241 Auswertungsdatum",
                                              "12112 Optionen |"}));
  EXPECT_EQ(bars[0].Controls()[4].flags, 0x48u);
  // The month control in the bar has to be the very window the view hands out, because the month
  // is typed there and read back through GetMonatCtrl.
  EXPECT_EQ(bars[0].Controls()[4].fenster, view->GetMonatCtrl());
  EXPECT_EQ(bars[0].Controls()[4].tooltip.Utf8(), "aktuelles Auswertungsdatum");
  TMenuItem* menu = view->GetFrameMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->m_nID, 10018u);
  std::vector<std::string> eintraege;
  for (const auto& k : menu->m_children)
    eintraege.push_back(std::to_string(k->m_nID) + " " + k->m_sKurz.Utf8() + (k->m_bGruppe ? " |" : ""));
  // Compared with the toolbar, the menu lacks the month field 10241 and has the deletion 11933 in
  // addition.
  EXPECT_EQ(eintraege, (std::vector<std::string>{"12111 Meldecenter |", "17912 Drucken |",
                                                 "10431 Vorhergehender Abrechnungsmonat |",
                                                 "10432 Nächster Abrechnungsmonat", "12112 Optionen |",
                                                 "11933 Löschen |"}));
  // The options need their right (4007), the rest is always there.
  for (UINT id : {12111u, 17912u, 10431u, 10432u, 11933u, 12112u}) {
    CCmdUI ui(id);
    // The result says that the command was handled, not that it is enabled; it is true for the
    // disabled options as well.
    EXPECT_TRUE(view->OnUpdateBefehl(&ui));
    EXPECT_EQ(*ui.m_enabled, id != 12112u) << id;
  }
  ASSERT_EQ(protokern::SetzeRecht(Global(), testsupport::kZmvBenutzer, 1001, "Lohn", "4007", 0), 0);
  // Asked again with a new object on the same open window: the right granted a moment ago takes
  // effect without reopening.
  CCmdUI optionen(12112);
  EXPECT_TRUE(view->OnUpdateBefehl(&optionen));
  EXPECT_TRUE(*optionen.m_enabled);
}

// Person 1 has a message in March and person 2 one in April, so the persons grid reveals which
// month the page has loaded.
TEST_F(Meldecenter, MonthKeysStepOrTakeTheMonthAndReloadThePage) {
  Speichere(u.Mandant(), {});
  Meldung april;
  april.monat = TMonatJahr(4, 2021);
  april.pers = 2;
  Speichere(u.Mandant(), april);
  DUEEntgMeldView* view = Oeffne();
  ASSERT_NE(view, nullptr);
  DUEEntgBereitgPage* s = Seite(view);
  EXPECT_EQ(Personen(s), (std::vector<std::string>{"1001/1"}));
  ToolBarMonatSelectionCtrl* edit = view->GetMonatCtrl();
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->GetWindowText().Utf8(), "03.2021");
  struct Fall {
    WPARAM taste;
    // The month expected after the key, counted on from the previous case: March goes to 4, 5 and
    // 6 by the forward keys and back over 5 and 4 to 3.
    int monat;
  };
  // Page down, right and up forward; page up, left and down back.
  for (const Fall& f : {Fall{34, 4}, Fall{39, 5}, Fall{38, 6}, Fall{33, 5}, Fall{37, 4}, Fall{40, 3}}) {
    MSG msg{edit, WM_KEYDOWN, f.taste, 0};
    // The answer 0 means the key is not swallowed: the month changes and the message still goes on
    // to the edit field.
    EXPECT_EQ(edit->PreTranslateMessage(&msg), 0);
    EXPECT_EQ(view->GetMonat(), TMonatJahr(f.monat, 2021)) << f.taste;
    // The document keeps the month too and has to follow the view at each step.
    EXPECT_EQ(view->GetDueMeldDoc()->GetAbrMonat(), view->GetMonat());
  }
  // A typed month is taken with Enter; the page shows its messages.
  edit->SetWindowText("04.2021");
  MSG enter{edit, WM_KEYDOWN, 13, 0};
  (void)edit->PreTranslateMessage(&enter);
  EXPECT_EQ(view->GetMonat(), TMonatJahr(4, 2021));
  EXPECT_EQ(Personen(s), (std::vector<std::string>{"1001/2"}));
  // Other keys do nothing; the item notification takes the edit's month.
  MSG a{edit, WM_CHAR, 'a', 0};
  (void)edit->PreTranslateMessage(&a);
  EXPECT_EQ(view->GetMonat(), TMonatJahr(4, 2021));
  edit->SetWindowText("03.2021");
  // This is the way without Enter: the notification carries the id combined from 7 and 10241, and
  // the view then reads the month from the field.
  view->SendMessage(7286, TCommandItem::MakeUniqueCommandId(7, 10241), 0);
  EXPECT_EQ(Personen(s), (std::vector<std::string>{"1001/1"}));
  // A month that does not exist, left or taken with Enter: the field shows
  // the month again, the lists stay, and the status line says why.
  for (bool mitEnter : {false, true}) {
    edit->SetWindowText("13.2021");
    if (mitEnter)
      (void)edit->PreTranslateMessage(&enter);
    else
      view->SendMessage(7286, TCommandItem::MakeUniqueCommandId(7, 10241), 0);
    EXPECT_EQ(view->GetMonat(), TMonatJahr(3, 2021));
    EXPECT_EQ(edit->GetWindowText().Utf8(), "03.2021");
    EXPECT_EQ(Personen(s), (std::vector<std::string>{"1001/1"}));
    EXPECT_EQ(u.Hauptfenster().GetStatusBar()->GetPaneText(0).Utf8(),
              "Der Monat '13.2021' ist kein gültiger Monat (MM.JJJJ); es bleibt bei 03.2021.");
  }
}

// Command 12111 leaves a link with the workstation that carries the client number of the window,
// here 1001.
TEST_F(Meldecenter, MeldecenterHandsTheWindowsClientOver) {
  DUEEntgMeldView* view = Oeffne();
  ASSERT_NE(view, nullptr);
  view->SendMessage(WM_COMMAND, 12111, 0);
  const auto& links = u.Demo().Arbeitsplatz().GetLinks();
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0].Utf8(), "korvane://Lohn?mandant=1001?WOID=3800");
}

TEST_F(Meldecenter, ProvidedMessagesOfEveryListedClientByPerson) {
  // Clients of their own beside the demo's.
  TMandant* zweiter = NeuerMandant(1005, "Zweite GmbH");
  TMandant* dritter = NeuerMandant(1006, "Dritte KG");
  // Created without the right that NeuerMandant grants, so its message must not appear.
  TMandant* ohne = u.Demo().Arbeitsplatz().CreateMandant(1007, "Fremd AG", "mandant1007.db");
  Meldung zweite;
  // Only the period moves to February; the message still belongs to March and is therefore listed.
  zweite.von = PtDate(1, 2, 2021);
  Speichere(u.Mandant(), {});
  Speichere(u.Mandant(), zweite);  // same person, earlier period
  Meldung m51;
  m51.pers = 9;
  m51.schluessel = 51;
  Speichere(u.Mandant(), m51);  // listed, in no person
  Meldung nullname;
  // A full name of "0" counts as missing, and the grid falls back to the family and first name
  // attributes.
  nullname.name = "0";
  nullname.pers = 3;
  Speichere(zweiter, nullname);
  Speichere(zweiter, {});  // the same number in another client: another person
  Meldung bea;
  bea.form = 2080;
  bea.schluessel = 0;
  bea.storno = "J";
  Speichere(dritter, bea);
  Meldung gesendet;
  gesendet.status = 128;
  Speichere(dritter, gesendet);
  Meldung frueher;
  frueher.monat = TMonatJahr(2, 2021);
  Speichere(dritter, frueher);
  Speichere(ohne, {});
  DUEEntgMeldView* view = Oeffne();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetMandanten(), (std::vector<uint32_t>{1001, 1005, 1006}));
  DUEEntgBereitgPage* s = Seite(view);
  ASSERT_NE(s, nullptr);
  // Three messages from 1001, two from 1005 and one from 1006 make 6. The one with status 128, the
  // one for February and the one of client 1007 are left out.
  EXPECT_EQ(s->GetBereitgestellte().GetCount(), 6);
  // Persons by employee number.
  EXPECT_EQ(Personen(s), (std::vector<std::string>{"1001/1", "1005/1", "1006/1", "1005/3"}));
  CNTabelle t;
  s->GetPersonenGrid()->GetTabelle(t);
  EXPECT_EQ(t.zeilen[0][0].Utf8(), "Mandant");
  EXPECT_EQ(t.zeilen[4][3].Utf8(), "Familie, Vorname");
  // The first person is already selected after loading, which is why that person's messages are
  // shown without a click.
  EXPECT_EQ(t.markiert, (std::vector<long>{1}));
  // The first person's messages, by period.
  EXPECT_EQ(s->GetMeldungsListe().GetCount(), 2);
  // The person of the third client: a cancelled employment certificate.
  EXPECT_EQ(s->GetPersonenGrid()->KlickeZeile(3), 0);
  s->GetMeldungenGrid()->GetTabelle(t);
  ASSERT_EQ(t.zeilen.size(), 2u);
  EXPECT_EQ(t.zeilen[0][1].Utf8(), "Erläuterung Meldegrund");
  EXPECT_EQ(t.zeilen[1][0].Utf8(), "0");
  // The prefix comes from the "J" in attribute 1730; the stored reason itself does not contain it.
  EXPECT_EQ(t.zeilen[1][1].Utf8(), "Storno - Entgeltbescheinigung KV bei Krankengeld");
  // A click on the header chooses nothing.
  EXPECT_EQ(s->GetPersonenGrid()->KlickeZeile(0), 0);
  // A client database that cannot be read is an error, not a short list.
  ASSERT_EQ(zweiter->GetBase()->Exec("DROP TABLE verarb_auftrag_attr"), 0);
  EXPECT_LT(s->LadeMeldungen(), -1);
  GetMessageQueue().Clear();
  s->Aktualisiere();
  // One unreadable client empties the whole list, so the readable clients are not shown as if they
  // were the complete result.
  EXPECT_EQ(s->GetBereitgestellte().GetCount(), 0);
  const std::vector<std::string> zeilen = GetMessageQueue().LinesUtf8();
  EXPECT_TRUE(std::any_of(zeilen.begin(), zeilen.end(), [](const std::string& z) {
    return z.find("Die bereitgestellten Meldungen konnten nicht gelesen werden") != std::string::npos;
  }));
  GetMessageQueue().Clear();
  // An empty client list selects nothing.
  host::LohnGUI::Get(u.Demo().Arbeitsplatz())->SetMandantenListe(std::vector<unsigned long>{});
  u.App()->OnTreeCommand(&u.Satz(), &u.Hauptfenster(), 2011, *std::make_unique<PtStringCSet>());
  auto* doc = DynamicDowncast<ZMVDueMeldDoc>(u.App()->FindeOffenesDokument(RUNTIME_CLASS(ZMVDueMeldDoc)));
  auto* leer = dynamic_cast<DUEEntgMeldView*>(doc->GetViews()[0]);
  leer->SetMonat(kMonatCenter);
  EXPECT_EQ(Seite(leer)->GetBereitgestellte().GetCount(), 0);
}

TEST_F(Meldecenter, StatusTextsAndOrderings) {
  // The texts belong to single bits. A combination such as 3 and a value beyond the table such as
  // 256 give an empty text, while 0 has a text of its own.
  const std::map<int, const char*> texte = {{0, "Unbekannt"}, {1, "Erzeugt"},    {2, "Bearbeitet"},
                                            {4, "Bestätigt"}, {8, "Beendet"},    {16, "Gesendet"},
                                            {32, "Empfangen"}, {64, "Exportiert"}, {128, "Erstellt"},
                                            {3, ""},          {256, ""}};
  for (const auto& [status, text] : texte) EXPECT_EQ(StatusText(status).Utf8(), text) << status;
  MeldungZeile a, b;
  // Two rows without a number compare as 1 and not as equal, and so do two rows without a date; 0
  // needs a value that is set and the same on both sides.
  EXPECT_EQ(VergleichePersNr(&a, &b, nullptr), 1);  // both 0
  EXPECT_EQ(VergleicheTermin(&a, &b, nullptr), 1);  // both no date
  a.m_nPersNr = 5;
  b.m_nPersNr = 5;
  EXPECT_EQ(VergleichePersNr(&a, &b, nullptr), 0);
  b.m_nPersNr = 7;
  EXPECT_EQ(VergleichePersNr(&a, &b, nullptr), -1);
  EXPECT_EQ(VergleichePersNr(&b, &a, nullptr), 1);
  a.m_nMandantNr = 1002;
  b.m_nMandantNr = 1001;
  // The client outranks the employee number: a has the smaller number, 5 against 7, but the larger
  // client, 1002 against 1001, and so comes after b.
  EXPECT_EQ(VergleicheMandantPersNr(&a, &b, nullptr), 1);
  a.m_Termin2 = PtDate(1, 3, 2021);
  b.m_Termin2 = PtDate(1, 3, 2021);
  EXPECT_EQ(VergleicheTermin(&a, &b, nullptr), 0);
}

}  // namespace
