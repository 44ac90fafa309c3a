// The questionnaire becomes an ELSTER transmission order: the command of the
// form window builds and stores it (form 1001), replacing an earlier open
// order of the client and year, and hands the host the viewer's link.
#include <sqlite3.h>

#include "auswspeicher/verarbauftrag.h"
#include "instkonf/instkonf.h"
#include "objdb/ptbase.h"
#include "objdb/pterr.h"
#include "protokern/protokern.h"
#include "stammkern/stammkern.h"
#include "steuerfenster.h"
#include "support/testsupport.h"
#include "support/zmvumgebung.h"
#include "tax/zmvberklassest528.h"
#include "tax/zmvstelster.h"
#include "trq/tauftrag.h"
#include "trq/telsterkennung.h"
#include "trq/tkanzleistempel.h"
#include "vakit/messagequeue.h"

namespace {

// The questionnaire's company block and tax number as a user fills them.
const std::map<int, std::string>& Firmenblock() {
  // The map is built once and shared by reference, so a test that needs other values takes a copy
  // and changes that. The number in 1010 appears in the order without its slashes, "27/815/08150"
  // as "2781508150". The street in 3330 and the house number in 3340 come out as one line,
  // "Friedrichstr. 100".
  static const std::map<int, std::string> werte = {
      {1010, "27/815/08150"}, {1020, "1"},     {3320, "Architekturbüro Berger"}, {3330, "Friedrichstr."},
      {3340, "100"},          {3370, "10117"}, {3380, "Berlin"},                 {3481, "+49"},
      {3482, "030"},          {3480, "7654321"}};
  return werte;
}

// An adapter over a data record the test fills; it writes an empty document.
class TestAdapter : public CZmvStElsterParent {
 public:
  using CZmvStElsterParent::CZmvStElsterParent;
  // The root stays untouched, so the result alone decides: 0 lets the order go on, and another
  // value comes back from ErstelleAuftrag as its code, as the case with 7 checks.
  int SchreibeXml(RQXMLItem* root) override { return root ? m_nXml : -1; }
  bool IsSteuernummerOptional() override { return m_bOptional; }
  // A new record is built from the members at each call, so a test has to change the members
  // before it calls ErstelleAuftrag. Year, kind and procedure are fixed, and only the tax number
  // and the finance office vary.
  std::unique_ptr<ZMVElsterDaten> ErzeugeElsterDaten() override {
    auto d = std::make_unique<ZMVElsterDaten>();
    d->m_nJahr = 2021;
    d->m_nProjektTyp = 20;
    d->m_nArtId = 1026;
    d->m_strArt = PtString("EUn");
    d->m_strVerfahren = PtString("ElsterFSE");
    d->m_strSteuernummer = PtString(m_sNummer);
    d->m_strAbsName = PtString("Büro");
    // The read's result is dropped on purpose: a failed read would show up as the error about the
    // finance office. With m_bAmt false nothing is read, which gives the case that expects -2.
    if (m_bAmt) (void)Finanzamt::Lese(GetStammkernStDbTools()->GetGlobalbase(), 1127, d->m_pFinanzamt);
    return d;
  }
  bool m_bOptional = false;
  bool m_bAmt = true;
  int m_nXml = 0;
  // Ten digits without separators, the form in which the number reaches attribute 11017. The
  // failure cases shorten or clear it.
  std::string m_sNummer = "2781508150";
};

// Stands in for the host's interface. Its text is expected in attribute 10007 of the order.
class ElsterKennung : public TElsterKennung {
 public:
  bool IsGueltig() const override { return true; }
  PtString GetText() const override { return PtString("Installation 7"); }
};

class ElsterAuftrag : public Steuerfenster {
 protected:
  // Each test starts with the right given for Berger; a test about a refused order takes it away
  // itself, and one about another client has to give it there too. The ASSERT macros return from
  // the function they stand in, which a constructor does not allow, so they sit in Recht.
  ElsterAuftrag() { Recht(Berger(), true); }
  // Run values and handlers are set through free or static functions and not held by the fixture.
  // Left in place, a sender from app.ini or the text of the host's interface would reach the
  // orders of the next test.
  ~ElsterAuftrag() override {
    InstKonfLoescheLaufwerte();
    RQManager::RemoveHandlers(TElsterKennung::kProjekt);
  }

  // The right is kept in the global database per user and client, not in the client's own
  // database. A failed ASSERT leaves only this helper, and the calling test goes on.
  static void Recht(TMandant* mandant, bool ja) {
    PtBase* global = GetCurrentRQManager()->GetGlobalBase();
    if (ja)
      ASSERT_EQ(protokern::SetzeRecht(global, testsupport::kZmvBenutzer, mandant->GetMandantNr(), "AllerLei", "Elster",
                                      0),
                0);
    else
      ASSERT_EQ(protokern::EntzieheRecht(global, testsupport::kZmvBenutzer, mandant->GetMandantNr(), "AllerLei",
                                         "Elster"),
                0);
  }
  // Without a client the window opens for Berger. The default id is the form that can file; 52815
  // serves as the older one that cannot.
  ZMVFormular* Oeffne528(const std::map<int, std::string>& werte, TMandant* mandant = nullptr,
                         unsigned long id = 52817) {
    return OeffneMitWerten(mandant ? mandant : Berger(), id, werte);
  }
  // The client's orders of form 1001, in the order of storing.
  static std::vector<std::unique_ptr<VerarbAuftrag>> Auftraege(TMandant* mandant) {
    // The query runs on the client's own database, so orders of two clients never mix in one
    // result. The status is not filtered: sent orders of the form are counted as well. EXPECT is
    // used because ASSERT cannot leave a function that returns a value.
    VerarbAuftragQuery q;
    q.SetFormular(1001);
    std::vector<std::unique_ptr<VerarbAuftrag>> out;
    EXPECT_EQ(q.Lade(mandant->GetBase(), out), 0);
    return out;
  }
  static std::map<int, std::string> Attribute(const VerarbAuftrag& a) {
    // The map sorts by id, so comparisons do not depend on the order of storing. If an id came
    // twice, the later value would win unnoticed.
    std::map<int, std::string> out;
    for (const auto& [id, wert] : a.Attribute()) out[id] = wert.Utf8();
    return out;
  }
  // The one order of the client after the command 61205 (none: empty).
  std::map<int, std::string> Generiere(ZMVFormular* view, TMandant* mandant = nullptr) {
    // The store is read right after this call, so the command has to be finished when SendMessage
    // returns.
    view->SendMessage(WM_COMMAND, zmv::kBefehlElsterAuftrag);
    auto auftraege = Auftraege(mandant ? mandant : Berger());
    // Taking the front order is right only while the client has no other order of form 1001. A
    // test that stores sent orders or orders of other years sends the command itself and queries
    // the store.
    EXPECT_LE(auftraege.size(), 1u);
    return auftraege.empty() ? std::map<int, std::string>() : Attribute(*auftraege.front());
  }
  std::vector<std::string> Boxen() {
    // The boxes pile up in the environment, so a test that runs several cases and expects a box in
    // some of them clears m_boxes before each.
    std::vector<std::string> texte;
    for (const auto& b : mfc::Umgebung::Get().m_boxes) texte.push_back(b.text.Utf8());
    return texte;
  }
  static void Option4(TMandant* mandant, bool an) {
    // The whole field is overwritten, with 4 or with 0, and other option bits are lost. Without a
    // WHERE the statement changes each row of the table in this client's database.
    ASSERT_EQ(mandant->GetBase()->Exec(an ? "UPDATE stamm_mandant SET optionen = 4"
                                          : "UPDATE stamm_mandant SET optionen = 0"),
              0);
  }
  // The stamp is stored for project 20 and the client's number. An empty name1 still leaves a
  // stamp in place, which SenderBySource tells apart from having none; kanzleiNr 0 is used to
  // reach the fallback of attribute 11025.
  static void Stempel(TMandant* mandant, const char* name1, long kanzleiNr = 815) {
    TKanzleiStempel s;
    s.m_sName1 = PtString(name1);
    s.m_sStrasse = PtString("Marktplatz 1");
    s.m_sPlz = PtString("14467");
    s.m_sOrt = PtString("Potsdam");
    s.m_sTelefon = PtString("0331/1234");
    s.m_nKanzleiNr = kanzleiNr;
    ASSERT_EQ(TKanzleiStempelKoordinator().SetStempel(20, mandant->GetMandantNr(), s), 0);
  }
};

}  // namespace

TEST_F(ElsterAuftrag, TheStoredOrderHoldsTheDocumentAndExactlyTheseAttributes) {
  // No stamp, run value or option is set here, so the sender in 1030 and 11008 to 11010 is the tax
  // office, while 11018 still names the client.
  ZMVFormular* view = Oeffne528(Firmenblock());
  ASSERT_NE(view, nullptr);
  auto* k = dynamic_cast<ZMVBerKlasseST528*>(view->GetBerechnung());
  ASSERT_NE(k, nullptr);

  view->SendMessage(WM_COMMAND, zmv::kBefehlElsterAuftrag);
  EXPECT_TRUE(Boxen().empty());
  // The document of the form as stored (the command saved it first).
  std::string xml, fehler;
  // The document is written again after the command, because the command saves the form first;
  // text taken earlier could differ from what the order holds.
  ASSERT_EQ(k->SchreibeElsterDokument(xml, fehler), 0) << fehler;
  auto auftraege = Auftraege(Berger());
  ASSERT_EQ(auftraege.size(), 1u);
  const VerarbAuftrag& a = *auftraege.front();
  EXPECT_EQ(a.m_nProjekt, 20);
  EXPECT_EQ(a.m_nMandantNr, 1002u);
  EXPECT_EQ(a.m_sName, "ElsterFSE");
  EXPECT_EQ(a.m_nStatus, 1);
  EXPECT_EQ(a.m_sGeber, testsupport::kZmvBenutzer);
  // The order is dated to the first of January of its year at midnight, not to the moment of the
  // command.
  EXPECT_EQ(a.m_dtDatum.ToCompact(), "20210101000000");
  EXPECT_EQ(a.m_nJahr, 2021);
  std::optional<VerarbDaten> verarb;
  // Two answers are checked: the code tells whether the read worked, the optional whether the
  // order has processing data.
  ASSERT_EQ(a.GetVerarb(verarb), 0);
  ASSERT_TRUE(verarb);
  EXPECT_EQ(*verarb, (VerarbDaten{1, xml, "", 1}));
  const std::map<int, std::string> erwartet = {
      {1026, "EUn"},
      {1030, "Steuerberatung Krüger & Partner Steuerberatungsgesellschaft"},
      {1032, "F"},
      {1033, "1127"},
      {1034, "ZMV"},
      {1035, "0.0.0.0"},
      {11008, "Wallstr. 5"},
      {11009, "10179"},
      {11010, "Berlin"},
      {11017, "2781508150"},
      {11018, "Architekturbüro Berger"},
      {11024, "030/2223344"},
      {11025, "4711"}};
  // Comparing the whole map also catches an attribute too many, which single lookups would miss.
  EXPECT_EQ(Attribute(a), erwartet);

  // Then the host's viewer opens on the client's orders of the year.
  const auto& links = GetCurrentRQManager()->GetLinks();
  ASSERT_FALSE(links.empty());
  // rfind with start 0 can match only at the beginning, so 0 means the link starts with this text.
  // The value after "projekt=" is left open, and the next check takes up the link from "?jahr=".
  EXPECT_EQ(links.back().Utf8().rfind("korvane-net://Korvane/App/Global/Elster/ElsterViewer?mandant=1002?projekt=", 0),
            0u)
      << links.back().Utf8();
  EXPECT_NE(links.back().Utf8().find("?jahr=2021?userName=ZMVTEST#Initialize"), std::string::npos);
}

TEST_F(ElsterAuftrag, TheHostsInterfaceAddsItsText) {
  // The handler has to be registered before the command runs, since the order asks for the
  // interface while it is built. The factory returns 0 for success and hands the object out
  // through its first parameter.
  RQManager::SetNewHandler(TElsterKennung::kProjekt, 0, RQManager::InterfaceFactory([](TObject*& out, const TInterface&) {
                             out = new ElsterKennung();
                             return 0;
                           }));
  ZMVFormular* view = Oeffne528(Firmenblock());
  ASSERT_NE(view, nullptr);
  // An attribute that is not there reads as an empty string through operator[], so this also fails
  // when 10007 was never written.
  EXPECT_EQ(Generiere(view)[10007], "Installation 7");
}

// Each case sets one source and expects the five sender attributes that follow from it. The cases
// run in one fixture with one client, so everything a case sets is reset before the next.
TEST_F(ElsterAuftrag, SenderBySource) {
  struct Fall {
    const char* name;
    std::function<void()> vorher;
    std::map<int, std::string> formular;
    // 1030, 11008, 11009, 11010, 11024
    std::vector<std::string> absender;
  };
  // The form and the company record give the same name and address; only the phone tells them
  // apart. The form joins 3481, 3482 and 3480 to "+49 030 7654321", the record gives
  // "030/7654321".
  const std::vector<std::string> formular = {"Architekturbüro Berger", "Friedrichstr. 100", "10117", "Berlin",
                                             "+49 030 7654321"};
  const std::vector<std::string> firma = {"Architekturbüro Berger", "Friedrichstr. 100", "10117", "Berlin",
                                          "030/7654321"};
  auto ohneFirmenname = Firmenblock();
  // Only the company name is taken out. Street, town and phone stay filled, yet the whole sender
  // then comes from the company record: the name decides on the source.
  ohneFirmenname.erase(3320);
  // A stamp with an empty first line leads to the form's data, not to the tax office. The run
  // value counts in each of the three spellings of "mandant". In the last case both accents become
  // an apostrophe and the star a blank, so "O´Neill`s*Büro" gives "O'Neill's Büro", and a name
  // without any address is still accepted.
  const std::vector<Fall> faelle = {
      {"stamp of the client", [this] { Stempel(Berger(), "Kanzlei Lenz"); }, Firmenblock(),
       {"Kanzlei Lenz", "Marktplatz 1", "14467", "Potsdam", "0331/1234"}},
      {"stamp without first line", [this] { Stempel(Berger(), ""); }, Firmenblock(), formular},
      {"app.ini mandant", [] { InstKonfSetzeLaufwert("app.ini", "Elster", "Absender", "mandant"); }, Firmenblock(),
       formular},
      {"app.ini MANDANT", [] { InstKonfSetzeLaufwert("app.ini", "Elster", "Absender", "MANDANT"); }, Firmenblock(),
       formular},
      {"app.ini Mandant", [] { InstKonfSetzeLaufwert("app.ini", "Elster", "Absender", "Mandant"); }, Firmenblock(),
       formular},
      {"app.ini Kanzlei", [] { InstKonfSetzeLaufwert("app.ini", "Elster", "Absender", "Kanzlei"); }, Firmenblock(),
       {"Steuerberatung Krüger & Partner Steuerberatungsgesellschaft", "Wallstr. 5", "10179", "Berlin",
        "030/2223344"}},
      {"option bit 4", [this] { Option4(Berger(), true); }, Firmenblock(), formular},
      {"company record", [this] { Option4(Berger(), true); }, ohneFirmenname, firma},
      {"accents and stars", [this] { Option4(Berger(), true); }, {{1020, "1"}, {3320, "O´Neill`s*Büro"}},
       {"O'Neill's Büro", "", "", "", ""}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    // This resets run values, option and stamp before the case sets its own source. A stamp left
    // from the first case would otherwise still be there when a later case expects the form or the
    // company record.
    InstKonfLoescheLaufwerte();
    Option4(Berger(), false);
    ASSERT_EQ(GetCurrentRQManager()->GetGlobalBase()->Exec("DELETE FROM kanzlei_stempel WHERE schluessel = 1002"), 0);
    f.vorher();
    ZMVFormular* view = Oeffne528(f.formular);
    ASSERT_NE(view, nullptr);
    auto attr = Generiere(view);
    // The order of the list is that of Fall::absender. An absent attribute reads as empty here, so
    // the last case does not tell an empty address from one that was not written.
    EXPECT_EQ((std::vector<std::string>{attr[1030], attr[11008], attr[11009], attr[11010], attr[11024]}), f.absender);
    EXPECT_TRUE(Boxen().empty());
    // The window is closed so that the next case opens the form with its own values.
    Schliesse();
  }
}

TEST_F(ElsterAuftrag, APersonClientIsNamedWithCommaAndWithoutAddressThereIsNoSender) {
  TMandant* meier = Person();
  // The constructor gave the right for Berger only, and it counts per client.
  Recht(meier, true);
  Option4(meier, true);
  // The form carries no company name, so name and address have to come from the person's master
  // data. The number "30/123/45678" gives "3012345678" in 11017.
  ZMVFormular* view = Oeffne528({{1020, "1"}, {1010, "30/123/45678"}}, meier);
  ASSERT_NE(view, nullptr);
  auto attr = Generiere(view, meier);
  EXPECT_EQ(attr[1030], "Meier, Hans");
  EXPECT_EQ(attr[11008], "Lindenallee 5");
  EXPECT_EQ(attr[11018], "Meier, Hans");
  EXPECT_EQ(attr[1033], "1130");
  EXPECT_EQ(attr[11017], "3012345678");
  Schliesse();

  // Without the person's address no source gives a sender: nothing is
  // stored (the earlier order stays), the user reads why.
  ASSERT_EQ(meier->GetBase()->Exec("UPDATE stamm_anschrift SET art = 9"), 0);
  // Only the lines of the second attempt are to be compared below.
  GetMessageQueue().Clear();
  view = Oeffne528({{1020, "1"}}, meier);
  ASSERT_NE(view, nullptr);
  view->SendMessage(WM_COMMAND, zmv::kBefehlElsterAuftrag);
  EXPECT_EQ(Boxen(), std::vector<std::string>{"Es ist folgender Fehler aufgetreten: -1"});
  EXPECT_EQ(GetMessageQueue().LinesUtf8(),
            std::vector<std::string>{"F: Die Absenderdaten für Elster konnten nicht ermittel werden, bitte erfassen "
                                     "Sie alle Daten für Mandant und Kanzlei."});
  auto auftraege = Auftraege(meier);
  ASSERT_EQ(auftraege.size(), 1u);
  // The second form was opened without a number of its own among the values, and the stored order
  // still carries the one from the first run.
  EXPECT_EQ(auftraege.front()->GetAttribut(11017), "3012345678");
}

TEST_F(ElsterAuftrag, OfficeNumberFallsBackToTheLocalProfile) {
  ZMVFormular* view = Oeffne528(Firmenblock());
  ASSERT_NE(view, nullptr);
  // The stamp is set after the window opened and still counts, so its number is read when the
  // order is built. With 0 in the stamp and no entry in the profile the attribute is "0"; once the
  // entry exists, the same window gives "2233".
  Stempel(Berger(), "Kanzlei Lenz", 0);
  EXPECT_EQ(Generiere(view)[11025], "0");
  InstKonfSetzeLaufwert("kestramdi.ini", "KanzleiBearbeitung", "KanzleiNr", "2233");
  EXPECT_EQ(Generiere(view)[11025], "2233");
}

// The adapter is driven directly, without a window. Each case names the code that ErstelleAuftrag
// returns, which the box shows as well, and the lines expected in the message queue.
TEST_F(ElsterAuftrag, FailuresStoreNothingAndShowTheirCode) {
  struct Fall {
    const char* name;
    std::function<void(TestAdapter&)> vorher;
    int code;
    std::vector<std::string> zeilen;
  };
  // The order of the cases matters. The successful one comes first and leaves an order, so the
  // failures after it also show that a stored order survives them. The one that drops
  // stamm_mandant has to be last, since the table is not made again. Code -2 stands for both the
  // empty number and the absent office; the queue's line tells which.
  const std::vector<Fall> faelle = {
      {"empty number, optional",
       [](TestAdapter& a) {
         a.m_sNummer.clear();
         a.m_bOptional = true;
       },
       0,
       {}},
      {"empty number, required", [](TestAdapter& a) { a.m_sNummer.clear(); }, -2,
       {"F: Die Steuernummer ist leer!\nEs wird kein Auftrag generiert."}},
      {"malformed number", [](TestAdapter& a) { a.m_sNummer = "2781508"; }, 1,
       {"F: Die Steuernummer: 2781508 entspricht nicht dem Steuernummernaufbau für das Elsterverfahren. Die Daten "
        "werden nicht für den Elsterversand bereitgestellt. Bitte überprüfen Sie das Finanzamt in 'Allgemeine "
        "Mandantendaten'."}},
      {"no finance office", [](TestAdapter& a) { a.m_bAmt = false; }, -2, {"F: kein Finanzamnt"}},
      {"document writer fails", [](TestAdapter& a) { a.m_nXml = 7; }, 7, {}},
      // Whether the client is the sender is not known: no order goes.
      {"client's master record unreadable",
       [this](TestAdapter&) { ASSERT_EQ(Berger()->GetBase()->Exec("DROP TABLE stamm_mandant"), 0); }, PtErrCode::Error,
       {}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    // Counted before the attempt, so that a failure can be checked to leave the number of orders
    // as it was.
    const size_t vorher = Auftraege(Berger()).size();
    // Boxes and lines of the case before would otherwise be compared with this one's.
    mfc::Umgebung::Get().m_boxes.clear();
    GetMessageQueue().Clear();
    TestAdapter adapter(Berger());
    f.vorher(adapter);
    EXPECT_EQ(adapter.ErstelleAuftrag(), f.code);
    EXPECT_EQ(GetMessageQueue().LinesUtf8(), f.zeilen);
    // A success replaces the open order (none before the first case).
    EXPECT_EQ(Auftraege(Berger()).size(), f.code == 0 ? 1u : vorher);
    if (f.code == 0) {
      // An empty number is stored as an empty attribute when the adapter calls it optional.
      EXPECT_EQ(Auftraege(Berger()).back()->GetAttribut(11017), "");
      EXPECT_TRUE(Boxen().empty());
    } else {
      EXPECT_EQ(Boxen(), std::vector<std::string>{"Es ist folgender Fehler aufgetreten: " + std::to_string(f.code)});
    }
  }
}

TEST_F(ElsterAuftrag, WithoutTheRightNoOrderAndTheCommandsAreOff) {
  ZMVFormular* view = Oeffne528(Firmenblock());
  ASSERT_NE(view, nullptr);
  Recht(Berger(), false);
  EXPECT_FALSE(Aktiv(view, zmv::kBefehlElsterAuftrag));
  EXPECT_FALSE(Aktiv(view, zmv::kBefehlElsterAuftraege));
  // The command is sent although the menu is off, to show that the command itself refuses and does
  // not rely on the disabled entry.
  view->SendMessage(WM_COMMAND, zmv::kBefehlElsterAuftrag);
  EXPECT_TRUE(Auftraege(Berger()).empty());

  TestAdapter adapter(Berger());
  EXPECT_EQ(adapter.ErstelleAuftrag(), -1);
  // One box in all: it comes from the adapter, so the command sent to the window before was
  // refused without a message.
  EXPECT_EQ(Boxen(), std::vector<std::string>{"Es ist folgender Fehler aufgetreten: -1"});
  EXPECT_TRUE(Auftraege(Berger()).empty());
}

// The rights store remembers the answer of the right between checks; a right
// taken away by another workstation (another connection to the global
// database) counts at the next check, and so does a right given again.
TEST_F(ElsterAuftrag, ARightChangedByAnotherWorkstationCountsAtTheNextCheck) {
  ZMVFormular* view = Oeffne528(Firmenblock());
  ASSERT_NE(view, nullptr);
  // This first check is needed: it lets the store remember a positive answer. Without it the later
  // checks would read the right for the first time and prove nothing about a remembered one.
  ASSERT_TRUE(Aktiv(view, zmv::kBefehlElsterAuftrag));
  // A connection of its own bypasses the program's rights functions, so nothing in this process is
  // told of the change. Without the CREATE flag a wrong path fails instead of making an empty
  // database.
  const auto andere = [](const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(GetCurrentRQManager()->GetGlobalBase()->GetPath().c_str(), &db, SQLITE_OPEN_READWRITE,
                              nullptr),
              SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  };
  const std::string nr = std::to_string(Berger()->GetMandantNr());
  andere("DELETE FROM vuro_recht WHERE name = 'Elster' AND mandant_nr = " + nr);
  EXPECT_FALSE(Aktiv(view, zmv::kBefehlElsterAuftrag));
  view->SendMessage(WM_COMMAND, zmv::kBefehlElsterAuftrag);
  EXPECT_TRUE(Auftraege(Berger()).empty());
  // The mask is 0, as in Recht: the row's presence gives the right, not a bit in the mask.
  andere(std::string("INSERT INTO vuro_recht(benutzer, mandant_nr, anwendung, name, maske) VALUES ('") +
         testsupport::kZmvBenutzer + "', " + nr + ", 'AllerLei', 'Elster', 0)");
  EXPECT_TRUE(Aktiv(view, zmv::kBefehlElsterAuftrag));
  view->SendMessage(WM_COMMAND, zmv::kBefehlElsterAuftrag);
  EXPECT_EQ(Auftraege(Berger()).size(), 1u);
}

// A right given after the window opened counts at once (the adapter asks
// the rights store each time, which keeps its answers by the global
// database's stand): the menu comes on and the order is made, no box.
TEST_F(ElsterAuftrag, ARightGivenAfterTheWindowOpenedCountsAtOnce) {
  // Takes back what the constructor gave, before the window and the adapter exist.
  Recht(Berger(), false);
  ZMVFormular* view = Oeffne528(Firmenblock());
  ASSERT_NE(view, nullptr);
  auto* k = dynamic_cast<ZMVBerKlasseST528*>(view->GetBerechnung());
  ASSERT_NE(k, nullptr);
  EXPECT_FALSE(Aktiv(view, zmv::kBefehlElsterAuftrag));
  EXPECT_FALSE(k->IsElsterBereit());
  // The adapter is made while the right is absent and the same object is asked again later, so an
  // answer kept from its construction would be found out.
  TestAdapter adapter(Berger());
  EXPECT_FALSE(adapter.HatElsterRecht());

  Recht(Berger(), true);
  EXPECT_TRUE(adapter.HatElsterRecht());
  EXPECT_TRUE(k->IsElsterBereit());
  EXPECT_TRUE(Aktiv(view, zmv::kBefehlElsterAuftrag));
  view->SendMessage(WM_COMMAND, zmv::kBefehlElsterAuftrag);
  EXPECT_TRUE(Boxen().empty()) << ::testing::PrintToString(Boxen());
  EXPECT_EQ(Auftraege(Berger()).size(), 1u);
  // Taken away again: refused at once as well.
  Recht(Berger(), false);
  EXPECT_FALSE(adapter.HatElsterRecht());
  EXPECT_FALSE(k->IsElsterBereit());
  EXPECT_EQ(adapter.ErstelleAuftrag(), -1);
}

// The line names the stored order and the open ones it replaced.
TEST_F(ElsterAuftrag, TheLineNamesTheOrdersTheNewOneReplaced) {
  ZMVFormular* view = Oeffne528(Firmenblock());
  ASSERT_NE(view, nullptr);
  ASSERT_FALSE(Generiere(view).empty());
  const auto erste = Auftraege(Berger());
  ASSERT_EQ(erste.size(), 1u);
  const int64_t a = erste.front()->GetOid();
  // With nothing replaced the line ends after the number, without brackets.
  EXPECT_EQ(Statuszeile(), "ELSTER-Auftrag " + std::to_string(a) + " gespeichert.");
  // A second open order of the same kind and date (another workstation's).
  TRef<TProject> projekt;
  // The second order is stored directly, past the command, because the command would replace the
  // first one instead of adding to it.
  ASSERT_EQ(Berger()->GetProject(20, 0, projekt.Out()), 0);
  TRef<TAuftrag> zweiter(new TAuftrag(projekt.Get(), 1001));
  zweiter->SetStatus(1);
  // Year and date are copied from the first order and the status is open, so the next command has
  // to take both as replaceable.
  zweiter->SetAuftragJahr(erste.front()->m_nJahr);
  zweiter->SetAuftragDatum(erste.front()->m_dtDatum);
  ASSERT_EQ(zweiter->Store(), 0);
  const int64_t b = zweiter->GetAuftragID();

  // Generiere also checks that one order at most is left, so both earlier ones are gone.
  ASSERT_FALSE(Generiere(view).empty());
  const int64_t c = Auftraege(Berger()).front()->GetOid();
  // Two replaced orders are listed with the plural "Aufträge" in the order of their storing; a
  // single one, as in the next step, takes "Auftrag".
  EXPECT_EQ(Statuszeile(), "ELSTER-Auftrag " + std::to_string(c) + " gespeichert (ersetzt Aufträge " +
                               std::to_string(a) + ", " + std::to_string(b) + ").");
  ASSERT_FALSE(Generiere(view).empty());
  const int64_t d = Auftraege(Berger()).front()->GetOid();
  EXPECT_EQ(Statuszeile(),
            "ELSTER-Auftrag " + std::to_string(d) + " gespeichert (ersetzt Auftrag " + std::to_string(c) + ").");
}

TEST_F(ElsterAuftrag, ASecondOrderReplacesTheOpenOneOfTheYearAndLeavesOthers) {
  ZMVFormular* view = Oeffne528(Firmenblock());
  ASSERT_NE(view, nullptr);
  ASSERT_FALSE(Generiere(view).empty());
  // Orders that are not the client's open one of the year: sent (status
  // 2), another year, another form.
  TRef<TProject> projekt;
  ASSERT_EQ(Berger()->GetProject(20, 0, projekt.Out()), 0);
  std::vector<int64_t> bleiben;
  // Each entry differs from the replaceable order in one respect only, so a replacement that
  // ignored status, year or form would delete one of them. The first entry spells out the tuple,
  // and the others take their type from it.
  for (auto [formular, status, jahr] : {std::tuple{1001, 2, 2021}, {1001, 1, 2020}, {2060, 1, 2021}}) {
    TRef<TAuftrag> a(new TAuftrag(projekt.Get(), static_cast<unsigned short>(formular)));
    a->SetStatus(status);
    a->SetAuftragJahr(jahr);
    a->SetAuftragDatum(PtDateTime(1, 1, jahr));
    ASSERT_EQ(a->Store(), 0);
    bleiben.push_back(a->GetAuftragID());
  }
  // Taken before the command, because afterwards the row is gone. The orders come in the order of
  // storing, so the front one is the command's and not one of the loop's.
  const int64_t erster = Auftraege(Berger()).front()->GetOid();

  Tippe(view, 1010, "27/815/08151");
  view->SendMessage(WM_COMMAND, zmv::kBefehlElsterAuftrag);
  std::vector<int64_t> oids;
  VerarbAuftragQuery alle;
  ASSERT_EQ(alle.Run(Berger()->GetBase(), oids), 0);
  ASSERT_EQ(oids.size(), 4u);
  // The three others keep their ids and their place, and the new order comes last. Its id differs
  // from the old one's: the order is stored anew, not updated in place.
  EXPECT_EQ(std::vector<int64_t>(oids.begin(), oids.begin() + 3), bleiben);
  EXPECT_NE(oids[3], erster);
  // The replaced order leaves no row behind: neither its attributes nor its
  // processing data nor a link.
  {
    // The numbered parameter ?1 is bound once and used in each count. The sum is 0 only if each
    // table is free of the old id, and the last count looks at both ends of a link.
    PtStatement rest(*Berger()->GetBase(),
                     "SELECT (SELECT COUNT(*) FROM verarb_auftrag_attr WHERE auftrag = ?1) + "
                     "(SELECT COUNT(*) FROM verarb_auftrag_verarb WHERE auftrag = ?1) + "
                     "(SELECT COUNT(*) FROM verarb_auftrag_dat WHERE auftrag = ?1) + "
                     "(SELECT COUNT(*) FROM verarb_auftrag_kind WHERE auftrag = ?1 OR kind = ?1)");
    rest.Bind(1, static_cast<long long>(erster));
    ASSERT_TRUE(rest.Step());
    EXPECT_EQ(rest.Int(0), 0);
  }
  // What was typed was saved before the order was built.
  std::unique_ptr<VerarbAuftrag> neu = VerarbAuftrag::Load(Berger()->GetBase(), oids[3]);
  ASSERT_TRUE(neu);
  EXPECT_EQ(neu->GetAttribut(11017), "2781508151");

  // A store the disk refuses after the deletes leaves the earlier order.
  TestAdapter adapter(Berger());
  // The next commit fails with this code, so the deletes before it have to be undone together with
  // the store. The adapter's number ends in 150 and the stored order's in 151, so the attribute
  // read below tells which of the two survived.
  PtBase::FailNextCommits(1, PtErrCode::DiskFull);
  EXPECT_EQ(adapter.ErstelleAuftrag(), PtErrCode::DiskFull);
  EXPECT_EQ(Boxen(), std::vector<std::string>{"Es ist folgender Fehler aufgetreten: " +
                                              std::to_string(PtErrCode::DiskFull)});
  ASSERT_EQ(alle.Run(Berger()->GetBase(), oids), 0);
  ASSERT_EQ(oids.size(), 4u);
  neu = VerarbAuftrag::Load(Berger()->GetBase(), oids[3]);
  ASSERT_TRUE(neu);
  EXPECT_EQ(neu->GetAttribut(11017), "2781508151");
  std::optional<VerarbDaten> verarb;
  ASSERT_EQ(neu->GetVerarb(verarb), 0);
  // The processing data has to be back as well, not just the order's own row.
  EXPECT_TRUE(verarb);
}

TEST_F(ElsterAuftrag, TheViewerLinkKeepsItsFormWhateverTheUserIsCalled) {
  TestAdapter adapter(Berger());
  // A raw "?" in the name would look like the start of another part of the link, and a raw "#"
  // like the start of "#Initialize". So both are encoded, a blank becomes %20, and "ö" becomes its
  // two UTF-8 bytes, %C3%B6.
  for (const auto& [benutzer, kodiert] :
       {std::pair{"Max Mustermann", "Max%20Mustermann"}, {"a?b#c&d=e", "a%3Fb%23c%26d%3De"}, {"Jörg", "J%C3%B6rg"}}) {
    SCOPED_TRACE(benutzer);
    // The name changes while the adapter stays the same, so the link has to read it at each call.
    GetCurrentRQManager()->SetUserName(PtString(benutzer));
    const std::string link = adapter.ViewerLink().Utf8();
    const std::string anfang = "korvane-net://Korvane/App/Global/Elster/ElsterViewer?mandant=1002?projekt=";
    ASSERT_EQ(link.rfind(anfang, 0), 0u) << link;
    const std::string rest = link.substr(anfang.size());
    const size_t jahr = rest.find("?jahr=");
    ASSERT_NE(jahr, std::string::npos);
    // The project's value itself is not fixed, but it must hold no separator; otherwise the
    // "?jahr=" found above might not be the start of the next part.
    EXPECT_EQ(rest.substr(0, jahr).find_first_of("?#& "), std::string::npos);
    EXPECT_EQ(rest.substr(jahr), std::string("?jahr=2021?userName=") + kodiert + "#Initialize");
  }
}

namespace {
// The "Elster" popup of the window's own bar; null when it has none.
const CXTPControl* Popup(ZMVFormular* view) {
  // Each step may give null, for a window without a frame, without bars or without a toolbar. The
  // result points into the bar's own controls, so call this again after a save or reload instead
  // of keeping the pointer.
  auto* rahmen = dynamic_cast<CTMDIChildWnd*>(view->GetParent());
  CXTPCommandBars* leisten = rahmen ? rahmen->GetCommandBars() : nullptr;
  if (!leisten || leisten->ToolBars().empty()) return nullptr;
  // The loop has to bind by reference, since the address of the control is returned.
  for (const CXTPControl& c : leisten->ToolBars().front().Controls())
    if (c.id == zmv::kBefehlSteuerformular) return &c;
  return nullptr;
}
}  // namespace

TEST_F(ElsterAuftrag, ThePopupIsOnTheWindowsOwnBarAtTheEndOfTheModulesControls) {
  ZMVFormular* view = Oeffne528(Firmenblock());
  ASSERT_NE(view, nullptr);
  auto* rahmen = dynamic_cast<CTMDIChildWnd*>(view->GetParent());
  ASSERT_NE(rahmen, nullptr);
  ASSERT_NE(rahmen->GetCommandBars(), nullptr);
  const auto& controls = rahmen->GetCommandBars()->ToolBars().front().Controls();
  // The module's 20 controls with the popup at position 19.
  ASSERT_EQ(controls.size(), 21u);
  // Positions count from 0, so one of the module's controls still follows the popup, at 20.
  const CXTPControl& popup = controls[19];
  EXPECT_EQ(popup.id, zmv::kBefehlSteuerformular);
  EXPECT_EQ(popup.typ, CXTPControl::kPopup);
  EXPECT_EQ(popup.caption, "Elster");
  EXPECT_EQ(popup.tooltip, "Elster");
  EXPECT_EQ(popup.description, "");
  ASSERT_TRUE(popup.popup);
  EXPECT_EQ(popup.popup->GetButtonSize(), CSize(30, 30));
  EXPECT_EQ(popup.popup->GetIconSize(), CSize(24, 24));
  const auto& knoepfe = popup.popup->Controls();
  ASSERT_EQ(knoepfe.size(), 2u);
  EXPECT_EQ(knoepfe[0].id, zmv::kBefehlElsterAuftrag);
  EXPECT_EQ(knoepfe[0].caption, "Elsterauftrag generieren");
  EXPECT_EQ(knoepfe[0].tooltip, "Elsterauftrag generieren");
  EXPECT_EQ(knoepfe[1].id, zmv::kBefehlElsterAuftraege);
  EXPECT_EQ(knoepfe[1].caption, "Aufträge anzeigen");
  EXPECT_EQ(knoepfe[1].description, "Elsteraufträge anzeigen");
  const CXTPCommandBars& leisten = *rahmen->GetCommandBars();
  EXPECT_EQ((std::vector<UINT>{leisten.GetIcon(61204), leisten.GetIcon(61205), leisten.GetIcon(61206)}),
            (std::vector<UINT>{10166, 10456, 10637}));
  EXPECT_TRUE(Aktiv(view, zmv::kBefehlElsterAuftrag));
  EXPECT_TRUE(Aktiv(view, zmv::kBefehlElsterAuftraege));

  // "Aufträge anzeigen" opens the host's viewer.
  const size_t links = GetCurrentRQManager()->GetLinks().size();
  view->SendMessage(WM_COMMAND, zmv::kBefehlElsterAuftraege);
  ASSERT_EQ(GetCurrentRQManager()->GetLinks().size(), links + 1);
  EXPECT_EQ(GetCurrentRQManager()->GetLinks().back().Utf8().rfind("korvane-net://", 0), 0u);
}

TEST_F(ElsterAuftrag, ThePopupFollowsTheRightAndTheFormAtTheNextSave) {
  ZMVFormular* view = Oeffne528(Firmenblock());
  ASSERT_NE(view, nullptr);
  ASSERT_NE(Popup(view), nullptr);
  Recht(Berger(), false);
  // Still there until the form is saved or loaded again.
  ASSERT_NE(Popup(view), nullptr);
  Tippe(view, 1010, "27/815/08151");
  view->SendMessage(WM_COMMAND, zmv::kBefehlSpeichern);
  EXPECT_EQ(Popup(view), nullptr);
  Recht(Berger(), true);
  // Showing the page loads the form again, which brings the popup back without a save.
  view->ShowPage(1);
  EXPECT_NE(Popup(view), nullptr);
  Schliesse();

  // A form that cannot file never shows it: box 1020 unchecked, or an older
  // form.
  auto ohne = Firmenblock();
  // Everything else stays filled, so the unchecked box alone keeps the popup away.
  ohne[1020] = "0";
  view = Oeffne528(ohne);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(Popup(view), nullptr);
  EXPECT_FALSE(Aktiv(view, zmv::kBefehlElsterAuftrag));
  Schliesse();
  view = Oeffne528(Firmenblock(), Berger(), 52815);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(Popup(view), nullptr);
  // Here the right is given and the values are complete, yet the older form makes no order even
  // when the command reaches it directly.
  view->SendMessage(WM_COMMAND, zmv::kBefehlElsterAuftrag);
  EXPECT_TRUE(Auftraege(Berger()).empty());
}

TEST_F(ElsterAuftrag, TwoWindowsEachReachTheirOwnDocument) {
  TMandant* meier = Person();
  Recht(meier, true);
  ZMVFormular* berger = Oeffne528(Firmenblock());
  ZMVFormular* person = Oeffne528({{1020, "1"}, {1010, "30/123/45678"}}, meier);
  ASSERT_TRUE(berger && person);
  ASSERT_NE(Popup(berger), nullptr);
  ASSERT_NE(Popup(person), nullptr);
  // Two separate popup objects: a shared one could send the command of one window to the document
  // of the other.
  EXPECT_NE(Popup(berger)->popup, Popup(person)->popup);

  // The window opened last gets the command first, and Berger's store has to stay empty.
  // Afterwards Berger's window makes its own order, and the person's count stays at one.
  person->SendMessage(WM_COMMAND, zmv::kBefehlElsterAuftrag);
  EXPECT_TRUE(Auftraege(Berger()).empty());
  auto auftraege = Auftraege(meier);
  ASSERT_EQ(auftraege.size(), 1u);
  EXPECT_EQ(auftraege.front()->GetAttribut(11017), "3012345678");

  // What was typed into the window is saved before its order is built.
  Tippe(berger, 1010, "27/815/08159");
  berger->SendMessage(WM_COMMAND, zmv::kBefehlElsterAuftrag);
  ASSERT_EQ(Auftraege(Berger()).size(), 1u);
  EXPECT_EQ(Auftraege(Berger()).front()->GetAttribut(11017), "2781508159");
  EXPECT_EQ(Auftraege(meier).size(), 1u);
}
