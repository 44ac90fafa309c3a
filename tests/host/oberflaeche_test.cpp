#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include <regex>
#include <set>
#include <utility>
#include <vector>

#include "hostdienst/uimodul.h"
#include "support/fehlzeitformulare.h"
#include "support/htmlkontrast.h"
#include "support/testsupport.h"

namespace {

TEST(Oberflaechenmodul, LoadsThroughItsProtocol) {
  host::OberflaechenModul modul;
  std::string fehler;
  EXPECT_FALSE(modul.Load("/nicht/vorhanden.so", fehler));
  EXPECT_FALSE(fehler.empty());
  ASSERT_TRUE(modul.Load(std::string(KZMV_LIBRARY_DIR) + "/libkzmv.so", fehler) == false);
  EXPECT_NE(fehler.find("Modulprotokoll fehlt"), std::string::npos) << fehler;
  ASSERT_TRUE(modul.Load(std::string(KZMV_LIBRARY_DIR) + "/libuzmv.so", fehler)) << fehler;
  EXPECT_EQ(modul.GetProjektName(), "ZMV");
  EXPECT_EQ(modul.GetNumAttributes(), 0);
  TModulDll* app = modul.Start();
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(modul.Start(), app);
  modul.Unload();
}

std::string Lauf(const testsupport::TempDir& dir, const std::string& antworten, const std::string& ausgabe) {
  testsupport::WriteFile(dir.Path() / "antworten.txt", antworten);
  const std::string cmd = "KZMV_NOW=2021-04-20 " + std::string(KZMV_BINARY_DIR) + "/zmvhost --data " +
                          dir.File("data") + " --antworten " + dir.File("antworten.txt") + " > " + dir.File(ausgabe);
  EXPECT_EQ(std::system(cmd.c_str()), 0);
  return testsupport::ReadFile(dir.File(ausgabe));
}

TEST(Host, ListsTheModuleAndShowsAndDrawsTheDialogsOfAProvidingRun) {
  testsupport::TempDir dir;
  // The road continues and gives the month; the summary of the
  // cancellation in the message centre is confirmed (its month question
  // takes the message's month by default); the closing providing run
  // continues, its month dialog is cancelled by default. (On the first run
  // the employment certificate's window takes the first two answers.)
  const std::string antworten =
      "# continue, the month, the cancellation's summary, then continue the closing run\n"
      "ZMVMessDialog Fortsetzen\nAskMonatDlg OK\nZMVMessDialog OK\nZMVMessDialog OK\n";
  const std::string erster = Lauf(dir, antworten, "erster.txt");
  // The first run's survey window: its company and period choice proposes
  // the form's client, opens the client's survey master data and confirms
  // the form's own quarter, which the open payroll of March refuses; then
  // the orders' master-data summary is shown and cancelled.
  size_t stelle = erster.find("  Firma und Zeitraum wählen (Befehl 61021):\n");
  EXPECT_NE(stelle, std::string::npos) << erster;
  for (const char* zeile :
       {"Dialog ZMVFAAuswahlDlg: \"Mandantenauswahl\"\n", "-ZMVFAAuswahlDlg.html\n",
        "  Antwort (Vorgabe der Erhebung): OK 10011=2021 10171=2. Quartal\n",
        "Dialog ZMVFAStamdatDlg: \"Vorbelegung Verdiensterhebung\"\n", "  [10161] Muster Metallbau GmbH\n",
        "-ZMVFAStamdatDlg.html\n  Antwort (Vorgabe): Abbrechen\n",
        "[] Die Verdiensterhebung kann nicht erstellt werden, da der Arbeitnehmer \"1 Schmidt, Anna\" im gewählten "
        "Zeitraum nicht abgerechnet ist.\nBitte wählen Sie einen anderen Zeitraum!\n",
        "  nach der Auswahl: Berichtspflichtiger und Ansprechpartner - 6.2021 [ID:4621]\n",
        "  Stammdaten der Erhebungsaufträge (Befehl 61022):\nDialog EStatStammdatDlg: \"Stammdaten - eSTATISTIK.core\"\n",
        "Berichtspflichtiger:\r\n===============\r\n\r\nMuster Metallbau GmbH\r\n",
        "-EStatStammdatDlg.html\n  Antwort (Vorgabe): Abbrechen\n", "  Protokoll der Auftragserstellung:\n"}) {
    stelle = stelle == std::string::npos ? stelle : erster.find(zeile, stelle);
    EXPECT_NE(stelle, std::string::npos) << zeile << "\n" << erster;
  }
  // A page of an earlier run does not stay; another file does.
  const std::filesystem::path html = dir.Path() / "data" / "html";
  testsupport::WriteFile(html / "09-Alt.html", "alt");
  testsupport::WriteFile(html / "notiz.txt", "bleibt");
  const std::string out = Lauf(dir, antworten, "out.txt");
  for (const char* zeile : {
           "(Projekt ZMV, 0 Attribute)\n",
           "Projekt geladen: 0\n",
           "Menü \"Menü\" (20 Einträge):\n",
           "  61026  Bescheinigung erstellen – Bescheinigung erstellen\n",
           // Without a window the form window's commands are nobody's.
           "Befehlsleiste (20 Schaltflächen, gesperrte in Klammern): 61000 61001 (57603) (61020) (61002) ",
           // The provided form's window handles them: print and its four
           // pages enabled, the rest as its state handler says.
           "Befehlsleiste mit offenem Formular (20 Schaltflächen, gesperrte in Klammern): 61000 61001 57603 61020 "
           "61002 61003 61004 61005 (61006) ",
           "  2010  Bescheinigungen EEL  korvane://ZMV?mandant=1001\n",
           "Dialog ZMVMessDialog: \"ZMV Meldewesen\"\n  [10210] Datenübermittlung Entgeltbescheinigung\n",
           "  [10207] Fortsetzen\n",
           "Für folgende Formulare werden Meldungen erstellt:",
           "Dialog AskMonatDlg: \"Meldemonat\"\n",
           "04-AskMonatDlg.html\n  Antwort: OK\n",
           // The refresh of the road's certificate asks its absence first,
           // the stored one given: the run refreshes it.
           "Dialog ZMVENTGELT1ZeitrDlg: \"Entgeltbescheinigung\"\n",
           "  [10361] 01.03.2021\n",
           "  [10365] 14.04.2021\n",
           "01-ZMVENTGELT1ZeitrDlg.html\n  Antwort (Vorgabe der Aktualisierung): Aktualisieren\n",
           // Each check-box form's refresh confirms its period.
           "07-ZMVFormZeitraumDialog.html\n  Antwort (Vorgabe der Aktualisierung): Aktualisieren\n",
           "Formularfenster: Allgemeine Angaben - Schmidt, Anna - 3.2021 [ID:110121]\n",
           "Formularseite 4 \"Ansprechpartner und Absender\": ",
           // The payroll's link asks the certificate of the road's absence
           // in the creation's dialog, on the absence given; confirmed, it is
           // refused: the first run made the absence's certificate.
           "Entgeltbescheinigung aus einer Fehlzeit (Verknüpfung der Lohnabrechnung):\nDialog ZMVENTGELT1ZeitrDlg: "
           "\"Entgeltbescheinigung\"\n",
           "  [10612] 02.2021\n",
           "34-ZMVENTGELT1ZeitrDlg.html\n  Antwort (Vorgabe der Verknüpfung): OK\n[] Eine Entgeltbescheinigung mit "
           "diesem Beginndatum wurde für diesen Arbeitnehmer bereits angelegt.\n  kein Formular erstellt\n",
           // The road's window chooses its employee and period; unanswered,
           // the run cancels and the certificate stays as it is.
           "Arbeitnehmer und Zeitraum zuordnen (Befehl 61018):\nDialog ZMVSammelErstellungDialog: \"Daten zuordnen "
           "(Arbeitnehmer)\"\n",
           "02-ZMVSammelErstellungDialog.html\n  Antwort (Vorgabe): Abbrechen\n",
           // The payroll's proposals of March 2021 from the new-form dialog.
           "Dialog ZMVVorschlagslisteDlg: \"Vorschlagsliste EEL\"\n",
           "36-ZMVVorschlagslisteDlg.html\n  Antwort (Vorgabe): Abbrechen\n",
       })
    EXPECT_NE(out.find(zeile), std::string::npos) << zeile << "\n" << out;

  // The folder holds this run's pages, the index lists them in order.
  const std::vector<std::string> seiten = {
      // The employment certificates of Thomas Becker, Sophie Keller and
      // Markus Wolf, provided on the first run.
      "BEA212121_1-lesen.html",         "BEA212121_2-lesen.html",  "BEA212121_3-lesen.html",
      "BEA212121_4-lesen.html",         "BEA212121_5-lesen.html",  "BEA222221_1-lesen.html",
      "BEA222221_2-lesen.html",         "BEA222221_3-lesen.html",  "BEA222221_4-lesen.html",
      "BEA222221_5-lesen.html",         "BEA232321_1-lesen.html",  "BEA232321_2-lesen.html",
      "01-ZMVENTGELT1ZeitrDlg.html",    "EEL110121_1.html",        "02-ZMVSammelErstellungDialog.html",
      "03-ZMVMessDialog.html",
      "04-AskMonatDlg.html",            "05-AskMonatDlg.html",     "06-ZMVMessDialog.html",
      // The survey form as its order was sent.
      "Meldecenter-Storno.html",        "VER4607_1-lesen.html",    "VER4607_2-lesen.html",
      "VER4607_3-lesen.html",           "EEL110121_1-lesen.html",  "EEL110121_2-lesen.html",
      "EEL110121_3-lesen.html",         "EEL110121_4-lesen.html",  "07-ZMVFormZeitraumDialog.html",
      "ZMV1105_1.html",                 "08-ZMVFormZeitraumDialog.html", "ZMV1203_1.html",
      "09-ZMVFormZeitraumDialog.html",  "ZMV1503_1.html",          "10-ZMVFormZeitraumDialog.html",
      "ZMV3303_1.html",                 "11-ZMVFormZeitraumDialog.html", "ZMV3403_1.html",
      "12-ZMVFormZeitraumDialog.html",  "ZMV4104_1.html",          "13-ZMVFormZeitraumDialog.html",
      "ZMV6105_1.html",                 "14-ZMVFormZeitraumDialog.html", "ZMV6205_1.html",
      "15-ZMVFormZeitraumDialog.html",  "ZMV31004_1.html",         "16-ZMVFormZeitraumDialog.html",
      "ZMV31508_1.html",                "17-ZMVENTGELT1ZeitrDlg.html", "EEL112221_1.html",
      "EEL112221_2.html",               "EEL112221_3.html",        "EEL112221_4.html",
      "18-ZMVENTGELT4ZeitrDlg.html",    "EEL174121_1.html",        "EEL174121_2.html",
      "19-ZMVENTGELT5ZeitrDlg.html",    "EEL174221_1.html",        "EEL174221_2.html",
      "20-ZMVFormZeitraumDialog.html",  "ZMV141621_1.html",
      "21-ZMVFormZeitraumDialog.html",  "ZMV2103_1.html",          "ZMV2103_2.html",
      "ZMV2103_3.html",                 "ZMV2103_4.html",          "22-ZMVFormZeitraumDialog.html",
      "ZMV2105_1.html",                 "ZMV2105_2.html",          "ZMV2105_3.html",
      "ZMV2105_4.html",                 "23-ZMVFormZeitraumDialog.html", "ZMV21051_1.html",
      "ZMV21051_2.html",                "ZMV21051_3.html",         "24-ZMVFormZeitraumDialog.html",
      "ZMV2305_1.html",                 "25-ZMVFormZeitraumDialog.html", "ZMV2905_1.html",
      "ZMV2905_2.html",                 "26-ZMVFormZeitraumDialog.html", "ZMV3904_1.html",
      // The child-care certificate refreshes without a dialog (its pages 2
      // and 3 have nothing to show), the maternity-pay certificate confirms
      // its protection period.
      "EEL120221_1.html",               "EEL120221_4.html",               "27-ZMVENTGELT3ZeitrDlg.html", "EEL130321_1.html",
      "EEL130321_2.html",               "EEL130321_3.html",        "EEL130321_4.html",
      "28-ZMVFormZeitraumDialog.html",  "ZMV1303_1.html",          "ZMV1303_2.html",
      "29-ZMVMessDialog.html",          "30-AskMonatDlg.html",     "31-ZMVMessDialog.html",
      "Meldecenter-Bereitgestellt.html", "Meldecenter-Aufgegeben.html", "32-ZMVMeldOptDlg.html",
      "33-ZMVBestandsManagerDlg.html",  "34-ZMVENTGELT1ZeitrDlg.html", "35-ZMVNeuDlg.html",
      "36-ZMVVorschlagslisteDlg.html",
      // Sabine Berger's tax forms (client 1002), the bank notices before and
      // after the account choice, then the stock of 1002.
      "ST51017_1.html",                 "ST51117_1.html",          "ST51317_1.html",
      "ST51217_1.html",                 "37-ZMVPersonBankAuswahlDlg.html", "ST51217_1-2.html",
      "38-CTFAmtAuswahlDlg.html",       "ST51817_1.html",          "39-ZMVFirmenBankAuswahlDlg.html",
      "ST51817_1-2.html",               "40-CTFAmtAuswahlDlg.html",
      // Her registration questionnaire, its seven pages; its window's bar
      // with the "Elster" menu over page 1, and the ELSTER order it made.
      "ST52817_1.html",                 "ST52817_2.html",          "ST52817_3.html",
      "ST52817_4.html",                 "ST52817_5.html",          "ST52817_6.html",
      "ST52817_7.html",                 "ST52817_1-Elster.html",   "ELSTER-Auftrag-1002.html",
      "41-ZMVBestandsManagerDlg.html",
      // The partnership's declarations (client 1003): the 502 form with its
      // partners on page 4, printed with two insert sheets; the 526 form,
      // printed with an Anlage FB per partner; then its stock.
      "ST50217_1.html",                 "ST50217_2.html",          "ST50217_3.html",
      "ST50217_4.html",                 "539_15-1_1.html",         "539_15-1_2.html",
      "539_15-2_1.html",                "539_15-2_2.html",         "ST52617_1.html",
      "ST52617_2.html",                 "AnlageFB2017-1_1.html",   "AnlageFB2017-1_2.html",
      "AnlageFB2017-2_1.html",          "AnlageFB2017-2_2.html",   "AnlageFB2017-3_1.html",
      "AnlageFB2017-3_2.html",          "AnlageFB2017-4_1.html",   "AnlageFB2017-4_2.html",
      "AnlageFB2017-5_1.html",          "AnlageFB2017-5_2.html",   "AnlageFB2017-6_1.html",
      "AnlageFB2017-6_2.html",          "AnlageFB2017-7_1.html",   "AnlageFB2017-7_2.html",
      "44-ZMVBestandsManagerDlg.html"};
  const std::string index = testsupport::ReadFile(html / "index.html");
  std::vector<std::string> gelistet, dateien;
  const std::regex eintrag("<li><a href=\"([^\"]+)\">");
  for (auto it = std::sregex_iterator(index.begin(), index.end(), eintrag); it != std::sregex_iterator(); ++it) {
    dateien.push_back((*it)[1]);
    gelistet.push_back(testsupport::OhneFormularnummer((*it)[1]));
  }
  EXPECT_EQ(gelistet, seiten) << index;
  // Each line says what the page shows: form, number, employee, period and
  // page; a dialog the step it belongs to.
  EXPECT_TRUE(std::regex_search(index, std::regex("EEL110121-(\\d+)_1-lesen\\.html</a> – Formular „Entgeltbescheinigung KV "
                                                  "bei Krankengeld“ Nr\\. \\1, Schmidt, Anna, 03\\.2021, Seite 1 "
                                                  "„Allgemeine Angaben“ \\(nur lesen\\)</li>")))
      << index;
  EXPECT_NE(index.find("ZMVBestandsManagerDlg.html</a> – Dialog ZMVBestandsManagerDlg „Bestandsmanager Formulare“ – "
                       "Bestandsmanager (Arbeitsschritt 2002)</li>"),
            std::string::npos)
      << index;
  std::set<std::string> imOrdner;
  for (const auto& e : std::filesystem::directory_iterator(html))
    imOrdner.insert(testsupport::OhneFormularnummer(e.path().filename().string()));
  std::set<std::string> erwartet(seiten.begin(), seiten.end());
  erwartet.insert({"index.html", "notiz.txt"});
  EXPECT_EQ(imOrdner, erwartet);
  EXPECT_NE(out.find("147 Seiten gezeichnet (html/index.html)."), std::string::npos) << out;
  // The questionnaire's ELSTER order through its window's "Elster" menu:
  // the bar with the menu, the stored order's head and attributes (the
  // second run's replaced the first's), its document filed and checked,
  // the link the host received for its order viewer.
  for (const char* zeile :
       {" 61204 „Elster“ [ 61205 61206 ] ",
        "  Elsterauftrag generieren (Befehl 61205):\n  ELSTER-Auftrag ",
        " „ElsterFSE“: Auftragsformular 1001, Projekt 20, Jahr 2017, Status 1, Auftraggeber DEMO, Auftragsdatum "
        "01.01.2017 00:00:00\n    1026 Art des Fragebogens: EUn\n    1030 Absender: Steuerberatung Krüger & Partner "
        "Steuerberatungsgesellschaft\n",
        "    11017 Steuernummer: 2781508150\n",
        "  Link an den Host: korvane-net://Korvane/App/Global/Elster/ElsterViewer?mandant=1002?projekt=ZMV-2017?jahr="
        "2017?userName=DEMO#Initialize\n"})
    EXPECT_NE(out.find(zeile), std::string::npos) << zeile << "\n" << out;
  const std::regex elster("ELSTER-Dokument des Auftrags: (\\S+/elster/FsE_EUn-1002-Auftrag\\d+\\.xml) \\((\\d+) Bytes\\)\n"
                          "  Schemaprüfung \\(elster/schemata/FsE_EUn_201601\\.xsd\\): gültig\n");
  std::smatch treffer;
  ASSERT_TRUE(std::regex_search(out, treffer, elster)) << out;
  const std::string dokument = testsupport::ReadFile(std::string(treffer[1]));
  EXPECT_EQ(std::to_string(dokument.size()), std::string(treffer[2]));
  EXPECT_NE(dokument.find("<GewerbeArt>Architekturbüro für Wohn- und Gewerbebauten</GewerbeArt>"), std::string::npos);
  const std::string auftrag = testsupport::ReadFile(html / "ELSTER-Auftrag-1002.html");
  for (const char* zeile : {"<tr><th>Steuernummer</th><td>2781508150</td></tr>",
                            "<tr><th>Finanzamtsnummer</th><td>1127</td></tr>", "Schemaprüfung: gültig",
                            "?projekt=ZMV-2017?jahr=2017?userName=DEMO#Initialize</p>"})
    EXPECT_NE(auftrag.find(zeile), std::string::npos) << zeile << "\n" << auftrag;
  const std::string leiste = testsupport::ReadFile(testsupport::Formularseite(html, "ST52817_1-Elster.html"));
  EXPECT_NE(leiste.find("<details class=\"popup\" open><summary>Elster</summary><span class=\"knopf\">Elsterauftrag "
                        "generieren</span><span class=\"knopf\">Aufträge anzeigen</span></details>"),
            std::string::npos)
      << leiste;

  // Every text/background pair of every page reaches 4.5:1.
  for (const std::string& name : dateien) {
    const std::string seite = testsupport::ReadFile(html / name);
    const auto paare = testsupport::HtmlFarbpaare(seite);
    EXPECT_FALSE(paare.empty()) << name;
    for (const auto& p : paare) EXPECT_GE(p.kontrast, 4.5) << name << " " << p.text;
    // The form's pages: every label fits, the legend stands under each.
    if (name.rfind("EEL", 0) == 0) {
      EXPECT_EQ(seite.find("title="), std::string::npos) << name;
      EXPECT_NE(seite.find("<h2>Farben der Felder</h2>"), std::string::npos) << name;
    }
  }
  // The proposal list of March 2021 is empty: Anna Schmidt's sick leave,
  // proposed there, has its certificate from the payroll's link before.
  const std::string vorschlaege = testsupport::ReadFile(html / "36-ZMVVorschlagslisteDlg.html");
  EXPECT_NE(vorschlaege.find("<thead><tr><th>AN-Nr.</th><th>AN Name</th><th>Formular</th><th>FZ von</th><th>FZ "
                             "bis</th></tr></thead>\n<tbody>\n</tbody>"),
            std::string::npos)
      << vorschlaege;
  // The stock of stored forms, sorted by name: the employment certificate
  // of Thomas Becker before Anna Schmidt's forms.
  const std::string bestand = testsupport::ReadFile(html / "33-ZMVBestandsManagerDlg.html");
  EXPECT_NE(bestand.find("Bestandsmanager Formulare"), std::string::npos);
  const size_t becker = bestand.find("Becker, Thomas"), schmidt = bestand.find("Schmidt, Anna");
  EXPECT_NE(becker, std::string::npos);
  EXPECT_NE(schmidt, std::string::npos);
  EXPECT_LT(becker, schmidt);
  // The message dialog's overview: the rows a clerk decides on.
  const std::string dialog = testsupport::ReadFile(html / "03-ZMVMessDialog.html");
  // One row per certificate with employee, form and period, under the
  // heading of its result; client and sending office above; no rulers.
  EXPECT_NE(dialog.find("<thead><tr><th>Arbeitnehmer</th><th>Formular</th><th>Zeitraum</th></tr></thead>"),
            std::string::npos)
      << dialog;
  for (const char* zeile : {"Betriebsnummer: 87654322", "<td>Für folgende Formulare werden Meldungen erstellt:</td>",
                            "<td>Schmidt, Anna (Nr. 1, Vers. Nr.: 12150385S010)</td><td>Entgeltbescheinigung KV bei "
                            "Krankengeld</td><td>03.2021</td>"})
    EXPECT_NE(dialog.find(zeile), std::string::npos) << zeile << "\n" << dialog;
  EXPECT_EQ(dialog.find("==="), std::string::npos) << dialog;
  // The editable window's page 1 and the read-only copy's: the copy's items
  // are disabled, the editable one's are not all.
  const std::string bearbeitbar = testsupport::ReadFile(testsupport::Formularseite(html, "EEL110121_1.html"));
  const std::string lesen = testsupport::ReadFile(testsupport::Formularseite(html, "EEL110121_1-lesen.html"));
  EXPECT_NE(bearbeitbar.find("class=\"date\""), std::string::npos);
  EXPECT_EQ(lesen.find("class=\"date\""), std::string::npos);
  EXPECT_NE(lesen.find("class=\"date aus\""), std::string::npos);
  // Page 1 says why "Brutto Monatlich" is empty.
  EXPECT_NE(bearbeitbar.find("Brutto Monatlich (Abschnitt 1.2), während des Leistungsbezugs: leer, kein Entgelt gezahlt"),
            std::string::npos);
  // The pages of the demo certificate show its stored values.
  const std::string seite = testsupport::ReadFile(testsupport::Formularseite(html, "EEL110121_2-lesen.html"));
  EXPECT_NE(seite.find(">3250,00</div>"), std::string::npos) << seite;
  EXPECT_NE(seite.find("&#9745; Festes Monatsentgelt"), std::string::npos) << seite;
  EXPECT_NE(seite.find("&#9744; Stundenlohn"), std::string::npos) << seite;
  // Page 1 as the calculation left it: no work on the first day, the last
  // working day from the absence, no monthly gross and so no feedback.
  const std::string seite1 = testsupport::ReadFile(testsupport::Formularseite(dir.Path() / "data" / "html", "EEL110121_1.html"));
  EXPECT_NE(seite1.find("&#9745; Am ersten Tag der Arbeitsunfähigkeit wurde nicht mehr gearbeitet"),
            std::string::npos)
      << seite1;
  EXPECT_NE(seite1.find("&#9744; Am ersten Tag der Arbeitsunfähigkeit wurde noch gearbeitet"), std::string::npos);
  EXPECT_NE(seite1.find(">26.02.2021</div>"), std::string::npos);
  EXPECT_NE(seite1.find("&#9744; Rückmeldung des Leistungsträgers gewünscht"), std::string::npos);
  // Each form with exclusive check boxes: its first box ticked, then the
  // partner, which unticked the first.
  EXPECT_NE(out.find("  Klick auf 1332: 1334 nicht angehakt, 1332 angehakt\n"), std::string::npos) << out;
  // A form whose boxes exclude none: both stay ticked.
  EXPECT_NE(out.find("[ID:4104]\n"), std::string::npos) << out;
  EXPECT_NE(out.find("  Klick auf 1024: 1023 angehakt, 1024 angehakt\n"), std::string::npos) << out;
  const std::string paare = testsupport::ReadFile(testsupport::Formularseite(dir.Path() / "data" / "html", "ZMV1105_1.html"));
  EXPECT_TRUE(std::regex_search(paare, std::regex("id=\"i1332\"[^>]*>&#9745; nein</div>"))) << paare;
  EXPECT_TRUE(std::regex_search(paare, std::regex("id=\"i1334\"[^>]*>&#9744; ja</div>"))) << paare;
  EXPECT_NE(paare.find("Grund der Aufhebung: Schlüssel 05"), std::string::npos) << paare;
  for (const char* datei : {"ZMV1203_1.html", "ZMV1503_1.html", "ZMV3303_1.html", "ZMV3403_1.html", "ZMV6105_1.html",
                            "ZMV6205_1.html", "ZMV31508_1.html"})
    EXPECT_TRUE(std::filesystem::exists(testsupport::Formularseite(dir.Path() / "data" / "html", datei))) << datei;
  // The road's certificate: the insurer found at the absence, the one-off
  // payments of twelve months and the client's contact person.
  EXPECT_NE(seite1.find(">AOK Nordwest</div>"), std::string::npos) << seite1;
  EXPECT_NE(seite1.find(">Kopenhagener Straße 1</div>"), std::string::npos) << seite1;
  const std::string seite2 = testsupport::ReadFile(testsupport::Formularseite(html, "EEL110121_2-lesen.html"));
  EXPECT_TRUE(std::regex_search(seite2, std::regex("id=\"i1387\"[^>]*>1625,00</div>"))) << seite2;
  EXPECT_TRUE(std::regex_search(seite2, std::regex("id=\"i1660\"[^>]*>1625,00</div>"))) << seite2;
  const std::string seite4 = testsupport::ReadFile(testsupport::Formularseite(html, "EEL110121_4-lesen.html"));
  EXPECT_TRUE(std::regex_search(seite4, std::regex("id=\"i8010\"[^>]*>Frau</div>"))) << seite4;
  // The accident insurance's certificate of Jürgen Weber: refreshed, the
  // overtime table chosen; the DGUV as receiver, the accident data locked,
  // the hours of February and three overtime rows, the attribute boxes.
  EXPECT_NE(out.find("  Klick auf 1798: Stunden 164,50, Mehrarbeit 4,50 / 6,00 / 3,00\n"), std::string::npos) << out;
  const std::string uv1 = testsupport::ReadFile(testsupport::Formularseite(html, "EEL112221_1.html"));
  EXPECT_TRUE(std::regex_search(uv1, std::regex("id=\"i1101\"[^>]*>22672327</div>"))) << uv1;
  EXPECT_NE(uv1.find("An die Deutsche gesetzliche"), std::string::npos) << uv1;
  const std::string uv2 = testsupport::ReadFile(testsupport::Formularseite(html, "EEL112221_2.html"));
  // The gross pay from its definition is Jürgen Weber's, not that of the
  // employee whose form the payroll data served before.
  for (const char* wert : {">4120,50</div>", ">164,50</div>", ">4,50</div>", ">6,00</div>", ">3,00</div>", ">01.12.2020</div>",
                           "&#9745; Bezahlte Mehrarbeitsstunden", "&#9745; Stundenlohn"})
    EXPECT_NE(uv2.find(wert), std::string::npos) << wert;
  const std::string uv3 = testsupport::ReadFile(testsupport::Formularseite(html, "EEL112221_3.html"));
  EXPECT_TRUE(std::regex_search(uv3, std::regex("id=\"i1421\" class=\"edit aus\"[^>]*>UV-2021-00815</div>")))
      << uv3;
  EXPECT_TRUE(std::regex_search(uv3, std::regex("id=\"i1410\" class=\"date aus\"[^>]*>14.01.2021</div>")))
      << uv3;
  const std::string uv4 = testsupport::ReadFile(testsupport::Formularseite(html, "EEL112221_4.html"));
  for (const char* box : {"&#9745; Ausbildungsverhältnis: nein", "&#9745; Rechtskreis der Betriebsstätte West"})
    EXPECT_NE(uv4.find(box), std::string::npos) << box;
  // Anna Schmidt's request for prior incapacity periods: the incapacity
  // from 01.03.2021, reason 1501 and the two prior incapacities of the walk,
  // the latest first; her block and the contact person on page 2. The
  // request about the end of the benefit and the release form likewise.
  const std::string vor1 = testsupport::ReadFile(testsupport::Formularseite(html, "EEL174121_1.html"));
  for (const auto& [id, wert] : {std::pair{"1309", "01.03.2021"}, std::pair{"8400", "09.11.2020"},
                                 std::pair{"8401", "13.11.2020"}, std::pair{"8402", "04.05.2020"},
                                 std::pair{"8403", "06.05.2020"}, std::pair{"8404", ""}})
    EXPECT_TRUE(std::regex_search(vor1, std::regex(std::string("id=\"i") + id + "\"[^>]*>" + wert + "</div>")))
        << id;
  EXPECT_NE(vor1.find("&#9745; Grund der Anforderung (Abschnitt 1.1): Arbeitsunfähigkeit"), std::string::npos);
  for (const char* datei : {"EEL174121_2.html", "EEL174221_2.html"}) {
    const std::string seite = testsupport::ReadFile(testsupport::Formularseite(html, datei));
    EXPECT_TRUE(std::regex_search(seite, std::regex("id=\"i1297\"[^>]*>Anna Schmidt</div>"))) << datei;
    EXPECT_TRUE(std::regex_search(seite, std::regex("id=\"i8011\"[^>]*>Petra Lohmann</div>"))) << datei;
  }
  const std::string ende1 = testsupport::ReadFile(testsupport::Formularseite(html, "EEL174221_1.html"));
  EXPECT_TRUE(std::regex_search(ende1, std::regex("id=\"i1309\"[^>]*>01.03.2021</div>"))) << ende1;
  // Thomas Becker's printed certificate: eleven months of 3250,00 and
  // November with its one-time payment, their total, the one-time payment
  // listed with its period, notice by the employer; the tax change of
  // February 2021 on page 1, severance and years of service on page 4.
  const std::string abs3 = testsupport::ReadFile(testsupport::Formularseite(html, "ZMV2105_3.html"));
  auto zaehle = [](const std::string& seite, const std::string& muster) {
    const std::regex r(muster);
    return std::distance(std::sregex_iterator(seite.begin(), seite.end(), r), std::sregex_iterator());
  };
  EXPECT_EQ(zaehle(abs3, "class=\"amount\"[^>]*>3250,00</div>"), 11) << abs3;
  EXPECT_EQ(zaehle(abs3, "class=\"amount\"[^>]*>4750,00</div>"), 1) << abs3;
  for (const auto& [id, wert] : {std::pair{"3307", "40500,00"}, std::pair{"3306", "EUR"}, std::pair{"3321", "1500,00"},
                                 std::pair{"3265", "16.11.2020"}, std::pair{"3266", "20.11.2020"}})
    EXPECT_TRUE(std::regex_search(abs3, std::regex(std::string("id=\"i") + id + "\"[^>]*>" + wert + "</div>"))) << id;
  EXPECT_TRUE(std::regex_search(abs3, std::regex("id=\"i2179\"[^>]*>&#9745; Arbeitgeber</div>"))) << abs3;
  EXPECT_TRUE(std::regex_search(testsupport::ReadFile(testsupport::Formularseite(html, "ZMV2105_1.html")),
                                std::regex("id=\"i1170\"[^>]*>01.02.2021</div>")));
  const std::string abs4 = testsupport::ReadFile(testsupport::Formularseite(html, "ZMV2105_4.html"));
  EXPECT_TRUE(std::regex_search(abs4, std::regex("id=\"i4170\"[^>]*>5000,00</div>"))) << abs4;
  EXPECT_TRUE(std::regex_search(abs4, std::regex("id=\"i4171\"[^>]*>8</div>"))) << abs4;
  // Sophie Keller's one-time payment net of holiday compensation, its net
  // from the simulated run; Markus Wolf's nets; Anna Schmidt's boxes.
  const std::string insolvenz = testsupport::ReadFile(testsupport::Formularseite(html, "ZMV2905_2.html"));
  EXPECT_TRUE(std::regex_search(insolvenz, std::regex("id=\"i2926\"[^>]*>765,50</div>"))) << insolvenz;
  EXPECT_TRUE(std::regex_search(insolvenz, std::regex("id=\"i2927\"[^>]*>612,40</div>"))) << insolvenz;
  const std::string neben = testsupport::ReadFile(testsupport::Formularseite(html, "ZMV2305_1.html"));
  EXPECT_TRUE(std::regex_search(neben, std::regex("id=\"i1513\"[^>]*>807,00</div>"))) << neben;
  EXPECT_TRUE(std::regex_search(neben, std::regex("id=\"i1401\"[^>]*>350,00</div>"))) << neben;
  const std::string dritt = testsupport::ReadFile(testsupport::Formularseite(html, "ZMV3904_1.html"));
  EXPECT_TRUE(std::regex_search(dritt, std::regex("id=\"i1304\"[^>]*>&#9745; ja</div>"))) << dritt;
  EXPECT_TRUE(std::regex_search(dritt, std::regex("id=\"i1305\"[^>]*>&#9745; nein</div>"))) << dritt;
  const std::string frei = testsupport::ReadFile(testsupport::Formularseite(html, "ZMV141621_1.html"));
  EXPECT_NE(frei.find("&#9745; Bezahlte Freistellung begrenzt auf Tage"), std::string::npos) << frei;
  EXPECT_TRUE(std::regex_search(frei, std::regex("id=\"i1403\"[^>]*>10,00</div>"))) << frei;
  // The month dialog's question wraps and is whole.
  const std::string monat = testsupport::ReadFile(html / "04-AskMonatDlg.html");
  EXPECT_NE(monat.find("<div id=\"i10612\" class=\"date\" style=\"left:140px;top:80px;width:80px;height:20px;"),
            std::string::npos)
      << monat;
  EXPECT_NE(monat.find("white-space:pre-wrap\">Bitte geben Sie den Monat an, in dem die Meldung bereitgestellt werden "
                       "soll. Dies ist i.d.R. der aktuelle Monat.</div>"),
            std::string::npos)
      << monat;

  // An answer file the host cannot read ends the run before anything is
  // done.
  testsupport::WriteFile(dir.Path() / "falsch.txt", "ZMVMessDialog vielleicht\n");
  const std::string falsch = "KZMV_NOW=2021-04-20 " + std::string(KZMV_BINARY_DIR) + "/zmvhost --data " +
                             dir.File("leer") + " --antworten " + dir.File("falsch.txt") + " > " +
                             dir.File("out2.txt") + " 2>&1";
  EXPECT_NE(std::system(falsch.c_str()), 0);
  EXPECT_NE(testsupport::ReadFile(dir.File("out2.txt")).find("Zeile 1: keine Antwort"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "leer"));
}

// The payroll's link asks the certificate of Anna Schmidt's sick leave; the
// run confirms its absence dialog. The first run makes the certificate (its
// period the certificate month, its absence the payroll's) and draws its
// pages after the dialog's; every later run is refused, as the absence has
// its certificate, makes none and goes on.
TEST(Host, ThePayrollsLinkMakesTheCertificateOfItsAbsenceOnceAndIsRefusedLater) {
  testsupport::TempDir dir;
  const std::string erster = Lauf(dir, "", "erster.txt");
  EXPECT_TRUE(std::regex_search(erster, std::regex("  Antwort \\(Vorgabe der Verknüpfung\\): OK\n  Formular \\d+ erstellt "
                                                   "und geöffnet: Allgemeine Angaben - Schmidt, Anna - 2\\.2021 "
                                                   "\\[ID:110121\\]\n")))
      << erster;
  const auto formulare = testsupport::BescheinigungenDerFehlzeit(dir.Path() / "data", "100001");
  ASSERT_EQ(formulare.size(), 1u);
  EXPECT_EQ(formulare[0].von, PtDate(1, 2, 2021));
  EXPECT_EQ(formulare[0].bis, PtDate(1, 2, 2021));
  EXPECT_EQ(formulare[0].beginn, PtDate(1, 3, 2021));
  EXPECT_EQ(formulare[0].ende, PtDate(14, 4, 2021));
  // The dialog's page, then the certificate's four pages in its window
  // (named with its own number, beside the road's certificate).
  const std::filesystem::path html = dir.Path() / "data" / "html";
  const std::string index = testsupport::ReadFile(html / "index.html");
  EXPECT_TRUE(std::regex_search(
      index, std::regex("-ZMVENTGELT1ZeitrDlg\\.html</a>[^\n]*\n<li><a href=\"EEL110121-(\\d+)_1\\.html\">[^\n]*„"
                        "Entgeltbescheinigung KV bei Krankengeld“ Nr\\. \\1, Schmidt, Anna, 02\\.2021, Seite 1 „Allgemeine "
                        "Angaben“ \\(bearbeitbar\\)</li>\n<li><a href=\"EEL110121-\\1_2\\.html\">[^\n]*\n<li><a "
                        "href=\"EEL110121-\\1_3\\.html\">[^\n]*\n<li><a href=\"EEL110121-\\1_4\\.html\">")))
      << index;
  EXPECT_TRUE(std::regex_search(testsupport::ReadFile(testsupport::Formularseite(html, "EEL110121_1.html", 1)),
                                std::regex("id=\"i1295\"[^>]*>01.03.2021</div>")));

  const std::string zweiter = Lauf(dir, "", "zweiter.txt");
  EXPECT_NE(zweiter.find("  Antwort (Vorgabe der Verknüpfung): OK\n[] Eine Entgeltbescheinigung mit diesem "
                         "Beginndatum wurde für diesen Arbeitnehmer bereits angelegt.\n  kein Formular erstellt\n"),
            std::string::npos)
      << zweiter;
  EXPECT_EQ(testsupport::BescheinigungenDerFehlzeit(dir.Path() / "data", "100001").size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(testsupport::Formularseite(html, "EEL110121_1.html", 1)));
  EXPECT_NE(zweiter.find("Ergebnis: Meldedatei geschrieben: "), std::string::npos) << zweiter;
}

// The road's own dialogs ask the operator's answers: a cancel stops the
// providing of the run's certificate, the summary says so, the form stays
// unprovided (its later window is editable).
TEST(Host, AnAnswerCancelStopsTheRoadsProvidingAndTheSummarySaysSo) {
  for (const char* klasse : {"ZMVMessDialog", "AskMonatDlg"}) {
    testsupport::TempDir dir;
    // The three employment certificates' windows, provided first, continue.
    std::string antworten;
    for (int i = 0; i < 3; ++i) antworten += "ZMVMessDialog Fortsetzen\nAskMonatDlg OK\n";
    const std::string out = Lauf(dir, antworten + klasse + " Abbrechen\n", "out.txt");
    EXPECT_NE(out.find("  Antwort: Abbrechen\n  Formularfenster: im Dialog " + std::string(klasse) + " abgebrochen\n"),
              std::string::npos)
        << klasse << "\n" << out;
    EXPECT_NE(out.find("  Datenübermittlung: die Bereitstellung wurde im Formularfenster abgebrochen; keine neue "
                       "Meldung\n"),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("Datenübermittlung: neue Meldung"), std::string::npos) << out;
    EXPECT_NE(out.find("; Mandant 1001: Bereitstellung der Entgeltbescheinigung im Formularfenster abgebrochen, keine "
                       "Meldung bereitgestellt;"),
              std::string::npos)
        << out;
    const std::filesystem::path html = dir.Path() / "data" / "html";
    EXPECT_TRUE(std::filesystem::exists(testsupport::Formularseite(html, "EEL110121_2.html"))) << klasse;
    EXPECT_FALSE(std::filesystem::exists(testsupport::Formularseite(html, "EEL110121_2-lesen.html"))) << klasse;
  }
}

// A page layout that cannot be read is reported once, however often the
// form window asks for the page, and fails the run.
TEST(Host, APageThatCannotBeShownIsReportedOnceAndFailsTheRun) {
  testsupport::TempDir dir;
  const std::string lauf = "KZMV_NOW=2021-04-20 " + std::string(KZMV_BINARY_DIR) + "/zmvhost --data " +
                           dir.File("data") + " > " + dir.File("out.txt") + " 2> " + dir.File("err.txt");
  ASSERT_EQ(std::system(lauf.c_str()), 0);
  const std::filesystem::path layout = dir.Path() / "data" / "res" / "ZMV" / "EEL110121_2.RRC";
  // An item id that would wrap to another item.
  testsupport::WriteFile(layout, "maske|Seite 2|600,400\n4294968591|edit|10,10,120,20|0\n");
  EXPECT_EQ(WEXITSTATUS(std::system(lauf.c_str())), 1);
  const std::string grund = "Die Maske \"" + layout.string() + "\" hat in Zeile 2 keinen gültigen Eintrag";
  const std::string out = testsupport::ReadFile(dir.File("out.txt"));
  const std::string err = testsupport::ReadFile(dir.File("err.txt"));
  size_t n = 0;
  for (size_t pos = out.find(grund); pos != std::string::npos; pos = out.find(grund, pos + 1)) ++n;
  for (size_t pos = err.find(grund); pos != std::string::npos; pos = err.find(grund, pos + 1)) ++n;
  // Once where it is met, once in the run's result.
  EXPECT_EQ(n, 2u) << out << err;
  EXPECT_NE(err.find("Ergebnis: fehlgeschlagen: " + grund), std::string::npos) << err;

  // An empty layout likewise.
  testsupport::WriteFile(layout, "");
  EXPECT_EQ(WEXITSTATUS(std::system(lauf.c_str())), 1);
  EXPECT_NE(testsupport::ReadFile(dir.File("err.txt")).find("EEL110121_2.RRC\" enthält keinen Eintrag"),
            std::string::npos)
      << testsupport::ReadFile(dir.File("err.txt"));
}

}  // namespace
