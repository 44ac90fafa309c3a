/*
 * Prints the eSTATISTIK.core protocol for orders with different stored data and compares the rows
 * that come out. Auftrag stores an order with a document, status and texts, Drucke runs
 * EStatReport on it and cuts the printed lines back into label and value. The tests compare
 * ordered lists, so a missing, extra or misplaced row fails as well as a wrong text. A successful
 * report also files its text and a PDF, and Drucke leaves the path in m_sAblage for the test to
 * look at.
 */
#include "statistics/estatreport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "prjzmvip/tzmvproject.h"
#include "protokern/protokern.h"
#include "src/zmvapp.h"
#include "stammkern/mandantenprojekt.h"
#include "statistics/zmvstatamtdlg.h"
#include "support/testsupport.h"
#include "support/uzmvumgebung.h"
#include "trq/tauftrag.h"

namespace {

using ProtokollZeilen = std::vector<std::pair<std::string, std::string>>;

std::string Fixture(const char* name) { return testsupport::ReadFile(testsupport::FixturesDir() / "zmvestat" / name); }

// Replaces the first occurrence alone. If the text is not found the test fails, so an altered
// fixture cannot quietly turn a case into a print of the unchanged document.
std::string Ersetzt(std::string text, const std::string& alt, const std::string& neu) {
  const size_t pos = text.find(alt);
  EXPECT_NE(pos, std::string::npos) << alt;
  if (pos != std::string::npos) text.replace(pos, alt.size(), neu);
  return text;
}

class EStatProtokoll : public ::testing::Test {
 protected:
  EStatProtokoll() : u({"Lohn", "ZMV"}) { mfc::Umgebung::Get().m_boxes.clear(); }

  // A survey order of the demo client with its data, status and texts.
  TRef<TAuftrag> Auftrag(const std::string& daten, int status) {
    TRef<TAuftrag> a(new TAuftrag(u.Projekt(), 2030));
    a->SetStatus(status);
    // With status 1 the Status row reads like the text under -106, with status 32 like the one
    // under -107. Status 16 and 4 give wordings that are not among the texts set here.
    a->SetAuftrag(-104, "EST-2021-0815");
    a->SetAuftrag(-106, "Erstellt");
    a->SetAuftrag(-107, "Prüfprotokoll mit Fehlern");
    a->SetAuftragDat(PtBlob(daten));
    EXPECT_EQ(a->Store(), 0);
    return a;
  }
  // The report's rows as label and value (the template's label column is
  // 26 characters wide).
  ProtokollZeilen Drucke(TAuftrag* auftrag, bool mitListe = true) {
    // Without the list the report gets a null pointer and leaves out address and state of the
    // receiving office; the office ID itself still appears.
    ZMVStatAmtDlg liste(nullptr);
    EStatReport report(nullptr, mitListe ? &liste : nullptr, &m_satz, auftrag);
    EXPECT_EQ(report.Go(0, 0), 0) << report.GetFehler();
    // Taken over here because the report ends with this function.
    m_sAblage = report.GetAblage();
    ProtokollZeilen zeilen;
    for (const auto& seite : report.GetSeiten())
      for (const PtString& z : seite.zeilen) {
        // Columns count characters, not bytes.
        PtString feld = z.Left(26);
        // Labels are padded to the column width, and the padding has to go before they can be
        // compared.
        feld.TrimRight();
        // Columns 0 to 25 hold the label, column 26 is the gap and the value starts at 27.
        // "Empfänger Bundesland" has 20 characters, so seven blanks follow it. A line of 27
        // characters or fewer has no value and gives an empty text.
        zeilen.emplace_back(feld.Utf8(), z.Len() > 27 ? z.Copy(27).Utf8() : std::string());
      }
    return zeilen;
  }
  // Labels alone, for tests in which the choice of rows matters and not their content.
  static std::vector<std::string> Felder(const ProtokollZeilen& zeilen) {
    std::vector<std::string> f;
    for (const auto& z : zeilen) f.push_back(z.first);
    return f;
  }

  testsupport::UzmvUmgebung u;
  Mandant m_satz{1001};
  std::string m_sAblage;
};

TEST_F(EStatProtokoll, ADocumentNotYetSentShowsSenderOfficeAndTheOrdersStatusText) {
  const std::string dokument = Fixture("demo_2021_2.xml");
  TRef<TAuftrag> a = Auftrag(dokument, 1);
  const ProtokollZeilen zeilen = Drucke(a.Get());
  EXPECT_EQ(zeilen, (ProtokollZeilen{{"xmlns", "http://www.statistikaemter.example/schema/datml-raw/2.0/de"},
                            {"version", "2.0"},
                            {"Verfahren", "eSTATISTIK.core"},
                            {"DatenArt", "Vierteljährliche Verdiensterhebung"},
                            {"Eingangsstempel", "EST-2021-0815"},
                            {"Testmerker", "100"},
                            {"DatenLieferant", "Muster Metallbau GmbH Lohnbuchhaltung"},
                            {"Empfänger STAID", "05"},
                            {"Empfänger Adresse", "Information und Technik Nordrhein-Westfalen Statistisches Landesamt"},
                            {"Empfänger Bundesland", "Nordrhein-Westfalen"},
                            {"GesendetAm", "15072021"},
                            {"GesendetUm", "093005"},
                            {"DatenGroesse", std::to_string(dokument.size())},
                            {"Status", "Erstellt"}}));
  // The text and its PDF lie in the list manager.
  EXPECT_TRUE(m_sAblage.ends_with("/listen/0001.txt")) << m_sAblage;
  // The PDF's path is derived from that of the text, so both have to exist after one print.
  EXPECT_TRUE(std::filesystem::exists(druckkern::PdfZu(m_sAblage)));
  const std::string text = testsupport::ReadFile(m_sAblage);
  EXPECT_EQ(text.substr(0, text.find('\n')), "Protokoll eSTATISTIK.core");
  // Checks the raw line with its blanks, which Drucke has already cut away in the rows above.
  EXPECT_NE(text.find("\nEmpfänger Bundesland       Nordrhein-Westfalen\n"), std::string::npos) << text;

  // Sent: the status says so; without an office list no address rows.
  a->SetStatus(16);
  ASSERT_EQ(a->Store(), 0);
  // The same order is printed again, now with its new status and without the office list.
  const ProtokollZeilen gesendet = Drucke(a.Get(), false);
  EXPECT_EQ(gesendet.back(), (std::pair<std::string, std::string>{"Status", "Erfolgreich gesendet"}));
  EXPECT_EQ(Felder(gesendet), (std::vector<std::string>{"xmlns", "version", "Verfahren", "DatenArt", "Eingangsstempel",
                                                        "Testmerker", "DatenLieferant", "Empfänger STAID",
                                                        "GesendetAm", "GesendetUm", "DatenGroesse", "Status"}));
}

// Merkmal and Text occur twice, first for the message and then for the report below it. The rows
// therefore have to stay an ordered list of pairs; a map would lose one of each.
TEST_F(EStatProtokoll, AProtocolWithErrorsShowsTheChecksAndTheFirstErrorOfMessageAndReport) {
  const std::string protokoll = Fixture("pruefprotokoll_fehler.xml");
  TRef<TAuftrag> a = Auftrag(protokoll, 32);
  // The first "kennung" of the receiving office is no office ID: no office
  // rows, though a later one is.
  EXPECT_EQ(Drucke(a.Get()), (ProtokollZeilen{{"xmlns", "http://www.statistikaemter.example/schema/datml-raw/2.0/de"},
                                     {"version", "2.0"},
                                     {"Verfahren", "eSTATISTIK.core"},
                                     {"DatenArt", "Vierteljährliche Verdiensterhebung"},
                                     {"Eingangsstempel", "EST-2021-0815"},
                                     {"Testmerker", "100"},
                                     {"DatenLieferant", "Muster Metallbau GmbH Lohnbuchhaltung"},
                                     {"Syntax", "OK"},
                                     {"Semantik", "FEHLER"},
                                     {"Autorisierung", "OK"},
                                     {"Daten", "FEHLER"},
                                     {"Dokument Prüfstatus", "FEHLER"},
                                     {"Dokumentstatus", "abgelehnt"},
                                     {"Nachricht Prüfstatus", "FEHLER"},
                                     {"Merkmal", "Berichtszeitraum"},
                                     {"Text", "Das Quartal fehlt."},
                                     {"Meldung Prüfstatus", "FEHLER"},
                                     {"Merkmal", "VerdiensteANGesamt"},
                                     {"Text", "Der Verdienst ist unplausibel hoch."},
                                     {"GesendetAm", "16072021"},
                                     {"GesendetUm", "101500"},
                                     {"DatenGroesse", std::to_string(protokoll.size())},
                                     {"Status", "Prüfprotokoll mit Fehlern"}}));
}

TEST_F(EStatProtokoll, TheFederalOfficeHasNoRecordButANameAndAnUnknownOfficeEmptyRows) {
  // Takes out the reporting ID so that the office ID becomes the first "kennung" of the receiving
  // office. With the fixture unchanged the three office rows would be missing altogether.
  const std::string ohneMeldId =
      Ersetzt(Fixture("pruefprotokoll_fehler.xml"), "<kennung klasse=\"MELDID\">DEMO1001</kennung>\n            ", "");
  const struct {
    std::string id, adresse, land;
  } faelle[] = {{"05", "Information und Technik Nordrhein-Westfalen Statistisches Landesamt", "Nordrhein-Westfalen"},
                {"00", "Statistisches Bundesamt", "-"},
                {"99", "", ""}};
  // "00" has a name but "-" as its state, while "99" is unknown and still prints both rows, with
  // empty values.
  for (const auto& fall : faelle) {
    TRef<TAuftrag> a =
        Auftrag(Ersetzt(ohneMeldId, "<kennung klasse=\"STAID\">05</kennung>\n", "<kennung klasse=\"STAID\">" +
                                                                                    fall.id + "</kennung>\n"),
                4);
    const ProtokollZeilen zeilen = Drucke(a.Get());
    // Seven rows come first, from xmlns to DatenLieferant, so the office rows have the indexes 7,
    // 8 and 9. The slice needs at least ten printed rows.
    const ProtokollZeilen amt(zeilen.begin() + 7, zeilen.begin() + 10);
    EXPECT_EQ(amt, (ProtokollZeilen{{"Empfänger STAID", fall.id},
                           {"Empfänger Adresse", fall.adresse},
                           {"Empfänger Bundesland", fall.land}}))
        << fall.id;
    EXPECT_EQ(zeilen.back(), (std::pair<std::string, std::string>{"Status", "Erfolgreich empfangen"}));
  }
}

TEST_F(EStatProtokoll, AnotherRootHasNoNamespaceRowsAndDataThatIsNoDocumentGivesTheShortReport) {
  TRef<TAuftrag> fremd =
      Auftrag("<Antwort version=\"1\" xmlns=\"urn:x\"><absender><identifikation><identitaet><organisation><name>"
              "Amt</name></organisation></identitaet></identifikation></absender></Antwort>",
              1);
  // The root carries xmlns and version, yet neither is printed because its name is a different
  // one. The sender's name is still found by its path and gives the DatenLieferant row.
  EXPECT_EQ(Felder(Drucke(fremd.Get())), (std::vector<std::string>{"Verfahren", "DatenArt", "Eingangsstempel",
                                                                   "DatenLieferant", "DatenGroesse", "Status"}));
  // Empty data, plain text and a document that declares its own entity. The last one has the usual
  // root name and still counts as no document, so not even its version is printed.
  const std::string kurz[] = {"", "kein XML", "<!DOCTYPE a [<!ENTITY b \"c\">]><DatML-RAW-D version=\"&b;\"/>"};
  for (const std::string& daten : kurz) {
    // What remains comes from the order and the length of its data: 0 for the empty text, 8 for
    // "kein XML".
    TRef<TAuftrag> a = Auftrag(daten, 1);
    EXPECT_EQ(Drucke(a.Get()), (ProtokollZeilen{{"Verfahren", "eSTATISTIK.core"},
                                       {"DatenArt", "Vierteljährliche Verdiensterhebung"},
                                       {"Eingangsstempel", "EST-2021-0815"},
                                       {"DatenGroesse", std::to_string(daten.size())},
                                       {"Status", "Erstellt"}}))
        << daten;
  }
}

TEST_F(EStatProtokoll, AClientTheUserMayNotSeeIsNotPrinted) {
  testsupport::SetzeRechte(u.Mandant(), {"Lohn"});
  // The ZMV right is also withdrawn for this client's project in the global base, for the user the
  // tests run as.
  ASSERT_EQ(protokern::EntzieheRecht(GetCurrentRQManager()->GetGlobalBase(), testsupport::kZmvBenutzer,
                                     u.Mandant()->GetMandantNr(), protokern::kProjekt, "ZMV"),
            0);
  TRef<TAuftrag> a = Auftrag(Fixture("demo_2021_2.xml"), 1);
  // Runs the report directly, since Drucke expects Go to succeed.
  EStatReport report(nullptr, nullptr, &m_satz, a.Get());
  EXPECT_EQ(report.Go(0, 0), -1);
  EXPECT_EQ(report.GetFehler(), "Keine ausreichenden Rechte vorhanden.");
  EXPECT_EQ(report.GetAblage(), "");
  // 0001.txt is the name the first successful print gets, so its absence shows that the refusal
  // came before anything was filed.
  EXPECT_FALSE(std::filesystem::exists(u.Demo().Ordner() + "/listen/0001.txt"));
}

}  // namespace
