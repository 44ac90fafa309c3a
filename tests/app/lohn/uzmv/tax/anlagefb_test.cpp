// The partner attachments of the partnership forms as the print job makes
// them: the Anlage FB of form 526 (one per partner) and the insert sheets
// of form 502 (one per further three partners), on the demo client 1003
// with its seven partners and on small registers made here.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "hostdienst/datenordner.h"
#include "instkonf/instkonf.h"
#include "mfc/afxwin.h"
#include "rahmen32/rahmen32.h"
#include "stammkern/stammdaten.h"
#include "support/testsupport.h"
#include "support/uzmvumgebung.h"
#include "tax/anlagefb.h"
#include "tax/anlagefbsek.h"
#include "tax/gesellschafterimp.h"
#include "tax/zmvberklassest502_526.h"
#include "trq/tgesellschafter.h"
#include "trq/tmandant.h"

namespace {

constexpr const char* kGesperrt =
    "Bitte vor dem Druck das Gesellschafterverzeichnis schliessen sonst sind u.U. die Daten in der Anlage FB nicht "
    "aktuell.";

// One attachment opened as the print job opens it: its document made from
// its class with the parameters, and a view of its view class.
class Offen {
 public:
  explicit Offen(const FormularPrintInfo& info) {
    m_doc.reset(DynamicDowncast<CTSteuerDocument>(info.m_pDocClass->CreateObject()));
    m_doc->m_bAutoDelete = false;
    m_doc->SetFormParams(info.m_pParams.get());
    EXPECT_TRUE(m_doc->OnNewDocument());
    m_view.reset(DynamicDowncast<CTSteuerAccelFormView>(info.m_pViewClass->CreateObject()));
    m_view->Create(nullptr, 0xE900, WS_VISIBLE, CRect());
    m_doc->AddView(m_view.get());
    m_view->OnInitialUpdate();
  }
  ~Offen() { m_doc->RemoveView(m_view.get()); }
  Offen(const Offen&) = delete;
  Offen& operator=(const Offen&) = delete;

  CTSteuerDocument& Doc() { return *m_doc; }
  // Shows a page (as the window's page change does) and exchanges its data.
  void Seite(int n) {
    EXPECT_EQ(m_doc->ShowPage(m_doc->GetFormName(), n, true), 1);
    (void)m_view->UpdateData(0);
  }
  std::string Text(UINT id) const { return m_view->GetItemText(id).Utf8(); }
  int Mark(UINT id) const { return m_view->GetCheck(id); }
  PtString Titel() {
    CNDocInfo info;
    m_doc->GetDocInfo(info);
    return info.titel;
  }
  std::string SeitenInfo(const char* seite) {
    NFxSetPrintPageName(seite);
    PtString info;
    m_doc->GetDocPageInfo(info);
    NFxSetPrintPageName(PtString());
    return info.Utf8();
  }

 private:
  std::unique_ptr<CTSteuerDocument> m_doc;
  std::unique_ptr<CTSteuerAccelFormView> m_view;
};

class Anlagen : public ::testing::Test {
 protected:
  Anlagen() {
    u.Anwendung().GetAppResource()->SetCurrentResPath(PtString("ZMV"));
    mfc::Umgebung::Get().m_boxes.clear();
  }
  ~Anlagen() override { mfc::Umgebung::Get().Zuruecksetzen(); }

  TMandant* Kaiser() { return u.Demo().Mandant(1003); }
  // A client made here with the master-data tables and the script's rows.
  TMandant* Neu(unsigned long nr, const std::string& sql) {
    TMandant* m = u.Demo().Arbeitsplatz().CreateMandant(nr, PtString("Test"), "m" + std::to_string(nr) + ".db");
    std::string fehler;
    EXPECT_TRUE(m && StammdatenSchema(m->GetBase()) == 0 && host::FuehreSkriptAus(*m->GetBase(), sql, fehler))
        << fehler;
    return m;
  }
  // A register of n partners "P1" ... "Pn" (kind 2, shares 1/n).
  TMandant* MitPartnern(unsigned long nr, int n) {
    std::string sql = "INSERT INTO gs_verzeichnis(oid, anteilserfassung) VALUES (1, 0);\n";
    for (int i = 0; i < n; ++i) {
      const std::string p = std::to_string(i + 1);
      sql += "INSERT INTO gs_gesellschafter(oid, pos, nr, name1, name2) VALUES (" + p + ", " + std::to_string(i) +
             ", " + p + ", 'P" + p + "', 'V" + p + "');\n";
      sql += "INSERT INTO gs_merkmal(gesellschafter, ab, art) VALUES (" + p + ", '20150101', 2);\n";
    }
    return Neu(nr, sql);
  }
  static std::vector<std::string> Boxen() {
    std::vector<std::string> texte;
    for (const auto& b : mfc::Umgebung::Get().m_boxes) texte.push_back(b.text.Utf8());
    return texte;
  }
  static std::vector<std::string> Klassen(const CTFormularHandler& job) {
    std::vector<std::string> namen;
    for (const FormularPrintInfo& i : job.Infos())
      namen.push_back(std::string(i.m_pDocClass->m_lpszClassName) + "/" + i.m_pViewClass->m_lpszClassName);
    return namen;
  }
  // The attachment of a name for the partner at a position.
  FormularPrintInfo Anlage(TMandant* m, int jahr, const char* name, int position) {
    GesellschafterRef g(new GesellschafterImp);
    EXPECT_TRUE(g->Init(m, jahr));
    GesellschafterAnlage a;
    if (PtString(name) == PtString("FB")) {
      EXPECT_TRUE(g->SelectGesellschafter(position));
    }
    EXPECT_TRUE(g->CreateAnlage(name, a, position));
    return FormularPrintInfo(a.pDocClass, a.pViewClass, RUNTIME_CLASS(CTMDIChildWnd), 1, false, false, false,
                             a.pParams);
  }
  // The heads of the filed pages of a print job.
  std::vector<std::string> Kopfzeilen(CTFormularHandler& job) {
    std::string ablage;
    EXPECT_EQ(job.Drucke(ablage), 0);
    std::vector<std::string> koepfe;
    const std::string text = testsupport::ReadFile(ablage);
    size_t pos = 0;
    while ((pos = text.find("--- Seite ", pos)) != std::string::npos) {
      const size_t anfang = text.find('\n', pos) + 1;
      koepfe.push_back(text.substr(anfang, text.find('\n', anfang) - anfang));
      pos = anfang;
    }
    return koepfe;
  }

  testsupport::UzmvUmgebung u;
};

TEST_F(Anlagen, TheAttachmentsOfTheYearAndOneAnlageFBPerPartner) {
  // Form 526: one Anlage FB per partner, of the year's classes (2017's for
  // every year after 2016).
  const std::pair<int, const char*> faelle[] = {{2016, "AnlageFBDoc2016/AnlageFBFormView2016"},
                                                {2017, "AnlageFBDoc2017/AnlageFBFormView2017"},
                                                {2018, "AnlageFBDoc2017/AnlageFBFormView2017"}};
  for (const auto& [jahr, klassen] : faelle) {
    CTFormularHandler job(PtString("ZMV"));
    EXPECT_TRUE(ZMVBerKlasseST526::AddGesellschafterAnlagenFB(Kaiser(), &job, jahr));
    EXPECT_EQ(Klassen(job), std::vector<std::string>(7, klassen)) << jahr;
  }
  // The 2015 classes exist for a register of 2015.
  const FormularPrintInfo fb = Anlage(Kaiser(), 2015, "FB", 0);
  EXPECT_STREQ(fb.m_pDocClass->m_lpszClassName, "AnlageFBDoc2015");
  EXPECT_STREQ(fb.m_pViewClass->m_lpszClassName, "AnlageFBFormView2015");
  const FormularPrintInfo sek = Anlage(Kaiser(), 2015, "FBSEK", 3);
  EXPECT_STREQ(sek.m_pDocClass->m_lpszClassName, "AnlageFBSEKDoc2015");

  // Printed: each Anlage FB with its two pages, titled with the partner's
  // number, the partner's names in the page head.
  CTFormularHandler job(PtString("ZMV"));
  ASSERT_TRUE(ZMVBerKlasseST526::AddGesellschafterAnlagenFB(Kaiser(), &job, 2017));
  const std::vector<std::string> koepfe = Kopfzeilen(job);
  ASSERT_EQ(koepfe.size(), 14u);
  EXPECT_EQ(koepfe[0], "GS Anlage FB Nr.    1 – Seite 1 – Kaiser Johannes");
  EXPECT_EQ(koepfe[3], "GS Anlage FB Nr.    2 – Seite 2 – Lorenz Martina");
  EXPECT_EQ(koepfe[13], "GS Anlage FB Nr.    7 – Seite 2 – Scholz Hanna");
  EXPECT_TRUE(Boxen().empty());
}

// The whole filed list of a print job, byte for byte against its golden
// text (tests/fixtures/anlagefb): every partner's two pages with its own
// values, the partnership's number and name on each. Lorenz's share and
// attributes changed in 2017, so the two years differ on her page 2.
TEST_F(Anlagen, APrintJobFilesEveryPartnersOwnPagesByteForByte) {
  SetSteuernummerFormular526(Kaiser(), PtString());
  for (const auto& [jahr, golden] : {std::pair{2017, "kaiser_2017.txt"}, std::pair{2016, "kaiser_2016.txt"}}) {
    CTFormularHandler job(PtString("ZMV Anlage FB"));
    ASSERT_TRUE(ZMVBerKlasseST526::AddGesellschafterAnlagenFB(Kaiser(), &job, jahr));
    std::string ablage;
    ASSERT_EQ(job.Drucke(ablage), 0);
    EXPECT_EQ(testsupport::ReadFile(ablage), testsupport::ReadFile(testsupport::FixturesDir() / "anlagefb" / golden))
        << golden;
  }
  EXPECT_TRUE(Boxen().empty());
}

// A print job reads the client's master record and each partner once; the
// next job reads them anew and shows what was changed in between.
TEST_F(Anlagen, EachPrintJobReadsTheClientAndThePartnersAnew) {
  SetSteuernummerFormular526(Kaiser(), PtString());
  // Martina Lorenz's attachment as a job of its own shows it: the client's
  // name, her second code and her contribution.
  auto zeigt = [this](const std::string& name, const std::string& zweit, const std::string& einlage) {
    Offen fb(Anlage(Kaiser(), 2017, "FB", 1));
    fb.Seite(1);
    EXPECT_EQ(fb.Text(10286), name);
    fb.Seite(2);
    EXPECT_EQ(fb.Text(10487), zweit);
    EXPECT_EQ(fb.Text(10496), einlage);
  };
  zeigt("Kaiser & Partner GbR Ingenieurbüro", "1", "30.000,00");
  PtBase* base = Kaiser()->GetBase();
  ASSERT_EQ(base->Exec("UPDATE stamm_mandant SET name2 = 'Vermessung' WHERE nr = 1003"), 0);
  // Her entry 2 as of 1 March 2017.
  ASSERT_EQ(base->Exec("UPDATE gs_merkmal SET zweit = 7 WHERE gesellschafter = 2 AND ab = '20170301'"), 0);
  ASSERT_EQ(base->Exec("UPDATE gs_beteiligung SET einlage = 45000 WHERE gesellschafter = 2 AND pos = 1"), 0);
  zeigt("Kaiser & Partner GbR Vermessung", "7", "45.000,00");
}

TEST_F(Anlagen, InsertSheetsForEveryFurtherThreePartners) {
  // Up to three partners the 502 form holds them all; then one sheet per
  // three more, and none past the last.
  const std::pair<int, std::vector<std::string>> faelle[] = {
      {3, {}},
      // The filed head line ends without the label's blank.
      {4, {"FZSE Einlageblatt 1 – Seite 1 – B1: P4", "FZSE Einlageblatt 1 – Seite 2 – B2:"}},
      {9,
       {"FZSE Einlageblatt 1 – Seite 1 – B1: P4", "FZSE Einlageblatt 1 – Seite 2 – B2: P5, P6",
        "FZSE Einlageblatt 2 – Seite 1 – B1: P7", "FZSE Einlageblatt 2 – Seite 2 – B2: P8, P9"}},
      {8,
       {"FZSE Einlageblatt 1 – Seite 1 – B1: P4", "FZSE Einlageblatt 1 – Seite 2 – B2: P5, P6",
        "FZSE Einlageblatt 2 – Seite 1 – B1: P7", "FZSE Einlageblatt 2 – Seite 2 – B2: P8"}},
  };
  unsigned long nr = 1080;
  for (const auto& [partner, koepfe] : faelle) {
    CTFormularHandler job(PtString("ZMV"));
    EXPECT_TRUE(ZMVBerKlasseST502::AddGesellschafterAnlagenFBSEK(MitPartnern(nr++, partner), &job, 2017));
    EXPECT_EQ(job.Infos().size(), koepfe.size() / 2) << partner;
    if (!koepfe.empty()) {
      EXPECT_EQ(Kopfzeilen(job), koepfe) << partner;
    }
  }
  // Page 2 of a sheet with one partner: the label alone.
  Offen sek(Anlage(MitPartnern(nr, 4), 2017, "FBSEK", 3));
  EXPECT_EQ(sek.SeitenInfo("Seite 2"), "B2: ");
}

TEST_F(Anlagen, AnAnlageFBShowsItsPartnerOnBothPages) {
  SetSteuernummerFormular526(Kaiser(), PtString());
  // Martina Lorenz raised her share to 1/4 on 1 March 2017: in 2017 her
  // attributes are read as of that day, in 2016 as of 1 January.
  Offen fb(Anlage(Kaiser(), 2017, "FB", 1));
  EXPECT_EQ(fb.Titel().Utf8(), "GS Anlage FB Nr.    2");
  fb.Seite(1);
  const std::map<UINT, std::string> seite1 = {
      {10286, "Kaiser & Partner GbR Ingenieurbüro"},
      {10751, "2"},
      {20481, "2"},
      {21828, "Frau"},
      {21831, " Dipl.-Ing."},  // no title: the grade after a blank
      {10024, "Lorenz"},
      {10482, "Martina"},
      {21834, ""},
      {21961, "02.11.1975"},
      {10488, "Martina Lorenz"},
      {10483, "Zossener Str. 3"},
      {21838, "10961"},
      {21836, "Berlin"},
      {21453, "D"},
      {10485, "Finanzamt Berlin-Kreuzberg"},
      {10019, "23456789014"},
  };
  for (const auto& [id, text] : seite1) EXPECT_EQ(fb.Text(id), text) << id;
  EXPECT_FALSE(fb.Text(10486).empty());
  EXPECT_FALSE(fb.Text(10219).empty());

  fb.Seite(2);
  const std::map<UINT, std::string> seite2 = {
      {21276, "01.01.2015"}, {10494, "01.01.2015"}, {10495, ""},  {10490, "1"},   {10489, "4"},
      {10492, ""},           {10496, "30.000,00"},  {21178, "0,00"}, {20683, "0"}, {10487, "1"},
      {10499, "1"},          {21454, "1"},          {10534, ""},
  };
  for (const auto& [id, text] : seite2) EXPECT_EQ(fb.Text(id), text) << id;
  EXPECT_EQ(fb.Mark(10539), 1);  // shares as fractions
  EXPECT_EQ(fb.Mark(10538), 0);
  EXPECT_EQ(fb.Mark(10498), 0);

  Offen vorher(Anlage(Kaiser(), 2016, "FB", 1));
  vorher.Seite(2);
  EXPECT_EQ(vorher.Text(10490) + "/" + vorher.Text(10489), "1/8");
  EXPECT_EQ(vorher.Text(10487), " ");  // second code 0
  EXPECT_EQ(vorher.Text(10499), "2");
  EXPECT_EQ(vorher.Text(21454), "");
  EXPECT_EQ(vorher.Text(10496), "15.000,00");

  // Partner 1 with title and grade; the company partner with its
  // corporation share; partner 7 with its number.
  Offen kaiser(Anlage(Kaiser(), 2017, "FB", 0));
  kaiser.Seite(1);
  EXPECT_EQ(kaiser.Text(21831), "Prof. Dr.");
  kaiser.Seite(2);
  EXPECT_EQ(kaiser.Mark(10498), 1);  // third code 1: the mark, no text
  EXPECT_EQ(kaiser.Text(10499), "");
  Offen gmbh(Anlage(Kaiser(), 2017, "FB", 2));
  gmbh.Seite(1);
  // A company has no first name: its name stands whole in the name.
  EXPECT_EQ(gmbh.Text(10024), "Kaiser Beteiligungs GmbH");
  EXPECT_EQ(gmbh.Text(10482), "");
  gmbh.Seite(2);
  EXPECT_EQ(gmbh.Text(21178), "100,00");
  EXPECT_EQ(gmbh.Text(20683), "3");
  EXPECT_EQ(Offen(Anlage(Kaiser(), 2017, "FB", 6)).Titel().Utf8(), "GS Anlage FB Nr.    7");
}

TEST_F(Anlagen, AnInsertSheetShowsThreePartnersWithTheCountrysName) {
  Offen sek(Anlage(Kaiser(), 2017, "FBSEK", 3));
  EXPECT_EQ(sek.Titel().Utf8(), "FZSE Einlageblatt 1");
  EXPECT_EQ(sek.SeitenInfo("Seite 1"), "B1: Hofer");
  EXPECT_EQ(sek.SeitenInfo("Seite 2"), "B2: Yilmaz, Brandt");
  sek.Seite(1);
  EXPECT_EQ(sek.Text(1110), "1");
  EXPECT_EQ(sek.Text(1100), "30/471/10815");
  // Block 1: Dr. Alois von Hofer in Vienna, partner 4 of the register.
  const std::map<UINT, std::string> block1 = {
      {1390, "4"},  {1400, ""},     {1410, "Hofer"}, {1420, "Alois"}, {1430, "Dr. Alois von Hofer"},
      {1440, "Praterstr. 8"},     {1450, ""},      {1460, "Österreich"}, {1480, "1020"}, {1490, "Wien"},
      {1500, "Österreich"},       {1510, "07.06.1958"}, {1540, "Finanzamt Berlin-Kreuzberg"},
      {1550, "30/227/44444"},     {1560, ""},      {1570, ""},      {1580, "12,50000%"},
  };
  for (const auto& [id, text] : block1) EXPECT_EQ(sek.Text(id), text) << id;
  sek.Seite(2);
  EXPECT_EQ(sek.Text(2000), "30/471/10815");
  EXPECT_EQ(sek.Text(2010), "5");
  EXPECT_EQ(sek.Text(2030), "Yilmaz");
  EXPECT_EQ(sek.Text(2200), "6");
  EXPECT_EQ(sek.Text(2390), "4,16667%");
  // The Anlage FB keeps the country's code.
  Offen fb(Anlage(Kaiser(), 2017, "FB", 3));
  fb.Seite(1);
  EXPECT_EQ(fb.Text(21453), "A");
}

TEST_F(Anlagen, ALockedRegisterWarnsOncePerPrintAndPrintsItsData) {
  auto zweiter = u.Demo().ZweiterArbeitsplatz();
  auto dort = TKorvaneGesellschafterAccess::Erzeuge(zweiter->GetMandantByNr(1003), TRQGesellschafter::kAlle, true,
                                                    true);
  ASSERT_TRUE(dort);
  TGesellschafterVerzeichnis* v = nullptr;
  ASSERT_EQ(dort->GetGesellschafterVerzeichnis(v), 0);
  TRef<TGesellschafterVerzeichnis> verzeichnis(v);
  ASSERT_EQ(v->Sperre(), 0);
  CTFormularHandler job(PtString("ZMV"));
  ASSERT_TRUE(ZMVBerKlasseST526::AddGesellschafterAnlagenFB(Kaiser(), &job, 2017));
  EXPECT_EQ(Kopfzeilen(job).size(), 14u);
  EXPECT_EQ(Boxen(), std::vector<std::string>{kGesperrt});
  ASSERT_EQ(v->Entsperre(), 0);
}

TEST_F(Anlagen, EachClientsAnlageFBShowsItsOwn526Number) {
  TMandant* zweiter = MitPartnern(1085, 1);
  SetSteuernummerFormular526(Kaiser(), PtString("30/471/99999"));
  SetSteuernummerFormular526(zweiter, PtString("11/222/33333"));
  Offen kaiser(Anlage(Kaiser(), 2017, "FB", 0));
  Offen anderer(Anlage(zweiter, 2017, "FB", 0));
  for (int runde = 0; runde < 2; ++runde) {
    kaiser.Seite(2);
    anderer.Seite(2);
    EXPECT_NE(kaiser.Text(10219).find("99999"), std::string::npos) << kaiser.Text(10219);
    EXPECT_NE(anderer.Text(10219).find("33333"), std::string::npos) << anderer.Text(10219);
  }
  // Without a recorded number the client's own.
  SetSteuernummerFormular526(Kaiser(), PtString());
  kaiser.Seite(2);
  EXPECT_NE(kaiser.Text(10219).find("10815"), std::string::npos) << kaiser.Text(10219);
}

}  // namespace
