/*
 * Prints a small grouped list through the print core and checks its pages, its filing as a text
 * and a PDF, and the reading of its template. Go drives the report: the base class calls back for
 * the column headings and the data, the finished pages are written to temporary files, and these
 * are then linked under the next free number, the PDF before the text. The fixture gives each
 * print test its own data folder with the template in it. Page limit, simulated write failures and
 * waiting time are shared switches, which the fixture sets back afterwards.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "druckkern/druckkern.h"
#include "instkonf/instkonf.h"
#include "support/testsupport.h"
#include "vakit/dateischreiber.h"

namespace {

namespace fs = std::filesystem;

// A template of a small list: a heading object of two lines, a container
// with a group line (a blank line before its label), a row and a sum of
// two lines; four body lines a page.
constexpr const char* kVorlage = R"(# test template
vorlage TEST
seite 6
breite 40
objekt Spaltenueberschrift
  zeile
    feld Gruppe 30
  zeile
    text "Nr" 4 rechts
    text "Name" 20
    feld WertBez 10 rechts
objekt Position
objekt Gruppe in Position
  zeile
  zeile
    feld Text
objekt Zeile in Position
  zeile
    feld Nr 4 rechts
    feld Name 20
    feld Wert 10 rechts
objekt Summe in Position
  zeile
    text "" 4
    strich 31
  zeile
    text "" 4
    text "Summe" 20
    feld Wert 10 rechts
)";

// A list of groups of rows, printed by the fit protocol the survey reports
// use: an object that does not fit ends the page and goes onto the next.
class Liste : public PgReport {
 public:
  // One group as handed in: label, rows as pairs of name and amount, and the sum as ready text;
  // nothing is added up here.
  struct Gruppe {
    std::string name;
    std::vector<std::pair<std::string, std::string>> zeilen;
    std::string summe;
  };
  Liste(std::vector<Gruppe> gruppen, const trListKopfFussInfo* info = nullptr)
      : PgReport(nullptr, nullptr, 0), m_gruppen(std::move(gruppen)) {
    // A constructor cannot return the result, so it is kept: 0 when the template was read, -1 when
    // not. Go then returns -1 too.
    m_nInit = Init(PtString("TEST"), 0, PtString("ZMV"), 1001, 3, info, 1, PtString("Testliste"));
  }
  int m_nInit;
  int m_nUeberschriften = 0;
  // Set only when no further page was granted, which tells a refused page from a list that printed
  // to its end.
  bool m_bAbgewiesen = false;

 protected:
  // Places one object, turning the page when it does not fit. What the container has collected so
  // far must go out before PrintPage ends the page, or a group line still waiting for its first
  // row would be lost: "Arbeiter" reaches page 2 this way when row 3 no longer fits. Only then is
  // the object printed on the new page. False means that the caller must stop.
  bool Drucke(_RepObj* o, _RepObj* position) {
    if (o->PrintObj(2)) return true;
    position->PrintObj(1);
    PrintPage(0, 0);
    if (!NextPage()) {
      m_bAbgewiesen = true;
      return false;
    }
    return o->PrintObj(0);
  }
  // Called at each page start; its two lines count against the page's six, which leaves four for
  // data.
  void PrintSpaltenUeberschrift() override {
    ++m_nUeberschriften;
    _RepObj* u = FindObj("Spaltenueberschrift");
    u->Set("Gruppe", PtString("Gruppe auf Seite ") + PtString(static_cast<long>(GetSeite())));
    u->Set("WertBez", PtString("Betrag"));
    Arrange(u, 0);
    PrintObject(u);
  }
  // Fills the template's objects group by group. A group line gets no Arrange and PrintObject of
  // its own: it stays in the container and goes out with the first row, or through Drucke when the
  // page ends before that row. Each failed Drucke ends the whole list, so rows and sums after a
  // refused page are dropped.
  void PrintDaten() override {
    _RepObj* position = FindObj("Position");
    _RepObj* gruppe = position->FindObj("Gruppe");
    _RepObj* zeile = position->FindObj("Zeile");
    _RepObj* summe = position->FindObj("Summe");
    for (const Gruppe& g : m_gruppen) {
      gruppe->Set("Text", PtString(g.name));
      if (!Drucke(gruppe, position)) return;
      for (const auto& [name, wert] : g.zeilen) {
        // The number runs on across the groups: the one row of "Arbeiter" is number 3.
        zeile->Build("Nr", "%lu", ++m_nNr);
        zeile->Set("Name", PtString(name));
        zeile->Set("Wert", PtString(wert));
        if (!Drucke(zeile, position)) return;
        Arrange(position, 1);
        PrintObject(position);
      }
      summe->Set("Wert", PtString(g.summe));
      if (!Drucke(summe, position)) return;
      Arrange(position, 1);
      PrintObject(position);
    }
  }

 private:
  std::vector<Gruppe> m_gruppen;
  unsigned long m_nNr = 0;
};

class Druckkern : public ::testing::Test {
 protected:
  Druckkern() : m_vorher(InstKonfGetDataFolder()) {
    InstKonfSetDataFolder(m_dir.Path().string() + "/");
    fs::create_directories(m_dir.Path() / "vorlagen");
    testsupport::WriteFile(m_dir.Path() / "vorlagen" / "TEST.vorlage", kVorlage);
  }
  // These switches hold for the whole process; left as a test set them, they would change the
  // tests after it.
  ~Druckkern() override {
    druckkern::SetzeSeitenGrenze(0);
    vakit::schreibtest::KeineStoerung();
    druckkern::SetzeAblageWarten(std::chrono::seconds(10));
    // The temporary folder goes only after this body, so the setting no longer points into it by
    // then.
    InstKonfSetDataFolder(m_vorher);
  }
  // The files of the list manager's folder, by name.
  std::vector<std::string> Dateien() const {
    std::vector<std::string> namen;
    if (fs::exists(m_dir.Path() / "listen"))
      for (const auto& e : fs::directory_iterator(m_dir.Path() / "listen")) namen.push_back(e.path().filename().string());
    // A directory is read in no fixed order. Sorted, the temporary files with their leading dot
    // come before the numbered ones.
    std::sort(namen.begin(), namen.end());
    return namen;
  }

  testsupport::TempDir m_dir;
  std::string m_vorher;
};

// Just enough data for three pages; the umlauts show that columns are counted in characters and
// not in bytes.
const std::vector<Liste::Gruppe> kZweiGruppen = {
    {"Angestellte", {{"Schmidt, Anna", "1.200,00"}, {"Weber, Jürgen", "2.300,50"}}, "3.500,50"},
    {"Arbeiter", {{"Öztürk, Elif", "980,00"}}, "980,00"}};

TEST_F(Druckkern, PrintsObjectsOnPagesOfTheTemplatesCapacityWithHeadingsAtEveryPageStart) {
  trListKopfFussInfo info;
  info.m_sTitel[0] = "Testliste";
  info.m_sSeite = "Seite";
  info.m_sBlatt = "Blatt";
  info.m_sFirma[0] = "Muster Metallbau GmbH";
  info.m_sAdresse[0] = "Hafenstraße 17";
  info.m_sAdresse[1] = "44139 Dortmund";
  // A free line of blanks alone leaves no line in the expected page head.
  info.m_sFrei[1] = "  ";
  // Fields are set one blank apart, so the name column of 20, the blank and the amount of 10 make
  // the 31 of the template's rule. Page number and sheet line end at the width of 40.
  Liste liste(kZweiGruppen, &info);
  ASSERT_EQ(liste.m_nInit, 0);
  // Page 1 takes heading 2, group 2 and two rows, which makes 6, so the sum of 2 moves on. Page 2
  // takes heading 2, sum 2 and group 2, again 6, so row 3 moves on. Page 3 holds heading 2, row 1
  // and sum 2.
  ASSERT_EQ(liste.Go(0, 0), 0) << liste.GetFehler();
  // Six body lines a page: the two heading lines count; a group line that
  // does not fit goes onto the next page whole, as does a sum.
  EXPECT_EQ(testsupport::ReadFile(liste.GetAblage()),
            "Testliste\n"
            "--- Seite 1 ---\n"
            "Muster Metallbau GmbH            Seite 1\n"
            "Hafenstraße 17, 44139 Dortmund\n"
            "Testliste\n"
            "\n"
            "Gruppe auf Seite 1\n"
            "  Nr Name                     Betrag\n"
            "\n"
            "Angestellte\n"
            "   1 Schmidt, Anna          1.200,00\n"
            "   2 Weber, Jürgen          2.300,50\n"
            "\n"
            "                           Blatt 1 von 3\n"
            "--- Seite 2 ---\n"
            "Muster Metallbau GmbH            Seite 2\n"
            "Hafenstraße 17, 44139 Dortmund\n"
            "Testliste\n"
            "\n"
            "Gruppe auf Seite 2\n"
            "  Nr Name                     Betrag\n"
            "     -------------------------------\n"
            "     Summe                  3.500,50\n"
            "\n"
            "Arbeiter\n"
            "\n"
            "                           Blatt 2 von 3\n"
            "--- Seite 3 ---\n"
            "Muster Metallbau GmbH            Seite 3\n"
            "Hafenstraße 17, 44139 Dortmund\n"
            "Testliste\n"
            "\n"
            "Gruppe auf Seite 3\n"
            "  Nr Name                     Betrag\n"
            "   3 Öztürk, Elif             980,00\n"
            "     -------------------------------\n"
            "     Summe                    980,00\n"
            "\n"
            "                           Blatt 3 von 3\n");
  EXPECT_EQ(liste.m_nUeberschriften, 3);
  EXPECT_EQ(liste.GetAblage(), m_dir.File("listen/0001.txt"));
  EXPECT_EQ(liste.GetAblagePdf(), m_dir.File("listen/0001.pdf"));
  EXPECT_EQ(Dateien(), (std::vector<std::string>{"0001.pdf", "0001.txt"}));
}

TEST_F(Druckkern, ThePdfHoldsTheSamePages) {
  Liste liste(kZweiGruppen);
  ASSERT_EQ(liste.Go(0, 0), 0) << liste.GetFehler();
  const std::string pdf = testsupport::ReadFile(liste.GetAblagePdf());
  ASSERT_EQ(pdf.rfind("%PDF-", 0), 0u);
  const std::string text = m_dir.File("gelesen.txt");
  const std::string befehl = "pdftotext -layout -enc UTF-8 '" + liste.GetAblagePdf() + "' '" + text + "'";
  ASSERT_EQ(std::system(befehl.c_str()), 0) << "pdftotext (poppler-utils, scripts/setup) reads the PDF";
  // pdftotext ends every sheet with a form feed and rebuilds the columns
  // from the glyphs' places only roughly: the lines are compared with each
  // run of blanks as one.
  std::vector<std::string> erwartet, gelesen;
  // Splits a text into its lines, drops empty ones and, if asked, the page marks that only the
  // filed text has. A last line without a line break counts too.
  auto zeilen = [](const std::string& t, std::vector<std::string>& out, bool ohneMarken) {
    size_t ab = 0;
    while (ab < t.size()) {
      size_t ende = t.find('\n', ab);
      if (ende == std::string::npos) ende = t.size();
      std::string z = t.substr(ab, ende - ab);
      ab = ende + 1;
      // For a line of blanks alone the search finds nothing and the whole line is erased, so it is
      // skipped below.
      z.erase(0, z.find_first_not_of(" \f"));
      while (!z.empty() && z.back() == ' ') z.pop_back();
      if (z.empty() || (ohneMarken && z.rfind("--- Seite", 0) == 0)) continue;
      // Keeps a blank only if the one before it was none: "Nr Name      Betrag" becomes "Nr Name
      // Betrag".
      std::string eng;
      for (char c : z)
        if (c != ' ' || eng.empty() || eng.back() != ' ') eng += c;
      out.push_back(eng);
    }
  };
  const std::string abgelegt = testsupport::ReadFile(liste.GetAblage());
  // The text file opens with the list's title, which the PDF's sheets do not carry, so its first
  // line is cut off.
  zeilen(abgelegt.substr(abgelegt.find('\n') + 1), erwartet, true);
  zeilen(testsupport::ReadFile(text), gelesen, false);
  EXPECT_EQ(gelesen, erwartet);
}

TEST_F(Druckkern, ARefusedPageEndsThePrintingAndWhatFollowsIsDropped) {
  druckkern::SetzeSeitenGrenze(2);
  Liste liste(kZweiGruppen);
  // A refused page is no error for Go: the two finished pages are filed.
  ASSERT_EQ(liste.Go(0, 0), 0);
  EXPECT_TRUE(liste.m_bAbgewiesen);
  ASSERT_EQ(liste.GetSeiten().size(), 2u);
  // The group line was still in the container when row 3 asked for page 3; it is the last thing
  // printed.
  EXPECT_EQ(liste.GetSeiten()[1].zeilen.back().Utf8(), "Arbeiter");
  // A page once ended takes nothing more.
  EXPECT_FALSE(liste.IsSeiteOffen());
}

TEST_F(Druckkern, AReportIsFiledWholeOrNotAtAll) {
  // A full disk or a read-only folder at each step of the writing: neither
  // file is filed, nor is a temporary one left.
  using vakit::schreibtest::Aufruf;
  struct Fall {
    Aufruf aufruf;
    int fehler;
    // How many calls of this kind succeed before the failing one. Text and PDF are written in this
    // order, so 1 means the PDF; they are linked the other way round, so there 1 means the text.
    int danach;
    const char* name;
  };
  const Fall faelle[] = {
      {Aufruf::Oeffnen, ENOSPC, 0, "text not made"},     {Aufruf::Schreiben, ENOSPC, 1, "PDF disk full"},
      {Aufruf::Fsync, EIO, 1, "PDF not synced"},          {Aufruf::Einsetzen, EROFS, 0, "PDF not linked"},
      {Aufruf::Einsetzen, EROFS, 1, "text not linked"},   {Aufruf::OrdnerSync, EIO, 0, "folder not synced"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    vakit::schreibtest::StoereAufruf(f.aufruf, f.fehler, f.danach);
    Liste liste(kZweiGruppen);
    EXPECT_EQ(liste.Go(0, 0), -1);
    EXPECT_EQ(liste.GetAblage(), "");
    EXPECT_EQ(liste.GetFehler(), "Die Liste konnte nicht im Listenmanager abgelegt werden (" + m_dir.File("listen/") +
                                     ": " + vakit::SystemGrund(f.fehler) + ").");
    // When linking the text fails, the PDF already lies under its number and has to be taken away
    // again.
    EXPECT_EQ(Dateien(), std::vector<std::string>{});
    vakit::schreibtest::KeineStoerung();
  }
  // The failures used up no number: the first whole report is still 0001.
  Liste liste(kZweiGruppen);
  ASSERT_EQ(liste.Go(0, 0), 0);
  EXPECT_EQ(Dateien(), (std::vector<std::string>{"0001.pdf", "0001.txt"}));
}

TEST_F(Druckkern, AFilingKilledMidwayIsClearedByTheNextAndItsNumberUsedAgain) {
  // Killed before the links it leaves its two temporary files; between them
  // also the PDF under its number (the text is linked last). The next
  // filing removes both and takes the number.
  Liste erste(kZweiGruppen);
  // Takes 0001, so that the killed filings below go for 0002, and gives the PDF to compare with.
  ASSERT_EQ(erste.Go(0, 0), 0);
  struct Fall {
    int danach;  // links done before the kill
    std::vector<std::string> bleibt;
  };
  const Fall faelle[] = {
      {0, {".liste-pdf", ".liste-text", "0001.pdf", "0001.txt"}},
      {1, {".liste-pdf", ".liste-text", "0001.pdf", "0001.txt", "0002.pdf"}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.danach);
    // The halt strikes one filing only: the next one goes through without a reset.
    vakit::schreibtest::HalteAn(f.danach);
    Liste getoetet(kZweiGruppen);
    EXPECT_EQ(getoetet.Go(0, 0), -1);
    EXPECT_EQ(Dateien(), f.bleibt);

    Liste naechste(kZweiGruppen);
    ASSERT_EQ(naechste.Go(0, 0), 0);
    EXPECT_EQ(naechste.GetAblage(), m_dir.File("listen/0002.txt"));
    EXPECT_EQ(Dateien(), (std::vector<std::string>{"0001.pdf", "0001.txt", "0002.pdf", "0002.txt"}));
    // The same report, made a second later, differs only in its creation date.
    const auto ohne_datum = [](std::string pdf) {
      // Cuts from the key up to the next closing bracket, which itself stays; a PDF without the
      // entry is compared as it is.
      const size_t an = pdf.find("/CreationDate (");
      if (an != std::string::npos) pdf.erase(an, pdf.find(')', an) - an);
      return pdf;
    };
    EXPECT_EQ(ohne_datum(testsupport::ReadFile(m_dir.Path() / "listen" / "0002.pdf")),
              ohne_datum(testsupport::ReadFile(m_dir.Path() / "listen" / "0001.pdf")));
    // Leaves only 0001 behind, so the next case starts from the same folder and again goes for
    // 0002.
    fs::remove(m_dir.Path() / "listen" / "0002.txt");
    fs::remove(m_dir.Path() / "listen" / "0002.pdf");
  }
}

TEST_F(Druckkern, AFilingWaitsForAnotherInTheSameFolderAndGivesUpNamingIt) {
  // With no waiting time the filing gives up at once; the same value appears in the message as "0
  // Sekunden".
  druckkern::SetzeAblageWarten(std::chrono::milliseconds(0));
  // The test makes no folder itself, so this call has to leave one behind for the open below.
  const std::string ordner = druckkern::ListenOrdner();
  // A flock belongs to the opened file description, so this separate open blocks the filing even
  // within one process.
  const int fd = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  Liste wartet(kZweiGruppen);
  EXPECT_EQ(wartet.Go(0, 0), -1);
  EXPECT_EQ(wartet.GetFehler(), "Die Liste konnte nicht im Listenmanager abgelegt werden: im Ordner " + ordner +
                                    " legt ein anderer Arbeitsplatz gerade eine Liste ab; nach 0 Sekunden Warten "
                                    "aufgegeben.");
  EXPECT_EQ(Dateien(), std::vector<std::string>{});
  ::close(fd);
  // Closing the descriptor gave up the lock, and the refused filing took no number.
  Liste danach(kZweiGruppen);
  ASSERT_EQ(danach.Go(0, 0), 0);
  EXPECT_EQ(Dateien(), (std::vector<std::string>{"0001.pdf", "0001.txt"}));
}

TEST_F(Druckkern, TheNumberIsTheFirstFreeForTextAndPdf) {
  fs::create_directories(m_dir.Path() / "listen");
  // A text without its PDF is a report and keeps its number; a PDF without
  // its text below a whole report too (no filing leaves one there).
  testsupport::WriteFile(m_dir.Path() / "listen" / "0001.txt", "fremd\n");
  testsupport::WriteFile(m_dir.Path() / "listen" / "0002.pdf", "fremd");
  testsupport::WriteFile(m_dir.Path() / "listen" / "0003.txt", "fremd\n");
  testsupport::WriteFile(m_dir.Path() / "listen" / "0003.pdf", "fremd");
  // 0002.pdf stays because the whole report 0003 lies above it. In the killed filing the lone
  // 0002.pdf was the highest number, and so a leftover to be cleared.
  Liste liste(kZweiGruppen);
  ASSERT_EQ(liste.Go(0, 0), 0);
  EXPECT_EQ(liste.GetAblage(), m_dir.File("listen/0004.txt"));
  EXPECT_EQ(Dateien(), (std::vector<std::string>{"0001.txt", "0002.pdf", "0003.pdf", "0003.txt", "0004.pdf",
                                                 "0004.txt"}));
  EXPECT_EQ(testsupport::ReadFile(m_dir.Path() / "listen" / "0001.txt"), "fremd\n");
  EXPECT_EQ(testsupport::ReadFile(m_dir.Path() / "listen" / "0002.pdf"), "fremd");
}

TEST_F(Druckkern, TheNumberFollowsTheFiledOnesWhateverTheirCount) {
  // Numbers are handed out in order: the one after the last, however many
  // there are.
  fs::create_directories(m_dir.Path() / "listen");
  for (int n : {1, 2, 3}) {
    char name[16];
    std::snprintf(name, sizeof name, "%04d.txt", n);
    testsupport::WriteFile(m_dir.Path() / "listen" / name, "alt\n");
  }
  // Each round fills the gap up to its count: at 3 nothing is added and 0004 is expected, at 128
  // the texts up to 0128 exist and 0129 is expected.
  for (const int bisher : {3, 4, 127, 128, 1000}) {
    SCOPED_TRACE(bisher);
    for (int n = 4; n <= bisher; ++n) {
      char name[16];
      std::snprintf(name, sizeof name, "%04d.txt", n);
      testsupport::WriteFile(m_dir.Path() / "listen" / name, "alt");
    }
    Liste liste(kZweiGruppen);
    ASSERT_EQ(liste.Go(0, 0), 0);
    char erwartet[32];
    std::snprintf(erwartet, sizeof erwartet, "listen/%04d.txt", bisher + 1);
    EXPECT_EQ(liste.GetAblage(), m_dir.File(erwartet));
    // Both files go, so that the next round's number depends only on the texts written by the
    // loop.
    fs::remove(liste.GetAblage());
    fs::remove(liste.GetAblagePdf());
  }
}

// A print's own target goes to that print alone; without one the report
// takes the workstation's default from the profile, which no print writes.
TEST_F(Druckkern, APrintTakesItsOwnTargetOrTheProfilesAndLeavesTheProfileAlone) {
  Liste ohneProfil(kZweiGruppen);
  ASSERT_EQ(ohneProfil.Go(0, 0), 0);
  EXPECT_EQ(ohneProfil.GetZiel(), 1);
  ASSERT_NE(AWriteLocalProfileSetting("StandardDruck", "Ziel", "2", "kestramdi.ini"), 0);
  // The whole file is kept for the comparison below, so a change to any other entry would show as
  // well.
  const std::string profil = testsupport::ReadFile(m_dir.Path() / "ini" / "kestramdi.ini");
  Liste vorgabe(kZweiGruppen);
  ASSERT_EQ(vorgabe.Go(0, 0), 0);
  EXPECT_EQ(vorgabe.GetZiel(), 2);
  Liste eigenes(kZweiGruppen);
  // The profile says 2 by now; the print's own 1 must win without being written there.
  eigenes.SetZiel(1);
  ASSERT_EQ(eigenes.Go(0, 0), 0);
  EXPECT_EQ(eigenes.GetZiel(), 1);
  EXPECT_EQ(testsupport::ReadFile(m_dir.Path() / "ini" / "kestramdi.ini"), profil);
  EXPECT_EQ(AGetLocalProfileNum("StandardDruck", "Ziel", 0, "kestramdi.ini"), 2);
}

TEST_F(Druckkern, AMissingOrFaultyTemplateFilesNothing) {
  fs::remove(m_dir.Path() / "vorlagen" / "TEST.vorlage");
  Liste ohne(kZweiGruppen);
  // The failed Init is not the end of it: Go may still be called, returns -1 and leaves the reason
  // in GetFehler.
  EXPECT_EQ(ohne.m_nInit, -1);
  EXPECT_EQ(ohne.Go(0, 0), -1);
  EXPECT_NE(ohne.GetFehler().find("Die Druckvorlage TEST fehlt"), std::string::npos) << ohne.GetFehler();
  testsupport::WriteFile(m_dir.Path() / "vorlagen" / "TEST.vorlage", "objekt A\n  feld\n");
  Liste falsch(kZweiGruppen);
  EXPECT_EQ(falsch.Go(0, 0), -1);
  EXPECT_EQ(falsch.GetFehler(), "Die Druckvorlage TEST ist fehlerhaft: Zeile 2: feld erwartet einen Namen.");
  EXPECT_EQ(Dateien(), std::vector<std::string>{});
}

TEST(DruckkernVorlage, ReadsObjectsLinesAndFieldsAndNamesTheFaultyLine) {
  druckkern::Vorlage v;
  std::string fehler;
  ASSERT_TRUE(druckkern::LeseVorlage(kVorlage, v, fehler)) << fehler;
  EXPECT_EQ(v.name.Utf8(), "TEST");
  EXPECT_EQ(v.kapazitaet, 6);
  EXPECT_EQ(v.breite, 40);
  ASSERT_EQ(v.objekte.size(), 5u);
  EXPECT_EQ(v.objekte[2].name.Utf8(), "Gruppe");
  // The parent is given as an index into objekte: 0 is the heading, 1 is Position, which encloses
  // Gruppe, Zeile and Summe.
  EXPECT_EQ(v.objekte[2].eltern, 1);
  EXPECT_EQ(v.objekte[2].zeilen.size(), 2u);
  EXPECT_EQ(v.objekte[3].zeilen[0][2].breite, 10);
  EXPECT_EQ(v.objekte[3].zeilen[0][2].ausrichtung, 'r');
  EXPECT_EQ(v.objekte[4].zeilen[0][1].art, druckkern::VorlageFeld::Strich);

  // Each text holds one fault. Lines are counted from 1, and the message names the line where the
  // fault shows, not where the object began.
  const std::pair<const char*, const char*> faelle[] = {
      {"objekt A\nobjekt A\n", "Zeile 2: das Objekt A gibt es schon"},
      {"objekt A in B\n", "Zeile 1: das umgebende Objekt B steht nicht davor"},
      {"feld X\n", "Zeile 1: feld ohne objekt"},
      {"objekt A\nfeld X 0\n", "Zeile 2: \"0\" ist weder eine Breite (1 bis 400) noch links, rechts oder mitte"},
      {"objekt A\ntext \"offen\n", "Zeile 2: der Text ist nicht mit \" geschlossen"},
      {"seite 2\nobjekt A\n", "Zeile 1: seite erwartet 5 bis 10000 Zeilen"},
      {"objekt A\nspalte X\n", "Zeile 2: unbekanntes Wort \"spalte\""},
      {"# nichts\n", "Zeile 1: die Vorlage hat kein Objekt"},
  };
  for (const auto& [text, grund] : faelle) {
    // Template and message are used again for each case, so every failing call has to replace the
    // message of the one before.
    EXPECT_FALSE(druckkern::LeseVorlage(text, v, fehler)) << text;
    EXPECT_EQ(fehler, grund) << text;
  }
}

// An empty path stands for a refused name. The backslash is refused like the slash, although it
// separates no folders on Linux.
TEST(DruckkernVorlage, ATemplateNameNeverLeavesTheTemplateFolder) {
  EXPECT_EQ(druckkern::VorlagenPfad(PtString("../geheim")), "");
  EXPECT_EQ(druckkern::VorlagenPfad(PtString("a\\b")), "");
  EXPECT_NE(druckkern::VorlagenPfad(PtString("VERDERH")).find("vorlagen/VERDERH.vorlage"), std::string::npos);
}

}  // namespace
