// The walkthrough's steps for each client, on the shared demo run: the
// module's menu and command bar, the run's own certificate, the forms that
// refresh themselves, the tax forms, the providing run, the stock, the
// payroll's link and the proposals.
#include <regex>
#include <set>
#include <utility>

#include "demolauf.h"
#include "support/fehlzeitformulare.h"
#include "support/htmlkontrast.h"

namespace {

namespace fs = std::filesystem;

using DemoLaufRundgang = DemoLauf;

TEST_F(DemoLaufRundgang, ListsTheModulesProjectMenuAndWorkItems) {
  ErwarteZeilen(Zweiter().out, {"(Projekt ZMV, 0 Attribute)\n", "Projekt geladen: 0\n", "Menü \"Menü\" (20 Einträge):\n",
                                "  61026  Bescheinigung erstellen – Bescheinigung erstellen\n",
                                "  2010  Bescheinigungen EEL  korvane://ZMV?mandant=1001\n"});
}

// Without a window the form window's commands are nobody's; the provided
// form's window handles them: print and its four pages enabled, the rest as
// its state handler says.
TEST_F(DemoLaufRundgang, TheCommandBarFollowsTheOpenFormsWindow) {
  ErwarteZeilen(Zweiter().out,
                {"Befehlsleiste (20 Schaltflächen, gesperrte in Klammern): 61000 61001 (57603) (61020) (61002) ",
                 "Befehlsleiste mit offenem Formular (20 Schaltflächen, gesperrte in Klammern): 61000 61001 57603 61020 "
                 "61002 61003 61004 61005 (61006) "});
}

// The run's own certificate opens in its window with its four pages.
TEST_F(DemoLaufRundgang, TheRunsOwnCertificateOpensWithItsPages) {
  ErwarteZeilen(Zweiter().out, {"Formularfenster: Allgemeine Angaben - Schmidt, Anna - 3.2021 [ID:110121]\n",
                                "Formularseite 4 \"Ansprechpartner und Absender\": "});
}

// Each check-box form's refresh confirms its period; its first box is
// ticked, then the partner, which unticks the first; a form whose boxes
// exclude none keeps both ticked.
TEST_F(DemoLaufRundgang, CheckBoxFormsTickTheirFirstPairAndTheirPartnerUnticksIt) {
  const std::string& out = Zweiter().out;
  ErwarteZeilen(out, {"07-ZMVFormZeitraumDialog.html\n  Antwort (Vorgabe der Aktualisierung): Aktualisieren\n",
                      "  Klick auf 1332: 1334 nicht angehakt, 1332 angehakt\n", "[ID:4104]\n",
                      "  Klick auf 1024: 1023 angehakt, 1024 angehakt\n"});
  const std::string paare = Seite("ZMV1105_1.html");
  EXPECT_TRUE(std::regex_search(paare, std::regex("id=\"i1332\"[^>]*>&#9745; nein</div>"))) << paare;
  EXPECT_TRUE(std::regex_search(paare, std::regex("id=\"i1334\"[^>]*>&#9744; ja</div>"))) << paare;
  EXPECT_NE(paare.find("Grund der Aufhebung: Schlüssel 05"), std::string::npos) << paare;
  for (const char* datei : {"ZMV1203_1.html", "ZMV1503_1.html", "ZMV3303_1.html", "ZMV3403_1.html", "ZMV6105_1.html",
                            "ZMV6205_1.html", "ZMV31508_1.html"})
    EXPECT_TRUE(fs::exists(testsupport::Formularseite(Html(), datei))) << datei;
}

// The accident insurance's certificate of Jürgen Weber: refreshed, the
// overtime table chosen; the DGUV as receiver, the accident data locked,
// the hours of February and three overtime rows, the attribute boxes.
TEST_F(DemoLaufRundgang, TheAccidentInsurancesCertificateChoosesItsOvertimeTable) {
  ErwarteZeilen(Zweiter().out, {"  Klick auf 1798: Stunden 164,50, Mehrarbeit 4,50 / 6,00 / 3,00\n"});
  const std::string uv1 = Seite("EEL112221_1.html");
  EXPECT_TRUE(std::regex_search(uv1, std::regex("id=\"i1101\"[^>]*>22672327</div>"))) << uv1;
  EXPECT_NE(uv1.find("An die Deutsche gesetzliche"), std::string::npos) << uv1;
  // The gross pay from its definition is Jürgen Weber's, not that of the
  // employee whose form the payroll data served before.
  const std::string uv2 = Seite("EEL112221_2.html");
  for (const char* wert : {">4120,50</div>", ">164,50</div>", ">4,50</div>", ">6,00</div>", ">3,00</div>",
                           ">01.12.2020</div>", "&#9745; Bezahlte Mehrarbeitsstunden", "&#9745; Stundenlohn"})
    EXPECT_NE(uv2.find(wert), std::string::npos) << wert;
  const std::string uv3 = Seite("EEL112221_3.html");
  EXPECT_TRUE(std::regex_search(uv3, std::regex("id=\"i1421\" class=\"edit aus\"[^>]*>UV-2021-00815</div>"))) << uv3;
  EXPECT_TRUE(std::regex_search(uv3, std::regex("id=\"i1410\" class=\"date aus\"[^>]*>14.01.2021</div>"))) << uv3;
  const std::string uv4 = Seite("EEL112221_4.html");
  for (const char* box : {"&#9745; Ausbildungsverhältnis: nein", "&#9745; Rechtskreis der Betriebsstätte West"})
    EXPECT_NE(uv4.find(box), std::string::npos) << box;
}

// Anna Schmidt's request for prior incapacity periods: the incapacity
// from 01.03.2021, reason 1501 and the two prior incapacities of the walk,
// the latest first; her block and the contact person on page 2. The
// request about the end of the benefit and the release form likewise.
TEST_F(DemoLaufRundgang, TheRequestsAndTheReleaseFormFillThemselvesFromThePayroll) {
  const std::string vor1 = Seite("EEL174121_1.html");
  for (const auto& [id, wert] : {std::pair{"1309", "01.03.2021"}, std::pair{"8400", "09.11.2020"},
                                 std::pair{"8401", "13.11.2020"}, std::pair{"8402", "04.05.2020"},
                                 std::pair{"8403", "06.05.2020"}, std::pair{"8404", ""}})
    EXPECT_TRUE(std::regex_search(vor1, std::regex(std::string("id=\"i") + id + "\"[^>]*>" + wert + "</div>"))) << id;
  EXPECT_NE(vor1.find("&#9745; Grund der Anforderung (Abschnitt 1.1): Arbeitsunfähigkeit"), std::string::npos);
  for (const char* datei : {"EEL174121_2.html", "EEL174221_2.html"}) {
    const std::string seite = Seite(datei);
    EXPECT_TRUE(std::regex_search(seite, std::regex("id=\"i1297\"[^>]*>Anna Schmidt</div>"))) << datei;
    EXPECT_TRUE(std::regex_search(seite, std::regex("id=\"i8011\"[^>]*>Petra Lohmann</div>"))) << datei;
  }
  const std::string ende1 = Seite("EEL174221_1.html");
  EXPECT_TRUE(std::regex_search(ende1, std::regex("id=\"i1309\"[^>]*>01.03.2021</div>"))) << ende1;
  const std::string frei = Seite("ZMV141621_1.html");
  EXPECT_NE(frei.find("&#9745; Bezahlte Freistellung begrenzt auf Tage"), std::string::npos) << frei;
  EXPECT_TRUE(std::regex_search(frei, std::regex("id=\"i1403\"[^>]*>10,00</div>"))) << frei;
}

// Thomas Becker's printed certificate: eleven months of 3250,00 and
// November with its one-time payment, their total, the one-time payment
// listed with its period, notice by the employer; the tax change of
// February 2021 on page 1, severance and years of service on page 4.
TEST_F(DemoLaufRundgang, ThePrintedEmploymentCertificateHoldsTwelveMonthsOfPay) {
  const std::string abs3 = Seite("ZMV2105_3.html");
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
  EXPECT_TRUE(std::regex_search(Seite("ZMV2105_1.html"), std::regex("id=\"i1170\"[^>]*>01.02.2021</div>")));
  const std::string abs4 = Seite("ZMV2105_4.html");
  EXPECT_TRUE(std::regex_search(abs4, std::regex("id=\"i4170\"[^>]*>5000,00</div>"))) << abs4;
  EXPECT_TRUE(std::regex_search(abs4, std::regex("id=\"i4171\"[^>]*>8</div>"))) << abs4;
}

// Sophie Keller's one-time payment net of holiday compensation, its net
// from the simulated run; Markus Wolf's nets; Anna Schmidt's boxes.
TEST_F(DemoLaufRundgang, TheInsolvencySideIncomeAndGarnisheeFormsHoldTheirNets) {
  const std::string insolvenz = Seite("ZMV2905_2.html");
  EXPECT_TRUE(std::regex_search(insolvenz, std::regex("id=\"i2926\"[^>]*>765,50</div>"))) << insolvenz;
  EXPECT_TRUE(std::regex_search(insolvenz, std::regex("id=\"i2927\"[^>]*>612,40</div>"))) << insolvenz;
  const std::string neben = Seite("ZMV2305_1.html");
  EXPECT_TRUE(std::regex_search(neben, std::regex("id=\"i1513\"[^>]*>807,00</div>"))) << neben;
  EXPECT_TRUE(std::regex_search(neben, std::regex("id=\"i1401\"[^>]*>350,00</div>"))) << neben;
  const std::string dritt = Seite("ZMV3904_1.html");
  EXPECT_TRUE(std::regex_search(dritt, std::regex("id=\"i1304\"[^>]*>&#9745; ja</div>"))) << dritt;
  EXPECT_TRUE(std::regex_search(dritt, std::regex("id=\"i1305\"[^>]*>&#9745; nein</div>"))) << dritt;
}

// The questionnaire's ELSTER order through its window's "Elster" menu:
// the bar with the menu, the stored order's head and attributes (the
// second run's replaced the first's), its document filed and checked,
// the link the host received for its order viewer.
TEST_F(DemoLaufRundgang, TheQuestionnairesElsterOrderIsMadeThroughItsWindowsMenu) {
  const std::string& out = Zweiter().out;
  ErwarteZeilen(out, {" 61204 „Elster“ [ 61205 61206 ] ", "  Elsterauftrag generieren (Befehl 61205):\n  ELSTER-Auftrag ",
                      " „ElsterFSE“: Auftragsformular 1001, Projekt 20, Jahr 2017, Status 1, Auftraggeber DEMO, "
                      "Auftragsdatum 01.01.2017 00:00:00\n    1026 Art des Fragebogens: EUn\n    1030 Absender: "
                      "Steuerberatung Krüger & Partner Steuerberatungsgesellschaft\n",
                      "    11017 Steuernummer: 2781508150\n",
                      "  Link an den Host: korvane-net://Korvane/App/Global/Elster/ElsterViewer?mandant=1002?projekt=ZMV-"
                      "2017?jahr=2017?userName=DEMO#Initialize\n"});
  const std::regex elster(
      "ELSTER-Dokument des Auftrags: (elster/FsE_EUn-1002-Auftrag\\d+\\.xml) \\((\\d+) Bytes\\)\n"
      "  Schemaprüfung \\(elster/schemata/FsE_EUn_201601\\.xsd\\): gültig\n");
  std::smatch treffer;
  ASSERT_TRUE(std::regex_search(out, treffer, elster)) << out;
  // Named as the data folder holds it.
  const std::string dokument = testsupport::ReadFile(Daten() / std::string(treffer[1]));
  EXPECT_EQ(std::to_string(dokument.size()), std::string(treffer[2]));
  // Only the document of the order that replaced the others stays: the
  // first run's and the leftover one went with their orders.
  std::set<std::string> dokumente;
  for (const auto& e : std::filesystem::directory_iterator(Daten() / "elster"))
    if (e.is_regular_file()) dokumente.insert(e.path().filename().string());
  EXPECT_EQ(dokumente, (std::set<std::string>{std::filesystem::path(std::string(treffer[1])).filename().string(),
                                              "FsE_EUn-1003-Auftrag999999.xml"}));
  EXPECT_NE(out.find("  ELSTER-Dokument des ersetzten Auftrags 999999 entfernt\n"), std::string::npos) << out;
  EXPECT_NE(dokument.find("<GewerbeArt>Architekturbüro für Wohn- und Gewerbebauten</GewerbeArt>"), std::string::npos);
  const std::string auftrag = testsupport::ReadFile(Html() / "ELSTER-Auftrag-1002.html");
  for (const char* zeile : {"<tr><th>Steuernummer</th><td>2781508150</td></tr>",
                            "<tr><th>Finanzamtsnummer</th><td>1127</td></tr>", "Schemaprüfung: gültig",
                            "?projekt=ZMV-2017?jahr=2017?userName=DEMO#Initialize</p>"})
    EXPECT_NE(auftrag.find(zeile), std::string::npos) << zeile << "\n" << auftrag;
  const std::string leiste = Seite("ST52817_1-Elster.html");
  EXPECT_NE(leiste.find("<details class=\"popup\" open><summary>Elster</summary><span class=\"knopf\">Elsterauftrag "
                        "generieren</span><span class=\"knopf\">Aufträge anzeigen</span></details>"),
            std::string::npos)
      << leiste;
}

// The stock of stored forms, sorted by name: the employment certificate
// of Thomas Becker before Anna Schmidt's forms.
TEST_F(DemoLaufRundgang, TheStockIsShownSortedByName) {
  const std::string bestand = testsupport::ReadFile(Html() / "34-ZMVBestandsManagerDlg.html");
  EXPECT_NE(bestand.find("Bestandsmanager Formulare"), std::string::npos);
  const size_t becker = bestand.find("Becker, Thomas"), schmidt = bestand.find("Schmidt, Anna");
  EXPECT_NE(becker, std::string::npos);
  EXPECT_NE(schmidt, std::string::npos);
  EXPECT_LT(becker, schmidt);
}

// The payroll's proposals of March 2021 from the new-form dialog: empty,
// as Anna Schmidt's sick leave, proposed there, has its certificate from
// the payroll's link before.
TEST_F(DemoLaufRundgang, TheProposalsOfMarchOpenFromTheNewFormDialogEmpty) {
  ErwarteZeilen(Zweiter().out, {"Dialog ZMVVorschlagslisteDlg: \"Vorschlagsliste EEL\"\n",
                                "38-ZMVVorschlagslisteDlg.html\n  Antwort (Vorgabe): Abbrechen\n"});
  const std::string vorschlaege = testsupport::ReadFile(Html() / "38-ZMVVorschlagslisteDlg.html");
  EXPECT_NE(vorschlaege.find("<thead><tr><th>AN-Nr.</th><th>AN Name</th><th>Formular</th><th>FZ von</th><th>FZ "
                             "bis</th></tr></thead>\n<tbody>\n</tbody>"),
            std::string::npos)
      << vorschlaege;
}

// The payroll's link asks the certificate of Anna Schmidt's sick leave; the
// run confirms its absence dialog. The first run makes the certificate (its
// period the certificate month, its absence the payroll's) and draws its
// pages after the dialog's; every later run is refused, as the absence has
// its certificate, makes none and goes on.
TEST_F(DemoLaufRundgang, ThePayrollsLinkMakesTheCertificateOfItsAbsenceOnceAndIsRefusedLater) {
  EXPECT_TRUE(std::regex_search(Erster().out, std::regex("  Antwort \\(Vorgabe der Verknüpfung\\): OK\n  Formular \\d+ "
                                                         "erstellt und geöffnet: Allgemeine Angaben - Schmidt, Anna - "
                                                         "2\\.2021 \\[ID:110121\\]\n")))
      << Erster().out;
  // The dialog's page, then the certificate's four pages in its window
  // (named with its own number, beside the road's certificate).
  const std::string index = testsupport::ReadFile(HtmlNachErstem() / "index.html");
  EXPECT_TRUE(std::regex_search(
      index, std::regex("-ZMVENTGELT1ZeitrDlg\\.html</a>[^\n]*\n<li><a href=\"EEL110121-(\\d+)_1\\.html\">[^\n]*„"
                        "Entgeltbescheinigung KV bei Krankengeld“ Nr\\. \\1, Schmidt, Anna, 02\\.2021, Seite 1 „Allgemeine "
                        "Angaben“ \\(bearbeitbar\\)</li>\n<li><a href=\"EEL110121-\\1_2\\.html\">[^\n]*\n<li><a "
                        "href=\"EEL110121-\\1_3\\.html\">[^\n]*\n<li><a href=\"EEL110121-\\1_4\\.html\">")))
      << index;
  EXPECT_TRUE(std::regex_search(testsupport::ReadFile(testsupport::Formularseite(HtmlNachErstem(), "EEL110121_1.html", 1)),
                                std::regex("id=\"i1295\"[^>]*>01.03.2021</div>")));
  const auto erste = testsupport::BescheinigungenDerFehlzeit(DatenNachErstem(), "100001");
  ASSERT_EQ(erste.size(), 1u);
  EXPECT_EQ(erste[0].von, PtDate(1, 2, 2021));
  EXPECT_EQ(erste[0].bis, PtDate(1, 2, 2021));
  EXPECT_EQ(erste[0].beginn, PtDate(1, 3, 2021));
  EXPECT_EQ(erste[0].ende, PtDate(14, 4, 2021));

  // The second run: the creation's dialog shows the absence given, the
  // confirmed creation is refused.
  const std::string& zweiter = Zweiter().out;
  ErwarteZeilen(zweiter, {"Entgeltbescheinigung aus einer Fehlzeit (Verknüpfung der Lohnabrechnung):\nDialog "
                          "ZMVENTGELT1ZeitrDlg: \"Entgeltbescheinigung\"\n",
                          "  [10612] 02.2021\n",
                          "35-ZMVENTGELT1ZeitrDlg.html\n  Antwort (Vorgabe der Verknüpfung): OK\n[] Eine "
                          "Entgeltbescheinigung mit diesem Beginndatum wurde für diesen Arbeitnehmer bereits angelegt.\n"
                          "Vorhanden: „Entgeltbescheinigung KV bei Krankengeld“ vom 01.03.2021 bis 14.04.2021\n  "
                          "kein Formular erstellt\n"});
  EXPECT_EQ(testsupport::BescheinigungenDerFehlzeit(Daten(), "100001").size(), 1u);
  EXPECT_FALSE(fs::exists(testsupport::Formularseite(Html(), "EEL110121_1.html", 1)));
  EXPECT_NE(zweiter.find("Ergebnis: Meldedatei geschrieben: "), std::string::npos) << zweiter;
}

// The payroll's link asks the certificate of Elif Öztürk's sick child
// over two months: the period dialog of the sick-child certificates shows
// both months' periods and is confirmed, a certificate per month is made,
// the clerk's release data typed and saved, so the check of every open
// certificate finds no fault; a later run is refused.
TEST_F(DemoLaufRundgang, TheSickChildsAbsenceOverTwoMonthsMakesACertificatePerMonth) {
  ErwarteZeilen(Erster().out,
                {"Kinderpflege-Krankengeld über zwei Monate (Verknüpfung der Lohnabrechnung):\nDialog ZMVENTGELT2ZeitrDlg: "
                 "\"Entgeltbescheinigung\"\n",
                 "  [1004] 28.01.2021 - 31.01.2021\n  [1001] Zweiter Monat\n  [1005] 01.02.2021 - 03.02.2021\n",
                 "-ZMVENTGELT2ZeitrDlg.html\n  Zeiträume: \"28.01.2021 - 31.01.2021\" und \"01.02.2021 - 03.02.2021\"\n"
                 "  Antwort (Vorgabe des Kinderpflege-Krankengelds): OK\n  2 Formulare der Fehlzeit 100003 erstellt\n"
                 "  Freistellung eingegeben, gespeichert\n"});
  EXPECT_EQ(Erster().err.find("Prüfung der Bereitstellung"), std::string::npos) << Erster().err;
  const std::string index = testsupport::ReadFile(HtmlNachErstem() / "index.html");
  EXPECT_TRUE(std::regex_search(index, std::regex("-ZMVENTGELT2ZeitrDlg\\.html</a>[^\n]*\n<li><a href=\"EEL120221-\\d+_1\\."
                                                  "html\">[^\n]*Öztürk, Elif[^\n]*\n<li><a href=\"EEL120221-\\d+_1\\.html\">")))
      << index;
  // The refusal names both months' certificates; the dialog is not shown
  // again.
  ErwarteZeilen(Zweiter().out, {"Antwort (Vorgabe des Kinderpflege-Krankengelds): OK\n[] Eine Entgeltbescheinigung mit "
                                "diesem Beginndatum wurde für diesen Arbeitnehmer bereits angelegt.\nVorhanden: "
                                "„Entgeltbescheinigung KV bei Kinderpflege-Krankengeld“ vom 28.01.2021 bis 31.01.2021; "
                                "„Entgeltbescheinigung KV bei Kinderpflege-Krankengeld“ vom 01.02.2021 bis 03.02.2021\n"
                                "  0 Formulare der Fehlzeit 100003 erstellt\n"});
}

// The questionnaire's denomination picker opens on the form's code, which
// the clerk confirms: the form keeps it.
TEST_F(DemoLaufRundgang, TheQuestionnairesDenominationPickerConfirmsTheFormsCode) {
  ErwarteZeilen(Zweiter().out, {"  Konfession des Steuerpflichtigen (Befehl 61207): \"ev\"\nDialog ZMVReligionAuswahlDlg: "
                                "\"Konfession auswählen\"\n",
                                "-ZMVReligionAuswahlDlg.html\n  Konfessionen zur Wahl: 23\n  Antwort (Vorgabe der "
                                "Konfessionswahl): die gewählte Konfession, OK\n  nach der Wahl: \"ev\"\n"});
}

// The employment certificate is printed: its list names the employee and
// period, and the index links it as text and PDF.
TEST_F(DemoLaufRundgang, TheEmploymentCertificatesPrintIsFiledAndLinked) {
  const std::regex abgestellt("„ZMV Arbeitsbescheinigung \\(Vordruck bis 2013\\)“ im Listenmanager abgestellt "
                              "\\((listen/\\d+)\\.txt, listen/\\d+\\.pdf\\)");
  std::smatch treffer;
  ASSERT_TRUE(std::regex_search(Zweiter().out, treffer, abgestellt)) << Zweiter().out;
  const std::string liste = testsupport::ReadFile(Daten() / (std::string(treffer[1]) + ".txt"));
  EXPECT_NE(liste.find("Arbeitsbescheinigung (Vordruck bis 2013) – Seite 1 – Becker, Thomas – Zeitraum 01.03.2020 bis "
                       "28.02.2021"),
            std::string::npos)
      << liste;
  const std::string index = testsupport::ReadFile(Html() / "index.html");
  for (const std::string endung : {".txt\"", ".pdf\""})
    EXPECT_NE(index.find("<a href=\"../" + std::string(treffer[1]) + endung), std::string::npos) << index;
}

}  // namespace
