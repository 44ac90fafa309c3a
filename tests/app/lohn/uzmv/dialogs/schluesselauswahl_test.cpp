/*
 * Drives the modal pick lists for message reasons and file types and checks their rows, search,
 * sorting and the choice they leave behind. Each test first sets up its environment, then
 * registers an answer for the dialog's class name and calls DoModal. The checks or clicks in the
 * registered action therefore run while the list is open. Values collected there, and the choice
 * itself, are read after DoModal has returned, so the dialog object must outlive the call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/meldeschldlg.h"
#include "support/uzmvumgebung.h"

namespace {

using testsupport::UzmvUmgebung;

// Returns the keys in the order shown, so comparing the result checks sorting as well as content.
// The items are untyped pointers, and the cast holds as long as the display list contains
// SchlEintrag objects.
std::vector<std::string> Schluessel(const SchlAuswahlDlg& dlg) {
  std::vector<std::string> out;
  for (void* p : dlg.GetAnzeige().Items()) out.push_back(static_cast<SchlEintrag*>(p)->schluessel.Utf8());
  return out;
}

// The pick list runs modally; the action sees it as the user does.
template <typename Dlg>
int Starte(Dlg& dlg, int ergebnis, std::function<void(Dlg&)> aktion) {
  // The answer is found by class name and must be registered before DoModal. The given result
  // counts unless the action closes the dialog itself: a double click registered with IDCANCEL
  // still returns IDOK.
  mfc::Umgebung::Get().SetzeAntwort(dlg.GetRuntimeClass()->m_lpszClassName,
                                    mfc::DialogAntwort{ergebnis, {}, [aktion](CDialog& d) {
                                                         aktion(static_cast<Dlg&>(d));
                                                       }});
  return dlg.DoModal();
}

// Ascending key order, "0" being the "Kein Filter" row. It serves both as the content of a new
// list and as the expected order after sorting column 1 upwards.
const std::vector<std::string> kGruende = {"0", "01", "02", "03", "04", "11", "12", "21", "22", "23", "31", "41"};

TEST(Schluesselauswahl, ReasonsPerFileTypeAndTheFileTypes) {
  UzmvUmgebung u;
  struct Fall {
    long dateiTyp;
    std::vector<std::string> schluessel;
  };
  // File types 0 and 1 offer all twelve keys; type 2 leaves just the "0" row.
  for (const Fall& f : {Fall{0, kGruende}, Fall{1, kGruende}, Fall{2, {"0"}}}) {
    MeldeSchlDlg dlg(nullptr, f.dateiTyp);
    std::vector<std::string> gezeigt;
    Starte<MeldeSchlDlg>(dlg, IDCANCEL, [&](MeldeSchlDlg& d) { gezeigt = Schluessel(d); });
    EXPECT_EQ(gezeigt, f.schluessel) << f.dateiTyp;
    EXPECT_EQ(dlg.GetWindowText().Utf8(), "Auswahl Meldegrund");
  }
  DateiSchlDlg datei(nullptr);
  std::vector<std::string> typen;
  CNTabelle tabelle;
  Starte<DateiSchlDlg>(datei, IDCANCEL, [&](DateiSchlDlg& d) {
    typen = Schluessel(d);
    d.GetGrid()->GetTabelle(tabelle);
  });
  EXPECT_EQ(typen, (std::vector<std::string>{"0", "1"}));
  EXPECT_EQ(datei.GetWindowText().Utf8(), "Auswahl Dateityp");
  // Row 0 holds the captions and the two file types follow, so zeilen[2] is the entry with key
  // "1". The assertion must stop the test here, because the next lines index into the rows.
  ASSERT_EQ(tabelle.zeilen.size(), 3u);
  EXPECT_EQ(tabelle.zeilen[0][0].Utf8(), "Nr.");
  EXPECT_EQ(tabelle.zeilen[0][1].Utf8(), "Bezeichnung");
  EXPECT_EQ(tabelle.zeilen[2][1].Utf8(), "Entgeltbescheinigungen/Anforderungen");
  EXPECT_EQ(tabelle.breiten, (std::vector<int>{34, 241}));
  EXPECT_EQ(tabelle.sortierung[0], 1);
}

TEST(Schluesselauswahl, SearchByKeyOrDescription) {
  UzmvUmgebung u;
  EXPECT_TRUE(IstNummernSuche(PtString("1")));
  EXPECT_TRUE(IstNummernSuche(PtString("01")));
  EXPECT_TRUE(IstNummernSuche(PtString("-5")));
  // Zero does not count as a number here, although "01" and "-5" do, so "0" is looked up among the
  // descriptions further down.
  EXPECT_FALSE(IstNummernSuche(PtString("0")));
  EXPECT_FALSE(IstNummernSuche(PtString("")));
  EXPECT_FALSE(IstNummernSuche(PtString("abc")));
  MeldeSchlDlg dlg(nullptr, 0);
  Starte<MeldeSchlDlg>(dlg, IDCANCEL, [&](MeldeSchlDlg& d) {
    d.SetItemText(SchlAuswahlDlg::kSuche, PtString("1"));
    EXPECT_EQ(d.MeldeItem(SchlAuswahlDlg::kSuche, 13), 1);
    // A number matches keys that contain the digit anywhere: "21" and "31" stay because of their
    // last digit, while "22" and "23" drop out.
    EXPECT_EQ(Schluessel(d), (std::vector<std::string>{"01", "11", "12", "21", "31", "41"}));
    // Enter again with the same text rebuilds nothing.
    const int gezeichnet = d.GetGrid()->GetRedrawCount();
    // The return value tells whether a search ran. The redraw count is the second witness that the
    // grid was left alone.
    EXPECT_EQ(d.MeldeItem(SchlAuswahlDlg::kSuche, 13), 0);
    EXPECT_EQ(d.GetGrid()->GetRedrawCount(), gezeichnet);
    // Another key than Enter is no search.
    d.SetItemText(SchlAuswahlDlg::kSuche, PtString("0"));
    EXPECT_EQ(d.MeldeItem(SchlAuswahlDlg::kSuche, 65), 0);
    EXPECT_EQ(d.GetGrid()->GetRedrawCount(), gezeichnet);
    // "0" looks at the descriptions; the search button takes the text.
    d.SendMessage(WM_COMMAND, SchlAuswahlDlg::kSuchen, 0);
    // A key search for "0" would have kept the "0" row as well. Its absence shows that the
    // descriptions were searched.
    EXPECT_EQ(Schluessel(d), (std::vector<std::string>{"01", "02", "03", "04"}));
    d.SetItemText(SchlAuswahlDlg::kSuche, PtString("Übergangsgeld"));
    d.SendMessage(WM_COMMAND, SchlAuswahlDlg::kSuchen, 0);
    EXPECT_EQ(Schluessel(d), (std::vector<std::string>{"11", "12", "22", "31"}));
  });
}

TEST(Schluesselauswahl, SortRequestsAndEachListsOwnDirection) {
  UzmvUmgebung u;
  MeldeSchlDlg dlg(nullptr, 0);
  Starte<MeldeSchlDlg>(dlg, IDCANCEL, [&](MeldeSchlDlg& d) {
    ZMVAuswahlGrid* grid = d.GetGrid();
    // Descending on the sorted column: "Kein Filter" stays first, the
    // request before the certificates.
    EXPECT_EQ(grid->KlickeKopf(1, true), 1);
    EXPECT_EQ(Schluessel(d),
              (std::vector<std::string>{"0", "41", "31", "23", "22", "21", "12", "11", "04", "03", "02", "01"}));
    // The sort mark is -1 for descending and 1 for ascending.
    EXPECT_EQ(grid->GetSortMark(1), -1);
    // Descending asked on another column sorts that one ascending.
    EXPECT_EQ(grid->KlickeKopf(2, true), 1);
    EXPECT_FALSE(grid->m_bAbsteigend);
    EXPECT_EQ(Schluessel(d).front(), "41");  // "Anforderung ..."
    EXPECT_EQ(Schluessel(d).back(), "0");    // "Kein Filter"
    // Column 2 is now the sorted one, so the same request turns it to descending and "Kein Filter"
    // moves from the last row to the first.
    EXPECT_EQ(grid->KlickeKopf(2, true), 1);
    EXPECT_EQ(Schluessel(d).front(), "0");
    // Ascending on the sorted column.
    EXPECT_EQ(grid->KlickeKopf(2, false), 1);
    EXPECT_EQ(Schluessel(d).front(), "41");
    // Coming from column 2, the descending request again gives an ascending list. Repeating it,
    // now on the sorted column, reverses the order and puts "01" last.
    EXPECT_EQ(grid->KlickeKopf(1, true), 1);
    EXPECT_EQ(Schluessel(d), kGruende);
    EXPECT_EQ(grid->KlickeKopf(1, true), 1);
    EXPECT_EQ(Schluessel(d).back(), "01");
  });
  // A list opened after a descending one opens ascending.
  MeldeSchlDlg neu(nullptr, 0);
  Starte<MeldeSchlDlg>(neu, IDCANCEL, [&](MeldeSchlDlg& d) {
    EXPECT_EQ(Schluessel(d), kGruende);
    EXPECT_EQ(d.GetGrid()->GetSortMark(1), 1);
  });
}

TEST(Schluesselauswahl, TheChoiceAfterOk) {
  UzmvUmgebung u;
  struct Fall {
    bool dateiTyp;
    int zeile;
    bool doppelklick;
    long nr;
    const char* typ;
  };
  // Rows count from 1 and row 1 is the "0" entry. Row 12 is therefore the last reason, "41", which
  // gives number 41 and type "4"; row 2 is "01" and gives number 1.
  const std::vector<Fall> faelle = {
      {false, 1, false, 0, ""}, {false, 12, false, 41, "4"}, {false, 2, true, 1, "2"},
      {true, 1, false, 0, "0"}, {true, 2, true, 1, "2"},
  };
  for (const Fall& f : faelle) {
    auto waehle = [&](SchlAuswahlDlg& d) {
      if (f.doppelklick)
        d.GetGrid()->DoppelKlick(f.zeile);
      else
        d.GetGrid()->KlickeZeile(f.zeile);
    };
    std::unique_ptr<SchlAuswahlDlg> dlg;
    int rc = 0;
    if (f.dateiTyp) {
      auto* d = new DateiSchlDlg(nullptr);
      dlg.reset(d);
      rc = Starte<DateiSchlDlg>(*d, IDOK, [&](DateiSchlDlg& x) { waehle(x); });
    } else {
      auto* d = new MeldeSchlDlg(nullptr, 0);
      dlg.reset(d);
      // For a double click the registered result is IDCANCEL, so the IDOK expected below can come
      // from nothing but the click itself.
      rc = Starte<MeldeSchlDlg>(*d, f.doppelklick ? IDCANCEL : IDOK, [&](MeldeSchlDlg& x) { waehle(x); });
    }
    // A double click confirms by itself.
    EXPECT_EQ(rc, IDOK) << f.zeile;
    EXPECT_EQ(dlg->GetAuswahlNr(), f.nr) << f.zeile;
    EXPECT_EQ(dlg->GetAuswahlTyp().Utf8(), f.typ) << f.zeile;
    EXPECT_EQ(dlg->GetAuswahl().art.Utf8(), f.typ) << f.zeile;
  }
  // Without a row nothing is chosen.
  MeldeSchlDlg leer(nullptr, 0);
  Starte<MeldeSchlDlg>(leer, IDOK, [&](MeldeSchlDlg& d) {
    d.SetItemText(SchlAuswahlDlg::kSuche, PtString("kein solcher Grund"));
    d.SendMessage(WM_COMMAND, SchlAuswahlDlg::kSuchen, 0);
    d.GetGrid()->SelectRows({});
  });
  EXPECT_EQ(leer.GetAuswahlNr(), 0);
  // Number 0 is also what the "Kein Filter" row returns. The empty key is what tells "no row"
  // apart from that row.
  EXPECT_TRUE(leer.GetAuswahl().schluessel.IsEmpty());
}

}  // namespace
