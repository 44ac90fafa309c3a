// Cancelling a submitted message from the submitted page of the message
// centre, as the host drives it: the refusals, the locks, the new
// cancellation order and the window's switch to the provided page.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "allerleikit/allerleikit.h"
#include "bbase/zmvlock.h"
#include "dialogs/askmonatdlg.h"
#include "dialogs/dueentgaufgpage.h"
#include "dialogs/dueentgbereitgpage.h"
#include "dialogs/zmvduemelddoc.h"
#include "entgeltform/entgeltformular.h"
#include "formspeicher/zmvformular.h"
#include "objdb/clock.h"
#include "prjzmvip/tzmvproject.h"
#include "protokern/protokern.h"
#include "src/zmvapp.h"
#include "support/entgelttest.h"
#include "support/meldeauftraege.h"
#include "support/uzmvumgebung.h"
#include "trq/protokollhelper.h"
#include "trq/tauftrag.h"
#include "vakit/display.h"
#include "zmventgelt/zmventgelt.h"

namespace {

using testsupport::UzmvUmgebung;

// The month in which the message is provided, the file is dated and the window starts. A test that
// needs to see the month change cancels into March 2024 instead.
const TMonatJahr kApril(4, 2021);
// The question before a cancellation begins so and names the messages.
constexpr const char* kFrageStorno = "Wollen Sie die";

// The demo sick-pay certificate provided in April 2021 and sent in a
// written file of that month; the window on the submitted page of April.
class Stornieren : public ::testing::Test {
 public:
  // Prepares the message on 20 April and moves the clock to 21 April, 8:00, as its last step. A
  // time stamp made by a cancellation can thus be told from one made during the preparation.
  Stornieren() : uhr(2021, 4, 20, 10, 30, 15) {
    u.App()->SetMandant(&u.Satz());
    formular = testsupport::NeuesDemoKrankengeld(u.Projekt());
    // The form is held for editing while the order is created from it. The CommitUpdate below ends
    // this, otherwise the form would still be locked when a test checks for left-over locks.
    EXPECT_EQ(formular->BeginUpdate(), 0);
    {
      ZMVEntgelt lauf(u.Projekt(), TMonatJahr(), false);
      EntgeltFormularDaten daten;
      EntgeltFormular zert(u.Mandant(), formular.Get(), &daten, entgelttest::Typ(1101));
      EXPECT_EQ(lauf.CreateAuftrag(u.Mandant(), &zert, meldung.Out(), kApril), 0);
    }
    EXPECT_EQ(formular->CommitUpdate(0), 0);
    // A constructor cannot use the fatal ASSERT macros, so a failed creation just leaves meldung
    // empty. That is why the tests begin with ASSERT_TRUE(meldung).
    if (!meldung) return;
    // The message gets 1120 and status 128 before it joins the file. Haenge gives its further
    // messages the same two values.
    meldung->SetAuftrag(1120, "1");
    meldung->SetStatus(128);
    EXPECT_EQ(meldung->Store(), 0);
    datei = NeueDatei();
    EXPECT_EQ(datei->AddAuftrag(meldung.Get()), 0);
    // NeueDatei stored the file without any message, so it is stored again once the message has
    // been added.
    EXPECT_EQ(datei->Store(), 0);
    objdb::Clock::Set(2021, 4, 21, 8, 0, 0);
  }
  PtBase* Global() { return u.Demo().Arbeitsplatz().GetGlobalBase(); }
  // Switching off one argument takes away one of the rights a cancellation needs. Without eel,
  // right 4004 falls from 18 (16 | 2) to 2; without mandant, the "ZMV" right is not set. An ASSERT
  // failing here leaves this helper, not the calling test.
  void GibRechte(bool eel = true, bool mandant = true) {
    const PtString user(testsupport::kZmvBenutzer);
    ASSERT_EQ(protokern::SetzeRecht(Global(), user, 1001, "Lohn", "4003", 0), 0);
    ASSERT_EQ(protokern::SetzeRecht(Global(), user, 1001, "Lohn", "4004", eel ? 16 | 2 : 2), 0);
    ASSERT_EQ(protokern::SetzeRecht(Global(), user, 1001, "Lohn", "4006", 64 | 16 | 2 | 1), 0);
    if (mandant) {
      ASSERT_EQ(protokern::SetzeRecht(Global(), user, 1001, "ZMV", "0", 0), 0);
    }
  }
  TRef<TAuftrag> NeueDatei(int form = 2070, const char* typ = "2") {
    TRef<TAuftrag> a(new TAuftrag(u.Projekt(), static_cast<unsigned short>(form)));
    a->SetAuftrag(4590, "1");
    a->SetAuftrag(4600, "Muster Metallbau GmbH");
    a->SetAuftrag(4610, "AOK Nordwest");
    a->SetAuftrag(4620, "1");
    a->SetAuftrag(4630, PtDate(3, 4, 2021));
    a->SetAuftrag(4680, "101");
    a->SetAuftrag(4685, typ);
    a->SetAuftragsname("101");
    a->SetAuftragJahr(2021);
    // Dated on the first day of April, the month Oeffne sets in the window.
    a->SetAuftragDatum(PtDateTime(kApril.FirstDay(), PtTime::Null()));
    a->SetStatus(16);
    EXPECT_EQ(a->Store(), 0);
    return a;
  }
  // A further message order in the file, with the attributes given.
  void Haenge(std::vector<std::pair<int, const char*>> werte) {
    TRef<TAuftrag> m(new TAuftrag(u.Projekt(), 2060));
    m->SetAuftrag(1070, "2");
    m->SetAuftrag(1080, "Weber, Jürgen");
    m->SetAuftrag(1120, "1");
    m->SetAuftragJahr(2021);
    m->SetAuftragDatum(PtDateTime(kApril.FirstDay(), PtTime::Null()));
    // The given attributes are set after the defaults and replace them: {1070, "0"} turns employee
    // 2 into employee 0. An attribute without a default, such as 1092, stays unset unless it is
    // passed.
    for (const auto& [id, wert] : werte) m->SetAuftrag(id, wert);
    m->SetStatus(128);
    ASSERT_EQ(m->Store(), 0);
    ASSERT_EQ(datei->AddAuftrag(m.Get()), 0);
    ASSERT_EQ(datei->Store(), 0);
  }
  // Opens the window through the tree command, as the host does, and sets view as a side effect
  // for later checks. It returns null if the document or its view is not there, so callers assert
  // on the result. Messages the page is to list must be stored before this call.
  DUEEntgAufgPage* Oeffne() {
    PtStringCSet keine;
    EXPECT_EQ(u.App()->OnTreeCommand(&u.Satz(), &u.Hauptfenster(), 2012, keine), 0);
    auto* doc = DynamicDowncast<ZMVDueMeldDoc>(u.App()->FindeOffenesDokument(RUNTIME_CLASS(ZMVDueMeldDoc)));
    if (!doc || doc->GetViews().empty()) return nullptr;
    view = dynamic_cast<DUEEntgMeldView*>(doc->GetViews()[0]);
    if (!view) return nullptr;
    view->SetMonat(kApril);
    return view->GetAufgPage();
  }
  // The month question is answered with OK on the month given.
  static void Monat(const TMonatJahr& monat) {
    // This only registers the answer, so it must come before the command is sent. The month is
    // captured by value because the action runs later, when the dialog opens.
    mfc::Umgebung::Get().SetzeAntwort(
        "AskMonatDlg", mfc::DialogAntwort{IDOK, {}, [monat](CDialog& d) {
                                            auto* edit = dynamic_cast<CTDate3Edit*>(
                                                static_cast<AskMonatDlg&>(d).FindItem(AskMonatDlg::kMonat));
                                            ASSERT_NE(edit, nullptr);
                                            edit->SetPtDate(monat.FirstDay());
                                          }});
  }
  // The user chooses message rows, presses 10481 and answers the question
  // with antwort; the boxes after the question and the queue's shown
  // captions.
  struct Gezeigt {
    // boxen leaves out the confirmation question, which goes to fragen. meldungen holds the
    // captions of the message queue and dialoge the class names of the dialogs in the order they
    // were opened.
    std::vector<std::string> boxen, meldungen, dialoge, fragen;
  };
  Gezeigt Storniere(DUEEntgAufgPage* s, std::vector<int> zeilen, int antwort = IDYES) {
    // An empty list means that no selection is made at all.
    if (!zeilen.empty()) s->GetMeldungenGrid()->SelectRows(zeilen);
    u.m_display.QueueAnswer(antwort);
    // The three records are emptied just before the command, so boxes and dialogs from opening the
    // window are not counted. The answer to the question has to be queued by then, because
    // SendMessage returns only after the command has run.
    mfc::Umgebung::Get().m_boxes.clear();
    u.m_display.m_captions.clear();
    mfc::Umgebung::Get().m_dialoge.clear();
    s->SendMessage(WM_COMMAND, DUEEntgAufgPage::kStorno, 0);
    Gezeigt g;
    // rfind with position 0 can match only at the start of the text, which makes it a prefix test.
    for (const auto& b : mfc::Umgebung::Get().m_boxes)
      (b.text.Utf8().rfind(kFrageStorno, 0) == 0 ? g.fragen : g.boxen).push_back(b.text.Utf8());
    for (const PtString& c : u.m_display.m_captions) g.meldungen.push_back(c.Utf8());
    for (const auto& d : mfc::Umgebung::Get().m_dialoge) g.dialoge.push_back(d.klasse);
    return g;
  }
  // The client's orders with their attributes and the protocol, as text.
  std::string Abbild() {
    // Makes a comparable text of the stored state; a test takes it before and after a command and
    // expects both to be equal. The ORDER BY clauses keep the text stable, and quote() makes a
    // NULL distinguishable from an empty string. Of the protocol just the number of entries is
    // recorded, such as "P0".
    std::string out;
    for (const char* sql : {"SELECT oid, status, quote(marke_wert) FROM verarb_auftrag ORDER BY oid",
                            "SELECT auftrag, id, quote(wert) FROM verarb_auftrag_attr ORDER BY auftrag, id",
                            "SELECT auftrag, kind FROM verarb_auftrag_kind ORDER BY auftrag, kind"}) {
      PtStatement st(*u.Mandant()->GetBase(), sql);
      while (st.Step()) out += st.Text(0).Utf8() + "," + st.Text(1).Utf8() + "," + st.Text(2).Utf8() + ";";
    }
    std::vector<AenderungsEintrag> p;
    EXPECT_EQ(ProtokollHelper::LeseEintraege(Global(), p), 0);
    return out + "P" + std::to_string(p.size());
  }
  // Neither the form nor the client is held by anyone.
  void NichtsGesperrt() {
    EXPECT_FALSE(formular->IsLockedAnywhere(formular->GetRecord()));
    // A lock on the client is detected by taking it from a second workstation, which would fail
    // while someone else holds it. It is released again at once, so the check can be repeated
    // within a test.
    auto zweiterPlatz = u.ZweiterArbeitsplatz();
    ZMVLock dort(zweiterPlatz->GetGlobalBase(), ZMVLock::kMandantLock);
    EXPECT_EQ(dort.LockVorgang(1001), 0);
    EXPECT_EQ(dort.UnlockVorgang(1001), 0);
  }
  TRef<TAuftrag> StornoVon(TAuftrag* original) {
    // As stored: the page worked on its own copy of the message.
    TRef<TAuftrag> gespeichert(TAuftrag::Load(u.Mandant(), original->GetAuftragID()));
    ZMVEntgelt entgelt(u.Projekt(), TMonatJahr(), false);
    TRef<TAuftrag> storno;
    // An empty reference stands for "no cancellation found", and equally for a message that could
    // not be loaded.
    if (!gespeichert || entgelt.GetStornoMeldung(gespeichert.Get(), storno.Out()) != 0) storno.Reset();
    return storno;
  }

  // Members are built in this order and destroyed in reverse, so the clock is already fixed when
  // the environment starts and stays so until the environment is gone.
  objdb::ScopedClock uhr;
  UzmvUmgebung u;
  TRef<TZMVFormular> formular;
  TRef<TAuftrag> meldung, datei;
  // Set by Oeffne and null until then. The view is reached through the application's open
  // document.
  DUEEntgMeldView* view = nullptr;
  // Stands before the lock and the form that work on this workstation's databases, so that both
  // are destroyed before it.
  std::unique_ptr<RQManager> zweiter;
  std::unique_ptr<ZMVLock> sperre;
  std::unique_ptr<TZMVFormular> fremdesFormular;
};

TEST_F(Stornieren, IntoMarch2024TheWindowShowsTheNewCancellationAmongTheProvidedMessages) {
  ASSERT_TRUE(meldung);
  GibRechte();
  DUEEntgAufgPage* s = Oeffne();
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->GetDateiMeldungen().GetCount(), 1);
  // The reason is taken from the page's own row, so the expected texts below follow whatever
  // wording the page shows. The count asserted above makes index 0 valid.
  const std::string grund = static_cast<MeldungZeile*>(s->GetDateiMeldungen().GetAt(0))->m_sGrund.Utf8();
  Monat(TMonatJahr(3, 2024));
  bool ohneWahl = false;
  // The result is captured by reference, which works because the dialog opens and closes within
  // the Storniere call below.
  mfc::Umgebung::Get().SetzeAntwort("ZMVMessDialog", {IDOK, {}, [&](CDialog& dialog) {
    // The summary comes after the cancellation was made: nothing to go on
    // with or to stop.
    auto& d = static_cast<CTMessageQueueDialog&>(dialog);
    ohneWahl = d.GetItemText(CTMessageQueueDialog::kWeiter).Utf8() == "OK" &&
               !d.FindItem(CTMessageQueueDialog::kAbbrechen)->IsWindowVisible();
  }});
  const Gezeigt g = Storniere(s, {1});
  EXPECT_TRUE(ohneWahl);
  EXPECT_TRUE(g.boxen.empty());
  // The question names the message and its employee; the status line says
  // what was done.
  EXPECT_EQ(g.fragen, (std::vector<std::string>{"Wollen Sie die Meldung „" + grund + "“ zu AN 1 Schmidt, Anna wirklich stornieren?"}));
  EXPECT_EQ(u.Hauptfenster().GetStatusBar()->GetPaneText(0).Utf8(),
            "Stornierung der Meldung „" + grund + "“ zu AN 1 Schmidt, Anna für 03.2024 bereitgestellt.");
  // The month question, then the run's summary in the module's message
  // dialog; no failure in the queue.
  EXPECT_TRUE(g.meldungen.empty());
  // The order counts: the month is asked before anything is made, and the summary comes
  // afterwards.
  EXPECT_EQ(g.dialoge, (std::vector<std::string>{"AskMonatDlg", "ZMVMessDialog"}));

  TRef<TAuftrag> storno = StornoVon(meldung.Get());
  ASSERT_TRUE(storno);
  EXPECT_EQ(storno->GetStatus(), 1);
  PtDateTime datum;
  PtString name, geber, s1730, s1896, s1895;
  storno->GetAuftrag(datum, name, geber);
  // The cancellation is dated on the first day of the month chosen in the question, not by the
  // clock, which stands in April 2021.
  EXPECT_EQ(datum, PtDateTime(1, 3, 2024, 0, 0, 0));
  storno->GetAuftrag(1730, s1730);
  storno->GetAuftrag(1896, s1896);
  // Loaded anew because the object in the fixture dates from before the command and does not show
  // what the page stored.
  TRef<TAuftrag> original(TAuftrag::Load(u.Mandant(), meldung->GetAuftragID()));
  original->GetAuftrag(1895, s1895);
  // "J" in 1730 is what marks an order as a cancellation; the failure case "Stornomeldung" sets
  // the same value to have a message refused.
  EXPECT_EQ(s1730, "J");
  EXPECT_FALSE(s1896.IsEmpty());
  // The original carries the moment of the cancellation, which is the time the constructor set
  // last.
  EXPECT_EQ(s1895, "2021|4|21|8|0|0");

  // The protocol entry of the cancellation.
  std::vector<AenderungsEintrag> p;
  ASSERT_EQ(ProtokollHelper::LeseEintraege(Global(), p), 0);
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].modus, 2);
  EXPECT_EQ(p[0].text1.Utf8(), "");
  EXPECT_EQ(p[0].text2.Utf8(), "ZMV:\nAufgegebene Meldungen stornieren");
  EXPECT_EQ(p[0].text3.Utf8(), "Meldeart EEL\nMeldegrund: " + grund);
  // Just the beginning of this text is compared; whatever follows the employee number is left
  // open.
  EXPECT_EQ(p[0].text4.Utf8().rfind("FirmNr: 1001\nPersNr: 1\n", 0), 0u);
  EXPECT_EQ(p[0].text5.Utf8(), "");
  // The protocol names the month of the original message, not the 03.2024 the cancellation was
  // provided for.
  EXPECT_EQ(p[0].text6.Utf8(), "04.2021");
  EXPECT_EQ(p[0].zahl, -1);

  // This window now shows March 2024 on its provided page, with the new
  // cancellation listed.
  EXPECT_EQ(view->GetMonat(), TMonatJahr(3, 2024));
  DUEEntgBereitgPage* bereit = view->GetBereitgPage();
  ASSERT_NE(bereit, nullptr);
  bool gelistet = false;
  for (void* z : bereit->GetBereitgestellte().Items())
    if (auto* zeile = static_cast<MeldungZeile*>(z);
        zeile->GetOid() == storno->GetAuftragID())
      gelistet = true;
  EXPECT_TRUE(gelistet);
  // The window's own lock release is not another workstation's change.
  EXPECT_TRUE(view->SindMandantenAktuell());
  NichtsGesperrt();

  // A second time: refused by the run, no lock left behind.
  (void)view->ActivatePageForId(DUEEntgMeldView::kSeiteAufgegeben);
  s = view->GetAufgPage();
  ASSERT_NE(s, nullptr);
  view->SetMonat(kApril);
  Monat(TMonatJahr(3, 2024));
  // This refusal arrives through the message queue, not as a box. The unchanged number of protocol
  // entries below shows that the second run recorded nothing.
  EXPECT_EQ(Storniere(s, {1}).meldungen, std::vector<std::string>{"Meldung wurde bereits storniert."});
  ASSERT_EQ(ProtokollHelper::LeseEintraege(Global(), p), 0);
  EXPECT_EQ(p.size(), 1u);
  NichtsGesperrt();
}

// Every failure of the command: its exact text, nothing stored, the
// window's month kept, no lock left behind.
struct StornoFall {
  const char* name;
  // Runs after the rights are granted and before the window is opened, so the page already lists a
  // changed message.
  std::function<void(Stornieren&)> vorher;
  std::vector<int> zeilen;
  // Expected texts, complete and in order. A box text may contain %GRUND%, which the test
  // replaces.
  std::vector<std::string> boxen, meldungen;
  int antwort = IDYES;
  // Passed on to GibRechte; false withholds the right in question.
  bool eel = true, mandant = true;
};

class StornoFehler : public Stornieren, public ::testing::WithParamInterface<StornoFall> {};

// Stores the change as well, since the page reads its messages from the database and would not see
// a value that was merely set on this object.
void Setze(Stornieren& t, int id, const char* wert) {
  t.meldung->SetAuftrag(id, wert);
  ASSERT_EQ(t.meldung->Store(), 0);
}

// The reason is known only once the page has listed the message, hence the placeholder. The
// constant must stay above the table, which copies it during static initialisation, and that runs
// in order of definition.
const std::string kKeinRecht = "Für Meldetyp %GRUND% kein Recht zum Stornieren vorhanden\n";

// Refusals over the selection, the rights or the kind of message come as boxes. Trouble with the
// form, the client's lock or the storing itself shows up in the message queue. Answering the
// question with "Nein" produces neither.
const StornoFall kStornoFaelle[] = {
    {"nichts_gewaehlt", [](Stornieren&) {}, {}, {"Keine zu stornierende Meldung ausgewählt!"}, {}},
    {"Nein", [](Stornieren&) {}, {1}, {}, {}, IDNO},
    {"ohne_Recht_der_Art", [](Stornieren&) {}, {1}, {kKeinRecht}, {}, IDYES, false, true},
    {"ohne_Mandantenrecht", [](Stornieren&) {}, {1}, {kKeinRecht}, {}, IDYES, true, false},
    {"leeres_1092", [](Stornieren& t) { Setze(t, 1092, ""); }, {1},
     {"Kein gültiger Meldegrund. Der Auftrag kann nicht storniert werden."}, {}},
    {"Meldetyp_5", [](Stornieren& t) { Setze(t, 1092, "5"); }, {1},
     {"Arbeitsbescheinigungen können nicht gelöscht werden.\nBitte legen Sie eine Folgearbeitsbescheinigung an."},
     {}},
    {"Stornomeldung", [](Stornieren& t) { Setze(t, 1730, "J"); }, {1},
     {"Stornomeldungen können nicht storniert werden!"}, {}},
    {"Monatsfrage_abgebrochen",
     [](Stornieren&) { mfc::Umgebung::Get().SetzeAntwort("AskMonatDlg", mfc::DialogAntwort{IDCANCEL, {}, {}}); },
     {1},
     {},
     {}},
    {"Formular_nicht_gefunden", [](Stornieren& t) { Setze(t, 1004, "999"); }, {1}, {},
     {"Fehler bei der Zuordnung des Auftrags zum Formular."}},
    {"Formular_an_zweitem_Arbeitsplatz_offen",
     [](Stornieren& t) {
       // Workstation and form are kept in the fixture, because the foreign edit must last until
       // the command has run.
       t.zweiter = t.u.ZweiterArbeitsplatz();
       t.fremdesFormular = std::make_unique<TZMVFormular>(
           ZmvFormular::Load(t.zweiter->GetMandantByNr(1001)->GetBase(), t.formular->GetRecord()->GetOid()),
           t.formular->GetDefinition());
       // The form now counts as open elsewhere until the test ends this edit with CommitUpdate.
       ASSERT_EQ(t.fremdesFormular->BeginUpdate(), 0);
     },
     {1},
     {},
     {"Fehler beim Zugriff auf das Formular. (Ist das Formular an einem anderen Arbeitsplatz geöffnet ?)"}},
    {"Mandant_von_zweitem_Arbeitsplatz_gesperrt",
     [](Stornieren& t) {
       t.zweiter = t.u.ZweiterArbeitsplatz();
       // Takes the same client lock, for number 1001, that NichtsGesperrt probes later.
       t.sperre = std::make_unique<ZMVLock>(t.zweiter->GetGlobalBase(), ZMVLock::kMandantLock);
       ASSERT_EQ(t.sperre->LockVorgang(1001), 0);
     },
     {1},
     {},
     {"Der Mandant ist gesperrt. Die Meldung kann nicht storniert werden."}},
    // The protocol entry fails inside the cancellation's unit (written
    // pending into the client's database there).
    {"Einheit_scheitert",
     [](Stornieren& t) {
       // The trigger aborts just those inserts whose text2 begins with "ZMV:", as the protocol
       // text of a cancellation does. Orders written earlier in the same unit must then be rolled
       // back, or the stored state would differ from the one taken before.
       ASSERT_EQ(t.u.Mandant()->GetBase()->Exec("CREATE TRIGGER kaputt BEFORE INSERT ON rq_global_nachtrag WHEN "
                                                "NEW.text2 LIKE 'ZMV:%' BEGIN SELECT RAISE(ABORT, 'kaputt'); END;"),
                 0);
     },
     {1},
     {},
     {"Fehler bei der Stornierung der Meldung."}},
};

TEST_P(StornoFehler, SagtWarumUndAendertNichts) {
  const StornoFall& f = GetParam();
  ASSERT_TRUE(meldung);
  GibRechte(f.eel, f.mandant);
  f.vorher(*this);
  DUEEntgAufgPage* s = Oeffne();
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->GetDateiMeldungen().GetCount(), 1);
  const std::string grund = static_cast<MeldungZeile*>(s->GetDateiMeldungen().GetAt(0))->m_sGrund.Utf8();
  Monat(TMonatJahr(3, 2024));
  // Taken after the preparation and the opening of the window, so that the comparison covers the
  // command alone.
  const std::string vorher = Abbild();
  const Gezeigt g = Storniere(s, f.zeilen, f.antwort);
  std::vector<std::string> boxen = f.boxen;
  // 7 is the length of "%GRUND%". Texts without the placeholder stay as they are.
  for (std::string& b : boxen)
    if (auto pos = b.find("%GRUND%"); pos != std::string::npos) b.replace(pos, 7, grund);
  EXPECT_EQ(g.boxen, boxen);
  // The queue shows the failure, never the summary.
  EXPECT_EQ(g.meldungen, f.meldungen);
  EXPECT_EQ(Abbild(), vorher);
  // A successful cancellation would have moved the window to March 2024, so April shows that no
  // switch took place.
  EXPECT_EQ(view->GetMonat(), kApril);
  // The locks that the case itself set up have to go first, otherwise NichtsGesperrt would report
  // them as left behind by the command.
  sperre.reset();
  if (fremdesFormular) {
    EXPECT_EQ(fremdesFormular->CommitUpdate(1), 0);
    fremdesFormular.reset();
  }
  NichtsGesperrt();
}

// The case name becomes part of the test name, so it must be unique and consist of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Faelle, StornoFehler, ::testing::ValuesIn(kStornoFaelle),
                         [](const ::testing::TestParamInfo<StornoFall>& i) { return std::string(i.param.name); });

TEST_F(Stornieren, RowsOfSeveralKindsEachGetTheirAnswer) {
  ASSERT_TRUE(meldung);
  GibRechte();
  // Two cancellation messages and a message of type 5 after the message.
  Haenge({{1092, "2"}, {1730, "J"}});
  Haenge({{1092, "2"}, {1730, "J"}});
  Haenge({{1092, "5"}, {1730, "N"}});
  DUEEntgAufgPage* s = Oeffne();
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->GetDateiMeldungen().GetCount(), 4);
  Monat(kApril);
  const Gezeigt g = Storniere(s, {1, 2, 3, 4});
  // Three of the four rows are refused but only two boxes appear: the two cancellation messages
  // share one. The box for type 5 comes first, although its row was added last.
  EXPECT_EQ(g.boxen, (std::vector<std::string>{
                         "Arbeitsbescheinigungen können nicht gelöscht werden.\nBitte legen Sie eine "
                         "Folgearbeitsbescheinigung an.",
                         "Stornomeldungen können nicht storniert werden!"}));
  EXPECT_EQ(g.dialoge, (std::vector<std::string>{"AskMonatDlg", "ZMVMessDialog"}));
  // The refused rows do not hold up the remaining one: the month is asked once and the ordinary
  // message is cancelled.
  EXPECT_TRUE(StornoVon(meldung.Get()));
}

TEST_F(Stornieren, AnEmpty1092EndsTheCommandAtOnce) {
  ASSERT_TRUE(meldung);
  GibRechte();
  Haenge({{1070, "0"}, {1730, "N"}});  // employee 0 without 1092: listed first
  DUEEntgAufgPage* s = Oeffne();
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->GetDateiMeldungen().GetCount(), 2);
  Monat(kApril);
  const Gezeigt g = Storniere(s, {1, 2});
  EXPECT_EQ(g.boxen, std::vector<std::string>{"Kein gültiger Meldegrund. Der Auftrag kann nicht storniert werden."});
  // Unlike the refusals in the mixed selection above, a missing reason stops the whole command, so
  // the valid message chosen with it is not cancelled either.
  EXPECT_FALSE(StornoVon(meldung.Get()));
}

TEST_F(Stornieren, AMessageDeletedAtAnotherWorkstationAfterTheListWasReadShowsTheListAnew) {
  ASSERT_TRUE(meldung);
  GibRechte();
  DUEEntgAufgPage* s = Oeffne();
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->GetDateiMeldungen().GetCount(), 1);
  zweiter = u.ZweiterArbeitsplatz();
  // Deleted after the page has read its list, so the row chosen below refers to an order that no
  // longer exists.
  ASSERT_EQ(testsupport::LoescheAuftrag(*zweiter, meldung->GetAuftragID()), 0);
  Monat(kApril);
  // Taken after the deletion, so that only changes made by the command itself would show.
  const std::string vorher = Abbild();
  const Gezeigt g = Storniere(s, {1});
  EXPECT_EQ(g.boxen,
            std::vector<std::string>{"Die angezeigten Daten sind eventuell nicht mehr aktuell und werden aktualisiert."});
  // The stale row is noticed before the month question, since no dialog was opened. The list is
  // then read again and its count falls from 1 to 0.
  EXPECT_TRUE(g.dialoge.empty());
  EXPECT_EQ(Abbild(), vorher);
  EXPECT_EQ(s->GetDateiMeldungen().GetCount(), 0);
}

TEST_F(Stornieren, AFormOpenForEditingInThisProcessIsNeitherLockedAgainNorCommitted) {
  ASSERT_TRUE(meldung);
  GibRechte();
  // The edit is begun on the form in this process. The same situation at a second workstation
  // makes the command fail; here it has to go through.
  ASSERT_EQ(formular->BeginUpdate(), 0);
  DUEEntgAufgPage* s = Oeffne();
  ASSERT_NE(s, nullptr);
  Monat(kApril);
  EXPECT_EQ(Storniere(s, {1}).dialoge, (std::vector<std::string>{"AskMonatDlg", "ZMVMessDialog"}));
  EXPECT_TRUE(StornoVon(meldung.Get()));
  // Had the command committed or released the form, this lock would be gone. The edit still
  // belongs to the test, which ends it itself before checking that nothing is locked.
  EXPECT_TRUE(formular->IsLocked(formular->GetRecord()));
  EXPECT_EQ(formular->CommitUpdate(0), 0);
  NichtsGesperrt();
}

}  // namespace
