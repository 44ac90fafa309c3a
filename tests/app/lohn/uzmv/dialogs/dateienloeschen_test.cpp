// Deleting whole transmission files from the submitted page of the message
// centre, as the host drives it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "bbase/zmvlock.h"
#include "dialogs/dueentgaufgpage.h"
#include "dialogs/zmvduemelddoc.h"
#include "objdb/clock.h"
#include "prjzmvip/tzmvproject.h"
#include "protokern/protokern.h"
#include "src/zmvapp.h"
#include "support/uzmvumgebung.h"
#include "trq/protokollhelper.h"
#include "trq/tauftrag.h"
#include "vakit/display.h"

namespace {

using testsupport::UzmvUmgebung;

// Used both for the stored orders and for the month the view is switched to in Oeffne; if the two
// differed, the list would not show the files.
const TMonatJahr kMonatDateien(3, 2021);
constexpr const char* kBezug =
    "Die Datei kann nicht gelöscht werden, da für einige Meldungen\nStornomeldungen vorhanden sind!";
constexpr const char* kVeraltet = "Die angezeigten Daten sind eventuell nicht mehr aktuell und werden aktualisiert.";
constexpr const char* kGesperrt =
    "Der betroffene Mandant ist aktuell gesperrt. Die Aktion kann deshalb nicht durchgeführt werden.";
constexpr const char* kUnbekannt = "Die Datei kann nicht gelöscht werden, da ihr Meldetyp nicht bekannt ist.";

// Written files of March 2021: file 1 (two income-certificate messages),
// file 2 (an employment certificate), file 3 (one income-certificate
// message); the file list shows them by number.
class DateienLoeschen : public ::testing::Test {
 public:
  // The clock is pinned before any order is stored. The case veraltet later moves it on from this
  // 10:00:00, so changing the time here means changing it there too.
  DateienLoeschen() : uhr(2021, 3, 20, 10, 0, 0) {
    u.App()->SetMandant(&u.Satz());
    // Tests address files and messages by index: dateien[0] holds meldungen[0] and [1], dateien[1]
    // holds meldungen[2], dateien[2] holds meldungen[3]. File numbers start at 1, so number 3 is
    // index 2. Messages added by a case land behind these four.
    dateien.push_back(NeueDatei("1", 2070, "2"));
    Haenge(dateien[0].Get(), "1", 0);
    Haenge(dateien[0].Get(), "2", 1);
    dateien.push_back(NeueDatei("2", 2085, "5"));
    Haenge(dateien[1].Get(), "3", 2);
    dateien.push_back(NeueDatei("3", 2070, "2"));
    Haenge(dateien[2].Get(), "4", 3);
  }
  PtBase* Global() { return u.Demo().Arbeitsplatz().GetGlobalBase(); }
  // The parameter eel goes to right 4004 and bea to 4006. The defaults contain bit 16 in both; the
  // cases that expect a refusal pass values without it, such as 2 or 64 | 2 | 1. A failed ASSERT
  // leaves only this helper, not the calling test.
  void GibRechte(int eel = 16 | 2, int bea = 64 | 16 | 2 | 1, bool mandant = true) {
    const PtString user(testsupport::kZmvBenutzer);
    ASSERT_EQ(protokern::SetzeRecht(Global(), user, 1001, "Lohn", "4003", 0), 0);
    ASSERT_EQ(protokern::SetzeRecht(Global(), user, 1001, "Lohn", "4004", eel), 0);
    ASSERT_EQ(protokern::SetzeRecht(Global(), user, 1001, "Lohn", "4006", bea), 0);
    if (mandant) {
      ASSERT_EQ(protokern::SetzeRecht(Global(), user, 1001, "ZMV", "0", 0), 0);
    }
  }
  // The order is stored here, before messages are attached to it. EXPECT is used because ASSERT
  // cannot stand in a function that returns a value.
  TRef<TAuftrag> NeueDatei(const char* nummer, int form, const char* typ) {
    TRef<TAuftrag> a(new TAuftrag(u.Projekt(), static_cast<unsigned short>(form)));
    a->SetAuftrag(4590, "1");
    a->SetAuftrag(4620, nummer);
    a->SetAuftrag(4630, PtDate(3, 3, 2021));
    a->SetAuftrag(4680, "101");
    a->SetAuftrag(4685, typ);
    a->SetAuftragsname("101");
    a->SetAuftragJahr(2021);
    a->SetAuftragDatum(PtDateTime(kMonatDateien.FirstDay(), PtTime::Null()));
    a->SetStatus(16);
    EXPECT_EQ(a->Store(), 0);
    return a;
  }
  // A message made on 5 March 2021 at 09:minute, named after the form of
  // the person (or of the form given).
  TAuftrag* Haenge(TAuftrag* datei, const char* pers, int minute, const char* formPers = nullptr) {
    // The message form follows from the file: 2085 gives 2080, any other form gives 2060. The two
    // type attributes below are chosen by the same test.
    TRef<TAuftrag> m(new TAuftrag(u.Projekt(), static_cast<unsigned short>(datei->GetFormular() == 2085 ? 2080 : 2060)));
    // For person 1 this gives "Formular 1|1", the text that the protocol checks and the trigger of
    // the last test look for.
    m->SetAuftragsname(PtString("Formular ") + PtString(formPers ? formPers : pers) + PtString("|1"));
    m->SetAuftrag(1070, pers);
    m->SetAuftrag(1080, PtString("Person ") + PtString(pers));
    m->SetAuftrag(1092, datei->GetFormular() == 2085 ? "5" : "2");
    m->SetAuftrag(1120, datei->GetFormular() == 2085 ? "0" : "1");
    m->SetAuftrag(1730, "N");
    // The minute tells messages of one person apart. A cancellation refers to its original by this
    // time, so minute 30 must match the reference 2021|3|5|9|30|0 in the case below.
    m->SetTermin(PtDateTime(5, 3, 2021, 9, minute, 0));
    m->SetAuftragJahr(2021);
    m->SetAuftragDatum(PtDateTime(kMonatDateien.FirstDay(), PtTime::Null()));
    m->SetStatus(128);
    EXPECT_EQ(m->Store(), 0);
    EXPECT_EQ(datei->AddAuftrag(m.Get()), 0);
    // The file is stored again so that the new link reaches the database, from which the page
    // reads.
    EXPECT_EQ(datei->Store(), 0);
    // The vector keeps the reference, which keeps the returned raw pointer valid for as long as
    // the fixture lives. After the move m is no longer usable, hence the access through back().
    meldungen.push_back(std::move(m));
    return meldungen.back().Get();
  }
  // Also sets view, which Loesche needs, so this has to run first. Returns null when the document,
  // its view or the page is not there; callers assert on that.
  DUEEntgAufgPage* Oeffne() {
    PtStringCSet keine;
    EXPECT_EQ(u.App()->OnTreeCommand(&u.Satz(), &u.Hauptfenster(), 2012, keine), 0);
    auto* doc = DynamicDowncast<ZMVDueMeldDoc>(u.App()->FindeOffenesDokument(RUNTIME_CLASS(ZMVDueMeldDoc)));
    if (!doc || doc->GetViews().empty()) return nullptr;
    view = dynamic_cast<DUEEntgMeldView*>(doc->GetViews()[0]);
    if (!view) return nullptr;
    view->SetMonat(kMonatDateien);
    // Every sender office.
    DUEEntgAufgPage* s = view->GetAufgPage();
    if (s) {
      s->SetItemText(DUEEntgAufgPage::kAbgabe, PtString("0"));
      s->SendMessage(7286, DUEEntgAufgPage::kAbgabe, 0);
    }
    return s;
  }
  // The user chooses the files by their numbers and deletes them, answering
  // the confirmation with antwort; the boxes shown.
  std::vector<std::string> Loesche(DUEEntgAufgPage* s, std::vector<int> nummern, int antwort = IDOK) {
    // Turns file numbers into grid rows, which count from 1 because row 0 is the header. With the
    // list "1", "2", "3" the numbers {1, 3} select rows 1 and 3; once only "3" is left, number 3
    // is row 1. A number that is not listed selects nothing.
    std::vector<int> zeilen;
    const std::vector<std::string> liste = Nummern(s);
    for (int n : nummern)
      for (size_t r = 0; r < liste.size(); ++r)
        if (liste[r] == std::to_string(n)) zeilen.push_back(static_cast<int>(r) + 1);
    std::sort(zeilen.begin(), zeilen.end());
    s->GetDateienGrid()->SelectRows(zeilen);
    // The answer must be in place before the command is sent, since the dialog opens while
    // SendMessage is still running.
    mfc::Umgebung::Get().SetzeAntwort("DeleteMeldedatDlg", mfc::DialogAntwort{antwort, {}, {}});
    // Boxes and dialogs from opening the page are dropped, so that the results belong to this
    // deletion alone.
    mfc::Umgebung::Get().m_boxes.clear();
    mfc::Umgebung::Get().m_dialoge.clear();
    view->SendMessage(WM_COMMAND, DUEEntgAufgPage::kLoeschen, 0);
    std::vector<std::string> out;
    for (const auto& b : mfc::Umgebung::Get().m_boxes) out.push_back(b.text.Utf8());
    return out;
  }
  // Loads the order afresh by its ID, because the object held by the fixture outlives its database
  // record and says nothing about it.
  bool Gibt(TAuftrag* a) { return static_cast<bool>(TRef<TAuftrag>(TAuftrag::Load(u.Mandant(), a->GetAuftragID()))); }
  // The client's orders with their attributes and the protocol, as text.
  std::string Abbild() {
    // The queries are sorted, so two snapshots can be compared as plain strings. The number of
    // protocol entries follows after the "P", which makes a stray entry show up as well.
    std::string out;
    for (const char* sql : {"SELECT oid, status FROM verarb_auftrag ORDER BY oid",
                            "SELECT auftrag, id, quote(wert) FROM verarb_auftrag_attr ORDER BY auftrag, id",
                            "SELECT auftrag, kind FROM verarb_auftrag_kind ORDER BY auftrag, kind"}) {
      PtStatement st(*u.Mandant()->GetBase(), sql);
      while (st.Step()) out += st.Text(0).Utf8() + "," + st.Text(1).Utf8() + ";";
    }
    std::vector<AenderungsEintrag> p;
    EXPECT_EQ(ProtokollHelper::LeseEintraege(Global(), p), 0);
    return out + "P" + std::to_string(p.size());
  }
  // Skips the header row and takes the file number from column 4. A row that is too short yields
  // an empty string instead of being left out, so that index plus one remains the grid row.
  std::vector<std::string> Nummern(DUEEntgAufgPage* s) {
    std::vector<std::string> out;
    CNTabelle t;
    s->GetDateienGrid()->GetTabelle(t);
    for (size_t r = 1; r < t.zeilen.size(); ++r) out.push_back(t.zeilen[r].size() > 4 ? t.zeilen[r][4].Utf8() : "");
    return out;
  }

  // Members are destroyed from the bottom up: the lock before the second workstation whose
  // database it uses, the orders before the environment, and the clock last. Keep this order when
  // adding members.
  objdb::ScopedClock uhr;
  UzmvUmgebung u;
  std::vector<TRef<TAuftrag>> dateien, meldungen;
  DUEEntgMeldView* view = nullptr;
  std::unique_ptr<RQManager> zweiter;
  std::unique_ptr<ZMVLock> sperre;
};

TEST_F(DateienLoeschen, FilesGoWithTheirMessagesAndTheirProtocolAndTheListSelectsTheFirst) {
  GibRechte();
  DUEEntgAufgPage* s = Oeffne();
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->GetDateiListe().GetCount(), 3);
  EXPECT_TRUE(Loesche(s, {1, 2}).empty());  // files 1 and 2
  EXPECT_EQ(u.Hauptfenster().GetStatusBar()->GetPaneText(0).Utf8(), "2 Meldedateien gelöscht: Nr. 1; Nr. 2.");
  ASSERT_EQ(mfc::Umgebung::Get().m_dialoge.size(), 1u);
  EXPECT_EQ(mfc::Umgebung::Get().m_dialoge[0].titel.Utf8(), "Aufgegebene ZMV-Meldungen löschen");
  EXPECT_FALSE(Gibt(dateien[0].Get()));
  EXPECT_FALSE(Gibt(dateien[1].Get()));
  EXPECT_TRUE(Gibt(dateien[2].Get()));
  for (int i : {0, 1, 2}) EXPECT_FALSE(Gibt(meldungen[static_cast<size_t>(i)].Get())) << i;
  EXPECT_TRUE(Gibt(meldungen[3].Get()));
  std::vector<AenderungsEintrag> p;
  ASSERT_EQ(ProtokollHelper::LeseEintraege(Global(), p), 0);
  // One entry per deleted message, not per file: two from file 1 and one from file 2.
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0].modus, 2);
  EXPECT_EQ(p[0].text1.Utf8(), "");
  EXPECT_EQ(p[0].text2.Utf8(), "ZMV: Aufgegebene Meldungen\n");
  EXPECT_EQ(p[0].text3.Utf8(), "Meldeart EEL\nMeldegrund: Formular 1|1");
  EXPECT_EQ(p[0].text4.Utf8(), "FirmNr: 1001\nPersNr: 1\nPerson 1");
  EXPECT_EQ(p[0].text5.Utf8(), "");
  EXPECT_EQ(p[0].text6.Utf8(), "03.2021");
  EXPECT_EQ(p[0].zahl, -1);
  EXPECT_EQ(p[2].text3.Utf8(), "Meldeart BEA\nMeldegrund: Formular 3|1");
  // The list is read again and its first file chosen.
  EXPECT_EQ(Nummern(s), std::vector<std::string>{"3"});
  std::vector<int> gewaehlt;
  s->GetDateienGrid()->GetSelectedRows(gewaehlt);
  EXPECT_EQ(gewaehlt, std::vector<int>{1});
  // Choosing file 3 has also loaded its messages, of which it has one.
  EXPECT_EQ(s->GetDateiMeldungen().GetCount(), 1);
  EXPECT_TRUE(view->SindMandantenAktuell());
}

// One row of the table below. The step vorher gets the fixture after the page has been opened.
// Files are chosen by number but checked by index, so deleting number 1 is expected as index 0.
struct LoeschFall {
  const char* name;
  std::function<void(DateienLoeschen&)> vorher;
  std::vector<int> nummern;  // of the files chosen
  std::vector<std::string> boxen;
  std::vector<int> geloescht;  // indices of the files gone afterwards
  // Stands last so that cases which confirm the dialog can leave it out.
  int antwort = IDOK;
};

class LoeschFehler : public DateienLoeschen, public ::testing::WithParamInterface<LoeschFall> {};

const LoeschFall kLoeschFaelle[] = {
    {"nichts_gewaehlt", [](DateienLoeschen&) {}, {}, {}, {}},
    {"Abbrechen", [](DateienLoeschen&) {}, {1, 2, 3}, {}, {}, IDCANCEL},
    // Once, whatever the number of files; nothing goes.
    {"Stornomeldung_vorhanden",
     [](DateienLoeschen& t) {
       // The cancellation of file 1's first message sits in file 3.
       TAuftrag* storno = t.Haenge(t.dateien[2].Get(), "1", 30, "1");
       // The link is set on both sides: the cancellation names the original's time 9:00:00, and
       // the original names the cancellation's 9:30:00.
       storno->SetAuftrag(1730, "J");
       storno->SetAuftrag(1896, PtString("2021|3|5|9|0|0"));
       ASSERT_EQ(storno->Store(), 0);
       t.meldungen[0]->SetAuftrag(1895, PtString("2021|3|5|9|30|0"));
       ASSERT_EQ(t.meldungen[0]->Store(), 0);
     },
     {1, 2, 3},
     {kBezug},
     {}},
    {"ausgelagerter_Bezug",
     [](DateienLoeschen& t) {
       // Message 4 belongs to file 3. This mark alone, without any cancellation, blocks the
       // deletion, and file 1, chosen along with it, stays too.
       t.meldungen[3]->SetAuftrag(1018, "J");
       ASSERT_EQ(t.meldungen[3]->Store(), 0);
     },
     {1, 3},
     {kBezug},
     {}},
    {"ohne_EEL_Recht", [](DateienLoeschen& t) { t.GibRechte(2); }, {1, 2},
     {"Für Meldetyp Meldeart EEL kein Recht zum Löschen vorhanden\n"}, {1}},
    {"ohne_BEA_Recht", [](DateienLoeschen& t) { t.GibRechte(16 | 2, 64 | 2 | 1); }, {1, 2},
     {"Für Meldetyp Meldeart BEA kein Recht zum Löschen vorhanden\n"}, {0}},
    {"ohne_Mandantenrecht",
     [](DateienLoeschen& t) {
       // The rights for the message types remain granted; without the client right the refusal
       // still reads like a missing type right.
       ASSERT_EQ(protokern::EntzieheRecht(t.Global(), testsupport::kZmvBenutzer, 1001, "ZMV", "0"), 0);
     },
     {1},
     {"Für Meldetyp Meldeart EEL kein Recht zum Löschen vorhanden\n"}, {}},
    {"unbekannter_Meldetyp",
     [](DateienLoeschen& t) {
       // Only file 1 loses its known type. File 3 is still deleted, so this refusal concerns the
       // single file and not the whole selection.
       t.dateien[0]->SetAuftrag(4685, "7");
       ASSERT_EQ(t.dateien[0]->Store(), 0);
     },
     {1, 3},
     {kUnbekannt},
     {2}},
    {"Mandant_von_zweitem_Arbeitsplatz_gesperrt",
     [](DateienLoeschen& t) {
       // Workstation and lock are kept in the fixture so that the lock is still held during the
       // deletion. Each of the two chosen files reports it, hence two boxes.
       t.zweiter = t.u.ZweiterArbeitsplatz();
       t.sperre = std::make_unique<ZMVLock>(t.zweiter->GetGlobalBase(), ZMVLock::kMandantLock);
       ASSERT_EQ(t.sperre->LockVorgang(1001), 0);
     },
     {1, 3},
     {kGesperrt, kGesperrt},
     {}},
    {"veraltet",
     [](DateienLoeschen& t) {
       // Seven seconds after the fixture's start another workstation locks and releases the
       // client. The lock is free again when the deletion runs, so what is refused is outdated
       // data, reported once for both files.
       objdb::Clock::Set(2021, 3, 20, 10, 0, 7);
       t.zweiter = t.u.ZweiterArbeitsplatz();
       ZMVLock sperre(t.zweiter->GetGlobalBase(), ZMVLock::kMandantLock);
       ASSERT_EQ(sperre.LockVorgang(1001), 0);
       ASSERT_EQ(sperre.UnlockVorgang(1001), 0);
     },
     {1, 3},
     {kVeraltet},
     {}},
};

TEST_P(LoeschFehler, NurWasDarfGehtUndJedeAblehnungSagtWarum) {
  const LoeschFall& f = GetParam();
  GibRechte();
  DUEEntgAufgPage* s = Oeffne();
  ASSERT_NE(s, nullptr);
  f.vorher(*this);
  // What the page lists is what the user sees.
  s->Aktualisiere();
  // Taken after the case's preparation, so that its own changes do not count as effects of the
  // deletion.
  const std::string vorher = Abbild();
  EXPECT_EQ(Loesche(s, f.nummern, f.antwort), f.boxen);
  for (size_t i = 0; i < dateien.size(); ++i) {
    const bool weg = std::find(f.geloescht.begin(), f.geloescht.end(), static_cast<int>(i)) != f.geloescht.end();
    EXPECT_EQ(Gibt(dateien[i].Get()), !weg) << i;
  }
  if (f.geloescht.empty()) {
    EXPECT_EQ(Abbild(), vorher);
  }
  // No client lock is left behind.
  sperre.reset();
  // The lock on the old workstation had to go first, since it works on that workstation's
  // database. A fresh workstation then shows whether the client can be locked again.
  zweiter = u.ZweiterArbeitsplatz();
  ZMVLock dort(zweiter->GetGlobalBase(), ZMVLock::kMandantLock);
  EXPECT_EQ(dort.LockVorgang(1001), 0);
  EXPECT_EQ(dort.UnlockVorgang(1001), 0);
}

// The case names become part of the test names, so they must be unique and consist of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Faelle, LoeschFehler, ::testing::ValuesIn(kLoeschFaelle),
                         [](const ::testing::TestParamInfo<LoeschFall>& i) { return std::string(i.param.name); });

TEST_F(DateienLoeschen, AFailedUnitLeavesTheFileAndTheOthersGoOn) {
  GibRechte();
  DUEEntgAufgPage* s = Oeffne();
  ASSERT_NE(s, nullptr);
  // The protocol entry of file 1's first message fails inside its unit
  // (written pending into the client's database there).
  ASSERT_EQ(u.Mandant()->GetBase()->Exec("CREATE TRIGGER kaputt BEFORE INSERT ON rq_global_nachtrag WHEN NEW.text3 "
                                         "LIKE '%Formular 1|%' BEGIN SELECT RAISE(ABORT, 'kaputt'); END;"),
            0);
  // The trigger matches only "Formular 1|1". Message 2 of the same file could be logged, yet it
  // must survive too, because a file and its messages go together or not at all. File 3 is a unit
  // of its own and goes without a box.
  const std::vector<std::string> boxen = Loesche(s, {1, 3});
  ASSERT_EQ(boxen.size(), 1u);
  // Compares the beginning only; the text in the brackets depends on the error.
  EXPECT_EQ(boxen[0].rfind("Der Dateiauftrag konnte nicht gelöscht werden (", 0), 0u) << boxen[0];
  EXPECT_TRUE(Gibt(dateien[0].Get()));
  EXPECT_TRUE(Gibt(meldungen[0].Get()));
  EXPECT_TRUE(Gibt(meldungen[1].Get()));
  EXPECT_FALSE(Gibt(dateien[2].Get()));
  std::vector<AenderungsEintrag> p;
  ASSERT_EQ(ProtokollHelper::LeseEintraege(Global(), p), 0);
  EXPECT_EQ(p.size(), 1u);  // the message of the file that went
}

}  // namespace
