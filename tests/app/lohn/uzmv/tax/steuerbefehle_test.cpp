// The account and denomination pickers and the tax commands of the form
// window, as a user works them.
#include "allerleikit/famtauswahl.h"
#include "steuerfenster.h"
#include "tax/zmvreligionauswahldlg.h"
#include "trq/tkanzleistempel.h"

namespace {

class Steuerbefehle : public Vorbelegungsfenster {
 protected:
  Steuerbefehle() {
    SchreibeLayout("TST04_1.RRC", BankLayout(false));
  }
  // The answer of the next dialog of the class: the action chooses, then OK
  // (or what result says).
  static void Antworte(const char* klasse, std::function<void(CDialog&)> aktion, int result = IDOK) {
    mfc::Umgebung::Get().SetzeAntwort(klasse, {result, {}, std::move(aktion)});
  }
  static BGridCtrl* Liste(CDialog& d, UINT id) { return dynamic_cast<ZMVBankAuswahlDlg&>(d).GetListe(id); }
  static std::vector<std::string> Zeile(BGridCtrl* liste, int zeile) {
    CNTabelle t;
    EXPECT_TRUE(liste->GetTabelle(t));
    std::vector<std::string> texte;
    if (zeile < static_cast<int>(t.zeilen.size()))
      for (const PtString& s : t.zeilen[static_cast<size_t>(zeile)]) texte.push_back(s.Utf8());
    return texte;
  }
};

TEST_F(Steuerbefehle, ThePersonsDialogTakesTheChosenAccountAndClosesWithoutOne) {
  ZMVFormular* view = OeffneNeu(Berger(), 51299);
  ASSERT_NE(view, nullptr);
  // Prefilled: her first account, which has no holder of its own.
  EXPECT_EQ(Text(view, 2200), "DE72100300400009988001");
  EXPECT_EQ(Text(view, 2260), " ");
  // The list: heading, then the accounts with bank code and bank.
  Antworte("ZMVPersonBankAuswahlDlg", [&](CDialog& d) {
    EXPECT_EQ(Zeile(Liste(d, 10625), 0), (std::vector<std::string>{"Kontonummer", "Bankleitzahl", "Kreditinstitut"}));
    EXPECT_EQ(Zeile(Liste(d, 10625), 1),
              (std::vector<std::string>{"9988001", "10030040", "Havelländische Genossenschaftsbank"}));
    EXPECT_EQ(Zeile(Liste(d, 10625), 2), (std::vector<std::string>{"4711001", "10020030", "Spreebank Berlin"}));
    EXPECT_EQ(d.GetWindowText().Utf8(), "Bankverbindung auswählen");
    EXPECT_FALSE(d.GetDlgItem(10101)->IsWindowVisible());  // no clear mark here
    EXPECT_EQ(Liste(d, 10625)->KlickeZeile(2), 0);
  });
  view->SendMessage(WM_COMMAND, zmv::kBefehlKontenAuswahl);
  // The chosen account overwrites; its own holder goes into both holder
  // items. The line says which account was taken.
  EXPECT_EQ(Statuszeile(),
            "Bankverbindung übernommen: IBAN DE54100200300004711001 (Spreebank Berlin), Kontoinhaber Thomas Berger.");
  EXPECT_EQ(Text(view, 2200), "DE54100200300004711001");
  EXPECT_EQ(Text(view, 2210), "SPRBDEBBXXX");
  EXPECT_EQ(Text(view, 2220), "Spreebank Berlin");
  EXPECT_EQ(Text(view, 2260), "Berger Thomas");
  EXPECT_EQ(Text(view, 2160), "Berger Thomas");
  EXPECT_FALSE(VonHand(view, 2260));

  // OK without a choice closes and changes nothing, and says so; so does
  // Cancel, without a word.
  Antworte("ZMVPersonBankAuswahlDlg", nullptr);
  view->SendMessage(WM_COMMAND, zmv::kBefehlKontenAuswahl);
  EXPECT_EQ(Statuszeile(), "Kein Konto gewählt; die Bankverbindung bleibt, wie sie war.");
  Antworte(
      "ZMVPersonBankAuswahlDlg", [](CDialog& d) { (void)Liste(d, 10625)->KlickeZeile(1); }, IDCANCEL);
  view->SendMessage(WM_COMMAND, zmv::kBefehlKontenAuswahl);
  EXPECT_EQ(Text(view, 2200), "DE54100200300004711001");
  EXPECT_EQ(Text(view, 2260), "Berger Thomas");
  const auto& dialoge = mfc::Umgebung::Get().m_dialoge;
  ASSERT_GE(dialoge.size(), 2u);
  EXPECT_EQ(dialoge[dialoge.size() - 2].result, IDOK);

  // Back to the account without a holder: the deviating holder is emptied
  // to a blank, the holder is the client again.
  Antworte("ZMVPersonBankAuswahlDlg", [](CDialog& d) { (void)Liste(d, 10625)->DoppelKlick(1); });
  view->SendMessage(WM_COMMAND, zmv::kBefehlKontenAuswahl);
  EXPECT_EQ(Statuszeile(),
            "Bankverbindung übernommen: IBAN DE72100300400009988001 (Havelländische Genossenschaftsbank).");
  EXPECT_EQ(Text(view, 2200), "DE72100300400009988001");
  EXPECT_EQ(Text(view, 2220), "Havelländische Genossenschaftsbank");
  EXPECT_EQ(Text(view, 2260), " ");
  EXPECT_EQ(Text(view, 2160), "Berger Sabine");
}

TEST_F(Steuerbefehle, TheCompanysDialogStaysOpenWithoutChoiceAndItsMarkEmptiesTheBlock) {
  ZMVFormular* view = OeffneNeu(Berger(), 51899);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(Text(view, 2200), "DE72100300400009988001");  // prefilled: the private account first
  Antworte("ZMVFirmenBankAuswahlDlg", nullptr);
  view->SendMessage(WM_COMMAND, zmv::kBefehlKontenAuswahl);
  EXPECT_EQ(mfc::Umgebung::Get().m_dialoge.back().result, IDCANCEL);  // still open: the user cancels
  EXPECT_EQ(Text(view, 2200), "DE72100300400009988001");

  Antworte("ZMVFirmenBankAuswahlDlg", [](CDialog& d) { (void)static_cast<CTDialog&>(d).SetCheck(10101, 1); });
  view->SendMessage(WM_COMMAND, zmv::kBefehlKontenAuswahl);
  EXPECT_EQ(Statuszeile(), "Bankverbindung geleert.");
  for (UINT id : {2200u, 2210u, 2220u}) EXPECT_EQ(Text(view, id), " ") << id;
  EXPECT_EQ(Text(view, 2160), "Berger Sabine");  // the rest stays
  // A blank is a value: the next refresh does not fill the block again.
  view->SendMessage(WM_COMMAND, zmv::kBefehlAuffrischen);
  EXPECT_EQ(Text(view, 2200), " ");
}

TEST_F(Steuerbefehle, TheCombinedDialogsPersonListWinsAndAChoiceInOneListClearsTheOther) {
  ZMVFormular* view = OeffneNeu(Berger(), 52899);
  ASSERT_NE(view, nullptr);
  Antworte("ZMVPersonenFirmenBankAuswahlDlg", [](CDialog& d) {
    (void)Liste(d, 10625)->KlickeZeile(2);
    (void)Liste(d, 10626)->KlickeZeile(1);  // takes the choice from the person list
    std::vector<int> zeilen;
    EXPECT_EQ(Liste(d, 10625)->GetSelectedRows(zeilen), 0);
  });
  view->SendMessage(WM_COMMAND, zmv::kBefehlKontenAuswahl);
  EXPECT_EQ(Text(view, 2200), "DE27100200300004711002");
  EXPECT_EQ(Statuszeile(), "Bankverbindung übernommen: IBAN DE27100200300004711002 (Spreebank Berlin).");

  // Rows chosen in both (by keyboard, without a change of focus): the person's.
  Antworte("ZMVPersonenFirmenBankAuswahlDlg", [](CDialog& d) {
    Liste(d, 10625)->SelectRows({2});
    Liste(d, 10626)->SelectRows({1});
  });
  view->SendMessage(WM_COMMAND, zmv::kBefehlKontenAuswahl);
  EXPECT_EQ(Text(view, 2200), "DE54100200300004711001");

  // No choice in either list: the dialog stays open.
  Antworte("ZMVPersonenFirmenBankAuswahlDlg", nullptr);
  view->SendMessage(WM_COMMAND, zmv::kBefehlKontenAuswahl);
  EXPECT_EQ(mfc::Umgebung::Get().m_dialoge.back().result, IDCANCEL);
  EXPECT_EQ(Text(view, 2200), "DE54100200300004711001");

  // An account without a bank shows only its number, and is taken.
  BankKontoSet firma(Berger()->GetBase(), BankKontoSet::kFirma, 1);
  ASSERT_EQ(firma.Fuege(PtString("777"), PtString("DE77"), PtString(), 0), 0);
  Antworte("ZMVPersonenFirmenBankAuswahlDlg", [](CDialog& d) {
    EXPECT_EQ(Zeile(Liste(d, 10626), 2), (std::vector<std::string>{"777", "", ""}));
    (void)Liste(d, 10626)->DoppelKlick(2);
  });
  view->SendMessage(WM_COMMAND, zmv::kBefehlKontenAuswahl);
  EXPECT_EQ(Text(view, 2200), "DE77");
  EXPECT_EQ(Statuszeile(), "Bankverbindung übernommen: IBAN DE77.");
  EXPECT_EQ(Text(view, 2220), "Spreebank Berlin");  // no bank: no name overwrites
}

TEST_F(Steuerbefehle, TheDenominationPickerPreselectsTheFirstRowOfTheStoredCode) {
  TestSteuerklasse* k = nullptr;
  ZMVFormular* view = OeffneTest(Berger(), k);
  ASSERT_NE(k, nullptr);
  TZMVFormular* f = view->GetZMVDocument()->GetFormular();
  ASSERT_EQ(f->SetID(3990, PtString("iw")), 0);
  int vorgewaehlt = 0;
  Antworte("ZMVReligionAuswahlDlg", [&](CDialog& d) {
    auto& dlg = static_cast<ZMVReligionAuswahlDlg&>(d);
    std::vector<int> zeilen;
    ASSERT_EQ(dlg.GetListe()->GetSelectedRows(zeilen), 1);
    vorgewaehlt = zeilen.front();
    EXPECT_EQ(dlg.GetWindowText().Utf8(), "Konfession auswählen");
    (void)dlg.GetListe()->KlickeZeile(17);
  });
  PtString code, name;
  EXPECT_TRUE(k->WaehleKonfession(3990, code, name));
  EXPECT_EQ(vorgewaehlt, 15);
  EXPECT_EQ(code.Utf8(), "iw");
  EXPECT_EQ(name.Utf8(), "Jüdische Gemeinde Frankfurt (Hessen)");
  PtString gespeichert;
  ASSERT_EQ(f->GetID(3990, gespeichert), 0);
  EXPECT_EQ(gespeichert.Utf8(), "iw");
  // Stored is the code only: next time row 15 again.
  Antworte("ZMVReligionAuswahlDlg", [&](CDialog& d) {
    std::vector<int> zeilen;
    (void)static_cast<ZMVReligionAuswahlDlg&>(d).GetListe()->GetSelectedRows(zeilen);
    EXPECT_EQ(zeilen, std::vector<int>{15});
    static_cast<ZMVReligionAuswahlDlg&>(d).GetListe()->SelectRows({});
  });
  EXPECT_TRUE(k->WaehleKonfession(3990, code, name));
  EXPECT_EQ(code.Utf8(), "iw");  // OK without a row: the code as it was
  EXPECT_TRUE(name.IsEmpty());
  // Nothing stored: "VD" preselects "vd"; Cancel answers false.
  ASSERT_EQ(f->SetID(3990, PtString()), 0);
  Antworte(
      "ZMVReligionAuswahlDlg",
      [&](CDialog& d) {
        std::vector<int> zeilen;
        (void)static_cast<ZMVReligionAuswahlDlg&>(d).GetListe()->GetSelectedRows(zeilen);
        EXPECT_EQ(zeilen, std::vector<int>{1});
      },
      IDCANCEL);
  EXPECT_FALSE(k->WaehleKonfession(3990, code, name));
  ASSERT_EQ(f->GetID(3990, gespeichert), 0);
  EXPECT_TRUE(gespeichert.IsEmpty());
}

TEST_F(Steuerbefehle, EachFormsCommandsReachItsOwnObjectAndTheFinanceOfficeChoice) {
  TestSteuerklasse *erste = nullptr, *zweite = nullptr;
  ZMVFormular* a = OeffneTest(Firma(), erste);
  ZMVFormular* b = OeffneTest(Berger(), zweite);
  ASSERT_NE(erste, nullptr);
  ASSERT_NE(zweite, nullptr);
  EXPECT_EQ(ZMVBerKlasseST00::Finde(a->GetZMVDocument()), erste);
  EXPECT_EQ(ZMVBerKlasseST00::Finde(b->GetZMVDocument()), zweite);
  erste->m_log.clear();
  zweite->m_log.clear();

  Antworte("CTFAmtAuswahlDlg", [](CDialog& d) {
    auto& dlg = static_cast<CTFAmtAuswahlDlg&>(d);
    ASSERT_EQ(dlg.GetAemter().size(), 4u);
    (void)dynamic_cast<BGridCtrl*>(dlg.FindItem(CTFAmtAuswahlDlg::kGrid))->KlickeZeile(2);
  });
  b->SendMessage(WM_COMMAND, zmv::kBefehlFinanzamt);
  EXPECT_EQ(zweite->m_log, std::vector<std::string>{"SetFinanzamt Finanzamt Berlin-Kreuzberg 1"});
  EXPECT_EQ(Text(b, 3701), "Finanzamt Berlin-Kreuzberg");
  EXPECT_TRUE(erste->m_log.empty());
  // Cancel hands over none: the form changes nothing.
  Antworte("CTFAmtAuswahlDlg", nullptr, IDCANCEL);
  a->SendMessage(WM_COMMAND, zmv::kBefehlFinanzamt);
  EXPECT_EQ(erste->m_log, std::vector<std::string>{"SetFinanzamt keins 1"});
  EXPECT_EQ(zweite->m_log.size(), 1u);

  a->SendMessage(WM_COMMAND, zmv::kBefehlZusatz1);
  EXPECT_EQ(erste->m_log.back(), "Zusatz 1");
  Antworte("ZMVPersonenFirmenBankAuswahlDlg", nullptr, IDCANCEL);
  b->SendMessage(WM_COMMAND, zmv::kBefehlBankKonto3);
  EXPECT_EQ(zweite->m_log.back(), "Bankdialog 3");
  EXPECT_EQ(erste->m_log.back(), "Zusatz 1");

  // The buttons of the page as their commands: the extra command on page 1.
  EXPECT_TRUE(a->FindItem(61207)->IsWindowEnabled());
  EXPECT_TRUE(a->FindItem(61210)->IsWindowEnabled());
  EXPECT_TRUE(Aktiv(a, zmv::kBefehlZusatz1));
  a->ShowPage(2);
  EXPECT_FALSE(Aktiv(a, zmv::kBefehlZusatz1));

  // A form closed leaves the list; its document finds nothing.
  const ZMVDocument* dokument = a->GetZMVDocument();
  const size_t vorher = ZMVBerKlasseST00::Liste().size();
  m_rahmen.front()->SendMessage(WM_CLOSE);
  m_rahmen.erase(m_rahmen.begin());
  EXPECT_EQ(ZMVBerKlasseST00::Liste().size(), vorher - 1);
  EXPECT_EQ(ZMVBerKlasseST00::Finde(dokument), nullptr);
}

TEST_F(Steuerbefehle, WithoutObjectOrTaxRightTheCommandsAreOffAndDoNothing) {
  // A tax form without class: the shareholder link still by kind and group.
  SchreibeLayout("TSTV_2.RRC", Layout({{3701, "edit"}, {61201, "button", "Bankverbindung"}}));
  ZMVFormular* view = OeffneNeu(Berger(), 52699);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetBerechnung(), nullptr);
  for (UINT id : {zmv::kBefehlKontenAuswahl, zmv::kBefehlFinanzamt, zmv::kBefehlZusatz1, zmv::kBefehlSteuerformular})
    EXPECT_FALSE(Aktiv(view, id)) << id;
  EXPECT_FALSE(view->FindItem(61201)->IsWindowEnabled());
  EXPECT_TRUE(Aktiv(view, zmv::kBefehlGesellschafter));
  view->SendMessage(WM_COMMAND, zmv::kBefehlKontenAuswahl);
  EXPECT_TRUE(Dialoge().empty());
  // The finance-office chooser runs even without an object.
  Antworte("CTFAmtAuswahlDlg", nullptr, IDCANCEL);
  ZMVBerKlasseST00::FinanzamtAuswaehlen(view->GetZMVDocument(), 0);
  EXPECT_EQ(Dialoge(), std::vector<std::string>{"CTFAmtAuswahlDlg"});

  // The shareholder administration: a company or a person with a company,
  // on the partnership groups only.
  view->SendMessage(WM_COMMAND, zmv::kBefehlGesellschafter);
  ASSERT_FALSE(u.Demo().Arbeitsplatz().GetLinks().empty());
  EXPECT_EQ(u.Demo().Arbeitsplatz().GetLinks().back().Utf8(), "korvane://ALLERLEI&mandant=1002?WOID=1084");
  EXPECT_FALSE(Aktiv(OeffneNeu(Person(), 52699), zmv::kBefehlGesellschafter));
  EXPECT_FALSE(Aktiv(OeffneNeu(Berger(), 51299), zmv::kBefehlGesellschafter));
}

TEST_F(Steuerbefehle, WithoutATaxRightOfTheClientsProjectNoTaxCommandRuns) {
  // The project reads the rights when it is made: before the first form.
  testsupport::SetzeRechte(Berger(), {"Lohn"});
  TestSteuerklasse* k = nullptr;
  ZMVFormular* view = OeffneTest(Berger(), k);
  ASSERT_NE(k, nullptr);
  for (UINT id : {zmv::kBefehlKontenAuswahl, zmv::kBefehlFinanzamt, zmv::kBefehlZusatz1, zmv::kBefehlGesellschafter})
    EXPECT_FALSE(Aktiv(view, id)) << id;
  EXPECT_FALSE(view->FindItem(61207)->IsWindowEnabled());
  view->SendMessage(WM_COMMAND, zmv::kBefehlZusatz1);
  view->SendMessage(WM_COMMAND, zmv::kBefehlFinanzamt);
  EXPECT_TRUE(std::find(k->m_log.begin(), k->m_log.end(), "Zusatz 1") == k->m_log.end());
  EXPECT_TRUE(Dialoge().empty());
}

TEST_F(Steuerbefehle, TheOfficeStampOnOneLineOrOnSeveral) {
  const struct {
    const char* definition;
    const char* text;
  } faelle[] = {
      {"KANZLEISTEMPEL",
       "Steuerberatung Krüger & Partner\r\nSteuerberatungsgesellschaft\r\nWallstr. 5\r\n\r\n10179 Berlin"},
      {"KANZLEISTEMPEL1", "Steuerberatung Krüger & Partner Steuerberatungsgesellschaft Wallstr. 5 10179 Berlin"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.definition);
    SchreibeLayout("TSTV_2.RRC", Layout({{3950, "edit", "", f.definition},
                                         {3951, "edit", "", "KANZLEITELEFON"},
                                         {3952, "edit", "", "KANZLEIEMAIL"}}));
    ZMVFormular* view = OeffneNeu(Firma(), 52699);
    ASSERT_NE(view, nullptr);
    view->ShowPage(1);
    EXPECT_TRUE(Aktiv(view, zmv::kBefehlKanzleistempel));
    view->SendMessage(WM_COMMAND, zmv::kBefehlKanzleistempel);
    EXPECT_EQ(Text(view, 3950), f.text);
    EXPECT_EQ(Text(view, 3951), "030/2223344");
    EXPECT_EQ(Text(view, 3952), "kanzlei@krueger-stb.example");
    Schliesse();
  }
  // The client's own stamp, stored in the office-stamp dialog (61011),
  // without a second name.
  TKanzleiStempel eigener;
  eigener.m_sName1 = "Kanzlei Nord";
  eigener.m_sStrasse = "Am Hafen 1";
  eigener.m_sPlz = "20457";
  eigener.m_sOrt = "Hamburg";
  Antworte("CTKanzleiDialog", [&](CDialog& d) {
    auto& dlg = static_cast<CTDialog&>(d);
    EXPECT_EQ(dlg.GetItemText(1000).Utf8(), "Steuerberatung Krüger & Partner");  // the office's, shown
    (void)dlg.SetItemText(1000, eigener.m_sName1);
    (void)dlg.SetItemText(1001, PtString());
    (void)dlg.SetItemText(1002, eigener.m_sStrasse);
    (void)dlg.SetItemText(1003, eigener.m_sPlz);
    (void)dlg.SetItemText(1004, eigener.m_sOrt);
  });
  MandantenProjekt* projekt = nullptr;
  MandantenProjektVj* jahr = nullptr;
  ASSERT_EQ(u.App()->CreateProjekt(&u.Satz(), projekt, jahr), 0);
  delete projekt;
  delete jahr;
  EXPECT_EQ(u.App()->OnCommand(&u.Satz(), &u.Hauptfenster(), zmv::kBefehlKanzleidaten), 0);
  EXPECT_EQ(Dialoge().back(), "CTKanzleiDialog");
  ZMVFormular* view = OeffneNeu(Firma(), 52699);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->KanzleistempelText(false).Utf8(), "Kanzlei Nord\r\nAm Hafen 1\r\n\r\n20457 Hamburg");
  EXPECT_EQ(view->KanzleistempelText(true).Utf8(), "Kanzlei Nord Am Hafen 1 20457 Hamburg");
}

}  // namespace
