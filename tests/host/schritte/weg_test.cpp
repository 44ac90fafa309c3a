// The steps the business part of the shared demo run takes in the module:
// the road of the income certificate in its form window, its dialogs and
// pages, the transmission files, the stored form and its order, and the
// survey's window.
#include <regex>

#include "demolauf.h"
#include "instkonf/instkonf.h"
#include "support/htmlkontrast.h"

namespace {

namespace fs = std::filesystem;

using DemoLaufWeg = DemoLauf;

// The first run's survey window: its company and period choice proposes
// the form's client, opens the client's survey master data and confirms
// the form's own quarter, which the open payroll of March refuses; then
// the orders' master-data summary is shown and cancelled.
TEST_F(DemoLaufWeg, TheSurveyWindowChoosesTheFormsQuarterAndShowsItsOrdersMasterData) {
  const std::string& erster = Erster().out;
  size_t stelle = erster.find("  Firma und Zeitraum wählen (Befehl 61021):\n");
  EXPECT_NE(stelle, std::string::npos) << erster;
  for (const char* zeile :
       {"Dialog ZMVFAAuswahlDlg: \"Mandantenauswahl\"\n", "-ZMVFAAuswahlDlg.html\n",
        "  Antwort (Vorgabe der Erhebung): OK 10011=2021 10171=2. Quartal\n",
        "Dialog ZMVFAStamdatDlg: \"Vorbelegung Verdiensterhebung\"\n", "  [10161] Muster Metallbau GmbH\n",
        // The clerk picks the statistics office the data name and looks up a
        // sector, sees the data with both and cancels.
        "-ZMVFAStamdatDlg.html\n  Statistisches Amt wählen (10131), Amt \"05\":\nDialog ZMVStatAmtDlg: "
        "\"Statistische Landesämter\"\n",
        "-ZMVStatAmtDlg.html\n  Antwort (Vorgabe der Stammdaten): das Amt der Stammdaten, OK\n  Wirtschaftszweig "
        "wählen (10351):\nDialog ZMVStatImpWiDlg: \"Wirtschaftszweige\"\n",
        "-ZMVStatImpWiDlg.html\n  Antwort (Vorgabe der Stammdaten): die erste Zeile zu \"bau\", OK\n  \"bau\" gesucht: "
        "18 Wirtschaftszweige\n  gewählt: Amt \"05\", Wirtschaftszweig \"Stahl- und Leichtmetallbau\"\n",
        "ZMVFAStamdatDlg-gewaehlt.html\n  Antwort (Vorgabe): Abbrechen\n",
        "[] Die Verdiensterhebung kann nicht erstellt werden, da der Arbeitnehmer \"1 Schmidt, Anna\" im gewählten "
        "Zeitraum nicht abgerechnet ist.\nBitte wählen Sie einen anderen Zeitraum!\n",
        "  nach der Auswahl: Berichtspflichtiger und Ansprechpartner - 6.2021 [ID:4621]\n",
        "  Stammdaten der Erhebungsaufträge (Befehl 61022):\nDialog EStatStammdatDlg: \"Stammdaten - eSTATISTIK.core\"\n",
        "Berichtspflichtiger:\r\n===============\r\n\r\nMuster Metallbau GmbH\r\n",
        "-EStatStammdatDlg.html\n  Antwort (Vorgabe): Abbrechen\n", "  Protokoll der Auftragserstellung:\n"}) {
    stelle = stelle == std::string::npos ? stelle : erster.find(zeile, stelle);
    EXPECT_NE(stelle, std::string::npos) << zeile << "\n" << erster;
  }
}

// The refresh of the road's certificate asks its absence first, the stored
// one given: the run refreshes it.
TEST_F(DemoLaufWeg, TheRoadsRefreshAsksTheCertificatesAbsence) {
  ErwarteZeilen(Zweiter().out, {"Dialog ZMVENTGELT1ZeitrDlg: \"Entgeltbescheinigung\"\n", "  [10361] 01.03.2021\n",
                            "  [10365] 14.04.2021\n",
                            "01-ZMVENTGELT1ZeitrDlg.html\n  Antwort (Vorgabe der Aktualisierung): Aktualisieren\n"});
}

// The road's window chooses its employee and period; unanswered, the run
// cancels and the certificate stays as it is.
TEST_F(DemoLaufWeg, TheRoadsWindowOffersItsEmployeeAndPeriodAndKeepsThem) {
  ErwarteZeilen(Zweiter().out, {"Arbeitnehmer und Zeitraum zuordnen (Befehl 61018):\nDialog ZMVSammelErstellungDialog: \"Daten "
                            "zuordnen (Arbeitnehmer)\"\n",
                            "02-ZMVSammelErstellungDialog.html\n  Antwort (Vorgabe): Abbrechen\n"});
}

// The road's providing dialogs are shown and take the answer file's
// answers.
TEST_F(DemoLaufWeg, TheRoadsProvidingDialogsAreShownAndAnswered) {
  ErwarteZeilen(Zweiter().out, {"Dialog ZMVMessDialog: \"ZMV Meldewesen\"\n  [10210] Datenübermittlung Entgeltbescheinigung\n",
                            "  [10207] Fortsetzen\n", "Für folgende Formulare werden Meldungen erstellt:",
                            "Dialog AskMonatDlg: \"Meldemonat\"\n", "04-AskMonatDlg.html\n  Antwort: OK\n"});
}

// The message dialog's overview: one row per certificate with employee,
// form and period, under the heading of its result; client and sending
// office above; no rulers.
TEST_F(DemoLaufWeg, TheMessageDialogsOverviewHasTheRowsAClerkDecidesOn) {
  const std::string dialog = testsupport::ReadFile(Html() / "03-ZMVMessDialog.html");
  EXPECT_NE(dialog.find("<thead><tr><th>Arbeitnehmer</th><th>Formular</th><th>Zeitraum</th></tr></thead>"),
            std::string::npos)
      << dialog;
  for (const char* zeile : {"Betriebsnummer: 87654322", "<td>Für folgende Formulare werden Meldungen erstellt:</td>",
                            "<td>Schmidt, Anna (Nr. 1, Vers. Nr.: 12150385S010)</td><td>Entgeltbescheinigung KV bei "
                            "Krankengeld</td><td>03.2021</td>"})
    EXPECT_NE(dialog.find(zeile), std::string::npos) << zeile << "\n" << dialog;
  EXPECT_EQ(dialog.find("==="), std::string::npos) << dialog;
}

// The editable window's page 1 and the read-only copy's: the copy's items
// are disabled, the editable one's are not all; page 1 says why "Brutto
// Monatlich" is empty.
TEST_F(DemoLaufWeg, TheProvidedCertificatesCopyIsReadOnly) {
  const std::string bearbeitbar = Seite("EEL110121_1.html");
  const std::string lesen = Seite("EEL110121_1-lesen.html");
  EXPECT_NE(bearbeitbar.find("class=\"date\""), std::string::npos);
  EXPECT_EQ(lesen.find("class=\"date\""), std::string::npos);
  EXPECT_NE(lesen.find("class=\"date aus\""), std::string::npos);
  EXPECT_NE(bearbeitbar.find("Brutto Monatlich (Abschnitt 1.2), während des Leistungsbezugs: leer, kein Entgelt gezahlt"),
            std::string::npos);
}

// The pages of the road's certificate show its stored values: page 1 as the
// calculation left it (no work on the first day, the last working day from
// the absence, no monthly gross and so no feedback), the insurer found at
// the absence, the fixed pay, the one-off payments of twelve months and the
// client's contact person.
TEST_F(DemoLaufWeg, TheRoadsCertificateHoldsItsCalculatedAndStoredValues) {
  const std::string seite1 = Seite("EEL110121_1.html");
  EXPECT_NE(seite1.find("&#9745; Am ersten Tag der Arbeitsunfähigkeit wurde nicht mehr gearbeitet"), std::string::npos)
      << seite1;
  EXPECT_NE(seite1.find("&#9744; Am ersten Tag der Arbeitsunfähigkeit wurde noch gearbeitet"), std::string::npos);
  EXPECT_NE(seite1.find(">26.02.2021</div>"), std::string::npos);
  EXPECT_NE(seite1.find("&#9744; Rückmeldung des Leistungsträgers gewünscht"), std::string::npos);
  EXPECT_NE(seite1.find(">AOK Nordwest</div>"), std::string::npos) << seite1;
  EXPECT_NE(seite1.find(">Kopenhagener Straße 1</div>"), std::string::npos) << seite1;
  const std::string seite2 = Seite("EEL110121_2-lesen.html");
  EXPECT_NE(seite2.find(">3250,00</div>"), std::string::npos) << seite2;
  EXPECT_NE(seite2.find("&#9745; Festes Monatsentgelt"), std::string::npos) << seite2;
  EXPECT_NE(seite2.find("&#9744; Stundenlohn"), std::string::npos) << seite2;
  EXPECT_TRUE(std::regex_search(seite2, std::regex("id=\"i1387\"[^>]*>1625,00</div>"))) << seite2;
  EXPECT_TRUE(std::regex_search(seite2, std::regex("id=\"i1660\"[^>]*>1625,00</div>"))) << seite2;
  const std::string seite4 = Seite("EEL110121_4-lesen.html");
  EXPECT_TRUE(std::regex_search(seite4, std::regex("id=\"i8010\"[^>]*>Frau</div>"))) << seite4;
}

// The business library's stored form and the certificate of its message
// order, made by the first run and found again by the second.
TEST_F(DemoLaufWeg, TheFirstRunStoresAFormAndMakesTheCertificateOfItsOrder) {
  ErwarteZeilen(Erster().out,
            {"Projekt 20: TZMVProject, Lohndaten ja, Rechte Lohn 1 Steuer 0\n", "  Katalog: 12 Kategorien\n",
             "  wieder geöffnet: AN 1 (Schmidt, Anna), Feld 1000 \"Beispielwert\", Fehlzeit ab 01.03.2021\n",
             "  gelöscht: ja\n  gespeicherte Formulare: 0\n", "  Gespeichertes Formular 1 (110121) angelegt\n",
             "  Entgeltbescheinigung \"Entgeltbescheinigung KV bei Krankengeld|1\", EEL-Version 1000, Formulartyp 1101, "
             "Meldetyp 2: 192 Felder\n",
             "  Entgeltbescheinigung aus Meldeauftrag \"Entgeltbescheinigung KV bei Krankengeld|1\" (angelegt), "
             "Formulartyp 1101: 65 Felder\n",
             "    aus gespeichertem Formular 1 (110121)\n"});
  ErwarteZeilen(Zweiter().out, {"  Gespeichertes Formular 1 (110121) vorhanden\n",
                            "Meldeauftrag \"Entgeltbescheinigung KV bei Krankengeld|1\" (vorhanden)",
                            "    aus gespeichertem Formular 1 (110121)\n"});
}

// Each run writes the next transmission file; the backup copies lie in the
// sender's folder, named after the receiver with the running file number.
TEST_F(DemoLaufWeg, EachRunWritesTheNextTransmissionFileWithItsBackup) {
  const std::string& erster = Erster().out;
  EXPECT_NE(erster.find("Datenordner angelegt"), std::string::npos) << erster;
  EXPECT_NE(erster.find("Datenübermittlung: neue Meldung \"Entgeltbescheinigung KV bei Krankengeld (Formular "),
            std::string::npos)
      << erster;
  EXPECT_NE(erster.find("Meldedatei geschrieben: dfue/EEEL0001\n"), std::string::npos)
      << erster;
  EXPECT_EQ(Zweiter().out.find("Datenordner angelegt"), std::string::npos);
  EXPECT_NE(Zweiter().out.find("Meldedatei geschrieben: dfue/EEEL0002\n"), std::string::npos) << Zweiter().out;
  EXPECT_TRUE(fs::exists(Daten() / "daten/EEL.sav/87654322/66667777.001"));
  EXPECT_TRUE(fs::exists(Daten() / "daten/EEL.sav/87654322/66667777.002"));
}

// A test transmission writes the first test file; the test switch was for
// that run only: the profile never had it. (The third run.)
TEST_F(DemoLaufWeg, ATestRunWritesATestFileAndLeavesTheProfileAlone) {
  EXPECT_NE(Dritter().out.find("Meldedatei geschrieben: dfue/TEEL0001\n"), std::string::npos) << Dritter().out;
  PtString test;
  InstKonfSetDataFolder(DatenDesDritten().string());
  EXPECT_EQ(AGetLocalProfileSetting("DUEVO", "TestuebertragungEEL", "", test, "kestramdi.ini"), 0);
}

// A print whose list the list manager cannot file (its folder is a file)
// is said where it happens and fails the run by name; it is never listed
// as filed. (The third run.)
TEST_F(DemoLaufWeg, APrintWhoseListIsNotFiledFailsTheRunAndIsNotListedAsFiled) {
  const Hostlauf& dritter = Dritter();
  EXPECT_EQ(dritter.rc, 1) << dritter.err;
  EXPECT_NE(dritter.out.find("  Drucken (Befehl 61020):\n"), std::string::npos) << dritter.out;
  EXPECT_NE(dritter.out.find("  nicht im Listenmanager abgestellt: "), std::string::npos) << dritter.out;
  EXPECT_EQ(dritter.out.find("Bericht im Listenmanager abgestellt"), std::string::npos) << dritter.out;
  // The employment certificate's print is the run's first: the run ends
  // there.
  EXPECT_NE(dritter.err.find("Ergebnis: fehlgeschlagen: Mandant 1001: der Ausdruck von Formular „Arbeitsbescheinigung "
                             "(Vordruck bis 2013)“ Nr. "),
            std::string::npos)
      << dritter.err;
  EXPECT_EQ(dritter.err.find("im Listenmanager abgestellt (, )"), std::string::npos) << dritter.err;
  EXPECT_EQ(dritter.err.find("“ im Listenmanager abgestellt ("), std::string::npos) << dritter.err;
}

// After the order the clerk looks at a reporting client as the sender:
// the reporting-company picker lists the clients, the run's own is chosen
// and its address fills the sender page; the options are then cancelled.
TEST_F(DemoLaufWeg, TheSendersReportingClientIsPickedAndTheOptionsCancelled) {
  ErwarteZeilen(Erster().out, {"  Absender eSTATISTIK.core (Befehl 61023):\nDialog EStatOptionDlg: ",
                               "Dialog ESTATBerPfDlg: \"Mandantenauswahl\"\n",
                               "-ESTATBerPfDlg.html\n  Antwort (Vorgabe der Absenderwahl): Mandant 1001, OK\n  Seite "
                               "\"Absenderdaten\" mit dem Mandanten als Absender: ",
                               "EStat-Absender-Mandant.html\n  Antwort (Absenderwahl): Abbrechen\n"});
  const std::string seite = testsupport::ReadFile(HtmlNachErstem() / "EStat-Absender-Mandant.html");
  EXPECT_NE(seite.find("Muster Metallbau GmbH"), std::string::npos) << seite;
}

}  // namespace
