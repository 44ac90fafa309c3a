// The first run of the shared demo run opens every stored form of the demo
// in its window, each with its own line naming the form's number, and puts
// every certificate still open to providing through the providing's checks
// in its window; the survey's protocols are filed and named.
#include <map>
#include <regex>
#include <sstream>
#include <utility>

#include "demolauf.h"
#include "objdb/ptbase.h"

namespace {

namespace fs = std::filesystem;

using DemoLaufPruefung = DemoLauf;

// The lines of the check's section of the first run, by client and form
// number: what follows "Formularfenster: ".
std::map<std::string, std::map<long, std::string>> Formularfenster(const std::string& ausgabe) {
  std::map<std::string, std::map<long, std::string>> fenster;
  const size_t abschnitt = ausgabe.find("== Gespeicherte Formulare: jedes im Formularfenster");
  if (abschnitt == std::string::npos) return fenster;
  std::istringstream zeilen(ausgabe.substr(abschnitt));
  const std::regex mandantZeile("^Mandant (\\d+):$"), formZeile("^Formular (\\d+) „.*?“: Formularfenster: (.*)$");
  std::string zeile, mandant;
  std::smatch m;
  std::getline(zeilen, zeile);  // the section's heading
  while (std::getline(zeilen, zeile) && !zeile.starts_with("== ") && !zeile.starts_with("Ergebnis: "))
    if (std::regex_match(zeile, m, mandantZeile))
      mandant = m[1];
    else if (std::regex_match(zeile, m, formZeile))
      fenster[mandant][std::stol(m[1])] = m[2];
  return fenster;
}

// Every form of the catalogue in each client's pot has its line; the
// dialogs' stored settings carry ids from 1,000,000,000 on.
TEST_F(DemoLaufPruefung, TheFirstRunOpensEveryStoredFormInItsWindow) {
  const std::string& ausgabe = Erster().out;
  ASSERT_NE(ausgabe.find("== Gespeicherte Formulare: jedes im Formularfenster"), std::string::npos) << ausgabe;
  auto fenster = Formularfenster(ausgabe);
  EXPECT_EQ(ausgabe.find("nicht geöffnet"), std::string::npos);
  EXPECT_EQ(ausgabe.find("wurde nicht gefunden"), std::string::npos);
  int formulare = 0;
  for (const auto& [mandant, topf] : std::map<std::string, int>{{"1001", 1}, {"1002", 2}, {"1003", 3}}) {
    auto base = PtBase::Open((DatenNachErstem() / ("m" + mandant + ".db")).string());
    ASSERT_TRUE(base) << mandant;
    PtStatement st(*base, "SELECT id, arbeitnehmer_id FROM zmv_formular WHERE topf_id = ?1 AND typ = 0 "
                          "AND arbeitnehmer_id < 1000000000 ORDER BY id");
    st.Bind(1, static_cast<long long>(topf));
    while (st.Step()) {
      ++formulare;
      const auto it = fenster[mandant].find(st.Int(0));
      ASSERT_NE(it, fenster[mandant].end()) << "Mandant " << mandant << " Formular " << st.Int(0);
      EXPECT_NE(it->second.find("[ID:" + std::to_string(st.Int(1)) + "]"), std::string::npos) << it->second;
    }
    EXPECT_FALSE(st.Error()) << mandant;
  }
  EXPECT_GE(formulare, 35);
  // The certificates provided on the road are read-only.
  auto& m1001 = fenster["1001"];
  for (long nr : {1, 2, 3, 4, 5}) EXPECT_TRUE(m1001[nr].ends_with("(nur lesen)")) << nr << " " << m1001[nr];
  // The tax forms of client 1002 open, nothing to provide.
  EXPECT_EQ(fenster["1002"].size(), 6u);
  for (const auto& [nr, zeile] : fenster["1002"]) EXPECT_EQ(zeile.find("Prüfung"), std::string::npos) << zeile;
}

// Every certificate still open to providing passes the checks once
// refreshed from the demo payroll: the accident insurance's, the two
// requests, the child-care and the maternity certificate, and the one made
// from the absence link; the summary lists no faulty certificate.
TEST_F(DemoLaufPruefung, EveryOpenCertificatePassesTheProvidingsChecks) {
  auto fenster = Formularfenster(Erster().out);
  auto& m1001 = fenster["1001"];
  for (long nr : {17, 18, 19, 27, 28, 36})
    EXPECT_TRUE(m1001[nr].ends_with("– Prüfung ohne Fehler")) << nr << " " << m1001[nr];
  EXPECT_EQ(Erster().out.find("offenen Bescheinigungen fehlerhaft"), std::string::npos);
}

// The survey's refresh filed its quarterly protocol, the survey order its
// eSTATISTIK.core protocol (the document sent; the order holds no data
// yet): the result line names text and PDF of both (relative to the data
// folder), the index links them.
TEST_F(DemoLaufPruefung, TheSurveysProtocolsAreFiledAndNamed) {
  const std::string& ausgabe = Erster().out;
  const fs::path listen = DatenNachErstem() / "listen";
  const std::string ergebnis = ausgabe.substr(ausgabe.rfind("Ergebnis: "));
  for (const auto& [titel, nummer] : {std::pair<std::string, std::string>{"Protokoll vierteljährl. Verdiensterhebung 2. "
                                                                          "Quartal 2021", "0001"},
                                      {"Protokoll eSTATISTIK.core", "0002"}}) {
    EXPECT_NE(ergebnis.find("; „" + titel + "“ im Listenmanager abgestellt (listen/" + nummer + ".txt, listen/" + nummer +
                            ".pdf)"),
              std::string::npos)
        << ergebnis;
    EXPECT_TRUE(testsupport::ReadFile(listen / (nummer + ".txt")).starts_with(titel + "\n")) << nummer;
    EXPECT_TRUE(testsupport::ReadFile(listen / (nummer + ".pdf")).starts_with("%PDF")) << nummer;
  }
  const std::string index = testsupport::ReadFile(HtmlNachErstem() / "index.html");
  EXPECT_NE(index.find("<li class=\"bericht\">Protokoll eSTATISTIK.core: <a href=\"../listen/0002.txt\">0002.txt</a>, "
                       "<a href=\"../listen/0002.pdf\">0002.pdf</a></li>"),
            std::string::npos)
      << index;
  EXPECT_NE(index.find("<li class=\"bericht\">Protokoll vierteljährl. Verdiensterhebung 2. Quartal 2021: "
                       "<a href=\"../listen/0001.txt\">0001.txt</a>"),
            std::string::npos)
      << index;
  const std::string estat = testsupport::ReadFile(listen / "0002.txt");
  for (const char* zeile : {"\nVerfahren                  eSTATISTIK.core\n",
                            "\nDatenArt                   Vierteljährliche Verdiensterhebung\n",
                            "\nDatenGroesse               0\n"})
    EXPECT_NE(estat.find(zeile), std::string::npos) << estat;
}

}  // namespace
