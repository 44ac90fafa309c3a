// The shared demo run, and what it draws as a whole: the folder of pages,
// their index, their colours, and the answer file.
#include "demolauf.h"

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <regex>
#include <set>
#include <vector>

#include "support/htmlkontrast.h"

namespace {

namespace fs = std::filesystem;

struct Demolaeufe {
  std::unique_ptr<testsupport::TempDir> ordner;
  Hostlauf erster, zweiter;
  bool dritterGelaufen = false;
  Hostlauf dritter;
};

Demolaeufe& Laeufe() {
  static Demolaeufe laeufe;
  return laeufe;
}

}  // namespace

Hostlauf DemoLauf::Starte(const std::string& argumente, const std::string& name) {
  const testsupport::TempDir& dir = Ordner();
  const std::string cmd = "KZMV_NOW=2021-04-20 " + std::string(KZMV_BINARY_DIR) + "/zmvhost " + argumente + " > " +
                          dir.File(name + ".txt") + " 2> " + dir.File(name + ".err");
  Hostlauf lauf;
  const int status = std::system(cmd.c_str());
  lauf.rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  lauf.out = testsupport::ReadFile(dir.File(name + ".txt"));
  lauf.err = testsupport::ReadFile(dir.File(name + ".err"));
  return lauf;
}

const testsupport::TempDir& DemoLauf::Ordner() {
  Demolaeufe& l = Laeufe();
  if (!l.ordner) l.ordner = std::make_unique<testsupport::TempDir>();
  return *l.ordner;
}

void DemoLauf::SetUpTestSuite() {
  Demolaeufe& l = Laeufe();
  if (l.erster.rc != -1) return;
  const testsupport::TempDir& dir = Ordner();
  testsupport::WriteFile(dir.Path() / "antworten.txt", kDemoAntworten);
  const std::string argumente = "--data " + dir.File("data") + " --antworten " + dir.File("antworten.txt");
  l.erster = Starte(argumente, "erster");
  fs::copy(dir.Path() / "data", DatenNachErstem(), fs::copy_options::recursive);
  // A page of an earlier run does not stay; another file does.
  testsupport::WriteFile(dir.Path() / "data" / "html" / "09-Alt.html", "alt");
  testsupport::WriteFile(dir.Path() / "data" / "html" / "notiz.txt", "bleibt");
  // The document of an order replaced by a run that ended before it could
  // remove it; another client's document is none of this client's.
  testsupport::WriteFile(dir.Path() / "data" / "elster" / "FsE_EUn-1002-Auftrag999999.xml", "ersetzt");
  testsupport::WriteFile(dir.Path() / "data" / "elster" / "FsE_EUn-1003-Auftrag999999.xml", "anderer Mandant");
  l.zweiter = Starte(argumente, "zweiter");
}

void DemoLauf::SetUp() {
  ASSERT_EQ(Erster().rc, 0) << Erster().out << Erster().err;
  ASSERT_EQ(Zweiter().rc, 0) << Zweiter().out << Zweiter().err;
}

const Hostlauf& DemoLauf::Erster() { return Laeufe().erster; }
const Hostlauf& DemoLauf::Zweiter() { return Laeufe().zweiter; }
fs::path DemoLauf::Daten() { return Ordner().Path() / "data"; }
fs::path DemoLauf::DatenNachErstem() { return Ordner().Path() / "data-erster"; }
std::string DemoLauf::Seite(const std::string& name) {
  return testsupport::ReadFile(testsupport::Formularseite(Html(), name));
}
fs::path DemoLauf::DatenDesDritten() { return Ordner().Path() / "data-dritter"; }

const Hostlauf& DemoLauf::Dritter() {
  Demolaeufe& l = Laeufe();
  if (!l.dritterGelaufen) {
    l.dritterGelaufen = true;
    fs::copy(Daten(), DatenDesDritten(), fs::copy_options::recursive);
    fs::remove_all(DatenDesDritten() / "listen");
    testsupport::WriteFile(DatenDesDritten() / "listen", "kein Ordner");
    l.dritter = Starte("--data " + DatenDesDritten().string() + " --test", "dritter");
  }
  return l.dritter;
}

namespace {

using DemoLaufSeiten = DemoLauf;

// The folder holds this run's pages, the index lists them in order.
const std::vector<std::string> kSeitenDesZweitenLaufs = {
    // The employment certificates of Thomas Becker, Sophie Keller and
    // Markus Wolf, provided on the first run.
    "BEA212121_1-lesen.html", "BEA212121_2-lesen.html", "BEA212121_3-lesen.html", "BEA212121_4-lesen.html",
    "BEA212121_5-lesen.html", "BEA222221_1-lesen.html", "BEA222221_2-lesen.html", "BEA222221_3-lesen.html",
    "BEA222221_4-lesen.html", "BEA222221_5-lesen.html", "BEA232321_1-lesen.html", "BEA232321_2-lesen.html",
    "01-ZMVENTGELT1ZeitrDlg.html", "EEL110121_1.html", "02-ZMVSammelErstellungDialog.html", "03-ZMVMessDialog.html",
    "04-AskMonatDlg.html", "05-AskMonatDlg.html", "06-ZMVMessDialog.html",
    // The survey form as its order was sent.
    "Meldecenter-Storno.html", "VER4607_1-lesen.html", "VER4607_2-lesen.html", "VER4607_3-lesen.html",
    "EEL110121_1-lesen.html", "EEL110121_2-lesen.html", "EEL110121_3-lesen.html", "EEL110121_4-lesen.html",
    "07-ZMVFormZeitraumDialog.html", "ZMV1105_1.html", "08-ZMVFormZeitraumDialog.html", "ZMV1203_1.html",
    "09-ZMVFormZeitraumDialog.html", "ZMV1503_1.html", "10-ZMVFormZeitraumDialog.html", "ZMV3303_1.html",
    "11-ZMVFormZeitraumDialog.html", "ZMV3403_1.html", "12-ZMVFormZeitraumDialog.html", "ZMV4104_1.html",
    "13-ZMVFormZeitraumDialog.html", "ZMV6105_1.html", "14-ZMVFormZeitraumDialog.html", "ZMV6205_1.html",
    "15-ZMVFormZeitraumDialog.html", "ZMV31004_1.html", "16-ZMVFormZeitraumDialog.html", "ZMV31508_1.html",
    "17-ZMVENTGELT1ZeitrDlg.html", "EEL112221_1.html", "EEL112221_2.html", "EEL112221_3.html", "EEL112221_4.html",
    "18-ZMVENTGELT4ZeitrDlg.html", "EEL174121_1.html", "EEL174121_2.html", "19-ZMVENTGELT5ZeitrDlg.html",
    "EEL174221_1.html", "EEL174221_2.html", "20-ZMVFormZeitraumDialog.html", "ZMV141621_1.html",
    "21-ZMVFormZeitraumDialog.html", "ZMV2103_1.html", "ZMV2103_2.html", "ZMV2103_3.html", "ZMV2103_4.html",
    "23-ZMVFormZeitraumDialog.html", "ZMV2105_1.html", "ZMV2105_2.html", "ZMV2105_3.html", "ZMV2105_4.html",
    "24-ZMVFormZeitraumDialog.html", "ZMV21051_1.html", "ZMV21051_2.html", "ZMV21051_3.html",
    "25-ZMVFormZeitraumDialog.html", "ZMV2305_1.html", "26-ZMVFormZeitraumDialog.html", "ZMV2905_1.html",
    "ZMV2905_2.html", "27-ZMVFormZeitraumDialog.html", "ZMV3904_1.html",
    // The child-care certificate refreshes without a dialog (its pages 2
    // and 3 have nothing to show), the maternity-pay certificate confirms
    // its protection period.
    "EEL120221_1.html", "EEL120221_4.html", "28-ZMVENTGELT3ZeitrDlg.html", "EEL130321_1.html", "EEL130321_2.html",
    "EEL130321_3.html", "EEL130321_4.html", "29-ZMVFormZeitraumDialog.html", "ZMV1303_1.html", "ZMV1303_2.html",
    "30-ZMVMessDialog.html", "31-AskMonatDlg.html", "32-ZMVMessDialog.html", "Meldecenter-Bereitgestellt.html",
    "Meldecenter-Aufgegeben.html", "33-ZMVMeldOptDlg.html", "34-ZMVBestandsManagerDlg.html",
    "35-ZMVENTGELT1ZeitrDlg.html", "36-ZMVENTGELT2ZeitrDlg.html", "37-ZMVNeuDlg.html", "38-ZMVVorschlagslisteDlg.html",
    // Sabine Berger's tax forms (client 1002), the bank notices before and
    // after the account choice, then the stock of 1002.
    "ST51017_1.html", "ST51117_1.html", "ST51317_1.html", "ST51217_1.html", "39-ZMVPersonBankAuswahlDlg.html",
    "ST51217_1-2.html", "40-CTFAmtAuswahlDlg.html", "ST51817_1.html", "41-ZMVFirmenBankAuswahlDlg.html",
    "ST51817_1-2.html", "42-CTFAmtAuswahlDlg.html",
    // Her registration questionnaire, its seven pages; its window's bar
    // with the "Elster" menu over page 1, and the ELSTER order it made.
    "ST52817_1.html", "ST52817_2.html", "ST52817_3.html", "ST52817_4.html", "ST52817_5.html", "ST52817_6.html",
    "ST52817_7.html", "43-ZMVReligionAuswahlDlg.html", "ST52817_1-Elster.html", "ELSTER-Auftrag-1002.html", "44-ZMVBestandsManagerDlg.html",
    // The partnership's declarations (client 1003): the 502 form with its
    // partners on page 4, printed with two insert sheets; the 526 form,
    // printed with an Anlage FB per partner; then its stock.
    "ST50217_1.html", "ST50217_2.html", "ST50217_3.html", "ST50217_4.html", "539_15-1_1.html", "539_15-1_2.html",
    "539_15-2_1.html", "539_15-2_2.html", "ST52617_1.html", "ST52617_2.html", "AnlageFB2017-1_1.html",
    "AnlageFB2017-1_2.html", "AnlageFB2017-2_1.html", "AnlageFB2017-2_2.html", "AnlageFB2017-3_1.html",
    "AnlageFB2017-3_2.html", "AnlageFB2017-4_1.html", "AnlageFB2017-4_2.html", "AnlageFB2017-5_1.html",
    "AnlageFB2017-5_2.html", "AnlageFB2017-6_1.html", "AnlageFB2017-6_2.html", "AnlageFB2017-7_1.html",
    "AnlageFB2017-7_2.html", "47-ZMVBestandsManagerDlg.html"};

// The pages the index links, in its order.
std::vector<std::string> GelisteteSeiten(const std::string& index) {
  std::vector<std::string> dateien;
  static const std::regex eintrag("<li><a href=\"([^\"]+)\">");
  for (auto it = std::sregex_iterator(index.begin(), index.end(), eintrag); it != std::sregex_iterator(); ++it)
    dateien.push_back((*it)[1]);
  return dateien;
}

TEST_F(DemoLaufSeiten, TheFolderHoldsThisRunsPagesAndTheIndexListsThemInOrder) {
  const std::string index = testsupport::ReadFile(Html() / "index.html");
  std::vector<std::string> gelistet;
  for (const std::string& datei : GelisteteSeiten(index)) gelistet.push_back(testsupport::OhneFormularnummer(datei));
  EXPECT_EQ(gelistet, kSeitenDesZweitenLaufs) << index;
  // A page of an earlier run does not stay; another file does.
  std::set<std::string> imOrdner;
  for (const auto& e : fs::directory_iterator(Html()))
    imOrdner.insert(testsupport::OhneFormularnummer(e.path().filename().string()));
  std::set<std::string> erwartet(kSeitenDesZweitenLaufs.begin(), kSeitenDesZweitenLaufs.end());
  erwartet.insert({"index.html", "notiz.txt"});
  EXPECT_EQ(imOrdner, erwartet);
  EXPECT_NE(Zweiter().out.find("149 Seiten gezeichnet (html/index.html)."), std::string::npos) << Zweiter().out;
}

// Each line says what the page shows: form, number, employee, period and
// page; a dialog the step it belongs to.
TEST_F(DemoLaufSeiten, EachIndexLineSaysWhatItsPageShows) {
  const std::string index = testsupport::ReadFile(Html() / "index.html");
  EXPECT_TRUE(std::regex_search(index, std::regex("EEL110121-(\\d+)_1-lesen\\.html</a> – Formular „Entgeltbescheinigung KV "
                                                  "bei Krankengeld“ Nr\\. \\1, Schmidt, Anna, 03\\.2021, Seite 1 "
                                                  "„Allgemeine Angaben“ \\(nur lesen\\)</li>")))
      << index;
  EXPECT_NE(index.find("ZMVBestandsManagerDlg.html</a> – Dialog ZMVBestandsManagerDlg „Bestandsmanager Formulare“ – "
                       "Bestandsmanager (Arbeitsschritt 2002)</li>"),
            std::string::npos)
      << index;
}

// Every text/background pair of every page reaches 4.5:1; the form's pages:
// every label fits, the legend stands under each.
TEST_F(DemoLaufSeiten, EveryPageReachesTheContrastAndEachFormPageHasItsLegend) {
  for (const std::string& name : GelisteteSeiten(testsupport::ReadFile(Html() / "index.html"))) {
    const std::string seite = testsupport::ReadFile(Html() / name);
    const auto paare = testsupport::HtmlFarbpaare(seite);
    EXPECT_FALSE(paare.empty()) << name;
    for (const auto& p : paare) EXPECT_GE(p.kontrast, 4.5) << name << " " << p.text;
    if (name.rfind("EEL", 0) == 0) {
      EXPECT_EQ(seite.find("title="), std::string::npos) << name;
      EXPECT_NE(seite.find("<h2>Farben der Felder</h2>"), std::string::npos) << name;
    }
  }
}

// No page of either run and no result line names a file of the data folder
// by the machine's path: the lines name it relative to the data folder. (A
// folder the options dialog holds is the value of its input, as set.)
TEST_F(DemoLaufSeiten, NoPageAndNoResultLineShowsTheMachinesPathOfTheDataFolder) {
  const std::string maschine = Ordner().Path().string();
  static const std::regex eingabe("^<div id=\"i\\d+\" class=\"(edit|number|amount|amountnull|date|combo)[ \"]");
  for (const fs::path& html : {HtmlNachErstem(), Html()})
    for (const auto& e : fs::directory_iterator(html)) {
      if (e.path().extension() != ".html") continue;
      const std::string seite = testsupport::ReadFile(e.path());
      for (size_t p = seite.find(maschine); p != std::string::npos; p = seite.find(maschine, p + 1)) {
        const size_t tag = seite.rfind('<', p);
        const std::string element = seite.substr(tag, std::min<size_t>(p - tag + maschine.size() + 40, 300));
        EXPECT_TRUE(std::regex_search(element, eingabe)) << e.path().filename() << ": " << element;
      }
    }
  for (const Hostlauf* lauf : {&Erster(), &Zweiter()}) {
    const size_t ergebnis = lauf->out.rfind("Ergebnis: ");
    ASSERT_NE(ergebnis, std::string::npos) << lauf->out;
    const std::string zeile = lauf->out.substr(ergebnis, lauf->out.find('\n', ergebnis) - ergebnis);
    EXPECT_EQ(zeile.find(maschine), std::string::npos) << zeile;
    EXPECT_NE(zeile.find("Meldedatei geschrieben: dfue/"), std::string::npos) << zeile;
  }
}

// The month dialog's question wraps and is whole.
TEST_F(DemoLaufSeiten, TheMonthDialogsQuestionWrapsAndIsWhole) {
  const std::string monat = testsupport::ReadFile(Html() / "04-AskMonatDlg.html");
  EXPECT_NE(monat.find("<div id=\"i10612\" class=\"date\" style=\"left:140px;top:80px;width:80px;height:20px;"),
            std::string::npos)
      << monat;
  EXPECT_NE(monat.find("white-space:pre-wrap\">Bitte geben Sie den Monat an, in dem die Meldung bereitgestellt werden "
                       "soll. Dies ist i.d.R. der aktuelle Monat.</div>"),
            std::string::npos)
      << monat;
}

// An answer file the host cannot read ends the run before anything is
// done.
TEST_F(DemoLauf, AnAnswerFileTheHostCannotReadEndsTheRunBeforeAnythingIsDone) {
  testsupport::WriteFile(Ordner().Path() / "falsche-antworten.txt", "ZMVMessDialog vielleicht\n");
  const Hostlauf falsch =
      Starte("--data " + Ordner().File("leer") + " --antworten " + Ordner().File("falsche-antworten.txt"), "falsch");
  EXPECT_NE(falsch.rc, 0);
  EXPECT_NE((falsch.out + falsch.err).find("Zeile 1: keine Antwort"), std::string::npos) << falsch.out << falsch.err;
  EXPECT_FALSE(fs::exists(Ordner().Path() / "leer"));
}

}  // namespace
