// The partnership forms 502 and 526 (year 2017) in the module's form window
// over their real layouts, on the demo partnership 1003 and on small
// registers made here.
#include <map>

#include "fiskalkit/fiskalkit.h"
#include "support/testsupport.h"

#include "steuerfenster.h"
#include "tax/gesellschafterimp.h"
#include "tax/zmvberklassest502_526.h"
#include "tax/zmvgesellschafterdaten.h"

namespace {

class Gesellschafterformulare : public Steuerfenster {
 protected:
  TMandant* Kaiser() {
    TMandant* m = u.Demo().Mandant(1003);
    testsupport::SetzeRechte(m, {"Lohn", "EST"});
    return m;
  }
  // A partnership with n partners (all natural persons with a share of
  // 1/n since 2015).
  TMandant* MitGesellschaftern(unsigned long nr, int n) {
    TMandant* m = u.Demo().Arbeitsplatz().CreateMandant(nr, PtString("Test"), "m" + std::to_string(nr) + ".db");
    std::string sql = "INSERT INTO gs_verzeichnis(oid, anteilserfassung) VALUES (1, 0);\n";
    for (int i = 0; i < n; ++i) {
      const std::string oid = std::to_string(i + 1);
      sql += "INSERT INTO gs_gesellschafter(oid, pos, name1, name2) VALUES (" + oid + ", " + std::to_string(i) +
             ", 'Partner " + oid + "', 'Vorname');\n";
      sql += "INSERT INTO gs_merkmal(gesellschafter, ab, art) VALUES (" + oid + ", '20150101', 1);\n";
      sql += "INSERT INTO gs_beteiligung(gesellschafter, pos, gueltig_ab, zaehler, nenner) VALUES (" + oid +
             ", 0, '20150101', '1', '" + std::to_string(n) + "');\n";
    }
    std::string fehler;
    EXPECT_TRUE(m && StammdatenSchema(m->GetBase()) == 0 && host::FuehreSkriptAus(*m->GetBase(), sql, fehler))
        << fehler;
    (void)host::LohnProjekt::EnsureSchema(m->GetBase());
    testsupport::SetzeRechte(m, {"Lohn", "EST"});
    return m;
  }
  ZMVFormular* Seite(ZMVFormular* view, int seite) {
    view->ShowPage(seite);
    return view;
  }
  // The texts of one block column, row by row.
  static std::vector<std::string> Block(ZMVFormular* view, int spalte) {
    std::vector<std::string> texte;
    for (const auto& zeile : ZMVBerKlasseST502::kBlockIds) texte.push_back(Text(view, zeile[spalte]));
    return texte;
  }
};

TEST_F(Gesellschafterformulare, Page4ShowsTheFirstThreePartnersOfTheRegister) {
  ZMVFormular* view = OeffneNeu(Kaiser(), 50217);
  ASSERT_NE(view, nullptr);
  ASSERT_NE(dynamic_cast<ZMVBerKlasseST502*>(view->GetBerechnung()), nullptr);
  Seite(view, 4);
  // Rows: running number, company name, name, first name, address A, street,
  // address B, C, D, postcode, city, country, birth date, office, tax number,
  // identification number, share-entry mark, share.
  EXPECT_EQ(Block(view, 0), (std::vector<std::string>{
                                "1", "", "Kaiser", "Johannes", "Prof. Dr. Johannes Kaiser", "Bergmannstr. 12", "", "",
                                "", "10961", "Berlin", "D", "14.03.1962", "Finanzamt Berlin-Kreuzberg", "30/225/11111",
                                "12345678903", "", "33.33333"}));
  // Her share of 1/4 from 1 March 2017 applies to the year.
  EXPECT_EQ(Block(view, 1), (std::vector<std::string>{
                                "2", "", "Lorenz", "Martina", "Martina Lorenz", "Zossener Str. 3", "", "", "",
                                "10961", "Berlin", "D", "02.11.1975", "Finanzamt Berlin-Kreuzberg", "30/226/22222",
                                "23456789014", "", "25.00000"}));
  // A company: its name in row 1, no name parts, no birth date.
  EXPECT_EQ(Block(view, 2), (std::vector<std::string>{
                                "3", "Kaiser Beteiligungs GmbH", "", "", "Kaiser Beteiligungs GmbH",
                                "Friedrichstr. 100", "z. Hd. der Geschäftsführung", "", "Postfach 12 34", "10117",
                                "Berlin", "D", "", "Finanzamt Berlin-Mitte", "27/111/33333", "", "", "12.50000"}));
  EXPECT_EQ(Farbe(view, 2220), ZMVBerKlasseST00::kFarbeVorbelegt);
  EXPECT_EQ(Farbe(view, 2695), ZMVBerKlasseST00::kFarbeVorbelegt);

  // A text the user typed stays when the page is loaded again.
  Tippe(view, 2290, "Potsdam");
  Seite(Seite(view, 3), 4);
  EXPECT_EQ(Text(view, 2290), "Potsdam");
  EXPECT_EQ(Text(view, 2470), "Berlin");
}

TEST_F(Gesellschafterformulare, BlocksFollowTheNumberOfPartners) {
  const struct {
    int partner;
    std::vector<std::string> nummern;  // items 2801 to 2803
  } faelle[] = {{2, {"1", "2", ""}}, {3, {"1", "2", "3"}}, {7, {"1", "2", "3"}}};
  unsigned long nr = 1095;
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.partner);
    ZMVFormular* view = OeffneNeu(MitGesellschaftern(nr++, f.partner), 50217);
    ASSERT_NE(view, nullptr);
    Seite(view, 4);
    EXPECT_EQ((std::vector<std::string>{Text(view, 2801), Text(view, 2802), Text(view, 2803)}), f.nummern);
    const bool dritter = f.partner >= 3;
    EXPECT_EQ(Text(view, 2580), dritter ? "Partner 3" : "");
    EXPECT_EQ(Text(view, 2695), dritter ? (f.partner == 3 ? "33.33333" : "14.28571") : "");
    Schliesse();
  }
}

TEST_F(Gesellschafterformulare, ShareEnteredAsPercentageShowsTheMarkInsteadOfTheShare) {
  TMandant* kaiser = Kaiser();
  ASSERT_EQ(kaiser->GetBase()->Exec("UPDATE gs_verzeichnis SET anteilserfassung = 1"), 0);
  ZMVFormular* view = OeffneNeu(kaiser, 50217);
  ASSERT_NE(view, nullptr);
  Seite(view, 4);
  for (int spalte = 0; spalte < 3; ++spalte) {
    EXPECT_EQ(Text(view, ZMVBerKlasseST502::kBlockIds[16][spalte]), "1");
    EXPECT_EQ(Text(view, ZMVBerKlasseST502::kBlockIds[17][spalte]), "");
  }
}

TEST_F(Gesellschafterformulare, PartnerRecordAtTheReferenceDate) {
  struct Fall {
    int jahr, position;
    const char* stichtag;  // "00.00.0000": none
    std::map<int, std::string> texte;
    bool person, dritt1;
    double einlage, kapitalgesellschaft;
  };
  const Fall faelle[] = {
      // The share from an earlier year: no reference date, the first state
      // of the attributes; title and grade joined; partner number 1.
      {2017, 0, "00.00.0000",
       {{3, "Herr"}, {4, "1"}, {5, "0"}, {8, "3"}, {11, "1"}, {10, "33.33333"}, {14, ""}, {15, "1"}, {16, "01.01.2015"},
        {17, "01.01.2015"}, {13, ""}, {22, "1"}, {30, "1"}, {43, "Prof. Dr."}, {27, "Kaiser Johannes"}},
       true, true, 40000, 0},
      // The share from 1 March of the year: the attributes as of that day.
      {2017, 1, "01.03.2017", {{4, "1"}, {5, "0"}, {14, "1"}, {15, "1"}, {10, "25.00000"}, {43, " Dipl.-Ing."}}, true,
       false, 30000, 0},
      // A year before: the earlier share, the first state.
      {2016, 1, "00.00.0000", {{4, " "}, {14, "2"}, {15, ""}, {10, "12.50000"}}, true, false, 15000, 0},
      // The company: kind 3, no person; the version's corporation share.
      {2017, 2, "00.00.0000", {{5, "3"}, {14, "2"}, {21, ""}, {0, "Postfach 12 34"}, {51, "Finanzamt Berlin-Mitte"}},
       false, false, 15000, 100},
      // Abroad, with a name suffix; third code 5.
      {2017, 3, "00.00.0000", {{26, "A"}, {29, "von"}, {24, "Österreich"}, {14, "3"}, {32, "1020"}, {31, "Wien"}}, true,
       false, 15000, 0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::to_string(f.jahr) + " " + std::to_string(f.position));
    GesellschafterImp verzeichnis;
    ASSERT_TRUE(verzeichnis.Init(Kaiser(), f.jahr));
    ASSERT_TRUE(verzeichnis.SelectGesellschafter(f.position));
    ZMVGesellschafterDaten d;
    FillPartnerData(verzeichnis, f.position + 1, d);
    EXPECT_EQ(d.m_stichtag.ToString(), f.stichtag);
    for (const auto& [nr, text] : f.texte) EXPECT_EQ(d.m_texte[nr], text) << "text " << nr;
    EXPECT_EQ(d.m_bPerson, f.person);
    EXPECT_EQ(d.m_bDrittKennung1, f.dritt1);
    EXPECT_EQ(d.m_dEinlage, f.einlage);
    EXPECT_EQ(d.m_dKapitalgesellschaftProzent, f.kapitalgesellschaft);
  }
  // Without a selected partner nothing is filled.
  GesellschafterImp verzeichnis;
  ASSERT_TRUE(verzeichnis.Init(Kaiser(), 2017));
  ZMVGesellschafterDaten d;
  d.m_texte[30] = "vorher";
  FillPartnerData(verzeichnis, 1, d);
  EXPECT_EQ(d.m_texte[30], "vorher");
  d.Clear();
  EXPECT_EQ(d.m_texte[30], "");
}

TEST_F(Gesellschafterformulare, BankPageMarksNoDeviatingHolderAndTheChoiceIsOfferedThereOnly) {
  ZMVFormular* view = OeffneNeu(Kaiser(), 50217);
  ASSERT_NE(view, nullptr);
  for (int seite = 1; seite <= 4; ++seite)
    EXPECT_EQ(Aktiv(Seite(view, seite), zmv::kBefehlKontenAuswahl), seite == 3) << seite;
  // The company's account fills the page; no deviating holder.
  Seite(view, 3);
  EXPECT_EQ(PtString(Text(view, 1800)).Trim(), "");
  EXPECT_EQ(view->GetCheck(1781), 1);
  EXPECT_EQ(Text(view, 1760), "DE73100200300001234567");
  Tippe(view, 1800, " ");
  view->SetCheck(1781, 0);
  Seite(Seite(view, 4), 3);
  EXPECT_EQ(view->GetCheck(1781), 1);
  Tippe(view, 1800, "Kaiser, Johannes");
  view->SetCheck(1781, 0);
  Seite(Seite(view, 4), 3);
  EXPECT_EQ(view->GetCheck(1781), 0);

  ZMVFormular* v526 = OeffneNeu(Kaiser(), 52617);
  ASSERT_NE(v526, nullptr);
  ASSERT_NE(dynamic_cast<ZMVBerKlasseST526*>(v526->GetBerechnung()), nullptr);
  for (int seite = 1; seite <= 2; ++seite)
    EXPECT_EQ(Aktiv(Seite(v526, seite), zmv::kBefehlKontenAuswahl), seite == 2) << seite;
  mfc::Umgebung::Get().m_dialoge.clear();
  v526->SendMessage(WM_COMMAND, zmv::kBefehlKontenAuswahl);
  view->ShowPage(3);
  view->SendMessage(WM_COMMAND, zmv::kBefehlKontenAuswahl);
  EXPECT_EQ(Dialoge(), (std::vector<std::string>{"ZMVPersonBankAuswahlDlg", "ZMVFirmenBankAuswahlDlg"}));
}

TEST_F(Gesellschafterformulare, The526FormKeepsItsTaxNumberPerClientForItsAttachments) {
  TMandant* kaiser = Kaiser();
  TMandant* andere = MitGesellschaftern(1099, 1);
  ZMVFormular* view = OeffneNeu(kaiser, 52617);
  ZMVFormular* zweite = OeffneNeu(andere, 52617);
  ASSERT_NE(view, nullptr);
  ASSERT_NE(zweite, nullptr);
  EXPECT_EQ(GetSteuernummerFormular526(kaiser), "");
  Tippe(view, 1110, "30/471/10815");
  ASSERT_EQ(view->SpeichereSeite(), 0);
  Tippe(zweite, 1110, "27/999/00001");
  ASSERT_EQ(zweite->SpeichereSeite(), 0);
  // Before printing: the window's print sends event 6.
  view->GetBerechnung()->OnEvent(6, 0);
  zweite->GetBerechnung()->OnEvent(6, 0);
  EXPECT_EQ(GetSteuernummerFormular526(kaiser), "30/471/10815");
  EXPECT_EQ(GetSteuernummerFormular526(andere), "27/999/00001");
  // A print without window (the stock manager) records it from the stored
  // form.
  SetSteuernummerFormular526(kaiser, "");
  ZMVBerKlasseST526::MerkeSteuernummer(view->GetZMVDocument());
  EXPECT_EQ(GetSteuernummerFormular526(kaiser), "30/471/10815");
  EXPECT_EQ(GetSteuernummerFormular526(andere), "27/999/00001");
}

// The filed list from the first Anlage FB's page on.
std::string AnlagenTeil(const std::string& liste) {
  const size_t kopf = liste.find("GS Anlage FB Nr.");
  if (kopf == std::string::npos) return std::string();
  return liste.substr(liste.rfind("--- Seite ", kopf));
}

TEST_F(Gesellschafterformulare, TheWindowAndTheStockManagerPrintTheSameAnlageFB) {
  TMandant* kaiser = Kaiser();
  SetSteuernummerFormular526(kaiser, "");
  fiskalkit::Druckauftraege().clear();
  mfc::Umgebung::Get().SetzeAntwort("DlgFrmDruck", {IDOK, {}, nullptr});
  ZMVFormular* view = OeffneNeu(kaiser, 52617);
  ASSERT_NE(view, nullptr);
  // Kept beyond the window's end.
  TRef<TZMVFormular> formular = std::move(m_formulare.back());
  m_formulare.pop_back();
  Tippe(view, 1110, "30/471/20817");
  ASSERT_EQ(view->SpeichereSeite(), 0);
  view->SendMessage(WM_COMMAND, zmv::kBefehlDrucken);
  Schliesse();
  // The stock manager prints the stored form without a window (no event
  // before the print); the number typed is not known from before.
  SetSteuernummerFormular526(kaiser, "");
  mfc::Umgebung::Get().SetzeAntwort("DlgFrmDruck", {IDOK, {}, nullptr});
  ZMVDocument druck(formular->GetFormularID(), formular.Get(), kaiser, 0);
  druck.m_bAutoDelete = false;
  EXPECT_EQ(DruckeZMVDokument(druck, DruckZusatz(*formular.Get()), nullptr), IDOK);
  ASSERT_EQ(fiskalkit::Druckauftraege().size(), 2u);
  const std::string fenster = AnlagenTeil(testsupport::ReadFile(fiskalkit::Druckauftraege()[0].ablage));
  const std::string bestand = AnlagenTeil(testsupport::ReadFile(fiskalkit::Druckauftraege()[1].ablage));
  size_t anlagen = 0;
  for (size_t pos = 0; (pos = fenster.find("GS Anlage FB Nr.", pos)) != std::string::npos; ++pos) ++anlagen;
  EXPECT_EQ(anlagen, 14u) << fenster;  // seven partners, two pages each
  EXPECT_NE(fenster.find("20817"), std::string::npos) << fenster;
  EXPECT_EQ(bestand, fenster);
  // A declaration of 2015 prints without attachments.
  CTFormularHandler job(PtString("ZMV"));
  EXPECT_FALSE(druck.AddAnlagen(&job, 2015));
  EXPECT_TRUE(job.Infos().empty());
}

}  // namespace
