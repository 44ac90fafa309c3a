// The shareholder register as the partnership forms reach it: the demo
// client 1003 with its seven partners, and small registers made here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostdienst/datenordner.h"
#include "mfc/afxwin.h"
#include "stammkern/stammdaten.h"
#include "support/demodaten.h"
#include "tax/gesellschafterimp.h"
#include "trq/tgesellschafter.h"
#include "trq/tmandant.h"

namespace {

// The full text of the warning for a locked register. It is compared with the message boxes letter
// by letter, so it must change together with the program's text.
constexpr const char* kGesperrtGesellschafter =
    "Bitte vor dem Druck das Gesellschafterverzeichnis schliessen sonst sind u.U. die Daten in der Anlage FB nicht "
    "aktuell.";

// Fixture for the register tests. Every test gets its own demo data, and the message boxes
// recorded by the window environment start out empty.
class Gesellschafter : public ::testing::Test {
 protected:
  // The environment is shared by the whole process. The body runs after the demo data is set up,
  // so boxes raised during that are dropped too.
  Gesellschafter() { mfc::Umgebung::Get().Zuruecksetzen(); }
  ~Gesellschafter() override { mfc::Umgebung::Get().Zuruecksetzen(); }

  TMandant* Kaiser() { return demo.Mandant(1003); }
  // A client made here with the master-data tables and the script's rows.
  TMandant* Neu(unsigned long nr, const std::string& sql) {
    // The database file is named after the client number, for example m1090.db, so two clients
    // made in one test need different numbers.
    TMandant* m = demo.Arbeitsplatz().CreateMandant(nr, PtString("Test"), "m" + std::to_string(nr) + ".db");
    std::string fehler;
    // The order matters: the tables must exist before the script inserts its rows. The chain stops
    // at the first failure, and the error text comes from the script step alone.
    EXPECT_TRUE(m && StammdatenSchema(m->GetBase()) == 0 && host::FuehreSkriptAus(*m->GetBase(), sql, fehler))
        << fehler;
    return m;
  }
  // Copies the texts of the boxes shown so far, in their order; a test thus sees both their number
  // and their wording.
  static std::vector<std::string> Boxen() {
    std::vector<std::string> texte;
    for (const auto& b : mfc::Umgebung::Get().m_boxes) texte.push_back(b.text.Utf8());
    return texte;
  }
  // Gives the first part of the name and drops the second. A partner must be selected, since the
  // pointer is used without a check.
  static PtString Name(GesellschafterImp& g) {
    PtString teil1, teil2;
    EXPECT_EQ(g.GetGesellschafter()->GetNamensteile(teil1, teil2), 0);
    return teil1;
  }

  testsupport::DemoDaten demo;
};

// Covers the position, the partner at hand and its lock, which do not always move together: the
// position can stay while the partner is let go.
TEST_F(Gesellschafter, WalksTheDemoRegisterByPositionAndHoldsOnePartnerLocked) {
  GesellschafterImp g;
  ASSERT_TRUE(g.Init(Kaiser(), 2017));
  // Init alone selects nothing. The position before the first partner is -1, so the first step
  // forward leads to 0.
  EXPECT_EQ(g.GetIndex(), -1);
  EXPECT_EQ(g.GetGesellschafter(), nullptr);
  std::vector<std::string> namen;
  while (g.NextGesellschafter()) {
    namen.push_back(Name(g).Utf8());
    EXPECT_TRUE(g.GetGesellschafter()->HoldsLock());
  }
  EXPECT_EQ(namen, (std::vector<std::string>{"Kaiser", "Lorenz", "Kaiser Beteiligungs", "Hofer", "Yilmaz",
                                             "Brandt", "Scholz"}));
  // The seven partners have the positions 0 to 6. The failed eighth step still moves on to 7 and
  // lets go of the last partner.
  EXPECT_EQ(g.GetIndex(), 7);  // the walk stops past the last
  EXPECT_EQ(g.GetGesellschafter(), nullptr);
  EXPECT_EQ(g.GetVerzeichnisStatus(), 0);
  EXPECT_FALSE(g.IsGesperrt());

  // A selection past the end keeps the position; a selection lets go of
  // the partner before.
  ASSERT_TRUE(g.SelectGesellschafter(2));
  // 7 is one past the last position. The call fails and keeps position 2, but the partner selected
  // before is already released, so the pointer must be checked again after a failed selection.
  EXPECT_FALSE(g.SelectGesellschafter(7));
  EXPECT_EQ(g.GetIndex(), 2);
  EXPECT_EQ(g.GetGesellschafter(), nullptr);

  // The selected partner is locked against another workstation, and free
  // again after Close.
  ASSERT_TRUE(g.SelectGesellschafter(6));
  // A second workstation on the same data is needed, because the lock has to be seen from outside
  // the access that holds it.
  auto zweiter = demo.ZweiterArbeitsplatz();
  auto dort = TKorvaneGesellschafterAccess::Erzeuge(zweiter->GetMandantByNr(1003), TRQGesellschafter::kAlle, true,
                                                    true);
  ASSERT_TRUE(dort);
  TRQGesellschafter* eintrag = nullptr;
  ASSERT_EQ(dort->GetGesellschafter(6, eintrag), 0);  // handed out with its stored data...
  // Keeps the entry alive until the end of the test, as its lock is tried again after Close.
  TRef<TRQGesellschafter> halter(eintrag);
  EXPECT_FALSE(eintrag->HoldsLock());  // ...but without the lock
  g.Close();
  // 0 means that the lock was obtained. It could not be had before Close, so Close is what set the
  // partner free.
  EXPECT_EQ(eintrag->LockObject(), 0);
  EXPECT_TRUE(Boxen().empty());
}

TEST_F(Gesellschafter, EmptyOrMissingRegisterOrNoClientSelectsNothing) {
  // A register row without partners, as opposed to client 1091 further down, which has no register
  // row.
  TMandant* leer = Neu(1090, "INSERT INTO gs_verzeichnis(oid, anteilserfassung) VALUES (1, 1);");
  GesellschafterImp g;
  ASSERT_TRUE(g.Init(leer, 2016));
  EXPECT_FALSE(g.NextGesellschafter());
  // The failed step moved from -1 to 0, which is already past the end of an empty register.
  EXPECT_EQ(g.GetIndex(), 0);
  EXPECT_FALSE(g.SelectGesellschafter(0));
  // Preset to the other value, so that reading kProzent below proves the output was written.
  TGesellschafterVerzeichnis::eAnteilsverteilung art = TGesellschafterVerzeichnis::kBruch;
  ASSERT_NE(g.GetAccess(), nullptr);
  EXPECT_EQ(g.GetAccess()->GetGesellschafterAnteilserfassungAls(art), 0);
  EXPECT_EQ(art, TGesellschafterVerzeichnis::kProzent);

  // A client without register: no selection, no message.
  GesellschafterImp ohne;
  ASSERT_TRUE(ohne.Init(Neu(1091, ""), 2016));
  EXPECT_FALSE(ohne.NextGesellschafter());
  // The walk answers false for an empty and for a missing register alike; the status tells them
  // apart.
  EXPECT_EQ(ohne.GetVerzeichnisStatus(), PtErrCode::NotFound);

  GesellschafterImp keiner;
  // Without Init there is no client, and the calls answer with null or false instead of failing.
  EXPECT_EQ(keiner.GetAccess(), nullptr);
  EXPECT_FALSE(keiner.SelectGesellschafter(0));
  EXPECT_FALSE(keiner.NextGesellschafter());
  EXPECT_TRUE(Boxen().empty());
}

TEST_F(Gesellschafter, FindsTheShareOfTheYear) {
  // The first partner has shares starting in 2014, on 1 March 2016 and in 2018, with 1000, 2000
  // and 3000 as distinct amounts to recognise them by. The second has none.
  TMandant* m = Neu(1092, R"(
INSERT INTO gs_verzeichnis(oid, anteilserfassung) VALUES (1, 0);
INSERT INTO gs_gesellschafter(oid, pos, name1) VALUES (1, 0, 'Drei Anteile'), (2, 1, 'Ohne Anteil');
INSERT INTO gs_beteiligung(gesellschafter, pos, gueltig_ab, einlage, zaehler, nenner) VALUES
  (1, 0, '20140101', 1000, '1', '8'), (1, 1, '20160301', 2000, '1', '4'), (1, 2, '20180101', 3000, '1', '2');
)");
  struct Fall {
    int jahr;
    bool nurGueltige;
    double einlage;  // 0: none found
  };
  // 2016 gives 2000, as a share that begins during the year counts for it; 2015 still gives 1000.
  // In 2013 no share had begun, so nothing is found, but without the restriction to valid ones the
  // last share, 3000, is returned.
  for (const Fall& f : {Fall{2016, true, 2000}, Fall{2013, true, 0}, Fall{2015, true, 1000}, Fall{2018, true, 3000},
                        Fall{2013, false, 3000}}) {
    SCOPED_TRACE(std::to_string(f.jahr) + (f.nurGueltige ? " only valid" : " any"));
    GesellschafterImp g;
    ASSERT_TRUE(g.Init(m, f.jahr));
    ASSERT_TRUE(g.SelectGesellschafter(0));
    std::shared_ptr<const TRQGesellschafter::TBeteiligung> a, b;
    EXPECT_EQ(g.FindBeteiligung(a, b, f.nurGueltige), f.einlage > 0);
    // Both outputs name the same share here, or are both null when none is found.
    EXPECT_EQ(a, b);
    EXPECT_EQ(a ? a->GetAnteilEinlage() : 0.0, f.einlage);
  }
  GesellschafterImp g;
  ASSERT_TRUE(g.Init(m, 2016));
  std::shared_ptr<const TRQGesellschafter::TBeteiligung> a, b;
  EXPECT_FALSE(g.FindBeteiligung(a, b, true));  // no partner selected
  // A partner without shares gives the same answer as no partner: false and a null share.
  ASSERT_TRUE(g.SelectGesellschafter(1));
  EXPECT_FALSE(g.FindBeteiligung(a, b, true));
  EXPECT_EQ(a, nullptr);
}

// Control characters in the register (a NUL, an escape, DEL, line ends)
// never reach a form, list or page: each text is taken without them.
TEST_F(Gesellschafter, TextsLoseTheirControlCharacters) {
  // The characters are put in with char(n), at the start, middle and end of the texts, to show
  // that the position makes no difference.
  TMandant* m = Neu(1093, R"(
INSERT INTO gs_verzeichnis(oid, anteilserfassung) VALUES (1, 0);
INSERT INTO gs_gesellschafter(oid, pos, name1, name2, strasse, plz, ort, adresse_a, steuernummer) VALUES
  (1, 0, 'Kai' || char(0) || 'ser', 'Jo' || char(27) || '[2Jhann', 'Haupt' || char(127) || 'str. 1',
   '10' || char(9) || '115', 'Berlin' || char(13) || char(10), char(1) || 'Zeile A', '27/815/' || char(31) || '08150');
INSERT INTO gs_beteiligung(gesellschafter, pos, gueltig_ab, einlage, zaehler, nenner) VALUES
  (1, 0, '20140101', 1000, '1' || char(0), char(27) || '3');
)");
  GesellschafterImp g;
  ASSERT_TRUE(g.Init(m, 2017));
  ASSERT_TRUE(g.SelectGesellschafter(0));
  TKorvaneGesellschafter* p = g.GetGesellschafter();
  PtString teil1, teil2, strasse, plz, ort, adresse, nummer;
  ASSERT_EQ(p->GetNamensteile(teil1, teil2), 0);
  ASSERT_EQ(p->GetStrasse(strasse), 0);
  ASSERT_EQ(p->GetPLZUndOrt(plz, ort), 0);
  ASSERT_EQ(p->GetAdresseA(adresse), 0);
  ASSERT_EQ(p->GetSteuernummer(nummer), 0);
  // Compares bytes with their full length, so a NUL left inside a text would be noticed and not
  // end the comparison early.
  const std::vector<std::string> texte = {teil1.Bytes(), teil2.Bytes(), strasse.Bytes(), plz.Bytes(),
                                          ort.Bytes(),   adresse.Bytes(), nummer.Bytes()};
  // Just the control character goes, not what follows it: of the escape sequence in the first
  // name, "[2J" remains as ordinary text.
  EXPECT_EQ(texte, (std::vector<std::string>{"Kaiser", "Jo[2Jhann", "Hauptstr. 1", "10115", "Berlin", "Zeile A",
                                             "27/815/08150"}));
  std::shared_ptr<const TRQGesellschafter::TBeteiligung> a, b;
  ASSERT_TRUE(g.FindBeteiligung(a, b, true));
  // The parts of the fraction are cleaned as well.
  EXPECT_EQ(a->GetZaehler().Bytes(), "1");
  EXPECT_EQ(a->GetNenner().Bytes(), "3");
}

TEST_F(Gesellschafter, FormatsCapitalAndShare) {
  GesellschafterImp g;
  ASSERT_TRUE(g.Init(Kaiser(), 2017));
  struct Fall {
    double kapital, prozent;
    const char *zaehler, *nenner;
    const char *textKapital, *textAnteil;
  };
  // A stored percentage is printed as it is, otherwise it comes from the fraction: 1 and 3 give
  // 33,33333%. A denominator of 0 gives an empty text instead of a division, and a capital of 0 is
  // left empty. 999.995 rounds up to 1.000,00, gaining a thousands point.
  for (const Fall& f : {Fall{1234.5, 33.333333, "", "", "1.234,50", "33,33333%"},
                        Fall{40000, 0, "1", "3", "40.000,00", "33,33333%"},
                        Fall{1234567.896, 0, "1", "8", "1.234.567,90", "12,50000%"},
                        Fall{0, 0, "", "", "", ""}, Fall{0, 0, "1", "0", "", ""}, Fall{999.995, 100, "", "", "1.000,00", "100,00000%"}}) {
    SCOPED_TRACE(f.textKapital + std::string(" ") + f.textAnteil);
    TRQGesellschafter::TBeteiligung anteil;
    anteil.m_dKapital = f.kapital;
    anteil.m_dProzent = f.prozent;
    anteil.m_sZaehler = f.zaehler;
    anteil.m_sNenner = f.nenner;
    // Filled with "x" so that an empty result shows the output was really cleared.
    PtString kapital("x"), prozent("x"), teil1("x"), teil2("x");
    // The result is inverted from what one might expect: false means the texts were formatted,
    // true that there was no share or no client to format for.
    EXPECT_FALSE(g.FormatKapitalUndAnteil(&anteil, kapital, prozent, teil1, teil2));
    EXPECT_EQ(kapital, f.textKapital);
    EXPECT_EQ(prozent, f.textAnteil);
    EXPECT_EQ(teil1, f.zaehler);
    EXPECT_EQ(teil2, f.nenner);
  }
  PtString kapital("x"), prozent("x"), teil1("x"), teil2("x");
  EXPECT_TRUE(g.FormatKapitalUndAnteil(nullptr, kapital, prozent, teil1, teil2));
  EXPECT_EQ(kapital + prozent + teil1 + teil2, "");
  GesellschafterImp ohneMandant;
  TRQGesellschafter::TBeteiligung anteil;
  EXPECT_TRUE(ohneMandant.FormatKapitalUndAnteil(&anteil, kapital, prozent, teil1, teil2));
}

// The lock of the register by another workstation does not stop the reading; it causes one warning
// for each opening.
TEST_F(Gesellschafter, LockedRegisterWarnsOnEachOpeningAndGoesOnWithItsData) {
  auto zweiter = demo.ZweiterArbeitsplatz();
  auto editor = TKorvaneGesellschafterAccess::Erzeuge(zweiter->GetMandantByNr(1003), TRQGesellschafter::kAlle, true,
                                                      true);
  ASSERT_TRUE(editor);
  TGesellschafterVerzeichnis* verzeichnis = nullptr;
  ASSERT_EQ(editor->GetGesellschafterVerzeichnis(verzeichnis), 0);
  // The reference keeps the locked register object alive, and with it the lock taken in the next
  // step.
  TRef<TGesellschafterVerzeichnis> offen(verzeichnis);
  ASSERT_EQ(offen->Sperre(), 0);

  TMandant* anderer = Neu(1093, "INSERT INTO gs_verzeichnis(oid) VALUES (1);");
  GesellschafterImp g;
  ASSERT_TRUE(g.Init(Kaiser(), 2017));
  ASSERT_TRUE(g.SelectGesellschafter(0));
  EXPECT_TRUE(g.IsGesperrt());
  EXPECT_EQ(Name(g), "Kaiser");
  ASSERT_TRUE(g.NextGesellschafter());
  // Only the year changes. The register stays open and the selected partner remains valid, so no
  // second warning is due.
  ASSERT_TRUE(g.Init(Kaiser(), 2016));  // the same client: the register stays open
  EXPECT_NE(g.GetGesellschafter(), nullptr);
  ASSERT_TRUE(g.SelectGesellschafter(3));
  // One message after several selections: the warning belongs to the opening, not to each partner
  // read.
  EXPECT_EQ(Boxen(), std::vector<std::string>{kGesperrtGesellschafter});

  ASSERT_TRUE(g.Init(anderer, 2016));  // another client closes it
  EXPECT_EQ(g.GetGesellschafter(), nullptr);
  EXPECT_FALSE(g.SelectGesellschafter(0));
  EXPECT_FALSE(g.IsGesperrt());
  ASSERT_TRUE(g.Init(Kaiser(), 2016));  // and back: opened anew, warned again
  ASSERT_TRUE(g.SelectGesellschafter(0));
  EXPECT_EQ(Boxen(), (std::vector<std::string>{kGesperrtGesellschafter, kGesperrtGesellschafter}));

  // Once the editor closes the register, a new opening does not warn.
  ASSERT_EQ(offen->Entsperre(), 0);
  // A new object is needed, because g still has the register open from the time it was locked and
  // would not check it again.
  GesellschafterImp danach;
  ASSERT_TRUE(danach.Init(Kaiser(), 2016));
  ASSERT_TRUE(danach.SelectGesellschafter(0));
  EXPECT_FALSE(danach.IsGesperrt());
  EXPECT_EQ(Boxen().size(), 2u);
}

TEST_F(Gesellschafter, ReferencesAreCountedAndTheLastReleaseEnds) {
  GesellschafterImp aufStapel;
  // Release at 0 does nothing, which matters for an object on the stack. The test stops at a count
  // of 1 for the same reason, as the release from 1 to 0 deletes the object.
  EXPECT_EQ(aufStapel.Release(), 0);  // at 0: nothing, the object stays
  EXPECT_EQ(aufStapel.AddRef(), 1);
  EXPECT_EQ(aufStapel.AddRef(), 2);
  EXPECT_EQ(aufStapel.Release(), 1);

  // Starts with a count of 0 and belongs to nobody until the first reference takes it.
  auto* g = new GesellschafterImp;
  ASSERT_TRUE(g->Init(Kaiser(), 2017));
  {
    GesellschafterRef erste(g);
    GesellschafterRef zweite = erste;
    ASSERT_TRUE(g->SelectGesellschafter(1));
    // Moving hands over the reference without counting: the first and the copy make 2, the move
    // keeps 2, so AddRef gives 3 and Release goes back to 2. At the end of the block both go, and
    // g must not be used after it.
    GesellschafterRef dritte(std::move(zweite));
    EXPECT_EQ(g->AddRef(), 3);
    EXPECT_EQ(g->Release(), 2);
  }
  // The last reference deleted the object and with it let go of the
  // partner's lock: another workstation locks it.
  auto zweiter = demo.ZweiterArbeitsplatz();
  auto dort = TKorvaneGesellschafterAccess::Erzeuge(zweiter->GetMandantByNr(1003), TRQGesellschafter::kAlle, true,
                                                    true);
  TRQGesellschafter* eintrag = nullptr;
  ASSERT_EQ(dort->GetGesellschafter(1, eintrag), 0);
  TRef<TRQGesellschafter> halter(eintrag);
  EXPECT_TRUE(eintrag->HoldsLock());
}

TEST_F(Gesellschafter, AttachmentsOnlyByTheirNames) {
  GesellschafterImp g;
  ASSERT_TRUE(g.Init(Kaiser(), 2017));
  ASSERT_TRUE(g.SelectGesellschafter(0));
  // Near misses in case, length and wording: a name has to match exactly.
  for (const char* name : {"fb", "FBSek", "", "Anlage FB"}) {
    GesellschafterAnlage anlage;
    // Set beforehand to show that a failed call resets the attachment and does not leave an old
    // print mark behind.
    anlage.bDruck[0] = true;
    EXPECT_FALSE(g.CreateAnlage(name, anlage, 0)) << name;
    EXPECT_EQ(anlage.pDocClass, nullptr);
    EXPECT_FALSE(anlage.bDruck[0]);
  }
}

TEST_F(Gesellschafter, PartnerQueriesOfTheDemoRegister) {
  GesellschafterImp g;
  ASSERT_TRUE(g.Init(Kaiser(), 2017));
  ASSERT_TRUE(g.SelectGesellschafter(1));
  TKorvaneGesellschafter* p = g.GetGesellschafter();
  // Attributes at a date: the state that began last on or before it; at
  // the null date the first.
  int zweit = -1;
  // The state changes on 1 March 2017. The day before still gives 0, the day itself already gives
  // 1, so the starting date is included.
  EXPECT_EQ(p->GetZweitKennungAm(PtDate(28, 2, 2017), zweit), 0);
  EXPECT_EQ(zweit, 0);
  EXPECT_EQ(p->GetZweitKennungAm(PtDate(1, 3, 2017), zweit), 0);
  EXPECT_EQ(zweit, 1);
  EXPECT_EQ(p->GetZweitKennungAm(PtDate::Null(), zweit), 0);
  EXPECT_EQ(zweit, 0);
  // Before the first state there is nothing to find, and the -1 shows that the output is left
  // untouched.
  zweit = -1;
  EXPECT_EQ(p->GetZweitKennungAm(PtDate(31, 12, 2014), zweit), PtErrCode::NotFound);
  EXPECT_EQ(zweit, -1);
  std::unique_ptr<TGesellschafterVersion> version;
  // The null date is treated differently here: this query finds nothing, whereas the one above
  // answers with the first state.
  EXPECT_EQ(p->GetGesellschafterVersionAt(PtDate::Null(), 2, true, false, version), PtErrCode::NotFound);
  EXPECT_EQ(p->GetGesellschafterVersionAt(PtDate(2, 3, 2017), 2, true, false, version), 0);
  EXPECT_EQ(version->GetGueltigAb().ToString(), "01.03.2017");
  // This overload takes a position instead of a date; 0 is the first version, which began on
  // 01.01.2015.
  EXPECT_EQ(p->GetGesellschafterVersionAt(0, 2, version), 0);
  EXPECT_EQ(version->GetGueltigAb().ToString(), "01.01.2015");

  // A value never recorded leaves the output as it was.
  ASSERT_TRUE(g.SelectGesellschafter(2));
  PtDate geburt(1, 1, 2000);
  EXPECT_EQ(g.GetGesellschafter()->GetGeburtsdatum(geburt), PtErrCode::NotFound);
  EXPECT_EQ(geburt.ToString(), "01.01.2000");
  PtString amt, nummer;
  EXPECT_EQ(g.GetGesellschafter()->GetFinanzamt(amt, nummer), 0);
  EXPECT_EQ(amt, "Finanzamt Berlin-Mitte");
  EXPECT_EQ(nummer, "1127");
}

}  // namespace
