/*
 * Drives the two-page eSTATISTIK.core options dialog without a person at the screen and compares
 * what it shows with what lands in the database property set "ZMV". A test queues an answer for
 * the dialog class, DoModal runs the queued function in place of the person, and the test then
 * reads stored values, message boxes and the status bar. Setze and Wert go to the store directly,
 * past the dialog, so they can prepare and check it independently. Boxes can be read from the MFC
 * environment and from the test display; the two lists and the queued answers outlive one dialog,
 * so tests with several dialogs empty them in between.
 */
#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "instkonf/geheimwert.h"
#include "rahmen32/htmlseite.h"
#include "src/zmvapp.h"
#include "stammkern/mandantenprojekt.h"
#include "stammkern/stammkern.h"
#include "statistics/estatberpf.h"
#include "statistics/estatoption.h"
#include "statistics/zmvmandantenstamm.h"
#include "support/uzmvumgebung.h"
#include "trq/tdatabaseproperty.h"
#include "trq/tkanzleistempel.h"
#include "trq/tmandant.h"

namespace {

using testsupport::UzmvUmgebung;
using Pwd = EStatOptPWDPage;
using Abs = EStatOptAbsenderPage;

// Holds no semicolon, because the dialog refuses one in a password. The middle part "Geheim" is
// what the leak test searches for, so a new value has to keep it.
constexpr const char* kGeheim = "Sehr-Geheim#42";

PtBase* Global() { return GetStammkernStDbTools()->GetGlobalbase(); }

// Opens its own property object on each call, so it reports the store and not what a dialog holds.
// A key that cannot be read gives "<fehlt>", which keeps "no such value" apart from a value stored
// empty: after a deletion EStatPWD reads "", before the first password it reads "<fehlt>".
std::string Wert(const char* schluessel) {
  TRef<TDatabaseProperty> set(new TDatabaseProperty(Global(), "ZMV"));
  PtString v;
  if (set->GetValue(PtString(schluessel), PtString(), v) != 0) return "<fehlt>";
  return v.Utf8();
}

// ASSERT_EQ returns from this helper alone: a failed write marks the test as failed, but the
// caller runs on.
void Setze(const char* schluessel, const PtString& wert) {
  TRef<TDatabaseProperty> set(new TDatabaseProperty(Global(), "ZMV"));
  ASSERT_EQ(set->SetText(PtString(schluessel), wert), 0);
}

// Uses EXPECT_TRUE because ASSERT macros cannot be used in a function that returns a value. After
// a failed decryption the test has failed already and the returned text means nothing.
std::string Klartext(const std::string& gespeichert) {
  PtString klar, fehler;
  EXPECT_TRUE(instkonf::EntschluesseleGeheimwert(PtString(gespeichert), klar, fehler)) << fehler;
  return klar.Utf8();
}

// Filled by position in the test tables, for example {"K1", "", {{Abs::kOrt, "Dortmund"}}}. A new
// member belongs at the end, otherwise the existing rows shift or stop compiling.
struct Eingabe {
  const char* kennung = "";
  const char* passwort = "";
  // Item id and text. Sender lines not listed here are left as the dialog loaded them.
  std::vector<std::pair<UINT, const char*>> absender;
  bool loeschen = false;  // "Passwort löschen" pressed
};

// Types into both pages as a person would (the sender page opened first).
void Tippe(EStatOptionDlg& dlg, const Eingabe& e) {
  CNPropertySheet* sheet = dlg.GetSheet();
  ASSERT_NE(sheet, nullptr);
  // The sender texts are typed first and have to survive the change back to page 0, since the
  // later check and save work on both pages.
  ASSERT_TRUE(sheet->SetActivePage(1));
  for (const auto& [id, text] : e.absender) dlg.GetAbsenderPage()->SetItemText(id, PtString(text));
  ASSERT_TRUE(sheet->SetActivePage(0));
  dlg.GetPWDPage()->SetItemText(Pwd::kKennung, PtString(e.kennung));
  // Deletion is pressed before a password is typed, so an entry with both would end with a newly
  // typed password. An empty passwort types nothing at all, which leaves the mask of a stored
  // password in the item.
  if (e.loeschen) dlg.GetPWDPage()->SendMessage(WM_COMMAND, Pwd::kLoeschen);
  if (*e.passwort) dlg.GetPWDPage()->SetItemText(Pwd::kPasswort, PtString(e.passwort));
}

// The password item left: the message its page hears.
constexpr WPARAM kPasswortVerlassen = (static_cast<WPARAM>(EN_KILLFOCUS) << 16) | Pwd::kPasswort;

std::string Zustand(EStatOptionDlg& dlg) { return dlg.GetPWDPage()->GetItemText(Pwd::kPasswortZustand).Utf8(); }

// With bedienbar set the page is written with input elements, otherwise for display alone. The
// leak test needs both forms.
std::string Seite(const CNFormBase& maske, bool bedienbar) {
  std::ostringstream out;
  SchreibeMaskeninhalt(maske, out, bedienbar);
  return out.str();
}

class EStatOption : public ::testing::Test {
 protected:
  // Both rights are given because the options are refused without them; the last test shows this
  // with other rights.
  EStatOption() : u({"Lohn", "ZMV"}) {
    u.App()->SetMandant(&u.Satz());
    // The MFC environment is reached through a static call and is not a member of the fixture, so
    // boxes noted earlier are dropped before the test counts its own.
    mfc::Umgebung::Get().m_boxes.clear();
  }
  // Opens the dialog, runs the person's part, answers with result.
  int Zeige(int result, std::function<void(EStatOptionDlg&)> tun) {
    // The queued function refers to tun by reference, so the dialog has to use up this answer
    // before Zeige returns. The queued result counts if the function leaves the dialog open: IDOK
    // then saves, IDCANCEL discards. If the function ends the dialog through OnOK, that result
    // wins, so a queued IDCANCEL can still give IDOK.
    mfc::Umgebung::Get().SetzeAntwort("EStatOptionDlg",
                                      {result, {}, [&](CDialog& d) { tun(static_cast<EStatOptionDlg&>(d)); }});
    EStatOptionDlg dlg(&u.Satz(), &u.Hauptfenster());
    return dlg.DoModal();
  }
  // Reads and empties the list in one go: a second call returns just what was added since. The
  // boxes of the test display are not touched and need their own clear.
  std::vector<std::string> Boxen() {
    std::vector<std::string> t;
    for (const auto& b : mfc::Umgebung::Get().m_boxes) t.push_back(b.text.Utf8());
    mfc::Umgebung::Get().m_boxes.clear();
    return t;
  }
  UzmvUmgebung u;
};

// Three dialogs run on the same stored values. The first encrypts an old plain password merely by
// saving, the second replaces it, the third confirms without touching it.
TEST_F(EStatOption, OpensWithTheStoredValuesOnTwoPagesAndStoresThemEncrypted) {
  Setze("EStatKennung", "DEMO1001");
  Setze("EStatPWD", "altesKennwort");  // an older installation's plain text
  Setze("EStatTestMerker", "1");
  Setze("EStatAbsend1", "Muster Metallbau GmbH");
  Setze("EStatAbsend4", "Zeile 4");
  Setze("EStatAbsendPLZ", "44139");
  Setze("EStatWhichAbsender", "1");
  // The function edits and does not call OnOK; the save comes from the queued IDOK.
  const int antwort = Zeige(IDOK, [&](EStatOptionDlg& dlg) {
    EXPECT_EQ(dlg.GetWindowText().Utf8(), "eSTATISTIK.core Benutzerdaten");
    CNPropertySheet* sheet = dlg.GetSheet();
    // An ASSERT in here leaves the function and not the test, so the checks after the dialog still
    // run.
    ASSERT_NE(sheet, nullptr);
    ASSERT_EQ(sheet->GetPageCount(), 2);
    EXPECT_EQ(sheet->GetActiveIndex(), 0);
    EXPECT_EQ(sheet->GetPage(0)->GetCaption().Utf8(), "&Registrierungsdaten");
    EXPECT_EQ(sheet->GetPage(1)->GetCaption().Utf8(), "&Absenderdaten");
    Pwd& p = *dlg.GetPWDPage();
    EXPECT_EQ(p.GetItemText(Pwd::kKennung).Utf8(), "DEMO1001");
    // Shown as stored, never as itself.
    EXPECT_EQ(p.GetItemText(Pwd::kPasswort).Utf8(), Pwd::kMaske);
    EXPECT_EQ(Zustand(dlg), "Passwort gespeichert.");
    EXPECT_EQ(p.GetCheck(Pwd::kTest), 1);
    ASSERT_TRUE(sheet->SetActivePage(1));
    Abs& a = *dlg.GetAbsenderPage();
    EXPECT_EQ(a.GetItemText(Abs::kZeile1).Utf8(), "Muster Metallbau GmbH");
    EXPECT_EQ(a.GetItemText(Abs::kZeile4).Utf8(), "Zeile 4");
    EXPECT_EQ(a.GetItemText(Abs::kPlz).Utf8(), "44139");
    // "1" stands for the client as sender. Without a stored value the stamp is preselected, as the
    // test on switching the sender kind shows.
    EXPECT_EQ(a.GetCheck(Abs::kMandant), 1);
    EXPECT_EQ(a.GetCheck(Abs::kStempel), 0);
    a.SetItemText(Abs::kOrt, PtString("Dortmund"));
    a.SetCheck(Pwd::kTest, 0);
    ASSERT_TRUE(sheet->SetActivePage(0));
    // Turns the stored "1" into "0": an unticked box is written as a value and does not leave the
    // old one standing.
    p.SetCheck(Pwd::kTest, 0);
  });
  EXPECT_EQ(antwort, IDOK);
  EXPECT_TRUE(Boxen().empty());
  EXPECT_EQ(Wert("EStatKennung"), "DEMO1001");
  EXPECT_EQ(Wert("EStatTestMerker"), "0");
  EXPECT_EQ(Wert("EStatAbsendOrt"), "Dortmund");
  EXPECT_EQ(Wert("EStatWhichAbsender"), "1");
  // The plain password is encrypted by the save.
  const std::string pwd = Wert("EStatPWD");
  // rfind with start 0 can match at the front of the text and nowhere else, so this is a prefix
  // test.
  EXPECT_EQ(pwd.rfind("$sbx1$", 0), 0u) << pwd;
  EXPECT_EQ(Klartext(pwd), "altesKennwort");

  // Typed anew and left: taken out of the item at once, the line says it
  // is new; stored encrypted with OK, which says so.
  EXPECT_EQ(Zeige(IDOK,
                  [&](EStatOptionDlg& dlg) {
                    Pwd& p = *dlg.GetPWDPage();
                    EXPECT_EQ(p.GetItemText(Pwd::kPasswort).Utf8(), Pwd::kMaske);
                    p.SetItemText(Pwd::kPasswort, PtString(kGeheim));
                    // Setting the text does not leave the item, so the focus message is sent by
                    // hand. It makes the page take the password over and empty the item; Tippe
                    // does not send it.
                    p.SendMessage(WM_COMMAND, kPasswortVerlassen);
                    EXPECT_EQ(p.GetItemText(Pwd::kPasswort).Utf8(), "");
                    EXPECT_EQ(Zustand(dlg), "Neues Passwort eingegeben: Es wird mit OK verschlüsselt gespeichert.");
                    dlg.OnOK();
                  }),
            IDOK);
  EXPECT_EQ(Klartext(Wert("EStatPWD")), kGeheim);
  EXPECT_EQ(u.Hauptfenster().GetStatusBar()->GetPaneText(0).Utf8(),
            "eSTATISTIK.core-Benutzerdaten gespeichert, mit dem neuen Passwort (verschlüsselt).");
  // Opened and confirmed again: the password stays as stored.
  const std::string vorher = Wert("EStatPWD");
  EXPECT_EQ(Zeige(IDOK, [&](EStatOptionDlg& dlg) { dlg.OnOK(); }), IDOK);
  // Compares the stored form and not the plain text. This also rules out that the mask shown in
  // the item was saved as the password.
  EXPECT_EQ(Wert("EStatPWD"), vorher);
  EXPECT_EQ(u.Hauptfenster().GetStatusBar()->GetPaneText(0).Utf8(),
            "eSTATISTIK.core-Benutzerdaten gespeichert, das Passwort unverändert.");
}

TEST_F(EStatOption, APasswordIsDeletedOnPurposeOnly) {
  PtString gespeichert, fehler;
  ASSERT_TRUE(instkonf::VerschluesseleGeheimwert(PtString(kGeheim), gespeichert, fehler));
  // With account and sender present the password is the one gap, so the question below lists it as
  // [1] and nothing else.
  Setze("EStatKennung", "K1");
  Setze("EStatAbsend1", "F");
  Setze("EStatPWD", gespeichert);
  // An empty item is no deletion (the browser sends a password input back
  // empty); the button is.
  u.m_display.QueueAnswer(IDYES);
  Zeige(IDCANCEL, [&](EStatOptionDlg& dlg) {
    Pwd& p = *dlg.GetPWDPage();
    p.SetItemText(Pwd::kPasswort, PtString());
    p.SendMessage(WM_COMMAND, kPasswortVerlassen);
    EXPECT_EQ(Zustand(dlg), "Passwort gespeichert.");
    p.SendMessage(WM_COMMAND, Pwd::kLoeschen);
    EXPECT_EQ(Zustand(dlg), "Das gespeicherte Passwort wird mit OK gelöscht.");
    EXPECT_EQ(p.GetItemText(Pwd::kPasswort).Utf8(), "");
    // One press is enough: the button is disabled once the deletion is noted. The stored value
    // itself is changed later, by OK.
    EXPECT_FALSE(p.FindItem(Pwd::kLoeschen)->IsWindowEnabled());
    dlg.OnOK();
    EXPECT_TRUE(dlg.IsEnded());
  });
  ASSERT_EQ(u.m_display.m_boxes.size(), 1u);
  EXPECT_EQ(u.m_display.m_boxes[0].Utf8(),
            "[1] Passwort darf nicht leer sein!\n\n\nWollen Sie fortfahren ohne die Fehler zu korrigieren?");
  // Empty and not "<fehlt>": deleting writes an empty value and leaves the key in place.
  EXPECT_EQ(Wert("EStatPWD"), "");
  EXPECT_EQ(u.Hauptfenster().GetStatusBar()->GetPaneText(0).Utf8(),
            "eSTATISTIK.core-Benutzerdaten gespeichert, das Passwort gelöscht.");
}

// The numbers count the gaps found and do not belong to a field: the missing password is [2] after
// a missing account and [1] when it stands alone.
TEST_F(EStatOption, TheCheckNumbersWhatIsMissingAndNoKeepsTheDialogOpenWithTheValuesWritten) {
  struct Fall {
    const char* name;
    Eingabe eingabe;
    const char* meldung;  // the box's text; nullptr: no box, the dialog closes
  };
  // A message line already ends with a line break, so together with these two the box shows three
  // breaks before the question.
  const std::string frage = "\n\nWollen Sie fortfahren ohne die Fehler zu korrigieren?";
  // The order of the cases matters, because stored values carry over. Cases one and two run before
  // a password exists and expect "<fehlt>". Case three stores one, and case four deletes it and
  // expects an empty value.
  const std::vector<Fall> faelle = {
      {"all empty", {}, "[1] Kennung darf nicht leer sein!\n[2] Passwort darf nicht leer sein!\n[3] Absender darf nicht leer sein!\n"},
      {"password empty", {"K1", "", {{Abs::kOrt, "Dortmund"}}}, "[1] Passwort darf nicht leer sein!\n"},
      {"only line 4", {"K1", kGeheim, {{Abs::kZeile4, "z. Hd. Lohn"}}}, nullptr},
      {"only the sender, the password deleted",
       {"", "", {{Abs::kZeile1, "Firma"}}, true},
       "[1] Kennung darf nicht leer sein!\n[2] Passwort darf nicht leer sein!\n"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    // Queued for each case, also for the one that shows no box; that case has to throw the answer
    // away itself.
    u.m_display.QueueAnswer(IDNO);
    bool offen = false;
    Zeige(IDCANCEL, [&](EStatOptionDlg& dlg) {
      Tippe(dlg, f.eingabe);
      dlg.OnOK();
      // Has to be read in here: after the function returns, the queued IDCANCEL closes the dialog
      // in either case.
      offen = !dlg.IsEnded();
    });
    const auto boxen = Boxen();
    if (!f.meldung) {
      EXPECT_FALSE(offen);
      EXPECT_TRUE(boxen.empty());
      // The unused No would otherwise still be waiting when the Yes after the loop is queued, and
      // would answer that question first.
      u.m_display.m_answers.clear();
    } else {
      EXPECT_TRUE(offen);
      ASSERT_EQ(u.m_display.m_boxes.size(), 1u);
      EXPECT_EQ(u.m_display.m_boxes.back().Utf8(), f.meldung + frage);
      u.m_display.m_boxes.clear();
    }
    // Written before the check, kept after No; an empty password item
    // leaves what is stored (none yet), a deleted one is written empty.
    EXPECT_EQ(Wert("EStatKennung"), f.eingabe.kennung);
    if (*f.eingabe.passwort)
      EXPECT_EQ(Klartext(Wert("EStatPWD")), f.eingabe.passwort);
    else
      EXPECT_EQ(Wert("EStatPWD"), f.eingabe.loeschen ? "" : "<fehlt>");
  }
  // Yes takes the empty values.
  u.m_display.QueueAnswer(IDYES);
  // Queued as IDCANCEL but expected as IDOK: the result shows that OnOK itself closed the dialog
  // after the Yes.
  EXPECT_EQ(Zeige(IDCANCEL,
                  [&](EStatOptionDlg& dlg) {
                    Tippe(dlg, {});
                    dlg.OnOK();
                    EXPECT_TRUE(dlg.IsEnded());
                  }),
            IDOK);
}

// The refusal comes before any writing, so account, password and sender keep their old state
// together. This differs from the check for missing values, which runs after the values are
// written.
TEST_F(EStatOption, ASemicolonInAccountOrPasswordIsRefusedAndNothingIsWritten) {
  Setze("EStatKennung", "vorher");
  struct Fall {
    Eingabe eingabe;
    const char* box;
  };
  // Apart from the semicolon both entries are complete, so no question about missing values can
  // come up and the refusal is the single box.
  const Fall faelle[] = {
      {{"a;b", kGeheim, {{Abs::kZeile1, "F"}}},
       "Die Kennung darf kein Semikolon (;) enthalten. Bitte korrigieren Sie die Eingabe."},
      {{"K1", "ge;heim", {{Abs::kZeile1, "F"}}},
       "Das Passwort darf kein Semikolon (;) enthalten und wurde nicht übernommen. Bitte geben Sie es erneut ein."},
  };
  for (const Fall& f : faelle) {
    bool offen = false;
    Zeige(IDCANCEL, [&](EStatOptionDlg& dlg) {
      Tippe(dlg, f.eingabe);
      dlg.OnOK();
      offen = !dlg.IsEnded();
    });
    EXPECT_TRUE(offen);
    EXPECT_EQ(Boxen(), (std::vector<std::string>{f.box}));
    EXPECT_EQ(Wert("EStatKennung"), "vorher");
    EXPECT_EQ(Wert("EStatPWD"), "<fehlt>");
    EXPECT_EQ(Wert("EStatAbsend1"), "<fehlt>");
  }
  // The refused password is shown as refused and not kept: the next OK goes
  // on without it (its check asks about the missing password).
  u.m_display.QueueAnswer(IDOK);   // the refusal
  u.m_display.QueueAnswer(IDYES);  // the check
  Zeige(IDCANCEL, [&](EStatOptionDlg& dlg) {
    Tippe(dlg, {"K1", "ge;heim", {{Abs::kZeile1, "F"}}});
    // Here the item is left before OK, so the refusal comes at once and the text is dropped. In
    // the loop above OnOK was the first to see the semicolon and stopped there, with the dialog
    // still open.
    dlg.GetPWDPage()->SendMessage(WM_COMMAND, kPasswortVerlassen);
    EXPECT_EQ(dlg.GetPWDPage()->GetItemText(Pwd::kPasswort).Utf8(), "");
    EXPECT_EQ(Zustand(dlg), "Passwort abgelehnt (Semikolon): Es ist kein Passwort gespeichert.");
    dlg.OnOK();
    EXPECT_TRUE(dlg.IsEnded());
  });
  const auto boxen = Boxen();
  ASSERT_EQ(boxen.size(), 2u);
  // Compares the beginning alone, as the question whether to go on follows in the same box.
  EXPECT_TRUE(boxen[1].starts_with("[1] Passwort darf nicht leer sein!")) << boxen[1];
  EXPECT_EQ(Wert("EStatKennung"), "K1");
  EXPECT_EQ(Wert("EStatPWD"), "<fehlt>");
}

TEST_F(EStatOption, ASetHeldElsewhereOpensNoDialogAndOnOkKeepsItOpenWithNothingWritten) {
  Setze("EStatKennung", "vorher");
  auto zweiter = u.ZweiterArbeitsplatz();
  // The lock is taken through the second workplace's own base, so the dialog meets a holder other
  // than itself.
  TRef<TDatabaseProperty> gesperrt(new TDatabaseProperty(zweiter->GetGlobalBase(), "ZMV"));
  ASSERT_EQ(gesperrt->LockObject(), 0);
  {
    // IDCANCEL could also come from a dialog that was shown and cancelled; the unchanged count of
    // shown dialogs tells the two apart.
    const size_t dialoge = mfc::Umgebung::Get().m_dialoge.size();
    // Opened without Zeige: an answer queued for a dialog that is not shown would stay behind for
    // the next one.
    EStatOptionDlg dlg(&u.Satz(), &u.Hauptfenster());
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(mfc::Umgebung::Get().m_dialoge.size(), dialoge);  // never shown
  }
  EXPECT_EQ(Boxen(), (std::vector<std::string>{"Die eSTATISTIK.core-Einstellungen können nicht geöffnet werden: sie "
                                               "werden an einem anderen Arbeitsplatz bearbeitet. Bitte versuchen Sie "
                                               "es später erneut."}));
  ASSERT_EQ(gesperrt->UnLockObject(), 0);

  bool offen = false;
  Zeige(IDCANCEL, [&](EStatOptionDlg& dlg) {
    Tippe(dlg, {"neu", kGeheim, {{Abs::kZeile1, "F"}}});
    // Locked after the dialog has opened and been filled. That this succeeds also shows that an
    // open dialog does not hold the lock while the person types; the conflict arises at OK.
    ASSERT_EQ(gesperrt->LockObject(), 0);
    dlg.OnOK();
    offen = !dlg.IsEnded();
    ASSERT_EQ(gesperrt->UnLockObject(), 0);
  });
  EXPECT_TRUE(offen);
  EXPECT_EQ(Boxen(), (std::vector<std::string>{"Die eSTATISTIK.core-Einstellungen können nicht gespeichert werden: sie "
                                               "werden an einem anderen Arbeitsplatz bearbeitet. Bitte versuchen Sie "
                                               "es später erneut."}));
  EXPECT_EQ(Wert("EStatKennung"), "vorher");
  EXPECT_EQ(Wert("EStatPWD"), "<fehlt>");
}

TEST_F(EStatOption, SwitchingTheSenderKindEmptiesAllSixLinesAndTheStampLeavesLine4) {
  TKanzleiStempel stempel;
  stempel.m_sName1 = PtString("Steuerkanzlei Beispiel");
  stempel.m_sName2 = PtString("Partnerschaft");
  stempel.m_sStrasse = PtString("Kanzleiweg 1");
  stempel.m_sPlz = PtString("44135");
  stempel.m_sOrt = PtString("Dortmund");
  // The schema has to exist before the stamp is stored. The stamp lies in the global base, where
  // the page finds it when the sender is taken over.
  ASSERT_EQ(KanzleiStempelSchema(Global()), 0);
  ASSERT_EQ(TKanzleiStempelKoordinator(Global()).SetStempel(20, 0, stempel), 0);
  Zeige(IDCANCEL, [&](EStatOptionDlg& dlg) {
    ASSERT_TRUE(dlg.GetSheet()->SetActivePage(1));
    Abs& a = *dlg.GetAbsenderPage();
    // Joins the six items in a fixed order, with a bar after each one. Six empty items therefore
    // give "||||||", and a text in the wrong item shows up by its position.
    const auto alle = [&] {
      std::string t;
      for (UINT id : {Abs::kZeile1, Abs::kZeile2, Abs::kZeile3, Abs::kZeile4, Abs::kPlz, Abs::kOrt})
        t += a.GetItemText(id).Utf8() + "|";
      return t;
    };
    const auto fuelle = [&] {
      for (UINT id : {Abs::kZeile1, Abs::kZeile2, Abs::kZeile3, Abs::kZeile4, Abs::kPlz, Abs::kOrt})
        a.SetItemText(id, PtString("x"));
    };
    // SetCheck changes the state without telling the page, so the message follows by hand. A bare
    // id as WPARAM has a zero upper half, which is BN_CLICKED. Unticking the other button is left
    // to the page.
    const auto klicke = [&](UINT id) {
      a.SetCheck(id, 1);
      a.SendMessage(WM_COMMAND, id);
    };
    EXPECT_EQ(a.GetCheck(Abs::kStempel), 1);
    fuelle();
    klicke(Abs::kMandant);
    EXPECT_EQ(alle(), "||||||");
    // True stands for the client, false for the stamp. The page compares the clicked kind with the
    // current one, which is why a second click on the same kind empties nothing.
    EXPECT_TRUE(dlg.m_bAbsenderArt);
    EXPECT_EQ(a.GetCheck(Abs::kStempel), 0);
    fuelle();
    klicke(Abs::kMandant);  // the same kind again: nothing happens
    EXPECT_EQ(alle(), "x|x|x|x|x|x|");
    klicke(Abs::kStempel);
    EXPECT_EQ(alle(), "||||||");
    fuelle();
    klicke(Abs::kMandant);
    EXPECT_EQ(alle(), "||||||");
    klicke(Abs::kStempel);
    a.SetItemText(Abs::kZeile4, PtString("z. Hd. Frau Lohn"));
    a.SendMessage(WM_COMMAND, Abs::kUebernehmen);
    EXPECT_EQ(alle(), "Steuerkanzlei Beispiel|Partnerschaft|Kanzleiweg 1|z. Hd. Frau Lohn|44135|Dortmund|");
  });
}

TEST_F(EStatOption, AChosenClientGivesItsNameAndAddressAndCancelChangesNothing) {
  MandantenProjekt* p = nullptr;
  MandantenProjektVj* vj = nullptr;
  ASSERT_EQ(u.App()->CreateProjekt(&u.Satz(), p, vj), 0);
  // Both objects were handed out by CreateProjekt and are freed at once, as the test does not use
  // them again.
  delete p;
  delete vj;
  std::array<PtString, 5> erwartet;
  ASSERT_TRUE(MandantenAnschrift(1001, erwartet));
  Setze("EStatWhichAbsender", "1");
  // The picker answered with the demo client, then cancelled.
  mfc::Umgebung::Get().SetzeAntwort("ESTATBerPfDlg", {IDOK, {}, [](CDialog& d) {
                                                        auto& p = static_cast<ESTATBerPfDlg&>(d);
                                                        // Looks the client up by its number, so its place in
                                                        // the list does not matter. Grid rows are one ahead
                                                        // of the list: the client at index 0 is clicked as
                                                        // row 1.
                                                        for (size_t i = 0; i < p.GetMandanten().size(); ++i)
                                                          if (p.GetMandanten()[i].nr == 1001)
                                                            p.GetGrid()->KlickeZeile(static_cast<int>(i) + 1);
                                                      }});
  // Answers for the same class are used in the order they were queued: the first take-over gets
  // the chosen client, the second one this cancel.
  mfc::Umgebung::Get().SetzeAntwort("ESTATBerPfDlg", {IDCANCEL, {}, {}});
  Zeige(IDCANCEL, [&](EStatOptionDlg& dlg) {
    ASSERT_TRUE(dlg.GetSheet()->SetActivePage(1));
    Abs& a = *dlg.GetAbsenderPage();
    a.SetItemText(Abs::kZeile4, PtString("Zeile 4"));
    a.SendMessage(WM_COMMAND, Abs::kUebernehmen);
    EXPECT_EQ(a.GetItemText(Abs::kZeile1), erwartet[0]);
    EXPECT_EQ(a.GetItemText(Abs::kZeile2), erwartet[1]);
    EXPECT_EQ(a.GetItemText(Abs::kZeile3), erwartet[2]);
    EXPECT_EQ(a.GetItemText(Abs::kPlz), erwartet[3]);
    EXPECT_EQ(a.GetItemText(Abs::kOrt), erwartet[4]);
    EXPECT_EQ(a.GetItemText(Abs::kZeile4).Utf8(), "Zeile 4");
    // Overwritten on purpose: if the cancelled picker applied the earlier client again, the typed
    // text would be gone.
    a.SetItemText(Abs::kZeile1, PtString("getippt"));
    a.SendMessage(WM_COMMAND, Abs::kUebernehmen);
    EXPECT_EQ(a.GetItemText(Abs::kZeile1).Utf8(), "getippt");
  });
  EXPECT_FALSE(erwartet[0].IsEmpty());
}

TEST_F(EStatOption, ThePasswordIsInNoDrawnPageBoxOrMessage) {
  Zeige(IDOK, [&](EStatOptionDlg& dlg) {
    Tippe(dlg, {"K1", kGeheim, {{Abs::kZeile1, "F"}}});
    // Tippe does not leave the password item, so the plain text is still in it here, and the
    // drawing has to hide it.
    CNItemBase* feld = dlg.GetPWDPage()->FindItem(Pwd::kPasswort);
    ASSERT_NE(feld, nullptr);
    EXPECT_EQ(feld->m_art, ItemArt::Password);
    // Eight dots stand for a password of 14 characters, so the display does not give away the
    // length.
    EXPECT_EQ(AnzeigeText(*feld).Utf8(), "••••••••");
    for (bool bedienbar : {false, true}) {
      const std::string html = Seite(*dlg.GetPWDPage(), bedienbar);
      EXPECT_EQ(html.find("Geheim"), std::string::npos) << html;
      // Finding the account proves that the page was drawn with its values; without this an empty
      // page would pass the search above.
      EXPECT_NE(html.find("K1"), std::string::npos);
    }
    // The input goes out empty although the item is filled. That is why an empty password coming
    // back must not count as a deletion.
    EXPECT_NE(Seite(*dlg.GetPWDPage(), true).find("type=\"password\" name=\"f10301\" value=\"\""), std::string::npos);
    EXPECT_EQ(Seite(dlg, false).find("Geheim"), std::string::npos);
  });
  // The dialog was closed with IDOK before this, so boxes and messages of the save are covered as
  // well.
  for (const auto& b : mfc::Umgebung::Get().m_boxes) EXPECT_EQ(b.text.Utf8().find("Geheim"), std::string::npos);
  for (const std::string& z : u.Meldungen()) EXPECT_EQ(z.find("Geheim"), std::string::npos);
  EXPECT_EQ(Wert("EStatPWD").find("Geheim"), std::string::npos);
  EXPECT_EQ(Klartext(Wert("EStatPWD")), kGeheim);
}

TEST_F(EStatOption, AStoredPasswordThatCannotBeReadIsSaidAndKeptUnlessTyped) {
  PtString gespeichert, fehler;
  ASSERT_TRUE(instkonf::VerschluesseleGeheimwert(PtString(kGeheim), gespeichert, fehler));
  std::string veraendert = gespeichert.Utf8();
  // Swaps one character for a different one in either case: an A becomes B, anything else becomes
  // A. Length and prefix stay, so the value still looks encrypted but can no longer be read.
  veraendert[veraendert.size() - 3] = veraendert[veraendert.size() - 3] == 'A' ? 'B' : 'A';
  Setze("EStatPWD", PtString(veraendert));
  Zeige(IDOK, [&](EStatOptionDlg& dlg) {
    EXPECT_EQ(dlg.GetPWDPage()->GetItemText(Pwd::kPasswort).Utf8(), Pwd::kMaske);
    EXPECT_EQ(Zustand(dlg), "Passwort gespeichert, aber nicht lesbar: Bitte neu eingeben.");
    // No password is typed, so the mask stays in the item and the save has to keep the unreadable
    // value while it writes account and sender.
    Tippe(dlg, {"K1", "", {{Abs::kZeile1, "F"}}});
  });
  const auto boxen = Boxen();
  ASSERT_EQ(boxen.size(), 1u);
  EXPECT_EQ(boxen[0].rfind("Das gespeicherte Passwort kann nicht gelesen werden. Der verschlüsselte Wert wurde "
                           "verändert",
                           0),
            0u)
      << boxen[0];
  EXPECT_EQ(Wert("EStatPWD"), veraendert);
  EXPECT_EQ(Wert("EStatKennung"), "K1");
}

// Does not use the fixture, which would grant the rights whose absence is tested here.
TEST(EStatOptionRecht, TheOptionsNeedTheSurveyRight) {
  UzmvUmgebung u({"GST"});  // no payroll right
  u.App()->SetMandant(&u.Satz());
  // The options can be reached by a menu command and by a tree command; both have to refuse with
  // -1 before a dialog is opened.
  EXPECT_EQ(u.App()->OnCommand(&u.Satz(), &u.Hauptfenster(), 61023), -1);
  PtStringCSet keine;
  EXPECT_EQ(u.App()->OnTreeCommand(&u.Satz(), &u.Hauptfenster(), 2003, keine), -1);
  for (const auto& d : mfc::Umgebung::Get().m_dialoge) EXPECT_NE(d.klasse, "EStatOptionDlg");
  ASSERT_FALSE(u.m_display.m_shown.empty());
  EXPECT_EQ(u.m_display.m_shown[0][0].text.Utf8(), "Keine ausreichenden Rechte vorhanden.");
}

}  // namespace
