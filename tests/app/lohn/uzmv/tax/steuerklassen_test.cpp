// The small tax forms ST01 to ST04 through the catalogue's classes.
#include "steuerfenster.h"
#include "tax/zmvberklassest01_04.h"

namespace {

// Drives four small tax forms through form windows and checks their marital dates, the emptying
// for a single taxpayer, the bank block and the dialog of the account choice. The constructor
// writes the page layouts first, because the forms opened afterwards are shown over them. Each
// case then creates a stored form for a client, opens it, types or sends commands, and reads back
// text, colour, hand mark or the opened dialogs. Changes to the client's accounts are made before
// the form is opened, so the first fill already sees them.
class Steuerklassen : public Steuerfenster {
 protected:
  Steuerklassen() {
    SchreibeLayout("TST01_1.RRC", Zeilen({1200, 1210, 1220, 1106, 1240, 1250, 1260, 1270, 1280, 1290, 1300, 1400}));
    SchreibeLayout("TST02_1.RRC", Zeilen({1200, 1210, 1220, 1230}));
    SchreibeLayout("TST03_1.RRC", Zeilen({1210, 1220, 1230, 1240, 1250, 1260, 1270, 1280, 1290, 1300, 1310}));
    SchreibeLayout("TST04_1.RRC", BankLayout(true));
    SchreibeLayout("TST04_2.RRC", Layout({{2300, "edit"}}));
  }
  static std::string Zeilen(std::initializer_list<int> ids) {
    std::vector<LayoutItem> items;
    for (int id : ids) items.push_back({id, "edit"});
    return Layout(items);
  }
  void Aktualisiere(ZMVFormular* view) { view->SendMessage(WM_COMMAND, zmv::kBefehlAuffrischen); }
};

// Two clients share each pass: the married Berger keeps the typed entries and the single person
// loses them, so the emptying hangs on the client's status and not on the form.
TEST_F(Steuerklassen, MaritalDatesOfTheMarriedAndTheSingleTaxpayersItemsEmptied) {
  const struct {
    unsigned long form;
    std::vector<int> datum;  // married-since item, or none
    std::vector<int> ledig;  // emptied for a single taxpayer
  } klassen[] = {
      {51099, {1200}, {1240, 1250, 1260, 1270, 1280, 1290, 1300, 1400, 1106}},
      {51199, {}, {1210, 1220, 1230}},
      {51399, {1290}, {1210, 1220, 1230, 1240, 1250, 1260, 1270, 1280}},
  };
  for (const auto& k : klassen) {
    SCOPED_TRACE(k.form);
    ZMVFormular* view = OeffneNeu(Berger(), k.form);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(dynamic_cast<ZMVBerKlasseST00*>(view->GetBerechnung()), nullptr);
    Aktualisiere(view);
    for (int id : k.datum) EXPECT_EQ(Text(view, id), "12.06.2005") << id;
    if (k.datum.empty()) {
      EXPECT_EQ(Text(view, 1200), "");  // ST02 has no date items
    }
    for (int id : k.ledig) Tippe(view, id, "Eintrag");

    ZMVFormular* ledig = OeffneNeu(Person(), k.form);
    ASSERT_NE(ledig, nullptr);
    // An entry is needed before the refresh: emptying leaves an already empty item uncoloured, so
    // without it the colour check below would fail.
    for (int id : k.ledig) Tippe(ledig, id, "Eintrag");
    Aktualisiere(ledig);
    for (int id : k.ledig) {
      EXPECT_EQ(Text(ledig, id), "") << id;
      EXPECT_EQ(Farbe(ledig, id), ZMVBerKlasseST00::kFarbeGeleert) << id;
    }
    // The married taxpayer's entries stay.
    Aktualisiere(view);
    for (int id : k.ledig) EXPECT_EQ(Text(view, id), "Eintrag") << id;
    Schliesse();
  }
}

TEST_F(Steuerklassen, TheBankFormFillsItsBlockMarksItAndOpensTheDialogOfItsGroup) {
  EigenerInhaberZuerst();
  ZMVFormular* view = OeffneNeu(Berger(), 51299);
  ASSERT_NE(view, nullptr);
  const std::map<int, std::string> erwartet = {
      {2160, "Berger Thomas"},   {2260, "Berger Thomas"}, {2170, "Hauptstr. 12 a"},         {2175, "10115"},
      {2180, "Berlin"},          {2190, "Deutschland"},   {2200, "DE54100200300004711001"}, {2210, "SPRBDEBBXXX"},
      {2220, "Spreebank Berlin"}};
  for (const auto& [id, text] : erwartet) {
    EXPECT_EQ(Text(view, id), text) << id;
    EXPECT_EQ(Farbe(view, id), ZMVBerKlasseST00::kFarbeVorbelegt) << id;
  }
  // The account choice on every page, its button as the command.
  EXPECT_TRUE(Aktiv(view, zmv::kBefehlKontenAuswahl));
  EXPECT_TRUE(view->FindItem(61201)->IsWindowEnabled());
  // Page 2 holds only item 2300 and no button, so the command's state cannot come from a button on
  // the shown page.
  view->ShowPage(2);
  EXPECT_TRUE(Aktiv(view, zmv::kBefehlKontenAuswahl));

  // An empty dialog name stands for a form that opens none, though its command is enabled all the
  // same.
  const struct {
    unsigned long form;
    const char* dialog;
  } gruppen[] = {{51299, "ZMVPersonBankAuswahlDlg"},
                 {51899, "ZMVFirmenBankAuswahlDlg"},
                 {52899, "ZMVPersonenFirmenBankAuswahlDlg"},
                 {59099, ""}};
  for (const auto& g : gruppen) {
    SCOPED_TRACE(g.form);
    ZMVFormular* v = OeffneNeu(Berger(), g.form);
    ASSERT_NE(v, nullptr);
    // The dialog log belongs to the one environment and not to a window, so it would still hold
    // the names of the pass before.
    mfc::Umgebung::Get().m_dialoge.clear();
    EXPECT_TRUE(Aktiv(v, zmv::kBefehlKontenAuswahl));
    v->SendMessage(WM_COMMAND, zmv::kBefehlKontenAuswahl);
    v->SendMessage(WM_COMMAND, zmv::kBefehlBankKonto2);  // the kind chooses nothing else here
    const std::vector<std::string> erwartet2 =
        *g.dialog ? std::vector<std::string>{g.dialog, g.dialog} : std::vector<std::string>{};
    EXPECT_EQ(Dialoge(), erwartet2);
  }
}

TEST_F(Steuerklassen, AClientWithoutAccountsEmptiesTheBlockOnlyWhereItIsEmpty) {
  ASSERT_EQ(Berger()->GetBase()->Exec("DELETE FROM stamm_bankkonto"), 0);
  ZMVFormular* view = OeffneNeu(Berger(), 51299);
  ASSERT_NE(view, nullptr);
  Tippe(view, 2200, "DE00 eigene");
  Aktualisiere(view);
  EXPECT_EQ(Text(view, 2200), "DE00 eigene");
  EXPECT_TRUE(VonHand(view, 2200));
  EXPECT_EQ(Text(view, 2210), "");
  // The holder is the client.
  EXPECT_EQ(Text(view, 2160), "Berger Sabine");
  // Without an account there is no separate holder: empty name, blank and empty first name leave a
  // single blank.
  EXPECT_EQ(Text(view, 2260), " ");
}

}  // namespace
