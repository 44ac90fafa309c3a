/*
 * Deletes and prints provided messages through the message window and checks what that leaves in
 * the database, the protocol and the boxes shown. The fixture stores three orders for one person;
 * a test then grants rights, opens the window with Oeffne, selects grid rows and sends command
 * 11933 to delete or 17912 to print. Oeffne has to run before LoescheZeilen, because it sets the
 * view that receives the command. Grid rows count from 1, while oids and the message list count
 * from 0.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "bbase/zmvlock.h"
#include "bbase/zmvtauftragreader.h"
#include "dialogs/dueentgbereitgpage.h"
#include "dialogs/zmvduemelddoc.h"
#include "fiskalkit/fiskalkit.h"
#include "hostdienst/lohngui.h"
#include "hostdienst/lohnprojekt.h"
#include "objdb/clock.h"
#include "prjzmvip/tzmvproject.h"
#include "protokern/protokern.h"
#include "src/zmvapp.h"
#include "stammkern/stammkern.h"
#include "support/meldeauftraege.h"
#include "support/uzmvumgebung.h"
#include "trq/protokollhelper.h"
#include "trq/tauftrag.h"
#include "vakit/display.h"

namespace {

using testsupport::UzmvUmgebung;

// The window lists the messages of the month it is set to, so the stored orders and the view have
// to share this one.
const TMonatJahr kMonatLoeschen(3, 2021);
constexpr const char* kVeraltetLoeschen = "Die angezeigten Daten sind eventuell nicht mehr aktuell und werden aktualisiert.";
constexpr const char* kGesperrtLoeschen =
    "Der betroffene Mandant ist aktuell gesperrt. Die Aktion kann deshalb nicht durchgeführt werden.";

// Three provided messages of one person (keys 1, 2 and 3 in this order in
// the message list), the rights to delete them, and the window on them.
class Loeschen : public ::testing::Test {
 public:
  // Key n ends up in oids[n - 1] and in grid row n until something is deleted. No rights are
  // granted here, so a test decides which of them are missing.
  Loeschen() : uhr(2021, 3, 20, 10, 0, 0) {
    u.App()->SetMandant(&u.Satz());
    for (unsigned long s : {1ul, 2ul, 3ul}) oids.push_back(Speichere(s, PtString("Grund ") + PtString(s)));
  }
  PtBase* Global() { return u.Demo().Arbeitsplatz().GetGlobalBase(); }
  // Each group of rights can be left out, so a refusal can be tied to one missing group. A failed
  // ASSERT leaves this helper but not the test that called it.
  void GibRechte(bool art = true, bool mandant = true) {
    const PtString user(testsupport::kZmvBenutzer);
    if (art) {
      ASSERT_EQ(protokern::SetzeRecht(Global(), user, 1001, "Lohn", "4004", 16 | 2), 0);
      ASSERT_EQ(protokern::SetzeRecht(Global(), user, 1001, "Lohn", "4006", 16 | 2), 0);
    }
    if (mandant) {
      ASSERT_EQ(protokern::SetzeRecht(Global(), user, 1001, "ZMV", "0", 0), 0);
    }
  }
  // Stores an order for employee 1 and returns its id. The defaults give a provided message that
  // is not a cancellation: status 1 and "N" in attribute 1730. The key goes into attribute 1120,
  // which decides the row in the message list. Because the function returns a value, it checks
  // with EXPECT; ASSERT needs a void function.
  int64_t Speichere(unsigned long schluessel, const PtString& grund, const char* storno = "N", int status = 1,
                    const PtString& name = PtString("Schmidt|1")) {
    TRef<TAuftrag> a(new TAuftrag(u.Projekt(), 2060));
    a->SetAuftragsname(name);
    a->SetAuftrag(1030, "Demo GmbH");
    a->SetAuftrag(1070, "1");
    a->SetAuftrag(1080, "Schmidt, Anna");
    a->SetAuftrag(1090, grund);
    a->SetAuftrag(1092, "2");
    a->SetAuftrag(1120, PtString(schluessel));
    a->SetAuftrag(1730, storno);
    a->SetAuftragJahr(2021);
    a->SetAuftragDatum(PtDateTime(kMonatLoeschen.FirstDay(), PtTime::Null()));
    a->SetStatus(status);
    EXPECT_EQ(a->Store(), 0);
    return a->GetAuftragID();
  }
  // Opens the window by work item 2011 and keeps its view in the fixture for the later commands.
  // The result is null if no message document is open, so callers check it before they use the
  // page.
  DUEEntgBereitgPage* Oeffne() {
    PtStringCSet keine;
    EXPECT_EQ(u.App()->OnTreeCommand(&u.Satz(), &u.Hauptfenster(), 2011, keine), 0);
    auto* doc = DynamicDowncast<ZMVDueMeldDoc>(u.App()->FindeOffenesDokument(RUNTIME_CLASS(ZMVDueMeldDoc)));
    if (!doc) return nullptr;
    view = dynamic_cast<DUEEntgMeldView*>(doc->GetViews()[0]);
    view->SetMonat(kMonatLoeschen);
    return view->GetBereitgPage();
  }
  // The user chooses rows of the message list and deletes them.
  std::vector<std::string> LoescheZeilen(DUEEntgBereitgPage* s, std::vector<int> zeilen) {
    s->GetMeldungenGrid()->SelectRows(zeilen);
    // The answer has to be queued before the command is sent: SendMessage returns after the
    // handler has finished, so the question is asked and answered inside that call.
    u.m_display.QueueAnswer(IDYES);
    // Boxes from earlier steps would shift the indexes; after this, box 0 is the question and the
    // rest are the deletion's answers.
    mfc::Umgebung::Get().m_boxes.clear();
    view->SendMessage(WM_COMMAND, 11933, 0);
    std::vector<std::string> out;
    // The question comes first; then what the deletion answered.
    const auto& boxen = mfc::Umgebung::Get().m_boxes;
    EXPECT_FALSE(boxen.empty());
    if (!boxen.empty()) {
      EXPECT_EQ(boxen[0].text.Utf8(), "Möchten Sie die ausgewählte Meldung wirklich löschen?");
    }
    for (size_t i = 1; i < boxen.size(); ++i) out.push_back(boxen[i].text.Utf8());
    return out;
  }
  // The client's orders with their attributes and the protocol, as text.
  std::string Abbild() {
    // The fixed row order makes two snapshots comparable as plain text, and quote() keeps a NULL
    // apart from an empty string. The protocol enters by its number of entries, so a refused
    // deletion that still left an entry would show as a difference.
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
  // Asks the client's database and not the window's list, so a row that merely vanished from the
  // display is not taken for a deleted order.
  bool Gibt(int64_t oid) {
    bool gibt = false;
    EXPECT_EQ(VerarbAuftrag::Exists(u.Mandant()->GetBase(), oid, gibt), 0);
    return gibt;
  }

  // Declared before u, so the environment is already built under the fixed time and is torn down
  // before the clock is released.
  objdb::ScopedClock uhr;
  UzmvUmgebung u;
  std::vector<int64_t> oids;
  DUEEntgMeldView* view = nullptr;
  std::unique_ptr<RQManager> zweiter;
  // Declared after zweiter, so it is destroyed first; the lock works on that workstation's global
  // base.
  std::unique_ptr<ZMVLock> sperre;
};

TEST_F(Loeschen, RowsOneAndThreeDeleteExactlyTheirOrdersWithTheirProtocol) {
  GibRechte();
  DUEEntgBereitgPage* s = Oeffne();
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->GetMeldungsListe().GetCount(), 3);
  EXPECT_TRUE(LoescheZeilen(s, {1, 3}).empty());
  EXPECT_EQ(u.Hauptfenster().GetStatusBar()->GetPaneText(0).Utf8(),
            "2 Meldungen gelöscht: „Grund 1“ zu AN 1 Schmidt, Anna; „Grund 3“ zu AN 1 Schmidt, Anna.");
  EXPECT_FALSE(Gibt(oids[0]));
  EXPECT_TRUE(Gibt(oids[1]));
  EXPECT_FALSE(Gibt(oids[2]));
  EXPECT_EQ(s->GetMeldungsListe().GetCount(), 1);
  std::vector<AenderungsEintrag> p;
  ASSERT_EQ(ProtokollHelper::LeseEintraege(Global(), p), 0);
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].modus, 2);
  EXPECT_EQ(p[0].benutzer.Utf8(), testsupport::kZmvBenutzer);
  EXPECT_EQ(p[0].text1.Utf8(), "");
  EXPECT_EQ(p[0].text2.Utf8(), "ZMV: Bereitgestellte Meldungen\n");
  EXPECT_EQ(p[0].text3.Utf8(), "Meldeart EEL\nMeldegrund: Grund 1");
  EXPECT_EQ(p[0].text4.Utf8(), "FirmNr: 1001\nPersNr: 1\nDemo GmbH");
  EXPECT_EQ(p[0].text5.Utf8(), "");
  EXPECT_EQ(p[0].text6.Utf8(), "03.2021");
  EXPECT_EQ(p[0].zahl, -1);
  EXPECT_EQ(p[1].text3.Utf8(), "Meldeart EEL\nMeldegrund: Grund 3");
  // The same row twice: the second deletion finds nothing to delete.
  MeldungZeile* zeile = static_cast<MeldungZeile*>(s->GetMeldungsListe().GetAt(0));
  PtString fehler;
  // The row is deleted directly here and not by the window's command, so the test holds the
  // client's lock itself around both calls.
  ASSERT_EQ(view->LockMandant(1001), 0);
  EXPECT_EQ(zeile->Loeschen(fehler), 0);
  EXPECT_EQ(zeile->Loeschen(fehler), -1);
  (void)view->UnlockMandant(1001);
  // Two entries come from the command and one from the first direct call; the second call,
  // answered with -1, adds none.
  ASSERT_EQ(ProtokollHelper::LeseEintraege(Global(), p), 0);
  EXPECT_EQ(p.size(), 3u);
}

TEST_F(Loeschen, EveryRefusalLeavesTheDataAsItWas) {
  struct Fall {
    const char* name;
    // Runs with the window already open and before the snapshot. The window thus works on a list
    // read earlier, and changes made by the case itself count as the starting state.
    std::function<void(Loeschen&)> vorher;
    // Boxes expected after the question. An empty list stands for one box of which just the
    // beginning is compared, since its text goes on with a detail in brackets.
    std::vector<std::string> boxen;
  };
  const std::string zeile1 = "Für Meldetyp Grund 1 kein Recht zum Löschen vorhanden\n";
  const std::vector<Fall> faelle = {
      {"ohne Recht der Art", [](Loeschen& t) { t.GibRechte(false, true); }, {zeile1}},
      {"ohne Mandantenrecht", [](Loeschen& t) { t.GibRechte(true, false); }, {zeile1}},
      {"gesperrt von einem zweiten Arbeitsplatz",
       [](Loeschen& t) {
         t.GibRechte();
         t.zweiter = t.u.ZweiterArbeitsplatz();
         // Kept in the fixture and not in a local variable, so that the lock is still held when
         // the deletion is tried after this function has returned.
         t.sperre = std::make_unique<ZMVLock>(t.zweiter->GetGlobalBase(), ZMVLock::kMandantLock);
         ASSERT_EQ(t.sperre->LockVorgang(1001), 0);
       },
       {kGesperrtLoeschen}},
      {"ohne Sperrobjekt",
       [](Loeschen& t) {
         t.GibRechte();
         t.view->SetLock(nullptr);
       },
       {kGesperrtLoeschen}},
      {"veraltet: ein zweiter Arbeitsplatz gab den Mandanten frei",
       [](Loeschen& t) {
         t.GibRechte();
         // A later second: the stamp of the release differs.
         objdb::Clock::Set(2021, 3, 20, 10, 0, 7);
         t.zweiter = t.u.ZweiterArbeitsplatz();
         // Taken and released again before the deletion, so the client is free by then; what makes
         // the window's data outdated is the newer stamp.
         ZMVLock sperre(t.zweiter->GetGlobalBase(), ZMVLock::kMandantLock);
         ASSERT_EQ(sperre.LockVorgang(1001), 0);
         ASSERT_EQ(sperre.UnlockVorgang(1001), 0);
       },
       {kVeraltetLoeschen}},
      {"ein zweiter Arbeitsplatz loeschte die Meldung",
       [](Loeschen& t) {
         t.GibRechte();
         t.zweiter = t.u.ZweiterArbeitsplatz();
         // Loaded and deleted through the second workstation's own client, so the first window
         // still lists a row whose order is gone.
         auto satz = VerarbAuftrag::Load(t.zweiter->GetMandantByNr(1001)->GetBase(), t.oids[0]);
         ASSERT_TRUE(satz);
         ASSERT_EQ(satz->Delete(), 0);
       },
       {kVeraltetLoeschen}},
      {"die Einheit scheitert",
       [](Loeschen& t) {
         t.GibRechte();
         // The protocol entry, written pending in the deletion's unit.
         ASSERT_EQ(t.u.Mandant()->GetBase()->Exec("CREATE TRIGGER kaputt BEFORE INSERT ON rq_global_nachtrag BEGIN "
                                                  "SELECT RAISE(ABORT, 'kaputt'); END;"),
                   0);
       },
       {}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Loeschen& t = *this;
    DUEEntgBereitgPage* s = Oeffne();
    ASSERT_NE(s, nullptr);
    f.vorher(t);
    const std::string vorher = Abbild();
    const std::vector<std::string> boxen = LoescheZeilen(s, {1});
    if (f.boxen.empty()) {
      ASSERT_EQ(boxen.size(), 1u);
      EXPECT_EQ(boxen[0].rfind("Die Meldung konnte nicht gelöscht werden (", 0), 0u) << boxen[0];
    } else {
      EXPECT_EQ(boxen, f.boxen);
    }
    // In that case the other workstation has removed oids[0] itself, so the order cannot be
    // expected back. The case is recognised by its name; whoever renames it has to adapt this text
    // as well.
    if (std::string(f.name).find("zweiter Arbeitsplatz loeschte") == std::string::npos) {
      EXPECT_EQ(Abbild(), vorher);
      EXPECT_TRUE(Gibt(oids[0]));
      EXPECT_EQ(s->GetMeldungsListe().GetCount(), 3);
    }
    // Back to the start for the next case.
    (void)Global()->Exec("DROP TRIGGER IF EXISTS kaputt");
    // The lock goes before the workstation whose base it uses.
    sperre.reset();
    zweiter.reset();
    for (const char* r : {"4004", "4006"})
      (void)protokern::EntzieheRecht(Global(), testsupport::kZmvBenutzer, 1001, "Lohn", r);
    (void)protokern::EntzieheRecht(Global(), testsupport::kZmvBenutzer, 1001, "ZMV", "0");
    // The order is stored again under key 1, so it returns to row 1, which the following case
    // deletes.
    if (!Gibt(oids[0])) oids[0] = Speichere(1, PtString("Grund 1"));
  }
}

TEST_F(Loeschen, WithoutThePayrollRightsAdministrationNothingIsDeleted) {
  GibRechte();
  // The rights stay granted in the database, yet without these handlers the deletion is refused as
  // if they were missing.
  RQManager::RemoveHandlers(7);
  DUEEntgBereitgPage* s = Oeffne();
  ASSERT_NE(s, nullptr);
  const std::vector<std::string> boxen = LoescheZeilen(s, {1});
  EXPECT_TRUE(Gibt(oids[0]));
  ASSERT_FALSE(boxen.empty());
  EXPECT_EQ(boxen.back(), "Für Meldetyp Grund 1 kein Recht zum Löschen vorhanden\n");
  // Registers the handlers again for the tests that run afterwards in the same process.
  host::LohnProjekt::Registriere();
}

// The original carries a cancellation key in attribute 1895, and the cancellation names the
// original by the key of its sending time in 1896. Deleting the cancellation has to empty 1895
// again.
TEST_F(Loeschen, ADeletedCancellationLeavesItsMessageCancellableAgain) {
  GibRechte();
  const PtDateTime gesendet(5, 3, 2021, 9, 7, 3);
  TRef<TAuftrag> original(TAuftrag::Load(u.Mandant(), Speichere(7, PtString("Original"), "N", 128,
                                                                   PtString("Storno|7"))));
  original->SetTermin(gesendet);
  original->SetAuftrag(1895, ZMVTAuftragReader::CreateStornoKey(PtDateTime(6, 3, 2021, 8, 0, 0)));
  ASSERT_EQ(original->Store(), 0);
  TRef<TAuftrag> storno(TAuftrag::Load(u.Mandant(), Speichere(7, PtString("Original"), "J", 1, PtString("Storno|7"))));
  // Made from the same time that was set as the original's Termin, 5 March 2021 09:07:03; this is
  // how the two orders belong together.
  storno->SetAuftrag(1896, ZMVTAuftragReader::CreateStornoKey(gesendet));
  ASSERT_EQ(storno->Store(), 0);
  DUEEntgBereitgPage* s = Oeffne();
  ASSERT_NE(s, nullptr);
  // The cancellation (key 7) is the last row of the person.
  ASSERT_EQ(s->GetMeldungsListe().GetCount(), 4);
  (void)LoescheZeilen(s, {4});
  EXPECT_FALSE(Gibt(storno->GetAuftragID()));
  // Loaded afresh, because the object in original still holds the attribute as it was before the
  // deletion.
  TRef<TAuftrag> danach(TAuftrag::Load(u.Mandant(), original->GetAuftragID()));
  PtString schluessel;
  danach->GetAuftrag(1895, schluessel);
  EXPECT_TRUE(schluessel.IsEmpty());
}

TEST_F(Loeschen, PrintingGoesThroughTheFormPrintDialog) {
  GibRechte();
  TRef<TZMVFormular> f = testsupport::NeuesDemoKrankengeld(u.Projekt());
  testsupport::MeldeAuftrag m;
  TRef<TAuftrag> meldung = testsupport::SpeichereMeldung(u.Projekt(), f.Get(), m);
  // Key 9 puts this message behind keys 1 to 3, so it is row 4.
  meldung->SetAuftrag(1120, "9");
  ASSERT_EQ(meldung->Store(), 0);
  DUEEntgBereitgPage* s = Oeffne();
  ASSERT_NE(s, nullptr);
  // The list of print jobs is shared beyond this test, so earlier jobs are dropped before
  // counting.
  fiskalkit::Druckauftraege().clear();
  mfc::Umgebung::Get().SetzeAntwort("DlgFrmDruck", mfc::DialogAntwort{IDOK, {}, {}});
  std::error_code ec;
  // Remembered to check after printing that the working directory is unchanged.
  const auto ordner = std::filesystem::current_path(ec);
  // The message list sorts by key: 1, 2, 3, 9.
  s->GetMeldungenGrid()->SelectRows({4});
  view->SendMessage(WM_COMMAND, 17912, 0);
  ASSERT_EQ(fiskalkit::Druckauftraege().size(), 1u);
  const fiskalkit::DruckEintrag& d = fiskalkit::Druckauftraege()[0];
  PtString name;
  f->GetFormularName(name);
  EXPECT_EQ(d.titel.Utf8(), "ZMV");
  EXPECT_EQ(d.jobTitel.Utf8(), "ZMV " + name.Utf8());
  ASSERT_EQ(d.zusatz.size(), 1u);
  EXPECT_EQ(d.zusatz[0].Utf8(), "ZMV1&Schmidt&Anna&ZMV");
  EXPECT_EQ(d.projekt, 20);
  EXPECT_EQ(std::filesystem::current_path(ec), ordner);
  // Rows without the print right: one box, one line each.
  (void)protokern::EntzieheRecht(Global(), testsupport::kZmvBenutzer, 1001, "Lohn", "4004");
  mfc::Umgebung::Get().m_boxes.clear();
  s->GetMeldungenGrid()->SelectRows({1, 2});
  view->SendMessage(WM_COMMAND, 17912, 0);
  ASSERT_EQ(mfc::Umgebung::Get().m_boxes.size(), 1u);
  EXPECT_EQ(mfc::Umgebung::Get().m_boxes[0].text.Utf8(),
            "Für Meldetyp Grund 1 kein Recht zum Drucken vorhanden\nFür Meldetyp Grund 2 kein Recht zum Drucken "
            "vorhanden\n");
}

}  // namespace
